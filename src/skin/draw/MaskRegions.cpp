// Run-length region data from mask pictures, resized mask strips, frame regions.
#include "skin/draw/MaskRegions.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Bitmap.h"
#include "skin/draw/SkinDrawTargets.h"

#include <cstring>

namespace tovrel {

// A negative bmHeight marks a top-down bitmap, so its absolute value is the row count. Zero width
// or height, or a failed read, leaves every field at 0.
TskFBitmap::TskFBitmap(HBITMAP HBmp)
{
    BITMAP info{};
    if (HBmp == nullptr || GetObject(ToGdiObj(HBmp), int(sizeof(info)), &info) == 0 || info.bmWidth <= 0 ||
        info.bmHeight == 0)
        return;
    const int width = info.bmWidth, height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    bmHeader.biWidth = width;
    // The negative height makes the section top-down, so row y starts RowInc * y bytes after Bits,
    // as Pixels assumes.
    bmHeader.biHeight = -height;
    bmHeader.biBitCount = 24;
    bmInfo.bmiHeader = bmHeader;
    void* bits = nullptr;
    Handle = CreateDIBSection(nullptr, &bmInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (Handle == nullptr || bits == nullptr)
        return;
    HDC screen = CreateCompatibleDC(nullptr);
    // GetDIBits converts HBmp's rows into the 24-bit layout of bmInfo. If fewer rows come back,
    // Width and Height stay 0, but the destructor still deletes the section.
    const int rows = GetDIBits(screen, HBmp, 0, UINT(height), bits, &bmInfo, DIB_RGB_COLORS);
    DeleteDC(screen);
    if (rows != height)
        return;
    hDC = CreateCompatibleDC(nullptr);
    SelectObject(hDC, ToGdiObj(Handle));
    Bits = static_cast<std::uint8_t*>(bits);
    Width = width;
    Height = height;
    // 24-bit rows are padded to 4 bytes, and the padding for width w equals w % 4. Width 5: 15
    // bytes + 1 = 16 per row.
    Gap = width % 4;
    RowInc = width * 3 + Gap;
    Size = RowInc * height;
    Pixels.resize(std::size_t(height));
    for (int y = 0; y < height; ++y)
        Pixels[std::size_t(y)] = Bits + std::size_t(y) * std::size_t(RowInc);
}

TskFBitmap::~TskFBitmap()
{
    if (hDC != nullptr)
        DeleteDC(hDC);
    if (Handle != nullptr)
        DeleteObject(ToGdiObj(Handle));
}

// Each row is scanned left to right, and each maximal run of black pixels becomes a one-row
// rectangle. A row "white black black white black" with x = 10, y = 20 gives (11,20,13,21) and
// (14,20,15,21).
std::vector<std::uint8_t> CreateRgnDataFromMask(HBITMAP mask, int x, int y)
{
    const TskFBitmap pixels(mask);
    if (pixels.Width == 0 || pixels.Height == 0)
        return {};
    std::vector<RECT> runs;
    for (int row = 0; row < pixels.Height; ++row) {
        const std::uint8_t* p = pixels.Pixels[std::size_t(row)];
        auto black = [p](int col) { return p[3 * col] == 0 && p[3 * col + 1] == 0 && p[3 * col + 2] == 0; };
        for (int col = 0; col < pixels.Width;) {
            if (!black(col)) {
                ++col;
                continue;
            }
            const int start = col;
            while (col < pixels.Width && black(col))
                ++col;
            runs.push_back(Rect(x + start, y + row, x + col, y + row + 1));
        }
    }
    std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT), 0);
    RGNDATAHEADER header;
    header.nCount = DWORD(runs.size());
    // The bound is the whole mask area, not just the black runs.
    header.rcBound = Rect(x, y, x + pixels.Width, y + pixels.Height);
    std::memcpy(data.data(), &header, sizeof(header));
    // With no black pixels, the data is the header alone with a count of 0.
    if (!runs.empty())
        std::memcpy(data.data() + sizeof(header), runs.data(), runs.size() * sizeof(RECT));
    return data;
}

std::vector<std::uint8_t> CreateRgnDataFromMask(const TskBitmap& mask, int x, int y)
{
    return CreateRgnDataFromMask(mask.Handle(), x, y);
}

