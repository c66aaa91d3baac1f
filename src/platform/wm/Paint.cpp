// Update regions, WM_PAINT, BeginPaint/EndPaint, and showing what was drawn.
#include "platform/wm/Paint.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/wm/Backend.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/WmInternal.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace tovrel {

namespace {

// A client-coordinate rectangle or region as window coordinates.
TRegion ClientArea(const TWindow& w, const RECT* r, HRGN rgn)
{
    TRegion area;
    if (rgn) {
        auto given = RegionOf(rgn);
        if (!given)
            return {};
        area = *given;
    } else if (r) {
        area = TRegion(*r);
    } else {
        return TRegion(w.Client);
    }
    area.Offset(w.Client.Left, w.Client.Top);
    return area;
}

void PaintTree(TWindow& w)
{
    if (!w.Update.IsEmpty() || w.FrameNeeded || w.InternalPaint)
        SendMessage(w.Handle, WM_PAINT, 0, 0);
}

bool NeedsPaint(const TWindow& w)
{
    return !w.Update.IsEmpty() || w.FrameNeeded || w.InternalPaint;
}

// The windows that may be painted, in paint order: the front top-level first,
// each parent before its children. A per-pixel-alpha window is drawn by its
// owner as a whole: its paint requests (and its children's) are dropped here.
void CollectPaintOrder(const std::vector<HWND>& windows, bool bottomFirst, std::vector<std::shared_ptr<TWindow>>& out)
{
    const auto visit = [&](HWND h) {
        auto w = LookupWindow(h);
        if (!w || !(w->Style & WS_VISIBLE))
            return;
        if (w->Store && w->Store->PerPixelAlpha) {
            w->Update = {};
            w->FrameNeeded = w->EraseNeeded = w->InternalPaint = false;
            return;
        }
        out.push_back(w);
        CollectPaintOrder(w->Children, true, out);
    };
    if (bottomFirst)
        std::for_each(windows.rbegin(), windows.rend(), visit);
    else
        std::for_each(windows.begin(), windows.end(), visit);
}

// The window itself, or the outermost ancestor whose pending paint would draw
// over it: one that does not clip its children and whose update region meets
// the window's rectangle.
HWND AncestorToPaintFirst(const TWindow& w)
{
    HWND first = w.Handle;
    TRect area = Bounds(0, 0, w.Rect.Width(), w.Rect.Height()); // in the ancestor's window coordinates
    TRect placed = w.Rect;
    for (auto p = LookupWindow(w.Parent); p; p = LookupWindow(p->Parent)) {
        area = Offset(area, placed.Left + p->Client.Left, placed.Top + p->Client.Top);
        placed = p->Rect;
        if (NeedsPaint(*p) && !(p->Style & WS_CLIPCHILDREN) &&
            !p->Update.Combined(TRegion(area), TRegionOp::And).IsEmpty())
            first = p->Handle;
    }
    return first;
}

// The window found last; the window system is the main thread's alone.
HWND lastFoundToPaint = nullptr;

// The next window to paint (only `only`, when given). The search goes on
// after the window found last, so a window that asks again at every message
// (a clock redrawn as a picture plays) cannot keep the ones after it from
// ever painting. An ancestor that would draw over the window still goes first.
HWND FindPaintable(HWND only)
{
    std::vector<std::shared_ptr<TWindow>> order;
    CollectPaintOrder(WindowSystem().TopLevels, false, order);
    const auto last =
        std::find_if(order.begin(), order.end(), [](const auto& w) { return w->Handle == lastFoundToPaint; });
    const std::size_t start = last == order.end() ? 0 : std::size_t(last - order.begin()) + 1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const TWindow& w = *order[(start + k) % order.size()];
        if (!NeedsPaint(w) || (only && only != w.Handle))
            continue;
        HWND found = w.Handle;
        if (!only)
            found = AncestorToPaintFirst(w);
        lastFoundToPaint = found;
        return found;
    }
    return nullptr;
}

void CollectTree(const TWindow& w, std::vector<HWND>& out)
{
    out.push_back(w.Handle);
    for (HWND h : w.Children)
        if (auto c = LookupWindow(h))
            CollectTree(*c, out);
}

