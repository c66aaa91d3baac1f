// The skinned edit's drawing: the frame image of the whole window (painted
// into the non-client area with the text area clipped out), the client
// background under the text, and the button of ButtonMode.
#include "skin/controls/SkinEdit.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Bitmap.h"
#include "platform/wm/Paint.h"
#include "skin/controls/SkinButtonFace.h"
#include "skin/controls/SkinButtonImage.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/SkinImageBuilders.h"

#include <algorithm>

namespace tovrel {

// The strip path. Without a skin entry it draws a two-line default frame (shadow, then face)
// around a fill of FDefaultColor and leaves the button column to the default button face. With an
// entry it draws the skin image built across the full width, then, when buttonStates asks, the
// button's state picture over it.
void TskSkinCustomEdit::PaintSkinFrameStrip(TBitmap& B, bool hot, bool buttonStates)
{
    TCanvas& c = *B.Canvas();
    if (!HasEntry()) {
        // The button takes the columns from FButtonRect.Left to the right edge, so the default
        // frame stops there. For example, a width of 120 with the button at 100 gives a frame 100
        // pixels wide.
        const int bw = FButtonMode ? Width() - FButtonRect.Left : 0;
        const TRect r = Rect(0, 0, Width() - bw, Height());
        c.Brush()->SetColor(clBtnShadow);
        c.FrameRect(r);
        c.Brush()->SetColor(clBtnFace);
        c.FrameRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
        c.Brush()->SetColor(FDefaultColor);
        c.FillRect(Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2));
        if (FButtonMode)
            DrawDefaultButtonFace(c, FButtonRect, FButtonActive, FButtonActive && FButtonDown);
        return;
    }
    if (!Picture)
        return;
    TBitmap strip;
    // CreateHSkinImage keeps LOffset and ROffset pixels of the skin rect at the ends and fills the
    // middle out to Width(). The hot look takes ActiveSkinRect.
    CreateHSkinImage(LOffset, ROffset, strip, *Picture, hot ? ActiveSkinRect : SkinRect, Width(), StretchEffect);
    c.Draw(0, 0, &strip);
    if (!FButtonMode || !buttonStates)
        return;
    // The button picture is chosen in this order: disabled (only when the skin has one), then
    // pressed while active, then active. An idle, enabled button gets no rect, so nothing is
    // copied and the strip's own button shows.
    TRect source;
    if (!Enabled() && !IsNullRect(UnEnabledButtonRect))
        source = UnEnabledButtonRect;
    else if (FButtonDown && FButtonActive)
        source = DownButtonRect;
    else if (FButtonActive)
        source = ActiveButtonRect;
    if (!IsNullRect(source))
        c.CopyRect(FButtonRect, Picture->Canvas(), source);
}

void TskSkinCustomEdit::PaintSkinFrameStretch(TBitmap& B, bool hot)
{
    if (Picture) {
        TBitmap frame(Width(), Height());
        CreateStretchImage(frame, *Picture, hot ? ActiveSkinRect : SkinRect, ClRect, false);
        B.Canvas()->Draw(0, 0, &frame);
    }
    if (FButtonMode)
        DrawEditButton(*B.Canvas(), FButtonRect);
}

// Draws nothing when the skin data has neither of the two named button entries.
void TskSkinCustomEdit::DrawEditButton(TCanvas& C, const TRect& R)
{
    if (const auto* entry = FindButtonEntry(FSD, {"editbutton", "resizebutton"}))
        DrawButtonEntryImage(C, *FSD, *entry, R, FButtonActive, FButtonDown);
}

void TskSkinCustomEdit::PaintFrameImage(TBitmap& B, bool hot, bool buttonStates)
{
    // B is sized to the window before either path draws into it. The strip path also serves the
    // no-entry case; the stretch path serves skinned entries that do not use the skin font.
    B.SetSize(Width(), Height());
    if (UseSkinFont || !HasEntry())
        PaintSkinFrameStrip(B, hot, buttonStates);
    else
        PaintSkinFrameStretch(B, hot);
}

