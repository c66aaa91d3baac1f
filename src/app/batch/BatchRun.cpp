/*
 * Builds a start's tasks from the batch rows through IBatchTasks, and writes each task's progress
 * and end back into its row. MakeBatchTasks names the outputs first, then makes one task per row,
 * and frees everything on the first failure. The progress writers find a row by its task handle,
 * so reports from unknown tasks change nothing.
 */
#include "app/batch/BatchRun.h"

#include "app/batch/OutputNames.h"
#include "app/presets/OutputOptionsTransfer.h"
#include "app/presets/RowCodes.h"

#include <exception>

namespace tovrel {

void ClearBatchTasks(TFileBatch& batch, IBatchTasks& tasks)
{
    tasks.Clear();
    // Handles are dropped along with the tasks they named, so no row compares against a freed
    // address.
    batch.ForgetTasks();
}

std::vector<std::string> MissingInputs(const TFileBatch& batch, const std::function<bool(const std::string&)>& exists)
{
    std::vector<std::string> missing;
    for (const TBatchRow& row : batch.Rows())
        if (!exists(row.InputFile))
            missing.push_back(row.InputFile);
    return missing;
}

std::string MakeBatchTasks(TFileBatch& batch, IBatchTasks& tasks, const std::string& folder, bool overwrite)
{
    ClearBatchTasks(batch, tasks);
    // Naming comes first so each task writes the numbered path its row shows.
    NameBatchOutputs(batch, folder, overwrite);
    for (int i = 0; i < batch.Count(); ++i) {
        const TBatchRow& row = batch.Row(i);
        TOutputOptions output;
        InitOutputOptions(output);
        std::string failure;
        try {
            ApplyRowSettings(row.Settings, output);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        int position = -1;
        const TBatchTask task =
            failure.empty() ? tasks.Add(row.InputFile, RowOutputPath(row, folder), output, position, failure) : nullptr;
        if (!task) {
            ClearBatchTasks(batch, tasks);
            return "无法转换文件：" + row.InputFile + "\n" + failure;
        }
        // `position` counts from 0, so the first task shows the number 1.
        batch.SetTask(i, task, position + 1);
    }
    // Only once every task is made: a start that fails leaves the progress
    // as it was. A row's results belong to the task that wrote them.
    for (int i = 0; i < batch.Count(); ++i)
        batch.ClearProgress(i);
    return {};
}

void ShowTaskProgress(TFileBatch& batch, TBatchTask task, std::int64_t currentDuration, std::int64_t totalDuration,
                      int fps, std::int64_t currentSize)
{
    const int index = batch.RowOfTask(task);
    if (index < 0)
        return;
    TBatchProgress progress = batch.Row(index).Progress;
    // Integer percent: 3000000 of 12000000 gives "25%". A total of zero or less shows "N/A".
    progress.Percent =
        totalDuration > 0 ? std::to_string(currentDuration * 100 / totalDuration) + "%" : std::string("N/A");
    if (fps > 0)
        progress.FPS = std::to_string(fps);
    // Microseconds to whole seconds, truncated: 90500000 becomes 90.
    progress.CurrentTime = SecToDate(int(currentDuration / 1000000));
    progress.ConvertedSize = SizeText(currentSize);
    batch.SetProgress(index, progress);
}

void ShowTaskFinished(TFileBatch& batch, TBatchTask task)
{
    const int index = batch.RowOfTask(task);
    if (index < 0)
        return;
    TBatchProgress progress = batch.Row(index).Progress;
    progress.Percent = "100%";
    batch.SetProgress(index, progress);
}

} // namespace tovrel
