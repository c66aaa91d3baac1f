#pragma once
// The main window "TovrelMP4格式转换器": menu bar, tool bar, file list,
// the two tabs of output settings (category and format, output folder; the
// six parameter boxes) and the preview panel area, all skinned. The category
// and format boxes and the six boxes run the preset chain; the workflow's
// other commands are slots that later steps fill.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/batch/FileBatch.h"
#include "app/format/OutputFormatHost.h"
#include "app/main/CommandStates.h"
#include "app/main/MainFormAdding.h"
#include "app/main/MainFormComponents.h"
#include "app/main/MainFormHelp.h"
#include "app/main/MainFormLog.h"
#include "app/main/MainFormMenu.h"
#include "app/main/MainFormOptions.h"
#include "app/main/MainFormOutputFolder.h"
#include "app/main/MainFormPresets.h"
#include "app/main/MainFormPreview.h"
#include "app/main/MainFormRows.h"
#include "app/main/MainFormRun.h"
#include "app/main/MainFormSkinChoice.h"
#include "app/main/MainFormSnapshots.h"
#include "app/main/MainFormStatePictures.h"
#include "app/main/MainWindowData.h"
#include "app/presets/PresetCatalog.h"
#include "platform/vcl/Forms.h"

namespace tovrel {

class TFFPlayer;
class TFFmpeg;
class TFFmpegTasks;
class TBatchTaskComponent;
class TForm6;
class TMenuItem;
class TOptionIni;
class TOptionsForm;
class TskSkinButton;
class TskSkinData;

inline constexpr const char* kMainWindowTitle = "TovrelMP4格式转换器";

class TMainForm : public TForm,
                  public IOutputFormatHost,
                  public TMainFormComponents,
                  public TMainFormMenu,
                  public TMainFormRun,
                  public TMainFormRows,
                  public TMainFormAdding,
                  public TMainFormPresets,
                  public TMainFormPreview,
                  public TMainFormSnapshots,
                  public TMainFormSkinChoice,
                  public TMainFormLog,
                  public TMainFormOutputFolder,
                  public TMainFormOptions,
                  public TMainFormHelp,
                  public TMainFormStatePictures {
public:
    // Builds the window and its components; OnCreate (DoCreate) runs the
    // start-up steps. Set the seams below before that.
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    // ---- seams the program fills with the real things ----
    // Shows a notice to the user (the skinned information box "提示" by default).
    std::function<void(const std::string& text)> ShowNotice;
    // The folder dialog of that title, opening at `current` (adding: only
    // until a folder was added): the chosen folder, or nothing when cancelled. Until
    // the program installs them, choosing a folder is always cancelled.
    std::function<std::optional<std::string>(const std::string& title, const std::string& current)> SelectFolder;
    // Where option.ini lives (OptionIniPath() by default).
    std::string OptionIniFile;

    // ---- start-up and close ----
    // The start-up steps: output folder, the open dialogs' filter, stored
    // skin, the formats of the first category with their value lists, the
    // preview's screen list, the save-picture dialog. Until EndStartup
    // the settings written go to option.ini together and the notices wait.
    void FormCreate();
    // After the secondary windows are made: option.ini gets the settings
    // the start-up wrote, and what went wrong on the way (folders, settings)
    // is told in one notice, shown once the loop runs and the window is up.
    void EndStartup();
    // Detaches the task component's events and stops every task, waiting.
    void FormCloseQuery(bool& canClose);
    // The program's end when its display is gone: as a close, every task
    // stopped and its output closed whole, with nothing reaching a window.
    void EndWithoutDisplay();

    // ---- data ----
    TMainWindowData& Data() override { return data_; }
    const TMainWindowData& Data() const { return data_; }
    TOptionIni& Ini() override { return *ini_; }
    TskSkinData* SkinData() const override { return skSkinData1; }
    TskSkinData* ToolsSkinData() const override { return TMainFormComponents::ToolsSkinData(); }
    TskPngImageList* ToolBarImages() const override { return TMainFormComponents::ToolBarImages(); }
    TskPngImageList* ButtonImages() const override { return TMainFormComponents::ButtonImages(); }
    TskPngImageList* CategoryImages() const override { return TMainFormComponents::CategoryImages(); }
    TskPngImageList* FormatImages() const override { return TMainFormComponents::FormatImages(); }
    TFFmpegTasks& Tasks() override { return *FFTasks; }
    // The rows of the file list; the list shows them.
    TFileBatch& Batch() override { return batch_; }
    const TFileBatch& Batch() const { return batch_; }

    // ---- controls the workflow uses ----
    // Run control reaches the menu items through this.
    TMenuItem* MenuItem(std::string_view name) const override { return TMainFormMenu::MenuItem(name); }
    // The options dialog, or null before it is made.
    TOptionsForm* OptionsDialog() const override { return TMainFormOptions::OptionsDialog(); }

    // ---- commands ----
    TWorkflowState WorkflowState() const override { return state_; }
    // Enables the command groups of the state.
    void SetWorkflowState(TWorkflowState state) override;
    void EnableForWorkflowState() override;

    // ---- rows ----
    // The add-time task of a row, or null (after a start, its rebuilt task
    // until the batch ends).
    const TFFmpeg* RowTask(int index) const;
    // Frees every task and forgets the rows' handles to them; whatever ends a
    // batch clears the tasks through this, so no row keeps a stale handle.
    void ClearAllTasks() override;
    int SelectedIndex() const override { return TMainFormRows::SelectedIndex(); }

    // ---- the output format dialog ----
    // Makes the output format dialog, after the about box and the options dialog.
    TForm6* CreateOutputFormatDialog();

    // ---- what the output format dialog reaches ----
    TPendingOutputSettings& PendingOutputSettings() override { return data_.Pending; }
    // The dialog's preset step keeps its key where the window's own does.
    void SetPresetKey(int key) override { data_.All_Trant_Number = key; }
    TPresetStepContext OutputNameContext() const override;

    // ---- preview panel ----
    bool OpenPreview(const std::string& fileName) override { return TMainFormPreview::OpenPreview(fileName); }
    TFFPlayer& Player() override { return *FFPlayer; }
    const std::string& PreviewFile() const override { return TMainFormPreview::PreviewFile(); }

private:
    // The preview's controls, the snapshot buttons in its row, the player.
    void BuildPreviewPanel();
    void StopPreviewPlayer() override { TMainFormPreview::StopPreviewPlayer(); }
    void FocusFileList() override { TMainFormRows::FocusFileList(); }
    TskSkinButton* AddImageButton(TWinControl& parent, const char* name, const char* caption, int image,
                                  TRect bounds) override
    {
        return TMainFormRows::AddImageButton(parent, name, caption, image, bounds);
    }
    void HookMenuCommands();

    // What the window's jobs ask of it.
    void Notice(const std::string& text) override;
    void NoticeSettingsNotSaved() override;
    void NoticeUnusableSettings() override;
    TskCompressedSkinList* SkinList() const override { return skCompressedSkinList1; }
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& current) override;
    TForm& Window() override { return *this; }
    TStateButtons StateButtons() const override;
    void ShowConversionPreview(bool show) override;
    bool ShowRowSettings(const TBatchRow& row) override { return TakeRowSettings(row); }
    std::string RowFormatExtension() const override { return SelectedFormatExtension(); }
    std::string OutputFolder() const override;
    bool OverwriteChosen() const override { return OverwriteOutput(); }

