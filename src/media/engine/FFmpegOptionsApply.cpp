/*
 * Turns an input's or an output's option record into calls on a task's option handlers, in a fixed
 * order. For an output, the stream settings (codecs, presets, frame size, video filters) are first
 * gathered into one list, with the record's values as "def_" defaults and then the extra option
 * text's stream lines. The main streams take only the defaults. After the output file opens, each
 * newaudio, newvideo or newsubtitle line takes the next matching stream line, or the default once
 * those run out. Numbers are sent only when positive and texts only when set, so an unset field
 * leaves the task's current value alone.
 */
#include "media/engine/FFmpegOptionsApply.h"

#include "media/engine/FFmpegTasksTask.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tovrel {

namespace {

// The name=value list of the output's stream settings (CollectStreamOptions).
class TStreamOptionList {
public:
    // "def_<name>" := value, unless empty.
    void AddDefault(const std::string& name, const std::string& value)
    {
        // An empty record value adds no default, so the first text line of that name can become
        // the default in AddLine.
        if (!value.empty())
            lines_.push_back({"def_" + name, value});
    }
    // A stream line of the text; the first of a name is its default too when
    // the record gave none.
    void AddLine(const std::string& name, const std::string& value)
    {
        // Only the first line of a name becomes its default, and only when the record gave none:
        // with no record vcodec, lines vcodec=a and vcodec=b give def_vcodec=a and keep both
        // lines.
        if (Find("def_" + name) == lines_.end())
            lines_.push_back({"def_" + name, value});
        lines_.push_back({name, value});
    }

    std::string Default(const std::string& name) const
    {
        auto it = Find("def_" + name);
        return it == lines_.end() ? std::string() : it->Value;
    }

    // The first line of exactly this name, taken off the list; else the default.
    std::string Take(const std::string& name)
    {
        // Each Take uses up one line. With lines acodec=x and acodec=y, three Takes give x, then
        // y, then the def_acodec value (empty if there is none).
        auto it = Find(name);
        if (it == lines_.end())
            return Default(name);
        std::string value = it->Value;
        lines_.erase(it);
        return value;
    }

private:
    // A linear scan in insertion order, so it always finds the first match; "def_" names never
    // equal a plain stream name, because AddLine is only given names from the stream list.
    std::vector<TOptionLine>::const_iterator Find(const std::string& name) const
    {
        return std::find_if(lines_.begin(), lines_.end(), [&](const TOptionLine& line) { return line.Name == name; });
    }

