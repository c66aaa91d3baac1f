/*
 * Drives a tab control and a page control through window messages and the fixture's mouse and
 * keyboard helpers. It then checks tab rectangles, the display area, hot tracking, owner drawing,
 * change events and how sheets are managed. The TabControl fixture's Tabs builds a control with
 * three fixed-size tabs on a chosen side, and ItemRect reads a tab's rectangle back through
 * TCM_GETITEMRECT, so most tests share that starting layout. Looping tests free each control
 * before building the next, so only one sits on the form at a time. Page control tests add sheets
 * directly and check that visibility, order and tab indices follow the tabs.
 */
#include "CtrlsTestSupport.h"

#include "platform/ctrls/PageControl.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Paint.h"

#include <string>
#include <vector>

namespace tovrel::test {
namespace {

class TabControl : public CtrlsTest {
protected:
    // Placed at (10,10)-(310,210), so the client area is 300 x 200, which the expected rectangles
    // below assume. TCM_SETITEMSIZE fixes every tab at 60 x 20, so positions do not depend on
    // caption widths. Pump lets pending layout and paint messages run before the control is
    // returned.
    TTabControl& Tabs(TTabPosition position)
    {
        TTabControl& tabs = Place<TTabControl>(Rect(10, 10, 310, 210));
        for (const char* s : {"One", "Two", "Three"})
            tabs.Tabs()->Add(s);
        tabs.SetTabPosition(position);
        tabs.Perform(TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20));
        Pump();
        return tabs;
    }
    // r starts zeroed, so anything the control leaves unwritten reads back as 0; a tab scrolled
    // out of view shows as an all-zero rectangle this way.
    static TRect ItemRect(TWinControl& tabs, int index)
    {
        RECT r{};
        tabs.Perform(TCM_GETITEMRECT, WPARAM(index), ToLParam(&r));
        return r;
    }
};

TEST_F(TabControl, ItemAndDisplayRectanglesOnEachSide)
{
    struct Case {
        TTabPosition position;
        TRect secondTab;
        TRect display; // of a 300 x 200 client area
    };
    // Worked example for tpTop: tab 1 starts after a 2 px margin and one 60 px tab, so it spans x
    // 62 to 122 and y 2 to 22. The page then starts at 22 + 4 = 26 and keeps a 4 px inset on the
    // other three sides. For tpBottom the strip sits at 200 - 2 - 20 = 178. For tpLeft and tpRight
    // the tabs stand 20 wide.
    const Case cases[] = {
        {tpTop, Rect(62, 2, 122, 22), Rect(4, 26, 296, 196)},
        {tpBottom, Rect(62, 178, 122, 198), Rect(4, 4, 296, 174)},
        {tpLeft, Rect(2, 62, 22, 122), Rect(26, 4, 296, 196)},
        {tpRight, Rect(278, 62, 298, 122), Rect(4, 4, 274, 196)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        TTabControl& tabs = Tabs(c.position);
        EXPECT_EQ(ItemRect(tabs, 1), c.secondTab);
        RECT r = Rect(0, 0, 300, 200);
        // wParam 0 shrinks a window rectangle to the display area, and wParam 1 grows it back. The
        // round trip must return exactly to 300 x 200, and DisplayRect must agree with the
        // shrunken result.
        tabs.Perform(TCM_ADJUSTRECT, 0, ToLParam(&r));
        EXPECT_EQ(TRect(r), c.display);
        tabs.Perform(TCM_ADJUSTRECT, 1, ToLParam(&r));
        EXPECT_EQ(TRect(r), Rect(0, 0, 300, 200));
        EXPECT_EQ(tabs.DisplayRect(), c.display);
        tabs.Free();
    }
}

TEST_F(TabControl, ThumbScrollingPutsTabsOutOfView)
{
    TTabControl& tabs = Tabs(tpTop);
    // Thumb position 1 makes tab 1 the first visible tab: tab 0 reports an empty rectangle, tab 1
    // moves to the leading edge at x 2, and a hit test at (10,10) now finds tab 1.
    tabs.Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    EXPECT_EQ(tabs.FirstVisibleTab(), 1);
    EXPECT_EQ(ItemRect(tabs, 0), Rect(0, 0, 0, 0));
    EXPECT_EQ(ItemRect(tabs, 1), Rect(2, 2, 62, 22));
    EXPECT_EQ(tabs.IndexOfTabAt(10, 10), 1);
}

TEST_F(TabControl, MultiLineStartsAnotherRow)
{
    TTabControl& tabs = Tabs(tpTop);
    for (const char* s : {"Four", "Five", "Six"})
        tabs.Tabs()->Add(s);
    tabs.SetMultiLine(true);
    tabs.SetRaggedRight(true);
    // The strip is 300 - 2 * 2 = 296 px wide, so the fourth tab ends at 2 + 4 * 60 = 242. A fifth
    // would end at 302, so it wraps to the second row. Two 20 px rows push the page top to 4 + 2 +
    // 40.
    EXPECT_EQ(ItemRect(tabs, 3), Rect(182, 2, 242, 22)); // four tabs fit in 296 px
    EXPECT_EQ(ItemRect(tabs, 4), Rect(2, 22, 62, 42));
    EXPECT_EQ(tabs.DisplayRect().Top, 4 + 2 + 40);
    tabs.Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    EXPECT_EQ(ItemRect(tabs, 0), Rect(2, 2, 62, 22)); // nothing scrolls in multi-line mode
}

TEST_F(TabControl, RowsFillTheStripUnlessRaggedRightAndScrollOppositeMovesThem)
{
    // Without RaggedRight each row is stretched to the full 296 px. The row of four gets 74 px a
    // tab, so the fourth tab spans 2 + 3 * 74 = 224 to 298. The row of two gets 148 px each, so
    // the fifth spans 2 to 150.
    struct Case {
        bool raggedRight, scrollOpposite;
        int selected;
        TRect fourth, fifth, display;
    };
    // Six 60-px tabs over 296 px: rows of four and two; row 0 lies farthest from the page.
    const Case cases[] = {
        {false, false, 0, Rect(224, 2, 298, 22), Rect(2, 22, 150, 42), Rect(4, 46, 296, 196)},
        {true, false, 0, Rect(182, 2, 242, 22), Rect(2, 22, 62, 42), Rect(4, 46, 296, 196)},
        // The row past the selected one goes below the page.
        {true, true, 0, Rect(182, 2, 242, 22), Rect(2, 178, 62, 198), Rect(4, 26, 296, 174)},
        {true, true, 4, Rect(182, 2, 242, 22), Rect(2, 22, 62, 42), Rect(4, 46, 296, 196)},
    };
    for (const Case& c : cases) {
        // Packs the three settings into decimal digits, so a failure reading 114 means ragged
        // right, scroll opposite, tab 4 selected.
        SCOPED_TRACE(c.raggedRight * 100 + c.scrollOpposite * 10 + c.selected);
        TTabControl& tabs = Tabs(tpTop);
        for (const char* s : {"Four", "Five", "Six"})
            tabs.Tabs()->Add(s);
        tabs.SetMultiLine(true);
        tabs.SetRaggedRight(c.raggedRight);
        tabs.SetScrollOpposite(c.scrollOpposite);
        // With ScrollOpposite the row holding the selection stays next to the page. Selecting tab
        // 0 sends the other row to y 178 to 198 below the page; selecting tab 4 gives the same
        // layout as without ScrollOpposite.
        tabs.SetTabIndex(c.selected);
        EXPECT_EQ(ItemRect(tabs, 3), c.fourth);
        EXPECT_EQ(ItemRect(tabs, 4), c.fifth);
        EXPECT_EQ(tabs.DisplayRect(), c.display);
        // A point 5 px inside the fifth tab must hit-test to index 4 wherever its row was placed.
        EXPECT_EQ(tabs.IndexOfTabAt(c.fifth.Left + 5, c.fifth.Top + 5), 4);
        tabs.Free();
    }
}

TEST_F(TabControl, HotTrackLightsTheTabUnderThePointer)
{
    TTabControl& tabs = Tabs(tpTop);
    MoveTo(tabs, Point(70, 10));
    EXPECT_EQ(tabs.HotTab(), -1) << "without HotTrack no tab is hot";
    tabs.SetHotTrack(true);
    // This is a different point from the first move, still inside tab 1, which spans x 62 to 122.
    MoveTo(tabs, Point(72, 12));
    EXPECT_EQ(tabs.HotTab(), 1);
    // Scans the tab's rectangle in the window DC row by row and stops at the first pixel that
    // matches the system hot-light colour.
    auto lit = [&](int index) {
        // Some caption pixel of the tab is in the hot-light colour.
        const TRect r = ItemRect(tabs, index);
        HDC dc = GetDC(tabs.Handle());
        bool found = false;
        for (int y = r.Top; y < r.Bottom && !found; ++y)
            for (int x = r.Left; x < r.Right && !found; ++x)
                found = GetPixel(dc, x, y) == GetSysColor(COLOR_HOTLIGHT);
        ReleaseDC(tabs.Handle(), dc);
        return found;
    };
    // Lets the repaint that follows the hot change run before pixels are read.
    Pump();
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(2));
    // (380,280) in form coordinates lies outside the control's (10,10)-(310,210) bounds, so the
    // pointer leaves every tab.
    MoveTo(*form, Point(380, 280));
    EXPECT_EQ(tabs.HotTab(), -1);
    EXPECT_FALSE(lit(1));
}

TEST_F(TabControl, OwnerDrawHandsEachTabsFaceToOnDrawTab)
{
    TTabControl& tabs = Tabs(tpTop);
    std::vector<std::string> calls;
    // Logs each call as its index, with " active" added for the selected tab, and fills the tab's
    // rectangle red. Filling the rectangle lets the pixel check below prove the handler's drawing
    // reaches the screen.
    tabs.OnDrawTab = [&](TCustomTabControl* control, int index, const TRect& r, bool active) {
        calls.push_back(std::to_string(index) + (active ? " active" : ""));
        control->Canvas()->Brush()->SetColor(clRed);
        control->Canvas()->FillRect(r);
    };
    tabs.Repaint();
    EXPECT_TRUE(calls.empty()) << "OnDrawTab is for owner-drawn tabs only";
    tabs.SetOwnerDraw(true);
    tabs.Repaint();
    // With OwnerDraw the handler runs once per tab in index order, and only tab 0 is flagged
    // active, since it is the selected tab.
    EXPECT_EQ(calls, (std::vector<std::string>{"0 active", "1", "2"}));
    HDC dc = GetDC(tabs.Handle());
    const TRect second = ItemRect(tabs, 1);
    EXPECT_EQ(GetPixel(dc, second.Left + second.Width() / 2, second.Top + second.Height() / 2), RGB(255, 0, 0));
    ReleaseDC(tabs.Handle(), dc);
}

TEST_F(TabControl, MeasuredTabsMakeRoomForAnImage)
{
    // No fixed item size is set here, so the tab's width is measured from its caption, and adding
    // an image list must widen it.
    TTabControl& tabs = Place<TTabControl>(Rect(10, 10, 310, 210));
    tabs.Tabs()->Add("Tab");
    const int plain = ItemRect(tabs, 0).Width();
    TImageList images(form.get());
    images.SetSize(16, 16);
    tabs.SetImages(&images);
    EXPECT_EQ(ItemRect(tabs, 0).Width(), plain + 16 + 3);
}

// Trace of the log: the first click on "Two" logs changing (log size 1, so it is allowed), then
// change, then a mouse-down that already sees tab 1. The click on "Three" logs changing, which
// brings the log size to 4 and refuses the change, so its mouse-down still sees tab 1.
TEST_F(TabControl, PressSelectsBeforeOnMouseDownAndCanBeRefused)
{
    TTabControl& tabs = Tabs(tpTop);
    std::vector<std::string> log;
    tabs.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        log.push_back("mousedown on tab " + std::to_string(tabs.TabIndex()));
    };
    tabs.OnChanging = [&](TObject*, bool& allow) {
        log.push_back("changing");
        allow = tabs.Tabs()->Count() > 0 && log.size() < 4;
    };
    tabs.OnChange = [&](TObject*) { log.push_back("change"); };
    ClickAt(tabs, Point(70, 10));
    ClickAt(tabs, Point(130, 10)); // refused: stays on "Two"
    EXPECT_EQ(tabs.TabIndex(), 1);
    tabs.SetTabIndex(0); // by code: silent
    const std::vector<std::string> expected = {"changing", "change", "mousedown on tab 1", "changing",
                                               "mousedown on tab 1"};
    EXPECT_EQ(log, expected);
}

