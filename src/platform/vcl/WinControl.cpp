/*
 * Keeps a map from window handles to their TWinControl objects, and ControlWindowProc, the window
 * procedure of every class registered here, sends each message through it to the control's
 * WindowProc. The procedure counts how deep each window's handlers are nested, holds back a
 * CM_RELEASE until the outermost handler has returned, frees the control on release, and removes
 * the window's entries at WM_NCDESTROY. TWinControl creates its handle lazily, parent first, and
 * keeps graphic children (controls_) apart from windowed ones (winControls_, plus tabList_). It
 * paints graphic children after itself, forwards client mouse messages to them, and sends CM_EXIT
 * and CM_ENTER along the parent chain when focus moves.
 */
#include "platform/vcl/WinControl.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/vcl/CancelMode.h"
#include "platform/vcl/DragDrop.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/MouseControl.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tovrel {

namespace {

// Filled by ControlWindowProc on a new window's first message and emptied for a window at its
// WM_NCDESTROY.
std::unordered_map<HWND, TWinControl*>& Windows()
{
    static std::unordered_map<HWND, TWinControl*> windows;
    return windows;
}

// Set by CreateWnd only around CreateWindowEx, so the messages a window receives while it is being
// made can bind it to its control before the handle is returned.
TWinControl* creating = nullptr;
// The last control to receive WM_SETFOCUS; FocusArrived uses it to find which controls get
// CM_EXIT, and ControlDestroyed clears it.
TWinControl* focusedControl = nullptr;

// How many of each window's messages are being handled now, and the windows
// whose release came in meanwhile: a handler that runs a modal loop (a menu
// command opening a dialog) pumps the release of its own window, which must
// wait until that handler has returned.
std::unordered_map<HWND, int>& HandlingDepth()
{
    static std::unordered_map<HWND, int> depth;
    return depth;
}
std::unordered_set<HWND>& ReleaseWaiting()
{
    static std::unordered_set<HWND> waiting;
    return waiting;
}

// One class per class style, named after the style's number, so the style value 3 gives
// "TTovrelControl3"; it is registered on first use and found by GetClassInfoEx after that.
std::string ClassNameFor(UINT classStyle)
{
    const std::string name = "TTovrelControl" + std::to_string(classStyle);
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, name, &wc)) {
        wc = WNDCLASSEX{};
        wc.style = classStyle;
        wc.lpfnWndProc = ControlWindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = name.c_str();
        RegisterClassEx(&wc);
    }
    return name;
}

bool IsClientMouseMessage(UINT message)
{
    // Covers mouse moves and every left, right and middle button message, but not the wheel or
    // non-client messages.
    return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

} // namespace

namespace {
std::function<void(const std::exception&)>& ExceptionHandler()
{
    static std::function<void(const std::exception&)> handler;
    return handler;
}
} // namespace

void SetMessageExceptionHandler(std::function<void(const std::exception&)> handler)
{
    ExceptionHandler() = std::move(handler);
}

// With no handler installed, exceptions propagate to the caller; with one, only std::exception is
// caught and handed to it.
void GuardMessageHandler(const std::function<void()>& fn)
{
    if (!ExceptionHandler()) {
        fn();
        return;
    }
    try {
        fn();
    } catch (const std::exception& error) {
        ExceptionHandler()(error);
    }
}

