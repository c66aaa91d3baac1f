#pragma once
// The task component: a list of conversion tasks run N at once on worker
// threads it keeps, in list order, the next one starting whenever one ends. Progress,
// preview frames, a custom frame hook and the end of each task and of the batch
// reach the caller through four events. Callers use it from the main thread.
#include "media/engine/FFmpegOptions.h"
#include "media/engine/FFmpegTasksDelivery.h"
#include "media/engine/FFmpegTasksEventCalls.h"
#include "media/engine/FFmpegTasksEvents.h"
#include "media/engine/FFmpegTasksFiles.h"
#include "media/engine/FFmpegTasksList.h"
#include "media/engine/FFmpegTasksWorkers.h"
#include "media/engine/FFmpegTranscoder.h"
#include "media/loader/FFmpegUtils.h"
#include "platform/rtl/Sync.h"
#include "platform/rtl/Thread.h"

#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tovrel {

// A list-changing operation while a batch runs or has not been cleared.
class ETasksWorking : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCustomFFmpegTasks : public TFFBaseComponent {
public:
    static constexpr const char* kVersion = "3.3";
    static constexpr int kMinProgressInterval = 100;

    TCustomFFmpegTasks();
    // Stops every task and waits for it.
    virtual ~TCustomFFmpegTasks();
    TCustomFFmpegTasks(const TCustomFFmpegTasks&) = delete;
    TCustomFFmpegTasks& operator=(const TCustomFFmpegTasks&) = delete;

    // The task library set: loaded, load from a folder (False with LastErrMsg), unload.
    bool AVLibLoaded() const;
    bool LoadAVLib(const std::string& APath);
    void UnloadAVLib();

    // The component's own probe, for a look at a file before it is added.
    TAVProbe& AVProbe() { return FAVProbe; }
    // The probe of one input of one task (nullptr when there is none).
    TAVProbe* GetTaskProbe(int ATaskIndex, int inputIndex) const;

    // Task index, or -1 with LastErrMsg.
    int AddTask(const std::string& AFileName, TInputOptions* AOptions);
    int AddTask(const std::string& AFileName, const std::string& AExtOptions);
    // A task that reads the stream from its position now, under the name
    // "stream:<handle>:<privateData>"; the stream must outlive the task.
    int AddTask(std::istream& AStream, const std::string& APrivateData, TInputOptions* AOptions);
    bool AddInputFile(int ATaskIndex, const std::string& AFileName, TInputOptions* AOptions);
    bool AddInputFile(int ATaskIndex, const std::string& AFileName, const std::string& AExtOptions);
    bool SetOutputFile(int ATaskIndex, const std::string& AFileName, TOutputOptions* AOptions);
    bool SetOutputFile(int ATaskIndex, const std::string& AFileName, const std::string& AExtOptions);
    // An output written into the stream from its position now, named as above.
    bool SetOutputStream(int ATaskIndex, std::ostream& AStream, const std::string& APrivateData,
                         TOutputOptions* AOptions);
    void ClearTasks();
    void Exchange(int ATaskIndex1, int ATaskIndex2);
    void RemoveTask(int ATaskIndex);

    // AThreadCount > 0: up to that many tasks at once in worker threads; else
    // every task converts in the caller before Start returns.
    void Start(int AThreadCount);
    void Pause();
    void Resume();
    void Stop(bool AWaitFor);

