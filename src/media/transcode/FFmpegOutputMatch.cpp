/*
 * Fits an AVCodecContext's audio and video settings to what its AVCodec lists, changing a field
 * only when the current value is not accepted and logging most changes through GetFFLogger with
 * the caller's `sender`. Helpers in the anonymous namespace walk the libraries'
 * sentinel-terminated lists. A small name-keyed table gives the caps that wmav1 and wmav2 check
 * without listing them. Frame rates are also proven by trial opens of the encoder. FixedBitrates
 * reads codec->sample_rate, so fitting the sample rate before the bit rate makes the mp2 table
 * follow the final rate.
 */
#include "media/transcode/FFmpegOutputMatch.h"

#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLogger.h"
#include "media/transcode/FFmpegCodecOpen.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace tovrel {

namespace {

// Walks a list that ends at `end`, so the sentinel itself is never matched; a list whose first
// entry is `end` yields false.
template <class T, class End> bool Listed(const T* list, T value, End end)
{
    for (; *list != end; ++list)
        if (*list == value)
            return true;
    return false;
}

// Subtracts the smaller from the larger, so the result never goes below zero, even for unsigned
// types.
template <class T> T Distance(T a, T b)
{
    return a > b ? a - b : b - a;
}

// Whether `candidate` is nearer to `wanted` than `best`; the higher wins a tie.
template <class T> bool Nearer(T candidate, T best, T wanted)
{
    const T candidateDistance = Distance(candidate, wanted);
    const T bestDistance = Distance(best, wanted);
    // With wanted 72000, both 64000 and 80000 are 8000 away, so 80000 wins.
    return candidateDistance < bestDistance || (candidateDistance == bestDistance && candidate > best);
}

// Limits that some encoders check when they open without listing them.
struct TUnlistedLimits {
    const char* Encoder;
    int MaxChannels;
    int MaxSampleRate;
    std::int64_t MinBitRate;
};

// Entries are matched by exact encoder name in UnlistedLimitsOf; MinBitRate is in bit/s, like
// AVCodecContext::bit_rate.
constexpr TUnlistedLimits kUnlistedLimits[] = {{"wmav1", 2, 48000, 24000}, {"wmav2", 2, 48000, 24000}};

const TUnlistedLimits* UnlistedLimitsOf(const AVCodec* encoder)
{
    // An encoder without a name matches no entry.
    if (!encoder->name)
        return nullptr;
    for (const TUnlistedLimits& limits : kUnlistedLimits)
        if (std::strcmp(limits.Encoder, encoder->name) == 0)
            return &limits;
    return nullptr;
}

// The listed layout closest to `channels`: the same count first, then the most
// channels below it, then the fewest above it.
const AVChannelLayout* ClosestLayout(const AVChannelLayout* list, int channels)
{
    // Any count above ranks after every count below.
    auto rank = [channels](int count) { return count == channels ? 0 : count < channels ? channels - count : count; };
    // Only a strictly lower rank replaces `best`, so ties keep the earlier entry; 6 channels over
    // {2, 8, 4} rank 4, 8 and 2, which picks the 4-channel layout. The list needs at least one
    // entry, which the caller checks.
    const AVChannelLayout* best = list;
    for (; list->nb_channels != 0; ++list)
        if (rank(list->nb_channels) < rank(best->nb_channels))
            best = list;
    return best;
}

bool LayoutListed(const AVChannelLayout* list, const AVChannelLayout& layout)
{
    for (; list->nb_channels != 0; ++list)
        if (FF.av_channel_layout_compare(list, &layout) == 0)
            return true;
    return false;
}

// MPEG audio layer II: the MPEG-1 rates (32 kHz and above) and the
// half-rate extension's.
constexpr std::int64_t kMp2Rates[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr std::int64_t kMp2HalfRates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

std::span<const std::int64_t> FixedBitrates(const AVCodecContext* codec, const AVCodec* encoder)
{
    // The entries are in kbit/s; 32 kHz and above picks the MPEG-1 table and lower rates the
    // half-rate one, while every other encoder gets an empty span, meaning no fixed set.
    if (encoder->id == AV_CODEC_ID_MP2)
        return codec->sample_rate >= 32000 ? std::span<const std::int64_t>(kMp2Rates)
                                           : std::span<const std::int64_t>(kMp2HalfRates);
    return {};
}

} // namespace

void MatchSampleFormat(AVCodecContext* codec, const AVCodec* encoder)
{
    if (!encoder || !encoder->sample_fmts)
        return;
    // A format the encoder lacks falls back silently to its first listed one.
    if (!Listed(encoder->sample_fmts, codec->sample_fmt, AV_SAMPLE_FMT_NONE))
        codec->sample_fmt = encoder->sample_fmts[0];
}

void MatchSampleRate(const void* sender, AVCodecContext* codec, const AVCodec* encoder)
{
    if (!encoder)
        return;
    int best = codec->sample_rate;
    // A list whose first entry is 0 counts as no list.
    if (encoder->supported_samplerates && encoder->supported_samplerates[0] != 0) {
        best = encoder->supported_samplerates[0];
        // The first listed wins a tie.
        for (const int* rate = encoder->supported_samplerates; *rate != 0; ++rate)
            if (Distance(*rate, codec->sample_rate) < Distance(best, codec->sample_rate))
                best = *rate;
    } else if (const TUnlistedLimits* limits = UnlistedLimitsOf(encoder); limits && best > limits->MaxSampleRate) {
        // Without a list only the cap applies: wmav2 asked for 96000 Hz is lowered to 48000, and
        // any rate at or below the cap is kept.
        best = limits->MaxSampleRate;
    }
    if (best != codec->sample_rate)
        GetFFLogger()->Log(sender, llWarning, "Requested sampling rate unsupported using closest supported (%d)", best);
    codec->sample_rate = best;
}

void MatchChannelLayout(const void* sender, AVCodecContext* codec, const AVCodec* encoder, bool asked)
{
    const int channels = codec->ch_layout.nb_channels;
    if (!encoder || channels <= 0)
        return;
    AVChannelLayout fitted{};
    if (encoder->ch_layouts && encoder->ch_layouts[0].nb_channels != 0) {
        // Only an exact layout match leaves the context untouched; a layout with the same count
        // but another order is replaced below without a warning.
        if (LayoutListed(encoder->ch_layouts, codec->ch_layout))
            return;
        FF.av_channel_layout_copy(&fitted, ClosestLayout(encoder->ch_layouts, channels));
    } else if (const TUnlistedLimits* limits = UnlistedLimitsOf(encoder); limits && channels > limits->MaxChannels) {
        // Unlisted encoders get the default layout for their cap, so 6 channels for wmav2 become
        // the default 2-channel layout.
        FF.av_channel_layout_default(&fitted, limits->MaxChannels);
    } else {
        return;
    }
    // The copy is freed before throwing so it does not leak.
    if (asked && fitted.nb_channels != channels) {
        FF.av_channel_layout_uninit(&fitted);
        throw FFmpegException(Format("Encoder %s does not support %d audio channels", encoder->name, channels));
    }
    if (fitted.nb_channels != channels)
        GetFFLogger()->Log(sender, llWarning, "%d audio channels unsupported by %s, using %d", channels, encoder->name,
                           fitted.nb_channels);
    // The old layout is freed before the struct assignment hands ownership of `fitted` to the
    // context, so nothing is freed twice.
    FF.av_channel_layout_uninit(&codec->ch_layout);
    codec->ch_layout = fitted;
}

void MatchAudioBitrate(const void* sender, AVCodecContext* codec, const AVCodec* encoder)
{
    // Zero or below means no bit rate was set, so there is nothing to fit.
    if (!encoder || codec->bit_rate <= 0)
        return;
    std::int64_t best = codec->bit_rate;
    if (const std::span<const std::int64_t> rates = FixedBitrates(codec, encoder); !rates.empty()) {
        // Scanning from the first entry with Nearer, mp2 at 44.1 kHz asked for 72000 ends at
        // 80000, because 64000 and 80000 tie and the higher one wins.
        best = rates.front() * 1000;
        for (const std::int64_t kbits : rates)
            if (Nearer(kbits * 1000, best, codec->bit_rate))
                best = kbits * 1000;
    } else if (const TUnlistedLimits* limits = UnlistedLimitsOf(encoder); limits) {
        // This only raises the rate: wmav2 at 16000 becomes 24000.
        best = std::max(best, limits->MinBitRate);
    }
    if (best == codec->bit_rate)
        return;
    GetFFLogger()->Log(sender, llInfo, "Audio bit rate %lld is not allowed for %s, using %lld",
                       static_cast<long long>(codec->bit_rate), encoder->name, static_cast<long long>(best));
    codec->bit_rate = best;
}

void MatchConstantVideoRate(const void* sender, AVCodecContext* codec)
{
    // This applies only when a positive maximum equals the minimum; min = max = 4000000 with
    // bit_rate 2000000 sets bit_rate to 4000000.
    if (codec->rc_max_rate <= 0 || codec->rc_min_rate != codec->rc_max_rate || codec->bit_rate == codec->rc_max_rate)
        return;
    GetFFLogger()->Log(sender, llInfo, "Video bit rate %lld replaced by the constant rate %lld the output requires",
                       static_cast<long long>(codec->bit_rate), static_cast<long long>(codec->rc_max_rate));
    codec->bit_rate = codec->rc_max_rate;
}

namespace {

// The listed rate nearest to `rate` that the encoder opens with at that
// strictness: some list rates they refuse at normal compliance (MPEG-1/2
// video's 10 and 15 fps). The nearest listed when it takes none.
AVRational NearestAcceptedRate(AVRational rate, const AVCodec* encoder, int strict)
{
    // `listed` copies the {0,0}-terminated list without its terminator so that refused entries can
    // be erased.
    std::vector<AVRational> listed;
    for (const AVRational* entry = encoder->supported_framerates; entry->num != 0 || entry->den != 0; ++entry)
        listed.push_back(*entry);
    // This is computed before any trial and serves as the fallback when every listed rate is
    // refused.
    const AVRational nearest =
        encoder->supported_framerates[FF.av_find_nearest_q_idx(rate, encoder->supported_framerates)];
    while (!listed.empty()) {
        // av_find_nearest_q_idx needs a terminated list, so each round rebuilds one from the
        // remaining entries in the same order; the returned index therefore also indexes `listed`.
        std::vector<AVRational> ended = listed;
        ended.push_back(AVRational{0, 0});
        const auto index = static_cast<std::size_t>(FF.av_find_nearest_q_idx(rate, ended.data()));
        const AVRational candidate = listed[index];
        const bool accepted = EncoderOpensWith(encoder, [&](AVCodecContext* trial) {
            // The trial uses a small frame, the encoder's first pixel format (or yuv420p) and a
            // time base inverse to the candidate, with the candidate's strictness applied.
            trial->width = 64;
            trial->height = 48;
            trial->pix_fmt = encoder->pix_fmts ? encoder->pix_fmts[0] : AV_PIX_FMT_YUV420P;
            trial->time_base = AVRational{candidate.den, candidate.num};
            trial->framerate = candidate;
            trial->strict_std_compliance = strict;
        });
        if (accepted)
            return candidate;
        // Each refusal removes one entry, so the loop ends after at most one trial per listed
        // rate.
        listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return nearest;
}

} // namespace

AVRational MatchFrameRate(const void* sender, AVRational rate, const AVCodec* encoder, bool forceFps, int strict)
{
    // With forceFps the caller's rate is kept, but it is still reduced below.
    if (encoder && encoder->supported_framerates && !forceFps)
        rate = NearestAcceptedRate(rate, encoder, strict);
    // Old captures store rates such as 1000000/66667; MPEG-4 Part 2 and its
    // kin refuse a time base beyond 16 bits, and no encoder needs more.
    constexpr int kLargestTerm = 65535;
    AVRational reduced = rate;
    // av_reduce also brings the fraction to lowest terms, so 60/2 comes back as 30/1 and is logged
    // as a change although nothing is lost; 30000/1001 passes unchanged.
    FF.av_reduce(&reduced.num, &reduced.den, rate.num, rate.den, kLargestTerm);
    if (reduced.num != rate.num || reduced.den != rate.den)
        GetFFLogger()->Log(sender, llInfo, "Frame rate %d/%d taken as %d/%d, the nearest the encoder's time base holds",
                           rate.num, rate.den, reduced.num, reduced.den);
    return reduced;
}

void MatchPixelFormat(AVCodecContext* codec, const AVCodec* encoder)
{
    if (!encoder || !encoder->pix_fmts)
        return;
    if (Listed(encoder->pix_fmts, codec->pix_fmt, AV_PIX_FMT_NONE))
        return;
    // Any other format, codec or compliance level falls back silently to the first listed format.
    const bool mjpegKeeps = codec->codec_id == AV_CODEC_ID_MJPEG && codec->strict_std_compliance < 0 &&
                            (codec->pix_fmt == AV_PIX_FMT_YUV420P || codec->pix_fmt == AV_PIX_FMT_YUV422P);
    if (!mjpegKeeps)
        codec->pix_fmt = encoder->pix_fmts[0];
}

} // namespace tovrel
