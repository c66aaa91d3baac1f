// The list box's LB_* messages, in three groups: the rows and their texts,
// the selection with its caret and anchor, and where the rows lie. Each
// message names the one step that answers it.
#include "platform/ctrls/ListBox.h"

#include "platform/rtl/Text.h"

#include <algorithm>
#include <cstring>

namespace tovrel {

namespace {

// A zero LPARAM reads as empty text; any other LPARAM is taken as a pointer to a null-terminated
// string, and the text is copied out of it.
std::string TextOf(LPARAM l)
{
    return std::string(l ? FromLParam<const char>(l) : "");
}

} // namespace

// The three groups are tried in this order, and the first that knows the message answers it; false
// means none did, so the caller can pass the message on.
bool TCustomListBox::HandleListMessage(TMessage& message)
{
    return HandleRowMessage(message) || HandleSelectionMessage(message) || HandleLayoutMessage(message);
}

bool TCustomListBox::HandleRowMessage(TMessage& message)
{
    // For most row messages WParam is the row index; LB_ADDSTRING and LB_RESETCONTENT ignore it.
    const int index = int(message.WParam);
    const LPARAM l = message.LParam;
    LRESULT& result = message.Result;
    switch (message.Msg) {
    case LB_ADDSTRING: result = AddRow(TextOf(l)); return true;
    // An index equal to Count() is accepted and appends, while a larger one is refused before
    // InsertRow runs: with 3 rows, index 3 appends and index 4 answers LB_ERR.
    case LB_INSERTSTRING: result = index > Count() ? LB_ERR : InsertRow(index, TextOf(l)); return true;
    case LB_DELETESTRING: result = DeleteRow(index); return true;
    // Result is left as it came in; ResetRows gives no answer of its own.
    case LB_RESETCONTENT: ResetRows(); return true;
    case LB_GETCOUNT: result = Count(); return true;
    // A zero LPARAM passes a null buffer, so the text length is still answered without copying
    // anything.
    case LB_GETTEXT: result = CopyRowText(index, l ? FromLParam<char>(l) : nullptr); return true;
    case LB_GETTEXTLEN: result = ValidRow(index) ? LRESULT(Row(index).Text.size()) : LB_ERR; return true;
    case LB_GETITEMDATA: result = ValidRow(index) ? LRESULT(Row(index).Data) : LB_ERR; return true;
    case LB_SETITEMDATA: result = SetRowData(index, ULONG_PTR(l)) ? LB_OKAY : LB_ERR; return true;
    case LB_FINDSTRING: result = FindString(index, TextOf(l), false); return true;
    case LB_FINDSTRINGEXACT: result = FindString(index, TextOf(l), true); return true;
    default: return false;
    }
}

bool TCustomListBox::HandleSelectionMessage(TMessage& message)
{
    const WPARAM w = message.WParam;
    const int index = int(w);
    const LPARAM l = message.LParam;
    LRESULT& result = message.Result;
    switch (message.Msg) {
    case LB_SETCURSEL: result = SelectCurrent(index); return true;
    case LB_GETCURSEL: result = CurrentSelection(); return true;
    case LB_SETSEL:
        // LB_SETSEL names the row in LParam (-1 for every row) and the new state in WParam; on
        // success Result stays as it came.
        if (!SetRowsSelected(int(l), w != 0))
            result = LB_ERR;
        return true;
    case LB_GETSEL: result = ValidRow(index) ? LRESULT(Row(index).Selected) : LB_ERR; return true;
    case LB_GETSELCOUNT: result = multiSelect_ ? SelectedRowCount() : LB_ERR; return true;
    case LB_GETSELITEMS: {
        // WParam is the buffer's capacity; the rows are copied before the mode is checked, so in a
        // single-selection list the buffer may be written while the answer is LB_ERR.
        const int copied = CopySelectedRows(FromLParam<int>(l), index);
        result = multiSelect_ ? copied : LB_ERR;
        return true;
    }
    case LB_SELITEMRANGE:
        // The first row is the low word and the last the high word, so only rows up to 65535 can
        // be named here.
        if (!SelectRowRange(LOWORD(ULONG_PTR(l)), HIWORD(ULONG_PTR(l)), w != 0))
            result = LB_ERR;
        return true;
    case LB_SELECTSTRING: result = SelectString(index, TextOf(l)); return true;
    case LB_SETANCHORINDEX: result = SetAnchor(index) ? 0 : LB_ERR; return true;
    case LB_GETANCHORINDEX: result = anchor_; return true;
    case LB_SETCARETINDEX:
        if (!MoveCaretTo(index))
            result = LB_ERR;
        return true;
    // With rows present but no caret yet, row 0 is reported as the caret; an empty list answers
    // -1.
    case LB_GETCARETINDEX: result = caret_ < 0 && Count() > 0 ? 0 : caret_; return true;
    default: return false;
    }
}

bool TCustomListBox::HandleLayoutMessage(TMessage& message)
{
    const WPARAM w = message.WParam;
    const int index = int(w);
    const LPARAM l = message.LParam;
    LRESULT& result = message.Result;
    switch (message.Msg) {
    case LB_GETTOPINDEX: result = top_; return true;
    case LB_SETTOPINDEX:
        if (!SetTopRow(index))
            result = LB_ERR;
        return true;
    case LB_SETTABSTOPS:
        // WParam is the number of stops and LParam the array; the answer is always 1.
        SetTabStops(FromLParam<const int>(l), int(w));
        result = 1;
        return true;
    case LB_GETITEMRECT: result = FillRowRect(index, l ? FromLParam<RECT>(l) : nullptr) ? 1 : LB_ERR; return true;
    case LB_SETITEMHEIGHT:
        if (!SetRowHeight(index, LOWORD(ULONG_PTR(l))))
            result = LB_ERR;
        return true;
    case LB_GETITEMHEIGHT:
        // Only a valid row of a variable owner-drawn list has a height of its own; every other
        // case answers the common ItemHeight.
        result = style_ == lbOwnerDrawVariable && ValidRow(index) ? RowHeight(index) : ItemHeight();
        return true;
    case LB_ITEMFROMPOINT: result = RowAtPoint(PointFromLParam(l)); return true;
    default: return false;
    }
}

// Rows.

int TCustomListBox::AddRow(std::string text)
{
    int at = Count();
    if (sorted_) {
        // The scan passes every row that compares equal or lower, so equal texts keep their order
        // of adding: with "a","b","b","c", a new "b" goes in at 3.
        at = 0;
        while (at < Count() && CompareText(Row(at).Text, text) <= 0)
            ++at;
    }
    return InsertRow(at, std::move(text));
}

LRESULT TCustomListBox::DeleteRow(int index)
{
    if (!ValidRow(index))
        return LB_ERR;
    rows_.erase(rows_.begin() + index);
    // A caret after the deleted row moves up with its row; a caret on the deleted row stays and
    // points at the row that followed, unless that row was the last, when it drops to the new last
    // row (or -1 when the list empties). With 5 rows and the caret on 4, deleting row 4 leaves the
    // caret on 3.
    if (caret_ > index || caret_ >= Count())
        --caret_;
    if (anchor_ > index || anchor_ >= Count())
        --anchor_;
    UpdateScrollState();
    InvalidateList();
    // The answer is the number of rows left.
    return Count();
}

void TCustomListBox::ResetRows()
{
    rows_.clear();
    caret_ = anchor_ = -1;
    top_ = 0;
    UpdateScrollState();
    InvalidateList();
}

LRESULT TCustomListBox::CopyRowText(int index, char* out)
{
    if (!ValidRow(index))
        return LB_ERR;
    const std::string& text = Row(index).Text;
    if (out)
        std::memcpy(out, text.c_str(), text.size() + 1);
    return LRESULT(text.size());
}

bool TCustomListBox::SetRowData(int index, ULONG_PTR data)
{
    if (!ValidRow(index))
        return false;
    Row(index).Data = data;
    return true;
}

// Selection.

LRESULT TCustomListBox::SelectCurrent(int index)
{
    // An invalid index such as -1 clears the selection and the caret, and then the message answers
    // LB_ERR.
    if (multiSelect_)
        return LB_ERR;
    const bool valid = ValidRow(index);
    SelectOnly(valid ? index : -1);
    SetCaret(valid ? index : -1);
    EnsureVisible(index);
    return valid ? index : LB_ERR;
}

LRESULT TCustomListBox::CurrentSelection()
{
    // In a multi-selection list the caret row is answered whether or not it is selected.
    if (multiSelect_)
        return caret_;
    return ValidRow(caret_) && Row(caret_).Selected ? caret_ : LB_ERR;
}

bool TCustomListBox::SetRowsSelected(int item, bool value)
{
    // Accepted items run from -1, meaning every row, to Count() - 1.
    if (!multiSelect_ || item >= Count() || item < -1)
        return false;
    if (item == -1)
        SelectRange(0, Count() - 1, value);
    else
        SelectRange(item, item, value);
    return true;
}

int TCustomListBox::SelectedRowCount() const
{
    return int(std::count_if(rows_.begin(), rows_.end(), [](const TRow& r) { return r.Selected; }));
}

int TCustomListBox::CopySelectedRows(int* out, int capacity) const
{
    int copied = 0;
    // Copying stops at `capacity` rows, and a null buffer copies nothing and answers 0.
    for (int i = 0; i < Count() && copied < capacity && out; ++i)
        if (rows_[std::size_t(i)].Selected)
            out[copied++] = i;
    return copied;
}

bool TCustomListBox::SelectRowRange(int first, int last, bool value)
{
    if (!multiSelect_)
        return false;
    SelectRange(first, last, value);
    return true;
}

LRESULT TCustomListBox::SelectString(int start, std::string_view text)
{
    // The search runs before the mode check; a negative result is passed back unchanged and leaves
    // the selection as it was.
    const int found = FindString(start, text, false);
    if (multiSelect_)
        return LB_ERR;
    if (found >= 0) {
        SelectOnly(found);
        SetCaret(found);
        EnsureVisible(found);
    }
    return found;
}

bool TCustomListBox::SetAnchor(int index)
{
    if (!ValidRow(index))
        return false;
    anchor_ = index;
    return true;
}

bool TCustomListBox::MoveCaretTo(int index)
{
    if (!ValidRow(index))
        return false;
    SetCaret(index);
    EnsureVisible(index);
    return true;
}

// Where the rows lie.

bool TCustomListBox::SetTopRow(int index)
{
    // In an empty list any non-negative index is accepted; otherwise it must be an existing row.
    if (index < 0 || (index >= Count() && Count() > 0))
        return false;
    SetTop(index);
    return true;
}

void TCustomListBox::SetTabStops(const int* stops, int count)
{
    // A null array or a count of 0 goes back to the default stops.
    if (stops && count)
        tabStops_.assign(stops, stops + count);
    else
        tabStops_.clear();
    InvalidateList();
}

bool TCustomListBox::FillRowRect(int index, RECT* out)
{
    // Index 0 is accepted even in an empty list. RowTop is relative to the top index, so a row
    // above it gets a negative top.
    if (index < 0 || (index >= Count() && index != 0) || !out)
        return false;
    const int y = RowTop(index);
    *out = columns_ > 0 ? ColumnItemRect(index) : Rect(0, y, ClientWidth(), y + RowHeight(index));
    return true;
}

bool TCustomListBox::SetRowHeight(int index, int height)
{
    // Heights run from 1 to 255, although the low word could carry up to 65535. A variable
    // owner-drawn list sets one row; every other style sets the common height and ignores the
    // index.
    if (height <= 0 || height > 255)
        return false;
    if (style_ == lbOwnerDrawVariable) {
        if (!ValidRow(index))
            return false;
        Row(index).Height = height;
    } else {
        itemHeight_ = height;
    }
    UpdateScrollState();
    InvalidateList();
    return true;
}

// The low word is the row, the high word 1 when the point lies outside the
// client area or below the last row.
LRESULT TCustomListBox::RowAtPoint(TPoint p)
{
    if (columns_ > 0) {
        bool outside = false;
        const int item = ColumnItemAt(p, outside);
        return MAKELRESULT(item, outside ? 1 : 0);
    }
    const bool outside = !ClientRect().Contains(p);
    int y = 0, i = top_;
    // The heights of the rows from the top index are added up until one reaches past p.Y: with
    // 16-pixel rows and p.Y = 40, rows 0 and 1 end at 32, and row 2 (32..48) is the answer. A
    // point above the client area stays on the top row.
    if (p.Y >= 0) {
        while (i < Count() && y + RowHeight(i) <= p.Y) {
            y += RowHeight(i);
            ++i;
        }
    }
    // The row is clamped to the last one, and i reaching Count() marks the point as below the last
    // row; an empty list answers row 0 with the high word set.
    const int item = Count() == 0 ? 0 : std::min(i, Count() - 1);
    return MAKELRESULT(item, outside || i >= Count() ? 1 : 0);
}

} // namespace tovrel
