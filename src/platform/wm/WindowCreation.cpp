// Creating and destroying windows.
#include "platform/wm/Backend.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/WmInternal.h"

#include <algorithm>

namespace tovrel {

// Falls back to the top-level list both for windows without a parent and for windows whose parent
// handle no longer resolves.
std::vector<HWND>& SiblingList(const TWindow& w)
{
    if (w.Parent)
        if (auto parent = LookupWindow(w.Parent))
            return parent->Children;
    return WindowSystem().TopLevels;
}

// New windows go to the top of their siblings (below topmost top-level windows).
void LinkWindow(TWindow& w)
{
    // Front of the list is the top of the z-order. Children and topmost windows go straight to the
    // front. A normal top-level window goes before the first entry that is not topmost, so it
    // lands under the topmost band. Example: [topmost A, topmost B, normal C] gives insertion at
    // index 2, before C. An entry that no longer resolves counts as not topmost.
    auto& list = SiblingList(w);
    auto at = list.begin();
    if (!w.Parent && !(w.ExStyle & WS_EX_TOPMOST))
        at = std::find_if(list.begin(), list.end(), [](HWND h) {
            auto s = LookupWindow(h);
            return !s || !(s->ExStyle & WS_EX_TOPMOST);
        });
    list.insert(at, w.Handle);
}

void UnlinkWindow(TWindow& w)
{
    auto& list = SiblingList(w);
    // Removes every occurrence of the handle; a window that is not in the list leaves it
    // unchanged.
    list.erase(std::remove(list.begin(), list.end(), w.Handle), list.end());
}

void MakeTopLevelStore(TWindow& w)
{
    // The surface exists before the backend hears of the window, and the backend gets the current
    // Rect at once.
    w.Store = std::make_unique<TBackingStore>();
    Backend().WindowCreated(w.Handle);
    Backend().WindowMoved(w.Handle, w.Rect);
}

namespace {

HWND RegisterWindow(const std::shared_ptr<TWindow>& w)
{
    auto& table = WindowTable();
    // The first window ever registered fixes the table's UiThread to the calling thread.
    std::lock_guard lock(table.Mutex);
    if (table.UiThread == std::thread::id())
        table.UiThread = std::this_thread::get_id();
    // Ids are handed out two apart from NextId, and the table is keyed by that id.
    const std::uintptr_t id = table.NextId;
    table.NextId += 2;
    w->Handle = HandleOf(id);
    table.Windows[id] = w;
    return w->Handle;
}

void UnregisterWindow(HWND hwnd)
{
    auto& table = WindowTable();
    std::lock_guard lock(table.Mutex);
    // The key is the handle's own integer value.
    table.Windows.erase(reinterpret_cast<std::uintptr_t>(hwnd));
}

void NotifyParent(const TWindow& w, WORD event)
{
    // wParam carries the event in the low word and the child's Id in the high word; every parent
    // up the chain gets the child's handle as lParam.
    NotifyParents(w, MAKEWPARAM(event, int(w.Id)), [&w](HWND) { return LPARAM(w.Handle); });
}

void ClampToTrackSize(TWindow& w)
{
    // Only top-level windows with a thick frame or caption ask for track limits.
    if (w.Parent || !(w.Style & (WS_THICKFRAME | WS_CAPTION)))
        return;
    MINMAXINFO info;
    info.ptMaxSize = {w.Rect.Width(), w.Rect.Height()};
    info.ptMinTrackSize = {0, 0};
    info.ptMaxTrackSize = {32767, 32767};
    SendMessage(w.Handle, WM_GETMINMAXINFO, 0, ToLParam(&info));
    // The upper bound is raised to at least the minimum because std::clamp needs lo <= hi.
    // Example: width 800, min 200, max 100 gives bounds [200, 200], so cx = 200.
    const int cx =
        std::clamp(w.Rect.Width(), info.ptMinTrackSize.X, std::max(info.ptMinTrackSize.X, info.ptMaxTrackSize.X));
    const int cy =
        std::clamp(w.Rect.Height(), info.ptMinTrackSize.Y, std::max(info.ptMinTrackSize.Y, info.ptMaxTrackSize.Y));
    w.Rect.Right = w.Rect.Left + cx;
    w.Rect.Bottom = w.Rect.Top + cy;
    // Client is reset to the whole window here; the real client area comes from RecalcClient after
    // WM_NCCREATE.
    w.Client = {0, 0, cx, cy};
}

void MarkDestroying(TWindow& w)
{
    // Marking the whole subtree first makes a DestroyWindow re-entered on any descendant return 1
    // early.
    w.Destroying = true;
    for (HWND h : w.Children)
        if (auto c = LookupWindow(h))
            MarkDestroying(*c);
}

void SendDestroy(const std::shared_ptr<TWindow>& w)
{
    // WM_DESTROY goes parent first, then children. Each window's timers go right after its own
    // WM_DESTROY.
    SendMessage(w->Handle, WM_DESTROY, 0, 0);
    KillWindowTimers(w->Handle);
    // Copied because a handler may change the Children list while it is walked.
    const auto children = w->Children;
    for (HWND h : children)
        if (auto c = LookupWindow(h))
            SendDestroy(c);
}

void SendNcDestroy(const std::shared_ptr<TWindow>& w)
{
    const auto children = w->Children;
    // Children are finished first, so a parent is still registered while its children unlink from
    // its Children list through SiblingList.
    for (HWND h : children)
        if (auto c = LookupWindow(h))
            SendNcDestroy(c);
    ForgetCaretOf(w->Handle);
    SendMessage(w->Handle, WM_NCDESTROY, 0, 0);
    // Killed again, dropping timers set by handlers since WM_DESTROY.
    KillWindowTimers(w->Handle);
    auto& sys = WindowSystem();
    if (sys.Focus == w->Handle)
        sys.Focus = nullptr;
    if (sys.Capture == w->Handle)
        sys.Capture = nullptr;
    if (sys.Active == w->Handle)
        sys.Active = nullptr;
    UnlinkWindow(*w);
    w->Destroyed = true;
    // After this, LookupWindow fails for the handle, which the IsWindow checks in CreateWindowEx
    // rely on.
    UnregisterWindow(w->Handle);
    if (!w->Parent)
        Backend().WindowDestroyed(w->Handle);
}

} // namespace

HWND CreateWindowEx(DWORD exStyle, std::string_view className, std::string_view windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    auto cls = FindWindowClass(className);
    if (!cls)
        return nullptr;
    // The desktop handle counts as no parent. Any other parent must resolve, and a WS_CHILD window
    // must have one.
    auto parentWindow = parent == DesktopHandle() ? nullptr : LookupWindow(parent);
    if ((style & WS_CHILD) && !parentWindow)
        return nullptr;
    if (parent && parent != DesktopHandle() && !parentWindow)
        return nullptr;
    auto w = std::make_shared<TWindow>();
    w->Class = cls;
    w->Proc = cls->Proc;
    // WS_VISIBLE is held back until creation succeeds and is applied through ShowWindow at the
    // end.
    w->Style = style & ~WS_VISIBLE;
    w->ExStyle = exStyle;
    w->Instance = instance;
    w->Text = std::string(windowName);
    const bool child = (style & WS_CHILD) != 0;
    if (child) {
        w->Parent = parentWindow->Handle;
        // A child's menu argument is kept as its control Id.
        w->Id = reinterpret_cast<LONG_PTR>(menu);
    } else {
        w->Style |= WS_CLIPSIBLINGS;
        if (!(style & WS_POPUP))
            w->Style |= WS_CAPTION;
        if (parentWindow)
            w->Owner = TopLevelOf(*parentWindow)->Handle;
    }
    if (x == CW_USEDEFAULT)
        x = y = child ? 0 : 100;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : 640;
        height = child ? 0 : 480;
    }
    w->Rect = Bounds(ClampPosition(x), ClampPosition(y), ClampExtent(width), ClampExtent(height));
    w->Client = {0, 0, w->Rect.Width(), w->Rect.Height()};
    // Rounds WindowExtra bytes up to whole LONG_PTR slots. Example: 10 bytes with 8-byte slots
    // gives (10 + 7) / 8 = 2; 0 bytes gives 0.
    w->Extra.assign(std::size_t(cls->WindowExtra + int(sizeof(LONG_PTR)) - 1) / sizeof(LONG_PTR), 0);
    // Registered, linked and given its surface before the first message, so handlers can already
    // look the window up.
    const HWND hwnd = RegisterWindow(w);
    LinkWindow(*w);
    if (!child)
        MakeTopLevelStore(*w);

