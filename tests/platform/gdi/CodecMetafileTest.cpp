// Metafiles: small WMF and EMF files written here record by record, drawn by
// the player at their own size and scaled; damaged files.
#include "CodecTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/MetafileBuilder.h"
#include "platform/gdi/codecs/MetafileCodec.h"
#include "platform/gdi/fuzz/MetafileFuzzBody.h"

#include <gtest/gtest.h>

namespace tovrel::test {
namespace {

// 0xRRGGBB of a pixel of a 24-bit surface.
std::uint32_t At(const TSurface& s, int x, int y)
{
    // Surface bytes are stored blue first, so they are packed in reverse to give 0xRRGGBB.
    const std::uint8_t* p = s.ScanLine(y) + x * s.BytesPerPixel();
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;

// A point on the 100 x 60 frame and the colour expected there; ExpectProbes multiplies the point
// by the render scale.
struct TProbe {
    const char* What;
    int X, Y;
    std::uint32_t Colour;
};

// Where the samples' shapes are, on their 100 x 60 frame.
const TProbe SampleProbes[] = {
    {"rectangle in the first brush", 15, 15, Red},
    {"ellipse in the second brush", 47, 15, Blue},
    {"filled in the first brush again, after the restore", 90, 8, Red},
    {"triangle", 15, 50, Red},
    {"outside every shape", 50, 35, White},
    {"bitmap top left", 82, 42, Red},
    {"bitmap top right", 87, 42, Green},
    {"bitmap bottom left", 82, 47, Blue},
    {"bitmap bottom right", 87, 47, White},
};

void ExpectProbes(const TSurface& drawn, int scale)
{
    for (const TProbe& p : SampleProbes)
        EXPECT_EQ(At(drawn, p.X * scale, p.Y * scale), p.Colour) << p.What << " at x" << scale;
}

bool HasDarkPixels(const TSurface& s, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (const std::uint32_t c = At(s, x, y); (c >> 16) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60)
                return true; // text is anti-aliased; its core is near black
    return false;
}

TEST(CodecMetafile, OldFormatDrawsItsRecordsOnItsFrameAtAnySize)
{
    const TMetafilePicture picture = ReadWmf(SampleWmf());
    EXPECT_EQ(picture.Width, 100);
    EXPECT_EQ(picture.Height, 60);
    const TSurface natural = RenderMetafile(picture, 100, 60);
    ExpectProbes(natural, 1);
    EXPECT_EQ(At(natural, 80, 20), Red) << "winding fill keeps the inner square";
    EXPECT_TRUE(HasDarkPixels(natural, 30, 40, 50, 56)) << "text";
    ExpectProbes(RenderMetafile(picture, 200, 120), 2);
    // Decoding the WMF bytes directly must give exactly the natural-size rendering.
    EXPECT_EQ(FirstDifference(DecodeWmf(SampleWmf()), natural, false), "");
}

TEST(CodecMetafile, EnhancedFormatDrawsItsRecordsOnItsFrameAtAnySize)
{
    const TMetafilePicture picture = ReadEmf(SampleEmf());
    EXPECT_EQ(picture.Width, 100);
    EXPECT_EQ(picture.Height, 60);
    const TSurface natural = RenderMetafile(picture, 100, 60);
    ExpectProbes(natural, 1);
    EXPECT_EQ(At(natural, 70, 20), White) << "below the filled path's diagonal";
    // (62,2) must be red while (52,2), 10 px to the left, stays white, so the transformed shape's
    // edge lies between them.
    EXPECT_EQ(At(natural, 62, 2), Red) << "mapping mode, extents and world transform";
    EXPECT_EQ(At(natural, 52, 2), White);
    EXPECT_TRUE(HasDarkPixels(natural, 30, 40, 50, 56)) << "text";
    ExpectProbes(RenderMetafile(picture, 200, 120), 2);
}

// Without a placeable header the first window is the frame, and a record
// whose fields are short is skipped while the rest still draws.
TEST(CodecMetafile, WindowGivesTheFrameAndShortRecordsAreSkipped)
{
    TWmfBuilder wmf;
    // Record parameters are given y before x, so the window origin is x 200, y 100 and the extent
    // is width 40, height -50. The negative height turns y upward, and the size reads as 40 x 50.
    wmf.Record(W_SETWINDOWORG, {100, 200}).Record(W_SETWINDOWEXT, {-50, 40});
    wmf.Brush(0x00FF00).Record(W_SELECTOBJECT, {0}).Pen(5, 0, 0).Record(W_SELECTOBJECT, {1});
    wmf.Record(W_POLYGON, {900, 1, 2, 3, 4}); // 900 points named, two stored
    wmf.Box(W_RECTANGLE, 200, 100, 220, 75);
    const TMetafilePicture picture = ReadWmf(wmf.Bytes());
    EXPECT_EQ(picture.Width, 40);
    EXPECT_EQ(picture.Height, 50);
    const TSurface drawn = RenderMetafile(picture, 40, 50);
    // Only the upper left of the frame is green: (30,10) and (10,40) stay white.
    EXPECT_EQ(At(drawn, 10, 10), Green) << "y runs up from the window's origin";
    EXPECT_EQ(At(drawn, 30, 10), White);
    EXPECT_EQ(At(drawn, 10, 40), White);
}

TEST(CodecMetafile, PlayingKeepsToTheTargetAndTheDcsState)
{
    const TMetafilePicture picture = ReadEmf(SampleEmf());
    TSurface page(60, 40, TPixelFormat::pf24bit);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biWidth = 60;
    bmi.bmiHeader.biHeight = -40;
    bmi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 60, 40, BLACKNESS);
    SetTextColor(dc, Green);
    // The target (10,10)-(60,40) is 50 x 30, half the 100 x 60 frame.
    PlayMetafile(picture, dc, {10, 10, 60, 40});
    // Playing must restore the DC's text colour afterwards.
    EXPECT_EQ(GetTextColor(dc), COLORREF(Green));
    EXPECT_EQ(GetPixel(dc, 5, 5), COLORREF(0)) << "outside the target";
    // A COLORREF stores red in its low byte, so 0x0000FF is red. The rectangle probe at frame
    // (15,15) lands near 10 + 15 / 2.
    EXPECT_EQ(GetPixel(dc, 17, 17), COLORREF(0x0000FF)) << "the rectangle, scaled by half";
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(CodecMetafile, DamagedFilesFailWithTheReadersMessage)
{
    const TMetaBytes wmf = SampleWmf(), emf = SampleEmf();
    // Each helper works on its own copy: changed overwrites one byte, and cut keeps only the first
    // size bytes.
    const auto changed = [](TMetaBytes bytes, std::size_t at, std::uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    const auto cut = [](const TMetaBytes& bytes, std::size_t size) {
        return TMetaBytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
    };
    struct Case {
        const char* Name;
        TMetafileKind Kind;
        TMetaBytes Bytes;
        const char* Message;
    };
    const Case cases[] = {
        {"empty", TMetafileKind::Wmf, {}, "WMF: file is truncated"},
        {"no header", TMetafileKind::Wmf, changed(wmf, 22, 7), "WMF: not a metafile (no header)"},
        {"record past the end", TMetafileKind::Wmf, cut(wmf, wmf.size() - 20), "WMF: record "},
        {"record of no size", TMetafileKind::Wmf, changed(changed(wmf, 40, 0), 41, 0), "WMF: record 1 is too small"},
        {"no frame, no window", TMetafileKind::Wmf, TWmfBuilder().Box(W_RECTANGLE, 0, 0, 5, 5).Bytes(),
         "WMF: the picture has no size"},
        {"not enhanced", TMetafileKind::Emf, changed(emf, 41, 'X'), "EMF: not an enhanced metafile"},
        {"shorter than it says", TMetafileKind::Emf, cut(emf, emf.size() - 4), "EMF: file is truncated"},
        {"record of odd size", TMetafileKind::Emf, changed(emf, 108 + 4, 10), "EMF: record 2 has a damaged size"},
        {"no frame, no bounds", TMetafileKind::Emf, TEmfBuilder({{5, 5, 0, 0}}, {{0, 0, 0, 0}}).Bytes(),
         "EMF: the picture has no size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Only the exception matters, so the decoded picture is discarded; reaching the next
            // line means a damaged file was accepted.
            c.Kind == TMetafileKind::Wmf ? ReadWmf(c.Bytes) : ReadEmf(c.Bytes);
            ADD_FAILURE() << "read";
        } catch (const EImageError& e) {
            // rfind at position 0 is a prefix test, so "WMF: record " matches whatever record
            // number follows it.
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
}

// Fields at the ends of their range are cut back, never summed into an
// overflow (a fuzz find; run it under the sanitizers).
TEST(CodecMetafile, BlitSourcesAtTheEndsOfTheirRangeDrawNothing)
{
    TEmfBuilder emf({{0, 0, 9, 9}}, {{0, 0, 264, 264}});
    TMetaBytes bytes = emf.StretchDIBits(0, 0, 10, 10, FourColours()).Bytes();
    constexpr std::size_t fields = 108 + 8;           // the first record's fields
    // The four bytes written are FF FF FF 7F, which is INT32_MAX in little-endian order. Putting
    // it in both the left edge and the width makes their sum overflow unless the reader cuts them
    // back. The white pixel at (5,5) shows that nothing was drawn.
    for (std::size_t at : {fields + 24, fields + 32}) // the source's left edge and width
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + i] = i == 3 ? 0x7F : 0xFF;
    EXPECT_EQ(At(DecodeEmf(bytes), 5, 5), White);
}

// Every cut and every flipped byte of the samples reads and plays, or fails
// with the reader's message; nothing reaches past a buffer (run it under ASan).
TEST(CodecMetafile, CutAndFlippedFilesNeverGoWrong)
{
    for (const auto& [kind, sample] :
         {std::pair{TMetafileKind::Wmf, SampleWmf()}, std::pair{TMetafileKind::Emf, SampleEmf()}})
        for (std::size_t i = 0; i < sample.size(); ++i) {
            TMetaBytes flipped = sample;
            flipped[i] ^= 0xFF;
            ExerciseMetafileReader(kind, {reinterpret_cast<const char*>(flipped.data()), flipped.size()});
            ExerciseMetafileReader(kind, {reinterpret_cast<const char*>(sample.data()), i});
        }
}

} // namespace
} // namespace tovrel::test
