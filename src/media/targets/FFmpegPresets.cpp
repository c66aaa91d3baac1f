/*
 * Applies option presets to a job: built-in presets come from an embedded table, and any other
 * preset comes from a file. ApplyPreset tries the exact built-in name, then the name prefixed by
 * the pending codec, then a file, and hands the text to ApplyPresetText. ApplyPresetText
 * normalizes line ends and passes each non-blank line to ApplyLine. ApplyLine sends codec keys
 * through ParseOption and every other key through TranslatePresetOption and SetAVOption. The
 * built-in table is parsed once and cached by BuiltInPresets.
 */
#include "media/targets/FFmpegPresets.h"

#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegUtils.h"
#include "media/targets/FFmpegPresetsX264.h"
#include "media/targets/FFmpegTargetsData.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

namespace tovrel {

namespace {

// Each row's first cell is the preset name, and each later non-empty cell becomes a "header=value"
// line. For example, header {name, crf, me} and row {fast, 23, ""} give the preset "fast" with the
// text "crf=23\n".
std::vector<TOptionsPreset> ReadBuiltInPresets()
{
    const TMediaTable& table = EmbeddedMediaTable("x264_presets.tsv");
    std::vector<TOptionsPreset> presets;
    for (const std::vector<std::string>& row : table.Rows) {
        TOptionsPreset preset{row[0], {}};
        for (std::size_t key = 1; key < row.size(); ++key)
            if (!row[key].empty())
                preset.Value += table.Header[key] + "=" + row[key] + "\n";
        presets.push_back(std::move(preset));
    }
    return presets;
}

// The pending codec whose name goes before the preset's, by the option's
// first letter; the subtitle codec stands in for any kind without one.
std::string CodecPrefixedName(const TCustomFFmpeg& job, const std::string& optionName, const std::string& presetName)
{
    // The caller must pass a non-empty option name; ApplyPreset checks this before calling.
    const char kind = optionName[0];
    std::string codec;
    if (kind == 'v' && !job.Fvideo_codec_name.empty())
        codec = job.Fvideo_codec_name;
    else if (kind == 'a' && !job.Faudio_codec_name.empty())
        codec = job.Faudio_codec_name;
    else if (!job.Fsubtitle_codec_name.empty())
        codec = job.Fsubtitle_codec_name;
    // For example, "vpre" with video codec "libx264" and preset "fast" gives "libx264-fast"; with
    // no codec pending, the name is returned as given.
    return codec.empty() ? presetName : codec + "-" + presetName;
}

// Throws FFmpegException when the file is missing, cannot be opened or fails while being read;
// otherwise returns the whole content.
std::string ReadPresetFile(const std::string& fileName)
{
    if (!FileExists(fileName))
        throw FFmpegException(Format("Preset \"%s\" not found", fileName));
    bool special = false;
    const int fd = OpenFileForReading(fileName, special);
    // The flag filled in by OpenFileForReading picks between the special-file message and the
    // system error text.
    if (fd < 0)
        throw FFmpegException(
            Format("Cannot open file \"%s\". %s", fileName,
                   special ? "Not a preset file but a named pipe, device or socket" : std::strerror(errno)));
    // Once fdopen succeeds, fclose owns and closes the descriptor.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), std::fclose);
    if (!file) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(fd);
        throw FFmpegException(Format("Cannot open file \"%s\". %s", fileName, std::strerror(error)));
    }
    // An empty file gives an empty preset.
    std::string text;
    char chunk[4096];
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get()))
        text.append(chunk, read);
    // fread returning 0 ends the loop on both end of file and error, so ferror tells the two
    // apart.
    if (std::ferror(file.get()))
        throw FFmpegException(Format("Cannot read file \"%s\"", fileName));
    return text;
}

// Splits the line at the first "=", so "a=b=c" gives key "a" and value "b=c". A line without "="
// has an empty value and is rejected.
void ApplyLine(TCustomFFmpeg& job, const std::string& presetName, const std::string& line)
{
    const auto equals = line.find('=');
    const std::string key = equals == std::string::npos ? line : line.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    if (key.empty() || value.empty())
        throw FFmpegException(Format("%s: Invalid syntax: \"%s\"", presetName, line));
    for (const char* codecKey : {"acodec", "vcodec", "scodec"})
        if (SameText(key, codecKey)) {
            // The canonical lower-case key is passed, not the spelling found in the line.
            job.ParseOption(codecKey, value);
            return;
        }
    // One preset line may expand into several options, and the first one SetAVOption rejects stops
    // the whole preset. Options set earlier stay applied.
    for (const TPresetOption& option : TranslatePresetOption(key, value))
        if (!job.SetAVOption(option.Name, option.Value))
            throw FFmpegException(Format("%s: Invalid option or argument: \"%s\", parsed as \"%s\" = \"%s\"",
                                         presetName, line, key, value));
}

} // namespace

const std::vector<TOptionsPreset>& BuiltInPresets()
{
    // The function-local static is built on the first call, and the language makes that
    // initialization thread-safe.
    static const std::vector<TOptionsPreset> kPresets = ReadBuiltInPresets();
    return kPresets;
}

std::string FindBuiltInPreset(const std::string& name)
{
    for (const TOptionsPreset& preset : BuiltInPresets())
        if (SameText(preset.Name, name))
            return preset.Value;
    // An empty result means "not found", so a built-in preset whose text is empty is treated as
    // missing.
    return {};
}

void ApplyPreset(TCustomFFmpeg& job, const std::string& optionName, const std::string& presetName)
{
    if (optionName.empty() || presetName.empty())
        return;
    std::string usedName = presetName;
    std::string text;
    // File presets ("f" options) skip the built-in lookup and read the file named by presetName
    // directly.
    if (optionName[0] != 'f') {
        text = FindBuiltInPreset(presetName);
        if (text.empty()) {
            usedName = CodecPrefixedName(job, optionName, presetName);
            text = FindBuiltInPreset(usedName);
        }
    }
    if (text.empty())
        text = ReadPresetFile(presetName);
    // usedName is what error messages show. It becomes the prefixed name once the exact built-in
    // lookup has failed.
    ApplyPresetText(job, usedName, text);
}

void ApplyPresetText(TCustomFFmpeg& job, const std::string& presetName, const std::string& text)
{
    // After trimming, each CR and each CRLF becomes a single LF, so "a=1\r\nb=2\rc=3" yields three
    // lines.
    std::string lines = Trim(text);
    std::string normalized;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\r') {
            normalized += '\n';
            if (i + 1 < lines.size() && lines[i + 1] == '\n')
                ++i;
        } else {
            normalized += lines[i];
        }
    }
    std::istringstream stream(normalized);
    // Lines are applied in order, so an error leaves the lines before it in effect.
    for (std::string line; std::getline(stream, line);) {
        line = Trim(line);
        if (!line.empty())
            ApplyLine(job, presetName, line);
    }
}

} // namespace tovrel
