/*
 * Tests forms and their neighbours: modal showing, positioning on the work area, window
 * re-creation, window ownership by the main form, close actions, the Screen form order,
 * Application minimize and restore, plain message boxes and how their text is bounded, timers,
 * parented forms, monitors, reading-order flags and mouse tracking. Each test drives a real
 * message loop through helpers from ControlTestSupport.h, such as ShownForm, Pump, InjectKey and
 * the fake clock. Where screen geometry matters, SetBackend swaps in fixed monitors. Most checks
 * read window state through the system calls, not only through the form's own properties.
 */
#include "ControlTestSupport.h"

#include "platform/gdi/TextFlags.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/MessageBox.h"
#include "platform/vcl/MouseControl.h"
#include "platform/vcl/Timer.h"

#include <string>
#include <vector>

namespace tovrel::test {
namespace {

// A named fixture, so these tests share ControlTest's setup under the "Forms" name.
class Forms : public ControlTest {};

TEST_F(Forms, ShowModalReturnsTheModalResultAndLeavesOtherWindowsEnabled)
{
    auto main = ShownForm(0, 0, 200, 100);
    TForm dialog(nullptr);
    dialog.Position = poScreenCenter;
    dialog.SetBounds(0, 0, 100, 50);
    bool mainDisabledMeanwhile = false;
    // OnShow runs inside ShowModal's loop. It samples whether the main window is disabled at that
    // moment, then sets a modal result, which ends the loop.
    dialog.OnShow = [&](TObject*) {
        mainDisabledMeanwhile = !IsWindowEnabled(main->Handle());
        dialog.SetModalResult(mrOk);
    };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(mainDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_FALSE(dialog.Visible());
    TRect area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // poScreenCenter puts the form in the middle of the work area horizontally. For example, a
    // work area from 0 to 800 gives 0 + (800 - 100) / 2 = 350.
    EXPECT_EQ(dialog.Left(), area.Left + (area.Width() - 100) / 2);

    // Close while modal ends it with mrCancel; a refused close query keeps it open.
    int asked = 0;
    // Close is called from inside the modal loop, so the close query decides whether ShowModal
    // ends.
    dialog.OnShow = [&](TObject*) { dialog.Close(); };
    dialog.OnCloseQuery = [&](TObject*, bool& canClose) {
        // The first query (asked 1) refuses. The posted WM_CLOSE asks again (asked 2), which
        // accepts, so the dialog ends with mrCancel after exactly two queries.
        canClose = ++asked > 1;
        if (!canClose)
            PostMessage(dialog.Handle(), WM_CLOSE, 0, 0); // asked again once this refusal is done
    };
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
    main->Show();
    // A form that is already visible cannot be shown modally.
    EXPECT_THROW(main->ShowModal(), EInvalidOperation);
}

// Centred forms stay on the work area (here below a 24-pixel panel on an
// 800x600 screen): one larger than it keeps its caption and left edge on it.
TEST_F(Forms, ACentredFormStaysOnTheWorkArea)
{
    // One 800x600 monitor whose work area starts at y 24, below the panel.
    struct TSmallScreen : TBackend {
        std::vector<TMonitor> Monitors() override { return {{Rect(0, 0, 800, 600), Rect(0, 24, 800, 600)}}; }
    };
    SetBackend(std::make_shared<TSmallScreen>());
    // The owner for the poOwnerFormCenter cases. Its centre is at 600 + 90 = 690 and 300 + 50 =
    // 350.
    auto main = ShownForm(600, 300, 180, 100);
    const struct {
        TPosition Position;
        TSize Size;
        TPoint Expected;
    } cases[] = {
        {poScreenCenter, {400, 300}, {200, 162}},    {poScreenCenter, {847, 559}, {0, 32}},
        {poDesktopCenter, {700, 640}, {50, 24}},     {poOwnerFormCenter, {100, 60}, {640, 320}},
        {poOwnerFormCenter, {300, 200}, {500, 250}}, {poOwnerFormCenter, {900, 700}, {0, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Position) << ' ' << c.Size.cx << 'x' << c.Size.cy);
        TForm form(main.get());
        // With no border, the window's bounds equal the form's bounds, so the expected corner is
        // exact.
        form.SetBorderStyle(bsNone);
        form.Position = c.Position;
        // The position 5,5 is a placeholder that Show replaces according to Position.
        form.SetBounds(5, 5, c.Size.cx, c.Size.cy);
        form.Show();
        EXPECT_EQ((TPoint{form.Left(), form.Top()}), c.Expected);
    }
}

TEST_F(Forms, AShownFormStaysShownWhenItsWindowIsRemade)
{
    auto form = ShownForm(0, 0, 200, 100);
    HWND old = form->Handle();
    form->SetBorderStyle(bsToolWindow);
    // A border style change remakes the window, which the new handle proves.
    ASSERT_NE(form->Handle(), old);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));

