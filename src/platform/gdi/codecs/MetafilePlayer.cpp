/*
 * Plays metafile records onto a device context through the drawing layer, and keeps the page
 * state, object table, saved states and path itself. Each mapping change rebuilds toOutput_, the
 * one affine map from logical points to the dc's coordinates. Every drawing call sends its points
 * through Out, which rounds and clamps them. Objects are stored as descriptions and become GDI
 * handles only when selected, at the scale of the current mapping; each handle made lives until
 * the destructor, which restores the dc first. While a path records, shapes become figures of
 * output points instead of being drawn, and FillPath, StrokePath or StrokeAndFillPath draw and
 * discard them.
 */
#include "platform/gdi/codecs/MetafilePlayer.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/SurfaceDrawing.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iconv.h>
#include <numbers>

namespace tovrel {

namespace {

// Far enough out that nothing visible is cut, near enough for int pixels.
constexpr double kFarOut = 1 << 24;
// Bound in output pixels, applied after the logical width is scaled, so a huge logical width in a
// file costs at most a 1024-pixel pen.
constexpr double kMaxPenWidth = 1024;
// Bounds the scaled lfHeight and lfWidth in both signs, so negative (character-height) values are
// limited too.
constexpr double kMaxFontHeight = 1024;
// Figures of curves and arcs: at most this many segments each.
constexpr int kMaxSegments = 256;

// Drops the high byte of a COLORREF, keeping only the 0x00BBGGRR bits.
COLORREF Colour(COLORREF c)
{
    return c & 0x00FFFFFF; // palette-relative colours are taken as plain ones
}

// Guards SetWorldTransform: one NaN or infinity would poison every point mapped after it.
bool Finite(const TMetaTransform& t)
{
    return std::isfinite(t.M11) && std::isfinite(t.M12) && std::isfinite(t.M21) && std::isfinite(t.M22) &&
           std::isfinite(t.Dx) && std::isfinite(t.Dy);
}

// Logical units of a fixed mapping mode, in millimetres.
double UnitMillimetres(int mode)
{
    // Only the five fixed metric and English modes have a physical unit; MM_TEXT, MM_ISOTROPIC and
    // MM_ANISOTROPIC get 0, which Remap takes as "no fixed scale".
    switch (mode) {
    case MM_LOMETRIC: return 0.1;
    case MM_HIMETRIC: return 0.01;
    case MM_LOENGLISH: return 0.254;
    case MM_HIENGLISH: return 0.0254;
    case MM_TWIPS: return 25.4 / 1440;
    default: return 0;
    }
}

// An 8 x 8 hatch in colour over the background colour.
TSurface HatchPattern(UINT hatch, COLORREF colour, COLORREF background)
{
    // The pattern stays 8 x 8 and is tiled by the pattern brush Realize makes from it.
    TSurface surface(8, 8, TPixelFormat::pf24bit);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Hatch 0 lights the top row, 1 the left column, 2 the diagonal x == y, 3 the other
            // diagonal, 4 both row and column, 5 both diagonals; any other value gives a plain
            // background tile.
            const bool on = (hatch == 0 && y == 0) || (hatch == 1 && x == 0) || (hatch == 2 && x == y) ||
                            (hatch == 3 && x == 7 - y) || (hatch == 4 && (x == 0 || y == 0)) ||
                            (hatch == 5 && (x == y || x == 7 - y));
            const COLORREF c = on ? colour : background;
            std::uint8_t* p = surface.ScanLine(y) + x * 3;
            // COLORREF holds red in its low byte, so c >> 16 is blue: the bytes are written blue,
            // green, red, the order of a 24-bit scan line.
            p[0] = std::uint8_t(c >> 16);
            p[1] = std::uint8_t(c >> 8);
            p[2] = std::uint8_t(c);
        }
    return surface;
}

// Points of a cubic curve from p0 to p3, p0 left out.
void AddBezier(std::vector<POINT>& out, POINT p0, POINT p1, POINT p2, POINT p3)
{
    // Length of the control polygon, an upper bound on the curve's length.
    const double length = std::hypot(double(p1.X) - p0.X, double(p1.Y) - p0.Y) +
                          std::hypot(double(p2.X) - p1.X, double(p2.Y) - p1.Y) +
                          std::hypot(double(p3.X) - p2.X, double(p3.Y) - p2.Y);
    // About one segment per 4 pixels: a control polygon 100 long gives 25 segments; a degenerate
    // curve still gets 1, a huge one at most kMaxSegments.
    const int segments = std::clamp(int(length / 4), 1, kMaxSegments);
    // Starts at i = 1 so p0, already the last point of out, is not added twice between joined
    // curves.
    for (int i = 1; i <= segments; ++i) {
        const double t = double(i) / segments, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({int(std::lround(a * p0.X + b * p1.X + c * p2.X + d * p3.X)),
                       int(std::lround(a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y))});
    }
}

} // namespace

TMetaTransform TMetaTransform::Then(const TMetaTransform& then) const
{
    // Row-vector composition, so a point goes through this map first: with this Dx = 5 and
    // then.M11 = 2, then.Dx = 1, the new Dx is 5 * 2 + 1 = 11.
    return {M11 * then.M11 + M12 * then.M21,         M11 * then.M12 + M12 * then.M22,
            M21 * then.M11 + M22 * then.M21,         M21 * then.M12 + M22 * then.M22,
            Dx * then.M11 + Dy * then.M21 + then.Dx, Dx * then.M12 + Dy * then.M22 + then.Dy};
}

