/*
 * Tests the office combo box: the order of its click, change, drop-down and close-up events for
 * each way of choosing an entry, its behaviour while loading and after clearing, where a press
 * opens the list, where the list is placed, how the closed box draws in the default and skinned
 * looks, and how the list fades in. OfficeComboTest builds a form with one 120 x 41 box holding
 * six entries with four rows shown, focuses it and records each event with the box's index at that
 * moment. Its helpers inject pointer and key input and pump messages after each step, so every
 * check sees the handled result. OfficeComboSkinTest adds a skin with a "combobox" entry and a
 * button entry whose state pictures are solid blocks.
 */
#include "skin/controls/SkinOfficeComboBox.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "../ProgramLayerEntries.h"
#include "ButtonStateSkin.h"
#include "platform/vcl/Errors.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Window.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/draw/MonitorAreas.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tovrel::test {

namespace {

// The box's offset inside the form; the helpers build injected pointer points from these same
// values.
constexpr int kLeft = 10, kTop = 10;

class OfficeComboTest : public ControlTest {
public:
    // Six entries against a drop-down count of four makes the open list scroll, and its height is
    // four rows (used by the placement test). Focus is set so injected keys reach the box.
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 300, 300);
        box = Placed<TskSkinOfficeComboBox>(*form, Bounds(kLeft, kTop, 120, 41));
        box->SetDropDownCount(4);
        for (int i = 0; i < 6; ++i)
            box->Items()->Add()->SetCaption("entry " + std::to_string(i));
        box->OnClick = [this](TObject*) { events.push_back("click " + std::to_string(box->ItemIndex())); };
        box->OnChange = [this](TObject*) { events.push_back("change " + std::to_string(box->ItemIndex())); };
        box->OnCloseUp = [this](TObject*) { events.push_back("closeup"); };
        box->OnDropDown = [this](TObject*) { events.push_back("dropdown"); };
        box->SetFocus();
        Pump();
    }
    // Each move is pumped on its own so the box sees the pointer over the target before any button
    // change arrives.
    void MoveTo(TPoint p)
    {
        clock->Advance(1000); // never a double click
        InjectMouseMove(p);
        Pump();
    }
    void Button(TPoint p, bool down)
    {
        InjectMouseButton(0, down, p);
        Pump();
    }
    // Screen point of row `row` of the open list (30-px rows, 2-px frame).
    TPoint ListRow(int row) const
    {
        // Example: row 3 lies at origin.Y + 2 + 90 + 15 = origin.Y + 107, the middle of the fourth
        // row, 20 px in from the list's left edge.
        const TPoint origin = box->ListBox()->ClientOrigin();
        return TPoint{origin.X + 20, origin.Y + 2 + row * 30 + 15};
    }
    // Inside the entry area, left of the drop-down button, so a press here tests that the whole
    // box opens the list.
    TPoint BoxPoint() const { return TPoint{kLeft + 30, kTop + 20}; }
    // The click that opens the list leaves it open; then a press on a row.
    void ClickBoxThenPressRow(int row)
    {
        MoveTo(BoxPoint());
        Button(BoxPoint(), true);
        Button(BoxPoint(), false);
        MoveTo(ListRow(row));
        Button(ListRow(row), true);
    }

    std::unique_ptr<TForm> form;
    TskSkinOfficeComboBox* box = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// Start is the index set before Act runs; Final is the index expected afterwards, and Expected the
// events Act alone causes.
struct EventCase {
    const char* Input;
    int Start;
    std::function<void(OfficeComboTest&)> Act;
    Events Expected;
    int Final;
};

