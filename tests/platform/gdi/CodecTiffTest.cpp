// TIFF: uncompressed files of several colour layouts and byte orders written
// here tag by tag, then read through the codec; round trips of the codec's
// writer; damaged files.
#include "CodecTestSupport.h"
#include "platform/gdi/SurfaceDrawing.h"
#include "platform/gdi/codecs/ImageCodec.h"
#include "platform/gdi/codecs/TiffCodec.h"
#include "platform/gdi/fuzz/ImageFuzzBody.h"

#include <gtest/gtest.h>

#include <map>

namespace tovrel::test {
namespace {

struct TTiffLayout {
    bool BigEndian = false;
    int Width = 1, Height = 1;
    int Samples = 3;
    int Photometric = 2; // 0 white is zero, 1 black is zero, 2 RGB
    bool UnassociatedAlpha = false;
    std::vector<std::uint8_t> Pixels; // 8 bits a sample, rows top-down
};

// Built by a call rather than as a nested aggregate: GCC 12 at -O3 reads the
// unwinding path of a nested table as an uninitialised read.
TTiffLayout MakeLayout(bool bigEndian, int width, int samples, int photometric, bool unassociatedAlpha,
                       std::vector<std::uint8_t> pixels)
{
    return {bigEndian, width, 1, samples, photometric, unassociatedAlpha, std::move(pixels)};
}

// Header, pixels in one strip, then the directory (its arrays behind it).
std::vector<std::uint8_t> WriteTiff(const TTiffLayout& s)
{
    std::vector<std::uint8_t> out;
    const auto put = [&](std::vector<std::uint8_t>& to, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            to.push_back(std::uint8_t(v >> (8 * (s.BigEndian ? bytes - 1 - i : i))));
    };
    out = s.BigEndian ? std::vector<std::uint8_t>{'M', 'M', 0, 42} : std::vector<std::uint8_t>{'I', 'I', 42, 0};
    const std::uint32_t pixelsAt = 8, ifdAt = pixelsAt + std::uint32_t(s.Pixels.size());
    put(out, ifdAt, 4);
    out.insert(out.end(), s.Pixels.begin(), s.Pixels.end());
    std::map<int, std::pair<int, std::vector<std::uint32_t>>> tags{// tag: type (3 short, 4 long), values
                                                                   {256, {4, {std::uint32_t(s.Width)}}},
                                                                   {257, {4, {std::uint32_t(s.Height)}}},
                                                                   {258, {3, std::vector<std::uint32_t>(s.Samples, 8)}},
                                                                   {259, {3, {1}}},
                                                                   {262, {3, {std::uint32_t(s.Photometric)}}},
                                                                   {273, {4, {pixelsAt}}},
                                                                   {277, {3, {std::uint32_t(s.Samples)}}},
                                                                   {278, {4, {std::uint32_t(s.Height)}}},
                                                                   {279, {4, {std::uint32_t(s.Pixels.size())}}},
                                                                   {284, {3, {1}}}};
    if (s.UnassociatedAlpha)
        tags[338] = {3, {2}};
    std::vector<std::uint8_t> extra;
    const std::uint32_t extraAt = ifdAt + 2 + std::uint32_t(tags.size()) * 12 + 4;
    put(out, std::uint32_t(tags.size()), 2);
    for (const auto& [tag, entry] : tags) {
        const auto& [type, values] = entry;
        const int size = type == 3 ? 2 : 4;
        put(out, std::uint32_t(tag), 2);
        put(out, std::uint32_t(type), 2);
        put(out, std::uint32_t(values.size()), 4);
        if (values.size() * size <= 4) {
            std::vector<std::uint8_t> inline4;
            for (std::uint32_t v : values)
                put(inline4, v, size);
            inline4.resize(4, 0);
            out.insert(out.end(), inline4.begin(), inline4.end());
        } else {
            put(out, extraAt + std::uint32_t(extra.size()), 4);
            for (std::uint32_t v : values)
                put(extra, v, size);
        }
    }
    put(out, 0, 4); // no next directory
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

// Each layout reads into the colours it stores; alpha stays straight.
TEST(CodecTiff, ReadsEachColourLayoutInEitherByteOrder)
{
    struct Case {
        const char* Name;
        TTiffLayout Layout;
        TPixelFormat Format;
        std::vector<std::uint32_t> Expected; // 0xAARRGGBB, alpha 255 for opaque pictures
    };
    const Case cases[] = {
        {"RGB little-endian",
         MakeLayout(false, 3, 3, 2, false, {255, 0, 0, 0, 255, 0, 10, 20, 30}),
         TPixelFormat::pf24bit,
         {0xFFFF0000, 0xFF00FF00, 0xFF0A141E}},
        {"RGB big-endian",
         MakeLayout(true, 2, 3, 2, false, {0, 0, 255, 1, 2, 3}),
         TPixelFormat::pf24bit,
         {0xFF0000FF, 0xFF010203}},
        {"grey, black is zero",
         MakeLayout(true, 2, 1, 1, false, {0, 200}),
         TPixelFormat::pf24bit,
         {0xFF000000, 0xFFC8C8C8}},
        {"grey, white is zero",
         MakeLayout(false, 2, 1, 0, false, {0, 255}),
         TPixelFormat::pf24bit,
         {0xFFFFFFFF, 0xFF000000}},
        {"RGBA, unassociated alpha",
         MakeLayout(false, 2, 4, 2, true, {200, 100, 50, 128, 0, 0, 255, 255}),
         TPixelFormat::pf32bit,
         {0x80C86432, 0xFF0000FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::uint8_t> file = WriteTiff(c.Layout);
        EXPECT_EQ(DetectImageFormat(file), TImageFormat::Tiff);
        const TSurface picture = DecodeTiff(file);
        ASSERT_EQ(picture.Width(), c.Layout.Width);
        EXPECT_EQ(picture.PixelFormat(), c.Format);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint8_t* p = picture.ScanLine(0) + x * picture.BytesPerPixel();
            const std::uint32_t expected = c.Expected[std::size_t(x)];
            for (int channel = 0; channel < picture.BytesPerPixel(); ++channel)
                EXPECT_NEAR(p[channel], int((expected >> (8 * channel)) & 0xFF), 1)
                    << "pixel " << x << " byte " << channel;
        }
    }
}

TEST(CodecTiff, WriterRoundTripsOpaqueAndTransparentPictures)
{
    const TSurface opaque = Gradient(13, 7, TPixelFormat::pf24bit);
    EXPECT_EQ(FirstDifference(DecodeTiff(EncodeTiff(opaque)), opaque, false), "");
    TSurface withAlpha = Gradient(9, 5, TPixelFormat::pf32bit);
    for (int x = 0; x < 9; ++x)
        withAlpha.ScanLine(0)[x * 4 + 3] = 255; // and every other row a gradient
    // libtiff hands the pixels over premultiplied: they agree as drawn.
    EXPECT_EQ(FirstDifference(Premultiplied(DecodeTiff(EncodeTiff(withAlpha))), Premultiplied(withAlpha), true, 1), "");
}

TEST(CodecTiff, DamagedFilesFailWithTheReadersMessage)
{
    const std::vector<std::uint8_t> good = WriteTiff({false, 4, 4, 3, 2, false, std::vector<std::uint8_t>(48, 7)});
    std::vector<std::uint8_t> farDirectory = good;
    farDirectory[4] = 0xF0;
    farDirectory[7] = 0x7F;
    const TTiffLayout noWidth = MakeLayout(false, 0, 3, 2, false, {1, 2, 3});
    // The sixth entry (strip offsets) of the directory after the 48 pixel bytes.
    std::vector<std::uint8_t> pixelsPastTheEnd = good;
    pixelsPastTheEnd[8 + 48 + 2 + 5 * 12 + 8 + 3] = 0x7F;
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"header only", {good.begin(), good.begin() + 8}}, {"cut in the directory", {good.begin(), good.end() - 20}},
        {"directory past the end", farDirectory},          {"no width", WriteTiff(noWidth)},
        {"pixels past the end", pixelsPastTheEnd},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        try {
            DecodeTiff(bytes);
            ADD_FAILURE() << "read";
        } catch (const EImageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("TIFF: ", 0), 0u) << e.what();
        }
    }
    // Every cut and every flipped byte of a good file reads or fails cleanly.
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<std::uint8_t> flipped = good;
        flipped[i] ^= 0xFF;
        ExerciseImageReader(TImageFormat::Tiff, {reinterpret_cast<const char*>(flipped.data()), flipped.size()});
        ExerciseImageReader(TImageFormat::Tiff, {reinterpret_cast<const char*>(good.data()), i});
    }
}

} // namespace
} // namespace tovrel::test
