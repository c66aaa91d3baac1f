/*
 * Checks the skin menu's row and window effects: the background below the last row of a scrolling
 * level, rows morphing between normal and hot, a hover frame strip played forward and back, a mask
 * shaping the level, fading in, shadows, and a pressed row's frame when deeper levels close. The
 * SkinMenuEffectsTest fixture loads skin 1 with two rows and returns its menu-item entry for each
 * test to change. Its helpers compare what the level shows 1 px below a row's top-left with the
 * same point of the skin picture the row is cut from. MorphRunning is the sign that some row is
 * still changing.
 */
#include "SkinMenuTestSupport.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Paint.h"
#include "platform/wm/Styles.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/draw/MorphedImage.h"
#include "skin/menus/MenuSkinParts.h"
#include "skin/menus/PopupFade.h"
#include "skin/menus/PopupWindowLook.h"

namespace tovrel::test {

class SkinMenuEffectsTest : public SkinMenuTest {
protected:
    // Skin 1 with two plain rows, the pointer resting where the first will
    // be; the menu-item entry is this test's to change.
    TskDataSkinMenuItem& SkinWithTwoRows()
    {
        data = UseSkin(1);
        Add(menu->Items(), "First");
        Add(menu->Items(), "Second");
        InjectMouseMove({130, 130});
        Pump();
        // The first menu-item entry among the skin's objects is returned. A skin without one
        // throws, so the test fails instead of editing nothing.
        for (auto& object : data->ObjectList)
            if (auto* entry = dynamic_cast<TskDataSkinMenuItem*>(object.get()))
                return *entry;
        throw std::runtime_error("the skin has no menu-item entry");
    }
    // What the row shows 1 px below its top-left corner.
    COLORREF RowPixel(int i) const
    {
        const TRect r = Row(0, i).ObjectRect;
        return PixelAt(Level(0), r.Left, r.Top + 1);
    }
    // The same point of a picture rectangle the row is cut from.
    COLORREF Source(const TskDataSkinMenuItem& entry, TRect r) const
    {
        // The point is offset by 1 px down, as in RowPixel, so the two can be compared directly.
        return ColorToRGB(data->ActivePicture(entry.ActivePictureIndex)->Canvas()->Pixels(r.Left, r.Top + 1));
    }
    bool MorphRunning() const { return Level(0).MorphTimer->Enabled(); }

