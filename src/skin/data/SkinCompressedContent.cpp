/*
 * Packs a skin's pictures and INI text into one stream and unpacks them again. The layout is a
 * version, three flagged BMP files, a count of unflagged active BMP files, then the text up to the
 * stream's end. Readers either decode each BMP or, when only the text is wanted, check its claimed
 * size and seek past it. Pictures of an INI skin folder are loaded by name; a name that would step
 * outside the folder is cut to its file part.
 */
#include "skin/data/SkinCompressedContent.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Streams.h"
#include "skin/data/SkinDescription.h"
#include "skin/data/SkinIniFile.h"

namespace tovrel {
namespace {

// On reading, any flag byte other than kPictureFollows counts as no picture.
constexpr std::uint8_t kPictureFollows = 0;
constexpr std::uint8_t kNoPicture = 1;
// "BM", file size, two reserved words, pixel offset.
constexpr std::int64_t kBmpFileHeaderSize = 14;
// The smallest info header (the 12-byte core header) after the file header.
constexpr std::int64_t kSmallestBmpFile = kBmpFileHeaderSize + 12;

// Active pictures go without a flag, since their count already says how many files follow.
void WritePicture(TStream& stream, TBitmap* picture, bool withFlag)
{
    const bool present = picture && !picture->Empty();
    if (withFlag)
        stream.WriteValue<std::uint8_t>(present ? kPictureFollows : kNoPicture);
    if (present)
        picture->SaveToStream(stream);
}

// The BMP file size its header claims, checked against what the stream holds;
// the stream is left after the 14-byte file header, copied to `header`.
std::int64_t ReadBmpFileHeader(TStream& stream, std::uint8_t (&header)[kBmpFileHeaderSize])
{
    stream.ReadBuffer(header, kBmpFileHeaderSize);
    if (header[0] != 'B' || header[1] != 'M')
        throw EInvalidGraphic("A picture of the compressed skin is not a BMP file");
    // Bytes 2 to 5 hold the size, little-endian: bytes 36 00 01 00 give 54 + 65536 = 65590.
    const std::int64_t fileSize = std::int64_t(header[2]) | std::int64_t(header[3]) << 8 |
                                  std::int64_t(header[4]) << 16 | std::int64_t(header[5]) << 24;
    // The test subtracts 14 from the claim and compares in 64-bit arithmetic, so no four-byte
    // claim can overflow. Any claim under 26 cannot be a BMP.
    if (fileSize < kSmallestBmpFile || fileSize - kBmpFileHeaderSize > stream.Size() - stream.Position())
        throw EReadError("A picture of the compressed skin claims " + std::to_string(fileSize) +
                         " bytes, which the data does not hold");
    return fileSize;
}

// One BMP file, decoded, or (without `decode`) passed over: null then.
std::unique_ptr<TBitmap> ReadOrSkipBmpImage(TStream& stream, bool decode)
{
    if (decode)
        return ReadBmpImage(stream);
    std::uint8_t header[kBmpFileHeaderSize];
    // The header is already consumed, so only the remaining fileSize - 14 bytes are skipped.
    stream.Seek(ReadBmpFileHeader(stream, header) - kBmpFileHeaderSize, soCurrent);
    return nullptr;
}

std::unique_ptr<TBitmap> ReadFlaggedPicture(TStream& stream, bool decode)
{
    if (stream.ReadValue<std::uint8_t>() != kPictureFollows)
        return nullptr;
    return ReadOrSkipBmpImage(stream, decode);
}

std::unique_ptr<TBitmap> LoadBmpFile(const std::string& fileName)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromFile(fileName);
    return bitmap;
}

// The named picture of the folder; null for an empty name.
std::unique_ptr<TBitmap> LoadNamedPicture(const std::string& folder, const std::string& name)
{
    return name.empty() ? nullptr : LoadBmpFile(SkinFolderFile(folder, name));
}

} // namespace

// Defaulted here, where TBitmap is complete, because a unique_ptr<TBitmap> cannot be destroyed
// where the header only declares the class.
TskSkinContent::TskSkinContent() = default;
TskSkinContent::~TskSkinContent() = default;
TskSkinContent::TskSkinContent(TskSkinContent&&) noexcept = default;
TskSkinContent& TskSkinContent::operator=(TskSkinContent&&) noexcept = default;

