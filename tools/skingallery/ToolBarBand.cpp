/*
 * Builds the gallery's tool-bar band. A wide skinned bar holds a three-button alignment group, a
 * toggling Bold button, a drop-down "Add" menu button, a new-style track button and a centred
 * edit. Below it, a narrow bar holds ten buttons that overflow it and scroll. Both bars share one
 * generated image list. The drop-down reports its position, menu state, chosen command and, once
 * its menu has dropped, each row's screen centre through NoteGalleryState, so a script can click
 * them. AddToolBars returns the height it used so the caller can place the next band.
 */
#include "ToolBarBand.h"

#include "SkinGalleryReport.h"

#include "platform/ctrls/Edit.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuHost.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

#include <string>

namespace tovrel::skingallery {

namespace {

// kBarHeight and kGap set both where the second bar goes and the returned height: 2 * 34 + 10 =
// 78.
constexpr int kLeft = 10, kBarHeight = 34, kGap = 10, kIconSize = 16;

// Sixteen-pixel icons: a frame with a bar across at a different height each.
TImageList* BarIcons(TForm& form, int count)
{
    // The list is created with the form as owner, not a bar, because both bars use it.
    auto* icons = new TImageList(&form);
    icons->SetSize(kIconSize, kIconSize);
    for (int i = 0; i < count; ++i) {
        TBitmap icon(kIconSize, kIconSize);
        TCanvas& c = *icon.Canvas();
        c.Brush()->SetColor(clWhite);
        c.FillRect(Rect(0, 0, kIconSize, kIconSize));
        c.Brush()->SetColor(i % 2 ? clNavy : clMaroon);
        c.FrameRect(Rect(1, 1, kIconSize - 1, kIconSize - 1));
        // The bar's top row is 3 + i % 10, so the ten icons each get a different height; for i = 4
        // it fills Rect(3, 7, 13, 9). FrameRect also uses the brush colour, so the frame matches
        // the bar: maroon for even icons, navy for odd ones.
        c.FillRect(Rect(3, 3 + i % 10, kIconSize - 3, 5 + i % 10));
        icons->Add(&icon, nullptr);
    }
    return icons;
}

// The skin is applied last, after the parent, bounds and images are in place.
TskSkinToolBar* AddBar(TForm& form, TskSkinData* skin, TRect bounds, TCustomImageList* icons)
{
    // As the main window's: resizable pieces for the bar and its buttons.
    auto* bar = new TskSkinToolBar(&form);
    bar->SetSkinDataName("resizetoolpanel");
    bar->SetParent(&form);
    bar->SetBoundsRect(bounds);
    bar->SetImages(icons);
    bar->SetSkinData(skin);
    return bar;
}

TskSkinSpeedButton* AddSpeedButton(TskSkinToolBar& bar, TskSkinData* skin, int left, int image,
                                   const std::string& caption)
{
    auto* button = new TskSkinSpeedButton(&bar);
    button->SetSkinDataName("resizetoolbutton");
    button->SetParent(&bar);
    // Every button is 27 wide, and callers step their left edges by 27 so buttons sit edge to
    // edge.
    button->SetBounds(left, 0, 27, 25);
    button->SetImageIndex(image);
    button->SetCaption(caption);
    button->SetShowCaption(false);
    // The caption is not drawn, so the hint is the only place it shows.
    button->Hint = caption;
    button->SetSkinData(skin);
    return button;
}

// Screen point "X,Y" of the middle of a rectangle.
std::string Middle(TRect r)
{
    // Integer halves: Rect(100, 50, 161, 71) gives "130,60".
    return std::to_string((r.Left + r.Right) / 2) + ',' + std::to_string((r.Top + r.Bottom) / 2);
}

// Where the open menu's rows are on the screen, for a script to pick one.
void NoteMenuRows(TForm& form)
{
    // Returns quietly when the form has no menu host or no menu level is open.
    TskSkinMenuHost* host = FindSkinForm(&form);
    TskSkinMenu* engine = host ? host->SkinMenu() : nullptr;
    if (engine == nullptr || engine->LevelCount() == 0)
        return;
    // Only the first popup level is read. Row rectangles are relative to that popup window, so the
    // window's Left and Top are added to get screen points.
    TskSkinPopupWindow& level = *engine->Level(0);
    for (const auto& row : level.ItemList) {
        const TRect r = row->ObjectRect;
        NoteGalleryState(
            form, "toolbar.item." + StripHotkey(row->MenuItem->Caption()) + ".at",
            Middle(Rect(level.Left() + r.Left, level.Top() + r.Top, level.Left() + r.Right, level.Top() + r.Bottom)));
    }
    // "open" is noted after the row positions, so a script that waits for it finds the rows
    // already recorded.
    NoteGalleryState(form, "toolbar.menu", "open");
}

void AddDropDown(TForm& form, TskSkinToolBar& bar, TskSkinData* skin, int left)
{
    auto* menu = new TskSkinPopupMenu(&form);
    auto* button = new TskSkinMenuSpeedButton(&bar);
    button->SetSkinDataName("resizetoolbutton");
    button->SetParent(&bar);
    button->SetBounds(left, 0, 60, 25);
    button->SetCaption("Add");
    button->SetImageIndex(3);
    button->SetSkinPopupMenu(menu);
    button->SetSkinData(skin);
    for (const char* caption : {"&Files", "F&older", "&Disc"}) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(caption);
        // The caption points at a string literal, so capturing the pointer keeps it valid for the
        // item's lifetime.
        item->OnClick = [&form, caption](TObject*) { NoteGalleryState(form, "toolbar.command", StripHotkey(caption)); };
        menu->Items()->Add(item);
    }
    // Unlike the menu rows, this point is made relative to the form's Left and Top rather than
    // kept as a screen point.
    const TPoint middle = button->ClientToScreen(Point(button->Width() / 2, button->Height() / 2));
    NoteGalleryState(form, "toolbar.add.at",
                     std::to_string(middle.X - form.Left()) + ',' + std::to_string(middle.Y - form.Top()));
    NoteGalleryState(form, "toolbar.menu", "closed");
    // The rows exist once the drop has run.
    button->OnShowTrackMenu = [&form](TObject*) { TMainThread::Post([&form] { NoteMenuRows(form); }); };
    button->OnHideTrackMenu = [&form, button](TObject*) {
        // Records whether the button is still held down once its menu closes.
        NoteGalleryState(form, "toolbar.add.down", button->Down() ? "1" : "0");
        NoteGalleryState(form, "toolbar.menu", "closed");
    };
}

} // namespace

