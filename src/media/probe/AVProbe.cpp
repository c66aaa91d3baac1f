/*
 * Probes a media file through the FFmpeg libraries. LoadFile opens a file and reads its stream
 * info into a context the probe owns; SetFileHandle takes a caller's context without owning it.
 * Both refresh the cached file size, stream counts and first stream of each kind through
 * UpdateFileInfo. Queries check that a file is loaded first; on failure they log, keep the message
 * in FLastErrMsg, and return an empty value or -1. UnloadAVLib closes the file before the
 * libraries go, since the context is freed through them.
 */
#include "media/probe/AVProbe.h"

#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/probe/AVProbeInfoText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cerrno>

namespace tovrel {

namespace {

// Library log levels handed to LogError, which maps them with LogLevelFromAV.
constexpr int kAVLevelError = AV_LOG_ERROR;
constexpr int kAVLevelWarning = AV_LOG_WARNING;
constexpr const char* kFileNotLoaded = "file not loaded.";

// 0.6 kept year, track and a time stamp in the context; 5.1 keeps them only
// as metadata texts. 0 when absent, as those fields were.
int LeadingNumber(const std::string& text)
{
    // Reads the digits at the start: "2007-05-01" gives 2007. No digits, or more than 9, give 0,
    // which keeps the value inside int range.
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end == 0 || end > 9 ? 0 : StrToIntDef(text.substr(0, end), 0);
}

// Every stream record starts with the stream's language and decoder.
template <class TInfo> void FillNames(TInfo& info, const AVStream& stream)
{
    info.Language = GetMetadataText(stream.metadata, "language", "");
    info.CodecName = GetCodecText(stream.codecpar, TCodecRole::Decoder);
}

// A missing library time becomes -1 in the file info.
std::int64_t NoValueAsMinusOne(std::int64_t value)
{
    return value == AV_NOPTS_VALUE ? -1 : value;
}

} // namespace

// With no handle yet, every count and first index starts at -1.
TCustomAVProbe::TCustomAVProbe()
{
    UpdateFileInfo();
}

TCustomAVProbe::~TCustomAVProbe()
{
    // Only the base part is left here; a descendant closes its own state first.
    FOwnHandle.reset();
    // FFileHandle may point at a borrowed context, so it is only cleared.
    FFileHandle = nullptr;
}

bool TCustomAVProbe::AVLibLoaded() const
{
    return GlobalFFmpegLoader().Loaded(ProbeLibraries);
}

bool TCustomAVProbe::LoadAVLib(const std::string& path)
{
    return GlobalFFmpegLoader().LoadAVLib(ProbeLibraries, path, FLastErrMsg);
}

void TCustomAVProbe::UnloadAVLib()
{
    // What the probe holds is freed through the libraries: free it first.
    if (AVLibLoaded())
        CloseFile();
    GlobalFFmpegLoader().Unload(ProbeLibraries);
}

void TCustomAVProbe::CheckLibraries()
{
    // Libraries are checked in table order, and the first one missing throws its message.
    const struct {
        TLibrary Library;
        const char* Message;
    } required[] = {{TLibrary::avCodec, "LibAVCodec not loaded."},
                    {TLibrary::avFormat, "LibAVFormat not loaded."},
                    {TLibrary::avUtil, "LibAVUtil not loaded."},
                    {TLibrary::swScale, "LibSwScale not loaded."}};
    for (const auto& entry : required)
        if (!GlobalFFmpegLoader().Loaded(entry.Library))
            throw Exception(entry.Message);
}

bool TCustomAVProbe::LoadFile(const std::string& fileName, const std::string& formatName)
{
    CheckLibraries();
    // Any previous file is closed even when the new load then fails.
    CloseFile();
    const AVInputFormat* format = nullptr;
    if (!formatName.empty()) {
        // An unknown format name fails before any context is allocated.
        format = FF.av_find_input_format(formatName.c_str());
        if (!format) {
            FLastErrMsg = Format("Unknown input format: %s", formatName);
            return false;
        }
    }
    // No non-blocking flag: a read that could answer "try again" would end the
    // probe's read loops as if the file had ended.
    AVFormatContext* context = FF.avformat_alloc_context();
    if (!context) {
        LogError(kAVLevelError, FormatAVError(fileName, AVERROR(ENOMEM)));
        return false;
    }
    // A failed open frees the context.
    int result = UnicodeOpenInput(&context, EncodeAVFileName(fileName), format, nullptr);
    if (result < 0) {
        LogError(kAVLevelError, FormatAVError(fileName, result));
        CloseFile();
        return false;
    }
    // FOwnHandle owns the context, and FFileHandle is the pointer every query reads.
    FOwnHandle.reset(context);
    FFileHandle = context;
    // Failing to read stream info closes the file; the message is kept in FLastErrMsg without
    // being logged.
    if (FF.avformat_find_stream_info(context, nullptr) < 0) {
        FLastErrMsg = Format("%s: could not find codec parameters", fileName);
        CloseFile();
        return false;
    }
    UpdateFileInfo();
    // The forced format name is kept only after a successful load; CloseFile clears it.
    FForceFormat = formatName;
    return true;
}

void TCustomAVProbe::CloseFile()
{
    FForceFormat.clear();
    FOwnHandle.reset();
    FFileHandle = nullptr;
    UpdateFileInfo();
}

// The context is not owned: after CloseFile, FOwnHandle stays empty, so the probe never frees it.
// A null context leaves the counts at -1.
void TCustomAVProbe::SetFileHandle(AVFormatContext* context)
{
    CheckLibraries();
    CloseFile();
    FFileHandle = context;
    UpdateFileInfo();
}

void TCustomAVProbe::UpdateFileInfo()
{
    // -1 in every field means no file is open.
    FFileSize = -1;
    FStreamCount = FProgramCount = -1;
    FAudioStreamCount = FVideoStreamCount = FSubtitleStreamCount = -1;
    FFirstAudioStreamIndex = FFirstVideoStreamIndex = FFirstSubtitleStreamIndex = -1;
    if (!FFileHandle)
        return;

    // An I/O context that cannot tell its size answers with an error code.
    std::int64_t contextSize = FFileHandle->pb ? std::max<std::int64_t>(FF.avio_size(FFileHandle->pb), 0) : 0;
    std::string onDisk = DecodeAVFileName(FFileHandle->url ? FFileHandle->url : "");
    // The size comes from the I/O context, else from the file on disk named by the decoded URL,
    // else 0.
    if (contextSize > 0)
        FFileSize = contextSize;
    else if (!onDisk.empty() && FileExists(onDisk))
        FFileSize = GetFileSizeByName(onDisk);
    else
        FFileSize = contextSize;

    FStreamCount = int(FFileHandle->nb_streams);
    FProgramCount = int(FFileHandle->nb_programs);
    // Counts become 0 once a file is present. A first index stays -1 when the file has no stream
    // of that kind.
    FAudioStreamCount = FVideoStreamCount = FSubtitleStreamCount = 0;
    for (int i = 0; i < FStreamCount; ++i) {
        // Streams of other types count only in FStreamCount.
        switch (FFileHandle->streams[i]->codecpar->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            ++FVideoStreamCount;
            if (FFirstVideoStreamIndex < 0)
                FFirstVideoStreamIndex = i;
            break;
        case AVMEDIA_TYPE_AUDIO:
            ++FAudioStreamCount;
            if (FFirstAudioStreamIndex < 0)
                FFirstAudioStreamIndex = i;
            break;
        case AVMEDIA_TYPE_SUBTITLE:
            ++FSubtitleStreamCount;
            if (FFirstSubtitleStreamIndex < 0)
                FFirstSubtitleStreamIndex = i;
            break;
        default: break;
        }
    }
}

void TCustomAVProbe::LogError(int avLevel, const std::string& message)
{
    GetFFLogger()->Log(this, LogLevelFromAV(avLevel), std::string_view(message));
    // Every logged error also becomes the last error message.
    FLastErrMsg = message;
}

bool TCustomAVProbe::CheckFileLoaded()
{
    if (FFileHandle)
        return true;
    LogError(kAVLevelWarning, kFileNotLoaded);
    return false;
}

int TCustomAVProbe::StreamCodecType(int streamIndex)
{
    if (!CheckFileLoaded())
        return -1;
    // The index is checked against the stream count cached by UpdateFileInfo.
    if (streamIndex < 0 || streamIndex >= FStreamCount) {
        LogError(kAVLevelError, Format("stream index #%d is invalid.", streamIndex));
        return -1;
    }
    return FFileHandle->streams[streamIndex]->codecpar->codec_type;
}

bool TCustomAVProbe::IsAudioStream(int streamIndex)
{
    return StreamCodecType(streamIndex) == AVMEDIA_TYPE_AUDIO;
}
bool TCustomAVProbe::IsVideoStream(int streamIndex)
{
    return StreamCodecType(streamIndex) == AVMEDIA_TYPE_VIDEO;
}
bool TCustomAVProbe::IsSubtitleStream(int streamIndex)
{
    return StreamCodecType(streamIndex) == AVMEDIA_TYPE_SUBTITLE;
}

std::string TCustomAVProbe::FileName()
{
    return CheckFileLoaded() ? DecodeAVFileName(FFileHandle->url ? FFileHandle->url : "") : "";
}

std::string TCustomAVProbe::FormatName()
{
    if (!CheckFileLoaded())
        return "";
    return FFileHandle->iformat && FFileHandle->iformat->name ? FFileHandle->iformat->name : "";
}

std::string TCustomAVProbe::FormatLongName()
{
    if (!CheckFileLoaded())
        return "";
    return FFileHandle->iformat && FFileHandle->iformat->long_name ? FFileHandle->iformat->long_name : "";
}

TFileStreamInfo TCustomAVProbe::GetFileStreamInfo()
{
    TFileStreamInfo info;
    if (!CheckFileLoaded())
        return info;
    const AVDictionary* metadata = FFileHandle->metadata;
    info.StartTime = NoValueAsMinusOne(FFileHandle->start_time);
    info.Duration = NoValueAsMinusOne(FFileHandle->duration);
    // The file's bit rate is narrowed to 32 bits.
    info.BitRate = std::int32_t(FFileHandle->bit_rate);
    info.TimeStamp = MetadataTimeStamp(metadata);
    std::string year = GetMetadataText(metadata, "year", "");
    // Without a "year" entry, the leading number of "date" is used.
    info.Year = LeadingNumber(year.empty() ? GetMetadataText(metadata, "date", "") : year);
    info.Track = LeadingNumber(GetMetadataText(metadata, "track", ""));
    info.Title = GetMetadataText(metadata, "title", "");
    info.Author = GetMetadataText(metadata, "author", "");
    info.Copyright = GetMetadataText(metadata, "copyright", "");
    info.Comment = GetMetadataText(metadata, "comment", "");
    info.Album = GetMetadataText(metadata, "album", "");
    info.Genre = GetMetadataText(metadata, "genre", "");
    return info;
}

AVStream* TCustomAVProbe::StreamOfKind(int& streamIndex, int codecType, int firstIndex, const char* kindName)
{
    if (!CheckFileLoaded())
        return nullptr;
    // A negative index picks the first stream of the kind and is written back to the caller.
    // Example: -1 with the first video stream at 2 becomes 2.
    if (streamIndex < 0) {
        if (firstIndex < 0) {
            LogError(kAVLevelError, Format("no %s stream.", kindName));
            return nullptr;
        }
        streamIndex = firstIndex;
    }
    if (streamIndex >= FStreamCount) {
        LogError(kAVLevelError, Format("stream index #%d is invalid.", streamIndex));
        return nullptr;
    }
    AVStream* stream = FFileHandle->streams[streamIndex];
    if (stream->codecpar->codec_type != codecType) {
        LogError(kAVLevelError, Format("stream #%d is not %s stream.", streamIndex, kindName));
        return nullptr;
    }
    return stream;
}

// A zero denominator is replaced by the numerator, or by 1 when both are zero. A 1/0 base becomes
// 1/1, so later rescaling never divides by zero.
void TCustomAVProbe::RepairTimeBase(AVStream* stream)
{
    if (stream->time_base.den == 0)
        stream->time_base.den = stream->time_base.num;
    if (stream->time_base.den == 0)
        stream->time_base.den = 1;
}

template <class TInfo> void TCustomAVProbe::FillTimes(TInfo& info, AVStream* stream)
{
    RepairTimeBase(stream);
    const AVRational microseconds{1, AV_TIME_BASE};
    // Raw values pass through even when unset. The scaled fields are filled only for set values
    // and otherwise keep their defaults.
    info.StartTime = stream->start_time;
    info.Duration = stream->duration;
    if (stream->start_time != AV_NOPTS_VALUE)
        info.StartTimeScaled = FF.av_rescale_q(stream->start_time, stream->time_base, microseconds);
    if (stream->duration != AV_NOPTS_VALUE)
        info.DurationScaled = FF.av_rescale_q(stream->duration, stream->time_base, microseconds);
    info.BitRate = std::int32_t(stream->codecpar->bit_rate);
}

TAudioStreamInfo TCustomAVProbe::GetAudioStreamInfo(int streamIndex)
{
    TAudioStreamInfo info;
    AVStream* stream = StreamOfKind(streamIndex, AVMEDIA_TYPE_AUDIO, FFirstAudioStreamIndex, "audio");
    if (!stream)
        return info;
    const AVCodecParameters* codec = stream->codecpar;
    FillNames(info, *stream);
    FillTimes(info, stream);
    info.Channels = codec->ch_layout.nb_channels;
    info.SampleRate = codec->sample_rate;
    info.SampleFormat = codec->format;
    return info;
}

TVideoStreamInfo TCustomAVProbe::GetVideoStreamInfo(int streamIndex)
{
    TVideoStreamInfo info;
    AVStream* stream = StreamOfKind(streamIndex, AVMEDIA_TYPE_VIDEO, FFirstVideoStreamIndex, "video");
    if (!stream)
        return info;
    const AVCodecParameters* codec = stream->codecpar;
    FillNames(info, *stream);
    FillTimes(info, stream);
    info.Height = codec->height;
    info.Width = codec->width;
    info.PixFmt = codec->format;
    AVRational sar = codec->sample_aspect_ratio;
    // Display aspect is width times the sample aspect over height. Example: 720x576 with 16/15
    // gives 720*16/15/576 = 1.333. Unknown sample aspect or zero height gives 0.
    info.AspectRatio = sar.num == 0 || sar.den == 0 || codec->height == 0
                           ? 0.0f
                           : float(double(codec->width) * sar.num / sar.den / codec->height);
    info.FrameRate = stream->r_frame_rate;
    return info;
}

TSubtitleStreamInfo TCustomAVProbe::GetSubtitleStreamInfo(int streamIndex)
{
    TSubtitleStreamInfo info;
    AVStream* stream = StreamOfKind(streamIndex, AVMEDIA_TYPE_SUBTITLE, FFirstSubtitleStreamIndex, "subtitle");
    if (!stream)
        return info;
    FillNames(info, *stream);
    return info;
}

std::string TCustomAVProbe::GetFileInfoText()
{
    if (!CheckFileLoaded())
        return "";
    // The text covers the loaded context and the file size cached by UpdateFileInfo.
    return ProbeInfoText(*FFileHandle, FFileSize);
}

} // namespace tovrel
