#include "SkinFormTestSupport.h"
#include "platform/rtl/InvalidCast.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Backend.h"
#include "platform/wm/Messages.h"
#include "platform/wm/Monitors.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/forms/MagneticDocking.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovrel::test {

namespace {

// The in-memory backend with a scripted monitor.
class TMonitorBackend : public TBackend {
public:
    std::vector<TMonitor> Monitors() override { return monitors; }
    std::vector<TMonitor> monitors;
};

// A skinned form on one scripted monitor of 1024 x 768.
class FormStatesTest : public SkinFormTest {
protected:
    void SetUp() override
    {
        SkinFormTest::SetUp();
        backend = std::make_shared<TMonitorBackend>();
        SetMonitor({0, 0, 1024, 728});
        SetBackend(backend);
    }
    void SetMonitor(TRect workArea) { backend->monitors = {TMonitor{{0, 0, 1024, 768}, workArea}}; }
    static TRect BoundsOf(const TCustomForm& f) { return f.BoundsRect(); }

    std::shared_ptr<TMonitorBackend> backend;
};

} // namespace

TEST_F(FormStatesTest, MaximizeFillsTheWorkAreaAndRestoreBringsTheBoundsBack)
{
    const struct {
        const char* Name;
        TRect WorkArea;
        bool FullScreen;
        TRect Maximized;
    } cases[] = {
        {"work area under a task bar", {0, 40, 1024, 728}, false, {0, 40, 1024, 728}},
        {"hidden task bar: a pixel free at each edge", {0, 0, 1024, 768}, false, {1, 1, 1023, 767}},
        {"full screen", {0, 40, 1024, 728}, true, {0, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetMonitor(c.WorkArea);
        TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 120, 400, 300));
        f->MaximizeOnFullScreen = c.FullScreen;
        f->ApplyWindowState(wsMaximized);
        Pump();
        EXPECT_EQ(wsMaximized, f->WindowState());
        EXPECT_EQ(c.Maximized, BoundsOf(*form));
        f->ApplyWindowState(wsNormal);
        Pump();
        EXPECT_EQ(Bounds(100, 120, 400, 300), BoundsOf(*form));
    }
}

TEST_F(FormStatesTest, AScreenThatShrinksFitsTheFormsLargerThanItsWorkArea)
{
    const struct {
        const char* Name;
        TRect Form;
        bool Maximized;
        TRect After;
    } cases[] = {
        {"wider and taller", Bounds(100, 50, 900, 650), false, Bounds(100, 50, 800, 560)},
        {"taller only", Bounds(10, 20, 500, 650), false, Bounds(10, 20, 500, 560)},
        {"fits", Bounds(10, 20, 500, 400), false, Bounds(10, 20, 500, 400)},
        {"maximized", Bounds(10, 20, 500, 400), true, Bounds(0, 0, 800, 560)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetMonitor({0, 0, 1024, 728});
        TskSkinForm* f = ShowSkinned(LoadSkin(1), c.Form);
        if (c.Maximized)
            f->ApplyWindowState(wsMaximized);
        Pump();
        backend->monitors = {TMonitor{{0, 0, 800, 600}, {0, 0, 800, 560}}};
        NotifyDisplayChange();
        Pump();
        EXPECT_EQ(c.After, BoundsOf(*form));
    }
}

TEST_F(FormStatesTest, AMinimizedFormTakesTheNewSkinsMinimumSize)
{
    TskSkinData* data = LoadSkin(1);
    TskSkinForm* f = ShowSkinned(data, Bounds(100, 120, 400, 300));
    f->ApplyWindowState(wsMinimized);
    Pump();
    ASSERT_EQ(f->GetMinWidth(), form->Width());
    // The skin applied again with a wider minimum.
    data->FormMinWidth = f->GetMinWidth() + 60;
    f->SetSkinData(data);
    Pump();
    EXPECT_EQ((TSize{f->GetMinWidth(), f->GetMinHeight()}), (TSize{form->Width(), form->Height()}));
}

TEST_F(FormStatesTest, TheStatusBarsGripHidesWhileTheFormIsMaximized)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 120, 400, 300));
    auto* bar = new TskSkinStatusBar(form.get());
    bar->SetParent(form.get());
    bar->SetSizeGrip(true);
    f->SetStatusBar(bar);
    f->ApplyWindowState(wsMaximized);
    EXPECT_FALSE(bar->GripActive());
    f->ApplyWindowState(wsNormal);
    EXPECT_TRUE(bar->GripActive());
}

