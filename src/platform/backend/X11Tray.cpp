/*
 * Shows tray icons through the system tray protocol on a separate X connection, reporting clicks
 * and pointer moves as window messages. TState owns the connection, the interned atoms, the
 * current manager window, and a map of icon windows keyed by owner HWND and icon id. Add, Modify
 * and Delete lock mutex_, make their requests, then Flush, which writes to a pipe to wake the
 * watcher thread. That thread holds the same mutex while it drains the event queue into
 * TState::Handle, which redraws icons and posts messages to each icon's callback window. If the
 * constructor fails, Dpy stays null, no thread runs, and the calls return false.
 */
#include "platform/backend/X11Tray.h"

#include "platform/backend/X11DisplayLoss.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Messages.h"

#include <algorithm>
#include <bit>
#include <set>
#include <utility>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tovrel {

namespace {

constexpr long kRequestDock = 0;
constexpr int kIconSize = 22;
constexpr long kIconEvents = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                             PointerMotionMask | EnterWindowMask | LeaveWindowMask;

// A channel of `mask` from an 8-bit value (TrueColor visuals).
unsigned long Channel(unsigned value, unsigned long mask)
{
    // Scales an 8-bit value into the mask's bit field. Example: mask 0xF800 has shift 11 and 5
    // bits, so 255 becomes (255 >> 3) << 11 = 0xF800; with mask 0xFF0000, the value moves up 16
    // bits unchanged.
    if (!mask)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return ((value >> (8 - std::min(bits, 8))) << shift) & mask;
}

// A tray manager may go away at any moment: requests naming its window then
// fail, which must not end the program. Errors of other connections go to
// the handler that was there before.
std::mutex g_displaysMutex;
// Displays whose errors are ignored; every tray connection is added here by its constructor.
std::set<Display*> g_displays;
XErrorHandler g_previousHandler = nullptr;

int IgnoreTrayErrors(Display* dpy, XErrorEvent* e)
{
    XErrorHandler previous = nullptr;
    {
        std::lock_guard lock(g_displaysMutex);
        // Returning without calling anything lets Xlib carry on instead of running its default
        // handler, which exits the program.
        if (g_displays.contains(dpy))
            return 0;
        previous = g_previousHandler;
    }
    return previous ? previous(dpy, e) : 0;
}

void WatchErrors(Display* dpy, bool on)
{
    std::lock_guard lock(g_displaysMutex);
    if (on) {
        // Ours may still be set from an earlier tray: taking it for the one
        // before would have an error of another connection call it forever.
        const XErrorHandler current = XSetErrorHandler(&IgnoreTrayErrors);
        if (current != &IgnoreTrayErrors)
            g_previousHandler = current;
        // The display is recorded under the lock that IgnoreTrayErrors takes, so a handler running
        // on another thread sees a consistent set.
        g_displays.insert(dpy);
    } else {
        g_displays.erase(dpy);
    }
}

} // namespace

struct TX11Tray::TState {
    struct TIconWindow {
        TTrayIcon Icon;
        ::Window Win = 0;
        // Server time of the last Button1 press that did not complete a double click; 0 means none
        // is pending.
        Time LastPress = 0;
    };

    Display* Dpy = nullptr;
    ::Window Root = 0;
    Atom Selection = 0, Opcode = 0, Manager = 0, XEmbedInfo = 0, NetWmName = 0, Utf8 = 0;
    ::Window ManagerWindow = 0;
    // One X window per (callback HWND, icon id); adding the same pair again reuses its window.
    std::map<std::pair<HWND, UINT>, TIconWindow> Icons;

    ::Window Owner()
    {
        // None while no tray manager runs. Whenever the owner changes, StructureNotify is selected
        // on it so its DestroyNotify reaches Handle.
        const ::Window owner = XGetSelectionOwner(Dpy, Selection);
        if (owner != None && owner != ManagerWindow) {
            ManagerWindow = owner;
            XSelectInput(Dpy, owner, StructureNotifyMask);
        }
        return owner;
    }

    void SetName(::Window win, const std::string& tip)
    {
        const auto* text = reinterpret_cast<const unsigned char*>(tip.data());
        // Sets both _NET_WM_NAME as UTF-8 and the legacy WM_NAME, so trays that read either one
        // show the tip.
        XChangeProperty(Dpy, win, NetWmName, Utf8, 8, PropModeReplace, text, int(tip.size()));
        XStoreName(Dpy, win, tip.c_str());
    }

