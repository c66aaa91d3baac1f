/*
 * Implements a list view that owns its items, columns, input handler and canvas, hosts a header
 * child window for the report columns, and keeps its own vertical and horizontal scroll state.
 * Changes to items and columns arrive through ItemsChanged, RowsChanged, SubItemsChanged and the
 * Column* calls, which refresh the scroll state and repaint. Between BeginUpdate and EndUpdate
 * these calls only record the first changed row, and the outermost EndUpdate repaints from there.
 * Item states go through SetItemState, which sends LVN_ITEMCHANGING and LVN_ITEMCHANGED as
 * reflected notifications and keeps at most one item focused. Report view scrolls by whole rows
 * and sideways by pixels, while cell views work out their layout when it is next asked for.
 */
#include "platform/ctrls/ListView.h"

#include "platform/ctrls/ControlNotify.h"
#include "platform/ctrls/Header.h"
#include "platform/ctrls/ListViewInput.h"
#include "platform/ctrls/TextMeasure.h"
#include "platform/vcl/Errors.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"

#include <algorithm>

namespace tovrel {

namespace {

// Inserts or updates the column's header section.
void SendColumn(HWND header, UINT message, const TListColumn& column)
{
    // The header exists only once CreateWnd has made it, so calls before that change nothing.
    if (!header)
        return;
    const TAlignment alignment = column.Alignment();
    HDITEM item;
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    // The caption is held in a local so that pszText points into live storage while the message is
    // sent.
    std::string text = column.Caption();
    item.pszText = text.data();
    item.cxy = column.Width();
    item.fmt = alignment == taRightJustify ? HDF_RIGHT : alignment == taCenter ? HDF_CENTER : HDF_LEFT;
    SendMessage(header, message, WPARAM(column.Index()), ToLParam(&item));
}

} // namespace

TCustomListView::TCustomListView(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TListItems>(*this)), columns_(std::make_unique<TListColumns>(*this)),
      input_(std::make_unique<TListViewInput>(*this)), canvas_(std::make_unique<TControlCanvas>(*this))
{
    // The control starts at 250 by 150 pixels.
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Exclude(csClickEvents); // clicks come from NM_CLICK
    ControlStyle.Exclude(csCaptureMouse);
    ControlStyle.Include(csDoubleClicks);
}

TCanvas* TCustomListView::Canvas()
{
    // The current font is set on every call, so drawing through the canvas follows font changes.
    canvas_->SetFont(Font());
    return canvas_.get();
}

TCustomListView::~TCustomListView()
{
    // Destroying marks the component first, so the change handlers called while the handle goes
    // see csDestroying and return early.
    Destroying();
    DestroyHandle();
}

void TCustomListView::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style |= WindowStyleBits() | WS_CLIPCHILDREN;
    if (!multiSelect_)
        params.Style |= LVS_SINGLESEL;
    if (!HideSelection)
        params.Style |= LVS_SHOWSELALWAYS;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListView::CreateWnd()
{
    TWinControl::CreateWnd();
    // The header is created over the new window, and then the stored flags are applied to it:
    // column click only to switch the buttons off, full drag every time.
    header_ = CreateHeaderWindow(Handle(), 0);
    if (!columnClick_)
        SetColumnClick(false);
    SetFullDrag(fullDrag_);
    RebuildHeader();
    LayoutHeader();
    UpdateScrollState();
}

void TCustomListView::DestroyWnd()
{
    // The header window is destroyed with its parent; clearing the pointer keeps later setters
    // away from a dead handle.
    header_ = nullptr; // goes with its parent
    TWinControl::DestroyWnd();
}

void TCustomListView::SetColumnClick(bool value)
{
    columnClick_ = value;
    if (header_) {
        const LONG_PTR style = GetWindowLong(header_, GWL_STYLE);
        SetWindowLong(header_, GWL_STYLE, value ? style | LONG_PTR(HDS_BUTTONS) : style & ~LONG_PTR(HDS_BUTTONS));
    }
}

void TCustomListView::SetFullDrag(bool value)
{
    fullDrag_ = value;
    if (header_) {
        const LONG_PTR style = GetWindowLong(header_, GWL_STYLE);
        SetWindowLong(header_, GWL_STYLE, value ? style | LONG_PTR(HDS_FULLDRAG) : style & ~LONG_PTR(HDS_FULLDRAG));
    }
}

void TCustomListView::SetHotTrack(bool value)
{
    // The mask limits the change to this one extended style bit and leaves the others alone.
    Perform(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_TRACKSELECT, value ? LVS_EX_TRACKSELECT : 0);
}

void TCustomListView::InsertItem(TListItem* item)
{
    if (OnInsert)
        OnInsert(this, item);
}

void TCustomListView::SetRowSelect(bool value)
{
    Perform(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, value ? LVS_EX_FULLROWSELECT : 0);
}

void TCustomListView::SetGridLines(bool value)
{
    Perform(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, value ? LVS_EX_GRIDLINES : 0);
}

void TCustomListView::SetSmallImages(TCustomImageList* images)
{
    smallImages_ = images;
    ItemsChanged();
}

int TCustomListView::FirstIndexWith(UINT state) const
{
    // The scan is linear, and the first item holding any of the given bits wins.
    for (int i = 0; i < items_->Count(); ++i)
        if (items_->State(i) & state)
            return i;
    return -1;
}

int TCustomListView::FocusedIndex() const
{
    return FirstIndexWith(LVIS_FOCUSED);
}

TListItem* TCustomListView::Selected() const
{
    const int index = ItemIndex();
    return index >= 0 ? items_->Item(index) : nullptr;
}

int TCustomListView::ItemIndex() const
{
    return FirstIndexWith(LVIS_SELECTED);
}

void TCustomListView::SetItemIndex(int index)
{
    // -1 is accepted and clears the selection through SelectOnly.
    if (index < -1 || index >= items_->Count())
        ListIndexError(index);
    SelectOnly(index);
}

void TCustomListView::SetSelected(TListItem* item)
{
    // A null item clears the selection of every item but leaves the focus where it was.
    if (item)
        SelectOnly(item->Index());
    else
        for (int i = 0; i < items_->Count(); ++i)
            SetItemState(i, LVIS_SELECTED, 0);
}

TListItem* TCustomListView::ItemFocused() const
{
    const int index = FocusedIndex();
    return index >= 0 ? items_->Item(index) : nullptr;
}

int TCustomListView::SelCount() const
{
    int count = 0;
    for (int i = 0; i < items_->Count(); ++i)
        count += (items_->State(i) & LVIS_SELECTED) != 0;
    return count;
}

TListItem* TCustomListView::TopItem() const
{
    // The icon views have no top item.
    const int top = viewStyle_ == vsReport ? top_ : viewStyle_ == vsList ? firstColumn_ * layout_.PerLine() : -1;
    return top >= 0 && top < items_->Count() ? items_->Item(top) : nullptr;
}

int TCustomListView::RowHeight()
{
    // The text line plus 3 or the small image plus 1, whichever is taller: a 13-pixel line with
    // 16-pixel images gives 17.
    const int text = TTextMeasure(*Font()).LineHeight() + 3;
    return std::max(text, smallImages_ ? smallImages_->Height() + 1 : 0);
}

int TCustomListView::HeaderHeight()
{
    if (!header_ || !HeaderShown())
        return 0;
    RECT r;
    GetClientRect(header_, &r);
    // The header's client bottom is its height, because client coordinates start at 0.
    return r.Bottom;
}

int TCustomListView::VisibleRowCount()
{
    // At least one row is always counted, even when the client area is shorter than a row.
    return std::max(1, (ClientHeight() - HeaderHeight()) / std::max(1, RowHeight()));
}

int TCustomListView::TotalColumnWidth() const
{
    int width = 0;
    for (int i = 0; i < columns_->Count(); ++i)
        width += columns_->Items(i)->Width();
    return width;
}

void TCustomListView::LayoutHeader()
{
    if (!header_)
        return;
    // The header is shifted left by scrollX_ and widened by the same amount, so its sections stay
    // over the horizontally scrolled cells.
    const int height = TTextMeasure(*Font()).LineHeight() + 7;
    const UINT show = HeaderShown() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    SetWindowPos(header_, nullptr, -scrollX_, 0, ClientWidth() + scrollX_, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | show);
}

void TCustomListView::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (IconOptions.AutoArrange)
        rearrange_ = true;
    LayoutHeader();
    UpdateScrollState();
}

