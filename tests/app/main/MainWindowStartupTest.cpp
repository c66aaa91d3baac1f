// Start-up of the real main window: a first start creates option.ini and the
// default folders, a damaged option.ini is repaired, and a configuration
// folder that cannot be written gives a notice while the window still comes up.
#include "MainWindowTestSupport.h"

#include "app/main/AboutForm.h"

#include "media/engine/FFmpegTasks.h"
#include "platform/ctrls/Image.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SkinOpenPictureDialog.h"
#include "skin/forms/SkinForm.h"

#include <set>

#include <algorithm>

namespace tovrel::test {
namespace {

// The window is usable: the first category's first format with its value lists.
void ExpectFirstFormatShown(TMainForm& main)
{
    EXPECT_EQ(main.CategoryBox()->ItemIndex(), 0);
    EXPECT_EQ(main.FormatBox()->ItemIndex(), 0);
    // The output format dialog, made last, leaves its own first key.
    EXPECT_EQ(main.Data().All_Trant_Number, 100);
    EXPECT_EQ(main.ParameterBox(TParameterBox::VideoBitrate)->Text(), "816 kbps");
}

using MainWindowStartupTest = MainWindowTest;

TEST_F(MainWindowStartupTest, FirstStartCreatesOptionIniAndFolders)
{
    TMainForm& main = Start();
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(std::filesystem::exists(IniPath()));
    EXPECT_EQ(IniValue("OutPath", "OutPath"), DefaultOutput().string());
    EXPECT_EQ(IniValue("Skin", "SetSkin"), "0");
    EXPECT_EQ(IniValue("Options", "After_Done"), "0");
    EXPECT_EQ(IniValue("Options", "Thread_Priority"), "3");
    EXPECT_EQ(IniValue("Options", "Overwrite_File"), "1");
    EXPECT_EQ(IniValue("Options", "Show_Preview"), "0");
    EXPECT_TRUE(std::filesystem::is_directory(DefaultOutput()));
    EXPECT_TRUE(std::filesystem::is_directory(DefaultSnapshots()));
    EXPECT_EQ(main.OutputFolderEdit()->Text(), DefaultOutput().string());
    EXPECT_EQ(main.Data().FileOutPutPath, DefaultOutput().string());
    EXPECT_EQ(main.SkinData()->SkinIndex(), 0);
    EXPECT_EQ(main.OptionsDialog()->Options(), TConversionOptions{});
    ExpectFirstFormatShown(main);
}

TEST_F(MainWindowStartupTest, DamagedOptionIniIsRepaired)
{
    const std::filesystem::path stored = root / "elsewhere" / "out";
    WriteIni("[OutPath]\nOutPath=" + stored.string() +
             "\n[Skin]\nSetSkin=abc\n[Options]\nAfter_Done=7\nThread_Priority=\nOverwrite_File=Error\n"
             "Show_Preview=yes\nThread_Count=5\n; kept\nUnknown=1\n");
    TMainForm& main = Start();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(IniValue("Skin", "SetSkin"), "0");
    EXPECT_EQ(IniValue("Options", "After_Done"), "0");
    EXPECT_EQ(IniValue("Options", "Thread_Priority"), "3");
    EXPECT_EQ(IniValue("Options", "Overwrite_File"), "1");
    EXPECT_EQ(IniValue("Options", "Show_Preview"), "0");
    EXPECT_EQ(IniValue("Options", "Unknown"), "1");
    // A stored folder is used and made; the thread count is read back.
    EXPECT_TRUE(std::filesystem::is_directory(stored));
    EXPECT_EQ(main.Data().FileOutPutPath, stored.string());
    EXPECT_EQ(main.OptionsDialog()->Options().ThreadCount, 5);
    EXPECT_EQ(main.SkinData()->SkinIndex(), 0);
    ExpectFirstFormatShown(main);
}

TEST_F(MainWindowStartupTest, StoredSkinAndOptionsApply)
{
    WriteIni("[Skin]\nSetSkin=3\n[Options]\nAfter_Done=2\nThread_Priority=0\nOverwrite_File=0\nShow_Preview=1\n"
             "Thread_Count=19\n");
    TMainForm& main = Start();
    EXPECT_EQ(main.SkinData()->SkinIndex(), 3);
    EXPECT_EQ(main.OptionsDialog()->Options(),
              (TConversionOptions{
                  .AfterDone = 2, .ThreadPriority = 0, .OverwriteFile = true, .ShowPreview = true, .ThreadCount = 19}));
    // The preview box reaches the task component as it is read.
    EXPECT_TRUE(main.Tasks().Preview());
}

TEST_F(MainWindowStartupTest, EverySkinKeepsTheWholeClientArea)
{
    TMainForm& main = Start();
    main.Show();
    for (int skin : {0, 1, 4, 7, 0}) {
        main.ApplySkinIndex(skin);
        EXPECT_EQ(main.ClientWidth(), 839) << "skin " << skin;
        EXPECT_EQ(main.ClientHeight(), 527) << "skin " << skin;
    }
}

// A number naming no stored skin leaves the window's own skin, and the
// file as it is.
TEST_F(MainWindowStartupTest, SkinOutsideTheListLeavesTheWindowsSkin)
{
    WriteIni("[Skin]\nSetSkin=99\n[Options]\nThread_Count=20\n");
    TMainForm& main = Start();
    EXPECT_EQ(main.SkinData()->SkinIndex(), 0);
    EXPECT_EQ(IniValue("Skin", "SetSkin"), "99");
    EXPECT_EQ(main.OptionsDialog()->Options().ThreadCount, 1);
}

TEST_F(MainWindowStartupTest, UnwritableConfigurationGivesANoticeAndStillStarts)
{
    // A file where the configuration folder should be: nothing can be made there.
    std::ofstream(config) << "not a folder";
    TMainForm& main = Start();
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices.front().find(IniPath().string()), std::string::npos) << notices.front();
    EXPECT_TRUE(std::filesystem::is_directory(DefaultOutput()));
    EXPECT_EQ(main.Data().FileOutPutPath, DefaultOutput().string());
    ExpectFirstFormatShown(main);
    bool canClose = false;
    main.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
}

TEST_F(MainWindowStartupTest, FolderThatCannotBeMadeGivesANotice)
{
    // HOME is a file, so neither default folder can exist.
    std::filesystem::remove(home);
    std::ofstream(home) << "not a folder";
    TMainForm& main = Start();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find(DefaultOutput().string()), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find(DefaultSnapshots().string()), std::string::npos) << notices[1];
    // The folder stays shown; adding a file will fail at its output.
    EXPECT_EQ(main.Data().FileOutPutPath, DefaultOutput().string());
    ExpectFirstFormatShown(main);
}

