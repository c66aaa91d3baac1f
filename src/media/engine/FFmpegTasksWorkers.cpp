/*
 * Workers share one TQueue. Post appends a run and its priority under the queue's lock and wakes
 * one worker; each worker takes runs from the front, switches to the run's priority when it
 * differs, and runs it. Post checks the queue's Workers count, so EndAll zeroes it before waking
 * everyone with Ending set; each worker then drains what is left and returns, and clearing
 * workers_ joins them. A process-wide list of live components lets EndEveryWorker end them all.
 */
#include "media/engine/FFmpegTasksWorkers.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace tovrel {

class TTaskWorkers::TWorker : public TThread {
public:
    explicit TWorker(std::shared_ptr<TQueue> queue) : TThread(true), queue_(std::move(queue)) {}
    // The queue is ending: the worker leaves once nothing is left to run.
    ~TWorker() override
    {
        try {
            TerminateAndWait();
        } catch (const std::logic_error&) {
            // Never started: there is nothing to wait for.
        }
    }

protected:
    void Execute() override
    {
        while (true) {
            std::pair<std::function<void()>, TThreadPriority> run;
            {
                std::unique_lock lock(queue_->Mutex);
                // Runs still queued are taken even while Ending is set, so a worker leaves only
                // once the queue is empty.
                queue_->Changed.wait(lock, [this] { return queue_->Ending || !queue_->Runs.empty(); });
                if (queue_->Runs.empty())
                    return;
                run = std::move(queue_->Runs.front());
                queue_->Runs.pop_front();
            }
            if (run.second != Priority())
                SetPriority(run.second);
            try {
                run.first();
            } catch (...) {
                // A run reports its own failures; the worker stays for the runs after it.
            }
        }
    }

private:
    std::shared_ptr<TQueue> queue_;
};

namespace {

// Every component's workers, for EndEveryWorker.
struct TLiveWorkers {
    std::mutex Mutex;
    std::vector<TTaskWorkers*> List;
};

TLiveWorkers& LiveWorkers()
{
    static TLiveWorkers live;
    return live;
}

} // namespace

TTaskWorkers::TTaskWorkers() : queue_(std::make_shared<TQueue>())
{
    std::lock_guard lock(LiveWorkers().Mutex);
    LiveWorkers().List.push_back(this);
}

TTaskWorkers::~TTaskWorkers()
{
    {
        std::lock_guard lock(LiveWorkers().Mutex);
        std::erase(LiveWorkers().List, this);
    }
    EndAll();
}

void TTaskWorkers::EndEveryWorker()
{
    std::lock_guard lock(LiveWorkers().Mutex);
    for (TTaskWorkers* workers : LiveWorkers().List)
        workers->EndAll();
}

void TTaskWorkers::EndAll()
{
    {
        std::lock_guard lock(queue_->Mutex);
        queue_->Ending = true;
        queue_->Workers = 0;
    }
    queue_->Changed.notify_all();
    // Destroying each worker joins its thread. Ending is reset afterwards so that workers made by
    // a later Prepare wait for runs instead of leaving at once.
    workers_.clear();
    std::lock_guard lock(queue_->Mutex);
    queue_->Ending = false;
}

void TTaskWorkers::Prepare(int count, TThreadPriority priority)
{
    // One worker at another priority ends the whole set, and the loop below then makes every
    // worker anew.
    if (std::any_of(workers_.begin(), workers_.end(),
                    [priority](const std::unique_ptr<TWorker>& worker) { return worker->Priority() != priority; }))
        EndAll();
    while (Count() < count) {
        auto worker = std::make_unique<TWorker>(queue_);
        worker->SetPriority(priority);
        try {
            worker->Start();
        } catch (const std::system_error&) {
            // As many as the system gives: the runs then wait for a free worker.
            if (workers_.empty())
                throw;
            return;
        }
        workers_.push_back(std::move(worker));
        std::lock_guard lock(queue_->Mutex);
        // A worker is counted only once it has started, so Post never accepts a run no thread can
        // take.
        ++queue_->Workers;
    }
}

bool TTaskWorkers::Post(std::function<void()> run, TThreadPriority priority)
{
    {
        std::lock_guard lock(queue_->Mutex);
        // Zero after EndAll or before any Prepare: no worker would ever take the run.
        if (queue_->Workers == 0)
            return false;
        queue_->Runs.emplace_back(std::move(run), priority);
    }
    queue_->Changed.notify_one();
    return true;
}

} // namespace tovrel
