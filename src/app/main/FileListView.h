#pragma once
// The file list as a view of the batch: every change of the batch is drawn
// into the list's rows, which are never read back.
#include "app/batch/FileBatch.h"

namespace tovrel {

class TCustomListView;
class TListItem;

class TFileListView : public IBatchView {
public:
    TFileListView(const TFileBatch& batch, TCustomListView& list) : batch_(batch), list_(list) {}

    void RowInserted(int index) override;
    void RowRemoved(int index) override;
    void RowsCleared() override;
    void RowChanged(int index, TBatchCells cells) override;

private:
    // The cells of `cells` into the list row, in one update of the row.
    void Show(int index, TListItem& row, TBatchCells cells);

    const TFileBatch& batch_;
    TCustomListView& list_;
};

} // namespace tovrel
