// Metadata maps, chapters, headers and the stream-mapping log of a run.
#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsOptions.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/loader/UnicodeProtocol.h"
#include "media/output/FFmpegPacketWrite.h"
#include "media/transcode/FFmpegCodecOpen.h"
#include "media/transcode/FFmpegSetup.h"
#include "media/transcode/FFmpegTranscodeRun.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <climits>
#include <string>

namespace tovrel {

namespace {

// Join mode lists the one output once per input; it is written once.
std::size_t HeaderFileCount(const TTranscodeRun& run)
{
    // min(1, size) gives 1 when there is any output and 0 when the list is empty.
    return run.Job.FJoinMode ? std::min<std::size_t>(1, run.OutputFiles.size()) : run.OutputFiles.size();
}

// Whether the muxer has the integer option `name` and it takes `value`.
bool MuxerTakes(const AVOutputFormat* muxer, const char* name, std::int64_t value)
{
    // The range check compares as doubles against the option's declared minimum and maximum.
    if (!HasPrivateOption(muxer->priv_class, name))
        return false;
    const AVClass* privateClass = muxer->priv_class;
    const AVOption* option = FF.av_opt_find(&privateClass, name, nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ);
    return option && double(value) >= option->min && double(value) <= option->max;
}

// The job's muxer-private options, plus the preload and loop count the output
// was opened with for a muxer that keeps them (their own fields are gone from
// the format context). A value given as a muxer option is applied after
// them, so it wins.
AVDictionary* MuxerOptions(const TTranscodeRun& run, std::size_t fileIndex)
{
    AVDictionary* options = nullptr;
    FF.av_dict_copy(&options, run.Job.FOptions.FormatPrivateOpts, 0);
    const AVOutputFormat* muxer = run.OutputFiles[fileIndex]->oformat;
    // An output without recorded settings gets only the job's muxer options.
    if (fileIndex >= run.State.OutputMuxerSettings.size())
        return options;
    const TMediaJobState::TMuxerSettings& settings = run.State.OutputMuxerSettings[fileIndex];
    // Both pairs must share one type for the initializer list, hence the std::int64_t conversion
    // of Loop.
    for (const auto& [name, value] :
         {std::pair{"preload", settings.Preload}, std::pair{"loop", std::int64_t{settings.Loop}}})
        if (MuxerTakes(muxer, name, value))
            FF.av_dict_set(&options, name, std::to_string(value).c_str(), AV_DICT_DONT_OVERWRITE);
    return options;
}

void CopyChapters(TTranscodeRun& run, int inputIndex, AVFormatContext* output)
{
    TCustomFFmpeg& job = run.Job;
    const AVFormatContext* input = job.Finput_files[static_cast<std::size_t>(inputIndex)];
    for (unsigned i = 0; i < input->nb_chapters; ++i) {
        const AVChapter* chapter = input->chapters[i];
        // The cut point is the start time less the input's timestamp offset, in the chapter's time
        // base: a 10 s start, a zero offset and a 1/1000 base give 10000.
        const std::int64_t offset =
            FF.av_rescale_q(run.Settings.Fstart_time - run.Finput_files_ts_offset[static_cast<std::size_t>(inputIndex)],
                            AV_TIME_BASE_Q, chapter->time_base);
        const std::int64_t limit =
            run.Settings.Frecording_time == INT64_MAX
                ? INT64_MAX
                : FF.av_rescale_q(run.Settings.Frecording_time, AV_TIME_BASE_Q, chapter->time_base);
        // A chapter ending before the cut point is dropped; with a 20 s recording time (limit
        // 20000), one starting after 30000 ends the loop, and later chapters are never looked at.
        if (chapter->end < offset)
            continue;
        if (limit != INT64_MAX && chapter->start > limit + offset)
            break;
        auto* copy = static_cast<AVChapter*>(FF.av_mallocz(sizeof(AVChapter)));
        if (!copy)
            throw FFmpegException("av_mallocz fail");
        copy->id = chapter->id;
        copy->time_base = chapter->time_base;
        // Times shift back by the cut point and are clamped: a chapter 5000–15000 becomes 0–5000.
        copy->start = std::max<std::int64_t>(0, chapter->start - offset);
        copy->end = std::min(limit, chapter->end - offset);
        FF.av_dict_copy(&copy->metadata, chapter->metadata, 0);
        // The array grows by one slot per chapter; if that fails the new copy is freed and the
        // chapters already added stay.
        auto* grown =
            static_cast<AVChapter**>(FF.av_realloc(output->chapters, sizeof(AVChapter*) * (output->nb_chapters + 1)));
        if (!grown) {
            FF.av_dict_free(&copy->metadata);
            FF.av_free(copy);
            throw FFmpegException("av_realloc fail");
        }
        output->chapters = grown;
        output->chapters[output->nb_chapters++] = copy;
    }
}

bool NamedByMetadataMap(const TCustomFFmpeg& job, std::size_t outputIndex)
{
    // True when any metadata map writes to this output index.
    for (int i = 0; i < job.Fnb_meta_data_maps; ++i)
        if (job.Fmeta_data_maps[static_cast<std::size_t>(i)].out_file == static_cast<int>(outputIndex))
            return true;
    return false;
}

// An output no metadata map names keeps the first input's tags (title,
// artist, album, a phone's location...) beside the pairs the options gave,
// which win. The creation time is the source file's, not the new one's.
void CopyFirstInputTags(TTranscodeRun& run)
{
    const TCustomFFmpeg& job = run.Job;
    if (job.Fnb_input_files == 0)
        return;
    const AVFormatContext* input = job.Finput_files[0];
    for (std::size_t i = 0; i < HeaderFileCount(run); ++i) {
        if (NamedByMetadataMap(job, i))
            continue;
        AVFormatContext* output = run.OutputFiles[i];
        // Noted before the copy, so only a creation time the options set survives; one that came
        // from the input alone is removed below.
        const bool timeGiven = FF.av_dict_get(output->metadata, "creation_time", nullptr, 0) != nullptr;
        FF.av_dict_copy(&output->metadata, input->metadata, AV_DICT_DONT_OVERWRITE);
        if (!timeGiven)
            FF.av_dict_set(&output->metadata, "creation_time", nullptr, 0);
    }
}

} // namespace

void LogLibraryError(TTranscodeRun& run, const char* url, int code)
{
    // The engine's messages are fixed texts; the code would be lost where the
    // library logs no reason of its own.
    GetFFLogger()->Log(&run.Job, llError, FormatAVError(DecodeAVFileName(url ? url : ""), code));
}

void DumpLogAndRaise(TTranscodeRun& run, const std::string& message)
{
    // The mapping is logged first so the context of the failure precedes the message.
    DumpStreamMapping(run);
    GetFFLogger()->Log(&run.Job, llError, message);
    throw FFmpegException(message);
}

void OpenBitstreamFilterChains(TTranscodeRun& run)
{
    auto& outputs = run.Tables.OutputStreams;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        TAVOutputStream& ost = *outputs[i];
        // Join groups share their streams, and so their chains.
        if (run.Job.FJoinMode && i >= run.EncoderStreamCount()) {
            ost.BitstreamFilters = outputs[i % run.EncoderStreamCount()]->BitstreamFilters;
            continue;
        }
        // A stream without an output record keeps its chain as it was.
        if (const TOutputStreamRecord* record = OutputRecordOf(run.State, ost.st))
            ost.BitstreamFilters = OpenBitstreamFilters(record->BitstreamFilters, ost.st);
    }
}