    ClampToTrackSize(*w);
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = w->Rect.Width();
    cs.cy = w->Rect.Height();
    cs.x = w->Rect.Left;
    cs.y = w->Rect.Top;
    // The style is reported as passed in, WS_VISIBLE included.
    cs.style = LONG(style);
    // Kept in a local so lpszName stays valid through both creation messages.
    const std::string name(windowName);
    cs.lpszName = name.c_str();
    cs.lpszClass = cls->Name.c_str();
    cs.dwExStyle = exStyle;
    // A false WM_NCCREATE result destroys the half-made window.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, ToLParam(&cs))) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    w->Created = true;
    RecalcClient(*w);
    // Every IsWindow check guards against a handler that destroyed the window during the message
    // before it.
    if (!IsWindow(hwnd) || SendMessage(hwnd, WM_CREATE, 0, ToLParam(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->Client.Width(), w->Client.Height()));
    // The client origin in the parent's coordinates: the window's position plus the client offset
    // inside it.
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->Rect.Left + w->Client.Left, w->Rect.Top + w->Client.Top));
    NotifyParent(*w, WM_CREATE);
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    auto w = LookupWindow(hwnd);
    if (!w)
        return 0;
    // Re-entry during an ongoing destruction reports success without doing the work twice.
    if (w->Destroying)
        return 1;
    MarkDestroying(*w);
    if (w->Style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ForgetWindowInput(*w);
    // Copied because each recursive DestroyWindow removes entries from TopLevels.
    const auto tops = WindowSystem().TopLevels;
    for (HWND top : tops)
        if (auto owned = LookupWindow(top); owned && owned->Owner == hwnd)
            DestroyWindow(top);
    NotifyParent(*w, WM_DESTROY);
    SendDestroy(w);
    // WM_DESTROY runs over the whole tree before any WM_NCDESTROY.
    SendNcDestroy(w);
    return 1;
}

} // namespace tovrel
