/*
 * Drives a skinned combo box through the program's message loop with injected keys and mouse
 * input, a controllable clock and pixel reads. The tests check the event order, the chosen item
 * and text, where the drop-down list opens and how it fades in, and how the box is drawn from the
 * default look and from skins. Most tests use the fixture's box of twenty size and word items,
 * with item 2 chosen and the focus on it. The box records its events as text in Log, and the
 * fixture clears that log after setup so each test sees only its own events. Table-driven tests
 * loop over their cases inside one test and name the failing case with SCOPED_TRACE.
 */
#include "skin/controls/SkinComboBox.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "../ProgramLayerEntries.h"
#include "EdgePixels.h"
#include "RecordingCombo.h"
#include "platform/ctrls/Edit.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Wm.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/stored/StoredSkins.h"

#include <functional>
#include <string>
#include <vector>

namespace tovrel::test {

namespace {

// The editable style on a plain edit, as a descendant supplies its edit part.
class EditableCombo : public RecordingCombo {
public:
    using RecordingCombo::RecordingCombo;
    // Counts the calls to CreateEditControl, so a test can see whether switching to the edit style
    // builds a new edit part.
    int EditsMade = 0;

protected:
    TWinControl* CreateEditControl() override
    {
        ++EditsMade;
        auto* edit = new TEdit(this);
        edit->SetParent(this);
        // Passes every change of the edit's text on to the combo box. The editable-style test
        // relies on this: setting the edit's text changes the box's text and its list selection.
        edit->OnChange = [this, edit](TObject*) { EditTextChanged(edit->Text()); };
        return edit;
    }
};

// Twenty items: sixteen sizes in list order, then four words (items 16 to 19) that the typing
// tests search by initial. Item 2, "720x480", is the one the fixture chooses.
const char* const kSizes[] = {"320x240",   "640x480",   "720x480",  "720x576",   "800x600",   "1024x768",  "1280x720",
                              "1280x1024", "1366x768",  "1440x900", "1600x1200", "1920x1080", "2048x1080", "2560x1440",
                              "3840x2160", "4096x2160", "Bravo",    "brick",     "Brown",     "camera"};

// A combo box of 120 x 20 at (10, 10) with 20 items, item 2 chosen.
class SkinComboBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 400, 400);
        combo = Placed<RecordingCombo>(*form, Bounds(10, 10, 120, 20));
        for (const char* size : kSizes)
            combo->Items()->Add(size);
        combo->SetItemIndex(2);
        combo->SetFocus();
        // Pumps so that the events caused by setup and focusing are logged now and then cleared,
        // not counted against the test.
        Pump();
        combo->Log.clear();
    }
    // Converts a point in the box's client area to screen coordinates, which injected mouse input
    // needs.
    TPoint OnBox(int x, int y) { return combo->ClientToScreen(Point(x, y)); }
    // A point on row `row` of the open list.
    TPoint OnRow(int row)
    {
        // The point lies 5 pixels in from the left of that row's rectangle in the inner list box,
        // at its vertical middle, given in screen coordinates.
        TskListBox& inner = *combo->ListBox()->ListBox;
        const TRect r = inner.ItemRect(row);
        return inner.ClientToScreen(Point(r.Left + 5, (r.Top + r.Bottom) / 2));
    }
    void Type(char16_t c)
    {
        // Sends the character straight to the box rather than injecting a key, so no key-down or
        // key-up message is generated; the pump then runs whatever messages follow from it.
        combo->Perform(WM_CHAR, c, 0);
        Pump();
    }

    std::unique_ptr<TForm> form;
    RecordingCombo* combo = nullptr;
};

// Injects a press and a release, then processes the queue so the key is handled before the caller
// checks anything.
void PressKey(UINT vk)
{
    InjectKey(vk, true);
    InjectKey(vk, false);
    Application->ProcessMessages();
}

// One notch towards the user: a negative delta in the high word.
const WPARAM kWheelTowards = WPARAM(std::uint32_t(-120) << 16);

// One event case: an action on the box, the log it must leave (each event followed by a space),
// and the box's text afterwards.
struct EventCase {
    const char* Name;
    std::function<void(RecordingCombo&)> Act;
    const char* Log;
    const char* Text;
};

