/*
 * Forwards each TTranscoder hook to the free function that does the work, handing it this
 * transcoder's own TMediaJobState. That state persists across the calls of one job, from option
 * parsing and opening through the run, and is reset by ReleaseMedia. Transcode first brings back
 * any inputs set aside and only then runs.
 */
#include "media/transcode/FFmpegMediaTranscoder.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoader.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/UnicodeProtocol.h"
#include "media/targets/FFmpegHookWiring.h"
#include "media/targets/FFmpegPresets.h"
#include "media/targets/FFmpegTargets.h"
#include "media/transcode/FFmpegCodecOpen.h"
#include "media/transcode/FFmpegDispatch.h"
#include "media/transcode/FFmpegInput.h"
#include "media/transcode/FFmpegInputAside.h"
#include "media/transcode/FFmpegOutput.h"
#include "media/transcode/FFmpegTranscode.h"

namespace tovrel {

bool TMediaTranscoder::LibrariesLoaded() const
{
    return GlobalFFmpegLoader().Loaded(TaskLibraries);
}

void TMediaTranscoder::ParseOption(TCustomFFmpeg& job, const std::string& name, const std::string& value)
{
    DispatchOption(job, state_, name, value);
}

bool TMediaTranscoder::SetAVOption(TCustomFFmpeg& job, const std::string& name, const std::string& value)
{
    return SetAVOptionText(job, name, value);
}

void TMediaTranscoder::SetTarget(TCustomFFmpeg& job, const std::string& type, const std::string& norm,
                                 const std::string& defaultNorm)
{
    tovrel::SetTarget(job, type, norm, defaultNorm);
}

void TMediaTranscoder::SetPreset(TCustomFFmpeg& job, const std::string& name, const std::string& value)
{
    ApplyPreset(job, name, value);
}

bool TMediaTranscoder::OpenInputFile(TCustomFFmpeg& job, const std::string& fileName)
{
    return OpenInput(job, state_, fileName);
}

bool TMediaTranscoder::OpenOutputFile(TCustomFFmpeg& job, const std::string& fileName, bool join)
{
    return OpenOutput(job, state_, fileName, join);
}

void TMediaTranscoder::SetInputsAside(TCustomFFmpeg& job)
{
    tovrel::SetInputsAside(job, state_);
}

bool TMediaTranscoder::TakeInputsBack(TCustomFFmpeg& job)
{
    return tovrel::TakeInputsBack(job, state_);
}

void TMediaTranscoder::Transcode(TCustomFFmpeg& job)
{
    // A job with nothing set aside passes straight through, since TakeInputsBack then returns
    // true; a changed or missing file ends the run with its message as an exception.
    if (!TakeInputsBack(job))
        throw FFmpegException(job.LastErrMsg());
    tovrel::Transcode(job, state_);
}

void TMediaTranscoder::CloseEncoder(TCustomFFmpeg& job, TAVOutputStream& st)
{
    tovrel::CloseEncoder(job, st);
}

void TMediaTranscoder::CloseDecoder(TCustomFFmpeg& job, TAVInputStream& st)
{
    tovrel::CloseDecoder(job, st);
}

void TMediaTranscoder::PrepareJob(TCustomFFmpeg& job)
{
    // Options left from an earlier preparation are freed before new ones are allocated with the
    // job's scaler flags.
    FreeFFOptions(job.FOptions);
    AllocFFOptions(job.FOptions, static_cast<int>(job.Fsws_flags));
}

void TMediaTranscoder::ReleaseMedia(TCustomFFmpeg& job)
{
    // Outputs and their stream records go first, then the hooks, then every input is closed and
    // the counts zeroed.
    ReleaseOutputs(job, state_);
    ReleaseJobHooks(job);
    for (int i = 0; i < job.Fnb_input_files; ++i)
        UnicodeCloseInput(&job.Finput_files[static_cast<std::size_t>(i)]);
    job.Fnb_input_files = 0;
    job.Fnb_icodecs = 0;
    job.Fnb_ocodecs = 0;
    // The fresh state also drops any input still set aside, so nothing is reopened after a
    // release.
    state_ = TMediaJobState{};
    FreeFFOptions(job.FOptions);
}

void InstallMediaTranscoder()
{
    // Each call of the factory makes a new transcoder, so every task gets a state of its own.
    SetDefaultTranscoderFactory([] { return std::make_unique<TMediaTranscoder>(); });
}

} // namespace tovrel
