/*
 * Tests that check the generated fixtures and the clip cache. OpenMedia opens and probes a file.
 * DecodeAll gives every stream its own StreamDecoder, routes each packet by its stream index, then
 * flushes every decoder and collects picture and sample counts, runs of picture sizes, and whether
 * the decoding stamps rose. The fixture tests use the shared cache, so the first test to ask for a
 * fixture generates it. The cache tests use a ScratchFolder, which is emptied before and after, so
 * that they start with nothing generated.
 */
#include "support/TestMedia.h"
#include "support/FFmpegHandles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <latch>
#include <map>
#include <thread>
#include <vector>

namespace tovrel::test::media {
namespace {

namespace fs = std::filesystem;

// Returns null when the file does not open or its streams cannot be probed. `input` owns the
// context before probing, so a failed probe still frees it.
InputFormatPtr OpenMedia(const fs::path& file)
{
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0)
        return nullptr;
    InputFormatPtr input(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return nullptr;
    return input;
}

// One run of pictures that share a size. `firstFrame` is the index of the run's first picture.
// Defaulted equality lets whole vectors of runs be compared.
struct SizeRun {
    int width = 0;
    int height = 0;
    int firstFrame = 0;
    bool operator==(const SizeRun&) const = default;
};

// What decoding one stream from start to end yielded.
struct StreamResult {
    int pictures = 0;
    long long samples = 0;
    std::vector<SizeRun> sizes; // a new run each time the picture size changes
    bool dtsIncreasing = true;
    // These stay AV_NOPTS_VALUE until a packet that carries a DTS arrives.
    int64_t firstDts = AV_NOPTS_VALUE;
    int64_t lastDts = AV_NOPTS_VALUE;
};

class StreamDecoder {
public:
    // A stream with no decoder records a failure and leaves `context_` null. Decode then ignores
    // its packets, and its result stays empty.
    explicit StreamDecoder(const AVStream& stream)
    {
        const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
        EXPECT_NE(codec, nullptr);
        if (!codec)
            return;
        context_.reset(avcodec_alloc_context3(codec));
        EXPECT_GE(avcodec_parameters_to_context(context_.get(), stream.codecpar), 0);
        EXPECT_GE(avcodec_open2(context_.get(), codec, nullptr), 0);
    }

    void Decode(const AVPacket* packet)
    {
        if (!context_)
            return;
        if (packet && packet->dts != AV_NOPTS_VALUE) {
            // The comparison is strict, so two packets with the same stamp (paired audio stamps)
            // clear the flag. The first packet compares against AV_NOPTS_VALUE, the smallest
            // int64_t, and always passes.
            result_.dtsIncreasing = result_.dtsIncreasing && packet->dts > lastDts_;
            lastDts_ = packet->dts;
            if (result_.firstDts == AV_NOPTS_VALUE)
                result_.firstDts = packet->dts;
            result_.lastDts = packet->dts;
        }
        // A null packet starts the flush, after which the loop drains the frames the decoder was
        // still holding.
        EXPECT_GE(avcodec_send_packet(context_.get(), packet), 0);
        // Every frame this packet released is counted. `frame_` is unreferenced after each frame
        // so it can be reused.
        while (avcodec_receive_frame(context_.get(), frame_.get()) >= 0) {
            Count(*frame_);
            av_frame_unref(frame_.get());
        }
    }

    const StreamResult& Result() const { return result_; }

private:
    void Count(const AVFrame& frame)
    {
        // Audio counts only samples. Sizes and pictures are tracked for video.
        if (context_->codec_type == AVMEDIA_TYPE_AUDIO) {
            result_.samples += frame.nb_samples;
            return;
        }
        // For example, 25 pictures at 320x240 followed by 176x144 give {320, 240, 0} and {176,
        // 144, 25}.
        if (result_.sizes.empty() || result_.sizes.back().width != frame.width ||
            result_.sizes.back().height != frame.height)
            result_.sizes.push_back({frame.width, frame.height, result_.pictures});
        ++result_.pictures;
    }

    CodecContextPtr context_;
    FramePtr frame_{av_frame_alloc()};
    int64_t lastDts_ = AV_NOPTS_VALUE;
    StreamResult result_;
};

std::vector<StreamResult> DecodeAll(AVFormatContext& input)
{
    std::vector<std::unique_ptr<StreamDecoder>> decoders;
    // There is one decoder per stream, in stream order, so a packet's stream_index selects its
    // decoder directly.
    for (unsigned i = 0; i < input.nb_streams; ++i)
        decoders.push_back(std::make_unique<StreamDecoder>(*input.streams[i]));
    PacketPtr packet(av_packet_alloc());
    while (av_read_frame(&input, packet.get()) >= 0) {
        decoders[packet->stream_index]->Decode(packet.get());
        av_packet_unref(packet.get());
    }
    std::vector<StreamResult> results;
    for (auto& decoder : decoders) {
        // Flushing after the last packet collects frames still held back by reordering or decoder
        // delay.
        decoder->Decode(nullptr);
        results.push_back(decoder->Result());
    }
    return results;
}

// Maps an encoder name to its codec id, or AV_CODEC_ID_NONE when no such encoder exists, so a
// recipe can be compared with what the stream reports.
AVCodecID EncoderCodecId(const std::string& encoder)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder.c_str());
    return codec ? codec->id : AV_CODEC_ID_NONE;
}