LRESULT ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& windows = Windows();
    auto it = windows.find(hwnd);
    TWinControl* control = it == windows.end() ? nullptr : it->second;
    // A window with no entry yet, arriving while a control is being created, is bound to that
    // control, so handle_ is set before CreateWindowEx returns.
    if (!control && creating) {
        control = creating;
        creating = nullptr;
        control->handle_ = hwnd;
        windows[hwnd] = control;
    }
    // Windows that no control claims get only default handling.
    if (!control)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // A release that arrives while this window's messages are still being handled is only
    // recorded; it runs once the outermost handler returns.
    if (message == CM_RELEASE && HandlingDepth().contains(hwnd)) {
        ReleaseWaiting().insert(hwnd);
        return 0;
    }
    TMessage m{message, wParam, lParam, 0};
    bool outermost = false;
    {
        // Counted down however the handler ends.
        struct TDepth {
            HWND Window;
            bool& Outermost;
            ~TDepth()
            {
                if (const auto d = HandlingDepth().find(Window); d != HandlingDepth().end() && --d->second == 0) {
                    HandlingDepth().erase(d);
                    Outermost = true;
                }
            }
        } depth{hwnd, outermost};
        // TDepth's destructor counts down even when the handler throws, and it sets outermost and
        // removes the entry once the count reaches 0.
        ++HandlingDepth()[hwnd];
        GuardMessageHandler([&] {
            // Drag handling sees every message first and can keep it from the control.
            if (!DragHandlesMessage(m))
                control->WindowProc(m);
        });
    }
    // The outermost handler has returned: a release that waited runs now.
    if (outermost && message != CM_RELEASE && ReleaseWaiting().erase(hwnd) && FindControl(hwnd) == control) {
        // On this nested call the window has no depth entry, so the release is not deferred again
        // and frees the control; the result of the original message is still what the caller gets.
        ControlWindowProc(hwnd, CM_RELEASE, 0, 0);
        return m.Result;
    }
    if (message == CM_RELEASE) {
        // Freed here, after its own handlers have returned.
        if (FindControl(hwnd) == control)
            TObject::Free(control);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The control may be gone by now; look it up again.
        auto after = windows.find(hwnd);
        if (after != windows.end()) {
            // handle_ is cleared only when it still names this window, not when the control has
            // moved on to a newer handle.
            if (after->second->handle_ == hwnd)
                after->second->handle_ = nullptr;
            windows.erase(after);
        }
        // The count and any waiting release go with the window, so a later window that reuses the
        // handle value starts clean.
        HandlingDepth().erase(hwnd);
        ReleaseWaiting().erase(hwnd);
    }
    return m.Result;
}

TWinControl* FindControl(HWND hwnd)
{
    auto it = Windows().find(hwnd);
    return it == Windows().end() ? nullptr : it->second;
}

void ControlDestroyed(TControl* control)
{
    ForgetMouseControl(control);
    if (focusedControl == control)
        focusedControl = nullptr;
}

// Climbs to the outermost parent; a windowed control with no parent is its own top, and a graphic
// control with no parent gives null.
TWinControl* GetParentTopLevel(TControl* control)
{
    TWinControl* top = dynamic_cast<TWinControl*>(control);
    for (TWinControl* p = control ? control->Parent() : nullptr; p; p = p->Parent())
        top = p;
    return top;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), brush_(std::make_unique<TBrush>())
{
    brush_->SetColor(Color());
}

TWinControl::~TWinControl()
{
    Destroying();
    // Children go with their parent.
    while (!winControls_.empty() || !controls_.empty()) {
        // Windowed children are freed before graphic ones, last first, and each is removed before
        // it is freed, so its destructor finds no parent to detach from.
        TControl* child = !winControls_.empty() ? static_cast<TControl*>(winControls_.back()) : controls_.back();
        RemoveControl(child);
        TObject::Free(child);
    }
    DestroyHandle();
    ControlDestroyed(this);
    if (Parent())
        Parent()->RemoveControl(this);
}

HWND TWinControl::Handle()
{
    if (!handle_) {
        // Made on first request: a control with no parent must be a top-level window, and
        // otherwise the parent's handle is made first.
        if (!Parent() && !IsTopLevel())
            throw EInvalidOperation("Control '" + Name() + "' has no parent window");
        if (Parent())
            Parent()->Handle();
        // Making the parent's handle tree may already have made this one, so it is checked again.
        if (!handle_)
            CreateHandleTree();
    }
    return handle_;
}

void TWinControl::CreateHandleTree()
{
    if (!handle_)
        CreateWnd();
    // Runs over a copy, so handlers that add or remove children during creation do not disturb the
    // loop.
    for (TWinControl* child : std::vector<TWinControl*>(winControls_))
        if (!child->handle_)
            child->CreateHandleTree();
}

void TWinControl::CreateParams(TCreateParams& params)
{
    params.Caption = Text();
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // A resized control repaints whole unless its class drops the redraw styles.
    params.WindowClassStyle |= CS_HREDRAW | CS_VREDRAW;
    if (Visible())
        params.Style |= WS_VISIBLE;
    if (!Enabled())
        params.Style |= WS_DISABLED;
    if (tabStop_)
        params.Style |= WS_TABSTOP;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    // A parent without a handle gives a null parent window here.
    params.WndParent = Parent() ? Parent()->handle_ : nullptr;
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    const std::string className = ClassNameFor(params.WindowClassStyle);
    // Marks this control as the one being created, for ControlWindowProc, and sets csCreating for
    // the duration of the call.
    creating = this;
    ControlState.Include(csCreating);
    HWND hwnd = CreateWindowEx(params.ExStyle, className, params.Caption, params.Style, params.X, params.Y,
                               params.Width, params.Height, params.WndParent, nullptr, nullptr, nullptr);
    ControlState.Exclude(csCreating);
    creating = nullptr;
    if (!hwnd)
        throw EInvalidOperation("Error creating window for '" + Name() + "'");
    // UpdateBounds then reads the place the window actually got, and the font is sent once the
    // window exists.
    handle_ = hwnd;
    UpdateBounds();
    SendFontToWindow();
}

