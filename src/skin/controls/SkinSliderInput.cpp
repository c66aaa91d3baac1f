// The slider's thumb drag, ruler presses with their 400-ms repeat, and keys.
#include "skin/controls/SkinSlider.h"

#include "platform/gdi/Blits.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Paint.h"
#include "platform/wm/Timers.h"
#include "skin/controls/SkinFlagGuard.h"

namespace tovrel {

namespace {

// StopTracking kills the timer by this same ID.
constexpr ULONG_PTR kJumpTimer = 1;
constexpr UINT kJumpRepeatMs = 400;

} // namespace

void TskSkinCustomSlider::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        // The inner pass of PaintBuffered sets FPaintBuffered, so that pass reaches the base paint
        // and does not buffer again.
        if (FPaintBuffered)
            TskSkinControl::WndProc(message);
        else
            PaintBuffered(message);
        return;
    case WM_SIZE:
        TskSkinControl::WndProc(message);
        // Relayout is skipped while streaming, since the images and range may not have arrived
        // yet.
        if (!Reading())
            CalcLayout();
        return;
    case WM_MOVE:
        TskSkinControl::WndProc(message);
        // A transparent slider shows its parent's pixels, which differ at the new place.
        if (FTransparent)
            Invalidate();
        return;
    // Every WM_TIMER goes to TimerTrack, not only timer ID 1.
    case WM_TIMER: TimerTrack(); return;
    // Claiming the arrow keys keeps dialog navigation from taking them before KeyDown sees them.
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS; return;
    case CM_ENABLEDCHANGED:
        TskSkinControl::WndProc(message);
        InvalidateThumb();
        return;
    case CM_FOCUSCHANGED: {
        // LParam holds the control that now has focus. Only a real change repaints, and only when
        // the focus rectangle is shown.
        const bool focused = reinterpret_cast<const TControl*>(message.LParam) == this;
        if (focused != FFocused) {
            FFocused = focused;
            if (FOptions.Contains(soShowFocus))
                Invalidate();
        }
        TskSkinControl::WndProc(message);
        return;
    }
    case CheckParentBackgroundMessage:
        if (FTransparent)
            Repaint();
        return;
    default: TskSkinControl::WndProc(message);
    }
}

void TskSkinCustomSlider::PaintBuffered(TMessage& message)
{
    const int w = ClientWidth(), h = ClientHeight();
    // With an empty client area there is nothing to buffer, so the base handles the message
    // directly.
    if (w <= 0 || h <= 0) {
        TskSkinControl::WndProc(message);
        return;
    }
    HDC target = reinterpret_cast<HDC>(message.WParam);
    PAINTSTRUCT ps{};
    // A DC passed in WParam is painted into directly; otherwise BeginPaint supplies one, and
    // EndPaint is called only in that case.
    if (!target)
        target = BeginPaint(Handle(), &ps);
    {
        // The whole paint, OnDrawPoints' drawing on the canvas included, goes
        // into the buffer and reaches the screen in one copy.
        TBitmap buffer(w, h);
        HDC memDC = buffer.Canvas()->Handle();
        // The background is erased into the buffer first, so the inner paint draws over it rather
        // than over the screen.
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memDC), reinterpret_cast<LPARAM>(memDC));
        {
            TskFlagGuard inner(FPaintBuffered);
            TMessage buffered = message;
            buffered.WParam = reinterpret_cast<WPARAM>(memDC);
            TskSkinControl::WndProc(buffered);
        }
        BitBlt(target, 0, 0, w, h, memDC, 0, 0, SRCCOPY);
    }
    if (!message.WParam)
        EndPaint(Handle(), &ps);
    message.Result = 0;
}

void TskSkinCustomSlider::InvalidateThumb()
{
    if (HandleAllocated())
        InvalidateRect(Handle(), &FThumbRect, !ControlStyle.Contains(csOpaque));
}