// Each case starts from item 2, "720x480". The down and up keys and one wheel notch towards the
// user move one item (2 to 3, "720x576", or 2 to 1, "640x480"). Setting item 5 in the open list
// gives "1024x768". An empty log marks cases where nothing may fire, such as setting the same text
// or clearing the items. An index of -1 leaves the text as it was.
const EventCase kEventCases[] = {
    {"the same index", [](RecordingCombo& c) { c.SetItemIndex(2); }, "click Change ", "720x480"},
    {"another index", [](RecordingCombo& c) { c.SetItemIndex(3); }, "change click Change ", "720x576"},
    {"no index", [](RecordingCombo& c) { c.SetItemIndex(-1); }, "click Change ", "720x480"},
    {"another item with the same text",
     [](RecordingCombo& c) {
         // Adds a duplicate of the chosen text at the end and chooses it. The index changes but
         // the text does not, and the log equals that of the same-index case.
         c.Items()->Add("720x480");
         c.SetItemIndex(c.Items()->Count() - 1);
     },
     "click Change ", "720x480"},
    {"text set to another", [](RecordingCombo& c) { c.SetText("x"); }, "change ", "x"},
    {"text set to the same", [](RecordingCombo& c) { c.SetText("720x480"); }, "", "720x480"},
    {"text differing in case", [](RecordingCombo& c) { c.SetText("720X480"); }, "change ", "720X480"},
    {"items cleared", [](RecordingCombo& c) { c.Items()->Clear(); }, "", "720x480"},
    {"empty list dropped down",
     [](RecordingCombo& c) {
         c.Items()->Clear();
         c.DropDown();
     },
     "", "720x480"},
    {"down key", [](RecordingCombo&) { PressKey(VK_DOWN); }, "change click Change ", "720x576"},
    {"up key", [](RecordingCombo&) { PressKey(VK_UP); }, "change click Change ", "640x480"},
    {"opened and accepted unchanged",
     [](RecordingCombo& c) {
         c.DropDown();
         PressKey(VK_RETURN);
     },
     "dropdown click Change closeup ", "720x480"},
    {"opened, moved and accepted",
     [](RecordingCombo& c) {
         c.DropDown();
         c.ListBox()->SetItemIndex(5);
         PressKey(VK_RETURN);
     },
     "dropdown change click Change closeup ", "1024x768"},
    {"opened, moved and cancelled",
     [](RecordingCombo& c) {
         c.DropDown();
         c.ListBox()->SetItemIndex(5);
         // Escape drops the moved highlight: the log holds only the drop-down, and the text stays
         // "720x480".
         PressKey(VK_ESCAPE);
     },
     "dropdown ", "720x480"},
    {"wheel towards the user", [](RecordingCombo& c) { c.Perform(WM_MOUSEWHEEL, kWheelTowards, 0); },
     "change click Change ", "720x576"},
    {"wheel while open moves only the highlight",
     [](RecordingCombo& c) {
         c.DropDown();
         c.Perform(WM_MOUSEWHEEL, kWheelTowards, 0);
         // The notch moves the open list's highlight from 2 to 3, while the box's text and log
         // stay as they were.
         EXPECT_EQ(3, c.ListBox()->ItemIndex());
     },
     "dropdown ", "720x480"},
    {"down key while open",
     [](RecordingCombo& c) {
         c.DropDown();
         // Unlike the wheel, the down key on an open list chooses at once. Its log has no closeup
         // entry, and the loop's CloseUp(false) closes any list still open.
         PressKey(VK_DOWN);
     },
     "dropdown change click Change ", "720x576"},
};

} // namespace

TEST_F(SkinComboBoxTest, EventsComeInTheirOrder)
{
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(c.Name);
        // Rebuilds the form and the box for each case by running the fixture's setup again, so
        // every case starts from item 2 with an empty log.
        SetUp();
        c.Act(*combo);
        EXPECT_EQ(c.Log, combo->Log);
        EXPECT_EQ(c.Text, combo->Text());
        // Closes any list the case left open before the form goes. form.reset() then destroys the
        // form and the box with it, and the pump handles what that queues.
        combo->CloseUp(false);
        form.reset();
        Pump();
    }
}

TEST_F(SkinComboBoxTest, NothingButOnChangeFiresWhileTheFormLoads)
{
    // While the form loads, choosing an item logs only "change ", and choosing the same index
    // again logs nothing. After EndLoading the text shows the item chosen during loading, and
    // choosing the same index now logs "click Change ", as in the event table.
    form->BeginLoading();
    auto* loading = Placed<RecordingCombo>(*form, Bounds(10, 40, 120, 20));
    loading->Items()->Add("a");
    loading->Items()->Add("b");
    loading->SetItemIndex(1);
    EXPECT_EQ("change ", loading->Log);
    loading->Log.clear();
    loading->SetItemIndex(1);
    EXPECT_EQ("", loading->Log);
    form->EndLoading();
    EXPECT_EQ("b", loading->Text());
    loading->SetItemIndex(1);
    EXPECT_EQ("click Change ", loading->Log);
}

