/*
 * Matches a file name against a list of patterns split at ';' or '|'; one matching pattern is
 * enough.
 */
#include "skin/shell/ShellItemMask.h"

#include "platform/rtl/Masks.h"
#include "skin/shell/FileMaskPatterns.h"

#include <algorithm>

namespace tovrel {

namespace {

bool PatternMatches(std::string_view FileName, std::string_view pattern)
{
    // A lone "*" matches any name. Any other pattern without a dot, such as "readme", matches
    // nothing.
    if (pattern == "*")
        return true;
    return pattern.find('.') != std::string_view::npos && MatchesMask(FileName, pattern);
}

} // namespace

bool NameMatchesShellMask(std::string_view FileName, std::string_view Mask)
{
    const std::vector<std::string> patterns = FileMaskPatterns(Mask, ";|");
    return std::any_of(patterns.begin(), patterns.end(),
                       [FileName](const std::string& pattern) { return PatternMatches(FileName, pattern); });
}

} // namespace tovrel
