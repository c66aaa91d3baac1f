/*
 * Scales decoded audio samples in place by volume/256. ApplyAudioVolume makes the frame writable,
 * maps a planar format to its packed sample type, and scales either each channel's plane or the
 * one interleaved buffer holding every channel. ScalePlane then picks rounded integer arithmetic,
 * long double arithmetic for 64-bit samples, or clamped float arithmetic by that type. A sample
 * format outside the six handled types is left unchanged.
 */
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/transcode/FFmpegDecode.h"

#include <algorithm>
#include <limits>

namespace tovrel {

namespace {

// Integer samples: (sample × volume + 128) >> 8, clipped to the type.
template <class Sample> void ScaleIntegers(std::uint8_t* data, int count, int volume, std::int64_t zero)
{
    auto* samples = reinterpret_cast<Sample*>(data);
    constexpr std::int64_t kLow = std::numeric_limits<Sample>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<Sample>::max();
    for (int i = 0; i < count; ++i) {
        // Unsigned 8-bit audio is centred on 128, so the offset is removed before scaling and
        // restored after. Example: sample 200 at volume 512 gives (72*512+128)>>8 = 144, plus 128
        // = 272, clamped to 255.
        const std::int64_t centred = static_cast<std::int64_t>(samples[i]) - zero;
        const std::int64_t scaled = ((centred * volume + 128) >> 8) + zero;
        samples[i] = static_cast<Sample>(std::clamp(scaled, kLow, kHigh));
    }
}

template <class Sample> void ScaleFloats(std::uint8_t* data, int count, int volume)
{
    auto* samples = reinterpret_cast<Sample*>(data);
    // Float samples are clipped to the -1..1 full scale: 0.6 at volume 512 becomes 1.2, then 1.
    const Sample factor = static_cast<Sample>(volume) / 256;
    for (int i = 0; i < count; ++i)
        samples[i] = std::clamp<Sample>(samples[i] * factor, -1, 1);
}

void ScalePlane(AVSampleFormat packed, std::uint8_t* data, int count, int volume)
{
    switch (packed) {
    case AV_SAMPLE_FMT_U8: ScaleIntegers<std::uint8_t>(data, count, volume, 128); break;
    case AV_SAMPLE_FMT_S16: ScaleIntegers<std::int16_t>(data, count, volume, 0); break;
    case AV_SAMPLE_FMT_S32: ScaleIntegers<std::int32_t>(data, count, volume, 0); break;
    case AV_SAMPLE_FMT_S64:
        // 64-bit samples would overflow the product; scale through double.
        for (auto* sample = reinterpret_cast<std::int64_t*>(data); count-- > 0; ++sample)
            *sample = static_cast<std::int64_t>(static_cast<long double>(*sample) * volume / 256);
        break;
    case AV_SAMPLE_FMT_FLT: ScaleFloats<float>(data, count, volume); break;
    case AV_SAMPLE_FMT_DBL: ScaleFloats<double>(data, count, volume); break;
    // Formats not listed pass through unscaled.
    default: break;
    }
}

AVSampleFormat PackedOf(AVSampleFormat format)
{
    switch (format) {
    case AV_SAMPLE_FMT_U8P: return AV_SAMPLE_FMT_U8;
    case AV_SAMPLE_FMT_S16P: return AV_SAMPLE_FMT_S16;
    case AV_SAMPLE_FMT_S32P: return AV_SAMPLE_FMT_S32;
    case AV_SAMPLE_FMT_S64P: return AV_SAMPLE_FMT_S64;
    case AV_SAMPLE_FMT_FLTP: return AV_SAMPLE_FMT_FLT;
    case AV_SAMPLE_FMT_DBLP: return AV_SAMPLE_FMT_DBL;
    default: return format;
    }
}

} // namespace

bool ApplyAudioVolume(AVFrame* frame, int volume)
{
    // 256 is unity: the frame is left as it is and is not even made writable.
    if (volume == 256)
        return true;
    // Data shared with other references is copied first, so scaling does not change what they see.
    if (FF.av_frame_make_writable(frame) < 0)
        return false;
    const auto format = static_cast<AVSampleFormat>(frame->format);
    const AVSampleFormat packed = PackedOf(format);
    const int channels = frame->ch_layout.nb_channels;
    // Planar: each channel has its own plane of nb_samples values. Packed: one plane of nb_samples
    // × channels interleaved values.
    if (packed != format) {
        for (int channel = 0; channel < channels; ++channel)
            ScalePlane(packed, frame->extended_data[channel], frame->nb_samples, volume);
    } else {
        ScalePlane(packed, frame->extended_data[0], frame->nb_samples * channels, volume);
    }
    return true;
}

} // namespace tovrel
