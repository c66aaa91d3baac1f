/*
 * Gives SDL windows the X11 features SDL lacks by pulling the Xlib display and window out of
 * SDL_GetWindowWMInfo and making Xlib requests on that same connection. Most setters go through
 * RequestOnX11Window, which runs the requests and flushes them so they reach the server without
 * waiting for SDL's next flush. The compositor, visual, cursor and screen-grab queries instead
 * open their own short-lived connection to $DISPLAY and close it before returning. The event
 * helpers only read the XEvent inside an SDL_SysWMmsg. No state is kept between calls.
 */
#include "platform/backend/X11Extras.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tovrel {

namespace {

// Fails for a null window, for SDL builds or drivers that are not X11, and when SDL reports no
// display; the out-parameters are written only once the subsystem check passes.
bool X11Handles(SDL_Window* window, Display*& display, ::Window& xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

// Two windows of the same connection.
bool X11Handles(SDL_Window* window, SDL_Window* other, Display*& display, ::Window& xwindow, ::Window& xother)
{
    Display* otherDisplay = nullptr;
    // Both windows must share one Display, because a window id from another connection would mean
    // nothing in requests made on this one.
    return X11Handles(window, display, xwindow) && X11Handles(other, otherDisplay, xother) && otherDisplay == display;
}

// Makes the requests on the window's connection and sends them; false when the
// window is not an X11 window.
template <class TRequests> bool RequestOnX11Window(SDL_Window* window, TRequests&& requests)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Handles(window, display, xwindow))
        return false;
    requests(display, xwindow);
    XFlush(display);
    return true;
}

// The window manager's WM_STATE of the window; false while it manages none.
bool ReadWmState(Display* display, ::Window xwindow, long& state)
{
    // WM_STATE is both the property and its type under ICCCM, so it is passed as the required type
    // as well.
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib returns format-32 data as an array of C longs, which is why the first value is read as
    // a long even on 64-bit systems.
    const bool stated = XGetWindowProperty(display, xwindow, wmState, 0, 2, False, wmState, &type, &format, &count,
                                           &after, &data) == Success &&
                        type == wmState && format == 32 && count >= 1;
    if (stated)
        state = reinterpret_cast<const long*>(data)[0];
    if (data)
        XFree(data);
    return stated;
}

std::vector<Atom> ReadAtoms(Display* display, ::Window xwindow, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    // Reads at most 64 atoms (the length is in 32-bit units), so any further entries are dropped
    // from the result.
    if (XGetWindowProperty(display, xwindow, property, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_ATOM && format == 32)
        atoms.assign(reinterpret_cast<const Atom*>(data), reinterpret_cast<const Atom*>(data) + count);
    if (data)
        XFree(data);
    return atoms;
}

// Asks the window manager to add or remove a state of a managed window
// (EWMH: it owns _NET_WM_STATE then).
void AskNetWmState(Display* display, ::Window xwindow, bool add, Atom state)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    // In the EWMH _NET_WM_STATE message, 1 means add and 0 means remove; data.l[2], a second state
    // to change, stays zero.
    e.xclient.data.l[0] = add ? 1 : 0;
    e.xclient.data.l[1] = long(state);
    e.xclient.data.l[3] = 1; // from an application
    // EWMH requires the request to go to the root window with these masks, so the window manager
    // that selected SubstructureRedirect on the root receives it.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// The window's WM_NORMAL_HINTS give it one size (minimum = maximum).
bool HasFixedSize(Display* display, ::Window xwindow)
{
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return false;
    long supplied = 0;
    // Both PMinSize and PMaxSize must be set, not just one, and the minimum and maximum must match
    // in each dimension.
    const bool fixed = XGetWMNormalHints(display, xwindow, hints, &supplied) &&
                       (hints->flags & (PMinSize | PMaxSize)) == (PMinSize | PMaxSize) &&
                       hints->min_width == hints->max_width && hints->min_height == hints->max_height;
    XFree(hints);
    return fixed;
}

bool CompositorOwnsSelection(Display* display)
{
    // On screen 0 this forms "_NET_WM_CM_S0"; the selection has an owner only while a compositing
    // manager runs on that screen.
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom atom = XInternAtom(display, name.c_str(), False);
    return atom != None && XGetSelectionOwner(display, atom) != None;
}

} // namespace

bool X11CompositorRuns()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool runs = CompositorOwnsSelection(display);
    XCloseDisplay(display);
    return runs;
}

unsigned long X11ArgbVisualId()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    unsigned long id = 0;
    XVisualInfo info;
    // The result is nonzero only when a compositor runs and the default screen has a depth-32
    // TrueColor visual; without a compositor, alpha from such a visual would not show.
    if (CompositorOwnsSelection(display) && XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &info))
        id = info.visualid;
    XCloseDisplay(display);
    return id;
}

