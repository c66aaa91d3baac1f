/*
 * Runs the program's single drag or docking drag, a TDrag held by Current(). BeginDrag captures
 * the mouse and stores the drag. DragHandlesMessage, given the messages, starts the drag once the
 * pointer passes the threshold and moves it between targets, asking each one on enter, move and
 * leave. It sets the cursor, and it ends the drag on a release, a right press, cancel mode, Escape
 * or a lost capture. Finish drops on an accepting target or cancels, then tells the source.
 * Handlers may end the drag midway, so the steps check that Current() still holds the same drag.
 */
#include "platform/vcl/DragDrop.h"

#include "platform/vcl/Application.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/WindowPos.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace tovrel {

TCursor TDragObject::GetDragCursor(bool accepted, int /*x*/, int /*y*/)
{
    return accepted ? crDrag : crNoDrop;
}

// When the drop is taken, this shows the dragged control's own DragCursor.
TCursor TDragControlObject::GetDragCursor(bool accepted, int /*x*/, int /*y*/)
{
    return accepted ? Control->DragCursor : crNoDrop;
}

namespace {

// The one drag of the program, from BeginDrag to its end.
struct TDrag {
    TControl* Source = nullptr;
    bool Dock = false;
    // Until the pointer passes the threshold the drag only waits.
    bool Started = false;
    TPoint StartPos{};
    int Threshold = kDefaultDragThreshold;
    // Object is OwnObject when the framework made it; otherwise it is one a start handler gave,
    // which this drag does not own.
    TDragObject* Object = nullptr;
    std::unique_ptr<TDragObject> OwnObject;
    // Target is the control asked last, kept so it can be sent the leave; Accepted holds its last
    // answer.
    TControl* Target = nullptr;
    bool Accepted = false;
};

// Null while no drag is under way; resetting it destroys the drag and any object it owns.
std::unique_ptr<TDrag>& Current()
{
    static std::unique_ptr<TDrag> drag;
    return drag;
}

TPoint CursorPos()
{
    POINT p{};
    GetCursorPos(&p);
    return p;
}

// What the events call the source: the control when the framework made the
// drag object, the handler's own object otherwise.
TObject* SourceArgument(const TDrag& drag)
{
    return drag.OwnObject ? static_cast<TObject*>(drag.Source) : drag.Object;
}

TDragDockObject& DockObject(const TDrag& drag)
{
    // Used only when drag.Dock is set, where Start stored a TDragDockObject in Object.
    return static_cast<TDragDockObject&>(*drag.Object);
}

// Walks up from control through its parents; true when control is outer or lies inside it.
bool Contains(const TControl* outer, const TControl* control)
{
    for (const TControl* c = control; c; c = c->Parent())
        if (c == outer)
            return true;
    return false;
}

// The dock site under the pointer that takes this control there, or null.
TWinControl* FindDockSite(TDrag& drag, TPoint screen)
{
    for (TControl* c = FindDragTarget(screen); c; c = c->Parent()) {
        auto* site = dynamic_cast<TWinControl*>(c);
        // Skips controls that are not dock sites, and the dragged control or anything inside it,
        // which cannot host it.
        if (!site || !site->DockSite || Contains(drag.Source, site))
            continue;
        const TPoint origin = site->ClientOrigin();
        TRect influence = Bounds(origin.X, origin.Y, site->ClientWidth(), site->ClientHeight());
        bool canDock = true;
        site->GetSiteInfo(drag.Source, influence, screen, canDock);
        // The site's client area is the default influence; GetSiteInfo may change it or veto the
        // dock, and the pointer must still fall inside it.
        if (canDock && influence.Contains(screen))
            return site;
    }
    return nullptr;
}

// Asks `target` (enter, move or leave) whether it takes the drag.
bool Ask(TDrag& drag, TControl* target, TPoint screen, TDragState state)
{
    const TPoint p = target->ScreenToClient(screen);
    bool accept = false;
    if (drag.Dock) {
        accept = true;
        // In a dock drag the target came from FindDockSite, so it is a TWinControl.
        auto* site = static_cast<TWinControl*>(target);
        TDragDockObject& object = DockObject(drag);
        const TPoint origin = site->ClientOrigin();
        // The handler is offered the whole client area in screen coordinates as DockRect and may
        // change it.
        object.DockRect = Bounds(origin.X, origin.Y, site->ClientWidth(), site->ClientHeight());
        site->DockOver(&object, p.X, p.Y, state, accept);
    } else {
        target->DragOver(SourceArgument(drag), p.X, p.Y, state, accept);
    }
    return accept;
}

void ShowCursor(TDrag& drag, TPoint screen)
{
    const TCursor cursor = drag.Object->GetDragCursor(drag.Accepted, screen.X, screen.Y);
    ::tovrel::SetCursor(CursorHandle(cursor));
}

void MoveTo(TDrag& drag, TPoint screen)
{
    drag.Object->DragPos = screen;
    TControl* target = drag.Dock ? FindDockSite(drag, screen) : FindDragTarget(screen);
    if (target != drag.Target) {
        if (drag.Target)
            Ask(drag, drag.Target, screen, dsDragLeave);
        // A leave handler may have ended the drag.
        if (Current().get() != &drag)
            return;
        drag.Target = target;
        drag.Accepted = target && Ask(drag, target, screen, dsDragEnter);
    } else if (target) {
        drag.Accepted = Ask(drag, target, screen, dsDragMove);
    }
    // An enter or move handler may also have ended the drag; then nothing more is done with it.
    if (Current().get() != &drag)
        return;
    // DragTarget records the last control asked, whether it accepted or not.
    drag.Object->DragTarget = drag.Target;
    ShowCursor(drag, screen);
}

void Start(TDrag& drag)
{
    drag.Started = true;
    drag.Source->ControlState.Exclude(csClicked);
    if (drag.Dock) {
        TDragDockObject* object = nullptr;
        // The source's start handler may supply its own object; with none, the drag makes and owns
        // a TDragDockObject.
        TDockLinks::StartDock(*drag.Source, object);
        if (!object) {
            drag.OwnObject = std::make_unique<TDragDockObject>(drag.Source);
            object = static_cast<TDragDockObject*>(drag.OwnObject.get());
        }
        drag.Object = object;
    } else {
        TDragObject* object = nullptr;
        TDockLinks::StartDrag(*drag.Source, object);
        if (!object) {
            drag.OwnObject = std::make_unique<TDragControlObject>(drag.Source);
            object = drag.OwnObject.get();
        }
        drag.Object = object;
    }
    // A start handler may have ended the drag; only a drag that is still current moves to the
    // pointer at once.
    if (Current().get() == &drag)
        MoveTo(drag, CursorPos());
}

// Ends the drag: drops on the target that took it, or cancels. The source
// hears the end after the target's drop.
void Finish(bool drop)
{
    // Taking the drag out of Current() first means a handler below that asks about the drag, or
    // ends it again, finds none.
    std::unique_ptr<TDrag> drag = std::move(Current());
    if (!drag)
        return;
    if (drag->Source->MouseCapture())
        SetCaptureControl(nullptr);
    ::tovrel::SetCursor(CursorHandle(crArrow));
    // A drag that never passed the threshold ends here with capture and cursor reset, and no
    // events.
    if (!drag->Started)
        return;
    const TPoint screen = CursorPos();
    TControl* target = drag->Target;
    // On a cancel, or when the target refused at the last ask, nothing drops, but the target that
    // was asked still gets its leave.
    if (!drop || !drag->Accepted)
        target = nullptr;
    if (!target && drag->Target)
        Ask(*drag, drag->Target, screen, dsDragLeave);
    TPoint p{};
    if (target) {
        p = target->ScreenToClient(screen);
        drag->Object->Dropped = true;
        if (drag->Dock) {
            // When the old site refuses the undock, the end is reported as without a target, at
            // (0, 0).
            if (!DockControl(DockObject(*drag), static_cast<TWinControl*>(target), p.X, p.Y)) {
                target = nullptr;
                p = {};
            }
        } else {
            target->DragDrop(SourceArgument(*drag), p.X, p.Y);
        }
    }
    // The source hears the end of every started drag, after any drop, with a null target when
    // nothing took it.
    if (drag->Dock)
        TDockLinks::EndDock(*drag->Source, target, p.X, p.Y);
    else
        TDockLinks::EndDrag(*drag->Source, target, p.X, p.Y);
}

void BeginFor(TControl& control, bool immediate, int threshold)
{
    // One drag at a time: BeginDrag while one exists is ignored.
    if (Current())
        return;
    auto drag = std::make_unique<TDrag>();
    drag->Source = &control;
    drag->Dock = control.DragKind == dkDock;
    drag->StartPos = CursorPos();
    // A negative value means the default. Threshold 0 with immediate false starts on the first
    // mouse move.
    drag->Threshold = threshold < 0 ? kDefaultDragThreshold : threshold;
    TDrag& d = *drag;
    // Taken before the drag exists: the old holder's notice is not a cancel.
    control.SetMouseCapture(true);
    Current() = std::move(drag);
    if (immediate)
        Start(d);
}

bool PassedThreshold(const TDrag& drag, TPoint screen)
{
    // Either axis reaching the threshold counts. With threshold 5 from (100, 100), (104, 104)
    // still waits and (105, 100) starts.
    return std::abs(screen.X - drag.StartPos.X) >= drag.Threshold ||
           std::abs(screen.Y - drag.StartPos.Y) >= drag.Threshold;
}

} // namespace

