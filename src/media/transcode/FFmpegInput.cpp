/*
 * Opens one input file for a transcoding job and records what later stages need. OpenInput gathers
 * the pending options into a TInputRecipe, OpenInputContext opens and probes the file with it, and
 * ReadStreams walks the streams, noting the chosen video and audio format as the job's pending
 * values and filling the job's decoder list. The opened context and the per-input lists of
 * TMediaJobState share one index, kept in step by resizing each list to the input count. Two
 * scoped guards clear the per-input options and close or free the context on early returns and
 * exceptions.
 */
#include "media/transcode/FFmpegInput.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoader.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/loader/LibraryLookups.h"
#include "media/loader/UnicodeProtocol.h"
#include "media/transcode/FFmpegStreamRank.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <mutex>

namespace tovrel {

namespace {

// The pending codec names and the capture channel belong to this input only,
// whatever the outcome.
class TInputOptionsConsumed {
public:
    explicit TInputOptionsConsumed(TCustomFFmpeg& job) : job_(job) {}
    // Runs on every exit of OpenInput, throws included, so the next input starts with no forced
    // codec names and channel 0.
    ~TInputOptionsConsumed()
    {
        job_.Fvideo_codec_name.clear();
        job_.Faudio_codec_name.clear();
        job_.Fsubtitle_codec_name.clear();
        job_.Fvideo_channel = 0;
    }
    TInputOptionsConsumed(const TInputOptionsConsumed&) = delete;
    TInputOptionsConsumed& operator=(const TInputOptionsConsumed&) = delete;

private:
    TCustomFFmpeg& job_;
};

// Closes the input unless it was handed to the job.
class TInputContextGuard {
public:
    AVFormatContext* Context = nullptr;
    AVDictionary* Parameters = nullptr;
    // An opened context is closed through the matching close call, while one that was only
    // allocated is just freed; the parameter dictionary is freed either way.
    ~TInputContextGuard()
    {
        FF.av_dict_free(&Parameters);
        if (Context && Opened)
            UnicodeCloseInput(&Context);
        else if (Context)
            FF.avformat_free_context(Context);
    }
    // Hands the context over; the destructor then finds it null and leaves it alone.
    AVFormatContext* Release()
    {
        AVFormatContext* result = Context;
        Context = nullptr;
        return result;
    }
    bool Opened = false;
};

int StrictnessOf(const TCustomFFmpeg& job, AVMediaType type)
{
    // Without per-type options the normal level applies, which is above experimental, so FindCodec
    // then refuses experimental codecs.
    const AVCodecContext* options = job.FOptions.avcodec_opts[type];
    return options ? options->strict_std_compliance : FF_COMPLIANCE_NORMAL;
}

// The demuxer parameters that raw and capture formats read; others ignore them.
TOptionValues InputParameters(const TCustomFFmpeg& job)
{
    // Only set values are passed: non-positive sizes, rates and counts, channel 0, an empty
    // standard and a pixel format with no name add nothing.
    TOptionValues parameters;
    if (job.Faudio_sample_rate > 0)
        parameters.emplace_back("sample_rate", std::to_string(job.Faudio_sample_rate));
    if (job.Faudio_channels > 0)
        parameters.emplace_back("channels", std::to_string(job.Faudio_channels));
    if (job.Fframe_rate.num > 0 && job.Fframe_rate.den > 0)
        parameters.emplace_back("framerate", Format("%d/%d", job.Fframe_rate.num, job.Fframe_rate.den));
    if (job.Fframe_width > 0 && job.Fframe_height > 0)
        parameters.emplace_back("video_size", Format("%dx%d", job.Fframe_width, job.Fframe_height));
    if (job.Fframe_pix_fmt != AV_PIX_FMT_NONE)
        if (const char* name = FF.av_get_pix_fmt_name(job.Fframe_pix_fmt))
            parameters.emplace_back("pixel_format", name);
    if (job.Fvideo_channel != 0)
        parameters.emplace_back("channel", std::to_string(job.Fvideo_channel));
    if (!job.Fvideo_standard.empty())
        parameters.emplace_back("standard", job.Fvideo_standard);
    // Picture sequences loop through their own demuxer option.
    if (job.Floop_input)
        parameters.emplace_back("loop", "1");
    return parameters;
}

AVDictionary* Dictionary(const TOptionValues& values)
{
    AVDictionary* dictionary = nullptr;
    // Flags 0 make a repeated key replace its earlier value; an empty list gives nullptr.
    for (const auto& [key, value] : values)
        FF.av_dict_set(&dictionary, key.c_str(), value.c_str(), 0);
    return dictionary;
}

// The generic decoding options pending now, for this input's video and audio
// decoders.
std::array<TOptionValues, 2> DecoderOptions(const TCustomFFmpeg& job)
{
    std::array<TOptionValues, 2> values;
    constexpr int kKindFlags[] = {AV_OPT_FLAG_VIDEO_PARAM, AV_OPT_FLAG_AUDIO_PARAM};
    // Both arrays are indexed by the media type itself, which works because video is 0 and audio 1
    // in the library's enumeration.
    for (const AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO})
        if (AVCodecContext* options = job.FOptions.avcodec_opts[type])
            values[type] = CollectFFOptions(job.FOptions, options, kKindFlags[type] | AV_OPT_FLAG_DECODING_PARAM);
    return values;
}

// How many halvings a decoder told to decode at a reduced size makes of the
// pictures: as many as asked, as far as the decoder can.
int LowResolution(const TCustomFFmpeg& job, const AVCodecParameters* parameters, const AVCodec* forced)
{
    // Example: lowres 3 asked of a decoder whose max_lowres is 2 gives 2 halvings; the decoder is
    // the forced one or else the file's default, and none found gives 0.
    const AVCodecContext* options = job.FOptions.avcodec_opts[AVMEDIA_TYPE_VIDEO];
    if (!options || options->lowres <= 0)
        return 0;
    const AVCodec* decoder = forced ? forced : FF.avcodec_find_decoder(parameters->codec_id);
    return decoder ? std::min<int>(options->lowres, decoder->max_lowres) : 0;
}

bool FindForcedDecoders(TCustomFFmpeg& job, std::array<const AVCodec*, mtCount>& forced)
{
    const struct {
        const std::string& Name;
        AVMediaType Type;
        TMediaTypeIndex Index;
    } kinds[] = {{job.Fvideo_codec_name, AVMEDIA_TYPE_VIDEO, mtVideo},
                 {job.Faudio_codec_name, AVMEDIA_TYPE_AUDIO, mtAudio},
                 {job.Fsubtitle_codec_name, AVMEDIA_TYPE_SUBTITLE, mtSubtitle}};
    // Stops at the first name FindCodec rejects, leaving its message in the job; an empty name
    // leaves its slot null.
    for (const auto& kind : kinds)
        if (!FindCodec(job, kind.Name, kind.Type, TCodecRole::Decoder, StrictnessOf(job, kind.Type),
                       forced[kind.Index]))
            return false;
    return true;
}

void ForceDecoders(AVFormatContext* context, const TInputRecipe& recipe)
{
    const auto& forced = recipe.Forced;
    context->video_codec = forced[mtVideo];
    context->audio_codec = forced[mtAudio];
    context->subtitle_codec = forced[mtSubtitle];
    context->video_codec_id = forced[mtVideo] ? forced[mtVideo]->id : AV_CODEC_ID_NONE;
    context->audio_codec_id = forced[mtAudio] ? forced[mtAudio]->id : AV_CODEC_ID_NONE;
    context->subtitle_codec_id = forced[mtSubtitle] ? forced[mtSubtitle]->id : AV_CODEC_ID_NONE;
    // PGMYUV replaces whatever video codec id was forced, while the forced video codec pointer
    // stays.
    if (recipe.PgmYuv)
        context->video_codec_id = AV_CODEC_ID_PGMYUV;
}

bool SelectProgram(TCustomFFmpeg& job, AVFormatContext* context, int programId)
{
    if (programId == 0)
        return true;
    // All streams are discarded first, then only those the matching program lists come back, so a
    // stream shared by several programs stays in when any of them matches; with no match every
    // stream stays discarded and false is returned.
    for (unsigned i = 0; i < context->nb_streams; ++i)
        context->streams[i]->discard = AVDISCARD_ALL;
    bool found = false;
    for (unsigned i = 0; i < context->nb_programs; ++i) {
        AVProgram* program = context->programs[i];
        if (program->id != programId) {
            program->discard = AVDISCARD_ALL;
            continue;
        }
        found = true;
        for (unsigned j = 0; j < program->nb_stream_indexes; ++j)
            context->streams[program->stream_index[j]]->discard = AVDISCARD_DEFAULT;
    }
    if (!found)
        job.SetLastErrMsg("Specified program id not found");
    return found;
}

// What the first input with pictures and the first with sound noted (its
// last stream of the kind, as for any input), for a join's encoders.
void KeepFirstInputFormat(TCustomFFmpeg& job, AVMediaType type)
{
    // A format noted by an earlier file is kept; a second note from the same file overwrites it,
    // so when several streams of a kind note, the last one wins.
    TNotedFormat& first = job.FirstInputFormat;
    const int file = job.Fnb_input_files;
    if (type == AVMEDIA_TYPE_VIDEO) {
        if (first.Video && first.VideoFile != file)
            return;
        first.Video = true;
        first.VideoFile = file;
        first.FrameWidth = job.Fframe_width;
        first.FrameHeight = job.Fframe_height;
        first.FrameAspectRatio = job.Fframe_aspect_ratio;
        first.FrameRate = job.Fframe_rate;
        return;
    }
    if (first.Audio && first.AudioFile != file)
        return;
    first.Audio = true;
    first.AudioFile = file;
    first.AudioSampleRate = job.Faudio_sample_rate;
    first.AudioChannels = job.Faudio_channels;
    first.ChannelLayout = job.Fchannel_layout;
}

void NoteVideoFormat(TCustomFFmpeg& job, const AVStream* stream, const AVCodec* forced)
{
    const AVCodecParameters* parameters = stream->codecpar;
    const int lowres = LowResolution(job, parameters, forced);
    // Example: a 1920x1080 stream with two halvings gives 480x270, odd sizes rounding up; the
    // aspect is taken from the full size.
    job.Fframe_width = AV_CEIL_RSHIFT(parameters->width, lowres);
    job.Fframe_height = AV_CEIL_RSHIFT(parameters->height, lowres);
    // The stream's pixel aspect wins over the codec's whenever its numerator is set.
    const AVRational sar =
        stream->sample_aspect_ratio.num ? stream->sample_aspect_ratio : parameters->sample_aspect_ratio;
    job.Fframe_aspect_ratio = FrameAspectRatio(parameters->width, parameters->height, sar.num, sar.den);
    job.FrameSizeAsked = false;
    job.Fframe_pix_fmt = static_cast<AVPixelFormat>(parameters->format);
    job.Fframe_rate = stream->r_frame_rate;
    job.FrameRateAsked = false;
    KeepFirstInputFormat(job, AVMEDIA_TYPE_VIDEO);
}

// The stream's size, rate and pixel format become the pending ones when it
// is the one the outputs take (`noted`).
void NoteVideoStream(TCustomFFmpeg& job, AVStream* stream, int index, const AVCodec* forced, bool noted)
{
    AVCodecParameters* parameters = stream->codecpar;
    // A decoder that reports no pixel format is taken as 4:2:0 planar.
    if (parameters->format < 0)
        parameters->format = AV_PIX_FMT_YUV420P;
    const AVRational real = stream->r_frame_rate;
    const AVRational average = stream->avg_frame_rate;
    // Logged only when both rates are valid and differ; the message shows the average rate first,
    // then the real one.
    if (job.Fverbose >= 0 && real.num && real.den && average.num && average.den &&
        (real.num != average.num || real.den != average.den))
        GetFFLogger()->Log(&job, llInfo,
                           Format("Seems stream %d codec frame rate differs from container frame rate: "
                                  "%2.2f (%d/%d) -> %2.2f (%d/%d)",
                                  index, double(average.num) / average.den, average.num, average.den,
                                  double(real.num) / real.den, real.num, real.den));
    if (noted)
        NoteVideoFormat(job, stream, forced);
    // Disabled video is discarded outright, whatever discard level was asked.
    if (job.Fvideo_disable)
        stream->discard = AVDISCARD_ALL;
    else if (job.Fvideo_discard != 0)
        stream->discard = static_cast<AVDiscard>(job.Fvideo_discard);
}

void NoteAudioFormat(TCustomFFmpeg& job, const AVCodecParameters* parameters)
{
    // Only a native-order layout has a bit mask; other orders note 0 and keep just the channel
    // count.
    job.Fchannel_layout = parameters->ch_layout.order == AV_CHANNEL_ORDER_NATIVE
                              ? static_cast<std::int64_t>(parameters->ch_layout.u.mask)
                              : 0;
    job.Faudio_channels = parameters->ch_layout.nb_channels;
    job.AudioChannelsAsked = false;
    job.Faudio_sample_rate = parameters->sample_rate;
    job.Faudio_sample_fmt = static_cast<AVSampleFormat>(parameters->format);
    job.AudioSampleRateAsked = false;
    KeepFirstInputFormat(job, AVMEDIA_TYPE_AUDIO);
}

// The stream's sound format becomes the pending one when it is the one the
// outputs take (`noted`).
void NoteAudioStream(TCustomFFmpeg& job, AVStream* stream, bool noted)
{
    if (noted)
        NoteAudioFormat(job, stream->codecpar);
    if (job.Faudio_disable)
        stream->discard = AVDISCARD_ALL;
}

// When the streams a conversion can take start (pictures, sound, subtitles
// of the programs kept): a data stream (a broadcast's cue messages) that
// starts earlier would open every output with a still picture and silence.
// The file's own start when none says.
std::int64_t ConvertedStreamsStart(const AVFormatContext* context)
{
    // Example: video starting at 1.0 s and audio at 0.5 s, each in its own time base, give 500000
    // microseconds; discarded streams and those with no start are skipped.
    std::int64_t start = AV_NOPTS_VALUE;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        const bool convertible =
            type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_SUBTITLE;
        if (!convertible || stream->discard == AVDISCARD_ALL || stream->start_time == AV_NOPTS_VALUE)
            continue;
        const std::int64_t time = FF.av_rescale_q(stream->start_time, stream->time_base, AV_TIME_BASE_Q);
        if (start == AV_NOPTS_VALUE || time < start)
            start = time;
    }
    return start == AV_NOPTS_VALUE ? context->start_time : start;
}

