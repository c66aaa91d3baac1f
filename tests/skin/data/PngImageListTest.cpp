// PNG image list: items and their placeholders, size changes, and drawing
// enabled and disabled (translucent).
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Filer.h"
#include "platform/vcl/Streams.h"
#include "skin/data/PngImageList.h"

namespace tovrel::test {
namespace {

// A picture of one colour type, every pixel `color`, with `alpha` where the type has alpha.
std::unique_ptr<TskPngImage> Filled(std::uint8_t colorType, TColor color, std::uint8_t alpha = 255, int size = 4)
{
    auto picture = std::make_unique<TskPngImage>();
    TskPngImage& png = *picture;
    png.CreateBlank(colorType, 8, size, size);
    for (int y = 0; y < size; ++y) {
        const TAlphaRow alphaRow = png.AlphaScanline(y);
        for (int x = 0; x < size; ++x) {
            png.SetPixel(x, y, color);
            if (alphaRow)
                alphaRow[x] = alpha;
        }
    }
    return picture;
}

std::uint8_t AlphaAt(TskPngImage& png, int x, int y)
{
    const TAlphaRow row = png.AlphaScanline(y);
    return row ? row[x] : 255;
}

// Three Add calls give items 0 to 2; the checks show that item 2's Name and DisplayName are both
// PngImage2 and that the image list keeps one entry per item.
TEST(PngImageList, ItemsKeepTheirPlaceholdersInStep)
{
    TskPngImageList list(nullptr);
    list.SetPngWidth(16);
    list.SetPngHeight(16);
    for (int i = 0; i < 3; ++i)
        list.PngImages()->Add();
    EXPECT_EQ("PngImage2", list.PngImages()->Items(2)->Name());
    EXPECT_EQ("PngImage2", list.PngImages()->Items(2)->DisplayName());
    EXPECT_EQ(3, list.Count());
    // A placeholder is a black picture of the list's size.
    const TSurface& placeholder = list.Image(2);
    ASSERT_EQ(16, placeholder.Width());
    ASSERT_EQ(16, placeholder.Height());
    // Each row has 4 bytes per pixel, and the three colour bytes are ORed together, so any
    // non-zero colour channel fails; the fourth byte is not checked.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(0, placeholder.ScanLine(y)[4 * x] | placeholder.ScanLine(y)[4 * x + 1] |
                             placeholder.ScanLine(y)[4 * x + 2])
                << x << "," << y;

    // Removing item 0 shifts the others down but keeps the names they were given when added, so
    // the remaining items are PngImage1 and PngImage2, not renumbered.
    list.PngImages()->Delete(0);
    EXPECT_EQ(2, list.Count());
    EXPECT_EQ("PngImage1", list.PngImages()->Items(0)->Name());
    EXPECT_EQ("PngImage2", list.PngImages()->Items(1)->Name());

    // The present size removes nothing; a new one removes every item and image.
    list.SetPngWidth(16);
    EXPECT_EQ(2, list.PngImages()->Count());
    list.SetPngHeight(24);
    EXPECT_EQ(0, list.PngImages()->Count());
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ(24, list.PngHeight());
}

TEST(PngImageList, CopiedItemsCarryTheirPicturesAndNames)
{
    TskPngImageList source(nullptr), copy(nullptr);
    TskPngImageItem* item = source.PngImages()->Add();
    // The unique_ptr returned by Filled is destroyed at the end of this statement; the pixel check
    // below reads the item's picture after that.
    item->SetPngImage(Filled(COLOR_RGBALPHA, clRed).get());
    item->SetName("red");
    // Assigning the whole collection also gives the copy's image list one entry, as the Count
    // check shows.
    copy.SetPngImages(source.PngImages());
    ASSERT_EQ(1, copy.PngImages()->Count());
    EXPECT_EQ(1, copy.Count());
    EXPECT_EQ("red", copy.PngImages()->Items(0)->Name());
    EXPECT_EQ(clRed, copy.PngImages()->Items(0)->PngImage()->Pixels(1, 1));
}

// Two 8 x 8 pictures, "red" half transparent and "green" opaque, written
// through the component stream.
std::vector<std::uint8_t> WrittenList()
{
    TskPngImageList list(nullptr);
    list.SetPngWidth(8);
    list.SetPngHeight(8);
    TskPngImageItem* red = list.PngImages()->Add();
    red->SetPngImage(Filled(COLOR_RGBALPHA, clRed, 128, 8).get());
    red->SetName("red");
    // This item gets no name, so after reading it has the name given by position (PngImage1). It
    // is RGB with no alpha, so it reads back as opaque.
    list.PngImages()->Add()->SetPngImage(Filled(COLOR_RGB, clLime, 255, 8).get());
    TMemoryStream stream;
    // The writer streams the list's size, the item names and the pictures; the bytes are returned
    // so that each test can read them again or damage them.
    TWriter(stream).WriteComponent(&list);
    return stream.Bytes();
}

void ReadList(const std::vector<std::uint8_t>& bytes, TskPngImageList& list)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    // Writing leaves the position at the end, so the stream has to be rewound or the reader would
    // start past the data.
    stream.SetPosition(0);
    TReader(stream).ReadComponent(&list);
}

