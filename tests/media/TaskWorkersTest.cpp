#include "media/engine/FFmpegTasksWorkers.h"

#include "platform/rtl/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace tovrel {
namespace {

// At the program's end every thread is waited for; a task component still
// alive then must not keep that wait hanging on its idle workers, and what
// was posted still runs. A hang ends the child at the alarm and fails.
TEST(TaskWorkersTest, TheProgramsEndEndsIdleWorkersAfterTheirRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);
            TMainThread::SetCurrent();
            TTaskWorkers workers;
            workers.Prepare(2, TThreadPriority::tpNormal);
            std::atomic<int> ran{0};
            for (int i = 0; i < 3; ++i)
                workers.Post([&ran] { ++ran; }, TThreadPriority::tpNormal);
            TMainThread::Shutdown();
            TTaskWorkers::EndEveryWorker();
            TThread::WaitForAll();
            const bool refused = !workers.Post([] {}, TThreadPriority::tpNormal);
            std::_Exit(ran.load() == 3 && refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tovrel
