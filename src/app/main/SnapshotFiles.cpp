/*
 * Maps the snapshot types to their stored names and extensions through one table. It reads and
 * repairs the [SnapShot] keys of option.ini, picks the next unused numbered file name, and encodes
 * a picture in the chosen format. ResolveSnapshotFolder writes the default folder back when the
 * key is unset or unusable. ResolveSnapshotType writes "BMP" back for any value it cannot parse.
 */
#include "app/main/SnapshotFiles.h"

#include "app/options/OptionIni.h"
#include "platform/gdi/codecs/BmpCodec.h"
#include "platform/gdi/codecs/GifCodec.h"
#include "platform/gdi/codecs/ImageCodec.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "platform/gdi/codecs/PngCodec.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Paths.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tovrel {

namespace {

constexpr std::string_view kSection = "SnapShot";
constexpr int kJpegQuality = 90;

struct TTypeNames {
    TSnapshotType Type;
    std::string_view Name, Extension;
};
// NamesOf dereferences the search result directly, so it relies on every TSnapshotType value
// having a row here.
constexpr std::array<TTypeNames, 4> kTypes{{{TSnapshotType::Bmp, "BMP", ".bmp"},
                                            {TSnapshotType::Jpg, "JPG", ".jpg"},
                                            {TSnapshotType::Gif, "GIF", ".gif"},
                                            {TSnapshotType::Png, "PNG", ".png"}}};

const TTypeNames& NamesOf(TSnapshotType type)
{
    return *std::find_if(kTypes.begin(), kTypes.end(), [type](const TTypeNames& t) { return t.Type == type; });
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The characters go through unsigned char before tolower, so bytes above 127 in a UTF-8 name
    // are passed in range.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

} // namespace

std::string_view SnapshotTypeName(TSnapshotType type)
{
    return NamesOf(type).Name;
}

std::string_view SnapshotExtension(TSnapshotType type)
{
    return NamesOf(type).Extension;
}

std::optional<TSnapshotType> ParseSnapshotType(std::string_view text)
{
    for (const TTypeNames& t : kTypes)
        if (t.Name == text)
            return t.Type;
    return std::nullopt;
}

std::optional<std::string> StoredSnapshotFolder(TOptionIni& ini)
{
    std::string folder = ini.Read(kSection, "Dir");
    if (IsUnsetOption(folder))
        return std::nullopt;
    // An overlong path, or one with a zero byte, is noted once for the user and then treated like
    // an unset key.
    if (!IsUsablePath(folder)) {
        ini.NoteUnusable(kSection, "Dir");
        return std::nullopt;
    }
    return folder;
}

std::optional<std::string> ResolveSnapshotFolder(TOptionIni& ini)
{
    // A stored folder that cannot be created gives nothing and is not replaced. Only an unset or
    // unusable key falls through to the default, which is stored only after it has been created.
    if (const std::optional<std::string> folder = StoredSnapshotFolder(ini))
        return ForceDirectories(*folder) ? folder : std::nullopt;
    const std::string folder = DefaultSnapshotFolder();
    if (!ForceDirectories(folder))
        return std::nullopt;
    ini.Write(kSection, "Dir", folder);
    return folder;
}

TSnapshotType ResolveSnapshotType(TOptionIni& ini)
{
    const std::string stored = ini.Read(kSection, "Picture");
    if (const auto type = ParseSnapshotType(stored))
        return *type;
    // An empty or "Error" value is replaced silently. Only a real unrecognised value, such as
    // "bmp" or "TIFF", is reported.
    if (!IsUnsetOption(stored))
        ini.NoteUnusable(kSection, "Picture");
    ini.Write(kSection, "Picture", SnapshotTypeName(TSnapshotType::Bmp));
    return TSnapshotType::Bmp;
}

std::string NextSnapshotName(const std::string& folder, std::string_view playingFile, TSnapshotType type)
{
    // For example, folder "/snaps", playing file "/v/clip.mp4" and Png give "/snaps/clip_1.png",
    // or "clip_2.png" when that one exists.
    const std::string base = ChangeFileExt(ExtractFileName(playingFile), "");
    const std::string prefix = IncludeTrailingPathDelimiter(folder) + base + "_";
    // The loop ends only on a free name. It probes the existing files one by one, so its cost
    // grows with the snapshots already taken.
    for (int n = 1;; ++n) {
        std::string name = prefix + std::to_string(n) + std::string(SnapshotExtension(type));
        if (!FileExists(name))
            return name;
    }
}

TSnapshotType SnapshotTypeForName(std::string_view fileName)
{
    const std::string extension = Lower(ExtractFileExt(fileName));
    // ".jpeg" has no row in the table, so it is matched before the loop. The lower-casing makes
    // ".PNG" map to Png.
    if (extension == ".jpeg")
        return TSnapshotType::Jpg;
    for (const TTypeNames& t : kTypes)
        if (t.Extension == extension)
            return t.Type;
    return TSnapshotType::Jpg;
}

void WriteSnapshot(const TSurface& picture, const std::string& fileName, TSnapshotType type)
{
    // Each case encodes the whole picture in memory before the file is written. JPEG always uses
    // the fixed quality above.
    switch (type) {
    case TSnapshotType::Bmp: WriteImageFileBytes(fileName, EncodeBmp(picture)); return;
    case TSnapshotType::Jpg: WriteImageFileBytes(fileName, EncodeJpeg(picture, kJpegQuality)); return;
    case TSnapshotType::Gif: WriteImageFileBytes(fileName, EncodeGif(picture)); return;
    case TSnapshotType::Png: WriteImageFileBytes(fileName, EncodePng(picture, false)); return;
    }
}

} // namespace tovrel
