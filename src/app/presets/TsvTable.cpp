/*
 * Splits delimiter-separated text and parses it into a TTsvTable whose first non-blank line names
 * the columns. Fields are then looked up by row and column name, as raw text, as an integer or as
 * a True/False flag. Every error throws EPresetDataError with the table's source name, and the row
 * or line where one is known.
 */
#include "app/presets/TsvTable.h"

#include <algorithm>

#include "app/presets/PresetErrors.h"
#include "platform/rtl/Numbers.h"

namespace tovrel {

// Consecutive separators yield empty pieces: "a||b" with '|' gives "a", "", "b", and an empty text
// gives one empty piece.
std::vector<std::string> SplitFields(std::string_view text, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        fields.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

TTsvTable TTsvTable::Parse(std::string_view text, std::string_view source)
{
    TTsvTable table;
    table.source_ = std::string(source);
    // Counts every physical line, blank ones included, so error messages point at the text's own
    // line numbers.
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Strips a trailing carriage return, so CRLF text parses the same as LF text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::vector<std::string> fields = SplitFields(line, '\t');
        // The first non-blank line becomes the header; every later line must have exactly as many
        // fields.
        if (table.FHeader.empty()) {
            table.FHeader = std::move(fields);
            continue;
        }
        if (fields.size() != table.FHeader.size()) {
            throw EPresetDataError(table.source_ + ": line " + std::to_string(lineNumber) + " has " +
                                   std::to_string(fields.size()) + " fields, the header " +
                                   std::to_string(table.FHeader.size()));
        }
        table.rows_.push_back(std::move(fields));
    }
    // Empty or all-blank text throws; a header with no rows gives a table with zero rows.
    if (table.FHeader.empty())
        throw EPresetDataError(table.source_ + ": no header line");
    return table;
}

bool TTsvTable::HasColumn(std::string_view name) const
{
    return std::find(FHeader.begin(), FHeader.end(), name) != FHeader.end();
}

// Linear search by name; with repeated header names the first column wins.
std::size_t TTsvTable::ColumnIndex(std::string_view name) const
{
    const auto it = std::find(FHeader.begin(), FHeader.end(), name);
    if (it == FHeader.end())
        throw EPresetDataError(source_ + ": no column " + std::string(name));
    return static_cast<std::size_t>(it - FHeader.begin());
}

// Reports the row 1-based among data rows, not as a line number in the text.
void TTsvTable::Fail(std::size_t row, std::string_view name, std::string_view what) const
{
    throw EPresetDataError(source_ + ": row " + std::to_string(row + 1) + ", column " + std::string(name) + ": " +
                           std::string(what));
}

const std::string& TTsvTable::Field(std::size_t row, std::string_view name) const
{
    // at() throws std::out_of_range for a row past the end; only a missing column gives
    // EPresetDataError.
    return rows_.at(row)[ColumnIndex(name)];
}

int TTsvTable::IntField(std::size_t row, std::string_view name) const
{
    const std::string& text = Field(row, name);
    int value = 0;
    // Fail never returns, so value is returned only when the text parsed.
    if (!TryStrToInt(text, value))
        Fail(row, name, "\"" + text + "\" is not an integer");
    return value;
}

bool TTsvTable::BoolField(std::size_t row, std::string_view name) const
{
    const std::string& text = Field(row, name);
    // Exact, case-sensitive match: "true" or "1" throws.
    if (text == "True")
        return true;
    if (text != "False")
        Fail(row, name, "\"" + text + "\" is neither True nor False");
    return false;
}

} // namespace tovrel
