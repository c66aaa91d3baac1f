/*
 * Geometry and text helpers for hint windows. They break hint text into lines, size a skinned hint
 * frame around its content, and place a hint inside a limiting rectangle.
 */
#include "skin/hints/HintLayout.h"

#include <algorithm>

namespace tovrel {

std::string BreakHintLines(std::string text, std::string_view separator)
{
    // An empty separator would match at every position, so the text is returned as it is.
    if (separator.empty())
        return text;
    // Each match becomes a single '\n', and the search resumes just after it. For example,
    // "a||b||c" with "||" gives "a\nb\nc".
    for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1))
        text.replace(at, separator.size(), 1, '\n');
    return text;
}

TSkinnedHintFrame SkinnedHintFrame(const TskSkinCorners& skin, TSize picture, TSize content, int extra)
{
    // The content is widened by the skin's left and right margins. For example, a 40-wide picture
    // with ClRect.Left 8 and Right 32, plus content 100, gives w = 116.
    int w = content.cx + skin.ClRect.Left + (picture.cx - skin.ClRect.Right) + extra;
    int h = content.cy + skin.ClRect.Top + (picture.cy - skin.ClRect.Bottom);
    // The right corners never start left of the left ones, nor the bottom
    // ones above the top ones.
    const auto reach = [](int& length, int start, int end, int grownBy) {
        if (end + grownBy < start)
            length += start - (end + grownBy);
    };
    // grownBy is how far the frame grew past the picture. For example, with w = 16 and picture 40,
    // RTPt.X 10 moves to -14. That is left of LTPt.X 30, so w grows by 44 to 60. The next call
    // uses the new w.
    reach(w, skin.LTPt.X, skin.RTPt.X, w - picture.cx);
    reach(w, skin.LBPt.X, skin.RBPt.X, w - picture.cx);
    reach(h, skin.LTPt.Y, skin.LBPt.Y, h - picture.cy);
    reach(h, skin.RTPt.Y, skin.RBPt.Y, h - picture.cy);
    const TSize size{w, h};
    return {size, NewSkinCorners(skin, picture, size)};
}

TRect PlaceHint(TRect limit, TPoint at, TSize size)
{
    int left = at.X, top = at.Y;
    // A hint that would overrun the limit moves to the other side of the point, 2 pixels away. For
    // example, with limit right 800, point X 750 and width 100, left becomes 648.
    if (left + size.cx > limit.Right)
        left -= size.cx + 2;
    if (top + size.cy > limit.Bottom)
        top -= size.cy + 2;
    // The left and top limits win over the flip, so the hint may still overrun right or bottom.
    left = std::max(left, limit.Left);
    top = std::max(top, limit.Top);
    return Bounds(left, top, size.cx, size.cy);
}

TPoint HintAnchorAtRect(TRect from, TSize size, bool top)
{
    // Centred horizontally on the rectangle. With top set, the hint's bottom edge sits on the
    // rectangle's top edge; otherwise the hint starts at its bottom edge.
    return {from.Left + from.Width() / 2 - size.cx / 2, top ? from.Top - size.cy : from.Bottom};
}

} // namespace tovrel
