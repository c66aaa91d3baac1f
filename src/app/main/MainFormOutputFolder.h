#pragma once
// The main window's output folder: read or set up at start-up, shown in the
// read-only edit on the first settings tab, chosen with "浏览" and kept in
// option.ini, opened with "打开". The folder itself is the window's data
// (FileOutPutPath), which the start of a batch reads.
#include <optional>
#include <string>

#include "app/main/MainFormJob.h"

namespace tovrel {

class TWinControl;
struct TRect;
class TskSkinButton;
class TskSkinEdit;

class TMainFormOutputFolder : public TMainFormJob {
public:
    TskSkinEdit* OutputFolderEdit() const { return Video_OutPut_Folder_Edit; }
    TskSkinButton* BrowseButton() const { return skSkinButton5; }
    TskSkinButton* OpenFolderButton() const { return skSkinButton6; }
    // "浏览": choose the output folder; "打开": open it.
    void BrowseOutputFolder();
    void OpenOutputFolder();

protected:
    // What the output folder needs of the window: its picture buttons.
    virtual TskSkinButton* AddImageButton(TWinControl& parent, const char* name, const char* caption, int image,
                                          TRect bounds) = 0;

    // The label, the edit and the two buttons on the settings tab `sheet`.
    void BuildOutputFolderControls(TWinControl& sheet);
    // The start-up step: the stored folder, or the default one made and stored.
    void ReadOutputFolder();
    bool StoreOutputFolder();
    void ShowOutputFolder(const std::string& folder);

    TskSkinEdit* Video_OutPut_Folder_Edit = nullptr;
    TskSkinButton *skSkinButton5 = nullptr, *skSkinButton6 = nullptr;
};

} // namespace tovrel
