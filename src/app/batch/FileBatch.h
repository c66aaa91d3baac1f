#pragma once
// The main window's batch: one row per file of the list, in list order, with
// everything the list shows and a start converts. The list view is drawn from
// it and never read back. A row keeps a handle to its own task, so it never
// reaches another file's task by a position that has moved on; the handle is
// only compared, never followed.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/batch/BatchColumns.h"
#include "app/presets/PendingSettings.h"
#include "app/presets/PresetCatalog.h"

namespace tovrel {

// A task of the task component, as the batch knows it: its identity alone.
using TBatchTask = const void*;

// What the run shows in a row; empty before a row's task has reported.
struct TBatchProgress {
    std::string Percent;
    std::string FPS;
    std::string CurrentTime;
    std::string ConvertedSize;
};

struct TBatchRow {
    std::string InputFile;
    std::string Duration; // as shown: "hh:mm:ss" or "N/A"
    std::string FileSize; // as shown: "12.5MB"
    // The name alone for rows added by the program (in the output folder),
    // or a whole path.
    std::string OutputName;
    // The name the row was given by its add, format or rename, before a start
    // or a rename numbered it: each start numbers from it again, so a row
    // converted twice never gets "_1_1". Taken from OutputName when empty.
    std::string GivenOutputName;
    // The category and format boxes' positions and the six boxes' positions
    // the row was set with; selecting the row puts them back.
    int Category = 0;
    int Format = 0;
    TPerBox<int> BoxPositions{};
    TRowSettingsColumns Settings;
    TBatchProgress Progress;
    // The task's position + 1 when it was last numbered; 0 shows nothing.
    int TaskNumber = 0;
    TBatchTask Task = nullptr;
};

// Who shows the batch; told of every change after it is made.
class IBatchView {
public:
    virtual ~IBatchView() = default;
    virtual void RowInserted(int index) = 0;
    virtual void RowRemoved(int index) = 0;
    virtual void RowsCleared() = 0;
    virtual void RowChanged(int index, TBatchCells cells) = 0;
};

class TFileBatch {
public:
    void SetView(IBatchView* view) { view_ = view; }

    int Count() const { return int(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    const TBatchRow& Row(int index) const { return rows_.at(index); }
    const std::vector<TBatchRow>& Rows() const { return rows_; }
    // The text the list shows in a column of a row (-1: the caption).
    std::string CellText(int index, int subItem) const;

    // ---- editing ----
    // Appends a row; its index.
    int Add(TBatchRow row);
    void Remove(int index);
    void Clear();
    // The row at `from` and the one at `to` change places.
    void Swap(int from, int to);
    // A new given output name, shown as it is.
    void SetOutputName(int index, const std::string& name);
    // The name the given one was numbered to, shown; the given one is kept.
    void SetNumberedOutputName(int index, const std::string& name);
    // A new category and format for the row with the settings they give.
    void SetPreset(int index, int category, int format, const TPerBox<int>& positions,
                   const TRowSettingsColumns& settings);
    // One box's new position and the settings column it writes.
    void SetBoxValue(int index, TParameterBox box, int position, const std::string& column);

    // ---- the rows' tasks ----
    void SetTask(int index, TBatchTask task, int taskNumber);
    // A row's task number follows its task's new position; rows without a
    // live task keep theirs.
    void RenumberTask(int index, int taskNumber);
    // Every row forgets its task (the tasks are freed; an address may come
    // back with the next task made).
    void ForgetTasks();
    // The row of a task, or -1; the row last found for it is tried first.
    int RowOfTask(TBatchTask task) const;

    // ---- progress ----
    void SetProgress(int index, const TBatchProgress& progress);
    void ClearProgress(int index) { SetProgress(index, {}); }

private:
    void Changed(int index, TBatchCells cells);

    std::vector<TBatchRow> rows_;
    IBatchView* view_ = nullptr;
    mutable std::unordered_map<TBatchTask, int> rowOfTask_;
};

} // namespace tovrel
