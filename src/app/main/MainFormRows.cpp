// Editing the file list (remove, clear, move, rename in place) and what
// selecting a row does: the boxes show that row's settings and the preview
// opens its file. Every edit goes through the batch, which the list shows.
#include "app/main/MainFormRows.h"

#include "app/batch/BatchRun.h"
#include "app/batch/FileBatch.h"
#include "app/batch/OutputNames.h"
#include "app/main/RenameCheck.h"
#include "app/presets/OutputFileName.h"
#include "app/presets/RowCodes.h"
#include "media/engine/FFmpegTasks.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinPanel.h"

#include <algorithm>

namespace tovrel {

namespace {

// The position of a row's own task, or -1 when it has none any more.
int TaskIndexOf(const TFFmpegTasks& tasks, TBatchTask task)
{
    if (!task)
        return -1;
    for (int i = 0; i < tasks.TasksCount(); ++i)
        if (tasks.Task(i) == task)
            return i;
    return -1;
}

} // namespace

TListItem* TMainFormRows::SelectedRow() const
{
    return lvFiles->Selected();
}

int TMainFormRows::SelectedIndex() const
{
    const TListItem* row = SelectedRow();
    return row ? row->Index() : -1;
}

void TMainFormRows::BuildRenameEdit()
{
    edt = new TskSkinEdit(&Window());
    edt->SetName("edt");
    edt->SetParent(fileListPanel_);
    edt->SetVisible(false);
    edt->SetSkinData(SkinData());
    edt->OnExit = [this](TObject*) { edtExit(); };
    // Enter keeps the name as the list taking the focus does; an empty name
    // is no name, so the edit stays. Escape leaves the row as it was.
    edt->OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
        if (key == VK_RETURN) {
            key = 0;
            if (!edt->Text().empty())
                FocusFileList();
        } else if (key == VK_ESCAPE) {
            key = 0;
            edt->SetVisible(false);
            FocusFileList();
        }
    };
}

void TMainFormRows::HookRowCommands()
{
    skSkinButton7->OnClick = [this](TObject*) { skSkinButton7Click(); };
    skSkinButton8->OnClick = [this](TObject*) { skSkinButton8Click(); };
    skSkinButton3->OnClick = [this](TObject*) { skSkinButton3Click(); };
    skSkinButton4->OnClick = [this](TObject*) { skSkinButton4Click(); };
    skSkinButton21->OnClick = [this](TObject*) { skSkinButton21Click(); };
    lvFiles->OnDblClick = [this](TObject*) { lvFilesDblClick(); };
    lvFiles->OnSelectItem = [this](TObject*, TListItem*, bool) { lvFilesSelectItem(); };
    lvFiles->OnClick = [this](TObject*) { lvFilesClick(); };
}

void TMainFormRows::lvFilesClick()
{
    if (!SelectedRow())
        StopPreviewPlayer();
}

void TMainFormRows::lvFilesDblClick()
{
    if (SelectedRow())
        skSkinButton21Click();
}

void TMainFormRows::ShowRowCommandsFor(bool rowsRemain)
{
    if (!Busy(WorkflowState()))
        SetWorkflowState(rowsRemain ? TWorkflowState::IdleWithRows : TWorkflowState::IdleEmpty);
    UpdateEmptyListPicture();
}

void TMainFormRows::UpdateEmptyListPicture()
{
    ShowEmptyListPicture(Batch().Empty());
}

void TMainFormRows::SelectLastRow()
{
    if (Batch().Empty())
        return;
    lvFiles->SetSelected(lvFiles->Items()->Item(Batch().Count() - 1));
    FocusFileList();
}

void TMainFormRows::ShowEmptyListPicture(bool empty)
{
    skSkinPanel5->SetVisible(empty);
    if (empty)
        skSkinPanel5->BringToFront();
    // An empty list lies under its picture: Tab passes it by rather than hide the focus there.
    lvFiles->SetTabStop(!empty);
}

