/*
 * Exercises TskSkinMenu through the SkinMenuTest fixture. Each test builds a popup menu whose
 * items log their captions when clicked, and opens it through the engine with Popup, Popup2 or the
 * installed presenter. It then drives the menu with injected keys, mouse moves and the fake clock,
 * which Tick advances in 10 ms steps. Assertions read the engine's levels (TskSkinPopupWindow),
 * their rows and scroll state, and the click log, so the order of logged captions shows which
 * commands ran and when. MoveTo itself ticks 60 ms after the move, and that time adds to every
 * wait that follows it.
 */
#include "SkinMenuTestSupport.h"
#include "platform/vcl/Actions.h"
#include "platform/wm/ModalLoop.h"
#include "platform/wm/Window.h"

namespace tovrel::test {

class SkinMenuEngineTest : public SkinMenuTest {
protected:
    // File / [Open, Recent > (A, B), -, Close] with every click logged.
    void BuildMenu()
    {
        // Row indices used throughout are 0 Open, 1 Recent (sub-menu A, &B), 2 divider and 3
        // Close; every item logs its caption on click, including the sub-menu row.
        TMenuItem* items = menu->Items();
        Add(items, "&Open", &log);
        recent = Add(items, "&Recent", &log);
        Add(recent, "A", &log);
        Add(recent, "&B", &log);
        Add(items, "-", &log);
        Add(items, "&Close", &log);
    }
    // A key for a nested loop to take in (the loop pumps, not the step).
    static void Press(UINT vk)
    {
        // Injects the key's down and up events without pumping, so both stay queued until the
        // menu's own loop reads them.
        InjectKey(vk, true);
        InjectKey(vk, false);
    }
    // Rows 0 to 7 in a level that shows five at a time.
    TskSkinPopupWindow& OpenEightRowsFiveShown()
    {
        for (int i = 0; i < 8; ++i)
            Add(menu->Items(), "Row " + std::to_string(i), &log);
        // Set before Open so the level is built with only five of the eight rows shown and
        // scrolling on.
        engine->MaxMenuItemsInWindow = 5;
        Open(nullptr);
        return Level(0);
    }
    std::vector<std::string> log;
    TMenuItem* recent = nullptr;
};

TEST_F(SkinMenuEngineTest, TwoMenusJoinInOneLevelFromAnIndexOfTheJoinedList)
{
    TMenuItem* items = menu->Items();
    // The two menus are joined as A, B, C, D, E. Start indexes that joined list, so 2 begins at
    // the first menu's third row and 5 lies past the end.
    for (const char* caption : {"A", "B", "C"})
        Add(items, caption, &log);
    TPopupMenu second(nullptr);
    for (const char* caption : {"D", "E"}) {
        auto* item = new TMenuItem(&second);
        item->SetCaption(caption);
        item->OnClick = [this, caption](TObject*) { log.push_back(caption); };
        second.Items()->Add(item);
    }
    const auto captions = [this] {
        std::vector<std::string> shown;
        for (const auto& row : Level(0).ItemList)
            shown.push_back(row->MenuItem->Caption());
        return shown;
    };
    using Captions = std::vector<std::string>;
    const struct {
        int Start;
        Captions Shown;
    } cases[] = {{0, {"A", "B", "C", "D", "E"}}, {2, {"C", "D", "E"}}, {4, {"E"}}, {5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        engine->Popup2(nullptr, nullptr, c.Start, Rect(120, 120, 120, 120), items, second.Items(), false);
        Pump();
        // With a start past the last row nothing is shown, so the engine must stay hidden rather
        // than open an empty level.
        ASSERT_EQ(!c.Shown.empty(), engine->Visible());
        if (c.Shown.empty())
            continue;
        EXPECT_EQ(c.Shown, captions());
        engine->Hide();
        Pump();
    }
    // A row of the second menu runs its own command.
    engine->Popup2(nullptr, nullptr, 2, Rect(120, 120, 120, 120), items, second.Items(), false);
    Pump();
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Captions{"D"}, log);
}

TEST_F(SkinMenuEngineTest, EachRowsActionUpdatesItBeforeTheLevelShows)
{
    BuildMenu();
    TAction save(nullptr), print(nullptr);
    save.SetCaption("Save");
    print.SetCaption("Print");
    bool canSave = true;
    save.OnUpdate = [&](TObject*) { save.SetEnabled(canSave); };
    print.OnUpdate = [&](TObject*) { print.SetVisible(false); };
    // The captions are empty because the rows take Save and Print from their actions.
    Add(menu->Items(), "")->SetAction(&save);
    Add(menu->Items(), "")->SetAction(&print);
    // The menu is reopened for each value so OnUpdate runs afresh each time. BuildMenu's four rows
    // plus Save make five, with Save at index 4, because Print's update hides it.
    for (const bool enabled : {true, false}) {
        canSave = enabled;
        Open(nullptr);
        ASSERT_EQ(Level(0).ItemList.size(), 5U); // Print hid itself
        EXPECT_EQ(Row(0, 4).MenuItem->Caption(), "Save");
        EXPECT_EQ(Row(0, 4).MenuItem->Enabled(), enabled);
        engine->Hide();
        Pump();
    }
}

TEST_F(SkinMenuEngineTest, KeysMoveAcrossLevelsAndPick)
{
    BuildMenu();
    Open(nullptr);
    ASSERT_TRUE(engine->Visible());
    EXPECT_EQ(Level(0).ActiveItem, 0);

    Key(VK_RIGHT); // a plain row has no sub-menu
    EXPECT_EQ(engine->LevelCount(), 1);
    Key(VK_DOWN);
    EXPECT_EQ(Level(0).ActiveItem, 1);
    EXPECT_EQ(engine->LevelCount(), 1) << "a sub-menu chosen by key waits for Right or Enter";
    Key(VK_RIGHT);
    ASSERT_EQ(engine->LevelCount(), 2);
    EXPECT_TRUE(Row(0, 1).Down);
    EXPECT_EQ(Level(1).ActiveItem, 0);
    Key(VK_LEFT);
    EXPECT_EQ(engine->LevelCount(), 1);
    EXPECT_FALSE(Row(0, 1).Down);
    Key(VK_LEFT); // nothing below the first level
    EXPECT_EQ(engine->LevelCount(), 1);

    // From Recent (1), Down skips the divider at 2 and lands on Close (3). The next Down wraps to
    // 0 and Up wraps back to 3.
    Key(VK_DOWN); // over the divider
    EXPECT_EQ(Level(0).ActiveItem, 3);
    Key(VK_DOWN); // wraps to the first row
    EXPECT_EQ(Level(0).ActiveItem, 0);
    Key(VK_UP);
    EXPECT_EQ(Level(0).ActiveItem, 3);

    // Enter picks Close. The log then holds Recent, clicked when Right opened its sub-menu, and
    // Close.
    Key(VK_RETURN);
    EXPECT_FALSE(engine->Visible());
    EXPECT_EQ(engine->LevelCount(), 0);
    EXPECT_EQ(log, std::vector<std::string>({"&Recent", "&Close"})) << "Right clicks the sub-menu row";
}

TEST_F(SkinMenuEngineTest, AcceleratorsAndEscape)
{
    BuildMenu();
    Open(nullptr);
    Key('R'); // opens the sub-menu at once
    ASSERT_EQ(engine->LevelCount(), 2);
    EXPECT_EQ(log, std::vector<std::string>({"&Recent"})) << "a sub-menu row's own command runs as it opens";
    Key(VK_ESCAPE);
    EXPECT_EQ(engine->LevelCount(), 1);
    Key(VK_ESCAPE);
    EXPECT_FALSE(engine->Visible());

    Open(nullptr);
    Key(VK_RIGHT);
    // With Open lit, Right does nothing. 'R' then opens Recent again, logging it a second time,
    // and 'B' matches &B in the sub-level, which runs it and closes every level; A has no
    // accelerator.
    Key('R');
    Key('B');
    EXPECT_FALSE(engine->Visible());
    EXPECT_EQ(log, std::vector<std::string>({"&Recent", "&Recent", "&B"}));
}

TEST_F(SkinMenuEngineTest, SubMenuOpensAfterTheHoverDelay)
{
    BuildMenu();
    Open(nullptr);
    MoveTo(RowCenter(0, 1));
    // MoveTo already ticked 60 ms, so 460 ms of hovering pass without the sub-menu opening. At 172
    // the wait reaches 580 ms and it opens, so the hover delay must end between the two.
    Tick(400);
    EXPECT_EQ(engine->LevelCount(), 1);
    MoveTo(RowCenter(0, 0)); // leaving early cancels the wait
    Tick(600);
    EXPECT_EQ(engine->LevelCount(), 1);

    MoveTo(RowCenter(0, 1));
    Tick(520);
    ASSERT_EQ(engine->LevelCount(), 2);
    EXPECT_EQ(Level(1).Left(), Level(0).Left() + Row(0, 1).ObjectRect.Right + 1) << "beside its parent row";
    // The sub-level is placed so that its first row, not its frame, lines up with the parent row's
    // top.
    EXPECT_EQ(Level(1).Top() + Level(1).NewItemsRect.Top, Level(0).Top() + Row(0, 1).ObjectRect.Top);

    MoveTo(RowCenter(0, 0)); // a plain row of the same level closes the sub-menu at once
    EXPECT_EQ(engine->LevelCount(), 1);
}

TEST_F(SkinMenuEngineTest, ClicksActOnReleaseAndTheCommandRunsAfterTheClose)
{
    BuildMenu();
    std::vector<std::string> order;
    TMenuItem* open = menu->Items()->Items(0);
    // Records whether any level was still open when the command ran, then frees the menu that owns
    // the running item.
    open->OnClick = [&](TObject*) {
        order.push_back(engine->Visible() || engine->LevelCount() ? "command while open" : "command");
        menu.reset(); // the handler frees the menu it came from
    };
    Open(nullptr);
    // Set after Open so only this close is recorded.
    engine->SetOnMenuClose([&](TObject*) { order.push_back("closed"); });
    const TPoint at = RowCenter(0, 0);
    MoveTo(at);
    InjectMouseButton(0, true, at);
    Pump();
    EXPECT_TRUE(engine->Visible()) << "pressing alone does not act";
    InjectMouseButton(0, false, at);
    Pump();
    // The assertions follow Tick(100), so the command may run on a later pump after the release.
    Tick(100);
    EXPECT_EQ(order, std::vector<std::string>({"closed", "command"}));
    EXPECT_EQ(menu, nullptr);
    EXPECT_FALSE(engine->Visible());
}

TEST_F(SkinMenuEngineTest, ACommandRunningAModalLoopLeavesTheClickedLevelAliveUntilItReturns)
{
    BuildMenu();
    HWND level = nullptr;
    bool levelDuringCommand = false;
    menu->Items()->Items(0)->OnClick = [&](TObject*) {
        Pump(); // as a modal dialog's loop would: the closed level's release arrives
        levelDuringCommand = IsWindow(level);
    };
    Open(nullptr);
    // The handle is kept so IsWindow can check the window after the engine has let the level go.
    level = Level(0).Handle();
    const TPoint at = RowCenter(0, 0);
    MoveTo(at);
    InjectMouseButton(0, true, at);
    Pump();
    InjectMouseButton(0, false, at);
    Pump();
    EXPECT_TRUE(levelDuringCommand) << "the level was freed inside its own mouse handler";
    // Only after this further Pump, once the handler has returned, is the window expected to be
    // gone.
    Pump();
    EXPECT_FALSE(IsWindow(level)) << "the level is freed once its handler returned";
}

TEST_F(SkinMenuEngineTest, AHandlerFreeingTheEngineDoesNoHarm)
{
    BuildMenu();
    // The handler frees the engine while the engine is handling the Enter key; the following Tick
    // and checks must still run.
    menu->Items()->Items(0)->OnClick = [&](TObject*) { engine.reset(); };
    Open(nullptr);
    Key(VK_RETURN);
    Tick(100);
    EXPECT_EQ(engine, nullptr);
}

TEST_F(SkinMenuEngineTest, APressOutsideClosesEveryLevel)
{
    BuildMenu();
    Open(nullptr);
    // Down then Right opens Recent's sub-level, which logs one click.
    Key(VK_DOWN);
    Key(VK_RIGHT);
    ASSERT_EQ(engine->LevelCount(), 2);
    // A press on the form outside the levels must close both without picking a row.
    Click({form->Left() + 250, form->Top() + 180});
    EXPECT_FALSE(engine->Visible());
    EXPECT_EQ(engine->LevelCount(), 0);
    EXPECT_TRUE(log.size() == 1) << "only the sub-menu row's own command ran";
}

TEST_F(SkinMenuEngineTest, KeysPastADividerAtTheBottomScrollTheNextRowInFromBelow)
{
    // Rows 0 to 4, a divider at 5, then rows 6 and 7, with five shown at a time.
    for (const char* caption : {"Row 0", "Row 1", "Row 2", "Row 3", "Row 4", "-", "Row 6", "Row 7"})
        Add(menu->Items(), caption, &log);
    engine->MaxMenuItemsInWindow = 5;
    Open(nullptr);
    TskSkinPopupWindow& level = Level(0);
    ASSERT_TRUE(level.Scroll);
    for (int i = 0; i < 4; ++i)
        Key(VK_DOWN);
    ASSERT_EQ(level.ActiveItem, 4);
    // Start plus count minus one is the last shown index; with rows 0 to 4 shown it is 4.
    ASSERT_EQ(level.VisibleStartIndex + level.VisibleCount - 1, 4);
    // Down from 4 skips the divider at 5, so the view must scroll far enough that 6 is the last
    // shown row.
    Key(VK_DOWN); // over the divider
    EXPECT_EQ(level.ActiveItem, 6);
    EXPECT_EQ(level.VisibleStartIndex + level.VisibleCount - 1, 6) << "the row comes in at the bottom";
}

TEST_F(SkinMenuEngineTest, LongMenusScroll)
{
    TskSkinPopupWindow& level = OpenEightRowsFiveShown();
    ASSERT_TRUE(level.Scroll);
    EXPECT_EQ(level.VisibleCount, 5);
    // Five 20 px rows plus the rest of the level as the test expects it: 5*20 + 4 + 20 = 124.
    EXPECT_EQ(level.Height(), 5 * 20 + 4 + 20);
    EXPECT_EQ(Row(0, 0).ObjectRect.Top, level.NewItemsRect.Top + kScrollZone);
    EXPECT_FALSE(Row(0, 5).FVisible);

    // From 0, five Downs reach row 5, which was hidden, so the view moves by one: start 1 shows
    // rows 1 to 5.
    for (int i = 0; i < 5; ++i)
        Key(VK_DOWN); // past the last shown row
    EXPECT_EQ(level.ActiveItem, 5);
    EXPECT_EQ(level.VisibleStartIndex, 1);
    EXPECT_TRUE(Row(0, 5).FVisible);

    // Holding the bottom zone scrolls one row per step until the last row shows.
    MoveTo({level.Left() + 20, level.Top() + level.NewItemsRect.Bottom - 5});
    // ScrollCode is 2 while the pointer rests in the bottom zone. After 460 ms (MoveTo's 60 plus
    // 400) the start reaches 3, the most that eight rows with five shown allow (8 - 5), and the
    // code falls back to 0 since nothing is left to scroll.
    EXPECT_EQ(level.ScrollCode, 2);
    Tick(400);
    EXPECT_EQ(level.VisibleStartIndex, 3);
    EXPECT_EQ(level.ScrollCode, 0);
    EXPECT_TRUE(Row(0, 7).FVisible);

    Key(VK_ESCAPE);
    EXPECT_FALSE(engine->Visible());
}

TEST_F(SkinMenuEngineTest, AMenuTallerThanTheWorkAreaTakesItsHeight)
{
    // 200 rows cannot fit, so the level is clamped to the work area's height and placed at its
    // top, and the rest scrolls.
    for (int i = 0; i < 200; ++i)
        Add(menu->Items(), "Row " + std::to_string(i));
    Open(nullptr);
    TskSkinPopupWindow& level = Level(0);
    EXPECT_TRUE(level.Scroll);
    EXPECT_EQ(level.Height(), engine->WorkArea.Height());
    EXPECT_EQ(level.Top(), engine->WorkArea.Top);
}

TEST_F(SkinMenuEngineTest, TheDroppingControlHearsCloseAndCommandDone)
{
    BuildMenu();
    std::vector<UINT> heard;
    auto* button = Placed<TCustomControl>(*form, Rect(10, 10, 60, 30));
    auto saved = button->WindowProc;
    // Wraps the button's WindowProc to record only the two skin menu messages, passing every
    // message on.
    button->WindowProc = [&, saved](TMessage& m) {
        if (m.Msg == SkinMenuClosedMessage || m.Msg == SkinMenuCommandDoneMessage)
            heard.push_back(m.Msg);
        saved(m);
    };
    // Open casts PopupComponent to a control and hands it to Popup, which makes the button the
    // control that hears these messages.
    menu->PopupComponent = button;
    Open(nullptr);
    Key(VK_RETURN);
    EXPECT_EQ(heard, std::vector<UINT>({SkinMenuClosedMessage, SkinMenuCommandDoneMessage}));
    // Restored because the wrapper captures the local vector by reference.
    button->WindowProc = saved;
}

} // namespace tovrel::test

