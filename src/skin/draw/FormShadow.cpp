/*
 * Shows a form's shadow as a separate layered window and keeps it just below the form. Show
 * creates the window on first use with a class whose procedure refuses activation. It rebuilds the
 * per-pixel alpha image from ShadowAlpha only when the form's size has changed or no image exists,
 * then hands it to UpdateLayeredWindow. Every Show repositions the window and puts it under the
 * form in the z-order. Hide destroys the window and drops the image and remembered bounds, and the
 * destructor calls Hide.
 */
#include "skin/draw/FormShadow.h"

#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/Wm.h"
#include "skin/draw/PlainWindowClass.h"
#include "skin/draw/SkinBitmap.h"

#include <algorithm>

namespace tovrel {

namespace {

constexpr const char* kShadowWindowClass = "TskFormShadow";

LRESULT ShadowWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Clicks on the shadow never activate it. WS_EX_TRANSPARENT also lets them pass through.
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

TRect ShadowBounds(TRect formBounds)
{
    // The rectangle grows by kShadowSize on each side and shifts by kShadowOffset. Example: form
    // (100, 100, 300, 200) gives (95, 95, 311, 211).
    return Rect(formBounds.Left - kShadowSize + kShadowOffset, formBounds.Top - kShadowSize + kShadowOffset,
                formBounds.Right + kShadowSize + kShadowOffset, formBounds.Bottom + kShadowSize + kShadowOffset);
}

int ShadowAlpha(int W, int H, int X, int Y)
{
    // Window coordinates: the form lies at (s - o, s - o), its shadow's core at (s, s).
    const int s = kShadowSize, o = kShadowOffset;
    // Pixels under the form stay fully clear.
    if (X >= s - o && X < s - o + W && Y >= s - o && Y < s - o + H)
        return 0;
    const int dx = std::max({0, s - X, X - (s + W - 1)});
    const int dy = std::max({0, s - Y, Y - (s + H - 1)});
    // d is the larger of the horizontal and vertical distances outside the core rectangle at (s,
    // s). Core pixels outside the form, a strip o pixels wide on the right and bottom, have d 0
    // and are darkest.
    const int d = std::max(dx, dy);
    if (d >= s)
        return 0;
    const int left = s - d;
    // Alpha falls off quadratically. With s 8, d 0 gives 96, d 4 gives 96 * 16 / 64 = 24, and d 8
    // or more gives 0.
    return kShadowDarkest * left * left / (s * s);
}

TskFormShadow::TskFormShadow() = default;

TskFormShadow::~TskFormShadow()
{
    Hide();
}

void TskFormShadow::Show(HWND formWindow)
{
    RECT form{};
    // Without layered windows, or if the form's rectangle cannot be read, nothing is shown and no
    // window is made.
    if (!LayeredWindowsAvailable() || !GetWindowRect(formWindow, &form))
        return;
    const TRect r = ShadowBounds(form);
    if (!window_) {
        RegisterPlainWindowClass(kShadowWindowClass, &ShadowWindowProc);
        window_ =
            CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT, kShadowWindowClass,
                           "", WS_POPUP, r.Left, r.Top, r.Width(), r.Height(), nullptr, nullptr, nullptr, nullptr);
        if (!window_)
            return;
        // A new window has no image yet, so the remembered bounds are cleared to force the image
        // to be built and pushed.
        shownFor_ = {};
    }
    const int W = form.Right - form.Left, H = form.Bottom - form.Top;
    // A move alone keeps the image and only repositions the window below. Resizing the window
    // happens only here.
    if (shownFor_.Width() != W || shownFor_.Height() != H || !FImage) {
        FImage = std::make_unique<TskBitmap>();
        FImage->SetSize(r.Width(), r.Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                FImage->Pixel(x, y) = TskColor(ShadowAlpha(W, H, x, y)) << 24;
        SetWindowPos(window_, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        const POINT at{r.Left, r.Top}, origin{0, 0};
        const SIZE size{r.Width(), r.Height()};
        BLENDFUNCTION blend{};
        blend.BlendOp = AC_SRC_OVER;
        blend.SourceConstantAlpha = 255;
        blend.AlphaFormat = AC_SRC_ALPHA;
        UpdateLayeredWindow(window_, nullptr, &at, &size, FImage->DC(), &origin, 0, &blend, ULW_ALPHA);
    }
    shownFor_ = form;
    // Just below the form, whatever stacks above it.
    SetWindowPos(window_, formWindow, r.Left, r.Top, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void TskFormShadow::Hide()
{
    if (!window_)
        return;
    DestroyWindow(window_);
    window_ = nullptr;
    // Dropping the image makes the next Show rebuild it for a new window.
    FImage.reset();
    shownFor_ = {};
}

} // namespace tovrel
