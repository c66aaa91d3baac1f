// Text measuring, shortening and drawing.
#include "skin/draw/TextHelpers.h"

#include "platform/gdi/Text.h"

#include <functional>

namespace tovrel {

namespace {

// Drops the last UTF-8 character.
void DropLastCharacter(std::string& text)
{
    // Pops bytes from the end until it has removed one that is not a continuation byte (10xxxxxx).
    // For "aé" (61 C3 A9) it drops A9, then C3, and leaves "a"; empty text stays empty.
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80)
            return;
    }
}

void FitText(std::string& text, int maxWidth, const std::function<int(std::string_view)>& widthOf)
{
    // Text that already fits is returned unchanged, without an ellipsis.
    if (widthOf(text) <= maxWidth)
        return;
    // At least one character is dropped before the first measurement with "...", because the full
    // text failed even without it.
    do
        DropLastCharacter(text);
    while (!text.empty() && widthOf(text + "...") > maxWidth);
    text += "...";
}

SIZE Extent(HDC dc, std::string_view text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text, &size);
    return size;
}

} // namespace

int WideDrawText(HDC dc, std::string_view text, RECT& r, UINT format)
{
    return DrawText(dc, text, &r, format);
}

int WideTextWidth(HDC dc, std::string_view text)
{
    RECT r{};
    // DT_CALCRECT grows the empty rectangle to the text's size without drawing, and width and
    // height are each measured by a separate call.
    WideDrawText(dc, text, r, DT_CALCRECT);
    return r.Width();
}

int WideTextHeight(HDC dc, std::string_view text)
{
    RECT r{};
    WideDrawText(dc, text, r, DT_CALCRECT);
    return r.Height();
}

void WideFitTextToWidth(HDC dc, std::string& text, int maxWidth)
{
    FitText(text, maxWidth, [dc](std::string_view t) { return WideTextWidth(dc, t); });
}

void FitTextToWidth(HDC dc, std::string& text, int maxWidth)
{
    FitText(text, maxWidth, [dc](std::string_view t) { return int(Extent(dc, t).cx); });
}

void DrawSingleLineText(HDC dc, std::string_view text, const RECT& r)
{
    if (text.empty())
        return;
    // WideDrawText takes its rectangle by reference, so it works on a copy and the caller's const
    // r stays untouched.
    RECT area = r;
    WideDrawText(dc, text, area, DT_SINGLELINE | DT_VCENTER);
}

void DrawItemTextIndent(HDC dc, std::string_view text, const RECT& r, int indent)
{
    if (text.empty())
        return;
    // Centres the text's extent height within r: with r.Top 10, a height of 20 and cy 14, y = 10 +
    // 10 - 7 = 13.
    const int y = r.Top + r.Height() / 2 - Extent(dc, text).cy / 2;
    // As a canvas's clipped text: an opaque background fills the whole rectangle.
    const UINT options = ETO_CLIPPED | (GetBkMode(dc) == OPAQUE ? ETO_OPAQUE : 0);
    ExtTextOut(dc, r.Left + indent + 2, y, options, &r, text);
}

void DrawItemText(HDC dc, std::string_view text, const RECT& r)
{
    DrawItemTextIndent(dc, text, r, 0);
}

} // namespace tovrel
