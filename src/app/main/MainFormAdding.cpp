// Adding files: one, several chosen together, or every file of a folder.
// Each file is probed, gets a task with the current preset and boxes, and a
// row once the task takes both its input and its output. A file that cannot
// be added is reported and the others go on.
#include "app/main/MainForm.h"

#include "app/options/OptionsForm.h"
#include "app/presets/OutputFileName.h"
#include "app/presets/OutputOptionsTransfer.h"
#include "app/presets/PresetKeys.h"
#include "app/presets/PresetStep.h"
#include "app/presets/RowCodes.h"
#include "media/engine/FFmpegTasks.h"
#include "platform/rtl/Files.h"
#include "platform/wm/MessageLoop.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinPanel.h"

#include <algorithm>
#include <chrono>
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

const TFFmpeg* TMainForm::RowTask(int index) const
{
    return static_cast<const TFFmpeg*>(batch_.Row(index).Task);
}

void TMainForm::SelectLastRow()
{
    if (batch_.Empty())
        return;
    lvFiles->SetSelected(lvFiles->Items()->Item(batch_.Count() - 1));
    FocusFileList();
}

bool TMainForm::LoadMediaLibraries()
{
    if (FFTasks->AVLibLoaded() || FFTasks->LoadAVLib(ProgramFolder() + "LibAV"))
        return true;
    Log(FFTasks->LastErrMsg());
    Notice(FFTasks->LastErrMsg());
    return false;
}

std::unordered_set<std::string> TMainForm::RowOutputPaths(const std::string& folder) const
{
    const std::vector<std::string> paths = batch_.OutputPaths(folder);
    return {paths.begin(), paths.end()};
}

bool TMainForm::AddMediaFile(const std::string& file, std::string& failure, std::unordered_set<std::string>& outputs)
{
    const auto fail = [&](const std::string& logPrefix, const std::string& message) {
        Log(logPrefix + message);
        Log("");
        failure = FileNamePart(file).empty() ? file : std::string(FileNamePart(file));
        failure += "：" + message;
        return false;
    };
    Log("");
    TAVProbe& probe = FFTasks->AVProbe();
    if (!probe.LoadFile(file))
        return fail("***File load error: ", probe.LastErrMsg());
    const std::int64_t duration = probe.FileStreamInfo().Duration;
    const std::int64_t size = probe.FileSize();
    data_.Video_AddFileName = file;

    TInputOptions input;
    InitInputOptions(input);
    const int task = FFTasks->AddTask(file, &input);
    if (task < 0)
        return fail("***File open error: ", FFTasks->LastErrMsg());
    if (TAVProbe* taskProbe = FFTasks->GetTaskProbe(task, 0))
        Log(taskProbe->FileInfoText());
    data_.T_Movie_PLayer_FileName = file;

    // The preset step and the box step, leaving every existing row as it is.
    const std::string folder = Video_OutPut_Folder_Edit->Text();
    TPresetStepContext context;
    context.AddFileName = file;
    context.OutputFolder = folder;
    context.OverwriteOutput = OverwriteOutput();
    context.NameInUse = [&outputs](const std::string& path) { return outputs.contains(path); };
    RunWindowPresetStep(context);
    Button13Click();
    TOutputOptions output;
    InitOutputOptions(output);
    try {
        ApplyPendingSettings(data_.Pending, output);
    } catch (const std::exception& error) {
        FFTasks->RemoveTask(task);
        return fail("***Cannot do convert, error: ", error.what());
    }
    if (!FFTasks->SetOutputFile(task, data_.Pending.Video_OutPutFileName, &output)) {
        FFTasks->RemoveTask(task);
        return fail("***Cannot do convert, error: ", FFTasks->LastErrMsg());
    }

    ShowEmptyListPicture(false);
    const std::string outputName(FileNamePart(data_.Pending.Video_OutPutFileName));
    outputs.insert(JoinFolder(folder, outputName));
    TBatchRow row;
    row.InputFile = input.FileName.empty() ? file : input.FileName;
    row.Task = FFTasks->Task(task);
    row.Duration = duration > 0 ? SecToDate(int(duration / 1000000)) : "N/A";
    row.FileSize = SizeText(size);
    row.OutputName = outputName;
    // Numbered above only if taken; a start numbers from the plain name.
    row.GivenOutputName = ReplaceFileNameExtension(FileNamePart(file), FileNameExtension(outputName));
    row.TaskNumber = task + 1;
    row.Category = skSkinOfficeComboBox2->ItemIndex();
    row.Format = skSkinOfficeComboBox1->ItemIndex();
    row.BoxPositions = BoxPositions();
    // Every setting now, the three the format step alone would write
    // included, so a row never selected converts as it was added.
    row.Settings = RowSettingsFromPending(data_.Pending);
    batch_.Add(std::move(row));
    SetWorkflowState(TWorkflowState::IdleWithRows);
    Log("***Can do convert.");
    return true;
}

void TMainForm::btnAddClick()
{
    ResetPendingSettings(data_.Pending);
    if (!LoadMediaLibraries())
        return;
    const std::vector<std::string> chosen = OpenMediaFiles ? OpenMediaFiles(false) : std::vector<std::string>();
    if (chosen.empty() || !FileExists(chosen.front()))
        return;
    std::string failure;
    std::unordered_set<std::string> outputs = RowOutputPaths(Video_OutPut_Folder_Edit->Text());
    if (!AddMediaFile(chosen.front(), failure, outputs)) {
        Notice("无法添加文件：" + failure);
        return;
    }
    SelectLastRow();
}

void TMainForm::Button8Click()
{
    ResetPendingSettings(data_.Pending);
    if (!LoadMediaLibraries())
        return;
    std::vector<std::string> chosen = OpenMediaFiles ? OpenMediaFiles(true) : std::vector<std::string>();
    if (chosen.empty() || !FileExists(chosen.front()))
        return;
    AddFiles(chosen);
}

void TMainForm::Button12Click()
{
    const int rowsBefore = batch_.Count();
    ResetPendingSettings(data_.Pending);
    if (!LoadMediaLibraries())
        return;
    const std::optional<std::string> folder =
        SelectFolder ? SelectFolder("选择目录", data_.FileOutPutPath) : std::nullopt;
    if (!folder || folder->empty() || !DirectoryExists(*folder))
        return;
    const std::vector<std::string> failures = AddFiles(GetFilenames(*folder), false);
    if (batch_.Count() <= rowsBefore)
        Notice("在该目录没有发现可以用的视频或音频文件！");
    else if (!failures.empty())
        Notice(FailureSummary(failures));
}

std::vector<std::string> TMainForm::AddFiles(const std::vector<std::string>& files, bool reportFailures)
{
    // Last to first, so the first file's row comes last and is selected.
    std::vector<std::string> failures;
    std::unordered_set<std::string> outputs = RowOutputPaths(Video_OutPut_Folder_Edit->Text());
    // A long list is added in view: the window is drawn again every few tens of
    // milliseconds (clicks wait until the adding is done).
    constexpr auto kPaintEvery = std::chrono::milliseconds(40);
    auto painted = std::chrono::steady_clock::now();
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        std::string failure;
        if (!FileExists(*file))
            failures.push_back(*file + "：文件不存在");
        else if (!AddMediaFile(*file, failure, outputs))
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
