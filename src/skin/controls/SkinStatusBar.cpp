/*
 * Draws a status bar: a panel whose bottom-right corner can hold a size grip. The grip is active
 * only when both SizeGrip and ShowGrip are on. GetSkinData takes the gripper piece from the panel
 * entry, and AdjustClientRect narrows the client area by the grip's width so that aligned children
 * leave it free. Both image builders add the grip, as the entry's picture or as diagonal lines.
 * WndProc answers the hit test inside the grip with HTBOTTOMRIGHT.
 */
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinGripperImage.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Messages.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinPanelEntries.h"

namespace tovrel {

TskSkinStatusBar::TskSkinStatusBar(TComponent* AOwner) : TskSkinPanel(AOwner)
{
    SetSkinDataName("statusbar");
    SetAlign(alBottom);
    SetHeight(21);
    SetBorderStyle(TskSkinBorderStyle::bvNone);
    FForceBackground = false;
}

void TskSkinStatusBar::SetSizeGrip(bool Value)
{
    sizeGrip_ = Value;
    Repaint();
    // Realign after the change recomputes the client area with or without the grip's strip.
    Realign();
}

void TskSkinStatusBar::SetShowGrip(bool Value)
{
    showGrip_ = Value;
    Repaint();
    Realign();
}

void TskSkinStatusBar::SetSkinData(TskSkinData* Value)
{
    TskSkinPanel::SetSkinData(Value);
    // Only direct children that are skinned controls get the data.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<TskSkinControl*>(Controls(i)))
            child->SetSkinData(Value);
}

void TskSkinStatusBar::GetSkinData()
{
    TskSkinPanel::GetSkinData();
    // The gripper fields are cleared first, so a skin without an entry or without a gripper leaves
    // no piece from the previous skin.
    GripperRect = {};
    GripperTransparent = false;
    GripperTransparentColor = 0;
    if (FIndex == -1)
        return;
    if (const auto* entry = dynamic_cast<const TskDataSkinPanelControl*>(SkinData()->CtrlList[FIndex].get())) {
        GripperRect = entry->GripperRect;
        GripperTransparent = entry->GripperTransparent;
        GripperTransparentColor = entry->GripperTransparentColor;
    }
}

void TskSkinStatusBar::AdjustClientRect(TRect& Rect) const
{
    TskSkinPanel::AdjustClientRect(Rect);
    if (GripActive())
        Rect.Right -= HasGripperPicture() ? GripperRect.Width() : Rect.Height();
}

TRect TskSkinStatusBar::GetGripRect() const
{
    const TRect R = GetSkinClientRect();
    if (HasGripperPicture())
        return Rect(R.Right, R.Bottom - GripperRect.Height(), R.Right + GripperRect.Width(), R.Bottom);
    // The line grip starts 2 pixels past the client's right edge and ends 2 above its bottom. A
    // client of (0,0,300,21) gives (302,0,321,19).
    return Rect(R.Right + 2, R.Top, R.Right + R.Height(), R.Bottom - 2);
}

void TskSkinStatusBar::DrawGripLines(TCanvas& Canvas, TColor LightColor, TColor ShadowColor) const
{
    const TRect R = GetGripRect();
    auto line = [&Canvas](TColor colour, int x1, int y1, int x2, int y2) {
        Canvas.Pen()->SetColor(colour);
        Canvas.MoveTo(x1, y1);
        Canvas.LineTo(x2, y2);
    };
    // Each pass draws a shadow diagonal with a light one 1 pixel further, stepping 3 pixels while
    // room remains. A grip 19 wide gets pairs at k = 3, 6, 9, 12 and 15.
    for (int k = 3; R.Left + k + 2 <= R.Right; k += 3) {
        line(ShadowColor, R.Left + k, R.Bottom, R.Right, R.Top + k);
        line(LightColor, R.Left + k + 1, R.Bottom, R.Right, R.Top + k + 1);
    }
}

void TskSkinStatusBar::CreateControlDefaultImage(TBitmap& B)
{
    TskSkinPanel::CreateControlDefaultImage(B);
    if (GripActive())
        DrawGripLines(*B.Canvas(), clBtnHighlight, clBtnShadow);
}

void TskSkinStatusBar::CreateControlSkinImage(TBitmap& B)
{
    TskSkinPanel::CreateControlSkinImage(B);
    if (!GripActive())
        return;
    // The picture needs both a gripper piece and the entry's picture; otherwise lines are drawn in
    // the skin's colours.
    if (HasGripperPicture() && G.Picture) {
        const TRect grip = GetGripRect();
        DrawGripperImage(*B.Canvas(), *G.Picture, GripperRect, GripperTransparent, GripperTransparentColor, grip.Left,
                         grip.Top);
    } else {
        const TskSkinColors& colors = SkinData()->SkinColors();
        DrawGripLines(*B.Canvas(), colors.cBtnHighLight(), colors.cBtnShadow());
    }
}

void TskSkinStatusBar::WndProc(TMessage& Message)
{
    // Only an active grip with a window handle handles the hit test here, since ScreenToClient
    // needs the handle.
    if (Message.Msg != WM_NCHITTEST || !GripActive() || !HandleAllocated()) {
        TskSkinPanel::WndProc(Message);
        return;
    }
    const TPoint P = ScreenToClient(PointFromLParam(Message.LParam));
    const TRect grip = GetGripRect();
    // The edges count as inside. A point outside the grip gets HTCLIENT directly, so the panel
    // never sees this message while the grip is active.
    const bool inGrip = P.X >= grip.Left && P.X <= grip.Right && P.Y >= grip.Top && P.Y <= grip.Bottom;
    Message.Result = inGrip ? HTBOTTOMRIGHT : HTCLIENT;
}

} // namespace tovrel
