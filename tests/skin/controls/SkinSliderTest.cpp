/*
 * Tests a skinned slider at (10, 10) on a shown 300 x 300 form, driven by injected mouse and key
 * input and a controllable clock. It covers the default geometry, how values map to pixels, jumps
 * along the increment grid, range checks, drags and held clicks, keys, tick painting and how user
 * images pass through a component stream. The fixture writes OnChange (with the value at that
 * moment), OnChanged and OnMouseUp into one log in the order they fire. The tests compare that
 * sequence to show which events fired and in what order.
 */
#include "skin/controls/SkinSlider.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Filer.h"
#include "platform/vcl/Streams.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovrel::test {

namespace {

constexpr int kLeft = 10, kTop = 10;

class SkinSliderTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 300, 300);
        slider = Placed<TskSkinSlider>(*form, Bounds(kLeft, kTop, 150, 40));
        slider->SetOnChange([this](TObject*) { log.push_back("change " + std::to_string(slider->Value())); });
        slider->SetOnChanged([this](TObject*) { log.push_back("changed"); });
        slider->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("mouseup"); };
        Pump();
    }
    // Callers give coordinates relative to the slider; the slider's offset is added here.
    void Mouse(int x, int y, int button) // button: 1 press, -1 release, 0 move
    {
        const TPoint p{kLeft + x, kTop + y};
        if (button == 0)
            InjectMouseMove(p);
        else
            InjectMouseButton(0, button > 0, p);
        // Pumping delivers the injected message before the test reads any state.
        Pump();
    }
    std::unique_ptr<TForm> form;
    TskSkinSlider* slider = nullptr;
    std::vector<std::string> log;
};

TEST_F(SkinSliderTest, TheDefaultLayoutPlacesRulerThumbAndTicks)
{
    // At 150 x 40 the ruler is the width less 6 pixels at each side: 150 - 12 = 138.
    EXPECT_EQ(138, slider->Ruler().Width());
    EXPECT_EQ(8, slider->Ruler().Height());
    // The y of 10 is the thumb's top (6) plus (17 - 8) / 2 taken as 4, which centres the 8-pixel
    // ruler on the 17-pixel thumb.
    EXPECT_EQ((TPoint{6, 10}), slider->RulerOrg());
    EXPECT_EQ(Bounds(6, 6, 9, 17), slider->ThumbRect());
    // 129 is the ruler width 138 less the 9-pixel thumb, the distance the thumb's left edge can
    // travel.
    EXPECT_EQ(129, slider->RulerLength());
    EXPECT_EQ(24, slider->PointsRect().Top);
    slider->Repaint();
    Pump();
    // The first tick (x 10) is 5 px long, the one for 10 (x 23) only 3.
    const COLORREF tick = ColorToRGB(clWindowText);
    EXPECT_EQ(tick, PixelAt(*form, kLeft + 10, kTop + 28));
    EXPECT_NE(tick, PixelAt(*form, kLeft + 10, kTop + 29));
    EXPECT_EQ(tick, PixelAt(*form, kLeft + 23, kTop + 26));
    EXPECT_NE(tick, PixelAt(*form, kLeft + 23, kTop + 27));
}

TEST_F(SkinSliderTest, WhatOnDrawPointsDrawsOnTheCanvasReachesTheScreen)
{
    // The handler paints on the slider's own canvas; x 40, y 30 lies inside PointsRect, whose top
    // is 24.
    slider->SetOnDrawPoints([this](TObject*) {
        TCanvas& c = *slider->Canvas();
        c.Brush()->SetColor(clRed);
        c.FillRect(slider->PointsRect());
    });
    slider->Repaint();
    Pump();
    EXPECT_EQ(ColorToRGB(clRed), PixelAt(*form, kLeft + 40, kTop + 30));
}

TEST_F(SkinSliderTest, AnImageChangedInPlaceLaysTheSliderOutAgain)
{
    // The bitmap returned by Image is resized directly, without a setter, and the layout must
    // still follow.
    TBitmap* ruler = slider->Image(siHRuler);
    ruler->SetSize(ruler->Width(), 12);
    EXPECT_EQ(12, slider->Ruler().Height());
    EXPECT_EQ((TPoint{6, 8}), slider->RulerOrg()) << "the 17-pixel thumb now centred on a 12-pixel ruler";
}

