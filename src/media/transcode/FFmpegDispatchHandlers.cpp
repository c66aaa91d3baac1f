/*
 * Handlers for the table's options that need more than one parsed value stored. They check the
 * text, convert it (frame rates, sizes, times, four-character tags, quantiser matrices, stream
 * maps) and write the result into the job, raising FFmpegException with a message on bad input.
 * Several handlers serve more than one option and tell them apart by the option name, mostly by
 * its first letter. Crop bands both record the band and shrink the job's frame size, so each crop
 * is checked against what -s and the earlier crops left, and the order of the options matters.
 */
#include "media/transcode/FFmpegDispatchHandlers.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLogger.h"
#include "media/targets/FFmpegHookWiring.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace tovrel {

namespace {

void LogInfo(const TDispatchCall& call, const std::string& text)
{
    GetFFLogger()->Log(&call.Job, llInfo, text);
}

template <class Describe> void LogFormatList(const TDispatchCall& call, int count, Describe describe)
{
    char line[128];
    // Starts at -1, which libavutil's format-string functions take as a request for the header
    // line. Each line fits in 128 bytes and is trimmed before it is logged.
    for (int i = -1; i < count; ++i) {
        describe(line, static_cast<int>(sizeof line), i);
        LogInfo(call, Trim(line));
    }
}

// A stream index addressed by the per-stream option tables.
bool ValidStreamIndex(long index)
{
    // Guards the per-stream tables that SetInputTSScale and SetStreamId index with it.
    return index >= 0 && index < kMaxStreamsPerFile;
}

} // namespace

void SetFormatOption(const TDispatchCall& call)
{
    // An empty value keeps the format asked for before.
    if (call.Value.empty())
        return;
    std::string format = call.Value;
    // pgmyuv is rewritten to image2, and the compatibility flag is set.
    if (format == "pgmyuv") {
        call.Job.Fpgmyuv_compatibility_hack = 1;
        LogInfo(call, "pgmyuv format is deprecated, use image2");
        format = "image2";
    }
    call.Job.Flast_asked_format = format;
}

void SetFrameRate(const TDispatchCall& call)
{
    if (call.Value.empty())
        return;
    // Takes whatever av_parse_video_rate reads: a fraction, a number or a rate abbreviation such
    // as ntsc. The asked flag is set only on success.
    if (FF.av_parse_video_rate(&call.Job.Fframe_rate, call.Value.c_str()) < 0)
        throw FFmpegException("Incorrect frame rate");
    call.Job.FrameRateAsked = true;
}

void SetFrameSize(const TDispatchCall& call)
{
    if (call.Value.empty())
        return;
    if (FF.av_parse_video_size(&call.Job.Fframe_width, &call.Job.Fframe_height, call.Value.c_str()) < 0)
        throw FFmpegException("Incorrect frame size");
    call.Job.FrameSizeAsked = true;
}

void SetAspectRatio(const TDispatchCall& call)
{
    if (call.Value.empty())
        return;
    double ratio = 0;
    // Either w:h or a plain number. 16:9 gives 1.7778; 4:0 gives 0 and is refused, and so is text
    // that does not parse.
    if (const auto colon = call.Value.find(':'); colon != std::string::npos) {
        const int width = StrToIntDef(call.Value.substr(0, colon), 0);
        const int height = StrToIntDef(call.Value.substr(colon + 1), 0);
        ratio = height > 0 ? double(width) / height : 0;
    } else {
        ratio = StrToFloatDef(call.Value, 0);
    }
    if (ratio == 0)
        throw FFmpegException("Incorrect aspect ratio specification.");
    call.Job.Fframe_aspect_ratio = static_cast<float>(ratio);
}

void SetPixelFormat(const TDispatchCall& call)
{
    // The value list logs every pixel format and sets nothing.
    if (call.Value == "list") {
        LogFormatList(call, AV_PIX_FMT_NB, [](char* line, int size, int i) {
            FF.av_get_pix_fmt_string(line, size, static_cast<AVPixelFormat>(i));
        });
        return;
    }
    const AVPixelFormat format = FF.av_get_pix_fmt(call.Value.c_str());
    if (format == AV_PIX_FMT_NONE)
        throw FFmpegException(Format("Unknown pixel format requested: %s", call.Value));
    call.Job.Fframe_pix_fmt = format;
}

