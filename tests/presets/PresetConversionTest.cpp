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

class PresetConversion : public PresetConversionBase, public ::testing::WithParamInterface<std::tuple<TSource, int>> {};

TEST_P(PresetConversion, ConvertsToWhatItsRowSays)
{
    const auto [source, key] = GetParam();
    ExpectConvertsToItsRow(key, SourceFile(source, MainPresets().Defaults(key)->AudioOnly));
}

INSTANTIATE_TEST_SUITE_P(EveryMainKey, PresetConversion,
                         ::testing::Combine(::testing::ValuesIn(Sources), ::testing::ValuesIn(MainKeys())),
                         [](const ::testing::TestParamInfo<std::tuple<TSource, int>>& info) {
                             return SourceName(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace tovrel::test
