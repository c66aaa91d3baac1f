/*
 * Keeps a collection of PNG items in step with an image list, position for position. Each new item
 * inserts a blank 24-bit bitmap of the list's size at its index, and each destroyed item deletes
 * the image there. Drawing ignores those bitmaps and paints the item's PNG instead. An item
 * reaches its list through its TskPngImageItems collection, which holds the back pointer.
 * MakeBlendedPng turns a copy translucent for disabled drawing.
 */
#include "skin/data/PngImageList.h"

#include <cmath>

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

namespace tovrel {

// ---- items ----

TskPngImageItem::TskPngImageItem(TCollection* Collection)
    : TCollectionItem(Collection), FPngImage(std::make_unique<TskPngImage>())
{
    // The item is already in its collection here, so Index() is its position: the third item added
    // is named "PngImage2".
    FName = "PngImage" + std::to_string(Index());
    // Null when the item sits in any other kind of collection; then no placeholder is inserted.
    if (TskPngImageList* list = ImageList()) {
        TBitmap placeholder(list->Width(), list->Height(), TPixelFormat::pf24bit);
        list->Insert(Index(), &placeholder, nullptr);
    }
}

TskPngImageItem::~TskPngImageItem()
{
    // The bounds check covers positions the image list no longer holds. This happens after a
    // resize has removed every image and is then clearing the items.
    TskPngImageList* list = ImageList();
    const int index = Index();
    if (list && index >= 0 && index < list->Count())
        list->Delete(index);
}

TskPngImageList* TskPngImageItem::ImageList() const
{
    // Null for a collection that is not a TskPngImageItems, so callers must test the result.
    const auto* items = dynamic_cast<const TskPngImageItems*>(Collection());
    return items ? items->PngImageList() : nullptr;
}

void TskPngImageItem::SetPngImage(const TskPngImage* Value)
{
    FPngImage->Assign(Value);
    // Changed(false) reports a change to this one item, not to the whole collection.
    Changed(false);
}

void TskPngImageItem::Assign(const TPersistent* Source)
{
    const auto* item = dynamic_cast<const TskPngImageItem*>(Source);
    if (!item) {
        TCollectionItem::Assign(Source);
        return;
    }
    // An empty source PNG is not copied; the item gets a fresh empty one instead.
    if (item->FPngImage->Empty())
        FPngImage = std::make_unique<TskPngImage>();
    else
        FPngImage->Assign(item->FPngImage.get());
    FName = item->FName;
}

std::string TskPngImageItem::GetDisplayName() const
{
    return FName.empty() ? TCollectionItem::GetDisplayName() : FName;
}

void TskPngImageItem::DefineProperties(TFiler* Filer)
{
    DefineTextProperty(Filer, "Name", FName);
    // The PNG's bytes go into the stream only when it holds a picture.
    Filer->DefineBinaryProperty(
        "PngImage", [this](TStream& S) { FPngImage->LoadFromStream(S); },
        [this](TStream& S) { FPngImage->SaveToStream(S); }, !FPngImage->Empty());
}

TskPngImageItems::TskPngImageItems(TskPngImageList* pngImageList)
    : TOwnedCollection(pngImageList, CollectionItemFactory<TskPngImageItem>()), FPngImageList(pngImageList)
{}

// ---- the list ----

TskPngImageList::TskPngImageList(TComponent* AOwner)
    : TCustomImageList(AOwner), FPngImages(std::make_unique<TskPngImageItems>(this))
{}

TskPngImageList::~TskPngImageList()
{
    // Freed before the base destructor runs, because each item's destructor deletes its
    // placeholder through this image list, which must still be whole then.
    FPngImages.reset();
}

void TskPngImageList::Resize(int width, int height)
{
    // An unchanged size removes nothing.
    if (width == Width() && height == Height())
        return;
    SetSize(width, height);
    // While the list or its owner is being read, items are kept, so sizes arriving from the stream
    // do not wipe them.
    const bool reading =
        ComponentState().Contains(csReading) || (Owner() && Owner()->ComponentState().Contains(csReading));
    if (!reading)
        FPngImages->Clear();
}

void TskPngImageList::DefineProperties(TFiler* Filer)
{
    // PngWidth and PngHeight are always written and come before PngImages, so the size is set
    // before any item inserts its placeholder.
    Filer->DefineProperty(
        "PngWidth", [this](TReader& R) { SetPngWidth(R.ReadInteger()); },
        [this](TWriter& W) { W.WriteInteger(PngWidth()); }, true);
    Filer->DefineProperty(
        "PngHeight", [this](TReader& R) { SetPngHeight(R.ReadInteger()); },
        [this](TWriter& W) { W.WriteInteger(PngHeight()); }, true);
    // Written only when there is at least one item.
    Filer->DefineProperty(
        "PngImages", [this](TReader& R) { R.ReadCollection(*FPngImages); },
        [this](TWriter& W) { W.WriteCollection(*FPngImages); }, FPngImages->Count() > 0);
}

void TskPngImageList::SetPngWidth(int Value)
{
    Resize(Value, Height());
}

void TskPngImageList::SetPngHeight(int Value)
{
    Resize(Width(), Value);
}

void TskPngImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, TDrawingStyle, bool Enabled)
{
    // Items raises for an Index outside the collection.
    TskPngImageItem* item = FPngImages->Items(Index);
    // The PNG is stretched to the list's cell, whatever its own size.
    const TRect r{X, Y, X + PngWidth(), Y + PngHeight()};
    if (item->PngImage()->Empty())
        return;
    if (Enabled) {
        Canvas->StretchDraw(r, item->PngImage());
        return;
    }
    // A copy is blended so the stored PNG keeps its own alpha.
    TskPngImage translucent;
    translucent.Assign(item->PngImage());
    MakeBlendedPng(translucent, 127);
    Canvas->StretchDraw(r, &translucent);
}

