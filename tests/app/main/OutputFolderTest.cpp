// The output folder on the real main window: "浏览" takes an existing folder
// from the folder dialog, shows and stores it; anything else changes
// nothing; "打开" hands the shown folder to the shell.
#include "../../skin/dialogs/ModalFormDriver.h"
#include "MainWindowTestSupport.h"
#include "RecordingLauncher.h"

#include "app/main/MainWindowDialogs.h"
#include "platform/shell/ShellLauncher.h"
#include "platform/vcl/Application.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/dialogs/SelDirDlgForm.h"
#include "skin/dialogs/SelectDirectoryDialog.h"
#include "skin/shell/ShellTreeView.h"

namespace tovrel::test {
namespace {

class OutputFolderTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        SetShellLauncher(nullptr);
        MainWindowTest::TearDown();
    }
    // "浏览" with the folder dialog answering `answer`.
    void Browse(TMainForm& main, std::optional<std::string> answer)
    {
        main.SelectFolder = [answer](const std::string& title, const std::string&) {
            EXPECT_EQ(title, "选择输出目录");
            return answer;
        };
        main.BrowseButton()->Click();
    }
};

TEST_F(OutputFolderTest, ChosenFolderIsShownAndStored)
{
    TMainForm& main = Start();
    const std::filesystem::path chosen = root / "chosen";
    std::filesystem::create_directories(chosen);
    Browse(main, chosen.string());
    EXPECT_EQ(main.OutputFolderEdit()->Text(), chosen.string());
    EXPECT_EQ(main.Data().FileOutPutPath, chosen.string());
    EXPECT_EQ(IniValue("OutPath", "OutPath"), chosen.string());
}

TEST_F(OutputFolderTest, CancelOrAMissingFolderChangesNothing)
{
    TMainForm& main = Start();
    Browse(main, std::nullopt);
    Browse(main, (root / "missing").string());
    EXPECT_EQ(main.OutputFolderEdit()->Text(), DefaultOutput().string());
    EXPECT_EQ(main.Data().FileOutPutPath, DefaultOutput().string());
    EXPECT_EQ(IniValue("OutPath", "OutPath"), DefaultOutput().string());
}

// A cancelled "浏览" leaves the focus where the closed dialog gave it back:
// on the button its click focused. A chosen folder gives the list the focus
// (the window itself while the list is empty, under its picture).
TEST_F(OutputFolderTest, ACancelledBrowseLeavesTheFocusOnItsButton)
{
    TMainForm& main = Start();
    main.Show();
    std::optional<std::string> answer;
    main.SelectFolder = [&answer](const std::string&, const std::string&) { return answer; };
    PressControl(*main.BrowseButton());
    Application->ProcessMessages();
    EXPECT_TRUE(main.BrowseButton()->Focused());

    answer = root.string();
    PressControl(*main.BrowseButton());
    Application->ProcessMessages();
    EXPECT_FALSE(main.BrowseButton()->Focused());
    EXPECT_EQ(GetFocus(), main.Handle());
}

TEST_F(OutputFolderTest, OpenHandsTheShownFolderToTheShell)
{
    auto launcher = std::make_shared<RecordingLauncher>();
    SetShellLauncher(launcher);
    TMainForm& main = Start();
    main.OpenFolderButton()->Click();
    EXPECT_EQ(launcher->opened, std::vector<std::string>{DefaultOutput().string()});
}
// The window holds two folder dialogs: "选择目录" adds a folder's files and
// opens where it was last accepted (the first time at the folder given);
// "选择输出目录" chooses the output and the snapshot folders at the folder
// given. Each keeps its own size.
TEST_F(OutputFolderTest, TheAddAndTheOutputFolderDialogsAreTwo)
{
    TMainForm& main = Start();
    main.Show();
    InstallMainWindowDialogs(main);
    auto* addDialog = dynamic_cast<TskSkinSelectDirectoryDialog*>(main.FindComponent("skSkinSelectDirectoryDialog1"));
    auto* outputDialog =
        dynamic_cast<TskSkinSelectDirectoryDialog*>(main.FindComponent("skSkinSelectDirectoryDialog2"));
    ASSERT_NE(addDialog, nullptr);
    ASSERT_NE(outputDialog, nullptr);
    for (const char* folder : {"a", "b", "out"})
        std::filesystem::create_directories(root / folder);

    struct TRun {
        const char* Title;
        std::string Current;
        TskSkinSelectDirectoryDialog* Dialog;
        std::string StartsAt;
        int Width;
        std::string Picks;
    };
    const std::string a = (root / "a").string(), b = (root / "b").string(), out = (root / "out").string();
    const TRun runs[] = {
        {"选择输出目录", out, outputDialog, out, 280, a},
        {"选择目录", b, addDialog, b, 280, a},
        {"选择目录", b, addDialog, a, 320, b},
        {"选择输出目录", out, outputDialog, out, 310, out},
    };
    int width = 300;
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.Title + (" " + run.Current));
        std::string caption, startsAt;
        int startWidth = 0;
        bool ownForm = false;
        const std::optional<std::string> chosen =
            RunModalSteps<TskSelDirDlgForm>({{false,
                                              [&](TForm& form) {
                                                  auto& folders = dynamic_cast<TskSelDirDlgForm&>(form);
                                                  ownForm = run.Dialog->Form() == &folders;
                                                  caption = form.Caption();
                                                  startsAt = folders.DirTreeView->GetPath();
                                                  startWidth = form.ClientWidth();
                                                  form.SetClientWidth(width += 10);
                                                  folders.DirTreeView->SetPath(run.Picks);
                                                  InjectKey(VK_RETURN, true);
                                                  InjectKey(VK_RETURN, false);
                                              }}},
                                            [&] { return main.SelectFolder(run.Title, run.Current); });
        EXPECT_TRUE(ownForm);
        EXPECT_EQ(caption, run.Title);
        EXPECT_EQ(startsAt, run.StartsAt);
        EXPECT_EQ(startWidth, run.Width);
        EXPECT_EQ(chosen, run.Picks);
    }
}

} // namespace
} // namespace tovrel::test
