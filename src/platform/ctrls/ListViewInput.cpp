/*
 * Turns the list view's mouse, keyboard, focus and scroll messages into selection, focus and
 * scroll changes and NM_* notifications. Handle dispatches each message: true means it is
 * consumed, false lets the default handling run as well. anchor_ holds the fixed end of a Shift
 * range; ButtonDown, ToggleSelected and the plain and Shift branches of KeyDown set it, and
 * SelectRange reads it. pressed_ pairs a left press with its release, so NM_CLICK comes only when
 * both happen in the view. Type-ahead matches captions, or asks the owner in owner-data mode.
 */
#include "platform/ctrls/ListViewInput.h"

#include "platform/ctrls/ListView.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"

#include <algorithm>

namespace tovrel {

bool TListViewInput::Handle(TMessage& message)
{
    TCustomListView& v = view_;
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        ButtonDown(PointFromLParam(message.LParam), message.WParam, message.Msg == WM_LBUTTONDBLCLK,
                   message.Msg == WM_RBUTTONDOWN);
        return true;
    case WM_LBUTTONUP:
        // A click is a press and a release in the list view.
        if (pressed_) {
            pressed_ = false;
            const TPoint p = PointFromLParam(message.LParam);
            // A release outside the client rect still clears pressed_, but no click is reported.
            if (v.ClientRect().Contains(p))
                v.SendNotify(NM_CLICK, v.HitTest(p, v.RowSelect()), p);
        }
        return true;
    case WM_RBUTTONUP: {
        const TPoint p = PointFromLParam(message.LParam);
        v.SendNotify(NM_RCLICK, v.HitTest(p, v.RowSelect()), p);
        return false; // the default handling still asks for the context menu
    }
    case WM_MOUSEMOVE:
        // Hover tracking is asked for again on every move, since TME_HOVER tracking ends once
        // WM_MOUSEHOVER has been sent.
        if (v.HotTrack()) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_HOVER;
            track.hwndTrack = v.Handle();
            track.dwHoverTime = HOVER_DEFAULT;
            TrackMouseEvent(&track);
        }
        return false;
    case WM_MOUSEHOVER: {
        const int index = v.HotTrack() ? v.HitTest(PointFromLParam(message.LParam), v.RowSelect()) : -1;
        // Hovering over the row that is already selected changes nothing, so no notifications are
        // repeated.
        if (index >= 0 && index != v.ItemIndex())
            v.SelectOnly(index);
        return true;
    }
    case WM_KEYDOWN: KeyDown(WORD(message.WParam)); return true;
    case WM_CHAR: {
        // Typing the start of a caption selects its item.
        const int found = TypedItem(char16_t(message.WParam));
        if (found >= 0)
            v.SelectOnly(found);
        return true;
    }
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
    case WM_VSCROLL:
    case WM_HSCROLL: v.ScrollByMessage(message.Msg == WM_VSCROLL, message.WParam); return true;
    // The delta is counted in whole notches: 240 gives 2 and -120 gives -1, while a delta smaller
    // than 120 gives 0.
    case WM_MOUSEWHEEL: v.ScrollByWheel(GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA); return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        v.Invalidate();
        v.SendNotify(message.Msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, -1);
        return false;
    default: return false;
    }
}

int TListViewInput::TypedItem(char16_t ch)
{
    TCustomListView& v = view_;
    const int count = v.items_->Count();
    if (!v.OwnerData())
        return typeAhead_.Type(ch, count, v.FocusedIndex(), [&v](int i) { return v.items_->Item(i)->Caption(); });
    // Owner-data rows are searched by their owner, not fetched one by one.
    return typeAhead_.Type(ch, count, v.FocusedIndex(), [&v, count](std::string_view prefix, int start) {
        const int row =
            v.OwnerDataFind(ifPartialString, std::string(prefix), {}, nullptr, SearchStart(start, count), sdAll, true);
        return row < count ? row : -1;
    });
}

