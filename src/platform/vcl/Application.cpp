/*
 * Provides the global application, screen and mouse objects. TApplication registers itself with
 * the message backend when it is built, for exceptions, mouse-over control changes, message
 * filtering and termination requests. Each message retrieved for the application passes
 * PreProcessMessage, which cancels hints on presses and offers the message to OnMessage. Hints use
 * one timer in two phases: it first fires to show the hint, then fires again to hide it. TScreen
 * keeps its forms most recently activated first, and Minimize and Restore follow that order.
 */
#include "platform/vcl/Application.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/MessageBox.h"
#include "platform/vcl/MouseControl.h"
#include "platform/wm/Clock.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/ModalLoop.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/Termination.h"
#include "platform/wm/WindowPos.h"

#include <algorithm>

namespace tovrel {

// The icon's OnChange handler reads Screen only when it runs, so Screen being defined after
// Application does not matter during construction.
TApplication* Application = new TApplication;
TScreen* Screen = new TScreen;
TMouse* Mouse = new TMouse;

TPoint TMouse::CursorPos() const
{
    POINT p;
    GetCursorPos(&p);
    return p;
}

void TMouse::SetCursorPos(TPoint screen)
{
    ::tovrel::SetCursorPos(screen.X, screen.Y);
}

HWND TMouse::Capture() const
{
    return GetCapture();
}

TWinControl* FindVCLWindow(TPoint screen)
{
    // Walks from the window under the point up through its parents until one belongs to a control.
    for (HWND hwnd = WindowFromPoint(screen); hwnd; hwnd = GetAncestor(hwnd, GA_PARENT))
        if (TWinControl* control = FindControl(hwnd))
            return control;
    return nullptr;
}

TApplication::TApplication() : TComponent(nullptr), icon_(std::make_unique<TIcon>())
{
    // A change to the application icon redraws the icon of every form.
    icon_->OnChange = [](TObject*) {
        for (int i = 0; i < Screen->FormCount(); ++i)
            Screen->Forms(i)->UpdateIcon();
    };
    SetMessageExceptionHandler([this](const std::exception& error) { HandleException(error); });
    SetMouseControlHook([this](TControl* control) { MouseControlChanged(control); });
    SetMsgFilter([this](MSG& msg, int) { return PreProcessMessage(msg); });
    SetTerminationHandler([this] { CloseOnRequest(); });
}

TApplication::~TApplication()
{
    // The hooks capture this, so they are removed before the object goes away.
    SetTerminationHandler(nullptr);
    SetMsgFilter(nullptr);
    if (handle_)
        DestroyWindow(handle_);
}

HWND TApplication::Handle()
{
    // The window is made again if it was destroyed outside this object.
    if (!handle_ || !IsWindow(handle_)) {
        static constexpr const char* kClass = "TTovrelApplication";
        WNDCLASSEX wc;
        // The class is registered only when it is not yet known.
        if (!GetClassInfoEx(nullptr, kClass, &wc)) {
            wc = WNDCLASSEX{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = kClass;
            RegisterClassEx(&wc);
        }
        handle_ =
            CreateWindowEx(WS_EX_TOOLWINDOW, kClass, Title, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    }
    return handle_;
}

void TApplication::SetShowHint(bool value)
{
    if (showHint_ == value)
        return;
    showHint_ = value;
    CancelHint();
    // Turning hints off also frees the hint window; the next hint makes a new one.
    if (!value)
        FreeAndNil(hintWindow_);
}

void TApplication::SetHintWindowClass(THintWindowClass windowClass)
{
    // Cancelled before the window is freed, so no shown-hint state outlives it.
    CancelHint();
    FreeAndNil(hintWindow_);
    hintWindowClass_ = std::move(windowClass);
}

void TApplication::HideHint()
{
    // hintHiddenAt_ is recorded only when a hint was actually on screen; it selects the short
    // pause later.
    if (hintShown_ && hintWindow_) {
        hintWindow_->ReleaseHandle();
        hintHiddenAt_ = GetTickCount();
    }
    hintShown_ = false;
}

void TApplication::CancelHint()
{
    if (hintTimer_)
        hintTimer_->SetEnabled(false);
    HideHint();
    hintControl_ = nullptr;
}

void TApplication::MouseControlChanged(TControl* control)
{
    // Read before CancelHint clears hintShown_.
    const bool wasShown = hintShown_;
    CancelHint();
    if (!showHint_ || !control || !control->ShowHint() || GetShortHint(control->Hint).empty())
        return;
    hintControl_ = control;
    if (!hintTimer_) {
        hintTimer_ = new TTimer(this);
        hintTimer_->SetOnTimer([this](TObject*) { HintTimerFired(); });
    }
    // Unsigned subtraction keeps working across tick wrap. With the defaults, a hint hidden 1000
    // ms ago (under 2500) makes the next one wait HintShortPause, 50 ms, instead of 500.
    const bool recent = wasShown || (hintHiddenAt_ != 0 && GetTickCount() - hintHiddenAt_ < unsigned(HintHidePause));
    hintTimer_->SetEnabled(false);
    hintTimer_->SetInterval(PauseLeftSinceMessage(unsigned(recent ? HintShortPause : HintPause)));
    hintTimer_->SetEnabled(true);
}

void TApplication::HintTimerFired()
{
    hintTimer_->SetEnabled(false);
    // A shown hint means this firing is the hide timeout.
    if (hintShown_) {
        HideHint();
        return;
    }
    ShowHintNow();
}

void TApplication::ShowHintNow()
{
    TControl* control = hintControl_;
    if (!control)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    THintInfo info;
    info.HintControl = control;
    info.CursorPos = control->ScreenToClient(cursor);
    info.CursorRect = control->ClientRect();
    // The hint starts two thirds of a cursor height below the hot spot: for a cursor 32 pixels
    // high, 64 / 3 = 21 pixels lower.
    info.HintPos = Point(cursor.X, cursor.Y + GetSystemMetrics(SM_CYCURSOR) * 2 / 3);
    info.HintMaxWidth = Screen->Width();
    info.HintColor = HintColor;
    std::string hint = GetShortHint(control->Hint);
    bool canShow = true;
    // The handler may rewrite the text, refuse the hint, or change colour, position, width and
    // timeout through info.
    if (OnShowHint)
        OnShowHint(hint, canShow, info);
    if (!canShow || hint.empty())
        return;
    if (!hintWindow_)
        hintWindow_ = hintWindowClass_ ? hintWindowClass_(this) : new THintWindow(this);
    hintWindow_->SetColor(info.HintColor);
    TRect rect = hintWindow_->CalcHintRect(info.HintMaxWidth, hint, info.HintData);
    // Only the size comes from CalcHintRect; the position is HintPos.
    rect = Bounds(info.HintPos.X, info.HintPos.Y, rect.Width(), rect.Height());
    hintWindow_->ActivateHintData(rect, hint, info.HintData);
    hintShown_ = true;
    // The same timer is rearmed as the hide timer; a positive HideTimeout from OnShowHint replaces
    // HintHidePause.
    hintTimer_->SetInterval(unsigned(info.HideTimeout > 0 ? info.HideTimeout : HintHidePause));
    hintTimer_->SetEnabled(true);
}

namespace {
bool IsPress(UINT message)
{
    // Key downs and mouse button downs or double clicks, in client and non-client areas; releases
    // and moves do not cancel a hint.
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK: return true;
    default: return false;
    }
}
} // namespace

bool TApplication::PreProcessMessage(MSG& msg)
{
    if (IsPress(msg.message))
        CancelHint();
    bool handled = false;
    if (OnMessage)
        OnMessage(msg, handled);
    return handled;
}

bool TApplication::HandleMessage(MSG& msg)
{
    // A message OnMessage marks handled never reaches TranslateMessage or its window.
    if (!PreProcessMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

void TApplication::Run()
{
    // Reset so Run can run again after an earlier Terminate.
    terminated_ = false;
    if (mainForm_ && ShowMainForm)
        mainForm_->Show();
    MSG msg;
    while (!terminated_) {
        // GetMessage returns zero on WM_QUIT, which ends the loop.
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            terminated_ = true;
            break;
        }
        HandleMessage(msg);
    }
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is consumed here and not dispatched; terminated_ then stops Run's loop.
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            return;
        }
        HandleMessage(msg);
    }
}

// As the main form's close button: its close path runs (and may stop what
// it owns first), from the loop, even while a modal form is up.
void TApplication::CloseOnRequest()
{
    // Posting WM_CLOSE makes the form close from the message loop rather than inside the
    // termination handler.
    if (mainForm_ && mainForm_->HandleAllocated())
        PostMessage(mainForm_->Handle(), WM_CLOSE, 0, 0);
    else
        Terminate();
}

void TApplication::Terminate()
{
    terminated_ = true;
    PostQuitMessage(0);
}

namespace {

// The top-level forms on the screen (shown or minimised), most recently active first.
std::vector<HWND> ShownFormWindows()
{
    std::vector<HWND> windows;
    // Forms are read in Screen's order, so the result is most recently active first.
    for (int i = 0; Screen && i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->HandleAllocated() && !form->Parent() && IsWindowVisible(form->Handle()))
            windows.push_back(form->Handle());
    }
    return windows;
}

} // namespace

