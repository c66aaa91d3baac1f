/*
 * Opens a media file and records each stream's codec parameters. It then reads every packet to
 * check that decode stamps rise and to find each stream's first and last times. FactsOf fills one
 * entry per stream, and the packet loop updates those entries by stream index.
 */
#include "support/MediaFacts.h"

#include "support/FFmpegHandles.h"

#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/display.h>
}

namespace tovrel::test::media {

namespace {

int ClockwiseQuarterTurns(const AVStream& stream)
{
    size_t size = 0;
    const uint8_t* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    int32_t values[9];
    std::memcpy(values, matrix, sizeof values);
    // The library reports counterclockwise degrees, so the sign is flipped. The result stays in
    // degrees, normalized so that -90 becomes 270, and any angle that is not a multiple of 90
    // gives 0.
    const double degrees = -av_display_rotation_get(values);
    if (!std::isfinite(degrees))
        return 0;
    const long turned = (std::lround(degrees) % 360 + 360) % 360;
    return turned % 90 == 0 ? int(turned) : 0;
}

StreamFacts FactsOf(const AVStream& stream)
{
    const AVCodecParameters& par = *stream.codecpar;
    StreamFacts facts;
    facts.type = par.codec_type;
    facts.codec = par.codec_id;
    facts.width = par.width;
    facts.height = par.height;
    facts.rotation = ClockwiseQuarterTurns(stream);
    facts.realRate = stream.r_frame_rate;
    facts.averageRate = stream.avg_frame_rate;
    facts.channels = par.ch_layout.nb_channels;
    facts.sampleRate = par.sample_rate;
    return facts;
}

} // namespace

const StreamFacts* MediaFacts::Of(AVMediaType type) const
{
    for (const StreamFacts& stream : streams)
        if (stream.type == type)
            return &stream;
    return nullptr;
}

MediaFacts ReadMediaFacts(const std::filesystem::path& file)
{
    MediaFacts facts;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0)
        return facts;
    InputFormatPtr input(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return facts;
    facts.opened = true;
    facts.format = raw->iformat->name;
    // The container duration is in AV_TIME_BASE units; an unknown duration gives 0.
    facts.duration = raw->duration == AV_NOPTS_VALUE ? 0 : double(raw->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        facts.streams.push_back(FactsOf(*raw->streams[i]));
    std::vector<int64_t> lastDts(raw->nb_streams, AV_NOPTS_VALUE);
    PacketPtr packet(av_packet_alloc());
    while (av_read_frame(raw, packet.get()) >= 0) {
        const auto index = static_cast<std::size_t>(packet->stream_index);
        StreamFacts& stream = facts.streams[index];
        const AVRational base = raw->streams[index]->time_base;
        if (packet->dts != AV_NOPTS_VALUE) {
            // Once one stamped dts fails to exceed the previous one, the flag stays false; packets
            // without a dts leave both the flag and the last value alone.
            stream.dtsIncreasing =
                stream.dtsIncreasing && (lastDts[index] == AV_NOPTS_VALUE || packet->dts > lastDts[index]);
            lastDts[index] = packet->dts;
        }
        const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (time != AV_NOPTS_VALUE) {
            const double start = double(time) * av_q2d(base);
            // Negative durations count as 0. Pts 90000 at base 1/90000 with duration 3000 spans
            // 1.0 to about 1.033 s.
            const double end = double(time + std::max<int64_t>(packet->duration, 0)) * av_q2d(base);
            // The first time is taken only from a stream's first packet, so it stays unset if that
            // packet has no stamp.
            if (stream.packets == 0)
                stream.firstTime = start;
            stream.endTime = std::max(stream.endTime, end);
        }
        ++stream.packets;
        av_packet_unref(packet.get());
    }
    return facts;
}

} // namespace tovrel::test::media
