#pragma once
// TskSkinMenu: the skinned popup menu engine. It keeps the stack of open
// level windows, opens a sub-menu after the hover delay (at once on a click
// or key), turns a click on a plain item into its command once every level
// has closed, and tells the control that dropped the menu when the menu has
// closed (SkinMenuClosedMessage) and when the command has run
// (SkinMenuCommandDoneMessage). While open it takes the application's keys
// (the topmost level answers them) and closes on a button press outside its
// levels or when the application loses the desktop.
#include "platform/vcl/Application.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/Control.h"
#include "skin/menus/SkinMenuMessages.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tovrel {

class TFont;
class TMenu;
class TForm;
class TMenuItem;
class TPopupMenu;
class TTimer;
class TskSkinData;
class TskSkinMenuHost;
class TskSkinMenuItem;
class TskSkinPopupWindow;

constexpr unsigned kSubMenuDelayMs = 500;

// The messages on which a form closes its open skinned menu.
bool IsSkinMenuCloseMessage(unsigned Msg);

class TskSkinMenu : public TComponent {
public:
    TskSkinMenu(TComponent* AOwner, TForm* AForm);
    ~TskSkinMenu() override;

    // Opens the first level with AItem's sub-items from StartIndex against the
    // screen rectangle R (below it, or above with popupUp). Nothing opens for an
    // item without sub-items.
    void Popup(TControl* popupCtrl, TskSkinData* ASkinData, int StartIndex, TRect R, TMenuItem* AItem, bool popupUp);
    // The same with AItem's sub-items followed by AItem2's in one level;
    // StartIndex counts into that joined list.
    void Popup2(TControl* popupCtrl, TskSkinData* ASkinData, int StartIndex, TRect R, TMenuItem* AItem,
                TMenuItem* AItem2, bool popupUp);
    // Closes every level; the control and the form are told.
    void Hide();
    bool Visible() const { return FVisible; }
    // The form the engine serves (its reading order applies to the rows' texts).
    TForm* Form() const { return FForm; }
    bool First() const { return FFirst; }

    bool UseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }
    int DefaultMenuItemHeight() const { return FDefaultMenuItemHeight; }
    void SetDefaultMenuItemHeight(int Value) { FDefaultMenuItemHeight = Value; }
    TFont* DefaultMenuItemFont() const { return FDefaultMenuItemFont.get(); }
    int MaxMenuItemsInWindow = 0;
    // Where the desktop has layered windows: levels at AlphaBlendValue, and
    // the first level of a popup fading in from clear with AlphaBlendAnimation.
    bool AlphaBlend = false;
    std::uint8_t AlphaBlendValue = 150;
    bool AlphaBlendAnimation = false;
    // Fired once when the menu closes, then cleared.
    const TNotifyEvent& OnMenuClose() const { return FOnMenuClose; }
    void SetOnMenuClose(TNotifyEvent Value) { FOnMenuClose = std::move(Value); }
    // Asked first for each key while the menu is open; true when it took the
    // key (the menu bar's menu mode routes the keys of its popups so).
    std::function<bool(WORD Key)> KeyFilter;

    // ---- used by the levels and their rows ----
    void ProcessItem(TskSkinPopupWindow* AWindow, TskSkinMenuItem* AItem, bool click, bool kb);
    // Closes the levels from fromIndex up; from 0 the menu closes.
    void CloseLevels(int fromIndex);
    // Its position in the level list, or the count when absent.
    int IndexOfWindow(const TskSkinPopupWindow* AWindow) const;
    int LevelCount() const { return int(FPopupList.size()); }
    TskSkinPopupWindow* Level(int index) const { return FPopupList[std::size_t(index)]; }
    TskSkinPopupWindow* TopLevel() const { return FPopupList.empty() ? nullptr : FPopupList.back(); }
    // Stops a waiting sub-menu when it belongs to AItem.
    void CancelWait(const TskSkinMenuItem* AItem);
    // The wait timer's tick: the waiting sub-menu opens.
    void WaitTimerProc();
    TskSkinData* SkinData = nullptr;
    TRect WorkArea;
    TskSkinMenuItem* WItem = nullptr;
    // While set, a clicked plain item is kept in Chosen instead of run: the
    // caller runs it (the popup presenter hands it back to TPopupMenu).
    bool KeepChoice = false;
    TComponentRef<TMenuItem> Chosen{*this};
    std::shared_ptr<bool> AliveFlag() const { return alive_; }

private:
    void OpenLevel(TRect R, TMenuItem* AItem, int StartIndex, bool popupByItem, bool popupUp);
    void OpenLevel2(TRect R, TMenuItem* AItem, TMenuItem* AItem2, int StartIndex, bool popupByItem, bool popupUp);
    // What Popup and Popup2 share; `count` is the number of items to list from,
    // `open` shows the first level.
    void StartPopup(TControl* popupCtrl, TskSkinData* ASkinData, int StartIndex, TRect R, TMenuItem* AItem, int count,
                    const std::function<void()>& open);
    TskSkinPopupWindow* NewLevel();
    void HookApp();
    void UnHookApp();
    void AppMessage(MSG& msg, bool& handled);
    bool IsLevelWindow(HWND wnd) const;
    // Hides the level at once; it frees itself once its own handlers have returned.
    void ReleaseLevel(TskSkinPopupWindow* level);

    bool FUseSkinFont = true;
    bool FFirst = false;
    int FDefaultMenuItemHeight = 20;
    std::unique_ptr<TFont> FDefaultMenuItemFont;
    TComponentRef<TControl> PopupCtrl{*this};
    TComponentRef<TControl> DCtrl{*this};
    TForm* FForm;
    std::unique_ptr<TTimer> WaitTimer;
    bool FVisible = false;
    TNotifyEvent FOnMenuClose;
    std::vector<TskSkinPopupWindow*> FPopupList;
    bool FInAppHook = false;
    // The menu whose item command runs; cleared when a handler frees it.
    TComponentRef<TMenu> commandMenu_{*this};
    // The menu shown: freeing it closes the levels that show its items.
    TComponentRef<TMenu> openMenu_{*this, [this] { Hide(); }};
    // False once the engine is freed, for code that runs handlers which may free it.
    std::shared_ptr<bool> alive_;
};

// Shows the menu's items at a screen point through the host's engine in the
// skin of its menus, and returns once the menu has closed with the item
// chosen (null: none), which it does not run. The menu's PopupComponent
// hears the menu's messages.
TMenuItem* PopupSkinMenuModal(TskSkinMenuHost& host, TPopupMenu& menu, TPoint screen);

// Every TPopupMenu::Popup of the program opens through `engine` with `skinData`
// (null: built-in look) until the presenter is removed; null removes it.
void InstallSkinPopupPresenter(TskSkinMenu* engine, TskSkinData* skinData);
// A freed engine takes its presenter with it.
void InstalledPresenterGone(TskSkinMenu* engine);

} // namespace tovrel
