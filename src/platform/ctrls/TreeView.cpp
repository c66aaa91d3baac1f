#include "platform/ctrls/TreeView.h"

#include "platform/ctrls/ControlNotify.h"
#include "platform/ctrls/TextMeasure.h"
#include "platform/ctrls/TreeViewInput.h"

#include <algorithm>

namespace tovrel {

TCustomTreeView::TCustomTreeView(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TTreeNodes>(*this)), input_(std::make_unique<TTreeViewInput>(*this))
{
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Exclude(csClickEvents); // clicks come from NM_CLICK
    ControlStyle.Exclude(csCaptureMouse);
    ControlStyle.Include(csDoubleClicks);
}

TCustomTreeView::~TCustomTreeView()
{
    Destroying();
    DestroyHandle();
    // selected_ is cleared before items_ frees the node it points to.
    selected_ = nullptr;
    items_.reset();
}

void TCustomTreeView::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomTreeView::SetIndent(int value)
{
    // An indent below 1 is raised to 1, so CellMiddle never works with a zero or negative cell.
    indent_ = std::max(1, value);
    NodesChanged();
}

int TCustomTreeView::RowHeight()
{
    // The row is the taller of the font's line plus 2 and the tallest window image plus 1. For
    // example, a 13-pixel line with 16-pixel images gives max(15, 17) = 17. Missing lists count as
    // height 0 and add nothing.
    const int text = TTextMeasure(*Font()).LineHeight() + 2;
    const int image =
        std::max(windowImages_ ? windowImages_->Height() : 0, windowStateImages_ ? windowStateImages_->Height() : 0);
    return std::max(text, image > 0 ? image + 1 : 0);
}

int TCustomTreeView::VisibleCount()
{
    // Integer division drops a partly shown last row. For example, a client height of 100 with
    // 17-pixel rows gives 5. The result is never below 1, even for a zero client height.
    return std::max(1, ClientHeight() / std::max(1, RowHeight()));
}

const std::vector<TTreeNode*>& TCustomTreeView::Rows()
{
    // The cached list is reused while valid. Once items_ is gone, during destruction, the last
    // list is returned unchanged.
    if (rowsValid_ || !items_)
        return rows_;
    rows_.clear();
    // The widest row belongs to the old list, so it is marked to be measured again.
    contentWidth_ = -1;
    std::vector<TTreeNode*> stack;
    const TTreeNode& root = items_->Root();
    for (int i = root.Count() - 1; i >= 0; --i)
        stack.push_back(root.Item(i));
    while (!stack.empty()) {
        TTreeNode* node = stack.back();
        stack.pop_back();
        rows_.push_back(node);
        // Children of collapsed nodes are not pushed, so rows_ holds exactly the nodes that can
        // appear on screen. The hidden root itself is never a row.
        if (node->Expanded())
            for (int i = node->Count() - 1; i >= 0; --i)
                stack.push_back(node->Item(i));
    }
    rowsValid_ = true;
    return rows_;
}

int TCustomTreeView::RowOf(const TTreeNode* node)
{
    const auto& rows = Rows();
    // This is a linear search. It gives -1 for a node under a collapsed parent or one from another
    // tree.
    const auto it = std::find(rows.begin(), rows.end(), node);
    return it == rows.end() ? -1 : int(it - rows.begin());
}

TTreeNode* TCustomTreeView::TopItem()
{
    const auto& rows = Rows();
    // A top_ beyond the rows, for example after a collapse, gives null instead of reading out of
    // range.
    return top_ < int(rows.size()) ? rows[std::size_t(top_)] : nullptr;
}

void TCustomTreeView::NodesChanged()
{
    // The row cache is dropped even inside an update, so the next Rows call rebuilds it. Only the
    // scroll state and the repaint wait for the last EndUpdate.
    rowsValid_ = false;
    if (ComponentState().Contains(csDestroying) || !items_ || updateCount_ > 0)
        return;
    UpdateScrollState();
    Invalidate();
}

void TCustomTreeView::Invalidate()
{
    if (updateCount_ == 0)
        TWinControl::Invalidate();
}

void TCustomTreeView::BeginUpdate()
{
    ++updateCount_;
}

void TCustomTreeView::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored. Only the outermost one reports the
    // change.
    if (updateCount_ == 0 || --updateCount_ > 0)
        return;
    NodesChanged();
}

