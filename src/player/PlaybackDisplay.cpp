// The play thread's event loop, the refresh ticks, choosing the due picture
// (dropping late ones), and drawing it letterboxed into the player's surface.
#include "media/loader/FFmpegLoaderEntries.h"
#include "player/Playback.h"
#include "player/Player.h"
#include "player/PlayerState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovrel {

namespace {

// Rounds to the nearest integer, then clears the low bit: 853.3 gives 853, then 852.
int EvenRound(double value)
{
    return int(std::lround(value)) & ~1;
}

// Frees the shown slot: the read index moves on, the count drops under pictq_mutex, and waiters on
// pictq_cond are woken.
void AdvanceReadIndex(TVideoState& is)
{
    is.pictq_rindex = (is.pictq_rindex.load() + 1) % player::kPictureQueueSize;
    std::lock_guard lock(is.pictq_mutex);
    --is.pictq_size;
    is.pictq_cond.notify_all();
}

// The queued pictures move `by` seconds later, and the timer with the last of them
// (it may already have moved on, when a paused open was resumed).
void ShiftPictureTimes(TVideoState& is, double by)
{
    if (!(by > 0))
        return;
    std::lock_guard lock(is.pictq_mutex);
    double last = 0;
    for (int i = 0; i < is.pictq_size; ++i) {
        TPictureSlot& slot = is.pictq[(is.pictq_rindex.load() + i) % player::kPictureQueueSize];
        slot.target = slot.target.load() + by;
        last = slot.target.load();
    }
    is.frame_timer = std::max(is.frame_timer.load(), last);
}

void NotifyHost(TVideoState& is, const TRect& area)
{
    if (TPlayerHost* host = is.Owner->ScreenHandle())
        host->PictureChanged(area);
}

// Drops at most the oldest subtitle, once the shown picture's time passes its end or the next
// subtitle's start. Display times are milliseconds after pts, so pts 10 with end_display_time 3000
// ends after 13.0 s.
void ReleaseShownSubtitles(TVideoState& is)
{
    std::lock_guard lock(is.subpq_mutex);
    if (is.subpq_size == 0)
        return;
    const double now = is.video_current_pts.load();
    const TSubtitleSlot& first = is.subpq[is.subpq_rindex];
    const bool ended = first.Sub && now > first.pts + first.Sub->end_display_time / 1000.0;
    bool nextStarted = false;
    if (is.subpq_size > 1) {
        const TSubtitleSlot& next = is.subpq[(is.subpq_rindex + 1) % player::kSubtitleQueueSize];
        nextStarted = next.Sub && now > next.pts + next.Sub->start_display_time / 1000.0;
    }
    if (ended || nextStarted)
        ReleaseFirstSubtitle(is);
}

// Blends the oldest subtitle into the picture's own pixels once the picture's time reaches that
// subtitle's start; a later subtitle waits its turn.
void BlendDueSubtitle(TVideoState& is, TPictureSlot& slot)
{
    std::lock_guard lock(is.subpq_mutex);
    if (is.subpq_size == 0)
        return;
    const TSubtitleSlot& sp = is.subpq[is.subpq_rindex];
    if (!sp.Sub || slot.pts < sp.pts + sp.Sub->start_display_time / 1000.0)
        return;
    for (unsigned i = 0; i < sp.Sub->num_rects; ++i)
        BlendSubtitleRect(slot.Picture, *sp.Sub->rects[i], slot.width, slot.height);
}

// Scales the current slot's YUV420P picture into the BGRA surface inside the letterbox, holding
// PixelsLock so the slot's pixels are not rewritten during the blend and scale.
void ShowPicture(TVideoState& is)
{
    TCustomPlayer& player = *is.Owner;
    TPlayerState& engine = player.Engine();
    TPictureSlot& slot = is.pictq[is.pictq_rindex.load()];
    std::lock_guard pixels(slot.PixelsLock);
    if (slot.buffer.empty() || slot.width <= 0 || slot.height <= 0)
        return;
    if (is.subtitle_st.load())
        BlendDueSubtitle(is, slot);
    const double aspect = DisplayAspect(player.Options.AspectRatio.load(), slot.SampleAspect, slot.width, slot.height,
                                        is.width, is.height);
    TRect rect = LetterboxRect(is.width, is.height, aspect);
    rect.Left += is.xleft;
    rect.Right += is.xleft;
    rect.Top += is.ytop;
    rect.Bottom += is.ytop;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The scaling context is reused while the sizes and filter stay the same; sws_getCachedContext
    // rebuilds it otherwise.
    is.DisplaySws = FF.sws_getCachedContext(
        is.DisplaySws, slot.width, slot.height, AV_PIX_FMT_YUV420P, rect.Width(), rect.Height(), AV_PIX_FMT_BGRA,
        DisplayScaleFlags(slot.width, slot.height, rect.Width(), rect.Height()), nullptr, nullptr, nullptr);
    if (!is.DisplaySws)
        return;
    // The reported position is in microseconds from the media start: pts 12.5 with StartTime
    // 2000000 gives 10500000.
    const std::int64_t pts = std::int64_t(std::llround(slot.pts * 1000000)) - is.StartTime;
    engine.Surface.Write([&](TSurface& surface) {
        if (rect.Right > surface.Width() || rect.Bottom > surface.Height())
            return;
        // Only the first plane is written, starting at rect.Top's row and four bytes per pixel
        // across to rect.Left.
        std::uint8_t* dst[4] = {surface.ScanLine(rect.Top) + rect.Left * 4, nullptr, nullptr, nullptr};
        int dstStride[4] = {surface.Stride(), 0, 0, 0};
        FF.sws_scale(is.DisplaySws, slot.Picture.data, slot.Picture.linesize, 0, slot.height, dst, dstStride);
    });
    engine.Surface.SetPicturePTS(pts);
    is.no_background = 0;
    NotifyHost(is, rect);
}

// The start index in the sample ring for this drawing.
int ScopeStart(TVideoState& is, int channels, int dataUsed)
{
    if (is.paused.load())
        return is.last_i_start;
    const int bytesPerFrame = 2 * channels;
    int delay = (is.audio_buf_size.load() - is.audio_buf_index.load()) / bytesPerFrame;
    const std::int64_t callback = is.Owner->Engine().Faudio_callback_time.load();
    if (callback)
        delay -= int(std::int64_t(is.AudioTgtFreq) * (FF.av_gettime_relative() - callback) / 1000000);
    delay += 2 * dataUsed;
    delay = std::max(delay, dataUsed);
    constexpr int size = player::kSampleArraySize;
    // The double modulo keeps the index in range when the step back passes 0: index 100 minus 600
    // becomes size - 500.
    int start = ((is.sample_array_index - delay * channels) % size + size) % size;
    return start;
}

// Each channel gets a band of height h / channels; samples are interleaved, so each column steps
// the ring by the channel count.
void ShowWave(TVideoState& is, TSurface& surface, int channels)
{
    const int w = is.width, h = is.height;
    FillSurfaceRect(surface, TRect{is.xleft, is.ytop, is.xleft + w, is.ytop + h}, 0);
    constexpr int size = player::kSampleArraySize;
    const int band = h / channels;
    const int h2 = band * 9 / 20;
    for (int ch = 0; ch < channels; ++ch) {
        int i = (is.last_i_start + ch) % size;
        const int y1 = is.ytop + ch * band + band / 2;
        for (int x = 0; x < w; ++x) {
            // Full scale 32767 maps to about h2, which is 45 % of the band; positive samples draw
            // down from the band's middle and negative ones draw up.
            const int y = (is.sample_array[i] * h2) >> 15;
            const int top = y < 0 ? y1 + y : y1, height = std::abs(y);
            FillSurfaceRect(surface, TRect{is.xleft + x, top, is.xleft + x + 1, top + height}, 0xFFFFFF);
            i = (i + channels) % size;
        }
    }
    for (int ch = 1; ch < channels; ++ch) {
        const int y = is.ytop + ch * band;
        FillSurfaceRect(surface, TRect{is.xleft, y, is.xleft + w, y + 1}, 0xFFFFFF);
    }
}

// Draws one spectrum column at xpos. Each of at most two channels is windowed and transformed, and
// each row is coloured from the two channels' magnitudes at that frequency, with low frequencies
// at the bottom.
void ShowSpectrumColumn(TVideoState& is, TSurface& surface, int channels, int rdftBits, int nbFreq)
{
    channels = std::min(channels, 2);
    // The transform and its buffer, two channels of 2 * nbFreq floats, are rebuilt only when the
    // size changes.
    if (rdftBits != is.rdft_bits || !is.rdft) {
        if (is.rdft)
            FF.av_rdft_end(is.rdft);
        is.rdft = FF.av_rdft_init(rdftBits, DFT_R2C);
        is.rdft_bits = rdftBits;
        FF.av_freep(&is.rdft_data);
        is.rdft_data = static_cast<float*>(FF.av_mallocz(sizeof(float) * 4 * std::size_t(nbFreq)));
    }
    if (!is.rdft || !is.rdft_data)
        return;
    constexpr int size = player::kSampleArraySize;
    for (int ch = 0; ch < channels; ++ch) {
        float* data = is.rdft_data + 2 * nbFreq * ch;
        int i = (is.last_i_start + ch) % size;
        for (int x = 0; x < 2 * nbFreq; ++x) {
            const double w = double(x - nbFreq) / nbFreq;
            // The 1 - w² window falls toward 0 at both ends of the 2 * nbFreq samples.
            data[x] = float(is.sample_array[i] * (1.0 - w * w));
            i = (i + channels) % size;
        }
        FF.av_rdft_calc(is.rdft, data);
    }
    // A mono stream has no second channel: both colour parts come from the first.
    const float* second = is.rdft_data + (channels > 1 ? 2 * nbFreq : 0);
    auto magnitude = [&](const float* data, int y) {
        const double re = data[2 * y], im = data[2 * y + 1];
        return std::min(255, int(std::lround(std::sqrt(std::sqrt(re * re + im * im) / std::sqrt(double(nbFreq))))));
    };
    for (int y = 0; y < is.height && y < nbFreq; ++y) {
        const int a = magnitude(is.rdft_data, y), b = magnitude(second, y);
        const std::uint32_t rgb = std::uint32_t(a) << 16 | std::uint32_t(b) << 8 | std::uint32_t((a + b) / 2);
        const int py = is.ytop + is.height - y;
        FillSurfaceRect(surface, TRect{is.xpos, py, is.xpos + 1, py + 1}, rgb);
    }
}

// Draws the wave or one spectrum column from the sample ring, holding SampleLock so
// RecordSamplesForDisplay cannot write samples while they are read.
void ShowAudioScope(TVideoState& is)
{
    AVStream* st = is.audio_st.load();
    if (!st || is.width <= 0 || is.height <= 0)
        return;
    const int channels = std::max(is.AudioTgtChannels, 1);
    int rdftBits = 1;
    // Picks the smallest transform with at least 2 * height samples: height 300 needs 600, so 10
    // bits, 1024 samples and 512 frequencies, one per row.
    while ((1 << rdftBits) < 2 * is.height)
        ++rdftBits;
    const int nbFreq = 1 << (rdftBits - 1);
    const int mode = is.show_audio.load();
    const int dataUsed = mode == saWave ? is.width : 2 * nbFreq;
    TRect area{is.xleft, is.ytop, is.xleft + is.width, is.ytop + is.height};
    std::lock_guard samples(is.SampleLock);
    int start = ScopeStart(is, channels, dataUsed);
    if (mode == saWave && !is.paused.load()) {
        constexpr int size = player::kSampleArraySize;
        int best = start, bestScore = -0x7FFFFFFF;
        // Steadies the wave by looking back up to 1000 samples from the start. It picks the point
        // with the largest fall from a to d where b and c, 4 and 5 frames later, differ in sign.
        for (int i = 0; i < 1000; i += channels) {
            const int idx = ((start - i) % size + size) % size;
            const int a = is.sample_array[idx], b = is.sample_array[(idx + 4 * channels) % size];
            const int c = is.sample_array[(idx + 5 * channels) % size],
                      d = is.sample_array[(idx + 9 * channels) % size];
            const int score = a - d;
            if (score > bestScore && (b ^ c) < 0) {
                bestScore = score;
                best = idx;
            }
        }
        start = best;
    }
    is.last_i_start = start;
    is.Owner->Engine().Surface.Write([&](TSurface& surface) {
        if (mode == saWave)
            ShowWave(is, surface, channels);
        else
            ShowSpectrumColumn(is, surface, channels, rdftBits, nbFreq);
    });
    // In spectrum mode only the new column changed, and xpos wraps to the left edge after the last
    // column.
    if (mode != saWave) {
        area = TRect{is.xpos, is.ytop, is.xpos + 1, is.ytop + is.height};
        if (++is.xpos >= is.xleft + is.width)
            is.xpos = is.xleft;
    }
    NotifyHost(is, area);
}

void OpenSurfaceAt(TVideoState& is, int width, int height)
{
    is.Owner->Engine().Surface.Open(width, height);
    is.width = width;
    is.height = height;
    NotifyHost(is, TRect{0, 0, width, height});
}

// The host's new size, in full screen as well (a size of nothing keeps the usual choice).
void ResizeVideoSurface(TVideoState& is)
{
    const int width = is.Owner->Options.ScreenWidth.load(), height = is.Owner->Options.ScreenHeight.load();
    if (width > 0 && height > 0)
        OpenSurfaceAt(is, width, height);
    else
        OpenVideoSurface(is, true);
}

} // namespace

