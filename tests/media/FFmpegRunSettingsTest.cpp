// A run reads the settings the option handlers filled as they stood when it
// started; what it changes while it runs stays with the run.
#include "FFmpegInputTestSupport.h"
#include "media/transcode/FFmpegTranscodeRun.h"

#include <functional>
#include <type_traits>

namespace tovrel::test {
namespace {

// The run cannot write the settings it was given.
static_assert(std::is_const_v<decltype(TTranscodeRun::Settings)>);

class RunSettingsTest : public TMediaJobTest {};

// One option given twice: the value parsed before the run is built and the one parsed after;
// isBefore tells whether a settings object still holds the earlier value.
struct TLaterOption {
    const char* name;
    const char* before;
    const char* after;
    std::function<bool(const TFFmpegPendingOptions&)> isBefore;
};

TEST_F(RunSettingsTest, AnOptionChangedAfterTheStartDoesNotReachTheRun)
{
    // Each isBefore checks the parsed form, so "ss 2" must read back as 2000000 in Fstart_time and
    // "r 25" as the fraction 25/1.
    const TLaterOption cases[] = {
        {"ss", "2", "5", [](const auto& s) { return s.Fstart_time == 2000000; }},
        {"vcodec", "mpeg4", "libx264", [](const auto& s) { return s.Fvideo_codec_name == "mpeg4"; }},
        {"r", "25", "10", [](const auto& s) { return s.Fframe_rate.num == 25 && s.Fframe_rate.den == 1; }},
        {"vframes", "9", "3", [](const auto& s) { return s.Fmax_frames[mtVideo] == 9; }},
        {"vstats_file", "a.log", "b.log", [](const auto& s) { return s.Fvstats_filename == "a.log"; }},
        {"async", "1", "0", [](const auto& s) { return s.Faudio_sync_method == 1; }},
    };
    // A new job per case, so no option's value is carried into the next case.
    for (const TLaterOption& c : cases) {
        NewJob();
        job->ParseOption(c.name, c.before);
        TMediaJobState state;
        // The run takes its settings here, between the two ParseOption calls.
        TTranscodeRun run(*job, state);
        job->ParseOption(c.name, c.after);
        EXPECT_TRUE(c.isBefore(run.Settings)) << c.name;
        // The same check on the job shows the later value did land, so the first expectation is
        // not passing by default.
        EXPECT_FALSE(c.isBefore(*job)) << c.name << ": the job keeps the later value";
    }
}

TEST_F(RunSettingsTest, WhatTheRunChangesStaysWithTheRun)
{
    job->Fusing_vhook = true;
    job->ParseOption("vf", "hflip");
    job->Finput_files_ts_offset[1] = 40;
    TMediaJobState state;
    {
        // The run lives only in this scope; everything it changes below must be gone once it is
        // destroyed.
        TTranscodeRun run(*job, state);
        EXPECT_TRUE(run.RunState.Fusing_vhook);
        EXPECT_FALSE(run.RunState.FEnableFilter) << "the filter switch is set when an output opens";
        EXPECT_EQ(run.Finput_files_ts_offset[1], 40);
        EXPECT_EQ(run.RunState.FHookFrameNumber, 0);

        run.RunState.Fusing_vhook = false;
        run.RunState.FEnableFilter = true;
        run.Finput_files_ts_offset[1] += 1000;
        run.RunState.Fvideo_size += 512;
    }
    EXPECT_TRUE(job->Fusing_vhook);
    EXPECT_FALSE(job->FEnableFilter);
    EXPECT_EQ(job->Finput_files_ts_offset[1], 40);

    // Built from the same state object, so Fvideo_size being 0 shows that the 512 added by the
    // earlier run was not kept.
    TTranscodeRun next(*job, state);
    EXPECT_TRUE(next.RunState.Fusing_vhook);
    EXPECT_EQ(next.RunState.Fvideo_size, 0);
}

} // namespace
} // namespace tovrel::test
