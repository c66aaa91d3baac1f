// A start names a gone input before anything is touched; a stop waits, with
// a bound, for the tasks' end record.
#include "app/main/MainFormRun.h"

#include "app/batch/BatchRun.h"
#include "app/main/BatchTaskComponent.h"
#include "app/main/MainWindowData.h"
#include "app/main/ProgramDataFiles.h"
#include "app/options/OptionsForm.h"
#include "media/engine/FFmpegTasks.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Clock.h"
#include "platform/wm/MessageLoop.h"
#include "player/Player.h"
#include "skin/controls/SkinButton.h"

namespace tovrel {

namespace {

constexpr TThreadPriority kPriorities[] = {TThreadPriority::tpIdle, TThreadPriority::tpLowest, TThreadPriority::tpLower,
                                           TThreadPriority::tpNormal};

enum TAfterDone { adOpenFolder = 0, adShutDown = 1, adPlaySound = 2 };

} // namespace

void TMainFormRun::HookRunCommands()
{
    const auto on = [](TMenuItem* item, std::function<void()> command) {
        if (item)
            item->OnClick = [command](TObject*) { command(); };
    };
    on(MenuItem("N7"), [this] { skSkinButton2Click(); });
    on(MenuItem("N8"), [this] { skSkinButton10Click(); });
    on(MenuItem("N10"), [this] { skSkinButton11Click(); });
    on(MenuItem("N11"), [this] { skSkinButton12Click(); });
    skSkinButton2->OnClick = [this](TObject*) { skSkinButton2Click(); };
    skSkinButton10->OnClick = [this](TObject*) { skSkinButton10Click(); };
    skSkinButton11->OnClick = [this](TObject*) { skSkinButton11Click(); };
    skSkinButton12->OnClick = [this](TObject*) { skSkinButton12Click(); };
    Tasks().SetOnProgress([this](TCustomFFmpegTasks*, TProgressInfo* info) { FFTasksProgress(*info); });
    Tasks().SetOnTerminate([this](TCustomFFmpegTasks*, const TTerminateInfo& info) { FFTasksTerminate(info); });
}

bool TMainFormRun::button28Click()
{
    // An input that has gone since it was added is named before anything
    // is touched, so nothing starts.
    std::string missing;
    for (const std::string& file : MissingInputs(Batch(), [](const std::string& name) { return FileExists(name); }))
        missing += "\n" + file;
    if (!missing.empty()) {
        Notice("以下文件已不存在，无法开始转换：" + missing);
        return false;
    }
    const bool overwrite = OverwriteChosen();
    // The names are made free of files on disk now; a file that takes one
    // before its task starts is left alone unless overwriting is chosen.
    Tasks().SetOverwriteOutput(overwrite);
    if (const std::string failure = MakeBatchTasks(Batch(), BatchTasks(), Data().FileOutPutPath, overwrite);
        !failure.empty()) {
        Notice(failure);
        return false;
    }
    return true;
}

void TMainFormRun::btnStartClick()
{
    if (Batch().Empty() || Tasks().Working())
        return;
    const TConversionOptions options = OptionsDialog() ? OptionsDialog()->Options() : TConversionOptions{};
    Tasks().SetThreadPriority(kPriorities[std::clamp(options.ThreadPriority, 0, 3)]);
    if (!button28Click())
        return;
    userStopped_ = false;
    SetWorkflowState(TWorkflowState::Converting);
    // The names the start gave are on screen before a task writes one.
    PaintWaitingWindows();
    Tasks().Start(std::max(1, options.ThreadCount));
}

void TMainFormRun::btnStopClick()
{
    if (!Tasks().Working())
        return;
    userStopped_ = true;
    // The end-of-batch record arrives while the tasks are stopped; it
    // unlocks the window and clears the tasks.
    Tasks().Stop(true);
    Player().Stop(true);
    // The tasks' end record comes last of what they deliver (their last
    // lines before it); it may still be on its way. A record that never
    // comes must not hold the window, so the wait has a bound, kept on the
    // layer's clock like every other timed rule.
    constexpr std::uint64_t kEndRecordWithinMs = 5000;
    const std::uint64_t due = Clock()->NowMs() + kEndRecordWithinMs;
    const auto waiting = [this, due] { return Busy(WorkflowState()) && Clock()->SleepMsUntil(due) != 0; };
    while (waiting())
        TMainThread::WaitPumping([&waiting] { return !waiting(); }, Clock()->SleepMsUntil(due));
    if (Busy(WorkflowState()))
        EndOfBatch();
}

void TMainFormRun::btnPauseClick()
{
    SetWorkflowState(TWorkflowState::Paused);
    Tasks().Pause();
}

void TMainFormRun::btnResumeClick()
{
    SetWorkflowState(TWorkflowState::Converting);
    Tasks().Resume();
}

TBatchTask TMainFormRun::TaskAt(int taskIndex)
{
    // By the task itself, not its position: a row keeps its task wherever
    // it is in the list.
    return taskIndex >= 0 && taskIndex < Tasks().TasksCount() ? Tasks().Task(taskIndex) : nullptr;
}

void TMainFormRun::FFTasksProgress(const TProgressInfo& info)
{
    ShowTaskProgress(Batch(), TaskAt(info.TaskIndex), info.CurrentDuration, info.TotalDuration, info.FPS,
                     info.CurrentSize);
}

void TMainFormRun::FFTasksTerminate(const TTerminateInfo& info)
{
    if (info.TaskIndex < 0)
        EndOfBatch();
    else if (info.Finished)
        ShowTaskFinished(Batch(), TaskAt(info.TaskIndex));
    if (info.Exception && SystemActions)
        SystemActions->ShowWarning(info.ExceptionMsg);
}

void TMainFormRun::EndOfBatch()
{
    ClearAllTasks();
    SetWorkflowState(TWorkflowState::AfterBatch);
    // Only a batch that ended by itself has an after-batch action: a user
    // who stopped it is still at the machine.
    if (userStopped_ || !SystemActions || !OptionsDialog())
        return;
    switch (OptionsDialog()->Options().AfterDone) {
    case adOpenFolder: SystemActions->OpenFolder(OutputFolder()); break;
    case adShutDown: SystemActions->PowerOff(); break;
    case adPlaySound: SystemActions->PlaySound(AfterBatchSoundFile()); break;
    default: break;
    }
}

} // namespace tovrel
