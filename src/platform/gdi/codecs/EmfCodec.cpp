// The enhanced metafile format: records of a 32-bit type and a 32-bit size
// in bytes (a multiple of four), the first the header (bounds in device
// pixels, the frame in 0.01 mm, the " EMF" signature, the file's size, the
// object table's size, the recording device in pixels and millimetres), the
// last the end-of-file record. Coordinates are 32-bit, or 16-bit in the
// records whose names end in 16; objects name their table slot themselves.
#include "platform/gdi/TextFlags.h"
#include "platform/gdi/codecs/MetafileFormats.h"
#include "platform/rtl/Text.h"

#include <cmath>

namespace tovrel {

namespace {

// The " EMF" signature, compared with the header's 32-bit field at byte 40.
constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
// The header fields read in ReadEmf reach byte 88, the last being the millimetre size of the
// recording device at offset 84.
constexpr std::size_t kMinHeader = 88;
// The high bit of a SelectObject index marks a stock object. The remaining bits give the stock
// number, not a table slot.
constexpr std::uint32_t kStockObject = 0x80000000;

// Record type numbers as stored in the file. A type not listed here reaches the default case of
// PlayOne and draws nothing.
enum : std::uint32_t {
    emfHeader = 1,
    emfPolyBezier = 2,
    emfPolygon = 3,
    emfPolyline = 4,
    emfPolyBezierTo = 5,
    emfPolylineTo = 6,
    emfPolyPolyline = 7,
    emfPolyPolygon = 8,
    emfSetWindowExtEx = 9,
    emfSetWindowOrgEx = 10,
    emfSetViewportExtEx = 11,
    emfSetViewportOrgEx = 12,
    emfEof = 14,
    emfSetPixelV = 15,
    emfSetMapMode = 17,
    emfSetBkMode = 18,
    emfSetPolyFillMode = 19,
    emfSetROP2 = 20,
    emfSetTextAlign = 22,
    emfSetTextColor = 24,
    emfSetBkColor = 25,
    emfMoveToEx = 27,
    emfExcludeClipRect = 29,
    emfIntersectClipRect = 30,
    emfScaleViewportExtEx = 31,
    emfScaleWindowExtEx = 32,
    emfSaveDC = 33,
    emfRestoreDC = 34,
    emfSetWorldTransform = 35,
    emfModifyWorldTransform = 36,
    emfSelectObject = 37,
    emfCreatePen = 38,
    emfCreateBrushIndirect = 39,
    emfDeleteObject = 40,
    emfEllipse = 42,
    emfRectangle = 43,
    emfRoundRect = 44,
    emfArc = 45,
    emfChord = 46,
    emfPie = 47,
    emfCreatePalette = 49,
    emfLineTo = 54,
    emfArcTo = 55,
    emfBeginPath = 59,
    emfEndPath = 60,
    emfCloseFigure = 61,
    emfFillPath = 62,
    emfStrokeAndFillPath = 63,
    emfStrokePath = 64,
    emfSelectClipPath = 67,
    emfAbortPath = 68,
    emfExtSelectClipRgn = 75,
    emfBitBlt = 76,
    emfStretchBlt = 77,
    emfSetDIBitsToDevice = 80,
    emfStretchDIBits = 81,
    emfExtCreateFontIndirectW = 82,
    emfExtTextOutA = 83,
    emfExtTextOutW = 84,
    emfPolyBezier16 = 85,
    emfPolygon16 = 86,
    emfPolyline16 = 87,
    emfPolyBezierTo16 = 88,
    emfPolylineTo16 = 89,
    emfPolyPolyline16 = 90,
    emfPolyPolygon16 = 91,
    emfCreateMonoBrush = 93,
    emfCreateDibPatternBrushPt = 94,
    emfExtCreatePen = 95,
};

// In ReadEmf a throw here rejects the whole file. Inside PlayOne, PlayMetafile catches EImageError
// and only that record is lost.
[[noreturn]] void Fail(const std::string& why)
{
    throw EImageError("EMF: " + why);
}

// Doubles, so a width taken from two extreme 32-bit edges cannot overflow.
struct TMetaRect {
    double Left, Top, Width, Height;
};

// The picture's frame in 0.01 mm: the header's frame, or without one its
// bounds (device pixels, both edges inside) in the device's millimetres.
TMetaRect FrameOf(const TMetafilePicture& picture)
{
    const TRect& f = picture.Frame;
    // The edges are subtracted as doubles so that extreme values do not overflow. A frame with
    // zero or negative width or height falls back to the bounds.
    if (double(f.Right) - f.Left > 0 && double(f.Bottom) - f.Top > 0)
        return {double(f.Left), double(f.Top), double(f.Right) - f.Left, double(f.Bottom) - f.Top};
    const TRect& b = picture.Bounds;
    // Hundredths of a millimetre per device pixel. At the 96-dpi default of about 3.78 px/mm this
    // is about 26.46.
    const double x = 100 / picture.PixelsPerMmX, y = 100 / picture.PixelsPerMmY;
    // One is added because both bound edges are inside. Bounds 0..99 make 100 px, about 2646 in
    // 0.01 mm, or 26.46 mm.
    return {b.Left * x, b.Top * y, (double(b.Right) - b.Left + 1) * x, (double(b.Bottom) - b.Top + 1) * y};
}

// A point is two 16-bit coordinates (4 bytes) when small, otherwise two 32-bit ones (8 bytes), x
// first.
TMetaPoint PointAt(const TRecordFields& f, std::size_t at, bool small)
{
    return small ? TMetaPoint{double(f.S16(at)), double(f.S16(at + 2))}
                 : TMetaPoint{double(f.S32(at)), double(f.S32(at + 4))};
}

std::vector<TMetaPoint> Points(const TRecordFields& f, std::size_t at, std::size_t count, bool small)
{
    const std::size_t size = small ? 4 : 8;
    // The count is checked by division before count * size is formed, so a huge stored count
    // cannot overflow the product.
    if (count > f.Size() / size)
        Fail("more points than the record holds");
    // The whole run is asked for at once, so a run past the fields fails here before any point is
    // read. The division above ignores the starting offset.
    f.At(at, count * size);
    std::vector<TMetaPoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(PointAt(f, at + i * size, small));
    return points;
}

// A rectangle as two 32-bit corner points, left-top at at and right-bottom at at + 8.
std::pair<TMetaPoint, TMetaPoint> Box(const TRecordFields& f, std::size_t at)
{
    return {PointAt(f, at, false), PointAt(f, at + 8, false)};
}

// Six consecutive 32-bit floats (24 bytes), in the order the player's transform takes them.
TMetaTransform Transform(const TRecordFields& f, std::size_t at)
{
    return {f.F32(at), f.F32(at + 4), f.F32(at + 8), f.F32(at + 12), f.F32(at + 16), f.F32(at + 20)};
}

// The bitmap a record carries at offsets counted from the record's start.
TMetaBitmap Bitmap(const TRecordFields& f, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                   std::uint32_t cbBits)
{
    // Bitmap offsets in a record count from its start, but the fields begin after the 8-byte type
    // and size. An offBmi of 100 is therefore field offset 92.
    constexpr std::size_t kHeader = 8; // type and size, not in the fields
    // An offset inside the type and size would wrap when 8 is subtracted, so it is refused first.
    if (offBmi < kHeader || offBits < kHeader)
        Fail("bitmap before its record");
    // The info header and colours are copied first and the bits appended after them. The decoder
    // then sees one contiguous DIB, even though the record may store the two parts apart.
    std::vector<std::uint8_t> dib(f.At(offBmi - kHeader, cbBmi), f.At(offBmi - kHeader, cbBmi) + cbBmi);
    const std::span<const std::uint8_t> bits = f.Span(offBits - kHeader, cbBits);
    dib.insert(dib.end(), bits.begin(), bits.end());
    return DecodeMetafileBitmap(dib);
}

// bitmapFields is where four 32-bit values sit: the info offset, the info size, the bits offset
// and the bits size. a-b is the destination in logical units.
void Blit(TMetafilePlayer& player, const TRecordFields& f, TMetaPoint a, TMetaPoint b, TRect src, DWORD rop,
          std::size_t bitmapFields, bool fromBottom)
{
    const std::uint32_t cbBmi = f.U32(bitmapFields + 4);
    // With no bitmap info the record carries no source, so the raster operation works on the
    // destination alone as a pattern blit.
    if (cbBmi == 0) {
        player.PatBlt(a, b, rop);
        return;
    }
    DrawMetaBitmap(player, Bitmap(f, f.U32(bitmapFields), cbBmi, f.U32(bitmapFields + 8), f.U32(bitmapFields + 12)), a,
                   b, src, rop, fromBottom);
}

TMetaObject Font(const TRecordFields& f)
{
    // The font numbers are 32-bit from offset 4, just after the object slot at 0. Height is at 4
    // and weight at 20; the flag bytes follow at 24 to 27.
    TMetaObject object = MetaFontObject(f, 4, 4);
    std::u16string face;
    // The face name is UTF-16 starting at 32, at most 32 units (64 bytes). It stops at the first
    // NUL or where the record ends, and at + 1 keeps both bytes of a unit inside it.
    for (std::size_t at = 32; at + 1 < f.Size() && at < 32 + 64 && f.U16(at) != 0; at += 2)
        face.push_back(char16_t(f.U16(at)));
    object.Font.Log.lfFaceName = Utf16ToUtf8(face);
    return object;
}

void PlayPolyPolygon(const TRecordFields& f, TMetafilePlayer& player, bool small, bool filled)
{
    // After the 16-byte bounds come the number of figures at 16, the total point count at 20, a
    // 32-bit count per figure from 24, and then the points.
    const std::size_t count = f.U32(16), total = f.U32(20);
    // The figure count is checked before count * 4 is formed. A record with too many figures draws
    // nothing rather than failing.
    if (count > f.Size() / 4)
        return;
    std::size_t at = 24 + count * 4;
    const std::vector<TMetaPoint> points = Points(f, at, total, small);
    std::vector<std::vector<TMetaPoint>> figures;
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = f.U32(24 + i * 4);
        // This is written as a subtraction because used never exceeds total, so no sum can
        // overflow. Counts {3, 4} with total 7 give figures [0,3) and [3,7). Points beyond the sum
        // of the counts are ignored.
        if (n > total - used)
            return; // more points named than stored
        figures.emplace_back(points.begin() + std::ptrdiff_t(used), points.begin() + std::ptrdiff_t(used + n));
        used += n;
    }
    // Outlines go as separate polylines, one per figure, so no line joins one figure to the next.
    if (filled)
        player.PolyPolygon(figures);
    else
        for (const std::vector<TMetaPoint>& figure : figures)
            player.Polyline(figure);
}

void PlayText(const TRecordFields& f, TMetafilePlayer& player, bool wide)
{
    // After the bounds, graphics mode and two scale floats, the text block starts at 28. It holds
    // the reference point, the character count at 36, the string offset at 40, the options at 44
    // and the rectangle at 48.
    const TMetaPoint at = PointAt(f, 28, false);
    const std::size_t count = f.U32(36), offset = f.U32(40);
    const UINT options = f.U32(44);
    // The string offset counts from the record's start, so anything under 8 would point into the
    // type and size. The record is then skipped.
    if (offset < 8)
        return;
    std::string text;
    if (wide) {
        // Guards count * 2 against overflow. A record claiming more units than it has bytes draws
        // nothing.
        if (count > f.Size() / 2)
            return;
        const std::span<const std::uint8_t> bytes = f.Span(offset - 8, count * 2);
        std::u16string units;
        for (std::size_t i = 0; i < count; ++i)
            units.push_back(char16_t(bytes[i * 2] | (bytes[i * 2 + 1] << 8)));
        text = Utf16ToUtf8(units);
    } else {
        // Single-byte text is decoded through the charset of the font currently selected in the
        // player.
        text = MetafileAnsiText(f.Span(offset - 8, count), player.FontCharset());
    }
    std::optional<std::pair<TMetaPoint, TMetaPoint>> rect;
    // The rectangle at 48 is read only when the options ask for an opaque fill or clipping.
    if (options & (ETO_OPAQUE | ETO_CLIPPED))
        rect = Box(f, 48);
    player.TextOut(at, text, options, rect);
}

void PlayClipRegion(const TRecordFields& f, TMetafilePlayer& player)
{
    // The region data size is at 0 and the combine mode at 4. The region data starts at 8: a
    // 32-byte header with the rectangle count at 16, then 16-byte rectangles from 40.
    const std::size_t size = f.U32(0);
    const int mode = int(f.U32(4));
    std::vector<std::pair<TMetaPoint, TMetaPoint>> rects;
    // Region data shorter than its 32-byte header gives no rectangles, and the mode is still
    // passed on with an empty list.
    if (size >= 32) {
        const std::size_t count = f.U32(8 + 8);
        // The earlier read at offset 4 already needed 8 bytes, so Size() - 8 cannot wrap.
        if (count > (f.Size() - 8) / 16)
            return;
        for (std::size_t i = 0; i < count; ++i)
            rects.push_back(Box(f, 8 + 32 + i * 16));
    }
    player.SelectClipRects(rects, mode);
}

TMetaObject PatternBrush(const TRecordFields& f)
{
    TMetaObject brush;
    brush.Kind = TMetaObject::TKind::Brush;
    brush.Brush.Style = BS_PATTERN;
    // Held by a shared pointer, so copies of the brush object refer to one decoded surface.
    brush.Brush.Pattern =
        std::make_shared<const TSurface>(Bitmap(f, f.U32(8), f.U32(12), f.U32(16), f.U32(20)).Picture);
    return brush;
}

void PlayOne(const TMetafilePicture& picture, const TMetaRecord& record, TMetafilePlayer& player)
{
    const TRecordFields f(picture.Fields(record), "EMF");
    // Only types 85 to 91 carry 16-bit points. Every other type uses 32-bit coordinates.
    const bool small = record.Type >= emfPolyBezier16 && record.Type <= emfPolyPolygon16;
    switch (record.Type) {
    case emfPolyBezier:
    // The poly records share one layout: 16-byte bounds, the point count at 16, and the points
    // from 20.
    case emfPolyBezier16: player.PolyBezier(Points(f, 20, f.U32(16), small), false); break;
    case emfPolyBezierTo:
    case emfPolyBezierTo16: player.PolyBezier(Points(f, 20, f.U32(16), small), true); break;
    case emfPolygon:
    case emfPolygon16: player.Polygon(Points(f, 20, f.U32(16), small)); break;
    case emfPolyline:
    case emfPolyline16: player.Polyline(Points(f, 20, f.U32(16), small)); break;
    case emfPolylineTo:
    case emfPolylineTo16: player.PolylineTo(Points(f, 20, f.U32(16), small)); break;
    case emfPolyPolyline:
    case emfPolyPolyline16: PlayPolyPolygon(f, player, small, false); break;
    case emfPolyPolygon:
    case emfPolyPolygon16: PlayPolyPolygon(f, player, small, true); break;
    // Extents and origins are a single 32-bit point at offset 0.
    case emfSetWindowExtEx: player.SetWindowExt(PointAt(f, 0, false)); break;
    case emfSetWindowOrgEx: player.SetWindowOrg(PointAt(f, 0, false)); break;
    case emfSetViewportExtEx: player.SetViewportExt(PointAt(f, 0, false)); break;
    case emfSetViewportOrgEx: player.SetViewportOrg(PointAt(f, 0, false)); break;
    // Four 32-bit numbers: x numerator, x denominator, y numerator, y denominator.
    case emfScaleViewportExtEx: player.ScaleViewportExt(f.S32(0), f.S32(4), f.S32(8), f.S32(12)); break;
    case emfScaleWindowExtEx: player.ScaleWindowExt(f.S32(0), f.S32(4), f.S32(8), f.S32(12)); break;
    case emfSetWorldTransform: player.SetWorldTransform(Transform(f, 0)); break;
    // The mode selecting how the transform combines follows the six floats, at 24.
    case emfModifyWorldTransform: player.ModifyWorldTransform(Transform(f, 0), int(f.U32(24))); break;
    case emfSetPixelV: player.SetPixel(PointAt(f, 0, false), f.U32(8)); break;
    case emfSetMapMode: player.SetMapMode(int(f.U32(0))); break;
    case emfSetBkMode: player.SetBkMode(int(f.U32(0))); break;
    case emfSetPolyFillMode: player.SetPolyFillMode(int(f.U32(0))); break;
    case emfSetROP2: player.SetROP2(int(f.U32(0))); break;
    case emfSetTextAlign: player.SetTextAlign(f.U32(0)); break;
    case emfSetTextColor: player.SetTextColor(f.U32(0)); break;
    case emfSetBkColor: player.SetBkColor(f.U32(0)); break;
    case emfMoveToEx: player.MoveTo(PointAt(f, 0, false)); break;
    case emfLineTo: player.LineTo(PointAt(f, 0, false)); break;
    case emfExcludeClipRect: {
        const auto [a, b] = Box(f, 0);
        player.ExcludeClipRect(a, b);
        break;
    }
    case emfIntersectClipRect: {
        const auto [a, b] = Box(f, 0);
        player.IntersectClipRect(a, b);
        break;
    }
    case emfExtSelectClipRgn: PlayClipRegion(f, player); break;
    case emfSaveDC: player.SaveDC(); break;
    case emfRestoreDC: player.RestoreDC(f.S32(0)); break;
    case emfSelectObject: {
        const std::uint32_t index = f.U32(0);
        // For example, 0x80000005 selects stock object 5, while 5 selects the object in table slot
        // 5.
        if (index & kStockObject)
            player.SelectStockObject(int(index & ~kStockObject));
        else
            player.SelectObject(index);
        break;
    }
    case emfDeleteObject: player.DeleteObject(f.U32(0)); break;
    case emfCreatePen: {
        TMetaObject pen;
        pen.Kind = TMetaObject::TKind::Pen;
        // The pen layout is slot at 0, style at 4, width as a point at 8 (only its x is used,
        // taken as a magnitude), and colour at 16.
        pen.Pen = {f.U32(4), std::abs(double(f.S32(8))), f.U32(16)};
        player.CreateObject(f.U32(0), std::move(pen));
        break;
    }
    case emfExtCreatePen: {
        TMetaObject pen;
        pen.Kind = TMetaObject::TKind::Pen;
        // After the slot and four bitmap fields, the extended pen starts at 20: style, width,
        // brush style at 28 and colour at 32.
        pen.Pen = {f.U32(20), double(f.U32(24)), f.U32(32)};
        // A pen whose brush is the null brush draws nothing, so it becomes a null pen.
        if (f.U32(28) == BS_NULL)
            pen.Pen.Style = PS_NULL;
        player.CreateObject(f.U32(0), std::move(pen));
        break;
    }
    case emfCreateBrushIndirect: {
        TMetaObject brush;
        brush.Kind = TMetaObject::TKind::Brush;
        // The brush layout is slot at 0, then style, colour and hatch as 32-bit values.
        brush.Brush.Style = f.U32(4);
        brush.Brush.Colour = f.U32(8);
        brush.Brush.Hatch = f.U32(12);
        player.CreateObject(f.U32(0), std::move(brush));
        break;
    }
    case emfCreateMonoBrush:
    case emfCreateDibPatternBrushPt: player.CreateObject(f.U32(0), PatternBrush(f)); break;
    case emfExtCreateFontIndirectW: player.CreateObject(f.U32(0), Font(f)); break;
    // A palette is not drawn from, but an empty object still fills the slot the record names.
    case emfCreatePalette: player.CreateObject(f.U32(0), {}); break;
    case emfRectangle: {
        const auto [a, b] = Box(f, 0);
        player.Rectangle(a, b);
        break;
    }
    case emfEllipse: {
        const auto [a, b] = Box(f, 0);
        player.Ellipse(a, b);
        break;
    }
    case emfRoundRect: {
        const auto [a, b] = Box(f, 0);
        // The corner ellipse's width and height follow the rectangle, at 16.
        player.RoundRect(a, b, PointAt(f, 16, false));
        break;
    }
    case emfArc:
    case emfArcTo:
    case emfChord:
    case emfPie: {
        const auto [a, b] = Box(f, 0);
        const auto kind = record.Type == emfChord ? TMetafilePlayer::TArcKind::Chord
                          : record.Type == emfPie ? TMetafilePlayer::TArcKind::Pie
                                                  : TMetafilePlayer::TArcKind::Arc;
        // The bounding box is at 0, the start point at 16 and the end point at 24.
        player.Arc(kind, a, b, PointAt(f, 16, false), PointAt(f, 24, false));
        if (record.Type == emfArcTo)
            player.MoveTo(PointAt(f, 24, false));
        break;
    }
    case emfBeginPath: player.BeginPath(); break;
    case emfEndPath: player.EndPath(); break;
    case emfCloseFigure: player.CloseFigure(); break;
    case emfFillPath: player.FillPath(); break;
    case emfStrokePath: player.StrokePath(); break;
    case emfStrokeAndFillPath: player.StrokeAndFillPath(); break;
    case emfSelectClipPath: // a clip by a path is not kept; the path is used up
    case emfAbortPath: player.AbortPath(); break;
    case emfExtTextOutA:
    case emfExtTextOutW: PlayText(f, player, record.Type == emfExtTextOutW); break;
    case emfBitBlt:
    case emfStretchBlt: {
        // The destination corner is at 16 and its size at 24. The raster operation is at 32 and
        // the source origin at 36. The bitmap fields start at 76, and StretchBlt adds the source
        // size at 92.
        const TMetaPoint a = PointAt(f, 16, false);
        const TMetaPoint b{a.X + f.S32(24), a.Y + f.S32(28)};
        const bool stretched = record.Type == emfStretchBlt;
        // A BitBlt's source has the destination's size, so only StretchBlt reads a separate source
        // size.
        const int width = stretched ? f.S32(92) : f.S32(24), height = stretched ? f.S32(96) : f.S32(28);
        Blit(player, f, a, b, SourceRect(f.S32(36), f.S32(40), width, height), f.U32(32), 76, false);
        break;
    }
    case emfStretchDIBits: {
        const TMetaPoint a = PointAt(f, 16, false);
        // StretchDIBits keeps the source rectangle at 24 to 36, the bitmap fields from 40, the
        // raster operation at 60 and the destination size at 64. The source counts rows from the
        // bottom.
        Blit(player, f, a, {a.X + f.S32(64), a.Y + f.S32(68)}, SourceRect(f.S32(24), f.S32(28), f.S32(32), f.S32(36)),
             f.U32(60), 40, true);
        break;
    }
    case emfSetDIBitsToDevice: {
        const TMetaPoint a = PointAt(f, 16, false);
        // Source and destination share one size, and the bits are always copied with SRCCOPY.
        const int width = f.S32(32), height = f.S32(36);
        Blit(player, f, a, {a.X + width, a.Y + height}, SourceRect(f.S32(24), f.S32(28), width, height), SRCCOPY, 40,
             true);
        break;
    }
    default: break; // comments, palettes, colour spaces and the rest draw nothing here
    }
}

} // namespace