    form->Hide();
    form->SetBorderStyle(bsSingle);
    // A form hidden before its window is remade must stay hidden on the new window.
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(Forms, OtherFormsAreOwnedByTheMainFormsWindow)
{
    TForm* made = nullptr;
    // The first form made through CreateForm becomes MainForm. The unique_ptr then takes ownership
    // of it.
    Application->CreateForm(made);
    std::unique_ptr<TForm> main(made);
    ASSERT_EQ(Application->MainForm(), main.get());
    TForm early(nullptr);
    // This handle exists before the main window does, so it can only gain its owner later.
    const HWND earlyWindow = early.Handle(); // made before the main form's window
    main->Show();
    TForm dialog(nullptr);
    dialog.Show();
    Pump();
    EXPECT_EQ(GetWindow(main->Handle(), GW_OWNER), nullptr);
    EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), main->Handle());
    EXPECT_EQ(GetWindow(earlyWindow, GW_OWNER), main->Handle()) << "taken on when the main window was made";

    SetWindowPos(main->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Raising the owner must not cover a window it owns.
    EXPECT_EQ(GetTopWindow(nullptr), dialog.Handle()) << "kept above its owner";

    // The main form's window made again takes the other windows on, which live on.
    const HWND dialogWindow = dialog.Handle();
    // Remaking the main window must re-own the existing windows without remaking them, so the
    // dialog keeps the same handle.
    main->SetBorderStyle(bsToolWindow);
    EXPECT_TRUE(IsWindowVisible(dialogWindow));
    EXPECT_EQ(dialog.Handle(), dialogWindow);
    EXPECT_EQ(GetWindow(dialogWindow, GW_OWNER), main->Handle());
    EXPECT_EQ(GetWindow(earlyWindow, GW_OWNER), main->Handle());
}

TEST_F(Forms, CloseActionsHideFreeOrKeepTheForm)
{
    // Allocated with new because the caFree action deletes it. The pointer must not be used once
    // Pump has run after the caFree close.
    auto* form = new TForm(nullptr);
    form->SetBorderStyle(bsNone);
    form->Show();
    Pump();
    const HWND handle = form->Handle();
    // One action is consumed per close, in order: none, then hide, then free.
    std::vector<TCloseAction> actions = {caNone, caHide, caFree};
    std::size_t next = 0;
    form->OnClose = [&](TObject*, TCloseAction& action) { action = actions[next++]; };
    PostMessage(handle, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(form->Visible());
    PostMessage(handle, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(form->Visible());
    form->Show();
    // caFree defers the delete, so the form stays registered for its handle until the next Pump.
    form->Close(); // caFree: freed once the message loop runs again
    EXPECT_EQ(FindControl(handle), form);
    Pump();
    EXPECT_EQ(FindControl(handle), nullptr);
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(Forms, ScreenListsFormsMostRecentlyActivatedFirst)
{
    auto first = ShownForm(0, 0, 50, 50);
    auto second = ShownForm(60, 0, 50, 50);
    // The form shown last is the one most recently activated, so it is first in the list.
    ASSERT_EQ(Screen->Forms(0), second.get());
    first->Show();
    Pump();
    EXPECT_EQ(Screen->Forms(0), first.get());
    EXPECT_EQ(Screen->ActiveForm(), first.get());
    auto third = std::make_unique<TForm>(nullptr);
    // Creating a form does not activate it, so it is appended at the end of the list.
    EXPECT_EQ(Screen->Forms(Screen->FormCount() - 1), third.get()) << "new forms at the end";
}

TEST_F(Forms, ApplicationMinimizesAndRestoresEveryShownForm)
{
    auto first = ShownForm(0, 0, 50, 50);
    auto second = ShownForm(60, 0, 50, 50);
    // Never shown, so Minimize and Restore must leave it hidden.
    auto hidden = std::make_unique<TForm>(nullptr);
    // Activates first last, so Restore must bring it back as the active form.
    first->Show();
    Pump();
    Application->Minimize();
    Pump();
    EXPECT_TRUE(IsIconic(first->Handle()));
    EXPECT_TRUE(IsIconic(second->Handle()));
    EXPECT_FALSE(hidden->Visible());
    EXPECT_EQ(first->WindowState(), wsMinimized);

    Application->Restore();
    Pump();
    EXPECT_FALSE(IsIconic(first->Handle()));
    EXPECT_FALSE(IsIconic(second->Handle()));
    EXPECT_EQ(Screen->ActiveForm(), first.get()) << "the form active before stays active";
}

TEST_F(Forms, PlainMessageBoxAnswersEnterWithTheDefaultButtonAndEscapeWithCancel)
{
    auto main = ShownForm(0, 0, 300, 200);
    const struct {
        UINT Flags;
        UINT Key;
        int Expected;
    } cases[] = {
        {MB_OKCANCEL, VK_RETURN, IDOK},
        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, VK_ESCAPE, IDCANCEL},
        {MB_OK | MB_ICONWARNING, VK_ESCAPE, IDOK},
    };
    for (const auto& c : cases) {
        // The key presses are queued before the box opens, so the box's own loop receives them and
        // closes.
        InjectKey(c.Key, true);
        InjectKey(c.Key, false);
        EXPECT_EQ(PlainMessageBox(main->Handle(), "文件不存在", "TovrelMP4格式转换器", c.Flags), c.Expected)
            << c.Flags << " key " << c.Key;
    }
    // The box disables its owner only while it is open.
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
}

// One text bounding case: Name labels a failure, Text is the input and Shown is the expected
// bounded result.
struct TBoundCase {
    const char* Name;
    std::string Text;
    std::string Shown;
};

TEST(MessageBoxText, AnyTextIsCutToWhatABoxCanShow)
{
    // 49 characters before the "…" and 50 after it.
    const std::string start = "/home/用户/" + std::string(40, 's'), end = std::string(47, 'e') + "/输出";
    std::string lines;
    // These lines end in CRLF, while the expected first20 ends in LF, so the bounded text also
    // normalises line ends.
    for (int i = 1; i <= 30; ++i)
        lines += std::to_string(i) + "\r\n";
    std::string first20;
    for (int i = 1; i <= 20; ++i)
        first20 += std::to_string(i) + "\n";
    const TBoundCase cases[] = {
        {"short lines stay", "无法创建输出文件夹：\n/home/用户/输出\n", "无法创建输出文件夹：\n/home/用户/输出"},
        {"100 characters stay", std::string(97, 'x') + "用户者", std::string(97, 'x') + "用户者"},
        {"a long line keeps its ends", start + std::string(10000000, 'm') + end, start + "…" + end},
        {"characters, not bytes", std::string(60, 'a') + std::string(60, 'b') + "用户",
         std::string(49, 'a') + "…" + std::string(48, 'b') + "用户"},
        {"30 lines give 20 and a last …", lines, first20 + "…"},
        {"a million empty lines", std::string(1000000, '\n'), std::string(20, '\n') + "…"},
    };
    for (const TBoundCase& c : cases)
        EXPECT_EQ(BoundMessageText(c.Text), c.Shown) << c.Name;
}

// However long its text, the plain box fits on the screen.
TEST_F(Forms, PlainMessageBoxWithAHugeTextStaysWithinTheScreen)
{
    auto main = ShownForm(0, 0, 300, 200);
    TRect area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    for (const std::string& text : {std::string(10000000, 'x'), std::string(1000000, '\n')}) {
        TRect box;
        // Records the bounds of the first active form other than the main one, which is the box
        // while its loop runs. The IsEmpty check keeps the first sighting.
        Application->OnMessage = [&](MSG&, bool&) {
            if (TCustomForm* shown = Screen->ActiveForm(); shown && shown != main.get() && box.IsEmpty())
                box = shown->BoundsRect();
        };
        InjectKey(VK_RETURN, true);
        InjectKey(VK_RETURN, false);
        EXPECT_EQ(PlainMessageBox(main->Handle(), text, "TovrelMP4格式转换器", MB_OK), IDOK);
        // Cleared because the handler captures locals of this loop iteration.
        Application->OnMessage = nullptr;
        // A non-empty box proves the handler actually saw the box.
        EXPECT_FALSE(box.IsEmpty());
        EXPECT_LE(box.Width(), area.Width());
        EXPECT_LE(box.Height(), area.Height());
    }
}

TEST_F(Forms, TimerFiresOnTheClockAndMayFreeItselfInItsHandler)
{
    int ticks = 0;
    auto* timer = new TTimer(nullptr);
    timer->SetInterval(50);
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    // Pumping without advancing the clock must not fire the timer.
    Pump();
    EXPECT_EQ(ticks, 0);
    clock->Advance(50);
    Pump();
    EXPECT_EQ(ticks, 1);
    timer->SetEnabled(false);
    clock->Advance(100);
    Pump();
    // A disabled timer does not fire, even after twice its interval.
    EXPECT_EQ(ticks, 1);

    timer->SetEnabled(true);
    timer->SetOnTimer([&](TObject* sender) {
        ++ticks;
        // The timer frees itself from inside its own handler, so the second advance finds no timer
        // and ticks stays at 2.
        TObject::Free(sender);
    });
    clock->Advance(50);
    Pump();
    clock->Advance(50);
    Pump();
    EXPECT_EQ(ticks, 2);
}

} // namespace
} // namespace tovrel::test

namespace tovrel::test {
namespace {

TEST_F(Forms, AFormGivenAParentIsAChildWindowDrawnInsideIt)
{
    auto host = ShownForm(100, 50, 200, 100);
    TForm preview(nullptr);
    preview.SetBorderStyle(bsNone);
    preview.SetColor(clRed);
    // A parent makes the form a child window of the host, not a top-level window.
    preview.SetParent(host.get());
    preview.SetBounds(10, 10, 50, 30);
    preview.Show();
    Pump();
    EXPECT_EQ(GetParent(preview.Handle()), host->Handle());
    // Host pixel 15,15 lies inside the preview's 10..60 by 10..40 area, so it shows the preview's
    // red.
    EXPECT_EQ(PixelAt(*host, 15, 15), COLORREF(clRed));
    // The host's corner 100,50 plus the preview's offset 10,10.
    EXPECT_EQ(preview.ClientOrigin(), Point(110, 60));
    // Showing a child form leaves the host active.
    EXPECT_EQ(GetActiveWindow(), host->Handle());
    preview.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(preview.Handle()));