// Everything SaveDC and RestoreDC of the player copy and put back, beside the dc's own saved
// state.
struct TMetafilePlayer::TPageState {
    int MapMode = MM_TEXT;
    TMetaPoint WindowOrg, WindowExt{1, 1}, ViewportOrg, ViewportExt{1, 1};
    TMetaTransform World;
    TMetaPoint Current;
    UINT TextAlign = TA_LEFT | TA_TOP;
    int FontCharset = DEFAULT_CHARSET;
};

// Figures hold output points, already mapped, so a later mapping change does not move a recorded
// path.
struct TMetafilePlayer::TPathState {
    struct TFigure {
        std::vector<POINT> Points;
        bool Closed = false;
    };
    std::vector<TFigure> Figures;
    // Cleared by EndPath: the figures stay for filling or stroking, but shapes are drawn directly
    // again.
    bool Recording = true;
    bool NewFigure = true; // the next line starts a figure at the current position
};

TMetafilePlayer::TMetafilePlayer(HDC dc, const TRect& clip, const TSetup& setup)
    : dc_(dc), setup_(setup), page_(std::make_unique<TPageState>())
{
    // Saved before anything is changed, so the destructor's RestoreDC undoes the clip, objects and
    // modes set below and by the records.
    savedLevel_ = tovrel::SaveDC(dc_);
    // The clip is narrowed before it is copied into baseClip_, so the base clip is the picture's
    // area within whatever clip the dc had.
    tovrel::IntersectClipRect(dc_, clip.Left, clip.Top, clip.Right, clip.Bottom);
    baseClip_ = CreateRectRgn(0, 0, 0, 0);
    GetClipRgn(dc_, baseClip_);
    POINT viewport{}, window{};
    GetViewportOrgEx(dc_, &viewport);
    GetWindowOrgEx(dc_, &window);
    // Added to output points in SelectClipRects to turn them into the device coordinates clip
    // regions use; e.g. viewport origin 10 and window origin 4 give an offset of 6.
    deviceOffset_ = {viewport.X - window.X, viewport.Y - window.Y};
    // A metafile starts from the default state, whatever the dc held.
    tovrel::SelectObject(dc_, GetStockObject(BLACK_PEN));
    tovrel::SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    tovrel::SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    tovrel::SetTextColor(dc_, 0);
    tovrel::SetBkColor(dc_, RGB(255, 255, 255));
    tovrel::SetBkMode(dc_, OPAQUE);
    tovrel::SetROP2(dc_, R2_COPYPEN);
    tovrel::SetPolyFillMode(dc_, ALTERNATE);
    tovrel::SetTextAlign(dc_, TA_LEFT | TA_TOP);
    SetStretchBltMode(dc_, COLORONCOLOR);
    // The starting mapping comes from the setup, not the dc, and Remap builds toOutput_ from it
    // before any record is played.
    page_->MapMode = setup.MapMode;
    page_->WindowOrg = setup.WindowOrg;
    page_->WindowExt = setup.WindowExt;
    page_->ViewportOrg = setup.ViewportOrg;
    page_->ViewportExt = setup.ViewportExt;
    // Pre-sized so FirstFreeSlot has a table to search even before any CreateObject.
    objects_.resize(setup.ObjectSlots);
    Remap();
}

TMetafilePlayer::~TMetafilePlayer()
{
    // Restored before the handles are deleted so none of the made objects is still selected into
    // the dc when it goes.
    tovrel::RestoreDC(dc_, savedLevel_);
    for (HGDIOBJ object : made_)
        tovrel::DeleteObject(object);
    // Freed last; ResetClip and SelectClipRects use it until then.
    tovrel::DeleteObject(baseClip_);
}

void TMetafilePlayer::Remap()
{
    // Builds the full map logical -> world -> window/viewport -> recording device -> output; it
    // must run after any change to the page state or the world transform.
    const TPageState& p = *page_;
    double sx = 1, sy = 1;
    // Fixed modes scale by the unit's size in recording pixels, y flipped so logical y grows
    // upward: MM_LOMETRIC at 96 dpi gives sx = 3.78 * 0.1 = 0.378 and sy = -0.378.
    if (const double mm = UnitMillimetres(p.MapMode); mm > 0) {
        sx = setup_.PixelsPerMmX * mm;
        sy = -setup_.PixelsPerMmY * mm;
    } else if (p.MapMode == MM_ISOTROPIC || p.MapMode == MM_ANISOTROPIC) {
        // The extent setters refuse zero and non-finite values, so these divisions have nonzero
        // denominators once a record has set them; ViewportExt 100 over WindowExt 1000 gives 0.1.
        sx = p.ViewportExt.X / p.WindowExt.X;
        sy = p.ViewportExt.Y / p.WindowExt.Y;
    }
    // The window origin maps to the viewport origin: WindowOrg 50 with sx 2 and ViewportOrg 0
    // gives Dx = -100.
    const TMetaTransform pageMap{
        sx, 0, 0, sy, p.ViewportOrg.X - p.WindowOrg.X * sx, p.ViewportOrg.Y - p.WindowOrg.Y * sy};
    // MM_TEXT leaves sx = sy = 1, so only the origins shift.
    toOutput_ = p.World.Then(pageMap).Then(setup_.DeviceToOutput);
}

