// The window procedure the component installs in its form: what it answers
// before the form's own procedure, what it keeps from it, and what it does
// with the frame's mouse messages afterwards.
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Messages.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/Styles.h"
#include "platform/wm/WinTypes.h"
#include "skin/forms/LayerBorder.h"
#include "skin/forms/SkinChangeWalk.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/TrayIcon.h"
#include "skin/menus/SkinMenu.h"

namespace tovrel {

namespace {

template <class T> T* Param(LPARAM l)
{
    return reinterpret_cast<T*>(l);
}

// HTLEFT through HTBOTTOMRIGHT are the eight edge and corner codes of a sizing border, numbered
// consecutively.
bool IsSizeCode(LRESULT hit)
{
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

} // namespace

// One handler per message; each says whether the old procedure still runs.
struct TskSkinFormProc {
    TskSkinForm& F;
    TMessage& M;

    // Hands the same message, with any change a handler made to it, to the procedure the form had
    // before.
    void Old() { F.OldWindowProc(M); }

    // True lets the form's own procedure size the client; for a skinnable form the frame is
    // measured here and the old procedure is skipped.
    bool NcCalcSize()
    {
        if (!F.FSkinnableForm)
            return true;
        // A maximized child shows no frame: its client covers the MDI client.
        if (!F.Bordered() || F.IsMaxMDIChild())
            return false;
        // With WParam set, LParam points to NCCALCSIZE_PARAMS, whose first rectangle holds the
        // window's new bounds and becomes the client area; otherwise it points to a plain RECT.
        RECT* r = M.WParam ? &Param<NCCALCSIZE_PARAMS>(M.LParam)->rgrc[0] : Param<RECT>(M.LParam);
        if (!r)
            return false;
        if (F.FSkinSupport) {
            F.CalcRects();
            const TskFormInfo& info = *F.FSD;
            // The skin picture's client rectangle gives the inset on each side: the left and top
            // insets are taken as they stand, and the right and bottom insets are the picture's
            // size less the rectangle's far edge. A picture 200 wide with ClRect.Right at 190
            // takes 10 pixels off the right.
            r->Left += info.ClRect.Left;
            r->Top += info.ClRect.Top;
            r->Right -= F.FSD->FPicture->Width() - info.ClRect.Right;
            r->Bottom -= F.FSD->FPicture->Height() - info.ClRect.Bottom;
        } else {
            // Without a skin, the frame is 3 pixels on every side plus the default caption height
            // on top.
            r->Left += 3;
            r->Top += F.GetDefCaptionHeight() + 3;
            r->Right -= 3;
            r->Bottom -= 3;
        }
        // A window smaller than its frame gets an empty client rectangle rather than an inverted
        // one.
        if (r->Left > r->Right)
            r->Right = r->Left;
        if (r->Top > r->Bottom)
            r->Bottom = r->Top;
        M.Result = 0;
        return false;
    }

    bool NcHitTest()
    {
        if (!F.FSkinnableForm)
            return true;
        // The point arrives in screen coordinates, while the hit tests work in window coordinates.
        TPoint p{GET_X_LPARAM(M.LParam), GET_Y_LPARAM(M.LParam)};
        F.PointToWindow(p);
        if (F.FSkinSupport) {
            M.Result = F.HitTestSkin(p);
        } else {
            F.CalcDefRects();
            M.Result = F.HitTestDefault(p);
        }
        // A hit on a frame object while the mouse timer is stopped makes that object active and
        // starts the timer; later hits while it runs skip this step.
        if (!F.mouseTimer_->Enabled() && M.Result == HTOBJECT) {
            F.TestActive(p.X, p.Y, true);
            F.mouseTimer_->SetEnabled(true);
        }
        return false;
    }

    bool NcPaint()
    {
        if (!F.FSkinnableForm)
            return true;
        // A borderless form or a maximized child gets no frame painting, yet the old procedure is
        // still kept from painting one.
        if (F.Bordered() && !F.IsMaxMDIChild()) {
            if (F.FSkinSupport)
                F.PaintNCSkin(nullptr, false);
            else if (!F.FStopPainting)
                F.PaintNCDefault(nullptr, false);
        }
        return false;
    }

