// Loading and saving of TskSkinData: INI skin folders, compressed skin files
// and stored skins. Every load reads the whole skin first and only then
// announces and applies it (ApplySkin).
#include <algorithm>

#include "platform/rtl/Files.h"
#include "platform/rtl/Paths.h"
#include "platform/vcl/Bitmap.h"
#include "skin/data/SkinCompressedContent.h"
#include "skin/data/SkinCompressedSkin.h"
#include "skin/data/SkinData.h"

namespace tovrel {
namespace {

// Writes a picture under its stored name into the folder, where loading the
// folder looks for it.
void StorePicture(TBitmap& picture, const std::string& folder, const std::string& name)
{
    // Nothing is written for a picture slot that holds no image, or whose stored name has no file
    // part (an empty name, for example).
    if (picture.Empty() || ExtractFileName(name).empty())
        return;
    // The directory of the resulting path is created first, along with any missing parents, so the
    // save has a folder to write into.
    const std::string file = SkinFolderFile(folder, name);
    ForceDirectories(ExtractFilePath(file));
    picture.SaveToFile(file);
}

} // namespace

void TskSkinData::LoadFromFile(const std::string& FileName)
{
    TskIniFile ini;
    ini.LoadFromFile(FileName);
    // If the text lacks any required section, the current skin is left untouched and nothing is
    // announced.
    if (!CheckSkinFile(ini))
        return;
    TskSkinDescription description;
    description.LoadFromIniFile(ini);
    // Pictures are looked up in the INI file's own folder, by the names the description has just
    // read.
    TskSkinContent content =
        ReadSkinFolderPictures(ExtractFilePath(FileName), static_cast<const TskSkinPictureNames&>(description));
    ApplySkin(content, description);
}

void TskSkinData::LoadCompressedStoredSkin(TskCompressedStoredSkin* AStoredSkin)
{
    // A null or empty stored skin is ignored.
    if (!AStoredSkin || AStoredSkin->Empty())
        return;
    TMemoryStream data;
    AStoredSkin->DeCompressToStream(data);
    // Rewound so that ReadSkinContent starts at the first decompressed byte.
    data.SetPosition(0);
    TskSkinContent content;
    if (!ReadSkinContent(data, content))
        return;
    TskSkinDescription description;
    // The INI text comes from the decompressed content, and unlike LoadFromFile no CheckSkinFile
    // test runs here.
    description.LoadFromIniFile(TskIniFile(content.IniText));
    ApplySkin(content, description);
}

void TskSkinData::LoadFromCompressedFile(const std::string& FileName)
{
    TskCompressedStoredSkin stored(this);
    stored.LoadFromCompressFile(FileName);
    // An empty result from the file leaves the current skin as it is.
    if (!stored.Empty())
        LoadCompressedStoredSkin(&stored);
}

void TskSkinData::SaveToCompressedFile(const std::string& FileName)
{
    TskCompressedStoredSkin stored(nullptr);
    stored.LoadFromSkinData(this);
    stored.SaveToCompressFile(FileName);
}

void TskSkinData::SaveToFile(const std::string& FileName)
{
    TskIniFile ini;
    // The existing file is read first, so sections that the writer does not erase are kept in it.
    ini.LoadFromFile(FileName);
    SaveToIniFile(ini);
    ini.SaveToFile(FileName);
}

void TskSkinData::StoreToDisk(const std::string& AFileName)
{
    SaveToFile(AFileName);
    const std::string folder = ExtractFilePath(AFileName);
    StorePicture(*FPicture, folder, FPictureName);
    StorePicture(*FInActivePicture, folder, FInActivePictureName);
    StorePicture(*FMask, folder, FMaskName);
    // Only pairs that have both a picture and a name are stored: 3 pictures and 2 names store 2.
    const std::size_t count = std::min(FActivePictures.size(), FActivePicturesNames.size());
    for (std::size_t i = 0; i < count; ++i)
        StorePicture(*FActivePictures[i], folder, FActivePicturesNames[i]);
}

} // namespace tovrel
