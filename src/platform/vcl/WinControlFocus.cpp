// A windowed control's tab order and focus, and its share of key handling
// (key events, dialog keys).
#include "platform/vcl/WinControl.h"

#include "platform/vcl/Errors.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include <algorithm>

namespace tovrel {

// Returns the index in the parent's tabList_; a control that is missing from that list gets the
// list's size rather than -1.
int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->tabList_;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

// Removes the control first, so that an order counts among the other siblings; out-of-range values
// are clamped, e.g. with 3 others an order of 10 appends at index 3 and -2 inserts at 0.
void TWinControl::SetTabOrder(int order)
{
    if (!Parent())
        return;
    auto& list = Parent()->tabList_;
    std::erase(list, this);
    order = std::clamp(order, 0, int(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value)
{
    if (tabStop_ == value)
        return;
    tabStop_ = value;
    // Without a window only tabStop_ changes; the style bit is written only to a window that
    // already exists.
    if (handle_) {
        const LONG_PTR style = GetWindowLongPtr(handle_, GWL_STYLE);
        SetWindowLongPtr(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~LONG_PTR(WS_TABSTOP)));
    }
}

bool TWinControl::CanFocus() const
{
    // Walks from this control up through every parent, so a hidden or disabled form blocks all of
    // its children.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::tovrel::SetFocus(Handle());
}

bool TWinControl::Focused() const
{
    return handle_ && GetFocus() == handle_;
}

// Pre-order, depth first: each child is followed by its own descendants, e.g. children A (holding
// A1) and B give A, A1, B.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int count = int(list.size());
    int start = int(std::find(list.begin(), list.end(), current) - list.begin());
    // When current is not in the list, going forward starts at the last entry so the first step
    // wraps to index 0, and going backward starts at 0 so the first step lands on count-1.
    if (start == count)
        start = goForward ? count - 1 : 0;
    int i = start;
    // Visits each entry once and returns to start last, so current itself can be returned when no
    // other control qualifies; e.g. with count 4 and current at 1, forward visits 2, 3, 0, 1.
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[std::size_t(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // checkParent is the inverse of checkTabStop: when tab stops are ignored, only direct children
    // of this control qualify.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

void TWinControl::KeyDown(WORD& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char16_t& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

bool TWinControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    if (handled)
        return true;
    return wheelDelta < 0 ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
}

bool TWinControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TWinControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

TWinControl* TWinControl::TopLevelControl()
{
    return GetParentTopLevel(this);
}

bool TWinControl::DoKeyDown(WORD& key, TShiftState shift)
{
    TWinControl* form = TopLevelControl();
    // A previewing form sees the key before the control does, and a form that consumes it stops
    // the control's own KeyDown.
    if (form && form != this && form->WantsKeyPreview() && form->DoKeyDown(key, shift))
        return true;
    if (!ControlStyle.Contains(csNoStdEvents)) {
        KeyDown(key, shift);
        // A handler that sets key to 0 marks it consumed, so the default window handling is
        // skipped.
        if (key == 0)
            return true;
    }
    return false;
}

bool TWinControl::IsDialogKey(WORD key, LPARAM keyData)
{
    LRESULT mask = 0;
    switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: return false;
    }
    // A control that asks for the key itself, through CM_WANTSPECIALKEY or its dialog code, keeps
    // it, so the form never gets CM_DIALOGKEY.
    if (Perform(CM_WANTSPECIALKEY, key, 0) != 0 || (Perform(WM_GETDLGCODE, 0, 0) & mask) != 0)
        return false;
    TWinControl* form = TopLevelControl();
    return form && form->Perform(CM_DIALOGKEY, key, keyData) != 0;
}

void TWinControl::HandleKey(TMessage& message)
{
    WORD key = WORD(message.WParam);
    const TShiftState shift = GetShiftState();
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        TWinControl* top = TopLevelControl();
        if (top && top->IsShortCut(key, shift)) {
            // A short cut is the key's whole use: the character made from it
            // (Alt+letter's WM_SYSCHAR would ask for the menu) never arrives.
            const UINT charMessage = message.Msg == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
            MSG dropped;
            if (HandleAllocated())
                PeekMessage(&dropped, Handle(), charMessage, charMessage, PM_REMOVE);
            return;
        }
        if (IsDialogKey(key, message.LParam) || DoKeyDown(key, shift))
            return;
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        TWinControl* form = TopLevelControl();
        // The previewing form gets KeyUp first; if it sets key to 0, the control's KeyUp and the
        // default handling are both skipped.
        if (form && form != this && form->WantsKeyPreview())
            form->KeyUp(key, shift);
        if (key != 0)
            KeyUp(key, shift);
        if (key == 0)
            return;
        break;
    }
    case WM_SYSCHAR:
        // Alt+character goes to the form as CM_DIALOGCHAR; a nonzero answer ends handling here.
        if (TWinControl* form = TopLevelControl(); form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam))
            return;
        break;
    case WM_CHAR: {
        char16_t ch = char16_t(message.WParam);
        TWinControl* form = TopLevelControl();
        // Accelerators ("&x" captions) answer characters the control does not want.
        if (form && (Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 &&
            form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0)
            return;
        // After the form's preview and the control's KeyPress, a character set to 0 is dropped.
        if (form && form != this && form->WantsKeyPreview())
            form->KeyPress(ch);
        if (ch != 0)
            KeyPress(ch);
        if (ch == 0)
            return;
        // Whatever character the handlers left is written back, so the default handler sees the
        // replaced one.
        message.WParam = ch;
        break;
    }
    default: break;
    }
    DefaultHandler(message);
}

} // namespace tovrel
