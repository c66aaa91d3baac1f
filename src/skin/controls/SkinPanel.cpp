/*
 * Implements a skinned panel that paints one of two looks. With no skin entry (FIndex of -1) it
 * draws a default bevel and an optional caption band; otherwise it builds its image from the skin
 * entry's pictures, caption rectangle and font. The caption band can hold a check box and a
 * roll-up arrow, and MouseUp toggles both when the band is clicked. Rolling up stores the full
 * height and the size constraints, hides every child and shrinks the panel to its frame.
 * AdjustClientRect works out the children's area in the same two ways. A paint panel passes
 * drawing on to OnPanelPaint, and a group box is a panel whose caption is always on.
 */
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinEraseAnswer.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ControlMessages.h"
#include "platform/wm/Styles.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinPanelEntries.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/draw/TextHelpers.h"

namespace tovrel {

namespace {

// Passed to DrawArrowImage: down while the panel is rolled up, up otherwise.
enum TArrowKind { kArrowDown = 1, kArrowUp = 2 };

// Lines run up the left edge and along the top in topLeft, then down the right and back along the
// bottom in bottomRight; Right and Bottom are exclusive, hence the -1. For r{0,0,10,5} the right
// column is x=9 and the bottom row is y=4.
void FrameLines(TCanvas& C, const TRect& r, TColor topLeft, TColor bottomRight)
{
    C.Pen()->SetColor(topLeft);
    C.MoveTo(r.Left, r.Bottom - 1);
    C.LineTo(r.Left, r.Top);
    C.LineTo(r.Right - 1, r.Top);
    C.Pen()->SetColor(bottomRight);
    C.LineTo(r.Right - 1, r.Bottom - 1);
    C.LineTo(r.Left, r.Bottom - 1);
}

// Shrinks every side equally, so by=2 on {0,0,100,20} gives {2,2,98,18}; nothing stops a small
// rectangle from turning inside out.
TRect Inset(const TRect& r, int by)
{
    return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

// x of a text w wide in r by alignment.
int AlignedX(const TRect& r, int w, TAlignment a, int leftPad)
{
    // leftPad moves left and centred text but not right-justified text. Centred, r{10,..,110},
    // leftPad 2, w 40: 10+2+50-20 = 42.
    switch (a) {
    case TAlignment::taRightJustify: return r.Right - w;
    case TAlignment::taCenter: return r.Left + leftPad + r.Width() / 2 - w / 2;
    default: return r.Left + leftPad;
    }
}

// Single-line text from (x, y), cut at the clip rectangle on every side.
void DrawClippedText(TCanvas& C, const std::string& text, int x, int y, const TRect& clip)
{
    // The clear brush keeps the band's drawn background behind the letters.
    C.Brush()->SetStyle(bsClear);
    C.TextRect(clip, x, y, text);
}

} // namespace

TskSkinPanel::TskSkinPanel(TComponent* AOwner) : TskSkinCustomControl(AOwner), FGlyph(std::make_unique<TBitmap>())
{
    // Lets the panel hold child controls, take mouse capture and clicks, and paint opaquely.
    ControlStyle = ControlStyle + TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks,
                                                csSetCaption,      csOpaque,       csReplicatable};
    // Keeps the position and sets a 150 by 150 default size.
    SetBounds(Left(), Top(), 150, 150);
    SetSkinDataName("panel");
    // Panels hold child windows: border strips and client go straight on.
    FForceBackground = true;
}

TskSkinPanel::~TskSkinPanel() = default;

// Used by setters that change the children's area (caption mode, caption height, border) as well
// as the look.
void TskSkinPanel::RepaintAndRealign()
{
    Repaint();
    Realign();
}

void TskSkinPanel::SetCaptionMode(bool Value)
{
    FCaptionMode = Value;
    RepaintAndRealign();
}

void TskSkinPanel::SetDefaultCaptionHeight(int Value)
{
    // The caption height only shapes the default look, so a skinned panel or one without a caption
    // needs no repaint.
    FDefaultCaptionHeight = Value;
    if (FIndex == -1 && FCaptionMode)
        RepaintAndRealign();
}

void TskSkinPanel::SetDefaultAlignment(TAlignment Value)
{
    defaultAlignment_ = Value;
    if (FIndex == -1 && FCaptionMode)
        Repaint();
}

void TskSkinPanel::SetRibbonStyle(bool Value)
{
    // Setting the same value repaints nothing.
    if (ribbonStyle_ == Value)
        return;
    ribbonStyle_ = Value;
    Repaint();
}

void TskSkinPanel::SetBorderStyle(TskSkinBorderStyle Value)
{
    FBorderStyle = Value;
    if (FIndex == -1)
        RepaintAndRealign();
}

void TskSkinPanel::SetCheckedMode(bool Value)
{
    checkedMode_ = Value;
    Repaint();
}

void TskSkinPanel::SetRollUpMode(bool Value)
{
    rollUpMode_ = Value;
    if (FIndex == -1 && FCaptionMode)
        Repaint();
}

// The child controls follow the checked state only in checked mode with AutoEnabledControls set.
// OnChecked fires on every call, even when the value has not changed.
void TskSkinPanel::SetChecked(bool Value)
{
    FChecked = Value;
    if (checkedMode_)
        Repaint();
    if (AutoEnabledControls && checkedMode_)
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetEnabled(FChecked);
    if (OnChecked)
        OnChecked(this);
}

void TskSkinPanel::SetRollUpState(bool Value)
{
    // When roll-up mode is off, the state is left as it is and only constraints saved earlier are
    // put back.
    if (FRollUpState == Value)
        return;
    if (!rollUpMode_) {
        RestoreConstraints();
        return;
    }
    // The size constraints would hold the panel at its full size: they are
    // kept aside while it is rolled up (saved once, on the way up, so that
    // rolling down does not store the zeros).
    if (Value && !constraintsSaved_) {
        TSizeConstraints* c = Constraints();
        FCMaxWidth = c->MaxWidth();
        FCMinWidth = c->MinWidth();
        FCMaxHeight = c->MaxHeight();
        FCMinHeight = c->MinHeight();
        constraintsSaved_ = true;
        ApplyConstraints(0, 0, 0, 0);
    }
    // On the way down, the constraints return only after DoRollUp has set the full height again.
    FRollUpState = Value;
    DoRollUp(Value);
    if (!Value)
        RestoreConstraints();
    if (OnChangeRollUpState)
        OnChangeRollUpState(this);
}

// All four limits are set together; the zeros passed while rolled up lift them.
void TskSkinPanel::ApplyConstraints(int MaxWidth, int MinWidth, int MaxHeight, int MinHeight)
{
    TSizeConstraints* c = Constraints();
    c->SetMaxWidth(MaxWidth);
    c->SetMinWidth(MinWidth);
    c->SetMaxHeight(MaxHeight);
    c->SetMinHeight(MinHeight);
}

// Clears the flag before applying, so further calls do nothing until the next save.
void TskSkinPanel::RestoreConstraints()
{
    if (!constraintsSaved_)
        return;
    constraintsSaved_ = false;
    ApplyConstraints(FCMaxWidth, FCMinWidth, FCMaxHeight, FCMinHeight);
}

// realHeight_ of -1 means not rolled up; the two guards make a repeated call with the same value a
// no-op.
void TskSkinPanel::DoRollUp(bool ARollUp)
{
    if (ARollUp && realHeight_ == -1) {
        realHeight_ = Height();
        // Alignment stays off while the children are hidden and is turned back on only when the
        // panel unrolls.
        DisableAlign();
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetVisible(false);
        // Fresh skin fields are needed for RealClientHeight to measure the frame.
        GetSkinData();
        // The skinned look keeps only its frame and caption: Height 200 with a client height of
        // 170 gives 30. The default look keeps the caption height plus 1.
        SetHeight(FIndex == -1 ? FDefaultCaptionHeight + 1 : Height() - RealClientHeight());
    } else if (!ARollUp && realHeight_ != -1) {
        SetHeight(realHeight_);
        realHeight_ = -1;
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetVisible(true);
        EnableAlign();
    }
}

// The children's area at the current size, which is the rectangle handed to OnPanelPaint.
TRect TskSkinPanel::GetSkinClientRect() const
{
    TRect r{0, 0, Width(), Height()};
    AdjustClientRect(r);
    return r;
}

void TskSkinPanel::GetSkinData()
{
    TskSkinCustomControl::GetSkinData();
    // Reset first, so a panel without a usable entry has no background picture.
    BGPictureIndex = -1;
    const auto* entry =
        FIndex != -1 ? dynamic_cast<const TskDataSkinPanelControl*>(SkinData()->CtrlList[std::size_t(FIndex)].get())
                     : nullptr;
    // With no index, or an entry that is not a panel entry, the caption and frame fields keep
    // their earlier values.
    if (!entry)
        return;
    CaptionRect = entry->CaptionRect;
    Alignment = entry->Alignment;
    FontName = entry->FontName;
    FontStyle = entry->FontStyle;
    FontHeight = entry->FontHeight;
    FontColor = entry->FontColor;
    // A number naming no picture of the skin means none.
    BGPictureIndex = SkinData()->ActivePicture(entry->BGPictureIndex) ? entry->BGPictureIndex : -1;
    CheckImageRect = entry->CheckImageRect;
    UnCheckImageRect = entry->UnCheckImageRect;
    MarkFrameRect = entry->MarkFrameRect;
    FrameRect = entry->FrameRect;
    FrameLeftOffset = entry->FrameLeftOffset;
    FrameRightOffset = entry->FrameRightOffset;
    FrameTextRect = entry->FrameTextRect;
}

void TskSkinPanel::ChangeSkinData()
{
    TskSkinCustomControl::ChangeSkinData();
    if (FRollUpState && realHeight_ != -1) {
        // Rolled up again at the new skin's frame height, the unrolled height
        // kept; its children stay hidden and its alignment held off once.
        GetSkinData();
        SetHeight(FIndex == -1 ? FDefaultCaptionHeight + 1 : Height() - RealClientHeight());
    } else {
        // A new skin can change the frame, so the children are laid out again.
        Realign();
    }
}

void TskSkinPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The default look's border and caption band follow the size at once.
    if (FIndex == -1)
        Repaint();
}

