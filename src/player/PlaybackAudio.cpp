// The audio device callback: decodes audio packets, converts them to signed
// 16-bit at the device's channel count, keeps samples for the scope, adjusts
// the chunk when audio follows another clock, and mixes at the volume.
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLoaderSDL.h"
#include "media/loader/FFmpegLogger.h"
#include "player/Playback.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "player/PlayerText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tovrel {

namespace {

// Grows audio_buf only and never shrinks it, so the room kept for stretched chunks stays from one
// frame to the next.
void EnsureAudioBuffer(TVideoState& is, std::size_t bytes)
{
    if (is.audio_buf.size() < bytes)
        is.audio_buf.resize(bytes);
}

// A converter from the frame's format to the device's; False (reported) when none can be made.
bool PrepareConverter(TVideoState& is, const AVFrame* frame)
{
    const int channels = frame->ch_layout.nb_channels;
    // The converter built for the last frame is kept while the sample format, rate and channel
    // count stay the same; any change frees it and builds a new one.
    if (is.Swr && frame->format == is.SwrSrcFmt && frame->sample_rate == is.SwrSrcRate && channels == is.SwrSrcChannels)
        return true;
    FF.swr_free(&is.Swr);
    is.SwrSrcFmt = -1;
    AVChannelLayout inLayout{}, outLayout{};
    // A layout with unspecified order gives only a channel count, so the default layout for that
    // count is used as the input.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        FF.av_channel_layout_default(&inLayout, channels);
    else
        FF.av_channel_layout_copy(&inLayout, &frame->ch_layout);
    FF.av_channel_layout_default(&outLayout, is.AudioTgtChannels);
    const bool ok = FF.swr_alloc_set_opts2(&is.Swr, &outLayout, AV_SAMPLE_FMT_S16, is.AudioTgtFreq, &inLayout,
                                           AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr) >= 0 &&
                    FF.swr_init(is.Swr) >= 0;
    FF.av_channel_layout_uninit(&inLayout);
    FF.av_channel_layout_uninit(&outLayout);
    if (!ok) {
        FF.swr_free(&is.Swr);
        const char* from = FF.av_get_sample_fmt_name(AVSampleFormat(frame->format));
        ReportError(*is.Owner,
                    PlayerText("Cannot convert %s sample format to %s sample format", from ? from : "none",
                               FF.av_get_sample_fmt_name(AV_SAMPLE_FMT_S16)),
                    false);
        return false;
    }
    is.SwrSrcFmt = frame->format;
    is.SwrSrcRate = frame->sample_rate;
    is.SwrSrcChannels = channels;
    return true;
}

// Bytes of 16-bit samples now in audio_buf, or -1.
int ConvertAudioFrame(TVideoState& is, const AVFrame* frame)
{
    if (!PrepareConverter(is, frame))
        return -1;
    const int frameBytes = 2 * is.AudioTgtChannels;
    // Output frames expected at the device rate, plus 256 of slack; the max with 1 keeps a zero
    // rate from dividing. Example: 1024 samples from 44100 Hz to 48000 Hz give 1114 + 256 = 1370.
    const int capacity = int(std::int64_t(frame->nb_samples) * is.AudioTgtFreq / std::max(frame->sample_rate, 1)) + 256;
    // Room for the largest stretch of the chunk as well.
    EnsureAudioBuffer(is, std::size_t(capacity) * frameBytes * 11 / 10 + frameBytes);
    std::uint8_t* out = is.audio_buf.data();
    const int samples = FF.swr_convert(is.Swr, &out, capacity, const_cast<const std::uint8_t**>(frame->extended_data),
                                       frame->nb_samples);
    if (samples < 0) {
        ReportError(*is.Owner, "av_audio_convert() failed", false);
        return -1;
    }
    return samples * frameBytes;
}

} // namespace

