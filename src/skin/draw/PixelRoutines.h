#pragma once
// The one table every bulk pixel operation of the skin bitmap goes through:
// row copies and fills, alpha setting, blending, copies and scaling between
// skin bitmaps, and drawing a skin bitmap onto a device context.
//
// The table is filled once before first use. The processor test picks the
// blend: the multimedia-extension one (MmxRoutines.h; blended alpha, colour
// weights a and 256 - a, white over white at alpha 128 gives 255 and alpha
// 191) when the processor has it, else the plain one (opaque result, weights
// a and 255 - a, white over white gives 254).
#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "skin/draw/SkinColor.h"

namespace tovrel {

class TskBitmap;

struct TskPixelRoutines {
    TskColor (*BlendPixel)(TskColor f, TskColor b);
    void (*BlendLine)(const TskColor* src, TskColor* dst, int count);
    void (*CopyLineKeyed)(const TskColor* src, TskColor* dst, int count);
    void (*MoveLongword)(const TskColor* src, TskColor* dst, int count);
    void (*FillLongword)(TskColor* dst, int count, TskColor value);
    // Rows y1..y2 and columns x1..x2, both inclusive; height is not used.
    void (*FillRectLongword)(TskColor* bits, int stride, int height, TskColor value, int y2, int x2, int y1, int x1);
    void (*SetAlphaLongword)(TskColor* bits, int count, std::uint8_t alpha);
    void (*SetAlphaRectLongword)(TskColor* bits, int stride, int height, std::uint8_t alpha, int y2, int x2, int y1,
                                 int x1);
    void (*StretchToDCCopy)(HDC dc, int x, int y, int w, int h, TskBitmap& src, int sx, int sy, int sw, int sh);
    void (*StretchToDCAlpha)(HDC dc, int x, int y, int w, int h, TskBitmap& src, int sx, int sy, int sw, int sh);
    void (*StretchToDCTransparent)(HDC dc, int x, int y, int w, int h, TskBitmap& src, int sx, int sy, int sw, int sh);
    void* (*GetDCBitmapBits)(HDC dc, int& width, int& height, int& bitCount);
    void (*StretchToDIBCopy)(void* bits, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap* src, int dibHeight,
                             int dibWidth);
    void (*StretchToDIBAlpha)(void* bits, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap* src, int dibHeight,
                              int dibWidth);
    void (*StretchToDIBTransparent)(void* bits, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap* src,
                                    int dibHeight, int dibWidth);
    void (*BltCopy)(TskBitmap& dst, TRect dstRect, TskBitmap& src, int srcX, int srcY);
    void (*BltAlpha)(TskBitmap& dst, TRect dstRect, TskBitmap& src, int srcX, int srcY);
    void (*BltTransparent)(TskBitmap& dst, TRect dstRect, TskBitmap& src, int srcX, int srcY);
    void (*StretchCopy)(TskBitmap& dst, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap& src);
    void (*StretchAlpha)(TskBitmap& dst, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap& src);
    void (*StretchTransparent)(TskBitmap& dst, TRect dstRect, TRect dstClip, TRect srcRect, TskBitmap& src);
};

const TskPixelRoutines& PixelRoutines();

// The processor test. Without processor identification (or off x86) the
// answers are false and 0.
bool HasCPUID();
// Identification leaf 1: EAX (the signature) and EDX (the feature bits).
std::uint32_t GetCPUSignature();
std::uint32_t GetCPUFeatures();
// The rule: identification, family (bits 8-11 of the signature) at least 5,
// and feature bit 23.
bool DetectMMX(bool hasCPUID, std::uint32_t signature, std::uint32_t features);
// The rule applied to this processor, in a build that has the MMX blends.
bool DetectMMX();
// Ends the multimedia state when the MMX blends were selected.
void EndMMX();

// The blend entries: the MMX ones when mmx, else the plain ones.
void InitBlendRoutines(TskPixelRoutines& table, bool mmx);
// Every other entry.
void InitDrawRoutines(TskPixelRoutines& table);

// The plain implementations, for tests that pin their results.
TskColor PlainBlendPixel(TskColor f, TskColor b);

// Thrown where the routines meet a bitmap without pixels ("Assertion failure").
void AssertPixels(const void* bits);

} // namespace tovrel
