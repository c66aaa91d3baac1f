/*
 * Mirrors each batch change into the list control: inserts, removals and clears map one to one
 * onto list items, while changes redraw only the requested cells and write a cell's text only when
 * it differs.
 */
#include "app/main/FileListView.h"

#include "app/main/FileListColumns.h"
#include "platform/ctrls/ListView.h"

namespace tovrel {

void TFileListView::RowInserted(int index)
{
    TListItems& items = *list_.Items();
    items.BeginUpdate();
    TListItem& row = *items.Insert(index);
    // The new row is filled whole inside the same update of the items.
    Show(index, row, TBatchCells::All);
    items.EndUpdate();
}

void TFileListView::RowRemoved(int index)
{
    list_.Items()->Delete(index);
}

void TFileListView::RowsCleared()
{
    list_.Items()->Clear();
}

void TFileListView::RowChanged(int index, TBatchCells cells)
{
    Show(index, *list_.Items()->Item(index), cells);
}

void TFileListView::Show(int index, TListItem& row, TBatchCells cells)
{
    const bool all = cells == TBatchCells::All;
    if (all && row.Caption() != batch_.Row(index).InputFile)
        row.SetCaption(batch_.Row(index).InputFile);
    // Any cell set other than All redraws only the range from colProgress to colConvertedSize.
    const int first = all ? 0 : int(colProgress), last = all ? kFileListSubItemCount - 1 : int(colConvertedSize);
    TStrings& cellsOfRow = *row.SubItems();
    cellsOfRow.BeginUpdate();
    for (int subItem = first; subItem <= last; ++subItem)
        if (const std::string text = batch_.CellText(index, subItem); text != SubItemText(row, subItem))
            SetSubItemText(row, subItem, text);
    cellsOfRow.EndUpdate();
}

} // namespace tovrel
