// The tool bar's scrolling: the scroll state, the two scroll buttons in the
// non-client area, their hover, clicks and timer.
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinFlagGuard.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/DefaultGlyphs.h"

namespace tovrel {

namespace {

// The id that WM_TIMER is checked against; other timers go to the panel.
constexpr ULONG_PTR kScrollTimerId = 1;
// Arrow codes handed to DrawArrowImage.
enum TArrowKind { kArrowLeft = 1, kArrowRight = 2 };

} // namespace

void TskSkinToolBar::UpdateScrollState()
{
    // The flag stops the nested call that comes back through the frame change; the guard clears it
    // again on every return.
    if (!canScroll_ || Width() == 0 || updatingScroll_)
        return;
    TskFlagGuard guard(updatingScroll_);
    // a becomes the right edge of the visible content in client coordinates, which are already
    // shifted left by SPosition.
    int a = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (TControl* child = Controls(i); child->Visible())
            a = std::max(a, child->Left() + child->Width());
    // Counts the part scrolled out on the left: a 150 with SPosition 50 is 200, which is more than
    // a client width of 176, so scrolling stays on.
    if (a > 0 && a + SPosition > ClientRect().Width()) {
        SetScrollButtonsVisible(true);
        const int clientWidth = ClientRect().Width();
        // m is the content's last pixel in unscrolled coordinates.
        const int m = SPosition + a - 1;
        // The growth is capped at SPosition so the position never goes below 0. For example,
        // SPosition 50 and a growth of 30 move the content right by 30 and leave SPosition at 20.
        if (SPosition > 0 && a < clientWidth && FHSizeOffset > 0) {
            // The bar grew while scrolled: the content slides back by the growth.
            FHSizeOffset = std::min(FHSizeOffset, SPosition);
            SMax = m;
            SPosition -= FHSizeOffset;
            SPage = clientWidth;
            ScrollBy(FHSizeOffset, 0);
        } else if (FHSizeOffset == 0 && m < SMax && SPosition > 0 && a < clientWidth) {
            // The content shrank while scrolled: its end stays at the right edge.
            SMax = m;
            // With a client width of 176, a 150 and SPosition 50, SPosition becomes 24 and the
            // content moves right by 26, so its end meets the right edge.
            SPosition += a - clientWidth;
            SPage = clientWidth;
            ScrollBy(clientWidth - a, 0);
        } else {
            SMax = m;
            SPage = clientWidth;
        }
        // The growth is used up whichever case ran.
        FHSizeOffset = 0;
        // SOldPosition is the position the children are actually at; ScrollStep moves them by the
        // difference from it.
        SOldPosition = SPosition;
        return;
    }
    // The content fits, so it is scrolled back to 0 and all scroll state is reset. With no visible
    // content (a is 0) the state is left as it is and only the buttons are hidden.
    if (a > 0) {
        if (SPosition > 0)
            ScrollBy(SPosition, 0);
        FHSizeOffset = SMax = SPosition = SPage = SOldPosition = 0;
    }
    SetScrollButtonsVisible(false);
}

void TskSkinToolBar::SetScrollButtonsVisible(bool Value)
{
    // Both buttons share one visibility, so Buttons[0] stands for both.
    if (Buttons[0].Visible == Value)
        return;
    Buttons[0].Visible = Buttons[1].Visible = Value;
    if (!Value) {
        StopScrollTimer();
        Buttons[0].MouseIn = Buttons[1].MouseIn = Buttons[0].Down = Buttons[1].Down = false;
    }
    // The client area is measured again with or without the two buttons.
    NonClientChanged();
}

void TskSkinToolBar::ScrollStep(bool Right)
{
    // Each step is ScrollOffset pixels, or the client width when ScrollOffset is 0.
    const int step = FScrollOffset != 0 ? FScrollOffset : ClientRect().Width();
    if (Right)
        SPosition = std::min(SPosition + step, SMax - SPage + 1);
    else
        SPosition = std::max(SPosition - step, 0);
    // At either end nothing moves, which also ends timed or hover scrolling.
    if (SPosition == SOldPosition) {
        StopScrollTimer();
        return;
    }
    // Children are moved by the difference; UpdateScrollState then records the new position in
    // SOldPosition.
    ScrollBy(SOldPosition - SPosition, 0);
    Repaint();
    UpdateScrollState();
}

void TskSkinToolBar::StartScrollTimer()
{
    if (HandleAllocated())
        SetTimer(Handle(), kScrollTimerId, unsigned(scrollTimerInterval_), nullptr);
}

void TskSkinToolBar::StopScrollTimer()
{
    if (HandleAllocated())
        KillTimer(Handle(), kScrollTimerId);
    // TimerMode is cleared even when there is no handle.
    TimerMode = 0;
}

void TskSkinToolBar::LightButton(int Index)
{
    // Lights at most one button; -1 lights none.
    Buttons[0].MouseIn = Index == 0;
    Buttons[1].MouseIn = Index == 1;
    DrawScrollButtons();
}

void TskSkinToolBar::DrawScrollButtons()
{
    if (!canScroll_ || !ScrollButtonsVisible() || !HandleAllocated())
        return;
    // The window DC, because the buttons lie in the non-client area.
    HDC dc = GetWindowDC(Handle());
    TCanvas canvas;
    canvas.SetHandle(dc);
    DrawScrollButton(canvas, 0);
    DrawScrollButton(canvas, 1);
    canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), dc);
}