void TskSkinPanel::CreateParams(TCreateParams& params)
{
    TskSkinCustomControl::CreateParams(params);
    // Without these class styles, Windows does not redraw the whole window on every width or
    // height change; the default look is repainted from SetBounds instead.
    params.WindowClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

// Default look or design time: the border takes one pixel on each side and the caption height
// comes off the top, or off the bottom in ribbon style. With 150x150, a raised border and caption
// height 20, the result is {1,21,149,149}.
void TskSkinPanel::AdjustClientRect(TRect& Rect) const
{
    TskSkinCustomControl::AdjustClientRect(Rect);
    if (FIndex == -1 || ComponentState().Contains(csDesigning)) {
        if (FBorderStyle != TskSkinBorderStyle::bvNone)
            Rect = Inset(Rect, 1);
        if (FCaptionMode) {
            if (ribbonStyle_)
                Rect.Bottom -= FDefaultCaptionHeight;
            else
                Rect.Top += FDefaultCaptionHeight;
        }
        return;
    }
    // A skin with a background picture, or a borderless, captionless panel with ResizeMode 1,
    // keeps the base class's rectangle.
    if (BGPictureIndex != -1 || (FBorderStyle == TskSkinBorderStyle::bvNone && !FCaptionMode && G.ResizeMode == 1))
        return;
    // At the panel's size now: the geometry keeps the size of its last paint,
    // and a panel resized before it is painted again aligns its children
    // already.
    TskSkinControlGeometry now = G;
    int w = Width(), h = Height();
    now.CalcSize(w, h, true);
    Rect = now.NewClRect;
}

// A frame border gets a band flush with the edges; other borders leave one pixel at the sides and
// the outer edge. For 150x150 with C 20: {1,1,149,20}, or {1,129,149,149} in ribbon style.
TRect TskSkinPanel::DefaultCaptionBand() const
{
    const int W = Width(), H = Height(), C = FDefaultCaptionHeight;
    if (FBorderStyle == TskSkinBorderStyle::bvFrame)
        return ribbonStyle_ ? TRect{0, H - C, W, H} : TRect{0, 0, W, C};
    return ribbonStyle_ ? TRect{1, H - C - 1, W - 1, H - 1} : TRect{1, 1, W - 1, C};
}

void TskSkinPanel::CreateControlDefaultImage(TBitmap& B)
{
    TskSkinCustomControl::CreateControlDefaultImage(B);
    TCanvas& C = *B.Canvas();
    const TRect whole{0, 0, Width(), Height()};
    switch (FBorderStyle) {
    case TskSkinBorderStyle::bvFrame: FrameLines(C, whole, clBtnShadow, clBtnShadow); break;
    case TskSkinBorderStyle::bvRaised: FrameLines(C, whole, clBtnHighlight, clBtnShadow); break;
    case TskSkinBorderStyle::bvLowered: FrameLines(C, whole, clBtnShadow, clBtnHighlight); break;
    case TskSkinBorderStyle::bvNone: break;
    }
    if (!FCaptionMode)
        return;
    const TRect band = DefaultCaptionBand();
    if (FBorderStyle == TskSkinBorderStyle::bvFrame) {
        FrameLines(C, band, clBtnShadow, clBtnShadow);
        FrameLines(C, Inset(band, 1), clBtnHighlight, clBtnFace);
    } else {
        FrameLines(C, band, clBtnShadow, clBtnHighlight);
        FrameLines(C, Inset(band, 1), clBtnHighlight, clBtnShadow);
    }
    // The text area sits two pixels inside the band, with 20 pixels kept on the left for the check
    // box and 10 on the right for the arrow drawn just past R.Right.
    TRect R = Inset(band, 2);
    if (checkedMode_)
        R.Left += 20;
    if (rollUpMode_)
        R.Right -= 10;
    C.SetFont(DefaultFont());
    if (const TskResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr)
        C.Font()->SetCharset(strings->CharSet());
    const std::string& text = Caption();
    HDC dc = C.Handle();
    // cw is the text plus its picture. The picture goes at pictureX and the text after the extra
    // width: with cw 60, tw 40 and pictureX 10, the text starts at 30.
    const int tw = WideTextWidth(dc, text), th = WideTextHeight(dc, text), cw = GetCaptionWidth(tw);
    const int y = R.Top + R.Height() / 2 - th / 2;
    const int pictureX =
        defaultAlignment_ == TAlignment::taRightJustify ? R.Right - cw : AlignedX(R, cw, defaultAlignment_, 2);
    const int x = pictureX + (cw - tw);
    if (checkedMode_) {
        // A 14-pixel box from x 5 to 19, centred on the band; the tick is drawn 3 and 2 pixels
        // inside it.
        const TRect box{5, R.Top + R.Height() / 2 - 7, 19, R.Top + R.Height() / 2 + 7};
        FrameLines(C, box, clBtnShadow, clBtnShadow);
        if (FChecked)
            DrawCheckImage(C.Handle(), box.Left + 3, box.Top + 2, ColorToRGB(clBtnText));
    }
    DrawClippedText(C, text, x, y, R);
    DrawCaptionPicture(C, pictureX, R);
    if (rollUpMode_)
        DrawArrowImage(C.Handle(), RECT{R.Right, R.Top, R.Right + 10, R.Bottom}, ColorToRGB(clBtnText),
                       FRollUpState ? kArrowDown : kArrowUp);
}

void TskSkinPanel::CreateControlSkinImage(TBitmap& B)
{
    // ResizeMode 1 with no stretch effect lets the client block fill the whole bitmap without the
    // base frame.
    if (FBorderStyle == TskSkinBorderStyle::bvNone && G.ResizeMode == 1 && !FCaptionMode && !G.Stretch.StretchEffect) {
        // No border and no caption: the entry's client block tiled over the whole panel.
        TskSkinControlGeometry whole = G;
        whole.NewClRect = Rect(0, 0, B.Width(), B.Height());
        whole.DrawClientBackground(*B.Canvas());
        return;
    }
    TskSkinCustomControl::CreateControlSkinImage(B);
    // In transparent mode the caption band is the group frame's, set as it was drawn.
    if (G.ResizeMode <= 0)
        NewCaptionRect = CaptionRect;
    else if (!transparentMode_)
        NewCaptionRect = ConvertSkinRect(CaptionRect);
    // A caption is drawn only when there is text and the skin gives a caption rectangle.
    if (!Caption().empty() && !IsNullRect(CaptionRect))
        DrawSkinCaption(*B.Canvas());
}

namespace {

// Part of the picture drawn at X, Y with its bottom-left pixel's colour left out.
void DrawTransparentImage(TCanvas& C, int X, int Y, TBitmap& picture, const TRect& part)
{
    // The part is copied into a bitmap of its own size, so transparency applies to that part
    // alone.
    TBitmap image(part.Width(), part.Height());
    image.Canvas()->CopyRect(TRect{0, 0, part.Width(), part.Height()}, picture.Canvas(), part);
    image.SetTransparent(true);
    C.Draw(X, Y, &image);
}

} // namespace

// Returns the mark's width so the caller can move the text past it, and 0 when there is no mark
// rectangle or skin picture. The mark is centred vertically in the band.
int TskSkinPanel::DrawSkinCheckMark(TCanvas& C, int X, const TRect& band) const
{
    const TRect mark = FChecked ? CheckImageRect : UnCheckImageRect;
    if (IsNullRect(mark) || !G.Picture)
        return 0;
    DrawTransparentImage(C, X, band.Top + band.Height() / 2 - mark.Height() / 2, *G.Picture, mark);
    return mark.Width();
}

void TskSkinPanel::UseCaptionFont(TCanvas& C) const
{
    if (FUseSkinFont) {
        C.Font()->SetName(FontName);
        C.Font()->SetHeight(FontHeight);
        C.Font()->SetStyle(FontStyle);
    } else {
        C.SetFont(DefaultFont());
    }
    const TskResourceStrData* strings = SkinData()->ResourceStrData();
    // The skin's resource strings choose the charset, with the default font's charset as the
    // fallback.
    C.Font()->SetCharset(strings ? strings->CharSet() : DefaultFont()->Charset());
}

// The strip is the text width plus c, where c is the strip's end pieces: FrameRect 60 wide with
// FrameTextRect 40 gives c 20, so 50-wide text gets a 70-wide strip. textX and pictureX are moved
// so the text lands inside it.
void TskSkinPanel::DrawCaptionFrameStrip(TCanvas& C, int TextWidth, int& textX, int& pictureX) const
{
    if (IsNullRect(FrameRect) || !G.Picture)
        return;
    // The strip's end pieces hold the text's margins inside it.
    const int c = FrameRect.Width() - FrameTextRect.Width();
    TBitmap strip;
    CreateHSkinImage(FrameLeftOffset, FrameRightOffset, strip, *G.Picture, FrameRect, TextWidth + c, false);
    int stripX = textX;
    switch (Alignment) {
    case TAlignment::taRightJustify:
        stripX = textX - c;
        textX = FrameTextRect.Left + textX - c;
        pictureX -= c;
        break;
    case TAlignment::taCenter:
        stripX = textX - FrameTextRect.Left - 2;
        pictureX -= FrameTextRect.Left;
        textX -= 2;
        break;
    default: textX = FrameTextRect.Left + textX; break;
    }
    // Drawn at the skin's CaptionRect.Top, not at the scaled caption top.
    C.Draw(stripX, CaptionRect.Top, &strip);
}

void TskSkinPanel::DrawSkinCaption(TCanvas& C)
{
    // Order matters: the arrow and check mark narrow R before the text is placed, and the frame
    // strip may move the text and picture before they are drawn.
    TRect R = NewCaptionRect;
    if (rollUpMode_)
        R.Right -= 12;
    if (checkedMode_)
        R.Left += DrawSkinCheckMark(C, R.Left, R) + 2;
    UseCaptionFont(C);
    C.Font()->SetColor(FontColor);
    const std::string& text = Caption();
    HDC dc = C.Handle();
    const int tw = WideTextWidth(dc, text), th = WideTextHeight(dc, text), cw = GetCaptionWidth(tw);
    int pictureX = AlignedX(R, cw, Alignment, 0);
    int x = pictureX + (cw - tw);
    // Example, centred in R{0..200} with tw 40 and cw 60: pictureX 2, text at max(80, 22) = 80.
    if (imagePosition_ == TskImagePosition::skipLeft && cw > tw) {
        // The picture at the left end, the text aligned on its own beside it.
        pictureX = R.Left + 2;
        x = std::max(AlignedX(R, tw, Alignment, 0), pictureX + (cw - tw));
    }
    if (rollUpMode_) {
        const TRect M{R.Right, R.Top, R.Right + 10, R.Bottom};
        if (!IsNullRect(MarkFrameRect) && G.Picture)
            C.CopyRect(TRect{M.Left, M.Top, M.Left + MarkFrameRect.Width(), CaptionRect.Top + MarkFrameRect.Height()},
                       G.Picture->Canvas(), MarkFrameRect);
        DrawArrowImage(C.Handle(), M, ColorToRGB(FontColor), FRollUpState ? kArrowDown : kArrowUp);
    }
    DrawCaptionFrameStrip(C, tw, x, pictureX);
    DrawClippedText(C, text, x, R.Top + R.Height() / 2 - th / 2, R);
    DrawCaptionPicture(C, pictureX, R);
}

void TskSkinPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only a left-button release counts, and only while the caption is shown. If both modes are
    // on, one click toggles both.
    if ((rollUpMode_ || checkedMode_) && FCaptionMode && Button == mbLeft) {
        // The skin's band with its right and bottom edges; the default band as drawn.
        const TRect band = ribbonStyle_ ? TRect{1, Height() - FDefaultCaptionHeight - 1, Width() - 1, Height() - 1}
                                        : TRect{1, 1, Width() - 1, FDefaultCaptionHeight};
        // A skinned panel tests the scaled caption rectangle; the default look tests its band.
        const bool inside = FIndex != -1 ? RectContainsPoint(NewCaptionRect, Point(X, Y)) : band.Contains(Point(X, Y));
        if (inside) {
            if (checkedMode_)
                SetChecked(!FChecked);
            if (rollUpMode_)
                SetRollUpState(!FRollUpState);
        }
    }
    // The base class always gets the release, whether or not it toggled anything.
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinPanel::WndProc(TMessage& Message)
{
    TskSkinCustomControl::WndProc(Message);
    // The base class handles the message first; a caption change repaints only when a caption is
    // shown.
    if ((Message.Msg == CM_TEXTCHANGED && FCaptionMode) || Message.Msg == CM_ENABLEDCHANGED)
        Repaint();
    else if (Message.Msg == WM_MOVE)
        CheckParentBackground();
}

void TskSkinPanel::CheckParentBackground()
{
    // What shows through has moved or changed: so has what the children show.
    if (!transparentMode_)
        return;
    Repaint();
    CheckControlsBackground();
}

TskSkinPaintPanel::TskSkinPaintPanel(TComponent* AOwner) : TskSkinPanel(AOwner)
{
    // A paint panel's owner draws the client, so the background is not forced.
    FForceBackground = false;
}

void TskSkinPaintPanel::WndProc(TMessage& Message)
{
    // A background erase that PaintIntoEraseDC does not handle, and every other message, take the
    // normal panel path.
    if (Message.Msg != WM_ERASEBKGND || !PaintIntoEraseDC(*this, FromWMPaint, Message))
        TskSkinPanel::WndProc(Message);
}

void TskSkinPaintPanel::PaintClient(TCanvas* Canvas)
{
    // Both image builders below call OnPanelPaint after the base image, so its drawing lies on
    // top.
    if (OnPanelPaint)
        OnPanelPaint(Canvas, GetSkinClientRect());
}

void TskSkinPaintPanel::CreateControlDefaultImage(TBitmap& B)
{
    TskSkinPanel::CreateControlDefaultImage(B);
    if (OnPanelPaint)
        OnPanelPaint(B.Canvas(), GetSkinClientRect());
}

void TskSkinPaintPanel::CreateControlSkinImage(TBitmap& B)
{
    TskSkinPanel::CreateControlSkinImage(B);
    if (OnPanelPaint)
        OnPanelPaint(B.Canvas(), GetSkinClientRect());
}

TskSkinGroupBox::TskSkinGroupBox(TComponent* AOwner) : TskSkinPanel(AOwner)
{
    SetSkinDataName("groupbox");
    // A group box always shows its caption.
    SetCaptionMode(true);
}

void TskSkinGroupBox::GetSkinData()
{
    TskSkinPanel::GetSkinData();
    // Background forcing is turned off for a skin whose client area ends above the caption's top.
    if (FIndex != -1 && G.ClRect.Bottom < CaptionRect.Top)
        FForceBackground = false;
}

} // namespace tovrel
