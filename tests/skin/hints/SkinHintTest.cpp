/*
 * Checks the hint component and its hint window: how hint text is broken into lines, how a skinned
 * frame is sized, where the window lands near screen edges and below the pointer, when it shows
 * and hides on the application's hint pauses, which component is in charge, and how titles,
 * images, shadows and translucency change it. The SkinHintTest fixture gives each test a shown
 * form owning one component, skinned by the first stored user skin or left plain. Tests advance
 * the fixture's clock and call Pump so that timers fire at exact moments. Tests that swap the
 * backend drop the form before SetBackend and again at the end of each pass.
 */
#include "skin/hints/SkinHint.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "../ProgramLayerEntries.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/gdi/SysColors.h"
#include "platform/wm/Backend.h"
#include "platform/wm/Input.h"
#include "platform/wm/Layered.h"
#include "skin/controls/SkinButton.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/hints/HintLayout.h"
#include "skin/hints/SkinHintWindow.h"
#include "skin/stored/StoredSkins.h"

#include <vector>

namespace tovrel::test {

namespace {

// A shown form holding the hint component, skinned by the first stored user
// skin (or not).
class SkinHintTest : public ControlTest {
protected:
    // The order matters. Any pending or shown hint is cancelled first. Then the form is freed,
    // taking its component with it, before the skin that component was given. The application's
    // hint handler and hint window class are cleared last, so the next test does not inherit them.
    void TearDown() override
    {
        Application->CancelHint();
        form.reset();
        skin.reset();
        Application->OnShowHint = nullptr;
        Application->SetHintWindowClass(nullptr);
        ControlTest::TearDown();
    }
    // The component is owned by the 400 x 300 form shown at (200, 150), so the returned pointer is
    // good only until the form is reset or replaced. In plain mode the component is given a null
    // skin.
    TskSkinHint* ShowForm(bool skinned)
    {
        form = ShownForm(200, 150, 400, 300);
        // The form is replaced before the skin, so a component from an earlier call is gone before
        // the skin it used is freed. front() needs at least one stored user skin file.
        skin = skinned ? LoadStoredSkin(StoredSkinFiles(TStoredSkinRole::User).front()) : nullptr;
        auto* hint = new TskSkinHint(form.get());
        hint->SetSkinData(skin.get());
        return hint;
    }
    static TRect BoundsOf(TskSkinHintWindow& w) { return w.BoundsRect(); }

