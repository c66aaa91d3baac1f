/*
 * Wraps a bitmap handle together with the surface holding its pixels and a canvas drawing into it.
 * Every change of pixels or size builds a new surface, and SetSurface turns it into a new handle
 * through Adopt. Adopt reselects the handle into the canvas's memory context, if there is one, and
 * frees the old handle. Registered BMP files are kept in a locked table under upper-case names and
 * decoded through a memory stream when loaded by name.
 */
#include "platform/vcl/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SurfaceDrawing.h"
#include "platform/gdi/codecs/BmpCodec.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Streams.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace tovrel {

namespace {

struct TResourceTable {
    std::mutex Lock;
    std::map<std::string, std::vector<std::uint8_t>> Files; // upper-case names
};

// A function-local static, so the table is built on first use.
TResourceTable& Resources()
{
    static TResourceTable table;
    return table;
}

} // namespace

void RegisterBitmapResource(const std::string& name, std::span<const std::uint8_t> bmpFile)
{
    TResourceTable& table = Resources();
    std::lock_guard lock(table.Lock);
    // Stored upper-case, so lookups ignore case; a second registration under the same name
    // replaces the first.
    table.Files[UpperCase(name)] = std::vector<std::uint8_t>(bmpFile.begin(), bmpFile.end());
}

// The canvas of a bitmap: a memory context with the bitmap selected.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    ~TBitmapCanvas() override
    {
        // The canvas's handle is cleared before the context is deleted, so it never keeps a dead
        // context.
        if (HDC dc = HandleIfCreated()) {
            SetHandle(nullptr);
            DeleteDC(dc);
        }
    }
    void Reselect()
    {
        // With no bitmap the stock bitmap is selected instead, so the context never holds a
        // released handle.
        if (dc_)
            SelectObject(dc_, bitmap_.handle_ ? bitmap_.handle_ : StockBitmap());
    }

protected:
    void CreateHandle() override
    {
        dc_ = CreateCompatibleDC(nullptr);
        SetHandle(dc_);
        Reselect();
    }

private:
    HDC HandleIfCreated() const { return dc_; }
    TBitmap& bitmap_;
    HDC dc_ = nullptr;
};

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format)
{
    SetSize(width, height);
}

TBitmap::~TBitmap()
{
    // The canvas, and with it its context, goes first so the bitmap is not selected in a live
    // context when deleted.
    canvas_.reset();
    if (handle_)
        DeleteObject(handle_);
}

void TBitmap::Adopt(HBITMAP bitmap)
{
    HBITMAP old = handle_;
    handle_ = bitmap;
    object_ = bitmap ? FindBitmap(bitmap) : nullptr;
    surface_ = object_ ? &object_->Surface() : nullptr;
    if (surface_)
        format_ = surface_->PixelFormat();
    // The new handle is selected before the old one is deleted, so the deleted one is never
    // selected.
    if (canvas_)
        static_cast<TBitmapCanvas*>(canvas_.get())->Reselect();
    if (old)
        DeleteObject(old);
}

void TBitmap::SetSurface(const TSurface& surface)
{
    format_ = surface.PixelFormat();
    Adopt(CreateBitmapOf(surface));
    Changed();
}

void TBitmap::SetSize(int width, int height)
{
    // Negative sizes become 0.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    TSurface resized(width, height, format_);
    if (surface_) {
        const int rows = std::min(height, surface_->Height());
        // Example: 100×50 at 3 bytes per pixel resized to 80×60 copies 50 rows of 80 × 3 = 240
        // bytes; rows 50 to 59 stay as the new surface made them.
        const std::size_t bytes = std::size_t(std::min(width, surface_->Width()) * surface_->BytesPerPixel());
        // An empty side has no rows to copy (and null scan lines).
        for (int y = 0; bytes > 0 && y < rows; ++y)
            std::memcpy(resized.ScanLine(y), surface_->ScanLine(y), bytes);
    }
    SetSurface(resized);
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == format_)
        return;
    if (!surface_) {
        // With no pixels yet, the format is only recorded for the next SetSize.
        format_ = format;
        return;
    }
    SetSurface(ConvertSurface(*surface_, format));
}

