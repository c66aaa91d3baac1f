/*
 * Tests a skinned page control that holds three tab sheets and sits at kLeft, kTop on a shown
 * form. The tests cover tab placement on each side, page selection by clicks and close buttons,
 * and the close button's hot state. They also cover the default look against stored user skins,
 * hiding and showing tabs, wallpaper tiling, an up-down for tabs that overflow, side-tab text
 * colour, tab middles that tile or stretch, and background erasing. Geometry read from the control
 * is relative to the control, so the tests add kLeft and kTop before injecting pointer input or
 * sampling form pixels. Each test that gives the control a skin held by a local unique_ptr clears
 * it again with SetSkinData(nullptr) before that skin is destroyed.
 */
#include "skin/controls/SkinPageControl.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Input.h"
#include "skin/controls/SkinUpDown.h"
#include "skin/data/SkinViewEntries.h"
#include "skin/stored/StoredSkins.h"

#include <algorithm>
#include <set>
#include <vector>

namespace tovrel::test {

namespace {

// The control's offset on the form; GetTabRect, DisplayRect and ButtonRect are relative to the
// control, so every point injected or sampled on the form adds these two values.
constexpr int kLeft = 10, kTop = 10;

class SkinPageControlTest : public ControlTest {
protected:
    // Builds three sheets owned by the form and joined to the control through SetPageControl, then
    // makes the first one active, so every test starts with page 0 selected.
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 640, 300);
        pages = Placed<TskSkinPageControl>(*form, Bounds(kLeft, kTop, 300, 200));
        for (const char* caption : {"General", "Audio", "Video"}) {
            auto* sheet = new TskSkinTabSheet(form.get());
            sheet->SetPageControl(pages);
            sheet->SetCaption(caption);
        }
        pages->SetActivePageIndex(0);
        Pump();
    }
    // Integer centre of a control-relative rect, moved onto the form; for example, {0, 0, 61, 20}
    // gives (10 + 30, 10 + 10) = (40, 20).
    TPoint ScreenCentre(const TRect& r) const
    {
        return TPoint{kLeft + (r.Left + r.Right) / 2, kTop + (r.Top + r.Bottom) / 2};
    }
    // Advancing the clock by a second puts consecutive ClickAt calls a second apart, and moving
    // the pointer first puts the hover position where the click lands.
    void ClickAt(TPoint p)
    {
        clock->Advance(1000);
        InjectMouseMove(p);
        Click(p);
    }
    std::unique_ptr<TForm> form;
    TskSkinPageControl* pages = nullptr;
};

// The test runs the same placement and click checks for all four sides, and later sides inherit
// whatever state the earlier clicks left behind.
TEST_F(SkinPageControlTest, TabsLieOnTheirSideAndAClickSelectsThePageUnderIt)
{
    for (TTabPosition side : {tpTop, tpBottom, tpLeft, tpRight}) {
        SCOPED_TRACE(int(side));
        pages->SetTabPosition(side);
        Pump();
        const TRect display = pages->DisplayRect();
        TRect previous{0, 0, 0, 0};
        for (int v = 0; v < 3; ++v) {
            const TRect r = pages->GetTabRect(v);
            EXPECT_GT(r.Width(), 0);
            EXPECT_GT(r.Height(), 0);
            switch (side) {
            case tpTop: EXPECT_LE(r.Bottom, display.Top); break;
            case tpBottom: EXPECT_GE(r.Top, display.Bottom); break;
            case tpLeft: EXPECT_LE(r.Right, display.Left); break;
            case tpRight: EXPECT_GE(r.Left, display.Right); break;
            }
            // The two-pixel slack lets neighbouring tabs overlap a little and still count as
            // following one another.
            if (v > 0) { // each tab follows the one before along the strip
                EXPECT_TRUE(side == tpTop || side == tpBottom ? r.Left >= previous.Right - 2
                                                              : r.Top >= previous.Bottom - 2);
            }
            previous = r;
        }
        // The test clicks tab 2 and then tab 1, starting from page 0, so each click has to change
        // the active page for its check to mean anything.
        ClickAt(ScreenCentre(pages->GetTabRect(2)));
        EXPECT_EQ(2, pages->ActivePageIndex());
        ClickAt(ScreenCentre(pages->GetTabRect(1)));
        EXPECT_EQ(1, pages->ActivePageIndex());
        // The active sheet lies beside the tabs, not under them.
        const TRect sheet = pages->ActivePage()->BoundsRect();
        for (int v = 0; v < 3; ++v) {
            const TRect r = pages->GetTabRect(v);
            EXPECT_TRUE(r.Right <= sheet.Left || r.Left >= sheet.Right || r.Bottom <= sheet.Top ||
                        r.Top >= sheet.Bottom);
        }
    }
}

