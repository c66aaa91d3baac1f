// Hit testing of the skinned frame, the frame object under the mouse, the
// routing of frame clicks to objects, and the tracking and morph timers.
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Input.h"
#include "platform/wm/Messages.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/SkinBitmap.h"
#include "skin/forms/AnimateObject.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

namespace {

// True only when the strip has a pixel at (x, y) whose low 24 bits equal those of color, so the
// top byte of either value is ignored; an empty strip or a point off the strip counts as outside
// the mask.
bool ColorAt(const TskBitmap& strip, int x, int y, TColor color)
{
    if (strip.Empty() || x < 0 || y < 0 || x >= strip.Width() || y >= strip.Height())
        return false;
    return (strip.Pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
}

} // namespace

// AlwaysResize lets any border style resize; otherwise only the two sizeable border styles do.
bool TskSkinForm::CanResize() const
{
    return AlwaysResize || FForm->BorderStyle() == bsSizeable || FForm->BorderStyle() == bsSizeToolWin;
}

// Points in NewMaskRectArea are always inside. Otherwise a point at or above its top uses the top
// strip in form coordinates, a point beside it uses the right or left strip shifted to the strip's
// origin, and a point below uses the bottom strip. A point counts as inside where that strip is
// BlackColor. For example, with a = {10, 20, 90, 80}, P = (95, 50) is tested on RMRight at (5,
// 30).
bool TskSkinForm::PointInMask(TPoint P) const
{
    const TRect& a = frame_.NewMaskRectArea;
    if (a.Contains(P))
        return true;
    if (P.Y <= a.Top)
        return ColorAt(*RMTop, P.X, P.Y, BlackColor);
    // Here Y lies strictly inside the band and P is outside the rectangle, so X >= a.Left can only
    // mean X >= a.Right.
    if (P.Y < a.Bottom)
        return P.X >= a.Left ? ColorAt(*RMRight, P.X - a.Right, P.Y - a.Top, BlackColor)
                             : ColorAt(*RMLeft, P.X, P.Y - a.Top, BlackColor);
    return ColorAt(*RMBottom, P.X, P.Y - a.Bottom, BlackColor);
}

bool TskSkinForm::InCaptionArea(TPoint P) const
{
    // The first caption that contains P decides the result, even if later captions also contain P.
    for (const auto& object : ObjectList) {
        const auto* caption = dynamic_cast<const TskSkinCaptionObject*>(object.get());
        if (caption && caption->ObjectRect.Contains(P))
            return !OnQuickButton(*caption, P);
    }
    return false;
}

bool TskSkinForm::OnQuickButton(const TskSkinCaptionObject& Caption, TPoint P) const
{
    // The whole strip the buttons take, gaps and hidden buttons' room
    // included: a press there never starts a move.
    if (!Caption.HasQuickButtons())
        return false;
    // For example, 3 quick buttons with 16-pixel images reserve 3 * (16 + 8) = 72 pixels from the
    // caption's left edge.
    return P.X < Caption.ObjectRect.Left + quickButtons_->Count() * (QuickImageList()->Width() + 8);
}

// Returns a window hit-test code for P in form coordinates. When rolled up or minimized, only
// caption or object is reported. A hot object outside the caption and client area keeps its clicks
// unless the form is being sized or moved. Next, a point near the border of a resizable,
// non-maximized form gets a corner or edge code. Anything else is client, caption or object.
LRESULT TskSkinForm::HitTestSkin(TPoint P) const
{
    // Caption yields HTCAPTION so a press there moves the window; every other non-client spot goes
    // to the skin objects.
    const auto rest = [&] { return InCaptionArea(P) ? HTCAPTION : HTOBJECT; };
    if (FRollUpState || FWindowState == wsMinimized)
        return rest();
    if (ActiveObject != -1 && !InCaptionArea(P) && !frame_.NewClRect.Contains(P) && !FSizeMove)
        return HTOBJECT;
    if (FWindowState != wsMaximized && CanResize()) {
        const int b = FSD->BorderW;
        // P is near the border when any point BorderW away from it falls outside the mask or,
        // without a mask, outside the form. For example, with BorderW 4 on a form 200 wide, P.X =
        // 198 probes X = 202, which is outside.
        const TPoint probes[] = {{P.X - b, P.Y}, {P.X, P.Y - b}, {P.X + b, P.Y}, {P.X, P.Y + b}};
        const TRect whole{0, 0, FForm->Width(), FForm->Height()};
        const bool masked = FSD->FMask && !FSD->FMask->Empty();
        bool nearBorder = false;
        for (const TPoint& probe : probes)
            if (masked ? !PointInMask(probe) : !whole.Contains(probe))
                nearBorder = true;
        // The mask's inner area never sizes, even where a probe left the mask.
        if (masked && frame_.NewMaskRectArea.Contains(P))
            nearBorder = false;
        if (!nearBorder)
            return frame_.NewClRect.Contains(P) ? HTCLIENT : rest();
        const TskFrameGeometry& g = frame_;
        // Corners are tested before the edge bands so that they win where the two overlap.
        if (P.X <= g.NewHitTestLTPoint.X && P.Y <= g.NewHitTestLTPoint.Y)
            return HTTOPLEFT;
        if (P.X >= g.NewHitTestRTPoint.X && P.Y <= g.NewHitTestRTPoint.Y)
            return HTTOPRIGHT;
        if (P.X <= g.NewHitTestLBPoint.X && P.Y >= g.NewHitTestLBPoint.Y)
            return HTBOTTOMLEFT;
        if (P.X >= g.NewHitTestRBPoint.X && P.Y >= g.NewHitTestRBPoint.Y)
            return HTBOTTOMRIGHT;
        if (TRect{g.NewHitTestLTPoint.X, 0, g.NewHitTestRTPoint.X, g.NewClRect.Top}.Contains(P))
            return HTTOP;
        if (TRect{g.NewHitTestLBPoint.X, g.NewClRect.Bottom, g.NewHitTestRBPoint.X, FForm->Height()}.Contains(P))
            return HTBOTTOM;
        if (TRect{0, g.NewHitTestLTPoint.Y, g.NewClRect.Left, g.NewHitTestLBPoint.Y}.Contains(P))
            return HTLEFT;
        if (TRect{g.NewClRect.Right, g.NewHitTestRTPoint.Y, FForm->Width(), g.NewHitTestRBPoint.Y}.Contains(P))
            return HTRIGHT;
    }
    // Reached when the form is maximized, cannot resize, or the point fell in no sizing zone.
    if (frame_.NewClRect.Contains(P))
        return HTCLIENT;
    return rest();
}

// Finds the first enabled, visible object whose rectangle holds (X, Y) and whose own shape test
// agrees in object-local coordinates. That object becomes ActiveObject when AActive is set. While
// one object holds the mouse capture, no other can become hot. Leave and enter, with their hints,
// fire only when the hot index changes. Callers pass (-1, -1) to find nothing.
void TskSkinForm::TestActive(int X, int Y, bool AActive)
{
    // Nothing is tracked while the frame is being sized, either by the window system or by the
    // layer border.
    if (ObjectList.empty() || !GetFormActive() || FSizeMove || FBorderLayerChangeSize || !Bordered() || PreviewMode ||
        IsMaxMDIChild())
        return;
    OldActiveObject = ActiveObject;
    int found = -1;
    for (std::size_t i = 0; i < ObjectList.size(); ++i) {
        TskActiveSkinObject& o = *ObjectList[i];
        if (o.Enabled && o.Visible && o.ObjectRect.Contains({X, Y}) &&
            o.PointInObject(X - o.ObjectRect.Left, Y - o.ObjectRect.Top)) {
            found = int(i);
            break;
        }
    }
    ActiveObject = AActive ? found : -1;
    if (MouseCaptureObject != -1 && found != MouseCaptureObject)
        ActiveObject = -1;
    if (ActiveObject >= int(ObjectList.size()))
        ActiveObject = -1;
    // Repeated moves over the same object end here without firing enter or leave again.
    if (ActiveObject == OldActiveObject)
        return;
    if (OldActiveObject >= 0 && OldActiveObject < int(ObjectList.size())) {
        TskActiveSkinObject& old = *ObjectList[std::size_t(OldActiveObject)];
        if (old.Enabled && old.Visible)
            old.MouseLeave();
        if (ShowObjectHint && !old.Hint.empty())
            HideFrameHint();
    }
    if (ActiveObject >= 0) {
        TskActiveSkinObject& now = *ObjectList[std::size_t(ActiveObject)];
        if (now.Enabled && now.Visible)
            now.MouseEnter();
        if (ShowObjectHint)
            ShowFrameHint(now.Hint);
    }
}

// Captions are skipped because their Active state follows form activation. Animated objects go
// back to frame 1, and every other object loses its hover and has its morph factor reset to 0.
void TskSkinForm::ResetObjectStates()
{
    for (auto& object : ObjectList) {
        if (dynamic_cast<TskSkinCaptionObject*>(object.get()))
            continue;
        if (auto* animate = dynamic_cast<TskSkinAnimateObject*>(object.get())) {
            animate->FMouseIn = animate->Active = false;
            animate->FFrame = 1;
            continue;
        }
        object->Active = false;
        object->FMouseIn = false;
        object->FMorphKf = 0;
    }
}

// Only the first caption whose Active differs from the form's activation is updated. Without
// animation it jumps to the final morph factor and gets no repaint here. With animation it starts
// at frame 1, or at FrameCount or 0 when deactivating, and the timers are started. The activate or
// deactivate callback fires on every call, even when no caption changed.
void TskSkinForm::UpdateCaptionActive(bool animate)
{
    const bool active = GetFormActive();
    for (auto& object : ObjectList) {
        auto* caption = dynamic_cast<TskSkinCaptionObject*>(object.get());
        if (!caption || caption->Active == active)
            continue;
        caption->Active = active;
        if (!animate) {
            // Straight to the new look, with no steps in between.
            if (caption->EnableMorphing())
                caption->FMorphKf = active ? 1 : 0;
            break;
        }
        if (caption->EnableAnimation()) {
            caption->FIncTime = int(kAnimateTick);
            caption->CurrentFrame = active ? 1 : caption->InActiveAnimation ? caption->FrameCount : 0;
            animateTimer_->SetEnabled(true);
        }
        SendNCPaint();
        if (caption->EnableMorphing())
            morphTimer_->SetEnabled(true);
        break;
    }
    if (active && OnActivate)
        OnActivate(this);
    else if (!active && OnDeActivate)
        OnDeActivate(this);
}

void TskSkinForm::ObjectMouseMove(int X, int Y)
{
    // A captured object keeps receiving moves after the pointer has left it.
    const int i = MouseCaptureObject != -1 ? MouseCaptureObject : ActiveObject;
    if (i >= 0 && i < int(ObjectList.size()))
        ObjectList[std::size_t(i)]->MouseMove(X, Y);
}

void TskSkinForm::ObjectDblClick()
{
    if (ActiveObject >= 0 && ActiveObject < int(ObjectList.size()))
        ObjectList[std::size_t(ActiveObject)]->DblClick();
}

void TskSkinForm::ObjectMouseDown(TMouseButton Button, int X, int Y)
{
    if (ActiveObject < 0 || ActiveObject >= int(ObjectList.size()))
        return;
    TskActiveSkinObject& object = *ObjectList[std::size_t(ActiveObject)];
    // Only non-caption objects take the mouse capture on the form, so their release arrives even
    // outside the window.
    if (!dynamic_cast<TskSkinCaptionObject*>(&object))
        SetCapture(FForm->Handle());
    // Recorded so that moves and the release reach this object, and so that TestActive lets no
    // other object become hot meanwhile.
    MouseCaptureObject = ActiveObject;
    object.MouseDown(X, Y, Button);
}

void TskSkinForm::ObjectMouseUp(TMouseButton Button, int X, int Y)
{
    if (MouseCaptureObject < 0 || MouseCaptureObject >= int(ObjectList.size()))
        return;
    TskActiveSkinObject& object = *ObjectList[std::size_t(MouseCaptureObject)];
    // Cleared before the object is notified, so no field of the form is touched after MouseUp.
    MouseCaptureObject = -1;
    // Capture is released only if the form still holds it.
    if (!dynamic_cast<TskSkinCaptionObject*>(&object) && GetCapture() == FForm->Handle())
        ReleaseCapture();
    // The object's command may close (and free) the form: nothing of it is used after.
    object.MouseUp(X, Y, Button);
}

// Polls the cursor while the form is active. The timer stops when the pointer is over another
// window, which also clears the hot object, or while a size or move is running. Outside the client
// area the objects under the pointer are hit-tested; inside it any hot object is cleared.
void TskSkinForm::MouseTimerProc()
{
    // An inactive form tracks nothing; its next hit test on an object starts the timer again.
    if (!GetFormActive()) {
        mouseTimer_->SetEnabled(false);
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) != FForm->Handle()) {
        mouseTimer_->SetEnabled(false);
        TestActive(-1, -1, false);
        return;
    }
    if (FSizeMove || FBorderLayerChangeSize) {
        mouseTimer_->SetEnabled(false);
        return;
    }
    TPoint p{cursor.X, cursor.Y};
    PointToWindow(p);
    const TRect client =
        FSkinSupport ? frame_.NewClRect : TRect{3, GetDefCaptionHeight() + 3, FForm->Width() - 3, FForm->Height() - 3};
    if (!client.Contains(p))
        TestActive(p.X, p.Y, true);
    else if (ActiveObject != -1)
        TestActive(-1, -1, true);
}

