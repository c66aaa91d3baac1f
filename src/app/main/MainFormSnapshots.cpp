/*
 * Builds the snapshot settings menu and the two save-picture dialogs, and carries out the snapshot
 * commands. Both ways of taking a snapshot copy the player's current frame and end in
 * SaveSnapshot, which writes it through WriteSnapshot and turns a failure into a notice. The
 * folder snapshot names the file itself, while the capture asks for a name through
 * ChooseCaptureFile. The picture type is kept in option.ini under SnapShot/Picture, read again
 * each time either button is used, and the menu's radio items are checked to match.
 * BuildSnapshotMenu has to run before any handler here, since they use the menu and dialogs it
 * makes.
 */
#include "app/main/MainFormSnapshots.h"

#include "app/options/OptionIni.h"
#include "platform/rtl/Files.h"
#include "platform/shell/ShellLauncher.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "player/Player.h"
#include "skin/controls/SkinButton.h"
#include "skin/dialogs/SkinOpenPictureDialog.h"
#include "skin/menus/SkinPopupMenu.h"

#include <array>
#include <exception>

namespace tovrel {

namespace {

// One radio item of the picture-type submenu: Name is both the item's component name and the key
// ShowSnapshotType looks it up by, and Click is the member called when the item is chosen.
struct TTypeItem {
    const char* Name;
    const char* Caption;
    TSnapshotType Type;
    void (TMainFormSnapshots::*Click)();
};
// The order here is the order of the submenu; BMP is the item checked when the menu is first
// built.
constexpr std::array<TTypeItem, 4> kTypeItems{
    {{"BMP1", "BMP文件", TSnapshotType::Bmp, &TMainFormSnapshots::BMP1Click},
     {"JPG1", "JPG文件", TSnapshotType::Jpg, &TMainFormSnapshots::JPG1Click},
     {"GIF1", "GIF文件", TSnapshotType::Gif, &TMainFormSnapshots::GIF1Click},
     {"PNG1", "PNG文件", TSnapshotType::Png, &TMainFormSnapshots::PNG1Click}}};

// The item is owned by the menu, not by its parent item, which is what lets FindComponent on the
// menu also reach the items of the submenu.
TMenuItem* AddItem(TMenu& menu, TMenuItem& parent, const char* name, const char* caption)
{
    auto* item = new TMenuItem(&menu);
    item->SetName(name);
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

} // namespace

void TMainFormSnapshots::BuildSnapshotMenu(TComponent& owner, TskSkinData* skin)
{
    skSkinPopupMenu2 = new TskSkinPopupMenu(&owner);
    skSkinPopupMenu2->SetName("skSkinPopupMenu2");
    skSkinPopupMenu2->SetSkinData(skin);
    TMenuItem& root = *skSkinPopupMenu2->Items();
    AddItem(*skSkinPopupMenu2, root, "MenuItem1", "打开快照目录")->OnClick = [this](TObject*) { MenuItem1Click(); };
    AddItem(*skSkinPopupMenu2, root, "MenuItem2", "设置快照目录")->OnClick = [this](TObject*) { MenuItem2Click(); };
    AddItem(*skSkinPopupMenu2, root, "N_SnapshotLine", "-");
    TMenuItem* types = AddItem(*skSkinPopupMenu2, root, "N_SnapshotTypes", "快照保存类型");
    for (const TTypeItem& entry : kTypeItems) {
        TMenuItem* item = AddItem(*skSkinPopupMenu2, *types, entry.Name, entry.Caption);
        item->SetRadioItem(true);
        // Group 1 makes the four type items exclusive, so checking one unchecks the others.
        item->SetGroupIndex(1);
        item->SetChecked(entry.Type == TSnapshotType::Bmp);
        // The member pointer is captured by value for each item, so each lambda calls the handler
        // of its own type.
        item->OnClick = [this, click = entry.Click](TObject*) { (this->*click)(); };
    }

    skSkinButton22->OnClick = [this](TObject*) { skSkinButton22Click(); };
    skSkinButton23->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
        skSkinButton23MouseDown(button);
    };
    skSkinButton23->OnClick = [this](TObject*) { skSkinButton23Click(); };
    // A right click on it shows the same menu.
    skSkinButton23->SetPopupMenu(skSkinPopupMenu2);

