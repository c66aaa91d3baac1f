/*
 * Decodes one input packet and routes what comes out to the output streams fed by that input. The
 * packet itself is first copied to every stream-copy output. Audio and video then go through
 * send/receive decoding; each frame gets its own times, volume or picture preparation, optional
 * rate pacing and the start-time cut, then passes through the video filter graph or goes straight
 * to the encoders. Subtitles go straight to their encoders. The input stream carries a clock (pts
 * and next_pts, in microseconds) that copying, decoding and the end-of-input hold all read and
 * advance. A null packet drains the decoder, the filter graph, the held last picture and the
 * encoders, in that order.
 */
#include "media/transcode/FFmpegDecode.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLogger.h"
#include "media/output/FFmpegOutputSteps.h"
#include "media/transcode/FFmpegFilterGraph.h"
#include "media/transcode/FFmpegTranscodeRun.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tovrel {

namespace {

// AV_TIME_BASE units: every ist.pts and ist.next_pts in this file is kept in this base, so packet
// and frame stamps are rescaled from the stream's time base into it.
constexpr AVRational kMicroseconds{1, AV_TIME_BASE};

AVMediaType TypeOf(const TAVInputStream& ist)
{
    return ist.st->codecpar->codec_type;
}

// Each dispatch loop below filters OstTable with this test: an output belongs to this input when
// its source index matches.
bool Fed(const TAVOutputStream& ost, int istIndex)
{
    return ost.source_index == istIndex;
}

// The stream's frame duration in microseconds from its rates, 0 when unknown.
std::int64_t FrameDuration(const TAVInputStream& ist, int repeatPict)
{
    // The decoder's frame rate is preferred, then the stream's average rate, then r_frame_rate as
    // the last resort.
    AVRational rate = ist.DecoderContext && ist.DecoderContext->framerate.num > 0 ? ist.DecoderContext->framerate
                                                                                  : ist.st->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = ist.st->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        return 0;
    // repeatPict counts extra half frames, so the sum is in half frames. Example: 25/1 fps with
    // repeatPict 0 gives 1000000*1*2/(2*25) = 40000 µs; with repeatPict 1 it gives 1000000*3/50 =
    // 60000 µs.
    return static_cast<std::int64_t>(AV_TIME_BASE) * rate.den * (2 + repeatPict) /
           (2 * static_cast<std::int64_t>(rate.num));
}

// A stream that is only copied still keeps its clock.
void AdvanceUndecoded(TAVInputStream& ist, const AVPacket* pkt)
{
    const AVCodecParameters* in = ist.st->codecpar;
    // A known packet duration is used first. Otherwise audio advances by frame_size samples over
    // the sample rate (1024 at 48000 Hz adds 21333 µs; a codec with frame_size 0 adds nothing),
    // and video by one frame at the stream's rate. Any other kind leaves next_pts unchanged.
    if (pkt->duration > 0) {
        ist.next_pts += FF.av_rescale_q(pkt->duration, ist.st->time_base, kMicroseconds);
    } else if (in->codec_type == AVMEDIA_TYPE_AUDIO && in->sample_rate > 0) {
        ist.next_pts += static_cast<std::int64_t>(AV_TIME_BASE) * in->frame_size / in->sample_rate;
    } else if (in->codec_type == AVMEDIA_TYPE_VIDEO) {
        ist.next_pts += FrameDuration(ist, 0);
    }
}

// The time of a decoded frame, and the time of the next one.
// Both kinds take the frame's own stamp: frame-threaded decoders return a frame
// several packets after the one just sent, so the packet's clock would be late.
void TakeFrameTimes(TAVInputStream& ist, const AVFrame* frame)
{
    // A frame without a best-effort stamp takes the time the previous frame predicted.
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
        ist.pts = FF.av_rescale_q(frame->best_effort_timestamp, ist.st->time_base, kMicroseconds);
    else
        ist.pts = ist.next_pts;
    if (TypeOf(ist) == AVMEDIA_TYPE_VIDEO) {
        // pkt_duration is in the stream's time base; without it, the rate-based duration counts
        // the frame's repeat_pict half frames.
        const std::int64_t duration = frame->pkt_duration > 0
                                          ? FF.av_rescale_q(frame->pkt_duration, ist.st->time_base, kMicroseconds)
                                          : FrameDuration(ist, frame->repeat_pict);
        ist.next_pts = ist.pts + duration;
        return;
    }
    // Audio ends after its samples: 1152 samples at 44100 Hz add 26122 µs. A frame with no sample
    // rate leaves next_pts equal to pts.
    ist.next_pts = ist.pts;
    if (frame->sample_rate > 0)
        ist.next_pts += static_cast<std::int64_t>(AV_TIME_BASE) * frame->nb_samples / frame->sample_rate;
}

void EmulateRate(const TFFmpegPendingOptions& settings, const TAVInputStream& ist)
{
    if (!settings.Frate_emu)
        return;
    // With -re, the frame's time is compared with the time elapsed since ist.start on the
    // av_gettime clock. Only a lead over 1 ms sleeps, and the sleep truncates to whole
    // milliseconds: 2500 µs ahead sleeps 2 ms.
    const std::int64_t ahead = ist.pts - (FF.av_gettime() - ist.start);
    if (ahead > 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(ahead / 1000));
}

bool PastStart(const TFFmpegPendingOptions& settings, const TAVInputStream& ist)
{
    // A start time of 0 means no cut. Otherwise callers drop output while the current time
    // (microseconds, like Fstart_time) is still before the start.
    return settings.Fstart_time == 0 || ist.pts >= settings.Fstart_time;
}

// Keeps a reference to the picture (no copy) for the hold at the end.
void KeepLastPicture(TAVInputStream& ist, const AVFrame* frame)
{
    if (!ist.LastPicture)
        ist.LastPicture.reset(FF.av_frame_alloc());
    if (!ist.LastPicture)
        throw FFmpegException("av_mallocz fail");
    // The previous reference is released first, so only the latest picture stays held.
    FF.av_frame_unref(ist.LastPicture.get());
    if (FF.av_frame_ref(ist.LastPicture.get(), frame) < 0)
        throw FFmpegException("av_mallocz fail");
}

void EncodeFrame(TTranscodeRun& run, TAVInputStream& ist, int istIndex, AVFrame* frame)
{
    // The frame is remembered before encoding so HoldLastPicture can repeat it at the end. Stream
    // copies are skipped in the loop because CopyToOutputs already wrote their packet.
    if (TypeOf(ist) == AVMEDIA_TYPE_VIDEO)
        KeepLastPicture(ist, frame);
    for (TAVOutputStream* ost : run.OstTable) {
        if (!Fed(*ost, istIndex) || !ost->encoding_needed)
            continue;
        AVFormatContext* os = run.OutputOf(*ost);
        switch (ost->EncoderContext->codec_type) {
        case AVMEDIA_TYPE_AUDIO: run.Steps->do_audio_out(os, *ost, ist, frame); break;
        case AVMEDIA_TYPE_VIDEO: {
            // With filtering on, the graph's picture aspect overrides the encoder's, unless the
            // picture leaves it unset (num 0).
            if (run.RunState.FEnableFilter && frame->sample_aspect_ratio.num != 0)
                ost->EncoderContext->sample_aspect_ratio = frame->sample_aspect_ratio;
            int frameSize = 0;
            run.Steps->EncodeVideoFrame(os, *ost, ist, frame, frameSize);
            // Stats are written only when a stats file is named and the encoder produced bytes for
            // this frame.
            if (!run.Settings.Fvstats_filename.empty() && frameSize != 0)
                run.Steps->WriteVideoStats(os, *ost, frameSize);
            break;
        }
        // An encoding output whose encoder is neither audio nor video, fed from this input, stops
        // the run.
        default: throw FFmpegException("invalid codec_type");
        }
    }
}

// Every finished picture the graph holds goes to the encoders.
void EncodeFilteredPictures(TTranscodeRun& run, TAVInputStream& ist, int istIndex)
{
    // Pulls while the graph returns a picture (> 0). The picture's pts replaces ist.pts so the
    // encoders see the graph's time, and each picture is unreferenced before the next pull into
    // the same frame.
    while (GetFilteredVideoPicture(ist, ist.filter_frame.get()) > 0) {
        ist.pts = ist.filter_frame->pts;
        ist.has_filter_frame = 1;
        EncodeFrame(run, ist, istIndex, ist.filter_frame.get());
        FF.av_frame_unref(ist.filter_frame.get());
    }
}

void HandleDecodedFrame(TTranscodeRun& run, TAVInputStream& ist, int istIndex, AVFrame* frame)
{
    const bool video = TypeOf(ist) == AVMEDIA_TYPE_VIDEO;
    if (video)
        run.Steps->PrepareVideoFrame(ist, frame);
    else if (!ApplyAudioVolume(frame, run.Settings.Faudio_volume))
        throw FFmpegException("av_frame_make_writable fail");
    // Pacing comes before the start cut, so -re also paces frames that are then cut. A cut frame
    // has already set the clock, which keeps the clock moving through the skipped span.
    EmulateRate(run.Settings, ist);
    if (!PastStart(run.Settings, ist))
        return;
    // With a graph in use, the frame goes in and only the pictures that are ready come out,
    // possibly later than the frame that made them.
    if (video && run.RunState.FEnableFilter && ist.input_video_filter) {
        if (!PushFilterPicture(ist, frame))
            throw FFmpegException("Error while feeding the filtergraph");
        EncodeFilteredPictures(run, ist, istIndex);
        return;
    }
    EncodeFrame(run, ist, istIndex, frame);
}

void WarnMultipleFrames(TTranscodeRun& run, TAVInputStream& ist, const AVPacket* pkt)
{
    const int verbose = run.Settings.Fverbose;
    // Logged once per stream at verbose 1 and every time at verbose 2 or above; verbose 0 never
    // logs it.
    if ((ist.showed_multi_packet_warning == 0 && verbose > 0) || verbose > 1) {
        GetFFLogger()->Log(&run.Job, llError, "Multiple frames in a packet from stream %d", pkt->stream_index);
        ist.showed_multi_packet_warning = 1;
    }
}

// Hands on every frame the decoder has ready. A frame it could not make is
// skipped and the ones after it still come (a damaged picture loses only
// itself); -1 tells that one failed. A decoder that fails without end is
// left after that many failures in a row.
int ReceiveFrames(TTranscodeRun& run, TAVInputStream& ist, int istIndex, const AVPacket* pkt)
{
    constexpr int kFailuresInARow = 64;
    AVFrame* frame = ist.DecodedFrame.get();
    int result = 0;
    // failures counts consecutive receive errors and is reset by any good frame. frames counts the
    // frames of this call, so the warning fires from a packet's second frame on.
    for (int frames = 0, failures = 0;;) {
        const int received = FF.avcodec_receive_frame(ist.DecoderContext.get(), frame);
        // EAGAIN (the decoder wants input) and EOF (fully drained) both end the loop normally; the
        // result is still -1 if a frame failed earlier in this call.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return result;
        if (received < 0) {
            result = -1;
            if (++failures >= kFailuresInARow)
                return result;
            continue;
        }
        failures = 0;
        if (frames++ > 0 && pkt)
            WarnMultipleFrames(run, ist, pkt);
        TakeFrameTimes(ist, frame);
        if (TypeOf(ist) == AVMEDIA_TYPE_VIDEO)
            ist.quality = static_cast<float>(frame->quality);
        HandleDecodedFrame(run, ist, istIndex, frame);
        // The same DecodedFrame is reused for every receive, so its references are dropped after
        // each frame is handled.
        FF.av_frame_unref(frame);
    }
}

// 0..n frames per packet; a null packet asks for what the decoder still holds.
int DecodeFrames(TTranscodeRun& run, TAVInputStream& ist, int istIndex, const AVPacket* pkt)
{
    int sent = FF.avcodec_send_packet(ist.DecoderContext.get(), pkt);
    int result = 0;
    // A decoder with frames still to give takes the packet once they are out.
    if (sent == AVERROR(EAGAIN)) {
        result = ReceiveFrames(run, ist, istIndex, pkt);
        // The same packet is sent again; if it still fails, that counts as a failure below.
        sent = FF.avcodec_send_packet(ist.DecoderContext.get(), pkt);
    }
    // EOF from sending means the decoder was already drained, which is not a failure.
    if (sent < 0 && sent != AVERROR_EOF)
        result = -1;
    // Receives again in every case, so frames from an accepted packet or from a drain are handed
    // on. The lower of the two results is returned, -1 if either step failed.
    return std::min(result, ReceiveFrames(run, ist, istIndex, pkt));
}

int DecodeSubtitle(TTranscodeRun& run, TAVInputStream& ist, int istIndex, const AVPacket* pkt)
{
    // Subtitles get no end-of-input drain: a null packet has nothing to give here.
    if (!pkt)
        return 0;
    AVSubtitle subtitle{};
    int got = 0;
    if (FF.avcodec_decode_subtitle2(ist.DecoderContext.get(), &subtitle, &got, const_cast<AVPacket*>(pkt)) < 0)
        return -1;
    if (!got)
        return 0;
    // Frees the decoded subtitle on every exit after it was produced, including the start cut and
    // exceptions thrown by the encoders.
    struct TSubtitleFree {
        AVSubtitle* Subtitle;
        ~TSubtitleFree() { FF.avsubtitle_free(Subtitle); }
    } release{&subtitle};
    if (!PastStart(run.Settings, ist))
        return 0;
    for (TAVOutputStream* ost : run.OstTable)
        if (Fed(*ost, istIndex) && ost->encoding_needed)
            run.Steps->EncodeSubtitle(run.OutputOf(*ost), *ost, ist, &subtitle, pkt->pts);
    return 0;
}

void CopyPacket(TTranscodeRun& run, TAVInputStream& ist, TAVOutputStream& ost, const AVPacket* pkt)
{
    const AVRational outBase = ost.st->time_base;
    // The start time is taken off every copied stamp so the copy begins near 0. Example: -ss 10 s
    // into an output base of 1/1000 gives an offset of 10000.
    const std::int64_t startOffset = FF.av_rescale_q(run.Settings.Fstart_time, kMicroseconds, outBase);
    // Until the first packet is written, non-key packets are dropped unless -copyinkf is nonzero,
    // so the copy starts on a key packet.
    if (ost.frame_number == 0 && !(pkt->flags & AV_PKT_FLAG_KEY) && run.Settings.Fcopy_initial_nonkeyframes == 0)
        return;
    if (TypeOf(ist) == AVMEDIA_TYPE_AUDIO) {
        run.RunState.Faudio_size += pkt->size;
    } else if (TypeOf(ist) == AVMEDIA_TYPE_VIDEO) {
        run.RunState.Fvideo_size += pkt->size;
        ost.sync_opts += 1;
    }
    // A new reference to the same data; the input packet stays with the caller.
    TPacketPtr out(FF.av_packet_alloc());
    if (!out || FF.av_packet_ref(out.get(), pkt) < 0)
        throw FFmpegException("av_mallocz fail");
    out->stream_index = ost.index;
    out->pts = pkt->pts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE
                                          : FF.av_rescale_q(pkt->pts, ist.st->time_base, outBase) - startOffset;
    // A packet with no dts takes the stream clock (ist.pts, in microseconds) instead.
    out->dts = (pkt->dts == AV_NOPTS_VALUE ? FF.av_rescale_q(ist.pts, kMicroseconds, outBase)
                                           : FF.av_rescale_q(pkt->dts, ist.st->time_base, outBase)) -
               startOffset;
    out->duration = FF.av_rescale_q(pkt->duration, ist.st->time_base, outBase);
    out->time_base = outBase;
    run.Steps->WriteOutputPacket(run.OutputOf(ost), out.get(), ost.EncoderContext, ost.BitstreamFilters.get());
    // frame_number also gates the key-packet check above for every later packet.
    ++ost.frame_number;
}

void CopyToOutputs(TTranscodeRun& run, TAVInputStream& ist, int istIndex, const AVPacket* pkt)
{
    // Runs before decoding, once ist.pts has been set from this packet, so the start cut is judged
    // on the packet's own time.
    if (!PastStart(run.Settings, ist))
        return;
    for (TAVOutputStream* ost : run.OstTable)
        if (Fed(*ost, istIndex) && !ost->encoding_needed)
            CopyPacket(run, ist, *ost, pkt);
}

// End of the input: the pictures the graph still holds go to the encoders.
void DrainFilterGraph(TTranscodeRun& run, TAVInputStream& ist, int istIndex)
{
    // A null push marks the end of the graph's input; only when that push succeeds are the
    // remaining pictures pulled.
    if (run.RunState.FEnableFilter && ist.input_video_filter && PushFilterPicture(ist, nullptr))
        EncodeFilteredPictures(run, ist, istIndex);
}

// The last picture lasts until the end of its own time: an output at a
// higher rate repeats it that long.
void HoldLastPicture(TTranscodeRun& run, TAVInputStream& ist, int istIndex)
{
    // Nothing is held for a stream that is not video, for one that never decoded a picture (no
    // buffer), or when no end time is known.
    if (TypeOf(ist) != AVMEDIA_TYPE_VIDEO || !ist.LastPicture || !ist.LastPicture->buf[0] ||
        ist.next_pts == AV_NOPTS_VALUE)
        return;
    for (TAVOutputStream* ost : run.OstTable)
        if (Fed(*ost, istIndex) && ost->encoding_needed)
            run.Steps->HoldLastPicture(run.OutputOf(*ost), *ost, ist, ist.LastPicture.get(), ist.next_pts);
    // Released so that a second end call finds no buffer and holds nothing twice.
    FF.av_frame_unref(ist.LastPicture.get());
}

// End of the output: what the encoders still hold is written.
void FlushEncoders(TTranscodeRun& run, int istIndex)
{
    for (TAVOutputStream* ost : run.OstTable)
        if (Fed(*ost, istIndex) && ost->encoding_needed)
            run.Steps->FlushEncoder(run.OutputOf(*ost), *ost);
}

int Decode(TTranscodeRun& run, TAVInputStream& ist, int istIndex, const AVPacket* pkt)
{
    if (!ist.decoding_needed)
        return 0;
    // A stream that is not decoded reports success; a kind with no decoding path here returns -1.
    switch (TypeOf(ist)) {
    case AVMEDIA_TYPE_AUDIO:
    case AVMEDIA_TYPE_VIDEO: return DecodeFrames(run, ist, istIndex, pkt);
    case AVMEDIA_TYPE_SUBTITLE: return DecodeSubtitle(run, ist, istIndex, pkt);
    default: return -1;
    }
}

} // namespace