    bool NcActivate()
    {
        if (!F.FSkinnableForm)
            return true;
        F.FBorderLayerChangeSize = false;
        // A repeated report of the same activation (the desktop's focus
        // following the layer's) leaves a menu just opened alone.
        if (F.skinMenu_->Visible() && F.FFormActive != (M.WParam != 0))
            F.skinMenu_->Hide();
        F.HideGlowLayers();
        F.FFormActive = M.WParam != 0;
        // On deactivation, a point outside the window clears any hot frame object.
        if (!F.FFormActive)
            F.TestActive(-1, -1, false);
        // A child's client shows its activation too; other forms answer
        // themselves, so the layer paints no caption of its own.
        if (F.IsMDIChild()) {
            Old();
            F.FForm->Repaint();
        } else {
            // For WM_NCACTIVATE, a result of 1 lets the change of activation go ahead without the
            // old procedure.
            M.Result = 1;
        }
        if (F.Bordered() && !F.IsMaxMDIChild()) {
            F.SendNCPaint();
            F.UpdateCaptionActive(true);
        } else {
            F.UpdateCaptionActive(false);
            // A maximized child's caption is part of its frame's.
            if (F.IsMaxMDIChild())
                F.SendToMDIFrame(WM_NCPAINT);
        }
        // While the form is visible, ClientInActiveEffect covers an inactive form's client and
        // uncovers it on activation.
        if (F.FForm->Visible() && F.ClientInActiveEffect) {
            if (F.FFormActive)
                F.HideClientInActiveEffect();
            else
                F.ShowClientInActiveEffect();
        }
        if (F.IsMDIChild())
            F.MDIChildActivated();
        // A hidden form hides its border layer too, except when its Tag marks it as shown from the
        // tray.
        if (F.FForm->Visible())
            F.FBorderLayer->SetActive(F.FFormActive, true);
        else if (F.FForm->Tag != kTrayShownTag)
            F.FBorderLayer->Hide();
        return false;
    }

    bool Activate()
    {
        if (!F.FSkinnableForm)
            return true;
        // The form finishes its own activation before its caption and frame objects are repainted.
        Old();
        F.SendNCPaint();
        if (F.IsMaxMDIChild()) {
            F.UpdateCaptionActive(false);
        } else {
            F.ResetObjectStates();
            F.UpdateCaptionActive(true);
        }
        // The active child's menu may have changed while another window had the focus.
        if (F.IsMDIFrame())
            F.UpdateMainMenuBarItems();
        return false;
    }

    bool SetText()
    {
        if (!F.FSkinnableForm)
            return true;
        // The old procedure stores the new text first, so the caption, the child's menu entry and
        // its tab all read it.
        Old();
        if (F.Bordered() && !F.IsMaxMDIChild())
            F.SendNCPaint();
        if (F.IsMDIChild()) {
            F.UpDateChildCaptionInMenu(F.FForm);
            F.RefreshMDIBarTab(F.FForm);
            // The frame's caption shows a maximized child's.
            if (F.IsMaxMDIChild())
                F.SendToMDIFrame(WM_NCPAINT);
        }
        return false;
    }

    void MouseActivate()
    {
        const TMDIClient* client = F.IsMDIChild() ? MDIClientOf(F.FForm) : nullptr;
        // A click on the client's active child while it is still marked inactive marks it active
        // and updates its caption at once.
        if (F.FSkinnableForm && client && client->ActiveMDIChild() == F.FForm && !F.FFormActive) {
            F.FFormActive = true;
            F.UpdateCaptionActive(!F.IsMaxMDIChild());
        }
    }

