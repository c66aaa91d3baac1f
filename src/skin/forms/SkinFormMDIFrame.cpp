// The form component of an MDI frame: it subclasses the frame's MDI client
// (its background is the frame's skin, and a resize fits the maximized
// children again), and it tiles, cascades, minimizes, maximizes, restores
// and closes all children; a child's component keeps the child's entry in
// the frame's window menu and its tab in the frame's tab bar.
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/MDIClient.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"
#include "skin/forms/MDIArrange.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMDITabsBar.h"
#include "skin/forms/SkinMainMenuBar.h"

#include <algorithm>

namespace tovrel {

// ---- the client window ----

void TskSkinForm::CheckMDIClient()
{
    TMDIClient* client = FindMDIClient(FForm);
    if (!client || FClientInstance)
        return;
    FPrevClientProc = client->WindowProc;
    InstallMDIClientProc(*client);
    // The client's list drops a child after the child's window and component
    // are gone: its tab goes, the frame takes it as restored, and the bar
    // merges the menu of the child that is active now, or none.
    client->OnChildRemoved = [this, previous = client->OnChildRemoved](TCustomForm* child) {
        if (previous)
            previous(child);
        if (TskSkinMDITabsBar* bar = mdiTabsBar_)
            bar->ChildFreed(child);
        MDIChildStateChanged(false);
        UpdateMainMenuBarItems();
    };
}

void TskSkinForm::InstallMDIClientProc(TMDIClient& client)
{
    FClientInstance = [this](TMessage& message) { NewMDIClientWndProc(message); };
    client.WindowProc = FClientInstance;
    subclassedClient_ = &client;
    CheckFormSize();
}

// After a frame switch: a client taken over before keeps its old procedure
// under the frame's procedure put back on top and the frame made anew.
void TskSkinForm::SubclassMDIClient()
{
    TMDIClient* client = FindMDIClient(FForm);
    if (!client)
        return;
    if (!FPrevClientProc) {
        CheckMDIClient();
        return;
    }
    InstallWindowProc();
    if (FForm->HandleAllocated())
        FForm->RecreateWnd();
    InstallMDIClientProc(*client);
}

void TskSkinForm::ReleaseMDIClient()
{
    if (TMDIClient* client = subclassedClient_; client && FClientInstance) {
        client->WindowProc = FPrevClientProc;
        client->OnChildRemoved = nullptr;
    }
    FClientInstance = nullptr;
}

void TskSkinForm::PaintMDIClientBG(HDC DC, int W, int H)
{
    // A picture index that names no picture counts as none.
    if (!FSD || FSD->Empty)
        PaintMDIBGDefault(DC, W, H);
    else if (BGPicture(FSD->MDIBGPictureIndex))
        PaintBG3(DC, W, H);
    else if (BGPicture(FSD->BGPictureIndex))
        PaintBG2(DC, W, H);
    else if (FSD->FPicture)
        PaintBG(DC, W, H);
    else
        PaintMDIBGDefault(DC, W, H);
}

void TskSkinForm::NewMDIClientWndProc(TMessage& Message)
{
    TMDIClient* client = subclassedClient_;
    if (!client) {
        FPrevClientProc(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        PaintMDIClientBG(reinterpret_cast<HDC>(Message.WParam), client->ClientWidth(), client->ClientHeight());
        Message.Result = 1;
        return;
    case WM_PAINT: {
        // The client shows the frame's background, not a plain fill.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(client->Handle(), &ps);
        PaintMDIClientBG(dc, client->ClientWidth(), client->ClientHeight());
        EndPaint(client->Handle(), &ps);
        return;
    }
    case WM_NCACTIVATE: Message.Result = 1; return;
    // The client has no frame.
    case WM_NCCALCSIZE:
    case WM_NCPAINT: return;
    case WM_SIZE:
        FPrevClientProc(Message);
        RefreshMDIChildren();
        // Stretched pictures and the centred logo move with the size; tiles stay.
        if (MDIClientRedrawsOnSize())
            RedrawWindow(client->Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
        return;
    default: FPrevClientProc(Message);
    }
}

bool TskSkinForm::MDIClientRedrawsOnSize() const
{
    if (!LogoBitMap->Empty())
        return true;
    if (!FSkinSupport)
        return false;
    return BGPicture(FSD->MDIBGPictureIndex) ? FSD->MDIBGStretchEffect : FSD->StretchEffect;
}

void TskSkinForm::SetMDITabsBar(TskSkinMDITabsBar* Value)
{
    mdiTabsBar_ = Value;
    if (Value)
        Value->SetSkinForm(this);
}

// ---- the frame's operations ----

void TskSkinForm::UpdateMainMenuBarItems()
{
    TskSkinMainMenuBar* bar = IsMDIFrame() ? MainMenuBar() : nullptr;
    if (bar && (bar->ChildMenuIn || bar->GetChildMainMenu()))
        bar->UpDateItems();
}

void TskSkinForm::UpdateMDITabsBar()
{
    TskSkinMDITabsBar* bar = mdiTabsBar_;
    if (bar && IsMDIFrame())
        bar->UpdateActiveTab();
}

TRect TskSkinForm::GetMDIWorkArea() const
{
    const TMDIClient* client = IsMDIFrame() ? FindMDIClient(FForm) : nullptr;
    return client ? client->MDIWorkArea() : TRect{};
}

namespace {

// Every minimized child to the first free cell of the work area, given where
// the others lie.
void ArrangeMinimizedChildren(TMDIClient& client)
{
    for (int i = 0; i < client.MDIChildCount(); ++i) {
        TCustomForm* child = client.MDIChildren(i);
        if (const TskSkinForm* skinForm = GetSkinForm(child); skinForm && skinForm->WindowState() == wsMinimized) {
            const TPoint p = skinForm->GetMinimizedPos();
            child->SetBounds(p.X, p.Y, child->Width(), child->Height());
        }
    }
}

} // namespace

void TskSkinForm::RefreshMDIChildren()
{
    TMDIClient* client = IsMDIFrame() ? FindMDIClient(FForm) : nullptr;
    if (!client)
        return;
    for (int i = 0; i < client->MDIChildCount(); ++i)
        if (TCustomForm* child = client->MDIChildren(i); child->HandleAllocated())
            SendMessage(child->Handle(), MDIChildFitClientMessage, 0, 0);
    ArrangeMinimizedChildren(*client);
}

TCustomForm* TskSkinForm::GetMaximizedMDIChild() const
{
    return IsMDIFrame() ? MaximizedMDIChild(FindMDIClient(FForm)) : nullptr;
}

TCustomForm* MaximizedMDIChild(const TMDIClient* client)
{
    if (!client)
        return nullptr;
    auto maximized = [](TCustomForm* child) {
        const TskSkinForm* skinForm = GetSkinForm(child);
        return skinForm && skinForm->WindowState() == wsMaximized;
    };
    if (TCustomForm* active = client->ActiveMDIChild(); active && maximized(active))
        return active;
    for (int i = 0; i < client->MDIChildCount(); ++i)
        if (maximized(client->MDIChildren(i)))
            return client->MDIChildren(i);
    return nullptr;
}

void TskSkinForm::ForEachSkinnedChild(const std::function<void(TskSkinForm&)>& act)
{
    TMDIClient* client = IsMDIFrame() ? FindMDIClient(FForm) : nullptr;
    if (!client)
        return;
    // A copy: acting may change the list.
    std::vector<TCustomForm*> children;
    for (int i = 0; i < client->MDIChildCount(); ++i)
        children.push_back(client->MDIChildren(i));
    for (TCustomForm* child : children)
        if (TskSkinForm* skinForm = GetSkinForm(child))
            act(*skinForm);
}

void TskSkinForm::MinimizeAll()
{
    ForEachSkinnedChild([](TskSkinForm& f) { f.ApplyWindowState(wsMinimized); });
}

void TskSkinForm::MaximizeAll()
{
    ForEachSkinnedChild([](TskSkinForm& f) { f.ApplyWindowState(wsMaximized); });
}

void TskSkinForm::RestoreAll()
{
    ForEachSkinnedChild([](TskSkinForm& f) {
        if (f.WindowState() != wsNormal)
            f.ApplyWindowState(wsNormal);
        if (f.RollUpState() && f.WindowState() == wsNormal)
            f.ApplyRollUpState(false);
    });
}

void TskSkinForm::CloseAll()
{
    TMDIClient* client = IsMDIFrame() ? FindMDIClient(FForm) : nullptr;
    for (int i = client ? client->MDIChildCount() - 1 : -1; i >= 0; --i)
        if (TCustomForm* child = client->MDIChildren(i))
            child->Close();
}

void TskSkinForm::Tile()
{
    TMDIClient* client = IsMDIFrame() ? FindMDIClient(FForm) : nullptr;
    if (!client)
        return;
    RestoreAll();
    const TRect area = GetMDIWorkArea();
    const std::vector<TRect> rects = TileRects(client->MDIChildCount(), area.Width(), area.Height());
    for (std::size_t i = 0; i < rects.size(); ++i)
        client->MDIChildren(int(i))->SetBoundsRect(rects[i]);
}

void TskSkinForm::Cascade()
{
    TMDIClient* client = IsMDIFrame() ? FindMDIClient(FForm) : nullptr;
    if (!client)
        return;
    RestoreAll();
    const TRect area = GetMDIWorkArea();
    // The step is a caption's height.
    const int step = FSkinSupport ? frame_.NewClRect.Top : GetDefCaptionHeight() + 3;
    std::vector<TskCascadeChild> children;
    for (int i = 0; i < client->MDIChildCount(); ++i) {
        TCustomForm* child = client->MDIChildren(i);
        children.push_back({child->Width(), child->Height(), child->BorderStyle() == bsSingle});
    }
    const std::vector<TRect> rects =
        CascadeRects(children, area.Width(), area.Height(), step, GetMinWidth(), GetMinHeight());
    for (std::size_t i = 0; i < rects.size(); ++i)
        client->MDIChildren(int(i))->SetBoundsRect(rects[i]);
}

} // namespace tovrel