    SavePictureDialog1 = new TskSkinSavePictureDialog(&owner);
    SavePictureDialog1->SetName("SavePictureDialog1");
    SavePictureDialog1->SetSkinData(skin);
    SavePictureDialog1->SetCtrlSkinData(skin);
    // The window's own save-picture dialog, which nothing opens: the
    // snapshots ask through SavePictureDialog1.
    skSkinSavePictureDialog1 = new TskSkinSavePictureDialog(&owner);
    skSkinSavePictureDialog1->SetName("skSkinSavePictureDialog1");
    skSkinSavePictureDialog1->Filter = "BMP文件 (*.bmp)|*.bmp|JPEG文件 (*jpg)|*.jpg";
    skSkinSavePictureDialog1->SetSkinData(skin);
    skSkinSavePictureDialog1->SetCtrlSkinData(skin);
    // Cancelling gives nothing; otherwise the dialog's file name is returned, and btnCaptureClick
    // treats an empty one like a cancel.
    ChooseCaptureFile = [this]() -> std::optional<std::string> {
        if (!SavePictureDialog1->Execute())
            return std::nullopt;
        return SavePictureDialog1->FileName();
    };
}

void TMainFormSnapshots::PrepareSavePictureDialog()
{
    SavePictureDialog1->Filter = "Bitmaps (*.bmp)|*.bmp|JPEG Image File |*.jpg;*.jpeg";
    // A capture never replaces a file without asking.
    SavePictureDialog1->OverwritePromt = true;
}

void TMainFormSnapshots::skSkinButton23MouseDown(TMouseButton Button)
{
    // Only the left button opens the menu here; the right button reaches the same menu through
    // SetPopupMenu.
    if (Button != mbLeft)
        return;
    // The check marks are settled before the menu shows, not after it closed.
    skSkinButton23Click();
    // At the press, not where the pointer went while the program was busy.
    const TPoint at = GetMessagePoint();
    skSkinPopupMenu2->Popup(at.X, at.Y);
}

void TMainFormSnapshots::skSkinButton23Click()
{
    // The type is resolved again from option.ini on every open, so an edit of the file shows next
    // time, and any setting noted as unusable is reported straight after.
    ShowSnapshotType(ResolveSnapshotType(Ini()));
    NoticeUnusableSettings();
}

void TMainFormSnapshots::ShowSnapshotType(TSnapshotType type)
{
    for (const TTypeItem& entry : kTypeItems)
        if (auto* item = dynamic_cast<TMenuItem*>(skSkinPopupMenu2->FindComponent(entry.Name)))
            item->SetChecked(entry.Type == type);
}

void TMainFormSnapshots::SetSnapshotType(TSnapshotType type)
{
    // A failed write is reported, but the check marks still move to the chosen type, so the menu
    // can show a type the file does not hold until the next read.
    if (!Ini().Write("SnapShot", "Picture", SnapshotTypeName(type)))
        NoticeSettingsNotSaved();
    ShowSnapshotType(type);
}

std::optional<std::string> TMainFormSnapshots::SaveSnapshot(const TSurface& picture, const std::string& fileName,
                                                            TSnapshotType type)
{
    // A frame of no width means nothing is previewed: no file is written and no notice is given.
    if (picture.Width() <= 0)
        return std::nullopt;
    try {
        WriteSnapshot(picture, fileName, type);
    } catch (const std::exception& error) {
        // The notice names the file and the exception's message, and the caller gets nothing back.
        Notice("无法保存快照：" + fileName + "\n" + error.what());
        return std::nullopt;
    }
    return fileName;
}

std::optional<std::string> TMainFormSnapshots::skSkinButton22Click()
{
    // The folder and the type are resolved before anything is written, and the marks are updated,
    // so the menu agrees with the type this snapshot uses.
    const std::optional<std::string> folder = ResolveSnapshotFolder(Ini());
    const TSnapshotType type = ResolveSnapshotType(Ini());
    ShowSnapshotType(type);
    NoticeUnusableSettings();
    if (!folder) {
        Notice("无法创建快照文件夹：" + Ini().Read("SnapShot", "Dir"));
        return std::nullopt;
    }
    // NextSnapshotName builds the numbered name in the folder from the previewed file and the
    // type.
    return SaveSnapshot(CopyCurrentFrame(), NextSnapshotName(*folder, PreviewFile(), type), type);
}

std::optional<std::string> TMainFormSnapshots::btnCaptureClick()
{
    // The picture of the click, not the one playing when the dialog closes.
    const TSurface picture = CopyCurrentFrame();
    // ChooseCaptureFile is empty until BuildSnapshotMenu sets it; without it the capture does
    // nothing.
    if (picture.Width() <= 0 || !ChooseCaptureFile)
        return std::nullopt;
    const std::optional<std::string> chosen = ChooseCaptureFile();
    if (!chosen || chosen->empty())
        return std::nullopt;
    // The type follows the chosen name's extension, not the stored snapshot type.
    return SaveSnapshot(picture, *chosen, SnapshotTypeForName(*chosen));
}

TSurface TMainFormSnapshots::CopyCurrentFrame()
{
    // A copy of our own: the player's bitmap is rewritten by its next call.
    return Player().CurrentFrame();
}

void TMainFormSnapshots::MenuItem1Click()
{
    const std::optional<std::string> folder = ResolveSnapshotFolder(Ini());
    NoticeUnusableSettings();
    if (!folder) {
        Notice("无法创建快照文件夹：" + Ini().Read("SnapShot", "Dir"));
        return;
    }
    // The shell opens the folder itself, with that same folder as the directory it starts in.
    ShellLauncher()->Open(*folder, *folder);
}

void TMainFormSnapshots::MenuItem2Click()
{
    // This title matches the output folder dialog, so the selector in InstallMainWindowDialogs
    // always opens it at the stored folder, or at the default folder when none is stored.
    const std::optional<std::string> chosen =
        ChooseFolder("选择输出目录", StoredSnapshotFolder(Ini()).value_or(DefaultSnapshotFolder()));
    // A cancelled choice, or a folder that does not exist, leaves the setting as it is.
    if (!chosen || !DirectoryExists(*chosen))
        return;
    if (!Ini().Write("SnapShot", "Dir", *chosen))
        NoticeSettingsNotSaved();
}

} // namespace tovrel