// A cache folder of its own for tests that must start with nothing generated.
class ScratchFolder {
public:
    // The process id and the name keep parallel test processes and tests apart. Removing the
    // folder first means a leftover from an earlier run cannot count as already generated.
    explicit ScratchFolder(const std::string& name)
        : path_(fs::temp_directory_path() / ("tovrel-support-" + std::to_string(::getpid()) + "-" + name))
    {
        fs::remove_all(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

    // The search is recursive because each cached file sits in its own hash-named subfolder.
    std::vector<fs::path> Files() const
    {
        std::vector<fs::path> files;
        if (fs::exists(path_))
            for (const auto& entry : fs::recursive_directory_iterator(path_))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        return files;
    }

private:
    fs::path path_;
};

class ClipFixtureTest : public testing::TestWithParam<Fixture> {};

TEST_P(ClipFixtureTest, HasTheRecipesStreamsAndDecodesWhole)
{
    // Only clip fixtures are instantiated below, so dereferencing the optional recipe is sound
    // here.
    const ClipSpec recipe = *FixtureClip(GetParam());
    const fs::path file = FixturePath(GetParam());
    EXPECT_EQ(file.filename().string(), recipe.fileName);
    const InputFormatPtr input = OpenMedia(file);
    ASSERT_NE(input, nullptr) << file;

    // Duration is in AV_TIME_BASE units. A quarter-second tolerance absorbs container and encoder
    // rounding.
    EXPECT_NEAR(static_cast<double>(input->duration) / AV_TIME_BASE, recipe.seconds, 0.25);
    const int videoStreams = recipe.videoCodec.empty() ? 0 : 1;
    // One video stream plus every audio stream; for ManyStreams that is 1 + 21 = 22.
    ASSERT_EQ(input->nb_streams, static_cast<unsigned>(videoStreams + recipe.AudioStreamCount()));

    const std::vector<StreamResult> results = DecodeAll(*input);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        SCOPED_TRACE("stream " + std::to_string(i));
        const AVCodecParameters& codecpar = *input->streams[i]->codecpar;
        const StreamResult& result = results[i];
        EXPECT_TRUE(result.dtsIncreasing);
        if (static_cast<int>(i) < videoStreams) {
            EXPECT_EQ(codecpar.codec_type, AVMEDIA_TYPE_VIDEO);
            EXPECT_EQ(codecpar.codec_id, EncoderCodecId(recipe.videoCodec));
            EXPECT_EQ(codecpar.width, recipe.width);
            EXPECT_EQ(codecpar.height, recipe.height);
            EXPECT_EQ(result.pictures, recipe.FrameCount());
            // One frame apart from first to last: a gap would shift every picture late.
            EXPECT_EQ(
                av_rescale_q(result.lastDts - result.firstDts, input->streams[i]->time_base, AVRational{1, recipe.fps}),
                recipe.FrameCount() - 1);
        } else {
            EXPECT_EQ(codecpar.codec_type, AVMEDIA_TYPE_AUDIO);
            EXPECT_EQ(codecpar.codec_id, EncoderCodecId(recipe.audioCodec));
            EXPECT_EQ(codecpar.ch_layout.nb_channels, recipe.channels);
            EXPECT_EQ(codecpar.sample_rate, recipe.sampleRate);
            // Encoder priming and padding may add up to a few frames.
            EXPECT_NEAR(result.samples, recipe.SampleCount(), recipe.sampleRate / 10);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ClipFixtureTest,
                         testing::Values(Fixture::Mpeg4Mp3Avi, Fixture::H264AacMp4, Fixture::Mp3Audio, Fixture::PcmWav,
                                         Fixture::SizeChange, Fixture::ManyStreams, Fixture::ChineseName,
                                         Fixture::KeyFrameEvery10, Fixture::OldCaptureAvi, Fixture::PortraitPhoneMp4),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             // The enumerator's name becomes the test's name, for example
                             // Fixtures/ClipFixtureTest.HasTheRecipesStreamsAndDecodesWhole/PcmWav.
                             return std::string(FixtureName(info.param));
                         });

TEST(TestMediaFixtures, WildShapesCarryWhatTheySay)
{
    const InputFormatPtr old = OpenMedia(FixturePath(Fixture::OldCaptureAvi));
    ASSERT_NE(old, nullptr);
    // The container must report the declared 1000000/66667 rate, not 15/1.
    EXPECT_EQ(old->streams[0]->r_frame_rate.num, 1000000);
    EXPECT_EQ(old->streams[0]->r_frame_rate.den, 66667);

    const InputFormatPtr portrait = OpenMedia(FixturePath(Fixture::PortraitPhoneMp4));
    ASSERT_NE(portrait, nullptr);
    // Rotation must show up as display-matrix side data on the video stream.
    EXPECT_NE(av_stream_get_side_data(portrait->streams[0], AV_PKT_DATA_DISPLAYMATRIX, nullptr), nullptr);

    // The sound's stamps run back once, at a second, and the rest decodes whole.
    const ClipSpec restart = *FixtureClip(Fixture::RestartingSurroundMkv);
    const InputFormatPtr restarting = OpenMedia(FixturePath(Fixture::RestartingSurroundMkv));
    ASSERT_NE(restarting, nullptr);
    const std::vector<StreamResult> results = DecodeAll(*restarting);
    // Stream 0 is the video and stream 1 is the audio.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].dtsIncreasing);
    EXPECT_FALSE(results[1].dtsIncreasing);
    // If the audio stamps restart at 1 s in a 2 s clip, the last audio stamp lies near 1 s, below
    // the 1.5 s bound.
    EXPECT_LT(av_q2d(restarting->streams[1]->time_base) * double(results[1].lastDts), restart.seconds - 0.5);
    EXPECT_NEAR(results[1].samples, restart.SampleCount(), restart.sampleRate / 10);

    // Laced sound blocks: every second packet repeats the stamp before it.
    const InputFormatPtr laced = OpenMedia(FixturePath(Fixture::Vp8VorbisWebm));
    ASSERT_NE(laced, nullptr);
    const std::vector<StreamResult> lacedResults = DecodeAll(*laced);
    ASSERT_EQ(lacedResults.size(), 2u);
    EXPECT_TRUE(lacedResults[0].dtsIncreasing);
    EXPECT_FALSE(lacedResults[1].dtsIncreasing);

    const fs::path cut = FixturePath(Fixture::CutMkv);
    // The same recipe with keptFraction 1 has a different key, so it yields the whole file to
    // compare against.
    EXPECT_LT(fs::file_size(cut), fs::file_size(ClipPath([] {
                  ClipSpec whole = *FixtureClip(Fixture::CutMkv);
                  whole.keptFraction = 1;
                  return whole;
              }())));
}

TEST(TestMediaFixtures, SizeChangeClipDecodesAtBothSizes)
{
    const InputFormatPtr input = OpenMedia(FixturePath(Fixture::SizeChange));
    ASSERT_NE(input, nullptr);
    const std::vector<StreamResult> results = DecodeAll(*input);
    // The size switch lands exactly on frame 25 of the recipe.
    const std::vector<SizeRun> expected = {{320, 240, 0}, {176, 144, 25}};
    EXPECT_EQ(results.at(0).sizes, expected);
}

// Scans the video packets of an H.264 fixture: key frames sit exactly on the gop grid
// and B-frames make presentation order differ from decoding order.
TEST(TestMediaFixtures, H264ClipsKeepTheGopGridAndReorderFrames)
{
    for (const Fixture fixture : {Fixture::H264AacMp4, Fixture::KeyFrameEvery10}) {
        const ClipSpec recipe = *FixtureClip(fixture);
        SCOPED_TRACE(recipe.fileName);
        const InputFormatPtr input = OpenMedia(FixturePath(fixture));
        ASSERT_NE(input, nullptr);
        const AVStream& video = *input->streams[0];
        // Without a start time the stamps are taken as starting at 0.
        const int64_t startPts = video.start_time == AV_NOPTS_VALUE ? 0 : video.start_time;

        std::map<int64_t, bool> keyByFrame;
        bool reordered = false;
        int64_t highestPts = INT64_MIN;
        PacketPtr packet(av_packet_alloc());
        while (av_read_frame(input.get(), packet.get()) >= 0) {
            if (packet->stream_index == 0) {
                // The stamp is converted to a picture number; a stamp one second after the start
                // maps to frame 25 at 25 fps.
                const int64_t frame = av_rescale_q(packet->pts - startPts, video.time_base, AVRational{1, recipe.fps});
                // Keyed by picture number, so colliding stamps would merge and the count check
                // below would fail.
                keyByFrame[frame] = (packet->flags & AV_PKT_FLAG_KEY) != 0;
                // Reordering is detected once a stamp is lower than one already seen, which is
                // what B-frames cause.
                reordered = reordered || packet->pts < highestPts;
                highestPts = std::max(highestPts, packet->pts);
            }
            av_packet_unref(packet.get());
        }
        ASSERT_EQ(keyByFrame.size(), static_cast<size_t>(recipe.FrameCount()));
        // A frame must be a key frame exactly when its number is a multiple of the key-frame
        // interval.
        for (const auto& [frame, key] : keyByFrame)
            EXPECT_EQ(key, frame % recipe.gop == 0) << "frame " << frame;
        EXPECT_TRUE(reordered);
    }
}

TEST(TestMediaFixtures, TruncatedFileIsTheFirstHalfAndEndsEarly)
{
    const fs::path source = FixturePath(Fixture::Mpeg4Mp3Avi);
    const fs::path truncated = FixturePath(Fixture::Truncated);
    // Exactly half, rounded down as WriteFirstHalf does.
    EXPECT_EQ(fs::file_size(truncated), fs::file_size(source) / 2);

    const InputFormatPtr input = OpenMedia(truncated);
    ASSERT_NE(input, nullptr);
    const std::vector<StreamResult> results = DecodeAll(*input);
    // The file must still open and decode some pictures, but fewer than the whole clip.
    EXPECT_GT(results.at(0).pictures, 0);
    EXPECT_LT(results.at(0).pictures, FixtureClip(Fixture::Mpeg4Mp3Avi)->FrameCount());
}

TEST(TestMediaFixtures, NotMediaFileIsTextThatDoesNotOpen)
{
    const fs::path file = FixturePath(Fixture::NotMedia);
    EXPECT_EQ(file.extension(), ".avi");
    std::ifstream in(file);
    std::string firstLine;
    std::getline(in, firstLine);
    EXPECT_EQ(firstLine, "This is a plain text file wearing a media file name.");

    // The text must fail to open or to be probed.
    EXPECT_EQ(OpenMedia(file), nullptr);
}

TEST(TestMediaCache, ConcurrentRequestsYieldOneValidFile)
{
    const ScratchFolder folder("concurrent");
    const ClipSpec recipe{.fileName = "race.avi",
                          .formatName = "avi",
                          .videoCodec = "mpeg4",
                          .audioCodec = "libmp3lame",
                          .width = 160,
                          .height = 120,
                          .seconds = 0.4};
    constexpr int kThreads = 4;
    // The latch releases all four threads together, so they race on the same uncached recipe.
    std::latch start(kThreads);
    std::vector<fs::path> paths(kThreads);
    std::vector<std::string> errors(kThreads);
    {
        // The jthreads join when this block ends, before the results are read.
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                try {
                    paths[i] = ClipPath(recipe, folder.Path());
                } catch (const std::exception& error) {
                    errors[i] = error.what();
                }
            });
        }
    }
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(errors[i], "");
        EXPECT_EQ(paths[i], paths[0]);
    }
    // Exactly one file must remain, with no temporary file from a losing thread left beside it.
    EXPECT_EQ(folder.Files(), std::vector<fs::path>{paths[0]}); // no temporary left behind

    const InputFormatPtr input = OpenMedia(paths[0]);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(DecodeAll(*input).at(0).pictures, recipe.FrameCount());
}

