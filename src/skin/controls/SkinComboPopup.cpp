// The combo box's drop-down list window: a skinned list box in a popup that
// never takes the activation, so the box keeps the focus while it is open.
#include "platform/wm/WindowPos.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinComboBox.h"

namespace tovrel {

TskPopupListBox::TskPopupListBox(TComponent* AOwner)
    : TskSkinListBox(AOwner), fade_(std::make_unique<TskPopupFade>()), shadow_(std::make_unique<TskFormShadow>())
{
    ControlStyle = ControlStyle + TControlStyle{csAcceptsControls, csReplicatable};
    SetVisible(false);
}

void TskPopupListBox::CreateParams(TCreateParams& params)
{
    TskSkinListBox::CreateParams(params);
    // The window is a parentless, topmost tool window that is never activated.
    params.Style = WS_POPUP | WS_CLIPCHILDREN;
    params.WindowClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST;
    params.WndParent = nullptr;
}

void TskPopupListBox::WndProc(TMessage& message)
{
    if (message.Msg == WM_MOUSEACTIVATE) {
        message.Result = MA_NOACTIVATE;
        return;
    }
    TskSkinListBox::WndProc(message);
}

void TskPopupListBox::Show(TPoint Origin)
{
    SetBounds(Origin.X, Origin.Y, Width(), Height());
    HWND window = Handle();
    bool fadeIn = false;
    // Stops any fade still running from an earlier show before new alpha settings are applied.
    fade_->Stop();
    if (const auto* box = dynamic_cast<const TskSkinCustomComboBox*>(Owner())) {
        ApplyPopupAlpha(window, box->AlphaBlend, box->AlphaBlendAnimation(), box->AlphaBlendValue, *this);
        fadeIn = box->AlphaBlend && box->AlphaBlendAnimation();
        // The fade is prepared only when the owning box asks for both alpha blending and
        // animation.
        if (fadeIn)
            fade_->Prepare(window, true, true, box->AlphaBlendValue, box->AlphaBlendValue / 15);
    }
    SetVisible(true);
    // The window is shown topmost without activation, so the box keeps the focus.
    SetWindowPos(window, HWND_TOPMOST, Origin.X, Origin.Y, Width(), Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The scroll bar is updated after the window is visible and sized.
    UpDateScrollBar();
    shadow_->Show(window);
    if (fadeIn)
        fade_->Start();
}

void TskPopupListBox::Hide()
{
    fade_->Stop();
    shadow_->Hide();
    // A popup whose window was never created is only marked hidden, and no window is made for it.
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetVisible(false);
}

} // namespace tovrel
