/*
 * Tests the skinned check/radio box by building a small skin picture in code, placing boxes on a
 * shown form, driving them with injected mouse and key input, and reading back their state, their
 * click events and the pixels on screen. The picture holds six framed coloured marks in its top
 * row and two plain whole-box images below, all wired into one "checkbox" entry, so each drawn
 * state shows up as a distinct colour. The fixture records the name of every OnClick sender in
 * `clicks`, which lets tests check which boxes reported and in what order. Several tests use no
 * skin data at all to cover the default look and behaviour, and the last one walks every stored
 * user skin.
 */
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/gdi/SysColors.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinTypes.h"
#include "skin/stored/StoredSkins.h"

#include <functional>
#include <string>
#include <vector>

namespace tovrel::test {

namespace {

// The marks of the test skin, each a 10x10 block framed in white (the
// transparent key) at x = 10 * position in row 0 of the picture.
constexpr COLORREF kCheck = RGB(0, 160, 0), kUnCheck = RGB(0, 0, 160), kActiveCheck = RGB(0, 255, 0),
                   kActiveUnCheck = RGB(0, 0, 255), kDisabledCheck = RGB(80, 120, 80),
                   kDisabledUnCheck = RGB(80, 80, 120);
// The whole-box images of the non-flat look: 80x20, normal at y 20, hot at y 40.
// The grayed marks the skin leaves out: checked ones halfway to white (halves to even).
constexpr COLORREF kGrayedActive = RGB(128, 255, 128), kGrayedDisabled = RGB(168, 188, 168);
// Fills of picture rows 20 to 39 and 40 to 59, which the entry uses as its normal and hot
// whole-box images.
constexpr COLORREF kBoxNormal = RGB(200, 200, 200), kBoxHot = RGB(250, 250, 100);

// Cell of mark `position` in the picture's top row; for example, position 3 gives (30, 0, 40, 10).
TRect MarkAt(int position)
{
    return Rect(10 * position, 0, 10 * position + 10, 10);
}

// The picture is 80 x 60: rows 0 to 19 are white with the six marks, and the two lower bands are
// the whole-box images.
std::unique_ptr<TBitmap> MarkPicture()
{
    auto picture = std::make_unique<TBitmap>(80, 60);
    TCanvas& c = *picture->Canvas();
    auto fill = [&](TRect r, COLORREF color) {
        c.Brush()->SetColor(TColor(color));
        c.FillRect(r);
    };
    fill(Rect(0, 0, 80, 20), RGB(255, 255, 255));
    const COLORREF marks[] = {kCheck, kUnCheck, kActiveCheck, kActiveUnCheck, kDisabledCheck, kDisabledUnCheck};
    for (int i = 0; i < 6; ++i) {
        const TRect m = MarkAt(i);
        // Each mark is inset by one pixel, so a white frame stays around it; mark 2 fills (21, 1)
        // to (29, 9).
        fill(Rect(m.Left + 1, m.Top + 1, m.Right - 1, m.Bottom - 1), marks[i]);
    }
    fill(Rect(0, 20, 80, 40), kBoxNormal);
    fill(Rect(0, 40, 80, 60), kBoxHot);
    return picture;
}

// A loaded skin whose "checkbox" entry gives every mark but the grayed ones.
struct CheckSkin {
    // The data is given the form as owner, and `Empty = false` makes it count as loaded.
    explicit CheckSkin(TComponent* owner) : skin(new TskSkinData(owner))
    {
        skin->FActivePictures.push_back(MarkPicture());
        auto e = std::make_unique<TskDataSkinCheckRadioControl>("checkbox");
        e->PictureIndex = 0;
        e->SkinRect = Rect(0, 20, 80, 40);
        e->ActiveSkinRect = Rect(0, 40, 80, 60);
        // A 20 x 20 square on the left holds the mark, and the remaining 60 x 20 holds the text.
        e->CheckImageArea = Rect(0, 0, 20, 20);
        e->TextArea = Rect(20, 0, 80, 20);
        e->CheckImageRect = MarkAt(0);
        e->UnCheckImageRect = MarkAt(1);
        e->ActiveCheckImageRect = MarkAt(2);
        e->ActiveUnCheckImageRect = MarkAt(3);
        e->UnEnabledCheckImageRect = MarkAt(4);
        e->UnEnabledUnCheckImageRect = MarkAt(5);
        // A raw pointer is kept before the move, so tests can still change the entry, such as its
        // Morphing flag.
        entry = e.get();
        skin->CtrlList.push_back(std::move(e));
        skin->Empty = false;
    }
    TskSkinData* skin;
    TskDataSkinCheckRadioControl* entry;
};

class SkinCheckBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The form is 300 x 120 at the origin, so Outside() lands near its far corner and clear of
        // every box placed here.
        form = ShownForm(0, 0, 300, 120);
    }
    void TearDown() override
    {
        form.reset();
        ControlTest::TearDown();
    }

