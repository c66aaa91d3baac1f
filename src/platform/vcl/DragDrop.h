#pragma once
// Drag and drop between the program's own controls, and the drag that docks
// a control on a dock site. One drag runs at a time: it holds the mouse
// capture, follows the pointer over every window of the program, asks the
// control under it (OnDragOver, or a dock site's OnGetSiteInfo and
// OnDockOver), shows the source's DragCursor or crNoDrop, and on the release
// drops (OnDragDrop, or the dock with OnUnDock and OnDockDrop) before the
// source hears the end (OnEndDrag, OnEndDock). Escape, a lost capture or
// EndDrag(false) cancel it.
#include "platform/vcl/WinControl.h"

namespace tovrel {

class TDragObject : public TObject {
public:
    // The cursor over a control that takes the drag, or over one that does not.
    virtual TCursor GetDragCursor(bool accepted, int x, int y);
    // Where the pointer is (screen), and the control under it that was asked.
    TPoint DragPos{};
    TControl* DragTarget = nullptr;
    bool Dropped = false;
};

// The drag object of a control: the one the framework makes when the
// start-drag handler gives none.
class TDragControlObject : public TDragObject {
public:
    explicit TDragControlObject(TControl* control) : Control(control) {}
    TCursor GetDragCursor(bool accepted, int x, int y) override;
    TControl* Control;
};

class TDragDockObject : public TDragControlObject {
public:
    using TDragControlObject::TDragControlObject;
    // Where the control would go (screen), and how it is placed on the site.
    TRect DockRect{};
    TAlign DropAlign = alNone;
    TControl* DropOnControl = nullptr;
};

// The framework's own reach into the controls' drag and dock state.
struct TDockLinks {
    static void Link(TControl& control, TWinControl& site);
    static void Unlink(TControl& control);
    static void StartDrag(TControl& c, TDragObject*& object) { c.DoStartDrag(object); }
    static void StartDock(TControl& c, TDragDockObject*& object) { c.DoStartDock(object); }
    static void EndDrag(TControl& c, TObject* target, int x, int y) { c.DoEndDrag(target, x, y); }
    static void EndDock(TControl& c, TObject* target, int x, int y) { c.DoEndDock(target, x, y); }
    static bool UnDock(TWinControl& site, TWinControl* newTarget, TControl& client)
    {
        return site.DoUnDock(newTarget, &client);
    }
};

// Pixels the pointer moves, button held, before a drag that waits starts.
constexpr int kDefaultDragThreshold = 5;

// The running drag's object (null while none runs or it waits for the threshold).
TDragObject* ActiveDragObject();
// The control a drag over this screen point would ask: the topmost enabled
// control of the program there, graphic ones included.
TControl* FindDragTarget(TPoint screen);

// The message entry's share: while a drag runs or waits, its mouse messages,
// Escape and the loss of the capture go here. True when taken.
bool DragHandlesMessage(TMessage& message);
// A control goes: a drag it takes part in ends without events, and it
// leaves the dock site it is docked on.
void DragAndDockControlGone(TControl* control);

// Docking (Docking.cpp): moves source's control onto site (null: off any),
// after the old site's OnUnDock allowed it; x, y in the site's client
// coordinates. False when refused.
bool DockControl(TDragDockObject& source, TWinControl* site, int x, int y);
// The control leaves the dock site it is docked on, quietly.
void ForgetDockLink(TControl* control);

} // namespace tovrel
