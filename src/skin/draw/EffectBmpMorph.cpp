// Morph transitions between two TskEffectBmp images of the same size.
#include "platform/rtl/Numbers.h"
#include "skin/data/SkinTypes.h"
#include "skin/draw/EffectBmp.h"

#include <algorithm>

namespace tovrel {

namespace {

std::uint8_t Mix(double wa, int a, double wb, int b)
{
    return std::uint8_t(std::clamp<std::int64_t>(Round(wa * a + wb * b), 0, 255));
}

// A(x) := Round(t * a + (1 - t) * b) per channel.
void BlendPixel(std::uint8_t* a, const std::uint8_t* b, double t)
{
    for (int c = 0; c < 3; ++c)
        a[c] = Mix(t, a[c], 1 - t, b[c]);
}

// A keeps weight 1 - kf and B gets kf, so kf 0 leaves A and kf 1 gives B. Example: a 200, b 100,
// kf 0.25 gives 150 + 25 = 175.
void MorphPixel(std::uint8_t* a, const std::uint8_t* b, double kf)
{
    for (int c = 0; c < 3; ++c)
        a[c] = Mix(1 - kf, a[c], kf, b[c]);
}

void CopyPixel(std::uint8_t* a, const std::uint8_t* b)
{
    std::copy_n(b, 3, a);
}

// Both images must be non-empty and equally sized. The morphs that check this leave A untouched
// otherwise, including for 0 x 0 images.
bool SameSize(const TskEffectBmp& a, const TskEffectBmp& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.Width > 0 && a.Height > 0;
}

// Clamps in 64 bits before narrowing, so a large rounded product cannot wrap an int.
int Clamp(std::int64_t v, int low, int high)
{
    return int(std::clamp<std::int64_t>(v, low, high));
}

// Walks positions from `from` by `direction` to `to` (inclusive) with a weight
// starting at 0 and growing by step up to 1.
template <class Fn> void GradientWalk(int from, int to, int direction, double step, Fn blend)
{
    // The weight is used before it is raised, so the first position gets t 0 and becomes B under
    // BlendPixel. The weight is capped at 1, so positions past the ramp keep A. With step 0 every
    // visited position becomes B.
    double t = 0;
    for (int i = from; direction > 0 ? i <= to : i >= to; i += direction) {
        blend(i, t);
        t = std::min(t + step, 1.0);
    }
}

} // namespace

void TskEffectBmp::Morph(const TskEffectBmp& bmp, double kf)
{
    if (!SameSize(*this, bmp))
        return;
    // Keeps both weights within 0..1.
    kf = std::clamp(kf, 0.0, 1.0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            MorphPixel(GetLinePtr(y) + 3 * x, bmp.GetLinePtr(y) + 3 * x, kf);
}

// Unlike Morph, sizes are not checked. The part of rct (half-open) inside this image is morphed
// with bmp from (startX, startY) on, and pixels whose B position lies outside bmp stay as they
// are.
void TskEffectBmp::MorphRect(const TskEffectBmp& bmp, double kf, TRect rct, int startX, int startY)
{
    kf = std::clamp(kf, 0.0, 1.0);
    for (int y = std::max(rct.Top, 0); y < std::min(rct.Bottom, Height); ++y)
        for (int x = std::max(rct.Left, 0); x < std::min(rct.Right, Width); ++x) {
            const int bx = startX + x - rct.Left, by = startY + y - rct.Top;
            if (bx >= 0 && by >= 0 && bx < bmp.Width && by < bmp.Height)
                MorphPixel(GetLinePtr(y) + 3 * x, bmp.GetLinePtr(by) + 3 * bx, kf);
        }
}

void TskEffectBmp::CopyRect(const TskEffectBmp& bmp, TRect rct, int startX, int startY)
{
    // Here Right and Bottom are inclusive, unlike MorphRect, so rct 0..10 copies 11 columns. They
    // are capped to the last row and column of this image.
    rct.Right = std::min(rct.Right, Width - 1);
    rct.Bottom = std::min(rct.Bottom, Height - 1);
    for (int y = std::max(rct.Top, 0); y <= rct.Bottom; ++y)
        for (int x = std::max(rct.Left, 0); x <= rct.Right; ++x) {
            const int bx = startX + x - rct.Left, by = startY + y - rct.Top;
            if (bx >= 0 && by >= 0 && bx < bmp.Width && by < bmp.Height)
                CopyPixel(GetLinePtr(y) + 3 * x, bmp.GetLinePtr(by) + 3 * bx);
        }
}

void TskEffectBmp::MorphHGrad(const TskEffectBmp& bmp, double kf)
{
    if (!SameSize(*this, bmp))
        return;
    const int w = Width;
    // n is the width of the centre band taken from B, and g is the width of the ramp on each side.
    // Example: w 100, kf 0.4 gives n 40, g 30, step 1/30 and band columns 30..70. The left ramp
    // reaches pure A at column 0, and the right ramp reaches 29/30 at column 99.
    const std::int64_t n = Round(w * kf);
    const std::int64_t g = (w - n) / 2;
    // With g 0 the ramp's first column is B and the next is already A.
    const double step = g == 0 ? 1 : 1.0 / double(g);
    const int left = Clamp(w / 2 - n / 2, 0, w - 1), right = Clamp(w / 2 + n / 2, 0, w - 1);
    for (int y = 0; y < Height; ++y) {
        std::uint8_t* a = GetLinePtr(y);
        const std::uint8_t* b = bmp.GetLinePtr(y);
        for (int x = left; x <= right; ++x)
            CopyPixel(a + 3 * x, b + 3 * x);
        auto blend = [&](int x, double t) { BlendPixel(a + 3 * x, b + 3 * x, t); };
        GradientWalk(left, 0, -1, step, blend);
        GradientWalk(right, w - 1, +1, step, blend);
    }
}

void TskEffectBmp::MorphVGrad(const TskEffectBmp& bmp, double kf)
{
    if (!SameSize(*this, bmp))
        return;
    const int h = Height;
    const std::int64_t n = Round(h * kf);
    // The ramp width counts from h - 1 rather than h, and step 0 makes every walked row B.
    // Example: h 50, kf 0.5 gives n 25, g 12, and rows 13..37 copied from B. The ramps reach pure
    // A at rows 1 and 49.
    const std::int64_t g = (h - 1 - n) / 2;
    const double step = g == 0 ? 0 : 1.0 / double(g);
    const int top = Clamp(h / 2 - n / 2, 0, h - 1), bottom = Clamp(h / 2 + n / 2, 0, h - 1);
    for (int y = top; y <= bottom; ++y)
        std::copy_n(bmp.GetLinePtr(y), std::size_t(Width) * 3, GetLinePtr(y));
    auto blend = [&](int y, double t) {
        for (int x = 0; x < Width; ++x)
            BlendPixel(GetLinePtr(y) + 3 * x, bmp.GetLinePtr(y) + 3 * x, t);
    };
    GradientWalk(top, 0, -1, step, blend);
    GradientWalk(bottom, h - 1, +1, step, blend);
}

void TskEffectBmp::MorphGrad(const TskEffectBmp& bmp, double kf)
{
    // Taller images get the row gradient, while wider and square images get the column gradient.
    if (Width < Height)
        MorphVGrad(bmp, kf);
    else
        MorphHGrad(bmp, kf);
}

void TskEffectBmp::MorphLeftGrad(const TskEffectBmp& bmp, double kf)
{
    if (!SameSize(*this, bmp))
        return;
    // n is kept between 1 and Width - 1, and a 1-pixel-wide image ends with n 0 and step 1. Column
    // 0 becomes B and column n is A, so B fades in from the left edge. Example: Width 200, kf 0.25
    // gives n 50 and step 1/50.
    std::int64_t n = Round(Width * kf);
    if (n <= 0)
        n = 1;
    if (n > Width - 1)
        n = Width - 1;
    const double step = n <= 0 ? 1 : 1.0 / double(n);
    for (int y = 0; y < Height; ++y)
        GradientWalk(0, int(n), +1, step,
                     [&](int x, double t) { BlendPixel(GetLinePtr(y) + 3 * x, bmp.GetLinePtr(y) + 3 * x, t); });
}

void TskEffectBmp::MorphRightGrad(const TskEffectBmp& bmp, double kf)
{
    if (!SameSize(*this, bmp))
        return;
    // s is the leftmost ramp column, from 0 to Width - 1. Example: Width 200, kf 0.25 gives s 150
    // and step 1/50. Column 199 becomes B, and column 150 keeps 49/50 of A.
    std::int64_t s = Width - Round(Width * kf);
    if (s < 0)
        s = 0;
    if (s > Width - 1)
        s = Width - 1;
    const double step = Width - s <= 0 ? 1 : 1.0 / double(Width - s);
    for (int y = 0; y < Height; ++y)
        GradientWalk(Width - 1, int(s), -1, step,
                     [&](int x, double t) { BlendPixel(GetLinePtr(y) + 3 * x, bmp.GetLinePtr(y) + 3 * x, t); });
}

void TskEffectBmp::MorphPush(const TskEffectBmp& bmp, double kf)
{
    if (!SameSize(*this, bmp))
        return;
    const int w = Width;
    // n is capped to w - 1, so at least the last column of A remains.
    const int n = Clamp(Round(w * kf), 0, w - 1);
    for (int y = 0; y < Height; ++y) {
        std::uint8_t* a = GetLinePtr(y);
        const std::uint8_t* b = bmp.GetLinePtr(y);
        // A is shifted right within its own row. The walk goes downward because each source column
        // lies left of its target and must be read before it is overwritten. Example: w 100, n 30
        // moves A's columns 0..68 to 31..99, and columns 30 and 31 both take column 0.
        for (int x = w - 1; x >= n; --x)
            CopyPixel(a + 3 * x, a + 3 * std::max(x - n - 1, 0));
        int j = std::max(w - n - 1, 0);
        // Columns 0..n then take B's columns from w - n - 1 on, with the index capped at w - 1.
        // Example: n 30 gives B's columns 69..99.
        for (int x = 0; x <= n; ++x) {
            CopyPixel(a + 3 * x, b + 3 * j);
            j = std::min(j + 1, w - 1);
        }
    }
}

namespace {

// The slide width: Round(W * kf) between 1 and W - 1.
int SlideWidth(int w, double kf)
{
    std::int64_t n = Round(w * kf);
    if (n <= 0)
        n = 1;
    if (n > w - 1)
        n = w - 1;
    return int(n);
}

} // namespace

void TskEffectBmp::MorphLeftSlide(const TskEffectBmp& bmp, double kf)
{
    Slide(bmp, kf, true);
}

void TskEffectBmp::MorphRightSlide(const TskEffectBmp& bmp, double kf)
{
    Slide(bmp, kf, false);
}

void TskEffectBmp::Slide(const TskEffectBmp& bmp, double kf, bool fromLeft)
{
    if (!SameSize(*this, bmp))
        return;
    const int n = SlideWidth(Width, kf);
    for (int y = 0; y < Height; ++y) {
        // j is raised before its first use, so the first k pairs with column Width - n. Example:
        // Width 100, kf 0.3 gives n 30, so B's or A's columns 70..99 are involved.
        int j = std::max(Width - 1 - n, 0);
        for (int k = 0; k < n; ++k) {
            j = std::min(j + 1, Width - 1);
            // From the left: B's last n columns over A's first; from the right:
            // B's first n columns over A's last.
            if (fromLeft)
                CopyPixel(GetLinePtr(y) + 3 * k, bmp.GetLinePtr(y) + 3 * j);
            else
                CopyPixel(GetLinePtr(y) + 3 * j, bmp.GetLinePtr(y) + 3 * k);
        }
    }
}

void TskEffectBmp::MorphByKind(TskMorphKind kind, const TskEffectBmp& bmp, double kf)
{
    // A kind not listed here leaves the image as it is.
    switch (kind) {
    case TskMorphKind::mkDefault: Morph(bmp, kf); break;
    case TskMorphKind::mkGradient: MorphGrad(bmp, kf); break;
    case TskMorphKind::mkLeftGradient: MorphLeftGrad(bmp, kf); break;
    case TskMorphKind::mkRightGradient: MorphRightGrad(bmp, kf); break;
    case TskMorphKind::mkLeftSlide: MorphLeftSlide(bmp, kf); break;
    case TskMorphKind::mkRightSlide: MorphRightSlide(bmp, kf); break;
    case TskMorphKind::mkPush: MorphPush(bmp, kf); break;
    }
}

} // namespace tovrel