    TskSkinCheckRadioBox* Box(TRect bounds, TskSkinData* skin, const std::string& name = "box")
    {
        auto* box = Placed<TskSkinCheckRadioBox>(*form, bounds);
        box->SetName(name);
        box->SetCanFocused(true);
        box->SetSkinData(skin);
        // Each click appends the sender's name, so one vector records both the count and the order
        // across boxes.
        box->OnClick = [this](TObject* sender) { clicks.push_back(static_cast<TComponent*>(sender)->Name()); };
        return box;
    }
    // The middle of the mark of a flat box drawn with the test skin.
    COLORREF MarkPixel(TskSkinCheckRadioBox& box)
    {
        Pump();
        // A flat box draws its 10 x 10 mark 3 pixels in from its left and centred vertically, and
        // the +5 terms reach its middle. For a box at (10, 10) of height 25, this reads (18, 22).
        return PixelAt(*form, box.Left() + 3 + 5, box.Top() + box.Height() / 2 - 5 + 5);
    }
    // The point lies 10 pixels in from the right edge at mid height, over the text rather than the
    // mark, in screen coordinates.
    static TPoint Inside(TControl& box) { return box.ClientToScreen({box.Width() - 10, box.Height() / 2}); }
    static TPoint Outside() { return {290, 110}; }
    static void Move(TPoint p)
    {
        InjectMouseMove(p);
        Pump();
    }
    static void Button(bool down, TPoint p)
    {
        InjectMouseButton(0, down, p);
        Pump();
    }

    std::unique_ptr<TForm> form;
    std::vector<std::string> clicks;
};

} // namespace

// Each case gets a fresh skin and box, applies one input sequence, then checks the resulting state
// and the colour at the middle of the drawn mark.
TEST_F(SkinCheckBoxTest, MarkFollowsEachInputSequence)
{
    struct Case {
        const char* Name;
        std::function<void(TskSkinCheckRadioBox&)> Input;
        TCheckBoxState State;
        COLORREF Mark;
    } cases[] = {
        {"untouched", [](auto&) {}, cbUnchecked, kUnCheck},
        {"hovered", [](auto& b) { Move(Inside(b)); }, cbUnchecked, kActiveUnCheck},
        {"clicked, mouse still over",
         [](auto& b) {
             Move(Inside(b));
             Click(Inside(b));
         },
         cbChecked, kActiveCheck},
        {"clicked, then left",
         [](auto& b) {
             Move(Inside(b));
             Click(Inside(b));
             Move(Outside());
         },
         cbChecked, kCheck},
        {"released outside",
         [](auto& b) {
             Move(Inside(b));
             // Pressing inside and releasing outside must leave the box unchecked.
             Button(true, Inside(b));
             Move(Outside());
             Button(false, Outside());
         },
         cbUnchecked, kUnCheck},
        {"dragged off and back before release",
         [](auto& b) {
             Move(Inside(b));
             Button(true, Inside(b));
             Move(Outside());
             Move(Inside(b));
             Button(false, Inside(b));
         },
         cbChecked, kActiveCheck},
        {"disabled", [](auto& b) { b.SetEnabled(false); }, cbUnchecked, kDisabledUnCheck},
        {"checked, disabled",
         [](auto& b) {
             b.SetChecked(true);
             b.SetEnabled(false);
         },
         cbChecked, kDisabledCheck},
        {"disabled while hovered",
         [](auto& b) {
             Move(Inside(b));
             b.SetEnabled(false);
         },
         cbUnchecked, kDisabledUnCheck},
        {"space with the focus",
         [](auto& b) {
             b.SetFocus();
             Key(VK_SPACE);
         },
         cbChecked, kCheck},
        {"space twice",
         [](auto& b) {
             b.SetFocus();
             Key(VK_SPACE);
             Key(VK_SPACE);
         },
         cbUnchecked, kUnCheck},
        {"enter does nothing",
         [](auto& b) {
             b.SetFocus();
             Key(VK_RETURN);
         },
         cbUnchecked, kUnCheck},
        {"grayed by a click, mouse over",
         [](auto& b) {
             // With grayed allowed, a click on an unchecked box moves it to grayed, not checked.
             b.SetAllowGrayed(true);
             Move(Inside(b));
             Click(Inside(b));
         },
         cbGrayed, kGrayedActive},
        {"grayed, disabled",
         [](auto& b) {
             b.SetState(cbGrayed);
             b.SetEnabled(false);
         },
         cbGrayed, kGrayedDisabled},
    };
    // After each case the box is deleted before the skin it points to, and the mouse is moved away
    // so no hover state carries into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CheckSkin skin(form.get());
        auto* box = Box(Bounds(10, 10, 150, 25), skin.skin);
        Pump();
        c.Input(*box);
        EXPECT_EQ(c.State, box->State());
        EXPECT_EQ(c.Mark, MarkPixel(*box));
        delete box;
        delete skin.skin;
        Move(Outside());
    }
}