TEST_F(OfficeComboTest, EveryChoiceFiresClickThenChangeEvenForTheSameIndex)
{
    const EventCase cases[] = {
        {"set from code, another index", 0, [](OfficeComboTest& t) { t.box->SetItemIndex(2); },
         Events{"click 2", "change 2"}, 2},
        {"set from code, the same index", 2, [](OfficeComboTest& t) { t.box->SetItemIndex(2); },
         Events{"click 2", "change 2"}, 2},
        {"down arrow, closed", 1, [](OfficeComboTest&) { Key(VK_DOWN); }, Events{"click 2", "change 2"}, 2},
        {"down arrow at the last entry", 5, [](OfficeComboTest&) { Key(VK_DOWN); }, Events{"click 5", "change 5"}, 5},
        {"page up, closed: the topmost within a page", 5, [](OfficeComboTest&) { Key(VK_PRIOR); },
         Events{"click 0", "change 0"}, 0},
        {"wheel towards the user, closed", 1,
         [](OfficeComboTest& t) {
             // -120 is one wheel notch towards the user, which steps the closed box one entry down
             // (1 to 2).
             InjectMouseWheel(-120, t.BoxPoint());
             Pump();
         },
         Events{"click 2", "change 2"}, 2},
        {"enter while open", 1,
         [](OfficeComboTest& t) {
             t.box->DropDown();
             Key(VK_RETURN);
         },
         Events{"dropdown", "click 1", "change 1", "closeup"}, 1},
        {"escape while open", 1,
         [](OfficeComboTest& t) {
             t.box->DropDown();
             Key(VK_ESCAPE);
         },
         Events{"dropdown"}, 1},
        {"wheel over the open list, then escape", 1,
         [](OfficeComboTest& t) {
             t.box->DropDown();
             InjectMouseWheel(-120, t.BoxPoint());
             Pump();
             Key(VK_ESCAPE);
         },
         Events{"dropdown"}, 1},
        {"mouse: press the box, release over a row", 0,
         [](OfficeComboTest& t) {
             t.MoveTo(t.BoxPoint());
             t.Button(t.BoxPoint(), true);
             t.MoveTo(t.ListRow(3));
             t.Button(t.ListRow(3), false);
         },
         Events{"dropdown", "click 3", "change 3", "closeup"}, 3},
        {"mouse: release over a row, read after the pointer moved on", 0,
         [](OfficeComboTest& t) {
             t.MoveTo(t.BoxPoint());
             t.Button(t.BoxPoint(), true);
             t.MoveTo(t.ListRow(3));
             // The release and a move far away are injected before one pump, so the move is queued
             // before the release is handled; row 3 must still be the choice.
             InjectMouseButton(0, false, t.ListRow(3));
             InjectMouseMove(TPoint{280, 280});
             Pump();
         },
         Events{"dropdown", "click 3", "change 3", "closeup"}, 3},
        {"mouse: click the box, then click a row", 0,
         [](OfficeComboTest& t) {
             t.ClickBoxThenPressRow(2);
             t.Button(t.ListRow(2), false);
         },
         Events{"dropdown", "click 2", "change 2", "closeup"}, 2},
        {"mouse: the row last chosen by mouse again, after code set another index", 0,
         [](OfficeComboTest& t) {
             t.ClickBoxThenPressRow(2);
             t.Button(t.ListRow(2), false);
             // Setting index 0 from code between the two mouse choices proves choosing row 2 again
             // is not treated as "nothing changed".
             t.box->SetItemIndex(0);
             t.events.clear();
             t.ClickBoxThenPressRow(2);
             t.Button(t.ListRow(2), false);
         },
         Events{"dropdown", "click 2", "change 2", "closeup"}, 2},
        {"mouse: press on the list, release outside", 0,
         [](OfficeComboTest& t) {
             t.ClickBoxThenPressRow(2);
             t.MoveTo(TPoint{280, 280});
             t.Button(TPoint{280, 280}, false);
         },
         Events{"dropdown"}, 0},
    };
    // Setting the start index fires its own click and change, hence the clear that follows. Every
    // case must end closed; CloseUp(false) afterwards keeps a failing case from leaving the list
    // open for the next one.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.Input);
        box->SetItemIndex(c.Start);
        events.clear();
        c.Act(*this);
        EXPECT_EQ(c.Expected, events);
        EXPECT_EQ(c.Final, box->ItemIndex());
        EXPECT_FALSE(box->IsPopupVisible());
        box->CloseUp(false);
    }
}

TEST_F(OfficeComboTest, LoadingIsSilentAndAnIndexPastTheEntriesChangesNothing)
{
    // Between BeginLoading and EndLoading the index setter fires nothing; after loading, setting
    // the same index 1 again fires both events, as the first test requires even for an unchanged
    // index.
    form->BeginLoading();
    auto* loaded = Placed<TskSkinOfficeComboBox>(*form, Bounds(kLeft, 60, 120, 41));
    loaded->Items()->Add();
    loaded->Items()->Add();
    loaded->OnClick = [this](TObject*) { events.push_back("click"); };
    loaded->OnChange = [this](TObject*) { events.push_back("change"); };
    loaded->SetItemIndex(1);
    form->EndLoading();
    EXPECT_TRUE(events.empty());
    loaded->SetItemIndex(1);
    EXPECT_EQ((Events{"click", "change"}), events);

    box->SetItemIndex(3);
    events.clear();
    // Index 6 is one past the six entries (0..5): the setter throws EListError before changing the
    // index or firing events, so the index stays 3.
    EXPECT_THROW(box->SetItemIndex(6), EListError);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(3, box->ItemIndex());
}

