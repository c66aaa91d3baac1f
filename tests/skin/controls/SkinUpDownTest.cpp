#include "skin/controls/SkinUpDown.h"
#include "ButtonStateSkin.h"
#include "skin/data/SkinEditEntries.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tovrel::test {

namespace {

// A horizontal 50 x 25 up-down at (10, 10): the down button is the left
// half, the up button the right half.
constexpr int kLeft = 10, kTop = 10;
const TPoint kUpAt{kLeft + 37, kTop + 12}, kDownAt{kLeft + 12, kTop + 12};

class SkinUpDownTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 200, 100);
        updown = Placed<TskSkinUpDown>(*form, Bounds(kLeft, kTop, 50, 25));
        updown->OnChange = [this](TObject*) { events.push_back("change " + std::to_string(updown->Position())); };
        updown->SetOnUpButtonClick([this](TObject*) { events.push_back("up"); });
        updown->SetOnDownButtonClick([this](TObject*) { events.push_back("down"); });
        Pump();
    }
    void Press(TPoint p, int button = 0)
    {
        InjectMouseMove(p);
        InjectMouseButton(button, true, p);
        Pump();
    }
    void Release(TPoint p, int button = 0)
    {
        InjectMouseMove(p);
        InjectMouseButton(button, false, p);
        Pump();
    }
    // The pointer at p, the button pressed there or not, and the form painted.
    void ShowState(TPoint p, bool pressed)
    {
        clock->Advance(1000); // never a double click
        InjectMouseMove(p);
        Pump();
        if (pressed)
            Press(p);
        form->Repaint();
        Pump();
    }
    // The bounding box of the pixels of one colour inside `area` (form coordinates).
    static TRect ColourBox(TWinControl& form, const TRect& area, COLORREF colour)
    {
        TRect box{area.Right, area.Bottom, area.Left, area.Top};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (PixelAt(form, x, y) == colour) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    box.Right = std::max(box.Right, x + 1);
                    box.Bottom = std::max(box.Bottom, y + 1);
                }
        return box;
    }

    // The width (rows) or height (columns) of an arrow at its first and last line.
    static std::pair<int, int> ArrowEnds(TWinControl& form, const TRect& box, COLORREF colour, bool rows)
    {
        const auto count = [&](int line) {
            int n = 0;
            const int from = rows ? box.Left : box.Top, to = rows ? box.Right : box.Bottom;
            for (int i = from; i < to; ++i)
                n += PixelAt(form, rows ? i : line, rows ? line : i) == colour;
            return n;
        };
        return rows ? std::pair{count(box.Top), count(box.Bottom - 1)}
                    : std::pair{count(box.Left), count(box.Right - 1)};
    }

    std::unique_ptr<TForm> form;
    TskSkinUpDown* updown = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TRect Moved(const TRect& r, int dx, int dy)
{
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// A button skin ("resizebutton", picture 0) plus a 40 x 20 "hupdown" entry on
// picture 1: the whole control red, the hot up image green, the pressed up
// image blue, the hot down image yellow and no pressed down image.
struct UpDownSkin : ButtonSkin {
    explicit UpDownSkin(TComponent* owner) : ButtonSkin(owner, "resizebutton")
    {
        auto picture = std::make_unique<TBitmap>(100, 20);
        const std::pair<TRect, COLORREF> blocks[] = {{Rect(0, 0, 40, 20), kNormal},
                                                     {Rect(40, 0, 60, 20), kHot},
                                                     {Rect(60, 0, 80, 20), kDown},
                                                     {Rect(80, 0, 100, 20), kFocused}};
        for (const auto& [r, c] : blocks) {
            picture->Canvas()->Brush()->SetColor(AsColor(c));
            picture->Canvas()->FillRect(r);
        }
        skin->FActivePictures.push_back(std::move(picture));
        auto e = std::make_unique<TskDataSkinUpDownControl>("hupdown");
        e->PictureIndex = 1;
        e->SkinRect = Rect(0, 0, 40, 20);
        e->DownButtonRect = Rect(0, 0, 20, 20);
        e->UpButtonRect = Rect(20, 0, 40, 20);
        e->ActiveUpButtonRect = Rect(40, 0, 60, 20);
        e->DownUpButtonRect = Rect(60, 0, 80, 20);
        e->ActiveDownButtonRect = Rect(80, 0, 100, 20);
        skin->CtrlList.push_back(std::move(e));
        // Corners that let the button face grow to each half.
        entry->LTPoint = Point(2, 2);
        entry->RTPoint = Point(18, 2);
        entry->LBPoint = Point(2, 8);
        entry->RBPoint = Point(18, 8);
        entry->FontColor = AsColor(RGB(255, 255, 255));
        entry->ActiveFontColor = AsColor(RGB(0, 0, 0));
        entry->DownFontColor = AsColor(RGB(255, 0, 255));
    }
};

} // namespace

