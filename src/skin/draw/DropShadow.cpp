/*
 * Keeps a popup's shadow in step with its window: destroying the window hides the shadow, and each
 * position change checks the window's visibility and its class's shadow style.
 */
#include "skin/draw/DropShadow.h"

#include "platform/vcl/WinControl.h"
#include "platform/wm/Messages.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"

namespace tovrel {

void TskDropShadow::WindowMessage(TWinControl& window, UINT message)
{
    if (message == WM_DESTROY) {
        shadow_.Hide();
        return;
    }
    if (message != WM_WINDOWPOSCHANGED || !window.HandleAllocated())
        return;
    const HWND hwnd = window.Handle();
    // Both a visible window and CS_DROPSHADOW are needed; otherwise the shadow is hidden.
    if (IsWindowVisible(hwnd) && (GetClassLongPtr(hwnd, GCL_STYLE) & CS_DROPSHADOW) != 0)
        shadow_.Show(hwnd);
    else
        shadow_.Hide();
}

} // namespace tovrel