TEST_F(SkinPageControlTest, CentredTabsMoveRightAndAreHitWhereTheyAreDrawn)
{
    pages->SetTabsInCenter(true); // no tab width yet: refused
    EXPECT_FALSE(pages->TabsInCenter());
    pages->SetBounds(kLeft, kTop, 600, 200);
    pages->SetTabWidth(100);
    const TRect before = pages->GetTabRect(2);
    pages->SetTabsInCenter(true);
    Pump();
    const TRect after = pages->GetTabRect(2);
    EXPECT_EQ(before.Left + 150, after.Left);
    ClickAt(ScreenCentre(after));
    EXPECT_EQ(2, pages->ActivePageIndex());
    // The point (100, 10) relative to the control lies left of the centred strip, which now starts
    // near 150, so the active page must stay 2.
    ClickAt(ScreenCentre(TRect{90, 0, 110, 20})); // left of the centred tabs: nothing there
    EXPECT_EQ(2, pages->ActivePageIndex());
}

TEST_F(SkinPageControlTest, AClosePressedAndReleasedOnTheButtonHidesTheTab)
{
    int afterClose = 0;
    // Counts closes so the test can check that exactly one happened after both gestures.
    pages->OnAfterClose = [&](TObject*) { ++afterClose; };
    pages->SetShowCloseButtons(true);
    pages->Repaint();
    Pump();
    // The close button's rect is relative to its tab, so the tab's origin and kLeft, kTop are both
    // added to reach a form point.
    const auto closeCentre = [&] {
        const TRect tab = pages->GetTabRect(0);
        const TRect b = static_cast<TskSkinTabSheet*>(pages->Pages(0))->ButtonRect();
        return TPoint{kLeft + tab.Left + (b.Left + b.Right) / 2, kTop + tab.Top + (b.Top + b.Bottom) / 2};
    };
    const TPoint close = closeCentre();
    const TPoint text = ScreenCentre(pages->GetTabRect(0));
    // If the text centre and the button centre shared an x, the mixed press-and-release gesture
    // below would test nothing.
    ASSERT_NE(close.X, text.X);
    // Pressed on the tab's text and released on the button: nothing closes.
    clock->Advance(1000);
    InjectMouseMove(text);
    InjectMouseButton(0, true, text);
    InjectMouseMove(close);
    InjectMouseButton(0, false, close);
    Pump();
    EXPECT_TRUE(pages->Pages(0)->TabVisible());
    ClickAt(close);
    EXPECT_FALSE(pages->Pages(0)->TabVisible());
    EXPECT_EQ(1, afterClose);
    EXPECT_EQ(3, pages->PageCount()); // not freed: only the tab went
}

TEST_F(SkinPageControlTest, TheSelectedTabsCloseButtonGoesDarkWhenThePointerLeavesTheTab)
{
    pages->SetShowCloseButtons(true);
    pages->Repaint();
    Pump();
    auto* selected = static_cast<TskSkinTabSheet*>(pages->Pages(0));
    // The pointer goes first onto the selected tab's button and then onto tab 1's centre, so
    // ButtonMouseIn is seen to switch on and then off again.
    const TRect tab = pages->GetTabRect(0);
    const TRect b = selected->ButtonRect();
    clock->Advance(1000);
    InjectMouseMove(TPoint{kLeft + tab.Left + (b.Left + b.Right) / 2, kTop + tab.Top + (b.Top + b.Bottom) / 2});
    Pump();
    ASSERT_TRUE(selected->ButtonMouseIn);
    InjectMouseMove(ScreenCentre(pages->GetTabRect(1)));
    Pump();
    EXPECT_FALSE(selected->ButtonMouseIn);

    // Drawn while another tab is hot, a button set lit from code goes dark too.
    selected->ButtonMouseIn = true;
    pages->Repaint();
    Pump();
    EXPECT_FALSE(selected->ButtonMouseIn);
}