TEST_F(OfficeComboTest, ClearKeepsTheStaleIndexAndANewEntryThereStartsCurrent)
{
    // Clear leaves ItemIndex at 4 with no entries; the fifth entry added afterwards (index 4)
    // starts Active, the first does not.
    box->SetItemIndex(4);
    box->Items()->Clear();
    EXPECT_EQ(4, box->ItemIndex());
    for (int i = 0; i < 5; ++i)
        box->Items()->Add();
    EXPECT_TRUE(box->Items()->Items(4)->Active);
    EXPECT_FALSE(box->Items()->Items(0)->Active);
    events.clear();
    box->SetItemIndex(0);
    EXPECT_EQ((Events{"click 0", "change 0"}), events);
}

TEST_F(OfficeComboTest, APressOnAnyEdgePixelOfTheBoxOpensTheList)
{
    // Corners, the top and bottom rows, and the column between item and button.
    const TPoint points[] = {
        {kLeft, kTop}, {kLeft + 119, kTop + 40}, {kLeft + 60, kTop}, {kLeft + 60, kTop + 40}, {kLeft + 100, kTop + 20}};
    for (const TPoint& p : points) {
        MoveTo(p);
        Button(p, true);
        Button(p, false);
        EXPECT_TRUE(box->IsPopupVisible()) << p.X - kLeft << "," << p.Y - kTop;
        box->CloseUp(false);
        Pump();
    }
}

TEST_F(OfficeComboTest, TheListOpensBelowRightAlignedOrAboveWithoutRoom)
{
    // The list is wider than the box (150 against 120), so right alignment puts its left edge 30
    // px left of the box's.
    box->ListBoxWidth = 150;
    RECT area{0, 0, 0, 0};
    GetMonitorWorkArea(box->Handle(), true, area);
    struct Case {
        const char* Name;
        int Top;
        bool Above;
    };
    // Four visible rows of 30 px plus 5 px: 125 px.
    const int listHeight = 4 * 30 + 5;
    // Boundary trace: at Top = area.Bottom - 41 - 125 the box's bottom is area.Bottom - 125 and
    // the list ends exactly on area.Bottom, so it still opens below; one pixel lower it would
    // overrun and opens above.
    const Case cases[] = {
        {"room below", kTop, false},
        {"just room below", area.Bottom - 41 - listHeight, false},
        {"no room below", area.Bottom - 41 - listHeight + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The form moves so the box, kTop below the form's top, lands at c.Top.
        form->SetBounds(0, c.Top - kTop, 300, 300);
        box->DropDown();
        const int height = box->ListBox()->Height();
        const TPoint boxOrigin = box->ClientOrigin();
        EXPECT_EQ(listHeight, height);
        EXPECT_EQ(boxOrigin.X + 120, box->ListBox()->ClientOrigin().X + 150);
        // Above, the list's bottom meets the box's top; below, its top meets the box's bottom (box
        // origin + 41).
        EXPECT_EQ(c.Above ? boxOrigin.Y - listHeight : boxOrigin.Y + 41, box->ListBox()->ClientOrigin().Y);
        box->CloseUp(false);
    }
}

} // namespace

} // namespace tovrel::test

