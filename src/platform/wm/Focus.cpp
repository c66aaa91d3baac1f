// Activation of top-level windows and the keyboard focus.
#include "platform/wm/Backend.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/WmInternal.h"

namespace tovrel {

// Refuses child windows, windows being destroyed or already destroyed, WS_EX_NOACTIVATE windows
// and disabled windows. A WS_POPUP window with WS_EX_TOOLWINDOW is refused unless it has a full
// caption, so a captioned tool palette can still activate.
bool IsActivatable(const TWindow& w)
{
    if (w.Parent || w.Destroying || w.Destroyed)
        return false;
    if (w.ExStyle & WS_EX_NOACTIVATE)
        return false;
    // WS_CAPTION is a two-bit combination, so both bits must be set; a popup with only a border
    // does not count as captioned.
    const bool captioned = (w.Style & WS_CAPTION) == WS_CAPTION;
    if ((w.Style & WS_POPUP) && (w.ExStyle & WS_EX_TOOLWINDOW) && !captioned)
        return false;
    return (w.Style & WS_DISABLED) == 0;
}

namespace {

// Maps any handle, child or top-level, to its top-level window's handle; unknown handles give
// null.
HWND RootOf(HWND hwnd)
{
    auto w = LookupWindow(hwnd);
    if (!w)
        return nullptr;
    auto top = TopLevelOf(*w);
    return top ? top->Handle : nullptr;
}

// Loops over a copy of the list, because WM_ACTIVATEAPP handlers may create or destroy windows.
// `other` is left out only when activation is lost; with null, every top-level window gets the
// message.
void SendActivateApp(bool active, HWND other)
{
    const auto tops = WindowSystem().TopLevels;
    for (HWND top : tops)
        if (top != other || active)
            SendMessage(top, WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

WPARAM ActivateWParam(HWND hwnd, WORD state)
{
    // The low word is the WA_* state and the high word is nonzero when the window is minimized.
    return MAKEWPARAM(state, IsIconic(hwnd) ? 1 : 0);
}

// First among the windows of its kind (topmost or not).
bool IsFrontmost(HWND hwnd)
{
    auto w = LookupWindow(hwnd);
    // The first entry in TopLevels with the same WS_EX_TOPMOST setting decides. For example, with
    // [topmost T, A, hwnd], T is skipped and A matches first, so the result is false.
    for (HWND top : WindowSystem().TopLevels) {
        auto t = LookupWindow(top);
        if (t && ((t->ExStyle ^ w->ExStyle) & WS_EX_TOPMOST) == 0)
            return top == hwnd;
    }
    return false;
}

// Moves activation to `next` (a top-level window or null).
void ActivateTopLevel(HWND next, WORD how)
{
    auto& sys = WindowSystem();
    const HWND old = sys.Active;
    // Re-activating the active window sends nothing.
    if (old == next)
        return;
    // A refused target leaves the old window active, with no deactivation messages.
    if (next) {
        auto w = LookupWindow(next);
        if (!w || !IsActivatable(*w))
            return;
    }
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, 0, 0);
        // LPARAM tells the old window which window takes over.
        SendMessage(old, WM_ACTIVATE, ActivateWParam(old, WA_INACTIVE), LPARAM(next));
    }
    // Checked again because the old window's handlers may have destroyed `next`.
    sys.Active = next && IsWindow(next) ? next : nullptr;
    // WM_ACTIVATEAPP goes out only when the program changes between having no active window and
    // having one.
    if (!old && sys.Active)
        SendActivateApp(true, nullptr);
    if (old && !sys.Active)
        SendActivateApp(false, nullptr);
    if (!sys.Active) {
        SetFocus(nullptr);
        return;
    }
    // SWP_NOACTIVATE keeps the restacking from re-entering activation.
    if (!IsFrontmost(next))
        SetWindowPos(next, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Backend().WindowRaised(next);
    SendMessage(next, WM_NCACTIVATE, 1, 0);
    // WM_ACTIVATE follows WM_NCACTIVATE; LPARAM names the window that lost activation.
    SendMessage(next, WM_ACTIVATE, ActivateWParam(next, how), LPARAM(old));
    // The focus never stays in a window that is no longer active.
    if (sys.Focus && RootOf(sys.Focus) != sys.Active)
        SetFocus(nullptr);
}

} // namespace

void ActivateFromClick(HWND top)
{
    // WA_CLICKACTIVE lets the handler tell mouse activation apart from other activation.
    ActivateTopLevel(top, WA_CLICKACTIVE);
}

HWND SetActiveWindow(HWND hwnd)
{
    // Read before switching, so the caller gets the previous active window even when activation is
    // refused; a child handle activates its top-level window.
    const HWND old = WindowSystem().Active;
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    ActivateTopLevel(hwnd ? RootOf(hwnd) : nullptr, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow()
{
    return WindowSystem().Active;
}
BOOL SetForegroundWindow(HWND hwnd)
{
    SetActiveWindow(hwnd);
    // Succeeds only if hwnd's top-level window is now active, so refused windows and null give 0.
    return hwnd && GetActiveWindow() == RootOf(hwnd) ? 1 : 0;
}
HWND GetForegroundWindow()
{
    // The foreground window is reported as the active window.
    return GetActiveWindow();
}

HWND SetFocus(HWND hwnd)
{
    auto& sys = WindowSystem();
    const HWND old = sys.Focus;
    // The focus is cleared before WM_KILLFOCUS, with WPARAM 0, so the handler already sees no
    // focus.
    if (!hwnd) {
        sys.Focus = nullptr;
        if (old)
            SendMessage(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    auto w = LookupWindow(hwnd);
    // Returns null without changing the focus when the window is unknown, is being destroyed, or
    // fails IsEnabledChain.
    if (!w || w->Destroying || !IsEnabledChain(*w))
        return nullptr;
    auto top = TopLevelOf(*w);
    if (!top || !IsActivatable(*top))
        return nullptr; // popups and hints never take the focus
    // Focusing the current focus window sends nothing.
    if (hwnd == old)
        return old;
    if (sys.Active != top->Handle) {
        // Activating first may already move the focus here through the default WM_ACTIVATE
        // handling (then old is returned), or handlers may destroy hwnd or refuse activation (then
        // null is returned).
        ActivateTopLevel(top->Handle, WA_ACTIVE);
        if (sys.Active != top->Handle || !IsWindow(hwnd))
            return nullptr;
        if (sys.Focus == hwnd)
            return old;
    }
    const HWND previous = sys.Focus;
    // As on Windows, the window losing the focus already finds it gone: a
    // control that repaints on WM_KILLFOCUS draws itself without it.
    sys.Focus = hwnd;
    if (previous)
        SendMessage(previous, WM_KILLFOCUS, WPARAM(hwnd), 0);
    // A WM_KILLFOCUS handler may have destroyed the new target; the focus is cleared only if it
    // still names that window.
    if (!IsWindow(hwnd)) {
        if (sys.Focus == hwnd)
            sys.Focus = nullptr;
        return nullptr;
    }
    if (sys.Focus != hwnd)
        return old; // the window losing it gave the focus elsewhere
    SendMessage(hwnd, WM_SETFOCUS, WPARAM(previous), 0);
    // Returns the focus as it was on entry, which can differ from `previous` when activation ran
    // in between.
    return old;
}

HWND GetFocus()
{
    return WindowSystem().Focus;
}

HWND SetCapture(HWND hwnd)
{
    auto& sys = WindowSystem();
    const HWND old = sys.Capture;
    // A dead or null target leaves the capture unchanged; handing the capture to its holder again
    // sends no WM_CAPTURECHANGED.
    if (!IsWindow(hwnd))
        return nullptr;
    sys.Capture = hwnd;
    if (old && old != hwnd)
        SendMessage(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    auto& sys = WindowSystem();
    const HWND old = sys.Capture;
    sys.Capture = nullptr;
    if (old)
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    // Reports success even when no window held the capture.
    return 1;
}

HWND GetCapture()
{
    return WindowSystem().Capture;
}

namespace {

bool Contains(const TWindow& ancestor, HWND hwnd)
{
    // True for the window itself or any descendant.
    return hwnd == ancestor.Handle || IsChild(ancestor.Handle, hwnd);
}

// A minimized window takes its owned windows off the screen with it: activating
// one of them would make a window manager bring the whole group back.
bool CanTakeActivation(const TWindow& w)
{
    return IsActivatable(w) && IsVisibleChain(w) && !HasMinimizedOwner(w.Handle);
}

HWND NextActivatable(const TWindow& leaving)
{
    // The owner is preferred; otherwise the first top-level window in list order that can take
    // activation, skipping the window that is leaving; null leaves nothing active.
    auto owner = LookupWindow(leaving.Owner);
    if (owner && CanTakeActivation(*owner))
        return owner->Handle;
    for (HWND top : WindowSystem().TopLevels) {
        auto w = LookupWindow(top);
        if (w && w.get() != &leaving && CanTakeActivation(*w))
            return top;
    }
    return nullptr;
}

} // namespace

// Clears capture, then focus, then activation wherever they point into w or its children, so no
// state keeps a handle into the window being removed.
void ForgetWindowInput(TWindow& w)
{
    auto& sys = WindowSystem();
    if (sys.Capture && Contains(w, sys.Capture))
        ReleaseCapture();
    if (sys.Focus && Contains(w, sys.Focus))
        SetFocus(nullptr);
    if (sys.Active == w.Handle)
        ActivateTopLevel(NextActivatable(w), WA_ACTIVE);
}

void RefreshActivationAfterHide(TWindow& w)
{
    auto& sys = WindowSystem();
    if (sys.Capture && Contains(w, sys.Capture))
        ReleaseCapture();
    // Unlike ForgetWindowInput, the focus is left alone here; a hidden child only drops the
    // capture. If activation moves, ActivateTopLevel still clears a focus outside the new active
    // window.
    if (!w.Parent && sys.Active == w.Handle)
        ActivateTopLevel(NextActivatable(w), WA_ACTIVE);
}

} // namespace tovrel