// Hands out one converted chunk per call, first draining frames while a sent packet is pending,
// then taking the next queued packet without blocking. It gives -1 when paused, aborted or no
// packet waits, and the callback then plays silence.
int DecodeAudioChunk(TVideoState& is, double& pts)
{
    if (!is.AudioFrame)
        is.AudioFrame = FF.av_frame_alloc();
    if (!is.AudioFrame)
        return -1;
    for (;;) {
        if (is.AudioPktPending) {
            const int ret = FF.avcodec_receive_frame(is.AudioDec, is.AudioFrame);
            if (ret >= 0) {
                AVStream* st = is.audio_st.load();
                if (is.AudioFrame->pts != AV_NOPTS_VALUE) {
                    is.audio_clock = double(is.AudioFrame->pts) * av_q2d(st->time_base);
                    // The first timed frame after a flush clears AudioClockUnknown.
                    if (std::exchange(is.AudioFlushTaken, false))
                        is.AudioClockUnknown = 0;
                }
                const int size = ConvertAudioFrame(is, is.AudioFrame);
                FF.av_frame_unref(is.AudioFrame);
                // A frame that converts to nothing, or fails, is skipped rather than returned.
                if (size <= 0)
                    continue;
                pts = is.audio_clock.load();
                // pts gets the chunk's start and audio_clock moves to its end: 4096 bytes of
                // stereo at 48000 Hz add 4096 / 192000, about 0.0213 s.
                is.audio_clock = pts + double(size) / (2.0 * is.AudioTgtChannels * is.AudioTgtFreq);
                return size;
            }
            // Any result that is not a frame ends this packet's frames; only codes other than
            // EAGAIN and end of file are logged.
            is.AudioPktPending = false;
            if (ret != AVERROR(EAGAIN) && ret != AVERROR_EOF)
                GetFFLogger()->Log(is.Owner, llInfo, "avcodec_decode_audio2() failed");
        }
        if (is.paused.load() || is.audioq.Aborted())
            return -1;
        TQueuedPacket queued;
        if (is.audioq.GetPacket(queued, false) <= 0)
            return -1;
        // A flush marker makes the decoder drop its buffered state before packets from the new
        // position arrive.
        if (queued.Flush) {
            FF.avcodec_flush_buffers(is.AudioDec);
            is.AudioFlushTaken = true;
            {
                // What was handed over before the seek no longer places the sound.
                std::lock_guard lock(is.AudioHandedLock);
                is.AudioHandedTime = 0;
            }
            continue;
        }
        if (FF.avcodec_send_packet(is.AudioDec, queued.Packet) < 0)
            GetFFLogger()->Log(is.Owner, llInfo, "avcodec_decode_audio2() failed");
        else
            is.AudioPktPending = true;
        FF.av_packet_free(&queued.Packet);
    }
}

int AdjustAudioSamples(TVideoState& is, std::uint8_t* samples, int size, double)
{
    // The chunk is resized only when audio is not the master: video master with a video stream, or
    // the external clock.
    const bool followsOther =
        (is.av_sync_type == AV_SYNC_VIDEO_MASTER && is.video_st.load()) || is.av_sync_type == AV_SYNC_EXTERNAL_CLOCK;
    if (!followsOther)
        return size;
    const int n = 2 * is.AudioTgtChannels;
    const double diff = AudioClock(is) - MasterClock(is);
    // A difference beyond the no-sync threshold, or NaN, is not corrected and restarts the
    // average.
    if (!(std::fabs(diff) < player::kAVNoSyncThreshold)) {
        is.audio_diff_avg_count = 0;
        is.audio_diff_cum = 0;
        return size;
    }
    // A weighted running sum in which each older difference counts audio_diff_avg_coef times less
    // than the one after it.
    is.audio_diff_cum = diff + is.audio_diff_avg_coef * is.audio_diff_cum;
    // Correction waits until kAudioDiffAvgNb differences have been summed.
    if (is.audio_diff_avg_count < player::kAudioDiffAvgNb) {
        ++is.audio_diff_avg_count;
        return size;
    }
    // Multiplied by (1 - coef), the sum of a steady difference d tends to d itself.
    const double avg = is.audio_diff_cum * (1.0 - is.audio_diff_avg_coef);
    if (std::fabs(avg) < is.audio_diff_threshold)
        return size;
    // The chunk grows or shrinks by the difference in whole frames. Example: +0.01 s at 48000 Hz
    // stereo adds 480 frames, or 1920 bytes, before the clamp.
    int wanted = size + int(std::lround(diff * is.AudioTgtFreq)) * n;
    const int frames = size / n;
    const int minSize = frames * (100 - player::kSampleCorrectionPercentMax) / 100 * n;
    const int maxSize = frames * (100 + player::kSampleCorrectionPercentMax) / 100 * n;
    wanted = std::clamp(wanted, minSize, maxSize);
    // A shorter chunk needs no copying, because the returned size leaves its tail unplayed; a
    // longer one repeats its last frame.
    if (wanted > size) {
        // The caller's buffer holds at least 110 % of the chunk (see ConvertAudioFrame).
        const std::uint8_t* last = samples + size - n;
        for (int pos = size; pos + n <= wanted; pos += n)
            std::memcpy(samples + pos, last, std::size_t(n));
    }
    return wanted;
}

