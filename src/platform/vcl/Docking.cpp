// Docking a control on a dock site: by a drag with DragKind dkDock (see
// DragDrop.cpp) or by ManualDock. A docked control is a child of its site and
// one of the site's DockClients until it leaves it.
#include "platform/vcl/DragDrop.h"

#include <algorithm>
#include <utility>

namespace tovrel {

// DockControl unlinks the control before the site's DockDrop links it, so a site's client list
// gets no duplicate of it.
void TDockLinks::Link(TControl& control, TWinControl& site)
{
    control.hostDockSite_ = &site;
    site.dockClients_.push_back(&control);
}

void TDockLinks::Unlink(TControl& control)
{
    // std::exchange clears the host before erasing, so unlinking a control that is not docked does
    // nothing.
    if (TWinControl* host = std::exchange(control.hostDockSite_, nullptr))
        std::erase(host->dockClients_, &control);
}

void ForgetDockLink(TControl* control)
{
    TDockLinks::Unlink(*control);
}

// The old site is asked only when the control leaves it for another site or for none. A refusal
// returns false with the control left where it was.
bool DockControl(TDragDockObject& source, TWinControl* site, int x, int y)
{
    TControl& control = *source.Control;
    TWinControl* old = control.HostDockSite();
    if (old && old != site && !TDockLinks::UnDock(*old, site, control))
        return false;
    TDockLinks::Unlink(control);
    // With no site, the control loses its parent as well as its dock link.
    if (site)
        site->DockDrop(&source, x, y);
    else
        control.SetParent(nullptr);
    return true;
}

bool TControl::ManualDock(TWinControl* newDockSite, TControl* dropControl, TAlign controlSide)
{
    TDragDockObject source(this);
    source.DropAlign = controlSide;
    source.DropOnControl = dropControl;
    if (newDockSite) {
        // DockRect is the current bounds moved into screen coordinates of the new site. For
        // example, origin (100, 50), Left 10, Top 20 and size 80x30 give a rect at (110, 70),
        // 80x30.
        const TPoint origin = newDockSite->ClientOrigin();
        source.DockRect = Bounds(origin.X + Left(), origin.Y + Top(), Width(), Height());
    }
    // The drop point is the control's own Left and Top, so an unaligned control keeps those
    // values, now in the new site's client area.
    return DockControl(source, newDockSite, Left(), Top());
}

// influenceRect and canDock come in with the caller's defaults; only OnGetSiteInfo may change
// them.
void TWinControl::GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock)
{
    if (OnGetSiteInfo)
        OnGetSiteInfo(this, client, influenceRect, mousePos, canDock);
}

void TWinControl::DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept)
{
    if (OnDockOver)
        OnDockOver(this, source, x, y, state, accept);
}

void TWinControl::DockDrop(TDragDockObject* source, int x, int y)
{
    TControl& control = *source->Control;
    // The parent is set first, so the alignment or bounds below apply inside this site.
    control.SetParent(this);
    TDockLinks::Link(control, *this);
    if (source->DropAlign != alNone)
        control.SetAlign(source->DropAlign);
    else
        control.SetBounds(x, y, control.Width(), control.Height());
    if (OnDockDrop)
        OnDockDrop(this, source, x, y);
}

// Undocking is allowed unless OnUnDock clears allow.
bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client)
{
    bool allow = true;
    if (OnUnDock)
        OnUnDock(this, client, newTarget, allow);
    return allow;
}

} // namespace tovrel
