// The push button's hover effects: the morph between the normal and the hot
// picture, the frame animation, and the glow frame.
#include "skin/controls/SkinButtonEffects.h"

#include "platform/wm/Layered.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinButtonBehaviour.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinTypes.h"
#include "skin/draw/SkinImageBuilders.h"

namespace tovrel {

// Frame n counts from 1, so frame 1 starts at the strip's left or top edge, and integer division
// drops any leftover pixels at the far end. For example, a strip 300 wide with a skin rectangle
// 100 wide and 3 frames gives fw = 100, and frame 2 spans Left+100 to Left+200.
TRect AnimationFrameRect(const TRect& strip, const TRect& skinRect, int frameCount, int n)
{
    if (strip.Width() > skinRect.Width()) {
        const int fw = strip.Width() / frameCount;
        return Rect(strip.Left + fw * (n - 1), strip.Top, strip.Left + fw * n, strip.Bottom);
    }
    // A strip no wider than the skin rectangle is read as frames stacked one below the other, each
    // Height / frameCount tall.
    const int fh = strip.Height() / frameCount;
    return Rect(strip.Left, strip.Top + fh * (n - 1), strip.Right, strip.Top + fh * n);
}

void TskSkinButton::RunTimer(TTimer& timer, unsigned interval)
{
    // Without a window nothing is shown to change.
    timer.SetInterval(interval);
    // The interval is stored even without a window, but the timer only runs once the handle
    // exists.
    timer.SetEnabled(HandleAllocated());
}

bool TskSkinButton::SkinEffectsOn() const
{
    // Morph, animation and the press-stop all depend on this: a loaded, non-empty skin that has
    // effects switched on.
    return SkinData() != nullptr && !SkinData()->Empty && SkinData()->EnableSkinEffects();
}

bool TskSkinButton::MorphingActive() const
{
    return Morphing && SkinEffectsOn();
}

bool TskSkinButton::AnimationApplies() const
{
    // A strip without a frame count has no frame size: no animation.
    return FIndex != -1 && SkinEffectsOn() && !IsNullRect(AnimateSkinRect) && FrameCount >= 1;
}

void TskSkinButton::StartMorphing()
{
    // A morph that is already running is left alone, so repeated hot changes do not restart its
    // timer.
    if (!MorphTimer->Enabled())
        RunTimer(*MorphTimer, kMorphInterval);
}

void TskSkinButton::StopMorphing()
{
    MorphTimer->SetEnabled(false);
}

void TskSkinButton::HotStateChanged()
{
    // Without an entry there is no hot picture to blend toward, so the new state is simply
    // repainted.
    if (MorphingActive() && FIndex != -1)
        StartMorphing();
    else
        Repaint();
}

void TskSkinButton::MorphTick()
{
    // Hot() is read on every tick, so a morph turns around mid-way if the hover or focus changes
    // before it ends.
    TskButtonBehaviour<TskSkinButton>::MorphTick(*this, Hot());
}

bool TskSkinButton::DrawMorph(TBitmap& B)
{
    // Returning false lets the caller draw the plain state picture when the morph is off, the
    // factor is not blending or the button is disabled.
    if (!MorphingActive() || !MorphBlending(FMorphKf) || !Enabled())
        return false;
    TskButtonBehaviour<TskSkinButton>::DrawMorph(*this, B);
    return true;
}

void TskSkinButton::StartAnimation(bool AInc)
{
    TskButtonBehaviour<TskSkinButton>::StartAnimation(*this, AInc);
}

void TskSkinButton::SetAnimationTimer(unsigned ms)
{
    RunTimer(*AnimateTimer, ms);
}

void TskSkinButton::StopAnimation()
{
    // Frame 0 is outside ApplyFrame's 1..frameCount range, so a stopped animation no longer
    // replaces any picture.
    animation_.CurrentFrame = 0;
    AnimateTimer->SetEnabled(false);
}

void TskSkinButton::StopAnimationOnPress()
{
    TskButtonBehaviour<TskSkinButton>::StopAnimationOnPress(*this);
}

void TskSkinButton::AnimationTick()
{
    TskButtonBehaviour<TskSkinButton>::AnimationTick(*this);
}

void TskSkinButton::ApplyAnimationFrame()
{
    if (!SkinEffectsOn() || !AnimateTimer->Enabled())
        return;
    // The frame is written into ActiveSkinRect or normalSkinRect_, the rectangles the paint reads,
    // and only while the animation timer runs.
    animation_.ApplyFrame(ActiveSkinRect, normalSkinRect_, AnimateSkinRect, G.SkinRect, FrameCount);
}

bool TskSkinButton::GlowAllowed() const
{
    // A glow picture without its alpha mask is not shown.
    return SkinData() != nullptr && !SkinData()->Empty && IsWindows2000OrLater() && LayeredWindowsAvailable() &&
           (SkinData()->ShowButtonGlowFrames() || FAlwaysShowGlowFrame) && FIndex != -1 &&
           SkinData()->ActivePicture(GlowLayerPictureIndex) != nullptr &&
           SkinData()->ActivePicture(GlowLayerMaskPictureIndex) != nullptr &&
           (G.ResizeMode == 0 || G.ResizeMode == 1 || (G.ResizeMode == 2 && UseSkinSize));
}

void TskSkinButton::ShowLayer()
{
    // The skin data is read again first, so the glow indices, offsets and geometry match the
    // current skin.
    GetSkinData();
    if (!GlowAllowed())
        return;
    if (auto* form = dynamic_cast<TForm*>(ParentForm()))
        FLayerManager->TopMostMode = form->FormStyle() == fsStayOnTop;
    const TPoint origin = ClientOrigin();
    // The glow window sits up and to the left of the client origin by the show offsets, so it can
    // surround the button.
    const int x = origin.X - GlowLayerShowOffsetX, y = origin.Y - GlowLayerShowOffsetY;
    TBitmap* picture = SkinData()->ActivePicture(GlowLayerPictureIndex);
    TBitmap* mask = SkinData()->ActivePicture(GlowLayerMaskPictureIndex);
    TskBitmap image, alpha;
    const int pw = picture->Width(), ph = picture->Height();
    // The glow grows by as much as the button exceeds its skin rectangle. For example, a 120x40
    // picture, a 100x30 skin rectangle and a 150x30 button give w = 170 and h = 40.
    const int w = pw + Width() - G.SkinRect.Width(), h = ph + Height() - G.SkinRect.Height();
    const TRect whole = Rect(0, 0, pw, ph);
    // GlowAllowed admits only resize modes 0, 1 and 2 (the last with UseSkinSize), so the final
    // branch here handles mode 1.
    if (G.ResizeMode == 0) {
        image.Assign(picture);
        alpha.Assign(mask);
    } else if (G.ResizeMode == 2) {
        // Mode 2 stretches only horizontally, and the mask is built exactly like the picture so
        // the two stay pixel-aligned.
        CreateHSkinImage(GlowLayerOffsetLeft, GlowLayerOffsetRight, image, *picture, whole, w, true);
        CreateHSkinImage(GlowLayerOffsetLeft, GlowLayerOffsetRight, alpha, *mask, whole, w, true);
    } else {
        // The four glow offsets give the inner rectangle that CreateStretchImage receives for both
        // the picture and the mask.
        const TRect fixed =
            Rect(GlowLayerOffsetLeft, GlowLayerOffsetTop, pw - GlowLayerOffsetRight, ph - GlowLayerOffsetBottom);
        image.SetSize(w, h);
        alpha.SetSize(w, h);
        CreateStretchImage(image, *picture, whole, fixed, true);
        CreateStretchImage(alpha, *mask, whole, fixed, true);
    }
    FLayerManager->Show(x, y, image, alpha, GlowLayerAlphaBlendValue);
}

void TskSkinButton::HideLayer()
{
    GetSkinData();
    if (GlowAllowed())
        FLayerManager->Hide();
}

} // namespace tovrel
