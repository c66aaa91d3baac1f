/*
 * Converts skin values between their INI text and typed form and implements the per-kind Read and
 * Write functions that the key tables dispatch to. Enumerations go through keyword tables that map
 * a word to its index and back. Rects and points go through comma-separated digit fields, font
 * styles through a set of fixed words, and string lists through a count key plus numbered item
 * keys. Each Read function passes the fixed missing-key default of its kind.
 */
#include "skin/data/SkinValues.h"

#include <array>

#include "platform/rtl/Numbers.h"

namespace tovrel {
namespace {

// Keyword table of an enumeration: its words in enumeration order, the word a
// missing key stands for, and the value of a word outside the table.
template <class Enum, std::size_t N> struct TKeywords {
    // Word i stands for the enumerator whose underlying value is i, so the order of the words must
    // match the enumeration.
    std::array<std::string_view, N> Words;
    std::string_view MissingWord;
    Enum Unknown;

    // A linear search with exact comparison. A word not in the table, including one that differs
    // only in letter case, returns Unknown.
    Enum Parse(std::string_view word) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (Words[i] == word)
                return Enum(i);
        return Unknown;
    }
    // A value at or beyond N writes the missing-key word instead. For example, index 9 in the
    // stretch table writes "stfull".
    std::string_view WordOf(Enum value) const
    {
        const auto i = std::size_t(value);
        return i < N ? Words[i] : MissingWord;
    }
};

// A missing key reads as "stfull", which is index 0, while an unrecognised word gives skstHorz. An
// absent key and a misspelt one therefore do not give the same value.
constexpr TKeywords<TskStretchType, 3> kStretchTypes{
    {"stfull", "sthorz", "stvert"}, "stfull", TskStretchType::skstHorz};
constexpr TKeywords<TskMorphKind, 7> kMorphKinds{
    {"mkdefault", "mkgradient", "mkleftgradient", "mkrightgradient", "mkleftslide", "mkrightslide", "mkpush"},
    "mkdefault",
    TskMorphKind::mkDefault};
// A missing key reads as "iebrightness", index 0. An unrecognised word gives ieGrayScale.
constexpr TKeywords<TskInActiveEffect, 6> kInActiveEffects{
    {"iebrightness", "iedarkness", "iegrayscale", "ienoise", "iesplitblur", "ieinvert"},
    "iebrightness",
    TskInActiveEffect::ieGrayScale};
// A missing key reads as "tacenter", index 2. An unrecognised word gives taRightJustify.
constexpr TKeywords<TAlignment, 3> kAlignments{
    {"taleftjustify", "tarightjustify", "tacenter"}, "tacenter", TAlignment::taRightJustify};
// Only the first six words are tested; every other word, the seventh among them,
// is the last command.
constexpr TKeywords<TskStdCommand, 7> kStdCommands{
    {"cmclose", "cmmaximize", "cmminimize", "cmsysmenu", "cmdefault", "cmrollup", "cmminimizetotray"},
    "cmdefault",
    TskStdCommand::cmMinimizeToTray};

// Styles are written in this order, so a set of bold and underline always writes
// "fsbold,fsunderline", whatever order the skin gave them in.
constexpr std::array<std::pair<TFontStyle, std::string_view>, 4> kFontStyleNames{{
    {TFontStyle::fsBold, "fsbold"},
    {TFontStyle::fsItalic, "fsitalic"},
    {TFontStyle::fsUnderline, "fsunderline"},
    {TFontStyle::fsStrikeOut, "fsstrikeout"},
}};

// Skin lists are a handful of picture names; a count beyond this cannot come
// from a real skin and would only exhaust memory with empty names.
constexpr int kMaxStringListItems = 65536;

// The missing word goes through Parse like any other value read, so a missing key gives the
// enumerator at that word's index.
template <class Enum, std::size_t N>
Enum ReadKeyword(const TskIniFile& ini, std::string_view section, std::string_view key,
                 const TKeywords<Enum, N>& keywords)
{
    return keywords.Parse(ini.ReadString(section, key, keywords.MissingWord));
}

// Splits at commas and converts each of the first `count` fields after dropping
// every character but the digits.
template <std::size_t Count> std::array<int, Count> ParseDigitFields(std::string_view text)
{
    std::array<int, Count> values{};
    for (std::size_t i = 0; i < Count; ++i) {
        // Once the commas run out, find on the emptied view returns npos and each remaining field
        // gets an empty digit string.
        const auto comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        std::string digits;
        // Only '0' to '9' survive, so "12 px" gives 12 and spaces around commas are harmless.
        for (char c : field)
            if (c >= '0' && c <= '9')
                digits += c;
        values[i] = StrToInt(digits);
        // This steps past the comma. With no comma left, the text is emptied so that later fields
        // see nothing.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return values;
}

} // namespace

TRect StrToRect(std::string_view text)
{
    // For example, "10, 20,30,40" gives Left 10, Top 20, Right 30 and Bottom 40. Any text after
    // the fourth comma is ignored.
    const auto v = ParseDigitFields<4>(text);
    return TRect{v[0], v[1], v[2], v[3]};
}

TPoint StrToPoint(std::string_view text)
{
    const auto v = ParseDigitFields<2>(text);
    return TPoint{v[0], v[1]};
}

std::string RectToStr(const TRect& r)
{
    // Writes Left,Top,Right,Bottom with no spaces, the form that StrToRect reads back.
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

std::string PointToStr(const TPoint& p)
{
    return std::to_string(p.X) + "," + std::to_string(p.Y);
}

TRect ReadRect(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    // A missing key yields the rect 0,0,0,0. A missing point in ReadPoint below likewise yields
    // 0,0.
    return StrToRect(ini.ReadString(section, key, "0,0,0,0"));
}

TPoint ReadPoint(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    return StrToPoint(ini.ReadString(section, key, "0,0"));
}

bool ReadBoolean(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    // Only the integer 1 is true. 0, 2 and -1 all read as false.
    return ini.ReadInteger(section, key, 0) == 1;
}

TFontStyles ReadFontStyles(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    // A missing key gives the empty string, which contains no style word and so gives an empty
    // set.
    const std::string text = ini.ReadString(section, key, "");
    TFontStyles styles;
    // This is a substring search, so separators and order do not matter: "fsitalic fsbold" yields
    // both styles.
    for (const auto& [style, name] : kFontStyleNames)
        if (text.find(name) != std::string::npos)
            styles.Include(style);
    return styles;
}

void ReadStrings(const TskIniFile& ini, std::string_view section, std::string_view listName,
                 std::vector<std::string>& list)
{
    // The count key is the list name plus "count", e.g. a list named "pictures" reads
    // "picturescount".
    const std::string countKey = std::string(listName) + "count";
    const int count = ini.ReadInteger(section, countKey, 0);
    // A negative count passes this check, and the loop below then reads nothing.
    if (count > kMaxStringListItems)
        throw ESkinListError("The list \"" + countKey + "\" of section [" + std::string(section) + "] claims " +
                             std::to_string(count) + " items");
    // Items are appended after anything already in list.
    for (int i = 0; i < count; ++i)
        list.push_back(ini.ReadString(section, std::to_string(i), ""));
}

TskStretchType ReadStretchType(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    return ReadKeyword(ini, section, key, kStretchTypes);
}

TskMorphKind ReadMorphKind(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    return ReadKeyword(ini, section, key, kMorphKinds);
}

TskInActiveEffect ReadInActiveEffect(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    return ReadKeyword(ini, section, key, kInActiveEffects);
}

TAlignment ReadAlignment(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    return ReadKeyword(ini, section, key, kAlignments);
}

TskStdCommand ReadStdCommand(const TskIniFile& ini, std::string_view section, std::string_view key)
{
    return ReadKeyword(ini, section, key, kStdCommands);
}

void WriteRect(TskIniFile& ini, std::string_view section, std::string_view key, const TRect& value)
{
    ini.WriteString(section, key, RectToStr(value));
}

void WritePoint(TskIniFile& ini, std::string_view section, std::string_view key, const TPoint& value)
{
    ini.WriteString(section, key, PointToStr(value));
}

void WriteBoolean(TskIniFile& ini, std::string_view section, std::string_view key, bool value)
{
    // Writes 1 or 0, which ReadBoolean maps back to the same bool.
    ini.WriteInteger(section, key, value ? 1 : 0);
}

void WriteFontStyles(TskIniFile& ini, std::string_view section, std::string_view key, TFontStyles value)
{
    // An empty set writes an empty string, which ReadFontStyles reads back as no styles.
    std::string text;
    for (const auto& [style, name] : kFontStyleNames)
        if (value.Contains(style)) {
            if (!text.empty())
                text += ',';
            text += name;
        }
    ini.WriteString(section, key, text);
}

void WriteStrings(TskIniFile& ini, std::string_view section, std::string_view listName,
                  const std::vector<std::string>& list)
{
    // Item keys are bare indices "0", "1" and so on, with no list-name prefix. A section can
    // therefore hold the items of only one list, and ReadStrings reads the same numbered keys
    // back.
    ini.WriteInteger(section, std::string(listName) + "count", int(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        ini.WriteString(section, std::to_string(i), list[i]);
}

void WriteStretchType(TskIniFile& ini, std::string_view section, std::string_view key, TskStretchType value)
{
    // Each enumeration writer goes through WordOf, so a value that Parse matched from a word
    // writes a word that Parse maps back to the same value.
    ini.WriteString(section, key, kStretchTypes.WordOf(value));
}

void WriteMorphKind(TskIniFile& ini, std::string_view section, std::string_view key, TskMorphKind value)
{
    ini.WriteString(section, key, kMorphKinds.WordOf(value));
}

void WriteInActiveEffect(TskIniFile& ini, std::string_view section, std::string_view key, TskInActiveEffect value)
{
    ini.WriteString(section, key, kInActiveEffects.WordOf(value));
}

void WriteAlignment(TskIniFile& ini, std::string_view section, std::string_view key, TAlignment value)
{
    ini.WriteString(section, key, kAlignments.WordOf(value));
}

void WriteStdCommand(TskIniFile& ini, std::string_view section, std::string_view key, TskStdCommand value)
{
    ini.WriteString(section, key, kStdCommands.WordOf(value));
}

} // namespace tovrel
