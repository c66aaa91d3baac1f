#pragma once
// What the light skinned controls (labels, bevel) take from their skin entry:
// the shared entry lookup, and for the labels the font copied from a
// "stdlabel" entry and the way they draw text with it.
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/GraphicsTypes.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinEntryLookup.h"

#include <memory>
#include <string>
#include <string_view>

namespace tovrel {

class TskSkinData;
class TCanvas;

// The font part of a label's skin entry, looked up again before every drawing.
class TskSkinLabelFont {
public:
    int FIndex = -1;
    std::string FontName;
    TFontStyles FontStyle;
    int FontHeight = 0;
    TColor FontColor = 0;
    TColor ActiveFontColor = 0;

    // Looks the entry up and copies its font; an entry of another kind counts
    // as none (FIndex -1).
    void GetSkinData(const TskSkinData* skinData, std::string_view name);

    // The font a label draws with: without an entry DefaultFont (or the
    // label's own font), with one the entry's face and colour as the two
    // switches ask; the character set is the skin's string table's, else
    // DefaultFont's.
    void ChooseFont(TFont& target, const TskSkinData* skinData, const TFont& defaultFont, const TFont& ownFont,
                    bool useSkinFont, bool useSkinColor) const;

    // Draws text in rect with font, or with DT_CALCRECT measures it on a
    // screen DC (so an unplaced label can size itself). Disabled text is
    // embossed in the skin's highlight and shadow colours, or the system's
    // without an entry.
    void DrawText(TCanvas& canvas, TFont& font, std::string_view text, TRect& rect, UINT flags, bool enabled,
                  const TskSkinData* skinData) const;
};

// The switches a skinned label offers: which entry it draws from, whether it
// takes the entry's font and colour, and the font without an entry.
class TskSkinLabelOptions {
public:
    const std::string& SkinDataName() const { return FSkinDataName; }
    void SetSkinDataName(std::string Value) { FSkinDataName = std::move(Value); }
    bool UseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }
    bool UseSkinColor() const { return FUseSkinColor; }
    void SetUseSkinColor(bool Value) { FUseSkinColor = Value; }
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    // Copies the font; no repaint.
    void SetDefaultFont(const TFont* Value) { FDefaultFont->Assign(Value); }

protected:
    std::string FSkinDataName = "stdlabel";
    bool FUseSkinFont = true;
    bool FUseSkinColor = true;
    std::unique_ptr<TFont> FDefaultFont = std::make_unique<TFont>();
    // The font of the last drawing, chosen by ChooseFont.
    std::unique_ptr<TFont> drawFont_ = std::make_unique<TFont>();
};

} // namespace tovrel