// A key case: the starting item, the keys pressed in turn through the fixture's Key helper, and
// the item expected afterwards. The list must stay closed.
struct KeyCase {
    const char* Name;
    int From;
    std::vector<UINT> Keys;
    int To;
};

// With items 0 to 19 and a start at item 10, page up goes to 1 and page down to 17. A second press
// clamps at 0 or 19 because the step would pass the end. Up and left at the first item, down and
// right at the last, and home, end and F4 change nothing.
const KeyCase kKeyCases[] = {
    {"page up by nine", 10, {VK_PRIOR}, 1},
    {"page up to the first", 10, {VK_PRIOR, VK_PRIOR}, 0},
    {"page down by seven", 10, {VK_NEXT}, 17},
    {"page down to the last", 10, {VK_NEXT, VK_NEXT}, 19},
    {"up stops at the first", 0, {VK_UP, VK_LEFT}, 0},
    {"down stops at the last", 19, {VK_DOWN, VK_RIGHT}, 19},
    {"home and end do nothing", 10, {VK_HOME, VK_END, VK_F4}, 10},
};

TEST_F(SkinComboBoxTest, KeysStepThroughTheItems)
{
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.Name);
        // The cases share the fixture's box, and each sets its own start item first, so the
        // previous case's result does not carry over.
        combo->SetItemIndex(c.From);
        for (UINT key : c.Keys)
            Key(key);
        EXPECT_EQ(c.To, combo->ItemIndex());
        EXPECT_FALSE(combo->DroppedDown());
    }
}

TEST_F(SkinComboBoxTest, AltArrowsOpenAndCloseTheList)
{
    // Alt is held through the arrow press: its down and up are injected around the Key call.
    InjectKey(VK_MENU, true);
    Key(VK_DOWN);
    InjectKey(VK_MENU, false);
    Pump();
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(combo->IsPopupVisible());
    // The box keeps the focus while the list is open.
    EXPECT_TRUE(combo->Focused());
    InjectKey(VK_MENU, true);
    Key(VK_UP);
    InjectKey(VK_MENU, false);
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    // Opening logs "dropdown "; closing with Alt+Up adds nothing to the log.
    EXPECT_EQ("dropdown ", combo->Log);
}

// A typing case: whether auto-completion is on, the characters typed, the clock advance after each
// one, and the item chosen after each character.
struct TypeCase {
    const char* Name;
    bool AutoComplete;
    std::u16string Keys;
    int PauseMs; // between keys
    std::vector<int> Found;
};

// Items 16 to 19 are "Bravo", "brick", "Brown" and "camera".
const TypeCase kTypeCases[] = {
    {"keys in quick succession extend the search", true, u"bro", 100, {16, 16, 18}},
    {"499 ms still extend it", true, u"bro", 499, {16, 16, 18}},
    {"a pause of 500 ms starts afresh from the next item", true, u"bb", 500, {16, 17}},
    {"the same letter twice quickly searches the doubled text", true, u"bb", 100, {16, 16}},
    {"without completion each key searches from the next item", false, u"bbbb", 100, {16, 17, 18, 16}},
    {"backspace does not block the search", true, u"\bb", 100, {2, 16}},
    {"no match keeps the item", true, u"z", 100, {2}},
};

TEST_F(SkinComboBoxTest, TypingSearchesByPrefixOnTheClock)
{
    // With completion, "b" finds 16 "Bravo", "br" keeps it, and "bro" jumps to 18 "Brown". After a
    // pause of 500 ms the second "b" searches from 17 and finds "brick". Without completion each
    // "b" searches from the next item and wraps past 19 "camera" back to 16.
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.Name);
        combo->SetAutoComplete(c.AutoComplete);
        combo->SetItemIndex(2);
        // Advances the clock by a second before the first key, so the keys of the previous case
        // lie outside the 500-ms window.
        clock->Advance(1000);
        std::vector<int> found;
        for (char16_t key : c.Keys) {
            Type(key);
            found.push_back(combo->ItemIndex());
            clock->Advance(std::uint64_t(c.PauseMs));
        }
        EXPECT_EQ(c.Found, found);
    }
}

