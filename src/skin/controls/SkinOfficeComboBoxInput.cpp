// The office combo box's mouse, drag into the drop-down, keys, wheel and focus.
#include "skin/controls/DropDownListHook.h"
#include "skin/controls/SkinEraseAnswer.h"
#include "skin/controls/SkinOfficeComboBox.h"

#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinScrollBar.h"

#include <cstdint>

namespace tovrel {

// True for the box itself, its list or the list's scroll bar. The null check on the last test
// stops a null sender from matching a list that has no scroll bar. Any other non-null sender
// dereferences FListBox, so the list must exist.
bool TskSkinCustomOfficeComboBox::IsOwnControl(const TControl* Sender) const
{
    return Sender == this || Sender == FListBox || (Sender && Sender == FListBox->ScrollBar);
}

void TskSkinCustomOfficeComboBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // The base control gets the erase only when PaintIntoEraseDC reports that it did not
        // handle it.
        if (!PaintIntoEraseDC(*this, FromWMPaint, message))
            TskSkinCustomControl::WndProc(message);
        return;
    case WM_TIMER:
        TskSkinCustomControl::WndProc(message);
        // The base control sees every timer first. Only id 1 then goes on to TimerTick.
        if (message.WParam == 1)
            TimerTick();
        return;
    case WM_MOUSEWHEEL:
        TskSkinCustomControl::WndProc(message);
        // The whole parameter read as a signed 32-bit value: the delta sits in its high word.
        WheelNotch(std::int32_t(std::uint32_t(message.WParam)));
        return;
    case WM_SIZE:
        TskSkinCustomControl::WndProc(message);
        CalcRects();
        return;
    case WM_SETFOCUS:
        TskSkinCustomControl::WndProc(message);
        Repaint();
        return;
    case WM_KILLFOCUS:
        TskSkinCustomControl::WndProc(message);
        // Losing focus closes the list without taking its highlight, then repaints the unfocused
        // look.
        CloseUp(false);
        Repaint();
        return;
    case CM_CANCELMODE:
        TskSkinCustomControl::WndProc(message);
        // LParam carries the control that caused the cancel. A cancel from the box, its list or
        // the list's scroll bar keeps the list open. Any other cancel closes it uncommitted.
        if (!IsOwnControl(reinterpret_cast<const TControl*>(message.LParam)))
            CloseUp(false);
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::WndProc(message);
        Repaint();
        return;
    case CM_WANTSPECIALKEY:
        // The four arrow keys are claimed with Result 1, so they reach KeyDown instead of the base
        // handling.
        if (message.WParam == VK_UP || message.WParam == VK_DOWN || message.WParam == VK_LEFT ||
            message.WParam == VK_RIGHT) {
            message.Result = 1;
            return;
        }
        TskSkinCustomControl::WndProc(message);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        TskSkinCustomControl::WndProc(message);
        FMouseIn = message.Msg == CM_MOUSEENTER;
        // Moves stop arriving once the pointer has left, so leaving is the only point where the
        // button's hot look is dropped.
        if (!FMouseIn && Button.MouseIn) {
            Button.MouseIn = false;
            Repaint();
        }
        // The whole control is invalidated only when the skin has a hot frame piece or the
        // tool-button look is on. Otherwise entering or leaving changes nothing drawn.
        if ((FIndex != -1 && comboEntry_ && ActiveSkinRect.Width() > 0 && ActiveSkinRect.Height() > 0) ||
            FToolButtonStyle)
            Invalidate();
        return;
    }
    default: TskSkinCustomControl::WndProc(message);
    }
}

void TskSkinCustomOfficeComboBox::WheelNotch(int delta)
{
    // The sign of the whole value is the sign of its high word. For example, a high word of -120
    // gives a negative int, which calls FindDown.
    if (delta > 0)
        FListBox->FindUp();
    else
        FListBox->FindDown();
    // Over an open list the wheel only moves the highlight.
    if (!IsPopupVisible())
        CommitListIndex();
}

void TskSkinCustomOfficeComboBox::ListBoxWindowProcHook(TMessage& message)
{
    // FLBDown and WasInLB go to the shared hook by reference. They are the same flags that MouseUp
    // and TrackListBoxMouse read and clear.
    HookDropDownListMessage(message, *this, FListBoxWindowProc, FLBDown, WasInLB);
}

