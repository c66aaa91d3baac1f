// TskBitmap drawing: onto device contexts and other skin bitmaps, tiling and
// merging behind.
#include "platform/gdi/Gdi.h"
#include "skin/draw/BitmapStretch.h"
#include "skin/draw/PixelRoutines.h"
#include "skin/draw/SkinBitmap.h"

#include <algorithm>

namespace tovrel {

namespace {

TRect Shifted(TRect r, int dx, int dy)
{
    return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

TPoint WindowOrigin(HDC dc)
{
    // The pixel routines ignore the DC's mapping. Subtracting this origin turns logical
    // coordinates into pixel positions in the target bitmap.
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    return origin;
}

// Walks the tiles of srcRect's size over dstRect, column by column; each cell
// is cut at dstRect and then shows the top-left part of the source.
template <class Fn> void ForEachTile(TRect dstRect, TRect srcRect, Fn draw)
{
    const int tw = srcRect.Width(), th = srcRect.Height();
    if (tw == 0 || th == 0)
        return;
    // nx and ny round the tile counts up, and the loops run one step past them. For a width of 25
    // with tile 10, nx is 3: columns start at 0, 10 and 20, the last cut to 5 pixels. Column 30 is
    // empty and ends at once.
    const int nx = dstRect.Width() / tw + (dstRect.Width() % tw != 0 ? 1 : 0);
    const int ny = dstRect.Height() / th + (dstRect.Height() % th != 0 ? 1 : 0);
    if (nx < 0)
        return;
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            const TRect cell = IntersectRects(Rect(dstRect.Left + i * tw, dstRect.Top + j * th,
                                                   dstRect.Left + (i + 1) * tw, dstRect.Top + (j + 1) * th),
                                              dstRect);
            // Once a cell falls outside dstRect, the cells after it in that column do too.
            if (cell.IsEmpty())
                break;
            TRect source = srcRect;
            // For a cut cell of 5 x 10, the source becomes (Left, Top, Left + 5, Top + 10), the
            // top-left part of srcRect.
            if (cell.Width() < tw || cell.Height() < th)
                source = Rect(srcRect.Left, srcRect.Top, srcRect.Left + cell.Width(), srcRect.Top + cell.Height());
            draw(cell, source);
        }
    }
}

} // namespace

void TskBitmap::Draw(HDC dc, int x, int y)
{
    Draw(dc, x, y, Rect(0, 0, FWidth, FHeight));
}

void TskBitmap::Draw(HDC dc, int x, int y, TRect srcRect)
{
    Draw(dc, Rect(x, y, x + srcRect.Width(), y + srcRect.Height()), srcRect);
}

void TskBitmap::Draw(HDC dc, TRect dstRect)
{
    Draw(dc, dstRect, Rect(0, 0, FWidth, FHeight));
}

void TskBitmap::Draw(HDC dc, TRect dstRect, TRect srcRect)
{
    // A DC owned by a registered skin bitmap is drawn into its pixels with the bitmap-to-bitmap
    // routines, shifted by the window origin.
    if (TskBitmap* target = FindBitmapByDC(dc)) {
        const TPoint origin = WindowOrigin(dc);
        Draw(*target, Shifted(dstRect, -origin.X, -origin.Y), srcRect);
        return;
    }
    const TskPixelRoutines& t = PixelRoutines();
    // AlphaBlend wins over Transparent; with neither set the pixels are copied.
    auto routine = FAlphaBlend ? t.StretchToDCAlpha : FTransparent ? t.StretchToDCTransparent : t.StretchToDCCopy;
    routine(dc, dstRect.Left, dstRect.Top, dstRect.Width(), dstRect.Height(), *this, srcRect.Left, srcRect.Top,
            srcRect.Width(), srcRect.Height());
}

void TskBitmap::Draw(TskBitmap& target, int x, int y)
{
    Draw(target, x, y, Rect(0, 0, FWidth, FHeight));
}

void TskBitmap::Draw(TskBitmap& target, int x, int y, TRect srcRect)
{
    Draw(target, Rect(x, y, x + srcRect.Width(), y + srcRect.Height()), srcRect);
}

void TskBitmap::Draw(TskBitmap& target, TRect dstRect)
{
    Draw(target, dstRect, Rect(0, 0, FWidth, FHeight));
}

void TskBitmap::Draw(TskBitmap& target, TRect dstRect, TRect srcRect)
{
    const TskPixelRoutines& t = PixelRoutines();
    auto routine = FAlphaBlend ? t.StretchAlpha : FTransparent ? t.StretchTransparent : t.StretchCopy;
    // dstRect serves as both the destination and the clip rectangle.
    routine(target, dstRect, dstRect, srcRect, *this);
}

