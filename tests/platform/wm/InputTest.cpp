// Mouse and keyboard input: hit-test routing, capture across windows,
// focus and activation, double clicks, keys and text, leave tracking.
#include "WmTestSupport.h"

namespace tovrel::test {
namespace {

// Empty fixture over TWmTest, so each test here gets its helpers, such as clock, Log and Pump,
// under the suite name Input.
class Input : public TWmTest {};

// Filter for Messages(). It holds client and non-client moves, left-button presses, releases and
// double clicks, plus the right-button press, so other logged traffic does not disturb the
// comparisons.
const std::set<UINT> kMouse = {WM_MOUSEMOVE,     WM_LBUTTONDOWN, WM_LBUTTONUP,       WM_LBUTTONDBLCLK, WM_NCMOUSEMOVE,
                               WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, WM_RBUTTONDOWN};

TEST_F(Input, HitTestsRouteToClientAndNonClientMessages)
{
    // The cases take this canvas's client origin to be its window corner: screen (110, 150)
    // becomes client (10, 50).
    HWND top = Canvas(Bounds(100, 100, 200, 200));
    // The top band answers HTCAPTION, as skinned frames do.
    On(top, WM_NCHITTEST, [](HWND h, UINT, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // PointFromLParam gives screen coordinates, but the band test needs client ones. Screen
        // (110, 105) becomes (10, 5) and answers HTCAPTION; (110, 150) becomes (10, 50) and
        // answers HTCLIENT.
        POINT p = PointFromLParam(l);
        ScreenToClient(h, &p);
        return p.Y < 20 ? HTCAPTION : HTCLIENT;
    });
    Answer(top, WM_NCLBUTTONDOWN, 0); // no move loop here
    // Children sit in top's client area. So see covers screen (150, 150) to (190, 190) and the
    // transparent child (140, 140) to (170, 170); the two overlap.
    HWND see = Child(top, Bounds(50, 50, 40, 40));
    HWND transparent = Child(top, Bounds(40, 40, 30, 30));
    // HTTRANSPARENT makes the hit test go on to what lies under this child: its sibling see where
    // see is there, otherwise top.
    Answer(transparent, WM_NCHITTEST, HTTRANSPARENT);
    // Covers screen (220, 220) to (250, 250). The check inside the loop expects it to get no mouse
    // message in any case, including the one aimed at it.
    HWND disabled = Child(top, Bounds(120, 120, 30, 30), WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND shaped = Child(top, Bounds(150, 30, 40, 40));
    // The region is in the child's own coordinates, so only its top-left 20 x 20 of 40 x 40 takes
    // input. Screen (255, 135), at (5, 5) in the child, hits it; (285, 165), at (35, 35), falls to
    // top at client (185, 65).
    SetWindowRgn(shaped, CreateRectRgn(0, 0, 20, 20), 0);

    // One press per case: where it lands, which window must get which message, and the wParam and
    // lParam it must carry. Non-client messages carry screen coordinates; client messages carry
    // the target's client coordinates.
    struct TCase {
        TPoint Screen;
        HWND Target;
        UINT Message;
        WPARAM WParam; // hit code for non-client messages
        LPARAM LParam;
    } cases[] = {
        {{110, 105}, top, WM_NCLBUTTONDOWN, WPARAM(HTCAPTION), MAKELPARAM(110, 105)},
        {{110, 150}, top, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 50)},
        {{155, 155}, see, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)},
        {{145, 145}, top, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 45)},   // transparent child, nothing under it
        {{165, 165}, see, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 15)},   // through the transparent child
        {{225, 225}, top, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(125, 125)}, // disabled child passes to its parent
        {{255, 135}, shaped, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)},
        {{285, 165}, top, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(185, 65)}, // outside the child's region
    };
    for (const auto& c : cases) {
        // Cleared before each press so that Last() finds this case's messages and not an earlier
        // case's.
        Log().clear();
        InjectMouseButton(0, true, c.Screen);
        Pump();
        auto hit = Last(c.Target, c.Message);
        ASSERT_TRUE(hit) << c.Screen.X << "," << c.Screen.Y;
        EXPECT_EQ(hit->WParam, c.WParam) << c.Screen.X << "," << c.Screen.Y;
        EXPECT_EQ(hit->LParam, c.LParam) << c.Screen.X << "," << c.Screen.Y;
        EXPECT_EQ(Messages(disabled, kMouse).size(), 0u);
        // WM_SETCURSOR names the hit code and the mouse message before it arrives.
        auto cursor = Last(c.Target, WM_SETCURSOR);
        ASSERT_TRUE(cursor);
        // The high word of WM_SETCURSOR's lParam is the mouse message that caused it, so it must
        // match the case's expected message.
        EXPECT_EQ(HIWORD(ULONG_PTR(cursor->LParam)), c.Message);
        // The release comes only after the checks; the press alone was judged.
        InjectMouseButton(0, false, c.Screen);
        clock->Advance(1000); // no double clicks here
        Pump();
    }
    // WindowFromPoint passes over the HTTRANSPARENT child too, the same way the routed click did
    // in the fifth case.
    EXPECT_EQ(WindowFromPoint(Point(165, 165)), see);
    // (10, 10) lies outside top, and the test expects no window there.
    EXPECT_EQ(WindowFromPoint(Point(10, 10)), nullptr);
}

