/*
 * Animated frame object driven by the form's animate timer. ChangeFrame adds one tick to FInc per
 * call and steps FFrame only once FInc has reached TimerInterval, and each step redraws through
 * the parent. Start, Stop, Play and MenuClosed set the direction and the Active flag. The mouse
 * handlers call Play on button-style objects and run the command: cmSysMenu on the press, any
 * other command on the release. Draw chooses the menu-tracking, inactive-form, pressed or
 * current-frame image, and it takes the restore rectangles while the command is in its restore
 * state.
 */
#include "skin/forms/AnimateObject.h"

#include <algorithm>

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

TskSkinAnimateObject::TskSkinAnimateObject(TskSkinForm* parent, TskDataSkinAnimate* data)
    : TskActiveSkinObject(parent, data)
{
    // The interval is raised to at least one tick. Example with an interval of 3 ticks: FInc
    // starts at 1 tick, the first call makes it 2 and the second 3, and the third call steps the
    // frame and resets FInc, so every third tick shows a new frame.
    TimerInterval = std::max(data->TimerInterval, int(kAnimateTick));
    // A strip of no frames still shows its first one and never plays forever.
    CountFrames = std::max(data->CountFrames, 1);
    Cycle = data->Cycle;
    ButtonStyle = data->ButtonStyle;
    DownSkinRect = data->DownSkinRect;
    LoadCommand(*data);
}

bool TskSkinAnimateObject::InRestoreStrip() const
{
    return !IsNullRect(RestoreRect) && CommandInRestoreState(*Parent);
}

TRect TskSkinAnimateObject::FrameRect(int N) const
{
    const bool restore = InRestoreStrip();
    const TRect a = restore ? RestoreActiveRect : ActiveSkinRect;
    const TRect s = restore ? RestoreRect : SkinRect;
    const int w = GetRectWidth(s), h = GetRectHeight(s);
    // Frames sit side by side, each as wide as SkinRect (or RestoreRect), starting at the active
    // rectangle's left edge; with w = 20 and N = 3 the frame covers a.Left + 40 to a.Left + 60.
    return {a.Left + w * (N - 1), a.Top, a.Left + w * N, a.Top + h};
}

void TskSkinAnimateObject::Start()
{
    FInc = int(kAnimateTick);
    FFrame = 1;
    Active = true;
    Parent->StartAnimateTimer();
}

void TskSkinAnimateObject::Stop()
{
    ShowFrame(1);
    Active = false;
    FInc = int(kAnimateTick);
}

void TskSkinAnimateObject::ShowFrame(int Value)
{
    // Out-of-range values wrap: forward play past CountFrames goes back to 1, and backward play
    // below 1 goes to CountFrames.
    if (Increment)
        FFrame = Value > CountFrames ? 1 : Value;
    else
        FFrame = Value < 1 ? CountFrames : Value;
    Parent->DrawSkinObject(*this);
}

void TskSkinAnimateObject::ChangeFrame()
{
    if (FInc < TimerInterval) {
        FInc += int(kAnimateTick);
        return;
    }
    if (Increment) {
        ShowFrame(FFrame + 1);
        // A non-cycling forward play stops on the last frame, while a cycling one wraps through
        // ShowFrame. Backward play always stops at frame 1, whatever Cycle says.
        if (!Cycle && FFrame == CountFrames)
            Active = false;
    } else {
        ShowFrame(FFrame - 1);
        if (FFrame == 1)
            Active = false;
    }
    // Resetting FInc makes the next frame wait the whole interval again.
    FInc = int(kAnimateTick);
}

void TskSkinAnimateObject::MenuClosed()
{
    Active = true;
    // Starts on the last frame and plays backward, because Increment is false, until ChangeFrame
    // reaches frame 1 and clears Active.
    FFrame = CountFrames;
    FDown = false;
    FMenuTracking = false;
    Increment = false;
    Parent->StartAnimateTimer();
}

