/*
 * Runs functions on one main thread through a single process-wide dispatcher. Call and Post wrap a
 * function in a queue entry with a rising sequence number. Enqueue appends the entry and wakes
 * both the pumping waits and the optional wake-up hook. Pump, Shutdown and the pumping waits take
 * entries from the front and run them. A blocking Call waits on its own completion record, which
 * Run or Abandon marks done, together with any exception. Unless SetCurrent has named a thread,
 * the first thread to pump or shut down claims the main-thread role. Stopped closes the queue
 * until SetCurrent opens it again.
 */
#include "platform/rtl/MainThread.h"

#include "platform/rtl/Thread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

namespace tovrel {
namespace {

// What a blocked caller waits on: done is set once the call has run.
struct TCallCompletion {
    std::mutex mutex;
    std::condition_variable DoneChanged;
    bool Done = false;
    // Carries fn's exception to the blocked caller, or EMainThreadStopped when Abandon drops the
    // call.
    std::exception_ptr Error;
};

struct TQueuedCall {
    // Given out under the dispatcher lock in queue order; Pump uses it to run only the entries
    // that existed when it began.
    std::uint64_t Sequence = 0;
    std::function<void()> Fn;
    std::shared_ptr<TCallCompletion> Completion; // null for Post
};

struct TDispatcher {
    std::mutex mutex;
    std::condition_variable Changed; // something queued, or WakeWaiters
    std::deque<TQueuedCall> Queue;
    std::uint64_t NextSequence = 0;
    // Raised by WakeWaiters; a waiter compares it with the value it read before its check, to tell
    // that something may have changed.
    std::uint64_t WakeGeneration = 0;
    bool Stopped = false;
    // Held through shared_ptr so Enqueue can copy it under the lock and call it afterwards, even
    // if SetWakeUp replaces it meanwhile.
    std::shared_ptr<const std::function<void()>> WakeUp;
    // Atomic so IsCurrent can read it without the dispatcher lock; a default id means no thread
    // has claimed the role.
    std::atomic<std::thread::id> MainThread{};
};

// Never destroyed: worker threads may still post while static objects go away.
TDispatcher& TheDispatcher()
{
    static TDispatcher* dispatcher = new TDispatcher;
    return *dispatcher;
}

void ClaimMainThread()
{
    auto& d = TheDispatcher();
    const auto self = std::this_thread::get_id();
    std::thread::id none;
    // compare_exchange_strong stores self only when no thread is set. On failure it loads the
    // current owner into none, so a repeated claim by the same thread also passes.
    if (d.MainThread.compare_exchange_strong(none, self) || none == self)
        return;
    throw std::logic_error("Main-thread calls pumped outside the main thread");
}

// Queues a call unless the queue is closed; wakes the pumping side.
bool Enqueue(TQueuedCall call)
{
    auto& d = TheDispatcher();
    std::shared_ptr<const std::function<void()>> wakeUp;
    {
        std::lock_guard lock(d.mutex);
        // A closed queue refuses the entry, so Call can throw EMainThreadStopped instead of
        // waiting for a pump that will never come.
        if (d.Stopped)
            return false;
        call.Sequence = d.NextSequence++;
        d.Queue.push_back(std::move(call));
        wakeUp = d.WakeUp;
    }
    // Both wakes happen after the lock is released. The hook called is the copy taken under the
    // lock, so clearing it at the same time cannot free it during the call.
    d.Changed.notify_all();
    if (wakeUp && *wakeUp)
        (*wakeUp)();
    return true;
}

std::optional<TQueuedCall> TakeNext(std::uint64_t sequenceLimit)
{
    auto& d = TheDispatcher();
    std::lock_guard lock(d.mutex);
    // An entry at or past the limit was queued after the Pump began and is left for a later one:
    // with limit 5, entries 0 to 4 run and entry 5 waits.
    if (d.Queue.empty() || d.Queue.front().Sequence >= sequenceLimit)
        return std::nullopt;
    TQueuedCall call = std::move(d.Queue.front());
    d.Queue.pop_front();
    return call;
}

void Run(TQueuedCall& call)
{
    if (!call.Completion) {
        auto fn = std::move(call.Fn);
        fn(); // a posted call's exception leaves the pump
        return;
    }
    // A called function's exception is caught and handed to its waiting caller instead of leaving
    // the pump.
    std::exception_ptr error;
    try {
        auto fn = std::move(call.Fn);
        fn();
    } catch (...) {
        error = std::current_exception();
    }
    auto& c = *call.Completion;
    {
        std::lock_guard lock(c.mutex);
        // Done is set under the completion's lock, so the caller's wait predicate cannot miss it.
        c.Done = true;
        c.Error = std::move(error); // the caller takes the only reference
    }
    c.DoneChanged.notify_all();
}

std::uint64_t WakeGeneration()
{
    auto& d = TheDispatcher();
    std::lock_guard lock(d.mutex);
    return d.WakeGeneration;
}

} // namespace

void TMainThread::SetCurrent()
{
    auto& d = TheDispatcher();
    d.MainThread.store(std::this_thread::get_id());
    std::lock_guard lock(d.mutex);
    d.Stopped = false;
}

bool TMainThread::IsCurrent()
{
    return TheDispatcher().MainThread.load() == std::this_thread::get_id();
}

void TMainThread::Call(std::function<void()> fn)
{
    // Queuing the call here and waiting would block forever, because the only thread that runs the
    // queue is this one.
    if (IsCurrent()) {
        fn();
        return;
    }
    auto completion = std::make_shared<TCallCompletion>();
    // The completion is shared between the caller and the queue entry, so it outlives whichever
    // side finishes first.
    if (!Enqueue(TQueuedCall{0, std::move(fn), completion}))
        throw EMainThreadStopped();
    std::exception_ptr error;
    {
        std::unique_lock lock(completion->mutex);
        completion->DoneChanged.wait(lock, [&] { return completion->Done; });
        error = std::move(completion->Error);
    }
    if (error)
        std::rethrow_exception(error);
}

bool TMainThread::Post(std::function<void()> fn)
{
    return Enqueue(TQueuedCall{0, std::move(fn), nullptr});
}

int TMainThread::Pump()
{
    // Throws std::logic_error on any thread other than the main one, before any entry is taken.
    ClaimMainThread();
    std::uint64_t limit;
    {
        auto& d = TheDispatcher();
        std::lock_guard lock(d.mutex);
        // The limit is the next sequence not yet given out, so calls queued by the calls run here
        // wait for a later Pump. An inner Pump started from a handler reads a newer limit and may
        // run them.
        limit = d.NextSequence;
    }
    int count = 0;
    while (auto call = TakeNext(limit)) {
        ++count;
        Run(*call);
    }
    return count;
}

void TMainThread::SetWakeUp(std::function<void()> wakeUp)
{
    auto& d = TheDispatcher();
    auto shared = wakeUp ? std::make_shared<const std::function<void()>>(std::move(wakeUp)) : nullptr;
    std::lock_guard lock(d.mutex);
    d.WakeUp = std::move(shared);
}

void TMainThread::WakeWaiters()
{
    auto& d = TheDispatcher();
    {
        std::lock_guard lock(d.mutex);
        ++d.WakeGeneration;
    }
    d.Changed.notify_all();
}

bool TMainThread::WaitPumping(const std::function<bool()>& ready, int ms)
{
    using TClock = std::chrono::steady_clock;
    // With a negative ms the deadline is never used, because the wait below has no limit.
    const auto deadline = TClock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    // Only the main thread pumps; on any other thread this is a plain wait that only WakeWaiters
    // or the timeout ends.
    const bool pumping = IsCurrent();
    auto& d = TheDispatcher();
    for (;;) {
        // Taken before the checks: a wake between check and sleep is not lost.
        const auto generation = WakeGeneration();
        if (pumping)
            Pump();
        if (ready())
            return true;
        std::unique_lock lock(d.mutex);
        // The main thread also wakes when a call is queued. Other threads ignore the queue, since
        // they cannot run it.
        auto somethingChanged = [&] { return d.WakeGeneration != generation || (pumping && !d.Queue.empty()); };
        if (ms < 0)
            d.Changed.wait(lock, somethingChanged);
        else if (!d.Changed.wait_until(lock, deadline, somethingChanged)) {
            lock.unlock();
            // On timeout ready is checked once more, so a condition made true at the deadline
            // still counts.
            return ready();
        }
    }
}

TWaitResult TMainThread::WaitPumping(TEvent& event, int ms)
{
    // The event is polled with a zero wait. For an auto-reset event, that poll also consumes the
    // signal when it finds the event set.
    const bool signalled = WaitPumping([&] { return event.WaitFor(0) == TWaitResult::wrSignaled; }, ms);
    return signalled ? TWaitResult::wrSignaled : TWaitResult::wrTimeout;
}

void TMainThread::WaitPumping(TThread& thread)
{
    thread.WaitFor();
}

void TMainThread::Shutdown()
{
    ClaimMainThread();
    auto& d = TheDispatcher();
    {
        std::lock_guard lock(d.mutex);
        d.Stopped = true;
    }
    // Whatever was queued before the queue closed still runs; callers blocked in
    // Call are released. A posted call that throws is reported after the rest ran.
    std::exception_ptr firstError;
    // Removing the sequence limit is enough to drain the queue, because Enqueue refuses new
    // entries once Stopped is set, so the loop ends when the queue is empty.
    while (auto call = TakeNext(UINT64_MAX)) {
        try {
            Run(*call);
        } catch (...) {
            // Exceptions after the first are dropped.
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

void TMainThread::Abandon()
{
    auto& d = TheDispatcher();
    std::deque<TQueuedCall> dropped;
    {
        std::lock_guard lock(d.mutex);
        d.Stopped = true;
        // The queue is swapped out under the lock, so the dropped entries are released and their
        // callers notified without holding the dispatcher lock.
        dropped.swap(d.Queue);
    }
    for (TQueuedCall& call : dropped) {
        // Posted calls are only discarded, since no caller waits on them.
        if (!call.Completion)
            continue;
        auto& c = *call.Completion;
        {
            std::lock_guard lock(c.mutex);
            c.Done = true;
            c.Error = std::make_exception_ptr(EMainThreadStopped());
        }
        c.DoneChanged.notify_all();
    }
    // Lets every WaitPumping in progress re-check its condition now that the queue is closed and
    // empty.
    WakeWaiters();
}

} // namespace tovrel