    bool EraseBackground()
    {
        // A frame's MDI client paints the ground; the frame paints it only
        // for the picture of its inactive cover.
        if (F.IsMDIFrame() && !F.FClientInActiveDraw)
            return false;
        const HDC dc = HDC(M.WParam);
        const int w = F.FForm->ClientWidth(), h = F.FForm->ClientHeight();
        // A picture index that names no picture counts as none.
        if (!F.FSkinSupport)
            F.PaintBGDefault(dc);
        else if (F.useRibbon_ && F.BGPicture(F.FSD->MDIBGPictureIndex))
            F.PaintBG3(dc, w, h);
        else if (F.BGPicture(F.FSD->BGPictureIndex))
            F.PaintBG2(dc, w, h);
        else
            F.PaintBG(dc, w, h);
        M.Result = 1;
        return false;
    }

    // The centred logo moves with the client's size.
    void RepaintLogo()
    {
        if (!F.LogoBitMap->Empty() && !F.IsMDIFrame())
            F.FForm->Repaint();
    }

    void Size()
    {
        // During a full-window drag only the logo follows here; the frame is laid out in the
        // WM_SIZING handler.
        if (F.FSizeMove && F.FFullDrag) {
            RepaintLogo();
            Old();
            return;
        }
        // While the border's windows size the form, its size is the one the
        // move gave, and its controls follow once the frame is laid out.
        const bool byBorder = F.FBorderLayerChangeSize;
        // A size from the system runs the old procedure first and records the form's new size. A
        // size from the border windows lays the frame out with the size already recorded, and only
        // then runs the old procedure.
        if (!byBorder) {
            Old();
            F.FFormWidth = F.FForm->Width();
            F.FFormHeight = F.FForm->Height();
        }
        ClearMagnets();
        // A skinned frame is laid out only at or above the minimum size; a plain frame gets a new
        // region and is repainted.
        if (F.FSkinSupport && F.FSkinnableForm && F.FFormWidth >= F.GetMinWidth() &&
            F.FFormHeight >= F.GetMinHeight()) {
            F.UpdateFrame(true);
        } else if (!F.FSkinSupport && F.FSkinnableForm) {
            F.SetFormRegion(true);
            F.SendNCPaint();
        }
        if (byBorder)
            Old();
        // A translucent layered form repaints its frame and client after each size change.
        if (F.AlphaBlend() && F.AlphaBlendValue() != 255 && F.LayeredUsable()) {
            F.SendNCPaint();
            F.FForm->Repaint();
        }
        RepaintLogo();
    }

    void Sizing()
    {
        // Without a full-window drag, only the old procedure runs here, and the frame is laid out
        // when WM_SIZE arrives.
        if (!(F.FSizeMove && F.FFullDrag)) {
            Old();
            return;
        }
        F.FSizing = true;
        F.FBorderLayerChangeSize = false;
        ClearMagnets();
        Old();
        // The size is read after the old procedure, which may have adjusted the drag rectangle:
        // Left 100 and Right 500 give a width of 400.
        const RECT* r = Param<RECT>(M.LParam);
        F.FFormWidth = r->Right - r->Left;
        F.FFormHeight = r->Bottom - r->Top;
        // A plain frame only needs a new region. A skinned one is laid out again only at or above
        // the minimum size, and only when the drag size differs from the form's current one.
        if (!F.FSkinSupport) {
            F.SetFormRegion(true);
        } else if (F.FSkinnableForm && F.FForm->Width() >= F.GetMinWidth() && F.FForm->Height() >= F.GetMinHeight() &&
                   (F.FForm->Width() != F.FFormWidth || F.FForm->Height() != F.FFormHeight)) {
            // Sized from the right or bottom, the border takes the new size
            // before the form does.
            if (F.CanShowBorderLayer() && F.FFormLeft == F.FOldFormLeft && F.FFormTop == F.FOldFormTop)
                F.FBorderLayer->SetBoundsWithForm3(F.FFormLeft, F.FFormTop, F.FFormWidth, F.FFormHeight);
            // The position is remembered so the next step can tell whether the left or top edge
            // moved.
            F.FOldFormLeft = F.FFormLeft;
            F.FOldFormTop = F.FFormTop;
            F.UpdateFrame(true);
        }
    }

