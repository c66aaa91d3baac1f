// A playback's life: creation (waiting for the read thread's open), teardown,
// seek requests and the pause switch.
#include "media/loader/FFmpegLoaderEntries.h"
#include "platform/rtl/MainThread.h"
#include "player/Playback.h"
#include "player/Player.h"
#include "player/PlayerState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <system_error>

namespace tovrel {

namespace {
// Waits until the read thread's open result leaves `from`, pumping main-thread calls.
void WaitWhileOpened(TVideoState& is, int from)
{
    while (is.Opened.load() == from)
        TMainThread::WaitPumping([&] { return is.Opened.load() != from; }, 10);
}
} // namespace

// Starts the read thread and waits for its open result. On success, ownership of the state passes
// to the engine and the refresh thread starts, and the result is true. On failure, the thread is
// joined before the state is freed, and the result is false.
bool CreatePlayback(TCustomPlayer& player, const std::string& fileName, const AVInputFormat* format, bool paused)
{
    TPlayerState& engine = player.Engine();
    // Allocation is nothrow, so a failure is reported rather than thrown. The unique_ptr frees the
    // state on every failure path.
    std::unique_ptr<TVideoState> is(new (std::nothrow) TVideoState);
    if (!is) {
        ReportError(player, "av_mallocz() failed.", true);
        return false;
    }
    is->Owner = &player;
    if (paused) {
        is->paused = 1;
        is->open_paused = 1;
        engine.Step = false;
    }
    is->filename = fileName;
    is->iformat = format;
    is->av_sync_type = player.Options.av_sync_type;
    try {
        // The thread gets a raw pointer while the unique_ptr still owns the state. Both return
        // paths keep it alive: it is released to the engine, or kept until the thread is joined.
        is->parse_tid.Start([state = is.get()] { ReadThreadMain(*state); });
    } catch (const std::system_error&) {
        ReportError(player, "SDL_CreateThread() failed.", true);
        return false;
    }
    // Opened is 0 until the read thread decides: 1 means opened, -1 means failed, and -2 means its
    // clean-up is done.
    WaitWhileOpened(*is, 0);
    if (is->Opened.load() == 1) {
        TVideoState* playback = is.release();
        // The sound picture is shown only when there is no picture stream and display is enabled.
        if (!playback->video_st.load() && !player.Options.DisableDisplay)
            playback->show_audio = int(player.Options.ShowAudio.load());
        engine.FVideoState = playback;
        // The refresh thread starts only after FVideoState is published.
        playback->refresh_tid.Start([playback] { RefreshTickThread(*playback); });
        return true;
    }
    // After a failure, -1 turns into -2 as the read thread's last step, after the input is closed
    // and the quit is posted.
    WaitWhileOpened(*is, -1);
    // Joined before the unique_ptr deletes the state the thread still uses.
    is->parse_tid.Join(); // the thread has finished its clean-up
    ResetPlaybackSettings(player);
    return false;
}

void DestroyPlayback(TVideoState& is)
{
    // The abort flag makes AbortCheck end blocking reads and ends ReadThreadMain's final wait. The
    // notify wakes any waits on Wake.
    is.abort_request = 1;
    is.Wake.Notify();
    is.parse_tid.Join();
    is.refresh_tid.Join();
}

TVideoState::TVideoState()
{
    // All three queues share Wake, so a put or take wakes the read thread's WaitChange.
    for (TPacketQueue* queue : {&audioq, &videoq, &subtitleq})
        queue->SetWake(&Wake);
}

TVideoState::~TVideoState()
{
    for (TSubtitleSlot& slot : subpq)
        ReleaseSubtitle(slot);
    if (DisplaySws)
        FF.sws_freeContext(DisplaySws);
    if (rdft)
        FF.av_rdft_end(rdft);
    FF.av_freep(&rdft_data);
    FF.swr_free(&Swr);
    FF.av_frame_free(&AudioFrame);
}

void EndPlayback(TCustomPlayer& player)
{
    TPlayerState& engine = player.Engine();
    if (TVideoState* is = engine.FVideoState.load()) {
        // The threads are joined before the pointer is cleared and the state deleted.
        DestroyPlayback(*is);
        engine.FVideoState = nullptr;
        delete is;
        ResetPlaybackSettings(player);
        engine.Surface.Close();
        if (TPlayerHost* host = player.ScreenHandle())
            host->PlaybackEnded();
    }
    // Runs even when no playback exists.
    QuitSDL(player);
}

// Forward, from 5,000,000 by 5,000,000: target is 10,000,000, minimum is 5,000,002 and maximum is
// unbounded. Backward, from 15,000,000 by -5,000,000: minimum is unbounded and maximum is
// 14,999,998. A rel of 0 leaves both ends unbounded.
void SeekWindow(std::int64_t target, std::int64_t rel, std::int64_t& minimum, std::int64_t& maximum)
{
    minimum = rel > 0 ? target - rel + 2 : std::numeric_limits<std::int64_t>::min();
    maximum = rel < 0 ? target - rel - 2 : std::numeric_limits<std::int64_t>::max();
}

void RequestSeek(TVideoState& is, TSeekFlags flags, bool wait, std::int64_t target, std::int64_t rel)
{
    // While a seek is pending, a new request is dropped, not queued.
    if (is.seek_req.load())
        return;
    TPlayerState& engine = is.Owner->Engine();
    engine.FSeeking = true;
    is.seek_paused = is.paused.load();
    is.seek_pos = target;
    is.seek_rel = rel;
    is.seek_flags = SeekFlagsToAVFlags(flags);
    // The event is reset before seek_req is set; otherwise the read thread could set it first and
    // the reset would leave a waiter blocked.
    engine.FSeekEvent.ResetEvent();
    const bool hasVideo = is.video_st.load() != nullptr;
    is.seek_req = 1;
    is.Wake.Notify();
    if (!wait)
        return;
    // ServeSeek sets FSeekEvent when done. It resets FPictEvent after a successful seek with
    // pictures and sets it after a failed one.
    TMainThread::WaitPumping(engine.FSeekEvent);
    if (hasVideo)
        TMainThread::WaitPumping(engine.FPictEvent);
}

void RequestSeekTo(TVideoState& is, std::int64_t pts, TSeekFlags flags)
{
    if (flags & SeekFlag(TSeekFlag::sfByte)) {
        // In a byte seek, pts is a byte position; rel 0 leaves the window unbounded.
        RequestSeek(is, flags, false, pts, 0);
        return;
    }
    // An unknown duration limits nothing.
    std::int64_t target = is.Duration > 0 ? std::min(pts, is.Duration) : pts;
    if (is.ic->start_time != AV_NOPTS_VALUE)
        target += is.ic->start_time;
    RequestSeek(is, flags, false, target, pts <= 0 ? 1 : 0);
}

void RequestSeekBy(TVideoState& is, double delta, TSeekFlags flags)
{
    if (flags & SeekFlag(TSeekFlag::sfByte)) {
        const std::int64_t bitRate = is.ic->bit_rate;
        // Example: a delta of 10 s with bit_rate 800,000 gives 1,000,000 bytes. Without a bit
        // rate, 180,000 bytes per second are assumed.
        const double bytes = bitRate ? delta * double(bitRate) / 8.0 : delta * 180000.0;
        RequestSeek(is, flags, false, std::llround(double(is.ReadPosition.load()) + bytes), std::llround(bytes));
        return;
    }
    // Example: a clock of 12.5 s and a delta of -5 give target 7,500,000 and rel -5,000,000. The
    // maximum is then 12,499,998.
    RequestSeek(is, flags, false, std::llround((MasterClock(is) + delta) * 1000000), std::llround(delta * 1000000));
}

void StopPlayback(TVideoState& is)
{
    if (is.paused.load()) {
        TogglePlaybackPause(is);
        is.Owner->Engine().Step = false;
    }
    PostQuitRequest(is);
}

void TogglePlaybackPause(TVideoState& is)
{
    TPlayerState& engine = is.Owner->Engine();
    // A seek not served within 250 has its event set anyway.
    if (engine.FSeekEvent.WaitFor(250) == TWaitResult::wrTimeout)
        engine.FSeekEvent.SetEvent();
    if (is.paused.load()) {
        const double now = NowSeconds();
        const double shownPts = is.video_current_pts.load();
        if (is.video_current_pts_drift.load() == 0) {
            // No picture was timed yet (a paused open resumed at once): there is no
            // pause to make up for, and shifting by the clock's whole value would put
            // every later picture far in the future.
            is.frame_timer = now;
        } else {
            // pts minus drift is the time the picture clock was last set. Set at 100.0 and resumed
            // at 103.5, frame_timer moves 3.5 later.
            is.frame_timer =
                is.frame_timer.load() + now + is.video_current_pts_drift.load() - is.video_current_pts.load();
            // The picture clock moves to now unless the input's read pause returned ENOSYS.
            if (is.read_pause_return.load() != AVERROR(ENOSYS))
                is.video_current_pts = is.video_current_pts_drift.load() + now;
            is.video_current_pts_drift = is.video_current_pts.load() - now;
            // The pictures decoded while paused were timed against clocks that
            // stood still: they are timed again from now, or they would come
            // late or early together and be shown in a burst.
            RetimeQueuedPictures(is, shownPts, now);
        }
        is.paused = 0;
    } else {
        // A picture not signalled within 250 has its event set before pausing.
        if (is.video_st.load() && engine.FPictEvent.WaitFor(250) == TWaitResult::wrTimeout)
            engine.FPictEvent.SetEvent();
        is.paused = 1;
    }
    // Paused, the device is closed; playing, it is reopened and started.
    MatchAudioDeviceToPause(is);
    is.Wake.Notify();
}

void PostQuitRequest(TVideoState& is)
{
    is.Owner->Engine().Events.Push(TPlayerEvent::Quit);
}
void PostRedrawRequest(TVideoState& is)
{
    is.Owner->Engine().Events.Push(TPlayerEvent::Redraw);
}

} // namespace tovrel
