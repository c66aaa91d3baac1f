// Mouse input: the window under the pointer, hit tests, activation on click,
// cursors, capture routing and double clicks.
#include "platform/gdi/SysColors.h"
#include "platform/wm/Clock.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Layered.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/WmInternal.h"

#include <cstdlib>
#include <set>

namespace tovrel {

namespace {

// Guards cursorPos, which PostMouse writes on whichever thread injects.
std::mutex cursorMutex;
// The last injected position, read by GetCursorPos; it can run ahead of the position of the
// message being handled.
TPoint cursorPos;

// The previous press, checked by IsDoubleClick and replaced by each press; WasDouble keeps a third
// quick press from making a second double click.
struct TClickMemory {
    HWND Hwnd = nullptr;
    int Button = -1;
    std::uint64_t Time = 0;
    TPoint Pt;
    bool WasDouble = false;
};
TClickMemory lastClick;

// Indexed by TRawInput::Button: 0 left, 1 right, 2 middle.
constexpr UINT kButtonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT kClientDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};

enum class TButtonEdge { Down, Up, DoubleClick };

// The message of a button event over the hit-test area `hit`: the client
// message over the client area, the non-client one elsewhere.
UINT ButtonMessage(int button, TButtonEdge edge, LRESULT hit = HTCLIENT)
{
    // Non-client button messages sit at the same offsets from WM_NCLBUTTONDOWN as client ones from
    // WM_LBUTTONDOWN, so the right button's offset yields WM_NCRBUTTONDOWN.
    const UINT down =
        hit == HTCLIENT ? kClientDown[button] : UINT(WM_NCLBUTTONDOWN + (kClientDown[button] - WM_LBUTTONDOWN));
    // Each button's messages run down, up, double click.
    switch (edge) {
    case TButtonEdge::Down: return down;
    case TButtonEdge::Up: return down + 1;
    case TButtonEdge::DoubleClick: return down + 2;
    }
    return down;
}

// Layered windows are seen but not hit where they let the mouse through, so
// glow and border layers never take it from the window below.
bool Hittable(const std::shared_ptr<TWindow>& w, TPoint screen, const std::set<HWND>& skip)
{
    if (!w || skip.count(w->Handle) || !(w->Style & WS_VISIBLE) || !InWindowShape(*w, screen))
        return false;
    const TPoint origin = ScreenOrigin(*w);
    // The pass-through test takes the point relative to the window's own origin.
    return !LayeredPassesMouseAt(w->Handle, {screen.X - origin.X, screen.Y - origin.Y});
}

HWND DeepestChildAt(const TWindow& parent, TPoint screen, const std::set<HWND>& skip)
{
    const TPoint clientOrigin = ClientScreenOrigin(parent);
    // The client rect moved to (0, 0), matching the point made relative to ClientScreenOrigin.
    const TRect client = Offset(parent.Client, -parent.Client.Left, -parent.Client.Top);
    if (!client.Contains({screen.X - clientOrigin.X, screen.Y - clientOrigin.Y}))
        return parent.Handle;
    // The first hittable child in Children order takes the point.
    for (HWND h : parent.Children) {
        auto child = LookupWindow(h);
        if (!Hittable(child, screen, skip))
            continue;
        if (child->Style & WS_DISABLED)
            return parent.Handle; // a disabled child passes the mouse to its parent
        return DeepestChildAt(*child, screen, skip);
    }
    return parent.Handle;
}

HWND DeepestAt(TPoint screen, const std::set<HWND>& skip)
{
    // Top-level windows likewise: the first hittable one in TopLevels order.
    for (HWND top : WindowSystem().TopLevels) {
        auto w = LookupWindow(top);
        if (!Hittable(w, screen, skip))
            continue;
        return DeepestChildAt(*w, screen, skip);
    }
    return nullptr;
}

// Judged by the presses' own times: a program busy between the two presses
// still sees the pair the user made. The gap is taken either way round: two
// presses stamped together can be a millisecond out of order once the display
// server's stamps are on our clock (its offset can shrink between them).
bool IsDoubleClick(HWND hwnd, const TRawInput& press, bool allowed)
{
    // Half the double-click size on each side of the previous press.
    const int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    const TPoint pt = press.Pt;
    const std::uint64_t gap = press.Time >= lastClick.Time ? press.Time - lastClick.Time : lastClick.Time - press.Time;
    // Worked: presses at 1000 and 1400 ms on one window and button, close together, give gap 400
    // <= 500 and a double click; a third at 1700 sees WasDouble and is a plain press, which the
    // next can pair with.
    const bool dbl = allowed && lastClick.Hwnd == hwnd && lastClick.Button == press.Button && !lastClick.WasDouble &&
                     gap <= GetDoubleClickTime() && std::abs(pt.X - lastClick.Pt.X) <= cx &&
                     std::abs(pt.Y - lastClick.Pt.Y) <= cy;
    // Recorded even when doubles are not allowed, so the memory always holds the latest press.
    lastClick = {hwnd, press.Button, press.Time, pt, dbl};
    return dbl;
}

bool ClassWantsDoubleClicks(HWND hwnd)
{
    return (GetClassLongPtr(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0;
}

TPoint ToClient(HWND hwnd, TPoint screen)
{
    ScreenToClient(hwnd, &screen);
    return screen;
}

void CookMouseToCapture(const TRawInput& raw, HWND capture)
{
    auto w = LookupWindow(capture);
    // Tracking sees the capture window only while the pointer is inside its shape, and nothing
    // otherwise.
    UpdateMouseTracking(w && InWindowShape(*w, raw.Pt) ? capture : nullptr, false, raw.Pt, raw.Time);
    // Captured input is always client messages in client coordinates, even outside the window,
    // with no hit test.
    const LPARAM at = LParamFromPoint(ToClient(capture, raw.Pt));
    switch (raw.Kind) {
    case TRawKind::MouseMove: QueueCooked(raw, capture, WM_MOUSEMOVE, MouseKeyFlags(), at, &raw.Pt); break;
    case TRawKind::MouseDown: {
        NotifyParentsOfPress(capture, kClientDown[raw.Button], raw.Pt);
        // The notification is a send, and its handlers may destroy the capture window.
        if (!IsWindow(capture))
            return;
        const bool dbl = IsDoubleClick(capture, raw, ClassWantsDoubleClicks(capture));
        QueueCooked(raw, capture, ButtonMessage(raw.Button, dbl ? TButtonEdge::DoubleClick : TButtonEdge::Down),
                    MouseKeyFlags(), at, &raw.Pt);
        break;
    }
    case TRawKind::MouseUp:
        QueueCooked(raw, capture, ButtonMessage(raw.Button, TButtonEdge::Up), MouseKeyFlags(), at, &raw.Pt);
        break;
    default: break;
    }
}

// Activation on a press into an inactive window; false when the press is eaten.
bool ActivateOnPress(HWND target, LRESULT hit, UINT message)
{
    auto w = LookupWindow(target);
    auto top = w ? TopLevelOf(*w) : nullptr;
    // A press into the already active top-level window skips WM_MOUSEACTIVATE.
    if (!top || top->Handle == GetActiveWindow())
        return true;
    const LRESULT answer =
        SendMessage(target, WM_MOUSEACTIVATE, WPARAM(top->Handle), MAKELPARAM(int(hit), int(message)));
    // An answer of 0 activates like MA_ACTIVATE; MA_NOACTIVATE neither activates nor eats.
    if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) && IsActivatable(*top))
        ActivateFromClick(top->Handle);
    // The eating answers drop the press, even after activation.
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

void CookMouse(const TRawInput& raw)
{
    const bool button = raw.Kind == TRawKind::MouseDown || raw.Kind == TRawKind::MouseUp;
    // Set before routing, so MouseKeyFlags in the queued message already reflects this press or
    // release.
    if (button)
        SetSyncKeyState(kButtonVk[raw.Button], raw.Kind == TRawKind::MouseDown);
    if (HWND capture = GetCapture(); capture && IsWindow(capture)) {
        CookMouseToCapture(raw, capture);
        return;
    }
    LRESULT hit = HTNOWHERE;
    const HWND target = HitTarget(raw.Pt, &hit);
    UpdateMouseTracking(target, hit != HTCLIENT, raw.Pt, raw.Time);
    if (!target)
        return;
    const bool nonClient = hit != HTCLIENT;
    const bool down = raw.Kind == TRawKind::MouseDown;
    UINT message = raw.Kind == TRawKind::MouseMove
                       ? (nonClient ? WM_NCMOUSEMOVE : WM_MOUSEMOVE)
                       : ButtonMessage(raw.Button, down ? TButtonEdge::Down : TButtonEdge::Up, hit);
    auto w = LookupWindow(target);
    // Over a disabled window (or one with a disabled ancestor) only WM_SETCURSOR with HTERROR is
    // sent; the event queues nothing and activates nothing.
    if (!IsEnabledChain(*w)) {
        SendMessage(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(int(HTERROR), int(message)));
        return;
    }
    if (down) {
        // The parents hear of the press before anything else happens to it.
        NotifyParentsOfPress(target, kClientDown[raw.Button], raw.Pt);
        if (!IsWindow(target) || !ActivateOnPress(target, hit, message))
            return;
    }
    if (!IsWindow(target))
        return;
    // Each send may destroy the target, hence an IsWindow check after every one.
    SendMessage(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(int(hit), int(message)));
    if (!IsWindow(target))
        return;
    // Only presses reach IsDoubleClick, so releases leave the click memory alone; non-client
    // double clicks need no CS_DBLCLKS.
    if (down && IsDoubleClick(target, raw, nonClient || ClassWantsDoubleClicks(target)))
        message = ButtonMessage(raw.Button, TButtonEdge::DoubleClick, hit);
    // Non-client messages carry the hit code and screen coordinates; client ones carry key flags
    // and client coordinates.
    if (nonClient)
        QueueCooked(raw, target, message, WPARAM(hit), LParamFromPoint(raw.Pt), &raw.Pt);
    else
        QueueCooked(raw, target, message, MouseKeyFlags(), LParamFromPoint(ToClient(target, raw.Pt)), &raw.Pt);
}

void CookWheel(const TRawInput& raw)
{
    auto& sys = WindowSystem();
    // The wheel goes to the focus, else the active window, not to the window under the pointer.
    HWND target = sys.Focus && IsWindow(sys.Focus) ? sys.Focus : sys.Active;
    if (!target || !IsWindow(target))
        return;
    // Low word the key flags, high word the delta.
    QueueCooked(raw, target, raw.Kind == TRawKind::HWheel ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                MAKEWPARAM(int(MouseKeyFlags()), raw.Delta), LParamFromPoint(raw.Pt));
}

void PostMouse(TRawKind kind, TPoint screen, int button, int delta, std::optional<std::uint64_t> atMs)
{
    {
        std::lock_guard lock(cursorMutex);
        cursorPos = screen;
    }
    TRawInput input;
    input.Kind = kind;
    input.Pt = screen;
    // An out-of-range button becomes 0, keeping kButtonVk lookups in range.
    input.Button = button < 0 || button > 2 ? 0 : button;
    input.Delta = delta;
    input.Time = InputTime(atMs);
    MessageQueue().PostRaw(std::move(input));
}

} // namespace

bool InWindowShape(const TWindow& w, TPoint screen)
{
    const TPoint o = ScreenOrigin(w);
    const TPoint local{screen.X - o.X, screen.Y - o.Y};
    if (!TRect{0, 0, w.Rect.Width(), w.Rect.Height()}.Contains(local))
        return false;
    // Without a region the whole window rectangle counts.
    return !w.Region || w.Region->Contains(local.X, local.Y);
}

void CookKey(const TRawInput& raw);
void CookText(const TRawInput& raw);

WPARAM MouseKeyFlags()
{
    WPARAM f = 0;
    // A negative key state means the key or button is down.
    if (GetKeyState(VK_LBUTTON) < 0)
        f |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0)
        f |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0)
        f |= MK_MBUTTON;
    if (GetKeyState(VK_SHIFT) < 0)
        f |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        f |= MK_CONTROL;
    return f;
}

