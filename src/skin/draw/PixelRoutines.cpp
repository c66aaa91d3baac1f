// The pixel routine table, filled once on first use.
#include "skin/draw/PixelRoutines.h"

#include "skin/draw/BitmapStretch.h"
#include "skin/draw/DcRoutines.h"
#include "skin/draw/MmxRoutines.h"
#include "skin/draw/RowRoutines.h"

#include <utility>

#if TOVREL_HAS_MMX_BLEND
#include <cpuid.h>
#include <mmintrin.h>
#endif

namespace tovrel {

namespace {

// The row operation is fixed as a template argument, so each table slot holds a plain function
// with one operation.
template <TskRowOp Op> void BltEntry(TskBitmap& dst, TRect dstRect, TskBitmap& src, int srcX, int srcY)
{
    BltRows(Op, dst, dstRect, src, srcX, srcY);
}

template <TskRowOp Op> void StretchEntry(TskBitmap& dst, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap& src)
{
    StretchRows(Op, dst, dstRect, dstClip, srcRect, src);
}

template <TskRowOp Op>
void StretchToDIBEntry(void* bits, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap* src, int dibHeight,
                       int dibWidth)
{
    StretchRowsToDIB(Op, bits, dstRect, dstClip, srcRect, src, dibHeight, dibWidth);
}

// Decided once, before the table is filled.
bool MMXSelected()
{
    // The function-local static runs detection once, so the table and EndMMX always agree.
    static const bool kSelected = DetectMMX();
    return kSelected;
}

} // namespace

void InitBlendRoutines(TskPixelRoutines& t, bool mmx)
{
#if TOVREL_HAS_MMX_BLEND
    // The MMX blends are only compiled for x86; elsewhere the flag is ignored.
    t.BlendPixel = mmx ? MmxBlendPixel : PlainBlendPixel;
    t.BlendLine = mmx ? MmxBlendLine : PlainBlendLine;
#else
    (void)mmx;
    t.BlendPixel = PlainBlendPixel;
    t.BlendLine = PlainBlendLine;
#endif
}

void InitDrawRoutines(TskPixelRoutines& t)
{
    t.CopyLineKeyed = CopyLineKeyed;
    t.MoveLongword = MoveLongword;
    t.FillLongword = FillLongword;
    t.FillRectLongword = FillRectLongword;
    t.SetAlphaLongword = SetAlphaLongword;
    t.SetAlphaRectLongword = SetAlphaRectLongword;
    // Drawing routines; the transparent DC entry shares the alpha one.
    t.StretchToDCCopy = StretchToDCCopy;
    t.StretchToDCAlpha = StretchToDCBlended;
    t.StretchToDCTransparent = StretchToDCBlended;
    t.GetDCBitmapBits = GetDCBitmapBits;
    // Each family maps Copy, Alpha and Transparent slots to the Copy, Alpha and Keyed row
    // operations.
    t.StretchToDIBCopy = StretchToDIBEntry<TskRowOp::Copy>;
    t.StretchToDIBAlpha = StretchToDIBEntry<TskRowOp::Alpha>;
    t.StretchToDIBTransparent = StretchToDIBEntry<TskRowOp::Keyed>;
    t.BltCopy = BltEntry<TskRowOp::Copy>;
    t.BltAlpha = BltEntry<TskRowOp::Alpha>;
    t.BltTransparent = BltEntry<TskRowOp::Keyed>;
    t.StretchCopy = StretchEntry<TskRowOp::Copy>;
    t.StretchAlpha = StretchEntry<TskRowOp::Alpha>;
    t.StretchTransparent = StretchEntry<TskRowOp::Keyed>;
}

const TskPixelRoutines& PixelRoutines()
{
    // The table is built on the first call and zero-initialised, so any slot not assigned here
    // stays null.
    static const TskPixelRoutines kTable = [] {
        TskPixelRoutines t{};
        InitBlendRoutines(t, MMXSelected());
        InitDrawRoutines(t);
        return t;
    }();
    return kTable;
}

bool HasCPUID()
{
#if TOVREL_HAS_MMX_BLEND
    // On 32-bit processors this flips the identification flag of the flags register.
    return __get_cpuid_max(0, nullptr) != 0;
#else
    return false;
#endif
}

namespace {

// Leaf 1's EAX and EDX, or zeros without identification.
std::pair<std::uint32_t, std::uint32_t> CPUIDLeaf1()
{
#if TOVREL_HAS_MMX_BLEND
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // A processor without leaf 1 gives zeros, and DetectMMX then fails on the family check.
    if (HasCPUID() && __get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return {eax, edx};
#endif
    return {0, 0};
}

} // namespace

std::uint32_t GetCPUSignature()
{
    return CPUIDLeaf1().first;
}

std::uint32_t GetCPUFeatures()
{
    return CPUIDLeaf1().second;
}

bool DetectMMX(bool hasCPUID, std::uint32_t signature, std::uint32_t features)
{
    constexpr std::uint32_t kMMXFeature = 0x800000;
    // The family is bits 8–11 of the signature: 0x0543 gives 5 and passes. The feature word must
    // also have the MMX flag set.
    return hasCPUID && ((signature >> 8) & 0xF) >= 5 && (features & kMMXFeature) != 0;
}

bool DetectMMX()
{
    // When the build has no MMX blends, the macro is 0 and short-circuits, so CPUID is never
    // queried.
    return TOVREL_HAS_MMX_BLEND && DetectMMX(HasCPUID(), GetCPUSignature(), GetCPUFeatures());
}

void EndMMX()
{
#if TOVREL_HAS_MMX_BLEND
    // The MMX state is cleared only when the MMX blends are in use, so floating-point code works
    // after them.
    if (MMXSelected())
        _mm_empty();
#endif
}

void AssertPixels(const void* bits)
{
    // A null pixel pointer is reported by throwing Exception rather than being drawn through.
    if (bits == nullptr)
        throw Exception("Assertion failure");
}

} // namespace tovrel
