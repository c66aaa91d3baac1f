// The main window's preview panel and snapshots, on the real window headless
// with SDL's dummy sound and clips made at test time.
#include "../../skin/dialogs/ModalFormDriver.h"
#include "MainWindowTestSupport.h"

#include "app/main/PreviewScreen.h"
#include "media/loader/FFmpegLoader.h"
#include "platform/ctrls/Button.h"
#include "platform/ctrls/ComboBox.h"
#include "platform/ctrls/Edit.h"
#include "platform/ctrls/TrackBar.h"
#include "platform/gdi/codecs/ImageCodec.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "player/Player.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/dialogs/OpenPictureDlgForm.h"
#include "skin/dialogs/SkinMessageForm.h"
#include "skin/dialogs/SkinOpenPictureDialog.h"
#include "skin/menus/SkinPopupMenu.h"
#include "support/TestMedia.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

namespace tovrel::test {

namespace {

std::string OneSecondClip()
{
    media::ClipSpec recipe;
    recipe.fileName = "preview_clip.avi";
    recipe.formatName = "avi";
    recipe.videoCodec = "mpeg4";
    recipe.audioCodec = "pcm_s16le";
    recipe.seconds = 1.0;
    return media::ClipPath(recipe).string();
}

double Seconds(const TskSkinStdLabel* label)
{
    return std::stod(label->Caption());
}

class PreviewPanelTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // Each test starts from unloaded libraries, as the program does.
        if (GlobalFFmpegLoader().Loaded(PlayerLibraries))
            GlobalFFmpegLoader().Unload(PlayerLibraries);
    }
    // Runs main-thread calls until ready() holds; false after 30 s.
    static bool WaitUntil(const std::function<bool()>& ready)
    {
        for (int waited = 0; waited < 30000; waited += 10)
            if (TMainThread::WaitPumping(ready, 10))
                return true;
        return ready();
    }
    std::ptrdiff_t LogLines(const std::string& line) const
    {
        const auto& log = main->PreviewLog();
        return std::count(log.begin(), log.end(), line);
    }
    bool HasLogLine(const std::string& line) const { return LogLines(line) > 0; }
    // Opens the clip and waits for its first picture, paused by this open.
    void OpenAndShowFirstPicture(const std::string& clip)
    {
        const std::ptrdiff_t pausesBefore = LogLines("Pause");
        ASSERT_TRUE(main->OpenPreview(clip)) << main->Player().LastErrMsg();
        ASSERT_TRUE(WaitUntil([&] {
            std::int64_t pts = -1;
            main->Player().CurrentFrame(pts);
            return pts >= 0 && LogLines("Pause") > pausesBefore;
        }));
    }
    // Green byte at the centre of the player's surface.
    int CentreGreen() const
    {
        int green = -1;
        main->Player().Surface().Read([&](const TSurface& surface, std::int64_t) {
            if (surface.Width() > 0)
                green = surface.ScanLine(surface.Height() / 2)[surface.Width() / 2 * 4 + 1];
        });
        return green;
    }
};

TEST_F(PreviewPanelTest, OpeningShowsTheFirstPicturePausedWithItsDuration)
{
    Start();
    EXPECT_EQ(main->DurationLabel()->Caption(), "N/A");
    EXPECT_EQ(main->PositionLabel()->Caption(), "N/A");
    OpenAndShowFirstPicture(OneSecondClip());

    EXPECT_TRUE(main->Player().Paused());
    EXPECT_EQ(main->DurationLabel()->Caption(), "1.00");
    // A paused open decodes two pictures despite the pause, and the second
    // shows when it is due (80 ms on): the panel stands on one of the two
    // (25 pictures a second), however slowly this test looks.
    const double position = Seconds(main->PositionLabel());
    EXPECT_TRUE(position == 0.0 || position == 0.04) << position;
    EXPECT_EQ(main->SeekBar()->MaxValue(), main->SeekBar()->Width());
    EXPECT_LE(main->SeekBar()->Value(), main->SeekBar()->MaxValue() / 20);
    // The picture fills the host panel's size, letterboxed by the player.
    TSize surfaceSize;
    main->Player().Surface().Read([&](const TSurface& surface, std::int64_t) {
        surfaceSize = {surface.Width(), surface.Height()};
    });
    EXPECT_EQ(surfaceSize, main->PreviewScreen()->ClientSize());
    EXPECT_TRUE(WaitUntil([&] { return CentreGreen() > 0; })) << "the synthetic picture is not black at its centre";
    EXPECT_TRUE(notices.empty());
}

