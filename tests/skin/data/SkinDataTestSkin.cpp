/*
 * Builds the shared fixtures of the skin data tests: a skin folder of generated 24-bit BMP
 * pictures with an INI description, zlib bytes and the compressed skin file layout, whole-skin
 * comparisons, and a log of skin-change messages. WriteTestSkin draws every picture first, then
 * fills a TskSkinDescription, saves it to INI and rewrites the SKINCONTROLS list so an entry of
 * unknown kind comes first. ExpectSameSkin compares pixels through ExpectSamePicture and
 * everything else through the text DescriptionText writes. TTempFolder names differ per process
 * and per instance through a counter shared by all instances.
 */
#include "SkinDataTestSkin.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unistd.h>

#include <zlib.h>

#include "platform/vcl/Bitmap.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinCompressedContent.h"
#include "skin/data/SkinCompressedStreams.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinPanelEntries.h"

namespace tovrel::test {
namespace {

// A picture whose pixels encode their position and the seed.
void WritePicture(const std::filesystem::path& file, int width, int height, int seed)
{
    TBitmap bitmap(width, height, TPixelFormat::pf24bit);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Byte 0 depends on x and the seed, byte 1 on y only, byte 2 on both; the casts wrap,
            // so x = 39 with seed 4 gives 277 and stores 21.
            row[x * 3] = std::uint8_t(x * 7 + seed);
            row[x * 3 + 1] = std::uint8_t(y * 11);
            row[x * 3 + 2] = std::uint8_t(x ^ y ^ seed);
        }
    }
    // Written under the names the description lists, so the pictures sit beside the INI that names
    // them.
    bitmap.SaveToFile(file.string());
}

// Creates the derived entry, hands ownership to the list of base pointers and returns the derived
// reference, so callers can set a derived field in the same expression; the reference stays valid
// after push_back because it points at the heap object, not at the vector slot.
template <class Entry, class Base> Entry& AddEntry(std::vector<std::unique_ptr<Base>>& list, const std::string& name)
{
    auto entry = std::make_unique<Entry>(name);
    Entry& ref = *entry;
    list.push_back(std::move(entry));
    return ref;
}

// ASSERT failures here return from this helper only, so the calling test goes on to its next
// comparison.
void ExpectSamePicture(TBitmap& expected, TBitmap& actual, const std::string& what)
{
    ASSERT_EQ(expected.Width(), actual.Width()) << what;
    ASSERT_EQ(expected.Height(), actual.Height()) << what;
    // Empty pictures are compared by size alone; format and rows are not read.
    if (expected.Empty())
        return;
    ASSERT_EQ(expected.PixelFormat(), actual.PixelFormat()) << what;
    // Only the pixel bytes of each row are compared: a 40-pixel 24-bit row is 120 bytes, and
    // anything after them in a scan line is ignored.
    const int rowBytes = expected.Width() * (expected.PixelFormat() == TPixelFormat::pf32bit ? 4 : 3);
    for (int y = 0; y < expected.Height(); ++y)
        ASSERT_EQ(0, std::memcmp(expected.ScanLine(y), actual.ScanLine(y), std::size_t(rowBytes)))
            << what << " row " << y;
}

} // namespace

