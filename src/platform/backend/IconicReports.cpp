#include "platform/backend/IconicReports.h"

namespace tovrel {

void TIconicReports::Requested(HWND hwnd, bool iconic, std::uint64_t nowMs)
{
    requested_[hwnd] = {iconic, nowMs};
}

void TIconicReports::Reported(HWND hwnd, bool iconic, std::uint64_t nowMs)
{
    // The window manager has done what was asked; what it reports next is news.
    bool answer = false;
    if (auto it = requested_.find(hwnd); it != requested_.end() && it->second.Iconic == iconic) {
        requested_.erase(it);
        answer = true;
    }
    unsettled_[hwnd] = {iconic, nowMs, answer};
}

void TIconicReports::Forget(HWND hwnd)
{
    requested_.erase(hwnd);
    unsettled_.erase(hwnd);
}

bool TIconicReports::IsToFollow(HWND hwnd, bool iconic, std::uint64_t nowMs)
{
    const auto it = requested_.find(hwnd);
    if (it == requested_.end())
        return true;
    // A request may never be reported.
    const bool pending = nowMs - it->second.AtMs <= kReportWithinMs;
    if (pending && it->second.Iconic != iconic)
        return false; // stale: a state from before the request
    requested_.erase(it);
    return !pending;
}

bool TIconicReports::Settle(std::uint64_t nowMs, const TReadIconic& read, const TFollow& follow)
{
    for (auto it = unsettled_.begin(); it != unsettled_.end();) {
        const auto [hwnd, report] = *it;
        bool iconic = !report.Iconic;
        if (read(hwnd, iconic) && iconic == report.Iconic) {
            unsettled_.erase(it);
            if (!report.Answer && IsToFollow(hwnd, iconic, nowMs))
                follow(hwnd, iconic);
            it = unsettled_.begin(); // following may have changed the map
        } else if (nowMs - report.AtMs > kSettlesWithinMs) {
            it = unsettled_.erase(it);
        } else {
            ++it;
        }
    }
    return !unsettled_.empty();
}

} // namespace tovrel
