/*
 * Tests drag and drop, docking, resize hooks, wheel events and inherited bidi mode on two 40 x 40
 * boxes, using injected mouse and key input. DragDock's SetUp builds the form and boxes. LogDrags
 * and AcceptOnTarget install handlers that append to a shared log, so each test can compare the
 * order of events. DockSites adds two dock sites with the source docked on the first, and logs
 * undock, dock and end-of-dock events, with allowUndock deciding OnUnDock's answer. TearDown frees
 * the form, and with it the boxes it owns, before the base TearDown pumps what is left.
 */
#include "ControlTestSupport.h"

#include "platform/vcl/CustomControls.h"
#include "platform/vcl/DragDrop.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"

#include <string>
#include <vector>

namespace tovrel::test {
namespace {

class DragDock : public ControlTest {
protected:
    // A borderless form at (100, 50) with a source box at client (10, 10) and
    // a target box at client (100, 10), both 40 x 40.
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(100, 50, 300, 100);
        source = Placed<TBox>(*form, Bounds(10, 10, 40, 40));
        target = Placed<TBox>(*form, Bounds(100, 10, 40, 40));
        Pump();
    }
    void TearDown() override
    {
        form.reset();
        ControlTest::TearDown();
    }

    // A plain windowed control with no painting or logging of its own. Each test gives it
    // behaviour through its handlers.
    class TBox : public TCustomControl {
    public:
        using TCustomControl::TCustomControl;
    };

    static std::string Name(const TObject* o, const TControl* a, const TControl* b)
    {
        // Maps a pointer to the role it plays: null, the source, the target, or any other object.
        return !o ? "null" : o == a ? "source" : o == b ? "target" : "other";
    }
    std::string Name(const TObject* o) const { return Name(o, source, target); }

