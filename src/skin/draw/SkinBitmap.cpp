// TskBitmap: its section, device context, registry, flags, fills and alpha.
#include "skin/draw/SkinBitmap.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Canvas.h"
#include "skin/draw/BitmapStretch.h"
#include "skin/draw/PixelRoutines.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tovrel {

namespace {

// Bitmaps that own a DC, in registration order. Main thread only.
std::vector<TskBitmap*>& BitmapRegistry()
{
    // Created on first call, so it exists before any bitmap registers. SetSize adds a bitmap, and
    // ReleaseSection removes it. The destructor runs ReleaseSection, so a destroyed bitmap never
    // stays listed.
    static std::vector<TskBitmap*> registry;
    return registry;
}

// Absolute difference of two channels, 0..255. CheckingTransparent treats a difference below 6 as
// a match.
int ChannelDistance(std::uint8_t a, std::uint8_t b)
{
    return std::abs(int(a) - int(b));
}

} // namespace

TskBitmap::TskBitmap() = default;

TskBitmap::~TskBitmap()
{
    if (FCanvas)
        FCanvas->SetHandle(nullptr);
    // Unregisters the bitmap before its DC is deleted, so FindBitmapByDC cannot return it
    // afterwards.
    ReleaseSection();
}

TCanvas* TskBitmap::Canvas()
{
    // Made lazily on the current DC, which is null while the bitmap is empty. SetSize points an
    // existing canvas at each new DC.
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        FCanvas->SetHandle(FDC);
    }
    return FCanvas.get();
}

TskBitmap* TskBitmap::FindBitmapByDC(HDC dc)
{
    // Empty bitmaps are never registered, so a null DC could not match anyway. It answers null
    // without searching.
    if (dc == nullptr)
        return nullptr;
    for (TskBitmap* b : BitmapRegistry())
        if (b->FDC == dc)
            return b;
    return nullptr;
}

void TskBitmap::ReleaseSection()
{
    if (registered_) {
        auto& r = BitmapRegistry();
        // registered_ is true only between the push_back in SetSize and this erase, so find always
        // lands on this bitmap.
        r.erase(std::find(r.begin(), r.end(), this));
        registered_ = false;
    }
    // The canvas lets go of the DC first, and the DC is deleted before the section because the
    // section is still selected into it. FWidth and FHeight are left as they were; only SetEmpty
    // zeroes them.
    if (FCanvas)
        FCanvas->SetHandle(nullptr);
    if (FDC != nullptr)
        DeleteDC(FDC);
    if (FHandle != nullptr)
        DeleteObject(ToGdiObj(FHandle));
    FDC = nullptr;
    FHandle = nullptr;
    FBits = nullptr;
}

void TskBitmap::SetEmpty()
{
    ReleaseSection();
    FWidth = FHeight = 0;
}

