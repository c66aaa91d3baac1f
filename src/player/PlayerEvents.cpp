// Play states, position reports, the end of media and the play length; the
// play and event threads; the file-open event.
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsMainThread.h"
#include "media/video/VideoRotation.h"
#include "platform/rtl/MainThread.h"
#include "player/Playback.h"
#include "player/PlaybackThread.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "player/PlayerThreads.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <utility>

namespace tovrel {

namespace {

// Whether the handler is set now (it is copied out again when it runs).
template <class Handler> bool HasHandler(TPlayerState& engine, const Handler& handler)
{
    std::lock_guard lock(engine.HandlersLock);
    return bool(handler);
}

// Runs the handler as set now, if any.
template <class Handler, class... Args> void CallHandler(TPlayerState& engine, const Handler& handler, Args&&... args)
{
    // Calling outside the lock keeps a handler that itself takes HandlersLock from deadlocking on
    // the non-recursive mutex.
    Handler current;
    {
        std::lock_guard lock(engine.HandlersLock);
        current = handler;
    }
    if (current)
        current(std::forward<Args>(args)...);
}

} // namespace

void SetPlayState(TCustomPlayer& player, TPlayState AState)
{
    TPlayerState& engine = player.Engine();
    engine.PlayState = AState;
    // With an OnState handler, every state goes to the ring. Without one, only psStop pushes
    // pekQuit, so the event thread, which ends on a psStop state or on pekQuit, still finishes
    // while other states are dropped.
    if (HasHandler(engine, engine.OnState))
        engine.FPlayEvent->PushPlayEvent(pekState, AState);
    else if (AState == psStop)
        engine.FPlayEvent->PushPlayEvent(pekQuit, 0);
}

void CheckPosition(TCustomPlayer& player)
{
    TPlayerState& engine = player.Engine();
    TPlayerOptions& options = player.Options;
    TVideoState* is = engine.FVideoState.load();
    if (!is || is->IsImage2)
        return;
    std::int64_t position;
    // The video clock wins over the audio clock. Clocks are in seconds and become microseconds
    // relative to StartTime: a clock of 12.5 with StartTime 2000000 gives 10500000.
    if (is->video_st.load()) {
        position = std::llround(VideoClock(*is) * 1000000) - is->StartTime;
    } else if (is->audio_st.load()) {
        position = std::llround(AudioClock(*is) * 1000000) - is->StartTime;
        const std::int64_t audioDuration = is->AudioDuration.load();
        // Once the audio has played its own length but the container's Duration is longer, the
        // position jumps to Duration so the end is reached: AudioDuration 9900000, Duration
        // 10000000 and position 9950000 give 10000000.
        if (audioDuration > 0 && position >= audioDuration && position < is->Duration)
            position = is->Duration;
    } else {
        return;
    }
    engine.FCurrentPTS = position;
    if (is->Duration > 0 && position >= is->Duration) {
        position = is->Duration;
        if (engine.LastPTS.load() != is->Duration)
            engine.LastPTS = 0; // so the end itself is reported
    }
    const std::int64_t last = engine.LastPTS.load();
    // OnPosition is throttled: a report is pushed only when nothing has been reported yet (kNoPTS)
    // or the position moved more than kPositionStep, and LastPTS moves on even with no handler
    // set.
    if (last == kNoPTS || std::llabs(position - last) > player::kPositionStep) {
        engine.LastPTS = position;
        if (HasHandler(engine, engine.OnPosition))
            engine.FPlayEvent->PushPlayEvent(pekPosition, position);
    }
    // The end is reported once until a seek or a new picture clears the mark, with or without video.
    if (!is->IsDevice && is->ReachEOF.load() && is->EventEOF.exchange(1) == 0)
        SetPlayState(player, psEnd);

    // PlayTime limits playback: the end point is start_time plus PlayTime when a start is set,
    // else PlayTime alone. A start of 5000000 and PlayTime of 3000000 end at 8000000.
    const std::int64_t playTime = options.PlayTime.load();
    if (playTime == kNoPTS)
        return;
    const std::int64_t startTime = options.start_time.load();
    const std::int64_t endPoint = startTime != kNoPTS ? startTime + playTime : playTime;
    if (position < endPoint)
        return;
    // While the position stays at or past the end point, this choice is made again on each later
    // call.
    switch (options.RepeatType.load()) {
    case rtStop: StopPlayback(*is); break;
    case rtLoop:
        // A loop goes back to the set start, or to 0 with sfAny when no start is set.
        if (startTime != kNoPTS)
            RequestSeekTo(*is, startTime, 0);
        else
            RequestSeekTo(*is, 0, SeekFlag(TSeekFlag::sfAny));
        break;
    case rtNone: break;
    }
}

void DoFileOpen(TCustomPlayer& player)
{
    TPlayerState& engine = player.Engine();
    TPlayerOptions& options = player.Options;
    engine.RgbContext.reset(); // the hook's context belongs to the playback, so it is new as well
    TFileOpenEvent handler;
    {
        std::lock_guard lock(engine.HandlersLock);
        handler = engine.OnFileOpen;
    }
    TVideoState* is = engine.FVideoState.load();
    if (is && handler) {
        // IsImage2 playbacks report a duration of 0. Width and height stay -1 when there is no
        // video stream or its width is unknown.
        const std::int64_t duration = is->IsImage2 ? 0 : is->Duration;
        int width = -1, height = -1;
        if (AVStream* st = is->video_st.load(); st && st->codecpar->width > 0) {
            width = st->codecpar->width;
            height = st->codecpar->height;
            if (SwapsSides(UprightRotation(st)))
                std::swap(width, height); // the pictures are shown upright, so is their size
        }
        // The handler gets the screen size by reference and may change it; whatever it leaves is
        // written back to the options.
        int screenWidth = options.ScreenWidth.load(), screenHeight = options.ScreenHeight.load();
        handler(&player, duration, width, height, screenWidth, screenHeight);
        options.ScreenWidth = screenWidth;
        options.ScreenHeight = screenHeight;
    }
    // Either side still zero falls back to the host's client size; with no host, both stay as they
    // are.
    if (engine.FScreenHandle && (options.ScreenWidth.load() == 0 || options.ScreenHeight.load() == 0)) {
        const TSize size = engine.FScreenHandle->ClientSize();
        options.ScreenWidth = size.cx;
        options.ScreenHeight = size.cy;
    }
}

void RunPlayThread(TCustomPlayer& player)
{
    TPlayerState& engine = player.Engine();
    // A failing event loop is logged and the playback ended under dataLock, so the stop state and
    // StopEvent below follow either way.
    try {
        PlayerEventLoop(player);
    } catch (const std::exception& e) {
        GetFFLogger()->Log(&player, llFatal, std::string_view(std::string("PlayThread Exception: ") + e.what()));
        std::lock_guard lock(engine.FDataLock);
        EndPlayback(player);
    }
    // psStop is queued before StopEvent is set, so the event thread's last state is in the ring
    // before a waiter on StopEvent goes on.
    SetPlayState(player, psStop);
    engine.StopEvent.SetEvent();
}

namespace {

// Runs `fire` where the handlers expect it: in the main thread (marked as inside
// a handler) or in the event thread.
void Deliver(TCustomPlayer& player, const std::function<void()>& fire)
{
    TPlayerState& engine = player.Engine();
    // InHandler is saved and restored, so a nested delivery leaves the outer value in place.
    const auto inHandler = [&] {
        const bool outer = engine.InHandler;
        engine.InHandler = true;
        fire();
        engine.InHandler = outer;
    };
    try {
        // With TriggerEventInMainThread off, handlers run on this event thread and InHandler is
        // not touched.
        if (player.Options.TriggerEventInMainThread.load())
            CallInMainThread(inHandler);
        else
            fire();
    } catch (const EMainThreadStopped&) {
        // Nobody listens any more.
    } catch (const std::exception& e) {
        // Any other exception thrown while delivering is passed to ReportError instead of ending
        // the event thread.
        ReportError(player, e.what(), false);
    }
}

// OnPosition and OnState with the value being delivered, when assigned.
void DoPosition(TCustomPlayer& player, std::int64_t pts)
{
    TPlayerState& engine = player.Engine();
    CallHandler(engine, engine.OnPosition, &player, pts);
}

void DoState(TCustomPlayer& player, TPlayState state)
{
    TPlayerState& engine = player.Engine();
    CallHandler(engine, engine.OnState, &player, state);
}

} // namespace

void RunEventThread(TCustomPlayer& player, TPlayEvent& ring)
{
    // Entries are delivered in ring order; a pekNone entry means the ring was empty, so the thread
    // waits for one instead of spinning.
    for (;;) {
        const TPlayEventEntry entry = ring.PopPlayEvent();
        if (entry.Kind == pekPosition) {
            Deliver(player, [&player, pts = entry.value] { DoPosition(player, pts); });
        } else if (entry.Kind == pekState) {
            // The state travels in the ring as a 64-bit value and is cast back here.
            const auto state = TPlayState(entry.value);
            Deliver(player, [&player, state] { DoState(player, state); });
            // psStop is delivered before the thread ends, so the handler sees the stop.
            if (state == psStop)
                return;
        } else if (entry.Kind == pekQuit) {
            return;
        }
        if (entry.Kind == pekNone)
            ring.WaitForEntry();
    }
}

void TPlayThread::Execute()
{
    RunPlayThread(owner_);
    ReleaseSDLThreadState();
}
void TEventThread::Execute()
{
    RunEventThread(owner_, *ring_);
}

} // namespace tovrel
