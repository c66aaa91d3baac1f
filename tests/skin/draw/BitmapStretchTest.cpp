// Copies and nearest-neighbour scaling between skin bitmaps and into sections.
#include <gtest/gtest.h>

#include "SkinDrawTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "skin/draw/PixelRoutines.h"

#include <vector>

namespace tovrel::test {
namespace {

using test::FillWithCoordinates;
using test::SourceOf;

// A destination one pixel wide samples the middle column of its source span, while a wider
// destination starts at the span's left edge; rows of equal count map one to one.
TEST(BitmapStretch, OnePixelSpansSampleTheMiddleAndFullSpansStartAtTheLeft)
{
    TskBitmap src, dst;
    FillWithCoordinates(src, 8, 8);
    dst.SetSize(10, 10);
    src.Draw(dst, Rect(0, 0, 1, 5), Rect(2, 1, 7, 6)); // middle column (2 + 7 - 1) div 2 = 4
    // Source and destination are both five rows tall, so destination row y reads source row 1 + y:
    // row 0 reads 1 and row 4 reads 5.
    EXPECT_EQ(SourceOf(dst.Pixel(0, 0)), (TPoint{4, 1}));
    EXPECT_EQ(SourceOf(dst.Pixel(0, 4)), (TPoint{4, 5}));
    src.Draw(dst, Rect(2, 0, 9, 3), Rect(1, 0, 4, 8)); // 3 -> 7 columns, 8 -> 3 rows
    // fx = 2 / 6 as a float: columns 1 + Trunc(i / 3); fy = 7 / 2: rows Trunc(j * 3.5).
    const int columns[] = {1, 1, 1, 2, 2, 2, 3};
    const int rows[] = {0, 3, 7};
    // Both factors are (source size - 1) / (destination size - 1), so the last column i = 6 lands
    // on source column 1 + 2 = 3 and the last row j = 2 on row 7, the far edges of the span.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 7; ++i)
            ASSERT_EQ(SourceOf(dst.Pixel(2 + i, j)), (TPoint{columns[i], rows[j]})) << i << "," << j;
}

// Drawing into a small bitmap must pick the same source pixels as drawing the whole rectangle into
// a large one, so clipping may not shift the sampling.
TEST(BitmapStretch, ClippedDrawShowsTheSamePixelsAsTheWholeDraw)
{
    TskBitmap src;
    FillWithCoordinates(src, 9, 7);
    struct Case {
        TRect Dst, Src;
    };
    const Case cases[] = {
        {Rect(-3, -2, 6, 5), Rect(0, 0, 9, 7)},  // same size, partly outside
        {Rect(-4, 2, 13, 19), Rect(1, 1, 8, 6)}, // scaled up, outside on three sides
        {Rect(3, -5, 7, 4), Rect(0, 0, 9, 7)},   // scaled down
    };
    for (const Case& c : cases) {
        TskBitmap whole, clipped;
        // Shifted by 10, the cases together span x 6 to 23 and y 5 to 29, all inside 40 x 40, so
        // the whole draw is never clipped.
        whole.SetSize(40, 40);
        clipped.SetSize(10, 10);
        src.Draw(whole, Rect(c.Dst.Left + 10, c.Dst.Top + 10, c.Dst.Right + 10, c.Dst.Bottom + 10), c.Src);
        // Unshifted, the same rectangles run past the 10 x 10 bitmap: Rect(-4, 2, 13, 19), for
        // one, goes past its left, right and bottom edges.
        src.Draw(clipped, c.Dst, c.Src);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(clipped.Pixel(x, y), whole.Pixel(x + 10, y + 10)) << x << "," << y;
    }
}

TEST(BitmapStretch, SourceOutsideTheBitmapOrWithoutAreaDrawsNothing)
{
    TskBitmap src, dst;
    FillWithCoordinates(src, 4, 4);
    dst.SetSize(4, 4);
    // In turn: left edge negative, right edge past the width of 4, zero width, bottom edge past
    // the height of 4.
    const TRect sources[] = {Rect(-1, 0, 3, 3), Rect(0, 0, 5, 4), Rect(1, 1, 1, 3), Rect(0, 2, 4, 5)};
    for (const TRect& s : sources)
        src.Draw(dst, Rect(0, 0, 4, 4), s);
    // None of the four draws may write a pixel, so every pixel is still zero.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(dst.Pixel(x, y), 0u);

    // Into a section: without pixels or a source, a source rectangle or clip
    // without area draws nothing; anything to draw fails the assertion.
    const auto& t = PixelRoutines();
    for (auto routine : {t.StretchToDIBCopy, t.StretchToDIBAlpha, t.StretchToDIBTransparent}) {
        // A zero-width source rectangle returns before the null memory is touched.
        EXPECT_NO_THROW(routine(nullptr, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), Rect(1, 1, 1, 3), nullptr, 4, 4));
        // The clip Rect(5, 5, 6, 6) lies outside the 4 x 4 section, so there is nothing to draw.
        EXPECT_NO_THROW(routine(nullptr, Rect(0, 0, 4, 4), Rect(5, 5, 6, 6), Rect(0, 0, 4, 4), nullptr, 4, 4));
        EXPECT_THROW(routine(nullptr, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), &src, 4, 4), Exception);
    }
}

