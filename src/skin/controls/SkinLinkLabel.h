#pragma once
// A label standing for a web or mail address: underlined caption, hover
// colour or a glow while the pointer is over it, the hand cursor, and a click
// that opens URL through the shell launcher (xdg-open run directly, never a
// shell). Font and colours come from the skin's label entry ("stdlabel").
#include "platform/ctrls/Label.h"
#include "platform/vcl/ComponentRef.h"
#include "skin/controls/SkinLabelFont.h"
#include "skin/data/SkinData.h"

#include <memory>
#include <string>

namespace tovrel {

// The skin entry's font (FontName, FontStyle, FontHeight, FontColor,
// ActiveFontColor) is the label's own, copied by GetSkinData.
class TskSkinLinkLabel : public TCustomLabel, private TskSkinLabelFont {
public:
    explicit TskSkinLinkLabel(TComponent* AOwner);

    TskSkinData* SkinData() const { return FSD; }
    // Stores; a skin data runs ChangeSkinData.
    void SetSkinData(TskSkinData* Value);
    std::string SkinDataName = "stdlabel";
    bool UseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }
    // Draws a glow round the hovered text; the text sits GlowSize lower at all times.
    bool GlowEffect() const { return FGlowEffect; }
    void SetGlowEffect(bool Value) { FGlowEffect = Value; }
    int GlowSize() const { return FGlowSize; }
    void SetGlowSize(int Value) { FGlowSize = Value; }
    TColor DefaultActiveFontColor() const { return FDefaultActiveFontColor; }
    void SetDefaultActiveFontColor(TColor Value) { FDefaultActiveFontColor = Value; }
    std::string URL;
    bool UseUnderLine() const { return FUseUnderLine; }
    void SetUseUnderLine(bool Value);
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(const TFont* Value) { FDefaultFont->Assign(Value); }
    bool MouseIn() const { return FMouseIn; }

    void ChangeSkinData();
    // Looks the entry up and copies its font.
    void GetSkinData();
    // The font the caption is drawn with at the last paint (for tests).
    const TFont& DrawFont() const { return *drawFont_; }

    void Click() override;

protected:
    void DoDrawText(TRect& rect, UINT flags) override;
    void WndProc(TMessage& message) override;

private:
    TComponentRef<TskSkinData> FSD{*this};
    std::unique_ptr<TFont> FDefaultFont = std::make_unique<TFont>();
    std::unique_ptr<TFont> drawFont_ = std::make_unique<TFont>();
    bool FUseSkinFont = true;
    bool FGlowEffect = false;
    int FGlowSize = 7;
    TColor FDefaultActiveFontColor = clBlue;
    bool FUseUnderLine = true;
    bool FMouseIn = false;
};

} // namespace tovrel
