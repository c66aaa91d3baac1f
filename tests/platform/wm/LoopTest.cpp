// Timers on the fake clock, modal loops, and posting from other threads.
#include "WmTestSupport.h"

#include <algorithm>
#include <thread>

namespace tovrel::test {
namespace {

// Adds nothing to TWmTest; the tests use its helpers for windows, pumping, the message log,
// handlers and the fake clock.
class Loops : public TWmTest {};

// Every call of RecordTimer, in order; the callback test clears it before each phase so that each
// check covers only that phase.
std::vector<std::pair<HWND, ULONG_PTR>> timerCalls;
// Timer callback that records which window and timer id fired; the message and the time are
// ignored.
void RecordTimer(HWND hwnd, UINT, ULONG_PTR id, DWORD)
{
    timerCalls.push_back({hwnd, id});
}

TEST_F(Loops, TimersFollowTheFakeClockWithoutCatchUpBursts)
{
    HWND top = Top(Bounds(0, 0, 100, 100));
    Pump();
    ASSERT_EQ(SetTimer(top, 1, 100, nullptr), 1u);
    // Clears the log, pumps once and counts WM_TIMER for top, so each count covers only the time
    // advanced since the previous call.
    auto ticks = [&] {
        Log().clear();
        Pump();
        return Messages(top, {WM_TIMER}).size();
    };
    // Due at 100 ms, so 99 ms gives nothing and the next 1 ms gives one tick at t=100.
    clock->Advance(99);
    EXPECT_EQ(ticks(), 0u);
    clock->Advance(1);
    EXPECT_EQ(ticks(), 1u);
    // At t=450 the due times 200, 300 and 400 have all passed, yet one WM_TIMER comes; the next is
    // due 100 ms after it fired, at 550: 549 gives nothing, 550 gives one.
    clock->Advance(350);
    EXPECT_EQ(ticks(), 1u) << "a late timer fires once";
    clock->Advance(99);
    EXPECT_EQ(ticks(), 0u) << "and runs again a full interval after it fired";
    clock->Advance(1);
    EXPECT_EQ(ticks(), 1u);

    // Setting it again restarts it; a second id runs alongside.
    SetTimer(top, 1, 500, nullptr);
    // At t=550, id 1 restarts and is due at 1050, and id 2 is clamped to 10 ms and is due at 560.
    SetTimer(top, 2, 1, nullptr); // below the minimum: 10 ms
    clock->Advance(9);
    EXPECT_EQ(ticks(), 0u);
    clock->Advance(1);
    EXPECT_EQ(ticks(), 1u);
    EXPECT_EQ(Last(top, WM_TIMER)->WParam, 2u);
    // The second KillTimer fails because id 2 is already gone.
    EXPECT_TRUE(KillTimer(top, 2));
    EXPECT_FALSE(KillTimer(top, 2));
    // t=1050: id 1 fires on its restarted 500 ms schedule, not on the old 100 ms one.
    clock->Advance(490);
    EXPECT_EQ(ticks(), 1u);
    EXPECT_EQ(Last(top, WM_TIMER)->WParam, 1u);

    // Callback timers, with and without a window; a destroyed window's timers end.
    timerCalls.clear();
    // With no window, the id comes back from SetTimer, and the callback receives a null HWND with
    // that id.
    const ULONG_PTR threadTimer = SetTimer(nullptr, 0, 50, RecordTimer);
    EXPECT_NE(threadTimer, 0u);
    SetTimer(top, 3, 50, RecordTimer);
    // Both callback timers fall due together; the expected order is the order in which they were
    // set.
    clock->Advance(50);
    EXPECT_EQ(ticks(), 0u) << "callbacks replace the window procedure";
    EXPECT_EQ(timerCalls, (std::vector<std::pair<HWND, ULONG_PTR>>{{nullptr, threadTimer}, {top, 3}}));
    KillTimer(nullptr, threadTimer);
    // Destroying top ends timer 3, and the thread timer is already killed, so 1000 ms later no
    // callback runs.
    DestroyWindow(top);
    timerCalls.clear();
    clock->Advance(1000);
    Pump();
    EXPECT_TRUE(timerCalls.empty());
}

TEST_F(Loops, ModalLoopsDisableTheOthersNestAndReturnTheirResult)
{
    HWND main = Top(Bounds(0, 0, 300, 300));
    // Ownership chain: main owns first, and first owns second; each modal loop disables its
    // window's owner.
    HWND first = Top(Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW, 0, kClass, main);
    HWND second = Top(Bounds(20, 20, 100, 100), WS_OVERLAPPEDWINDOW, 0, kClass, first);
    std::vector<std::string> seen;
    // Runs inside first's loop: it checks that main is disabled, starts a nested loop on second,
    // and ends first with the inner result plus one (41 becomes 42).
    On(first, WM_USER, [&](HWND, UINT, WPARAM, LPARAM) {
        seen.push_back(std::string("first: main ") + (IsWindowEnabled(main) ? "enabled" : "disabled"));
        PostMessage(second, WM_USER, 0, 0);
        const LRESULT inner = RunModalLoop(second);
        seen.push_back("inner returned " + std::to_string(inner));
        // Ending the loop from inside a handler takes effect once the handler has returned and the
        // loop looks again.
        EndModalLoop(first, inner + 1);
        return std::optional<LRESULT>(0);
    });
    On(second, WM_USER, [&](HWND, UINT, WPARAM, LPARAM) {
        seen.push_back(std::string("second: first ") + (IsWindowEnabled(first) ? "enabled" : "disabled"));
        EndModalLoop(second, 41);
        return std::optional<LRESULT>(0);
    });
    PostMessage(first, WM_USER, 0, 0);
    EXPECT_EQ(RunModalLoop(first), 42);
    EXPECT_EQ(seen, (std::vector<std::string>{"first: main disabled", "second: first disabled", "inner returned 41"}));
    // When both loops have ended, both owners are enabled again.
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(IsWindowEnabled(first));
    // EndModalLoop returns false when no loop is running for that window.
    EXPECT_FALSE(EndModalLoop(first, 1)) << "no loop runs any more";

    // Destroying the modal window or quitting ends the loop; WM_QUIT stays for the outer loop.
    PostMessage(second, WM_CLOSE, 0, 0);
    // Removes the WM_USER handlers so that WM_CLOSE gets default handling; that destroys second,
    // which ends its loop with 0.
    Handlers().clear();
    EXPECT_EQ(RunModalLoop(second), 0);
    EXPECT_FALSE(IsWindow(second));
    // Quitting ends first's loop with 0 but leaves WM_QUIT queued; the following GetMessage
    // returns 0 and carries exit code 3.
    PostQuitMessage(3);
    EXPECT_EQ(RunModalLoop(first), 0);
    MSG m;
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(Loops, APressOnAWindowDisabledByAModalDialogBringsTheDialogForward)
{
    HWND main = Top(Bounds(0, 0, 300, 300));
    HWND dialog = Top(Bounds(400, 0, 100, 100), WS_OVERLAPPEDWINDOW, 0, kClass, main);
    bool armed = false, pressedSeen = false;
    std::optional<TLogEntry> cursorAtPress;
    On(dialog, WM_USER, [&](HWND, UINT, WPARAM, LPARAM) {
        // Leaves no active window, so the dialog's WM_ACTIVATE below can come only from the press.
        SetActiveWindow(nullptr); // the desktop took the activation meanwhile
        armed = true;
        // (50,150) lies in main, which the dialog's loop has disabled; GetAsyncKeyState is read
        // between the press and the release, while the button is down.
        InjectMouseButton(0, true, {50, 150});
        pressedSeen = GetAsyncKeyState(VK_LBUTTON) < 0;
        InjectMouseButton(0, false, {50, 150});
        return std::optional<LRESULT>(0);
    });
    // When the dialog is activated after the press, this keeps main's latest WM_SETCURSOR from
    // that moment and ends the loop with 1.
    On(dialog, WM_ACTIVATE, [&](HWND h, UINT, WPARAM w, LPARAM) {
        if (armed && LOWORD(w) != WA_INACTIVE) {
            cursorAtPress = Last(main, WM_SETCURSOR);
            EndModalLoop(h, 1);
        }
        return std::nullopt;
    });
    PostMessage(dialog, WM_USER, 0, 0);
    Log().clear();
    EXPECT_EQ(RunModalLoop(dialog), 1);
    Pump();
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_TRUE(pressedSeen);
    EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) < 0);
    // The disabled main never receives the button messages.
    EXPECT_TRUE(Messages(main, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    ASSERT_TRUE(cursorAtPress);
    // The low word of WM_SETCURSOR's LPARAM is the hit-test code; HTERROR marks the pointer over
    // the disabled window.
    EXPECT_EQ(SHORT(LOWORD(ULONG_PTR(cursorAtPress->LParam))), HTERROR);
    // Enabled again once the loop ends, the window under the pointer hears of it.
    auto cursor = Last(main, WM_SETCURSOR);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(SHORT(LOWORD(ULONG_PTR(cursor->LParam))), HTCLIENT);
}

TEST_F(Loops, DisablingAWindowCancelsItsModeWhileItIsStillEnabled)
{
    HWND main = Top(Bounds(0, 0, 300, 300));
    HWND dialog = Top(Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW, 0, kClass, main);
    // The dialog ends its loop at once, so the last case only disables main and enables it again.
    On(dialog, WM_USER, [](HWND h, UINT, WPARAM, LPARAM) {
        EndModalLoop(h, 1);
        return std::optional<LRESULT>(0);
    });
    bool enabledAtCancel = false;
    // Records whether main was still enabled when it was told to cancel its mode.
    On(main, WM_CANCELMODE, [&](HWND h, UINT, WPARAM, LPARAM) {
        enabledAtCancel = IsWindowEnabled(h);
        return std::nullopt;
    });
    // The cases run in order and share main's state: each expects main's WM_CANCELMODE,
    // WM_CAPTURECHANGED and WM_ENABLE messages in the order they were logged.
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        std::vector<UINT> Messages; // of main
    } cases[] = {
        {"disabled while holding the capture",
         [&] {
             SetCapture(main);
             EnableWindow(main, 0);
         },
         {WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE}},
        {"disabled again", [&] { EnableWindow(main, 0); }, {}},
        {"enabled", [&] { EnableWindow(main, 1); }, {WM_ENABLE}},
        {"disabled by a modal loop",
         [&] {
             PostMessage(dialog, WM_USER, 0, 0);
             RunModalLoop(dialog);
         },
         {WM_CANCELMODE, WM_ENABLE, WM_ENABLE}},
    };
    for (const auto& c : cases) {
        Log().clear();
        enabledAtCancel = false;
        c.Act();
        EXPECT_EQ(Messages(main, {WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE}), c.Messages) << c.Name;
        // The enabled check applies only to cases whose first expected message is WM_CANCELMODE.
        if (!c.Messages.empty() && c.Messages.front() == WM_CANCELMODE) {
            EXPECT_TRUE(enabledAtCancel) << c.Name;
        }
    }
    // The capture taken in the first case was released when main was disabled.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Loops, NestedLoopsHandEachMessageToTheFilterFirst)
{
    HWND main = Top(Bounds(100, 100, 200, 150));
    HWND dialog = Top(Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW, 0, kClass, main);
    On(dialog, WM_USER + 1, [](HWND h, UINT, WPARAM, LPARAM) {
        EndModalLoop(h, 1);
        return std::optional<LRESULT>(0);
    });
    std::vector<std::pair<int, UINT>> filtered;
    UINT eaten = 0;
    // Logs every (code, message) the filter is shown; returning true for the eaten message keeps
    // the loop from handling it. The previous filter is restored at the end.
    const TMsgFilter before = SetMsgFilter([&](MSG& m, int code) {
        filtered.push_back({code, m.message});
        return m.message == eaten;
    });
    // Releases where it pressed, so only an eaten move could have moved or sized the window.
    auto drag = [](TPoint from, TPoint to) {
        InjectMouseButton(0, true, from);
        InjectMouseMove(to);
        InjectMouseButton(0, false, from); // released where pressed: only the moves could change anything
        Pump();
    };
    struct TCase {
        const char* Name;
        UINT Eaten;
        int Code;
        std::function<void()> Run;
        // Logged by no window if the eaten message is really skipped.
        UINT NeverSent; // what the loop would have done with the eaten message
    } cases[] = {
        {"modal window", WM_USER, MSGF_DIALOGBOX,
         [&] {
             PostMessage(dialog, WM_USER, 0, 0);
             PostMessage(dialog, WM_USER + 1, 0, 0);
             RunModalLoop(dialog);
         },
         WM_USER},
        {"move", WM_MOUSEMOVE, MSGF_MOVE,
         [&] {
             // A press near main's top edge, inside its bounds of 100..300 by 100..250, which
             // starts a move loop.
             drag({150, 110}, {180, 140});
         },
         WM_MOVING},
        {"size", WM_MOUSEMOVE, MSGF_SIZE,
         [&] {
             // (299,249) is the last pixel of main's bottom-right corner, which starts a size
             // loop.
             drag({299, 249}, {320, 270});
         },
         WM_SIZING},
        {"waiting messages pumped", WM_USER, MSGF_USER,
         [&] {
             PostMessage(dialog, WM_USER, 0, 0);
             Pump();
         },
         WM_USER},
    };
    for (const auto& c : cases) {
        // Keeps the presses of successive cases 1000 ms apart on the fake clock.
        clock->Advance(1000);
        Log().clear();
        filtered.clear();
        eaten = c.Eaten;
        c.Run();
        // The filter saw the eaten message with the code of the loop that was running.
        EXPECT_NE(std::find(filtered.begin(), filtered.end(), std::pair<int, UINT>{c.Code, c.Eaten}), filtered.end())
            << c.Name;
        EXPECT_TRUE(Messages(nullptr, {c.NeverSent}).empty()) << c.Name;
    }
    RECT r;
    GetWindowRect(main, &r);
    // Every move was eaten, so neither drag changed main's bounds.
    EXPECT_EQ(r, Bounds(100, 100, 200, 150));
    SetMsgFilter(before);
}

TEST_F(Loops, OtherThreadsPostAndSendIntoTheLoop)
{
    HWND top = Top(Bounds(0, 0, 100, 100));
    Pump();
    std::thread::id handledOn;
    On(top, WM_USER, [&](HWND, UINT, WPARAM w, LPARAM) {
        handledOn = std::this_thread::get_id();
        return std::optional<LRESULT>(LRESULT(w) * 2);
    });
    On(top, WM_USER + 1, [&](HWND, UINT, WPARAM, LPARAM) {
        PostQuitMessage(0);
        return std::optional<LRESULT>(0);
    });
    LRESULT sent = 0;
    // The worker's SendMessage is handled on the main thread and returns 21*2; its post of
    // WM_USER+1 then makes the handler post a quit, which ends the loop below.
    std::thread worker([&] {
        sent = SendMessage(top, WM_USER, 21, 0); // runs on the main thread while it waits in GetMessage
        PostMessage(top, WM_USER + 1, 0, 0);
    });
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    // Joined only after the loop ends; SendMessage needs the main thread to be pumping.
    worker.join();
    EXPECT_EQ(sent, 42);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST_F(Loops, GetMessageForAWindowThatIsGoneFailsInsteadOfWaiting)
{
    HWND top = Top(Bounds(0, 0, 100, 100));
    DestroyWindow(top);
    MSG m;
    // GetMessage returns -1 at once instead of blocking.
    EXPECT_EQ(GetMessage(&m, top, 0, 0), -1);
}

TEST_F(Loops, GetMessageSleepsUntilTheNextTimer)
{
    // With the real clock the 10 ms timer must wake the blocked GetMessage, which is filtered to
    // WM_TIMER only.
    SetClock(nullptr); // the real clock: the loop must wake by itself
    HWND top = Top(Bounds(0, 0, 100, 100));
    Pump();
    SetTimer(top, 7, 10, nullptr);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, top, WM_TIMER, WM_TIMER));
    EXPECT_EQ(m.wParam, 7u);
}

} // namespace
} // namespace tovrel::test
