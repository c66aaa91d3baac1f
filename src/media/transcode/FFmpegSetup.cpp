/*
 * Builds a run's input and output stream tables, pairs each output stream with an input source,
 * then prepares every pair for stream copy or encoding. InitInputStreams must come first: it lays
 * all input files' streams out in one table and records where each file starts, which stream maps
 * and source lookup index into. InitOutputStreams then validates the maps, creates one
 * TAVOutputStream per output stream with the encoder context from the job's record, finds or maps
 * its source, and sets up codecs, carrying metadata, disposition and side data over from the
 * source. An input stream's discard field marks whether an output has taken it.
 */
#include "media/transcode/FFmpegSetup.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/transcode/FFmpegFilterGraph.h"
#include "media/transcode/FFmpegSourceFit.h"
#include "media/transcode/FFmpegStreamRank.h"
#include "media/transcode/FFmpegTranscodeRun.h"
#include "platform/rtl/Format.h"

#include <cstring>
#include <utility>
#include <vector>

namespace tovrel {

namespace {

// One kind of the source stream's side data, unless the output has its own.
void CopySideData(const AVStream& source, AVStream& target, AVPacketSideDataType type)
{
    std::size_t size = 0;
    const std::uint8_t* data = FF.av_stream_get_side_data(&source, type, &size);
    // Nothing is copied when the source lacks this side data or the target already has it, so side
    // data set earlier on the output wins.
    if (!data || FF.av_stream_get_side_data(&target, type, nullptr))
        return;
    std::uint8_t* copy = FF.av_stream_new_side_data(&target, type, size);
    if (!copy)
        throw FFmpegException("av_stream_new_side_data fail");
    std::memcpy(copy, data, size);
}

AVMediaType TypeOf(const AVStream* stream)
{
    return stream->codecpar->codec_type;
}

[[noreturn]] void DumpAndRaise(AVFormatContext* output, int fileIndex, const std::string& message)
{
    // Prints the output file's layout (the last argument marks it as an output) before throwing.
    FF.av_dump_format(output, fileIndex, output->url, 1);
    throw FFmpegException(message);
}

bool ProgramListsStream(const AVFormatContext* file, int programId, int streamIndex)
{
    // Every program with the id is searched; a stream listed in any of them counts.
    for (unsigned i = 0; i < file->nb_programs; ++i) {
        const AVProgram* program = file->programs[i];
        if (program->id != programId)
            continue;
        for (unsigned j = 0; j < program->nb_stream_indexes; ++j)
            if (static_cast<int>(program->stream_index[j]) == streamIndex)
                return true;
    }
    return false;
}

// A file's stream with the most frames outranks its others.
int SourceWeight(const TTranscodeRun& run, const TAVInputStream& ist)
{
    AVFormatContext* file = run.Job.Finput_files[static_cast<std::size_t>(ist.file_index)];
    // The file's best stream of the stream's kind weighs 1, every other stream 0.
    return BestStreamOfKind(file, TypeOf(ist.st)) == ist.index ? 1 : 0;
}

bool Encoded(const TAVOutputStream& ost)
{
    // A copied stream or one with no codec context counts as not encoded.
    return !ost.stream_copy && ost.EncoderContext;
}

// Whether the output's pictures are still HDR10's: the PQ transfer in more
// than 8 bits. Only then do the mastering display's and the content's light
// levels describe them; 8-bit pictures no longer hold that range.
bool KeepsHdr10(const TAVOutputStream& ost)
{
    const AVCodecContext* enc = ost.EncoderContext;
    const AVCodecParameters* copied = ost.st->codecpar;
    const bool encoded = Encoded(ost);
    const auto pixels = encoded ? enc->pix_fmt : static_cast<AVPixelFormat>(copied->format);
    const AVPixFmtDescriptor* format = FF.av_pix_fmt_desc_get(pixels);
    // Copied streams are judged by their codec parameters, encoded ones by the encoder context;
    // 10-bit PQ keeps the metadata, 8-bit PQ, any other transfer or an unknown pixel format does
    // not.
    return (encoded ? enc->color_trc : copied->color_trc) == AVCOL_TRC_SMPTE2084 && format && format->comp[0].depth > 8;
}

// Of the streams of the output's kind, those it can take: an encoded stream
// no cover picture, a subtitle encoder only subtitles of its form.
bool Takes(const TAVOutputStream& ost, const TAVInputStream& ist)
{
    if (TypeOf(ist.st) != TypeOf(ost.st))
        return false;
    // A copied stream takes any stream of its kind.
    if (!Encoded(ost))
        return true;
    if (TypeOf(ist.st) == AVMEDIA_TYPE_VIDEO)
        return !IsCoverPicture(ist.st);
    // Audio always fits; a subtitle source must suit the encoder's codec.
    return TypeOf(ist.st) != AVMEDIA_TYPE_SUBTITLE ||
           SubtitleFits(ost.EncoderContext->codec_id, ist.st->codecpar->codec_id);
}

void FindSourceStream(TTranscodeRun& run, TAVOutputStream& ost, int joinInput)
{
    TCustomFFmpeg& job = run.Job;
    const AVMediaType type = TypeOf(ost.st);
    int best = -1;
    int bestWeight = -1;
    for (std::size_t j = 0; j < run.Tables.InputStreams.size(); ++j) {
        const TAVInputStream& ist = *run.Tables.InputStreams[j];
        // With a program id set, only streams listed in that program of their file are candidates.
        if (run.Settings.Fopt_programid != 0 &&
            !ProgramListsStream(job.Finput_files[static_cast<std::size_t>(ist.file_index)], run.Settings.Fopt_programid,
                                ist.index))
            continue;
        // discard stays 1 until an output takes the stream, so this pass skips streams already
        // used and those discarded entirely.
        if (!ist.discard || ist.st->discard == AVDISCARD_ALL || !Takes(ost, ist))
            continue;
        // In join mode output file N draws only from input file N, as joinInput is the output's
        // file index.
        if (job.FJoinMode && ist.file_index != joinInput)
            continue;
        const int weight = SourceWeight(run, ist);
        // Strictly greater keeps the first of equal weight: the first best-of-kind stream in table
        // order, else the first acceptable one.
        if (weight > bestWeight) {
            best = static_cast<int>(j);
            bestWeight = weight;
        }
    }
    // The fallback also allows streams already used and ignores weight; best is overwritten on
    // each match, so the last fitting stream in the table wins.
    if (best < 0 && run.Settings.Fopt_programid == 0 && !job.FJoinMode) {
        for (std::size_t j = 0; j < run.Tables.InputStreams.size(); ++j) {
            const TAVInputStream& ist = *run.Tables.InputStreams[j];
            if (Takes(ost, ist) && ist.st->discard != AVDISCARD_ALL)
                best = static_cast<int>(j);
        }
    }
    // A joined input without a stream of this kind leaves a gap in it (in
    // sound, silence); another input of the join has one.
    if (best < 0 && job.FJoinMode) {
        ost.source_index = TAVOutputStream::kNoSource;
        return;
    }
    // Outside join mode a missing source is an error, with the output's layout dumped first.
    if (best < 0)
        DumpAndRaise(run.OutputOf(ost), ost.file_index,
                     Format("Could not find input stream matching output stream #%d.%d (%s)", ost.file_index, ost.index,
                            MediaTypeName(type)));
    ost.source_index = best;
}

void CheckMappedStream(TTranscodeRun& run, TAVOutputStream& ost, const TAVStreamMap& map)
{
    // The file's first table position plus the stream index: stream 2 of a file whose streams
    // start at position 3 is table entry 5.
    ost.source_index = run.Tables.Files[static_cast<std::size_t>(map.file_index)].ist_index + map.stream_index;
    const TAVInputStream& source = run.SourceOf(ost);
    if (TypeOf(source.st) != TypeOf(ost.st))
        DumpAndRaise(run.OutputOf(ost), ost.file_index,
                     Format("Codec type mismatch for mapping #%d.%d (%s) -> #%d.%d (%s)", map.file_index,
                            map.stream_index, MediaTypeName(TypeOf(source.st)), ost.file_index, ost.index,
                            MediaTypeName(TypeOf(ost.st))));
}

bool InputStreamExists(const TTranscodeRun& run, int file, int stream)
{
    // Both indices are checked against the run's tables before maps are used to index them.
    return file >= 0 && file < run.Job.Fnb_input_files && stream >= 0 &&
           stream < run.Tables.Files[static_cast<std::size_t>(file)].nb_streams;
}

void CheckStreamMaps(const TTranscodeRun& run)
{
    const TCustomFFmpeg& job = run.Job;
    // Only the first Fnb_stream_maps entries are checked; InitOutputStreams has made that count
    // equal the number of output streams.
    for (int i = 0; i < job.Fnb_stream_maps; ++i) {
        const TAVStreamMap& map = job.Fstream_maps[static_cast<std::size_t>(i)];
        if (!InputStreamExists(run, map.file_index, map.stream_index))
            throw FFmpegException(Format("Could not find input stream #%d.%d", map.file_index, map.stream_index));
        if (!InputStreamExists(run, map.sync_file_index, map.sync_stream_index))
            throw FFmpegException(
                Format("Could not find sync stream #%d.%d", map.sync_file_index, map.sync_stream_index));
    }
}

void AssignOutputStreams(TTranscodeRun& run)
{
    TCustomFFmpeg& job = run.Job;
    // Runs across all output files, so the k-th map goes to the k-th output stream counted over
    // every file: with outputs of 2 and 1 streams, map 2 is file 1's stream 0.
    std::size_t mapIndex = 0;
    for (std::size_t fileIndex = 0; fileIndex < run.OutputFiles.size(); ++fileIndex) {
        AVFormatContext* output = run.OutputFiles[fileIndex];
        for (unsigned i = 0; i < output->nb_streams; ++i, ++mapIndex) {
            auto ost = std::make_unique<TAVOutputStream>();
            ost->file_index = static_cast<int>(fileIndex);
            ost->index = static_cast<int>(i);
            ost->st = output->streams[i];
            if (const TOutputStreamRecord* record = OutputRecordOf(run.State, ost->st)) {
                // The context stays owned by the job's record, which ReleaseOutputStreams frees;
                // the output stream only points to it.
                ost->EncoderContext = record->Codec;
                ost->Encoder = record->Encoder;
                ost->stream_copy = record->StreamCopy;
            }
            if (job.Fnb_stream_maps > 0) {
                const TAVStreamMap& map = job.Fstream_maps[mapIndex];
                CheckMappedStream(run, *ost, map);
                // The sync stream is found like the mapped source: its file's start position plus
                // its stream index.
                ost->sync_ist = run.Tables
                                    .InputStreams[static_cast<std::size_t>(
                                        run.Tables.Files[static_cast<std::size_t>(map.sync_file_index)].ist_index +
                                        map.sync_stream_index)]
                                    .get();
            } else {
                FindSourceStream(run, *ost, static_cast<int>(fileIndex));
                // Without maps the source also serves as the sync stream; a join gap has none.
                ost->sync_ist = ost->HasSource() ? &run.SourceOf(*ost) : nullptr;
            }
            // Marking the source as taken makes FindSourceStream's first pass skip it for later
            // outputs.
            if (ost->HasSource())
                run.SourceOf(*ost).discard = 0;
            ost->show_fps = 1;
            // OstTable holds a plain pointer; Tables.OutputStreams owns the object.
            run.OstTable.push_back(ost.get());
            run.Tables.OutputStreams.push_back(std::move(ost));
        }
    }
}

// Whether the output shows the source's pictures otherwise than stored only
// if they are turned or mirrored for it.
bool ShownOtherwise(const TTranscodeRun& run, const TAVInputStream& source, const TAVOutputStream& ost)
{
    return UprightTurnOf(run, source, ost) != 0 || UprightMirrorOf(run, source, ost);
}

// Pictures are turned upright in a filter graph, so once one output needs it
// every video output of the run takes the graph's way.
void UseFiltersForTurns(TTranscodeRun& run)
{
    // The flag is only ever set here and must be settled before SetupOutputCodecs' loop, since
    // video encoding set-up branches on it for each stream.
    for (const auto& ost : run.Tables.OutputStreams)
        if (Encoded(*ost) && ost->HasSource() && TypeOf(ost->st) == AVMEDIA_TYPE_VIDEO &&
            ShownOtherwise(run, run.SourceOf(*ost), *ost))
            run.RunState.FEnableFilter = true;
}

// A join's input without a stream of the kind: the shared encoder still
// runs through it (sound gets silence); a copied stream just waits.
void SetupSilentStream(TAVOutputStream& ost)
{
    if (!Encoded(ost))
        return;
    ost.encoding_needed = 1;
    AVCodecContext* enc = ost.EncoderContext;
    if (enc->codec_type != AVMEDIA_TYPE_AUDIO)
        return;
    // Audio gets a fifo of 1024 samples in the encoder's sample format and channel count, as
    // SetupStreamEncoding gives an encoded audio stream.
    ost.fifo.reset(FF.av_audio_fifo_alloc(enc->sample_fmt, enc->ch_layout.nb_channels, 1024));
    if (!ost.fifo)
        throw FFmpegException("av_fifo_alloc fail");
}

void SetupOutputCodecs(TTranscodeRun& run)
{
    UseFiltersForTurns(run);
    for (std::size_t i = 0; i < run.Tables.OutputStreams.size(); ++i) {
        TAVOutputStream& ost = *run.Tables.OutputStreams[i];
        // A join gap has no source: no metadata, side data or copy set-up, only the encoder
        // preparation.
        if (!ost.HasSource()) {
            SetupSilentStream(ost);
            continue;
        }
        const TAVInputStream& source = run.SourceOf(ost);
        // Tags the output already has are kept; the rest come from the source.
        FF.av_dict_copy(&ost.st->metadata, source.st->metadata, AV_DICT_DONT_OVERWRITE);
        ost.st->disposition = source.st->disposition;
        // The display matrix says how the picture is turned (portrait phone
        // video); an output that keeps the pictures as stored keeps it.
        if (!Encoded(ost) || !ShownOtherwise(run, source, ost))
            CopySideData(*source.st, *ost.st, AV_PKT_DATA_DISPLAYMATRIX);
        // Taken from the source before the set-up below; the scaler path later sets
        // bits_per_raw_sample back to 0.
        if (ost.EncoderContext) {
            ost.EncoderContext->bits_per_raw_sample = source.st->codecpar->bits_per_raw_sample;
            ost.EncoderContext->chroma_sample_location = source.st->codecpar->chroma_location;
        }
        if (!Encoded(ost))
            SetupStreamCopy(run, ost);
        else
            SetupStreamEncoding(run, ost, static_cast<int>(i));
        // Checked after the set-up, since encoding fills in the colour description and copying
        // fills the stream parameters that KeepsHdr10 reads.
        if (TypeOf(ost.st) == AVMEDIA_TYPE_VIDEO && KeepsHdr10(ost))
            for (const AVPacketSideDataType type :
                 {AV_PKT_DATA_MASTERING_DISPLAY_METADATA, AV_PKT_DATA_CONTENT_LIGHT_LEVEL})
                CopySideData(*source.st, *ost.st, type);
    }
}

} // namespace

const TOutputStreamRecord* OutputRecordOf(const TMediaJobState& state, const AVStream* stream)
{
    // Linear search by stream pointer; the first matching record is returned.
    for (const TOutputStreamRecord& record : state.OutputStreams)
        if (record.Stream == stream)
            return &record;
    return nullptr;
}

void InitInputStreams(TTranscodeRun& run)
{
    TCustomFFmpeg& job = run.Job;
    // Counts streams across all input files, so each file's ist_index is where its streams start
    // in the one table: files of 2 and 3 streams start at 0 and 2.
    int position = 0;
    for (int fileIndex = 0; fileIndex < job.Fnb_input_files; ++fileIndex) {
        const AVFormatContext* file = job.Finput_files[static_cast<std::size_t>(fileIndex)];
        TAVInputFile entry;
        entry.ist_index = position;
        entry.nb_streams = static_cast<int>(file->nb_streams);
        run.Tables.Files.push_back(entry);
        for (unsigned i = 0; i < file->nb_streams; ++i, ++position) {
            auto ist = std::make_unique<TAVInputStream>();
            ist->st = file->streams[i];
            ist->file_index = fileIndex;
            ist->index = static_cast<int>(i);
            // 1 means no output has taken the stream yet.
            ist->discard = 1;
            if (run.Settings.Frate_emu)
                ist->start = FF.av_gettime();
            run.Tables.InputStreams.push_back(std::move(ist));
        }
    }
}

void InitOutputStreams(TTranscodeRun& run)
{
    TCustomFFmpeg& job = run.Job;
    // Only the first Fnb_output_files outputs of the job take part.
    run.OutputFiles.assign(job.Foutput_files.begin(), job.Foutput_files.begin() + job.Fnb_output_files);
    std::size_t total = 0;
    for (std::size_t i = 0; i < run.OutputFiles.size(); ++i) {
        AVFormatContext* output = run.OutputFiles[i];
        if (output->nb_streams == 0)
            DumpAndRaise(output, static_cast<int>(i),
                         Format("Output file #%d does not contain any stream", static_cast<int>(i)));
        total += output->nb_streams;
    }
    // The first output's stream count, or 0 with no outputs.
    run.Tables.GroupSize = run.OutputFiles.empty() ? 0 : static_cast<int>(run.OutputFiles[0]->nb_streams);
    // Maps, when given, must cover every output stream exactly: outputs of 2 and 1 streams need 3
    // maps.
    if (job.Fnb_stream_maps > 0 && static_cast<std::size_t>(job.Fnb_stream_maps) != total)
        throw FFmpegException("Number of stream maps must match number of output streams");
    // Maps are validated before AssignOutputStreams uses them as table indices, and sources are
    // assigned before codecs are set up from them.
    CheckStreamMaps(run);
    AssignOutputStreams(run);
    SetupOutputCodecs(run);
}

} // namespace tovrel
