// The skin's layered border: its geometry, its windows following the form
// where layered windows exist, nothing where they do not, its resize zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "SkinFormTestSupport.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/PlatformEntries.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/draw/MonitorAreas.h"
#include "skin/forms/LayerBorder.h"

namespace tovrel::test {

namespace {

using T = TskFormLayerBorderType;
using H = TskFormLayerBorderHit;

// The in-memory backend with or without a compositor.
class TCompositorBackend : public TBackend {
public:
    bool LayeredWindowsAvailable() override { return layered; }
    void SetLayeredWindowsAvailable(bool value) { layered = value; }
    bool layered = false;
};

// Window a lies above window b in the z-order.
bool Above(HWND a, HWND b)
{
    for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == b)
            return true;
    return false;
}

TRect WindowRectOf(HWND wnd)
{
    RECT r{};
    GetWindowRect(wnd, &r);
    return {r.Left, r.Top, r.Right, r.Bottom};
}

} // namespace

TEST(LayerBorderGeometryTest, WindowsSurroundTheFormAndSidesNeedAStrip)
{
    struct TCase {
        const char* name;
        int lbY;
        TRect form;
        TRect top, bottom, left, right;
    };
    const TCase cases[] = {
        {"sides fill between", 22, Rect(100, 50, 300, 250), Rect(95, 45, 305, 53), Rect(95, 247, 305, 255),
         Rect(95, 53, 100, 247), Rect(300, 53, 305, 247)},
        // The corners leave no rows to repeat: no side windows.
        {"no strip", 8, Rect(100, 50, 300, 250), Rect(95, 45, 305, 53), Rect(95, 233, 305, 255), TRect{}, TRect{}},
        {"form too low", 22, Rect(0, 0, 200, 4), Rect(-5, -5, 205, 3), Rect(-5, 1, 205, 9), TRect{}, TRect{}},
    };
    for (const TCase& c : cases) {
        TskDataSkinLayerFrame e = LayerEntry();
        e.LBPoint.Y = e.RBPoint.Y = c.lbY;
        const TskLayerBorderGeometry g = CalcLayerBorder(e, {30, 30}, c.form);
        EXPECT_EQ(c.top, g.Window(T::skflTop)) << c.name;
        EXPECT_EQ(c.bottom, g.Window(T::skflBottom)) << c.name;
        EXPECT_EQ(c.left, g.Window(T::skflLeft)) << c.name;
        EXPECT_EQ(c.right, g.Window(T::skflRight)) << c.name;
    }
}

TEST(LayerBorderGeometryTest, ZonesAndDragsKeepTheOppositeEdges)
{
    const TRect form = Rect(100, 100, 300, 250);
    const TskLayerBorderZones z{5, 5, 5, 5};
    struct THit {
        T type;
        TPoint p;
        H hit;
    };
    const THit hits[] = {
        {T::skflTop, {96, 96}, H::skflhTopLeft},        {T::skflTop, {102, 102}, H::skflhTopLeft},
        {T::skflTop, {150, 97}, H::skflhTop},           {T::skflTop, {303, 97}, H::skflhTopRight},
        {T::skflTop, {150, 90}, H::skflhNone},          {T::skflBottom, {150, 252}, H::skflhBottom},
        {T::skflBottom, {98, 251}, H::skflhBottomLeft}, {T::skflLeft, {96, 150}, H::skflhLeft},
        {T::skflLeft, {94, 150}, H::skflhNone},         {T::skflRight, {305, 150}, H::skflhRight},
    };
    for (const THit& h : hits)
        EXPECT_EQ(h.hit, LayerBorderHitMode(h.type, h.p, form, z)) << h.p.X << "," << h.p.Y;

    const TskSizeLimits limits{150, 100, 400, 0};
    EXPECT_EQ(Rect(90, 100, 300, 250), LayerBorderDragBounds(H::skflhLeft, -10, 0, form, limits));
    EXPECT_EQ(Rect(110, 90, 300, 250), LayerBorderDragBounds(H::skflhTopLeft, 10, -10, form, limits));
    EXPECT_EQ(Rect(100, 100, 300, 260), LayerBorderDragBounds(H::skflhBottom, 0, 10, form, limits));
    // The left edge would pass the minimum width: refused, not clamped.
    EXPECT_FALSE(LayerBorderDragBounds(H::skflhLeft, 60, 0, form, limits));
    // The right edge stops at the maximum width.
    EXPECT_EQ(Rect(100, 100, 500, 250), LayerBorderDragBounds(H::skflhRight, 900, 0, form, limits));
    EXPECT_FALSE(LayerBorderDragBounds(H::skflhRight, 0, 5, form, limits));
    EXPECT_FALSE(LayerBorderDragBounds(H::skflhNone, 5, 5, form, limits));
    // A form below its minimum keeps its size until the pointer moves along
    // the edge's own axis.
    const TRect narrow = Rect(100, 100, 220, 250);
    EXPECT_FALSE(LayerBorderDragBounds(H::skflhRight, 0, 5, narrow, limits));
    EXPECT_FALSE(LayerBorderDragBounds(H::skflhBottomRight, 0, 0, narrow, limits));
    EXPECT_EQ(Rect(100, 100, 250, 250), LayerBorderDragBounds(H::skflhRight, 1, 0, narrow, limits));
}

