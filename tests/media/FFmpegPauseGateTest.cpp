#include "media/engine/FFmpegPauseGate.h"

#include "platform/rtl/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tovrel::test {

// A failure bound only: a gate that holds its worker says so at once.
constexpr int kHeldWithinMs = 30000;

// Closed, the gate holds its worker (and says so) until it opens again or
// the run is broken by a stop.
TEST(PauseGate, AClosedGateHoldsItsWorkerUntilOpenedOrBroken)
{
    TMainThread::SetCurrent();
    for (const bool byStop : {false, true}) {
        TPauseGate gate;
        std::atomic<bool> broken{false}, waiting{false}, through{false};
        gate.Close();
        std::thread worker([&] {
            gate.Pass(broken, &waiting);
            through = true;
            TMainThread::WakeWaiters();
        });
        const bool held = TMainThread::WaitPumping([&] { return waiting.load() || through.load(); }, kHeldWithinMs);
        EXPECT_TRUE(held && !through) << "the closed gate never held its worker (stop: " << byStop << ")";
        if (byStop) {
            broken = true;
            gate.Wake();
        } else {
            gate.Open();
        }
        worker.join();
        EXPECT_TRUE(through);
        EXPECT_FALSE(waiting) << "still marked waiting after passing";
    }
}

} // namespace tovrel::test
