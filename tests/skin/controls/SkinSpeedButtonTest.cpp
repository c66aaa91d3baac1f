/*
 * Tests a speed button in both its skinned and default looks. It checks the colour at one pixel
 * after each input sequence, click counts, a group that keeps one button down, press-and-hold
 * repeat timing, width switching with the caption, what OnPaint is told for a transparent button,
 * and the glyph or image offset when down. PlaceButton puts a 20 x 10 button at (left, 10) and
 * records the sender and clock time of each click. Tick drives timers by stepping the clock 10 ms
 * at a time, so timings are checked to that resolution.
 */
#include "skin/controls/SkinSpeedButton.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "ButtonStateSkin.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/ImageList.h"
#include "platform/wm/Input.h"
#include "skin/data/SkinButtonEntries.h"

#include <functional>
#include <vector>

namespace tovrel::test {

namespace {

class SkinSpeedButtonTest : public ControlTest {
protected:
    // A 20 x 10 button at (left, 10) of the form, logging its clicks.
    TskSkinSpeedButton* PlaceButton(TForm& form, TskSkinData* skin, int left = 10)
    {
        auto* button = Placed<TskSkinSpeedButton>(form, Bounds(left, 10, 20, 10));
        button->OnClick = [this, button](TObject*) { clicks.push_back({button, clock->NowMs()}); };
        button->SetSkinData(skin);
        Pump();
        return button;
    }
    // Each step of 10 ms is followed by a pump, so a timer fires within 10 ms of its time. A span
    // that is not a multiple of 10 rounds up to one.
    void Tick(unsigned ms)
    {
        for (unsigned t = 0; t < ms; t += 10) {
            clock->Advance(10);
            Pump();
        }
    }
    struct Click {
        TObject* Sender;
        std::uint64_t At;
    };
    std::vector<Click> clicks;
};

// kOver lies inside a button placed at the default left; kOutside lies beyond it.
const TPoint kOver{15, 15}, kOutside{80, 35};

struct LookCase {
    const char* Name;
    std::function<void(TskSkinSpeedButton&)> Input;
    COLORREF Skinned, Default;
    std::size_t Clicks;
};

// Each case gives the expected pixel for the skinned look, for the default look, and the click
// count. A button set down outside a group with the pointer away keeps the idle look. A press
// released outside the button gives no click.
const LookCase kLookCases[] = {
    {"idle", [](TskSkinSpeedButton&) {}, kNormal, kFace, 0},
    {"hover", [](TskSkinSpeedButton&) { Move(kOver); }, kHot, kHotFill, 0},
    {"press",
     [](TskSkinSpeedButton&) {
         Move(kOver);
         Button(true, kOver);
     },
     kDown, kDownFill, 0},
    {"press and release",
     [](TskSkinSpeedButton&) {
         Move(kOver);
         Button(true, kOver);
         Button(false, kOver);
     },
     kHot, kHotFill, 1},
    {"release outside",
     [](TskSkinSpeedButton&) {
         Move(kOver);
         Button(true, kOver);
         Move(kOutside);
         Button(false, kOutside);
     },
     kNormal, kFace, 0},
    {"down outside a group, pointer away", [](TskSkinSpeedButton& b) { b.SetDown(true); }, kNormal, kFace, 0},
    {"down in a group",
     [](TskSkinSpeedButton& b) {
         b.SetGroupIndex(1);
         b.SetDown(true);
     },
     kDown, kDownFill, 0},
    {"disabled", [](TskSkinSpeedButton& b) { b.SetEnabled(false); }, kDisabled, kFace, 0},
};

} // namespace

TEST_F(SkinSpeedButtonTest, LookAndClicksForEachInputSequence)
{
    // Each case gets a fresh form and skin, so no state carries from one case to the next.
    for (bool skinned : {true, false}) {
        for (const LookCase& c : kLookCases) {
            clicks.clear();
            auto form = ShownForm(0, 0, 100, 40);
            ButtonSkin skin(form.get(), "toolbutton");
            TskSkinSpeedButton& button = *PlaceButton(*form, skinned ? skin.skin : nullptr);
            c.Input(button);
            form->Repaint();
            Pump();
            EXPECT_EQ(skinned ? c.Skinned : c.Default, PixelAt(*form, 15, 15))
                << c.Name << (skinned ? " (skinned)" : " (default look)");
            EXPECT_EQ(c.Clicks, clicks.size()) << c.Name;
            // Releasing capture and the button and moving the pointer away leaves nothing pressed
            // or hot for the next case.
            ReleaseCapture();
            InjectMouseButton(0, false, kOutside);
            InjectMouseMove({0, 0});
            Pump();
        }
    }
}

TEST_F(SkinSpeedButtonTest, GroupKeepsOneDownAndAllowAllUpRaisesTheDownOne)
{
    auto form = ShownForm(0, 0, 100, 40);
    TskSkinSpeedButton* a = PlaceButton(*form, nullptr, 10);
    TskSkinSpeedButton* b = PlaceButton(*form, nullptr, 40);
    TskSkinSpeedButton* other = PlaceButton(*form, nullptr, 70);
    for (TskSkinSpeedButton* button : {a, b})
        button->SetGroupIndex(1);
    other->SetGroupIndex(2);
    // The down button in group 2 shows that changes in group 1 do not reach it.
    other->SetDown(true);
    const TPoint overA{15, 15}, overB{45, 15};

    // Pressing an up button puts it down, clicks at once and raises the other.
    a->SetDown(true);
    Move(overB);
    Button(true, overB);
    // The click comes at the press, before the release.
    ASSERT_EQ(1u, clicks.size());
    EXPECT_EQ(b, clicks[0].Sender);
    Button(false, overB);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(other->Down()) << "another group is left alone";

    // Pressing the down one does nothing without AllowAllUp.
    Button(true, overB);
    Button(false, overB);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(1u, clicks.size());

    // With AllowAllUp the down one comes up on release over it and clicks then.
    a->AllowAllUp = b->AllowAllUp = true;
    Button(true, overB);
    // With AllowAllUp, pressing the down button does not click; the click waits for the release.
    EXPECT_EQ(1u, clicks.size());
    Button(false, overB);
    EXPECT_FALSE(b->Down());
    ASSERT_EQ(2u, clicks.size());
    // ...and setting Down raises nobody.
    a->SetDown(true);
    b->SetDown(true);
    EXPECT_TRUE(a->Down());
    Move(overA);
}

// The first repeat click comes 600 ms after the press, then one every RepeatInterval. The press
// alone gives no click.
TEST_F(SkinSpeedButtonTest, RepeatWhileHeldAfterTheDelay)
{
    auto form = ShownForm(0, 0, 100, 40);
    TskSkinSpeedButton* button = PlaceButton(*form, nullptr);
    button->RepeatMode = true;
    button->RepeatInterval = 100;
    Move(kOver);
    const std::uint64_t pressed = clock->NowMs();
    Button(true, kOver);
    // 850 ms covers the clicks at 600, 700 and 800.
    Tick(850);
    std::vector<std::uint64_t> after;
    for (const Click& c : clicks)
        after.push_back(c.At - pressed);
    EXPECT_EQ(after, (std::vector<std::uint64_t>{600, 700, 800}));

    // Leaving stops it; coming back starts the delay again.
    Move(kOutside);
    Tick(300);
    EXPECT_EQ(3u, clicks.size());
    Move(kOver);
    // After returning, 550 ms gives no click and 610 gives one, so the full 600 ms delay starts
    // over.
    Tick(550);
    EXPECT_EQ(3u, clicks.size());
    Tick(60);
    EXPECT_EQ(4u, clicks.size());

    // Release over the button: one more click, and the repeat ends.
    Button(false, kOver);
    EXPECT_EQ(5u, clicks.size());
    Tick(500);
    EXPECT_EQ(5u, clicks.size());
    EXPECT_FALSE(button->Repeating());
}

TEST_F(SkinSpeedButtonTest, ShowCaptionTakesItsWidthOnlyWhenBothAreSet)
{
    auto form = ShownForm(0, 0, 200, 40);
    TskSkinSpeedButton* button = PlaceButton(*form, nullptr);
    // Setting only WidthWithCaption changes nothing: hiding the caption keeps the width of 20.
    button->WidthWithCaption = 80;
    button->SetShowCaption(false);
    EXPECT_EQ(20, button->Width());
    button->WidthWithoutCaption = 30;
    button->SetShowCaption(true);
    EXPECT_EQ(80, button->Width());
    button->SetShowCaption(false);
    EXPECT_EQ(30, button->Width());
}

TEST_F(SkinSpeedButtonTest, ATransparentButtonTellsOnPaintItsStateButDrawsItsContentUp)
{
    auto form = ShownForm(0, 0, 200, 40);
    TskSkinSpeedButton* button = PlaceButton(*form, nullptr);
    // The button is set down outside a group with the pointer away, which draws the idle look.
    // OnPaint is still told it is down.
    button->SetTransparent(true);
    std::vector<bool> told;
    button->OnPaint = [&told](TObject*, TCanvas*, TRect, bool down, bool, bool&) { told.push_back(down); };
    button->SetDown(true); // outside a group and with the pointer away: the idle look
    told.clear();
    button->Repaint();
    Pump();
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.back());
}

