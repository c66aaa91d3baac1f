// Opening, closing and switching one stream's decoder and consumer.
#include "media/loader/FFmpegLoader.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLoaderSDL.h"
#include "player/Playback.h"
#include "player/Player.h"
#include "player/PlayerState.h"

#include <cmath>
#include <mutex>

namespace tovrel {

namespace {

// Returns an open decoder configured from the options, or null after reporting the failure. Null
// comes back when no decoder exists, allocation fails, copying the parameters fails, or opening
// fails.
AVCodecContext* OpenDecoder(TVideoState& is, AVStream* st)
{
    TPlayerOptions& options = is.Owner->Options;
    const AVCodec* codec = FF.avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* ctx = codec ? FF.avcodec_alloc_context3(codec) : nullptr;
    if (ctx && FF.avcodec_parameters_to_context(ctx, st->codecpar) >= 0) {
        // Lets the decoder read packet timestamps in the stream's time base.
        ctx->pkt_timebase = st->time_base;
        ctx->debug = options.Fdebug;
        ctx->workaround_bugs = options.workaround_bugs;
        ctx->lowres = options.lowres;
        ctx->idct_algo = options.idct_algo;
        if (options.fast)
            ctx->flags2 |= AV_CODEC_FLAG2_FAST;
        ctx->skip_frame = AVDiscard(options.Fskip_frame);
        ctx->skip_idct = AVDiscard(options.Fskip_idct);
        ctx->skip_loop_filter = AVDiscard(options.Fskip_loop_filter);
        ctx->err_recognition = options.error_recognition;
        ctx->error_concealment = options.error_concealment;
        ctx->thread_count = 1;
        // Opening and freeing decoders are serialized under CodecOpenLock; CloseDecoder takes it
        // too.
        std::lock_guard lock(CodecOpenLock());
        if (FF.avcodec_open2(ctx, codec, nullptr) >= 0)
            return ctx;
    }
    {
        std::lock_guard lock(CodecOpenLock());
        FF.avcodec_free_context(&ctx);
    }
    ReportError(*is.Owner, "avcodec_open() failed.", false);
    return nullptr;
}

void CloseDecoder(AVCodecContext*& ctx)
{
    std::lock_guard lock(CodecOpenLock());
    // avcodec_free_context also sets ctx to null, so the decoder pointers read as closed
    // afterwards.
    FF.avcodec_free_context(&ctx);
}

// The device for sound of this rate and channel count, 16-bit, not started yet; 0
// (reported) when none opens. No format change is allowed, so a device opened
// again takes the same buffer.
SDL_AudioDeviceID OpenDevice(TVideoState& is, int freq, int channels, int* bufferBytes)
{
    SDL_AudioSpec wanted{}, obtained{};
    wanted.freq = freq;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(channels);
    wanted.silence = 0;
    wanted.samples = player::kAudioBufferSamples;
    wanted.callback = FeedAudioDevice;
    // The callback receives &is, so the device must be closed before the state goes.
    wanted.userdata = &is;
    const SDL_AudioDeviceID dev = SDL.SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (dev == 0) {
        ReportError(*is.Owner, std::string("SDL_OpenAudio() failed: ") + SDL.SDL_GetError(), false);
        return 0;
    }
    // With no allowed changes, the obtained size is the buffer for exactly the wanted format.
    if (bufferBytes)
        *bufferBytes = int(obtained.size);
    return dev;
}

// Opens the device for the stream (which proves it plays), still silent; a
// paused playback closes it again until it plays.
bool OpenAudioDevice(TVideoState& is, AVStream* st)
{
    const int channels = st->codecpar->ch_layout.nb_channels;
    std::lock_guard lock(is.AudioDeviceLock);
    int bufferBytes = 0;
    // Example: a 6-channel stream gets a 2-channel device, and AudioTgtChannels becomes 2.
    const int deviceChannels = channels == 1 || channels == 2 ? channels : 2;
    const SDL_AudioDeviceID dev = OpenDevice(is, st->codecpar->sample_rate, deviceChannels, &bufferBytes);
    if (dev == 0)
        return false;
    // Opening it proves the stream can play. MatchAudioDeviceToPause reopens it from AudioTgtFreq
    // and AudioTgtChannels once playing resumes.
    if (is.paused.load())
        SDL.SDL_CloseAudioDevice(dev);
    else
        is.AudioDev = dev;
    is.audio_hw_buf_size = bufferBytes;
    {
        std::lock_guard handed(is.AudioHandedLock);
        is.AudioHandedTime = 0; // the clock starts again from this stream's first sound
    }
    is.AudioTgtChannels = deviceChannels;
    is.AudioTgtFreq = st->codecpar->sample_rate;
    return true;
}

void CloseAudioDevice(TVideoState& is)
{
    std::lock_guard lock(is.AudioDeviceLock);
    if (is.AudioDev)
        SDL.SDL_CloseAudioDevice(is.AudioDev); // returns once the callback has left
    is.AudioDev = 0;
}

} // namespace

int OpenStreamComponent(TVideoState& is, int streamIndex)
{
    // Negative or out-of-range indexes are refused.
    if (streamIndex < 0 || unsigned(streamIndex) >= is.ic->nb_streams)
        return -1;
    AVStream* st = is.ic->streams[streamIndex];
    const AVMediaType type = st->codecpar->codec_type;
    AVCodecContext* ctx = OpenDecoder(is, st);
    if (!ctx)
        return -1;
    if (type == AVMEDIA_TYPE_AUDIO) {
        // A stream without a sample rate is refused before any device opens, and its decoder is
        // freed.
        if (st->codecpar->sample_rate <= 0 || !OpenAudioDevice(is, st)) {
            CloseDecoder(ctx);
            return -1;
        }
    }
    // ChooseStreams set every stream to discard all, so only opened streams deliver packets to
    // av_read_frame.
    st->discard = AVDISCARD_DEFAULT;
    switch (type) {
    case AVMEDIA_TYPE_VIDEO:
        is.VideoDec = ctx;
        is.video_stream = streamIndex;
        is.video_st = st;
        // The queue is reset and given a flush marker before the decoder thread starts reading it.
        is.videoq.InitPacketQueue();
        is.videoq.PutFlush();
        is.video_tid.Start([state = &is] { VideoDecodeThread(*state); });
        break;
    case AVMEDIA_TYPE_AUDIO:
        is.AudioDec = ctx;
        is.audio_stream = streamIndex;
        is.audio_st = st;
        // Microseconds, or -1 when unknown. Example: 441,000 in 1/44100 gives 10,000,000.
        is.AudioDuration = st->duration != AV_NOPTS_VALUE
                               ? FF.av_rescale_q(st->duration, st->time_base, AVRational{1, AV_TIME_BASE})
                               : -1;
        is.audio_buf_size = 0;
        is.audio_buf_index = 0;
        // coef = exp(log10(0.01)/N) = exp(-2/N), so after N steps the weight is e^-2, about 0.135.
        is.audio_diff_avg_coef = std::exp(std::log10(0.01) / player::kAudioDiffAvgNb);
        is.audio_diff_avg_count = 0;
        // Two device buffers of time; were kAudioBufferSamples 1024 at 48,000 Hz, this would be
        // about 0.043 s.
        is.audio_diff_threshold = 2.0 * player::kAudioBufferSamples / is.AudioTgtFreq;
        is.AudioPktPending = false;
        is.audioq.InitPacketQueue();
        is.audioq.PutFlush();
        // Starts the device only after every audio field is set, and only when not paused.
        MatchAudioDeviceToPause(is);
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        is.SubtitleDec = ctx;
        is.subtitle_stream = streamIndex;
        is.subtitle_st = st;
        is.subtitleq.InitPacketQueue();
        is.subtitleq.PutFlush();
        is.subtitle_tid.Start([state = &is] { SubtitleDecodeThread(*state); });
        break;
    default:
        // Other media kinds get no consumer: the decoder is freed and the stream is discarded
        // again.
        CloseDecoder(ctx);
        st->discard = AVDISCARD_ALL;
        return -1;
    }
    // QueuesFull depends on which streams are open, so the read thread re-checks.
    is.Wake.Notify();
    return 0;
}

void CloseStreamComponent(TVideoState& is, int streamIndex)
{
    if (streamIndex < 0 || unsigned(streamIndex) >= is.ic->nb_streams)
        return;
    AVStream* st = is.ic->streams[streamIndex];
    switch (st->codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        // Aborting the queue ends the decoder thread's waits on packets. The notify frees a wait
        // for picture space, so the join can return.
        is.videoq.AbortPacketQueue();
        {
            std::lock_guard lock(is.pictq_mutex);
            is.pictq_cond.notify_all();
        }
        is.video_tid.Join();
        is.videoq.FlushPacketQueue();
        CloseDecoder(is.VideoDec);
        is.video_st = nullptr;
        is.video_stream = -1;
        break;
    case AVMEDIA_TYPE_AUDIO:
        is.audioq.AbortPacketQueue();
        // Closing the device waits for its callback to leave before the resampler and frame are
        // freed.
        CloseAudioDevice(is);
        is.audioq.FlushPacketQueue();
        FF.swr_free(&is.Swr);
        // Reset together with the freed resampler.
        is.SwrSrcFmt = -1;
        FF.av_frame_free(&is.AudioFrame);
        CloseDecoder(is.AudioDec);
        is.audio_st = nullptr;
        is.audio_stream = -1;
        is.AudioDuration = -1;
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        is.subtitleq.AbortPacketQueue();
        {
            std::lock_guard lock(is.subpq_mutex);
            is.subpq_cond.notify_all();
        }
        is.subtitle_tid.Join();
        {
            // The closed stream's subtitles go now, not at the next picture: by then
            // the stream opened next may have queued its own.
            std::lock_guard lock(is.subpq_mutex);
            while (is.subpq_size > 0)
                ReleaseFirstSubtitle(is);
        }
        is.subtitleq.FlushPacketQueue();
        CloseDecoder(is.SubtitleDec);
        is.subtitle_st = nullptr;
        is.subtitle_stream = -1;
        break;
    default: break;
    }
    // The read loop stops receiving this stream's packets.
    st->discard = AVDISCARD_ALL;
    is.Wake.Notify();
}

void MatchAudioDeviceToPause(TVideoState& is)
{
    std::lock_guard lock(is.AudioDeviceLock);
    // During a close, the aborted queue makes this close the device.
    const bool play = !is.paused.load() && is.audio_st.load() && !is.audioq.Aborted();
    if (!play) {
        if (is.AudioDev)
            SDL.SDL_CloseAudioDevice(is.AudioDev); // returns once the callback has left
        is.AudioDev = 0;
        return;
    }
    if (!is.AudioDev)
        is.AudioDev = OpenDevice(is, is.AudioTgtFreq, is.AudioTgtChannels, nullptr);
    if (is.AudioDev)
        SDL.SDL_PauseAudioDevice(is.AudioDev, 0);
}

bool SwitchStream(TVideoState& is, int mediaType, int streamIndex)
{
    TCustomPlayer& player = *is.Owner;
    auto refuse = [&](const char* message) {
        ReportError(player, message, true);
        return false;
    };
    const int current = mediaType == AVMEDIA_TYPE_VIDEO   ? is.video_stream.load()
                        : mediaType == AVMEDIA_TYPE_AUDIO ? is.audio_stream.load()
                                                          : is.subtitle_stream.load();
    // Subtitles may be -1, which allows switching them off or switching from none.
    const int lowest = mediaType == AVMEDIA_TYPE_SUBTITLE ? -1 : 0;
    if (current < lowest)
        return refuse("the current stream is not valid.");
    if (streamIndex < lowest || streamIndex >= int(is.ic->nb_streams))
        return refuse("the stream index is not valid.");
    // The same index changes nothing and succeeds.
    if (streamIndex == current)
        return true;
    if (streamIndex >= 0) {
        const AVCodecParameters* par = is.ic->streams[streamIndex]->codecpar;
        if (par->codec_type != mediaType)
            return refuse("the stream type is not matched.");
        if (mediaType == AVMEDIA_TYPE_AUDIO && (par->sample_rate == 0 || par->ch_layout.nb_channels == 0))
            return refuse("the audio stream is not invalid.");
        if (mediaType != AVMEDIA_TYPE_VIDEO && mediaType != AVMEDIA_TYPE_AUDIO && mediaType != AVMEDIA_TYPE_SUBTITLE)
            return refuse("the stream type is invalid.");
    }
    // The old stream closes before the new one opens, so two streams of one kind never run
    // together.
    if (current >= 0)
        CloseStreamComponent(is, current);
    if (streamIndex >= 0)
        OpenStreamComponent(is, streamIndex);
    return true;
}

} // namespace tovrel
