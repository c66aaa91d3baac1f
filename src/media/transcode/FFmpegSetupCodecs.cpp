// Stream copy and encoding parameters of one output stream and its source.
#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoader.h"
#include "media/loader/FFmpegLogger.h"
#include "media/output/FFmpegSwsFlags.h"
#include "media/transcode/FFmpegCodecOpen.h"
#include "media/transcode/FFmpegFilterGraph.h"
#include "media/transcode/FFmpegSetup.h"
#include "media/transcode/FFmpegTranscodeRun.h"
#include "media/video/VideoRotation.h"

#include <climits>
#include <mutex>
#include <utility>

namespace tovrel {

namespace {

// Whether the encoder opens at that size, tried on a scratch context that
// takes the stream's format and rate. The trial's complaints stay out of the
// log: a refusal here only means another size is tried.
bool EncoderTakesSize(const AVCodecContext* enc, const AVCodec* encoder, int width, int height)
{
    return EncoderOpensWith(encoder, [&](AVCodecContext* trial) {
        trial->width = width;
        trial->height = height;
        trial->pix_fmt = enc->pix_fmt;
        trial->time_base = enc->time_base;
        trial->framerate = enc->framerate;
        trial->strict_std_compliance = enc->strict_std_compliance;
    });
}

// A subsampled format stores a chroma sample per 2x2 pixels (4:2:0), and
// some encoders (libx264, Xvid, WMV) refuse a size that ends in half a
// sample, while others (MPEG-1/2/4) take it. Such a size is rounded down only
// where the encoder refuses it, in the side it refuses; when no trial opens,
// both sides are rounded and the open reports what is still wrong.
void FitSizeToEncoder(const TCustomFFmpeg& job, AVCodecContext* enc, const AVCodec* encoder)
{
    const AVPixFmtDescriptor* format = FF.av_pix_fmt_desc_get(enc->pix_fmt);
    if (!format)
        return;
    const int roundedWidth = enc->width & ~((1 << format->log2_chroma_w) - 1);
    const int roundedHeight = enc->height & ~((1 << format->log2_chroma_h) - 1);
    if (roundedWidth == enc->width && roundedHeight == enc->height)
        return;
    const std::pair<int, int> sizes[] = {{enc->width, enc->height},
                                         {roundedWidth, enc->height},
                                         {enc->width, roundedHeight},
                                         {roundedWidth, roundedHeight}};
    std::pair<int, int> chosen = sizes[3];
    if (encoder)
        for (const auto& [width, height] : sizes)
            if (EncoderTakesSize(enc, encoder, width, height)) {
                chosen = {width, height};
                break;
            }
    if (chosen.first == enc->width && chosen.second == enc->height)
        return;
    GetFFLogger()->Log(&job, llInfo, "Frame size %dx%d rounded to %dx%d for %s", enc->width, enc->height, chosen.first,
                       chosen.second, encoder ? encoder->name : FF.av_get_pix_fmt_name(enc->pix_fmt));
    enc->width = chosen.first;
    enc->height = chosen.second;
}

// A quarter turn makes a landscape output portrait: the encoder's size and
// its pixels' shape turn with the picture.
void TurnEncoderSize(TAVOutputStream& ost)
{
    AVCodecContext* enc = ost.EncoderContext;
    std::swap(enc->width, enc->height);
    AVRational& aspect = enc->sample_aspect_ratio;
    if (aspect.num > 0 && aspect.den > 0)
        aspect = AVRational{aspect.den, aspect.num};
    ost.st->sample_aspect_ratio = aspect;
}

// A picture fitted inside the asked size is shown as it is, bars and all.
void SquarePixels(TAVOutputStream& ost)
{
    ost.EncoderContext->sample_aspect_ratio = AVRational{1, 1};
    ost.st->sample_aspect_ratio = AVRational{1, 1};
}

void RefuseUndecodedVideo(const TTranscodeRun& run)
{
    const TCustomFFmpeg& job = run.Job;
    if (job.FOnCustomHook)
        throw FFmpegException("-vcodec copy and CustomHook are incompatible (frames are not decoded)");
    if (run.RunState.Fusing_vhook)
        throw FFmpegException("-vcodec copy and -vhook are incompatible (frames are not decoded)");
    if (!(job.PostHooks() == TPostHooks{}))
        throw FFmpegException("-vcodec copy and PostHooks are incompatible (frames are not decoded)");
}

// The source's tag, unless the output format's tag table knows it for another codec.
std::uint32_t CopiedCodecTag(const AVOutputFormat* format, const AVCodecParameters* source)
{
    const AVCodecTag* const* table = format->codec_tag;
    if (!table || FF.av_codec_get_id(table, source->codec_tag) == source->codec_id ||
        FF.av_codec_get_tag(table, source->codec_id) == 0)
        return source->codec_tag;
    return 0;
}

void SetupVideoScaler(TTranscodeRun& run, TAVOutputStream& ost, const AVCodecParameters* source, int width, int height)
{
    TCustomFFmpeg& job = run.Job;
    AVCodecContext* enc = ost.EncoderContext;
    ost.pict_tmp.reset(FF.av_frame_alloc());
    if (ost.pict_tmp) {
        ost.pict_tmp->format = enc->pix_fmt;
        ost.pict_tmp->width = enc->width;
        ost.pict_tmp->height = enc->height;
    }
    if (!ost.pict_tmp || FF.av_frame_get_buffer(ost.pict_tmp.get(), 0) < 0)
        throw FFmpegException("Cannot allocate temp picture, check pix fmt");
    const int swsFlags = static_cast<int>(SwsFlagsOf(run.Settings, job.FOptions));
    ost.img_resample_ctx.reset(FF.sws_getContext(width, height, static_cast<AVPixelFormat>(source->format), enc->width,
                                                 enc->height, enc->pix_fmt, swsFlags, nullptr, nullptr, nullptr));
    if (!ost.img_resample_ctx)
        throw FFmpegException("Cannot get resampling context");
    if (!run.RunState.FEnableFilter) {
        ost.original_height = source->height;
        ost.original_width = source->width;
    }
    enc->bits_per_raw_sample = 0;
}

// The pictures keep the source's colours, so the output says which they are
// (an HDR source's PQ or HLG transfer and wide primaries; players otherwise
// show them washed out): primaries and transfer always, the matrix where the
// encoder stores YUV. What the user set stays.
void CarryColourDescription(AVCodecContext* enc, const AVCodecParameters* in)
{
    if (enc->color_primaries == AVCOL_PRI_UNSPECIFIED)
        enc->color_primaries = in->color_primaries;
    if (enc->color_trc == AVCOL_TRC_UNSPECIFIED)
        enc->color_trc = in->color_trc;
    const AVPixFmtDescriptor* format = FF.av_pix_fmt_desc_get(enc->pix_fmt);
    const bool yuv =
        format && format->nb_components >= 3 && !(format->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL));
    if (yuv && enc->colorspace == AVCOL_SPC_UNSPECIFIED)
        enc->colorspace = in->color_space;
}

void SetupVideoEncoding(TTranscodeRun& run, TAVOutputStream& ost, TAVInputStream& source, TEncoderSize size)
{
    TCustomFFmpeg& job = run.Job;
    AVCodecContext* enc = ost.EncoderContext;
    const AVCodecParameters* in = source.st->codecpar;
    if (enc->pix_fmt == AV_PIX_FMT_NONE)
        throw FFmpegException("Video pixel format is unknown, stream cannot be encoded");
    if (run.RunState.FEnableFilter && size == TEncoderSize::FromChain && FitsAskedSize(run, source, ost))
        SquarePixels(ost);
    else if (run.RunState.FEnableFilter && size == TEncoderSize::FromChain &&
             SwapsSides(UprightTurnOf(run, source, ost)))
        TurnEncoderSize(ost);
    FitSizeToEncoder(job, enc, ost.Encoder);
    CarryColourDescription(enc, in);
    const int width = in->width - run.Settings.Fframe_leftBand - run.Settings.Fframe_rightBand;
    const int height = in->height - run.Settings.Fframe_topBand - run.Settings.Fframe_bottomBand;
    ost.video_crop = (run.Settings.Fframe_topBand | run.Settings.Fframe_bottomBand | run.Settings.Fframe_leftBand |
                      run.Settings.Fframe_rightBand) != 0;
    ost.video_resample = width != enc->width || height != enc->height || in->format != enc->pix_fmt;
    if (ost.video_crop) {
        ost.topBand = ost.original_topBand = run.Settings.Fframe_topBand;
        ost.bottomBand = ost.original_bottomBand = run.Settings.Fframe_bottomBand;
        ost.leftBand = ost.original_leftBand = run.Settings.Fframe_leftBand;
        ost.rightBand = ost.original_rightBand = run.Settings.Fframe_rightBand;
    }
    ost.resample_height = height;
    ost.resample_width = width;
    ost.resample_pix_fmt = in->format;
    ost.encoding_needed = 1;
    source.decoding_needed = 1;
    job.SetLastErrMsg("");
    if (run.RunState.FEnableFilter) {
        // The graph crops, scales and converts; the pictures it gives already
        // have the encoder's size and format.
        ost.video_crop = 0;
        ost.video_resample = 0;
        if (ConfigureFilters(run, source, ost, size) < 0) {
            job.SetLastErrMsg("Error opening filters!");
            throw FFmpegException("Error opening filters!");
        }
        ost.resample_height = enc->height;
        ost.resample_width = enc->width;
        ost.resample_pix_fmt = enc->pix_fmt;
        return;
    }
    if (ost.video_resample)
        SetupVideoScaler(run, ost, in, width, height);
}

} // namespace

