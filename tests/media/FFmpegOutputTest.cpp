// The output side: streams made from the pending options and fitted to their
// encoders, the metadata, the output file, and the outputs that are refused.
#include "media/transcode/FFmpegOutput.h"
#include "FFmpegInputTestSupport.h"
#include "FFmpegTestFolder.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/transcode/FFmpegOutputMatch.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tovrel::test {
namespace {

using test::media::Fixture;

// When the file cannot be opened, the iterators meet at once and the result is an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FFmpegOutputTest : public TMediaJobTest {
protected:
    // A joined output appears at several indexes, one per input, all holding the same context.
    AVFormatContext* Output(int index = 0) { return job->Foutput_files[static_cast<std::size_t>(index)]; }
    const AVCodecParameters* Stream(int index, int output = 0) { return Output(output)->streams[index]->codecpar; }
    TTestFolder folder;
};

TEST_F(FFmpegOutputTest, AnOutputKeepsTheInputsParametersAndLeavesTheDiskAlone)
{
    OpenInput(Fixture::Mpeg4Mp3Avi);
    job->AddMetadata("title", "A");
    job->AddMetadata("title", "B");
    job->ParseOption("alang", "eng");
    const std::string out = folder.Path("out.avi");
    // A successful call returns at least 1, and a refusal returns -1.
    ASSERT_GE(job->OpenOutputFile(out, false), 1) << job->LastErrMsg();
    EXPECT_EQ(job->nb_output_files(), 1);
    EXPECT_FALSE(std::filesystem::exists(out)); // created when the run starts
    ASSERT_EQ(Output()->nb_streams, 2u);
    EXPECT_EQ(Stream(0)->codec_type, AVMEDIA_TYPE_VIDEO);
    EXPECT_EQ(Stream(0)->codec_id, AV_CODEC_ID_MPEG4);
    EXPECT_EQ(Stream(0)->width, 320);
    EXPECT_EQ(Stream(0)->height, 240);
    EXPECT_EQ(Stream(0)->format, AV_PIX_FMT_YUV420P);
    EXPECT_EQ(Stream(1)->codec_type, AVMEDIA_TYPE_AUDIO);
    EXPECT_EQ(Stream(1)->sample_rate, 44100);
    EXPECT_EQ(Stream(1)->ch_layout.nb_channels, 2);
    // Of a repeated key the pair given first wins; the pending pairs are consumed.
    EXPECT_STREQ(FF.av_dict_get(Output()->metadata, "title", nullptr, 0)->value, "A");
    EXPECT_TRUE(job->Fmetadata.empty());
    EXPECT_STREQ(FF.av_dict_get(Output()->streams[1]->metadata, "language", nullptr, 0)->value, "eng");
    // The pending audio language is also used up by the stream it was given to.
    EXPECT_TRUE(job->Faudio_language.empty());
    EXPECT_EQ(job->Fframe_pix_fmt, AV_PIX_FMT_NONE);
}

TEST_F(FFmpegOutputTest, StreamsFitTheirEncoders)
{
    OpenInput(Fixture::PcmWav); // 44.1 kHz s16
    job->ParseOption("ar", "32000");
    job->ParseOption("acodec", "ac3"); // float planar at 32, 44.1 or 48 kHz
    ASSERT_GE(job->OpenOutputFile(folder.Path("out.mkv"), false), 1) << job->LastErrMsg();
    ASSERT_EQ(Output()->nb_streams, 1u); // no video in the input, none in the output
    EXPECT_EQ(Stream(0)->codec_id, AV_CODEC_ID_AC3);
    // The s16 input format is not one ac3 lists, so the stream takes FLTP. The 32000 rate is
    // listed, so it is kept.
    EXPECT_EQ(Stream(0)->format, AV_SAMPLE_FMT_FLTP);
    EXPECT_EQ(Stream(0)->sample_rate, 32000);

    NewJob();
    OpenInput(Fixture::Mpeg4Mp3Avi);
    job->ParseOption("s", "720x576");
    job->ParseOption("aspect", "16:9");
    job->ParseOption("r", "24");
    job->ParseOption("vcodec", "mpeg2video"); // lists its frame rates
    // Each group reads start,end,q. A positive q sets qscale with factor 1.0, while -50 leaves
    // qscale at 0 with factor 0.5, which is 50/100.
    job->ParseOption("rc_override", "0,100,20/101,200,-50");
    job->ParseOption("an", "1");
    ASSERT_GE(job->OpenOutputFile(folder.Path("out.mpg"), false), 1) << job->LastErrMsg();
    ASSERT_EQ(Output()->nb_streams, 1u);
    // A 16:9 display at 720x576 gives a sample aspect of (16×576)/(9×720) = 9216/6480, which
    // reduces to 64/45.
    EXPECT_EQ(Stream(0)->sample_aspect_ratio.num, 64);
    EXPECT_EQ(Stream(0)->sample_aspect_ratio.den, 45);
    const AVCodecContext* codec = media->State().OutputStreams.at(0).Codec;
    EXPECT_EQ(codec->framerate.num, 24);
    ASSERT_EQ(codec->rc_override_count, 2);
    EXPECT_EQ(codec->rc_override[0].qscale, 20);
    EXPECT_FLOAT_EQ(codec->rc_override[0].quality_factor, 1.0f);
    EXPECT_EQ(codec->rc_override[1].start_frame, 101);
    EXPECT_EQ(codec->rc_override[1].qscale, 0);
    EXPECT_FLOAT_EQ(codec->rc_override[1].quality_factor, 0.5f);
}