TEST_F(SkinSliderTest, ValuesMapToPixelsWithHalvesToEven)
{
    // Width 41 gives a 20-pixel ruler, so value v puts the thumb's left at 6 + v * 20 / 8. Value 1
    // gives 6 + 2.5 and value 3 gives 6 + 7.5; the expected 8 and 14 show halves going to the even
    // neighbour.
    slider->SetBounds(kLeft, kTop, 41, 40); // ruler length 20
    slider->SetMaxValue(8);
    EXPECT_EQ(20, slider->RulerLength());
    struct Case {
        int Value, Left;
    };
    for (const Case c : {Case{0, 6}, Case{1, 8}, Case{3, 14}, Case{8, 26}}) {
        slider->SetValue(c.Value);
        EXPECT_EQ(c.Left, slider->ThumbRect().Left) << "value " << c.Value;
    }
}

TEST_F(SkinSliderTest, JumpsFollowTheIncrementGridFromZero)
{
    struct Case {
        int From;
        TskJumpMode Mode;
        int To;
    };
    // With the default increment of 10, the cases fit this rule: round the value to the nearest
    // multiple (halves to even), step one increment, then clamp. For example, 15 and 25 both round
    // to 20 and move to 30 or 10. 14 rounds to 10 and moves to 20, 95 rounds to 100 and stays at
    // the maximum, and 3 clamps at 0.
    const Case cases[] = {{15, jmNext, 30}, {15, jmPrior, 10}, {25, jmNext, 30}, {25, jmPrior, 10},
                          {14, jmNext, 20}, {95, jmNext, 100}, {3, jmPrior, 0},  {50, jmHome, 0}};
    for (const Case& c : cases) {
        slider->SetValue(c.From);
        slider->ThumbJump(c.Mode);
        EXPECT_EQ(c.To, slider->Value()) << "from " << c.From << " mode " << int(c.Mode);
    }
}

TEST_F(SkinSliderTest, RangeChangesAreCheckedAndShrinkTheIncrement)
{
    slider->SetValue(60);
    log.clear();
    // A maximum not above the minimum of 0 is refused and 100 stays.
    slider->SetMaxValue(0);
    EXPECT_EQ(100, slider->MaxValue());
    // A range of 3 is smaller than the increment of 10, so the increment shrinks to 3. The value
    // 60 is pulled to 3 with a single change event.
    slider->SetMaxValue(3);
    EXPECT_EQ(3, slider->Increment());
    EXPECT_EQ((std::vector<std::string>{"change 3"}), log);
    // Setting the value the slider already has fires nothing.
    slider->SetValue(3);
    EXPECT_EQ(1u, log.size());
}

TEST_F(SkinSliderTest, DraggingTheThumbSnapsToTheGridWithoutSmooth)
{
    // Without soSmooth in the options, a drag snaps to the increment grid.
    slider->SetOptions(TskSliderOptions{soShowPoints});
    slider->SetMinValue(5);
    log.clear();
    clock->Advance(1000);
    Mouse(8, 14, 0);
    Mouse(8, 14, 1);      // grab the thumb 2 px right of its edge
    Mouse(8 + 40, 14, 0); // 40 px of 129 for 95 values: 29.4, on the grid 30 above 5
    EXPECT_EQ(35, slider->Value());
    // A pointer past the end clamps the value to the maximum.
    Mouse(400, 14, 0);
    EXPECT_EQ(100, slider->Value());
    Mouse(400, 14, -1);
    // OnChanged fires once, on release, ahead of OnMouseUp.
    EXPECT_EQ((std::vector<std::string>{"change 35", "change 100", "changed", "mouseup"}), log);
}

TEST_F(SkinSliderTest, HoldingOnTheRulerJumpsEvery400MsUntilTheThumbArrives)
{
    clock->Advance(1000);
    Mouse(40, 14, 0);
    Mouse(40, 14, 1);
    // The press itself jumps once at once; the next jump waits 400 ms, so 399 ms adds none.
    EXPECT_EQ(10, slider->Value());
    clock->Advance(399);
    Pump();
    EXPECT_EQ(10, slider->Value());
    // Five more periods would allow five more jumps; only one happens.
    for (int i = 0; i < 5; ++i) {
        clock->Advance(400);
        Pump();
    }
    // At 20 the thumb (32 to 41) covers x 40: the jumps stop, the timer runs on.
    EXPECT_EQ(20, slider->Value());
    Mouse(40, 14, -1);
    EXPECT_EQ((std::vector<std::string>{"change 10", "change 20", "changed", "mouseup"}), log);
}

