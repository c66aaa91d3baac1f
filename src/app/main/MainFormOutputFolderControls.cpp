// The output folder's controls on the first settings tab: its label, the
// read-only edit and the "浏览" and "打开" buttons.
#include "app/main/MainFormOutputFolder.h"

#include "app/main/MainFormGeometry.h"
#include "app/options/PlacedControl.h"
#include "platform/vcl/Forms.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/data/SkinData.h"

namespace tovrel {

using namespace main_layout;

// The folder row shares one line of the sheet: the label at y 70, the 22 px edit at y 66 and the
// two 26 px buttons at y 64. Their tops differ, so controls of different heights look aligned.
void TMainFormOutputFolder::BuildOutputFolderControls(TWinControl& sheet)
{
    AddLabel(&Window(), sheet, SkinData(), "输出文件夹：", Point(6, 70));
    Video_OutPut_Folder_Edit =
        Placed<TskSkinEdit>(&Window(), sheet, Bounds(90, 66, 250, 22), "Video_OutPut_Folder_Edit");
    // The edit cannot be typed into, so the folder changes only through the browse button. A click
    // on the edit just returns focus to the file list.
    Video_OutPut_Folder_Edit->SetReadOnly(true);
    Video_OutPut_Folder_Edit->SetSkinData(SkinData());
    Video_OutPut_Folder_Edit->OnClick = [this](TObject*) { FocusFileList(); };
    skSkinButton5 = AddImageButton(sheet, "skSkinButton5", "浏览", 5, Bounds(346, 64, 82, 26));
    // Both buttons get an empty hint, so neither shows a tooltip; their picture and caption stand
    // alone.
    skSkinButton5->Hint.clear();
    skSkinButton5->OnClick = [this](TObject*) { BrowseOutputFolder(); };
    skSkinButton6 = AddImageButton(sheet, "skSkinButton6", "打开", 6, Bounds(434, 64, 82, 26));
    skSkinButton6->Hint.clear();
    skSkinButton6->OnClick = [this](TObject*) { OpenOutputFolder(); };
}

} // namespace tovrel
