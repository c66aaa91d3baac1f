#pragma once
// TskSkinMDITabsBar: one tab per MDI child of a frame. A click on a tab shows
// its child, dragging a tab reorders the tabs, an optional close button on
// each tab closes its child, a right click opens the child's system menu, a
// list button at the left end lists every child and, when tabs had to be
// hidden, one at the right end lists the hidden ones. Drawn from the skin's
// "tab" entry or in the built-in look.
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/Forms.h"
#include "skin/controls/SkinControl.h"
#include "skin/data/SkinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovrel {

class TFont;
class TskSkinForm;
class TskSkinMenuSpeedButton;
class TskSkinPopupMenu;
class TskSkinMDITabsBar;
class TskDataSkinTabControl;

// The width the list buttons take at either end.
constexpr int kMDITabsListButtonWidth = 15;
// The suffixes that mark the list menus' entries.
inline constexpr const char* kMDITabsListSuffix = "_BSFCHILDITEMBAR";
inline constexpr const char* kMDITabsHideListSuffix = "_BSFCHILDITEMBARHIDE";

enum class TskSkinMDITabKind : std::uint8_t { sktkTab, sktkButton };

class TskMDITab {
public:
    TskMDITab(TskSkinMDITabsBar* parentBar, TCustomForm* child) : TabsBar(parentBar), Child(child) {}

    // Into its place on the bar's image.
    void Draw(TCanvas& Cnvs);
    // The skin's "resizebutton" at the tab's size (TabKind sktkButton).
    void ButtonDraw(TCanvas& Cnvs);
    // The tab picture stretched to the tab's size (UseSkinSize off).
    void ResizeDraw(TCanvas& Cnvs);
    void DrawCloseButton(TCanvas& Cnvs, TRect R);
    // Its close button in bar coordinates.
    TRect CloseButtonOnBar() const;

    TskSkinMDITabsBar* TabsBar;
    TCustomForm* Child;
    TRect ObjectRect;
    bool Active = false;
    bool MouseIn = false;
    bool Visible = false;
    TRect ButtonRect;
    bool ButtonMouseIn = false;
    bool ButtonMouseDown = false;
};

using TskMDITabEvent = std::function<void(TskMDITab* MDITab)>;
using TskMDITabMouseEvent = std::function<void(TMouseButton Button, TShiftState Shift, TskMDITab* MDITab)>;
using TskMDITabDrawParamsEvent = std::function<void(TskMDITab* MDITab, TCanvas* Cnvs)>;

class TskSkinMDITabsBar : public TskSkinControl {
public:
    explicit TskSkinMDITabsBar(TComponent* AOwner);
    ~TskSkinMDITabsBar() override;

