// The options dialog shown modally from the main window: "确定" writes
// [Options], "取消" leaves both the file and the live options as they were.
#include "MainWindowTestSupport.h"

#include "media/engine/FFmpegTasks.h"
#include "platform/vcl/Application.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinListView.h"

#include <cerrno>
#include <cstring>
#include <functional>

namespace tovrel::test {
namespace {

class OptionsDialogTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        Application->OnMessage = nullptr;
        MainWindowTest::TearDown();
    }
    enum class TAnswer { Ok, Cancel, Escape };
    // Opens the dialog from the tool bar's "选项"; once it is up, `act`
    // changes it and a click on a button, or the Escape key, closes it.
    void ShowAndAnswer(TMainForm& main, const std::function<void(TOptionsForm&)>& act, TAnswer answer)
    {
        bool acted = false;
        Application->OnMessage = [&](MSG& msg, bool&) {
            TOptionsForm* dialog = main.OptionsDialog();
            // The key went down and the dialog is still up: it did not take Escape.
            if (acted && msg.message == WM_KEYUP && msg.wParam == VK_ESCAPE && dialog->Modal()) {
                ADD_FAILURE() << "Escape did not close the dialog";
                dialog->SetModalResult(mrCancel);
            }
            if (acted || !dialog->Modal() || !dialog->Active())
                return;
            acted = true;
            act(*dialog);
            if (answer == TAnswer::Escape) {
                InjectKey(VK_ESCAPE, true);
                InjectKey(VK_ESCAPE, false);
                return;
            }
            PressControl(answer == TAnswer::Ok ? *dialog->OkButton() : *dialog->CancelButton());
        };
        PressControl(*main.OptionsButton());
        Application->ProcessMessages();
        Application->OnMessage = nullptr;
        EXPECT_TRUE(acted);
        EXPECT_FALSE(main.OptionsDialog()->Visible());
        // "选项" took the focus with the click, and the closed dialog gives it
        // back; a notice after it leaves it there while the list is empty.
        EXPECT_TRUE(main.OptionsButton()->Focused());
        // Hot only while the pointer rests on it (Escape leaves it there).
        EXPECT_EQ(main.OptionsButton()->MouseIn(), answer == TAnswer::Escape);
    }
};

const TConversionOptions kChanged{
    .AfterDone = 1, .ThreadPriority = 1, .OverwriteFile = true, .ShowPreview = true, .ThreadCount = 4};

TEST_F(OptionsDialogTest, OkWritesTheOptions)
{
    TMainForm& main = Start();
    main.Show();
    ShowAndAnswer(
        main, [](TOptionsForm& dialog) { dialog.SetOptions(kChanged); }, TAnswer::Ok);
    EXPECT_EQ(main.OptionsDialog()->Options(), kChanged);
    EXPECT_EQ(IniValue("Options", "After_Done"), "1");
    EXPECT_EQ(IniValue("Options", "Thread_Priority"), "1");
    EXPECT_EQ(IniValue("Options", "Overwrite_File"), "0");
    EXPECT_EQ(IniValue("Options", "Show_Preview"), "1");
    EXPECT_EQ(IniValue("Options", "Thread_Count"), "4");
    EXPECT_TRUE(main.Tasks().Preview());
}

TEST_F(OptionsDialogTest, CancelAndEscapePutEverythingBack)
{
    TMainForm& main = Start();
    main.Show();
    const TConversionOptions before = main.OptionsDialog()->Options();
    for (TAnswer answer : {TAnswer::Cancel, TAnswer::Escape}) {
        SCOPED_TRACE(answer == TAnswer::Cancel ? "取消" : "Escape");
        ShowAndAnswer(
            main, [](TOptionsForm& dialog) { dialog.SetOptions(kChanged); }, answer);
        // The shutdown chosen and cancelled must not stay in force.
        EXPECT_EQ(main.OptionsDialog()->Options(), before);
        EXPECT_EQ(IniValue("Options", "After_Done"), "0");
        EXPECT_EQ(IniValue("Options", "Thread_Count"), "Error");
        EXPECT_FALSE(main.Tasks().Preview());
    }
}

// Opened from the keyboard and closed with Escape, the dialog gives the
// focus back to "选项": it shows it, and Tab goes on from there.
TEST_F(OptionsDialogTest, TheClosedDialogGivesTheFocusBackToTheButtonThatOpenedIt)
{
    TMainForm& main = Start();
    main.Show();
    TskSkinButton& options = *main.OptionsButton();
    options.SetFocus();
    bool shown = false;
    Application->OnMessage = [&](MSG&, bool&) {
        TOptionsForm* dialog = main.OptionsDialog();
        if (shown || !dialog->Modal() || !dialog->Active())
            return;
        shown = true;
        InjectKey(VK_ESCAPE, true);
        InjectKey(VK_ESCAPE, false);
    };
    InjectKey(VK_RETURN, true);
    InjectKey(VK_RETURN, false);
    Application->ProcessMessages();
    Application->OnMessage = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(main.OptionsDialog()->Visible());

    EXPECT_EQ(GetFocus(), options.Handle());
    EXPECT_EQ(main.ActiveControl(), &options);
    InjectKey(VK_TAB, true);
    InjectKey(VK_TAB, false);
    Application->ProcessMessages();
    EXPECT_NE(main.ActiveControl(), &options);
    EXPECT_TRUE(main.ActiveControl() && main.ActiveControl()->Focused());
}

TEST_F(OptionsDialogTest, OkThatCannotWriteGivesANotice)
{
    TMainForm& main = Start();
    main.Show();
    // The configuration folder becomes a file after the start.
    std::filesystem::remove_all(config);
    std::ofstream(config) << "not a folder";
    ShowAndAnswer(
        main, [](TOptionsForm& dialog) { dialog.SetOptions(kChanged); }, TAnswer::Ok);
    // With the system's reason.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "无法保存设置文件：" + IniPath().string() + "\n" + std::strerror(ENOTDIR));
    // The choices stay in force for this run.
    EXPECT_EQ(main.OptionsDialog()->Options(), kChanged);
}

} // namespace
} // namespace tovrel::test
