// Asks the window manager to add or remove a state of a window, as a pager
// or a key binding of the manager's does (the _NET_WM_STATE request).
//   netwm_state WINDOW add|remove STATE     STATE: FULLSCREEN, ABOVE, ...
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const bool add = argc == 4 && std::strcmp(argv[2], "add") == 0;
    if (argc != 4 || (!add && std::strcmp(argv[2], "remove") != 0)) {
        std::fprintf(stderr, "usage: netwm_state WINDOW add|remove STATE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "netwm_state: cannot open the display\n");
        return 1;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(std::strtoul(argv[1], nullptr, 0));
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = add ? 1 : 0;
    e.xclient.data.l[1] = long(XInternAtom(display, ("_NET_WM_STATE_" + std::string(argv[3])).c_str(), False));
    e.xclient.data.l[3] = 2; // from a pager, or the user
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XCloseDisplay(display); // flushes the request
    return 0;
}