    void Moving()
    {
        RECT* r = Param<RECT>(M.LParam);
        if (!F.FSkinnableForm) {
            Old();
            return;
        }
        // A maximized form stays where it is.
        if (F.FWindowState == wsMaximized && !F.IsMDIChild()) {
            *r = F.FForm->BoundsRect();
        } else if (F.Magnetic) {
            // DoMagnetic may change x and y; the width and height are kept, and the rectangle is
            // rebuilt from them before the old procedure sees it.
            const int w = r->Right - r->Left, h = r->Bottom - r->Top;
            int x = r->Left, y = r->Top;
            F.DoMagnetic(x, y, w, h);
            *r = {x, y, x + w, y + h};
        }
        Old();
    }

    void ClearMagnets()
    {
        F.HorzMagnet().Release();
        F.VertMagnet().Release();
    }

    bool ShowWindow()
    {
        // A WParam of zero means the form is being hidden, so its glow and border layers go with
        // it.
        if (!M.WParam) {
            F.HideGlowLayers();
            F.FBorderLayer->Hide();
            if (F.FSkinnableForm)
                F.MDIChildShown(false);
            return true;
        }
        // A form shown in another state is placed at its first restore.
        const bool placing = F.PositionInMonitor != TskPositionInMonitor::skpDefault;
        // The start flag is cleared only when no placement is set or the form shows in the normal
        // state. A form with a placement that is first shown maximized keeps the flag set.
        if (F.FStartShow && (!placing || F.FWindowState == wsNormal)) {
            F.FStartShow = false;
            if (placing)
                F.ApplyPositionInMonitor();
        }
        F.StartFadeIn();
        if (F.IsMDIFrame())
            F.CheckMDIClient();
        else if (F.FSkinnableForm)
            // The frame is laid out again for the size the form shows at,
            // which its window may have fitted to the frame's limits.
            F.CheckFormSize();
        if (!F.FSkinnableForm)
            return true;
        F.MDIChildShown(true);
        // The frame's menu bar and short cuts stand in for the layer's plain bar.
        if (TMainMenu* menu = F.FForm->Menu()) {
            // The form's menu is kept in FMainMenu and taken off the window, so the window shows
            // no native menu bar.
            F.FMainMenu = menu;
            F.FForm->SetMenu(nullptr);
        }
        return true;
    }

    void GetMinMaxInfo()
    {
        if (F.FSkinnableForm) {
            auto* info = Param<MINMAXINFO>(M.LParam);
            info->ptMinTrackSize = {F.GetMinWidth(), F.GetMinHeight()};
            info->ptMaxTrackSize = {F.GetMaxWidth(), F.GetMaxHeight()};
        }
        Old();
    }

    void EnterSizeMove()
    {
        if (F.FSkinnableForm) {
            F.ResetObjectStates();
            F.mouseTimer_->SetEnabled(false);
            F.ActiveObject = F.MouseCaptureObject = -1;
            F.FSizeMove = true;
            // If the query fails, the default of 1 stays, so a full-window drag is assumed.
            BOOL fullDrag = 1;
            SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
            F.FFullDrag = fullDrag != 0;
            // Where the press that began the loop was.
            const TPoint cursor = GetMessagePoint();
            F.FOnMouseDownCoord = cursor;
        }
        Old();
    }

    void ExitSizeMove()
    {
        if (F.FSkinnableForm) {
            // After a full-window drag whose last recorded size differs from the form's, the frame
            // is laid out once more with the final bounds.
            if (F.FSizing && (F.FForm->Width() != F.FFormWidth || F.FForm->Height() != F.FFormHeight)) {
                F.FFormLeft = F.FForm->Left();
                F.FFormTop = F.FForm->Top();
                F.FFormWidth = F.FForm->Width();
                F.FFormHeight = F.FForm->Height();
                F.UpdateFrame(true);
            }
            F.FSizing = F.FSizeMove = false;
            F.mouseTimer_->SetEnabled(false);
            F.ActiveObject = F.OldActiveObject = F.MouseCaptureObject = -1;
            if (F.FSkinSupport)
                F.SendNCPaint();
        }
        Old();
    }

