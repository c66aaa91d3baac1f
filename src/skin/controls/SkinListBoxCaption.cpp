// The skinned list box's look and its caption: the frame and caption
// images, and the up, down and check buttons with their auto-repeat.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Timers.h"
#include "skin/controls/SkinDefaultFaces.h"
#include "skin/controls/SkinListBox.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinData.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/GlyphLayout.h"

#include <algorithm>

namespace tovrel {

namespace {

// The arrow kinds DrawArrowImage is given for the default-look up and down buttons.
enum TArrowKind { kArrowUp = 3, kArrowDown = 4 };
// The repeat of a held up or down button: the first wait, then the steady pace, then the pace
// after the mouse comes back over a button still held.
constexpr unsigned kFirstRepeatMs = 500, kRepeatMs = 100, kResumeRepeatMs = 50;

} // namespace

int TskSkinCustomListBox::DefaultButtonSize() const
{
    // A default button is as tall as the caption less 3, but never more than 17 pixels: a height
    // of 20 gives 17, and a height of 12 gives 9.
    return std::min(17, FDefaultCaptionHeight - 3);
}

void TskSkinCustomListBox::SetDefaultButtonRects()
{
    const int bs = DefaultButtonSize();
    // The buttons are laid out from right to left, 2 pixels inside the right edge: up, then down,
    // then check. With Width 200 and a size of 17, up spans 181 to 198, down 164 to 181 and check
    // 147 to 164.
    Buttons[0].R = Rect(Width() - bs - 2, 2, Width() - 2, bs + 1);
    Buttons[1].R = Rect(Buttons[0].R.Left - bs, 2, Buttons[0].R.Left, bs + 1);
    Buttons[2].R = Rect(Buttons[1].R.Left - bs, 2, Buttons[1].R.Left, bs + 1);
}

int TskSkinCustomListBox::CaptionContentWidth(TCanvas& Cnvs)
{
    const int text = Cnvs.TextWidth(Caption());
    // One glyph is the strip's width divided by NumGlyphs. A strip 32 pixels wide holding 2
    // images, with Spacing 2, adds 18 pixels to the text width.
    return FGlyph->Empty() ? text : text + FGlyph->Width() / FNumGlyphs + FSpacing;
}

void TskSkinCustomListBox::DrawCaptionText(TCanvas& Cnvs, const TRect& R, int inset, int Y, int glyphY)
{
    const int cw = CaptionContentWidth(Cnvs);
    int X = R.Left + inset;
    // Right alignment puts the content inset pixels from R's right edge, and centre alignment
    // centres it on R. With R.Left 3, a width of 100, content 40 wide and no inset, X is 3 + 50 -
    // 20 = 33.
    if (FAlignment == taRightJustify)
        X = R.Right - cw - inset;
    else if (FAlignment == taCenter)
        X = R.Left + inset + R.Width() / 2 - cw / 2;
    HDC dc = Cnvs.Handle();
    if (!FGlyph->Empty()) {
        TskBitmap glyph;
        glyph.Assign(FGlyph.get());
        // The strip's second image is used only while the control is disabled and the strip holds
        // two images.
        DrawGlyph(dc, X, glyphY, glyph, FNumGlyphs, !Enabled() && FNumGlyphs == 2 ? 2 : 1);
        X += FGlyph->Width() / FNumGlyphs + FSpacing;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Cnvs.Font()->Color()));
    // The clip keeps a long caption inside R, so it never runs under the caption buttons.
    const RECT clip = R;
    ExtTextOut(dc, X, Y, ETO_CLIPPED, &clip, Caption());
}

