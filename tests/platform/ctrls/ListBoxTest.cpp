/*
 * Tests TListBox against the native list box's behaviour: scroll-bar ranges, scroll messages,
 * erasing, selection in single, multiple and extended modes, dragging, multiple columns, owner
 * drawing, type-ahead search and item messages. The ListBox fixture builds fixed owner-drawn lists
 * with 20-pixel rows in a 100-pixel client area, which shows five rows, so most expected numbers
 * follow from that page of 5. Cases that share one test free their list before the next one
 * starts.
 */
#include "CtrlsTestSupport.h"

#include "platform/ctrls/ListBox.h"
#include "platform/ctrls/TypeAhead.h"
#include "platform/vcl/Errors.h"
#include "platform/wm/Keys.h"

#include <functional>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

class ListBox : public CtrlsTest {
public:
    // Owner-drawn rows of 20 px in a box 100 px high with no border: five rows in view.
    TListBox& List(int count, TListBoxStyle style = lbOwnerDrawFixed)
    {
        TListBox& list = Place<TListBox>(Rect(10, 10, 130, 110));
        list.SetStyle(style);
        list.SetItemHeight(20);
        for (int i = 0; i < count; ++i)
            list.Items()->Add("item " + std::to_string(i));
        // The client height is set after the items are added, so the view is 100 / 20 = 5 rows
        // whatever the count.
        list.SetClientHeight(100);
        Pump();
        return list;
    }
    static SCROLLINFO VerticalState(TListBox& list)
    {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        EXPECT_TRUE(GetScrollInfo(list.Handle(), SB_VERT, &info));
        return info;
    }
    std::vector<int> SelectedRows(TListBox& list)
    {
        std::vector<int> rows;
        for (int i = 0; i < list.Count(); ++i)
            if (list.Selected(i))
                rows.push_back(i);
        return rows;
    }
    // Modifiers are pressed before the click and released after it, so the list sees them held
    // during the press. Each click lands 5 pixels into the row.
    void ClickRow(TListBox& list, int row, std::initializer_list<UINT> modifiers = {})
    {
        for (UINT m : modifiers)
            InjectKey(m, true);
        ClickAt(list, Point(5, list.ItemRect(row).Top + 5));
        for (UINT m : modifiers)
            InjectKey(m, false);
        Pump();
    }
};

TEST_F(ListBox, ScrollStateFollowsTheNativeRules)
{
    struct Case {
        int count, top;
        int max, page, pos;
        bool barVisible;
    };
    // The page is min(count, 5) and the maximum is count - 1, or 0 when empty. The bar shows only
    // when count exceeds the page, so 5 items need no bar and 6 do.
    const Case cases[] = {
        {0, 0, 0, 0, 0, false},   {3, 0, 2, 3, 0, false},
        {5, 0, 4, 5, 0, false}, // exactly full: no bar
        {6, 0, 5, 5, 0, true},    {12, 4, 11, 5, 4, true},
        {12, 11, 11, 5, 7, true}, // the last page is full: top stops at Count - page
    };
    // Worked case: 12 items with top 11 clamp to 12 - 5 = 7, so the last page stays full.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TListBox& list = List(c.count);
        list.SetTopIndex(c.top);
        const SCROLLINFO info = VerticalState(list);
        EXPECT_EQ(info.nMin, 0);
        EXPECT_EQ(info.nMax, c.max);
        EXPECT_EQ(int(info.nPage), c.page);
        EXPECT_EQ(info.nPos, c.pos);
        EXPECT_EQ(list.TopIndex(), c.pos);
        EXPECT_EQ(VerticalState(list).nPos, GetScrollPos(list.Handle(), SB_VERT));
        EXPECT_EQ(list.ScrollStateOf(SB_VERT)->Visible(), c.barVisible);
        list.Free();
    }
}

