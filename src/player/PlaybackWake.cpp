/*
 * Keeps the generation count under mutex_ for every read and increment; WaitChange sleeps on the
 * condition variable until the count differs from the caller's snapshot or the deadline passes.
 */
#include "player/PlaybackWake.h"

#include "player/VideoState.h"

#include <chrono>

namespace tovrel {

std::uint64_t TPlaybackWake::Generation()
{
    std::lock_guard lock(mutex_);
    return generation_;
}

void TPlaybackWake::Notify()
{
    {
        std::lock_guard lock(mutex_);
        ++generation_;
    }
    changed_.notify_all();
}

void TPlaybackWake::WaitChange(std::uint64_t seen, double deadline)
{
    std::unique_lock lock(mutex_);
    const auto moved = [&] { return generation_ != seen; };
    // A deadline of 0, below 0 or NaN waits untimed.
    if (!(deadline > 0)) {
        changed_.wait(lock, moved);
        return;
    }
    // NowSeconds and the steady clock both run on the monotonic clock.
    const double left = deadline - NowSeconds();
    if (left <= 0)
        return;
    changed_.wait_for(lock, std::chrono::duration<double>(left), moved);
}

} // namespace tovrel
