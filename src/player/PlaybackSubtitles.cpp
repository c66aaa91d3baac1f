// Bitmap subtitles: the decode thread fills the four-slot subtitle queue with
// palettes turned into alpha+YUV; the display blends them into the picture.
#include "media/loader/FFmpegLoaderEntries.h"
#include "player/Playback.h"
#include "player/Player.h"

#include <algorithm>

namespace tovrel {

// Packs A, Y, U, V into the byte places of A, R, G, B; white gives Y 235, U 128, V 128 and black
// gives Y 16, so Y stays within 16..235.
std::uint32_t SubtitleColourToYUVA(std::uint32_t argb)
{
    const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
    const std::uint32_t a = argb >> 24;
    // Right shifts of negative values floor (arithmetic shift), as the formulas expect.
    const int y = (263 * r + 517 * g + 101 * b + 16896) >> 10;
    const int u = ((-152 * r - 298 * g + 450 * b + 511) >> 10) + 128;
    const int v = ((450 * r - 377 * g - 74 * b + 511) >> 10) + 128;
    return a << 24 | std::uint32_t(y) << 16 | std::uint32_t(u) << 8 | std::uint32_t(v);
}

// The null check and the reset make a second call on an emptied slot do nothing.
void ReleaseSubtitle(TSubtitleSlot& slot)
{
    if (!slot.Sub)
        return;
    FF.avsubtitle_free(slot.Sub);
    delete slot.Sub;
    slot.Sub = nullptr;
}

// Expects a queued subtitle, since subpq_size is decremented unchecked; with four slots read index
// 3 wraps to 0, and the notify wakes the decode thread waiting for a free slot.
void ReleaseFirstSubtitle(TVideoState& is)
{
    ReleaseSubtitle(is.subpq[is.subpq_rindex]);
    is.subpq_rindex = (is.subpq_rindex + 1) % player::kSubtitleQueueSize;
    --is.subpq_size;
    is.subpq_cond.notify_all();
}

namespace {

// Converting palettes once at decode time lets blending read Y, U, V directly; rectangles without
// a palette are skipped.
void ConvertPalettes(AVSubtitle& sub)
{
    for (unsigned i = 0; i < sub.num_rects; ++i) {
        AVSubtitleRect* rect = sub.rects[i];
        auto* palette = reinterpret_cast<std::uint32_t*>(rect->data[1]);
        for (int c = 0; palette && c < rect->nb_colors; ++c)
            palette[c] = SubtitleColourToYUVA(palette[c]);
    }
}

} // namespace

void SubtitleDecodeThread(TVideoState& is)
{
    for (;;) {
        is.Wake.WaitWhile([&] { return is.paused.load() && !is.subtitleq.Aborted() && !is.seek_paused.load(); });
        TQueuedPacket queued;
        if (is.subtitleq.GetPacket(queued, true) < 0)
            return;
        if (queued.Flush) {
            FF.avcodec_flush_buffers(is.SubtitleDec);
            continue;
        }
        AVPacket* packet = queued.Packet;
        {
            std::unique_lock lock(is.subpq_mutex);
            // The lock is dropped after the wait so the display can pop slots while this thread
            // decodes.
            is.subpq_cond.wait(lock,
                               [&] { return is.subpq_size < player::kSubtitleQueueSize || is.subtitleq.Aborted(); });
        }
        // Checked again because the wait also ends on abort.
        if (is.subtitleq.Aborted()) {
            FF.av_packet_free(&packet);
            return;
        }
        AVStream* st = is.subtitle_st.load();
        // E.g. pts 90000 with time base 1/90000 gives 1.0 s; a packet without pts gives 0.
        const double pts = packet->pts != AV_NOPTS_VALUE ? double(packet->pts) * av_q2d(st->time_base) : 0;
        auto* sub = new AVSubtitle{};
        int got = 0;
        // On failure got stays 0, so the else branch frees the empty AVSubtitle.
        FF.avcodec_decode_subtitle2(is.SubtitleDec, sub, &got, packet);
        FF.av_packet_free(&packet);
        if (got && sub->format == 0) {
            ConvertPalettes(*sub);
            std::lock_guard lock(is.subpq_mutex);
            TSubtitleSlot& slot = is.subpq[is.subpq_windex];
            ReleaseSubtitle(slot);
            slot.pts = pts;
            slot.Sub = sub;
            is.subpq_windex = (is.subpq_windex + 1) % player::kSubtitleQueueSize;
            ++is.subpq_size;
        } else {
            // Text subtitles are not shown; they are released at once.
            if (got)
                FF.avsubtitle_free(sub);
            delete sub;
        }
    }
}

// Shrinks the rectangle to the picture size, then shifts it inward rather than cutting it: in a
// 720-wide picture a 40-wide rect at x 700 is drawn at x 680.
void BlendSubtitleRect(TAVPicture& picture, const AVSubtitleRect& rect, int pictureWidth, int pictureHeight)
{
    const int w = std::clamp(rect.w, 0, pictureWidth);
    const int h = std::clamp(rect.h, 0, pictureHeight);
    const int x0 = std::clamp(rect.x, 0, pictureWidth - w);
    const int y0 = std::clamp(rect.y, 0, pictureHeight - h);
    const auto* palette = reinterpret_cast<const std::uint32_t*>(rect.data[1]);
    if (!palette || !rect.data[0])
        return;
    auto colour = [&](int x, int y) { return palette[rect.data[0][y * rect.linesize[0] + x]]; };
    for (int y = 0; y < h; ++y) {
        std::uint8_t* luma = picture.data[0] + (y0 + y) * picture.linesize[0] + x0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            const int a = int(c >> 24), yy = int((c >> 16) & 0xFF);
            // Alpha 255 replaces the sample and 0 keeps it; old 100, Y 235, alpha 128 gives 167.
            luma[x] = std::uint8_t((luma[x] * (255 - a) + yy * a) / 255);
        }
    }
    // Chroma per 2x2 block of the 4:2:0 planes, partial blocks at odd edges.
    for (int by = (y0 >> 1); by <= ((y0 + h - 1) >> 1) && h > 0; ++by) {
        for (int bx = (x0 >> 1); bx <= ((x0 + w - 1) >> 1) && w > 0; ++bx) {
            int n = 0, alphaSum = 0, uSum = 0, vSum = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // Pixels of the 2x2 block outside the rectangle are skipped, so n runs from 1
                    // to 4.
                    const int px = bx * 2 + dx - x0, py = by * 2 + dy - y0;
                    if (px < 0 || py < 0 || px >= w || py >= h)
                        continue;
                    const std::uint32_t c = colour(px, py);
                    ++n;
                    alphaSum += int(c >> 24);
                    uSum += int((c >> 8) & 0xFF);
                    vSum += int(c & 0xFF);
                }
            }
            if (n == 0)
                continue;
            // Divides by 4 whatever n is, so a partial edge block blends with less alpha: one
            // covered pixel of alpha 255 gives 63.
            const int a = alphaSum >> 2;
            // Below, old*(255-a)/255 plus the covered pixels' mean U or V times a/255, folded into
            // one integer division.
            std::uint8_t* u = picture.data[1] + by * picture.linesize[1] + bx;
            std::uint8_t* v = picture.data[2] + by * picture.linesize[2] + bx;
            *u = std::uint8_t((*u * n * (255 - a) + uSum * a) / (255 * n));
            *v = std::uint8_t((*v * n * (255 - a) + vSum * a) / (255 * n));
        }
    }
}

} // namespace tovrel
