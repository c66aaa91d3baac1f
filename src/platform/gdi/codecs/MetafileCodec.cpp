/*
 * Holds the pieces both metafile kinds share, and the playing and rendering built on them.
 * PlayMetafile picks the setup and record player by kind and runs every record in file order
 * through one player, so objects, transforms and clips set by earlier records apply to later ones.
 * A record that raises EImageError is skipped and the next one is played. RenderMetafile plays
 * onto a white 24-bit bitmap and returns its pixels. DecodeWmf and DecodeEmf read first, then
 * render at the natural size.
 */
#include "platform/gdi/codecs/MetafileCodec.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/codecs/BmpCodec.h"
#include "platform/gdi/codecs/MetafileFormats.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tovrel {

namespace {

// A metafile's own size can be anything its writer liked (logical units of
// any scale); on screen it is kept to this many pixels a side.
constexpr double kMaxNaturalSide = 4096;

} // namespace

float TRecordFields::F32(std::size_t at) const
{
    // The record's four bytes are reinterpreted as a float, not converted from an integer.
    return std::bit_cast<float>(U32(at));
}

TMetaBitmap DecodeMetafileBitmap(std::span<const std::uint8_t> dib)
{
    const TByteReader header(dib, "BMP");
    const std::uint32_t headerSize = header.U32(0);
    // A 12-byte info header is the old core form with a 16-bit height at 6. Larger headers hold a
    // 32-bit height at 8, and a positive height means rows are stored bottom-up.
    const int height = headerSize == 12 ? int(std::int16_t(header.U16(6))) : int(std::int32_t(header.U32(8)));
    return {DecodeDib(dib, height).Picture, height > 0};
}

void DrawMetaBitmap(TMetafilePlayer& player, const TMetaBitmap& bitmap, TMetaPoint a, TMetaPoint b, TRect src,
                    DWORD rop, bool fromBottom)
{
    if (fromBottom && bitmap.BottomUp) {
        const int height = bitmap.Picture.Height();
        // The source rows are counted from the other edge. With height 100, rows 10 to 30 from the
        // bottom become rows 70 to 90 from the top.
        src = {src.Left, height - src.Bottom, src.Right, height - src.Top};
    }
    player.DrawPicture(bitmap.Picture, a, b, src, rop);
}

TRect SourceRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
{
    // Each edge is summed in 64 bits first and only then held within ±2^30, so huge file values
    // cannot overflow int.
    const auto cut = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30)); };
    return {cut(x), cut(y), cut(x + width), cut(y + height)};
}

TMetaObject MetaFontObject(const TRecordFields& f, std::size_t at, std::size_t numberSize)
{
    const auto number = [&](std::size_t i) -> std::int32_t {
        const std::size_t where = at + i * numberSize;
        return numberSize == 2 ? f.S16(where) : f.S32(where);
    };
    TMetaObject object;
    object.Kind = TMetaObject::TKind::Font;
    LOGFONT& log = object.Font.Log;
    log.lfHeight = number(0);
    log.lfWidth = number(1);
    log.lfEscapement = number(2);
    log.lfOrientation = number(3);
    log.lfWeight = number(4);
    const std::size_t flags = at + 5 * numberSize;
    log.lfItalic = f.U8(flags);
    log.lfUnderline = f.U8(flags + 1);
    log.lfStrikeOut = f.U8(flags + 2);
    log.lfCharSet = f.U8(flags + 3);
    return object;
}

TSize FitNaturalSize(const char* format, double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0.5 || height < 0.5)
        throw EImageError(std::string(format) + ": the picture has no size");
    // Only shrinking is done, never enlarging. An 8192 x 1024 picture gets 0.5 and comes out 4096
    // x 512.
    const double shrink = std::min(1.0, kMaxNaturalSide / std::max(width, height));
    // The floor of 1 keeps a very thin picture at least one pixel wide after shrinking.
    const TSize size{std::max(1, int(std::lround(width * shrink))), std::max(1, int(std::lround(height * shrink)))};
    CheckImageSize(format, size.cx, size.cy);
    return size;
}

void PlayMetafile(const TMetafilePicture& picture, HDC dc, const TRect& target)
{
    // An empty target, or a picture with no natural size, draws nothing.
    if (target.IsEmpty() || picture.Width < 1 || picture.Height < 1)
        return;
    const bool old = picture.Kind == TMetafileKind::Wmf;
    TMetafilePlayer player(dc, target, old ? WmfSetup(picture, target) : EmfSetup(picture, target));
    for (const TMetaRecord& record : picture.Records) {
        try {
            (old ? PlayWmfRecord : PlayEmfRecord)(picture, record, player);
        } catch (const EImageError&) {
            // short or damaged fields: this record draws nothing
        }
    }
}

TSurface RenderMetafile(const TMetafilePicture& picture, int width, int height)
{
    CheckImageSize(picture.Kind == TMetafileKind::Wmf ? "WMF" : "EMF", width, height);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        throw EImageError("metafile: no room for a picture of that size");
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // The bitmap is filled with white first, so everything the records leave undrawn is white.
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    PlayMetafile(picture, dc, {0, 0, width, height});
    // The original bitmap is put back before the DC is deleted, which frees the picture's bitmap
    // for deletion.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The surface is taken before the bitmap is deleted just below.
    TSurface surface = FindBitmap(bitmap)->Surface();
    DeleteObject(bitmap);
    return surface;
}

TSurface DecodeWmf(std::span<const std::uint8_t> data)
{
    const TMetafilePicture picture = ReadWmf(data);
    return RenderMetafile(picture, picture.Width, picture.Height);
}

TSurface DecodeEmf(std::span<const std::uint8_t> data)
{
    const TMetafilePicture picture = ReadEmf(data);
    return RenderMetafile(picture, picture.Width, picture.Height);
}

} // namespace tovrel