void TskSkinToolBar::DrawScrollButton(TCanvas& Canvas, int Index)
{
    const TScrollButton& button = Buttons[Index];
    const int w = button.R.Width(), h = button.R.Height();
    if (w <= 0 || h <= 0)
        return;
    // The pressed look shows while a button is held with the pointer on it, or when it is only
    // hovered under HotScroll.
    const bool pressed = (button.Down && button.MouseIn) || (button.MouseIn && HotScroll);
    TBitmap B(w, h);
    TColor arrow = clBtnText;
    // Refreshes ButtonData before it is read.
    GetSkinData();
    if (ButtonData != nullptr) {
        const TskDataSkinButtonControl& e = *ButtonData;
        TRect source = e.SkinRect;
        arrow = e.FontColor;
        // The down image is used only if the skin has one, then the active image for hover, then
        // the normal image; the arrow colour goes with the image chosen.
        if (pressed && !IsNullRect(e.DownSkinRect)) {
            source = e.DownSkinRect;
            arrow = e.DownFontColor;
        } else if (button.MouseIn && !IsNullRect(e.ActiveSkinRect)) {
            source = e.ActiveSkinRect;
            arrow = e.ActiveFontColor;
        }
        TskSkinControlGeometry g;
        g.CopyEntry(*SkinData(), FindSkinEntry(SkinData(), "resizebutton"));
        int gw = w, gh = h;
        g.CalcSize(gw, gh, true);
        g.CreateResizedImage(B, g.Picture, source, w, h);
    } else {
        // Without a skin button entry, a plain face in the same three states is drawn.
        FillPressableFace(*B.Canvas(), Rect(0, 0, w, h),
                          pressed ? TskPressableFace::Down
                                  : (button.MouseIn ? TskPressableFace::Hot : TskPressableFace::Normal));
    }
    DrawArrowImage(B.Canvas()->Handle(), RECT{0, 0, w, h}, ColorToRGB(arrow), Index == 0 ? kArrowLeft : kArrowRight);
    Canvas.Draw(button.R.Left, button.R.Top, &B);
}

bool TskSkinToolBar::HandleNonClient(TMessage& Message)
{
    // For non-client mouse messages the hit code arrives in WParam.
    const LRESULT hit = LRESULT(Message.WParam);
    const int index = hit == HTSCROLLLEFT ? 0 : (hit == HTSCROLLRIGHT ? 1 : -1);
    switch (Message.Msg) {
    case WM_NCMOUSEMOVE:
        // Only entering a button relights it, so repeated moves do not restart the timer.
        if (index != -1 && !Buttons[index].MouseIn) {
            LightButton(index);
            if (HotScroll) {
                TimerMode = index + 1;
                StartScrollTimer();
            }
        }
        // Reports whether the pointer is over a button.
        return index != -1;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (index == -1)
            return false;
        // Holding a button starts the timed repeat in its direction: TimerMode 1 is left, 2 is
        // right.
        Buttons[index].Down = true;
        DrawScrollButtons();
        TimerMode = index + 1;
        StartScrollTimer();
        return true;
    case WM_NCLBUTTONUP:
        if (index == -1)
            return false;
        // A click always scrolls one step, a held button once more on release.
        Buttons[index].Down = false;
        DrawScrollButtons();
        StopScrollTimer();
        ScrollStep(index == 1);
        return true;
    default: return false;
    }
}

