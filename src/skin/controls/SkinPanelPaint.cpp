// How a skinned panel paints besides its skin image: the skin's background
// picture over the whole area and the transparent modes over the parent's
// background.
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ControlMessages.h"
#include "skin/controls/SkinLabelFont.h"
#include "skin/controls/SkinPanel.h"
#include "skin/data/SkinData.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/TextHelpers.h"

namespace tovrel {

namespace {

enum TArrowKind { kArrowDown = 1, kArrowUp = 2 };

void Line(TCanvas& C, int x1, int y1, int x2, int y2)
{
    C.MoveTo(x1, y1);
    C.LineTo(x2, y2);
}

} // namespace

void TskSkinPanel::SetTransparentMode(bool Value)
{
    if (transparentMode_ == Value)
        return;
    transparentMode_ = Value;
    Repaint();
    // Children's backgrounds are rechecked only at run time and not while loading, since the panel
    // behind them now looks different.
    if (!ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading))
        CheckControlsBackground();
}

void TskSkinPanel::Paint()
{
    if (Width() < 1 || Height() < 1)
        return;
    // Skin data is reread on each paint so that FIndex matches the current skin. FIndex -1 means
    // no entry, and the inherited default image is painted.
    GetSkinData();
    // Transparent mode applies only with a skin entry; without one the default look is used.
    if (FIndex != -1 && transparentMode_)
        PaintTransparent();
    else if (FIndex == -1 || !PaintWholeAreaPicture())
        TskSkinCustomControl::Paint();
}

bool TskSkinPanel::PaintWholeAreaPicture()
{
    // A stretched skin without the forced background is the inherited skin image.
    if (!FForceBackground && G.Stretch.StretchEffect)
        return false;
    int w = Width(), h = Height();
    // CalcSize brings the skin geometry to the current size before any picture is drawn.
    CalcSize(w, h);
    const TRect whole{0, 0, Width(), Height()};
    // Only a borderless, captionless panel with resize mode 1, forced background and a skin
    // picture takes this path.
    if (FBorderStyle == TskSkinBorderStyle::bvNone && G.ResizeMode == 1 && !FCaptionMode && FForceBackground &&
        G.Picture) {
        // No border and no caption: the entry's client block over the whole panel.
        const TRect block = Rect(G.SkinRect.Left + G.ClRect.Left, G.SkinRect.Top + G.ClRect.Top,
                                 G.SkinRect.Left + G.ClRect.Right, G.SkinRect.Top + G.ClRect.Bottom);
        DrawBlockOver(*Canvas(), whole, G.Picture->Canvas(), block, G.Stretch);
        return true;
    }
    // Otherwise the picture chosen by BGPictureIndex fills the whole panel. When none is active,
    // false makes Paint fall back to the inherited skin image.
    if (TBitmap* background = SkinData()->ActivePicture(BGPictureIndex)) {
        DrawBlockOver(*Canvas(), whole, background->Canvas(), {0, 0, background->Width(), background->Height()},
                      G.Stretch);
        return true;
    }
    return false;
}

TColor TskSkinPanel::GetStdLabelFontColor() const
{
    TskSkinLabelFont label;
    label.GetSkinData(SkinData(), "stdlabel");
    // FIndex -1 means the skin has no "stdlabel" entry.
    return label.FIndex != -1 ? label.FontColor : SkinData()->SkinColors().cBtnText();
}

void TskSkinPanel::PaintskinTo(TCanvas* C, int X, int Y)
{
    if (Width() < 1 || Height() < 1)
        return;
    GetSkinData();
    TBitmap B(Width(), Height());
    if (FIndex == -1) {
        CreateControlDefaultImage(B);
    } else {
        // The whole image, also where the screen gets it in strips.
        const bool forced = FForceBackground;
        FForceBackground = false;
        int w = Width(), h = Height();
        CalcSize(w, h);
        CreateControlSkinImage(B);
        // The flag is restored so that on-screen painting keeps its forced background.
        FForceBackground = forced;
    }
    C->Draw(X, Y, &B);
}

void TskSkinPanel::PaintTransparent()
{
    // The parent's background, the frame and the client are composed in one buffer and copied to
    // the canvas with a single Draw.
    TBitmap buffer(Width(), Height());
    TCanvas& C = *buffer.Canvas();
    PaintParentBackground(this, C.Handle());
    if (FCaptionMode) {
        DrawTransparentGroupFrame(C);
    } else if (FBorderStyle != TskSkinBorderStyle::bvNone) {
        C.Brush()->SetStyle(bsClear);
        C.Pen()->SetColor(SkinData()->SkinColors().cBtnShadow());
        C.Rectangle(0, 0, Width(), Height());
    }
    // PaintClient draws last, over the frame. TskSkinPaintPanel overrides it.
    PaintClient(&C);
    Canvas()->Draw(0, 0, &buffer);
}

void TskSkinPanel::DrawTransparentGroupFrame(TCanvas& C)
{
    const TskSkinData& skin = *SkinData();
    C.Pen()->SetColor(skin.SkinColors().cBtnShadow());
    C.Pen()->SetWidth(1);
    C.Brush()->SetStyle(bsClear);
    UseCaptionFont(C);
    C.Font()->SetColor(GetStdLabelFontColor());

    const std::string& text = Caption();
    HDC dc = C.Handle();
    // The band is the text height plus 5. Text 13 high gives a band 18 high, with the frame's top
    // line at mid = 9.
    const int h = WideTextHeight(dc, text) + 5, W = Width(), H = Height();
    const TRect band{0, 0, W, h};
    NewCaptionRect = {5, 0, W, h};
    int x = 5;
    // The check mark starts at x 5 and the content follows 5 pixels after it. A skin without a
    // check image returns width 0, but the 5 is still added.
    if (checkedMode_)
        x += DrawSkinCheckMark(C, x, band) + 5;
    // Here the caption image goes before a glyph.
    if (const int picture = CaptionPictureSize(true).cx; picture > 0) {
        DrawCaptionPicture(C, x, band, true);
        x += picture + 2;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(C.Font()->Color()));
    RECT textRect{x, 0, W, h};
    WideDrawText(dc, text, textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    const int tw = WideTextWidth(dc, text), mid = h / 2;
    // The top line starts 3 pixels after the text. When a roll-up arrow fills the 7-pixel box
    // after the text, the line starts 12 pixels after it instead.
    int lineFrom = x + tw + 3;
    if (rollUpMode_) {
        DrawArrowImage(dc, RECT{x + tw + 3, 0, x + tw + 10, h}, ColorToRGB(C.Font()->Color()),
                       FRollUpState ? kArrowDown : kArrowUp);
        lineFrom = x + tw + 12;
    }
    Line(C, lineFrom, mid, W, mid);
    // This stub runs from 0 to 4, leaving a gap before the caption content at x 5.
    Line(C, 0, mid, 4, mid);
    // The right, bottom and left sides are one path starting at the band's middle, so the frame's
    // top edge sits at half the caption height.
    C.MoveTo(W - 1, mid);
    C.LineTo(W - 1, H - 1);
    C.LineTo(0, H - 1);
    C.LineTo(0, mid);
}

} // namespace tovrel