TDragObject* ActiveDragObject()
{
    const auto& drag = Current();
    // A drag still waiting for the threshold has no object yet, so none is reported.
    return drag && drag->Started ? drag->Object : nullptr;
}

TControl* FindDragTarget(TPoint screen)
{
    TWinControl* window = FindVCLWindow(screen);
    // A disabled window takes no drag; inside a window, a child control at the point is chosen
    // over the window.
    if (!window || !window->Enabled())
        return nullptr;
    TControl* child = window->ControlAtPos(window->ScreenToClient(screen), false);
    return child ? child : window;
}

bool DragHandlesMessage(TMessage& message)
{
    const auto& current = Current();
    if (!current)
        return false;
    TDrag& drag = *current;
    if (drag.Source->ComponentState().Contains(csDestroying)) {
        // The source is on its way out: nothing of it is asked any more.
        Current().reset();
        return false;
    }
    switch (message.Msg) {
    case WM_MOUSEMOVE: {
        const TPoint screen = CursorPos();
        if (!drag.Started) {
            // Below the threshold the move is not consumed and passes on as usual.
            if (!PassedThreshold(drag, screen))
                return false;
            Start(drag);
        } else {
            MoveTo(drag, screen);
        }
        return true;
    }
    case WM_LBUTTONUP:
        if (!drag.Started) {
            // A release before the threshold: a click, no drag.
            Current().reset();
            return false;
        }
        Finish(true);
        return true;
    case WM_SETCURSOR:
        if (!drag.Started)
            return false;
        ShowCursor(drag, CursorPos());
        // Result 1 tells the window the cursor is set, so default handling does not replace the
        // drag cursor.
        message.Result = 1;
        return true;
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE: {
        // A right press or cancel mode cancels, but the message is consumed only when a started
        // drag ended; a waiting drag lets it through.
        const bool started = drag.Started;
        Finish(false);
        return started;
    }
    case WM_KEYDOWN:
        // Only Escape cancels, and only during a started drag.
        if (message.WParam != VK_ESCAPE || !drag.Started)
            return false;
        Finish(false);
        return true;
    // A lost capture cancels the drag, yet the message still goes on to its usual handling.
    case WM_CAPTURECHANGED: Finish(false); return false;
    default: return false;
    }
}

