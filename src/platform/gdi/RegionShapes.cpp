// Scan conversion of the filled shapes into regions, one row at a time, sampling
// at pixel centres so that shapes are symmetric and stay inside their boxes.
#include "platform/gdi/Region.h"

#include "platform/gdi/RegionBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tovrel {

namespace {

using TSpan = TRegion::TSpan;

TRect Normalized(const TRect& r)
{
    // Orders each pair of coordinates so that Left <= Right and Top <= Bottom, whatever order the
    // corners came in.
    return TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom)};
}

// Extents in double: boxes may span the whole int range.
double Extent(int from, int to)
{
    // For example, Extent(INT_MIN, INT_MAX) is 4294967295, which is exact in double.
    return double(to) - double(from);
}

// Horizontal inset of a row of a box whose corners are quarter ellipses of radii rx, ry.
double CornerInset(const TRect& box, int y, double rx, double ry)
{
    // Sampling at the row centre makes the top and bottom rows mirror each other.
    const double py = y + 0.5;
    double dy = 0;
    // Only rows within ry of the top or bottom fall in a corner. dy is the distance of the centre
    // from the corner's centre line, as a fraction of ry.
    if (py < box.Top + ry)
        dy = (box.Top + ry - py) / ry;
    else if (py > box.Bottom - ry)
        dy = (py - (box.Bottom - ry)) / ry;
    else
        return 0;
    // The inset is rx·(1 − √(1 − dy²)). For rx = ry = 5 and Top 0, row 0 gives dy 0.9 and an inset
    // of about 2.82, which rounds to 3.
    return rx - rx * std::sqrt(std::max(0.0, 1 - dy * dy));
}

TRegion RoundedBox(const TRect& box, double rx, double ry, const TRect& rows)
{
    TRegionBuilder builder;
    // Only rows inside both the box and `rows` are generated, so huge boxes cost no more than the
    // rows kept.
    const int top = std::max(box.Top, rows.Top), bottom = std::min(box.Bottom, rows.Bottom);
    for (int y = top; y < bottom; ++y) {
        // With ry 0 every row is the full box width.
        const int inset = ry > 0 ? int(std::lround(CornerInset(box, y, rx, ry))) : 0;
        const TSpan span{box.Left + inset, box.Right - inset};
        // Rows where the two insets meet or cross have no pixels and add no band.
        if (span.Left < span.Right)
            builder.AddBand(y, y + 1, &span, 1);
    }
    return builder.Take();
}

} // namespace

TRegion TRegion::Ellipse(const TRect& box, const TRect& rows)
{
    const TRect b = Normalized(box);
    // Radii of half the box size make the corner arcs meet in the middle, so the whole outline is
    // elliptic.
    return RoundedBox(b, Extent(b.Left, b.Right) / 2, Extent(b.Top, b.Bottom) / 2, rows);
}

TRegion TRegion::RoundRect(const TRect& box, int cornerWidth, int cornerHeight, const TRect& rows)
{
    const TRect b = Normalized(box);
    // The corner sizes are treated as diameters: their magnitude is capped at the box extent and
    // then halved.
    const double rx = std::min(std::abs(double(cornerWidth)), Extent(b.Left, b.Right)) / 2;
    const double ry = std::min(std::abs(double(cornerHeight)), Extent(b.Top, b.Bottom)) / 2;
    // A zero horizontal radius forces ry to 0, giving a plain rectangle.
    return RoundedBox(b, rx, rx > 0 ? ry : 0, rows);
}

TRegion TRegion::Polygon(const std::vector<TPoint>& points, bool winding, const TRect& rows)
{
    return PolyPolygon({points}, winding, rows);
}

TRegion TRegion::PolyPolygon(const std::vector<std::vector<TPoint>>& figures, bool winding, const TRect& rows)
{
    std::optional<int> minY, maxY;
    for (const std::vector<TPoint>& points : figures)
        for (const TPoint& p : points) {
            minY = std::min(minY.value_or(p.Y), p.Y);
            maxY = std::max(maxY.value_or(p.Y), p.Y);
        }
    // With no points at all, the result is the empty region.
    if (!minY)
        return {};
    struct TCrossing {
        double X;
        int Direction;
    };
    std::vector<TCrossing> crossings;
    std::vector<TSpan> spans;
    TRegionBuilder builder;
    const int top = std::max(*minY, rows.Top), bottom = std::min(*maxY, rows.Bottom);
    for (int y = top; y < bottom; ++y) {
        const double py = y + 0.5;
        crossings.clear();
        for (const std::vector<TPoint>& points : figures) {
            // Figures with fewer than three points add no crossings to the fill.
            if (points.size() < 3)
                continue;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const TPoint& a = points[i];
                const TPoint& b = points[(i + 1) % points.size()];
                // The half-open test counts an edge only when it straddles the row centre. A
                // vertex lying exactly on the centre is therefore counted once, and horizontal
                // edges never count.
                if ((a.Y <= py) == (b.Y <= py))
                    continue;
                const double x = a.X + (py - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y);
                // Edges going down (Y increasing) count +1 toward the winding number, and edges
                // going up count −1.
                crossings.push_back({x, b.Y > a.Y ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end(), [](const auto& l, const auto& r) { return l.X < r.X; });
        spans.clear();
        int count = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Even-odd counts every crossing, while winding sums the directions. A span lies
            // between crossing i and crossing i+1 whenever the count after crossing i means
            // "inside".
            count = winding ? count + crossings[i].Direction : count + 1;
            const bool inside = winding ? count != 0 : (count & 1) != 0;
            if (inside) // pixels whose centres lie between the crossings
                spans.push_back({int(std::ceil(crossings[i].X - 0.5)), int(std::ceil(crossings[i + 1].X - 0.5))});
        }
        NormalizeSpans(spans);
        builder.AddBand(y, y + 1, spans.data(), int(spans.size()));
    }
    return builder.Take();
}

} // namespace tovrel