void TskBitmap::Tile(TskBitmap& target, TRect dstRect, TRect srcRect)
{
    ForEachTile(dstRect, srcRect, [&](TRect cell, TRect source) { Draw(target, cell, source); });
}

void TskBitmap::Tile(HDC dc, TRect dstRect, TRect srcRect)
{
    const TskPixelRoutines& t = PixelRoutines();
    TskBitmap* target = FindBitmapByDC(dc);
    int dibWidth = 0, dibHeight = 0, bitCount = 0;
    // The DC's bitmap bits are asked for once, before the tiles are walked, and only when the DC
    // is not a skin bitmap's.
    void* dibBits = target ? nullptr : t.GetDCBitmapBits(dc, dibWidth, dibHeight, bitCount);
    // A positive height marks a bottom-up DIB. Only a 32-bit one is written directly, with its
    // width and height handed to the routine.
    const bool bottomUpDib = dibBits != nullptr && bitCount == 32 && dibHeight > 0;
    const TPoint origin = WindowOrigin(dc);
    ForEachTile(dstRect, srcRect, [&](TRect cell, TRect source) {
        if (target != nullptr) {
            Draw(*target, Shifted(cell, -origin.X, -origin.Y), source);
        } else if (bottomUpDib) {
            const TRect at = Shifted(cell, -origin.X, -origin.Y);
            auto routine = FAlphaBlend    ? t.StretchToDIBAlpha
                           : FTransparent ? t.StretchToDIBTransparent
                                          : t.StretchToDIBCopy;
            routine(dibBits, at, at, source, this, dibHeight, dibWidth);
        } else {
            // Any other DC goes through Draw, which finds no registered bitmap and uses the DC
            // routines.
            Draw(dc, cell, source);
        }
    });
}

void TskBitmap::TileClip(TskBitmap& target, TRect dstRect, TRect dstClip, TRect srcRect)
{
    ForEachTile(dstRect, srcRect, [&](TRect cell, TRect source) {
        // An empty clip draws every cell. Otherwise a cell touching the clip at all is drawn
        // whole: cell (0,0,10,10) with clip (8,8,20,20) is drawn in full.
        if (dstClip.IsEmpty() || !IntersectRects(cell, dstClip).IsEmpty())
            Draw(target, cell, source);
    });
}

void TskBitmap::TileClip(HDC dc, TRect dstRect, TRect dstClip, TRect srcRect)
{
    ForEachTile(dstRect, srcRect, [&](TRect cell, TRect source) {
        if (dstClip.IsEmpty() || !IntersectRects(cell, dstClip).IsEmpty())
            Draw(dc, cell, source);
    });
}

void TskBitmap::MergeDraw(const TskBitmap& source, int x, int y, TRect srcRect)
{
    if (Empty() || source.Empty())
        return;
    // A negative source start moves to 0, and the destination moves by the same amount so the
    // pixels stay aligned. Left -3 with x 10 becomes Left 0 with x 13.
    if (srcRect.Left < 0) {
        x -= srcRect.Left;
        srcRect.Left = 0;
    }
    if (srcRect.Top < 0) {
        y -= srcRect.Top;
        srcRect.Top = 0;
    }
    srcRect.Right = std::min(srcRect.Right, source.Width());
    srcRect.Bottom = std::min(srcRect.Bottom, source.Height());
    const auto blend = PixelRoutines().BlendPixel;
    for (int sy = srcRect.Top; sy < srcRect.Bottom; ++sy) {
        const int dy = y + sy - srcRect.Top;
        // Rows and columns that fall outside this bitmap are skipped one by one, so a partly
        // visible source still merges.
        if (dy < 0 || dy >= FHeight)
            continue;
        for (int sx = srcRect.Left; sx < srcRect.Right; ++sx) {
            const int dx = x + sx - srcRect.Left;
            if (dx < 0 || dx >= FWidth)
                continue;
            TskColor& d = Pixel(dx, dy);
            const TskColor s = source.Pixel(sx, sy);
            // The source goes behind: where the destination has alpha 0 it is replaced, where it
            // has 255 it stays, and anything else is blended with the destination as the
            // foreground.
            if (AlphaOf(d) == 0)
                d = s;
            else if (AlphaOf(d) != 255)
                d = blend(d, s);
        }
    }
    EndMMX();
}

} // namespace tovrel