namespace tovrel::test {

namespace {

TEST_F(OfficeComboTest, OnDrawItemDrawsThePlainBoxsEntryButNotTheToolButtons)
{
    box->SetItemIndex(1);
    int drawn = 0;
    box->OnDrawItem = [&drawn](TCanvas&, int, TRect) { ++drawn; };
    box->Repaint();
    Pump();
    EXPECT_GT(drawn, 0);
    box->SetToolButtonStyle(true);
    drawn = 0;
    box->Repaint();
    Pump();
    EXPECT_EQ(0, drawn);
}

TEST_F(OfficeComboTest, TheClosedBoxShowsItsStateInTheDefaultLook)
{
    // Repaints and pumps before each read so the pixel reflects the state just set.
    const auto pixel = [&](int x, int y) {
        box->Repaint();
        Pump();
        return PixelAt(*form, kLeft + x, kTop + y);
    };
    // Fixed default-look fills for the hot and the pressed (open) tool button.
    const COLORREF hot = RGB(0xB6, 0xBD, 0xD2), open = RGB(0x85, 0x93, 0xB5);
    // The points of the entry's text area that are not background.
    const auto Ink = [&](COLORREF background) {
        box->Repaint();
        Pump();
        std::set<std::pair<int, int>> ink;
        for (int y = 2; y < 36; ++y)
            for (int x = 2; x < 95; ++x)
                if (PixelAt(*form, kLeft + x, kTop + y) != background)
                    ink.insert({x, y});
        return ink;
    };
    // Plain box: the button at (101, 2)-(118, 39) lights up under the mouse;
    // the focused entry area is highlighted.
    EXPECT_EQ(ColorToRGB(clHighlight), pixel(10, 3));
    EXPECT_EQ(ColorToRGB(clBtnFace), pixel(105, 5));
    MoveTo(TPoint{kLeft + 110, kTop + 20});
    EXPECT_EQ(hot, pixel(105, 5));
    MoveTo(TPoint{kLeft + 200, kTop + 200});
    // Tool button: hot while focused, pressed while open; the open box keeps
    // showing the entry chosen before opening.
    box->SetToolButtonStyle(true);
    box->SetItemIndex(1);
    EXPECT_EQ(hot, pixel(60, 38));
    // Down while open moves the index to 2 at once; after reopening, the wheel changes only the
    // highlight and Escape keeps 2.
    box->DropDown();
    Key(VK_DOWN);
    EXPECT_EQ(2, box->ItemIndex());
    box->CloseUp(false);
    box->DropDown();
    InjectMouseWheel(-120, BoxPoint()); // moves only the highlight
    Pump();
    EXPECT_EQ(open, pixel(60, 38));
    const std::set<std::pair<int, int>> whileOpen = Ink(open);
    Key(VK_ESCAPE);
    EXPECT_EQ(2, box->ItemIndex());
    EXPECT_EQ(hot, pixel(60, 38));
    // The same entry while open: 2 px further right, and its text area 2 px
    // lower and shorter, so the centred caption sits 1 px lower.
    std::set<std::pair<int, int>> closed;
    // Shifting the closed caption's points by (2, 1) must reproduce the open ones exactly.
    for (auto [x, y] : Ink(hot))
        closed.insert({x + 2, y + 1});
    EXPECT_FALSE(whileOpen.empty());
    EXPECT_EQ(closed, whileOpen);
    // A choice's events come while the box still shows itself open.
    COLORREF during = 0;
    // The handler repaints and reads the face during the click event itself; CloseUp(true) accepts
    // the choice and fires it while the box still looks open.
    box->OnClick = [&](TObject*) {
        box->Repaint();
        during = PixelAt(*form, kLeft + 60, kTop + 38);
    };
    box->DropDown();
    Pump();
    box->CloseUp(true);
    EXPECT_EQ(open, during);
    EXPECT_EQ(hot, pixel(60, 38));
}

// The skin look: a "combobox" entry framed in kFrame1 (kFrame2 when hot) and
// the button entry of ButtonStateSkin, whose states are solid blocks.
class OfficeComboSkinTest : public OfficeComboTest {
public:
    // Four distinct near-black font colours act as markers, so the arrow's ink tells which state
    // the box drew. The corner points are the stretch margins of the button entry's picture. A
    // second box exists only to take focus away.
    void SetUp() override
    {
        OfficeComboTest::SetUp();
        buttons = std::make_unique<ButtonSkin>(form.get(), "resizetoolbutton");
        buttons->entry->FontColor = AsColor(RGB(1, 1, 1));
        buttons->entry->ActiveFontColor = AsColor(RGB(2, 2, 2));
        buttons->entry->DownFontColor = AsColor(RGB(3, 3, 3));
        buttons->entry->DisabledFontColor = AsColor(RGB(4, 4, 4));
        buttons->entry->LTPoint = Point(2, 2);
        buttons->entry->RTPoint = Point(18, 2);
        buttons->entry->LBPoint = Point(2, 8);
        buttons->entry->RBPoint = Point(18, 8);
        auto combo = std::make_unique<TskDataSkinComboBox>("combobox");
        combo->PictureIndex = 0;
        combo->SkinRect = Block(5);
        combo->ActiveSkinRect = Block(6);
        combo->ClRect = Rect(2, 2, 14, 8);
        combo->RTPoint = Point(14, 0);
        combo->ButtonRect = Rect(14, 1, 19, 9);
        buttons->skin->CtrlList.push_back(std::move(combo));
        other = Placed<TskSkinOfficeComboBox>(*form, Bounds(kLeft, 100, 120, 41));
        box->SetSkinData(buttons->skin);
        box->SetItemIndex(1);
    }
    COLORREF Pixel(int x, int y)
    {
        box->Repaint();
        Pump();
        return PixelAt(*form, kLeft + x, kTop + y);
    }
    // The colours in the rectangle of the box.
    std::set<COLORREF> Colours(const TRect& r)
    {
        box->Repaint();
        Pump();
        std::set<COLORREF> colours;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                colours.insert(PixelAt(*form, kLeft + x, kTop + y));
        return colours;
    }

