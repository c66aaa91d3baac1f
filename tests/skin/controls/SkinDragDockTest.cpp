// The skinned controls take part in drag and drop and docking like any
// control: a press on one with DragMode dmAutomatic starts its drag, and the
// ones that can be dock sites take a docked control.
#include "../../platform/ctrls/CtrlsTestSupport.h"

#include "platform/vcl/DragDrop.h"
#include "platform/wm/Input.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListBox.h"
#include "skin/controls/SkinOfficeListBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinScrollBox.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTextLabel.h"

#include <functional>

namespace tovrel::test {
namespace {

// Checks that skinned controls join drag and drop and docking like any other control. Maker turns
// a control type into a factory that places one of that type at (20, 20), sized 150 x 120, so the
// drag test can build each kind in turn from one table. Each drag case drives a real press, move
// and release through injected input and the message pump. The dock test then docks one label into
// three dock sites, one after another.
class SkinDragDock : public CtrlsTest {
protected:
    template <class T> static std::function<TControl&(SkinDragDock&)> Maker()
    {
        return [](SkinDragDock& t) -> TControl& { return t.Place<T>(Bounds(20, 20, 150, 120)); };
    }
};

TEST_F(SkinDragDock, AnAutomaticDragStartsFromAPressOnEachSkinnedControl)
{
    struct Case {
        const char* Name;
        std::function<TControl&(SkinDragDock&)> Make;
        // At is in the control's client coordinates and is picked per kind; it is converted to
        // screen coordinates before the press.
        TPoint At;
    };
    const Case cases[] = {
        {"list box frame", Maker<TskSkinListBox>(), Point(0, 0)},
        {"scroll box", Maker<TskSkinScrollBox>(), Point(20, 20)},
        {"link label", Maker<TskSkinLinkLabel>(), Point(2, 2)},
        {"office list box", Maker<TskSkinOfficeListBox>(), Point(20, 20)},
        {"standard label", Maker<TskSkinStdLabel>(), Point(2, 2)},
        {"text label", Maker<TskSkinTextLabel>(), Point(2, 2)},
        {"page control", Maker<TskSkinPageControl>(), Point(20, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TControl& control = c.Make(*this);
        control.DragMode = dmAutomatic;
        TObject* started = nullptr;
        control.OnStartDrag = [&](TObject* sender, TDragObject*&) { started = sender; };
        clock->Advance(1000); // never a double click
        // The release point is 20 pixels right and 20 pixels down from the press, so the pointer
        // really moves between press and release.
        const TPoint from = control.ClientToScreen(c.At), to = Point(from.X + 20, from.Y + 20);
        InjectMouseButton(0, true, from);
        Pump();
        InjectMouseMove(to);
        Pump();
        InjectMouseButton(0, false, to);
        Pump();
        // The start handler must have run with the control as sender, and once the button is
        // released the drag must be over.
        EXPECT_EQ(&control, started);
        EXPECT_FALSE(control.Dragging());
        // Each control is freed, and the pump is run, before the next case places another control
        // at the same bounds.
        delete &control;
        Pump();
    }
}

TEST_F(SkinDragDock, TheSkinnedDockSitesTakeADockedControl)
{
    TWinControl* sites[] = {&Place<TskSkinListBox>(Bounds(10, 10, 100, 100)),
                            &Place<TskSkinScrollBox>(Bounds(120, 10, 100, 100)),
                            &Place<TskSkinPageControl>(Bounds(230, 10, 100, 100))};
    TskSkinStdLabel& label = Place<TskSkinStdLabel>(Bounds(0, 200, 40, 20));
    // The same label moves from site to site. Each ManualDock must reparent it to the new site and
    // keep alTop.
    for (TWinControl* site : sites) {
        site->DockSite = true;
        EXPECT_TRUE(label.ManualDock(site, nullptr, alTop));
        EXPECT_EQ(site, label.HostDockSite());
        EXPECT_EQ(site, label.Parent());
        EXPECT_EQ(alTop, label.Align());
    }
}

} // namespace
} // namespace tovrel::test
