// The main window's menu commands, the skin choice and the about box: each
// menu item reaches its action, a chosen skin is shown by every open window
// and stored in option.ini, and the about box's links go to the shell.
#include "FileRowsTestSupport.h"
#include "RecordingLauncher.h"

#include "app/format/OutputFormatForm.h"
#include "app/main/AboutForm.h"
#include "app/main/ProgramDataFiles.h"
#include "app/presets/OutputFileName.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ctrls/Image.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListBox.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SelectSkinDialog.h"
#include "skin/dialogs/SelectSkinDlgForm.h"
#include "skin/dialogs/SkinMessage.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/hints/SkinHintWindow.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace tovrel::test {
namespace {

class MenuCommandsTest : public FileRowsTest {
protected:
    void SetUp() override
    {
        FileRowsTest::SetUp();
        SetShellLauncher(launcher);
    }
    void TearDown() override
    {
        Application->OnMessage = nullptr;
        SetShellLauncher(nullptr);
        FileRowsTest::TearDown();
    }
    // Runs `command`; the first modal form it shows is handed to `answer`,
    // which must close it. Gives the form's name, or "" when none came up.
    std::string WhileModal(const std::function<void()>& command,
                           const std::function<void(TCustomForm&)>& answer = CloseWithCancel)
    {
        std::string shown;
        Application->OnMessage = [&](MSG&, bool&) {
            TCustomForm* form = Screen->ActiveForm();
            if (!shown.empty() || !form || !form->Modal())
                return;
            shown = form->Name().empty() ? "modal" : form->Name();
            answer(*form);
        };
        command();
        Application->OnMessage = nullptr;
        return shown;
    }
    static void CloseWithCancel(TCustomForm& form) { form.SetModalResult(mrCancel); }
    // A picture of a window as it is drawn now.
    static std::string Picture(TWinControl& window, const std::filesystem::path& file)
    {
        Application->ProcessMessages();
        SaveWindowPng(window.Handle(), file.string());
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Picks skin `index` in the skin selection dialog, or cancels it.
    void ChooseSkinFromMenu(TMainForm& main, int index)
    {
        const std::string shown = WhileModal([&] { main.MenuItem("N23")->Click(); },
                                             [&](TCustomForm&) {
                                                 TskSelectSkinDlgForm& dialog = *main.SkinDialog()->DialogForm();
                                                 if (index >= 0) {
                                                     // As a click on the list's row does.
                                                     dialog.SkinsListBox->SetItemIndex(index);
                                                     dialog.SLBOnChange(dialog.SkinsListBox);
                                                 }
                                                 dialog.SetModalResult(index >= 0 ? mrOk : mrCancel);
                                             });
        EXPECT_FALSE(shown.empty());
    }

    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

TEST_F(MenuCommandsTest, EachMenuItemReachesItsAction)
{
    TMainForm& main = Start();
    main.Show();
    AddRow(main, Output("a.mp4"));
    AddRow(main, Output("b.mp4"));
    main.FileList()->SetItemIndex(0);

    struct TCase {
        const char* Item;
        std::function<void()> Expect;
    };
    const TCase cases[] = {
        {"N2221", [&] { EXPECT_EQ(main.FileList()->ItemIndex(), 1); }},
        {"N111", [&] { EXPECT_EQ(main.FileList()->ItemIndex(), 0); }},
        {"N26", [&] { EXPECT_TRUE(main.RenameEdit()->Visible()); }},
        {"N15", [&] { EXPECT_EQ(launcher->opened.back(), HelpPageFile()); }},
        {"N19", [&] { EXPECT_EQ(launcher->opened.back(), ReadmeFile()); }},
        {"N13", [&] { EXPECT_EQ(main.FileList()->Items()->Count(), 1); }},
        {"N14", [&] { EXPECT_EQ(main.FileList()->Items()->Count(), 0); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        main.MenuItem(c.Item)->SetEnabled(true);
        main.MenuItem(c.Item)->Click();
        c.Expect();
    }
    for (const auto& [item, form] : {std::pair{"N24", "Form5"}, std::pair{"N5", "Form2"}}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(WhileModal([&] { main.MenuItem(item)->Click(); }), form);
    }
    EXPECT_FALSE(WhileModal([&] { main.MenuItem("N23")->Click(); }).empty());
    EXPECT_EQ(launcher->opened, (std::vector<std::string>{HelpPageFile(), ReadmeFile()}));
}

// F1 opens the help page that comes with the program, a Chinese page about
// its use; the test program has one beside it, as the program in a build tree.
TEST_F(MenuCommandsTest, F1OpensTheHelpPage)
{
    TMainForm& main = Start();
    const std::string page = HelpPageFile();
    ASSERT_TRUE(page.ends_with("/help/index.html")) << page;
    EXPECT_TRUE(main.IsShortCut(VK_F1, {}));
    EXPECT_EQ(launcher->opened, std::vector<std::string>{page});
    std::ifstream file(page);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    for (const char* topic : {"lang=\"zh-CN\"", "添加整个目录", "视频分辨率", "选项", "快照", "软件皮肤"})
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
}

TEST_F(MenuCommandsTest, AChosenSkinIsStoredAndShownAtTheNextStart)
{
    TMainForm& main = Start();
    ChooseSkinFromMenu(main, 2);
    EXPECT_EQ(main.SkinData()->SkinIndex(), 2);
    EXPECT_EQ(IniValue("Skin", "SetSkin"), "2");
    EXPECT_EQ(Start().SkinData()->SkinIndex(), 2);
}

TEST_F(MenuCommandsTest, CancellingTheSkinDialogStillStoresTheCurrentSkin)
{
    TMainForm& main = Start();
    main.ApplySkinIndex(3);
    ASSERT_EQ(IniValue("Skin", "SetSkin"), "0");
    ChooseSkinFromMenu(main, -1);
    EXPECT_EQ(main.SkinData()->SkinIndex(), 3);
    EXPECT_EQ(IniValue("Skin", "SetSkin"), "3");
}

TEST_F(MenuCommandsTest, ASkinSwitchRedrawsEveryOpenWindow)
{
    TMainForm& main = Start();
    main.Show();
    main.OptionsDialog()->Show();
    const std::string mainBefore = Picture(main, root / "main0.png");
    const std::string optionsBefore = Picture(*main.OptionsDialog(), root / "options0.png");
    std::string boxBefore, boxAfter;
    TskSkinMessage message(nullptr);
    message.SetSkinData(main.SkinData());
    message.SetCtrlSkinData(main.SkinData());
    WhileModal([&] { message.MessageDlg2("text", "提示", mtInformation, {mbOK}, 0); },
               [&](TCustomForm& box) {
                   boxBefore = Picture(box, root / "box0.png");
                   main.ApplySkinIndex(4);
                   boxAfter = Picture(box, root / "box1.png");
                   box.SetModalResult(mrOk);
               });
    EXPECT_NE(boxBefore, boxAfter);
    EXPECT_NE(Picture(main, root / "main1.png"), mainBefore);
    EXPECT_NE(Picture(*main.OptionsDialog(), root / "options1.png"), optionsBefore);
}

TEST_F(MenuCommandsTest, TheAboutBoxShowsThePictureAndOpensItsLinks)
{
    TMainForm& main = Start();
    TForm2& about = *main.AboutBox();
    EXPECT_EQ(about.Caption(), "关于软件");
    EXPECT_GT(about.Picture()->Picture()->Width(), 0);
    // The project's home is its README, beside the test program as beside
    // the program in a build tree.
    const std::string readme = ReadmeFile();
    ASSERT_TRUE(readme.ends_with("/README.md")) << readme;
    std::ifstream file(readme);
    std::string title;
    std::getline(file, title);
    EXPECT_EQ(title, "# Tovrel");
    about.SiteLink()->Click();
    EXPECT_EQ(launcher->opened, std::vector<std::string>{readme});
    // The support link opens a new mail, to the build's address when it names one.
    launcher->opened.clear();
    about.MailLink()->Click();
    EXPECT_EQ(launcher->opened, std::vector<std::string>{"mailto:" + SupportMailAddress()});
    EXPECT_EQ(about.MailLink()->Caption(), SupportMailAddress().empty() ? "写邮件" : SupportMailAddress());
    const std::string shown = WhileModal([&] { main.ShowAbout(); }, [&](TCustomForm&) { about.OkButton()->Click(); });
    EXPECT_EQ(shown, "Form2");
    EXPECT_EQ(about.ModalResult(), mrOk);
    EXPECT_FALSE(about.Visible());
}

// Escape closes the about box as it closes every other dialog; its client
// area is 340x245.
TEST_F(MenuCommandsTest, EscapeClosesTheAboutBox)
{
    TMainForm& main = Start();
    main.Show();
    TForm2& about = *main.AboutBox();
    EXPECT_EQ(about.ClientWidth(), 340);
    EXPECT_EQ(about.ClientHeight(), 245);
    bool pressed = false;
    Application->OnMessage = [&](MSG& msg, bool&) {
        // The key came up and the box is still there: it did not take Escape.
        if (pressed && msg.message == WM_KEYUP && msg.wParam == VK_ESCAPE && about.Modal()) {
            ADD_FAILURE() << "Escape did not close the about box";
            about.SetModalResult(mrCancel);
        }
        if (pressed || !about.Modal() || !about.Active())
            return;
        pressed = true;
        InjectKey(VK_ESCAPE, true);
        InjectKey(VK_ESCAPE, false);
    };
    main.ShowAbout();
    Application->OnMessage = nullptr;
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(about.Visible());
}

TEST_F(MenuCommandsTest, TheOutputFormatDialogIsMadeLastWithItsStartingKey)
{
    TMainForm& main = Start();
    ASSERT_NE(main.OutputFormatDialog(), nullptr);
    EXPECT_FALSE(main.OutputFormatDialog()->Visible());
    // Made after the main window: the about box, the options dialog, the output format dialog.
    std::vector<const TCustomForm*> made;
    for (int i = 0; i < Screen->FormCount(); ++i)
        made.push_back(Screen->Forms(i));
    const std::vector<const TCustomForm*> order = {main.AboutBox(), main.OptionsDialog(), main.OutputFormatDialog()};
    EXPECT_FALSE(std::ranges::search(made, order).empty()) << "the three windows are not made in this order";
    // Its preset step keeps its key where the window's own does.
    EXPECT_EQ(main.Data().All_Trant_Number, 100);
}

// The dialog names the output after the file added last, selected or not.
TEST_F(MenuCommandsTest, TheOutputFormatDialogNamesTheOutputAfterTheFileAddedLast)
{
    TMainForm& main = Start();
    main.Data().Video_AddFileName = "/in/片段 一.avi";
    main.OutputFormatDialog()->Button5Click(nullptr);
    const std::string name(FileNamePart(main.Data().Pending.Video_OutPutFileName));
    EXPECT_TRUE(name.starts_with("片段 一.")) << name;
}

} // namespace
} // namespace tovrel::test

namespace tovrel::test {
namespace {

template <class T> T* FindComponentOf(TComponent& owner)
{
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (auto* found = dynamic_cast<T*>(owner.Components(i)))
            return found;
    return nullptr;
}

} // namespace

// F10, a lone Alt and Alt with a letter select the menu bar; the arrows,
// Enter and Esc then work it, whatever control has the focus.
TEST_F(MenuCommandsTest, TheKeyboardReachesTheMenuBar)
{
    TMainForm& main = Start();
    main.Show();
    Application->ProcessMessages();
    auto* bar = FindComponentOf<TskSkinMainMenuBar>(main);
    auto* frame = FindComponentOf<TskSkinForm>(main);
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, frame);
    const auto key = [](UINT vk) {
        InjectKey(vk, true);
        InjectKey(vk, false);
        Application->ProcessMessages();
    };
    const auto altWith = [](UINT vk) {
        InjectKey(VK_MENU, true);
        InjectKey(vk, true);
        InjectKey(vk, false);
        InjectKey(VK_MENU, false);
        Application->ProcessMessages();
    };
    const auto hot = [&] {
        std::string captions;
        for (int i = 0; i < bar->ItemCount(); ++i)
            if (bar->Item(i)->Active || bar->Item(i)->FDown)
                captions += bar->Item(i)->MenuItem->Caption();
        return captions;
    };
    const auto openRow = [&] {
        const TskSkinMenu& engine = *frame->SkinMenu();
        return engine.Visible() && engine.LevelCount() > 0 ? engine.Level(0)->ItemList[0]->MenuItem->Caption()
                                                           : std::string();
    };
    const struct {
        const char* Name;
        std::vector<std::function<void()>> Keys;
        const char* Hot;
        const char* Open;
    } cases[] = {
        {"F10", {[&] { key(VK_F10); }}, "文件", ""},
        {"F10, Down", {[&] { key(VK_F10); }, [&] { key(VK_DOWN); }}, "文件", "添加一个文件"},
        {"a lone Alt, Enter", {[&] { key(VK_MENU); }, [&] { key(VK_RETURN); }}, "文件", "添加一个文件"},
        {"Alt with a letter", {[&] { altWith('F'); }}, "文件", ""},
        {"F10, Right three times, Down",
         {[&] { key(VK_F10); }, [&] { key(VK_RIGHT); }, [&] { key(VK_RIGHT); }, [&] { key(VK_RIGHT); },
          [&] { key(VK_DOWN); }},
         "功能",
         "转换设置"},
        {"F10, Left wraps to the last", {[&] { key(VK_F10); }, [&] { key(VK_LEFT); }}, "帮助", ""},
        {"F10 twice leaves", {[&] { key(VK_F10); }, [&] { key(VK_F10); }}, "", ""},
        {"Down, Esc, Esc leaves",
         {[&] { key(VK_F10); }, [&] { key(VK_DOWN); }, [&] { key(VK_ESCAPE); }, [&] { key(VK_ESCAPE); }},
         "",
         ""},
    };
    for (TWinControl* focus : {static_cast<TWinControl*>(main.FileList()), static_cast<TWinControl*>(&main)}) {
        focus->SetFocus();
        Application->ProcessMessages();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            for (const auto& k : c.Keys)
                k();
            EXPECT_EQ(c.Hot, hot());
            EXPECT_EQ(c.Open, openRow());
            if (frame->InMainMenu())
                frame->EndMainMenu();
            Application->ProcessMessages();
            ASSERT_EQ("", hot());
        }
    }
}

// A click on the menu bar that reaches the window before its first paint
// is taken: the bar is laid out at its full width once the form has placed it.
TEST_F(MenuCommandsTest, AClickOnTheMenuBarBeforeTheFirstPaintOpensTheMenu)
{
    TMainForm& main = Start();
    main.Show();
    auto* bar = FindComponentOf<TskSkinMainMenuBar>(main);
    const TskSkinMenu& engine = *FindComponentOf<TskSkinForm>(main)->SkinMenu();
    ASSERT_GT(bar->ItemCount(), 0);
    const TRect file = bar->Item(0)->ObjectRect;
    const TPoint at = bar->ClientToScreen(Point((file.Left + file.Right) / 2, (file.Top + file.Bottom) / 2));
    // Input goes before paints: the press is handled first.
    InjectMouseMove(at);
    InjectMouseButton(0, true, at);
    InjectMouseButton(0, false, at);
    Application->ProcessMessages();
    ASSERT_GT(engine.LevelCount(), 0) << "the press opened no menu";
    EXPECT_EQ(StripHotkey(engine.Level(0)->ItemList[0]->MenuItem->Caption()), "添加一个文件");
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    Application->ProcessMessages();
}

// The snapshot settings menu opens where its button was pressed, also when
// the pointer moved on before the program got to the press.
TEST_F(MenuCommandsTest, TheSnapshotMenuOpensAtThePressNotAtInputReadAhead)
{
    TMainForm& main = Start();
    main.Show();
    Application->ProcessMessages();
    const TskSkinMenu& engine = *FindComponentOf<TskSkinForm>(main)->SkinMenu();
    // The menu's place from the press point; the two presses lie apart, so
    // that they make no double click.
    const auto openedFrom = [&](TPoint inButton, bool readAhead) {
        const TPoint press = main.SnapshotSettingsButton()->ClientToScreen(inButton);
        InjectMouseMove(press);
        InjectMouseButton(0, true, press);
        if (readAhead)
            InjectMouseMove({press.X - 300, press.Y - 200});
        Application->ProcessMessages();
        EXPECT_GT(engine.LevelCount(), 0) << "no menu opened";
        const TPoint at =
            engine.LevelCount() > 0 ? Point(engine.Level(0)->Left(), engine.Level(0)->Top()) : Point(0, 0);
        InjectMouseButton(0, false, press);
        InjectKey(VK_ESCAPE, true);
        InjectKey(VK_ESCAPE, false);
        Application->ProcessMessages();
        EXPECT_EQ(engine.LevelCount(), 0);
        return Point(at.X - press.X, at.Y - press.Y);
    };
    const TPoint plain = openedFrom(Point(4, 4), false);
    EXPECT_EQ(openedFrom(Point(12, 12), true), plain);
}

// A right click on the snapshot settings button shows the same menu as a
// left press, at the pointer, as its context menu.
TEST_F(MenuCommandsTest, TheSnapshotSettingsButtonHasItsMenuAsContextMenu)
{
    TMainForm& main = Start();
    main.Show();
    Application->ProcessMessages();
    const TskSkinMenu& engine = *FindComponentOf<TskSkinForm>(main)->SkinMenu();
    const TPoint at = main.SnapshotSettingsButton()->ClientToScreen(Point(6, 6));
    InjectMouseMove(at);
    InjectMouseButton(1, true, at);
    InjectMouseButton(1, false, at);
    Application->ProcessMessages();
    ASSERT_GT(engine.LevelCount(), 0) << "the right click opened no menu";
    EXPECT_EQ(StripHotkey(engine.Level(0)->ItemList[0]->MenuItem->Caption()), "打开快照目录");
    EXPECT_TRUE(FindComponentOf<TskSkinForm>(main)->InMenu());
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    Application->ProcessMessages();
    EXPECT_EQ(engine.LevelCount(), 0);
}

// Resting the pointer on a list button or a preview button shows its hint
// in the skin's hint window.
TEST_F(MenuCommandsTest, TheButtonsShowTheirHintsInTheSkinsHintWindow)
{
    TMainForm& main = Start();
    main.Show();
    Application->ProcessMessages();
    for (const auto& [name, hint] : {std::pair{"skSkinButton3", "上移"}, std::pair{"skSkinButton13", "播放"}}) {
        SCOPED_TRACE(name);
        auto& button = dynamic_cast<TControl&>(*main.FindComponent(name));
        InjectMouseMove(button.ClientToScreen(Point(button.Width() / 2, button.Height() / 2)));
        Application->ProcessMessages();
        const auto shown = [] {
            THintWindow* window = Application->HintWindow();
            return window && window->HandleAllocated() && IsWindowVisible(window->Handle());
        };
        for (int i = 0; i < 300 && !shown(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Application->ProcessMessages();
        }
        ASSERT_TRUE(shown());
        auto* window = dynamic_cast<TskSkinHintWindow*>(Application->HintWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Caption(), hint);
        EXPECT_NE(window->SkinEntry(), nullptr) << "drawn from the skin's hint entry";
    }
}

} // namespace tovrel::test