    std::unique_ptr<ButtonSkin> buttons;
    TskSkinOfficeComboBox* other = nullptr;
};

// The tool-button box, the look the main window's boxes have: the button
// entry's state picture over the whole box and the arrow in its font colour.
TEST_F(OfficeComboSkinTest, TheToolButtonTakesTheButtonEntrysStatePictureAndColour)
{
    box->SetToolButtonStyle(true);
    // The rightmost 15 px column of the box, where the arrow is drawn.
    const TRect arrow{120 - 15, 0, 120, 41};
    struct State {
        const char* Name;
        std::function<void()> Enter, Leave;
        COLORREF Face, Ink;
    };
    // States run in order and each Leave undoes its Enter; "focused" comes first because SetUp
    // left the focus on the box. The colour set checks the arrow area holds only the face and the
    // ink.
    const State states[] = {
        {"focused", [] {}, [] {}, kHot, RGB(2, 2, 2)},
        {"open", [this] { box->DropDown(); }, [this] { box->CloseUp(false); }, kDown, RGB(3, 3, 3)},
        {"idle", [this] { other->SetFocus(); }, [] {}, kNormal, RGB(1, 1, 1)},
        {"disabled", [this] { box->SetEnabled(false); }, [this] { box->SetEnabled(true); }, kNormal, RGB(4, 4, 4)},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.Name);
        state.Enter();
        Pump();
        EXPECT_EQ(state.Face, Pixel(1, 39));
        EXPECT_EQ((std::set<COLORREF>{state.Face, state.Ink}), Colours(arrow));
        state.Leave();
    }
    // Without a "resizetoolbutton" or "resizebutton" entry the box draws nothing of its own.
    buttons->entry->IDName = "button";
    for (COLORREF face : {kNormal, kHot, kDown})
        EXPECT_NE(face, Pixel(1, 39));
}

// The plain box at a free size: the entry's frame stretched, and the button
// from a "combobutton" entry when the skin has one.
TEST_F(OfficeComboSkinTest, TheFreeSizeBoxStretchesItsFrameAndDrawsTheButtonEntry)
{
    const TPoint onButton{kLeft + 116, kTop + 20};
    EXPECT_EQ(kFrame2, Pixel(0, 0)) << "hot while focused";
    EXPECT_EQ(kFrame2, Pixel(115, 3)) << "no button entry, no separate button";
    other->SetFocus();
    EXPECT_EQ(kFrame1, Pixel(0, 0));
    // Once renamed to "combobutton" the entry supplies a separate button whose normal, hot and
    // down blocks follow the pointer and the press.
    buttons->entry->IDName = "combobutton";
    EXPECT_EQ(kNormal, Pixel(115, 3));
    MoveTo(onButton);
    EXPECT_EQ(kHot, Pixel(115, 3));
    Button(onButton, true);
    EXPECT_EQ(kDown, Pixel(115, 3));
    Button(onButton, false);
}

// A button entry's name taken by an entry of another kind counts as
// missing; an entry whose picture the skin lacks still gets its text and
// arrow drawn, and the box's own entry still draws its item.
TEST_F(OfficeComboSkinTest, EntriesOfAnotherKindOrWithoutTheirPictureStillDrawTheBox)
{
    const TRect arrow{120 - 15, 0, 120, 41};
    other->SetFocus();
    box->SetToolButtonStyle(true);
    // The entry is renamed to "resizebutton", and a combobox-kind entry now holds
    // "resizetoolbutton"; that misfit counts as missing, so the tool button takes the
    // "resizebutton" entry's normal block.
    buttons->entry->IDName = "resizebutton";
    buttons->skin->CtrlList.push_back(std::make_unique<TskDataSkinComboBox>("resizetoolbutton"));
    EXPECT_EQ(kNormal, Pixel(1, 39)) << "the tool button from the next name";
    // With a picture index the skin lacks, the arrow still appears in the normal font colour.
    buttons->entry->PictureIndex = 5;
    EXPECT_EQ(1u, Colours(arrow).count(RGB(1, 1, 1))) << "the arrow without the picture";
    buttons->entry->PictureIndex = 0;

    box->SetToolButtonStyle(false);
    // Another misfit, a combobox-kind "combobutton", must not replace the separate button, which
    // still shows kNormal.
    buttons->skin->CtrlList.push_back(std::make_unique<TskDataSkinComboBox>("combobutton"));
    EXPECT_EQ(kNormal, Pixel(115, 3)) << "the button from the next name";
    int drawn = 0;
    box->OnDrawItem = [&drawn](TCanvas&, int, TRect) { ++drawn; };
    for (const bool sized : {false, true}) {
        SCOPED_TRACE(sized ? "skin size" : "free size");
        box->UseSkinSize = sized;
        // At both skin size and free size, a list entry with a picture index the skin lacks must
        // not stop OnDrawItem from running.
        buttons->skin->CtrlList[1]->PictureIndex = 5;
        drawn = 0;
        Pixel(0, 0);
        EXPECT_GT(drawn, 0);
    }
}

} // namespace

} // namespace tovrel::test