    TskSkinMDITabKind TabKind() const { return tabKind_; }
    void SetTabKind(TskSkinMDITabKind Value);
    bool ShowCloseButtons() const { return showCloseButtons_; }
    void SetShowCloseButtons(bool Value);
    bool MoveTabs = true;
    bool SupportChildMenus = true;
    bool UseSkinSize = true;
    bool UseSkinFont = true;
    int DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int Value);
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(const TFont* Value);
    int DefaultTabWidth = 100;
    int MinTabWidth = 0;
    TskSkinForm* SkinForm() const { return BSF; }
    void SetSkinForm(TskSkinForm* Value) { BSF = Value; }
    TskMDITabEvent OnTabMouseEnter, OnTabMouseLeave;
    TskMDITabMouseEvent OnTabMouseDown, OnTabMouseUp;
    TskMDITabDrawParamsEvent OnTabGetDrawParamsEvent;

    void AddTab(TCustomForm* Child);
    void DeleteTab(TCustomForm* Child);
    // DeleteTab for a child already being freed: its tab no longer names it,
    // so a leave handler that reads the tab's child finds none.
    void ChildFreed(TCustomForm* Child);
    // Marks the tab of the frame's active child.
    void UpdateActiveTab();
    int GetTabIndex(int X, int Y) const;
    TskMDITab* GetTab(int X, int Y) const;
    int GetCloseSize() const;
    void CalcTabRects();
    // Where the dragged tab would go; -1 when nowhere.
    int GetDropIndex() const;
    void TestActiveTab(int X, int Y);
    void CloseTab(TskMDITab* tab);
    void ClearTabs();
    int TabCount() const { return int(ObjectList.size()); }
    TskMDITab* Tabs(int Index) const;
    int InVisibleCount() const { return FInVisibleCount; }
    TskSkinMenuSpeedButton* ListButton() const { return FListButton; }
    TskSkinMenuSpeedButton* HideListButton() const { return FHideListButton; }
    // The list menus, refilled as their buttons open them.
    TskSkinPopupMenu* ListMenu() const { return FListMenu; }
    TskSkinPopupMenu* HideListMenu() const { return FHideListMenu; }
    void FillListMenu(bool hiddenOnly);

    void ChangeSkinData() override;
    void GetSkinData() override;

    // ---- what the tabs read while drawing ----
    const TskDataSkinTabControl* TabEntry() const;
    TBitmap* Picture() const { return FPicture; }
    // Copied from the tab entry by GetSkinData (ActiveFontColor is the
    // entry's focus colour; the hot and active rectangles fall back to TabRect).
    TRect TabRect, ActiveTabRect, MouseInTabRect, TabsBGRect;
    int TabLeftOffset = 0, TabRightOffset = 0;
    std::string FontName;
    TFontStyles FontStyle;
    int FontHeight = 14;
    TColor FontColor = 0, ActiveFontColor = 0, MouseInFontColor = 0;
    std::string UpDown;
    bool TabStretchEffect = false;
    TRect CloseButtonRect, ClosebuttonActiveRect, CloseButtonDownRect;
    bool ButtonTransparent = false;
    TColor ButtonTransparentColor = 0;
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    TRect ClRect, SkinRect;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    bool StretchEffect = false;
    TskStretchType StretchType = TskStretchType::skstFull;
    int CloseSize() const { return FCloseSize; }
    int ActiveTabOffset() const { return FActiveTabOffset; }
    // The caption font for the bar's look.
    void PrepareFont(TCanvas& C) const;
    // The tab's caption shortened to R, drawn centred.
    void DrawTabText(TskMDITab& tab, TCanvas& C, TRect R, TColor Color);

protected:
    void CreateControlDefaultImage(TBitmap& B) override;
    void CreateControlSkinImage(TBitmap& B) override;
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void AdjustClientRect(TRect& Rect) const override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void DrawTabs(TCanvas& C);
    void DrawDropMarker(TCanvas& C);
    void DrawTabOnBar(TskMDITab& tab);
    void SelectChild(TObject* Sender);
    void CheckHideListButton();
    TskSkinMenuSpeedButton* MakeListButton(TAlign Align, TskSkinPopupMenu* Menu, int arrowType, bool hiddenOnly);
    int StripHeight() const;

    std::vector<std::unique_ptr<TskMDITab>> ObjectList;
    int ActiveTabIndex = -1, OldTabIndex = -1;
    bool FDown = false;
    int DragIndex = -1;
    bool IsDrag = false;
    int DX = 0, TabDX = 0;
    int FInVisibleCount = 0;
    int FCloseSize = 14;
    // The tab whose close button the left press began on; -1 none.
    int closePressIndex_ = -1;
    TskSkinMDITabKind tabKind_ = TskSkinMDITabKind::sktkTab;
    bool showCloseButtons_ = false;
    int FDefaultHeight = 21;
    std::unique_ptr<TFont> FDefaultFont;
    TComponentRef<TskSkinForm> BSF{*this};
    TskSkinMenuSpeedButton* FListButton = nullptr;
    TskSkinMenuSpeedButton* FHideListButton = nullptr;
    TskSkinPopupMenu* FListMenu = nullptr;
    TskSkinPopupMenu* FHideListMenu = nullptr;
    int FBottomOffset = 0;
    int FActiveTabOffset = 0;
    TBitmap* FPicture = nullptr;
};

} // namespace tovrel
