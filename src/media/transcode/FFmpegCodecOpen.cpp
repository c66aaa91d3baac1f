/*
 * Opens and closes the encoders and decoders of a transcode run. Each avcodec_open2 and each close
 * runs under the shared codec lock, and each opened context joins the job's codec list until it is
 * closed. OpenEncoder resolves the encoder, prepares subtitle timing, threads and the pass-2 log,
 * checks a pass-2 open first, opens, then hands the result to the muxer's stream. In join mode it
 * records the settings before the open and the header after it, so ReopenEncoders can restore them
 * before each next input and fail the run if the header changes. Decoders use a forced decoder
 * where one is given, else the default for the codec id.
 */
#include "media/transcode/FFmpegCodecOpen.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoader.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsOptions.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/transcode/FFmpegPass2Check.h"
#include "media/transcode/FFmpegSetup.h"
#include "media/transcode/FFmpegTranscodeRun.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

namespace tovrel {

namespace {

struct TDictionaryDeleter {
    // Lets a unique_ptr free a dictionary through the loaded library's av_dict_free on every exit
    // path.
    void operator()(AVDictionary* dictionary) const { FF.av_dict_free(&dictionary); }
};

bool OptionsSetThreads(const TCustomFFmpeg& job)
{
    // True when the user's own options name "threads"; that value is then left in force.
    return std::find(job.FOptions.opt_names.begin(), job.FOptions.opt_names.end(), "threads") !=
           job.FOptions.opt_names.end();
}

void ShareCores(const TCustomFFmpeg& job, AVCodecContext* codec)
{
    // Example: 8 cores shared by 3 tasks gives 8 / 3 = 2 threads per codec.
    if (!OptionsSetThreads(job))
        codec->thread_count = CodecThreadCount(std::thread::hardware_concurrency(), job.ConcurrentTasks);
}

// A join reopens its encoders at each input under the header the file was
// started with. In pass 2 libx264 takes its picture parameters' starting
// quantiser from each input's log, so another header would follow, unless
// it is told its streams are stitched together.
void KeepHeaderAcrossReopens(AVDictionary** options, const AVCodec* encoder)
{
    constexpr const char* kParams = "x264-params";
    // Only encoders with an "x264-params" private option are touched; the search uses the class
    // alone, without an instance.
    if (!encoder->priv_class ||
        !FF.av_opt_find(const_cast<AVClass**>(&encoder->priv_class), kParams, nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ))
        return;
    const AVDictionaryEntry* given = FF.av_dict_get(*options, kParams, nullptr, 0);
    // A non-empty value gets the flag appended after a colon, so "keyint=60" becomes
    // "keyint=60:stitchable=1"; an absent or empty value becomes "stitchable=1" alone.
    const std::string params =
        given && given->value[0] ? Concat({given->value, ":stitchable=1"}) : std::string("stitchable=1");
    FF.av_dict_set(options, kParams, params.c_str(), 0);
}

// The codec's private options of the job's option store, plus the two-pass
// log for encoders that keep it themselves.
AVDictionary* OpenOptions(const TCustomFFmpeg& job, const TAVOutputStream* ost, const AVCodec* codec)
{
    AVDictionary* options = nullptr;
    // The codec type can be negative (unknown media), so the range check keeps the index into
    // CodecPrivateOpts in bounds.
    if (codec->type >= 0 && codec->type < TFFOptions::kMediaTypes)
        FF.av_dict_copy(&options, job.FOptions.CodecPrivateOpts[codec->type], 0);
    // The log file comes from the stream passed in, which on a reopen is the stream of the next
    // input, not the reopened one.
    if (ost && !ost->LogFileName.empty() && EncoderKeepsOwnStats(ost->Encoder))
        FF.av_dict_set(&options, "stats", ost->LogFileName.c_str(), 0);
    // Applied to encoders only, since decoders pass no output stream.
    if (ost && job.FJoinMode)
        KeepHeaderAcrossReopens(&options, codec);
    return options;
}

// Opens under the codec lock; the lock is held for this one codec only.
int OpenCodec(const TCustomFFmpeg& job, AVCodecContext* codec, const AVCodec* found, const TAVOutputStream* ost)
{
    std::unique_ptr<AVDictionary, TDictionaryDeleter> options(OpenOptions(job, ost, found));
    // The dictionary leaves the unique_ptr because avcodec_open2 replaces it with the options it
    // did not use; the free after the open releases whichever dictionary it then holds.
    AVDictionary* raw = options.release();
    int result = 0;
    {
        // The lock covers only the open call; the options are built and freed outside it.
        std::lock_guard lock(CodecOpenLock());
        result = FF.avcodec_open2(codec, found, &raw);
    }
    FF.av_dict_free(&raw);
    return result;
}

// A refused pass-2 open must not reach the library (see FFmpegPass2Check.h).
// `logOf`: the stream whose two-pass log the encoder opens with.
void RefuseFailingPass2(TTranscodeRun& run, TAVOutputStream& ost, const TAVOutputStream& logOf, const AVCodec* encoder,
                        const std::string& typeName)
{
    // Only encoders that run the library's own pass 2 are checked.
    if (!UsesLibraryPass2(ost.EncoderContext, encoder))
        return;
    // Built from `logOf` so the check sees the same stats file the real open will use.
    std::unique_ptr<AVDictionary, TDictionaryDeleter> options(OpenOptions(run.Job, &logOf, encoder));
    std::string refusal;
    {
        std::lock_guard lock(CodecOpenLock());
        refusal = Pass2OpenRefusal(ost.EncoderContext, encoder, options.get());
    }
    // An empty refusal means the open may go ahead.
    if (refusal.empty())
        return;
    // stats_in points into a stream's StatsIn buffer, so it is cleared before the run is raised.
    ost.EncoderContext->stats_in = nullptr;
    DumpLogAndRaise(run, Format("Error while opening encoder for output stream #%d.%d (%s): %s", ost.file_index,
                                ost.index, typeName, refusal));
}

const AVCodec* EncoderOf(const TAVOutputStream& ost)
{
    // Null when the stream names no encoder and none exists for the codec id.
    return ost.Encoder ? ost.Encoder : FF.avcodec_find_encoder(ost.EncoderContext->codec_id);
}

// Text subtitle encoders need a time base and the style header the source's
// decoder made.
void CopyCodedSideData(TAVOutputStream& ost)
{
    const AVCodecContext* enc = ost.EncoderContext;
    // Each side-data entry the opened encoder reports is copied onto the output stream; a failed
    // allocation throws, leaving the entries already copied in place.
    for (int i = 0; i < enc->nb_coded_side_data; ++i) {
        const AVPacketSideData& data = enc->coded_side_data[i];
        std::uint8_t* copy = FF.av_stream_new_side_data(ost.st, data.type, data.size);
        if (!copy)
            throw FFmpegException("av_stream_new_side_data fail");
        std::memcpy(copy, data.data, data.size);
    }
}

void PrepareSubtitleEncoder(TTranscodeRun& run, TAVOutputStream& ost)
{
    AVCodecContext* enc = ost.EncoderContext;
    const TAVInputStream* source = run.EncoderSourceOf(ost);
    // A stream without an encoder source keeps its own time base and header.
    if (!source)
        return;
    const TAVInputStream& ist = *source;
    // Only a time base whose numerator or denominator is not positive, such as 0/1, is replaced by
    // the source stream's.
    if (enc->time_base.num <= 0 || enc->time_base.den <= 0)
        enc->time_base = ist.st->time_base;
    const AVCodecContext* dec = ist.DecoderContext.get();
    // An encoder that already has a header keeps it.
    if (enc->subtitle_header)
        return;
    if (!dec || !dec->subtitle_header || dec->subtitle_header_size <= 0)
        return;
    // One extra zeroed byte ends the copied header as text; the recorded size leaves it out.
    enc->subtitle_header = static_cast<std::uint8_t*>(FF.av_mallocz(dec->subtitle_header_size + 1));
    if (!enc->subtitle_header)
        throw FFmpegException("av_mallocz fail");
    std::memcpy(enc->subtitle_header, dec->subtitle_header, dec->subtitle_header_size);
    enc->subtitle_header_size = dec->subtitle_header_size;
}

void OpenEncoder(TTranscodeRun& run, TAVOutputStream& ost)
{
    TCustomFFmpeg& job = run.Job;
    const AVCodec* encoder = EncoderOf(ost);
    const std::string typeName = MediaTypeName(ost.EncoderContext->codec_type);
    // DumpLogAndRaise never returns, so the encoder is non-null from here on.
    if (!encoder)
        DumpLogAndRaise(run,
                        Format("Encoder (codec id %d) not found for output stream #%d.%d (%s)",
                               static_cast<int>(ost.EncoderContext->codec_id), ost.file_index, ost.index, typeName));
    ost.Encoder = encoder;
    if (ost.EncoderContext->codec_type == AVMEDIA_TYPE_SUBTITLE)
        PrepareSubtitleEncoder(run, ost);
    ShareCores(job, ost.EncoderContext);
    // An empty StatsIn leaves the encoder without a pass-2 log.
    ost.EncoderContext->stats_in = ost.StatsIn.empty() ? nullptr : ost.StatsIn.data();
    // Runs before the real open so a refused pass-2 open never reaches the library.
    RefuseFailingPass2(run, ost, ost, encoder, typeName);
    // In join mode the codec id and the settings are taken before the open, so a reopen can start
    // again from the same state.
    if (job.FJoinMode) {
        ost.codec_id = ost.EncoderContext->codec_id;
        ost.EncoderSettings.Take(ost.EncoderContext);
    }
    if (const int result = OpenCodec(job, ost.EncoderContext, encoder, &ost); result < 0) {
        // Cleared before raising so the context no longer points into StatsIn.
        ost.EncoderContext->stats_in = nullptr;
        LogLibraryError(run, run.OutputOf(ost)->url, result);
        DumpLogAndRaise(run, Format("Error while opening encoder for output stream #%d.%d (%s) - maybe incorrect "
                                    "parameters such as bit_rate, rate, width or height. Please check error log "
                                    "message to find out more detail information.",
                                    ost.file_index, ost.index, typeName));
    }
    // Marked open and listed only after a successful open, so CloseEncoder never closes an encoder
    // that failed.
    ost.EncoderOpen = 1;
    job.AddCodecItem(&ost);
    // Records the header the file is written with; ReopenEncoder compares each later header
    // against it.
    if (job.FJoinMode)
        ost.EncoderSettings.KeepHeader(ost.EncoderContext);
    // Sums the extradata sizes of every opened encoder.
    run.RunState.Fextra_size += ost.EncoderContext->extradata_size;
    // The muxer sees what the opened encoder produces, its buffer and rate
    // limits included (the MPEG muxers size their mux rate and decoder buffer
    // by them).
    FF.avcodec_parameters_from_context(ost.st->codecpar, ost.EncoderContext);
    CopyCodedSideData(ost);
    ost.st->time_base = ost.EncoderContext->time_base;
    if (ost.EncoderContext->codec_type == AVMEDIA_TYPE_VIDEO)
        ost.st->avg_frame_rate = ost.EncoderContext->framerate;
}

// `logOf`: the stream of the input about to be encoded, whose two-pass log
// (its own input's statistics) the encoder writes or reads.
void ReopenEncoder(TTranscodeRun& run, TAVOutputStream& ost, TAVOutputStream& logOf)
{
    AVCodecContext* enc = ost.EncoderContext;
    const std::string typeName = MediaTypeName(enc->codec_type);
    // Closing clears stats_in and drops the stream from the codec list before the saved settings
    // come back.
    CloseEncoder(run.Job, ost);
    ost.EncoderSettings.Restore(enc);
    const AVCodec* encoder = EncoderOf(ost);
    if (!encoder)
        throw FFmpegException(
            Format("Unsupported codec for output stream #%d.%d (%s)", ost.file_index, ost.index, typeName));
    // The codec id saved by OpenEncoder in join mode replaces whatever the context holds after the
    // restore.
    enc->codec_id = ost.codec_id;
    if (enc->codec_type == AVMEDIA_TYPE_SUBTITLE)
        PrepareSubtitleEncoder(run, ost);
    enc->stats_in = logOf.StatsIn.empty() ? nullptr : logOf.StatsIn.data();
    RefuseFailingPass2(run, ost, logOf, encoder, typeName);
    // A failure here throws without dumping the stream mapping, unlike the first open.
    if (const int result = OpenCodec(run.Job, enc, encoder, &logOf); result < 0) {
        enc->stats_in = nullptr;
        LogLibraryError(run, run.OutputOf(ost)->url, result);
        throw FFmpegException(Format("Error while opening codec for output stream #%d.%d (%s) - maybe incorrect "
                                     "parameters such as bit_rate, rate, width or height",
                                     ost.file_index, ost.index, typeName));
    }
    // Marked open before the header check, so a throw from the check still leaves an encoder that
    // CloseEncoder will close.
    ost.EncoderOpen = 1;
    run.Job.AddCodecItem(&ost);
    // The file keeps the header it was started with: what follows must decode with it.
    if (!ost.EncoderSettings.SameHeader(enc))
        throw FFmpegException(Format("The encoder of output stream #%d.%d (%s) restarted with another codec header "
                                     "than the file's; the inputs cannot be joined",
                                     ost.file_index, ost.index, typeName));
}

} // namespace

bool EncoderOpensWith(const AVCodec* encoder, const std::function<void(AVCodecContext*)>& configure)
{
    // The trial context is freed when `trial` goes out of scope, whatever the outcome.
    TCodecContextPtr trial(FF.avcodec_alloc_context3(encoder));
    if (!trial)
        return false;
    configure(trial.get());
    // Shifts the trial's log messages down to trace level, so a failed trial stays out of the
    // normal log.
    trial->log_level_offset = AV_LOG_TRACE;
    std::lock_guard lock(CodecOpenLock());
    return FF.avcodec_open2(trial.get(), encoder, nullptr) >= 0;
}

int CodecThreadCount(unsigned cores, int concurrentTasks)
{
    // One task alone: each library knows best how to thread its own codec
    // (libx264 takes more threads than cores, and look-ahead threads).
    if (concurrentTasks <= 1)
        return 0;
    // The floor of one covers more tasks than cores and a core count of 0: 2 cores and 4 tasks
    // give 2 / 4 = 0, raised to 1.
    return std::max(1, static_cast<int>(cores) / concurrentTasks);
}

void OpenEncoders(TTranscodeRun& run)
{
    // Only the first EncoderStreamCount output streams own encoders; the rest are checked nowhere
    // here.
    for (std::size_t i = 0; i < run.EncoderStreamCount(); ++i)
        if (run.Tables.OutputStreams[i]->encoding_needed)
            OpenEncoder(run, *run.Tables.OutputStreams[i]);
}

void ReopenEncoders(TTranscodeRun& run, int nextInput)
{
    // Example: with GroupSize 3 and nextInput 2, encoder stream 1 takes the log of output stream 2
    // * 3 + 1 = 7.
    const auto group = static_cast<std::size_t>(run.Tables.GroupSize);
    for (std::size_t i = 0; i < run.EncoderStreamCount(); ++i)
        if (run.Tables.OutputStreams[i]->encoding_needed)
            ReopenEncoder(run, *run.Tables.OutputStreams[i],
                          *run.Tables.OutputStreams[static_cast<std::size_t>(nextInput) * group + i]);
}

void OpenDecoders(TTranscodeRun& run)
{
    TCustomFFmpeg& job = run.Job;
    for (auto& entry : run.Tables.InputStreams) {
        TAVInputStream& ist = *entry;
        if (!ist.decoding_needed)
            continue;
        const AVCodecParameters* in = ist.st->codecpar;
        const std::string typeName = MediaTypeName(in->codec_type);
        const auto& forced = run.State.ForcedDecoders;
        const auto file = static_cast<std::size_t>(ist.file_index);
        const auto stream = static_cast<std::size_t>(ist.index);
        // A forced decoder counts only when both the file and stream indexes fall inside the table
        // and its entry is non-null.
        const AVCodec* decoder = file < forced.size() && stream < forced[file].size() ? forced[file][stream] : nullptr;
        if (!decoder)
            decoder = FF.avcodec_find_decoder(in->codec_id);
        if (!decoder)
            DumpLogAndRaise(run, Format("Decoder (codec id %d) not found for input stream #%d.%d (%s)",
                                        static_cast<int>(in->codec_id), ist.file_index, ist.index, typeName));
        TCodecContextPtr dec(FF.avcodec_alloc_context3(decoder));
        // A failed allocation and a failed parameter copy both raise the same message.
        if (!dec || FF.avcodec_parameters_to_context(dec.get(), in) < 0)
            throw FFmpegException("av_mallocz fail");
        // Tells the decoder that packet timestamps are in the stream's time base.
        dec->pkt_timebase = ist.st->time_base;
        const auto& options = run.State.DecoderOptions;
        // Decoder options apply only to video and audio, chosen by file and media type.
        if (file < options.size() && (in->codec_type == AVMEDIA_TYPE_VIDEO || in->codec_type == AVMEDIA_TYPE_AUDIO))
            ApplyOptionValues(dec.get(), options[file][in->codec_type]);
        ShareCores(job, dec.get());
        // Frame threads spread the decoding of single-slice sources over the
        // cores (otherwise decoding stays on the conversion thread and slows a
        // whole run). The thread checker cannot see how the library hands
        // buffers between its frame threads, so its builds decode with slices.
#if defined(__SANITIZE_THREAD__)
        dec->thread_type = FF_THREAD_SLICE;
#endif
        // On failure the context is still owned by `dec`, and the stream keeps no decoder.
        if (const int result = OpenCodec(job, dec.get(), decoder, nullptr); result < 0) {
            LogLibraryError(run, job.Finput_files[file]->url, result);
            DumpLogAndRaise(run, Format("Error while opening decoder for input stream #%d.%d (%s)", ist.file_index,
                                        ist.index, typeName));
        }
        // The decoder and its context are stored only after a successful open, so CloseDecoder
        // sees only opened contexts.
        ist.Decoder = decoder;
        ist.DecoderContext = std::move(dec);
        job.AddCodecItem(&ist);
        ist.DecodedFrame.reset(FF.av_frame_alloc());
        if (!ist.DecodedFrame)
            throw FFmpegException("av_mallocz fail");
    }
}

void InitInputTimestamps(TTranscodeRun& run)
{
    for (auto& entry : run.Tables.InputStreams) {
        TAVInputStream& ist = *entry;
        // Every input stream is reset, whether or not it is decoded.
        const AVRational rate = ist.st->avg_frame_rate;
        ist.pts = 0;
        if (rate.num != 0) {
            // The start is pulled back by the codec's delay in microseconds: video_delay 2 at 25/1
            // fps gives 2 * 1000000 / 25 = 80000, so pts starts at -80000. A zero-numerator rate
            // leaves pts at 0.
            const double delay = ist.st->codecpar->video_delay * 1000000.0 / (double(rate.num) / rate.den);
            ist.pts = -static_cast<std::int64_t>(std::nearbyint(delay));
        }
        // The next timestamp stays unknown until the first packet, and each stream is marked as at
        // its start.
        ist.next_pts = AV_NOPTS_VALUE;
        ist.is_start = 1;
    }
}

void CloseEncoder(TCustomFFmpeg& job, TAVOutputStream& ost)
{
    // An encoder that was never opened, or is already closed, is left alone, so calling this twice
    // is harmless.
    if (!ost.EncoderOpen)
        return;
    // Cleared first so the closed context no longer points into the stream's StatsIn buffer.
    ost.EncoderContext->stats_in = nullptr;
    std::lock_guard lock(CodecOpenLock());
    FF.avcodec_close(ost.EncoderContext);
    ost.EncoderOpen = 0;
    job.RemoveCodecItem(&ost);
}

void CloseDecoder(TCustomFFmpeg& job, TAVInputStream& ist)
{
    // A stream without a decoder context returns at once; the reset frees the context under the
    // codec lock.
    if (!ist.DecoderContext)
        return;
    std::lock_guard lock(CodecOpenLock());
    ist.DecoderContext.reset();
    job.RemoveCodecItem(&ist);
}

void CloseEncoders(TTranscodeRun& run)
{
    // Only the encoder-owning streams are closed.
    for (std::size_t i = 0; i < run.EncoderStreamCount(); ++i)
        CloseEncoder(run.Job, *run.Tables.OutputStreams[i]);
}

void CloseDecoders(TTranscodeRun& run)
{
    for (auto& entry : run.Tables.InputStreams)
        CloseDecoder(run.Job, *entry);
}

} // namespace tovrel
