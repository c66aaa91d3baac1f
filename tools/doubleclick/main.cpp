// A double click of the left button at a point of the X screen, for the
// desktop tests.
//   doubleclick X Y
//
// A fake press is stamped when the X server gets round to it, not when it was
// sent: on a busy machine another client (a window manager holding the server,
// or the sender's own scheduling) can put more than the double-click time
// between two separately sent clicks, and the server then rightly reports two
// single clicks. The four events are sent while this client holds the server,
// so they are stamped together, as a user's quick double click is.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    char* xEnd = nullptr;
    char* yEnd = nullptr;
    const long x = argc == 3 ? std::strtol(argv[1], &xEnd, 10) : 0;
    const long y = argc == 3 ? std::strtol(argv[2], &yEnd, 10) : 0;
    if (argc != 3 || xEnd == argv[1] || *xEnd || yEnd == argv[2] || *yEnd || x < 0 || y < 0) {
        std::fprintf(stderr, "usage: doubleclick X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "doubleclick: cannot open the display\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "doubleclick: the display has no XTEST extension\n");
        XCloseDisplay(display);
        return 1;
    }
    constexpr unsigned kLeftButton = 1;
    XGrabServer(display);
    // Moved here too: a move another client sent just before may not have
    // been carried out yet.
    XTestFakeMotionEvent(display, -1, int(x), int(y), CurrentTime);
    for (int click = 0; click < 2; ++click) {
        XTestFakeButtonEvent(display, kLeftButton, True, CurrentTime);
        XTestFakeButtonEvent(display, kLeftButton, False, CurrentTime);
    }
    XUngrabServer(display);
    // Everything above has been carried out once the server answers.
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
