#pragma once
// TskFormLayerBorder: the skin's soft outer border around a skinned form,
// shown as four top-level layered windows (left, top, right, bottom) with
// per-pixel alpha images cut from the skin's layer picture and a constant
// opacity that differs for the active and the inactive form. They follow the
// form and, when the skin asks for it, resize it when dragged.
#include <array>
#include <memory>

#include "platform/wm/WinTypes.h"
#include "skin/forms/LayerBorderGeometry.h"

namespace tovrel {

class TCanvas;
class TCustomForm;
class TskBitmap;
class TskDataSkinLayerFrame;
class TskSkinData;
class TskSkinForm;
class TskFormLayerBorder;

// One of the border's four windows: a top-level layered window showing its
// image beside the form, a resize handle where the skin gives zones.
class TskFormLayerWindow {
public:
    // A hidden window for side AType of AOwner's form AForm; mouse clicks
    // pass through it when the skin gives no resize zones.
    static std::shared_ptr<TskFormLayerWindow> CreateEx(TskFormLayerBorder* AOwner, TCustomForm* AForm,
                                                        TskFormLayerBorderType AType);
    ~TskFormLayerWindow();
    TskFormLayerWindow(const TskFormLayerWindow&) = delete;
    TskFormLayerWindow& operator=(const TskFormLayerWindow&) = delete;
    HWND Handle() const { return FHandle; }

    // A resize drag is under way.
    bool FDown = false;
    TCustomForm* FForm = nullptr;
    TskFormLayerBorder* FLayerBorder = nullptr;
    // The previous and the current pointer position (screen).
    TPoint MousePos1, MousePos2;
    TskFormLayerBorderHit FHitMode = TskFormLayerBorderHit::skflhNone;
    // Set while the window lets pending messages run after a resize step.
    bool FInProcessMessages = false;
    TskFormLayerBorderType BorderType = TskFormLayerBorderType::skflLeft;

private:
    TskFormLayerWindow() = default;
    HWND FHandle = nullptr;
};

class TskFormLayerBorder {
public:
    explicit TskFormLayerBorder(TskSkinForm* AOwner);
    ~TskFormLayerBorder();
    TskFormLayerBorder(const TskFormLayerBorder&) = delete;
    TskFormLayerBorder& operator=(const TskFormLayerBorder&) = delete;

    // Binds the border to the skin's layer entry; none (no skin, no entry, a
    // picture the skin lacks) leaves every other call doing nothing.
    void InitFrame(TskSkinData* ASkinData, TCustomForm* AForm);
    bool HasFrame() const { return FData != nullptr; }
    // Creates the windows around form bounds F (screen coordinates).
    void Show(TRect F);
    void Hide();
    // New images and positions for the windows there are.
    void SetBounds(TRect F);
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
    // The border's images for form bounds F, drawn with their alpha at
    // their places relative to the outer rectangle's origin (X, Y).
    void Draw(TCanvas* C, int X, int Y, TRect F);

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
        const auto& w = Border(type);
        return w ? w->Handle() : nullptr;
    }
    // The widths of the resize zones outside the form's edges.
    TskLayerBorderZones Zones() const { return {LeftSize, TopSize, RightSize, BottomSize}; }
    TskFormLayerBorderHit HitMode(TskFormLayerBorderType type) const
    {
        const auto& w = Border(type);
        return w ? w->FHitMode : TskFormLayerBorderHit::skflhNone;
    }
    // One step of the fade begun by ShowWithFormAnimation (the timer's tick).
    void AnimationStep();

private:
    friend struct TskFormLayerWindowProc;
    using TImages = std::array<std::unique_ptr<TskBitmap>, 4>;
    using TWindowPtr = std::shared_ptr<TskFormLayerWindow>;
    static std::unique_ptr<TskBitmap> TskFormLayerBorder::*ImageOf(TskFormLayerBorderType type);
    static TWindowPtr TskFormLayerBorder::*BorderOf(TskFormLayerBorderType type);
    std::unique_ptr<TskBitmap>& Image(TskFormLayerBorderType type) { return this->*ImageOf(type); }
    TWindowPtr& Border(TskFormLayerBorderType type) { return this->*BorderOf(type); }
    const TWindowPtr& Border(TskFormLayerBorderType type) const { return this->*BorderOf(type); }
    TskLayerBorderGeometry Geometry(TRect F) const;
    TImages BuildImages(const TskLayerBorderGeometry& g, TRect F) const;
    void CreateBorderImages(TRect F);
    void UpdateWindow(TskFormLayerBorderType type, bool place);
    void DestroyWindows();
    int Opacity() const;
    TRect FormBounds() const;

    TskSkinForm* BSF;
    TCustomForm* FForm = nullptr;
    TskSkinData* FSD = nullptr;
    const TskDataSkinLayerFrame* FData = nullptr;
    std::unique_ptr<TskBitmap> FSourceBitmap, FSourceInActiveBitMap;
    std::unique_ptr<TskBitmap> LeftImage, TopImage, RightImage, BottomImage;
    TWindowPtr LeftBorder, TopBorder, RightBorder, BottomBorder;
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
