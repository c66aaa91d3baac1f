// Start-up of the real main window: a first start creates option.ini and the
// default folders, a damaged option.ini is repaired, and a configuration
// folder that cannot be written gives a notice while the window still comes up.
#include "MainWindowTestSupport.h"
#include "support/FileSizeLimit.h"

#include "app/main/AboutForm.h"

#include "media/engine/FFmpegTasks.h"
#include "platform/ctrls/ComboBox.h"
#include "platform/ctrls/Image.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/dialogs/SkinOpenPictureDialog.h"
#include "skin/forms/SkinForm.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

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
    // The snapshot folder comes with the first snapshot, not with the start.
    EXPECT_FALSE(std::filesystem::exists(DefaultSnapshots()));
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
    // The values that were there and could not be used are named; the
    // missing ones ("", "Error") simply take their defaults.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "设置文件中以下设置的值无法使用，已改用默认值：\n[Skin] SetSkin\n[Options] After_Done\n"
                          "[Options] Show_Preview\n（" +
                              IniPath().string() + "）");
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

// Values a reader cannot use take their defaults, and one notice at the
// start names each; the chosen skin is not lost without a word. A number
// naming no stored skin leaves the window's own skin, and the file as it
// is, as it leaves a thread count out of range.
TEST_F(MainWindowStartupTest, UnusableValuesTakeTheirDefaultsWithOneNotice)
{
    struct TCase {
        const char* Ini;
        const char* Named;
        std::function<void(TMainForm&)> Expect;
    };
    const TCase cases[] = {
        {"[Skin]\nSetSkin=99\n", "[Skin] SetSkin",
         [this](TMainForm& main) {
             EXPECT_EQ(main.SkinData()->SkinIndex(), 0);
             EXPECT_EQ(IniValue("Skin", "SetSkin"), "99");
         }},
        {"[Skin]\nSetSkin=99999999999999999999\n", "[Skin] SetSkin",
         [this](TMainForm& main) {
             EXPECT_EQ(main.SkinData()->SkinIndex(), 0);
             EXPECT_EQ(IniValue("Skin", "SetSkin"), "0");
         }},
        {"[Options]\nAfter_Done=999\n", "[Options] After_Done",
         [this](TMainForm& main) {
             EXPECT_EQ(main.OptionsDialog()->Options().AfterDone, 0);
             EXPECT_EQ(IniValue("Options", "After_Done"), "0");
         }},
        {"[Options]\nThread_Priority=-5\n", "[Options] Thread_Priority",
         [this](TMainForm& main) {
             EXPECT_EQ(main.OptionsDialog()->Options().ThreadPriority, 3);
             EXPECT_EQ(IniValue("Options", "Thread_Priority"), "3");
         }},
        {"[Options]\nOverwrite_File=2\n", "[Options] Overwrite_File",
         [this](TMainForm& main) {
             EXPECT_FALSE(main.OptionsDialog()->Options().OverwriteFile);
             EXPECT_EQ(IniValue("Options", "Overwrite_File"), "1");
         }},
        {"[Options]\nThread_Count=20\n", "[Options] Thread_Count",
         [this](TMainForm& main) {
             EXPECT_EQ(main.OptionsDialog()->Options().ThreadCount, 1);
             EXPECT_EQ(IniValue("Options", "Thread_Count"), "20");
         }},
        {"[SnapShot]\nPicture=gif\n", "[SnapShot] Picture",
         [this](TMainForm& main) {
             main.skSkinButton23Click();
             EXPECT_EQ(IniValue("SnapShot", "Picture"), "BMP");
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Ini);
        WriteIni(c.Ini);
        notices.clear();
        c.Expect(Start());
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(std::string("\n") + c.Named + "\n"), std::string::npos) << notices[0];
        EXPECT_EQ(std::count(notices[0].begin(), notices[0].end(), '\n'), 2) << notices[0];
        main.reset();
        std::filesystem::remove(IniPath());
    }
}