void TMetafilePlayer::FitIsotropic()
{
    TPageState& p = *page_;
    if (p.MapMode != MM_ISOTROPIC)
        return;
    // Shrinks the viewport extent so both axes use the smaller scale while keeping each axis's
    // sign: WindowExt (1000, 1000) with ViewportExt (200, -100) gives s = 0.1 and ViewportExt
    // (100, -100).
    const double sx = std::abs(p.ViewportExt.X / p.WindowExt.X), sy = std::abs(p.ViewportExt.Y / p.WindowExt.Y);
    const double s = std::min(sx, sy);
    p.ViewportExt.X = std::copysign(std::abs(p.WindowExt.X) * s, p.ViewportExt.X);
    p.ViewportExt.Y = std::copysign(std::abs(p.WindowExt.Y) * s, p.ViewportExt.Y);
}

POINT TMetafilePlayer::Out(TMetaPoint p) const
{
    const TMetaPoint q = toOutput_.Apply(p);
    // Non-finite coordinates become 0 and finite ones are clamped to plus or minus kFarOut before
    // rounding, so the int conversion cannot overflow.
    const auto cut = [](double v) { return int(std::lround(std::isfinite(v) ? std::clamp(v, -kFarOut, kFarOut) : 0)); };
    return {cut(q.X), cut(q.Y)};
}

TRect TMetafilePlayer::OutRect(TMetaPoint a, TMetaPoint b) const
{
    const POINT p = Out(a), q = Out(b);
    // Corners are sorted, so a rectangle given right-to-left or flipped by the mapping still has
    // Left <= Right and Top <= Bottom.
    return {std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)};
}

double TMetafilePlayer::LineScale() const
{
    // The square root of the area factor, one number for pen widths even when x and y scale
    // differently: scales 2 and 3 give about 2.45.
    const double det = toOutput_.M11 * toOutput_.M22 - toOutput_.M12 * toOutput_.M21;
    return std::isfinite(det) ? std::sqrt(std::abs(det)) : 0;
}

double TMetafilePlayer::FontScale() const
{
    // Length of the image of the logical y unit vector, since font heights are vertical; rotation
    // does not change it.
    const double s = std::hypot(toOutput_.M21, toOutput_.M22);
    return std::isfinite(s) ? s : 0;
}

std::vector<POINT> TMetafilePlayer::Outline(std::span<const TMetaPoint> points) const
{
    std::vector<POINT> out;
    out.reserve(points.size());
    for (const TMetaPoint& p : points)
        out.push_back(Out(p));
    return out;
}

// Mapping.

void TMetafilePlayer::SetMapMode(int mode)
{
    // Out-of-range modes are ignored; with FixedViewport the setup's mode holds for the whole
    // file.
    if (setup_.FixedViewport || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return;
    page_->MapMode = mode;
    // Switching into MM_ISOTROPIC evens the current extents at once.
    FitIsotropic();
    Remap();
}

void TMetafilePlayer::SetWindowOrg(TMetaPoint p)
{
    page_->WindowOrg = p;
    Remap();
}

void TMetafilePlayer::SetWindowExt(TMetaPoint e)
{
    // A zero extent would divide by zero in Remap and FitIsotropic, so such records are dropped
    // and the old extent stays.
    if (e.X == 0 || e.Y == 0 || !std::isfinite(e.X) || !std::isfinite(e.Y))
        return;
    page_->WindowExt = e;
    FitIsotropic();
    Remap();
}

void TMetafilePlayer::SetViewportOrg(TMetaPoint p)
{
    if (setup_.FixedViewport)
        return;
    page_->ViewportOrg = p;
    Remap();
}

void TMetafilePlayer::SetViewportExt(TMetaPoint e)
{
    if (setup_.FixedViewport || e.X == 0 || e.Y == 0 || !std::isfinite(e.X) || !std::isfinite(e.Y))
        return;
    page_->ViewportExt = e;
    FitIsotropic();
    Remap();
}

void TMetafilePlayer::OffsetWindowOrg(TMetaPoint d)
{
    // Goes through SetWindowOrg so Remap runs; the offset adds to the origin in logical units.
    SetWindowOrg({page_->WindowOrg.X + d.X, page_->WindowOrg.Y + d.Y});
}

void TMetafilePlayer::OffsetViewportOrg(TMetaPoint d)
{
    // Passes through SetViewportOrg and so is ignored under FixedViewport.
    SetViewportOrg({page_->ViewportOrg.X + d.X, page_->ViewportOrg.Y + d.Y});
}

void TMetafilePlayer::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom)
{
    // A zero denominator drops the record; a zero numerator makes a zero extent, which
    // SetWindowExt refuses in turn.
    if (xDenom != 0 && yDenom != 0)
        SetWindowExt({page_->WindowExt.X * xNum / xDenom, page_->WindowExt.Y * yNum / yDenom});
}

void TMetafilePlayer::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom != 0 && yDenom != 0)
        SetViewportExt({page_->ViewportExt.X * xNum / xDenom, page_->ViewportExt.Y * yNum / yDenom});
}

