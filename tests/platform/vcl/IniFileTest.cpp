/*
 * Tests the two ini classes against the same sample file: TIniFile writes to disk on each change,
 * while TMemIniFile keeps changes until UpdateFile. The tests cover case-insensitive, trimmed
 * lookups where the first copy of a duplicated section wins, and writes that change only their own
 * lines. They also cover line ends, encodings and error reporting. Each test works in a temporary
 * folder named after it, which is removed before and after the test.
 */
#include "platform/vcl/Errors.h"
#include "platform/vcl/IniFiles.h"
#include "platform/vcl/StringList.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace tovrel::test {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming the folder after the test keeps tests from sharing files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vcl_ini_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears whatever an earlier interrupted run left behind.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }
    static void WriteFile(const std::string& path, const std::string& text)
    {
        // Binary mode writes the text byte for byte, CRLF included.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder_;
};

// The sample covers several cases: a comment line inside a section, a key and value padded with
// spaces, a hexadecimal integer, a value that is not a number or a flag, a blank line, and a
// second copy of Option spelled in lower case whose Count=99 must be ignored by reads.
const char* const kSample = "\xEF\xBB\xBF; top comment\r\n"
                            "[Option]\r\n"
                            "  Output Folder =  /home/用户/输出  \r\n"
                            "; keep me\r\n"
                            "Count=$1F\r\n"
                            "Flag=1\r\n"
                            "Bad=12x\r\n"
                            "\r\n"
                            "[SnapShot]\r\n"
                            "Picture=PNG\r\n"
                            "[option]\r\n"
                            "Count=99\r\n";

struct TReadCase {
    const char* Section;
    const char* Key;
    // "Error" is returned only when the lookup fails, so it marks a missing value.
    const char* Expected; // ReadString with default "Error"
};

TEST_F(IniFileTest, ReadsAreCaseInsensitiveTrimmedAndFirstSectionWins)
{
    const TReadCase cases[] = {
        {"Option", "Output Folder", "/home/用户/输出"},
        {"OPTION", "output folder", "/home/用户/输出"},
        {"option", "Count", "$1F"},
        {"Option", "; keep me", "Error"},
        {"Option", "Missing", "Error"},
        {"Missing", "Count", "Error"},
        {"snapshot", "PICTURE", "PNG"},
    };
    const std::string path = Path("option.ini");
    WriteFile(path, kSample);
    TIniFile disk(path);
    TMemIniFile memory(path);
    // Both implementations must give identical answers on the same file.
    for (TCustomIniFile* ini : {static_cast<TCustomIniFile*>(&disk), static_cast<TCustomIniFile*>(&memory)}) {
        for (const TReadCase& c : cases)
            EXPECT_EQ(ini->ReadString(c.Section, c.Key, "Error"), c.Expected) << c.Section << "/" << c.Key;
        // "$1F" is read as hexadecimal 31, and the 99 from the later copy of the section is
        // ignored.
        EXPECT_EQ(ini->ReadInteger("Option", "Count", 0), 31);
        EXPECT_EQ(ini->ReadInteger("Option", "Bad", 7), 7);
        EXPECT_TRUE(ini->ReadBool("Option", "Flag", false));
        // "12x" is neither a number nor a flag, so both reads fall back to their defaults, 7 and
        // true.
        EXPECT_TRUE(ini->ReadBool("Option", "Bad", true));
        EXPECT_TRUE(ini->SectionExists("SNAPSHOT"));
        EXPECT_FALSE(ini->SectionExists("Nothing"));
        EXPECT_TRUE(ini->ValueExists("Option", "flag"));
        EXPECT_FALSE(ini->ValueExists("Option", "keep me"));

        TStringList keys, values, sections;
        ini->ReadSection("Option", keys);
        // Keys are listed in file order with their padding trimmed. The key containing a space is
        // quoted.
        EXPECT_EQ(keys.CommaText(), "\"Output Folder\",Count,Flag,Bad");
        ini->ReadSectionValues("snapshot", values);
        EXPECT_EQ(values.Text(), "Picture=PNG\r\n");
        ini->ReadSections(sections);
        // The duplicate section is listed once, under its first spelling.
        EXPECT_EQ(sections.CommaText(), "Option,SnapShot");
    }
}