TEST_F(SkinCheckBoxTest, SpaceActsOnReleaseAndOnlyWithTheFocus)
{
    // With no skin data, the box keeps its default look and behaviour.
    auto* box = Box(Bounds(10, 10, 150, 25), nullptr);
    auto* other = Box(Bounds(10, 50, 150, 25), nullptr, "other");
    other->SetFocus();
    Key(VK_SPACE);
    EXPECT_TRUE(other->Checked());
    EXPECT_FALSE(box->Checked());
    box->SetFocus();
    // Pressing Space alone does not toggle the box; only the release does, as the next check
    // shows.
    InjectKey(VK_SPACE, true);
    Pump();
    EXPECT_FALSE(box->Checked());
    InjectKey(VK_SPACE, false);
    Pump();
    EXPECT_TRUE(box->Checked());
    // Only the focused box reacts, and each box reports its own toggle once.
    EXPECT_EQ((std::vector<std::string>{"other", "box"}), clicks);
}

TEST_F(SkinCheckBoxTest, RadioGroupKeepsOneChecked)
{
    auto* first = Box(Bounds(10, 10, 80, 25), nullptr, "first");
    auto* second = Box(Bounds(10, 40, 80, 25), nullptr, "second");
    auto* loner = Box(Bounds(10, 70, 80, 25), nullptr, "loner");
    for (auto* radio : {first, second, loner}) {
        radio->SetRadio(true);
        radio->SetSkinDataName("radiobox");
    }
    // Only the first and second buttons share group 1, while the loner keeps group index 0.
    first->GroupIndex = second->GroupIndex = 1;
    Click(Inside(*first));
    Click(Inside(*loner));
    // Checking the second button unchecks the first without a click event for the first.
    Click(Inside(*second));
    EXPECT_FALSE(first->Checked());
    EXPECT_TRUE(second->Checked());
    EXPECT_TRUE(loner->Checked()); // index 0 belongs to no group
    // A radio button only reports being checked; the unchecked one stays silent.
    EXPECT_EQ((std::vector<std::string>{"first", "loner", "second"}), clicks);

    clicks.clear();
    Click(Inside(*second));
    EXPECT_TRUE(second->Checked());
    EXPECT_TRUE(clicks.empty()); // a checked radio button stays checked, silently
}

TEST_F(SkinCheckBoxTest, ClickEventsOfTheCheckBoxStates)
{
    auto* box = Box(Bounds(10, 10, 150, 25), nullptr);
    box->SetAllowGrayed(true);
    std::vector<TCheckBoxState> states;
    // With grayed allowed, clicks cycle unchecked to grayed to checked and back to unchecked.
    for (int i = 0; i < 3; ++i) {
        Click(Inside(*box));
        states.push_back(box->State());
    }
    EXPECT_EQ((std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}), states);
    EXPECT_EQ(3u, clicks.size());

    box->SetState(cbGrayed);
    box->SetChecked(false); // unchecking a grayed box leaves it grayed
    EXPECT_EQ(cbGrayed, box->State());
    EXPECT_FALSE(box->Checked());

    // Checking a box of a group unchecks the others, and each check box reports it.
    auto* partner = Box(Bounds(10, 50, 150, 25), nullptr, "partner");
    box->GroupIndex = partner->GroupIndex = 2;
    partner->SetChecked(true);
    clicks.clear();
    // SetState reports the box's click but leaves the partner checked, whereas SetChecked below
    // also unchecks the partner and the partner reports it first.
    box->SetState(cbChecked); // the State setter clicks once and leaves the group alone
    EXPECT_TRUE(partner->Checked());
    EXPECT_EQ((std::vector<std::string>{"box"}), clicks);
    clicks.clear();
    box->SetChecked(true);
    EXPECT_FALSE(partner->Checked());
    EXPECT_EQ((std::vector<std::string>{"partner", "box"}), clicks);
}

