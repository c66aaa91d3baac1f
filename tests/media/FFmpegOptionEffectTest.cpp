// Options a conversion accepts show in the file it writes: each output is
// read back.
#include "FFmpegTranscodeTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "support/MediaFacts.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

using test::media::Fixture;

class OptionEffectTest : public TranscodeTest {
protected:
    // Converts `input` with the input option text and the output options; the
    // task must finish.
    void Convert(const std::string& input, const std::string& inputText, const std::string& output,
                 TOutputOptions options)
    {
        TInputOptions in;
        InitInputOptions(in);
        in.ExtOptions = inputText;
        const int task = tasks_.AddTask(input, &in);
        ASSERT_GE(task, 0) << tasks_.LastErrMsg();
        ASSERT_TRUE(tasks_.SetOutputFile(task, output, &options)) << tasks_.LastErrMsg();
        RunBatch(1);
        ExpectFinished(task);
    }
};

// The output's creation time as the file's reader gives it; empty when none.
std::string CreationTime(const std::string& file)
{
    AVFormatContext* context = nullptr;
    if (FF.avformat_open_input(&context, file.c_str(), nullptr, nullptr) < 0)
        return {};
    const AVDictionaryEntry* entry = FF.av_dict_get(context->metadata, "creation_time", nullptr, 0);
    std::string value = entry ? entry->value : "";
    FF.avformat_close_input(&context);
    return value;
}

// The loop count of a GIF's application block; none when the file has none.
std::optional<int> GifLoopCount(const std::string& file)
{
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::string block = "NETSCAPE2.0";
    const auto at = bytes.find(block);
    if (at == std::string::npos || at + block.size() + 4 > bytes.size())
        return std::nullopt;
    const auto count = [&](std::size_t offset) {
        return static_cast<unsigned char>(bytes[at + block.size() + offset]);
    };
    return count(2) | (count(3) << 8);
}

struct TDecoderOptionCase {
    const char* inputText;
    int width;   // of the output's pictures
    int packets; // of the output's video stream
};

class DecoderOptionTest : public OptionEffectTest, public ::testing::WithParamInterface<TDecoderOptionCase> {};

// Generic decoding options given with the input reach its decoder: a reduced
// decoding size makes the pictures (and the output) that much smaller, and a
// decoder told to skip all but key pictures leaves only those (5 of 50, one
// every 12) for an output that keeps variable rates.
TEST_P(DecoderOptionTest, ReachesTheDecoder)
{
    const TDecoderOptionCase& c = GetParam();
    const std::string output = folder_.Path("out.mkv");
    Convert(PathOf(Fixture::Mpeg4Mp3Avi), c.inputText, output, Options("mpeg4", "", ""));
    const auto facts = test::media::ReadMediaFacts(output);
    const auto* video = facts.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->width, c.width);
    EXPECT_EQ(video->packets, c.packets);
}

INSTANTIATE_TEST_SUITE_P(Options, DecoderOptionTest,
                         ::testing::Values(TDecoderOptionCase{"", 320, 50}, TDecoderOptionCase{"lowres=1", 160, 50},
                                           TDecoderOptionCase{"skip_frame=nokey", 320, 5}));

class LoopInputTest : public OptionEffectTest, public ::testing::WithParamInterface<bool> {};

// A looped input picture sequence repeats until the output's time length ends it.
TEST_P(LoopInputTest, RepeatsAPictureForTheTimeLength)
{
    const bool loop = GetParam();
    test::media::ClipSpec still;
    still.fileName = "still.pgmyuv";
    still.formatName = "image2";
    still.videoCodec = "pgmyuv";
    still.seconds = 0.04;
    const std::string output = folder_.Path("out.mkv");
    TOutputOptions options = Options("mpeg4", "");
    options.TimeLength = 1000000;
    Convert(test::media::ClipPath(still).string(), loop ? "loop_input=1" : "", output, options);
    const auto facts = test::media::ReadMediaFacts(output);
    const auto* video = facts.Of(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    if (loop)
        EXPECT_GE(video->packets, 20);
    else
        EXPECT_EQ(video->packets, 1);
}

INSTANTIATE_TEST_SUITE_P(Loop, LoopInputTest, ::testing::Bool());

struct TTimeStampCase {
    const char* output;
    const char* ext;
    double recordTime;    // the output record's local time stamp; below 0: none
    const char* expected; // the creation time read back; nullptr: local 2023-11-12 13:14:15
};

class TimeStampTest : public OptionEffectTest, public ::testing::WithParamInterface<TTimeStampCase> {};

// Local time of a creation time as the readers give it ("...Z").
std::tm LocalTimeOf(const std::string& creationTime)
{
    std::int64_t written = 0;
    std::tm local{};
    if (FF.av_parse_time(&written, creationTime.c_str(), 0) < 0)
        return local;
    const auto seconds = static_cast<std::time_t>(written / 1000000);
    localtime_r(&seconds, &local);
    return local;
}

// The "timestamp" option and the output record's (local) time stamp become
// the creation time of the containers that store one; without either none
// is written.
TEST_P(TimeStampTest, IsTheCreationTime)
{
    const TTimeStampCase& c = GetParam();
    const std::string output = folder_.Path(c.output);
    TOutputOptions options = Options("mpeg4", "libmp3lame", c.ext);
    if (c.recordTime >= 0)
        options.Info.TimeStamp = EncodeDate(2023, 11, 12) + EncodeTime(13, 14, 15, 0);
    Convert(PathOf(Fixture::Mpeg4Mp3Avi), "", output, options);
    const std::string written = CreationTime(output);
    if (c.expected) {
        EXPECT_EQ(written, c.expected);
        return;
    }
    const std::tm local = LocalTimeOf(written);
    EXPECT_EQ(std::vector<int>(
                  {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec}),
              std::vector<int>({2023, 11, 12, 13, 14, 15}))
        << written;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeStampTest,
    ::testing::Values(TTimeStampCase{"option.mp4", "timestamp=2024-05-06T07:08:09Z", -1, "2024-05-06T07:08:09.000000Z"},
                      TTimeStampCase{"option.mkv", "timestamp=2024-05-06T07:08:09Z", -1, "2024-05-06T07:08:09.000000Z"},
                      TTimeStampCase{"record.mp4", "", 1, nullptr}, TTimeStampCase{"plain.mp4", "", -1, ""}));

struct TGifLoopCase {
    const char* ext;
    std::optional<int> loop;
};

class GifLoopTest : public OptionEffectTest, public ::testing::WithParamInterface<TGifLoopCase> {};

// A GIF loops only when asked: by default it has no loop block, 0 loops for
// ever, n plays n more times.
TEST_P(GifLoopTest, LoopsOnlyWhenAsked)
{
    const std::string output = folder_.Path("out.gif");
    Convert(PathOf(Fixture::Mpeg4Mp3Avi), "", output, Options("gif", "", GetParam().ext));
    EXPECT_EQ(GifLoopCount(output), GetParam().loop);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifLoopTest,
                         ::testing::Values(TGifLoopCase{"", std::nullopt}, TGifLoopCase{"loop_output=0", 0},
                                           TGifLoopCase{"loop_output=3", 3}));

} // namespace
} // namespace tovrel::test