struct TWriteCase {
    const char* Name;
    std::function<void(TCustomIniFile&)> Change;
    const char* Expected; // file text afterwards, starting from kSample
};

TEST_F(IniFileTest, WritesChangeOnlyTheirLinesAndKeepEverythingElse)
{
    const TWriteCase cases[] = {
        {"replace", [](TCustomIniFile& ini) { ini.WriteInteger("OPTION", "count", 5); },
         "\xEF\xBB\xBF; top comment\r\n[Option]\r\n  Output Folder =  /home/用户/输出  \r\n; keep me\r\ncount=5\r\n"
         "Flag=1\r\nBad=12x\r\n\r\n[SnapShot]\r\nPicture=PNG\r\n[option]\r\nCount=99\r\n"},
        {"new key goes after the section's last line",
         [](TCustomIniFile& ini) { ini.WriteBool("Option", "New", false); },
         "\xEF\xBB\xBF; top comment\r\n[Option]\r\n  Output Folder =  /home/用户/输出  \r\n; keep me\r\nCount=$1F\r\n"
         "Flag=1\r\nBad=12x\r\nNew=0\r\n\r\n[SnapShot]\r\nPicture=PNG\r\n[option]\r\nCount=99\r\n"},
        {"new section", [](TCustomIniFile& ini) { ini.WriteString("视频", "键", " 值 "); },
         "\xEF\xBB\xBF; top comment\r\n[Option]\r\n  Output Folder =  /home/用户/输出  \r\n; keep me\r\nCount=$1F\r\n"
         "Flag=1\r\nBad=12x\r\n\r\n[SnapShot]\r\nPicture=PNG\r\n[option]\r\nCount=99\r\n\r\n[视频]\r\n键=值\r\n"},
        {"delete key", [](TCustomIniFile& ini) { ini.DeleteKey("snapshot", "picture"); },
         "\xEF\xBB\xBF; top comment\r\n[Option]\r\n  Output Folder =  /home/用户/输出  \r\n; keep me\r\nCount=$1F\r\n"
         "Flag=1\r\nBad=12x\r\n\r\n[SnapShot]\r\n[option]\r\nCount=99\r\n"},
        {"erase section (every copy)", [](TCustomIniFile& ini) { ini.EraseSection("OPTION"); },
         "\xEF\xBB\xBF; top comment\r\n[SnapShot]\r\nPicture=PNG\r\n"},
    };
    for (const TWriteCase& c : cases) {
        // Each case starts from fresh copies of the sample, so the cases do not build on each
        // other.
        const std::string diskPath = Path("disk.ini"), memoryPath = Path("memory.ini");
        WriteFile(diskPath, kSample);
        WriteFile(memoryPath, kSample);
        TIniFile disk(diskPath);
        c.Change(disk);
        EXPECT_EQ(ReadFile(diskPath), c.Expected) << c.Name;
        TMemIniFile memory(memoryPath);
        c.Change(memory);
        // Before UpdateFile, the file still holds exactly the original sample.
        EXPECT_EQ(ReadFile(memoryPath), kSample) << c.Name << ": nothing written before UpdateFile";
        memory.UpdateFile();
        EXPECT_EQ(ReadFile(memoryPath), c.Expected) << c.Name;
    }
}

TEST_F(IniFileTest, WriteCreatesFileAndSectionAndKeepsLfFiles)
{
    const std::string path = Path("new.ini");
    TIniFile ini(path);
    ini.WriteString("SnapShot", "Picture", "BMP");
    // A new file gets CRLF line ends, while a file that uses LF keeps LF for added lines.
    EXPECT_EQ(ReadFile(path), "[SnapShot]\r\nPicture=BMP\r\n");
    EXPECT_EQ(TIniFile(path).ReadString("snapshot", "picture", "Error"), "BMP");

    const std::string lf = Path("lf.ini");
    WriteFile(lf, "[a]\nx=1\n");
    TIniFile(lf).WriteString("a", "y", "2");
    EXPECT_EQ(ReadFile(lf), "[a]\nx=1\ny=2\n");
}

