/*
 * Decodes a whole media file into a DecodedTimeline, then finds the offset between flashes and
 * clicks. DecodeTimeline opens one decoder for the video stream and one for the audio stream that
 * av_find_best_stream picks. It hands each packet to the decoder of its stream through Decode, and
 * TakeFrame appends each frame as a picture or as a block of first-channel samples. When the
 * packets run out, each decoder gets a null packet so the frames it still holds are taken too.
 * FlashTimes and ClickTimes then find edges in the filled vectors, and SoundAfterPicture pairs
 * them.
 */
#include "support/DecodedTimeline.h"

#include "support/FFmpegHandles.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tovrel::test::media {

namespace {

double Seconds(std::int64_t stamp, AVRational base)
{
    return stamp == AV_NOPTS_VALUE ? 0.0 : double(stamp) * av_q2d(base);
}

double MeanLuma(const AVFrame& frame)
{
    double sum = 0;
    long count = 0;
    // Reads plane 0 as 8-bit luma and samples every second row and column, so a 4x4 frame averages
    // (0,0), (2,0), (0,2) and (2,2); an empty frame gives 0.
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2, ++count)
            sum += frame.data[0][y * frame.linesize[0] + x];
    return count ? sum / double(count) : 0.0;
}

float SampleOf(const AVFrame& frame, int index)
{
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    // Only the first channel is read. Planar audio keeps it contiguous in plane 0, while packed
    // audio interleaves it, so packed stereo finds sample 3 at element 6.
    const int step = planar ? 1 : frame.ch_layout.nb_channels;
    const std::uint8_t* base = frame.extended_data[0];
    const int at = index * step;
    // Mapping to the packed format lets one switch cover both layouts. Unsigned 8-bit is centred
    // on 128, so 0 maps to -1.0, and unlisted formats read as silence.
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8: return float(base[at] - 128) / 128.0f;
    case AV_SAMPLE_FMT_S16: return float(reinterpret_cast<const std::int16_t*>(base)[at]) / 32768.0f;
    case AV_SAMPLE_FMT_S32: return float(double(reinterpret_cast<const std::int32_t*>(base)[at]) / 2147483648.0);
    case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(base)[at];
    case AV_SAMPLE_FMT_DBL: return float(reinterpret_cast<const double*>(base)[at]);
    default: return 0.0f;
    }
}

bool Damaged(const AVFrame& frame)
{
    return frame.decode_error_flags != 0 || (frame.flags & AV_FRAME_FLAG_CORRUPT);
}

struct StreamDecoder {
    int index = -1;
    CodecContextPtr codec;
};

StreamDecoder OpenDecoder(AVFormatContext& file, AVMediaType type, DecodedTimeline& timeline)
{
    StreamDecoder decoder;
    const AVCodec* found = nullptr;
    // A missing stream leaves the index negative without counting an error; only a stream that is
    // found but cannot be set up counts one.
    decoder.index = av_find_best_stream(&file, type, -1, -1, &found, 0);
    if (decoder.index < 0)
        return decoder;
    decoder.codec.reset(avcodec_alloc_context3(found));
    AVStream& stream = *file.streams[decoder.index];
    if (!decoder.codec || avcodec_parameters_to_context(decoder.codec.get(), stream.codecpar) < 0) {
        ++timeline.errors;
        decoder.index = -1;
        return decoder;
    }
    // The packet time base puts the decoder's best-effort stamps in the stream's units, which
    // Seconds converts; the strict error flags make damage surface instead of being concealed.
    decoder.codec->pkt_timebase = stream.time_base;
    decoder.codec->err_recognition = AV_EF_EXPLODE | AV_EF_CRCCHECK | AV_EF_BITSTREAM;
    decoder.codec->thread_count = 1;
    if (avcodec_open2(decoder.codec.get(), found, nullptr) < 0) {
        ++timeline.errors;
        decoder.index = -1;
    }
    return decoder;
}

void TakeFrame(const AVFrame& frame, const AVStream& stream, DecodedTimeline& timeline)
{
    const double time = Seconds(frame.best_effort_timestamp, stream.time_base);
    // A damaged frame is still recorded, so the timeline keeps its length while the count records
    // the damage.
    if (Damaged(frame))
        ++timeline.errors;
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        timeline.pictures.push_back({time, MeanLuma(frame), frame.key_frame != 0});
        return;
    }
    // Each audio frame overwrites the rate. firstSample is the sound length before the append,
    // which keeps blocks in ascending sample order.
    timeline.sampleRate = frame.sample_rate;
    timeline.blocks.push_back({time, static_cast<long long>(timeline.sound.size()), frame.nb_samples});
    for (int i = 0; i < frame.nb_samples; ++i)
        timeline.sound.push_back(SampleOf(frame, i));
}