namespace {

HRGN RegionFromData(const std::vector<std::uint8_t>& data)
{
    // The empty data of an unreadable mask gives null without calling ExtCreateRegion.
    if (data.empty())
        return nullptr;
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

// A side strip: the edge tiled down from row 0, then the rows between the
// client rectangle's top and the upper point, and between the lower point and
// the client rectangle's bottom, over the ends.
void SideStrip(TskBitmap& strip, const TskImageRef& mask, int left, int right, TPoint upper, TPoint lower, TRect cl,
               int height)
{
    const int width = right - left;
    if (width <= 0 || height <= 0)
        return;
    strip.SetSize(width, height);
    strip.Clear(0xFFFFFFFF);
    // The edge between the two points is tiled only when it has a height.
    if (lower.Y != upper.Y)
        TileSpan(RefOf(strip), mask, Rect(left, upper.Y, right, lower.Y), TskTileDirection::Vertical, 0, height, 0,
                 width);
    // cl.Top 10, upper.Y 30, lower.Y 50, cl.Bottom 70, height 100: head 20 goes to rows 0–20, tail
    // 20 to rows 80–100, and the 20-row edge is tiled between them.
    const int head = upper.Y - cl.Top, tail = cl.Bottom - lower.Y;
    if (head > 0)
        CopyPiece(RefOf(strip), Rect(0, 0, width, head), mask, Rect(left, cl.Top, right, upper.Y));
    if (tail > 0)
        CopyPiece(RefOf(strip), Rect(0, height - tail, width, height), mask, Rect(left, lower.Y, right, cl.Bottom));
}

// A band across: the edge tiled between the new points, the corners at both ends.
void BandStrip(TskBitmap& strip, const TskImageRef& mask, int top, int bottom, TPoint left, TPoint right,
               TPoint newLeft, TPoint newRight, int NewWidth)
{
    strip.SetSize(NewWidth, bottom - top);
    strip.Clear(0xFFFFFFFF);
    const TskImageRef target = RefOf(strip);
    // The edge between the old corner points is tiled across the new span from newLeft.X to
    // newRight.X.
    if (right.X != left.X)
        TileSpan(target, mask, Rect(left.X, top, right.X, bottom), TskTileDirection::Horizontal, newLeft.X, newRight.X,
                 0, bottom - top);
    // The left corner keeps its columns, and the right corner moves to end at NewWidth. With mask
    // width 100, right.X 80, newRight.X 130 and NewWidth 150, columns 80–100 land at 130–150.
    CopyPiece(target, Rect(0, 0, left.X, bottom - top), mask, Rect(0, top, left.X, bottom));
    CopyPiece(target, Rect(newRight.X, 0, NewWidth, bottom - top), mask, Rect(right.X, top, mask.Width, bottom));
}

} // namespace

HRGN CreateMaskRegion(HBITMAP mask)
{
    return RegionFromData(CreateRgnDataFromMask(mask, 0, 0));
}
HRGN CreateMaskRegion(const TskBitmap& mask)
{
    return CreateMaskRegion(mask.Handle());
}
HRGN CreateMaskRegion(const TBitmap& mask)
{
    return CreateMaskRegion(mask.Handle());
}

namespace regions {

void SkinMask(const TskSkinCorners& g, const TskSkinCorners& n, const TskImageRef& mask, const TskMaskStrips& strips,
              int NewWidth)
{
    // An empty mask still sizes the strips whose conditions do not read it.
    const TRect& cl = g.ClRect;
    // Side strips take the new client height; bands take NewWidth.
    const int h = n.ClRect.Height();
    // The left strip is the mask's columns left of the client area; the right strip is those right
    // of it.
    if (cl.Left > 0 && h > 0)
        SideStrip(strips.Left, mask, 0, cl.Left, g.LTPt, g.LBPt, cl, h);
    if (mask.Width - cl.Right > 0 && h > 0)
        SideStrip(strips.Right, mask, cl.Right, mask.Width, g.RTPt, g.RBPt, cl, h);
    if (NewWidth > 0 && cl.Top > 0)
        BandStrip(strips.Top, mask, 0, cl.Top, g.LTPt, g.RTPt, n.LTPt, n.RTPt, NewWidth);
    if (NewWidth >= 1 && mask.Height - cl.Bottom >= 1)
        BandStrip(strips.Bottom, mask, cl.Bottom, mask.Height, g.LBPt, g.RBPt, n.LBPt, n.RBPt, NewWidth);
}

HRGN SkinRegion(const TskSkinCorners& g, const TskSkinCorners& n, const TskImageRef& mask, int NewWidth)
{
    // A new size whose right corner point lies left of its left one, or whose lower point lies
    // above its upper one, has no room for the corners.
    if (n.RTPt.X < n.LTPt.X || n.LBPt.Y < n.LTPt.Y)
        return nullptr;
    TskBitmap top, left, right, bottom;
    SkinMask(g, n, mask, {top, left, right, bottom}, NewWidth);
    const TRect& ncl = n.ClRect;
    // An empty client rectangle starts the region as null, so the first strip's region becomes the
    // result.
    HRGN result = ncl.IsEmpty() ? nullptr : CreateRectRgn(ncl.Left, ncl.Top, ncl.Right, ncl.Bottom);
    const struct {
        const TskBitmap& Strip;
        TPoint At;
    } placed[] = {{top, {0, 0}}, {bottom, {0, ncl.Bottom}}, {left, {0, ncl.Top}}, {right, {ncl.Right, ncl.Top}}};
    for (const auto& p : placed) {
        // A strip that SkinMask did not build is skipped when Empty.
        if (p.Strip.Empty())
            continue;
        HRGN part = RegionFromData(CreateRgnDataFromMask(p.Strip, p.At.X, p.At.Y));
        if (part == nullptr)
            continue;
        // Later parts are ORed into the result and then deleted, so only the returned region is
        // left for the caller.
        if (result == nullptr) {
            result = part;
            continue;
        }
        CombineRgn(result, result, part, RGN_OR);
        DeleteObject(ToGdiObj(part));
    }
    return result;
}

} // namespace regions

} // namespace tovrel
