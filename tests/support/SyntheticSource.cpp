/*
 * Draws the synthetic pictures and sound that the generated clips carry. PaintPicture writes luma
 * from a drifting gradient and a moving square, and chroma from the picture index.
 * PaintFlashPicture paints the same picture dark and then whitens the luma of the first pictures
 * of each second. FillTone and FillClicks both go through FillSound, which evaluates a function of
 * time for each sample and stores the same value in every channel, in the frame's sample format.
 * The time comes from the absolute sample number, so successive frames continue without a jump.
 * Frames must already be allocated, with size and format, or sample count, rate and layout, set.
 */
#include "support/SyntheticSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace tovrel::test::media {

void PaintPicture(AVFrame& frame, int index, bool dark)
{
    const int scale = dark ? 4 : 1;
    const int width = frame.width;
    const int height = frame.height;
    // The square is a quarter of the height, and at least 8 pixels. At 320x240 it is 60 pixels,
    // moves 4 pixels a picture and wraps modulo 260, so picture 70 starts at x = 20.
    const int square = std::max(8, height / 4);
    // max(1, …) avoids a modulo by zero when the frame is no wider than the square.
    const int squareLeft = (index * 4) % std::max(1, width - square);
    const int squareTop = (height - square) / 2;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = frame.data[0] + y * frame.linesize[0];
        for (int x = 0; x < width; ++x) {
            const bool inSquare =
                x >= squareLeft && x < squareLeft + square && y >= squareTop && y < squareTop + square;
            // Luma stays in 16..235: the square is 235, the gradient is 16..215, and dark pictures
            // divide the offset by 4, so a dark square is 16 + 54 = 70.
            row[x] = static_cast<uint8_t>(16 + (inSquare ? 219 : (x + y + index * 3) % 200) / scale);
        }
    }
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    // The plane size is rounded up, so an odd width of 175 in 4:2:0 gives 88 chroma columns.
    const int chromaWidth = AV_CEIL_RSHIFT(width, format->log2_chroma_w);
    const int chromaHeight = AV_CEIL_RSHIFT(height, format->log2_chroma_h);
    for (int y = 0; y < chromaHeight; ++y) {
        uint8_t* u = frame.data[1] + y * frame.linesize[1];
        uint8_t* v = frame.data[2] + y * frame.linesize[2];
        for (int x = 0; x < chromaWidth; ++x) {
            // Chroma stays in 64..191 and shifts with the index, so consecutive pictures differ in
            // colour too.
            u[x] = static_cast<uint8_t>(64 + (x + index) % 128);
            v[x] = static_cast<uint8_t>(64 + (y + index * 2) % 128);
        }
    }
}

bool CanFillTone(AVSampleFormat format)
{
    // The check goes by the packed form, so planar variants such as planar float are accepted as
    // well. Formats outside these four, such as unsigned 8-bit, have no case in StoreSample.
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_DBL: return true;
    default: return false;
    }
}

namespace {

template <typename Sample> void Store(uint8_t* base, int index, Sample value)
{
    reinterpret_cast<Sample*>(base)[index] = value;
}

void StoreSample(AVSampleFormat packed, uint8_t* base, int index, double value)
{
    switch (packed) {
    // The value in -1..1 is scaled to the full integer range. The tone's 0.3 peak becomes 9830 in
    // 16-bit samples.
    case AV_SAMPLE_FMT_S16: Store<int16_t>(base, index, static_cast<int16_t>(std::lround(value * INT16_MAX))); break;
    case AV_SAMPLE_FMT_S32: Store<int32_t>(base, index, static_cast<int32_t>(std::lround(value * INT32_MAX))); break;
    case AV_SAMPLE_FMT_FLT: Store<float>(base, index, static_cast<float>(value)); break;
    default: Store<double>(base, index, value); break;
    }
}

// Fills every channel of the frame with value(time in seconds) from sample `firstSample` on.
template <class Value> void FillSound(AVFrame& frame, int64_t firstSample, Value value)
{
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const AVSampleFormat packed = av_get_packed_sample_fmt(format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    const int channels = frame.ch_layout.nb_channels;
    for (int i = 0; i < frame.nb_samples; ++i) {
        // For example, firstSample 1024 at 44100 Hz starts at about 0.0232 s, which is exactly
        // where the previous 1024-sample frame stopped.
        const double sample = value(static_cast<double>(firstSample + i) / frame.sample_rate);
        for (int channel = 0; channel < channels; ++channel) {
            // Planar audio has one buffer per channel indexed by sample. Interleaved audio indexes
            // i * channels + channel, so stereo sample 3, channel 1 lands at 7.
            if (planar)
                StoreSample(packed, frame.extended_data[channel], i, sample);
            else
                StoreSample(packed, frame.extended_data[0], i * channels + channel, sample);
        }
    }
}

} // namespace

void FillTone(AVFrame& frame, int64_t firstSample, double frequency)
{
    constexpr double amplitude = 0.3;
    FillSound(frame, firstSample,
              [frequency](double time) { return amplitude * std::sin(2 * std::numbers::pi * frequency * time); });
}

void FillClicks(AVFrame& frame, int64_t firstSample)
{
    FillSound(frame, firstSample, [](double time) {
        // Only the fractional part of the second counts, so each click is 10 ms of a 1 kHz sine
        // (ten cycles at 0.8) right after every whole second.
        const double intoSecond = time - std::floor(time);
        return intoSecond < kClickSeconds ? 0.8 * std::sin(2 * std::numbers::pi * 1000 * intoSecond) : 0.0;
    });
}

void PaintFlashPicture(AVFrame& frame, int index, int fps)
{
    PaintPicture(frame, index, true);
    // A tenth of a second, so that an output of fewer pictures a second keeps it.
    if (fps <= 0 || index % fps >= std::max(1, fps / 10))
        return;
    for (int y = 0; y < frame.height; ++y)
        std::memset(frame.data[0] + y * frame.linesize[0], 235, static_cast<std::size_t>(frame.width));
}

} // namespace tovrel::test::media
