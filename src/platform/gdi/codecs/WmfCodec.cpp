// The old metafile format: an optional 22-byte placeable header (key, the
// frame in logical units, logical units per inch), an 18-byte header, then
// records of a 32-bit size in 16-bit words, a 16-bit function number and
// the function's arguments, most of them 16-bit and stored last first.
#include "platform/gdi/TextFlags.h"
#include "platform/gdi/codecs/MetafileFormats.h"

#include <cmath>
#include <cstdlib>

namespace tovrel {

namespace {

// Compared with the first 32-bit value of the data to tell a placeable file from a bare one.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// kRecordHeader covers the 32-bit size and the 16-bit function number that open each record.
constexpr std::size_t kPlaceableSize = 22, kHeaderSize = 18, kRecordHeader = 6;

// Function numbers of the records played.
enum : std::uint16_t {
    // Each value is matched against a record's function number; records with any other number are
    // kept but draw nothing.
    wmfEof = 0x0000,
    wmfSaveDC = 0x001E,
    wmfCreatePalette = 0x00F7,
    wmfSetBkMode = 0x0102,
    wmfSetMapMode = 0x0103,
    wmfSetROP2 = 0x0104,
    wmfSetPolyFillMode = 0x0106,
    wmfRestoreDC = 0x0127,
    wmfSelectClipRegion = 0x012C,
    wmfSelectObject = 0x012D,
    wmfSetTextAlign = 0x012E,
    wmfDibCreatePatternBrush = 0x0142,
    wmfDeleteObject = 0x01F0,
    wmfCreatePatternBrush = 0x01F9,
    wmfSetBkColor = 0x0201,
    wmfSetTextColor = 0x0209,
    wmfSetWindowOrg = 0x020B,
    wmfSetWindowExt = 0x020C,
    wmfSetViewportOrg = 0x020D,
    wmfSetViewportExt = 0x020E,
    wmfOffsetWindowOrg = 0x020F,
    wmfOffsetViewportOrg = 0x0211,
    wmfLineTo = 0x0213,
    wmfMoveTo = 0x0214,
    wmfCreatePenIndirect = 0x02FA,
    wmfCreateFontIndirect = 0x02FB,
    wmfCreateBrushIndirect = 0x02FC,
    wmfPolygon = 0x0324,
    wmfPolyline = 0x0325,
    wmfScaleWindowExt = 0x0410,
    wmfScaleViewportExt = 0x0412,
    wmfExcludeClipRect = 0x0415,
    wmfIntersectClipRect = 0x0416,
    wmfEllipse = 0x0418,
    wmfRectangle = 0x041B,
    wmfSetPixel = 0x041F,
    wmfTextOut = 0x0521,
    wmfPolyPolygon = 0x0538,
    wmfRoundRect = 0x061C,
    wmfPatBlt = 0x061D,
    wmfCreateRegion = 0x06FF,
    wmfArc = 0x0817,
    wmfPie = 0x081A,
    wmfChord = 0x0830,
    wmfDibBitBlt = 0x0940,
    wmfExtTextOut = 0x0A32,
    wmfDibStretchBlt = 0x0B41,
    wmfSetDibToDev = 0x0D33,
    wmfStretchDib = 0x0F43,
};

[[noreturn]] void Fail(const std::string& why)
{
    throw EImageError("WMF: " + why);
}

TMetaPoint Point(double x, double y)
{
    return {x, y};
}

// The points of a polygon or polyline: count pairs (x, y) from at.
std::vector<TMetaPoint> Points(const TRecordFields& f, std::size_t at, std::size_t count)
{
    f.At(at, count * 4); // all there, or the record is skipped
    std::vector<TMetaPoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(Point(f.S16(at + i * 4), f.S16(at + i * 4 + 2)));
    return points;
}

// A rectangle stored bottom, right, top, left from at.
std::pair<TMetaPoint, TMetaPoint> Box(const TRecordFields& f, std::size_t at)
{
    // The result is (left, top) then (right, bottom), read back from the reversed storage.
    return {Point(f.S16(at + 6), f.S16(at + 4)), Point(f.S16(at + 2), f.S16(at))};
}

TMetaObject Font(const TRecordFields& f)
{
    TMetaObject object = MetaFontObject(f, 0, 2);
    LOGFONT& log = object.Font.Log;
    std::vector<std::uint8_t> face;
    // The face name starts at byte 18. It ends at a zero byte, after 32 bytes or at the end of the
    // record, whichever comes first.
    for (std::size_t at = 18; at < f.Size() && at < 18 + 32 && f.U8(at) != 0; ++at)
        face.push_back(f.U8(at));
    // Decoded with the charset that the font itself asks for.
    log.lfFaceName = MetafileAnsiText(face, log.lfCharSet);
    return object;
}

// A blit's bitmap: the rest of the record from at, or none for the form
// of the record that carries only a raster operation.
void Blit(TMetafilePlayer& player, const TRecordFields& f, std::size_t bitmapAt, DWORD rop, TMetaPoint a, TMetaPoint b,
          TRect src, bool fromBottom)
{
    // Blit records without a bitmap end before bitmapAt.
    if (bitmapAt >= f.Size()) {
        player.PatBlt(a, b, rop);
        return;
    }
    // fromBottom is passed through unchanged; StretchDib and SetDibToDev are the callers that pass
    // true.
    DrawMetaBitmap(player, DecodeMetafileBitmap(f.Span(bitmapAt, f.Size() - bitmapAt)), a, b, src, rop, fromBottom);
}

void PlayOne(const TMetafilePicture& picture, const TMetaRecord& record, TMetafilePlayer& player)
{
    const TRecordFields f(picture.Fields(record), "WMF");
    // New objects go into the first free slot the player reports, since SelectObject and
    // DeleteObject refer to them by index. With no free slot, the object is dropped.
    const auto newObject = [&](TMetaObject object) {
        if (const std::optional<std::size_t> slot = player.FirstFreeSlot())
            player.CreateObject(*slot, std::move(object));
    };
    switch (record.Type) {
    case wmfSaveDC: player.SaveDC(); break;
    case wmfRestoreDC: player.RestoreDC(f.S16(0)); break;
    case wmfSetBkMode: player.SetBkMode(f.U16(0)); break;
    case wmfSetMapMode: player.SetMapMode(f.U16(0)); break;
    case wmfSetROP2: player.SetROP2(f.U16(0)); break;
    case wmfSetPolyFillMode: player.SetPolyFillMode(f.U16(0)); break;
    case wmfSetTextAlign: player.SetTextAlign(f.U16(0)); break;
    case wmfSetBkColor: player.SetBkColor(f.U32(0)); break;
    case wmfSetTextColor: player.SetTextColor(f.U32(0)); break;
    // Two-argument records store y before x, so x is read at offset 2 and y at 0.
    case wmfSetWindowOrg: player.SetWindowOrg(Point(f.S16(2), f.S16(0))); break;
    case wmfSetWindowExt: player.SetWindowExt(Point(f.S16(2), f.S16(0))); break;
    case wmfSetViewportOrg: player.SetViewportOrg(Point(f.S16(2), f.S16(0))); break;
    case wmfSetViewportExt: player.SetViewportExt(Point(f.S16(2), f.S16(0))); break;
    case wmfOffsetWindowOrg: player.OffsetWindowOrg(Point(f.S16(2), f.S16(0))); break;
    case wmfOffsetViewportOrg: player.OffsetViewportOrg(Point(f.S16(2), f.S16(0))); break;
    // The four fields are passed from offset 6 down to 0, undoing the last-first storage.
    case wmfScaleWindowExt: player.ScaleWindowExt(f.S16(6), f.S16(4), f.S16(2), f.S16(0)); break;
    case wmfScaleViewportExt: player.ScaleViewportExt(f.S16(6), f.S16(4), f.S16(2), f.S16(0)); break;
    case wmfMoveTo: player.MoveTo(Point(f.S16(2), f.S16(0))); break;
    case wmfLineTo: player.LineTo(Point(f.S16(2), f.S16(0))); break;
    case wmfExcludeClipRect: {
        const auto [a, b] = Box(f, 0);
        player.ExcludeClipRect(a, b);
        break;
    }
    case wmfIntersectClipRect: {
        const auto [a, b] = Box(f, 0);
        player.IntersectClipRect(a, b);
        break;
    }
    case wmfSelectClipRegion: player.ResetClip(); break; // regions are not kept
    case wmfRectangle: {
        const auto [a, b] = Box(f, 0);
        player.Rectangle(a, b);
        break;
    }
    case wmfEllipse: {
        const auto [a, b] = Box(f, 0);
        player.Ellipse(a, b);
        break;
    }
    case wmfRoundRect: {
        // The corner size fills offsets 0 to 3, height then width, so the box starts at 4.
        const auto [a, b] = Box(f, 4);
        player.RoundRect(a, b, Point(f.S16(2), f.S16(0)));
        break;
    }
    case wmfArc:
    case wmfPie:
    case wmfChord: {
        // The end point fills offsets 0 to 3 and the start point 4 to 7, so the box starts at 8.
        const auto [a, b] = Box(f, 8);
        const auto kind = record.Type == wmfArc   ? TMetafilePlayer::TArcKind::Arc
                          : record.Type == wmfPie ? TMetafilePlayer::TArcKind::Pie
                                                  : TMetafilePlayer::TArcKind::Chord;
        player.Arc(kind, a, b, Point(f.S16(6), f.S16(4)), Point(f.S16(2), f.S16(0)));
        break;
    }
    // The 32-bit colour comes first, then y at 4 and x at 6.
    case wmfSetPixel: player.SetPixel(Point(f.S16(6), f.S16(4)), f.U32(0)); break;
    // The 16-bit point count is followed by the points at offset 2.
    case wmfPolygon: player.Polygon(Points(f, 2, f.U16(0))); break;
    case wmfPolyline: player.Polyline(Points(f, 2, f.U16(0))); break;
    case wmfPolyPolygon: {
        const std::size_t count = f.U16(0);
        // The per-figure counts take count 16-bit fields from offset 2, and all the points follow
        // them. With counts 3 and 4, the first figure reads from 6 and the second from 6 + 12 =
        // 18.
        std::size_t at = 2 + count * 2;
        std::vector<std::vector<TMetaPoint>> figures;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t points = f.U16(2 + i * 2);
            figures.push_back(Points(f, at, points));
            at += points * 4;
        }
        player.PolyPolygon(figures);
        break;
    }
    case wmfTextOut: {
        const std::size_t length = f.U16(0);
        // The string is padded to an even length before y and x: a length of 5 gives after = 8,
        // with y at 8 and x at 10.
        const std::size_t after = 2 + ((length + 1) & ~std::size_t(1));
        const std::string text = MetafileAnsiText(f.Span(2, length), player.FontCharset());
        player.TextOut(Point(f.S16(after + 2), f.S16(after)), text, 0, std::nullopt);
        break;
    }
    case wmfExtTextOut: {
        const std::size_t length = f.U16(4);
        const UINT options = f.U16(6);
        std::optional<std::pair<TMetaPoint, TMetaPoint>> rect;
        std::size_t at = 8;
        // The rectangle is present only when one of these flags is set, and it moves the text from
        // offset 8 to 16. Unlike the other rectangles, it is stored left, top, right, bottom.
        if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
            rect = std::pair{Point(f.S16(8), f.S16(10)), Point(f.S16(12), f.S16(14))};
            at = 16;
        }
        const std::string text = MetafileAnsiText(f.Span(at, length), player.FontCharset());
        player.TextOut(Point(f.S16(2), f.S16(0)), text, options, rect);
        break;
    }
    case wmfSelectObject: player.SelectObject(f.U16(0)); break;
    case wmfDeleteObject: player.DeleteObject(f.U16(0)); break;
    case wmfCreatePenIndirect: {
        TMetaObject pen;
        pen.Kind = TMetaObject::TKind::Pen;
        // Style is at 0. The width comes from the x of the width point at 2, made positive; its y
        // at 4 is unused. The 32-bit colour follows at 6.
        pen.Pen = {f.U16(0), double(std::abs(f.S16(2))), f.U32(6)};
        newObject(std::move(pen));
        break;
    }
    case wmfCreateBrushIndirect: {
        TMetaObject brush;
        brush.Kind = TMetaObject::TKind::Brush;
        brush.Brush.Style = f.U16(0);
        brush.Brush.Colour = f.U32(2);
        brush.Brush.Hatch = f.U16(6);
        if (brush.Brush.Style == 3 /* a device-dependent pattern */)
            brush.Brush.Style = BS_SOLID;
        newObject(std::move(brush));
        break;
    }
    case wmfDibCreatePatternBrush: {
        TMetaObject brush;
        brush.Kind = TMetaObject::TKind::Brush;
        brush.Brush.Style = BS_PATTERN;
        // A bitmap that fails to decode leaves a plain brush instead of failing the whole picture.
        try {
            if (f.U16(0) != 3) // style 3 carries a device-dependent bitmap
                brush.Brush.Pattern =
                    std::make_shared<const TSurface>(DecodeMetafileBitmap(f.Span(4, f.Size() - 4)).Picture);
        } catch (const EImageError&) {
            brush.Brush.Colour = 0x808080; // the slot is still taken
        }
        newObject(std::move(brush));
        break;
    }
    case wmfCreatePatternBrush: {
        TMetaObject brush;
        brush.Kind = TMetaObject::TKind::Brush;
        // This record's bitmap is not read; the brush only fills its slot with a fixed colour.
        brush.Brush.Colour = 0x808080;
        newObject(std::move(brush));
        break;
    }
    case wmfCreateFontIndirect: newObject(Font(f)); break;
    case wmfCreatePalette:
    // Palettes and regions are not drawn but still take a slot, so object indexes match the
    // file's.
    case wmfCreateRegion: newObject({}); break;
    case wmfPatBlt:
        // The rop is at 0, then height, width, y and x; the second corner is the first plus the
        // width and height.
        player.PatBlt(Point(f.S16(10), f.S16(8)), Point(f.S16(10) + f.S16(6), f.S16(8) + f.S16(4)), f.U32(0));
        break;
    case wmfStretchDib: {
        // The source fields at 6 to 13 and the destination fields at 14 to 21 are each stored
        // height, width, y, x, and the bitmap starts at 22.
        const TMetaPoint a = Point(f.S16(20), f.S16(18));
        Blit(player, f, 22, f.U32(0), a, Point(a.X + f.S16(16), a.Y + f.S16(14)),
             SourceRect(f.S16(12), f.S16(10), f.S16(8), f.S16(6)), true);
        break;
    }
    case wmfDibStretchBlt: {
        const std::size_t at = record.Size == 22 ? 6 : 4; // the form without a bitmap has a spare field
        // Size 22 is exactly the rop, the spare field and eight 16-bit fields, with no bitmap
        // behind them.
        const TMetaPoint a = Point(f.S16(at + 14), f.S16(at + 12));
        Blit(player, f, at + 16, f.U32(0), a, Point(a.X + f.S16(at + 10), a.Y + f.S16(at + 8)),
             SourceRect(f.S16(at + 6), f.S16(at + 4), f.S16(at + 2), f.S16(at)), false);
        break;
    }
    case wmfDibBitBlt: {
        // Size 18 is the form without a bitmap: rop, spare field and six fields. The one width and
        // height serve both source and destination.
        const std::size_t at = record.Size == 18 ? 6 : 4;
        const TMetaPoint a = Point(f.S16(at + 10), f.S16(at + 8));
        const int width = f.S16(at + 6), height = f.S16(at + 4);
        Blit(player, f, at + 12, f.U32(0), a, Point(a.X + width, a.Y + height),
             SourceRect(f.S16(at + 2), f.S16(at), width, height), false);
        break;
    }
    case wmfSetDibToDev: {
        const TMetaPoint a = Point(f.S16(16), f.S16(14));
        const int width = f.S16(12), height = f.S16(10);
        // This record has no raster-operation field, so it copies with SRCCOPY. Its bitmap starts
        // after nine 16-bit fields, at 18.
        Blit(player, f, 18, SRCCOPY, a, Point(a.X + width, a.Y + height), SourceRect(f.S16(8), f.S16(6), width, height),
             true);
        break;
    }
    default: break; // palettes, escapes and the rest draw nothing here
    }
}

} // namespace

