/*
 * Runs the read loop of a transcode. Each pass chooses an input file from the sources of the
 * output streams, reads one packet, shifts and scales its timestamps, hands it to
 * ProcessInputPacket and sends an interim progress report when one is due. The loop keeps its own
 * state for the whole run: which inputs last answered EAGAIN, each input's starting length for
 * spotting files that shrink, and the join-mode index of the current input. The loop ends when the
 * job breaks, when no input is chosen, when the first output passes the size limit, or when an
 * input ends under shortest or in a join that cannot continue.
 */
#include "media/transcode/FFmpegTranscodeLoop.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/loader/UnicodeProtocol.h"
#include "media/output/FFmpegOutputSteps.h"
#include "media/transcode/FFmpegCodecOpen.h"
#include "media/transcode/FFmpegDamagedTime.h"
#include "media/transcode/FFmpegDecode.h"
#include "media/transcode/FFmpegJoinSeam.h"
#include "media/transcode/FFmpegTranscode.h"
#include "media/transcode/FFmpegTranscodeRun.h"
#include "platform/rtl/Format.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace tovrel {

namespace {

// Offsets, next_pts and the recording and start times are in these units; packet timestamps are
// rescaled to and from the stream's time base.
constexpr AVRational kMicroseconds{1, AV_TIME_BASE};

// Every kind other than video, audio or subtitle uses the data limit; reaching a limit makes
// ChooseNextInput return -1, which ends the loop.
int MaxFramesOf(const TFFmpegPendingOptions& settings, const TAVOutputStream& ost)
{
    switch (ost.st->codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO: return settings.Fmax_frames[mtVideo];
    case AVMEDIA_TYPE_AUDIO: return settings.Fmax_frames[mtAudio];
    case AVMEDIA_TYPE_SUBTITLE: return settings.Fmax_frames[mtSubtitle];
    default: return settings.Fmax_frames[mtData];
    }
}

class TPacketLoop {
public:
    // noPacket_ is indexed by input file index and sized by FMaxFiles; the one packet is allocated
    // once and reused by every pass.
    explicit TPacketLoop(TTranscodeRun& run)
        : run_(run), job_(run.Job), noPacket_(static_cast<std::size_t>(run.Job.FMaxFiles), false),
          packet_(FF.av_packet_alloc())
    {
        if (!packet_)
            throw FFmpegException("av_mallocz fail");
    }

    void Run()
    {
        NoteInputSizes();
        // The start time and lastReport_ come from the same clock, so the first interim report
        // waits a full ReportInterval.
        run_.Steps->Ftimer_start = run_.Steps->Clock ? run_.Steps->Clock() : FF.av_gettime();
        lastReport_ = run_.Steps->Ftimer_start;
        while (!job_.Broken()) {
            job_.PassPauseGate();
            // Broken is checked again after the pause gate, so a stop made during a pause reads no
            // further packet.
            if (job_.Broken() || !Pass())
                break;
        }
    }

private:
    // One pass: choose, read and handle one packet. False ends the loop.
    bool Pass()
    {
        const int fileIndex = Choose();
        if (fileIndex < 0) {
            // With nothing chosen, only inputs waiting on EAGAIN can still give data; their marks
            // are cleared and they are tried again after 10 ms.
            if (job_.FJoinMode || noPacketCount_ == 0)
                return false;
            ClearNoPacket();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return true;
        }
        // Only the first output's current write position is weighed against the limit.
        if (run_.Settings.Flimit_filesize != 0 && run_.OutputFiles[0]->pb &&
            FF.avio_seek(run_.OutputFiles[0]->pb, 0, SEEK_CUR) > run_.Settings.Flimit_filesize)
            return false;
        AVFormatContext* input = job_.Finput_files[static_cast<std::size_t>(fileIndex)];
        const int result = FF.av_read_frame(input, packet_.get());
        if (result == AVERROR(EAGAIN)) {
            // In join mode the input is not marked: a skipped current input could make Choose
            // return -1, and a joined run ends on -1, so it is simply read again.
            if (!job_.FJoinMode) {
                noPacket_[static_cast<std::size_t>(fileIndex)] = true;
                ++noPacketCount_;
            }
            return true;
        }
        // Only the end of a whole file ends its reading; any other failure,
        // or an end before the file's length, is the task's.
        if (result < 0)
            FailOnPartialRead(fileIndex, result);
        // Past FailOnPartialRead this is a clean end of file; without shortest the other inputs go
        // on, and with it the first ended input stops the loop.
        if (result < 0) {
            run_.Tables.Files[static_cast<std::size_t>(fileIndex)].eof_reached = 1;
            if (job_.FJoinMode)
                return SwitchJoinedInput(fileIndex);
            return !run_.Settings.Fopt_shortest;
        }
        // A successful read lets inputs that were waiting on EAGAIN compete again.
        ClearNoPacket();
        // Releases the packet's data on every exit from the pass, including a throw from
        // HandlePacket.
        struct TUnref {
            AVPacket* Packet;
            ~TUnref() { FF.av_packet_unref(Packet); }
        } unref{packet_.get()};
        if (run_.Settings.Fdo_pkt_dump)
            FF.av_pkt_dump_log2(nullptr, AV_LOG_DEBUG, packet_.get(), run_.Settings.Fdo_hex_dump,
                                input->streams[packet_->stream_index]);
        // A packet that failed to decode is given up without a report.
        if (HandlePacket(fileIndex, packet_.get()))
            ReportWhenDue();
        return true;
    }

