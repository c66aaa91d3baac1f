/*
 * Checks the skinned list box. It wraps an inner ListBox and creates vertical and horizontal skin
 * scroll bars only when they are needed. It keeps each bar's range, page and position in step with
 * the inner list's top row or sideways offset. Tests drive it through properties, injected keys,
 * wheel messages and mouse clicks timed by the test clock. They read back the bars, the row states
 * and the painted pixels, in the default look and in stored skins.
 */
#include "skin/controls/SkinListBox.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Bitmap.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/data/SkinData.h"
#include "skin/stored/StoredSkins.h"

#include <string>

namespace tovrel::test {

namespace {

// A 120 x 120 list box at (10, 10) without a skin: rows of 20 pixels, five
// of them in view.
class SkinListBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 300, 300);
        list = Placed<TskSkinListBox>(*form, Bounds(10, 10, 120, 120));
        Pump();
    }
    // Names each new item after the count before it, so names run "item 0", "item 1" and on across
    // calls. Pump lets the bars catch up.
    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i)
            list->Items()->Add("item " + std::to_string(list->Items()->Count()));
        Pump();
    }
    // Converts list client coordinates to the screen coordinates that injected mouse input needs.
    TPoint OnList(int x, int y) { return list->ClientToScreen(Point(x, y)); }

    std::unique_ptr<TForm> form;
    TskSkinListBox* list = nullptr;
};

struct ScrollCase {
    const char* Name;
    int Add;
    int Top;    // top row asked for afterwards, -1 none
    int Remove; // items deleted from the end after that
    // Expected bar state: whether it exists, its Max and its Position, which must also equal
    // TopIndex.
    bool Bar;
    int Max, Position;
};

// Max is the item count less one, and the position is clamped to the last full page of five. With
// 6 items Max is 5. With 40 items scrolled to 39, the position is 40 - 5 = 35. With 20 removed,
// Max is 19 and the position is 20 - 5 = 15. With 36 removed, the 4 left fit and the bar goes.
const ScrollCase kScrollCases[] = {
    {"empty", 0, -1, 0, false, 0, 0},
    {"as many as fit", 5, -1, 0, false, 0, 0},
    {"one more than fit", 6, -1, 0, true, 5, 0},
    {"many, scrolled", 40, 10, 0, true, 39, 10},
    {"scrolled to the end", 40, 39, 0, true, 39, 35},
    {"removed while scrolled to the end", 40, 39, 20, true, 19, 15},
    {"removed until they fit", 40, 39, 36, false, 0, 0},
};

} // namespace

TEST_F(SkinListBoxTest, BarFollowsItemsAddedRemovedAndScrolled)
{
    for (const ScrollCase& c : kScrollCases) {
        SCOPED_TRACE(c.Name);
        // Clears between cases, so each one starts empty and a bar left over from the previous
        // case must go or be rebuilt.
        list->Clear();
        AddItems(c.Add);
        if (c.Top >= 0)
            list->SetTopIndex(c.Top);
        for (int i = 0; i < c.Remove; ++i)
            list->Items()->Delete(list->Items()->Count() - 1);
        Pump();
        // A failure here ends the whole test, since the checks below would use a bar that is not
        // there.
        ASSERT_EQ(c.Bar, list->ScrollBar != nullptr);
        if (!c.Bar) {
            // The list takes the whole client area again.
            EXPECT_EQ(Bounds(2, 2, 116, 116), list->ListBox->BoundsRect());
            continue;
        }
        const TskSkinScrollBar& bar = *list->ScrollBar;
        EXPECT_EQ(0, bar.Min());
        EXPECT_EQ(c.Max, bar.Max());
        EXPECT_EQ(5, bar.PageSize());
        EXPECT_EQ(5, bar.LargeChange());
        EXPECT_EQ(c.Position, bar.Position());
        EXPECT_EQ(c.Position, list->TopIndex());
        // The bar stands at the right; the list ends where it begins.
        EXPECT_EQ(Bounds(100, 1, 19, 118), bar.BoundsRect());
        EXPECT_EQ(100, list->ListBox->BoundsRect().Right);
    }
}

