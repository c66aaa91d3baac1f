#pragma once
// What SDL leaves out on X11, reached through the window's X11 handles:
// whether a compositor runs (per-window opacity and alpha then show),
// window shapes from regions, click-through, stacking relative to a sibling,
// ownership, and the pointer's current position.
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Types.h"
#include "platform/wm/Backend.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace tovrel {

// The id of a 32-bit TrueColor visual when a compositor runs on $DISPLAY
// (windows made with it show per-pixel alpha); 0 otherwise.
unsigned long X11ArgbVisualId();
// A compositing manager owns $DISPLAY's _NET_WM_CM_S<screen> selection.
bool X11CompositorRuns();
// Shapes the window to `bounding` (null: its rectangle) and its input to
// `input` (null: the bounding shape). Outside its input shape the pointer goes
// to whatever lies beneath the window. False when it is not an X11 window.
bool X11ShapeWindow(SDL_Window* window, const TRegion* bounding, const TRegion* input);
// Stacks the window just below `above` (through the window manager, when one runs).
bool X11StackBelow(SDL_Window* window, SDL_Window* above);
// Marks the window as belonging to `owner` (WM_TRANSIENT_FOR): kept above it
// and minimised with it by the window manager; null makes it stand alone.
bool X11SetTransientFor(SDL_Window* window, SDL_Window* owner);
// Whether the window has a task bar entry of its own (_NET_WM_STATE_SKIP_TASKBAR),
// asked of the window manager once it manages the window.
bool X11SetTaskbarEntry(SDL_Window* window, bool entry);
// The window's type for the window manager: a dialog (_NET_WM_WINDOW_TYPE_DIALOG)
// or a normal window. Read by most managers when the window is first mapped.
bool X11SetDialogType(SDL_Window* window, bool dialog);
// Tells the window manager the window's size is fixed at width x height
// (minimum = maximum size in WM_NORMAL_HINTS), for windows the user cannot size.
bool X11SetFixedSize(SDL_Window* window, int width, int height);
// A window manager's full-screen state on a window of fixed size (minimum =
// maximum in WM_NORMAL_HINTS) is asked back off: such a window keeps its size
// and place. True when the X event set that state and it was refused.
bool X11RefuseFullScreen(const SDL_SysWMmsg& message);
// Iconifies the window (asking the window manager) or maps it back. SDL's own
// calls do nothing while its state still lags what was asked before.
bool X11Iconify(SDL_Window* window, bool iconic);
// Whether the window manager has the window iconified now (its WM_STATE, and off the screen).
// False, leaving `iconic`, when no window manager states it.
bool X11IsIconic(SDL_Window* window, bool& iconic);
// Where the pointer is now, in screen coordinates, asked of the X server
// through the window's connection (SDL's own answer can lag the events).
// False when the window is not an X11 window.
bool X11PointerPosition(SDL_Window* window, TPoint& screen);
// The screen point of an X button press or release as the server saw it;
// false for any other event.
bool X11ButtonRootPoint(const SDL_SysWMmsg& message, TPoint& screen);
// The file descriptor of the X connection the window was made on; -1 when
// the window is not an X11 window.
int X11ConnectionFd(SDL_Window* window);
// Waits until the X server has handled every request made on the window's
// connection, so what it sent in answer is there to be read. False when the
// window is not an X11 window.
bool X11Sync(SDL_Window* window);
// The input an X event (behind SDL's window-system event) was, and the time
// the server stamped on it. False for events without a time stamp (and those
// another client sent) and for other window systems; Input NotInput for stamped
// events that are no input.
enum class TX11Input { NotInput, KeyDown, KeyUp, ButtonDown, ButtonUp, Motion, Crossing };
struct TX11Stamp {
    TX11Input Input = TX11Input::NotInput;
    std::uint32_t Time = 0;
};
bool X11EventStamp(const SDL_SysWMmsg& message, TX11Stamp& stamp);
// Whether the X event tells of a change to the screen (RandR's notices to the
// root window) or to its work area (the root's _NET_WORKAREA).
bool X11ScreenChangeEvent(const SDL_SysWMmsg& message);
// The pointer's current picture on $DISPLAY (XFixes); false without it.
bool X11CursorImage(TCursorImage& image);
// The whole X screen of $DISPLAY as a 24-bit surface (for smoke tests of the
// desktop backend); empty when no X display can be opened.
TSurface X11GrabScreen();

} // namespace tovrel
