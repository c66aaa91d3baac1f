#include "app/presets/OutputOptionsTransfer.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

namespace tovrel {

namespace {

constexpr std::string_view kLibx264 = "libx264";

int WholeNumber(const std::string& text, std::string_view setting)
{
    int value = 0;
    if (!TryStrToInt(text, value)) {
        throw EConvertError(std::string(setting) + " '" + text + "' is not a valid integer value");
    }
    return value;
}

void ApplyVideoCodec(const std::string& codec, TOutputOptions& options)
{
    if (codec.empty())
        return;
    options.VideoCodec = codec;
    options.VideoPreset = codec == kLibx264 ? std::string(kLibx264DefaultPreset) : std::string();
}

void ApplyTargetType(const std::string& target, TOutputOptions& options)
{
    if (target.empty())
        return;
    if (target == "vcd") {
        options.TargetType = TOptionTargetType::ttVCD;
    } else if (target == "svcd") {
        options.TargetType = TOptionTargetType::ttSVCD;
    } else if (target == "dvd") {
        options.TargetType = TOptionTargetType::ttDVD;
    } else {
        options.TargetType = TOptionTargetType::ttIgnore;
    }
}

TOptionNormType NormTypeOf(const std::string& norm)
{
    if (norm == "PAL")
        return TOptionNormType::ntPAL;
    if (norm == "NTSC")
        return TOptionNormType::ntNTSC;
    return TOptionNormType::ntAuto;
}

void CopyIfSet(const std::string& value, std::string& field)
{
    if (!value.empty())
        field = value;
}

// An empty column, or the automatic bitrate, leaves the option as it is.
bool IsSetBitrate(const std::string& column)
{
    return !column.empty() && column != std::to_string(AutoBitrate);
}

} // namespace

void ApplyRowSettings(const TRowSettingsColumns& row, TOutputOptions& options)
{
    ApplyVideoCodec(row.ColVideoCodec, options);
    // libx264 takes no tag: its preset names the stream.
    if (row.ColVideoCodec == kLibx264)
        options.VideoTag.clear();
    else
        CopyIfSet(row.ColVideoTag, options.VideoTag);
    CopyIfSet(row.ColAudioCodec, options.AudioCodec);
    if (!row.ColAudioChannels.empty())
        options.AudioChannels = WholeNumber(row.ColAudioChannels, "audio channels");
    CopyIfSet(row.ColFileExt, options.FileExt);
    CopyIfSet(row.ColFrameSize, options.FrameSize);
    if (IsSetBitrate(row.ColVideoBitrate))
        options.VideoBitrate = WholeNumber(row.ColVideoBitrate, "video bitrate");
    CopyIfSet(row.ColFrameRate, options.FrameRate);
    if (IsSetBitrate(row.ColAudioBitrate))
        options.AudioBitrate = WholeNumber(row.ColAudioBitrate, "audio bitrate");
    if (!row.ColAudioSampleRate.empty() && row.ColAudioSampleRate != AutoValue)
        options.AudioSampleRate = WholeNumber(row.ColAudioSampleRate, "sample rate");
    CopyIfSet(row.ColFrameAspectRatio, options.FrameAspectRatio);
    options.DisableVideo = row.ColDisableVideo == "True";
    ApplyTargetType(row.ColTargetType, options);
    options.NormType = NormTypeOf(row.ColNormType);
    // Every preset is made for a device or a player, and they play 8-bit
    // 4:2:0: a 10-bit, 4:2:2 or 4:4:4 source is not written in its own format.
    options.ExtOptions += "pix_fmt=yuv420p\n";
}

void ApplyPendingSettings(const TPendingOutputSettings& pending, TOutputOptions& options)
{
    // The settings a row keeps go through the row's rules, so an output made
    // now and one rebuilt from its row at start are alike.
    ApplyRowSettings(RowSettingsFromPending(pending), options);
    options.AudioVolume = WholeNumber(pending.Video_AudioVolume, "audio volume");
    CopyIfSet(pending.Video_FileFormat, options.FileFormat);
    CopyIfSet(pending.Video_VideoFilters, options.VideoFilters);
}

} // namespace tovrel
