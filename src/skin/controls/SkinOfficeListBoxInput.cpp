// The office list's mouse, wheel and keys; the popup's no-activate answer.
#include "skin/controls/SkinOfficeListBox.h"

#include "platform/wm/Keys.h"

namespace tovrel {

void TskSkinOfficeListBox::WndProc(TMessage& message)
{
    // When FocusClickSwallows reports the message handled, no other handler sees it.
    if (FocusClickSwallows(message))
        return;
    switch (message.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(message); return;
    case WM_MOUSEWHEEL: WMMOUSEWHEEL(message); return;
    case WM_SIZE: WMSize(message); return;
    case CM_FOCUSCHANGED: CMFocusChanged(message); return;
    default: TskSkinCustomControl::WndProc(message);
    }
}

void TskSkinOfficeListBox::WMGetDlgCode(TMessage& message)
{
    // Asks the dialog manager to hand arrow keys to this control, so they reach KeyDown instead of
    // moving the focus.
    message.Result = DLGC_WANTARROWS;
}

void TskSkinOfficeListBox::CMFocusChanged(TMessage& message)
{
    // The repaint makes the focus rectangle and the focus colours of the active entry follow the
    // focus.
    TskSkinCustomControl::WndProc(message);
    Repaint();
}

void TskSkinOfficeListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    // Only a left press on an enabled, non-header entry highlights it. The press only marks the
    // entry; events wait for the release.
    if (Button != mbLeft || i == -1 || Item(i).Header())
        return;
    SetItemActive(i);
    // FMouseDown lets MouseMove follow a drag across the rows.
    FMouseDown = true;
    FMouseActive = i;
}

void TskSkinOfficeListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    // Tracking happens while the button is held or in hover mode. Moving within the same row does
    // nothing more.
    if (i == -1 || Item(i).Header() || !(FMouseDown || FMouseMoveChangeIndex) || i == FMouseActive)
        return;
    SetItemActive(i);
    FMouseActive = i;
}

void TskSkinOfficeListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    FMouseDown = false;
    const int i = ItemAtPos(X, Y);
    // A left release over an entry commits it with events, even if the press began on another row.
    if (Button == mbLeft && i != -1 && !Item(i).Header())
        SetItemIndex(i);
}

void TskSkinOfficeListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    TskSkinCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_NEXT: FindPageDown(); break;
    case VK_PRIOR: FindPageUp(); break;
    case VK_UP:
    // Left and right act as up and down.
    case VK_LEFT: FindUp(); break;
    case VK_DOWN:
    case VK_RIGHT: FindDown(); break;
    default: break;
    }
}

void TskPopupOfficeListBox::WndProc(TMessage& message)
{
    // MA_NOACTIVATE keeps a click into the drop-down from taking the activation from the form.
    if (message.Msg == WM_MOUSEACTIVATE) {
        // A click into the drop-down never takes the activation from the form.
        message.Result = MA_NOACTIVATE;
        return;
    }
    // The only timer this class sets is the fade timer, so every WM_TIMER is treated as a fade
    // step.
    if (message.Msg == WM_TIMER) {
        FadeStep();
        return;
    }
    TskSkinOfficeListBox::WndProc(message);
}

} // namespace tovrel