TTempFolder::TTempFolder(const std::string& name)
{
    // Shared by every instance, so two folders with the same name in one process differ; the
    // process id keeps parallel test processes apart.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tovrel-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears anything left by an earlier run that had the same process id, so the folder starts
    // empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TTempFolder::~TTempFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string WriteTestSkin(const std::filesystem::path& folder, int seed)
{
    WritePicture(folder / "main.bmp", 40, 30, seed);
    // The mask uses a fixed seed, so only the main and active pictures change with `seed`.
    WritePicture(folder / "mask.bmp", 40, 30, 99);
    WritePicture(folder / "active0.bmp", 16, 8, seed + 1);
    WritePicture(folder / "active1.bmp", 5, 3, seed + 2);

    TskSkinDescription skin;
    skin.SkinName = "Test skin " + std::to_string(seed);
    skin.SkinAuthor = "Tovrel tests";
    skin.FPictureName = "main.bmp";
    skin.FMaskName = "mask.bmp";
    skin.FActivePicturesNames = {"active0.bmp", "active1.bmp"};
    skin.LTPoint = {4, 20};
    skin.RTPoint = {36, 20};
    skin.LBPoint = {4, 26};
    skin.RBPoint = {36, 26};
    skin.ClRect = {4, 20, 36, 26};
    skin.BorderW = 4 + seed;
    // Picture indexes count into FActivePicturesNames: 1 is active1.bmp and 0 is active0.bmp.
    skin.LayerFrame.PictureIndex = 1;
    AddEntry<TskDataSkinStdButton>(skin.ObjectList, "closebutton").ActivePictureIndex = 0;
    AddEntry<TskDataSkinButtonControl>(skin.CtrlList, "button").SkinRect = {0, 0, 8, 4};
    AddEntry<TskDataSkinPanelControl>(skin.CtrlList, "panel").PictureIndex = 1;
    // Same name as the button control but of the panel kind, so the list holds a duplicate name.
    AddEntry<TskDataSkinPanelControl>(skin.CtrlList, "button").PictureIndex = 0;

    TskIniFile ini;
    skin.SaveToIniFile(ini);
    // A line of a kind this engine does not know, first in the list.
    std::vector<std::string> lines{"mystery:nosuchkind"};
    // SaveToIniFile wrote one line per control under keys 0 to n-1; they are copied after the
    // unknown line, so each moves up by one key.
    for (int i = 0; i < int(skin.CtrlList.size()); ++i)
        lines.push_back(ini.ReadString("SKINCONTROLS", std::to_string(i), ""));
    // With three controls the count becomes 4 and keys 0 to 3 are rewritten, overwriting the old
    // keys 0 to 2.
    ini.WriteInteger("SKINCONTROLS", "count", int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i)
        ini.WriteString("SKINCONTROLS", std::to_string(i), lines[std::size_t(i)]);
    const std::string iniFile = (folder / "skin.ini").string();
    ini.SaveToFile(iniFile);
    return iniFile;
}

TBytes ZlibBytes(const TBytes& plain)
{
    // compressBound gives the worst-case size; compress2 lowers `size` to what it wrote, and the
    // vector is trimmed to that.
    uLongf size = compressBound(uLong(plain.size()));
    TBytes packed(size);
    EXPECT_EQ(Z_OK, compress2(packed.data(), &size, plain.data(), uLong(plain.size()), 9));
    packed.resize(size);
    return packed;
}

TBytes UnzlibBytes(const TBytes& packed)
{
    TMemoryStream source, plain;
    source.WriteBuffer(packed.data(), std::int64_t(packed.size()));
    // Uses the engine's own decompression with its content cap, so the tests unpack under the same
    // limit as loading.
    DecompressStream(plain, source, kMaxSkinContentSize);
    return plain.Bytes();
}

TBytes SkinFileBytes(std::int32_t version, const TBytes& zlibData)
{
    // Two host-order 32-bit integers, version then stream length: an 8-byte stream gives a 16-byte
    // file whose second field is 8.
    const std::int32_t header[2] = {version, std::int32_t(zlibData.size())};
    TBytes file(sizeof header + zlibData.size());
    std::memcpy(file.data(), header, sizeof header);
    std::copy(zlibData.begin(), zlibData.end(), file.begin() + sizeof header);
    return file;
}

std::string DescriptionText(TskSkinData& skin)
{
    TskIniFile ini;
    skin.SaveToIniFile(ini);
    return ini.GetText();
}

void ExpectSameSkin(TskSkinData& expected, TskSkinData& actual)
{
    EXPECT_EQ(expected.Empty, actual.Empty);
    ExpectSamePicture(*expected.FPicture, *actual.FPicture, "picture");
    ExpectSamePicture(*expected.FInActivePicture, *actual.FInActivePicture, "inactive picture");
    ExpectSamePicture(*expected.FMask, *actual.FMask, "mask");
    ASSERT_EQ(expected.FActivePictures.size(), actual.FActivePictures.size());
    for (std::size_t i = 0; i < expected.FActivePictures.size(); ++i)
        ExpectSamePicture(*expected.FActivePictures[i], *actual.FActivePictures[i], "active " + std::to_string(i));
    // The written description covers every non-picture field, so equal text stands for an equal
    // description.
    EXPECT_EQ(DescriptionText(expected), DescriptionText(actual));
}

void RecordSkinMessage(TSkinMessageLog& log, const std::string& name, const TMessage& message)
{
    switch (message.Msg) {
    case BeforeChangeSkinDataMessage:
    case ChangeSkinDataMessage:
    case AfterChangeSkinDataMessage:
    case ResourceStrDataChangedMessage:
    case SkinnableFormChangedMessage:
    case ShowLayeredBordersChangedMessage: {
        // For these six message numbers WParam is read as the sending skin object; a zero WParam
        // logs SkinEmpty as false.
        const auto* sender = reinterpret_cast<const TskSkinData*>(message.WParam);
        log.push_back({name, message.Msg, message.WParam, message.LParam, sender && sender->Empty});
        break;
    }
    default: break;
    }
}

std::vector<unsigned> Messages(const TSkinMessageLog& log)
{
    std::vector<unsigned> numbers;
    for (const TSkinMessage& m : log)
        numbers.push_back(m.Msg);
    return numbers;
}

std::vector<std::string> Receivers(const TSkinMessageLog& log)
{
    std::vector<std::string> names;
    for (const TSkinMessage& m : log)
        names.push_back(m.Form);
    return names;
}

} // namespace tovrel::test
