// A file that cannot be added is reported and the others go on.
#include "app/main/MainFormAdding.h"

#include "app/batch/FileBatch.h"
#include "app/batch/OutputNames.h"
#include "app/main/FileFailureText.h"
#include "app/main/MainWindowData.h"

#include "app/presets/OutputFileName.h"
#include "app/presets/OutputOptionsTransfer.h"
#include "app/presets/PresetKeys.h"
#include "app/presets/PresetStep.h"
#include "app/presets/RowCodes.h"
#include "media/engine/FFmpegTasks.h"
#include "platform/rtl/Files.h"
#include "platform/wm/MessageLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>

namespace tovrel {

namespace {

// Every regular file of a folder (links followed, subfolders and dot-files
// not), sorted by name so the order of the rows never depends on the disk.
std::vector<std::string> GetFilenames(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".") && entry.is_regular_file(error))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FailureSummary(const std::vector<std::string>& failures)
{
    std::string text = "以下文件无法添加：";
    for (const std::string& failure : failures)
        text += "\n" + failure;
    return text;
}

} // namespace

bool TMainFormAdding::LoadMediaLibraries()
{
    if (Tasks().AVLibLoaded() || Tasks().LoadAVLib(ProgramFolder() + "LibAV"))
        return true;
    Log(Tasks().LastErrMsg());
    Notice(Tasks().LastErrMsg());
    return false;
}

bool TMainFormAdding::AddMediaFile(const std::string& file, std::string& failure, TTakenOutputs& taken,
                                   bool& stateShown)
{
    const auto fail = [&](const std::string& logPrefix, const std::string& message) {
        Log(logPrefix + message);
        Log("");
        failure = FileFailureLine(file, message);
        return false;
    };
    Log("");
    // The task opens and analyses the file once, and its probe answers from
    // that input: a second open of every file doubled the cost of adding.
    TInputOptions input;
    InitInputOptions(input);
    const int task = Tasks().AddTask(file, &input);
    if (task < 0) {
        // Only now the probe reads the file alone, to tell a file no step can
        // read from one the converter refuses.
        const std::string openError = Tasks().LastErrMsg();
        TAVProbe& probe = Tasks().AVProbe();
        if (!probe.LoadFile(file))
            return fail("***File load error: ", probe.LastErrMsg());
        probe.CloseFile();
        Data().Video_AddFileName = file;
        return fail("***File open error: ", openError);
    }
    Data().Video_AddFileName = file;
    TAVProbe* taskProbe = Tasks().GetTaskProbe(task, 0);
    const std::int64_t duration = taskProbe ? taskProbe->FileStreamInfo().Duration : -1;
    const std::int64_t size = taskProbe ? taskProbe->FileSize() : -1;
    if (taskProbe)
        Log(taskProbe->FileInfoText());
    Data().T_Movie_PLayer_FileName = file;

    // The preset step and the box step, leaving every existing row as it is.
    const std::string folder = OutputFolder();
    TPresetStepContext context;
    context.AddFileName = file;
    context.OutputFolder = folder;
    context.OverwriteOutput = OverwriteChosen();
    // Never over a source, its own included, nor another row's output.
    taken.AddSource(file);
    context.NameInUse = [&taken](const std::string& path) { return taken.Has(path); };
    RunPresetAndBoxSteps(context);
    TOutputOptions output;
    InitOutputOptions(output);
    try {
        ApplyPendingSettings(Data().Pending, output);
    } catch (const std::exception& error) {
        Tasks().RemoveTask(task);
        return fail("***Cannot do convert, error: ", error.what());
    }
    if (!Tasks().SetOutputFile(task, Data().Pending.Video_OutPutFileName, &output)) {
        Tasks().RemoveTask(task);
        return fail("***Cannot do convert, error: ", Tasks().LastErrMsg());
    }

    ShowEmptyListPicture(false);
    const std::string outputName(FileNamePart(Data().Pending.Video_OutPutFileName));
    taken.AddOutput(JoinFolder(folder, outputName));
    TBatchRow row;
    row.InputFile = input.FileName.empty() ? file : input.FileName;
    row.Task = Tasks().Task(task);
    row.Duration = duration > 0 ? SecToDate(int(duration / 1000000)) : "N/A";
    row.FileSize = SizeText(size);
    row.OutputName = outputName;
    // Numbered above only if taken; a start numbers from the plain name.
    row.GivenOutputName = ReplaceFileNameExtension(FileNamePart(file), FileNameExtension(outputName));
    row.TaskNumber = task + 1;
    TakeBoxPositions(row);
    // Every setting now, the three the format step alone would write
    // included, so a row never selected converts as it was added.
    row.Settings = RowSettingsFromPending(Data().Pending);
    Batch().Add(std::move(row));
    // After a list's first row only the boxes may have changed: nothing but
    // painting runs between its files, so the buttons still show this state.
    if (stateShown)
        EnableForWorkflowState();
    else
        SetWorkflowState(TWorkflowState::IdleWithRows);
    stateShown = true;
    Log("***Can do convert.");
    return true;
}

