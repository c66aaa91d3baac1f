// What a conversion carries beside pictures and sound, on the shapes of files
// users converted: subtitles of a form the output's encoder takes and their
// lengths, the file's tags, HDR10's light levels, and a music file's cover.
#include "FFmpegTranscodeTestSupport.h"
#include "support/FFmpegHandles.h"
#include "support/MediaFacts.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/mastering_display_metadata.h>
}

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tovrel::test {
namespace {

using test::media::ClipSpec;
using test::media::MediaFacts;
using test::media::ReadMediaFacts;

std::string ClipFile(const ClipSpec& recipe)
{
    return test::media::ClipPath(recipe).string();
}

// The first stream of a kind in an opened file; null when it has none.
AVStream* FirstOf(AVFormatContext* file, AVMediaType type)
{
    for (unsigned i = 0; i < file->nb_streams; ++i)
        if (file->streams[i]->codecpar->codec_type == type)
            return file->streams[i];
    return nullptr;
}

// The codec of a file's first subtitle stream ("" when it has none) and each
// of its packets' duration in seconds.
struct TSubtitleTrack {
    std::string codec;
    std::vector<double> durations;
};

TSubtitleTrack ReadSubtitleTrack(const std::string& file)
{
    TSubtitleTrack track;
    test::media::InputFormatPtr input = test::media::OpenProbedInput(file.c_str());
    if (!input)
        return track;
    const AVStream* stream = FirstOf(input.get(), AVMEDIA_TYPE_SUBTITLE);
    if (!stream)
        return track;
    track.codec = avcodec_get_name(stream->codecpar->codec_id);
    test::media::PacketPtr packet(av_packet_alloc());
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream->index)
            track.durations.push_back(static_cast<double>(packet->duration) * av_q2d(stream->time_base));
        av_packet_unref(packet.get());
    }
    return track;
}

// Each table's case is printed and its test named by its `name`.
template <class TCase>
requires requires(const TCase& c)
{
    c.name;
}
void PrintTo(const TCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

class SourceExtrasTest : public TranscodeTest {
protected:
    // Converts and expects the task to finish; the output's name.
    std::string Convert(const std::string& input, const std::string& outputName, const TOutputOptions& options)
    {
        const std::string output = folder_.Path(outputName);
        const int task = Add(input, output, options);
        RunBatch(1);
        ExpectFinished(task);
        return output;
    }
};

// A cue a second, each shown for half a second, beside a short video.
ClipSpec SubtitledClip(const std::string& fileName, const std::string& codec)
{
    ClipSpec clip{.fileName = fileName,
                  .formatName = "matroska",
                  .videoCodec = "mpeg4",
                  .audioCodec = "libmp3lame",
                  .seconds = 2,
                  .subtitleCues = 2};
    clip.subtitleCodec = codec;
    return clip;
}

struct TSubtitleCase {
    const char* name;
    const char* sourceCodec;
    const char* subtitleOption; // "scodec", empty: the container's own encoder
    const char* written;        // the output's subtitle codec, empty: none
    const char* warning;        // empty: none
};

class SubtitleFormTest : public SourceExtrasTest, public ::testing::WithParamInterface<TSubtitleCase> {};

// Subtitles go to an encoder of their form (text or bitmap) or are left out
// with a warning; the pictures and sound convert either way, and what is
// written is shown for each cue's own time.
TEST_P(SubtitleFormTest, TakenByTheirFormOrLeftOut)
{
    const TSubtitleCase c = GetParam();
    const ClipSpec source = SubtitledClip(std::string("subtitles_") + c.sourceCodec + ".mkv", c.sourceCodec);
    TOutputOptions options = Options("libx264", "libmp3lame");
    if (*c.subtitleOption)
        options.ExtOptions = std::string("scodec=") + c.subtitleOption + "\n";
    const std::string output = Convert(ClipFile(source), std::string(c.name) + ".mkv", options);
    const MediaFacts facts = ReadMediaFacts(output);
    ASSERT_NE(facts.Of(AVMEDIA_TYPE_VIDEO), nullptr);
    ASSERT_NE(facts.Of(AVMEDIA_TYPE_AUDIO), nullptr);
    EXPECT_NEAR(facts.duration, source.seconds, 0.15);
    const TSubtitleTrack track = ReadSubtitleTrack(output);
    EXPECT_EQ(track.codec, c.written);
    if (*c.written) {
        ASSERT_EQ(track.durations.size(), std::size_t(source.subtitleCues));
        // DVD subtitles count display times in 1024/90000 s.
        for (const double duration : track.durations)
            EXPECT_NEAR(duration, 0.5, 0.015);
    }
    EXPECT_EQ(LinesContaining(llWarning, "Subtitle streams are left out"), *c.warning ? 1u : 0u);
    if (*c.warning) {
        EXPECT_TRUE(Logged(llWarning, c.warning));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SubtitleFormTest,
    ::testing::Values(TSubtitleCase{"AssKept", "ass", "", "ass", ""},
                      TSubtitleCase{"DvdIntoText", "dvd_subtitle", "", "",
                                    "Subtitle streams are left out: the output's ass encoder takes text ones only"},
                      TSubtitleCase{
                          "TextIntoDvd", "ass", "dvdsub", "",
                          "Subtitle streams are left out: the output's dvd_subtitle encoder takes bitmap ones only"},
                      TSubtitleCase{"DvdIntoDvd", "dvd_subtitle", "dvdsub", "dvd_subtitle", ""},
                      TSubtitleCase{"DvdCopied", "dvd_subtitle", "copy", "dvd_subtitle", ""}),
    kCaseName);

} // namespace
} // namespace tovrel::test
