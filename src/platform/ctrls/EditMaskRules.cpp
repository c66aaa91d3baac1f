/*
 * Turns a mask string into a list of cells, each literal or input, and answers questions about
 * text laid out one character per cell. The constructor parses the picture, the save flag and the
 * blank character once, and every other method only reads cells_, saveLiterals_ and blank_. Apply
 * lays a stored value into the shown text, Accept filters each typed character, and BlankText and
 * Cleared produce emptied text. Strip and Complete read the shown text back, and they treat cells
 * past its end as blank.
 */
#include "platform/ctrls/EditMaskRules.h"

#include <algorithm>
#include <cwctype>

namespace tovrel {

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsLetter(char16_t c)
{
    // Letters of any script; characters beyond the ASCII digits and
    // punctuation count by the C library's wide classification.
    return c > 127 ? std::iswalpha(wint_t(c)) != 0 : (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsRequired(char16_t kind)
{
    // Only the upper-case kinds and '0' must be filled; cells of kind l, a, c, 9 and # may stay
    // blank when Complete checks the text.
    return kind == u'L' || kind == u'A' || kind == u'C' || kind == u'0';
}

// The mask's fields, split at ';' that no '\' escapes.
std::vector<std::u16string> Fields(std::u16string_view mask)
{
    // The list starts with one empty field, so an empty mask still yields a picture. At most three
    // fields are made, so "a;b;c;d" gives "a", "b" and "c;d".
    std::vector<std::u16string> fields(1);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        // An escaped pair is copied whole, backslash included, so that the picture parser still
        // sees the escape. A lone backslash at the very end falls to the last branch and is kept
        // as text.
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            fields.back() += mask[i];
            fields.back() += mask[++i];
        } else if (mask[i] == u';' && fields.size() < 3) {
            fields.emplace_back();
        } else {
            fields.back() += mask[i];
        }
    }
    return fields;
}

} // namespace

TEditMaskRules::TEditMaskRules(std::u16string_view EditMask)
{
    const std::vector<std::u16string> fields = Fields(EditMask);
    // Only a save field that is exactly "0" drops the literals; any other text, including an empty
    // field, keeps the default.
    if (fields.size() > 1 && fields[1] == u"0")
        saveLiterals_ = false;
    // Only the first character of a non-empty third field is taken as the blank.
    if (fields.size() > 2 && !fields[2].empty())
        blank_ = fields[2][0];
    const std::u16string& picture = fields[0];
    // The case in force carries across cells until the next '>', '<' or "<>".
    TCase textCase = TCase::AsTyped;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char16_t c = picture[i];
        TCell cell;
        switch (c) {
        case u'\\':
            // A backslash at the very end of the picture adds no cell.
            if (++i >= picture.size())
                continue;
            // The escaped character becomes a literal cell, since a TCell starts out literal.
            cell.Ch = picture[i];
            break;
        case u'>': textCase = TCase::Upper; continue;
        case u'<':
            // A '<' directly followed by '>' is the reset pair, and both characters are consumed.
            if (i + 1 < picture.size() && picture[i + 1] == u'>') {
                ++i;
                textCase = TCase::AsTyped;
            } else {
                textCase = TCase::Lower;
            }
            continue;
        case u'!': continue;
        // '_' becomes a literal space cell, which is different from the blank character.
        case u'_': cell.Ch = u' '; break;
        case u'L':
        case u'l':
        case u'A':
        case u'a':
        case u'C':
        case u'c':
        case u'0':
        case u'9':
        case u'#':
            // Input cells keep their kind letter in Ch and take the case in force at this point;
            // literal cells stay AsTyped.
            cell.Literal = false;
            cell.Ch = c;
            cell.Case = textCase;
            break;
        default: cell.Ch = c; break;
        }
        cells_.push_back(cell);
    }
}

std::u16string TEditMaskRules::BlankText() const
{
    // For example, picture "(000)" with blank '_' gives "(___)".
    std::u16string text;
    for (const TCell& cell : cells_)
        text += cell.Literal ? cell.Ch : blank_;
    return text;
}

bool TEditMaskRules::IsInput(int cellIndex) const
{
    return cellIndex >= 0 && cellIndex < Length() && !cells_[std::size_t(cellIndex)].Literal;
}