TEST_F(ListBox, ScrollMessagesMoveTheTopRow)
{
    TListBox& list = List(100);
    list.Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(list.TopIndex(), 1);
    // A page moves 5 rows, from 1 to 6. Bottom puts the last full page in view at 100 - 5 = 95.
    list.Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(list.TopIndex(), 6);
    list.Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), 0);
    EXPECT_EQ(list.TopIndex(), 50);
    list.Perform(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(list.TopIndex(), 95);
    // Setting the position from outside (a skinned bar) scrolls the list.
    SetScrollPos(list.Handle(), SB_VERT, 10, 1);
    EXPECT_EQ(list.TopIndex(), 10);
    list.SetFocus();
    // A single notch down moves the top row by 3, from 10 to 13.
    InjectMouseWheel(-WHEEL_DELTA, list.ClientToScreen(Point(5, 5)));
    Pump();
    EXPECT_EQ(list.TopIndex(), 13);
}

// The list erases its background whenever it scrolls or its items change,
// as the system's does, also when its owner draws it opaque: an owner-drawn
// list hears of those changes by the erase.
TEST_F(ListBox, ScrollsAndItemChangesEraseAnOpaqueList)
{
    // Counts every WM_ERASEBKGND that reaches the list before the normal handling runs.
    struct Counting : TListBox {
        using TListBox::TListBox;
        int Erases = 0;
        void WndProc(TMessage& message) override
        {
            Erases += message.Msg == WM_ERASEBKGND;
            TListBox::WndProc(message);
        }
    };
    auto& list = Place<Counting>(Rect(10, 10, 130, 110));
    // The list is marked opaque so the test shows that an opaque list is erased as well.
    list.ControlStyle.Include(csOpaque);
    list.SetStyle(lbOwnerDrawFixed);
    list.SetItemHeight(20);
    for (int i = 0; i < 20; ++i)
        list.Items()->Add("item " + std::to_string(i));
    Pump();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"scrolled", [&] { list.Perform(WM_VSCROLL, SB_LINEDOWN, 0); }},
        {"top row set", [&] { list.SetTopIndex(5); }},
        {"item added", [&] { list.Items()->Add("more"); }},
        {"item deleted", [&] { list.Items()->Delete(0); }},
        {"cleared", [&] { list.Items()->Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        list.Erases = 0;
        change();
        Pump();
        EXPECT_GT(list.Erases, 0);
    }
}

TEST_F(ListBox, ThumbPositionsAbove65535AreKept)
{
    TListBox& list = List(0);
    for (int i = 0; i < 70010; ++i)
        list.Perform(LB_ADDSTRING, 0, ToLParam(""));
    // The position sits in the bits above 16 of the WPARAM, past what MAKEWPARAM's 16-bit parts
    // can hold. Both the top row and the bar must keep 70000.
    list.Perform(WM_VSCROLL, SB_THUMBPOSITION | (WPARAM(70000) << 16), 0);
    EXPECT_EQ(list.TopIndex(), 70000);
    EXPECT_EQ(GetScrollPos(list.Handle(), SB_VERT), 70000);
}