TEST(PngImageList, TheComponentStreamCarriesTheSizeNamesAndPictures)
{
    // What the list held before is replaced, its size included.
    TskPngImageList copy(nullptr);
    for (int i = 0; i < 3; ++i)
        copy.PngImages()->Add();
    // The copy starts with three unnamed items and the default size; the read must replace all of
    // them.
    ReadList(WrittenList(), copy);
    EXPECT_EQ(8, copy.PngWidth());
    EXPECT_EQ(8, copy.PngHeight());
    ASSERT_EQ(2, copy.PngImages()->Count());
    EXPECT_EQ(2, copy.Count());
    TskPngImageItem* red = copy.PngImages()->Items(0);
    EXPECT_EQ("red", red->Name());
    EXPECT_EQ("PngImage1", copy.PngImages()->Items(1)->Name());
    EXPECT_EQ(clRed, red->PngImage()->Pixels(3, 3));
    // The half-transparent alpha of 128 written by WrittenList survives the write and the read
    // unchanged.
    EXPECT_EQ(128, AlphaAt(*red->PngImage(), 3, 3));
    EXPECT_EQ(clLime, copy.PngImages()->Items(1)->PngImage()->Pixels(7, 7));
    // Once reading is finished, the loading state must be cleared again.
    EXPECT_FALSE(copy.ComponentState().Contains(csLoading));
}

TEST(PngImageList, ADamagedStreamRaisesAndLeavesTheListInStep)
{
    const std::vector<std::uint8_t> good = WrittenList();
    // Returns the offset of the first picture's PNG signature in the good bytes. The cut and the
    // corrupted byte below are both placed relative to it.
    const auto pngAt = [&] {
        const std::uint8_t signature[] = {0x89, 'P', 'N', 'G'};
        return std::search(good.begin(), good.end(), std::begin(signature), std::end(signature)) - good.begin();
    };
    struct Damage {
        const char* Name;
        std::function<void(std::vector<std::uint8_t>&)> Apply;
        bool PictureError;
    };
    const Damage damages[] = {
        {"cut inside the first picture", [&](auto& b) { b.resize(std::size_t(pngAt()) + 20); }, false},
        {"cut before the end marker", [](auto& b) { b.resize(b.size() - 3); }, false},
        {"a picture that is no PNG", [&](auto& b) { b[std::size_t(pngAt()) + 1] = 'X'; }, true},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.Name);
        std::vector<std::uint8_t> bytes = good;
        d.Apply(bytes);
        TskPngImageList copy(nullptr);
        if (d.PictureError)
            EXPECT_THROW(ReadList(bytes, copy), EInvalidGraphic);
        else
            EXPECT_THROW(ReadList(bytes, copy), EReadError);
        // Even after a read fails, the collection and the image list must have the same count, and
        // the loading state must not be left set.
        EXPECT_EQ(copy.PngImages()->Count(), copy.Count());
        EXPECT_FALSE(copy.ComponentState().Contains(csLoading));
    }
}

// Alpha after MakeBlendedPng with amount 127, by colour type.
TEST(PngImageList, BlendedPictureAlphaByColourType)
{
    struct TCase {
        const char* What;
        std::uint8_t ColorType;
        std::uint8_t Alpha;
        std::uint8_t Expected;
    };
    const TCase cases[] = {
        {"colour with alpha, opaque", COLOR_RGBALPHA, 255, 128},
        {"colour with alpha, 200", COLOR_RGBALPHA, 200, 100},
        {"colour with alpha, 1 (half rounds to even)", COLOR_RGBALPHA, 1, 0},
        {"colour with alpha, 3 (half rounds to even)", COLOR_RGBALPHA, 3, 2},
        {"grey with alpha, opaque", COLOR_GRAYSCALEALPHA, 255, 128},
        {"colour without alpha", COLOR_RGB, 255, 128},
        {"grey", COLOR_GRAYSCALE, 255, 127},
        {"palette", COLOR_PALETTE, 255, 127},
    };
    for (const TCase& c : cases) {
        // Filled writes Alpha only for types that have an alpha row; the grey and palette cases
        // have none, so their Alpha field has no effect on the input.
        const auto picture = Filled(c.ColorType, RGB(90, 90, 90), c.Alpha);
        TskPngImage& png = *picture;
        MakeBlendedPng(png, 127);
        // With amount 127, the alpha cases expect their alpha halved with halves rounding to even:
        // 255→127.5→128, 200→100, 3→1.5→2, 1→0.5→0. RGB without alpha counts as opaque and also
        // gives 128, while grey and palette expect 127.
        EXPECT_EQ(c.Expected, AlphaAt(png, 2, 3)) << c.What;
        // Blending changes only alpha; the colour read back is the colour that was filled.
        EXPECT_EQ(RGB(90, 90, 90), png.Pixels(2, 3)) << c.What;
    }
}

