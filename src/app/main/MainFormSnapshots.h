#pragma once
// The main window's snapshots: the snapshot button, the settings button with
// its menu (open or choose the snapshot folder, the picture type) and the
// capture through the save-picture dialog. The window supplies the few things
// they need of it (the settings file, the previewed picture, its notices).
#include <functional>
#include <optional>
#include <string>

#include "app/main/MainFormJob.h"
#include "app/main/SnapshotFiles.h"
#include "platform/vcl/ControlTypes.h"

namespace tovrel {

class TComponent;
class TskSkinButton;
class TskSkinData;
class TskSkinPopupMenu;
class TskSkinSavePictureDialog;

class TMainFormSnapshots : public TMainFormJob {
public:
    TskSkinButton* SnapshotButton() const { return skSkinButton22; }
    TskSkinButton* SnapshotSettingsButton() const { return skSkinButton23; }
    TskSkinPopupMenu* SnapshotMenu() const { return skSkinPopupMenu2; }

    // The file chooser of the capture; nothing when cancelled. Runs the
    // save-picture dialog by default.
    std::function<std::optional<std::string>()> ChooseCaptureFile;
    // The previewed picture into the snapshot folder under the next free
    // number; the file written, or nothing (no picture, or a notice given).
    std::optional<std::string> skSkinButton22Click();
    // The previewed picture under a name the user chooses, typed by its extension.
    std::optional<std::string> btnCaptureClick();
    void MenuItem1Click();
    void MenuItem2Click();
    void SetSnapshotType(TSnapshotType type);
    void BMP1Click() { SetSnapshotType(TSnapshotType::Bmp); }
    void JPG1Click() { SetSnapshotType(TSnapshotType::Jpg); }
    void GIF1Click() { SetSnapshotType(TSnapshotType::Gif); }
    void PNG1Click() { SetSnapshotType(TSnapshotType::Png); }
    // The settings button: its menu at the cursor (left button), with the
    // stored picture type checked.
    void skSkinButton23MouseDown(TMouseButton Button);
    void skSkinButton23Click();

protected:
    // What the snapshots need of the window.
    virtual const std::string& PreviewFile() const = 0;

    // The menu and the save-picture dialog, owned by `owner`, hooked to the
    // two buttons the window made.
    void BuildSnapshotMenu(TComponent& owner, TskSkinData* skin);
    // The start-up's set-up of the save-picture dialog: its filter, and a
    // question before a file is replaced.
    void PrepareSavePictureDialog();

    TskSkinButton *skSkinButton22 = nullptr, *skSkinButton23 = nullptr;

private:
    void ShowSnapshotType(TSnapshotType type);
    TSurface CopyCurrentFrame();
    std::optional<std::string> SaveSnapshot(const TSurface& picture, const std::string& fileName, TSnapshotType type);

    TskSkinPopupMenu* skSkinPopupMenu2 = nullptr;
    TskSkinSavePictureDialog* SavePictureDialog1 = nullptr;
    TskSkinSavePictureDialog* skSkinSavePictureDialog1 = nullptr;
};

} // namespace tovrel