int AddToolBars(TForm& form, TskSkinData* skin, int top)
{
    TImageList* icons = BarIcons(form, 10);
    TskSkinToolBar* bar = AddBar(form, skin, Bounds(kLeft, top, 600, kBarHeight), icons);
    const char* aligns[] = {"Left", "Centre", "Right"};
    for (int i = 0; i < 3; ++i)
        AddSpeedButton(*bar, skin, 4 + i * 27, i, aligns[i])->SetGroupIndex(1);
    // Controls(1) is the second child added, the "Centre" button. Group index 1 makes the three
    // buttons exclusive, so Centre starts selected.
    dynamic_cast<TskSkinSpeedButton*>(bar->Controls(1))->SetDown(true);
    TskSkinSpeedButton* bold = AddSpeedButton(*bar, skin, 100, 4, "Bold");
    bold->SetGroupIndex(2);
    // A group of its own plus AllowAllUp lets Bold toggle on and off alone.
    bold->AllowAllUp = true;
    AddDropDown(form, *bar, skin, 140);
    // The new-style picture: its track strip only drops the menu.
    auto* newStyle = new TskSkinMenuSpeedButton(bar);
    newStyle->SetParent(bar);
    newStyle->SetBounds(350, 0, 70, 25);
    newStyle->SetNewStyle(true);
    // Its popup menu is empty; only the track-strip drop is shown.
    newStyle->SetTrackButtonMode(true);
    newStyle->SetCaption("New");
    newStyle->SetSkinPopupMenu(new TskSkinPopupMenu(&form));
    newStyle->SetSkinData(skin);
    auto* edit = new TEdit(&form);
    edit->SetParent(bar);
    edit->SetBounds(220, 0, 120, 20);
    edit->SetText("centred");
    // Runs after every child is added, so all of them are centred.
    bar->CenterControls();

    TskSkinToolBar* narrow = AddBar(form, skin, Bounds(kLeft, top + kBarHeight + kGap, 220, kBarHeight), icons);
    narrow->HotScroll = true;
    // Ten 27-pixel buttons need 270 pixels in a 220-pixel bar. The offset of 27 is exactly one
    // button.
    narrow->SetScrollOffset(27);
    for (int i = 0; i < 10; ++i)
        AddSpeedButton(*narrow, skin, i * 27, i, "Button " + std::to_string(i + 1));
    // Scrolling is enabled only after all ten buttons exist.
    narrow->SetCanScroll(true);
    return 2 * kBarHeight + kGap;
}

} // namespace tovrel::skingallery