void TskSkinCustomListBox::CreateControlDefaultImage(TBitmap& B)
{
    TskSkinCustomControl::CreateControlDefaultImage(B);
    TCanvas& C = *B.Canvas();
    const bool buttons = FCaptionMode && FShowCaptionButtons;
    // The rects are set before drawing, so the drawn buttons and the hit-testing follow the
    // current Width.
    if (buttons)
        SetDefaultButtonRects();
    const TRect client = ClientRect();
    C.Brush()->SetColor(clBtnShadow);
    C.FrameRect(client);
    if (!FCaptionMode)
        return;
    const int bs = DefaultButtonSize();
    // The caption stops 3 * bs + 3 pixels from the right edge. With Width 200 and bs 17 it ends at
    // 146, just left of the check button at 147.
    const TRect caption{3, 2, buttons ? Width() - 3 * bs - 3 : Width() - 2, FDefaultCaptionHeight - 2};
    C.SetFont(FDefaultCaptionFont.get());
    if (TskSkinData* sd = SkinData(); sd && sd->ResourceStrData())
        C.Font()->SetCharset(sd->ResourceStrData()->CharSet());
    // The text is centred in the top FDefaultCaptionHeight - 2 pixels. The glyph is centred on the
    // caption rect, one pixel higher.
    DrawCaptionText(C, caption, 0, (FDefaultCaptionHeight - 2) / 2 - C.TextHeight(Caption()) / 2,
                    caption.Top + caption.Height() / 2 - FGlyph->Height() / 2 - 1);
    C.Pen()->SetColor(clBtnShadow);
    C.MoveTo(1, FDefaultCaptionHeight - 1);
    C.LineTo(Width() - 1, FDefaultCaptionHeight - 1);
    if (buttons)
        for (int i = 0; i < 3; ++i)
            DrawCaptionButton(C, i);
}

TRect TskSkinCustomListBox::MapCaptionButtonRect(const TRect& R) const
{
    // Maps a button from skin-image coordinates onto the control. A button below the top-left
    // corner point moves down by the growth in height. A button right of the corner point (RTPt
    // for the top row, RBPt for lower rows) moves right by the growth in width. For example, with
    // a skin width of 100 and Width 160, a button at Left 80 past RTPt.X 70 moves to 140.
    const int dw = Width() - G.SkinRect.Width(), dh = Height() - G.SkinRect.Height();
    TRect r = R;
    int edge = G.RTPt.X;
    if (r.Top > G.LTPt.Y) {
        r.Top += dh;
        r.Bottom += dh;
        edge = G.RBPt.X;
    }
    if (edge < r.Left) {
        r.Left += dw;
        r.Right += dw;
    }
    return r;
}

void TskSkinCustomListBox::CreateControlSkinImage(TBitmap& B)
{
    TskSkinCustomControl::CreateControlSkinImage(B);
    const int dw = Width() - G.SkinRect.Width(), dh = Height() - G.SkinRect.Height();
    NewClRect = {G.ClRect.Left, G.ClRect.Top, G.ClRect.Right + dw, G.ClRect.Bottom + dh};
    TCanvas& C = *B.Canvas();
    if (!FShowCaptionButtons && !Look.UpButtonRect.IsEmpty() && G.Picture) {
        // Cover the button pictures the skin image carries.
        if (Look.DisabledButtonsRect.IsEmpty()) {
            // Without a disabled-buttons picture, the top edge between the corner points is
            // stretched over the strip as far as the up button's right edge.
            C.CopyRect(
                Rect(G.NewLTPoint.X, 0, Width() + Look.UpButtonRect.Right - G.SkinRect.Width(), NewClRect.Top - 1), &C,
                Rect(G.NewLTPoint.X, 0, G.NewRTPoint.X, NewClRect.Top - 1));
        } else {
            const TRect& a = Look.ButtonsArea;
            // Otherwise the skin's disabled-buttons picture is copied onto ButtonsArea, moved
            // right by the growth in width.
            C.CopyRect(Rect(a.Left + dw, a.Top, a.Right + dw, a.Bottom), G.Picture->Canvas(), Look.DisabledButtonsRect);
        }
    }
    if (!FCaptionMode)
        return;
    NewCaptionRect = Look.CaptionRect;
    if (FShowCaptionButtons) {
        // The caption widens with the control only when it reaches the right corner point.
        if (Look.CaptionRect.Right >= G.RTPt.X)
            NewCaptionRect.Right += dw;
        for (int i = 0; i < 3; ++i)
            Buttons[i].R = MapCaptionButtonRect(Look.ButtonPlace(i));
    } else {
        // Without buttons, the caption ends as far from the right edge as it starts from the left.
        // The button rects are emptied, so no hit-test finds them.
        NewCaptionRect.Right = Width() - Look.CaptionRect.Left;
        for (TskCBButtonX& b : Buttons)
            b.R = TRect{};
    }
    if (!Look.CaptionRect.IsEmpty()) {
        C.Font()->SetName(Look.CaptionFontName);
        C.Font()->SetHeight(Look.CaptionFontHeight);
        C.Font()->SetColor(Look.CaptionFontColor);
        C.Font()->SetStyle(Look.CaptionFontStyle);
        TskSkinData* sd = SkinData();
        // The charset comes from the skin's resource strings if there are any, and otherwise from
        // the default caption font.
        C.Font()->SetCharset(sd && sd->ResourceStrData() ? sd->ResourceStrData()->CharSet()
                                                         : FDefaultCaptionFont->Charset());
        const int middle = NewCaptionRect.Top + NewCaptionRect.Height() / 2;
        DrawCaptionText(C, NewCaptionRect, 2, middle - C.TextHeight(Caption()) / 2, middle - FGlyph->Height() / 2);
    }
    if (FShowCaptionButtons)
        for (int i = 0; i < 3; ++i)
            DrawCaptionButton(C, i);
}

