// Editing the file list (remove, clear, move, rename in place) and what
// selecting a row does: the boxes show that row's settings and the preview
// opens its file. Every edit goes through the batch, which the list shows.
#include "app/main/MainForm.h"

#include "app/batch/BatchRun.h"
#include "app/main/BatchTaskComponent.h"
#include "app/main/RenameCheck.h"
#include "app/options/OptionsForm.h"
#include "app/presets/OutputFileName.h"
#include "app/presets/RowCodes.h"
#include "media/engine/FFmpegTasks.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinPanel.h"

#include <algorithm>

namespace tovrel {

namespace {

// The boxes in the order the selection sets them.
constexpr TParameterBox kRestoreOrder[] = {TParameterBox::FrameSize,    TParameterBox::VideoBitrate,
                                           TParameterBox::AudioBitrate, TParameterBox::Aspect,
                                           TParameterBox::FrameRate,    TParameterBox::SampleRate};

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

TListItem* TMainForm::SelectedRow() const
{
    return lvFiles->Selected();
}

int TMainForm::SelectedIndex() const
{
    const TListItem* row = SelectedRow();
    return row ? row->Index() : -1;
}

void TMainForm::BuildRenameEdit()
{
    edt = new TskSkinEdit(this);
    edt->SetName("edt");
    edt->SetParent(fileListPanel_);
    edt->SetVisible(false);
    edt->SetSkinData(skSkinData1);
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

void TMainForm::HookRowCommands()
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

void TMainForm::lvFilesClick()
{
    if (!SelectedRow())
        StopPreviewPlayer();
}

void TMainForm::lvFilesDblClick()
{
    if (SelectedRow())
        skSkinButton21Click();
}

void TMainForm::ShowRowCommandsFor(bool rowsRemain)
{
    if (!Busy(state_))
        SetWorkflowState(rowsRemain ? TWorkflowState::IdleWithRows : TWorkflowState::IdleEmpty);
    UpdateEmptyListPicture();
}

void TMainForm::UpdateEmptyListPicture()
{
    ShowEmptyListPicture(batch_.Empty());
}

void TMainForm::ShowEmptyListPicture(bool empty)
{
    skSkinPanel5->SetVisible(empty);
    if (empty)
        skSkinPanel5->BringToFront();
    // An empty list lies under its picture: Tab passes it by rather than hide the focus there.
    lvFiles->SetTabStop(!empty);
}

void TMainForm::btnRemoveClick()
{
    const int index = SelectedIndex();
    if (index < 0) {
        Notice("请先选择您需要删除的项目！");
        return;
    }
    if (Busy(state_))
        return;
    const int task = TaskIndexOf(*FFTasks, batch_.Row(index).Task);
    if (task >= 0) {
        try {
            FFTasks->RemoveTask(task);
        } catch (const ETasksWorking& error) {
            Notice(error.what());
            return;
        }
    }
    batch_.Remove(index);
    // The task numbers follow the tasks that are left.
    for (int i = 0; i < batch_.Count(); ++i)
        if (const int left = TaskIndexOf(*FFTasks, batch_.Row(i).Task); left >= 0)
            batch_.RenumberTask(i, left + 1);
    const bool rowsRemain = !batch_.Empty();
    ShowRowCommandsFor(rowsRemain);
    if (rowsRemain)
        lvFiles->SetItemIndex(0);
    else
        StopPreviewPlayer();
    FocusFileList();
}

void TMainForm::btnClearClick()
{
    if (Busy(state_))
        return;
    try {
        ClearAllTasks();
    } catch (const ETasksWorking& error) {
        Notice(error.what());
        return;
    }
    edt->SetVisible(false);
    batch_.Clear();
    ShowRowCommandsFor(false);
    StopPreviewPlayer();
}

void TMainForm::ClearAllTasks()
{
    ClearBatchTasks(batch_, *batchTasks_);
}

void TMainForm::MoveSelectedRow(int step)
{
    // Safe while a batch runs: progress finds a row by its task, which the
    // row carries along.
    const int from = SelectedIndex(), to = from + step;
    if (from < 0 || to < 0 || to >= batch_.Count())
        return;
    TListItems& items = *lvFiles->Items();
    items.BeginUpdate();
    batch_.Swap(from, to);
    items.EndUpdate();
    lvFiles->SetItemIndex(to);
    FocusFileList();
}

void TMainForm::skSkinButton21Click()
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
    const std::string output(FileNamePart(batch_.Row(row->Index()).OutputName));
    edt->SetText(output.substr(0, output.size() - FileNameExtension(output).size()));
    edt->SetVisible(true);
    edt->BringToFront();
    if (edt->CanFocus())
        edt->SetFocus();
}

void TMainForm::edtExit()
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
    const int format = skSkinOfficeComboBox1->ItemIndex();
    const TskSkinOfficeItems& formats = *skSkinOfficeComboBox1->Items();
    const std::string extension =
        format >= 0 && format < formats.Count() ? FormatTitleExtension(formats.Items(format)->Title()) : std::string();
    const std::string current = batch_.Row(index).OutputName;
    const std::string_view name = FileNamePart(current);
    // Rows added by the program hold the name alone, in the output folder.
    const bool nameOnly = name.size() == current.size();
    const std::string folder =
        nameOnly ? Video_OutPut_Folder_Edit->Text() : current.substr(0, current.size() - name.size());
    const auto pathOf = [&folder](const std::string& cell) {
        return FileNamePart(cell).size() == cell.size() ? JoinFolder(folder, cell) : cell;
    };
    // Two rows must never write one file, nor a rename overwrite a file
    // unless overwriting is chosen.
    const TNameInUse otherRowHasIt = [this, index, &pathOf](const std::string& path) {
        for (int i = 0; i < batch_.Count(); ++i)
            if (i != index && pathOf(batch_.Row(i).OutputName) == path)
                return true;
        return false;
    };
    const bool overwrite = OverwriteOutput();
    const std::string made = MakeOutputFileName(text + extension, folder, overwrite, otherRowHasIt);
    const auto cell = [&](const std::string& path) { return nameOnly ? std::string(FileNamePart(path)) : path; };
    batch_.SetOutputName(index, cell(JoinFolder(folder, text + extension)));
    batch_.SetNumberedOutputName(index, cell(made));
}

void TMainForm::lvFilesSelectItem()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // A copy: the chain below rewrites the row as the boxes move.
    const TBatchRow row = batch_.Row(index);
    const auto outside = [](int position) { return position < 0; };
    if (row.Category < 0 || row.Category >= skSkinOfficeComboBox2->Items()->Count() || row.Format < 0 ||
        std::any_of(row.BoxPositions.begin(), row.BoxPositions.end(), outside))
        return;
    // Each box's change runs the chain for the row: the category fills the
    // formats and takes the first, then the row's own format and its boxes.
    skSkinOfficeComboBox2->SetItemIndex(row.Category);
    if (row.Format >= skSkinOfficeComboBox1->Items()->Count())
        return;
    skSkinOfficeComboBox1->SetItemIndex(row.Format);
    for (TParameterBox which : kRestoreOrder) {
        TskSkinComboBox& box = *boxes_[BoxIndex(which)];
        const int position = row.BoxPositions[BoxIndex(which)];
        if (position < box.Items()->Count())
            box.SetItemIndex(position);
    }
    OpenPreview(row.InputFile);
}

TPresetStepContext TMainForm::OutputNameContext() const
{
    TPresetStepContext context;
    // The file added last names the dialog's output.
    context.AddFileName = data_.Video_AddFileName;
    context.OutputFolder = Video_OutPut_Folder_Edit->Text();
    context.OverwriteOutput = OverwriteOutput();
    return context;
}

} // namespace tovrel