void TMetafilePlayer::SetWorldTransform(const TMetaTransform& t)
{
    // A non-finite matrix is dropped and the previous world transform stays.
    if (!Finite(t))
        return;
    page_->World = t;
    Remap();
}

void TMetafilePlayer::ModifyWorldTransform(const TMetaTransform& t, int mode)
{
    switch (mode) {
    // An empty brace list gives the identity, from the member defaults.
    case 1: SetWorldTransform({}); break;
    // t first, then the current world transform.
    case 2: SetWorldTransform(t.Then(page_->World)); break;
    // The current world transform first, then t.
    case 3: SetWorldTransform(page_->World.Then(t)); break;
    case 4: SetWorldTransform(t); break;
    default: break;
    }
}

// Objects.

void TMetafilePlayer::CreateObject(std::size_t slot, TMetaObject object)
{
    // Tables grow as the records ask, up to what one 32-bit index can name
    // in a file of sane size.
    if (slot >= objects_.size()) {
        // Slots from 65536 up are dropped, bounding how far the table can grow.
        if (slot >= (1u << 16))
            return;
        // New slots in between are empty optionals, free for FirstFreeSlot.
        objects_.resize(slot + 1);
    }
    // The hatch is baked with the dc's background colour at creation time, so a later SetBkColor
    // does not change a brush already made.
    if (object.Kind == TMetaObject::TKind::Brush && object.Brush.Style == 2 /* BS_HATCHED */)
        object.Brush.Pattern = std::make_shared<const TSurface>(
            HatchPattern(object.Brush.Hatch, Colour(object.Brush.Colour), Colour(GetBkColor(dc_))));
    // Replaces any object in the slot; a handle already made for the old one stays in made_.
    objects_[slot] = TSlot{std::move(object)};
}

std::optional<std::size_t> TMetafilePlayer::FirstFreeSlot() const
{
    // Linear scan from 0, so the lowest free index is returned.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i])
            return i;
    return std::nullopt;
}

HGDIOBJ TMetafilePlayer::Realize(const TMetaObject& object, double scale)
{
    switch (object.Kind) {
    case TMetaObject::TKind::Pen: {
        // Only the low style bits are kept; a style above PS_INSIDEFRAME is drawn solid.
        const UINT style = object.Pen.Style & 0xF;
        if (style == PS_NULL)
            return GetStockObject(NULL_PEN);
        // A zero-width pen gives round(0) = 0, clamped up to 1, so it is always at least one pixel
        // wide.
        const double width = std::clamp(std::round(object.Pen.Width * scale), 1.0, kMaxPenWidth);
        return CreatePen(style <= PS_INSIDEFRAME ? int(style) : PS_SOLID, int(width), Colour(object.Pen.Colour));
    }
    case TMetaObject::TKind::Brush: {
        const TMetaBrush& brush = object.Brush;
        if (brush.Style == BS_NULL)
            return GetStockObject(NULL_BRUSH);
        // A pattern brush is tried first for hatched and pattern brushes; if the bitmap yields no
        // brush, the brush falls back to its solid colour.
        if (brush.Pattern && !brush.Pattern->Empty()) {
            HBITMAP bitmap = CreateBitmapOf(*brush.Pattern);
            HBRUSH pattern = CreatePatternBrush(bitmap);
            // The bitmap handle is released straight after the brush is made and is not kept in
            // made_.
            tovrel::DeleteObject(bitmap);
            if (pattern)
                return pattern;
        }
        return CreateSolidBrush(Colour(brush.Colour));
    }
    case TMetaObject::TKind::Font: {
        LOGFONT log = object.Font.Log;
        const auto scaled = [&](LONG v) {
            const double s = std::clamp(std::round(double(v) * scale), -kMaxFontHeight, kMaxFontHeight);
            // Zero stays zero (default size in LOGFONT); a nonzero value that rounds to 0 becomes
            // 1 with its sign, e.g. -12 at scale 0.03 gives -1, so the font cannot fall back to
            // the default size.
            return v == 0 ? LONG(0) : LONG(s == 0 ? (v < 0 ? -1 : 1) : s);
        };
        log.lfHeight = scaled(log.lfHeight);
        // The width is made positive.
        log.lfWidth = std::abs(scaled(log.lfWidth));
        return CreateFontIndirect(&log);
    }
    case TMetaObject::TKind::Other: break;
    }
    return nullptr;
}

void TMetafilePlayer::SelectObject(std::size_t slot)
{
    // Unknown or deleted slots are ignored, leaving the current selection in place.
    if (slot >= objects_.size() || !objects_[slot])
        return;
    TSlot& entry = *objects_[slot];
    // Fonts scale with the vertical axis, pens and brushes with the area factor.
    const double scale = entry.Object.Kind == TMetaObject::TKind::Font ? FontScale() : LineScale();
    // Remade when the mapping changed since the last realisation: a pen selected before and after
    // a window-extent change gets two handles.
    if (!entry.Realized || entry.RealizedScale != scale) {
        entry.Realized = Realize(entry.Object, scale);
        entry.RealizedScale = scale;
        // Old handles for the slot are not freed here; made_ frees all of them in the destructor.
        if (entry.Realized)
            made_.push_back(entry.Realized);
    }
    if (!entry.Realized)
        return;
    tovrel::SelectObject(dc_, entry.Realized);
    if (entry.Object.Kind == TMetaObject::TKind::Font)
        page_->FontCharset = entry.Object.Font.Log.lfCharSet;
}