// Appends one entry to the job's flat decoder list, which grows with the
// real stream counts.
void AppendInputCodec(TCustomFFmpeg& job, const AVCodec* codec)
{
    const auto index = static_cast<std::size_t>(job.Fnb_icodecs);
    // The list is only enlarged here, so after the count is lowered the slots already there are
    // reused.
    if (index >= job.Finput_codecs.size())
        job.Finput_codecs.resize(index + 1, nullptr);
    job.Finput_codecs[index] = codec;
    ++job.Fnb_icodecs;
}

std::vector<const AVCodec*> ReadStreams(TCustomFFmpeg& job, AVFormatContext* context,
                                        const std::array<const AVCodec*, mtCount>& forced)
{
    // One entry per stream, the forced decoder of its kind or null; the job's list instead gets no
    // entry for data streams.
    std::vector<const AVCodec*> decoders(context->nb_streams, nullptr);
    // The outputs made after this input start from the format of the stream
    // they will take, not from the file's last one (a motion photo's still,
    // an empty track whose rate is its clock's).
    const int bestVideo = BestStreamOfKind(context, AVMEDIA_TYPE_VIDEO);
    const int bestAudio = BestStreamOfKind(context, AVMEDIA_TYPE_AUDIO);
    // With no best stream of a kind (negative index) every stream of it notes, so the last one's
    // format stays pending.
    const auto noted = [](int best, unsigned i) { return best < 0 || best == static_cast<int>(i); };
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream* stream = context->streams[i];
        switch (stream->codecpar->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            NoteVideoStream(job, stream, static_cast<int>(i), forced[mtVideo], noted(bestVideo, i));
            decoders[i] = forced[mtVideo];
            AppendInputCodec(job, decoders[i]);
            break;
        case AVMEDIA_TYPE_AUDIO:
            NoteAudioStream(job, stream, noted(bestAudio, i));
            decoders[i] = forced[mtAudio];
            AppendInputCodec(job, decoders[i]);
            break;
        case AVMEDIA_TYPE_SUBTITLE:
            decoders[i] = forced[mtSubtitle];
            AppendInputCodec(job, decoders[i]);
            if (job.Fsubtitle_disable)
                stream->discard = AVDISCARD_ALL;
            break;
        case AVMEDIA_TYPE_DATA: break;
        case AVMEDIA_TYPE_UNKNOWN:
        case AVMEDIA_TYPE_ATTACHMENT: AppendInputCodec(job, nullptr); break;
        // Any other type aborts the input; OpenInput restores the decoder count before rethrowing.
        default: throw FFmpegException("invalid codec_type");
        }
    }
    return decoders;
}