TEST_F(SkinPageControlTest, TheTabsAreDrawnInTheDefaultLookAndInEachSkin)
{
    // Repaints the control, then gathers the form pixels row by row over the full 300-pixel width,
    // from the control's top down to four pixels below the display area's top, giving one
    // comparable fingerprint per look.
    const auto tabPixels = [&] {
        pages->Repaint();
        Pump();
        std::vector<COLORREF> pixels;
        const TRect strip{0, 0, 300, pages->DisplayRect().Top + 4};
        for (int y = strip.Top; y < strip.Bottom; ++y)
            for (int x = strip.Left; x < strip.Right; ++x)
                pixels.push_back(PixelAt(*form, kLeft + x, kTop + y));
        return pixels;
    };
    // Default look: the selected tab framed in navy, a sheet in the face colour.
    const TRect selected = pages->GetTabRect(0);
    tabPixels();
    EXPECT_EQ(RGB(0, 0, 0x80), PixelAt(*form, kLeft + selected.Left, kTop + selected.Top + 5));
    const TRect display = pages->DisplayRect();
    EXPECT_EQ(ColorToRGB(clBtnFace), PixelAt(*form, kLeft + display.Left + 20, kTop + display.Top + 20));

    // The set is seeded with the default look; insert(...).second is false only when an identical
    // fingerprint is already present.
    std::set<std::vector<COLORREF>> looks{tabPixels()};
    const auto files = StoredSkinFiles(TStoredSkinRole::User);
    ASSERT_GE(files.size(), 2u);
    std::vector<std::unique_ptr<TskSkinData>> skins;
    for (std::size_t i = 0; i < 2; ++i) {
        skins.push_back(LoadStoredSkin(files[i]));
        // A user skin without a "tab" entry would not exercise the skinned drawing, so the test
        // stops there.
        ASSERT_NE(-1, skins.back()->GetControlIndex("tab")) << "user skin " << i + 1;
        pages->SetSkinData(skins.back().get());
        EXPECT_TRUE(pages->SkinLook());
        EXPECT_TRUE(looks.insert(tabPixels()).second) << "user skin " << i + 1 << " looks like another";
    }
    pages->SetSkinData(nullptr);
    pages->ChangeSkinData();
    // Once the skin is removed and ChangeSkinData runs, the pixels must match the default
    // fingerprint stored first.
    EXPECT_FALSE(looks.insert(tabPixels()).second); // back to the default look
}

} // namespace

} // namespace tovrel::test