bool CookNextInput()
{
    // One raw event per call; false tells the caller nothing was waiting.
    auto raw = MessageQueue().TakeRaw();
    if (!raw)
        return false;
    if (raw->Kind != TRawKind::Text)
        ForgetUntranslatedKeyDown();
    switch (raw->Kind) {
    case TRawKind::MouseMove:
    case TRawKind::MouseDown:
    case TRawKind::MouseUp: CookMouse(*raw); break;
    case TRawKind::Wheel:
    case TRawKind::HWheel: CookWheel(*raw); break;
    case TRawKind::KeyDown:
    case TRawKind::KeyUp: CookKey(*raw); break;
    case TRawKind::Text: CookText(*raw); break;
    case TRawKind::AppDeactivated:
        // The loss was queued; the display may have focused another of our
        // windows meanwhile (a closed dialog's owner), which stays active.
        if (!Backend().KeyboardFocusIsOurs())
            SetActiveWindow(nullptr);
        break;
    }
    return true;
}

HWND DeepestWindowAt(TPoint screen, HWND skip)
{
    std::set<HWND> skipped;
    if (skip)
        skipped.insert(skip);
    return DeepestAt(screen, skipped);
}

HWND HitTarget(TPoint screen, LRESULT* hit)
{
    std::set<HWND> skipped;
    // Each window that answers HTTRANSPARENT, or is destroyed by its hit test, joins skipped and
    // the search repeats beneath it; as each pass skips one more window, it ends at a real target
    // or null.
    for (;;) {
        const HWND hwnd = DeepestAt(screen, skipped);
        if (!hwnd) {
            *hit = HTNOWHERE;
            return nullptr;
        }
        *hit = SendMessage(hwnd, WM_NCHITTEST, 0, LParamFromPoint(screen));
        if (*hit != HTTRANSPARENT && IsWindow(hwnd))
            return hwnd;
        skipped.insert(hwnd);
    }
}

