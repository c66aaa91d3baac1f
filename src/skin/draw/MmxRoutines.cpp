#include "skin/draw/MmxRoutines.h"

#if TOVREL_HAS_MMX_BLEND
#include <mmintrin.h>

#include "skin/draw/RowRoutines.h"

namespace tovrel {

namespace {

// (B << 8) + (F - B) * a lane by lane: B * (256 - a) + F * a, at most 65280,
// so 16-bit wrap-around arithmetic gives it exactly.
inline __m64 BlendLanes(TskColor f, TskColor b)
{
    const __m64 zero = _mm_setzero_si64();
    const __m64 fore = _mm_unpacklo_pi8(_mm_cvtsi32_si64(int(f)), zero);
    const __m64 back = _mm_unpacklo_pi8(_mm_cvtsi32_si64(int(b)), zero);
    const __m64 alpha = _mm_set1_pi16(short(AlphaOf(f)));
    const __m64 sum = _mm_add_pi16(_mm_slli_pi16(back, 8), _mm_mullo_pi16(_mm_sub_pi16(fore, back), alpha));
    return _mm_packs_pu16(_mm_srli_pi16(sum, 8), zero);
}

} // namespace

TskColor MmxBlendPixel(TskColor f, TskColor b)
{
    const TskColor result = TskColor(_mm_cvtsi64_si32(BlendLanes(f, b)));
    _mm_empty();
    return result;
}

void MmxBlendLine(const TskColor* src, TskColor* dst, int count)
{
    BlendLineWith(src, dst, count, [](TskColor f, TskColor b) { return TskColor(_mm_cvtsi64_si32(BlendLanes(f, b))); });
    _mm_empty();
}

} // namespace tovrel
#endif