bool X11ShapeWindow(SDL_Window* window, const TRegion* bounding, const TRegion* input)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Handles(window, display, xwindow))
        return false;
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase))
        return false;
    // A null region passes None as the mask, which removes that kind of shape, so the window is
    // rectangular again for it. A region with no rectangles sets an empty shape. ShapeSet replaces
    // any earlier shape instead of combining with it.
    const auto shape = [&](int kind, const TRegion* region) {
        if (!region) {
            XShapeCombineMask(display, xwindow, kind, 0, 0, None, ShapeSet);
            return;
        }
        std::vector<XRectangle> rects;
        region->ForEachRect([&](const TRect& r) {
            // Coordinates are narrowed to the 16-bit fields of XRectangle.
            rects.push_back({short(r.Left), short(r.Top), static_cast<unsigned short>(r.Width()),
                             static_cast<unsigned short>(r.Height())});
        });
        XShapeCombineRectangles(display, xwindow, kind, 0, 0, rects.data(), int(rects.size()), ShapeSet, YXBanded);
    };
    shape(ShapeBounding, bounding);
    // With no input region, input follows the bounding shape, so clicks fall through wherever the
    // window is not drawn.
    shape(ShapeInput, input ? input : bounding);
    XFlush(display);
    return true;
}

bool X11StackBelow(SDL_Window* window, SDL_Window* above)
{
    Display* display = nullptr;
    ::Window xwindow = 0, xabove = 0;
    if (!X11Handles(window, above, display, xwindow, xabove))
        return false;
    XWindowChanges changes{};
    changes.sibling = xabove;
    changes.stack_mode = Below;
    // Under a reparenting window manager the two are not siblings: this asks the manager instead.
    const bool done =
        XReconfigureWMWindow(display, xwindow, DefaultScreen(display), CWSibling | CWStackMode, &changes) != 0;
    XFlush(display);
    return done;
}

bool X11SetTransientFor(SDL_Window* window, SDL_Window* owner)
{
    Display* display = nullptr;
    ::Window xwindow = 0, xowner = 0;
    // With an owner, both windows must be on one connection; without one, only the window itself
    // is resolved.
    if (owner ? !X11Handles(window, owner, display, xwindow, xowner) : !X11Handles(window, display, xwindow))
        return false;
    if (owner)
        XSetTransientForHint(display, xwindow, xowner);
    else
        XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
    XFlush(display);
    return true;
}

bool X11SetTaskbarEntry(SDL_Window* window, bool entry)
{
    return RequestOnX11Window(window, [entry](Display* display, ::Window xwindow) {
        const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
        const Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
        long wmState = 0;
        // WM_STATE is present only while a window manager manages the window, which decides
        // whether to ask it or to write the property directly.
        if (ReadWmState(display, xwindow, wmState)) {
            // Managed: the window manager owns _NET_WM_STATE and is asked (EWMH).
            AskNetWmState(display, xwindow, !entry, skip);
            return;
        }
        // Unmanaged: the property is rewritten and read by the manager when it takes the window
        // on. Example: [ABOVE, SKIP_TASKBAR] with entry true becomes [ABOVE]. The erase first
        // keeps SKIP_TASKBAR from appearing twice when entry is false.
        std::vector<Atom> atoms = ReadAtoms(display, xwindow, state);
        std::erase(atoms, skip);
        if (!entry)
            atoms.push_back(skip);
        XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
    });
}

bool X11SetDialogType(SDL_Window* window, bool dialog)
{
    return RequestOnX11Window(window, [dialog](Display* display, ::Window xwindow) {
        const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
        const Atom value =
            XInternAtom(display, dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL", False);
        // PropModeReplace leaves exactly one type atom, dropping any earlier list of types.
        XChangeProperty(display, xwindow, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    });
}

bool X11SetFixedSize(SDL_Window* window, int width, int height)
{
    return RequestOnX11Window(window, [width, height](Display* display, ::Window xwindow) {
        XSizeHints* hints = XAllocSizeHints();
        if (!hints)
            return;
        long supplied = 0;
        // The existing hints are read first so that fields other than the size limits are kept; if
        // none exist, the allocated hints start zeroed.
        XGetWMNormalHints(display, xwindow, hints, &supplied);
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
        XSetWMNormalHints(display, xwindow, hints);
        XFree(hints);
    });
}

bool X11RefuseFullScreen(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = message.msg.x11.event;
    Display* display = e.xany.display;
    // True for only_if_exists returns None when the atom was never interned, and no property event
    // carries None, so nothing matches. Deleting the property is ignored.
    if (e.type != PropertyNotify || e.xproperty.state != PropertyNewValue || !display ||
        e.xproperty.atom != XInternAtom(display, "_NET_WM_STATE", True))
        return false;
    const ::Window xwindow = e.xproperty.window;
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    // Both conditions must hold: full screen is now in the state list, and the window's minimum
    // and maximum sizes are equal.
    if (std::ranges::count(ReadAtoms(display, xwindow, e.xproperty.atom), fullScreen) == 0 ||
        !HasFixedSize(display, xwindow))
        return false;
    // The window manager owns the state: it is asked to take it off, and
    // puts the window back where it was.
    AskNetWmState(display, xwindow, false, fullScreen);
    XFlush(display);
    return true;
}

bool X11Iconify(SDL_Window* window, bool iconic)
{
    return RequestOnX11Window(window, [iconic](Display* display, ::Window xwindow) {
        if (iconic)
            XIconifyWindow(display, xwindow, DefaultScreen(display));
        else
            XMapRaised(display, xwindow); // mapping an iconic window brings it back (ICCCM)
    });
}

bool X11IsIconic(SDL_Window* window, bool& iconic)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    long state = 0;
    if (!X11Handles(window, display, xwindow) || !ReadWmState(display, xwindow, state))
        return false;
    // A window still on the screen is not iconic, whatever the state says (it
    // reads Iconic for a moment while a window manager takes a new window on).
    XWindowAttributes attributes;
    // Both must be true: WM_STATE says Iconic, and the window is not currently viewable.
    iconic = state == IconicState &&
             !(XGetWindowAttributes(display, xwindow, &attributes) && attributes.map_state == IsViewable);
    return true;
}

bool X11PointerPosition(SDL_Window* window, TPoint& screen)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Handles(window, display, xwindow))
        return false;
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // XQueryPointer returns False when the pointer is on a different screen from the window.
    if (!XQueryPointer(display, xwindow, &root, &child, &rootX, &rootY, &x, &y, &mask))
        return false; // on another screen
    screen = {rootX, rootY};
    return true;
}