void TMetafilePlayer::SelectStockObject(int index)
{
    if (index < WHITE_BRUSH || index > DC_PEN || index == 9 || index == 15) // no object, the palette
        return;
    if (HGDIOBJ stock = GetStockObject(index))
        tovrel::SelectObject(dc_, stock);
    // Selecting a stock font resets the charset to the default.
    if (index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT)
        page_->FontCharset = DEFAULT_CHARSET;
}

void TMetafilePlayer::DeleteObject(std::size_t slot)
{
    // The handle stays made (the dc may hold it) until the player goes.
    if (slot < objects_.size())
        objects_[slot].reset();
}

int TMetafilePlayer::FontCharset() const
{
    return page_->FontCharset;
}

// Saved states.

void TMetafilePlayer::SaveDC()
{
    // The dc level and the page state are pushed together, so both vectors always have the same
    // size.
    savedLevels_.push_back(tovrel::SaveDC(dc_));
    savedPages_.push_back(*page_);
}

void TMetafilePlayer::RestoreDC(int relative)
{
    const long long count = (long long)savedLevels_.size();
    // For 3 saves, relative -1 gives target 2, the latest, and relative 1 gives target 0, the
    // first; relative 4 gives 3, out of range, and is ignored.
    const long long target = relative < 0 ? count + relative : (long long)relative - 1;
    if (relative == 0 || target < 0 || target >= count)
        return; // never back past the states saved here
    // Restores the level saved at that index and drops it and every later one from both vectors.
    tovrel::RestoreDC(dc_, savedLevels_[std::size_t(target)]);
    *page_ = savedPages_[std::size_t(target)];
    savedLevels_.resize(std::size_t(target));
    savedPages_.resize(std::size_t(target));
    // The restored page may hold another mapping or world transform.
    Remap();
}

// Attributes.

void TMetafilePlayer::SetTextColor(COLORREF c)
{
    tovrel::SetTextColor(dc_, Colour(c));
}

void TMetafilePlayer::SetBkColor(COLORREF c)
{
    tovrel::SetBkColor(dc_, Colour(c));
}

void TMetafilePlayer::SetBkMode(int mode)
{
    tovrel::SetBkMode(dc_, mode);
}

void TMetafilePlayer::SetROP2(int mode)
{
    tovrel::SetROP2(dc_, mode);
}

void TMetafilePlayer::SetPolyFillMode(int mode)
{
    tovrel::SetPolyFillMode(dc_, mode);
}

void TMetafilePlayer::SetTextAlign(UINT align)
{
    // Bits outside the alignment flags are dropped before storing.
    page_->TextAlign = align & (TA_UPDATECP | TA_RIGHT | TA_CENTER | TA_BOTTOM | TA_BASELINE);
    // TA_UPDATECP stays with the player only: TextOut draws at the player's current position
    // itself, so the dc never moves its own.
    tovrel::SetTextAlign(dc_, page_->TextAlign & ~TA_UPDATECP);
}

// Clipping.

