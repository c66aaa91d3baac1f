// The slider's properties, layout and the mapping between values and pixels.
#include "skin/controls/SkinSlider.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Filer.h"
#include "platform/vcl/Streams.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/data/SkinScrollEntries.h"
#include "skin/draw/SkinImageBuilders.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

namespace {

constexpr int kMargin = 6; // between the control's edge and the ruler's start

// Halves go to the even neighbour.
int RoundEven(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

// Each image's change handler checks creating_, so the four default assignments below do not lay
// the slider out half-built. creating_ is cleared only afterwards, and the single CalcLayout at
// the end makes the first layout.
TskSkinCustomSlider::TskSkinCustomSlider(TComponent* AOwner)
    : TskSkinControl(AOwner), FRuler(std::make_unique<TBitmap>())
{
    // csOpaque here also decides whether InvalidateThumb asks for the background to be erased.
    ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(true);
    // The default size is 150 by 40, which suits the horizontal orientation the slider starts in.
    SetBounds(Left(), Top(), 150, 40);
    for (auto& image : FImages) {
        image = std::make_unique<TBitmap>();
        // However an image changes (also through Image()), the layout follows.
        image->OnChange = [this](TObject*) {
            if (!creating_)
                CalcLayout();
        };
    }
    // The built-in pictures go in without touching FUserImages, so none of them counts as
    // user-supplied or gets streamed.
    for (int i = 0; i < 4; ++i)
        FImages[std::size_t(i)]->Assign(DefaultSliderImage(TskSliderImage(i)).get());
    creating_ = false;
    SetSkinDataName("slider");
    CalcLayout();
}

// The events and the image handlers capture this, so they are dropped before the members are
// destroyed.
TskSkinCustomSlider::~TskSkinCustomSlider()
{
    FOnChange = nullptr;
    FOnChanged = nullptr;
    FOnDrawPoints = nullptr;
    for (auto& image : FImages)
        image->OnChange = nullptr;
}

void TskSkinCustomSlider::SetImage(TskSliderImage i, const TBitmap* Value)
{
    if (Value) {
        FUserImages.Include(i);
        FImages[i]->Assign(Value);
    } else {
        FUserImages.Exclude(i);
        FImages[i]->Assign(DefaultSliderImage(i).get());
        if (!Reading()) {
            // The opaque option that is dropped follows the image's kind: clearing siVThumb
            // removes soThumbOpaque, and clearing siHRuler removes soRulerOpaque.
            FOptions.Exclude(i == siHThumb || i == siVThumb ? soThumbOpaque : soRulerOpaque);
            Invalidate();
        }
    }
    // The image's change notification has laid the slider out, unless an
    // empty picture became another empty one.
    if (!creating_)
        CalcLayout();
}

void TskSkinCustomSlider::DefineProperties(TFiler* filer)
{
    // The property is written only when it differs from the ancestor's set, or from the empty set
    // when there is no ancestor.
    const auto* ancestor = dynamic_cast<const TskSkinCustomSlider*>(filer->Ancestor());
    const TskSliderImages inherited = ancestor ? ancestor->FUserImages : TskSliderImages{};
    filer->DefineBinaryProperty(
        "UserImages",
        [this](TStream& stream) { FUserImages = TskSliderImages::FromBits(stream.ReadValue<std::uint8_t>() & 0x0F); },
        [this](TStream& stream) { stream.WriteValue(std::uint8_t(FUserImages.Bits())); }, FUserImages != inherited);
}

void TskSkinCustomSlider::Loaded()
{
    TskSkinControl::Loaded();
    for (int i = 0; i < 4; ++i)
        if (const auto image = TskSliderImage(i); FUserImages.Contains(image)) {
            // SetImage assigns from its argument into FImages[image], so a separate copy is passed
            // rather than the same bitmap.
            TBitmap copy;
            copy.Assign(FImages[image].get());
            SetImage(image, &copy);
        }
}

void TskSkinCustomSlider::SetIncrement(int Value)
{
    // A zero or negative increment is ignored. SetValue then places the thumb again, and the
    // repaint redraws the ticks, whose spacing DrawPoints takes from Increment.
    if (Value <= 0 || Value == FIncrement)
        return;
    FIncrement = Value;
    SetValue(FValue);
    Invalidate();
}

void TskSkinCustomSlider::SetMinValue(int Value)
{
    if (Value != FMinValue)
        SetRange(Value, FMaxValue);
}

void TskSkinCustomSlider::SetMaxValue(int Value)
{
    if (Value != FMaxValue)
        SetRange(FMinValue, Value);
}

void TskSkinCustomSlider::SetRange(int AMin, int AMax)
{
    // The check is skipped while streaming because MinValue and MaxValue arrive one at a time:
    // reading MinValue 200 while MaxValue still holds 100 must not be refused.
    if (AMax <= AMin && !Reading())
        return;
    FMinValue = AMin;
    FMaxValue = AMax;
    // The increment shrinks to fit the range: with a range of 0..5 and an Increment of 10, it
    // becomes 5.
    if (!Reading() && AMax < AMin + FIncrement)
        FIncrement = AMax - AMin;
    if (FOptions.Contains(soShowPoints))
        Invalidate();
    // The old value is clamped into the new range. A value of 80 with a new MaxValue of 50 becomes
    // 50 and fires OnChange.
    SetValue(FValue);
    RangeChanged();
}

void TskSkinCustomSlider::SetNumThumbStates(TskNumThumbStates Value)
{
    Value = std::clamp(Value, 1, 2);
    if (Value == FNumThumbStates)
        return;
    FNumThumbStates = Value;
    CalcLayout();
}

void TskSkinCustomSlider::SetOrientation(TskSliderOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    CalcLayout();
    // The swap is skipped while loading or updating, so bounds that were streamed or set in batch
    // are kept as given.
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csUpdating))
        SetBounds(Left(), Top(), Height(), Width());
}