    TskSkinData* data = nullptr;
};

// With InActiveTransparent off, rows draw the entry's normal picture. Six rows with at most three
// in the window make the level scroll, showing First, Second and the divider. Between the
// divider's bottom and the lower scroll zone, the level shows the entry's normal picture.
TEST_F(SkinMenuEffectsTest, BelowTheLastShownRowAScrollingLevelShowsTheRowsBackground)
{
    TskDataSkinMenuItem& entry = SkinWithTwoRows();
    entry.InActiveTransparent = false;
    Add(menu->Items(), "-");
    for (const char* caption : {"Third", "Fourth", "Fifth"})
        Add(menu->Items(), caption);
    engine->MaxMenuItemsInWindow = 3;
    Open(data);
    const TskSkinPopupWindow& level = Level(0);
    ASSERT_TRUE(level.Scroll);
    ASSERT_EQ(level.VisibleCount, 3); // two rows and the divider
    const int bottom = Row(0, 2).ObjectRect.Bottom;
    ASSERT_GT(level.NewItemsRect.Bottom - kScrollZone, bottom + 1);
    EXPECT_EQ(Source(entry, entry.SkinRect), PixelAt(Level(0), level.NewItemsRect.Left, bottom + 1));
    engine->Hide();
    Pump();

    // The background is the skin's entry named "menuitem"; under another name
    // the rows keep their entry and the strip shows the window's picture.
    ASSERT_EQ(&entry, FindMenuItemObject(data));
    // After the entry is renamed, it still draws the rows (DSMI) but no longer fills the strip.
    // Its picture is painted fuchsia, so a strip taken from it would show. The strip must instead
    // match the popup window's own picture, built at the level's size. The name is restored at the
    // end.
    const std::string name = entry.IDName;
    entry.IDName = "rowlook";
    TBitmap& rows = *data->ActivePicture(entry.ActivePictureIndex);
    rows.Canvas()->Brush()->SetColor(clFuchsia);
    rows.Canvas()->FillRect(entry.SkinRect);
    Open(data);
    const TskSkinPopupWindow& again = Level(0);
    ASSERT_EQ(again.DSMI, &entry);
    TBitmap window(again.Width(), again.Height());
    CreatePopupWindowImage(window, data->PopupWindow, *data->ActivePicture(data->PopupWindow.WindowPictureIndex),
                           again.Width(), again.Height(), true);
    const COLORREF strip = PixelAt(Level(0), again.NewItemsRect.Left, bottom + 1);
    EXPECT_NE(ColorToRGB(clFuchsia), strip);
    EXPECT_EQ(ColorToRGB(window.Canvas()->Pixels(again.NewItemsRect.Left, bottom + 1)), strip);
    entry.IDName = name;
}

// Morphing starts from 0 as the level opens with row 0 preselected, and reaches 1 on the fifth
// tick. The loop stops at 10 ticks, so a morph that never ends fails instead of hanging. One more
// tick with nothing changing stops the timer.
TEST_F(SkinMenuEffectsTest, RowsMorphTowardTheirStateInFiveTicks)
{
    TskDataSkinMenuItem& entry = SkinWithTwoRows();
    entry.Morphing = true;
    Open(data);
    const COLORREF normal = Source(entry, entry.SkinRect), hot = Source(entry, entry.ActiveSkinRect);
    ASSERT_NE(normal, hot);
    // The first row is preselected as the level opens and morphs toward hot.
    EXPECT_EQ(Row(0, 0).MorphKf(), 0);
    int ticks = 0;
    while (Row(0, 0).MorphKf() < 1 && ticks < 10) {
        Tick(kMorphInterval);
        ++ticks;
    }
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(RowPixel(0), hot);
    Tick(kMorphInterval);
    EXPECT_FALSE(MorphRunning()) << "the timer stops once no row changes";

    // Halfway to the other row both are blends; then the roles have swapped.
    InjectMouseMove(RowCenter(0, 1));
    Pump();
    // A cursor poll notices the pointer on row 1, and one morph tick later both rows are part-way
    // blends. Six more ticks complete the swap. With the skin's effects off, the preselected row
    // is hot at once and no timer runs.
    Tick(kCursorPollMs + kMorphInterval);
    EXPECT_GT(Row(0, 0).MorphKf(), 0);
    EXPECT_LT(Row(0, 0).MorphKf(), 1);
    EXPECT_NE(RowPixel(0), normal);
    EXPECT_NE(RowPixel(0), hot);
    Tick(6 * kMorphInterval);
    EXPECT_EQ(Row(0, 0).MorphKf(), 0);
    EXPECT_EQ(Row(0, 1).MorphKf(), 1);
    EXPECT_EQ(RowPixel(0), normal);
    EXPECT_EQ(RowPixel(1), hot);
    engine->Hide();
    Pump();

    // With the skin's effects off the row switches at once.
    data->SetEnableSkinEffects(false);
    Open(data);
    EXPECT_EQ(RowPixel(0), hot);
    EXPECT_FALSE(MorphRunning());
}

// Two 30 ms frames, red then blue, are added below the picture and played on hover, ending on the
// hot image, after which the timer stops. On leaving, with InActiveAnimation the strip plays back
// blue, red, then normal. Without it the row is normal at once. A FrameCount of 0 plays nothing.
TEST_F(SkinMenuEffectsTest, HoverPlaysTheFrameStripThenRestsOnTheHotImage)
{
    TskDataSkinMenuItem& entry = SkinWithTwoRows();
    // Two frames side by side in rows added below the picture, red then blue.
    TBitmap& picture = *data->ActivePicture(entry.ActivePictureIndex);
    const int w = entry.SkinRect.Width(), h = entry.SkinRect.Height(), top = picture.Height();
    // The picture is at least two frames wide and one frame taller, with the new frames starting
    // at its old height.
    picture.SetSize(std::max(picture.Width(), 2 * w), top + h);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect(Rect(0, top, w, top + h));
    picture.Canvas()->Brush()->SetColor(clBlue);
    picture.Canvas()->FillRect(Rect(w, top, 2 * w, top + h));
    entry.AnimateSkinRect = Rect(0, top, 2 * w, top + h);
    entry.FrameCount = 2;
    entry.AnimateInterval = 30;
    const COLORREF normal = Source(entry, entry.SkinRect), hot = Source(entry, entry.ActiveSkinRect);

    for (bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "played back on leaving" : "normal at once on leaving");
        entry.InActiveAnimation = backward;
        Open(data);
        std::vector<COLORREF> shown;
        for (int i = 0; i < 3; ++i) {
            Tick(30);
            shown.push_back(RowPixel(0));
        }
        EXPECT_EQ(shown, std::vector<COLORREF>({ColorToRGB(clRed), ColorToRGB(clBlue), hot}));
        Tick(30);
        EXPECT_FALSE(MorphRunning());

        Key(VK_DOWN); // the first row loses the highlight
        if (backward) {
            shown.clear();
            for (int i = 0; i < 3; ++i) {
                Tick(30);
                shown.push_back(RowPixel(0));
            }
            EXPECT_EQ(shown, std::vector<COLORREF>({ColorToRGB(clBlue), ColorToRGB(clRed), normal}));
        }
        EXPECT_EQ(RowPixel(0), normal);
        engine->Hide();
        Pump();
    }
    // A strip without frames plays nothing.
    entry.FrameCount = 0;
    Open(data);
    EXPECT_EQ(RowPixel(0), hot);
    EXPECT_FALSE(MorphRunning());
}