    bool SetCursor()
    {
        if (F.FSkinnableForm && F.UseFormCursorInNCArea) {
            // The hit-test code is the low word of LParam, sign-extended so that negative codes
            // such as HTERROR stay negative. Every non-client code except the sizing edges becomes
            // HTCLIENT, with the mouse message in the high word kept. The old procedure then shows
            // the form's own cursor over the non-client area, while the edges keep their resize
            // cursors.
            const LRESULT hit = LRESULT(SHORT(LOWORD(ULONG_PTR(M.LParam))));
            if (hit != HTCLIENT && !IsSizeCode(hit))
                M.LParam = LPARAM((ULONG_PTR(M.LParam) & 0xFFFF0000u) | HTCLIENT);
        }
        return true;
    }

    void BeforeChange()
    {
        // WParam carries the skin data that is changing. Only the form's own skin data stops its
        // painting and clears its objects, while the old procedure sees every change.
        auto* sender = reinterpret_cast<TskSkinData*>(M.WParam);
        if (sender == F.FSD) {
            // Painting stops here and stays stopped until the change message clears FStopPainting.
            F.FStopPainting = true;
            F.FSkinSupport = false;
            F.StopTimers();
            F.ClearObjects();
            WalkBeforeSkinChange(*F.FForm, sender);
            if (F.OnBeforeChangeSkinData)
                F.OnBeforeChangeSkinData(&F);
        }
        Old();
    }

    void Change()
    {
        auto* sender = reinterpret_cast<TskSkinData*>(M.WParam);
        F.FStopPainting = false;
        if (sender == F.FSD)
            F.ChangeSkinData();
        WalkAfterSkinChange(*F.FForm, sender);
        Old();
    }

    void AfterChange()
    {
        if (reinterpret_cast<TskSkinData*>(M.WParam) == F.FSD)
            F.RefreshMDIChildren();
        if (F.OnAfterChangeSkinData)
            F.OnAfterChangeSkinData(&F);
        Old();
    }

    bool PaintTo(bool keyed)
    {
        // The keyed message is answered only when LParam carries SkinPaintKey; with any other key,
        // or for a form that is not skinnable, the old procedure handles it.
        if (!F.FSkinnableForm || (keyed && M.LParam != SkinPaintKey))
            return true;
        if (M.WParam && F.Bordered() && !F.IsMaxMDIChild()) {
            if (F.FSkinSupport)
                F.PaintNCSkin(HDC(M.WParam), true);
            else
                F.PaintNCDefault(HDC(M.WParam), true);
            M.Result = SkinPaintDoneResult;
        }
        // The keyed message always answers with the key, even over the painted result.
        if (keyed)
            M.Result = SkinPaintKey;
        return false;
    }

