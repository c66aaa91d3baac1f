/*
 * Tests of TMainThread, the queue that lets worker threads run code on the thread registered by
 * SetCurrent. Call blocks a worker until the main thread runs the function in Pump or WaitPumping,
 * and rethrows the function's exception in that worker; on the main thread Call runs the function
 * at once. Post queues without waiting and returns whether it was accepted. Pump runs, in order,
 * what was queued before it started and returns the count. Shutdown runs what is queued and then
 * refuses new work, Abandon drops what is queued and releases blocked callers with
 * EMainThreadStopped, and SetCurrent reopens the queue.
 */
#include "platform/rtl/MainThread.h"

#include "platform/rtl/LambdaThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tovrel::test {
namespace {

using test::LambdaThread;
using test::StartWorker;

// Each test registers its own thread as the main thread. TearDown clears the wake-up hook, which
// may capture a finished test's locals, and pumps any leftover posts before the next test starts.
class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { TMainThread::SetCurrent(); }
    void TearDown() override
    {
        TMainThread::SetWakeUp({});
        TMainThread::Pump();
    }
};

TEST_F(MainThreadTest, CallFromWorkerRunsOnMainThreadWhileItWaitsForThatWorker)
{
    std::thread::id ranOn;
    // The worker's Call can only finish while the main thread pumps. WaitPumping serves it until
    // the worker ends, whereas a wait that does not pump would never see the worker finish.
    auto worker = StartWorker([&](LambdaThread&) { TMainThread::Call([&] { ranOn = std::this_thread::get_id(); }); });
    TMainThread::WaitPumping(*worker);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MainThreadTest, CallOnMainThreadRunsAtOnceAndThrowsDirectly)
{
    bool ran = false;
    TMainThread::Call([&] { ran = true; });
    EXPECT_TRUE(ran);
    // An exception from a direct call propagates straight out of Call, and nothing is left behind
    // in the queue, so Pump finds 0.
    EXPECT_THROW(TMainThread::Call([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(TMainThread::Pump(), 0);
}

TEST_F(MainThreadTest, ExceptionOfACallIsRethrownInTheCallingWorker)
{
    std::string caught;
    auto worker = StartWorker([&](LambdaThread&) {
        try {
            TMainThread::Call([] { throw std::runtime_error("handler failed"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    // The worker's Call is served while WaitFor waits, so the caught text is set by the time
    // WaitFor returns.
    worker->WaitFor();
    EXPECT_EQ(caught, "handler failed");
}

TEST_F(MainThreadTest, PostsRunInOrderOnlyWhenPumped)
{
    std::vector<int> order;
    // i is captured by value so each post records its own index; order is captured by reference
    // and is filled only when Pump runs.
    for (int i = 0; i < 5; ++i)
        TMainThread::Post([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(TMainThread::Pump(), 5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(TMainThread::Pump(), 0);
}

TEST_F(MainThreadTest, PumpInsideACallRunsTheLaterCallsInOrder)
{
    std::vector<std::string> order;
    // The nested Pump runs the two later posts before the outer post resumes, giving "second" and
    // "third" between its begin and end.
    TMainThread::Post([&] {
        order.push_back("outer begins");
        TMainThread::Pump();
        order.push_back("outer ends");
    });
    TMainThread::Post([&] { order.push_back("second"); });
    TMainThread::Post([&] { order.push_back("third"); });
    TMainThread::Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"outer begins", "second", "third", "outer ends"}));
}

TEST_F(MainThreadTest, CallQueuedByACallWaitsForTheNextPump)
{
    int runs = 0;
    // Each run posts itself again. Pump runs only what was queued when it began, so the new post
    // waits for the next Pump: each Pump returns 1 instead of looping forever.
    std::function<void()> requeue = [&] {
        ++runs;
        TMainThread::Post(requeue);
    };
    TMainThread::Post(requeue);
    EXPECT_EQ(TMainThread::Pump(), 1);
    EXPECT_EQ(TMainThread::Pump(), 1);
    EXPECT_EQ(runs, 2);
    // Drop the last self-requeued call.
    TMainThread::Shutdown();
    // Reopens the queue after Shutdown so that TearDown's Pump has a working main thread.
    TMainThread::SetCurrent();
}

TEST_F(MainThreadTest, PostedExceptionLeavesPumpAndKeepsTheRestQueued)
{
    bool laterRan = false;
    // The throw leaves Pump at once and the second post stays queued. The next Pump counts only
    // that second post.
    TMainThread::Post([] { throw std::runtime_error("posted"); });
    TMainThread::Post([&] { laterRan = true; });
    EXPECT_THROW(TMainThread::Pump(), std::runtime_error);
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(TMainThread::Pump(), 1);
    EXPECT_TRUE(laterRan);
}

TEST_F(MainThreadTest, WakeUpIsCalledWhenSomethingIsQueued)
{
    std::atomic<int> wakes{0};
    // wakes is atomic because the worker's post may trigger the hook off the main thread. Both
    // posts, one from here and one from the worker, are expected to wake the loop.
    TMainThread::SetWakeUp([&] { ++wakes; });
    TMainThread::Post([] {});
    auto worker = StartWorker([](LambdaThread&) { TMainThread::Post([] {}); });
    worker->WaitFor(); // pumps both
    EXPECT_EQ(wakes.load(), 2);
}

TEST_F(MainThreadTest, PumpOutsideTheMainThreadIsRefused)
{
    bool refused = false;
    auto worker = StartWorker([&](LambdaThread&) {
        try {
            // Pump on any thread other than the registered one throws std::logic_error instead of
            // running anything.
            TMainThread::Pump();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    worker->WaitFor();
    EXPECT_TRUE(refused);
}

TEST_F(MainThreadTest, CallArrivingWhileAHandlerWaitsPumpingRunsInsideThatWait)
{
    // A handler on the main thread waits for worker B, which calls into the
    // main thread before it ends: the nested wait must run B's call.
    std::vector<std::string> order;
    TEvent handlerWaiting(true, false);
    std::unique_ptr<LambdaThread> second;
    auto first = StartWorker([&](LambdaThread&) {
        TMainThread::Call([&] {
            order.push_back("handler waits");
            second = StartWorker([&](LambdaThread&) { TMainThread::Call([&] { order.push_back("second's call"); }); });
            // This wait runs inside a handler that the outer WaitPumping is itself running. It
            // must still serve second's Call, or neither worker could end.
            TMainThread::WaitPumping(*second);
            order.push_back("handler done");
        });
    });
    TMainThread::WaitPumping(*first);
    EXPECT_EQ(order, (std::vector<std::string>{"handler waits", "second's call", "handler done"}));
}

TEST_F(MainThreadTest, ShutdownRunsWhatIsQueuedThenRefusesNewCalls)
{
    std::atomic<bool> blockedCallRan{false};
    TEvent callQueued(true, false);
    // The hook signals once the worker's Call is queued, so Shutdown surely finds that call
    // waiting.
    TMainThread::SetWakeUp([&] { callQueued.SetEvent(); });
    auto blocked = StartWorker([&](LambdaThread&) { TMainThread::Call([&] { blockedCallRan = true; }); });
    callQueued.WaitFor();
    // Shutdown runs the queued call before it starts refusing, so the blocked worker's function
    // has run by the time Shutdown returns.
    TMainThread::Shutdown();
    EXPECT_TRUE(blockedCallRan.load());
    blocked->WaitFor();

    bool refused = false;
    auto late = StartWorker([&](LambdaThread&) {
        try {
            TMainThread::Call([] {});
        } catch (const EMainThreadStopped&) {
            refused = true;
        }
    });
    late->WaitFor();
    EXPECT_TRUE(refused);
    // After Shutdown, Call refuses by throwing EMainThreadStopped, while Post refuses by returning
    // false.
    EXPECT_FALSE(TMainThread::Post([] {}));

    TMainThread::SetCurrent();
    EXPECT_TRUE(TMainThread::Post([] {}));
}

// The program ends without its windows: nothing queued runs, a blocked
// caller is released with the refusal, and later calls are refused.
TEST_F(MainThreadTest, AbandonDropsWhatIsQueuedAndReleasesBlockedCallers)
{
    bool postedRan = false;
    // This post must never run, because Abandon drops it.
    ASSERT_TRUE(TMainThread::Post([&] { postedRan = true; }));
    std::atomic<bool> blockedCallRan{false};
    TEvent callQueued(true, false);
    TMainThread::SetWakeUp([&] { callQueued.SetEvent(); });
    bool released = false;
    auto blocked = StartWorker([&](LambdaThread&) {
        try {
            TMainThread::Call([&] { blockedCallRan = true; });
        } catch (const EMainThreadStopped&) {
            released = true;
        }
    });
    callQueued.WaitFor();

    // Abandon runs nothing. The posted lambda and the worker's queued call are dropped, and the
    // worker's Call throws EMainThreadStopped instead of waiting forever.
    TMainThread::Abandon();
    blocked->WaitFor();
    EXPECT_TRUE(released);
    EXPECT_FALSE(blockedCallRan.load());
    EXPECT_EQ(TMainThread::Pump(), 0);
    EXPECT_FALSE(postedRan);
    EXPECT_FALSE(TMainThread::Post([] {}));

    TMainThread::SetCurrent();
    EXPECT_TRUE(TMainThread::Post([] {}));
}

// Workers keep calling while the main thread shuts the queue: every call
// either ran once, in order, or was refused, and a refusal ends that worker's run.
TEST_F(MainThreadTest, ShutdownWhileWorkersCallLosesNothing)
{
    constexpr int workers = 6;
    constexpr int callsPerWorker = 500;
    std::vector<std::vector<int>> ran(workers); // main thread only
    std::vector<int> refusedAt(workers, -1);    // each slot written by its worker, read after join
    int total = 0;
    std::vector<std::unique_ptr<LambdaThread>> threads;
    for (int w = 0; w < workers; ++w) {
        threads.push_back(StartWorker([&, w](LambdaThread&) {
            for (int i = 0; i < callsPerWorker; ++i) {
                try {
                    TMainThread::Call([&, w, i] {
                        ran[w].push_back(i);
                        ++total;
                    });
                } catch (const EMainThreadStopped&) {
                    refusedAt[w] = i;
                    return;
                }
            }
        }));
    }
    // Shutdown comes after a quarter of all calls have run, 6 * 500 / 4 = 750, so workers are
    // likely still calling. total changes only inside calls run on this thread, so the predicate
    // reads it without locking.
    TMainThread::WaitPumping([&] { return total >= workers * callsPerWorker / 4; });
    TMainThread::Shutdown();
    for (auto& t : threads)
        t->WaitFor();
    for (int w = 0; w < workers; ++w) {
        // A worker refused at call i must have run exactly 0 to i-1; for example, refusedAt 300
        // means ran holds 0..299. A worker never refused must have run all 500.
        const int expected = refusedAt[w] < 0 ? callsPerWorker : refusedAt[w];
        ASSERT_EQ(int(ran[w].size()), expected) << "worker " << w;
        for (int i = 0; i < expected; ++i)
            ASSERT_EQ(ran[w][i], i);
    }
}

TEST_F(MainThreadTest, PredicateWaitTimesOutWhenNothingChanges)
{
    // A predicate that never turns true makes WaitPumping return false after the 1 ms limit. An
    // event that is never signalled, waited on with limit 0, gives wrTimeout.
    EXPECT_FALSE(TMainThread::WaitPumping([] { return false; }, 1));
    TEvent never(true, false);
    EXPECT_EQ(TMainThread::WaitPumping(never, 0), TWaitResult::wrTimeout);
}

// Many workers call and post into the main thread while it waits for them,
// some through handlers that wait pumping themselves. Every call runs once, and
// each worker's calls run in the order it made them.
TEST_F(MainThreadTest, StressManyWorkersCallingWhileTheMainThreadWaits)
{
    constexpr int workers = 8;
    constexpr int callsPerWorker = 200;
    std::vector<std::vector<int>> seen(workers); // touched on the main thread only
    TEvent nestedDone(true, false);
    std::vector<std::unique_ptr<LambdaThread>> threads;
    for (int w = 0; w < workers; ++w) {
        threads.push_back(StartWorker([&, w](LambdaThread&) {
            for (int i = 0; i < callsPerWorker; ++i) {
                auto record = [&seen, w, i] { seen[w].push_back(i); };
                // Every third item is a Post, which returns without waiting. For seen to read
                // 0..199, a worker's posts and calls must still run in the order it made them.
                if (i % 3 == 0)
                    TMainThread::Post(record);
                else
                    TMainThread::Call(record);
                // Halfway through, worker 0 runs a handler that starts a helper and waits pumping
                // for it. The other workers' calls must then be served from inside that nested
                // wait.
                if (w == 0 && i == callsPerWorker / 2) {
                    TMainThread::Call([&] {
                        auto helper = StartWorker([&](LambdaThread&) {
                            for (int k = 0; k < 50; ++k)
                                TMainThread::Call([] {});
                            nestedDone.SetEvent();
                        });
                        TMainThread::WaitPumping(nestedDone);
                        helper->WaitFor();
                    });
                }
            }
        }));
    }
    for (auto& t : threads)
        TMainThread::WaitPumping(*t);
    // A post does not block its worker, so one may still be queued after every worker has ended.
    TMainThread::Pump(); // the last posts
    for (int w = 0; w < workers; ++w) {
        ASSERT_EQ(seen[w].size(), size_t(callsPerWorker)) << "worker " << w;
        for (int i = 0; i < callsPerWorker; ++i)
            ASSERT_EQ(seen[w][i], i) << "worker " << w;
    }
}

} // namespace
} // namespace tovrel::test
