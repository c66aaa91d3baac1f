/*
 * Runs a body on its own std::thread; afterwards the thread frees SDL's per-thread state and sets
 * a shared event, which Join waits on while pumping main-thread calls before joining.
 */
#include "player/PlaybackThread.h"

#include "media/loader/FFmpegLoaderSDL.h"
#include "platform/rtl/MainThread.h"

namespace tovrel {

void TPlaybackThread::Start(std::function<void()> body)
{
    auto ended = std::make_shared<TEvent>(true, false);
    thread_ = std::thread([body = std::move(body), ended] {
        body();
        ReleaseSDLThreadState();
        ended->SetEvent();
    });
    ended_ = std::move(ended);
}

void TPlaybackThread::Join()
{
    if (!thread_.joinable())
        return;
    TMainThread::WaitPumping(*ended_);
    thread_.join();
}

void ReleaseSDLThreadState()
{
    if (SDL.SDL_TLSCleanup)
        SDL.SDL_TLSCleanup();
}

} // namespace tovrel
