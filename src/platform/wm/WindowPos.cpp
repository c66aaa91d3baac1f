// Window rectangles, coordinate mapping, SetWindowPos and ShowWindow.
#include "platform/wm/WindowPos.h"

#include "platform/wm/Backend.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WmInternal.h"

#include <algorithm>

namespace tovrel {

BOOL GetWindowRect(HWND hwnd, RECT* r)
{
    auto w = LookupWindow(hwnd);
    if (!w || !r)
        return 0;
    // Position from ScreenOrigin and size from Rect, so the result is in screen coordinates.
    const TPoint o = ScreenOrigin(*w);
    *r = Bounds(o.X, o.Y, w->Rect.Width(), w->Rect.Height());
    return 1;
}

BOOL GetClientRect(HWND hwnd, RECT* r)
{
    auto w = LookupWindow(hwnd);
    if (!w || !r)
        return 0;
    *r = {0, 0, w->Client.Width(), w->Client.Height()};
    return 1;
}

namespace {
bool ClientOrigin(HWND hwnd, TPoint& origin)
{
    // A null or desktop handle stands for the screen, with origin (0, 0). Only an unknown handle
    // fails.
    if (!hwnd || hwnd == DesktopHandle()) {
        origin = {0, 0};
        return true;
    }
    auto w = LookupWindow(hwnd);
    if (!w)
        return false;
    origin = ClientScreenOrigin(*w);
    return true;
}
} // namespace

BOOL ClientToScreen(HWND hwnd, POINT* p)
{
    TPoint o;
    // Unlike MapWindowPoints, a null handle is rejected here rather than treated as the screen.
    if (!p || !hwnd || !ClientOrigin(hwnd, o))
        return 0;
    p->X += o.X;
    p->Y += o.Y;
    return 1;
}

BOOL ScreenToClient(HWND hwnd, POINT* p)
{
    TPoint o;
    if (!p || !hwnd || !ClientOrigin(hwnd, o))
        return 0;
    p->X -= o.X;
    p->Y -= o.Y;
    return 1;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    TPoint a, b;
    if (!ClientOrigin(from, a) || !ClientOrigin(to, b))
        return 0;
    // Example: from-client origin (110, 130) and to-client origin (10, 30) give dx = dy = 100.
    const int dx = a.X - b.X, dy = a.Y - b.Y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].X += dx;
        points[i].Y += dy;
    }
    // The offset is returned packed, dx in the low word and dy in the high word, even when points
    // is null.
    return int(MAKELONG(dx, dy));
}

BOOL AdjustWindowRectEx(RECT* r, DWORD style, BOOL, DWORD exStyle)
{
    if (!r)
        return 0;
    const TRect insets = FrameInsets(style, exStyle);
    *r = {r->Left - insets.Left, r->Top - insets.Top, r->Right + insets.Right, r->Bottom + insets.Bottom};
    return 1;
}

HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT skip)
{
    auto w = LookupWindow(parent);
    // `client` is in the parent's client coordinates; a point outside the client area yields null.
    if (!w || !TRect{0, 0, w->Client.Width(), w->Client.Height()}.Contains(client))
        return nullptr;
    // Children are tried front to back, which is the top of the z-order first, so the topmost hit
    // wins.
    for (HWND h : w->Children) {
        auto c = LookupWindow(h);
        if (!c)
            continue;
        if (((skip & CWP_SKIPINVISIBLE) && !(c->Style & WS_VISIBLE)) ||
            ((skip & CWP_SKIPDISABLED) && (c->Style & WS_DISABLED)) ||
            ((skip & CWP_SKIPTRANSPARENT) && (c->ExStyle & WS_EX_TRANSPARENT)))
            continue;
        const TPoint local{client.X - c->Rect.Left, client.Y - c->Rect.Top};
        // Child rectangles are compared in the parent's client coordinates, but a region is tested
        // in the child's own coordinates.
        if (c->Rect.Contains(client) && (!c->Region || c->Region->Contains(local.X, local.Y)))
            return h;
    }
    // No child hit returns the parent itself.
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT client)
{
    return ChildWindowFromPointEx(parent, client, CWP_ALL);
}

