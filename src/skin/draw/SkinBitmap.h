#pragma once
// TskBitmap: a 32-bit top-down image with straight alpha that owns a memory
// device context with its pixels selected, so it can be written pixel by pixel
// and be the source or target of the drawing layer's block transfers.
//
// Pixel (x, y) is Bits()[y * Width() + x]; rows have no padding.
#include "platform/gdi/GdiTypes.h"
#include "platform/rtl/Exceptions.h"
#include "skin/draw/SkinColor.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace tovrel {

class TBitmap;
class TCanvas;
class TGraphic;
class TPicture;
class TClipboard;
class TStream;
class TskBitmapLink;

// A skin bitmap or stream that cannot be made or read.
class EskBitmapError : public Exception {
public:
    using Exception::Exception;
};

class TskBitmap {
public:
    TskBitmap();
    ~TskBitmap();
    TskBitmap(const TskBitmap&) = delete;
    TskBitmap& operator=(const TskBitmap&) = delete;

    HBITMAP Handle() const { return FHandle; }
    HDC DC() const { return FDC; }
    PbsColorArray Bits() { return FBits; }
    const TskColor* Bits() const { return FBits; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TskColor* Row(int y) { return FBits + std::ptrdiff_t(y) * FWidth; }
    const TskColor* Row(int y) const { return FBits + std::ptrdiff_t(y) * FWidth; }
    TskColor& Pixel(int x, int y) { return Row(y)[x]; }
    TskColor Pixel(int x, int y) const { return FBits[std::ptrdiff_t(y) * FWidth + x]; }

    // The pixels carry partial alpha: drawing blends them.
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value) { FAlphaBlend = Value; }
    // TransparentKeyColor pixels are holes: drawing skips them.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    bool NewFormat() const { return FNewFormat; }
    void SetNewFormat(bool Value) { FNewFormat = Value; } // kept for callers
    // A free name; links over the bitmap take it over.
    const std::string& Name() const { return FName; }
    void SetName(std::string Value) { FName = std::move(Value); }

    // Absolute values are taken; 0 or the current size changes nothing. New
    // pixels are 0; old ones are not kept. Raises EskBitmapError on failure.
    void SetSize(int width, int height);
    bool Empty() const { return FHandle == nullptr; }
    // A canvas on DC(), made on first use and following every resize.
    TCanvas* Canvas();
    // Frees the pixels: the bitmap becomes empty with size 0 x 0 (for images
    // that are built at a size without area).
    void SetEmpty();
    void Clear(TskColor color);

    // Copies size, pixels, Name, Transparent and AlphaBlend.
    void Assign(const TskBitmap& source);
    // A platform bitmap: 32-bit sections keep their alpha (then CheckingAlphaBlend),
    // anything else is copied with a block transfer and made opaque.
    void AssignBitmap(HBITMAP source);
    // The component framework's images: a bitmap as above; another graphic
    // drawn in (DrawGraphic) and made opaque; a picture's bitmap copied opaque
    // whatever its alpha, its other graphics drawn in.
    void Assign(const TBitmap* source);
    void Assign(const TGraphic* source);
    void Assign(const TPicture* source);
    // dest becomes 32-bit of this size with this bitmap drawn on it at (0, 0).
    void AssignTo(TBitmap* dest);
    // The picture's bitmap receives the copy as above.
    void AssignTo(TPicture* dest);
    // A bitmap receiving the copy as above goes to the clipboard.
    void AssignTo(TClipboard* dest);
    // A new link over Rect of this bitmap, named after it; the caller owns it.
    std::unique_ptr<TskBitmapLink> GetBitmapLink(TRect Rect);
    // The rectangle given as text (a malformed text gives the empty rectangle).
    std::unique_ptr<TskBitmapLink> GetBitmapLink(std::string_view Rect);
    // Renders graphic into dstRect; pixels it leaves magenta are not copied.
    void DrawGraphic(const TGraphic* graphic, TRect dstRect);
    // A bitmap the program carries under name; nothing when there is none.
    void LoadFromResource(const std::string& name);

    void CheckingAlphaBlend();
    // The rectangle is not used: the whole bitmap is examined.
    void CheckingAlphaBlend(TRect ARect);
    void CheckingTransparent(TskColor color);
    // The rectangle is not used: the whole bitmap is keyed.
    void CheckingTransparent(TRect ARect, TskColor color);
    void SetAlpha(std::uint8_t alpha);
    void SetAlpha(std::uint8_t alpha, TRect rect);
    void FillRect(TRect rect, TskColor color);

    // Colour adjustments of every pixel with alpha above 0 (HSL model).
    void SetBitmapHue(int hue);
    void ChangeBitmapSat(int deltaSat);
    void ChangeBitmapHue(int deltaHue);
    void ChangeBitmapBrightness(int deltaBrightness);