    ::Window Create(const TTrayIcon& icon)
    {
        XSetWindowAttributes a{};
        // ParentRelative lets the tray's background show through wherever Draw paints nothing.
        a.background_pixmap = ParentRelative;
        a.event_mask = kIconEvents;
        const ::Window win = XCreateWindow(Dpy, Root, 0, 0, kIconSize, kIconSize, 0, CopyFromParent, InputOutput,
                                           CopyFromParent, CWBackPixmap | CWEventMask, &a);
        // XEmbed version 0, mapped by the embedder.
        const long info[2] = {0, 1};
        XChangeProperty(Dpy, win, XEmbedInfo, XEmbedInfo, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(info), 2);
        XClassHint hint{const_cast<char*>("tovrel"), const_cast<char*>("Tovrel")};
        XSetClassHint(Dpy, win, &hint);
        SetName(win, icon.Tip);
        return win;
    }

    void Dock(::Window owner, ::Window win)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = owner;
        e.xclient.message_type = Opcode;
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        // Under the system tray protocol the request goes to the manager window with no event
        // mask, and data.l[2] names the window to embed.
        e.xclient.data.l[1] = kRequestDock;
        e.xclient.data.l[2] = long(win);
        XSendEvent(Dpy, owner, False, NoEventMask, &e);
    }

    // The picture centred in the window, its half-transparent pixels left to
    // the tray's background.
    void Draw(const TIconWindow& w)
    {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(Dpy, w.Win, &a))
            return;
        XClearWindow(Dpy, w.Win);
        const TSurface& p = w.Icon.Picture;
        const int size = std::min(a.width, a.height);
        // Drawing happens only for a nonempty picture on a TrueColor visual; other visuals are
        // left with only the background.
        if (p.Width() <= 0 || p.Height() <= 0 || size <= 0 || a.visual->c_class != TrueColor)
            return;
        // The square is centred. Example: a 24x22 window gives size 22, ox 1, oy 0.
        const int ox = (a.width - size) / 2, oy = (a.height - size) / 2;
        XImage* image =
            XCreateImage(Dpy, a.visual, unsigned(a.depth), ZPixmap, 0, nullptr, unsigned(size), unsigned(size), 32, 0);
        if (!image)
            return;
        image->data = static_cast<char*>(calloc(std::size_t(image->bytes_per_line), std::size_t(size)));
        const Pixmap mask = XCreatePixmap(Dpy, w.Win, unsigned(size), unsigned(size), 1);
        GC maskGc = XCreateGC(Dpy, mask, 0, nullptr);
        XSetForeground(Dpy, maskGc, 0);
        // The mask starts at all zeros, so every pixel not drawn below is clipped out.
        XFillRectangle(Dpy, mask, maskGc, 0, 0, unsigned(size), unsigned(size));
        XSetForeground(Dpy, maskGc, 1);
        for (int y = 0; y < size; ++y) {
            // Nearest-pixel scaling: for a 32-pixel picture in a 22-pixel square, x 11 reads
            // source column 11*32/22 = 16.
            const std::uint8_t* row = p.ScanLine(y * p.Height() / size);
            for (int x = 0; x < size; ++x) {
                // Pixels are read as four bytes, blue, green, red, alpha; alpha below 128 leaves
                // both the image and the mask bit untouched.
                const std::uint8_t* px = row + (x * p.Width() / size) * 4;
                if (px[3] < 128)
                    continue;
                XPutPixel(image, x, y,
                          Channel(px[2], a.visual->red_mask) | Channel(px[1], a.visual->green_mask) |
                              Channel(px[0], a.visual->blue_mask));
                XDrawPoint(Dpy, mask, maskGc, x, y);
            }
        }
        GC gc = XCreateGC(Dpy, w.Win, 0, nullptr);
        // The 1-bit mask is the clip, so XPutImage writes only the opaque pixels.
        XSetClipMask(Dpy, gc, mask);
        XSetClipOrigin(Dpy, gc, ox, oy);
        XPutImage(Dpy, w.Win, gc, image, 0, 0, ox, oy, unsigned(size), unsigned(size));
        XFreeGC(Dpy, gc);
        XFreeGC(Dpy, maskGc);
        XFreePixmap(Dpy, mask);
        XDestroyImage(image);
    }

    TIconWindow* Find(::Window win)
    {
        for (auto& [key, w] : Icons)
            if (w.Win == win)
                return &w;
        return nullptr;
    }

    static void Post(const TIconWindow& w, UINT action)
    {
        PostMessage(w.Icon.Window, w.Icon.CallbackMessage, WPARAM(w.Icon.Id), LPARAM(action));
    }

    void Handle(XEvent& e)
    {
        // A MANAGER client message whose data.l[1] is our selection announces a new tray manager:
        // Owner() starts watching it before NotifyTrayCreated is called.
        if (e.type == ClientMessage && e.xclient.message_type == Manager && Atom(e.xclient.data.l[1]) == Selection) {
            Owner();
            NotifyTrayCreated();
            return;
        }
        if (e.type == DestroyNotify && e.xdestroywindow.window == ManagerWindow) {
            // Clearing this lets the next Owner() call pick up and watch whichever manager appears
            // next.
            ManagerWindow = 0;
            return;
        }
        TIconWindow* w = Find(e.xany.window);
        if (!w)
            return;
        switch (e.type) {
        case Expose:
            // Only the last Expose in a series redraws, so the icon is painted once per series.
            if (e.xexpose.count == 0)
                Draw(*w);
            break;
        case ConfigureNotify: Draw(*w); break;
        // A tray that went away gives its icons back to the root window: no
        // stray squares on the desktop.
        case ReparentNotify:
            if (e.xreparent.parent == Root)
                XUnmapWindow(Dpy, w->Win);
            break;
        case ButtonPress: {
            const unsigned button = e.xbutton.button;
            if (button == Button1) {
                // Example: presses at 1000 and 1300 with a 500 ms double-click time give a double
                // click, and LastPress resets to 0 so a third press starts a new pair.
                const bool twice = w->LastPress && e.xbutton.time - w->LastPress <= GetDoubleClickTime();
                w->LastPress = twice ? 0 : e.xbutton.time;
                Post(*w, twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
            } else if (button == Button2 || button == Button3) {
                Post(*w, button == Button3 ? WM_RBUTTONDOWN : WM_MBUTTONDOWN);
            }
            break;
        }
        case ButtonRelease:
            // Only buttons 1 to 3 are reported; wheel buttons 4 and 5 are dropped on both press
            // and release.
            if (e.xbutton.button >= Button1 && e.xbutton.button <= Button3)
                Post(*w, e.xbutton.button == Button1   ? WM_LBUTTONUP
                         : e.xbutton.button == Button3 ? WM_RBUTTONUP
                                                       : WM_MBUTTONUP);
            break;
        case EnterNotify:
        case MotionNotify: Post(*w, WM_MOUSEMOVE); break;
        case LeaveNotify: Post(*w, WM_MOUSELEAVE); break;
        default: break;
        }
    }
};

