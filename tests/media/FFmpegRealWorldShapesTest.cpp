// Conversions of the shapes files from the wild have and our other fixtures
// lack: time stamps that repeat or start again, a file cut short, an old
// capture's frame rate, portrait phone video, pictures that never decode, odd
// sizes. Each source is generated here, small.
#include "FFmpegTranscodeTestSupport.h"
#include "support/DecodedTimeline.h"
#include "support/FFmpegHandles.h"
#include "support/MediaFacts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

using test::media::ClipSpec;
using test::media::Fixture;
using test::media::FixtureClip;
using test::media::MediaFacts;
using test::media::ReadMediaFacts;
using test::media::StreamFacts;

std::string ClipFile(const ClipSpec& recipe)
{
    return test::media::ClipPath(recipe).string();
}

class RealWorldShapesTest : public TranscodeTest {
protected:
    // Converts and expects the task to finish; the output's facts.
    MediaFacts Convert(const std::string& input, const std::string& outputName, const TOutputOptions& options)
    {
        const std::string output = folder_.Path(outputName);
        const int task = Add(input, output, options);
        RunBatch(1);
        ExpectFinished(task);
        return ReadMediaFacts(output);
    }
};

struct TStampCase {
    const char* name;
    Fixture source;
    const char* output;
    const char* videoCodec;
    const char* audioCodec;
    int sampleRate; // the presets' rates, which differ from the source's
    bool restarts;  // the sound's clock starts again
};

void PrintTo(const TStampCase& c, std::ostream* out)
{
    *out << c.name;
}

class StampMendTest : public RealWorldShapesTest, public ::testing::WithParamInterface<TStampCase> {};

