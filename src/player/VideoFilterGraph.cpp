/*
 * Wraps one libavfilter graph. Configure builds the whole chain from a sample frame and records
 * that frame's size and format. Fits checks later frames against the record, so the caller knows
 * when to rebuild. Push feeds the buffer source and FetchFilteredFrame drains the sink; both need
 * a successful Configure first.
 */
#include "player/VideoFilterGraph.h"

#include "media/loader/FFmpegLoaderEntries.h"
#include "media/video/VideoRotation.h"
#include "player/PlayerText.h"

namespace tovrel {

TVideoFilterGraph::~TVideoFilterGraph()
{
    Free();
}

void TVideoFilterGraph::Free()
{
    // Freeing the graph frees every filter in it, so the source and sink pointers are cleared with
    // it. Free may run any number of times.
    if (graph_)
        FF.avfilter_graph_free(&graph_);
    graph_ = nullptr;
    source_ = sink_ = nullptr;
}

bool TVideoFilterGraph::Fits(const AVFrame* frame) const
{
    return graph_ && frame->width == width_ && frame->height == height_ && frame->format == format_;
}

bool TVideoFilterGraph::Configure(const AVFrame* frame, AVRational timeBase, int rotation, bool mirrored,
                                  const std::string& filters, int swsFlags)
{
    Free();
    graph_ = FF.avfilter_graph_alloc();
    if (!graph_)
        return false;
    // The graph owns this copy; swsFlags 4, for example, becomes "flags=4".
    graph_->scale_sws_opts = FF.av_strdup(PlayerText("flags=%d", swsFlags).c_str());
    // An unset aspect (numerator 0) is passed as 0/1.
    const AVRational aspect = frame->sample_aspect_ratio.num ? frame->sample_aspect_ratio : AVRational{0, 1};
    const std::string args =
        PlayerText("video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", frame->width, frame->height,
                   frame->format, timeBase.num, timeBase.den, aspect.num, aspect.den);
    AVFilterContext* format = nullptr;
    AVFilterContext* upright = nullptr;
    bool ok = FF.avfilter_graph_create_filter(&source_, FF.avfilter_get_by_name("buffer"), "src", args.c_str(), nullptr,
                                              graph_) >= 0 &&
              FF.avfilter_graph_create_filter(&format, FF.avfilter_get_by_name("format"), "yuv420p", "pix_fmts=yuv420p",
                                              nullptr, graph_) >= 0 &&
              FF.avfilter_graph_create_filter(&sink_, FF.avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                              graph_) >= 0 &&
              FF.avfilter_link(format, 0, sink_, 0) >= 0;
    if (ok) {
        // The turn is chained after the source; a null result counts as failure.
        upright = AppendRotation(graph_, source_, rotation, mirrored);
        ok = upright != nullptr;
    }
    if (ok && filters.empty()) {
        ok = FF.avfilter_link(upright, 0, format, 0) >= 0;
    } else if (ok) {
        // The description's "in" label is fed by the upright filter, and its "out" label feeds the
        // format filter.
        AVFilterInOut* outputs = FF.avfilter_inout_alloc();
        AVFilterInOut* inputs = FF.avfilter_inout_alloc();
        ok = outputs && inputs;
        if (ok) {
            outputs->name = FF.av_strdup("in");
            outputs->filter_ctx = upright;
            outputs->pad_idx = 0;
            inputs->name = FF.av_strdup("out");
            inputs->filter_ctx = format;
            inputs->pad_idx = 0;
            ok = FF.avfilter_graph_parse_ptr(graph_, filters.c_str(), &inputs, &outputs, nullptr) >= 0;
        }
        FF.avfilter_inout_free(&inputs);
        FF.avfilter_inout_free(&outputs);
    }
    // Configuring checks every link. On any failure the graph is freed, so Fits and Built then
    // report false.
    ok = ok && FF.avfilter_graph_config(graph_, nullptr) >= 0;
    if (!ok) {
        Free();
        return false;
    }
    // Recorded only after success, so Fits compares against the last graph that was built.
    width_ = frame->width;
    height_ = frame->height;
    format_ = frame->format;
    return true;
}

bool TVideoFilterGraph::Push(AVFrame* frame)
{
    return FF.av_buffersrc_add_frame_flags(source_, frame, 0) >= 0;
}

bool TVideoFilterGraph::FetchFilteredFrame(AVFrame* frame)
{
    return FF.av_buffersink_get_frame(sink_, frame) >= 0;
}

} // namespace tovrel