TEST_F(FormStatesTest, SwitchingTheFrameKeepsAMaximizedFormMaximizedAndShown)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 120, 400, 300));
    f->ApplyWindowState(wsMaximized);
    Pump();
    const HWND skinned = form->Handle();
    f->SetSkinnableForm(false);
    Pump();
    EXPECT_EQ(wsMaximized, form->WindowState()) << "maximized by the layer";
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(IsWindow(skinned)) << "the native frame's window is made anew";
    // A procedure put over the component's since is put under it again.
    int wrapped = 0;
    form->WindowProc = [&wrapped, old = form->WindowProc](TMessage& message) {
        ++wrapped;
        old(message);
    };
    const HWND native = form->Handle();
    f->SetSkinnableForm(true);
    Pump();
    EXPECT_EQ(native, form->Handle());
    EXPECT_EQ(wsNormal, form->WindowState());
    EXPECT_EQ(wsMaximized, f->WindowState()) << "maximized by the component";
    EXPECT_EQ(Rect(0, 0, 1024, 728), BoundsOf(*form));
    EXPECT_TRUE(form->Visible());
    wrapped = 0;
    SendMessage(form->Handle(), WM_NULL, 0, 0);
    EXPECT_EQ(0, wrapped);
}

TEST_F(FormStatesTest, TheSizeLoopHoldsTheLimits)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 100, 400, 300));
    f->MinWidth = 300;
    f->MinHeight = 250;
    f->MaxWidth = 500;
    f->MaxHeight = 420;
    const auto corner = [&] { return Screen({form->Width() - 2, form->Height() - 2}); };
    ASSERT_EQ(HTBOTTOMRIGHT, HitAt({form->Width() - 2, form->Height() - 2}));
    Drag(corner(), {-300, -300});
    EXPECT_EQ((TSize{300, 250}), (TSize{form->Width(), form->Height()}));
    Drag(corner(), {400, 400});
    EXPECT_EQ((TSize{500, 420}), (TSize{form->Width(), form->Height()}));
}

TEST_F(FormStatesTest, MinimizedFormsFillCellsFromTheBottomLeftRowByRow)
{
    TskSkinData* data = LoadSkin(1);
    std::vector<std::unique_ptr<TForm>> forms;
    std::vector<TskSkinForm*> skinned;
    for (int i = 0; i < 4; ++i) {
        forms.push_back(std::make_unique<TForm>(nullptr));
        forms.back()->SetBounds(50 + 10 * i, 50, 400, 300);
        skinned.push_back(new TskSkinForm(forms.back().get()));
        skinned.back()->SetSkinData(data);
        forms.back()->Show();
    }
    Pump();
    skinned[0]->ApplyWindowState(wsMinimized);
    const int W = forms[0]->Width(), H = forms[0]->Height();
    ASSERT_EQ(W, skinned[0]->GetMinWidth());
    // Room for two cells and a half in a row.
    SetMonitor({0, 0, 2 * W + W / 2, 700});
    skinned[0]->ApplyWindowState(wsNormal);
    for (TskSkinForm* f : skinned)
        f->ApplyWindowState(wsMinimized);
    Pump();
    const TPoint expected[] = {{0, 700 - H}, {W, 700 - H}, {0, 700 - 2 * H}, {W, 700 - 2 * H}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i], (TPoint{forms[std::size_t(i)]->Left(), forms[std::size_t(i)]->Top()})) << i;
        EXPECT_EQ(wsMinimized, skinned[std::size_t(i)]->WindowState());
    }
    skinned[1]->ApplyWindowState(wsNormal);
    EXPECT_EQ(Bounds(60, 50, 400, 300), BoundsOf(*forms[1]));
}

