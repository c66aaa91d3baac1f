// Filled shapes: the interior with the brush, then the outline with the pen,
// both through the DC's mix mode. A pen of width w is centred on the figure's
// edge (PS_INSIDEFRAME keeps it inside); with the null pen the figure shrinks
// by one pixel at the right and bottom.
#include "platform/gdi/DcAccess.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/ShapeOutline.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace tovrel {

namespace {

using TShape = std::function<TRegion(const TRect& box, int inset, const TRect& rows)>;

TRect Inset(const TRect& r, int by)
{
    // Moves each edge inward by `by`; a negative value grows the rectangle.
    return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

void FillAndOutline(TDeviceContext& dc, const TRect& logicalBox, const TShape& shape)
{
    const TRect s = dc.LogicalToSurface(logicalBox);
    // The mapped corners are reordered so the box is well formed, whichever way the mapping turned
    // them.
    const TRect box{std::min(s.Left, s.Right), std::min(s.Top, s.Bottom), std::max(s.Left, s.Right),
                    std::max(s.Top, s.Bottom)};
    // Shapes are built only for rows inside the clip bounds.
    const TRect rows = dc.SurfaceClip().Bounds();
    const BYTE rop = PenRop(dc);
    const TGdiPen& pen = dc.Pen();
    TRegion interior;
    TRegion outline;
    if (pen.IsNull()) {
        interior = shape({box.Left, box.Top, box.Right - 1, box.Bottom - 1}, 0, rows);
    } else {
        // Capping the width at 65536 keeps the box arithmetic below within int.
        const int w = std::min(pen.Width(), 1 << 16);
        // With w=3 and the box spanning x from 10 to 20, before is 1, so the outer box spans 9 to
        // 21 and the interior spans 12 to 18.
        const int before = w / 2;
        const TRect outer =
            pen.Log.lopnStyle == PS_INSIDEFRAME
                ? box
                : TRect{box.Left - before, box.Top - before, box.Right - 1 - before + w, box.Bottom - 1 - before + w};
        interior = shape(Inset(outer, w), w, rows);
        // The outline is the outer shape minus the interior, so the brush and pen pixels never
        // overlap.
        outline = shape(outer, 0, rows).Combined(interior, TRegionOp::Diff);
    }
    if (!dc.Brush().IsNull())
        PaintRegion(dc, interior, BrushFill(dc, dc.Brush(), dc.BrushColor()), rop);
    // With a null pen the outline stays empty and nothing is stroked.
    if (!outline.IsEmpty())
        PaintRegion(dc, outline, TFill::Colour(dc.PenColor()), rop);
}

BOOL DrawShape(HDC dc, const TRect& box, const TShape& shape)
{
    return WithDC(dc, BOOL(false), [&](TDeviceContext& c) {
        FillAndOutline(c, box, shape);
        return true;
    });
}

} // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    // The inset and row limits go unused; the whole box becomes the region.
    return DrawShape(dc, {left, top, right, bottom}, [](const TRect& box, int, const TRect&) { return TRegion(box); });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return DrawShape(dc, {left, top, right, bottom},
                     [](const TRect& box, int, const TRect& rows) { return TRegion::Ellipse(box, rows); });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    return DrawShape(dc, {left, top, right, bottom}, [=](const TRect& box, int inset, const TRect& rows) {
        // The inner edge of the outline follows the outer one, pen width further in.
        const auto inner = [inset](int corner) {
            // The magnitude is taken in long long, so large corner values cannot overflow when the
            // inset is subtracted. For corner 20 and a pen of 3, the inner corner is 14, and it
            // never drops below 0.
            return int(std::max(0LL, std::llabs((long long)corner) - 2LL * inset));
        };
        return TRegion::RoundRect(box, inner(cornerWidth), inner(cornerHeight), rows);
    });
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    return PolyPolygon(dc, points, &count, 1);
}

BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polyCount)
{
    // A null array or a figure count below 1 makes the call fail.
    if (!points || !counts || polyCount < 1)
        return false;
    std::vector<std::vector<TPoint>> figures;
    // `at` accumulates the counts, so each figure starts right after the previous one.
    for (int i = 0, at = 0; i < polyCount; at += counts[i++]) {
        // A figure with fewer than two points makes the whole call fail before anything is drawn.
        if (counts[i] < 2)
            return false;
        figures.emplace_back(points + at, points + at + counts[i]);
    }
    return WithDC(dc, BOOL(false), [&](TDeviceContext& c) {
        if (!c.Brush().IsNull()) {
            // The fill needs surface coordinates, so a converted copy is made; StrokePath is given
            // the original logical points.
            std::vector<std::vector<TPoint>> surface = figures;
            for (std::vector<TPoint>& figure : surface)
                for (TPoint& p : figure)
                    p = c.LogicalToSurface(p);
            // The DC's PolyFillMode selects winding or even-odd filling.
            PaintRegion(c, TRegion::PolyPolygon(surface, c.Modes().PolyFillMode == WINDING, c.SurfaceClip().Bounds()),
                        BrushFill(c, c.Brush(), c.BrushColor()), PenRop(c));
        }
        for (const std::vector<TPoint>& figure : figures)
            StrokePath(c, figure.data(), int(figure.size()), true);
        return true;
    });
}

} // namespace tovrel
