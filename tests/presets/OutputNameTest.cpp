// The preset step's output name and settings, against a real temporary folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/presets/PresetStep.h"

namespace tovrel::test {
namespace {

namespace fs = std::filesystem;

class OutputName : public ::testing::Test {
protected:
    // SetUp makes a fresh folder for each test. mkdtemp fills in the trailing XXXXXX of the
    // pattern in place, so pattern then holds the real folder name. A failed ASSERT here stops the
    // test before any step runs.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tovrel-presets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
    }
    // Removes the folder and everything in it, so files touched by one test never count as taken
    // in another.
    void TearDown() override { fs::remove_all(Folder); }

    // A one-byte file is enough for the step to treat the name as taken.
    void Touch(const std::string& name) { std::ofstream(Folder / name) << "x"; }
    std::string In(const std::string& name) const { return (Folder / name).string(); }

    // Runs the step with the fixture's folder as output folder and returns the name it wrote.
    // Pending is kept between calls, so a later check sees whatever earlier steps left in it.
    std::string Step(int category, int format, const std::string& input, bool overwrite = false, TNameInUse inUse = {})
    {
        const std::string folder = Folder.string();
        RunPresetStep(category, format, {input, folder, overwrite, std::move(inUse)}, Pending);
        return Pending.Video_OutPutFileName;
    }

