/*
 * Turns SIGTERM, SIGINT and SIGHUP into bytes on a non-blocking pipe. The constructor installs
 * OnSignal and saves the old handlers, Take drains the pipe, and the destructor restores the
 * handlers. While one object holds the pipe, another finds writeFd set and keeps -1.
 */
#include "platform/backend/TerminationSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace tovrel {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<int> writeFd{-1};
struct sigaction before[std::size(kSignals)];

void OnSignal(int)
{
    // The interrupted code must find errno as it left it.
    const int savedErrno = errno;
    const char note = 1;
    // A full pipe already says it.
    if (const int fd = writeFd.load(); fd >= 0)
        (void)!write(fd, &note, 1);
    errno = savedErrno;
}

} // namespace

TTerminationSignals::TTerminationSignals()
{
    if (writeFd.load() >= 0 || pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    writeFd = pipe_[1];
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &before[i]);
}

TTerminationSignals::~TTerminationSignals()
{
    if (pipe_[1] < 0)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &before[i], nullptr);
    // Cleared before closing, so a late signal writes nowhere rather than into a reused
    // descriptor.
    writeFd = -1;
    close(pipe_[0]);
    close(pipe_[1]);
}

bool TTerminationSignals::Take()
{
    bool came = false;
    char notes[16];
    // Reads until the empty pipe fails, so several signals count as one.
    while (pipe_[0] >= 0 && read(pipe_[0], notes, sizeof notes) > 0)
        came = true;
    return came;
}

} // namespace tovrel