TEST_F(ListBox, SelectionByMouseAndKeys)
{
    struct Case {
        const char* name;
        bool multi, extended;
        std::function<void(ListBox&, TListBox&)> act;
        std::vector<int> selected;
        int itemIndex;
    };
    // Page Down from row 0 goes to 0 + 5 - 1 = 4, the last row of the page.
    const Case cases[] = {
        {"single: click", false, false, [](ListBox& t, TListBox& l) { t.ClickRow(l, 2); }, {2}, 2},
        {"single: down and end",
         false,
         false,
         [](ListBox& t, TListBox& l) {
             t.ClickRow(l, 1);
             Key(VK_DOWN);
             Key(VK_END);
         },
         {9},
         9},
        {"single: page down moves a page less one",
         false,
         false,
         [](ListBox& t, TListBox& l) {
             t.ClickRow(l, 0);
             Key(VK_NEXT);
         },
         {4},
         4},
        {"extended: shift+click selects the range",
         true,
         true,
         [](ListBox& t, TListBox& l) {
             t.ClickRow(l, 1);
             t.ClickRow(l, 3, {VK_SHIFT});
         },
         {1, 2, 3},
         3},
        {"extended: ctrl+click adds",
         true,
         true,
         [](ListBox& t, TListBox& l) {
             t.ClickRow(l, 1);
             t.ClickRow(l, 3, {VK_CONTROL});
         },
         {1, 3},
         3},
        {"extended: shift+down extends",
         true,
         true,
         [](ListBox& t, TListBox& l) {
             t.ClickRow(l, 2);
             Key(VK_DOWN, {VK_SHIFT});
             Key(VK_DOWN, {VK_SHIFT});
         },
         {2, 3, 4},
         4},
        {"extended: a plain click drops the rest",
         true,
         true,
         [](ListBox& t, TListBox& l) {
             t.ClickRow(l, 1);
             t.ClickRow(l, 3, {VK_SHIFT});
             t.ClickRow(l, 0);
         },
         {0},
         0},
        {"multiple: clicks toggle",
         true,
         false,
         [](ListBox& t, TListBox& l) {
             // In multiple mode each click toggles the clicked row, so row 1 ends up unselected
             // while ItemIndex follows the last click.
             t.ClickRow(l, 1);
             t.ClickRow(l, 3);
             t.ClickRow(l, 1);
         },
         {3},
         1},
        {"multiple: arrows move only the caret, space toggles",
         true,
         false,
         [](ListBox& t, TListBox& l) {
             t.ClickRow(l, 0);
             Key(VK_DOWN);
             Key(VK_DOWN);
             // The arrows move only the focus rectangle, to row 2, and Space selects that row
             // beside row 0.
             Key(VK_SPACE);
         },
         {0, 2},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TListBox& list = List(10);
        list.SetMultiSelect(c.multi);
        list.SetExtendedSelect(c.extended);
        Pump();
        c.act(*this, list);
        EXPECT_EQ(SelectedRows(list), c.selected);
        EXPECT_EQ(list.ItemIndex(), c.itemIndex);
        list.Free();
    }
}

TEST_F(ListBox, DraggingSelectsAndScrolls)
{
    TListBox& list = List(10);
    ClickAt(list, Point(5, 5), false);
    // At y 45 the pointer is over row 45 / 20 = 2.
    MoveTo(list, Point(5, 45));
    EXPECT_EQ(list.ItemIndex(), 2);
    // Below the box the list scrolls by one row: the last visible row 4 becomes 5, and the top row
    // becomes 1.
    MoveTo(list, Point(5, 150)); // below the box: the list follows one row at a time
    EXPECT_EQ(list.ItemIndex(), 5);
    EXPECT_EQ(list.TopIndex(), 1);
    Release(list, Point(5, 150));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBox, MultiColumnScrollsSideways)
{
    // 23 items at 5 rows a column fill five columns, the last holding three.
    TListBox& list = List(23); // five rows a column: five columns of items
    list.SetClientWidth(120);
    list.SetColumns(2);
    // Columns are 120 / 2 = 60 pixels wide, and item 7 sits in column 7 / 5 = 1, row 7 % 5 = 2.
    EXPECT_EQ(list.ItemRect(7), Rect(60, 40, 120, 60));
    EXPECT_EQ(list.ItemAtPos(Point(70, 45), true), 7);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(list.Handle(), SB_HORZ, &info);
    // The horizontal range covers columns, 0..4, with a page of 2.
    EXPECT_EQ(info.nMax, 4);
    EXPECT_EQ(int(info.nPage), 2);
    EXPECT_TRUE(list.ScrollStateOf(SB_HORZ)->Visible());
    list.Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
    // Column 2 starts at item 2 * 5 = 10, which becomes the top left.
    EXPECT_EQ(list.TopIndex(), 10);
    EXPECT_EQ(list.ItemRect(10), Rect(0, 0, 60, 20));
    list.Perform(WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(list.TopIndex(), 15); // the last two columns in view
    list.SetItemIndex(16);
    list.SetFocus();
    // Left moves one column back, 16 - 5 = 11, so column 2 scrolls in and the top row becomes 10.
    Key(VK_LEFT); // a column back: 11, which scrolls into view
    EXPECT_EQ(list.ItemIndex(), 11);
    EXPECT_EQ(list.TopIndex(), 10);
}

TEST_F(ListBox, ClickAndDoubleClickNotify)
{
    TListBox& list = List(5);
    std::vector<std::string> log;
    list.OnClick = [&log](TObject*) { log.push_back("click"); };
    list.OnDblClick = [&log](TObject*) { log.push_back("dblclick"); };
    // Selecting from code fires no OnClick, so the log holds only the mouse events.
    list.SetItemIndex(1); // code selects silently
    ClickRow(list, 2);
    ClickRow(list, 2);
    // The second press on the same row is a double click. It still raises OnClick and then
    // OnDblClick.
    EXPECT_EQ(log, (std::vector<std::string>{"click", "click", "dblclick"}));
}

TEST_F(ListBox, OwnerDrawRowsAndStates)
{
    TListBox& list = List(3);
    struct Drawn {
        int index;
        TRect rect;
        bool selected, focused;
    };
    std::vector<Drawn> drawn;
    list.OnDrawItem = [&drawn](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
        drawn.push_back({index, rect, state.Contains(odSelected), state.Contains(odFocused)});
    };
    list.SetFocus();
    list.SetItemIndex(1);
    list.Invalidate();
    Pump();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].rect, Rect(0, 20, list.ClientWidth(), 40));
    EXPECT_TRUE(drawn[1].selected && drawn[1].focused);
    EXPECT_FALSE(drawn[0].selected || drawn[0].focused);
    // A row height of 0 is refused, so the height stays 20.
    list.SetItemHeight(0); // refused
    EXPECT_EQ(list.ItemHeight(), 20);
}

