#pragma once
// The blend routines for the processor's multimedia extension: four 16-bit
// lanes per pixel, colour weights a and 256 - a, and a blended alpha
// ((a * a + Ba * (256 - a)) >> 8) instead of an opaque result. Built on x86
// processors only; elsewhere the table keeps the plain blends.
#include "skin/draw/SkinColor.h"

namespace tovrel {

#if defined(__x86_64__) || defined(__i386__)
#define TOVREL_HAS_MMX_BLEND 1
// Each leaves the multimedia state cleared before it returns.
TskColor MmxBlendPixel(TskColor f, TskColor b);
void MmxBlendLine(const TskColor* src, TskColor* dst, int count);
#else
#define TOVREL_HAS_MMX_BLEND 0
#endif

} // namespace tovrel