// A form in its native frame is placed by the component as well; a form
// larger than the area keeps its caption and left edge on it.
TEST_F(FormStatesTest, TheFirstShowCentresTheFormByItsPlacement)
{
    const struct {
        TskPositionInMonitor Position;
        bool Skinnable;
        TSize Size;
        TPoint Expected;
    } cases[] = {{TskPositionInMonitor::skpDefault, true, {400, 300}, {10, 20}},
                 {TskPositionInMonitor::skpScreenCenter, true, {400, 300}, {312, 234}},
                 {TskPositionInMonitor::skpDesktopCenter, true, {400, 300}, {312, 214}},
                 {TskPositionInMonitor::skpDefault, false, {400, 300}, {10, 20}},
                 {TskPositionInMonitor::skpScreenCenter, false, {400, 300}, {312, 234}},
                 {TskPositionInMonitor::skpDesktopCenter, false, {400, 300}, {312, 214}},
                 {TskPositionInMonitor::skpScreenCenter, true, {1100, 700}, {0, 34}},
                 {TskPositionInMonitor::skpDesktopCenter, true, {900, 800}, {62, 0}},
                 {TskPositionInMonitor::skpDesktopCenter, false, {1100, 800}, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Position) << (c.Skinnable ? " skinned " : " native frame ")
                                        << c.Size.cx << 'x' << c.Size.cy);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(10, 20, c.Size.cx, c.Size.cy);
        auto* f = new TskSkinForm(form.get());
        if (!c.Skinnable)
            f->SetSkinnableForm(false);
        f->PositionInMonitor = c.Position;
        form->Show();
        Pump();
        EXPECT_EQ(c.Expected, (TPoint{form->Left(), form->Top()}));
    }
}

// Sized while hidden, the form shows with its frame laid out for the size it
// shows at: the caption's close button on the form, the corner at its edge.
TEST_F(FormStatesTest, AShownFormsFrameFitsTheSizeItShowsAt)
{
    const struct {
        const char* Name;
        TSize Hidden;
    } cases[] = {{"below the frame's minimum", {30, 20}}, {"fits", {420, 310}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TskSkinData* data = LoadSkin(1);
        TskSkinForm* f = MakeSkinned(data, Bounds(100, 120, 400, 300));
        form->SetBounds(100, 120, c.Hidden.cx, c.Hidden.cy);
        form->Show();
        Pump();
        const TSize expected{std::max(c.Hidden.cx, f->GetMinWidth()), std::max(c.Hidden.cy, f->GetMinHeight())};
        ASSERT_EQ(expected, (TSize{form->Width(), form->Height()}));
        EXPECT_EQ(data->RBPoint.X + form->Width() - data->FPicture->Width(), f->Frame().NewRBPoint.X);
        for (const auto& object : f->Objects())
            if (TskCommandButton* b = object->CommandButton(); b && b->Command == TskStdCommand::cmClose) {
                EXPECT_LE(object->ObjectRect.Right, form->Width());
            }
    }
}

namespace {

// The fields a form keeps for one axis.
struct TMagnetState {
    bool Near = false, Far = false;
    int MouseDownCoord = 0;
    TskMagnetAxis Axis() { return {Near, Far, MouseDownCoord}; }
};

} // namespace

TEST(MagneticDockingTest, EdgesCatchHoldAndLetGoOfTheForm)
{
    // A form 200 wide in an area from 0 to 1000, magnet 5; each step is the
    // position the drag proposes, the cursor, and the position kept.
    struct TStep {
        int Pos, Cursor, Kept;
    };
    const struct {
        const char* Name;
        std::vector<TStep> Steps;
    } cases[] = {
        {"away from the edges", {{100, 300, 100}, {400, 600, 400}}},
        {"the magnet's size away does not catch", {{5, 205, 5}, {795, 995, 795}}},
        {"caught at the left, held, let go", {{4, 204, 0}, {2, 202, 0}, {-1, 199, 0}, {-3, 197, -7}}},
        {"caught at the right, held, let go", {{797, 500, 800}, {799, 502, 800}, {806, 509, 809}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMagnetState state;
        for (const TStep& s : c.Steps)
            EXPECT_EQ(s.Kept, MagneticPosition(state.Axis(), s.Pos, 200, 0, 1000, s.Cursor, 5)) << s.Pos;
    }
}

TEST_F(FormStatesTest, AMagneticFormDraggedNearTheWorkAreaSticksToIt)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 100, 400, 300));
    f->Magnetic = true;
    const TPoint grip = Screen({200, 8});
    ASSERT_EQ(HTCAPTION, HitAt({200, 8}));
    Drag(grip, {-97, 0});
    EXPECT_EQ(0, form->Left());
    Drag(Screen({200, 8}), {0, 728 - 300 - 100 + 3});
    EXPECT_EQ(728 - 300, form->Top());
}

