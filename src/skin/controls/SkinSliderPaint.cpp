// The slider's ruler image, built-in images, tick marks and painting.
#include "skin/controls/SkinSlider.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "skin/controls/SkinPictureParts.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/SkinImageBuilders.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

namespace {

// Pixels of this colour mark the see-through parts of the built-in images.
constexpr TColor kKey = TColor(0xFF00FF);
constexpr TColor kShadow = TColor(0x808080), kDark = TColor(0x404040), kFace = TColor(0xC0C0C0),
                 kLight = TColor(0xFFFFFF);

std::unique_ptr<TBitmap> KeyFilled(int w, int h)
{
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas()->Brush()->SetColor(kKey);
    b->Canvas()->FillRect(TRect{0, 0, w, h});
    return b;
}

// One thumb at (x0, 0) of `length` along its point and `across` wide; the
// point takes the last third. Transposed draws it pointing right.
void DrawThumbShape(TCanvas& C, int x0, int across, int length, bool hatched, bool transposed)
{
    // The last third forms the point, which narrows by one pixel per row from each side. With
    // length 17, the body is 11 rows and rows 11..16 taper.
    const int body = length * 2 / 3;
    const auto put = [&](int a, int l, TColor c) {
        if (transposed)
            C.SetPixel(x0 + l, a, c);
        else
            C.SetPixel(x0 + a, l, c);
    };
    for (int l = 0; l < length; ++l) {
        const int inset = l < body ? 0 : l - body + 1;
        const int from = inset, to = across - 1 - inset;
        for (int a = from; a <= to; ++a) {
            // The second state is drawn hatched; DrawThumb uses it for a pressed or disabled
            // thumb.
            TColor c = (hatched && (a + l) % 2 == 0) ? kLight : kFace;
            if (a == from || l == 0)
                c = kLight;
            if (a == to || l == length - 1 || (l >= body && a == to))
                c = kDark;
            put(a, l, c);
        }
    }
}

// A sunken groove `length` long and `across` thick; transposed runs down.
void DrawGroove(TCanvas& C, int across, int length, bool transposed)
{
    // Down the groove's thickness it runs shadow, dark, face, and light at the edge. Any row past
    // the eighth reuses the last entry, and the four corner pixels take the key colour.
    const TColor rows[] = {kShadow, kDark, kFace, kFace, kFace, kFace, kFace, kLight};
    for (int a = 0; a < across; ++a)
        for (int l = 0; l < length; ++l) {
            const bool corner = (l == 0 || l == length - 1) && (a == 0 || a == across - 1);
            const TColor c = corner ? kKey : rows[std::min(a, 7)];
            if (transposed)
                C.SetPixel(a, l, c);
            else
                C.SetPixel(l, a, c);
        }
}

} // namespace

std::unique_ptr<TBitmap> DefaultSliderImage(TskSliderImage i)
{
    std::unique_ptr<TBitmap> b;
    switch (i) {
    case siHThumb:
        // Each thumb image holds two states side by side, 9 px each horizontally or 19 px each
        // vertically, matching NumThumbStates 2.
        b = KeyFilled(18, 17);
        for (int s = 0; s < 2; ++s)
            DrawThumbShape(*b->Canvas(), s * 9, 9, 17, s == 1, false);
        break;
    case siVThumb:
        b = KeyFilled(38, 9);
        for (int s = 0; s < 2; ++s)
            DrawThumbShape(*b->Canvas(), s * 19, 9, 19, s == 1, true);
        break;
    case siHRuler:
        b = KeyFilled(10, 8);
        DrawGroove(*b->Canvas(), 8, 10, false);
        break;
    case siVRuler:
        b = KeyFilled(8, 10);
        DrawGroove(*b->Canvas(), 8, 10, true);
        break;
    }
    return b;
}