TEST_F(ListBox, VariableHeightsComeFromMeasureItem)
{
    TListBox& list = Place<TListBox>(Rect(10, 10, 130, 110));
    list.SetStyle(lbOwnerDrawVariable);
    list.OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 + 10 * index; };
    for (int i = 0; i < 4; ++i)
        list.Items()->Add("row");
    // Heights are 10, 20, 30 and 40, so item 2 runs from 10 + 20 = 30 to 60, and y 35 falls in it.
    EXPECT_EQ(list.ItemRect(2), Rect(0, 30, list.ClientWidth(), 60));
    EXPECT_EQ(list.ItemAtPos(Point(3, 35), true), 2);
    EXPECT_EQ(list.Perform(LB_GETITEMHEIGHT, 3, 0), 40);
    list.SetTopIndex(1);
    // With item 1 at the top, item 2 starts after item 1's height of 20.
    EXPECT_EQ(list.ItemRect(2).Top, 20);
}

TEST_F(ListBox, IncrementalSearchByPrefix)
{
    TListBox& list = List(0, lbStandard);
    for (const char* s : {"apple", "Banana", "blueberry", "cherry", "bean"})
        list.Items()->Add(s);
    list.SetFocus();
    Pump();
    // Matching ignores case, so "b" finds "Banana" at 1, and "bl" within the timeout finds
    // "blueberry".
    Type("b");
    EXPECT_EQ(list.ItemIndex(), 1);
    Type("l");
    EXPECT_EQ(list.ItemIndex(), 2);
    clock->Advance(TTypeAhead::kTimeoutMs + 1);
    // After a pause, "b" searches from after the current item: "bean" at 4. Another "b" wraps
    // round to "Banana".
    Type("b");
    EXPECT_EQ(list.ItemIndex(), 4);
    Type("b"); // the same letter again: the next item it starts, wrapping
    EXPECT_EQ(list.ItemIndex(), 1);
    Key(VK_BACK);
    EXPECT_EQ(list.ItemIndex(), 1);
    clock->Advance(TTypeAhead::kTimeoutMs + 1);
    Type("CH");
    EXPECT_EQ(list.ItemIndex(), 3);
    // The pause is the one between the keys, however late both are read.
    clock->Advance(TTypeAhead::kTimeoutMs + 1);
    // The two keys are stamped more than the timeout apart. "b" goes from "cherry" to "bean", and
    // "l" alone matches nothing, so the selection stays at 4.
    InjectText("b", clock->NowMs() - TTypeAhead::kTimeoutMs - 100);
    InjectText("l", clock->NowMs());
    Pump();
    EXPECT_EQ(list.ItemIndex(), 4) << "two searches, not one for \"bl\"";
}

