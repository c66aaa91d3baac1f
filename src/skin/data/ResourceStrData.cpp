/*
 * Builds the default interface strings once from an embedded tab-separated table, and looks texts
 * up by name in a component's own copy of those lines.
 */
#include "skin/data/ResourceStrData.h"

#include <stdexcept>

#include "embedded/skin_tables.h"
#include "platform/rtl/Text.h"

namespace tovrel {

namespace {

// data/skin/resource-strings.tsv: a header row, then "NAME<TAB>text" per line.
std::vector<std::string> ParseDefaultLines(std::string_view tsv)
{
    std::vector<std::string> lines;
    // Everything up to the first newline is the header row; a table with no newline at all yields
    // no lines.
    const auto headerEnd = tsv.find('\n');
    tsv = headerEnd == std::string_view::npos ? std::string_view{} : tsv.substr(headerEnd + 1);
    while (!tsv.empty()) {
        const auto end = tsv.find('\n');
        std::string_view row = tsv.substr(0, end);
        tsv = end == std::string_view::npos ? std::string_view{} : tsv.substr(end + 1);
        // CRLF rows lose their carriage return.
        if (row.ends_with('\r'))
            row.remove_suffix(1);
        if (row.empty())
            continue;
        // Only the first tab splits, so "OK\tFine" becomes "OK=Fine" and any later tabs stay in
        // the text.
        const auto tab = row.find('\t');
        if (tab == std::string_view::npos)
            throw std::logic_error("string table row without a tab: " + std::string(row));
        lines.push_back(std::string(row.substr(0, tab)) + "=" + std::string(row.substr(tab + 1)));
    }
    return lines;
}

} // namespace

const std::vector<std::string>& TskResourceStrData::DefaultResStrings()
{
    // Parsed on the first call only; a missing table gives an empty list.
    static const std::vector<std::string> kLines =
        ParseDefaultLines(embedded::skin_tables::Find("resource-strings.tsv").value_or(std::string_view{}));
    return kLines;
}

TskResourceStrData::TskResourceStrData(TComponent* AOwner) : TComponent(AOwner), FResStrs(DefaultResStrings()) {}

std::string TskResourceStrData::GetResStr(std::string_view ResName) const
{
    // Linear search: with duplicate names the first line wins, and lines without "=" are passed
    // over.
    for (const std::string& line : FResStrs) {
        const auto equals = line.find('=');
        if (equals != std::string::npos && SameText(std::string_view(line).substr(0, equals), ResName))
            return line.substr(equals + 1);
    }
    return {};
}

} // namespace tovrel