TMetafilePicture ReadEmf(std::span<const std::uint8_t> data)
{
    const TByteReader r(data, "EMF");
    // The header must be record type 1 with the signature at byte 40, and at least 88 bytes long.
    if (!r.Has(0, kMinHeader) || r.U32(0) != emfHeader || r.U32(40) != kSignature)
        Fail("not an enhanced metafile");
    // The header record's own size, at offset 4, is where the first drawing record begins.
    const std::size_t headerSize = r.U32(4);
    if (headerSize < kMinHeader || headerSize % 4 != 0 || !r.Has(0, headerSize))
        Fail("damaged header");
    // The file size as the header declares it, at 48.
    const std::uint32_t declared = r.U32(48);
    if (declared > data.size())
        Fail("file is truncated (" + std::to_string(data.size()) + " of " + std::to_string(declared) + " bytes)");
    // A declared size smaller than the header cannot be right, so the data's length is used
    // instead. Otherwise any bytes after the declared size are ignored.
    const std::size_t end = declared >= headerSize ? declared : data.size();
    const auto s32 = [&](std::size_t at) { return int(std::int32_t(r.U32(at))); };
    TMetafilePicture picture;
    picture.Kind = TMetafileKind::Emf;
    picture.Bounds = {s32(8), s32(12), s32(16), s32(20)};
    picture.Frame = {s32(24), s32(28), s32(32), s32(36)};
    // The object table's size is taken from its low 16 bits at 56.
    picture.ObjectSlots = r.U16(56);
    // The recording device's size in pixels (72, 76) and in millimetres (80, 84).
    const double deviceX = s32(72), deviceY = s32(76), mmX = s32(80), mmY = s32(84);
    // A recording device of absurd resolution is taken as a 96-dpi screen.
    const auto perMm = [](double pixels, double mm) {
        // A 1920-pixel device 508 mm wide gives about 3.78 px/mm. A zero or negative millimetre
        // size gives 0, which falls back to the default.
        const double value = mm > 0 ? pixels / mm : 0;
        return value >= 0.1 && value <= 1000 ? value : 96 / 25.4;
    };
    picture.PixelsPerMmX = perMm(deviceX, mmX);
    picture.PixelsPerMmY = perMm(deviceY, mmY);
    std::size_t at = headerSize;
    // Records are read while a full type and size still fit before end. If no end-of-file record
    // appears, any shorter tail is ignored.
    while (at + 8 <= end) {
        const std::uint32_t type = r.U32(at), size = r.U32(at + 4);
        // The header counts as record 1, so the next record is numbered Records.size() + 2.
        const std::string which = "record " + std::to_string(picture.Records.size() + 2);
        if (size < 8 || size % 4 != 0)
            Fail(which + " has a damaged size");
        // Written as a subtraction, because at never exceeds end here and so nothing can overflow.
        if (size > end - at)
            Fail(which + " runs past the end of the file");
        // The end-of-file record is not stored, and anything after it is not read.
        if (type == emfEof)
            break;
        // Offset and Size describe the fields after the 8-byte type and size, measured in the same
        // bytes that Bytes keeps below.
        picture.Records.push_back({type, at + 8, size - 8});
        at += size;
    }
    const TMetaRect frame = FrameOf(picture);
    // 0.01 mm becomes inches at 96 px each. An A4 frame of 21000 x 29700 gives about 793.7 x
    // 1122.5 px, so 794 x 1123.
    const TSize size = FitNaturalSize("EMF", frame.Width / 100 * 96 / 25.4, frame.Height / 100 * 96 / 25.4);
    picture.Width = size.cx;
    picture.Height = size.cy;
    // Only the bytes up to end are kept, and every record's offset lies within them.
    picture.Bytes.assign(data.begin(), data.begin() + std::ptrdiff_t(end));
    return picture;
}

