#pragma once
// The task component as the batch's run sees it: a task per row, its input
// and output options kept in the window's option slots.
#include "app/batch/BatchRun.h"

namespace tovrel {

class TFFmpegTasks;
struct TMainWindowData;

class TBatchTaskComponent : public IBatchTasks {
public:
    TBatchTaskComponent(TFFmpegTasks& tasks, TMainWindowData& data) : tasks_(tasks), data_(data) {}

    void Clear() override;
    TBatchTask Add(const std::string& input, const std::string& outputFile, const TOutputOptions& output, int& position,
                   std::string& failure) override;

private:
    TFFmpegTasks& tasks_;
    TMainWindowData& data_;
};

} // namespace tovrel
