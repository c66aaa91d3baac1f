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

std::map<std::string, std::string> ReadTags(const std::string& file)
{
    std::map<std::string, std::string> tags;
    test::media::InputFormatPtr input = test::media::OpenProbedInput(file.c_str());
    if (!input)
        return tags;
    const AVDictionaryEntry* tag = nullptr;
    while ((tag = av_dict_get(input->metadata, "", tag, AV_DICT_IGNORE_SUFFIX)))
        tags[tag->key] = tag->value;
    return tags;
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

struct TTagCase {
    const char* name;
    ClipSpec source;
    const char* output;
    const char* videoCodec;
    const char* audioCodec;
};

class TagTest : public SourceExtrasTest, public ::testing::WithParamInterface<TTagCase> {};

// The source's own tags reach the output.
TEST_P(TagTest, TheSourcesTagsAreKept)
{
    const TTagCase c = GetParam();
    const auto tags = ReadTags(Convert(ClipFile(c.source), c.output, Options(c.videoCodec, c.audioCodec)));
    for (const auto& [name, value] : c.source.tags) {
        const auto kept = tags.find(name);
        ASSERT_NE(kept, tags.end()) << name;
        EXPECT_EQ(kept->second, value) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, TagTest,
    ::testing::Values(
        TTagCase{"Mp3",
                 ClipSpec{.fileName = "tagged.mp3",
                          .formatName = "mp3",
                          .audioCodec = "libmp3lame",
                          .tags = {{"title", "Song"}, {"artist", "Singer"}, {"album", "Record"}, {"genre", "Folk"}}},
                 "tagged.mp3", "", "libmp3lame"},
        TTagCase{"Mp4Location",
                 ClipSpec{.fileName = "located.mp4",
                          .formatName = "mp4",
                          .videoCodec = "mpeg4",
                          .audioCodec = "aac",
                          .tags = {{"location", "+35.6586+139.7454/"}}},
                 "located.mp4", "mpeg4", "aac"}),
    kCaseName);

ClipSpec TaggedSong(const std::string& fileName, const std::string& title)
{
    return ClipSpec{.fileName = fileName,
                    .formatName = "mp3",
                    .audioCodec = "libmp3lame",
                    .tags = {{"title", title}, {"artist", "Singer"}, {"creation_time", "2020-01-02T03:04:05Z"}}};
}

// A title the options give wins over the source's, and the source file's
// creation time is not the new file's.
TEST_F(SourceExtrasTest, GivenTagsWinOverTheSources)
{
    TOutputOptions options = Options("", "libmp3lame");
    options.Info.Title = "Given";
    const auto tags = ReadTags(Convert(ClipFile(TaggedSong("song.mp3", "Song")), "given.mp3", options));
    EXPECT_EQ(tags.count("title") ? tags.at("title") : "", "Given");
    EXPECT_EQ(tags.count("artist") ? tags.at("artist") : "", "Singer");
    EXPECT_EQ(tags.count("creation_time"), 0u);
}

class MetadataMapTest : public TMediaJobTest {};

// An output that a metadata map names takes the tags it maps, not the first
// input's.
TEST_F(MetadataMapTest, AMapNamingTheOutputReplacesTheDefault)
{
    TTestFolder folder;
    const std::string output = folder.Path("mapped.mp3");
    ASSERT_TRUE(job->OpenInputFile(ClipFile(TaggedSong("first.mp3", "First")))) << job->LastErrMsg();
    ASSERT_TRUE(job->OpenInputFile(ClipFile(ClipSpec{
        .fileName = "second.mp3", .formatName = "mp3", .audioCodec = "libmp3lame", .tags = {{"album", "Second"}}})))
        << job->LastErrMsg();
    job->ParseOption("map_meta_data", "0:1");
    ASSERT_GE(job->OpenOutputFile(output, false), 1) << job->LastErrMsg();
    EXPECT_EQ(job->StartConvert(false, TThreadPriority::tpNormal), nullptr);
    ASSERT_TRUE(job->Finished()) << job->FatalMessage();
    const auto tags = ReadTags(output);
    EXPECT_EQ(tags.count("album") ? tags.at("album") : "", "Second");
    EXPECT_EQ(tags.count("title"), 0u);
    EXPECT_EQ(tags.count("artist"), 0u);
}

struct THdrCase {
    const char* name;
    const char* videoCodec;
    const char* ext; // further options
    bool carried;
};

class HdrLevelsTest : public SourceExtrasTest, public ::testing::WithParamInterface<THdrCase> {};

// An HDR10 source's mastering display and light levels stay with pictures
// that stay 10-bit PQ, and are not claimed for pictures made 8-bit.
TEST_P(HdrLevelsTest, CarriedWhereThePicturesStayHdr10)
{
    const THdrCase c = GetParam();
    ClipSpec recipe{.fileName = "hdr10.mkv",
                    .formatName = "matroska",
                    .videoCodec = "libx265",
                    .seconds = 0.4,
                    .hdrColours = true,
                    .hdrLevels = true};
    recipe.pixelFormat = "yuv420p10le";
    const std::string output =
        Convert(ClipFile(recipe), std::string(c.name) + ".mp4", Options(c.videoCodec, "", c.ext));
    test::media::InputFormatPtr input = test::media::OpenProbedInput(output.c_str());
    ASSERT_TRUE(input);
    const AVStream* video = FirstOf(input.get(), AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->codecpar->color_trc, AVCOL_TRC_SMPTE2084);
    const auto* display = reinterpret_cast<const AVMasteringDisplayMetadata*>(
        av_stream_get_side_data(video, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, nullptr));
    const auto* light = reinterpret_cast<const AVContentLightMetadata*>(
        av_stream_get_side_data(video, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, nullptr));
    ASSERT_EQ(display != nullptr, c.carried);
    ASSERT_EQ(light != nullptr, c.carried);
    if (!c.carried)
        return;
    EXPECT_NEAR(av_q2d(display->max_luminance), 1000, 0.5);
    EXPECT_EQ(light->MaxCLL, 1000u);
    EXPECT_EQ(light->MaxFALL, 400u);
}

INSTANTIATE_TEST_SUITE_P(Outputs, HdrLevelsTest,
                         ::testing::Values(THdrCase{"TenBit", "libx265", "", true},
                                           THdrCase{"Copied", "copy", "", true},
                                           THdrCase{"EightBit", "libx264", "pix_fmt=yuv420p\n", false}),
                         kCaseName);

struct TCoverCase {
    const char* name;
    const char* sourceFormat;
    const char* sourceCodec;
    const char* output;
    const char* videoCodec;
    const char* audioCodec;
    const char* frameSize;
    bool kept; // as the output's cover
};

class CoverPictureTest : public SourceExtrasTest, public ::testing::WithParamInterface<TCoverCase> {};

// A music file's cover is no video to convert: into a video preset's
// container the sound converts whole, and the picture is left out; a copy
// keeps it as the output's cover.
TEST_P(CoverPictureTest, TheSoundConvertsWhole)
{
    const TCoverCase c = GetParam();
    const ClipSpec recipe{.fileName = std::string("cover.") + c.sourceFormat,
                          .formatName = c.sourceFormat,
                          .audioCodec = c.sourceCodec,
                          .seconds = 2,
                          .coverPicture = true};
    TOutputOptions options = Options(c.videoCodec, c.audioCodec);
    options.FrameSize = c.frameSize;
    const std::string output = Convert(ClipFile(recipe), c.output, options);
    const MediaFacts facts = ReadMediaFacts(output);
    ASSERT_TRUE(facts.opened);
    ASSERT_NE(facts.Of(AVMEDIA_TYPE_AUDIO), nullptr);
    EXPECT_NEAR(facts.Of(AVMEDIA_TYPE_AUDIO)->endTime, recipe.seconds, 0.1);
    EXPECT_EQ(Logged(llInfo, "The cover picture is left out: it is no video to convert"), !c.kept);
    test::media::InputFormatPtr input = test::media::OpenProbedInput(output.c_str());
    ASSERT_TRUE(input);
    const AVStream* video = FirstOf(input.get(), AVMEDIA_TYPE_VIDEO);
    ASSERT_EQ(video != nullptr, c.kept);
    if (c.kept) {
        EXPECT_TRUE(video->disposition & AV_DISPOSITION_ATTACHED_PIC);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, CoverPictureTest,
    ::testing::Values(TCoverCase{"Mp3IntoH264Mp4", "mp3", "libmp3lame", "song.mp4", "libx264", "aac", "", false},
                      TCoverCase{"Mp3IntoMpeg4Mp4", "mp3", "libmp3lame", "song_mpeg4.mp4", "mpeg4", "libmp3lame", "",
                                 false},
                      TCoverCase{"FlacInto3gp", "flac", "flac", "song.3gp", "h263", "aac", "176x144", false},
                      TCoverCase{"CopiedIntoMp4", "mp3", "libmp3lame", "copied.mp4", "copy", "aac", "", true}),
    kCaseName);

} // namespace
} // namespace tovrel::test