// A value longer than a path can be is refused rather than tried: the
// default folder is used and stored, and the notice names the setting
// (without the value, which would flood it).
TEST_F(MainWindowStartupTest, AFolderLongerThanAPathIsRefused)
{
    const std::string huge = "/" + std::string(10 * 1024 * 1024, 'a');
    WriteIni("[OutPath]\nOutPath=" + huge + "\n[SnapShot]\nDir=" + huge + "\n");
    TMainForm& main = Start();
    EXPECT_EQ(main.Data().FileOutPutPath, DefaultOutput().string());
    EXPECT_EQ(main.OutputFolderEdit()->Text(), DefaultOutput().string());
    EXPECT_EQ(IniValue("OutPath", "OutPath"), DefaultOutput().string());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("\n[OutPath] OutPath\n"), std::string::npos) << notices[0].substr(0, 200);
    EXPECT_LT(notices[0].size(), 1000u);
    // The snapshot folder's key gets the default where an unset one does,
    // at the snapshot button (no picture: nothing is saved), which names it.
    EXPECT_EQ(main.skSkinButton22Click(), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(DefaultSnapshots()));
    EXPECT_EQ(IniValue("SnapShot", "Dir"), DefaultSnapshots().string());
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[1].find("\n[SnapShot] Dir\n"), std::string::npos) << notices[1].substr(0, 200);
    EXPECT_LT(notices[1].size(), 1000u);
    main.skSkinButton22Click();
    EXPECT_EQ(notices.size(), 2u) << "the same value is named once a run";
}

TEST_F(MainWindowStartupTest, UnwritableConfigurationGivesANoticeAndStillStarts)
{
    // A file where the configuration folder should be: nothing can be made there.
    std::ofstream(config) << "not a folder";
    TMainForm& main = Start();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "无法保存设置文件：" + IniPath().string() + "\n" + std::strerror(ENOTDIR));
    EXPECT_TRUE(std::filesystem::is_directory(DefaultOutput()));
    EXPECT_EQ(main.Data().FileOutPutPath, DefaultOutput().string());
    ExpectFirstFormatShown(main);
    bool canClose = false;
    main.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
}

// A file in UTF-16 (either byte order) or UTF-8 with a byte-order mark is
// read as it stands; the start's write puts it back in UTF-8 alone.
TEST_F(MainWindowStartupTest, MarkedEncodingsAreReadAndRewrittenInUtf8)
{
    const std::filesystem::path folder = root / "输出";
    // Show_Preview is missing: the start writes it.
    const std::string text = "[OutPath]\r\nOutPath=" + folder.string() +
                             "\r\n[Skin]\r\nSetSkin=3\r\n[Options]\r\nAfter_Done=2\r\nThread_Priority=1\r\n"
                             "Overwrite_File=0\r\n";
    for (TTextEncoding encoding : {TTextEncoding::Utf16LE, TTextEncoding::Utf16BE, TTextEncoding::Utf8}) {
        SCOPED_TRACE(int(encoding));
        WriteIni(TextToBytes(text, encoding));
        TMainForm& window = Start();
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(window.Data().FileOutPutPath, folder.string());
        EXPECT_EQ(window.SkinData()->SkinIndex(), 3);
        EXPECT_EQ(window.OptionsDialog()->Options(),
                  (TConversionOptions{.AfterDone = 2, .ThreadPriority = 1, .OverwriteFile = true}));
        const std::string mark = encoding == TTextEncoding::Utf8 ? "\xEF\xBB\xBF" : "";
        EXPECT_EQ(IniBytes(), mark + text + "Show_Preview=0\r\n");
        main.reset();
    }
}

struct TUnwritable {
    const char* Name;
    std::function<void(const std::filesystem::path& ini)> Make;
    int Error;
};

