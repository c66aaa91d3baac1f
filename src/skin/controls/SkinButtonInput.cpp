// The push button's mouse, keys, focus, default-button rule and auto-repeat.
#include "platform/ctrls/ControlNotify.h"
#include "platform/gdi/Blits.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinButtonBehaviour.h"

namespace tovrel {

void TskSkinButton::CreateWnd()
{
    TskSkinCustomControl::CreateWnd();
    // Each new window starts out answering Enter exactly when the button is the default, until a
    // focus change says otherwise.
    FActive = default_;
}

bool TskSkinButton::HoverChangesLook()
{
    // A group button's hover shows only while it is up; for a plain button the hover matters when
    // it is not focused (a focused button already looks hot) or when it is held down.
    return groupIndex_ != 0 ? !FDown : (!IsFocused() || FDown);
}

void TskSkinButton::MouseEntered()
{
    FMouseIn = true;
    if (HoverChangesLook()) {
        TskButtonBehaviour<TskSkinButton>::HoverEntered(*this);
    }
    // Coming back over a button still held down resumes auto-repeat, which the leave handler
    // stops.
    if (FDown && RepeatMode && groupIndex_ == 0)
        StartRepeat();
    // The glow is shown from a posted message, so that work runs after the mouse message has
    // finished.
    if (HandleAllocated())
        PostMessage(Handle(), ShowLayerMessage, 0, 0);
}

void TskSkinButton::MouseLeft()
{
    // The form's default button keeps its hot look while no button has the focus.
    if (!(FCanFocused && default_ && FActive && !Focused()))
        FMouseIn = false;
    if (HoverChangesLook()) {
        if (AnimationApplies())
            StartAnimation(false);
        HotStateChanged();
    }
    if (FDown && RepeatMode && Repeating() && groupIndex_ == 0)
        StopRepeat();
    if (HandleAllocated())
        PostMessage(Handle(), HideLayerMessage, 0, 0);
}

void TskSkinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft)
        TskButtonBehaviour<TskSkinButton>::LeftPress(*this);
}

void TskSkinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft)
        TskButtonBehaviour<TskSkinButton>::LeftRelease(*this);
    // The click may have freed or hidden the button.
    if (HandleAllocated() && Visible())
        TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinButton::StartRepeat()
{
    StopRepeat();
    repeatStarted_ = false;
    // repeatStarted_ is cleared so that RepeatTick's first call only ends the delay and switches
    // the timer to RepeatInterval.
    RunTimer(*RepeatTimer, PauseLeftSinceMessage(kRepeatDelayMs));
}

void TskSkinButton::StopRepeat()
{
    RepeatTimer->SetEnabled(false);
}

void TskSkinButton::RepeatTick()
{
    TskButtonBehaviour<TskSkinButton>::RepeatTick(*this);
}

void TskSkinButton::SetRepeatInterval(unsigned ms)
{
    RepeatTimer->SetInterval(ms);
}

void TskSkinButton::FocusChanged(TWinControl* newFocus)
{
    auto* focusedButton = dynamic_cast<TskSkinButton*>(newFocus);
    // Focus on a skin button makes only that one answer Enter; focus anywhere else hands Enter
    // back to the default button.
    FActive = focusedButton != nullptr ? focusedButton == this : default_;
    if (!(FCanFocused && default_))
        return;
    // The default button drops its hot look when another skin button takes the focus, and takes it
    // back, with the morph at its end, when the focus moves to a control that is not a skin
    // button.
    if (focusedButton != nullptr && focusedButton != this && FMouseIn) {
        FMouseIn = false;
        HotStateChanged();
    } else if (focusedButton == nullptr && newFocus != nullptr && !FMouseIn) {
        if (MorphingActive())
            FMorphKf = 1;
        FMouseIn = true;
        Repaint();
    }
}

