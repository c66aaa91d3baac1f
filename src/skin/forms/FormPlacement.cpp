// Where a skinned form goes: centred on its monitor at the first show, in
// the row of minimized cells, and stuck to the work area's edges while it is
// dragged; the cover of its inactive client area; the lookup of a form's
// component.
#include "platform/vcl/Application.h"
#include "platform/vcl/MDIClient.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Monitors.h"
#include "skin/draw/MonitorAreas.h"
#include "skin/forms/LayerBorder.h"
#include "skin/forms/SkinForm.h"

#include <vector>

namespace tovrel {

TskSkinForm* GetSkinForm(const TComponent* AForm)
{
    if (!AForm)
        return nullptr;
    for (int i = 0; i < AForm->ComponentCount(); ++i)
        if (auto* component = dynamic_cast<TskSkinForm*>(AForm->Components(i)))
            return component;
    return nullptr;
}

void TskSkinForm::ShowClientInActiveEffect()
{
    HideClientInActiveEffect();
    auto* panel = new TskClientInActivePanel(this);
    FInActivePanel = panel;
    FClientInActiveDraw = true;
    panel->ShowPanel(FForm, ClientInActiveEffectType);
    FClientInActiveDraw = false;
}

void TskSkinForm::HideClientInActiveEffect()
{
    TskClientInActivePanel* panel = FInActivePanel;
    if (!panel)
        return;
    FInActivePanel = nullptr;
    panel->HidePanel();
    TObject::Free(panel);
}

TPoint TskSkinForm::GetPositionInMonitor(int AX, int AY, int w, int h) const
{
    if (PositionInMonitor == TskPositionInMonitor::skpDefault)
        return {AX, AY};
    RECT r{};
    GetMonitorWorkArea(FForm->Handle(), PositionInMonitor == TskPositionInMonitor::skpDesktopCenter, r);
    // A form larger than the area keeps its caption and left edge on it.
    return KeepOnArea({r.Left + (r.Right - r.Left) / 2 - w / 2, r.Top + (r.Bottom - r.Top) / 2 - h / 2}, w, h, r);
}

void TskSkinForm::ApplyPositionInMonitor()
{
    if (PositionInMonitor == TskPositionInMonitor::skpDefault)
        return;
    const int w = FForm->Width(), h = FForm->Height();
    const TPoint p = GetPositionInMonitor(FForm->Left(), FForm->Top(), w, h);
    FForm->SetBounds(p.X, p.Y, w, h);
}

TPoint TskSkinForm::GetMinimizedPos() const
{
    const int W = GetMinWidth(), H = GetMinHeight();
    // A child's cells lie in its frame's MDI work area, among its siblings;
    // other forms' on the monitor, among the other forms but the main one.
    TMDIClient* client = IsMDIChild() ? MDIClientOf(FForm) : nullptr;
    std::vector<TCustomForm*> others;
    TRect r;
    if (client) {
        r = client->MDIWorkArea();
        for (int i = 0; i < client->MDIChildCount(); ++i)
            others.push_back(client->MDIChildren(i));
    } else {
        RECT work{};
        GetMonitorWorkArea(FForm->Handle(), true, work);
        r = {work.Left, work.Top, work.Right, work.Bottom};
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i) != Application->MainForm())
                others.push_back(Screen->Forms(i));
    }
    const auto taken = [&](int X, int Y) {
        for (TCustomForm* other : others) {
            if (other == FForm || !other->Visible())
                continue;
            const TskSkinForm* skinned = GetSkinForm(other);
            if (skinned && skinned->WindowState() == wsMinimized && other->Left() == X && other->Top() == Y)
                return true;
        }
        return false;
    };
    int X = r.Left, Y = r.Bottom - H;
    while (taken(X, Y)) {
        X += W;
        if (X + W > r.Right) {
            X = r.Left;
            Y -= H;
        }
        // A full area: the first cell again.
        if (Y < r.Top)
            return {r.Left, r.Bottom - H};
    }
    return {X, Y};
}

void TskSkinForm::DoMagnetic(int& X, int& Y, int W, int H)
{
    // A child keeps to its frame's MDI work area, other forms to their monitor's.
    TMDIClient* client = IsMDIChild() ? MDIClientOf(FForm) : nullptr;
    TRect r;
    if (client) {
        const TRect area = client->MDIWorkArea();
        const TPoint origin = client->ClientToScreen({0, 0});
        r = {origin.X + area.Left, origin.Y + area.Top, origin.X + area.Right, origin.Y + area.Bottom};
    } else {
        RECT work{};
        GetMonitorWorkArea(FForm->Handle(), true, work);
        r = {work.Left, work.Top, work.Right, work.Bottom};
    }
    // A glow border with a sizing rim counts as the form's outline.
    const bool outline = CanShowBorderLayer() && FBorderLayer->Visible() && FBorderLayer->HasBorderRect();
    const TskLayerBorderZones border = outline ? FBorderLayer->BorderSizes() : TskLayerBorderZones{};
    X -= border.Left;
    Y -= border.Top;
    W += border.Left + border.Right;
    H += border.Top + border.Bottom;
    // The pointer of the move being handled: input read since (the user's
    // next drag, say) must not pull the form off the edge.
    const TPoint cursor = GetMessagePoint();
    const int S = MagneticSize;
    const TskMagnetAxis horz = HorzMagnet(), vert = VertMagnet();
    X = MagneticPosition(horz, X, W, r.Left, r.Right, cursor.X, S);
    Y = MagneticPosition(vert, Y, H, r.Top, r.Bottom, cursor.Y, S);
    X += border.Left;
    Y += border.Top;
}

} // namespace tovrel