    std::vector<TOptionLine> lines_;
};

// The record's "def_" defaults first, then the text's own stream lines in order.
TStreamOptionList CollectStreamOptions(const TOutputOptions& options)
{
    TStreamOptionList list;
    list.AddDefault("acodec", options.AudioCodec);
    list.AddDefault("vcodec", options.VideoCodec);
    list.AddDefault("scodec", options.SubtitleCodec);
    list.AddDefault("apre", options.AudioPreset);
    list.AddDefault("vpre", options.VideoPreset);
    list.AddDefault("spre", options.SubtitlePreset);
    list.AddDefault("s", options.FrameSize);
    list.AddDefault("vf", options.VideoFilters);
    // Names are compared in lower case, and "vfilters" is stored under "vf". Lines with an empty
    // value or any other name are not collected here.
    static constexpr std::string_view kStreamNames[] = {"acodec", "vcodec", "scodec",   "apre", "vpre",
                                                        "spre",   "s",      "vfilters", "vf"};
    for (const TOptionLine& line : ParseOptionText(options.ExtOptions)) {
        const std::string name = LowerCase(line.Name);
        if (line.Value.empty() ||
            std::find(std::begin(kStreamNames), std::end(kStreamNames), name) == std::end(kStreamNames))
            continue;
        list.AddLine(name == "vfilters" ? "vf" : name, line.Value);
    }
    return list;
}

// An empty value changes nothing, so it is not sent at all.
void ParseIfSet(TFFmpeg& task, const std::string& name, const std::string& value)
{
    if (!value.empty())
        task.ParseOption(name, value);
}

// Zero or negative means unset: nothing is sent to the dispatcher.
void ParseIfPositive(TFFmpeg& task, const std::string& name, std::int32_t value)
{
    if (value > 0)
        task.ParseOption(name, std::to_string(value));
}

// As above, but the value goes to the generic option store as an integer instead of as option
// text.
void SetGenericIfPositive(TFFmpeg& task, const std::string& name, std::int32_t value)
{
    if (value > 0)
        task.SetAVOptionInt(name, value);
}

const char* NormText(TOptionNormType norm)
{
    // Any norm other than PAL or NTSC is sent as "auto".
    switch (norm) {
    case TOptionNormType::ntPAL: return "pal";
    case TOptionNormType::ntNTSC: return "ntsc";
    default: return "auto";
    }
}

void ApplyTarget(TFFmpeg& task, const TOutputOptions& options)
{
    const char* type = nullptr;
    // ttIgnore returns before SetTarget. The fallback norm is "pal" only for ntPAL, and any other
    // NormDefault gives "ntsc".
    switch (options.TargetType) {
    case TOptionTargetType::ttVCD: type = "vcd"; break;
    case TOptionTargetType::ttSVCD: type = "svcd"; break;
    case TOptionTargetType::ttDVD: type = "dvd"; break;
    case TOptionTargetType::ttIgnore: return;
    }
    task.SetTarget(type, NormText(options.NormType), options.NormDefault == TOptionNormType::ntPAL ? "pal" : "ntsc");
}

void ApplyTimeStamp(TFFmpeg& task, const TStreamInfo& info)
{
    // The zone's offset is the one in force at that time (daylight saving included).
    if (info.TimeStamp == 0)
        task.Frecording_timestamp = LocalDateTimeToUnixTime(Now());
    else if (info.TimeStamp > 0)
        task.Frecording_timestamp = LocalDateTimeToUnixTime(info.TimeStamp);
}

void ApplyMetadata(TFFmpeg& task, const TStreamInfo& info)
{
    if (info.Year > 0)
        task.AddMetadata("year", std::to_string(info.Year));
    if (info.Track > 0)
        task.AddMetadata("track", std::to_string(info.Track));
    const std::pair<const char*, const std::string*> texts[] = {
        {"title", &info.Title},     {"author", &info.Author}, {"copyright", &info.Copyright},
        {"comment", &info.Comment}, {"album", &info.Album},   {"genre", &info.Genre}};
    for (const auto& [key, value] : texts)
        if (!value->empty())
            task.AddMetadata(key, *value);
}

// Video fields of the output record and the option each one sets, in the
// order they are sent.
struct TOutputNumberOption {
    const char* Name;
    std::int32_t TOutputOptions::*Field;
};
// Member pointers let one loop send each field; the table order is the order in which the options
// reach the task.
constexpr TOutputNumberOption kCropOptions[] = {{"croptop", &TOutputOptions::CropTop},
                                                {"cropbottom", &TOutputOptions::CropBottom},
                                                {"cropleft", &TOutputOptions::CropLeft},
                                                {"cropright", &TOutputOptions::CropRight}};
constexpr TOutputNumberOption kVideoRateOptions[] = {
    {"g", &TOutputOptions::GroupPictureSize},       {"vb", &TOutputOptions::VideoBitrate},
    {"maxrate", &TOutputOptions::VideoMaxRate},     {"minrate", &TOutputOptions::VideoMinRate},
    {"bt", &TOutputOptions::VideoBitRateTolerance}, {"bufsize", &TOutputOptions::VideoBufSize}};

void ApplyOutputNumbers(TFFmpeg& task, const TOutputOptions& options)
{
    // The disable and copy-timestamp flags are only ever set here, never cleared, so a true value
    // from earlier stays. The language fields are assigned even when empty, and the mux delay and
    // preload are sent as given.
    if (!options.FileFormat.empty())
        task.SetFormat(options.FileFormat);
    SetGenericIfPositive(task, "packetsize", options.PacketSize);
    SetGenericIfPositive(task, "muxrate", options.MuxRate);
    task.SetMuxMaxDelay(options.MuxDelay);
    task.SetMuxPreload(options.MuxPreload);
    if (options.DisableAudio)
        task.Faudio_disable = true;
    task.SetAudioVolume(options.AudioVolume);
    ParseIfPositive(task, "ac", options.AudioChannels);
    ParseIfPositive(task, "ar", options.AudioSampleRate);
    SetGenericIfPositive(task, "ab", options.AudioBitrate);
    SetGenericIfPositive(task, "abt", options.AudioBitRateTolerance);
    task.Faudio_language = options.AudioLanguage;
    task.SetAudioSyncMethod(options.AudioSyncMethod);
    ParseIfSet(task, "atag", options.AudioTag);
    if (options.DisableVideo)
        task.Fvideo_disable = true;
    ParseIfSet(task, "r", options.FrameRate);
    ParseIfSet(task, "aspect", options.FrameAspectRatio);
    for (const auto& [name, field] : kCropOptions)
        ParseIfPositive(task, name, options.*field);
    for (const auto& [name, field] : kVideoRateOptions)
        SetGenericIfPositive(task, name, options.*field);
    task.SetVideoSyncMethod(options.VideoSyncMethod);
    ParseIfSet(task, "vtag", options.VideoTag);
    task.Fvideo_language = options.VideoLanguage;
    if (options.DisableSubtitle)
        task.Fsubtitle_disable = true;
    task.Fsubtitle_language = options.SubtitleLanguage;
    task.Finput_sync = options.InputSync;
    if (options.CopyTimestamp)
        task.Fcopy_ts = true;
    task.SetStartTime(options.TimeStart);
    task.SetRecordingTime(options.TimeLength);
    ApplyTimeStamp(task, options.Info);
    ApplyMetadata(task, options.Info);
}

// The first line of that name goes to the dispatcher and leaves the list;
// without one, the record's default does (an empty value sends nothing).
void ApplyStreamOption(TFFmpeg& task, TStreamOptionList& list, const std::string& name)
{
    // Works through Take, so every call uses up one line of the list before the default is
    // reached.
    ParseIfSet(task, name, list.Take(name));
}

// Each new stream line takes its own stream settings first: the n-th acodec
// line belongs to the n-th new audio stream, later ones take the defaults.
void ApplyNewStreams(TFFmpeg& task, const std::string& extOptions, TStreamOptionList& list)
{
    // Trace: with record AudioCodec aac and text lines acodec=mp3 and acodec=ac3, the main stream
    // gets aac, and three newaudio lines get mp3, ac3 and then aac.
    for (const TOptionLine& line : ParseOptionText(extOptions)) {
        const std::string name = LowerCase(line.Name);
        std::vector<std::string> streamOptions;
        if (name == "newaudio")
            streamOptions = {"acodec", "apre"};
        else if (name == "newvideo")
            streamOptions = {"vcodec", "vpre", "s", "vf"};
        else if (name == "newsubtitle")
            streamOptions = {"scodec", "spre"};
        else
            continue;
        for (const std::string& option : streamOptions)
            ApplyStreamOption(task, list, option);
        // The new stream's own settings are parsed before the newX option itself.
        task.ParseOption(name, line.Value);
    }
}

} // namespace

