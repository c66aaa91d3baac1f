/*
 * Tests for the skinned form component's system menu and the popup menus it drives: which standard
 * items it builds for each window state, where their texts come from, how they merge into a user
 * menu, and how menu settings reach the menu engine. Each test shows a form through the fixture
 * (ShowSkinned, or its own TForm) and then drives it with Pump, Key, injected mouse input or sent
 * messages. It checks the results through GetSystemMenuItems and the engine returned by
 * SkinMenu(), whose Level(0) is the open top-level window. The tests also cover the messages and
 * keys that open or close the menu, and how shortcuts are routed between the component and the
 * form.
 */
#include "SkinFormTestSupport.h"
#include "platform/ctrls/Panel.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinData.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"

#include <functional>

namespace tovrel::test {

// Fixture that adds item-name listing and a fixed caption point to the shared skinned-form
// fixture.
class SystemMenuTest : public SkinFormTest {
protected:
    // Lists each child's Name, or "-" for a separator line, so an expected vector checks both the
    // order of items and where the separators sit.
    static std::vector<std::string> Names(TMenuItem* items)
    {
        std::vector<std::string> names;
        for (int i = 0; i < items->Count(); ++i)
            names.push_back(items->Items(i)->IsLine() ? "-" : items->Items(i)->Name());
        return names;
    }
    // Client point {60, 8} passed through Screen; the right-click test first asserts that {60, 8}
    // hits HTCAPTION, then compares the menu's position against this value.
    TPoint CaptionPoint() const { return Screen({60, 8}); }
};

// The standard items are rebuilt from the form's state: maximizing swaps BSF_MAXITEM for
// BSF_RESTORE, and rolling up puts BSF_RESTORE where BSF_ROLLUP was.
TEST_F(SystemMenuTest, ItemsFollowTheFormState)
{
    TskSkinForm* skinForm = ShowSkinned(nullptr, Rect(50, 50, 450, 350));
    using Names_ = std::vector<std::string>;
    EXPECT_EQ(Names(skinForm->GetSystemMenuItems()),
              Names_({"BSF_MINITEM", "BSF_MAXITEM", "BSF_ROLLUP", "-", "BSF_CLOSE"}));
    // The caption keeps its '&' accelerator marker, and the Close item carries the Alt+F4
    // shortcut.
    EXPECT_EQ(skinForm->GetSystemMenuItems()->Items(0)->Caption(), "Mi&nimize");
    EXPECT_EQ(ShortCutToText(skinForm->GetSystemMenuItems()->Items(4)->ShortCut()), "Alt+F4");

    skinForm->ApplyWindowState(wsMaximized);
    // Pump lets the state change be processed before the items are read again.
    Pump();
    // Roll-up stays for a maximized form that is not an MDI child.
    EXPECT_EQ(Names(skinForm->GetSystemMenuItems()),
              Names_({"BSF_MINITEM", "BSF_RESTORE", "BSF_ROLLUP", "-", "BSF_CLOSE"}));
    skinForm->ApplyWindowState(wsNormal);
    // Back to normal and rolled up, so the third slot becomes BSF_RESTORE, not BSF_ROLLUP.
    skinForm->ApplyRollUpState(true);
    Pump();
    EXPECT_EQ(Names(skinForm->GetSystemMenuItems()),
              Names_({"BSF_MINITEM", "BSF_MAXITEM", "BSF_RESTORE", "-", "BSF_CLOSE"}));
    // With no border icons, the minimize, maximize and roll-up items go; because the form is still
    // rolled up, Restore stays. The list is read without a Pump.
    skinForm->SetBorderIcons({});
    EXPECT_EQ(Names(skinForm->GetSystemMenuItems()), Names_({"BSF_RESTORE", "-", "BSF_CLOSE"}));
}

// With a string table the texts are the table's, an absent name giving an
// empty one; the built-in texts serve only a skin without a table.
TEST_F(SystemMenuTest, AStringTableNamesTheItemsAndHintsAndAnAbsentNameNamesNothing)
{
    // Skin 1 is loaded so that a string table can be attached to its data.
    TskSkinData* data = LoadSkin(1);
    TskSkinForm* skinForm = ShowSkinned(data, Rect(50, 50, 450, 350));
    // Only two names are given, so the Maximize caption and the close button's RestoreHint have no
    // entry and come out empty.
    TskResourceStrData strings(nullptr);
    strings.SetResStrings({"MI_MINCAPTION=最小化", "CLOSEBUTTON_HINT=关闭"});
    data->SetResourceStrData(&strings);
    Pump();
    // Finds the object whose command button runs cmClose and returns its Hint and RestoreHint; if
    // no such button exists, the fallback pair makes the comparison fail with a readable value.
    const auto closeHint = [skinForm] {
        for (const auto& object : skinForm->Objects())
            if (TskCommandButton* b = object->CommandButton(); b && b->Command == TskStdCommand::cmClose)
                return std::pair{object->Hint, b->RestoreHint};
        return std::pair{std::string("no close button"), std::string()};
    };
    EXPECT_EQ(skinForm->GetSystemMenuItems()->Items(0)->Caption(), "最小化");
    EXPECT_EQ(skinForm->GetSystemMenuItems()->Items(1)->Caption(), "");
    EXPECT_EQ(closeHint(), std::pair(std::string("关闭"), std::string()));

    // Detaching the table brings back the built-in texts, including the "Restore" hint that the
    // table left empty.
    data->SetResourceStrData(nullptr);
    Pump();
    EXPECT_EQ(skinForm->GetSystemMenuItems()->Items(1)->Caption(), "Ma&ximize");
    EXPECT_EQ(closeHint(), std::pair(std::string("Close"), std::string("Restore")));
}

// A user popup menu given as the system menu gets the standard items merged around its own;
// reading it again must not add them twice.
TEST_F(SystemMenuTest, AUserMenuGetsTheStandardItemsMergedOnce)
{
    TskSkinForm* skinForm = ShowSkinned(nullptr, Rect(50, 50, 450, 350));
    TPopupMenu user(nullptr);
    // The item is owned by the user's popup, so it is freed with that menu and not by the form.
    auto* own = new TMenuItem(&user);
    own->SetName("Own");
    user.Items()->Add(own);
    skinForm->SetSystemMenu(&user);
    using Names_ = std::vector<std::string>;
    // Opened again and again, the standard items are replaced, not added.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Names(skinForm->GetSystemMenuItems()),
                  Names_({"BSF_MINITEM", "BSF_MAXITEM", "BSF_ROLLUP", "Own", "BSF_CLOSE"}));
    // Rolled up, the merged menu orders its items Minimize, Restore, Maximize, which differs from
    // the default menu's Minimize, Maximize, Restore; "Own" sits where the default menu's
    // separator goes.
    skinForm->ApplyRollUpState(true);
    Pump();
    EXPECT_EQ(Names(skinForm->GetSystemMenuItems()),
              Names_({"BSF_MINITEM", "BSF_RESTORE", "BSF_MAXITEM", "Own", "BSF_CLOSE"}));
    skinForm->ApplyRollUpState(false);
    Pump();