// The muxer gets increasing stamps whatever the source's, and the sound keeps
// its whole length: a clock that started again is followed on, not squeezed.
TEST_P(StampMendTest, ConvertsWithIncreasingStampsAndTheWholeSound)
{
    const TStampCase c = GetParam();
    const std::string input = PathOf(c.source);
    TOutputOptions options = Options(c.videoCodec, c.audioCodec);
    options.AudioSampleRate = c.sampleRate;
    options.FrameRate = "25";
    const MediaFacts out = Convert(input, c.output, options);
    ASSERT_TRUE(out.opened);
    ASSERT_NE(out.Of(AVMEDIA_TYPE_VIDEO), nullptr);
    ASSERT_NE(out.Of(AVMEDIA_TYPE_AUDIO), nullptr);
    for (const StreamFacts& stream : out.streams)
        EXPECT_TRUE(stream.dtsIncreasing) << av_get_media_type_string(stream.type);
    const StreamFacts& sound = *out.Of(AVMEDIA_TYPE_AUDIO);
    EXPECT_NEAR(sound.endTime - sound.firstTime, FixtureClip(c.source)->seconds, 0.15);
    // One line for a stream's kind of mend, however many packets it took.
    EXPECT_EQ(LinesContaining(llWarning, "Time stamps of output stream #0.1 start again"), c.restarts ? 1u : 0u);
    EXPECT_LE(LinesContaining(llWarning, "repeat or step back"), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, StampMendTest,
    ::testing::Values(
        TStampCase{"RestartIntoMp4", Fixture::RestartingSurroundMkv, "restart.mp4", "mpeg4", "aac", 44100, true},
        TStampCase{"RestartIntoAvi", Fixture::RestartingSurroundMkv, "restart.avi", "mpeg4", "libmp3lame", 44100, true},
        TStampCase{"RestartIntoMkv", Fixture::RestartingSurroundMkv, "restart.mkv", "mpeg4", "aac", 48000, true},
        TStampCase{"WebmIntoAvi", Fixture::Vp8VorbisWebm, "webm.avi", "mpeg4", "libmp3lame", 44100, false}),
    [](const ::testing::TestParamInfo<TStampCase>& info) { return std::string(info.param.name); });

// A file cut short converts as far as it decodes.
TEST_F(RealWorldShapesTest, CutMatroskaFileConvertsWhatItHolds)
{
    const std::string input = PathOf(Fixture::CutMkv);
    const MediaFacts out = Convert(input, "cut.mp4", Options("mpeg4", "aac"));
    ASSERT_TRUE(out.opened);
    ASSERT_NE(out.Of(AVMEDIA_TYPE_VIDEO), nullptr);
    EXPECT_GT(out.Of(AVMEDIA_TYPE_VIDEO)->packets, 10);
    EXPECT_LT(out.Of(AVMEDIA_TYPE_VIDEO)->packets, FixtureClip(Fixture::CutMkv)->FrameCount());
}

class OldCaptureTest : public RealWorldShapesTest, public ::testing::WithParamInterface<const char*> {};

// The rate kept from an old capture reaches an encoder whose time base holds
// 16 bits only as the nearest rate it can hold.
TEST_P(OldCaptureTest, RateKeptIntoMpeg4)
{
    const MediaFacts out = Convert(PathOf(Fixture::OldCaptureAvi), GetParam(), Options("mpeg4", "libmp3lame"));
    ASSERT_TRUE(out.opened);
    const StreamFacts* video = out.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_NEAR(av_q2d(video->realRate), 15.0, 0.01);
    EXPECT_NEAR(video->packets, FixtureClip(Fixture::OldCaptureAvi)->FrameCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Containers, OldCaptureTest, ::testing::Values("old.mp4", "old.avi"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::filesystem::path(info.param).extension().string().substr(1);
                         });

struct TTurnCase {
    const char* output;
    const char* videoCodec;
    const char* audioCodec;
    bool keepsMatrix;
};

void PrintTo(const TTurnCase& c, std::ostream* out)
{
    *out << c.output;
}

class PortraitTest : public RealWorldShapesTest, public ::testing::WithParamInterface<TTurnCase> {};

// Shown upright in every container: turned in the pictures where the container
// cannot say how to show them, said where it can.
TEST_P(PortraitTest, OutputShowsUpright)
{
    const TTurnCase c = GetParam();
    const MediaFacts out = Convert(PathOf(Fixture::PortraitPhoneMp4), c.output, Options(c.videoCodec, c.audioCodec));
    ASSERT_TRUE(out.opened);
    const StreamFacts* video = out.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->ShownWidth(), 240);
    EXPECT_EQ(video->ShownHeight(), 320);
    EXPECT_EQ(video->rotation != 0, c.keepsMatrix);
}

INSTANTIATE_TEST_SUITE_P(Containers, PortraitTest,
                         ::testing::Values(TTurnCase{"phone.avi", "mpeg4", "libmp3lame", false},
                                           TTurnCase{"phone.wmv", "wmv2", "wmav2", false},
                                           TTurnCase{"phone.mpg", "mpeg2video", "mp2", false},
                                           TTurnCase{"phone.flv", "flv", "libmp3lame", false},
                                           TTurnCase{"phone.mkv", "mpeg4", "aac", false},
                                           TTurnCase{"phone.mp4", "mpeg4", "aac", true}),
                         [](const ::testing::TestParamInfo<TTurnCase>& info) {
                             return std::filesystem::path(info.param.output).extension().string().substr(1);
                         });

// The file's first picture, decoded; null when it has none.
test::media::FramePtr FirstPicture(const std::string& file)
{
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, file.c_str(), nullptr, nullptr) < 0)
        return nullptr;
    test::media::InputFormatPtr owner(input);
    if (avformat_find_stream_info(input, nullptr) < 0)
        return nullptr;
    const AVCodec* decoder = nullptr;
    const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    test::media::CodecContextPtr context(avcodec_alloc_context3(decoder));
    if (video < 0 || avcodec_parameters_to_context(context.get(), input->streams[video]->codecpar) < 0 ||
        avcodec_open2(context.get(), decoder, nullptr) < 0)
        return nullptr;
    test::media::PacketPtr packet(av_packet_alloc());
    test::media::FramePtr frame(av_frame_alloc());
    while (av_read_frame(input, packet.get()) >= 0) {
        const bool ours = packet->stream_index == video && avcodec_send_packet(context.get(), packet.get()) >= 0;
        av_packet_unref(packet.get());
        if (ours && avcodec_receive_frame(context.get(), frame.get()) >= 0)
            return frame;
    }
    return nullptr;
}

