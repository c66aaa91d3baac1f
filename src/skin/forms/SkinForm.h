#pragma once
// TskSkinForm: the component that takes over a form's window procedure and
// draws the form's caption, borders and caption buttons from the skin (or a
// built-in default frame without one), answers the frame's hit test so the
// layer's move and size loop works on it, and re-applies the skin to the form
// and to every skinned control when the skin changes.
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinControl.h"
#include "skin/data/SkinData.h"
#include "skin/forms/CaptionObject.h"
#include "skin/forms/ClientInActivePanel.h"
#include "skin/forms/FrameGeometry.h"
#include "skin/forms/FrameObjects.h"
#include "skin/forms/MagneticDocking.h"
#include "skin/forms/QuickButtons.h"
#include "skin/forms/TrayIcon.h"
#include "skin/menus/SkinMenuHost.h"
#include "skin/menus/SkinMenuMessages.h"

namespace tovrel {

class TBitmap;
class TFont;
class TMainMenu;
class TMenu;
class TMenuItem;
class TPopupMenu;
class TskSkinHint;
class TskSkinMainMenuBar;
class TskSkinMDITabsBar;
class TMDIClient;
class TskSkinStatusBar;
class TskSkinMenu;
class TskSkinPopupMenu;
class TTimer;
class TskBitmap;
class TskFormLayerBorder;
class TskFormShadow;
class TskLayerManager;

enum class TskBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biRollUp, biMinimizeToTray };
using TskBorderIcons = TSet<TskBorderIcon>;
// Where a form goes at its first show: left alone, centred on its monitor, or
// centred in the monitor's work area.
enum class TskPositionInMonitor : std::uint8_t { skpDefault, skpScreenCenter, skpDesktopCenter };

// Paints the caption in place of the skin's text.
using TskCaptionPaintEvent = std::function<void(TCanvas* Cnvs, TRect R, bool AActive)>;
using TskActivateCustomObjectEvent = std::function<void(const std::string& IDName, bool& objectVisible)>;
// Asked by an MDI child's component before the child's tab is added; false
// keeps the child off the tab bar (not out of the window menu).
using TskOnAcceptToMDITabsBar = std::function<void(bool& Accept)>;
// The suffix that marks a window-menu entry of an MDI child.
inline constexpr const char* kMDIChildItemSuffix = "_BSFCHILDITEM";

// Private messages the form component answers besides the skin data's.
constexpr unsigned SkinnableFormQueryMessage = 45490;
// Another window's effect runs over the form: the layered border holds back
// until the end message, then comes in with an animation.
constexpr unsigned SmartEffectsStartMessage = 45491, SmartEffectsEndMessage = 45492;
// Between an MDI frame's component and its children's: a maximized child
// fits the client again; a child was maximized; one was restored, minimized
// or destroyed.
constexpr unsigned MDIChildFitClientMessage = 1230, MDIChildMaximizedMessage = 1231, MDIChildRestoredMessage = 1232;
// The caption buttons laid out from the outer end inwards.
constexpr TskStdCommand kCaptionButtonOrder[] = {TskStdCommand::cmClose, TskStdCommand::cmMaximize,
                                                 TskStdCommand::cmMinimize, TskStdCommand::cmRollUp,
                                                 TskStdCommand::cmMinimizeToTray};
// The caption animation's tick in milliseconds.
constexpr unsigned kAnimateTick = 25;
constexpr LRESULT kSkinnableFormAnswer = 12853, kNativeFormAnswer = 12852;

class TskSkinForm : public TComponent, public TskSkinMenuHost {
public:
    // The owner must be a form; anything else raises EInvalidCast.
    explicit TskSkinForm(TComponent* AOwner);
    ~TskSkinForm() override;