TEST_F(Input, CaptureSpansWindowsAndAPopupNeverTakesTheFocus)
{
    HWND form = Top(Bounds(100, 100, 300, 200));
    HWND combo = Child(form, Bounds(10, 10, 100, 20));
    SetFocus(combo);
    ASSERT_EQ(GetFocus(), combo);
    // A topmost tool window owned by form, covering screen (110, 160) to (210, 240), so inPopup
    // (150, 200) lies inside it.
    HWND popup =
        Top(Bounds(110, 160, 100, 80), WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClass, form);
    Answer(popup, WM_MOUSEACTIVATE, MA_NOACTIVATE);
    ShowWindow(popup, SW_SHOW); // even a plain show does not activate it
    EXPECT_EQ(GetActiveWindow(), form);
    // From here the expected lists send combo the mouse input wherever the pointer goes.
    SetCapture(combo);

    Log().clear();
    const TPoint inPopup{150, 200};
    // The move and the click land inside the popup, yet the expected list sends all three messages
    // to combo.
    InjectMouseMove(inPopup);
    Click(inPopup);
    Pump();
    RECT r;
    // GetWindowRect gives screen coordinates. For a child without borders its window corner is
    // also its client corner, which the lParam is measured from.
    GetWindowRect(combo, &r);
    // Coordinates relative to the combo's client area: beyond it, as the platform gives them.
    const LPARAM relative = MAKELPARAM(inPopup.X - r.Left, inPopup.Y - r.Top);
    EXPECT_EQ(Messages(combo, kMouse), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(Last(combo, WM_LBUTTONUP)->LParam, relative);
    EXPECT_TRUE(Messages(popup, kMouse).empty());
    EXPECT_TRUE(Messages(popup, {WM_NCHITTEST, WM_SETCURSOR}).empty()) << "no hit tests while captured";

    ReleaseCapture();
    // lParam is 0 because no window took the capture over.
    EXPECT_EQ(Last(combo, WM_CAPTURECHANGED)->LParam, 0);
    Log().clear();
    // Moves past the double-click time so this click does not pair with the captured one.
    clock->Advance(1000);
    Click(inPopup);
    Pump();
    // The popup is asked about activation first and gets a WM_SETCURSOR ahead of each button
    // message, hence two in the expected list.
    EXPECT_EQ(Messages(popup, {WM_MOUSEACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_MOUSEACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR, WM_LBUTTONUP}));
    // Answering MA_NOACTIVATE left form active and combo focused, and combo heard no WM_KILLFOCUS.
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_TRUE(Messages(combo, {WM_KILLFOCUS}).empty());
    // SetFocus on the popup returns nullptr and the focus stays on combo.
    EXPECT_EQ(SetFocus(popup), nullptr);
    EXPECT_EQ(GetFocus(), combo);

    // Capture moves to another window: the old holder hears who took it.
    SetCapture(combo);
    SetCapture(popup);
    // WM_CAPTURECHANGED's lParam names the window that took the capture.
    EXPECT_EQ(HWND(Last(combo, WM_CAPTURECHANGED)->LParam), popup);
    EXPECT_EQ(GetCapture(), popup);
    DestroyWindow(popup);
    // Destroying the holder leaves no capture behind.
    EXPECT_EQ(GetCapture(), nullptr);
}

// The window losing the focus already finds it with the new one, so what it
// draws on WM_KILLFOCUS shows no focus; a handler that sends the focus on
// elsewhere has the last word.
TEST_F(Input, AWindowLosingTheFocusFindsItGone)
{
    HWND form = Top(Bounds(0, 0, 200, 200));
    HWND first = Child(form, Bounds(10, 10, 50, 20));
    HWND second = Child(form, Bounds(10, 40, 50, 20));
    HWND third = Child(form, Bounds(10, 70, 50, 20));
    SetFocus(first);
    // Records what GetFocus returns while first handles WM_KILLFOCUS.
    HWND seen = nullptr;
    On(first, WM_KILLFOCUS, [&](HWND, UINT, WPARAM, LPARAM) {
        seen = GetFocus();
        return std::optional<LRESULT>();
    });
    SetFocus(second);
    EXPECT_EQ(seen, second);
    EXPECT_EQ(GetFocus(), second);

    // While second is losing the focus, its handler sends the focus on to third.
    On(second, WM_KILLFOCUS, [&](HWND, UINT, WPARAM, LPARAM) {
        SetFocus(third);
        return std::optional<LRESULT>();
    });
    Log().clear();
    // second loses the focus to first, and its handler moves it to third. third keeps it, and
    // first, the window that was asked for, never gets WM_SETFOCUS.
    SetFocus(first);
    EXPECT_EQ(GetFocus(), third);
    EXPECT_TRUE(Messages(first, {WM_SETFOCUS}).empty()) << "the focus it never kept";
}

TEST_F(Input, FocusAndActivationFollowThePlatformsRules)
{
    HWND a = Top(Bounds(0, 0, 200, 200));
    HWND aEdit = Child(a, Bounds(10, 10, 50, 20));
    SetFocus(aEdit);
    HWND b = Top(Bounds(300, 0, 200, 200), WS_OVERLAPPEDWINDOW); // hidden: activates when shown
    HWND bEdit = Child(b, Bounds(10, 10, 50, 20));
    // SW_SHOWNA shows b without activating it, so a stays active.
    ShowWindow(b, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), a);

    Log().clear();
    // Focusing a child of an inactive top-level window activates that window first.
    SetFocus(bEdit);
    const std::set<UINT> order = {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS};
    // a hears it lost activation before b hears it gained it. b then gets the focus itself and
    // loses it to bEdit. No WM_ACTIVATEAPP appears, although the filter includes it, because
    // activation stays among the test's own windows.
    EXPECT_EQ(Trace(order), (std::vector<std::pair<HWND, UINT>>{{a, WM_NCACTIVATE},
                                                                {a, WM_ACTIVATE},
                                                                {b, WM_NCACTIVATE},
                                                                {b, WM_ACTIVATE},
                                                                {aEdit, WM_KILLFOCUS},
                                                                {b, WM_SETFOCUS},
                                                                {b, WM_KILLFOCUS},
                                                                {bEdit, WM_SETFOCUS}}));
    // The low word of wParam is the state, and lParam names the other window of the change.
    EXPECT_EQ(LOWORD(Last(a, WM_ACTIVATE)->WParam), WA_INACTIVE);
    EXPECT_EQ(HWND(Last(a, WM_ACTIVATE)->LParam), b);

    // A click activates with WA_CLICKACTIVE; a window answering MA_NOACTIVATE stays inactive.
    Log().clear();
    // (50, 150) lies in a's client area, below aEdit.
    Click({50, 150});
    Pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(LOWORD(Last(a, WM_ACTIVATE)->WParam), WA_CLICKACTIVE);
    // With MA_NOACTIVATEANDEAT, b stays inactive and the press itself is discarded.
    Answer(b, WM_MOUSEACTIVATE, MA_NOACTIVATEANDEAT);
    Log().clear();
    clock->Advance(1000);
    Click({350, 150});
    Pump();
    EXPECT_EQ(GetActiveWindow(), a);
    // Only the release reaches b.
    EXPECT_TRUE(Messages(b, {WM_LBUTTONDOWN, WM_LBUTTONUP}) == std::vector<UINT>{WM_LBUTTONUP})
        << "the press was eaten";

    // The desktop takes the keyboard: the application hears it.
    Log().clear();
    // Stands for another program taking the keyboard. The application loses its active window and
    // its focus, and hears WM_ACTIVATEAPP with wParam 0.
    InjectAppDeactivated();
    Pump();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(Last(a, WM_ACTIVATEAPP)->WParam, 0u);
    EXPECT_EQ(GetFocus(), nullptr);

    // A loss the display undid before the queue reached it (its focus moved
    // to a closed dialog's owner) leaves the window active and its focus kept.
    struct TFocusedDisplay : TBackend {
        // Reports the keyboard focus as still ours, so the queued deactivation must not take
        // effect.
        bool KeyboardFocusIsOurs() override { return true; }
    };
    // Gives aEdit the focus again, since the step before cleared it.
    SetFocus(aEdit);
    SetBackend(std::make_shared<TFocusedDisplay>());
    InjectAppDeactivated();
    Pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), aEdit);
    // Puts the default backend back so later steps see the ordinary behaviour.
    SetBackend(std::make_shared<TBackend>());

    // Destroying the active window activates its owner.
    SetActiveWindow(b);
    // Created visible and owned by a, so it becomes active. When it is destroyed, a, its owner,
    // takes activation, not b, which was active before.
    HWND owned = Top(Bounds(0, 0, 50, 50), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kClass, a);
    EXPECT_EQ(GetActiveWindow(), owned);
    DestroyWindow(owned);
    EXPECT_EQ(GetActiveWindow(), a);
    // Disabling the focus window takes the focus away.
    SetFocus(aEdit);
    // Passing 0 disables aEdit.
    EnableWindow(aEdit, 0);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Input, DoubleClicksNeedTheClassTimeAndDistance)
{
    HWND top = Canvas(Bounds(0, 0, 300, 100));
    // kClass windows take double clicks, as the first cases expect.
    HWND dbl = Child(top, Bounds(0, 0, 100, 100), WS_CHILD | WS_VISIBLE, 0, kClass);
    // kPlainClass lacks CS_DBLCLKS, so two quick presses stay two WM_LBUTTONDOWN messages.
    HWND plain = Child(top, Bounds(100, 0, 100, 100), WS_CHILD | WS_VISIBLE, 0, kPlainClass);
    // The same class but with a caption; screen (250, 5) falls in its non-client top band.
    HWND framed = Child(top, Bounds(200, 0, 100, 100), WS_CHILD | WS_VISIBLE | WS_CAPTION, 0, kPlainClass);
    struct TCase {
        const char* Name;
        HWND Target;
        TPoint First, Second;
        std::uint64_t Gap;
        UINT Expected;
    } cases[] = {
        {"quick and close", dbl, {50, 50}, {52, 48}, 400, WM_LBUTTONDBLCLK},
        {"at the time limit", dbl, {50, 50}, {50, 50}, 500, WM_LBUTTONDBLCLK},
        {"too slow", dbl, {50, 50}, {50, 50}, 501, WM_LBUTTONDOWN},
        {"too far", dbl, {50, 50}, {53, 50}, 100, WM_LBUTTONDOWN},
        {"class without CS_DBLCLKS", plain, {150, 50}, {150, 50}, 100, WM_LBUTTONDOWN},
        {"caption of any class", framed, {250, 5}, {250, 5}, 100, WM_NCLBUTTONDBLCLK},
    };
    // The cases pin the limits. A gap of 500 ms still pairs and 501 does not. A shift of 2 pixels
    // on each axis, (50, 50) to (52, 48), pairs, and 3 on one axis does not.
    for (const auto& c : cases) {
        // Five seconds between cases, so a case's first click never pairs with the previous case's
        // last.
        clock->Advance(5000);
        Answer(framed, WM_NCLBUTTONDOWN, 0);
        Click(c.First);
        Pump();
        clock->Advance(c.Gap);
        // Cleared after the first click, so front() is the second press's own message.
        Log().clear();
        Click(c.Second);
        Pump();
        auto messages = Messages(c.Target, kMouse);
        ASSERT_FALSE(messages.empty()) << c.Name;
        // front() is the press, since the release follows it in the same list.
        EXPECT_EQ(messages.front(), c.Expected) << c.Name;
    }
    // A third quick click starts over.
    Log().clear();
    // The clock is not advanced after the last case, whose clicks were on framed. This press on
    // dbl still reads as a single press.
    Click({50, 50});
    Pump();
    EXPECT_EQ(Messages(dbl, kMouse).front(), WM_LBUTTONDOWN);
}

