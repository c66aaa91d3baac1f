// The speed button's mouse, hover effects, groups and auto-repeat.
#include "platform/ctrls/ControlNotify.h"
#include "platform/wm/MessageLoop.h"
#include "skin/controls/SkinButtonBehaviour.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

// Effects need skin data that is present and not empty, and whose effects are enabled.
bool TskSkinSpeedButton::SkinEffectsOn() const
{
    return SkinData() != nullptr && !SkinData()->Empty && SkinData()->EnableSkinEffects();
}

bool TskSkinSpeedButton::MorphingActive() const
{
    return Morphing && SkinEffectsOn();
}

bool TskSkinSpeedButton::AnimationApplies() const
{
    // A strip without a frame count has no frame size; a flat button never animates.
    return FIndex != -1 && SkinEffectsOn() && !IsNullRect(AnimateSkinRect) && FrameCount >= 1 && !flat_;
}

void TskSkinSpeedButton::StartMorphing()
{
    if (!MorphTimer->Enabled())
        MorphTimer->SetEnabled(true);
}

void TskSkinSpeedButton::StopMorphing()
{
    MorphTimer->SetEnabled(false);
}

void TskSkinSpeedButton::MorphTick()
{
    TskButtonBehaviour<TskSkinSpeedButton>::MorphTick(*this, FMouseIn);
}

bool TskSkinSpeedButton::DrawMorph(TBitmap& B)
{
    // When no blend applies (effects off, a factor outside the blending range, or a transparent
    // button), false makes BuildImage pick a state picture.
    if (!MorphingActive() || !MorphBlending(FMorphKf) || Transparent())
        return false;
    TskButtonBehaviour<TskSkinSpeedButton>::DrawMorph(*this, B);
    return true;
}

void TskSkinSpeedButton::HotStateChanged()
{
    // The morph runs only for an opaque button with a skin entry; every other hot change is a
    // plain repaint.
    if (MorphingActive() && FIndex != -1 && !Transparent())
        StartMorphing();
    else
        Repaint();
}

void TskSkinSpeedButton::StartAnimation(bool AInc)
{
    TskButtonBehaviour<TskSkinSpeedButton>::StartAnimation(*this, AInc);
}

void TskSkinSpeedButton::SetAnimationTimer(unsigned ms)
{
    AnimateTimer->SetInterval(ms);
    AnimateTimer->SetEnabled(true);
}

void TskSkinSpeedButton::StopAnimation()
{
    // The frame resets to 0, so the next animation starts from the first frame.
    animation_.CurrentFrame = 0;
    AnimateTimer->SetEnabled(false);
}

void TskSkinSpeedButton::AnimationTick()
{
    TskButtonBehaviour<TskSkinSpeedButton>::AnimationTick(*this);
}

void TskSkinSpeedButton::StartRepeat()
{
    repeatStarted_ = false;
    // The timer is disabled before the new interval is set. The first interval comes from
    // PauseLeftSinceMessage with kRepeatDelayMs; later intervals are set through
    // SetRepeatInterval.
    RepeatTimer->SetEnabled(false);
    RepeatTimer->SetInterval(PauseLeftSinceMessage(kRepeatDelayMs));
    RepeatTimer->SetEnabled(true);
}

void TskSkinSpeedButton::StopRepeat()
{
    RepeatTimer->SetEnabled(false);
}

void TskSkinSpeedButton::RepeatTick()
{
    TskButtonBehaviour<TskSkinSpeedButton>::RepeatTick(*this);
}

void TskSkinSpeedButton::SetRepeatInterval(unsigned ms)
{
    RepeatTimer->SetInterval(ms);
}

void TskSkinSpeedButton::MouseEntered()
{
    FMouseIn = true;
    // A down button in a group keeps its down look, so it gets no hover effect on entering or
    // leaving.
    if (!(FDown && groupIndex_ != 0)) {
        TskButtonBehaviour<TskSkinSpeedButton>::HoverEntered(*this);
    }
    // Auto-repeat resumes when the pointer comes back over a button still held down, but only for
    // a button outside any group and with RepeatMode on.
    if (FDown && FMouseDown && RepeatMode && groupIndex_ == 0)
        StartRepeat();
}

void TskSkinSpeedButton::MouseLeft()
{
    FMouseIn = false;
    if (!(FDown && groupIndex_ != 0)) {
        // Leaving plays the hover animation backward when the strip allows it.
        if (AnimationApplies())
            StartAnimation(false);
        HotStateChanged();
    }
    // Repeating stops as soon as the pointer leaves, even while the button is still held.
    if (Repeating())
        StopRepeat();
}

void TskSkinSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base runs first; only the left button goes on to press handling.
    TskGraphicSkinCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft)
        TskButtonBehaviour<TskSkinSpeedButton>::LeftPress(*this);
}

void TskSkinSpeedButton::StopAnimationOnPress()
{
    TskButtonBehaviour<TskSkinSpeedButton>::StopAnimationOnPress(*this);
}

void TskSkinSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskGraphicSkinCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft)
        TskButtonBehaviour<TskSkinSpeedButton>::LeftRelease(*this);
}

void TskSkinSpeedButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    // The base always sees enter and leave, but a disabled button gets no hover handling.
    case CM_MOUSEENTER:
        TskGraphicSkinCustomControl::WndProc(message);
        if (Enabled())
            MouseEntered();
        return;
    case CM_MOUSELEAVE:
        TskGraphicSkinCustomControl::WndProc(message);
        if (Enabled())
            MouseLeft();
        return;
    case CM_ENABLEDCHANGED:
        // A change of the enabled state clears the hover and the morph, so the button never stays
        // hot after it.
        TskGraphicSkinCustomControl::WndProc(message);
        StopMorphing();
        FMorphKf = 0;
        FMouseIn = false;
        Repaint();
        return;
    case CM_TEXTCHANGED:
        TskGraphicSkinCustomControl::WndProc(message);
        Repaint();
        return;
    case CM_DIALOGCHAR:
        // A matching accelerator clicks the button and sets Result 1 to mark the key as taken.
        // Otherwise the message falls through to the base.
        if (Enabled() && Visible() && Parent() != nullptr && Parent()->Showing() &&
            IsAccelChar(message.WParam, Caption())) {
            ButtonClick();
            message.Result = 1;
            return;
        }
        break;
    default: break;
    }
    TskGraphicSkinCustomControl::WndProc(message);
}

} // namespace tovrel
