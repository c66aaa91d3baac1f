// TskBitmap with the component framework: canvases, its bitmaps, graphics and
// pictures, bitmap resources and streams.
#include "platform/gdi/Gdi.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Picture.h"
#include "platform/vcl/Streams.h"
#include "skin/draw/SkinBitmap.h"

#include <cstring>
#include <sstream>

namespace tovrel {

// Each canvas overload dereferences the canvas and forwards its handle to the matching handle
// overload.
void TskBitmap::Draw(TCanvas* canvas, int x, int y)
{
    Draw(canvas->Handle(), x, y);
}
void TskBitmap::Draw(TCanvas* canvas, int x, int y, TRect srcRect)
{
    Draw(canvas->Handle(), x, y, srcRect);
}
void TskBitmap::Draw(TCanvas* canvas, TRect dstRect)
{
    Draw(canvas->Handle(), dstRect);
}
void TskBitmap::Draw(TCanvas* canvas, TRect dstRect, TRect srcRect)
{
    Draw(canvas->Handle(), dstRect, srcRect);
}
void TskBitmap::Tile(TCanvas* canvas, TRect dstRect, TRect srcRect)
{
    Tile(canvas->Handle(), dstRect, srcRect);
}
void TskBitmap::TileClip(TCanvas* canvas, TRect dstRect, TRect dstClip, TRect srcRect)
{
    TileClip(canvas->Handle(), dstRect, dstClip, srcRect);
}

void TskBitmap::Assign(const TBitmap* source)
{
    // 32-bit sections keep their alpha; everything else is made opaque.
    if (source != nullptr)
        AssignBitmap(source->Handle());
}

void TskBitmap::Assign(const TGraphic* source)
{
    if (source == nullptr)
        return;
    // A bitmap takes the bitmap path and keeps a 32-bit section's alpha. Other graphics are drawn
    // and then made opaque.
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        Assign(bitmap);
        return;
    }
    // DrawGraphic works at FWidth × FHeight, so the size must be set first. A graphic with no area
    // leaves the bitmap empty.
    SetSize(source->Width(), source->Height());
    if (Empty())
        return;
    DrawGraphic(source, Rect(0, 0, FWidth, FHeight));
    // Every pixel becomes opaque, including any the graphic did not cover.
    SetAlpha(255);
}

void TskBitmap::Assign(const TPicture* source)
{
    if (source == nullptr)
        return;
    // A picture holding a bitmap goes to CopyBitmap rather than to Assign(const TBitmap*).
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source->Graphic()))
        CopyBitmap(bitmap->Handle(), false);
    else
        Assign(source->Graphic());
}

void TskBitmap::AssignTo(TBitmap* dest)
{
    if (dest == nullptr)
        return;
    // The destination is forced to 32 bits and to this size before the draw at (0, 0).
    dest->SetPixelFormat(TPixelFormat::pf32bit);
    dest->SetSize(FWidth, FHeight);
    if (!Empty() && !dest->Empty())
        Draw(dest->Canvas(), 0, 0);
}

void TskBitmap::AssignTo(TPicture* dest)
{
    if (dest != nullptr)
        AssignTo(dest->Bitmap());
}

void TskBitmap::AssignTo(TClipboard* dest)
{
    if (dest == nullptr)
        return;
    // The clipboard is filled through a temporary 32-bit bitmap.
    TBitmap copy;
    AssignTo(&copy);
    dest->Assign(copy);
}

void TskBitmap::DrawGraphic(const TGraphic* graphic, TRect dstRect)
{
    if (graphic == nullptr || Empty())
        return;
    // Red and blue are both 0xFF, so the value reads the same in TColor and TskColor order.
    // SameRgb ignores its zero alpha.
    constexpr TskColor kMagenta = 0x00FF00FF;
    TBitmap scratch(FWidth, FHeight, TPixelFormat::pf32bit);
    TCanvas* canvas = scratch.Canvas();
    canvas->Brush()->SetColor(TColor(RGB(255, 0, 255)));
    // The fill goes one pixel past each side, so the whole scratch surface starts as magenta.
    canvas->FillRect(Rect(-1, -1, FWidth + 1, FHeight + 1));
    canvas->StretchDraw(dstRect, const_cast<TGraphic*>(graphic));
    for (int y = 0; y < FHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(scratch.ScanLine(y));
        for (int x = 0; x < FWidth; ++x) {
            TskColor p;
            // Each scanline pixel is 4 bytes in B, G, R, A order, the TskColor memory layout, and
            // it is copied with its alpha byte.
            std::memcpy(&p, row + 4 * x, 4);
            // Only pixels the graphic changed from magenta are written, so the rest keep this
            // bitmap's values. A graphic pixel that is exactly magenta is skipped as well.
            if (!SameRgb(p, kMagenta))
                Pixel(x, y) = p;
        }
    }
}

void TskBitmap::LoadFromResource(const std::string& name)
{
    TBitmap resource;
    try {
        resource.LoadFromResourceName(name);
    } catch (const EResNotFound&) {
        return;
    }
    Assign(&resource);
}

namespace {

// The rest of a framework stream as a standard one; the framework stream then
// moves past what was read.
template <class Fn> void ReadThrough(TStream& stream, Fn read)
{
    // The whole remainder is copied into memory before the read. For example, with 1000 bytes left
    // and a loader that uses 600, the position ends at start + 600.
    const std::int64_t start = stream.Position();
    const std::int64_t left = stream.Size() - start;
    std::string bytes(std::size_t(left > 0 ? left : 0), '\0');
    if (!bytes.empty())
        stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    std::istringstream in(bytes);
    try {
        read(in);
    } catch (...) {
        // On failure the framework stream is put back at start before the rethrow.
        stream.SetPosition(start);
        throw;
    }
    const auto used = in.tellg();
    // A negative tellg, as after a read that failed at the end, is counted as consuming every
    // byte.
    stream.SetPosition(start + (used < 0 ? std::int64_t(bytes.size()) : std::int64_t(used)));
}

} // namespace

void TskBitmap::SaveToStream(TStream& stream) const
{
    // The image is serialized into memory first, then written with a single WriteBuffer.
    std::ostringstream out;
    SaveToStream(out);
    const std::string bytes = out.str();
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
}

void TskBitmap::LoadFromStream(TStream& stream)
{
    ReadThrough(stream, [this](std::istream& in) { LoadFromStream(in); });
}

void TskBitmap::LoadFromPcxStream(TStream& stream)
{
    // Here the PCX palette seek runs in the in-memory copy, so the trailer is the last 769 bytes
    // of the framework stream from the current position.
    ReadThrough(stream, [this](std::istream& in) { LoadFromPcxStream(in); });
}

} // namespace tovrel
