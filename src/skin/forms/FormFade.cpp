// Translucent forms and the fade-in on show, where the desktop has layered
// windows; without them the values are only stored.
#include <algorithm>

#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Timers.h"
#include "platform/wm/Window.h"
#include "skin/data/PlatformEntries.h"
#include "skin/forms/LayerBorder.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

namespace {

constexpr ULONG_PTR kFadeTimer = 1;
// One fade step per tick, so the fade runs from the message loop and the
// layer's clock instead of holding the thread in a waiting loop.
constexpr UINT kFadeStepInterval = 6;

// Changes the extended style only when the layered bit differs, so repeated calls leave it alone.
void SetLayered(HWND wnd, bool on)
{
    const LONG_PTR ex = GetWindowLongPtr(wnd, GWL_EXSTYLE);
    const bool has = (ex & WS_EX_LAYERED) != 0;
    if (has != on)
        SetWindowLongPtr(wnd, GWL_EXSTYLE, on ? ex | WS_EX_LAYERED : ex & ~LONG_PTR(WS_EX_LAYERED));
}

} // namespace

bool TskSkinForm::LayeredUsable() const
{
    return FIsLayerEnabled && LayeredWindowsAvailable() != 0;
}

bool TskSkinForm::FadeAnimated() const
{
    return AlphaBlendAnimation || (FSD && FSD->AnimationForAllWindows());
}

// The value is always stored. The window changes only outside loading and design time, with
// layered windows usable and a handle allocated.
void TskSkinForm::SetAlphaBlend(bool Value)
{
    if (Value == FAlphaBlend)
        return;
    FAlphaBlend = Value;
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning) || !LayeredUsable() ||
        !FForm->HandleAllocated())
        return;
    // Turning it on applies the stored alpha at once; turning it off drops the layered style.
    SetLayered(FForm->Handle(), Value);
    if (Value)
        SetLayeredWindowAlpha(FForm->Handle(), FAlphaBlendValue);
}

void TskSkinForm::SetAlphaBlendValue(std::uint8_t Value)
{
    if (Value == FAlphaBlendValue)
        return;
    FAlphaBlendValue = Value;
    if (FAlphaBlend && LayeredUsable() && FForm->HandleAllocated() && !ComponentState().Contains(csLoading))
        SetLayeredWindowAlpha(FForm->Handle(), Value);
}

void TskSkinForm::EnableShadow(bool showShadow, bool hideFormBefore)
{
    // Without layered windows, or with no change, nothing happens. A visible form is hidden around
    // UpdateShadow only when hideFormBefore asks for it.
    if (!LayeredUsable() || showShadow == FHaveShadow)
        return;
    FHaveShadow = showShadow;
    const bool hideFirst = hideFormBefore && FForm->HandleAllocated() && FForm->Visible();
    if (hideFirst)
        FForm->Hide();
    UpdateShadow();
    if (hideFirst)
        FForm->Show();
}

bool TskSkinForm::Fades() const
{
    // A border fade mode counts even without layered windows.
    return (LayeredUsable() && (FAlphaBlend || FadeAnimated())) || IsBorderFadeMode();
}

void TskSkinForm::StartFadeIn()
{
    // With AnimationForAllWindows, a zero alpha is raised to 255 first, so the fade has a target
    // above zero.
    if (FSD && FSD->AnimationForAllWindows() && FAlphaBlendValue == 0)
        FAlphaBlendValue = 255;
    if (!Fades())
        return;
    // The form becomes layered and fully transparent, and the first step runs on a 1 ms timer.
    SetLayered(FForm->Handle(), true);
    SetLayeredWindowAlpha(FForm->Handle(), 0);
    fadeAlpha_ = 0;
    // The border comes with the form at its opacity; a form that the tray
    // brings back is not visible yet.
    if (CanShowBorderLayer() && (FForm->Visible() || FForm->Tag == kTrayShownTag)) {
        FBorderLayer->CheckFormAlpha(0, false);
        FBorderLayer->ShowWithForm();
    }
    SetTimer(FForm->Handle(), kFadeTimer, 1, nullptr);
}

// Handles one fade tick and returns false for any other timer. The timer is killed on each tick
// and set again only while the fade goes on.
bool TskSkinForm::FadeStep(WPARAM timerId)
{
    if (timerId != kFadeTimer)
        return false;
    const HWND wnd = FForm->Handle();
    KillTimer(wnd, kFadeTimer);
    const bool border = CanShowBorderLayer();
    const bool withBorder = border && (FForm->Visible() || FForm->Tag == kTrayShownTag);
    // In border fade mode the form is shown without a layer at once, and only the border layer is
    // set to full alpha.
    if (IsBorderFadeMode()) {
        SetLayered(wnd, false);
        if (withBorder) {
            FBorderLayer->FActive = FForm->Active();
            FBorderLayer->CheckFormAlpha(255, true);
        }
        return true;
    }
    if (!Fades())
        return true;
    if (border)
        FBorderLayer->FActive = FForm->Active();
    // The fade rises to 255 when only animation asks for it, otherwise to FAlphaBlendValue. Each
    // step adds target / 15, at least 1: towards 255 that is 17 a step, 15 steps.
    const int target = FadeAnimated() && !FAlphaBlend ? 255 : FAlphaBlendValue;
    if (FadeAnimated() && fadeAlpha_ < target) {
        fadeAlpha_ = std::min(target, fadeAlpha_ + std::max(1, target / 15));
        SetLayeredWindowAlpha(wnd, BYTE(fadeAlpha_));
        if (border)
            FBorderLayer->CheckFormAlpha(fadeAlpha_, true);
        if (fadeAlpha_ < target) {
            SetTimer(wnd, kFadeTimer, kFadeStepInterval, nullptr);
            return true;
        }
    }
    // At full opacity the layer is dropped. Otherwise the form keeps FAlphaBlendValue, which also
    // covers a form that never animated.
    if (target == 255)
        SetLayered(wnd, false);
    else
        SetLayeredWindowAlpha(wnd, FAlphaBlendValue);
    if (border)
        FBorderLayer->CheckFormAlpha(target == 255 ? 255 : FAlphaBlendValue, true);
    return true;
}

} // namespace tovrel