TEST_F(IniFileTest, BadNamesAndUnwritableFilesAreErrorsNotSilentSuccess)
{
    TMemIniFile memory;
    // An '=' in the key, an empty key, a ']' in the section and a line break in the value are each
    // rejected, and nothing is added.
    EXPECT_THROW(memory.WriteString("a", "k=v", "x"), EIniFileException);
    EXPECT_THROW(memory.WriteString("a", "", "x"), EIniFileException);
    EXPECT_THROW(memory.WriteString("a]b", "k", "x"), EIniFileException);
    EXPECT_THROW(memory.WriteString("a", "k", "two\nlines"), EIniFileException);
    EXPECT_FALSE(memory.SectionExists("a"));

    TIniFile unwritable(Path("missing-folder/option.ini"));
    // A folder that does not exist makes the write fail loudly, while a read still returns its
    // default.
    EXPECT_THROW(unwritable.WriteString("a", "k", "v"), EIniFileException);
    EXPECT_EQ(unwritable.ReadString("a", "k", "Error"), "Error");
}

// A file that names its encoding with a byte-order mark is read in it and
// written back in it; a memory file may be given another encoding to write.
TEST_F(IniFileTest, MarkedEncodingsAreReadAndKept)
{
    const std::string before = "; 设置\r\n[Skin]\r\nSetSkin=3\r\n[OutPath]\r\nOutPath=/home/用户/输出\r\n";
    const std::string after = "; 设置\r\n[Skin]\r\nSetSkin=5\r\n[OutPath]\r\nOutPath=/home/用户/输出\r\n";
    // Each pass rewrites option.ini in one encoding, so the passes are independent.
    for (TTextEncoding encoding : {TTextEncoding::Utf16LE, TTextEncoding::Utf16BE, TTextEncoding::Utf8}) {
        SCOPED_TRACE(int(encoding));
        const std::string path = Path("option.ini");
        WriteFile(path, TextToBytes(before, encoding));
        TIniFile disk(path);
        EXPECT_EQ(disk.ReadString("outpath", "OUTPATH", "Error"), "/home/用户/输出");
        disk.WriteInteger("Skin", "SetSkin", 5);
        EXPECT_EQ(ReadFile(path), TextToBytes(after, encoding));

        TMemIniFile memory(path);
        // The memory file reports the encoding it found when it read the file.
        EXPECT_EQ(memory.Encoding(), encoding);
        EXPECT_EQ(memory.ReadInteger("Skin", "SetSkin", 0), 5);
        memory.SetEncoding(TTextEncoding::Plain);
        memory.UpdateFile();
        // Plain encoding writes the text bytes as they are, so the result equals the unmarked
        // text.
        EXPECT_EQ(ReadFile(path), after);
    }
}

// Writes beyond the limit fail as on a full disk: the file keeps every line
// it had, and the error gives the system's reason.
TEST_F(IniFileTest, AWriteThatFailsLeavesTheFileWholeAndSaysWhy)
{
    const std::string path = Path("option.ini");
    // About 3 KB of text. Adding a 2000-byte value would push the file past the 4096-byte limit
    // set below.
    const std::string text = "[Options]\r\nAfter_Done=2\r\n; " + std::string(3000, 'x') + "\r\n[Skin]\r\nSetSkin=4\r\n";
    WriteFile(path, text);
    const std::string reason = std::strerror(EFBIG);
    // Caps file size while limit is in scope, so that writes over 4096 bytes fail with EFBIG.
    TFileSizeLimit limit(4096);
    TIniFile disk(path);
    try {
        disk.WriteString("OutPath", "OutPath", std::string(2000, 'a'));
        ADD_FAILURE() << "no error";
    } catch (const EIniFileException& error) {
        // The message must contain the system's own text for EFBIG.
        EXPECT_NE(error.Message().find(reason), std::string::npos) << error.Message();
    }
    EXPECT_EQ(ReadFile(path), text);

    TMemIniFile memory(path);
    memory.WriteString("OutPath", "OutPath", std::string(2000, 'a'));
    try {
        memory.UpdateFile();
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& error) {
        // UpdateFile raises EFCreateError carrying the system error code, unlike the
        // EIniFileException from TIniFile.
        EXPECT_EQ(error.ErrorCode, EFBIG);
        EXPECT_NE(error.Message().find(reason), std::string::npos) << error.Message();
    }
    EXPECT_EQ(ReadFile(path), text);
    // Only option.ini may remain, so no partial or temporary file was left behind by the failed
    // writes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1) << "a new file left behind";
}

} // namespace
} // namespace tovrel::test