    TskSkinData* SkinData() const override { return FSD; }
    // Stores it and re-applies the skin to the form.
    void SetSkinData(TskSkinData* Value);
    TskSkinData* MenusSkinData() const override { return menusSD_; }
    void SetMenusSkinData(TskSkinData* Value) { menusSD_ = Value; }
    TskBorderIcons BorderIcons() const { return borderIcons_; }
    // Re-evaluates the caption buttons and repaints the frame.
    void SetBorderIcons(TskBorderIcons Value);
    bool GetSkinnableForm() const { return FSkinnableForm; }
    void SetSkinnableForm(bool Value);
    // The form's border or style changed, and every skinned control re-reads
    // its skin for it. Styles other than fsNormal and fsStayOnTop are ignored.
    void SetFormBorderStyle(TFormBorderStyle BS);
    void SetFormStyle(TFormStyle FS);
    std::string GetProductVersion() const { return "7.81"; }

    // True keeps the frame native whatever the skin says (a form drawing its own band).
    bool UseRibbon() const { return useRibbon_; }
    // True switches the skinned frame off at once.
    void SetUseRibbon(bool Value);
    bool DisableSystemMenu = false;
    bool AlwaysResize = false;
    bool HideCaptionButtons = false;
    bool AlwaysMinimizeToTray = false;
    bool UseFormCursorInNCArea = false;
    bool ShowObjectHint = false;
    bool UseDefaultObjectHint = true;
    bool MaximizeOnFullScreen = false;
    // The form's icon on the system-menu button; a change repaints the frame.
    bool ShowIcon() const { return showIcon_; }
    void SetShowIcon(bool Value);
    bool PreviewMode = false;
    int ClientWidth = 0;
    int ClientHeight = 0;
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
    TskPositionInMonitor PositionInMonitor = TskPositionInMonitor::skpDefault;
    bool Magnetic = false;
    int MagneticSize = 5;
    std::unique_ptr<TBitmap> LogoBitMap;
    bool LogoBitMapTransparent = false;
    std::unique_ptr<TFont> DefCaptionFont;
    std::unique_ptr<TFont> DefInActiveCaptionFont;
    TskQuickButtonItems* QuickButtons() const { return quickButtons_.get(); }
    // Copies the items.
    void SetQuickButtons(const TskQuickButtonItems* Value);
    TCustomImageList* QuickImageList() const { return quickImageList_; }
    void SetQuickImageList(TCustomImageList* Value);
    bool QuickButtonsShowHint = false;
    // Shows the hints of the frame objects (with ShowObjectHint) and of the
    // quick buttons (with QuickButtonsShowHint) after the hint pause.
    // Its size grip is hidden while the form is maximized.
    TskSkinStatusBar* StatusBar() const { return statusBar_; }
    void SetStatusBar(TskSkinStatusBar* Value);
    TskSkinHint* SkinHint() const { return skinHint_; }
    void SetSkinHint(TskSkinHint* Value);
    // A non-empty hint through SkinHint after its pause; hiding cancels it.
    void ShowFrameHint(const std::string& Hint);
    void HideFrameHint();
    // Cover the client area of the inactive form with a frozen picture of it.
    bool ClientInActiveEffect = false;
    TskClientInActiveEffect ClientInActiveEffectType = TskClientInActiveEffect::skieSemiTransparent;
    void ShowClientInActiveEffect();
    void HideClientInActiveEffect();
    TskClientInActivePanel* InActivePanel() const { return FInActivePanel; }
    // Translucency and the fade-in on show, where layered windows are available.
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value);
    std::uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(std::uint8_t Value);
    bool AlphaBlendAnimation = false;
    // The skin's layered border around the form, where layered windows are
    // available (a compositor runs) and the skin has one.
    TskFormLayerBorder* BorderLayer() const { return FBorderLayer.get(); }
    bool AlwaysDisableLayeredFrames = false;
    bool CanShowBorderLayer() const;
    // The first visible stay-on-top form of the application; null when none.
    static HWND FirstStayOnTopWindow();
    // The form shows opaque at once and only the border comes in with it.
    bool IsBorderFadeMode() const;
    // Shows, hides or moves the border as the form's state and bounds ask.
    void UpdateBorderLayer();
    // Set while the border's windows resize the form: no frame-object tracking.
    bool FBorderLayerChangeSize = false;
    // Where a compositor runs, a shadow window below the form while it is
    // shown in its normal state; without one nothing changes.
    void EnableShadow(bool showShadow, bool hideFormBefore);
    bool HaveShadow() const { return FHaveShadow; }
    const TskFormShadow& Shadow() const { return *shadow_; }
    TskCaptionPaintEvent OnCaptionPaint;
    // Asked first for the form's short cuts; Handled ends them there. A
    // handler the form had when the component came is taken over here.
    TShortCutEvent OnShortCut;

    TNotifyEvent OnChangeSkinData, OnBeforeChangeSkinData, OnAfterChangeSkinData;
    TNotifyEvent OnActivate, OnDeActivate;
    TNotifyEvent OnChangeRollUpState, OnMinimize, OnRestore, OnMaximize, OnMinimizeToTray;
    TskPaintEvent OnPaintEvent;
    TskMouseEnterEvent OnMouseEnterEvent;
    TskMouseLeaveEvent OnMouseLeaveEvent;
    TskMouseDownEvent OnMouseDownEvent;
    TskMouseUpEvent OnMouseUpEvent;
    TskMouseMoveEvent OnMouseMoveEvent;
    TskActivateCustomObjectEvent OnActivateCustomObject;
    TCustomForm* Form() const { return FForm; }

    // ---- state the frame objects read ----
    TWindowState WindowState() const { return FWindowState; }
    bool RollUpState() const { return FRollUpState; }
    bool SkinSupport() const { return FSkinSupport; }
    bool FormActiveFlag() const { return FFormActive; }
    bool GetFormActive() const;
    const TskFrameGeometry& Frame() const { return frame_; }
    TRect DefCaptionRect() const { return NewDefCaptionRect; }
    const std::vector<std::unique_ptr<TskActiveSkinObject>>& Objects() const { return ObjectList; }
    TTimer* MorphTimer() const { return morphTimer_; }
    // The glow of the frame object under the pointer, or (forMenu) of the one
    // whose menu is open; the latter goes when the menu closes.
    TskLayerManager& GlowLayer(bool forMenu) { return forMenu ? *FMenuLayerManager : *FLayerManager; }
    TTimer* MouseTimer() const { return mouseTimer_; }
    int ActiveObjectIndex() const { return ActiveObject; }

    // ---- frame objects ----
    void ClearObjects();
    int GetIndex(const std::string& AIDName) const;
    void SetEnabled(const std::string& AIDName, bool Value);
    void DrawSkinObject(TskActiveSkinObject& AObject);
    void UserObjectDraw(const std::string& AIDName);
    // The named button object, or animate object with ButtonStyle, opens
    // menu's items on its press or command; other names are ignored.
    void LinkMenu(const std::string& AIDName, TMenu* menu, bool popupUp);
    // Runs the animate timer when it is off.
    void StartAnimateTimer();
    TTimer* AnimateTimer() const { return animateTimer_; }
    void TestActive(int X, int Y, bool AActive);
    void CheckObjects();
    void UpdateObjectHints();

    // ---- frame ----
    // The small-icon size of the system (the caption button size where it has none).
    static TSize GetSmallIconSize();
    // Makes FIcon once: the form's icon, else the application's, else the
    // system's, at the small-icon size.
    void CheckFormIcon();
    void DrawFormIcon(TCanvas* Canvas, int X, int Y);
    void UpdateFrame(bool updateObjects);
    void PaintNCSkin(HDC DC, bool useExternalDC);
    void PaintNCDefault(HDC DC, bool useExternalDC);
    // Client backgrounds of W x H, each with the logo centred: the skin's
    // client part of the frame picture (button face where it has none), its
    // background picture, its MDI background picture; without a skin the
    // button face and, for an MDI client, the workspace colour. Nothing
    // without a DC, and the skinned ones nothing without a skin.
    void PaintBG(HDC DC, int W, int H);
    void PaintBG2(HDC DC, int W, int H);
    void PaintBG3(HDC DC, int W, int H);
    void PaintBGDefault(HDC DC);
    void PaintMDIBGDefault(HDC DC, int W, int H);
    // The skin's background picture at Index, when it names one.
    TBitmap* BGPicture(int Index) const;
    LRESULT HitTestSkin(TPoint P) const;
    LRESULT HitTestDefault(TPoint P) const;
    bool CanResize() const;
    int GetDefCaptionHeight() const;
    int GetDefButtonSize() const;
    void CalcDefRects();
    TRect GetDefCaptionRect();

    // ---- window states (the caption buttons' commands) ----
    void ApplyWindowState(TWindowState Value);
    void ApplyRollUpState(bool Value);
    // The system menu's Restore and Minimize.
    void RestoreCommand();
    void MinimizeCommand();
    // Hides the main form in the tray icon's tray; where it cannot (no tray
    // icon, no tray on the desktop) the form is minimized.
    void MinimizeToTray();
    void RestoreFromTray();
    TskTrayIcon* TrayIcon() const { return trayIcon_; }
    // The icon is hidden until minimizing to the tray (unless
    // AlwaysShowInTray); it gets the tray menu when it has no menu, and its
    // double click restores from the tray when it has no handler.
    void SetTrayIcon(TskTrayIcon* Value);
    bool AlwaysShowInTray = false;
    TNotifyEvent OnRestoreFromTray;
    // Restore and Close, with the built-in captions.
    TskSkinPopupMenu* TrayMenu();
    int GetMinWidth() const;
    int GetMinHeight() const;
    int GetMaxWidth() const;
    int GetMaxHeight() const;
    int GetUnrolledHeight() const;

    // ---- MDI: the frame's side; nothing unless the form is an MDI frame (SkinFormMDIFrame.cpp) ----
    // The form is an MDI frame (it holds an MDI client) with a maximized child.
    bool MDIChildMaximized() const { return FMDIChildMaximized; }
    // The frame's tab bar: one tab per shown child.
    TskSkinMDITabsBar* MDITabsBar() const { return mdiTabsBar_; }
    void SetMDITabsBar(TskSkinMDITabsBar* Value);
    void Tile();
    void Cascade();
    void MinimizeAll();
    void MaximizeAll();
    void RestoreAll();
    void CloseAll();
    // Maximized children fit the client again, minimized ones go to their cells.
    void RefreshMDIChildren();
    // The active child when maximized, else the first maximized one; null when none.
    TCustomForm* GetMaximizedMDIChild() const;
    // The frame's menu bar merges the active child's menu anew.
    void UpdateMainMenuBarItems();
    void UpdateMDITabsBar();
    // The client's area the children are laid out in (client coordinates).
    TRect GetMDIWorkArea() const;
    // ---- MDI: a child's side; nothing unless its frame has a component (SkinFormMDI.cpp) ----
    // Child's entry at the end of the frame's window menu, owned by this component.
    void AddChildToMenu(TCustomForm* Child);
    // A child's entry chosen: the child comes back from minimized and shows.
    void MDIItemClick(TObject* Sender);
    void UpDateChildCaptionInMenu(TCustomForm* Child);
    // The entry of the frame's active child is checked.
    void UpDateChildActiveInMenu();
    // With no child left, an entry left behind goes too.
    void DeleteChildFromMenu(TCustomForm* Child);
    // The child's tab, unless OnAcceptToMDITabsBar refuses it.
    void AddChildToBar(TCustomForm* Child);
    void DeleteChildFromBar(TCustomForm* Child);
    // The child's tab shows its text again.
    void RefreshMDIBarTab(TCustomForm* Child);
    TskOnAcceptToMDITabsBar OnAcceptToMDITabsBar;
    // The caption the frame shows: an MDI frame with a maximized child adds
    // " - [" + the child's caption + "]".
    std::string FrameCaption() const;

    // ---- placement ----
    void ApplyPositionInMonitor();
    // Where a form of AW x AH goes by PositionInMonitor; (AX, AY) with skpDefault.
    TPoint GetPositionInMonitor(int AX, int AY, int w, int h) const;
    // The first free minimized cell from the work area's bottom-left corner.
    TPoint GetMinimizedPos() const;
    // Sticks a form being moved to (X, Y), W x H, to the work area's edges.
    void DoMagnetic(int& X, int& Y, int W, int H);

    // Screen point -> the form's window coordinates.
    void PointToWindow(TPoint& P) const;

    // ---- the skinned system menu (SkinFormSystemMenu.cpp) ----
    // The popup engine the form's skinned menus open through.
    TskSkinMenu* SkinMenu() const override { return skinMenu_; }
    // The items the system menu shows now, by the form's state: the user's
    // SystemMenu when set (with the standard items merged in while
    // UseDefaultSysMenu is on), else the default menu.
    TMenuItem* GetSystemMenuItems();
    void CreateDefaultSysMenu();
    TPopupMenu* SystemMenu() const { return systemMenu_; }
    // A menu replaced here loses the standard items merged into it.
    void SetSystemMenu(TPopupMenu* Value);
    bool UseDefaultSysMenu = true;
    // The user's SystemMenu gets the state's standard items anew: Minimize,
    // Restore, Maximize, Roll-up and Minimize to tray above its own items,
    // Close below them.
    void UpdateSystemMenu();
    // At a screen point (a right click on the caption).
    void PopupSystemMenu(int X, int Y);
    // Below a screen rectangle.
    void PopupSystemMenuAtRect(TRect R);
    // The system menu's Items below a screen rectangle: an MDI child's in its
    // frame's engine and skin, nothing when the frame has no component.
    void PopupSystemItems(TMenuItem* Items, TRect R);
    // Below the system-menu button (Alt+Space); nothing when it is disabled.
    void PopupSystemMenuAtButton();
    // A message that ends menus closes the open skinned menu, or leaves the
    // menu bar's menu mode when no popup is open.
    void CheckCloseMenus(unsigned Msg);
    // Menu at a screen point in the frame's skin, after its OnPopup and the
    // closing of a menu that is open.
    void DoPopupMenu(TPopupMenu* Menu, int X, int Y);
    // Menu in the menus' skin (MenusSkinData, else SkinData), at a screen
    // point or below (above with popupUp) a screen rectangle.
    void PopupSkinMenu(TPopupMenu* Menu, TPoint P);
    void PopupSkinMenu1(TPopupMenu* Menu, TRect R, bool popupUp);
    // On a shown MDI frame, the focused skinned combo boxes and edits among
    // the form's components get CM_CANCELMODE (their lists and menus close).
    void CancelFocusedEditors();

    // ---- the menus' settings, kept by the engine (SkinFormMenuSettings.cpp) ----
    int MaxMenuItemsInWindow() const;
    // Negative values are ignored; 0 is no limit.
    void SetMaxMenuItemsInWindow(int Value);
    bool MenusAlphaBlend() const;
    void SetMenusAlphaBlend(bool Value);
    std::uint8_t MenusAlphaBlendValue() const;
    void SetMenusAlphaBlendValue(std::uint8_t Value);
    bool MenusAlphaBlendAnimation() const;
    void SetMenusAlphaBlendAnimation(bool Value);
    bool UseSkinFontInMenu() const;
    void SetUseSkinFontInMenu(bool Value);
    int DefMenuItemHeight() const;
    // Values below 1 are ignored.
    void SetDefMenuItemHeight(int Value);
    TFont* DefMenuItemFont() const;
    // Copied into the engine's font.
    void SetDefMenuItemFont(const TFont* Value);
    // ---- the main menu bar and the menus' keyboard (SkinFormMenuBar.cpp) ----
    // The bar that Alt, F10, the arrows, Enter, Esc and accelerators go to.
    TskSkinMainMenuBar* MainMenuBar() const { return mainMenuBar_; }
    void SetMainMenuBar(TskSkinMainMenuBar* Value);
    // A skinned popup of the form is open.
    bool InMenu() const { return inMenu_; }
    void SetInMenu(bool Value) { inMenu_ = Value; }
    // The menu bar is in menu mode.
    bool InMainMenu() const { return inMainMenu_; }
    void SetInMainMenu(bool Value) { inMainMenu_ = Value; }
    void SkinMenuOpen() override;
    // A skinned menu closed: the hook goes and menu mode ends.
    void SkinMenuClose() override;
    // The first frame object that opened a menu comes back up; false when none had.
    bool ReleaseMenuObject();
    // Leaves the menu bar's menu mode, closing an open popup.
    void EndMainMenu();
    // The bar's popup closed by Esc: its item stays highlighted.
    void EndSkinMenu();
    // While installed, the keys drive the menus (MenuKeyDown).
    void HookApp();
    void UnHookApp();
    void MenuKeyDown(WORD Key);
    bool CheckMainMenuAccel(WORD Key);
    TNotifyEvent OnSkinMenuOpen, OnSkinMenuClose, OnMainMenuEnter, OnMainMenuExit;