void TskSkinCustomSlider::SetEdgeSize(int Value)
{
    const TBitmap& ruler = Horizontal() ? *FImages[siHRuler] : *FImages[siVRuler];
    const int length = Horizontal() ? ruler.Width() : ruler.Height();
    // The limit comes from the ruler image of the current orientation. The built-in horizontal
    // ruler is 10 px long, so values 0..4 are accepted and 5 is refused because 2*5 >= 10.
    if (Value < 0 || 2 * Value >= length || Value == FEdgeSize)
        return;
    FEdgeSize = Value;
    CalcLayout();
}

void TskSkinCustomSlider::SetOptions(TskSliderOptions Value)
{
    if (Value == FOptions)
        return;
    FOptions = Value;
    Invalidate();
}

void TskSkinCustomSlider::SetTransparent(bool Value)
{
    FTransparent = Value;
    Invalidate();
}

void TskSkinCustomSlider::GetSkinData()
{
    TskSkinControl::GetSkinData();
    // Picture stays null unless a slider entry is found, and that turns off both the skin thumb
    // and the skin ruler.
    Picture = nullptr;
    // An entry of another kind leaves the copied geometry as it was.
    const auto* e = SkinEntryAt<const TskDataSkinSlider>(SkinData(), FIndex);
    // The flag survives only if it was already set, and an index of -1 always clears it.
    sliderEntry_ = sliderEntry_ && FIndex != -1;
    if (!e)
        return;
    sliderEntry_ = true;
    HRulerRect = e->HRulerRect;
    HThumbRect = e->HThumbRect;
    VRulerRect = e->VRulerRect;
    VThumbRect = e->VThumbRect;
    SkinEdgeSize = e->EdgeSize;
    BGColor = e->BGColor;
    PointsColor = e->PointsColor;
    Picture = SkinData()->ActivePicture(e->PictureIndex);
}

void TskSkinCustomSlider::ChangeSkinData()
{
    CalcLayout();
}

TSize TskSkinCustomSlider::ThumbSize() const
{
    // A skin thumb rectangle always holds two states side by side, so its width is halved. An own
    // image is divided by NumThumbStates, so the built-in 18x17 horizontal thumb with 2 states
    // gives 9x17.
    if (SkinThumb()) {
        const TRect& r = Horizontal() ? HThumbRect : VThumbRect;
        return TSize{r.Width() / 2, r.Height()};
    }
    const TBitmap& image = Horizontal() ? *FImages[siHThumb] : *FImages[siVThumb];
    return TSize{image.Width() / FNumThumbStates, image.Height()};
}