TEST_F(MainWindowStartupTest, CommandStatesFollowTheWorkflow)
{
    TMainForm& main = Start();
    EXPECT_TRUE(main.MenuItem("Item111")->Enabled());
    EXPECT_FALSE(main.MenuItem("N7")->Enabled());
    EXPECT_FALSE(main.MenuItem("N13")->Enabled());
    EXPECT_TRUE(main.MenuItem("N111")->Enabled());
    EXPECT_TRUE(main.BrowseButton()->Enabled());
    // While converting the settings are locked, the folder button with them.
    main.SetWorkflowState(TWorkflowState::Converting);
    EXPECT_FALSE(main.BrowseButton()->Enabled());
    EXPECT_FALSE(main.ParameterBox(TParameterBox::FrameSize)->Enabled());
    EXPECT_TRUE(main.MenuItem("N8")->Enabled());
    // Rows move in every state.
    EXPECT_TRUE(main.MenuItem("N111")->Enabled());
    main.SetWorkflowState(TWorkflowState::Paused);
    EXPECT_FALSE(main.MenuItem("N10")->Enabled());
    EXPECT_TRUE(main.MenuItem("N11")->Enabled());
}

TEST_F(MainWindowStartupTest, TheWindowCarriesItsOwnSavePictureDialog)
{
    TMainForm& main = Start();
    auto* dialog = dynamic_cast<TskSkinSavePictureDialog*>(main.FindComponent("skSkinSavePictureDialog1"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Filter, "BMP文件 (*.bmp)|*.bmp|JPEG文件 (*jpg)|*.jpg");
    TComponent* skin = main.FindComponent("skSkinData1");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(dialog->SkinData(), skin);
    EXPECT_EQ(dialog->CtrlSkinData(), skin);
}

// The frame draws only the caption buttons a window's border icons allow
// (close always), whatever the skin offers.
TEST_F(MainWindowStartupTest, EachWindowShowsTheCaptionButtonsItsBorderIconsAllow)
{
    using enum TskStdCommand;
    TMainForm& main = Start();
    main.Show();
    const struct {
        const char* Name;
        TForm* Window;
        std::set<TskStdCommand> Allowed;
    } windows[] = {
        {"main", &main, {cmClose, cmMinimize}},
        {"options", main.OptionsDialog(), {cmClose}},
        {"about", main.AboutBox(), {cmClose, cmRollUp}},
    };
    for (int skin = 0; skin < 7; ++skin) {
        main.ApplySkinIndex(skin);
        for (const auto& w : windows) {
            SCOPED_TRACE(testing::Message() << w.Name << ", skin " << skin);
            TskSkinForm* frame = GetSkinForm(w.Window);
            ASSERT_NE(frame, nullptr);
            std::set<TskStdCommand> shown;
            for (const auto& object : frame->Objects())
                if (TskCommandButton* button = object->CommandButton(); button && object->Visible)
                    shown.insert(button->Command);
            EXPECT_TRUE(shown.contains(cmClose));
            for (TskStdCommand command : shown)
                EXPECT_TRUE(w.Allowed.contains(command)) << "command " << int(command) << " shown";
        }
    }
}

bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || !a.Surface() || !b.Surface() ||
        a.PixelFormat() != b.PixelFormat())
        return false;
    const int bytes = a.Width() * (a.PixelFormat() == TPixelFormat::pf32bit ? 4 : 3);
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Surface()->ScanLine(y), a.Surface()->ScanLine(y) + bytes, b.Surface()->ScanLine(y)))
            return false;
    return true;
}