TEST_F(SkinComboBoxTest, DraggingFromTheBoxIntoTheListChoosesOnRelease)
{
    InjectMouseMove(OnBox(50, 10));
    // The press on the box opens the list without a release. The button stays down while the
    // pointer moves on to row 4.
    InjectMouseButton(0, true, OnBox(50, 10));
    Pump();
    ASSERT_TRUE(combo->DroppedDown());
    // The list opens with its first row on the chosen item.
    EXPECT_EQ(2, combo->ListBox()->TopIndex());
    const TPoint row = OnRow(4);
    InjectMouseMove(row);
    Pump();
    // Hovering with the button down moves only the list's highlight; the box still shows item 2.
    EXPECT_EQ(4, combo->ListBox()->ItemIndex());
    EXPECT_EQ("720x480", combo->Text());
    // The pointer moves on before the program gets to the release: the
    // release is judged where it happened.
    InjectMouseButton(0, false, row);
    // This move is queued after the release, so when the pump runs, the pointer is already off the
    // list.
    InjectMouseMove(OnBox(50, 300));
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ("800x600", combo->Text());
    // One full choice, in this order: open, highlight change, choose, close.
    EXPECT_EQ("dropdown change click Change closeup ", combo->Log);
}

TEST_F(SkinComboBoxTest, ClickOpensAndAClickOnARowChooses)
{
    // (110, 10) lies on the drop button, which spans x 101 to 117 in the default look.
    Click(OnBox(110, 10));
    ASSERT_TRUE(combo->DroppedDown());
    // The list shows the chosen item (2) in its first row.
    const TPoint row = OnRow(5);
    InjectMouseMove(row);
    Click(row);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(5, combo->ItemIndex());
    EXPECT_EQ("1024x768", combo->Text());
    EXPECT_TRUE(combo->Focused());
    // A press on the box of an open list closes it without choosing.
    Click(OnBox(110, 10));
    ASSERT_TRUE(combo->DroppedDown());
    InjectMouseMove(OnRow(6));
    // The pointer is first moved over row 6, then a press lands on the item face at (50, 10). The
    // list closes and item 5 stays chosen.
    Click(OnBox(50, 10));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(5, combo->ItemIndex()); // Also on the frame, outside the item and the button.
    Click(OnBox(110, 10));
    ASSERT_TRUE(combo->DroppedDown());
    // (0, 0) is the pixel of the box's frame.
    Click(OnBox(0, 0));
    EXPECT_FALSE(combo->DroppedDown());
}

// The whole box as drawn takes a press: every pixel of its edge opens the
// list, in the default look and each stored skin, in the fixed and the
// tool-button style, and on the button's column in the edit style.
TEST_F(SkinComboBoxTest, APressOnAnyEdgePixelOfTheBoxOpensTheList)
{
    std::vector<std::unique_ptr<TskSkinData>> skins;
    // A null entry stands for the default look, followed by one entry for each stored user skin.
    skins.push_back(nullptr);
    for (const TStoredSkinFile& file : StoredSkinFiles(TStoredSkinRole::User))
        skins.push_back(LoadStoredSkin(file));
    for (const auto& skin : skins) {
        for (const char* style : {"fixed", "tool button", "edit"}) {
            SCOPED_TRACE(std::string(skin ? "skinned, " : "default look, ") + style);
            // Two items: the list is only opened and closed.
            auto* box = Placed<EditableCombo>(*form, Bounds(10, 60, 90, 20));
            box->Items()->Add(kSizes[0]);
            box->Items()->Add(kSizes[1]);
            box->SetToolButtonStyle(std::string_view(style) == "tool button");
            if (std::string_view(style) == "edit")
                box->SetStyle(skcbEditStyle);
            box->SetSkinData(skin.get());
            box->ChangeSkinData();
            Pump();
            // EdgePixels gives points relative to the box's window; each one is converted to the
            // screen and pressed.
            for (const TPoint p : EdgePixels(*box)) {
                // A second on the clock between presses keeps consecutive clicks apart. Giving the
                // focus back to the form makes each press start with the box unfocused.
                clock->Advance(1000);
                form->SetFocus();
                const TPoint at = WindowPointToScreen(box->Handle(), p);
                InjectMouseMove(at);
                Click(at);
                // Beside the edit part the press gives the edit the focus.
                if (box->EditPart() && p.X < box->ItemArea().R.Right) {
                    EXPECT_TRUE(box->EditPart()->Focused()) << "pressed at " << p.X << "," << p.Y;
                    continue;
                }
                EXPECT_TRUE(box->DroppedDown()) << "pressed at " << p.X << "," << p.Y;
                // Closes the list without choosing, so the next press opens it again rather than
                // closing it.
                box->CloseUp(false);
                Pump();
            }
            // The box is freed here so the next style and skin start with a new box at the same
            // place.
            delete box;
            Pump();
        }
    }
}