    // Its items work as the default menu's do.
    skinForm->PopupSystemMenu(100, 100);
    TskSkinMenu& engine = *skinForm->SkinMenu();
    ASSERT_TRUE(engine.Visible());
    // Down moves from the first row, Minimize, to Maximize; Return runs it, as in the default
    // menu.
    Key(VK_DOWN); // Maximize
    Key(VK_RETURN);
    EXPECT_EQ(skinForm->WindowState(), wsMaximized);
    skinForm->ApplyWindowState(wsNormal);
    Pump();

    // Turning the default items off keeps the merged items until the menu is next rebuilt.
    skinForm->UseDefaultSysMenu = false;
    EXPECT_EQ(Names(skinForm->GetSystemMenuItems()).back(), "BSF_CLOSE") << "left as they were";
    // Given up, the user's menu keeps only its own items, and the default menu comes back.
    skinForm->SetSystemMenu(nullptr);
    // Releasing the user menu strips the merged items from it again, leaving only its own item.
    EXPECT_EQ(Names(user.Items()), Names_({"Own"}));
    EXPECT_EQ(Names(skinForm->GetSystemMenuItems()),
              Names_({"BSF_MINITEM", "BSF_MAXITEM", "BSF_ROLLUP", "-", "BSF_CLOSE"}));
}