TScrollState* TCustomListView::ScrollStateOf(int bar)
{
    // In cell views UpdateScrollState only marks the layout as dirty, so the layout is brought up
    // to date before the state is handed out.
    if (InCells())
        Layout();
    return bar == SB_VERT ? &vertical_ : bar == SB_HORZ ? &horizontal_ : nullptr;
}

void TCustomListView::ScrollStateChanged(int bar)
{
    if (InCells())
        SetCellScroll(horizontal_.Pos(), vertical_.Pos());
    else if (bar == SB_VERT)
        SetTop(vertical_.Pos());
    else
        SetScrollX(horizontal_.Pos());
}

void TCustomListView::UpdateScrollState()
{
    // EndUpdate calls back here through its change handler once the last update ends.
    if (updateCount_ > 0)
        return; // written by the last EndUpdate
    if (InCells()) {
        layoutDirty_ = true; // worked out when next asked for
        return;
    }
    const int count = items_->Count();
    const int page = VisibleRowCount();
    // The range covers every item, and top_ is clamped so that the last page stays full: with 50
    // items and 20 rows in view, top_ lies in 0..30. The horizontal state does the same in pixels
    // over the total column width.
    vertical_.SetRange(0, std::max(0, count - 1));
    vertical_.SetPage(std::min(page, count));
    vertical_.SetVisible(count > page);
    top_ = std::clamp(top_, 0, std::max(0, count - page));
    vertical_.SetPos(top_);
    const int total = TotalColumnWidth();
    horizontal_.SetRange(0, std::max(0, total - 1));
    horizontal_.SetPage(std::min(ClientWidth(), total));
    horizontal_.SetVisible(total > ClientWidth());
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, total - ClientWidth()));
    horizontal_.SetPos(scrollX_);
}

