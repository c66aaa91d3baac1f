/*
 * Tests for the skinned tool bar's child layout, settings handed to speed buttons, and horizontal
 * scrolling. The fixture shows a form with a 200x40 bar at its top left. AddButtons lays 30x20
 * speed buttons side by side from x = 0, and Tick advances the test clock in 10 ms steps, pumping
 * messages after each so timers fire. The scrolling tests imply scroll buttons 12 pixels wide: a
 * 150-wide bar leaves a 126-pixel page. They check when scroll buttons appear, how steps clamp,
 * hover and click scrolling, and the cursor over the buttons.
 */
#include "skin/controls/SkinToolBar.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/ctrls/Edit.h"
#include "platform/wm/Input.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinSpeedButton.h"

namespace tovrel::test {

namespace {

class SkinToolBarTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(100, 100, 400, 100);
        // Bounds takes left, top, width and height, unlike Rect's four edges.
        bar = Placed<TskSkinToolBar>(*form, Bounds(0, 0, 200, 40));
    }
    void TearDown() override
    {
        form.reset();
        ControlTest::TearDown();
    }
    // `count` speed buttons of 30 x 20 side by side from the bar's left.
    void AddButtons(int count)
    {
        // Button i starts at x = 30 * i, so `count` buttons span 30 * count pixels.
        for (int i = 0; i < count; ++i)
            Placed<TskSkinSpeedButton>(*bar, Bounds(i * 30, 0, 30, 20));
    }
    void Tick(int ms)
    {
        // Rounds up to whole 10 ms steps: Tick(100) is ten advances, and Tick(5) is one.
        for (int t = 0; t < ms; t += 10) {
            clock->Advance(10);
            Pump();
        }
    }
    // The first child's Left shows how far the content has shifted: -124 when scrolled to 124.
    int FirstLeft() const { return bar->Controls(0)->Left(); }

    std::unique_ptr<TForm> form;
    TskSkinToolBar* bar = nullptr;
};

} // namespace

TEST_F(SkinToolBarTest, CentresPlainAndSkinnedChildrenVertically)
{
    auto* edit = Placed<TEdit>(*bar, Bounds(100, 0, 50, 14));
    auto* button = Placed<TskSkinSpeedButton>(*bar, Bounds(0, 0, 30, 20));
    // Centred in the 40-high bar: (40 - 20) / 2 = 10.
    EXPECT_EQ(20 - 10, button->Top()) << "a skinned control centres itself when bounded";
    auto* bevel = Placed<TskSkinBevel>(*bar, Bounds(60, 0, 2, 30));
    EXPECT_EQ(20 - 15, bevel->Top()) << "so does a bevel";
    bar->SetHeight(60);
    // Without a skin the client area is the whole bar (no border).
    EXPECT_EQ(30 - 7, edit->Top());
    EXPECT_EQ(30 - 10, button->Top());
    bar->AdjustControls = false;
    // With AdjustControls off, a moved button keeps its new top.
    button->SetTop(2);
    EXPECT_EQ(2, button->Top());
    // A scrolling bar still centres its plain children when it is resized.
    edit->SetTop(0);
    bar->SetCanScroll(true);
    bar->SetHeight(80);
    // (80 - 14) / 2 = 33.
    EXPECT_EQ(40 - 7, edit->Top());
    EXPECT_EQ(2, button->Top()) << "a skinned control is left alone";
}

TEST_F(SkinToolBarTest, HandsItsSettingsDownToItsSpeedButtons)
{
    auto* button = Placed<TskSkinSpeedButton>(*bar, Bounds(0, 0, 30, 20));
    auto* skin = new TskSkinData(form.get());
    bar->SetSkinData(skin);
    EXPECT_EQ(skin, button->SkinData());
    bar->SetFlat(true);
    EXPECT_TRUE(button->Flat());
    // Flat also makes the buttons transparent.
    EXPECT_TRUE(button->Transparent());

    bar->WidthWithCaptions = 300;
    bar->SetShowCaptions(true);
    // Without AutoShowHideCaptions, WidthWithCaptions does not resize the bar.
    EXPECT_EQ(200, bar->Width()) << "one width alone changes nothing";
    EXPECT_TRUE(button->ShowCaption()) << "left alone without AutoShowHideCaptions";
    bar->AutoShowHideCaptions = true;
    bar->WidthWithoutCaptions = 150;
    bar->SetShowCaptions(false);
    EXPECT_FALSE(button->ShowCaption());
    // With AutoShowHideCaptions on, hiding captions reaches the buttons and resizes the bar to
    // WidthWithoutCaptions.
    EXPECT_EQ(150, bar->Width());

    bar->SetScrollTimerInterval(0);
    // A zero interval is not kept; the interval reads 50 afterward.
    EXPECT_EQ(50, bar->ScrollTimerInterval());
}