    // Each input's length when the run starts, where its I/O knows one.
    void NoteInputSizes()
    {
        // -1 stays where an input has no I/O context or avio_size reports no length.
        inputSizes_.assign(static_cast<std::size_t>(job_.Fnb_input_files), -1);
        for (int i = 0; i < job_.Fnb_input_files; ++i)
            if (AVIOContext* pb = job_.Finput_files[static_cast<std::size_t>(i)]->pb)
                inputSizes_[static_cast<std::size_t>(i)] = FF.avio_size(pb);
    }

    // A read that ended because the file shrank (cut short while it was
    // read) or because of an I/O error fails the task: what was written
    // holds only part of the source. The end of a whole file is an end, even
    // where the container's length was only an estimate.
    void FailOnPartialRead(int fileIndex, int result)
    {
        const AVFormatContext* input = job_.Finput_files[static_cast<std::size_t>(fileIndex)];
        const std::string name = DecodeAVFileName(input->url ? input->url : "");
        const std::int64_t known = inputSizes_[static_cast<std::size_t>(fileIndex)];
        const std::int64_t now = input->pb && known > 0 ? FF.avio_size(input->pb) : -1;
        // For example, known 1000 and now 600 means the file shrank while it was read, so the task
        // fails whatever the read result was.
        if (now >= 0 && now < known)
            throw FFmpegException(Format("%s: The file was cut short while it was read (%d of its %d bytes left)", name,
                                         static_cast<long long>(now), static_cast<long long>(known)));
        if (result != AVERROR_EOF)
            throw FFmpegException(FormatAVError(name, result));
        if (input->pb && input->pb->error < 0 && input->pb->error != AVERROR_EOF)
            throw FFmpegException(FormatAVError(name, input->pb->error));
    }

    int Choose()
    {
        std::vector<TInputChoice> streams;
        std::size_t first = 0;
        std::size_t end = run_.Tables.OutputStreams.size();
        if (job_.FJoinMode) {
            // Output streams come in groups of GroupSize per joined input; with GroupSize 3 and
            // current_ 2, only streams 6 to 8 take part.
            first = static_cast<std::size_t>(current_) * static_cast<std::size_t>(run_.Tables.GroupSize);
            end = std::min(end, first + static_cast<std::size_t>(run_.Tables.GroupSize));
        }
        for (std::size_t i = first; i < end; ++i) {
            const TAVOutputStream& ost = *run_.Tables.OutputStreams[i];
            if (!ost.HasSource())
                continue;
            const TAVInputStream& ist = run_.SourceOf(ost);
            TInputChoice choice;
            choice.FileIndex = ist.file_index;
            // A stream past its recording time or whose file last answered EAGAIN is left out of
            // the choice.
            choice.Skipped = ist.is_past_recording_time || noPacket_[static_cast<std::size_t>(ist.file_index)];
            choice.FileEnded = run_.Tables.Files[static_cast<std::size_t>(ist.file_index)].eof_reached != 0;
            choice.InputTime = static_cast<double>(ist.pts);
            choice.OutputTime = OutputTime(*run_.Steps, ost);
            choice.MaxFramesReached = ost.frame_number >= MaxFramesOf(run_.Settings, ost);
            streams.push_back(choice);
        }
        const int chosen = ChooseNextInput(streams, run_.Settings.Finput_sync);
        // A joined input none of whose streams is used is read to its end all the same.
        if (job_.FJoinMode && (chosen >= 0 || streams.empty()))
            return current_;
        return chosen;
    }

    void ClearNoPacket()
    {
        std::fill(noPacket_.begin(), noPacket_.end(), false);
        noPacketCount_ = 0;
    }

