/*
 * Implements INI access in two ways over one TIniDocument. TCustomIniFile builds its typed reads
 * and writes and its existence checks on the virtual ReadString, WriteString and ReadSection, and
 * it fills TStrings from a document through shared static helpers. TMemIniFile keeps one document,
 * loads it in its constructor, and writes the disk only in UpdateFile. TIniFile keeps no document:
 * each read loads the file anew, and each change loads, edits and saves it within that one call.
 */
#include "platform/vcl/IniFiles.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/StringList.h"

#include <cstring>

namespace tovrel {

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue)
{
    // A missing key reads as "", which StrToIntDef turns into the default.
    return StrToIntDef(ReadString(section, key, ""), defaultValue);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue)
{
    // The default goes in as 1 or 0, so a missing key gives it back unchanged. "2" reads as true;
    // "yes" gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

bool TCustomIniFile::SectionExists(std::string_view section)
{
    TStringList keys;
    ReadSection(section, keys);
    // A section with a header but no keys counts as absent.
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view key)
{
    TStringList keys;
    ReadSection(section, keys);
    // The whole section's key list is read just to look for one key.
    return keys.IndexOf(key) >= 0;
}

void TCustomIniFile::ReadSectionFrom(const TIniDocument& document, std::string_view section, TStrings& keys)
{
    TStringsUpdate update(keys);
    keys.Clear();
    for (const auto& pair : document.Values(section))
        keys.Add(pair.first);
}

void TCustomIniFile::ReadSectionsFrom(const TIniDocument& document, TStrings& sections)
{
    TStringsUpdate update(sections);
    sections.Clear();
    for (const std::string& name : document.Sections())
        sections.Add(name);
}

void TCustomIniFile::ReadSectionValuesFrom(const TIniDocument& document, std::string_view section, TStrings& values)
{
    TStringsUpdate update(values);
    values.Clear();
    for (const auto& pair : document.Values(section))
        values.Add(pair.first + "=" + pair.second);
}

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName))
{
    // With an empty name the disk is never read.
    if (!FileName().empty())
        document_.LoadFromFile(FileName());
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    return document_.Find(section, key).value_or(std::string(defaultValue));
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    document_.Write(section, key, value);
}

void TMemIniFile::ReadSection(std::string_view section, TStrings& keys)
{
    ReadSectionFrom(document_, section, keys);
}

void TMemIniFile::ReadSections(TStrings& sections)
{
    ReadSectionsFrom(document_, sections);
}

void TMemIniFile::ReadSectionValues(std::string_view section, TStrings& values)
{
    ReadSectionValuesFrom(document_, section, values);
}

void TMemIniFile::EraseSection(std::string_view section)
{
    document_.EraseSection(section);
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    document_.DeleteKey(section, key);
}

void TMemIniFile::UpdateFile()
{
    // With an empty name nothing is written and no error is raised.
    if (!FileName().empty())
        document_.SaveToFile(FileName());
}

void TMemIniFile::GetStrings(TStrings& lines) const
{
    // The lines are UTF-8 without a byte-order mark, whatever Encoding() is.
    lines.SetText(document_.PlainText());
}

void TMemIniFile::SetStrings(const TStrings& lines)
{
    // SetText detects the encoding from the given text, which would replace the file's encoding,
    // so the old one is put back afterwards.
    const TTextEncoding encoding = document_.Encoding();
    document_.SetText(lines.Text());
    document_.SetEncoding(encoding);
}

void TMemIniFile::Rename(const std::string& fileName, bool reload)
{
    SetFileName(fileName);
    // Without reload the document in memory is kept, and UpdateFile later writes it under the new
    // name.
    if (reload)
        document_.LoadFromFile(fileName);
}

TIniDocument TIniFile::Load() const
{
    TIniDocument document;
    document.LoadFromFile(FileName());
    return document;
}

void TIniFile::Save(const TIniDocument& document) const
{
    try {
        document.SaveToFile(FileName());
    } catch (const EFCreateError& error) {
        // The same error code is reported under TIniFile's own message.
        throw EIniFileException("Unable to write to " + FileName() + ": " + std::strerror(error.ErrorCode));
    }
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    return Load().Find(section, key).value_or(std::string(defaultValue));
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // If the key or value is rejected, Write raises before Save runs, so the file stays untouched.
    TIniDocument document = Load();
    document.Write(section, key, value);
    Save(document);
}

void TIniFile::ReadSection(std::string_view section, TStrings& keys)
{
    ReadSectionFrom(Load(), section, keys);
}

void TIniFile::ReadSections(TStrings& sections)
{
    ReadSectionsFrom(Load(), sections);
}

void TIniFile::ReadSectionValues(std::string_view section, TStrings& values)
{
    ReadSectionValuesFrom(Load(), section, values);
}

void TIniFile::EraseSection(std::string_view section)
{
    TIniDocument document = Load();
    document.EraseSection(section);
    Save(document);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    TIniDocument document = Load();
    document.DeleteKey(section, key);
    Save(document);
}

} // namespace tovrel
