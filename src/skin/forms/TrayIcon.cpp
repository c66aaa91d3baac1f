/*
 * Puts one icon in the desktop's notification area and turns what the tray reports into the
 * component's events. The constructor creates a hidden popup window whose user data points back at
 * the component. The tray sends its callback message to that window, IconWndProc passes it to
 * TrayCallback, and TrayCallback raises the mouse events, tells a click from a double click with a
 * timer set to the double-click time, and pops up the skinned menu. Every change to the icon, hint
 * or note rebuilds IconData in PrepareIconData and sends it with NIM_MODIFY. When the owner is a
 * windowed control, its window procedure is wrapped so that minimize, activation and show messages
 * reach ParentWndProc first.
 */
#include "skin/forms/TrayIcon.h"

#include <algorithm>

#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/HintWindow.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Messages.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/Wm.h"
#include "skin/draw/PlainWindowClass.h"
#include "skin/forms/DisabledTimer.h"
#include "skin/menus/SkinPopupMenu.h"

namespace tovrel {

namespace {

constexpr const char* kIconWindowClass = "TskTrayIconWindow";
constexpr UINT kIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// If GetCursorPos fails, p stays zeroed and the result is (0, 0).
TPoint Cursor()
{
    POINT p{};
    GetCursorPos(&p);
    return {p.X, p.Y};
}

} // namespace

TskTrayIcon::TskTrayIcon(TComponent* AOwner) : TComponent(AOwner), FIcon(std::make_unique<TIcon>())
{
    // The class has to be registered before CreateWindowEx below names it.
    RegisterPlainWindowClass(kIconWindowClass, &IconWndProc);
    FWindowHandle = CreateWindowEx(WS_EX_TOOLWINDOW, kIconWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   nullptr, nullptr);
    // The static IconWndProc finds the component only through this user data. Any message that
    // arrives before this line sees 0 and goes to DefWindowProc.
    SetWindowLongPtr(FWindowHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    IconData.hWnd = FWindowHandle;
    // The tray identifies the icon by hWnd together with uID, so the fixed id is enough: each
    // component has its own window.
    IconData.uID = 1;
    IconData.uFlags = kIconFlags;
    IconData.uCallbackMessage = TrayIconCallbackMessage;
    // Both timers start disabled. SetCycleIcons turns on the animation timer, and WM_LBUTTONDOWN
    // turns on the click timer.
    AnimateTimer = DisabledTimer(this, 0, [this] { CycleTimerProc(); });
    ClickTimer = DisabledTimer(this, GetDoubleClickTime(), [this] { ClickTimerProc(); });
    // The application's icon is used only when the component's own icon is empty. Because this
    // call is made from the constructor, UseApplicationIcon resolves to this class's version, not
    // to a subclass override.
    if (FIcon->Empty() && UseApplicationIcon() && Application && Application->Icon() && !Application->Icon()->Empty())
        FIcon->Assign(Application->Icon());
    HookParent();
}

TskTrayIcon::~TskTrayIcon()
{
    // The icon is removed while IconData.hWnd still names a live window, because the tray finds
    // the icon by that window and uID.
    SetIconVisible(false);
    UnhookParent();
    // With the user data cleared, messages sent while the window is being destroyed go to
    // DefWindowProc and never reach the component.
    SetWindowLongPtr(FWindowHandle, GWLP_USERDATA, 0);
    DestroyWindow(FWindowHandle);
}

// The old procedure keeps running whatever happens to the component.
void TskTrayIcon::TOwnerHook::operator()(TMessage& message) const
{
    // Hooked is shared with the component, so it outlives it. Once UnhookParent clears it, this
    // hook only forwards to the old procedure.
    if (*Hooked)
        Tray->ParentWndProc(message);
    Old(message);
}

TWinControl* TskTrayIcon::OwnerControl() const
{
    return dynamic_cast<TWinControl*>(Owner());
}

void TskTrayIcon::HookParent()
{
    TWinControl* owner = OwnerControl();
    if (!owner)
        return;
    // Each hook gets its own flag, so clearing it affects only this hook.
    hooked_ = std::make_shared<bool>(true);
    OldWndProc = owner->WindowProc;
    NewWndProc = TOwnerHook{this, hooked_, OldWndProc};
    owner->WindowProc = NewWndProc;
}

void TskTrayIcon::UnhookParent()
{
    if (!hooked_)
        return;
    *hooked_ = false;
    // The owner's procedure goes back unless another hook came after ours
    // (the owner being torn down has no procedure left to mend).
    TWinControl* owner = OwnerControl();
    // target<TOwnerHook>() gives null when WindowProc now holds something else, such as a later
    // hook wrapping ours. In that case ours stays in the chain and its cleared flag keeps it
    // inactive.
    const auto* hook = owner ? owner->WindowProc.target<TOwnerHook>() : nullptr;
    if (hook && hook->Tray == this)
        owner->WindowProc = OldWndProc;
}

void TskTrayIcon::ParentWndProc(TMessage& Message)
{
    TWinControl* owner = OwnerControl();
    switch (Message.Msg) {
    case WM_SIZE:
        // Only a real minimize counts. A SIZE_RESTORED or SIZE_MAXIMIZED message passes through
        // untouched.
        if (Message.WParam == SIZE_MINIMIZED && MinimizeToTray)
            DoMinimizeToTray();
        break;
    case WM_ACTIVATE: {
        // The focus goes back to the owner's control that had it, unless the
        // window losing activation is the one holding it. A control of another
        // form (a dialog closing over the owner) is left alone.
        const WORD state = LOWORD(Message.WParam);
        TWinControl* active = Screen ? Screen->ActiveControl() : nullptr;
        // For WA_ACTIVE and WA_CLICKACTIVE, LParam is the window losing activation. The focus is
        // restored only when that window is not the parent of the active control (or the control
        // itself, when it has no parent).
        if ((state == WA_ACTIVE || state == WA_CLICKACTIVE) && active && GetParentForm(active) == owner) {
            TWinControl* holder = active->Parent() ? active->Parent() : active;
            if (holder->HandleAllocated() && holder->Handle() != reinterpret_cast<HWND>(Message.LParam))
                active->SetFocus();
        }
        break;
    }
    case WM_SHOWWINDOW:
        // Shown by ShowWindow (not by its owner): the application comes back
        // and the window comes forward.
        if (Message.WParam == 1 && Message.LParam == 0 && !inParentShow_ && Application) {
            inParentShow_ = true;
            Application->Restore();
            SetForegroundWindow(Application->Handle());
            if (owner->HandleAllocated())
                SetForegroundWindow(owner->Handle());
            inParentShow_ = false;
        }
        break;
    default: break;
    }
}

void TskTrayIcon::Loaded()
{
    TComponent::Loaded();
    // MinimizedOnStart implies MinimizeToTray. The main form is kept hidden only if the icon could
    // be added.
    if (OwnerControl() && MinimizedOnStart) {
        MinimizeToTray = true;
        if (Application)
            Application->ShowMainForm = false;
        // Without a tray the form starts shown: it has to stay reachable.
        if (!AddNotifyIcon() && Application)
            Application->ShowMainForm = true;
    }
    // Sends the icon and hint set while loading. Then SetIconVisible adds the icon, or deletes it,
    // according to iconVisible_, which is true unless it was set false.
    ModifyNotifyIcon();
    SetIconVisible(iconVisible_);
}

bool TskTrayIcon::PrepareIconData()
{
    // Utf8Copy starts at the first character and keeps up to 127. For example, hint "Ready" with
    // note "Done: Saved" gives the tip "Ready\nDone: Saved".
    IconData.hIcon = FIcon->Empty() ? nullptr : FIcon->Handle();
    IconData.szTip = Utf8Copy(TipText(), 1, 127);
    return true;
}

std::string TskTrayIcon::TipText() const
{
    // Turning ShowHint off drops the hint text, but a note the desktop could not show still
    // appears.
    std::string tip = showHint_ ? FHint : std::string();
    if (!noteTip_.empty())
        tip += (tip.empty() ? "" : "\n") + noteTip_;
    return tip;
}

bool TskTrayIcon::AddNotifyIcon()
{
    // The flag is set even if the tray refuses the icon. DoMinimizeToTray puts it back on failure.
    // PrepareIconData always returns true, so the result is Shell_NotifyIcon's.
    iconVisible_ = true;
    return PrepareIconData() && Shell_NotifyIcon(NIM_ADD, &IconData);
}

bool TskTrayIcon::DeleteNotifyIcon()
{
    iconVisible_ = false;
    HideTip();
    return PrepareIconData() && Shell_NotifyIcon(NIM_DELETE, &IconData);
}

bool TskTrayIcon::ModifyNotifyIcon()
{
    return PrepareIconData() && Shell_NotifyIcon(NIM_MODIFY, &IconData);
}

void TskTrayIcon::SetIcon(TIcon* Value)
{
    FIcon->Assign(Value);
    ModifyNotifyIcon();
}

void TskTrayIcon::SetIconVisible(bool Value)
{
    if (Value)
        AddNotifyIcon();
    else
        DeleteNotifyIcon();
}

void TskTrayIcon::SetCycleIcons(bool Value)
{
    cycleIcons_ = Value;
    // Turning cycling on starts again from the first icon. Turning it off leaves the current icon
    // in place.
    if (Value)
        SetIconIndex(0);
    AnimateTimer->SetEnabled(Value);
}

void TskTrayIcon::SetAnimateTimerInterval(unsigned Value)
{
    animateTimerInterval_ = Value;
    AnimateTimer->SetInterval(Value);
}

void TskTrayIcon::SetIconList(TCustomImageList* Value)
{
    iconList_ = Value;
    SetIconIndex(0);
}

void TskTrayIcon::SetIconIndex(int Value)
{
    TCustomImageList* list = iconList_;
    // With no list the index is 0 and the icon is kept. With an empty list, both the index and the
    // icon stay as they were.
    if (!list) {
        iconIndex_ = 0;
    } else if (list->Count() > 0) {
        // A negative index or one past the list names no icon.
        iconIndex_ = std::clamp(Value, 0, list->Count() - 1);
        list->GetIcon(iconIndex_, FIcon.get());
    }
    ModifyNotifyIcon();
}

void TskTrayIcon::SetHint(const std::string& Value)
{
    FHint = Value;
    ModifyNotifyIcon();
}

void TskTrayIcon::SetShowHint(bool Value)
{
    showHint_ = Value;
    ModifyNotifyIcon();
}

bool TskTrayIcon::ShowBalloonHint(const std::string& Title, const std::string& Text, TskBalloonHintIconType iconType)
{
    // Any earlier note is taken down first, which is how a second note replaces the first.
    HideBalloonHint();
    IconData.uFlags |= NIF_INFO;
    IconData.szInfo = Utf8Copy(Text, 1, 255);
    IconData.szInfoTitle = Utf8Copy(Title, 1, 63);
    IconData.dwInfoFlags = DWORD(iconType);
    bool shown = ModifyNotifyIcon();
    // NIF_INFO is sent for this one call only, so later modifies do not show the note again.
    IconData.uFlags = kIconFlags;
    // A desktop without notes: the note goes into the icon's tooltip.
    if (!shown && iconVisible_ && !Text.empty()) {
        // For example, title "Done" with text "Copied 3 files" becomes "Done: Copied 3 files".
        // Without a title, the text alone is used.
        noteTip_ = IconData.szInfoTitle.empty() ? IconData.szInfo : IconData.szInfoTitle + ": " + IconData.szInfo;
        shown = ModifyNotifyIcon();
    }
    return shown;
}

bool TskTrayIcon::HideBalloonHint()
{
    if (!noteTip_.empty()) {
        noteTip_.clear();
        ModifyNotifyIcon();
    }
    // Sending NIF_INFO with an empty info text asks the tray to remove the note it is showing.
    IconData.uFlags |= NIF_INFO;
    IconData.szInfo.clear();
    return ModifyNotifyIcon();
}

void TskTrayIcon::ShowMainForm()
{
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!OwnerControl() || !main)
        return;
    Application->Restore();
    main->Show();
    if (main->WindowState() == wsMinimized)
        main->SetWindowState(wsNormal);
    // The tag marks the form as shown again from the tray. The message is posted, so its form
    // component handles it after Show and the state change are finished.
    main->Tag = kTrayShownTag;
    PostMessage(main->Handle(), RestoreForegroundMessage, 0, 0);
}

bool TskTrayIcon::BitmapToIcon(const TBitmap* Bitmap, TIcon* Icon, TColor MaskColor)
{
    if (!Bitmap || Bitmap->Empty() || !Icon)
        return false;
    TImageList list(nullptr);
    // The list is 16 x 16, so the bitmap is cut into 16-pixel-wide images. A count of 0 means
    // nothing could be added.
    list.SetSize(16, 16);
    list.AddMasked(Bitmap, MaskColor);
    if (list.Count() == 0)
        return false;
    list.GetIcon(0, Icon);
    return true;
}

void TskTrayIcon::HideMainForm()
{
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!OwnerControl() || !main)
        return;
    main->Hide();
    main->Tag = kTrayShownTag;
}

