// The skinned edit's two image buttons: laid out at the ends of the text
// area (the text is kept between them), drawn with the background, and
// clicked by a press and a release on the same button.
#include "skin/controls/SkinEdit.h"

#include "platform/wm/Messages.h"
#include "platform/wm/WindowPos.h"

namespace tovrel {

namespace {

// Hit codes of the image buttons, answered from WM_NCHITTEST.
constexpr LRESULT kHitLeftButton = 104, kHitRightButton = 105;

bool ValidImage(const TCustomImageList& images, int index)
{
    // Index -1, or any index past the list's end, draws nothing.
    return index >= 0 && index < images.Count();
}

} // namespace

void TskSkinCustomEdit::SetImages(TCustomImageList* Value)
{
    // The layout and the edit's text rect are redone only when the list really changes.
    if (FImages.Get() == Value)
        return;
    FImages = Value;
    LayoutImageButtons(true);
}

void TskSkinCustomEdit::SetLeftImageIndex(int Value)
{
    FLeftImageIndex = Value;
    LayoutImageButtons(true);
}

void TskSkinCustomEdit::SetRightImageIndex(int Value)
{
    FRightImageIndex = Value;
    LayoutImageButtons(true);
}

// Each button in use takes the image width at its end of the client rect, and the text rect
// shrinks by that width plus 2. For example, a client rect of 0..200 with 16-pixel images and both
// indices set gives a left button of 0..16, a right button of 184..200 and text in 18..182.
// EM_SETRECTNP is sent only when SetRect asks and a window exists.
void TskSkinCustomEdit::LayoutImageButtons(bool SetRect)
{
    if (!FImages)
        return;
    // Both rects are cleared first, so a button whose index went negative keeps no area for hit
    // tests.
    LeftButton.R = RightButton.R = TRect{};
    TRect r = ClientRect();
    const int w = FImages->Width();
    if (FLeftImageIndex >= 0) {
        LeftButton.R = Rect(r.Left, r.Top, r.Left + w, r.Bottom);
        r.Left += w + 2;
    }
    if (FRightImageIndex >= 0) {
        RightButton.R = Rect(r.Right - w, r.Top, r.Right, r.Bottom);
        r.Right -= w + 2;
    }
    if (SetRect && HandleAllocated())
        Perform(EM_SETRECTNP, 0, ToLParam(&r));
}

void TskSkinCustomEdit::DrawImageButtons(TCanvas& C)
{
    if (!FImages)
        return;
    // The layout is redone without touching the edit's rect, so the button rects match the current
    // client size.
    LayoutImageButtons(false);
    const auto draw = [&](const TskCBButtonX& b, int normal, int hot, int down) {
        if (!ValidImage(*FImages, normal))
            return;
        int index = normal;
        // The down image shows only while the button is pressed and the pointer is still over it.
        // A missing down or hot image falls back to the next one, and a missing normal image draws
        // nothing.
        if (b.Down && b.MouseIn && ValidImage(*FImages, down))
            index = down;
        else if (b.MouseIn && ValidImage(*FImages, hot))
            index = hot;
        // The image is centred vertically, but never placed above the rect's top when it is taller
        // than the rect.
        const int y = std::max(b.R.Top, b.R.Top + b.R.Height() / 2 - FImages->Height() / 2);
        FImages->Draw(&C, b.R.Left, y, index, Enabled());
    };
    draw(LeftButton, FLeftImageIndex, FLeftImageHotIndex, FLeftImageDownIndex);
    draw(RightButton, FRightImageIndex, FRightImageHotIndex, FRightImageDownIndex);
}

bool TskSkinCustomEdit::ImageButtonHitTest(TMessage& message)
{
    if (!FImages)
        return false;
    const TPoint p = ScreenToClient(PointFromLParam(message.LParam));
    const bool inLeft = FLeftImageIndex >= 0 && LeftButton.R.Contains(p);
    // Where both rects hold the point, the left button wins.
    const bool inRight = !inLeft && FRightImageIndex >= 0 && RightButton.R.Contains(p);
    // A repaint happens only when the hover state actually changes.
    if (LeftButton.MouseIn != inLeft || RightButton.MouseIn != inRight) {
        LeftButton.MouseIn = inLeft;
        RightButton.MouseIn = inRight;
        Invalidate();
    }
    if (!inLeft && !inRight)
        return false;
    // The custom hit code returned here arrives back as WParam of the following non-client mouse
    // messages, which ImageButtonMouse reads.
    message.Result = inLeft ? kHitLeftButton : kHitRightButton;
    return true;
}

bool TskSkinCustomEdit::ImageButtonMouse(TMessage& message)
{
    if (!FImages)
        return false;
    const LRESULT hit = LRESULT(message.WParam);
    TskCBButtonX* b = hit == kHitLeftButton ? &LeftButton : hit == kHitRightButton ? &RightButton : nullptr;
    switch (message.Msg) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (!b)
            return false;
        b->Down = true;
        if (!Focused() && CanFocus())
            SetFocus();
        Invalidate();
        // A double click shows the button pressed at once.
        if (message.Msg == WM_NCLBUTTONDBLCLK)
            Update();
        return true;
    case WM_NCLBUTTONUP: {
        // A click needs the release to land on a button that is down. Pressing left and releasing
        // over right gives no click, yet both buttons are raised either way.
        const bool click = b && b->Down;
        const bool wasDown = LeftButton.Down || RightButton.Down;
        LeftButton.Down = RightButton.Down = false;
        if (wasDown)
            Invalidate();
        if (!click)
            return false;
        const TNotifyEvent& event = b == &LeftButton ? FOnLeftButtonClick : FOnRightButtonClick;
        if (event)
            event(this);
        return true;
    }
    default: return false;
    }
}

// When the pointer leaves, both buttons return to rest, keeping only their rects, and repaint once
// if anything was set.
void TskSkinCustomEdit::ImageButtonsLeft()
{
    if (LeftButton.MouseIn || RightButton.MouseIn || LeftButton.Down || RightButton.Down) {
        LeftButton = TskCBButtonX{LeftButton.R};
        RightButton = TskCBButtonX{RightButton.R};
        Invalidate();
    }
}

} // namespace tovrel
