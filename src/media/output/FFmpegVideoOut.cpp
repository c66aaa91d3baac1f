// Video output: each picture written to one output stream as the video sync
// method asks, encoded, and its packets written; the statistics file.
#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLogger.h"
#include "media/output/FFmpegOutputSteps.h"
#include "media/output/FFmpegOutputStepsState.h"
#include "media/output/FFmpegPacketWrite.h"
#include "media/output/FFmpegVideoOutSync.h"
#include "media/targets/FFmpegTargetsSwitches.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/intreadwrite.h>
}

namespace tovrel {

namespace {

// Reads the encoder's quality side data from a packet: a little-endian 32-bit quality, the picture
// type at byte 4, and 8-byte error values from byte 8 on. With no side data, or under 5 bytes of
// it, the stats come back with Known false.
TCodedFrameStats ReadQualityStats(const AVPacket* packet)
{
    TCodedFrameStats stats;
    size_t size = 0;
    const std::uint8_t* data = FF.av_packet_get_side_data(packet, AV_PKT_DATA_QUALITY_STATS, &size);
    if (!data || size < 5)
        return stats;
    stats.Known = true;
    stats.Quality = int(AV_RL32(data));
    stats.PictType = data[4];
    // Byte 5 gives the count of error values, capped at 4. The loop also stops before reading past
    // the data: with size 20 and a count of 3, only Error[0] is copied, because the second value
    // would end at byte 24.
    const int errors = size >= 6 ? std::min<int>(data[5], 4) : 0;
    for (int i = 0; i < errors && 8 + std::size_t(i + 1) * 8 <= size; ++i)
        std::memcpy(&stats.Error[std::size_t(i)], data + 8 + i * 8, 8);
    return stats;
}

} // namespace

// Converts the input clock into encoder ticks and asks DecideVideoSync how many copies to write.
// It counts drops and duplicates, then hands the copies to WritePictureCopies. frameSize starts at
// 0, so a dropped picture reports size 0.
void TOutputSteps::EncodeVideoFrame(AVFormatContext* oc, TAVOutputStream& ost, TAVInputStream& ist, AVFrame* picture,
                                    int& frameSize)
{
    frameSize = 0;
    AVCodecContext* enc = ost.EncoderContext;
    // The clock comes from sync_ist when one is set, otherwise from the stream being encoded.
    const TAVInputStream& clock = ost.sync_ist ? *ost.sync_ist : ist;
    // Example: pts 2,000,000 µs, start 0 and time base 1/25 give 2.0 / 0.04 = 50 ticks.
    const double inputTicks =
        (double(clock.pts - settings_.Fstart_time) / 1000000.0) / (double(enc->time_base.num) / enc->time_base.den);
    const bool variableFrameRate = oc->oformat && (oc->oformat->flags & AVFMT_VARIABLE_FPS);
    // The stream's first picture is recognised by frame_number 0, before any copy has been
    // counted.
    const TVideoSyncDecision decision = DecideVideoSync(settings_.Fvideo_sync_method, variableFrameRate, inputTicks,
                                                        ost.sync_opts, ost.frame_number == 0);
    ost.sync_opts = decision.SyncOpts;
    int frames = decision.Frames;
    if (frames == 0) {
        ++run_.Fnb_frames_drop;
        run_.FShowDupOrDrop = true;
        if (settings_.Fverbose > 2)
            GetFFLogger()->Log(&engine_, llVerbose, "*** drop!");
    } else if (frames > 1) {
        // Frames 3 means one real picture plus 2 duplicates, so only frames - 1 is counted.
        run_.Fnb_frames_dup += frames - 1;
        run_.FShowDupOrDrop = true;
        if (settings_.Fverbose > 2)
            GetFFLogger()->Log(&engine_, llVerbose, "*** %d dup!", frames - 1);
    }

    WritePictureCopies(oc, ost, ist, picture, frames, frameSize);
}

// At the end of input, fills the time up to end with copies of the last picture. This only happens
// for sync methods that may duplicate; methods 0 and 2, and a negative method on a
// variable-frame-rate format, return at once.
void TOutputSteps::HoldLastPicture(AVFormatContext* oc, TAVOutputStream& ost, TAVInputStream& ist, AVFrame* picture,
                                   std::int64_t end)
{
    const int method = settings_.Fvideo_sync_method;
    const bool variableFrameRate = oc->oformat && (oc->oformat->flags & AVFMT_VARIABLE_FPS);
    if (method == 0 || method == 2 || (method < 0 && variableFrameRate))
        return;
    const AVRational base = ost.EncoderContext->time_base;
    // A recording time limit moves the fill's end earlier.
    if (settings_.Frecording_time != INT64_MAX)
        end = std::min(end, settings_.Fstart_time + settings_.Frecording_time);
    const double endTicks = (double(end - settings_.Fstart_time) / 1000000.0) / (double(base.num) / base.den);
    // As for a gap between pictures, less than a frame and a tenth is no gap.
    const double gap = endTicks - double(ost.sync_opts);
    if (gap <= 1.1)
        return;
    // A gap of 2.4 ticks gives 2 copies; a gap of exactly 1.1 gives none.
    const std::int64_t frames = std::llrint(gap);
    // Every fill copy counts as a duplicate, and the count is taken before WritePictureCopies
    // applies the frame limit.
    run_.Fnb_frames_dup += int(frames);
    int frameSize = 0;
    WritePictureCopies(oc, ost, ist, picture, int(std::min<std::int64_t>(frames, INT_MAX)), frameSize);
}

void TOutputSteps::WritePictureCopies(AVFormatContext* oc, TAVOutputStream& ost, TAVInputStream& ist, AVFrame* picture,
                                      int frames, int& frameSize)
{
    AVCodecContext* enc = ost.EncoderContext;
    // Copies are capped by what is left of the video frame limit. With max 100, frame_number 98
    // and 5 requested, 2 are written. At 0 or below, nothing is encoded and sync_opts stays put.
    frames = int(std::min<std::int64_t>(frames, std::int64_t(settings_.Fmax_frames[mtVideo]) - ost.frame_number));
    if (frames <= 0)
        return;
    // Returns the cropped or scaled picture, or nullptr when cropping failed, which skips the
    // picture.
    AVFrame* source = PictureForEncoder(ost, ist, picture);
    if (!source)
        return;

    const AVCodecContext* videoOptions = engine_.FOptions.avcodec_opts[AVMEDIA_TYPE_VIDEO];
    const bool interlacedCoding =
        videoOptions && (videoOptions->flags & (AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME));
    source->interlaced_frame = picture->interlaced_frame;
    if (interlacedCoding)
        source->top_field_first =
            settings_.Ftop_field_first == -1 ? picture->top_field_first : settings_.Ftop_field_first;
    // Quality follows the input stream when Fsame_quality is set, otherwise the encoder's
    // global_quality, rounded to int.
    source->quality = int(std::lround(settings_.Fsame_quality ? ist.quality : float(enc->global_quality)));
    // An Fme_threshold of 0 clears the picture type so the encoder picks its own.
    if (settings_.Fme_threshold == 0)
        source->pict_type = AV_PICTURE_TYPE_NONE;

    auto write = [&](AVPacket* packet) { WriteEncodedVideo(oc, ost, packet, frameSize); };
    // Each copy is stamped with the current sync_opts, and sync_opts and frame_number then
    // advance. Copies therefore get consecutive ticks. A broken engine stops the loop early.
    for (int i = 0; i < frames && !engine_.Broken(); ++i) {
        source->pts = ost.sync_opts;
        SendToEncoder(ost, source, "Video encoding failed", write);
        // Post hooks run only when some are set, and get the tick converted to microseconds.
        if (engine_.PostHooks() != TPostHooks{})
            RunPostHooks(source, enc, FF.av_rescale_q(ost.sync_opts, enc->time_base, AVRational{1, 1000000}));
        ++ost.sync_opts;
        ++ost.frame_number;
    }
}

// Keeps the packet's quality stats for WriteVideoStats. It takes the size before the write, so
// frameSize ends as the last packet's size while Fvideo_size sums every packet.
void TOutputSteps::WriteEncodedVideo(AVFormatContext* oc, TAVOutputStream& ost, AVPacket* packet, int& frameSize)
{
    const TCodedFrameStats stats = ReadQualityStats(packet);
    if (stats.Known)
        StreamState(ost).Coded = stats;
    const int size = packet->size;
    WriteOutputPacket(oc, packet, ost.EncoderContext, ost.BitstreamFilters.get());
    frameSize = size;
    run_.Fvideo_size += size;
    // The encoder's pass log text is appended for each packet while a log file is open.
    if (ost.logfile && ost.EncoderContext->stats_out)
        std::fprintf(ost.logfile.get(), "%s", ost.EncoderContext->stats_out);
}

// At end of stream, drains the encoder. Streams that are copied, or have no encoder, are skipped.
// Audio goes through end-of-stream framing, and video sends a null frame.
void TOutputSteps::FlushEncoder(AVFormatContext* oc, TAVOutputStream& ost)
{
    if (!ost.EncoderContext || ost.stream_copy)
        return;
    if (ost.EncoderContext->codec_type == AVMEDIA_TYPE_AUDIO) {
        EncodeAudioFrames(oc, ost, TAudioFraming::EndOfStream);
    } else if (ost.EncoderContext->codec_type == AVMEDIA_TYPE_VIDEO) {
        int frameSize = 0;
        SendToEncoder(ost, nullptr, "Video encoding failed",
                      [&](AVPacket* packet) { WriteEncodedVideo(oc, ost, packet, frameSize); });
    }
}

// Writes one vstats line for a video stream. The file is opened on the first call, and a failed
// open throws.
void TOutputSteps::WriteVideoStats(AVFormatContext*, TAVOutputStream& ost, int frameSize)
{
    const AVCodecContext* enc = ost.EncoderContext;
    if (!enc || enc->codec_type != AVMEDIA_TYPE_VIDEO)
        return;
    if (!run_.Fvstats_file) {
        // "vstats" alone names a file beside the first output, never one in the working folder.
        const std::string fileName = VStatsFileName(engine_);
        run_.Fvstats_file.reset(std::fopen(fileName.c_str(), "w"));
        if (!run_.Fvstats_file)
            throw FFmpegException("fopen fail: " + fileName);
    }
    std::FILE* file = run_.Fvstats_file.get();
    const TCodedFrameStats& coded = StreamState(ost).Coded;
    // q is the quality divided by FF_QP2LAMBDA, or -1 when no stats arrived.
    std::fprintf(file, "frame= %5d q= %2.1f ", ost.frame_number,
                 coded.Known ? coded.Quality / double(FF_QP2LAMBDA) : -1.0);
    if (enc->flags & AV_CODEC_FLAG_PSNR)
        std::fprintf(file, "PSNR= %6.2f ",
                     -10.0 * std::log10(double(coded.Error[0]) / (double(enc->width) * enc->height * 255.0 * 255.0)));
    std::fprintf(file, "f_size= %6d ", frameSize);
    const double timeBase = double(enc->time_base.num) / enc->time_base.den;
    // Elapsed time is floored at 0.01 s so the average bit rate never divides by zero at the
    // start.
    const double time = std::max(double(ost.sync_opts) * timeBase, 0.01);
    // The frame is taken to last one tick. Example: 5000 bytes at 1/25 give 5000*8/0.04/1000 =
    // 1000 kbit/s.
    const double bitRate = frameSize * 8 / timeBase / 1000.0;
    const double averageBitRate = double(run_.Fvideo_size) * 8 / time / 1000.0;
    std::fprintf(file, "s_size= %8.0fkB time= %0.3f br= %7.1fkbits/s avg_br= %7.1fkbits/s ",
                 double(run_.Fvideo_size) / 1024, time, bitRate, averageBitRate);
    std::fprintf(file, "type= %c\n", FF.av_get_picture_type_char(AVPictureType(coded.PictType)));
}

} // namespace tovrel
