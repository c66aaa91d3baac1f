/*
 * Matches names against file masks. A mask is compiled into tokens, each of which is a merged run
 * of "*", a "?", a literal, or a bracket set with ranges and "!" negation. The tokens are then
 * matched greedily, going back to the last star on a mismatch. Name and mask are decoded from
 * UTF-8, and only ASCII a to z are folded to upper case, so other letters must match exactly.
 * MatchesWildcard treats "[" as a literal and lets "*.*" match every name, including names without
 * a dot.
 */
#include "platform/rtl/Masks.h"

#include "platform/rtl/Text.h"

#include <string>
#include <vector>

namespace tovrel {
namespace {

// More star runs than this make the mask invalid, so a 31st separate run of "*" throws
// EMaskException.
constexpr int kMaxStarRuns = 30;

char32_t Fold(char32_t c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

struct TRange {
    char32_t first;
    char32_t Last;
};

// One position of the pattern: a run of "*" or one character's test.
struct TToken {
    enum class Kind { Star, Any, Literal, Set };

    explicit TToken(Kind k, char32_t c = 0) : Kind(k), Literal(c) {}

    Kind Kind;
    char32_t Literal;
    std::vector<TRange> Ranges;
    bool Negated = false;

    bool Accepts(char32_t c) const
    {
        switch (Kind) {
        case Kind::Any: return true;
        // Literal was folded at compile time, so only the name's character needs folding here.
        case Kind::Literal: return Fold(c) == Literal;
        case Kind::Set: {
            bool inSet = false;
            for (const auto& r : Ranges)
                inSet = inSet || (Fold(c) >= r.first && Fold(c) <= r.Last);
            // Negation flips the result: "[!a-c]" accepts "d" but rejects "B", because both the
            // range and the character fold to upper case.
            return inSet != Negated;
        }
        case Kind::Star: break;
        }
        // A star never takes a character here; Match handles star tokens before it calls Accepts.
        return false;
    }
};

[[noreturn]] void InvalidMask(std::string_view mask, size_t index)
{
    // The reported position is one-based and counts code points of the decoded mask.
    throw EMaskException("'" + std::string(mask) + "' is an invalid mask at (" + std::to_string(index + 1) + ")");
}

std::vector<TToken> Compile(std::string_view maskText, bool withSets)
{
    const std::u32string mask = Utf8ToUtf32(maskText);
    std::vector<TToken> tokens;
    int starRuns = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char32_t c = mask[i];
        if (c == '*') {
            // Consecutive stars become one token and count as one run, so "a**b*" has two runs.
            if (tokens.empty() || tokens.back().Kind != TToken::Kind::Star) {
                if (++starRuns > kMaxStarRuns)
                    InvalidMask(maskText, i);
                tokens.emplace_back(TToken::Kind::Star);
            }
        } else if (c == '?') {
            tokens.emplace_back(TToken::Kind::Any);
        } else if (c == '[' && withSets) {
            TToken set(TToken::Kind::Set);
            ++i;
            // A "!" right after "[" negates the set; anywhere else in the set it is an ordinary
            // member.
            if (i < mask.size() && mask[i] == '!') {
                set.Negated = true;
                ++i;
            }
            for (; i < mask.size() && mask[i] != ']'; ++i) {
                // A "-" that is not consumed as a range separator throws, so "[-a]" and "[a-]" are
                // both rejected.
                if (mask[i] == '-')
                    InvalidMask(maskText, i); // a range needs its first character
                TRange r{Fold(mask[i]), Fold(mask[i])};
                // A "-" followed by "]" forms no range. "[a-z]" gives one range A to Z, and a
                // reversed "[z-a]" gives Z to A, which accepts nothing.
                if (i + 2 < mask.size() && mask[i + 1] == '-' && mask[i + 2] != ']') {
                    r.Last = Fold(mask[i + 2]);
                    i += 2;
                }
                set.Ranges.push_back(r);
            }
            // A set that reaches the end without "]" is invalid, and the position reported is one
            // past the last character.
            if (i >= mask.size())
                InvalidMask(maskText, mask.size());
            tokens.push_back(std::move(set));
        } else {
            tokens.emplace_back(TToken::Kind::Literal, Fold(c));
        }
    }
    return tokens;
}

// Greedy match that returns to the last "*" on a mismatch; enough because
// every other token takes exactly one character.
bool Match(const std::u32string& name, const std::vector<TToken>& tokens)
{
    size_t n = 0, t = 0;
    size_t starToken = std::u32string::npos, starName = 0;
    while (n < name.size()) {
        // The star records where to resume: the token after it, and the name position it absorbs
        // up to so far.
        if (t < tokens.size() && tokens[t].Kind == TToken::Kind::Star) {
            starToken = t++;
            starName = n;
        } else if (t < tokens.size() && tokens[t].Accepts(name[n])) {
            ++n;
            ++t;
        } else if (starToken != std::u32string::npos) {
            // The last star takes one more name character and matching restarts after it. "*b"
            // against "abb" first matches the b at position 1, runs out of tokens with one
            // character left, then retries from position 2 and succeeds.
            t = starToken + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "ab*" matches "ab". An empty name skips the loop
    // above and matches only a mask made of stars, or an empty mask.
    while (t < tokens.size() && tokens[t].Kind == TToken::Kind::Star)
        ++t;
    return t == tokens.size();
}

} // namespace

bool MatchesMask(std::string_view name, std::string_view mask)
{
    return Match(Utf8ToUtf32(name), Compile(mask, true));
}

bool MatchesWildcard(std::string_view name, std::string_view mask)
{
    if (mask == "*.*")
        return true;
    return Match(Utf8ToUtf32(name), Compile(mask, false));
}

} // namespace tovrel
