// The form component's side of MDI: a child tells its frame of its states
// and fits the frame's client while maximized; the frame shows a maximized
// child in its caption and its menu bar.
#include "platform/vcl/Application.h"
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMDITabsBar.h"
#include "skin/forms/SkinMainMenuBar.h"

namespace tovrel {

// Any form holding an MDI client counts as a frame, whatever its FormStyle.
bool TskSkinForm::IsMDIFrame() const
{
    return FForm->FormStyle() == fsMDIForm || FindMDIClient(FForm) != nullptr;
}

// The frame holding this child's client: the application's main form in an
// MDI program, but any form may hold one.
TCustomForm* TskSkinForm::MDIFrameForm() const
{
    TMDIClient* client = IsMDIChild() ? MDIClientOf(FForm) : nullptr;
    return client ? GetParentForm(client) : nullptr;
}

// The message goes synchronously with zero parameters. It is dropped when there is no frame or the
// frame has no handle yet.
void TskSkinForm::SendToMDIFrame(unsigned Msg) const
{
    TCustomForm* frame = MDIFrameForm();
    if (frame && frame->HandleAllocated())
        SendMessage(frame->Handle(), Msg, 0, 0);
}

// The maximized child takes the client's work area exactly. For example, area (0,0)-(800,600)
// gives SetBounds(0,0,800,600). A child that is not maximized is left alone.
void TskSkinForm::MDIChildFitClient()
{
    TMDIClient* client = MDIClientOf(FForm);
    if (!IsMaxMDIChild() || !client)
        return;
    // A maximized child has no frame (WM_NCCALCSIZE): it covers the work area.
    const TRect area = client->MDIWorkArea();
    FForm->SetBounds(area.Left, area.Top, area.Width(), area.Height());
}

void TskSkinForm::MDIChildStateChanged(bool maximized)
{
    if (!IsMDIFrame())
        return;
    // The flag stays true while any child is still maximized. So restoring one child while another
    // stays maximized keeps the caption and menu bar in the maximized mode.
    FMDIChildMaximized = maximized || MaximizedMDIChild(FindMDIClient(FForm)) != nullptr;
    // The non-client area is repainted because FrameCaption depends on this flag.
    SendNCPaint();
    if (TskSkinMainMenuBar* bar = mainMenuBar_) {
        if (FMDIChildMaximized)
            bar->MDIChildMaximize();
        else
            bar->MDIChildRestore();
    }
    RefreshMDIChildren();
    UpdateMDITabsBar();
}

// ---- a child's entry in the frame's window menu and its tab ----

TskSkinForm* TskSkinForm::FrameSkinForm() const
{
    TCustomForm* frame = MDIFrameForm();
    return frame ? GetSkinForm(frame) : nullptr;
}

TMenuItem* TskSkinForm::FrameWindowMenu() const
{
    const TMDIClient* client = FrameSkinForm() ? MDIClientOf(FForm) : nullptr;
    return client ? client->WindowMenu() : nullptr;
}

namespace {

// The child's name in an entry's name; empty when it is no child entry.
std::string ChildNameOf(const TMenuItem& Item)
{
    // The first occurrence of the suffix is cut out and text after it is kept. For example, the
    // child's name followed by the suffix gives back the child's name. A name without the suffix
    // gives an empty string, which callers read as "not a child entry".
    const std::string& name = Item.Name();
    const std::size_t at = name.find(kMDIChildItemSuffix);
    if (at == std::string::npos)
        return {};
    return name.substr(0, at) + name.substr(at + std::string_view(kMDIChildItemSuffix).size());
}

TMenuItem* FindChildItem(const TMenuItem* menu, const TCustomForm* Child)
{
    // Entries are matched by name only, and the first match is returned. A null menu or child
    // gives null.
    for (int i = 0; menu && Child && i < menu->Count(); ++i)
        if (TMenuItem* item = menu->Items(i); !ChildNameOf(*item).empty() && ChildNameOf(*item) == Child->Name())
            return item;
    return nullptr;
}

} // namespace

void TskSkinForm::MDIChildShown(bool shown)
{
    if (!IsMDIChild())
        return;
    if (!shown) {
        DeleteChildFromMenu(FForm);
        DeleteChildFromBar(FForm);
        return;
    }
    // The tab is added even when a menu entry already exists, since AddChildToBar skips a child
    // that already has a tab.
    if (!FindChildItem(FrameWindowMenu(), FForm))
        AddChildToMenu(FForm);
    AddChildToBar(FForm);
    UpDateChildActiveInMenu();
}

void TskSkinForm::AddChildToMenu(TCustomForm* Child)
{
    TMenuItem* windowMenu = FrameWindowMenu();
    if (!windowMenu || !Child)
        return;
    // Owned here: the entry goes with the child's component.
    auto* item = new TMenuItem(this);
    // The entry's name is the only link back to its child: FindChildItem and MDIItemClick recover
    // the child from it. The caption is copied once here, and UpDateChildCaptionInMenu keeps it in
    // step.
    item->SetName(Child->Name() + kMDIChildItemSuffix);
    item->SetCaption(Child->Caption());
    item->OnClick = [this](TObject* sender) { MDIItemClick(sender); };
    windowMenu->Add(item);
}

void TskSkinForm::DeleteChildFromMenu(TCustomForm* Child)
{
    TMenuItem* windowMenu = FrameWindowMenu();
    // When the child has no entry, FindChildItem returns null and deleting null does nothing.
    delete FindChildItem(windowMenu, Child);
    const TMDIClient* client = MDIClientOf(FForm);
    // Cleanup below runs only once the client has no children left, or there is no client. Each
    // call deletes at most the first leftover entry.
    if (!windowMenu || (client && client->MDIChildCount() > 0))
        return;
    // No child left: an entry left behind goes too.
    for (int i = 0; i < windowMenu->Count(); ++i)
        if (TMenuItem* item = windowMenu->Items(i); !ChildNameOf(*item).empty()) {
            delete item;
            return;
        }
}

void TskSkinForm::UpDateChildCaptionInMenu(TCustomForm* Child)
{
    if (TMenuItem* item = FindChildItem(FrameWindowMenu(), Child))
        item->SetCaption(Child->Caption());
}

// Only the active child's entry ends up checked. With no active child, every child entry is
// unchecked.
void TskSkinForm::UpDateChildActiveInMenu()
{
    TMenuItem* windowMenu = FrameWindowMenu();
    const TMDIClient* client = MDIClientOf(FForm);
    const TCustomForm* active = client ? client->ActiveMDIChild() : nullptr;
    for (int i = 0; windowMenu && i < windowMenu->Count(); ++i)
        if (TMenuItem* item = windowMenu->Items(i); !ChildNameOf(*item).empty())
            item->SetChecked(active && ChildNameOf(*item) == active->Name());
}

// The child is found by the name stored in the clicked entry. A minimized child is restored first,
// then shown and activated. When no name matches, nothing happens.
void TskSkinForm::MDIItemClick(TObject* Sender)
{
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    TMDIClient* client = MDIClientOf(FForm);
    if (!item || !client)
        return;
    const std::string name = ChildNameOf(*item);
    for (int i = 0; i < client->MDIChildCount(); ++i)
        if (TCustomForm* child = client->MDIChildren(i); child->Name() == name) {
            if (TskSkinForm* skinForm = GetSkinForm(child); skinForm && skinForm->WindowState() == wsMinimized)
                skinForm->ApplyWindowState(wsNormal);
            child->Show();
            client->Activate(child);
            return;
        }
}

void TskSkinForm::AddChildToBar(TCustomForm* Child)
{
    bool accept = true;
    // The handler can veto the tab by setting accept to false.
    if (OnAcceptToMDITabsBar)
        OnAcceptToMDITabsBar(accept);
    const TskSkinForm* frame = FrameSkinForm();
    TskSkinMDITabsBar* bar = frame ? frame->MDITabsBar() : nullptr;
    if (accept && bar && !HasTab(*bar, Child))
        bar->AddTab(Child);
}

void TskSkinForm::DeleteChildFromBar(TCustomForm* Child)
{
    const TskSkinForm* frame = FrameSkinForm();
    if (TskSkinMDITabsBar* bar = frame ? frame->MDITabsBar() : nullptr)
        bar->DeleteTab(Child);
}

void TskSkinForm::RefreshMDIBarTab(TCustomForm* Child)
{
    const TskSkinForm* frame = FrameSkinForm();
    // The whole bar is repainted, but only when this child already has a tab.
    if (TskSkinMDITabsBar* bar = frame ? frame->MDITabsBar() : nullptr; bar && HasTab(*bar, Child))
        bar->Invalidate();
}

bool TskSkinForm::HasTab(const TskSkinMDITabsBar& bar, const TCustomForm* Child)
{
    for (int i = 0; i < bar.TabCount(); ++i)
        if (bar.Tabs(i)->Child == Child)
            return true;
    return false;
}

// A child's activation changed: the frame's bar merges its menu, the tab and
// the window menu's mark follow.
void TskSkinForm::MDIChildActivated()
{
    // This does nothing for a form that is not an MDI child or whose frame has no skin form.
    if (TskSkinForm* frame = IsMDIChild() ? FrameSkinForm() : nullptr) {
        frame->UpdateMainMenuBarItems();
        frame->UpdateMDITabsBar();
        UpDateChildActiveInMenu();
    }
}

std::string TskSkinForm::FrameCaption() const
{
    std::string text = FForm->Caption();
    // For example, frame caption "Editor" with maximized child "Doc1" gives "Editor - [Doc1]".
    if (IsMDIFrame() && FMDIChildMaximized)
        if (const TCustomForm* child = MaximizedMDIChild(FindMDIClient(FForm)))
            text += " - [" + child->Caption() + "]";
    return text;
}

namespace {

const TMDIClient* MainFormClient()
{
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    return main ? FindMDIClient(main) : nullptr;
}

} // namespace

// This looks only at the main form's client and returns the first maximized skinned child in list
// order. Unlike MaximizedMDIChild, it does not prefer the active child.
TskSkinForm* FindMaximizedChildForm()
{
    const TMDIClient* client = MainFormClient();
    for (int i = 0; client && i < client->MDIChildCount(); ++i)
        if (TskSkinForm* skinForm = GetSkinForm(client->MDIChildren(i));
            skinForm && skinForm->WindowState() == wsMaximized)
            return skinForm;
    return nullptr;
}

TskSkinForm* FindActiveChildForm()
{
    const TMDIClient* client = MainFormClient();
    // The result is null when the main form has no client, no child is active, or the active child
    // has no skin form.
    return client && client->ActiveMDIChild() ? GetSkinForm(client->ActiveMDIChild()) : nullptr;
}

} // namespace tovrel