void TskSkinCustomListBox::DrawCaptionButton(TCanvas& Cnvs, int I)
{
    const TskCBButtonX& b = Buttons[I];
    // With FIndex at -1, the default look is used. A hot or pressed face is drawn where
    // DrawHotOrPressedFace draws one; otherwise a plain button-face fill is drawn, then the check
    // or arrow image.
    if (FIndex == -1) {
        if (!DrawHotOrPressedFace(Cnvs, b.R, b.MouseIn, b.Down)) {
            Cnvs.Brush()->SetColor(clBtnFace);
            Cnvs.FillRect(b.R);
        }
        if (I == 2)
            DrawCheckImage(Cnvs.Handle(), b.R.Left + 4, b.R.Top + 4, 0);
        else
            DrawArrowImage(Cnvs.Handle(), b.R, 0, I == 0 ? kArrowUp : kArrowDown);
        return;
    }
    if (b.R.IsEmpty() || !G.Picture)
        return;
    TRect source;
    // The pressed picture needs both Down and MouseIn. If the hot or pressed rect is empty, or the
    // mouse is outside, the button's own place in the skin picture is used, offset by SkinRect.
    if (b.Down && b.MouseIn)
        source = Look.ButtonPressed(I);
    else if (b.MouseIn)
        source = Look.ButtonHot(I);
    if (source.IsEmpty() || !b.MouseIn) {
        const TRect& place = Look.ButtonPlace(I);
        source = Bounds(place.Left + G.SkinRect.Left, place.Top + G.SkinRect.Top, place.Width(), place.Height());
    }
    Cnvs.CopyRect(b.R, G.Picture->Canvas(), source);
}

void TskSkinCustomListBox::RedrawCaptionButton(int /*I*/)
{
    Invalidate();
}

// Caption-button input.

void TskSkinCustomListBox::TestActiveButton(int X, int Y)
{
    if (!FCaptionMode || !FShowCaptionButtons)
        return;
    // A skin whose up and down rects are both empty has no live buttons.
    if (FIndex != -1 && Look.UpButtonRect.IsEmpty() && Look.DownButtonRect.IsEmpty())
        return;
    OldActiveButton = ActiveButton;
    ActiveButton = -1;
    for (int i = 0; i < 3; ++i)
        if (Buttons[i].R.Contains(Point(X, Y))) {
            ActiveButton = i;
            break;
        }
    // While a button is held, only that button can be active, so moving off it reads as leaving
    // it.
    if (CaptureButton != -1 && ActiveButton != CaptureButton)
        ActiveButton = -1;
    // Enter and leave run only when the active button changes, not on every move.
    if (ActiveButton == OldActiveButton)
        return;
    if (OldActiveButton != -1)
        CaptionButtonLeave(OldActiveButton);
    if (ActiveButton != -1)
        CaptionButtonEnter(ActiveButton);
}

void TskSkinCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FCaptionMode && FShowCaptionButtons) {
        TestActiveButton(X, Y);
        if (ActiveButton != -1) {
            // The captured button receives the release even if the mouse has moved elsewhere.
            CaptureButton = ActiveButton;
            CaptionButtonDown(ActiveButton);
        }
    }
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinCustomListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    TestActiveButton(X, Y);
}

void TskSkinCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (CaptureButton != -1) {
        const int I = CaptureButton;
        CaptureButton = -1;
        CaptionButtonUp(I);
    }
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinCustomListBox::CaptionButtonDown(int I)
{
    Buttons[I].MouseIn = true;
    Buttons[I].Down = true;
    RedrawCaptionButton(I);
    const TNotifyEvent* events[3] = {&FOnUpButtonClick, &FOnDownButtonClick, &FOnCheckButtonClick};
    // A button with a click handler gets no auto-repeat; its handler runs once on release.
    if (*events[I])
        return;
    // Modes 1 and 2 match StepSelection's up and down. The check button gets 0, so it never
    // repeats.
    TimerMode = I == 0 ? 1 : I == 1 ? 2 : 0;
    if (TimerMode != 0 && HandleAllocated()) {
        WaitMode = true;
        // The first wait is shortened by the time since the message, PauseLeftSinceMessage.
        SetTimer(Handle(), 1, PauseLeftSinceMessage(kFirstRepeatMs), nullptr);
    }
}

void TskSkinCustomListBox::CaptionButtonUp(int I)
{
    TskCBButtonX& b = Buttons[I];
    b.Down = false;
    // MouseIn stays set only if the release lands on the same button.
    if (I != ActiveButton)
        b.MouseIn = false;
    RedrawCaptionButton(I);
    const TNotifyEvent* events[3] = {&FOnUpButtonClick, &FOnDownButtonClick, &FOnCheckButtonClick};
    // A release away from the pressed button cancels it.
    if (b.MouseIn) {
        if (*events[I])
            (*events[I])(this);
        else if (I == 2)
            ListBox->Perform(CN_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), 0);
        else
            StepSelection(I == 0 ? 1 : 2);
    }
    if (TimerMode != 0)
        StopRepeatTimer();
}

void TskSkinCustomListBox::CaptionButtonEnter(int I)
{
    Buttons[I].MouseIn = true;
    RedrawCaptionButton(I);
    if (TimerMode != 0 && Buttons[I].Down && HandleAllocated())
        SetTimer(Handle(), 1, kResumeRepeatMs, nullptr);
}

void TskSkinCustomListBox::CaptionButtonLeave(int I)
{
    Buttons[I].MouseIn = false;
    RedrawCaptionButton(I);
    if (TimerMode != 0 && Buttons[I].Down && HandleAllocated())
        KillTimer(Handle(), 1);
}

void TskSkinCustomListBox::StepSelection(int mode)
{
    const int index = ItemIndex();
    // Selection stops at both ends. With no selection (index -1), down selects item 0 in a
    // non-empty list, and up does nothing.
    if (mode == 1 && index > 0)
        SetItemIndex(index - 1);
    else if (mode == 2 && index < Items()->Count() - 1)
        SetItemIndex(index + 1);
}

void TskSkinCustomListBox::RepeatTick()
{
    // The first tick only ends the long wait and switches to the steady pace. It moves no row.
    if (WaitMode) {
        RestartRepeatTimer();
        return;
    }
    StepSelection(TimerMode);
}

void TskSkinCustomListBox::RestartRepeatTimer()
{
    WaitMode = false;
    // SetTimer with the same id 1 replaces the running timer.
    SetTimer(Handle(), 1, kRepeatMs, nullptr);
}

void TskSkinCustomListBox::StopRepeatTimer()
{
    if (HandleAllocated())
        KillTimer(Handle(), 1);
    // The mode is reset even without a window handle.
    TimerMode = 0;
    WaitMode = false;
}

} // namespace tovrel