void TskBitmap::SetSize(int width, int height)
{
    // Taking absolute values as long long keeps INT_MIN from overflowing. For example, -3 x 4
    // gives a 3 x 4 bitmap. A width of INT_MIN becomes 2147483648, which is above INT_MAX, so it
    // throws.
    const long long w = std::llabs(width), h = std::llabs(height);
    if (w == 0 || h == 0 || (w == FWidth && h == FHeight && !Empty()))
        return;
    // Released first, so every throw below leaves the bitmap empty, and Empty() is true.
    ReleaseSection();
    if (w > INT_MAX || h > INT_MAX)
        throw EskBitmapError("Can't allocate the DIB handle");
    FBitmapInfo.bmiHeader.biWidth = LONG(w);
    // A negative height makes the section top-down, so row 0 is the top row. At 32 bits each row
    // is a whole number of longwords and needs no padding.
    FBitmapInfo.bmiHeader.biHeight = -LONG(h);
    FBitmapInfo.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP handle = CreateDIBSection(nullptr, &FBitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Each failure path frees whatever was already created before throwing.
    if (handle == nullptr || bits == nullptr) {
        if (handle != nullptr)
            DeleteObject(ToGdiObj(handle));
        throw EskBitmapError("Can't allocate the DIB handle");
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        DeleteObject(ToGdiObj(handle));
        throw EskBitmapError("Can't create compatible DC");
    }
    if (SelectObject(dc, ToGdiObj(handle)) == nullptr) {
        DeleteDC(dc);
        DeleteObject(ToGdiObj(handle));
        throw EskBitmapError("Can't bslect an object into DC");
    }
    FHandle = handle;
    FDC = dc;
    FBits = static_cast<TskColor*>(bits);
    // Registered only once handle, DC and bits all exist, so FindBitmapByDC never sees a half-made
    // bitmap.
    BitmapRegistry().push_back(this);
    registered_ = true;
    if (FCanvas)
        FCanvas->SetHandle(FDC);
    FWidth = int(w);
    FHeight = int(h);
}

void TskBitmap::Clear(TskColor color)
{
    if (!Empty())
        PixelRoutines().FillLongword(FBits, FWidth * FHeight, color);
}

void TskBitmap::Assign(const TskBitmap& source)
{
    if (&source == this)
        return;
    SetSize(source.Width(), source.Height());
    // An empty source asks SetSize for 0 x 0, which changes nothing. This bitmap then keeps its
    // old size and pixels, and Name and the flags are not copied.
    if (Empty() || source.Empty())
        return;
    PixelRoutines().MoveLongword(source.Bits(), FBits, FWidth * FHeight);
    FName = source.FName;
    FTransparent = source.FTransparent;
    FAlphaBlend = source.FAlphaBlend;
}

void TskBitmap::AssignBitmap(HBITMAP source)
{
    CopyBitmap(source, true);
}

void TskBitmap::CopyBitmap(HBITMAP source, bool alphaOfSections)
{
    const auto bitmap = FindBitmap(source);
    if (!bitmap)
        return;
    const TPixelView view = bitmap->Pixels();
    SetSize(view.Width, view.Height);
    if (Empty() || view.Empty())
        return;
    // Alpha is kept only when asked for, from a DIB section with 4 bytes per pixel. Anything else
    // is ORed with 0xFF000000, which makes it opaque, and leaves AlphaBlend untouched.
    const bool keepAlpha = alphaOfSections && bitmap->IsDibSection() && view.BytesPerPixel == 4;
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            Pixel(x, y) = view.Read(x, y) | (keepAlpha ? 0u : 0xFF000000u);
    if (keepAlpha)
        CheckingAlphaBlend();
}

void TskBitmap::CheckingAlphaBlend()
{
    FAlphaBlend = false;
    if (Empty())
        return;
    TskColor* end = FBits + std::ptrdiff_t(FWidth) * FHeight;
    // True only if some alpha lies strictly between 0 and 255. Alphas {0, 255, 128} give true; {0,
    // 255} give false, since the row blend skips 0 and copies 255 without blending.
    FAlphaBlend = std::any_of(FBits, end, [](TskColor c) { return AlphaOf(c) != 0 && AlphaOf(c) != 255; });
}

void TskBitmap::CheckingAlphaBlend(TRect)
{
    CheckingAlphaBlend();
}

void TskBitmap::CheckingTransparent(TRect, TskColor color)
{
    CheckingTransparent(color);
}

void TskBitmap::CheckingTransparent(TskColor color)
{
    FTransparent = false;
    if (Empty())
        return;
    for (TskColor *p = FBits, *end = FBits + std::ptrdiff_t(FWidth) * FHeight; p != end; ++p) {
        // Each pixel whose red, green and blue are each within 5 of color becomes
        // TransparentKeyColor, alpha included. With color (255,0,255), the pixel (251,4,250) is
        // keyed but (249,0,255) is not.
        if (ChannelDistance(RedOf(*p), RedOf(color)) < 6 && ChannelDistance(GreenOf(*p), GreenOf(color)) < 6 &&
            ChannelDistance(BlueOf(*p), BlueOf(color)) < 6) {
            *p = TransparentKeyColor;
            FTransparent = true;
        }
    }
}

void TskBitmap::SetAlpha(std::uint8_t alpha)
{
    if (!Empty())
        PixelRoutines().SetAlphaLongword(FBits, FWidth * FHeight, alpha);
}

void TskBitmap::SetAlpha(std::uint8_t alpha, TRect rect)
{
    if (Empty() || rect.Width() == 0 || rect.Height() == 0)
        return;
    const TRect r = IntersectRects(rect, Rect(0, 0, FWidth, FHeight));
    if (r.IsEmpty())
        return;
    // The row routine takes inclusive bounds. A rect (2,1,5,3) inside the bitmap becomes rows 1..2
    // and columns 2..4.
    PixelRoutines().SetAlphaRectLongword(FBits, FWidth, FHeight, alpha, r.Bottom - 1, r.Right - 1, r.Top, r.Left);
}

void TskBitmap::FillRect(TRect rect, TskColor color)
{
    if (Empty())
        return;
    const TRect r = IntersectRects(rect, Rect(0, 0, FWidth, FHeight));
    if (r.IsEmpty())
        return;
    const TskPixelRoutines& t = PixelRoutines();
    // With AlphaBlend on, color is blended over the pixels through a row of copies of it. Alpha 0
    // leaves a pixel as it was, and 255 overwrites it. EndMMX then leaves the multimedia state so
    // that floating-point code works again.
    if (FAlphaBlend) {
        TArrayOfseColor row(std::size_t(r.Width()), color);
        for (int y = r.Top; y < r.Bottom; ++y)
            t.BlendLine(row.data(), Row(y) + r.Left, r.Width());
        EndMMX();
    } else {
        t.FillRectLongword(FBits, FWidth, FHeight, color, r.Bottom - 1, r.Right - 1, r.Top, r.Left);
    }
}

void SetAlphaFromMask(TskBitmap& bmp, const TskBitmap& mask)
{
    if (bmp.Empty() || mask.Empty() || mask.Width() < bmp.Width() || mask.Height() < bmp.Height())
        return;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) {
            const TskColor m = mask.Pixel(x, y);
            // The mean of the mask's channels truncates: (255,128,0) gives 383 / 3 = 127. Colour
            // channels of bmp are kept.
            const TskColor a = (TskColor(RedOf(m)) + GreenOf(m) + BlueOf(m)) / 3;
            bmp.Pixel(x, y) = (bmp.Pixel(x, y) & 0x00FFFFFF) | (a << 24);
        }
}

} // namespace tovrel