TEST_F(SkinComboBoxTest, DraggingBelowTheListScrollsEvery25Ms)
{
    InjectMouseMove(OnBox(50, 10));
    InjectMouseButton(0, true, OnBox(50, 10));
    InjectMouseMove(OnRow(2));
    Pump();
    // A point 30 pixels below the open list's bottom edge, taken in the list's own coordinates and
    // converted to the screen.
    const TPoint below = combo->ListBox()->ClientToScreen(Point(10, combo->ListBox()->Height() + 30));
    InjectMouseMove(below);
    Pump();
    ASSERT_EQ(2, combo->AutoScrollMode());
    const int from = combo->ListBox()->ItemIndex();
    // Two steps of 25 ms move the highlight two items down.
    clock->Advance(25);
    Pump();
    clock->Advance(25);
    Pump();
    EXPECT_EQ(from + 2, combo->ListBox()->ItemIndex());
    // Thirty more steps would pass the last item, so the highlight stops at 19.
    for (int i = 0; i < 30; ++i) {
        clock->Advance(25);
        Pump();
    }
    EXPECT_EQ(19, combo->ListBox()->ItemIndex());
    // Released away from the list after visiting it: cancelled.
    InjectMouseButton(0, false, below);
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(2, combo->ItemIndex());
}

TEST_F(SkinComboBoxTest, ListSizeAndPlace)
{
    // With twenty items the list is as wide as the box (120) and tall enough for eight rows. Its
    // top-left corner sits at the box's bottom-left, client point (0, 20).
    combo->DropDown();
    TskPopupListBox& popup = *combo->ListBox();
    EXPECT_EQ(120, popup.Width());
    EXPECT_EQ(popup.CalcHeight(8), popup.Height());
    EXPECT_EQ(combo->ClientToScreen(Point(0, 20)), popup.ClientToScreen(Point(0, 0)));
    combo->CloseUp(false);
    // Near the bottom of the screen the list opens above the box.
    combo->SetTop(form->Height() - 25);
    // Puts the form's bottom at the screen's bottom edge, with the box near the form's bottom, so
    // the list cannot fit below the box.
    form->SetTop(GetSystemMetrics(SM_CYSCREEN) - form->Height());
    combo->Items()->Clear();
    // With three items the list is three rows tall, and its bottom edge meets the box's top edge.
    for (int i = 0; i < 3; ++i)
        combo->Items()->Add(kSizes[i]);
    combo->DropDown();
    EXPECT_EQ(popup.CalcHeight(3), popup.Height());
    EXPECT_EQ(combo->ClientToScreen(Point(0, 0)).Y, popup.ClientToScreen(Point(0, popup.Height())).Y);
}

TEST_F(SkinComboBoxTest, TheListOpensAboveAFormThatStaysOnTop)
{
    form->SetFormStyle(fsStayOnTop);
    Pump();
    combo->DropDown();
    const TPoint inList = combo->ListBox()->ClientToScreen(Point(5, 5));
    // The root window under a point inside the list must be the list itself, so no part of the
    // stay-on-top form covers it.
    EXPECT_EQ(combo->ListBox()->Handle(), GetAncestor(WindowFromPoint(inList), GA_ROOT));
    combo->CloseUp(false);
}

TEST_F(SkinComboBoxTest, LosingTheFocusClosesWithoutChoosing)
{
    combo->DropDown();
    // Moves the highlight to 7 in the open list, then takes the focus away. The list closes and
    // its highlight goes back to the chosen item 2.
    combo->ListBox()->SetItemIndex(7);
    form->SetFocus();
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(2, combo->ListBox()->ItemIndex());
}

