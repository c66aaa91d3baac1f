/*
 * Gathers a batch's end and progress records, by task index, from the component's callbacks.
 * WaitForEnd pumps the main thread until the batch's own end arrives, Tally sorts indices 0 to
 * count-1 by outcome, and Clear readies the records for the next batch.
 */
#include "BatchRecords.h"

#include "platform/rtl/MainThread.h"

namespace tovrel::bench {

TBatchRecords::TBatchRecords(TCustomFFmpegTasks& tasks)
{
    tasks.SetOnTerminate([this](TCustomFFmpegTasks*, const TTerminateInfo& info) {
        // A negative index is the end of the whole batch, not of one task.
        if (info.TaskIndex < 0)
            ended_ = true;
        else
            ends_[info.TaskIndex] = info;
    });
    tasks.SetOnProgress([this](TCustomFFmpegTasks*, TProgressInfo* info) { progress_[info->TaskIndex] = *info; });
}

bool TBatchRecords::WaitForEnd(int milliseconds)
{
    return TMainThread::WaitPumping([this] { return ended_; }, milliseconds);
}

void TBatchRecords::Clear()
{
    ends_.clear();
    progress_.clear();
    ended_ = false;
}

TBatchRecords::TTally TBatchRecords::Tally(int count) const
{
    TTally tally;
    for (int i = 0; i < count; ++i) {
        const auto found = ends_.find(i);
        // An index with no end record counts as lost: count 3 with ends for 0 and 2 gives lost 1.
        // Ends at count or above are not tallied.
        if (found == ends_.end())
            ++tally.lost;
        else if (found->second.Finished && !found->second.Exception)
            ++tally.finished;
        else if (!found->second.ExceptionMsg.empty())
            ++tally.failedWithMessage;
        else
            ++tally.endedWithoutMessage;
    }
    return tally;
}

} // namespace tovrel::bench