    TProgramLayerEntries layerEntries;
    std::unique_ptr<TForm> form;
    std::unique_ptr<TskSkinData> skin;
};

} // namespace

// Every occurrence of the separator becomes a line break, including a trailing one. The separator
// may be longer than one character, and an empty separator leaves the text unchanged.
TEST(HintLayoutTest, TheSeparatorBreaksLinesAndAnEmptyOneChangesNothing)
{
    EXPECT_EQ("上移\n下移", BreakHintLines("上移@下移", "@"));
    EXPECT_EQ("a\nb\n", BreakHintLines("a@b@", "@"));
    EXPECT_EQ("a\nb", BreakHintLines("a<br>b", "<br>"));
    EXPECT_EQ("a@b", BreakHintLines("a@b", ""));
}

// The client part is 4 px in from the left and right of the 40 px picture (40 - 36) and 3 px in
// from top and bottom (30 - 27). A 100 x 14 text with 5 extra gives 4 + 100 + 4 + 5 = 113 wide and
// 3 + 14 + 3 = 20 tall, with the client part ending at (113 - 4, 20 - 3). A 2 x 2 text would need
// only 10 x 8. The corners, however, sit 8 px from each side (40 - 32 across, 30 - 22 down), so
// the frame grows to 16 x 16, where the corners meet.
TEST(HintLayoutTest, TheSkinnedFrameGrowsUntilItsCornersMeet)
{
    // A 40 x 30 picture, corners 8 px in, client part 4/3 px in.
    const TskSkinCorners skin{{8, 8}, {32, 8}, {8, 22}, {32, 22}, {4, 3, 36, 27}};
    const auto frame = SkinnedHintFrame(skin, {40, 30}, {100, 14}, 5);
    EXPECT_EQ((TSize{113, 20}), frame.Size) << "text + client margins + 5; as tall as the text needs";
    EXPECT_EQ(Rect(4, 3, 109, 17), frame.Fresh.ClRect);
    // Content smaller than the corners: the corners decide the size.
    const auto tiny = SkinnedHintFrame(skin, {40, 30}, {2, 2}, 0);
    EXPECT_EQ((TSize{16, 16}), tiny.Size);
    EXPECT_EQ(tiny.Fresh.LTPt.X, tiny.Fresh.RTPt.X);
    EXPECT_EQ(tiny.Fresh.LTPt.Y, tiny.Fresh.LBPt.Y);
}

// The first activation only measures the window. A hint starts at the point unless it would leave
// the screen. On that axis it then ends 2 px before the point. For example, with a 60 px hint on a
// 1920 px screen, a point at 1915 gives X = 1915 - 60 - 2 = 1853, and the bottom edge does the
// same with Y.
TEST_F(SkinHintTest, AHintStaysOnTheScreenAtEachOfItsFourEdges)
{
    TskSkinHint* hint = ShowForm(true);
    TskSkinHintWindow& window = *hint->Window();
    hint->ActivateHint({300, 300}, "静音");
    const TSize size{window.Width(), window.Height()};
    ASSERT_GT(size.cx, 0);
    const int W = Screen->Width(), H = Screen->Height();
    const struct {
        const char* Name;
        TPoint At;
        TPoint Expected;
    } cases[] = {
        {"left edge: right of the point", {0, 300}, {0, 300}},
        {"top edge: below the point", {300, 0}, {300, 0}},
        {"right edge: flips to the left", {W - 5, 300}, {W - 5 - size.cx - 2, 300}},
        {"bottom edge: flips above", {300, H - 5}, {300, H - 5 - size.cy - 2}},
        {"bottom right corner: both", {W - 1, H - 1}, {W - 1 - size.cx - 2, H - 1 - size.cy - 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        hint->ActivateHint(c.At, "静音");
        EXPECT_EQ(Bounds(c.Expected.X, c.Expected.Y, size.cx, size.cy), BoundsOf(window));
        EXPECT_TRUE(IsWindowVisible(window.Handle()));
    }
    // Centred on a rectangle at the left and top edges, the hint is held inside.
    hint->ActivateHint3(Rect(0, 0, 10, 10), "静音", true);
    clock->Advance(Application->HintPause);
    Pump();
    EXPECT_EQ(Bounds(0, 0, size.cx, size.cy), BoundsOf(window));
}

// Each pass builds a new form, button and component. The hint comes from the application's own
// handling of the pointer resting over the button, and in both looks its window must be the
// skinned window class.
TEST_F(SkinHintTest, AControlsHintShowsInTheSkinsWindowAfterTheHintPause)
{
    for (bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skin" : "plain");
        clock->Advance(Application->HintHidePause); // long after any earlier hint
        ShowForm(skinned);
        auto* button = Placed<TskSkinButton>(*form, Bounds(20, 20, 80, 24));
        button->SetSkinData(skin.get());
        button->SetShowHint(true);
        button->Hint = "播放@暂停";
        InjectMouseMove(Point(240, 180));
        Pump();
        // Nothing may show one millisecond before HintPause, and the next millisecond must show
        // it, so the pause is checked at its exact boundary.
        clock->Advance(Application->HintPause - 1);
        Pump();
        EXPECT_TRUE(!Application->HintWindow() || !IsWindowVisible(Application->HintWindow()->Handle()))
            << "not before the pause";
        clock->Advance(1);
        Pump();
        // Only the skinned pass gets a skin entry. The control's '@' has become a line break, the
        // window's left edge sits at the pointer's X, and its top lies below the pointer.
        auto* window = dynamic_cast<TskSkinHintWindow*>(Application->HintWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window->Handle()));
        EXPECT_EQ(skinned, window->SkinEntry() != nullptr);
        EXPECT_EQ("播放\n暂停", window->Caption());
        EXPECT_EQ(240, window->Left());
        EXPECT_GT(window->Top(), 180);
        // Two lines: taller than a one-line hint of the same look.
        const int twoLines = window->Height();
        // Current() is the component of the form just built. A one-line hint on it gives a
        // single-line height in the same look to compare against.
        TskSkinHint* component = TskSkinHint::Current();
        component->ActivateHint({0, 0}, "播放");
        EXPECT_LT(component->Window()->Height(), twoLines);
        component->HideHint();
        // A click hides the control's hint at once.
        Click(Point(240, 180));
        // HandleAllocated is tested first, so a window without a handle counts as hidden.
        EXPECT_FALSE(window->HandleAllocated() && IsWindowVisible(window->Handle()));
        Application->CancelHint();
    }
}

// Each new component on a form becomes the active one and switches off the earlier one there, so
// the last one made is Current until SetActive picks another. A component made on another form
// switches off those of the main form, while both components on its own form stay active.
// Switching one of those off leaves the other Current. With none active, Current is null, yet an
// ownerless hint window still shows, with no skin entry and some width.
TEST_F(SkinHintTest, TheLastActivatedComponentOfTheMainFormIsInChargeAndWithoutOneHintsStayPlain)
{
    TForm* made = nullptr;
    // CreateForm fills the null pointer with the application's first form, which becomes its main
    // form. The unique_ptr frees it when the test ends.
    Application->CreateForm(made);
    std::unique_ptr<TForm> main(made);
    auto* first = new TskSkinHint(main.get());
    auto* second = new TskSkinHint(main.get());
    EXPECT_FALSE(first->Active());
    EXPECT_EQ(second, TskSkinHint::Current());
    first->SetActive(true);
    EXPECT_FALSE(second->Active());
    EXPECT_EQ(first, TskSkinHint::Current());
    // Another form's component switches the main form's off, not those of its own form.
    TskSkinHint* other = ShowForm(true);
    auto* otherSecond = new TskSkinHint(form.get());
    EXPECT_FALSE(first->Active());
    EXPECT_TRUE(other->Active());
    EXPECT_TRUE(otherSecond->Active());
    otherSecond->SetActive(false);
    EXPECT_EQ(other, TskSkinHint::Current());
    // No active component: the application's hints still show, plainly.
    other->SetActive(false);
    EXPECT_EQ(nullptr, TskSkinHint::Current());
    TskSkinHintWindow window(nullptr);
    window.ActivateHint(Bounds(10, 10, 0, 0), "暂停");
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(nullptr, window.SkinEntry());
    EXPECT_GT(window.Width(), 4);
}

// ActivateHint2 takes its place from the pointer injected at (500, 400). It shows only after
// HintPause, at the pointer's X and lower by the cursor height margin, and hides after
// HintHidePause. A HideHint before the pause drops the pending hint, so the later pause shows
// nothing.
TEST_F(SkinHintTest, ADelayedHintShowsAfterThePauseAndHidesAfterTheHidePause)
{
    TskSkinHint* hint = ShowForm(true);
    InjectMouseMove(Point(500, 400));
    Pump();
    hint->ActivateHint2("快照");
    clock->Advance(Application->HintPause - 1);
    Pump();
    EXPECT_FALSE(hint->IsVisible());
    clock->Advance(1);
    Pump();
    ASSERT_TRUE(hint->IsVisible());
    EXPECT_EQ(Point(500, 400 + TskSkinHint::GetCursorHeightMargin()),
              Point(hint->Window()->Left(), hint->Window()->Top()));
    clock->Advance(Application->HintHidePause);
    Pump();
    EXPECT_FALSE(hint->IsVisible());
    // Hidden before its pause, a pending hint never shows.
    hint->ActivateHint2("快照");
    hint->HideHint();
    clock->Advance(Application->HintPause);
    Pump();
    EXPECT_FALSE(hint->IsVisible());
}

// The plain one-line size is the baseline. Image index 5 is past the list's only picture, so no
// room is made. Index 0 widens the window by the 32 px picture plus 10 and makes it at least 32 +
// 4 tall. A title with no image list turns on the extended style and makes the window taller.
TEST_F(SkinHintTest, ATitleAndAnImageMakeTheHintLargerOnlyWhenTheImageExists)
{
    TskSkinHint* hint = ShowForm(false);
    TCustomImageList images(nullptr);
    images.SetWidth(32);
    images.SetHeight(32);
    TBitmap picture(32, 32);
    images.Add(&picture, nullptr);
    hint->ActivateHint({10, 10}, "停止");
    const TSize plain{hint->Window()->Width(), hint->Window()->Height()};
    hint->ActivateHintEx({10, 10}, "", "停止", 5, &images);
    EXPECT_EQ(plain, (TSize{hint->Window()->Width(), hint->Window()->Height()})) << "no image: no room";
    hint->ActivateHintEx({10, 10}, "", "停止", 0, &images);
    EXPECT_EQ(plain.cx + 32 + 10, hint->Window()->Width());
    EXPECT_GE(hint->Window()->Height(), 32 + 4);
    hint->ActivateHintEx({10, 10}, "标题", "停止", -1, nullptr);
    EXPECT_TRUE(hint->Window()->ExtendedStyle());
    EXPECT_GT(hint->Window()->Height(), plain.cy);
}

// The backend reports layered windows in one pass and not in the other. The shadow appears on
// showing only when layered windows exist, and HideHint removes it either way.
TEST_F(SkinHintTest, AHintCastsAShadowOnlyWhereLayeredWindowsExistAndWhileItShows)
{
    for (bool layered : {false, true}) {
        SCOPED_TRACE(layered ? "compositor" : "no compositor");
        auto backend = std::make_shared<TLayeredBackend>();
        backend->layered = layered;
        form.reset();
        SetBackend(backend);
        TskSkinHint* hint = ShowForm(false);
        hint->ActivateHint({10, 10}, "全屏");
        EXPECT_EQ(layered, hint->Window()->HasShadow());
        hint->HideHint();
        EXPECT_FALSE(hint->Window()->HasShadow());
        form.reset();
    }
}

namespace {

// Notes the opacity a window has at the moment it first shows.
class TShowRecordingBackend : public TLayeredBackend {
public:
    // Only the first show of the watched window is recorded, while shownAlpha is still -1. It
    // records the alpha from the layered attributes, or 255 when the window is not layered or the
    // read fails. The base backend is called afterwards, so the show itself goes on as usual.
    void WindowShown(HWND wnd, bool visible, bool activate) override
    {
        if (visible && wnd == watched && shownAlpha < 0) {
            BYTE alpha = 255;
            const bool layered = (GetWindowLongPtr(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
            shownAlpha = layered && GetLayeredWindowAttributes(wnd, nullptr, &alpha, nullptr) ? alpha : 255;
        }
        TLayeredBackend::WindowShown(wnd, visible, activate);
    }
    HWND watched = nullptr;
    int shownAlpha = -1;
};

} // namespace

// A translucent hint is never seen opaque: it is made translucent, or clear
// to fade in, before it shows.
TEST_F(SkinHintTest, ATranslucentHintShowsAtItsOpacityFromTheStart)
{
    // With fading the window must first show at alpha 0, and without it at 60; in neither case is
    // it shown opaque before becoming translucent.
    for (const bool animation : {true, false}) {
        SCOPED_TRACE(animation ? "fading in" : "at once");
        auto backend = std::make_shared<TShowRecordingBackend>();
        form.reset();
        SetBackend(backend);
        TskSkinHint* hint = ShowForm(false);
        hint->AlphaBlend = true;
        hint->AlphaBlendValue = 60;
        hint->AlphaBlendAnimation = animation;
        // The handle is watched before ActivateHint, so the recorded show is the first one.
        backend->watched = hint->Window()->Handle();
        hint->ActivateHint({10, 10}, "全屏");
        EXPECT_EQ(animation ? 0 : 60, backend->shownAlpha);
        hint->HideHint();
        form.reset();
    }
}

// The window is polled 40 times, 10 ms apart, and each alpha that differs from the last one kept
// is recorded. Animated to 60, the values climb from 0 by 4 through 16 steps. Without animation
// only 60 is seen, and animating to 0 ends at 0 at once. With no layered windows nothing is
// recorded. With the program's alpha entry unbound, the window is layered but stays at 255.
TEST_F(SkinHintTest, ATranslucentHintFadesInOnTheClockOnlyWithLayeredWindows)
{
    const struct {
        const char* Name;
        bool Layered, Animation;
        int Value;
        std::vector<int> Steps;
        bool AlphaEntry;
    } cases[] = {
        {"animated", true, true, 60, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60}, true},
        {"at once", true, false, 60, {60}, true},
        {"animated to nothing: ends at once", true, true, 0, {0}, true},
        {"no layered windows: opaque", false, true, 60, {}, true},
        {"no alpha entry: opaque", true, true, 60, {255}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TProgramLayerEntries::Bind(c.AlphaEntry);
        auto backend = std::make_shared<TLayeredBackend>();
        backend->layered = c.Layered;
        form.reset();
        SetBackend(backend);
        TskSkinHint* hint = ShowForm(false);
        hint->AlphaBlend = true;
        hint->AlphaBlendValue = std::uint8_t(c.Value);
        hint->AlphaBlendAnimation = c.Animation;
        hint->ActivateHint({10, 10}, "全屏");
        const HWND wnd = hint->Window()->Handle();
        std::vector<int> steps;
        BYTE alpha = 0;
        for (int i = 0; i < 40; ++i) {
            // A value counts only while the window has the layered style and its attributes can be
            // read.
            if ((GetWindowLongPtr(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) &&
                GetLayeredWindowAttributes(wnd, nullptr, &alpha, nullptr) && (steps.empty() || steps.back() != alpha))
                steps.push_back(alpha);
            clock->Advance(10);
            Pump();
        }
        EXPECT_EQ(c.Steps, steps);
        form.reset();
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// The margin runs from the hot spot to just past the last drawn row: (lastRow + 1) - hotY. That
// gives 19 - 1 = 18 for the arrow and 21 - 10 = 11 for the I-beam. A blank picture, or none, falls
// back to the system cursor height. A hint at the pointer stands exactly that far below it.
TEST_F(SkinHintTest, AHintAtTheCursorStandsBelowThePictureThePointerShows)
{
    // A 32 x 32 picture whose shape ends on row `lastRow`, hot spot at (1, hotY).
    const auto picture = [](int lastRow, int hotY) {
        TCursorImage image;
        image.Width = image.Height = 32;
        image.HotSpot = Point(1, hotY);
        image.Pixels.assign(32 * 32, 0x00FFFFFF); // clear, whatever its colour
        for (int y = 0; y <= lastRow; ++y)
            image.Pixels[std::size_t(y * 32 + y % 5)] = 0xFF000000;
        return image;
    };
    const struct {
        const char* Name;
        bool HasPicture;
        TCursorImage Image;
        int Margin;
    } cases[] = {
        {"an arrow of 19 rows", true, picture(18, 1), 18},
        {"an I-beam with its hot spot in the middle", true, picture(20, 10), 11},
        {"a blank picture: the whole height", true, picture(-1, 0), GetSystemMetrics(SM_CYCURSOR)},
        {"no picture: the whole height", false, {}, GetSystemMetrics(SM_CYCURSOR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto backend = std::make_shared<THeadlessBackend>();
        if (c.HasPicture)
            backend->SetCursorImage(c.Image);
        SetBackend(backend);
        EXPECT_EQ(c.Margin, TskSkinHint::GetCursorHeightMargin());
        TskSkinHint* hint = ShowForm(true);
        InjectMouseMove(Point(500, 400));
        Pump();
        hint->ActivateHint2("快照");
        clock->Advance(Application->HintPause);
        Pump();
        ASSERT_TRUE(hint->IsVisible());
        EXPECT_EQ(400 + c.Margin, hint->Window()->Top());
        hint->HideHint();
    }
}

} // namespace tovrel::test