void RecalcClient(TWindow& w)
{
    RECT r = w.Rect;
    // The handler may shrink the rectangle to the client area, and may destroy the window; hence
    // the re-lookup.
    SendMessage(w.Handle, WM_NCCALCSIZE, 0, ToLParam(&r));
    if (auto alive = LookupWindow(w.Handle)) {
        // A handler returning inverted edges yields an empty client area rather than a negative
        // one.
        r.Right = std::max(r.Right, r.Left);
        r.Bottom = std::max(r.Bottom, r.Top);
        // Stored relative to the window's top-left. Example: Rect {100,100,740,580} and a result
        // of {108,130,732,572} give Client {8,30,632,472}.
        alive->Client = Offset(r, -alive->Rect.Left, -alive->Rect.Top);
    }
}

namespace {

void Reorder(TWindow& w, HWND after)
{
    auto& list = SiblingList(w);
    // Removed first, so the position computed below never counts the window itself.
    list.erase(std::remove(list.begin(), list.end(), w.Handle), list.end());
    auto isTopmost = [](HWND h) {
        auto s = LookupWindow(h);
        return s && (s->ExStyle & WS_EX_TOPMOST);
    };
    // Only top-level windows change their topmost flag; HWND_BOTTOM also clears it.
    if (!w.Parent) {
        if (after == HWND_TOPMOST)
            w.ExStyle |= WS_EX_TOPMOST;
        else if (after == HWND_NOTOPMOST || after == HWND_BOTTOM)
            w.ExStyle &= ~WS_EX_TOPMOST;
    }
    auto firstNormal = [&] { return std::find_if(list.begin(), list.end(), [&](HWND h) { return !isTopmost(h); }); };
    auto at = list.begin();
    if (after == HWND_BOTTOM) {
        at = list.end();
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        // A normal top-level window goes just under the topmost band. A topmost window or a child
        // goes to the very front.
        at = (!w.Parent && !(w.ExStyle & WS_EX_TOPMOST)) ? firstNormal() : list.begin();
    } else {
        auto it = std::find(list.begin(), list.end(), after);
        // A specific window places this one right after it, one step lower. An unknown handle
        // falls back to the front.
        at = it == list.end() ? list.begin() : it + 1;
    }
    list.insert(at, w.Handle);
}

// Owned windows stay above their owner within its topmost band: a window put
// below its owner goes just above it, and the windows a placed window owns
// (at any level) come along just above it, in their order.
void KeepOwnedAbove(const TWindow& w)
{
    auto& list = WindowSystem().TopLevels;
    const auto band = [](HWND h) {
        auto s = LookupWindow(h);
        return s && (s->ExStyle & WS_EX_TOPMOST);
    };
    const auto position = [&](HWND h) { return std::find(list.begin(), list.end(), h); };
    // Only when owner and window share a band and the owner sits earlier (higher): the window is
    // reinserted just in front of the owner.
    if (w.Owner && band(w.Owner) == band(w.Handle) && position(w.Owner) < position(w.Handle)) {
        list.erase(position(w.Handle));
        list.insert(position(w.Owner), w.Handle);
    }
    std::vector<HWND> owned;
    // Owned windows, at any level and in the same band, are collected in their current list order.
    for (HWND h : list)
        if (band(h) == band(w.Handle) && IsOwnedBy(h, w.Handle))
            owned.push_back(h);
    if (owned.empty())
        return;
    std::erase_if(list, [&](HWND h) { return std::find(owned.begin(), owned.end(), h) != owned.end(); });
    // The whole group goes back just in front of the window, so it stays above it.
    list.insert(position(w.Handle), owned.begin(), owned.end());
}

// A shown child window sized in place keeps what its client area already
// shows unless its class asks for a whole repaint when that side changes
// (CS_HREDRAW, CS_VREDRAW). A top-level window's pixels go with its old size.
bool KeepsContentsOnResize(const TWindow& w, const TRect& oldRect, const TRect& oldClient, UINT flags, bool shown)
{
    // Only a child that is shown both before and after qualifies, and not when the frame is
    // recomputed or copying is refused.
    if (!w.Parent || !shown || (flags & (SWP_FRAMECHANGED | SWP_NOCOPYBITS)))
        return false;
    // The window's origin and its client offset must stay put; only the size may change.
    if (w.Rect.Left != oldRect.Left || w.Rect.Top != oldRect.Top || w.Client.Left != oldClient.Left ||
        w.Client.Top != oldClient.Top)
        return false;
    const bool wider = w.Rect.Width() != oldRect.Width();
    const bool taller = w.Rect.Height() != oldRect.Height();
    if (!wider && !taller)
        return false;
    const UINT style = w.Class ? w.Class->Style : 0;
    // Example: only the width changed and the class has CS_VREDRAW but not CS_HREDRAW; the result
    // is true, so the old contents are kept.
    return !(wider && (style & CS_HREDRAW)) && !(taller && (style & CS_VREDRAW));
}

// A child sized in place: its parent repaints only what it no longer covers.
void InvalidateUncovered(TWindow& w, const TRect& oldRect)
{
    if (auto parent = LookupWindow(w.Parent)) {
        // Old rectangle minus new, both in the parent's client coordinates. Shifting by the
        // parent's client offset turns that into the parent's window coordinates, which
        // InvalidateWindowArea takes.
        TRegion uncovered = TRegion(oldRect).Combined(TRegion(w.Rect), TRegionOp::Diff);
        uncovered.Offset(parent->Client.Left, parent->Client.Top);
        InvalidateWindowArea(*parent, uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// The window repaints what it did not show before, its frame included.
void InvalidateExposed(TWindow& w, const TRect& oldClient)
{
    // The part both old and new client areas cover is the only part kept; everything else of the
    // window, frame included, is invalidated.
    const TRegion kept = TRegion(oldClient).Combined(TRegion(w.Client), TRegionOp::And);
    InvalidateWindowArea(w, TRegion(TRect{0, 0, w.Rect.Width(), w.Rect.Height()}).Combined(kept, TRegionOp::Diff),
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace

BOOL SetWindowPosInternal(TWindow& w0, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    const HWND hwnd = w0.Handle;
    // Unchanged fields are filled with the current values, so a WM_WINDOWPOSCHANGING handler sees
    // the real geometry.
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = w0.Rect.Left;
        pos.y = w0.Rect.Top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w0.Rect.Width();
        pos.cy = w0.Rect.Height();
    }
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, ToLParam(&pos));
    // Re-looked up because the handler may destroy the window.
    auto w = LookupWindow(hwnd);
    if (!w)
        return 0;
    // The handler may rewrite every field, flags included; everything below uses what it left.
    flags = pos.flags;
    const TRect oldRect = w->Rect;
    const TRect oldClient = w->Client;
    const bool wasVisible = IsVisibleChain(*w);
    // New coordinates pass through the same clamping as at creation.
    const TRect newRect = (flags & SWP_NOMOVE) && (flags & SWP_NOSIZE)
                              ? oldRect
                              : Bounds((flags & SWP_NOMOVE) ? oldRect.Left : ClampPosition(pos.x),
                                       (flags & SWP_NOMOVE) ? oldRect.Top : ClampPosition(pos.y),
                                       ClampExtent((flags & SWP_NOSIZE) ? oldRect.Width() : pos.cx),
                                       ClampExtent((flags & SWP_NOSIZE) ? oldRect.Height() : pos.cy));
    const bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
    const bool moved = newRect.Left != oldRect.Left || newRect.Top != oldRect.Top;
    // Runs only on a size change or SWP_FRAMECHANGED. rgrc[2] turns the old client rectangle back
    // into Rect's coordinates.
    if (sized || (flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = newRect;
        params.rgrc[1] = oldRect;
        params.rgrc[2] = Offset(oldClient, oldRect.Left, oldRect.Top);
        params.lppos = &pos;
        SendMessage(hwnd, WM_NCCALCSIZE, 1, ToLParam(&params));
        if (!(w = LookupWindow(hwnd)))
            return 0;
        TRect c = params.rgrc[0];
        // Inverted edges from the handler collapse to an empty client area.
        c.Right = std::max(c.Right, c.Left);
        c.Bottom = std::max(c.Bottom, c.Top);
        // The client area is stored relative to the new window origin.
        w->Client = Offset(c, -newRect.Left, -newRect.Top);
    }
    w->Rect = newRect;
    if (!(flags & SWP_NOZORDER)) {
        Reorder(*w, pos.hwndInsertAfter);
        // Only top-level windows are reordered around their owners.
        if (!w->Parent)
            KeepOwnedAbove(*w);
    }
    if (flags & SWP_SHOWWINDOW)
        w->Style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        w->Style &= ~WS_VISIBLE;
    const bool visible = IsVisibleChain(*w);
    // The backend hears only of top-level windows. A show-state change activates only when
    // activation is allowed and the window can be activated.
    if (!w->Parent) {
        if (sized)
            BackingStoreSized(*w);
        if (sized || moved)
            Backend().WindowMoved(hwnd, w->Rect);
        if (!(flags & SWP_NOZORDER))
            Backend().WindowRaised(hwnd);
        if (visible != wasVisible)
            Backend().WindowShown(hwnd, visible, visible && !(flags & SWP_NOACTIVATE) && IsActivatable(*w));
    }
    const bool clientChanged = w->Client.Width() != oldClient.Width() || w->Client.Height() != oldClient.Height();
    const bool clientMoved = moved || w->Client.Left != oldClient.Left || w->Client.Top != oldClient.Top;
    if (!(flags & SWP_NOREDRAW)) {
        // The parent repaints first. A child sized in place gives back only the uncovered strip; a
        // moved, resized or hidden child gives back its whole old rectangle.
        if (w->Parent && wasVisible && visible && sized && !moved)
            InvalidateUncovered(*w, oldRect);
        else if (w->Parent && wasVisible && (moved || sized || !visible))
            InvalidateParentArea(*w, oldRect);
        // A top-level window that only moved is not invalidated here.
        if (KeepsContentsOnResize(*w, oldRect, oldClient, flags, wasVisible && visible))
            InvalidateExposed(*w, oldClient);
        else if (visible && ((moved && w->Parent) || sized || visible != wasVisible || (flags & SWP_FRAMECHANGED)))
            InvalidateWindowArea(*w, TRegion(TRect{0, 0, newRect.Width(), newRect.Height()}),
                                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    // SetActiveWindow may destroy the window. If it does, the call still counts as success below.
    if (!w->Parent && visible && !(flags & SWP_NOACTIVATE) && IsActivatable(*w))
        SetActiveWindow(hwnd);
    if (!(w = LookupWindow(hwnd)))
        return 1;
    WINDOWPOS done{hwnd, pos.hwndInsertAfter, w->Rect.Left, w->Rect.Top, w->Rect.Width(), w->Rect.Height(), flags};
    // The flags report what actually did not change, whatever the caller passed. Example: a move
    // with the same size adds SWP_NOSIZE, but the client still moved, so SWP_NOCLIENTMOVE stays
    // off.
    if (!moved)
        done.flags |= SWP_NOMOVE;
    if (!sized)
        done.flags |= SWP_NOSIZE;
    if (!clientChanged)
        done.flags |= SWP_NOCLIENTSIZE;
    if (!clientMoved)
        done.flags |= SWP_NOCLIENTMOVE;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, ToLParam(&done));
    // Activation is revisited only after WM_WINDOWPOSCHANGED, and only if the window survives it.
    if (wasVisible && !visible)
        if (auto alive = LookupWindow(hwnd))
            RefreshActivationAfterHide(*alive);
    return 1;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    auto w = LookupWindow(hwnd);
    // An unknown handle fails without any message being sent.
    return w ? SetWindowPosInternal(*w, insertAfter, x, y, cx, cy, flags) : 0;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    // Never changes z-order or activation. repaint = FALSE suppresses all invalidation.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Activation is not suppressed, so a visible, activatable top-level window also becomes
    // active.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

} // namespace tovrel