void TMainFormRows::btnRemoveClick()
{
    const int index = SelectedIndex();
    if (index < 0) {
        Notice("请先选择您需要删除的项目！");
        return;
    }
    if (Busy(WorkflowState()))
        return;
    const int task = TaskIndexOf(Tasks(), Batch().Row(index).Task);
    if (task >= 0) {
        try {
            Tasks().RemoveTask(task);
        } catch (const ETasksWorking& error) {
            Notice(error.what());
            return;
        }
    }
    Batch().Remove(index);
    // The task numbers follow the tasks that are left.
    for (int i = 0; i < Batch().Count(); ++i)
        if (const int left = TaskIndexOf(Tasks(), Batch().Row(i).Task); left >= 0)
            Batch().RenumberTask(i, left + 1);
    const bool rowsRemain = !Batch().Empty();
    ShowRowCommandsFor(rowsRemain);
    if (rowsRemain)
        lvFiles->SetItemIndex(0);
    else
        StopPreviewPlayer();
    FocusFileList();
}

void TMainFormRows::btnClearClick()
{
    if (Busy(WorkflowState()))
        return;
    try {
        ClearAllTasks();
    } catch (const ETasksWorking& error) {
        Notice(error.what());
        return;
    }
    edt->SetVisible(false);
    Batch().Clear();
    ShowRowCommandsFor(false);
    StopPreviewPlayer();
}

void TMainFormRows::MoveSelectedRow(int step)
{
    // Safe while a batch runs: progress finds a row by its task, which the
    // row carries along.
    const int from = SelectedIndex(), to = from + step;
    if (from < 0 || to < 0 || to >= Batch().Count())
        return;
    TListItems& items = *lvFiles->Items();
    items.BeginUpdate();
    Batch().Swap(from, to);
    items.EndUpdate();
    lvFiles->SetItemIndex(to);
    FocusFileList();
}

void TMainFormRows::skSkinButton21Click()
{
    const TListItem* row = SelectedRow();
    if (!row) {
        Notice("请先选中您需要重命名的项目！");
        return;
    }
    TListColumns& columns = *lvFiles->Columns();
    const int left =
        columns.Items(0)->Width() + lvFiles->Left() + columns.Items(1)->Width() + columns.Items(2)->Width() + 2;
    const int top = lvFiles->Top() + (lvFiles->Height() - lvFiles->ClientHeight()) / 2 + row->Top();
    edt->SetBounds(left, top, columns.Items(3)->Width(), edt->Height());
    const std::string output(FileNamePart(Batch().Row(row->Index()).OutputName));
    edt->SetText(output.substr(0, output.size() - FileNameExtension(output).size()));
    edt->SetVisible(true);
    edt->BringToFront();
    if (edt->CanFocus())
        edt->SetFocus();
}

void TMainFormRows::edtExit()
{
    const std::string text = edt->Text();
    if (text.empty() || !edt->Visible())
        return;
    const int index = SelectedIndex();
    if (index < 0)
        return;
    edt->SetVisible(false);
    // A name that is a path could write outside the output folder.
    if (!RenameTextAllowed(text)) {
        Notice(kRenameRefusedText);
        return;
    }
    const TBatchRow& row = Batch().Row(index);
    const std::string folder = OutputFolder();
    const std::string path = JoinFolder(RowOutputFolder(row, folder), text + RowFormatExtension());
    // The name it has: nothing to change, and its number stays.
    if (path == RowOutputPath(row, folder))
        return;
    // A name that is taken is refused with its reason rather than numbered
    // behind the user's back: the row shows the file it writes.
    if (const std::string refusal = RenameRefusal(Batch(), index, path, folder, OverwriteChosen()); !refusal.empty()) {
        Notice(refusal);
        return;
    }
    Batch().SetOutputName(index, RowOutputCell(row, path));
}

void TMainFormRows::lvFilesSelectItem()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // A copy: the chain below rewrites the row as the boxes move.
    const TBatchRow row = Batch().Row(index);
    if (!ShowRowSettings(row))
        return;
    OpenPreview(row.InputFile);
}

} // namespace tovrel
