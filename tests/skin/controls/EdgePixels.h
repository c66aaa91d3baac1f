#pragma once
// The pixels on the edge of a control as the screen shows it: the outermost
// rows and columns of its window, frame included, less those its window
// region leaves out (they are not drawn as the control, so they need not take
// its clicks). Points are relative to the window's top-left corner.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/vcl/Control.h"
#include "platform/wm/Paint.h"
#include "platform/wm/Wm.h"

#include <vector>

namespace tovrel::test {

// The outermost rows and columns of a rectangle.
inline std::vector<TPoint> EdgeOf(const TRect& r)
{
    std::vector<TPoint> edge;
    for (int x = r.Left; x < r.Right; ++x) {
        edge.push_back(Point(x, r.Top));
        if (r.Height() > 1)
            edge.push_back(Point(x, r.Bottom - 1));
    }
    for (int y = r.Top + 1; y + 1 < r.Bottom; ++y) {
        edge.push_back(Point(r.Left, y));
        if (r.Width() > 1)
            edge.push_back(Point(r.Right - 1, y));
    }
    return edge;
}

inline std::vector<TPoint> EdgePixels(TWinControl& control)
{
    std::vector<TPoint> edge = EdgeOf(Rect(0, 0, control.Width(), control.Height()));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(control.Handle(), region) != ERROR)
        std::erase_if(edge, [region](TPoint p) { return !PtInRegion(region, p.X, p.Y); });
    DeleteObject(region);
    return edge;
}

// A point relative to a window's top-left corner (frame included) on the screen.
inline TPoint WindowPointToScreen(HWND window, TPoint p)
{
    RECT r;
    GetWindowRect(window, &r);
    return Point(r.Left + p.X, r.Top + p.Y);
}

} // namespace tovrel::test
