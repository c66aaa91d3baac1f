#pragma once
// Windowed skinned control with a resizable skin image and a window region
// from the entry's mask.
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinCustomized.h"

namespace tovrel {

class TskSkinCustomControl : public TskSkinCustomized<TskSkinControl> {
public:
    explicit TskSkinCustomControl(TComponent* AOwner) : TskSkinCustomized(AOwner) {}

    bool ForcebackGround() const { return FForceBackground; }
    void SetForcebackGround(bool Value) { FForceBackground = Value; }
    bool DrawbackGround() const { return FDrawbackground; }
    void SetDrawbackGround(bool Value) { FDrawbackground = Value; }
    bool HasRegion() const { return FRgn != nullptr; }

protected:
    // With a nine-slice entry, paint only the border strips and lay the
    // client block straight onto the screen (controls that hold child windows,
    // where a control-sized bitmap would be large and mostly covered).
    bool FForceBackground = false;
    // In that mode, whether the client block is laid down at all.
    bool FDrawbackground = true;

    void Paint() override;
    void SetControlRegion() override;
    void StretchedResize() override { CheckControlsBackground(); }
    bool PaintsBackgroundDirectly() const override { return FForceBackground; }

private:
    void PaintBorderStrips();

    // The window region set on the control (the window layer owns it), or null.
    HRGN FRgn = nullptr;
};

} // namespace tovrel