void TCustomTreeView::NodeDeleting(TTreeNode* node)
{
    // Renaming a node that goes is cancelled.
    for (TTreeNode* p = editing_; p; p = p->Parent())
        if (p == node) {
            // The pending text is dropped, as with Escape.
            EndEditing(false);
            break;
        }
    // Each walk goes from a held pointer up through its parents, so a pointer to the deleted node
    // or to any of its descendants is cleared before the node is freed.
    for (TTreeNode* p = selected_; p; p = p->Parent())
        if (p == node) {
            selected_ = nullptr;
            break;
        }
    // A delayed OnChange never reports a node that is gone.
    for (TTreeNode* p = pendingChange_; p; p = p->Parent())
        if (p == node) {
            pendingChange_ = nullptr;
            break;
        }
    rowsValid_ = false;
}

void TCustomTreeView::BoundsChanged()
{
    TWinControl::BoundsChanged();
    UpdateScrollState();
}

void TCustomTreeView::EnsureVisible(TTreeNode* node)
{
    if (!node)
        return;
    for (TTreeNode* p = node->Parent(); p && p->Parent(); p = p->Parent())
        if (!p->Expanded())
            ExpandNode(p, true);
    const int row = RowOf(node);
    // The view scrolls just enough. For example, with top 0, 5 rows in view and the node on row 8,
    // the top becomes 8 - 5 + 1 = 4, so the node is the last full row.
    if (row < top_)
        SetTop(row);
    else if (row >= top_ + VisibleCount())
        SetTop(row - VisibleCount() + 1);
    // Sideways, the least scroll that shows the node's text: its right end,
    // and its start when the text is wider than the view.
    const TNodeLayout layout = NodeLayout(node);
    // Layout x values are already shifted by left_. Example: width 200, left_ 0, caption 20..400
    // gives left = 200, which is then capped to 0 + 20 so the caption's start stays in view. A
    // caption 150..260 gives 60 and keeps it.
    int left = left_;
    if (layout.LabelRight > ClientWidth())
        left += layout.LabelRight - ClientWidth();
    left = std::min(left, left_ + layout.Label);
    SetLeft(left);
}

LRESULT TCustomTreeView::SendNotify(int code, TTreeNode* node)
{
    return SendSelectionNotify(code, nullptr, node);
}

LRESULT TCustomTreeView::SendSelectionNotify(int code, TTreeNode* oldNode, TTreeNode* newNode)
{
    // Only the two items are set; action stays 0.
    NMTREEVIEW nm;
    nm.itemOld = oldNode;
    nm.itemNew = newNode;
    return SendReflectedNotify(*this, code, nm.hdr);
}

LRESULT TCustomTreeView::SendExpandNotify(int code, TTreeNode* node, UINT action)
{
    NMTREEVIEW nm;
    nm.action = action;
    nm.itemNew = node;
    return SendReflectedNotify(*this, code, nm.hdr);
}

void TCustomTreeView::SetSelected(TTreeNode* node)
{
    // By code: the notifications are sent as for the user.
    SelectByUser(node);
}

bool TCustomTreeView::SelectByUser(TTreeNode* node)
{
    // Reselecting the same node succeeds without any notification.
    if (node == selected_)
        return true;
    // The notification returns through CN_NOTIFY as CanChange; a nonzero answer leaves selected_
    // untouched.
    if (SendSelectionNotify(TVN_SELCHANGINGW, selected_, node) != 0)
        return false;
    TTreeNode* old = selected_;
    selected_ = node;
    // This may expand parents, which sends their expand notifications before TVN_SELCHANGED.
    EnsureVisible(node);
    Invalidate();
    SendSelectionNotify(TVN_SELCHANGEDW, old, node);
    return true;
}

