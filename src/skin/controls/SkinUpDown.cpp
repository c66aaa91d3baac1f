/*
 * Two arrow buttons that step Position by Increment within Min..Max. CalcButtonRects places the
 * buttons, either at the skin entry's rectangles or by splitting the control in halves.
 * TrackPointer keeps ActiveButton, OldActiveButton and each button's MouseIn in line with the
 * pointer. MouseDown captures a button and arms window timer 1, WndProc forwards each WM_TIMER to
 * TimerTick, and MouseUp stops the timer and steps once more when the pointer is still on the
 * captured button. The inherited Paint picks the default or skinned image, and both image builders
 * redraw from the button flags.
 */
#include "skin/controls/SkinUpDown.h"

#include "platform/wm/MessageLoop.h"
#include "platform/wm/Timers.h"
#include "skin/controls/SkinButtonFace.h"
#include "skin/controls/SkinButtonImage.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/DefaultGlyphs.h"

namespace tovrel {

namespace {

constexpr ULONG_PTR kRepeatTimer = 1;
// Wait before the first repeat, the repeat interval, and the interval used when the pointer comes
// back onto a held button.
constexpr unsigned kFirstDelayMs = 500, kRepeatMs = 100, kReenterRepeatMs = 50;

} // namespace

TskSkinUpDown::TskSkinUpDown(TComponent* AOwner) : TskSkinCustomControl(AOwner)
{
    SetSkinDataName("hupdown");
    SetBounds(0, 0, 50, 25);
}

void TskSkinUpDown::SetOrientation(TUDOrientation Value)
{
    FOrientation = Value;
    CalcButtonRects();
    Repaint();
}

void TskSkinUpDown::SetPosition(int Value)
{
    // Out-of-range values are dropped, so a repeat at Max, for example 100 + 1 with Max 100, fires
    // no OnChange.
    if (Value > FMax || Value < FMin)
        return;
    FPosition = Value;
    // Deliberately also for an unchanged value: owners use it as a "stepped" signal.
    if (OnChange && !ComponentState().Contains(csLoading))
        OnChange(this);
}

void TskSkinUpDown::SetMin(int Value)
{
    FMin = Value;
    // Example: with Position 5, SetMin(10) makes Position 10 and fires no OnChange; FMax is not
    // checked against the new minimum.
    if (FPosition < FMin)
        FPosition = FMin;
}

void TskSkinUpDown::SetMax(int Value)
{
    FMax = Value;
    if (FPosition > FMax)
        FPosition = FMax;
}

void TskSkinUpDown::GetSkinData()
{
    TskSkinCustomControl::GetSkinData();
    if (FIndex != -1) {
        if (const auto* e =
                dynamic_cast<const TskDataSkinUpDownControl*>(SkinData()->CtrlList[std::size_t(FIndex)].get())) {
            CopyArrowButtons(*e);
            // The buttons are drawn over a fixed image: no corners, no client block.
            G.LTPt = G.RTPt = G.LBPt = G.RBPt = TPoint{};
            G.ClRect = TRect{};
        } else {
            // An entry of another kind places no buttons: the default look.
            FIndex = -1;
        }
    }
    // Paint looks the entry up again on every paint, so the button rectangles are rebuilt each
    // time as well.
    CalcButtonRects();
}

void TskSkinUpDown::CalcSize(int& AWidth, int& AHeight)
{
    // Without the skin's size the control keeps the size it was given, and each button is drawn
    // from the "resizebutton" entry.
    if (FUseSkinSize)
        TskSkinCustomControl::CalcSize(AWidth, AHeight);
}

void TskSkinUpDown::SetControlRegion()
{
    if (FUseSkinSize)
        TskSkinCustomControl::SetControlRegion();
}

void TskSkinUpDown::CalcButtonRects()
{
    const int w = Width(), h = Height();
    // The skin's rectangles apply only when an entry was found and its size is used; otherwise the
    // control is split.
    if (FIndex != -1 && FUseSkinSize) {
        Buttons[0].R = UpButtonRect;
        Buttons[1].R = DownButtonRect;
    } else if (FOrientation == udVertical) {
        // Example: with a height of 25, the up button spans 0..12 and the down button 12..25.
        Buttons[0].R = Rect(0, 0, w, h / 2);
        Buttons[1].R = Rect(0, h / 2, w, h);
    } else {
        // Horizontal: the down button takes the left half and the up button the right half, so a
        // width of 50 gives 0..25 and 25..50.
        Buttons[1].R = Rect(0, 0, w / 2, h);
        Buttons[0].R = Rect(w / 2, 0, w, h);
    }
}

int TskSkinUpDown::ButtonAt(int X, int Y) const
{
    // Right and bottom edges count as inside, so button 0 takes the shared edge.
    for (int i = 0; i < 2; ++i) {
        const TRect& r = Buttons[i].R;
        if (X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom)
            return i;
    }
    return -1;
}

void TskSkinUpDown::TrackPointer(int X, int Y)
{
    OldActiveButton = ActiveButton;
    ActiveButton = ButtonAt(X, Y);
    // While a button is captured, hovering over the other button counts as hovering over none.
    if (CaptureButton != -1 && ActiveButton != -1 && ActiveButton != CaptureButton)
        ActiveButton = -1;
    // Repaints and timer changes happen only when the hovered button changes.
    if (ActiveButton == OldActiveButton)
        return;
    if (OldActiveButton != -1) {
        TButton& old = Buttons[OldActiveButton];
        old.MouseIn = false;
        Repaint();
        // Paused, not ended: the down flag and the timer mode stay.
        if (old.Down && Increment != 0 && HandleAllocated())
            KillTimer(Handle(), kRepeatTimer);
    }
    if (ActiveButton != -1) {
        Buttons[1 - ActiveButton].MouseIn = false;
        TButton& now = Buttons[ActiveButton];
        now.MouseIn = true;
        Repaint();
        // A held button that the pointer re-enters repeats at once at the faster interval,
        // skipping the first wait.
        if (now.Down && Increment != 0)
            StartTimer(kReenterRepeatMs);
    }
}

void TskSkinUpDown::StartTimer(unsigned interval)
{
    if (HandleAllocated())
        SetTimer(Handle(), kRepeatTimer, interval, nullptr);
}

void TskSkinUpDown::StopTimer()
{
    if (HandleAllocated())
        KillTimer(Handle(), kRepeatTimer);
    // WaitMode is left as it is, and MouseDown sets it again before the next repeat.
    TimerMode = 0;
}

void TskSkinUpDown::Step(int delta)
{
    SetPosition(FPosition + delta);
}

void TskSkinUpDown::TimerTick()
{
    // The first tick ends the initial wait; SetTimer with the same id replaces the interval with
    // the repeat interval.
    if (WaitMode) {
        WaitMode = false;
        StartTimer(kRepeatMs);
        return;
    }
    // Mode 1 comes from button 1 and mode 2 from button 0, matching the single step that MouseUp
    // takes.
    if (TimerMode == 1)
        Step(-Increment);
    else if (TimerMode == 2)
        Step(Increment);
}

void TskSkinUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TrackPointer(X, Y);
    // The button not under the pointer loses its hover; with none hovered, button 0 is cleared.
    Buttons[ActiveButton == -1 ? 0 : 1 - ActiveButton].MouseIn = false;
    if (ActiveButton != -1) {
        CaptureButton = ActiveButton;
        TButton& b = Buttons[CaptureButton];
        b.MouseIn = b.Down = true;
        Repaint();
        if (Increment != 0) {
            TimerMode = CaptureButton == 0 ? 2 : 1;
            WaitMode = true;
            StartTimer(PauseLeftSinceMessage(kFirstDelayMs));
        }
    }
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinUpDown::MouseMove(TShiftState Shift, int X, int Y)
{
    TrackPointer(X, Y);
    TskSkinCustomControl::MouseMove(Shift, X, Y);
}

void TskSkinUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const int released = CaptureButton;
    if (released != -1) {
        TButton& b = Buttons[released];
        if (Increment != 0)
            StopTimer();
        b.Down = false;
        if (released != ActiveButton)
            b.MouseIn = false;
        Repaint();
        // The step happens on release, so a press that repeated still ends with one more step, and
        // only when the pointer is still on the captured button.
        if (b.MouseIn) {
            if (Increment != 0)
                Step(released == 0 ? Increment : -Increment);
            const TNotifyEvent& click = released == 0 ? FOnUpButtonClick : FOnDownButtonClick;
            if (click)
                click(this);
        }
    }
    // The capture is cleared on every release, even when no button was held.
    CaptureButton = -1;
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinUpDown::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        TskSkinCustomControl::WndProc(message);
        CalcButtonRects();
        return;
    case WM_TIMER:
        TskSkinCustomControl::WndProc(message);
        TimerTick();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // Both indices are reset so that the next move is compared against no button.
        ActiveButton = OldActiveButton = -1;
        TskSkinCustomControl::WndProc(message);
        if (message.Msg == CM_MOUSELEAVE)
            for (TButton& b : Buttons)
                if (b.MouseIn) {
                    b.MouseIn = false;
                    Repaint();
                }
        return;
    default: TskSkinCustomControl::WndProc(message); return;
    }
}