// Without a skin each button is a framed face: plain, hot under the pointer,
// darker while pressed under it.
TEST_F(SkinUpDownTest, DefaultButtonsShowTheirState)
{
    struct Case {
        const char* Name;
        TPoint Pointer;
        bool Pressed;
        TColor UpFrame, UpFill;
    } cases[] = {
        {"away", Point(150, 80), false, clBtnShadow, clBtnFace},
        {"hot", kUpAt, false, TColor(0x800000), TColor(0xD2BDB6)},
        {"pressed", kUpAt, true, TColor(0x800000), TColor(0xB59385)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowState(c.Pointer, c.Pressed);
        const TRect up = updown->Button(0).R, down = updown->Button(1).R;
        EXPECT_EQ(ColorToRGB(c.UpFrame), PixelAt(*form, kLeft + up.Left, kTop + up.Top + up.Height() / 2));
        EXPECT_EQ(ColorToRGB(c.UpFill), PixelAt(*form, kLeft + up.Left + 2, kTop + up.Top + 2));
        // The other button stays plain.
        EXPECT_EQ(ColorToRGB(clBtnShadow), PixelAt(*form, kLeft + down.Left, kTop + down.Top + down.Height() / 2));
        EXPECT_EQ(ColorToRGB(clBtnFace), PixelAt(*form, kLeft + down.Left + 2, kTop + down.Top + 2));
        if (c.Pressed)
            Release(Point(150, 80));
    }
}

// With the skin's size the buttons show the entry's hot and pressed images
// over the control's own picture; an empty pressed image takes the hot one.
TEST_F(SkinUpDownTest, SkinButtonsShowTheEntrysHotAndPressedImages)
{
    UpDownSkin skin(form.get());
    updown->SetSkinData(skin.skin);
    Pump();
    ASSERT_EQ(40, updown->Width());
    const TPoint up{kLeft + 30, kTop + 10}, down{kLeft + 10, kTop + 10};
    struct Case {
        const char* Name;
        TPoint Pointer;
        bool Pressed;
        COLORREF Up, Down;
    } cases[] = {
        {"away", Point(150, 80), false, kNormal, kNormal},
        {"up hot", up, false, kHot, kNormal},
        {"up pressed", up, true, kDown, kNormal},
        {"down hot", down, false, kNormal, kFocused},
        {"down pressed: the hot image", down, true, kNormal, kFocused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowState(c.Pointer, c.Pressed);
        EXPECT_EQ(c.Up, PixelAt(*form, up.X, up.Y));
        EXPECT_EQ(c.Down, PixelAt(*form, down.X, down.Y));
        if (c.Pressed)
            Release(Point(150, 80));
    }
}

// Without the skin's size each half is a "resizebutton" face with an arrow in
// the entry's font colour of its state; pressed, the arrow sits lower right.
TEST_F(SkinUpDownTest, ResizeButtonsDrawTheirStateAndShiftThePressedArrow)
{
    UpDownSkin skin(form.get());
    updown->SetUseSkinSize(false);
    updown->SetSkinData(skin.skin);
    Pump();
    ASSERT_EQ(50, updown->Width());
    const TRect upArea = Rect(kLeft + 25, kTop, kLeft + 50, kTop + 25);
    struct Case {
        const char* Name;
        TPoint Pointer;
        bool Pressed;
        COLORREF Face, Arrow;
    } cases[] = {
        {"normal", Point(150, 80), false, kNormal, RGB(255, 255, 255)},
        {"hot", kUpAt, false, kHot, RGB(0, 0, 0)},
        {"pressed", kUpAt, true, kDown, RGB(255, 0, 255)},
    };
    TRect hotArrow;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowState(c.Pointer, c.Pressed);
        EXPECT_EQ(c.Face, PixelAt(*form, upArea.Left + 1, upArea.Top + 1));
        const TRect arrow = ColourBox(*form, upArea, c.Arrow);
        ASSERT_LT(arrow.Left, arrow.Right) << "no arrow drawn";
        if (!c.Pressed)
            hotArrow = arrow;
        else
            EXPECT_EQ(Moved(hotArrow, 1, 1), arrow);
        if (c.Pressed)
            Release(Point(150, 80));
    }
}

// A "hupdown" entry of another kind places no buttons: the control keeps its
// size and its default look, and its halves step as without a skin.
TEST_F(SkinUpDownTest, EntryOfAnotherKindKeepsTheDefaultLook)
{
    ButtonSkin skin(form.get(), "hupdown");
    updown->SetSkinData(skin.skin);
    ShowState(kUpAt, false);
    EXPECT_EQ(-1, updown->SkinIndex());
    EXPECT_EQ(Bounds(kLeft, kTop, 50, 25), updown->BoundsRect());
    EXPECT_EQ(kHotFill, PixelAt(*form, kLeft + 27, kTop + 2));
    EXPECT_EQ(ColorToRGB(clBtnShadow), PixelAt(*form, kLeft, kTop + 12));
    updown->SetPosition(5);
    events.clear();
    Press(kUpAt);
    Release(kUpAt);
    EXPECT_EQ((Events{"change 6", "up"}), events);
}

// Button 0 points up or right, button 1 down or left.
TEST_F(SkinUpDownTest, ArrowsPointTheWayTheirButtonsStep)
{
    const COLORREF black = RGB(0, 0, 0);
    for (const TUDOrientation o : {udHorizontal, udVertical}) {
        SCOPED_TRACE(o == udVertical ? "vertical" : "horizontal");
        updown->SetOrientation(o);
        form->Repaint();
        Pump();
        for (int i = 0; i < 2; ++i) {
            const TRect r = Moved(updown->Button(i).R, kLeft, kTop);
            const TRect box = ColourBox(*form, r, black);
            ASSERT_LT(box.Left, box.Right);
            // Rows for up and down arrows, columns for left and right ones.
            const auto [first, last] = ArrowEnds(*form, box, black, o == udVertical);
            // The tip is the narrow end: top or right for button 0.
            if (o == udVertical)
                EXPECT_EQ(i == 0, first < last) << "button " << i;
            else
                EXPECT_EQ(i == 0, first > last) << "button " << i;
        }
    }
}

TEST_F(SkinUpDownTest, PositionSettersKeepTheirQuirks)
{
    struct Case {
        const char* Name;
        int Min, Max, Start, Set;
        int Position;
        Events Fired;
    } cases[] = {
        {"a new value fires", 0, 100, 5, 6, 6, {"change 6"}},
        {"the same value fires again", 0, 100, 5, 5, 5, {"change 5"}},
        {"above Max is ignored", 0, 100, 5, 101, 5, {}},
        {"below Min is ignored", 0, 100, 5, -1, 5, {}},
        {"Max itself is taken", 0, 100, 5, 100, 100, {"change 100"}},
    };
    for (const Case& c : cases) {
        updown->SetMin(c.Min);
        updown->SetMax(c.Max);
        updown->SetPosition(c.Start);
        events.clear();
        updown->SetPosition(c.Set);
        EXPECT_EQ(c.Position, updown->Position()) << c.Name;
        EXPECT_EQ(c.Fired, events) << c.Name;
    }
    // Narrowing the range pulls the position in, silently.
    updown->SetPosition(50);
    events.clear();
    updown->SetMax(10);
    EXPECT_EQ(10, updown->Position());
    updown->SetMin(20);
    EXPECT_EQ(20, updown->Position());
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinUpDownTest, NothingFiresWhileTheFormLoads)
{
    form->BeginLoading();
    auto* loaded = Placed<TskSkinUpDown>(*form, Bounds(100, 10, 50, 25));
    loaded->OnChange = [this](TObject*) { events.push_back("change"); };
    loaded->SetPosition(7);
    form->EndLoading();
    EXPECT_EQ(7, loaded->Position());
    EXPECT_TRUE(events.empty());
    loaded->SetPosition(7);
    EXPECT_EQ((Events{"change"}), events);
}

TEST_F(SkinUpDownTest, ClicksStepOnReleaseOverTheButton)
{
    struct Case {
        const char* Name;
        int Increment, Start, Max;
        TPoint PressAt, ReleaseAt;
        int Button;
        int Position;
        Events Fired;
    } cases[] = {
        {"up", 1, 5, 100, kUpAt, kUpAt, 0, 6, {"change 6", "up"}},
        {"down", 1, 5, 100, kDownAt, kDownAt, 0, 4, {"change 4", "down"}},
        {"the right button steps too", 1, 5, 100, kUpAt, kUpAt, 1, 6, {"change 6", "up"}},
        {"a step past Max is dropped, not clamped", 5, 98, 100, kUpAt, kUpAt, 0, 98, {"up"}},
        {"increment 0 only clicks", 0, 5, 100, kDownAt, kDownAt, 0, 5, {"down"}},
        {"released on the other button: nothing", 1, 5, 100, kUpAt, kDownAt, 0, 5, {}},
        {"released outside: nothing", 1, 5, 100, kUpAt, Point(150, 80), 0, 5, {}},
        // The shared edge (x = 25) belongs to the up button.
        {"the middle is the up button",
         1,
         5,
         100,
         Point(kLeft + 25, kTop + 12),
         Point(kLeft + 25, kTop + 12),
         0,
         6,
         {"change 6", "up"}},
    };
    for (const Case& c : cases) {
        clock->Advance(1000); // never a double click
        updown->Increment = c.Increment;
        updown->SetMax(c.Max);
        updown->SetPosition(c.Start);
        events.clear();
        Press(c.PressAt, c.Button);
        Release(c.ReleaseAt, c.Button);
        EXPECT_EQ(c.Position, updown->Position()) << c.Name;
        EXPECT_EQ(c.Fired, events) << c.Name;
        EXPECT_EQ(-1, updown->CaptureButton) << c.Name;
    }
}

TEST_F(SkinUpDownTest, HoldingRepeatsAfter600MsThenEvery100Ms)
{
    Press(kUpAt);
    std::vector<int> stepsAt;
    for (int ms = 10; ms <= 1000; ms += 10) {
        const std::size_t before = events.size();
        Tick(10);
        if (events.size() != before)
            stepsAt.push_back(ms);
    }
    EXPECT_EQ((std::vector<int>{600, 700, 800, 900, 1000}), stepsAt);
    events.clear();
    Release(kUpAt);
    EXPECT_EQ((Events{"change 6", "up"}), events);
    // The timer is gone with the release.
    Tick(1000);
    EXPECT_EQ(6, updown->Position());
}

TEST_F(SkinUpDownTest, LeavingThePressedButtonPausesTheRepeat)
{
    Press(kUpAt);
    Tick(500);
    Tick(100);
    EXPECT_EQ(1, updown->Position());
    // Onto the other button: it does not become hot, and nothing repeats.
    InjectMouseMove(kDownAt);
    Pump();
    EXPECT_FALSE(updown->Button(1).MouseIn);
    EXPECT_FALSE(updown->Button(0).MouseIn);
    EXPECT_TRUE(updown->Button(0).Down);
    Tick(500);
    EXPECT_EQ(1, updown->Position());
    // Back on it, the repeat resumes every 50 ms.
    InjectMouseMove(kUpAt);
    Pump();
    Tick(50);
    EXPECT_EQ(2, updown->Position());
    Tick(50);
    EXPECT_EQ(3, updown->Position());
    InjectMouseMove(kDownAt);
    Pump();
    events.clear();
    Release(kDownAt);
    EXPECT_TRUE(events.empty());
}

} // namespace tovrel::test
