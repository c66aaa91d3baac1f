/*
 * Tests TIconicReports, which stands between the layer's own minimize and restore requests and the
 * display's reports of a window's iconic state, and decides which changes are passed on. Followed
 * replays a script for one window. Ask records a request, Report a display report, and WmSets
 * changes what the read callback returns. Settle has the reports compare what is pending with that
 * read state and call follow. As the case names state, the layer's own changes are not echoed
 * back, stale or unconfirmed reports stop counting after two seconds, and Forget drops what a
 * window had waiting.
 */
#include "platform/backend/IconicReports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tovrel::test {

namespace {

// The handle is only a key passed to the reports; no callback here uses it.
const HWND kWindow = reinterpret_cast<HWND>(0x10);

// One step of a session: the layer asks, the display reports, or the window
// manager changes the window's state; then the program reads what it has.
struct TStep {
    // A Settle step's Iconic is ignored; AtMs is the clock in milliseconds that each call is
    // given.
    enum EKind { Ask, Report, WmSets, Settle } Kind;
    bool Iconic;
    std::uint64_t AtMs;
};

// The states the layer was told to follow, as "1" (minimized) and "0".
std::string Followed(const std::vector<TStep>& steps)
{
    TIconicReports reports;
    bool displayIconic = false;
    std::string followed;
    // The read always succeeds and gives the state set by the last WmSets step, false before any.
    const auto read = [&](HWND, bool& iconic) {
        iconic = displayIconic;
        return true;
    };
    // Each follow adds one character, so "10" means a minimize then a restore were passed on, and
    // "" means nothing was.
    const auto follow = [&](HWND, bool iconic) { followed += iconic ? '1' : '0'; };
    for (const TStep& s : steps) {
        switch (s.Kind) {
        case TStep::Ask: reports.Requested(kWindow, s.Iconic, s.AtMs); break;
        case TStep::Report: reports.Reported(kWindow, s.Iconic, s.AtMs); break;
        case TStep::WmSets: displayIconic = s.Iconic; break;
        case TStep::Settle: reports.Settle(s.AtMs, read, follow); break;
        }
    }
    return followed;
}

} // namespace

TEST(IconicReports, FollowsTheWindowManagerButNotItsOwnOrStaleReports)
{
    using S = TStep;
    struct TCase {
        const char* Name;
        std::vector<TStep> Steps;
        const char* Followed;
    } cases[] = {
        {"the window manager minimizes and restores",
         {{S::WmSets, true, 100},
          {S::Report, true, 100},
          {S::Settle, false, 100},
          {S::WmSets, false, 900},
          {S::Report, false, 900},
          {S::Settle, false, 900}},
         "10"},
        {"the layer's own minimize is not fed back",
         {{S::Ask, true, 100}, {S::WmSets, true, 150}, {S::Report, true, 150}, {S::Settle, false, 150}},
         ""},
        {"own minimize read late, after the window manager restored it: the restore is followed",
         {{S::Ask, true, 100},
          {S::WmSets, true, 150},
          {S::WmSets, false, 400},
          {S::Report, true, 1500},
          {S::Settle, false, 1500},
          {S::Report, false, 1500},
          {S::Settle, false, 1500}},
         "0"},
        {"a restore reported before the layer's minimize lands is stale",
         {{S::WmSets, false, 90},
          {S::Ask, true, 100},
          {S::Report, false, 110},
          {S::Settle, false, 110},
          {S::WmSets, true, 150},
          {S::Report, true, 150},
          {S::Settle, false, 150}},
         ""},
        {"a request never reported stops holding reports back after two seconds",
         {{S::Ask, true, 100}, {S::WmSets, false, 3000}, {S::Report, false, 3000}, {S::Settle, false, 3000}},
         "0"},
        {"a report the display never agrees with is dropped after two seconds",
         {{S::Report, true, 100},
          {S::Settle, false, 100},
          {S::Settle, false, 2200},
          {S::WmSets, true, 2300},
          {S::Settle, false, 2300}},
         ""},
        {"a report the display agrees with a moment later is followed",
         {{S::Report, true, 100}, {S::Settle, false, 100}, {S::WmSets, true, 300}, {S::Settle, false, 300}},
         "1"},
    };
    // Each case replays on a fresh TIconicReports, so nothing carries over from one case to the
    // next.
    for (const TCase& c : cases)
        EXPECT_EQ(Followed(c.Steps), c.Followed) << c.Name;
}

TEST(IconicReports, AForgottenWindowHasNothingWaiting)
{
    TIconicReports reports;
    reports.Requested(kWindow, true, 100);
    reports.Reported(kWindow, false, 110);
    reports.Forget(kWindow);
    int followed = 0;
    // The read here fails, yet since Forget cleared both the request and the report of kWindow,
    // Settle has nothing to follow and says nothing is waiting.
    const bool waiting = reports.Settle(
        120, [](HWND, bool&) { return false; }, [&](HWND, bool) { ++followed; });
    EXPECT_FALSE(waiting);
    EXPECT_EQ(followed, 0);
}

} // namespace tovrel::test