// A program busy between two clicks still sees the pair the user made, and
// clicks far apart read together stay two clicks.
TEST_F(Input, DoubleClicksAreJudgedByTheClicksOwnTimes)
{
    HWND top = Canvas(Bounds(0, 0, 100, 100));
    struct TCase {
        const char* Name;
        std::uint64_t FirstAgoMs, SecondAgoMs; // when each press was made
        std::uint64_t BusyAfterFirstMs;        // the first press's handler takes this long
        UINT Expected;
    } cases[] = {
        {"100 ms apart, read after a 1 s stall", 100, 0, 1000, WM_LBUTTONDBLCLK},
        {"1 s apart, read together", 1000, 0, 0, WM_LBUTTONDOWN},
        // Two presses stamped together by the server, the second mapped onto
        // our clock a little earlier after the offset shrank.
        {"the second a few ms before the first", 7, 10, 0, WM_LBUTTONDBLCLK},
    };
    for (const auto& c : cases) {
        clock->Advance(5000);
        // Both stamps lie in the past relative to the clock. In the first case, first = now - 100
        // and second = now.
        const std::uint64_t first = clock->NowMs() - c.FirstAgoMs, second = clock->NowMs() - c.SecondAgoMs;
        std::vector<DWORD> stamps;
        // Advancing the clock makes the handler take BusyAfterFirstMs. In the first case the
        // second press is read a second after the first, though it was stamped 100 ms later.
        On(top, WM_LBUTTONDOWN, [&](HWND, UINT, WPARAM, LPARAM) {
            stamps.push_back(GetMessageTime());
            clock->Advance(c.BusyAfterFirstMs);
            return std::nullopt;
        });
        // Each press and its release are 10 ms apart. All four are queued before one Pump reads
        // them.
        InjectMouseButton(0, true, {50, 50}, first);
        InjectMouseButton(0, false, {50, 50}, first + 10);
        // In the third case, second is 3 ms earlier than first (now - 10 against now - 7). The
        // expected double click shows that this backward gap does not count as a huge one.
        InjectMouseButton(0, true, {50, 50}, second);
        InjectMouseButton(0, false, {50, 50}, second + 10);
        Log().clear();
        Pump();
        const auto messages = Messages(top, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        ASSERT_EQ(messages.size(), 2u) << c.Name;
        EXPECT_EQ(messages[0], UINT(WM_LBUTTONDOWN)) << c.Name;
        EXPECT_EQ(messages[1], c.Expected) << c.Name;
        ASSERT_FALSE(stamps.empty()) << c.Name;
        // GetMessageTime gives the press's own stamp, cut to a DWORD, not the time it was read.
        EXPECT_EQ(stamps[0], DWORD(first)) << c.Name << ": the press's own time";
    }
}

// Hints and repeat delays started by input count from when it was made.
TEST_F(Input, PausesCountFromTheInputsOwnTime)
{
    HWND top = Top(Bounds(0, 0, 100, 100));
    SetFocus(top);
    struct TCase {
        const char* Name;
        std::uint64_t MadeBeforeMs;
        UINT Pause;
        UINT Left;
    } cases[] = {
        {"read at once", 0, 500, 500},
        {"read 300 ms late", 300, 500, 200},
        {"read after the pause", 800, 500, 1},
    };
    for (const auto& c : cases) {
        // Set by the handler; it stays 0 if no WM_KEYDOWN was handled.
        UINT left = 0;
        On(top, WM_KEYDOWN, [&](HWND, UINT, WPARAM, LPARAM) {
            // The pause left is counted from the message's time: 500 - 300 = 200 for a key made
            // 300 ms ago. When the pause has already run out (800 ms > 500) it is 1, not 0.
            left = PauseLeftSinceMessage(c.Pause);
            return std::nullopt;
        });
        // Stamped MadeBeforeMs in the past; the release carries the current time.
        InjectKey('A', true, clock->NowMs() - c.MadeBeforeMs);
        InjectKey('A', false);
        Pump();
        EXPECT_EQ(left, c.Left) << c.Name;
    }
}

TEST_F(Input, KeysGoToTheFocusAndTextArrivesPerUtf16Unit)
{
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND edit = Child(top, Bounds(0, 0, 50, 20));
    SetFocus(edit);
    Log().clear();
    // All keys and text are queued before the handler is installed and before Pump.
    InjectKey(VK_SHIFT, true);
    InjectKey('A', true);
    InjectKey('A', false);
    InjectKey(VK_SHIFT, false);
    InjectKey(VK_CONTROL, true);
    InjectKey('C', true);
    InjectKey('C', false);
    InjectKey(VK_CONTROL, false);
    InjectText("中文😀");
    bool shiftSeen = false;
    // GetKeyState inside the handler reflects the keys as of the message being handled. Shift
    // reads as down for 'A' even though its release is already queued.
    On(edit, WM_KEYDOWN, [&](HWND, UINT, WPARAM w, LPARAM) {
        if (w == 'A')
            shiftSeen = GetKeyState(VK_SHIFT) < 0;
        return std::nullopt;
    });
    Pump();
    EXPECT_TRUE(shiftSeen);
    // Once the queue is drained, Shift reads as up.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
    std::vector<WPARAM> chars;
    for (const auto& e : Log())
        if (e.Hwnd == edit && e.Message == WM_CHAR)
            chars.push_back(e.WParam);
    // Ctrl+C gives control code 3, and the list holds nothing for Shift+A. 中 and 文 take one UTF-16
    // unit each. 😀, U+1F600, arrives as the surrogate pair 0xD83D, 0xDE00 in two messages.
    EXPECT_EQ(chars, (std::vector<WPARAM>{3, 0x4E2D, 0x6587, 0xD83D, 0xDE00}));
    auto up = Last(edit, WM_KEYUP);
    ASSERT_TRUE(up);
    // KF_UP_BIT in lParam marks the message as a key release.
    EXPECT_TRUE(up->LParam & KF_UP_BIT);
}

TEST_F(Input, TextOfAKeyPressThatWasNotTranslatedIsDropped)
{
    // A menu loop takes the press of an accelerator letter without translating it:
    // the letter's text must not reach the edit after the menu closed.
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND edit = Child(top, Bounds(0, 0, 50, 20));
    SetFocus(edit);
    // Collects edit's WM_CHAR wParams in log order.
    auto typed = [&] {
        std::vector<WPARAM> chars;
        for (const auto& e : Log())
            if (e.Hwnd == edit && e.Message == WM_CHAR)
                chars.push_back(e.WParam);
        return chars;
    };
    Log().clear();
    InjectKey('D', true);
    // The text that belongs to the D press, queued right after it.
    InjectText("d");
    MSG m;
    // Takes the key-down out of the queue by hand, as a menu loop would; the
    // WM_KEYFIRST..WM_KEYLAST range selects it.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    ASSERT_EQ(m.message, UINT(WM_KEYDOWN)); // consumed: no TranslateMessage, no dispatch
    InjectKey('D', false);
    // Draining the rest must not deliver the 'd'.
    Pump();
    EXPECT_EQ(typed(), std::vector<WPARAM>{});

    // Translated presses keep their text, and text with no press before it (an
    // input method's commit) always arrives.
    Log().clear();
    // Text injected between the press and the release belongs to the E press, which Pump
    // translates. The 中 after the release has no press before it.
    InjectKey('E', true);
    InjectText("e");
    InjectKey('E', false);
    InjectText("中");
    Pump();
    EXPECT_EQ(typed(), (std::vector<WPARAM>{'e', 0x4E2D}));
}

TEST_F(Input, AltKeysMakeSystemCommands)
{
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND edit = Child(top, Bounds(0, 0, 50, 20));
    SetFocus(edit);
    Log().clear();
    // Alt pressed and released with nothing in between.
    InjectKey(VK_MENU, true);
    InjectKey(VK_MENU, false);
    Pump();
    // The command goes to the top-level window, not to edit, which holds the focus.
    auto menu = Last(top, WM_SYSCOMMAND);
    ASSERT_TRUE(menu) << "a lone Alt opens the menu";
    EXPECT_EQ(menu->WParam, SC_KEYMENU);
    // The focus window receives Alt as system keys.
    EXPECT_EQ(Messages(edit, {WM_SYSKEYDOWN, WM_SYSKEYUP}), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));

    // The menu key asks for a context menu at (-1, -1); the request climbs to the parent.
    InjectKey(VK_APPS, true);
    // The request reaches top, but wParam still names edit, the window where it began.
    InjectKey(VK_APPS, false);
    Pump();
    auto context = Last(top, WM_CONTEXTMENU);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->LParam, MAKELPARAM(-1, -1));
    EXPECT_EQ(HWND(context->WParam), edit);

    // Alt with a key that the application took itself (a menu accelerator) is no lone Alt.
    Log().clear();
    InjectKey(VK_MENU, true);
    InjectKey('F', true);
    InjectKey('F', false);
    InjectKey(VK_MENU, false);
    MSG m;
    // Dispatches everything except messages whose wParam is 'F', standing for an accelerator the
    // application handled itself.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.wParam != 'F')
            DispatchMessage(&m);
    // A key came between the Alt press and its release, so no SC_KEYMENU follows.
    EXPECT_FALSE(Last(top, WM_SYSCOMMAND));

    InjectKey(VK_MENU, true);
    InjectKey(VK_F4, true);
    InjectKey(VK_F4, false);
    InjectKey(VK_MENU, false);
    Pump();
    EXPECT_FALSE(IsWindow(top)) << "Alt+F4 closes";
}

