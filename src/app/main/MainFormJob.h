#pragma once
// The base of each of the main window's jobs (the preset chain, the options,
// the snapshots, ...): a part of the one window, made and destroyed with it,
// never copied. It declares the window's services that several jobs use; a
// job declares the ones only it needs itself.
#include <optional>
#include <string>

#include "app/main/CommandStates.h"

namespace tovrel {

class TFFPlayer;
class TFFmpegTasks;
class TFileBatch;
class TForm;
class TOptionIni;
class TskPngImageList;
class TskSkinData;
struct TMainWindowData;

class TMainFormJob {
protected:
    TMainFormJob() = default;
    virtual ~TMainFormJob() = default;
    TMainFormJob(const TMainFormJob&) = delete;
    TMainFormJob& operator=(const TMainFormJob&) = delete;

    // The window itself: the owner of the controls the jobs make.
    virtual TForm& Window() = 0;
    virtual TskSkinData* SkinData() const = 0;
    // The tool bar's and the format boxes' skin, whichever skin the user picks.
    virtual TskSkinData* ToolsSkinData() const = 0;
    // The picture buttons' pictures.
    virtual TskPngImageList* ButtonImages() const = 0;
    virtual TOptionIni& Ini() = 0;
    virtual TMainWindowData& Data() = 0;
    // The rows of the file list and their tasks.
    virtual TFileBatch& Batch() = 0;
    virtual TFFmpegTasks& Tasks() = 0;
    // Frees every task and forgets the rows' handles to them.
    virtual void ClearAllTasks() = 0;
    // The selected row's index, or -1.
    virtual int SelectedIndex() const = 0;
    virtual TFFPlayer& Player() = 0;
    virtual TWorkflowState WorkflowState() const = 0;
    virtual void SetWorkflowState(TWorkflowState state) = 0;
    // Enables the command groups of the state set again, leaving the state
    // pictures as they are: for a step that may have changed the boxes while
    // nothing could reach the buttons since their pictures were shown.
    virtual void EnableForWorkflowState() = 0;
    virtual std::string OutputFolder() const = 0;
    // "直接覆盖输出文件" is chosen.
    virtual bool OverwriteChosen() const = 0;
    // The folder dialog of that title, opening at `current` (adding: only
    // until a folder was added); nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& current) = 0;
    virtual void Log(const std::string& line) = 0;
    virtual void Notice(const std::string& text) = 0;
    // A notice that option.ini could not be written, with the system's reason.
    virtual void NoticeSettingsNotSaved() = 0;
    // One notice naming the stored settings that could not be used, if any.
    virtual void NoticeUnusableSettings() = 0;
    // Where the focus goes after a command, rather than to its control.
    virtual void FocusFileList() = 0;
};

} // namespace tovrel
