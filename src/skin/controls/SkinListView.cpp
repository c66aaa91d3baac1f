// The skinned list view's external scroll bars, by view style.
#include "skin/controls/SkinListView.h"

#include "platform/wm/Wm.h"

#include <algorithm>

namespace tovrel {

TskSkinCustomListView::TskSkinCustomListView(TComponent* AOwner) : TskSkinnedView(AOwner, "listview")
{
    SetFont(DefaultFont());
}

TskSkinCustomListView::~TskSkinCustomListView()
{
    // The header's own window procedure is put back before the list goes, since the replaced one
    // finds this object through a window property.
    ReleaseHeader();
}

void TskSkinCustomListView::ChangeSkinData()
{
    TskSkinnedView::ChangeSkinData();
    // In report view the header is repainted so its sections are drawn from the new skin data.
    if (ViewStyle() == vsReport)
        InvalidateHeader(true);
}

int TskSkinCustomListView::FirstItemHeight()
{
    // Zero for an empty list, which UpdateIconScrollBars and UpdateListScrollBars lift to 1.
    return Items()->Count() > 0 ? Items()->Item(0)->DisplayRect(drBounds).Height() : 0;
}

int TskSkinCustomListView::FirstItemWidth()
{
    return Items()->Count() > 0 ? Items()->Item(0)->DisplayRect(drBounds).Width() : 0;
}

void TskSkinCustomListView::UpDateScrollBars()
{
    // Skipped while a bar is driving the list (FromSB), so the list's reaction to that scroll
    // doesn't write back into the bar. Also skipped for a control of 5 pixels or less on a side.
    if (!HandleAllocated() || FromSB || Width() <= 5 || Height() <= 5 || FInCheckScrollBars)
        return;
    SyncBars([this] {
        switch (ViewStyle()) {
        case vsIcon:
        case vsSmallIcon: UpdateIconScrollBars(); break;
        case vsList: UpdateListScrollBars(); break;
        case vsReport: UpdateReportScrollBars(); break;
        }
    });
}

void TskSkinCustomListView::UpdateIconScrollBars()
{
    // Half the first row's height per step: rows of 32 pixels give 16, and an empty list gives 0,
    // lifted to 1.
    const int step = std::max(1, FirstItemHeight() / 2);
    // Pixels both ways, a page being the list's size.
    const auto update = [&](TskSkinScrollBar* bar, int sb, int size, int& oldPos) {
        if (!bar)
            return;
        const TskNativeScroll n = NativeScroll(sb);
        // The bar shows only when the native range passes the visible pixels, e.g. a Max of 800 in
        // a list 300 pixels high.
        ShowBar(bar, size < n.Max && Visible());
        if (bar->Visible()) {
            bar->SetSmallChange(step);
            bar->SetLargeChange(step);
            bar->SetRange(n.Min, n.Max, size, n.Pos);
            // The position the bar settles on is the base from which VScrollBarChange and
            // HScrollBarChange measure the next move.
            oldPos = bar->Position();
        }
    };
    update(VScrollBar(), SB_VERT, Height(), FOldVScrollBarPos);
    update(HScrollBar(), SB_HORZ, Width(), FOldHScrollBarPos);
}

void TskSkinCustomListView::UpdateListScrollBars()
{
    // This view scrolls sideways only.
    ShowBar(VScrollBar(), false);
    TskSkinScrollBar* bar = HScrollBar();
    if (!bar)
        return;
    const int column = std::max(1, FirstItemWidth());
    const TskNativeScroll h = NativeScroll(SB_HORZ);
    const int perPage = int(Perform(LVM_GETCOUNTPERPAGE, 0, 0));
    ShowBar(bar, perPage < Items()->Count() && Visible());
    if (bar->Visible()) {
        // The page is in columns: a 300-pixel list with 100-pixel columns has a page of 3, and the
        // bar shows only while there are more items than fit on one page.
        bar->SetRange(h.Min, h.Max, Width() / column, h.Pos);
        bar->SetSmallChange(1);
        bar->SetLargeChange(1);
        FOldHScrollBarPos = bar->Position();
    }
}

void TskSkinCustomListView::UpdateReportScrollBars()
{
    if (TskSkinScrollBar* bar = VScrollBar()) {
        const int perPage = int(Perform(LVM_GETCOUNTPERPAGE, 0, 0));
        const TskNativeScroll v = NativeScroll(SB_VERT);
        // The vertical range is in rows: with 10 rows per page, a Max of 9 hides the bar and a Max
        // of 10 shows it.
        ShowBar(bar, perPage < v.Max + 1 && Visible());
        if (bar->Visible()) {
            bar->SetRange(v.Min, v.Max, perPage, v.Pos);
            FOldVScrollBarPos = bar->Position();
            bar->SetSmallChange(1);
            bar->SetLargeChange(std::max(1, perPage));
        }
    }
    if (TskSkinScrollBar* bar = HScrollBar()) {
        const TskNativeScroll h = NativeScroll(SB_HORZ);
        // The horizontal range is in pixels, and the bar shows once the columns' total width
        // passes the list's width.
        ShowBar(bar, Width() < h.Max && Visible());
        if (bar->Visible()) {
            bar->SetRange(h.Min, h.Max, Width(), h.Pos);
            FOldHScrollBarPos = bar->Position();
        }
    }
}

void TskSkinCustomListView::VScrollBarChange()
{
    if (!VScrollBar() || !HandleAllocated())
        return;
    // UpDateScrollBars returns at once while FromSB is set, so the list's reply to this scroll
    // can't move the bar in the middle of this change.
    TskFlagGuard guard(FromSB);
    const int difference = VScrollBar()->Position() - FOldVScrollBarPos;
    // Rows in the report and list views, pixels in the icon views.
    const bool rows = ViewStyle() == vsList || ViewStyle() == vsReport;
    // A bar moved from 3 to 5 with 17-pixel rows scrolls the list by 34 pixels.
    const int dy = rows ? difference * FirstItemHeight() : difference;
    Perform(LVM_SCROLL, 0, dy);
    FOldVScrollBarPos = VScrollBar()->Position();
}

void TskSkinCustomListView::HScrollBarChange()
{
    if (!HScrollBar() || !HandleAllocated())
        return;
    TskFlagGuard guard(FromSB);
    const int difference = HScrollBar()->Position() - FOldHScrollBarPos;
    if (ViewStyle() == vsList) {
        // The list view moves by whole columns, one line message per bar step: a difference of -3
        // sends three SB_LINELEFT.
        for (int i = 0; i < std::abs(difference); ++i)
            Perform(WM_HSCROLL, difference < 0 ? SB_LINELEFT : SB_LINERIGHT, 0);
    } else {
        // Other views take the difference as pixels.
        Perform(LVM_SCROLL, WPARAM(difference), 0);
    }
    FOldHScrollBarPos = HScrollBar()->Position();
}

void TskSkinCustomListView::Change(TListItem* item, TItemChange change)
{
    // The base applies the change first, so the bars read the list's new state.
    TskSkinnedView::Change(item, change);
    if (!FInCheckScrollBars)
        UpDateScrollBars();
}

// Rows added out of view bring no paint, which would otherwise bring the bars up to date.
void TskSkinCustomListView::RowScrollStateChanged()
{
    if (!FInCheckScrollBars)
        UpDateScrollBars();
}

void TskSkinCustomListView::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case SkinPaintHeaderToMessage:
        // The header is painted into the given DC, and the message stops here without reaching the
        // base procedure.
        if (FHeaderHandle)
            PaintHeader(HDC(message.WParam));
        return;
    case WM_PARENTNOTIFY:
        // The created child's handle comes in LParam, and HeaderCreated keeps it only if it is a
        // header.
        if (LOWORD(message.WParam) == WM_CREATE)
            HeaderCreated(HWND(message.LParam));
        break;
    default: break;
    }
    TskSkinnedView::WndProc(message);
    switch (message.Msg) {
    case WM_SIZE:
        // Resizing an empty list leaves the bars as they are.
        if (!FInCheckScrollBars && Items()->Count() > 0)
            UpDateScrollBars();
        if (ViewStyle() == vsReport)
            InvalidateHeader(false);
        break;
    case WM_PAINT:
        if (!FInCheckScrollBars)
            UpDateScrollBars();
        break;
    case WM_KEYDOWN:
    // These cases skip the FInCheckScrollBars test, which UpDateScrollBars makes itself.
    case WM_LBUTTONUP: UpDateScrollBars(); break;
    default: break;
    }
}

} // namespace tovrel
