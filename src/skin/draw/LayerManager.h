#pragma once
// Glow layers: a picture with its own alpha shown in a click-through,
// never-activated top-level layered window, faded in by a tenth of the target
// opacity every 25 ms on the window layer's clock.
#include "platform/vcl/Component.h"
#include "platform/vcl/CustomControls.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/WinTypes.h"
#include "skin/draw/SkinBitmap.h"

#include <memory>

namespace tovrel {

// Pushes Bmp to Control's layered window at the control's position, its own
// alpha scaled by Alpha / 255; nothing when the layered-window entry is missing.
void UpdateLayeredWindowBmp(const TskBitmap& Bmp, std::uint8_t Alpha, TWinControl* Control);

// The layer's own window: a popup without taskbar button that lets the mouse
// fall through to the windows below and is never activated by a click.
class TskLayerWindow : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    bool IsTopLevel() const override { return true; }
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
};

class TskLayerManager : public TComponent {
public:
    static constexpr unsigned kFadeIntervalMs = 25;

    // The glowing control or form may own it.
    explicit TskLayerManager(TComponent* AOwner = nullptr);
    // Frees whatever is shown without hiding it first.
    ~TskLayerManager() override;
    TskLayerManager(const TskLayerManager&) = delete;
    TskLayerManager& operator=(const TskLayerManager&) = delete;

    // image at screen position (x, y); mask (image's size) gives each pixel's
    // alpha by its grey level. Replaces a layer that is up; fades from 0.
    void Show(int x, int y, const TskBitmap& image, const TskBitmap& mask, int alphaBlendValue);
    // Removes the layer at once.
    void Hide();

    bool IsVisible() const { return isVisible_; }
    bool TopMostMode = true; // set before Show
    // The layer's window while one is shown, owned by the manager.
    TskLayerWindow* LayerWindow() const { return FLayerWindow; }
    const TskBitmap* Bmp() const { return bmp_.get(); }
    int BeginAlphaBlendValue() const { return beginAlpha_; }
    int EndAlphaBlendValue() const { return endAlpha_; }
    // Opacity added per tick: a tenth of the target, at least 1.
    int StepAlphaBlendValue() const { return FStepAlphaBlendValue; }
    bool TimerEnabled() const { return Timer->Enabled(); }
    // The fade's clock, owned by the manager; off while idle.
    TTimer* const Timer;

    void StartTimer();
    void StopTimer();
    // One tick of the fade.
    void FadeStep();

private:
    void DestroyLayerWindow();

    TskLayerWindow* FLayerWindow = nullptr;
    std::unique_ptr<TskBitmap> bmp_;
    int endAlpha_ = 0;
    int beginAlpha_ = 0;
    int FStepAlphaBlendValue = 0;
    bool isVisible_ = false;
};

} // namespace tovrel