TEST_F(SkinCheckBoxTest, AcceleratorTakesTheFocusAndToggles)
{
    auto* box = Box(Bounds(10, 10, 150, 25), nullptr);
    box->SetCaption("&Mute");
    // 'm' matches the '&' accelerator of "&Mute", and the dialog character both focuses and
    // toggles the box.
    form->Perform(CM_DIALOGCHAR, 'm', 0);
    EXPECT_TRUE(box->Focused());
    EXPECT_TRUE(box->Checked());
}

TEST_F(SkinCheckBoxTest, DefaultLookWithoutAnEntry)
{
    // These are three ways to have no usable entry: no skin data, a name the skin lacks, and an
    // entry of the plain custom-control kind.
    CheckSkin skin(form.get());
    auto* skinless = Box(Bounds(10, 10, 150, 25), nullptr, "skinless");
    auto* unnamed = Box(Bounds(10, 40, 150, 25), nullptr, "unnamed");
    unnamed->SetSkinDataName("missing");
    unnamed->SetSkinData(skin.skin);
    auto* wrongKind = Box(Bounds(10, 70, 150, 25), nullptr, "wrongKind");
    skin.skin->CtrlList.push_back(std::make_unique<TskDataSkinCustomControl>("plainbox"));
    wrongKind->SetSkinDataName("plainbox");
    wrongKind->SetSkinData(skin.skin);
    Pump();
    for (auto* box : {skinless, unnamed, wrongKind}) {
        SCOPED_TRACE(box->Name());
        // The default box is drawn centred vertically with its frame starting 7 pixels above the
        // middle; for top 10 and height 25 that is y 15.
        const int top = box->Top() + box->Height() / 2 - 7;
        EXPECT_EQ(-1, box->SkinIndex());
        EXPECT_EQ(ColorToRGB(clBtnShadow), PixelAt(*form, box->Left() + 3, top));
        Move(Inside(*box));
        EXPECT_EQ(RGB(0, 0, 128), PixelAt(*form, box->Left() + 3, top)); // the hover frame
        Click(Inside(*box));
        bool marked = false;
        // The scan covers the 12 x 12 inside of the frame and looks for any black pixel.
        for (int y = top + 1; y < top + 13; ++y)
            for (int x = box->Left() + 4; x < box->Left() + 16; ++x)
                marked = marked || PixelAt(*form, x, y) == RGB(0, 0, 0);
        EXPECT_TRUE(marked) << "a black check mark inside the box";
    }

    // Not flat: a face-coloured box framed while the mouse is over it.
    skinless->SetFlat(false);
    Move(Outside());
    EXPECT_EQ(ColorToRGB(clBtnFace), PixelAt(*form, skinless->Left(), skinless->Top()));
    Move(Inside(*skinless));
    EXPECT_EQ(ColorToRGB(clBtnShadow), PixelAt(*form, skinless->Left(), skinless->Top()));
}

TEST_F(SkinCheckBoxTest, NonFlatBoxTakesTheEntrySizeAndMorphsToItsHotImage)
{
    CheckSkin skin(form.get());
    // Morphing on the entry makes the switch to the hot image a timed blend.
    skin.entry->Morphing = true;
    auto* box = Box(Bounds(10, 10, 150, 25), nullptr);
    box->SetFlat(false);
    box->SetSkinData(skin.skin);
    Pump();
    // A non-flat skinned box takes the size of the entry's SkinRect, 80 x 20.
    EXPECT_EQ((TSize{80, 20}), (TSize{box->Width(), box->Height()}));
    const int x = box->Left() + 70, y = box->Top() + 2; // text area, no caption
    EXPECT_EQ(kBoxNormal, PixelAt(*form, x, y));
    // The 10 x 10 mark is centred in the 20 x 20 CheckImageArea, at 5 to 15, so (10, 10) falls
    // inside its fill.
    EXPECT_EQ(kUnCheck, PixelAt(*form, box->Left() + 10, box->Top() + 10)); // mark centred in its area

    Move(Inside(*box));
    std::vector<double> factors;
    // Each 20 ms tick raises the factor by 0.2. The factor reads 0.2, then 0.4, reaches 1.0 at the
    // fifth tick and holds for the last two.
    for (int tick = 0; tick < 7; ++tick) {
        clock->Advance(20);
        Pump();
        factors.push_back(box->MorphFactor());
        // At the second tick the factor is 0.4, so the text-area pixel must be a blend of the two
        // images.
        if (tick == 1) {
            const COLORREF between = PixelAt(*form, x, y);
            EXPECT_NE(kBoxNormal, between);
            EXPECT_NE(kBoxHot, between);
        }
    }
    EXPECT_NEAR(0.2, factors[0], 1e-9);
    EXPECT_NEAR(0.4, factors[1], 1e-9);
    EXPECT_DOUBLE_EQ(1.0, factors.back());
    EXPECT_EQ(kBoxHot, PixelAt(*form, x, y));
    EXPECT_EQ(kActiveUnCheck, PixelAt(*form, box->Left() + 10, box->Top() + 10));
}