// Each pass advances every object that can still morph; once none can, the timer stops.
void TskSkinForm::MorphTimerProc()
{
    bool due = false;
    for (auto& object : ObjectList)
        if (object->EnableMorphing() && object->CanMorphing()) {
            object->DoMorphing();
            due = true;
        }
    if (!due)
        morphTimer_->SetEnabled(false);
}

// Active animated objects that are not held down step every tick. A caption with animation
// accumulates kAnimateTick in FIncTime and steps one frame once FIncTime reaches AnimateInterval.
// For example, with an interval of 3 ticks the counter reads 1, 2, then 3 ticks, so the frame
// steps on every third call. The timer stops when no object moved or waited.
void TskSkinForm::AnimateTimerProc()
{
    bool running = false;
    for (auto& object : ObjectList)
        if (auto* a = dynamic_cast<TskSkinAnimateObject*>(object.get()); a && a->Active && !a->HeldDown()) {
            a->ChangeFrame();
            running = true;
        }
    for (auto& object : ObjectList) {
        auto* c = dynamic_cast<TskSkinCaptionObject*>(object.get());
        if (!c || !c->EnableAnimation())
            continue;
        if (c->FIncTime < c->AnimateInterval) {
            c->FIncTime += int(kAnimateTick);
            running = true;
            continue;
        }
        // While active the frame climbs, and while inactive it falls to 0; a caption at either end
        // neither redraws nor keeps the timer alive.
        const bool forward = c->Active && c->CurrentFrame <= c->FrameCount;
        const bool backward = !c->Active && c->CurrentFrame > 0;
        if (!forward && !backward)
            continue;
        c->CurrentFrame += forward ? 1 : -1;
        DrawSkinObject(*c);
        c->FIncTime = int(kAnimateTick);
        running = true;
    }
    if (!running)
        animateTimer_->SetEnabled(false);
}

void TskSkinForm::StopTimers()
{
    mouseTimer_->SetEnabled(false);
    morphTimer_->SetEnabled(false);
    animateTimer_->SetEnabled(false);
}

// Turns a screen point into coordinates relative to the form's window.
void TskSkinForm::PointToWindow(TPoint& P) const
{
    // A child form (an MDI child) sits in its parent's client area.
    if (FForm->Parent() && FForm->HandleAllocated()) {
        RECT r{};
        // The window rectangle is in screen coordinates, whereas Left and Top of a child form are
        // relative to its parent.
        GetWindowRect(FForm->Handle(), &r);
        P.X -= r.Left;
        P.Y -= r.Top;
        return;
    }
    P.X -= FForm->Left();
    P.Y -= FForm->Top();
}

} // namespace tovrel