void RetimeQueuedPictures(TVideoState& is, double shownPts, double now)
{
    std::lock_guard lock(is.pictq_mutex);
    if (is.pictq_size == 0)
        return;
    double last = now;
    double from = shownPts;
    for (int i = 0; i < is.pictq_size; ++i) {
        TPictureSlot& slot = is.pictq[(is.pictq_rindex.load() + i) % player::kPictureQueueSize];
        // A seek's first picture, queued while the one from before the seek
        // still shows, is due now: timed from the old picture, a seek forward
        // would hold it back by the distance jumped while the sound plays on.
        if (slot.StartsAnew)
            from = slot.pts;
        // Each picture is due now plus its distance from the shown time, never before the picture
        // ahead of it. Example: shown 5.0 at now 100, with 5.04 and 5.08 queued, gives 100.04 and
        // 100.08.
        last = std::max(last, now + std::max(0.0, slot.pts - from));
        slot.target = last;
    }
    is.frame_timer = last;
}

int QueuedPictures(TVideoState& is)
{
    std::lock_guard lock(is.pictq_mutex);
    return is.pictq_size;
}

// Fits the height first and narrows to the width if too wide. Example: area 640 x 480 at 16/9
// gives a width of 852, which is over 640, so the result is 640 x 360 centred at y 60.
TRect LetterboxRect(int areaWidth, int areaHeight, double aspect)
{
    if (!(aspect > 0))
        aspect = 1.0;
    int height = areaHeight;
    int width = EvenRound(height * aspect);
    if (width > areaWidth) {
        width = areaWidth;
        height = EvenRound(width / aspect);
    }
    const int x = (areaWidth - width) / 2, y = (areaHeight - height) / 2;
    return TRect{x, y, x + width, y + height};
}