    // Before the old procedure; true when it still runs.
    bool Pre()
    {
        // Each case returns whether the old procedure still runs; the handlers that return false
        // and still need it call it themselves at their own point.
        switch (M.Msg) {
        case WM_DESTROY:
            F.StopTimers();
            if (F.IsMDIChild()) {
                // A child being destroyed counts as restored, and its frame is told so.
                F.FWindowState = wsNormal;
                F.SendToMDIFrame(MDIChildRestoredMessage);
            }
            return true;
        case WM_MOUSEACTIVATE: MouseActivate(); return true;
        case MDIChildFitClientMessage: F.MDIChildFitClient(); return true;
        case MDIChildMaximizedMessage: F.MDIChildStateChanged(true); return true;
        case MDIChildRestoredMessage: F.MDIChildStateChanged(false); return true;
        case WM_NCCALCSIZE: return NcCalcSize();
        case WM_NCHITTEST: return NcHitTest();
        case WM_NCPAINT: return NcPaint();
        case WM_NCACTIVATE: return NcActivate();
        case WM_ACTIVATE: return Activate();
        case WM_SETTEXT: return SetText();
        case WM_SHOWWINDOW: return ShowWindow();
        case WM_TIMER: F.FadeStep(M.WParam); return true;
        case WM_ERASEBKGND: return EraseBackground();
        case WM_SETCURSOR: return SetCursor();
        case WM_DISPLAYCHANGE: F.DisplayChanged(); return true;
        case RestoreForegroundMessage: F.RestoreForeground(); return true;
        case SmartEffectsStartMessage: F.FSmartEffectsShow = true; return true;
        case SmartEffectsEndMessage: F.SmartEffectsEnd(); return true;
        case WM_SYNCPAINT:
            if (F.FSkinnableForm && F.FRollUpState) {
                F.SendNCPaint();
                M.Result = 0;
                return false;
            }
            return true;
        case WM_SIZE: Size(); return false;
        case WM_SIZING: Sizing(); return false;
        case WM_MOVING: Moving(); return false;
        case WM_GETMINMAXINFO: GetMinMaxInfo(); return false;
        case WM_ENTERSIZEMOVE: EnterSizeMove(); return false;
        case WM_EXITSIZEMOVE: ExitSizeMove(); return false;
        case WM_SYSCOMMAND:
            // The system uses the low four bits of a system command, so they are masked off before
            // comparing.
            if ((M.WParam & 0xFFF0) == SC_RESTORE && F.OnRestore)
                F.OnRestore(&F);
            // Only SC_KEYMENU, the keyboard way into the window menu, is taken over, and KeyMenu
            // replaces the old handling.
            if ((M.WParam & 0xFFF0) != SC_KEYMENU)
                return true;
            F.KeyMenu();
            return false;
        case SkinMenuClosedMessage: F.SkinMenuClose(); return true;
        case WM_WINDOWPOSCHANGED:
            F.FFormLeft = F.FForm->Left();
            F.FFormTop = F.FForm->Top();
            // Outside a drag, a size set by the border windows is read back here. The old position
            // follows only when no such size change is under way, which is the position that
            // Sizing compares against.
            if (!F.FSizing && F.FBorderLayerChangeSize) {
                F.FFormWidth = F.FForm->Width();
                F.FFormHeight = F.FForm->Height();
            }
            if (!F.FSizing && !F.FBorderLayerChangeSize) {
                F.FOldFormLeft = F.FFormLeft;
                F.FOldFormTop = F.FFormTop;
            }
            return true;
        case ShowLayeredBordersChangedMessage: F.UpdateBorderLayer(); return true;
        case BeforeChangeSkinDataMessage: BeforeChange(); return false;
        case ChangeSkinDataMessage: Change(); return false;
        case AfterChangeSkinDataMessage: AfterChange(); return false;
        case ResourceStrDataChangedMessage: F.UpdateObjectHints(); return true;
        case SkinnableFormChangedMessage:
            // Only top-level forms without a ribbon follow a change to their skin data's skinnable
            // setting; MDI children keep theirs.
            if (!F.useRibbon_ && F.FSD && reinterpret_cast<TskSkinData*>(M.WParam) == F.FSD &&
                F.FForm->FormStyle() != fsMDIChild)
                F.SetSkinnableForm(F.FSD->SkinnableForm());
            return true;
        case SkinnableFormQueryMessage:
            M.Result = F.FSkinnableForm || !F.FIsVistaOs ? kSkinnableFormAnswer : kNativeFormAnswer;
            return false;
        case SkinPaintToMessage: return PaintTo(false);
        case SkinPaintFrameToMessage: return PaintTo(true);
        default: return true;
        }
    }