// Copies the pixels of `to` (surface coordinates) from where they lie before
// a move by (dx, dy); source and destination may overlap.
void MovePixels(TSurface& surface, const TRegion& to, int dx, int dy)
{
    if (to.IsEmpty())
        return;
    const TRect source = Offset(to.Bounds(), -dx, -dy);
    const std::size_t bpp = std::size_t(surface.BytesPerPixel());
    const std::size_t rowBytes = std::size_t(source.Width()) * bpp;
    std::vector<std::uint8_t> copy(rowBytes * std::size_t(source.Height()));
    for (int y = source.Top; y < source.Bottom; ++y)
        std::memcpy(copy.data() + std::size_t(y - source.Top) * rowBytes,
                    surface.ScanLine(y) + std::size_t(source.Left) * bpp, rowBytes);
    to.ForEachRect([&](const TRect& r) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            const std::uint8_t* from = copy.data() + std::size_t(y - dy - source.Top) * rowBytes +
                                       std::size_t(r.Left - dx - source.Left) * bpp;
            std::memcpy(surface.ScanLine(y) + std::size_t(r.Left) * bpp, from, std::size_t(r.Width()) * bpp);
        }
    });
}

// Moves the shown pixels of `area` by (dx, dy) within it, changing only
// `changeable` (both in window coordinates); the part that got pixels, in
// window coordinates.
TRegion ScrollPixels(TWindow& w, const TRegion& area, const TRegion& changeable, int dx, int dy)
{
    auto top = TopLevelOf(w);
    if (!top || !top->Store || top->Store->PerPixelAlpha || !IsVisibleChain(w))
        return {};
    EnsureBackingStore(*top);
    TSurface& surface = *top->Store->Surface;
    const TPoint o = OriginInTopLevel(w);
    // Children move with their pixels, so they clip nothing here.
    const TRegion shown =
        VisibleRegion(w).Combined(TRegion(TRect{0, 0, surface.Width(), surface.Height()}), TRegionOp::And);
    TRegion from = area;
    from.Offset(o.X, o.Y);
    from = from.Combined(shown, TRegionOp::And);
    TRegion mayChange = changeable;
    mayChange.Offset(o.X, o.Y);
    TRegion to = from;
    to.Offset(dx, dy);
    to = to.Combined(from, TRegionOp::And).Combined(mayChange, TRegionOp::And);
    MovePixels(surface, to, dx, dy);
    MarkDirty(top->Handle, to);
    to.Offset(-o.X, -o.Y);
    return to;
}

// Invalidates every shown child under `area` (window coordinates of `w`).
void InvalidateChildren(const TWindow& w, const TRegion& area, UINT flags)
{
    for (HWND h : w.Children) {
        auto c = LookupWindow(h);
        if (!c || !(c->Style & WS_VISIBLE))
            continue;
        TRegion childArea = area;
        childArea.Offset(-w.Client.Left - c->Rect.Left, -w.Client.Top - c->Rect.Top);
        InvalidateWindowArea(*c, childArea, flags);
    }
}

} // namespace

namespace {

// The backing surface's size for the window: pixels beyond 64 Mi are not kept
// (drawing there is clipped), so a huge window cannot exhaust memory.
TSize BackingSize(const TWindow& top)
{
    constexpr long long kMaxPixels = 64ll * 1024 * 1024;
    const int width = top.Rect.Width();
    const int height = width ? int(std::min<long long>(top.Rect.Height(), kMaxPixels / width)) : top.Rect.Height();
    return {width, height};
}

} // namespace

void EnsureBackingStore(TWindow& top)
{
    if (!top.Store)
        return;
    auto& surface = top.Store->Surface;
    const TSize size = BackingSize(top);
    if (surface && surface->Width() == size.cx && surface->Height() == size.cy)
        return;
    surface = std::make_shared<TSurface>(size.cx, size.cy, TPixelFormat::pf32bit);
    top.Store->Dirty = TRegion(TRect{0, 0, size.cx, size.cy});
}

void BackingStoreSized(TWindow& top)
{
    if (!top.Store)
        return;
    auto& surface = top.Store->Surface;
    const TSize size = BackingSize(top);
    if (surface && (surface->Width() != size.cx || surface->Height() != size.cy))
        surface.reset();
}

