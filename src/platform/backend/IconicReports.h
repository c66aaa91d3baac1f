#pragma once
// The display's minimize and restore reports and the layer's own requests,
// for one display: which reports are the window manager's (or the user's)
// doing, for the layer to follow, and which answer or predate what the layer
// asked. A report counts once the display's state agrees with it (the window
// manager changes WM_STATE and the mapping a moment after SDL reports), for
// a while; a report of the state the layer asked for answers the request,
// whatever the display says by the time it is read, so a restore that comes
// after it is followed however soon, and however late the program reads both.
#include "platform/wm/WinTypes.h"

#include <cstdint>
#include <functional>
#include <map>

namespace tovrel {

class TIconicReports {
public:
    // How long a request waits for its report, and a report for the display's state.
    static constexpr std::uint64_t kReportWithinMs = 2000;
    static constexpr std::uint64_t kSettlesWithinMs = 2000;

    // The layer asked the display to minimize (or restore) the window.
    void Requested(HWND hwnd, bool iconic, std::uint64_t nowMs);
    // The display reported the window minimized (or restored).
    void Reported(HWND hwnd, bool iconic, std::uint64_t nowMs);
    void Forget(HWND hwnd);

    // Reads the display's state of the window; false when it has none.
    using TReadIconic = std::function<bool(HWND hwnd, bool& iconic)>;
    // Told of each state the layer is to take on: the display is in it already.
    // It may call back into this object.
    using TFollow = std::function<void(HWND hwnd, bool iconic)>;
    // Settles the reports the display now agrees with and drops those that
    // waited too long; true while some still wait.
    bool Settle(std::uint64_t nowMs, const TReadIconic& read, const TFollow& follow);

private:
    struct TAsked {
        bool Iconic;
        std::uint64_t AtMs;
        bool Answer = false; // a report that answers the layer's own request
    };
    // Whether a settled report is for the layer to follow (not its own request answered).
    bool IsToFollow(HWND hwnd, bool iconic, std::uint64_t nowMs);

    // The state last asked of the display, until it reports it; an older
    // report arriving meanwhile is stale, not the window manager's doing.
    std::map<HWND, TAsked> requested_;
    // Reports the display's state has not caught up with yet, by when they came.
    std::map<HWND, TAsked> unsettled_;
};

} // namespace tovrel
