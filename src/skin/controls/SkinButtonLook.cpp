/*
 * Shared look helpers for skinned buttons. They fill a rectangle with a one-pixel frame, draw the
 * four default faces of a pressable element, and copy a skin button entry into TskButtonEntryLook
 * with its fallbacks. They also choose the caption colour and font for a button state and pick a
 * picture from a glyph strip. ReadButtonEntry fills the look struct first; StateFontColor and
 * SetCaptionFont then only read it while painting.
 */
#include "skin/controls/SkinButtonLook.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

void FillFramed(TCanvas& canvas, const TRect& r, TColor frame, TColor fill)
{
    // FrameRect draws with the brush colour, so the brush is recoloured between the two calls. The
    // frame must come after the fill, or the fill would paint over it.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(fill);
    canvas.FillRect(r);
    canvas.Brush()->SetColor(frame);
    canvas.FrameRect(r);
}

void FillPressableFace(TCanvas& canvas, const TRect& r, TskPressableFace face)
{
    switch (face) {
    case TskPressableFace::Normal: FillFramed(canvas, r, clBtnShadow, clBtnFace); break;
    case TskPressableFace::Hot: FillFramed(canvas, r, kPressableHotFrame, kPressableHotFill); break;
    case TskPressableFace::Down: FillFramed(canvas, r, kPressableHotFrame, kPressableDownFill); break;
    case TskPressableFace::Flat: FillFramed(canvas, r, clBtnFace, clBtnFace); break;
    }
}

void TskButtonEntryLook::ReadButtonEntry(const TskDataSkinButtonControl& entry)
{
    FontName = entry.FontName;
    FontColor = entry.FontColor;
    ActiveFontColor = entry.ActiveFontColor;
    DownFontColor = entry.DownFontColor;
    FontStyle = entry.FontStyle;
    FontHeight = entry.FontHeight;
    ActiveSkinRect = IsNullRect(entry.ActiveSkinRect) ? entry.SkinRect : entry.ActiveSkinRect;
    // The pressed picture falls back to ActiveSkinRect after that field's own fallback. An entry
    // that gives only SkinRect therefore uses it for normal, hot and pressed alike.
    DownSkinRect = IsNullRect(entry.DownSkinRect) ? ActiveSkinRect : entry.DownSkinRect;
    DisabledSkinRect = entry.DisabledSkinRect;
    DisabledFontColor = entry.DisabledFontColor == FontColor ? clGray : entry.DisabledFontColor;
    Morphing = entry.Morphing;
    MorphKind = entry.MorphKind;
    AnimateSkinRect = entry.AnimateSkinRect;
    FrameCount = entry.FrameCount;
    AnimateInterval = entry.AnimateInterval;
}

TColor TskButtonEntryLook::StateFontColor(bool enabled, bool useSkinFontColor, TColor defaultColor, bool down,
                                          bool mouseIn) const
{
    if (enabled && !useSkinFontColor)
        return defaultColor;
    if (!enabled)
        return DisabledFontColor;
    // Both down and mouseIn are needed: a button held down with the pointer dragged off it shows
    // the hot or normal colour instead.
    if (down && mouseIn)
        return DownFontColor;
    return mouseIn ? ActiveFontColor : FontColor;
}

void TskButtonEntryLook::SetCaptionFont(TCanvas& canvas, const TFont* defaultFont, bool useEntryFont,
                                        TskSkinData* skin) const
{
    canvas.SetFont(defaultFont);
    if (useEntryFont) {
        canvas.Font()->SetName(FontName);
        canvas.Font()->SetHeight(FontHeight);
        canvas.Font()->SetStyle(FontStyle);
    }
    const TskResourceStrData* strings = skin != nullptr ? skin->ResourceStrData() : nullptr;
    // The charset comes from the skin's resource strings when the skin has them, and otherwise
    // from defaultFont, whether or not the entry's font was applied.
    canvas.Font()->SetCharset(strings != nullptr ? strings->CharSet() : defaultFont->Charset());
}

int GetGlyphNum(bool down, bool mouseIn, bool enabled, int numGlyphs)
{
    // Tests run in order. With numGlyphs 4, down and in gives 3, and in but not down gives 4. A
    // disabled button under the pointer with 4 glyphs also gets 4, because the hot test comes
    // first. A 2-glyph strip disabled gives 2.
    if (down && mouseIn && numGlyphs > 2)
        return 3;
    if (mouseIn && numGlyphs > 3)
        return 4;
    if (!enabled && numGlyphs > 1)
        return 2;
    return 1;
}

} // namespace tovrel