TEST_F(Input, LeaveTrackingPostsOneLeaveMessage)
{
    HWND top = Canvas(Bounds(0, 0, 200, 100));
    // left covers x 0 to 100 of top, which spans 0 to 200.
    HWND left = Child(top, Bounds(0, 0, 100, 100));
    // Puts the pointer over left before tracking is asked for it.
    InjectMouseMove({50, 50});
    Pump();
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = left;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    Log().clear();
    InjectMouseMove({60, 50});
    // Leaves left for top's right half; the move to 160 stays out and the move to 50 comes back.
    InjectMouseMove({150, 50});
    InjectMouseMove({160, 50});
    InjectMouseMove({50, 50});
    Pump();
    // One WM_MOUSELEAVE for the exit at 150. The return brings a move but no second leave, since
    // the request ended with the first one.
    EXPECT_EQ(Messages(left, {WM_MOUSEMOVE, WM_MOUSELEAVE}),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSELEAVE, WM_MOUSEMOVE}));
    // Tracking a window the pointer is not over gives the leave at once.
    tme.hwndTrack = top;
    // The pointer is over left, a child of top, so top itself is not the window under it.
    TrackMouseEvent(&tme);
    Log().clear();
    // The leave is already queued, so Pump alone delivers it.
    Pump();
    EXPECT_EQ(Messages(top, {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(Input, HoverComesOnceWhenThePointerRestsAndNonClientLeaveWhenItEntersTheClient)
{
    // A popup with a caption, so (50, 5) lies in the non-client band and (50, 50) in the client
    // area.
    HWND top = Canvas(Bounds(0, 0, 200, 100), WS_POPUP | WS_VISIBLE | WS_CAPTION);
    InjectMouseMove({50, 50});
    Pump();
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_HOVER;
    tme.hwndTrack = top;
    tme.dwHoverTime = 300;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    clock->Advance(200);
    InjectMouseMove({52, 51}); // within the rest area: the time keeps running
    Log().clear();
    Pump();
    // 200 + 99 = 299 ms since the rest began: not yet.
    clock->Advance(99);
    Pump();
    EXPECT_TRUE(Messages(top, {WM_MOUSEHOVER}).empty());
    // 300 ms reached.
    clock->Advance(1);
    Pump();
    ASSERT_EQ(Messages(top, {WM_MOUSEHOVER}).size(), 1u);
    // The hover names where the rest began, (50, 50), not the small move to (52, 51), and gives it
    // in client coordinates.
    POINT at{50, 50};
    ScreenToClient(top, &at);
    EXPECT_EQ(Last(top, WM_MOUSEHOVER)->LParam, LParamFromPoint(at));
    // Another second passes after the request was spent.
    clock->Advance(1000);
    Log().clear();
    Pump();
    EXPECT_TRUE(Messages(top, {WM_MOUSEHOVER}).empty()) << "one message per request";

    // A move beyond the rest area starts the wait again.
    TrackMouseEvent(&tme);
    // The move at 250 ms goes to (60, 50), 10 pixels away, outside the rest area.
    clock->Advance(250);
    InjectMouseMove({60, 50});
    Pump();
    // 250 ms since the move: not yet.
    clock->Advance(250);
    Pump();
    EXPECT_TRUE(Messages(top, {WM_MOUSEHOVER}).empty());
    // 300 ms since the move.
    clock->Advance(50);
    Pump();
    EXPECT_EQ(Messages(top, {WM_MOUSEHOVER}).size(), 1u);

    // A move read late: the wait counts from when it was made.
    TrackMouseEvent(&tme);
    // Stamped 200 ms ago, so 100 ms of the 300 remain.
    InjectMouseMove({70, 50}, clock->NowMs() - 200);
    Log().clear();
    Pump();
    // 299 ms since the move was made.
    clock->Advance(99);
    Pump();
    EXPECT_TRUE(Messages(top, {WM_MOUSEHOVER}).empty());
    clock->Advance(1);
    Pump();
    EXPECT_EQ(Messages(top, {WM_MOUSEHOVER}).size(), 1u) << "the rest counts from when the move was made";

    // Non-client tracking ends when the pointer goes from the caption into the client area.
    InjectMouseMove({50, 5});
    Pump();
    // Asked while the pointer is on the caption at (50, 5).
    tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    Log().clear();
    InjectMouseMove({50, 60});
    Pump();
    // Entering the client area ends the non-client tracking, and since no client tracking was
    // asked, no WM_MOUSELEAVE comes.
    EXPECT_EQ(Messages(top, {WM_NCMOUSELEAVE, WM_MOUSELEAVE}), (std::vector<UINT>{WM_NCMOUSELEAVE}));
}

TEST_F(Input, CaptionDragRunsTheMoveLoopAndSizingKeepsTheLimits)
{
    HWND top = Top(Bounds(100, 100, 200, 150));
    // Snap the x position to multiples of 10 while moving.
    On(top, WM_MOVING, [](HWND, UINT, WPARAM, LPARAM l) {
        RECT* r = FromLParam<RECT>(l);
        // Integer division drops the last digit: a proposed left of 127 snaps to 120.
        const int snapped = r->Left / 10 * 10;
        *r = Bounds(snapped, r->Top, r->Width(), r->Height());
        // Returns 1 after rewriting the rectangle in place.
        return std::optional<LRESULT>(1);
    });
    On(top, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l) {
        // Bounds on the outer size while sizing: at least 120 x 80, at most 260 x 190.
        FromLParam<MINMAXINFO>(l)->ptMinTrackSize = {120, 80};
        FromLParam<MINMAXINFO>(l)->ptMaxTrackSize = {260, 190};
        return std::optional<LRESULT>(0);
    });
    Log().clear();
    InjectMouseButton(0, true, {150, 110}); // on the caption
    // The moves shift the pointer by (13, 10) and then (27, 30) from the press.
    InjectMouseMove({163, 120});
    InjectMouseMove({177, 140});
    InjectMouseButton(0, false, {177, 140});
    Pump();
    RECT r;
    GetWindowRect(top, &r);
    // The second move proposes left 100 + 27 = 127 and top 100 + 30 = 130, and snapping gives
    // (120, 130). The first move's 113 had snapped to 110.
    EXPECT_EQ(r, Bounds(120, 130, 200, 150));
    // One WM_MOVING for each reported move.
    EXPECT_EQ(Messages(top, {WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_MOVING, WM_EXITSIZEMOVE}));
    // The move loop gives up its capture when it ends.
    EXPECT_EQ(GetCapture(), nullptr);

    // Each edge from the same start, 200 x 150 with its right at 320 and bottom at 280:
    // the edges held still stay put and the track size stays within 120 x 80 to 260 x 190.
    struct TSizeCase {
        const char* Name;
        WPARAM Edge;
        TPoint Drag;
        bool ReleaseOnly; // the release comes where no move was reported first
        TRect Sized;
    } cases[] = {
        {"bottom-right shrinks to the minimum width", WMSZ_BOTTOMRIGHT, {-149, -19}, false, Bounds(120, 130, 120, 131)},
        {"bottom-right by the release alone", WMSZ_BOTTOMRIGHT, {30, 10}, true, Bounds(120, 130, 230, 160)},
        {"right grows to the maximum width", WMSZ_RIGHT, {100, 5}, false, Bounds(120, 130, 260, 150)},
        {"left grows", WMSZ_LEFT, {-30, 7}, false, Bounds(90, 130, 230, 150)},
        {"left grows to the maximum width", WMSZ_LEFT, {-100, 0}, false, Bounds(60, 130, 260, 150)},
        {"left shrinks to the minimum width", WMSZ_LEFT, {150, 0}, false, Bounds(200, 130, 120, 150)},
        {"top grows", WMSZ_TOP, {9, -30}, false, Bounds(120, 100, 200, 180)},
        {"top grows to the maximum height", WMSZ_TOP, {0, -80}, false, Bounds(120, 90, 200, 190)},
        {"top shrinks to the minimum height", WMSZ_TOP, {0, 100}, false, Bounds(120, 200, 200, 80)},
        {"top-left grows", WMSZ_TOPLEFT, {-20, -10}, false, Bounds(100, 120, 220, 160)},
        {"top-left at both limits", WMSZ_TOPLEFT, {-200, 120}, false, Bounds(60, 200, 260, 80)},
        {"top-left by the release alone", WMSZ_TOPLEFT, {-10, -10}, true, Bounds(110, 120, 210, 160)},
    };
    for (const TSizeCase& c : cases) {
        // Every case starts from the same placement: (120, 130), 200 x 150.
        SetWindowPos(top, nullptr, 120, 130, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        const bool left = c.Edge == WMSZ_LEFT || c.Edge == WMSZ_TOPLEFT;
        const bool right = c.Edge == WMSZ_RIGHT || c.Edge == WMSZ_BOTTOMRIGHT;
        const bool upper = c.Edge == WMSZ_TOP || c.Edge == WMSZ_TOPLEFT;
        // Grabs on the edge pixels. x is 120 for the left edge, 319 for the right (320 less one),
        // else the middle, 220. y is 130 for the top edge, 279 for the bottom-right corner, else
        // 205.
        const TPoint grab{left ? 120 : right ? 319 : 220, upper ? 130 : c.Edge == WMSZ_BOTTOMRIGHT ? 279 : 205};
        // For "bottom-right shrinks" the drop is (319 - 149, 279 - 19) = (170, 260). That gives a
        // width of 51, raised to 120, and a height of 131, within range.
        const TPoint drop{grab.X + c.Drag.X, grab.Y + c.Drag.Y};
        // A gap past the double-click time, so each press starts a new size loop.
        clock->Advance(1000);
        Log().clear();
        InjectMouseButton(0, true, grab);
        // Without the move, the loop learns of the drop only from the release.
        if (!c.ReleaseOnly)
            InjectMouseMove(drop);
        InjectMouseButton(0, false, drop);
        Pump();
        RECT sized;
        GetWindowRect(top, &sized);
        // The opposite edge holds under clamping. "left grows to the maximum width" wants 300 but
        // gets 260, so left = 320 - 260 = 60.
        EXPECT_EQ(sized, c.Sized) << c.Name;
        const auto sizing = Last(top, WM_SIZING);
        ASSERT_TRUE(sizing) << c.Name;
        // WM_SIZING's wParam names the edge being dragged.
        EXPECT_EQ(sizing->WParam, c.Edge) << c.Name;
        EXPECT_EQ(GetCapture(), nullptr) << c.Name;
    }
}

TEST_F(Input, EscapeCancelsAMoveOrASizeAndPutsTheWindowBack)
{
    HWND top = Top(Bounds(100, 100, 200, 150));
    std::vector<RECT> placed;
    // Records the window rectangle after each placement change.
    On(top, WM_WINDOWPOSCHANGED, [&placed](HWND h, UINT, WPARAM, LPARAM) {
        RECT r;
        GetWindowRect(h, &r);
        placed.push_back(r);
        return std::optional<LRESULT>();
    });
    const struct {
        const char* Name;
        TPoint Grab;
        TRect During; // where the drag by (-30, -20) had put the window
    } cases[] = {
        {"move", {150, 110}, Bounds(70, 80, 200, 150)},
        {"size from the top-left", {100, 100}, Bounds(70, 80, 230, 170)},
        {"size from the bottom-right", {299, 249}, Bounds(100, 100, 170, 130)},
    };
    for (const auto& c : cases) {
        placed.clear();
        Log().clear();
        clock->Advance(1000);
        // Grabs on the caption at (150, 110), the top-left corner (100, 100), and the bottom-right
        // corner pixel (299, 249).
        InjectMouseButton(0, true, c.Grab);
        InjectMouseMove({c.Grab.X - 30, c.Grab.Y - 20});
        // Escape comes after the move, while the loop still runs.
        InjectKey(VK_ESCAPE, true);
        InjectKey(VK_ESCAPE, false);
        // The release after Escape must not move the window again.
        InjectMouseButton(0, false, {c.Grab.X - 30, c.Grab.Y - 20});
        Pump();
        // Exactly two placements: the drag's and the restore.
        ASSERT_EQ(placed.size(), 2u) << c.Name;
        // For example, bottom-right by (-30, -20) gives 170 x 130 with the corner at (100, 100)
        // held.
        EXPECT_EQ(placed[0], c.During) << c.Name;
        RECT r;
        GetWindowRect(top, &r);
        EXPECT_EQ(r, Bounds(100, 100, 200, 150)) << c.Name;
        EXPECT_EQ(GetCapture(), nullptr) << c.Name;
        EXPECT_TRUE(Last(top, WM_EXITSIZEMOVE)) << c.Name;
    }
}

TEST_F(Input, ASizeCodeAnsweredByAChildSizesItsTopLevelWindow)
{
    // The drag in every case is (+20, +10) from the grip's middle.
    const TRect topRect = Bounds(100, 100, 300, 200);
    HWND top = Top(topRect);
    // A status bar's grip in the bottom-right corner of the client area, answering the test's code.
    const TRect gripRect = Bounds(250, 120, 20, 20);
    HWND grip = Child(top, gripRect);
    LRESULT code = HTBOTTOMRIGHT;
    // code is captured by reference, so each case sets what the grip answers before its press.
    On(grip, WM_NCHITTEST, [&](HWND, UINT, WPARAM, LPARAM) { return std::optional<LRESULT>(code); });
    On(grip, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l) {
        FromLParam<MINMAXINFO>(l)->ptMinTrackSize = {1, 1};
        return std::optional<LRESULT>(0);
    });
    RECT gripOnScreen;
    GetWindowRect(grip, &gripOnScreen);
    // The middle of the grip, in screen coordinates.
    const TPoint press{gripOnScreen.Left + 10, gripOnScreen.Top + 10};

    struct TCase {
        const char* Name;
        LRESULT Hit;
        DWORD GripStyle;
        bool SizesTop; // else the grip itself
        WPARAM Edge;
        TRect Sized; // after a drag by (+20, +10); the grip's in its parent's client
    } cases[] = {
        {"grip", HTBOTTOMRIGHT, 0, true, WMSZ_BOTTOMRIGHT, Bounds(100, 100, 320, 210)},
        {"left edge", HTLEFT, 0, true, WMSZ_LEFT, Bounds(120, 100, 280, 200)},
        {"top edge", HTTOP, 0, true, WMSZ_TOP, Bounds(100, 110, 300, 190)},
        {"bottom-left corner", HTBOTTOMLEFT, 0, true, WMSZ_BOTTOMLEFT, Bounds(120, 100, 280, 210)},
        {"a child with its own sizing frame", HTBOTTOMRIGHT, WS_THICKFRAME, false, WMSZ_BOTTOMRIGHT,
         Bounds(250, 120, 40, 30)},
    };
    for (const auto& c : cases) {
        SetWindowPos(top, nullptr, topRect.Left, topRect.Top, topRect.Width(), topRect.Height(), SWP_NOZORDER);
        SetWindowPos(grip, nullptr, gripRect.Left, gripRect.Top, gripRect.Width(), gripRect.Height(), SWP_NOZORDER);
        // The style is replaced each case; only the last case adds WS_THICKFRAME.
        SetWindowLongPtr(grip, GWL_STYLE, WS_CHILD | WS_VISIBLE | c.GripStyle);
        // SWP_FRAMECHANGED makes the new style's frame take effect without moving or sizing.
        SetWindowPos(grip, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        code = c.Hit;
        clock->Advance(1000);
        Log().clear();
        InjectMouseButton(0, true, press);
        InjectMouseMove({press.X + 20, press.Y + 10});
        InjectMouseButton(0, false, {press.X + 20, press.Y + 10});
        Pump();
        // A grip without a sizing frame sizes top; with WS_THICKFRAME it sizes itself.
        const HWND sized = c.SizesTop ? top : grip;
        // A single size loop starts per drag.
        EXPECT_EQ(Messages(nullptr, {WM_ENTERSIZEMOVE}), (std::vector<UINT>{WM_ENTERSIZEMOVE})) << c.Name;
        ASSERT_TRUE(Last(sized, WM_SIZING)) << c.Name;
        // The edge follows the hit code, e.g. HTLEFT gives WMSZ_LEFT.
        EXPECT_EQ(Last(sized, WM_SIZING)->WParam, c.Edge) << c.Name;
        RECT r;
        GetWindowRect(sized, &r);
        if (!c.SizesTop)
            MapWindowPoints(nullptr, top, &r, 1);
        // For "left edge" the left moves by +20 to 120 while the right stays at 400, so the width
        // is 280. "grip" grows top to 320 x 210.
        EXPECT_EQ(TRect(r), c.Sized) << c.Name;
    }
}

// Per-pixel alpha content for a layered window: the left half fully transparent,
// the right half opaque.
void GiveHalfTransparentContent(HWND hwnd, int width, int height)
{
    // A memory DC compatible with the screen; it holds the picture that UpdateLayeredWindow reads.
    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, with row 0 at the top.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // bits receives width * height 32-bit pixels.
    HBITMAP picture = CreateDIBSection(memory, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint8_t*>(bits);
    // Byte 3 of each 32-bit pixel is its alpha, and columns below width / 2 get 0. For width 100,
    // columns 0 to 49 are transparent and 50 to 99 opaque.
    for (int i = 0; i < width * height; ++i)
        pixels[i * 4 + 3] = i % width < width / 2 ? 0 : 255;
    SelectObject(memory, ToGdiObj(picture));
    POINT origin{0, 0};
    SIZE size{width, height};
    BLENDFUNCTION blend;
    // AC_SRC_ALPHA makes each pixel's own alpha count.
    blend.AlphaFormat = AC_SRC_ALPHA;
    // ULW_ALPHA with this blend gives the window the picture's per-pixel alpha, width x height
    // from origin (0, 0).
    UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, memory, &origin, 0, &blend, ULW_ALPHA);
    // The DC goes first, so the bitmap is no longer selected into it when it is deleted.
    DeleteDC(memory);
    DeleteObject(ToGdiObj(picture));
}

TEST_F(Input, LayeredWindowsThatAreTransparentToTheMouseLetItThrough)
{
    // Spans (0, 0) to (200, 200), under the glow.
    HWND below = Canvas(Bounds(0, 0, 200, 200));
    // The glow window covers (50, 50)-(150, 150); its left half is (50..99).
    const auto constantAlpha = [](HWND glow) { SetLayeredWindowAttributes(glow, 0, 128, LWA_ALPHA); };
    const auto halfTransparent = [](HWND glow) { GiveHalfTransparentContent(glow, 100, 100); };
    struct TCase {
        const char* Name;
        DWORD ExStyle;
        std::function<void(HWND)> Prepare;
        TPoint At;
        bool Through;
        std::optional<TRegion> MouseRegion; // window coordinates; none: all of the window
    } cases[] = {
        {"layered and transparent", WS_EX_LAYERED | WS_EX_TRANSPARENT, constantAlpha, {100, 100}, true, TRegion()},
        {"layered only", WS_EX_LAYERED, constantAlpha, {100, 100}, false, std::nullopt},
        {"transparent only", WS_EX_TRANSPARENT, nullptr, {100, 100}, false, std::nullopt},
        {"made transparent later",
         WS_EX_LAYERED,
         [](HWND glow) {
             // Adds WS_EX_TRANSPARENT after creation; the case expects clicks to pass through from
             // then on.
             SetWindowLongPtr(glow, GWL_EXSTYLE, GetWindowLongPtr(glow, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
         },
         {100, 100},
         true,
         TRegion()},
        {"layered later, transparent from the start",
         WS_EX_TRANSPARENT,
         [](HWND glow) { SetWindowLongPtr(glow, GWL_EXSTYLE, GetWindowLongPtr(glow, GWL_EXSTYLE) | WS_EX_LAYERED); },
         {100, 100},
         true,
         TRegion()},
        {"transparency taken back",
         WS_EX_LAYERED | WS_EX_TRANSPARENT,
         [](HWND glow) {
             SetWindowLongPtr(glow, GWL_EXSTYLE, GetWindowLongPtr(glow, GWL_EXSTYLE) & ~WS_EX_TRANSPARENT);
         },
         {100, 100},
         false,
         std::nullopt},
        {"fully transparent pixel", WS_EX_LAYERED, halfTransparent, {70, 100}, true, TRegion({50, 0, 100, 100})},
        {"opaque pixel", WS_EX_LAYERED, halfTransparent, {120, 100}, false, TRegion({50, 0, 100, 100})},
        {"pixels no longer per-pixel alpha",
         WS_EX_LAYERED,
         [&](HWND glow) {
             halfTransparent(glow);
             constantAlpha(glow);
         },
         {70, 100},
         false,
         std::nullopt},
    };
    // Per-pixel cases: (70, 100) is x 20 in the glow, in its transparent left half; (120, 100) is
    // x 70, opaque.
    for (const auto& c : cases) {
        // Topmost, so it lies over below; a new glow per case keeps earlier styles from carrying
        // over.
        HWND glow = Top(Bounds(50, 50, 100, 100), WS_POPUP | WS_VISIBLE, c.ExStyle | WS_EX_TOPMOST);
        if (c.Prepare)
            c.Prepare(glow);
        // Keeps this case's click from pairing with the previous one.
        clock->Advance(1000);
        Log().clear();
        // The move comes first, so the window under At gets WM_MOUSEMOVE ahead of the click.
        InjectMouseMove(c.At);
        Click(c.At);
        Pump();
        const HWND expected = c.Through ? below : glow;
        EXPECT_EQ(WindowFromPoint(c.At), expected) << c.Name;
        EXPECT_EQ(Messages(expected, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
                  (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}))
            << c.Name;
        // The other window hears neither a hit test nor a mouse message.
        EXPECT_TRUE(Messages(c.Through ? glow : below, {WM_NCHITTEST, WM_MOUSEMOVE, WM_LBUTTONDOWN}).empty()) << c.Name;
        // An empty TRegion means the glow takes no input anywhere; {50, 0, 100, 100} covers only
        // its opaque right half.
        EXPECT_EQ(LayeredMouseRegion(glow), c.MouseRegion) << c.Name << ": the input shape a desktop gets";
        // Destroyed, so the next case's glow is the only window over below.
        DestroyWindow(glow);
    }
}

} // namespace
} // namespace tovrel::test
