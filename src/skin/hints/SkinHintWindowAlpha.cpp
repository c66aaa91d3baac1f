// A translucent hint and its fade-in, where the desktop has layered windows;
// without them the hint shows opaque and nothing else changes.
#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "skin/data/PlatformEntries.h"
#include "skin/hints/SkinHint.h"
#include "skin/hints/SkinHintWindow.h"

#include <algorithm>

namespace tovrel {

namespace {

// Steps to full opacity, and the time between two of them.
constexpr int kFadeSteps = 15;
constexpr unsigned kFadeStepInterval = 4;

} // namespace

void TskSkinHintWindow::ApplyAlpha(TskSkinHint* hint)
{
    StopFade();
    const bool blend = hint && hint->AlphaBlend && LayeredWindowsAvailable();
    // Read from the window: the application drops the hint's handle between hints.
    const LONG_PTR ex = GetWindowLongPtr(Handle(), GWL_EXSTYLE);
    if (blend != ((ex & WS_EX_LAYERED) != 0))
        SetWindowLongPtr(Handle(), GWL_EXSTYLE, blend ? ex | WS_EX_LAYERED : ex & ~LONG_PTR(WS_EX_LAYERED));
    if (!blend) {
        FOldAlphaBlendValue = 255;
        return;
    }
    fadeTarget_ = hint->AlphaBlendValue;
    if (!hint->AlphaBlendAnimation) {
        SetAlpha(fadeTarget_);
        return;
    }
    SetAlpha(0);
    if (!fadeTimer_) {
        fadeTimer_ = std::make_unique<TTimer>(nullptr);
        fadeTimer_->SetInterval(kFadeStepInterval);
        fadeTimer_->SetOnTimer([this](TObject*) { FadeStep(); });
    }
    fadeTimer_->SetEnabled(true);
}

void TskSkinHintWindow::SetAlpha(int alpha)
{
    FOldAlphaBlendValue = alpha;
    SetLayeredWindowAlpha(Handle(), BYTE(alpha));
}

void TskSkinHintWindow::FadeStep()
{
    // A value of 0 ends after its first step, at 0.
    const int step = std::max(1, fadeTarget_ / kFadeSteps);
    SetAlpha(std::min(fadeTarget_, FOldAlphaBlendValue + step));
    if (FOldAlphaBlendValue >= fadeTarget_)
        StopFade();
}

void TskSkinHintWindow::StopFade()
{
    if (fadeTimer_)
        fadeTimer_->SetEnabled(false);
}

} // namespace tovrel