// ---- translucency ----

void MakeBlendedPng(TskPngImage& png, int Amount)
{
    // The transparent colour counts only in ptmBit mode; otherwise isTransparent is always false.
    const bool bitTransparency = png.TransparencyMode() == ptmBit;
    const TColor transparentColor = png.TransparentColor();
    const auto isTransparent = [&](const TskPngImage& image, int x, int y) {
        return bitTransparency && image.Pixels(x, y) == transparentColor;
    };
    const int width = png.Width(), height = png.Height();
    // Alpha types go straight to scaling, and grey and palette pictures are rebuilt as RGBA. Any
    // other type first gets an alpha channel, which the loop below then scales.
    switch (png.Header().ColorType) {
    case COLOR_GRAYSCALEALPHA:
    case COLOR_RGBALPHA: break;
    case COLOR_GRAYSCALE:
    // Each pixel gets alpha Amount outright, not scaled, and the function returns before the
    // scaling loop.
    case COLOR_PALETTE: {
        TskPngImage blended;
        blended.CreateBlank(COLOR_RGBALPHA, 8, width, height);
        for (int y = 0; y < height; ++y) {
            const TAlphaRow alpha = blended.AlphaScanline(y);
            for (int x = 0; x < width; ++x) {
                blended.SetPixel(x, y, png.Pixels(x, y));
                alpha[x] = std::uint8_t(isTransparent(png, x, y) ? 0 : Amount);
            }
        }
        png.Assign(&blended);
        return;
    }
    default: png.CreateAlpha(); break;
    }
    // Alpha a becomes a/256*(Amount+1). With Amount 127, a = 3 gives 1.5, rounded to 2, and a = 1
    // gives 0.5, rounded to 0; Amount 255 keeps every value, since 255 stays 255.
    for (int y = 0; y < height; ++y) {
        const TAlphaRow alpha = png.AlphaScanline(y);
        // Rows without alpha data are left as they are.
        if (!alpha)
            continue;
        for (int x = 0; x < width; ++x) {
            // Default rounding mode: halves go to the even neighbour.
            alpha[x] = isTransparent(png, x, y) ? 0 : std::uint8_t(std::nearbyint(alpha[x] / 256.0 * (Amount + 1)));
        }
    }
}

} // namespace tovrel