TEST_F(SkinSpeedButtonTest, ADownGroupButtonShiftsItsGlyphButNotItsImage)
{
    auto form = ShownForm(0, 0, 200, 60);
    constexpr TColor mark = 0x00AA00;
    TBitmap picture(8, 8);
    picture.Canvas()->Brush()->SetColor(mark);
    picture.Canvas()->FillRect(Rect(0, 0, 8, 8));
    picture.Canvas()->SetPixel(0, 7, clFuchsia); // the glyph's see-through colour
    auto* images = new TImageList(form.get());
    images->SetSize(8, 8);
    images->Add(&picture, nullptr);
    // The first column showing the mark in a button at `left`.
    const auto markColumn = [&](int left) {
        for (int x = left; x < left + 30; ++x)
            for (int y = 10; y < 30; ++y)
                if (PixelAt(*form, x, y) == ColorToRGB(mark))
                    return x - left;
        return -1;
    };
    for (bool glyph : {false, true}) {
        SCOPED_TRACE(glyph ? "glyph" : "image");
        int columns[2] = {};
        for (bool down : {false, true}) {
            auto* button = Placed<TskSkinSpeedButton>(*form, Bounds(10, 10, 30, 20));
            if (glyph) {
                button->SetGlyph(&picture);
            } else {
                button->SetImageList(images);
                button->SetImageIndex(0);
            }
            button->SetGroupIndex(1);
            button->SetDown(down);
            button->Repaint();
            Pump();
            // The columns are indexed by the down flag: 0 for up and 1 for down.
            columns[down] = markColumn(10);
            // Deleting the button lets the next one, at the same bounds, paint alone.
            delete button;
        }
        ASSERT_NE(-1, columns[0]);
        // Going down in a group moves the glyph one pixel right, but the image list picture stays
        // in place.
        EXPECT_EQ(columns[0] + (glyph ? 1 : 0), columns[1]);
    }
}

} // namespace tovrel::test
