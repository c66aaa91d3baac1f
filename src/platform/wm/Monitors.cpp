/*
 * Answers monitor and system-parameter queries from the backend's monitor list, fetched afresh on
 * each call, so a handle is a list position plus one and the first listed monitor is the one
 * reported primary. Point and rectangle lookups take a containing or most-overlapping monitor, and
 * otherwise fall back by flag to none, the first monitor or the nearest one. Display changes are
 * sent to a snapshot of the top-level windows. Clipboard calls go straight to the backend, and
 * beeps only raise an atomic counter that BeepCount reads.
 */
#include "platform/wm/Monitors.h"

#include "platform/wm/Backend.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/WmInternal.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace tovrel {

namespace {

HMONITOR MonitorHandle(std::size_t index)
{
    // Adding one keeps the first monitor from being a null handle; GetMonitorInfo subtracts it
    // again.
    return reinterpret_cast<HMONITOR>(index + 1);
}

long long DistanceSquared(const TRect& r, TPoint p)
{
    // Distance to the nearest pixel of r, 0 inside; Right and Bottom are exclusive, so with r
    // spanning 0..100 a point at X 105 gives dx 105 - 100 + 1 = 6, its distance from pixel 99.
    const long long dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - r.Right + 1 : 0;
    const long long dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0;
    // Left squared: only the order of distances matters, so no root is taken.
    return dx * dx + dy * dy;
}

HMONITOR Fallback(const std::vector<TMonitor>& monitors, TPoint p, DWORD flags)
{
    // Any flag other than these two is treated as nearest.
    if (monitors.empty() || flags == MONITOR_DEFAULTTONULL)
        return nullptr;
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return MonitorHandle(0);
    std::size_t best = 0;
    // Only a strictly smaller distance replaces best, so ties keep the lower index.
    long long bestDistance = LLONG_MAX;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const long long d = DistanceSquared(monitors[i].Bounds, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return MonitorHandle(best);
}

} // namespace

HMONITOR MonitorFromPoint(POINT p, DWORD flags)
{
    // Checked in list order: where bounds overlap, the first monitor containing p wins.
    const auto monitors = Backend().Monitors();
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].Bounds.Contains(p))
            return MonitorHandle(i);
    return Fallback(monitors, p, flags);
}

HMONITOR MonitorFromRect(const RECT* r, DWORD flags)
{
    if (!r)
        return nullptr;
    const auto monitors = Backend().Monitors();
    // Starting at 0, a rect that overlaps no monitor (or is empty) leaves best null and falls back
    // from its centre, e.g. {100, 100, 300, 200} gives (200, 150).
    long long bestArea = 0;
    HMONITOR best = nullptr;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const TRect overlap = Intersect(monitors[i].Bounds, *r);
        const long long area = (long long)overlap.Width() * overlap.Height();
        if (area > bestArea) {
            bestArea = area;
            best = MonitorHandle(i);
        }
    }
    return best ? best : Fallback(monitors, {r->Left + r->Width() / 2, r->Top + r->Height() / 2}, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT r;
    // For a handle GetWindowRect rejects, the monitor containing the screen origin, else the first
    // listed one.
    if (!GetWindowRect(hwnd, &r))
        return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info)
{
    const auto monitors = Backend().Monitors();
    // Back to the 1-based index; a handle kept across a monitor change may name another monitor or
    // fail here.
    const std::size_t index = reinterpret_cast<std::size_t>(monitor);
    if (!info || index == 0 || index > monitors.size() || info->cbSize < sizeof(MONITORINFO))
        return 0;
    info->rcMonitor = monitors[index - 1].Bounds;
    info->rcWork = monitors[index - 1].WorkArea;
    info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return 1;
}

void NotifyDisplayChange()
{
    const auto monitors = Backend().Monitors();
    const TRect primary = monitors.empty() ? TRect{} : monitors.front().Bounds;
    const LPARAM size = MAKELPARAM(primary.Width(), primary.Height());
    // A copy: a handler may create or destroy windows.
    const std::vector<HWND> topLevels = WindowSystem().TopLevels;
    for (HWND hwnd : topLevels)
        SendMessage(hwnd, WM_DISPLAYCHANGE, 32, size);
}

TPoint KeepOnArea(TPoint origin, int width, int height, const RECT& area)
{
    // The right and bottom edges first: where both cannot be on the area,
    // the left and top ones are.
    origin.X = std::max(std::min(origin.X, area.Right - width), int(area.Left));
    // Worked: area Top 0, Bottom 200, height 300, Y 50: min gives -100 and max lifts it to 0, so
    // the top edge stays on the area.
    origin.Y = std::max(std::min(origin.Y, area.Bottom - height), int(area.Top));
    return origin;
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT)
{
    // A null output fails every action, known or not.
    if (!value)
        return 0;
    switch (action) {
    case SPI_GETWORKAREA: {
        const auto monitors = Backend().Monitors();
        // With no monitors the call fails and leaves the RECT untouched.
        if (monitors.empty())
            return 0;
        *static_cast<RECT*>(value) = monitors.front().WorkArea;
        return 1;
    }
    case SPI_GETDRAGFULLWINDOWS: *static_cast<BOOL*>(value) = 1; return 1;
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(value) = 3; return 1;
    default: return 0;
    }
}

BOOL SetClipboardText(std::string_view text)
{
    Backend().SetClipboardText(std::string(text));
    return 1;
}

std::string GetClipboardText()
{
    return Backend().ClipboardText();
}
namespace {
// Atomic so beeps from any thread are counted without a lock.
std::atomic<int> beeps{0};
} // namespace

BOOL MessageBeep(UINT)
{
    ++beeps;
    return 1;
}

int BeepCount()
{
    return beeps;
}

BOOL IsClipboardTextAvailable()
{
    // Empty text counts as nothing available.
    return Backend().ClipboardText().empty() ? 0 : 1;
}

} // namespace tovrel