// The mask is the size of the window picture, black inside and white only at (0, 0), while the
// level is wider than that picture. The window region still lacks (0, 0) yet includes the far
// corner and the centre, so the mask shapes the level at the level's size. The mask is appended to
// the active pictures and its index is the last one.
TEST_F(SkinMenuEffectsTest, TheSkinMaskShapesTheLevelAtItsSize)
{
    data = UseSkin(1);
    Add(menu->Items(), "A row wider than the picture");
    Add(menu->Items(), "Second");
    TskDataSkinPopupWindow& popup = data->PopupWindow;
    const TBitmap& picture = *data->ActivePicture(popup.WindowPictureIndex);
    // Black is the shape: the mask cuts the top-left pixel only.
    auto mask = std::make_unique<TBitmap>(picture.Width(), picture.Height());
    mask->Canvas()->Brush()->SetColor(clBlack);
    mask->Canvas()->FillRect(Rect(0, 0, picture.Width(), picture.Height()));
    mask->Canvas()->SetPixel(0, 0, clWhite);
    data->FActivePictures.push_back(std::move(mask));
    popup.MaskPictureIndex = int(data->FActivePictures.size()) - 1;
    Open(data);

    TskSkinPopupWindow& level = Level(0);
    ASSERT_GT(level.Width(), picture.Width());
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(level.Handle(), shape), ERROR);
    EXPECT_FALSE(PtInRegion(shape, 0, 0));
    EXPECT_TRUE(PtInRegion(shape, 1, 0));
    EXPECT_TRUE(PtInRegion(shape, level.Width() - 1, level.Height() - 1));
    EXPECT_TRUE(PtInRegion(shape, level.Width() / 2, level.Height() / 2));
    DeleteObject(shape);
}

