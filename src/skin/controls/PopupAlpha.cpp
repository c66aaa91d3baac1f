/*
 * Keeps a popup's layered style and alpha in step with its box, remembering in the state what was
 * last applied.
 */
#include "skin/controls/PopupAlpha.h"

#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "skin/data/PlatformEntries.h"

namespace tovrel {

bool ApplyPopupAlpha(HWND window, bool alphaBlend, bool animation, BYTE alphaBlendValue, TPopupAlphaState& state)
{
    if (!LayeredWindowsAvailable())
        return false;
    const LONG_PTR ex = GetWindowLongPtr(window, GWL_EXSTYLE);
    if (alphaBlend && !state.FOldAlphaBlend)
        SetWindowLongPtr(window, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    else if (!alphaBlend && state.FOldAlphaBlend)
        SetWindowLongPtr(window, GWL_EXSTYLE, ex & ~LONG_PTR(WS_EX_LAYERED));
    state.FOldAlphaBlend = alphaBlend;
    if (!alphaBlend || state.FOldAlphaBlendValue == alphaBlendValue)
        return false;
    // When animated, 0 is stored and applied. The next call with, say, 200 then differs from the
    // stored value and sets the alpha again, so each opening starts clear.
    state.FOldAlphaBlendValue = animation ? 0 : alphaBlendValue;
    SetLayeredWindowAlpha(window, state.FOldAlphaBlendValue);
    return true;
}

} // namespace tovrel
