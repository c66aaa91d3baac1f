#pragma once
// TskBitmapLink: a named rectangle inside a TskBitmap, drawn as a sub-image.
// TskBitmap::GetBitmapLink makes one over a bitmap.
#include "skin/draw/SkinBitmap.h"

#include <memory>

namespace tovrel {

class TskBitmapLink {
public:
    TskBitmapLink() = default;
    // The image is not the link's: it stays when the link goes.
    ~TskBitmapLink() = default;

    TskBitmap* Image() const { return FImage; }
    void SetImage(TskBitmap* Value) { FImage = Value; }
    const std::string& Name() const { return FName; }
    void SetName(std::string Value) { FName = std::move(Value); }

    // The sub-image, right and bottom excluded.
    const TRect& Rect() const { return FRect; }
    void SetRect(const TRect& Value) { FRect = Value; }
    int Left() const { return FRect.Left; }
    int Top() const { return FRect.Top; }
    int Right() const { return FRect.Right; }
    int Bottom() const { return FRect.Bottom; }
    void SetLeft(int Value) { FRect.Left = Value; }
    void SetTop(int Value) { FRect.Top = Value; }
    void SetRight(int Value) { FRect.Right = Value; }
    void SetBottom(int Value) { FRect.Bottom = Value; }
    bool Masked() const { return FMasked; }
    bool MaskedBorder() const { return FMaskedBorder; }
    bool MaskedAngles() const { return FMaskedAngles; }

    bool Assigned() const { return FImage != nullptr && FRect.Width() * FRect.Height() > 0; }

    // The image, rectangle, name and the three masked flags of Source.
    void Assign(const TskBitmapLink& Source);

    // Name (stream string), then Left, Top, Right, Bottom as int32 values.
    void SaveToStream(std::ostream& stream) const;
    void LoadFromStream(std::istream& stream);

    // Masked: any pixel of the rectangle is a hole or not opaque.
    void CheckingMasked();
    // By region: corners set MaskedAngles, edges MaskedBorder, the middle Masked.
    void CheckingMasked(TRect Margin);

    // The rectangle of the image at (X, Y); nothing for an empty image or rectangle.
    void Draw(TCanvas* Canvas, int X, int Y);
    void Draw(TskBitmap& Bitmap, int X, int Y);

private:
    TskBitmap* FImage = nullptr;
    TRect FRect;
    std::string FName;
    bool FMaskedBorder = false;
    bool FMaskedAngles = false;
    bool FMasked = false;

    bool Drawable() const;
    bool MaskedAt(int x, int y) const; // link coordinates
};

} // namespace tovrel