// An asked frame size is the size shown: a portrait source goes into it turned
// upright in every container, undistorted between bars, with no matrix left.
class PortraitIntoSizeTest : public RealWorldShapesTest, public ::testing::WithParamInterface<TTurnCase> {};

TEST_P(PortraitIntoSizeTest, FitsInsideTheAskedSize)
{
    const TTurnCase c = GetParam();
    TOutputOptions options = Options(c.videoCodec, c.audioCodec);
    options.FrameSize = "320x240";
    const MediaFacts out = Convert(PathOf(Fixture::PortraitPhoneMp4), c.output, options);
    const StreamFacts* video = out.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->rotation, 0);
    EXPECT_EQ(video->width, 320);
    EXPECT_EQ(video->height, 240);
    const test::media::FramePtr picture = FirstPicture(folder_.Path(c.output));
    ASSERT_TRUE(picture);
    // The upright 240x320 picture scaled to 180x240: black 70 columns each side.
    const auto columnsLuma = [&](int from, int to) {
        double sum = 0;
        for (int y = 0; y < picture->height; ++y)
            for (int x = from; x < to; ++x)
                sum += picture->data[0][y * picture->linesize[0] + x];
        return sum / (double(to - from) * picture->height);
    };
    EXPECT_LT(columnsLuma(0, 60), 24);
    EXPECT_LT(columnsLuma(260, 320), 24);
    EXPECT_GT(columnsLuma(100, 220), 60);
}

INSTANTIATE_TEST_SUITE_P(Containers, PortraitIntoSizeTest,
                         ::testing::Values(TTurnCase{"sized.flv", "flv", "libmp3lame", false},
                                           TTurnCase{"sized.mp4", "mpeg4", "aac", false}),
                         [](const ::testing::TestParamInfo<TTurnCase>& info) {
                             return std::filesystem::path(info.param.output).extension().string().substr(1);
                         });

// A display matrix that mirrors as well as turns is applied whole where the
// container cannot keep it: the output is the turned output flipped left to
// right.
TEST_F(RealWorldShapesTest, AMirroringMatrixIsAppliedWhole)
{
    ClipSpec turned{.fileName = "turned.mp4", .formatName = "mp4", .videoCodec = "mpeg4", .seconds = 0.2};
    turned.rotation = 90;
    ClipSpec mirrored = turned;
    mirrored.fileName = "mirrored.mp4";
    mirrored.mirrored = true;
    const std::string turnedOut = folder_.Path("turned.avi");
    const std::string mirroredOut = folder_.Path("mirrored.avi");
    const int first = Add(ClipFile(turned), turnedOut, Options("mpeg4", ""));
    const int second = Add(ClipFile(mirrored), mirroredOut, Options("mpeg4", ""));
    RunBatch(1);
    ExpectFinished(first);
    ExpectFinished(second);
    const test::media::FramePtr a = FirstPicture(turnedOut);
    const test::media::FramePtr b = FirstPicture(mirroredOut);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, 240);
    ASSERT_EQ(b->width, a->width);
    ASSERT_EQ(b->height, a->height);
    double flipped = 0;
    double same = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) {
            const int value = b->data[0][y * b->linesize[0] + x];
            flipped += std::abs(value - a->data[0][y * a->linesize[0] + a->width - 1 - x]);
            same += std::abs(value - a->data[0][y * a->linesize[0] + x]);
        }
    const double pixels = double(a->width) * a->height;
    EXPECT_LT(flipped / pixels, 4);
    EXPECT_GT(same / pixels, 4 * (flipped / pixels) + 4);
}