void TskSkinAnimateObject::Draw(TCanvas* Cnvs, bool)
{
    if (!HasSkin())
        return;
    const bool restore = InRestoreStrip();
    const TRect down = restore ? RestoreDownRect : DownSkinRect;
    const TRect inactive = restore ? RestoreInActiveRect : InActiveSkinRect;
    if (FMenuTracking) {
        // Without a pressed image, a tracked menu shows the last frame, and FFrame is set to it as
        // well. The order of cases is: menu tracking, then inactive form, then pressed with the
        // pointer inside, then the current frame.
        if (IsNullRect(down))
            FFrame = CountFrames;
        CopyImage(Cnvs, ActivePicture, IsNullRect(down) ? FrameRect(FFrame) : down);
    } else if (!Parent->GetFormActive() && !IsNullRect(inactive)) {
        CopyImage(Cnvs, ActivePicture, inactive);
    } else if (FDown && FMouseIn && !IsNullRect(down)) {
        CopyImage(Cnvs, ActivePicture, down);
    } else {
        CopyImage(Cnvs, ActivePicture, FrameRect(FFrame));
    }
}

void TskSkinAnimateObject::Play(bool forward)
{
    Active = true;
    Increment = forward;
    // While the pressed image holds the object, only a redraw is asked for and the animate timer
    // is not started from here.
    if (HeldDown())
        Parent->DrawSkinObject(*this);
    else
        Parent->StartAnimateTimer();
}

void TskSkinAnimateObject::MouseEnter()
{
    ChooseHint(*Parent, Hint);
    FMouseIn = true;
    // While a menu is open, entering only records the pointer: nothing plays, no event fires and
    // no layer is shown.
    if (FMenuTracking)
        return;
    if (ButtonStyle)
        Play(true);
    if (Parent->OnMouseEnterEvent)
        Parent->OnMouseEnterEvent(IDName);
    ShowLayer();
}

void TskSkinAnimateObject::MouseLeave()
{
    // A leave without a matching enter does nothing, so the backward play and the leave event are
    // not repeated.
    if (!FMouseIn)
        return;
    FMouseIn = false;
    if (FMenuTracking)
        return;
    if (ButtonStyle)
        Play(false);
    if (Parent->OnMouseLeaveEvent)
        Parent->OnMouseLeaveEvent(IDName);
    HideLayer();
}

void TskSkinAnimateObject::MouseDown(int X, int Y, TMouseButton Button)
{
    TskActiveSkinObject::MouseDown(X, Y, Button);
    if (Button == mbLeft && !IsNullRect(DownSkinRect)) {
        // A left press on an object with a pressed image jumps to the last frame before that image
        // is drawn.
        FFrame = CountFrames;
        FDown = true;
        Parent->DrawSkinObject(*this);
    }
    // The system menu opens on the press.
    if (Command == TskStdCommand::cmSysMenu && FMouseIn && ButtonStyle && Button == mbLeft)
        ExecuteCommand();
}

void TskSkinAnimateObject::MouseUp(int X, int Y, TMouseButton Button)
{
    TskActiveSkinObject::MouseUp(X, Y, Button);
    if (FMenuTracking)
        return;
    if (Button == mbLeft && !IsNullRect(DownSkinRect)) {
        FDown = false;
        Parent->DrawSkinObject(*this);
        // The release restarts the timer, so the play set up by Active and Increment goes on after
        // the pressed image is gone.
        Parent->StartAnimateTimer();
    }
    // The command may close (and free) the form: nothing of this object is used after.
    if (Command != TskStdCommand::cmSysMenu && FMouseIn && ButtonStyle && Button == mbLeft)
        ExecuteCommand();
}

void TskSkinAnimateObject::DblClick()
{
    if (Command == TskStdCommand::cmSysMenu)
        Parent->Form()->Close();
}

void TskSkinAnimateObject::ExecuteCommand()
{
    switch (Command) {
    case TskStdCommand::cmSysMenu:
        // The system menu items are fetched again on every execution, whereas cmDefault tracks
        // whatever MenuItem already holds.
        MenuItem = Parent->GetSystemMenuItems();
        TrackMenu();
        break;
    case TskStdCommand::cmDefault:
        if (MenuItem)
            TrackMenu();
        break;
    default: TskCommandButton::ExecuteCommand(*Parent); break;
    }
}

void TskSkinAnimateObject::TrackMenu()
{
    // An absent or empty menu is not tracked, so FMenuTracking stays false and the object keeps
    // its normal images.
    if (!MenuItem || MenuItem->Count() == 0)
        return;
    FMenuTracking = true;
    PopupLinkedMenu(MenuItem, FPopupUp);
}

bool TskSkinAnimateObject::ReleaseFromMenu()
{
    // Returns false when no menu is being tracked; otherwise it ends tracking and plays the
    // animation back through MenuClosed.
    if (!MenuItem || !FMenuTracking)
        return false;
    MenuClosed();
    return true;
}

} // namespace tovrel
