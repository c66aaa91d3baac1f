/*
 * Drives the list view and its header child window through messages and injected input, checking
 * selection, notification order, scroll state, header hit testing and divider drags, in-place
 * label editing, owner-data rows and column order. View builds a view with three columns: Name at
 * 60 px, Hidden at 0 px and Size at 80 px. Their sections therefore end at 60, 60 and 140, and the
 * hit-test and drag cases rely on those numbers. LogEvents wraps whatever WindowProc is already
 * installed, so its hook chains to View's hook, and both append to the shared log. The header
 * helpers act at y 5, which lies inside the header strip at the top of the view.
 */
#include "CtrlsTestSupport.h"

#include "platform/ctrls/Header.h"
#include "platform/ctrls/ListView.h"
#include "platform/vcl/Errors.h"
#include "platform/wm/Keys.h"

#include <string>
#include <vector>

namespace tovrel::test {
namespace {

// Fixture whose log collects child-creation notices from View and event lines from LogEvents, in
// the order they arrive.
class ListView : public CtrlsTest {
protected:
    // Three columns (60, 0 and 80 px) and `count` items.
    TListView& View(int count, int height = 150)
    {
        TListView& view = *new TListView(form.get());
        for (auto [caption, width] : {std::pair{"Name", 60}, std::pair{"Hidden", 0}, std::pair{"Size", 80}}) {
            TListColumn* column = view.Columns()->Add();
            column->SetCaption(caption);
            column->SetWidth(width);
        }
        // Installed before SetParent and SetBounds, so that the notice sent when the header child
        // window is created reaches this hook and is logged with the child's class name.
        view.WindowProc = [this, old = view.WindowProc](TMessage& m) {
            if (m.Msg == WM_PARENTNOTIFY && LOWORD(m.WParam) == WM_CREATE)
                log.push_back("parentnotify " + GetClassNameString(reinterpret_cast<HWND>(m.LParam)));
            old(m);
        };
        view.SetParent(form.get());
        view.SetBounds(10, 10, 200, height);
        // Each row holds a caption, the text "hidden" for the 0 px column and i*100 for Size, so
        // row 3 shows "item 3", "hidden" and "300".
        for (int i = 0; i < count; ++i) {
            TListItem* item = view.Items()->Add();
            item->SetCaption("item " + std::to_string(i));
            item->SubItems()->Add("hidden");
            item->SubItems()->Add(std::to_string(i * 100));
        }
        Pump();
        return view;
    }
    void LogEvents(TListView& view)
    {
        view.OnChange = [this](TObject*, TListItem* item, TItemChange) {
            log.push_back("change " + std::to_string(item->Index()));
        };
        view.OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
            log.push_back("select " + std::to_string(item->Index()) + (selected ? " on" : " off"));
        };
        view.OnClick = [this](TObject*) { log.push_back("click"); };
        view.OnColumnClick = [this](TObject*, TListColumn* column) { log.push_back("column " + column->Caption()); };
        // CN_NOTIFY carries the list view's own notifications back to it, and only the
        // item-changing and click codes are logged from it. Every WM_NOTIFY is logged whatever its
        // code, negated so that the negative header notification codes print as positive numbers.
        view.WindowProc = [this, old = view.WindowProc](TMessage& m) {
            if (m.Msg == CN_NOTIFY) {
                const auto* nm = FromLParam<const NMLISTVIEW>(m.LParam);
                if (nm->hdr.code == LVN_ITEMCHANGING)
                    log.push_back("LVN_ITEMCHANGING " + std::to_string(nm->iItem));
                if (nm->hdr.code == NM_CLICK)
                    log.push_back("NM_CLICK");
            }
            if (m.Msg == WM_NOTIFY) {
                const auto* nm = FromLParam<const NMHDR>(m.LParam);
                log.push_back("HDN " + std::to_string(-nm->code));
            }
            old(m);
        };
    }
    // LVM_GETITEMRECT reads the wanted part from the rectangle's left member, so LVIR_BOUNDS goes
    // there before the call. The point lands 2 px below the row's top, at x 10 by default, which
    // is inside the Name column.
    static TPoint RowPoint(TListView& view, int row, int x = 10)
    {
        RECT r{};
        r.Left = LVIR_BOUNDS;
        view.Perform(LVM_GETITEMRECT, WPARAM(row), ToLParam(&r));
        return Point(x, r.Top + 2);
    }
    // Returns the section rectangle in header client coordinates, as HDM_GETITEMRECT reports it.
    static TRect HeaderRect(TListView& view, int section)
    {
        RECT r{};
        SendMessage(view.HeaderHandle(), HDM_GETITEMRECT, WPARAM(section), ToLParam(&r));
        return r;
    }
    // The point is given in view client coordinates and converted to screen coordinates for
    // injection; Pump then lets the press be handled before the next step.
    void PressHeader(TListView& view, int x)
    {
        InjectMouseButton(0, true, view.ClientToScreen(Point(x, 5)));
        Pump();
    }
    void MoveHeader(TListView& view, int x) { MoveTo(view, Point(x, 5)); }
    void ReleaseHeader(TListView& view, int x) { Release(view, Point(x, 5)); }

