/*
 * Adds video, audio and subtitle streams to an output file from the job's pending per-kind
 * options, then clears those options so the next stream starts fresh. Each public New*Stream call
 * goes through NewStream, which creates the AVStream, picks an encoder unless the stream is
 * copied, builds a codec context and hands kind-specific filling to a lambda. The finished context
 * moves into a TOutputStreamRecord in the job state, where ReleaseOutputStreams later frees it.
 * ParseRcOverride turns the rate-control override text into the entries a video codec context
 * keeps.
 */
#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/transcode/FFmpegInput.h"
#include "media/transcode/FFmpegOutput.h"
#include "media/transcode/FFmpegOutputMatch.h"

#include <cstdlib>
#include <cstring>

namespace tovrel {

namespace {

// A new stream's codec context, freed again unless the stream's record takes it.
struct TNewStream {
    AVStream* Stream = nullptr;
    AVCodecContext* Codec = nullptr;
    // Runs on every exit of NewStream; Keep sets Codec to nullptr so a kept context is not freed
    // here, while one left behind by a throw is.
    ~TNewStream()
    {
        if (Codec)
            FF.avcodec_free_context(&Codec);
    }
};

// at() throws std::out_of_range for an index past the job's output files rather than reading
// outside them.
AVFormatContext* OutputOf(TCustomFFmpeg& job, int fileIndex)
{
    return job.Foutput_files.at(static_cast<std::size_t>(fileIndex));
}

void AddStream(TCustomFFmpeg& job, AVFormatContext* output, TNewStream& created)
{
    // Read before the new stream is added, so it equals the index the new stream gets: the first
    // stream of a file is at position 0.
    const unsigned position = output->nb_streams;
    created.Stream = FF.avformat_new_stream(output, nullptr);
    if (!created.Stream)
        throw FFmpegException("Could not alloc stream");
    // Stream ids exist for the first streams of a file only.
    if (position < job.Fstreamid_map.size())
        created.Stream->id = job.Fstreamid_map[position];
}

// The stream's codec context starts from the encoder's own defaults (libx264's
// rate control and closed GOPs, for one), the defaults of the stream's kind
// when there is no encoder (stream copy).
void MakeCodec(TNewStream& created, AVMediaType type, const AVCodec* encoder, std::uint32_t tag)
{
    created.Codec = FF.avcodec_alloc_context3(encoder);
    if (!created.Codec)
        throw FFmpegException("Could not alloc stream");
    // The encoder's private state (half a megabyte for some) is made again,
    // with its defaults, when the run opens the encoder; its options reach
    // that open as a dictionary. A task that waits in the list holds none.
    FF.avcodec_close(created.Codec);
    // Set after the close so the context has the stream's kind even when no encoder gave one; a
    // zero tag is not written.
    created.Codec->codec_type = type;
    if (tag)
        created.Codec->codec_tag = tag;
}

// The strictness an encoder is looked up with: the user's, from the pending
// options of the kind.
int PendingStrictness(const TCustomFFmpeg& job, AVMediaType type)
{
    // Indexed by media type; a kind with no pending option context yields FF_COMPLIANCE_NORMAL.
    const AVCodecContext* options = job.FOptions.avcodec_opts[type];
    return options ? options->strict_std_compliance : FF_COMPLIANCE_NORMAL;
}

void ApplyCodecOptions(TCustomFFmpeg& job, AVCodecContext* codec, AVMediaType type, int kindFlag)
{
    // Nothing is applied when the kind has no pending option context; the flag mask limits the
    // copy to encoding options of this kind.
    if (AVCodecContext* options = job.FOptions.avcodec_opts[type])
        ApplyFFOptions(job.FOptions, codec, options, kindFlag | AV_OPT_FLAG_ENCODING_PARAM);
}

// The encoder named by the pending option, or the output format's guess.
const AVCodec* ChooseEncoder(TCustomFFmpeg& job, AVFormatContext* output, const std::string& name, AVMediaType type,
                             int strict)
{
    // With no name the output format's guess from its format and file name is used;
    // AV_CODEC_ID_NONE gives a null encoder, which the caller keeps.
    if (name.empty()) {
        const AVCodecID id = FF.av_guess_codec(output->oformat, nullptr, output->url, nullptr, type);
        return id == AV_CODEC_ID_NONE ? nullptr : FF.avcodec_find_encoder(id);
    }
    const AVCodec* encoder = nullptr;
    // FindCodec leaves its complaint in the job's last error message, which becomes the exception
    // text.
    if (!FindCodec(job, name, type, TCodecRole::Encoder, strict, encoder))
        throw FFmpegException(job.LastErrMsg());
    // The encoder goes into the slot of the current codec count; Fnb_ocodecs rises only after a
    // stream succeeds, so a failed stream's slot is overwritten by the next one. The vector grows
    // with nullptr to reach the slot.
    const auto index = static_cast<std::size_t>(job.Fnb_ocodecs);
    if (index >= job.Foutput_codecs.size())
        job.Foutput_codecs.resize(index + 1, nullptr);
    job.Foutput_codecs[index] = encoder;
    return encoder;
}

void SetCodecId(AVCodecContext* codec, const AVCodec* encoder, AVFormatContext* output, AVMediaType type)
{
    // With no encoder the format's guess is taken again, which may be AV_CODEC_ID_NONE.
    codec->codec_id = encoder ? encoder->id : FF.av_guess_codec(output->oformat, nullptr, output->url, nullptr, type);
}

void SetQuality(AVCodecContext* codec, float qscale)
{
    // FF_QP2LAMBDA turns a quantizer into lambda units: qscale 2 gives global_quality 236.
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    codec->global_quality = static_cast<int>(FF_QP2LAMBDA * qscale);
}

uint16_t* CopyMatrix(const std::vector<std::uint16_t>& matrix)
{
    // An empty matrix leaves the codec's pointer null; a failed allocation below also gives null.
    if (matrix.empty())
        return nullptr;
    // Each codec frees its own matrices.
    auto* copy = static_cast<uint16_t*>(FF.av_malloc(matrix.size() * sizeof(uint16_t)));
    if (copy)
        std::memcpy(copy, matrix.data(), matrix.size() * sizeof(uint16_t));
    return copy;
}

void SetRcOverride(AVCodecContext* codec, const std::string& text)
{
    // Parse errors throw before anything is allocated; an empty text gives no entries and no
    // allocation.
    const std::vector<TRcOverride> overrides = ParseRcOverride(text);
    if (overrides.empty())
        return;
    // Allocated with av_malloc, like the matrices, since the codec context holds it from here on.
    codec->rc_override = static_cast<TRcOverride*>(FF.av_malloc(overrides.size() * sizeof(TRcOverride)));
    if (!codec->rc_override)
        throw FFmpegException("error parsing rc_override");
    std::memcpy(codec->rc_override, overrides.data(), overrides.size() * sizeof(TRcOverride));
    // The count is set only after the copy, so a failed allocation leaves no count without data.
    codec->rc_override_count = static_cast<int>(overrides.size());
}

AVRational SampleAspectRatio(const TCustomFFmpeg& job, int width, int height)
{
    // Sample aspect is frame aspect × height / width: 16:9 at 720x576 gives 1.7778 × 576 / 720 =
    // 1.4222, which av_d2q with limit 255 turns into 64/45. With a size of 0 a 4:3 frame is
    // assumed (aspect × 3 / 4); the 64-bit product keeps large sizes from overflowing int.
    const double ratio = static_cast<std::int64_t>(width) * height == 0
                             ? job.Fframe_aspect_ratio * 3.0 / 4.0
                             : double(job.Fframe_aspect_ratio) * height / width;
    return FF.av_d2q(ratio, 255);
}

void SetLanguage(AVStream* stream, std::string& language)
{
    // The pending language is used once: it is cleared whether or not it was set.
    if (!language.empty())
        FF.av_dict_set(&stream->metadata, "language", language.c_str(), 0);
    language.clear();
}

void SetGlobalHeader(AVCodecContext* codec, AVCodecContext* options, bool on)
{
    // Off leaves both contexts alone; on also marks the pending option context, where the mark
    // stays for later streams of the kind.
    if (!on)
        return;
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (options)
        options->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
}

void EncodeVideo(TCustomFFmpeg& job, AVFormatContext* output, TNewStream& created, TOutputStreamRecord& record)
{
    AVCodecContext* codec = created.Codec;
    // No pending rate means 25 fps.
    AVRational rate = job.Fframe_rate.num ? job.Fframe_rate : AVRational{25, 1};
    SetCodecId(codec, record.Encoder, output, AVMEDIA_TYPE_VIDEO);
    // Options go on after the codec id and before the rate is matched, so the match sees the
    // user's strictness.
    ApplyCodecOptions(job, codec, AVMEDIA_TYPE_VIDEO, AV_OPT_FLAG_VIDEO_PARAM);
    MatchConstantVideoRate(&job, codec);
    rate = MatchFrameRate(&job, rate, record.Encoder, job.Fforce_fps, codec->strict_std_compliance);
    // The time base is the rate's inverse: 30000/1001 fps gives 1001/30000.
    codec->time_base = AVRational{rate.den, rate.num};
    codec->framerate = rate;
    codec->width = job.Fframe_width;
    codec->height = job.Fframe_height;
    record.SizeAsked = job.FrameSizeAsked;
    codec->sample_aspect_ratio = SampleAspectRatio(job, codec->width, codec->height);
    created.Stream->sample_aspect_ratio = codec->sample_aspect_ratio;
    codec->pix_fmt = job.Fframe_pix_fmt;
    // Matched against the encoder after the pending format is set; NewVideoStream resets the
    // pending format once the stream is kept.
    MatchPixelFormat(codec, record.Encoder);
    // A GOP size of 0 makes every frame an intra frame.
    if (job.Fintra_only)
        codec->gop_size = 0;
    // Same-quality with a zero qscale still switches fixed quality on, with global_quality 0.
    if (job.Fvideo_qscale != 0 || job.Fsame_quality)
        SetQuality(codec, job.Fvideo_qscale);
    codec->intra_matrix = CopyMatrix(job.Fintra_matrix);
    codec->inter_matrix = CopyMatrix(job.Finter_matrix);
    SetRcOverride(codec, job.Fvideo_rc_override_string);
    // With no initial occupancy set, the buffer starts three quarters full: a 2,000,000-bit buffer
    // starts at 1,500,000.
    if (codec->rc_initial_buffer_occupancy == 0)
        codec->rc_initial_buffer_occupancy = codec->rc_buffer_size * 3 / 4;
    // Stored as bits beyond 8: a precision of 10 becomes 2, 8 becomes 0.
    codec->intra_dc_precision = job.Fintra_dc_precision - 8;
    if (job.Fdo_psnr)
        codec->flags |= AV_CODEC_FLAG_PSNR;
    // Only passes 1 and 2 set a flag; any other value leaves single-pass encoding.
    if (job.Fdo_pass == 1)
        codec->flags |= AV_CODEC_FLAG_PASS1;
    else if (job.Fdo_pass == 2)
        codec->flags |= AV_CODEC_FLAG_PASS2;
}

void EncodeAudio(TCustomFFmpeg& job, AVFormatContext* output, TNewStream& created, TOutputStreamRecord& record)
{
    AVCodecContext* codec = created.Codec;
    // Unlike video, audio options are applied before the codec id and the quality are set.
    ApplyCodecOptions(job, codec, AVMEDIA_TYPE_AUDIO, AV_OPT_FLAG_AUDIO_PARAM);
    SetCodecId(codec, record.Encoder, output, AVMEDIA_TYPE_AUDIO);
    // -99999 acts as the unset value: only a quality above it switches fixed quality on.
    if (job.Faudio_qscale > -99999.0f)
        SetQuality(codec, job.Faudio_qscale);
    codec->sample_fmt = job.Faudio_sample_fmt;
    codec->sample_rate = job.Faudio_sample_rate;
    MatchSampleFormat(codec, record.Encoder);
    MatchSampleRate(&job, codec, record.Encoder);
    // One tick per sample: 48000 Hz gives 1/48000; a rate of 0 or less after matching gives 1/1
    // instead of a zero denominator.
    codec->time_base = AVRational{1, codec->sample_rate > 0 ? codec->sample_rate : 1};
}

// The pending channel count, with the pending layout when it has that many channels.
void SetChannels(const TCustomFFmpeg& job, AVCodecContext* codec)
{
    // The previous layout is released first, so with neither branch taken the context ends with an
    // empty layout.
    FF.av_channel_layout_uninit(&codec->ch_layout);
    const auto layout = static_cast<std::uint64_t>(job.Fchannel_layout);
    // The mask is used only when its bit count equals the channel count: a 6-bit mask with 6
    // channels is taken as is, with 2 channels the default 2-channel layout is used instead. With
    // no channel count neither is set.
    if (layout != 0 && __builtin_popcountll(layout) == job.Faudio_channels)
        FF.av_channel_layout_from_mask(&codec->ch_layout, layout);
    else if (job.Faudio_channels > 0)
        FF.av_channel_layout_default(&codec->ch_layout, job.Faudio_channels);
}

// The record takes the codec context; the stream parameters show what was chosen.
void Keep(TMediaJobState& state, TNewStream& created, TOutputStreamRecord record)
{
    // The stream's parameters and time base are copied from the context before the context moves
    // into the record.
    FF.avcodec_parameters_from_context(created.Stream->codecpar, created.Codec);
    created.Stream->time_base = created.Codec->time_base;
    record.Stream = created.Stream;
    record.Codec = created.Codec;
    // Nulling the pointer hands the context to the record, so TNewStream's destructor does not
    // free it.
    created.Codec = nullptr;
    state.OutputStreams.push_back(std::move(record));
}

// The pending options of one stream kind.
struct TKindOptions {
    // References into the job, so NewStream clears the job's own pending values through them; only
    // Tag is a copy.
    std::string& CodecName;
    std::string& Language;
    bool& Disable;
    std::int32_t& StreamCopy;
    TBitstreamFilterChain& Filters;
    std::uint32_t Tag;
};

TKindOptions KindOptions(TCustomFFmpeg& job, AVMediaType type)
{
    if (type == AVMEDIA_TYPE_VIDEO)
        return {job.Fvideo_codec_name,  job.Fvideo_language,          job.Fvideo_disable,
                job.Fvideo_stream_copy, job.Fvideo_bitstream_filters, job.Fvideo_codec_tag};
    if (type == AVMEDIA_TYPE_AUDIO)
        return {job.Faudio_codec_name,  job.Faudio_language,          job.Faudio_disable,
                job.Faudio_stream_copy, job.Faudio_bitstream_filters, job.Faudio_codec_tag};
    // Any kind other than video and audio gets the subtitle options.
    return {job.Fsubtitle_codec_name,  job.Fsubtitle_language,          job.Fsubtitle_disable,
            job.Fsubtitle_stream_copy, job.Fsubtitle_bitstream_filters, job.Fsubtitle_codec_tag};
}

// Adds a stream of one kind from its pending options, which are consumed. The
// encoder is chosen first (not for a stream copy), so its context is made with it.
template <class Choose, class Fill>
void NewStream(TCustomFFmpeg& job, TMediaJobState& state, int fileIndex, AVMediaType type, Choose choose, Fill fill)
{
    AVFormatContext* output = OutputOf(job, fileIndex);
    const TKindOptions kind = KindOptions(job, type);
    TNewStream created;
    TOutputStreamRecord record;
    record.FileIndex = fileIndex;
    // Marks the steps that allocate (stream, codec context); the catch uses it to decide whether
    // the language goes too.
    bool allocating = true;
    try {
        AddStream(job, output, created);
        allocating = false;
        // Moved out and replaced with an empty chain before the encoder is chosen, so the filters
        // are consumed even when a later step throws.
        record.BitstreamFilters = std::exchange(kind.Filters, {});
        // Any non-zero pending copy value means stream copy, and the encoder stays null.
        record.StreamCopy = kind.StreamCopy != 0;
        if (!record.StreamCopy)
            record.Encoder = choose(output);
        allocating = true;
        MakeCodec(created, type, record.Encoder, kind.Tag);
        allocating = false;
        // fill runs with created.Codec set; a throw there leaves the context to TNewStream's
        // destructor.
        fill(output, created, record);
    } catch (...) {
        // A failed stream uses up its codec name; a sound or subtitle stream
        // that could not be made at all takes its language with it.
        kind.CodecName.clear();
        if (allocating && type != AVMEDIA_TYPE_VIDEO)
            kind.Language.clear();
        throw;
    }
    // Counted only on success, which moves ChooseEncoder's slot on.
    ++job.Fnb_ocodecs;
    SetLanguage(created.Stream, kind.Language);
    Keep(state, created, std::move(record));
    // Reset only after success; on failure the disable and copy flags stay pending.
    kind.Disable = false;
    kind.CodecName.clear();
    kind.StreamCopy = 0;
}

} // namespace

// Entries are separated by '/', each 'start,end,q': a positive q is a fixed quantizer with quality
// factor 1, zero or negative q is a quality factor of -q/100. For '0,100,2/101,200,-50' the
// entries are {0, 100, q 2, factor 1} and {101, 200, q 0, factor 0.5}.
std::vector<TRcOverride> ParseRcOverride(const std::string& text)
{
    std::vector<TRcOverride> overrides;
    const char* cursor = text.c_str();
    // An empty text gives an empty vector.
    while (*cursor) {
        char* end = nullptr;
        TRcOverride item{};
        // Base 0 lets strtol read decimal, hex (0x) and octal (leading 0); a missing number or
        // comma throws.
        item.start_frame = static_cast<int>(std::strtol(cursor, &end, 0));
        if (end == cursor || *end != ',')
            throw FFmpegException("error parsing rc_override");
        cursor = end + 1;
        item.end_frame = static_cast<int>(std::strtol(cursor, &end, 0));
        if (end == cursor || *end != ',')
            throw FFmpegException("error parsing rc_override");
        cursor = end + 1;
        const int quantizer = static_cast<int>(std::strtol(cursor, &end, 0));
        if (quantizer > 0) {
            item.qscale = quantizer;
            item.quality_factor = 1.0f;
        } else {
            item.qscale = 0;
            item.quality_factor = static_cast<float>(-quantizer) / 100.0f;
        }
        overrides.push_back(item);
        // Anything after the quantizer up to the next '/' is skipped; no '/' ends the list.
        cursor = std::strchr(end, '/');
        if (!cursor)
            break;
        ++cursor;
    }
    return overrides;
}

void NewVideoStream(TCustomFFmpeg& job, TMediaJobState& state, int fileIndex)
{
    NewStream(
        job, state, fileIndex, AVMEDIA_TYPE_VIDEO,
        [&job](AVFormatContext* output) {
            return ChooseEncoder(job, output, job.Fvideo_codec_name, AVMEDIA_TYPE_VIDEO, FF_COMPLIANCE_NORMAL);
        },
        [&job](AVFormatContext* output, TNewStream& created, TOutputStreamRecord& record) {
            created.Codec->thread_count = job.Fthread_count;
            AVCodecContext* options = job.FOptions.avcodec_opts[AVMEDIA_TYPE_VIDEO];
            // Bit 1 of the global-header option forces it; 0 follows the container's
            // AVFMT_GLOBALHEADER; a non-zero value without bit 1 leaves it off. 2 asks only for
            // local headers, 3 for both.
            SetGlobalHeader(created.Codec, options,
                            (job.Fvideo_global_header & 1) ||
                                (job.Fvideo_global_header == 0 && (output->oformat->flags & AVFMT_GLOBALHEADER)));
            if (job.Fvideo_global_header & 2) {
                created.Codec->flags2 |= AV_CODEC_FLAG2_LOCAL_HEADER;
                if (options)
                    options->flags2 |= AV_CODEC_FLAG2_LOCAL_HEADER;
            }
            // A copied stream still gets the asked aspect, computed from the pending frame size.
            if (record.StreamCopy) {
                created.Codec->sample_aspect_ratio = SampleAspectRatio(job, job.Fframe_width, job.Fframe_height);
                created.Stream->sample_aspect_ratio = created.Codec->sample_aspect_ratio;
            } else {
                EncodeVideo(job, output, created, record);
            }
        });
    // Reached only after success: each pending pixel format serves one stream.
    job.Fframe_pix_fmt = AV_PIX_FMT_NONE;
}

void NewAudioStream(TCustomFFmpeg& job, TMediaJobState& state, int fileIndex)
{
    NewStream(
        job, state, fileIndex, AVMEDIA_TYPE_AUDIO,
        [&job](AVFormatContext* output) {
            return ChooseEncoder(job, output, job.Faudio_codec_name, AVMEDIA_TYPE_AUDIO,
                                 PendingStrictness(job, AVMEDIA_TYPE_AUDIO));
        },
        [&job](AVFormatContext* output, TNewStream& created, TOutputStreamRecord& record) {
            created.Codec->thread_count = job.Fthread_count;
            SetGlobalHeader(created.Codec, job.FOptions.avcodec_opts[AVMEDIA_TYPE_AUDIO],
                            output->oformat->flags & AVFMT_GLOBALHEADER);
            // A copy sets only the pending sample rate; the channel layout below is set for copy
            // and encoding alike.
            if (record.StreamCopy)
                created.Codec->sample_rate = job.Faudio_sample_rate;
            else
                EncodeAudio(job, output, created, record);
            SetChannels(job, created.Codec);
            if (!record.StreamCopy) {
                // Matching against the encoder applies only to an encoded stream.
                MatchChannelLayout(&job, created.Codec, record.Encoder, job.AudioChannelsAsked);
                MatchAudioBitrate(&job, created.Codec, record.Encoder);
            }
        });
    // Reset only after success, like the pixel format for video.
    job.AudioChannelsAsked = false;
}

void NewSubtitleStream(TCustomFFmpeg& job, TMediaJobState& state, int fileIndex)
{
    NewStream(
        job, state, fileIndex, AVMEDIA_TYPE_SUBTITLE,
        [&job](AVFormatContext* output) {
            // Without a name the container's own subtitle encoder is taken.
            return ChooseEncoder(job, output, job.Fsubtitle_codec_name, AVMEDIA_TYPE_SUBTITLE,
                                 PendingStrictness(job, AVMEDIA_TYPE_SUBTITLE));
        },
        [&job](AVFormatContext*, TNewStream& created, TOutputStreamRecord& record) {
            // Options apply only when there is an encoder.
            if (record.Encoder)
                ApplyCodecOptions(job, created.Codec, AVMEDIA_TYPE_SUBTITLE, AV_OPT_FLAG_SUBTITLE_PARAM);
        });
}

void NewStreamOnLastOutput(TCustomFFmpeg& job, TMediaJobState& state, int mediaType)
{
    // No output file throws; a stream always goes to the last output.
    if (job.Fnb_output_files == 0)
        throw FFmpegException("At least one output file must be specified");
    const int last = job.Fnb_output_files - 1;
    // Any type other than video and audio adds a subtitle stream.
    if (mediaType == AVMEDIA_TYPE_VIDEO)
        NewVideoStream(job, state, last);
    else if (mediaType == AVMEDIA_TYPE_AUDIO)
        NewAudioStream(job, state, last);
    else
        NewSubtitleStream(job, state, last);
}

void ReleaseOutputStreams(TMediaJobState& state, int fileIndex)
{
    // A negative fileIndex releases every record, otherwise only that file's; each context is
    // freed before its record is dropped.
    std::erase_if(state.OutputStreams, [fileIndex](TOutputStreamRecord& record) {
        if (fileIndex >= 0 && record.FileIndex != fileIndex)
            return false;
        FF.avcodec_free_context(&record.Codec);
        return true;
    });
}

} // namespace tovrel
