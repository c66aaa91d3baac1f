// The paint cycle: update regions, erase and paint order, clipping by
// parents, siblings, children and window regions, DCs and WM_PRINT.
#include "WmTestSupport.h"

#include "platform/rtl/MainThread.h"

#include <chrono>
#include <functional>
#include <utility>

namespace tovrel::test {
namespace {

// Adds nothing to TWmTest; the tests paint into Canvas windows and read the pixels back.
class Painting : public TWmTest {};

// Distinct solid colours, so that each probe shows which window drew its pixel.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

TEST_F(Painting, ChildrenAreClippedByParentsSiblingsAndRegions)
{
    HWND top = Canvas(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
    PaintsIn(top, kWhite);
    // WS_CLIPCHILDREN keeps the parent's red fill off its children.
    HWND parent = Child(top, Bounds(10, 10, 60, 60), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    PaintsIn(parent, kRed);
    // The lower sibling would overflow its parent and its upper sibling; both clip it.
    HWND lower = Child(parent, Bounds(0, 0, 100, 30), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    PaintsIn(lower, kGreen);
    // Spans 30..60 in top coordinates; WS_CLIPSIBLINGS on lower keeps lower from painting over it.
    HWND upper = Child(parent, Bounds(20, 20, 30, 30), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    PaintsIn(upper, kBlue);
    // A diamond-ish shape: only the upper-left quarter is kept.
    SetWindowRgn(upper, CreateRectRgn(0, 0, 15, 15), 1);
    Pump();

    struct TProbe {
        int X, Y;
        COLORREF Colour;
    } probes[] = {
        {5, 5, kWhite},   // outside every child
        {75, 15, kWhite}, // the lower child beyond its parent's client area
        {15, 15, kGreen}, // lower child
        {35, 35, kBlue},  // upper child, inside its region
        {55, 55, kRed},   // upper child's area outside its region shows the parent
        {45, 48, kRed},   // the same
        {32, 32, kBlue},
    };
    // (45,48) is just past the region's right edge at 45, so it shows red; (75,15) is past the
    // parent's edge at 70, so it shows white.
    for (const auto& p : probes)
        EXPECT_EQ(PixelAt(top, p.X, p.Y), p.Colour) << "at " << p.X << "," << p.Y;

    // Repainting the lower sibling alone never draws over the upper one.
    InvalidateRect(lower, nullptr, 1);
    // (35,35) lies where lower and upper overlap; it stays blue because lower is clipped by its
    // sibling.
    PaintsIn(lower, kRed);
    Pump();
    EXPECT_EQ(PixelAt(top, 35, 35), kBlue);
    EXPECT_EQ(PixelAt(top, 15, 15), kRed);
}

TEST_F(Painting, InvalidationReachesChildrenOnlyWithoutClipChildren)
{
    for (bool clipChildren : {false, true}) {
        HWND top = Canvas(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | (clipChildren ? WS_CLIPCHILDREN : 0));
        // child, at 10..30, lies inside the invalidated 0..40 area; away, at 60..80, lies outside
        // it.
        HWND child = Child(top, Bounds(10, 10, 20, 20));
        HWND away = Child(top, Bounds(60, 60, 20, 20));
        Pump();
        Log().clear();
        RECT area = Rect(0, 0, 40, 40);
        InvalidateRect(top, &area, 1);
        Pump();
        EXPECT_EQ(Messages(top, {WM_PAINT}).size(), 1u);
        EXPECT_EQ(Messages(child, {WM_PAINT}).size(), clipChildren ? 0u : 1u) << clipChildren;
        EXPECT_TRUE(Messages(away, {WM_PAINT}).empty()) << "a child outside the area stays valid";

        // RDW_ALLCHILDREN reaches them anyway; validation removes what was asked.
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        RECT r;
        EXPECT_TRUE(GetUpdateRect(child, &r, 0));
        EXPECT_EQ(r, Rect(0, 0, 20, 20));
        ValidateRect(child, nullptr);
        EXPECT_FALSE(GetUpdateRect(child, &r, 0));
        DestroyWindow(top);
        Pump();
    }
}

TEST_F(Painting, BeginPaintErasesOnceAndReportsTheUpdateArea)
{
    HWND top = Canvas(Bounds(0, 0, 100, 100));
    Pump();
    // Returning 0 leaves the background unerased, so fErase stays true for the painter.
    Answer(top, WM_ERASEBKGND, 0); // not erased: the painter must erase itself
    std::optional<PAINTSTRUCT> seen;
    On(top, WM_PAINT, [&](HWND h, UINT, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        seen = ps;
        EndPaint(h, &ps);
        return std::optional<LRESULT>(0);
    });
    // The erase request of the first rect stays in force after the second; rcPaint is their
    // bounding box: left 10, top 5, right 40, bottom 20.
    RECT a = Rect(10, 10, 20, 20), b = Rect(30, 5, 40, 15);
    InvalidateRect(top, &a, 1);
    InvalidateRect(top, &b, 0);
    Log().clear();
    UpdateWindow(top);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->fErase);
    EXPECT_EQ(seen->rcPaint, Rect(10, 5, 40, 20));
    // WM_ERASEBKGND is logged after WM_PAINT, because BeginPaint sends it from within the paint
    // handler.
    EXPECT_EQ(Messages(top, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    seen.reset();
    UpdateWindow(top);
    EXPECT_FALSE(seen) << "nothing left to paint";
}

TEST_F(Painting, AHandlerThatPaintsNothingIsNotAskedForever)
{
    HWND top = Canvas(Bounds(0, 0, 50, 50));
    // Returns 0 without BeginPaint, yet one WM_PAINT is enough and the update region is then
    // empty.
    Answer(top, WM_PAINT, 0);
    Log().clear();
    Pump();
    EXPECT_EQ(Messages(top, {WM_PAINT}).size(), 1u);
    RECT r;
    EXPECT_FALSE(GetUpdateRect(top, &r, 0));
}

TEST_F(Painting, FrameInvalidationSendsNcPaintAndWindowDcCoversTheFrame)
{
    HWND top = Canvas(Bounds(0, 0, 60, 40), WS_POPUP | WS_VISIBLE | WS_BORDER);
    On(top, WM_NCPAINT, [](HWND h, UINT, WPARAM wParam, LPARAM) {
        // A WM_NCPAINT wParam of 1 stands for the whole frame; anything greater is a region, which
        // limits the window DC.
        HDC dc = GetDCEx(h, wParam > 1 ? reinterpret_cast<HRGN>(wParam) : nullptr, DCX_WINDOW);
        RECT all = Rect(0, 0, 60, 40);
        HBRUSH brush = CreateSolidBrush(kBlue);
        FillRect(dc, &all, brush); // over the client area too: WM_PAINT comes after
        DeleteObject(ToGdiObj(brush));
        ReleaseDC(h, dc);
        return std::optional<LRESULT>(0);
    });
    PaintsIn(top, kGreen);
    Pump();
    EXPECT_EQ(PixelAt(top, 0, 0), kBlue);
    EXPECT_EQ(PixelAt(top, 30, 20), kGreen) << "the client paint comes after the frame";

    Log().clear();
    // Invalidating only the client area sends no WM_NCPAINT; RDW_FRAME adds it, and it is logged
    // after WM_PAINT.
    InvalidateRect(top, nullptr, 0);
    Pump();
    EXPECT_EQ(Messages(top, {WM_NCPAINT, WM_PAINT}), (std::vector<UINT>{WM_PAINT})) << "the frame stays valid";
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    Log().clear();
    Pump();
    EXPECT_EQ(Messages(top, {WM_NCPAINT, WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_NCPAINT}));
}

TEST_F(Painting, AChildOverhangingTheClientAreaLeavesTheFrameDrawn)
{
    HWND top = Canvas(Bounds(0, 0, 60, 40), WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN);
    On(top, WM_NCPAINT, [](HWND h, UINT, WPARAM wParam, LPARAM) {
        HDC dc = GetDCEx(h, wParam > 1 ? reinterpret_cast<HRGN>(wParam) : nullptr, DCX_WINDOW);
        RECT all = Rect(0, 0, 60, 40);
        HBRUSH brush = CreateSolidBrush(kBlue);
        FillRect(dc, &all, brush);
        DeleteObject(ToGdiObj(brush));
        ReleaseDC(h, dc);
        return std::optional<LRESULT>(0);
    });
    PaintsIn(top, kGreen);
    // Past the client area's bottom right corner, as after the form shrank.
    HWND child = Child(top, Bounds(30, 20, 50, 50), WS_CHILD | WS_VISIBLE);
    PaintsIn(child, kRed);
    Pump();
    // The last row and the last column of the window keep the blue frame under the red child.
    EXPECT_EQ(PixelAt(top, 45, 39), kBlue) << "the bottom frame under the child";
    EXPECT_EQ(PixelAt(top, 59, 30), kBlue) << "the right frame under the child";
    EXPECT_EQ(PixelAt(top, 45, 30), kRed);
    EXPECT_EQ(PixelAt(top, 10, 10), kGreen);
}

TEST_F(Painting, HidingAndMovingAChildRepaintsWhatItUncovers)
{
    HWND top = Canvas(Bounds(0, 0, 100, 100));
    PaintsIn(top, kWhite);
    HWND child = Child(top, Bounds(10, 10, 20, 20));
    PaintsIn(child, kRed);
    Pump();
    EXPECT_EQ(PixelAt(top, 15, 15), kRed);
    // The area the child uncovered is repainted white, and its new place red.
    MoveWindow(child, 50, 50, 20, 20, 1);
    Pump();
    EXPECT_EQ(PixelAt(top, 15, 15), kWhite);
    EXPECT_EQ(PixelAt(top, 55, 55), kRed);
    ShowWindow(child, SW_HIDE);
    Pump();
    EXPECT_EQ(PixelAt(top, 55, 55), kWhite);
}

TEST_F(Painting, AChildSizedInPlaceRepaintsWholeOnlyWhenItsClassAsks)
{
    for (const char* cls : {kPlainClass, kRedrawClass}) {
        // Only kRedrawClass has its whole panel repainted when it is resized.
        const bool whole = cls == kRedrawClass;
        HWND top = Canvas(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
        HWND panel = Child(top, Bounds(10, 10, 40, 30), WS_CHILD | WS_VISIBLE, 0, cls);
        HWND inner = Child(panel, Bounds(5, 5, 10, 10));
        Pump();
        // Grows the panel from 40x30 to 60x40: x 40..60 and y 30..40 are new, while (20,15) was
        // already shown and is repainted only for the redraw class.
        SetWindowPos(panel, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        HRGN update = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(panel, update, 0);
        EXPECT_TRUE(PtInRegion(update, 50, 5)) << cls << ": the new strip on the right";
        EXPECT_TRUE(PtInRegion(update, 5, 35)) << cls << ": the new strip at the bottom";
        EXPECT_EQ(PtInRegion(update, 20, 15) != 0, whole) << cls << ": what the panel showed before";
        RECT r;
        EXPECT_EQ(GetUpdateRect(inner, &r, 0) != 0, whole) << cls << ": a child in the kept part";
        // The larger panel only covers more of top, so top needs no repaint.
        EXPECT_FALSE(GetUpdateRect(top, &r, 0)) << cls << ": growing uncovers nothing";
        Pump();

        // Shrinks the panel to 30 wide, so in top coordinates it spans x 10..40: (45,20) is
        // uncovered and repainted by top, while (20,20) is still covered.
        SetWindowPos(panel, nullptr, 0, 0, 30, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetUpdateRgn(top, update, 0);
        EXPECT_TRUE(PtInRegion(update, 45, 20)) << cls << ": the parent repaints what the panel left";
        EXPECT_FALSE(PtInRegion(update, 20, 20)) << cls << ": and not what it still covers";
        EXPECT_EQ(GetUpdateRect(panel, &r, 0) != 0, whole) << cls;
        DeleteObject(update);
        DestroyWindow(top);
        Pump();
    }
}

TEST_F(Painting, PrintDrawsTheWindowAndItsChildrenIntoAGivenDC)
{
    // Its screen position does not matter: WM_PRINT draws the client area at the DC origin.
    HWND top = Canvas(Bounds(500, 500, 40, 40));
    HWND child = Child(top, Bounds(10, 10, 10, 10));
    auto printsIn = [](COLORREF colour) {
        return [colour](HWND h, UINT, WPARAM wParam, LPARAM) {
            RECT r;
            GetClientRect(h, &r);
            HBRUSH brush = CreateSolidBrush(colour);
            // WM_PRINTCLIENT carries the target DC in wParam; each handler fills its own client
            // rect from (0,0).
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            DeleteObject(ToGdiObj(brush));
            return std::optional<LRESULT>(0);
        };
    };
    On(top, WM_PRINTCLIENT, printsIn(kGreen));
    On(child, WM_PRINTCLIENT, printsIn(kRed));
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 40, 40);
    SelectObject(memory, ToGdiObj(bitmap));
    SendMessage(top, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_CHILDREN);
    EXPECT_EQ(GetPixel(memory, 5, 5), kGreen);
    // The child's fill lands at its offset of 10..20, with the parent's green around it.
    EXPECT_EQ(GetPixel(memory, 15, 15), kRed);
    EXPECT_EQ(GetPixel(memory, 25, 25), kGreen);
    DeleteDC(memory);
    DeleteObject(ToGdiObj(bitmap));
}

TEST_F(Painting, AWindowAskingAtEveryTurnLeavesTheOthersTheirTurn)
{
    // Work queued for the main thread runs before each message is taken; here
    // it asks one window to be drawn again each time (a clock while a picture
    // plays). Another, asked once, must still be painted meanwhile: a sibling
    // before or after it in the paint order, or the child of a parent that is
    // asked beside the child (a label the parent draws next to a picture),
    // whether the parent clips its children or not.
    for (const DWORD parentClips : {DWORD(0), DWORD(WS_CLIPCHILDREN)}) {
        HWND top = Canvas(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | parentClips);
        HWND one = Child(top, Bounds(0, 0, 40, 40));
        HWND other = Child(top, Bounds(50, 50, 40, 40));
        Pump();
        const RECT besideTheChildren = Rect(0, 60, 40, 90);
        struct TCase {
            HWND Busy;
            const RECT* Area;
            HWND Quiet;
            const char* What;
        };
        // In the parent case only the area beside the children is invalidated (x 0..40, y 60..90),
        // which touches neither child.
        for (const TCase& c :
             {TCase{one, nullptr, other, "the first child busy"}, TCase{other, nullptr, one, "the second child busy"},
              TCase{top, &besideTheChildren, one, "the parent busy"}}) {
            Log().clear();
            bool quietPaintedWhileBusy = false;
            int turnsLeft = 50;
            // One turn: it stops once the quiet window has logged WM_PAINT; otherwise it
            // invalidates the busy window again and posts itself, for at most 50 turns.
            std::function<void()> turn = [&] {
                if (!Messages(c.Quiet, {WM_PAINT}).empty()) {
                    quietPaintedWhileBusy = true;
                    return;
                }
                if (--turnsLeft <= 0)
                    return;
                InvalidateRect(c.Busy, c.Area, 1);
                TMainThread::Post(turn);
            };
            InvalidateRect(c.Quiet, nullptr, 1);
            TMainThread::Post(turn);
            // Stops on success or when the turns run out; in that case the expectation below
            // fails.
            while (turnsLeft > 0 && !quietPaintedWhileBusy)
                Pump();
            EXPECT_TRUE(quietPaintedWhileBusy) << c.What << (parentClips ? ", the parent clips" : "");
        }
        DestroyWindow(top);
    }
}

TEST_F(Painting, WhatIsDrawnReachesTheBackendWhenIdleAndWhileBusy)
{
    struct TRecordingBackend : TBackend {
        std::vector<std::pair<HWND, TRect>> Presented;
        // Records only the window and the bounds of the dirty region of each present.
        void Present(HWND hwnd, const TSurface&, const TRegion& dirty) override
        {
            Presented.push_back({hwnd, dirty.Bounds()});
        }
    };
    auto backend = std::make_shared<TRecordingBackend>();
    SetBackend(backend);
    HWND top = Canvas(Bounds(0, 0, 50, 50));
    Pump();
    ASSERT_FALSE(backend->Presented.empty());
    EXPECT_EQ(backend->Presented.back().first, top);
    backend->Presented.clear();
    RECT r = Rect(5, 5, 10, 10);
    InvalidateRect(top, &r, 1);
    Pump();
    // Exactly one present, whose dirty bounds equal the invalidated rect.
    ASSERT_EQ(backend->Presented.size(), 1u);
    EXPECT_EQ(backend->Presented[0].second, r);

    // A program that never lets its queue run empty (each message draws and
    // posts the next, for 300 ms) still shows what it drew while busy.
    backend->Presented.clear();
    // Runs on the real steady clock, because the busy phase is bounded in wall time.
    const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    std::size_t presentedWhileBusy = 0;
    On(top, WM_USER, [&](HWND h, UINT, WPARAM, LPARAM) {
        InvalidateRect(h, &r, 1);
        UpdateWindow(h);
        if (std::chrono::steady_clock::now() < busyUntil)
            PostMessage(h, WM_USER, 0, 0);
        else
            presentedWhileBusy = backend->Presented.size();
        return std::optional<LRESULT>(0);
    });
    PostMessage(top, WM_USER, 0, 0);
    Pump();
    EXPECT_GT(presentedWhileBusy, 0u);
}

} // namespace
} // namespace tovrel::test