// Each run and row command button shows the picture of its state, swapped
// with the state; the enabled and disabled pictures differ.
TEST_F(MainWindowStartupTest, CommandButtonsShowThePictureOfTheirState)
{
    TMainForm& main = Start();
    struct TCase {
        TWorkflowState State;
        const char* Button;
        const char* Picture;
    };
    const TCase cases[] = {
        {TWorkflowState::IdleEmpty, "skSkinButton2", "Image4"},
        {TWorkflowState::IdleEmpty, "skSkinButton7", "Image14"},
        {TWorkflowState::IdleEmpty, "skSkinButton21", "Image17"},
        {TWorkflowState::IdleEmpty, "skSkinButton8", "Image12"},
        {TWorkflowState::IdleWithRows, "skSkinButton2", "Image5"},
        {TWorkflowState::IdleWithRows, "skSkinButton7", "Image15"},
        {TWorkflowState::IdleWithRows, "skSkinButton21", "Image16"},
        {TWorkflowState::IdleWithRows, "skSkinButton8", "Image13"},
        {TWorkflowState::IdleWithRows, "skSkinButton10", "Image10"},
        {TWorkflowState::Converting, "skSkinButton10", "Image11"},
        {TWorkflowState::Converting, "skSkinButton11", "Image7"},
        {TWorkflowState::Converting, "skSkinButton12", "Image8"},
        {TWorkflowState::Converting, "skSkinButton2", "Image4"},
        {TWorkflowState::Paused, "skSkinButton11", "Image6"},
        {TWorkflowState::Paused, "skSkinButton12", "Image9"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " " + c.Picture);
        main.SetWorkflowState(c.State);
        auto* button = dynamic_cast<TskSkinButton*>(main.FindComponent(c.Button));
        auto* picture = dynamic_cast<TImage*>(main.FindComponent(c.Picture));
        ASSERT_TRUE(button && picture);
        EXPECT_FALSE(picture->Visible());
        EXPECT_TRUE(SamePixels(*button->Glyph(), *picture->Picture()->Bitmap()));
    }
    auto* start = dynamic_cast<TImage*>(main.FindComponent("Image5"));
    auto* startDisabled = dynamic_cast<TImage*>(main.FindComponent("Image4"));
    EXPECT_FALSE(SamePixels(*start->Picture()->Bitmap(), *startDisabled->Picture()->Bitmap()));
}

} // namespace
} // namespace tovrel::test
