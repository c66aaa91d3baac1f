/*
 * Holds one compressed skin as bytes in a component. It fills them from an INI skin folder, from
 * live skin data or from a compressed file; the first two write the content stream and compress it
 * into FCompressedStream. A compressed file holds a version, a byte length and the compressed
 * bytes, the form SaveToCompressStream writes. DeCompressToStream unpacks the bytes again,
 * refusing more than kMaxSkinContentSize.
 */
#include "skin/data/SkinCompressedSkin.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/rtl/Paths.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "skin/data/SkinCompressedContent.h"
#include "skin/data/SkinCompressedStreams.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinIniFile.h"

namespace tovrel {
namespace {

std::string ReadFileText(const std::string& fileName)
{
    // A file that cannot be opened yields an empty string.
    std::ifstream in(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Non-owning pointers, valid only while the owning vector lives.
std::vector<TBitmap*> PicturePointers(const std::vector<std::unique_ptr<TBitmap>>& pictures)
{
    std::vector<TBitmap*> pointers;
    for (const auto& picture : pictures)
        pointers.push_back(picture.get());
    return pointers;
}

} // namespace

TskCompressedStoredSkin::TskCompressedStoredSkin(TComponent* AOwner) : TComponent(AOwner) {}

void TskCompressedStoredSkin::DefineProperties(TFiler* Filer)
{
    DefineTextProperty(Filer, "FileName", FFileName);
    DefineTextProperty(Filer, "CompressedFileName", FCompressedFileName);
    DefineTextProperty(Filer, "Description", FDescription);
    // The compressed bytes are always written, even when there are none.
    Filer->DefineBinaryProperty(
        "CompressedData",
        [this](TStream& S) {
            FCompressedStream.Clear();
            FCompressedStream.CopyFrom(S, S.Size());
        },
        [this](TStream& S) { S.WriteBuffer(FCompressedStream.Memory(), FCompressedStream.Size()); }, true);
}

void TskCompressedStoredSkin::Store(TMemoryStream& content)
{
    // Cleared first so the new compressed bytes replace the old ones rather than follow them.
    FCompressedStream.Clear();
    CompressStream(content, FCompressedStream);
}

void TskCompressedStoredSkin::LoadFromIniFile(const std::string& AFileName)
{
    const std::string text = ReadFileText(AFileName);
    const TskIniFile ini(text);
    // An INI the check rejects leaves the stored skin as it was, since clearing comes only after.
    if (!CheckSkinFile(ini))
        return;
    FCompressedStream.Clear();
    TskSkinPictureNames names;
    names.LoadFromFile(ini);
    // Pictures are looked up in the INI file's own folder.
    TskSkinContent pictures = ReadSkinFolderPictures(ExtractFilePath(AFileName), names);
    TMemoryStream content;
    WriteSkinContent(content, pictures.Picture.get(), pictures.InActivePicture.get(), pictures.Mask.get(),
                     PicturePointers(pictures.ActivePictures), TextFromBytes(text));
    Store(content);
}

void TskCompressedStoredSkin::LoadFromSkinData(TskSkinData* ASkinData)
{
    // Cleared before anything else, so a failure while writing leaves the skin empty.
    FCompressedStream.Clear();
    TskIniFile ini;
    ASkinData->SaveToIniFile(ini);
    TMemoryStream content;
    WriteSkinContent(content, ASkinData->FPicture.get(), ASkinData->FInActivePicture.get(), ASkinData->FMask.get(),
                     PicturePointers(ASkinData->FActivePictures), ini.GetText());
    Store(content);
}

void TskCompressedStoredSkin::LoadFromCompressStream(TStream& Stream)
{
    FCompressedStream.Clear();
    // Reads from the start of the stream, wherever its position stood.
    Stream.SetPosition(0);
    const std::int32_t version = Stream.ReadValue<std::int32_t>();
    // A newer version leaves the skin empty without raising.
    if (version > kSkinStreamVersion)
        return;
    const std::int32_t length = Stream.ReadValue<std::int32_t>();
    // Checked against the bytes left, so a damaged header cannot ask for more than the file holds.
    if (length < 0 || length > Stream.Size() - Stream.Position())
        throw EReadError("The compressed skin claims " + std::to_string(length) +
                         " bytes of data, which the file does not hold");
    // A count of 0 would copy the whole stream.
    if (length > 0)
        FCompressedStream.CopyFrom(Stream, length);
}

void TskCompressedStoredSkin::LoadFromCompressFile(const std::string& AFileName)
{
    FCompressedStream.Clear();
    TFileStream file(AFileName, fmOpenRead | fmShareDenyWrite);
    LoadFromCompressStream(file);
}

void TskCompressedStoredSkin::SaveToCompressStream(TStream& Stream)
{
    Stream.WriteValue<std::int32_t>(kSkinStreamVersion);
    // Outer header: version, then the byte count of the data that follows.
    Stream.WriteValue<std::int32_t>(std::int32_t(FCompressedStream.Size()));
    if (FCompressedStream.Size() > 0)
        Stream.WriteBuffer(FCompressedStream.Memory(), FCompressedStream.Size());
}

void TskCompressedStoredSkin::SaveToCompressFile(const std::string& AFileName)
{
    // An empty skin creates no file and leaves any existing one untouched.
    if (Empty())
        return;
    TFileStream file(AFileName, fmCreate);
    SaveToCompressStream(file);
}

void TskCompressedStoredSkin::DeCompressToStream(TMemoryStream& S)
{
    // Refuses content above kMaxSkinContentSize, so a small blob cannot unpack into gigabytes.
    DecompressStream(S, FCompressedStream, kMaxSkinContentSize);
}

void TskCompressedStoredSkin::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TskCompressedStoredSkin*>(source);
    if (!other) {
        TComponent::Assign(source);
        return;
    }
    // Without this, clearing our own stream would erase the source bytes before they are copied.
    if (other == this)
        return;
    FFileName = other->FFileName;
    FCompressedFileName = other->FCompressedFileName;
    FDescription = other->FDescription;
    FCompressedStream.Clear();
    const auto& bytes = other->FCompressedStream.Bytes();
    if (!bytes.empty())
        FCompressedStream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
}

} // namespace tovrel