void InvalidateWindowArea(TWindow& w, const TRegion& windowArea, UINT flags)
{
    if (!IsVisibleChain(w))
        return;
    TRegion area = windowArea.Combined(TRegion(WholeWindow(w)), TRegionOp::And);
    if (w.Region)
        area = area.Combined(*w.Region, TRegionOp::And);
    const TRegion clientPart = area.Combined(TRegion(w.Client), TRegionOp::And);
    if (flags & RDW_INVALIDATE) {
        const TRegion added = (flags & RDW_FRAME) ? area : clientPart;
        w.Update = w.Update.Combined(added, TRegionOp::Or);
        if ((flags & RDW_ERASE) && !added.IsEmpty())
            w.EraseNeeded = true;
        if ((flags & RDW_FRAME) && !area.Combined(clientPart, TRegionOp::Diff).IsEmpty())
            w.FrameNeeded = true;
    }
    if (flags & RDW_VALIDATE) {
        w.Update = w.Update.Combined(area, TRegionOp::Diff);
        if (w.Update.IsEmpty())
            w.EraseNeeded = false;
        if (flags & RDW_NOFRAME)
            w.FrameNeeded = false;
    }
    if (flags & RDW_INTERNALPAINT)
        w.InternalPaint = true;
    if (flags & RDW_NOINTERNALPAINT)
        w.InternalPaint = false;
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w.Style & WS_CLIPCHILDREN));
    if (!children || clientPart.IsEmpty())
        return;
    InvalidateChildren(w, clientPart, (flags & RDW_INVALIDATE) ? (flags | RDW_FRAME) : flags);
}

