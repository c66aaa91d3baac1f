#pragma once
// The skinned page control: the platform's tab control keeps laying out,
// selecting and scrolling the tabs; this class corrects its rectangles for
// the skin's frame, centres or offsets the tabs, tracks the hot tab, puts
// close buttons on the tabs and draws frame, strip and tabs (on any side,
// with turned text) from the "tab" entry or in a flat default look.
#include "platform/ctrls/PageControl.h"
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/GraphicsObjects.h"
#include "skin/data/SkinData.h"
#include "skin/draw/GlyphLayout.h"

#include <functional>
#include <memory>
#include <optional>

namespace tovrel {

class TBitmap;
class TCanvas;
class TskSkinCustomTabSheet;
class TskSkinTabSheet;
class TskSkinUpDown;
class TskDataSkinButtonControl;
enum class TskStretchType : std::uint8_t;

using TskCloseEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TskDrawSkinTabEvent =
    std::function<void(int tabIndex, const TRect& Rct, bool Active, bool MouseIn, TCanvas& Cnvs)>;

class TskSkinPageControl : public TPageControl {
public:
    explicit TskSkinPageControl(TComponent* AOwner);
    ~TskSkinPageControl() override;

    TskSkinData* SkinData() const { return FSD; }
    // A loaded skin is applied at once.
    void SetSkinData(TskSkinData* Value);
    const std::string& SkinDataName() const { return FSkinDataName; }
    void SetSkinDataName(std::string Value) { FSkinDataName = std::move(Value); }
    int SkinIndex() const { return FIndex; }
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    bool UseSkinFont = true;
    int DefaultItemHeight() const { return FDefaultItemHeight; }
    void SetDefaultItemHeight(int Value);
    bool TabsInCenter() const { return tabsInCenter_; }
    // Needs a TabWidth; moves the tabs to the top on one line.
    void SetTabsInCenter(bool Value);
    int TabsOffset() const { return tabsOffset_; }
    void SetTabsOffset(int Value);
    bool TabsBGTransparent() const { return tabsBGTransparent_; }
    void SetTabsBGTransparent(bool Value);
    bool TextInHorizontal() const { return textInHorizontal_; }
    void SetTextInHorizontal(bool Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    bool ShowCloseButtons() const { return showCloseButtons_; }
    void SetShowCloseButtons(bool Value);
    bool TabExtededDraw() const { return tabExtededDraw_; }
    // Tab content laid out as image and text with the three below.
    void SetTabExtededDraw(bool Value);
    int TabMargin() const { return tabMargin_; }
    // -1 centres; values below -1 are ignored.
    void SetTabMargin(int Value);
    int TabSpacing() const { return tabSpacing_; }
    void SetTabSpacing(int Value);
    // The image's side of the text (the glyph layout codes glLeft .. glBottom).
    TskButtonLayout TabLayout() const { return tabLayout_; }
    void SetTabLayout(TskButtonLayout Value);
    bool FreeOnClose = false;
    bool MouseWheelSupport = false;

    TskCloseEvent OnClose;
    TNotifyEvent OnAfterClose;
    TskDrawSkinTabEvent OnDrawSkinTab;

    void ChangeSkinData();
    // Sets the tab size again, drops the up-down on several lines, realigns.
    void UpDateTabs();
    void GetSkinData();
    // The platform's tab rectangle of visible tab v with the skin's corrections.
    TRect GetTabRect(int visibleIndex);
    int GetTabsOffset();
    // Visible tab under the mouse; -1 none.
    int HotTabIndex() const { return FActiveTabIndex; }
    // Hides the tabs (tab height 1) and shows them again as they were.
    void HideTabs();
    void ShowTabs();
    bool TabsHidden() const { return FHideTabs; }
    // The skinned up-down standing in for the platform's scroll arrows while
    // single-line tabs overflow; null otherwise.
    TskSkinUpDown* SkinUpDown() const { return FSkinUpDown; }
    // Where a sheet's close button lies in its tab's own coordinates, worked
    // out from the tab's layout as it is drawn; empty when none is drawn.
    TRect CloseButtonPlace(const TskSkinCustomTabSheet& sheet);
    // Visible tabs cut at the right or scrolled out at the left, and the latter alone.
    int GetHiddenTabCount();
    int GetScrolledTabCount();
    // Tabs and frame away: the pages cover the whole control.
    void HideBorderAndTabs();
    void ShowBorderAndTabs();

    // Skin values the sheets read.
    bool SkinLook() const { return FIndex != -1 && tabEntry_; }
    TBitmap* Picture = nullptr; // owned by the skin data
    TRect SkinRect, ClRect;
    int BGPictureIndex = -1;
    bool StretchEffect = false;
    TskStretchType StretchType{};

protected:
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void PaintWindow(HDC dc) override;
    void AdjustClientRect(TRect& rect) const override;
    void Change() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

private:
    TskSkinCustomTabSheet* SheetOfVisibleTab(int v) const;
    int VisibleIndexOf(int page) const;
    bool HasVisibleTabs() const;
    void SetItemSize(int AWidth, int AHeight);
    void UpdateSpacer();
    int GetCloseSize() const;
    void CorrectDisplayRect(TRect& r) const;
    void CorrectItemRect(TRect& r);
    // TCM_HITTEST against the tabs as drawn.
    void HitTestDrawnTabs(TMessage& message);
    bool Centred() const { return tabsInCenter_ || tabsOffset_ > 0; }
    void TrackHotTab(int X, int Y);
    void CloseButtonMouse(bool Down, int X, int Y);
    TRect CloseRect(int visibleIndex);
    void CloseActivePage();
    void WheelNotch(int delta);
    void RedrawTabs();
    void UpdateUpDown();
    void CreateUpDown();
    void FreeUpDown();
    void PlaceUpDown();
    void UpDownChange();
    void UpdateUpDownPosition();

    // Painting.
    int ActiveExtension() const; // d: height(ActiveTabRect) - height(TabRect)
    TRect FramedArea();
    TRect GetActiveTabExtension();
    void PaintDefaultBorder(TCanvas& C);
    void PaintSkinBorder(TCanvas& C);
    void PaintSkinBackground(TCanvas& C);
    void DrawTabs(TCanvas& C);
    TRect TabStripArea();
    void PaintTabStripBackground(TCanvas& C, const TRect& area);
    void DrawTabStrip(TCanvas& C);
    void DrawSelectedTab(TCanvas& C);
    // One tab: laid out, its face built, its content and close button drawn
    // on it, then turned to its side. Painting changes no state.
    struct TTabLayout;
    bool LayOutTab(int PageIndex, const TRect& R, bool Selected, TTabLayout& Layout);
    bool SidewaysTabs();
    bool TabHasImage(TTabSheet& page) const;
    std::unique_ptr<TBitmap> DefaultTabFace(const TTabLayout& Layout, bool hot, bool Selected);
    std::unique_ptr<TBitmap> SkinTabFace(const TTabLayout& Layout, bool hot, bool Selected);
    TRect TabSource(bool hot, bool Selected);
    TColor TabFontColor(bool hot, bool Selected);
    void DrawTabFocus(TCanvas& C, const TTabLayout& Layout);
    void DrawTabContent(TCanvas& C, const TTabLayout& Layout, int PageIndex, bool hot, bool Selected);
    void DrawTabImageAndText(TCanvas& C, int Width, int Height, int imageOffset, TTabSheet& page);
    void DrawTab(int PageIndex, const TRect& R, TCanvas& C, bool hot, bool Selected);
    // The close button in the close area A of a tab's face.
    const TskDataSkinButtonControl* CloseButtonEntry();
    TRect CloseButtonSource(bool MouseIn, bool Pressed) const;
    std::optional<TRect> CloseButtonBox(const TRect& A, bool MouseIn, bool Pressed);
    void DrawCloseButton(TCanvas& C, const TRect& A, int PageIndex, bool hot);
    void DrawEntryCloseButton(TCanvas& C, const TskDataSkinButtonControl& entry, int X, int Y, bool MouseIn,
                              bool Pressed);
    void SetTabFont(TCanvas& C);

    TComponentRef<TskSkinData> FSD{*this};
    std::string FSkinDataName = "tab";
    int FIndex = -1;
    bool tabEntry_ = false;
    std::unique_ptr<TFont> FDefaultFont;
    TComponentRef<TCustomImageList> FImages{*this};
    TCustomImageList* FTempImages = nullptr; // owned as a component
    int FCloseSize = 14;
    TskSkinUpDown* FSkinUpDown = nullptr;
    std::string UpDown; // the entry's name for the up-down
    int FActiveTab = -1, FActiveTabIndex = -1;
    // The hot tab before the last move.
    int FOldActiveTab = -1, FOldActiveTabIndex = -1;
    bool FHideTabs = false;
    bool FHideBorder = false;
    int FOldTabHeight = -1;
    TTabPosition FOLdTabPosition = tpTop;
    bool FOldMultiLine = false;
    int FDefaultItemHeight = 20;
    bool tabsInCenter_ = false;
    int tabsOffset_ = 0;
    bool tabsBGTransparent_ = false;
    bool textInHorizontal_ = false;
    bool showCloseButtons_ = false;
    bool tabExtededDraw_ = false;
    int tabMargin_ = -1, tabSpacing_ = 1;
    TskButtonLayout tabLayout_ = blGlyphLeft;
    int closeDownTab_ = -1; // visible tab whose close button the press went down on

    // Copies of the "tab" entry.
    TRect TabRect, ActiveTabRect, FocusTabRect, MouseInTabRect, TabsBGRect;
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    int TabLeftOffset = 0, TabRightOffset = 0;
    std::string FontName;
    TFontStyles FontStyle;
    int FontHeight = 14;
    TColor FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0, MouseInFontColor = 0;
    bool TabStretchEffect = false, ShowFocus = false;
    int FocusOffsetX = 0, FocusOffsetY = 0;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    TRect CloseButtonRect, ClosebuttonActiveRect, CloseButtonDownRect;
    bool ButtonTransparent = false;
    TColor ButtonTransparentColor = 0;
};

// A page of the skinned page control: a wallpaper, the control's skin
// background or the face colour behind its children, and the state of its
// tab's close button.
class TskSkinCustomTabSheet : public TTabSheet {
public:
    explicit TskSkinCustomTabSheet(TComponent* AOwner);
    ~TskSkinCustomTabSheet() override;

    TBitmap* WallPaper() const { return FWallPaper.get(); }
    void SetWallPaper(const TBitmap* Value);
    // The sheet's background over its whole size into DC.
    void PaintBG(HDC DC);

    // The close button's place in the tab's own coordinates (see
    // TskSkinPageControl::CloseButtonPlace).
    TRect ButtonRect() const;
    bool ButtonMouseIn = false;
    bool ButtonMouseDown = false;

protected:
    // A resize repaints only what the paint changes, not the whole sheet.
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void PaintWindow(HDC dc) override;

private:
    void PaintBackground(TCanvas& C);

    std::unique_ptr<TBitmap> FWallPaper;
};

// The sheet the windows use.
class TskSkinTabSheet : public TskSkinCustomTabSheet {
public:
    using TskSkinCustomTabSheet::TskSkinCustomTabSheet;
};

// Fills W x H of C from (0, 0) with Source by the tab entry's rule:
// stretched whole, stretched in strips across or down, or tiled.
void FillByStretchRule(TCanvas& C, TBitmap& Source, int W, int H, bool Stretch, TskStretchType type);

} // namespace tovrel
