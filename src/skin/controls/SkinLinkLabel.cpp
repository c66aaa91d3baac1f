/*
 * Draws the link label's caption through the label font helper, tracks whether the pointer is over
 * it, and opens URL on a click. DoDrawText looks the skin entry up again on each call, so the font
 * follows the current skin even without ChangeSkinData. ChangeSkinData also resizes an autosized
 * label and repaints it. WndProc turns mouse enter and leave into the hover flag that DoDrawText
 * reads.
 */
#include "skin/controls/SkinLinkLabel.h"

#include "platform/gdi/Text.h"
#include "platform/shell/ShellLauncher.h"
#include "platform/vcl/Canvas.h"
#include "skin/draw/GlowText.h"

namespace tovrel {

TskSkinLinkLabel::TskSkinLinkLabel(TComponent* AOwner) : TCustomLabel(AOwner)
{
    SetTransparent(true);
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
    FDefaultFont->SetStyle(TFontStyles{fsUnderline});
    Font()->Assign(FDefaultFont.get());
    Cursor = crHandPoint;
}

void TskSkinLinkLabel::SetSkinData(TskSkinData* Value)
{
    FSD = Value;
    if (Value)
        ChangeSkinData();
}

void TskSkinLinkLabel::SetUseUnderLine(bool Value)
{
    if (FUseUnderLine == Value)
        return;
    FUseUnderLine = Value;
    Invalidate();
}

void TskSkinLinkLabel::GetSkinData()
{
    TskSkinLabelFont::GetSkinData(FSD, SkinDataName);
}

void TskSkinLinkLabel::ChangeSkinData()
{
    GetSkinData();
    if (AutoSize())
        AdjustBounds();
    Invalidate();
}

void TskSkinLinkLabel::Click()
{
    TCustomLabel::Click();
    // The result is not reported: an address that cannot be opened does nothing.
    if (!URL.empty())
        ShellLauncher()->Open(URL, "");
}

void TskSkinLinkLabel::DoDrawText(TRect& rect, UINT flags)
{
    GetSkinData();
    std::string text = Caption();
    // An empty caption, or a lone "&" that shows as nothing, is measured as one space, so an
    // autosized label keeps one line's height.
    if ((flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&")))
        text += ' ';
    if (!ShowAccelChar())
        flags |= DT_NOPREFIX;
    flags = DrawTextBiDiModeFlags(flags);
    TRect r = rect;
    // The shift applies when measuring too, so the rect returned by DT_CALCRECT is also GlowSize
    // lower.
    if (FGlowEffect)
        r.Top += FGlowSize, r.Bottom += FGlowSize;

    const bool skinned = FIndex != -1;
    // Colour is always taken from the entry when one exists; only the face follows FUseSkinFont.
    ChooseFont(*drawFont_, FSD, *FDefaultFont, *Font(), FUseSkinFont, true);
    const TColor glowColour = skinned ? ActiveFontColor : FDefaultActiveFontColor;
    // With a glow the text keeps its colour and the glow carries the hover colour.
    const bool hover = FMouseIn && Enabled();
    // For example, hovered and skinned with a glow, the text keeps FontColor and the glow uses
    // ActiveFontColor; hovered in the default look, the text itself turns FDefaultActiveFontColor.
    if (hover && (!skinned || !FGlowEffect))
        drawFont_->SetColor(glowColour);
    TFontStyles style = drawFont_->Style();
    // The switch rules an enabled label; a disabled one in the default look
    // keeps that look's underline.
    if (FUseUnderLine || (!skinned && !Enabled()))
        style.Include(fsUnderline);
    else
        style.Exclude(fsUnderline);
    drawFont_->SetStyle(style);

    // The glow path only paints. A hovered label is always enabled here, so skipping the embossed
    // disabled drawing loses nothing.
    if (hover && FGlowEffect && !(flags & DT_CALCRECT)) {
        Canvas()->SetFont(drawFont_.get());
        Canvas()->Brush()->SetStyle(bsClear);
        DrawGlowText(Canvas()->Handle(), r, text, FGlowSize, glowColour, 0, flags);
        return;
    }
    TskSkinLabelFont::DrawText(*Canvas(), *drawFont_, text, r, flags, Enabled(), FSD);
    // Only a measurement writes back; a paint leaves the caller's rect as it was.
    if (flags & DT_CALCRECT)
        rect = r;
}

void TskSkinLinkLabel::WndProc(TMessage& message)
{
    // The base handler runs first, and then the hover state is updated and repainted.
    TCustomLabel::WndProc(message);
    if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) {
        FMouseIn = message.Msg == CM_MOUSEENTER;
        Invalidate();
    }
}

} // namespace tovrel