TEST_F(SkinSliderTest, KeysJumpAndAVerticalSliderHasItsMaximumAtTheTop)
{
    slider->SetFocus();
    Pump();
    Key(VK_RIGHT);
    EXPECT_EQ(10, slider->Value());
    Key(VK_END);
    EXPECT_EQ(100, slider->Value());
    // Switching orientation swaps width and height, and the top position (6) now holds the
    // maximum.
    slider->SetOrientation(soVertical);
    EXPECT_EQ(40, slider->Width());
    EXPECT_EQ(150, slider->Height());
    EXPECT_EQ(6, slider->ThumbRect().Top);
    Key(VK_DOWN);
    EXPECT_EQ(90, slider->Value());
    EXPECT_GT(slider->ThumbRect().Top, 6);
    log.clear();
    Key(VK_UP);
    Key(VK_UP); // already at the end: no change, still changed
    // A key that cannot move the value still fires OnChanged.
    EXPECT_EQ((std::vector<std::string>{"change 100", "changed", "changed"}), log);
}

TEST_F(SkinSliderTest, AShortSliderOrAnEmptyRangeDoesNotDivideByZero)
{
    // At width 10 the ruler length is held at 1, so setting a value does not divide by zero.
    slider->SetBounds(kLeft, kTop, 10, 40);
    slider->SetValue(50);
    EXPECT_EQ(50, slider->Value());
    EXPECT_EQ(1, slider->RulerLength());
    // An edge size as long as half the ruler image is refused.
    slider->SetEdgeSize(5);
    EXPECT_EQ(2, slider->EdgeSize());
}

} // namespace

} // namespace tovrel::test

namespace tovrel::test {

namespace {

TEST_F(SkinSliderTest, TicksOfAHugeRangeAreSpacedAtOnce)
{
    // An increment of 1 over two billion values would mean two billion ticks if spaced one by one.
    slider->SetIncrement(1);
    slider->SetMaxValue(2000000000);
    slider->Repaint(); // finds the tick spacing without walking two billion steps
    Pump();
    const COLORREF tick = ColorToRGB(clWindowText);
    EXPECT_EQ(tick, PixelAt(*form, kLeft + 10, kTop + 28)); // the first tick, 5 px long
}

} // namespace

TEST_F(SkinSliderTest, TheUserImagesTravelThroughTheComponentStream)
{
    // Writes the slider against an optional ancestor and reports whether the property name
    // UserImages appears in the bytes. The terminating null of the literal is dropped so the bare
    // name matches.
    const auto written = [](TskSkinSlider& s, TskSkinSlider* ancestor) {
        TMemoryStream stream;
        TWriter(stream).WriteDescendent(&s, ancestor);
        const auto& b = stream.Bytes();
        const bool carried =
            std::search(b.begin(), b.end(), std::begin("UserImages"), std::end("UserImages") - 1) != b.end();
        return std::pair{stream.Bytes(), carried};
    };
    auto* source = Placed<TskSkinSlider>(*form, Bounds(0, 100, 150, 40));
    EXPECT_FALSE(written(*source, nullptr).second) << "no user images, nothing to carry";
    TBitmap ruler(12, 8);
    source->SetImage(siHRuler, &ruler);
    auto [bytes, carried] = written(*source, nullptr);
    ASSERT_TRUE(carried);
    EXPECT_FALSE(written(*source, source).second) << "the same as the ancestor's";

    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
    // The fixture's slider starts with no user images, so anything read in comes from the stream.
    ASSERT_TRUE(slider->UserImages().Bits() == 0);
    // Reading back yields exactly the ruler image as a user image, and the loading state is
    // cleared afterwards.
    TReader(stream).ReadComponent(slider);
    EXPECT_TRUE(slider->UserImages() == TskSliderImages{siHRuler});
    EXPECT_FALSE(slider->ComponentState().Contains(csLoading));
}

} // namespace tovrel::test