HWND WindowFromPoint(POINT p)
{
    LRESULT hit = HTNOWHERE;
    // The hit code is dropped; WM_NCHITTEST is still sent, as for real input.
    return HitTarget(p, &hit);
}

void InjectMouseMove(TPoint screen, std::optional<std::uint64_t> atMs)
{
    PostMouse(TRawKind::MouseMove, screen, 0, 0, atMs);
}
void InjectMouseButton(int button, bool down, TPoint screen, std::optional<std::uint64_t> atMs)
{
    // The async state changes at injection, while the sync state waits until CookMouse reaches the
    // event.
    if (button >= 0 && button <= 2)
        SetAsyncKeyState(kButtonVk[button], down);
    PostMouse(down ? TRawKind::MouseDown : TRawKind::MouseUp, screen, button, 0, atMs);
}
void InjectMouseWheel(int delta, TPoint screen, bool horizontal, std::optional<std::uint64_t> atMs)
{
    PostMouse(horizontal ? TRawKind::HWheel : TRawKind::Wheel, screen, 0, delta, atMs);
}

BOOL GetCursorPos(POINT* p)
{
    if (!p)
        return 0;
    std::lock_guard lock(cursorMutex);
    *p = cursorPos;
    return 1;
}

BOOL SetCursorPos(int x, int y)
{
    // Done as an injected move: GetCursorPos answers the new spot at once, and WM_MOUSEMOVE
    // follows when the move is translated.
    InjectMouseMove({x, y});
    return 1;
}

UINT GetDoubleClickTime()
{
    // A fixed 500 ms, the window IsDoubleClick allows between presses.
    return 500;
}

} // namespace tovrel