void TListViewInput::ButtonDown(TPoint p, WPARAM keys, bool doubleClick, bool right)
{
    TCustomListView& v = view_;
    // The focus moves to the list view before the selection changes.
    if (v.HandleAllocated() && GetFocus() != v.Handle())
        ::tovrel::SetFocus(v.Handle());
    const int index = v.HitTest(p, v.RowSelect());
    const bool ctrl = keys & MK_CONTROL, shift = keys & MK_SHIFT;
    // A plain click, a click on empty space, a click without multiple selection or a right click
    // selects one row. A right click on a row that is already selected leaves the whole selection
    // as it is.
    if (!v.multiSelect_ || index < 0 || !(ctrl || shift) || right) {
        if (!(right && index >= 0 && v.ItemState(index, LVIS_SELECTED)))
            v.SelectOnly(index);
        anchor_ = index;
    } else if (ctrl) {
        ToggleSelected(index);
    } else {
        SelectRange(index);
    }
    // A double click never sets pressed_, so its release gives no NM_CLICK. A right press never
    // sets it either.
    if (doubleClick)
        v.SendNotify(NM_DBLCLK, index, p);
    else if (!right)
        pressed_ = true;
}

void TListViewInput::SelectRange(int index)
{
    TCustomListView& v = view_;
    const int count = v.items_->Count();
    // An anchor left behind by deleted items, or none yet, starts from the focus.
    if (anchor_ < 0 || anchor_ >= count) {
        const int focused = v.FocusedIndex();
        anchor_ = focused >= 0 ? focused : 0;
    }
    // Example: anchor 2, Shift-click on row 5 selects rows 2 to 5, clears every other row and
    // focuses row 5.
    const int from = std::min(anchor_, index), to = std::max(anchor_, index);
    for (int i = 0; i < count; ++i) {
        const UINT selected = i >= from && i <= to ? LVIS_SELECTED : 0;
        // The focus comes with the new end's own change, not as a second one.
        if (i == index)
            v.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, selected | LVIS_FOCUSED);
        else
            v.SetItemState(i, LVIS_SELECTED, selected);
    }
    v.EnsureVisible(index);
}

void TListViewInput::ToggleSelected(int index)
{
    TCustomListView& v = view_;
    // The XOR flips the selected bit, and the focus is set whether the row ends up selected or
    // not.
    v.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED,
                   (v.ItemState(index, LVIS_SELECTED) ^ LVIS_SELECTED) | LVIS_FOCUSED);
    anchor_ = index;
}

void TListViewInput::KeyDown(WORD key)
{
    TCustomListView& v = view_;
    const int count = v.items_->Count();
    if (count == 0)
        return;
    // Without multiple selection Shift and Ctrl change nothing.
    const bool shift = v.multiSelect_ && GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = v.multiSelect_ && GetKeyState(VK_CONTROL) < 0;
    const int current = v.FocusedIndex();
    if (key == VK_SPACE) {
        // Space alone, without Ctrl, does nothing.
        if (ctrl && current >= 0)
            ToggleSelected(current);
        return;
    }
    const std::optional<int> step = v.KeyTarget(key, current);
    if (!step)
        return;
    // KeyTarget is unclamped: with 10 rows, a target of 18 becomes 9 and a target of -3 becomes 0.
    const int target = std::clamp(*step, 0, count - 1);
    if (shift) {
        SelectRange(target);
    } else if (ctrl) {
        // Ctrl with a navigation key moves only the focus and leaves the selection unchanged.
        v.SetItemState(target, LVIS_FOCUSED, LVIS_FOCUSED);
        v.EnsureVisible(target);
    } else {
        // If the target is the current row and is already selected, nothing is re-selected, but
        // the anchor still moves to it.
        if (target != current || !v.ItemState(target, LVIS_SELECTED))
            v.SelectOnly(target);
        anchor_ = target;
    }
}

} // namespace tovrel
