// The main window's controls, placed in code: 839 x 527 client pixels, the
// file list on the left with its buttons and the settings tabs below, the
// preview panel on the right.
#include "app/main/MainForm.h"

#include "app/format/OutputFormatForm.h"
#include "app/main/BatchTaskComponent.h"
#include "app/main/FileListColumns.h"
#include "app/main/FileListView.h"
#include "app/main/MainFormGeometry.h"
#include "app/main/PreviewBinding.h"
#include "app/main/StoredPicture.h"
#include "app/options/OptionIni.h"
#include "app/options/OptionsForm.h"
#include "app/options/PlacedControl.h"
#include "media/engine/FFmpegTasks.h"
#include "platform/ctrls/Image.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PngImage.h"
#include "platform/vcl/Streams.h"
#include "player/Player.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/data/PngImageList.h"
#include "skin/data/SkinData.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/stored/StoredIcons.h"

namespace tovrel {

using namespace main_layout;

TMainForm::TMainForm(TComponent* owner)
    : TForm(owner), ini_(std::make_unique<TOptionIni>(OptionIniPath())), FFTasks(std::make_unique<TFFmpegTasks>())
{
    OptionIniFile = ini_->Path();
    batchTasks_ = std::make_unique<TBatchTaskComponent>(*FFTasks, data_);
    BeginLoading();
    SetName("Form1");
    SetCaption(kMainWindowTitle);
    SetBorderStyle(bsSingle);
    BorderIcons = {}; // the skinned frame draws the caption buttons
    Position = poScreenCenter;
    SetClientSize(kClientWidth, kClientHeight);
    BuildSkins();
    BuildImageLists();
    BuildStatePictures();
    BuildMenu(*skSkinForm1);
    BuildToolBar();
    BuildFileList();
    BuildListButtons();
    BuildSettingsTabs();
    BuildOutputFolderControls(*SettingsPages()->Pages(0));
    BuildPreviewPanel();
    BuildRenameEdit();
    BuildOpenDialogs(*this, skSkinData1);
    HookRowCommands();
    HookMenuCommands();
    EndLoading();
    OnCreate = [this](TObject*) { FormCreate(); };
    OnCloseQuery = [this](TObject*, bool& canClose) { FormCloseQuery(canClose); };
    HookRunCommands();
    HookEngineLog();
    SetWorkflowState(TWorkflowState::IdleEmpty);
}

TMainForm::~TMainForm()
{
    // Lines logged while the tasks and the player below are taken apart
    // have no view to go to.
    UnhookEngineLog();
    // The output format dialog belongs to the application but reaches this
    // window through its host; it goes first.
    delete Form6;
}

} // namespace tovrel
