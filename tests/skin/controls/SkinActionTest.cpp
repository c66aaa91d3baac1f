// The skinned buttons and boxes following their action.
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinSpeedButton.h"

#include <functional>
#include <string>
#include <vector>

namespace tovrel::test {

namespace {

// The colour painted into the left half of the action's image, looked for later in each button's
// glyph.
constexpr TColor kImageColour = 0x00AA00;

// The fixture's shown 200 x 100 form owns an action list and one action captioned "Run" whose
// execute handler appends "execute" to log.
class SkinActionTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 200, 100);
        list = new TActionList(form.get());
        action = new TAction(form.get());
        action->SetActionList(list);
        action->SetCaption("Run");
        action->SetOnExecute([this](TObject*) { log.push_back("execute"); });
        // One 6 x 4 image whose right half is transparent.
        auto* images = new TImageList(form.get());
        images->SetSize(6, 4);
        TBitmap image(6, 4);
        image.Canvas()->Brush()->SetColor(clWhite);
        image.Canvas()->FillRect(Rect(0, 0, 6, 4));
        image.Canvas()->Brush()->SetColor(kImageColour);
        image.Canvas()->FillRect(Rect(0, 0, 3, 4));
        // With clWhite as the mask colour, the white right half of the image becomes transparent.
        images->AddMasked(&image, clWhite);
        list->SetImages(images);
        action->SetImageIndex(0);
    }
    void TearDown() override
    {
        // Destroys the form, and every component it owns, before the base fixture tears down.
        form.reset();
        ControlTest::TearDown();
    }

    std::unique_ptr<TForm> form;
    TActionList* list = nullptr;
    TAction* action = nullptr;
    std::vector<std::string> log;
};

// The two buttons: how to place one, its glyph, and how to click it.
struct ButtonKind {
    const char* Name;
    // Make creates the control with the given owner; Glyph reads back that control's glyph bitmap.
    std::function<TControl*(TComponent*)> Make;
    std::function<TBitmap*(TControl&)> Glyph;
};

// The static_cast in Glyph holds only for a control created by the same kind's Make.
template <class T> ButtonKind Kind(const char* name)
{
    return {name, [](TComponent* owner) -> TControl* { return new T(owner); },
            [](TControl& c) { return static_cast<T&>(c).Glyph(); }};
}

} // namespace

TEST_F(SkinActionTest, ButtonsTakeTheActionsImageAsGlyphAndExecuteIt)
{
    // Both button types go through the same steps, and each failure is traced with the kind's
    // name.
    for (const ButtonKind& kind : {Kind<TskSkinButton>("button"), Kind<TskSkinSpeedButton>("speed button")}) {
        SCOPED_TRACE(kind.Name);
        TControl* button = kind.Make(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 40, 20);
        button->SetAction(action);
        Pump();
        TBitmap* glyph = kind.Glyph(*button);
        // The glyph takes the image's 6 x 4 size. Pixel (0,3) lies in the coloured half, and (5,3)
        // lies in the transparent half, where clFuchsia shows.
        ASSERT_EQ((TSize{6, 4}), (TSize{glyph->Width(), glyph->Height()}));
        EXPECT_EQ(kImageColour, glyph->Canvas()->Pixels(0, 3));
        EXPECT_EQ(clFuchsia, glyph->Canvas()->Pixels(5, 3)); // the key colour beneath
        EXPECT_EQ("Run", button->Caption());

        log.clear();
        // With no OnClick of its own, a click at the middle of the 40 x 20 button, (20,10), runs
        // the action's execute handler.
        Click(button->ClientToScreen({20, 10}));
        EXPECT_EQ((std::vector<std::string>{"execute"}), log);

        // A disabled action disables the button; its own handler is left alone.
        action->SetEnabled(false);
        EXPECT_FALSE(button->Enabled());
        action->SetEnabled(true);
        // Once the button has its own OnClick, a click runs only that handler and not the
        // action's.
        button->OnClick = [this](TObject*) { log.push_back("own"); };
        log.clear();
        Click(button->ClientToScreen({20, 10}));
        EXPECT_EQ((std::vector<std::string>{"own"}), log);
        // Deleted by hand so the next kind starts on a form without this button.
        delete button;
    }
}

TEST_F(SkinActionTest, AGlyphOfItsOwnStays)
{
    auto* button = Placed<TskSkinSpeedButton>(*form, Bounds(10, 10, 40, 20));
    TBitmap own(2, 2);
    // A glyph set before the action is linked keeps its 2 x 2 size; the action's 6 x 4 image does
    // not replace it.
    button->SetGlyph(&own);
    button->SetAction(action);
    EXPECT_EQ(2, button->Glyph()->Width());
}

TEST_F(SkinActionTest, CheckBoxFollowsTheActionsCheckedWithoutClicking)
{
    // A handler that toggles the action: the box's click runs it once.
    action->SetOnExecute([this](TObject*) {
        log.push_back("execute");
        action->SetChecked(!action->Checked());
    });
    auto* box = Placed<TskSkinCheckRadioBox>(*form, Bounds(10, 10, 80, 20));
    box->SetAction(action);
    log.clear();
    // Setting Checked on the action updates the box without running execute, so log stays empty.
    action->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    action->SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(log.empty());

    // A click runs execute exactly once; the handler flips Checked to true and the box follows.
    Click(box->ClientToScreen({40, 10}));
    EXPECT_EQ((std::vector<std::string>{"execute"}), log);
    EXPECT_TRUE(action->Checked());
    EXPECT_TRUE(box->Checked());

    // Linked while loading, a checked box keeps its own state.
    auto* loaded = Placed<TskSkinCheckRadioBox>(*form, Bounds(10, 40, 80, 20));
    loaded->SetChecked(true);
    action->SetChecked(false);
    // Linking between BeginLoading and EndLoading leaves the box checked even though the action is
    // unchecked.
    action->BeginLoading();
    loaded->SetAction(action);
    action->EndLoading();
    EXPECT_TRUE(loaded->Checked());
}

} // namespace tovrel::test
