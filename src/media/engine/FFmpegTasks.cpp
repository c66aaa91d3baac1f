#include "media/engine/FFmpegTasks.h"

#include "media/engine/FFmpegOptionsApply.h"
#include "media/loader/FFmpegLoader.h"
#include "media/loader/UnicodeProtocol.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/MainThread.h"

#include <malloc.h>

#include <algorithm>
#include <istream>
#include <ostream>

namespace tovrel {

// Workers hold the component's locks while they log, and logging may call into
// the main thread; so the main thread takes them with TPumpingLock.

TCustomFFmpegTasks::TCustomFFmpegTasks() = default;

TCustomFFmpegTasks::~TCustomFFmpegTasks()
{
    Shutdown();
}

void TCustomFFmpegTasks::Shutdown()
{
    // Nothing is delivered to a component that is going away; workers waiting
    // for an event are let go through the waits below.
    goingAway_ = true;
    delivery_.Hold();
    eventCalls_.SetStopping(true);
    {
        // Workers start their successors under this lock; from here on none does.
        TPumpingLock lock(FTerminateLock);
        FPendingTasks = 0;
    }
    // Running workers still look tasks up in the list: end them while it stands.
    for (int i = 0; i < FFFmpegList.GetCount(); ++i)
        FFFmpegList.GetItem(i)->Stop(true);
    FFFmpegList.Clear();
    taskFiles_.Clear();
    retiredTasks_.clear();
}

bool TCustomFFmpegTasks::AVLibLoaded() const
{
    return GlobalFFmpegLoader().Loaded(TaskLibraries);
}

bool TCustomFFmpegTasks::LoadAVLib(const std::string& APath)
{
    return GlobalFFmpegLoader().LoadAVLib(TaskLibraries, APath, FLastErrMsg);
}

void TCustomFFmpegTasks::UnloadAVLib()
{
    GlobalFFmpegLoader().Unload(TaskLibraries);
}

void TCustomFFmpegTasks::CheckNotWorking(const char* operation) const
{
    if (Working())
        throw ETasksWorking(Format("Cannot %s while working.", operation));
}

bool TCustomFFmpegTasks::Terminated() const
{
    TPumpingLock lock(FTerminateLock);
    return FTerminated;
}

bool TCustomFFmpegTasks::Working() const
{
    TPumpingLock lock(FTerminateLock);
    return FWorking;
}

void TCustomFFmpegTasks::SetPreview(bool on)
{
    FPreview = on;
    FFFmpegList.SetPreview(on);
}

void TCustomFFmpegTasks::SetPreviewBitmap(bool on)
{
    FPreviewBitmap = on;
    FFFmpegList.SetPreviewBitmap(on);
}

void TCustomFFmpegTasks::SetProgressInterval(int milliseconds)
{
    FProgressInterval = milliseconds <= kMinProgressInterval ? kMinProgressInterval : milliseconds;
}

std::unique_ptr<TFFmpeg> TCustomFFmpegTasks::CreateTask()
{
    auto task = std::make_unique<TFFmpeg>(FCustomMaxFiles,
                                          transcoderFactory_ ? transcoderFactory_() : CreateDefaultTranscoder());
    task->Reinitialize();
    task->SetVerbose(FVerbose);
    task->SetPostHooks(TPostHooks{}.With(TPostHook::phPreview, FPreview).With(TPostHook::phBitmap, FPreviewBitmap));
    task->FOnPreviewBitmap = [this](TCustomFFmpeg* sender, TSurface* bitmap, std::int32_t frameNumber,
                                    std::int64_t pts) { DoPreviewBitmap(sender, bitmap, frameNumber, pts); };
    task->SetBatchGate(&batchGate_);
    return task;
}

bool TCustomFFmpegTasks::OpenInput(TFFmpeg& task, const std::string& fileName, TInputOptions* options)
{
    const int index = task.nb_input_files();
    if (options)
        ApplyInputOptions(task, fileName, *options);
    else
        task.ResetInputOptions(index);
    const bool opened = task.OpenInputFile(fileName);
    if (opened && task.Finput_files[static_cast<std::size_t>(index)])
        task.GetAVProbe(index);
    if (!opened) {
        task.ResetInputOptions(index);
        FLastErrMsg = task.LastErrMsg();
    }
    return opened;
}

void TCustomFFmpegTasks::LetInputsWait(TFFmpeg& task)
{
    if (task.nb_output_files() > 0)
        task.Transcoder().SetInputsAside(task);
    for (int i = 0; i < task.nb_input_files(); ++i)
        UnicodeParkInput(task.Finput_files[static_cast<std::size_t>(i)]);
    AttachProbes(task);
}

bool TCustomFFmpegTasks::TakeInputsBack(TFFmpeg& task)
{
    const bool back = task.Transcoder().TakeInputsBack(task);
    AttachProbes(task);
    if (!back)
        FLastErrMsg = task.LastErrMsg();
    return back;
}

void TCustomFFmpegTasks::AttachProbes(TFFmpeg& task)
{
    // A probe reports on the context the transcoder reads, and on none while
    // its input is closed; it never owns it.
    for (int i = 0; i < task.nb_input_files(); ++i)
        if (TAVProbe* probe = task.AVProbe(i))
            probe->SetFileHandle(task.Finput_files[static_cast<std::size_t>(i)]);
}

TAVProbe* TCustomFFmpegTasks::GetTaskProbe(int ATaskIndex, int inputIndex) const
{
    if (ATaskIndex < 0 || ATaskIndex >= TasksCount())
        return nullptr;
    return FFFmpegList.GetItem(ATaskIndex)->AVProbe(inputIndex);
}

int TCustomFFmpegTasks::AddTask(const std::string& AFileName, TInputOptions* AOptions)
{
    CheckNotWorking("AddTask");
    std::unique_ptr<TFFmpeg> task;
    try {
        task = CreateTask();
        if (!OpenInput(*task, AFileName, AOptions))
            return -1;
        LetInputsWait(*task);
    } catch (const std::exception& e) {
        FLastErrMsg = e.what();
        return -1;
    }
    task->FOnProgress = [this](TCustomFFmpeg* sender, std::int32_t fileIndex, std::int32_t frameNumber,
                               std::int32_t fps, float quality, float bitRate, std::int64_t currentSize,
                               std::int64_t currentDuration, std::int64_t totalDuration) {
        DoProgress(sender, fileIndex, frameNumber, fps, quality, bitRate, currentSize, currentDuration, totalDuration);
    };
    task->FOnTerminate = [this](TCustomFFmpeg* sender) { DoTerminate(sender); };
    taskFiles_.Add(task.get(), TTaskFiles::TUse::Input, AFileName);
    return FFFmpegList.Add(std::move(task));
}

int TCustomFFmpegTasks::AddTask(const std::string& AFileName, const std::string& AExtOptions)
{
    TInputOptions options = InputOptionsFromText(AExtOptions);
    return AddTask(AFileName, &options);
}

int TCustomFFmpegTasks::AddTask(std::istream& AStream, const std::string& APrivateData, TInputOptions* AOptions)
{
    CheckNotWorking("AddTask");
    if (!AStream.rdbuf()) {
        FLastErrMsg = "The stream has no buffer to read";
        return -1;
    }
    auto name = std::make_unique<TMediaStreamName>(*AStream.rdbuf(), TMediaStreamName::TUse::Read, APrivateData);
    const int index = AddTask(name->Name(), AOptions);
    if (index >= 0)
        FFFmpegList.GetItem(index)->KeepStreamName(std::move(name));
    return index;
}

bool TCustomFFmpegTasks::AddInputFile(int ATaskIndex, const std::string& AFileName, TInputOptions* AOptions)
{
    CheckNotWorking("AddInputFile");
    TFFmpeg* task = nullptr;
    try {
        task = FFFmpegList.GetItem(ATaskIndex);
        if (task->nb_input_files() >= task->MaxFiles()) {
            FLastErrMsg = Format("max input files %d reached", task->MaxFiles());
            return false;
        }
    } catch (const std::exception& e) {
        FLastErrMsg = e.what();
        return false;
    }
    return AddFile(*task, TTaskFiles::TUse::Input, AFileName, [&] { return OpenInput(*task, AFileName, AOptions); });
}

bool TCustomFFmpegTasks::AddFile(TFFmpeg& task, TTaskFiles::TUse use, const std::string& fileName,
                                 const std::function<bool()>& open, const std::string* pathKey)
{
    const auto count = [&task, use] {
        return use == TTaskFiles::TUse::Input ? task.nb_input_files() : task.nb_output_files();
    };
    try {
        if (!TakeInputsBack(task))
            return false;
    } catch (const std::exception& e) {
        FLastErrMsg = e.what();
        return false;
    }
    const int before = count();
    bool opened = false;
    try {
        opened = open();
    } catch (const std::exception& e) {
        FLastErrMsg = e.what();
    }
    try {
        // A file added before a later step failed (an output's new stream
        // line) stays in the task with the settings it changed, so it is kept
        // out of the others' way all the same.
        if (count() > before)
            taskFiles_.Add(&task, use, fileName, pathKey ? *pathKey : TTaskFiles::PathKeyOf(fileName));
        LetInputsWait(task);
    } catch (const std::exception& e) {
        FLastErrMsg = e.what();
        return false;
    }
    return opened;
}

bool TCustomFFmpegTasks::AddInputFile(int ATaskIndex, const std::string& AFileName, const std::string& AExtOptions)
{
    TInputOptions options = InputOptionsFromText(AExtOptions);
    return AddInputFile(ATaskIndex, AFileName, &options);
}

namespace {

std::string UseOfTheFile(const std::string& fileName, const TTaskFiles::TEntry& entry, int taskIndex)
{
    return Format(entry.Use == TTaskFiles::TUse::Input ? "Output file '%s' is the input file '%s' of task %d"
                                                       : "Output file '%s' is the output file '%s' of task %d",
                  fileName, entry.Name, taskIndex);
}

} // namespace

std::string TCustomFFmpegTasks::FileInUse(const std::string& fileName, const std::string& pathKey) const
{
    // The first task of the list that uses the file names it, an input before an output.
    const TTaskFiles::TEntry* first = nullptr;
    int firstIndex = -1;
    const std::vector<TTaskFiles::TEntry> found = taskFiles_.SameFileAs(fileName, pathKey);
    for (const TTaskFiles::TEntry& entry : found) {
        const int index = FFFmpegList.IndexOf(entry.Task);
        const bool input = entry.Use == TTaskFiles::TUse::Input;
        const std::vector<std::string>& names = input ? entry.Task->InputFileNames() : entry.Task->OutputFileNames();
        // A task whose run ended has let its files go.
        if (index < 0 || std::find(names.begin(), names.end(), entry.Name) == names.end())
            continue;
        const bool earlier =
            !first || index < firstIndex || (index == firstIndex && input && first->Use == TTaskFiles::TUse::Output);
        if (earlier) {
            first = &entry;
            firstIndex = index;
        }
    }
    if (!first)
        return {};
    return UseOfTheFile(fileName, *first, firstIndex);
}

std::string TCustomFFmpegTasks::FileOfTheList(const std::string& fileName, const TFileIdentity& file) const
{
    const auto same = [&file](const TFileIdentity& other) {
        return other.Device == file.Device && other.Inode == file.Inode;
    };
    for (int index = 0; index < FFFmpegList.GetCount(); ++index) {
        for (const TTaskFiles::TEntry& entry : taskFiles_.EntriesOf(FFFmpegList.GetItem(index))) {
            if (entry.Use == TTaskFiles::TUse::Input) {
                TFileIdentity input;
                if (FileIdentityOf(DecodeAVFileName(entry.Name), input) && same(input))
                    return UseOfTheFile(fileName, entry, index);
                continue;
            }
            // An output is the file its task made, not what its name leads to
            // now (a link there may lead to the file being made).
            std::lock_guard lock(madeLock_);
            for (const TMadeOutput& made : madeOutputs_)
                if (made.Task == entry.Task && made.Name == entry.Name && same(made.File))
                    return UseOfTheFile(fileName, entry, index);
        }
    }
    return {};
}

bool TCustomFFmpegTasks::SetOutputFile(int ATaskIndex, const std::string& AFileName, TOutputOptions* AOptions)
{
    CheckNotWorking("SetOutputFile");
    TFFmpeg* task = nullptr;
    std::string pathKey;
    try {
        task = FFFmpegList.GetItem(ATaskIndex);
        if (task->nb_output_files() >= task->MaxFiles()) {
            FLastErrMsg = Format("max output files %d reached", task->MaxFiles());
            return false;
        }
        // One task's output must never overwrite another file of the list.
        pathKey = TTaskFiles::PathKeyOf(AFileName);
        if (std::string inUse = FileInUse(AFileName, pathKey); !inUse.empty()) {
            FLastErrMsg = std::move(inUse);
            return false;
        }
    } catch (const std::exception& e) {
        FLastErrMsg = e.what();
        return false;
    }
    return AddFile(
        *task, TTaskFiles::TUse::Output, AFileName, [&] { return OpenOutput(*task, AFileName, AOptions); }, &pathKey);
}

bool TCustomFFmpegTasks::OpenOutput(TFFmpeg& task, const std::string& fileName, TOutputOptions* options)
{
    const int index = task.nb_output_files();
    bool opened;
    if (options) {
        opened = ApplyOutputOptionsAndOpen(task, fileName, *options, [this, &task] {
            task.FOnCustomHook = [this](TCustomFFmpeg* sender, TFrameBitmap* bitmap, std::int32_t frameNumber,
                                        std::int64_t pts, bool& update, bool& stopHook) {
                DoCustomHook(sender, bitmap, frameNumber, pts, update, stopHook);
            };
        });
    } else {
        task.ResetOutputOptions(index);
        opened = task.OpenOutputFile(fileName, false) >= 0;
    }
    if (!opened) {
        FLastErrMsg = task.LastErrMsg();
        task.ResetOutputOptions(index);
    }
    return opened;
}

bool TCustomFFmpegTasks::SetOutputFile(int ATaskIndex, const std::string& AFileName, const std::string& AExtOptions)
{
    TOutputOptions options = OutputOptionsFromText(AExtOptions);
    return SetOutputFile(ATaskIndex, AFileName, &options);
}

bool TCustomFFmpegTasks::SetOutputStream(int ATaskIndex, std::ostream& AStream, const std::string& APrivateData,
                                         TOutputOptions* AOptions)
{
    CheckNotWorking("SetOutputFile");
    if (!AStream.rdbuf()) {
        FLastErrMsg = "The stream has no buffer to write";
        return false;
    }
    try {
        TFFmpeg& task = *FFFmpegList.GetItem(ATaskIndex);
        auto name = std::make_unique<TMediaStreamName>(*AStream.rdbuf(), TMediaStreamName::TUse::Write, APrivateData);
        if (!SetOutputFile(ATaskIndex, name->Name(), AOptions))
            return false;
        task.KeepStreamName(std::move(name));
        return true;
    } catch (const std::exception& e) {
        FLastErrMsg = e.what();
        return false;
    }
}

void TCustomFFmpegTasks::ClearTasks()
{
    std::vector<std::unique_ptr<TFFmpeg>> tasks;
    {
        TPumpingLock lock(FTerminateLock);
        if (FWorking && !FTerminated)
            throw ETasksWorking("Cannot ClearTasks while working.");
        tasks = FFFmpegList.TakeAll();
        taskFiles_.Clear();
        ForgetMadeOutputs();
        FLastErrMsg.clear();
        FCompleteTasks = 0;
        FCurrentTask = -1;
        FPendingTasks = 0;
        FTerminated = false;
        FThreadMode = false;
        FWorking = false;
    }
    batchGate_.Open();
    // A batch that converts in the caller still has a task on the stack here.
    if (insideStart_) {
        for (auto& task : tasks)
            retiredTasks_.push_back(std::move(task));
    }
    // The rest are freed here; each waits for its own worker to leave.
}

void TCustomFFmpegTasks::ForgetMadeOutputs()
{
    std::lock_guard lock(madeLock_);
    madeOutputs_.clear();
}

void TCustomFFmpegTasks::Exchange(int ATaskIndex1, int ATaskIndex2)
{
    CheckNotWorking("Exchange");
    FFFmpegList.Exchange(ATaskIndex1, ATaskIndex2);
}

void TCustomFFmpegTasks::RemoveTask(int ATaskIndex)
{
    CheckNotWorking("RemoveTask");
    const TFFmpeg* task = FFFmpegList.GetItem(ATaskIndex);
    FFFmpegList.Delete(ATaskIndex);
    taskFiles_.RemoveTask(task);
}

void TCustomFFmpegTasks::Start(int AThreadCount)
{
    CheckNotWorking("StartTask");
    if (AThreadCount > 0 && TasksCount() > 0) {
        try {
            workers_.Prepare(std::min(AThreadCount, TasksCount()), FThreadPriority);
        } catch (const std::exception&) {
            // No worker at all: each task ends with that error as it is picked.
        }
    }
    {
        TPumpingLock lock(FTerminateLock);
        FCompleteTasks = 0;
        FCurrentTask = 0;
        ForgetMadeOutputs();
        FPendingTasks = TasksCount();
        FTerminated = false;
        FThreadMode = AThreadCount > 0;
        threadCount_ = AThreadCount;
        FWorking = true;
        eventCalls_.SetStopping(false);
        // A batch starts unpaused; a pause within it holds its later tasks too.
        batchGate_.Open();
        // Nothing to run: the batch ends at once.
        if (FPendingTasks == 0) {
            FireAllTerminated();
            return;
        }
    }
    insideStart_ = true;
    struct TEndStart {
        TCustomFFmpegTasks& Tasks;
        ~TEndStart()
        {
            Tasks.insideStart_ = false;
            Tasks.retiredTasks_.clear();
        }
    } endStart{*this};
    int remaining = AThreadCount;
    while (true) {
        {
            TPumpingLock lock(FTerminateLock);
            if (FPendingTasks <= 0)
                break;
        }
        StartNextTask();
        if (AThreadCount > 0 && --remaining == 0)
            break;
    }
}

void TCustomFFmpegTasks::StartNextTask()
{
    TFFmpeg* task;
    bool threadMode;
    {
        // The index advances at the pick, so a start that fails at once and
        // starts the next task from inside its own terminate cannot pick twice.
        TPumpingLock lock(FTerminateLock);
        if (FPendingTasks <= 0)
            return;
        --FPendingTasks;
        task = FFFmpegList.GetItem(FCurrentTask++);
        task->ReportInterval = static_cast<std::int64_t>(FProgressInterval) * 1000;
        task->ConcurrentTasks = FThreadMode ? std::max(1, std::min(threadCount_, TasksCount())) : 1;
        task->OutputCreation.Overwrite = overwriteOutput_;
        // Read by the worker as it makes the output; the list does not change while the batch runs.
        task->OutputCreation.Refusal = [this](const std::string& fileName, const TFileIdentity& file) {
            return FileOfTheList(fileName, file);
        };
        task->OutputCreation.Made = [this, task](const std::string& fileName, const TFileIdentity& file) {
            std::lock_guard lock(madeLock_);
            madeOutputs_.push_back({task, fileName, file});
        };
        threadMode = FThreadMode;
    }
    if (threadMode)
        task->StartConvertOn(workers_, FThreadPriority);
    else
        task->StartConvert(false, FThreadPriority);
}

void TCustomFFmpegTasks::Pause()
{
    batchGate_.Close();
    FFFmpegList.PauseAll();
}

void TCustomFFmpegTasks::Resume()
{
    FFFmpegList.ResumeAll();
    batchGate_.Open();
}

void TCustomFFmpegTasks::Stop(bool AWaitFor)
{
    {
        TPumpingLock lock(FTerminateLock);
        // Without a running batch there is nothing to stop: ending tasks that
        // never started would leave them unable to run in the next batch.
        if (!FWorking || FTerminated)
            return;
        FPendingTasks = 0;
    }
    // A handler that called this may have a worker waiting for its end.
    eventCalls_.SetStopping(true);
    // The waits below run main-thread calls; terminate records wait until the
    // walk over the list is done, so a handler that clears the list cannot free
    // the task being stopped.
    delivery_.Hold();
    try {
        FFFmpegList.StopAll(AWaitFor);
    } catch (...) {
        delivery_.Release();
        throw;
    }
    delivery_.Release();
}

void TCustomFFmpegTasks::DoTerminate(TCustomFFmpeg* sender)
{
    TPumpingLock lock(FTerminateLock);
    if (FOnTerminate) {
        FTerminateInfo = {FFFmpegList.IndexOf(sender), sender->Finished(), sender->FatalException(),
                          sender->FatalMessage()};
        DeliverTerminate(FTerminateInfo);
    }
    ++FCompleteTasks;
    if (FPendingTasks > 0) {
        if (FThreadMode)
            StartNextTask();
    } else if (FCompleteTasks >= TasksCount()) {
        // Every run has freed what it held: the allocator gives it back to the
        // system now rather than keep it for a batch that may never come.
        malloc_trim(0);
        FireAllTerminated();
    }
}

void TCustomFFmpegTasks::FireAllTerminated()
{
    if (FTerminated)
        return;
    FTerminated = true;
    if (FOnTerminate) {
        FTerminateInfo = {-1, true, false, ""};
        DeliverTerminate(FTerminateInfo);
    }
}

void TCustomFFmpegTasks::DeliverTerminate(const TTerminateInfo& info)
{
    const TTerminateEvent handler = FOnTerminate;
    if (!handler)
        return;
    if (!FThreadMode) {
        handler(this, info);
        return;
    }
    const auto deliverer = FTriggerEventInMainThread ? TTaskRecordDelivery::TDeliverer::MainThread
                                                     : TTaskRecordDelivery::TDeliverer::DeliveryThread;
    delivery_.Push([this, handler, info] { handler(this, info); }, deliverer);
}

void TCustomFFmpegTasks::QueueInMainThread(std::function<void()> call)
{
    delivery_.Push(std::move(call), TTaskRecordDelivery::TDeliverer::MainThread);
}

void TCustomFFmpegTasks::FireEvent(const std::function<void()>& fire)
{
    if (FTriggerEventInMainThread)
        eventCalls_.Call(fire);
    else
        fire();
}

void TCustomFFmpegTasks::FireProgress(TProgressInfo info)
{
    // Read again here: a window may let go of its handler on the main thread
    // after the worker saw it set.
    const TProgressEvent handler = FOnProgress;
    if (handler && !goingAway_)
        handler(this, &info);
}

void TCustomFFmpegTasks::FirePreviewBitmap(TPreviewInfo info)
{
    const TPreviewBitmapEvent handler = FOnPreviewBitmap;
    if (handler && !goingAway_)
        handler(this, info);
}

void TCustomFFmpegTasks::DoProgress(TCustomFFmpeg* sender, std::int32_t AFileIndex, std::int32_t AFrameNumber,
                                    std::int32_t AFPS, float AQuality, float ABitRate, std::int64_t ACurrentSize,
                                    std::int64_t ACurrentDuration, std::int64_t ATotalDuration)
{
    // Without a handler there is nothing to hand over, and nothing to wait for.
    if (!FOnProgress)
        return;
    // Held until the handler has returned: one report at a time, each delivered.
    TPumpingLock lock(FProgressLock);
    FProgressInfo = {FFFmpegList.IndexOf(sender),
                     AFileIndex,
                     AFrameNumber,
                     AFPS,
                     AQuality,
                     ABitRate,
                     ACurrentSize,
                     ACurrentDuration,
                     ATotalDuration};
    // The handler reads a copy: once a stop is asked the worker stops waiting
    // for a handler already running, and the next report refills the record.
    FireEvent([this, info = FProgressInfo] { FireProgress(info); });
}

void TCustomFFmpegTasks::DoPreviewBitmap(TCustomFFmpeg* sender, TSurface* ABitmap, std::int32_t AFrameNumber,
                                         std::int64_t APTS)
{
    if (!FOnPreviewBitmap)
        return;
    TPumpingLock lock(FPreviewLock);
    FPreviewInfo = {FFFmpegList.IndexOf(sender), ABitmap, AFrameNumber, APTS};
    FireEvent([this, info = FPreviewInfo] { FirePreviewBitmap(info); });
}

void TCustomFFmpegTasks::DoCustomHook(TCustomFFmpeg* sender, TFrameBitmap* ABitmap, std::int32_t AFrameNumber,
                                      std::int64_t APTS, bool& AUpdate, bool& AStopHook)
{
    const TCustomHookEvent handler = FOnCustomHook;
    if (!handler)
        return;
    TPumpingLock lock(FHookLock);
    FHookInfo = {FFFmpegList.IndexOf(sender), ABitmap, AFrameNumber, APTS, AUpdate, AStopHook};
    // The hook runs in the worker itself, never through the main thread; a
    // thread that draws on the bitmap meanwhile waits for it.
    if (ABitmap)
        ABitmap->Lock();
    try {
        handler(this, &FHookInfo);
    } catch (...) {
        if (ABitmap)
            ABitmap->Unlock();
        throw;
    }
    if (ABitmap)
        ABitmap->Unlock();
    AUpdate = FHookInfo.Update;
    AStopHook = FHookInfo.StopHook;
}

} // namespace tovrel