    // Adding reaches the log, the preset chain and the list through these.
    void Log(const std::string& line) override { TMainFormLog::Log(line); }
    void RunPresetAndBoxSteps(const TPresetStepContext& context) override
    {
        TMainFormPresets::RunPresetAndBoxSteps(context);
    }
    void TakeBoxPositions(TBatchRow& row) const override { TMainFormPresets::TakeBoxPositions(row); }
    void ShowEmptyListPicture(bool empty) override { TMainFormRows::ShowEmptyListPicture(empty); }
    void SelectLastRow() override { TMainFormRows::SelectLastRow(); }
    // Run control makes the rows' tasks through this.
    TBatchTaskComponent& BatchTasks() override { return *batchTasks_; }

    TMainWindowData data_;
    std::unique_ptr<TOptionIni> ini_;
    std::unique_ptr<TFFmpegTasks> FFTasks;
    TWorkflowState state_ = TWorkflowState::IdleEmpty;
    TFileBatch batch_;
    std::unique_ptr<TBatchTaskComponent> batchTasks_;
    // From FormCreate to EndStartup: notices wait here, to be told at once.
    bool starting_ = false;
    std::vector<std::string> startupNotices_;
    // The start-up's notice until the loop shows it (gone with the window).
    std::shared_ptr<std::string> startupNotice_;

    // Last, so the player (and every event it delivers) ends before the rest
    // of the window and the preview's binding, which is a base.
    std::unique_ptr<TFFPlayer> FFPlayer;
};

} // namespace tovrel
