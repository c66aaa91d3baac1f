#pragma once
// TskFormLayerBorder: the skin's soft outer border around a skinned form,
// shown as four top-level layered windows (left, top, right, bottom) with
// per-pixel alpha images cut from the skin's layer picture and a constant
// opacity that differs for the active and the inactive form. They follow the
// form and, when the skin asks for it, resize it when dragged.
#include <array>
#include <memory>

#include "platform/vcl/Component.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/WinTypes.h"
#include "skin/forms/LayerBorderGeometry.h"

namespace tovrel {

class TCanvas;
class TskBitmap;
class TskDataSkinLayerFrame;
class TskSkinData;
class TskSkinForm;
class TskFormLayerBorder;

// One of the border's four windows: a borderless top-level layered form
// showing its image beside the form, a resize handle where the skin gives
// zones. Its class name keeps the skin's change broadcast away from it.
class TskFormLayerWindow : public TForm {
public:
    // A hidden window for AOwner's form AForm, owned by AOwner; mouse clicks
    // pass through it when the skin gives no resize zones.
    static TskFormLayerWindow* CreateEx(TskFormLayerBorder* AOwner, TCustomForm* AForm);

    // A resize drag is under way.
    bool FDown = false;
    TCustomForm* FForm = nullptr;
    // Null once the border has let the window go.
    TskFormLayerBorder* FLayerBorder = nullptr;
    // The previous and the current pointer position (screen).
    TPoint MousePos1, MousePos2;
    TskFormLayerBorderHit FHitMode = TskFormLayerBorderHit::skflhNone;
    // Set while the window lets pending messages run after a resize step.
    bool FInProcessMessages = false;
    TskFormLayerBorderType BorderType = TskFormLayerBorderType::skflLeft;

    // The form may be sized by dragging its border now.
    bool CanSizeByBorder() const;
    // The resize zone under the pointer.
    TskFormLayerBorderHit GetHitMode() const;
    // Whether one of the window's own handlers is running: freeing it then
    // would pull it from under that handler.
    bool InHandler() const { return handling_ > 0; }
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    TskFormLayerWindow(TskFormLayerBorder* AOwner, TCustomForm* AForm);
    bool HitTestEnable() const;
    void SetZoneCursor(TskFormLayerBorderHit hit);
    int handling_ = 0;
};

class TskFormLayerBorder : public TComponent {
public:
    explicit TskFormLayerBorder(TskSkinForm* AOwner);
    ~TskFormLayerBorder() override;

    // Binds the border to the skin's layer entry; none (no skin, no entry, a
    // picture the skin lacks) leaves every other call doing nothing.
    void InitFrame(TskSkinData* ASkinData, TCustomForm* AForm);
    bool HasFrame() const { return FData != nullptr; }
    // Creates the windows for the outer rectangle (X, Y, AWidth, AHeight)
    // on the screen.
    void Show(int X, int Y, int AWidth, int AHeight);
    void Hide();
    // New images and positions for the windows there are.
    void SetBounds(int X, int Y, int AWidth, int AHeight);
    void ShowWithForm();
    void SetBoundsWithForm();
    // For the form's position with the size AW x AH.
    void SetBoundsWithForm2(int AW, int AH);
    void SetBoundsWithForm3(int ALeft, int ATop, int AWidth, int AHeight);
    // Moves the windows, keeping their images.
    void MoveWithForm();
    void MoveWithForm2(int ALeft, int ATop);
    // Shows the border at no opacity and brings it up in fifteen steps, one
    // per tick of a 6-ms timer on the window layer's clock.
    void ShowWithFormAnimation();
    // The windows' images again with the opacity for the activation.
    void SetAlphaBlend();
    void SetAlphaBlend2();
    // The border is never more opaque than the form (formAlpha of 255).
    void CheckFormAlpha(int formAlpha, bool AUpdate);
    void SetActive(bool AValue, bool AUpdate);
    // The border's images for an outer size AWidth x AHeight, drawn with
    // their alpha at their places from (X, Y) on C.
    void Draw(TCanvas* C, int X, int Y, int AWidth, int AHeight);