TEST(TestMediaCache, BadRecipesFailClearlyAndLeaveNothingBehind)
{
    struct Case {
        ClipSpec recipe;
        std::string messagePart;
    };
    // Each bad recipe is paired with a fragment that its error message must contain.
    const std::vector<Case> cases = {
        {{.fileName = "a.avi", .formatName = "avi", .videoCodec = "no_such_encoder"}, "\"no_such_encoder\" is missing"},
        {{.fileName = "b.avi", .formatName = "no_such_format", .videoCodec = "mpeg4"}, "\"no_such_format\""},
        {{.fileName = "c.mp4",
          .formatName = "mp4",
          .videoCodec = "mpeg4",
          .sizeChange = SizeChange{.atFrame = 5, .width = 160, .height = 120}},
         "cannot change size mid-stream"},
        {{.fileName = "d.mp3", .formatName = "mp3", .audioCodec = "mpeg4"}, "\"mpeg4\" encodes video, not audio"},
    };
    const ScratchFolder folder("bad-recipes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe.fileName);
        try {
            ClipPath(c.recipe, folder.Path());
            // Reaching this line means ClipPath returned instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const TestMediaError& error) {
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
        }
    }
    // Failed generations must leave no file, finished or temporary, in the folder.
    EXPECT_EQ(folder.Files(), std::vector<fs::path>{});
}

} // namespace
} // namespace tovrel::test::media
