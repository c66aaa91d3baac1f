#pragma once
// The threads a task component converts on: made when a batch first needs
// them and kept, run after run, until the component goes. A thread made per
// run leaves what its run freed in a malloc arena that the next threads pick
// up in another role; over a long batch every arena grows to the largest run
// it has seen. A worker that stays reuses its own arena for its next run.
#include "platform/rtl/Thread.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tovrel {

class TTaskWorkers {
public:
    TTaskWorkers();
    // Lets the workers finish every run posted, then ends and joins them.
    ~TTaskWorkers();
    TTaskWorkers(const TTaskWorkers&) = delete;
    TTaskWorkers& operator=(const TTaskWorkers&) = delete;

    // Main thread, with no run posted or running: at least `count` workers at
    // `priority`. Workers at another priority are ended and made anew, since
    // a thread cannot raise its own priority again without a privilege.
    // Throws when not even one worker can be made.
    void Prepare(int count, TThreadPriority priority);
    // Any thread: `run` goes to the first free worker, in the order posted,
    // and runs at `priority`. False when there is no worker to run it.
    bool Post(std::function<void()> run, TThreadPriority priority);
    // Main thread: the workers made.
    int Count() const { return static_cast<int>(workers_.size()); }

    // Main thread, as the program ends and before it waits for every thread:
    // the workers of every component still alive finish what was posted and
    // end, so that wait does not hang on workers waiting for more runs.
    static void EndEveryWorker();

private:
    class TWorker;
    struct TQueue {
        std::mutex Mutex;
        std::condition_variable Changed;
        std::deque<std::pair<std::function<void()>, TThreadPriority>> Runs;
        bool Ending = false;
        int Workers = 0; // started and not told to end
    };

    void EndAll();

    std::shared_ptr<TQueue> queue_;
    std::vector<std::unique_ptr<TWorker>> workers_;
};

} // namespace tovrel