TEST_F(SkinToolBarTest, ScrollButtonsOnlyWhenTheContentIsWider)
{
    bar->SetCanScroll(true);
    AddButtons(6); // exactly 180 wide
    bar->SetWidth(180);
    EXPECT_FALSE(bar->ScrollButtonsVisible());
    EXPECT_EQ(180, bar->ClientRect().Width());
    bar->SetWidth(150);
    ASSERT_TRUE(bar->ScrollButtonsVisible());
    EXPECT_EQ(150 - 2 * kToolBarScrollButtonWidth, bar->ClientRect().Width());
    // Content 180 wide gives a maximum of 179, one less than the width.
    EXPECT_EQ(179, bar->ScrollMax());
    // The page is the client width: 150 - 2 * 12 = 126.
    EXPECT_EQ(126, bar->ScrollPage());
    // Turning scrolling off and on takes effect without a resize.
    bar->SetCanScroll(false);
    EXPECT_FALSE(bar->ScrollButtonsVisible());
    EXPECT_EQ(150, bar->ClientRect().Width());
    bar->SetCanScroll(true);
    EXPECT_TRUE(bar->ScrollButtonsVisible());
    bar->SetWidth(300);
    EXPECT_FALSE(bar->ScrollButtonsVisible());
    EXPECT_EQ(300, bar->ClientRect().Width());
}

TEST_F(SkinToolBarTest, StepsStopAtTheEndsAndAWholePageWithoutAnOffset)
{
    bar->SetCanScroll(true);
    AddButtons(10); // 300 wide in a 176-pixel client area
    bar->SetWidth(200);
    ASSERT_EQ(176, bar->ScrollPage());
    bar->ScrollStep(true); // ScrollOffset 0: a whole client width, clamped at SMax - SPage + 1
    // The step clamps at SMax - SPage + 1 = 299 - 176 + 1 = 124.
    EXPECT_EQ(300 - 176, bar->ScrollPosition());
    EXPECT_EQ(-(300 - 176), FirstLeft());
    bar->ScrollStep(false);
    EXPECT_EQ(0, bar->ScrollPosition());
    EXPECT_EQ(0, FirstLeft());

    bar->SetScrollOffset(50);
    bar->SetScrollOffset(-5); // refused
    EXPECT_EQ(50, bar->ScrollOffset());
    bar->ScrollStep(true);
    // With an offset of 50, a step moves 50 instead of a whole page.
    EXPECT_EQ(50, bar->ScrollPosition());

    // Widening the bar scrolled to the end slides the content back by the growth.
    bar->ScrollStep(true);
    bar->ScrollStep(true);
    // 50 then 100, then clamped at 124.
    ASSERT_EQ(124, bar->ScrollPosition());
    bar->SetWidth(230);
    // 30 pixels wider gives a page of 206 and an end of 300 - 206 = 94, so the position drops by
    // the 30 gained.
    EXPECT_EQ(94, bar->ScrollPosition());
    EXPECT_EQ(-94, FirstLeft());
    bar->SetWidth(400);
    EXPECT_EQ(0, bar->ScrollPosition());
    EXPECT_EQ(0, FirstLeft());
    // At 400 the content fits, so scrolling resets to 0 and the buttons hide.
    EXPECT_FALSE(bar->ScrollButtonsVisible());
}

