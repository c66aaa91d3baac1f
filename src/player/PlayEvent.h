#pragma once
// The ten-entry ring of position and state changes between the engine threads
// and the event thread. A change of the same kind as the newest pending one
// replaces it; when the ring is full the oldest is dropped (nine pending at most).
#include "platform/rtl/Sync.h"
#include "player/PlayerTypes.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace tovrel {

enum TPlayEventKind { pekNone, pekPosition, pekState, pekQuit };

struct TPlayEventEntry {
    TPlayEventKind Kind = pekNone;
    std::int64_t value = 0;
};

class TPlayEvent {
public:
    void PushPlayEvent(TPlayEventKind kind, std::int64_t value);
    // The oldest entry, kind pekNone when empty.
    TPlayEventEntry PopPlayEvent();
    // Waits until an entry is pending (no time-out).
    void WaitForEntry() { Event.WaitFor(INFINITE); }
    void Clear();

private:
    std::mutex Lock;
    // Set and reset inside the lock, so a push between the last pop and the wait is never lost.
    TEvent Event{true, false};
    int Header = 0;
    int Tailer = 0;
    std::array<TPlayEventEntry, player::kEventRingSize> Events{};
};

} // namespace tovrel