int TEditMaskRules::NextInput(int Pos) const
{
    // A negative Pos starts the scan at 0, so the result always lies between 0 and Length().
    for (int i = std::max(0, Pos); i < Length(); ++i)
        if (IsInput(i))
            return i;
    return Length();
}

int TEditMaskRules::PriorInput(int Pos) const
{
    // A Pos beyond Length() is clamped, so the scan starts at the last cell.
    for (int i = std::min(Pos, Length()) - 1; i >= 0; --i)
        if (IsInput(i))
            return i;
    return -1;
}

char16_t TEditMaskRules::Accept(int cellIndex, char16_t c) const
{
    // Control characters below space are refused, as are literal and out-of-range cells. Because 0
    // is the refusal value, a NUL can never be accepted.
    if (!IsInput(cellIndex) || c < 32)
        return 0;
    const TCell& cell = cells_[std::size_t(cellIndex)];
    bool fits = false;
    switch (cell.Ch) {
    case u'L':
    case u'l': fits = IsLetter(c); break;
    case u'A':
    case u'a': fits = IsLetter(c) || IsDigit(c); break;
    case u'0':
    case u'9': fits = IsDigit(c); break;
    case u'#': fits = IsDigit(c) || c == u'+' || c == u'-'; break;
    // Kinds C and c land here and take any character from space upward.
    default: fits = true; break;
    }
    if (!fits)
        return 0;
    // The case is turned only after the kind check, so the kind is tested on the character as
    // typed.
    if (cell.Case == TCase::Upper)
        return char16_t(std::towupper(wint_t(c)));
    if (cell.Case == TCase::Lower)
        return char16_t(std::towlower(wint_t(c)));
    return c;
}

std::u16string TEditMaskRules::Cleared(std::u16string shown, int from, int to) const
{
    // The text is first padded or cut to the mask's length. from and to are then clamped to the
    // cells, so when from is not below to only that resize applies.
    shown.resize(std::size_t(Length()), blank_);
    for (int i = std::max(0, from); i < std::min(to, Length()); ++i)
        if (IsInput(i))
            shown[std::size_t(i)] = blank_;
    return shown;
}

std::u16string TEditMaskRules::Apply(std::u16string_view Value) const
{
    // Cells that the value never reaches keep the blank text's blanks and literals.
    std::u16string shown = BlankText();
    std::size_t v = 0;
    // The cells and the value are walked together, and the loop stops when either one ends.
    for (int i = 0; i < Length() && v < Value.size(); ++i) {
        const TCell& cell = cells_[std::size_t(i)];
        if (cell.Literal) {
            // With saved literals, a value character equal to the literal is consumed; one that
            // differs is kept for the next input cell. For picture "00-00", both "12-34" and
            // "1234" give "12-34".
            if (saveLiterals_ && Value[v] == cell.Ch)
                ++v;
            continue;
        }
        if (const char16_t c = Accept(i, Value[v]))
            shown[std::size_t(i)] = c;
        // A refused character still uses up its cell, which stays blank, so the characters after
        // it keep their positions.
        ++v;
    }
    return shown;
}

std::u16string TEditMaskRules::Strip(std::u16string_view shown) const
{
    std::u16string value;
    for (int i = 0; i < Length(); ++i) {
        const TCell& cell = cells_[std::size_t(i)];
        const char16_t c = std::size_t(i) < shown.size() ? shown[std::size_t(i)] : blank_;
        if (cell.Literal) {
            if (saveLiterals_)
                value += cell.Ch;
        } else {
            // An empty cell becomes a space, so the value keeps one character per input cell.
            value += c == blank_ ? u' ' : c;
        }
    }
    return value;
}

bool TEditMaskRules::Complete(std::u16string_view shown) const
{
    for (int i = 0; i < Length(); ++i) {
        const TCell& cell = cells_[std::size_t(i)];
        const char16_t c = std::size_t(i) < shown.size() ? shown[std::size_t(i)] : blank_;
        // A space counts as empty too, because Strip writes empty cells as spaces.
        if (!cell.Literal && IsRequired(cell.Ch) && (c == blank_ || c == u' '))
            return false;
    }
    return true;
}

} // namespace tovrel
