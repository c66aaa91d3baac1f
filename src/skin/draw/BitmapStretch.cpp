// Copies and nearest-neighbour scaling between skin bitmaps and into sections.
#include "skin/draw/BitmapStretch.h"

#include "platform/rtl/Numbers.h"
#include "skin/draw/PixelRoutines.h"

#include <algorithm>
#include <vector>

namespace tovrel {

// Overlap of the two rectangles, or a default TRect when they do not overlap. For example,
// (0,0,10,10) and (5,5,20,20) give (5,5,10,10), while (0,0,5,5) and (6,6,9,9) give left 6 and
// right 5, which is empty.
TRect IntersectRects(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.IsEmpty())
        return {};
    return r;
}

namespace {

// Applies one of the three row operations to count pixels, going from src to dst.
void RunRow(TskRowOp op, const TskColor* src, TskColor* dst, int count)
{
    const TskPixelRoutines& t = PixelRoutines();
    switch (op) {
    case TskRowOp::Copy: t.MoveLongword(src, dst, count); break;
    case TskRowOp::Alpha: t.BlendLine(src, dst, count); break;
    case TskRowOp::Keyed: t.CopyLineKeyed(src, dst, count); break;
    }
}

// Source index for destination index i of a span of d pixels over s source
// pixels starting at start; the factor is a 32-bit float on purpose, as it
// decides which pixels are sampled.
int SampleIndex(int i, int s, int d, int start, bool rounded)
{
    // A destination of one pixel samples the middle of the source span: start 10 with s 5 gives
    // (20 + 4) / 2 = 12.
    if (d <= 1)
        return (start + start + s - 1) / 2;
    // The factor maps the first destination pixel to start and the last to start + s - 1. With s 3
    // and d 4, the factor is 0.667; i = 1 gives 0.667, so truncation picks start and rounding
    // picks start + 1.
    const float factor = float(s - 1) / float(d - 1);
    const double at = double(i) * double(factor) + start;
    const auto v = rounded ? Round(at) : Trunc(at);
    // The clamp keeps float error from stepping outside the source span.
    return int(std::clamp<std::int64_t>(v, start, start + s - 1));
}

// A destination or source without pixels fails the assertion once there is
// something to draw, not for a source rectangle or clip without area.
template <class RowOf>
void StretchInto(TskRowOp op, RowOf rowOf, const void* dstPixels, TRect bound, TRect dstRect, TRect dstClip,
                 TRect srcRect, const TskBitmap* source, bool rounded)
{
    // Empty sources and empty clips return before the pixel assertions, so those cases never
    // assert.
    if (srcRect.IsEmpty())
        return;
    const TRect clip = IntersectRects(IntersectRects(dstClip, bound), dstRect);
    if (clip.IsEmpty())
        return;
    AssertPixels(dstPixels);
    AssertPixels(source);
    const TskBitmap& src = *source;
    // A source rectangle that reaches outside the bitmap draws nothing.
    if (srcRect.Left < 0 || srcRect.Top < 0 || srcRect.Right > src.Width() || srcRect.Bottom > src.Height())
        return;
    AssertPixels(src.Bits());
    const int sw = srcRect.Width(), sh = srcRect.Height();
    const int dw = dstRect.Width(), dh = dstRect.Height();
    const int cw = clip.Width(), ch = clip.Height();
    // At the same size, rows are copied directly, with the source shifted by the clip's offset
    // inside dstRect.
    if (sw == dw && sh == dh) {
        const int sx = srcRect.Left + clip.Left - dstRect.Left;
        const int sy = srcRect.Top + clip.Top - dstRect.Top;
        for (int k = 0; k < ch; ++k)
            RunRow(op, src.Row(sy + k) + sx, rowOf(clip.Top + k) + clip.Left, cw);
        return;
    }
    // Column indices depend only on x, so they are computed once and reused for every row.
    std::vector<int> columns(std::size_t(cw), 0);
    for (int i = 0; i < cw; ++i)
        columns[std::size_t(i)] = SampleIndex(i + clip.Left - dstRect.Left, sw, dw, srcRect.Left, rounded);
    TArrayOfseColor buffer(std::size_t(cw), 0);
    int previous = -1;
    for (int j = 0; j < ch; ++j) {
        const int sy = SampleIndex(j + clip.Top - dstRect.Top, sh, dh, srcRect.Top, rounded);
        TskColor* dst = rowOf(clip.Top + j) + clip.Left;
        // The sampled row is rebuilt only when the source row changes. For a plain copy, a
        // repeated source row instead copies the destination row just written. Blend and keyed
        // rows depend on what is already in the destination, so they rerun the buffer.
        if (sy != previous) {
            const TskColor* srow = src.Row(sy);
            for (int i = 0; i < cw; ++i)
                buffer[std::size_t(i)] = srow[columns[std::size_t(i)]];
        }
        if (op == TskRowOp::Copy && sy == previous)
            PixelRoutines().MoveLongword(rowOf(clip.Top + j - 1) + clip.Left, dst, cw);
        else
            RunRow(op, buffer.data(), dst, cw);
        previous = sy;
    }
    EndMMX();
}

} // namespace

// Does no clipping: dstRect, srcX and srcY must keep every row inside both bitmaps.
void BltRows(TskRowOp op, TskBitmap& dst, TRect dstRect, TskBitmap& src, int srcX, int srcY)
{
    AssertPixels(dst.Bits());
    AssertPixels(src.Bits());
    for (int k = 0; k < dstRect.Height(); ++k)
        RunRow(op, src.Row(srcY + k) + srcX, dst.Row(dstRect.Top + k) + dstRect.Left, dstRect.Width());
    EndMMX();
}

void StretchRows(TskRowOp op, TskBitmap& dst, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap& src)
{
    // An empty destination returns before StretchInto asserts on its pixels.
    if (dst.Empty())
        return;
    StretchInto(
        op, [&](int y) { return dst.Row(y); }, dst.Bits(), Rect(0, 0, dst.Width(), dst.Height()), dstRect, dstClip,
        srcRect, &src, false);
}

// DIB rows are stored bottom-up, so row y is at dibHeight - 1 - y; with dibHeight 100, y 0 is at
// offset 99 * dibWidth. Sampling here is rounded, while StretchRows truncates.
void StretchRowsToDIB(TskRowOp op, void* bits, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap* src,
                      int dibHeight, int dibWidth)
{
    auto* pixels = static_cast<TskColor*>(bits);
    StretchInto(
        op, [&](int y) { return pixels + std::ptrdiff_t(dibHeight - 1 - y) * dibWidth; }, bits,
        Rect(0, 0, dibWidth, dibHeight), dstRect, dstClip, srcRect, src, true);
}

} // namespace tovrel
