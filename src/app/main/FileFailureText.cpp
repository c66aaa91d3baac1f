/*
 * Turns what the media libraries say about a file into one notice line: a leading copy of the path
 * is dropped, the reason is swapped for its translation from the embedded reason table when one
 * exists, and the file's name goes first.
 */
#include "app/main/FileFailureText.h"

#include "app/presets/OutputFileName.h"
#include "app/presets/TsvTable.h"
#include "embedded/app_texts.h"

#include <map>

namespace tovrel {

namespace {

const std::map<std::string, std::string>& ReasonTexts()
{
    static const std::map<std::string, std::string> kTexts = [] {
        const TTsvTable table =
            TTsvTable::Parse(embedded::app_texts::Find("file_reasons.tsv").value_or(""), "file_reasons.tsv");
        std::map<std::string, std::string> texts;
        for (std::size_t row = 0; row < table.RowCount(); ++row)
            texts.emplace(table.Field(row, "reason"), table.Field(row, "text"));
        return texts;
    }();
    return kTexts;
}

} // namespace

std::string FileReasonText(const std::string& reason)
{
    const auto found = ReasonTexts().find(reason);
    return found == ReasonTexts().end() ? std::string() : found->second;
}

std::string FileFailureLine(const std::string& file, const std::string& message)
{
    // The name stands first; the path the message may start with would say it twice.
    std::string reason = message;
    // With file "d/a.mp4" and message "d/a.mp4: X", the reason becomes "X"; a message without that
    // exact prefix stays whole.
    if (const std::string prefix = file + ": "; reason.starts_with(prefix))
        reason.erase(0, prefix.size());
    if (std::string text = FileReasonText(reason); !text.empty())
        reason = std::move(text);
    const std::string_view name = FileNamePart(file);
    // A file whose name part is empty falls back to the whole path.
    return std::string(name.empty() ? std::string_view(file) : name) + "：" + reason;
}

} // namespace tovrel