    void FlipVert();
    void Reflection();  // alpha fades to the middle, divided by 3
    void Reflection2(); // divided by 4
    void Reflection3(); // divided by 2

    // Drawing: rectangles have right and bottom excluded.
    void Draw(HDC dc, int x, int y);
    void Draw(HDC dc, int x, int y, TRect srcRect);
    void Draw(HDC dc, TRect dstRect);
    void Draw(HDC dc, TRect dstRect, TRect srcRect);
    void Draw(TCanvas* canvas, int x, int y);
    void Draw(TCanvas* canvas, int x, int y, TRect srcRect);
    void Draw(TCanvas* canvas, TRect dstRect);
    void Draw(TCanvas* canvas, TRect dstRect, TRect srcRect);
    void Draw(TskBitmap& target, int x, int y);
    void Draw(TskBitmap& target, int x, int y, TRect srcRect);
    void Draw(TskBitmap& target, TRect dstRect);
    void Draw(TskBitmap& target, TRect dstRect, TRect srcRect);
    void Tile(HDC dc, TRect dstRect, TRect srcRect);
    void Tile(TskBitmap& target, TRect dstRect, TRect srcRect);
    void Tile(TCanvas* canvas, TRect dstRect, TRect srcRect);
    void TileClip(HDC dc, TRect dstRect, TRect dstClip, TRect srcRect);
    void TileClip(TCanvas* canvas, TRect dstRect, TRect dstClip, TRect srcRect);
    void TileClip(TskBitmap& target, TRect dstRect, TRect dstClip, TRect srcRect);
    // Puts source's srcRect behind this bitmap's pixels at (x, y).
    void MergeDraw(const TskBitmap& source, int x, int y, TRect srcRect);

    // Pen, shape and text operations of the bitmap's interface that draw
    // nothing; the text measures answer 0. Drawing goes through Canvas().
    void MoveTo(int, int) {}
    void LineTo(int, int, TskColor) {}
    void DrawEdge(TRect, bool) {}
    void DrawBevel(TRect, TskColor, TskColor) {}
    void DrawRect(TRect, TskColor) {}
    void DrawFocusRect(TRect, TskColor) {}
    void DrawRoundRect(TRect, int, TskColor) {}
    void DrawLine(TPoint, TPoint, TskColor) {}
    void DrawEllipse(TRect, TskColor) {}
    void DrawPolygon(const TPoint*, int, TskColor) {}
    void FillRoundRect(TRect, int, TskColor) {}
    void FillHalftoneRect(TRect, TskColor, TskColor) {}
    void FillGradientRect(TRect, TskColor, TskColor, bool) {}
    void FillRadialGradientRect(TRect, TskColor, TskColor, TPoint) {}
    void FillEllipse(TRect, TskColor) {}
    void FillPolygon(const TPoint*, int, TskColor) {}
    void FillHalftonePolygon(const TPoint*, int, TskColor, TskColor) {}
    void DrawText(const std::string&, TRect, int) {}
    void DrawText(const std::string&, int, int) {}
    void DrawVerticalText(const std::string&, TRect, int, bool) {}
    int TextWidth(const std::string&) { return 0; }
    int TextHeight(const std::string&) { return 0; }

    // Stream format: name (stream string), int32 width, int32 height, pixels.
    void SaveToStream(std::ostream& stream) const;
    // A stream that is cut short or whose sizes lie raises EskBitmapError and
    // leaves the bitmap as it was.
    void LoadFromStream(std::istream& stream);
    // 8-bit one-plane PCX; an unknown manufacturer byte loads nothing. Damaged
    // data raises EskBitmapError and leaves the bitmap as it was.
    void LoadFromPcxStream(std::istream& stream);
    // The same on the component framework's streams.
    void SaveToStream(TStream& stream) const;
    void LoadFromStream(TStream& stream);
    void LoadFromPcxStream(TStream& stream);

    // The registered bitmap whose DC is dc, or null.
    static TskBitmap* FindBitmapByDC(HDC dc);

private:
    void ReleaseSection();
    // A platform bitmap's pixels; alpha kept only for 32-bit sections when asked.
    void CopyBitmap(HBITMAP source, bool alphaOfSections);
    void ScaleAlphaRows(int divisor);

    PbsColorArray FBits = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    std::string FName;
    // The section's header: 32 bits per pixel, top-down (negative height).
    BITMAPINFO FBitmapInfo{};
    HBITMAP FHandle = nullptr;
    HDC FDC = nullptr;
    bool registered_ = false;
    std::unique_ptr<TCanvas> FCanvas;
    bool FAlphaBlend = false;
    bool FTransparent = false;
    bool FNewFormat = false;
};

// Alpha of every pixel of bmp := mean of red, green, blue (truncated) of mask
// at the same place; mask must be at least as large (else nothing happens).
void SetAlphaFromMask(TskBitmap& bmp, const TskBitmap& mask);

} // namespace tovrel