bool TCustomTreeView::ExpandNode(TTreeNode* node, bool expand)
{
    // A null node, or one already in the asked state, succeeds without notifications.
    if (!node || node->expanded_ == expand)
        return true;
    const UINT action = UINT(expand ? TVE_EXPAND : TVE_COLLAPSE);
    if (SendExpandNotify(TVN_ITEMEXPANDINGW, node, action) != 0)
        return false;
    // The flag is set before the selection check and before NodesChanged, so the rebuilt rows
    // reflect the new state.
    node->expanded_ = expand;
    // A collapse that hides the selection moves it to the collapsed node.
    if (!expand)
        for (TTreeNode* p = selected_ ? selected_->Parent() : nullptr; p; p = p->Parent())
            if (p == node) {
                SelectByUser(node);
                break;
            }
    NodesChanged();
    SendExpandNotify(TVN_ITEMEXPANDEDW, node, action);
    return true;
}

void TCustomTreeView::SetTopItem(TTreeNode* node)
{
    // A node from another tree view is ignored.
    if (!node || &node->TreeView() != this)
        return;
    for (TTreeNode* p = node->Parent(); p && p->Parent(); p = p->Parent())
        if (!p->Expanded())
            ExpandNode(p, true);
    const int row = RowOf(node);
    if (row >= 0)
        SetTop(row);
}

void TCustomTreeView::FullExpand()
{
    for (int i = 0; i < items_->Root().Count(); ++i)
        items_->Root().Item(i)->Expand(true);
}

void TCustomTreeView::FullCollapse()
{
    for (int i = 0; i < items_->Root().Count(); ++i)
        items_->Root().Item(i)->Collapse(true);
}

bool TCustomTreeView::HandleTreeMessage(TMessage& message)
{
    auto* node = FromLParam<TTreeNode>(message.LParam);
    switch (message.Msg) {
    case TVM_GETCOUNT: message.Result = items_->Count(); return true;
    case TVM_GETVISIBLECOUNT: message.Result = VisibleCount(); return true;
    case TVM_EXPAND:
        if (!node) {
            message.Result = 0;
            return true;
        }
        // Only the low two bits choose the action. A value of 0 answers 0 and changes nothing.
        switch (message.WParam & 0x3) {
        case TVE_COLLAPSE: message.Result = ExpandNode(node, false); break;
        case TVE_EXPAND: message.Result = ExpandNode(node, true); break;
        case TVE_TOGGLE: message.Result = ExpandNode(node, !node->Expanded()); break;
        default: message.Result = 0; break;
        }
        return true;
    case TVM_SELECTITEM:
        if (message.WParam == TVGN_FIRSTVISIBLE) {
            SetTopItem(node);
            message.Result = node != nullptr;
        } else {
            // Because && short-circuits, only TVGN_CARET selects. Any other code answers 0 without
            // acting.
            message.Result = message.WParam == TVGN_CARET && SelectByUser(node);
        }
        return true;
    case TVM_HITTEST: {
        auto* info = FromLParam<TVHITTESTINFO>(message.LParam);
        if (!info) {
            message.Result = 0;
            return true;
        }
        info->hItem = HitTest(info->pt, info->flags);
        // The result is the hit node as a handle, and null when no node was hit.
        message.Result = reinterpret_cast<LRESULT>(info->hItem);
        return true;
    }
    case TVM_ENSUREVISIBLE:
        EnsureVisible(node);
        message.Result = 1;
        return true;
    case TVM_EDITLABELW:
        BeginEditing(node);
        // The answer is the editor's window handle, or 0 when editing did not start, for example
        // when OnEditing refused it.
        message.Result = editor_ && editor_->HandleAllocated() ? reinterpret_cast<LRESULT>(editor_->Handle()) : 0;
        return true;
    case TVM_GETITEMRECT: {
        // In: the node in the RECT's first bytes; WParam: text only.
        auto* r = FromLParam<RECT>(message.LParam);
        // The node is read from the RECT's first bytes before *r is overwritten with the
        // rectangle.
        TTreeNode* target = r ? *reinterpret_cast<TTreeNode**>(r) : nullptr;
        // A node without a row, hidden or from another tree, answers 0.
        if (!target || RowOf(target) < 0) {
            message.Result = 0;
            return true;
        }
        *r = NodeRect(target, message.WParam != 0);
        message.Result = 1;
        return true;
    }
    default: return false;
    }
}

