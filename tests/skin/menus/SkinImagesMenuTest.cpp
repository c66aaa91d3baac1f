/*
 * Checks the image-grid popup menu: how cells and full-width rows are laid out, what copying items
 * takes, the column range, key navigation past headers, the order of events on choosing or
 * cancelling, click hit-testing, a handler that frees the menu, showing with no images, hooks
 * shared with the skin menu, skinned drawing, per-item hints, and fading with a shadow. The
 * fixture fills an image list with six blank 16 x 16 pictures and builds a three-column grid. It
 * records OnMenuClose, OnItemClick (with ItemIndex at that moment) and OnChange in order into
 * events. Fill puts a header at index 0 and the cells after it.
 */
#include "skin/menus/SkinImagesMenu.h"
#include "SkinMenuTestSupport.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/menus/MenuItemHint.h"
#include "skin/menus/MenuSkinParts.h"
#include "skin/menus/PopupFade.h"

namespace tovrel::test {

// Cells are 26 x 26 and sit four to a row, starting at (5, 5). Item 3 runs from 5 + 3 * 26 = 83 to
// 109, and row two starts at 5 + 26 + 1 = 32. Items 8 and 9 make a partial third row at 59, so
// item 9 runs from 31 to 57. The button takes the full 104 px width on the next row, and the
// header follows at its 20 px height.
TEST(ImagesMenuLayout, CellsFillRowsAndFullWidthRowsStartNewOnes)
{
    TskImagesMenuItems items(nullptr);
    for (int i = 0; i < 10; ++i)
        items.Add();
    items.Add()->SetButton(true);
    items.Add()->SetHeader(true);
    CalcItemRects(items, {16, 16}, 4, {5, 5}, 20);
    // Cells of 26 x 26 touching, rows 1 px apart: 4, 4 and 2.
    struct Case {
        int item;
        TRect rect;
    } cases[] = {
        {0, Rect(5, 5, 31, 31)},      {3, Rect(83, 5, 109, 31)},   {4, Rect(5, 32, 31, 58)},
        {9, Rect(31, 59, 57, 85)},    {10, Rect(5, 86, 109, 112)}, // the button below the partial row
        {11, Rect(5, 113, 109, 133)},                              // a header of its own height
    };
    for (const Case& c : cases)
        EXPECT_EQ(items.Items(c.item)->ItemRect, c.rect) << c.item;
}

class SkinImagesMenuTest : public SkinMenuTest {
protected:
    void SetUp() override
    {
        SkinMenuTest::SetUp();
        images = std::make_unique<TImageList>(nullptr);
        images->SetSize(16, 16);
        TBitmap square(16, 16);
        for (int i = 0; i < 6; ++i)
            images->Add(&square, nullptr);
        grid = std::make_unique<TskSkinImagesMenu>(nullptr);
        grid->SetImages(images.get());
        grid->SetColumnsCount(3);
        grid->OnItemClick = [this](TObject*) { events.push_back("item " + std::to_string(grid->ItemIndex)); };
        grid->OnChange = [this](TObject*) { events.push_back("change"); };
        grid->OnMenuClose = [this](TObject*) { events.push_back("close"); };
    }
    // The grid is freed before the image list it was given.
    void TearDown() override
    {
        grid.reset();
        images.reset();
        SkinMenuTest::TearDown();
    }
    // Item 0 a header "-Colours-", then `cells` cells.
    void Fill(int cells)
    {
        TskImagesMenuItem* header = grid->ImagesItems()->Add();
        header->SetHeader(true);
        header->SetCaption("Colours");
        for (int i = 0; i < cells; ++i)
            grid->ImagesItems()->Add()->SetImageIndex(i);
    }
    // This reads the popup window's position, so it only works while the grid is popped up.
    TPoint ScreenOf(TPoint inGrid) const
    {
        return {grid->PopupWindow()->Left() + inGrid.X, grid->PopupWindow()->Top() + inGrid.Y};
    }
    std::unique_ptr<TImageList> images;
    std::unique_ptr<TskSkinImagesMenu> grid;
    std::vector<std::string> events;
};

// Only image index, caption, button flag and hint are copied. The header flag and click handler
// are not, and the grid's earlier item is replaced, so the count becomes 1. The collection stays
// owned by the grid.
TEST_F(SkinImagesMenuTest, AssignedItemsTakeImageCaptionButtonAndHintOnly)
{
    TskSkinImagesMenu source(nullptr);
    TskImagesMenuItem* item = source.ImagesItems()->Add();
    item->SetImageIndex(4);
    item->SetCaption("Red");
    item->SetButton(true);
    item->SetHint("a red fill");
    item->SetHeader(true);
    item->SetOnClick([this](TObject*) { events.push_back("click"); });
    grid->ImagesItems()->Add();
    grid->SetImagesItems(source.ImagesItems());
    ASSERT_EQ(grid->ImagesItems()->Count(), 1);
    const TskImagesMenuItem& copy = *grid->ImagesItems()->Items(0);
    EXPECT_EQ(copy.ImageIndex(), 4);
    EXPECT_EQ(copy.Caption(), "Red");
    EXPECT_TRUE(copy.Button());
    EXPECT_EQ(copy.Hint(), "a red fill");
    EXPECT_FALSE(copy.Header());
    EXPECT_FALSE(copy.OnClick());
    EXPECT_EQ(grid->ImagesItems()->GetOwner(), grid.get());
}

// Values below 1 or above 50 are ignored, so the count stays at 3, and 50 itself is accepted.
TEST_F(SkinImagesMenuTest, ColumnsCountTakesOnlyOneToFifty)
{
    for (int bad : {0, 51, -3})
        grid->SetColumnsCount(bad);
    EXPECT_EQ(grid->ColumnsCount(), 3);
    grid->SetColumnsCount(50);
    EXPECT_EQ(grid->ColumnsCount(), 50);
}

// With no hot item (-1), Down and Right go to the first cell and Up and Left to the last, never to
// the header. Down and Up move by a column and stay put when no cell lies there (3 down stays 3).
// Left and Right run through the cells in order across rows and wrap from 5 to 1. Each case
// reopens the grid at the same place and pumps after hiding it.
TEST_F(SkinImagesMenuTest, KeysMoveTheHotItemPastHeaders)
{
    Fill(5); // rows: header; 1 2 3; 4 5
    struct Case {
        int from;
        UINT key;
        int to;
    } cases[] = {
        {-1, VK_DOWN, 1}, {-1, VK_RIGHT, 1}, {-1, VK_UP, 5},  {-1, VK_LEFT, 5}, // never the header
        {1, VK_DOWN, 4},  {2, VK_DOWN, 5},   {3, VK_DOWN, 3}, {5, VK_UP, 2},
        {3, VK_RIGHT, 4}, {5, VK_RIGHT, 1},  {1, VK_LEFT, 5}, {4, VK_LEFT, 3},
    };
    for (const Case& c : cases) {
        grid->Popup(50, 50);
        grid->PopupWindow()->MouseInItem = c.from;
        Key(c.key);
        ASSERT_NE(grid->PopupWindow(), nullptr);
        EXPECT_EQ(grid->PopupWindow()->MouseInItem, c.to) << "from " << c.from << " key " << c.key;
        grid->Hide();
        Pump();
    }
}

// Choosing fires close, the item's own click, OnItemClick and OnChange, in that order. Enter with
// no hot item chooses the current ItemIndex again and fires all of them except change, because the
// index does not move. Escape fires only close.
TEST_F(SkinImagesMenuTest, ChoosingFiresItsEventsOnlyChangesOnce)
{
    Fill(5);
    grid->ImagesItems()->Items(2)->SetOnClick([this](TObject*) { events.push_back("click"); });
    grid->Popup(50, 50);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    EXPECT_EQ(grid->PopupWindow(), nullptr);
    EXPECT_EQ(events, std::vector<std::string>({"close", "click", "item 2", "change"}));

    events.clear();
    grid->Popup(50, 50);
    Key(VK_RETURN); // no hot item: the chosen one again, but no change
    EXPECT_EQ(events, std::vector<std::string>({"close", "click", "item 2"}));

    events.clear();
    grid->Popup(50, 50);
    Key(VK_ESCAPE);
    EXPECT_EQ(events, std::vector<std::string>({"close"}));
}

// A point on the right edge of item 1, which is also item 2's left edge, picks item 1. A click
// outside the grid closes it with only close fired and leaves ItemIndex as it was.
TEST_F(SkinImagesMenuTest, ClicksChooseTheEarlierCellOfASharedEdgeAndOutsideCancels)
{
    Fill(5);
    grid->Popup(50, 50);
    const TRect first = grid->ImagesItems()->Items(1)->ItemRect;
    Click(ScreenOf({first.Right, first.Top + 5})); // the edge shared with item 2
    EXPECT_EQ(grid->ItemIndex, 1);
    EXPECT_EQ(grid->PopupWindow(), nullptr);

    events.clear();
    grid->Popup(50, 50);
    Click({form->Left() + 280, form->Top() + 180});
    EXPECT_EQ(grid->PopupWindow(), nullptr);
    EXPECT_EQ(grid->ItemIndex, 1);
    EXPECT_EQ(events, std::vector<std::string>({"close"}));

    // A press outside, read after the pointer went on over a cell: still outside.
    events.clear();
    grid->Popup(50, 50);
    const TPoint outside{form->Left() + 280, form->Top() + 180}, cell = ScreenOf({first.Left + 5, first.Top + 5});
    InjectMouseMove(outside);
    InjectMouseButton(0, true, outside);
    InjectMouseMove(cell);
    Pump();
    EXPECT_EQ(grid->PopupWindow(), nullptr);
    EXPECT_EQ(events, std::vector<std::string>({"close"}));
    InjectMouseButton(0, false, cell);
    Pump();
    EXPECT_EQ(grid->ItemIndex, 1);
}

TEST_F(SkinImagesMenuTest, AHandlerFreeingTheMenuDoesNoHarm)
{
    Fill(2);
    // The handler frees the grid in the middle of choosing; the test passes if the rest of the
    // choice and the later Pump do not touch the freed menu.
    grid->OnItemClick = [this](TObject*) { grid.reset(); };
    grid->Popup(50, 50);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(grid, nullptr);
    Pump();
}

TEST_F(SkinImagesMenuTest, NoImagesShowNothing)
{
    Fill(2);
    bool popped = false;
    // OnMenuPopup still fires with an empty image list, but no popup window is made.
    grid->OnMenuPopup = [&](TObject*) { popped = true; };
    images->Clear();
    grid->Popup(50, 50);
    EXPECT_TRUE(popped);
    EXPECT_EQ(grid->PopupWindow(), nullptr);
}

} // namespace tovrel::test

