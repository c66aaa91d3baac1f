// The device-context calls that read or set origins, colours and modes.
#include "platform/gdi/DcAccess.h"

namespace tovrel {

namespace {

// Reads the current value, writes the new one and returns the old one, all inside one WithDC call.
// When WithDC does not run the lambda, the caller gets `failure` instead.
template <class T, class Get, class Set> T Exchange(HDC dc, T failure, T value, Get get, Set set)
{
    return WithDC(dc, failure, [&](TDeviceContext& c) {
        const T previous = get(c);
        set(c, value);
        return previous;
    });
}

// Serves both the Set and Offset forms for both origins. `old` receives the origin before the
// change. Relative moves add to it: with the window origin at (10, 5), OffsetWindowOrgEx(dc, 3,
// -2, &old) sets (13, 3) and gives old = (10, 5).
BOOL MoveOrigin(HDC dc, int x, int y, POINT* old, bool window, bool relative)
{
    return WithDC(dc, BOOL(false), [&](TDeviceContext& c) {
        const TPoint current = window ? c.WindowOrigin() : c.ViewportOrigin();
        if (old)
            *old = current;
        const TPoint next = relative ? TPoint{current.X + x, current.Y + y} : TPoint{x, y};
        if (window)
            c.SetWindowOrigin(next);
        else
            c.SetViewportOrigin(next);
        return true;
    });
}

// Unlike MoveOrigin, where `old` is optional, a null `p` makes the call fail.
BOOL ReadOrigin(HDC dc, POINT* p, bool window)
{
    return WithDC(dc, BOOL(false), [&](TDeviceContext& c) {
        if (p)
            *p = window ? c.WindowOrigin() : c.ViewportOrigin();
        return p != nullptr;
    });
}

} // namespace

// Returns the new save level, or 0 when the handle is not a device context; TSavedDC relies on
// that 0.
int SaveDC(HDC dc)
{
    return WithDC(dc, 0, [](TDeviceContext& c) { return c.Save(); });
}

// A negative savedDC counts back from the current level; Restore decides whether the level exists.
BOOL RestoreDC(HDC dc, int savedDC)
{
    return WithDC(dc, BOOL(false), [savedDC](TDeviceContext& c) { return c.Restore(savedDC); });
}

// Fixed answers that do not depend on the DC's target; the handle only has to be valid. Any index
// not listed gives 0.
int GetDeviceCaps(HDC dc, int index)
{
    return WithDC(dc, 0, [index](TDeviceContext&) {
        switch (index) {
        case HORZRES: return 1920;
        case VERTRES: return 1080;
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        default: return 0;
        }
    });
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old)
{
    return MoveOrigin(dc, x, y, old, true, false);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old)
{
    return MoveOrigin(dc, dx, dy, old, true, true);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old)
{
    return MoveOrigin(dc, x, y, old, false, false);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old)
{
    return MoveOrigin(dc, dx, dy, old, false, true);
}
BOOL GetWindowOrgEx(HDC dc, POINT* p)
{
    return ReadOrigin(dc, p, true);
}
BOOL GetViewportOrgEx(HDC dc, POINT* p)
{
    return ReadOrigin(dc, p, false);
}

// The origin is stored as given, without mapping through the window or viewport origins.
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* old)
{
    return WithDC(dc, BOOL(false), [&](TDeviceContext& c) {
        if (old)
            *old = c.Modes().BrushOrigin;
        c.Modes().BrushOrigin = {x, y};
        return true;
    });
}

// Builds a Set/Get pair for one TModes field. `Valid` is an expression over `value` and is checked
// before the handle is looked up. So an out-of-range mode returns `Failure` and leaves the DC
// unchanged even when the handle is good: SetBkMode(dc, 5) returns 0. Get returns `Failure` only
// for handles WithDC rejects.
#define TOVREL_DC_MODE(Type, Name, Field, Failure, Valid)                                                              \
    Type Set##Name(HDC dc, Type value)                                                                                 \
    {                                                                                                                  \
        if (!(Valid))                                                                                                  \
            return Failure;                                                                                            \
        return Exchange(                                                                                               \
            dc, Type(Failure), value, [](TDeviceContext& c) { return c.Modes().Field; },                               \
            [](TDeviceContext& c, Type v) { c.Modes().Field = v; });                                                   \
    }                                                                                                                  \
    Type Get##Name(HDC dc)                                                                                             \
    {                                                                                                                  \
        return WithDC(dc, Type(Failure), [](TDeviceContext& c) { return c.Modes().Field; });                           \
    }

// Colours and text alignment take any value; the four int modes accept only their listed constants
// or ranges.
TOVREL_DC_MODE(COLORREF, TextColor, TextColor, CLR_INVALID, true)
TOVREL_DC_MODE(COLORREF, BkColor, BkColor, CLR_INVALID, true)
TOVREL_DC_MODE(int, BkMode, BkMode, 0, value == TRANSPARENT || value == OPAQUE)
TOVREL_DC_MODE(int, ROP2, Rop2, 0, value >= R2_BLACK && value <= R2_WHITE)
TOVREL_DC_MODE(int, StretchBltMode, StretchMode, 0, value >= BLACKONWHITE && value <= HALFTONE)
TOVREL_DC_MODE(UINT, TextAlign, TextAlign, UINT(GDI_ERROR), true)
TOVREL_DC_MODE(int, PolyFillMode, PolyFillMode, 0, value == ALTERNATE || value == WINDING)
#undef TOVREL_DC_MODE

COLORREF SetDCBrushColor(HDC dc, COLORREF c)
{
    // No range check: any COLORREF is stored and the previous one returned. The colour is used
    // when DC_BRUSH is the selected brush.
    return Exchange(
        dc, CLR_INVALID, c, [](TDeviceContext& x) { return x.Modes().DcBrushColor; },
        [](TDeviceContext& x, COLORREF v) { x.Modes().DcBrushColor = v; });
}

// Same as SetDCBrushColor, for the colour DC_PEN paints with.
COLORREF SetDCPenColor(HDC dc, COLORREF c)
{
    return Exchange(
        dc, CLR_INVALID, c, [](TDeviceContext& x) { return x.Modes().DcPenColor; },
        [](TDeviceContext& x, COLORREF v) { x.Modes().DcPenColor = v; });
}

} // namespace tovrel