// A picture stream that yields no picture makes no file that looks finished.
TEST_F(RealWorldShapesTest, NoDecodablePictureFailsAndLeavesNothing)
{
    const ClipSpec recipe{.fileName = "garbled.avi",
                          .formatName = "avi",
                          .videoCodec = "mpeg4",
                          .audioCodec = "libmp3lame",
                          .seconds = 1,
                          .garbledPictures = true};
    const std::string output = folder_.Path("garbled.mp4");
    const int task = Add(ClipFile(recipe), output, Options("mpeg4", "aac"));
    RunBatch(1);
    const TTerminateInfo* record = Record(task);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->Finished);
    EXPECT_EQ(record->ExceptionMsg, "No picture could be decoded for output stream #0.0 (Video)");
    EXPECT_FALSE(std::filesystem::exists(output));
}

// An output and the encoder of its pictures.
struct TEncoderCase {
    const char* output;
    const char* videoCodec;
};

void PrintTo(const TEncoderCase& c, std::ostream* out)
{
    *out << c.videoCodec;
}

std::string ByVideoCodec(const ::testing::TestParamInfo<TEncoderCase>& info)
{
    return info.param.videoCodec;
}

class DamagedPictureTest : public RealWorldShapesTest, public ::testing::WithParamInterface<TEncoderCase> {};

// A picture of an H.264 source that cannot be split into its units loses only
// itself: the pictures after it, and those the encoder still holds at the
// end, reach the output. The damage is near the end, so that a decoder with
// frame threads tells of it only while it is drained.
TEST_P(DamagedPictureTest, LosesOnlyThatPicture)
{
    const TEncoderCase c = GetParam();
    const ClipSpec recipe{.fileName = "damaged.mp4",
                          .formatName = "mp4",
                          .videoCodec = "libx264",
                          .seconds = 1.2,
                          .gop = 10,
                          .damagedPicture = 27};
    const MediaFacts out = Convert(ClipFile(recipe), c.output, Options(c.videoCodec, ""));
    ASSERT_TRUE(out.opened);
    const StreamFacts* video = out.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_GE(video->packets, recipe.FrameCount() - 1);
    EXPECT_NEAR(video->endTime, recipe.seconds, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Encoders, DamagedPictureTest,
                         ::testing::Values(TEncoderCase{"damaged.mp4", "libx264"},
                                           TEncoderCase{"damaged.mkv", "mpeg4"}),
                         ByVideoCodec);

// An editor's MP4 with a second video track that holds no sample (its
// rate is its clock's, 60000 a second) beside a second of pictures and
// sound. The empty track ends at once; the output holds the second of
// pictures at the source's rate, never more pictures than the source's time
// and rate allow. A run that multiplies pictures is stopped well past that
// bound, so it fails rather than filling the disk.
class EmptyTrackTest : public RealWorldShapesTest, public ::testing::WithParamInterface<TEncoderCase> {};

TEST_P(EmptyTrackTest, PicturesStayWithinTheSourceTimeAndRate)
{
    const ClipSpec recipe{.fileName = "empty_track.mp4",
                          .formatName = "mp4",
                          .videoCodec = "libx264",
                          .audioCodec = "aac",
                          .fps = 30,
                          .seconds = 1,
                          .extraVideoTrack =
                              test::media::ExtraVideoTrack{.pictures = 0, .markedDefault = false, .timeScale = 60000}};
    const int allowed = recipe.FrameCount() + 1;
    bool stopped = false;
    tasks_.SetOnProgress([&](TCustomFFmpegTasks*, TProgressInfo* info) {
        if (info->FrameNumber > 4 * allowed && !stopped) {
            stopped = true;
            tasks_.Stop(false);
        }
    });
    TOutputOptions options = Options(GetParam().videoCodec, "aac");
    // H.263 takes only its standard sizes, as the 3GP presets give.
    if (GetParam().videoCodec == std::string("h263"))
        options.FrameSize = "176*144";
    const MediaFacts out = Convert(ClipFile(recipe), GetParam().output, options);
    EXPECT_FALSE(stopped) << "the pictures multiplied";
    ASSERT_TRUE(out.opened);
    const StreamFacts* video = out.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_LE(video->packets, allowed);
    EXPECT_GE(video->packets, recipe.FrameCount() - 1);
    EXPECT_NEAR(out.duration, recipe.seconds, 0.15);
}

INSTANTIATE_TEST_SUITE_P(Outputs, EmptyTrackTest,
                         ::testing::Values(TEncoderCase{"empty_track.mp4", "mpeg4"},
                                           TEncoderCase{"empty_track.3gp", "h263"}),
                         ByVideoCodec);

// A phone's motion photo: a short video and a one-picture still of four
// times its area, both shown turned. Whichever track is stored first, the
// video converts, upright at its own size; the still is drawn dark, so the
// pictures tell which track the output holds.
class MotionPhotoTest : public RealWorldShapesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MotionPhotoTest, TheVideoConvertsAtItsOwnSize)
{
    const bool stillFirst = GetParam();
    const ClipSpec recipe{
        .fileName = "motion.mp4",
        .formatName = "mp4",
        .videoCodec = "libx265",
        .width = 1024,
        .height = 768,
        .fps = 28,
        .seconds = 58.0 / 28,
        .rotation = 90,
        .extraVideoTrack = test::media::ExtraVideoTrack{
            .width = 2048, .height = 1536, .markedDefault = false, .first = stillFirst, .dark = true}};
    TOutputOptions options = Options("mpeg2video", "");
    options.FrameRate = "25";
    const std::string output = folder_.Path("motion.mpg");
    const MediaFacts out = Convert(ClipFile(recipe), "motion.mpg", options);
    ASSERT_TRUE(out.opened);
    const StreamFacts* video = out.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->ShownWidth(), 768);
    EXPECT_EQ(video->ShownHeight(), 1024);
    EXPECT_NEAR(out.duration, recipe.seconds, 0.1);
    const test::media::DecodedTimeline timeline = test::media::DecodeTimeline(output);
    ASSERT_FALSE(timeline.pictures.empty());
    EXPECT_GT(timeline.pictures.front().brightness, 100) << "the still was converted";
}