void TskSkinCustomSlider::CalcLayout()
{
    // The order matters here. GetSkinData refreshes the copies that BuildRuler and ThumbSize read,
    // and BuildRuler must run before FRuler's size is taken. Across the ruler, the thinner of
    // thumb and ruler is centred on the thicker one.
    GetSkinData();
    const int v = FValue;
    const TRect R = GetRulerRect();
    BuildRuler();
    const TSize t = ThumbSize();
    const int rw = FRuler->Width(), rh = FRuler->Height();
    if (Horizontal()) {
        // With the built-in horizontal images, the thumb (17 high) is thicker than the ruler (8),
        // so the ruler moves down (17-8)/2 = 4 px and the tick rows begin 7 px below the thumb.
        if (t.cy > rh) {
            FThumbRect = Bounds(R.Left + kMargin, R.Top + kMargin, t.cx, t.cy);
            FRulerOrg = TPoint{R.Left + kMargin, R.Top + kMargin + (t.cy - rh) / 2};
            FPointsRect = TRect{FRulerOrg.X, R.Top + t.cy + 7, FRulerOrg.X + rw, R.Bottom - R.Top - 1};
        } else {
            FThumbRect = Bounds(R.Left + kMargin, R.Top + kMargin + (rh - t.cy) / 2, t.cx, t.cy);
            FRulerOrg = TPoint{R.Left + kMargin, R.Top + kMargin};
            FPointsRect = TRect{FRulerOrg.X, R.Top + rh + 7, FRulerOrg.X + rw, R.Bottom - R.Top - 1};
        }
    } else {
        // Compared by the property's state count, also for a skin thumb.
        const int fullWidth = SkinThumb() ? VThumbRect.Width() : FImages[siVThumb]->Width();
        // With the built-in vertical images, 38/2 = 19 exceeds the ruler's 8, so the ruler shifts
        // right by (19-8)/2 = 5.
        if (fullWidth / FNumThumbStates > rw) {
            FThumbRect = Bounds(R.Left + kMargin, R.Top + kMargin, t.cx, t.cy);
            FRulerOrg = TPoint{R.Left + kMargin + (t.cx - rw) / 2, R.Top + kMargin};
            FPointsRect = TRect{R.Left + t.cx + 7, FRulerOrg.Y, R.Right - R.Left - 1, FRulerOrg.Y + rh};
        } else {
            FThumbRect = Bounds(R.Left + kMargin + (rw - t.cx) / 2, R.Top + kMargin, t.cx, t.cy);
            FRulerOrg = TPoint{R.Left + kMargin, R.Top + kMargin};
            FPointsRect = TRect{R.Left + rw + 7, FRulerOrg.Y, R.Right - R.Left - 1, FRulerOrg.Y + rh};
        }
    }
    // The thumb is placed again by the saved value, now on the new ruler geometry.
    SetValue(v);
    Invalidate();
}

int TskSkinCustomSlider::GetRulerLength() const
{
    // The thumb's travel is the ruler's length less the thumb's. A 150 px wide horizontal control
    // gives a 138 px ruler and 138-9 = 129 px of travel.
    const TSize t = ThumbSize();
    // At least one pixel: a short control must not divide by zero.
    return std::max(1, Horizontal() ? FRuler->Width() - t.cx : FRuler->Height() - t.cy);
}

// Values map linearly onto the travel. For 0..100, a value of 50 on 129 px gives 64.5, which
// rounds to 64, so P = 6+64 = 70. A vertical slider mirrors P, so MinValue sits at the bottom.
int TskSkinCustomSlider::GetOffsetByValue(int AValue) const
{
    const TRect R = GetRulerRect();
    const int minPos = (Horizontal() ? R.Left : R.Top) + kMargin;
    const double range = double(FMaxValue) - double(FMinValue);
    int P = minPos;
    if (range != 0)
        P += RoundEven(GetRulerLength() * ((double(AValue) - FMinValue) / range));
    if (!Horizontal())
        P = R.Top + R.Bottom - P - ThumbSize().cy;
    return std::max(P, minPos);
}

