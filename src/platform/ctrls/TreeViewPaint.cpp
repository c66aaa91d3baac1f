// Painting the tree view: lines, buttons, images and captions row by row.
#include "platform/ctrls/TreeView.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/CustomControls.h"
#include "platform/wm/Input.h"

namespace tovrel {

namespace {

void DrawImage(HDC dc, TCustomImageList& list, int x, int rowTop, int rowHeight, int index)
{
    // A temporary canvas wraps dc for the image list. The image is centred vertically; for
    // example, a row height of 20 with 16-pixel images puts it at rowTop + 2.
    TCanvas canvas;
    PaintOnCanvas(canvas, dc, [&] { list.Draw(&canvas, x, rowTop + (rowHeight - list.Height()) / 2, index); });
}

} // namespace

void TCustomTreeView::PaintWindow(HDC dc)
{
    const auto& rows = Rows();
    // The last row painted is top_ + VisibleCount() inclusive, capped at the last row; an empty
    // list gives -1, and nothing is painted.
    const int last = std::min(int(rows.size()) - 1, top_ + VisibleCount());
    for (int row = top_; row <= last; ++row)
        PaintNode(dc, rows[std::size_t(row)], row);
}

void TCustomTreeView::PaintButton(HDC dc, const TTreeNode* node, int cx, int cy)
{
    // A 9-pixel box with a minus, and the plus's upright bar when collapsed.
    RECT box = Rect(cx - 4, cy - 4, cx + 5, cy + 5);
    // PaintNode draws the lines first, so this fill hides the dotted line under the box.
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
    // The previous pen is put back at the end of this method.
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, cx - 2, cy, nullptr);
    LineTo(dc, cx + 3, cy);
    // An expanded node shows only the minus.
    if (!node->Expanded()) {
        MoveToEx(dc, cx, cy - 2, nullptr);
        LineTo(dc, cx, cy + 3);
    }
    SelectObject(dc, old);
}

void TCustomTreeView::PaintNode(HDC dc, TTreeNode* node, int row)
{
    const bool selected = node == selected_;
    // These calls come before the indexes are read at the image step; only the selected node gets
    // GetSelectedIndex.
    GetImageIndex(node);
    if (selected)
        GetSelectedIndex(node);
    const int height = RowHeight();
    const int y = (row - top_) * height;
    const TNodeLayout layout = NodeLayout(node);
    PaintLines(dc, node, y);
    if (HasButton(node))
        PaintButton(dc, node, layout.Button, y + height / 2);
    if (HasStateImage(node))
        DrawImage(dc, *windowStateImages_, layout.StateImage, y, height, node->StateIndex());
    if (windowImages_) {
        // The selected node uses SelectedIndex when it is non-negative and falls back to
        // ImageIndex otherwise; a negative result draws no image.
        const int image = selected && node->SelectedIndex >= 0 ? node->SelectedIndex : node->ImageIndex();
        if (image >= 0)
            DrawImage(dc, *windowImages_, layout.Image, y, height, image);
    }
    const TRect text = Rect(layout.Label, y, layout.LabelRight, y + height);
    const bool focused = HandleAllocated() && GetFocus() == Handle();
    HGDIOBJ oldFont = SelectObject(dc, Font()->Handle());
    // A focused selection uses highlight colours, an unfocused one uses button-face colours unless
    // HideSelection is set, and in that case it is drawn like any other row.
    if (selected && (focused || !HideSelection)) {
        // The brush is made for each row and deleted right after the fill.
        HBRUSH brush = CreateSolidBrush(GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        FillRect(dc, &text, brush);
        DeleteObject(brush);
        SetTextColor(dc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    } else {
        SetTextColor(dc, ColorToRGB(Font()->Color()));
    }
    SetBkMode(dc, TRANSPARENT);
    // The text starts 2 pixels into the label, inside the 4 spare pixels that NodeLayout adds.
    RECT r = Rect(text.Left + 2, text.Top, text.Right, text.Bottom);
    DrawText(dc, node->Text(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The focus rectangle covers the label rect only while the window itself has focus.
    if (selected && focused) {
        const RECT focus = text;
        DrawFocusRect(dc, &focus);
    }
    // The font selected before this row is restored.
    SelectObject(dc, oldFont);
}

} // namespace tovrel
