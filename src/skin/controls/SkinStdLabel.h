#pragma once
// A standard label that takes its font and colour from the skin entry
// "stdlabel" and otherwise draws as the framework label does.
#include "platform/ctrls/Label.h"
#include "platform/vcl/ComponentRef.h"
#include "skin/controls/SkinLabelFont.h"

#include <memory>

namespace tovrel {

class TskSkinData;

enum TskEllipsType : std::uint8_t { sketNone, sketEndEllips, sketPathEllips };

class TskSkinStdLabel : public TCustomLabel, public TskSkinLabelOptions, protected TskSkinLabelFont {
public:
    explicit TskSkinStdLabel(TComponent* AOwner);

    TskSkinData* SkinData() const { return FSD; }
    // Stores; a skin data runs ChangeSkinData.
    void SetSkinData(TskSkinData* Value);
    TskEllipsType EllipsType() const { return FEllipsType; }
    void SetEllipsType(TskEllipsType Value);

    // Looks the entry up again, re-sizes to the text when AutoSize, repaints.
    void ChangeSkinData();
    // Paints AText in place of the caption into C at (X, Y).
    void PaintSkinTo(TCanvas& C, int X, int Y, const std::string& AText);

    const TskSkinLabelFont& SkinFont() const { return *this; }

protected:
    void DoDrawText(TRect& rect, UINT flags) override;

private:
    void DrawLabelText(TCanvas& canvas, std::string text, TRect& rect, UINT flags);

    TskEllipsType FEllipsType = sketNone;
    TComponentRef<TskSkinData> FSD{*this};
};

} // namespace tovrel
