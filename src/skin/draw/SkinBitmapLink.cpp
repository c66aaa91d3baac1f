// TskBitmapLink: streaming, mask checks and drawing of a sub-image.
#include "skin/draw/SkinBitmapLink.h"

#include "skin/draw/RectText.h"
#include "skin/draw/StreamStrings.h"

namespace tovrel {

// The link only points at this bitmap and takes its name. Its three masked flags stay false until
// CheckingMasked runs.
std::unique_ptr<TskBitmapLink> TskBitmap::GetBitmapLink(TRect Rect)
{
    auto link = std::make_unique<TskBitmapLink>();
    link->SetImage(this);
    link->SetName(FName);
    link->SetRect(Rect);
    return link;
}

std::unique_ptr<TskBitmapLink> TskBitmap::GetBitmapLink(std::string_view Rect)
{
    // The text goes through ParseRectText and then takes the same path as the TRect overload.
    return GetBitmapLink(ParseRectText(Rect));
}

void TskBitmapLink::Assign(const TskBitmapLink& Source)
{
    // Both links then point at the same bitmap. The masked flags are copied as they are, not
    // worked out again from the pixels.
    FImage = Source.FImage;
    FRect = Source.FRect;
    FName = Source.FName;
    FMaskedBorder = Source.FMaskedBorder;
    FMaskedAngles = Source.FMaskedAngles;
    FMasked = Source.FMasked;
}

void TskBitmapLink::SaveToStream(std::ostream& stream) const
{
    // The image pointer and the masked flags are not written, so a link loaded back has to get its
    // image from SetImage.
    WriteStringToStream(stream, FName);
    WriteInt32(stream, FRect.Left);
    WriteInt32(stream, FRect.Top);
    WriteInt32(stream, FRect.Right);
    WriteInt32(stream, FRect.Bottom);
}

void TskBitmapLink::LoadFromStream(std::istream& stream)
{
    // The values are read into locals and stored only after the last read. If a read throws, the
    // link keeps its old name and rectangle.
    std::string name;
    ReadStringFromStream(stream, name);
    TRect r;
    r.Left = ReadInt32(stream);
    r.Top = ReadInt32(stream);
    r.Right = ReadInt32(stream);
    r.Bottom = ReadInt32(stream);
    FName = name;
    FRect = r;
}

bool TskBitmapLink::MaskedAt(int x, int y) const
{
    // Link coordinates are shifted by the rectangle's origin. For FRect at (10, 20), the link
    // point (3, 4) reads image pixel (13, 24).
    const int px = FRect.Left + x, py = FRect.Top + y;
    // The bounds checked are the image's, not the rectangle's. A point outside the image, or a
    // missing or empty image, counts as masked.
    if (FImage == nullptr || FImage->Empty() || px < 0 || py < 0 || px >= FImage->Width() || py >= FImage->Height())
        return true; // reads as 0
    const TskColor c = FImage->Pixel(px, py);
    // MaskIgnoreColor is tested first, so that exact value is never masked even though its alpha
    // is 0x33. For example, 0x80FFFFFF has alpha 128 and is masked.
    return c != MaskIgnoreColor && (c == TransparentKeyColor || AlphaOf(c) < 255);
}

void TskBitmapLink::CheckingMasked()
{
    // A default TRect margin selects whole mode, which sets only FMasked.
    CheckingMasked(TRect{});
}

void TskBitmapLink::CheckingMasked(TRect Margin)
{
    // All three flags are cleared first, so no result from an earlier call survives.
    FMasked = FMaskedBorder = FMaskedAngles = false;
    const int w = FRect.Width(), h = FRect.Height();
    const bool whole = Margin == TRect{};
    // With w = 20, h = 10 and every margin 4, the corners are (0,0,4,4), (16,0,20,4), (16,6,20,10)
    // and (0,6,4,10).
    const TRect corners[4] = {
        tovrel::Rect(0, 0, Margin.Left, Margin.Top), tovrel::Rect(w - Margin.Right, 0, w, Margin.Top),
        tovrel::Rect(w - Margin.Right, h - Margin.Bottom, w, h), tovrel::Rect(0, h - Margin.Bottom, Margin.Left, h)};
    // With the same numbers, the edges are top (4,0,16,4), bottom (4,6,16,10), left (0,4,4,6) and
    // right (16,4,20,6).
    const TRect edges[4] = {tovrel::Rect(Margin.Left, 0, w - Margin.Right, Margin.Top),
                            tovrel::Rect(Margin.Left, h - Margin.Bottom, w - Margin.Right, h),
                            tovrel::Rect(0, Margin.Top, Margin.Left, h - Margin.Bottom),
                            tovrel::Rect(w - Margin.Right, Margin.Top, w, h - Margin.Bottom)};
    const TRect middle = tovrel::Rect(Margin.Left, Margin.Top, w - Margin.Right, h - Margin.Bottom);
    auto in = [](const TRect* rects, int n, TPoint p) {
        for (int i = 0; i < n; ++i)
            if (rects[i].Contains(p))
                return true;
        return false;
    };
    // Every pixel of the rectangle is tested, w × h calls to MaskedAt. Only whole mode stops
    // early, so in margin mode all three flags can end up set.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!MaskedAt(x, y))
                continue;
            if (whole) {
                FMasked = true;
                return;
            }
            const TPoint p{x, y};
            FMaskedAngles = FMaskedAngles || in(corners, 4, p);
            FMaskedBorder = FMaskedBorder || in(edges, 4, p);
            FMasked = FMasked || middle.Contains(p);
        }
}

// Each side must be positive on its own. Assigned multiplies width by height, so it is also true
// when both are negative; this check is not.
bool TskBitmapLink::Drawable() const
{
    return FImage != nullptr && !FImage->Empty() && FRect.Width() > 0 && FRect.Height() > 0;
}

void TskBitmapLink::Draw(TCanvas* Canvas, int X, int Y)
{
    // Only the FRect part of the image is drawn, with its top-left corner at (X, Y).
    if (Drawable())
        FImage->Draw(Canvas, X, Y, FRect);
}

void TskBitmapLink::Draw(TskBitmap& Bitmap, int X, int Y)
{
    if (Drawable())
        FImage->Draw(Bitmap, X, Y, FRect);
}

} // namespace tovrel