    void LogDrags()
    {
        source->OnStartDrag = [this](TObject* s, TDragObject*&) { log.push_back("start " + Name(s)); };
        source->OnEndDrag = [this](TObject* s, TObject* t, int x, int y) {
            log.push_back("end " + Name(s) + " " + Name(t) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        target->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
            log.push_back("drop " + Name(s) + " " + Name(src) + " " + std::to_string(x) + "," + std::to_string(y));
        };
    }
    void AcceptOnTarget()
    {
        target->OnDragOver = [this](TObject*, TObject* src, int, int, TDragState state, bool& accept) {
            // kStates is indexed by TDragState, so its order must match that enum's values.
            static const char* const kStates[] = {"enter", "leave", "move"};
            log.push_back(std::string("over ") + kStates[state]);
            // The target accepts only drags that come from the source.
            accept = src == source;
        };
    }
    static void Press(TPoint p)
    {
        InjectMouseButton(0, true, p);
        Pump();
    }
    static void MoveTo(TPoint p)
    {
        InjectMouseMove(p);
        Pump();
    }
    static void Release(TPoint p)
    {
        InjectMouseButton(0, false, p);
        Pump();
    }

    std::unique_ptr<TForm> form;
    TBox* source = nullptr;
    TBox* target = nullptr;
    std::vector<std::string> log;
};

TEST_F(DragDock, ADropOnATargetThatTakesItReachesTheTargetThenEndsAtTheSource)
{
    LogDrags();
    AcceptOnTarget();
    source->DragCursor = crHandPoint;
    // BeginDrag(false) starts the drag only after the pointer moves past a threshold.
    source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(false); };
    Press(Point(120, 70));
    MoveTo(Point(122, 71)); // within the threshold: no drag yet
    EXPECT_TRUE(log.empty());
    // Screen (210,70) is client (110,20), over the target. The accepting target shows the source's
    // DragCursor.
    MoveTo(Point(210, 70));
    EXPECT_EQ(GetCursor(), CursorHandle(crHandPoint));
    MoveTo(Point(212, 72));
    Release(Point(212, 72));
    // Drop and end points are in target client coordinates: (212,72) minus the form's (100,50)
    // minus the target's (100,10) gives 12,12. The drop reaches the target before OnEndDrag on the
    // source.
    EXPECT_EQ(log, (std::vector<std::string>{"start source", "over enter", "over move", "drop target source 12,12",
                                             "end source target 12,12"}));
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDock, ARefusedOrCancelledDragEndsWithoutATarget)
{
    struct Case {
        const char* Name;
        bool Escape;
    };
    for (const Case c : {Case{"released over a refusing target", false}, Case{"escape over the target", true}}) {
        SCOPED_TRACE(c.Name);
        log.clear();
        LogDrags();
        source->DragMode = dmAutomatic;
        // c is copied into the lambda so that each case's handler sees its own Escape flag. The
        // refusing case refuses, and the escape case accepts.
        target->OnDragOver = [this, c](TObject*, TObject*, int, int, TDragState state, bool& accept) {
            if (state == dsDragLeave)
                log.push_back("leave");
            accept = c.Escape;
        };
        Press(Point(120, 70));
        MoveTo(Point(210, 70));
        if (c.Escape) {
            // Escape cancels the drag even though the target accepts, so the later release ends
            // nothing.
            Key(VK_ESCAPE);
        } else {
            EXPECT_EQ(GetCursor(), CursorHandle(crNoDrop));
        }
        Release(Point(210, 70));
        // Both cases log a leave and end with a null target at 0,0.
        EXPECT_EQ(log, (std::vector<std::string>{"start source", "leave", "end source null 0,0"}));
        EXPECT_FALSE(source->Dragging());
    }
}

TEST_F(DragDock, AClickOnAnAutomaticDragControlStaysAClick)
{
    LogDrags();
    source->DragMode = dmAutomatic;
    source->OnClick = [this](TObject*) { log.push_back("click"); };
    // A press and release at the same point never passes the threshold, so dmAutomatic starts no
    // drag and only the click is logged.
    Click(Point(120, 70));
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(DragDock, ASourceFreedDuringItsDragEndsTheDragQuietly)
{
    AcceptOnTarget();
    // BeginDrag(true) starts the drag at once, with no press.
    source->BeginDrag(true);
    MoveTo(Point(210, 70));
    delete source;
    // The pointer is cleared so that AcceptOnTarget's comparison and later code see null, not a
    // freed control.
    source = nullptr;
    MoveTo(Point(215, 70));
    Release(Point(215, 70));
    // Neither a drop nor an end is logged, and no drag object is left.
    EXPECT_EQ(ActiveDragObject(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"over enter"}));
}

class DockSites : public DragDock {
protected:
    void SetUp() override
    {
        DragDock::SetUp();
        // The source docks; both boxes are sites, the source starts on the first.
        source->DragKind = dkDock;
        siteA = Placed<TBox>(*form, Bounds(160, 0, 60, 100));
        siteB = Placed<TBox>(*form, Bounds(230, 0, 60, 100));
        siteA->DockSite = siteB->DockSite = true;
        source->SetBounds(5, 5, 20, 20);
        // ManualDock returns true on success and makes siteA the host.
        EXPECT_TRUE(source->ManualDock(siteA));
        Pump();
        source->OnEndDock = [this](TObject*, TObject* t, int x, int y) {
            log.push_back(std::string("end ") +
                          (t == siteB ? "B"
                           : t        ? "?"
                                      : "null") +
                          " " + std::to_string(x) + "," + std::to_string(y));
        };
        siteA->OnUnDock = [this](TObject*, TControl*, TWinControl* newTarget, bool& allow) {
            log.push_back(std::string("undock to ") + (newTarget == siteB ? "B" : "?"));
            // The answer comes from allowUndock, which each case of the refusal test sets.
            allow = allowUndock;
        };
        siteB->OnDockDrop = [this](TObject*, TDragDockObject* s, int x, int y) {
            log.push_back("dock " + Name(s->Control) + " " + std::to_string(x) + "," + std::to_string(y));
        };
    }
    // Drags the source from site A (screen 270, 60) to site B (screen 340, 70).
    void DragToB()
    {
        // Screen (270,60) is client (170,10), on siteA. (340,70) is client (240,20), on siteB.
        Press(Point(270, 60));
        source->BeginDrag(true);
        MoveTo(Point(340, 70));
        Release(Point(340, 70));
    }
    TBox* siteA = nullptr;
    TBox* siteB = nullptr;
    bool allowUndock = true;
};

TEST_F(DockSites, ADockDragMovesTheControlToTheSiteItIsDroppedOn)
{
    ASSERT_EQ(source->HostDockSite(), siteA);
    DragToB();
    // 10,20 is the drop point in siteB's client coordinates: (340,70) minus the form's (100,50)
    // minus the site's (230,0). The source keeps its size of 20 x 20.
    EXPECT_EQ(log, (std::vector<std::string>{"undock to B", "dock source 10,20", "end B 10,20"}));
    EXPECT_EQ(source->Parent(), siteB);
    EXPECT_EQ(source->HostDockSite(), siteB);
    EXPECT_EQ(source->BoundsRect(), Bounds(10, 20, 20, 20));
    EXPECT_EQ(siteA->DockClientCount(), 0);
    ASSERT_EQ(siteB->DockClientCount(), 1);
    EXPECT_EQ(siteB->DockClients(0), source);
}

TEST_F(DockSites, ARefusalOfTheOldSiteTheNewSiteOrItsInfoKeepsTheControlWhereItIs)
{
    struct Case {
        const char* Name;
        bool AllowUndock, CanDock, Accept;
        std::vector<std::string> Log;
    };
    // Only in the first case is OnUnDock asked, and it refuses. In the others the site info or
    // OnDockOver refuses first, so only the end with a null target is logged.
    const Case cases[] = {
        {"undock refused", false, true, true, {"undock to B", "end null 0,0"}},
        {"site info refuses", true, false, true, {"end null 0,0"}},
        {"dock over refuses", true, true, false, {"end null 0,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log.clear();
        allowUndock = c.AllowUndock;
        siteB->OnGetSiteInfo = [c](TObject*, TControl*, TRect&, TPoint, bool& canDock) { canDock = c.CanDock; };
        siteB->OnDockOver = [c](TObject*, TDragDockObject*, int, int, TDragState, bool& accept) { accept = c.Accept; };
        DragToB();
        EXPECT_EQ(log, c.Log);
        EXPECT_EQ(source->Parent(), siteA);
        EXPECT_EQ(source->HostDockSite(), siteA);
    }
}

TEST_F(DockSites, ManualDockAlignsOnTheNewSiteAndUndockingOrLeavingEndsTheLink)
{
    // Docked with alTop, the source takes siteB's full width of 60 and keeps its height of 20.
    EXPECT_TRUE(source->ManualDock(siteB, nullptr, alTop));
    EXPECT_EQ(source->Align(), alTop);
    EXPECT_EQ(source->BoundsRect(), Bounds(0, 0, 60, 20));
    EXPECT_EQ(log, (std::vector<std::string>{"undock to B", "dock source 5,5"}));
    // ManualDock(nullptr) undocks the source to no parent.
    EXPECT_TRUE(source->ManualDock(nullptr));
    EXPECT_EQ(source->Parent(), nullptr);
    EXPECT_EQ(siteB->DockClientCount(), 0);

    source->ManualDock(siteA);
    // Setting a parent directly, without docking, ends the host link and removes the source from
    // siteA's clients.
    source->SetParent(form.get());
    EXPECT_EQ(source->HostDockSite(), nullptr);
    EXPECT_EQ(siteA->DockClientCount(), 0);
}

TEST_F(DragDock, CanResizeAndConstrainedResizeShapeEverySizeChange)
{
    struct Case {
        const char* Name;
        int AskWidth, AskHeight;
        TRect Want;
    };
    source->Constraints()->SetMaxWidth(100);
    // OnCanResize refuses any width of 77 and turns a height of 33 into 34. A refused size still
    // moves the control to (1,2).
    source->OnCanResize = [](TObject*, int& w, int& h, bool& resize) {
        resize = w != 77;
        if (h == 33)
            h = 34;
    };
    // OnConstrainedResize sets the minimum width to 15 and raises the maximum by 20, so the
    // MaxWidth of 100 becomes 120.
    source->OnConstrainedResize = [](TObject*, int& minW, int&, int& maxW, int&) {
        minW = 15;
        maxW += 20;
    };
    const Case cases[] = {
        {"refused: the move still happens", 77, 40, Bounds(1, 2, 40, 40)},
        {"the handler changes the height", 40, 33, Bounds(1, 2, 40, 34)},
        {"the handler widens the limit", 200, 40, Bounds(1, 2, 120, 40)},
        {"the handler raises the minimum", 5, 40, Bounds(1, 2, 15, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the same 40 x 40 size, so a refusal shows as the unchanged 40.
        source->SetBounds(10, 10, 40, 40);
        source->SetBounds(1, 2, c.AskWidth, c.AskHeight);
        EXPECT_EQ(source->BoundsRect(), c.Want);
    }
}

TEST_F(DragDock, AWheelTurnThatOnMouseWheelLeavesGoesToTheDownOrUpEvent)
{
    target->SetFocus();
    bool wheelTakes = false;
    // While handled stays false, the turn goes to OnMouseWheelDown or OnMouseWheelUp by its sign.
    // Once OnMouseWheel takes it, neither runs, so the third turn logs nothing.
    target->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) { handled = wheelTakes; };
    target->OnMouseWheelDown = [this](TObject*, TShiftState, TPoint, bool& handled) {
        log.push_back("down");
        handled = true;
    };
    target->OnMouseWheelUp = [this](TObject*, TShiftState, TPoint, bool& handled) {
        log.push_back("up");
        handled = true;
    };
    InjectMouseWheel(-120, Point(210, 70));
    InjectMouseWheel(120, Point(210, 70));
    Pump();
    wheelTakes = true;
    InjectMouseWheel(120, Point(210, 70));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(DragDock, ParentBiDiModeFollowsTheParentUntilTheControlSetsItsOwn)
{
    form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(source->BiDiMode(), bdRightToLeft);
    // Setting its own mode clears ParentBiDiMode. Setting ParentBiDiMode back to true takes the
    // parent's current mode again.
    source->SetBiDiMode(bdLeftToRight);
    EXPECT_FALSE(source->ParentBiDiMode());
    form->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_EQ(source->BiDiMode(), bdLeftToRight);
    EXPECT_EQ(target->BiDiMode(), bdRightToLeftReadingOnly);
    source->SetParentBiDiMode(true);
    EXPECT_EQ(source->BiDiMode(), bdRightToLeftReadingOnly);
    EXPECT_TRUE(source->ParentBiDiMode());
}

} // namespace
} // namespace tovrel::test