INSTANTIATE_TEST_SUITE_P(Orders, MotionPhotoTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "StillFirst" : "VideoFirst");
});

// Each picture of a slow source lasts until the next, the last one until its
// own end: at a higher output rate it is repeated that long.
TEST_F(RealWorldShapesTest, TheLastPictureLastsItsDuration)
{
    const ClipSpec recipe{.fileName = "slides.avi", .formatName = "avi", .videoCodec = "mpeg4", .fps = 1, .seconds = 4};
    TOutputOptions options = Options("mpeg4", "");
    options.FrameRate = "25";
    const MediaFacts out = Convert(ClipFile(recipe), "slides.avi", options);
    ASSERT_TRUE(out.opened);
    const StreamFacts* video = out.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_NEAR(video->packets, 100, 1);
}

// A broadcast whose cue messages (a data stream that is not converted)
// start before its pictures and sound: the output starts with the pictures
// and sound, not with a still picture and silence.
TEST_F(RealWorldShapesTest, UnconvertedStreamsDoNotDelayTheStart)
{
    const ClipSpec recipe = *FixtureClip(Fixture::CuedBroadcastTs);
    const MediaFacts out = Convert(ClipFile(recipe), "cued.mkv", Options("mpeg4", "libmp3lame"));
    ASSERT_TRUE(out.opened);
    for (const AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
        const StreamFacts* stream = out.Of(type);
        ASSERT_NE(stream, nullptr);
        EXPECT_LT(stream->firstTime, 0.1) << av_get_media_type_string(type);
    }
    EXPECT_NEAR(out.duration, recipe.seconds, 0.15);
}

class HdrColourTest : public RealWorldShapesTest, public ::testing::WithParamInterface<TEncoderCase> {};