// Each setter on the component is forwarded to the engine, and out-of-range values are ignored.
TEST_F(SystemMenuTest, TheMenuSettingsReachTheEngine)
{
    TskSkinForm* skinForm = ShowSkinned(nullptr, Rect(50, 50, 450, 350));
    TskSkinMenu& engine = *skinForm->SkinMenu();
    // The alpha-blend level starts at 200 on a freshly shown form.
    EXPECT_EQ(skinForm->MenusAlphaBlendValue(), 200);
    skinForm->SetMaxMenuItemsInWindow(3);
    // -1 is ignored; the engine keeps 3, as checked below.
    skinForm->SetMaxMenuItemsInWindow(-1);
    skinForm->SetDefMenuItemHeight(24);
    // 0 is ignored; the row height stays 24.
    skinForm->SetDefMenuItemHeight(0);
    skinForm->SetMenusAlphaBlend(true);
    skinForm->SetMenusAlphaBlendAnimation(true);
    skinForm->SetUseSkinFontInMenu(false);
    EXPECT_EQ(engine.MaxMenuItemsInWindow, 3);
    EXPECT_EQ(engine.DefaultMenuItemHeight(), 24);
    EXPECT_TRUE(engine.AlphaBlend && engine.AlphaBlendAnimation && !engine.UseSkinFont());
    // The system menu's rows take the height.
    skinForm->PopupSystemMenu(100, 100);
    // The first row of the top level takes the default height set above.
    EXPECT_EQ(engine.Level(0)->ItemList[0]->Height(), 24);
    // Escape closes the menu so that no level is left open.
    Key(VK_ESCAPE);
}

TEST_F(SystemMenuTest, ARightClickOnTheCaptionOpensItAndItsItemsAct)
{
    // -1 runs the test with no skin and 0 with skin 0, so the caption click is checked both with
    // and without skin data.
    for (int skinIndex : {-1, 0}) {
        TskSkinForm* skinForm = ShowSkinned(skinIndex < 0 ? nullptr : LoadSkin(skinIndex), Rect(50, 50, 450, 350));
        ASSERT_EQ(HitAt({60, 8}), HTCAPTION);
        const TPoint at = CaptionPoint();
        // Button 1 is pressed and released on the caption, which is the right click the test name
        // describes.
        InjectMouseButton(1, true, at);
        InjectMouseButton(1, false, at);
        Pump();
        TskSkinMenu& engine = *skinForm->SkinMenu();
        ASSERT_TRUE(engine.Visible()) << skinIndex;
        // The top level opens with its top-left corner exactly at the click point.
        EXPECT_EQ(engine.Level(0)->Left(), at.X);
        EXPECT_EQ(engine.Level(0)->Top(), at.Y);
        // Five rows: four commands plus the separator.
        EXPECT_EQ(engine.Level(0)->ItemList.size(), 5u);

        Key(VK_DOWN); // Maximize
        Key(VK_RETURN);
        // Choosing an item closes the menu before the command takes effect.
        EXPECT_FALSE(engine.Visible());
        EXPECT_EQ(skinForm->WindowState(), wsMaximized) << skinIndex;
    }
    // A form left to its native frame has the desktop's caption menu, not the skinned one.
    TskSkinForm* native = ShowSkinned(LoadSkin(0), Rect(50, 50, 450, 350));
    // With skinning turned off the caption belongs to the native frame, so a caption right-click
    // must not open the engine's menu.
    native->SetSkinnableForm(false);
    Pump();
    const TPoint at = CaptionPoint();
    SendMessage(form->Handle(), WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(at.X, at.Y));
    Pump();
    EXPECT_FALSE(native->SkinMenu()->Visible());
}

