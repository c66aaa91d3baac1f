/*
 * Holds the batch rows and tells the attached view of each change after it is made. CellText turns
 * a row into the text of each column and reads the settings columns through a table of member
 * pointers. RowOfTask finds a row by its task handle. It caches the last row found, but checks the
 * cached index against the row before trusting it, because rows move and tasks are freed.
 */
#include "app/batch/FileBatch.h"

#include "app/presets/PresetKeys.h"
#include "app/presets/RowCodes.h"

#include <utility>

namespace tovrel {

namespace {

// The settings columns and the fields of a row's settings they show.
using TSettingsColumn = std::pair<TFileListSubItem, std::string TRowSettingsColumns::*>;
// Covers every column from colVideoCodec to colNormType. All six columns BoxColumn returns are
// here, which SetBoxValue needs because it uses FieldOf's result without a null check.
constexpr TSettingsColumn kSettingsColumns[] = {
    {colVideoCodec, &TRowSettingsColumns::ColVideoCodec},
    {colAudioCodec, &TRowSettingsColumns::ColAudioCodec},
    {colAudioChannels, &TRowSettingsColumns::ColAudioChannels},
    {colVideoTag, &TRowSettingsColumns::ColVideoTag},
    {colFileExt, &TRowSettingsColumns::ColFileExt},
    {colFrameSize, &TRowSettingsColumns::ColFrameSize},
    {colVideoBitrate, &TRowSettingsColumns::ColVideoBitrate},
    {colFrameRate, &TRowSettingsColumns::ColFrameRate},
    {colAudioBitrate, &TRowSettingsColumns::ColAudioBitrate},
    {colAudioSampleRate, &TRowSettingsColumns::ColAudioSampleRate},
    {colFrameAspectRatio, &TRowSettingsColumns::ColFrameAspectRatio},
    {colDisableVideo, &TRowSettingsColumns::ColDisableVideo},
    {colTargetType, &TRowSettingsColumns::ColTargetType},
    {colNormType, &TRowSettingsColumns::ColNormType},
};

// The field a settings column shows, or null for the other columns.
std::string TRowSettingsColumns::*FieldOf(int column)
{
    for (const auto& [shown, field] : kSettingsColumns)
        if (shown == column)
            return field;
    return nullptr;
}

// Positions outside what an Option code can hold show as no code at all.
std::string OptionCodeText(const TPerBox<int>& positions)
{
    // A single position outside 0..99, such as -1 or 100, empties the whole code.
    for (int position : positions)
        if (position < 0 || position > 99)
            return {};
    return MakeOptionCode(positions);
}

} // namespace

std::string TFileBatch::CellText(int index, int subItem) const
{
    const TBatchRow& row = rows_.at(index);
    switch (subItem) {
    case -1: return row.InputFile;
    case colDuration: return row.Duration;
    case colFileSize: return row.FileSize;
    case colOutputFile: return row.OutputName;
    case colProgress: return row.Progress.Percent;
    case colFPS: return row.Progress.FPS;
    case colCurrentTime: return row.Progress.CurrentTime;
    case colConvertedSize: return row.Progress.ConvertedSize;
    // Rows never numbered hold 0 and show an empty cell.
    case colTaskNumber: return row.TaskNumber > 0 ? std::to_string(row.TaskNumber) : std::string();
    case colCategoryCode: return std::to_string(RowCategoryCode(row.Category, row.Format));
    case colOptionCode: return OptionCodeText(row.BoxPositions);
    default: {
        const auto field = FieldOf(subItem);
        // Any subItem outside the table shows as empty.
        return field ? row.Settings.*field : std::string();
    }
    }
}

int TFileBatch::Add(TBatchRow row)
{
    // A row added without a given name takes the name it shows as its given one.
    if (row.GivenOutputName.empty())
        row.GivenOutputName = row.OutputName;
    rows_.push_back(std::move(row));
    const int index = Count() - 1;
    if (view_)
        view_->RowInserted(index);
    return index;
}

void TFileBatch::Remove(int index)
{
    rows_.erase(rows_.begin() + index);
    // Erasing shifts the later rows, so every cached index may now be wrong; RowOfTask refills the
    // cache by searching.
    rowOfTask_.clear();
    if (view_)
        view_->RowRemoved(index);
}

void TFileBatch::Clear()
{
    rows_.clear();
    rowOfTask_.clear();
    if (view_)
        view_->RowsCleared();
}

void TFileBatch::Swap(int from, int to)
{
    // The cache is kept: RowOfTask checks a cached index against that row's task before using it.
    std::swap(rows_.at(from), rows_.at(to));
    Changed(from, TBatchCells::All);
    Changed(to, TBatchCells::All);
}

void TFileBatch::SetOutputName(int index, const std::string& name)
{
    rows_.at(index).GivenOutputName = name;
    // The given name is shown at once, unnumbered.
    SetNumberedOutputName(index, name);
}

void TFileBatch::SetNumberedOutputName(int index, const std::string& name)
{
    rows_.at(index).OutputName = name;
    Changed(index, TBatchCells::All);
}

void TFileBatch::SetPreset(int index, int category, int format, const TPerBox<int>& positions,
                           const TRowSettingsColumns& settings)
{
    TBatchRow& row = rows_.at(index);
    row.Category = category;
    row.Format = format;
    row.BoxPositions = positions;
    row.Settings = settings;
    Changed(index, TBatchCells::All);
}

void TFileBatch::SetBoxValue(int index, TParameterBox box, int position, const std::string& column)
{
    TBatchRow& row = rows_.at(index);
    row.BoxPositions[BoxIndex(box)] = position;
    row.Settings.*FieldOf(BoxColumn(box)) = column;
    Changed(index, TBatchCells::All);
}

void TFileBatch::SetTask(int index, TBatchTask task, int taskNumber)
{
    TBatchRow& row = rows_.at(index);
    row.Task = task;
    row.TaskNumber = taskNumber;
    Changed(index, TBatchCells::All);
}

void TFileBatch::RenumberTask(int index, int taskNumber)
{
    // An unchanged number causes no redraw.
    if (rows_.at(index).TaskNumber == taskNumber)
        return;
    rows_[index].TaskNumber = taskNumber;
    Changed(index, TBatchCells::All);
}

void TFileBatch::ForgetTasks()
{
    for (TBatchRow& row : rows_)
        row.Task = nullptr;
    // Freed addresses may come back for new tasks, so no old entry may survive.
    rowOfTask_.clear();
}

int TFileBatch::RowOfTask(TBatchTask task) const
{
    // A null handle would match every row without a task, so it finds none.
    if (!task)
        return -1;
    // The cached index must lie inside the batch and still hold this task. For example, after
    // Swap(0, 3) a task cached at 0 fails this check, is found at 3 by the search and is cached
    // again.
    if (const auto last = rowOfTask_.find(task);
        last != rowOfTask_.end() && last->second < Count() && rows_[last->second].Task == task)
        return last->second;
    for (int i = 0; i < Count(); ++i)
        if (rows_[i].Task == task) {
            rowOfTask_[task] = i;
            return i;
        }
    return -1;
}

void TFileBatch::SetProgress(int index, const TBatchProgress& progress)
{
    TBatchProgress& shown = rows_.at(index).Progress;
    // The whole progress is replaced, but only the progress cells are redrawn.
    shown = progress;
    Changed(index, TBatchCells::Progress);
}

void TFileBatch::Changed(int index, TBatchCells cells)
{
    if (view_)
        view_->RowChanged(index, cells);
}

} // namespace tovrel
