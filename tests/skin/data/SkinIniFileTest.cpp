/*
 * Tests how TskIniFile parses text (names without case, trimmed values, comments, repeated keys
 * and sections, integer forms, any line break, byte-order marks) and how its writes keep key
 * order, erase whole sections and refuse text that would add lines.
 */
#include <gtest/gtest.h>

#include "skin/data/SkinIniFile.h"

namespace tovrel::test {
namespace {

TEST(SkinIniFile, NamesIgnoreCaseValuesAreTrimmedAndCommentsSkipped)
{
    // Comment lines start with ';', a value splits at the first '=' so "a=b" stays whole, and a
    // line without '=' is ignored.
    const TskIniFile ini("; a comment\r\n"
                         "[Version]\r\n"
                         "  SkinName =  Blue Steel  \r\n"
                         ";skinauthor=nobody\r\n"
                         "Formula = a=b\r\n"
                         "[empty]\r\n"
                         "no equals sign here\r\n");
    EXPECT_EQ(ini.ReadString("VERSION", "skinname", "?"), "Blue Steel");
    EXPECT_EQ(ini.ReadString("version", "SKINAUTHOR", "?"), "?");
    EXPECT_EQ(ini.ReadString("version", "formula", ""), "a=b");
    EXPECT_TRUE(ini.SectionExists("VERSION"));
    EXPECT_FALSE(ini.SectionExists("EMPTY")) << "a section without keys counts as missing";
    // Names keep their written case, and the keyless section still appears.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Version", "empty"}));
}

TEST(SkinIniFile, FirstKeyWinsAndRepeatedSectionsMerge)
{
    // [A] merges into [a]; of k and K the first value is read, yet ReadSection lists both keys.
    const TskIniFile ini("[a]\nk=1\nK=2\n[b]\nx=0\n[A]\nj=3\n");
    EXPECT_EQ(ini.ReadString("a", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("a", "j", ""), "3");
    EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"k", "K", "j"}));
}

TEST(SkinIniFile, IntegersAcceptHexFormsAndFallBackOnAnythingElse)
{
    // $ and 0X prefixes are hex; $FFFFFFFF wraps to -1 as 32 bits; 2147483648 exceeds the int
    // range and gives the default; -$10 is -16.
    const TskIniFile ini("[s]\ndec=-42\ndollar=$10\nzerox=0X1f\nall=$FFFFFFFF\nword=ten\nempty=\n"
                         "big=2147483648\nneghex=-$10\n");
    EXPECT_EQ(ini.ReadInteger("s", "dec", 7), -42);
    EXPECT_EQ(ini.ReadInteger("s", "dollar", 7), 16);
    EXPECT_EQ(ini.ReadInteger("s", "zerox", 7), 31);
    EXPECT_EQ(ini.ReadInteger("s", "all", 7), -1);
    EXPECT_EQ(ini.ReadInteger("s", "word", 7), 7);
    EXPECT_EQ(ini.ReadInteger("s", "empty", 7), 7);
    EXPECT_EQ(ini.ReadInteger("s", "big", 7), 7);
    EXPECT_EQ(ini.ReadInteger("s", "neghex", 7), -16);
    EXPECT_EQ(ini.ReadInteger("s", "missing", 7), 7);
}

TEST(SkinIniFile, WritesKeepOrderAndEraseRemovesTheWholeSection)
{
    TskIniFile ini("[one]\nb=1\na=2\n[two]\nz=9\n");
    ini.WriteString("ONE", "A", "3");
    ini.WriteString("one", "c", "4");
    ini.WriteInteger("three", "n", -5);
    ini.EraseSection("TWO");
    // Writing an existing key replaces its value in place and keeps its first spelling, new keys
    // and sections are appended, and output uses CRLF with a blank line after each section.
    EXPECT_EQ(ini.GetText(), "[one]\r\nb=1\r\na=3\r\nc=4\r\n\r\n[three]\r\nn=-5\r\n\r\n");
}

TEST(SkinIniFile, LinesEndAtAnyLineBreakAndWritesCannotInjectLines)
{
    TskIniFile ini("[s]\rold=mac\r\nmixed=1\nlast=2");
    EXPECT_EQ(ini.ReadSection("s"), (std::vector<std::string>{"old", "mixed", "last"}));
    // A line break in a value, '=' in a key or a CR in a section name throws before anything is
    // written.
    EXPECT_THROW(ini.WriteString("s", "k", "x\n[evil]\nk=1"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("s", "a=b", "x"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("s\r", "k", "x"), std::invalid_argument);
    EXPECT_FALSE(ini.SectionExists("evil"));
}

// Text with a byte-order mark reads in its encoding and writes back in it.
TEST(SkinIniFile, ByteOrderMarkIsKeptForTheWriter)
{
    using namespace std::string_literals;
    const struct {
        std::string read, written;
    } cases[] = {
        {"\xEF\xBB\xBF[s]\nk=\xE4\xB8\xAD\n", "\xEF\xBB\xBF[s]\r\nk=\xE4\xB8\xAD\r\n\r\n"},
        {"\xFF\xFE[\0s\0]\0\n\0k\0=\0\x2D\x4E\n\0"s, "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\x2D\x4E\r\0\n\0\r\0\n\0"s},
        {"\xFE\xFF\0[\0s\0]\0\n\0k\0=\x4E\x2D\0\n"s, "\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\x4E\x2D\0\r\0\n\0\r\0\n"s},
        {"[s]\nk=\xE4\xB8\xAD\n", "[s]\r\nk=\xE4\xB8\xAD\r\n\r\n"},
    };
    for (const auto& c : cases) {
        // Each case reads the same bytes for k, and GetText writes the lines back with CRLF in the
        // input's encoding and mark.
        const TskIniFile ini(c.read);
        EXPECT_EQ(ini.ReadString("s", "k", ""), "\xE4\xB8\xAD");
        EXPECT_EQ(ini.GetText(), c.written);
    }
}

} // namespace
} // namespace tovrel::test
