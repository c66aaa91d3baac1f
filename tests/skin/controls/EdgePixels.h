#pragma once
// The pixels on the edge of a control as the screen shows it: its outermost
// rows and columns, less those its window region leaves out (they are not
// drawn as the control, so they need not take its clicks).
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/vcl/Control.h"
#include "platform/wm/Paint.h"

#include <memory>
#include <vector>

namespace tovrel::test {

inline std::vector<TPoint> EdgePixels(TWinControl& control)
{
    const int w = control.Width(), h = control.Height();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool shaped = GetWindowRgn(control.Handle(), region) != ERROR;
    std::vector<TPoint> edge;
    const auto add = [&](int x, int y) {
        if (!shaped || PtInRegion(region, x, y))
            edge.push_back(Point(x, y));
    };
    for (int x = 0; x < w; ++x) {
        add(x, 0);
        if (h > 1)
            add(x, h - 1);
    }
    for (int y = 1; y + 1 < h; ++y) {
        add(0, y);
        if (w > 1)
            add(w - 1, y);
    }
    DeleteObject(region);
    return edge;
}

} // namespace tovrel::test