namespace tovrel::test {

// Installed as the presenter, the engine shows every TPopupMenu skinned until
// it has closed; the chosen item is clicked once the menu is gone, and the
// caller may free the menu right after Popup returns.
TEST_F(SkinMenuEngineTest, ThePresenterShowsPopupMenusSkinnedUntilClosed)
{
    BuildMenu();
    // Each step runs on one idle message of the menu's loop and queues one key. Down lights
    // Recent, Right opens its sub-level, Down lights &B and Return picks it.
    std::vector<std::function<void()>> steps = {
        [&] { Press(VK_DOWN); },
        [&] { Press(VK_RIGHT); },
        [&] {
            EXPECT_EQ(engine->LevelCount(), 2);
            Press(VK_DOWN);
        },
        [&] { Press(VK_RETURN); },
    };
    std::size_t next = 0;
    auto saved = form->WindowProc;
    form->WindowProc = [&, saved](TMessage& m) {
        // Once the steps are used up, the engine is hidden so the loop ends even if the keys did
        // not close it.
        if (m.Msg == WM_ENTERIDLE && m.WParam == MSGF_MENU) {
            if (next < steps.size())
                steps[next++]();
            else
                engine->Hide();
        }
        saved(m);
    };
    menu->PopupComponent = form.get();
    // With the engine installed, menu->Popup shows the skinned levels and returns only when they
    // are closed.
    InstallSkinPopupPresenter(engine.get(), nullptr);
    menu->Popup(120, 120);
    InstallSkinPopupPresenter(nullptr, nullptr);
    form->WindowProc = saved;
    // The menu is freed right after Popup returns, and the log is checked only after the following
    // Pump.
    menu.reset();
    Pump();
    EXPECT_EQ(next, steps.size());
    EXPECT_FALSE(engine->Visible());
    EXPECT_EQ(log, std::vector<std::string>({"&Recent", "&B"}));
}

} // namespace tovrel::test