void TskSkinToolBar::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_NCCALCSIZE: {
        // The bar has no other non-client parts.
        if (canScroll_ && ScrollButtonsVisible()) {
            // When WParam is non-zero, LParam points to NCCALCSIZE_PARAMS and rgrc[0] is the
            // proposed client area; otherwise it points to a plain RECT. Either way, 12 pixels are
            // taken off each side.
            RECT* r = Message.WParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                          : reinterpret_cast<RECT*>(Message.LParam);
            r->Left += kToolBarScrollButtonWidth;
            r->Right -= kToolBarScrollButtonWidth;
        }
        Message.Result = 0;
        return;
    }
    case WM_NCPAINT:
        DrawScrollButtons();
        Message.Result = 0;
        return;
    case WM_SIZE:
        TskSkinPanel::WndProc(Message);
        // Button rectangles are kept in window coordinates: 12 pixels at each end, at full height.
        Buttons[0].R = Rect(0, 0, kToolBarScrollButtonWidth, Height());
        Buttons[1].R = Rect(Width() - kToolBarScrollButtonWidth, 0, Width(), Height());
        DrawScrollButtons();
        return;
    case WM_NCHITTEST: {
        const TPoint p = ScreenToClient(Point(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)));
        // With the frame narrowed in WM_NCCALCSIZE, a point left of the client area or right of
        // its width lies on a button strip.
        if (canScroll_ && ScrollButtonsVisible() && (p.X < 0 || p.X > ClientRect().Width())) {
            Message.Result = p.X < 0 ? HTSCROLLLEFT : HTSCROLLRIGHT;
            return;
        }
        break;
    }
    case WM_SETCURSOR: {
        // Over the scroll buttons the bar shows its own cursor.
        const LRESULT hit = SHORT(LOWORD(ULONG_PTR(Message.LParam)));
        if (hit == HTSCROLLLEFT || hit == HTSCROLLRIGHT)
            Message.LParam = MAKELPARAM(HTCLIENT, HIWORD(ULONG_PTR(Message.LParam)));
        break;
    }
    case WM_NCMOUSEMOVE:
        // Passed on as well: the framework tracks the pointer for the leave.
        if (canScroll_)
            HandleNonClient(Message);
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP:
        if (canScroll_ && HandleNonClient(Message))
            return;
        break;
    case WM_MOUSEMOVE:
        // The pointer has moved into the client area, so the hover ends and timed scrolling stops.
        if (Buttons[0].MouseIn || Buttons[1].MouseIn) {
            StopScrollTimer();
            LightButton(-1);
        }
        break;
    case CM_MOUSELEAVE: {
        // A leave is ignored while the pointer is still over the bar's own window, such as when it
        // moves from the client area onto a scroll button.
        if (HandleAllocated() && WindowFromPoint(GetMessagePoint()) == Handle())
            break;
        if (Buttons[0].MouseIn || Buttons[1].MouseIn) {
            StopScrollTimer();
            LightButton(-1);
        }
        break;
    }
    case WM_WINDOWPOSCHANGING: {
        TskSkinPanel::WndProc(Message);
        // Shown, moved or restacked: the children may have changed meanwhile.
        // A new size is handled by SetBounds once the client area has it.
        if (!(reinterpret_cast<const WINDOWPOS*>(Message.LParam)->flags & SWP_NOSIZE))
            return;
        // Only a bar that is not aligned measures its content here.
        if (canScroll_ && Align() == alNone)
            UpdateScrollState();
        if (AdjustControls)
            CenterControls();
        return;
    }
    case WM_TIMER:
        if (Message.WParam == kScrollTimerId) {
            // TimerMode 0 lets the tick pass without scrolling.
            if (TimerMode != 0)
                ScrollStep(TimerMode == 2);
            return;
        }
        break;
    default: break;
    }
    TskSkinPanel::WndProc(Message);
}

} // namespace tovrel