// The box drawn in the default look and from two stored skins.
TEST_F(SkinComboBoxTest, BoxFromEachLook)
{
    // The default geometry of the 120 x 20 box: the item face spans x 2 to 99, the drop button x
    // 101 to 117, and both span y 2 to 17.
    EXPECT_EQ(Rect(101, 2, 118, 18), combo->DropButton().R);
    EXPECT_EQ(Rect(2, 2, 100, 18), combo->ItemArea().R);
    const auto files = StoredSkinFiles(TStoredSkinRole::User);
    // The test needs at least two stored user skins.
    std::unique_ptr<TskSkinData> skins[2] = {LoadStoredSkin(files.at(0)), LoadStoredSkin(files.at(1))};
    // The form takes the focus, so the box is drawn unfocused.
    form->SetFocus();
    Pump();
    for (TskSkinData* skin : {static_cast<TskSkinData*>(nullptr), skins[0].get(), skins[1].get()}) {
        SCOPED_TRACE(skin ? "skinned" : "default look");
        combo->SetSkinData(skin);
        combo->ChangeSkinData();
        form->Repaint();
        Pump();
        const TPoint at{combo->Left(), combo->Top()};
        // In the default look, counting from the box's top-left: the frame is in shadow colour,
        // then comes face colour, then window colour at the item, and shadow again at x 101, the
        // button's left edge.
        if (!skin) {
            EXPECT_EQ(ColorToRGB(clBtnShadow), PixelAt(*form, at.X, at.Y));
            EXPECT_EQ(ColorToRGB(clBtnFace), PixelAt(*form, at.X + 1, at.Y + 1));
            EXPECT_EQ(ColorToRGB(clWindow), PixelAt(*form, at.X + 2, at.Y + 2));
            EXPECT_EQ(ColorToRGB(clBtnShadow), PixelAt(*form, at.X + 101, at.Y + 2));
            continue;
        }
        // Skinned, the box's top-left pixel must be the top-left pixel of the entry's skin
        // rectangle in its picture.
        const TskSkinControlGeometry& g = combo->Geometry();
        ASSERT_NE(nullptr, g.Picture);
        TCanvas& picture = *g.Picture->Canvas();
        EXPECT_EQ(ColorToRGB(picture.Pixels(g.SkinRect.Left, g.SkinRect.Top)), PixelAt(*form, at.X, at.Y));
        // The item face: the left piece of the entry's item picture.
        const TRect item = combo->ItemArea().R;
        EXPECT_EQ(ColorToRGB(picture.Pixels(combo->Look.SItemRect.Left, combo->Look.SItemRect.Top)),
                  PixelAt(*form, at.X + item.Left, at.Y + item.Top));
        // The hot button is the entry's hot button picture.
        const TRect button = combo->DropButton().R;
        // The pointer three pixels inside the button makes the button hot before the repaint.
        InjectMouseMove(OnBox(button.Left + 3, button.Top + 3));
        Pump();
        form->Repaint();
        Pump();
        EXPECT_EQ(
            ColorToRGB(picture.Pixels(combo->Look.ActiveButtonRect.Left + 1, combo->Look.ActiveButtonRect.Top + 1)),
            PixelAt(*form, at.X + button.Left + 1, at.Y + button.Top + 1));
        // Moves the pointer away, so the next look starts with the button not hot.
        InjectMouseMove(Point(380, 380));
        Pump();
    }
}

TEST_F(SkinComboBoxTest, FocusedDefaultFaceIsHighlighted)
{
    form->Repaint();
    Pump();
    // (98, 10) in the box lies on the item face (x 2 to 99). While the box has the focus it is
    // painted in the highlight colour; once the form has the focus, in the window colour.
    EXPECT_EQ(ColorToRGB(clHighlight), PixelAt(*form, combo->Left() + 98, combo->Top() + 10));
    form->SetFocus();
    form->Repaint();
    Pump();
    EXPECT_EQ(ColorToRGB(clWindow), PixelAt(*form, combo->Left() + 98, combo->Top() + 10));
}

TEST_F(SkinComboBoxTest, EditableStyleOnAnEditPartFromADescendant)
{
    auto* editable = Placed<EditableCombo>(*form, Bounds(10, 60, 120, 20));
    for (const char* size : kSizes)
        editable->Items()->Add(size);
    // Setting the edit style twice builds the edit part only once.
    editable->SetStyle(skcbEditStyle);
    editable->SetStyle(skcbEditStyle);
    ASSERT_EQ(1, editable->EditsMade);
    ASSERT_NE(nullptr, editable->EditPart());
    // Choosing puts the item into the edit part, and the events stay in order.
    editable->SetItemIndex(3);
    EXPECT_EQ("720x576", editable->EditPart()->Text());
    EXPECT_EQ("change click Change ", editable->Log);
    // Text from the edit part: the list selects the first item it begins.
    editable->Log.clear();
    editable->EditPart()->SetText("128");
    EXPECT_EQ("128", editable->Text());
    // "128" begins item 6, "1280x720", the first such item; "1280x1024" at item 7 also begins with
    // it.
    EXPECT_EQ(6, editable->ListBox()->ItemIndex());
    // Text from the edit part logs no click, unlike choosing an item.
    EXPECT_EQ("change Change ", editable->Log);
    // Back to the fixed style: the edit part goes.
    editable->SetStyle(skcbFixedStyle);
    EXPECT_EQ(nullptr, editable->EditPart());
}