void ApplyInputOptions(TFFmpeg& task, const std::string& fileName, TInputOptions& options)
{
    // The file name given is used only when the record has none.
    if (options.FileName.empty())
        options.FileName = fileName;
    // The record is stored at the index the next input will get, that is, the current input count.
    task.SetInputOptions(task.nb_input_files(), options);
    task.ApplyExtOptions(options.ExtOptions, true);
    if (!options.FileFormat.empty())
        task.SetFormat(options.FileFormat);
    task.SetStartTime(options.TimeStart);
    task.SetProgramID(options.ProgramID);
}

bool ApplyOutputOptionsAndOpen(TFFmpeg& task, const std::string& fileName, TOutputOptions& options,
                               const std::function<void()>& bindCustomHook)
{
    if (options.FileName.empty())
        options.FileName = fileName;
    // As for inputs, the index is that of the output about to be opened.
    task.SetOutputOptions(task.nb_output_files(), options);

    TStreamOptionList list = CollectStreamOptions(options);
    ApplyTarget(task, options);
    // The main streams take only the defaults; the text's stream lines stay in the list for the
    // new streams after the open.
    ParseIfSet(task, "acodec", list.Default("acodec"));
    ParseIfSet(task, "vcodec", list.Default("vcodec"));
    ParseIfSet(task, "scodec", list.Default("scodec"));
    for (const char* preset : {"apre", "vpre", "spre"}) {
        const std::string value = list.Default(preset);
        if (!value.empty())
            task.SetPreset(preset, value);
    }
    // The extra option text is applied after the codecs and presets and before the record's
    // numbers; frame size and filters come last of all.
    task.ApplyExtOptions(options.ExtOptions, false);
    ApplyOutputNumbers(task, options);
    ParseIfSet(task, "s", list.Default("s"));
    ParseIfSet(task, "vfilters", list.Default("vf"));
    // The hook is bound only when the record asks for it and a binder was given.
    if (options.CustomHook && bindCustomHook)
        bindCustomHook();
    // On failure no new stream is added; LastErrMsg holds the reason.
    if (task.OpenOutputFile(fileName, options.Join) < 0)
        return false;
    ApplyNewStreams(task, options.ExtOptions, list);
    return true;
}

} // namespace tovrel