// Where the input starts: its own start and the start asked.
std::int64_t StartTimestamp(const AVFormatContext* context, const TInputRecipe& recipe)
{
    // Example: a start of 2 s asked on a file whose converted streams start at 0.5 s gives 2500000
    // microseconds; with no known start the asked time is used alone.
    const std::int64_t fileStart = ConvertedStreamsStart(context);
    return fileStart != AV_NOPTS_VALUE ? recipe.StartTime + fileStart : recipe.StartTime;
}

} // namespace

float FrameAspectRatio(int width, int height, int sarNum, int sarDen)
{
    // Example: 720x576 with a pixel aspect of 16/15 gives about 1.333, and 1920x1080 with none
    // about 1.778; the area is multiplied in 64 bits so the zero test cannot overflow, and a zero
    // area falls back to the pixel aspect or 4/3.
    const double sar = (sarNum != 0 && sarDen != 0) ? double(sarNum) / sarDen : 0.0;
    if (static_cast<std::int64_t>(width) * height != 0)
        return static_cast<float>(sar == 0.0 ? double(width) / height : sar * width / height);
    return sar == 0.0 ? 4.0f / 3.0f : static_cast<float>(sar);
}

bool FindCodec(TCustomFFmpeg& job, const std::string& name, AVMediaType type, TCodecRole role, int strict,
               const AVCodec*& codec)
{
    // Cleared first, so every false return leaves it null; an empty name is success with no codec.
    codec = nullptr;
    if (name.empty())
        return true;
    const bool encoder = role == TCodecRole::Encoder;
    const char* word = encoder ? "encoder" : "decoder";
    const AVCodec* found = encoder ? FindEncoderByName(name) : FindDecoderByName(name);
    if (!found) {
        job.SetLastErrMsg(Format("Unknown %s '%s'", word, name));
        return false;
    }
    if (found->type != type) {
        job.SetLastErrMsg(Format("Invalid %s type '%s'", word, name));
        return false;
    }
    // An experimental codec needs strictness at or below experimental; the message also names the
    // default codec of the same id when that one is not experimental.
    if ((found->capabilities & AV_CODEC_CAP_EXPERIMENTAL) && strict > FF_COMPLIANCE_EXPERIMENTAL) {
        std::string message = Format("%s '%s' is experimental and might produce bad results.\r\n"
                                     "Add '-strict experimental' if you want to use it.",
                                     word, found->name);
        const AVCodec* other = encoder ? FF.avcodec_find_encoder(found->id) : FF.avcodec_find_decoder(found->id);
        if (other && !(other->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
            message += Format("\r\nOr use the non experimental %s '%s'.", word, other->name);
        job.SetLastErrMsg(message);
        return false;
    }
    codec = found;
    return true;
}

AVFormatContext* OpenInputContext(TCustomFFmpeg& job, const TInputRecipe& recipe, const std::string& fileName,
                                  std::int32_t* pendingProgramId)
{
    TInputContextGuard guard;
    guard.Context = FF.avformat_alloc_context();
    if (!guard.Context)
        throw FFmpegException("avformat_alloc_context failed");
    guard.Parameters = Dictionary(recipe.Parameters);
    ApplyOptionValues(guard.Context, recipe.FormatOptions);
    ForceDecoders(guard.Context, recipe);
    // Options, forced decoders and nonblocking mode are set on the context before it is opened.
    guard.Context->flags |= AVFMT_FLAG_NONBLOCK;

    const int opened = UnicodeOpenInput(&guard.Context, EncodeAVFileName(fileName), recipe.Format, &guard.Parameters);
    if (opened < 0) {
        job.SetLastErrMsg(FormatAVError(fileName, opened));
        return nullptr;
    }
    // From here the guard closes rather than frees the context on an early return.
    guard.Opened = true;
    if (!SelectProgram(job, guard.Context, recipe.ProgramId))
        return nullptr;
    // The caller's pending program id is cleared only after the selection succeeded.
    if (pendingProgramId)
        *pendingProgramId = 0;
    int found = 0;
    {
        // The lock is held only around the probe, which may open decoders, so the probe is
        // serialized with other code taking the same lock.
        std::lock_guard lock(CodecOpenLock());
        found = FF.avformat_find_stream_info(guard.Context, nullptr);
    }
    if (found < 0 && job.Fverbose >= 0) {
        job.SetLastErrMsg(Format("%s: could not find codec parameters", fileName));
        GetFFLogger()->Log(&job, llVerbose, job.LastErrMsg());
        return nullptr;
    }
    if (recipe.StartTime != 0) {
        const std::int64_t startTimestamp = StartTimestamp(guard.Context, recipe);
        // Stream index -1 puts the target in microseconds, and BACKWARD lands at or before it; a
        // failed seek is only logged and the input still opens.
        if (FF.av_seek_frame(guard.Context, -1, startTimestamp, AVSEEK_FLAG_BACKWARD) < 0 && job.Fverbose > 0)
            GetFFLogger()->Log(
                &job, llVerbose,
                Format("%s: could not seek to position %0.3f", fileName, double(startTimestamp) / AV_TIME_BASE));
    }
    return guard.Release();
}

bool OpenInput(TCustomFFmpeg& job, TMediaJobState& state, const std::string& fileName)
{
    // Declared first so its clean-up runs after every other destructor of this call.
    TInputOptionsConsumed consumed(job);
    const int index = job.Fnb_input_files;
    if (index >= job.MaxFiles()) {
        job.SetLastErrMsg(Format("max input files %d reached", job.MaxFiles()));
        return false;
    }
    TInputRecipe recipe;
    // An unknown asked format throws and leaves the name pending; a found one is consumed.
    if (!job.Flast_asked_format.empty()) {
        recipe.Format = FF.av_find_input_format(job.Flast_asked_format.c_str());
        if (!recipe.Format)
            throw FFmpegException(Format("Unknown input format: \"%s\"", job.Flast_asked_format));
        job.Flast_asked_format.clear();
    }
    recipe.Parameters = InputParameters(job);
    if (job.FOptions.avformat_opts)
        recipe.FormatOptions = CollectFFOptions(job.FOptions, job.FOptions.avformat_opts, AV_OPT_FLAG_DECODING_PARAM);
    if (!FindForcedDecoders(job, recipe.Forced))
        return false;
    recipe.PgmYuv = job.Fpgmyuv_compatibility_hack != 0;
    recipe.ProgramId = job.Fopt_programid;
    recipe.StartTime = job.Fstart_time;

    TInputContextGuard guard;
    guard.Context = OpenInputContext(job, recipe, fileName, &job.Fopt_programid);
    if (!guard.Context)
        return false;
    // OpenInputContext returns an opened context, so this guard must close it as well.
    guard.Opened = true;
    // The start time is consumed once it is in the recipe, so a later input starts from 0 unless
    // asked again.
    job.Fstart_time = 0;
    const std::int64_t startTimestamp = StartTimestamp(guard.Context, recipe);
    const int codecsBefore = job.Fnb_icodecs;
    std::vector<const AVCodec*> decoders;
    try {
        decoders = ReadStreams(job, guard.Context, recipe.Forced);
    } catch (...) {
        // Restores the count only; entries ReadStreams already wrote stay in the list past it.
        job.Fnb_icodecs = codecsBefore;
        throw;
    }
    // The job's total duration is the longest of its inputs.
    if (guard.Context->duration != AV_NOPTS_VALUE && guard.Context->duration > job.FTotalOutputDuration)
        job.FTotalOutputDuration = guard.Context->duration;
    // Example: without timestamp copying, an offset of 0 and a start of 2500000 give -2500000, so
    // the input's first converted pictures land at time 0; with copying the asked offset is kept.
    job.Finput_files_ts_offset[static_cast<std::size_t>(index)] =
        job.Fcopy_ts ? job.Finput_ts_offset : job.Finput_ts_offset - startTimestamp;
    if (job.Fverbose >= 0)
        FF.av_dump_format(guard.Context, index, EncodeAVFileName(fileName).c_str(), 0);
    // Ownership passes to the job before the per-input lists grow, and the count rises last, once
    // every entry at this index exists.
    job.Finput_files[static_cast<std::size_t>(index)] = guard.Release();
    const auto count = static_cast<std::size_t>(index) + 1;
    state.InputFileNames.resize(count);
    state.InputFileNames[count - 1] = fileName;
    state.ForcedDecoders.resize(count);
    state.ForcedDecoders[count - 1] = std::move(decoders);
    state.DecoderOptions.resize(count);
    state.DecoderOptions[count - 1] = DecoderOptions(job);
    state.InputRecipes.resize(count);
    state.InputRecipes[count - 1] = std::move(recipe);
    // InputsAside only gains a default entry here.
    state.InputsAside.resize(count);
    job.Fnb_input_files = index + 1;
    return true;
}

} // namespace tovrel