void TskSkinCustomSlider::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinControl::MouseDown(Button, Shift, X, Y);
    // Only single left presses act. A double-click's second press does not jump again.
    if (Button != mbLeft || Shift.Contains(ssDouble))
        return;
    if (CanFocus())
        SetFocus();
    if (FThumbRect.Contains(TPoint{X, Y})) {
        ThumbMouseDown(Button, Shift, X, Y);
        return;
    }
    // The ruler counts as hit 3 px beyond its edges across its length, so a thin groove is easier
    // to press.
    TRect zone = Bounds(FRulerOrg.X, FRulerOrg.Y, FRuler->Width(), FRuler->Height());
    if (Horizontal()) {
        zone.Top -= 3;
        zone.Bottom += 3;
    } else {
        zone.Left -= 3;
        zone.Right += 3;
    }
    if (!zone.Contains(TPoint{X, Y}) || !CanModify())
        return;
    // The capture keeps the mouse-up coming to this control. The first jump happens at once, and
    // the timer repeats it.
    SetMouseCapture(true);
    FTracking = true;
    FMousePos = TPoint{X, Y};
    FStartJump = GetJumpMode(X, Y);
    TimerTrack();
}

void TskSkinCustomSlider::TimerTrack()
{
    // A jump happens only while the pointer is still on the side it was pressed on. Once the thumb
    // passes the cursor, GetJumpMode changes and the repeats stop moving it.
    if (GetJumpMode(FMousePos.X, FMousePos.Y) == FStartJump)
        ThumbJump(FStartJump);
    if (!FTimerActive && HandleAllocated()) {
        SetTimer(Handle(), kJumpTimer, kJumpRepeatMs, nullptr);
        FTimerActive = true;
    }
}

void TskSkinCustomSlider::StopTracking()
{
    if (!FTracking)
        return;
    if (FTimerActive && HandleAllocated())
        KillTimer(Handle(), kJumpTimer);
    FTimerActive = false;
    FTracking = false;
    SetMouseCapture(false);
    // OnChanged fires once for the whole press, however many jumps it made.
    Changed();
}

void TskSkinCustomSlider::MouseMove(TShiftState Shift, int X, int Y)
{
    if (Shift.Contains(ssLeft) && FSliding)
        ThumbMouseMove(Shift, X, Y);
    else if (FTracking)
        FMousePos = TPoint{X, Y};
    TskSkinControl::MouseMove(Shift, X, Y);
}

void TskSkinCustomSlider::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    StopTracking();
    if (FSliding)
        ThumbMouseUp(Button, Shift, X, Y);
    TskSkinControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinCustomSlider::ThumbMouseDown(TMouseButton Button, TShiftState /*Shift*/, int X, int Y)
{
    if (CanFocus())
        SetFocus();
    if (Button != mbLeft || !CanModify())
        return;
    FSliding = true;
    FThumbDown = true;
    // The grab offset inside the thumb is kept, so during the drag the thumb stays at the same
    // place under the cursor.
    FHit = Horizontal() ? X - FThumbRect.Left : Y - FThumbRect.Top;
    InvalidateThumb();
    Update();
}

void TskSkinCustomSlider::ThumbMouseMove(TShiftState Shift, int X, int Y)
{
    if (Shift.Contains(ssLeft) && CanModify())
        SetThumbOffset(Horizontal() ? X - FHit : Y - FHit);
}

void TskSkinCustomSlider::ThumbMouseUp(TMouseButton Button, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    if (Button != mbLeft)
        return;
    FSliding = false;
    FThumbDown = false;
    InvalidateThumb();
    Update();
    if (CanModify())
        Changed();
}

void TskSkinCustomSlider::KeyDown(WORD& Key, TShiftState Shift)
{
    TskJumpMode mode = jmNone;
    if (Shift.Empty()) {
        switch (Key) {
        case VK_HOME: mode = jmHome; break;
        case VK_END: mode = jmEnd; break;
        case VK_LEFT: mode = Horizontal() ? jmPrior : jmNone; break;
        case VK_RIGHT: mode = Horizontal() ? jmNext : jmNone; break;
        case VK_UP: mode = Horizontal() ? jmNone : jmNext; break;
        case VK_DOWN: mode = Horizontal() ? jmNone : jmPrior; break;
        default: break;
        }
    }
    // Only unshifted keys jump. Zeroing Key stops the base handler from acting on it too, and each
    // such key fires OnChanged.
    if (mode != jmNone && CanModify()) {
        Key = 0;
        ThumbJump(mode);
        Changed();
    }
    TskSkinControl::KeyDown(Key, Shift);
}

} // namespace tovrel