TEST_F(SkinCheckBoxTest, PaintSkinToDrawsTheAskedState)
{
    CheckSkin skin(form.get());
    auto* box = Box(Bounds(10, 10, 150, 25), skin.skin);
    TBitmap target(150, 25);
    // Passing true paints the checked mark although the box itself stays unchecked; (8, 12) is the
    // mark's middle in a flat 150 x 25 box.
    box->PaintSkinTo(target.Canvas(), 0, 0, true);
    EXPECT_EQ(TColor(kCheck), target.Canvas()->Pixels(8, 12));
    EXPECT_FALSE(box->Checked());

    // The whole-box picture shows the plain mark, whatever the box's state.
    box->SetFlat(false);
    box->SetEnabled(false);
    box->PaintSkinTo(target.Canvas(), 0, 0, true);
    // In the non-flat look, the mark sits centred in its 20 x 20 area, so (10, 10) is its middle.
    EXPECT_EQ(TColor(kCheck), target.Canvas()->Pixels(10, 10));
}

TEST_F(SkinCheckBoxTest, FlatBoxShowsWhatLiesBehindIt)
{
    auto* box = Box(Bounds(10, 10, 150, 25), nullptr);
    const TPoint probe{box->Left() + 140, box->Top() + 2};
    Pump();
    // With no caption, the right end of a flat box shows the form's colour.
    EXPECT_EQ(ColorToRGB(form->Color()), PixelAt(*form, probe.X, probe.Y));
    form->SetColor(clWhite);
    // After this message and a repaint, the box shows the form's new white colour.
    box->Perform(CheckParentBackgroundMessage, 0, 0);
    Pump();
    EXPECT_EQ(RGB(255, 255, 255), PixelAt(*form, probe.X, probe.Y));
}

// The mark's picture keys out one colour; the box's border must not be it.
// Across the middle row, the first pixel that is not the form's colour is the
// box's edge, which differs from the box's inside.
TEST_F(SkinCheckBoxTest, EveryUserSkinDrawsTheBoxAroundAnEmptyMark)
{
    // The edge scan below skips pixels of this colour.
    form->SetColor(clFuchsia);
    // The list is counted once here, and each skin is then fetched by index.
    const std::size_t skins = StoredSkinFiles(TStoredSkinRole::User).size();
    for (std::size_t i = 0; i < skins; ++i) {
        auto skin = LoadStoredSkin(StoredSkinFiles(TStoredSkinRole::User).at(i));
        for (const char* entry : {"checkbox", "radiobox"})
            for (bool enabled : {true, false}) {
                SCOPED_TRACE(testing::Message() << "user skin " << i + 1 << ", " << entry << ", enabled " << enabled);
                const int index = skin->GetControlIndex(entry);
                // The test stops if a user skin lacks either entry.
                ASSERT_NE(-1, index);
                const TRect mark =
                    dynamic_cast<const TskDataSkinCheckRadioControl&>(*skin->CtrlList[std::size_t(index)])
                        .UnCheckImageRect;
                auto* box = Box(Bounds(10, 10, 150, 25), skin.get());
                box->SetSkinDataName(entry);
                box->SetRadio(std::string(entry) == "radiobox");
                box->SetEnabled(enabled);
                Pump();
                const int y = box->Top() + box->Height() / 2;
                // Reference colour is the middle of the unchecked mark, assuming it is drawn 3
                // pixels in from the box's left.
                const COLORREF inside = PixelAt(*form, box->Left() + 3 + mark.Width() / 2, y);
                int x = box->Left();
                // Walks right from the box's left edge until the first non-fuchsia pixel, or until
                // it reaches the mark's middle.
                while (x < box->Left() + 3 + mark.Width() / 2 && PixelAt(*form, x, y) == ColorToRGB(clFuchsia))
                    ++x;
                EXPECT_NE(inside, PixelAt(*form, x, y)) << "no edge left of the inside at x " << x - box->Left();
                delete box;
            }
    }
}

} // namespace tovrel::test
