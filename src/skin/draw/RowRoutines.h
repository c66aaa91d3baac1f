#pragma once
// The row routines behind the pixel table (PixelRoutines.h); callers use the table.
#include "skin/draw/SkinColor.h"

namespace tovrel {

void PlainBlendLine(const TskColor* src, TskColor* dst, int count);
// A row blend with its checks: source alpha 0 leaves the destination pixel,
// alpha 255 copies it, anything else is blend(source, destination).
template <class Blend> void BlendLineWith(const TskColor* src, TskColor* dst, int count, Blend blend)
{
    for (int i = 0; i < count; ++i) {
        const TskColor s = src[i];
        const std::uint8_t a = AlphaOf(s);
        if (a == 0)
            continue;
        dst[i] = a == 255 ? s : blend(s, dst[i]);
    }
}
void CopyLineKeyed(const TskColor* src, TskColor* dst, int count);
void MoveLongword(const TskColor* src, TskColor* dst, int count);
void FillLongword(TskColor* dst, int count, TskColor value);
void FillRectLongword(TskColor* bits, int stride, int height, TskColor value, int y2, int x2, int y1, int x1);
void SetAlphaLongword(TskColor* bits, int count, std::uint8_t alpha);
void SetAlphaRectLongword(TskColor* bits, int stride, int height, std::uint8_t alpha, int y2, int x2, int y1, int x1);

} // namespace tovrel
