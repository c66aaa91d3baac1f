#pragma once
// What one run changes while it runs. The run reads the job's settings from a
// copy taken when it starts, which it cannot change; what it counts, opens or
// switches off for itself lives here, so the job's settings stay as the option
// handlers left them.
#include "media/engine/FFmpegEngineFields.h"
#include "media/output/FFmpegTranscodeRecords.h"

#include <cstdint>

namespace tovrel {

struct TRunState {
    explicit TRunState(const TFFmpegPendingOptions& settings)
        : Fusing_vhook(settings.Fusing_vhook), FEnableFilter(settings.FEnableFilter)
    {}

    // Bytes written, for the report.
    std::int64_t Fvideo_size = 0;
    std::int64_t Faudio_size = 0;
    std::int64_t Fextra_size = 0;
    // Pictures the video sync duplicated and dropped, and whether one was
    // since the last report line.
    std::int32_t Fnb_frames_dup = 0;
    std::int32_t Fnb_frames_drop = 0;
    bool FShowDupOrDrop = false;
    // Decoded pictures so far: the frame number every hook and preview gets.
    std::int32_t FHookFrameNumber = 0;
    // The video statistics file, opened at the first picture written.
    TLogFilePtr Fvstats_file;
    // The hook plug-ins still run (a hook that asks to stop ends them).
    bool Fusing_vhook;
    // The video goes through the filter graph (the set-up may add one the
    // options did not ask for).
    bool FEnableFilter;
};

} // namespace tovrel
