/*
 * A graphic control that draws a list of lines as one text through the skin label font, with its
 * own alignment, vertical layout, word wrap and auto-size. Paint and AdjustBounds both build
 * DrawText flags and go through DoDrawText, measuring first with DT_CALCRECT; TextHeight then
 * removes the empty line that the list's trailing break adds. Changes of the lines, word wrap,
 * auto-size or font run AdjustBounds, which does nothing unless AutoSize is on and the component
 * is neither reading nor loading. Loaded runs it once after loading.
 */
#include "skin/controls/SkinTextLabel.h"

#include "platform/gdi/Text.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ControlMessages.h"
#include "skin/data/SkinData.h"

namespace tovrel {

TskSkinTextLabel::TskSkinTextLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Not opaque, so whatever lies beneath shows through around the text.
    ControlStyle.Exclude(csOpaque);
    ControlStyle.Include(csReplicatable);
    SetBounds(0, 0, 65, 65);
    // Edits made through Lines() reach LinesChanged, which re-sizes and invalidates.
    FLines->OnChange = [this](TObject*) { LinesChanged(); };
}

void TskSkinTextLabel::SetSkinData(TskSkinData* Value)
{
    FSD = Value;
    if (Value != nullptr)
        ChangeSkinData();
}

void TskSkinTextLabel::ChangeSkinData()
{
    TskSkinLabelFont::GetSkinData(FSD, FSkinDataName);
    if (FAutoSize)
        AdjustBounds();
    Repaint();
}

void TskSkinTextLabel::SetLines(const TStrings* Value)
{
    FLines->Assign(Value);
    Repaint();
}

void TskSkinTextLabel::LinesChanged()
{
    AdjustBounds();
    Invalidate();
}

void TskSkinTextLabel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TskSkinTextLabel::SetLayout(TTextLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    Invalidate();
}

void TskSkinTextLabel::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TskSkinTextLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    AdjustBounds();
}

void TskSkinTextLabel::DoDrawText(TRect& rect, UINT flags)
{
    // Looked up on every draw, so measuring and painting both use the current skin entry.
    TskSkinLabelFont::GetSkinData(FSD, FSkinDataName);
    flags = DrawTextBiDiModeFlags(flags);
    ChooseFont(*drawFont_, FSD, *FDefaultFont, *Font(), FUseSkinFont, FUseSkinColor);
    TskSkinLabelFont::DrawText(*Canvas(), *drawFont_, GetLabelText(), rect, flags, Enabled(), FSD);
}

int TskSkinTextLabel::TextHeight(const TRect& measured)
{
    // What a trailing break adds to one line, so it holds however the text
    // drawing counts the empty line after the break.
    TRect letter = Rect(0, 0, 0, 0), broken = letter;
    // Both texts are measured with the current font. For example, a line height of 16 and 32 for
    // the broken text take 16 off the bottom; a drawing that does not count the empty line gives
    // equal heights and takes off nothing.
    TskSkinLabelFont::DrawText(*Canvas(), *drawFont_, "A", letter, DT_CALCRECT, true, FSD);
    TskSkinLabelFont::DrawText(*Canvas(), *drawFont_, "A\r\n", broken, DT_CALCRECT, true, FSD);
    return measured.Bottom - (broken.Height() - letter.Height());
}

void TskSkinTextLabel::Paint()
{
    TRect r = ClientRect();
    UINT flags = DT_EXPANDTABS;
    if (FWordWrap)
        flags |= DT_WORDBREAK;
    flags |= FAlignment == taRightJustify ? DT_RIGHT : FAlignment == taCenter ? DT_CENTER : DT_LEFT;
    if (FLayout != tlTop) {
        TRect measured = r;
        DoDrawText(measured, flags | DT_CALCRECT);
        // Measured against the whole control height: height 65 with text 32 moves a bottom layout
        // down by 33 and a centre layout by 16.
        const int offset = Height() - TextHeight(measured);
        r.Top += FLayout == tlBottom ? offset : offset / 2;
    }
    DoDrawText(r, flags);
}

void TskSkinTextLabel::AdjustBounds()
{
    // While reading or loading, the component's properties may be incomplete; Loaded calls
    // AdjustBounds once they are all set.
    if (!FAutoSize || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading))
        return;
    TRect r = ClientRect();
    DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0));
    // The client rectangle starts at 0, so the measured Right is the width.
    const int width = r.Right;
    const int height = TextHeight(r);
    int left = Left();
    // Under right-to-left reading, left and right justification swap; centre stays.
    const TAlignment alignment = UseRightToLeftAlignment() && FAlignment != taCenter
                                     ? (FAlignment == taLeftJustify ? taRightJustify : taLeftJustify)
                                     : FAlignment;
    // Right-justified text keeps its right edge: Left 10, Width 65 and a text width of 40 give a
    // new Left of 35.
    if (alignment == taRightJustify)
        left += Width() - width;
    SetBounds(left, Top(), width, height);
}

void TskSkinTextLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TskSkinTextLabel::WndProc(TMessage& message)
{
    // Re-sized and repainted before the framework sees the font change.
    if (message.Msg == CM_FONTCHANGED) {
        AdjustBounds();
        Invalidate();
    }
    TGraphicControl::WndProc(message);
}

} // namespace tovrel