    const std::string& About() const { return FAbout; }
    void SetAbout(const std::string& about) { FAbout = about; }
    static std::string Version() { return kVersion; }
    const std::string& LastErrMsg() const { return FLastErrMsg; }
    int TasksCount() const { return FFFmpegList.GetCount(); }
    TFFmpeg* Task(int taskIndex) const { return FFFmpegList.GetItem(taskIndex); }
    int CustomMaxFiles() const { return FCustomMaxFiles; }
    void SetCustomMaxFiles(int value) { FCustomMaxFiles = value; }
    bool Preview() const { return FPreview; }
    void SetPreview(bool on);
    bool PreviewBitmap() const { return FPreviewBitmap; }
    void SetPreviewBitmap(bool on);
    int ProgressInterval() const { return FProgressInterval.load(); }
    void SetProgressInterval(int milliseconds);
    TThreadPriority ThreadPriority() const { return FThreadPriority.load(); }
    void SetThreadPriority(TThreadPriority priority) { FThreadPriority.store(priority); }
    bool TriggerEventInMainThread() const { return FTriggerEventInMainThread.load(); }
    void SetTriggerEventInMainThread(bool on) { FTriggerEventInMainThread.store(on); }
    // Whether a file that is already at an output's name when its task
    // starts is overwritten (the default) or fails the task, untouched.
    bool OverwriteOutput() const { return overwriteOutput_.load(); }
    void SetOverwriteOutput(bool on) { overwriteOutput_.store(on); }
    int Verbose() const { return FVerbose; }
    void SetVerbose(int value) { FVerbose = value; }
    void* UserData() const { return FData; }
    void SetUserData(void* data) { FData = data; }
    bool Terminated() const;
    bool Working() const;

    // How each new task gets its transcoder (the installed default unless set).
    void SetTranscoderFactory(TTranscoderFactory factory) { transcoderFactory_ = std::move(factory); }

    // Any thread: runs `call` on the main thread in order with the batch's
    // terminate records queued so far (a log line a worker wrote goes before
    // the end of its task).
    void QueueInMainThread(std::function<void()> call);

    // Set or cleared from the main thread at any time, batch running or not.
    TProgressEvent OnProgress() const { return FOnProgress; }
    void SetOnProgress(TProgressEvent handler) { FOnProgress = std::move(handler); }
    TTerminateEvent OnTerminate() const { return FOnTerminate; }
    void SetOnTerminate(TTerminateEvent handler) { FOnTerminate = std::move(handler); }
    TPreviewBitmapEvent OnPreviewBitmap() const { return FOnPreviewBitmap; }
    void SetOnPreviewBitmap(TPreviewBitmapEvent handler) { FOnPreviewBitmap = std::move(handler); }
    TCustomHookEvent OnCustomHook() const { return FOnCustomHook; }
    void SetOnCustomHook(TCustomHookEvent handler) { FOnCustomHook = std::move(handler); }

protected:
    // The tasks' engine callbacks; Sender is the task.
    virtual void DoCustomHook(TCustomFFmpeg* sender, TFrameBitmap* ABitmap, std::int32_t AFrameNumber,
                              std::int64_t APTS, bool& AUpdate, bool& AStopHook);
    virtual void DoPreviewBitmap(TCustomFFmpeg* sender, TSurface* ABitmap, std::int32_t AFrameNumber,
                                 std::int64_t APTS);
    virtual void DoProgress(TCustomFFmpeg* sender, std::int32_t AFileIndex, std::int32_t AFrameNumber,
                            std::int32_t AFPS, float AQuality, float ABitRate, std::int64_t ACurrentSize,
                            std::int64_t ACurrentDuration, std::int64_t ATotalDuration);
    virtual void DoTerminate(TCustomFFmpeg* sender);

