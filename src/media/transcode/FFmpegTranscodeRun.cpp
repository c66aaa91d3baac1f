/*
 * Sets up and tears down one transcode run. The constructor binds the job and its state, copies
 * the job's pending options into Settings, builds RunState from that copy and seeds the per-input
 * time stamp offsets from the job. The destructor drops the output steps, closes the encoders and
 * then the decoders, and only then empties the stream tables. In Join mode, the encoder helpers
 * limit encoder work to the first group of output streams.
 */
#include "media/transcode/FFmpegTranscodeRun.h"

#include "media/engine/FFmpegEngine.h"
#include "media/output/FFmpegOutputSteps.h"
#include "media/transcode/FFmpegCodecOpen.h"

namespace tovrel {

TTranscodeRun::TTranscodeRun(TCustomFFmpeg& job, TMediaJobState& state)
    : Job(job), State(state), Settings(job), RunState(Settings), Finput_files_ts_offset(job.Finput_files_ts_offset)
{}

TTranscodeRun::~TTranscodeRun()
{
    Steps.reset();
    // The records go with the tables: what an exception left open is closed first.
    Job.CloseEncoderList();
    Job.CloseDecoderList();
    FreeStreamTables(*this);
}

void FreeStreamTables(TTranscodeRun& run)
{
    run.OstTable.clear();
    run.Tables = TTranscodeTables{};
}

std::size_t TTranscodeRun::EncoderStreamCount() const
{
    // In Join mode the table repeats one group per input, so only the first GroupSize entries own
    // encoders. If the table is shorter than GroupSize, the whole table is used.
    if (Job.FJoinMode)
        return std::min(Tables.OutputStreams.size(), static_cast<std::size_t>(Tables.GroupSize));
    return Tables.OutputStreams.size();
}

TAVInputStream* TTranscodeRun::EncoderSourceOf(const TAVOutputStream& ost) const
{
    if (Job.FJoinMode && Tables.GroupSize > 0)
        for (std::size_t i = static_cast<std::size_t>(ost.index); i < Tables.OutputStreams.size();
             i += static_cast<std::size_t>(Tables.GroupSize))
            if (Tables.OutputStreams[i]->HasSource())
                return &SourceOf(*Tables.OutputStreams[i]);
    return ost.HasSource() ? &SourceOf(ost) : nullptr;
}

} // namespace tovrel
