/*
 * Exercises the GDI blit functions on TTestCanvas memory surfaces. Results are compared as letter
 * pictures through kLegend and Rows, or as raw pixel values. PaintSource provides one shared 3 x 2
 * source, and ClientPicture builds the same image as client-side DIB memory. That lets the DIB
 * upload and GetDIBits tests check against a single reference. Cases cover nearest-sample
 * stretching and mirroring, origins and clipping, raster ops, overlapping copies, alpha blending,
 * colour keys, and alpha across pixel formats. They also cover rejection of dead handles,
 * unsupported formats, null bits and extreme extents.
 */
#include "GdiTestSupport.h"

#include <vector>

namespace tovrel::test {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kLegend;
using test::kRed;
using test::kWhite;
using test::Rows;
using test::TTestCanvas;

// A 3 x 2 source: r g b / # r .
void PaintSource(TTestCanvas& src)
{
    // Indexed [y][x], so row 1 column 2 is the white pixel that the legend shows as '.'.
    const COLORREF colours[2][3] = {{kRed, kGreen, kBlue}, {kBlack, kRed, kWhite}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(src.Dc, x, y, colours[y][x]);
}

// The destination rectangle then the source rectangle, in StretchBlt's argument order. A negative
// width or height mirrors along that axis, and Expected is the whole 6 x 4 destination as a letter
// picture.
struct TStretchCase {
    const char* Name;
    int X, Y, Width, Height, SrcX, SrcY, SrcWidth, SrcHeight;
    std::string Expected;
};

TEST(BlitTest, StretchSamplesNearestAndMirrors)
{
    // Traces from the expectations: "halve" maps 3 x 2 onto 2 x 1 and keeps source pixels (0,1)
    // and (2,1). "mirror x" starts at column 4 with width -3, so columns 1 to 3 receive b g r.
    // With the source or destination shifted by one, only source pixel (1,1), red, lands, at
    // destination (0,0).
    const TStretchCase cases[] = {
        {"copy", 1, 1, 3, 2, 0, 0, 3, 2, Rows({"......", ".rgb..", ".#r...", "......"})},
        {"double", 0, 0, 6, 4, 0, 0, 3, 2, Rows({"rrggbb", "rrggbb", "##rr..", "##rr.."})},
        {"halve", 0, 0, 2, 1, 0, 0, 3, 2, Rows({"#.....", "......", "......", "......"})},
        {"mirror x", 4, 0, -3, 2, 0, 0, 3, 2, Rows({".bgr..", "..r#..", "......", "......"})},
        {"mirror y by source", 0, 0, 3, 2, 0, 2, 3, -2, Rows({"#r....", "rgb...", "......", "......"})},
        {"source partly outside", 0, 0, 3, 2, 1, 1, 3, 2, Rows({"r.....", "......", "......", "......"})},
        {"destination partly outside", -1, -1, 3, 2, 0, 0, 3, 2, Rows({"r.....", "......", "......", "......"})},
    };
    // Every pairing of 24- and 32-bit source and destination samples alike.
    for (const int srcBits : {32, 24})
        for (const int dstBits : {32, 24})
            for (const TStretchCase& c : cases) {
                // Fresh canvases for every case and format pairing, so no case sees pixels left by
                // another.
                TTestCanvas src(3, 2, srcBits), dst(6, 4, dstBits);
                PaintSource(src);
                EXPECT_TRUE(StretchBlt(dst.Dc, c.X, c.Y, c.Width, c.Height, src.Dc, c.SrcX, c.SrcY, c.SrcWidth,
                                       c.SrcHeight, SRCCOPY))
                    << c.Name;
                EXPECT_EQ(dst.Picture(kLegend), c.Expected) << c.Name << ", " << srcBits << " to " << dstBits;
            }
}

TEST(BlitTest, StretchLeavesEachRowsUnsampledPixelsAsTheyWere)
{
    // Rows 0 and 1 both sample source row 1; columns 4 and 5 fall outside the source.
    TTestCanvas src(3, 2), dst(6, 4);
    PaintSource(src);
    // Alternating green and blue rows make any pixel the blit leaves alone identifiable.
    // Destination rows 2 and 3 map to source row 2, which is past the bottom, so they keep their
    // fill.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            SetPixel(dst.Dc, x, y, y % 2 ? kBlue : kGreen);
    EXPECT_TRUE(StretchBlt(dst.Dc, 0, 0, 6, 4, src.Dc, 1, 1, 3, 2, SRCCOPY));
    EXPECT_EQ(dst.Picture(kLegend), Rows({"rr..gg", "rr..bb", "gggggg", "bbbbbb"}));
}

TEST(BlitTest, BitBltHonoursOriginsClipAndRasterOps)
{
    TTestCanvas src(3, 2), dst(5, 3);
    PaintSource(src);
    // Logical x 10 becomes device column 0, and the clip of logical 11 to 13 lets only device
    // columns 1 and 2 change. Only source columns 1 and 2 arrive, giving ".gb.." and ".r...".
    SetWindowOrgEx(dst.Dc, 10, 0, nullptr);
    IntersectClipRect(dst.Dc, 11, 0, 13, 3);
    EXPECT_TRUE(BitBlt(dst.Dc, 10, 0, 3, 2, src.Dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Picture(kLegend), Rows({".gb..", ".r...", "....."}));

    struct TCase {
        DWORD Rop;
        COLORREF Source, Dest, Result;
    };
    // Each op is checked per channel on one pixel, with a red brush selected for the ops that use
    // a pattern. For example, SRCAND gives F0&3C = 30, 0F&3C = 0C and FF&3C = 3C. SRCERASE (source
    // AND NOT dest) gives FF & ~0F = F0.
    const TCase cases[] = {
        {SRCCOPY, RGB(1, 2, 3), RGB(9, 9, 9), RGB(1, 2, 3)},
        {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), RGB(0x30, 0x0C, 0x3C)},
        {SRCPAINT, RGB(0xF0, 0x0F, 0x00), RGB(0x0F, 0x00, 0x01), RGB(0xFF, 0x0F, 0x01)},
        {SRCINVERT, RGB(0xFF, 0x00, 0x0F), RGB(0x0F, 0x0F, 0x0F), RGB(0xF0, 0x0F, 0x00)},
        {NOTSRCCOPY, RGB(0, 0x80, 0xFF), RGB(9, 9, 9), RGB(0xFF, 0x7F, 0)},
        {SRCERASE, RGB(0xFF, 0xFF, 0x00), RGB(0x0F, 0xF0, 0x00), RGB(0xF0, 0x0F, 0x00)},
        {MERGECOPY, RGB(0xFF, 0x0F, 0xF0), RGB(9, 9, 9), RGB(0xFF, 0, 0)}, // brush red AND source
        {DSTINVERT, RGB(1, 1, 1), RGB(0, 0x10, 0xFF), RGB(0xFF, 0xEF, 0)},
        {PATCOPY, RGB(1, 1, 1), RGB(9, 9, 9), kRed},
    };
    for (const TCase& c : cases) {
        TTestCanvas s(1, 1, 32, false, c.Source), d(1, 1, 32, false, c.Dest);
        HBRUSH red = CreateSolidBrush(kRed);
        SelectObject(d.Dc, ToGdiObj(red));
        EXPECT_TRUE(BitBlt(d.Dc, 0, 0, 1, 1, s.Dc, 0, 0, c.Rop));
        EXPECT_EQ(d.At(0, 0), c.Result) << std::hex << c.Rop;
        // The stock brush is selected back before the red brush is deleted, so the brush is never
        // deleted while still selected into the DC.
        SelectObject(d.Dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(ToGdiObj(red));
    }
}

TEST(BlitTest, OverlappingCopyWithinOneBitmap)
{
    TTestCanvas canvas(5, 1);
    const COLORREF row[] = {kRed, kGreen, kBlue, kBlack, kWhite};
    for (int x = 0; x < 5; ++x)
        SetPixel(canvas.Dc, x, 0, row[x]);
    // Source and destination overlap within one row. The result must match reading the whole
    // source before writing, giving rrgb# rather than a smeared red.
    EXPECT_TRUE(BitBlt(canvas.Dc, 1, 0, 4, 1, canvas.Dc, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.Picture(kLegend), Rows({"rrgb#"}));
    EXPECT_TRUE(BitBlt(canvas.Dc, 0, 0, 4, 1, canvas.Dc, 1, 0, SRCCOPY));
    EXPECT_EQ(canvas.Picture(kLegend), Rows({"rgb##"}));
}

TEST(BlitTest, AlphaBlendConstantAndPerPixel)
{
    struct TCase {
        const char* Name;
        TPixel Source, Dest;
        BLENDFUNCTION Blend;
        TPixel Result;
    };
    // Worked numbers: with constant 128 the source red becomes 255 * 128 / 255 = 0x80, and the
    // destination blue keeps 255 * 127 / 255 = 0x7F. "per pixel and constant" scales the
    // premultiplied source by 51/255: blue and alpha become 0x33, and the destination red keeps
    // 255 * 204/255 = 0xCC.
    const TCase cases[] = {
        {"constant half", 0x00FF0000, 0x000000FF, {AC_SRC_OVER, 0, 128, 0}, 0x0080007F},
        {"opaque pixel", 0xFF00FF00, 0x80FF00FF, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}, 0xFF00FF00},
        {"transparent pixel", 0x00000000, 0x40102030, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}, 0x40102030},
        {"premultiplied half", 0x80800000, 0x000000FF, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}, 0x8080007F},
        {"per pixel and constant", 0xFF0000FF, 0x00FF0000, {AC_SRC_OVER, 0, 51, AC_SRC_ALPHA}, 0x33CC0033},
    };
    for (const TCase& c : cases) {
        TTestCanvas s(2, 2), d(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                s.SetRaw(x, y, c.Source);
                d.SetRaw(x, y, c.Dest);
            }
        EXPECT_TRUE(AlphaBlend(d.Dc, 0, 0, 2, 2, s.Dc, 0, 0, 2, 2, c.Blend)) << c.Name;
        EXPECT_EQ(d.Raw(1, 1), c.Result) << c.Name << std::hex << " got " << d.Raw(1, 1);
    }
    TTestCanvas s(2, 2), d(2, 2);
    // A negative destination width is rejected for AlphaBlend.
    EXPECT_FALSE(AlphaBlend(d.Dc, 0, 0, -2, 2, s.Dc, 0, 0, 2, 2, {AC_SRC_OVER, 0, 255, 0}));
    TTestCanvas rgb(2, 2, 24);
    // Per-pixel alpha is rejected when the source is 24-bit.
    EXPECT_FALSE(AlphaBlend(d.Dc, 0, 0, 2, 2, rgb.Dc, 0, 0, 2, 2, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
}

TEST(BlitTest, TransparentBltSkipsTheKeyColour)
{
    TTestCanvas src(3, 2), dst(6, 2, 32, false, kBlue);
    PaintSource(src);
    // The source is stretched to twice the width; its red pixels are skipped, so the blue fill
    // shows through where they would land, as in "bbggbb".
    EXPECT_TRUE(TransparentBlt(dst.Dc, 0, 0, 6, 2, src.Dc, 0, 0, 3, 2, kRed));
    EXPECT_EQ(dst.Picture(kLegend), Rows({"bbggbb", "##bb.."}));
}

TEST(BlitTest, SourceAlphaAndFormats)
{
    // SRCCOPY carries alpha from 32-bit sources; 24-bit sources give alpha 0.
    TTestCanvas src32(1, 1), src24(1, 1, 24), dst(2, 1);
    src32.SetRaw(0, 0, 0x7F112233);
    src24.SetRaw(0, 0, 0x00445566);
    BitBlt(dst.Dc, 0, 0, 1, 1, src32.Dc, 0, 0, SRCCOPY);
    BitBlt(dst.Dc, 1, 0, 1, 1, src24.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.Raw(0, 0), 0x7F112233u);
    EXPECT_EQ(dst.Raw(1, 0), 0x00445566u);
    // Copying the 32-bit pixel back into the 24-bit canvas drops its alpha byte: 0x7F112233 reads
    // back as 0x00112233.
    BitBlt(src24.Dc, 0, 0, 1, 1, dst.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(src24.Raw(0, 0), 0x00112233u);
}

// 3 x 2 pixels, rows padded to 12 bytes, in either row order.
std::vector<std::uint8_t> ClientPicture(int bitCount, bool bottomUp)
{
    const TPixel rows[2][3] = {{0x00FF0000, 0x0000FF00, 0x000000FF}, {0, 0x00FF0000, 0x00FFFFFF}};
    // Worked stride: 24-bit rows hold 3 * 3 = 9 bytes, rounded up to 12; 32-bit rows hold exactly
    // 12.
    const int bpp = bitCount / 8, stride = (3 * bpp + 3) & ~3;
    std::vector<std::uint8_t> bits(std::size_t(stride) * 2);
    for (int y = 0; y < 2; ++y) {
        // For bottom-up memory, picture row 0 is stored second, at offset stride, and row 1 first.
        TPixelView line{bits.data() + (bottomUp ? 1 - y : y) * stride, 0, 3, 1, bpp};
        for (int x = 0; x < 3; ++x)
            line.Write(x, 0, rows[y][x]);
    }
    return bits;
}

TEST(BlitTest, ClientMemoryInEitherRowOrder)
{
    for (int bitCount : {24, 32})
        for (bool bottomUp : {false, true}) {
            const auto bits = ClientPicture(bitCount, bottomUp);
            BITMAPINFO bmi{};
            bmi.bmiHeader.biWidth = 3;
            // A negative height marks top-down rows, and a positive height marks bottom-up rows.
            bmi.bmiHeader.biHeight = bottomUp ? 2 : -2;
            bmi.bmiHeader.biBitCount = WORD(bitCount);
            TTestCanvas a(4, 2), b(4, 2);
            // The return value counts the scan lines set, which is both rows here.
            EXPECT_EQ(SetDIBitsToDevice(a.Dc, 1, 0, 3, 2, 0, 0, 0, 2, bits.data(), &bmi, DIB_RGB_COLORS), 2);
            EXPECT_EQ(a.Picture(kLegend), Rows({".rgb", ".#r."})) << bitCount << bottomUp;
            // A sub-rectangle, stretched and mirrored: (1,0)-(3,1) = g b, drawn right to left and doubled.
            EXPECT_NE(StretchDIBits(b.Dc, 4, 0, -4, 1, 1, 0, 2, 1, bits.data(), &bmi, DIB_RGB_COLORS, SRCCOPY), 0);
            EXPECT_EQ(b.Picture(kLegend), Rows({"bbgg", "...."})) << bitCount << bottomUp;
        }
    BITMAPINFO bad{};
    bad.bmiHeader.biWidth = 3;
    bad.bmiHeader.biHeight = 2;
    bad.bmiHeader.biBitCount = 8;
    std::vector<std::uint8_t> bits(64);
    TTestCanvas c(2, 2);
    // An 8-bit layout is rejected with 0.
    EXPECT_EQ(StretchDIBits(c.Dc, 0, 0, 2, 2, 0, 0, 2, 2, bits.data(), &bad, DIB_RGB_COLORS, SRCCOPY), 0);
    bad.bmiHeader.biBitCount = 32;
    // Null bits are rejected with 0, as is the SetDIBitsToDevice call that follows.
    EXPECT_EQ(StretchDIBits(c.Dc, 0, 0, 2, 2, 0, 0, 2, 2, nullptr, &bad, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(SetDIBitsToDevice(c.Dc, 0, 0, 2, 2, 0, 0, 1, 1, bits.data(), &bad, DIB_RGB_COLORS), 0);
}

TEST(BlitTest, GetDIBitsConvertsRowsAndFormat)
{
    TTestCanvas canvas(3, 2);
    PaintSource(canvas);
    for (int bitCount : {24, 32})
        for (bool bottomUp : {false, true}) {
            BITMAPINFO bmi{};
            bmi.bmiHeader.biWidth = 3;
            bmi.bmiHeader.biHeight = bottomUp ? 2 : -2;
            bmi.bmiHeader.biBitCount = WORD(bitCount);
            // Prefilled with 0xEE, so any byte GetDIBits does not write stays recognisable.
            std::vector<std::uint8_t> bits(64, 0xEE);
            EXPECT_EQ(GetDIBits(canvas.Dc, canvas.Bitmap, 0, 2, bits.data(), &bmi, DIB_RGB_COLORS), 2);
            const auto expected = ClientPicture(bitCount, bottomUp);
            // Compares only the first stored row's pixel bytes (3 pixels times bytes per pixel)
            // against the reference layout in the same row order.
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 3 * bitCount / 8, bits.begin()))
                << bitCount << bottomUp;
            // The byte right after the two padded rows must be untouched.
            EXPECT_EQ(bits[expected.size()], 0xEE) << "wrote past the rows";
        }
    BITMAPINFO query{};
    // With null bits the call fills in the bitmap's header and still reports 2: width 3 at 32 bits
    // a pixel.
    EXPECT_EQ(GetDIBits(canvas.Dc, canvas.Bitmap, 0, 0, nullptr, &query, DIB_RGB_COLORS), 2);
    EXPECT_EQ(query.bmiHeader.biWidth, 3);
    EXPECT_EQ(query.bmiHeader.biBitCount, 32);
    // Rows beyond the bitmap are not read.
    BITMAPINFO tall = query;
    tall.bmiHeader.biHeight = -5;
    std::vector<std::uint8_t> bits(5 * 12);
    EXPECT_EQ(GetDIBits(canvas.Dc, canvas.Bitmap, 1, 4, bits.data(), &tall, DIB_RGB_COLORS), 1);
}

TEST(BlitTest, BadHandlesAndExtents)
{
    TTestCanvas a(4, 4), b(4, 4);
    // A DC that has already been deleted serves as a dead handle for both the source and
    // destination positions.
    HDC dead = CreateCompatibleDC(nullptr);
    DeleteDC(dead);
    EXPECT_FALSE(BitBlt(a.Dc, 0, 0, 4, 4, dead, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dead, 0, 0, 4, 4, a.Dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(StretchBlt(a.Dc, 0, 0, 4, 4, nullptr, 0, 0, 4, 4, SRCCOPY));
    // Extents at the ends of the int range must be clipped without overflowing; the calls still
    // report success, as does a zero-size blit.
    EXPECT_TRUE(BitBlt(a.Dc, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, b.Dc, INT32_MAX, 0, SRCCOPY));
    EXPECT_TRUE(StretchBlt(a.Dc, -5, -5, 2000000000, 2000000000, b.Dc, 0, 0, 1, 1, SRCCOPY));
    EXPECT_TRUE(StretchBlt(a.Dc, 0, 0, 4, 4, b.Dc, -2000000000, -2000000000, 2000000000, 2000000000, SRCCOPY));
    EXPECT_TRUE(BitBlt(a.Dc, 0, 0, 0, 0, b.Dc, 0, 0, SRCCOPY));
}

} // namespace
} // namespace tovrel::test