TMetafilePicture ReadWmf(std::span<const std::uint8_t> data)
{
    // Only the record layout is checked here. Records are kept as offsets into a copy of the data
    // and decoded when played.
    const TByteReader r(data, "WMF");
    TMetafilePicture picture;
    picture.Kind = TMetafileKind::Wmf;
    std::size_t at = 0;
    std::optional<TRect> frame;
    int unitsPerInch = 0;
    // Placeable header: the key at 0, the frame as left, top, right, bottom at 6 to 13, and units
    // per inch at 14. Offsets 4 and 5 are skipped.
    if (r.Has(0, 4) && r.U32(0) == kPlaceableKey) {
        const auto s16 = [&](std::size_t offset) { return int(std::int16_t(r.U16(offset))); };
        frame = TRect{s16(6), s16(8), s16(10), s16(12)};
        unitsPerInch = r.U16(14);
        at = kPlaceableSize;
    }
    if (!r.Has(at, kHeaderSize))
        Fail("file is truncated");
    const int type = r.U16(at), headerWords = r.U16(at + 2);
    // The header must be type 1 or 2 and give its own size as 9 words.
    if ((type != 1 && type != 2) || headerWords != kHeaderSize / 2)
        Fail("not a metafile (no header)");
    // The header's object count becomes the player's slot count in WmfSetup.
    picture.ObjectSlots = r.U16(at + 10);
    at += kHeaderSize;
    std::optional<TPoint> windowOrg, windowExt;
    while (at < data.size()) {
        if (!r.Has(at, kRecordHeader))
            Fail("file is truncated");
        // Record sizes are in 16-bit words; doubling in 64 bits keeps a huge count from wrapping
        // before the checks.
        const std::uint64_t bytes = std::uint64_t(r.U32(at)) * 2;
        const std::uint16_t function = r.U16(at + 4);
        // Record numbers in messages start at 1.
        if (bytes < kRecordHeader)
            Fail("record " + std::to_string(picture.Records.size() + 1) + " is too small");
        if (bytes > data.size() - at)
            Fail("record " + std::to_string(picture.Records.size() + 1) + " runs past the end of the file");
        // The end-of-file record stops reading; it is not stored, and any bytes after it are
        // ignored.
        if (function == wmfEof)
            break;
        // Offset points past the 6-byte record header, and Size counts only the argument bytes.
        const TMetaRecord record{function, at + kRecordHeader, std::size_t(bytes) - kRecordHeader};
        // Without a placeable header the first window the records set is the frame.
        if ((function == wmfSetWindowOrg || function == wmfSetWindowExt) && record.Size >= 4) {
            std::optional<TPoint>& kept = function == wmfSetWindowOrg ? windowOrg : windowExt;
            // Only the first of each is kept, and only from records holding both arguments.
            if (!kept)
                kept = TPoint{std::int16_t(r.U16(record.Offset + 2)), std::int16_t(r.U16(record.Offset))};
        }
        picture.Records.push_back(record);
        at += std::size_t(bytes);
    }
    // A placeable frame of zero width or height counts as none.
    if (!frame || frame->Width() == 0 || frame->Height() == 0) {
        if (!windowExt || windowExt->X == 0 || windowExt->Y == 0)
            Fail("the picture has no size (no placeable header and no window extent)");
        const TPoint org = windowOrg.value_or(TPoint{});
        // A negative window extent gives a frame running right to left or bottom to top.
        frame = TRect{org.X, org.Y, org.X + windowExt->X, org.Y + windowExt->Y};
        // A frame taken from the window is read at 96 units per inch, so one unit becomes one
        // pixel.
        unitsPerInch = 96;
    }
    picture.Frame = *frame;
    // A placeable header giving 0 units per inch falls back to 1440. A frame 2880 units wide at
    // 1440 per inch gives 2880 * 96 / 1440 = 192 pixels before FitNaturalSize.
    const double perInch = unitsPerInch > 0 ? unitsPerInch : 1440;
    const TSize size =
        FitNaturalSize("WMF", std::abs(frame->Width()) * 96.0 / perInch, std::abs(frame->Height()) * 96.0 / perInch);
    picture.Width = size.cx;
    picture.Height = size.cy;
    // The picture owns a copy of the bytes, so the records' offsets stay valid after data goes
    // away.
    picture.Bytes.assign(data.begin(), data.end());
    return picture;
}

