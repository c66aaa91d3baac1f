#pragma once
// The main window's file list edits and row selection: remove, clear, move,
// rename in place, and what selecting a row does (the boxes show its settings
// and the preview opens its file). Every edit goes through the batch, which
// the list shows. The window supplies its rows and tasks, the workflow state,
// the preview, the boxes that show a row's settings and the output folder.
#include <memory>
#include <string>

#include "app/main/CommandStates.h"
#include "app/main/MainFormJob.h"
#include "app/main/MainFormListControls.h"

namespace tovrel {

class TFileListView;
class TListItem;
class TWinControl;
struct TRect;
struct TBatchRow;

class TMainFormRows : public TMainFormJob, public TMainFormListControls {
public:
    // "删除": removes the selected row and frees its own task.
    void btnRemoveClick();
    // "清空": every row and every task, without asking.
    void btnClearClick();
    // The list buttons and their menu items.
    void skSkinButton7Click() { btnRemoveClick(); }
    void skSkinButton8Click() { btnClearClick(); }
    // "上移" (-1) and "下移" (+1): the selected row changes places with its neighbour.
    void MoveSelectedRow(int step);
    void skSkinButton3Click() { MoveSelectedRow(-1); }
    void skSkinButton4Click() { MoveSelectedRow(1); }
    // "重命名": the rename edit over the selected row's output name.
    void skSkinButton21Click();
    void N26Click() { skSkinButton21Click(); }
    // The rename edit lost the focus (Enter moves it to the list): takes its
    // text as the new output name.
    void edtExit();
    // The selected row of the file list, or null; its index in the batch.
    TListItem* SelectedRow() const;
    int SelectedIndex() const override;
    // The list's OnSelectItem: the boxes show the selected row's settings.
    void lvFilesSelectItem();
    // A click that leaves no row selected ends the preview; a double click
    // on a row renames it.
    void lvFilesClick();
    void lvFilesDblClick();
    // The empty-list picture shows exactly while the list has no rows.
    void UpdateEmptyListPicture();
    void ShowEmptyListPicture(bool empty);
    // Selects the last row and gives the list the focus.
    void SelectLastRow();

protected:
    // What the list edits need of the window.
    // The preview: the selected row's file opens, a gone row's playback ends.
    virtual bool OpenPreview(const std::string& fileName) = 0;
    virtual void StopPreviewPlayer() = 0;
    // The category, format and parameter boxes show the row's settings
    // (their change handlers rewrite the row); false when its codes name none.
    virtual bool ShowRowSettings(const TBatchRow& row) = 0;
    // The extension of the format the format box shows.
    virtual std::string RowFormatExtension() const = 0;

    TMainFormRows();
    ~TMainFormRows() override;

    // The list, its view of the batch and the empty-list picture over it.
    void BuildFileList();
    void BuildListButtons();
    // A picture button with its caption as its hint.
    TskSkinButton* AddImageButton(TWinControl& parent, const char* name, const char* caption, int image, TRect bounds);
    // The list takes the focus (the window, while the list is empty).
    void FocusFileList() override;
    // The list has rows and can show the focus (an empty one lies under its picture).
    bool FileListTakesFocus() const;
    void BuildRenameEdit();
    void HookRowCommands();
    // The row commands as the rows left allow, unless a batch runs.
    void ShowRowCommandsFor(bool rowsRemain);

private:
    // The list as the batch's view: told of every change, it writes the cells.
    std::unique_ptr<TFileListView> fileListView_;
};

} // namespace tovrel
