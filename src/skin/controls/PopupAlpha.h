#pragma once
// The translucency a drop-down list takes from its box when it shows: the
// layered style goes on or off as the box's AlphaBlend changes, and the
// window's alpha is set when it differs from the one applied last (0 when
// the list fades in, so every opening starts clear again).
#include "platform/wm/WinTypes.h"

namespace tovrel {

struct TPopupAlphaState {
    bool FOldAlphaBlend = false;  // the layered style is on
    BYTE FOldAlphaBlendValue = 0; // the alpha applied last
};

// Nothing without layered windows. True when the alpha was set now.
bool ApplyPopupAlpha(HWND window, bool alphaBlend, bool animation, BYTE alphaBlendValue, TPopupAlphaState& state);

} // namespace tovrel
