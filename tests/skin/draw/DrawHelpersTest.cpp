// Drawing helpers: layout, glyph strips, focus frame, default glyphs, text
// fitting, rectangle text and monitor areas.
#include <gtest/gtest.h>

#include "SkinDrawTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/MainThread.h"
#include "platform/wm/Backend.h"
#include "platform/wm/Wm.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/GlyphLayout.h"
#include "skin/draw/MonitorAreas.h"
#include "skin/draw/RectText.h"
#include "skin/draw/TextHelpers.h"

#include <string>
#include <vector>

namespace tovrel::test {
namespace {

using test::FillWithCoordinates;
using test::SourceOf;

// Every expected position follows from laying the image, the spacing and the text in a row or
// column inside 100 x 40; margin -1 centres the group, and margins 2 and 3 put the image that far
// from the edge it sits against.
TEST(GlyphLayout, PositionsFollowLayoutAndMargin)
{
    struct Case {
        int Layout, IW, IH, TW, TH, Spacing, Margin;
        TskGlyphPositions Expected; // TextX, TextY, GlyphX, GlyphY
    };
    const RECT r = Rect(0, 0, 100, 40);
    // First case: 16 + 4 + 40 = 60 wide, so the image starts at (100 - 60) / 2 = 20 and the text
    // at 20 + 16 + 4 = 40; vertically the image sits at (40 - 16) / 2 = 12 and the text at (40 -
    // 10) / 2 = 15. Right with margin 3: image at 100 - 3 - 16 = 81, text at 81 - 4 - 40 = 37.
    const Case cases[] = {
        {kGlLeft, 16, 16, 40, 10, 4, -1, {40, 15, 20, 12}},
        {kGlLeft, 0, 0, 40, 10, 4, -1, {30, 15, 30, 20}}, // no image: spacing ignored
        {kGlRight, 16, 16, 40, 10, 4, -1, {20, 15, 64, 12}},
        {kGlTop, 16, 16, 40, 10, 4, -1, {30, 25, 42, 5}},
        {kGlBottom, 16, 16, 40, 10, 4, 2, {30, 8, 42, 22}},
        {kGlLeft, 16, 16, 40, 10, 4, 3, {23, 15, 3, 12}},
        {kGlRight, 16, 16, 40, 10, 4, 3, {37, 15, 81, 12}},
    };
    for (const Case& c : cases) {
        TskGlyphPositions at;
        CalcGlyphLayout(c.Layout, r, c.IW, c.IH, c.TW, c.TH, c.Spacing, c.Margin, at);
        EXPECT_EQ(at.TextX, c.Expected.TextX) << c.Layout << "/" << c.Margin;
        EXPECT_EQ(at.TextY, c.Expected.TextY) << c.Layout << "/" << c.Margin;
        EXPECT_EQ(at.GlyphX, c.Expected.GlyphX) << c.Layout << "/" << c.Margin;
        EXPECT_EQ(at.GlyphY, c.Expected.GlyphY) << c.Layout << "/" << c.Margin;
    }
    // An unknown layout value, 9 here, leaves the positions as they were.
    TskGlyphPositions untouched{1, 2, 3, 4};
    CalcGlyphLayout(9, r, 16, 16, 40, 10, 4, -1, untouched);
    EXPECT_EQ(untouched.GlyphY, 4);
}

// Cells are 64 / 4 = 16 wide and index 2 selects the second, columns 16 to 31; the cell's
// bottom-left pixel sets the colour that is left out.
TEST(GlyphLayout, GlyphStripDrawsItsCellWithoutTheKeyColour)
{
    TskBitmap strip, target;
    FillWithCoordinates(strip, 64, 8);
    strip.Pixel(16, 7) = 0xFF00FF00; // bottom-left of glyph 2: the key colour
    strip.Pixel(20, 3) = 0xFF00FF00;
    target.SetSize(20, 10);
    // The cell lands at (2, 1), so target (17, 8) shows source (31, 7), and target (6, 4) would
    // show the keyed source (20, 3).
    DrawGlyph(target.DC(), 2, 1, strip, 4, 2);
    EXPECT_EQ(SourceOf(target.Pixel(2, 1)), (TPoint{16, 0}));
    EXPECT_EQ(SourceOf(target.Pixel(17, 8)), (TPoint{31, 7}));
    EXPECT_EQ(target.Pixel(6, 4), 0u); // the key-coloured pixel is left out
    // Column 18 lies just right of the 16 columns drawn from column 2, so nothing is drawn there.
    EXPECT_EQ(target.Pixel(18, 1), 0u);
    // An empty strip and a zero count are only called, to show that they return without drawing or
    // failing.
    DrawGlyph(target.DC(), 0, 0, TskBitmap{}, 4, 1);
    DrawGlyph(target.DC(), 0, 0, strip, 0, 1);
}

// A glyph with soft edges (a PNG's alpha) is blended by its alpha; keying
// it by its corner colour would drop its opaque body or fringe its edges.
TEST(GlyphLayout, AGlyphWithItsOwnAlphaIsBlendedByIt)
{
    const TskColor red = SkColor(255, 0, 0, 255), white = SkColor(255, 255, 255, 255);
    TskBitmap strip, target;
    strip.SetSize(8, 4); // two glyphs of 4 x 4
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            strip.Pixel(x, y) = red;
    // A fully transparent pixel leaves target (1, 1) white.
    strip.Pixel(5, 1) = SkColor(0, 0, 0, 0);
    strip.Pixel(6, 1) = SkColor(128, 0, 0, 128);
    // The assertion shows that these non-opaque pixels turn alpha blending on for the strip.
    strip.CheckingAlphaBlend();
    ASSERT_TRUE(strip.AlphaBlend());
    target.SetSize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            target.Pixel(x, y) = white;
    DrawGlyph(target.DC(), 0, 0, strip, 2, 2);
    EXPECT_EQ(target.Pixel(0, 3), red); // the corner colour is drawn, not keyed out
    EXPECT_EQ(target.Pixel(1, 1), white);
    // The glyph pixel has no green, so any green comes from the white background; a value between
    // 90 and 170 means a blend, not either colour alone.
    EXPECT_GT(GreenOf(target.Pixel(2, 1)), 90);
    EXPECT_LT(GreenOf(target.Pixel(2, 1)), 170);
}

// The image list counts from 0, so index 2 of 3 draws and index 3 does not, unlike the glyph
// strips, whose second cell is index 2.
TEST(GlyphLayout, CaptionDrawingPlacesTheImageAndItsMarker)
{
    struct TCall {
        int X, Y, Index;
        bool Enabled;
    };
    std::vector<TCall> calls;
    TskImageSource images;
    images.Width = 16;
    images.Height = 12;
    images.Count = 3;
    images.Draw = [&calls](HDC, int x, int y, int index, bool enabled) { calls.push_back({x, y, index, enabled}); };
    TskBitmap target;
    target.SetSize(100, 40);
    TskCaptionStyle style;
    style.Down = true;
    style.DrawColorMarker = true;
    style.ColorMarkerValue = RGB(255, 0, 0);
    DrawImageAndText(target.DC(), Rect(0, 0, 100, 40), style, "", 2, &images, false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].X, 50 - 8 + 1); // centred, moved by one when down
    EXPECT_EQ(calls[0].Y, 20 - 6 + 1);
    EXPECT_EQ(calls[0].Index, 2);
    EXPECT_FALSE(calls[0].Enabled);
    // Marker rows GlyphY + IH - 2 .. GlyphY + IH across the image's width.
    EXPECT_EQ(target.Pixel(43, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(target.Pixel(58, 27) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(target.Pixel(59, 27) & 0xFFFFFF, 0u);
    EXPECT_EQ(target.Pixel(43, 28) & 0xFFFFFF, 0u);

    calls.clear();
    DrawImageAndText(target.DC(), Rect(0, 0, 100, 40), style, "", 3, &images, true); // index out of range
    EXPECT_TRUE(calls.empty());
    TskBitmap plain;
    plain.SetSize(20, 20);
    // Text is drawn without background from here on, caption or not; a glyph
    // strip's drawing clears it only for a caption.
    SetBkMode(plain.DC(), OPAQUE);
    DrawGlyphAndText(plain.DC(), Rect(0, 0, 20, 20), TskCaptionStyle{}, "", TskBitmap{}, 1, 1);
    EXPECT_EQ(GetBkMode(plain.DC()), OPAQUE);
    DrawImageAndText(plain.DC(), Rect(0, 0, 20, 20), style, "", -1, nullptr, true); // marker fill instead
    EXPECT_EQ(GetBkMode(plain.DC()), TRANSPARENT);
    // The marker fill covers columns 4 to 17 on row 4 and reaches down to row 15; columns 3 and 18
    // stay unpainted.
    EXPECT_EQ(plain.Pixel(4, 4) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(plain.Pixel(17, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(plain.Pixel(3, 4) & 0xFFFFFF, 0u);
    EXPECT_EQ(plain.Pixel(18, 4) & 0xFFFFFF, 0u);

    TskBitmap strip;
    FillWithCoordinates(strip, 20, 6);
    TskBitmap glyphTarget;
    glyphTarget.SetSize(30, 10);
    TskCaptionStyle glyphStyle;
    // Cells are 20 / 2 = 10 wide; glyph 2 is columns 10 to 19, centred at ((30 - 10) / 2, (10 - 6)
    // / 2) = (10, 2).
    DrawGlyphAndText(glyphTarget.DC(), Rect(0, 0, 30, 10), glyphStyle, "", strip, 2, 2);
    EXPECT_EQ(SourceOf(glyphTarget.Pixel(10, 2)), (TPoint{10, 0})); // glyph 2 centred at (10, 2)
}

// The pixels a drawing sets, as text rows of '#' and '.'.
std::vector<std::string> Pattern(int w, int h, const std::function<void(HDC)>& draw)
{
    TskBitmap b;
    b.SetSize(w, h);
    // A white background first, so any pixel whose colour, alpha masked off, is not white counts
    // as set.
    b.Clear(0xFFFFFFFF);
    draw(b.DC());
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += (b.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

TEST(DefaultGlyphs, FocusFrameAlternatesRoundTheCorners)
{
    // Both frames follow a checkerboard: 5 x 5 sets pixels where x + y is odd, 6 x 5 where it is
    // even; none of the 5 x 5 corners is set.
    EXPECT_EQ(Pattern(5, 5, [](HDC dc) { DrawSkinFocusRect(dc, Rect(0, 0, 5, 5)); }),
              (std::vector<std::string>{".#.#.", "#...#", ".....", "#...#", ".#.#."}));
    EXPECT_EQ(Pattern(6, 5, [](HDC dc) { DrawSkinFocusRect(dc, Rect(0, 0, 6, 5)); }),
              (std::vector<std::string>{"#.#.#.", ".....#", "#.....", ".....#", "#.#.#."}));
    // A frame one column wide sets every second pixel down that column.
    EXPECT_EQ(Pattern(3, 4, [](HDC dc) { DrawSkinFocusRect(dc, Rect(1, 0, 2, 4)); }),
              (std::vector<std::string>{".#.", "...", ".#.", "..."}));
}

TEST(DefaultGlyphs, GlyphsSetTheirPixelPatterns)
{
    const COLORREF black = 0;
    // Code 4 draws a downward triangle, code 1 a left-pointing one and code 7 nothing at all.
    EXPECT_EQ(Pattern(12, 6, [&](HDC dc) { DrawArrowImage(dc, Rect(0, 0, 12, 6), black, 4); }),
              (std::vector<std::string>{"............", "............", "...#######..", "....#####...", ".....###....",
                                        "......#....."}));
    EXPECT_EQ(Pattern(8, 8, [&](HDC dc) { DrawArrowImage(dc, Rect(0, 0, 8, 8), black, 1); }),
              (std::vector<std::string>{"........", ".....#..", "....##..", "...###..", "..####..", "...###..",
                                        "....##..", ".....#.."}));
    EXPECT_EQ(Pattern(6, 6, [&](HDC dc) { DrawDropDownArrow(dc, Rect(0, 0, 6, 6), black); }),
              (std::vector<std::string>{"......", "......", "......", ".#####", "..###.", "...#.."}));
    EXPECT_EQ(Pattern(8, 8, [&](HDC dc) { DrawArrowImage(dc, Rect(0, 0, 8, 8), black, 7); }),
              (std::vector<std::string>(8, "........")));
    EXPECT_EQ(Pattern(9, 9, [&](HDC dc) { DrawCheckImage(dc, 1, 0, black); }),
              (std::vector<std::string>{".........", ".......#.", "......##.", ".#...###.", ".##.###..", ".#####...",
                                        "..###....", "...#.....", "........."}));
    EXPECT_EQ(Pattern(10, 7, [&](HDC dc) { DrawRollDownImage(dc, 0, 0, black); }),
              (std::vector<std::string>{"..........", "..........", ".########.", "..######..", "...####...",
                                        "....##....", ".........."}));
    EXPECT_EQ(Pattern(12, 11, [&](HDC dc) { DrawMaximizeImage(dc, 0, 0, black); }),
              (std::vector<std::string>{"###########.", "###########.", "#.........#.", "#.........#.", "#.........#.",
                                        "#.........#.", "#.........#.", "#.........#.", "#.........#.", "###########.",
                                        "............"}));
    EXPECT_EQ(Pattern(8, 8, [&](HDC dc) { DrawTrayImage(dc, 0, 0, black); }),
              (std::vector<std::string>{"........", "........", "..#####.", "..#####.", "..#####.", "..#####.",
                                        "..#####.", "........"}));
    // Only one row of the close and radio glyphs is compared.
    EXPECT_EQ(Pattern(11, 10, [&](HDC dc) { DrawCloseImage(dc, 0, 0, black); })[1], ".##.....##.");
    EXPECT_EQ(Pattern(7, 7, [&](HDC dc) { DrawRadioImage(dc, 0, 0, black); })[5], "######.");
}

// Each test gets a 200 x 40 bitmap whose DC holds a fixed-pitch font of character height 14, so
// every character is as wide as "x".
struct TFontDC : ::testing::Test {
    TskBitmap Target;
    HFONT Font;
    TFontDC()
    {
        Target.SetSize(200, 40);
        LOGFONT lf;
        lf.lfHeight = -14;
        lf.lfFaceName = "DejaVu Sans Mono";
        Font = CreateFontIndirect(&lf);
        SelectObject(Target.DC(), ToGdiObj(Font));
    }
    ~TFontDC() override
    {
        Target.SetEmpty();
        DeleteObject(ToGdiObj(Font));
    }
};

// Eight cells hold the five characters "abcd " plus three dots; text exactly as wide as its limit
// is kept whole; with no room at all only the dots remain.
TEST_F(TFontDC, FittingKeepsTheLongestPrefixThatFitsWithDots)
{
    const int cell = WideTextWidth(Target.DC(), "x");
    ASSERT_GT(cell, 0);
    std::string text = "abcd efghij"; // eleven characters of a fixed-pitch face
    WideFitTextToWidth(Target.DC(), text, 8 * cell);
    EXPECT_EQ(text, "abcd ...");
    std::string fits = "short";
    FitTextToWidth(Target.DC(), fits, 5 * cell);
    EXPECT_EQ(fits, "short");
    std::string none = "漢字も";
    FitTextToWidth(Target.DC(), none, 0);
    EXPECT_EQ(none, "...");
}

// With an opaque background the whole rectangle is filled in the background colour, up to its
// edges; transparent mode leaves it untouched.
TEST_F(TFontDC, ItemTextFillsItsRectangleBehindAnOpaqueBackgroundOnly)
{
    Target.Clear(0xFFFFFFFF);
    SetBkColor(Target.DC(), RGB(0, 255, 0));
    SetBkMode(Target.DC(), OPAQUE);
    DrawItemText(Target.DC(), "ab", Rect(10, 5, 60, 35));
    EXPECT_EQ(Target.Pixel(58, 6) & 0xFFFFFF, 0x00FF00u); // far from the text, inside the rectangle
    EXPECT_EQ(Target.Pixel(9, 6) & 0xFFFFFF, 0xFFFFFFu);
    SetBkMode(Target.DC(), TRANSPARENT);
    DrawItemTextIndent(Target.DC(), "ab", Rect(100, 5, 150, 35), 4);
    EXPECT_EQ(Target.Pixel(148, 6) & 0xFFFFFF, 0xFFFFFFu);
}

// Four integers split by ',', ';', '=' or ':' with optional blanks; a leading non-number, too few
// numbers or a bad number give the empty rectangle, '$' and '0x' read hexadecimal, and text after
// the fourth number is ignored.
TEST(RectText, FourIntegersOrTheEmptyRectangle)
{
    struct Case {
        const char* Text;
        TRect Expected;
    };
    const Case cases[] = {
        {"1,2,30,40", Rect(1, 2, 30, 40)}, {"1, 2, 30, 40", Rect(1, 2, 30, 40)},
        {"(5;6=7:8)", Rect(0, 0, 0, 0)},   {"5;6=7:8", Rect(5, 6, 7, 8)},
        {"1,2,3", Rect(0, 0, 0, 0)},       {",1,2,3,4", Rect(0, 0, 0, 0)},
        {"1,x,3,4", Rect(0, 0, 0, 0)},     {"$10,0x10,-3,4 trailing", Rect(16, 16, -3, 4)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRectText(c.Text), c.Expected) << c.Text;
    // The token stops at the blank; the blanks after it are dropped and the separator is left for
    // the next call.
    std::string s = "12 , rest", token;
    ExtractToken(s, token);
    EXPECT_EQ(token, "12");
    EXPECT_EQ(s, ", rest");
}

// The primary monitor is 1280 x 1024 and its work area ends at 990; the second spans x 1280 to
// 2880 and its work area starts at 1300.
class TTwoMonitors : public TBackend {
public:
    std::vector<TMonitor> Monitors() override
    {
        return {TMonitor{{0, 0, 1280, 1024}, {0, 0, 1280, 990}}, TMonitor{{1280, 0, 2880, 900}, {1300, 0, 2880, 900}}};
    }
};

TEST(MonitorAreas, OneMonitorOrMissingEntriesUseThePrimaryScreen)
{
    TMainThread::SetCurrent();
    ReleaseSkinPlatformEntries();
    // With empty entries bound, the queries below fall back to the primary screen even though the
    // backend reports two monitors.
    BindSkinPlatformEntries(TskPlatformEntries{});
    auto old = SetBackend(std::make_shared<TTwoMonitors>());
    EXPECT_FALSE(IsMultiMonitor()); // two monitors, but no bound entries
    RECT r{};
    // The flag selects the work area when true and the full monitor when false.
    GetMonitorWorkArea(nullptr, false, r);
    EXPECT_EQ(r, Rect(0, 0, 1280, 1024));
    GetScreenWorkArea(true, r);
    EXPECT_EQ(r, Rect(0, 0, 1280, 990));

    BindSkinPlatformEntries(WindowLayerPlatformEntries());
    EXPECT_TRUE(IsMultiMonitor());
    WNDCLASSEX wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "SkinDrawMonitorTest";
    RegisterClassEx(&wc);
    // x = 2000 lies in the second monitor's range, so that monitor's areas are returned.
    HWND w =
        CreateWindowEx(0, "SkinDrawMonitorTest", "", WS_POPUP, 2000, 100, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    GetMonitorWorkArea(w, true, r);
    EXPECT_EQ(r, Rect(1300, 0, 2880, 900));
    GetMonitorWorkArea(w, false, r);
    EXPECT_EQ(r, Rect(1280, 0, 2880, 900));
    DestroyWindow(w);
    // Restoring the backend and releasing the entries keeps later tests from seeing this setup.
    SetBackend(old);
    ReleaseSkinPlatformEntries();
}

} // namespace
} // namespace tovrel::test
