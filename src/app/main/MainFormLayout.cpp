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

namespace {

using namespace main_layout;

TskSkinStdLabel* AddLabel(TComponent* owner, TWinControl& parent, TskSkinData* skin, const char* caption, TPoint at)
{
    auto* label = Placed<TskSkinStdLabel>(owner, parent, Bounds(at.X, at.Y, 80, 18));
    label->SetCaption(caption);
    label->SetSkinData(skin);
    return label;
}

} // namespace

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
    BuildPreviewPanel();
    BuildRenameEdit();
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

TskSkinOfficeComboBox* TMainForm::AddOfficeBox(TWinControl& parent, const char* name, TRect bounds)
{
    auto* box = Placed<TskSkinOfficeComboBox>(this, parent, bounds, name);
    box->SetToolButtonStyle(true);
    box->SetDropDownCount(4);
    box->SetSkinData(skSkinData2);
    return box;
}

void TMainForm::BuildSettingsTabs()
{
    settingsPages_ = Placed<TskSkinPageControl>(
        this, *this, Rect(kMargin, kTabsTop, kMargin + kLeftWidth, kClientHeight - 5), "skSkinPageControl1");
    for (const char* caption : {"常规设置", "音视频高级设置"}) {
        auto* sheet = new TskSkinTabSheet(this);
        sheet->SetPageControl(settingsPages_);
        sheet->SetCaption(caption);
    }
    settingsPages_->SetSkinData(skSkinData1);
    BuildFormatTab(*settingsPages_->Pages(0));
    BuildParameterTab(*settingsPages_->Pages(1));
    settingsPages_->SetActivePageIndex(0);
}

void TMainForm::BuildFormatTab(TWinControl& sheet)
{
    AddLabel(this, sheet, skSkinData1, "输出格式：", Point(6, 22));
    skSkinOfficeComboBox2 = AddOfficeBox(sheet, "skSkinOfficeComboBox2", Bounds(78, 4, 126, 51));
    skSkinOfficeComboBox2->SetImages(skPngImageList4);
    skSkinOfficeComboBox2->SetShowItemTitle(false);
    skSkinOfficeComboBox2->SetListBoxShowItemTitles(false);
    skSkinOfficeComboBox2->SetListBoxItemHeight(50);
    skSkinOfficeComboBox2->ListBoxWidth = 140;
    skSkinOfficeComboBox2->SetListBoxSkinDataName("resizetoolpanel");
    for (const TPresetCategory& category : MainPresets().Categories()) {
        TskSkinOfficeItem* item = skSkinOfficeComboBox2->Items()->Add();
        item->SetCaption(category.Caption);
        item->SetImageIndex(category.Code.value_or(0));
    }
    skSkinOfficeComboBox2->SetItemIndex(0);
    skSkinOfficeComboBox2->OnChange = [this](TObject*) { skSkinOfficeComboBox2Change(); };

    skSkinOfficeComboBox1 = AddOfficeBox(sheet, "skSkinOfficeComboBox1", Bounds(210, 4, 306, 51));
    skSkinOfficeComboBox1->SetImages(skPngImageList5);
    skSkinOfficeComboBox1->SetListBoxShowItemTitles(true);
    skSkinOfficeComboBox1->SetListBoxShowLines(true);
    skSkinOfficeComboBox1->SetListBoxItemHeight(60);
    skSkinOfficeComboBox1->SetListBoxHeaderHeight(20);
    skSkinOfficeComboBox1->SetListBoxSkinDataName("listbox");
    skSkinOfficeComboBox1->OnChange = [this](TObject*) { skSkinOfficeComboBox1Change(); };

    AddLabel(this, sheet, skSkinData1, "输出文件夹：", Point(6, 70));
    Video_OutPut_Folder_Edit = Placed<TskSkinEdit>(this, sheet, Bounds(90, 66, 250, 22), "Video_OutPut_Folder_Edit");
    Video_OutPut_Folder_Edit->SetReadOnly(true);
    Video_OutPut_Folder_Edit->SetSkinData(skSkinData1);
    Video_OutPut_Folder_Edit->OnClick = [this](TObject*) { FocusFileList(); };
    skSkinButton5 = AddImageButton(sheet, "skSkinButton5", "浏览", 5, Bounds(346, 64, 82, 26));
    skSkinButton5->Hint.clear();
    skSkinButton5->OnClick = [this](TObject*) { BrowseOutputFolder(); };
    skSkinButton6 = AddImageButton(sheet, "skSkinButton6", "打开", 6, Bounds(434, 64, 82, 26));
    skSkinButton6->Hint.clear();
    skSkinButton6->OnClick = [this](TObject*) { OpenOutputFolder(); };
}

void TMainForm::BuildParameterTab(TWinControl& sheet)
{
    struct TBoxPlace {
        TParameterBox Box;
        const char* Name;
        const char* Label;
        void (TMainFormPresets::*Change)();
    };
    // Two rows of three, in the order the labels read.
    const TBoxPlace places[] = {
        {TParameterBox::FrameSize, "skSkinComboBox1", "视频分辨率：", &TMainFormPresets::skSkinComboBox1Change},
        {TParameterBox::VideoBitrate, "skSkinComboBox2", "视频比特率：", &TMainFormPresets::skSkinComboBox2Change},
        {TParameterBox::FrameRate, "skSkinComboBox9", "视频帧率：", &TMainFormPresets::skSkinComboBox9Change},
        {TParameterBox::AudioBitrate, "skSkinComboBox3", "音频比特率：", &TMainFormPresets::skSkinComboBox3Change},
        {TParameterBox::SampleRate, "skSkinComboBox10", "音频采样率：", &TMainFormPresets::skSkinComboBox10Change},
        {TParameterBox::Aspect, "skSkinComboBox4", "视频缩放：", &TMainFormPresets::skSkinComboBox4Change},
    };
    for (int i = 0; i < 6; ++i) {
        const TBoxPlace& place = places[i];
        const int left = 8 + (i % 3) * 172, top = 6 + (i / 3) * 48;
        AddLabel(this, sheet, skSkinData1, place.Label, Point(left, top));
        auto* box = Placed<TskSkinComboBox>(this, sheet, Bounds(left, top + 18, 160, 22), place.Name);
        box->SetStyle(skcbFixedStyle);
        box->SetSkinData(skSkinData1);
        // The handlers are the preset job's: called on that part of the window.
        box->OnChange = [presets = static_cast<TMainFormPresets*>(this), change = place.Change](TObject*) {
            (presets->*change)();
        };
        boxes_[BoxIndex(place.Box)] = box;
    }
}

} // namespace tovrel