void TWinControl::DestroyWnd()
{
    if (handle_)
        DestroyWindow(handle_);
    handle_ = nullptr;
}

void TWinControl::DestroyHandle()
{
    if (!handle_)
        return;
    ControlState.Include(csDestroyingHandle);
    DestroyWnd();
    ControlState.Exclude(csDestroyingHandle);
}

void TWinControl::RecreateWnd()
{
    if (!handle_) {
        Realign();
        return;
    }
    // A top-level window is shown by ShowWindow, not by its style, so a shown one
    // must be shown again once re-made.
    const bool shownTopLevel = !Parent() && IsWindowVisible(handle_);
    DestroyHandle();
    Handle();
    // Shown without activation, so re-making the window does not take focus.
    if (shownTopLevel)
        ShowWindow(handle_, SW_SHOWNA);
}

void TWinControl::NonClientChanged()
{
    // SWP_FRAMECHANGED makes the window recompute its frame without moving or resizing; without a
    // window, only the layout is redone.
    if (handle_)
        SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else
        Realign();
}

TControl* TWinControl::Controls(int index) const
{
    // Graphic children come first, then windowed ones: with 2 graphic and 3 windowed children,
    // index 3 is winControls_[1].
    if (index < 0 || index >= ControlCount())
        ListIndexError(index);
    const std::size_t i = std::size_t(index);
    return i < controls_.size() ? controls_[i] : winControls_[i - controls_.size()];
}

void TWinControl::InsertControl(TControl* control)
{
    // Adding a control that is already a child does nothing.
    if (!control || control->parent_ == this)
        return;
    control->parent_ = this;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        winControls_.push_back(windowed);
        tabList_.push_back(windowed);
        // A parent that already has a window either re-parents the child's window or creates the
        // child's whole handle tree.
        if (handle_) {
            if (windowed->handle_)
                ::tovrel::SetParent(windowed->handle_, handle_);
            else
                windowed->CreateHandleTree();
        }
    } else {
        controls_.push_back(control);
    }
    control->TakeParentValues();
    control->UpdateAnchorRules();
    if (control->align_ != alNone)
        AlignFor(control);
    control->Invalidate();
    // Listeners are told only after the control is in place and aligned.
    Perform(CM_CONTROLLISTCHANGE, ToWParam(control), 1);
}

void TWinControl::RemoveControl(TControl* control)
{
    if (!control || control->parent_ != this)
        return;
    // Notices go out before the lists change, so handlers still see the control as a child.
    Perform(CM_CONTROLLISTCHANGE, ToWParam(control), 0);
    if (TWinControl* top = TopLevelControl())
        top->Perform(CM_CONTROLCHANGE, ToWParam(control), 0);
    control->Invalidate();
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        // A windowed child loses its window on removal, and InsertControl makes a new one under
        // its next parent.
        if (windowed->handle_)
            windowed->DestroyHandle();
        std::erase(winControls_, windowed);
        std::erase(tabList_, windowed);
    } else {
        std::erase(controls_, control);
    }
    control->parent_ = nullptr;
    // An aligned control leaving frees space, so the rest are aligned again.
    if (control->align_ != alNone)
        Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    // A control counts as containing itself.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const
{
    auto hits = [&](const TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(p);
    };
    // Searched from last to first, so the most recently added or raised child wins, and windowed
    // children are tested before graphic ones.
    if (allowWinControls)
        for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
            if (hits(*it))
                return *it;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (hits(*it))
            return *it;
    return nullptr;
}

void TWinControl::Invalidate()
{
    // The background is erased unless the control is csOpaque.
    if (handle_)
        InvalidateRect(handle_, nullptr, !ControlStyle.Contains(csOpaque));
}

void TWinControl::Update()
{
    if (handle_)
        UpdateWindow(handle_);
}

