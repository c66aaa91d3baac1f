#pragma once
// The picture and sound the generated clips carry.

#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace tovrel::test::media {

// Paints picture number `index` into a planar YUV frame: a drifting diagonal gradient
// and a bright square crossing the frame, so encoders see real motion. `dark`
// draws both at a quarter of their brightness.
void PaintPicture(AVFrame& frame, int index, bool dark = false);

// True for the sample formats FillTone can write.
bool CanFillTone(AVSampleFormat format);

// Picture `index` of a clip at `fps`: dark moving pictures, but white for the
// first tenth of each whole second.
void PaintFlashPicture(AVFrame& frame, int index, int fps);
// Silence with a loud click of kClickSeconds at the start of each whole second.
inline constexpr double kClickSeconds = 0.01;
void FillClicks(AVFrame& frame, int64_t firstSample);

// Fills an audio frame with a sine tone that continues at sample `firstSample`.
void FillTone(AVFrame& frame, int64_t firstSample, double frequency);

} // namespace tovrel::test::media