int DisplayScaleFlags(int pictureWidth, int pictureHeight, int drawnWidth, int drawnHeight)
{
    // Shrunk this much, averaging the pixels each drawn one covers looks as
    // good as the bicubic filter, whose taps grow with the ratio and made the
    // scaling the dearest step of playing a large picture in a small panel.
    if (pictureWidth > 2 * drawnWidth && pictureHeight > 2 * drawnHeight)
        return SWS_AREA;
    return SWS_BICUBIC;
}

// A positive AspectRatio is used as it is, and zero takes the picture's shape with its pixel
// aspect (720 x 576 at 16/15 gives 1.333). A negative one stretches to the area's shape, or falls
// back to the picture's shape when there is no area.
double DisplayAspect(float aspectRatio, AVRational pixelAspect, int pictureWidth, int pictureHeight, int areaWidth,
                     int areaHeight)
{
    if (aspectRatio >= 0 || areaWidth <= 0 || areaHeight <= 0) {
        if (aspectRatio > 0)
            return aspectRatio;
        double pixel = pixelAspect.num == 0 ? 0 : av_q2d(pixelAspect);
        if (pixel <= 0)
            pixel = 1.0;
        return pixel * pictureWidth / pictureHeight;
    }
    return double(areaWidth) / areaHeight;
}

