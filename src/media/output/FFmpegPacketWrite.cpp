// Bitstream filters and the muxer write of every output packet, and the
// encoder's send/receive exchange that produces them.
#include "media/output/FFmpegPacketWrite.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/loader/UnicodeProtocol.h"
#include "media/output/FFmpegOutputSteps.h"
#include "media/output/FFmpegOutputStepsState.h"
#include "media/output/FFmpegTranscodeRecords.h"
#include "platform/rtl/Format.h"

#include <algorithm>

extern "C" {
#include <libavcodec/bsf.h>
}

namespace tovrel {

TBitstreamFilters::~TBitstreamFilters()
{
    for (AVBSFContext*& filter : Filters)
        FF.av_bsf_free(&filter);
}

std::shared_ptr<TBitstreamFilters> OpenBitstreamFilters(const TBitstreamFilterChain& names, AVStream* stream)
{
    if (names.empty())
        return nullptr;
    auto chain = std::make_shared<TBitstreamFilters>();
    const AVCodecParameters* parameters = stream->codecpar;
    AVRational timeBase = stream->time_base;
    for (const std::string& name : names) {
        const AVBitStreamFilter* filter = FF.av_bsf_get_by_name(name.c_str());
        if (!filter)
            throw FFmpegException("Unknown bitstream filter " + name);
        AVBSFContext* context = nullptr;
        int ret = FF.av_bsf_alloc(filter, &context);
        if (ret < 0)
            throw FFmpegException(FormatAVError(name, ret));
        chain->Filters.push_back(context);
        ret = FF.avcodec_parameters_copy(context->par_in, parameters);
        if (ret >= 0) {
            context->time_base_in = timeBase;
            ret = FF.av_bsf_init(context);
        }
        if (ret < 0)
            throw FFmpegException(FormatAVError(name, ret));
        parameters = context->par_out;
        timeBase = context->time_base_out;
    }
    // What the muxer sees is what the last filter gives.
    int ret = FF.avcodec_parameters_copy(stream->codecpar, parameters);
    if (ret < 0)
        throw FFmpegException(FormatAVError(names.back(), ret));
    return chain;
}

namespace {

using TPacketList = std::vector<TPacketPtr>;

TPacketPtr NewPacket()
{
    TPacketPtr packet(FF.av_packet_alloc());
    if (!packet)
        throw FFmpegException("Out of memory");
    return packet;
}

} // namespace

namespace {

// A packet of sound decodes to a whole frame of the codec: only a last
// packet says it is shorter, and a decoder cuts that only at the end of a
// file, so within a file (a join's seams) the whole frame is what plays.
std::int64_t PlayedDuration(const AVStream* stream, const AVPacket& packet)
{
    const AVCodecParameters* parameters = stream->codecpar;
    std::int64_t duration = std::max<std::int64_t>(packet.duration, 0);
    if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && parameters->frame_size > 0 && parameters->sample_rate > 0)
        duration = std::max(duration, FF.av_rescale_q(parameters->frame_size, AVRational{1, parameters->sample_rate},
                                                      stream->time_base));
    return duration;
}

} // namespace

void TOutputSteps::NoteHandedOver(const AVStream* stream, const AVPacket& packet)
{
    const std::int64_t start = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    const std::int64_t end = start == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : start + PlayedDuration(stream, packet);
    TWrittenEnd& ends = state_->WrittenEnds[stream];
    ends.Held.push_back(end);
    if (end != AV_NOPTS_VALUE && (ends.HandedOverEnd == AV_NOPTS_VALUE || end > ends.HandedOverEnd))
        ends.HandedOverEnd = end;
}

void TOutputSteps::MendStamps(const AVFormatContext* oc, AVPacket& packet)
{
    if (oc->oformat->flags & AVFMT_NOTIMESTAMPS)
        return;
    const AVStream* stream = oc->streams[packet.stream_index];
    const AVMediaType type = stream->codecpar->codec_type;
    // Muxers take repeated times only when they say so, and for subtitles and data.
    const bool strict =
        !(oc->oformat->flags & AVFMT_TS_NONSTRICT) && type != AVMEDIA_TYPE_SUBTITLE && type != AVMEDIA_TYPE_DATA;
    const std::int64_t before = packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
    TStreamStamps& stamps = state_->Stamps[stream];
    const TStampMend::TChange change =
        stamps.Mend.Mend(packet.dts, packet.pts, packet.duration, stream->time_base, strict);
    bool& logged = change == TStampMend::TChange::Shifted ? stamps.ShiftedLogged : stamps.RaisedLogged;
    if (change == TStampMend::TChange::None || logged)
        return;
    logged = true;
    const auto file = std::find(engine_.Foutput_files.begin(), engine_.Foutput_files.end(), oc);
    const int fileIndex = file == engine_.Foutput_files.end() ? 0 : int(file - engine_.Foutput_files.begin());
    const double seconds = av_q2d(stream->time_base);
    const std::int64_t after = packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
    if (change == TStampMend::TChange::Shifted)
        GetFFLogger()->Log(&engine_, llWarning,
                           "Time stamps of output stream #%d.%d start again at %.3f s; the stream goes on from %.3f s",
                           fileIndex, packet.stream_index, double(before) * seconds, double(after) * seconds);
    else
        GetFFLogger()->Log(&engine_, llWarning,
                           "Time stamps of output stream #%d.%d repeat or step back; they are raised to keep "
                           "increasing",
                           fileIndex, packet.stream_index);
}