std::uint8_t* TBitmap::ScanLine(int y)
{
    // An empty bitmap has no scan lines, so any y throws.
    if (!surface_ || y < 0 || y >= surface_->Height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    return surface_->ScanLine(y);
}

TCanvas* TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TBitmapCanvas>(*this);
    return canvas_.get();
}

void TBitmap::SetHandle(HBITMAP bitmap)
{
    if (bitmap == handle_)
        return;
    // A non-null handle must be a known bitmap before it is adopted.
    if (bitmap && !FindBitmap(bitmap))
        throw EInvalidGraphic("Invalid bitmap handle");
    Adopt(bitmap);
    Changed();
}

HBITMAP TBitmap::ReleaseHandle()
{
    HBITMAP released = handle_;
    // The caller now owns the handle; this bitmap will not delete it.
    handle_ = nullptr;
    object_.reset();
    surface_ = nullptr;
    if (canvas_)
        static_cast<TBitmapCanvas*>(canvas_.get())->Reselect();
    Changed();
    return released;
}

void TBitmap::SetTransparentMode(TTransparentMode mode)
{
    if (mode == transparentMode_)
        return;
    transparentMode_ = mode;
    // Back to tmAuto, the stored colour is dropped.
    if (mode == tmAuto)
        transparentColor_ = clDefault;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (transparentMode_ == tmFixed)
        return transparentColor_;
    if (Empty())
        return clDefault;
    // In auto mode, the first pixel of scan line Height() - 1, read as blue, green, red.
    const std::uint8_t* p = surface_->ScanLine(Height() - 1);
    return TColor(RGB(p[2], p[1], p[0]));
}

void TBitmap::SetTransparentColor(TColor color)
{
    transparentColor_ = color;
    // clDefault switches to auto mode; any other colour fixes it.
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r)
{
    HDC dst = canvas.Handle();
    HDC src = Canvas()->Handle();
    // Nothing is drawn when either side has no handle or the bitmap is empty.
    if (!dst || !src || Empty())
        return;
    if (Transparent()) {
        // The whole bitmap is stretched into r, skipping pixels of the transparent colour.
        TransparentBlt(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, Width(), Height(),
                       ColorToRGB(TransparentColor()));
        return;
    }
    SetStretchBltMode(dst, COLORONCOLOR);
    StretchBlt(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, Width(), Height(), canvas.CopyMode);
}

void TBitmap::LoadFromStream(TStream& stream)
{
    const std::vector<std::uint8_t> bytes = stream.ReadAll();
    try {
        SetSurface(DecodeBmp(bytes));
    } catch (const std::exception& error) {
        throw EInvalidGraphic(std::string("Bitmap image is not valid: ") + error.what());
    }
}

void TBitmap::SaveToStream(TStream& stream)
{
    // An empty bitmap writes no bytes at all.
    if (Empty())
        return;
    TBmpWriteOptions options;
    // Only pf32bit is saved at 32 bits; every other format is written as 24-bit.
    options.BitsPerPixel = format_ == TPixelFormat::pf32bit ? 32 : 24;
    const std::vector<std::uint8_t> bytes = EncodeBmp(*surface_, options);
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
}

void TBitmap::LoadFromResourceName(const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    {
        TResourceTable& table = Resources();
        std::lock_guard lock(table.Lock);
        const auto it = table.Files.find(UpperCase(name));
        if (it == table.Files.end())
            throw EResNotFound("Resource " + name + " not found");
        // Copied under the lock so decoding runs without it.
        bytes = it->second;
    }
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    // Rewound so LoadFromStream reads from the first byte.
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TBitmap::Assign(const TPersistent* source)
{
    const auto* bitmap = dynamic_cast<const TBitmap*>(source);
    if (!bitmap) {
        // A null source empties the bitmap; any other non-bitmap source goes to TGraphic::Assign.
        if (!source) {
            Adopt(nullptr);
            Changed();
            return;
        }
        TGraphic::Assign(source);
        return;
    }
    if (bitmap == this)
        return;
    transparentMode_ = bitmap->transparentMode_;
    transparentColor_ = bitmap->transparentColor_;
    SetTransparent(bitmap->Transparent());
    format_ = bitmap->format_;
    // Copying a bitmap with no pixels releases this one's handle.
    if (bitmap->surface_)
        SetSurface(*bitmap->surface_);
    else
        Adopt(nullptr);
}

} // namespace tovrel
