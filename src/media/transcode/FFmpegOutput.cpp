#include "media/transcode/FFmpegOutput.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/loader/LibraryLookups.h"
#include "media/loader/MediaStreams.h"
#include "media/loader/UnicodeProtocol.h"
#include "media/transcode/FFmpegOutputPresence.h"
#include "media/transcode/FFmpegSourceFit.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>

namespace tovrel {

namespace {

// The errno that keeps files from being made in the folder; 0 when none does.
int FolderUnusable(const std::filesystem::path& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

struct TStreamKinds {
    bool Video = false;
    bool Audio = false;
    bool Subtitle = false;
};

// The encoder the output's subtitles would take; none for a copy, which
// keeps any form, or for a name no encoder has (the stream's set-up reports it).
AVCodecID SubtitleEncoderOf(const TCustomFFmpeg& job, const AVOutputFormat* format)
{
    if (job.Fsubtitle_stream_copy)
        return AV_CODEC_ID_NONE;
    if (job.Fsubtitle_codec_name.empty())
        return format->subtitle_codec;
    const AVCodec* encoder = FindEncoderByName(job.Fsubtitle_codec_name);
    return encoder ? encoder->id : AV_CODEC_ID_NONE;
}

// The kinds the inputs give the output's streams. Every input counts, a
// join's too: an input that lacks a kind another one has leaves a gap in that
// stream (silence in sound), not the other's lost. A cover picture counts as
// pictures only to be copied, and a subtitle only in a form the output's
// subtitle encoder takes; `left` gets the kinds present but not taken.
TStreamKinds CheckInputStreamKinds(const TCustomFFmpeg& job, AVCodecID subtitleEncoder, TStreamKinds& left)
{
    TStreamKinds kinds;
    for (int i = 0; i < job.Fnb_input_files; ++i) {
        const AVFormatContext* input = job.Finput_files[static_cast<std::size_t>(i)];
        for (unsigned j = 0; j < input->nb_streams; ++j) {
            const AVStream* stream = input->streams[j];
            const AVMediaType type = stream->codecpar->codec_type;
            if (type < AVMEDIA_TYPE_UNKNOWN || type >= AVMEDIA_TYPE_NB)
                throw FFmpegException("invalid codec_type of input file");
            const bool video = type == AVMEDIA_TYPE_VIDEO;
            const bool subtitle = type == AVMEDIA_TYPE_SUBTITLE;
            const bool taken = video      ? !IsCoverPicture(stream) || job.Fvideo_stream_copy
                               : subtitle ? SubtitleFits(subtitleEncoder, stream->codecpar->codec_id)
                                          : true;
            TStreamKinds& kindsOf = taken ? kinds : left;
            kindsOf.Video |= video;
            kindsOf.Audio |= type == AVMEDIA_TYPE_AUDIO;
            kindsOf.Subtitle |= subtitle;
        }
    }
    return kinds;
}

TStreamKinds WantedStreamKinds(const TCustomFFmpeg& job, const AVOutputFormat* format)
{
    TStreamKinds wanted;
    wanted.Video = format->video_codec != AV_CODEC_ID_NONE || job.Fvideo_stream_copy || !job.Fvideo_codec_name.empty();
    wanted.Audio = format->audio_codec != AV_CODEC_ID_NONE || job.Faudio_stream_copy || !job.Faudio_codec_name.empty();
    wanted.Subtitle =
        format->subtitle_codec != AV_CODEC_ID_NONE || job.Fsubtitle_stream_copy || !job.Fsubtitle_codec_name.empty();
    if (job.Fnb_input_files > 0) {
        const AVCodecID subtitleEncoder = SubtitleEncoderOf(job, format);
        TStreamKinds left;
        const TStreamKinds present = CheckInputStreamKinds(job, subtitleEncoder, left);
        if (wanted.Video && !present.Video && left.Video && !job.Fvideo_disable)
            GetFFLogger()->Log(&job, llInfo, "The cover picture is left out: it is no video to convert");
        wanted.Video &= present.Video;
        wanted.Audio &= present.Audio;
        if (present.Subtitle && !wanted.Subtitle && !job.Fsubtitle_disable)
            GetFFLogger()->Log(&job, llInfo, "Subtitle streams are left out: the output format has no subtitle codec");
        if (wanted.Subtitle && !present.Subtitle && left.Subtitle && !job.Fsubtitle_disable)
            GetFFLogger()->Log(&job, llWarning,
                               "Subtitle streams are left out: the output's %s encoder takes %s ones only",
                               FF.avcodec_get_name(subtitleEncoder), SubtitleForm(subtitleEncoder));
        wanted.Subtitle &= present.Subtitle;
    }
    wanted.Video &= !job.Fvideo_disable;
    wanted.Audio &= !job.Faudio_disable;
    wanted.Subtitle &= !job.Fsubtitle_disable;
    return wanted;
}

// Undoes a partly made output: its streams, its place in the job's list and
// the context. No file exists yet: it is created when the run starts.
class TOutputUnderConstruction {
public:
    TOutputUnderConstruction(TCustomFFmpeg& job, TMediaJobState& state) : job_(job), state_(state) {}
    ~TOutputUnderConstruction()
    {
        if (!Context)
            return;
        if (Listed) {
            ReleaseOutputStreams(state_, job_.Fnb_output_files - 1);
            job_.Foutput_files[static_cast<std::size_t>(--job_.Fnb_output_files)] = nullptr;
        }
        FF.avformat_free_context(Context);
    }
    TOutputUnderConstruction(const TOutputUnderConstruction&) = delete;
    TOutputUnderConstruction& operator=(const TOutputUnderConstruction&) = delete;

    AVFormatContext* Release()
    {
        AVFormatContext* result = Context;
        Context = nullptr;
        return result;
    }

    AVFormatContext* Context = nullptr;
    bool Listed = false;

private:
    TCustomFFmpeg& job_;
    TMediaJobState& state_;
};

// The format for an output name. Several muxers claim ".vob" and the
// library's guess among them is the SVCD one; a .vob file is a DVD video object.
const AVOutputFormat* GuessOutputFormat(const std::string& fileName)
{
    if (LowerCase(ExtractFileExt(fileName)) == ".vob")
        return FF.av_guess_format("vob", nullptr, nullptr);
    return GuessFormatByFileName(fileName);
}

bool Fail(TCustomFFmpeg& job, const std::string& message)
{
    job.SetLastErrMsg(message);
    return false;
}

template <class Step> bool Stage(TCustomFFmpeg& job, const char* failure, Step step)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        return Fail(job, Format(failure, e.what()));
    }
}

// A recording time stamp becomes the output's creation time, in the form the
// muxers that store one read.
void SetCreationTime(const TCustomFFmpeg& job, AVFormatContext* context)
{
    if (job.Frecording_timestamp == 0)
        return;
    const auto seconds = static_cast<std::time_t>(job.Frecording_timestamp);
    std::tm utc{};
    char text[64] = {};
    if (!gmtime_r(&seconds, &utc) || std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S.000000Z", &utc) == 0)
        return;
    FF.av_dict_set(&context->metadata, "creation_time", text, 0);
}

void SetMetadata(TCustomFFmpeg& job, AVFormatContext* context)
{
    SetCreationTime(job, context);
    // Set from the last pair to the first, so of a repeated key the first given wins.
    for (auto tag = job.Fmetadata.rbegin(); tag != job.Fmetadata.rend(); ++tag)
        FF.av_dict_set(&context->metadata, tag->key.c_str(), tag->value.c_str(), 0);
    job.Fmetadata.clear();
}

void ApplyMuxerSettings(TCustomFFmpeg& job, TMediaJobState& state, AVFormatContext* context)
{
    state.OutputMuxerSettings.push_back({static_cast<std::int64_t>(job.Fmux_preload * 1000000), job.Floop_output});
    context->max_delay = static_cast<int>(job.Fmux_max_delay * 1000000);
    context->flags |= AVFMT_FLAG_NONBLOCK;
    if (job.FOptions.avformat_opts)
        ApplyFFOptions(job.FOptions, context, job.FOptions.avformat_opts, AV_OPT_FLAG_ENCODING_PARAM);
    job.Fstreamid_map.fill(0);
}

// The encoders of a join keep one format through every input (the file has
// one header), so they take the format of the first input with pictures and
// of the first with sound (unless the user set one after the last input),
// and every other input is scaled, timed and resampled to it.
void UseFirstInputFormat(TCustomFFmpeg& job)
{
    const TNotedFormat& first = job.FirstInputFormat;
    if (first.Video && !job.FrameSizeAsked) {
        job.Fframe_width = first.FrameWidth;
        job.Fframe_height = first.FrameHeight;
        job.Fframe_aspect_ratio = first.FrameAspectRatio;
    }
    if (first.Video && !job.FrameRateAsked)
        job.Fframe_rate = first.FrameRate;
    if (!first.Audio)
        return;
    if (!job.AudioSampleRateAsked)
        job.Faudio_sample_rate = first.AudioSampleRate;
    if (!job.AudioChannelsAsked) {
        job.Faudio_channels = first.AudioChannels;
        job.Fchannel_layout = first.ChannelLayout;
    }
}

void AddJoinEntries(TCustomFFmpeg& job, AVFormatContext* context)
{
    job.FJoinMode = true;
    std::int64_t total = 0;
    for (int i = 0; i < job.Fnb_input_files; ++i) {
        const std::int64_t duration = job.Finput_files[static_cast<std::size_t>(i)]->duration;
        if (duration != AV_NOPTS_VALUE && duration > 0)
            total += duration;
    }
    job.FTotalOutputDuration = total == 0 ? -1 : total;
    for (int i = 1; i < job.Fnb_input_files; ++i)
        job.Foutput_files[static_cast<std::size_t>(job.Fnb_output_files++)] = context;
}

bool HasParentStep(const std::string& name)
{
    const std::filesystem::path path(name);
    return std::any_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::string InputSharingTheFile(const TMediaJobState& state, const std::string& fileName)
{
    for (const std::string& input : state.InputFileNames)
        if (SameFile(DecodeAVFileName(input), DecodeAVFileName(fileName)))
            return input;
    return {};
}

} // namespace

bool SameFile(const std::string& first, const std::string& second)
{
    struct stat firstInfo {};
    struct stat secondInfo {};
    const bool firstExists = ::stat(first.c_str(), &firstInfo) == 0;
    if (firstExists) {
        if (::stat(second.c_str(), &secondInfo) == 0)
            return firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
        // Without a ".." the system's lookup and the resolved path follow the
        // same parts and links: nothing found is nothing resolved, so an
        // output not made yet is told apart without resolving it.
        if (errno == ENOENT && !HasParentStep(second))
            return false;
    }
    const std::filesystem::path secondPath = ResolvedPath(second);
    // The first one's real path names a file that exists: a second path that
    // leads to nothing cannot be it, and the first needs no resolving (an
    // output added is checked so against its input).
    struct stat atSecondPath {};
    if (firstExists && ::stat(secondPath.c_str(), &atSecondPath) != 0)
        return false;
    return ResolvedPath(first) == secondPath;
}

bool OpenOutput(TCustomFFmpeg& job, TMediaJobState& state, const std::string& fileName, bool join)
{
    if (job.FJoinMode)
        return Fail(job, "Cannot join more than one output file.");
    const int entries = join && job.Fnb_input_files > 1 ? job.Fnb_input_files : 1;
    if (job.Fnb_output_files + entries > job.MaxFiles())
        return Fail(job, Format("max output files %d reached", job.MaxFiles()));
    // Opening the output truncates it, so it must never be one of the inputs.
    if (const std::string input = InputSharingTheFile(state, fileName); !input.empty())
        return Fail(job, Format("Output file '%s' is the input file '%s'", fileName, input));
    job.FEnableFilter = !job.Fvfilters.empty();

    TOutputUnderConstruction output(job, state);
    output.Context = FF.avformat_alloc_context();
    if (!output.Context)
        throw FFmpegException("avformat_alloc_context failed");
    const std::string url = EncodeAVFileName(fileName);
    const AVOutputFormat* format = nullptr;
    if (!job.Flast_asked_format.empty()) {
        format = FF.av_guess_format(job.Flast_asked_format.c_str(), nullptr, nullptr);
        if (!format)
            return Fail(job,
                        Format("Requested output format '%s' is not a suitable output format", job.Flast_asked_format));
        job.Flast_asked_format.clear();
    } else {
        format = GuessOutputFormat(DecodeAVFileName(url));
        if (!format)
            return Fail(job, Format("Unable to find a suitable output format for '%s'", fileName));
    }
    output.Context->oformat = format;
    output.Context->url = FF.av_strdup(url.c_str());

    if (join && job.Fnb_input_files > 1)
        UseFirstInputFormat(job);
    TStreamKinds wanted;
    if (!Stage(job, "check_audio_video_sub_inputs fail: %s", [&] { wanted = WantedStreamKinds(job, format); }))
        return false;
    const int fileIndex = job.Fnb_output_files;
    job.Foutput_files[static_cast<std::size_t>(job.Fnb_output_files++)] = output.Context;
    output.Listed = true;
    if (wanted.Video && !Stage(job, "new_video_stream fail: %s", [&] { NewVideoStream(job, state, fileIndex); }))
        return false;
    if (wanted.Audio && !Stage(job, "new_audio_stream fail: %s", [&] { NewAudioStream(job, state, fileIndex); }))
        return false;
    if (wanted.Subtitle &&
        !Stage(job, "new_subtitle_stream fail: %s", [&] { NewSubtitleStream(job, state, fileIndex); }))
        return false;
    SetMetadata(job, output.Context);

    if ((format->flags & AVFMT_NEEDNUMBER) && !FF.av_filename_number_test(output.Context->url))
        return Fail(job, DecodeAVFileName(url) + ": Number syntax expected in filename");
    // The file itself is opened (and truncated) only when the run starts; a
    // folder that is missing now is reported now.
    if (!(format->flags & AVFMT_NOFILE) && !IsMediaStreamURL(url)) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::absolute(DecodeAVFileName(url), error).parent_path();
        if (const int reason = FolderUnusable(folder))
            return Fail(job, FormatAVError(fileName, AVERROR(reason)));
    }
    ApplyMuxerSettings(job, state, output.Context);
    AVFormatContext* context = output.Release();
    if (join && job.Fnb_input_files > 1)
        AddJoinEntries(job, context);
    return true;
}

namespace {

bool SameIdentity(const TFileIdentity& first, const TFileIdentity& second)
{
    return first.Device == second.Device && first.Inode == second.Inode;
}

// The job's own inputs are never written, whoever made the job; then what
// the job was told of the files around it.
TOutputCreation CreationFor(const TCustomFFmpeg& job)
{
    TOutputCreation creation = job.OutputCreation;
    creation.Refusal = [&job, others = job.OutputCreation.Refusal](const std::string& fileName,
                                                                   const TFileIdentity& file) {
        for (const std::string& input : job.InputFileNames()) {
            TFileIdentity read;
            if (FileIdentityOf(DecodeAVFileName(input), read) && SameIdentity(read, file))
                return Format("Output file '%s' is the input file '%s'", fileName, input);
        }
        return others ? others(fileName, file) : std::string();
    };
    return creation;
}

} // namespace

void OpenOutputFiles(TCustomFFmpeg& job, TOutputPresence& presence)
{
    const TOutputCreation creation = CreationFor(job);
    AVFormatContext* previous = nullptr;
    for (int i = 0; i < job.Fnb_output_files; ++i) {
        AVFormatContext* context = job.Foutput_files[static_cast<std::size_t>(i)];
        // Join lists one output once per input, one after another.
        if (!context || context == previous || context->pb || (context->oformat->flags & AVFMT_NOFILE))
            continue;
        previous = context;
        const std::string url = context->url ? context->url : "";
        // Checked again as the file is made: a link or a file may have
        // appeared at the name since the output was set.
        std::string refusal;
        const int opened = UnicodeAVIOCreate(&context->pb, url, creation, refusal);
        if (opened < 0)
            throw FFmpegException(refusal.empty() ? FormatAVError(DecodeAVFileName(url), opened) : refusal);
        // A stream is the caller's: the clean-up after a failed run leaves it alone.
        if (!IsMediaStreamURL(url))
            job.NoteOutputOpened(url);
        presence.Note(DecodeAVFileName(url));
    }
}

void ReleaseOutputs(TCustomFFmpeg& job, TMediaJobState& state)
{
    ReleaseOutputStreams(state, -1);
    state.OutputMuxerSettings.clear();
    AVFormatContext* previous = nullptr;
    for (int i = 0; i < job.Fnb_output_files; ++i) {
        AVFormatContext* context = job.Foutput_files[static_cast<std::size_t>(i)];
        job.Foutput_files[static_cast<std::size_t>(i)] = nullptr;
        // Join lists one output once per input, one after another.
        if (!context || context == previous)
            continue;
        previous = context;
        if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
            UnicodeAVIOClose(&context->pb);
        FF.avformat_free_context(context);
    }
    job.Fnb_output_files = 0;
}

} // namespace tovrel