void SetSampleFormat(const TDispatchCall& call)
{
    if (call.Value == "list") {
        LogFormatList(call, AV_SAMPLE_FMT_NB, [](char* line, int size, int i) {
            FF.av_get_sample_fmt_string(line, size, static_cast<AVSampleFormat>(i));
        });
        return;
    }
    call.Job.Faudio_sample_fmt = FF.av_get_sample_fmt(call.Value.c_str());
}

namespace {

enum class TCropSide { Top, Bottom, Left, Right };

// One band cut off the picture: checked against the current frame size, which
// it then shrinks.
void SetCropBand(TCustomFFmpeg& job, TCropSide side, const std::string& value)
{
    // A band of zero or less is ignored. A band must leave at least one row or column: at height
    // 480, a top crop of 100 leaves 380, so a later bottom crop of 380 is refused.
    const int band = StrToInt(value);
    if (band <= 0)
        return;
    const bool vertical = side == TCropSide::Top || side == TCropSide::Bottom;
    if (vertical && band >= job.Fframe_height)
        throw FFmpegException("Vertical crop dimensions are outside the range of the original image.\n"
                              "Remember to crop first and scale second.");
    if (!vertical && band >= job.Fframe_width)
        throw FFmpegException("Horizontal crop dimensions are outside the range of the original image.\n"
                              "Remember to crop first and scale second.");
    // The warning comes only after the checks pass.
    GetFFLogger()->Log(&job, llWarning, "CropXXX is deprecated in favor of the crop avfilter");
    switch (side) {
    case TCropSide::Top: job.Fframe_topBand = band; break;
    case TCropSide::Bottom: job.Fframe_bottomBand = band; break;
    case TCropSide::Left: job.Fframe_leftBand = band; break;
    case TCropSide::Right: job.Fframe_rightBand = band; break;
    }
    (vertical ? job.Fframe_height : job.Fframe_width) -= band;
}

// "copy" asks for the kind's stream copy; any other value names its codec.
void SetCodec(const std::string& value, std::string& codecName, std::int32_t& streamCopy)
{
    if (value.empty())
        return;
    // The name is cleared first, so a copy request leaves no codec name behind.
    codecName.clear();
    if (value == "copy")
        streamCopy = 1;
    else
        codecName = value;
}

} // namespace

void SetCropTop(const TDispatchCall& call)
{
    SetCropBand(call.Job, TCropSide::Top, call.Value);
}

void SetCropBottom(const TDispatchCall& call)
{
    SetCropBand(call.Job, TCropSide::Bottom, call.Value);
}

void SetCropLeft(const TDispatchCall& call)
{
    SetCropBand(call.Job, TCropSide::Left, call.Value);
}

void SetCropRight(const TDispatchCall& call)
{
    SetCropBand(call.Job, TCropSide::Right, call.Value);
}

void SetVideoQScale(const TDispatchCall& call)
{
    const double qscale = StrToFloat(call.Value);
    // The negated test also refuses NaN; the accepted range is above 0 and up to 255.
    if (!(qscale > 0) || qscale > 255)
        throw FFmpegException("qscale must be > 0.0 and <= 255");
    call.Job.Fvideo_qscale = static_cast<float>(qscale);
}

void SetBitrate(const TDispatchCall& call)
{
    // The value goes through the generic store first; only when the store accepts it is the
    // bitrate read back. Names starting with a address the audio codec options, all others (b, vb)
    // the video ones.
    if (call.Name.empty() || call.Value.empty() || !SetAVOptionText(call.Job, call.Name, call.Value))
        return;
    const int type = call.Name[0] == 'a' ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO;
    std::int64_t bitrate = 0;
    AVCodecContext* options = call.Job.FOptions.avcodec_opts[type];
    // Example: -b 800 warns, while -b 800k (800000 bits/s) does not.
    if (options && FF.av_opt_get_int(options, "b", 0, &bitrate) >= 0 && bitrate < 1000)
        GetFFLogger()->Log(&call.Job, llWarning,
                           "WARNING: The bitrate parameter is set too low. It takes bits/s as argument, not kbits/s");
}

void SetVideoCodec(const TDispatchCall& call)
{
    SetCodec(call.Value, call.Job.Fvideo_codec_name, call.Job.Fvideo_stream_copy);
}

void SetAudioCodec(const TDispatchCall& call)
{
    SetCodec(call.Value, call.Job.Faudio_codec_name, call.Job.Faudio_stream_copy);
}

