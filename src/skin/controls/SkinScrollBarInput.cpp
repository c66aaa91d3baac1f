// The scroll bar's mouse, keys, wheel and repeat timer.
#include "platform/wm/Keys.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinEraseAnswer.h"
#include "skin/controls/SkinScrollBar.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

namespace {

// The only timer id the bar acts on; WM_TIMER hands every tick to the base class first, and only
// this id reaches TimerTick.
constexpr ULONG_PTR kRepeatTimer = 1;
// A held part acts at once, again after the first delay, then at the repeat interval.
constexpr unsigned kFirstDelayMs = 500;
constexpr unsigned kRepeatMs = 50;

// Used by CM_WANTSPECIALKEY so that a focusable bar keeps the arrow keys for itself instead of
// losing them to focus navigation.
bool IsArrowKey(WPARAM key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

} // namespace

// SetTimer with an id that is already running replaces it, so this also switches from the first
// delay to the repeat interval without a kill. Without a window handle nothing is scheduled and no
// repeat follows.
void TskSkinScrollBar::RestartTimer(unsigned interval)
{
    if (HandleAllocated())
        SetTimer(Handle(), kRepeatTimer, interval, nullptr);
}

// timerMode_ is cleared even without a handle, so a late tick falls to TimerTick's default case
// and stops again.
void TskSkinScrollBar::StopTimer()
{
    if (HandleAllocated())
        KillTimer(Handle(), kRepeatTimer);
    timerMode_ = 0;
}

// A set handler replaces the step entirely; otherwise SetPosition clamps and fires OnChange only
// on a real change.
void TskSkinScrollBar::UpButtonAction()
{
    if (OnUpButtonClick)
        OnUpButtonClick(this);
    else
        SetPosition(FPosition + smallChange_);
}

void TskSkinScrollBar::DownButtonAction()
{
    if (OnDownButtonClick)
        OnDownButtonClick(this);
    else
        SetPosition(FPosition - smallChange_);
}

void TskSkinScrollBar::WndProc(TMessage& message)
{
    if (FCanFocused && FocusClickSwallows(message))
        return;
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // When the erase DC cannot be painted into, the base class erases as usual.
        if (!PaintIntoEraseDC(*this, FromWMPaint, message))
            TskSkinCustomControl::WndProc(message);
        return;
    case WM_TIMER:
        TskSkinCustomControl::WndProc(message);
        if (message.WParam == kRepeatTimer)
            TimerTick();
        return;
    case WM_MOUSEWHEEL:
        if (FCanFocused && Focused()) {
            // The wheel delta is the signed high word. A positive delta lowers Position by one
            // SmallChange: delta 120 at Position 10 with SmallChange 1 gives 9. Returning without
            // calling the base class keeps the message from going any further.
            const int delta = short(HIWORD(message.WParam));
            SetPosition(delta > 0 ? FPosition - smallChange_ : FPosition + smallChange_);
            message.Result = 1;
            return;
        }
        // A bar that cannot take focus, or does not have it, leaves the wheel to the base class.
        break;
    case CM_WANTSPECIALKEY:
        TskSkinCustomControl::WndProc(message);
        // Arrow keys are claimed only by a focusable bar; every other key keeps the base class's
        // answer.
        if (FCanFocused && IsArrowKey(message.WParam))
            message.Result = 1;
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::WndProc(message);
        Repaint();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskSkinCustomControl::WndProc(message);
        // Focus changes alter only a focusable bar's look.
        if (FCanFocused)
            Repaint();
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(message);
        MouseLeft();
        return;
    default: break;
    }
    TskSkinCustomControl::WndProc(message);
}

void TskSkinScrollBar::KeyDown(WORD& Key, TShiftState Shift)
{
    TskSkinCustomControl::KeyDown(Key, Shift);
    if (!FCanFocused)
        return;
    // Left and Up lower Position, Right and Down raise it, by SmallChange for either Kind.
    if (Key == VK_LEFT || Key == VK_UP)
        SetPosition(FPosition - smallChange_);
    else if (Key == VK_RIGHT || Key == VK_DOWN)
        SetPosition(FPosition + smallChange_);
}