    std::vector<std::string> log;
};

TEST_F(ListView, HeaderIsAFindableChildWindow)
{
    TListView& view = View(0);
    EXPECT_EQ(GetClassNameString(view.HeaderHandle()), "SysHeader32");
    EXPECT_EQ(GetParent(view.HeaderHandle()), view.Handle());
    EXPECT_EQ(log, std::vector<std::string>{"parentnotify SysHeader32"});
    EXPECT_EQ(view.Perform(LVM_GETHEADER, 0, 0), reinterpret_cast<LRESULT>(view.HeaderHandle()));
    EXPECT_EQ(SendMessage(view.HeaderHandle(), HDM_GETITEMCOUNT, 0, 0), 3);
    // Section 0 spans 0 to 60, and section 2 starts at 60 because the hidden section between them
    // is 0 wide.
    EXPECT_EQ(HeaderRect(view, 0), Rect(0, 0, 60, HeaderRect(view, 0).Bottom));
    EXPECT_EQ(HeaderRect(view, 2).Left, 60);
    EXPECT_EQ(HeaderRect(view, 2).Right, 140);
}

// A plain window procedure cannot capture state, so the previous procedure and the paint count
// live in these globals for the replacement procedure to use.
WNDPROC headerProc = nullptr;
int headerPaints = 0;

LRESULT CountingHeaderProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_PAINT)
        ++headerPaints;
    // Every message goes on to the previous procedure, so the header keeps working while its
    // paints are counted.
    return CallWindowProc(headerProc, hwnd, message, w, l);
}

