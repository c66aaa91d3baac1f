#pragma once
// One transcoding run of one job: the run's tables, its output steps and the
// job it works for. Destroying the run closes every codec it opened and frees
// every table, whatever way the run ended.
//
// The run reads the job's settings only from Settings, the copy taken when it
// starts: an option changed on the job while it runs does not reach it. What
// the run changes is its own (RunState, its time stamp offsets, the tables).
#include "media/engine/FFmpegEngineFields.h"
#include "media/output/FFmpegRunState.h"
#include "media/output/FFmpegTranscodeRecords.h"
#include "media/transcode/FFmpegMediaTranscoderState.h"
#include "media/transcode/FFmpegOutputPresence.h"

#include <memory>
#include <string>
#include <vector>

namespace tovrel {

class TCustomFFmpeg;
class TOutputSteps;

struct TTranscodeRun {
    TTranscodeRun(TCustomFFmpeg& job, TMediaJobState& state);
    ~TTranscodeRun();
    TTranscodeRun(const TTranscodeRun&) = delete;
    TTranscodeRun& operator=(const TTranscodeRun&) = delete;

    TCustomFFmpeg& Job;
    TMediaJobState& State;
    const TFFmpegPendingOptions Settings;
    TRunState RunState;
    // Each input's time stamp offset (microseconds): the job's as its inputs
    // were opened, moved on by the run at each join seam.
    std::vector<std::int64_t> Finput_files_ts_offset;
    TTranscodeTables Tables;
    // The job's output files (in Join mode the one context once per input).
    std::vector<AVFormatContext*> OutputFiles;
    // The output stream table as plain pointers, for the output steps.
    std::vector<TAVOutputStream*> OstTable;
    std::unique_ptr<TOutputSteps> Steps;
    // The output files created on disk, checked for at the end.
    TOutputPresence OutputsOnDisk;
    // Output files whose header is written (they get a trailer).
    std::size_t HeadersWritten = 0;
    // The run's last progress report was made (it is made once, however the run ends).
    bool LastReportSent = false;

    AVFormatContext* OutputOf(const TAVOutputStream& ost) const
    {
        return OutputFiles[static_cast<std::size_t>(ost.file_index)];
    }
    // Only for a stream that has a source (TAVOutputStream::HasSource).
    TAVInputStream& SourceOf(const TAVOutputStream& ost) const
    {
        return *Tables.InputStreams[static_cast<std::size_t>(ost.source_index)];
    }
    // The source the stream's encoder is set up from: in Join mode the
    // source of the first input that has a stream of its kind (the groups
    // share the encoder), else its own; nullptr when there is none.
    TAVInputStream* EncoderSourceOf(const TAVOutputStream& ost) const;
    // The output streams that take part in encoder opening and closing: the
    // first group in Join mode (the groups share their encoders), else all.
    std::size_t EncoderStreamCount() const;
};

// Empties the run's stream tables, freeing what each record holds (its
// pass-1 log, FIFO, scaler, converters, filter graph), once the codecs are closed.
void FreeStreamTables(TTranscodeRun& run);

} // namespace tovrel