    host->SetWindowState(wsMinimized);
    EXPECT_EQ(host->WindowState(), wsMinimized);
    host->SetWindowState(wsNormal);
    EXPECT_EQ(host->WindowState(), wsNormal);
}

} // namespace
} // namespace tovrel::test

namespace tovrel::test {
namespace {

TEST_F(Forms, ScreenMonitorsApplicationWindowAndReadingOrderFlags)
{
    struct TTwoScreens : TBackend {
        std::vector<TMonitor> Monitors() override
        {
            // A 1920x1080 monitor with a 40-pixel panel at the bottom, and a 1280x1024 monitor to
            // its right whose work area is the whole monitor.
            return {{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040)},
                    {Rect(1920, 0, 3200, 1024), Rect(1920, 0, 3200, 1024)}};
        }
    };
    SetBackend(std::make_shared<TTwoScreens>());
    ASSERT_EQ(Screen->MonitorCount(), 2);
    EXPECT_EQ(Screen->Monitors(1).BoundsRect, Rect(1920, 0, 3200, 1024));
    // x 2000 lies past 1920, so the form belongs to the second monitor.
    auto form = ShownForm(2000, 100, 100, 100);
    EXPECT_EQ(Screen->MonitorFromWindow(form->Handle()).WorkareaRect, Rect(1920, 0, 3200, 1024));

