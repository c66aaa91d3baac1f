// Joined outputs decoded whole and probed at every seam: each input's part
// is told apart by its pictures (bright or dark) and its sound (its own tone,
// or none), so the test sees where each part starts in the pictures and in
// the sound, as a player meets them.
#include "FFmpegTranscodeTestSupport.h"
#include "support/DecodedTimeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

using test::media::ClipSpec;
using test::media::DecodedTimeline;

// One input of a join: one second of pictures and, unless toneHz is 0, a tone.
ClipSpec Part(const std::string& fileName, bool dark, double toneHz, int width = 320, int height = 240, int fps = 25,
              int sampleRate = 44100, int channels = 2)
{
    ClipSpec clip;
    clip.fileName = fileName;
    clip.formatName = "mp4";
    clip.videoCodec = "mpeg4";
    clip.audioCodec = toneHz > 0 ? "aac" : "";
    clip.width = width;
    clip.height = height;
    clip.fps = fps;
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    clip.seconds = 1.0;
    clip.darkPictures = dark;
    clip.toneHz = toneHz > 0 ? toneHz : 440;
    return clip;
}

double ToneOf(const ClipSpec& clip)
{
    return clip.audioCodec.empty() ? 0.0 : clip.toneHz;
}

// The sound of 10 ms windows: silence (0), the tone it is heard as, or
// neither (-1: noise, or a window across two parts).
constexpr double kWindow = 0.010;

double WindowTone(const DecodedTimeline& timeline, std::size_t first, std::size_t count,
                  const std::vector<double>& tones)
{
    double power = 0;
    int crossings = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        power += double(timeline.sound[i]) * timeline.sound[i];
        if (i > first && (timeline.sound[i] < 0) != (timeline.sound[i - 1] < 0))
            ++crossings;
    }
    if (std::sqrt(power / double(count)) < 0.05)
        return 0.0;
    const double heard = crossings * double(timeline.sampleRate) / (2.0 * double(count));
    for (double tone : tones)
        if (tone > 0 && std::abs(heard / tone - 1) < 0.15)
            return tone;
    return -1;
}

// Where each part starts in the sound (seconds, as a sample-counting player
// plays it): the first window of the part's own sound after the part before
// was heard. Missing entries stay empty.
std::vector<std::optional<double>> SoundStarts(const DecodedTimeline& timeline, const std::vector<double>& tones)
{
    std::vector<std::optional<double>> starts(tones.size());
    const auto window = static_cast<std::size_t>(timeline.sampleRate * kWindow);
    std::size_t part = 0;
    bool heard = false; // the current part's sound
    for (std::size_t first = 0; window > 0 && first + window <= timeline.sound.size(); first += window) {
        const double tone = WindowTone(timeline, first, window, tones);
        const bool next = part + 1 < tones.size() && heard && tone == tones[part + 1];
        if (next) {
            ++part;
            heard = false;
        }
        if (tone == tones[part] && !heard) {
            heard = true;
            if (!starts[part])
                starts[part] = timeline.SoundTime(static_cast<long long>(first));
        }
    }
    return starts;
}

struct TPictureSeam {
    double time = 0;
    bool key = false;
};

// Where the pictures turn from one part's brightness to the next one's.
std::vector<TPictureSeam> PictureSeams(const DecodedTimeline& timeline)
{
    std::vector<TPictureSeam> seams;
    for (std::size_t i = 1; i < timeline.pictures.size(); ++i) {
        const bool dark = timeline.pictures[i].brightness < 80;
        if (dark != (timeline.pictures[i - 1].brightness < 80))
            seams.push_back({timeline.pictures[i].time, timeline.pictures[i].key});
    }
    return seams;
}

struct TJoinCase {
    const char* name;
    const char* output;
    const char* videoCodec;
    const char* audioCodec;
    // libx264 without a preset chooses its B-frames itself at each open.
    bool encoderDefaults;
    std::vector<ClipSpec> inputs; // each one's pictures of another brightness than the one before
};

void PrintTo(const TJoinCase& join, std::ostream* out)
{
    *out << join.name;
}

class JoinSeamTest : public TranscodeTest, public ::testing::WithParamInterface<TJoinCase> {};

