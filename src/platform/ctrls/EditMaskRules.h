#pragma once
// Input masks of the mask edit, as a pure rule over UTF-16 text.
//
// A mask is "picture[;save[;blank]]". The picture holds one cell per
// character of the edit: input cells take a character of their kind
// (L letter, A letter or digit, C any, 0 digit - required; l, a, c, 9 and #
// (a digit, + or -) the same, optional), every other character is a literal
// shown as it stands ('\' makes the next one literal, '_' is a space);
// '>' turns what follows to upper case, '<' to lower case, "<>" back to as
// typed, '!' is taken and ignored. save "0" keeps the literals out of Text;
// blank is the character shown in an empty input cell ('_' by default).
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

class TEditMaskRules {
public:
    TEditMaskRules() = default;
    explicit TEditMaskRules(std::u16string_view EditMask);

    bool Empty() const { return cells_.empty(); }
    int Length() const { return int(cells_.size()); }
    bool SaveLiterals() const { return saveLiterals_; }
    char16_t Blank() const { return blank_; }

    // The edit's text with no input yet: literals and blanks.
    std::u16string BlankText() const;
    bool IsInput(int cellIndex) const;
    // The first input cell at or after Pos; Length() when none.
    int NextInput(int Pos) const;
    // The last input cell before Pos; -1 when none.
    int PriorInput(int Pos) const;
    // c as cell Cell takes it (case turned), or 0 when the cell refuses it.
    char16_t Accept(int cellIndex, char16_t c) const;
    // Cells From..To-1 emptied (literals stay).
    std::u16string Cleared(std::u16string shown, int from, int to) const;
    // A Text value laid into the mask: with saved literals position by
    // position (a literal in the value is matched, not typed), else into the
    // input cells in turn; characters a cell refuses leave it empty.
    std::u16string Apply(std::u16string_view Value) const;
    // What Text gives for the shown text: empty input cells as spaces, the
    // literals only when they are saved.
    std::u16string Strip(std::u16string_view shown) const;
    // Every required input cell is filled.
    bool Complete(std::u16string_view shown) const;

private:
    enum class TCase : unsigned char { AsTyped, Upper, Lower };
    struct TCell {
        bool Literal = true;
        char16_t Ch = 0; // the literal, or the input kind
        TCase Case = TCase::AsTyped;
    };
    std::vector<TCell> cells_;
    bool saveLiterals_ = true;
    char16_t blank_ = u'_';
};

} // namespace tovrel