TEST_F(SystemMenuTest, MessagesThatEndMenusCloseIt)
{
    TskSkinForm* skinForm = ShowSkinned(nullptr, Rect(50, 50, 450, 350));
    TskSkinMenu& engine = *skinForm->SkinMenu();
    // Each of these messages, sent to the form while the system menu is open, must close it.
    for (UINT message : {UINT(WM_CANCELMODE), UINT(WM_MOVE), UINT(WM_KILLFOCUS), UINT(WM_LBUTTONDOWN)}) {
        skinForm->PopupSystemMenu(100, 100);
        ASSERT_TRUE(engine.Visible());
        SendMessage(form->Handle(), message, 0, 0);
        EXPECT_FALSE(engine.Visible()) << message;
    }
    skinForm->PopupSystemMenu(100, 100);
    // A click in the client area also ends the menu.
    Click(Screen({200, 200})); // on the client
    EXPECT_FALSE(engine.Visible());
    // A child window made or destroyed behind the menu leaves it open; a press on a child closes it.
    skinForm->PopupSystemMenu(100, 100);
    // Making and freeing a child window sends the form parent notifications, and these alone must
    // not close the menu.
    auto child = std::make_unique<TPanel>(form.get());
    child->SetBounds(200, 150, 60, 40);
    child->SetParent(form.get());
    child->HandleNeeded();
    EXPECT_TRUE(engine.Visible()) << "a child window was made";
    child.reset();
    EXPECT_TRUE(engine.Visible()) << "a child window was destroyed";
    // WM_PARENTNOTIFY whose low word is WM_LBUTTONDOWN reports a press on a child at client (220,
    // 160), and that does close the menu.
    SendMessage(form->Handle(), WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 0), MAKELPARAM(220, 160));
    EXPECT_FALSE(engine.Visible());
}