class LayerBorderTest : public SkinFormTest {
protected:
    void SetUp() override
    {
        SkinFormTest::SetUp();
        auto headless = std::make_shared<TCompositorBackend>();
        backend = headless.get();
        SetBackend(headless);
    }
    TskFormLayerBorder& Border(TskSkinForm& f) { return *f.BorderLayer(); }
    void ExpectFollows(TskSkinForm& f)
    {
        const TskLayerBorderGeometry g = CalcLayerBorder(skin->LayerFrame, {30, 30}, form->BoundsRect());
        for (T type : {T::skflLeft, T::skflTop, T::skflRight, T::skflBottom}) {
            const HWND wnd = Border(f).Window(type);
            ASSERT_NE(nullptr, wnd);
            EXPECT_TRUE(IsWindowVisible(wnd));
            EXPECT_EQ(g.Window(type), WindowRectOf(wnd)) << int(type);
        }
    }
    BYTE AlphaOf(TskSkinForm& f)
    {
        BYTE alpha = 0;
        GetLayeredWindowAttributes(Border(f).Window(T::skflTop), nullptr, &alpha, nullptr);
        return alpha;
    }

    TCompositorBackend* backend = nullptr;
};

TEST_F(LayerBorderTest, WithLayeredWindowsTheBorderComesInAndFollowsTheForm)
{
    backend->SetLayeredWindowsAvailable(true);
    TskSkinForm* f = ShowSkinned(LayeredSkin(LayerEntry()), Bounds(100, 80, 400, 300));
    ASSERT_TRUE(f->IsBorderFadeMode());
    ExpectFollows(*f);
    // Shown with the form at its opacity (none yet), opaque with the form at the first tick.
    EXPECT_EQ(0, AlphaOf(*f));
    EXPECT_TRUE(GetWindowLongPtr(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    Tick(25);
    EXPECT_EQ(255, AlphaOf(*f));
    EXPECT_FALSE(GetWindowLongPtr(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);

    form->SetBounds(150, 120, 400, 300);
    Pump();
    ExpectFollows(*f);
    form->SetBounds(150, 120, 500, 360);
    Pump();
    ExpectFollows(*f);
    // Dragging the caption moves it along.
    Drag(Screen({150, 10}), {30, 20});
    EXPECT_EQ(180, form->Left());
    ExpectFollows(*f);

    auto other = ShownForm(700, 0, 100, 100);
    EXPECT_EQ(180, AlphaOf(*f)) << "dimmed while inactive";
    ASSERT_TRUE(Above(other->Handle(), Border(*f).Window(T::skflTop)));
    SetActiveWindow(form->Handle());
    Pump();
    EXPECT_EQ(255, AlphaOf(*f));
    for (T type : {T::skflLeft, T::skflTop, T::skflRight, T::skflBottom})
        EXPECT_TRUE(Above(Border(*f).Window(type), other->Handle())) << "raised with the form " << int(type);

    f->ApplyWindowState(wsMaximized);
    Pump();
    EXPECT_FALSE(Border(*f).Visible());
    EXPECT_EQ(nullptr, Border(*f).Window(T::skflTop));
    f->ApplyWindowState(wsNormal);
    Pump();
    ExpectFollows(*f);

    // A skin applied again: the border comes back after the skin's change
    // event and the form's client size, for the size the form ends at.
    f->ClientHeight = 250;
    bool shownAtEvent = true;
    f->OnChangeSkinData = [&](TObject*) { shownAtEvent = Border(*f).Visible(); };
    f->SetSkinData(skin.get());
    Pump();
    EXPECT_FALSE(shownAtEvent);
    EXPECT_EQ(250, form->ClientHeight());
    ExpectFollows(*f);

    form->Hide();
    Pump();
    EXPECT_FALSE(Border(*f).Visible());
}

struct TBorderPush {
    HWND Window;
    TPoint At;
    BYTE Alpha;
};
std::vector<TBorderPush>& BorderPushes()
{
    static std::vector<TBorderPush> pushes;
    return pushes;
}

// The border windows get their pictures through the bound layered-window
// entry, at each window's place: without it they get none.
TEST_F(LayerBorderTest, TheBorderPushesItsPicturesThroughTheBoundEntry)
{
    backend->SetLayeredWindowsAvailable(true);
    TskPlatformEntries entries = WindowLayerPlatformEntries();
    entries.UpdateLayeredWindow = [](TskWindowHandle wnd, TskDeviceContext dst, const TPoint* at, const TSize* size,
                                     TskDeviceContext src, const TPoint* origin, COLORREF key,
                                     const TskBlendFunction* blend, std::uint32_t flags) {
        BorderPushes().push_back({static_cast<HWND>(wnd), *at, blend->SourceConstantAlpha});
        return WindowLayerPlatformEntries().UpdateLayeredWindow(wnd, dst, at, size, src, origin, key, blend, flags);
    };
    BindSkinPlatformEntries(entries);
    BorderPushes().clear();
    TskSkinForm* f = ShowSkinned(LayeredSkin(LayerEntry()), Bounds(100, 80, 400, 300));
    Tick(25);
    ExpectFollows(*f);
    for (T type : {T::skflLeft, T::skflTop, T::skflRight, T::skflBottom}) {
        const HWND wnd = Border(*f).Window(type);
        const auto last = std::find_if(BorderPushes().rbegin(), BorderPushes().rend(),
                                       [wnd](const TBorderPush& p) { return p.Window == wnd; });
        ASSERT_NE(BorderPushes().rend(), last) << int(type);
        EXPECT_EQ((TPoint{WindowRectOf(wnd).Left, WindowRectOf(wnd).Top}), last->At) << int(type);
        EXPECT_EQ(255, last->Alpha) << int(type);
    }

    entries.UpdateLayeredWindow = nullptr;
    BindSkinPlatformEntries(entries);
    f->ApplyWindowState(wsMaximized);
    f->ApplyWindowState(wsNormal);
    Pump();
    ASSERT_TRUE(Border(*f).Visible());
    for (T type : {T::skflLeft, T::skflTop, T::skflRight, T::skflBottom}) {
        DWORD flags = 0;
        GetLayeredWindowAttributes(Border(*f).Window(type), nullptr, nullptr, &flags);
        EXPECT_FALSE(flags & ULW_ALPHA) << "a picture reached window " << int(type);
    }
}

TEST_F(LayerBorderTest, AnotherWindowsEffectHoldsTheBorderBackUntilItEnds)
{
    backend->SetLayeredWindowsAvailable(true);
    TskSkinForm* f = ShowSkinned(LayeredSkin(LayerEntry()), Bounds(100, 80, 400, 300));
    Tick(25);
    ASSERT_TRUE(Border(*f).Visible());
    SendMessage(form->Handle(), SmartEffectsStartMessage, 0, 0);
    EXPECT_FALSE(f->CanShowBorderLayer());
    form->SetBounds(150, 120, 400, 300);
    Pump();
    EXPECT_FALSE(Border(*f).Visible());
    SendMessage(form->Handle(), SmartEffectsEndMessage, 0, 0);
    ASSERT_TRUE(Border(*f).Visible());
    EXPECT_LT(AlphaOf(*f), 255) << "it comes in step by step";
    Tick(1000);
    ExpectFollows(*f);
    EXPECT_EQ(255, AlphaOf(*f));
}

TEST_F(LayerBorderTest, WithoutLayeredWindowsNoBorderShowsAndTheFormStaysOpaque)
{
    backend->SetLayeredWindowsAvailable(false);
    TskSkinForm* f = ShowSkinned(LayeredSkin(LayerEntry()), Bounds(100, 80, 400, 300));
    EXPECT_FALSE(f->CanShowBorderLayer());
    form->SetBounds(150, 120, 500, 360);
    Pump();
    Tick(25);
    EXPECT_FALSE(Border(*f).Visible());
    for (T type : {T::skflLeft, T::skflTop, T::skflRight, T::skflBottom})
        EXPECT_EQ(nullptr, Border(*f).Window(type));
    EXPECT_FALSE(GetWindowLongPtr(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    // A skin without a layer picture neither.
    backend->SetLayeredWindowsAvailable(true);
    TskDataSkinLayerFrame none = LayerEntry();
    TskSkinData* data = LayeredSkin(none);
    data->LayerFrame.PictureIndex = 999;
    f = ShowSkinned(data, Bounds(100, 80, 400, 300));
    EXPECT_FALSE(f->CanShowBorderLayer());
    EXPECT_FALSE(Border(*f).Visible());
}

TEST_F(LayerBorderTest, AHitTestBorderResizesTheFormWithinItsLimits)
{
    backend->SetLayeredWindowsAvailable(true);
    TskDataSkinLayerFrame e = LayerEntry();
    e.HitTestEnable = true;
    e.BorderRect = Rect(0, 0, 30, 30);
    TskSkinForm* f = ShowSkinned(LayeredSkin(e), Bounds(100, 80, 400, 300));
    Tick(25);
    f->MinWidth = 300;
    const HWND left = Border(*f).Window(T::skflLeft);
    ASSERT_NE(nullptr, left);
    EXPECT_FALSE(GetWindowLongPtr(left, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    // The top window reaches 3 pixels into the form: there the pointer goes to the form.
    const HWND top = Border(*f).Window(T::skflTop);
    EXPECT_FALSE(LayeredPassesMouseAt(top, {50, 2}));
    EXPECT_TRUE(LayeredPassesMouseAt(top, {50, 6}));
    Drag({97, 200}, {-20, 0});
    EXPECT_EQ(Rect(80, 80, 500, 380), form->BoundsRect());
    ExpectFollows(*f);
    // Past the minimum width the left edge stays at the last accepted width.
    Drag({77, 200}, {150, 0});
    EXPECT_EQ(Rect(80, 80, 500, 380), form->BoundsRect());
    f->ApplyRollUpState(true);
    const TRect rolled = form->BoundsRect();
    Drag({77, 100}, {-20, 0});
    EXPECT_EQ(rolled, form->BoundsRect()) << "a rolled-up form is not sized by its border";
}

// Each drag step lets pending messages run; one that takes the border down
// (here a close the resize asked for) frees the dragged window only once
// its step is over.
TEST_F(LayerBorderTest, ABorderTakenDownDuringADragStepOutlivesTheStep)
{
    backend->SetLayeredWindowsAvailable(true);
    TskDataSkinLayerFrame e = LayerEntry();
    e.HitTestEnable = true;
    e.BorderRect = Rect(0, 0, 30, 30);
    const int forms = tovrel::Screen->FormCount();
    TskSkinForm* f = ShowSkinned(LayeredSkin(e), Bounds(100, 80, 400, 300));
    Tick(25);
    ASSERT_EQ(forms + 5, tovrel::Screen->FormCount()) << "the form and its border's four windows";
    ASSERT_EQ("TskFormLayerWindow", tovrel::Screen->Forms(forms + 1)->ClassName());
    bool asked = false;
    form->OnResize = [&](TObject*) {
        if (!std::exchange(asked, true))
            PostMessage(form->Handle(), WM_CLOSE, 0, 0);
    };
    Drag({97, 200}, {-20, 0});
    EXPECT_TRUE(asked);
    EXPECT_EQ(Rect(80, 80, 500, 380), form->BoundsRect());
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(Border(*f).Visible());
    EXPECT_EQ(nullptr, Border(*f).Window(T::skflLeft));
    EXPECT_EQ(forms + 1, tovrel::Screen->FormCount()) << "the border's windows are freed";
}

// Drawn on a canvas, the border lays its images around the form's place.
TEST_F(LayerBorderTest, DrawnTheBorderSurroundsTheFormsPlace)
{
    TskSkinForm* f = MakeSkinned(LayeredSkin(LayerEntry()), Bounds(100, 80, 400, 300));
    TBitmap canvas(420, 320);
    canvas.Canvas()->Brush()->SetColor(clWhite);
    canvas.Canvas()->FillRect(Rect(0, 0, 420, 320));
    Border(*f).Draw(canvas.Canvas(), 5, 5, 410, 310);
    // The picture's margin is half-transparent blue; the form's place stays white.
    for (TPoint p : {TPoint{7, 100}, TPoint{200, 7}, TPoint{412, 200}, TPoint{200, 312}}) {
        const COLORREF c = ColorToRGB(canvas.Canvas()->Pixels(p.X, p.Y));
        EXPECT_NE(RGB(255, 255, 255), c) << p.X << "," << p.Y;
        EXPECT_GT(GetBValue(c), GetRValue(c)) << p.X << "," << p.Y;
    }
    EXPECT_EQ(RGB(255, 255, 255), ColorToRGB(canvas.Canvas()->Pixels(200, 150)));
    EXPECT_EQ(RGB(255, 255, 255), ColorToRGB(canvas.Canvas()->Pixels(2, 2))) << "outside the outer rectangle";
}

// A skin's inactive layer picture is the border's while the form is inactive,
// from the next rebuild of its images.
TEST_F(LayerBorderTest, AnInactiveFormsBorderIsCutFromTheInactivePicture)
{
    TskSkinData* data = LayeredSkin(LayerEntry());
    auto red = std::make_unique<TBitmap>(30, 30);
    red->Canvas()->Brush()->SetColor(TColor(RGB(200, 20, 20)));
    red->Canvas()->FillRect(Rect(0, 0, 30, 30));
    data->FActivePictures.push_back(std::move(red));
    data->LayerFrame.InActivePictureIndex = int(data->FActivePictures.size()) - 1;
    data->LayerFrame.InActiveMaskPictureIndex = data->LayerFrame.MaskPictureIndex;
    TskSkinForm* f = MakeSkinned(data, Bounds(100, 80, 400, 300));
    for (bool active : {false, true}) {
        Border(*f).SetActive(active, false);
        TBitmap canvas(420, 320);
        Border(*f).Draw(canvas.Canvas(), 5, 5, 410, 310);
        const COLORREF c = ColorToRGB(canvas.Canvas()->Pixels(7, 100));
        EXPECT_EQ(active, GetBValue(c) > GetRValue(c)) << (active ? "active" : "inactive");
    }
}

TEST_F(LayerBorderTest, ANullBorderRectLetsThePointerThroughAndOpacityFollowsTheForm)
{
    backend->SetLayeredWindowsAvailable(true);
    TskSkinForm* f = ShowSkinned(LayeredSkin(LayerEntry()), Bounds(100, 80, 400, 300));
    Tick(25);
    const HWND top = Border(*f).Window(T::skflTop);
    EXPECT_TRUE(GetWindowLongPtr(top, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_TRUE(LayeredPassesMouseAt(top, {50, 2}));
    Border(*f).CheckFormAlpha(128, true);
    EXPECT_EQ(128, AlphaOf(*f));
    EXPECT_EQ(90, Border(*f).CurrentInActiveAlphaBlendValue());
    // Fifteen steps of 17 on the 6-ms timer, ending at exactly 255.
    Border(*f).CheckFormAlpha(255, false);
    Border(*f).ShowWithFormAnimation();
    EXPECT_EQ(0, AlphaOf(*f));
    std::vector<int> steps;
    for (int i = 0; i < 16; ++i) {
        clock->Advance(10);
        Pump();
        steps.push_back(AlphaOf(*f));
    }
    EXPECT_EQ(17, steps.front());
    EXPECT_EQ(255, steps[14]);
    EXPECT_EQ(255, steps.back());
}

// Moved near an edge of the work area, a magnetic form lays its glow
// outline, not its own edge, against it.
TEST_F(LayerBorderTest, AMagneticFormPutsItsGlowOutlineOnTheWorkAreasEdges)
{
    backend->SetLayeredWindowsAvailable(true);
    TskDataSkinLayerFrame e = LayerEntry();
    e.BorderRect = Rect(0, 0, 30, 30);
    TskSkinForm* f = ShowSkinned(LayeredSkin(e), Bounds(100, 80, 400, 300));
    Tick(25);
    f->Magnetic = true;
    const TskLayerBorderZones rim = Border(*f).BorderSizes();
    ASSERT_GT(rim.Left, 0);
    // The outline's left side 3 px from the screen's left.
    Drag(Screen({200, 8}), {rim.Left + 3 - form->Left(), 0});
    EXPECT_EQ(rim.Left, form->Left());
    // Its bottom 3 px above the work area's bottom.
    RECT work{};
    GetMonitorWorkArea(form->Handle(), true, work);
    Drag(Screen({200, 8}), {0, work.Bottom - rim.Bottom - 3 - form->Top() - 300});
    EXPECT_EQ(work.Bottom - rim.Bottom - 300, form->Top());
    ExpectFollows(*f);
}

} // namespace tovrel::test

namespace tovrel::test {

// A form the tray brings back (its Tag -10000) is shown by its window before
// it counts as visible, and comes forward after that: its border comes in
// with it all the same, and takes the form's activation as the form turns
// opaque.
TEST_F(LayerBorderTest, AFormTheTrayBringsBackHasItsBorderAtTheOpacityOfItsActivation)
{
    backend->SetLayeredWindowsAvailable(true);
    const struct {
        const char* Name;
        bool Animated, Activated;
        BYTE Alpha;
    } cases[] = {
        {"opaque at once, brought forward", false, true, 255},
        {"opaque at once, left behind", false, false, 180},
        {"faded in, brought forward", true, true, 255},
        {"faded in, left behind", true, false, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TskSkinForm* f = ShowSkinned(LayeredSkin(LayerEntry()), Bounds(100, 80, 400, 300));
        Tick(25);
        ASSERT_TRUE(Border(*f).Visible());
        f->AlphaBlendAnimation = c.Animated;
        form->Hide();
        Pump();
        ASSERT_FALSE(Border(*f).Visible());
        form->Tag = kTrayShownTag;
        ShowWindow(form->Handle(), SW_SHOWNA);
        ASSERT_FALSE(form->Visible());
        ASSERT_TRUE(Border(*f).Visible());
        EXPECT_EQ(0, AlphaOf(*f)) << "in with the form, at its opacity";
        if (c.Activated)
            SetActiveWindow(form->Handle());
        Tick(1000);
        ASSERT_TRUE(Border(*f).Visible());
        EXPECT_EQ(c.Alpha, AlphaOf(*f));
    }
}

} // namespace tovrel::test
