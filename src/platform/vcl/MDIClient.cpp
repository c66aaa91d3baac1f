/*
 * Holds the MDI child forms of a frame in two parallel vectors. children_ keeps the order they
 * were added, and refs_ holds, at the same index, a component reference whose callback runs
 * ChildGone when that child goes. AddChild parents and registers a form and then calls Activate,
 * which raises the form and moves active_, sending WM_NCACTIVATE so the frames of the old and new
 * active child repaint. ChildGone drops both entries and picks the topmost remaining child from
 * the window order. WndProc activates the child under any mouse press that WM_PARENTNOTIFY
 * reports.
 */
#include "platform/vcl/MDIClient.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Messages.h"

#include <algorithm>

namespace tovrel {

TMDIClient::TMDIClient(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The client fills the frame's client area and uses the application workspace color.
    SetAlign(alClient);
    SetColor(clAppWorkSpace);
}

TMDIClient::~TMDIClient()
{
    // The children go with the client's window; nobody is told any more.
    OnChildAdded = OnChildRemoved = nullptr;
    OnActiveChildChange = nullptr;
}

void TMDIClient::AddChild(TCustomForm* Child)
{
    if (!Child)
        return;
    // A form already held skips registration and is only activated.
    if (std::find(children_.begin(), children_.end(), Child) == children_.end()) {
        Child->SetFormStyle(fsMDIChild);
        Child->SetParent(this);
        auto ref = std::make_unique<TComponentRef<TCustomForm>>(*this, [this, Child] { ChildGone(Child); });
        *ref = Child;
        // refs_ and children_ must stay the same length and order, because ChildGone erases both
        // at one index.
        refs_.push_back(std::move(ref));
        children_.push_back(Child);
        if (OnChildAdded)
            OnChildAdded(Child);
    }
    Activate(Child);
}

TCustomForm* TMDIClient::MDIChildren(int Index) const
{
    // Out-of-range indexes, negative ones included, give null.
    return Index >= 0 && Index < MDIChildCount() ? children_[std::size_t(Index)] : nullptr;
}

void TMDIClient::Activate(TCustomForm* Child)
{
    if (!Child || std::find(children_.begin(), children_.end(), Child) == children_.end())
        return;
    // The child is raised even when it is already active.
    Child->BringToFront();
    if (active_ == Child)
        return;
    // The children's frames show which one is active, as the window system tells them.
    if (active_ && active_->HandleAllocated())
        SendMessage(active_->Handle(), WM_NCACTIVATE, 0, 0);
    active_ = Child;
    if (Child->HandleAllocated())
        SendMessage(Child->Handle(), WM_NCACTIVATE, 1, 0);
    if (OnActiveChildChange)
        OnActiveChildChange(this);
}

void TMDIClient::ChildGone(TCustomForm* Child)
{
    const auto at = std::find(children_.begin(), children_.end(), Child);
    if (at == children_.end())
        return;
    // The same index addresses the child's reference in refs_.
    const std::size_t index = std::size_t(at - children_.begin());
    children_.erase(at);
    // The reference that called us is cleared already; it goes after the callback.
    refs_.erase(refs_.begin() + std::ptrdiff_t(index));
    // Whoever is told must not find the gone child still active.
    const bool wasActive = active_ == Child;
    if (wasActive)
        active_ = nullptr;
    if (OnChildRemoved)
        OnChildRemoved(Child);
    // OnChildRemoved may already have activated another child, and then no takeover is needed.
    if (wasActive && !active_) {
        // The topmost remaining child takes over, as the window system does.
        for (HWND w = GetWindow(const_cast<TMDIClient*>(this)->Handle(), GW_CHILD); w && !active_;
             w = GetWindow(w, GW_HWNDNEXT))
            for (TCustomForm* c : children_)
                if (c->HandleAllocated() && c->Handle() == w)
                    active_ = c;
        if (active_)
            SendMessage(active_->Handle(), WM_NCACTIVATE, 1, 0);
        if (OnActiveChildChange)
            OnActiveChildChange(this);
    }
}

TCustomForm* TMDIClient::ChildAt(TPoint P) const
{
    TCustomForm* hit = nullptr;
    // Later siblings lie below: the first one holding the point, from the top.
    for (HWND w = GetWindow(const_cast<TMDIClient*>(this)->Handle(), GW_CHILD); w && !hit;
         w = GetWindow(w, GW_HWNDNEXT))
        for (TCustomForm* c : children_)
            if (c->HandleAllocated() && c->Handle() == w && c->Visible() && c->BoundsRect().Contains(Point(P.X, P.Y)))
                hit = c;
    return hit;
}

void TMDIClient::WndProc(TMessage& Message)
{
    // The low word of WParam names the event, and LParam holds the press point in client
    // coordinates. Default processing still runs after this.
    if (Message.Msg == WM_PARENTNOTIFY &&
        (LOWORD(Message.WParam) == WM_LBUTTONDOWN || LOWORD(Message.WParam) == WM_RBUTTONDOWN ||
         LOWORD(Message.WParam) == WM_MBUTTONDOWN))
        Activate(ChildAt(PointFromLParam(Message.LParam)));
    TCustomControl::WndProc(Message);
}

void TMDIClient::Paint()
{
    // The whole client area is filled with Color.
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

TMDIClient* FindMDIClient(const TWinControl* frame)
{
    if (!frame)
        return nullptr;
    // Only direct controls are searched, and the first MDI client found is returned.
    for (int i = 0; i < frame->ControlCount(); ++i)
        if (auto* client = dynamic_cast<TMDIClient*>(frame->Controls(i)))
            return client;
    return nullptr;
}

TMDIClient* MDIClientOf(const TControl* Child)
{
    // Only Child's direct parent is checked.
    return Child ? dynamic_cast<TMDIClient*>(Child->Parent()) : nullptr;
}

} // namespace tovrel