private:
    // The menus' skin: MenusSkinData, else SkinData; null when empty.
    TskSkinData* MenusSkin() const;
    // Picture over W x H: stretched as Type says when Stretch, else tiled.
    void PaintPictureBG(HDC DC, TBitmap& Picture, bool Stretch, TskStretchType Type, int W, int H);
    void PaintFlatBG(HDC DC, TColor Color, int W, int H);
    // The windowed controls on the form repaint what they show of its background.
    void CheckControlsBackground();
    // Text cut with "..." to MaxWidth in the canvas's font.
    static void FitCaptionText(TCanvas& Canvas, std::string& Text, int MaxWidth);
    // The logo centred in W x H, its transparent colour left out when
    // LogoBitMapTransparent is on.
    void DrawLogo(TCanvas& Canvas, int W, int H);
    friend struct TskSkinFormProc;
    void ChangeSkinData();
    void SkinDataRemoved();
    void NewWindowProc(TMessage& Message);
    // The form's procedure becomes this component's, over OldWindowProc.
    void InstallWindowProc();
    bool UsableSkin() const;
    void CalcRects();
    void CreateObjects();
    void CreateDefaultObjects();
    void ArrangeObjects();
    // The first visible std button of the command that the layout places.
    TskActiveSkinObject* PlacedButton(TskStdCommand Command) const;
    void SetFormRegion(bool AUpdate);
    void SetSkinRegion(HRGN rgn);
    void ResetObjectStates();
    void UpdateCaptionActive(bool animate);
    void ObjectMouseMove(int X, int Y);
    void ObjectMouseDown(TMouseButton Button, int X, int Y);
    void ObjectMouseUp(TMouseButton Button, int X, int Y);
    void ObjectDblClick();
    bool PointInMask(TPoint P) const;
    // The caption moves the form, its quick buttons do not.
    bool InCaptionArea(TPoint P) const;
    bool OnQuickButton(const TskSkinCaptionObject& Caption, TPoint P) const;
    void MouseTimerProc();
    void MorphTimerProc();
    void AnimateTimerProc();
    void StopTimers();
    void SetDefaultBorderIcons();
    void CheckFormSize();
    // The screen changed: a form larger than it may be now is fitted.
    void DisplayChanged();
    // Brings the main form, then the first stay-on-top form, forward after a
    // restore from the tray.
    void RestoreForeground();
    void SmartEffectsEnd();
    // Both glow layers of the frame objects go.
    void HideGlowLayers();
    void DoMaximize();
    void DoMinimize();
    void DoNormal();
    bool Bordered() const;
    void SendNCPaint() const;
    bool IsMainForm() const;

    void InstallSystemMenu();
    // The state's standard items that apply, Close last; owned by the component.
    std::vector<TMenuItem*> CreateStandardSysMenuItems(bool restoreBeforeMaximize);
    // SC_KEYMENU (a lone Alt, F10, or Alt with a character no item takes):
    // an open popup closes and the menu bar's menu mode goes on or off.
    void KeyMenu();
    bool FormShortCut(WORD Key, TShiftState Shift);
    // Right moves along the bar unless it opens the highlighted row's sub-menu.
    bool RightMovesAlongBar() const;

    TCustomForm* FForm = nullptr;
    TWndMethod OldWindowProc;
    TskSkinMenu* skinMenu_ = nullptr;
    TPopupMenu* FSysMenu = nullptr;
    TComponentRef<TPopupMenu> systemMenu_{*this};
    bool FInShortCut = false; // the last short cut was a menu's
    bool FMDIChildMaximized = false;
    bool IsMDIFrame() const;
    bool IsMDIChild() const { return FForm->FormStyle() == fsMDIChild; }
    bool IsMaxMDIChild() const { return IsMDIChild() && FWindowState == wsMaximized; }
    // The form holding this MDI child's client; null for other forms.
    TCustomForm* MDIFrameForm() const;
    // This child's frame form gets the message (sent).
    void SendToMDIFrame(unsigned Msg) const;
    // A maximized child's client area covers the MDI client's work area.
    void MDIChildFitClient();
    // The frame follows a child's maximize (true) or its restore.
    void MDIChildStateChanged(bool maximized);
    // A child shown or hidden comes into or leaves the window menu and tab bar.
    void MDIChildShown(bool shown);
    void MDIChildActivated();
    TskSkinForm* FrameSkinForm() const;
    TMenuItem* FrameWindowMenu() const;
    static bool HasTab(const TskSkinMDITabsBar& bar, const TCustomForm* Child);
    // The frame subclasses its MDI client once, when it shows with one.
    void CheckMDIClient();
    void SubclassMDIClient();
    void InstallMDIClientProc(TMDIClient& client);
    void ReleaseMDIClient();
    void NewMDIClientWndProc(TMessage& Message);
    // A resized client shows a picture that moves with its size.
    bool MDIClientRedrawsOnSize() const;
    void PaintMDIClientBG(HDC DC, int W, int H);
    void ForEachSkinnedChild(const std::function<void(TskSkinForm&)>& act);
    // The procedure installed on the client (empty while not subclassed) and the one it replaced.
    TWndMethod FClientInstance, FPrevClientProc;
    TComponentRef<TMDIClient> subclassedClient_{*this};
    TComponentRef<TskSkinMDITabsBar> mdiTabsBar_{*this};
    // The form's own main menu, taken from it at its show.
    TComponentRef<TMainMenu> FMainMenu{*this};
    TComponentRef<TskSkinMainMenuBar> mainMenuBar_{*this};
    TComponentRef<TskTrayIcon> trayIcon_{*this};
    TskSkinPopupMenu* FSysTrayMenu = nullptr;
    bool inMenu_ = false;
    bool inMainMenu_ = false;
    bool FInAppHook = false;
    // A skin data freed under the form leaves the default frame.
    TComponentRef<TskSkinData> FSD{*this, [this] { SkinDataRemoved(); }};
    TComponentRef<TskSkinData> menusSD_{*this};
    std::unique_ptr<TskQuickButtonItems> quickButtons_;
    TComponentRef<TCustomImageList> quickImageList_{*this, [this] { SendNCPaint(); }};
    TComponentRef<TskSkinHint> skinHint_{*this};
    TComponentRef<TskSkinStatusBar> statusBar_{*this};
    TskBorderIcons borderIcons_;
    bool FSkinnableForm = true;
    bool useRibbon_ = false;
    bool showIcon_ = false;
    bool FSkinSupport = false;
    bool FStopPainting = false;
    bool FInChangeSkinData = false;
    // A skin being applied: the layered border stays hidden meanwhile.
    bool FHoldBorderLayer = false;
    bool FFormActive = false;
    bool FSizeMove = false;
    bool FSizing = false;
    bool FFullDrag = true;
    int FFormLeft = 0, FFormTop = 0, FFormWidth = 0, FFormHeight = 0;
    // Where the form was at the last move or sizing step.
    int FOldFormLeft = 0, FOldFormTop = 0;
    TRect OldBoundsRect;
    int OldHeight = 0;
    TWindowState FWindowState = wsNormal;
    bool FRollUpState = false;
    bool MaxRollUpState = false;
    bool FRollUpBeforeMaximize = false;
    // Set, minimizing leaves the component's state as it was (as for the main form).
    bool FMinimizeDefault = false;
    bool FStartShow = true;
    // The form's own teardown frees the panel as its child.
    TComponentRef<TskClientInActivePanel> FInActivePanel{*this};
    bool FClientInActiveDraw = false;
    bool FAlphaBlend = false;
    std::uint8_t FAlphaBlendValue = 200;
    int fadeAlpha_ = 0;
    bool FHaveShadow = false;
    bool FSmartEffectsShow = false;
    // Taken at construction: the system is new enough for a frame-less
    // skinned look and for layered windows (a compositor is asked each time).
    bool FIsVistaOs = false;
    bool FIsLayerEnabled = false;
    HICON FIcon = nullptr; // owned
    bool LayeredUsable() const;
    bool FadeAnimated() const;
    // A fade runs at the show: the form's own, or the border's with it.
    bool Fades() const;
    void StartFadeIn();
    // The fade's timer tick; false for another timer.
    bool FadeStep(WPARAM timerId);
    std::unique_ptr<TskFormLayerBorder> FBorderLayer;
    std::unique_ptr<TskFormShadow> shadow_;
    std::unique_ptr<TskLayerManager> FLayerManager, FMenuLayerManager;
    // Shows, moves or hides the shadow as FHaveShadow and the form ask.
    void UpdateShadow();
    // Stuck to the work area's left, top, right and bottom edges; the cursor
    // where the move began or a magnet caught.
    bool HMagnetized = false, VMagnetized = false, HMagnetized2 = false, VMagnetized2 = false;
    TPoint FOnMouseDownCoord{-1, -1};
    TskMagnetAxis HorzMagnet() { return {HMagnetized, HMagnetized2, FOnMouseDownCoord.X}; }
    TskMagnetAxis VertMagnet() { return {VMagnetized, VMagnetized2, FOnMouseDownCoord.Y}; }
    TskFrameGeometry frame_;
    TRect NewDefCaptionRect;
    std::unique_ptr<TskBitmap> RMTop, RMLeft, RMRight, RMBottom;
    // The strips' colour of the pixels inside the form's shape.
    TColor BlackColor = 0;
    // The region set on the window; owned, the window gets a copy.
    HRGN FRgn = nullptr;
    std::vector<std::unique_ptr<TskActiveSkinObject>> ObjectList;
    int ActiveObject = -1, OldActiveObject = -1, MouseCaptureObject = -1;
    TTimer* mouseTimer_ = nullptr;
    TTimer* morphTimer_ = nullptr;
    TTimer* animateTimer_ = nullptr;
};

// The first skinned form component among the form's components; null when none.
TskSkinForm* GetSkinForm(const TComponent* AForm);
// The component of the application main form's first MDI child whose own
// state is maximized; null when none.
TskSkinForm* FindMaximizedChildForm();
// The component of the application main form's active MDI child; null when none.
TskSkinForm* FindActiveChildForm();
// The client's active child when its component is maximized, else the first
// maximized one; null when none (or no client).
TCustomForm* MaximizedMDIChild(const TMDIClient* client);

} // namespace tovrel