    bool Visible() const { return FVisible; }
    // How far the windows reach beyond the form on each side.
    TskLayerBorderZones BorderSizes() const
    {
        const TRect& o = geometry_.Outer;
        return {shownFor_.Left - o.Left, shownFor_.Top - o.Top, o.Right - shownFor_.Right, o.Bottom - shownFor_.Bottom};
    }
    // The outer size last shown.
    int FWidth = 0, FHeight = 0;
    // The skin's entry gives the windows a sizing border.
    bool HasBorderRect() const;
    // The form bounds the windows were last placed for.
    TRect ShownFor() const { return shownFor_; }
    bool FActive = true;
    int CurrentAlphaBlendValue() const { return FCurrentAlphaBlendValue; }
    int CurrentInActiveAlphaBlendValue() const { return FCurrentInActiveAlphaBlendValue; }
    HWND Window(TskFormLayerBorderType type) const
    {
        const TskFormLayerWindow* w = Border(type);
        return w && w->HandleAllocated() ? const_cast<TskFormLayerWindow*>(w)->Handle() : nullptr;
    }
    // The widths of the resize zones outside the form's edges.
    TskLayerBorderZones Zones() const { return {LeftSize, TopSize, RightSize, BottomSize}; }
    TskFormLayerBorderHit HitMode(TskFormLayerBorderType type) const
    {
        const TskFormLayerWindow* w = Border(type);
        return w ? w->FHitMode : TskFormLayerBorderHit::skflhNone;
    }
    // One step of the fade begun by ShowWithFormAnimation (the timer's tick).
    void AnimationStep();

private:
    friend class TskFormLayerWindow;
    using TImages = std::array<std::unique_ptr<TskBitmap>, 4>;
    using TWindowPtr = TskFormLayerWindow*;
    static std::unique_ptr<TskBitmap> TskFormLayerBorder::*ImageOf(TskFormLayerBorderType type);
    static TWindowPtr TskFormLayerBorder::*BorderOf(TskFormLayerBorderType type);
    std::unique_ptr<TskBitmap>& Image(TskFormLayerBorderType type) { return this->*ImageOf(type); }
    TWindowPtr& Border(TskFormLayerBorderType type) { return this->*BorderOf(type); }
    const TWindowPtr& Border(TskFormLayerBorderType type) const { return this->*BorderOf(type); }
    TskLayerBorderGeometry Geometry(TRect F) const;
    // The outer rectangle around form bounds F, and the form bounds inside
    // an outer rectangle.
    TRect OuterOf(TRect F) const;
    TRect FormIn(int X, int Y, int AWidth, int AHeight) const;
    TImages BuildImages(const TskLayerBorderGeometry& g, TRect F) const;
    void CreateBorderImages(TRect F);
    void UpdateWindow(TskFormLayerBorderType type, bool place);
    // Shows the window at its place on top of the z-order.
    void Raise(TskFormLayerBorderType type);
    void DestroyWindows();
    int Opacity() const;
    TRect FormBounds() const;

    TskSkinForm* BSF;
    TCustomForm* FForm = nullptr;
    TskSkinData* FSD = nullptr;
    const TskDataSkinLayerFrame* FData = nullptr;
    std::unique_ptr<TskBitmap> FSourceBitmap, FSourceInActiveBitMap;
    std::unique_ptr<TskBitmap> LeftImage, TopImage, RightImage, BottomImage;
    TWindowPtr LeftBorder = nullptr, TopBorder = nullptr, RightBorder = nullptr, BottomBorder = nullptr;
    int LeftSize = 0, TopSize = 0, RightSize = 0, BottomSize = 0;
    TskLayerBorderGeometry geometry_;
    TRect shownFor_;
    bool FVisible = false;
    int FCurrentAlphaBlendValue = -1;
    int FCurrentInActiveAlphaBlendValue = -1;
    int animationTarget_ = 0;
    bool animating_ = false;
};

} // namespace tovrel
