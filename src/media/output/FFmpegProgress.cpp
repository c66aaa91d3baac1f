// The progress report of a run: the figures to the progress handler, or the
// report line to the logger; the summary after the last report.
#include "media/engine/FFmpegEngine.h"
#include "media/loader/FFmpegLogger.h"
#include "media/output/FFmpegOutputSteps.h"
#include "media/output/FFmpegOutputStepsState.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace tovrel {

namespace {

// The report line holds what fits in 1023 characters.
constexpr std::size_t kReportLineRoom = 1023;
// A time larger than any stream could have written: the first stream whose written time is above
// zero replaces it, and if it is left as it is, nothing has been written yet.
constexpr double kNoTime = 10000000000.0;

void Append(std::string& line, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Each piece is formatted into a buffer of 1024 characters, and only what still fits under
// kReportLineRoom is appended, so the line never grows past 1023 characters; once it is full,
// later pieces are dropped.
void Append(std::string& line, const char* format, ...)
{
    if (line.size() >= kReportLineRoom)
        return;
    char piece[kReportLineRoom + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    line.append(piece, 0, kReportLineRoom - line.size());
}

// Only the first output file is measured; when avio_size gives no size, the current byte position
// stands in for it, and a negative result from both reports 0.
std::int64_t CurrentOutputSize(const std::vector<AVFormatContext*>& outputFiles)
{
    AVIOContext* pb = outputFiles.empty() || !outputFiles[0] ? nullptr : outputFiles[0]->pb;
    if (!pb)
        return 0;
    std::int64_t size = FF.avio_size(pb);
    if (size < 0)
        size = FF.avio_seek(pb, 0, SEEK_CUR);
    return size < 0 ? 0 : size;
}

} // namespace

// Held ends move into End only while the muxer's count of written packets (nb_frames) is ahead of
// them, so packets still queued for interleaving do not count. For example, with a 1/90000 time
// base and End at 180000, the result is 2.0 s.
double TOutputSteps::WrittenTime(const AVStream* stream)
{
    const auto found = state_->WrittenEnds.find(stream);
    if (found == state_->WrittenEnds.end())
        return 0;
    TWrittenEnd& written = found->second;
    for (; written.Written < stream->nb_frames && !written.Held.empty(); ++written.Written) {
        const std::int64_t end = written.Held.front();
        written.Held.pop_front();
        if (end != AV_NOPTS_VALUE && (written.End == AV_NOPTS_VALUE || end > written.End))
            written.End = end;
    }
    return written.End == AV_NOPTS_VALUE ? 0 : double(written.End) * stream->time_base.num / stream->time_base.den;
}

// Unlike WrittenTime, this counts every packet handed to the muxer, held or not; an unknown stream
// or a stream with no stamped packet gives 0.
double TOutputSteps::HandedOverTime(const AVStream* stream) const
{
    const auto found = state_->WrittenEnds.find(stream);
    if (found == state_->WrittenEnds.end() || found->second.HandedOverEnd == AV_NOPTS_VALUE)
        return 0;
    return double(found->second.HandedOverEnd) * stream->time_base.num / stream->time_base.den;
}

// Only the first video stream with show_fps 1 gives the frame, fps and quality figures; later
// video streams add only their q. If that stream has no frame yet, the call returns with no report
// and no summary.
void TOutputSteps::ReportProgress(const std::vector<AVFormatContext*>& outputFiles,
                                  const std::vector<TAVOutputStream*>& ostTable, TReportKind kind, int inputIndex)
{
    const bool isLastReport = kind == TReportKind::Last;
    const std::int64_t totalSize = CurrentOutputSize(outputFiles);
    std::string line;
    int frameNumber = -1;
    int fps = -1;
    float quality = -1.0f;
    double shortest = kNoTime;
    bool videoDescribed = false;

    for (TAVOutputStream* ost : ostTable) {
        const AVCodecContext* enc = ost->EncoderContext;
        const bool video = ost->st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
        const TCodedFrameStats& coded = StreamState(*ost).Coded;
        const float streamQuality = ost->stream_copy || !coded.Known ? -1.0f : float(coded.Quality) / FF_QP2LAMBDA;
        if (videoDescribed && video)
            Append(line, "q=%2.1f ", double(streamQuality));
        if (!videoDescribed && video && ost->show_fps == 1) {
            const float elapsed = float(Clock() - Ftimer_start) / 1000000.0f;
            frameNumber = ost->frame_number;
            if (frameNumber < 1)
                return;
            // fps is rounded to the nearest integer, so 250 frames after 10.2 s give int(24.5 +
            // 0.5) = 25; it is 0 until more than a second has passed.
            fps = elapsed > 1 ? int(float(frameNumber) / elapsed + 0.5f) : 0;
            quality = streamQuality;
            Append(line, "frame=%5d fps=%3d q=%3.1f ", frameNumber, fps, double(quality));
            if (isLastReport)
                Append(line, "L");
            if (settings_.Fqp_hist) {
                // Each report counts the current QP once in the histogram. Each of the 32 buckets
                // then prints as one hex digit of log2(count + 1), so a count of 7 prints 3.
                const long qp = std::lround(coded.Quality / double(FF_QP2LAMBDA));
                if (coded.Known && qp >= 0 && qp < long(state_->QPHistogram.size()))
                    ++state_->QPHistogram[std::size_t(qp)];
                for (std::size_t j = 0; j < 32; ++j)
                    Append(line, "%X", unsigned(std::lround(std::log2(state_->QPHistogram[j] + 1))));
            }
            if (enc && (enc->flags & AV_CODEC_FLAG_PSNR)) {
                double errorSum = 0;
                double scaleSum = 0;
                Append(line, "PSNR=");
                // The last report uses the encoder's error summed over all frames, so its scale is
                // multiplied by the frame count. Each chroma plane's scale is a quarter of the
                // luma plane's, and PSNR is -10·log10(error/scale).
                for (int plane = 0; plane < 3; ++plane) {
                    const double error =
                        isLastReport ? double(enc->error[plane]) : double(coded.Error[std::size_t(plane)]);
                    double scale = double(enc->width) * enc->height * 255.0 * 255.0;
                    if (isLastReport)
                        scale *= frameNumber;
                    if (plane > 0)
                        scale /= 4;
                    errorSum += error;
                    scaleSum += scale;
                    Append(line, "%c:%2.2f ", "YUV"[plane], -10.0 * std::log10(error / scale));
                }
                Append(line, "*:%2.2f ", -10.0 * std::log10(errorSum / scaleSum));
            }
            videoDescribed = true;
        }
        const double time = WrittenTime(ost->st);
        if (time > 0 && time < shortest)
            shortest = time;
    }
    // Nothing written yet (the muxer holds the first packets back until
    // every stream has some).
    if (shortest == kNoTime)
        shortest = 0;
    // The time is at least 10 ms, so the bitrate never divides by zero. It also never falls below
    // the time reported before, so the reported time cannot go backwards.
    if (shortest < 0.01)
        shortest = 0.01;
    shortest = std::max(shortest, state_->ReportedTime);
    state_->ReportedTime = shortest;

    const bool hasHandler = bool(engine_.FOnProgress);
    if (hasHandler || settings_.Fverbose > 0 || isLastReport) {
        // For example, 1,000,000 bytes after 8 s give 1,000,000 × 8 / 8 / 1000 = 1000 kbits/s.
        const double bitRate = double(totalSize) * 8 / shortest / 1000;
        Append(line, "size=%8.0fkB time=%0.2f bitrate=%6.1fkbits/s", double(totalSize) / 1024, shortest, bitRate);
        if (run_.Fnb_frames_dup || run_.Fnb_frames_drop) {
            Append(line, " dup=%d drop=%d", run_.Fnb_frames_dup, run_.Fnb_frames_drop);
            // One log line per burst of drops or duplicates while a handler takes the figures.
            if (run_.FShowDupOrDrop && settings_.Fverbose >= 0 && hasHandler) {
                run_.FShowDupOrDrop = false;
                GetFFLogger()->Log(&engine_, llVerbose, line);
            }
        }
        if (hasHandler)
            engine_.FOnProgress(&engine_, inputIndex, frameNumber, fps, quality, float(bitRate), totalSize,
                                std::int64_t(shortest * 1000000), settings_.FTotalOutputDuration);
        else if (settings_.Fverbose >= 0)
            GetFFLogger()->Log(&engine_, llVerbose, line);
    }

    if (isLastReport && settings_.Fverbose >= 0) {
        // The summary's overhead is the file's bytes beyond the raw video, audio and header bytes,
        // as a percentage of those raw bytes.
        const double raw = double(run_.Faudio_size + run_.Fvideo_size + run_.Fextra_size);
        GetFFLogger()->Log(&engine_, llVerbose,
                           "video:%1.0fkB audio:%1.0fkB global headers:%1.0fkB muxing overhead %f%%\r\n",
                           double(run_.Fvideo_size) / 1024, double(run_.Faudio_size) / 1024,
                           double(run_.Fextra_size) / 1024, 100.0 * (double(totalSize) - raw) / raw);
    }
}

} // namespace tovrel