void ApplyMetadataMaps(TTranscodeRun& run)
{
    TCustomFFmpeg& job = run.Job;
    for (int i = 0; i < job.Fnb_meta_data_maps; ++i) {
        const TAVMetaDataMap& map = job.Fmeta_data_maps[static_cast<std::size_t>(i)];
        // Each map is checked before use; DumpLogAndRaise never returns, so the indexes below are
        // in range.
        if (map.out_file < 0 || map.out_file >= static_cast<int>(run.OutputFiles.size()))
            DumpLogAndRaise(run, Format("Invalid output file index %d map_meta_data(%d,%d)", map.out_file, map.out_file,
                                        map.in_file));
        if (map.in_file < 0 || map.in_file >= job.Fnb_input_files)
            DumpLogAndRaise(run, Format("Invalid input file index %d map_meta_data(%d,%d)", map.in_file, map.out_file,
                                        map.in_file));
        AVFormatContext* output = run.OutputFiles[static_cast<std::size_t>(map.out_file)];
        const AVFormatContext* input = job.Finput_files[static_cast<std::size_t>(map.in_file)];
        // Without overwriting, tags already on the output and those from earlier maps take
        // precedence.
        FF.av_dict_copy(&output->metadata, input->metadata, AV_DICT_DONT_OVERWRITE);
    }
    // Outputs no map names then receive the first input's tags.
    CopyFirstInputTags(run);
}