int ProcessInputPacket(TTranscodeRun& run, TAVInputStream& ist, int istIndex, const AVPacket* pkt)
{
    // Before the first packet next_pts is unset, so it starts from ist.pts.
    if (ist.next_pts == AV_NOPTS_VALUE)
        ist.next_pts = ist.pts;
    // A packet's dts resets both clocks, so the predicted clock is resynced on every packet that
    // has one.
    if (pkt && pkt->dts != AV_NOPTS_VALUE)
        ist.next_pts = ist.pts = FF.av_rescale_q(pkt->dts, ist.st->time_base, kMicroseconds);
    if (pkt) {
        // Without a decoder nothing else moves the clock: pts takes the predicted time and
        // next_pts advances by the packet's length.
        if (!ist.decoding_needed) {
            ist.pts = ist.next_pts;
            AdvanceUndecoded(ist, pkt);
        }
        CopyToOutputs(run, ist, istIndex, pkt);
    }
    const int result = Decode(run, ist, istIndex, pkt);
    // What was decoded before a failure at the end still reaches the output.
    if (!pkt) {
        // The graph is drained first so its last pictures reach the encoders; then the last
        // picture is held to its end time; only then are the encoders flushed.
        DrainFilterGraph(run, ist, istIndex);
        HoldLastPicture(run, ist, istIndex);
        FlushEncoders(run, istIndex);
    }
    return result;
}

int DrainJoinedInput(TTranscodeRun& run, TAVInputStream& ist, int istIndex)
{
    // The same clock setup as ProcessInputPacket. Here a decoding failure returns before the graph
    // is drained, and no picture is held and no encoder flushed.
    if (ist.next_pts == AV_NOPTS_VALUE)
        ist.next_pts = ist.pts;
    if (const int result = Decode(run, ist, istIndex, nullptr); result < 0)
        return result;
    DrainFilterGraph(run, ist, istIndex);
    return 0;
}

} // namespace tovrel
