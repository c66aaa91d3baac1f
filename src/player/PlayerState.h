#pragma once
// The player component's engine state, shared by the component (Player*.cpp)
// and the playback engine (Playback*.cpp); nothing outside the player includes
// it but the player's tests. Each group of fields names the thread or lock that
// owns it. One playback's own record is TVideoState (VideoState.h).
#include "media/loader/FFmpegUtilsRGB.h"
#include "media/probe/AVProbeFrames.h"
#include "platform/rtl/Sync.h"
#include "player/PlayEvent.h"
#include "player/PlayerEventQueue.h"
#include "player/PlayerThreads.h"
#include "player/PlayerTypes.h"
#include "player/VideoSurface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tovrel {

struct TVideoState;

struct TPlayerState {
    // Main thread only.
    std::unique_ptr<TAVProbe> Probe = std::make_unique<TAVProbe>();
    std::string FileName;
    std::string About;
    bool InHandler = false;                         // a handler called by the event thread is running
    std::unique_ptr<TRGBConvertContext> RgbContext; // CurrentFrame's bitmap
    std::unique_ptr<TPlayThread> PlayThread;
    std::unique_ptr<TEventThread> EventThread;
    // Event threads left running by a handler that stopped or reopened the player; joined later.
    std::vector<std::unique_ptr<TEventThread>> RetiredEventThreads;

    // Set by the main thread while no playback runs; read by the playback's threads.
    TPlayerHost* FScreenHandle = nullptr;
    // The host's screen size when the playback was opened: the full-screen surface's size.
    TSize FullScreenSize{0, 0};
    // The ring of the current playback; each playback's event thread keeps its own.
    std::shared_ptr<TPlayEvent> FPlayEvent = std::make_shared<TPlayEvent>();

    // dataLock: held by the play thread while it handles one event, by the main
    // thread's operations on the playback (entered pumping) and by the forced
    // teardown. The playback is replaced only under it, or by Open before the
    // play thread exists; the pointer itself is read anywhere.
    TCriticalSection FDataLock;
    std::atomic<TVideoState*> FVideoState{nullptr};

    // handlersLock: the handlers (copied out before they run) and the last error.
    std::mutex HandlersLock;
    TFileOpenEvent OnFileOpen;
    TPositionEvent OnPosition;
    TPlayStateEvent OnState;
    THookEvent OnHook;
    std::string LastErrMsg;

    // Atomics, read anywhere.
    std::atomic<std::int64_t> FCurrentPTS{-1};         // written by CheckPosition
    std::atomic<std::int64_t> LastPTS{kNoPTS};         // the last reported position (CheckPosition)
    std::atomic<TPlayState> PlayState{psStop};         // SetPlayState
    std::atomic<bool> SdlStarted{false};               // Open starts SDL's audio, whoever ends the playback quits it
    std::atomic<bool> FSeeking{false};                 // a seek is asked for and its picture not yet stored
    std::atomic<bool> Step{false};                     // the next stored picture pauses the playback again
    std::atomic<std::int64_t> Faudio_callback_time{0}; // written by the SDL audio callback, read by the scope

    // Safe from any thread: each keeps its own lock.
    TPlayerEventQueue Events; // the play thread waits on it
    TVideoSurface Surface;    // the play thread draws, hosts paint
    TEvent FSeekEvent{true, true};
    TEvent FPictEvent{true, true};
    TEvent StopEvent{true, true};
};

} // namespace tovrel
