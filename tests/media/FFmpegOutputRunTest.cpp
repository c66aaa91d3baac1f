// A whole run through the real transcoder, seen from the output side: the
// progress records and the audio length against the video's.
#include "FFmpegInputTestSupport.h"
#include "FFmpegTestFolder.h"
#include "support/FFmpegHandles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace tovrel::test {
namespace {

struct TProgressRecord {
    int fileIndex;
    std::int64_t size, duration;
};

struct TSpan {
    std::int64_t start = INT64_MAX, end = 0; // microseconds
};

// The first packet's start and the last packet's end of a stream type.
TSpan StreamSpan(const std::string& path, AVMediaType type)
{
    TSpan span;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0)
        return span;
    test::media::InputFormatPtr input(raw);
    avformat_find_stream_info(input.get(), nullptr);
    test::media::PacketPtr packet(av_packet_alloc());
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        const AVStream* st = input->streams[packet->stream_index];
        if (st->codecpar->codec_type == type && packet->pts != AV_NOPTS_VALUE) {
            span.end = std::max(span.end, av_rescale_q(packet->pts + packet->duration, st->time_base, AV_TIME_BASE_Q));
            span.start = std::min(span.start, av_rescale_q(packet->pts, st->time_base, AV_TIME_BASE_Q));
        }
        av_packet_unref(packet.get());
    }
    return span;
}

// One second of silent 16-bit stereo PCM in NUT, in 25 packets, whose sixth
// packet holds 3 bytes, less than one sample: that packet fails to decode.
void WritePcmWithABadPacket(const std::string& path)
{
    AVFormatContext* raw = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&raw, nullptr, "nut", path.c_str()), 0);
    test::media::OutputFormatPtr output(raw);
    AVStream* st = avformat_new_stream(output.get(), nullptr);
    st->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    st->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    st->codecpar->sample_rate = 44100;
    st->codecpar->format = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&st->codecpar->ch_layout, 2);
    st->codecpar->block_align = 4;
    st->time_base = {1, 44100};
    ASSERT_GE(avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(output.get(), nullptr), 0);
    constexpr int kSamples = 1764;
    for (int i = 0; i < 25; ++i) {
        test::media::PacketPtr packet(av_packet_alloc());
        ASSERT_GE(av_new_packet(packet.get(), i == 5 ? 3 : kSamples * 4), 0);
        std::memset(packet->data, 0, static_cast<std::size_t>(packet->size));
        packet->pts = packet->dts = i * kSamples;
        packet->duration = kSamples;
        ASSERT_GE(av_write_frame(output.get(), packet.get()), 0);
    }
    ASSERT_GE(av_write_trailer(output.get()), 0);
}

class OutputRunTest : public TMediaJobTest {
protected:
    TTestFolder folder;
};

// A float-audio encoder with audio sync: progress records come in order with
// growing size and time, the last for input -1; the audio ends within one
// encoder frame of the video, beside the encoder's own priming frame (the
// muxer starts the audio that much before the video).
TEST_F(OutputRunTest, ProgressAndAudioLengthOfARun)
{
    OpenInput(test::media::Fixture::Mpeg4Mp3Avi); // 2 s
    job->ParseOption("vcodec", "mpeg4");
    job->ParseOption("acodec", "aac");
    job->SetAudioSyncMethod(1);
    job->ReportInterval = 0;
    std::vector<TProgressRecord> records;
    job->FOnProgress = [&](TCustomFFmpeg*, std::int32_t fileIndex, std::int32_t, std::int32_t, float, float,
                           std::int64_t size, std::int64_t duration, std::int64_t) {
        records.push_back({fileIndex, size, duration});
    };
    const std::string out = folder.Path("out.mkv");
    ASSERT_GE(job->OpenOutputFile(out, false), 1) << job->LastErrMsg();
    EXPECT_EQ(job->StartConvert(false, TThreadPriority::tpNormal), nullptr);
    ASSERT_FALSE(job->FatalException()) << job->FatalMessage();

    ASSERT_GE(records.size(), 3u);
    for (std::size_t i = 1; i < records.size(); ++i) {
        EXPECT_GE(records[i].size, records[i - 1].size);
        EXPECT_GE(records[i].duration, records[i - 1].duration);
    }
    EXPECT_EQ(records.back().fileIndex, -1);
    EXPECT_GT(records.back().size, records.front().size);
    EXPECT_GT(records.back().duration, records.front().duration);

    const TSpan video = StreamSpan(out, AVMEDIA_TYPE_VIDEO);
    const TSpan audio = StreamSpan(out, AVMEDIA_TYPE_AUDIO);
    const double frame = 1024 * 1000000.0 / 44100;
    EXPECT_NEAR(double(video.end - video.start), 2000000.0, 40000.0);
    EXPECT_NEAR(double(video.start - audio.start), frame, 1000.0);
    EXPECT_GE(audio.end, video.end);
    EXPECT_LE(double(audio.end - video.end), 2 * frame);
}

