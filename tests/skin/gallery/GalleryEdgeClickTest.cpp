// Every skinned control of the skinned gallery takes a press on each pixel of
// its edge as the screen shows it, in the default look and in every stored
// skin: a control does not end short of what it draws.
#include "../../platform/vcl/ControlTestSupport.h"
#include "../ProgramLayerEntries.h"
#include "../controls/EdgePixels.h"
#include "SkinGalleryForm.h"
#include "platform/ctrls/CommonControls.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinNumEdit.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinUpDown.h"
#include "skin/data/SkinData.h"
#include "skin/stored/StoredSkins.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace tovrel::test {

namespace {

// One control and how to tell that it took a press.
struct TEdgeCase {
    std::string Name;
    TControl* Control = nullptr;
    std::vector<TPoint> Pixels{}; // in the coordinates ToScreen takes
    std::function<void()> Before{};
    std::function<bool()> Took{};
    // Judged with the button still down (a header section shows its press only then).
    bool WhilePressed = false;
    std::function<void()> After{};
    // From the control's window (frame included) unless set otherwise.
    std::function<TPoint(TPoint)> ToScreen{};
};

// Counts an event; Again() tells whether it fired since it was last asked.
struct TEventCount {
    std::shared_ptr<int> Fired = std::make_shared<int>(0);
    TNotifyEvent Handler() const
    {
        return [fired = Fired](TObject*) { ++*fired; };
    }
    std::function<bool()> Again() const
    {
        return [fired = Fired, seen = std::make_shared<int>(0)] {
            const bool again = *fired != *seen;
            *seen = *fired;
            return again;
        };
    }
};

// Points of a window's own rectangle, its frame included.
std::function<TPoint(TPoint)> OnWindow(HWND window)
{
    return [window](TPoint p) { return WindowPointToScreen(window, p); };
}
// Points of a window's client area.
std::function<TPoint(TPoint)> OnClient(HWND window)
{
    return [window](TPoint p) {
        ClientToScreen(window, &p);
        return p;
    };
}
// Points of a windowless control.
std::function<TPoint(TPoint)> OnControl(TControl& control)
{
    return [&control](TPoint p) { return control.ClientToScreen(p); };
}

// Whether the screen shows the control at the screen point: every parent's
// client area holds it (a parent clips what lies past its edge).
bool Shown(TControl& control, TPoint screen)
{
    for (TWinControl* parent = control.Parent(); parent; parent = parent->Parent()) {
        const TPoint at = parent->ScreenToClient(screen);
        if (!parent->ClientRect().Contains(at))
            return false;
    }
    return true;
}

void Walk(TWinControl& parent, const std::function<void(TControl&)>& visit)
{
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* child = parent.Controls(i);
        visit(*child);
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            Walk(*windowed, visit);
    }
}

template <class T> T* Find(TWinControl& form, const std::function<bool(T&)>& which = nullptr)
{
    T* found = nullptr;
    Walk(form, [&](TControl& control) {
        if (auto* c = dynamic_cast<T*>(&control); c && !found && (!which || which(*c)))
            found = c;
    });
    return found;
}

template <class T> T* ByCaption(TWinControl& form, const std::string& caption)
{
    return Find<T>(form, [&](T& c) { return c.Caption() == caption; });
}

class GalleryEdgeClickTest : public ControlTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        const auto files = StoredSkinFiles(TStoredSkinRole::User);
        if (GetParam() > 0)
            skin = LoadStoredSkin(files.at(std::size_t(GetParam() - 1)));
        form = skingallery::BuildSkinGalleryForm(skin.get());
        form->Show();
        Pump();
    }
    void TearDown() override
    {
        form.reset();
        ControlTest::TearDown();
    }

    // Presses and releases at each pixel; the pixels the control did not take.
    std::string Dead(const TEdgeCase& c)
    {
        std::ostringstream dead;
        const auto toScreen = c.ToScreen ? c.ToScreen : OnWindow(static_cast<TWinControl*>(c.Control)->Handle());
        for (const TPoint p : c.Pixels) {
            const TPoint at = toScreen(p);
            if (!Shown(*c.Control, at))
                continue;
            if (c.Before)
                c.Before();
            Pump();
            clock->Advance(1000); // never a double click
            InjectMouseMove(at);
            InjectMouseButton(0, true, at);
            bool took = false;
            if (c.WhilePressed) {
                Pump();
                took = c.Took();
            }
            InjectMouseButton(0, false, at);
            Pump();
            if (!c.WhilePressed)
                took = c.Took();
            if (!took)
                dead << ' ' << p.X << ',' << p.Y;
            if (c.After)
                c.After();
        }
        return dead.str();
    }

    std::vector<TEdgeCase> Cases();

    std::unique_ptr<TskSkinData> skin;
    std::unique_ptr<TForm> form;
    TProgramLayerEntries entries;
};

