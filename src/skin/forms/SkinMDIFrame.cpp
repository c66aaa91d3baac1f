/*
 * Ties a skinned MDI frame to its MDI client: it takes over the client's child-added,
 * child-removed, active-change and resize events and replaces its window procedure so the client
 * area shows the frame's skin background. Each change to the children is mirrored into the window
 * menu and an optional tabs bar, and the main menu bar is refreshed. A child's menu entry is found
 * through a name built from the child's name and kMDIChildItemSuffix. Bulk commands walk the
 * client's children to minimize, maximize, restore, close, tile or cascade them. SetClient stores
 * the previous window procedure that unhandled messages go to, and the destructor puts it back.
 */
#include "skin/forms/SkinMDIFrame.h"

#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"
#include "skin/forms/MDIArrange.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMDITabsBar.h"
#include "skin/forms/SkinMainMenuBar.h"

#include <algorithm>

namespace tovrel {

TskSkinMDIFrame::TskSkinMDIFrame(TComponent* AOwner) : TComponent(AOwner) {}

TskSkinMDIFrame::~TskSkinMDIFrame()
{
    // Handlers are cleared so the client never calls into a destroyed frame, and the saved window
    // procedure is restored only if one was stored.
    if (client_) {
        client_->OnChildAdded = client_->OnChildRemoved = nullptr;
        client_->OnActiveChildChange = nullptr;
        client_->OnResize = nullptr;
        if (oldClientProc_)
            client_->WindowProc = oldClientProc_;
    }
}

void TskSkinMDIFrame::SetClient(TMDIClient* Value)
{
    client_ = Value;
    if (!Value)
        return;
    Value->OnChildAdded = [this](TCustomForm* child) { ChildAdded(child); };
    Value->OnChildRemoved = [this](TCustomForm* child) { ChildRemoved(child); };
    Value->OnActiveChildChange = [this](TObject*) { ActiveChanged(); };
    Value->OnResize = [this](TObject*) { RefreshMDIChildren(); };
    // The previous procedure is saved before it is replaced, because every message not handled
    // here is forwarded to it.
    oldClientProc_ = Value->WindowProc;
    Value->WindowProc = [this](TMessage& message) { NewMDIClientWndProc(message); };
    // Children already present go through ChildAdded, so those already visible get menu entries
    // and tabs.
    for (int i = 0; i < Value->MDIChildCount(); ++i)
        ChildAdded(Value->MDIChildren(i));
}

void TskSkinMDIFrame::PaintClientBG(TskSkinForm& Frame, HDC DC) const
{
    const int w = client_->ClientWidth(), h = client_->ClientHeight();
    const TskSkinData* skin = Frame.SkinData();
    // A picture index that names no picture counts as none.
    if (!skin || skin->Empty)
        Frame.PaintMDIBGDefault(DC, w, h);
    else if (Frame.BGPicture(skin->MDIBGPictureIndex))
        Frame.PaintBG3(DC, w, h);
    else if (Frame.BGPicture(skin->BGPictureIndex))
        Frame.PaintBG2(DC, w, h);
    else if (skin->FPicture)
        Frame.PaintBG(DC, w, h);
    else
        Frame.PaintMDIBGDefault(DC, w, h);
}

void TskSkinMDIFrame::NewMDIClientWndProc(TMessage& Message)
{
    TMDIClient* client = client_;
    TskSkinForm* frame = FrameSkinForm();
    // Without a client or a skin form on the owner, every message goes to the saved procedure
    // unchanged.
    if (!client || !frame) {
        oldClientProc_(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        PaintClientBG(*frame, reinterpret_cast<HDC>(Message.WParam));
        // A result of 1 tells the system the background has been erased.
        Message.Result = 1;
        return;
    case WM_PAINT: {
        // The client shows the frame's background, not a plain fill.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(client->Handle(), &ps);
        PaintClientBG(*frame, dc);
        // WM_PAINT is not forwarded; BeginPaint and EndPaint validate the update region.
        EndPaint(client->Handle(), &ps);
        return;
    }
    case WM_SIZE:
        // The saved procedure runs first so the client has its new size before the repaint.
        oldClientProc_(Message);
        // Stretched pictures and the centred logo move with the size.
        client->Invalidate();
        return;
    default: oldClientProc_(Message);
    }
}

void TskSkinMDIFrame::SetMDITabsBar(TskSkinMDITabsBar* Value)
{
    tabsBar_ = Value;
    // The tabs bar draws with the owner's skin form.
    if (Value)
        Value->SetSkinForm(FrameSkinForm());
}

TskSkinForm* TskSkinMDIFrame::FrameSkinForm() const
{
    return GetSkinForm(Owner());
}

// ---- children coming, going, changing ----

void TskSkinMDIFrame::ChildAdded(TCustomForm* Child)
{
    // A child shown later joins at its show (its component's WM_SHOWWINDOW).
    if (Child->Visible())
        ChildShown(Child, true);
}

void TskSkinMDIFrame::ChildShown(TCustomForm* Child, bool shown)
{
    // A hidden child loses its menu entry and tab. A shown child gets a menu entry only if it has
    // none, and a tab only if it has none, which keeps duplicates out. The checked entry is then
    // updated.
    if (!shown) {
        DeleteChildFromMenu(Child);
        DeleteChildFromBar(Child);
        return;
    }
    if (!FindChildItem(Child))
        AddChildToMenu(Child);
    AddChildToBar(Child);
    UpDateChildActiveInMenu();
}

void TskSkinMDIFrame::AddChildToBar(TCustomForm* Child)
{
    bool accept = true;
    // The handler can veto the tab by clearing accept.
    if (OnAcceptToMDITabsBar)
        OnAcceptToMDITabsBar(Child, accept);
    if (accept && tabsBar_ && !HasTab(Child))
        tabsBar_->AddTab(Child);
}

void TskSkinMDIFrame::DeleteChildFromBar(TCustomForm* Child)
{
    if (tabsBar_)
        tabsBar_->DeleteTab(Child);
}

void TskSkinMDIFrame::RefreshMDIBarTab(TCustomForm* Child)
{
    if (tabsBar_ && HasTab(Child))
        tabsBar_->Invalidate();
}

void TskSkinMDIFrame::UpdateMDITabsBar()
{
    if (tabsBar_)
        tabsBar_->UpdateActiveTab();
}

TRect TskSkinMDIFrame::GetMDIWorkArea() const
{
    return client_ ? client_->MDIWorkArea() : TRect{};
}

bool TskSkinMDIFrame::HasTab(const TCustomForm* Child) const
{
    // The loop condition checks tabsBar_, so a missing bar gives false.
    for (int i = 0; tabsBar_ && i < tabsBar_->TabCount(); ++i)
        if (tabsBar_->Tabs(i)->Child == Child)
            return true;
    return false;
}

void TskSkinMDIFrame::ChildRemoved(TCustomForm* Child)
{
    DeleteChildFromMenu(Child);
    DeleteChildFromBar(Child);
    // As a child's destruction tells its frame.
    if (TCustomForm* frame = dynamic_cast<TCustomForm*>(Owner()); frame && frame->HandleAllocated())
        SendMessage(frame->Handle(), MDIChildRestoredMessage, 0, 0);
    UpdateMainMenuBarItems();
}

void TskSkinMDIFrame::ActiveChanged()
{
    UpDateChildActiveInMenu();
    if (tabsBar_)
        tabsBar_->UpdateActiveTab();
    UpdateMainMenuBarItems();
}

void TskSkinMDIFrame::UpdateMainMenuBarItems()
{
    TskSkinForm* frame = FrameSkinForm();
    TskSkinMainMenuBar* bar = frame ? frame->MainMenuBar() : nullptr;
    // Items are refreshed only when the bar carries a child's menu.
    if (bar && (bar->ChildMenuIn || bar->GetChildMainMenu()))
        bar->UpDateItems();
}

void TskSkinMDIFrame::ChildStateChanged()
{
    RefreshMDIChildren();
    UpdateMDITabsBar();
}

bool TskSkinMDIFrame::MDIChildMaximized() const
{
    const TskSkinForm* frame = FrameSkinForm();
    return frame && frame->MDIChildMaximized();
}

void TskSkinMDIFrame::ArrangeMinimizedChildren()
{
    if (!client_)
        return;
    // Each to the first free cell of the work area, given where the others lie.
    for (int i = 0; i < client_->MDIChildCount(); ++i) {
        TCustomForm* child = client_->MDIChildren(i);
        if (const TskSkinForm* skinForm = GetSkinForm(child); skinForm && skinForm->WindowState() == wsMinimized) {
            const TPoint p = skinForm->GetMinimizedPos();
            // Only the position changes; the size stays the same.
            child->SetBounds(p.X, p.Y, child->Width(), child->Height());
        }
    }
}

void TskSkinMDIFrame::RefreshMDIChildren()
{
    if (!client_)
        return;
    // Each child with a handle is told to fit the client, then the minimized children are placed
    // again.
    for (int i = 0; i < client_->MDIChildCount(); ++i)
        if (TCustomForm* child = client_->MDIChildren(i); child->HandleAllocated())
            SendMessage(child->Handle(), MDIChildFitClientMessage, 0, 0);
    ArrangeMinimizedChildren();
}

TCustomForm* TskSkinMDIFrame::GetMaximizedMDIChild() const
{
    return MaximizedMDIChild(client_);
}

TCustomForm* MaximizedMDIChild(const TMDIClient* client)
{
    if (!client)
        return nullptr;
    auto maximized = [](TCustomForm* child) {
        const TskSkinForm* skinForm = GetSkinForm(child);
        return skinForm && skinForm->WindowState() == wsMaximized;
    };
    // The active child wins if it is maximized; otherwise the first maximized child in client
    // order is returned, or null.
    if (TCustomForm* active = client->ActiveMDIChild(); active && maximized(active))
        return active;
    for (int i = 0; i < client->MDIChildCount(); ++i)
        if (maximized(client->MDIChildren(i)))
            return client->MDIChildren(i);
    return nullptr;
}

// ---- all children ----

void TskSkinMDIFrame::ForEachSkinnedChild(const std::function<void(TskSkinForm&)>& act)
{
    if (!client_)
        return;
    // A copy: acting may change the list.
    std::vector<TCustomForm*> children;
    for (int i = 0; i < client_->MDIChildCount(); ++i)
        children.push_back(client_->MDIChildren(i));
    // Children without a skin form are skipped.
    for (TCustomForm* child : children)
        if (TskSkinForm* skinForm = GetSkinForm(child))
            act(*skinForm);
}

void TskSkinMDIFrame::MinimizeAll()
{
    ForEachSkinnedChild([](TskSkinForm& f) { f.ApplyWindowState(wsMinimized); });
}

void TskSkinMDIFrame::MaximizeAll()
{
    ForEachSkinnedChild([](TskSkinForm& f) { f.ApplyWindowState(wsMaximized); });
}

void TskSkinMDIFrame::RestoreAll()
{
    ForEachSkinnedChild([](TskSkinForm& f) {
        // The window state is set back to normal first; a roll-up is undone only once the state is
        // normal.
        if (f.WindowState() != wsNormal)
            f.ApplyWindowState(wsNormal);
        if (f.RollUpState() && f.WindowState() == wsNormal)
            f.ApplyRollUpState(false);
    });
}

void TskSkinMDIFrame::CloseAll()
{
    if (!client_)
        return;
    // Walking backwards means a child that leaves the list on Close does not shift the children
    // not yet visited.
    for (int i = client_->MDIChildCount() - 1; i >= 0; --i)
        if (TCustomForm* child = client_->MDIChildren(i))
            child->Close();
}

void TskSkinMDIFrame::Tile()
{
    if (!client_)
        return;
    // Children are restored first so the new bounds apply to normal windows; rectangle i goes to
    // child i.
    RestoreAll();
    const TRect area = GetMDIWorkArea();
    const std::vector<TRect> rects = TileRects(client_->MDIChildCount(), area.Width(), area.Height());
    for (std::size_t i = 0; i < rects.size(); ++i)
        client_->MDIChildren(int(i))->SetBoundsRect(rects[i]);
}

void TskSkinMDIFrame::Cascade()
{
    if (!client_)
        return;
    RestoreAll();
    const TRect area = GetMDIWorkArea();
    std::vector<TskCascadeChild> children;
    // The step stays 1 when no child is skinned. The last skinned child sets it: a client top of
    // 26 gives 26, and an unskinned caption of 18 gives 21. The minimum sizes are the largest over
    // the skinned children.
    int step = 1, minW = 0, minH = 0;
    for (int i = 0; i < client_->MDIChildCount(); ++i) {
        TCustomForm* child = client_->MDIChildren(i);
        children.push_back({child->Width(), child->Height(), child->BorderStyle() == bsSingle});
        if (const TskSkinForm* skinForm = GetSkinForm(child)) {
            // The step is a caption's height.
            step = skinForm->SkinSupport() ? skinForm->Frame().NewClRect.Top : skinForm->GetDefCaptionHeight() + 3;
            minW = std::max(minW, skinForm->GetMinWidth());
            minH = std::max(minH, skinForm->GetMinHeight());
        }
    }
    const std::vector<TRect> rects = CascadeRects(children, area.Width(), area.Height(), step, minW, minH);
    for (std::size_t i = 0; i < rects.size(); ++i)
        client_->MDIChildren(int(i))->SetBoundsRect(rects[i]);
}

// ---- the window menu ----

namespace {

// The child's name in an entry's name; empty when it is no child entry.
std::string ChildNameOf(const TMenuItem& Item)
{
    const std::string& name = Item.Name();
    // Only the first occurrence of the suffix is removed, leaving the child's name.
    const std::size_t at = name.find(kMDIChildItemSuffix);
    if (at == std::string::npos)
        return {};
    return name.substr(0, at) + name.substr(at + std::string_view(kMDIChildItemSuffix).size());
}

} // namespace

TMenuItem* TskSkinMDIFrame::FindChildItem(const TCustomForm* Child) const
{
    if (!windowMenu_ || !Child)
        return nullptr;
    for (int i = 0; i < windowMenu_->Count(); ++i)
        if (TMenuItem* item = windowMenu_->Items(i); !ChildNameOf(*item).empty() && ChildNameOf(*item) == Child->Name())
            return item;
    return nullptr;
}

void TskSkinMDIFrame::AddChildToMenu(TCustomForm* Child)
{
    if (!windowMenu_ || !Child)
        return;
    // The entry is owned by this component; a click brings up the child whose name it carries.
    auto* item = new TMenuItem(this);
    item->SetName(Child->Name() + kMDIChildItemSuffix);
    item->SetCaption(Child->Caption());
    item->SetRadioItem(true);
    item->OnClick = [this](TObject* sender) { MDIItemClick(sender); };
    windowMenu_->Add(item);
}

void TskSkinMDIFrame::DeleteChildFromMenu(TCustomForm* Child)
{
    // Deleting a null pointer is a no-op, so a child without an entry is harmless here.
    delete FindChildItem(Child);
    if (!windowMenu_ || (client_ && client_->MDIChildCount() > 0))
        return;
    // No child left: an entry left behind goes too.
    for (int i = 0; i < windowMenu_->Count(); ++i)
        if (TMenuItem* item = windowMenu_->Items(i); !ChildNameOf(*item).empty()) {
            delete item;
            return;
        }
}

void TskSkinMDIFrame::UpDateChildCaptionInMenu(TCustomForm* Child)
{
    if (TMenuItem* item = FindChildItem(Child))
        item->SetCaption(Child->Caption());
    RefreshMDIBarTab(Child);
}

void TskSkinMDIFrame::UpDateChildActiveInMenu()
{
    if (!windowMenu_)
        return;
    const TCustomForm* active = client_ ? client_->ActiveMDIChild() : nullptr;
    // Only child entries are touched; the one matching the active child's name is checked and
    // every other one is cleared.
    for (int i = 0; i < windowMenu_->Count(); ++i)
        if (TMenuItem* item = windowMenu_->Items(i); !ChildNameOf(*item).empty())
            item->SetChecked(active && ChildNameOf(*item) == active->Name());
}

void TskSkinMDIFrame::MDIItemClick(TObject* Sender)
{
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    if (!item || !client_)
        return;
    const std::string name = ChildNameOf(*item);
    // The first child whose name matches the entry is shown.
    for (int i = 0; i < client_->MDIChildCount(); ++i)
        if (client_->MDIChildren(i)->Name() == name) {
            ShowChild(client_->MDIChildren(i));
            return;
        }
}

void TskSkinMDIFrame::ShowChild(TCustomForm* Child)
{
    // A minimized child is restored before it is shown and activated.
    if (TskSkinForm* skinForm = GetSkinForm(Child); skinForm && skinForm->WindowState() == wsMinimized)
        skinForm->ApplyWindowState(wsNormal);
    Child->Show();
    if (client_)
        client_->Activate(Child);
}

TskSkinMDIFrame* GetSkinMDIFrame(const TComponent* form)
{
    if (!form)
        return nullptr;
    // Returns the first TskSkinMDIFrame among the form's owned components.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* frame = dynamic_cast<TskSkinMDIFrame*>(form->Components(i)))
            return frame;
    return nullptr;
}

TskSkinMDIFrame* GetChildMDIFrame(const TControl* Child)
{
    const TMDIClient* client = MDIClientOf(Child);
    // Goes from the child to its MDI client, then to the client's parent form.
    return client ? GetSkinMDIFrame(GetParentForm(const_cast<TMDIClient*>(client))) : nullptr;
}

} // namespace tovrel
