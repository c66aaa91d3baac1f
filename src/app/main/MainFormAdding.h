#pragma once
// The main window's adding of files: one, several chosen together, or every
// file of a folder. Each file is probed, gets a task with the current preset
// and boxes, and a row once the task takes both its input and its output. The
// window supplies its data, rows and tasks, the log and notices, the folder
// dialog, the output folder, the preset steps and the list's selection.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main/CommandStates.h"
#include "app/main/MainFormJob.h"

namespace tovrel {

struct TBatchRow;
struct TPresetStepContext;
class TComponent;
class TTakenOutputs;
class TskSkinData;
class TskSkinOpenDialog;

class TMainFormAdding : public TMainFormJob {
public:
    // The open dialog for media files: the chosen files in the dialog's order,
    // none when cancelled. Until the program installs one, it is cancelled.
    std::function<std::vector<std::string>(bool several)> OpenMediaFiles;

    // "添加一个文件".
    void btnAddClick();
    // "添加多个文件": several files chosen together.
    void Button8Click();
    // "添加整个目录": every file of a folder.
    void Button12Click();
    // The menu and drop-down items that reach the two above.
    void N2222Click() { Button8Click(); }
    void N21Click() { Button12Click(); }
    void N3331Click() { Button12Click(); }

    // The reset of the pending output settings each add starts with.
    void Button6Click();

    // The open dialogs of one file and of several files.
    TskSkinOpenDialog* OpenDialog(bool several) const { return several ? OpenDialog2 : OpenDialog1; }
    // The start-up step that gives both open dialogs the media file filter.
    void Button21Click();

protected:
    // The two open dialogs, owned by `owner`, titled and starting in the
    // home folder; their filter comes with the start-up.
    void BuildOpenDialogs(TComponent& owner, TskSkinData* skin);

    // What adding needs of the window.
    // The preset step and the box step for a new file, leaving every existing
    // row as it is: the pending settings then hold its output.
    virtual void RunPresetAndBoxSteps(const TPresetStepContext& context) = 0;
    // The category, format and box positions the boxes show, into a new row.
    virtual void TakeBoxPositions(TBatchRow& row) const = 0;
    virtual void ShowEmptyListPicture(bool empty) = 0;
    // Selects the last row and gives the list the focus.
    virtual void SelectLastRow() = 0;

private:
    bool LoadMediaLibraries();
    // `taken` holds the sources and outputs a new output must not be; the
    // new row's are added. `stateShown`: an earlier file of the same list
    // set the state with rows; set once this file's row is added.
    bool AddMediaFile(const std::string& file, std::string& failure, TTakenOutputs& taken, bool& stateShown);
    // Adds the files last to first; returns what failed, after reporting it
    // when asked.
    std::vector<std::string> AddFiles(const std::vector<std::string>& files, bool reportFailures = true);

    TskSkinOpenDialog *OpenDialog1 = nullptr, *OpenDialog2 = nullptr;
};

} // namespace tovrel