// A box keeping the skin's size: its painted copy shows the hot frame while
// it has the focus, and disabled, its item is written in the colour the skin
// gives disabled edits.
TEST_F(SkinComboBoxTest, ASkinSizedBoxCopiesItsHotFrameAndGreysInTheEditsColour)
{
    // Builds a skin by hand, owned by the form. Picture 0 is red on its top half, which is the
    // entry's normal rectangle, and lime on its bottom half, which is the active rectangle.
    auto* skin = new TskSkinData(form.get());
    auto picture = std::make_unique<TBitmap>(60, 40);
    picture->Canvas()->Brush()->SetColor(clRed);
    picture->Canvas()->FillRect(Rect(0, 0, 60, 20));
    picture->Canvas()->Brush()->SetColor(clLime);
    picture->Canvas()->FillRect(Rect(0, 20, 60, 40));
    skin->FActivePictures.push_back(std::move(picture));
    auto entry = std::make_unique<TskDataSkinComboBox>("combobox");
    entry->PictureIndex = 0;
    entry->SkinRect = Rect(0, 0, 60, 20);
    entry->ActiveSkinRect = Rect(0, 20, 60, 40);
    entry->LTPoint = {5, 0};
    entry->RTPoint = {55, 0};
    entry->ClRect = Rect(3, 3, 57, 17);
    entry->ItemTextRect = Rect(3, 2, 40, 18);
    skin->CtrlList.push_back(std::move(entry));
    // A separate edit entry gives the disabled text colour. Blue differs from both picture
    // colours, so any blue pixel found comes from the text.
    auto edit = std::make_unique<TskDataSkinEditControl>("edit");
    edit->DisabledFontColor = clBlue;
    skin->CtrlList.push_back(std::move(edit));
    skin->Empty = false;
    combo->SetSkinData(skin);
    combo->SetFocus();
    Pump();
    ASSERT_TRUE(combo->UseSkinSize());
    TBitmap copy(combo->Width(), combo->Height());
    // The focused box paints the copy from the active half, so pixel (1, 1) is lime rather than
    // red.
    combo->PaintSkinTo(*copy.Canvas(), 0, 0, "720x480");
    EXPECT_EQ(ColorToRGB(clLime), ColorToRGB(copy.Canvas()->Pixels(1, 1)));

    combo->SetEnabled(false);
    form->Repaint();
    Pump();
    const TRect item = combo->ItemArea().R;
    bool blue = false;
    // Scans the whole item face for any pixel near blue, since the test does not fix which pixels
    // the text covers.
    for (int x = item.Left; x < item.Right && !blue; ++x)
        for (int y = item.Top; y < item.Bottom && !blue; ++y)
            blue = NearColour(PixelAt(*form, combo->Left() + x, combo->Top() + y), ColorToRGB(clBlue));
    EXPECT_TRUE(blue);
}

// A stretched box under the pointer draws its item from the hot item picture,
// also where the skin gives no normal one.
TEST_F(SkinComboBoxTest, AStretchedHotItemNeedsNoNormalItemPicture)
{
    // The picture is red except for the yellow block at (0, 20, 40, 36), which is the entry's hot
    // item rectangle. The entry has no normal item rectangle.
    auto* skin = new TskSkinData(form.get());
    auto picture = std::make_unique<TBitmap>(60, 40);
    picture->Canvas()->Brush()->SetColor(clRed);
    picture->Canvas()->FillRect(Rect(0, 0, 60, 40));
    picture->Canvas()->Brush()->SetColor(clYellow);
    picture->Canvas()->FillRect(Rect(0, 20, 40, 36));
    skin->FActivePictures.push_back(std::move(picture));
    auto entry = std::make_unique<TskDataSkinComboBox>("combobox");
    entry->PictureIndex = 0;
    entry->SkinRect = Rect(0, 0, 60, 20);
    entry->ActiveSkinRect = Rect(0, 0, 60, 20);
    entry->ClRect = Rect(3, 3, 57, 17);
    entry->ButtonRect = Rect(42, 3, 57, 17);
    entry->ActiveItemRect = Rect(0, 20, 40, 36);
    entry->ItemTextRect = Rect(3, 3, 37, 13);
    skin->CtrlList.push_back(std::move(entry));
    skin->Empty = false;
    // Turns off the skin's size before the skin is set, so the 120 x 20 box is stretched from the
    // 60 x 20 entry.
    combo->SetUseSkinSize(false);
    combo->SetSkinData(skin);
    form->SetFocus();
    // (5, 10) lies on the item face. The form has the focus, so only the hover makes the item hot.
    InjectMouseMove(OnBox(5, 10));
    Pump();
    form->Repaint();
    Pump();
    const TRect item = combo->ItemArea().R;
    EXPECT_EQ(ColorToRGB(clYellow), PixelAt(*form, combo->Left() + item.Left + 1, combo->Top() + item.Top + 1));
}

