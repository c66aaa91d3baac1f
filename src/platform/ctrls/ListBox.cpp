/*
 * A list box control that keeps its own rows (text, selection flag, height) and scroll state
 * alongside a window it drives through Perform. Most property getters and setters become LB_
 * messages. Changes that alter the window style, such as sorting, multi-select or owner draw,
 * recreate the window. Scrolling is tracked in top_, which UpdateScrollState keeps in range and
 * mirrors into the vertical or, in column mode, horizontal scroll state. DefaultHandler passes
 * messages first to HandleListMessage, then to the input handler, and only then handles commands
 * and owner draw.
 */
#include "platform/ctrls/ListBox.h"

#include "platform/ctrls/ControlNotify.h"
#include "platform/ctrls/ListBoxInput.h"
#include "platform/ctrls/ListBoxStrings.h"
#include "platform/ctrls/TextMeasure.h"
#include "platform/ctrls/TypeAhead.h"
#include "platform/gdi/TextUtf8.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/CustomControls.h"
#include "platform/vcl/Errors.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"

#include <algorithm>

namespace tovrel {

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TItemStrings>(*this, kListBoxItemMessages)),
      canvas_(std::make_unique<TCanvas>()), input_(std::make_unique<TListBoxInput>(*this))
{
    // These are the default bounds for a new list box.
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Include(csDoubleClicks);
    // Clicks come from the list's own notifications (LBN_SELCHANGE, LBN_DBLCLK).
    ControlStyle.Exclude(csClickEvents);
    ControlStyle.Exclude(csCaptureMouse);
}

TCustomListBox::~TCustomListBox()
{
    Destroying();
    DestroyHandle();
}

void TCustomListBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // LBS_NOTIFY makes the selection and double-click commands arrive that DefaultHandler turns
    // into Click and DblClick. LBS_NOINTEGRALHEIGHT lets the control keep any height.
    params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
    if (sorted_)
        params.Style |= LBS_SORT;
    if (multiSelect_)
        params.Style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (style_ == lbOwnerDrawFixed)
        params.Style |= LBS_OWNERDRAWFIXED;
    else if (style_ == lbOwnerDrawVariable)
        params.Style |= LBS_OWNERDRAWVARIABLE;
    if (!tabStops_.empty() || tabWidth_)
        params.Style |= LBS_USETABSTOPS;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Properties.

