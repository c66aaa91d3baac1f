// The open dialogs of "添加一个文件" and "添加多个文件".
#include "app/main/MainFormAdding.h"

#include "app/main/MediaFileFilter.h"
#include "platform/shell/ShellEnvironment.h"
#include "skin/dialogs/SkinOpenDialog.h"

namespace tovrel {

void TMainFormAdding::BuildOpenDialogs(TComponent& owner, TskSkinData* skin)
{
    for (bool several : {false, true}) {
        // Owned by the window, so each keeps its size, filter and folder between runs.
        auto* dialog = new TskSkinOpenDialog(&owner);
        dialog->SetName(several ? "OpenDialog2" : "OpenDialog1");
        dialog->SetSkinData(skin);
        dialog->SetCtrlSkinData(skin);
        dialog->Title = "打开文件";
        dialog->MultiSelection = several;
        // "所有文件格式 (*.*)", once the filter comes.
        dialog->FilterIndex = 1;
        // Before any file is added: the user's files, not the program's folder.
        dialog->InitialDir = HomeFolder();
        (several ? OpenDialog2 : OpenDialog1) = dialog;
    }
}

void TMainFormAdding::Button21Click()
{
    for (TskSkinOpenDialog* dialog : {OpenDialog1, OpenDialog2})
        dialog->Filter = MediaFileFilter();
}

} // namespace tovrel
