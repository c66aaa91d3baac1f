#include "media/transcode/FFmpegJoinSeam.h"

#include "media/engine/FFmpegEngine.h"
#include "media/output/FFmpegOutputSteps.h"
#include "media/transcode/FFmpegCodecOpen.h"
#include "media/transcode/FFmpegDecode.h"
#include "media/transcode/FFmpegTranscodeRun.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovrel {

namespace {

// Times pass through several time bases on their way to the muxer; this
// much room at the seam keeps every stream from stepping back there.
constexpr double kSeamMargin = 0.001;

bool EncodesSound(const TAVOutputStream& ost)
{
    return ost.encoding_needed && ost.EncoderContext && ost.EncoderContext->codec_type == AVMEDIA_TYPE_AUDIO &&
           ost.EncoderContext->sample_rate > 0;
}

std::int64_t SampleAt(const TAVOutputStream& ost, double seconds)
{
    return std::llrint(seconds * ost.EncoderContext->sample_rate);
}

// The end of a stream: past what its encoder took and what was written
// (the muxer's own end counter leaves out the last packet's duration).
double StreamEnd(const TOutputSteps& steps, const TAVOutputStream& ost)
{
    return std::max(OutputTime(steps, ost), steps.HandedOverTime(ost.st));
}

// The samples a (re)opened sound encoder puts before the first one given.
double PrimingTime(const TAVOutputStream& ost)
{
    return EncodesSound(ost) ? double(ost.EncoderContext->initial_padding) / ost.EncoderContext->sample_rate : 0.0;
}

void DrainDecoders(TTranscodeRun& run, int fileIndex)
{
    auto& streams = run.Tables.InputStreams;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        TAVInputStream& ist = *streams[i];
        if (ist.file_index != fileIndex || !ist.decoding_needed)
            continue;
        DrainJoinedInput(run, ist, static_cast<int>(i));
        FF.avcodec_flush_buffers(ist.DecoderContext.get());
        ist.decoder_flushed = 1;
    }
}

// The encoders give up what they hold; sound that the input lacked is
// silence up to where its other streams ended.
void DrainEncoders(TTranscodeRun& run, std::size_t first, std::size_t count)
{
    TOutputSteps& steps = *run.Steps;
    auto& outputs = run.Tables.OutputStreams;
    double inputEnd = 0;
    for (std::size_t i = first; i < first + count; ++i)
        if (outputs[i]->HasSource())
            inputEnd = std::max(inputEnd, OutputTime(steps, *outputs[i]));
    for (std::size_t i = first; i < first + count; ++i) {
        TAVOutputStream& ost = *outputs[i];
        if (!ost.HasSource() && EncodesSound(ost))
            steps.FillAudioTo(run.OutputOf(ost), ost, SampleAt(ost, inputEnd));
        if (ost.encoding_needed)
            steps.FlushEncoder(run.OutputOf(ost), ost);
    }
}

} // namespace

double OutputTime(const TOutputSteps& steps, const TAVOutputStream& ost)
{
    if (EncodesSound(ost))
        return static_cast<double>(ost.sync_opts) / ost.EncoderContext->sample_rate;
    if (ost.encoding_needed)
        return static_cast<double>(ost.sync_opts) * av_q2d(ost.EncoderContext->time_base);
    return steps.HandedOverTime(ost.st);
}

bool EndJoinedInput(TTranscodeRun& run, int fileIndex)
{
    TCustomFFmpeg& job = run.Job;
    TOutputSteps& steps = *run.Steps;
    auto& outputs = run.Tables.OutputStreams;
    const auto group = static_cast<std::size_t>(run.Tables.GroupSize);
    const std::size_t finished = static_cast<std::size_t>(fileIndex) * group;
    DrainDecoders(run, fileIndex);
    DrainEncoders(run, finished, group);
    if (fileIndex + 1 >= job.Fnb_input_files)
        return false;
    ReopenEncoders(run, fileIndex + 1);
    // The later groups go on with the frame counts of the one just finished.
    for (std::size_t i = finished + group; i < outputs.size(); ++i) {
        outputs[i]->sync_opts = outputs[i - group]->sync_opts;
        outputs[i]->frame_number = outputs[i - group]->frame_number;
    }
    std::vector<double> ends(group);
    double seam = 0;
    for (std::size_t i = 0; i < group; ++i) {
        ends[i] = StreamEnd(steps, *outputs[finished + i]);
        seam = std::max(seam, ends[i] + PrimingTime(*outputs[finished + group + i]));
        outputs[finished + i]->show_fps = 0;
    }
    const std::int64_t seamMicro = static_cast<std::int64_t>(std::ceil((seam + kSeamMargin) * 1000000.0));
    const double seamTime = double(seamMicro) / 1000000.0;
    for (std::size_t i = 0; i < group; ++i) {
        TAVOutputStream& next = *outputs[finished + group + i];
        if (EncodesSound(next)) {
            // Sound goes on where it ended: the reopened encoder's priming,
            // then silence up to the seam.
            const auto end = static_cast<std::int64_t>(std::ceil(ends[i] * next.EncoderContext->sample_rate));
            next.sync_opts = end + next.EncoderContext->initial_padding;
            steps.FillAudioTo(run.OutputOf(next), next, SampleAt(next, seamTime));
        } else if (next.encoding_needed && next.EncoderContext->codec_type == AVMEDIA_TYPE_VIDEO) {
            // Pictures start at the picture nearest the seam (the last one
            // before it is shown the longer), not as soon as the frame
            // counting lets them, which may be more than a picture early.
            const std::int64_t seamFrame = std::llrint(seamTime / av_q2d(next.EncoderContext->time_base));
            next.sync_opts = std::max(next.sync_opts, seamFrame);
        }
    }
    run.Finput_files_ts_offset[static_cast<std::size_t>(fileIndex + 1)] += seamMicro;
    return true;
}

} // namespace tovrel
