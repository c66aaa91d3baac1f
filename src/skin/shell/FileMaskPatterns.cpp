/*
 * Splits a file mask into trimmed patterns and tests names against them; a name matches when any
 * single pattern does.
 */
#include "skin/shell/FileMaskPatterns.h"

#include "platform/rtl/Masks.h"
#include "platform/rtl/Text.h"

#include <algorithm>

namespace tovrel {

std::vector<std::string> FileMaskPatterns(std::string_view Mask, std::string_view separators)
{
    std::vector<std::string> patterns;
    while (!Mask.empty()) {
        const std::size_t bar = Mask.find_first_of(separators);
        std::string pattern = Trim(Mask.substr(0, bar));
        if (!pattern.empty())
            patterns.push_back(std::move(pattern));
        // A trailing separator leaves an empty rest and ends the loop: "*.mp4; ;*.mkv;" gives
        // "*.mp4" and "*.mkv".
        Mask = bar == std::string_view::npos ? std::string_view() : Mask.substr(bar + 1);
    }
    return patterns;
}

bool MatchesFileMask(std::string_view Name, std::string_view Mask)
{
    const std::vector<std::string> patterns = FileMaskPatterns(Mask);
    return std::any_of(patterns.begin(), patterns.end(),
                       [Name](const std::string& pattern) { return MatchesWildcard(Name, pattern); });
}

std::vector<std::string> NamesMatchingFileMask(const std::vector<std::string>& names, std::string_view Mask)
{
    std::vector<std::string> matching;
    // The mask is split again for each name; an empty or blank mask matches no name.
    for (const std::string& name : names)
        if (MatchesFileMask(name, Mask))
            matching.push_back(name);
    return matching;
}

} // namespace tovrel
