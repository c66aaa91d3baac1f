#pragma once
// Wakes the threads of a playback that wait for something to do (the refresh
// ticks, the read thread, the video decoder) whenever what they wait for may
// have changed, so none of them polls a clock. A waiter takes the generation,
// checks its own condition (taking whatever locks it needs), and waits only if
// the generation is still the same: a change made before Notify is never missed,
// and Notify never holds a lock a waiter's check takes.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tovrel {

class TPlaybackWake {
public:
    std::uint64_t Generation();
    // Called after each change a waiter may be waiting for, holding no other lock.
    void Notify();
    // Waits until the generation moves on from `seen`, or until `deadline`
    // (NowSeconds) when it is above 0.
    void WaitChange(std::uint64_t seen, double deadline = 0);
    // Waits for as long as held() is true.
    template <class Held> void WaitWhile(Held held)
    {
        for (;;) {
            const std::uint64_t seen = Generation();
            if (!held())
                return;
            WaitChange(seen);
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t generation_ = 0;
};

} // namespace tovrel