TEST_F(PreviewPanelTest, PlayingAdvancesThePositionAndTheEndResetsTheControls)
{
    Start();
    OpenAndShowFirstPicture(OneSecondClip());
    main->PlayButton()->ButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return Seconds(main->PositionLabel()) > 0.2; }))
        << main->PositionLabel()->Caption() << " " << ::testing::PrintToString(main->PreviewLog());
    EXPECT_GT(main->SeekBar()->Value(), 0);

    ASSERT_TRUE(WaitUntil([&] { return HasLogLine("End"); }));
    // A last picture's position may still be on its way after the end: the
    // controls settle on the start once the seek back has shown its picture.
    ASSERT_TRUE(WaitUntil([&] {
        return main->Player().Paused() && !main->Player().Seeking() && main->SeekBar()->Value() == 0 &&
               Seconds(main->PositionLabel()) < 0.05;
    })) << main->SeekBar()->Value()
        << " " << main->PositionLabel()->Caption();
    EXPECT_TRUE(main->Player().Paused()) << "the preview never ends by itself";
}

TEST_F(PreviewPanelTest, ReleasingTheSeekBarSeeksToItsPlaceAndPlays)
{
    Start();
    const std::string clip = media::FixturePath(media::Fixture::Mpeg4Mp3Avi).string(); // 2 s, key every 12
    OpenAndShowFirstPicture(clip);
    TskSkinSlider& bar = *main->SeekBar();

    bar.OnMouseDown(&bar, mbLeft, {}, 0, 0);
    bar.SetValue(bar.MaxValue() / 2);
    const std::string before = main->PositionLabel()->Caption();
    bar.OnMouseUp(&bar, mbLeft, {}, 0, 0);
    EXPECT_FALSE(main->Player().Paused()) << "releasing the bar plays, even from a paused preview";

    // Within one key-frame interval (12 pictures at 25 a second) of 1 s.
    ASSERT_TRUE(WaitUntil([&] { return main->PositionLabel()->Caption() != before; }));
    ASSERT_TRUE(WaitUntil([&] { return Seconds(main->PositionLabel()) >= 1.0 - 0.48; }));
    EXPECT_LE(Seconds(main->PositionLabel()), 1.0 + 0.48 + 0.3);
}

TEST_F(PreviewPanelTest, MuteSwapsItsButtonsAndSilencesThePlayer)
{
    Start();
    EXPECT_TRUE(main->MuteOnButton()->Visible());
    EXPECT_FALSE(main->MuteOffButton()->Visible());
    main->MuteOnButton()->ButtonClick();
    EXPECT_TRUE(main->Player().Options.Mute);
    EXPECT_FALSE(main->MuteOnButton()->Visible());
    EXPECT_TRUE(main->MuteOffButton()->Visible());
    main->MuteOffButton()->ButtonClick();
    EXPECT_FALSE(main->Player().Options.Mute);
    EXPECT_TRUE(main->MuteOnButton()->Visible());
}

// White pixels in the band where the frame hook writes its time, and
// pixels that differ from the picture's own in the corner where it puts the
// icon, on the picture the player shows now.
struct THookMarks {
    int WhiteInTextBand = 0;
    TSurface Corner;
};

