// When the skin's layered border and the form's shadow show around the
// form, and their following of the form's bounds, state and activation.
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/Input.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowState.h"
#include "skin/draw/FormShadow.h"
#include "skin/draw/LayerManager.h"
#include "skin/forms/LayerBorder.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

// The border layer is allowed only when every test here holds. A PictureIndex of -1 means the
// skin's layer frame has no picture. An MDI child never gets the layer. While a smart-effects
// animation runs the layer is refused, and SmartEffectsEnd shows it once the animation is over.
bool TskSkinForm::CanShowBorderLayer() const
{
    return FSD && !FSD->Empty && FSD->ShowLayeredBorders() && FSD->LayerFrame.PictureIndex != -1 &&
           FBorderLayer->HasFrame() && LayeredUsable() && FSkinnableForm && !AlwaysDisableLayeredFrames &&
           !PreviewMode && Bordered() && FForm->FormStyle() != fsMDIChild && !FSmartEffectsShow;
}

// Screen forms are scanned in order, and the first one that is stay-on-top, visible and has a
// handle wins. The result is null when Screen is null or no form qualifies.
HWND TskSkinForm::FirstStayOnTopWindow()
{
    for (int i = 0; Screen && i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsStayOnTop && form->Visible() && form->HandleAllocated())
            return form->Handle();
    }
    return nullptr;
}

// This acts only on a form tagged kTrayShownTag. The main form is brought forward first and the
// stay-on-top window second, so the stay-on-top one ends up on top. The tag is cleared in every
// case, so a second call does nothing.
void TskSkinForm::RestoreForeground()
{
    if (FForm->Tag != kTrayShownTag)
        return;
    if (CanShowBorderLayer()) {
        if (TCustomForm* main = Application->MainForm())
            SetForegroundWindow(main->Handle());
        if (HWND onTop = FirstStayOnTopWindow())
            SetForegroundWindow(onTop);
    }
    FForm->Tag = 0;
}

void TskSkinForm::SmartEffectsEnd()
{
    if (!FSmartEffectsShow)
        return;
    FSmartEffectsShow = false;
    // A tray-shown form counts as showing even while not yet visible. Pending messages are
    // processed before the layer is marked active and animated in.
    if ((FForm->Visible() || FForm->Tag == kTrayShownTag) && CanShowBorderLayer()) {
        Application->ProcessMessages();
        FBorderLayer->FActive = true;
        FBorderLayer->ShowWithFormAnimation();
    }
}

void TskSkinForm::HideGlowLayers()
{
    if (FLayerManager->IsVisible())
        FLayerManager->Hide();
    if (FMenuLayerManager->IsVisible())
        FMenuLayerManager->Hide();
}

bool TskSkinForm::IsBorderFadeMode() const
{
    return FIsVistaOs && CanShowBorderLayer() && !FAlphaBlend && !AlphaBlendAnimation && !FSD->AnimationForAllWindows();
}

// The shadow shows only for a normal-state, visible, non-iconic form with a handle; a maximized or
// minimized form hides it.
void TskSkinForm::UpdateShadow()
{
    const bool shown = FForm->HandleAllocated() && IsWindowVisible(FForm->Handle()) && !IsIconic(FForm->Handle());
    if (FHaveShadow && shown && FWindowState == wsNormal && LayeredUsable())
        shadow_->Show(FForm->Handle());
    else
        shadow_->Hide();
}

void TskSkinForm::UpdateBorderLayer()
{
    UpdateShadow();
    // The shadow is updated before this check, so it still follows the form while the border layer
    // is held.
    if (FHoldBorderLayer)
        return;
    TskFormLayerBorder& border = *FBorderLayer;
    const bool shown = FForm->HandleAllocated() && IsWindowVisible(FForm->Handle()) && !IsIconic(FForm->Handle());
    if (!CanShowBorderLayer() || !shown || FWindowState != wsNormal) {
        if (border.Visible())
            border.Hide();
        return;
    }
    if (!border.Visible()) {
        border.FActive = FFormActive;
        border.ShowWithForm();
        return;
    }
    // ShownFor is the rectangle the layer was last placed for. For example, was (0,0,400,300) and
    // now (10,10,410,310) keeps the size, so the layer only moves. Now (0,0,500,300) changes the
    // width, so the layer is resized. Equal rectangles do nothing.
    const TRect now = FForm->BoundsRect(), was = border.ShownFor();
    if (now.Width() != was.Width() || now.Height() != was.Height())
        border.SetBoundsWithForm();
    else if (now != was)
        border.MoveWithForm();
}

} // namespace tovrel