// A busy program reads the user's next drag before it has handled the end of
// this one (the display reports the same pointer point again as the window
// moves under it): the magnet judges each move by its own pointer point.
TEST_F(FormStatesTest, AMagnetHoldsAgainstInputReadAheadAndTheNextDragTakesTheForm)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 100, 400, 300));
    f->Magnetic = true;
    const TPoint from = Screen({200, 8}), to{from.X - 97, from.Y};
    const TPoint next{200, 108}, nextTo{next.X + 300, next.Y};
    bool nextRead = false;
    form->WindowProc = [&, old = form->WindowProc](TMessage& message) {
        old(message);
        if (message.Msg == WM_MOVING && !nextRead) {
            nextRead = true;
            InjectMouseMove(next);
            InjectMouseButton(0, true, next);
            InjectMouseMove(nextTo);
            InjectMouseButton(0, false, nextTo);
        }
    };
    InjectMouseMove(from);
    InjectMouseButton(0, true, from);
    InjectMouseMove(to);
    InjectMouseMove(to);
    InjectMouseButton(0, false, to);
    Pump();
    EXPECT_TRUE(nextRead);
    EXPECT_EQ(300, form->Left());
}

// Only the work area's edges hold a magnetic form: another form's side beside
// it does not.
TEST_F(FormStatesTest, AMagneticFormDraggedBesideAnotherFormGoesWhereDragged)
{
    auto other = std::make_unique<TForm>(nullptr);
    other->SetBounds(600, 150, 200, 200);
    other->Show();
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 100, 400, 300));
    f->Magnetic = true;
    // The right side comes 3 px short of the other form's left side.
    Drag(Screen({200, 8}), {97, 0});
    EXPECT_EQ(600 - 400 - 3, form->Left());
}

} // namespace tovrel::test

namespace tovrel::test {

// The component belongs on a form: any other owner is refused as the wrong class.
TEST(SkinFormOwnerTest, AnOwnerThatIsNoFormIsAnInvalidCast)
{
    TComponent owner(nullptr);
    EXPECT_THROW(TskSkinForm{&owner}, EInvalidCast);
}

} // namespace tovrel::test