void TskSkinCustomSlider::BuildRuler()
{
    const TRect R = GetRulerRect();
    TBitmap& ruler = *FRuler;
    // A slider entry with a picture builds the ruler from the skin with the image builders, and
    // FEdgeSize plays no part then.
    if (FIndex != -1 && sliderEntry_ && Picture) {
        if (Horizontal())
            CreateHSkinImage(SkinEdgeSize, SkinEdgeSize, ruler, *Picture, HRulerRect, std::max(0, R.Width() - 2 * 6),
                             false);
        else
            CreateVSkinImage(SkinEdgeSize, SkinEdgeSize, ruler, *Picture, VRulerRect, std::max(0, R.Height() - 2 * 6),
                             false);
        return;
    }
    const TBitmap& src = Horizontal() ? *FImages[siHRuler] : *FImages[siVRuler];
    const int sl = Horizontal() ? src.Width() : src.Height();
    const int length = std::max(0, (Horizontal() ? R.Width() : R.Height()) - 2 * 6);
    if (Horizontal())
        ruler.SetSize(length, src.Height());
    else
        ruler.SetSize(src.Width(), length);
    // The two FEdgeSize ends stay as they are and the middle of the source is tiled. For a 10 px
    // source, edge 2 and a 138 px ruler: L = 134, step = 6, Count = 23, rem = 2.
    const int L = length - 2 * FEdgeSize, step = sl - 2 * FEdgeSize;
    // An image no longer than its two end pieces has nothing to tile.
    if (step <= 0 || length <= 0)
        return;
    const int Count = std::max(0, L) / step + 1, rem = std::max(0, L) % step;
    const auto copy = [&](int dest, int len, int from) {
        if (len <= 0)
            return;
        const TRect d =
            Horizontal() ? TRect{dest, 0, dest + len, src.Height()} : TRect{0, dest, src.Width(), dest + len};
        const TRect s =
            Horizontal() ? TRect{from, 0, from + len, src.Height()} : TRect{0, from, src.Width(), from + len};
        ruler.Canvas()->CopyRect(d, const_cast<TBitmap&>(src).Canvas(), s);
    };
    for (int i = 0; i < Count; ++i) {
        // Continuing the example, the first piece copies source 0..8 to 0..8, and each middle
        // piece copies source 2..8. The last piece copies source 6..10 to 134..138, so the
        // source's far edge always ends the ruler.
        if (i == 0)
            copy(0, sl - FEdgeSize, 0);
        else if (i == Count - 1)
            copy(FEdgeSize + i * step, FEdgeSize + rem, FEdgeSize + step - rem);
        else
            copy(FEdgeSize + i * step, step, FEdgeSize);
    }
}

void TskSkinCustomSlider::DrawPoints(TCanvas& C, int step, int pointsHeight, int extremePointsHeight)
{
    C.Pen()->SetColor(FIndex != -1 && sliderEntry_ ? PointsColor : clWindowText);
    const int L = GetRulerLength();
    const double range = double(FMaxValue) - double(FMinValue);
    if (step <= 0 || range <= 0)
        return;
    // Starts just below the spacing that gives ticks 4 px apart, so a huge
    // range does not walk there one step at a time.
    int k = L >= 4 ? std::max(0, int(range / (double(step) * (L / 4 + 1))) - 1) : 0;
    int N = 0, d = 0;
    do {
        ++k;
        N = int(std::nearbyint(range / (k * step))) + 1;
        d = N > 1 ? L / (N - 1) : L;
    } while (d < 4 && d < L);
    const TSize t = ThumbSize();
    long long next = FMinValue; // may pass MaxValue before the last tick is forced to it
    for (int i = 1; i <= N; ++i, next += static_cast<long long>(k) * step) {
        // The last tick always falls on MaxValue, and ticks at either end use the longer height.
        const int A = i == N ? FMaxValue : int(std::min<long long>(next, FMaxValue));
        const int len = A == FMinValue || A == FMaxValue ? extremePointsHeight : pointsHeight;
        if (Horizontal()) {
            // Each tick sits at the thumb's centre for that value, not at its edge.
            const int X = GetOffsetByValue(A) + t.cx / 2;
            C.MoveTo(X, FPointsRect.Top);
            C.LineTo(X, FPointsRect.Top + len);
        } else {
            const int Y = GetOffsetByValue(A) + t.cy / 2;
            C.MoveTo(FPointsRect.Left, Y);
            C.LineTo(FPointsRect.Left + len, Y);
        }
    }
}

