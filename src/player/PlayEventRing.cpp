/*
 * Keeps play events in a fixed ring under one lock. A push of the same kind as the newest entry
 * replaces that entry's value, and a full ring loses its oldest entry. The signal event stays set
 * while entries wait.
 */
#include "player/PlayEventRing.h"

namespace tovrel {

namespace {
constexpr int kRingSize = player::kEventRingSize;
int Next(int index)
{
    return (index + 1) % kRingSize;
}
int Newest(int tailer)
{
    return (tailer + kRingSize - 1) % kRingSize;
}
} // namespace

void TPlayEventRing::PushPlayEvent(TPlayEventKind kind, std::int64_t value)
{
    std::lock_guard lock(lock_);
    if (header_ == tailer_ || events_[Newest(tailer_)].Kind != kind) {
        tailer_ = Next(tailer_);
        // Equal indices mean empty, so the ring holds at most kRingSize - 1 entries.
        if (tailer_ == header_)
            header_ = Next(header_);
    }
    events_[Newest(tailer_)] = {kind, value};
    event_.SetEvent();
}

TPlayEventEntry TPlayEventRing::PopPlayEvent()
{
    std::lock_guard lock(lock_);
    if (header_ == tailer_)
        return {};
    TPlayEventEntry entry = events_[header_];
    header_ = Next(header_);
    if (header_ == tailer_)
        event_.ResetEvent();
    return entry;
}

void TPlayEventRing::Clear()
{
    std::lock_guard lock(lock_);
    header_ = tailer_ = 0;
    event_.ResetEvent();
}

} // namespace tovrel
