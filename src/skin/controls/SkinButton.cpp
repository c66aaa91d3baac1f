// The push button's properties, its skin entry and its pictures.
#include "skin/controls/SkinButton.h"

#include "skin/controls/SkinButtonBehaviour.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Wm.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/DefaultGlyphs.h"

namespace tovrel {

TskSkinButton::TskSkinButton(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), FGlyph(std::make_unique<TBitmap>()), MorphTimer(std::make_unique<TTimer>(nullptr)),
      AnimateTimer(std::make_unique<TTimer>(nullptr)), RepeatTimer(std::make_unique<TTimer>(nullptr)),
      FLayerManager(std::make_unique<TskLayerManager>())
{
    // Each timer starts disabled and calls back into this button; the destructor stops them again.
    MorphTimer->SetEnabled(false);
    MorphTimer->SetOnTimer([this](TObject*) { MorphTick(); });
    AnimateTimer->SetEnabled(false);
    AnimateTimer->SetOnTimer([this](TObject*) { AnimationTick(); });
    RepeatTimer->SetEnabled(false);
    RepeatTimer->SetOnTimer([this](TObject*) { RepeatTick(); });
    // Every click comes from ButtonClick; the framework's own click stays out.
    ControlStyle.Exclude(csClickEvents);
    SetSkinDataName("button");
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

TskSkinButton::~TskSkinButton()
{
    // The timers and the glow layer go with the button.
    StopRepeat();
    StopMorphing();
    StopAnimation();
}

void TskSkinButton::SetGlyph(const TBitmap* Value)
{
    FGlyph->Assign(Value);
    Repaint();
}

void TskSkinButton::SetNumGlyphs(TskNumGlyphs Value)
{
    // Clamped to 1..4: 0 becomes 1 and 7 becomes 4.
    FNumGlyphs = Value < 1 ? 1 : (Value > 4 ? 4 : Value);
    Repaint();
}

void TskSkinButton::SetImageList(TCustomImageList* Value)
{
    FImageList = Value;
    Repaint();
}

void TskSkinButton::SetImageIndex(int Value)
{
    StoreAndRepaint(*this, FImageIndex, Value);
}

void TskSkinButton::SetLayout(TskButtonLayout Value)
{
    StoreAndRepaint(*this, FLayout, Value);
}

void TskSkinButton::SetMargin(int Value)
{
    // -1 and larger are stored; anything lower leaves the margin unchanged.
    if (Value >= -1)
        StoreAndRepaint(*this, margin_, Value);
}

void TskSkinButton::SetSpacing(int Value)
{
    StoreAndRepaint(*this, FSpacing, Value);
}

void TskSkinButton::SetGroupIndex(int Value)
{
    groupIndex_ = Value;
    // A grouped button loses focus and tab stop; setting the index back to 0 does not restore
    // them.
    if (Value != 0)
        SetCanFocused(false);
}

void TskSkinButton::SetCanFocused(bool Value)
{
    FCanFocused = Value;
    SetTabStop(Value);
}

void TskSkinButton::SetDefault(bool Value)
{
    default_ = Value;
    // The form is told the focus changed, with its current active control, so it can review which
    // button is default. This is skipped without a window or when the button can't take focus.
    if (HandleAllocated() && FCanFocused)
        if (TCustomForm* form = ParentForm())
            form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TskSkinButton::SetDown(bool Value)
{
    TskButtonBehaviour<TskSkinButton>::SetDown(*this, Value);
}

TCustomForm* TskSkinButton::ParentForm()
{
    return dynamic_cast<TCustomForm*>(GetParentTopLevel(this));
}

void TskSkinButton::ButtonClick()
{
    // The form's modal result is set before the click handler runs.
    if (FCanFocused)
        if (TCustomForm* form = ParentForm())
            form->SetModalResult(ModalResult);
    TControl::Click();
}

void TskSkinButton::ActionChange(TObject* sender, bool checkDefaults)
{
    TskButtonBehaviour<TskSkinButton>::ActionChange(*this, sender, checkDefaults);
}

void TskSkinButton::RefreshButton()
{
    TskButtonBehaviour<TskSkinButton>::Refresh(*this);
}

void TskSkinButton::GetSkinData()
{
    const TskDataSkinButtonControl* entry = TskButtonBehaviour<TskSkinButton>::ReadSkinEntry(*this);
    // Without a skin entry index, the animation rectangle is emptied and nothing more is read.
    if (FIndex == -1) {
        AnimateSkinRect = TRect{};
        return;
    }
    // With no button entry, the values read earlier stay.
    if (entry == nullptr)
        return;
    // Without UseSkinSize the mask picture is dropped.
    if (!UseSkinSize && G.MaskPicture != nullptr)
        G.MaskPicture = nullptr;
    FocusedSkinRect = entry->FocusedSkinRect;
    ShowFocus = entry->ShowFocus;
    GlowLayerPictureIndex = entry->GlowLayerPictureIndex;
    GlowLayerMaskPictureIndex = entry->GlowLayerMaskPictureIndex;
    GlowLayerOffsetLeft = entry->GlowLayerOffsetLeft;
    GlowLayerOffsetRight = entry->GlowLayerOffsetRight;
    GlowLayerOffsetTop = entry->GlowLayerOffsetTop;
    GlowLayerOffsetBottom = entry->GlowLayerOffsetBottom;
    GlowLayerShowOffsetX = entry->GlowLayerShowOffsetX;
    GlowLayerShowOffsetY = entry->GlowLayerShowOffsetY;
    GlowLayerAlphaBlendValue = entry->GlowLayerAlphaBlendValue;
    // Runs after the glow fields are copied, so it sees the new entry's values.
    ApplyAnimationFrame();
}

void TskSkinButton::CalcSize(int& AWidth, int& AHeight)
{
    TskButtonBehaviour<TskSkinButton>::CalcSize(*this, AWidth, AHeight);
}

bool TskSkinButton::IsFocused()
{
    return FCanFocused && Focused();
}

bool TskSkinButton::Hot()
{
    return FMouseIn || IsFocused();
}

bool TskSkinButton::ShowsPressed()
{
    // A down button shows pressed when it belongs to a group, when the mouse is over it, or when
    // it has focus and no mouse button is held. For example, focused, mouse out and held down
    // gives false.
    return FDown && (groupIndex_ != 0 || FMouseIn || (IsFocused() && !FMouseDown));
}

void TskSkinButton::Paint()
{
    // An empty size leaves the canvas unpainted.
    if (Width() <= 0 || Height() <= 0)
        return;
    // The picture is built off screen and drawn in one call.
    TBitmap B(Width(), Height());
    BuildImage(B);
    Canvas()->Draw(0, 0, &B);
}

void TskSkinButton::BuildImage(TBitmap& B)
{
    // The skin values are read again on every build, so a changed entry shows at the next paint.
    GetSkinData();
    int w = Width(), h = Height();
    CalcSize(w, h);
    if (FIndex == -1) {
        CreateControlDefaultImage(B);
        return;
    }
    // When a morph is drawn, it replaces all the state pictures.
    if (DrawMorph(B))
        return;
    const bool focused = IsFocused();
    // The states are tried in this order: disabled (if it has a rectangle), pressed, focused (if
    // it has a rectangle and no animation runs), hot or fully morphed, then normal.
    if (!Enabled() && !IsNullRect(DisabledSkinRect))
        CreateButtonImage(B, DisabledSkinRect, false, false);
    else if (ShowsPressed())
        CreateButtonImage(B, DownSkinRect, true, true);
    else if (focused && !IsNullRect(FocusedSkinRect) && !AnimateTimer->Enabled())
        CreateButtonImage(B, FocusedSkinRect, false, true);
    else if (focused || FMouseIn || (MorphingActive() && FMorphKf == 1))
        CreateButtonImage(B, ActiveSkinRect, false, true);
    else
        CreateButtonImage(B, normalSkinRect_, false, false);
}

void TskSkinButton::CreateButtonImage(TBitmap& B, const TRect& R, bool down, bool mouseIn)
{
    const TRect textRect = TskButtonBehaviour<TskSkinButton>::DrawStatePicture(*this, B, R, down, mouseIn);
    // The focus rectangle goes around the text area the state picture returned, under the caption.
    if (ShowFocus && Focused())
        DrawSkinFocusRect(B.Canvas()->Handle(), textRect);
    DrawCaption(B, textRect, down, mouseIn, down && mouseIn);
}

void TskSkinButton::CreateControlDefaultImage(TBitmap& B)
{
    TCanvas& canvas = *B.Canvas();
    const TRect r = ClientRect();
    const bool pressed = ShowsPressed();
    // Pressed wins over hot, and hot covers both mouse-over and focus.
    FillPressableFace(canvas, r,
                      pressed ? TskPressableFace::Down : (Hot() ? TskPressableFace::Hot : TskPressableFace::Normal));
    SetCaptionFont(canvas, DefaultFont(), false, SkinData());
    if (!Enabled())
        canvas.Font()->SetColor(clBtnShadow);
    DrawCaption(B, r, FDown, FMouseIn, pressed);
}

void TskSkinButton::DrawCaption(TBitmap& B, const TRect& R, bool down, bool mouseIn, bool glyphDown)
{
    TCanvas& canvas = *B.Canvas();
    bool drawDefault = true;
    // The handler may clear drawDefault to take over the caption entirely.
    if (OnPaint) {
        OnPaint(this, &canvas, R, down, mouseIn, drawDefault);
        if (!drawDefault)
            return;
    }
    using Behaviour = TskButtonBehaviour<TskSkinButton>;
    const TskCaptionStyle style = Behaviour::CaptionStyle(*this, canvas);
    TCustomImageList* images = FImageList;
    // The image list is used only for an index inside it; otherwise the glyph path draws.
    if (images != nullptr && FImageIndex >= 0 && FImageIndex < images->Count())
        DrawListImageCaption(canvas, R, style, Caption(), *images, FImageIndex, Enabled(), down && mouseIn);
    else
        Behaviour::DrawGlyphCaption(*this, canvas, R, style, Caption(), down, mouseIn, glyphDown);
}

void TskSkinButton::ChangeSkinData()
{
    // Morphing and animation stop and the morph factor resets before the base class reloads the
    // skin.
    StopMorphing();
    StopAnimation();
    FMorphKf = 0;
    TskSkinCustomControl::ChangeSkinData();
    // A button still hot under the new skin gets morph factor 1 at once.
    if (MorphingActive() && FIndex != -1 && Hot())
        FMorphKf = 1;
    // The glow layer is requested by a posted message, so it is shown only after this change
    // returns.
    if (FMouseIn && HandleAllocated())
        PostMessage(Handle(), ShowLayerMessage, 0, 0);
}

void TskSkinButton::BeforeChangeSkinData()
{
    TskSkinCustomControl::BeforeChangeSkinData();
    // The old glow layer is hidden before the skin it was built from changes.
    if (FLayerManager->IsVisible())
        FLayerManager->Hide();
}

} // namespace tovrel
