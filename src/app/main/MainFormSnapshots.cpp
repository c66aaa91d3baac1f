// Snapshots of the preview: the snapshot button, the settings menu (open or
// choose the snapshot folder, the picture type) and the capture through the
// save-picture dialog.
#include "app/main/MainForm.h"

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

struct TTypeItem {
    const char* Name;
    const char* Caption;
    TSnapshotType Type;
    void (TMainForm::*Click)();
};
constexpr std::array<TTypeItem, 4> kTypeItems{{{"BMP1", "BMP文件", TSnapshotType::Bmp, &TMainForm::BMP1Click},
                                               {"JPG1", "JPG文件", TSnapshotType::Jpg, &TMainForm::JPG1Click},
                                               {"GIF1", "GIF文件", TSnapshotType::Gif, &TMainForm::GIF1Click},
                                               {"PNG1", "PNG文件", TSnapshotType::Png, &TMainForm::PNG1Click}}};

TMenuItem* AddItem(TMenu& menu, TMenuItem& parent, const char* name, const char* caption)
{
    auto* item = new TMenuItem(&menu);
    item->SetName(name);
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

} // namespace

void TMainForm::BuildSnapshotMenu()
{
    skSkinPopupMenu2 = new TskSkinPopupMenu(this);
    skSkinPopupMenu2->SetName("skSkinPopupMenu2");
    skSkinPopupMenu2->SetSkinData(skSkinData1);
    TMenuItem& root = *skSkinPopupMenu2->Items();
    AddItem(*skSkinPopupMenu2, root, "MenuItem1", "打开快照目录")->OnClick = [this](TObject*) { MenuItem1Click(); };
    AddItem(*skSkinPopupMenu2, root, "MenuItem2", "设置快照目录")->OnClick = [this](TObject*) { MenuItem2Click(); };
    AddItem(*skSkinPopupMenu2, root, "N_SnapshotLine", "-");
    TMenuItem* types = AddItem(*skSkinPopupMenu2, root, "N_SnapshotTypes", "快照保存类型");
    for (const TTypeItem& entry : kTypeItems) {
        TMenuItem* item = AddItem(*skSkinPopupMenu2, *types, entry.Name, entry.Caption);
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
        item->SetChecked(entry.Type == TSnapshotType::Bmp);
        item->OnClick = [this, click = entry.Click](TObject*) { (this->*click)(); };
    }

    skSkinButton22->OnClick = [this](TObject*) { skSkinButton22Click(); };
    skSkinButton23->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
        skSkinButton23MouseDown(button);
    };
    skSkinButton23->OnClick = [this](TObject*) { skSkinButton23Click(); };
    // A right click on it shows the same menu.
    skSkinButton23->SetPopupMenu(skSkinPopupMenu2);

    SavePictureDialog1 = new TskSkinSavePictureDialog(this);
    SavePictureDialog1->SetName("SavePictureDialog1");
    SavePictureDialog1->Filter = "Bitmaps (*.bmp)|*.bmp|JPEG Image File |*.jpg;*.jpeg";
    SavePictureDialog1->DefaultExt = "bmp";
    // A capture never replaces a file without asking.
    SavePictureDialog1->OverwritePromt = true;
    SavePictureDialog1->SetSkinData(skSkinData1);
    SavePictureDialog1->SetCtrlSkinData(skSkinData1);
    ChooseCaptureFile = [this]() -> std::optional<std::string> {
        if (!SavePictureDialog1->Execute())
            return std::nullopt;
        return SavePictureDialog1->FileName();
    };
}

void TMainForm::skSkinButton23MouseDown(TMouseButton Button)
{
    if (Button != mbLeft)
        return;
    // The check marks are settled before the menu shows, not after it closed.
    skSkinButton23Click();
    // At the press, not where the pointer went while the program was busy.
    const TPoint at = GetMessagePoint();
    skSkinPopupMenu2->Popup(at.X, at.Y);
}

void TMainForm::skSkinButton23Click()
{
    ShowSnapshotType(ResolveSnapshotType(*ini_));
}

void TMainForm::ShowSnapshotType(TSnapshotType type)
{
    for (const TTypeItem& entry : kTypeItems)
        if (auto* item = dynamic_cast<TMenuItem*>(skSkinPopupMenu2->FindComponent(entry.Name)))
            item->SetChecked(entry.Type == type);
}

void TMainForm::SetSnapshotType(TSnapshotType type)
{
    if (!ini_->Write("SnapShot", "Picture", SnapshotTypeName(type)))
        Notice("无法保存快照设置：" + ini_->Path());
    ShowSnapshotType(type);
}

std::optional<std::string> TMainForm::SaveSnapshot(const std::string& fileName, TSnapshotType type)
{
    std::int64_t pts = -1;
    const TSurface& frame = FFPlayer->CurrentFrame(pts);
    // A copy of our own: the player's bitmap is rewritten by its next call.
    const TSurface picture = frame;
    if (picture.Width() <= 0)
        return std::nullopt;
    try {
        WriteSnapshot(picture, fileName, type);
    } catch (const std::exception& error) {
        Notice("无法保存快照：" + fileName + "\n" + error.what());
        return std::nullopt;
    }
    return fileName;
}

std::optional<std::string> TMainForm::skSkinButton22Click()
{
    const std::optional<std::string> folder = ResolveSnapshotFolder(*ini_);
    const TSnapshotType type = ResolveSnapshotType(*ini_);
    ShowSnapshotType(type);
    if (!folder) {
        Notice("无法创建快照文件夹：" + ini_->Read("SnapShot", "Dir"));
        return std::nullopt;
    }
    return SaveSnapshot(NextSnapshotName(*folder, PreviewFile(), type), type);
}

std::optional<std::string> TMainForm::btnCaptureClick()
{
    if (FFPlayer->CurrentFrame().Width() <= 0 || !ChooseCaptureFile)
        return std::nullopt;
    const std::optional<std::string> chosen = ChooseCaptureFile();
    if (!chosen || chosen->empty())
        return std::nullopt;
    return SaveSnapshot(*chosen, SnapshotTypeForName(*chosen));
}

void TMainForm::MenuItem1Click()
{
    const std::optional<std::string> folder = ResolveSnapshotFolder(*ini_);
    if (!folder) {
        Notice("无法创建快照文件夹：" + ini_->Read("SnapShot", "Dir"));
        return;
    }
    ShellLauncher()->Open(*folder, *folder);
}

void TMainForm::MenuItem2Click()
{
    if (!SelectFolder)
        return;
    const std::optional<std::string> chosen = SelectFolder("选择输出目录", ini_->Read("SnapShot", "Dir"));
    if (!chosen || !DirectoryExists(*chosen))
        return;
    if (!ini_->Write("SnapShot", "Dir", *chosen))
        Notice("无法保存快照设置：" + ini_->Path());
}

} // namespace tovrel