TMetafilePlayer::TSetup WmfSetup(const TMetafilePicture& picture, const TRect& target)
{
    // The records map their window onto the frame; the frame fills the target.
    const TRect& frame = picture.Frame;
    // Absolute sizes: a frame with a negative extent maps onto a positive viewport, which flips
    // the drawing.
    const double width = std::abs(frame.Width()), height = std::abs(frame.Height());
    TMetafilePlayer::TSetup setup;
    setup.FixedViewport = true;
    setup.MapMode = MM_ANISOTROPIC;
    setup.WindowOrg = {double(frame.Left), double(frame.Top)};
    setup.WindowExt = {double(frame.Width()), double(frame.Height())};
    setup.ViewportExt = {width, height};
    // A frame 2880 by 1440 drawn into a 192 by 96 target scales device units by 192/2880 in x and
    // 96/1440 in y, then moves them to the target's top-left.
    setup.DeviceToOutput = {target.Width() / width, 0, 0, target.Height() / height, double(target.Left),
                            double(target.Top)};
    // This is the slot count from the file header, the table that CreateObject fills.
    setup.ObjectSlots = picture.ObjectSlots;
    return setup;
}

void PlayWmfRecord(const TMetafilePicture& picture, const TMetaRecord& record, TMetafilePlayer& player)
{
    PlayOne(picture, record, player);
}

} // namespace tovrel
