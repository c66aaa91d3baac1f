#pragma once
// The main window's run control on its tool bar: start, stop, pause and
// resume, the rows' progress and the end of a batch with its after-batch
// action. The window supplies its data, rows and tasks, the batch's task
// maker, the player, the workflow state, the options, its notices, the output
// folder and its menu items.
#include <memory>
#include <string>
#include <string_view>

#include "app/batch/FileBatch.h"
#include "app/main/CommandStates.h"
#include "app/main/MainFormJob.h"
#include "app/main/MainFormRunControls.h"
#include "app/main/SystemActions.h"

namespace tovrel {

class TBatchTaskComponent;
class TskPngImageList;
class TMenuItem;
class TOptionsForm;
struct TProgressInfo;
struct TTerminateInfo;

class TMainFormRun : public TMainFormJob, public TMainFormRunControls {
public:
    // The after-batch actions and the warning box; the program installs the
    // desktop's, tests their own. Without one, nothing runs.
    std::shared_ptr<ISystemActions> SystemActions;

    void btnStartClick();
    void btnStopClick();
    void btnPauseClick();
    void btnResumeClick();
    // The tool buttons and their menu items; pause and resume swap places
    // through the workflow state.
    void skSkinButton2Click() { btnStartClick(); }
    void skSkinButton10Click() { btnStopClick(); }
    void skSkinButton11Click() { btnPauseClick(); }
    void skSkinButton12Click() { btnResumeClick(); }

protected:
    // What run control needs of the window.
    // Makes the rows' tasks at a start.
    virtual TBatchTaskComponent& BatchTasks() = 0;
    // The options dialog, whose options the conversions run with; null
    // before it is made.
    virtual TOptionsForm* OptionsDialog() const = 0;
    virtual TMenuItem* MenuItem(std::string_view name) const = 0;

    // The tool bar's pictures.
    virtual TskPngImageList* ToolBarImages() const = 0;

    // The tool bar with the add drop-down and its menu, the run command
    // buttons and the options button.
    void BuildToolBar();
    // The tool buttons, their menu items and the tasks' progress and end.
    void HookRunCommands();

private:
    TskSkinButton* AddToolButton(const char* name, const char* caption, int image, int left);
    // Names every row whose input has gone, else makes the rows' tasks;
    // false, with a notice, when nothing may start.
    bool button28Click();
    void EndOfBatch();
    // The batch's handle of a task by its position, or null.
    TBatchTask TaskAt(int taskIndex);
    void FFTasksProgress(const TProgressInfo& info);
    void FFTasksTerminate(const TTerminateInfo& info);

    bool userStopped_ = false;
};

} // namespace tovrel