namespace tovrel::test {

// Menus open over each other and close in any order; the latest takes the
// keys and the application's own hook comes back after the last.
TEST_F(SkinImagesMenuTest, HooksOfMenusOpenAtOnceCloseInAnyOrder)
{
    // The grid opens first and the skin menu over it, then the grid is hidden first. The keys
    // still reach the skin menu, where Down moves to row 1 and Escape closes it. Only one of the
    // three keydowns, counted in ownHook, reaches the application's handler.
    Fill(2);
    int ownHook = 0;
    Application->OnMessage = [&](MSG& msg, bool&) { ownHook += msg.message == WM_KEYDOWN; };
    grid->Popup(50, 50);
    Add(menu->Items(), "One");
    Add(menu->Items(), "Two");
    Open(nullptr, {200, 200});
    grid->Hide(); // the earlier hook goes from under the later one
    Key(VK_DOWN);
    EXPECT_EQ(engine->Level(0)->ActiveItem, 1);
    Key(VK_ESCAPE);
    EXPECT_FALSE(engine->Visible());
    Key(VK_DOWN);
    EXPECT_EQ(ownHook, 1);
    Application->OnMessage = nullptr;
}

// With skin 1 the header takes the height of the skin's "label" band and shows its picture. Cell
// 2, being ItemIndex, is framed with the skin's pressed rectangle, or its active one when no
// pressed rectangle is set. The check compares the cell's left edge at mid-height with the same
// point of that rectangle.
TEST_F(SkinImagesMenuTest, ASkinGivesHeaderBandsAndCellFrames)
{
    TskSkinData* data = UseSkin(1);
    grid->SetSkinData(data);
    Fill(3);
    grid->ItemIndex = 2; // framed as pressed
    grid->Popup(100, 100);
    Pump();
    TskSkinImagesMenuPopupWindow& window = *grid->PopupWindow();
    ASSERT_TRUE(window.FSkinSupport);
    const auto pixel = [&](TPoint p) { return PixelAt(window, p.X, p.Y); };
    const auto source = [](TBitmap* picture, TPoint p) { return ColorToRGB(picture->Canvas()->Pixels(p.X, p.Y)); };

    const auto band = FindHeaderBand(data, {"label"});
    ASSERT_TRUE(band);
    const TRect header = grid->ImagesItems()->Items(0)->ItemRect;
    EXPECT_EQ(header.Height(), band.Entry->SkinRect.Height());
    EXPECT_EQ(pixel(Point(header.Left, header.Top + 1)),
              source(band.Picture, Point(band.Entry->SkinRect.Left, band.Entry->SkinRect.Top + 1)));

    const auto frame = FindCellFrame(data);
    ASSERT_TRUE(frame);
    const TskDataSkinButtonControl& e = *frame.Entry;
    const TRect pressed = IsNullRect(e.DownSkinRect) ? e.ActiveSkinRect : e.DownSkinRect;
    const TRect cell = grid->ImagesItems()->Items(2)->ItemRect;
    EXPECT_EQ(pixel(Point(cell.Left, cell.Top + cell.Height() / 2)),
              source(frame.Picture, Point(pressed.Left, pressed.Top + pressed.Height() / 2)));
    grid->Hide();
}

} // namespace tovrel::test