void WriteSkinContent(TStream& Stream, TBitmap* Picture, TBitmap* inActivePicture, TBitmap* Mask,
                      std::span<TBitmap* const> activePictures, std::string_view iniText)
{
    // The order is fixed: version, three flagged pictures, count, active pictures, text. The text
    // carries no length, so it must come last.
    Stream.WriteValue<std::int32_t>(kSkinStreamVersion);
    WritePicture(Stream, Picture, true);
    WritePicture(Stream, inActivePicture, true);
    WritePicture(Stream, Mask, true);
    Stream.WriteValue<std::int32_t>(std::int32_t(activePictures.size()));
    for (TBitmap* picture : activePictures) {
        // An active picture has no flag to mark it absent, so a null or empty one cannot be
        // written at all.
        if (!picture || picture->Empty())
            throw EWriteError("An empty active picture cannot be stored in a compressed skin");
        WritePicture(Stream, picture, false);
    }
    Stream.WriteBuffer(iniText.data(), std::int64_t(iniText.size()));
}

std::unique_ptr<TBitmap> ReadBmpImage(TStream& Stream)
{
    std::uint8_t header[kBmpFileHeaderSize];
    const std::int64_t fileSize = ReadBmpFileHeader(Stream, header);
    const std::int64_t rest = fileSize - kBmpFileHeaderSize;
    TMemoryStream file;
    // The memory stream holds exactly one file, so the decoder cannot read past it into the next
    // picture or the text.
    file.SetSize(fileSize);
    std::memcpy(file.Memory(), header, kBmpFileHeaderSize);
    Stream.ReadBuffer(file.Memory() + kBmpFileHeaderSize, rest);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(file);
    return bitmap;
}

namespace {

// ReadSkinContent, with the pictures decoded or only passed over.
bool ReadContent(TStream& Stream, TskSkinContent& content, bool decode)
{
    // Reset first so no picture from an earlier read survives, even when the version check returns
    // false.
    content = TskSkinContent{};
    content.Version = Stream.ReadValue<std::int32_t>();
    if (content.Version > kSkinStreamVersion)
        return false;
    content.Picture = ReadFlaggedPicture(Stream, decode);
    content.InActivePicture = ReadFlaggedPicture(Stream, decode);
    content.Mask = ReadFlaggedPicture(Stream, decode);
    // Version 2 streams carry two more flagged pictures here; they are read only to reach the
    // count, then dropped.
    if (content.Version == 2) {
        ReadFlaggedPicture(Stream, decode);
        ReadFlaggedPicture(Stream, decode);
    }
    const std::int32_t count = Stream.ReadValue<std::int32_t>();
    if (count < 0)
        throw EReadError("The compressed skin claims " + std::to_string(count) + " active pictures");
    // In skip mode every picture comes back null, so ActivePictures stays empty while the stream
    // still moves past each file.
    for (std::int32_t i = 0; i < count; ++i)
        if (std::unique_ptr<TBitmap> picture = ReadOrSkipBmpImage(Stream, decode))
            content.ActivePictures.push_back(std::move(picture));
    // Whatever is left is the INI text.
    const std::vector<std::uint8_t> text = Stream.ReadAll();
    content.IniText = TextFromBytes(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    return true;
}

} // namespace

bool ReadSkinContent(TStream& Stream, TskSkinContent& content)
{
    return ReadContent(Stream, content, true);
}

bool ReadSkinIniText(TStream& Stream, std::string& iniText)
{
    TskSkinContent content;
    if (!ReadContent(Stream, content, false))
        return false;
    iniText = std::move(content.IniText);
    return true;
}

namespace {

// A relative name without a ".." step cannot leave the folder.
bool StaysInsideFolder(const std::string& name)
{
    // Empty and absolute names count as outside.
    if (name.empty() || name.front() == '/')
        return false;
    // Steps are split at '/'. Start runs up to size() so a trailing empty step is checked too:
    // "a/../b" fails, while "a/..b" and "..a" pass.
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string SkinFolderFile(const std::string& Folder, const std::string& name)
{
    // A name that would leave the folder keeps only its file part.
    return Folder + (StaysInsideFolder(name) ? name : ExtractFileName(name));
}

TskSkinContent ReadSkinFolderPictures(const std::string& Folder, const TskSkinPictureNames& names)
{
    TskSkinContent content;
    content.Picture = LoadNamedPicture(Folder, names.FPictureName);
    content.InActivePicture = LoadNamedPicture(Folder, names.FInActivePictureName);
    content.Mask = LoadNamedPicture(Folder, names.FMaskName);
    // Active picture names are loaded even when empty, unlike the three named pictures, which
    // LoadNamedPicture skips.
    for (const std::string& name : names.FActivePicturesNames)
        content.ActivePictures.push_back(LoadBmpFile(SkinFolderFile(Folder, name)));
    return content;
}

} // namespace tovrel
