#pragma once
// The skinned push button: a separate skin image for each state (normal, hot,
// pressed, focused, disabled), the caption font and colours of the state from
// its entry, toggle groups, auto-repeat while held, Default, Cancel and
// ModalResult for dialogs, and the hover effects (SkinButtonEffects.cpp).
#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Timer.h"
#include "skin/controls/SkinButtonEffects.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinHoverMorph.h"
#include "skin/draw/GlyphLayout.h"
#include "skin/draw/LayerManager.h"

namespace tovrel {

enum class TskMorphKind : std::uint8_t;
template <class B> struct TskButtonBehaviour;

// A push button posts these to itself on mouse enter and leave, so the glow
// work runs after the mouse message.
constexpr unsigned ShowLayerMessage = 1424;
constexpr unsigned HideLayerMessage = 1425;

// Custom drawing after the state image and the font, before image and caption;
// clearing drawDefault leaves image and caption out.
using TskButtonPaintEvent =
    std::function<void(TObject* Sender, TCanvas* Cnvs, TRect R, bool down, bool mouseIn, bool& drawDefault)>;

class TskSkinButton : public TskSkinCustomControl, protected TskButtonEntryLook {
public:
    using TskButtonBase = TskSkinCustomControl;

    explicit TskSkinButton(TComponent* AOwner);
    ~TskSkinButton() override;

    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value);
    TskNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    // 1 normal, 2 disabled, 3 pressed, 4 hot; clamped to 1..4.
    void SetNumGlyphs(TskNumGlyphs Value);
    TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TskButtonLayout Layout() const { return FLayout; }
    void SetLayout(TskButtonLayout Value);
    int Margin() const { return margin_; }
    // Values below -1 are refused; -1 centres image and text together.
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);

    bool Down() const { return FDown; }
    // Stores, drives the morph, repaints and releases the group's other buttons.
    void SetDown(bool Value);
    int GroupIndex() const { return groupIndex_; }
    // A non-zero group makes the button a toggle that cannot take the focus.
    void SetGroupIndex(int Value);
    bool AllowAllUp = false;
    bool RepeatMode = false;
    int RepeatInterval = 100;
    bool CanFocused() const { return FCanFocused; }
    void SetCanFocused(bool Value);
    bool Default() const { return default_; }
    // Every button of the form re-evaluates which one answers Enter.
    void SetDefault(bool Value);
    bool Cancel = false;
    TModalResult ModalResult = mrNone;
    bool UseSkinSize = true;
    bool UseSkinFontColor = true;
    bool AlwaysShowLayeredFrame() const { return FAlwaysShowGlowFrame; }
    void SetAlwaysShowLayeredFrame(bool Value) { FAlwaysShowGlowFrame = Value; }
    TskButtonPaintEvent OnPaint;

    // The one place that clicks: the form's ModalResult, then OnClick or the
    // action.
    virtual void ButtonClick();
    // Forgets the hover and pressed state and any running effect, and repaints.
    void RefreshButton();
    // Shows or hides the glow frame around the button.
    void ShowLayer();
    void HideLayer();

    void GetSkinData() override;
    void ChangeSkinData() override;
    void BeforeChangeSkinData() override;
    void CalcSize(int& AWidth, int& AHeight) override;

    // State, for tests and the gallery.
    bool MouseIn() const { return FMouseIn; }
    bool ActsOnEnter() const { return FActive; }
    double MorphFactor() const { return FMorphKf; }
    bool MorphRunning() const { return MorphTimer->Enabled(); }
    int CurrentFrame() const { return animation_.CurrentFrame; }
    const TskLayerManager& LayerManager() const { return *FLayerManager; }

protected:
    // One state image with its caption into B at the control's size.
    virtual void CreateButtonImage(TBitmap& B, const TRect& R, bool down, bool mouseIn);
    void CreateControlDefaultImage(TBitmap& B) override;
    void CreateControlSkinImage(TBitmap& /*B*/) override {}
    void Paint() override;
    void WndProc(TMessage& message) override;
    void CreateWnd() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // An empty glyph takes the action's image.
    void ActionChange(TObject* sender, bool checkDefaults) override;

private:
    // The look the button shows now, into B (control size).
    void BuildImage(TBitmap& B);
    void DrawCaption(TBitmap& B, const TRect& R, bool down, bool mouseIn, bool glyphDown);
    bool IsFocused();
    // The mouse is over the button, or it has the focus and can take it.
    bool Hot();
    bool ShowsPressed();
    void SetMouseIn(bool Value) { FMouseIn = Value; }
    // Enter and leave share the condition under which the hot look changes.
    bool HoverChangesLook();
    void MouseEntered();
    void MouseLeft();
    void FocusChanged(TWinControl* newFocus);
    bool HandleKeyMessage(TMessage& message);
    bool HandleDialogKey(TMessage& message);
    TCustomForm* ParentForm();

    void StartRepeat();
    void StopRepeat();
    bool Repeating() const { return RepeatTimer->Enabled(); }
    void RepeatTick();
    void SetRepeatInterval(unsigned ms);
    void SetAnimationTimer(unsigned ms);
    friend struct TskButtonBehaviour<TskSkinButton>;

    // Hover effects (SkinButtonEffects.cpp).
    bool SkinEffectsOn() const;
    bool MorphingActive() const;
    bool AnimationApplies() const;
    void StartMorphing();
    void StopMorphing();
    void MorphTick();
    // After the hot state changed: the morph when it runs, else a repaint.
    void HotStateChanged();
    void StartAnimation(bool AInc);
    void StopAnimation();
    void AnimationTick();
    // Stops a running frame animation when the entry has one.
    void StopAnimationOnPress();
    bool DrawMorph(TBitmap& B);
    bool GlowAllowed() const;
    void ApplyAnimationFrame();
    // Runs the timer at the interval while the button has its window.
    void RunTimer(TTimer& timer, unsigned interval);

    std::unique_ptr<TBitmap> FGlyph;
    TskNumGlyphs FNumGlyphs = 1;
    TComponentRef<TCustomImageList> FImageList{*this};
    int FImageIndex = -1;
    TskButtonLayout FLayout = blGlyphLeft;
    int margin_ = -1;
    int FSpacing = 1;
    bool FDown = false;
    int groupIndex_ = 0;
    bool FCanFocused = true;
    bool default_ = false;

    bool FMouseIn = false;
    bool FMouseDown = false;
    bool FActive = false;
    bool FAllowAllUpCheck = false;
    bool FAlwaysShowGlowFrame = false;

    // Values of a button entry beyond the shared ones; the normal picture the paint uses.
    TRect normalSkinRect_, FocusedSkinRect;
    bool ShowFocus = false;
    int GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1;
    int GlowLayerOffsetLeft = 0, GlowLayerOffsetRight = 0, GlowLayerOffsetTop = 0, GlowLayerOffsetBottom = 0;
    int GlowLayerShowOffsetX = 0, GlowLayerShowOffsetY = 0;
    int GlowLayerAlphaBlendValue = 255;

    // Effect and repeat state: each timer is enabled only while it runs.
    std::unique_ptr<TTimer> MorphTimer;
    double FMorphKf = 0; // 0 normal, 1 hot
    std::unique_ptr<TTimer> AnimateTimer;
    TskFrameAnimation animation_;
    std::unique_ptr<TTimer> RepeatTimer;
    bool repeatStarted_ = false;
    std::unique_ptr<TskLayerManager> FLayerManager;
};

} // namespace tovrel
