// The run's pure decisions: which input to read next, audio volume, codec threads.
#include "media/transcode/FFmpegCodecOpen.h"
#include "media/transcode/FFmpegDecode.h"
#include "media/transcode/FFmpegTranscode.h"

#include "FFmpegLoaderTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovrel::test {
namespace {

// Builds a stream entry from its file index and its input and output times; each case then sets
// flags such as FileEnded or Skipped on the copy it gets.
TInputChoice Stream(int file, double input, double output)
{
    TInputChoice choice;
    choice.FileIndex = file;
    choice.InputTime = input;
    choice.OutputTime = output;
    return choice;
}

// Traced cases: with input sync off, the smaller output time wins (1.0 beats 2.0); with it on,
// input times decide (100 beats 900, though that stream's output leads). An ended or skipped
// stream is passed over, so a list of only those yields -1.
TEST(TranscodeInputChoice, TheLaggingOutputOrWithInputSyncTheEarliestInputIsRead)
{
    // The ended and skipped entries carry times of 0, so they would win on lag if they took part
    // at all.
    TInputChoice ended = Stream(1, 0, 0);
    ended.FileEnded = true;
    TInputChoice skipped = Stream(1, 0, 0);
    skipped.Skipped = true;
    // A stream that reached its frame limit yields -1 for the whole list, even when another stream
    // lags further (0.1 here).
    TInputChoice full = Stream(0, 5, 5);
    full.MaxFramesReached = true;
    TInputChoice skippedFull = skipped;
    skippedFull.MaxFramesReached = true;
    TInputChoice endedFull = ended;
    endedFull.MaxFramesReached = true;
    const struct {
        std::vector<TInputChoice> streams;
        bool inputSync;
        int chosen;
    } cases[] = {
        {{Stream(0, 0, 2.0), Stream(1, 0, 1.0)}, false, 1},
        {{Stream(0, 0, 1.0), Stream(1, 0, 1.0)}, false, 0},    // a tie keeps the earlier stream
        {{Stream(0, 900, 1.0), Stream(1, 100, 3.0)}, true, 1}, // input sync ignores the lag
        {{Stream(0, 0, 2.0), ended, skipped}, false, 0},
        {{ended, skipped}, false, -1},
        {{Stream(1, 0, 0.5), full, Stream(1, 0, 0.1)}, false, -1}, // a frame limit ends the choice
        {{Stream(0, 0, 2.0), endedFull}, false, -1},               // also on an ended file
        {{skippedFull, Stream(0, 0, 2.0)}, false, 0},              // a skipped stream takes no part
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseNextInput(c.streams, c.inputSync), c.chosen);
}

// The first argument reads as a core count and the second as the number of tasks running.
TEST(TranscodeThreads, CodecsShareTheCoresAmongTheTasksRunningAtOnce)
{
    // A task alone leaves the count to each library.
    EXPECT_EQ(CodecThreadCount(8, 1), 0);
    // No task at all is treated like a task alone.
    EXPECT_EQ(CodecThreadCount(0, 0), 0);
    // 8 cores over 3 tasks is 2.67, rounded down to 2.
    EXPECT_EQ(CodecThreadCount(8, 3), 2);
    EXPECT_EQ(CodecThreadCount(8, 8), 1);
    // Once cores are shared, each codec gets at least one thread, even with more tasks than cores.
    EXPECT_EQ(CodecThreadCount(4, 19), 1);
    // An unknown core count (0) with tasks sharing still gives one thread.
    EXPECT_EQ(CodecThreadCount(0, 2), 1);
}

// Runs against the loaded libraries, which provide FF.
class TranscodeVolumeTest : public TRealLibrariesTest {};

// s16 follows (sample × volume + 128) >> 8 with clipping; other formats scale
// alike within their own full scale; 256 leaves the samples alone.
TEST_F(TranscodeVolumeTest, VolumeScalesAndClipsInTheFramesOwnFormat)
{
    // Each case writes `in` into every sample, applies `volume` (256 being unity), and expects
    // `out` everywhere. For example, s16 1000 at 128 gives (128000 + 128) >> 8 = 500. U8 is
    // centred on 128: 160 at 128 becomes 128 + 32 / 2 = 144.
    const struct {
        AVSampleFormat format;
        double in;
        int volume;
        double out;
    } cases[] = {
        {AV_SAMPLE_FMT_S16, 20000, 512, 32767},  {AV_SAMPLE_FMT_S16, -20000, 512, -32768},
        {AV_SAMPLE_FMT_S16, 1000, 128, 500},     {AV_SAMPLE_FMT_S16, 1234, 256, 1234},
        {AV_SAMPLE_FMT_S16P, 20000, 512, 32767}, {AV_SAMPLE_FMT_FLTP, 0.25, 512, 0.5},
        {AV_SAMPLE_FMT_FLT, 0.75, 512, 1.0},     {AV_SAMPLE_FMT_U8, 200, 512, 255},
        {AV_SAMPLE_FMT_U8, 160, 128, 144},       {AV_SAMPLE_FMT_S32, 1 << 30, 512, 2147483647},
    };
    // A fresh frame of 4 stereo samples is made for each case.
    for (const auto& c : cases) {
        AVFrame* frame = FF.av_frame_alloc();
        frame->format = c.format;
        frame->nb_samples = 4;
        FF.av_channel_layout_default(&frame->ch_layout, 2);
        ASSERT_GE(FF.av_frame_get_buffer(frame, 0), 0);
        const bool planar = c.format == AV_SAMPLE_FMT_S16P || c.format == AV_SAMPLE_FMT_FLTP;
        // A packed frame interleaves both channels in one plane, giving 8 values; a planar one
        // keeps 4 per plane over 2 planes.
        const int perPlane = planar ? 4 : 8;
        // Reads a sample as a double, so one comparison serves every format; the default branch
        // covers S32.
        auto sample = [&](int plane, int i) -> double {
            std::uint8_t* data = frame->extended_data[plane];
            switch (c.format) {
            case AV_SAMPLE_FMT_S16:
            case AV_SAMPLE_FMT_S16P: return reinterpret_cast<std::int16_t*>(data)[i];
            case AV_SAMPLE_FMT_FLT:
            case AV_SAMPLE_FMT_FLTP: return reinterpret_cast<float*>(data)[i];
            case AV_SAMPLE_FMT_U8: return data[i];
            default: return reinterpret_cast<std::int32_t*>(data)[i];
            }
        };
        auto set = [&](int plane, int i, double value) {
            std::uint8_t* data = frame->extended_data[plane];
            switch (c.format) {
            case AV_SAMPLE_FMT_S16:
            case AV_SAMPLE_FMT_S16P: reinterpret_cast<std::int16_t*>(data)[i] = static_cast<std::int16_t>(value); break;
            case AV_SAMPLE_FMT_FLT:
            case AV_SAMPLE_FMT_FLTP: reinterpret_cast<float*>(data)[i] = static_cast<float>(value); break;
            case AV_SAMPLE_FMT_U8: data[i] = static_cast<std::uint8_t>(value); break;
            default: reinterpret_cast<std::int32_t*>(data)[i] = static_cast<std::int32_t>(value); break;
            }
        };
        for (int plane = 0; plane < (planar ? 2 : 1); ++plane)
            for (int i = 0; i < perPlane; ++i)
                set(plane, i, c.in);
        // Scaling happens in place, in the frame's own format.
        ASSERT_TRUE(ApplyAudioVolume(frame, c.volume));
        for (int plane = 0; plane < (planar ? 2 : 1); ++plane)
            for (int i = 0; i < perPlane; ++i)
                EXPECT_DOUBLE_EQ(sample(plane, i), c.out) << "format " << c.format << " in " << c.in;
        FF.av_frame_free(&frame);
    }
}

} // namespace
} // namespace tovrel::test
