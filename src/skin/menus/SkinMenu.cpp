/*
 * Runs a skinned popup menu as a stack of level windows in FPopupList, the first holding the
 * opened item's children and each later one a sub-menu opened from an item of the level below.
 * Hovering an item closes the deeper levels and arms WaitTimer, whose tick opens the hovered
 * sub-menu as if clicked. While any level is open the application's messages pass through
 * AppMessage, which sends keys to the top level and closes everything on a press elsewhere.
 * CloseLevels(0) is the single teardown path, and the shared alive_ flag lets callers notice when
 * a callback has destroyed the menu.
 */
#include "skin/menus/SkinMenu.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Monitors.h"
#include "skin/data/SkinData.h"
#include "skin/draw/MonitorAreas.h"
#include "skin/menus/MenuMessageHook.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

namespace tovrel {

namespace {

// A windowed control with a handle gets the message synchronously through its window, any other
// control through Perform, and null gets nothing.
void TellControl(TControl* control, unsigned message)
{
    if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->HandleAllocated())
        SendMessage(windowed->Handle(), message, 0, 0);
    else if (control)
        control->Perform(message, 0, 0);
}

// Only presses count, in client or non-client areas; releases and double-clicks return false.
bool IsButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: return true;
    default: return false;
    }
}

// Prefers the form's monitor, then the monitor nearest p, and falls back to the whole screen's
// work area only if the monitor query fails.
TRect WorkAreaAt(TForm* form, TPoint p)
{
    RECT r{};
    if (form && form->HandleAllocated()) {
        GetMonitorWorkArea(form->Handle(), true, r);
        return r;
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfo(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcWork;
    GetScreenWorkArea(true, r);
    return r;
}

} // namespace

// Covers moves, sizes, activation and focus changes, mode cancels and mouse presses.
bool IsSkinMenuCloseMessage(unsigned Msg)
{
    switch (Msg) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_PARENTNOTIFY: return true;
    default: return false;
    }
}

// WaitTimer starts disabled; it is enabled only while a hovered sub-menu item waits
// kSubMenuDelayMs to open.
TskSkinMenu::TskSkinMenu(TComponent* AOwner, TForm* AForm)
    : TComponent(AOwner), FDefaultMenuItemFont(std::make_unique<TFont>()), FForm(AForm),
      WaitTimer(std::make_unique<TTimer>(nullptr)), alive_(std::make_shared<bool>(true))
{
    FDefaultMenuItemFont->SetName("Arial");
    FDefaultMenuItemFont->SetHeight(14);
    WaitTimer->SetEnabled(false);
    WaitTimer->SetInterval(kSubMenuDelayMs);
    WaitTimer->SetOnTimer([this](TObject*) { WaitTimerProc(); });
}

// alive_ goes false first, so callers holding a copy of it stop touching this object once close
// events have run.
TskSkinMenu::~TskSkinMenu()
{
    *alive_ = false;
    CloseLevels(0);
    InstalledPresenterGone(this);
}

void TskSkinMenu::Popup(TControl* popupCtrl, TskSkinData* ASkinData, int StartIndex, TRect R, TMenuItem* AItem,
                        bool popupUp)
{
    // The start index is checked against the item's own child count.
    StartPopup(popupCtrl, ASkinData, StartIndex, R, AItem, AItem ? AItem->Count() : 0,
               [&] { OpenLevel(R, AItem, StartIndex, false, popupUp); });
}

void TskSkinMenu::Popup2(TControl* popupCtrl, TskSkinData* ASkinData, int StartIndex, TRect R, TMenuItem* AItem,
                         TMenuItem* AItem2, bool popupUp)
{
    // The count is the children of both items, or zero when AItem has none; e.g. 3 and 2 children
    // give 5, so StartIndex 4 is valid.
    const int count = AItem && AItem->Count() > 0 ? AItem->Count() + (AItem2 ? AItem2->Count() : 0) : 0;
    StartPopup(popupCtrl, ASkinData, StartIndex, R, AItem, count,
               [&] { OpenLevel2(R, AItem, AItem2, StartIndex, false, popupUp); });
}