int TskSkinScrollBar::PartAt(int X, int Y) const
{
    // The thumb is tested first, so where its rect overlaps a button it wins. Track and outside
    // give -1.
    for (int i : {kThumb, kUpButton, kDownButton})
        if (Buttons[i].R.Contains(TPoint{X, Y}))
            return i;
    return -1;
}

void TskSkinScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    MouseD = true;
    // Rects are recomputed so that the hit test matches the current size and position. WaitMode
    // makes the first tick switch only to the repeat interval.
    CalcRects();
    timerMode_ = 0;
    WaitMode = true;
    MX = X;
    MY = Y;
    const int part = PartAt(X, Y);
    if (part != -1) {
        CaptureButton = part;
        ButtonDown(part);
        return;
    }
    // A press outside the parts and the track, such as the corner left free by Both, does nothing
    // more.
    if (!NewTrackArea.Contains(TPoint{X, Y}))
        return;
    // A press before the thumb's start pages towards Min (mode 3); anything else in the track
    // pages towards Max (mode 4). TimerTick repeats in the same direction.
    if (Along(X, Y) < StartOf(Buttons[kThumb].R)) {
        SetPosition(FPosition - largeChange_);
        timerMode_ = 3;
        RestartTimer(PauseLeftSinceMessage(kFirstDelayMs));
        if (OnPageUp)
            OnPageUp(this);
    } else {
        SetPosition(FPosition + largeChange_);
        timerMode_ = 4;
        RestartTimer(PauseLeftSinceMessage(kFirstDelayMs));
        if (OnPageDown)
            OnPageDown(this);
    }
}

// For the thumb, the press point and the thumb offset at that moment are saved, and MouseMove
// drags from them. Each button steps at once and starts the repeat: the up button is mode 2 and
// the down button mode 1, matching TimerTick.
void TskSkinScrollBar::ButtonDown(int i)
{
    Buttons[i].Down = true;
    Repaint();
    switch (i) {
    case kThumb:
        OMPos = Horizontal() ? MX : MY;
        OldBOffset = BOffset;
        FDown = true;
        Repaint();
        break;
    case kUpButton:
        UpButtonAction();
        timerMode_ = 2;
        RestartTimer(PauseLeftSinceMessage(kFirstDelayMs));
        break;
    default:
        DownButtonAction();
        timerMode_ = 1;
        RestartTimer(PauseLeftSinceMessage(kFirstDelayMs));
        break;
    }
}

void TskSkinScrollBar::TimerTick()
{
    // The first tick after a press only swaps the first delay for the 50 ms interval and does not
    // step.
    if (WaitMode) {
        WaitMode = false;
        RestartTimer(kRepeatMs);
        return;
    }
    const TRect& thumb = Buttons[kThumb].R;
    switch (timerMode_) {
    case 1: DownButtonAction(); break;
    case 2: UpButtonAction(); break;
    case 3:
        // Each tick tests the last pointer position against the thumb rect as it stands, so paging
        // stops once the thumb has reached the pointer instead of running on to the end.
        if (Along(MX, MY) < StartOf(thumb)) {
            SetPosition(FPosition - largeChange_);
            if (OnPageUp)
                OnPageUp(this);
        } else {
            StopTimer();
        }
        break;
    case 4:
        if (Along(MX, MY) > EndOf(thumb)) {
            SetPosition(FPosition + largeChange_);
            if (OnPageDown)
                OnPageDown(this);
        } else {
            StopTimer();
        }
        break;
    default: StopTimer(); break;
    }
}