void SetupStreamCopy(TTranscodeRun& run, TAVOutputStream& ost)
{
    const TAVInputStream& source = run.SourceOf(ost);
    const AVCodecParameters* in = source.st->codecpar;
    AVCodecParameters* out = ost.st->codecpar;
    if (static_cast<std::int64_t>(in->extradata_size) + 8 > INT_MAX)
        throw FFmpegException("icodec.extradata_size is invalid (too large)");
    switch (in->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        if (run.Settings.Faudio_volume != 256)
            throw FFmpegException("-acodec copy and -vol are incompatible (frames are not decoded)");
        break;
    case AVMEDIA_TYPE_VIDEO: RefuseUndecodedVideo(run); break;
    case AVMEDIA_TYPE_SUBTITLE: break;
    default: throw FFmpegException("invalid codec_type of output stream");
    }
    const std::uint32_t forcedTag = out->codec_tag;
    const AVRational sampleAspect = out->sample_aspect_ratio;
    if (FF.avcodec_parameters_copy(out, in) < 0)
        throw FFmpegException("av_mallocz fail");
    out->codec_tag = forcedTag ? forcedTag : CopiedCodecTag(run.OutputOf(ost)->oformat, in);
    if (in->codec_type == AVMEDIA_TYPE_AUDIO &&
        ((out->block_align == 1 && out->codec_id == AV_CODEC_ID_MP3) || out->codec_id == AV_CODEC_ID_AC3))
        out->block_align = 0;
    if (in->codec_type == AVMEDIA_TYPE_VIDEO && sampleAspect.num != 0) {
        out->sample_aspect_ratio = sampleAspect;
        ost.st->sample_aspect_ratio = sampleAspect;
    }
    ost.st->time_base = source.st->time_base;
    ost.st->avg_frame_rate = source.st->avg_frame_rate;
    ost.st->r_frame_rate = source.st->r_frame_rate;
}