// A write that fails leaves option.ini as it was, and the notice gives the
// system's reason.
TEST_F(MainWindowStartupTest, AnUnwritableOptionIniIsKeptAndTheNoticeSaysWhy)
{
    const std::string full = "[Options]\nAfter_Done=7\n; " + std::string(100000, 'x') + "\n[Skin]\nSetSkin=2\n";
    const TUnwritable cases[] = {
        {"a full disk", [&](const std::filesystem::path& ini) { std::ofstream(ini) << full; }, EFBIG},
        {"a folder", [](const std::filesystem::path& ini) { std::filesystem::create_directory(ini); }, EISDIR},
        {"a link into a missing folder",
         [](const std::filesystem::path& ini) { std::filesystem::create_symlink("missing/option.ini", ini); }, ENOENT},
    };
    for (const TUnwritable& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(IniPath().parent_path());
        std::filesystem::create_directories(IniPath().parent_path());
        c.Make(IniPath());
        notices.clear();
        {
            // Writes beyond 64 KiB fail, as they do on a full disk.
            TFileSizeLimit limit(c.Error == EFBIG ? 65536 : RLIM_INFINITY);
            Start();
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("无法保存设置文件：" + IniPath().string() + "\n" + std::strerror(c.Error)),
                  std::string::npos)
            << notices[0];
        if (c.Error == EFBIG) {
            EXPECT_EQ(IniBytes(), full);
        }
        main.reset();
    }
}

TEST_F(MainWindowStartupTest, FolderThatCannotBeMadeGivesANotice)
{
    // HOME is a file, so no default folder can exist.
    std::filesystem::remove(home);
    std::ofstream(home) << "not a folder";
    TMainForm& main = Start();
    // Told once the window is up; the snapshot folder is not made until a
    // snapshot is taken.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "无法创建输出文件夹：" + DefaultOutput().string());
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

// The open dialogs get their filter, and the save-picture dialog its
// set-up, among the window's start-up steps rather than as the controls are
// made: a start-up that stops at an earlier step leaves them as they were.
TEST_F(MainWindowStartupTest, TheStartUpStepsSetUpTheOpenAndSavePictureDialogs)
{
    main = std::make_unique<TMainForm>(nullptr);
    main->ShowNotice = [this](const std::string& text) { notices.push_back(text); };
    auto* save = dynamic_cast<TskSkinSavePictureDialog*>(main->FindComponent("SavePictureDialog1"));
    ASSERT_NE(save, nullptr);
    const std::string saveFilter = "Bitmaps (*.bmp)|*.bmp|JPEG Image File |*.jpg;*.jpeg";
    const std::string openFilterStart = "所有文件格式 (*.*)|*.*|支持的视频/音频文件格式|*.AVI;";
    EXPECT_NE(save->Filter, saveFilter);
    for (bool several : {false, true}) {
        SCOPED_TRACE(several);
        TskSkinOpenDialog* open = main->OpenDialog(several);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(main->FindComponent(several ? "OpenDialog2" : "OpenDialog1"), open);
        EXPECT_FALSE(open->Filter.starts_with(openFilterStart));
    }

    main->DoCreate();
    CreateSecondaryWindows(*main);
    EXPECT_EQ(save->Filter, saveFilter);
    EXPECT_TRUE(save->OverwritePromt);
    for (bool several : {false, true}) {
        SCOPED_TRACE(several);
        const TskSkinOpenDialog& open = *main->OpenDialog(several);
        EXPECT_EQ(open.Title, "打开文件");
        EXPECT_EQ(open.MultiSelection, several);
        EXPECT_EQ(open.FilterIndex, 1);
        EXPECT_TRUE(open.Filter.starts_with(openFilterStart));
        EXPECT_TRUE(open.Filter.ends_with("|Flac无损压缩音频格式\u3000(*.flac)|*.flac|MPEG音频编码格式(*.mpa)|*.mpa|"
                                          "MPEG 2音频编码格式(*.mp2)|*.mp2|OGG音频编码格式(*.ogg)|*.ogg|"
                                          "AIFF音频编码格式(*.aif; *.aiff)|*.aif; *.aiff|"));
    }
    // The preview's screens: its own panel, then the window's windowed
    // children in tab order, the first chosen.
    const TStrings& screens = *main->ScreenBox()->Items();
    ASSERT_GT(screens.Count(), 1);
    EXPECT_EQ(screens.Get(0), "Panel6");
    EXPECT_EQ(main->ScreenBox()->ItemIndex(), 0);
    for (int i = 1; i < screens.Count(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(main->FindComponent(screens.Get(i)));
        ASSERT_NE(child, nullptr) << screens.Get(i);
        EXPECT_EQ(child->Parent(), main.get()) << screens.Get(i);
        EXPECT_EQ(child->TabOrder(), i - 1) << screens.Get(i);
    }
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