namespace tovrel::test {

namespace {

// Records what the grid asks of its hint component.
class RecordingItemHint : public TComponent, public TskMenuItemHint {
public:
    // RecordingItemHint stands in for the grid's hint component and keeps, in order, each show and
    // hide the grid asks for.
    RecordingItemHint() : TComponent(nullptr) {}
    void ActivateHint2(const std::string& AHint) override { Calls.push_back("show " + AHint); }
    void HideHint() override { Calls.push_back("hide"); }
    std::vector<std::string> Calls;
};

} // namespace

// Entering each cell first hides the hint, then shows the cell's own hint if it has one. So red
// gets hide and show, item 2 only a hide, blue a hide and show, and the press one more hide.
// Without ShowHints the recorder is never called. Releasing over item 3 chooses it and closes the
// grid.
TEST_F(SkinImagesMenuTest, AnItemUnderThePointerShowsItsHintUntilThePointerOrAPressMovesOn)
{
    Fill(3);
    grid->ImagesItems()->Items(1)->SetHint("red");
    grid->ImagesItems()->Items(3)->SetHint("blue");
    for (bool showHints : {true, false}) {
        SCOPED_TRACE(showHints ? "ShowHints" : "without ShowHints");
        RecordingItemHint hint;
        grid->SetSkinHint(&hint);
        grid->ShowHints = showHints;
        grid->Popup(50, 50);
        const auto centre = [&](int item) {
            const TRect r = grid->ImagesItems()->Items(item)->ItemRect;
            return ScreenOf({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        };
        InjectMouseMove(centre(1));
        Pump();
        InjectMouseMove(centre(2)); // no hint of its own
        Pump();
        InjectMouseMove(centre(3));
        Pump();
        InjectMouseButton(0, true, centre(3));
        Pump();
        const std::vector<std::string> expected =
            showHints ? std::vector<std::string>{"hide", "show red", "hide", "hide", "show blue", "hide"}
                      : std::vector<std::string>{};
        EXPECT_EQ(expected, hint.Calls);
        InjectMouseButton(0, false, centre(3));
        Pump();
        EXPECT_EQ(grid->PopupWindow(), nullptr);
        // Unhooked before the stack-held recorder goes out of scope at the end of the pass.
        grid->SetSkinHint(nullptr);
    }
}

// Where the desktop has layered windows the grid is translucent, fades in by
// tens on the fade timer and casts a shadow; elsewhere it shows opaque at once.
TEST_F(SkinImagesMenuTest, TheGridIsTranslucentFadesInAndCastsAShadowOnlyWithLayeredWindows)
{
    // Each pass rebuilds the form, skin menu and grid under the new backend, freeing the grid
    // first. The alpha is sampled once per fade step and changes are kept: 0 rising by 10 to 40
    // with layered windows, and a steady 255 without.
    for (bool layered : {false, true}) {
        SCOPED_TRACE(layered ? "compositor" : "no compositor");
        grid.reset();
        engine.reset();
        form.reset();
        auto backend = std::make_shared<TLayeredBackend>();
        backend->layered = layered;
        SetBackend(backend);
        form = ShownForm(100, 100, 300, 200);
        engine = std::make_unique<TskSkinMenu>(nullptr, form.get());
        grid = std::make_unique<TskSkinImagesMenu>(nullptr);
        grid->SetImages(images.get());
        Fill(3);
        grid->AlphaBlend = true;
        grid->AlphaBlendValue = 40;
        grid->AlphaBlendAnimation = true;
        grid->Popup(150, 150);
        ASSERT_NE(grid->PopupWindow(), nullptr);
        const HWND window = grid->PopupWindow()->Handle();
        std::vector<int> alphas;
        for (int i = 0; i < 8; ++i) {
            BYTE alpha = 255;
            if (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_LAYERED)
                GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
            if (alphas.empty() || alphas.back() != alpha)
                alphas.push_back(alpha);
            clock->Advance(kPopupFadeStepMs);
            Pump();
        }
        const std::vector<int> expected = layered ? std::vector<int>{0, 10, 20, 30, 40} : std::vector<int>{255};
        EXPECT_EQ(expected, alphas);
        EXPECT_EQ(layered, grid->PopupWindow()->HasShadow());
        Key(VK_ESCAPE);
    }
}

} // namespace tovrel::test