void CopyAllChapters(TTranscodeRun& run)
{
    for (int i = 0; i < run.Job.Fnb_input_files; ++i) {
        // Inputs without chapters are skipped; the rest append theirs to each header file in input
        // order.
        if (run.Job.Finput_files[static_cast<std::size_t>(i)]->nb_chapters == 0)
            continue;
        // Join lists the same context once per input; its chapters are copied once.
        for (std::size_t j = 0; j < HeaderFileCount(run); ++j)
            CopyChapters(run, i, run.OutputFiles[j]);
    }
}

void WriteHeaders(TTranscodeRun& run)
{
    TCustomFFmpeg& job = run.Job;
    bool allRtp = true;
    for (std::size_t i = 0; i < HeaderFileCount(run); ++i) {
        AVFormatContext* output = run.OutputFiles[i];
        // Built fresh per file and freed after the write, whatever the result.
        AVDictionary* options = MuxerOptions(run, i);
        const int result = FF.avformat_write_header(output, &options);
        FF.av_dict_free(&options);
        if (result < 0) {
            LogLibraryError(run, output->url, result);
            DumpLogAndRaise(run, Format("Could not write header for output file #%d (incorrect codec parameters ?)",
                                        static_cast<int>(i)));
        }
        // Counts the headers written so far; a failure at file i leaves the count at i.
        run.HeadersWritten = i + 1;
        // Stays true only while every written file uses the rtp muxer.
        allRtp = allRtp && std::string_view(output->oformat->name) == "rtp";
    }
    // Only when all outputs are RTP is one SDP description made for them together, in a 2048-byte
    // buffer with trailing CR, LF and spaces trimmed before logging.
    if (allRtp && HeaderFileCount(run) > 0) {
        char sdp[2048] = {};
        FF.av_sdp_create(run.OutputFiles.data(), static_cast<int>(HeaderFileCount(run)), sdp, sizeof(sdp));
        std::string text(sdp);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        GetFFLogger()->Log(&job, llInfo, "SDP:\r\n" + text);
    }
}

void DumpStreamMapping(TTranscodeRun& run)
{
    TCustomFFmpeg& job = run.Job;
    // The format dump is printed even when verbosity is negative; only the mapping lines below
    // depend on it.
    for (std::size_t i = 0; i < HeaderFileCount(run); ++i)
        FF.av_dump_format(run.OutputFiles[i], static_cast<int>(i), run.OutputFiles[i]->url, 1);
    if (run.Settings.Fverbose < 0)
        return;
    GetFFLogger()->Log(&job, llVerbose, "Stream mapping:");
    for (const auto& entry : run.Tables.OutputStreams) {
        const TAVOutputStream& ost = *entry;
        const std::string typeName = MediaTypeName(ost.st->codecpar->codec_type);
        // A joined input without a stream of the kind (its group is its input).
        if (!ost.HasSource()) {
            GetFFLogger()->Log(&job, llVerbose,
                               Format("  Input #%d has none -> #0.%d (%s)", ost.file_index, ost.index, typeName));
            continue;
        }
        // Join mode prints output file 0, since every input writes to the one file.
        const TAVInputStream& source = run.SourceOf(ost);
        GetFFLogger()->Log(&job, llVerbose,
                           Format("  Stream #%d.%d -> #%d.%d (%s)", source.file_index, source.index,
                                  job.FJoinMode ? 0 : ost.file_index, ost.index, typeName));
        // The sync stream is printed only when it differs from the stream's source.
        if (ost.sync_ist && ost.sync_ist != &source)
            GetFFLogger()->Log(&job, llVerbose,
                               Format(" [sync #%d.%d (%s)]", ost.sync_ist->file_index, ost.sync_ist->index, typeName));
    }
}

} // namespace tovrel