// Copies the 16-bit samples into the sample_array ring in pieces that stop at its end, wrapping
// the write index to 0.
void RecordSamplesForDisplay(TVideoState& is, const std::int16_t* samples, int size)
{
    std::lock_guard lock(is.SampleLock);
    int count = size / 2;
    while (count > 0) {
        const int piece = std::min(count, player::kSampleArraySize - is.sample_array_index);
        std::copy(samples, samples + piece, is.sample_array.begin() + is.sample_array_index);
        samples += piece;
        count -= piece;
        is.sample_array_index += piece;
        if (is.sample_array_index >= player::kSampleArraySize)
            is.sample_array_index = 0;
    }
}

// Plays from audio_buf at audio_buf_index and decodes a new chunk each time the last one is used
// up, until len bytes are filled.
void FillAudioBuffer(TVideoState& is, std::uint8_t* stream, int len, int volume, bool mute)
{
    // SDL2 hands over the buffer as it was: silence first, then mix into it.
    std::memset(stream, 0, std::size_t(std::max(len, 0)));
    while (len > 0) {
        if (is.audio_buf_index.load() >= is.audio_buf_size.load()) {
            double pts = 0;
            const int size = DecodeAudioChunk(is, pts);
            if (is.audioq.Aborted())
                return;
            if (size < 0) {
                // With nothing decoded, kSilenceBytes of silence play, so the loop moves on and
                // tries decoding again after them.
                EnsureAudioBuffer(is, player::kSilenceBytes);
                std::memset(is.audio_buf.data(), 0, player::kSilenceBytes);
                is.audio_buf_size = player::kSilenceBytes;
            } else {
                // The scope sees the chunk as decoded, before AdjustAudioSamples stretches or cuts
                // it.
                if (is.show_audio.load())
                    RecordSamplesForDisplay(is, reinterpret_cast<const std::int16_t*>(is.audio_buf.data()), size);
                is.audio_buf_size = AdjustAudioSamples(is, is.audio_buf.data(), size, pts);
            }
            is.audio_buf_index = 0;
        }
        const int index = is.audio_buf_index.load();
        const int n = std::min(len, is.audio_buf_size.load() - index);
        // When muted, the buffer is still consumed, so playback and the clock keep moving while
        // only silence is heard.
        if (!mute)
            SDL.SDL_MixAudioFormat(stream, is.audio_buf.data() + index, AUDIO_S16SYS, Uint32(n), volume);
        is.audio_buf_index = index + n;
        len -= n;
        stream += n;
    }
}

void FeedAudioDevice(void* opaque, std::uint8_t* stream, int len)
{
    auto& is = *static_cast<TVideoState*>(opaque);
    TCustomPlayer& player = *is.Owner;
    player.Engine().Faudio_callback_time = FF.av_gettime_relative();
    // At the start the device gets silence until the first pictures are ready or the
    // StartTogetherUntil time passes.
    if (!is.PicturesReady.load() && NowSeconds() < is.StartTogetherUntil.load()) {
        std::memset(stream, 0, std::size_t(std::max(len, 0))); // the sound waits for the first pictures
        return;
    }
    FillAudioBuffer(is, stream, len, player.Options.AudioVolume.load(), player.Options.Mute.load());
    if (!is.paused.load())
        RecordAudioHandover(is, NowSeconds());
}

} // namespace tovrel