TEST_F(SystemMenuTest, AltSpaceOpensItUnderTheSystemMenuButton)
{
    TskSkinForm* skinForm = ShowSkinned(nullptr, Rect(50, 50, 450, 350));
    bool handled = false;
    // The form's OnShortCut is called directly with Alt+Space; the component reports the key as
    // handled and opens the menu.
    form->OnShortCut(VK_SPACE, TShiftState{ssAlt}, handled);
    EXPECT_TRUE(handled);
    TskSkinMenu& engine = *skinForm->SkinMenu();
    ASSERT_TRUE(engine.Visible());
    // If a system-menu button object exists, the menu's top must equal the form's Top plus that
    // button's bottom edge; with no such button, nothing is checked.
    for (auto& object : skinForm->Objects()) {
        auto* button = dynamic_cast<TskSkinStdButtonObject*>(object.get());
        if (button && button->Command == TskStdCommand::cmSysMenu) {
            EXPECT_EQ(engine.Level(0)->Top(), form->Top() + button->ObjectRect.Bottom);
        }
    }
    Key(VK_ESCAPE);
    EXPECT_FALSE(engine.Visible());
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SystemMenuTest, AFreedComponentGivesTheFormItsShortCutsBack)
{
    std::vector<WORD> keys;
    // The test builds its own form and component so that it can delete the component itself.
    form = std::make_unique<TForm>(nullptr);
    // This handler is the form's own; it must be back in place once the component is gone.
    form->OnShortCut = [&](WORD key, TShiftState, bool&) { keys.push_back(key); };
    auto* skinForm = new TskSkinForm(form.get());
    form->Show();
    Pump();
    skinForm->PopupSystemMenu(100, 100);
    ASSERT_TRUE(skinForm->SkinMenu()->Visible());
    // Deleting the component with its menu still open must restore the form's handler.
    delete skinForm; // with its menu open
    Pump();
    bool handled = false;
    form->OnShortCut(VK_SPACE, TShiftState{ssAlt}, handled);
    // The key reaches only the form's own handler, which leaves handled false.
    EXPECT_EQ(keys, std::vector<WORD>({WORD(VK_SPACE)}));
    EXPECT_FALSE(handled);
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SystemMenuTest, ThePublicPopupsOpenAMenuInTheirSkinAndPlace)
{
    TskSkinData* frameSkin = LoadSkin(1);
    TskSkinForm* skinForm = ShowSkinned(frameSkin, Rect(50, 50, 450, 350));
    // A second skin data object on skin index 2 serves only the menus, so each popup call can be
    // told apart by the skin the engine ends up using.
    TskSkinData menusSkin(nullptr);
    menusSkin.SetSkinList(skins.get());
    menusSkin.SetSkinIndex(2);
    skinForm->SetMenusSkinData(&menusSkin);
    TPopupMenu menu(form.get());
    for (const char* caption : {"One", "Two"}) {
        auto* item = new TMenuItem(&menu);
        item->SetCaption(caption);
        menu.Items()->Add(item);
    }
    int popups = 0;
    menu.OnPopup = [&](TObject*) { ++popups; };
    TskSkinMenu& engine = *skinForm->SkinMenu();
    // DoPopupMenu uses the frame's skin and fires the menu's OnPopup once. The two PopupSkinMenu
    // calls use the menus' skin and do not fire it. PopupSkinMenu1 with true places the menu so
    // that its bottom edge sits on the rectangle's top, 140.
    const struct {
        const char* Name;
        std::function<void()> Open;
        TskSkinData* Skin;
        int Popups;
        bool Above;
    } cases[] = {
        {"DoPopupMenu: the frame's skin, OnPopup", [&] { skinForm->DoPopupMenu(&menu, 120, 140); }, frameSkin, 1,
         false},
        {"PopupSkinMenu: the menus' skin",
         [&] {
             skinForm->PopupSkinMenu(&menu, {120, 140});
         },
         &menusSkin, 0, false},
        {"PopupSkinMenu1 above the rectangle", [&] { skinForm->PopupSkinMenu1(&menu, Rect(120, 140, 160, 150), true); },
         &menusSkin, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The counter is reset so that each case counts only its own OnPopup calls.
        popups = 0;
        c.Open();
        Pump();
        ASSERT_TRUE(engine.Visible());
        // While a menu is open the component reports itself in the menu state, and after Escape it
        // leaves that state.
        EXPECT_TRUE(skinForm->InMenu());
        EXPECT_EQ(c.Skin, engine.SkinData);
        EXPECT_EQ(c.Popups, popups);
        const TskSkinPopupWindow& level = *engine.Level(0);
        EXPECT_EQ(120, level.Left());
        if (c.Above)
            EXPECT_EQ(140, level.Top() + level.Height());
        else
            EXPECT_EQ(140, level.Top());
        Key(VK_ESCAPE);
        EXPECT_FALSE(engine.Visible());
        EXPECT_FALSE(skinForm->InMenu());
    }
    // A second DoPopupMenu closes the open menu first.
    skinForm->DoPopupMenu(&menu, 120, 140);
    // Opening at (200, 160) while a menu is open leaves one level, at the new place.
    skinForm->DoPopupMenu(&menu, 200, 160);
    Pump();
    ASSERT_EQ(1, engine.LevelCount());
    EXPECT_EQ(200, engine.Level(0)->Left());
    Key(VK_ESCAPE);
    // The local menus skin is detached before it goes out of scope.
    skinForm->SetMenusSkinData(nullptr);
}

TEST_F(SystemMenuTest, ASkinnedPopupMenuOpensInTheMenuStateOfItsFormComponent)
{
    TskSkinForm* skinForm = ShowSkinned(nullptr, Rect(50, 50, 450, 350));
    TskSkinMenu& engine = *skinForm->SkinMenu();
    int opens = 0, closes = 0;
    skinForm->OnSkinMenuOpen = [&](TObject*) { ++opens; };
    skinForm->OnSkinMenuClose = [&](TObject*) { ++closes; };
    // Owned by no form: only a form component named for it shows it.
    TskSkinPopupMenu menu(nullptr), empty(nullptr);
    std::string picked;
    for (const char* caption : {"One", "Two"}) {
        auto* item = new TMenuItem(&menu);
        item->SetCaption(caption);
        item->OnClick = [&picked, caption](TObject*) { picked = caption; };
        menu.Items()->Add(item);
    }
    // Without a skin component the skinned popup menu shows nothing through this form's engine.
    menu.Popup(120, 140);
    EXPECT_FALSE(engine.Visible());
    // Once the form component is named, Popup opens in its engine, fires OnSkinMenuOpen and enters
    // the menu state.
    menu.SetSkinComponent(skinForm);
    menu.Popup(120, 140);
    Pump();
    ASSERT_TRUE(engine.Visible());
    EXPECT_TRUE(skinForm->InMenu());
    EXPECT_EQ(1, opens);
    // The form's menu keyboard drives it: from the first row to the second.
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ("Two", picked);
    EXPECT_FALSE(engine.Visible());
    EXPECT_FALSE(skinForm->InMenu());
    EXPECT_EQ(1, closes);
    // A menu with nothing to show leaves the form out of the menu state.
    empty.SetSkinComponent(skinForm);
    empty.Popup(120, 140);
    EXPECT_FALSE(engine.Visible());
    EXPECT_FALSE(skinForm->InMenu());
}

TEST_F(SystemMenuTest, OnAnMDIFrameAMessageThatEndsMenusCancelsTheFocusedEditors)
{
    // The same drop-down is tested on an MDI frame and on a plain form; only the MDI frame closes
    // it.
    for (TFormStyle style : {fsMDIForm, fsNormal}) {
        SCOPED_TRACE(style == fsMDIForm ? "MDI frame" : "plain form");
        form = std::make_unique<TForm>(nullptr);
        form->SetFormStyle(style);
        form->SetBounds(50, 50, 400, 300);
        auto* skinForm = new TskSkinForm(form.get());
        auto* box = new TskSkinComboBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(20, 20, 120, 20);
        box->Items()->Add("a");
        box->Items()->Add("b");
        form->Show();
        Pump();
        box->SetFocus();
        box->DropDown();
        Pump();
        ASSERT_TRUE(box->IsPopupVisible());
        // CheckCloseMenus with a press message closes the focused combo box's drop-down on the MDI
        // frame only.
        skinForm->CheckCloseMenus(WM_LBUTTONDOWN);
        EXPECT_EQ(style != fsMDIForm, box->IsPopupVisible());
        // Closes the drop-down that the plain form left open before the next round.
        box->CloseUp(false);
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// The component's own OnShortCut gets the key before its system-menu handling, and setting handled
// stops that handling.
TEST_F(SystemMenuTest, TheComponentsOnShortCutIsAskedFirst)
{
    TskSkinForm* skinForm = ShowSkinned(nullptr, Rect(50, 50, 450, 350));
    std::vector<WORD> keys;
    skinForm->OnShortCut = [&](WORD key, TShiftState, bool& handled) {
        keys.push_back(key);
        // Only Alt+Space is claimed, so the system menu must stay closed.
        handled = key == VK_SPACE;
    };
    bool handled = false;
    form->OnShortCut(VK_SPACE, TShiftState{ssAlt}, handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(skinForm->SkinMenu()->Visible()) << "the handler took Alt+Space";
    EXPECT_EQ(keys, std::vector<WORD>({WORD(VK_SPACE)}));
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SystemMenuTest, ANativeMainMenuLeavesTheFormAtItsShowAndKeepsItsShortCuts)
{
    // MakeSkinned sets the form up without showing it, so the main menu can be attached before
    // Show.
    MakeSkinned(LoadSkin(1), Rect(50, 50, 450, 350));
    auto* menu = new TMainMenu(form.get());
    auto* open = new TMenuItem(menu);
    open->SetCaption("Open");
    open->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
    int clicks = 0;
    open->OnClick = [&](TObject*) { ++clicks; };
    menu->Items()->Add(open);
    form->SetMenu(menu);
    form->Show();
    Pump();
    // After Show the native main menu is taken off the form and no plain menu bar appears.
    EXPECT_EQ(nullptr, form->Menu());
    EXPECT_EQ(nullptr, form->MenuBar()) << "no plain bar beside the skinned frame";
    bool handled = false;
    // Ctrl+O still reaches the item's OnClick through the form's shortcut handling.
    form->OnShortCut('O', TShiftState{ssCtrl}, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(1, clicks);
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SystemMenuTest, TheSystemMenuOpensAsTheFormsSkinnedMenuAndF10ClosesIt)
{
    TskSkinForm* skinForm = ShowSkinned(nullptr, Rect(50, 50, 450, 350));
    std::vector<std::string> events;
    // The open and close events fire once each, in that order, around the system menu.
    skinForm->OnSkinMenuOpen = [&](TObject*) { events.push_back("open"); };
    skinForm->OnSkinMenuClose = [&](TObject*) { events.push_back("close"); };
    skinForm->PopupSystemMenu(100, 100);
    EXPECT_TRUE(skinForm->InMenu());
    Key(VK_ESCAPE);
    EXPECT_FALSE(skinForm->InMenu());
    EXPECT_EQ(events, std::vector<std::string>({"open", "close"}));
    // Without a menu bar, the menu key (F10, a lone Alt) closes an open menu and goes no further.
    skinForm->PopupSystemMenu(100, 100);
    ASSERT_TRUE(skinForm->SkinMenu()->Visible());
    // SC_KEYMENU is what F10 or a lone Alt sends; with the menu open it only closes the menu and
    // leaves the menu state.
    SendMessage(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_FALSE(skinForm->SkinMenu()->Visible());
    EXPECT_FALSE(skinForm->InMenu());
}

} // namespace tovrel::test
