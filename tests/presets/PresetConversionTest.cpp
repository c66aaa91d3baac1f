// Every main preset key, with its default box texts, converts the shapes of
// files users bring (our own clip, a VP8+Vorbis WebM, a Matroska file whose
// 5.1 sound's stamps start again, an old AVI capture at 1000000/66667 and a
// portrait phone MP4, all generated here) through the task component and the
// media transcoder; each output matches its row and shows upright.
#include "PresetConversionSupport.h"

#include "app/presets/PresetCatalog.h"
#include "support/TestMedia.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

extern "C" {
#include <libavformat/avformat.h>
}

namespace tovrel::test {
namespace {

using test::media::Fixture;

enum class TSource { PresetClip, Vp8VorbisWebm, RestartingSurroundMkv, OldCaptureAvi, PortraitPhoneMp4 };

constexpr TSource Sources[] = {TSource::PresetClip, TSource::Vp8VorbisWebm, TSource::RestartingSurroundMkv,
                               TSource::OldCaptureAvi, TSource::PortraitPhoneMp4};

std::string SourceName(TSource source)
{
    switch (source) {
    case TSource::PresetClip: return "PresetClip";
    case TSource::Vp8VorbisWebm: return "Vp8VorbisWebm";
    case TSource::RestartingSurroundMkv: return "RestartingSurroundMkv";
    case TSource::OldCaptureAvi: return "OldCaptureAvi";
    case TSource::PortraitPhoneMp4: return "PortraitPhoneMp4";
    }
    return "";
}

// Audio-only keys take the clip's sound alone; the other sources keep their
// pictures, which an audio-only key leaves out.
std::string SourceFile(TSource source, bool audioOnly)
{
    switch (source) {
    case TSource::PresetClip:
        return test::media::ClipPath(audioOnly ? test::media::ClipSpec{.fileName = "preset-clip.mp3",
                                                                       .formatName = "mp3",
                                                                       .audioCodec = "libmp3lame"}
                                               : test::media::ClipSpec{.fileName = "preset-clip.avi",
                                                                       .formatName = "avi",
                                                                       .videoCodec = "mpeg4",
                                                                       .audioCodec = "libmp3lame"})
            .string();
    case TSource::Vp8VorbisWebm: return test::media::FixturePath(Fixture::Vp8VorbisWebm).string();
    case TSource::RestartingSurroundMkv: return test::media::FixturePath(Fixture::RestartingSurroundMkv).string();
    case TSource::OldCaptureAvi: return test::media::FixturePath(Fixture::OldCaptureAvi).string();
    case TSource::PortraitPhoneMp4: return test::media::FixturePath(Fixture::PortraitPhoneMp4).string();
    }
    return "";
}

// The first video stream's pixel format as stored; none when there is none.
AVPixelFormat PixelFormatOf(const std::string& file)
{
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, file.c_str(), nullptr, nullptr) < 0)
        return AV_PIX_FMT_NONE;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    if (avformat_find_stream_info(input, nullptr) >= 0)
        for (unsigned i = 0; i < input->nb_streams && format == AV_PIX_FMT_NONE; ++i)
            if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                format = static_cast<AVPixelFormat>(input->streams[i]->codecpar->format);
    avformat_close_input(&input);
    return format;
}

class PresetConversion : public PresetConversionBase, public ::testing::WithParamInterface<std::tuple<TSource, int>> {};

TEST_P(PresetConversion, ConvertsToWhatItsRowSays)
{
    const auto [source, key] = GetParam();
    ExpectConvertsToItsRow(key, SourceFile(source, MainPresets().Defaults(key)->AudioOnly));
}

class DevicePixels : public PresetConversionBase {};

// A 4:2:2 source, which H.264 and MPEG-2 would keep as it is, is written as the
// 8-bit 4:2:0 that devices and players play.
TEST_F(DevicePixels, PresetsWrite420FromA422Source)
{
    const std::string source = test::media::ClipPath(test::media::ClipSpec{.fileName = "camera422.mkv",
                                                                           .formatName = "matroska",
                                                                           .videoCodec = "libx264",
                                                                           .pixelFormat = "yuv422p"})
                                   .string();
    ASSERT_EQ(PixelFormatOf(source), AV_PIX_FMT_YUV422P);
    for (const int key : {1102, 3410}) { // H.264 in MP4, MPEG-2 in MPEG
        SCOPED_TRACE(key);
        const TConverted converted = Convert(key, source);
        ASSERT_TRUE(converted.Record.Finished) << Reason(converted.Record);
        EXPECT_EQ(PixelFormatOf(converted.Output), AV_PIX_FMT_YUV420P);
        tasks_.ClearTasks();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMainKey, PresetConversion,
                         ::testing::Combine(::testing::ValuesIn(Sources), ::testing::ValuesIn(MainKeys())),
                         [](const ::testing::TestParamInfo<std::tuple<TSource, int>>& info) {
                             return SourceName(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace tovrel::test