int TskSkinCustomSlider::GetValueByOffset(int offset) const
{
    // Vertical offsets are mirrored first, which inverts GetOffsetByValue's flip.
    if (!Horizontal())
        offset = ClientHeight() - offset - ThumbSize().cy;
    const double range = double(FMaxValue) - double(FMinValue);
    // This reverses the mapping: a horizontal offset of 40 on 129 px of travel over 0..100 gives
    // 34*100/129, about 26.4, which rounds to 26.
    int X = RoundEven((offset - GetRulerRect().Left - kMargin) * range / GetRulerLength());
    // Without soSmooth, the value snaps to Increment, counted from MinValue since X is still
    // relative to it: 26 with Increment 10 becomes 30.
    if (!FOptions.Contains(soSmooth) && FIncrement > 0)
        X = RoundEven(double(X) / FIncrement) * FIncrement;
    // An offset before the start yields MinValue and one past the end yields MaxValue.
    return std::min(std::max(X, 0) + FMinValue, FMaxValue);
}

void TskSkinCustomSlider::GetThumbPosition(int& offset, TPoint& P) const
{
    const TRect R = GetRulerRect();
    const int minPos = (Horizontal() ? R.Left : R.Top) + kMargin;
    const int maxPos = minPos + GetRulerLength();
    offset = std::clamp(offset, minPos, maxPos);
    // The round trip through a value moves the thumb onto the pixel of a value it can actually
    // take, which is the grid when not smooth. Only the travel axis changes; the cross coordinate
    // comes from the current thumb rectangle.
    offset = std::min(GetOffsetByValue(GetValueByOffset(offset)), maxPos);
    P = Horizontal() ? TPoint{offset, FThumbRect.Top} : TPoint{FThumbRect.Left, offset};
}

void TskSkinCustomSlider::SetThumbOffset(int offset)
{
    const int old = FValue;
    TPoint P;
    GetThumbPosition(offset, P);
    // The rectangle is invalidated both before and after it moves, so the old spot is repainted
    // and the new one drawn.
    InvalidateThumb();
    const TSize t = ThumbSize();
    FThumbRect = Bounds(P.X, P.Y, t.cx, t.cy);
    InvalidateThumb();
    // Only a drag sets the value from the thumb's position. For SetValue, which owns FValue
    // itself, this only moves the thumb.
    if (FSliding) {
        FValue = GetValueByOffset(offset);
        if (FValue != old)
            Change();
    }
}

void TskSkinCustomSlider::SetValue(int AValue)
{
    // The clamp applies max last, so while streaming leaves MaxValue below MinValue, MinValue
    // wins.
    AValue = std::max(std::min(AValue, FMaxValue), FMinValue);
    const bool changed = AValue != FValue;
    FValue = AValue;
    SetThumbOffset(GetOffsetByValue(AValue));
    if (changed)
        Change();
}

void TskSkinCustomSlider::Change()
{
    if (FOnChange)
        FOnChange(this);
}

// OnChange fires on each value change, while OnChanged fires once a gesture ends: on mouse-up
// after a drag, at the end of a ruler press, and after each key jump.
void TskSkinCustomSlider::Changed()
{
    if (FOnChanged)
        FOnChanged(this);
}

void TskSkinCustomSlider::ThumbJump(TskJumpMode jumpMode)
{
    // The grid counts multiples of Increment from 0, not from MinValue.
    const int grid = FIncrement > 0 ? RoundEven(double(FValue) / FIncrement) * FIncrement : FValue;
    int target = 0;
    switch (jumpMode) {
    case jmHome: target = FMinValue; break;
    case jmEnd: target = FMaxValue; break;
    case jmNext: target = grid + FIncrement; break;
    case jmPrior: target = grid - FIncrement; break;
    case jmNone: return;
    }
    // A target past either end lands on that end, and when nothing changes SetValue is not called.
    if (target >= FMaxValue)
        target = FMaxValue;
    else if (target <= FMinValue)
        target = FMinValue;
    if (target != FValue)
        SetValue(target);
}

TskJumpMode TskSkinCustomSlider::GetJumpMode(int X, int Y) const
{
    if (Horizontal()) {
        if (X < FThumbRect.Left)
            return jmPrior;
        if (X > FThumbRect.Right)
            return jmNext;
    } else {
        // On a vertical slider the top holds MaxValue, so a press above the thumb means Next.
        if (Y < FThumbRect.Top)
            return jmNext;
        if (Y > FThumbRect.Bottom)
            return jmPrior;
    }
    return jmNone;
}

} // namespace tovrel
