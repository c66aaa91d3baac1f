/*
 * Builds a frozen cover for a form's client area. ShowPanel reparents the hidden panel onto the
 * form and sizes it to the client. It copies the client pixels into FBuffer, then either blurs
 * them or lays a semi-transparent copy of the form's erased background over them, and finally
 * shows the panel. Paint only blits FBuffer, and HidePanel hides the panel and drops the picture.
 */
#include "skin/forms/ClientInActivePanel.h"

#include "platform/gdi/Blits.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Messages.h"
#include "platform/wm/Paint.h"
#include "skin/draw/GlowText.h"
#include "skin/draw/SkinBitmap.h"

namespace tovrel {

TskClientInActivePanel::TskClientInActivePanel(TComponent* AOwner) : TskSkinPaintPanel(AOwner)
{
    // Hidden until ShowPanel has a picture ready.
    SetVisible(false);
}

TskClientInActivePanel::~TskClientInActivePanel() = default;

void TskClientInActivePanel::Paint()
{
    if (FBuffer)
        FBuffer->Draw(Canvas(), 0, 0);
}

void TskClientInActivePanel::ShowPanel(TCustomForm* AForm, TskClientInActiveEffect effect)
{
    if (!AForm || !AForm->Visible() || AForm->ClientWidth() == 0 || AForm->ClientHeight() == 0)
        return;
    const int w = AForm->ClientWidth(), h = AForm->ClientHeight();
    // The panel stays hidden through the reparenting and the copy, and shows only at the end, once
    // the buffer is filled.
    SetVisible(false);
    SetParent(AForm);
    SetBounds(0, 0, w, h);
    FBuffer = std::make_unique<TskBitmap>();
    FBuffer->SetSize(w, h);
    // Reading through a paint DC also validates what was pending, so the
    // picture is the client as it stands.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(AForm->Handle(), &ps);
    BitBlt(FBuffer->DC(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
    EndPaint(AForm->Handle(), &ps);
    if (effect == TskClientInActiveEffect::skieBlur) {
        BlurBitmap(*FBuffer, 3);
    } else {
        TskBitmap veil;
        veil.SetSize(w, h);
        // The form erases its background into the veil's DC. At alpha 170 of 255, that background
        // covers about two thirds of the copied client.
        SendMessage(AForm->Handle(), WM_ERASEBKGND, WPARAM(veil.DC()), 0);
        veil.SetAlphaBlend(true);
        veil.SetAlpha(170);
        veil.Draw(*FBuffer, 0, 0);
    }
    SetVisible(true);
}

void TskClientInActivePanel::HidePanel()
{
    SetVisible(false);
    FBuffer.reset();
}

} // namespace tovrel
