/*
 * Draws the format dialog's pictures in code rather than loading them. AddCategoryPictures renders
 * one tile per entry of kCategoryTiles into an image list, in table order, so tile i becomes image
 * index i. DrawDialogPicture paints the banner into a picture. Both draw on a local 24-bit bitmap
 * and hand it over at the end. Each tile is first filled with a key colour that AddMasked treats
 * as transparent, so only the rounded square and its label stay visible.
 */
#include "app/format/FormatDialogPictures.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Picture.h"

#include <array>

namespace tovrel {

namespace {

// A category's tile: its short name on its colour (colours are 0x00BBGGRR).
struct TCategoryTile {
    std::string_view Label;
    TColor Colour;
};

// Order matters: the category box gives item i image index i, so tile i must match the caption at
// position i in kCategoryCaptions. Both tables hold 12 entries.
constexpr std::array<TCategoryTile, 12> kCategoryTiles = {{
    {"AVI", 0x00B06020},
    {"MP3", 0x002080C0},
    {"HD", 0x004030A0},
    {"iPod", 0x00707070},
    {"iPh", 0x00303030},
    {"PSP", 0x00A04040},
    {"3GP", 0x00309030},
    {"TV", 0x00606060},
    {"360", 0x00208020},
    {"PMP", 0x00905090},
    {"MP4", 0x00C08020},
    {"FLV", 0x002020C0},
}};

// Corners of a tile show what lies behind it.
constexpr TColor kTransparentCorner = clFuchsia;

// The tile is assumed square: the bitmap's width is used for both sides. The tile is inset 1 pixel
// from the key-coloured background. The label is centred; for a 32-pixel tile and a 20-pixel-wide
// label, x = (32 - 20) / 2 = 6.
void DrawTile(TBitmap& bitmap, const TCategoryTile& tile)
{
    TCanvas& canvas = *bitmap.Canvas();
    const int size = bitmap.Width();
    canvas.Brush()->SetColor(kTransparentCorner);
    canvas.FillRect({0, 0, size, size});
    canvas.Brush()->SetColor(tile.Colour);
    canvas.Pen()->SetColor(tile.Colour);
    canvas.RoundRect(1, 1, size - 1, size - 1, 9, 9);
    canvas.Font()->SetName("Arial");
    canvas.Font()->SetHeight(-11);
    canvas.Font()->SetStyle({fsBold});
    canvas.Font()->SetColor(clWhite);
    // A clear brush keeps TextOut from painting a background box over the tile colour.
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut((size - canvas.TextWidth(tile.Label)) / 2, (size - canvas.TextHeight(tile.Label)) / 2, tile.Label);
}

} // namespace

void AddCategoryPictures(TCustomImageList& list)
{
    for (const TCategoryTile& tile : kCategoryTiles) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        // The size comes from the list, so the list must be sized before this runs; BuildFrame
        // sets ImageList1 to 32 by 32 first.
        bitmap.SetSize(list.Width(), list.Height());
        DrawTile(bitmap, tile);
        // Pixels in the key colour become the mask, so the corners outside the rounded rectangle
        // show through.
        list.AddMasked(&bitmap, kTransparentCorner);
    }
}

void DrawDialogPicture(TPicture& picture, int width, int height)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    TCanvas& canvas = *bitmap.Canvas();
    // A vertical blend from deep to light blue, with a film strip along the top and bottom.
    for (int y = 0; y < height; ++y) {
        // Brightness runs from 60 on the top row to 200 on the bottom row. For height 103: y 0
        // gives 60, y 51 gives 60 + 140*51/102 = 130, and y 102 gives 200. The height > 1 guard
        // avoids dividing by zero for a one-row picture.
        const int light = 60 + 140 * y / (height > 1 ? height - 1 : 1);
        // Colour layout is 0x00BBGGRR: blue is fixed at C0, green is the brightness, and red is a
        // third of it. Brightness 60 gives green 60 and red 20.
        canvas.Pen()->SetColor(TColor(0x00C00000 | (light << 8) | (light / 3)));
        canvas.MoveTo(0, y);
        canvas.LineTo(width, y);
    }
    canvas.Brush()->SetColor(clBlack);
    canvas.FillRect({0, 0, width, 12});
    canvas.FillRect({0, height - 12, width, height});
    canvas.Brush()->SetColor(clWhite);
    // The film holes are 6-pixel squares every 12 pixels from x 4, added while the square still
    // ends inside the width. For width 171, x runs 4, 16, ..., 160, which gives 14 holes per
    // strip.
    for (int x = 4; x + 6 < width; x += 12) {
        canvas.FillRect({x, 3, x + 6, 9});
        canvas.FillRect({x, height - 9, x + 6, height - 3});
    }
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetName("Arial");
    canvas.Font()->SetHeight(-20);
    canvas.Font()->SetStyle({fsBold});
    canvas.Font()->SetColor(clWhite);
    const std::string_view text = "Tovrel";
    // The title is centred the same way as the tile labels, using the measured text width and
    // height.
    canvas.TextOut((width - canvas.TextWidth(text)) / 2, (height - canvas.TextHeight(text)) / 2, text);
    picture.Assign(&bitmap);
}

} // namespace tovrel
