/*
 * Lists the skins embedded in the program and turns their bytes into usable skins. StoredSkinFiles
 * pairs each embedded name with its bytes and a role read from the name's path; the role overload
 * filters that full list. AddStoredSkins unpacks each file of one role into a new item of a
 * compressed skin list. LoadStoredSkin unpacks a single file into a new TskSkinData and gives it
 * the program's string table from StoredStrings.
 */
#include "skin/stored/StoredSkins.h"

#include "embedded/stored_skins.h"
#include "platform/vcl/Streams.h"
#include "skin/data/SkinCompressedSkin.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/stored/StoredStrings.h"

namespace tovrel {
namespace {

// A name under "tools/" is a Tools skin and any other name is a User skin, so "tools/x.skn" gives
// Tools and "x.skn" gives User.
TStoredSkinRole RoleOf(std::string_view fileName)
{
    return fileName.starts_with("tools/") ? TStoredSkinRole::Tools : TStoredSkinRole::User;
}

} // namespace

std::vector<TStoredSkinFile> StoredSkinFiles()
{
    std::vector<TStoredSkinFile> files;
    for (std::string_view name : embedded::stored_skins::Names())
        files.push_back({name, RoleOf(name), *embedded::stored_skins::Find(name)});
    return files;
}

// Rebuilds the full list on each call and keeps the matching files in the same order.
std::vector<TStoredSkinFile> StoredSkinFiles(TStoredSkinRole role)
{
    std::vector<TStoredSkinFile> files;
    for (const TStoredSkinFile& file : StoredSkinFiles())
        if (file.Role == role)
            files.push_back(file);
    return files;
}

void AddStoredSkins(TskCompressedSkinList& list, TStoredSkinRole role)
{
    for (const TStoredSkinFile& file : StoredSkinFiles(role)) {
        TMemoryStream bytes;
        bytes.WriteBuffer(file.Bytes.data(), std::int64_t(file.Bytes.size()));
        TskSkinListItem* item = list.Skins()->Add();
        item->Skin()->LoadFromCompressStream(bytes);
        // With no '/' in the name, rfind gives npos and npos + 1 wraps to 0, so the whole name is
        // kept; "tools/a.skn" gives "a.skn".
        const std::string_view base = file.FileName.substr(file.FileName.rfind('/') + 1);
        item->SetCompressedFileName(std::string(base));
        // The item and its skin carry the same base name.
        item->Skin()->SetCompressedFileName(item->CompressedFileName());
        // Unpacking every stored skin for its name would cost the program's
        // start a third of its time: only a list that is shown reads them.
        item->TakeTextsFromSkin();
    }
}

std::unique_ptr<TskSkinData> LoadStoredSkin(const TStoredSkinFile& file)
{
    TMemoryStream bytes;
    bytes.WriteBuffer(file.Bytes.data(), std::int64_t(file.Bytes.size()));
    // The bytes are first unpacked into a stored skin on the stack, and the skin data is then
    // loaded from that object.
    TskCompressedStoredSkin stored(nullptr);
    stored.LoadFromCompressStream(bytes);
    auto data = std::make_unique<TskSkinData>(nullptr);
    data->LoadCompressedStoredSkin(&stored);
    // The table is created with the skin data as its owner.
    data->SetResourceStrData(CreateStoredStringTable(data.get()));
    return data;
}

} // namespace tovrel
