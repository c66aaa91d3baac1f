#include "platform/backend/X11DisplayLoss.h"

#include "platform/rtl/MainThread.h"
#include "platform/wm/Backend.h"
#include "platform/wm/Termination.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tovrel {

namespace {

std::atomic<bool> lost{false};
std::atomic<bool> told{false};

void TellOnce(const char* display)
{
    if (!told.exchange(true))
        std::fprintf(stderr, "%s: the connection to the X display %s was lost\n", program_invocation_short_name,
                     display && *display ? display : "(unknown)");
}

int OnLostConnection(Display* display)
{
    lost = true;
    TellOnce(DisplayString(display));
    if (TMainThread::IsCurrent())
        EndForLostDisplay();
    Backend().Wake();
    return 0;
}

// Xlib calls it after the handler above returns, in place of exit().
void StayAfterLoss(Display*, void*) {}

} // namespace

void WatchForDisplayLoss()
{
    XSetIOErrorHandler(&OnLostConnection);
}

void ReadOffMainThread(Display* display)
{
    XSetIOErrorExitHandler(display, &StayAfterLoss, nullptr);
}

bool DisplayLost()
{
    return lost;
}

void EndForLostDisplay()
{
    TellOnce(std::getenv("DISPLAY"));
    std::fflush(stderr);
    // The program's own end first (its files closed as a stop closes them),
    // bounded: work that cannot end in time is cut off by the alarm's default
    // action rather than left running without a display.
    constexpr unsigned kEndWithinSeconds = 10;
    std::signal(SIGALRM, SIG_DFL);
    alarm(kEndWithinSeconds);
    EndWorkForLostDisplay();
    _exit(1);
}

} // namespace tovrel