void TskSkinMenu::StartPopup(TControl* popupCtrl, TskSkinData* ASkinData, int StartIndex, TRect R, TMenuItem* AItem,
                             int count, const std::function<void()>& open)
{
    // FFirst is true during the open only when no menu was showing before this call.
    FFirst = !FVisible;
    // The menu still open tells its own control before the new one is recorded.
    if (FVisible || !FPopupList.empty())
        CloseLevels(0);
    PopupCtrl = popupCtrl;
    WorkArea = WorkAreaAt(FForm, Point(R.Left, R.Top));
    SkinData = ASkinData;
    // With a null item or an out-of-range index nothing opens, yet PopupCtrl, WorkArea and
    // SkinData stay recorded.
    if (AItem && StartIndex >= 0 && StartIndex < count) {
        FVisible = true;
        openMenu_ = AItem->GetParentMenu();
        HookApp();
        open();
    }
    FFirst = false;
}

TskSkinPopupWindow* TskSkinMenu::NewLevel()
{
    // Missing or empty skin data gives the level no skin entry.
    TskDataSkinPopupWindow* entry = SkinData && !SkinData->Empty ? &SkinData->PopupWindow : nullptr;
    auto* level = new TskSkinPopupWindow(nullptr, this, entry);
    FPopupList.push_back(level);
    return level;
}

void TskSkinMenu::OpenLevel(TRect R, TMenuItem* AItem, int StartIndex, bool popupByItem, bool popupUp)
{
    NewLevel()->Show(R, AItem, StartIndex, popupByItem, popupUp);
}

void TskSkinMenu::OpenLevel2(TRect R, TMenuItem* AItem, TMenuItem* AItem2, int StartIndex, bool popupByItem,
                             bool popupUp)
{
    NewLevel()->Show2(R, AItem, AItem2, StartIndex, popupByItem, popupUp);
}

void TskSkinMenu::ReleaseLevel(TskSkinPopupWindow* level)
{
    // A sub-menu waiting to open from this level must not fire after the level is gone.
    if (WItem && WItem->Parent == level) {
        WaitTimer->SetEnabled(false);
        WItem = nullptr;
    }
    level->Hide();
    // The level may be inside its own mouse or key handler: it frees itself after it.
    PostMessage(level->Handle(), CM_RELEASE, 0, 0);
}

void TskSkinMenu::CloseLevels(int fromIndex)
{
    // Levels are popped from the back, so the deepest closes first; negative indexes act as 0.
    fromIndex = std::max(fromIndex, 0);
    while (int(FPopupList.size()) > fromIndex) {
        TskSkinPopupWindow* level = FPopupList.back();
        FPopupList.pop_back();
        ReleaseLevel(level);
    }
    // A partial close leaves the menu visible and the hook in place.
    if (fromIndex != 0)
        return;
    FVisible = false;
    openMenu_ = nullptr;
    WaitTimer->SetEnabled(false);
    WItem = nullptr;
    UnHookApp();
    // DCtrl keeps the control so ProcessItem can report a finished command after PopupCtrl is
    // cleared.
    DCtrl = PopupCtrl.Get();
    if (TControl* control = PopupCtrl) {
        PopupCtrl = nullptr;
        TellControl(control, SkinMenuClosedMessage);
    }
    // The handler is moved out and cleared before it runs, so a reentrant close fires it only
    // once.
    if (FOnMenuClose) {
        TNotifyEvent fire = std::move(FOnMenuClose);
        FOnMenuClose = nullptr;
        fire(this);
    }
}

void TskSkinMenu::Hide()
{
    // The close event may destroy this menu; the copied flag shows whether members may still be
    // touched.
    auto alive = alive_;
    CloseLevels(0);
    if (!*alive)
        return;
    WaitTimer->SetEnabled(false);
    WItem = nullptr;
    // While the form tears down (its components freed, the shown menu among
    // them) it is no longer a window to tell.
    if (FForm && !ComponentState().Contains(csDestroying) && FForm->HandleAllocated())
        SendMessage(FForm->Handle(), SkinMenuClosedMessage, 0, 0);
}

// Returns the level count when the window is not found, so callers treat it as closed by comparing
// with LevelCount.
int TskSkinMenu::IndexOfWindow(const TskSkinPopupWindow* AWindow) const
{
    for (std::size_t i = 0; i < FPopupList.size(); ++i)
        if (FPopupList[i] == AWindow)
            return int(i);
    return int(FPopupList.size());
}

void TskSkinMenu::CancelWait(const TskSkinMenuItem* AItem)
{
    if (WItem == AItem) {
        WaitTimer->SetEnabled(false);
        WItem = nullptr;
    }
}

