/*
 * Setters for two-pass mode, video statistics files and bitstream filter chains, each writing the
 * job's fields directly.
 */
#include "media/targets/FFmpegTargetsSwitches.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/UnicodeProtocol.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"

namespace tovrel {

void SetPass(TCustomFFmpeg& job, int pass)
{
    if (pass != 1 && pass != 2)
        throw FFmpegException("pass number can be only 1 or 2");
    job.Fdo_pass = pass;
}

void SetVStats(TCustomFFmpeg& job, bool enable)
{
    // Enabling creates a time-stamped name that VStatsFileName later places beside the first
    // output; disabling clears the name.
    job.Fvstats_filename.clear();
    job.VStatsBesideOutput = enable;
    if (enable)
        job.Fvstats_filename = "vstats_" + FormatDateTime("hhnnss", Now()) + ".log";
}

void SetVStatsFile(TCustomFFmpeg& job, const std::string& value)
{
    job.Fvstats_filename = value;
    job.VStatsBesideOutput = false;
}

std::string VStatsFileName(const TCustomFFmpeg& job)
{
    // The file stays as named unless it is meant to sit beside the first output and that output
    // has a URL.
    if (!job.VStatsBesideOutput || job.Fvstats_filename.empty() || job.Fnb_output_files == 0)
        return job.Fvstats_filename;
    const AVFormatContext* output = job.Foutput_files[0];
    if (!output || !output->url)
        return job.Fvstats_filename;
    return ExtractFilePath(DecodeAVFileName(output->url)) + job.Fvstats_filename;
}

void AddBitstreamFilter(TCustomFFmpeg& job, const std::string& optionName, const std::string& value)
{
    // Empty values and values starting with "=" are ignored without error.
    if (optionName.empty() || value.empty() || value[0] == '=')
        return;
    // The name is the text before any "=", as it stands; what follows is not used.
    const std::string name = value.substr(0, value.find('='));
    if (!FF.av_bsf_get_by_name(name.c_str()))
        throw FFmpegException("Unknown bitstream filter " + Trim(value));
    // "v" options fill the video chain, "a" options fill the audio chain, and every other letter
    // fills the subtitle chain.
    TBitstreamFilterChain& chain = optionName[0] == 'v'   ? job.Fvideo_bitstream_filters
                                   : optionName[0] == 'a' ? job.Faudio_bitstream_filters
                                                          : job.Fsubtitle_bitstream_filters;
    chain.push_back(name);
}

} // namespace tovrel