// An HDR source's colour description (primaries, transfer, matrix) reaches
// the output, so players show its colours.
TEST_P(HdrColourTest, KeepsTheColourDescription)
{
    const ClipSpec recipe{
        .fileName = "hdr.mkv", .formatName = "matroska", .videoCodec = "libx264", .seconds = 0.4, .hdrColours = true};
    const std::string output = folder_.Path(GetParam().output);
    const int task = Add(ClipFile(recipe), output, Options(GetParam().videoCodec, ""));
    RunBatch(1);
    ExpectFinished(task);
    AVFormatContext* input = nullptr;
    ASSERT_GE(avformat_open_input(&input, output.c_str(), nullptr, nullptr), 0);
    test::media::InputFormatPtr owner(input);
    ASSERT_GE(avformat_find_stream_info(input, nullptr), 0);
    const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ASSERT_GE(video, 0);
    const AVCodecParameters* written = input->streams[video]->codecpar;
    EXPECT_EQ(written->color_primaries, AVCOL_PRI_BT2020);
    EXPECT_EQ(written->color_trc, AVCOL_TRC_SMPTE2084);
    EXPECT_EQ(written->color_space, AVCOL_SPC_BT2020_NCL);
}

INSTANTIATE_TEST_SUITE_P(Outputs, HdrColourTest,
                         ::testing::Values(TEncoderCase{"hdr.mp4", "libx264"}, TEncoderCase{"hdr_mpeg4.mkv", "mpeg4"}),
                         ByVideoCodec);

// A rate MPEG-1 lists but refuses at normal strictness (10 fps) becomes the
// nearest one it takes.
TEST_F(RealWorldShapesTest, ARateTheEncoderRefusesBecomesTheNearestItTakes)
{
    const ClipSpec recipe{.fileName = "ten.avi", .formatName = "avi", .videoCodec = "mpeg4", .fps = 10, .seconds = 1};
    const MediaFacts out = Convert(ClipFile(recipe), "ten.mpg", Options("mpeg1video", ""));
    ASSERT_TRUE(out.opened);
    ASSERT_NE(out.Of(AVMEDIA_TYPE_VIDEO), nullptr);
    EXPECT_EQ(av_cmp_q(out.Of(AVMEDIA_TYPE_VIDEO)->realRate, AVRational{24000, 1001}), 0)
        << out.Of(AVMEDIA_TYPE_VIDEO)->realRate.num << "/" << out.Of(AVMEDIA_TYPE_VIDEO)->realRate.den;
}

struct TOddSizeCase {
    const char* output;
    const char* videoCodec;
    int width;
    int height;
};

void PrintTo(const TOddSizeCase& c, std::ostream* out)
{
    *out << c.videoCodec;
}

class OddSizeTest : public RealWorldShapesTest, public ::testing::WithParamInterface<TOddSizeCase> {};

// An odd size is kept where the encoder takes it, and rounded down only in
// the side the encoder refuses.
TEST_P(OddSizeTest, RoundedOnlyWhereTheEncoderRefuses)
{
    const TOddSizeCase c = GetParam();
    const ClipSpec recipe{
        .fileName = "odd.avi", .formatName = "avi", .videoCodec = "mpeg4", .width = 321, .height = 241, .seconds = 0.4};
    const MediaFacts out = Convert(ClipFile(recipe), c.output, Options(c.videoCodec, ""));
    ASSERT_TRUE(out.opened);
    ASSERT_NE(out.Of(AVMEDIA_TYPE_VIDEO), nullptr);
    EXPECT_EQ(out.Of(AVMEDIA_TYPE_VIDEO)->width, c.width);
    EXPECT_EQ(out.Of(AVMEDIA_TYPE_VIDEO)->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Encoders, OddSizeTest,
                         ::testing::Values(TOddSizeCase{"odd_mpeg4.avi", "mpeg4", 321, 241},
                                           TOddSizeCase{"odd_mpeg2.mpg", "mpeg2video", 321, 241},
                                           TOddSizeCase{"odd_wmv2.wmv", "wmv2", 320, 241},
                                           TOddSizeCase{"odd_x264.mp4", "libx264", 320, 240}),
                         [](const ::testing::TestParamInfo<TOddSizeCase>& info) {
                             return std::string(info.param.videoCodec);
                         });

} // namespace
} // namespace tovrel::test
