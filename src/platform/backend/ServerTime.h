#pragma once
// Times a display server stamped on its events (milliseconds of its own
// clock, wrapping at 2^32, as X's) on the window layer's clock. The offset
// between the clocks is the smallest seen so far (from the event that reached
// us soonest after it happened), so events read together after a stall keep
// the spacing they were made with, and no time lies after the moment read.
#include <cstdint>

namespace tovrel {

class TServerTime {
public:
    // The local time of an event stamped `serverMs` and read at `nowMs`.
    std::uint64_t ToLocal(std::uint32_t serverMs, std::uint64_t nowMs);

private:
    bool known_ = false;
    std::uint32_t lastServer_ = 0;
    std::int64_t server_ = 0; // the last stamp, unwrapped
    std::int64_t offset_ = 0; // local minus server
};

} // namespace tovrel