bool X11ButtonRootPoint(const SDL_SysWMmsg& message, TPoint& screen)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type != ButtonPress && event.type != ButtonRelease)
        return false;
    screen = {event.xbutton.x_root, event.xbutton.y_root};
    return true;
}

bool X11ScreenChangeEvent(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = message.msg.x11.event;
    Display* display = e.xany.display;
    // Only events on the default screen's root window count.
    if (!display || e.xany.window != DefaultRootWindow(display))
        return false;
    // Extension events to the root: SDL asks RandR for its notices there.
    if (e.type >= LASTEvent)
        return true;
    return e.type == PropertyNotify && e.xproperty.atom == XInternAtom(display, "_NET_WORKAREA", True);
}

int X11ConnectionFd(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    // ConnectionNumber gives the socket of SDL's own connection, which can be polled for
    // readability.
    return X11Handles(window, display, xwindow) ? ConnectionNumber(display) : -1;
}

bool X11Sync(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Handles(window, display, xwindow))
        return false;
    // False keeps the queued events, so SDL still sees them.
    XSync(display, False);
    return true;
}

bool X11EventStamp(const SDL_SysWMmsg& message, TX11Stamp& stamp)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = message.msg.x11.event;
    // Events another client sent carry whatever time it chose (often none).
    if (e.xany.send_event)
        return false;
    // X timestamps are 32-bit server milliseconds, so narrowing to uint32_t keeps the whole value.
    switch (e.type) {
    case KeyPress: stamp = {TX11Input::KeyDown, std::uint32_t(e.xkey.time)}; return true;
    case KeyRelease: stamp = {TX11Input::KeyUp, std::uint32_t(e.xkey.time)}; return true;
    case ButtonPress: stamp = {TX11Input::ButtonDown, std::uint32_t(e.xbutton.time)}; return true;
    case ButtonRelease: stamp = {TX11Input::ButtonUp, std::uint32_t(e.xbutton.time)}; return true;
    case MotionNotify: stamp = {TX11Input::Motion, std::uint32_t(e.xmotion.time)}; return true;
    case EnterNotify:
    case LeaveNotify: stamp = {TX11Input::Crossing, std::uint32_t(e.xcrossing.time)}; return true;
    case PropertyNotify: stamp = {TX11Input::NotInput, std::uint32_t(e.xproperty.time)}; return true;
    default: return false;
    }
}

bool X11CursorImage(TCursorImage& image)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int event = 0, error = 0;
    bool got = false;
    // Without the XFixes extension, image is left untouched and false is returned.
    if (XFixesQueryExtension(display, &event, &error)) {
        if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
            image.Width = cursor->width;
            image.Height = cursor->height;
            image.HotSpot = {cursor->xhot, cursor->yhot};
            // Xlib hands 32-bit ARGB values in longs.
            image.Pixels.assign(std::size_t(image.Width) * std::size_t(image.Height), 0);
            for (std::size_t i = 0; i < image.Pixels.size(); ++i)
                image.Pixels[i] = std::uint32_t(cursor->pixels[i]);
            XFree(cursor);
            // A zero-sized cursor still fills in the fields but reports failure.
            got = image.Width > 0 && image.Height > 0;
        }
    }
    XCloseDisplay(display);
    return got;
}

TSurface X11GrabScreen()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    TSurface shot;
    // Grabs the full root window of the default screen at its current size.
    if (XImage* image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                  AllPlanes, ZPixmap)) {
        shot = TSurface(attributes.width, attributes.height, TPixelFormat::pf24bit);
        for (int y = 0; y < attributes.height; ++y) {
            std::uint8_t* row = shot.ScanLine(y);
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                // Each surface row is written blue, green, red, three bytes per pixel.
                row[x * 3] = std::uint8_t(pixel & image->blue_mask);
                row[x * 3 + 1] = std::uint8_t((pixel & image->green_mask) >> 8);
                row[x * 3 + 2] = std::uint8_t((pixel & image->red_mask) >> 16);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

} // namespace tovrel