void InvalidateParentArea(TWindow& w, const TRect& rectInParentClient)
{
    auto parent = LookupWindow(w.Parent);
    if (!parent)
        return;
    InvalidateWindowArea(*parent, TRegion(Offset(rectInParentClient, parent->Client.Left, parent->Client.Top)),
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void PaintNow(TWindow& w, bool children)
{
    const HWND hwnd = w.Handle;
    PaintTree(w);
    if (!children)
        return;
    auto alive = LookupWindow(hwnd);
    if (!alive)
        return;
    const auto list = alive->Children;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto c = LookupWindow(*it); c && (c->Style & WS_VISIBLE))
            PaintNow(*c, true);
}

bool FindPaintMessage(MSG& out, const TMessageFilter& filter)
{
    if (!((filter.Min == 0 && filter.Max == 0) || (WM_PAINT >= filter.Min && WM_PAINT <= filter.Max)))
        return false;
    const HWND h = FindPaintable(filter.Hwnd);
    if (!h)
        return false;
    out = MSG{};
    out.hwnd = h;
    out.message = WM_PAINT;
    return true;
}

namespace {
// The window system is the main thread's alone, and so is this.
std::chrono::steady_clock::time_point lastPresent;
// A stream of messages that never lets the queue run empty (pictures drawn
// on a slow machine) still shows what was drawn this often.
constexpr auto kPresentOverdue = std::chrono::milliseconds(50);
} // namespace

void FlushPresentIfOverdue()
{
    if (std::chrono::steady_clock::now() - lastPresent >= kPresentOverdue)
        FlushPresent();
}

void FlushPresent()
{
    lastPresent = std::chrono::steady_clock::now();
    const auto tops = WindowSystem().TopLevels;
    for (HWND h : tops) {
        auto w = LookupWindow(h);
        if (!w || !w->Store || w->Store->Dirty.IsEmpty() || !w->Store->Surface)
            continue;
        TRegion dirty = std::move(w->Store->Dirty);
        w->Store->Dirty = {};
        if (w->Style & WS_VISIBLE)
            Backend().Present(h, *w->Store->Surface, dirty);
    }
}

BOOL InvalidateRect(HWND hwnd, const RECT* r, BOOL erase)
{
    return RedrawWindow(hwnd, r, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* r)
{
    return RedrawWindow(hwnd, r, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}
BOOL ValidateRgn(HWND hwnd, HRGN rgn)
{
    return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL RedrawWindow(HWND hwnd, const RECT* r, HRGN rgn, UINT flags)
{
    if (!hwnd) {
        const auto tops = WindowSystem().TopLevels;
        for (HWND h : tops)
            RedrawWindow(h, r, rgn, flags);
        return 1;
    }
    auto w = LookupWindow(hwnd);
    if (!w)
        return 0;
    const TRegion area = (!r && !rgn && (flags & RDW_FRAME)) ? TRegion(WholeWindow(*w)) : ClientArea(*w, r, rgn);
    InvalidateWindowArea(*w, area, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        PaintNow(*w, (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN));
    return 1;
}

BOOL UpdateWindow(HWND hwnd)
{
    auto w = LookupWindow(hwnd);
    if (!w)
        return 0;
    PaintNow(*w, false);
    return 1;
}

BOOL GetUpdateRect(HWND hwnd, RECT* r, BOOL erase)
{
    auto w = LookupWindow(hwnd);
    if (!w)
        return 0;
    TRegion client = w->Update.Combined(TRegion(w->Client), TRegionOp::And);
    if (r)
        *r = client.IsEmpty() ? TRect{} : Offset(client.Bounds(), -w->Client.Left, -w->Client.Top);
    if (erase && w->EraseNeeded && !client.IsEmpty())
        UpdateWindow(hwnd);
    return client.IsEmpty() ? 0 : 1;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL)
{
    auto w = LookupWindow(hwnd);
    if (!w || !RegionOf(rgn))
        return ERROR;
    TRegion client = w->Update.Combined(TRegion(w->Client), TRegionOp::And);
    client.Offset(-w->Client.Left, -w->Client.Top);
    HRGN copy = CreateRegionHandle(client);
    const int kind = CombineRgn(rgn, copy, nullptr, RGN_COPY);
    DeleteObject(ToGdiObj(copy));
    return kind;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    auto w = LookupWindow(hwnd);
    if (!w)
        return 0;
    if (dx == 0 && dy == 0)
        return 1;
    // In window coordinates: what scrolls, and what of it may change.
    const TRegion area = ClientArea(*w, scroll, nullptr).Combined(TRegion(w->Client), TRegionOp::And);
    const TRegion changeable = area.Combined(ClientArea(*w, clip, nullptr), TRegionOp::And);
    // Parts still waiting for their paint move with the pixels.
    TRegion pending = w->Update.Combined(area, TRegionOp::And);
    pending.Offset(dx, dy);
    w->Update = w->Update.Combined(changeable, TRegionOp::Diff)
                    .Combined(pending.Combined(changeable, TRegionOp::And), TRegionOp::Or);

    std::vector<HWND> tree;
    CollectTree(*w, tree);
    for (HWND h : tree)
        CaretBeforePaint(h);
    const TRegion scrolled = ScrollPixels(*w, area, changeable, dx, dy);
    if (!scroll) {
        const auto children = w->Children;
        for (HWND h : children)
            if (auto c = LookupWindow(h))
                SetWindowPos(h, nullptr, c->Rect.Left + dx, c->Rect.Top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // Only what no moved pixel covers is painted again, children there included.
    InvalidateWindowArea(*w, changeable.Combined(scrolled, TRegionOp::Diff),
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    for (HWND h : tree)
        CaretAfterPaint(h);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    auto w = LookupWindow(hwnd);
    if (!w || !ps)
        return nullptr;
    CaretBeforePaint(hwnd);
    if (w->FrameNeeded) {
        w->FrameNeeded = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = LookupWindow(hwnd)))
            return nullptr;
    }
    TRegion update = w->Update.Combined(TRegion(w->Client), TRegionOp::And);
    // Without WS_CLIPCHILDREN the paint covers the children: whatever they drew
    // since this window was invalidated (an UpdateWindow of their own, say)
    // is lost, so they are painted again after it.
    if (!(w->Style & WS_CLIPCHILDREN) && !update.IsEmpty())
        InvalidateChildren(*w, update, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    const bool erase = w->EraseNeeded;
    w->Update = {};
    w->EraseNeeded = false;
    w->InternalPaint = false;
    const TPoint o = OriginInTopLevel(*w);
    TRegion clip = update;
    clip.Offset(o.X, o.Y);
    clip = clip.Combined(VisibleRegion(*w, {.ClipChildren = (w->Style & WS_CLIPCHILDREN) != 0}), TRegionOp::And);
    *ps = PAINTSTRUCT{};
    ps->hdc = MakeWindowDC(*w, true, clip);
    update.Offset(-w->Client.Left, -w->Client.Top);
    ps->rcPaint = update.IsEmpty() ? TRect{} : update.Bounds();
    if (erase && ps->hdc)
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? 0 : 1;
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps)
        return 0;
    ReleaseDC(hwnd, ps->hdc);
    CaretAfterPaint(hwnd);
    return 1;
}

std::shared_ptr<const TSurface> WindowSurface(HWND hwnd)
{
    auto w = LookupWindow(hwnd);
    if (!w || !w->Store)
        return nullptr;
    EnsureBackingStore(*w);
    return w->Store->Surface;
}

} // namespace tovrel