std::vector<TEdgeCase> GalleryEdgeClickTest::Cases()
{
    std::vector<TEdgeCase> cases;
    TForm& f = *form;
    const auto focusForm = [&f] { f.SetFocus(); };

    auto* button = ByCaption<TskSkinButton>(f, "Normal");
    const TEventCount clicks;
    button->OnClick = clicks.Handler();
    cases.push_back({"button", button, EdgePixels(*button), nullptr, clicks.Again()});

    for (const char* caption : {"Unchecked", "Whole box"}) {
        auto* box = Find<TskSkinCheckRadioBox>(
            f, [&](TskSkinCheckRadioBox& b) { return !b.Radio() && b.Caption() == caption; });
        cases.push_back({std::string("check box ") + caption, box, EdgePixels(*box), [box] { box->SetChecked(false); },
                         [box] { return box->Checked(); }});
    }
    auto* one = ByCaption<TskSkinCheckRadioBox>(f, "Group: one");
    auto* two = ByCaption<TskSkinCheckRadioBox>(f, "Group: two");
    cases.push_back(
        {"radio button", one, EdgePixels(*one), [two] { two->SetChecked(true); }, [one] { return one->Checked(); }});
    auto* whole = ByCaption<TskSkinCheckRadioBox>(f, "Whole radio");
    cases.push_back({"whole radio button", whole, EdgePixels(*whole), [whole] { whole->SetChecked(false); },
                     [whole] { return whole->Checked(); }});

    auto* edit = Find<TskSkinEdit>(f, [](TskSkinEdit& e) { return e.Text().empty() && !e.ButtonMode(); });
    cases.push_back({"edit", edit, EdgePixels(*edit), focusForm, [edit] { return edit->Focused(); }});
    auto* buttonEdit = Find<TskSkinEdit>(f, [](TskSkinEdit& e) { return e.ButtonMode(); });
    cases.push_back({"edit with a button", buttonEdit, EdgePixels(*buttonEdit), focusForm,
                     [buttonEdit] { return buttonEdit->Focused(); }});
    auto* number = Find<TskSkinNumEdit>(f);
    cases.push_back({"numeric edit", number, EdgePixels(*number), focusForm, [number] { return number->Focused(); }});

    auto* updown = Find<TskSkinUpDown>(f);
    const int middle = (updown->Min() + updown->Max()) / 2;
    cases.push_back({"up-down", updown, EdgePixels(*updown), [updown, middle] { updown->SetPosition(middle); },
                     [updown, middle] { return updown->Position() != middle; }});

    auto* slider = Find<TskSkinSlider>(f);
    const TEventCount changed;
    slider->SetOnChanged(changed.Handler());
    const TPoint ruler = slider->RulerOrg();
    std::vector<TPoint> sliderEdge =
        EdgeOf(Bounds(ruler.X, ruler.Y, slider->Ruler().Width(), slider->Ruler().Height()));
    for (const TPoint p : EdgeOf(slider->ThumbRect()))
        sliderEdge.push_back(p);
    const int value = slider->Value();
    cases.push_back({"slider", slider, sliderEdge, [slider, value] { slider->SetValue(value); }, changed.Again(), false,
                     nullptr, OnClient(slider->Handle())});

    auto* pages = Find<TskSkinPageControl>(f);
    for (int i = 0; i < pages->PageCount(); ++i) {
        // Away from the tab pressed, so the chosen tab's larger face lies over none of it.
        const int other = i < pages->PageCount() / 2 ? pages->PageCount() - 1 : 0;
        const TRect tab = pages->GetTabRect(pages->Pages(i)->TabIndex());
        cases.push_back({"tab " + pages->Pages(i)->Caption(), pages, EdgeOf(tab),
                         [pages, other] { pages->SetActivePageIndex(other); },
                         [pages, i] { return pages->ActivePageIndex() == i; }, false, nullptr,
                         OnClient(pages->Handle())});
    }

    auto* list = Find<TskSkinListView>(f);
    if (HWND header = list->SkinnedHeader()) {
        for (int i = 0; i < list->Columns()->Count(); ++i) {
            TRect r{0, 0, 0, 0};
            SendMessage(header, HDM_GETITEMRECT, WPARAM(i), LPARAM(&r));
            // Only what the list shows of the header: the rest lies past its edge.
            TPoint origin{0, 0};
            ClientToScreen(header, &origin);
            const TPoint listOrigin = list->ClientToScreen(Point(0, 0));
            r.Right = std::min<int>(r.Right, listOrigin.X + list->ClientWidth() - origin.X);
            if (r.Width() <= 0)
                continue;
            // A press on a divider starts a column resize: taken too.
            cases.push_back(
                {"header section " + std::to_string(i), list, EdgeOf(r), nullptr,
                 [list, i] { return (list->ActiveSection() == i && list->HeaderDown()) || list->DividerDown(); }, true,
                 nullptr, OnClient(header)});
        }
    }

    for (const char* name : {"framesize", "samplerate"}) {
        auto* combo = Find<TskSkinComboBox>(f, [&](TskSkinComboBox& c) { return c.Name() == name; });
        // A short list: it is only opened and closed.
        while (combo->Items()->Count() > 2)
            combo->Items()->Delete(2);
        cases.push_back({std::string("combo box ") + name, combo, EdgePixels(*combo), nullptr,
                         [combo] { return combo->DroppedDown(); }, false, [combo] { combo->CloseUp(false); }});
    }
    for (const char* name : {"category", "format"}) {
        auto* office = Find<TskSkinOfficeComboBox>(f, [&](TskSkinOfficeComboBox& c) { return c.Name() == name; });
        office->SetDropDownCount(2);
        cases.push_back({std::string("office box ") + name, office, EdgePixels(*office), nullptr,
                         [office] { return office->IsPopupVisible(); }, false, [office] { office->CloseUp(false); }});
    }

    auto* speed = Find<TskSkinSpeedButton>(
        f, [](TskSkinSpeedButton& b) { return typeid(b) == typeid(TskSkinSpeedButton) && b.GroupIndex() == 0; });
    const TEventCount speedClicks;
    speed->OnClick = speedClicks.Handler();
    cases.push_back({"speed button", speed, EdgeOf(Rect(0, 0, speed->Width(), speed->Height())), nullptr,
                     speedClicks.Again(), false, nullptr, OnControl(*speed)});
    // The add button drops its menu on a press anywhere; Escape closes it again.
    auto* add = ByCaption<TskSkinMenuSpeedButton>(f, "Add");
    const TEventCount menus;
    add->OnShowTrackMenu = menus.Handler();
    cases.push_back({"menu button", add, EdgeOf(Rect(0, 0, add->Width(), add->Height())), nullptr, menus.Again(), false,
                     [] { Key(VK_ESCAPE); }, OnControl(*add)});
    return cases;
}

TEST_P(GalleryEdgeClickTest, EveryControlTakesAPressOnEachPixelOfItsEdge)
{
    for (const TEdgeCase& c : Cases()) {
        ASSERT_NE(nullptr, c.Control) << c.Name;
        EXPECT_EQ("", Dead(c)) << c.Name << " ignores presses at these pixels";
    }
}

// 0: no skin, the default looks; 1 to 7: the stored user skins.
INSTANTIATE_TEST_SUITE_P(Skins, GalleryEdgeClickTest, ::testing::Range(0, 8));

} // namespace

} // namespace tovrel::test
