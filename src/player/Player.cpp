// The player component's public operations.
#include "player/Player.h"

#include "media/loader/FFmpegLoader.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLoaderSDL.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsMainThread.h"
#include "platform/rtl/MainThread.h"
#include "player/Playback.h"
#include "player/PlayerState.h"
#include "player/PlayerText.h"
#include "player/PlayerThreads.h"

#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace tovrel {

namespace {

// Runs fn with the current playback (or nullptr) under the data lock, which the
// main thread takes while it keeps running calls: the play thread may hold it
// while a worker waits for the main thread.
template <class F> void WithPlayback(TPlayerState& engine, F&& fn)
{
    TPumpingLock lock(engine.FDataLock);
    fn(engine.FVideoState.load());
}

const char* AudioDriverName(TAudioDriver driver)
{
    switch (driver) {
    case adDirectSound: return "pulseaudio";
    case adWaveOut: return "alsa";
    default: return nullptr;
    }
}

// SDL's audio driver for this open: the chosen one, or for the default
// what the environment asked for before any open, so a driver chosen for
// an earlier open does not stay.
void ChooseAudioDriver(TAudioDriver driver)
{
    static const std::optional<std::string> fromEnvironment = []() -> std::optional<std::string> {
        if (const char* value = std::getenv("SDL_AUDIODRIVER"))
            return value;
        return std::nullopt;
    }();
    if (const char* name = AudioDriverName(driver))
        setenv("SDL_AUDIODRIVER", name, 1);
    else if (fromEnvironment)
        setenv("SDL_AUDIODRIVER", fromEnvironment->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

bool StartSDLInWindow(TCustomPlayer& player, TPlayerHost* AScreenHandle)
{
    ChooseAudioDriver(player.Options.AudioDriver);
    if (SDL.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportError(player,
                    PlayerText("Could not initialize SDL with ScreenHandle(%u): %s",
                               unsigned(reinterpret_cast<std::uintptr_t>(AScreenHandle)), SDL.SDL_GetError()),
                    true);
        return false;
    }
    player.Engine().SdlStarted = true;
    if (const char* name = SDL.SDL_GetCurrentAudioDriver())
        FF.av_log(nullptr, AV_LOG_DEBUG, "using audio driver: %s\n", name);
    return true;
}

void WaitForPlaybackStop(TCustomPlayer& player)
{
    TPlayerState& engine = player.Engine();
    if (!engine.PlayThread)
        return;
    for (int tries = 1;;) {
        if (TMainThread::WaitPumping(engine.StopEvent, 100) == TWaitResult::wrSignaled)
            return;
        ProcessPendingMessages();
        // With the playback gone the play thread is only finishing: the join after this waits for it.
        if (!engine.FVideoState.load())
            return;
        std::unique_lock lock(engine.FDataLock, std::defer_lock);
        if (!TMainThread::WaitPumping([&] { return lock.try_lock(); }, 100))
            continue;
        ++tries;
        TVideoState* is = engine.FVideoState.load();
        if (!is)
            return;
        if ((tries > 10 && is->Reading.load()) || tries > 20) {
            // The playback ignores the quit request: end it here; the play thread then finds none.
            EndPlayback(player);
            engine.Events.Push(TPlayerEvent::Quit);
            return;
        }
        PostQuitRequest(*is);
    }
}

void JoinThreads(TPlayerState& engine)
{
    if (engine.PlayThread) {
        engine.PlayThread->WaitFor();
        engine.PlayThread.reset();
    }
    // A handler run by the event thread cannot wait for that thread: it is joined
    // by a later Open, Stop or the destructor.
    if (TMainThread::IsCurrent() && engine.InHandler)
        return;
    if (engine.EventThread)
        engine.RetiredEventThreads.push_back(std::move(engine.EventThread));
    for (std::unique_ptr<TEventThread>& thread : engine.RetiredEventThreads) {
        thread->Ring().PushPlayEvent(pekQuit, 0); // ends it also when its psStop was taken by a newer state
        thread->WaitFor();
    }
    engine.RetiredEventThreads.clear();
}

// Pause, Resume and TogglePause: flip when `wanted` allows it, stepping off, report the new state.
void SwitchPause(TCustomPlayer& player, int wanted)
{
    WithPlayback(player.Engine(), [&](TVideoState* is) {
        if (!is || (wanted >= 0 && is->paused.load() == (wanted != 0)))
            return;
        TogglePlaybackPause(*is);
        player.Engine().Step = false;
        SetPlayState(player, is->paused.load() ? psPause : psResume);
    });
}

void SeekWith(TPlayerState& engine, const std::function<void(TVideoState&)>& request, bool waitForSeekEnd)
{
    bool hasPlayback = false, hasVideo = false;
    WithPlayback(engine, [&](TVideoState* is) {
        if (!is)
            return;
        hasPlayback = true;
        hasVideo = is->video_st.load() != nullptr;
        request(*is);
    });
    if (!hasPlayback || !waitForSeekEnd)
        return;
    TMainThread::WaitPumping(engine.FSeekEvent);
    if (hasVideo)
        TMainThread::WaitPumping(engine.FPictEvent);
}

// The current playback's stream of one kind, or -1.
int StreamIndexOf(const TVideoState* is, int mediaType)
{
    if (!is)
        return -1;
    switch (mediaType) {
    case AVMEDIA_TYPE_VIDEO: return is->video_stream.load();
    case AVMEDIA_TYPE_AUDIO: return is->audio_stream.load();
    default: return is->subtitle_stream.load();
    }
}

// Writing the stream of a kind switches only to another stream.
void SwitchStreamOf(TPlayerState& engine, int mediaType, int index)
{
    WithPlayback(engine, [&](TVideoState* is) {
        if (is && index != StreamIndexOf(is, mediaType))
            SwitchStream(*is, mediaType, index);
    });
}

} // namespace

TCustomPlayer::TCustomPlayer() : engine_(std::make_unique<TPlayerState>())
{
    ResetPlaybackSettings(*this);
}

TCustomPlayer::~TCustomPlayer()
{
    SetOnPosition(nullptr);
    SetOnState(nullptr);
    SetOnHook(nullptr);
    Stop(true);
    JoinThreads(*engine_);
}

bool TCustomPlayer::AVLibLoaded() const
{
    return GlobalFFmpegLoader().Loaded(PlayerLibraries);
}

bool TCustomPlayer::LoadAVLib(const std::string& APath)
{
    std::string message;
    if (GlobalFFmpegLoader().LoadAVLib(PlayerLibraries, APath, message))
        return true;
    SetLastErrMsg(*this, message);
    return false;
}

void TCustomPlayer::UnloadAVLib()
{
    GlobalFFmpegLoader().Unload(PlayerLibraries);
}

bool TCustomPlayer::Open(const std::string& AFileName, TPlayerHost* AScreenHandle, bool APaused)
{
    if (!AVLibLoaded()) {
        ReportError(*this, "libav or libsdl not loaded.", true);
        return false;
    }
    Stop(true);
    if (!StartSDLInWindow(*this, AScreenHandle))
        return false;
    if (Options.DisableDisplay)
        Options.DisableVideo = true;
    TPlayerState& engine = *engine_;
    engine.FScreenHandle = AScreenHandle; // the play thread draws for it
    if (!Options.DisableDisplay && AScreenHandle)
        engine.FullScreenSize = AScreenHandle->ScreenSize();
    engine.Events.Clear();
    // A new ring: an event thread still delivering the last playback keeps the old one.
    if (engine.EventThread)
        engine.RetiredEventThreads.push_back(std::move(engine.EventThread));
    engine.FPlayEvent = std::make_shared<TPlayEvent>();
    // The playback's first state goes into the ring before its threads run:
    // the ring keeps only the newest of pending states, so a psPlay pushed
    // after a short file's psEnd or a paused open's psPause would replace it.
    const TPlayState before = engine.PlayState.load();
    SetPlayState(*this, psPlay);
    if (!CreatePlayback(*this, AFileName, Options.FileIformat, APaused)) {
        engine.PlayState = before; // nothing delivers that ring's entries
        engine.FScreenHandle = nullptr;
        QuitSDL(*this);
        return false;
    }
    engine.FileName = AFileName;
    engine.Probe->SetFileHandle(engine.FVideoState.load()->ic);
    if (Options.TriggerEventInMainThread.load())
        CallInMainThread([this] { DoFileOpen(*this); });
    else
        DoFileOpen(*this);
    // Marked running before the play thread exists, so a Stop right now waits for it.
    engine.StopEvent.ResetEvent();
    engine.EventThread = std::make_unique<TEventThread>(*this, engine.FPlayEvent);
    engine.PlayThread = std::make_unique<TPlayThread>(*this);
    engine.EventThread->Start();
    engine.PlayThread->Start();
    return true;
}

void TCustomPlayer::Stop(bool waitForStop)
{
    WithPlayback(*engine_, [](TVideoState* is) {
        if (is)
            StopPlayback(*is);
    });
    if (!waitForStop)
        return;
    WaitForPlaybackStop(*this);
    JoinThreads(*engine_);
    QuitSDL(*this);
}

void TCustomPlayer::Pause()
{
    SwitchPause(*this, 1);
}
void TCustomPlayer::Resume()
{
    SwitchPause(*this, 0);
}
void TCustomPlayer::TogglePause()
{
    SwitchPause(*this, -1);
}

void TCustomPlayer::StepToNextFrame()
{
    WithPlayback(*engine_, [&](TVideoState* is) {
        if (!is)
            return;
        // Stepping is on before the playback runs, so the next stored picture pauses it again.
        const bool wasStepping = engine_->Step.exchange(true);
        if (is->paused.load())
            TogglePlaybackPause(*is);
        if (!wasStepping)
            SetPlayState(*this, psStep);
    });
}

void TCustomPlayer::ToggleAudioDisplay()
{
    WithPlayback(*engine_, [](TVideoState* is) {
        if (!is)
            return;
        is->show_audio = (is->show_audio.load() + 1) % 3;
        is->Wake.Notify();
        PostRedrawRequest(*is);
    });
}

void TCustomPlayer::Seek(std::int64_t pts, TSeekFlags seekFlags, bool waitForSeekEnd)
{
    SeekWith(
        *engine_, [&](TVideoState& is) { RequestSeekTo(is, pts, seekFlags); }, waitForSeekEnd);
}

void TCustomPlayer::Seek(double ADelta, TSeekFlags seekFlags, bool waitForSeekEnd)
{
    SeekWith(
        *engine_, [&](TVideoState& is) { RequestSeekBy(is, ADelta, seekFlags); }, waitForSeekEnd);
}

bool TCustomPlayer::Paused() const
{
    bool paused = true;
    WithPlayback(*engine_, [&](TVideoState* is) { paused = !is || is->paused.load(); });
    return paused;
}

int TCustomPlayer::AudioStreamIndex() const
{
    return StreamIndexOf(engine_->FVideoState.load(), AVMEDIA_TYPE_AUDIO);
}
int TCustomPlayer::VideoStreamIndex() const
{
    return StreamIndexOf(engine_->FVideoState.load(), AVMEDIA_TYPE_VIDEO);
}
int TCustomPlayer::SubtitleStreamIndex() const
{
    return StreamIndexOf(engine_->FVideoState.load(), AVMEDIA_TYPE_SUBTITLE);
}

void TCustomPlayer::SetAudioStreamIndex(int index)
{
    SwitchStreamOf(*engine_, AVMEDIA_TYPE_AUDIO, index);
}
void TCustomPlayer::SetVideoStreamIndex(int index)
{
    SwitchStreamOf(*engine_, AVMEDIA_TYPE_VIDEO, index);
}
void TCustomPlayer::SetSubtitleStreamIndex(int index)
{
    SwitchStreamOf(*engine_, AVMEDIA_TYPE_SUBTITLE, index);
}

void TCustomPlayer::HostResized(int width, int height)
{
    Options.ScreenWidth = width;
    Options.ScreenHeight = height;
    WithPlayback(*engine_, [this](TVideoState* is) {
        if (is)
            engine_->Events.Push(TPlayerEvent::Resized);
    });
}

void TCustomPlayer::HostExposed()
{
    WithPlayback(*engine_, [this](TVideoState* is) {
        if (is)
            engine_->Events.Push(TPlayerEvent::Exposed);
    });
}

void TCustomPlayer::SetAspectRatio(float value)
{
    if (Options.AspectRatio.exchange(value) == value)
        return;
    WithPlayback(*engine_, [](TVideoState* is) {
        if (is)
            PostRedrawRequest(*is);
    });
}

void TCustomPlayer::SetShowAudio(TShowAudio value)
{
    Options.ShowAudio = value;
    WithPlayback(*engine_, [&](TVideoState* is) {
        if (is && is->audio_st.load() && !Options.DisableDisplay) {
            is->show_audio = int(value);
            is->Wake.Notify();
        }
    });
}

std::string TCustomPlayer::Format() const
{
    return Options.FileIformat && Options.FileIformat->name ? Options.FileIformat->name : "";
}

void TCustomPlayer::SetFormat(const std::string& name)
{
    if (!AVLibLoaded()) {
        ReportError(*this, "libav or libsdl not loaded.", true);
        return;
    }
    if (name.empty()) {
        Options.FileIformat = nullptr;
        return;
    }
    const AVInputFormat* format = FF.av_find_input_format(name.c_str());
    if (!format)
        throw EPlayerError(PlayerText("Unknown input format: %s", name.c_str()));
    Options.FileIformat = format;
}

const std::string& TCustomPlayer::FileName() const
{
    return engine_->FileName;
}
TPlayerHost* TCustomPlayer::ScreenHandle() const
{
    return engine_->FScreenHandle;
}
const std::string& TCustomPlayer::About() const
{
    return engine_->About;
}
void TCustomPlayer::SetAbout(const std::string& value)
{
    engine_->About = value;
}
TAVProbe& TCustomPlayer::AVProbe()
{
    return *engine_->Probe;
}
std::int64_t TCustomPlayer::CurrentPTS() const
{
    return engine_->FCurrentPTS.load();
}
TPlayState TCustomPlayer::PlayState() const
{
    return engine_->PlayState.load();
}
bool TCustomPlayer::Seeking() const
{
    return engine_->FSeeking.load();
}
const TVideoSurface& TCustomPlayer::Surface() const
{
    return engine_->Surface;
}

std::string TCustomPlayer::LastErrMsg() const
{
    std::lock_guard lock(engine_->HandlersLock);
    return engine_->LastErrMsg;
}

void TCustomPlayer::SetOnFileOpen(TFileOpenEvent handler)
{
    std::lock_guard lock(engine_->HandlersLock);
    engine_->OnFileOpen = std::move(handler);
}
void TCustomPlayer::SetOnPosition(TPositionEvent handler)
{
    std::lock_guard lock(engine_->HandlersLock);
    engine_->OnPosition = std::move(handler);
}
void TCustomPlayer::SetOnState(TPlayStateEvent handler)
{
    std::lock_guard lock(engine_->HandlersLock);
    engine_->OnState = std::move(handler);
}
void TCustomPlayer::SetOnHook(THookEvent handler)
{
    std::lock_guard lock(engine_->HandlersLock);
    engine_->OnHook = std::move(handler);
}

// The component's side of the engine (Playback.h).

void ReportError(TCustomPlayer& player, const std::string& message, bool store)
{
    GetFFLogger()->Log(&player, llError, std::string_view(message));
    if (store)
        SetLastErrMsg(player, message);
}

void SetLastErrMsg(TCustomPlayer& player, const std::string& message)
{
    std::lock_guard lock(player.Engine().HandlersLock);
    player.Engine().LastErrMsg = message;
}

void ResetPlaybackSettings(TCustomPlayer& player)
{
    TPlayerState& engine = player.Engine();
    TPlayerOptions& options = player.Options;
    engine.LastPTS = kNoPTS;
    engine.FCurrentPTS = -1;
    engine.Step = false;
    options.wanted_video_stream = -1;
    options.wanted_audio_stream = -1;
    options.wanted_subtitle_stream = -1;
    options.seek_by_bytes = -1;
    options.start_time = kNoPTS;
    options.PlayTime = kNoPTS;
    options.RepeatType = rtStop;
    options.VerticalFlip = false;
    engine.FSeekEvent.SetEvent();
    engine.FPictEvent.SetEvent();
    engine.FSeeking = false;
}

void QuitSDL(TCustomPlayer& player)
{
    if (player.Engine().SdlStarted.exchange(false))
        SDL.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace tovrel
