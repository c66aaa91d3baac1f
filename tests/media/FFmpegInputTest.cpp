// Opening a job's inputs: the pending options primed from the file's streams,
// the failures a file causes, and files with more streams than the old tables.
#include "media/transcode/FFmpegInput.h"
#include "FFmpegInputTestSupport.h"
#include "FFmpegTestFolder.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/engine/FFmpegTasks.h"
#include "media/loader/FFmpegLoaderEntries.h"

#include <filesystem>

namespace tovrel::test {
namespace {

using test::media::Fixture;

// Each test starts from the job that SetUp builds with room for four files.
class FFmpegInputTest : public TMediaJobTest {};

TEST_F(FFmpegInputTest, AnInputPrimesThePendingVideoAndAudioOptions)
{
    // The AVI fixture gives 320x240 YUV420P at 25/1 fps and 44.1 kHz stereo, and one decoder entry
    // for each of its two streams.
    OpenInput(Fixture::Mpeg4Mp3Avi);
    EXPECT_EQ(job->nb_input_files(), 1);
    ASSERT_NE(job->Finput_files[0], nullptr);
    EXPECT_EQ(job->Fframe_width, 320);
    EXPECT_EQ(job->Fframe_height, 240);
    EXPECT_FLOAT_EQ(job->Fframe_aspect_ratio, 320.0f / 240.0f);
    EXPECT_EQ(job->Fframe_pix_fmt, AV_PIX_FMT_YUV420P);
    EXPECT_EQ(job->Fframe_rate.num, 25);
    EXPECT_EQ(job->Fframe_rate.den, 1);
    EXPECT_EQ(job->Faudio_sample_rate, 44100);
    EXPECT_EQ(job->Faudio_channels, 2);
    EXPECT_EQ(job->Fnb_icodecs, 2);
    // 2e6 is two seconds in the library's microsecond time base; the tolerance allows 10 percent.
    EXPECT_NEAR(double(job->FTotalOutputDuration), 2e6, 2e5);
}

TEST_F(FFmpegInputTest, TheLongerOfTwoInputsGivesTheTotalAndTheLastInputThePendingOptions)
{
    OpenInput(Fixture::Mpeg4Mp3Avi); // 2 s, 44.1 kHz stereo
    OpenInput(Fixture::PcmWav);      // 1 s
    EXPECT_EQ(job->nb_input_files(), 2);
    // The total stays at about two seconds after the one-second WAV is added, while the sample
    // format now comes from the WAV.
    EXPECT_NEAR(double(job->FTotalOutputDuration), 2e6, 2e5);
    EXPECT_EQ(job->Faudio_sample_fmt, AV_SAMPLE_FMT_S16);
}

TEST_F(FFmpegInputTest, AFileWithMoreStreamsThanTheOldTablesOpensWithAnEntryPerStream)
{
    // A job sized for a single file still opens all 22 streams, giving one decoder entry for each
    // stream under that file's single ForcedDecoders row.
    NewJob(1);
    ASSERT_TRUE(job->OpenInputFile(PathOf(Fixture::ManyStreams))) << job->LastErrMsg();
    EXPECT_EQ(job->Fnb_icodecs, 22);
    ASSERT_EQ(media->State().ForcedDecoders.size(), 1u);
    EXPECT_EQ(media->State().ForcedDecoders[0].size(), 22u);
}

TEST_F(FFmpegInputTest, ForcedDecodersAreKeptPerFileAndStream)
{
    // The forced decoder is set before either input, so it applies to the audio streams of the
    // first file only.
    job->ParseOption("acodec", "mp3float");
    OpenInput(Fixture::ManyStreams);
    OpenInput(Fixture::Mpeg4Mp3Avi);
    const auto& decoders = media->State().ForcedDecoders;
    ASSERT_EQ(decoders.size(), 2u);
    const AVFormatContext* many = job->Finput_files[0];
    for (unsigned i = 0; i < many->nb_streams; ++i) {
        const bool audio = many->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        ASSERT_EQ(decoders[0][i] != nullptr, audio) << "stream " << i;
        if (audio) {
            EXPECT_STREQ(decoders[0][i]->name, "mp3float");
        }
    }
    // The forced name belonged to the first input only.
    for (const AVCodec* decoder : decoders[1])
        EXPECT_EQ(decoder, nullptr);
    // The pending audio codec name is cleared once it has been used, which is why the second
    // file's row holds only null entries.
    EXPECT_TRUE(job->Faudio_codec_name.empty());
}

TEST_F(FFmpegInputTest, AStartBeyondTheEndOpensAndIsConsumed)
{
    job->SetVerbose(1);
    // 100000000 microseconds is 100 s, well past the two-second fixture, yet the open still
    // succeeds.
    job->SetStartTime(100000000);
    OpenInput(Fixture::Mpeg4Mp3Avi);
    EXPECT_EQ(job->Fstart_time, 0);
    // The pending start time is moved into the input's timestamp offset, shifted by the file's own
    // start_time, and then reset to 0.
    EXPECT_EQ(job->Finput_files_ts_offset[0], -100000000 - job->Finput_files[0]->start_time);
}

// A broadcast opened by its program: the program's streams stay, the program
// id is used up, and its data stream (cue messages) gets no decoder entry.
TEST_F(FFmpegInputTest, ABroadcastOpensByItsProgramWithNoEntryForItsDataStream)
{
    // Selecting program 1 keeps all three streams, resets the pending program id to 0, and leaves
    // the data stream without a decoder entry, so only 2 are counted.
    job->ParseOption("programid", "1");
    ASSERT_TRUE(job->OpenInputFile(PathOf(Fixture::CuedBroadcastTs))) << job->LastErrMsg();
    EXPECT_EQ(job->Fopt_programid, 0);
    const AVFormatContext* input = job->Finput_files[0];
    ASSERT_EQ(input->nb_streams, 3u);
    for (unsigned i = 0; i < input->nb_streams; ++i)
        EXPECT_NE(input->streams[i]->discard, AVDISCARD_ALL) << i;
    EXPECT_EQ(job->Fnb_icodecs, 2);
}

// Stream parameters that cannot be found in a file, while it lives.
class TUnreadableStreamInfo {
public:
    // Swaps the library entry for one that always reports AVERROR_INVALIDDATA and restores the
    // saved pointer when the object leaves scope; copying is deleted so that happens once.
    TUnreadableStreamInfo() : library_(FF.avformat_find_stream_info)
    {
        FF.avformat_find_stream_info = [](AVFormatContext*, AVDictionary**) { return AVERROR_INVALIDDATA; };
    }
    ~TUnreadableStreamInfo() { FF.avformat_find_stream_info = library_; }
    TUnreadableStreamInfo(const TUnreadableStreamInfo&) = delete;
    TUnreadableStreamInfo& operator=(const TUnreadableStreamInfo&) = delete;

private:
    decltype(FF.avformat_find_stream_info) library_;
};

// A broadcast whose program was chosen before its stream parameters failed:
// the program id is used up all the same, and the next input is read whole.
TEST_F(FFmpegInputTest, AProgramIdIsUsedUpOnceItsProgramIsChosen)
{
    const std::string path = PathOf(Fixture::CuedBroadcastTs);
    job->ParseOption("programid", "1");
    {
        TUnreadableStreamInfo unreadable;
        EXPECT_FALSE(job->OpenInputFile(path));
    }
    EXPECT_EQ(job->LastErrMsg(), path + ": could not find codec parameters");
    // The program id is reset even though the open failed after the program had been chosen.
    EXPECT_EQ(job->Fopt_programid, 0);
    OpenInput(Fixture::Mpeg4Mp3Avi);
    // Two entries for the AVI show that no leftover program filter was applied to the next input.
    EXPECT_EQ(job->Fnb_icodecs, 2);
}

TEST_F(FFmpegInputTest, AUnicodeNameOpens)
{
    OpenInput(Fixture::ChineseName);
    EXPECT_EQ(job->Fframe_width, 320);
}

TEST_F(FFmpegInputTest, TheTaskComponentAddsFixturesThroughTheMediaTranscoder)
{
    TTestFolder folder;
    TFFmpegTasks tasks;
    // The factory lets each task build a real media transcoder.
    tasks.SetTranscoderFactory([] { return std::make_unique<TMediaTranscoder>(); });
    tasks.SetCustomMaxFiles(1);
    // AddTask returns the new task's index, or -1 with LastErrMsg set.
    const int task = tasks.AddTask(PathOf(Fixture::ManyStreams), "");
    ASSERT_GE(task, 0) << tasks.LastErrMsg();
    TAVProbe* probe = tasks.GetTaskProbe(task, 0);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->VideoStreamCount(), 1);
    // The probe's counts, 1 video and 21 audio, add up to the 22 streams seen in the job test
    // above.
    EXPECT_EQ(probe->AudioStreamCount(), 21);
    // Using the input file as its own output is refused with a message that names the clash.
    EXPECT_FALSE(tasks.SetOutputFile(task, PathOf(Fixture::ManyStreams), ""));
    EXPECT_NE(tasks.LastErrMsg().find("is the input file"), std::string::npos) << tasks.LastErrMsg();
    EXPECT_TRUE(tasks.SetOutputFile(task, folder.Path("out.mkv"), "")) << tasks.LastErrMsg();
    EXPECT_EQ(tasks.AddTask(PathOf(Fixture::NotMedia), ""), -1);
    // For a file that is not media, the error text starts with the path followed by ": ".
    EXPECT_EQ(tasks.LastErrMsg().rfind(PathOf(Fixture::NotMedia) + ": ", 0), 0u) << tasks.LastErrMsg();
}

struct TInputFailure {
    const char* option;
    const char* value;
    Fixture fixture;
    // When message is empty, only that prefix is checked, because the rest is the library's own
    // error text.
    std::string message; // empty: the file name and the library's error text
};

// Each case gets a fresh job, and the checks after it show that a failed open leaves no input slot
// filled and clears the forced codec names.
TEST_F(FFmpegInputTest, FailuresReportTheirTextAndLeaveNoInput)
{
    const TInputFailure cases[] = {
        {"acodec", "libmp3lame", Fixture::Mpeg4Mp3Avi, "Unknown decoder 'libmp3lame'"},
        {"vcodec", "mp3", Fixture::Mpeg4Mp3Avi, "Invalid decoder type 'mp3'"},
        {"programid", "7", Fixture::Mpeg4Mp3Avi, "Specified program id not found"},
        {"", "", Fixture::NotMedia, ""},
    };
    for (const TInputFailure& failure : cases) {
        NewJob();
        // An empty option name means the case needs no option before the open.
        if (*failure.option)
            job->ParseOption(failure.option, failure.value);
        const std::string path = PathOf(failure.fixture);
        EXPECT_FALSE(job->OpenInputFile(path)) << failure.value;
        if (failure.message.empty())
            EXPECT_EQ(job->LastErrMsg().rfind(path + ": ", 0), 0u) << job->LastErrMsg();
        else
            EXPECT_EQ(job->LastErrMsg(), failure.message);
        EXPECT_EQ(job->nb_input_files(), 0);
        EXPECT_EQ(job->Finput_files[0], nullptr);
        EXPECT_TRUE(job->Fvideo_codec_name.empty() && job->Faudio_codec_name.empty());
    }
    // This check reuses the job left by the last case and expects the system's text after the
    // path.
    const std::string missing = (std::filesystem::temp_directory_path() / "tovrel-no-such-input.avi").string();
    EXPECT_FALSE(job->OpenInputFile(missing));
    EXPECT_EQ(job->LastErrMsg(), missing + ": No such file or directory");
}

// An unknown forced format makes the open throw rather than return false, and no input is counted.
TEST_F(FFmpegInputTest, AnUnknownForcedFormatRaises)
{
    job->SetFormat("no_such_format");
    try {
        job->OpenInputFile(PathOf(Fixture::Mpeg4Mp3Avi));
        FAIL() << "no exception";
    } catch (const FFmpegException& e) {
        EXPECT_STREQ(e.what(), "Unknown input format: \"no_such_format\"");
    }
    EXPECT_EQ(job->nb_input_files(), 0);
}

TEST(FFmpegInputAspect, FrameAspectRatioFollowsTheSampleAspectRatio)
{
    // A sample aspect ratio of 0 gives width over height; 640/480 is 4/3, and a ratio of 4/3
    // scales that to 16/9.
    EXPECT_FLOAT_EQ(FrameAspectRatio(640, 480, 0, 1), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(FrameAspectRatio(640, 480, 4, 3), 16.0f / 9.0f);
    // With no usable size, the ratio is 4/3, or the sample aspect ratio alone when one is given,
    // as in 3/2 giving 1.5.
    EXPECT_FLOAT_EQ(FrameAspectRatio(0, 0, 0, 0), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(FrameAspectRatio(0, 480, 3, 2), 1.5f);
}

} // namespace
} // namespace tovrel::test
