/*
 * Gives a form a soft drop shadow as a separate layered popup behind it. ShadowBounds gives the
 * popup's rectangle around the form's, and ShadowAlpha gives each pixel's alpha. Show builds the
 * image, pushes it with UpdateLayeredWindow and stacks the popup just below the form. The image is
 * rebuilt only when the form's size changes, and a move only repositions the popup. Hide destroys
 * the popup and its image, and the destructor calls it.
 */
#include "skin/forms/FormShadow.h"

#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/Wm.h"
#include "skin/draw/SkinBitmap.h"
#include "skin/forms/PlainWindowClass.h"

#include <algorithm>

namespace tovrel {

namespace {

constexpr const char* kShadowWindowClass = "TskFormShadow";

LRESULT ShadowWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Clicks on the shadow never activate it.
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

TRect ShadowBounds(TRect FormBounds)
{
    // kShadowSize pixels larger on each side, shifted by kShadowOffset right and down.
    return Rect(FormBounds.Left - kShadowSize + kShadowOffset, FormBounds.Top - kShadowSize + kShadowOffset,
                FormBounds.Right + kShadowSize + kShadowOffset, FormBounds.Bottom + kShadowSize + kShadowOffset);
}

// Alpha falls with the square of the distance d outside the core: kShadowDarkest at the core's
// edge and 0 from d = s. Pixels under the form are 0. Example with s = 10: d = 5 gives
// kShadowDarkest * 25 / 100.
int ShadowAlpha(int W, int H, int X, int Y)
{
    // Window coordinates: the form lies at (s - o, s - o), its shadow's core at (s, s).
    const int s = kShadowSize, o = kShadowOffset;
    if (X >= s - o && X < s - o + W && Y >= s - o && Y < s - o + H)
        return 0;
    // The distance outside the core along each axis is 0 inside it. Taking the larger of the two
    // gives square, not rounded, corners.
    const int dx = std::max({0, s - X, X - (s + W - 1)});
    const int dy = std::max({0, s - Y, Y - (s + H - 1)});
    const int d = std::max(dx, dy);
    if (d >= s)
        return 0;
    const int left = s - d;
    return kShadowDarkest * left * left / (s * s);
}

TskFormShadow::TskFormShadow() = default;

TskFormShadow::~TskFormShadow()
{
    Hide();
}

void TskFormShadow::Show(HWND Form)
{
    RECT form{};
    if (!LayeredWindowsAvailable() || !GetWindowRect(Form, &form))
        return;
    const TRect r = ShadowBounds(form);
    // The class is registered and the popup created on the first Show. If creation fails, nothing
    // is shown.
    if (!FWindow) {
        RegisterPlainWindowClass(kShadowWindowClass, &ShadowWindowProc);
        FWindow =
            CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT, kShadowWindowClass,
                           "", WS_POPUP, r.Left, r.Top, r.Width(), r.Height(), nullptr, nullptr, nullptr, nullptr);
        if (!FWindow)
            return;
        // Cleared so a new popup always gets its image below.
        FShownFor = {};
    }
    const int W = form.Right - form.Left, H = form.Bottom - form.Top;
    if (FShownFor.Width() != W || FShownFor.Height() != H || !FImage) {
        FImage = std::make_unique<TskBitmap>();
        FImage->SetSize(r.Width(), r.Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                FImage->Pixel(x, y) = TskColor(ShadowAlpha(W, H, x, y)) << 24;
        SetWindowPos(FWindow, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        const POINT at{r.Left, r.Top}, origin{0, 0};
        const SIZE size{r.Width(), r.Height()};
        BLENDFUNCTION blend{};
        blend.BlendOp = AC_SRC_OVER;
        blend.SourceConstantAlpha = 255;
        blend.AlphaFormat = AC_SRC_ALPHA;
        UpdateLayeredWindow(FWindow, nullptr, &at, &size, FImage->DC(), &origin, 0, &blend, ULW_ALPHA);
    }
    FShownFor = form;
    // Just below the form, whatever stacks above it.
    SetWindowPos(FWindow, Form, r.Left, r.Top, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void TskFormShadow::Hide()
{
    if (!FWindow)
        return;
    DestroyWindow(FWindow);
    FWindow = nullptr;
    FImage.reset();
    FShownFor = {};
}

} // namespace tovrel
