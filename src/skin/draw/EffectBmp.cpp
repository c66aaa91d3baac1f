// TskEffectBmp: its pixels, drawing onto device contexts, and the colour effects.
#include "skin/draw/EffectBmp.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numbers.h"
#include "skin/draw/EffectRandom.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace tovrel {

namespace {

// Clamps three channel values to 0..255 in place.
void ClampRGB(int& R, int& G, int& B)
{
    R = std::clamp(R, 0, 255);
    G = std::clamp(G, 0, 255);
    B = std::clamp(B, 0, 255);
}

// Pixel p (bytes B, G, R) takes the three values, clamped.
void StoreRGB(std::uint8_t* p, int R, int G, int B)
{
    ClampRGB(R, G, B);
    p[0] = std::uint8_t(B);
    p[1] = std::uint8_t(G);
    p[2] = std::uint8_t(R);
}

// Applies change to the three channels of every pixel, row by row.
template <class Fn> void ForEachPixel(TskEffectBmp& bmp, Fn change)
{
    for (int y = 0; y < bmp.Height; ++y) {
        std::uint8_t* p = bmp.GetLinePtr(y);
        for (int x = 0; x < bmp.Width; ++x, p += 3)
            change(p);
    }
}

// Each of the blue, green and red bytes goes through change separately. StoreRGB then clamps the
// result to 0..255, so Invert on 0 gives 255.
template <class Fn> void ForEachChannel(TskEffectBmp& bmp, Fn change)
{
    ForEachPixel(bmp, [&](std::uint8_t* p) {
        // Results far out of range are brought near it first, so no int overflows.
        const auto narrow = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, -1, 256)); };
        const int b = narrow(change(int(p[0]))), g = narrow(change(int(p[1]))), r = narrow(change(int(p[2])));
        StoreRGB(p, r, g, b);
    });
}

} // namespace

// When Allocate fails, the bitmap stays empty, with Width 0 and no handle.
TskEffectBmp::TskEffectBmp(int cx, int cy)
{
    Allocate(cx, cy);
}

TskEffectBmp::TskEffectBmp(const TskEffectBmp& source)
{
    *this = source;
}

TskEffectBmp::TskEffectBmp(TskEffectBmp&& source) noexcept
{
    *this = std::move(source);
}

TskEffectBmp& TskEffectBmp::operator=(const TskEffectBmp& source)
{
    // Self-assignment skips everything. Allocate releases this bitmap first, so copying an empty
    // source, or failing to allocate, leaves it empty and copies no bytes.
    if (this != &source && Allocate(source.Width, source.Height))
        std::copy_n(source.bits_, std::size_t(Size), bits_);
    return *this;
}

TskEffectBmp& TskEffectBmp::operator=(TskEffectBmp&& source) noexcept
{
    if (this == &source)
        return *this;
    // The source gives up its handle and bits and is left empty, so its destructor deletes
    // nothing.
    Release();
    Handle = std::exchange(source.Handle, nullptr);
    bits_ = std::exchange(source.bits_, nullptr);
    Width = std::exchange(source.Width, 0);
    Height = std::exchange(source.Height, 0);
    Size = std::exchange(source.Size, 0);
    rowLength_ = std::exchange(source.rowLength_, 0);
    info_ = source.info_;
    return *this;
}

TskEffectBmp::~TskEffectBmp()
{
    Release();
}

void TskEffectBmp::Release()
{
    // Only the section handle is deleted; bits_ points into the section's memory and is just
    // cleared.
    if (Handle != nullptr)
        DeleteObject(ToGdiObj(Handle));
    Handle = nullptr;
    bits_ = nullptr;
    Width = Height = Size = rowLength_ = 0;
}

bool TskEffectBmp::Allocate(int cx, int cy)
{
    // Releasing first means any failure below leaves the bitmap empty.
    Release();
    if (cx <= 0 || cy <= 0)
        return false;
    // The row length is rounded up to a multiple of 4 bytes: cx 5 gives 15 + 1 = 16 bytes, and cx
    // 2 gives 6 + 2 = 8.
    const long long row = (long long)cx * 3 + cx % 4;
    if (row * cy > INT_MAX)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biWidth = cx;
    // A negative height makes the section top-down, so row 0 in memory is the top row.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Both the handle and the bits pointer are needed; a handle without bits is deleted again.
    if (section == nullptr || bits == nullptr) {
        if (section != nullptr)
            DeleteObject(ToGdiObj(section));
        return false;
    }
    Handle = section;
    bits_ = static_cast<std::uint8_t*>(bits);
    Width = cx;
    Height = cy;
    rowLength_ = int(row);
    Size = int(row * cy);
    info_ = info;
    return true;
}