// WItem is cleared before the call so the item is processed only once, as a click.
void TskSkinMenu::WaitTimerProc()
{
    WaitTimer->SetEnabled(false);
    TskSkinMenuItem* item = WItem;
    WItem = nullptr;
    if (item)
        ProcessItem(item->Parent, item, true, false);
}

// click false means hover. A hover closes deeper levels and arms the timer for a sub-menu; a click
// runs a command or opens the sub-menu now.
void TskSkinMenu::ProcessItem(TskSkinPopupWindow* AWindow, TskSkinMenuItem* AItem, bool click, bool kb)
{
    const int L = IndexOfWindow(AWindow);
    if (L >= LevelCount())
        return; // a level already closed
    TMenuItem* menuItem = AItem->MenuItem;
    const bool subMenu = menuItem->Count() > 0;
    if (subMenu && !click && kb)
        return; // opens with Right or Enter
    // A click on a sub-menu keeps the wait state until its OnClick has run.
    if (!click || !subMenu) {
        WaitTimer->SetEnabled(false);
        WItem = nullptr;
    }
    if (!click) {
        if (L + 1 < LevelCount())
            CloseLevels(L + 1);
        if (subMenu) {
            WItem = AItem;
            WaitTimer->SetEnabled(true);
        }
        return;
    }
    auto alive = alive_;
    commandMenu_ = menuItem->GetParentMenu();
    const WORD command = menuItem->Command();
    // With KeepChoice the item is only recorded in Chosen and no command is dispatched.
    if (!subMenu && KeepChoice) {
        Chosen = menuItem;
        Hide();
        return;
    }
    if (!subMenu) {
        // The menu vanishes first; the command runs on what is still alive afterwards.
        Hide();
        if (!*alive)
            return;
        if (TMenu* menu = commandMenu_)
            menu->DispatchCommand(command);
        if (!*alive)
            return;
        commandMenu_ = nullptr;
        if (TControl* control = DCtrl) {
            DCtrl = nullptr;
            TellControl(control, SkinMenuCommandDoneMessage);
        }
        return;
    }
    // A sub-menu's own OnClick runs first and may change its items.
    if (TMenu* menu = commandMenu_)
        menu->DispatchCommand(command);
    // Stops if the menu died, this level closed, or something cleared commandMenu_ during the
    // dispatch.
    if (!*alive || IndexOfWindow(AWindow) >= LevelCount() || !commandMenu_)
        return;
    commandMenu_ = nullptr;
    WaitTimer->SetEnabled(false);
    WItem = nullptr;
    if (L + 1 < LevelCount())
        CloseLevels(L + 1);
    AItem->Down = true;
    AItem->RedrawItem();
    // ObjectRect is in the level's coordinates; e.g. (0,20,150,40) in a level at (300,200) becomes
    // (300,220,450,240) on screen.
    TRect R = AItem->ObjectRect;
    R.Left += AWindow->Left();
    R.Right += AWindow->Left();
    R.Top += AWindow->Top();
    R.Bottom += AWindow->Top();
    OpenLevel(R, menuItem, 0, true, false);
}

bool TskSkinMenu::IsLevelWindow(HWND wnd) const
{
    for (TskSkinPopupWindow* level : FPopupList)
        if (level->HandleAllocated() && level->Handle() == wnd)
            return true;
    return false;
}

void TskSkinMenu::HookApp()
{
    // FInAppHook keeps a second call from pushing the hook twice.
    if (FInAppHook)
        return;
    FInAppHook = true;
    PushMenuMessageHook(this, [this](MSG& msg, bool& handled) { AppMessage(msg, handled); });
}

void TskSkinMenu::UnHookApp()
{
    if (!FInAppHook)
        return;
    FInAppHook = false;
    RemoveMenuMessageHook(this);
}

void TskSkinMenu::AppMessage(MSG& msg, bool& handled)
{
    // Keys become WM_NULL and are marked handled, so no other window sees them; KeyFilter may take
    // a key before the top level does.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        const WORD key = WORD(msg.wParam);
        msg.message = WM_NULL;
        handled = true;
        if (KeyFilter && KeyFilter(key))
            return;
        if (TskSkinPopupWindow* top = TopLevel())
            top->PopupKeyDown(key);
    } else if (msg.message == WM_MOUSEWHEEL || msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        msg.message = WM_NULL;
        handled = true;
    } else if (IsButtonDown(msg.message) && !IsLevelWindow(msg.hwnd)) {
        // A press anywhere else closes every level and goes on to its window.
        Hide();
    }
}

} // namespace tovrel