void TCustomListView::SetTop(int row)
{
    const int old = top_;
    // UpdateScrollState may clamp the new row, so the repaint depends on the net change and not on
    // the request.
    top_ = row;
    UpdateScrollState();
    if (top_ != old)
        Invalidate();
}

void TCustomListView::SetScrollX(int x)
{
    const int old = scrollX_;
    scrollX_ = x;
    UpdateScrollState();
    if (scrollX_ != old) {
        LayoutHeader();
        Invalidate();
    }
}

void TCustomListView::EnsureVisible(int index, bool partialOK)
{
    if (index < 0 || index >= items_->Count())
        return;
    // With partialOK, any overlap with the area below the header counts as visible and nothing
    // scrolls.
    if (partialOK) {
        const TRect r = InCells() ? ItemPartRect(index, LVIR_BOUNDS) : RowRect(index);
        if (r.Bottom > HeaderHeight() && r.Top < ClientHeight() && r.Right > 0 && r.Left < ClientWidth())
            return;
    }
    if (InCells()) {
        EnsureCellVisible(index);
        return;
    }
    // The list scrolls as little as possible: an item above the view becomes the top row, and one
    // below it becomes the last row, so with 10 rows in view, index 15 sets the top to 6.
    if (index < top_)
        SetTop(index);
    else if (index >= top_ + VisibleRowCount())
        SetTop(index - VisibleRowCount() + 1);
}

void TCustomListView::ItemsChanged()
{
    if (ComponentState().Contains(csDestroying))
        return;
    // Any change during an update that names no row makes EndUpdate repaint everything.
    if (updateCount_ > 0)
        changedFrom_ = kAllRows;
    captionWidth_ = -1;
    rearrange_ = true;
    UpdateScrollState();
    Invalidate();
}

void TCustomListView::RowsChanged(int first)
{
    if (ComponentState().Contains(csDestroying))
        return;
    // Only a report view with a window, outside an update and given a row, gets the partial
    // repaint; during an update a given row only lowers the recorded start, and every other case
    // repaints the whole list.
    if (updateCount_ > 0 || first < 0 || viewStyle_ != vsReport || InCells() || !HandleAllocated()) {
        if (updateCount_ > 0 && first >= 0)
            changedFrom_ = std::min(changedFrom_, first);
        else
            ItemsChanged();
        return;
    }
    captionWidth_ = -1;
    rearrange_ = true;
    const int top = top_, scrollX = scrollX_;
    UpdateScrollState();
    // Scrolling moved when the scroll state clamped it, so every row shifted and the whole list is
    // repainted.
    if (top_ != top || scrollX_ != scrollX) {
        Invalidate();
        return;
    }
    // The rows above `first` and everything drawn apart from the rows stay.
    const int from = std::max(HeaderHeight(), RowRect(first).Top);
    if (from < ClientHeight()) {
        const RECT rows{0, from, ClientWidth(), ClientHeight()};
        InvalidateRect(Handle(), &rows, !ControlStyle.Contains(csOpaque));
    }
    RowScrollStateChanged();
}