void TskSkinCustomOfficeComboBox::MouseDown(TMouseButton button, TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseDown(button, Shift, X, Y);
    // Focus is taken before the button check, so any mouse button focuses the box.
    if (!Focused() && CanFocus())
        SetFocus();
    if (button != mbLeft)
        return;
    // Anywhere on the box as drawn, its frame and the gap beside its button
    // included, a press opens the list or closes the open one.
    Button.Down = true;
    Repaint();
    // FLBDown marks a press that began on the box. WasInLB stays false until the pointer has been
    // inside the list. MouseUp commits only when both are set.
    if (!IsPopupVisible()) {
        WasInLB = false;
        FLBDown = true;
        DropDown();
    } else {
        CloseUp(false);
    }
}

void TskSkinCustomOfficeComboBox::MouseMove(TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    if (IsPopupVisible())
        TrackListBoxMouse();
    const bool in = Button.R.Contains(TPoint{X, Y});
    if (in != Button.MouseIn) {
        Button.MouseIn = in;
        Repaint();
    }
}

void TskSkinCustomOfficeComboBox::MouseUp(TMouseButton button, TShiftState Shift, int X, int Y)
{
    // Only a press that began on the box and was then dragged into the list ends in a choice. A
    // plain click leaves the opened list open.
    if (FLBDown && WasInLB) {
        ReleaseCapture();
        FLBDown = false;
        // Where this release happened: a busy program may have read moves made after it.
        const bool overList = FListBox->HandleAllocated() && WindowFromPoint(GetMessagePoint()) == FListBox->Handle();
        CloseUp(overList);
    } else {
        FLBDown = false;
    }
    TskSkinCustomControl::MouseUp(button, Shift, X, Y);
    if (Button.Down) {
        Button.Down = false;
        Repaint();
    }
}

void TskSkinCustomOfficeComboBox::TrackListBoxMouse()
{
    // Moves are captured by the box, so the pointer is read from the current message and mapped
    // into list coordinates.
    const TPoint P = FListBox->ScreenToClient(GetMessagePoint());
    const bool scrolls = FListBox->ScrollBar != nullptr;
    // Above or below the list, a timer (1 or 2) starts only if the list scrolls and the pointer
    // has been inside it. Inside the inclusive range 0..Height, the timer stops and the move is
    // forwarded so the list highlights under the pointer.
    if (P.Y < 0 && scrolls && WasInLB) {
        StartTimer(1);
    } else if (P.Y > FListBox->Height() && scrolls && WasInLB) {
        StartTimer(2);
    } else if (P.Y >= 0 && P.Y <= FListBox->Height()) {
        StopTimer();
        FListBox->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(P.X, P.Y));
        WasInLB = true;
        // A move into the list without a press from the box sets FLBDown but clears WasInLB. The
        // next inside move then sets WasInLB, so a later release commits.
        if (!FLBDown) {
            FLBDown = true;
            WasInLB = false;
        }
    }
}

void TskSkinCustomOfficeComboBox::KeyDown(WORD& Key, TShiftState Shift)
{
    TskSkinCustomControl::KeyDown(Key, Shift);
    const bool alt = Shift.Contains(ssAlt);
    switch (Key) {
    // Return and Escape act only on an open list. Return takes the highlight, and Escape drops it.
    case VK_RETURN:
        if (IsPopupVisible())
            CloseUp(true);
        break;
    case VK_ESCAPE:
        if (IsPopupVisible())
            CloseUp(false);
        break;
    // Unlike the wheel, page and arrow keys commit the new index even while the list is open.
    case VK_PRIOR:
        FListBox->FindPageUp();
        CommitListIndex();
        break;
    case VK_NEXT:
        FListBox->FindPageDown();
        CommitListIndex();
        break;
    case VK_LEFT:
    case VK_UP:
        // Left and Right act like Up and Down. With Alt held, Up only closes an open list and Down
        // only opens a closed one.
        if (!alt) {
            FListBox->FindUp();
            CommitListIndex();
        } else if (IsPopupVisible()) {
            CloseUp(false);
        }
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (!alt) {
            FListBox->FindDown();
            CommitListIndex();
        } else if (!IsPopupVisible()) {
            DropDown();
        }
        break;
    default: break;
    }
}

} // namespace tovrel