void TskSkinCustomSlider::DefaultDrawPoints(int pointsStep, int pointsHeight, int extremePointsHeight)
{
    // OnDrawPoints handlers and subclasses can call this to get the standard ticks on the
    // control's canvas.
    DrawPoints(*Canvas(), pointsStep, pointsHeight, extremePointsHeight);
}

void TskSkinCustomSlider::DrawThumb(TCanvas& C)
{
    // The second picture is shown while the thumb is held or the control is disabled. A skin thumb
    // always has it; an own image has it only with NumThumbStates 2.
    const bool second = FThumbDown || !Enabled();
    const TPoint P{FThumbRect.Left, FThumbRect.Top};
    if (SkinThumb()) {
        const TRect& r = Horizontal() ? HThumbRect : VThumbRect;
        const int w = r.Width() / 2;
        const int from = r.Left + (second ? w : 0);
        const auto thumb = PicturePart(*Picture, TRect{from, r.Top, from + w, r.Bottom});
        thumb->SetTransparent(true);
        C.Draw(P.X, P.Y, thumb.get());
        return;
    }
    TBitmap& image = Horizontal() ? *FImages[siHThumb] : *FImages[siVThumb];
    const int w = image.Width() / FNumThumbStates;
    const int from = FNumThumbStates == 2 && second ? w : 0;
    const auto thumb = PicturePart(image, TRect{from, 0, from + w, image.Height()});
    thumb->SetTransparent(!FOptions.Contains(soThumbOpaque));
    C.Draw(P.X, P.Y, thumb.get());
}

void TskSkinCustomSlider::Paint()
{
    if (Width() <= 0 || Height() <= 0)
        return;
    GetSkinData();
    // WM_PAINT hands this canvas a buffer (PaintBuffered), so drawing straight
    // onto it does not flicker.
    TCanvas& C = *Canvas();
    const bool skin = FIndex != -1 && sliderEntry_;
    if (FTransparent) {
        // A transparent slider first copies its parent's background, so the ruler and thumb draw
        // over what lies behind.
        TBitmap B(Width(), Height());
        PaintParentBackground(this, B.Canvas()->Handle());
        C.Draw(0, 0, &B);
    } else {
        C.Brush()->SetColor(skin ? BGColor : Color());
        C.FillRect(ClientRect());
    }
    if (FRuler->Width() > 0) {
        TBitmap ruler;
        ruler.Assign(FRuler.get());
        // The ruler is drawn opaque only with soRulerOpaque and no skin entry; a skin ruler is
        // always drawn see-through.
        ruler.SetTransparent(!(FOptions.Contains(soRulerOpaque) && !skin));
        C.Draw(FRulerOrg.X, FRulerOrg.Y, &ruler);
    }
    if (FOptions.Contains(soShowFocus) && Focused()) {
        C.Font()->SetColor(skin ? SkinData()->SkinColors().cBtnText() : Font()->Color());
        TRect r = GetRulerRect();
        // The focus rectangle sits 2 px inside the ruler rectangle.
        r = TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
        HDC dc = C.Handle();
        SetTextColor(dc, ColorToRGB(C.Font()->Color()));
        DrawSkinFocusRect(dc, r);
    }
    if (FOptions.Contains(soShowPoints)) {
        if (FOnDrawPoints)
            FOnDrawPoints(this);
        else
            DrawPoints(C, FIncrement, 3, 5);
    }
    // The thumb is drawn last so it covers the ruler and ticks.
    DrawThumb(C);
}

} // namespace tovrel
