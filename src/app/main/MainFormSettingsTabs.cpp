// The main window's settings tabs: "常规设置" with the category and format
// boxes (the output folder's controls join them), "音视频高级设置" with the six
// parameter boxes.
#include "app/main/MainFormPresets.h"

#include "app/main/MainFormGeometry.h"
#include "app/options/PlacedControl.h"
#include "app/presets/PresetCatalog.h"
#include "platform/vcl/Forms.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/data/PngImageList.h"
#include "skin/data/SkinData.h"

namespace tovrel {

using namespace main_layout;

// Places an 80 by 18 label with its top-left corner at `at`, owned by `owner` and shown inside
// `parent`, and returns it ready to use.
TskSkinStdLabel* main_layout::AddLabel(TComponent* owner, TWinControl& parent, TskSkinData* skin, const char* caption,
                                       TPoint at)
{
    auto* label = Placed<TskSkinStdLabel>(owner, parent, Bounds(at.X, at.Y, 80, 18));
    label->SetCaption(caption);
    label->SetSkinData(skin);
    return label;
}

// Each office box is owned by the window, so it is freed with it. It takes the tool-button style,
// a four-row drop-down and the tools skin rather than the main skin.
TskSkinOfficeComboBox* TMainFormPresets::AddOfficeBox(TWinControl& parent, const char* name, TRect bounds)
{
    auto* box = Placed<TskSkinOfficeComboBox>(&Window(), parent, bounds, name);
    box->SetToolButtonStyle(true);
    box->SetDropDownCount(4);
    box->SetSkinData(ToolsSkinData());
    return box;
}

// The two sheets are made in caption order, so Pages(0) is "常规设置" and Pages(1) is "音视频高级设置". The
// two build calls below rely on that order. The page control reaches from the left margin across
// the left column and stops 5 pixels above the client bottom.
void TMainFormPresets::BuildSettingsTabs()
{
    TForm& window = Window();
    settingsPages_ = Placed<TskSkinPageControl>(
        &window, window, Rect(kMargin, kTabsTop, kMargin + kLeftWidth, kClientHeight - 5), "skSkinPageControl1");
    for (const char* caption : {"常规设置", "音视频高级设置"}) {
        auto* sheet = new TskSkinTabSheet(&window);
        sheet->SetPageControl(settingsPages_);
        sheet->SetCaption(caption);
    }
    settingsPages_->SetSkinData(SkinData());
    BuildFormatTab(*settingsPages_->Pages(0));
    BuildParameterTab(*settingsPages_->Pages(1));
    // The window opens on the format tab.
    settingsPages_->SetActivePageIndex(0);
}

void TMainFormPresets::BuildFormatTab(TWinControl& sheet)
{
    AddLabel(&Window(), sheet, SkinData(), "输出格式：", Point(6, 22));
    skSkinOfficeComboBox2 = AddOfficeBox(sheet, "skSkinOfficeComboBox2", Bounds(78, 4, 126, 51));
    skSkinOfficeComboBox2->SetImages(CategoryImages());
    skSkinOfficeComboBox2->SetShowItemTitle(false);
    skSkinOfficeComboBox2->SetListBoxShowItemTitles(false);
    skSkinOfficeComboBox2->SetListBoxItemHeight(50);
    skSkinOfficeComboBox2->ListBoxWidth = 140;
    skSkinOfficeComboBox2->SetListBoxSkinDataName("resizetoolpanel");
    // Each catalog category becomes one item, in catalog order, so an item's index is the
    // category's position in the catalog. Its picture is the image at its code, or image 0 when
    // the category has no code.
    for (const TPresetCategory& category : MainPresets().Categories()) {
        TskSkinOfficeItem* item = skSkinOfficeComboBox2->Items()->Add();
        item->SetCaption(category.Caption);
        item->SetImageIndex(category.Code.value_or(0));
    }
    // The first category is chosen before OnChange is assigned on the next line, so this choice
    // does not reach the change handler.
    skSkinOfficeComboBox2->SetItemIndex(0);
    skSkinOfficeComboBox2->OnChange = [this](TObject*) { skSkinOfficeComboBox2Change(); };

    // No items are added to the format box here.
    skSkinOfficeComboBox1 = AddOfficeBox(sheet, "skSkinOfficeComboBox1", Bounds(210, 4, 306, 51));
    skSkinOfficeComboBox1->SetImages(FormatImages());
    skSkinOfficeComboBox1->SetListBoxShowItemTitles(true);
    skSkinOfficeComboBox1->SetListBoxShowLines(true);
    skSkinOfficeComboBox1->SetListBoxItemHeight(60);
    skSkinOfficeComboBox1->SetListBoxHeaderHeight(20);
    skSkinOfficeComboBox1->SetListBoxSkinDataName("listbox");
    skSkinOfficeComboBox1->OnChange = [this](TObject*) { skSkinOfficeComboBox1Change(); };
}

void TMainFormPresets::BuildParameterTab(TWinControl& sheet)
{
    // Ties each parameter box to its control name, its label and the change method its OnChange
    // calls.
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
    // Column is i % 3 and row is i / 3, 172 pixels apart across and 48 down. For example, i = 4
    // (SampleRate) gives left 8 + 172 = 180 and label top 6 + 48 = 54. Its box then sits 18 lower,
    // at 72.
    for (int i = 0; i < 6; ++i) {
        const TBoxPlace& place = places[i];
        const int left = 8 + (i % 3) * 172, top = 6 + (i / 3) * 48;
        AddLabel(&Window(), sheet, SkinData(), place.Label, Point(left, top));
        auto* box = Placed<TskSkinComboBox>(&Window(), sheet, Bounds(left, top + 18, 160, 22), place.Name);
        box->SetStyle(skcbFixedStyle);
        box->SetSkinData(SkinData());
        // The member-function pointer is captured by value and called on this window, so each box
        // calls only its own handler.
        box->OnChange = [this, change = place.Change](TObject*) { (this->*change)(); };
        // The box is stored by its TParameterBox slot, not by its place in the grid, so
        // ParameterBox finds it whatever order the layout uses.
        boxes_[BoxIndex(place.Box)] = box;
    }
}

} // namespace tovrel