TskEffectBmp TskEffectBmp::CreateFromhWnd(HBITMAP bitmap)
{
    BITMAP description{};
    if (GetObject(ToGdiObj(bitmap), int(sizeof(description)), &description) == 0)
        return TskEffectBmp(0, 0);
    // A bottom-up bitmap's negative height is made positive for the snapshot's size.
    TskEffectBmp snapshot(description.bmWidth, description.bmHeight < 0 ? -description.bmHeight : description.bmHeight);
    if (snapshot.Width == 0)
        return snapshot;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = snapshot.info_;
    // GetDIBits converts into the snapshot's 24-bit top-down layout; if fewer lines than Height
    // come back, the snapshot is emptied.
    if (GetDIBits(dc, bitmap, 0, UINT(snapshot.Height), snapshot.Bits(), &info, DIB_RGB_COLORS) != snapshot.Height)
        snapshot.Allocate(0, 0);
    DeleteDC(dc);
    return snapshot;
}

std::uint32_t TskEffectBmp::GetPixel(int x, int y) const
{
    // No bounds check. Bytes B 1, G 2, R 3 read as 0x030201, with blue in the low byte.
    const std::uint8_t* p = GetLinePtr(y) + 3 * x;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
}

void TskEffectBmp::SetPixel(int x, int y, std::uint32_t color)
{
    std::uint8_t* p = GetLinePtr(y) + 3 * x;
    p[0] = std::uint8_t(color);
    p[1] = std::uint8_t(color >> 8);
    p[2] = std::uint8_t(color >> 16);
}

void TskEffectBmp::SetLine(int y, const std::uint8_t* Line)
{
    // Rows outside 0..Height-1 are ignored; Line must hold Width * 3 bytes.
    if (y >= 0 && y < Height)
        std::copy_n(Line, std::size_t(Width) * 3, GetLinePtr(y));
}

void TskEffectBmp::GetScanLine(int y, std::uint8_t* line) const
{
    if (y >= 0 && y < Height)
        std::copy_n(GetLinePtr(y), std::size_t(Width) * 3, line);
}

void TskEffectBmp::Draw(HDC dc, int x, int y) const
{
    if (Width > 0)
        SetDIBitsToDevice(dc, x, y, DWORD(Width), DWORD(Height), 0, 0, 0, UINT(Height), Bits(), &info_, DIB_RGB_COLORS);
}

void TskEffectBmp::Stretch(HDC dc, int x, int y, int cx, int cy) const
{
    // Scales the whole bitmap into cx by cy; an empty bitmap draws nothing.
    if (Width > 0)
        StretchDIBits(dc, x, y, cx, cy, 0, 0, Width, Height, Bits(), &info_, DIB_RGB_COLORS, SRCCOPY);
}

void TskEffectBmp::DrawRect(HDC dc, int hx, int hy, int x, int y, int cx, int cy) const
{
    // The part (x, y, cx, cy) at (hx, hy), the right way up.
    if (Width > 0)
        StretchDIBits(dc, hx, hy, cx, cy, x, y, cx, cy, Bits(), &info_, DIB_RGB_COLORS, SRCCOPY);
}

void TskEffectBmp::ChangeBrightness(double kf)
{
    kf = std::clamp(kf, 0.0, 1.0);
    // Moves each channel towards 255 by the fraction kf: kf 0.5 on 101 gives 50.5 + 127.5 = 178.
    ForEachChannel(*this, [kf](int c) { return Round((1 - kf) * c + kf * 255); });
}

void TskEffectBmp::ChangeDarkness(double kf)
{
    kf = std::clamp(kf, 0.0, 1.0);
    // Scales each channel towards 0: kf 0.25 on 200 gives 150.
    ForEachChannel(*this, [kf](int c) { return Round((1 - kf) * c); });
}

void TskEffectBmp::Invert()
{
    ForEachChannel(*this, [](int c) { return 255 - c; });
}

void TskEffectBmp::GrayScale()
{
    ForEachPixel(*this, [](std::uint8_t* p) {
        // Weighted sum of red (p[2]), green and blue, written to all three bytes.
        const auto grey = std::uint8_t(std::clamp<std::int64_t>(Round(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]), 0, 255));
        p[0] = p[1] = p[2] = grey;
    });
}

void TskEffectBmp::AddMonoNoise(int amount)
{
    ForEachPixel(*this, [amount](std::uint8_t* p) {
        // One offset, shifted down by amount / 2, is added to all three channels, so the pixel's
        // hue is kept while its brightness changes.
        const int d = EffectRandom(amount) - amount / 2;
        StoreRGB(p, p[2] + d, p[1] + d, p[0] + d);
    });
}

void TskEffectBmp::AddColorNoise(int amount)
{
    ForEachPixel(*this, [amount](std::uint8_t* p) {
        // Drawn red, green, blue, in that order.
        const int r = p[2] + EffectRandom(amount) - amount / 2;
        const int g = p[1] + EffectRandom(amount) - amount / 2;
        const int b = p[0] + EffectRandom(amount) - amount / 2;
        StoreRGB(p, r, g, b);
    });
}

} // namespace tovrel
