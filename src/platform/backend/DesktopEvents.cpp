// The desktop backend's events: SDL's mouse, keys, text and window events
// handed to the window layer.
#include "platform/backend/DesktopBackend.h"

#include "platform/backend/SdlKeys.h"
#include "platform/backend/X11DisplayLoss.h"
#include "platform/backend/X11Extras.h"
#include "platform/wm/Clock.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/Paint.h"
#include "platform/wm/Termination.h"
#include "platform/wm/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <utility>

namespace tovrel {

namespace {

TPoint PointerNow(std::uint32_t sdlWindowId)
{
    TPoint p;
    if (X11PointerPosition(SDL_GetWindowFromID(sdlWindowId), p))
        return p;
    SDL_GetGlobalMouseState(&p.X, &p.Y);
    return p;
}

int ButtonIndex(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return 0;
    }
}

} // namespace

void TDesktopBackend::WindowEvent(const SDL_Event& e)
{
    const HWND hwnd = HandleOf(e.window.windowID);
    if (!hwnd)
        return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (GetActiveWindow() != hwnd && !NeverActivates(hwnd) && !IsIconic(hwnd))
            FollowDisplayActivation(hwnd);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!SDL_GetKeyboardFocus())
            InjectAppDeactivated();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // No motion comes once the pointer is off our windows: tell the layer where it went.
        InjectMouseMove(PointerNow(e.window.windowID), TimeOf(TX11Input::Crossing));
        break;
    // The window manager's own minimize and restore (its buttons, its task bar).
    case SDL_WINDOWEVENT_MINIMIZED: DisplayMinimized(hwnd, true); break;
    case SDL_WINDOWEVENT_RESTORED: DisplayMinimized(hwnd, false); break;
    case SDL_WINDOWEVENT_RESIZED: DisplayResized(hwnd, e.window.data1, e.window.data2); break;
    case SDL_WINDOWEVENT_CLOSE: PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case SDL_WINDOWEVENT_EXPOSED: PresentWhole(hwnd); break;
    default: break;
    }
}

TPoint TDesktopBackend::ButtonPoint(const SDL_MouseButtonEvent& e)
{
    if (const std::optional<TPoint> root = std::exchange(buttonRootPoint_, std::nullopt))
        return *root;
    // SDL's point is relative to the window where it stood at the event; a
    // window being dragged has moved on since, so this is only a fallback.
    int x = 0, y = 0;
    SDL_GetWindowPosition(SDL_GetWindowFromID(e.windowID), &x, &y);
    return {x + e.x, y + e.y};
}

void TDesktopBackend::NoteServerTime(const SDL_SysWMmsg& message)
{
    TX11Stamp stamp;
    if (!X11EventStamp(message, stamp)) {
        inputStamp_.reset();
        return;
    }
    const std::uint64_t local = serverTime_.ToLocal(stamp.Time, Clock()->NowMs());
    if (stamp.Input == TX11Input::NotInput)
        inputStamp_.reset();
    else
        inputStamp_ = TInputStamp{stamp.Input, local};
}

std::optional<std::uint64_t> TDesktopBackend::TimeOf(TX11Input input) const
{
    if (inputStamp_ && inputStamp_->Input == input)
        return inputStamp_->Time;
    return std::nullopt;
}

