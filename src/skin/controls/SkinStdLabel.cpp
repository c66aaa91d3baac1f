/*
 * A framework label that draws its caption through the skin label font. Every draw looks up the
 * skin entry named by FSkinDataName again, lets ChooseFont fill drawFont_ from the skin, default
 * and own fonts, and hands the text, rectangle and flags to the shared skin text drawing.
 * DoDrawText serves the framework's own painting with the caption. PaintSkinTo paints any text
 * into another canvas at an offset and does the background and vertical layout itself.
 */
#include "skin/controls/SkinStdLabel.h"

#include "platform/gdi/Text.h"
#include "platform/vcl/Canvas.h"
#include "skin/data/SkinData.h"

namespace tovrel {

TskSkinStdLabel::TskSkinStdLabel(TComponent* AOwner) : TCustomLabel(AOwner)
{
    // Starts transparent, so PaintSkinTo fills no background unless Transparent is turned off.
    SetTransparent(true);
}

void TskSkinStdLabel::SetSkinData(TskSkinData* Value)
{
    // Stored even when null; only a non-null value runs the lookup, re-size and repaint.
    FSD = Value;
    if (Value != nullptr)
        ChangeSkinData();
}

void TskSkinStdLabel::SetEllipsType(TskEllipsType Value)
{
    if (FEllipsType == Value)
        return;
    FEllipsType = Value;
    Invalidate();
}

void TskSkinStdLabel::ChangeSkinData()
{
    TskSkinLabelFont::GetSkinData(FSD, FSkinDataName);
    // Re-sized before the repaint, so the painted bounds fit the new entry's font.
    if (AutoSize())
        AdjustBounds();
    Repaint();
}

void TskSkinStdLabel::DrawLabelText(TCanvas& canvas, std::string text, TRect& rect, UINT flags)
{
    // Looked up on every draw, so measuring and painting both use the current entry even when
    // ChangeSkinData has not run.
    TskSkinLabelFont::GetSkinData(FSD, FSkinDataName);
    // An empty label keeps one line of height.
    if ((flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&")))
        text += ' ';
    // Ellipsis flags go into measuring as well, so a DT_CALCRECT result matches the drawn text.
    if (FEllipsType == sketEndEllips)
        flags |= DT_END_ELLIPSIS;
    else if (FEllipsType == sketPathEllips)
        flags |= DT_PATH_ELLIPSIS;
    flags = DrawTextBiDiModeFlags(flags);
    ChooseFont(*drawFont_, FSD, *FDefaultFont, *Font(), FUseSkinFont, FUseSkinColor);
    TskSkinLabelFont::DrawText(canvas, *drawFont_, text, rect, flags, Enabled(), FSD);
}

void TskSkinStdLabel::DoDrawText(TRect& rect, UINT flags)
{
    DrawLabelText(*Canvas(), Caption(), rect, flags);
}

void TskSkinStdLabel::PaintSkinTo(TCanvas& C, int X, int Y, const std::string& AText)
{
    TRect r = ClientRect();
    if (!Transparent()) {
        C.Brush()->SetColor(Color());
        C.Brush()->SetStyle(bsSolid);
        C.FillRect(Rect(X, Y, X + r.Width(), Y + r.Height()));
    }
    const UINT flags = DrawTextFlags();
    // Only a centre or bottom layout measures first. For example, a client height of 40 and a text
    // height of 16 give an offset of 24: bottom moves Top down by 24, centre by 12.
    if (Layout() != tlTop) {
        TRect measured = r;
        DrawLabelText(C, AText, measured, flags | DT_CALCRECT);
        const int offset = r.Height() - measured.Height();
        r.Top += Layout() == tlBottom ? offset : offset / 2;
    }
    // The layout is worked out in client coordinates and only then moved to (X, Y) in C.
    r = Rect(r.Left + X, r.Top + Y, r.Right + X, r.Bottom + Y);
    DrawLabelText(C, AText, r, flags);
}

} // namespace tovrel
