/*
 * Gives skinned labels their font from a label skin entry and draws text with it. GetSkinData
 * resolves the entry index and copies the entry's font fields. ChooseFont merges those fields with
 * the label's default and own fonts as the two switches ask. DrawText then either measures on a
 * screen DC or paints, embossing disabled text. GetSkinData has to run before the other two, since
 * both read FIndex to tell skinned from default.
 */
#include "skin/controls/SkinLabelFont.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Canvas.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"

namespace tovrel {

void TskSkinLabelFont::GetSkinData(const TskSkinData* skinData, std::string_view name)
{
    FIndex = FindSkinEntry(skinData, name);
    if (FIndex < 0)
        return;
    // The index alone does not prove the kind of entry, so the cast is checked before any field is
    // read.
    const auto* entry = dynamic_cast<const TskDataSkinStdLabelControl*>(skinData->CtrlList[FIndex].get());
    if (entry == nullptr) {
        // Drawn as without an entry, not with fonts left from an earlier one.
        FIndex = -1;
        return;
    }
    FontName = entry->FontName;
    FontStyle = entry->FontStyle;
    FontHeight = entry->FontHeight;
    FontColor = entry->FontColor;
    ActiveFontColor = entry->ActiveFontColor;
}

void TskSkinLabelFont::ChooseFont(TFont& target, const TskSkinData* skinData, const TFont& defaultFont,
                                  const TFont& ownFont, bool useSkinFont, bool useSkinColor) const
{
    // With no entry the colour is left as the chosen font's own, since neither branch below runs.
    if (FIndex < 0) {
        target.Assign(useSkinFont ? &defaultFont : &ownFont);
    } else {
        // The label's own font is the base, so any property the entry does not set stays the
        // label's.
        target.Assign(&ownFont);
        if (useSkinFont) {
            target.SetName(FontName);
            target.SetStyle(FontStyle);
            target.SetHeight(FontHeight);
        }
        target.SetColor(useSkinColor ? FontColor : ownFont.Color());
    }
    const TskResourceStrData* strings = skinData != nullptr ? skinData->ResourceStrData() : nullptr;
    // The character set is set on both paths, overriding whatever the assigned font carried.
    target.SetCharset(strings != nullptr ? strings->CharSet() : defaultFont.Charset());
}

void TskSkinLabelFont::DrawText(TCanvas& canvas, TFont& font, std::string_view text, TRect& rect, UINT flags,
                                bool enabled, const TskSkinData* skinData) const
{
    RECT r = rect;
    // Measuring needs no canvas: the font is selected into a screen DC, restored and released, and
    // only the rect is written back.
    if (flags & DT_CALCRECT) {
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, font.Handle());
        DrawTextEx(screen, text, &r, flags, nullptr);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        rect = r;
        return;
    }
    canvas.SetFont(&font);
    canvas.Brush()->SetStyle(bsClear);
    if (!enabled) {
        const bool skinned = FIndex >= 0 && skinData != nullptr;
        // The highlight copy goes one pixel down and right first; the normal pass below then draws
        // over it in the shadow colour, giving the embossed look.
        RECT light = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
        canvas.Font()->SetColor(skinned ? skinData->SkinColors().cBtnHighLight() : clBtnHighlight);
        DrawTextEx(canvas.Handle(), text, &light, flags, nullptr);
        canvas.Font()->SetColor(skinned ? skinData->SkinColors().cBtnShadow() : clBtnShadow);
    }
    DrawTextEx(canvas.Handle(), text, &r, flags, nullptr);
    rect = r;
}

} // namespace tovrel
