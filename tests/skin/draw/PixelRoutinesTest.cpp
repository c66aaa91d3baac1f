// Blend formulas and row routines of the pixel table.
#include <gtest/gtest.h>

#include "skin/draw/MmxRoutines.h"
#include "skin/draw/PixelRoutines.h"

#include <vector>

namespace tovrel::test {
namespace {

TEST(PixelRoutines, ProcessorTestSelectsTheBlend)
{
    struct Case {
        bool HasCPUID;
        std::uint32_t Signature, Features;
        bool MMX;
    };
    const Case cases[] = {
        {true, 0x00000543, 0x00800000, true},   {true, 0x000906EA, 0x178BFBFF, true},
        {false, 0x00000543, 0x00800000, false}, // no identification
        {true, 0x00000443, 0x00800000, false},  // family 4
        {true, 0x00000543, 0x007FFFFF, false},  // no MMX feature bit
        {true, 0x00100043, 0x00800000, false},  // only the extended family is set
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectMMX(c.HasCPUID, c.Signature, c.Features), c.MMX) << std::hex << c.Signature;

    // The table holds what this processor's test selected.
    EXPECT_EQ(DetectMMX(), DetectMMX(HasCPUID(), GetCPUSignature(), GetCPUFeatures()) && TOVREL_HAS_MMX_BLEND);
    TskPixelRoutines expected{};
    InitBlendRoutines(expected, DetectMMX());
    EXPECT_EQ(PixelRoutines().BlendPixel, expected.BlendPixel);
    EXPECT_EQ(PixelRoutines().BlendLine, expected.BlendLine);
    TskPixelRoutines plain{};
    InitBlendRoutines(plain, false);
    EXPECT_EQ(plain.BlendPixel, &PlainBlendPixel);
}

struct TBlendCase {
    TskColor F, B, Plain, MMX;
};

const TBlendCase kBlendCases[] = {
    // Plain weights add up to 255 and the result is opaque; MMX weights add up
    // to 256 and the alpha is blended too.
    {0x80FFFFFF, 0xFFFFFFFF, 0xFFFEFEFE, 0xBFFFFFFF},
    {0x00123456, 0x40ABCDEF, 0x40ABCDEF, 0x40ABCDEF}, // alpha 0 keeps B, its alpha too
    {0xFF123456, 0x00ABCDEF, 0xFF123456, 0xFE123456}, // plain keeps F; MMX has no special case
    {0x40FF0000, 0xFF0000FF, SkColor((255 * 64) >> 8, 0, (255 * 191) >> 8, 255),
     SkColor((255 * 64) >> 8, 0, (255 * 192) >> 8, (64 * 64 + 255 * 192) >> 8)},
};

TEST(PixelRoutines, BlendsGiveTheirOwnNumbers)
{
    TskPixelRoutines plain{}, mmx{};
    InitBlendRoutines(plain, false);
    InitBlendRoutines(mmx, true);
    for (const TBlendCase& c : kBlendCases) {
        EXPECT_EQ(plain.BlendPixel(c.F, c.B), c.Plain) << std::hex << c.F << " over " << c.B;
        if (TOVREL_HAS_MMX_BLEND) {
            EXPECT_EQ(mmx.BlendPixel(c.F, c.B), c.MMX) << std::hex << c.F << " over " << c.B;
        }
    }
}

// The vector blend gives, lane for lane, the arithmetic it stands for.
TEST(PixelRoutines, MmxBlendMatchesItsFormulaOnEveryLane)
{
    if (!TOVREL_HAS_MMX_BLEND)
        GTEST_SKIP() << "no MMX blend in this build";
    TskPixelRoutines mmx{};
    InitBlendRoutines(mmx, true);
    const auto lane = [](TskColor c, int shift) { return (c >> shift) & 0xFF; };
    for (TskColor a = 0; a < 256; a += 5)
        for (TskColor v = 0; v < 256; v += 17) {
            const TskColor f = (a << 24) | (v << 16) | ((255 - v) << 8) | (v / 3);
            const TskColor b = ((255 - v) << 24) | ((v * 7 & 255) << 16) | (v << 8) | 255;
            TskColor expected = 0;
            for (int shift = 0; shift < 24; shift += 8)
                expected |= ((lane(f, shift) * a + lane(b, shift) * (256 - a)) >> 8) << shift;
            expected |= ((a * a + lane(b, 24) * (256 - a)) >> 8) << 24;
            ASSERT_EQ(mmx.BlendPixel(f, b), expected) << std::hex << f << " over " << b;
        }
}

TEST(PixelRoutines, RowRoutinesSkipHolesAndTouchOnlyTheirRuns)
{
    const auto& t = PixelRoutines();
    const std::vector<TskColor> src = {0x00FFFFFF, 0xFF112233, 0x80FFFFFF, TransparentKeyColor, 0xFF7F007F, 0x10445566};
    // Both blends skip transparent pixels and copy opaque ones exactly.
    for (const bool mmx : {false, true}) {
        if (mmx && !TOVREL_HAS_MMX_BLEND)
            continue;
        TskPixelRoutines blends{};
        InitBlendRoutines(blends, mmx);
        std::vector<TskColor> dst(src.size(), 0xFFFFFFFF);
        blends.BlendLine(src.data(), dst.data(), 3);
        EXPECT_EQ(dst[0], 0xFFFFFFFFu);
        EXPECT_EQ(dst[1], 0xFF112233u);
        EXPECT_EQ(dst[2], mmx ? 0xBFFFFFFFu : 0xFFFEFEFEu);
        EXPECT_EQ(dst[3], 0xFFFFFFFFu);
    }

    std::vector<TskColor> keyed(src.size(), 0x01020304);
    t.CopyLineKeyed(src.data(), keyed.data(), int(src.size()));
    EXPECT_EQ(keyed[3], 0x01020304u); // the key colour, transparent
    EXPECT_EQ(keyed[4], 0x01020304u); // the key colour, opaque
    EXPECT_EQ(keyed[5], 0xFF445566u); // others become opaque

    std::vector<TskColor> grid(4 * 3, 0x11111111);
    t.FillRectLongword(grid.data(), 4, 3, 0xAABBCCDD, 2, 2, 1, 1);
    t.SetAlphaRectLongword(grid.data(), 4, 3, 0x7F, 0, 3, 0, 3);
    const std::vector<TskColor> expected = {0x11111111, 0x11111111, 0x11111111, 0x7F111111, 0x11111111, 0xAABBCCDD,
                                            0xAABBCCDD, 0x11111111, 0x11111111, 0xAABBCCDD, 0xAABBCCDD, 0x11111111};
    EXPECT_EQ(grid, expected);
    const auto before = grid;
    t.FillLongword(grid.data(), 0, 0);
    t.SetAlphaLongword(grid.data(), -1, 0);
    t.FillRectLongword(grid.data(), 4, 3, 0, 0, 0, 1, 0); // no rows
    t.MoveLongword(src.data(), grid.data(), 0);
    EXPECT_EQ(grid, before);

    // The copy runs front to back: onto itself one pixel on, a run repeats its first pixel.
    std::vector<TskColor> run = {1, 2, 3, 4, 5};
    t.MoveLongword(run.data(), run.data() + 1, 4);
    EXPECT_EQ(run, (std::vector<TskColor>{1, 1, 1, 1, 1}));
}

} // namespace
} // namespace tovrel::test