// The joined output decodes through its whole length without an error; its
// length is the inputs' lengths; its pictures and its sound run on without a
// gap or an overlap; at each seam the next part starts with a key picture,
// and its sound starts with its pictures (as much as at the start of the file).
TEST_P(JoinSeamTest, EverySeamKeepsPicturesAndSoundTogether)
{
    const TJoinCase& join = GetParam();
    std::vector<std::string> inputs;
    std::vector<double> tones;
    double length = 0;
    for (const ClipSpec& clip : join.inputs) {
        inputs.push_back(test::media::ClipPath(clip).string());
        tones.push_back(ToneOf(clip));
        length += clip.seconds;
    }
    const std::string output = folder_.Path(join.output);
    TOutputOptions options = Options(join.videoCodec, join.audioCodec);
    if (join.encoderDefaults)
        options.VideoPreset.clear();
    RunJoin(output, options, inputs);

    const DecodedTimeline timeline = test::media::DecodeTimeline(output);
    ASSERT_TRUE(timeline.opened);
    EXPECT_EQ(timeline.errors, 0);
    ASSERT_GE(timeline.pictures.size(), 2u);
    ASSERT_TRUE(timeline.HasSound()) << "a part with sound keeps the output's sound";
    // The output's picture duration: the steps between its pictures, most of which are one picture.
    std::vector<double> steps;
    for (std::size_t i = 1; i < timeline.pictures.size(); ++i)
        steps.push_back(timeline.pictures[i].time - timeline.pictures[i - 1].time);
    ASSERT_FALSE(steps.empty());
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const double frame = steps[steps.size() / 2];
    ASSERT_GT(frame, 0);
    const std::size_t seams = join.inputs.size() - 1;

    // Pictures all through the length, one picture after another. The first
    // one may be held (an AVI puts every later picture a picture late behind
    // a sound encoder's early start), so the pictures start where the second
    // one says. At a seam the last picture of a part is held while the
    // rest of the part's sound and the next sound encoder's priming play:
    // for these inputs, a tenth of a second at most.
    const std::vector<TPictureSeam> pictureSeams = PictureSeams(timeline);
    ASSERT_EQ(pictureSeams.size(), seams);
    const double seamHold = 0.1;
    EXPECT_NEAR(double(timeline.pictures.size()), length / frame, double(seams) + 0.5);
    for (std::size_t i = 2; i < timeline.pictures.size(); ++i) {
        const double step = timeline.pictures[i].time - timeline.pictures[i - 1].time;
        const bool atSeam = std::any_of(pictureSeams.begin(), pictureSeams.end(), [&](const TPictureSeam& seam) {
            return seam.time == timeline.pictures[i].time;
        });
        EXPECT_GT(step, 0.5 * frame) << "picture " << i;
        EXPECT_LT(step, (atSeam ? seamHold : 0.5 * frame) + frame) << "picture " << i;
    }
    const double pictureStart = timeline.pictures[1].time - frame;
    const double pictureEnd = timeline.pictures.back().time + frame;
    EXPECT_NEAR(pictureEnd - pictureStart, length, frame + double(seams) * seamHold);

    // The sound's blocks follow one another without a gap or an overlap.
    for (std::size_t i = 1; i < timeline.blocks.size(); ++i) {
        const auto& before = timeline.blocks[i - 1];
        EXPECT_NEAR(timeline.blocks[i].time, before.time + double(before.samples) / timeline.sampleRate, 0.002)
            << "sound block " << i;
    }

    // Each part where its pictures and its sound start, measured against the
    // file's own start (an AVI plays its sound encoder's priming first).
    const std::vector<std::optional<double>> soundStarts = SoundStarts(timeline, tones);
    const double startSkew = tones.front() > 0 && soundStarts.front() ? *soundStarts.front() - pictureStart : 0.0;
    for (std::size_t seam = 0; seam < seams; ++seam) {
        EXPECT_TRUE(pictureSeams[seam].key) << "seam " << seam + 1;
        ASSERT_TRUE(soundStarts[seam + 1].has_value()) << "seam " << seam + 1;
        // One picture, plus the window the sound is told apart in.
        EXPECT_NEAR(*soundStarts[seam + 1] - pictureSeams[seam].time, startSkew, frame + kWindow)
            << "seam " << seam + 1;
    }
    // The sound lasts as long as the pictures.
    EXPECT_NEAR(timeline.SoundTime(static_cast<long long>(timeline.sound.size())) - pictureEnd, startSkew,
                frame + kWindow);
}

INSTANTIATE_TEST_SUITE_P(Joins, JoinSeamTest,
                         ::testing::Values(TJoinCase{"SameFormatsMp4",
                                                     "joined.mp4",
                                                     "libx264",
                                                     "aac",
                                                     true,
                                                     {Part("join_a.mp4", false, 440), Part("join_b.mp4", true, 880)}},
                                           TJoinCase{"SameFormatsAvi",
                                                     "joined.avi",
                                                     "mpeg4",
                                                     "libmp3lame",
                                                     false,
                                                     {Part("join_a.mp4", false, 440), Part("join_b.mp4", true, 880)}},
                                           TJoinCase{"OtherSizeRateAndSound",
                                                     "joined.mp4",
                                                     "libx264",
                                                     "aac",
                                                     false,
                                                     {Part("join_a.mp4", false, 440),
                                                      Part("join_small.mp4", true, 880, 176, 144, 30, 22050, 1)}},
                                           TJoinCase{"MiddleInputWithoutSound",
                                                     "joined.mkv",
                                                     "libx264",
                                                     "aac",
                                                     false,
                                                     {Part("join_a.mp4", false, 440), Part("join_mute.mp4", true, 0),
                                                      Part("join_c.mp4", false, 880)}},
                                           TJoinCase{"FirstInputWithoutSound",
                                                     "joined.mp4",
                                                     "libx264",
                                                     "aac",
                                                     false,
                                                     {Part("join_mute.mp4", true, 0), Part("join_a.mp4", false, 440)}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two passes of a join: each input's encoder keeps the statistics of its
// own input in pass 1 and reads them back in pass 2, whatever the lengths.
TEST_F(TranscodeTest, TwoPassJoinKeepsEachInputsStatistics)
{
    ClipSpec shorter = Part("join_short.mp4", true, 880);
    shorter.seconds = 0.5;
    const std::vector<std::string> inputs = {test::media::ClipPath(Part("join_a.mp4", false, 440)).string(),
                                             test::media::ClipPath(shorter).string()};
    for (const char* encoder : {"libx264", "mpeg4"}) {
        const std::string output = folder_.Path(std::string(encoder) + ".mkv");
        for (const char* pass : {"pass=1", "pass=2"}) {
            records_.clear();
            tasks_.ClearTasks();
            TOutputOptions options = Options(encoder, "aac", pass);
            options.VideoBitrate = 300000;
            RunJoin(output, options, inputs);
        }
        const DecodedTimeline timeline = test::media::DecodeTimeline(output);
        EXPECT_EQ(timeline.errors, 0) << encoder;
        EXPECT_EQ(timeline.pictures.size(), 38u) << encoder;
    }
}

} // namespace
} // namespace tovrel::test