TX11Tray::TX11Tray(const std::string& display, TNoteSender notes)
    : state_(std::make_unique<TState>()), notes_(std::move(notes))
{
    TState& s = *state_;
    s.Dpy = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    // Without both a connection and the wake pipe, Dpy is left null, so no thread starts and every
    // call fails.
    if (!s.Dpy || pipe2(wake_, O_CLOEXEC) != 0) {
        if (s.Dpy)
            XCloseDisplay(s.Dpy);
        s.Dpy = nullptr;
        return;
    }
    WatchErrors(s.Dpy, true);
    // ReadOffMainThread is called before any other request on the new connection.
    ReadOffMainThread(s.Dpy);
    const int screen = DefaultScreen(s.Dpy);
    s.Root = RootWindow(s.Dpy, screen);
    s.Selection = XInternAtom(s.Dpy, ("_NET_SYSTEM_TRAY_S" + std::to_string(screen)).c_str(), False);
    s.Opcode = XInternAtom(s.Dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
    s.Manager = XInternAtom(s.Dpy, "MANAGER", False);
    s.XEmbedInfo = XInternAtom(s.Dpy, "_XEMBED_INFO", False);
    s.NetWmName = XInternAtom(s.Dpy, "_NET_WM_NAME", False);
    s.Utf8 = XInternAtom(s.Dpy, "UTF8_STRING", False);
    // A manager announces itself to the root window.
    XSelectInput(s.Dpy, s.Root, StructureNotifyMask);
    s.Owner();
    XFlush(s.Dpy);
    // The thread starts only once everything it reads has been set up.
    watcher_ = std::thread([this] { Watch(); });
}

TX11Tray::~TX11Tray()
{
    if (watcher_.joinable()) {
        // A 'q' byte on the pipe ends Watch; join waits for it before the descriptors and the
        // display are closed.
        const char quit = 'q';
        (void)!write(wake_[1], &quit, 1);
        watcher_.join();
    }
    for (int fd : wake_)
        if (fd >= 0)
            close(fd);
    if (state_->Dpy) {
        XCloseDisplay(state_->Dpy);
        WatchErrors(state_->Dpy, false);
    }
}

// Each pass drains the queue under the lock, then sleeps in poll until the socket or the pipe has
// data.
void TX11Tray::Watch()
{
    Display* dpy = state_->Dpy;
    for (;;) {
        pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {wake_[0], POLLIN, 0}};
        {
            // Replies read by the other calls may have queued events already.
            // The last XPending sends what the handlers asked for; a flush
            // after it would read events off the socket into the queue,
            // where the poll below would not see them until the next event.
            std::lock_guard lock(mutex_);
            while (XPending(dpy)) {
                XEvent e;
                XNextEvent(dpy, &e);
                state_->Handle(e);
            }
            // A dead connection is never read again: the main thread ends the program.
            if (DisplayLost())
                return;
        }
        // A failed poll, as when interrupted, simply goes round again.
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents & POLLIN) {
            char c = 0;
            // Any byte other than 'q', such as Flush's 'c', just triggers another pass through the
            // queue.
            if (read(wake_[0], &c, 1) == 1 && c == 'q')
                return;
        }
    }
}