    HWND app = Application->Handle();
    EXPECT_TRUE(IsWindow(app));
    // Application's window exists but is never visible, and asking for it twice returns the same
    // handle.
    EXPECT_FALSE(IsWindowVisible(app));
    EXPECT_EQ(Application->Handle(), app);

    const struct {
        TBiDiMode Mode;
        unsigned In, Out;
    } cases[] = {
        {bdLeftToRight, DT_LEFT, DT_LEFT},
        {bdRightToLeft, DT_LEFT, DT_RIGHT | DT_RTLREADING},
        {bdRightToLeft, DT_RIGHT, DT_LEFT | DT_RTLREADING},
        {bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING},
        {bdRightToLeftReadingOnly, DT_LEFT, DT_LEFT | DT_RTLREADING},
    };
    for (const auto& c : cases) {
        form->SetBiDiMode(c.Mode);
        EXPECT_EQ(form->DrawTextBiDiModeFlags(c.In), c.Out) << int(c.Mode) << " " << c.In;
    }
}

} // namespace
} // namespace tovrel::test

namespace tovrel::test {
namespace {

TEST_F(Forms, FindVCLWindowAndTheMouse)
{
    auto form = ShownForm(100, 50, 100, 100);
    auto* inner = new TCustomControl(form.get());
    inner->SetBounds(10, 10, 20, 20);
    inner->SetParent(form.get());
    Pump();
    // Inner covers screen 110..130 by 60..80. The point 115,65 lies inside it, 180,120 lies only
    // inside the form, and 5,5 lies inside neither.
    EXPECT_EQ(FindVCLWindow(Point(115, 65)), inner);
    EXPECT_EQ(FindVCLWindow(Point(180, 120)), form.get());
    EXPECT_EQ(FindVCLWindow(Point(5, 5)), nullptr);
    Mouse->SetCursorPos(Point(120, 70));
    Pump();
    EXPECT_EQ(Mouse->CursorPos(), Point(120, 70));
}

TEST_F(Forms, WhatThePointerRestsOnWhenAModalFormGoesHearsOfItAtOnce)
{
    auto main = ShownForm(0, 0, 300, 200);
    auto* under = new TCustomControl(main.get());
    under->SetBounds(50, 50, 100, 100);
    under->SetParent(main.get());
    int entered = 0;
    // Counts how often the control under the dialog is told the pointer has entered it.
    under->OnMouseEnter = [&](TObject*) { ++entered; };
    // The dialog lies over the control; the pointer comes to rest on it there.
    TForm dialog(nullptr);
    dialog.SetBorderStyle(bsNone);
    dialog.SetBounds(20, 20, 200, 150);
    // The move lands at 100,100, which is over the dialog and over the control beneath it. The
    // dialog's move handler then ends the modal loop.
    dialog.OnShow = [&](TObject*) { InjectMouseMove(Point(100, 100)); };
    dialog.OnMouseMove = [&](TObject*, TShiftState, int, int) { dialog.SetModalResult(mrOk); };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    // While the dialog covered it, the control heard nothing.
    EXPECT_EQ(entered, 0);
    Pump();
    EXPECT_EQ(MouseControl(), under);
    // One Pump after the dialog closes is enough. The pointer does not need to move again for the
    // control to hear of it.
    EXPECT_EQ(entered, 1);
}

} // namespace
} // namespace tovrel::test