// Sends one packet (nullptr: the end) and takes every frame that comes out.
void Decode(StreamDecoder& decoder, const AVPacket* packet, const AVStream& stream, AVFrame& frame,
            DecodedTimeline& timeline)
{
    // A refused packet is counted, but frames already queued are still drained.
    if (avcodec_send_packet(decoder.codec.get(), packet) < 0)
        ++timeline.errors;
    for (;;) {
        const int result = avcodec_receive_frame(decoder.codec.get(), &frame);
        // EAGAIN means the decoder wants more input and EOF means a flush has drained it; neither
        // counts as an error.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return;
        if (result < 0) {
            ++timeline.errors;
            return;
        }
        TakeFrame(frame, stream, timeline);
        av_frame_unref(&frame);
    }
}

} // namespace

double DecodedTimeline::SoundTime(long long index) const
{
    // Only the first block's stamp is used: at 48000 Hz with the first block at 1.0 s, sample
    // 24000 lands at 1.5 s.
    const double start = blocks.empty() ? 0.0 : blocks.front().time;
    return sampleRate > 0 ? start + double(index) / sampleRate : start;
}

double DecodedTimeline::StampedSoundTime(long long index) const
{
    // Scans back for the last block starting at or before index. With blocks at samples 0 and 1024
    // stamped 0 s and 5.0 s, sample 1100 at 48000 Hz gives 5.0 + 76/48000 s; with no blocks it
    // falls back to SoundTime.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        if (block->firstSample <= index)
            return block->time + double(index - block->firstSample) / sampleRate;
    return SoundTime(index);
}

std::vector<double> DecodedTimeline::FlashTimes() const
{
    constexpr double kBright = 128;
    std::vector<double> times;
    // Starting dark makes a bright first picture a flash: brightness 20, 200, 210, 30, 190 gives
    // flashes at the second and fifth pictures.
    bool dark = true;
    for (const DecodedPicture& picture : pictures) {
        if (dark && picture.brightness > kBright)
            times.push_back(picture.time);
        dark = picture.brightness <= kBright;
    }
    return times;
}

std::vector<double> DecodedTimeline::ClickTimes() const
{
    constexpr float kLoud = 0.2f;
    std::vector<double> times;
    // A tenth of a second in samples; starting lastLoud that far back lets index 0 count. At 48000
    // Hz, loud samples ending at 150 followed by one at 5000 are 4850 apart, which reaches 4800,
    // so a new click starts.
    const long long quiet = sampleRate / 10;
    long long lastLoud = -quiet;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        if (std::fabs(sound[i]) < kLoud)
            continue;
        const auto index = static_cast<long long>(i);
        if (index - lastLoud >= quiet)
            times.push_back(StampedSoundTime(index));
        lastLoud = index;
    }
    return times;
}

double DecodedTimeline::SoundAfterPicture() const
{
    const std::vector<double> flashes = FlashTimes();
    const std::vector<double> clicks = ClickTimes();
    if (flashes.empty() || clicks.empty())
        return std::nan("");
    double sum = 0;
    for (const double click : clicks) {
        // A tie keeps the earlier flash. Signed differences are averaged, so flashes at 1.0 and
        // 2.0 with clicks at 1.04 and 1.98 give (0.04 - 0.02) / 2 = 0.01.
        double nearest = flashes.front();
        for (const double flash : flashes)
            if (std::fabs(click - flash) < std::fabs(click - nearest))
                nearest = flash;
        sum += click - nearest;
    }
    return sum / double(clicks.size());
}

DecodedTimeline DecodeTimeline(const std::filesystem::path& file)
{
    DecodedTimeline timeline;
    InputFormatPtr input = OpenProbedInput(file.c_str());
    if (!input)
        return timeline;
    timeline.opened = true;
    StreamDecoder decoders[] = {OpenDecoder(*input, AVMEDIA_TYPE_VIDEO, timeline),
                                OpenDecoder(*input, AVMEDIA_TYPE_AUDIO, timeline)};
    if (decoders[0].index >= 0) {
        const AVRational rate = input->streams[decoders[0].index]->avg_frame_rate;
        // One over the average rate, so 25/1 gives 0.04 s; an unknown rate leaves 0.
        timeline.frameDuration = rate.num > 0 ? av_q2d(av_inv_q(rate)) : 0.0;
    }
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        // Packets of streams without a decoder are dropped, and every packet is unreferenced
        // before av_read_frame refills it.
        for (StreamDecoder& decoder : decoders)
            if (decoder.index >= 0 && packet->stream_index == decoder.index)
                Decode(decoder, packet.get(), *input->streams[decoder.index], *frame, timeline);
        av_packet_unref(packet.get());
    }
    for (StreamDecoder& decoder : decoders)
        if (decoder.index >= 0)
            Decode(decoder, nullptr, *input->streams[decoder.index], *frame, timeline);
    return timeline;
}

} // namespace tovrel::test::media