void TCustomListView::SubItemsChanged(const TListItem& item)
{
    if (ComponentState().Contains(csDestroying))
        return;
    if (updateCount_ > 0) {
        // During an update only the item's row is recorded, and EndUpdate repaints from it.
        changedFrom_ = std::min(changedFrom_, item.Index());
        return;
    }
    if (viewStyle_ != vsReport || !HandleAllocated())
        return;
    const TRect bounds = item.DisplayRect(drBounds);
    // The whole width of the item's row is repainted, not just its cells.
    const RECT row{0, bounds.Top, ClientWidth(), bounds.Bottom};
    InvalidateRect(Handle(), &row, !ControlStyle.Contains(csOpaque));
}

void TCustomListView::Invalidate()
{
    // No repaint is requested while an update is open; EndUpdate repaints afterwards.
    if (updateCount_ == 0)
        TWinControl::Invalidate();
}

void TCustomListView::BeginUpdate()
{
    // Only the outermost BeginUpdate resets the recorded start, so nested updates add to one
    // record.
    if (updateCount_++ == 0)
        changedFrom_ = kNoRows;
}

void TCustomListView::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate does nothing, and only the one closing the
    // outermost update repaints.
    if (updateCount_ == 0 || --updateCount_ > 0)
        return;
    // Only changed rows are drawn again; an update that told nothing draws everything.
    if (changedFrom_ != kAllRows && changedFrom_ != kNoRows)
        RowsChanged(changedFrom_);
    else
        ItemsChanged();
}

void TCustomListView::RebuildHeader()
{
    if (!header_)
        return;
    // Section 0 is deleted as many times as the header had sections, which empties it whatever
    // order they were in.
    for (int n = int(SendMessage(header_, HDM_GETITEMCOUNT, 0, 0)); n > 0; --n)
        SendMessage(header_, HDM_DELETEITEM, 0, 0);
    for (int i = 0; i < columns_->Count(); ++i)
        SendColumn(header_, HDM_INSERTITEMW, *columns_->Items(i));
}

void TCustomListView::ColumnAdded(TListColumn& column)
{
    // While the columns are updating, the header is left alone; ColumnsUpdated rebuilds it in one
    // pass afterwards.
    if (columns_->Updating())
        return;
    SendColumn(header_, HDM_INSERTITEMW, column);
    ItemsChanged();
}

void TCustomListView::ColumnChanged(TListColumn& column)
{
    if (columns_->Updating())
        return;
    SendColumn(header_, HDM_SETITEMW, column);
    ItemsChanged();
}

void TCustomListView::ColumnDeleted(int index)
{
    // The column's texts go with it, so each later column keeps its own; the
    // last column leaves the captions (nothing follows them).
    if (!OwnerData() && columns_->Count() > 0) {
        // The per-item deletions are grouped in one update, so they lead to a single repaint.
        BeginUpdate();
        for (int i = 0; i < items_->Count(); ++i) {
            TListItem& item = *items_->Item(i);
            TStrings& subItems = *item.SubItems();
            // Deleting column 0 moves the first sub-item into the caption and drops it; deleting
            // column k drops sub-item k - 1. With columns Name, Size and Date, deleting Size
            // removes sub-item 0, so the Date text becomes sub-item 0.
            if (index == 0)
                item.caption_ = subItems.Count() > 0 ? subItems.Strings(0) : std::string();
            const int texts = index == 0 ? 0 : index - 1;
            if (texts < subItems.Count())
                subItems.Delete(texts);
        }
        EndUpdate();
    }
    if (columns_->Updating())
        return;
    if (header_)
        SendMessage(header_, HDM_DELETEITEM, WPARAM(index), 0);
    ItemsChanged();
}

void TCustomListView::ColumnsUpdated()
{
    RebuildHeader();
    ItemsChanged();
}

LRESULT TCustomListView::SendNotify(int code, int item, TPoint at)
{
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.ptAction = at;
    return SendReflectedNotify(*this, code, nm.hdr);
}

LRESULT TCustomListView::SendStateNotify(int code, int item, UINT oldState, UINT newState)
{
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    return SendReflectedNotify(*this, code, nm.hdr);
}

void TCustomListView::SendColumnClick(int column)
{
    NMLISTVIEW nm;
    nm.iSubItem = column;
    SendReflectedNotify(*this, LVN_COLUMNCLICK, nm.hdr);
}

