// TskEffectBmp: blurs, mosaic, wave, turns, flips, enlargement and mask effects.
#include "platform/gdi/SysColors.h"
#include "platform/rtl/Numbers.h"
#include "skin/draw/EffectBmp.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

namespace {

bool IsWhite(const TskEffectBmp& mask, int x, int y)
{
    // Only pixels with all three channels at 255 count as white.
    return (mask.GetPixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
}

bool MaskFits(const TskEffectBmp& image, const TskEffectBmp& mask)
{
    // The mask must have this image's width and at least its height. MaskAntialiasing sizes its
    // mask samples by the mask's own height.
    return image.Width > 0 && image.Height > 0 && mask.Width == image.Width && mask.Height >= image.Height;
}

// Each channel := the truncated mean of the four split-blur samples.
void AverageSamples(TskEffectBmp& bmp, int x, int y, const TskEffectBmp::TSamples& s)
{
    // The samples are the four corners U-L, D-L, U-R and D-R. Their sum is at most 1020, so int
    // arithmetic cannot overflow. Example: 10, 20, 30 and 41 give 101 / 4 = 25.
    const std::uint8_t* a = bmp.GetLinePtr(s.U) + 3 * s.L;
    const std::uint8_t* b = bmp.GetLinePtr(s.D) + 3 * s.L;
    const std::uint8_t* c = bmp.GetLinePtr(s.U) + 3 * s.R;
    const std::uint8_t* d = bmp.GetLinePtr(s.D) + 3 * s.R;
    std::uint8_t* p = bmp.GetLinePtr(y) + 3 * x;
    for (int k = 0; k < 3; ++k)
        p[k] = std::uint8_t((a[k] + b[k] + c[k] + d[k]) / 4);
}

// Visits pixels top to bottom, left to right, as the in-place effects must.
template <class Fn> void InScanOrder(const TskEffectBmp& bmp, Fn fn)
{
    for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x)
            fn(x, y);
}

void PutInside(TskEffectBmp& dst, int x, int y, std::uint32_t color)
{
    if (x >= 0 && y >= 0 && x < dst.Width && y < dst.Height)
        dst.SetPixel(x, y, color);
}

} // namespace

TskEffectBmp::TSamples TskEffectBmp::SamplesOf(int x, int y, int amount, int height) const
{
    TSamples s;
    // An offset that would leave the image falls back to the pixel's own row or column instead of
    // the edge. Example: amount 3, x 1 gives L 1 and R 4. The height is passed in so the mask can
    // be sampled by its own height.
    s.U = y - amount < 0 ? y : y - amount;
    s.D = y + amount >= height ? y : y + amount;
    s.L = x - amount < 0 ? x : x - amount;
    s.R = x + amount >= Width ? x : x + amount;
    return s;
}

void TskEffectBmp::SplitBlur(int amount)
{
    if (amount <= 0)
        return;
    InScanOrder(*this, [&](int x, int y) { AverageSamples(*this, x, y, SamplesOf(x, y, amount, Height)); });
}

void TskEffectBmp::Mosaic(int size)
{
    if (size <= 1)
        return;
    // Each pixel takes the top-left pixel of its size x size cell. That pixel is visited first and
    // keeps its own value, so reading in place gives the cell's original colour.
    InScanOrder(*this, [&](int x, int y) { SetPixel(x, y, GetPixel(x - x % size, y - y % size)); });
}

void TskEffectBmp::Wave(int xdiv, int ydiv, int ratio)
{
    if (xdiv == 0 || ydiv == 0 || Width == 0)
        return;
    // Displacements are read from the copy, so pixels moved earlier in the scan are not sampled
    // again.
    const TskEffectBmp copy = CreateCopy(*this);
    InScanOrder(*this, [&](int i, int j) {
        // The source column shifts by sin(row / ydiv) * ratio, and the source row shifts by
        // sin(column / xdiv) * ratio. Both are clamped to the image.
        const auto e = std::clamp<std::int64_t>(Round(std::sin(double(j) / ydiv) * ratio + i), 0, Width - 1);
        const auto f = std::clamp<std::int64_t>(Round(std::sin(double(i) / xdiv) * ratio + j), 0, Height - 1);
        SetPixel(i, j, copy.GetPixel(int(e), int(f)));
    });
}