THookMarks MarksOfCurrentFrame(TFFPlayer& player)
{
    std::int64_t pts = -1;
    const TSurface& frame = player.CurrentFrame(pts);
    THookMarks marks;
    const int bytes = frame.PixelFormat() == TPixelFormat::pf32bit ? 4 : 3;
    for (int y = 10; y < 30 && y < frame.Height(); ++y)
        for (int x = 10; x < 200 && x < frame.Width(); ++x) {
            const std::uint8_t* p = frame.ScanLine(y) + x * bytes;
            marks.WhiteInTextBand += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    marks.Corner = TSurface(32, 32, frame.PixelFormat());
    for (int y = 0; y < 32 && frame.Height() >= 42 && frame.Width() >= 42; ++y)
        std::copy_n(frame.ScanLine(frame.Height() - 42 + y) + (frame.Width() - 42) * bytes, 32 * bytes,
                    marks.Corner.ScanLine(y));
    return marks;
}

// The form leaves the frame hook off and the full-screen button hidden
// without an action; turned on, the hook writes the picture's time and puts
// the program's icon on every picture shown.
TEST_F(PreviewPanelTest, TheFrameHookMarksThePicturesOnceTurnedOn)
{
    Start();
    EXPECT_FALSE(main->Player().Options.Hook.load());
    ASSERT_NE(main->FullScreenButton(), nullptr);
    EXPECT_FALSE(main->FullScreenButton()->Visible());
    EXPECT_EQ(main->FullScreenButton()->Hint, "全屏");
    EXPECT_FALSE(main->FullScreenButton()->OnClick);

    OpenAndShowFirstPicture(OneSecondClip());
    const THookMarks plain = MarksOfCurrentFrame(main->Player());
    main->Player().Options.Hook = true;
    OpenAndShowFirstPicture(OneSecondClip());
    const THookMarks hooked = MarksOfCurrentFrame(main->Player());
    EXPECT_GT(hooked.WhiteInTextBand, plain.WhiteInTextBand + 100);
    int changed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < hooked.Corner.Stride() && x < plain.Corner.Stride(); ++x)
            changed += std::abs(int(hooked.Corner.ScanLine(y)[x]) - int(plain.Corner.ScanLine(y)[x])) > 40;
    EXPECT_GT(changed, 100) << "no icon in the corner";
}

TEST_F(PreviewPanelTest, ADamagedFileGivesANoticeAndTheNextFileStillOpens)
{
    Start();
    EXPECT_FALSE(main->OpenPreview(media::FixturePath(media::Fixture::NotMedia).string()));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("not_media.avi"), std::string::npos);
    EXPECT_EQ(main->DurationLabel()->Caption(), "N/A");
    EXPECT_FALSE(main->SnapshotButton() == nullptr);
    OpenAndShowFirstPicture(OneSecondClip());
    EXPECT_EQ(main->DurationLabel()->Caption(), "1.00");
}

// Stop acts on the selected row's preview: back to the start, paused. With
// no row selected it leaves the preview alone. Each open logs the duration
// with two decimals.
TEST_F(PreviewPanelTest, StopGoesBackToTheStartPausedWhenARowIsSelected)
{
    Start();
    main->StopButton()->ButtonClick(); // no file: nothing happens
    EXPECT_TRUE(notices.empty());
    TBatchRow row;
    row.InputFile = OneSecondClip();
    row.OutputName = "preview_clip.mp4";
    main->Batch().Add(row);
    main->FileList()->SetItemIndex(0);
    OpenAndShowFirstPicture(OneSecondClip());
    main->PlayButton()->ButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return Seconds(main->PositionLabel()) > 0.2; }));
    main->StopButton()->ButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return main->Player().Paused() && HasLogLine("Stop"); }))
        << "paused " << main->Player().Paused() << ", log: " << ::testing::PrintToString(main->PreviewLog());
    EXPECT_EQ(Seconds(main->PositionLabel()), 0.0);

    const auto opens = [&] {
        const std::regex line("duration: [0-9]+\\.[0-9]{2}, frame size: 320x240");
        return std::ranges::count_if(main->PreviewLog(),
                                     [&](const std::string& l) { return std::regex_match(l, line); });
    };
    const auto opened = opens();
    EXPECT_GE(opened, 2) << ::testing::PrintToString(main->PreviewLog());
    main->FileList()->SetItemIndex(-1);
    main->StopButton()->ButtonClick();
    EXPECT_EQ(opens(), opened) << "Stop opened the file again with no row selected";
}

// Any button pressed on the picture takes the keyboard focus there.
TEST_F(PreviewPanelTest, APressOnThePictureTakesTheKeyboardFocus)
{
    Start();
    main->Show();
    TControl& screen = *main->PreviewScreen();
    const TPoint at = screen.ClientToScreen(Point(screen.Width() / 2, screen.Height() / 2));
    for (int button : {0, 1, 2}) {
        SCOPED_TRACE(button);
        main->FileList()->SetFocus();
        InjectMouseMove(at);
        InjectMouseButton(button, true, at);
        InjectMouseButton(button, false, at);
        Application->ProcessMessages();
        EXPECT_TRUE(main->PreviewScreen()->Focused());
    }
}

struct SnapshotCase {
    TSnapshotType Type;
    TImageFormat Format;
    const char* Item; // its item in the settings button's menu
};

TMenuItem* SnapshotMenuItem(TMainForm& main, const char* name)
{
    return dynamic_cast<TMenuItem*>(main.SnapshotMenu()->FindComponent(name));
}