TMetafilePlayer::TSetup EmfSetup(const TMetafilePicture& picture, const TRect& target)
{
    // The recording device's pixels map onto the frame, the frame onto the target.
    TMetafilePlayer::TSetup setup;
    setup.PixelsPerMmX = picture.PixelsPerMmX;
    setup.PixelsPerMmY = picture.PixelsPerMmY;
    setup.ObjectSlots = picture.ObjectSlots;
    // The frame in device pixels.
    const TMetaRect frame = FrameOf(picture);
    // The frame is converted from 0.01 mm to device pixels through the recording device's pixels
    // per millimetre.
    const double left = frame.Left / 100 * picture.PixelsPerMmX, top = frame.Top / 100 * picture.PixelsPerMmY;
    const double width = frame.Width / 100 * picture.PixelsPerMmX, height = frame.Height / 100 * picture.PixelsPerMmY;
    // The scale from device pixels to target pixels. A frame 794 device px wide in a 397-px target
    // gives sx = 0.5.
    const double sx = target.Width() / width, sy = target.Height() / height;
    // The translation places the frame's left-top corner on the target's left-top corner.
    setup.DeviceToOutput = {sx, 0, 0, sy, target.Left - left * sx, target.Top - top * sy};
    return setup;
}

// The entry point for PlayMetafile. An EImageError from a short or damaged record passes through
// to it.
void PlayEmfRecord(const TMetafilePicture& picture, const TMetaRecord& record, TMetafilePlayer& player)
{
    PlayOne(picture, record, player);
}

} // namespace tovrel