TEST_F(ListView, HeaderProcedureCanBeReplacedAndChained)
{
    TListView& view = View(0);
    headerProc = WndProcOf(SetWindowLongPtr(view.HeaderHandle(), GWLP_WNDPROC, LongOf(CountingHeaderProc)));
    ASSERT_NE(headerProc, nullptr);
    headerPaints = 0;
    InvalidateRect(view.HeaderHandle(), nullptr, 1);
    Pump();
    EXPECT_GT(headerPaints, 0);
    EXPECT_EQ(SendMessage(view.HeaderHandle(), HDM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(HeaderPressedItem(view.HeaderHandle()), -1);
    // Puts the previous procedure back before the view is torn down, so that CountingHeaderProc
    // receives no further messages.
    SetWindowLongPtr(view.HeaderHandle(), GWLP_WNDPROC, LongOf(headerProc));
}

TEST_F(ListView, ScrollStateInRowsWithHiddenBars)
{
    TListView& view = View(20);
    const int page = int(view.Perform(LVM_GETCOUNTPERPAGE, 0, 0));
    const int row = view.RowHeight();
    RECT header{};
    GetClientRect(view.HeaderHandle(), &header);
    // A page holds the whole rows that fit below the header; a partly shown row does not count.
    EXPECT_EQ(page, (view.ClientHeight() - header.Bottom) / row);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(view.Handle(), SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    // The vertical range counts rows, not pixels, so 20 items give a range of 0 to 19.
    EXPECT_EQ(info.nMax, 19);
    EXPECT_EQ(int(info.nPage), page);
    EXPECT_TRUE(view.ScrollStateOf(SB_VERT)->Visible());

    struct Step {
        int dy;
        int top;
    };
    // Scroll amounts are in pixels and tops are row indices. Three rows' worth moves the top to 3,
    // a single pixel still moves a whole row (to 4), and -1 px moves back to 3. Far-off amounts
    // clamp: down to 20 - page, where the last row ends the page, and up to 0.
    const Step steps[] = {{row * 3, 3}, {1, 4}, {-1, 3}, {row * 100, 20 - page}, {-row * 100, 0}};
    for (const Step& s : steps) {
        view.Perform(LVM_SCROLL, 0, s.dy);
        EXPECT_EQ(view.Perform(LVM_GETTOPINDEX, 0, 0), s.top) << s.dy;
        EXPECT_EQ(GetScrollPos(view.Handle(), SB_VERT), s.top);
    }
    view.Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
    EXPECT_EQ(view.TopItem()->Index(), 5);
    // Horizontal: pixels over the columns' total width.
    info.fMask = SIF_ALL;
    GetScrollInfo(view.Handle(), SB_HORZ, &info);
    // The columns total 60 + 0 + 80 = 140 px, giving a range of 0 to 139; they fit within the 200
    // px view, so the horizontal bar stays hidden.
    EXPECT_EQ(info.nMax, 139);
    EXPECT_FALSE(view.ScrollStateOf(SB_HORZ)->Visible());
}

TEST_F(ListView, FewItemsNeedNoBar)
{
    TListView& view = View(2);
    EXPECT_FALSE(view.ScrollStateOf(SB_VERT)->Visible());
    // Both rows fit on the page, so a 100 px scroll leaves the top at row 0.
    view.Perform(LVM_SCROLL, 0, 100);
    EXPECT_EQ(view.Perform(LVM_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListView, ClickNotifiesInTheFrameworksOrder)
{
    TListView& view = View(5);
    view.Items()->Item(1)->SetSelected(true);
    LogEvents(view);
    log.clear();
    ClickAt(view, RowPoint(view, 3));
    // The old row is fully deselected first: its item-changing notice, OnChange and OnSelectItem
    // off. The new row then goes through the same three steps, and the click notices come last,
    // with the control's NM_CLICK before OnClick.
    const std::vector<std::string> expected = {"LVN_ITEMCHANGING 1", "change 1", "select 1 off",
                                               "LVN_ITEMCHANGING 3", "change 3", "select 3 on",
                                               "NM_CLICK",           "click"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(view.Selected(), view.Items()->Item(3));
    EXPECT_EQ(view.ItemFocused(), view.Items()->Item(3));
    Key(VK_DOWN);
    EXPECT_EQ(view.Selected(), view.Items()->Item(4));
    EXPECT_EQ(view.SelCount(), 1);
    view.Items()->Item(2)->SetCaption("movie");
    // Typing an uppercase M finds the lowercase caption "movie".
    Type("M");
    EXPECT_EQ(view.Selected(), view.Items()->Item(2)); // typing finds a caption
}

TEST_F(ListView, RowSelectDecidesWhereARowCanBeHit)
{
    TListView& view = View(5);
    // Size spans x 60 to 140, so a click at x 100 selects nothing while RowSelect is off.
    ClickAt(view, RowPoint(view, 2, 100)); // in the third column
    EXPECT_EQ(view.Selected(), nullptr);
    view.SetRowSelect(true);
    ClickAt(view, RowPoint(view, 2, 100));
    EXPECT_EQ(view.Selected(), view.Items()->Item(2));
    // Past x 140 no column lies under the point, and the click clears the selection even with
    // RowSelect on.
    ClickAt(view, RowPoint(view, 2, 180)); // past the last column
    EXPECT_EQ(view.Selected(), nullptr);
}

TEST_F(ListView, HotTrackSelectsTheItemThePointerRestsOn)
{
    TListView& view = View(5);
    for (const bool hotTrack : {false, true}) {
        view.SetHotTrack(hotTrack);
        view.SetItemIndex(0);
        MoveTo(view, RowPoint(view, 3));
        Pump();
        // Advancing the test clock by the hover time lets the pause take effect: the resting
        // pointer selects row 3, but only when hot tracking is on.
        clock->Advance(400); // the default hover time
        Pump();
        EXPECT_EQ(view.ItemIndex(), hotTrack ? 3 : 0) << hotTrack;
    }
}

TEST_F(ListView, OnInsertReportsEachAddedItem)
{
    TListView& view = View(2);
    std::vector<int> inserted;
    view.OnInsert = [&](TObject* sender, TListItem* item) {
        EXPECT_EQ(sender, &view);
        // Each item is reported with the index it has on arrival: Add appends at 2 after the two
        // existing rows, and Insert(0) places its item at 0.
        inserted.push_back(item->Index());
    };
    view.Items()->Add();
    view.Items()->Insert(0);
    EXPECT_EQ(inserted, (std::vector<int>{2, 0}));
}

TEST_F(ListView, HeaderHitTest)
{
    TListView& view = View(0);
    struct Case {
        int x, y;
        UINT flags;
        int item;
    };
    // The sections run Name 60 px, Hidden 0 px and Size 80 px, ending at 60, 60 and 140. The cases
    // probe each side of those edges, plus points off the header to the right of 140 and below its
    // bottom.
    const int bottom = HeaderRect(view, 0).Bottom;
    const Case cases[] = {
        {10, 5, HHT_ONHEADER, 0},  {57, 5, HHT_ONDIVIDER, 0}, // left of the edge between Name and the hidden column
        {62, 5, HHT_ONDIVOPEN, 1},                            // right of it: the zero-width column opens
        {100, 5, HHT_ONHEADER, 2}, {139, 5, HHT_ONDIVIDER, 2},
        {170, 5, HHT_NOWHERE, -1}, {10, bottom + 3, HHT_BELOW, -1},
    };
    for (const Case& c : cases) {
        HDHITTESTINFO info;
        info.pt = Point(c.x, c.y);
        SendMessage(view.HeaderHandle(), HDM_HITTEST, 0, ToLParam(&info));
        EXPECT_EQ(info.flags, c.flags) << c.x << "," << c.y;
        EXPECT_EQ(info.iItem, c.item) << c.x << "," << c.y;
    }
}

TEST_F(ListView, DividerDragResizesTheColumn)
{
    TListView& view = View(3);
    LogEvents(view);
    log.clear();
    // Pressing at 59 catches the divider at 60. The release at 89 is 30 px right of the press, so
    // Name becomes 60 + 30 = 90 px wide and Size now starts at 90.
    PressHeader(view, 59);
    MoveHeader(view, 75);
    MoveHeader(view, 89);
    ReleaseHeader(view, 89);
    EXPECT_EQ(view.Columns()->Items(0)->Width(), 90);
    EXPECT_EQ(HeaderRect(view, 2).Left, 90);
    EXPECT_EQ(view.Perform(LVM_GETCOLUMNWIDTH, 0, 0), 90);
    // The log shows one begin-track notice, then a track, item-changing and item-changed notice
    // for each move (two moves give two such triples), and an end-track notice on release.
    const std::vector<std::string> expected = {
        "HDN " + std::to_string(-HDN_BEGINTRACKW),   "HDN " + std::to_string(-HDN_TRACKW),
        "HDN " + std::to_string(-HDN_ITEMCHANGINGW), "HDN " + std::to_string(-HDN_ITEMCHANGEDW),
        "HDN " + std::to_string(-HDN_TRACKW),        "HDN " + std::to_string(-HDN_ITEMCHANGINGW),
        "HDN " + std::to_string(-HDN_ITEMCHANGEDW),  "HDN " + std::to_string(-HDN_ENDTRACKW)};
    EXPECT_EQ(log, expected);
    // Dragging the zero-width column open from the right of the divider.
    PressHeader(view, 92);
    MoveHeader(view, 112);
    ReleaseHeader(view, 112);
    // The divider now sits at 90, so x 92 is on its open side; the 20 px drag from 92 to 112 goes
    // to Hidden, and Name keeps its 90 px.
    EXPECT_EQ(view.Columns()->Items(0)->Width(), 90);
    EXPECT_EQ(view.Columns()->Items(1)->Width(), 20);
}

TEST_F(ListView, ParentCanRefuseTheDrag)
{
    TListView& view = View(0);
    // A nonzero result to the begin-track notice refuses the drag; returning early keeps the
    // notice from reaching the chained procedure.
    view.WindowProc = [old = view.WindowProc](TMessage& m) {
        if (m.Msg == WM_NOTIFY && FromLParam<const NMHDR>(m.LParam)->code == HDN_BEGINTRACKW) {
            m.Result = 1;
            return;
        }
        old(m);
    };
    PressHeader(view, 59);
    MoveHeader(view, 90);
    ReleaseHeader(view, 90);
    EXPECT_EQ(view.Columns()->Items(0)->Width(), 60);
}

TEST_F(ListView, SectionPressAndColumnClick)
{
    TListView& view = View(0);
    LogEvents(view);
    // Pressing inside Size shows section 2 as pressed until the pointer leaves it. A release off
    // the section clicks nothing, so only the second press and release, both at x 100, yields a
    // column click.
    PressHeader(view, 100);
    EXPECT_EQ(HeaderPressedItem(view.HeaderHandle()), 2);
    MoveHeader(view, 20); // off the section: no longer shown pressed
    EXPECT_EQ(HeaderPressedItem(view.HeaderHandle()), -1);
    ReleaseHeader(view, 20);
    MoveHeader(view, 100);
    PressHeader(view, 100);
    ReleaseHeader(view, 100);
    EXPECT_EQ(HeaderPressedItem(view.HeaderHandle()), -1);
    std::vector<std::string> clicks;
    // Only column-click lines are kept, because the log also holds header notices and other
    // events.
    for (const std::string& entry : log)
        if (entry.rfind("column", 0) == 0)
            clicks.push_back(entry);
    EXPECT_EQ(clicks, std::vector<std::string>{"column Size"});
}

TEST_F(ListView, LabelEditingInPlace)
{
    TListView& view = View(3);
    std::vector<std::string> edited;
    view.OnEdited = [&edited](TObject*, TListItem*, std::string& text) {
        edited.push_back(text);
        text += "!";
    };
    view.OnEditing = [](TObject*, TListItem* item, bool& allow) { allow = item->Index() != 2; };
    // A nonzero reply means the editor opened for item 1, showing its caption, and took the focus.
    ASSERT_NE(view.Perform(LVM_EDITLABELW, 1, 0), 0);
    ASSERT_NE(view.EditControl(), nullptr);
    EXPECT_EQ(view.EditControl()->Text(), "item 1");
    EXPECT_TRUE(view.EditControl()->Focused());
    Type("renamed");
    // Enter commits the edit. Typing replaced the whole caption, OnEdited receives "renamed", and
    // what the handler leaves in text (with "!" added) becomes the caption. The focus then returns
    // to the view.
    Key(VK_RETURN);
    EXPECT_EQ(view.EditControl(), nullptr);
    EXPECT_EQ(view.Items()->Item(1)->Caption(), "renamed!");
    EXPECT_TRUE(view.Focused());

    view.Items()->Item(0)->EditCaption();
    Type("dropped");
    // Escape drops the edit: the caption stays unchanged, and OnEdited is not called, as the final
    // list of edited texts shows.
    Key(VK_ESCAPE);
    EXPECT_EQ(view.Items()->Item(0)->Caption(), "item 0");

    // OnEditing refuses row 2, so the message returns 0 and no editor exists.
    EXPECT_EQ(view.Perform(LVM_EDITLABELW, 2, 0), 0); // refused by OnEditing
    EXPECT_EQ(view.EditControl(), nullptr);

    view.Items()->Item(0)->EditCaption();
    Type("kept");
    // Clicking another row ends the edit and commits it through OnEdited, just as Enter does.
    ClickAt(view, RowPoint(view, 2)); // leaving the editor keeps the text
    EXPECT_EQ(view.Items()->Item(0)->Caption(), "kept!");
    EXPECT_EQ(edited, (std::vector<std::string>{"renamed", "kept"}));
}

TEST_F(ListView, OwnerDataRowsComeFromOnData)
{
    TListView& view = View(0);
    int requests = 0;
    // In owner-data mode the view stores no rows; OnData fills in a row whenever one is needed,
    // working from its index alone.
    view.SetOwnerData(true);
    view.OnData = [&requests](TObject*, TListItem* item) {
        ++requests;
        item->SetCaption("row " + std::to_string(item->Index()));
        item->SubItems()->Add("");
        item->SubItems()->Add(std::to_string(item->Index() * 10));
    };
    // The count alone sets the scroll range: 100000 rows give 0 to 99999.
    view.Items()->SetCount(100000);
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    GetScrollInfo(view.Handle(), SB_VERT, &info);
    EXPECT_EQ(info.nMax, 99999);
    requests = 0;
    view.Invalidate();
    Pump();
    EXPECT_LE(requests, view.VisibleRowCount() + 1); // only the rows in view
    LogEvents(view);
    // Scrolling by 50000 rows' worth of pixels brings row 50002 into view, so RowPoint gets its
    // rectangle and the click can reach it.
    view.Perform(LVM_SCROLL, 0, view.RowHeight() * 50000);
    ClickAt(view, RowPoint(view, 50002));
    ASSERT_NE(view.Selected(), nullptr);
    EXPECT_EQ(view.Selected()->Caption(), "row 50002");
    // The selected item is also built by OnData, so subitem 1 is 50002 * 10 = "500020".
    EXPECT_EQ(view.Selected()->SubItems()->Strings(1), "500020");
    // Adding a row is refused while the rows come from OnData.
    EXPECT_THROW(view.Items()->Add(), EInvalidOperation);
}

TEST_F(ListView, ColumnOrder)
{
    TListView& view = View(0);
    // The display order puts section 2 first, then 0, then 1: Size at 0, Name at 80 after Size's
    // 80 px, and the 0 px Hidden at 140.
    const int order[3] = {2, 0, 1};
    EXPECT_TRUE(view.Perform(LVM_SETCOLUMNORDERARRAY, 3, ToLParam(order)));
    int read[3] = {};
    EXPECT_TRUE(SendMessage(view.HeaderHandle(), HDM_GETORDERARRAY, 3, ToLParam(read)));
    EXPECT_EQ(std::vector<int>(read, read + 3), std::vector<int>(order, order + 3));
    EXPECT_EQ(HeaderRect(view, 2).Left, 0);
    EXPECT_EQ(HeaderRect(view, 0).Left, 80);
    const int bad[3] = {0, 0, 1};
    // An order that names a section twice is refused.
    EXPECT_FALSE(view.Perform(LVM_SETCOLUMNORDERARRAY, 3, ToLParam(bad)));
}

TEST_F(ListView, FullDragIsTheHeadersStyleAndOutlivesItsWindow)
{
    TListView& view = View(0);
    // The flag is read from the header window's own style, not from the view's property.
    auto fullDrag = [&] { return (GetWindowLong(view.HeaderHandle(), GWL_STYLE) & HDS_FULLDRAG) != 0; };
    EXPECT_FALSE(fullDrag());
    view.SetFullDrag(true);
    EXPECT_TRUE(fullDrag());
    // RecreateWnd gives the view new windows, yet the header still carries the style afterwards.
    view.RecreateWnd();
    Pump();
    EXPECT_TRUE(fullDrag());
    view.SetFullDrag(false);
    EXPECT_FALSE(fullDrag());
}

} // namespace
} // namespace tovrel::test