// An output codec starts from its encoder's own defaults, and the rest from
// its kind's: libx264 keeps its rate control and closed GOPs, a video stream
// without a bit rate gets the video default (200 kbit/s, not the audio one).
TEST_F(FFmpegOutputTest, CodecsStartFromTheirEncodersDefaults)
{
    OpenInput(Fixture::Mpeg4Mp3Avi);
    job->ParseOption("vcodec", "libx264");
    job->ParseOption("acodec", "libmp3lame");
    ASSERT_GE(job->OpenOutputFile(folder.Path("x264.mkv"), false), 1) << job->LastErrMsg();
    // Options given after an output is opened apply to the next output.
    job->ParseOption("vcodec", "mpeg4");
    job->ParseOption("acodec", "copy");
    ASSERT_GE(job->OpenOutputFile(folder.Path("mpeg4.avi"), false), 1) << job->LastErrMsg();
    const std::vector<TOutputStreamRecord>& streams = media->State().OutputStreams;
    // The records run in the order the outputs were opened: 0 and 1 are the x264 and lame streams,
    // and 2 and 3 are the mpeg4 and copied streams.
    ASSERT_EQ(streams.size(), 4u);
    const AVCodecContext* x264 = streams[0].Codec;
    EXPECT_TRUE(x264->flags & AV_CODEC_FLAG_CLOSED_GOP);
    EXPECT_EQ(x264->gop_size, -1);
    EXPECT_EQ(x264->qmin, -1);
    EXPECT_EQ(x264->max_b_frames, -1);
    EXPECT_EQ(x264->bit_rate, 0);
    EXPECT_EQ(streams[2].Codec->bit_rate, 200000);
}

TEST_F(FFmpegOutputTest, AnOutputThatIsAnInputIsRefusedAndTheInputIsUntouched)
{
    const std::string input = folder.Path("source.avi");
    std::filesystem::copy_file(PathOf(Fixture::Mpeg4Mp3Avi), input);
    const std::string before = ReadAll(input);
    std::filesystem::create_symlink(input, folder.Path("link.avi"));
    ASSERT_TRUE(job->OpenInputFile(input)) << job->LastErrMsg();
    // The same file is reached three ways: its own path, a symlink to it, and a path through a
    // "sub" folder that does not exist.
    for (const std::string& same : {input, folder.Path("link.avi"), folder.Path("./sub/../source.avi")}) {
        EXPECT_EQ(job->OpenOutputFile(same, false), -1) << same;
        EXPECT_EQ(job->LastErrMsg(), "Output file '" + same + "' is the input file '" + input + "'");
    }
    EXPECT_EQ(job->nb_output_files(), 0);
    EXPECT_EQ(ReadAll(input), before);
    // Destroying the job runs its clean-up, which must not truncate or remove the input.
    job.reset(); // the clean-up must leave the input too
    EXPECT_EQ(ReadAll(input), before);
}