int TskSkinUpDown::ArrowKind(int i) const
{
    // DrawArrowImage kinds: 1 left, 2 right, 3 up, 4 down.
    if (FOrientation == udVertical)
        return i == 0 ? 3 : 4;
    // Button 0 sits in the right half, so it gets the right arrow and button 1 the left.
    return i == 0 ? 2 : 1;
}

void TskSkinUpDown::CreateControlDefaultImage(TBitmap& B)
{
    CalcButtonRects();
    TCanvas& c = *B.Canvas();
    for (int i = 0; i < 2; ++i) {
        const TButton& b = Buttons[i];
        // The default look shows a hovered face, and a pressed face only while the button is both
        // hovered and held.
        DrawDefaultButtonFace(c, b.R, b.MouseIn, b.MouseIn && b.Down);
        DrawArrowImage(c.Handle(), b.R, RGB(0, 0, 0), ArrowKind(i));
    }
}

void TskSkinUpDown::DrawResizeButton(TCanvas& Canvas, int i)
{
    const TButton& b = Buttons[i];
    const auto* entry = FindButtonEntry(SkinData(), {"resizebutton"});
    if (!entry) {
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.FillRect(b.R);
        return;
    }
    const bool pressed = b.MouseIn && b.Down;
    DrawButtonEntryImage(Canvas, *SkinData(), *entry, b.R, b.MouseIn, pressed);
    TRect arrow = b.R;
    // A pressed arrow moves 2 pixels right and down.
    if (pressed) {
        arrow.Left += 2;
        arrow.Top += 2;
    }
    const TColor colour = pressed ? entry->DownFontColor : b.MouseIn ? entry->ActiveFontColor : entry->FontColor;
    DrawArrowImage(Canvas.Handle(), arrow, ColorToRGB(colour), ArrowKind(i));
}

void TskSkinUpDown::CreateControlSkinImage(TBitmap& B)
{
    CalcButtonRects();
    if (!FUseSkinSize) {
        for (int i = 0; i < 2; ++i)
            DrawResizeButton(*B.Canvas(), i);
        return;
    }
    TskSkinCustomControl::CreateControlSkinImage(B);
    // Without a picture only the base image stays, and the state rectangles are not copied.
    if (!G.Picture)
        return;
    for (int i = 0; i < 2; ++i) {
        const TButton& b = Buttons[i];
        TRect source;
        if (b.Down && b.MouseIn)
            source = i == 0 ? DownUpButtonRect : DownDownButtonRect;
        else if (b.MouseIn)
            source = i == 0 ? ActiveUpButtonRect : ActiveDownButtonRect;
        // A state with a null source rectangle keeps the base image under that button.
        if (!IsNullRect(source))
            B.Canvas()->CopyRect(b.R, G.Picture->Canvas(), source);
    }
}

} // namespace tovrel