// Opening an output gives the number of output files after it: a join of
// two inputs lists its one file once per input; a failure gives -1.
TEST_F(OutputRunTest, OpeningAnOutputCountsTheOutputFiles)
{
    OpenInput(test::media::Fixture::Mpeg4Mp3Avi);
    OpenInput(test::media::Fixture::ChineseName);
    const std::string unknown = folder.Path("out.nosuchformat");
    EXPECT_EQ(job->OpenOutputFile(unknown, false), -1);
    EXPECT_EQ(job->LastErrMsg(), "Unable to find a suitable output format for '" + unknown + "'");
    EXPECT_EQ(job->OpenOutputFile(folder.Path("joined.avi"), true), 2) << job->LastErrMsg();
}

// The last record of a finished run reaches the clip's whole length: the
// last packet's duration counts (MP4 keeps a fine time base, so a missing
// frame shows; the end must lie within half a frame).
TEST_F(OutputRunTest, TheFinalRecordReachesTheClipsDuration)
{
    OpenInput(test::media::Fixture::Mpeg4Mp3Avi); // 2 s at 25 frames a second
    job->ParseOption("vcodec", "mpeg4");
    job->ParseOption("acodec", "aac");
    std::vector<TProgressRecord> records;
    job->FOnProgress = [&](TCustomFFmpeg*, std::int32_t fileIndex, std::int32_t, std::int32_t, float, float,
                           std::int64_t size, std::int64_t duration, std::int64_t) {
        records.push_back({fileIndex, size, duration});
    };
    ASSERT_GE(job->OpenOutputFile(folder.Path("out.mp4"), false), 1) << job->LastErrMsg();
    EXPECT_EQ(job->StartConvert(false, TThreadPriority::tpNormal), nullptr);
    ASSERT_TRUE(job->Finished()) << job->FatalMessage();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().fileIndex, -1);
    EXPECT_NEAR(double(records.back().duration), 2000000.0, 40000.0 / 2);
}

// The size limit is the first output file's: a second output that grows past
// it first is written whole, and so is the first while it stays within it.
TEST_F(OutputRunTest, TheSizeLimitIsTheFirstOutputFilesOnly)
{
    OpenInput(test::media::Fixture::Mpeg4Mp3Avi);
    job->Flimit_filesize = 100000;
    const std::string small = folder.Path("small.avi");
    const std::string large = folder.Path("large.avi");
    for (const auto& [name, qscale] : {std::pair{small, "31"}, std::pair{large, "1"}}) {
        job->ParseOption("vcodec", "mpeg4");
        job->ParseOption("qscale", qscale);
        job->ParseOption("an", "1");
        ASSERT_GE(job->OpenOutputFile(name, false), 1) << job->LastErrMsg();
    }
    EXPECT_EQ(job->StartConvert(false, TThreadPriority::tpNormal), nullptr);
    ASSERT_TRUE(job->Finished()) << job->FatalMessage();
    EXPECT_LT(std::filesystem::file_size(small), 100000u);
    EXPECT_GT(std::filesystem::file_size(large), 100000u);
    for (const std::string& name : {small, large})
        EXPECT_NEAR(double(StreamSpan(name, AVMEDIA_TYPE_VIDEO).end), 2000000.0, 40000.0) << name;
}

// A packet that fails to decode is logged and given up, and the run goes on;
// with "xerror" it fails the run with the same words.
TEST_F(OutputRunTest, ADecodeFailureIsLoggedOrWithXerrorFailsTheRun)
{
    const std::string input = folder.Path("bad_packet.nut");
    WritePcmWithABadPacket(input);
    const std::string message = "Error while decoding stream #0.0 (Audio)";
    for (const bool exitOnError : {false, true}) {
        NewJob();
        ClearLog();
        ASSERT_TRUE(job->OpenInputFile(input)) << job->LastErrMsg();
        if (exitOnError)
            job->ParseOption("xerror", "");
        ASSERT_GE(job->OpenOutputFile(folder.Path(exitOnError ? "stopped.wav" : "whole.wav"), false), 1)
            << job->LastErrMsg();
        EXPECT_EQ(job->StartConvert(false, TThreadPriority::tpNormal), nullptr);
        if (exitOnError) {
            EXPECT_FALSE(job->Finished());
            EXPECT_EQ(job->FatalMessage(), message);
        } else {
            EXPECT_TRUE(job->Finished()) << job->FatalMessage();
            EXPECT_TRUE(Logged(llVerbose, message));
            const TSpan audio = StreamSpan(folder.Path("whole.wav"), AVMEDIA_TYPE_AUDIO);
            EXPECT_NEAR(double(audio.end - audio.start), 960000.0, 40000.0);
        }
    }
}

} // namespace
} // namespace tovrel::test
