/*
 * Handles top-level and parented forms: window styles from the border style and icons, placement,
 * showing and hiding, closing, modal running and dialog keys. Showing goes through SetVisible, and
 * the CM_VISIBLECHANGED case in WndProc makes the handle, places the form once, fires OnShow and
 * shows the window. A plain form closes through Close, which runs CloseQuery and OnClose. A modal
 * form's close sets ModalResult, which posts CM_CLOSEMODAL so CloseModal runs the same queries and
 * ends the loop that ShowModal runs. Top-level windows of the other forms are owned by the main
 * form's window and are handed over when that window is made or destroyed.
 */
#include "platform/vcl/Forms.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/MenuBar.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/ModalLoop.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/WindowPos.h"

#include <vector>

namespace tovrel {

TCustomForm* GetParentForm(TControl* control)
{
    // Returns null when the top-level ancestor is not a form.
    return dynamic_cast<TCustomForm*>(GetParentTopLevel(control));
}

namespace {

// Top-level forms other than the main form are owned by its window: they have
// no task bar entry of their own and stay above it.
HWND MainFormWindowFor(const TCustomForm* form)
{
    TCustomForm* main = Application->MainForm();
    // Returns null for the main form itself, for a main form with a parent, or while the main form
    // has no window, so those forms get no owner window.
    return main && main != form && !main->Parent() && main->HandleAllocated() ? main->Handle() : nullptr;
}

// Hands the top-level form windows owned by `from` to `to`.
void ReownFormWindows(const TCustomForm* except, HWND from, HWND to)
{
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        // Only parentless forms with a window owned by `from` are moved; on a top-level window
        // GWLP_HWNDPARENT sets the owner.
        if (form != except && !form->Parent() && form->HandleAllocated() && GetWindow(form->Handle(), GW_OWNER) == from)
            SetWindowLongPtr(form->Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(to));
    }
}

} // namespace

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner), icon_(std::make_unique<TIcon>())
{
    // Any change to the icon object updates the window's icon.
    icon_->OnChange = [this](TObject*) { UpdateIcon(); };
    // A form starts hidden; Show or ShowModal make it visible.
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    // OnDestroy runs while the form is still in Screen's list.
    if (OnDestroy)
        OnDestroy(this);
    Screen->RemoveForm(this);
}

void TCustomForm::CreateWnd()
{
    TCustomControl::CreateWnd();
    UpdateIcon();
    // Forms whose windows were made first, or outlived an older main window.
    if (Application->MainForm() == this && !Parent())
        ReownFormWindows(this, nullptr, Handle());
}

void TCustomForm::DestroyWnd()
{
    // Destroying a window destroys the windows it owns: the other forms keep theirs
    // when the main form's window is made again.
    if (HandleAllocated() && !Parent())
        ReownFormWindows(this, Handle(), nullptr);
    TCustomControl::DestroyWnd();
}

void TCustomForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    menu_ = menu;
    // Replacing the menu destroys the old bar; with no bar the non-client area is recomputed.
    menuBar_ = menu ? std::make_unique<TMenuBar>(*this, *menu) : nullptr;
    if (menuBar_)
        menuBar_->MenuChanged();
    else
        NonClientChanged();
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift)
{
    // The bar's drop-down keys come first, then OnShortCut; the menu's shortcuts are asked only
    // when OnShortCut leaves handled false.
    if (menuBar_ && menuBar_->DropDownKey(key))
        return true;
    bool handled = false;
    if (OnShortCut)
        OnShortCut(key, shift, handled);
    return handled || (menu_ && menu_->IsShortCut(key, shift));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style)
{
    if (borderStyle_ == style)
        return;
    borderStyle_ = style;
    // Style bits are fixed when the window is made, so the window is made again.
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style)
{
    if (formStyle_ == style)
        return;
    formStyle_ = style;
    // The topmost change is applied to the existing window, with no recreation.
    if (HandleAllocated())
        SetWindowPos(Handle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // The style is replaced, not combined, so every style bit the form gets is set below.
    params.Style = WS_CLIPCHILDREN;
    params.ExStyle = 0;
    switch (borderStyle_) {
    case bsNone: params.Style |= WS_POPUP; break;
    case bsSingle: params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        params.Style |= WS_POPUP | WS_CAPTION;
        params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
        params.Style |= WS_CAPTION;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    // bsNone never gets a system menu, and only bsSingle and bsSizeable get minimize and maximize
    // boxes.
    if (borderStyle_ != bsNone && BorderIcons.Contains(biSystemMenu))
        params.Style |= WS_SYSMENU;
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
        if (BorderIcons.Contains(biMinimize))
            params.Style |= WS_MINIMIZEBOX;
        if (BorderIcons.Contains(biMaximize))
            params.Style |= WS_MAXIMIZEBOX;
    }
    if (formStyle_ == fsStayOnTop)
        params.ExStyle |= WS_EX_TOPMOST;
    if (!Enabled())
        params.Style |= WS_DISABLED;
    params.WndParent = MainFormWindowFor(this);
    // A parented form becomes a child window: WS_POPUP and topmost are removed, and the owner
    // becomes the parent's window, or null when the parent has none yet.
    if (Parent()) {
        params.Style = (params.Style & ~DWORD(WS_POPUP)) | WS_CHILD | WS_CLIPSIBLINGS;
        params.ExStyle &= ~DWORD(WS_EX_TOPMOST);
        params.WndParent = Parent()->HandleAllocated() ? Parent()->Handle() : nullptr;
    }
    // Only a child form is made visible at creation; a top-level form is shown by the
    // CM_VISIBLECHANGED case.
    if (Visible() && Parent())
        params.Style |= WS_VISIBLE;
}

TWindowState TCustomForm::WindowState() const
{
    // Without a window this is the stored state; with one it is the window's real state, so a
    // minimize by the user shows here.
    if (!HandleAllocated())
        return windowState_;
    HWND handle = const_cast<TCustomForm*>(this)->Handle();
    return IsIconic(handle) ? wsMinimized : IsZoomed(handle) ? wsMaximized : wsNormal;
}

void TCustomForm::SetWindowState(TWindowState state)
{
    windowState_ = state;
    // The state is always stored but applied only to a visible window; showing later applies the
    // stored state.
    if (HandleAllocated() && Visible())
        ShowWindow(Handle(), state == wsMinimized ? SW_MINIMIZE : state == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

void TCustomForm::Paint()
{
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::ApplyPosition()
{
    // A form is placed once, and a parented form is never placed.
    if (positioned_ || Parent())
        return;
    positioned_ = true;
    TRect area;
    if (Position == poScreenCenter || Position == poDesktopCenter) {
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    } else if (Position == poMainFormCenter || Position == poOwnerFormCenter) {
        // When the owner is not a form, the main form is used. A missing centre, the form itself,
        // or a centre with no window fall back to the work area.
        TCustomForm* centre = Position == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
        if (!centre)
            centre = Application->MainForm();
        if (!centre || centre == this || !centre->HandleAllocated())
            SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        else
            GetWindowRect(centre->Handle(), &area);
    } else {
        // Any other Position keeps the bounds, and positioned_ is already set.
        return;
    }
    // For example, with a work area of 0,0 to 1920,1040 and a 400 by 300 form, the origin is (760,
    // 370).
    TPoint origin{area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2};
    // Never off the work area: a form larger than it keeps its caption and
    // left edge on the screen.
    TRect work;
    if (SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0))
        origin = KeepOnArea(origin, Width(), Height(), work);
    SetBounds(origin.X, origin.Y, Width(), Height());
}

bool TCustomForm::Active() const
{
    return HandleAllocated() && GetActiveWindow() == const_cast<TCustomForm*>(this)->Handle();
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    // The form itself and controls outside it are refused; null clears the active control.
    if (control && (control == this || !ContainsControl(control)))
        throw EInvalidOperation("Invalid active control");
    activeControl_ = control;
    if (control && Active() && control->CanFocus())
        control->SetFocus();
}

void TCustomForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    // The close is posted, not called, so it runs in the modal loop after the current handler
    // returns.
    if (modal_ && result != mrNone && HandleAllocated())
        PostMessage(Handle(), CM_CLOSEMODAL, 0, 0);
}

void TCustomForm::SetClientSize(int width, int height)
{
    // A window is made first, even for a hidden form.
    HandleNeeded();
    TCustomControl::SetClientSize(width, height);
}

void TCustomForm::Show()
{
    SetVisible(true);
    if (HandleAllocated())
        SetActiveWindow(Handle());
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(this, action);
}

void TCustomForm::Close()
{
    // For a modal form, Close only sets mrCancel; the queries run later in CloseModal.
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    // The default action is caFree for the main form and caHide for the others; OnClose may change
    // it.
    TCloseAction action = Application->MainForm() == this ? caFree : caHide;
    DoClose(action);
    if (action == caNone)
        return;
    // Closing the main form terminates the application for any action but caNone, and the form is
    // hidden unless the action is caFree.
    if (Application->MainForm() == this) {
        Application->Terminate();
        if (action != caFree)
            Hide();
        return;
    }
    if (action == caHide)
        Hide();
    else if (action == caMinimize && HandleAllocated())
        ShowWindow(Handle(), SW_MINIMIZE);
    else if (action == caFree)
        Release();
}

void TCustomForm::CloseModal()
{
    // mrNone means nothing has asked the form to close.
    if (!modal_ || modalResult_ == mrNone)
        return;
    TCloseAction action = CloseQuery() ? caHide : caNone;
    if (action != caNone)
        DoClose(action);
    // A refusal by OnCloseQuery, or caNone from OnClose, resets the result so the loop goes on and
    // the next SetModalResult posts again.
    if (action == caNone) {
        modalResult_ = mrNone;
        return;
    }
    EndModalLoop(Handle(), modalResult_);
}

TModalResult TCustomForm::ShowModal()
{
    // A form that is visible, disabled or already modal is refused.
    if (Visible() || !Enabled() || modal_)
        throw EInvalidOperation("Cannot make a visible window modal");
    modalResult_ = mrNone;
    HandleNeeded();
    ApplyPosition();
    modal_ = true;
    HWND handle = Handle();
    // The other windows are disabled before OnShow runs, as the loop keeps them.
    std::vector<HWND> disabled;
    // EnumWindows lists the top-level windows; the filter keeps only enabled ones other than this
    // form, so windows that were already disabled stay disabled afterwards.
    EnumWindows(
        [](HWND hwnd, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return BOOL(1);
        },
        ToLParam(&disabled));
    std::erase_if(disabled, [handle](HWND hwnd) { return hwnd == handle || !IsWindowEnabled(hwnd); });
    for (HWND hwnd : disabled)
        EnableWindow(hwnd, 0);
    SetVisible(true);
    // The loop returns when CloseModal calls EndModalLoop.
    RunModalLoop(handle);
    modal_ = false;
    // Windows destroyed during the loop are skipped.
    for (HWND hwnd : disabled)
        if (IsWindow(hwnd))
            EnableWindow(hwnd, 1);
    if (IsWindow(handle))
        Hide();
    // A loop that ended with no result reports mrCancel.
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TCustomForm::Release()
{
    // Repeated calls post CM_RELEASE only once.
    if (releasing_)
        return;
    releasing_ = true;
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::HandleDialogKey(TMessage& message)
{
    // With Alt held, the key goes to the controls unchanged.
    if (GetKeyState(VK_MENU) < 0) {
        Broadcast(message);
        return;
    }
    const WORD key = WORD(message.WParam);
    // Tab without Ctrl moves through the tab order, and Shift moves backwards; Ctrl+Tab is
    // broadcast instead.
    if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
        SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
        message.Result = 1;
        return;
    }
    // Arrows move among the siblings inside the active control's parent, with right and down going
    // forward; with no active control the key is neither handled nor broadcast.
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        if (activeControl_ && activeControl_->Parent()) {
            activeControl_->Parent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
            message.Result = 1;
        }
        return;
    }
    Broadcast(message);
}

void TCustomForm::WndProc(TMessage& message)
{
    // The menu bar sees each message first and may take it, with the base procedure passed for
    // forwarding.
    if (menuBar_ && menuBar_->FormMessage(message, [this](TMessage& m) { TCustomControl::WndProc(m); }))
        return;
    switch (message.Msg) {
    case WM_CLOSE: Close(); return;
    case CM_CLOSEMODAL: CloseModal(); return;
    case CM_DIALOGKEY: HandleDialogKey(message); return;
    case CM_CONTROLCHANGE: {
        auto* removed = reinterpret_cast<TControl*>(message.WParam);
        auto* removedWindow = dynamic_cast<TWinControl*>(removed);
        // A removal that contains the active control clears it, so the form no longer refers to a
        // control that has left.
        if (message.LParam == 0 && activeControl_ && removedWindow && removedWindow->ContainsControl(activeControl_))
            activeControl_ = nullptr;
        break;
    }
    case CM_FOCUSCHANGED:
        // Focus on the form itself counts as no active control.
        activeControl_ = reinterpret_cast<TWinControl*>(message.LParam);
        if (activeControl_ == this)
            activeControl_ = nullptr;
        break;
    case CM_VISIBLECHANGED:
        if (Visible()) {
            HandleNeeded();
            ApplyPosition();
            if (OnShow)
                OnShow(this);
            // A child form is shown without activation, and a top-level form in its stored state;
            // a modal form's window is not shown here.
            if (Parent())
                ShowWindow(Handle(), SW_SHOWNA);
            else if (!modal_)
                ShowWindow(Handle(), windowState_ == wsMinimized   ? SW_SHOWMINIMIZED
                                     : windowState_ == wsMaximized ? SW_SHOWMAXIMIZED
                                                                   : SW_SHOW);
        } else {
            if (OnHide)
                OnHide(this);
            if (HandleAllocated())
                ShowWindow(Handle(), SW_HIDE);
        }
        // The base procedure does not see visibility changes.
        return;
    case WM_ACTIVATE:
        if (LOWORD(message.WParam) != WA_INACTIVE) {
            Screen->FormActivated(this);
            if (OnActivate)
                OnActivate(this);
            if (activeControl_ && activeControl_->CanFocus()) {
                // On activation focus goes back to the active control, and the default handling is
                // skipped so it does not move focus elsewhere.
                activeControl_->SetFocus();
                message.Result = 0;
                return;
            }
        } else if (OnDeactivate) {
            OnDeactivate(this);
        }
        break;
    default: break;
    }
    TCustomControl::WndProc(message);
}

} // namespace tovrel
