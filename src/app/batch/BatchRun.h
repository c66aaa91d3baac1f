#pragma once
// What a start, the run's progress and its end do to the batch. The task
// component is reached through IBatchTasks, so a start can be followed
// without converting anything.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/batch/FileBatch.h"
#include "media/engine/FFmpegOptions.h"

namespace tovrel {

class IBatchTasks {
public:
    virtual ~IBatchTasks() = default;
    // Frees every task.
    virtual void Clear() = 0;
    // A task converting `input` into `outputFile` with `output`: its handle
    // and its position among the tasks, or null with `failure` said. A task
    // whose output cannot be set is still made, without an output, with
    // `failure` said: it ends with that lack when its turn comes.
    virtual TBatchTask Add(const std::string& input, const std::string& outputFile, const TOutputOptions& output,
                           int& position, std::string& failure) = 0;
};

// Frees every task; no row keeps a handle to one.
void ClearBatchTasks(TFileBatch& batch, IBatchTasks& tasks);

// The rows' input files that `exists` no longer finds, in row order.
std::vector<std::string> MissingInputs(const TFileBatch& batch, const std::function<bool(const std::string&)>& exists);

// The tasks of a start, one per row in row order, each writing the name its
// row shows once a start has named them (NameBatchOutputs: renames,
// extension swaps, a new folder or a file that appeared on disk since may have
// taken a row's name). A row whose output cannot be set keeps a task without
// one, which fails on its own when its turn comes, and the other rows still
// convert. Empty on success; otherwise the notice naming the row whose task
// or settings could not be made, with every task freed and no row's progress
// touched.
std::string MakeBatchTasks(TFileBatch& batch, IBatchTasks& tasks, const std::string& folder, bool overwrite);

// A task's progress into its row (times in microseconds); a frame rate of
// 0 keeps the one shown. Nothing for a task no row has.
void ShowTaskProgress(TFileBatch& batch, TBatchTask task, std::int64_t currentDuration, std::int64_t totalDuration,
                      int fps, std::int64_t currentSize);
void ShowTaskFinished(TFileBatch& batch, TBatchTask task);

} // namespace tovrel
