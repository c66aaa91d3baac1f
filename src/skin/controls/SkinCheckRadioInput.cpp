// Mouse, keys, focus and the hover blend of the skinned check box and radio button.
#include "platform/ctrls/ControlNotify.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinCheckRadioBox.h"

namespace tovrel {

bool TskSkinCheckRadioBox::MorphingActive() const
{
    const TskSkinData* skin = SkinData();
    // A missing or empty skin, or one with effects off, counts as no blending, whatever the
    // entry's Morphing flag says.
    return Morphing && skin && !skin->Empty && skin->EnableSkinEffects();
}

void TskSkinCheckRadioBox::HoverChanged()
{
    // Without an active blend the new look shows at once through a plain repaint.
    if (MorphingActive() && FIndex != -1)
        StartMorphing();
    else
        Repaint();
}

void TskSkinCheckRadioBox::StartMorphing()
{
    // Without a window nothing is shown to change.
    if (!MorphTimer->Enabled() && HandleAllocated())
        MorphTimer->SetEnabled(true);
}

void TskSkinCheckRadioBox::StopMorphing()
{
    MorphTimer->SetEnabled(false);
}

void TskSkinCheckRadioBox::MorphTick()
{
    GetSkinData();
    // The entry is read again on each tick, so a skin change during a blend is seen. The hot side
    // is wanted while the pointer is in or the focus frame shows.
    const TskMorphTick tick = HoverMorphTick(FMorphKf, FMouseIn || HasFocusFrame(), FIndex != -1 && MorphingActive());
    if (tick.Finished)
        StopMorphing();
    if (tick.Repaint)
        Repaint();
}

void TskSkinCheckRadioBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // A press marks the pointer as inside even when no enter message set FMouseIn first.
    if (!FMouseIn) {
        FMouseIn = true;
        HoverChanged();
    }
    TskSkinCustomControl::MouseDown(button, shift, x, y);
}

void TskSkinCheckRadioBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseUp(button, shift, x, y);
    // A release after the pointer left the box is no click.
    if (button != mbLeft || !FMouseIn)
        return;
    // With AllowGrayed, a check box cycles as follows. Unchecked becomes grayed here. Grayed then
    // goes through Toggle to checked, because FChecked was false. Checked goes to unchecked.
    if (allowGrayed_ && !radio_ && FState == cbUnchecked) {
        FState = cbGrayed;
        Repaint();
        DoClick();
    } else {
        Toggle();
    }
}

void TskSkinCheckRadioBox::WndProc(TMessage& message)
{
    if (FCanFocused && FocusClickSwallows(message))
        return;
    switch (message.Msg) {
    case WM_KEYUP:
        TskSkinCustomControl::WndProc(message);
        // Space acts on release, and only with the focus.
        if (FCanFocused && message.WParam == VK_SPACE && Focused())
            Toggle();
        return;
    case CM_DIALOGCHAR:
        // The accelerator takes the focus and toggles the box; Result 1 tells the dialog the
        // character was used.
        if (FCanFocused && CanFocus() && IsAccelChar(message.WParam, Caption())) {
            SetFocus();
            Toggle();
            message.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(message);
        FMouseIn = message.Msg == CM_MOUSEENTER;
        HoverChanged();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskSkinCustomControl::WndProc(message);
        // A flat box draws its focus frame itself; a non-flat box may blend to or from the hot
        // image instead.
        if (FCanFocused) {
            if (flat_)
                Invalidate();
            else
                HoverChanged();
        }
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::WndProc(message);
        // The blend is reset, so a box that is enabled again starts from its normal picture.
        if (MorphingActive()) {
            StopMorphing();
            FMorphKf = 0;
        }
        FMouseIn = false;
        Repaint();
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::WndProc(message);
        Repaint();
        return;
    case WM_MOVE:
        TskSkinCustomControl::WndProc(message);
        // What lies behind a transparent box changed.
        if (flat_)
            Invalidate();
        return;
    case WM_ERASEBKGND:
        // A non-flat box paints its whole picture during the erase, so no plain background shows
        // before the paint.
        if (!FromWMPaint && !flat_ && Width() > 0 && Height() > 0) {
            TBitmap B(Width(), Height());
            BuildImage(B, CurrentLook());
            TCanvas target;
            target.SetHandle(HDC(message.WParam));
            target.Draw(0, 0, &B);
            // The DC belongs to the message; the handle is detached before target goes out of
            // scope.
            target.SetHandle(nullptr);
            message.Result = 1;
            return;
        }
        break;
    default: break;
    }
    TskSkinCustomControl::WndProc(message);
}

} // namespace tovrel
