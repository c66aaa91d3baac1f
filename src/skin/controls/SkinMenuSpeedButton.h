#pragma once
// TskSkinMenuSpeedButton: a speed button that drops a skinned popup menu
// and/or an images menu under itself, shows a drop-down marker in a 15-pixel
// strip at its right edge, and stays down while its menu is open. In
// TrackButtonMode only the strip drops the menu; the rest of the button
// clicks as a plain speed button.
#include "skin/controls/SkinSpeedButton.h"
#include "skin/menus/SkinPopupMenu.h"

namespace tovrel {

enum class TskTrackPosition : std::uint8_t { sktpRight, sktpBottom };

// The width of the marker strip, and of the track part.
constexpr int kTrackStripWidth = 15;

class TskSkinMenuSpeedButton : public TskSkinSpeedButton {
public:
    explicit TskSkinMenuSpeedButton(TComponent* AOwner);

    bool NewStyle() const { return newStyle_; }
    // True also takes the "resizetoolbutton" entry.
    void SetNewStyle(bool Value);
    TskTrackPosition TrackPosition() const { return trackPosition_; }
    // Bottom takes effect only with NewStyle.
    void SetTrackPosition(TskTrackPosition Value);
    bool TrackButtonMode() const { return trackButtonMode_; }
    void SetTrackButtonMode(bool Value);
    TskSkinPopupMenu* SkinPopupMenu() const { return skinPopupMenu_; }
    void SetSkinPopupMenu(TskSkinPopupMenu* Value) { skinPopupMenu_ = Value; }
    // Also repaints the button whenever the images menu's choice changes.
    void SetSkinImagesMenu(TskSkinImagesMenu* Value);
    TskSkinImagesMenu* SkinImagesMenu() const { return FSkinImagesMenu; }
    bool UseImagesMenuImage() const { return FUseImagesMenuImage; }
    void SetUseImagesMenuImage(bool Value) { FUseImagesMenuImage = Value; }
    bool UseImagesMenuCaption() const { return FUseImagesMenuCaption; }
    void SetUseImagesMenuCaption(bool Value) { FUseImagesMenuCaption = Value; }
    TNotifyEvent OnShowTrackMenu, OnHideTrackMenu;
    // The marker as an arrow of this kind (1 left, 2 right, 3 up, 4 down)
    // instead of the skin's marker.
    bool FDrawStandardArrow = false;
    int FArrowType = 4;

    // The menu dropped by this button is open.
    bool MenuTracked() const { return FMenuTracked; }
    // Whether a left press at (X, Y) drops the menu.
    bool TrackHit(int X, int Y);
    void GetSkinData() override;

protected:
    void CreateButtonImage(TBitmap& B, const TRect& R, bool down, bool mouseIn) override;
    void CreateControlDefaultImage(TBitmap& B) override;
    TRect ContentRect(const TRect& R) const override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& message) override;

private:
    // The button draws its own strip for the generic button entries.
    bool GenericEntry() const;
    bool ResizeEntry() const;
    TRect TrackRect() const;
    TRect MarkerStrip() const;
    void DropMenu();
    void MenuClosed(bool imagesMenu = false);
    // Idle and see-through: the content and the flat marker straight onto the canvas.
    void PaintIdleTransparent();
    // Part of the state picture `source` stretched over `dest` of B.
    void DrawStatePart(TBitmap& B, const TRect& dest, const TRect& source);
    // The marker in `strip` in the canvas's font colour, moved down and right
    // by `shift` pixels: the plain arrow when asked for, else the skin's
    // `marker` picture, else the drop-down arrow.
    void DrawMarker(TCanvas& canvas, TRect strip, int shift, const TRect& marker);
    // The drop-down arrow, or the skin's `marker` picture when it has one.
    void DrawMarkerPicture(TCanvas& canvas, const TRect& strip, const TRect& marker, COLORREF arrowColor);
    // The new-style picture: the skin's "resizetoolbutton" (else "resizebutton")
    // at the button's size, its track part from "htracktoolbutton" or
    // "vtracktoolbutton" when the skin has them; nothing without either entry.
    void CreateNewStyleImage(TBitmap& B, bool down, bool mouseIn);

    bool newStyle_ = false;
    TskTrackPosition trackPosition_ = TskTrackPosition::sktpRight;
    bool trackButtonMode_ = false;
    bool FMenuTracked = false;
    TRect TrackButtonRect;
    TRect MenuMarkerRect, MenuMarkerActiveRect, MenuMarkerDownRect, MenuMarkerFlatRect;
    TColor MenuMarkerTransparentColor = 0;
    TComponentRef<TskSkinPopupMenu> skinPopupMenu_{*this};
};

} // namespace tovrel
