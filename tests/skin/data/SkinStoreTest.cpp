// Compressed skins: the byte layout, packing and unpacking, damaged files,
// and the zlib streams' rules.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "SkinDataTestSkin.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ControlTestSupport.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Filer.h"
#include "platform/vcl/Streams.h"
#include "skin/data/SkinCompressedContent.h"
#include "skin/data/SkinCompressedSkin.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinCompressedStreams.h"
#include "skin/data/SkinIniFile.h"

namespace tovrel::test {
namespace {

// Reads the whole file as bytes; a missing file gives an empty vector.
std::vector<std::uint8_t> FileBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call reads it.
    std::ofstream(fileName, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t value;
    // memcpy reads host byte order without alignment concerns; the offset must leave four bytes in
    // range.
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

// SetUp loads the seed-4 test skin from its folder, packs it to skin.skn and keeps the packed
// bytes, so each test starts from the same skin object and file.
class SkinStoreTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        skin.LoadFromFile(WriteTestSkin(folder.Path(), 4));
        skin.SaveToCompressedFile(folder.File("skin.skn"));
        packed = FileBytes(folder.File("skin.skn"));
    }

    // Declared first, so it is created before and removed after the skin that reads from it.
    TTempFolder folder{"skinstore"};
    TskSkinData skin{nullptr};
    std::vector<std::uint8_t> packed;
    TSkinMessageLog log;
};

TEST_F(SkinStoreTest, PackedSkinUnpacksToTheSameSkin)
{
    TskSkinData fromFile(nullptr);
    fromFile.LoadFromCompressedFile(folder.File("skin.skn"));
    ExpectSameSkin(skin, fromFile);

    // Packing the folder itself gives the same skin as packing the loaded object.
    TskCompressedStoredSkin stored(nullptr);
    // Packs straight from the INI folder, without a TskSkinData in between.
    stored.LoadFromIniFile(folder.File("skin.ini"));
    TskSkinData fromFolder(nullptr);
    fromFolder.SetCompressedStoredSkin(&stored);
    ExpectSameSkin(skin, fromFolder);

    // A stored skin streamed as a list item's "Skin" property reads back whole.
    TMemoryStream property;
    stored.SaveToCompressStream(property);
    TskCompressedStoredSkin copy(nullptr);
    copy.LoadFromCompressStream(property);
    // Compressed bytes are compared exactly, so the property stream carries them unchanged.
    EXPECT_EQ(stored.CompressedData().Bytes(), copy.CompressedData().Bytes());
}

namespace {

// A form's stored skin "Stored" and skin list "Skins".
struct TStoredSkinsForm {
    // Both components take the form as owner and get names before any streaming.
    TStoredSkinsForm() : stored(new TskCompressedStoredSkin(&form)), list(new TskCompressedSkinList(&form))
    {
        stored->SetName("Stored");
        list->SetName("Skins");
    }
    std::vector<std::uint8_t> Written()
    {
        TMemoryStream stream;
        TWriter(stream).WriteComponent(&form);
        return stream.Bytes();
    }
    void Read(const std::vector<std::uint8_t>& bytes)
    {
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        // Rewound so the reader starts at the first written byte.
        stream.SetPosition(0);
        TReader(stream).ReadComponent(&form);
    }
    TComponent form{nullptr};
    TskCompressedStoredSkin* stored;
    TskCompressedSkinList* list;
};

} // namespace

TEST_F(SkinStoreTest, StoredSkinsTravelThroughTheComponentStream)
{
    TStoredSkinsForm source;
    source.stored->LoadFromIniFile(folder.File("skin.ini"));
    source.stored->SetFileName("skin.ini");
    source.stored->SetDescription("the test skin");
    TskSkinListItem* first = source.list->Skins()->Add();
    first->Skin()->Assign(source.stored);
    first->SetName("first");
    first->SetDescription("packed");
    // The second item gets only a file name: no name and no skin.
    source.list->Skins()->Add()->SetCompressedFileName("none.skn");

    TStoredSkinsForm copy;
    // This item exists before reading; afterwards the list holds the two items read, not three.
    copy.list->Skins()->Add()->Skin()->Assign(source.stored); // replaced by what is read
    copy.Read(source.Written());
    EXPECT_EQ(source.stored->CompressedData().Bytes(), copy.stored->CompressedData().Bytes());
    EXPECT_EQ("skin.ini", copy.stored->FileName());
    EXPECT_EQ("the test skin", copy.stored->Description());
    ASSERT_EQ(2, copy.list->Skins()->Count());
    const TskSkinListItem* item = copy.list->Skins()->Items(0);
    EXPECT_EQ("first", item->Name());
    EXPECT_EQ("packed", item->Description());
    EXPECT_EQ(source.stored->CompressedData().Bytes(), item->Skin()->CompressedData().Bytes());
    // The unnamed item reads back with the name skSkin1.
    EXPECT_EQ("skSkin1", copy.list->Skins()->Items(1)->Name());
    EXPECT_EQ("none.skn", copy.list->Skins()->Items(1)->CompressedFileName());
    EXPECT_TRUE(copy.list->Skins()->Items(1)->Skin()->Empty());
    // The skin read back is the same skin.
    TskSkinData fromStream(nullptr);
    fromStream.SetCompressedStoredSkin(copy.stored);
    ExpectSameSkin(skin, fromStream);
}

TEST_F(SkinStoreTest, DamagedComponentStreamsRaiseAReadError)
{
    TStoredSkinsForm source;
    source.stored->LoadFromIniFile(folder.File("skin.ini"));
    source.list->Skins()->Add()->Skin()->Assign(source.stored);
    const std::vector<std::uint8_t> good = source.Written();
    // The item's "Skin": its name, the binary tag and the property's length,
    // then version 3 and the data length.
    const std::uint8_t property[] = {4, 0, 0, 0, 'S', 'k', 'i', 'n', 5};
    const auto at =
        std::size_t(std::search(good.begin(), good.end(), std::begin(property), std::end(property)) - good.begin());
    ASSERT_LT(at, good.size());
    // The pattern is 9 bytes, then 4 for the property length and 4 for the version, so skinLength
    // is the offset of the data length field; the check below reads version 3 just before it.
    const std::size_t skinLength = at + sizeof property + 4 + 4;
    ASSERT_EQ(3, Int32At(good, skinLength - 4));
    struct Damage {
        const char* Name;
        std::function<void(std::vector<std::uint8_t>&)> Apply;
    };
    // Cutting at a third lands in the stored skin's data, cutting ten bytes ends inside the list,
    // and the last two make the data length one too long or negative.
    const Damage damages[] = {
        {"cut inside the stored skin's data", [](auto& b) { b.resize(b.size() / 3); }},
        {"cut inside the list", [](auto& b) { b.resize(b.size() - 10); }},
        {"a skin length past its property", [&](auto& b) { PutInt32(b, skinLength, Int32At(b, skinLength) + 1); }},
        {"a negative skin length", [&](auto& b) { PutInt32(b, skinLength, -1); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.Name);
        std::vector<std::uint8_t> bytes = good;
        d.Apply(bytes);
        TStoredSkinsForm copy;
        EXPECT_THROW(copy.Read(bytes), EReadError);
        // Even after a throw the form must not be left in the loading state.
        EXPECT_FALSE(copy.form.ComponentState().Contains(csLoading));
    }
}

TEST_F(SkinStoreTest, FileLayoutIsVersionLengthAndOneZlibStream)
{
    ASSERT_GT(packed.size(), 10u);
    // Version 3 at offset 0 and the zlib stream's length at 4, which is the file size less the 8
    // header bytes.
    EXPECT_EQ(3, Int32At(packed, 0));
    EXPECT_EQ(std::int32_t(packed.size() - 8), Int32At(packed, 4));
    // 0x78 opens a zlib header; the next byte depends on the compression level, 0xDA at level 9.
    EXPECT_EQ(0x78, packed[8]);
    EXPECT_EQ(0xDA, packed[9]); // level 9

    const std::vector<std::uint8_t> plain = UnzlibBytes({packed.begin() + 8, packed.end()});
    std::size_t at = 0;
    EXPECT_EQ(3, Int32At(plain, at));
    at += 4;
    // Each image is a BMP whose width sits at offset 18 and whose total size at offset 2, which
    // moves `at` past it.
    const auto expectImage = [&](int width, const char* what) {
        ASSERT_EQ('B', plain[at]) << what;
        ASSERT_EQ('M', plain[at + 1]) << what;
        EXPECT_EQ(width, Int32At(plain, at + 18)) << what;
        at += std::size_t(Int32At(plain, at + 2));
    };
    // A flag byte precedes each of the three fixed pictures: 0 means a BMP follows, 1 means none.
    EXPECT_EQ(0, plain[at++]);
    expectImage(40, "main");
    EXPECT_EQ(1, plain[at++]); // no inactive picture, no image
    EXPECT_EQ(0, plain[at++]);
    expectImage(40, "mask");
    // The active pictures follow their 32-bit count with no flag bytes, then the INI text fills
    // the rest.
    EXPECT_EQ(2, Int32At(plain, at));
    at += 4;
    expectImage(16, "active 0");
    expectImage(5, "active 1");
    const std::string text(plain.begin() + std::ptrdiff_t(at), plain.end());
    EXPECT_TRUE(text.starts_with("[VERSION]\r\n")) << text.substr(0, 40);
    EXPECT_NE(std::string::npos, text.find("skinname=Test skin 4\r\n"));
}

// Files whose outer version is above 3 are no skin: nothing changes and
// nothing is raised.
TEST_F(SkinStoreTest, UnknownOuterVersionLeavesTheSkinAlone)
{
    TskSkinData target(nullptr);
    target.LoadFromFile(folder.File("skin.ini"));
    // Created only after `target` was loaded, so any message from the later loads would show in
    // the log.
    TRecorderForm form(nullptr, "form", log);
    // Versions 4 and 100 leave the stored skin empty and the loaded skin unchanged.
    for (std::int32_t version : {4, 100}) {
        std::vector<std::uint8_t> file = packed;
        PutInt32(file, 0, version);
        WriteBytes(folder.File("other.skn"), file);
        TskCompressedStoredSkin stored(nullptr);
        stored.LoadFromCompressFile(folder.File("other.skn"));
        EXPECT_TRUE(stored.Empty()) << version;
        EXPECT_NO_THROW(target.LoadFromCompressedFile(folder.File("other.skn"))) << version;
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(target.Empty);

    // Every version up to 3 is read, a negative one too.
    for (std::int32_t version : {-1, -3}) {
        std::vector<std::uint8_t> file = packed;
        PutInt32(file, 0, version);
        WriteBytes(folder.File("other.skn"), file);
        TskSkinData loaded(nullptr);
        loaded.LoadFromCompressedFile(folder.File("other.skn"));
        ExpectSameSkin(skin, loaded);
    }
}

// A cut, lying or garbled file raises and never loads as a part of a skin.
TEST_F(SkinStoreTest, DamagedFilesAreRejected)
{
    const std::vector<std::uint8_t> zlibData(packed.begin() + 8, packed.end());
    std::vector<std::uint8_t> plain = UnzlibBytes(zlibData);
    // The main picture's BMP size field sits at offset 7: 4 bytes of inner version, 1 flag byte,
    // then 2 bytes into the BMP.
    const std::size_t mainImageSize = std::size_t(Int32At(plain, 5 + 2));
    // Skips version, main flag and picture, the inactive flag, the mask flag and the mask, which
    // is also 40 by 30 and so has the main picture's size; the active picture count starts here.
    const std::size_t countAt = 4 + 1 + mainImageSize + 1 + 1 + mainImageSize;

    struct TCase {
        const char* What;
        std::vector<std::uint8_t> File;
    };
    std::vector<TCase> cases;
    cases.push_back({"empty file", {}});
    cases.push_back({"version only", {packed.begin(), packed.begin() + 4}});
    cases.push_back({"length cut", {packed.begin(), packed.begin() + 6}});
    // Keeping 8 bytes leaves only the header, 9 one byte of zlib data.
    for (std::size_t keep : {std::size_t(8), std::size_t(9), packed.size() / 2, packed.size() - 1}) {
        // The length field still claims the whole stream.
        cases.push_back({"data cut", {packed.begin(), packed.begin() + std::ptrdiff_t(keep)}});
    }
    {
        // The length field agrees with the cut, so only the zlib stream shows it.
        std::vector<std::uint8_t> file(packed.begin(), packed.begin() + std::ptrdiff_t(packed.size() - 10));
        PutInt32(file, 4, std::int32_t(file.size() - 8));
        cases.push_back({"zlib stream cut", file});
    }
    {
        std::vector<std::uint8_t> file = packed;
        PutInt32(file, 4, -8);
        cases.push_back({"negative length", file});
        // The length field is rewritten in the same copy; each push_back stores the copy as it is
        // at that moment.
        PutInt32(file, 4, 0x7FFFFFFF);
        cases.push_back({"length beyond the end", file});
    }
    {
        std::vector<std::uint8_t> file = packed;
        // Flips bytes 20 to 59, all inside the zlib data that starts at offset 8.
        for (std::size_t i = 20; i < 60 && i < file.size(); ++i)
            file[i] ^= 0x5A;
        cases.push_back({"garbled zlib data", file});
    }
    // A correct outer header around eight bytes that are no zlib stream.
    cases.push_back({"not zlib at all", SkinFileBytes(3, {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'})});
    {
        std::vector<std::uint8_t> content = plain;
        // The count is rewritten inside freshly compressed content, so only the inner reader can
        // catch it.
        PutInt32(content, countAt, -2);
        cases.push_back({"negative picture count", SkinFileBytes(3, ZlibBytes(content))});
        PutInt32(content, countAt, 1000);
        cases.push_back({"more pictures than the data holds", SkinFileBytes(3, ZlibBytes(content))});
    }
    {
        std::vector<std::uint8_t> content = plain;
        // A main picture size near the int maximum, far past the content's end.
        PutInt32(content, 5 + 2, 0x7FFFFFF0);
        cases.push_back({"picture size beyond the data", SkinFileBytes(3, ZlibBytes(content))});
        content = plain;
        // Offset 5 is the first byte of the main BMP, its 'B'.
        content[5] = 'X';
        cases.push_back({"picture that is no BMP", SkinFileBytes(3, ZlibBytes(content))});
        content.resize(5 + mainImageSize / 2);
        cases.push_back({"content cut inside a picture", SkinFileBytes(3, ZlibBytes(content))});
    }

    TskSkinData target(nullptr);
    target.LoadFromFile(folder.File("skin.ini"));
    const std::string before = DescriptionText(target);
    TRecorderForm form(nullptr, "form", log);
    // Every damaged file must throw, leave the loaded skin whole with its description unchanged,
    // and send no skin-change message.
    for (const TCase& c : cases) {
        WriteBytes(folder.File("damaged.skn"), c.File);
        EXPECT_THROW(target.LoadFromCompressedFile(folder.File("damaged.skn")), Exception) << c.What;
        EXPECT_FALSE(target.Empty) << c.What;
        EXPECT_EQ(before, DescriptionText(target)) << c.What;
    }
    EXPECT_TRUE(log.empty());
    // A file that does not exist throws the open error instead.
    EXPECT_THROW(target.LoadFromCompressedFile(folder.File("missing.skn")), EFOpenError);
}

TEST_F(SkinStoreTest, InnerVersionsTwoFourAndNegative)
{
    std::vector<std::uint8_t> plain = UnzlibBytes({packed.begin() + 8, packed.end()});
    const std::size_t mainImageSize = std::size_t(Int32At(plain, 5 + 2));
    // Same offset as countAt in the previous test: the end of the mask, where version 2 has more
    // pictures.
    const std::size_t afterMask = 4 + 1 + mainImageSize + 1 + 1 + mainImageSize;

    // Version 2: two more flag-and-picture pairs after the mask, dropped.
    std::vector<std::uint8_t> version2 = plain;
    PutInt32(version2, 0, 2);
    // Flag 1 adds an absent picture, flag 0 plus a copy of the main BMP a present one; both are
    // dropped on reading.
    std::vector<std::uint8_t> extra{1, 0};
    extra.insert(extra.end(), plain.begin() + 5, plain.begin() + 5 + std::ptrdiff_t(mainImageSize));
    version2.insert(version2.begin() + std::ptrdiff_t(afterMask), extra.begin(), extra.end());
    WriteBytes(folder.File("v2.skn"), SkinFileBytes(3, ZlibBytes(version2)));
    TskSkinData fromVersion2(nullptr);
    fromVersion2.LoadFromCompressedFile(folder.File("v2.skn"));
    ExpectSameSkin(skin, fromVersion2);

    // A negative version is read as the version 3 layout.
    std::vector<std::uint8_t> negative = plain;
    PutInt32(negative, 0, -1);
    WriteBytes(folder.File("negative.skn"), SkinFileBytes(3, ZlibBytes(negative)));
    TskSkinData fromNegative(nullptr);
    fromNegative.LoadFromCompressedFile(folder.File("negative.skn"));
    ExpectSameSkin(skin, fromNegative);

    // Version 4: unknown content changes nothing.
    std::vector<std::uint8_t> version4 = plain;
    PutInt32(version4, 0, 4);
    WriteBytes(folder.File("v4.skn"), SkinFileBytes(3, ZlibBytes(version4)));
    // Created after the version 2 load, so only the version 4 load could log.
    TRecorderForm form(nullptr, "form", log);
    // Loads into the skin already holding the version 2 result, which must stay as it was.
    fromVersion2.LoadFromCompressedFile(folder.File("v4.skn"));
    EXPECT_TRUE(log.empty());
    ExpectSameSkin(skin, fromVersion2);
}

// Reading the description text alone passes over the pictures without
// decoding them, yet refuses the same damaged pictures the full read does.
TEST_F(SkinStoreTest, DescriptionTextAloneMatchesTheFullRead)
{
    const std::vector<std::uint8_t> plain = UnzlibBytes({packed.begin() + 8, packed.end()});
    const std::size_t mainImageSize = std::size_t(Int32At(plain, 5 + 2));
    // A fresh stream per read, rewound to the start, so each reader sees the content from byte 0.
    const auto stream = [](const std::vector<std::uint8_t>& bytes) {
        auto memory = std::make_unique<TMemoryStream>();
        memory->WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        memory->SetPosition(0);
        return memory;
    };
    TskSkinContent content;
    ASSERT_TRUE(ReadSkinContent(*stream(plain), content));
    std::string text;
    ASSERT_TRUE(ReadSkinIniText(*stream(plain), text));
    EXPECT_EQ(content.IniText, text);
    EXPECT_NE(std::string::npos, text.find("Test skin 4"));

    std::vector<std::uint8_t> newer = plain;
    PutInt32(newer, 0, 4);
    // A newer inner version returns false instead of throwing.
    EXPECT_FALSE(ReadSkinIniText(*stream(newer), text));

    std::vector<std::vector<std::uint8_t>> damaged(3, plain);
    // The same three picture damages as the full-file test: a size beyond the data, no BMP, a cut
    // inside a picture.
    PutInt32(damaged[0], 5 + 2, 0x7FFFFFF0);
    damaged[1][5] = 'X';
    damaged[2].resize(5 + mainImageSize / 2);
    for (const auto& bytes : damaged) {
        // Both readers throw for each, so passing over the pictures still checks them.
        EXPECT_THROW(ReadSkinContent(*stream(bytes), content), Exception);
        EXPECT_THROW(ReadSkinIniText(*stream(bytes), text), Exception);
    }
}

// The description text may start with a byte-order mark; UTF-16 text reads the same.
TEST_F(SkinStoreTest, DescriptionTextWithAByteOrderMark)
{
    const std::vector<std::uint8_t> plain = UnzlibBytes({packed.begin() + 8, packed.end()});
    const std::string marker = "[VERSION]";
    const auto textAt = std::search(plain.begin(), plain.end(), marker.begin(), marker.end());
    ASSERT_NE(plain.end(), textAt);
    // The text starts at "[VERSION]" and runs to the end; everything before it is kept as is.
    const std::string text(textAt, plain.end());

    std::vector<std::uint8_t> utf8(plain.begin(), textAt);
    // The three-byte mark precedes the unchanged text.
    for (unsigned char c : "\xEF\xBB\xBF" + text)
        utf8.push_back(c);
    std::vector<std::uint8_t> utf16(plain.begin(), textAt);
    utf16.insert(utf16.end(), {0xFF, 0xFE});
    // Each byte becomes a little-endian 16-bit unit after the FF FE mark; this keeps the same
    // characters because every character of the written text here is ASCII.
    for (char c : text)
        utf16.insert(utf16.end(), {std::uint8_t(c), 0});

    for (const auto& content : {utf8, utf16}) {
        WriteBytes(folder.File("bom.skn"), SkinFileBytes(3, ZlibBytes(content)));
        TskSkinData loaded(nullptr);
        loaded.LoadFromCompressedFile(folder.File("bom.skn"));
        EXPECT_EQ("Test skin 4", loaded.SkinName);
        EXPECT_EQ(skin.CtrlList.size(), loaded.CtrlList.size());
    }
}

// A skin folder whose description is UTF-16 text loads and packs as the
// plain one does, and saving the description keeps it UTF-16.
TEST_F(SkinStoreTest, FolderDescriptionInUtf16)
{
    const std::string iniFile = folder.File("skin.ini");
    const TBytes original = FileBytes(iniFile);
    // Parsing and GetText give text with CRLF breaks, which TextToBytes then encodes as UTF-16LE.
    const TskIniFile plain(std::string(original.begin(), original.end()));
    const auto utf16 = TextToBytes(plain.GetText(), TTextEncoding::Utf16LE);
    WriteBytes(iniFile, TBytes(utf16.begin(), utf16.end()));

    TskSkinData fromFolder(nullptr);
    fromFolder.LoadFromFile(iniFile);
    ExpectSameSkin(skin, fromFolder);

    TskCompressedStoredSkin stored(nullptr);
    stored.LoadFromIniFile(iniFile);
    TskSkinData fromPack(nullptr);
    fromPack.SetCompressedStoredSkin(&stored);
    ExpectSameSkin(skin, fromPack);

    // A name outside ASCII, so the save must use an encoding that holds it.
    fromFolder.SkinName = "\xE7\x9A\xAE\xE8\x82\xA4";
    fromFolder.SaveToFile(iniFile);
    const TBytes saved = FileBytes(iniFile);
    ASSERT_GE(saved.size(), 2u);
    // Saving keeps the file's UTF-16LE encoding instead of switching to the plain form.
    EXPECT_EQ(TTextEncoding::Utf16LE, DetectTextEncoding(std::string(saved.begin(), saved.end())));
    TskSkinData reloaded(nullptr);
    reloaded.LoadFromFile(iniFile);
    EXPECT_EQ(fromFolder.SkinName, reloaded.SkinName);
}

TEST_F(SkinStoreTest, EmptyStoredSkinWritesNoFileButAnEmptyProperty)
{
    TskCompressedStoredSkin stored(nullptr);
    EXPECT_TRUE(stored.Empty());
    stored.SaveToCompressFile(folder.File("none.skn"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.skn")));
    TMemoryStream property;
    stored.SaveToCompressStream(property);
    // An empty skin's property is version 3 followed by a zero length.
    EXPECT_EQ(property.Bytes(), (std::vector<std::uint8_t>{3, 0, 0, 0, 0, 0, 0, 0}));

    // A folder that is no skin leaves what was stored.
    TskCompressedStoredSkin full(nullptr);
    full.LoadFromIniFile(folder.File("skin.ini"));
    const std::vector<std::uint8_t> data = full.CompressedData().Bytes();
    TskIniFile ini;
    ini.LoadFromFile(folder.File("skin.ini"));
    // Without SKINCONTROLS the folder fails the five-section check, so loading it keeps the data
    // stored before.
    ini.EraseSection("SKINCONTROLS");
    ini.SaveToFile(folder.File("noskin.ini"));
    full.LoadFromIniFile(folder.File("noskin.ini"));
    EXPECT_EQ(data, full.CompressedData().Bytes());
}

TEST(SkinZlibStreams, RefusedOperationsAndSeeks)
{
    TMemoryStream packedStream;
    const std::string text(20000, 'x');
    {
        // Scoped so the compressor is gone before the trailing bytes are appended after its
        // output.
        TCompressionStream compressor(TCompressionLevel::clMax, packedStream);
        compressor.WriteBuffer(text.data(), std::int64_t(text.size()));
        char byte;
        EXPECT_THROW(compressor.Read(&byte, 1), ECompressionError);
        EXPECT_THROW(compressor.Seek(1, soCurrent), ECompressionError);
        EXPECT_THROW(compressor.Seek(0, soBeginning), ECompressionError);
        // Position counts the uncompressed bytes written, not the packed size.
        EXPECT_EQ(20000, compressor.Position());
        EXPECT_GT(compressor.CompressionRate(), 90.0);
    }
    // Bytes after the zlib stream are not part of it.
    packedStream.WriteBuffer("trailing", 8);
    packedStream.SetPosition(0);

    TDecompressionStream decompressor(packedStream);
    EXPECT_THROW(decompressor.Write("a", 1), EDecompressionError);
    std::string out(100, '\0');
    decompressor.ReadBuffer(out.data(), 100);
    // Seeking zero from the current position reports the 100 bytes read so far.
    EXPECT_EQ(100, decompressor.Seek(0, soCurrent));
    // Backward seeks throw, a forward one decompresses ahead to 1000, and seeking to 0 from the
    // beginning restarts, as the full read after it gets all 20000 bytes.
    EXPECT_THROW(decompressor.Seek(50, soBeginning), EDecompressionError);
    EXPECT_THROW(decompressor.Seek(-1, soCurrent), EDecompressionError);
    EXPECT_EQ(1000, decompressor.Seek(1000, soBeginning));
    EXPECT_EQ(0, decompressor.Seek(0, soBeginning));
    std::string all(30000, '\0');
    // The 8 trailing bytes are not returned: the read stops at the zlib stream's end.
    EXPECT_EQ(20000, decompressor.Read(all.data(), 30000));
    EXPECT_TRUE(decompressor.Finished());
    // Once finished, further reads return 0.
    EXPECT_EQ(0, decompressor.Read(all.data(), 10));
}

// A zlib stream made with a preset dictionary cannot be read without it.
TEST(SkinZlibStreams, StreamAskingForADictionaryIsRefused)
{
    const std::string text(1000, 'z');
    z_stream z{};
    ASSERT_EQ(Z_OK, deflateInit(&z, 9));
    // Sets a preset dictionary, so the stream header tells the reader a dictionary is needed.
    ASSERT_EQ(Z_OK, deflateSetDictionary(&z, reinterpret_cast<const Bytef*>("zzzz"), 4));
    std::vector<std::uint8_t> packed(deflateBound(&z, uLong(text.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    // One Z_FINISH call is enough because the output buffer has deflateBound's size.
    ASSERT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
    packed.resize(z.total_out);
    deflateEnd(&z);

    TMemoryStream source, out;
    source.WriteBuffer(packed.data(), std::int64_t(packed.size()));
    EXPECT_THROW(DecompressStream(out, source, kMaxSkinContentSize), EDecompressionError);
}

TEST_F(SkinStoreTest, EmptyActivePictureIsNotPacked)
{
    TskSkinData withEmpty(nullptr);
    withEmpty.LoadFromFile(folder.File("skin.ini"));
    // An empty bitmap in the active list makes packing throw.
    withEmpty.FActivePictures[1] = std::make_unique<TBitmap>();
    TskCompressedStoredSkin stored(nullptr);
    stored.LoadFromIniFile(folder.File("skin.ini"));
    EXPECT_THROW(stored.LoadFromSkinData(&withEmpty), EWriteError);
    // The failed pack leaves the stored skin empty, dropping the data loaded from the INI just
    // before.
    EXPECT_TRUE(stored.Empty());
}

TEST(SkinZlibStreams, UnpackedSizeIsCapped)
{
    TMemoryStream plain, packedStream, out;
    const std::string text(5000, 'y');
    plain.WriteBuffer(text.data(), std::int64_t(text.size()));
    CompressStream(plain, packedStream);
    // The cap includes its limit: 5000 unpacked bytes fail with 4999 and pass with 5000.
    EXPECT_THROW(DecompressStream(out, packedStream, 4999), EDecompressionError);
    TMemoryStream whole;
    DecompressStream(whole, packedStream, 5000);
    EXPECT_EQ(5000, whole.Size());
}

} // namespace
} // namespace tovrel::test
