// Run control (start, stop, pause, resume), the rows' progress and the end
// of a batch with its after-batch action.
#include "app/main/MainForm.h"

#include "app/batch/BatchRun.h"
#include "app/main/BatchTaskComponent.h"
#include "app/main/ProgramDataFiles.h"
#include "app/options/OptionsForm.h"
#include "media/engine/FFmpegTasks.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Menus.h"
#include "player/Player.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/menus/SkinPopupMenu.h"

namespace tovrel {

namespace {

constexpr TThreadPriority kPriorities[] = {TThreadPriority::tpIdle, TThreadPriority::tpLowest, TThreadPriority::tpLower,
                                           TThreadPriority::tpNormal};

enum TAfterDone { adOpenFolder = 0, adShutDown = 1, adPlaySound = 2 };

} // namespace

void TMainForm::HookRunCommands()
{
    const auto on = [](TMenuItem* item, std::function<void()> command) {
        if (item)
            item->OnClick = [command](TObject*) { command(); };
    };
    on(MenuItem("Item111"), [this] { btnAddClick(); });
    on(MenuItem("Item121"), [this] { Button8Click(); });
    on(MenuItem("N21"), [this] { N21Click(); });
    TMenuItem* popup = skSkinPopupMenu1->Items();
    on(popup->Items(0), [this] { btnAddClick(); });
    on(popup->Items(1), [this] { N2222Click(); });
    on(popup->Items(2), [this] { N3331Click(); });
    on(MenuItem("N7"), [this] { skSkinButton2Click(); });
    on(MenuItem("N8"), [this] { skSkinButton10Click(); });
    on(MenuItem("N10"), [this] { skSkinButton11Click(); });
    on(MenuItem("N11"), [this] { skSkinButton12Click(); });
    skSkinButton2->OnClick = [this](TObject*) { skSkinButton2Click(); };
    skSkinButton10->OnClick = [this](TObject*) { skSkinButton10Click(); };
    skSkinButton11->OnClick = [this](TObject*) { skSkinButton11Click(); };
    skSkinButton12->OnClick = [this](TObject*) { skSkinButton12Click(); };
    FFTasks->SetOnProgress([this](TCustomFFmpegTasks*, TProgressInfo* info) { FFTasksProgress(*info); });
    FFTasks->SetOnTerminate([this](TCustomFFmpegTasks*, const TTerminateInfo& info) { FFTasksTerminate(info); });
}

const TFFmpeg* TMainForm::RowTask(int index) const
{
    return static_cast<const TFFmpeg*>(batch_.Row(index).Task);
}

void TMainForm::ClearAllTasks()
{
    ClearBatchTasks(batch_, *batchTasks_);
}

bool TMainForm::button28Click()
{
    // An input that has gone since it was added is named before anything
    // is touched, so nothing starts.
    std::string missing;
    for (const std::string& file : MissingInputs(batch_, [](const std::string& name) { return FileExists(name); }))
        missing += "\n" + file;
    if (!missing.empty()) {
        Notice("以下文件已不存在，无法开始转换：" + missing);
        return false;
    }
    const bool overwrite = OverwriteOutput();
    if (const std::string failure = MakeBatchTasks(batch_, *batchTasks_, data_.FileOutPutPath, overwrite);
        !failure.empty()) {
        Notice(failure);
        return false;
    }
    return true;
}

void TMainForm::btnStartClick()
{
    if (batch_.Empty() || FFTasks->Working())
        return;
    const TConversionOptions options = Form5 ? Form5->Options() : TConversionOptions{};
    FFTasks->SetThreadPriority(kPriorities[std::clamp(options.ThreadPriority, 0, 3)]);
    if (!button28Click())
        return;
    userStopped_ = false;
    SetWorkflowState(TWorkflowState::Converting);
    FFTasks->Start(std::max(1, options.ThreadCount));
}

void TMainForm::btnStopClick()
{
    if (!FFTasks->Working())
        return;
    userStopped_ = true;
    // The end-of-batch record arrives while the tasks are stopped; it
    // unlocks the window and clears the tasks.
    FFTasks->Stop(true);
    FFPlayer->Stop(true);
    // The tasks' end record comes last of what they deliver (their last
    // lines before it); it may still be on its way. A record that never
    // comes must not hold the window, so the wait has a bound.
    constexpr int kEndRecordWithinMs = 5000;
    TMainThread::WaitPumping([this] { return !Busy(state_); }, kEndRecordWithinMs);
    if (Busy(state_))
        EndOfBatch();
}

void TMainForm::btnPauseClick()
{
    SetWorkflowState(TWorkflowState::Paused);
    FFTasks->Pause();
}

void TMainForm::btnResumeClick()
{
    SetWorkflowState(TWorkflowState::Converting);
    FFTasks->Resume();
}

TBatchTask TMainForm::TaskAt(int taskIndex) const
{
    // By the task itself, not its position: a row keeps its task wherever
    // it is in the list.
    return taskIndex >= 0 && taskIndex < FFTasks->TasksCount() ? FFTasks->Task(taskIndex) : nullptr;
}

void TMainForm::FFTasksProgress(const TProgressInfo& info)
{
    ShowTaskProgress(batch_, TaskAt(info.TaskIndex), info.CurrentDuration, info.TotalDuration, info.FPS,
                     info.CurrentSize);
}

void TMainForm::FFTasksTerminate(const TTerminateInfo& info)
{
    if (info.TaskIndex < 0)
        EndOfBatch();
    else if (info.Finished)
        ShowTaskFinished(batch_, TaskAt(info.TaskIndex));
    if (info.Exception && SystemActions)
        SystemActions->ShowWarning(info.ExceptionMsg);
}

void TMainForm::EndOfBatch()
{
    ClearAllTasks();
    SetWorkflowState(TWorkflowState::AfterBatch);
    // Only a batch that ended by itself has an after-batch action: a user
    // who stopped it is still at the machine.
    if (userStopped_ || !SystemActions || !Form5)
        return;
    switch (Form5->Options().AfterDone) {
    case adOpenFolder: SystemActions->OpenFolder(Video_OutPut_Folder_Edit->Text()); break;
    case adShutDown: SystemActions->PowerOff(); break;
    case adPlaySound: SystemActions->PlaySound(AfterBatchSoundFile()); break;
    default: break;
    }
}

} // namespace tovrel