TEST(PngImageList, BlendedPictureKeepsItsTransparentColourTransparent)
{
    for (std::uint8_t colorType : {COLOR_RGB, COLOR_PALETTE}) {
        const auto picture = Filled(colorType, clBlue);
        TskPngImage& png = *picture;
        png.SetPixel(0, 0, clLime);
        // Marking lime as the transparent colour switches the picture to bit transparency, which
        // the assertion checks before blending.
        png.SetTransparentColor(clLime);
        ASSERT_EQ(ptmBit, png.TransparencyMode());
        MakeBlendedPng(png, 127);
        // The transparent pixel at (0,0) must get alpha 0 after blending, while the blue pixel
        // next to it keeps a non-zero alpha.
        EXPECT_EQ(0, AlphaAt(png, 0, 0)) << int(colorType);
        EXPECT_NE(0, AlphaAt(png, 1, 0)) << int(colorType);
    }
}

TEST(PngImageList, DisabledItemsDrawTranslucentWhateverTheStyle)
{
    TskPngImageList list(nullptr);
    list.SetPngWidth(4);
    list.SetPngHeight(4);
    // The picture goes through the PNG codec, as a list's images do when read.
    TMemoryStream file;
    // The picture is saved and loaded again so that the list holds the decoded picture, and the
    // assertion confirms that it kept its alpha colour type.
    Filled(COLOR_RGBALPHA, clRed)->SaveToStream(file);
    file.SetPosition(0);
    TskPngImage decoded;
    decoded.LoadFromStream(file);
    ASSERT_EQ(COLOR_RGBALPHA, decoded.Header().ColorType);
    list.PngImages()->Add()->SetPngImage(&decoded);

    const auto drawn = [&](bool enabled, TDrawingStyle style) {
        // An 8 x 8 24-bit target, filled white row by row (8 pixels × 3 bytes), so that the 4 x 4
        // item drawn at (2,2) covers pixels 2 to 5.
        TBitmap target(8, 8, TPixelFormat::pf24bit);
        for (int y = 0; y < 8; ++y)
            std::memset(target.ScanLine(y), 0xFF, 8 * 3);
        list.Draw(target.Canvas(), 2, 2, 0, style, enabled);
        // Pixel (3,3) lies inside the drawn item. Pixel (1,1) lies outside it, and its green byte
        // must stay 0xFF.
        const std::uint8_t* p = target.ScanLine(3) + 3 * 3;
        const std::uint8_t* outside = target.ScanLine(1) + 1 * 3;
        EXPECT_EQ(0xFF, outside[1]);
        // The scanline bytes are in blue, green, red order, so they are reversed to build the
        // colour.
        return RGB(p[2], p[1], p[0]);
    };
    EXPECT_EQ(RGB(255, 0, 0), drawn(true, dsNormal));
    const COLORREF disabled = drawn(false, dsNormal);
    EXPECT_EQ(255, GetRValue(disabled));
    // Red at alpha 128 over white: 255 × (1 − 128/255) = 127 for green (and blue), with 1 allowed
    // either way for rounding, while red stays 255.
    EXPECT_NEAR(127, GetGValue(disabled), 1); // white under red at alpha 128
    // A disabled item draws the same pixel whether the style is normal, selected or focused.
    EXPECT_EQ(disabled, drawn(false, dsSelected));
    EXPECT_EQ(disabled, drawn(false, dsFocus));

    // A position that has no item is the collection's index error.
    TBitmap target(8, 8, TPixelFormat::pf24bit);
    // The list has one item, so index 1 is out of range.
    EXPECT_THROW(list.Draw(target.Canvas(), 0, 0, 1, dsNormal, true), EListError);
}

} // namespace
} // namespace tovrel::test