class PageControl : public CtrlsTest {};

// Sheets that keep their image index get room for the 16 px image plus 3 px; a sheet whose index
// is set to -1 keeps its plain width.
TEST_F(PageControl, EverySheetHasAnImageSlotUnlessItsIndexIsNegative)
{
    TPageControl& pages = Place<TPageControl>(Rect(10, 10, 310, 210));
    auto* plain = new TTabSheet(form.get());
    auto* hidden = new TTabSheet(form.get());
    for (TTabSheet* sheet : {plain, hidden}) {
        sheet->SetCaption("Tab");
        sheet->SetPageControl(&pages);
    }
    hidden->SetImageIndex(-1);
    auto width = [&](int tab) {
        RECT r{};
        pages.Perform(TCM_GETITEMRECT, WPARAM(tab), ToLParam(&r));
        return r.Right - r.Left;
    };
    const int before = width(0);
    TImageList images(form.get());
    images.SetSize(16, 16);
    pages.SetImages(&images);
    EXPECT_EQ(width(0), before + 16 + 3);
    EXPECT_EQ(width(1), before);
}

TEST_F(PageControl, SheetsFollowTheTabs)
{
    TPageControl& pages = Place<TPageControl>(Rect(10, 10, 310, 210));
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"General", "Video", "Audio"}) {
        auto* sheet = new TTabSheet(form.get());
        sheet->SetCaption(caption);
        sheet->SetPageControl(&pages);
        sheets.push_back(sheet);
    }
    Pump();
    EXPECT_EQ(pages.ActivePage(), sheets[0]);
    // The active sheet fills exactly the control's display area, and only that sheet is shown.
    EXPECT_EQ(sheets[0]->BoundsRect(), pages.DisplayRect());
    EXPECT_TRUE(sheets[0]->Visible());
    EXPECT_FALSE(sheets[1]->Visible());

    RECT tab{};
    pages.Perform(TCM_GETITEMRECT, 2, ToLParam(&tab));
    ClickAt(pages, Point(tab.Left + 5, tab.Top + 5));
    EXPECT_EQ(pages.ActivePage(), sheets[2]);
    EXPECT_TRUE(sheets[2]->Visible());
    EXPECT_FALSE(sheets[0]->Visible());

    // Hiding a sheet's tab removes its caption from Tabs and renumbers the rest: Audio moves to
    // tab 1, the hidden sheet reports -1, and the control's TabIndex follows Audio to 1.
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pages.Tabs()->Text(), "General\r\nAudio\r\n");
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
    EXPECT_EQ(pages.TabIndex(), 1);

    pages.SetFocus();
    // Ctrl+Tab from Audio, the last visible tab, wraps around to General.
    Key(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(pages.ActivePage(), sheets[0]);
    // Moving Audio to page 0 reorders both the page list and the tab captions.
    sheets[2]->SetPageIndex(0);
    EXPECT_EQ(pages.Pages(0), sheets[2]);
    EXPECT_EQ(pages.Tabs()->Strings(0), "Audio");
    delete sheets[0]; // the active one: the next takes its place
    EXPECT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.ActivePage(), sheets[2]);
}

} // namespace
} // namespace tovrel::test
