/*
 * Drives a popup window's layered alpha. Prepare sets the style and the starting alpha before the
 * show. Start enables the timer. Each Tick then raises the alpha by the step until it reaches the
 * target, and then stops the timer.
 */
#include "skin/menus/PopupFade.h"

#include "platform/vcl/Timer.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "skin/data/PlatformEntries.h"

#include <algorithm>

namespace tovrel {

TskPopupFade::TskPopupFade() : timer_(std::make_unique<TTimer>(nullptr))
{
    // Disabled, so no tick runs before Start.
    timer_->SetEnabled(false);
    timer_->SetInterval(kPopupFadeStepMs);
    timer_->SetOnTimer([this](TObject*) { Tick(); });
}

TskPopupFade::~TskPopupFade() = default;

void TskPopupFade::Prepare(HWND wnd, bool translucent, bool fadeIn, std::uint8_t alpha, int step)
{
    // A new Prepare cancels any fade in progress and forgets the previous fade-in.
    fadeIn_ = false;
    timer_->SetEnabled(false);
    if (!LayeredWindowsAvailable())
        return;
    wnd_ = wnd;
    if (!translucent) {
        alpha_ = target_ = 255;
        const LONG_PTR ex = GetWindowLongPtr(wnd, GWL_EXSTYLE);
        if (ex & WS_EX_LAYERED)
            SetWindowLongPtr(wnd, GWL_EXSTYLE, ex & ~LONG_PTR(WS_EX_LAYERED));
        return;
    }
    fadeIn_ = fadeIn;
    target_ = alpha;
    // The step is at least 1, so the fade always ends. Example: target 200 and step 10 take 20
    // ticks.
    step_ = std::max(1, step);
    alpha_ = fadeIn ? 0 : alpha;
    SetWindowLongPtr(wnd, GWL_EXSTYLE, GetWindowLongPtr(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAlpha(wnd, BYTE(alpha_));
}

void TskPopupFade::Start()
{
    if (fadeIn_)
        timer_->SetEnabled(true);
}

void TskPopupFade::Stop()
{
    timer_->SetEnabled(false);
}

void TskPopupFade::Tick()
{
    alpha_ = std::min(target_, alpha_ + step_);
    // If the window is gone before the fade ends, only the count advances.
    if (IsWindow(wnd_))
        SetLayeredWindowAlpha(wnd_, BYTE(alpha_));
    if (alpha_ >= target_)
        timer_->SetEnabled(false);
}

} // namespace tovrel