void TMainFormAdding::Button6Click()
{
    ResetPendingSettings(Data().Pending);
}

void TMainFormAdding::btnAddClick()
{
    Button6Click();
    if (!LoadMediaLibraries())
        return;
    const std::vector<std::string> chosen = OpenMediaFiles ? OpenMediaFiles(false) : std::vector<std::string>();
    if (chosen.empty() || !FileExists(chosen.front()))
        return;
    std::string failure;
    TTakenOutputs taken = TakenOutputs(Batch(), OutputFolder());
    bool stateShown = false;
    if (!AddMediaFile(chosen.front(), failure, taken, stateShown)) {
        Notice("无法添加文件：" + failure);
        return;
    }
    SelectLastRow();
}

void TMainFormAdding::Button8Click()
{
    Button6Click();
    if (!LoadMediaLibraries())
        return;
    std::vector<std::string> chosen = OpenMediaFiles ? OpenMediaFiles(true) : std::vector<std::string>();
    if (chosen.empty() || !FileExists(chosen.front()))
        return;
    AddFiles(chosen);
}

void TMainFormAdding::Button12Click()
{
    const int rowsBefore = Batch().Count();
    Button6Click();
    if (!LoadMediaLibraries())
        return;
    const std::optional<std::string> folder = ChooseFolder("选择目录", Data().FileOutPutPath);
    if (!folder || folder->empty() || !DirectoryExists(*folder))
        return;
    const std::vector<std::string> failures = AddFiles(GetFilenames(*folder), false);
    if (Batch().Count() <= rowsBefore)
        Notice("在该目录没有发现可以用的视频或音频文件！");
    else if (!failures.empty())
        Notice(FailureSummary(failures));
}

std::vector<std::string> TMainFormAdding::AddFiles(const std::vector<std::string>& files, bool reportFailures)
{
    // Last to first, so the first file's row comes last and is selected.
    std::vector<std::string> failures;
    TTakenOutputs taken = TakenOutputs(Batch(), OutputFolder());
    bool stateShown = false;
    // A long list is added in view: the window is drawn again every few tens of
    // milliseconds (clicks wait until the adding is done).
    constexpr auto kPaintEvery = std::chrono::milliseconds(40);
    auto painted = std::chrono::steady_clock::now();
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        std::string failure;
        if (!FileExists(*file))
            failures.push_back(FileFailureLine(*file, std::strerror(ENOENT)));
        else if (!AddMediaFile(*file, failure, taken, stateShown))
            failures.push_back(failure);
        if (const auto now = std::chrono::steady_clock::now(); now - painted >= kPaintEvery) {
            PaintWaitingWindows();
            painted = std::chrono::steady_clock::now();
        }
    }
    // The whole list shows before the selected row's preview opens.
    if (files.size() > 1)
        PaintWaitingWindows();
    SelectLastRow();
    if (reportFailures && !failures.empty())
        Notice(FailureSummary(failures));
    return failures;
}

} // namespace tovrel