class SnapshotTest : public PreviewPanelTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SnapshotTest, TheSnapshotButtonWritesTheNextNumberedPictureOfThePanel)
{
    const SnapshotCase& kind = GetParam();
    Start();
    OpenAndShowFirstPicture(OneSecondClip());
    ASSERT_NE(SnapshotMenuItem(*main, kind.Item), nullptr);
    SnapshotMenuItem(*main, kind.Item)->Click();
    EXPECT_TRUE(SnapshotMenuItem(*main, kind.Item)->Checked());
    const std::string extension(SnapshotExtension(kind.Type));
    const std::filesystem::path folder = DefaultSnapshots();
    // Numbering continues after the files already there, filling gaps from 1.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / ("preview_clip_1" + extension)) << "x";
    std::ofstream(folder / ("preview_clip_2" + extension)) << "x";

    main->SnapshotButton()->ButtonClick();
    const std::filesystem::path written = folder / ("preview_clip_3" + extension);
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    const std::vector<std::uint8_t> bytes = ReadImageFileBytes(written.string());
    EXPECT_EQ(DetectImageFormat(bytes), kind.Format);
    const TSurface picture = DecodeImage(bytes);
    EXPECT_EQ(picture.Width(), 320);
    EXPECT_EQ(picture.Height(), 240);
    EXPECT_EQ(IniValue("SnapShot", "Picture"), SnapshotTypeName(kind.Type));

    std::filesystem::remove(folder / ("preview_clip_1" + extension));
    EXPECT_EQ(main->skSkinButton22Click(), (folder / ("preview_clip_1" + extension)).string());
}

INSTANTIATE_TEST_SUITE_P(EachType, SnapshotTest,
                         ::testing::Values(SnapshotCase{TSnapshotType::Bmp, TImageFormat::Bmp, "BMP1"},
                                           SnapshotCase{TSnapshotType::Jpg, TImageFormat::Jpeg, "JPG1"},
                                           SnapshotCase{TSnapshotType::Gif, TImageFormat::Gif, "GIF1"},
                                           SnapshotCase{TSnapshotType::Png, TImageFormat::Png, "PNG1"}));

TEST_F(PreviewPanelTest, WithoutAPictureNothingIsWrittenButTheSettingsAreSettled)
{
    WriteIni("[SnapShot]\nPicture=gif\n");
    Start();
    // The settings button settles the type too, checking the item it falls back to.
    SnapshotMenuItem(*main, "GIF1")->SetChecked(true);
    main->SnapshotSettingsButton()->ButtonClick();
    EXPECT_TRUE(SnapshotMenuItem(*main, "BMP1")->Checked());
    EXPECT_EQ(IniValue("SnapShot", "Picture"), "BMP");
    WriteIni("[SnapShot]\nPicture=gif\n");
    EXPECT_EQ(main->skSkinButton22Click(), std::nullopt);
    EXPECT_EQ(IniValue("SnapShot", "Picture"), "BMP") << "a type in the wrong case falls back to BMP";
    EXPECT_EQ(IniValue("SnapShot", "Dir"), DefaultSnapshots().string());
    EXPECT_TRUE(std::filesystem::is_empty(DefaultSnapshots()));
    // The stored type that could not be used is named, once a run.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("\n[SnapShot] Picture\n"), std::string::npos) << notices[0];
}