bool TskSkinButton::HandleKeyMessage(TMessage& message)
{
    const WPARAM key = message.WParam;
    // Space pressed holds the button down, and in RepeatMode each key-down clicks; returning false
    // still passes the key on to the base handler.
    if (message.Msg == WM_KEYDOWN && key == VK_SPACE) {
        StopAnimationOnPress();
        SetDown(true);
        if (RepeatMode)
            ButtonClick();
        return false;
    }
    if (message.Msg == WM_KEYDOWN && key == VK_RETURN) {
        // Clicked here, so the form's dialog-key round does not click again.
        ButtonClick();
        return true;
    }
    // Releasing Space raises the button and clicks it.
    if (message.Msg == WM_KEYUP && key == VK_SPACE) {
        SetDown(false);
        ButtonClick();
    }
    return false;
}

bool TskSkinButton::HandleDialogKey(TMessage& message)
{
    // Enter clicks only the enabled button that currently answers Enter; setting Result to 1 tells
    // the form the key was used.
    if (message.WParam == VK_RETURN && FActive && Enabled()) {
        ButtonClick();
        return true;
    }
    // Escape clicks a Cancel button only when no shift key is held and the button can take the
    // focus.
    if (message.WParam == VK_ESCAPE && Cancel && FCanFocused && GetShiftState().Empty() && CanFocus()) {
        ButtonClick();
        return true;
    }
    return false;
}

void TskSkinButton::WndProc(TMessage& message)
{
    if (FCanFocused && FocusClickSwallows(message))
        return;
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (FCanFocused && HandleKeyMessage(message))
            return;
        break;
    case CM_DIALOGKEY:
        if (FCanFocused && HandleDialogKey(message)) {
            message.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        // The caption's accelerator character moves the focus to the button and clicks it.
        if (FCanFocused && IsAccelChar(message.WParam, Caption()) && CanFocus()) {
            SetFocus();
            ButtonClick();
            message.Result = 1;
            return;
        }
        break;
    case CM_FOCUSCHANGED: FocusChanged(reinterpret_cast<TWinControl*>(message.LParam)); break;
    case CM_MOUSEENTER:
        TskSkinCustomControl::WndProc(message);
        MouseEntered();
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(message);
        MouseLeft();
        return;
    case WM_SETFOCUS:
        TskSkinCustomControl::WndProc(message);
        if (FCanFocused) {
            if (AnimationApplies())
                StartAnimation(true);
            HotStateChanged();
        }
        return;
    case WM_KILLFOCUS:
        // Losing the focus stops repeating and lifts a pressed plain button without repainting it;
        // a group button keeps its down state.
        if (Repeating())
            StopRepeat();
        if (groupIndex_ == 0 && FDown)
            FDown = false;
        TskSkinCustomControl::WndProc(message);
        if (FCanFocused) {
            if (AnimationApplies())
                StartAnimation(false);
            HotStateChanged();
        }
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::WndProc(message);
        // Enabling or disabling resets the morph to the normal picture and forgets the hover, so
        // the new look is drawn from scratch.
        if (MorphingActive()) {
            StopMorphing();
            FMorphKf = 0;
        }
        FMouseIn = false;
        Repaint();
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::WndProc(message);
        Repaint();
        return;
    case WM_ERASEBKGND:
        // A zero WParam has no device context to draw into, so those erase messages go to the base
        // handler.
        if (!FromWMPaint && message.WParam != 0 && Width() > 0 && Height() > 0) {
            // A parent drawing its children through their erase messages gets the picture.
            TBitmap B(Width(), Height());
            BuildImage(B);
            BitBlt(reinterpret_cast<HDC>(message.WParam), 0, 0, Width(), Height(), B.Canvas()->Handle(), 0, 0, SRCCOPY);
            message.Result = 1;
            return;
        }
        break;
    case ShowLayerMessage: ShowLayer(); return;
    case HideLayerMessage: HideLayer(); return;
    default: break;
    }
    TskSkinCustomControl::WndProc(message);
}

} // namespace tovrel
