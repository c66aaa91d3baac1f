/*
 * Builds the gallery's main form: a skinned frame plus a fixed sequence of bands, each adding one
 * group of skinned controls and returning the height it used. Every band places its controls as if
 * in the first column, starting at the current top. Afterwards, the controls it added are found by
 * comparing the form's controls before and after, and they are moved into their column. When a
 * band would run past the column height, it moves to the top of the next column. The client size
 * comes from the column count and the lowest band end.
 */
#include "SkinGalleryForm.h"

#include "ButtonBand.h"
#include "CheckRadioBand.h"
#include "ComboBoxBand.h"
#include "EditsBand.h"
#include "EffectsBand.h"
#include "FileControlsBand.h"
#include "FramePartsBand.h"
#include "ListViewBand.h"
#include "MDIBand.h"
#include "MenuBarBand.h"
#include "MessageBoxBand.h"
#include "OfficeBand.h"
#include "OpenDialogBand.h"
#include "PanesBand.h"
#include "PopupMenuBand.h"
#include "SelectFolderBand.h"
#include "ShellBand.h"
#include "SkinDialogBand.h"
#include "ToolBarBand.h"
#include "TrayBand.h"
#include "TreeViewBand.h"

#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/forms/SkinForm.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tovrel::skingallery {

namespace {

// One band of the form: a row of controls placed from `top`; returns the
// height it used. New skinned controls add a band to kSections.
using TSection = std::function<int(TForm& form, TskSkinData* skin, int top)>;

// Gap between bands, and from a column's left and top edges.
constexpr int kMargin = 10;
// Room for a 600-pixel band plus a margin on each side: 620.
constexpr int kColumnWidth = 600 + 2 * kMargin;
// A band ending below this starts a new column, unless it is already the first band in its column.
constexpr int kColumnHeight = 900;

// Creates a control owned and parented by the form at the given bounds; its name is left unset.
template <class T> T* Place(TForm& form, int left, int top, int width, int height)
{
    auto* control = new T(&form);
    control->SetParent(&form);
    control->SetBounds(left, top, width, height);
    return control;
}

// Three standard labels stacked 30 pixels apart: plain, disabled, and one whose 110-pixel width
// cuts its caption with an end ellipsis. Beside them are two text labels. Returns 90, the height
// of the three rows.
int AddLabels(TForm& form, TskSkinData* skin, int top)
{
    auto* plain = Place<TskSkinStdLabel>(form, kMargin, top, 150, 20);
    plain->SetCaption("Standard label");
    plain->SetSkinData(skin);
    auto* disabled = Place<TskSkinStdLabel>(form, kMargin, top + 30, 150, 20);
    disabled->SetCaption("Disabled label");
    disabled->SetEnabled(false);
    disabled->SetSkinData(skin);
    auto* ellipsis = Place<TskSkinStdLabel>(form, kMargin, top + 60, 110, 20);
    ellipsis->SetAutoSize(false);
    ellipsis->SetEllipsType(sketEndEllips);
    ellipsis->SetCaption("A caption too long to fit");
    ellipsis->SetSkinData(skin);

    // The 10x10 size is only a start; the label sizes itself to its three lines.
    auto* text = Place<TskSkinTextLabel>(form, 200, top, 10, 10);
    text->Lines()->Add("A multi-line");
    text->Lines()->Add("auto-sized text label,");
    text->Lines()->Add("three lines");
    text->SetSkinData(skin);
    // The width is fixed at 180 so the right alignment has an edge to keep.
    auto* right = Place<TskSkinTextLabel>(form, 400, top, 180, 10);
    right->SetAlignment(taRightJustify);
    right->Lines()->Add("Right aligned");
    right->Lines()->Add("keeps its right edge");
    right->SetSkinData(skin);
    return 90;
}

// Two rows of 12 bevels, each of the six shapes lowered and then raised. left advances 48 per
// bevel (40 wide plus an 8 gap), so a row spans 12*48 = 576 pixels from the margin. The second
// row, 50 lower, repeats the set in divider mode. Returns 100 for both rows and the gap between
// them.
int AddBevels(TForm& form, TskSkinData* skin, int top)
{
    const TBevelShape shapes[] = {bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine};
    int left = kMargin;
    for (bool divider : {false, true}) {
        for (TBevelShape shape : shapes) {
            for (TBevelStyle style : {bsLowered, bsRaised}) {
                auto* bevel = Place<TskSkinBevel>(form, left, top + (divider ? 50 : 0), 40, 40);
                bevel->SetShape(shape);
                bevel->SetStyle(style);
                bevel->SetDividerMode(divider);
                bevel->SetSkinData(skin);
                left += 48;
            }
        }
        // The divider row starts again at the margin.
        left = kMargin;
    }
    return 100;
}

// Bands are placed in this order, so moving an entry changes its column and its place in the
// column.
const std::vector<TSection> kSections = {AddMenuBar,
                                         AddToolBars,
                                         AddLabels,
                                         AddBevels,
                                         AddButtons,
                                         AddCheckRadioBoxes,
                                         AddPanes,
                                         AddListView,
                                         AddTreeView,
                                         AddPopupMenuButton,
                                         AddFrameParts,
                                         AddComboBoxes,
                                         AddOfficeControls,
                                         AddEdits,
                                         AddMessageBoxButton,
                                         AddShellControls,
                                         AddFileControls,
                                         AddSelectFolderButton,
                                         AddOpenDialogButton,
                                         AddSkinDialogButton,
                                         AddTrayAndAnimation,
                                         AddMDIButton,
                                         AddLayeredEffects};

// The form's controls as a set: windowless and windowed ones are listed
// apart, so the controls a band adds are no range of indexes.
std::set<TControl*> ControlsOf(TForm& form)
{
    // Only direct children are listed; a control inside a panel moves with its parent.
    std::set<TControl*> controls;
    for (int i = 0; i < form.ControlCount(); ++i)
        controls.insert(form.Controls(i));
    return controls;
}

// Moves the form's controls that are not in `before` by `by`: a band placed
// at the bottom of one column goes to the top of the next.
void ShiftNewControls(TForm& form, const std::set<TControl*>& before, TPoint by)
{
    // Bands in the first column that did not wrap stay where they were placed.
    if (by.X == 0 && by.Y == 0)
        return;
    for (TControl* control : ControlsOf(form))
        if (!before.contains(control))
            control->SetBounds(control->Left() + by.X, control->Top() + by.Y, control->Width(), control->Height());
}

} // namespace