TEST(BitmapStretch, AlphaAndKeyedVariantsBlendAndSkipHoles)
{
    TskBitmap src, dst;
    src.SetSize(2, 1);
    src.Pixel(0, 0) = 0x80FFFFFF;
    src.Pixel(1, 0) = TransparentKeyColor;
    dst.SetSize(4, 1);
    dst.Clear(0xFFFFFFFF);
    src.SetAlphaBlend(true);
    // One source pixel stretched over two goes through the scaling path; its output must equal
    // BlendPixel, so that path blends by alpha too.
    src.Draw(dst, Rect(0, 0, 2, 1), Rect(0, 0, 1, 1)); // scaled
    EXPECT_EQ(dst.Pixel(1, 0), PixelRoutines().BlendPixel(0x80FFFFFF, 0xFFFFFFFF));
    src.SetAlphaBlend(false);
    src.SetTransparent(true);
    // Unscaled at x = 2: source pixel 0 lands on column 2 and the key-coloured pixel on column 3,
    // which Clear left white and the first draw did not reach.
    src.Draw(dst, 2, 0);
    EXPECT_EQ(dst.Pixel(2, 0), 0xFFFFFFFFu); // 0x80FFFFFF made opaque
    EXPECT_EQ(dst.Pixel(3, 0), 0xFFFFFFFFu); // hole
}

TEST(BitmapStretch, BottomUpSectionRowsRoundToNearest)
{
    TskBitmap src;
    FillWithCoordinates(src, 1, 2);
    std::vector<TskColor> memory(4, 0);
    // Source rows 0, 1/3, 2/3, 1 round to 0, 0, 1, 1; memory holds the bottom row first.
    PixelRoutines().StretchToDIBCopy(memory.data(), Rect(0, 0, 1, 4), Rect(0, 0, 1, 4), Rect(0, 0, 1, 2), &src, 4, 1);
    // memory[3] is the last row in memory, which bottom-up order makes the top destination row.
    EXPECT_EQ(SourceOf(memory[3]), (TPoint{0, 0}));
    EXPECT_EQ(SourceOf(memory[2]), (TPoint{0, 0}));
    EXPECT_EQ(SourceOf(memory[1]), (TPoint{0, 1}));
    EXPECT_EQ(SourceOf(memory[0]), (TPoint{0, 1}));
    // A destination without pixels is rejected with an exception, even for a one-pixel copy.
    EXPECT_THROW(PixelRoutines().BltCopy(src, Rect(0, 0, 1, 1), *std::make_unique<TskBitmap>(), 0, 0), Exception);
}

TEST(BitmapStretch, TileOntoABottomUpSectionWritesItsMemoryDirectly)
{
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 5;
    info.bmiHeader.biHeight = 3; // bottom-up
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, ToGdiObj(section));
    // Window origin 1 maps logical x = 1 to device column 0, so Rect(1, 0, 6, 3) covers all five
    // columns of the section.
    SetWindowOrgEx(dc, 1, 0, nullptr);
    TskBitmap src;
    FillWithCoordinates(src, 2, 2);
    src.Tile(dc, Rect(1, 0, 6, 3), Rect(0, 0, 2, 2));
    const auto* memory = static_cast<const TskColor*>(bits);
    // Rows are stored bottom-up with a stride of 5 pixels, so visual row y is memory row 2 - y.
    auto at = [&](int x, int y) { return SourceOf(memory[(3 - 1 - y) * 5 + x]); };
    EXPECT_EQ(at(0, 0), (TPoint{0, 0}));
    // The tile repeats every 2 pixels from the rectangle's corner: column 3 and row 1 read source
    // (1, 1), column 4 and row 2 read (0, 0).
    EXPECT_EQ(at(3, 1), (TPoint{1, 1}));
    EXPECT_EQ(at(4, 2), (TPoint{0, 0}));
    DeleteDC(dc);
    DeleteObject(ToGdiObj(section));
}

} // namespace
} // namespace tovrel::test
