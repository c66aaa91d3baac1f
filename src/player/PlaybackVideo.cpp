// The video decode thread: packets to pictures (send/receive), frame dropping,
// the filter graph, and storing pictures with their due times in the
// two-slot picture queue.
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLogger.h"
#include "media/video/VideoRotation.h"
#include "player/Playback.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "player/VideoFilterGraph.h"

#include <algorithm>

namespace tovrel {

namespace {

// After a flush marker: no picture from before the seek may be shown after it.
void FlushPictures(TVideoState& is)
{
    {
        std::unique_lock lock(is.pictq_mutex);
        for (TPictureSlot& slot : is.pictq)
            slot.target = 0;
        is.Wake.Notify(); // they are due at once, to be dropped
        is.pictq_cond.wait(lock, [&] { return is.pictq_size == 0 || is.videoq.Aborted(); });
    }
    is.video_current_pos = -1;
    is.frame_last_pts = double(AV_NOPTS_VALUE);
    is.frame_last_delay = 0;
    is.frame_timer = NowSeconds();
    is.skip_frames = 1;
    is.skip_frames_index = 0;
    is.seek_flushed = 1;
}

std::int64_t PictureTime(const TVideoState& is, const AVFrame* frame)
{
    switch (is.Owner->Options.decoder_reorder_pts) {
    case 1: return frame->pts;
    case 0: return frame->pkt_dts;
    default: return frame->best_effort_timestamp;
    }
}

// 1 a picture to show is in `frame`, -1 the queue was aborted.
int DecodeVideoPacket(TVideoState& is, AVFrame* frame, bool& drained)
{
    for (;;) {
        const int ret = FF.avcodec_receive_frame(is.VideoDec, frame);
        if (ret >= 0) {
            frame->pts = PictureTime(is, frame);
            is.skip_frames_index += 1;
            const float skip = is.skip_frames.load();
            if (is.skip_frames_index >= skip) {
                is.skip_frames_index -= std::max(skip, 1.0f);
                return 1;
            }
            FF.av_frame_unref(frame);
            continue;
        }
        TQueuedPacket queued;
        if (is.videoq.GetPacket(queued, true) < 0)
            return -1;
        if (queued.Flush) {
            FF.avcodec_flush_buffers(is.VideoDec);
            drained = false;
            FlushPictures(is);
            continue;
        }
        if (queued.end) {
            // The end of the file: drain the decoder once.
            if (!drained)
                FF.avcodec_send_packet(is.VideoDec, nullptr);
            drained = true;
            VideoPacketsEnded(is);
            continue;
        }
        if (drained)
            FF.avcodec_flush_buffers(is.VideoDec);
        drained = false;
        FF.avcodec_send_packet(is.VideoDec, queued.Packet); // errors leave the packet without picture
        FF.av_packet_free(&queued.Packet);
    }
}

// Waits for a free slot of the right size; False when the queue was aborted.
bool WaitForSlot(TVideoState& is, int width, int height)
{
    std::unique_lock lock(is.pictq_mutex);
    if (is.pictq_size >= player::kPictureQueueSize && !is.refresh.load())
        is.skip_frames = std::max(0.95f, 0.95f * is.skip_frames.load());
    is.pictq_cond.wait(lock, [&] { return is.pictq_size < player::kPictureQueueSize || is.videoq.Aborted(); });
    if (is.videoq.Aborted())
        return false;
    TPictureSlot& slot = is.pictq[is.pictq_windex];
    if (slot.Allocated && slot.width == width && slot.height == height)
        return true;
    slot.Allocated = false;
    is.OutWidth = width;
    is.OutHeight = height;
    is.Owner->Engine().Events.Push(TPlayerEvent::AllocPicture);
    is.pictq_cond.wait(lock, [&] { return slot.Allocated || is.videoq.Aborted(); });
    return !is.videoq.Aborted();
}

int StorePicture(TVideoState& is, AVFrame* frame, double t, std::int64_t pos)
{
    const int width = frame->width & ~1, height = frame->height & ~1;
    if (!WaitForSlot(is, width, height))
        return -1;
    TCustomPlayer& player = *is.Owner;
    TPictureSlot& slot = is.pictq[is.pictq_windex];
    {
        std::lock_guard pixels(slot.PixelsLock);
        slot.SampleAspect = frame->sample_aspect_ratio;
        const std::uint8_t* planes[4] = {frame->data[0], frame->data[1], frame->data[2], nullptr};
        int lines[4] = {frame->linesize[0], frame->linesize[1], frame->linesize[2], 0};
        if (player.Options.VerticalFlip.load()) {
            planes[0] += lines[0] * (height - 1);
            lines[0] = -lines[0];
            for (int p = 1; p < 3; ++p) {
                planes[p] += lines[p] * (height / 2 - 1);
                lines[p] = -lines[p];
            }
        }
        FF.av_image_copy(slot.Picture.data, slot.Picture.linesize, planes, lines, AV_PIX_FMT_YUV420P, width, height);
        DoHook(player, is.HookContext, slot.Picture, width, height,
               std::int64_t(std::llround(t * 1000000)) - is.StartTime);
        slot.pts = t;
        slot.Pos = pos;
        slot.Filled = true;
    }
    is.pictq_windex = (is.pictq_windex + 1) % player::kPictureQueueSize;
    {
        std::lock_guard lock(is.pictq_mutex);
        slot.StartsAnew = is.frame_last_pts == double(AV_NOPTS_VALUE);
        slot.target = NextFrameTime(is, t);
        ++is.pictq_size;
        if (is.pictq_size >= player::kPictureQueueSize)
            is.PicturesReady = 1;
    }
    is.Wake.Notify(); // a picture to show
    return 0;
}

// A picture without a time takes the predicted clock. A time of 0 is a time: after a
// seek back to the start the first picture must not take the clock from before the seek.
int PostPicture(TVideoState& is, AVFrame* frame, std::int64_t pos)
{
    double t;
    if (frame->pts != AV_NOPTS_VALUE) {
        t = double(frame->pts) * av_q2d(is.video_st.load()->time_base);
        is.video_clock = t;
    } else {
        t = is.video_clock.load();
    }
    AVStream* st = is.video_st.load();
    const AVRational rate = FF.av_guess_frame_rate(is.ic, st, frame);
    double frameDelay = rate.num && rate.den ? double(rate.den) / rate.num : 1.0 / 25;
    frameDelay += frame->repeat_pict * frameDelay * 0.5;
    is.video_clock = is.video_clock.load() + frameDelay;
    return StorePicture(is, frame, t, pos);
}

// The steps after a picture was stored: hand-shakes, paused open, stepping.
void PictureStored(TVideoState& is)
{
    TCustomPlayer& player = *is.Owner;
    TPlayerState& engine = player.Engine();
    engine.FPictEvent.SetEvent();
    is.EventEOF = 0;
    if (engine.FSeeking.load() && !is.seek_req.load())
        engine.FSeeking = false;
    if (is.open_paused.load() == 2) {
        is.open_paused = 0;
        SetPlayState(player, psPause);
    } else if (is.open_paused.load() == 1) {
        is.open_paused = 2;
    }
    if (engine.Step.load() && engine.FVideoState.load() == &is)
        TogglePlaybackPause(is);
}

} // namespace

void VideoDecodeThread(TVideoState& is)
{
    TCustomPlayer& player = *is.Owner;
    AVFrame* frame = FF.av_frame_alloc();
    AVFrame* filtered = FF.av_frame_alloc();
    TVideoFilterGraph graph;
    const int rotation = UprightRotation(is.video_st.load());
    const bool mirrored = MirroredMatrix(is.video_st.load());
    bool drained = false;
    // A graph that cannot be built shows no pictures, but the packets are still
    // taken, so the sound plays on and the end of the file is reached.
    bool graphFailed = false;
    while (frame && filtered) {
        is.Wake.WaitWhile([&] {
            return is.paused.load() && !is.videoq.Aborted() && !is.seek_paused.load() && !is.open_paused.load();
        });
        const int got = DecodeVideoPacket(is, frame, drained);
        if (got < 0)
            break;
        if (!graphFailed && !graph.Fits(frame)) {
            if (graph.Built())
                GetFFLogger()->Log(&player, llError, "Picture properties changed.\n");
            graphFailed = !graph.Configure(frame, is.video_st.load()->time_base, rotation, mirrored,
                                           player.Options.VideoFilters, player.Options.SwsFlags);
        }
        if (graphFailed) {
            FF.av_frame_unref(frame);
            continue;
        }
        const std::int64_t pos = frame->pkt_pos;
        if (!graph.Push(frame)) {
            FF.av_frame_unref(frame);
            continue;
        }
        bool stored = true;
        while (stored && graph.FetchFilteredFrame(filtered)) {
            if (is.seek_done.load() && is.seek_flushed.load()) {
                is.seek_done = 0;
                is.seek_paused = 0;
            }
            stored = PostPicture(is, filtered, pos) == 0;
            FF.av_frame_unref(filtered);
            if (stored)
                PictureStored(is);
        }
        if (!stored)
            break;
    }
    FF.av_frame_free(&filtered);
    FF.av_frame_free(&frame);
}

void VideoPacketsEnded(TVideoState& is)
{
    // The position and the end are reported by the play thread alone, which
    // keeps refreshing while the last pictures show: a second writer here would
    // race it over the last reported position and report one twice.
    is.PicturesReady = 1;
    is.Wake.Notify();
}

void PrepareOverlay(TVideoState& is)
{
    std::lock_guard lock(is.pictq_mutex);
    const int width = is.OutWidth.load(), height = is.OutHeight.load();
    for (TPictureSlot& slot : is.pictq) {
        if (slot.Allocated)
            continue;
        {
            std::lock_guard pixels(slot.PixelsLock);
            const int size = FF.av_image_get_buffer_size(AV_PIX_FMT_YUV420P, width, height, 1);
            slot.buffer.assign(std::size_t(std::max(size, 0)), 0);
            FF.av_image_fill_arrays(slot.Picture.data, slot.Picture.linesize, slot.buffer.data(), AV_PIX_FMT_YUV420P,
                                    width, height, 1);
            slot.width = width;
            slot.height = height;
            slot.Filled = false;
        }
        slot.Allocated = true;
    }
    is.pictq_cond.notify_all();
}

} // namespace tovrel
