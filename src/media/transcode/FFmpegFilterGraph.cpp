/*
 * Builds the video filter graph that sits between one decoder and one encoder, and feeds and
 * drains it. ConfigureFilters assembles, in order, the buffer source, an optional upright turn and
 * mirror, the job's crop, a fit-inside or plain scale, the user's chain and a sink limited to one
 * pixel format. It then configures the graph and, unless the size is fixed, copies the resulting
 * size into the encoder. Pictures are pushed with PushFilterPicture and drained with
 * GetFilteredVideoPicture, and both fail until a graph exists.
 */
#include "media/transcode/FFmpegFilterGraph.h"

#include "media/engine/FFmpegEngine.h"
#include "media/output/FFmpegSwsFlags.h"
#include "media/transcode/FFmpegSetup.h"
#include "media/transcode/FFmpegTranscodeRun.h"
#include "media/video/VideoRotation.h"
#include "platform/rtl/Format.h"

namespace tovrel {

namespace {

// Lets a unique_ptr own an AVFilterInOut list; the free call wants the pointer's address, so the
// deleter passes its local copy's.
struct TInOutDeleter {
    void operator()(AVFilterInOut* inout) const { FF.avfilter_inout_free(&inout); }
};
using TInOutPtr = std::unique_ptr<AVFilterInOut, TInOutDeleter>;

// Adds a filter after `last`; the new filter becomes the last.
bool Append(AVFilterGraph* graph, AVFilterContext*& last, const char* name, const std::string& args)
{
    // The graph owns the filter it creates, so a failed link leaves that filter in the graph
    // instead of leaking it; `last` moves only when creation and linking both succeed.
    AVFilterContext* filter = nullptr;
    if (FF.avfilter_graph_create_filter(&filter, FF.avfilter_get_by_name(name), nullptr, args.c_str(), nullptr, graph) <
            0 ||
        FF.avfilter_link(last, 0, filter, 0) < 0)
        return false;
    last = filter;
    return true;
}

// One parse end: a label `name` tied to pad 0 of `filter`, or null when allocation fails; the name
// copy belongs to the list and is freed with it.
TInOutPtr LinkEnd(const char* name, AVFilterContext* filter)
{
    TInOutPtr end(FF.avfilter_inout_alloc());
    if (end) {
        end->name = FF.av_strdup(name);
        end->filter_ctx = filter;
        end->pad_idx = 0;
        end->next = nullptr;
    }
    return end;
}

std::string ScaleToEncoder(const AVCodecContext* enc, std::int64_t swsFlags)
{
    return Format("w=%d:h=%d:flags=%d", enc->width, enc->height, static_cast<int>(swsFlags));
}

// Scales the picture to fit inside the encoder's size, its shape kept, and
// centres it between black bars.
bool AppendFitInside(AVFilterGraph* graph, AVFilterContext*& last, const AVCodecContext* enc, std::int64_t swsFlags)
{
    // Example: a 1080x1920 upright picture into a 1280x720 encoder is scaled to height 720 and a
    // width near 405, made divisible by 2, then padded to 1280x720 with x = (1280 - iw) / 2, so
    // both bars are equal.
    return Append(graph, last, "scale",
                  ScaleToEncoder(enc, swsFlags) + ":force_original_aspect_ratio=decrease:force_divisible_by=2") &&
           Append(graph, last, "pad", Format("w=%d:h=%d:x=(ow-iw)/2:y=(oh-ih)/2", enc->width, enc->height));
}

bool ParseUserChain(AVFilterGraph* graph, const std::string& chain, AVFilterContext* last, AVFilterContext* sink)
{
    TInOutPtr open = LinkEnd("in", last);
    TInOutPtr closing = LinkEnd("out", sink);
    if (!open || !closing)
        return false;
    // The parser takes over both lists and leaves in them the ends the chain did not use, so they
    // leave the smart pointers here and are freed after the call whatever its result; the chain's
    // labels "in" and "out" name `last` and the sink.
    AVFilterInOut* inputs = closing.release();
    AVFilterInOut* outputs = open.release();
    const int result = FF.avfilter_graph_parse_ptr(graph, chain.c_str(), &inputs, &outputs, nullptr);
    FF.avfilter_inout_free(&inputs);
    FF.avfilter_inout_free(&outputs);
    return result >= 0;
}

} // namespace

bool FitsAskedSize(const TTranscodeRun& run, const TAVInputStream& ist, const TAVOutputStream& ost)
{
    const TOutputStreamRecord* record = OutputRecordOf(run.State, ost.st);
    // True only when the output has a record, a size was asked for it and the source's upright
    // rotation swaps width and height.
    return record && record->SizeAsked && SwapsSides(UprightRotation(ist.st));
}

namespace {

// Whether the output's pictures are turned as shown rather than marked as
// turned for a player.
bool TurnsPictures(const TTranscodeRun& run, const TAVInputStream& ist, const TAVOutputStream& ost)
{
    // A muxer that cannot keep the rotation forces turning in the graph; one that can still gets
    // turned pictures when FitsAskedSize holds.
    return !MuxerKeepsRotation(run.OutputOf(ost)->oformat) || FitsAskedSize(run, ist, ost);
}

} // namespace

int UprightTurnOf(const TTranscodeRun& run, const TAVInputStream& ist, const TAVOutputStream& ost)
{
    return TurnsPictures(run, ist, ost) ? UprightRotation(ist.st) : 0;
}

bool UprightMirrorOf(const TTranscodeRun& run, const TAVInputStream& ist, const TAVOutputStream& ost)
{
    return TurnsPictures(run, ist, ost) && MirroredMatrix(ist.st);
}

int ConfigureFilters(TTranscodeRun& run, TAVInputStream& ist, TAVOutputStream& ost, TEncoderSize size)
{
    const AVCodecParameters* in = ist.st->codecpar;
    AVCodecContext* enc = ost.EncoderContext;
    // Clearing both filter pointers and replacing the graph first means no pointer into the
    // earlier graph survives its release.
    ist.input_video_filter = nullptr;
    ist.out_video_filter = nullptr;
    ist.Graph.reset(FF.avfilter_graph_alloc());
    AVFilterGraph* graph = ist.Graph.get();
    if (!graph)
        return -1;
    const AVRational aspect = in->sample_aspect_ratio.num ? in->sample_aspect_ratio : AVRational{0, 1};
    // Pictures enter with their times in microseconds.
    const std::string sourceArgs = Format("video_size=%dx%d:pix_fmt=%d:time_base=1/%d:pixel_aspect=%d/%d", in->width,
                                          in->height, in->format, AV_TIME_BASE, aspect.num, aspect.den);
    if (FF.avfilter_graph_create_filter(&ist.input_video_filter, FF.avfilter_get_by_name("buffer"), "src",
                                        sourceArgs.c_str(), nullptr, graph) < 0 ||
        FF.avfilter_graph_create_filter(&ist.out_video_filter, FF.avfilter_get_by_name("buffersink"), "out", nullptr,
                                        nullptr, graph) < 0)
        return -1;
    // A one-entry binary list, so the sink accepts only the encoder's pixel format and the graph
    // must convert to it before the sink.
    const AVPixelFormat formats[] = {enc->pix_fmt};
    if (FF.av_opt_set_bin(ist.out_video_filter, "pix_fmts", reinterpret_cast<const std::uint8_t*>(formats),
                          sizeof(formats), AV_OPT_SEARCH_CHILDREN) < 0)
        return -1;
    const bool fixed = size == TEncoderSize::Fixed;
    // Pictures the output cannot mark as turned are turned upright first, as
    // the player shows them; crop and size then apply to the upright picture
    // (the set-up has turned the encoder's size with it).
    const int turn = UprightTurnOf(run, ist, ost);
    AVFilterContext* last = AppendRotation(graph, ist.input_video_filter, turn, UprightMirrorOf(run, ist, ost));
    if (!last)
        return -1;
    // Example: a 1920x1080 source under a turn that swaps sides is 1080x1920 upright; with left
    // and right bands of 10 each the cropped width is 1060 and the height stays 1920.
    const bool swapped = SwapsSides(turn);
    const int uprightWidth = swapped ? in->height : in->width;
    const int uprightHeight = swapped ? in->width : in->height;
    const int width = uprightWidth - run.Settings.Fframe_leftBand - run.Settings.Fframe_rightBand;
    const int height = uprightHeight - run.Settings.Fframe_topBand - run.Settings.Fframe_bottomBand;
    // Named arguments: the positional order of "crop" is not what it once was.
    if ((run.Settings.Fframe_topBand | run.Settings.Fframe_bottomBand | run.Settings.Fframe_leftBand |
         run.Settings.Fframe_rightBand) != 0 &&
        !Append(
            graph, last, "crop",
            Format("x=%d:y=%d:w=%d:h=%d", run.Settings.Fframe_leftBand, run.Settings.Fframe_topBand, width, height)))
        return -1;
    const std::int64_t swsFlags = SwsFlagsOf(run.Settings, run.Job.FOptions);
    // Only a FromChain graph resizes here: fit-inside when the asked size applies, otherwise a
    // plain scale, and that only when the cropped size differs from the encoder's.
    if (!fixed && FitsAskedSize(run, ist, ost)) {
        if (!AppendFitInside(graph, last, enc, swsFlags))
            return -1;
    } else if (!fixed && (width != enc->width || height != enc->height) &&
               !Append(graph, last, "scale", ScaleToEncoder(enc, swsFlags))) {
        return -1;
    }
    // The old string is freed before the new copy, so scalers the graph inserts itself use the
    // same flags as the explicit ones.
    FF.av_freep(&graph->scale_sws_opts);
    graph->scale_sws_opts = FF.av_strdup(Format("flags=%d", static_cast<int>(swsFlags)).c_str());
    AVFilterContext* end = ist.out_video_filter;
    // With a fixed size a separate "fit" scale sits in front of the sink, so whatever the chain
    // produces is scaled to the size an earlier input set.
    if (fixed) {
        const std::string fit = ScaleToEncoder(enc, swsFlags);
        if (FF.avfilter_graph_create_filter(&end, FF.avfilter_get_by_name("scale"), "fit", fit.c_str(), nullptr,
                                            graph) < 0 ||
            FF.avfilter_link(end, 0, ist.out_video_filter, 0) < 0)
            return -1;
    }
    // The user's chain runs between the last job filter and the end chosen above; without a chain
    // the two are linked directly.
    if (!run.Settings.Fvfilters.empty()) {
        if (!ParseUserChain(graph, run.Settings.Fvfilters, last, end))
            return -1;
    } else if (FF.avfilter_link(last, 0, end, 0) < 0) {
        return -1;
    }
    if (FF.avfilter_graph_config(graph, nullptr) < 0)
        return -1;
    // The sink knows its size only after avfilter_graph_config, so this must follow it.
    if (!fixed) {
        enc->width = FF.av_buffersink_get_w(ist.out_video_filter);
        enc->height = FF.av_buffersink_get_h(ist.out_video_filter);
    }
    if (!ist.filter_frame)
        ist.filter_frame.reset(FF.av_frame_alloc());
    return ist.filter_frame ? 0 : -1;
}

bool PushFilterPicture(TAVInputStream& ist, AVFrame* picture)
{
    if (!ist.input_video_filter)
        return false;
    // Only a real picture takes the stream's time; a null one flushes, and KEEP_REF leaves the
    // caller's reference intact.
    if (picture)
        picture->pts = ist.pts;
    return FF.av_buffersrc_add_frame_flags(ist.input_video_filter, picture, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
}

int GetFilteredVideoPicture(TAVInputStream& ist, AVFrame* frame)
{
    if (!ist.out_video_filter)
        return -1;
    // The frame is emptied first so it holds only what the sink returns; every sink failure,
    // including no picture ready yet, becomes -1.
    FF.av_frame_unref(frame);
    if (FF.av_buffersink_get_frame(ist.out_video_filter, frame) < 0)
        return -1;
    return 1;
}

} // namespace tovrel