// AutoComplete: the typed text as a whole picks the first item it begins
// (the same letter twice is a text, not a step), Backspace takes a letter
// back, and a pause starts a new text.
TEST_F(ListBox, AutoCompleteFindsTheTypedText)
{
    TListBox& list = List(0, lbStandard);
    for (const char* s : {"apple", "Banana", "bbq", "blueberry", "cherry"})
        list.Items()->Add(s);
    list.SetAutoComplete(true);
    int clicks = 0;
    list.OnClick = [&clicks](TObject*) { ++clicks; };
    list.SetFocus();
    Pump();
    Type("bl");
    // Each keystroke that moves the selection fires OnClick once: b, l, Backspace, the second b
    // and c make 5, and "x" moves nothing.
    EXPECT_EQ(list.ItemIndex(), 3);
    Key(VK_BACK);
    EXPECT_EQ(list.ItemIndex(), 1) << "\"b\" again";
    Type("b");
    EXPECT_EQ(list.ItemIndex(), 2) << "\"bb\", not the next item \"b\" begins";
    Type("x");
    EXPECT_EQ(list.ItemIndex(), 2) << "no item begins \"bbx\": the list's own search stays out";
    // Waiting exactly kAutoCompleteMs is enough to start a new text, so "c" alone finds "cherry".
    clock->Advance(TListBox::kAutoCompleteMs);
    Type("c");
    EXPECT_EQ(list.ItemIndex(), 4);
    EXPECT_EQ(clicks, 5);
}

TEST_F(ListBox, ItemMessagesAndSorting)
{
    TListBox& list = List(0, lbStandard);
    std::vector<UINT> seen;
    list.WindowProc = [&seen, old = list.WindowProc](TMessage& m) {
        // Records only the add, insert and delete messages that the Items calls send.
        if (m.Msg >= LB_ADDSTRING && m.Msg <= LB_DELETESTRING)
            seen.push_back(m.Msg);
        old(m);
    };
    list.Items()->Add("b");
    list.Items()->Insert(0, "a");
    list.Items()->Delete(1);
    EXPECT_EQ(seen, (std::vector<UINT>{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING}));
    list.Clear();
    list.SetSorted(true);
    for (const char* s : {"pear", "Apple", "fig"})
        list.Items()->Add(s);
    // Sorting ignores case, so "Apple" comes before "fig".
    EXPECT_EQ(list.Items()->Text(), "Apple\r\nfig\r\npear\r\n");
    // The search starts after index 1 and wraps round to "Apple" at 0. The exact match also
    // ignores case, so "FIG" finds 1.
    EXPECT_EQ(list.Perform(LB_FINDSTRING, 1, ToLParam("a")), 0); // wraps
    EXPECT_EQ(list.Perform(LB_FINDSTRINGEXACT, WPARAM(-1), ToLParam("FIG")), 1);
    EXPECT_EQ(list.Perform(LB_FINDSTRING, WPARAM(-1), ToLParam("x")), LB_ERR);
    // Index 7 is past the three items, so the messages report LB_ERR and Strings throws
    // EListError.
    EXPECT_EQ(list.Perform(LB_GETTEXTLEN, 7, 0), LB_ERR);
    EXPECT_THROW(list.Items()->Strings(3), EListError);
}

} // namespace
} // namespace tovrel::test