UINT TCustomListView::ItemState(int index, UINT mask) const
{
    return items_->State(index) & mask;
}

bool TCustomListView::SetItemState(int index, UINT mask, UINT state)
{
    if (index < 0 || index >= items_->Count())
        return false;
    const UINT old = items_->State(index);
    // Bits inside the mask come from `state` and the rest from the old state: an old state of
    // selected and focused, with mask and state LVIS_SELECTED and 0, gives focused alone.
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return true;
    // A nonzero reply to LVN_ITEMCHANGING vetoes the change, and false is returned.
    if (SendStateNotify(LVN_ITEMCHANGING, index, old, now) != 0)
        return false;
    // Only one item holds the focus.
    if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
        for (int i = 0; i < items_->Count(); ++i)
            if (i != index && (items_->State(i) & LVIS_FOCUSED))
                SetItemState(i, LVIS_FOCUSED, 0);
    items_->SetState(index, now);
    Invalidate();
    SendStateNotify(LVN_ITEMCHANGED, index, old, now);
    return true;
}

void TCustomListView::SelectOnly(int index)
{
    // Other items lose their selection, but lose their focus only when a new item takes it; with
    // -1 the focus stays where it was.
    for (int i = 0; i < items_->Count(); ++i)
        if (i != index && ItemState(i, LVIS_SELECTED | LVIS_FOCUSED))
            SetItemState(i, LVIS_SELECTED | (index >= 0 ? LVIS_FOCUSED : 0), 0);
    if (index >= 0)
        SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(index);
}

TRect TCustomListView::RowRect(int index)
{
    // Rows above the top index get a top above the header, and each row is at least as wide as the
    // client area or as the columns left of the scroll, whichever is wider.
    const int y = HeaderHeight() + (index - top_) * RowHeight();
    return Rect(-scrollX_, y, std::max(ClientWidth(), TotalColumnWidth() - scrollX_), y + RowHeight());
}

TRect TCustomListView::CellRect(int index, int column)
{
    const TRect row = RowRect(index);
    RECT r{};
    // The header section's span is moved by the horizontal scroll; without a header the cell has
    // zero width.
    if (header_)
        SendMessage(header_, HDM_GETITEMRECT, WPARAM(column), ToLParam(&r));
    return Rect(r.Left - scrollX_, row.Top, r.Right - scrollX_, row.Bottom);
}

int TCustomListView::HitTest(TPoint p, bool wholeRow)
{
    if (InCells())
        return CellHitTest(p);
    // Only points below the header and within the client height can hit a row, and the row is
    // found by dividing by the row height.
    if (p.Y < HeaderHeight() || p.Y >= ClientHeight())
        return -1;
    const int index = top_ + (p.Y - HeaderHeight()) / std::max(1, RowHeight());
    if (index >= items_->Count())
        return -1;
    const TRect row = RowRect(index);
    // With wholeRow, anything left of the end of the last column hits; otherwise only the first
    // column's cell does.
    if (wholeRow)
        return p.X < row.Left + TotalColumnWidth() ? index : -1;
    const TRect first = columns_->Count() ? CellRect(index, 0) : Rect(0, 0, 0, 0);
    return p.X >= first.Left && p.X < first.Right ? index : -1;
}

TListItem* TCustomListView::GetItemAt(int x, int y)
{
    const int index = HitTest(Point(x, y), RowSelect());
    return index >= 0 ? items_->Item(index) : nullptr;
}

void TCustomListView::HeaderNotified(NMHDR& header)
{
    auto& nm = reinterpret_cast<NMHEADER&>(header);
    TListColumn* column = nm.iItem >= 0 && nm.iItem < columns_->Count() ? columns_->Items(nm.iItem) : nullptr;
    switch (header.code) {
    case HDN_TRACKW:
    case HDN_ITEMCHANGINGW:
        // A dragged divider stops at the column's limits.
        if (column)
            nm.cxy = column->ClampWidth(nm.cxy);
        break;
    case HDN_ITEMCHANGEDW:
        if (column) {
            // The final width is clamped again before it is stored, and the list repaints with it.
            column->width_ = column->ClampWidth(nm.cxy);
            ItemsChanged();
        }
        break;
    case HDN_ITEMCLICKW: SendColumnClick(nm.iItem); break;
    default: break;
    }
}

} // namespace tovrel
