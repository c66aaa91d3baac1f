#pragma once
// The drop shadow of a form or popup where a compositor runs: one click-through,
// never-activated layered window just below the form, a soft dark band
// falling off over kShadowSize pixels around the form's rectangle (moved
// kShadowOffset down and right). The part under the form is left clear, so
// a translucent form shows what lies behind it, not the shadow.
#include "platform/rtl/Types.h"
#include "platform/wm/WinTypes.h"

#include <memory>

namespace tovrel {

class TskBitmap;

constexpr int kShadowSize = 8, kShadowOffset = 3;
constexpr int kShadowDarkest = 96; // alpha right at the form's edge

// Where the shadow window lies for a form at FormBounds (screen).
TRect ShadowBounds(TRect formBounds);
// The shadow's alpha at (X, Y) of a window made for a form W x H.
int ShadowAlpha(int W, int H, int X, int Y);

class TskFormShadow {
public:
    TskFormShadow();
    ~TskFormShadow();
    TskFormShadow(const TskFormShadow&) = delete;
    TskFormShadow& operator=(const TskFormShadow&) = delete;

    // Shows it below Form (or follows Form's new bounds).
    void Show(HWND formWindow);
    void Hide();
    bool Visible() const { return window_ != nullptr; }
    HWND Window() const { return window_; }

private:
    HWND window_ = nullptr;
    TRect shownFor_;
    std::unique_ptr<TskBitmap> FImage;
};

} // namespace tovrel
