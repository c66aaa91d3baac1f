// The component's own window states, which its caption buttons command:
// maximize to the monitor's work area, restore, minimize, roll up, and the
// size limits the frame needs.
#include <algorithm>

#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Timer.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/MonitorAreas.h"
#include "skin/forms/LayerBorder.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/TrayIcon.h"

namespace tovrel {

namespace {

TRect WorkArea(TCustomForm& form, bool whole)
{
    RECT r{};
    GetMonitorWorkArea(form.Handle(), !whole, r);
    return r;
}

} // namespace

int TskSkinForm::GetMinWidth() const
{
    if (!FSkinSupport)
        return MinWidth > 0 ? MinWidth : 120;
    const int pw = FSD->FPicture->Width();
    const bool minimized = FWindowState == wsMinimized;
    if (pw < MinWidth && !minimized)
        return MinWidth;
    if (const int formMin = FSD->FormMinWidth; formMin > 0)
        return formMin >= MinWidth || minimized ? formMin : MinWidth;
    return pw;
}

int TskSkinForm::GetMinHeight() const
{
    const int frame = FSkinSupport ? FSD->FPicture->Height() - GetRectHeight(FSD->ClRect) : GetDefCaptionHeight() + 6;
    return frame >= MinHeight || FRollUpState || FWindowState == wsMinimized ? frame : MinHeight;
}

// A form maximized to the whole monitor may be as large as it.
int TskSkinForm::GetMaxWidth() const
{
    return MaxWidth != 0 ? MaxWidth : WorkArea(*FForm, MaximizeOnFullScreen).Width();
}

int TskSkinForm::GetMaxHeight() const
{
    return MaxHeight != 0 ? MaxHeight : WorkArea(*FForm, MaximizeOnFullScreen).Height();
}

int TskSkinForm::GetUnrolledHeight() const
{
    return FRollUpState ? OldHeight : FFormHeight;
}

void TskSkinForm::CheckFormSize()
{
    const int w = FForm->Width();
    if (w - 1 < GetMinWidth()) {
        FForm->SetWidth(w + 1);
        FForm->SetWidth(w);
    } else {
        FForm->SetWidth(w - 1);
        FForm->SetWidth(w);
    }
}

// The layer holds no placement to the track sizes that WM_GETMINMAXINFO
// gives, so the new layout is forced at the size fitted to them.
void TskSkinForm::DisplayChanged()
{
    const int maxW = GetMaxWidth(), maxH = GetMaxHeight();
    if (!Bordered() || (maxW >= FForm->Width() && maxH >= FForm->Height()))
        return;
    FForm->SetBounds(FForm->Left(), FForm->Top(), std::min(FForm->Width(), std::max(maxW, GetMinWidth())),
                     std::min(FForm->Height(), std::max(maxH, GetMinHeight())));
    CheckFormSize();
}

void TskSkinForm::ApplyWindowState(TWindowState Value)
{
    if (!FSkinnableForm) {
        FForm->SetWindowState(Value);
        return;
    }
    if (Value == FWindowState)
        return;
    const TWindowState previous = FWindowState;
    if (!(Value == wsMinimized && (IsMainForm() || FMinimizeDefault)))
        FWindowState = Value;
    switch (Value) {
    case wsNormal:
        if (previous == wsMaximized && FRollUpState && !FRollUpBeforeMaximize)
            ApplyRollUpState(false);
        FRollUpBeforeMaximize = false;
        DoNormal();
        break;
    case wsMinimized: DoMinimize(); break;
    case wsMaximized:
        FRollUpBeforeMaximize = FRollUpState;
        DoMaximize();
        break;
    }
    SendNCPaint();
    UpdateBorderLayer();
}

// A form rolled up in its current state unrolls; one rolled up before it was
// maximized, or not rolled up, comes back to its normal state.
void TskSkinForm::RestoreCommand()
{
    if (MaxRollUpState || (FRollUpState && FWindowState == wsNormal))
        ApplyRollUpState(false);
    else
        ApplyWindowState(wsNormal);
}

void TskSkinForm::MinimizeCommand()
{
    if (AlwaysMinimizeToTray)
        MinimizeToTray();
    else
        ApplyWindowState(wsMinimized);
}

void TskSkinForm::DoMaximize()
{
    if (IsNullRect(OldBoundsRect))
        OldBoundsRect = FForm->BoundsRect();
    if (IsMDIChild()) {
        mouseTimer_->SetEnabled(false);
        TestActive(-1, -1, false);
        const TRect before = FForm->BoundsRect();
        MDIChildFitClient();
        // The frame goes even where the bounds stay.
        if (FForm->Width() == before.Width() && FForm->Height() == before.Height())
            CheckFormSize();
        SendToMDIFrame(MDIChildMaximizedMessage);
    } else {
        TRect r = WorkArea(*FForm, MaximizeOnFullScreen);
        if (!MaximizeOnFullScreen) {
            // A work area as large as the primary screen (a hidden task bar): one
            // pixel is left free at each edge, so the task bar can still be called up.
            const TRect whole = WorkArea(*FForm, true);
            RECT screen{};
            GetScreenWorkArea(false, screen);
            if (r.Width() == whole.Width() && r.Height() == whole.Height() && whole == TRect(screen))
                r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        }
        FForm->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
    if (TskSkinStatusBar* bar = statusBar_; bar && bar->SizeGrip())
        bar->SetShowGrip(false);
    if (OnMaximize)
        OnMaximize(this);
}

void TskSkinForm::DoMinimize()
{
    if (IsMainForm()) {
        Application->Minimize();
    } else {
        if (IsNullRect(OldBoundsRect))
            OldBoundsRect = FForm->BoundsRect();
        const TPoint p = GetMinimizedPos();
        FForm->SetBounds(p.X, p.Y, GetMinWidth(), GetMinHeight());
        SendToMDIFrame(MDIChildRestoredMessage);
    }
    if (OnMinimize)
        OnMinimize(this);
}

void TskSkinForm::DoNormal()
{
    MaxRollUpState = false;
    const int w = FForm->Width(), h = FForm->Height();
    if (!IsNullRect(OldBoundsRect)) {
        TRect r = OldBoundsRect;
        if (FStartShow) {
            FStartShow = false;
            const TPoint p = GetPositionInMonitor(r.Left, r.Top, r.Width(), r.Height());
            r = Bounds(p.X, p.Y, r.Width(), r.Height());
        } else if (FBorderLayer->Visible()) {
            // The border is in place when the form shows there.
            FBorderLayer->SetBoundsWithForm3(r.Left, r.Top, r.Width(), r.Height());
        }
        FForm->SetBoundsRect(r);
    }
    mouseTimer_->SetEnabled(true);
    if (FForm->Width() == w && FForm->Height() == h)
        CheckFormSize();
    FForm->Repaint();
    if (FWindowState != wsMaximized)
        SendToMDIFrame(MDIChildRestoredMessage);
    OldBoundsRect = NullRect();
    if (TskSkinStatusBar* bar = statusBar_; bar && bar->SizeGrip())
        bar->SetShowGrip(true);
    if (OnRestore)
        OnRestore(this);
}

void TskSkinForm::ApplyRollUpState(bool Value)
{
    // Rolling up twice would take the rolled height for the one to restore.
    if (!borderIcons_.Contains(TskBorderIcon::biRollUp) || FWindowState == wsMinimized || Value == FRollUpState)
        return;
    if (FRollUpState && FWindowState == wsMaximized && !MaxRollUpState)
        return;
    if (FWindowState == wsMaximized)
        MaxRollUpState = Value;
    FRollUpState = Value;
    if (Value) {
        OldHeight = FForm->Height();
        FForm->SetHeight(GetMinHeight());
    } else if (ClientHeight != 0) {
        FForm->SetClientHeight(ClientHeight);
    } else {
        FForm->SetHeight(OldHeight);
    }
    SendNCPaint();
    if (OnChangeRollUpState)
        OnChangeRollUpState(this);
}

void TskSkinForm::SetTrayIcon(TskTrayIcon* Value)
{
    trayIcon_ = Value;
    if (!Value)
        return;
    if (!AlwaysShowInTray)
        Value->SetIconVisible(false);
    Value->MinimizeToTray = false;
    if (!Value->PopupMenu())
        Value->SetPopupMenu(TrayMenu());
    if (!Value->OnDblClick)
        Value->OnDblClick = [this](TObject*) { RestoreFromTray(); };
}

// Without a tray on the desktop (or without a tray icon) the form is
// minimized instead, so it stays reachable.
void TskSkinForm::MinimizeToTray()
{
    TskTrayIcon* tray = trayIcon_;
    if (!tray || !tray->DoMinimizeToTray()) {
        ApplyWindowState(wsMinimized);
        return;
    }
    tray->MinimizeToTray = true;
    if (OnMinimizeToTray)
        OnMinimizeToTray(this);
}

void TskSkinForm::RestoreFromTray()
{
    TskTrayIcon* tray = trayIcon_;
    if (!tray)
        return;
    tray->MinimizeToTray = false;
    tray->ShowMainForm();
    if (!AlwaysShowInTray)
        tray->SetIconVisible(false);
    if (OnRestoreFromTray)
        OnRestoreFromTray(this);
}

} // namespace tovrel