namespace {

// Reports layered windows as available; every other backend call is TBackend's.
class LayeredBackend : public TBackend {
public:
    bool LayeredWindowsAvailable() override { return true; }
};

// Reads 255 when the layered attributes cannot be read, as for a window that is not layered.
BYTE AlphaOf(TWinControl& window)
{
    BYTE alpha = 0;
    return GetLayeredWindowAttributes(window.Handle(), nullptr, &alpha, nullptr) ? alpha : 255;
}

bool IsLayered(TWinControl& window)
{
    return (GetWindowLongPtr(window.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

} // namespace

// On the fixture's backend the alpha settings are kept but the level is not layered. With layered
// windows the first level starts at 0 and rises by 10 per fade step to 150. Seventeen samples are
// taken, and the last stays at 150.
TEST_F(SkinMenuEffectsTest, TheFirstLevelFadesInWhereLayersExist)
{
    Add(menu->Items(), "First");
    Add(Add(menu->Items(), "More"), "Inner");
    const auto translucent = [this] {
        engine->AlphaBlend = true;
        engine->AlphaBlendValue = 150;
        engine->AlphaBlendAnimation = true;
    };
    translucent();
    Open(nullptr);
    EXPECT_FALSE(IsLayered(Level(0))) << "without layered windows the values are only kept";
    engine->Hide();
    Pump();

    engine.reset();
    form.reset();
    SetBackend(std::make_shared<LayeredBackend>());
    form = ShownForm(100, 100, 300, 200);
    engine = std::make_unique<TskSkinMenu>(nullptr, form.get());
    translucent();
    Open(nullptr);
    ASSERT_TRUE(IsLayered(Level(0)));
    std::vector<int> alphas{AlphaOf(Level(0))};
    for (int i = 0; i < 16; ++i) {
        clock->Advance(kPopupFadeStepMs);
        Pump();
        alphas.push_back(AlphaOf(Level(0)));
    }
    std::vector<int> expected;
    for (int a = 0; a <= 150; a += 10)
        expected.push_back(a);
    expected.push_back(150);
    EXPECT_EQ(alphas, expected);

    // A sub-menu shows at the menus' alpha at once.
    Click(RowCenter(0, 1));
    ASSERT_EQ(engine->LevelCount(), 2);
    EXPECT_EQ(AlphaOf(Level(1)), 150);
    engine->Hide();
    Pump();

    // Without the window-wide alpha entry the levels stay opaque.
    TProgramLayerEntries::Bind(false);
    Open(nullptr);
    clock->Advance(kPopupFadeStepMs);
    Pump();
    Click(RowCenter(0, 1));
    ASSERT_EQ(engine->LevelCount(), 2);
    EXPECT_EQ(AlphaOf(Level(0)), 255);
    EXPECT_EQ(AlphaOf(Level(1)), 255);
}

// One pass runs on the default backend and one on a layered one. Both levels cast a shadow only
// with layered windows, and the first level keeps its shadow when the sub-menu closes.
TEST_F(SkinMenuTest, LevelsCastAShadowOnlyWhereLayeredWindowsExist)
{
    for (bool layered : {false, true}) {
        SCOPED_TRACE(layered ? "compositor" : "no compositor");
        engine.reset();
        form.reset();
        if (layered)
            SetBackend(std::make_shared<LayeredBackend>());
        form = ShownForm(100, 100, 300, 200);
        engine = std::make_unique<TskSkinMenu>(nullptr, form.get());
        TMenuItem* sub = Add(menu->Items(), "Recent");
        Add(sub, "A");
        Open(nullptr);
        Key(VK_RIGHT);
        ASSERT_EQ(engine->LevelCount(), 2);
        EXPECT_EQ(layered, Level(0).HasShadow());
        EXPECT_EQ(layered, Level(1).HasShadow());
        Key(VK_ESCAPE);
        ASSERT_EQ(engine->LevelCount(), 1);
        EXPECT_EQ(layered, Level(0).HasShadow());
        engine->Hide();
        Pump();
        EXPECT_EQ(engine->LevelCount(), 0);
        // A fresh menu, so the next pass does not find this pass's rows.
        menu = std::make_unique<TPopupMenu>(nullptr);
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// The pointer back on a row whose sub-menu is open closes the levels below
// that sub-menu; the sub-menu's pressed row lets go and, with a frame strip
// that does not play backward, stands at its first frame at once.
TEST_F(SkinMenuEffectsTest, ClosingDeeperLevelsPutsTheirPressedRowBackAtItsFirstFrame)
{
    // The frame strip is cut from the hot picture and does not play backward. Opening First's
    // sub-menu and then Sub's leaves the Sub row pressed with its strip past frame 0. The pointer
    // entering First again closes only the deepest level. The Sub row then lets go and is back at
    // frame 0 without further ticks.
    TskDataSkinMenuItem& entry = SkinWithTwoRows();
    entry.AnimateSkinRect = entry.ActiveSkinRect;
    entry.FrameCount = 2;
    entry.AnimateInterval = 30;
    entry.InActiveAnimation = false;
    TMenuItem* sub = Add(menu->Items()->Items(0), "Sub");
    Add(sub, "Deep");
    Open(data);
    Tick(200);
    Key(VK_RIGHT); // First's sub-menu
    ASSERT_EQ(2, engine->LevelCount());
    Key(VK_DOWN);
    Key(VK_RIGHT); // Sub's sub-menu
    ASSERT_EQ(3, engine->LevelCount());
    Tick(200);
    TskSkinMenuItem& pressed = Row(1, 0);
    ASSERT_TRUE(pressed.Down);
    ASSERT_NE(0, pressed.CurrentFrame);
    Row(0, 0).MouseEnter(false);
    EXPECT_EQ(2, engine->LevelCount());
    EXPECT_FALSE(pressed.Down);
    EXPECT_EQ(0, pressed.CurrentFrame);
}

} // namespace tovrel::test