// "设置快照目录" stores only a folder the user chose that exists; a cancel
// keeps the stored one, also after the same dialog chose the output folder.
TEST_F(PreviewPanelTest, SettingTheSnapshotFolderTakesOnlyAChosenFolder)
{
    const std::filesystem::path stored = root / "stored", chosen = root / "chosen", output = root / "output";
    for (const auto& folder : {stored, chosen, output})
        std::filesystem::create_directories(folder);
    WriteIni("[SnapShot]\nDir=" + stored.string() + "\n");
    Start();
    main->SelectFolder = [&](const std::string&, const std::string&) { return std::optional(output.string()); };
    main->BrowseButton()->Click();
    ASSERT_EQ(IniValue("OutPath", "OutPath"), output.string());

    struct TCase {
        const char* name;
        std::optional<std::string> answer;
        std::filesystem::path dir;
    };
    const TCase cases[] = {{"cancelled", std::nullopt, stored},
                           {"a folder that is gone", (root / "gone").string(), stored},
                           {"chosen", chosen.string(), chosen}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string offered;
        main->SelectFolder = [&](const std::string&, const std::string& current) {
            offered = current;
            return c.answer;
        };
        SnapshotMenuItem(*main, "MenuItem2")->Click();
        EXPECT_EQ(offered, stored.string()) << "the dialog starts at the stored folder";
        EXPECT_EQ(IniValue("SnapShot", "Dir"), c.dir.string());
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(PreviewPanelTest, ASnapshotThatCannotBeWrittenGivesANotice)
{
    Start();
    OpenAndShowFirstPicture(OneSecondClip());
    // A folder in the way of the first free name: the write fails.
    std::filesystem::create_directories(DefaultSnapshots() / "preview_clip_1.bmp");
    EXPECT_EQ(main->skSkinButton22Click(), std::nullopt);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("preview_clip_1.bmp"), std::string::npos);
}

TEST_F(PreviewPanelTest, AnotherFileReplacesThePlayingOne)
{
    Start();
    OpenAndShowFirstPicture(OneSecondClip());
    main->PlayButton()->ButtonClick();
    OpenAndShowFirstPicture(media::FixturePath(media::Fixture::Mpeg4Mp3Avi).string());
    EXPECT_GT(Seconds(main->DurationLabel()), 1.9);
    EXPECT_TRUE(main->Player().Paused());
    main->PlayButton()->ButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return Seconds(main->PositionLabel()) > 0.2; }));
}

TEST_F(PreviewPanelTest, ACaptureIsWrittenInTheTypeItsNameAsksFor)
{
    Start();
    OpenAndShowFirstPicture(OneSecondClip());
    for (const auto& [name, format] :
         {std::pair{"shot.PNG", TImageFormat::Png}, std::pair{"shot.BMP", TImageFormat::Bmp},
          std::pair{"shot.JPEG", TImageFormat::Jpeg}, std::pair{"shot.pic", TImageFormat::Jpeg}}) {
        const std::string path = (root / name).string();
        main->ChooseCaptureFile = [&] { return std::optional<std::string>(path); };
        ASSERT_EQ(main->btnCaptureClick(), path);
        EXPECT_EQ(DetectImageFormat(ReadImageFileBytes(path)), format) << name;
    }
    main->ChooseCaptureFile = [] { return std::optional<std::string>(); };
    EXPECT_EQ(main->btnCaptureClick(), std::nullopt);
}

// The hidden panel's "Capture" saves the picture shown at the click, even when
// the playback has ended by the time the name is chosen.
TEST_F(PreviewPanelTest, TheCaptureButtonSavesThePictureOfTheClick)
{
    Start();
    OpenAndShowFirstPicture(OneSecondClip());
    TButton& capture = *main->CaptureButton();
    EXPECT_EQ(capture.Caption(), "Capture");
    EXPECT_EQ(capture.Parent(), main->PreviewSettingsPanel());
    const std::string path = (root / "clicked.bmp").string();
    main->ChooseCaptureFile = [&] {
        main->Player().Stop(true);
        return std::optional<std::string>(path);
    };
    capture.Click();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(DetectImageFormat(ReadImageFileBytes(path)), TImageFormat::Bmp);
}

// A capture typed over an existing file asks first: declined, the dialog
// stays open and the file is left as it was; accepted, it is replaced.
TEST_F(PreviewPanelTest, ACaptureOverAnExistingFileAsksFirst)
{
    Start();
    OpenAndShowFirstPicture(OneSecondClip());
    auto* dialog = dynamic_cast<TskSkinSavePictureDialog*>(main->FindComponent("SavePictureDialog1"));
    ASSERT_NE(dialog, nullptr);
    const std::filesystem::path path = root / "shot.bmp";
    std::ofstream(path) << "old";
    const auto contents = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const int answer : {mrCancel, mrOk}) {
        dialog->SetFileName((root / "start.bmp").string());
        int asked = 0;
        const std::optional<std::string> saved = AnswerModal<TskOpenPictureDlgForm>(
            [&](TskOpenPictureDlgForm& form) {
                // The question comes up inside the press; it is answered from its own loop.
                TMainThread::Post([&asked, answer] {
                    auto* box = dynamic_cast<TskMessageForm*>(Screen->ActiveForm());
                    ASSERT_NE(box, nullptr);
                    ++asked;
                    box->SetModalResult(answer);
                });
                form.FileNameEdit->SetText("shot");
                form.OpenButtonClick(nullptr);
                if (form.ModalResult() == mrNone)
                    form.SetModalResult(mrCancel);
            },
            [&] { return main->btnCaptureClick(); });
        EXPECT_EQ(asked, 1);
        if (answer == mrCancel) {
            EXPECT_EQ(saved, std::nullopt);
            EXPECT_TRUE(contents() == "old") << "the file was replaced";
        } else {
            EXPECT_EQ(saved, path.string());
            EXPECT_EQ(DetectImageFormat(ReadImageFileBytes(path.string())), TImageFormat::Bmp);
        }
    }
}