TEST_F(SkinToolBarTest, HoverScrollsEveryIntervalUntilTheEnd)
{
    bar->SetCanScroll(true);
    bar->HotScroll = true;
    bar->SetScrollOffset(30);
    bar->SetScrollTimerInterval(50);
    AddButtons(10);
    bar->SetWidth(200);
    // Five pixels past the client area's right edge, inside the right scroll button.
    const TPoint right = bar->ClientToScreen(Point(bar->ClientRect().Width() + 5, 10));
    InjectMouseMove(right);
    Pump();
    EXPECT_TRUE(bar->ScrollButtonLit(1));
    // TimerMode reads 2 while hovering here and 0 once the end stops it.
    EXPECT_EQ(2, bar->TimerMode);
    Tick(100);
    // 100 ms at a 50 ms interval gives two steps of 30.
    EXPECT_EQ(60, bar->ScrollPosition());
    Tick(200); // stops at 124 and the timer with it
    EXPECT_EQ(124, bar->ScrollPosition());
    EXPECT_EQ(0, bar->TimerMode);

    // Into the client area: the button goes dark.
    InjectMouseMove(bar->ClientToScreen(Point(50, 10)));
    Pump();
    EXPECT_FALSE(bar->ScrollButtonLit(1));
    // A click on the left button scrolls one step on release.
    const TPoint left = bar->ClientToScreen(Point(-5, 10));
    InjectMouseMove(left);
    InjectMouseButton(0, true, left);
    InjectMouseButton(0, false, left);
    Pump();
    EXPECT_EQ(124 - 30, bar->ScrollPosition());
    // Leaving the bar puts the lit button out.
    EXPECT_TRUE(bar->ScrollButtonLit(0));
    InjectMouseMove(form->ClientToScreen(Point(300, 80)));
    Pump();
    EXPECT_FALSE(bar->ScrollButtonLit(0));
    // After the pointer leaves, the timer no longer scrolls.
    Tick(100);
    EXPECT_EQ(124 - 30, bar->ScrollPosition());
}

TEST_F(SkinToolBarTest, AnAlignedBarFollowsItsParentsWidthWithItsScrollButtons)
{
    bar->SetCanScroll(true);
    AddButtons(6); // 180 wide
    bar->SetAlign(alTop);
    // Top-aligned, the bar takes the form's client width; 150 is narrower than the 180 of buttons.
    form->SetClientWidth(150);
    EXPECT_TRUE(bar->ScrollButtonsVisible());
    form->SetClientWidth(300);
    EXPECT_FALSE(bar->ScrollButtonsVisible());
}

// Children added later are taken in at the bar's next window move of any kind.
TEST_F(SkinToolBarTest, AWindowMoveTakesInChildrenAddedMeanwhile)
{
    bar->SetCanScroll(true);
    AddButtons(10); // 300 wide
    auto* edit = Placed<TEdit>(*bar, Bounds(0, 0, 50, 14));
    edit->SetTop(0);
    // 300 pixels of buttons in a 200-wide bar, yet no scroll buttons yet: the children added after
    // SetCanScroll have not been measured.
    ASSERT_FALSE(bar->ScrollButtonsVisible());
    // Changing the z-order is a window position change, which makes the bar re-measure and
    // re-centre its children.
    bar->BringToFront();
    EXPECT_TRUE(bar->ScrollButtonsVisible());
    EXPECT_EQ(299, bar->ScrollMax());
    EXPECT_EQ(20 - 7, edit->Top());
}

TEST_F(SkinToolBarTest, OverTheScrollButtonsTheBarsCursorShows)
{
    bar->SetCanScroll(true);
    AddButtons(6);
    bar->SetWidth(150);
    ASSERT_TRUE(bar->ScrollButtonsVisible());
    bar->Cursor = crHandPoint;
    const TPoint left = bar->ClientToScreen({-kToolBarScrollButtonWidth / 2, 10});
    InjectMouseMove(left);
    Pump();
    // Reset to the arrow before each message, so a cursor change can only come from the bar.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    for (LRESULT hit : {HTSCROLLLEFT, HTSCROLLRIGHT}) {
        // WM_SETCURSOR carries the hit code in the low word of lParam; both scroll-button codes
        // must give the bar's cursor.
        bar->Perform(WM_SETCURSOR, WPARAM(bar->Handle()), MAKELPARAM(hit, WM_MOUSEMOVE));
        EXPECT_EQ(CursorHandle(crHandPoint), GetCursor()) << hit;
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
}

} // namespace tovrel::test
