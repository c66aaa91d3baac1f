/*
 * Copies a source pixel view onto a device context's pixels, stretched or mirrored, without
 * blending. PlanBlit orders and clips both areas and precomputes, for each kept destination column
 * and row, the source index to sample (-1 where it falls off the source). StretchPixels builds a
 * plan, then tries CopyRowsDirect for one-to-one copies of equal pixel size, and otherwise uses
 * StretchRows; a non-empty op hands the whole job to StretchPixelsWith. When target and source
 * memory overlap, the plan samples a detached 32-bit copy. ClientBitsView wraps an uncompressed
 * 24- or 32-bit DIB as a view.
 */
#include "platform/gdi/BlitEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tovrel {

namespace {

// The far corners are summed in 64 bits so X + Width cannot overflow, each side is ordered so Left
// <= Right, and each value is clamped to ±2^30; for example, X 10 and Width -4 give Left 6 and
// Right 10.
TRect Normalized(const TBlitArea& a)
{
    const long long x2 = (long long)a.X + a.Width, y2 = (long long)a.Y + a.Height;
    auto fit = [](long long v) { return int(std::clamp(v, -(1LL << 30), 1LL << 30)); };
    return {fit(std::min<long long>(a.X, x2)), fit(std::min<long long>(a.Y, y2)), fit(std::max<long long>(a.X, x2)),
            fit(std::max<long long>(a.Y, y2))};
}

// This is a byte-range test: any shared byte counts, even when no pixel is shared.
bool SharesMemory(const TPixelView& a, const TPixelView& b)
{
    if (a.Empty() || b.Empty())
        return false;
    auto span = [](const TPixelView& v) {
        // With a negative stride the lowest address is the last row, so the range always runs
        // upward for |Stride| * Height bytes.
        const std::uint8_t* first = v.Stride >= 0 ? v.Origin : v.Row(v.Height - 1);
        return std::pair(first, first + std::llabs(v.Stride) * v.Height);
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    return a0 < b1 && b0 < a1;
}

} // namespace

bool PlanBlit(const TPixelView& target, const TBlitArea& to, const TPixelView& source, const TBlitArea& from,
              TBlitPlan& plan)
{
    const TRect d = Normalized(to), s = Normalized(from);
    // Only the part of the destination on the target is planned.
    const TRect onTarget{std::max(d.Left, 0), std::max(d.Top, 0), std::min(d.Right, target.Width),
                         std::min(d.Bottom, target.Height)};
    // On false the plan is left untouched and nothing may be drawn.
    if (d.IsEmpty() || s.IsEmpty() || source.Empty() || onTarget.IsEmpty())
        return false;
    // The copy mirrors only when exactly one of the two areas is negative on an axis; two negative
    // widths cancel out.
    const bool mirrorX = (to.Width < 0) != (from.Width < 0), mirrorY = (to.Height < 0) != (from.Height < 0);
    // Extents as 64-bit: saturated corners can lie 2^31 apart.
    auto extent = [](int from, int to) { return (long long)to - from; };
    // CopyRowsDirect relies on this flag, which means a one-to-one copy with no mirroring.
    plan.SameSize = extent(d.Left, d.Right) == extent(s.Left, s.Right) &&
                    extent(d.Top, d.Bottom) == extent(s.Top, s.Bottom) && !mirrorX && !mirrorY;
    // Sample over the full destination, then keep the columns and rows on the target.
    auto sample = [](std::vector<int>& out, int dFirst, int dLast, int keepFirst, int keepLast, int sFirst, long long m,
                     bool mirror, int limit) {
        const long long n = (long long)dLast - dFirst;
        // This cannot be negative, because onTarget was checked for emptiness above.
        out.resize(std::size_t(keepLast - keepFirst));
        for (int v = keepFirst; v < keepLast; ++v) {
            const long long i = (long long)v - dFirst;
            const long long step = mirror ? n - 1 - i : i;
            // Each destination pixel's centre maps into the source: p = sFirst +
            // floor((2*step+1)*m / (2n)), with __int128 guarding the product. For 4 destination
            // pixels from 2 source pixels, steps 0 to 3 give 0, 0, 1, 1.
            const long long p = sFirst + (n == m ? step : (long long)((2 * (__int128)step + 1) * m / (2 * n)));
            // A source index off the source becomes -1, and every copy path skips it, which leaves
            // that destination pixel unchanged.
            out[std::size_t(v - keepFirst)] = p >= 0 && p < limit ? int(p) : -1;
        }
    };
    sample(plan.SourceX, d.Left, d.Right, onTarget.Left, onTarget.Right, s.Left, extent(s.Left, s.Right), mirrorX,
           source.Width);
    sample(plan.SourceY, d.Top, d.Bottom, onTarget.Top, onTarget.Bottom, s.Top, extent(s.Top, s.Bottom), mirrorY,
           source.Height);
    plan.Dest = onTarget;
    plan.Source = source;
    if (SharesMemory(target, source)) { // overlapping copies read the pixels as they were
        // The whole source is read through Read and Write into a 32-bit surface, so the plan's
        // source then has 4 bytes per pixel. Detached keeps that surface alive for as long as the
        // plan lives.
        plan.Detached = std::make_shared<TSurface>(source.Width, source.Height, TPixelFormat::pf32bit);
        const TPixelView copy = TPixelView::Of(*plan.Detached);
        for (int y = 0; y < source.Height; ++y)
            for (int x = 0; x < source.Width; ++x)
                copy.Write(x, y, source.Read(x, y));
        plan.Source = copy;
    }
    return true;
}

bool CopyRowsDirect(TDeviceContext& dst, const TBlitPlan& plan)
{
    const TPixelView target = dst.Pixels();
    const int bytes = target.BytesPerPixel;
    // On false the caller falls back to StretchRows.
    if (!plan.SameSize || plan.Source.BytesPerPixel != bytes)
        return false;
    // At equal size, x maps to x + shift wherever the source has the column.
    const int shift = plan.SourceX.empty() ? 0 : plan.SourceX.front() - plan.Dest.Left;
    dst.ForEachVisibleRect(plan.Dest, [&](const TRect& r) {
        // The columns are clipped to where the source has them, so that x + shift stays within 0
        // to Source.Width.
        const int x0 = std::max(r.Left, -shift), x1 = std::min(r.Right, plan.Source.Width - shift);
        if (x0 >= x1)
            return;
        for (int y = r.Top; y < r.Bottom; ++y) {
            // A row whose source row is -1 is skipped.
            const int sy = plan.SourceY[std::size_t(y - plan.Dest.Top)];
            if (sy >= 0)
                std::memcpy(target.At(x0, y), plan.Source.At(x0 + shift, sy),
                            std::size_t(x1 - x0) * std::size_t(bytes));
        }
    });
    return true;
}

// One row's sampled pixels; a 24-bit pixel read into 32 bits has alpha 0, as
// TPixelView::Read gives it.
template <int From, int To> void CopyColumns(std::uint8_t* out, const std::uint8_t* in, const int* sourceX, int width)
{
    for (int i = 0; i < width; ++i) {
        // A column with no source pixel keeps its old destination pixel.
        if (sourceX[i] < 0)
            continue;
        std::uint8_t* o = out + To * i;
        const std::uint8_t* p = in + From * sourceX[i];
        if constexpr (From == To) {
            std::memcpy(o, p, To);
        } else {
            // Mixed sizes copy the first three bytes; going from 4 bytes to 3 drops the fourth
            // byte.
            o[0] = p[0], o[1] = p[1], o[2] = p[2];
            if constexpr (To == 4)
                o[3] = 0;
        }
    }
}

// A plain stretch. A row that samples the same source row as the one above
// it is that row again: copied whole, where every column has its source pixel.
void StretchRows(TDeviceContext& dst, const TBlitPlan& plan)
{
    const TPixelView target = dst.Pixels();
    const TPixelView& src = plan.Source;
    const int bytes = target.BytesPerPixel;
    const int left = plan.Dest.Left, top = plan.Dest.Top;
    dst.ForEachVisibleRect(plan.Dest, [&](const TRect& r) {
        const int* sourceX = plan.SourceX.data() + (r.Left - left);
        const int width = r.Right - r.Left;
        // This is computed once per rect, because the sampled columns are the same for every row.
        const bool everyColumn = std::all_of(sourceX, sourceX + width, [](int sx) { return sx >= 0; });
        for (int y = r.Top; y < r.Bottom; ++y) {
            const int sy = plan.SourceY[std::size_t(y - top)];
            if (sy < 0)
                continue;
            std::uint8_t* out = target.At(r.Left, y);
            // A whole-row reuse needs every column to be present; otherwise the previous row's
            // unchanged destination pixels would be copied into this row.
            if (everyColumn && y > r.Top && plan.SourceY[std::size_t(y - 1 - top)] == sy) {
                std::memcpy(out, target.At(r.Left, y - 1), std::size_t(width) * std::size_t(bytes));
                continue;
            }
            const std::uint8_t* in = src.Row(sy);
            if (src.BytesPerPixel == 4)
                bytes == 4 ? CopyColumns<4, 4>(out, in, sourceX, width) : CopyColumns<4, 3>(out, in, sourceX, width);
            else
                bytes == 4 ? CopyColumns<3, 4>(out, in, sourceX, width) : CopyColumns<3, 3>(out, in, sourceX, width);
        }
    });
}

void StretchPixels(TDeviceContext& dst, const TBlitArea& to, const TPixelView& source, const TBlitArea& from,
                   const TPixelOp& op)
{
    if (op) {
        // With an op the plan below is never built, and StretchPixelsWith does everything.
        StretchPixelsWith(dst, to, source, from, [&op](TPixel s, TPixel d, int x, int y) { return op(s, d, x, y); });
        return;
    }
    TBlitPlan plan;
    // When PlanBlit fails, nothing is drawn.
    if (PlanBlit(dst.Pixels(), to, source, from, plan) && !CopyRowsDirect(dst, plan))
        StretchRows(dst, plan);
}

TPixelView ClientBitsView(const void* bits, const BITMAPINFO* bmi)
{
    if (!bits || !bmi)
        return {};
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    const long long height = std::llabs((long long)h.biHeight);
    // The result is an empty view for null input, compression other than BI_RGB, other bit counts,
    // a non-positive width, a zero height, or more than 2^28 pixels.
    if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || height <= 0 ||
        (long long)h.biWidth * height > (1LL << 28))
        return {};
    const int bytesPerPixel = h.biBitCount / 8;
    // Each row is padded to a multiple of 4 bytes; for example, 3 pixels at 24 bits take 9 bytes,
    // padded to 12.
    const std::ptrdiff_t stride = (std::ptrdiff_t(h.biWidth) * bytesPerPixel + 3) & ~std::ptrdiff_t(3);
    auto* base = static_cast<std::uint8_t*>(const_cast<void*>(bits));
    TPixelView v{base, stride, int(h.biWidth), int(height), bytesPerPixel};
    // A positive biHeight means bottom-up storage, so the view starts at the last stored row and
    // steps backward.
    if (h.biHeight > 0) { // bottom-up: the first stored row is the picture's last
        v.Origin = base + stride * (height - 1);
        v.Stride = -stride;
    }
    return v;
}

} // namespace tovrel