TEST_F(SkinListBoxTest, KeysAndTheBarScrollEachOther)
{
    AddItems(40);
    list->ListBox->SetFocus();
    list->SetItemIndex(0);
    Pump();
    // Seven steps down from row 0 put the caret on row 7. To keep it on the last of five visible
    // rows, the top row must be 7 - 5 + 1 = 3.
    for (int i = 0; i < 7; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(7, list->ItemIndex());
    EXPECT_EQ(list->TopIndex(), list->ScrollBar->Position());
    EXPECT_EQ(3, list->TopIndex());
    // The bar scrolls by its full position, beyond any 16-bit limit too.
    list->ScrollBar->SetPosition(20);
    Pump();
    EXPECT_EQ(20, list->TopIndex());
}

TEST_F(SkinListBoxTest, WheelScrollsALineMoreThanTheListItself)
{
    AddItems(40);
    list->ListBox->SetFocus();
    Pump();
    // The wheel delta sits in the high word of WPARAM: -120 is one notch towards the user and +120
    // one notch away. One notch moves the top row by 4, and the notch back returns it to 0.
    const WPARAM towardsUser = WPARAM(std::uint32_t(-120) << 16), away = 120 << 16;
    list->ListBox->Perform(WM_MOUSEWHEEL, towardsUser, 0);
    Pump();
    EXPECT_EQ(4, list->TopIndex());
    EXPECT_EQ(4, list->ScrollBar->Position());
    list->ListBox->Perform(WM_MOUSEWHEEL, away, 0);
    Pump();
    EXPECT_EQ(0, list->TopIndex());
    EXPECT_EQ(0, list->ScrollBar->Position());
}

TEST_F(SkinListBoxTest, WideItemsScrollSidewaysWithTheirOwnBar)
{
    list->SetHorizontalExtent(true);
    AddItems(2);
    EXPECT_EQ(nullptr, list->HScrollBar);
    list->Items()->Add(std::string(60, 'W'));
    Pump();
    ASSERT_NE(nullptr, list->HScrollBar);
    TskSkinScrollBar& bar = *list->HScrollBar;
    // The widest item's width is measured on a 1 x 1 bitmap with the inner list's font; the bar's
    // Max must equal it.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(list->ListBox->Font());
    const int widest = measure.Canvas()->TextWidth(std::string(60, 'W'));
    EXPECT_EQ(widest, bar.Max());
    // The page is the inner list's width less 4.
    EXPECT_EQ(list->ListBox->Width() - 4, bar.PageSize());
    // The list ends above the bar.
    EXPECT_EQ(bar.Top(), list->ListBox->BoundsRect().Bottom);
    // Right and Left move the bar, and the rows with it.
    list->ListBox->SetFocus();
    Pump();
    for (int i = 0; i < 5; ++i)
        Key(VK_RIGHT);
    // Five Right presses move five small changes, and the list's sideways offset follows the bar's
    // position.
    EXPECT_EQ(5 * bar.SmallChange(), bar.Position());
    EXPECT_EQ(bar.Position(), list->ListBox->HorizontalExtentValue());
    Key(VK_LEFT);
    EXPECT_EQ(4 * bar.SmallChange(), list->ListBox->HorizontalExtentValue());
    // A wider list scrolls back by what it gained.
    const int offset = list->ListBox->HorizontalExtentValue();
    list->ListBox->SetBounds(list->ListBox->Left(), list->ListBox->Top(), list->ListBox->Width() + 10,
                             list->ListBox->Height());
    // Ten pixels more width means ten pixels less offset.
    EXPECT_EQ(offset - 10, list->ListBox->HorizontalExtentValue());
    // Without the wide item the bar goes and the rows return.
    list->Items()->Delete(2);
    Pump();
    EXPECT_EQ(nullptr, list->HScrollBar);
    EXPECT_EQ(0, list->ListBox->HorizontalExtentValue());
}

// Without a skin entry the sideways bar beside the main one keeps its empty
// entry name: the corner is marked by the stored flag alone.
TEST_F(SkinListBoxTest, BothBarsWithoutAnEntryKeepTheSidewaysBarUnnamed)
{
    list->SetHorizontalExtent(true);
    AddItems(10);
    list->Items()->Add(std::string(60, 'W'));
    Pump();
    ASSERT_NE(nullptr, list->ScrollBar);
    ASSERT_NE(nullptr, list->HScrollBar);
    EXPECT_TRUE(list->HScrollBar->Both());
    EXPECT_EQ("", list->HScrollBar->SkinDataName());
    // 19 is the vertical bar's width, as in the bounds checked in
    // BarFollowsItemsAddedRemovedAndScrolled.
    EXPECT_EQ(19, list->HScrollBar->BothMarkerWidth());
}

TEST_F(SkinListBoxTest, HeightForRowsAndCaptionButtonSize)
{
    list->SetDefaultItemHeight(20);
    // Five rows of 20 plus 4 pixels of frame give 104; caption mode adds a 20-pixel caption,
    // giving 124.
    EXPECT_EQ(104, list->CalcHeight(5));
    list->SetCaptionMode(true);
    EXPECT_EQ(124, list->CalcHeight(5));
    // The button size follows the caption height less 3: 20 gives 17 and 12 gives 9.
    for (auto [captionHeight, size] : {std::pair{20, 17}, std::pair{12, 9}}) {
        list->SetDefaultCaptionHeight(captionHeight);
        list->Repaint();
        Pump();
        EXPECT_EQ(size, list->CaptionButton(0).R.Width());
        EXPECT_EQ(size, list->CaptionButton(1).R.Width());
    }
    // A row count binds the height.
    list->SetCaptionMode(false);
    list->SetRowCount(3);
    // Three rows: 3 * 20 + 4 = 64.
    EXPECT_EQ(64, list->Height());
}

TEST_F(SkinListBoxTest, CaptionButtonsStepAndRepeatWhileHeld)
{
    AddItems(10);
    list->SetCaptionMode(true);
    list->SetItemIndex(5);
    list->Repaint();
    Pump();
    // Centre of caption button i in screen coordinates; button 0 steps up and button 1 steps down.
    const auto centre = [&](int i) {
        const TRect r = list->CaptionButton(i).R;
        return OnList((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    // A click steps once.
    InjectMouseMove(centre(0));
    Click(centre(0));
    EXPECT_EQ(4, list->ItemIndex());
    Click(centre(1));
    EXPECT_EQ(5, list->ItemIndex());
    // Held: one step per 100 ms after a first wait of 500 ms, and one more on release.
    InjectMouseMove(centre(1));
    InjectMouseButton(0, true, centre(1));
    Pump();
    clock->Advance(500);
    Pump();
    // After the first 500 ms nothing has repeated yet. Three ticks of 100 ms then take the index
    // from 5 to 8, and the release adds one more, reaching 9 with the repeat timer off.
    EXPECT_EQ(5, list->ItemIndex());
    for (int i = 0; i < 3; ++i) {
        clock->Advance(100);
        Pump();
    }
    EXPECT_EQ(8, list->ItemIndex());
    InjectMouseButton(0, false, centre(1));
    Pump();
    EXPECT_EQ(9, list->ItemIndex());
    EXPECT_EQ(0, list->TimerMode);
    // The last item stops the down button.
    Click(centre(1));
    // Row 9 is the last of ten items, so the down button does nothing.
    EXPECT_EQ(9, list->ItemIndex());
    // A release away from the pressed button does nothing.
    InjectMouseMove(centre(0));
    InjectMouseButton(0, true, centre(0));
    InjectMouseMove(OnList(10, 60));
    InjectMouseButton(0, false, OnList(10, 60));
    Pump();
    EXPECT_EQ(9, list->ItemIndex());
}

TEST_F(SkinListBoxTest, CaptionButtonWithHandlerFiresOnlyTheHandler)
{
    AddItems(10);
    list->SetCaptionMode(true);
    list->SetItemIndex(5);
    int ups = 0;
    list->SetOnUpButtonClick([&](TObject*) { ++ups; });
    list->Repaint();
    Pump();
    const TRect r = list->CaptionButton(0).R;
    const TPoint p = OnList(r.Left + 3, r.Top + 3);
    InjectMouseMove(p);
    Click(p);
    EXPECT_EQ(1, ups);
    // The handler runs, and the selection stays on row 5.
    EXPECT_EQ(5, list->ItemIndex());
}

TEST_F(SkinListBoxTest, RowStatesOfSingleAndMultipleSelection)
{
    AddItems(4);
    TskListBox& rows = *list->ListBox;
    rows.SetItemIndex(1);
    EXPECT_EQ(TOwnerDrawState{odSelected}, rows.GetItemState(1));
    EXPECT_EQ(TOwnerDrawState{}, rows.GetItemState(2));
    rows.SetFocus();
    Pump();
    // Focus adds odFocused only once the inner list has focus and messages have been pumped.
    EXPECT_EQ((TOwnerDrawState{odSelected, odFocused}), rows.GetItemState(1));
    // In a multi-select list the caret row shows selected, selected or not.
    list->SetMultiSelect(true);
    Pump();
    rows.SetSelected(3, true);
    rows.SetItemIndex(0);
    EXPECT_FALSE(rows.Selected(0));
    EXPECT_TRUE(rows.GetItemState(0).Contains(odSelected));
    EXPECT_EQ(TOwnerDrawState{odSelected}, rows.GetItemState(3));
    EXPECT_EQ(TOwnerDrawState{}, rows.GetItemState(2));
}

TEST_F(SkinListBoxTest, BackgroundPaintedOnRequestOnlyWhenEmpty)
{
    TBitmap target(50, 50);
    HDC dc = target.Canvas()->Handle();
    // The target bitmap's DC goes in WPARAM. The request is answered only when LPARAM is
    // SkinPaintKey and the list is empty; the reply is the key, and the area is filled with
    // clWindow.
    EXPECT_EQ(SkinPaintKey, list->ListBox->Perform(SkinPaintBackgroundToMessage, WPARAM(dc), SkinPaintKey));
    EXPECT_EQ(ColorToRGB(clWindow), ColorToRGB(target.Canvas()->Pixels(10, 10)));
    EXPECT_NE(SkinPaintKey, list->ListBox->Perform(SkinPaintBackgroundToMessage, WPARAM(dc), 1));
    AddItems(1);
    EXPECT_NE(SkinPaintKey, list->ListBox->Perform(SkinPaintBackgroundToMessage, WPARAM(dc), SkinPaintKey));
}

TEST_F(SkinListBoxTest, TabStopLines)
{
    // A plain number is taken as it is, text that is not a number and empty text give 0, and an
    // overflowing number is held at the int maximum.
    EXPECT_EQ(40, TabStopValue("40"));
    EXPECT_EQ(0, TabStopValue("x1"));
    EXPECT_EQ(0, TabStopValue(""));
    EXPECT_EQ(2147483647, TabStopValue("99999999999"));
}

// Rows drawn in the default look and from two stored skins.
TEST_F(SkinListBoxTest, RowsAndFrameFromEachLook)
{
    AddItems(3);
    list->SetItemIndex(1);
    // Needs at least two stored user skins; at() throws if fewer are found.
    const auto files = StoredSkinFiles(TStoredSkinRole::User);
    std::unique_ptr<TskSkinData> skins[2] = {LoadStoredSkin(files.at(0)), LoadStoredSkin(files.at(1))};
    for (TskSkinData* skin : {static_cast<TskSkinData*>(nullptr), skins[0].get(), skins[1].get()}) {
        SCOPED_TRACE(skin ? "skinned" : "default look");
        list->SetSkinData(skin);
        list->ChangeSkinData();
        form->Repaint();
        Pump();
        const TRect row = list->ListBox->ItemRect(1);
        // When the inner list starts at the left edge, row coordinates are taken as relative to
        // the outer control; otherwise the inner list's offset is added.
        const TPoint inner =
            list->ListBox->BoundsRect().Left == 0 ? Point(0, 0) : Point(list->ListBox->Left(), list->ListBox->Top());
        const int rowX = list->Left() + inner.X + row.Left, rowY = list->Top() + inner.Y + row.Top;
        if (!skin) {
            // Default look: a button-shadow frame corner, the highlight colour inside the selected
            // row 1, and the window colour 2 pixels above it in unselected row 0.
            EXPECT_EQ(ColorToRGB(clBtnShadow), PixelAt(*form, list->Left(), list->Top()));
            EXPECT_EQ(ColorToRGB(clHighlight), PixelAt(*form, rowX + row.Width() - 3, rowY + 2));
            EXPECT_EQ(ColorToRGB(clWindow), PixelAt(*form, rowX + row.Width() - 3, rowY - 2));
            continue;
        }
        const TskSkinControlGeometry& g = list->Geometry();
        ASSERT_NE(nullptr, g.Picture);
        // The frame's top-left pixel is the top-left pixel of the entry's SkinRect in the skin
        // picture.
        EXPECT_EQ(ColorToRGB(g.Picture->Canvas()->Pixels(g.SkinRect.Left, g.SkinRect.Top)),
                  PixelAt(*form, list->Left(), list->Top()));
        // The selected row is the entry's selected item picture (left piece copied as it is).
        EXPECT_EQ(list->Look.SItemRect.Height(), row.Height());
        const TRect& active = list->Look.ActiveItemRect;
        // Row 1 is selected, so its first column matches the active item picture one pixel down.
        // The row below matches the normal item picture at the same offset.
        EXPECT_EQ(ColorToRGB(g.Picture->Canvas()->Pixels(active.Left, active.Top + 1)), PixelAt(*form, rowX, rowY + 1));
        const TRect& normal = list->Look.SItemRect;
        EXPECT_EQ(ColorToRGB(g.Picture->Canvas()->Pixels(normal.Left, normal.Top + 1)),
                  PixelAt(*form, rowX, rowY + row.Height() + 1));
    }
}

TEST_F(SkinListBoxTest, CaptionGlyphPlacedByAlignmentAndGreyedFromItsSecondImage)
{
    // Two 8 x 8 images, red and blue, each with a magenta key in its bottom-left corner.
    TBitmap glyph(16, 8);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(Rect(0, 0, 8, 8));
    glyph.Canvas()->Brush()->SetColor(clBlue);
    glyph.Canvas()->FillRect(Rect(8, 0, 16, 8));
    glyph.Canvas()->SetPixel(0, 7, clFuchsia);
    glyph.Canvas()->SetPixel(8, 7, clFuchsia);
    list->SetCaptionMode(true);
    list->SetShowCaptionButtons(false);
    list->SetGlyph(&glyph);
    struct Case {
        const char* Name;
        int NumGlyphs;
        bool Enabled;
        TAlignment Alignment;
        // Each case checks the glyph's first column and its ninth column, X + 9, which lies past
        // an 8-pixel image. That column shows the caption face unless the whole 16-pixel strip is
        // drawn.
        int X; // where the glyph's first column lands
        TColor First, Ninth;
    } cases[] = {
        {"enabled", 2, true, taLeftJustify, 3, clRed, clBtnFace},
        {"disabled: the second image", 2, false, taLeftJustify, 3, clBlue, clBtnFace},
        {"one image: the whole strip", 1, false, taLeftJustify, 3, clRed, clBlue},
        // Right: the caption's right edge (118) less the glyph and its spacing.
        {"right-aligned", 2, true, taRightJustify, 108, clRed, clBtnFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        list->SetNumGlyphs(c.NumGlyphs);
        list->SetEnabled(c.Enabled);
        list->SetAlignment(c.Alignment);
        form->Repaint();
        Pump();
        // The glyph's top: the caption (2 to 18) centres it, one pixel up.
        const int y = list->Top() + 5;
        // Samples one pixel right of and one below the glyph's top-left, away from the magenta key
        // in the bottom-left corner.
        EXPECT_EQ(ColorToRGB(c.First), PixelAt(*form, list->Left() + c.X + 1, y + 1));
        EXPECT_EQ(ColorToRGB(c.Ninth), PixelAt(*form, list->Left() + c.X + 9, y + 1));
    }
}

TEST_F(SkinListBoxTest, DragPropertiesAndEventsReachTheInnerList)
{
    AddItems(3);
    list->SetListBoxDragMode(dmAutomatic);
    TObject* started = nullptr;
    list->SetOnListBoxStartDrag([&](TObject* sender, TDragObject*&) { started = sender; });
    const TPoint from = OnList(20, 10);
    InjectMouseButton(0, true, from);
    Pump();
    // Moves 20 pixels right and down while the button is held, enough for the automatic drag to
    // start.
    InjectMouseMove(Point(from.X + 20, from.Y + 20));
    Pump();
    InjectMouseButton(0, false, Point(from.X + 20, from.Y + 20));
    Pump();
    // The drag is reported with the inner list as sender, and the drag mode set on the outer
    // control reaches the inner list.
    EXPECT_EQ(list->ListBox, started);
    EXPECT_EQ(dmAutomatic, list->ListBox->DragMode);
}

} // namespace tovrel::test