// Chooses the surface size from, in order: full screen when set and known, the host's ScreenWidth
// and ScreenHeight, the stream's output size rounded down to even, or the defaults. It returns 0
// in every case.
int OpenVideoSurface(TVideoState& is, bool force)
{
    TPlayerOptions& options = is.Owner->Options;
    int w = player::kDefaultScreenWidth, h = player::kDefaultScreenHeight;
    const TSize fullScreen = is.Owner->Engine().FullScreenSize;
    if (options.is_full_screen && fullScreen.cx > 0) {
        w = fullScreen.cx;
        h = fullScreen.cy;
    } else if (options.ScreenWidth.load() > 0) {
        w = options.ScreenWidth.load();
        h = options.ScreenHeight.load();
    } else if (is.OutWidth.load() > 0) {
        w = is.OutWidth.load() & ~1;
        h = is.OutHeight.load() & ~1;
    }
    TVideoSurface& surface = is.Owner->Engine().Surface;
    if (!force && surface.Exists() && is.width == w && is.height == h && surface.Size() == TSize{w, h})
        return 0;
    OpenSurfaceAt(is, w, h);
    return 0;
}

void ShowFrame(TVideoState& is)
{
    if (!is.Owner->Engine().Surface.Exists())
        OpenVideoSurface(is, false);
    if (is.audio_st.load() && is.show_audio.load())
        ShowAudioScope(is);
    else if (is.video_st.load())
        ShowPicture(is);
}