void SetSubtitleCodec(const TDispatchCall& call)
{
    SetCodec(call.Value, call.Job.Fsubtitle_codec_name, call.Job.Fsubtitle_stream_copy);
}

void SetCodecTag(const TDispatchCall& call)
{
    if (call.Value.empty())
        return;
    const char kind = call.Name[0];
    // The first letter picks the kind: v is video, a is audio, any other letter is subtitle.
    const char* word = kind == 'v' ? "video" : kind == 'a' ? "audio" : "subtitle";
    if (call.Value.size() != 4)
        throw EAssertionFailed(Format("%s tag parameter must be 4 chars", word));
    std::uint32_t tag = 0;
    // The first character lands in the low byte: "ABCD" packs to 0x44434241.
    for (int i = 3; i >= 0; --i)
        tag = (tag << 8) | static_cast<unsigned char>(call.Value[static_cast<std::size_t>(i)]);
    TCustomFFmpeg& job = call.Job;
    (kind == 'v' ? job.Fvideo_codec_tag : kind == 'a' ? job.Faudio_codec_tag : job.Fsubtitle_codec_tag) = tag;
}

void AddVideoHook(const TDispatchCall& call)
{
    AddJobHook(call.Job, call.Value);
}

// The matrix is cleared first and filled as far as the text goes: a syntax
// error leaves the coefficients read before it.
void SetMatrix(const TDispatchCall& call)
{
    // Any name other than intra_matrix fills the inter matrix.
    std::vector<std::uint16_t>& matrix = call.Name == "intra_matrix" ? call.Job.Fintra_matrix : call.Job.Finter_matrix;
    matrix.assign(64, 0);
    const char* field = call.Value.c_str();
    for (int i = 0; i < 64; ++i) {
        // A field that does not start with a digit reads 0, and strtoul stops at the comma.
        // Example: "8,16,..." puts 8 in coefficient 0.
        matrix[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(
            std::isdigit(static_cast<unsigned char>(*field)) ? std::strtoul(field, nullptr, 10) : 0);
        // The 64th coefficient needs no comma after it; any text after it is ignored.
        if (i == 63)
            break;
        const char* comma = std::strchr(field, ',');
        if (!comma)
            throw FFmpegException(Format("Syntax error in matrix \"%s\" at coeff %d", call.Value, i));
        field = comma + 1;
    }
}

void SetInputTSScale(const TDispatchCall& call)
{
    char* end = nullptr;
    // The value is stream, one separator character of any kind, then scale. Base 0 lets 0x and a
    // leading 0 select hex and octal for the stream index.
    const long stream = std::strtol(call.Value.c_str(), &end, 0);
    if (*end)
        ++end;
    const double scale = std::strtod(end, nullptr);
    if (!ValidStreamIndex(stream))
        throw FFmpegException(Format("stream index over MAX_STREAMS(%d)", kMaxStreamsPerFile));
    TCustomFFmpeg& job = call.Job;
    // The scale goes to the row at the current input file count. A count past the table's size
    // drops the scale without a message.
    const auto file = static_cast<std::size_t>(job.Fnb_input_files);
    if (file < job.Finput_files_ts_scale.size())
        job.Finput_files_ts_scale[file][static_cast<std::size_t>(stream)] = scale;
}

namespace {

// Microseconds of a duration or date text, or the option's error.
std::int64_t ParseTimeOrFail(const std::string& name, const std::string& text, bool isDuration)
{
    std::int64_t microseconds = 0;
    // isDuration picks av_parse_time's duration syntax (such as 1:30 or 90.5 seconds) over a date.
    if (FF.av_parse_time(&microseconds, text.c_str(), isDuration ? 1 : 0) < 0)
        throw FFmpegException(
            Format("Invalid %s specification for %s: %s", isDuration ? "duration" : "date", name, text));
    return microseconds;
}

} // namespace

void SetRecordingTime(const TDispatchCall& call)
{
    call.Job.SetRecordingTime(ParseTimeOrFail(call.Name, call.Value, true));
}

void SetStartTime(const TDispatchCall& call)
{
    call.Job.Fstart_time = ParseTimeOrFail(call.Name, call.Value, true);
}

void SetInputTSOffset(const TDispatchCall& call)
{
    call.Job.Finput_ts_offset = ParseTimeOrFail(call.Name, call.Value, true);
}

void SetRecordingTimestamp(const TDispatchCall& call)
{
    // To the nearest second, dates before 1970 too (division rounds toward 0).
    const std::int64_t halfUp = ParseTimeOrFail(call.Name, call.Value, false) + 500000;
    // Example: 1.6 s gives 2100000/1000000 = 2. -1.6 s gives -1100000, which divides to -1 with
    // remainder -100000, so it is lowered to -2.
    call.Job.Frecording_timestamp = halfUp / 1000000 - (halfUp % 1000000 < 0 ? 1 : 0);
}

void AddMetadataText(const TDispatchCall& call)
{
    // Split at the first =, so the value may hold further = signs; an empty key or value is passed
    // on as it is.
    const auto equals = call.Value.find('=');
    if (equals == std::string::npos)
        throw FFmpegException("Missing =");
    call.Job.AddMetadata(call.Value.substr(0, equals), call.Value.substr(equals + 1));
}

namespace {

// Reads numbers as C's strtol does (base from the prefix) and skips the
// single separator characters between them, whatever they are.
class TIndexReader {
public:
    explicit TIndexReader(const std::string& text) : cursor_(text.c_str()) {}
    int Next()
    {
        char* end = nullptr;
        // Base 0 reads 0x and leading-0 prefixes as hex and octal. Text with no number gives 0 and
        // leaves the cursor where it was.
        const auto number = static_cast<int>(std::strtol(cursor_, &end, 0));
        cursor_ = end;
        return number;
    }
    void SkipSeparator()
    {
        // Stops at the terminator, so reading never moves past the end of the text.
        if (*cursor_)
            ++cursor_;
    }
    bool AtEnd() const { return *cursor_ == '\0'; }

private:
    const char* cursor_;
};

template <class Record> Record& AppendRecord(std::vector<Record>& records, int& count)
{
    // count is the number of records in use. The vector grows only when count reaches its size,
    // and a slot past count that already exists is reused.
    const auto index = static_cast<std::size_t>(count);
    if (index >= records.size())
        records.resize(index + 1);
    ++count;
    return records[index];
}

} // namespace

// "file:stream", then, when anything follows, ":sync file:sync stream".
void AddStreamMap(const TDispatchCall& call)
{
    TIndexReader reader(call.Value);
    TAVStreamMap& map = AppendRecord(call.Job.Fstream_maps, call.Job.Fnb_stream_maps);
    map.file_index = reader.Next();
    reader.SkipSeparator();
    map.stream_index = reader.Next();
    // Without a sync part, a map syncs to itself: "0:1" maps file 0 stream 1 synced to 0:1, and
    // "0:1:2:0" maps 0:1 synced to file 2 stream 0.
    map.sync_file_index = map.file_index;
    map.sync_stream_index = map.stream_index;
    if (reader.AtEnd())
        return;
    reader.SkipSeparator();
    map.sync_file_index = reader.Next();
    reader.SkipSeparator();
    map.sync_stream_index = reader.Next();
}

void AddMetaDataMap(const TDispatchCall& call)
{
    TIndexReader reader(call.Value);
    TAVMetaDataMap& map = AppendRecord(call.Job.Fmeta_data_maps, call.Job.Fnb_meta_data_maps);
    // out file, one separator character of any kind, then in file.
    map.out_file = reader.Next();
    reader.SkipSeparator();
    map.in_file = reader.Next();
}

void SetStreamId(const TDispatchCall& call)
{
    if (call.Name.empty() || call.Value.empty())
        return;
    const auto colon = call.Value.find(':');
    // The value is index:id, and both halves must be present and non-empty.
    const std::string index = colon == std::string::npos ? call.Value : call.Value.substr(0, colon);
    const std::string id = colon == std::string::npos ? std::string() : call.Value.substr(colon + 1);
    const auto refuse = [&call] {
        return FFmpegException(Format("Invalid value \"%s\" for option \"%s\", required syntax is \"index:value\"",
                                      call.Value, call.Name));
    };
    if (index.empty() || id.empty())
        throw refuse();
    // Both parts are numbers; ids exist for the first streams of a file only.
    const int stream = StrToInt(index);
    const int value = StrToInt(id);
    if (!ValidStreamIndex(stream))
        throw refuse();
    // A later -streamid for the same index overwrites the earlier id.
    call.Job.Fstreamid_map[static_cast<std::size_t>(stream)] = value;
}

} // namespace tovrel