void TOutputSteps::ReportFilterFailure(const AVBSFContext* filter, int streamIndex, const AVCodecContext* enc, int code)
{
    const char* codecName = enc && enc->codec ? enc->codec->name : "copy";
    std::string text =
        FormatAVError(Format("%s failed for stream %d, codec %s", filter->filter->name, streamIndex, codecName), code);
    if (settings_.Fexit_on_error)
        throw FFmpegException(text);
    GetFFLogger()->Log(&engine_, llError, text);
}

void TOutputSteps::WriteOutputPacket(AVFormatContext* oc, AVPacket* pkt, AVCodecContext* enc,
                                     TBitstreamFilters* filters)
{
    TPacketList current;
    current.push_back(NewPacket());
    FF.av_packet_move_ref(current.back().get(), pkt);
    const int streamIndex = current.back()->stream_index;
    if (streamIndex < 0 || unsigned(streamIndex) >= oc->nb_streams)
        throw FFmpegException(FormatAVError("av_interleaved_write_frame()", AVERROR(EINVAL)));
    const AVRational streamTimeBase = oc->streams[streamIndex]->time_base;

    static const std::vector<AVBSFContext*> kNone;
    for (AVBSFContext* filter : filters ? filters->Filters : kNone) {
        TPacketList next;
        for (TPacketPtr& packet : current) {
            // A failing filter lets the packet go on unfiltered, so keep it.
            TPacketPtr unfiltered = NewPacket();
            if (FF.av_packet_ref(unfiltered.get(), packet.get()) < 0)
                throw FFmpegException("Out of memory");
            int ret = FF.av_bsf_send_packet(filter, packet.get());
            const std::size_t filtered = next.size();
            while (ret >= 0) {
                TPacketPtr out = NewPacket();
                ret = FF.av_bsf_receive_packet(filter, out.get());
                if (ret >= 0) {
                    FF.av_packet_rescale_ts(out.get(), filter->time_base_out, streamTimeBase);
                    next.push_back(std::move(out));
                }
            }
            if (ret != AVERROR(EAGAIN) && ret != AVERROR_EOF) {
                ReportFilterFailure(filter, streamIndex, enc, ret);
                if (next.size() == filtered)
                    next.push_back(std::move(unfiltered));
            }
        }
        current = std::move(next);
    }

    // The size limit is the first output file's, as the loop's is; it is
    // checked at every packet: one packet read may make many (a picture
    // repeated up to a higher frame rate), and the limit is the user's.
    const bool limited =
        settings_.Flimit_filesize != 0 && (engine_.Fnb_output_files == 0 || engine_.Foutput_files.front() == oc);
    for (TPacketPtr& packet : current) {
        if (limited && sizeLimitReached_)
            return;
        packet->stream_index = streamIndex;
        MendStamps(oc, *packet);
        NoteHandedOver(oc->streams[streamIndex], *packet);
        const int ret = FF.av_interleaved_write_frame(oc, packet.get());
        // A failed write to the file (it may surface only in the byte stream's
        // error) is the file's: the user learns which one and why.
        if (oc->pb && oc->pb->error < 0)
            throw FFmpegException(FormatAVError(DecodeAVFileName(oc->url ? oc->url : ""), oc->pb->error));
        if (ret < 0)
            throw FFmpegException(FormatAVError("av_interleaved_write_frame()", ret));
        // A file of exactly the limit's size is within it.
        if (limited)
            sizeLimitReached_ = oc->pb && FF.avio_seek(oc->pb, 0, SEEK_CUR) > settings_.Flimit_filesize;
    }
}

void TOutputSteps::SendToEncoder(TAVOutputStream& ost, const AVFrame* frame, const char* failure,
                                 const std::function<void(AVPacket*)>& onPacket)
{
    int ret = FF.avcodec_send_frame(ost.EncoderContext, frame);
    if (ret < 0 && ret != AVERROR_EOF)
        throw FFmpegException(failure);
    AVPacket* packet = state_->Packet.get();
    for (;;) {
        ret = FF.avcodec_receive_packet(ost.EncoderContext, packet);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return;
        if (ret < 0)
            throw FFmpegException(failure);
        // Video frames are one tick of the encoder's time base apart, and
        // encoders leave the duration out; without it the output's end falls
        // one frame short.
        if (packet->duration <= 0 && ost.EncoderContext->codec_type == AVMEDIA_TYPE_VIDEO)
            packet->duration = 1;
        FF.av_packet_rescale_ts(packet, ost.EncoderContext->time_base, ost.st->time_base);
        packet->stream_index = ost.index;
        onPacket(packet);
        FF.av_packet_unref(packet);
    }
}

} // namespace tovrel