// Sends what is queued and has the watcher look at the events these calls'
// replies may have queued.
void TX11Tray::Flush()
{
    // The flush happens before waking the watcher, so the requests are sent even while it sleeps
    // in poll.
    XFlush(state_->Dpy);
    const char check = 'c';
    (void)!write(wake_[1], &check, 1);
}

bool TX11Tray::Add(const TTrayIcon& Icon)
{
    std::lock_guard lock(mutex_);
    TState& s = *state_;
    if (!s.Dpy)
        return false;
    // No icon is recorded while no tray manager runs, so the caller sees false and can add the
    // icon again later.
    const ::Window owner = s.Owner();
    if (owner == None)
        return false;
    auto& w = s.Icons[{Icon.Window, Icon.Id}];
    w.Icon = Icon;
    if (!w.Win)
        w.Win = s.Create(Icon);
    // The dock request is sent again even for a window that already exists, so an Add after a tray
    // restart re-embeds it.
    s.Dock(owner, w.Win);
    Flush();
    return true;
}

bool TX11Tray::Modify(const TTrayIcon& Icon)
{
    std::lock_guard lock(mutex_);
    TState& s = *state_;
    const auto found = s.Dpy ? s.Icons.find({Icon.Window, Icon.Id}) : s.Icons.end();
    if (found == s.Icons.end())
        return false;
    found->second.Icon = Icon;
    s.SetName(found->second.Win, Icon.Tip);
    s.Draw(found->second);
    // The icon is updated either way; the result only reports whether a manager owns the tray
    // selection now.
    const bool docked = s.Owner() != None;
    Flush();
    return docked;
}

bool TX11Tray::Delete(HWND window, UINT id)
{
    std::lock_guard lock(mutex_);
    TState& s = *state_;
    const auto found = s.Dpy ? s.Icons.find({window, id}) : s.Icons.end();
    if (found == s.Icons.end())
        return false;
    XDestroyWindow(s.Dpy, found->second.Win);
    s.Icons.erase(found);
    Flush();
    return true;
}

bool TX11Tray::Note(const TTrayIcon&, const std::string& Title, const std::string& Text, DWORD Kind)
{
    // Notes go only through the sender given to the constructor; with none set, the result is
    // false.
    return notes_ && notes_(Title, Text, Kind);
}

unsigned long TX11Tray::IconWindow(HWND window, UINT id) const
{
    std::lock_guard lock(mutex_);
    const auto found = state_->Icons.find({window, id});
    // 0 means no window exists for that pair.
    return found == state_->Icons.end() ? 0 : found->second.Win;
}

} // namespace tovrel