namespace tovrel::test {

namespace {

TEST_F(SkinPageControlTest, HidingTheTabsTwiceAndShowingThemOnceRestoresThem)
{
    pages->SetTabPosition(tpLeft);
    pages->SetMultiLine(true);
    pages->SetTabHeight(24);
    // HideTabs switches to top placement with a 1-pixel tab height; calling it a second time must
    // not overwrite the saved tpLeft, multi-line and 24 values that ShowTabs restores.
    pages->HideTabs();
    EXPECT_EQ(tpTop, pages->TabPosition());
    EXPECT_EQ(1, pages->TabHeight());
    pages->HideTabs();
    pages->ShowTabs();
    EXPECT_EQ(tpLeft, pages->TabPosition());
    EXPECT_TRUE(pages->MultiLine());
    EXPECT_EQ(24, pages->TabHeight());
    // Without frame and tabs the page covers the control.
    pages->HideBorderAndTabs();
    Pump();
    EXPECT_EQ((TRect{0, -2, 300, 200}), pages->ActivePage()->BoundsRect());
}

TEST_F(SkinPageControlTest, AWallpaperIsTiledOverTheSheet)
{
    auto* sheet = static_cast<TskSkinTabSheet*>(pages->Pages(0));
    // A 100 x 70 sheet under 32 x 32 tiles puts tile corners at x 0, 32, 64, 96 and y 0, 32, 64,
    // which gives 4 x 3 = 12 marked pixels.
    sheet->SetBounds(0, 0, 100, 70);
    TBitmap paper(32, 32);
    paper.Canvas()->Brush()->SetColor(TColor(0x0000FF));
    paper.Canvas()->FillRect(TRect{0, 0, 32, 32});
    paper.Canvas()->SetPixel(0, 0, TColor(0x00FF00)); // marks each tile's corner
    sheet->SetWallPaper(&paper);
    TBitmap B(100, 70);
    sheet->PaintBG(B.Canvas()->Handle());
    int corners = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x)
            if (B.Canvas()->Pixels(x, y) == TColor(0x00FF00)) {
                EXPECT_EQ(0, x % 32);
                EXPECT_EQ(0, y % 32);
                ++corners;
            }
    EXPECT_EQ(4 * 3, corners);
    // The pixel (99, 69) lies inside the tile that starts at (96, 64) but is not its corner, so it
    // keeps the tile's fill colour.
    EXPECT_EQ(TColor(0x0000FF), B.Canvas()->Pixels(99, 69)); // the last tiles cut at the edge
}

} // namespace

} // namespace tovrel::test