    // Offset, scale and discontinuity of the file; false drops the packet.
    bool FixTimestamps(int fileIndex, TAVInputStream& ist, AVPacket* pkt)
    {
        const auto file = static_cast<std::size_t>(fileIndex);
        RetimeDamagedPacket(job_, run_.Settings, job_.Finput_files[file], ist, pkt);
        const AVRational base = ist.st->time_base;
        // A reference: a change made at a discontinuity stays in force for the file's later
        // packets.
        std::int64_t& offset = run_.Finput_files_ts_offset[file];
        // For example, an offset of 1,000,000 µs in a 1/90000 time base shifts each timestamp by
        // 90000.
        const std::int64_t shift = FF.av_rescale_q(offset, kMicroseconds, base);
        if (pkt->dts != AV_NOPTS_VALUE)
            pkt->dts += shift;
        if (pkt->pts != AV_NOPTS_VALUE)
            pkt->pts += shift;
        // Streams beyond the scale table are not scaled.
        const double scale = pkt->stream_index < kMaxStreamsPerFile
                                 ? job_.Finput_files_ts_scale[file][static_cast<std::size_t>(pkt->stream_index)]
                                 : 0.0;
        // A scale of 0, including for streams beyond the table, leaves timestamps as they are.
        if (scale != 0.0) {
            if (pkt->pts != AV_NOPTS_VALUE)
                pkt->pts = std::llrint(static_cast<double>(pkt->pts) * scale);
            if (pkt->dts != AV_NOPTS_VALUE)
                pkt->dts = std::llrint(static_cast<double>(pkt->dts) * scale);
        }
        const AVFormatContext* input = job_.Finput_files[file];
        if (pkt->dts != AV_NOPTS_VALUE && ist.next_pts != AV_NOPTS_VALUE &&
            (input->iformat->flags & AVFMT_TS_DISCONT)) {
            const std::int64_t dtsMicro = FF.av_rescale_q(pkt->dts, base, kMicroseconds);
            const std::int64_t delta = dtsMicro - ist.next_pts;
            // Example: a threshold of 10 s, next_pts 5,000,000 and a dts of 60,000,000 µs give
            // delta 55,000,000, so the offset drops by 55 s and the packet moves back by as much;
            // copy_ts leaves timestamps untouched.
            if ((std::llabs(delta) > static_cast<std::int64_t>(run_.Settings.Fdts_delta_threshold * 1000000.0) ||
                 dtsMicro + 1 < ist.pts) &&
                !run_.Settings.Fcopy_ts) {
                offset -= delta;
                if (run_.Settings.Fverbose > 2)
                    GetFFLogger()->Log(&job_, llVerbose, "timestamp discontinuity %lld, new offset= %lld",
                                       static_cast<long long>(delta), static_cast<long long>(offset));
                const std::int64_t back = FF.av_rescale_q(delta, kMicroseconds, base);
                pkt->dts -= back;
                if (pkt->pts != AV_NOPTS_VALUE)
                    pkt->pts -= back;
            }
        }
        // A packet at or past start plus recording time marks its stream, so Choose skips the
        // stream from then on, and the packet is dropped.
        if (run_.Settings.Frecording_time != INT64_MAX &&
            FF.av_compare_ts(pkt->pts, base, run_.Settings.Frecording_time + run_.Settings.Fstart_time,
                             kMicroseconds) >= 0) {
            ist.is_past_recording_time = 1;
            return false;
        }
        return true;
    }

    // False when the packet failed to decode.
    bool HandlePacket(int fileIndex, AVPacket* pkt)
    {
        const TAVInputFile& file = run_.Tables.Files[static_cast<std::size_t>(fileIndex)];
        // A stream that appeared after opening has no record.
        if (pkt->stream_index >= file.nb_streams)
            return true;
        const int istIndex = file.ist_index + pkt->stream_index;
        TAVInputStream& ist = *run_.Tables.InputStreams[static_cast<std::size_t>(istIndex)];
        // Discarded or dropped packets count as handled, so a progress report may still follow.
        if (ist.discard || !FixTimestamps(fileIndex, ist, pkt))
            return true;
        if (ProcessInputPacket(run_, ist, istIndex, pkt) >= 0)
            return true;
        const std::string message = Format("Error while decoding stream #%d.%d (%s)", ist.file_index, ist.index,
                                           MediaTypeName(ist.st->codecpar->codec_type));
        // Without exit_on_error the failure is only logged and false skips this pass's report.
        if (run_.Settings.Fexit_on_error)
            throw FFmpegException(message);
        if (run_.Settings.Fverbose >= 0)
            GetFFLogger()->Log(&job_, llVerbose, message);
        return false;
    }

    void ReportWhenDue()
    {
        const std::int64_t now = run_.Steps->Clock ? run_.Steps->Clock() : FF.av_gettime();
        // A report goes out only once more than ReportInterval has passed, measured in the clock's
        // units; with an interval of 500000, one comes at 500001 and not at 500000.
        if (now - lastReport_ <= job_.ReportInterval)
            return;
        lastReport_ = now;
        // current_ is passed as the current input; outside join mode it stays 0.
        run_.Steps->ReportProgress(run_.OutputFiles, run_.OstTable, TOutputSteps::TReportKind::Interim, current_);
    }

    // Join: the current input ended; the next one starts at the seam.
    bool SwitchJoinedInput(int fileIndex)
    {
        // When EndJoinedInput refuses, the run ends; otherwise the next group of output streams
        // takes over.
        if (!EndJoinedInput(run_, fileIndex))
            return false;
        ++current_;
        return true;
    }

    TTranscodeRun& run_;
    TCustomFFmpeg& job_;
    std::vector<bool> noPacket_;
    std::vector<std::int64_t> inputSizes_;
    // Counts EAGAIN marks since the last clear; zero means no input is waiting for data.
    int noPacketCount_ = 0;
    // Index of the joined input being read; it also selects the group of output streams in Choose.
    int current_ = 0;
    std::int64_t lastReport_ = 0;
    TPacketPtr packet_;
};

} // namespace

void RunPacketLoop(TTranscodeRun& run)
{
    TPacketLoop(run).Run();
}

} // namespace tovrel