void TCustomTreeView::DefaultHandler(TMessage& message)
{
    // Each handler gets the message in turn and stops the chain when it answers. Only messages
    // left over reach the CN_NOTIFY handling and then TWinControl.
    if (HandleTreeMessage(message) || HandleImageListMessage(message) || HandleChangeTimer(message) ||
        input_->Handle(message))
        return;
    if (message.Msg == CN_NOTIFY) {
        const auto* header = FromLParam<const NMHDR>(message.LParam);
        if (!header)
            return;
        if (header->code == TVN_BEGINLABELEDITW || header->code == TVN_ENDLABELEDITW) {
            const auto* info = FromLParam<const NMTVDISPINFO>(message.LParam);
            if (header->code == TVN_BEGINLABELEDITW) {
                bool allow = true;
                if (OnEditing)
                    OnEditing(this, info->item, allow);
                // A nonzero result refuses editing, as with the other *ING notifications.
                message.Result = !allow;
            } else {
                Edit(info->item, info->pszText);
            }
            return;
        }
        // All other notifications are read as NMTREEVIEW, whose first member is the header.
        const auto* nm = FromLParam<const NMTREEVIEW>(message.LParam);
        switch (nm->hdr.code) {
        // The answer is inverted: when CanChange allows, the result is 0 and the selection
        // proceeds.
        case TVN_SELCHANGINGW: message.Result = !CanChange(nm->itemNew); break;
        case TVN_SELCHANGEDW: SelectionChanged(nm->itemNew); break;
        case TVN_ITEMEXPANDINGW:
            // The action carried in the notification picks which hook decides.
            message.Result = !(nm->action == TVE_EXPAND ? CanExpand(nm->itemNew) : CanCollapse(nm->itemNew));
            break;
        case TVN_ITEMEXPANDEDW: {
            const auto& handler = nm->action == TVE_EXPAND ? OnExpanded : OnCollapsed;
            if (handler)
                handler(this, nm->itemNew);
            break;
        }
        case NM_CLICK: Click(); break;
        case NM_DBLCLK: DblClick(); break;
        default: break;
        }
        // CN_NOTIFY is answered here and never passes on to TWinControl.
        return;
    }
    if (message.Msg == CM_FONTCHANGED)
        NodesChanged(); // rows of another height and width
    TWinControl::DefaultHandler(message);
}

namespace {

// A handler that may refuse (allow arrives true).
bool Allows(const TTVChangingEvent& handler, TObject* sender, TTreeNode* node)
{
    // Starting at true means that having no handler allows the change.
    bool allow = true;
    if (handler)
        handler(sender, node, allow);
    return allow;
}

} // namespace

bool TCustomTreeView::CanChange(TTreeNode* node)
{
    return Allows(OnChanging, this, node);
}

void TCustomTreeView::Change(TTreeNode* node)
{
    if (OnChange)
        OnChange(this, node);
}

bool TCustomTreeView::CanExpand(TTreeNode* node)
{
    return Allows(OnExpanding, this, node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* node)
{
    return Allows(OnCollapsing, this, node);
}

void TCustomTreeView::Delete(TTreeNode* node)
{
    if (OnDeletion)
        OnDeletion(this, node);
}

void TCustomTreeView::GetImageIndex(TTreeNode* node)
{
    if (OnGetImageIndex)
        OnGetImageIndex(this, node);
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* node)
{
    if (OnGetSelectedIndex)
        OnGetSelectedIndex(this, node);
}

} // namespace tovrel