// Runs once per refresh tick: it moves past pictures that are due and late, shows the one due now,
// and reports the position. With advance false (redraws), the shown picture stays at the head of
// the queue.
void RefreshPlayback(TVideoState& is, bool advance)
{
    TCustomPlayer& player = *is.Owner;
    // Without video, each tick draws the scope when shown and checks the position.
    if (!is.video_st.load()) {
        if (is.audio_st.load()) {
            ShowFrame(is);
            CheckPosition(player);
        }
        return;
    }
    bool dropped = false;
    bool shown = false;
    for (;;) {
        // While seek_done is set, every queued picture met in this tick is dropped, so none from
        // before the seek shows.
        const bool forced = is.seek_done.load() != 0;
        const int queued = QueuedPictures(is);
        if (queued == 0) {
            if (!advance)
                ShowFrame(is);
            break;
        }
        const double now = NowSeconds();
        TPictureSlot& slot = is.pictq[is.pictq_rindex.load()];
        // If the picture is not yet due, the tick ends without a position report.
        if (now < slot.target.load())
            return;
        // A zero drift is taken to mean no picture has set the video clock yet.
        const bool first = is.video_current_pts_drift.load() == 0;
        if (first && is.StartTogetherUntil.load() != 0) {
            // At the start the first picture waits for the sound, as the sound waited for it;
            // the pictures after it are timed from when it shows. Shown while paused (opened
            // paused), it is on the screen before play: the sound has nothing to wait for.
            if (!is.paused.load()) {
                if (now < is.StartTogetherUntil.load() && !SoundStarted(is))
                    return;
                // The rest of the queue is shifted by how late the first picture shows, so the
                // pictures after it keep their spacing from it.
                ShiftPictureTimes(is, now - slot.target.load());
            }
            is.StartTogetherUntil = 0;
        }
        // The first picture shown and the one at the start are never dropped as late.
        const bool keep = first || std::llround(slot.pts * 1000000) <= is.StartTime;
        is.video_current_pts = slot.pts;
        // VideoClock then reads now + drift, so the clock runs on from this picture's time.
        is.video_current_pts_drift = slot.pts - now;
        is.video_current_pos = slot.Pos;
        // The next picture is due at its queued target, or, with none queued, at this target plus
        // the gap from this picture to video_clock.
        const double nextTarget = queued > 1
                                      ? is.pictq[(is.pictq_rindex.load() + 1) % player::kPictureQueueSize].target.load()
                                      : slot.target.load() + is.video_clock.load() - slot.pts;
        // A picture is dropped when frame dropping is on and the next picture is already due,
        // except for devices and kept pictures.
        if ((player.Options.framedrop.load() && now > nextTarget && !is.IsDevice && !keep) || forced) {
            is.skip_frames = is.skip_frames.load() * 1.05f;
            // While paused there is nothing to catch up with: the last picture stays to be seen.
            const bool hopelesslyLate = now > nextTarget + 0.5 && !is.paused.load();
            // The last queued picture is dropped only when it is over half a second late or
            // forced; otherwise it shows late rather than leaving nothing.
            if (queued > 1 || hopelesslyLate || forced) {
                AdvanceReadIndex(is);
                dropped = true;
                continue;
            }
        }
        shown = true;
        break;
    }
    if (shown) {
        if (is.subtitle_st.load())
            ReleaseShownSubtitles(is);
        ShowFrame(is);
        if (advance)
            AdvanceReadIndex(is);
    }
    if (!dropped)
        CheckPosition(player);
}

