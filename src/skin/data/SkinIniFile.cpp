/*
 * Parses skin INI text into an ordered vector of sections, each holding ordered key/value pairs.
 * Lookups by section name and key go through lower-case hash indexes. SetText builds both the
 * vectors and the indexes from raw bytes and remembers the detected encoding. Writes either update
 * a value found by key or append a new pair or section, and EraseSection rebuilds the name index
 * because positions shift. GetText writes the vectors out in insertion order.
 */
#include "skin/data/SkinIniFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

namespace tovrel {
void TSkinIniText::SetText(std::string_view bytes)
{
    sections_.clear();
    sectionIndex_.clear();
    encoding_ = DetectTextEncoding(bytes);
    const std::string text = TextFromBytes(bytes);

    TSection* current = nullptr;
    // current is taken again from FindSection or AddSection at each header, after any reallocation
    // of sections_, so it never points into an older buffer.
    for (const std::string_view rawLine : SplitLines(text)) {
        const std::string line = Trim(rawLine);
        if (line.empty() || line.front() == ';')
            continue;
        // A line such as "[a]b]" gives the section name "a]b", so a name that holds "]" reads back
        // as it was written.
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            const std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
            current = FindSection(name);
            if (!current)
                current = &AddSection(name);
            continue;
        }
        const auto equals = line.find('=');
        // Key lines before the first header, and lines without "=", are dropped.
        if (!current || equals == std::string::npos)
            continue;
        // The split is at the first "=", so "a = b=c" gives key "a" and value "b=c".
        current->Add(Trim(std::string_view(line).substr(0, equals)), Trim(std::string_view(line).substr(equals + 1)));
    }
}

std::string TSkinIniText::GetText() const
{
    std::string text;
    for (const TSection& section : sections_) {
        text += '[';
        text += section.Name;
        text += "]\r\n";
        for (const auto& [key, value] : section.Values) {
            text += key;
            text += '=';
            text += value;
            text += "\r\n";
        }
        text += "\r\n";
    }
    return TextToBytes(text, encoding_);
}

void TSkinIniText::LoadFromFile(const std::filesystem::path& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        // A file that cannot be opened clears the content, with the encoding detected from no
        // bytes.
        SetText({});
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SetText(text);
}

void TSkinIniText::SaveToFile(const std::filesystem::path& fileName) const
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    const std::string text = GetText();
    out.write(text.data(), std::streamsize(text.size()));
    // A failed open leaves the stream failed, so this one check after the write covers both the
    // open and the write.
    if (!out)
        throw std::runtime_error("Cannot create file \"" + fileName.string() + "\"");
}

const std::string* TSkinIniText::TSection::Find(std::string_view key) const
{
    const auto found = Keys.find(LowerCase(key));
    // The pointer points into Values, and it becomes invalid once Add grows that vector.
    return found == Keys.end() ? nullptr : &Values[found->second].second;
}

void TSkinIniText::TSection::Add(std::string key, std::string value)
{
    // try_emplace keeps the index of the first pair for a repeated key, so Find and WriteString
    // see only that first pair. The later pair stays in Values and GetText still writes it out.
    Keys.try_emplace(LowerCase(key), Values.size());
    Values.emplace_back(std::move(key), std::move(value));
}

const TSkinIniText::TSection* TSkinIniText::FindSection(std::string_view name) const
{
    const auto found = sectionIndex_.find(LowerCase(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

void TSkinIniText::IndexSections()
{
    sectionIndex_.clear();
    // This must run after any removal, because removing a section shifts the positions of the
    // sections after it.
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.try_emplace(LowerCase(sections_[i].Name), i);
}

TSkinIniText::TSection* TSkinIniText::FindSection(std::string_view name)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

TSkinIniText::TSection& TSkinIniText::AddSection(std::string_view name)
{
    // The index is taken before push_back, so it is the new section's position. The returned
    // reference lasts only until the next section is added.
    sectionIndex_.try_emplace(LowerCase(name), sections_.size());
    sections_.push_back(TSection{std::string(name), {}, {}});
    return sections_.back();
}

bool TSkinIniText::SectionExists(std::string_view section) const
{
    const TSection* found = FindSection(section);
    return found && !found->Values.empty();
}

bool TSkinIniText::ValueExists(std::string_view section, std::string_view key) const
{
    const TSection* found = FindSection(section);
    return found && found->Find(key);
}

std::vector<std::string> TSkinIniText::ReadSections() const
{
    std::vector<std::string> names;
    for (const TSection& section : sections_)
        names.push_back(section.Name);
    return names;
}

std::vector<std::string> TSkinIniText::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    if (const TSection* found = FindSection(section))
        for (const auto& entry : found->Values)
            keys.push_back(entry.first);
    return keys;
}

std::vector<std::string> TSkinIniText::ReadSectionValues(std::string_view section) const
{
    std::vector<std::string> lines;
    if (const TSection* found = FindSection(section))
        for (const auto& [key, value] : found->Values)
            lines.push_back(key + "=" + value);
    return lines;
}

std::string TSkinIniText::ReadString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const
{
    const TSection* found = FindSection(section);
    const std::string* value = found ? found->Find(key) : nullptr;
    // A key that exists with an empty value returns an empty string, not the default.
    return value ? *value : std::string(defaultValue);
}

int TSkinIniText::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    if (!ValueExists(section, key))
        return defaultValue;
    return StrToIntDef(ReadString(section, key, {}), defaultValue);
}

void TSkinIniText::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // A line break would turn the rest of the text into lines of its own.
    const auto breaksLine = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    // All checks run before any change, so a refused write leaves the store as it was. An "=" is
    // allowed in the value because the reader splits at the first one.
    if (breaksLine(section) || breaksLine(key) || breaksLine(value) || key.find('=') != std::string_view::npos)
        throw std::invalid_argument("INI text cannot hold [" + std::string(section) + "] " + std::string(key) + "=" +
                                    std::string(value));
    TSection* found = FindSection(section);
    if (!found)
        found = &AddSection(section);
    const auto existing = found->Keys.find(LowerCase(key));
    // A key matched without regard to case keeps its stored spelling and position. For repeated
    // keys, only the first one is updated.
    if (existing != found->Keys.end())
        found->Values[existing->second].second = std::string(value);
    else
        found->Add(std::string(key), std::string(value));
}

void TSkinIniText::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void TSkinIniText::EraseSection(std::string_view section)
{
    // Every section whose name matches without regard to case is removed. The next write to that
    // name appends the section at the end.
    std::erase_if(sections_, [&](const TSection& s) { return SameText(s.Name, section); });
    IndexSections();
}

} // namespace tovrel