namespace tovrel::test {

namespace {

TEST_F(SkinPageControlTest, OverflowingTabsGetAnUpDownThatScrollsThem)
{
    // Three 100-pixel tabs fit in the starting width of 300, so no up-down exists yet; at a width
    // of 220 they overflow.
    pages->SetTabWidth(100);
    Pump();
    EXPECT_EQ(nullptr, pages->SkinUpDown());
    pages->SetBounds(kLeft, kTop, 220, 200);
    Pump();
    TskSkinUpDown* updown = pages->SkinUpDown();
    ASSERT_NE(nullptr, updown);
    // The up-down fills the strip's last 40 x 20 pixels, from 180 to the control's right edge at
    // 220.
    EXPECT_EQ((TRect{180, 0, 220, 20}), updown->BoundsRect());
    EXPECT_EQ(1, updown->Max()); // the third tab is cut
    updown->SetPosition(1);
    // Scrolling by one tab pushes tab 0 fully out to the left of the control.
    EXPECT_EQ(1, pages->GetScrolledTabCount());
    EXPECT_LE(pages->GetTabRect(0).Right, 0);
    updown->SetPosition(0);
    pages->SetMultiLine(true);
    pages->UpDateTabs();
    EXPECT_EQ(nullptr, pages->SkinUpDown()) << "tabs on several lines need none";
    pages->SetMultiLine(false);
    pages->SetBounds(kLeft, kTop, 400, 200);
    Pump();
    EXPECT_EQ(nullptr, pages->SkinUpDown());
}

// Left and right tabs that keep their text horizontal are turned before the
// text is drawn; the turned face must keep the skin's text colour.
TEST_F(SkinPageControlTest, HorizontalTextOnSideTabsKeepsTheSkinsTextColour)
{
    const auto files = StoredSkinFiles(TStoredSkinRole::User);
    ASSERT_GE(files.size(), 2u);
    const auto dark = LoadStoredSkin(files[1]); // light text on dark faces
    pages->SetSkinData(dark.get());
    ASSERT_TRUE(pages->SkinLook());
    pages->SetTextInHorizontal(true);
    for (TTabPosition side : {tpLeft, tpRight}) {
        SCOPED_TRACE(int(side));
        pages->SetTabPosition(side);
        pages->Repaint();
        Pump();
        const TRect tab = pages->GetTabRect(1); // not selected, not hot
        int light = 0;
        for (int y = tab.Top; y < tab.Bottom; ++y)
            for (int x = tab.Left; x < tab.Right; ++x) {
                const COLORREF c = PixelAt(*form, kLeft + x, kTop + y);
                // A pixel counts as light only when its lowest channel is at least 0xB0, which
                // keeps dark faces and mid-tone edges out of the count.
                light += std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) >= 0xB0;
            }
        EXPECT_GT(light, 5);
    }
    pages->SetSkinData(nullptr);
}

} // namespace

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SkinPageControlTest, WithoutATabHeightTabMiddlesTileOrStretchAsTheSkinSays)
{
    const auto files = StoredSkinFiles(TStoredSkinRole::User);
    ASSERT_FALSE(files.empty());
    const auto skin = LoadStoredSkin(files[0]);
    auto* entry = dynamic_cast<TskDataSkinTabControl*>(skin->CtrlList[std::size_t(skin->GetControlIndex("tab"))].get());
    ASSERT_NE(nullptr, entry);
    TBitmap* picture = skin->ActivePicture(entry->PictureIndex);
    ASSERT_NE(nullptr, picture);
    // A plain tab picture 8 wide whose 4-pixel middle starts with one marked column.
    ASSERT_GE(entry->TabRect.Width(), 8);
    entry->TabRect.Right = entry->TabRect.Left + 8;
    const TRect source = entry->TabRect;
    constexpr TColor plain = 0x204060, mark = 0x00E0E0;
    picture->Canvas()->Brush()->SetColor(plain);
    picture->Canvas()->FillRect(source);
    picture->Canvas()->Brush()->SetColor(mark);
    picture->Canvas()->FillRect(Rect(source.Left + 2, source.Top, source.Left + 3, source.Bottom));
    entry->TabLeftOffset = 2;
    entry->TabRightOffset = 2;
    pages->SetSkinData(skin.get());
    // The test needs a tab height of 0, so the tab's width decides how its middle is filled.
    ASSERT_EQ(0, pages->TabHeight());
    const struct {
        bool Stretch;
        bool Tiled;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stretch ? "stretched" : "tiled");
        entry->TabStretchEffect = c.Stretch;
        pages->Repaint();
        Pump();
        const TRect tab = pages->GetTabRect(1); // neither selected nor hot
        int marked = 0;
        for (int x = tab.Left; x < tab.Right; ++x) {
            const bool isMark = PixelAt(*form, kLeft + x, kTop + tab.Top + 1) == ColorToRGB(mark);
            const bool wasMark = PixelAt(*form, kLeft + x - 1, kTop + tab.Top + 1) == ColorToRGB(mark);
            // Only transitions into the mark colour are counted, so a stretched mark several
            // pixels wide counts once, while tiling repeats the 4-pixel middle and starts a new
            // mark each time.
            marked += isMark && !wasMark;
        }
        if (c.Tiled)
            EXPECT_GE(marked, 3) << "a mark every 4 pixels";
        else
            EXPECT_EQ(1, marked) << "one wide mark";
    }
    pages->SetSkinData(nullptr);
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SkinPageControlTest, WithoutAVisibleTabAnEraseFromOutsideGetsTheSkinBackground)
{
    const auto files = StoredSkinFiles(TStoredSkinRole::User);
    ASSERT_FALSE(files.empty());
    const auto skin = LoadStoredSkin(files[0]);
    pages->SetSkinData(skin.get());
    // Fills a bitmap with a colour the skin is not expected to draw, sends WM_ERASEBKGND with the
    // bitmap's canvas handle, and reports whether the centre pixel changed.
    const auto erased = [&] {
        constexpr TColor unpainted = 0x123456;
        TBitmap target(300, 200);
        target.Canvas()->Brush()->SetColor(unpainted);
        target.Canvas()->FillRect(Rect(0, 0, 300, 200));
        pages->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), 0);
        return target.Canvas()->Pixels(150, 100) != unpainted;
    };
    EXPECT_FALSE(erased()) << "a visible tab's sheet covers the display area";
    // Hiding every tab leaves no sheet covering the display area, so the erase message itself has
    // to paint the skin background.
    for (int i = 0; i < pages->PageCount(); ++i)
        pages->Pages(i)->SetTabVisible(false);
    Pump();
    EXPECT_TRUE(erased());
    pages->SetSkinData(nullptr);
}

} // namespace tovrel::test
