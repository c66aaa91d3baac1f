/*
 * A mutex-guarded ring that always keeps one slot unused, so Header == Tailer means empty. A push
 * either overwrites the newest entry of the same kind or advances Tailer, dropping the oldest
 * entry when full. The event stays set while any entry is pending.
 */
#include "player/PlayEvent.h"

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

void TPlayEvent::PushPlayEvent(TPlayEventKind kind, std::int64_t value)
{
    std::lock_guard lock(Lock);
    // Example: pending [position]; another position overwrites it; a state then takes the next
    // slot.
    if (Header == Tailer || Events[Newest(Tailer)].Kind != kind) {
        Tailer = Next(Tailer);
        if (Tailer == Header)
            Header = Next(Header);
    }
    Events[Newest(Tailer)] = {kind, value};
    Event.SetEvent();
}

TPlayEventEntry TPlayEvent::PopPlayEvent()
{
    std::lock_guard lock(Lock);
    if (Header == Tailer)
        return {};
    TPlayEventEntry entry = Events[Header];
    Header = Next(Header);
    if (Header == Tailer)
        Event.ResetEvent();
    return entry;
}

void TPlayEvent::Clear()
{
    std::lock_guard lock(Lock);
    Header = Tailer = 0;
    Event.ResetEvent();
}

} // namespace tovrel
