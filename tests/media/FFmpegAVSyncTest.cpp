// Sound and pictures keep the distance they have in the source: a clip with
// a flash and a click on each whole second is converted, and the click must
// come as long after (or before) its flash as in the source.
#include "FFmpegTranscodeTestSupport.h"
#include "support/DecodedTimeline.h"
#include "support/MediaFacts.h"
#include "support/TestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace tovrel::test {
namespace {

using test::media::ClipSpec;
using test::media::DecodedTimeline;
using test::media::DecodeTimeline;

// An MP4 as some recorders write it: the samples before the second key frame
// in the moov, the rest in fragments, and no edit list, so the pictures (held
// back by two B-frames) start at 0.067 s while the sound starts at 0.
ClipSpec PartlyFragmentedMp4()
{
    return ClipSpec{.fileName = "partly_fragmented.mp4",
                    .formatName = "mp4",
                    .videoCodec = "libx264",
                    .audioCodec = "aac",
                    .fps = 30,
                    .seconds = 4,
                    .gop = 30,
                    .maxBFrames = 2,
                    .flashAndClick = true,
                    .muxerOptions = "movflags=frag_keyframe:use_editlist=0"};
}

struct TSyncCase {
    const char* output;
    const char* videoCodec;
    const char* audioCodec;
    double frameRate;
    const char* frameSize;
    int sampleRate;
};

void PrintTo(const TSyncCase& c, std::ostream* out)
{
    *out << c.output;
}

// How long after the first sound the first picture comes, as the file's
// stamps say.
double PictureLead(const test::media::MediaFacts& facts)
{
    return facts.Of(AVMEDIA_TYPE_VIDEO)->firstTime - facts.Of(AVMEDIA_TYPE_AUDIO)->firstTime;
}

class AVSyncTest : public TranscodeTest, public ::testing::WithParamInterface<TSyncCase> {};

TEST_F(AVSyncTest, TheFixtureHasTheShapeOfTheFile)
{
    const std::string source = test::media::ClipPath(PartlyFragmentedMp4()).string();
    const test::media::MediaFacts facts = test::media::ReadMediaFacts(source);
    ASSERT_TRUE(facts.opened);
    ASSERT_NE(facts.Of(AVMEDIA_TYPE_VIDEO), nullptr);
    ASSERT_NE(facts.Of(AVMEDIA_TYPE_AUDIO), nullptr);
    EXPECT_NEAR(facts.Of(AVMEDIA_TYPE_VIDEO)->firstTime, 0.067, 0.001);
    EXPECT_NEAR(facts.Of(AVMEDIA_TYPE_AUDIO)->firstTime, 0.0, 0.001);
    const DecodedTimeline timeline = DecodeTimeline(source);
    EXPECT_EQ(timeline.FlashTimes().size(), 4u);
    EXPECT_EQ(timeline.ClickTimes().size(), 4u);
    EXPECT_NEAR(timeline.SoundAfterPicture(), 0.0, 0.001);
}

// The presets' codecs, rates and sizes for MPEG, WMV, MP4 and 3GP: the
// output starts its pictures as long after its sound as the source does, and
// each click comes with its flash.
TEST_P(AVSyncTest, SoundStaysWithThePictures)
{
    const TSyncCase& c = GetParam();
    const std::string source = test::media::ClipPath(PartlyFragmentedMp4()).string();
    TOutputOptions options = Options(c.videoCodec, c.audioCodec);
    options.FrameRate = std::to_string(c.frameRate);
    options.FrameSize = c.frameSize;
    options.AudioSampleRate = c.sampleRate;
    options.AudioChannels = 2;
    const std::string output = folder_.Path(c.output);
    const int task = Add(source, output, options);
    RunBatch(1);
    ExpectFinished(task);

    const test::media::MediaFacts facts = test::media::ReadMediaFacts(output);
    ASSERT_TRUE(facts.opened);
    ASSERT_NE(facts.Of(AVMEDIA_TYPE_VIDEO), nullptr);
    ASSERT_NE(facts.Of(AVMEDIA_TYPE_AUDIO), nullptr);
    EXPECT_NEAR(PictureLead(facts), PictureLead(test::media::ReadMediaFacts(source)), 0.05);

    // Converting the rate moves a picture by up to half a frame; the click's
    // onset is found within a few milliseconds.
    const double tolerance = std::min(0.05, 0.5 / c.frameRate + 0.01);
    const DecodedTimeline converted = DecodeTimeline(output);
    EXPECT_GE(converted.FlashTimes().size(), 3u);
    EXPECT_GE(converted.ClickTimes().size(), 3u);
    EXPECT_NEAR(converted.SoundAfterPicture(), DecodeTimeline(source).SoundAfterPicture(), tolerance);
}

// The 3GP preset's 12 pictures a second would move a flash by up to a
// frame (83 ms) either way, the tool's conversion too, so its container and
// codecs are checked at 25.
INSTANTIATE_TEST_SUITE_P(Presets, AVSyncTest,
                         ::testing::Values(TSyncCase{"synced.mpg", "mpeg2video", "", 25, "", 44100},
                                           TSyncCase{"synced.wmv", "wmv2", "wmav2", 25, "", 44100},
                                           TSyncCase{"synced.mp4", "libx264", "aac", 29.97, "", 48000},
                                           TSyncCase{"synced_mpeg4.mp4", "mpeg4", "aac", 25, "", 48000},
                                           TSyncCase{"synced.3gp", "h263", "aac", 25, "176x144", 32000}),
                         [](const ::testing::TestParamInfo<TSyncCase>& info) {
                             std::string name = info.param.output;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

} // namespace
} // namespace tovrel::test