void SetupStreamEncoding(TTranscodeRun& run, TAVOutputStream& ost, int tablePosition)
{
    TAVInputStream& source = run.SourceOf(ost);
    AVCodecContext* enc = ost.EncoderContext;
    switch (enc->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        ost.fifo.reset(FF.av_audio_fifo_alloc(enc->sample_fmt, enc->ch_layout.nb_channels, 1024));
        if (!ost.fifo)
            throw FFmpegException("av_fifo_alloc fail");
        ost.reformat_pair = -6;
        ost.audio_resample =
            enc->sample_rate != source.st->codecpar->sample_rate || run.Settings.Faudio_sync_method > 1;
        ost.encoding_needed = 1;
        source.decoding_needed = 1;
        break;
    case AVMEDIA_TYPE_VIDEO: {
        // A join's later inputs share the encoder the first one with pictures set up.
        const bool shared = run.EncoderSourceOf(ost) != &source;
        SetupVideoEncoding(run, ost, source, shared ? TEncoderSize::Fixed : TEncoderSize::FromChain);
        break;
    }
    case AVMEDIA_TYPE_SUBTITLE:
        // Bitmap subtitles are drawn on the source's canvas; an encoder of
        // them refuses a canvas of no size.
        if (enc->width == 0 && enc->height == 0) {
            enc->width = source.st->codecpar->width;
            enc->height = source.st->codecpar->height;
        }
        ost.encoding_needed = 1;
        source.decoding_needed = 1;
        break;
    default: throw FFmpegException("invalid codec_type of output stream");
    }
    if (enc->flags & (AV_CODEC_FLAG_PASS1 | AV_CODEC_FLAG_PASS2))
        OpenPassLogFile(run, ost, tablePosition);
}

} // namespace tovrel
