// The main window's tool bar: the add drop-down with its menu, the run
// command buttons (resume under pause) and the options button.
#include "app/main/MainFormRun.h"

#include "app/main/MainFormGeometry.h"
#include "app/options/PlacedControl.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/data/PngImageList.h"
#include "skin/data/SkinData.h"
#include "skin/menus/SkinPopupMenu.h"

#include <utility>

namespace tovrel {

namespace {

using namespace main_layout;

// Every tool button is 64 by 52 and is centred vertically in the tool bar, with its top at
// (kToolBarHeight - 52) / 2.
constexpr int kToolButtonWidth = 64, kToolButtonHeight = 52;

} // namespace

// Makes one skinned tool button, parented to skSkinToolBar2 and owned by the window, taking its
// picture from the tool bar's image list. BuildToolBar must have made the tool bar first. An image
// index of -1 gives the button no picture from the list.
TskSkinButton* TMainFormRun::AddToolButton(const char* name, const char* caption, int image, int left)
{
    auto* button = Placed<TskSkinButton>(
        &Window(), *skSkinToolBar2,
        Bounds(left, (kToolBarHeight - kToolButtonHeight) / 2, kToolButtonWidth, kToolButtonHeight), name);
    button->SetSkinDataName("resizetoolbutton");
    button->SetCaption(caption);
    button->SetLayout(blGlyphTop);
    button->SetImageList(ToolBarImages());
    button->SetImageIndex(image);
    button->SetSkinData(ToolsSkinData());
    return button;
}

void TMainFormRun::BuildToolBar()
{
    TForm& window = Window();
    TskPngImageList* images = ToolBarImages();
    TskSkinData* toolsSkin = ToolsSkinData();
    skSkinToolBar2 = Placed<TskSkinToolBar>(&window, window, Bounds(0, kMenuBarHeight, kClientWidth, kToolBarHeight),
                                            "skSkinToolBar2");
    skSkinToolBar2->SetSkinDataName("resizetoolpanel");
    skSkinToolBar2->SetImages(images);
    skSkinToolBar2->SetSkinData(toolsSkin);

    skSkinPopupMenu1 = new TskSkinPopupMenu(&window);
    skSkinPopupMenu1->SetName("skSkinPopupMenu1");
    // The add menu uses the window's main skin, while the tool bar and its buttons use the tools
    // skin.
    skSkinPopupMenu1->SetSkinData(SkinData());
    for (const auto& [name, caption] : {std::pair{"N11111", "添加一个文件"}, std::pair{"N2222", "添加多个文件"},
                                        std::pair{"N3331", "添加整个目录"}}) {
        // Each item is owned by the popup menu and gets no click handler here.
        auto* item = new TMenuItem(skSkinPopupMenu1);
        item->SetName(name);
        item->SetCaption(caption);
        skSkinPopupMenu1->Items()->Add(item);
    }
    skSkinMenuSpeedButton1 = new TskSkinMenuSpeedButton(&window);
    skSkinMenuSpeedButton1->SetName("skSkinMenuSpeedButton1");
    skSkinMenuSpeedButton1->SetParent(skSkinToolBar2);
    // The add button sits 4 from the left and is 76 wide, 12 wider than the other tool buttons.
    skSkinMenuSpeedButton1->SetBounds(4, (kToolBarHeight - kToolButtonHeight) / 2, kToolButtonWidth + 12,
                                      kToolButtonHeight);
    skSkinMenuSpeedButton1->SetSkinDataName("resizetoolbutton");
    skSkinMenuSpeedButton1->SetCaption("添加");
    skSkinMenuSpeedButton1->SetLayout(blGlyphTop);
    skSkinMenuSpeedButton1->SetImageList(images);
    skSkinMenuSpeedButton1->SetImageIndex(0);
    skSkinMenuSpeedButton1->SetSkinPopupMenu(skSkinPopupMenu1);
    skSkinMenuSpeedButton1->SetSkinData(toolsSkin);

    const int step = kToolButtonWidth + 4;
    // Buttons follow one another every 68 pixels: start at 4 + 76 + 8 = 88, stop at 156, resume
    // and pause both at 224, options at 292.
    int left = 4 + kToolButtonWidth + 12 + 8;
    // The run commands show their state pictures (ShowStatePictures), not the list's.
    skSkinButton2 = AddToolButton("skSkinButton2", "开始", -1, left);
    skSkinButton10 = AddToolButton("skSkinButton10", "停止", -1, left += step);
    // Resume lies under pause, on the same place.
    skSkinButton12 = AddToolButton("skSkinButton12", "继续", -1, left += step);
    // Left is not advanced here, so pause takes the same place as resume.
    skSkinButton11 = AddToolButton("skSkinButton11", "暂停", -1, left);
    skSkinButton19 = AddToolButton("skSkinButton19", "选项", 5, left += step);
}

} // namespace tovrel