std::unique_ptr<TForm> BuildSkinGalleryForm(TskSkinData* skin)
{
    // The form has no owner; the caller owns it through the returned pointer.
    auto form = std::make_unique<TForm>(nullptr);
    (new TskSkinForm(form.get()))->SetSkinData(skin); // the frame, owned by the form
    form->SetCaption("Skinned controls");
    // The 400 height is only a start; the client size is set once all bands are placed.
    form->SetBounds(0, 0, kColumnWidth, 400);
    // Bands fill a column down to kColumnHeight, then start the next one, so
    // the form stays on one screen as bands are added.
    int column = 0, top = kMargin, bottom = top;
    for (const TSection& section : kSections) {
        const std::set<TControl*> before = ControlsOf(*form);
        const int height = section(*form, skin, top);
        int up = 0;
        // A band that is first in its column (top == kMargin) never wraps, even if it is taller
        // than the column. Example: top 850 and height 120 give 970 > 900. The column goes from 0
        // to 1 and up = 840, so the band's controls shift by (620, -840) and start at y = 10. top
        // then becomes 10+120+10 = 140.
        if (top > kMargin && top + height > kColumnHeight) {
            ++column;
            up = top - kMargin;
            top = kMargin;
        }
        // The x offset is the whole column offset, because each band placed its controls at the
        // first column's left edge.
        ShiftNewControls(*form, before, Point(column * kColumnWidth, -up));
        // top now includes the margin below the band.
        top += height + kMargin;
        // The largest top over all columns, so the tallest column sets the client height.
        bottom = std::max(bottom, top);
    }
    form->SetClientWidth((column + 1) * kColumnWidth);
    form->SetClientHeight(bottom);
    return form;
}

} // namespace tovrel::skingallery