// Painted elsewhere with a text of the caller's, a tool-button box keeps the
// shown item's image in front of that text.
TEST_F(SkinComboBoxTest, AToolButtonCopyKeepsTheItemsImage)
{
    const TColor imageColour = clFuchsia;
    auto* images = new TImageList(form.get());
    images->SetSize(6, 6);
    TBitmap image(6, 6);
    image.Canvas()->Brush()->SetColor(imageColour);
    image.Canvas()->FillRect(Rect(0, 0, 6, 6));
    // Three identical 6 x 6 fuchsia images; the chosen item 2 has the third.
    for (int i = 0; i < 3; ++i)
        images->Add(&image, nullptr);
    combo->SetImages(images);
    combo->SetToolButtonStyle(true);
    form->SetFocus();
    Pump();
    TBitmap copy(combo->Width(), combo->Height());
    // Passes a text that is not the chosen item's, so the image must come from the shown item and
    // not from the text.
    combo->PaintSkinTo(*copy.Canvas(), 0, 0, "other");
    // The text area starts at (2, 2); the image is centred in its height.
    EXPECT_EQ(ColorToRGB(imageColour), ColorToRGB(copy.Canvas()->Pixels(4, combo->Height() / 2)));
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(ControlTest, TheComboBoxListFadesInAtEveryOpeningWhereLayeredWindowsExist)
{
    // A fade case: whether layered windows exist, whether the list is translucent, whether it
    // animates, the alphas expected, and whether the program's alpha entry exists.
    struct Case {
        const char* Name;
        bool Layered, Translucent, Animation;
        std::vector<int> Alphas; // after opening, then after each 10-ms step; -1: opaque
        bool AlphaEntry;
    };
    // "fade" starts at 0 and rises by 13 with each 10-ms step. Without animation the list is at
    // 200, the AlphaBlendValue, from the start. With translucency off, or without layered windows,
    // it is opaque. Without the alpha entry it reads 255.
    const Case cases[] = {
        {"fade", true, true, true, {0, 13, 26}, true},
        {"translucent at once", true, true, false, {200, 200, 200}, true},
        {"opaque", true, false, true, {-1, -1, -1}, true},
        {"no compositor", false, true, true, {-1, -1, -1}, true},
        {"no alpha entry: opaque", true, true, true, {255, 255, 255}, false},
    };
    TProgramLayerEntries entries;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The alpha entry is bound or left out, and a new backend states whether layered windows
        // exist, before the form and the box are built.
        TProgramLayerEntries::Bind(c.AlphaEntry);
        auto backend = std::make_shared<TLayeredBackend>();
        backend->layered = c.Layered;
        SetBackend(backend);
        auto shown = ShownForm(0, 0, 300, 300);
        auto* combo = Placed<TskSkinComboBox>(*shown, Bounds(10, 10, 120, 20));
        combo->Items()->Add("a");
        combo->Items()->Add("b");
        combo->AlphaBlendValue = 200;
        combo->SetAlphaBlendAnimation(c.Animation);
        // Opened once translucent, so that "opaque" shows the style going again.
        combo->AlphaBlend = true;
        combo->DropDown();
        combo->CloseUp(false);
        combo->AlphaBlend = c.Translucent;
        // Two openings check that the fade starts again at each one.
        for (int opening = 0; opening < 2; ++opening) {
            combo->DropDown();
            EXPECT_EQ(c.Alphas, LayeredAlphas(combo->ListBox()->Handle(), 3, 10)) << "opening " << opening;
            // The list's shadow shows exactly when layered windows exist, and it is hidden after
            // closing.
            EXPECT_EQ(c.Layered, combo->ListBox()->Shadow().Visible());
            // Twenty steps of 10 ms, 200 ms in all, are longer than a rise of 13 per step to 200
            // takes.
            for (int i = 0; i < 20; ++i) {
                clock->Advance(10);
                Pump();
            }
            combo->CloseUp(false);
            EXPECT_FALSE(combo->ListBox()->Shadow().Visible());
        }
    }
}

TEST_F(SkinComboBoxTest, AnEraseFromOutsideAPaintGetsTheWholeBox)
{
    TBitmap image(combo->Width(), combo->Height());
    image.Canvas()->Brush()->SetColor(clLime);
    image.Canvas()->FillRect(Rect(0, 0, combo->Width(), combo->Height()));
    // An erase sent outside a paint, with the device context of a lime-filled bitmap, must be
    // handled (it returns 1) and paint the box over the lime. At y 10, column 0 gets the frame and
    // column 1 the face.
    EXPECT_EQ(1, combo->Perform(WM_ERASEBKGND, WPARAM(image.Canvas()->Handle()), 0));
    // The default look: a frame, a ring of face colour, then the field.
    EXPECT_EQ(ColorToRGB(clBtnShadow), ColorToRGB(image.Canvas()->Pixels(0, 10)));
    EXPECT_EQ(ColorToRGB(clBtnFace), ColorToRGB(image.Canvas()->Pixels(1, 10)));
}

} // namespace tovrel::test
