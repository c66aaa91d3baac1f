/*
 * Takes a job's open inputs off and back on while its task waits. SetInputsAside reads each open
 * input's file identity, notes every stream's type, codec id, discard and format and every
 * program's discard, then closes the input. An input whose identity cannot be read stays open and
 * its slot stays empty. TakeInputsBack later reopens each noted input through its TInputRecipe and
 * refuses a file whose identity or streams differ. InputsAside is indexed like InputRecipes and
 * InputFileNames, so the same index finds the recipe and the name again.
 */
#include "media/transcode/FFmpegInputAside.h"

#include "media/engine/FFmpegEngine.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/transcode/FFmpegInput.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cerrno>

namespace tovrel {

namespace {

TInputAside::TStream StreamAside(const AVStream* stream)
{
    return {stream->codecpar->codec_type, stream->codecpar->codec_id, stream->discard, stream->codecpar->format};
}

// The reopened file must show the streams the job was set up with.
bool SameStreams(const AVFormatContext* context, const TInputAside& aside)
{
    // Only counts, types and codec ids are compared; discard and format are what the job set, and
    // RestoreStreams writes them back instead.
    if (context->nb_streams != aside.Streams.size() || context->nb_programs != aside.ProgramDiscards.size())
        return false;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const TInputAside::TStream& was = aside.Streams[i];
        const TInputAside::TStream now = StreamAside(context->streams[i]);
        if (now.Type != was.Type || now.CodecId != was.CodecId)
            return false;
    }
    return true;
}

// What the job had set on the streams when the input was first opened.
void RestoreStreams(AVFormatContext* context, const TInputAside& aside)
{
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        context->streams[i]->discard = static_cast<AVDiscard>(aside.Streams[i].Discard);
        context->streams[i]->codecpar->format = aside.Streams[i].Format;
    }
    for (unsigned i = 0; i < context->nb_programs; ++i)
        context->programs[i]->discard = static_cast<AVDiscard>(aside.ProgramDiscards[i]);
}

std::string ChangedMessage(const std::string& fileName)
{
    return Format("%s: the file has changed since it was added", fileName);
}

// The input again, or null with job.LastErrMsg().
AVFormatContext* Reopen(TCustomFFmpeg& job, const TInputRecipe& recipe, const TInputAside& aside,
                        const std::string& fileName)
{
    TFileIdentity now;
    if (!FileIdentityOf(fileName, now)) {
        job.SetLastErrMsg(FormatAVError(fileName, AVERROR(errno)));
        return nullptr;
    }
    // The identity is checked before opening, so a replaced file is refused before its demuxer
    // probes it.
    if (now != aside.Identity) {
        job.SetLastErrMsg(ChangedMessage(fileName));
        return nullptr;
    }
    AVFormatContext* context = OpenInputContext(job, recipe, fileName);
    if (!context)
        return nullptr;
    // Checked again on what was opened: the name may have moved meanwhile.
    if (!UnicodeInputIdentity(context, now) || now != aside.Identity || !SameStreams(context, aside)) {
        UnicodeCloseInput(&context);
        job.SetLastErrMsg(ChangedMessage(fileName));
        return nullptr;
    }
    // Opening again resets discard flags and formats to the demuxer's own, so the job's settings
    // are put back by index, which SameStreams has shown to line up.
    RestoreStreams(context, aside);
    return context;
}

} // namespace

void SetInputsAside(TCustomFFmpeg& job, TMediaJobState& state)
{
    // Only inputs that are both open and have a recipe are considered; the resize to the recipe
    // count keeps every index TakeInputsBack uses inside InputRecipes.
    const auto count = std::min(static_cast<std::size_t>(job.Fnb_input_files), state.InputRecipes.size());
    state.InputsAside.resize(state.InputRecipes.size());
    for (std::size_t i = 0; i < count; ++i) {
        AVFormatContext*& context = job.Finput_files[i];
        TInputAside aside;
        if (!context || !UnicodeInputIdentity(context, aside.Identity))
            continue;
        for (unsigned s = 0; s < context->nb_streams; ++s)
            aside.Streams.push_back(StreamAside(context->streams[s]));
        for (unsigned p = 0; p < context->nb_programs; ++p)
            aside.ProgramDiscards.push_back(context->programs[p]->discard);
        // The close goes through the job's own slot in Finput_files, by reference.
        UnicodeCloseInput(&context);
        state.InputsAside[i] = std::move(aside);
    }
}

bool TakeInputsBack(TCustomFFmpeg& job, TMediaJobState& state)
{
    for (std::size_t i = 0; i < state.InputsAside.size(); ++i) {
        if (!state.InputsAside[i])
            continue;
        // The first failure stops the loop; inputs already reopened stay in the job with their
        // slots cleared, so a later call retries only the rest.
        AVFormatContext* context = Reopen(job, state.InputRecipes[i], *state.InputsAside[i], state.InputFileNames[i]);
        if (!context)
            return false;
        job.Finput_files[i] = context;
        // Clearing the slot keeps a second call from opening the same input twice.
        state.InputsAside[i].reset();
    }
    return true;
}

} // namespace tovrel
