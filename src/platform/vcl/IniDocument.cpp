/*
 * Parses INI text into a list of sections, each a list of lines, and keeps lookup indexes over
 * them. SetText splits the decoded text into lines: a header line starts a new section, and any
 * other line joins the last section, so sections_[0] collects the lines before the first header.
 * Each section maps lower-case keys to the position of the first line holding them, and
 * sectionIndex_ maps lower-case names to the first section of that name. Write, DeleteKey and
 * EraseSection edit lines in place and then rebuild the index they touched, because inserting or
 * erasing shifts the stored positions. PlainText joins the lines with the remembered line break,
 * and GetText encodes that text back.
 */
#include "platform/vcl/IniDocument.h"

#include "platform/rtl/FileContents.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Errors.h"

#include <cstring>

namespace tovrel {

namespace {

// The section name of a header line, or nullopt for other lines.
std::optional<std::string> HeaderName(std::string_view line)
{
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] != '[')
        return std::nullopt;
    const auto close = trimmed.rfind(']');
    // The last ']' closes the name, so "[ Main ] ;x" gives "Main" and "[a]b]" gives "a]b". With no
    // ']' the name runs to the end, so "[abc" gives "abc".
    const std::size_t end = close == std::string::npos || close == 0 ? trimmed.size() : close;
    return Trim(std::string_view(trimmed).substr(1, end - 1));
}