namespace tovrel::test {

// A row chosen by key comes into view also when the lit row was scrolled
// out of sight: Down after the level was scrolled to its end, Up after it
// was scrolled back to its top.
TEST_F(SkinMenuEngineTest, ARowChosenByKeyComesIntoViewAfterTheLitRowScrolledAway)
{
    TskSkinPopupWindow& level = OpenEightRowsFiveShown();
    ASSERT_TRUE(level.Scroll);
    const int lit = level.ActiveItem;
    // The lit row at opening must be 0 or less.
    ASSERT_LE(lit, 0);
    // Holds the pointer in the bottom or top scroll zone for 460 ms, then moves it to (20, 20)
    // before any key is pressed.
    const auto hold = [this, &level](bool bottom) {
        MoveTo(
            {level.Left() + 20, level.Top() + (bottom ? level.NewItemsRect.Bottom - 5 : level.NewItemsRect.Top + 5)});
        Tick(400);
        MoveTo({20, 20});
    };
    hold(true);
    // Start 3 shows rows 3 to 7, so the lit row is out of view while still lit.
    ASSERT_EQ(3, level.VisibleStartIndex);
    ASSERT_EQ(lit, level.ActiveItem);
    Key(VK_DOWN);
    // Down moves from the lit row, not from the first shown row, and must scroll its successor
    // back into view.
    EXPECT_EQ(lit + 1, level.ActiveItem);
    EXPECT_TRUE(Row(0, lit + 1).FVisible);

    for (int i = level.ActiveItem; i < 6; ++i)
        Key(VK_DOWN);
    ASSERT_EQ(6, level.ActiveItem);
    // Scrolling back to the top shows rows 0 to 4 and leaves 6 out of view, so Up must land on 5
    // and bring it in.
    hold(false);
    ASSERT_EQ(0, level.VisibleStartIndex);
    Key(VK_UP);
    EXPECT_EQ(5, level.ActiveItem);
    EXPECT_TRUE(Row(0, 5).FVisible);
}

} // namespace tovrel::test
