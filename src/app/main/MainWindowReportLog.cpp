// The report's lines about the log view: how many lines it holds and the
// last of them, so a script can see what the engine logged.
#include "app/main/MainForm.h"
#include "app/main/MainWindowReportLines.h"

#include <algorithm>

namespace tovrel {

namespace {

constexpr std::size_t kLastLines = 16;

} // namespace

void WriteLogLines(std::ostream& out, TMainForm& main)
{
    const std::vector<std::string>& lines = main.LogLines();
    out << "log.count=" << lines.size() << '\n';
    for (std::size_t i = lines.size() - std::min(lines.size(), kLastLines); i < lines.size(); ++i) {
        // One report line each, whatever the logged text holds.
        std::string text = lines[i];
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        out << "log." << i << '=' << text << '\n';
    }
}

} // namespace tovrel