// Existing files compare as device and inode, anything else by the path it
// resolves to, whichever of the two names exists.
TEST(SameFileTest, ComparesFilesAndThePathsOfMissingNames)
{
    TTestFolder folder;
    const std::string file = folder.Path("file.avi");
    std::ofstream(file) << "x";
    std::filesystem::create_symlink(file, folder.Path("link.avi"));
    std::filesystem::create_symlink(folder.Path("gone.avi"), folder.Path("dangling.avi"));
    // "here" is a symlink to the folder itself, so "here/file.avi" reaches the real file through
    // it.
    std::filesystem::create_directory_symlink(folder.Path(""), folder.Path("here"));
    const struct {
        std::string first, second;
        bool same;
    } cases[] = {
        {file, folder.Path("link.avi"), true},
        {file, folder.Path("sub/../file.avi"), true},
        {folder.Path("sub/../file.avi"), file, true},
        {file, folder.Path("other.avi"), false},
        {folder.Path("other.avi"), file, false},
        {folder.Path("other.avi"), folder.Path("sub/../other.avi"), true},
        {folder.Path("other.avi"), folder.Path("else.avi"), false},
        {file, folder.Path("here/file.avi"), true},
        {file, folder.Path("here/sub/../file.avi"), true},
        {file, folder.Path("dangling.avi"), false},
        {file, folder.Path("here/new.avi"), false},
        {file, folder.Path("sub/new/../../file.avi"), true},
    };
    // Each pair is checked in the order given, and some cases also appear swapped, because the
    // result must not depend on which name exists.
    for (const auto& c : cases)
        EXPECT_EQ(SameFile(c.first, c.second), c.same) << c.first << " / " << c.second;
}

TEST_F(FFmpegOutputTest, TheManyStreamFixtureGetsAnOutput)
{
    NewJob(1);
    OpenInput(Fixture::ManyStreams);
    ASSERT_GE(job->OpenOutputFile(folder.Path("many.mkv"), false), 1) << job->LastErrMsg();
    // However many streams the input has, the output ends up with two.
    EXPECT_EQ(Output()->nb_streams, 2u);
}