    // After the old procedure: the frame's mouse messages reach the objects.
    void Post()
    {
        // A release ends a press on a frame object whatever the frame.
        if (M.Msg == WM_LBUTTONUP || M.Msg == WM_RBUTTONUP) {
            F.ObjectMouseUp(M.Msg == WM_LBUTTONUP ? mbLeft : mbRight, -1, -1);
            return;
        }
        if (!F.FSkinnableForm)
            return;
        TPoint p{GET_X_LPARAM(M.LParam), GET_Y_LPARAM(M.LParam)};
        switch (M.Msg) {
        // The border follows the form's bounds and visibility.
        case WM_WINDOWPOSCHANGED: F.UpdateBorderLayer(); break;
        case WM_NCMOUSEMOVE:
            F.PointToWindow(p);
            F.ObjectMouseMove(p.X, p.Y);
            break;
        case WM_NCLBUTTONDOWN:
            // A press arriving while FSizeMove is still set only clears the flag and reaches no
            // object.
            if (F.FSizeMove) {
                F.FSizeMove = false;
                break;
            }
            F.PointToWindow(p);
            F.TestActive(p.X, p.Y, true);
            F.ObjectMouseDown(mbLeft, p.X, p.Y);
            if (M.WParam == WPARAM(HTCAPTION))
                F.MouseCaptureObject = -1;
            break;
        case WM_NCLBUTTONUP:
            F.PointToWindow(p);
            F.ObjectMouseUp(mbLeft, p.X, p.Y);
            break;
        case WM_NCLBUTTONDBLCLK: NcDoubleClick(p); break;
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK:
            F.PointToWindow(p);
            F.TestActive(p.X, p.Y, true);
            F.ObjectMouseDown(mbRight, p.X, p.Y);
            if (M.WParam != WPARAM(HTCAPTION))
                break;
            F.MouseCaptureObject = -1;
            // The system menu opens at the cursor only for a single right press on the caption,
            // not for a double click.
            if (M.Msg == WM_NCRBUTTONDOWN) {
                POINT cursor{};
                GetCursorPos(&cursor);
                if (!F.DisableSystemMenu)
                    F.PopupSystemMenu(cursor.X, cursor.Y);
            }
            break;
        case WM_NCRBUTTONUP:
            F.PointToWindow(p);
            F.ObjectMouseUp(mbRight, p.X, p.Y);
            break;
        default: break;
        }
    }

    void NcDoubleClick(TPoint p)
    {
        F.PointToWindow(p);
        F.TestActive(p.X, p.Y, true);
        F.ObjectMouseDown(mbLeft, p.X, p.Y);
        F.ObjectDblClick();
        // On a caption double click, a minimized sizeable form is restored. A sizeable form that
        // is neither maximized nor rolled up, and has a maximize icon, is maximized. A maximized
        // sizeable form is restored unless MaxRollUpState is set. Any other case toggles the
        // roll-up, so a form that cannot be resized rolls up and down.
        if (M.WParam == WPARAM(HTCAPTION)) {
            const bool sizeable = F.CanResize();
            if (sizeable && F.FWindowState == wsMinimized)
                F.ApplyWindowState(wsNormal);
            else if (sizeable && F.FWindowState != wsMaximized && !F.FRollUpState &&
                     F.borderIcons_.Contains(TskBorderIcon::biMaximize))
                F.ApplyWindowState(wsMaximized);
            else if (sizeable && F.FWindowState == wsMaximized && !F.MaxRollUpState)
                F.ApplyWindowState(wsNormal);
            else
                F.ApplyRollUpState(!F.FRollUpState);
            F.MouseCaptureObject = -1;
        }
    }
};

void TskSkinForm::NewWindowProc(TMessage& Message)
{
    TskSkinFormProc proc{*this, Message};
    // The form's last messages while it is torn down are its own.
    if (FForm->ComponentState().Contains(csDestroying)) {
        proc.Old();
        return;
    }
    // A press on a child closes the menus; a child window made or destroyed
    // behind an open menu (a list's header, a control made late) does not.
    const bool childMadeOrGone =
        Message.Msg == WM_PARENTNOTIFY && (LOWORD(Message.WParam) == WM_CREATE || LOWORD(Message.WParam) == WM_DESTROY);
    // Every message except a child's create or destroy notice may close the menus first, before
    // the old procedure sees it.
    if (!childMadeOrGone)
        CheckCloseMenus(Message.Msg);
    if (proc.Pre())
        proc.Old();
    // Post runs for every message once the form is not being destroyed, after the old procedure
    // whenever that ran.
    proc.Post();
}

} // namespace tovrel