void TMetafilePlayer::IntersectClipRect(TMetaPoint a, TMetaPoint b)
{
    const TRect r = OutRect(a, b);
    // The rectangle is in logical units and is mapped through toOutput_ before clipping.
    tovrel::IntersectClipRect(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void TMetafilePlayer::ExcludeClipRect(TMetaPoint a, TMetaPoint b)
{
    const TRect r = OutRect(a, b);
    tovrel::ExcludeClipRect(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void TMetafilePlayer::ResetClip()
{
    // Goes back to the clip fixed in the constructor, not to no clip at all.
    SelectClipRgn(dc_, baseClip_);
}

void TMetafilePlayer::SelectClipRects(const std::vector<std::pair<TMetaPoint, TMetaPoint>>& rects, int mode)
{
    // An empty list clears the clip to the base for RGN_COPY and changes nothing for the other
    // modes.
    if (rects.empty()) {
        if (mode == RGN_COPY)
            ResetClip();
        return;
    }
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const auto& [a, b] : rects) {
        // Only DeviceToOutput is applied, since these rectangles are already in the recording's
        // device units; the page and world mapping would count them twice.
        const TMetaPoint p = setup_.DeviceToOutput.Apply(a), q = setup_.DeviceToOutput.Apply(b);
        const auto cut = [](double v) {
            return int(std::lround(std::isfinite(v) ? std::clamp(v, -kFarOut, kFarOut) : 0));
        };
        HRGN part = CreateRectRgn(
            std::min(cut(p.X), cut(q.X)) + deviceOffset_.X, std::min(cut(p.Y), cut(q.Y)) + deviceOffset_.Y,
            std::max(cut(p.X), cut(q.X)) + deviceOffset_.X, std::max(cut(p.Y), cut(q.Y)) + deviceOffset_.Y);
        // The parts are joined into one region before it is combined with the clip.
        CombineRgn(region, region, part, RGN_OR);
        tovrel::DeleteObject(part);
    }
    if (mode == RGN_COPY)
        ResetClip();
    ExtSelectClipRgn(dc_, region, mode == RGN_COPY ? RGN_AND : mode);
    // Applied after every mode, so even RGN_OR or RGN_XOR stay within the base clip.
    ExtSelectClipRgn(dc_, baseClip_, RGN_AND); // never past the picture
    tovrel::DeleteObject(region);
}

// Drawing.

void TMetafilePlayer::MoveTo(TMetaPoint p)
{
    page_->Current = p;
    // Only a recording path is affected; the next line then starts a new figure here.
    if (path_ && path_->Recording)
        path_->NewFigure = true;
}

void TMetafilePlayer::LineTo(TMetaPoint p)
{
    // LineTo is a PolylineTo of one point, so it shares its path handling.
    PolylineTo(std::span(&p, 1));
}

void TMetafilePlayer::PolylineTo(std::span<const TMetaPoint> points)
{
    if (points.empty())
        return;
    // The line starts at the current position, mapped now, and runs through the given points.
    std::vector<POINT> line{Out(page_->Current)};
    const std::vector<POINT> rest = Outline(points);
    line.insert(line.end(), rest.begin(), rest.end());
    page_->Current = points.back();
    if (path_ && path_->Recording) {
        // A figure is started at the current position when a MoveTo or a closed shape came before,
        // or none exists; otherwise the points carry on the last figure, whose end is already the
        // current position.
        if (path_->NewFigure || path_->Figures.empty() || path_->Figures.back().Closed) {
            path_->Figures.push_back({{line.front()}, false});
            path_->NewFigure = false;
        }
        path_->Figures.back().Points.insert(path_->Figures.back().Points.end(), rest.begin(), rest.end());
        return;
    }
    tovrel::Polyline(dc_, line.data(), int(line.size()));
}

void TMetafilePlayer::Polyline(std::span<const TMetaPoint> points)
{
    // Fewer than two points draw nothing.
    if (points.size() < 2)
        return;
    std::vector<POINT> line = Outline(points);
    // Inside a recording path the figure goes to the path instead of the dc.
    if (!AddToPath(line, false))
        tovrel::Polyline(dc_, line.data(), int(line.size()));
}

void TMetafilePlayer::Polygon(std::span<const TMetaPoint> points)
{
    if (points.size() < 2)
        return;
    std::vector<POINT> figure = Outline(points);
    if (!AddToPath(figure, true))
        tovrel::Polygon(dc_, figure.data(), int(figure.size()));
}

void TMetafilePlayer::PolyPolygon(const std::vector<std::vector<TMetaPoint>>& figures)
{
    std::vector<POINT> points;
    std::vector<int> counts;
    for (const std::vector<TMetaPoint>& figure : figures) {
        // Figures under two points are skipped; the others are drawn in one PolyPolygon so the
        // fill mode applies across all of them.
        if (figure.size() < 2)
            continue;
        std::vector<POINT> outline = Outline(figure);
        if (AddToPath(outline, true))
            continue;
        points.insert(points.end(), outline.begin(), outline.end());
        counts.push_back(int(outline.size()));
    }
    if (!counts.empty())
        tovrel::PolyPolygon(dc_, points.data(), counts.data(), int(counts.size()));
}

void TMetafilePlayer::PolyBezier(std::span<const TMetaPoint> points, bool fromCurrent)
{
    // A start point and then three points per curve; with fromCurrent the current position is put
    // in front as the start.
    std::vector<POINT> given = Outline(points);
    if (fromCurrent)
        given.insert(given.begin(), Out(page_->Current));
    // Fewer than four points, a start and one whole curve, draw nothing.
    if (given.size() < 4)
        return;
    std::vector<POINT> line{given.front()};
    // Points left over after the last whole group of three are ignored.
    for (std::size_t i = 0; i + 3 < given.size(); i += 3)
        AddBezier(line, given[i], given[i + 1], given[i + 2], given[i + 3]);
    if (fromCurrent) {
        // Moves to the last point used: 6 points give 7, (7 - 1) / 3 * 3 = 6, so points[5]; 7
        // points give the same 6, leaving the extra point unused.
        page_->Current = points[(given.size() - 1) / 3 * 3 - 1];
        if (path_ && path_->Recording) {
            if (path_->NewFigure || path_->Figures.empty() || path_->Figures.back().Closed) {
                path_->Figures.push_back({{line.front()}, false});
                path_->NewFigure = false;
            }
            // The joined curve continues the open figure as PolylineTo does, leaving out its first
            // point, which is the current position.
            path_->Figures.back().Points.insert(path_->Figures.back().Points.end(), line.begin() + 1, line.end());
            return;
        }
    } else if (AddToPath(line, false)) {
        return;
    }
    // Curves are drawn as polylines of AddBezier's points.
    tovrel::Polyline(dc_, line.data(), int(line.size()));
}

void TMetafilePlayer::Rectangle(TMetaPoint a, TMetaPoint b)
{
    const TRect r = OutRect(a, b);
    // In a path the rectangle is four corners in output coordinates, closed.
    if (AddToPath({{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}}, true))
        return;
    tovrel::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

std::vector<POINT> TMetafilePlayer::EllipsePoints(TMetaPoint a, TMetaPoint b) const
{
    const TRect r = OutRect(a, b);
    const double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
    const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
    // Two segments per pixel of mean radius, at least 8: radii 10 and 10 give 40.
    const int segments = std::clamp(int((rx + ry) * 2), 8, kMaxSegments);
    std::vector<POINT> points;
    for (int i = 0; i < segments; ++i) {
        const double t = 2 * std::numbers::pi * i / segments;
        points.push_back({int(std::lround(cx + rx * std::cos(t))), int(std::lround(cy + ry * std::sin(t)))});
    }
    return points;
}

void TMetafilePlayer::Ellipse(TMetaPoint a, TMetaPoint b)
{
    // The point list is built only for a path; outside one the dc draws the ellipse itself.
    if (AddToPath(EllipsePoints(a, b), true))
        return;
    const TRect r = OutRect(a, b);
    tovrel::Ellipse(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void TMetafilePlayer::RoundRect(TMetaPoint a, TMetaPoint b, TMetaPoint corner)
{
    if (path_ && path_->Recording) {
        // Inside a path a rounded rectangle is kept as a plain rectangle.
        Rectangle(a, b); // corners are not kept in a path
        return;
    }
    const TRect r = OutRect(a, b);
    const auto cut = [](double v) { return int(std::lround(std::isfinite(v) ? std::clamp(v, 0.0, kFarOut) : 0)); };
    // The corner size is scaled by the lengths of the mapped x and y axes and clamped to between 0
    // and kFarOut.
    tovrel::RoundRect(dc_, r.Left, r.Top, r.Right, r.Bottom,
                      cut(std::abs(corner.X) * std::hypot(toOutput_.M11, toOutput_.M12)),
                      cut(std::abs(corner.Y) * std::hypot(toOutput_.M21, toOutput_.M22)));
}

void TMetafilePlayer::Arc(TArcKind kind, TMetaPoint a, TMetaPoint b, TMetaPoint start, TMetaPoint end)
{
    const TRect r = OutRect(a, b);
    const double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
    // The radii are at least 0.5 so the angle divisions below never divide by zero for a flat box.
    const double rx = std::max(r.Width() / 2.0, 0.5), ry = std::max(r.Height() / 2.0, 0.5);
    const POINT s = Out(start), e = Out(end);
    // Angles are taken on the box scaled to a unit circle, so the start and end points only give
    // directions and need not lie on the ellipse.
    const double from = std::atan2((s.Y - cy) / ry, (s.X - cx) / rx);
    const double to = std::atan2((e.Y - cy) / ry, (e.X - cx) / rx);
    // Counter-clockwise as the recording saw it: on the output, the other
    // way round when the mapping mirrors.
    const bool mirrored = toOutput_.M11 * toOutput_.M22 - toOutput_.M12 * toOutput_.M21 < 0;
    // Always brought into (0, 2π]: equal start and end give a full turn; from 0 to π/2 unmirrored
    // gives -π/2, made 3π/2.
    double sweep = mirrored ? to - from : from - to;
    while (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    // About one segment per pixel of arc length, between 2 and kMaxSegments.
    const int segments = std::clamp(int((rx + ry) * sweep), 2, kMaxSegments);
    std::vector<POINT> points;
    if (kind == TArcKind::Pie)
        points.push_back({int(std::lround(cx)), int(std::lround(cy))});
    for (int i = 0; i <= segments; ++i) {
        const double t = from + (mirrored ? 1 : -1) * sweep * i / segments;
        points.push_back({int(std::lround(cx + rx * std::cos(t))), int(std::lround(cy + ry * std::sin(t)))});
    }
    const bool closed = kind != TArcKind::Arc;
    if (AddToPath(points, closed))
        return;
    if (closed)
        tovrel::Polygon(dc_, points.data(), int(points.size()));
    else
        tovrel::Polyline(dc_, points.data(), int(points.size()));
}

void TMetafilePlayer::SetPixel(TMetaPoint p, COLORREF c)
{
    const POINT q = Out(p);
    tovrel::SetPixel(dc_, q.X, q.Y, Colour(c));
}

void TMetafilePlayer::TextOut(TMetaPoint p, const std::string& utf8, UINT options,
                              const std::optional<std::pair<TMetaPoint, TMetaPoint>>& rect)
{
    const bool updateCurrent = page_->TextAlign & TA_UPDATECP;
    // With TA_UPDATECP the given point is ignored and text starts at the current position.
    const POINT at = Out(updateCurrent ? page_->Current : p);
    TRect box;
    if (rect)
        box = OutRect(rect->first, rect->second);
    // The options are used only with a rectangle; without one they are all dropped.
    ExtTextOut(dc_, at.X, at.Y, rect ? options & (ETO_OPAQUE | ETO_CLIPPED) : 0, rect ? &box : nullptr, utf8);
    if (updateCurrent) {
        SIZE size{};
        const double scale = std::hypot(toOutput_.M11, toOutput_.M12);
        // The width is measured in output pixels and turned back into logical units along x; only
        // X moves.
        if (GetTextExtentPoint32(dc_, utf8, &size) && scale > 0)
            page_->Current.X += size.cx / scale;
    }
}

void TMetafilePlayer::DrawPicture(const TSurface& picture, TMetaPoint a, TMetaPoint b, const TRect& src, DWORD rop)
{
    // The source rectangle is clipped to the picture, and nothing is drawn if nothing is left.
    const TRect from{std::max(src.Left, 0), std::max(src.Top, 0), std::min(src.Right, picture.Width()),
                     std::min(src.Bottom, picture.Height())};
    if (from.IsEmpty() || picture.Empty())
        return;
    // Made 32-bit so the BITMAPINFO below can describe every picture the same way.
    const TSurface pixels = ConvertSurface(picture, TPixelFormat::pf32bit);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biWidth = pixels.Width();
    // A negative height describes the top-down rows src is given in.
    bmi.bmiHeader.biHeight = -pixels.Height();
    bmi.bmiHeader.biBitCount = 32;
    const POINT p = Out(a), q = Out(b);
    // The size is signed, q minus p, so it is not sorted as in OutRect and keeps the order of a
    // and b.
    StretchDIBits(dc_, p.X, p.Y, q.X - p.X, q.Y - p.Y, from.Left, from.Top, from.Width(), from.Height(), pixels.Bits(),
                  &bmi, DIB_RGB_COLORS, rop);
}

void TMetafilePlayer::PatBlt(TMetaPoint a, TMetaPoint b, DWORD rop)
{
    const TRect r = OutRect(a, b);
    // Uses the brush selected in the dc.
    tovrel::PatBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), rop);
}

// Paths.

bool TMetafilePlayer::AddToPath(std::vector<POINT> figure, bool closed)
{
    // Returns false when no path is open or it has ended, telling the caller to draw directly.
    if (!path_ || !path_->Recording)
        return false;
    path_->Figures.push_back({std::move(figure), closed});
    // A shape stands alone, so a later LineTo starts a new figure.
    path_->NewFigure = true;
    return true;
}

void TMetafilePlayer::BeginPath()
{
    // Any earlier path, ended or not, is discarded.
    path_ = std::make_unique<TPathState>();
}

void TMetafilePlayer::EndPath()
{
    // The figures are kept for a following fill or stroke.
    if (path_)
        path_->Recording = false;
}

void TMetafilePlayer::AbortPath()
{
    path_.reset();
}

void TMetafilePlayer::CloseFigure()
{
    // Closes only the last figure; the next line starts a new one.
    if (path_ && path_->Recording && !path_->Figures.empty()) {
        path_->Figures.back().Closed = true;
        path_->NewFigure = true;
    }
}

void TMetafilePlayer::DrawFigures(bool fill, bool stroke)
{
    if (!path_)
        return;
    // All figures are filled together in one PolyPolygon under the dc's fill mode; figures under
    // two points are left out.
    if (fill) {
        std::vector<POINT> points;
        std::vector<int> counts;
        for (const TPathState::TFigure& figure : path_->Figures)
            if (figure.Points.size() >= 2) {
                points.insert(points.end(), figure.Points.begin(), figure.Points.end());
                counts.push_back(int(figure.Points.size()));
            }
        // The pen is swapped for the null pen during the fill so only the interior is painted,
        // then put back.
        const HGDIOBJ pen = tovrel::SelectObject(dc_, GetStockObject(NULL_PEN));
        if (!counts.empty())
            tovrel::PolyPolygon(dc_, points.data(), counts.data(), int(counts.size()));
        tovrel::SelectObject(dc_, pen);
    }
    if (stroke)
        for (const TPathState::TFigure& figure : path_->Figures) {
            std::vector<POINT> line = figure.Points;
            // A figure is stroked closed when CloseFigure or a shape closed it, and always when
            // filled.
            if (figure.Closed || fill)
                line.push_back(line.front());
            tovrel::Polyline(dc_, line.data(), int(line.size()));
        }
    // Drawing uses the path up, whether or not EndPath came first, so a second FillPath draws
    // nothing.
    path_.reset(); // a path is used up by drawing it
}

void TMetafilePlayer::FillPath()
{
    DrawFigures(true, false);
}

void TMetafilePlayer::StrokePath()
{
    DrawFigures(false, true);
}

void TMetafilePlayer::StrokeAndFillPath()
{
    DrawFigures(true, true);
}

std::string MetafileAnsiText(std::span<const std::uint8_t> bytes, int charset)
{
    // The font's charset picks the iconv code page; any other charset is read as CP1252.
    const char* codePage = charset == 134   ? "GBK"
                           : charset == 136 ? "BIG5"
                           : charset == 128 ? "SHIFT_JIS"
                           : charset == 129 ? "CP949"
                                            : "CP1252";
    std::string text;
    // TRANSLIT lets iconv approximate characters UTF-8 output cannot take directly.
    iconv_t convert = iconv_open("UTF-8//TRANSLIT", codePage);
    if (convert == iconv_t(-1))
        convert = iconv_open("UTF-8", "ISO-8859-1");
    // If neither converter opens, the text is empty.
    if (convert == iconv_t(-1))
        return text;
    std::string in(bytes.begin(), bytes.end());
    char* from = in.data();
    std::size_t left = in.size();
    char buffer[256];
    // Converts in 256-byte chunks of output until all input is used.
    while (left > 0) {
        char* to = buffer;
        std::size_t room = sizeof buffer;
        // E2BIG only means the buffer is full: the chunk is appended and the loop runs again.
        if (iconv(convert, &from, &left, &to, &room) == std::size_t(-1) && errno != E2BIG) {
            text.append(buffer, std::size_t(to - buffer));
            text += "?"; // a byte the code page does not have
            // A bad or incomplete sequence costs one input byte and one question mark, so a
            // trailing partial multibyte character ends as question marks.
            ++from;
            --left;
            continue;
        }
        text.append(buffer, std::size_t(to - buffer));
    }
    iconv_close(convert);
    return text;
}

} // namespace tovrel