void TskEffectBmp::Rotate90_1(TskEffectBmp& dst) const
{
    // Pixel (x, y) goes to (y, Width - 1 - x), so dst should be Height x Width. PutInside drops
    // whatever falls outside a smaller dst.
    InScanOrder(*this, [&](int x, int y) { PutInside(dst, y, Width - 1 - x, GetPixel(x, y)); });
}

void TskEffectBmp::Rotate90_2(TskEffectBmp& dst) const
{
    InScanOrder(*this, [&](int x, int y) { PutInside(dst, Height - 1 - y, x, GetPixel(x, y)); });
}

void TskEffectBmp::FlipVert(TskEffectBmp& dst) const
{
    InScanOrder(*this, [&](int x, int y) { PutInside(dst, x, Height - 1 - y, GetPixel(x, y)); });
}

void TskEffectBmp::Resize(TskEffectBmp& dst) const
{
    if (Width == 0 || Height == 0)
        return;
    // Each source pixel fills a bw x bh block starting at its scaled position. Example: Width 10
    // and dst width 31 give sx 3.0 and bw 4, so x 2 fills columns 6..9. Column 9 is then
    // overwritten by x 3.
    const double sx = double(dst.Width - 1) / Width, sy = double(dst.Height - 1) / Height;
    const int bw = int(Round(sx)) + 1, bh = int(Round(sy)) + 1;
    InScanOrder(*this, [&](int x, int y) {
        const int left = int(Round(x * sx)), top = int(Round(y * sy));
        for (int j = top; j < top + bh; ++j)
            for (int i = left; i < left + bw; ++i)
                PutInside(dst, i, j, GetPixel(x, y));
    });
}

void TskEffectBmp::MaskBlur(const TskEffectBmp& mask, int amount)
{
    if (!MaskFits(*this, mask) || amount <= 0)
        return;
    InScanOrder(*this, [&](int x, int y) {
        if (!IsWhite(mask, x, y))
            AverageSamples(*this, x, y, SamplesOf(x, y, amount, Height));
    });
}

void TskEffectBmp::MaskAntialiasing(const TskEffectBmp& mask, int amount)
{
    if (!MaskFits(*this, mask) || amount <= 0)
        return;
    InScanOrder(*this, [&](int x, int y) {
        if (IsWhite(mask, x, y))
            return;
        const TSamples m = SamplesOf(x, y, amount, mask.Height);
        // Only non-white pixels with at least one white mask corner are averaged, which limits the
        // blur to the mask's edge.
        if (IsWhite(mask, m.L, m.U) || IsWhite(mask, m.L, m.D) || IsWhite(mask, m.R, m.U) || IsWhite(mask, m.R, m.D))
            AverageSamples(*this, x, y, SamplesOf(x, y, amount, Height));
    });
}

void TskEffectBmp::MaskFillColor(const TskEffectBmp& mask, TColor color, double kf)
{
    if (!MaskFits(*this, mask))
        return;
    const COLORREF rgb = ColorToRGB(color);
    // The fill is held in B, G, R order to match the pixel bytes. kf is the fill's weight and is
    // not clamped, but each result is.
    const int fill[3] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
    InScanOrder(*this, [&](int x, int y) {
        if (IsWhite(mask, x, y))
            return;
        std::uint8_t* p = GetLinePtr(y) + 3 * x;
        for (int c = 0; c < 3; ++c)
            p[c] = std::uint8_t(std::clamp<std::int64_t>(Round((1 - kf) * p[c] + kf * fill[c]), 0, 255));
    });
}

} // namespace tovrel
