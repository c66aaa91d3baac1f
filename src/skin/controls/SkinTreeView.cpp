// The skinned tree view's colours, font and external scroll bars.
#include "skin/controls/SkinTreeView.h"

#include "platform/ctrls/ScrollState.h"
#include "platform/wm/Wm.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

namespace {

// SB_THUMBPOSITION with the whole position above the low word: rows past
// 65535 are not cut to 16 bits.
WPARAM ThumbPosition(int position)
{
    // Example: position 70000 is placed in the high bits whole, and the low word holds
    // SB_THUMBPOSITION.
    return WPARAM(SB_THUMBPOSITION) | (WPARAM(unsigned(position)) << 16);
}

} // namespace

TskSkinCustomTreeView::TskSkinCustomTreeView(TComponent* AOwner) : TskSkinnedView(AOwner, "treeview") {}

void TskSkinCustomTreeView::ChangeSkinData()
{
    TskSkinnedView::ChangeSkinData();
    // Each image list that exists takes the background just set by the base, whether from the
    // entry or the default colour.
    for (TCustomImageList* images : {Images(), StateImages()})
        if (images)
            images->BkColor = Color();
}

void TskSkinCustomTreeView::UpDateScrollBars()
{
    // FInCheckScrollBars is set while bars are shown or the parent realigns, so resizes caused by
    // the sync itself do not re-enter here.
    if (ComponentState().Contains(csLoading) || FInCheckScrollBars || !HandleAllocated())
        return;
    SyncBars([this] {
        if (TskSkinScrollBar* bar = VScrollBar()) {
            // Rows: the range counts the rows shown, the page the rows that fit whole.
            const TskNativeScroll v = NativeScroll(SB_VERT);
            const int page = int(Perform(TVM_GETVISIBLECOUNT, 0, 0));
            const int count = int(Perform(TVM_GETCOUNT, 0, 0));
            // The bar is shown only when the native maximum is positive, at least one page, and
            // below the row count. Example: Max 29, page 10, count 30 shows it.
            ShowBar(bar, v.Max > 0 && v.Max >= page && v.Max < count && Visible());
            if (bar->Visible())
                bar->SetRange(v.Min, v.Max, page, v.Pos);
        }
        if (TskSkinScrollBar* bar = HScrollBar()) {
            // Pixels, a page being the tree's width.
            const TskNativeScroll h = NativeScroll(SB_HORZ);
            // The bar is shown when the scrollable width is greater than the control's width.
            ShowBar(bar, Width() < h.Max && Visible());
            if (bar->Visible())
                bar->SetRange(h.Min, h.Max, Width(), h.Pos);
        }
    });
}

void TskSkinCustomTreeView::TreeVScrollBarChange()
{
    TskSkinScrollBar* bar = VScrollBar();
    if (!bar || !HandleAllocated())
        return;
    // Here the native vertical position is written first, and the thumb message then scrolls the
    // tree.
    if (IsWindowsVistaOrLater()) {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        GetScrollInfo(Handle(), SB_VERT, &info);
        info.nPos = bar->Position();
        SetScrollInfo(Handle(), SB_VERT, &info, true);
    }
    Perform(WM_VSCROLL, ThumbPosition(bar->Position()), 0);
}

void TskSkinCustomTreeView::TreeHScrollBarChange()
{
    if (TskSkinScrollBar* bar = HScrollBar(); bar && HandleAllocated())
        Perform(WM_HSCROLL, ThumbPosition(bar->Position()), 0);
}

void TskSkinCustomTreeView::Change(TTreeNode* node)
{
    TskSkinnedView::Change(node);
    // A selection change can scroll or expand the tree, so the bars are synced again.
    UpDateScrollBars();
}

void TskSkinCustomTreeView::WndProc(TMessage& message)
{
    TskSkinnedView::WndProc(message);
    switch (message.Msg) {
    case WM_SIZE:
    case WM_PAINT:
    case WM_KEYDOWN:
    // These messages can change the scroll state, and the bars are synced after the base class has
    // handled them.
    case WM_LBUTTONUP: UpDateScrollBars(); break;
    default: break;
    }
}

} // namespace tovrel
