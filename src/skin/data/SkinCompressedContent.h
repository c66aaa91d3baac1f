#pragma once
// What a compressed skin holds once unpacked: the inner version, the main,
// inactive and mask pictures each behind a flag byte, the numbered active
// pictures and the INI description as text. Pictures are whole BMP files.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

class TBitmap;
class TStream;
struct TskSkinPictureNames;

// Inner and outer version the writer puts down; readers take up to this one.
constexpr int kSkinStreamVersion = 3;
// Unpacked skins larger than this are refused: no skin comes near it, and a
// small file must not be able to claim gigabytes.
constexpr std::int64_t kMaxSkinContentSize = 256ll * 1024 * 1024;

struct TskSkinContent {
    int Version = kSkinStreamVersion;
    // Null where the flag said "no picture".
    std::unique_ptr<TBitmap> Picture;
    std::unique_ptr<TBitmap> InActivePicture;
    std::unique_ptr<TBitmap> Mask;
    std::vector<std::unique_ptr<TBitmap>> ActivePictures;
    std::string IniText;

    TskSkinContent();
    ~TskSkinContent();
    TskSkinContent(TskSkinContent&&) noexcept;
    TskSkinContent& operator=(TskSkinContent&&) noexcept;
};

// Writes version 3: flag 1 for a null or empty picture, else 0 and the BMP file.
void WriteSkinContent(TStream& Stream, TBitmap* Picture, TBitmap* inActivePicture, TBitmap* Mask,
                      std::span<TBitmap* const> activePictures, std::string_view iniText);

// Reads from the stream's position to its end. Returns false, having read only
// the version, when the version is above 3 (every lower one, a negative one
// too, is read as version 3). A picture that runs past the end, a negative
// picture count or a damaged BMP raise EReadError or EInvalidGraphic. A version 2 stream's two extra pictures are
// read and dropped.
bool ReadSkinContent(TStream& Stream, TskSkinContent& content);

// As ReadSkinContent, but only the description text: each picture's size is
// checked against the data and the picture passed over, not decoded.
bool ReadSkinIniText(TStream& Stream, std::string& iniText);

// Reads one BMP file: exactly the bytes its header counts, no more.
std::unique_ptr<TBitmap> ReadBmpImage(TStream& Stream);

// The file of a picture of an INI skin folder (Folder ends with a separator):
// folder + name, or folder + the name's file part where the name would reach
// outside the folder (absolute, or with a ".." step); writing a skin to a
// folder and reading it back both use it.
std::string SkinFolderFile(const std::string& Folder, const std::string& name);

// The pictures an INI skin folder names (Folder ends with a separator); a
// missing or damaged file raises.
TskSkinContent ReadSkinFolderPictures(const std::string& Folder, const TskSkinPictureNames& names);

} // namespace tovrel
