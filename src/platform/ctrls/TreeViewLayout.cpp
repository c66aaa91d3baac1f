// Where a tree view row's parts lie, and what lies under a point.
#include "platform/ctrls/TextMeasure.h"
#include "platform/ctrls/TreeView.h"

#include <algorithm>

namespace tovrel {

// A node gets a button only when buttons are shown and it has children, and when ShowRoot is off,
// top-level nodes never get one.
bool TCustomTreeView::HasButton(const TTreeNode* node) const
{
    return ShowButtons && node->HasChildren() && (ShowRoot || node->Level() > 0);
}

// A negative StateIndex means no state image, and the column then takes no width in NodeLayout.
bool TCustomTreeView::HasStateImage(const TTreeNode* node) const
{
    return windowStateImages_ && node->StateIndex() >= 0;
}

TCustomTreeView::TNodeLayout TCustomTreeView::NodeLayout(const TTreeNode* node)
{
    // A new measure is made for each call; ContentWidth passes one shared measure for all rows
    // through the other overload.
    return NodeLayout(node, TTextMeasure(*Font()));
}

TCustomTreeView::TNodeLayout TCustomTreeView::NodeLayout(const TTreeNode* node, const TTextMeasure& measure)
{
    TNodeLayout layout{};
    // For example, with indent_ 19, level 1, ShowRoot on and left_ 0, StateImage is 38 and Indent
    // is 19, so the button cell runs from 19 to 38. Subtracting left_ shifts every column for
    // horizontal scrolling.
    layout.StateImage = (node->Level() + (ShowRoot ? 1 : 0)) * indent_ - left_;
    layout.Indent = layout.StateImage - indent_;
    layout.Button = CellMiddle(node->Level());
    layout.Image = layout.StateImage + (HasStateImage(node) ? windowStateImages_->Width() : 0);
    // The image column is 2 pixels wider than the list's images, and the label ends 4 pixels past
    // the measured text.
    layout.Label = layout.Image + (windowImages_ ? windowImages_->Width() + 2 : 0);
    layout.LabelRight = layout.Label + measure.Width(node->Text()) + 4;
    return layout;
}

TRect TCustomTreeView::NodeRect(const TTreeNode* node, bool textOnly)
{
    const int row = RowOf(node);
    // A node with no row gets an empty rect.
    if (row < 0)
        return Rect(0, 0, 0, 0);
    // Rows above top_ get a negative y, so the rect can lie outside the client area.
    const int y = (row - top_) * RowHeight();
    if (!textOnly)
        return Rect(0, y, ClientWidth(), y + RowHeight());
    const TNodeLayout layout = NodeLayout(node);
    return Rect(layout.Label, y, layout.LabelRight, y + RowHeight());
}

// The x coordinate is ignored, because a row's full width belongs to its node. For example, with
// top_ 5, a row height of 16 and y 40, the result is row 7.
TTreeNode* TCustomTreeView::GetNodeAt(int, int y)
{
    if (y < 0)
        return nullptr;
    const auto& rows = Rows();
    const int row = top_ + y / std::max(1, RowHeight());
    return row < int(rows.size()) ? rows[std::size_t(row)] : nullptr;
}

TTreeNode* TCustomTreeView::HitTest(TPoint p, UINT& flags)
{
    flags = 0;
    if (p.Y < 0)
        flags |= TVHT_ABOVE;
    else if (p.Y >= ClientHeight())
        flags |= TVHT_BELOW;
    if (p.X < 0)
        flags |= TVHT_TOLEFT;
    else if (p.X >= ClientWidth())
        flags |= TVHT_TORIGHT;
    // A point outside the client area reports only direction flags, which can combine, such as
    // TVHT_ABOVE with TVHT_TOLEFT.
    if (flags != 0)
        return nullptr;
    TTreeNode* node = GetNodeAt(p.X, p.Y);
    if (!node) {
        flags = TVHT_NOWHERE;
        return nullptr;
    }
    const TNodeLayout layout = NodeLayout(node);
    // Left of the state image, only the button cell (from Indent to StateImage) of a node with a
    // button counts as the button; everything else there is indent.
    if (p.X < layout.StateImage)
        flags = p.X >= layout.Indent && HasButton(node) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    else if (p.X < layout.Image)
        flags = TVHT_ONITEMSTATEICON;
    else if (p.X < layout.Label)
        flags = TVHT_ONITEMICON;
    else if (p.X < layout.LabelRight)
        flags = TVHT_ONITEMLABEL;
    else
        flags = TVHT_ONITEMRIGHT;
    return node;
}

} // namespace tovrel
