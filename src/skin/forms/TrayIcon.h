#pragma once
// TskTrayIcon: an icon in the desktop's notification area (the tray). It
// delivers the icon's mouse actions as events (a click and a double click
// told apart by the double-click time), pops up a skinned menu at the
// cursor, cycles through an image list's icons, shows balloon notes, and
// hides and shows the application's main form (minimize to tray). The tray
// is a capability: where the desktop has none, adding the icon fails, and
// minimizing to the tray leaves the form reachable.
#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/Component.h"
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/ControlTypes.h"
#include "platform/wm/NotifyIcon.h"
#include "skin/menus/SkinPopupMenu.h"

namespace tovrel {

class TBitmap;
class TCustomImageList;
class THintWindow;
class TIcon;
class TTimer;
class TWinControl;

enum class TskBalloonHintIconType : std::uint8_t { skbitNone, skbitInfo, skbitWarning, skbitError };
using TskCycleEvent = std::function<void(TObject* Sender, int nextIndex)>;

// The callback message the icon's window hears from the tray.
constexpr UINT TrayIconCallbackMessage = 2048;
// Posted to the main form shown again from the tray (its Tag then -10000):
// its form component brings it forward.
constexpr UINT RestoreForegroundMessage = 1426;
// The Tag of a main form the tray hid or is showing again.
constexpr std::intptr_t kTrayShownTag = -10000;

class TskTrayIcon : public TComponent {
public:
    explicit TskTrayIcon(TComponent* AOwner);
    ~TskTrayIcon() override;

    // After the owner set the properties: the start in the tray
    // (MinimizedOnStart) and the icon as IconVisible says.
    void Loaded() override;

    // Showing the icon while a form is designed; stored only, as forms are
    // built in code here.
    bool DesignPreview = false;
    TCustomImageList* IconList() const { return iconList_; }
    // The list's first icon becomes current.
    void SetIconList(TCustomImageList* Value);
    bool CycleIcons() const { return cycleIcons_; }
    void SetCycleIcons(bool Value);
    unsigned AnimateTimerInterval() const { return animateTimerInterval_; }
    void SetAnimateTimerInterval(unsigned Value);
    // The icon's mouse actions reach the events.
    bool Enabled = true;
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool Value);
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* Value);
    // True at creation: the icon shows when its owner has loaded unless set
    // false before; one made outside a loading owner shows when set.
    bool IconVisible() const { return iconVisible_; }
    void SetIconVisible(bool Value);
    int IconIndex() const { return iconIndex_; }
    // Held within the list's icons; without a list 0.
    void SetIconIndex(int Value);
    TskSkinPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TskSkinPopupMenu* Value) { popupMenu_ = Value; }
    bool PopupByLeftButton = false;
    bool MinimizedOnStart = false;
    // Minimizing the owner form hides it in the tray.
    bool MinimizeToTray = true;

    TNotifyEvent OnClick, OnDblClick, OnBalloonHintClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TskCycleEvent OnCycle;

    // Each answers whether the tray took the call.
    virtual bool AddNotifyIcon();
    virtual bool DeleteNotifyIcon();
    virtual bool ModifyNotifyIcon();
    bool Refresh() { return ModifyNotifyIcon(); }
    // Title cut to 63 characters, text to 255; a second note replaces the
    // first. Where the desktop shows no notes, the note joins the tooltip
    // until it is hidden.
    bool ShowBalloonHint(const std::string& Title, const std::string& Text, TskBalloonHintIconType iconType);
    bool HideBalloonHint();

    // Shows the main form again (restoring the application) and asks its form
    // component to bring it forward (RestoreForegroundMessage).
    void ShowMainForm();
    void HideMainForm();
    // Icon gets a 16 x 16 picture of the bitmap's first 16 columns, with
    // MaskColor transparent; false (Icon unchanged) for an empty bitmap.
    bool BitmapToIcon(const TBitmap* Bitmap, TIcon* Icon, TColor MaskColor);
    // Hides the main form only when the icon could be shown: without a tray
    // the form stays (false).
    virtual bool DoMinimizeToTray();

    // The hidden window the tray reports to.
    HWND Handle() const { return FWindowHandle; }
    // The tooltip shown while the pointer rests on the icon (the tray draws none).
    THintWindow* TipWindow() const { return tipWindow_.get(); }

protected:
    virtual bool UseApplicationIcon() { return true; }
    virtual void Click();
    virtual void DblClick();
    virtual void Cycle();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);

private:
    static LRESULT IconWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void TrayCallback(LPARAM Action);
    bool PrepareIconData();
    void PopupAtCursor();
    void ClickTimerProc();
    void CycleTimerProc();
    void HookParent();
    void UnhookParent();
    struct TOwnerHook {
        TskTrayIcon* Tray;
        std::shared_ptr<bool> Hooked;
        TWndMethod Old;
        void operator()(TMessage& message) const;
    };
    // The owner's messages before its own procedure: minimizing goes to the
    // tray, activation gives the focus back, a show brings the program back.
    void ParentWndProc(TMessage& Message);
    bool inParentShow_ = false;
    void ShowTip();
    void HideTip();
    TWinControl* OwnerControl() const;
    // The hint and a note the desktop could not show.
    std::string TipText() const;

    TComponentRef<TCustomImageList> iconList_{*this};
    TComponentRef<TskSkinPopupMenu> popupMenu_{*this};
    std::unique_ptr<TIcon> FIcon;
    std::string FHint;
    std::string noteTip_;
    bool showHint_ = true;
    bool iconVisible_ = true;
    bool cycleIcons_ = false;
    unsigned animateTimerInterval_ = 0;
    int iconIndex_ = 0;
    bool FClickStart = false, FClickReady = false, IsDblClick = false;
    TTimer* AnimateTimer = nullptr;
    TTimer* ClickTimer = nullptr;
    HWND FWindowHandle = nullptr;
    NOTIFYICONDATA IconData;
    std::unique_ptr<THintWindow> tipWindow_;
    // The owner's window procedure before the hook, and the hook installed.
    TWndMethod OldWndProc, NewWndProc;
    // Cleared at destruction: a hook someone chained behind then only forwards.
    std::shared_ptr<bool> hooked_;
};

} // namespace tovrel