void TWinControl::ScrollBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Every child takes its new place first, so the window layer's moves of
    // the child windows find their controls there already and repaint nothing.
    std::vector<TControl*> children(controls_.begin(), controls_.end());
    children.insert(children.end(), winControls_.begin(), winControls_.end());
    for (TControl* c : children) {
        c->left_ += dx;
        c->top_ += dy;
        // Scrolled content keeps its place when the parent resizes.
        c->UpdateAnchorRules();
    }
    // The window's pixels move by the same amount after the children already have their new
    // places.
    if (handle_)
        ScrollWindow(handle_, dx, dy, nullptr, nullptr);
}

void TWinControl::SetZOrder(bool topMost)
{
    if (!Parent())
        return;
    // The end of winControls_ is the top, which ControlAtPos searches first; graphic children keep
    // their order.
    auto& list = Parent()->winControls_;
    std::erase(list, this);
    if (topMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    if (handle_)
        SetWindowPos(handle_, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::PaintControls(HDC dc, TControl* first)
{
    // From `first` onwards, in list order, so later children paint over earlier ones; a `first`
    // that is not in the list paints nothing.
    auto start = first ? std::find(controls_.begin(), controls_.end(), first) : controls_.begin();
    for (auto it = start; it != controls_.end(); ++it) {
        TControl* c = *it;
        if (!c->Visible())
            continue;
        const TRect bounds = c->BoundsRect();
        if (!RectVisible(dc, &bounds))
            continue;
        const TSavedDC saved(dc);
        // Each child paints with the origin at its own top-left and the clip cut to its size, and
        // TSavedDC restores both afterwards.
        OffsetViewportOrgEx(dc, c->Left(), c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void TWinControl::Broadcast(TMessage& message)
{
    // Children are asked in Controls order, and the first to set a nonzero Result ends the
    // broadcast.
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->WindowProc(message);
        if (message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(UINT message)
{
    TMessage notice{message, 0, 0, 0};
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->WindowProc(notice);
}

void TWinControl::FocusArrived()
{
    TWinControl* old = focusedControl;
    // Stored before the early return, so focus coming back to the same control changes nothing
    // else.
    focusedControl = this;
    if (old == this)
        return;
    TWinControl* common = this;
    // Climbs from this control to the nearest ancestor that also contains the old one; with no old
    // control it climbs to null, so every ancestor gets CM_ENTER.
    while (common && !(old && common->ContainsControl(old)))
        common = common->Parent();
    for (TWinControl* c = old; c && c != common; c = c->Parent())
        c->Perform(CM_EXIT, 0, 0);
    std::vector<TWinControl*> entered;
    for (TWinControl* c = this; c && c != common; c = c->Parent())
        entered.push_back(c);
    // Exits run from the old control upwards and enters from the outermost down: moving from an
    // edit in panel A to a button in panel B on form F exits the edit and then A, and enters B and
    // then the button.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        (*it)->Perform(CM_ENTER, 0, 0);
    if (TWinControl* top = TopLevelControl())
        top->Perform(CM_FOCUSCHANGED, 0, ToLParam(this));
}

void TWinControl::HandlePaint(TMessage& message)
{
    // A DC passed in WParam, as PaintControls does, is painted into directly without BeginPaint.
    if (message.WParam) {
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        PaintWindow(dc);
        PaintControls(dc, nullptr);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle_, &ps);
    PaintWindow(dc);
    PaintControls(dc, nullptr);
    EndPaint(handle_, &ps);
}

bool TWinControl::ForwardMouseToChild(TMessage& message)
{
    const TPoint p = PointFromLParam(message.LParam);
    TControl* target = nullptr;
    TControl* captured = GetCaptureControl();
    // A graphic child holding the capture gets every mouse message, even outside its bounds;
    // otherwise the child under the point does.
    if (captured) {
        if (captured->Parent() == this && !dynamic_cast<TWinControl*>(captured))
            target = captured;
    } else {
        target = ControlAtPos(p, false);
    }
    if (!target)
        return false;
    // Coordinates are made relative to the child: a click at (50,40) over a child at (30,20)
    // reaches it as (20,20).
    message.Result =
        target->Perform(message.Msg, message.WParam, LParamFromPoint(Point(p.X - target->Left(), p.Y - target->Top())));
    // The window's own default handling turns a right button release into
    // WM_CONTEXTMENU, which finds the graphic child again.
    if (message.Msg == WM_RBUTTONUP)
        DefaultHandler(message);
    return true;
}

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT: HandlePaint(message); return;
    case WM_ERASEBKGND: {
        const RECT r = ClientRect();
        FillRect(reinterpret_cast<HDC>(message.WParam), &r, brush_->Handle());
        message.Result = 1;
        return;
    }
    case WM_NCMOUSEMOVE: MouseMovedIn(*this, PointFromLParam(message.LParam), true); break;
    // MouseMovedIn takes screen points, so client coordinates are converted, while WM_NCMOUSEMOVE
    // already carries screen coordinates; the move then falls through to be forwarded.
    case WM_MOUSEMOVE: MouseMovedIn(*this, ClientToScreen(PointFromLParam(message.LParam)), false); [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        if (IsClientMouseMessage(message.Msg) && ForwardMouseToChild(message))
            return;
        break;
    // A click on the frame cancels any mode in progress before default handling.
    case WM_NCLBUTTONDOWN: SendCancelMode(this); break;
    case WM_SETCURSOR:
        // Only for the client area of this window: the screen cursor wins, then the child's, then
        // this control's own, and crDefault leaves the cursor to default handling.
        if (LOWORD(ULONG_PTR(message.LParam)) == HTCLIENT && reinterpret_cast<HWND>(message.WParam) == handle_) {
            POINT p;
            GetCursorPos(&p);
            const TControl* under = ControlAtPos(ScreenToClient(p), false);
            TCursor cursor = ScreenCursor();
            if (cursor == crDefault)
                cursor = under && under->Cursor != crDefault ? under->Cursor : Cursor;
            if (cursor != crDefault) {
                ::tovrel::SetCursor(CursorHandle(cursor));
                message.Result = 1;
                return;
            }
        }
        break;
    case WM_CONTEXTMENU:
        // (-1,-1) marks a menu called from the keyboard, which has no point to find a child at.
        if (message.LParam != MAKELPARAM(-1, -1)) {
            if (TControl* child = ControlAtPos(ScreenToClient(PointFromLParam(message.LParam)), false)) {
                child->WindowProc(message);
                if (message.Result)
                    return;
            }
        }
        break;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE: MouseLeftPart(*this); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR: HandleKey(message); return;
    case WM_MOUSEWHEEL:
        // A handled wheel turn returns 1 and stops; otherwise TControl's handling still runs.
        if (DoMouseWheel(ShiftStateFromMouseKeys(GET_KEYSTATE_WPARAM(message.WParam)),
                         GET_WHEEL_DELTA_WPARAM(message.WParam), PointFromLParam(message.LParam))) {
            message.Result = 1;
            return;
        }
        break;
    case WM_SETFOCUS:
        // Default handling runs first, then the focus bookkeeping and its CM_EXIT and CM_ENTER.
        DefaultHandler(message);
        FocusArrived();
        return;
    case WM_WINDOWPOSCHANGED:
        DefaultHandler(message);
        UpdateBounds();
        return;
    case WM_SIZE:
        // The client area changed: on the window's making, a frame change or a
        // resize, which the bounds alone do not always show.
        Realign();
        break;
    case CM_ENTER: DoEnter(); break;
    case CM_EXIT: DoExit(); break;
    case CM_FOCUSCHANGED:
    case CM_DIALOGKEY:
    // These go to the children, stopping at the first to answer, and never reach
    // TControl::WndProc.
    case CM_DIALOGCHAR: Broadcast(message); return;
    case CM_ENABLEDCHANGED:
        if (handle_)
            EnableWindow(handle_, Enabled());
        break;
    case CM_VISIBLECHANGED:
        if (handle_)
            ShowWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
        break;
    case CM_COLORCHANGED:
        brush_->SetColor(Color());
        NotifyControls(CM_PARENTCOLORCHANGED);
        break;
    case CM_FONTCHANGED:
        SendChangedFont();
        NotifyControls(CM_PARENTFONTCHANGED);
        break;
    case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); break;
    case CM_BIDIMODECHANGED: NotifyControls(CM_PARENTBIDIMODECHANGED); break;
    default: break;
    }
    TControl::WndProc(message);
}

void TWinControl::DefaultHandler(TMessage& message)
{
    // Font messages are answered first; other messages below CM_BASE go to DefWindowProc when
    // there is a window, and without one only WM_NCCALCSIZE with WParam 0 is handled, by computing
    // the frame for the rectangle.
    if (HandleFontMessage(message))
        return;
    if (handle_ && message.Msg < CM_BASE)
        message.Result = DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
    else if (!handle_ && message.Msg == WM_NCCALCSIZE && message.WParam == 0 && message.LParam)
        CalcFrameWithoutWindow(*FromLParam<RECT>(message.LParam));
}

} // namespace tovrel
