// Glow layers and their fade.
#include "skin/draw/LayerManager.h"

#include "platform/wm/Wm.h"
#include "skin/data/PlatformEntries.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

// The window is placed at the control's Left and Top and sized to Bmp, and drawn from Bmp's origin
// with the screen as destination DC. Each pixel's own alpha is multiplied by Alpha, so Alpha 0
// puts the image up fully transparent.
void UpdateLayeredWindowBmp(const TskBitmap& Bmp, std::uint8_t Alpha, TWinControl* Control)
{
    const auto update = SkinPlatformEntries().UpdateLayeredWindow;
    if (update == nullptr)
        return;
    const TPoint at{Control->Left(), Control->Top()};
    const TSize size{Bmp.Width(), Bmp.Height()};
    const TPoint origin{0, 0};
    TskBlendFunction blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = Alpha;
    blend.AlphaFormat = AC_SRC_ALPHA;
    update(Control->Handle(), nullptr, &at, &size, Bmp.DC(), &origin, 0, &blend, ULW_ALPHA);
}

void TskLayerWindow::CreateParams(TCreateParams& params)
{
    // A popup with no parent window is a top-level window of its own and does not move or clip
    // with the glowing control's form.
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;
    // The system keeps the pixels under the window, so windows it covered need not repaint when it
    // is hidden.
    params.WindowClassStyle |= CS_SAVEBITS;
    params.WndParent = nullptr;
}

void TskLayerWindow::WndProc(TMessage& message)
{
    // The message stops here, before the base handling, so a click leaves the window below active.
    if (message.Msg == WM_MOUSEACTIVATE) {
        message.Result = MA_NOACTIVATE;
        return;
    }
    TCustomControl::WndProc(message);
}

TskLayerManager::TskLayerManager(TComponent* AOwner) : TComponent(AOwner), Timer(new TTimer(this))
{
    // The timer is created off so nothing ticks before Show. Each tick runs one FadeStep.
    Timer->SetEnabled(false);
    Timer->SetInterval(kFadeIntervalMs);
    Timer->SetOnTimer([this](TObject*) { FadeStep(); });
}

TskLayerManager::~TskLayerManager()
{
    // The timer goes first so no tick reaches FadeStep while the window is being freed.
    delete Timer;
    DestroyLayerWindow();
}

void TskLayerManager::DestroyLayerWindow()
{
    // No timer here: the destructor frees the timer first.
    if (FLayerWindow == nullptr)
        return;
    delete FLayerWindow;
    FLayerWindow = nullptr;
}

void TskLayerManager::Show(int x, int y, const TskBitmap& image, const TskBitmap& mask, int alphaBlendValue)
{
    // Without layered windows, Show and Hide do nothing, and IsVisible stays false.
    if (!IsWindows2000OrLater())
        return;
    if (FLayerWindow != nullptr)
        Hide();
    isVisible_ = true;
    FLayerWindow = new TskLayerWindow(this);
    // The window is kept hidden and its handle forced, so the layered style is set before it is
    // ever on screen.
    FLayerWindow->SetVisible(false);
    FLayerWindow->SetBounds(x, y, image.Width(), image.Height());
    FLayerWindow->HandleNeeded();
    const HWND window = FLayerWindow->Handle();
    SetWindowLongPtr(window, GWL_EXSTYLE, GetWindowLongPtr(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    // bmp_ is the manager's own copy because every FadeStep pushes it again.
    bmp_ = std::make_unique<TskBitmap>();
    bmp_->Assign(image);
    TskBitmap alphaMask;
    alphaMask.Assign(mask);
    SetAlphaFromMask(*bmp_, alphaMask);
    // The first push is at alpha 0, so the window appears fully transparent and only the fade
    // makes it visible.
    UpdateLayeredWindowBmp(*bmp_, 0, FLayerWindow);
    SetWindowPos(window, TopMostMode ? HWND_TOPMOST : HWND_NOTOPMOST, x, y, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    endAlpha_ = alphaBlendValue;
    // For example, 200 gives 20 per tick, which reaches 200 after 10 ticks (about 250 ms). A value
    // of 5 gives 5 / 10 = 0, so the step becomes 1.
    FStepAlphaBlendValue = alphaBlendValue / 10 == 0 ? 1 : alphaBlendValue / 10;
    StartTimer();
}

void TskLayerManager::Hide()
{
    if (!IsWindows2000OrLater())
        return;
    // The timer stops before bmp_ is freed; FadeStep's guard also covers a tick already queued.
    StopTimer();
    bmp_.reset();
    isVisible_ = false;
    if (FLayerWindow == nullptr)
        return;
    SetWindowPos(FLayerWindow->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    DestroyLayerWindow();
}

void TskLayerManager::StartTimer()
{
    // Every start fades again from fully transparent.
    beginAlpha_ = 0;
    Timer->SetEnabled(true);
}

void TskLayerManager::StopTimer()
{
    Timer->SetEnabled(false);
}

void TskLayerManager::FadeStep()
{
    if (!bmp_ || FLayerWindow == nullptr)
        return;
    beginAlpha_ += FStepAlphaBlendValue;
    // With a target of 255 and a step of 25, the ticks go 25 … 250, then 275 is clamped to 255.
    // The clamp makes the equality test below stop the timer.
    if (beginAlpha_ > endAlpha_)
        beginAlpha_ = endAlpha_;
    UpdateLayeredWindowBmp(*bmp_, std::uint8_t(beginAlpha_), FLayerWindow);
    if (beginAlpha_ == endAlpha_)
        StopTimer();
}

} // namespace tovrel