void DragAndDockControlGone(TControl* control)
{
    // For a control that is going away: its own drag is dropped without any events, as a target it
    // is forgotten so no leave reaches it, and its dock link is removed.
    auto& drag = Current();
    if (drag && drag->Source == control)
        drag.reset();
    else if (drag && drag->Target == control)
        drag->Target = nullptr;
    ForgetDockLink(control);
}

void TControl::BeginDrag(bool immediate, int threshold)
{
    BeginFor(*this, immediate, threshold);
}

void TControl::EndDrag(bool drop)
{
    // Only the control whose drag is current can end it; for any other this does nothing.
    if (Dragging())
        Finish(drop);
}

bool TControl::Dragging() const
{
    return Current() && Current()->Source == this;
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    accept = false;
    if (OnDragOver) {
        // The handler starts from accept true, so it must clear it to refuse.
        accept = true;
        OnDragOver(this, source, x, y, state, accept);
    }
}

void TControl::DragDrop(TObject* source, int x, int y)
{
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TControl::DoStartDrag(TDragObject*& dragObject)
{
    if (OnStartDrag)
        OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y)
{
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

void TControl::DoStartDock(TDragDockObject*& dragObject)
{
    if (OnStartDock)
        OnStartDock(this, dragObject);
}

void TControl::DoEndDock(TObject* target, int x, int y)
{
    if (OnEndDock)
        OnEndDock(this, target, x, y);
}

} // namespace tovrel