int TCustomListBox::ItemIndex()
{
    // With multi-select several items may be selected, so the caret item serves as the index.
    return int(Perform(multiSelect_ ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int index)
{
    if (multiSelect_)
        Perform(LB_SETCARETINDEX, WPARAM(index), 0);
    else
        Perform(LB_SETCURSEL, WPARAM(index), 0);
}

bool TCustomListBox::Selected(int index)
{
    const LRESULT r = Perform(LB_GETSEL, WPARAM(index), 0);
    // LB_GETSEL returns a negative value for an index out of range.
    if (r < 0)
        ListIndexError(index);
    return r != 0;
}

void TCustomListBox::SetSelected(int index, bool value)
{
    if (multiSelect_) {
        // LB_SETSEL takes the flag in wParam and the index in lParam.
        if (Perform(LB_SETSEL, value, index) < 0)
            ListIndexError(index);
    } else if (value) {
        if (index < 0 || index >= Count())
            ListIndexError(index);
        Perform(LB_SETCURSEL, WPARAM(index), 0);
    } else if (ItemIndex() == index) {
        Perform(LB_SETCURSEL, WPARAM(-1), 0);
    }
}

int TCustomListBox::SelCount()
{
    return int(Perform(LB_GETSELCOUNT, 0, 0));
}

int TCustomListBox::TopIndex()
{
    return int(Perform(LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int index)
{
    Perform(LB_SETTOPINDEX, WPARAM(index), 0);
}

void TCustomListBox::SelectAll()
{
    // An lParam of -1 applies the state to every item. Single-select lists ignore SelectAll.
    if (multiSelect_)
        Perform(LB_SETSEL, 1, -1);
}

void TCustomListBox::ClearSelection()
{
    if (multiSelect_)
        Perform(LB_SETSEL, 0, -1);
    else
        Perform(LB_SETCURSEL, WPARAM(-1), 0);
}

int TCustomListBox::ItemAtPos(TPoint p, bool existing)
{
    const LRESULT r = Perform(LB_ITEMFROMPOINT, 0, LParamFromPoint(p));
    // LB_ITEMFROMPOINT puts the nearest index in the low word and a nonzero high word when the
    // point is outside the client area. When existing is false, a miss gives Count().
    const int index = LOWORD(ULONG_PTR(r));
    if (HIWORD(ULONG_PTR(r)) == 0 && index < Count())
        return index;
    return existing ? -1 : Count();
}

TRect TCustomListBox::ItemRect(int index)
{
    RECT r{};
    Perform(LB_GETITEMRECT, WPARAM(index), ToLParam(&r));
    return r;
}

void TCustomListBox::SetStyle(TListBoxStyle value)
{
    if (style_ == value)
        return;
    style_ = value;
    // Stored variable heights are dropped so that they are measured again.
    for (int i = 0; i < Count(); ++i)
        rows_[std::size_t(i)].Height = 0;
    UpdateScrollState();
    RecreateWnd();
    InvalidateList();
}

int TCustomListBox::ItemHeight() const
{
    // The standard style follows the font's line height; owner-draw styles use itemHeight_.
    return style_ == lbStandard ? StandardItemHeight() : itemHeight_;
}

void TCustomListBox::SetItemHeight(int value)
{
    if (value <= 0 || value == itemHeight_)
        return;
    itemHeight_ = value;
    UpdateScrollState();
    InvalidateList();
}

void TCustomListBox::SetMultiSelect(bool value)
{
    multiSelect_ = value;
    RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool value)
{
    extendedSelect_ = value;
    RecreateWnd();
}

void TCustomListBox::KeyPress(char16_t& key)
{
    TWinControl::KeyPress(key);
    // Control characters other than backspace bypass type-ahead.
    if (!autoComplete_ || (key < 32 && key != VK_BACK))
        return;
    // The pause between two characters is the user's, however late they are read.
    const std::uint32_t now = GetMessageTime();
    // Unsigned subtraction keeps the gap correct across a wrap of the tick counter. For example, a
    // previous time of 0xFFFFFFFB and a now of 5 give 10.
    if (now - autoCompleteTime_ >= kAutoCompleteMs)
        autoCompleteText_.clear();
    autoCompleteTime_ = now;
    if (key != VK_BACK)
        autoCompleteText_ += char32_t(key);
    else if (!autoCompleteText_.empty())
        autoCompleteText_.pop_back();
    // An empty typed text selects row 0; otherwise FindString searches from -1 with exact set to
    // false.
    const int found = autoCompleteText_.empty() ? 0 : FindString(-1, EncodeUtf8(autoCompleteText_), false);
    // A miss returns LB_ERR, which is negative. The upper bound also guards the row-0 case when
    // the list is empty.
    if (found >= 0 && found < Count()) {
        if (multiSelect_)
            ClearSelection();
        SetItemIndex(found);
        if (multiSelect_)
            SetSelected(found, true);
        Click();
    }
    // Handled characters are swallowed, while backspace goes on.
    if (key != VK_BACK)
        key = 0;
}

void TCustomListBox::SetSorted(bool value)
{
    if (sorted_ == value)
        return;
    sorted_ = value;
    // Rows are sorted with CompareText, and equal texts keep their order. Turning sorting off
    // leaves the current order in place.
    if (sorted_)
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const TRow& a, const TRow& b) { return CompareText(a.Text, b.Text) < 0; });
    RecreateWnd();
    InvalidateList();
}

void TCustomListBox::SetTabWidth(int value)
{
    // A negative width counts as 0, which also removes the tab stops.
    tabWidth_ = std::max(0, value);
    if (tabWidth_)
        tabStops_ = {tabWidth_};
    else
        tabStops_.clear();
    InvalidateList();
}

int TCustomListBox::StandardItemHeight() const
{
    // The height is at least 1, so callers can divide by it. The const_cast is there because
    // Font() is not const.
    return std::max(1, TTextMeasure(*const_cast<TCustomListBox*>(this)->Font()).LineHeight());
}

int TCustomListBox::RowHeight(int index) const
{
    // Only variable owner-draw rows with a measured height use their own height.
    if (style_ == lbOwnerDrawVariable && index >= 0 && index < Count() && rows_[std::size_t(index)].Height > 0)
        return rows_[std::size_t(index)].Height;
    return ItemHeight();
}

int TCustomListBox::RowTop(int index) const
{
    // Gives the offset of a row from the top row: positive below top_, negative above it. With
    // top_ 2 and rows 15 high, RowTop(4) is 30 and RowTop(0) is -30.
    int y = 0;
    if (index >= top_) {
        for (int i = top_; i < index; ++i)
            y += RowHeight(i);
    } else {
        for (int i = index; i < top_; ++i)
            y -= RowHeight(i);
    }
    return y;
}

int TCustomListBox::VisibleRows()
{
    const int height = ClientHeight();
    int rows = 0, y = 0;
    // Only rows that fit wholly are counted. With a client 40 high and rows 15 high, this gives 2.
    for (int i = top_; i < Count(); ++i) {
        y += RowHeight(i);
        if (y > height)
            break;
        ++rows;
    }
    // Past the last item, rows of the usual height.
    if (y < height && top_ + rows >= Count())
        rows += (height - y) / std::max(1, ItemHeight());
    // The result is at least 1, so callers can divide by it.
    return std::max(1, rows);
}

// Scroll state.

TScrollState* TCustomListBox::ScrollStateOf(int bar)
{
    return bar == SB_VERT ? &vertical_ : bar == SB_HORZ ? &horizontal_ : nullptr;
}

void TCustomListBox::ScrollStateChanged(int bar)
{
    // Each bar moves the list only in its own mode. In column mode a column position times the
    // rows per column gives the top row.
    if (bar == SB_VERT && columns_ == 0)
        SetTop(vertical_.Pos());
    else if (bar == SB_HORZ && columns_ > 0)
        SetTop(horizontal_.Pos() * VisibleRows());
}

void TCustomListBox::UpdateScrollState()
{
    if (columns_ > 0) {
        // Sideways in whole columns: range 0..columns-1, page = columns in view.
        const int rows = VisibleRows();
        const int count = ColumnCount();
        vertical_.SetRange(0, 0);
        horizontal_.SetRange(0, std::max(0, count - 1));
        horizontal_.SetPage(std::min(columns_, count));
        horizontal_.SetVisible(count > columns_);
        // top_ is snapped to the start of its column, with enough columns after it to fill the
        // view. With 5 rows, count 5 and columns_ 2, a top_ of 17 becomes column 3, which is under
        // the limit 3, giving 15.
        top_ = std::clamp(top_ / rows, 0, std::max(0, count - columns_)) * rows;
        horizontal_.SetPos(top_ / rows);
        return;
    }
    const int page = VisibleRows();
    vertical_.SetRange(0, std::max(0, Count() - 1));
    vertical_.SetPage(std::min(page, Count()));
    vertical_.SetVisible(Count() > page);
    // The top row is never past the point where the last page fills the client area.
    const int maxTop = std::max(0, Count() - page);
    // For example, 20 items and a page of 8 give a limit of 12.
    if (top_ > maxTop)
        top_ = maxTop;
    vertical_.SetPos(top_);
}

void TCustomListBox::SetTop(int index)
{
    // The index is clamped to existing rows first, and UpdateScrollState may pull it back further
    // to keep the last page full.
    const int clamped = std::clamp(index, 0, std::max(0, Count() - 1));
    const int old = top_;
    top_ = clamped;
    UpdateScrollState();
    if (top_ != old)
        InvalidateList();
}

void TCustomListBox::EnsureVisible(int index)
{
    if (index < 0 || index >= Count())
        return;
    if (columns_ > 0) {
        const int rows = VisibleRows();
        // In column mode the list scrolls just enough whole columns to bring the item's column
        // into view.
        const int column = index / rows, first = top_ / rows;
        if (column < first)
            SetTop(column * rows);
        else if (column >= first + columns_)
            SetTop((column - columns_ + 1) * rows);
        return;
    }
    if (index < top_) {
        SetTop(index);
        return;
    }
    // The list moves down one row at a time because variable heights change the page size with
    // top_. The top_ < index test stops the loop even when the item never fully fits.
    while (index >= top_ + VisibleRows() && top_ < index)
        SetTop(top_ + 1);
}

void TCustomListBox::BoundsChanged()
{
    TWinControl::BoundsChanged();
    // A size change alters VisibleRows, so the scroll range is recomputed.
    UpdateScrollState();
}

// Selection.

void TCustomListBox::SetCaret(int index)
{
    if (index == caret_)
        return;
    // Both the old and the new caret rows are repainted.
    InvalidateRow(caret_);
    caret_ = index;
    InvalidateRow(caret_);
}

void TCustomListBox::SelectOnly(int index)
{
    for (int i = 0; i < Count(); ++i) {
        const bool want = i == index;
        // Only rows whose flag actually changes are repainted.
        if (rows_[std::size_t(i)].Selected != want) {
            rows_[std::size_t(i)].Selected = want;
            InvalidateRow(i);
        }
    }
}

void TCustomListBox::SelectRange(int first, int last, bool value)
{
    // The ends are swapped if reversed and then clamped to the list.
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    for (int i = first; i <= last; ++i) {
        rows_[std::size_t(i)].Selected = value;
        InvalidateRow(i);
    }
}

void TCustomListBox::Notify(WORD code)
{
    NotifyCommand(*this, code);
}

void TCustomListBox::NotifySelChange()
{
    Notify(LBN_SELCHANGE);
}

void TCustomListBox::InvalidateList()
{
    // Nothing is repainted while there is no window handle.
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, 1);
}

void TCustomListBox::InvalidateRow(int index)
{
    if (index < 0 || index >= Count() || !HandleAllocated())
        return;
    const TRect r = ItemRect(index);
    InvalidateRect(Handle(), &r, 1);
}

// Items.

int TCustomListBox::InsertRow(int index, std::string text)
{
    // An out-of-range index appends the row.
    if (index < 0 || index > Count())
        index = Count();
    TRow row;
    row.Text = std::move(text);
    rows_.insert(rows_.begin() + index, std::move(row));
    // A caret or anchor at or after the insert point moves down so that it stays on the same row.
    if (caret_ >= index)
        ++caret_;
    if (anchor_ >= index)
        ++anchor_;
    // Variable owner-draw rows are measured once on insert through CN_MEASUREITEM, which
    // DefaultHandler passes to MeasureItem. The height starts as itemHeight_, and at least 1 is
    // stored.
    if (style_ == lbOwnerDrawVariable) {
        int height = itemHeight_;
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTBOX;
        measure.itemID = UINT(index);
        measure.itemHeight = UINT(height);
        Perform(CN_MEASUREITEM, 0, ToLParam(&measure));
        rows_[std::size_t(index)].Height = std::max(1, int(measure.itemHeight));
    }
    UpdateScrollState();
    InvalidateList();
    return index;
}

int TCustomListBox::FindString(int start, std::string_view text, bool exact) const
{
    const int found = FindItemByText(Count(), start, text, exact, [this](int i) { return rows_[std::size_t(i)].Text; });
    // A miss returns LB_ERR.
    return found >= 0 ? found : int(LB_ERR);
}

void TCustomListBox::DefaultHandler(TMessage& message)
{
    // Only a message that neither HandleListMessage nor the input handler takes reaches the cases
    // below.
    if (HandleListMessage(message) || input_->Handle(message))
        return;
    switch (message.Msg) {
    case CN_COMMAND:
        // Selection change and double-click commands become Click and DblClick.
        if (HIWORD(message.WParam) == LBN_SELCHANGE)
            Click();
        else if (HIWORD(message.WParam) == LBN_DBLCLK)
            DblClick();
        return;
    case CN_MEASUREITEM: {
        auto* measure = FromLParam<MEASUREITEMSTRUCT>(message.LParam);
        if (!measure)
            return;
        int height = int(measure->itemHeight);
        MeasureItem(int(measure->itemID), height);
        // A height below 1 from the handler is raised to 1.
        measure->itemHeight = UINT(std::max(1, height));
        return;
    }
    case CN_DRAWITEM: {
        const auto* draw = FromLParam<DRAWITEMSTRUCT>(message.LParam);
        if (!draw || !draw->hDC)
            return;
        TOwnerDrawState state;
        if (draw->itemState & ODS_SELECTED)
            state.Include(odSelected);
        if (draw->itemState & ODS_FOCUS)
            state.Include(odFocused);
        if (draw->itemState & ODS_DISABLED)
            state.Include(odDisabled);
        // Default and highlight colours are set before DrawItem, so it can draw over them; the
        // focus rectangle is drawn afterwards, on top.
        PaintOnCanvas(*canvas_, draw->hDC, [&] {
            canvas_->SetFont(Font());
            canvas_->Brush()->SetColor(Color());
            if (state.Contains(odSelected)) {
                canvas_->Brush()->SetColor(clHighlight);
                canvas_->Font()->SetColor(clHighlightText);
            }
            DrawItem(int(draw->itemID), draw->rcItem, state);
            if (state.Contains(odFocused))
                canvas_->DrawFocusRect(draw->rcItem);
        });
        message.Result = 1;
        return;
    }
    default: break;
    }
    TWinControl::DefaultHandler(message);
}

void TCustomListBox::MeasureItem(int index, int& height)
{
    // Without a handler, the height passed in stays unchanged.
    if (OnMeasureItem)
        OnMeasureItem(this, index, height);
}

} // namespace tovrel