namespace tovrel::test {

// A form that may maximize to the whole monitor may be as large as the
// monitor: its track limits and a display change go by the monitor, not by
// the work area.
TEST_F(FormStatesTest, AFullScreenFormMayBeAsLargeAsTheMonitor)
{
    const struct {
        const char* Name;
        bool FullScreen;
        TSize Limit;
    } cases[] = {
        {"work area", false, {984, 688}},
        {"whole monitor", true, {1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetMonitor({40, 40, 1024, 728});
        TskSkinForm* f = MakeSkinned(LoadSkin(1), Bounds(0, 0, 1000, 740));
        f->MaximizeOnFullScreen = c.FullScreen;
        form->Show();
        Pump();
        EXPECT_EQ(c.Limit, (TSize{f->GetMaxWidth(), f->GetMaxHeight()}));
        MINMAXINFO info{};
        SendMessage(form->Handle(), WM_GETMINMAXINFO, 0, LPARAM(&info));
        EXPECT_EQ(c.Limit, (TSize{info.ptMaxTrackSize.X, info.ptMaxTrackSize.Y}));
        NotifyDisplayChange();
        Pump();
        EXPECT_EQ((TSize{std::min(1000, c.Limit.cx), std::min(740, c.Limit.cy)}),
                  (TSize{form->Width(), form->Height()}));
    }
}

// Rolling up a rolled-up form, or down one that is not rolled up, changes
// nothing: the height to unroll to stays the form's real one.
TEST_F(FormStatesTest, RollingToTheRollStateAFormHasKeepsItsHeight)
{
    const struct {
        const char* Name;
        std::vector<bool> Rolls;
        // Set before the last roll when not 0.
        int HeightBeforeLast;
        int Height, Changes;
    } cases[] = {
        {"up twice, then down", {true, true, false}, 0, 300, 2},
        {"down while unrolled", {false}, 0, 300, 0},
        {"up, down, sized, down again", {true, false, false}, 350, 350, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 120, 400, 300));
        int changes = 0;
        f->OnChangeRollUpState = [&changes](TObject*) { ++changes; };
        for (std::size_t i = 0; i < c.Rolls.size(); ++i) {
            if (i + 1 == c.Rolls.size() && c.HeightBeforeLast)
                form->SetHeight(c.HeightBeforeLast);
            f->ApplyRollUpState(c.Rolls[i]);
            Pump();
        }
        EXPECT_FALSE(f->RollUpState());
        EXPECT_EQ(c.Height, form->Height());
        EXPECT_EQ(c.Changes, changes);
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// The system menu's Restore acts as the form's state asks: a form
// rolled up before it was maximized comes back rolled up, one rolled up while
// maximized unrolls and stays maximized; without the roll-up icon nothing
// rolls; unrolling takes the component's client height when it has one.
TEST_F(FormStatesTest, TheSystemMenuRestoresRollsAndMinimizesByTheFormsState)
{
    using TSteps = std::vector<std::string>;
    const struct {
        const char* Name;
        TSteps Steps;
        TWindowState State;
        bool RolledUp;
        int Height; // 0: the frame's height when rolled up
    } cases[] = {
        {"rolled up, maximized, restored", {"rollup", "BSF_MAXITEM", "BSF_RESTORE"}, wsNormal, true, 0},
        {"maximized, rolled up, restored", {"BSF_MAXITEM", "rollup", "BSF_RESTORE"}, wsMaximized, false, 728},
        {"rolled up, restored", {"rollup", "BSF_RESTORE"}, wsNormal, false, 300},
        {"no roll-up icon", {"no-rollup-icon", "rollup"}, wsNormal, false, 300},
        {"unrolled to the client height", {"client-height", "rollup", "BSF_RESTORE"}, wsNormal, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(100, 20, 400, 300));
        for (const std::string& step : c.Steps) {
            if (step == "rollup") {
                f->ApplyRollUpState(true);
            } else if (step == "no-rollup-icon") {
                f->SetBorderIcons({TskBorderIcon::biSystemMenu, TskBorderIcon::biMaximize});
            } else if (step == "client-height") {
                f->ClientHeight = 150;
            } else {
                TMenuItem* item = nullptr;
                TMenuItem* items = f->GetSystemMenuItems();
                for (int i = 0; i < items->Count(); ++i)
                    if (items->Items(i)->Name() == step)
                        item = items->Items(i);
                ASSERT_NE(item, nullptr) << step;
                item->Click();
            }
            Pump();
        }
        EXPECT_EQ(c.State, f->WindowState());
        EXPECT_EQ(c.RolledUp, f->RollUpState());
        if (c.Height == 0)
            EXPECT_EQ(f->GetMinHeight(), form->Height());
        else if (c.Height == -1)
            EXPECT_EQ(150, form->ClientHeight());
        else
            EXPECT_EQ(c.Height, form->Height());
    }
}

} // namespace tovrel::test