    fs::path Folder;
    TPendingOutputSettings Pending;
};

// Trace: the empty folder gives clip.mp4. With clip.mp4 present the step gives clip_1, then
// clip_2. Overwrite gives the bare name even though it exists. Once clip_1 is removed and clip_2
// is present, the lowest free number, 1, is taken again.
TEST_F(OutputName, NumbersFromOneAndReusesGaps)
{
    EXPECT_EQ(Step(0, 0, "/in/clip.avi"), In("clip.mp4"));
    Touch("clip.mp4");
    EXPECT_EQ(Step(0, 0, "/in/clip.avi"), In("clip_1.mp4"));
    Touch("clip_1.mp4");
    EXPECT_EQ(Step(0, 0, "/in/clip.avi"), In("clip_2.mp4"));
    EXPECT_EQ(Step(0, 0, "/in/clip.avi", true), In("clip.mp4"));
    fs::remove(Folder / "clip_1.mp4");
    Touch("clip_2.mp4");
    EXPECT_EQ(Step(0, 0, "/in/clip.avi"), In("clip_1.mp4"));
}

TEST_F(OutputName, FoldersDoNotCountButEarlierRowsAlwaysDo)
{
    // A directory of that name does not count as taken, so the bare name is still chosen.
    fs::create_directory(Folder / "clip.mp4");
    EXPECT_EQ(Step(0, 0, "/in/clip.avi"), In("clip.mp4"));

    // The inUse callback stands for names earlier rows already claimed. take and take_1 are
    // claimed, so the step moves on to take_2.
    const std::set<std::string> given = {In("take.mp4"), In("take_1.mp4")};
    const TNameInUse inUse = [&](const std::string& name) { return given.count(name) > 0; };
    EXPECT_EQ(Step(0, 0, "/in/take.mov", false, inUse), In("take_2.mp4"));
    // Overwriting an old file is allowed; two tasks writing one file are not.
    EXPECT_EQ(Step(0, 0, "/in/take.mov", true, inUse), In("take_2.mp4"));
}

TEST_F(OutputName, InputNameKeepsEverythingBeforeItsLastDot)
{
    // Only the last dot ends the base name. "/in.dir/noext" shows that a dot in the folder part is
    // not taken for an extension.
    EXPECT_EQ(Step(0, 0, "/in/my.holiday.2020.avi"), In("my.holiday.2020.mp4"));
    EXPECT_EQ(Step(0, 0, "/in.dir/noext"), In("noext.mp4"));
    EXPECT_EQ(Step(0, 0, "/in/clip.avi"), In("clip.mp4"));
    TPendingOutputSettings pending;
    // A folder that already ends in a slash gets no second slash before the name.
    RunPresetStep(0, 0, {"/in/clip.avi", "/out/", false, {}}, pending);
    EXPECT_EQ(pending.Video_OutPutFileName, "/out/clip.mp4");
}

TEST_F(OutputName, ProfileExtensionWinsOverTheTitle)
{
    // The extension comes from the profile, not from the format's title text.
    EXPECT_EQ(Step(5, 0, "/in/clip.mkv"), In("clip.avi"));   // 3200 "(*.mp4)"
    EXPECT_EQ(Step(12, 9, "/in/clip.mkv"), In("clip.mp4"));  // 909 "(*.avi)"
    EXPECT_EQ(Step(12, 1, "/in/clip.mkv"), In("clip.mpeg")); // 901 "(*.mpg)"
    EXPECT_EQ(Step(7, 6, "/in/clip.mkv"), In("clip.wmv"));
    // The stored extension can differ from the one in the output name, as here with .wmv against
    // .asf.
    EXPECT_EQ(Pending.Video_FileExt, ".asf");
}

TEST_F(OutputName, KeyWithoutProfileLeavesResetValuesAndTheBareFolder)
{
    Pending.Video_VideoCodec = "stale";
    // Format index -1 still yields a key but no profile. The stale codec is cleared, and the name
    // is only the folder plus a slash.
    const std::optional<int> key = RunPresetStep(0, -1, {"/in/clip.avi", Folder.string(), false, {}}, Pending);
    EXPECT_EQ(key, 1099);
    TPendingOutputSettings expected;
    expected.Video_OutPutFileName = Folder.string() + "/";
    EXPECT_EQ(Pending, expected);
    // Category 16 yields no key at all.
    EXPECT_EQ(RunPresetStep(16, 0, {"/in/clip.avi", Folder.string(), false, {}}, Pending), std::nullopt);
}

TEST_F(OutputName, MainStepResetsThenWritesTheWholeProfile)
{
    Step(0, 0, "/in/clip.avi");
    TPendingOutputSettings expected;
    expected.Video_OutPutFileName = In("clip.mp4");
    expected.Video_FileExt = ".mp4";
    expected.Video_VideoCodec = "mpeg4";
    expected.Video_FrameSize = "320*240";
    expected.Video_FrameRate = "25";
    expected.Video_VideoBitrate = 528000;
    expected.Video_AudioCodec = "libmp3lame";
    expected.Video_AudioChannels = "2";
    expected.Video_AudioSampleRate = "44100";
    expected.Video_AudioBitrate = 128000;
    // Comparing the whole struct proves every field not set above stays at its reset value.
    EXPECT_EQ(Pending, expected);

    // The audio-only profile turns video off, clears the codec and file extension, and puts the
    // bitrate back to -1.
    Step(15, 2, "/in/song.wav"); // 1202: audio only
    EXPECT_TRUE(Pending.Video_DisableVideo);
    EXPECT_EQ(Pending.Video_VideoCodec, "");
    EXPECT_EQ(Pending.Video_VideoBitrate, -1);
    EXPECT_EQ(Pending.Video_FileExt, "");
    EXPECT_EQ(Pending.Video_OutPutFileName, In("song.flv"));

    Step(8, 8, "/in/film.avi"); // 1408: DVD
    // In row columns, bitrates appear as decimal text and the flag as "False".
    const TRowSettingsColumns row = RowSettingsFromPending(Pending);
    EXPECT_EQ(row.ColVideoBitrate, "-1000");
    EXPECT_EQ(row.ColAudioBitrate, "-1000");
    EXPECT_EQ(row.ColTargetType, "dvd");
    EXPECT_EQ(row.ColNormType, "PAL");
    EXPECT_EQ(row.ColDisableVideo, "False");
    EXPECT_EQ(row.ColFileExt, "");
}

TEST_F(OutputName, DialogStepLeavesFieldsItsProfileDoesNotAssign)
{
    const TPresetStepContext context{"/in/clip.avi", Folder.string(), false, {}};
    Pending.Video_VideoCodec = "keep";
    Pending.Video_FileExt = ".keep";
    Pending.Video_AudioCodec = "keep";
    // Unlike the main step, the dialog step does not reset first, so the codec it does not assign
    // stays "keep".
    EXPECT_EQ(RunDialogPresetStep(1, 0, context, Pending), 200);
    EXPECT_TRUE(Pending.Video_DisableVideo);
    EXPECT_EQ(Pending.Video_VideoCodec, "keep");
    EXPECT_EQ(Pending.Video_AudioCodec, "libmp3lame");
    EXPECT_EQ(Pending.Video_OutPutFileName, In("clip.mp3"));

    EXPECT_EQ(RunDialogPresetStep(0, 11, context, Pending), 111);
    EXPECT_FALSE(Pending.Video_DisableVideo);
    EXPECT_EQ(Pending.Video_TargetType, "dvd");
    // The dialog step's return value is the key it used.
    EXPECT_EQ(Pending.Video_FileExt, ".mp3"); // the disc profile leaves it

    RunDialogPresetStep(0, 14, context, Pending); // 114: RM
    EXPECT_EQ(Pending.Video_VideoCodec, "rv20");
    EXPECT_EQ(Pending.Video_AudioBitrate, -1000); // kept from 111
    EXPECT_EQ(Pending.Video_OutPutFileName, In("clip.rm"));

    // After clearing, an old name from another folder keeps its file name but moves into the
    // context folder.
    Pending = {};
    Pending.Video_OutPutFileName = "/elsewhere/old.avi";
    RunDialogPresetStep(-1, 5, context, Pending); // key 5: no profile, the name is still made unique here
    EXPECT_EQ(Pending.Video_OutPutFileName, In("old.avi"));
}

} // namespace
} // namespace tovrel::test