// Skin data and edit rects are refreshed first, because both paint paths read FButtonRect and the
// clip reads FEditRect. SaveDC and RestoreDC undo the text-area clip, so the caller's DC keeps its
// own clip region afterwards.
void TskSkinCustomEdit::PaintFrame(HDC dc, bool excludeText)
{
    GetSkinData();
    CalcEditRects();
    if (Width() <= 0 || Height() <= 0)
        return;
    TBitmap image;
    PaintFrameImage(image, HotLook());
    const int saved = SaveDC(dc);
    if (excludeText)
        ExcludeClipRect(dc, FEditRect.Left, FEditRect.Top, FEditRect.Right, FEditRect.Bottom);
    BitBlt(dc, 0, 0, Width(), Height(), image.Canvas()->Handle(), 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
}

// The background is composed off-screen, image buttons included, and copied to the DC in one
// BitBlt.
void TskSkinCustomEdit::PaintEditBackground(HDC dc)
{
    const TRect client = ClientRect();
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    GetSkinData();
    TBitmap back(client.Width(), client.Height());
    TCanvas& c = *back.Canvas();
    if (!HasEntry() || !Picture) {
        c.Brush()->SetColor(FDefaultColor);
        c.FillRect(client);
    } else {
        const TRect look = HotLook() ? ActiveSkinRect : SkinRect;
        // The part of the current look that lies under the text area, found by offsetting ClRect
        // into the look. For example, a look at (10,20) and a ClRect of (3,4,50,18) give a piece
        // of (13,24,60,38).
        const TRect piece =
            Rect(look.Left + ClRect.Left, look.Top + ClRect.Top, look.Left + ClRect.Right, look.Top + ClRect.Bottom);
        // This is how much of the left fixed end reaches into the client piece. For example,
        // LOffset 5 with ClRect.Left 3 leaves 2; an end that lies wholly outside the piece gives
        // 0.
        const int left = std::max(0, LOffset - ClRect.Left);
        // The right end is worked out the same way from the skin width. For example, a skin 60
        // wide with ClRect.Right 50 and ROffset 12 leaves 2.
        const int right = std::max(0, ClRect.Right + ROffset - SkinRect.Width());
        TBitmap strip;
        CreateHSkinImage(left, right, strip, *Picture, piece, client.Width(), StretchEffect);
        // With the skin font the strip is drawn at its own height; otherwise it is stretched to
        // fill the client rect.
        if (UseSkinFont)
            c.Draw(0, 0, &strip);
        else
            c.StretchDraw(client, &strip);
    }
    DrawImageButtons(c);
    BitBlt(dc, 0, 0, client.Width(), client.Height(), c.Handle(), 0, 0, SRCCOPY);
}

void TskSkinCustomEdit::PaintWindow(HDC dc)
{
    // Only the disabled state is painted here. The text is drawn over the existing DC with a clear
    // brush, in the disabled font colour.
    if (Enabled()) {
        TskCustomEdit::PaintWindow(dc);
        return;
    }
    TCanvas c;
    c.SetHandle(dc);
    if (HasEntry() && UseSkinFont) {
        c.Font()->SetName(FontName);
        c.Font()->SetHeight(FontHeight);
        c.Font()->SetStyle(FontStyle);
        c.Font()->SetColor(DisabledFontColor);
    } else {
        c.SetFont(FDefaultFont.get());
        c.Font()->SetColor(HasEntry() ? DisabledFontColor : clGrayText);
    }
    c.Font()->SetCharset(SkinTextCharset());
    c.Brush()->SetStyle(bsClear);
    // The text is laid out in a rect of the edit area's size, placed at the DC's origin.
    const TRect r = Rect(0, 0, FEditRect.Width(), FEditRect.Height());
    const std::string text = Text();
    const int width = c.TextWidth(text);
    // Left alignment starts 2 pixels in, and right alignment ends 1 pixel short of the edge.
    // Centring uses halves: for a width of 100 and text 40 wide, x is 30.
    int x = r.Left + 2;
    if (FAlignment == taRightJustify)
        x = r.Right - width - 1;
    else if (FAlignment == taCenter)
        x = r.Left + r.Width() / 2 - width / 2;
    c.TextRect(r, x, 0, text);
    // The handle is detached, so the canvas holds no handle to the caller's DC after returning.
    c.SetHandle(nullptr);
}

// Renders the edit as it would look holding AText: the normal, unhot frame, then the text in the
// skin or default font. The result is copied onto C at (X, Y).
void TskSkinCustomEdit::PaintSkinTo(TCanvas& C, int X, int Y, const std::string& AText)
{
    GetSkinData();
    CalcEditRects();
    if (Width() <= 0 || Height() <= 0)
        return;
    TBitmap image;
    // The copy shows the skin's picture of the button as it stands, in no state.
    PaintFrameImage(image, false, false);
    TCanvas& c = *image.Canvas();
    if (!HasEntry() || !UseSkinFont) {
        c.SetFont(FDefaultFont.get());
    } else {
        c.Font()->SetName(FontName);
        c.Font()->SetStyle(FontStyle);
        c.Font()->SetHeight(FontHeight);
        c.Font()->SetColor(FontColor);
    }
    c.Font()->SetCharset(SkinTextCharset());
    c.Brush()->SetStyle(bsClear);
    // The text keeps clear of the image buttons at either end.
    TRect t = FEditRect;
    if (FImages) {
        // Each image button in use takes its image width plus 2 from the text rect, as
        // LayoutImageButtons does for the live edit.
        const int room = FImages->Width() + 2;
        if (FLeftImageIndex >= 0)
            t.Left += room;
        if (FRightImageIndex >= 0)
            t.Right -= room;
    }
    const int width = c.TextWidth(AText);
    int x = t.Left + 2;
    // Unlike PaintWindow, right-aligned text here ends flush with the rect, and centred text is
    // shifted 2 pixels right.
    if (FAlignment == taRightJustify)
        x = t.Right - width;
    else if (FAlignment == taCenter)
        x = t.Left + 2 + t.Width() / 2 - width / 2;
    c.TextRect(t, x, t.Top, AText);
    C.Draw(X, Y, &image);
}

} // namespace tovrel