namespace tovrel::test {

namespace {

// Backend whose answer about layered-window support each case sets, so the fade can be tested with
// and without it.
class TLayeredBackend : public TBackend {
public:
    bool LayeredWindowsAvailable() override { return layered; }
    bool layered = true;
};

TEST_F(OfficeComboTest, TheDropDownFadesInOnTheClockWhereLayeredWindowsExist)
{
    struct Case {
        const char* Name;
        bool Layered, Animation;
        std::vector<int> Alphas; // after opening, then after each 10-ms step
        bool AlphaEntry;
    };
    const Case cases[] = {
        {"fade", true, true, {0, 10, 20}, true},
        {"no animation", true, false, {150, 150, 150}, true},
        {"no compositor", false, true, {-1, -1, -1}, true},
        {"no alpha entry: opaque", true, true, {255, 255, 255}, false},
    };
    TProgramLayerEntries entries;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Whether the program layer has the alpha entry; without it the list is expected fully
        // opaque.
        TProgramLayerEntries::Bind(c.AlphaEntry);
        auto backend = std::make_shared<TLayeredBackend>();
        backend->layered = c.Layered;
        SetBackend(backend);
        auto shown = ShownForm(0, 0, 300, 300);
        auto* combo = Placed<TskSkinOfficeComboBox>(*shown, Bounds(kLeft, kTop, 120, 41));
        combo->Items()->Add();
        combo->AlphaBlend = true;
        combo->AlphaBlendValue = 150;
        combo->AlphaBlendAnimation = c.Animation;
        Pump();
        combo->DropDown();
        EXPECT_EQ(c.Alphas, LayeredAlphas(combo->ListBox()->Handle(), 3, 10));
        // The list's shadow is shown only where layered windows exist, and hidden again after
        // CloseUp.
        EXPECT_EQ(c.Layered, combo->ListBox()->Shadow().Visible());
        // Twenty 10-ms steps, 200 ms in all: at 10 alpha per step the fade reaches 150 after 150
        // ms, so every case has settled by the check.
        for (int i = 0; i < 20; ++i) {
            clock->Advance(10);
            Pump();
        }
        EXPECT_EQ(c.Layered ? 150 : 255, combo->ListBox()->FadeAlpha());
        combo->CloseUp(false);
        EXPECT_FALSE(combo->ListBox()->Shadow().Visible());
    }
}

} // namespace

} // namespace tovrel::test
