#pragma once
// The skinned slider (track bar): a thumb dragged along a ruler chooses an
// integer Value between MinValue and MaxValue; presses on the ruler jump by
// Increment at once and then every 400 ms (window timer 1); Home, End and
// the arrows jump too. Ruler, thumb, background and tick colour come from
// the "slider" entry, or from four replaceable images drawn in code.
#include "platform/vcl/Filer.h"
#include "skin/controls/SkinControl.h"

#include <array>
#include <memory>

namespace tovrel {

enum TskSliderOrientation : std::uint8_t { soHorizontal, soVertical };
enum TskSliderOption : std::uint8_t { soShowFocus, soShowPoints, soSmooth, soRulerOpaque, soThumbOpaque };
using TskSliderOptions = TSet<TskSliderOption>;
enum TskSliderImage : std::uint8_t { siHThumb, siHRuler, siVThumb, siVRuler };
using TskSliderImages = TSet<TskSliderImage>;
enum TskJumpMode : std::uint8_t { jmNone, jmHome, jmEnd, jmNext, jmPrior };

// Pictures of the thumb: 1, or 2 with the hot one.
using TskNumThumbStates = int;

class TskSkinCustomSlider : public TskSkinControl, public TDefinesProperties {
public:
    explicit TskSkinCustomSlider(TComponent* AOwner);
    ~TskSkinCustomSlider() override;

    // A copy of Value becomes image i; null brings back the built-in image
    // (and drops the matching opaque option).
    void SetImage(TskSliderImage i, const TBitmap* Value);
    TBitmap* Image(TskSliderImage i) const { return FImages[i].get(); }
    TskSliderImages UserImages() const { return FUserImages; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int Value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value);
    TskNumThumbStates NumThumbStates() const { return FNumThumbStates; }
    void SetNumThumbStates(TskNumThumbStates Value);
    TskSliderOrientation Orientation() const { return FOrientation; }
    // Swaps width and height at run time.
    void SetOrientation(TskSliderOrientation Value);
    int EdgeSize() const { return FEdgeSize; }
    // Refused unless twice the value is shorter than the ruler image.
    void SetEdgeSize(int Value);
    TskSliderOptions Options() const { return FOptions; }
    void SetOptions(TskSliderOptions Value);
    int Value() const { return GetValue(); }
    // Clamped; every effective change fires OnChange.
    void SetValue(int AValue);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool UseSkinThumb() const { return FUseSkinThumb; }
    void SetUseSkinThumb(bool Value) { FUseSkinThumb = Value; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TNotifyEvent& OnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    const TNotifyEvent& OnDrawPoints() const { return FOnDrawPoints; }
    void SetOnDrawPoints(TNotifyEvent Value) { FOnDrawPoints = std::move(Value); }

    const TRect& ThumbRect() const { return FThumbRect; }
    TPoint RulerOrg() const { return FRulerOrg; }
    const TBitmap& Ruler() const { return *FRuler; }
    const TRect& PointsRect() const { return FPointsRect; }
    int RulerLength() const { return GetRulerLength(); }
    int OffsetByValue(int AValue) const { return GetOffsetByValue(AValue); }
    void ThumbJump(TskJumpMode jumpMode);

    void GetSkinData() override;
    void ChangeSkinData() override;

protected:
    // "UserImages": one byte, bit i set for each image the user supplied.
    void DefineProperties(TFiler* filer) override;
    // Re-applies each user-supplied image, which lays the slider out again.
    void Loaded() override;
    virtual bool CanModify() { return true; }
    virtual TRect GetRulerRect() const { return TRect{0, 0, Width(), Height()}; }
    virtual int GetValue() const { return FValue; }
    virtual void CalcLayout();
    virtual void RangeChanged() {}
    virtual void ThumbMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void ThumbMouseMove(TShiftState Shift, int X, int Y);
    virtual void ThumbMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DefaultDrawPoints(int pointsStep, int pointsHeight, int extremePointsHeight);
    virtual void Change();
    virtual void Changed();

    void Paint() override;
    void WndProc(TMessage& message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    bool Horizontal() const { return FOrientation == soHorizontal; }
    bool SkinThumb() const { return FIndex != -1 && sliderEntry_ && FUseSkinThumb && Picture; }
    int ThumbStates() const { return SkinThumb() ? 2 : FNumThumbStates; }
    TSize ThumbSize() const;
    void BuildRuler();
    void SetRange(int AMin, int AMax);
    int GetRulerLength() const;
    int GetOffsetByValue(int AValue) const;
    int GetValueByOffset(int offset) const;
    void GetThumbPosition(int& offset, TPoint& P) const;
    void SetThumbOffset(int offset);
    void InvalidateThumb();
    TskJumpMode GetJumpMode(int X, int Y) const;
    void TimerTrack();
    void StopTracking();
    void DrawPoints(TCanvas& C, int step, int pointsHeight, int extremePointsHeight);
    void DrawThumb(TCanvas& C);
    bool Reading() const { return ComponentState().Contains(csReading); }
    // Runs the paint into a client-sized buffer and copies it to the real DC.
    void PaintBuffered(TMessage& message);

    std::array<std::unique_ptr<TBitmap>, 4> FImages;
    TskSliderImages FUserImages;
    std::unique_ptr<TBitmap> FRuler;
    TPoint FRulerOrg;
    TRect FThumbRect;
    bool FThumbDown = false;
    TRect FPointsRect;
    int FEdgeSize = 2;
    TskSliderOrientation FOrientation = soHorizontal;
    TskSliderOptions FOptions{soShowFocus, soShowPoints, soSmooth};
    TskNumThumbStates FNumThumbStates = 2;
    int FMinValue = 0, FMaxValue = 100, FIncrement = 10, FValue = 0;
    int FHit = 0;
    bool FFocused = false;
    bool FSliding = false;
    bool FTracking = false;
    bool FTimerActive = false;
    TPoint FMousePos;
    TskJumpMode FStartJump = jmNone;
    bool FTransparent = false;
    // Set while the buffered paint runs its inner pass.
    bool FPaintBuffered = false;
    bool creating_ = true;
    bool FUseSkinThumb = true;
    TNotifyEvent FOnChange, FOnChanged, FOnDrawPoints;

    // Copies of the "slider" entry.
    bool sliderEntry_ = false;
    TRect HRulerRect, HThumbRect, VRulerRect, VThumbRect;
    int SkinEdgeSize = 0;
    TColor BGColor = 0, PointsColor = 0;
    TBitmap* Picture = nullptr; // owned by the skin data
};

class TskSkinSlider : public TskSkinCustomSlider {
public:
    using TskSkinCustomSlider::TskSkinCustomSlider;
};

// The built-in images: thumbs of two states side by side and sunken grooves,
// magenta where they are see-through.
std::unique_ptr<TBitmap> DefaultSliderImage(TskSliderImage i);

} // namespace tovrel