// The name chooses the muxer unless a format is forced; a .vob file is a DVD
// video object, whichever muxer the library would guess for the name.
TEST_F(FFmpegOutputTest, TheMuxerFollowsTheNameOrTheForcedFormat)
{
    const struct {
        const char* fileName;
        const char* forced;
        const char* muxer;
    } cases[] = {{"out.vob", "", "vob"}, {"OUT.VOB", "", "vob"}, {"out.mpg", "", "mpeg"}, {"out.vob", "svcd", "svcd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName + std::string(" ") + c.forced);
        NewJob();
        OpenInput(Fixture::Mpeg4Mp3Avi);
        if (*c.forced)
            job->ParseOption("f", c.forced);
        ASSERT_GE(job->OpenOutputFile(folder.Path(c.fileName), false), 1) << job->LastErrMsg();
        EXPECT_STREQ(Output()->oformat->name, c.muxer);
    }
}

// A case with an empty option sets nothing. A "%s" in message is replaced with the full output
// path before comparing.
struct TOutputFailure {
    const char* option;
    const char* value;
    const char* fileName;
    std::string message;
};

TEST_F(FFmpegOutputTest, FailuresReportTheirTextAndLeaveNoFileBehind)
{
    const TOutputFailure cases[] = {
        {"", "", "out.nosuchext", "Unable to find a suitable output format for '%s'"},
        {"f", "ffm", "out.ffm", "Requested output format 'ffm' is not a suitable output format"},
        {"vcodec", "nosuch", "out.avi", "new_video_stream fail: Unknown encoder 'nosuch'"},
        {"acodec", "mpeg4", "out.avi", "new_audio_stream fail: Invalid encoder type 'mpeg4'"},
    };
    for (const TOutputFailure& failure : cases) {
        NewJob();
        OpenInput(Fixture::Mpeg4Mp3Avi);
        // The video language is set in every case so the vcodec case can show that a failed video
        // stream leaves it pending.
        job->ParseOption("vlang", "eng");
        if (*failure.option)
            job->ParseOption(failure.option, failure.value);
        const std::string out = folder.Path(failure.fileName);
        EXPECT_EQ(job->OpenOutputFile(out, false), -1) << failure.fileName;
        std::string expected = failure.message;
        if (const auto at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, out);
        EXPECT_EQ(job->LastErrMsg(), expected);
        EXPECT_EQ(job->nb_output_files(), 0);
        // After a failure the first slot is empty, and no stream records remain.
        EXPECT_EQ(job->Foutput_files[0], nullptr);
        EXPECT_TRUE(media->State().OutputStreams.empty());
        EXPECT_FALSE(std::filesystem::exists(out)) << out;
        EXPECT_TRUE(job->Fvideo_codec_name.empty() && job->Faudio_codec_name.empty());
        // A video stream that failed uses up its codec name only.
        if (std::string_view(failure.option) == "vcodec") {
            EXPECT_EQ(job->Fvideo_language, "eng");
        }
    }
    NewJob();
    OpenInput(Fixture::Mpeg4Mp3Avi);
    // The folder does not exist, so opening fails with the path and the system's error text.
    const std::string unwritable = folder.Path("no/such/folder/out.avi");
    EXPECT_EQ(job->OpenOutputFile(unwritable, false), -1);
    EXPECT_EQ(job->LastErrMsg(), unwritable + ": No such file or directory");
}

TEST_F(FFmpegOutputTest, JoinListsTheOutputOncePerInputAndAllowsNoSecondOutput)
{
    OpenInput(Fixture::Mpeg4Mp3Avi); // 2 s
    OpenInput(Fixture::PcmWav);      // 1 s
    // Passing true joins the inputs: one shared output, listed once per input. The total is 2 s +
    // 1 s = 3e6 µs, with a tolerance of 0.3 s.
    ASSERT_GE(job->OpenOutputFile(folder.Path("joined.avi"), true), 1) << job->LastErrMsg();
    EXPECT_EQ(job->nb_output_files(), 2);
    EXPECT_EQ(Output(0), Output(1));
    EXPECT_NEAR(double(job->FTotalOutputDuration), 3e6, 3e5);
    EXPECT_EQ(job->OpenOutputFile(folder.Path("second.avi"), false), -1);
    EXPECT_EQ(job->LastErrMsg(), "Cannot join more than one output file.");

    // An input of unknown length adds nothing to the total but still gets its entry.
    NewJob();
    OpenInput(Fixture::Mpeg4Mp3Avi);
    OpenInput(Fixture::PcmWav);
    OpenInput(Fixture::PcmWav);
    // The second input's length becomes unknown, so the total is 2 s + 1 s from the first and
    // third inputs, yet three entries are still listed.
    job->Finput_files[1]->duration = AV_NOPTS_VALUE;
    ASSERT_GE(job->OpenOutputFile(folder.Path("three.avi"), true), 1) << job->LastErrMsg();
    EXPECT_EQ(job->nb_output_files(), 3);
    EXPECT_NEAR(double(job->FTotalOutputDuration), 3e6, 3e5);
}

TEST_F(FFmpegOutputTest, NewStreamOptionsAddToTheLastOutput)
{
    OpenInput(Fixture::Mpeg4Mp3Avi);
    ASSERT_GE(job->OpenOutputFile(folder.Path("out.mkv"), false), 1) << job->LastErrMsg();
    job->ParseOption("acodec", "mp2");
    // newaudio adds a third stream to the already open output, using the pending mp2 codec.
    job->ParseOption("newaudio", "");
    ASSERT_EQ(Output()->nb_streams, 3u);
    EXPECT_EQ(Stream(2)->codec_id, AV_CODEC_ID_MP2);
}

TEST_F(FFmpegOutputTest, AnExistingOutputKeepsItsBytesUntilTheRunStarts)
{
    OpenInput(Fixture::Mpeg4Mp3Avi);
    const std::string out = folder.Path("out.avi");
    std::ofstream(out) << "the user's file";
    ASSERT_GE(job->OpenOutputFile(out, false), 1) << job->LastErrMsg();
    EXPECT_EQ(ReadAll(out), "the user's file");
    // Passing false runs the conversion in the calling thread, so it has finished when the call
    // returns.
    EXPECT_EQ(job->StartConvert(false, TThreadPriority::tpNormal), nullptr);
    EXPECT_TRUE(job->Finished()) << job->FatalMessage();
    EXPECT_NE(ReadAll(out), "the user's file");
}

// A name longer than 1023 bytes is written where it says, not at a cut name.
TEST_F(FFmpegOutputTest, ARunInTheCallerConvertsAndFinishes)
{
    // Five folders of 200 characters each, plus the temporary folder, push the path past 1023
    // bytes.
    std::string deep = folder.Path("");
    for (int level = 0; level < 5; ++level)
        deep += std::string(200, char('a' + level)) + "/";
    std::filesystem::create_directories(deep);
    const std::string out = deep + "out.avi";
    ASSERT_GT(out.size(), 1023u);
    OpenInput(Fixture::Mpeg4Mp3Avi);
    ASSERT_GE(job->OpenOutputFile(out, false), 1) << job->LastErrMsg();
    EXPECT_EQ(std::string(Output()->url), out);
    EXPECT_EQ(job->StartConvert(false, TThreadPriority::tpNormal), nullptr);
    EXPECT_FALSE(job->FatalException()) << job->FatalMessage();
    EXPECT_TRUE(job->Finished());
    EXPECT_GT(std::filesystem::file_size(out), 0u);
}

TEST(FFmpegOutputMatch, RatesAndFormatsSnapToWhatTheEncoderLists)
{
    static const int rates[] = {44100, 48000, 0};
    static const AVSampleFormat sampleFormats[] = {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_NONE};
    static const AVPixelFormat pixelFormats[] = {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_NONE};
    AVCodec encoder{};
    encoder.supported_samplerates = rates;
    encoder.sample_fmts = sampleFormats;
    encoder.pix_fmts = pixelFormats;
    AVCodecContext codec{};
    const struct {
        int requested;
        int chosen;
    } rateCases[] = {{32000, 44100}, {46050, 44100}, {46051, 48000}, {48000, 48000}, {96000, 48000}};
    for (const auto& c : rateCases) {
        codec.sample_rate = c.requested;
        MatchSampleRate(nullptr, &codec, &encoder);
        EXPECT_EQ(codec.sample_rate, c.chosen) << c.requested;
    }
    codec.sample_rate = 8000;
    // With no encoder given, the rate is left as it is.
    MatchSampleRate(nullptr, &codec, nullptr);
    EXPECT_EQ(codec.sample_rate, 8000);

    codec.sample_fmt = AV_SAMPLE_FMT_S16;
    MatchSampleFormat(&codec, &encoder);
    // S16 is not listed, so the only listed format, FLTP, is taken.
    EXPECT_EQ(codec.sample_fmt, AV_SAMPLE_FMT_FLTP);

    codec.codec_id = AV_CODEC_ID_MJPEG;
    codec.pix_fmt = AV_PIX_FMT_YUV420P;
    // With strict compliance at -1, MJPEG keeps YUV420P although it is not listed. At 0, the
    // stream is moved to the listed YUVJ420P.
    codec.strict_std_compliance = -1;
    MatchPixelFormat(&codec, &encoder);
    EXPECT_EQ(codec.pix_fmt, AV_PIX_FMT_YUV420P);
    codec.strict_std_compliance = 0;
    MatchPixelFormat(&codec, &encoder);
    EXPECT_EQ(codec.pix_fmt, AV_PIX_FMT_YUVJ420P);
}

// Only a rate the encoder does not list is warned of, naming the one taken;
// an encoder that lists none takes any rate.
TEST(FFmpegOutputMatch, OnlyAnUnlistedRateIsWarnedOf)
{
    // Lines logged on this thread reach the handler at once.
    TMainThread::SetCurrent();
    std::vector<std::pair<TLogLevel, std::string>> lines;
    GetFFLogger()->SetOnLog(
        [&](const void*, std::uint32_t, TLogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    static const int rates[] = {44100, 48000, 0};
    AVCodec listing{};
    listing.supported_samplerates = rates;
    AVCodec open{};
    open.name = "pcm_s16le";
    AVCodecContext codec{};
    codec.sample_rate = 32000;
    // Only this call logs, because 32000 is unlisted. The second call uses a listed rate, and the
    // third uses an encoder that lists no rates and keeps 32000.
    MatchSampleRate(nullptr, &codec, &listing);
    codec.sample_rate = 48000;
    MatchSampleRate(nullptr, &codec, &listing);
    codec.sample_rate = 32000;
    MatchSampleRate(nullptr, &codec, &open);
    // The handler is removed before the checks so that no later line reaches lines.
    GetFFLogger()->SetOnLog(nullptr);
    EXPECT_EQ(codec.sample_rate, 32000);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, llWarning);
    EXPECT_EQ(lines[0].second, "Requested sampling rate unsupported using closest supported (44100)");
}

TEST(FFmpegOutputRcOverride, MalformedGroupsRaise)
{
    // The inputs are, in order: a group with only two fields, a group joined by the wrong
    // separator, and a group with an empty first field.
    for (const char* text : {"0,100", "0;100,5", ",1,2"})
        EXPECT_THROW(ParseRcOverride(text), FFmpegException) << text;
    // An empty text yields no groups rather than an error.
    EXPECT_TRUE(ParseRcOverride("").empty());
}

} // namespace
} // namespace tovrel::test