std::vector<std::string> ItemsOf(TComboBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.Items()->Count(); ++i)
        items.push_back(box.Items()->Strings(i));
    return items;
}

TEST_F(PreviewPanelTest, OneVideoAndOneAudioStreamLeaveTheStreamBoxesDisabled)
{
    Start();
    EXPECT_FALSE(main->VideoStreamBox()->Enabled());
    OpenAndShowFirstPicture(OneSecondClip());
    using Items = std::vector<std::string>;
    EXPECT_EQ(ItemsOf(*main->VideoStreamBox()), Items{"Video#0"});
    EXPECT_EQ(ItemsOf(*main->AudioStreamBox()), Items{"Audio#1"});
    EXPECT_EQ(ItemsOf(*main->SubtitleStreamBox()), Items{});
    EXPECT_EQ(main->VideoStreamBox()->ItemIndex(), 0);
    for (TComboBox* box : {main->VideoStreamBox(), main->AudioStreamBox(), main->SubtitleStreamBox()})
        EXPECT_FALSE(box->Enabled()) << box->Name();
}

TEST_F(PreviewPanelTest, TheVolumeBarSetsThePlayersVolume)
{
    Start();
    EXPECT_EQ(main->VolumeBar()->Position(), 128);
    main->VolumeBar()->SetPosition(40);
    EXPECT_EQ(main->Player().Options.AudioVolume, 40);
}

TEST_F(PreviewPanelTest, TheScreenChoiceSizesThePicture)
{
    Start();
    TComboBox& screens = *main->ScreenBox();
    ASSERT_GT(screens.Items()->Count(), 1);
    EXPECT_EQ(screens.Items()->Strings(0), "Panel6");
    EXPECT_EQ(screens.ItemIndex(), 0);
    OpenAndShowFirstPicture(OneSecondClip());
    EXPECT_EQ(main->ScreenControl(), static_cast<TWinControl*>(main->PreviewScreen()));
    const auto surfaceSize = [&] {
        TSize size;
        main->Player().Surface().Read([&](const TSurface& surface, std::int64_t) {
            size = {surface.Width(), surface.Height()};
        });
        return size;
    };

    // Another child of the form, one with a border: the picture takes that control's outer size.
    auto* framed = new TMemo(main.get());
    framed->SetName("FramedScreen");
    framed->SetParent(main.get());
    framed->SetBounds(0, 0, 200, 100);
    ASSERT_NE(framed->ClientWidth(), framed->Width());
    screens.Items()->Add("FramedScreen");
    screens.SetItemIndex(screens.Items()->Count() - 1);
    OpenAndShowFirstPicture(OneSecondClip());
    EXPECT_EQ(main->ScreenControl(), static_cast<TWinControl*>(framed));
    EXPECT_EQ(surfaceSize(), (TSize{200, 100}));

    // A name no child of the form has: the picture takes the desktop's size.
    screens.Items()->Add("NoSuchControl");
    screens.SetItemIndex(screens.Items()->Count() - 1);
    OpenAndShowFirstPicture(OneSecondClip());
    EXPECT_EQ(main->ScreenControl(), nullptr);
    EXPECT_EQ(surfaceSize(), (TSize{Screen->Width(), Screen->Height()}));
}

TEST_F(PreviewPanelTest, WithOpenPausedUncheckedTheFilePlaysAtOnce)
{
    Start();
    EXPECT_TRUE(main->OpenPausedBox()->Checked());
    main->OpenPausedBox()->SetChecked(false);
    ASSERT_TRUE(main->OpenPreview(OneSecondClip())) << main->Player().LastErrMsg();
    EXPECT_FALSE(main->Player().Paused());
    ASSERT_TRUE(WaitUntil([&] { return Seconds(main->PositionLabel()) > 0.2; })) << main->PositionLabel()->Caption();
}

} // namespace

} // namespace tovrel::test
