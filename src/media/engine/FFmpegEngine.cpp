/*
 * Runs one conversion job through its transcoder and manages its life cycle. Reinitialize prepares
 * the job; StartConvert or StartConvertOn then goes through BeginRun, which checks the state and
 * file counts under stateLock_. DoConvert runs in the caller, on the job's own thread or on a task
 * worker: it passes the pause gates, transcodes, closes any codecs still listed, cleans up outputs
 * and fires FOnTerminate through DoTerminate. Stop sets FBroken and wakes the gates; waiting pumps
 * the main thread until FStopEvent or FTermEvent is set. Exceptions inside a run are caught by
 * Guarded and kept as the job's fatal message instead of propagating.
 */
#include "media/engine/FFmpegEngine.h"

#include "media/engine/FFmpegEngineErrors.h"
#include "media/engine/FFmpegOptions.h"
#include "media/engine/FFmpegTasksWorkers.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtils.h"
#include "media/loader/UnicodeProtocol.h"
#include "media/preview/Previewer.h"
#include "platform/rtl/MainThread.h"

#include <algorithm>
#include <filesystem>

namespace tovrel {

namespace {

void LogEngineError(const void* sender, const std::string& message)
{
    // Logs at llQuiet with the job as sender.
    GetFFLogger()->Log(sender, llQuiet, std::string_view(message));
}

} // namespace

TCriticalSection& PostHookLock()
{
    // One lock for every job, created on first use.
    static TCriticalSection lock;
    return lock;
}

namespace {

// Frees a job's previewer under PostHookLock (taken pumping on the main thread).
void ReleasePreviewer(std::unique_ptr<TPreviewer>& previewer)
{
    TPumpingLock lock(PostHookLock());
    previewer.reset();
}

} // namespace

class TCustomFFmpeg::TConvertThread : public TThread {
public:
    explicit TConvertThread(TCustomFFmpeg& owner) : TThread(true), FOwner(owner) {}
    ~TConvertThread() override
    {
        try {
            TerminateAndWait();
        } catch (const std::logic_error&) {
            // Never started (WorkerNotStarted): there is nothing to wait for.
        }
    }

protected:
    // Goes through RunWorker, so FStopEvent is set however the conversion leaves.
    void Execute() override { FOwner.RunWorker(); }

private:
    TCustomFFmpeg& FOwner;
};

class TCustomFFmpeg::TDoTerminateThread : public TThread {
public:
    explicit TDoTerminateThread(TCustomFFmpeg& owner) : TThread(true), FOwner(owner) {}
    ~TDoTerminateThread() override { TerminateAndWait(); }

protected:
    // Runs DoTerminate for a job that never converted, so FOnTerminate still fires; FTermEvent is
    // set when it ends.
    void Execute() override { FOwner.RunTerminateHelper(); }

private:
    TCustomFFmpeg& FOwner;
};

TCustomFFmpeg::TCustomFFmpeg(int AMaxFiles, std::unique_ptr<TTranscoder> transcoder)
    : FMaxFiles(AMaxFiles), transcoder_(std::move(transcoder))
{
    // kMinFiles..kMaxFiles bound the file count, as the message states.
    if (AMaxFiles < kMinFiles || AMaxFiles > kMaxFiles)
        throw EAssertionFailed("AMaxFiles must lie in 1..512");
    if (!transcoder_)
        throw EAssertionFailed("A conversion job needs a transcoder");
    // The tables that grow as entries are made start empty: a list holds a
    // task for every file, and its full-size tables were half a row's memory.
    const auto files = static_cast<std::size_t>(AMaxFiles);
    // These per-file tables keep exactly AMaxFiles slots; Cleanup nulls their entries but keeps
    // their size.
    Finput_files.assign(files, nullptr);
    Finput_files_ts_offset.assign(files, 0);
    Finput_files_ts_scale.assign(files, {});
    Foutput_files.assign(files, nullptr);
    ResetOptions();
}

TCustomFFmpeg::~TCustomFFmpeg()
{
    // Stops and waits for a started worker before the thread objects are destroyed, so no thread
    // still runs when Cleanup frees the media.
    Stop(true);
    // A never-started job may have its terminate helper still running.
    if (terminator_)
        TMainThread::WaitPumping(FTermEvent);
    worker_.reset();
    terminator_.reset();
    try {
        // Errors are logged rather than rethrown, because this runs in a destructor.
        Cleanup();
    } catch (const std::exception& e) {
        LogEngineError(this, e.what());
    }
}

void TCustomFFmpeg::ResetOptions()
{
    // Overwrites only the TFFmpegPendingOptions base with its defaults, then resets the option
    // table, post hooks and fatal flag.
    static_cast<TFFmpegPendingOptions&>(*this) = TFFmpegPendingOptions{};
    InitFFOptions(FOptions);
    FPostHooks.store({});
    FFatalException = false;
}

void TCustomFFmpeg::Reinitialize()
{
    // Without loaded libraries nothing is reset and PrepareJob is not called.
    if (!transcoder_->LibrariesLoaded())
        return;
    Cleanup();
    ResetOptions();
    FJoinMode = false;
    {
        std::lock_guard lock(stateLock_);
        FConverting = false;
        FTerminated = false;
        terminating_ = false;
    }
    FBroken.store(false);
    FFinished.store(false);
    transcoder_->PrepareJob(*this);
}

bool TCustomFFmpeg::BeginRun(bool useThread)
{
    std::string failure;
    {
        std::lock_guard lock(stateLock_);
        // A job already converting, terminated or terminating is refused without side effects.
        if (FConverting || FTerminated || terminating_)
            return false;
        // Outputs are checked before inputs, so a job with neither reports the missing output.
        if (Fnb_output_files == 0)
            failure = "At least one output file must be specified";
        else if (Fnb_input_files == 0)
            failure = "At least one input file must be specified";
        if (!failure.empty()) {
            // Marks the job terminating so a StopOrTerminate from now on starts no second
            // terminate helper.
            terminating_ = true;
        } else {
            FConverting = true;
            FBroken.store(false);
            FFinished.store(false);
            workerStarted_ = useThread;
            // Reset before the worker exists, so a Stop(True) from now on waits for it.
            if (useThread)
                FStopEvent.ResetEvent();
        }
    }
    // Done after the lock is released, because DoTerminate takes stateLock_ itself and runs the
    // terminate handler. The handler fires even though no run began.
    if (!failure.empty()) {
        Guarded([this] { Cleanup(); });
        RecordFatal(failure);
        DoTerminate();
        return false;
    }
    return true;
}

TThread* TCustomFFmpeg::StartConvert(bool AUseThread, TThreadPriority APriority)
{
    if (!BeginRun(AUseThread))
        return nullptr;
    if (!AUseThread) {
        // A run in the caller finishes here, and the return is nullptr just as for a refused
        // start.
        DoConvert();
        return nullptr;
    }
    worker_ = std::make_unique<TConvertThread>(*this);
    worker_->SetPriority(APriority);
    FThread = worker_.get();
    return FThread;
}

bool TCustomFFmpeg::StartConvertOn(TTaskWorkers& workers, TThreadPriority APriority)
{
    if (!BeginRun(true))
        return false;
    // If Post refuses, WorkerNotStarted undoes BeginRun's promise of a thread.
    if (!workers.Post([this] { RunWorker(); }, APriority)) {
        WorkerNotStarted("No worker thread to convert on");
        return false;
    }
    return true;
}

namespace {

// Signals `done` when `body` leaves, whichever way it leaves.
template <class Body> void RunThenSignal(TEvent& done, Body body)
{
    // The destructor sets the event even when body throws.
    struct TSignal {
        TEvent& Event;
        ~TSignal() { Event.SetEvent(); }
    } signal{done};
    body();
}

} // namespace

void TCustomFFmpeg::RunWorker()
{
    RunThenSignal(FStopEvent, [this] { DoConvert(); });
}

void TCustomFFmpeg::DoConvert()
{
    FFinished.store(false);
    PassPauseGate();
    // A Stop that came while the job waited at the gate skips the transcode but still runs the
    // closing and cleanup steps.
    Guarded([this] {
        if (!Broken())
            transcoder_->Transcode(*this);
    });
    // Each step is guarded on its own, so one that throws does not skip the rest; codecs left open
    // by a failed transcode are closed here, encoders before decoders.
    Guarded([this] { CloseEncoderList(); });
    Guarded([this] { CloseDecoderList(); });
    // A failed run's output is unplayable; a stopped one keeps its playable part.
    removeOutputs_ = FFatalException && !Broken();
    Guarded([this] { Cleanup(); });
    // Cleared, so a later Cleanup, such as the destructor's, does not delete outputs.
    removeOutputs_ = false;
    DoTerminate();
}

void TCustomFFmpeg::CloseEncoderList()
{
    FEncoderList.CloseEach([this](TAVOutputStream& st) { transcoder_->CloseEncoder(*this, st); });
}

void TCustomFFmpeg::CloseDecoderList()
{
    FDecoderList.CloseEach([this](TAVInputStream& st) { transcoder_->CloseDecoder(*this, st); });
}

void TCustomFFmpeg::DoTerminate()
{
    {
        std::lock_guard lock(stateLock_);
        FConverting = false;
        FTerminated = true;
        // FThread is cleared under the lock; the handler is then called outside it, and any
        // exception it throws is recorded as fatal.
        FThread = nullptr;
    }
    Guarded([this] {
        if (FOnTerminate)
            FOnTerminate(this);
    });
}

// Only std::exception-derived errors are caught; anything else propagates.
template <class Step> void TCustomFFmpeg::Guarded(Step step)
{
    try {
        step();
    } catch (const std::exception& e) {
        RecordFatal(e.what());
    }
}

void TCustomFFmpeg::RecordFatal(const std::string& message)
{
    LogEngineError(this, message);
    FFatalException = true;
    // Each call overwrites the message, so the last failure of a run is the one kept.
    FFatalMessage = message;
}

void TCustomFFmpeg::PassPauseGate()
{
    gate_.Pass(FBroken, &waitingAtGate_);
    // A job converting in its caller cannot be paused: nobody could open the
    // gate again while the caller waits at it.
    if (batchGate_ && workerStarted_)
        batchGate_->Pass(FBroken, &waitingAtGate_);
}

void TCustomFFmpeg::Stop(bool AWaitFor)
{
    bool workerStarted;
    {
        std::lock_guard lock(stateLock_);
        // Set for every job, so a run in the caller also sees the request through Broken().
        FBroken.store(true);
        workerStarted = workerStarted_;
    }
    // With no worker thread there is no gate to wake and no FStopEvent to wait for.
    if (!workerStarted)
        return;
    // A paused worker goes on to see the stop request.
    gate_.Wake();
    if (batchGate_)
        batchGate_->Wake();
    if (AWaitFor)
        WaitForWorkerEnd();
}

// Undoes a BeginRun whose worker never ran. FStopEvent is set so waiting callers return, and
// DoTerminate clears FConverting and fires the handler.
void TCustomFFmpeg::WorkerNotStarted(const std::string& message)
{
    {
        std::lock_guard lock(stateLock_);
        workerStarted_ = false;
    }
    worker_.reset();
    FStopEvent.SetEvent();
    Guarded([this] { Cleanup(); });
    RecordFatal(message);
    DoTerminate();
}

void TCustomFFmpeg::WaitForWorkerEnd()
{
    // Pumps on the main thread, so a worker waiting for a main-thread event can finish.
    TMainThread::WaitPumping(FStopEvent);
}

void TCustomFFmpeg::Pause()
{
    std::lock_guard lock(stateLock_);
    // Only a job running on a worker thread can be closed at the gate; Resume opens it
    // unconditionally.
    if (workerStarted_ && FConverting)
        gate_.Close();
}

void TCustomFFmpeg::Resume()
{
    gate_.Open();
}

void TCustomFFmpeg::StopOrTerminate(bool AWaitFor)
{
    bool converting = false;
    {
        std::lock_guard lock(stateLock_);
        // A converting job is stopped; a terminated or already terminating one is left alone; an
        // idle one gets a terminate helper, marked under the lock so only one is started.
        if (FConverting)
            converting = true;
        else if (FTerminated || terminating_)
            return;
        else
            terminating_ = true;
    }
    if (converting) {
        Stop(AWaitFor);
        return;
    }
    // Reset before the helper starts, so the wait below cannot pass on a signal left from earlier.
    FTermEvent.ResetEvent();
    terminator_ = std::make_unique<TDoTerminateThread>(*this);
    terminator_->Start();
    if (AWaitFor)
        TMainThread::WaitPumping(FTermEvent);
}

void TCustomFFmpeg::RunTerminateHelper()
{
    RunThenSignal(FTermEvent, [this] { DoTerminate(); });
}

void TCustomFFmpeg::Cleanup()
{
    // The previewer is freed even when the libraries are not loaded.
    ReleasePreviewer(FPreviewer);
    if (!transcoder_->LibrariesLoaded())
        return;
    // Media are released before DeleteEmptyOutputs, so each output's size is read after the
    // transcoder has finished with it.
    transcoder_->ReleaseMedia(*this);
    DeleteEmptyOutputs();
    Fnb_output_files = 0;
    Fnb_input_files = 0;
    Finput_files.assign(Finput_files.size(), nullptr);
    Foutput_files.assign(Foutput_files.size(), nullptr);
    Fintra_matrix.clear();
    Finter_matrix.clear();
    Fvstats_filename.clear();
    Fvideo_codec_name.clear();
    Faudio_codec_name.clear();
    Fsubtitle_codec_name.clear();
    Fvideo_standard.clear();
    Fvideo_rc_override_string.clear();
    Fvideo_language.clear();
    Faudio_language.clear();
    Fsubtitle_language.clear();
    Fsubtitle_codec_tag = 0;
}

void TCustomFFmpeg::DeleteEmptyOutputs()
{
    // Only files this run opened: a run that failed earlier leaves the user's
    // files as they were.
    for (const std::string& name : openedOutputs_) {
        // Names are kept in encoded form; DecodeAVFileName gives the name on disk.
        const std::string fileName = DecodeAVFileName(name);
        const bool unplayable =
            std::find(unplayableOutputs_.begin(), unplayableOutputs_.end(), name) != unplayableOutputs_.end();
        if (removeOutputs_ || unplayable || GetFileSizeByName(fileName) == 0) {
            std::error_code error;
            // Removal errors go into `error` and are ignored, so one undeletable file does not
            // stop the loop.
            std::filesystem::remove(fileName, error);
        }
    }
    // The lists are cleared, so the next run starts with no remembered outputs or inputs.
    openedOutputs_.clear();
    unplayableOutputs_.clear();
    outputFileNames_.clear();
    inputFileNames_.clear();
}

void TCustomFFmpeg::SetPostHooks(TPostHooks hooks)
{
    // A worker holds this lock while it waits for the main thread to show a
    // frame, so the main thread keeps serving its calls while it waits here.
    TPumpingLock lock(PostHookLock());
    // Switching the preview off frees its window, never one a frame is being
    // painted into.
    if (!hooks.Contains(TPostHook::phPreview))
        FPreviewer.reset();
    FPostHooks.store(hooks);
}

void TCustomFFmpeg::ParseOption(const std::string& name, const std::string& value)
{
    transcoder_->ParseOption(*this, name, value);
}

bool TCustomFFmpeg::SetAVOption(const std::string& name, const std::string& value)
{
    return transcoder_->SetAVOption(*this, name, value);
}

bool TCustomFFmpeg::SetAVOptionInt(const std::string& name, std::int64_t value)
{
    // Passes the value as decimal text.
    return SetAVOption(name, std::to_string(value));
}

void TCustomFFmpeg::SetTarget(const std::string& type, const std::string& norm, const std::string& defaultNorm)
{
    transcoder_->SetTarget(*this, type, norm, defaultNorm);
}

void TCustomFFmpeg::SetPreset(const std::string& name, const std::string& value)
{
    transcoder_->SetPreset(*this, name, value);
}

bool TCustomFFmpeg::OpenInputFile(const std::string& fileName)
{
    if (!transcoder_->OpenInputFile(*this, fileName))
        return false;
    // The name is recorded only when the transcoder opened the file.
    inputFileNames_.push_back(fileName);
    return true;
}

int TCustomFFmpeg::OpenOutputFile(const std::string& fileName, bool join)
{
    if (!transcoder_->OpenOutputFile(*this, fileName, join))
        return -1;
    outputFileNames_.push_back(fileName);
    // Returns Fnb_output_files as it stands after the transcoder's open, and -1 when the open
    // failed.
    return Fnb_output_files;
}

void TCustomFFmpeg::SetStartTime(std::int64_t value)
{
    // kUnsetTime leaves the current start time unchanged.
    if (value != kUnsetTime)
        Fstart_time = value;
}

void TCustomFFmpeg::SetRecordingTime(std::int64_t value)
{
    if (value == kUnsetTime)
        return;
    Frecording_time = value;
    // A recording time also becomes the expected total output duration.
    FTotalOutputDuration = value;
}

void TCustomFFmpeg::SetProgramID(std::int32_t value)
{
    // Negative values are ignored, so the previous value stays.
    if (value >= 0)
        Fopt_programid = value;
}

void TCustomFFmpeg::SetAudioVolume(std::int32_t value)
{
    if (value >= 0)
        Faudio_volume = value;
}

void TCustomFFmpeg::SetMuxMaxDelay(float value)
{
    // Zero and negative values are ignored.
    if (value > 0)
        Fmux_max_delay = value;
}

void TCustomFFmpeg::SetMuxPreload(float value)
{
    if (value > 0)
        Fmux_preload = value;
}

void TCustomFFmpeg::AddMetadata(const std::string& key, const std::string& value)
{
    // Appended in call order; a repeated key adds a second entry.
    Fmetadata.push_back({key, value});
}

} // namespace tovrel