namespace {

// The scope refreshes every rdftspeed ms and other playback every kRefreshTickMs, with at least 1
// ms either way.
double TickInterval(TVideoState& is)
{
    const bool scope = is.audio_st.load() && is.show_audio.load();
    const int ms = scope ? is.Owner->Options.rdftspeed.load() : player::kRefreshTickMs;
    return std::max(ms, 1) / 1000.0;
}

// The end was reported and, with a known duration, the position reached it:
// nothing changes on the screen until a seek or a new picture.
bool EndShown(TVideoState& is)
{
    return is.EventEOF.load() && (is.Duration <= 0 || is.Owner->Engine().LastPTS.load() == is.Duration);
}

} // namespace

// An abort is due at once so the tick thread wakes and sees it. A queued picture is due at its
// target but no sooner than the tick interval, and with no stream at all nothing is ever due.
double NextRefreshDue(TVideoState& is, double lastTick)
{
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (is.abort_request.load())
        return 0;
    double due = lastTick + TickInterval(is);
    if (is.video_st.load()) {
        std::lock_guard lock(is.pictq_mutex);
        if (is.pictq_size > 0)
            return std::max(due, is.pictq[is.pictq_rindex.load()].target.load());
    } else if (!is.audio_st.load()) {
        return kNever;
    }
    // No picture waits: the clocks move on only while playing.
    if (is.paused.load() || EndShown(is))
        return kNever;
    return due;
}

void RefreshTickThread(TVideoState& is)
{
    double lastTick = 0;
    while (is.abort_request.load() != 1) {
        const std::uint64_t seen = is.Wake.Generation();
        // One tick at a time: the play thread notifies when it has handled it.
        if (is.refresh.load() == 1) {
            is.Wake.WaitChange(seen);
            continue;
        }
        const double due = NextRefreshDue(is, lastTick);
        const double now = NowSeconds();
        if (due > now) {
            is.Wake.WaitChange(seen, std::isinf(due) ? 0 : due);
            continue;
        }
        // refresh stays 1 until the play thread has handled the Refresh event and cleared it.
        lastTick = now;
        is.refresh = 1;
        is.Owner->Engine().Events.Push(TPlayerEvent::Refresh);
    }
}

// Runs the play thread's loop, handling each event under FDataLock. Once the video state is gone,
// SDL is shut down and the loop ends; a Quit event ends the playback first.
void PlayerEventLoop(TCustomPlayer& player)
{
    TPlayerState& engine = player.Engine();
    for (;;) {
        const TPlayerEvent event = engine.Events.Wait();
        std::lock_guard lock(engine.FDataLock);
        TVideoState* is = engine.FVideoState.load();
        if (!is) {
            QuitSDL(player);
            return;
        }
        switch (event) {
        case TPlayerEvent::Quit: EndPlayback(player); return;
        case TPlayerEvent::Resized:
            ResizeVideoSurface(*is);
            // While paused the ticks may stop, so the picture is redrawn here at the new size.
            if (is->paused.load())
                RefreshPlayback(*is, false);
            break;
        case TPlayerEvent::Exposed:
            if (is->paused.load())
                RefreshPlayback(*is, false);
            else
                ShowFrame(*is);
            break;
        case TPlayerEvent::AllocPicture:
            OpenVideoSurface(*is, false);
            PrepareOverlay(*is);
            break;
        case TPlayerEvent::Refresh:
            RefreshPlayback(*is, true);
            is->refresh = 0;
            is->Wake.Notify();
            break;
        case TPlayerEvent::Redraw:
            OpenVideoSurface(*is, true);
            ShowFrame(*is);
            break;
        }
    }
}

} // namespace tovrel