bool TskTrayIcon::DoMinimizeToTray()
{
    // No tray: the form stays on the desktop where it can be found.
    const bool wasVisible = iconVisible_;
    // For example, if the icon was hidden and there is no tray, iconVisible_ goes back to false
    // and the form is not hidden.
    if (!AddNotifyIcon()) {
        iconVisible_ = wasVisible;
        return false;
    }
    HideMainForm();
    return true;
}

// ---- the tray's reports ----

LRESULT TskTrayIcon::IconWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* icon = reinterpret_cast<TskTrayIcon*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!icon)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == TrayIconCallbackMessage) {
        // When the component is disabled, tray reports are still answered with 0 but raise no
        // events.
        if (icon->Enabled)
            icon->TrayCallback(lParam);
        return 0;
    }
    // A tray that appeared (or came back) has none of the icons.
    if (message == TaskbarCreatedMessage()) {
        // Only an icon meant to be visible is added again. A hidden one stays out of the new tray.
        if (icon->iconVisible_)
            icon->AddNotifyIcon();
        return 0;
    }
    switch (message) {
    case WM_DESTROY:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUIT:
    // These messages are answered without DefWindowProc. A WM_CLOSE therefore does not destroy the
    // hidden window, as its default handling would.
    case WM_NCDESTROY: return 1;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void TskTrayIcon::TrayCallback(LPARAM Action)
{
    // The mouse action arrives in lParam. X and Y are the cursor's screen coordinates, not
    // coordinates relative to the icon.
    const TPoint at = Cursor();
    const TShiftState shift = GetShiftState();
    const auto with = [shift](TShiftStateFlag button) {
        TShiftState s = shift;
        s.Include(button);
        return s;
    };
    if (Action != WM_MOUSEMOVE)
        HideTip();
    switch (UINT(Action)) {
    case WM_MOUSEMOVE:
        MouseMove(shift, at.X, at.Y);
        ShowTip();
        break;
    case WM_MOUSELEAVE: break;
    case WM_LBUTTONDOWN:
        // The timer lasts one double-click time. If it is still running when the button is
        // released, the click waits for ClickTimerProc. If it ran out during a long press, the
        // release raises Click at once.
        ClickTimer->SetEnabled(true);
        MouseDown(mbLeft, with(ssLeft), at.X, at.Y);
        FClickStart = true;
        if (PopupByLeftButton)
            PopupAtCursor();
        break;
    case WM_LBUTTONUP:
        if (FClickStart) {
            FClickReady = true;
            if (!ClickTimer->Enabled()) {
                FClickStart = FClickReady = false;
                Click();
            }
        }
        FClickStart = false;
        MouseUp(mbLeft, with(ssLeft), at.X, at.Y);
        break;
    case WM_LBUTTONDBLCLK:
        // A double click cancels the pending click. IsDblClick makes the timer skip Click once.
        // For example, down, up and double click all within 500 ms give one DblClick and no Click.
        FClickReady = false;
        IsDblClick = true;
        DblClick();
        // Only the first item marked default in the menu is clicked.
        if (TskSkinPopupMenu* menu = popupMenu_; menu && menu->AutoPopup && !PopupByLeftButton)
            for (int i = 0; i < menu->Items()->Count(); ++i)
                if (TMenuItem* item = menu->Items()->Items(i); item->Default()) {
                    item->Click();
                    break;
                }
        break;
    case WM_RBUTTONDOWN:
        MouseDown(mbRight, with(ssRight), at.X, at.Y);
        PopupAtCursor();
        break;
    case WM_RBUTTONUP: MouseUp(mbRight, with(ssRight), at.X, at.Y); break;
    case WM_MBUTTONDOWN: MouseDown(mbMiddle, with(ssMiddle), at.X, at.Y); break;
    case WM_MBUTTONUP: MouseUp(mbMiddle, with(ssMiddle), at.X, at.Y); break;
    case NIN_BALLOONUSERCLICK:
        if (OnBalloonHintClick)
            OnBalloonHintClick(this);
        break;
    default: break;
    }
}

void TskTrayIcon::ClickTimerProc()
{
    // A single click raises Click here, one double-click time after the press. For example, press
    // at 0 ms, release at 80 ms, double-click time 500 ms: Click fires at about 500 ms.
    ClickTimer->SetEnabled(false);
    if (!IsDblClick && FClickReady) {
        FClickReady = false;
        Click();
    }
    IsDblClick = false;
}

void TskTrayIcon::CycleTimerProc()
{
    TCustomImageList* list = iconList_;
    if (!list || list->Count() == 0)
        return;
    // The current icon is sent, and then the index moves on with wraparound. For example, with 3
    // icons index 2 is followed by 0. SetIconIndex also loads the next icon.
    list->GetIcon(iconIndex_, FIcon.get());
    Cycle();
    ModifyNotifyIcon();
    SetIconIndex(iconIndex_ < list->Count() - 1 ? iconIndex_ + 1 : 0);
}

void TskTrayIcon::PopupAtCursor()
{
    TskSkinPopupMenu* menu = popupMenu_;
    if (!menu || !menu->AutoPopup)
        return;
    POINT p{};
    if (!GetCursorPos(&p))
        return;
    // Pending messages are handled before the menu opens.
    if (Application)
        Application->ProcessMessages();
    TWinControl* owner = OwnerControl();
    // Making the owner the foreground window before popping up, and posting WM_NULL afterwards, is
    // the usual pairing for a menu opened from a tray icon, so that it closes when the user clicks
    // elsewhere.
    if (owner && owner->HandleAllocated())
        SetForegroundWindow(owner->Handle());
    menu->PopupComponent = this;
    menu->Popup(p.X, p.Y);
    if (owner && owner->HandleAllocated())
        PostMessage(owner->Handle(), WM_NULL, 0, 0);
}

// The tray draws no tooltip for the icon: it shows at the pointer while it
// rests on the icon.
void TskTrayIcon::ShowTip()
{
    const std::string tip = TipText();
    if (tip.empty())
        return;
    if (!tipWindow_)
        tipWindow_ = std::make_unique<THintWindow>(nullptr);
    const TPoint at = Cursor();
    // The width is limited to 300. For example, with the cursor at (500, 300) and a 120 x 40 tip,
    // the rectangle is (500, 320) to (620, 360).
    TRect r = tipWindow_->CalcHintRect(300, tip, nullptr);
    r = {at.X, at.Y + 20, at.X + r.Width(), at.Y + 20 + r.Height()};
    tipWindow_->ActivateHint(r, tip);
}

void TskTrayIcon::HideTip()
{
    // Only the window's handle is released. The THintWindow object is kept for the next tip.
    if (tipWindow_ && tipWindow_->HandleAllocated())
        tipWindow_->ReleaseHandle();
}

// ---- events ----

void TskTrayIcon::Click()
{
    if (OnClick)
        OnClick(this);
}

void TskTrayIcon::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TskTrayIcon::Cycle()
{
    if (!OnCycle)
        return;
    TCustomImageList* list = iconList_;
    // The next index is computed the same way as in CycleTimerProc. With no list it is 0.
    OnCycle(this, list && iconIndex_ < list->Count() - 1 ? iconIndex_ + 1 : 0);
}

void TskTrayIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TskTrayIcon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TskTrayIcon::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

} // namespace tovrel