void TDesktopBackend::Dispatch(const SDL_Event& e)
{
    switch (e.type) {
    // SDL hands on each X event just before what it makes of it; a button
    // event SDL drops (a wheel's) is forgotten at the next X event.
    case SDL_SYSWMEVENT: {
        NoteServerTime(*e.syswm.msg);
        TPoint at;
        buttonRootPoint_ = X11ButtonRootPoint(*e.syswm.msg, at) ? std::optional<TPoint>(at) : std::nullopt;
        // SDL reports no display event when a screen changes its size.
        if (X11ScreenChangeEvent(*e.syswm.msg))
            FollowMonitors();
        // A window of fixed size offers no full screen: a manager that
        // still makes it so (it cannot be told not to offer it) is undone.
        X11RefuseFullScreen(*e.syswm.msg);
        break;
    }
    case SDL_MOUSEMOTION: InjectMouseMove(PointerNow(e.motion.windowID), TimeOf(TX11Input::Motion)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        InjectMouseButton(ButtonIndex(e.button.button), down, ButtonPoint(e.button),
                          TimeOf(down ? TX11Input::ButtonDown : TX11Input::ButtonUp));
        break;
    }
    case SDL_MOUSEWHEEL: {
        const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        const auto at = TimeOf(TX11Input::ButtonDown);
        if (e.wheel.y)
            InjectMouseWheel(e.wheel.y * flip * 120, PointerNow(e.wheel.windowID), false, at);
        if (e.wheel.x)
            InjectMouseWheel(e.wheel.x * flip * 120, PointerNow(e.wheel.windowID), true, at);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        keyModifiers_ = e.key.keysym.mod;
        if (UINT vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode))
            InjectKey(vk, e.type == SDL_KEYDOWN, TimeOf(e.type == SDL_KEYDOWN ? TX11Input::KeyDown : TX11Input::KeyUp));
        break;
    case SDL_TEXTINPUT:
        // Left Alt with a letter is a menu key (WM_SYSCHAR from TranslateMessage), not typing.
        // The modifiers of the key event just before, not SDL's current ones:
        // a slow loop may already have read the Alt key's release.
        if (!((keyModifiers_ & KMOD_LALT) && !(keyModifiers_ & KMOD_CTRL)))
            InjectText(e.text.text, TimeOf(TX11Input::KeyDown));
        break;
    case SDL_WINDOWEVENT: WindowEvent(e); break;
    case SDL_DISPLAYEVENT: FollowMonitors(); break;
    case SDL_QUIT: RequestTermination(); break;
    default: break;
    }
}

void TDesktopBackend::FollowMonitors()
{
    std::vector<TMonitor> monitors = Monitors();
    const auto same = [](const TMonitor& a, const TMonitor& b) {
        return a.Bounds == b.Bounds && a.WorkArea == b.WorkArea;
    };
    if (std::equal(monitors.begin(), monitors.end(), knownMonitors_.begin(), knownMonitors_.end(), same))
        return;
    knownMonitors_ = std::move(monitors);
    NotifyDisplayChange();
}

void TDesktopBackend::PollEvents()
{
    if (DisplayLost())
        EndForLostDisplay();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Dispatch(e);
    SettleIconicReports();
    if (signals_.Take())
        RequestTermination();
}

void TDesktopBackend::SyncWithDisplay()
{
    if (!windows_.empty())
        X11Sync(windows_.begin()->second);
    PollEvents();
}

// Not SDL's own wait: a thread waking it sends an X event to one of our
// windows, which the main thread may be destroying meanwhile (an X BadWindow
// error ends the program). Wake only writes the descriptor polled here.
void TDesktopBackend::WaitEvents(int ms)
{
    // Reads all the connection holds, so the poll waits only for newer events.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return;
    // The X state a minimize report waits for may change with no event SDL
    // passes on (or be read along with a property): look again soon.
    constexpr int kSettleCheckMs = 20;
    if (SettleIconicReports() && (ms < 0 || ms > kSettleCheckMs))
        ms = kSettleCheckMs;
    // The display last: it is not known before the first window.
    pollfd waited[3] = {{wakeFd_, POLLIN, 0}, {signals_.Fd(), POLLIN, 0}, {displayFd_, POLLIN, 0}};
    poll(waited, displayFd_ < 0 ? 2 : 3, ms); // an interrupted poll returns early: callers loop
    eventfd_t wakes = 0;
    eventfd_read(wakeFd_, &wakes); // fails when not woken: nothing to clear
}

void TDesktopBackend::Wake()
{
    eventfd_write(wakeFd_, 1);
}

} // namespace tovrel