// Key and value of a "key=value" line; nullopt for comments and other lines.
std::optional<std::pair<std::string, std::string>> KeyValue(std::string_view line)
{
    // Only leading blanks are trimmed here; ';' and '[' lines are comments and headers, and never
    // key lines.
    const std::string trimmed = TrimLeft(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[')
        return std::nullopt;
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". "=x" parses as an
    // empty key.
    const auto equals = trimmed.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    return std::make_pair(Trim(std::string_view(trimmed).substr(0, equals)),
                          Trim(std::string_view(trimmed).substr(equals + 1)));
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

TIniDocument::TLine::TLine(std::string text) : Text(std::move(text))
{
    // A comment line is not blank; only whitespace-only lines are.
    IsBlank = Trim(Text).empty();
    if (auto pair = KeyValue(Text)) {
        IsKeyValue = true;
        Key = std::move(pair->first);
        Value = std::move(pair->second);
    }
}

void TIniDocument::TSection::IndexKeys()
{
    // The index is rebuilt from scratch because positions shift after an insert or erase.
    // try_emplace keeps the first line of a repeated key, so later duplicates are never read or
    // written.
    Keys.clear();
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (Lines[i].IsKeyValue)
            Keys.try_emplace(LowerCase(Lines[i].Key), i);
}

const TIniDocument::TLine* TIniDocument::TSection::FindKey(std::string_view key) const
{
    const auto found = Keys.find(LowerCase(key));
    return found == Keys.end() ? nullptr : &Lines[found->second];
}

void TIniDocument::IndexSections()
{
    sectionIndex_.clear();
    // Starts at 1 because sections_[0] has neither a header nor a name.
    for (std::size_t i = 1; i < sections_.size(); ++i)
        sectionIndex_.try_emplace(LowerCase(sections_[i].Name), i);
}

const TIniDocument::TSection* TIniDocument::FindSection(std::string_view section) const
{
    const auto found = sectionIndex_.find(LowerCase(section));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

TIniDocument::TSection* TIniDocument::FindSection(std::string_view section)
{
    // Reuses the const lookup so both overloads search the same way.
    return const_cast<TSection*>(std::as_const(*this).FindSection(section));
}

bool TIniDocument::Empty() const
{
    return sections_.size() == 1 && sections_[0].Lines.empty();
}

TIniDocument::TLine& TIniDocument::LastLine()
{
    TSection& last = sections_.back();
    // Precondition: the document is not Empty(). A named section with no lines ends at its header,
    // but sections_[0] has no header to fall back on.
    return last.Lines.empty() ? *last.Header : last.Lines.back();
}

void TIniDocument::Clear()
{
    // Keeps one headerless section so that sections_[0] always exists.
    sections_.assign(1, TSection{});
    sectionIndex_.clear();
}

void TIniDocument::SetText(std::string_view bytes)
{
    Clear();
    encoding_ = DetectTextEncoding(bytes);
    const std::string text = TextFromBytes(bytes);
    // LF is used only when LF appears and CRLF never does. Text with no line break, or with mixed
    // endings, gets CRLF.
    const bool bareLf = text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos;
    lineBreak_ = bareLf ? "\n" : "\r\n";
    for (const std::string_view line : SplitLines(text)) {
        if (auto name = HeaderName(line)) {
            TSection& section = sections_.emplace_back();
            section.Header.emplace(std::string(line));
            section.Name = std::move(*name);
        } else {
            sections_.back().Lines.emplace_back(std::string(line));
        }
    }
    // Keys are indexed only after every line is in place, so the stored positions are final.
    for (TSection& section : sections_)
        section.IndexKeys();
    IndexSections();
}

std::string TIniDocument::GetText() const
{
    return TextToBytes(PlainText(), encoding_);
}

std::string TIniDocument::PlainText() const
{
    std::string text;
    for (const TSection& section : sections_) {
        // Every line, the last included, gets a break, so the output ends with one even when the
        // input did not.
        if (section.Header)
            text += section.Header->Text + lineBreak_;
        for (const TLine& line : section.Lines)
            text += line.Text + lineBreak_;
    }
    return text;
}

void TIniDocument::LoadFromFile(const std::string& fileName)
{
    std::string bytes;
    ReadFileBytes(fileName, bytes);
    SetText(bytes);
}

void TIniDocument::SaveToFile(const std::string& fileName) const
{
    // A nonzero result is an error code, which strerror turns into the message text.
    if (const int error = ReplaceFileContents(fileName, GetText()))
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error), error);
}

std::optional<std::string> TIniDocument::Find(std::string_view section, std::string_view key) const
{
    const TSection* found = FindSection(section);
    const TLine* line = found ? found->FindKey(key) : nullptr;
    // A missing section and a missing key both give nullopt; an empty value gives "".
    return line ? std::optional(line->Value) : std::nullopt;
}

void TIniDocument::Write(std::string_view section, std::string_view key, std::string_view value)
{
    // Values are trimmed, so leading and trailing spaces are not stored.
    const std::string sectionName = Trim(section), keyName = Trim(key), text = Trim(value);
    if (HasLineBreak(section) || sectionName.find(']') != std::string::npos)
        throw EIniFileException("Invalid INI section name \"" + std::string(section) + "\"");
    // These rules keep the written line parseable back as the same key: a leading ';' would read
    // as a comment, a leading '[' as a header, and '=' would split the key.
    if (HasLineBreak(key) || keyName.empty() || keyName.find('=') != std::string::npos || keyName[0] == ';' ||
        keyName[0] == '[')
        throw EIniFileException("Invalid INI key name \"" + std::string(key) + "\"");
    if (HasLineBreak(value))
        throw EIniFileException("INI values cannot hold line breaks (key \"" + keyName + "\")");
    // The line is rebuilt as "key=value" with no spaces around '='.
    TLine line(keyName + "=" + text);

    TSection* found = FindSection(sectionName);
    if (!found) {
        // A blank separator goes before the new header unless the document is empty or already
        // ends blank.
        if (!Empty() && !LastLine().IsBlank)
            sections_.back().Lines.emplace_back(std::string());
        TSection& added = sections_.emplace_back();
        added.Header.emplace("[" + sectionName + "]");
        added.Name = sectionName;
        added.Lines.push_back(std::move(line));
        added.IndexKeys();
        sectionIndex_.try_emplace(LowerCase(sectionName), sections_.size() - 1);
        return;
    }
    // An existing key's whole line is replaced, so its old spacing and any text after the value
    // are lost.
    const auto existing = found->Keys.find(LowerCase(keyName));
    if (existing != found->Keys.end()) {
        found->Lines[existing->second] = std::move(line);
        return;
    }
    // A new key goes after the section's last non-blank line.
    std::size_t insertAt = found->Lines.size();
    // With lines [a=1, "", ""] insertAt becomes 1, so the blank lines before the next header stay
    // after the new key.
    while (insertAt > 0 && found->Lines[insertAt - 1].IsBlank)
        --insertAt;
    found->Lines.insert(found->Lines.begin() + std::ptrdiff_t(insertAt), std::move(line));
    // Lines after insertAt moved down one place, so the key positions are rebuilt.
    found->IndexKeys();
}

void TIniDocument::EraseSection(std::string_view section)
{
    // Every section of that name is removed, not just the first. The headerless sections_[0] never
    // matches.
    const auto named = [&](const TSection& candidate) { return candidate.Header && SameText(candidate.Name, section); };
    std::erase_if(sections_, named);
    IndexSections();
}

void TIniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    TSection* found = FindSection(section);
    if (!found)
        return;
    const auto existing = found->Keys.find(LowerCase(key));
    if (existing == found->Keys.end())
        return;
    // Only the first line of the key goes. A later duplicate then becomes the indexed one after
    // IndexKeys.
    found->Lines.erase(found->Lines.begin() + std::ptrdiff_t(existing->second));
    found->IndexKeys();
}

std::vector<std::string> TIniDocument::Sections() const
{
    std::vector<std::string> names;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (sectionIndex_.at(LowerCase(sections_[i].Name)) == i)
            names.push_back(sections_[i].Name);
    return names;
}

std::vector<std::pair<std::string, std::string>> TIniDocument::Values(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> values;
    const TSection* found = FindSection(section);
    if (!found)
        return values;
    for (std::size_t i = 0; i < found->Lines.size(); ++i) {
        const TLine& line = found->Lines[i];
        // Repeated keys appear once, at their first line, with the key spelled as written.
        if (line.IsKeyValue && found->Keys.at(LowerCase(line.Key)) == i)
            values.emplace_back(line.Key, line.Value);
    }
    return values;
}

} // namespace tovrel