    // Stops every task and waits for it, then frees the tasks. Workers call the
    // Do* operations above; a class that overrides them calls this from its own
    // destructor, so no worker runs while the object is taken apart.
    void Shutdown();

private:
    void CheckNotWorking(const char* operation) const;
    // Why an output of that name would overwrite a file of the list; empty
    // when it would not. `pathKey` is the name's TTaskFiles::PathKeyOf.
    std::string FileInUse(const std::string& fileName, const std::string& pathKey) const;
    // Why `file`, found at the name `fileName` as an output is made there,
    // is a file of the list no output may be written into (any task's input,
    // or an output a task made already); empty when it is not.
    std::string FileOfTheList(const std::string& fileName, const TFileIdentity& file) const;
    void ForgetMadeOutputs();
    std::unique_ptr<TFFmpeg> CreateTask();
    bool OpenInput(TFFmpeg& task, const std::string& fileName, TInputOptions* options);
    // Applies the record (none: defaults) and opens the output; false with LastErrMsg.
    bool OpenOutput(TFFmpeg& task, const std::string& fileName, TOutputOptions* options);
    // Takes the task's inputs back, runs `open` (an input's or an output's),
    // notes the file it added and lets the inputs wait again, also when
    // `open` failed or threw. False with LastErrMsg. `pathKey`, when given,
    // is the name's TTaskFiles::PathKeyOf, worked out already.
    bool AddFile(TFFmpeg& task, TTaskFiles::TUse use, const std::string& fileName, const std::function<bool()>& open,
                 const std::string* pathKey = nullptr);
    // A task that waits for its run holds no open file: a task with its output
    // closes its inputs, opened again when it is changed or run; the others'
    // are opened again when read. Each input's probe follows.
    static void LetInputsWait(TFFmpeg& task);
    // False with LastErrMsg when an input closed meanwhile changed or went.
    bool TakeInputsBack(TFFmpeg& task);
    static void AttachProbes(TFFmpeg& task);
    void StartNextTask();
    void FireAllTerminated();
    void DeliverTerminate(const TTerminateInfo& info);
    // Hand FProgressInfo / FPreviewInfo to their handlers (under their locks).
    void FireProgress(TProgressInfo info);
    void FirePreviewBitmap(TPreviewInfo info);
    // Runs an event the way TriggerEventInMainThread asks.
    void FireEvent(const std::function<void()>& fire);

    std::string FAbout;
    std::string FLastErrMsg;
    void* FData = nullptr;
    int FCustomMaxFiles = 20;
    bool FPreview = false;
    bool FPreviewBitmap = false;
    // Read by the workers as tasks start and report.
    std::atomic<int> FProgressInterval{500};
    std::atomic<TThreadPriority> FThreadPriority{TThreadPriority::tpNormal};
    std::atomic<bool> FTriggerEventInMainThread{true};
    int FVerbose = 1;
    std::atomic<bool> overwriteOutput_{true}; // read by the workers as tasks start
    // The output files the batch's tasks made, as their workers made them.
    struct TMadeOutput {
        const TCustomFFmpeg* Task;
        std::string Name;
        TFileIdentity File;
    };
    mutable std::mutex madeLock_;
    std::vector<TMadeOutput> madeOutputs_;
    TTranscoderFactory transcoderFactory_;

    TTaskEvent<TCustomHookEvent> FOnCustomHook;
    TTaskEvent<TPreviewBitmapEvent> FOnPreviewBitmap;
    TTaskEvent<TProgressEvent> FOnProgress;
    TTaskEvent<TTerminateEvent> FOnTerminate;
    THookInfo FHookInfo;
    TProgressInfo FProgressInfo;
    TTerminateInfo FTerminateInfo;
    TPreviewInfo FPreviewInfo;
    TCriticalSection FHookLock;
    TCriticalSection FPreviewLock;
    TCriticalSection FProgressLock;
    // Also guards the batch counters and the pick of the next task.
    mutable TCriticalSection FTerminateLock;

    TAVProbe FAVProbe; // outlives the task list
    TFFmpegList FFFmpegList;
    TTaskFiles taskFiles_; // the files of FFFmpegList's tasks
    int FCompleteTasks = 0;
    int FCurrentTask = -1;
    int FPendingTasks = 0;
    bool FTerminated = false;
    bool FThreadMode = false;
    int threadCount_ = 0;
    bool FWorking = false;
    // Shared by every task of the batch: closed while the batch is paused, so
    // a task that starts during a pause waits too.
    TPauseGate batchGate_;
    // Tasks cleared while a batch converts in the caller; freed when Start returns.
    std::vector<std::unique_ptr<TFFmpeg>> retiredTasks_;
    bool insideStart_ = false;
    TTaskRecordDelivery delivery_;
    TTaskEventCalls eventCalls_;
    // Set as the component goes: no handler runs from then on.
    std::atomic<bool> goingAway_{false};
    // The threads tasks convert on, kept from batch to batch.
    TTaskWorkers workers_;
};

// The same component as the windows hold it.
class TFFmpegTasks final : public TCustomFFmpegTasks {
public:
    ~TFFmpegTasks() override { Shutdown(); }
};

} // namespace tovrel