int TskSkinScrollBar::CalcValue(int offset)
{
    // With a page, Offset1 and Offset2 become the limits of the thumb centre's travel. Without
    // one, the stored offsets are used.
    if (pageSize_ != 0) {
        const int L = Horizontal() ? Buttons[kThumb].R.Width() : Buttons[kThumb].R.Height();
        Offset1 = StartOf(NewTrackArea) + L / 2;
        Offset2 = EndOf(NewTrackArea) - L / 2;
    }
    // Min 0, Max 100, PageSize 10 give range 91; with a span of 200 and offset 100, t is 0.5 and
    // 45.5 rounds to 46. A span of zero or less yields Min, and offsets past either end are
    // clamped.
    const int span = Offset2 - Offset1;
    double t = span > 0 ? double(offset) / span : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const int range = pageSize_ == 0 ? FMax - FMin : FMax - FMin - pageSize_ + 1;
    return FMin + int(std::nearbyint(range * t));
}

void TskSkinScrollBar::MouseMove(TShiftState Shift, int X, int Y)
{
    MX = X;
    MY = Y;
    TestActiveButton(X, Y);
    // The pointer's travel since the press is added to the thumb offset at the press: OldBOffset
    // 30, pressed at 100, now at 140 gives 70.
    if (FDown)
        SetPosition(CalcValue(Along(X, Y) - OMPos + OldBOffset));
    TskSkinCustomControl::MouseMove(Shift, X, Y);
}

void TskSkinScrollBar::TestActiveButton(int X, int Y)
{
    OldActiveButton = ActiveButton;
    ActiveButton = PartAt(X, Y);
    // While a part is held, only that part can be hot, so passing over the others does not
    // highlight them.
    if (CaptureButton != -1 && ActiveButton != CaptureButton)
        ActiveButton = -1;
    if (ActiveButton == OldActiveButton)
        return;
    if (OldActiveButton != -1)
        ButtonLeave(OldActiveButton);
    if (ActiveButton != -1)
        ButtonEnter(ActiveButton);
}

void TskSkinScrollBar::ButtonEnter(int i)
{
    Buttons[i].MouseIn = true;
    Repaint();
    // Coming back onto a held arrow resumes the repeat at the 50 ms interval rather than waiting
    // out the first delay again.
    if (i != kThumb && Buttons[i].Down)
        RestartTimer(kRepeatMs);
}

void TskSkinScrollBar::ButtonLeave(int i)
{
    Buttons[i].MouseIn = false;
    Repaint();
    // The repeat pauses while the pointer is off the held button.
    if (i != kThumb && Buttons[i].Down && HandleAllocated())
        KillTimer(Handle(), kRepeatTimer);
}

void TskSkinScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    MouseD = false;
    // Page repeats stop here; arrow repeats stop in ButtonUp. Any mouse button releases the
    // capture, but only the left one reports OnLastChange.
    if (timerMode_ >= 3)
        StopTimer();
    const int captured = CaptureButton;
    if (captured != -1)
        ButtonUp(captured);
    // The thumb still counts as captured while OnLastChange runs.
    if (Button == mbLeft && captured == kThumb && OnLastChange)
        OnLastChange(this);
    CaptureButton = -1;
}

void TskSkinScrollBar::ButtonUp(int i)
{
    Buttons[i].Down = false;
    // The part stays hot when the pointer is still over it at release.
    if (ActiveButton != i)
        Buttons[i].MouseIn = false;
    Repaint();
    if (i == kThumb)
        FDown = false;
    else
        StopTimer();
}

void TskSkinScrollBar::MouseLeft()
{
    // The hot look is cleared only when nothing is held; a held part keeps its look until MouseUp.
    if (ActiveButton != -1 && CaptureButton == -1 && !FDown) {
        Buttons[ActiveButton].MouseIn = false;
        Repaint();
        ActiveButton = -1;
    }
    // A page repeat towards Max ends on leaving; one towards Min runs on until the thumb arrives.
    if (MouseD && timerMode_ == 4)
        StopTimer();
}

} // namespace tovrel