void TApplication::Minimize()
{
    for (HWND form : ShownFormWindows())
        ShowWindow(form, SW_MINIMIZE);
}

void TApplication::Restore()
{
    const std::vector<HWND> forms = ShownFormWindows();
    // Restored oldest first, so the most recently active form is restored last and stays active.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (IsIconic(*it))
            ShowWindow(*it, SW_RESTORE);
}

void TApplication::HandleException(const std::exception& error)
{
    if (OnException)
        OnException(this, error);
    else
        ShowException(error);
}

void TApplication::ShowException(const std::exception& error)
{
    std::string text = error.what();
    // A period is added only when the last character sorts after '.': "Disk full" gets one, while
    // "Failed!" or "Done." do not.
    if (!text.empty() && text.back() > '.')
        text += '.';
    MessageBox(text, Title, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags)
{
    TCustomForm* active = Screen->ActiveForm();
    // The box is owned by the active form when it has a window, else by no window.
    return PlainMessageBox(active && active->HandleAllocated() ? active->Handle() : nullptr, text,
                           caption.empty() ? Title : caption, flags);
}

TCustomForm* TScreen::Forms(int index) const
{
    // An out-of-range index goes to ListIndexError before forms_ is read.
    if (index < 0 || index >= FormCount())
        ListIndexError(index);
    return forms_[std::size_t(index)];
}

TCustomForm* TScreen::ActiveForm() const
{
    HWND active = GetActiveWindow();
    for (TCustomForm* form : forms_)
        if (form->HandleAllocated() && form->Handle() == active)
            return form;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const
{
    return FindControl(GetFocus());
}

void TScreen::SetCursor(TCursor cursor)
{
    // crDefault shows the arrow cursor.
    SetScreenCursor(cursor);
    ::tovrel::SetCursor(CursorHandle(cursor == crDefault ? crArrow : cursor));
}

int TScreen::Width() const
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const
{
    return GetSystemMetrics(SM_CYSCREEN);
}

TRect TScreen::WorkAreaRect() const
{
    TRect area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

namespace {
TScreenMonitor MonitorOf(HMONITOR monitor)
{
    TScreenMonitor result;
    MONITORINFO info;
    // An unknown monitor gives a default record with a null handle.
    if (!monitor || !GetMonitorInfo(monitor, &info))
        return result;
    result.Handle = monitor;
    result.BoundsRect = info.rcMonitor;
    result.WorkareaRect = info.rcWork;
    result.Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    return result;
}
} // namespace

int TScreen::MonitorCount() const
{
    return int(Backend().Monitors().size());
}

TScreenMonitor TScreen::Monitors(int index) const
{
    if (index < 0 || index >= MonitorCount())
        ListIndexError(index);
    // Monitor handles are taken as index plus one: index 0 becomes handle 1.
    return MonitorOf(reinterpret_cast<HMONITOR>(std::intptr_t(index + 1)));
}

TScreenMonitor TScreen::MonitorFromWindow(HWND hwnd) const
{
    return MonitorOf(::tovrel::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST));
}

void TScreen::AddForm(TCustomForm* form)
{
    // A new form goes last until FormActivated moves it to the front.
    forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form)
{
    std::erase(forms_, form);
}

void TScreen::FormActivated(TCustomForm* form)
{
    const auto it = std::find(forms_.begin(), forms_.end(), form);
    // A form that was never added is ignored.
    if (it == forms_.end())
        return;
    forms_.erase(it);
    forms_.insert(forms_.begin(), form);
}

} // namespace tovrel
