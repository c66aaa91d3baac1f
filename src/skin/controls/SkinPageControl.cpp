// The skinned page control's properties, skin values, rectangle corrections,
// hot tab, close buttons, wheel and hidden tabs.
#include "skin/controls/SkinPageControl.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImageList.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinUpDown.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinViewEntries.h"

#include <algorithm>

namespace tovrel {

namespace {

// Falls back when the rectangle has no positive width or height. The focus tab falls back to the
// entry's raw active rectangle, not to TabRect. The pressed close button falls back to the already
// resolved active one, and through it to CloseButtonRect.
TRect OrIfEmpty(const TRect& r, const TRect& fallback)
{
    return r.Width() <= 0 || r.Height() <= 0 ? fallback : r;
}

} // namespace

TskSkinPageControl::TskSkinPageControl(TComponent* AOwner)
    : TPageControl(AOwner), FDefaultFont(std::make_unique<TFont>())
{
    // Both the spare default font and the control's own font start as 14-pixel Arial in the button
    // text colour.
    for (TFont* f : {FDefaultFont.get(), Font()}) {
        f->SetName("Arial");
        f->SetHeight(14);
        f->SetColor(clBtnText);
    }
    // A 1 by 1 image list becomes the tab images. UpdateSpacer later sets its width as room inside
    // each tab.
    FTempImages = new TCustomImageList(this);
    FTempImages->SetSize(1, 1);
    TCustomTabControl::SetImages(FTempImages);
    SetItemSize(TabWidth(), FDefaultItemHeight);
}

TskSkinPageControl::~TskSkinPageControl() = default;

void TskSkinPageControl::SetSkinData(TskSkinData* Value)
{
    // Only a non-empty skin triggers a reload. A null or empty one is stored, and the old values
    // stay until the next ChangeSkinData.
    FSD = Value;
    if (Value && !Value->Empty)
        ChangeSkinData();
}

void TskSkinPageControl::GetSkinData()
{
    BGPictureIndex = -1;
    // FIndex is -1 when there is no skin or it is empty, and also when the name is not found.
    FIndex = FSD && !FSD->Empty ? FSD->GetControlIndex(FSkinDataName) : -1;
    const auto* e = SkinEntryAt<const TskDataSkinTabControl>(FSD, FIndex);
    // tabEntry_ records whether the index points to a tab control entry. When it does not, every
    // field below keeps its earlier value and only BGPictureIndex is reset.
    tabEntry_ = e != nullptr;
    if (!e)
        return;
    Picture = FSD->ActivePicture(e->PictureIndex);
    SkinRect = e->SkinRect;
    ClRect = e->ClRect;
    TabRect = e->TabRect;
    ActiveTabRect = OrIfEmpty(e->ActiveTabRect, e->TabRect);
    FocusTabRect = OrIfEmpty(e->FocusTabRect, e->ActiveTabRect);
    MouseInTabRect = e->MouseInTabRect;
    TabsBGRect = e->TabsBGRect;
    LTPoint = e->LTPoint;
    RTPoint = e->RTPoint;
    LBPoint = e->LBPoint;
    RBPoint = e->RBPoint;
    TabLeftOffset = e->TabLeftOffset;
    TabRightOffset = e->TabRightOffset;
    FontName = e->FontName;
    FontStyle = e->FontStyle;
    FontHeight = e->FontHeight;
    FontColor = e->FontColor;
    ActiveFontColor = e->ActiveFontColor;
    FocusFontColor = e->FocusFontColor;
    MouseInFontColor = e->MouseInFontColor;
    UpDown = e->UpDown;
    BGPictureIndex = e->BGPictureIndex;
    TabStretchEffect = e->TabStretchEffect;
    ShowFocus = e->ShowFocus;
    FocusOffsetX = e->FocusOffsetX;
    FocusOffsetY = e->FocusOffsetY;
    StretchEffect = e->StretchEffect;
    LeftStretch = e->LeftStretch;
    TopStretch = e->TopStretch;
    RightStretch = e->RightStretch;
    BottomStretch = e->BottomStretch;
    StretchType = e->StretchType;
    CloseButtonRect = e->CloseButtonRect;
    ClosebuttonActiveRect = OrIfEmpty(e->CloseButtonActiveRect, e->CloseButtonRect);
    CloseButtonDownRect = OrIfEmpty(e->CloseButtonDownRect, ClosebuttonActiveRect);
    ButtonTransparent = e->ButtonTransparent;
    ButtonTransparentColor = e->ButtonTransparentColor;
}

void TskSkinPageControl::ChangeSkinData()
{
    GetSkinData();
    // The close button size is taken again because the new skin can change its rectangle.
    if (showCloseButtons_)
        FCloseSize = GetCloseSize();
    UpdateSpacer();
    const TskResourceStrData* strings = FSD ? FSD->ResourceStrData() : nullptr;
    // A TabHeight set by the user wins. Otherwise the default height is used without a skin look,
    // and the skin's tab height with one.
    int h = TabHeight();
    if (!SkinLook()) {
        Font()->Assign(FDefaultFont.get());
        if (strings)
            Font()->SetCharset(strings->CharSet());
        if (h <= 0)
            h = FDefaultItemHeight;
    } else {
        if (UseSkinFont) {
            Font()->SetName(FontName);
            Font()->SetHeight(FontHeight);
            Font()->SetStyle(FontStyle);
        } else {
            Font()->Assign(FDefaultFont.get());
        }
        // The charset follows the skin's resource strings, or the default font's when the skin has
        // none.
        Font()->SetCharset(strings ? strings->CharSet() : FDefaultFont->Charset());
        Font()->SetColor(FontColor);
        if (h <= 0)
            h = TabRect.Height();
    }
    SetItemSize(TabWidth(), h);
    UpdateUpDownPosition();
    Realign();
    // A fresh up-down for the new skin, when the tabs still overflow.
    FreeUpDown();
    UpdateUpDown();
    if (ActivePage())
        ActivePage()->Invalidate();
}

int TskSkinPageControl::GetHiddenTabCount()
{
    int n = 0;
    for (int i = 0; i < PageCount(); ++i)
        if (const int v = Pages(i)->TabIndex(); v >= 0) {
            const TRect r = GetTabRect(v);
            // Counts tabs that run past the right edge (3 pixels of margin) or are scrolled off
            // the left edge. With width 300, a tab ending at 298 counts, as does one ending at 0.
            if (r.Right > Width() - 3 || r.Right <= 0)
                ++n;
        }
    return n;
}

int TskSkinPageControl::GetScrolledTabCount()
{
    int n = 0;
    for (int i = 0; i < PageCount(); ++i)
        if (const int v = Pages(i)->TabIndex(); v >= 0 && GetTabRect(v).Right <= 0)
            ++n;
    return n;
}

void TskSkinPageControl::FreeUpDown()
{
    TObject::Free(std::exchange(FSkinUpDown, nullptr));
}

void TskSkinPageControl::PlaceUpDown()
{
    // The up-down sits at the top right for tabs on top, and at the bottom right otherwise.
    FSkinUpDown->SetBounds(Width() - FSkinUpDown->Width(),
                           TabPosition() == tpTop ? 0 : Height() - FSkinUpDown->Height(), FSkinUpDown->Width(),
                           FSkinUpDown->Height());
}

void TskSkinPageControl::UpdateUpDown()
{
    const int n = GetHiddenTabCount();
    // The up-down is kept only in single-line mode while some tabs are hidden. Its maximum follows
    // the hidden count on each update.
    if ((n == 0 || MultiLine()) && FSkinUpDown)
        FreeUpDown();
    else if (n > 0 && !MultiLine() && !FSkinUpDown)
        CreateUpDown();
    if (!FSkinUpDown)
        return;
    FSkinUpDown->SetMax(n);
    PlaceUpDown();
}

void TskSkinPageControl::CreateUpDown()
{
    // No up-down is built while the tabs are hidden.
    if (FHideTabs)
        return;
    FSkinUpDown = new TskSkinUpDown(this);
    FSkinUpDown->SetParent(this);
    FSkinUpDown->SetBounds(0, 0, 2 * FDefaultItemHeight, FDefaultItemHeight);
    FSkinUpDown->SetMin(0);
    FSkinUpDown->SetMax(GetHiddenTabCount());
    // The starting position equals the number of tabs already scrolled off, so the control matches
    // the current scroll.
    FSkinUpDown->SetPosition(GetScrolledTabCount());
    FSkinUpDown->Increment = 1;
    FSkinUpDown->OnChange = [this](TObject*) { UpDownChange(); };
    PlaceUpDown();
    // The up-down's skin name comes from the tab entry's UpDown field.
    FSkinUpDown->SetSkinDataName(UpDown);
    FSkinUpDown->SetSkinData(FSD);
    FSkinUpDown->SetVisible(true);
}

void TskSkinPageControl::UpDownChange()
{
    FSkinUpDown->SetMax(GetHiddenTabCount());
    // The hidden count is refreshed first. A WM_HSCROLL thumb position then asks the platform to
    // scroll its tabs to that position.
    Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, FSkinUpDown->Position()), 0);
}

void TskSkinPageControl::UpdateUpDownPosition()
{
    if (FSkinUpDown)
        FSkinUpDown->SetPosition(GetScrolledTabCount());
    Invalidate();
}

void TskSkinPageControl::Loaded()
{
    TPageControl::Loaded();
    if (!SkinLook()) {
        SetItemSize(TabWidth(), TabHeight() > 0 ? TabHeight() : FDefaultItemHeight);
        UpdateUpDownPosition();
        Realign();
    }
}

void TskSkinPageControl::UpDateTabs()
{
    SetItemSize(TabWidth(), TabHeight() > 0 ? TabHeight() : SkinLook() ? TabRect.Height() : FDefaultItemHeight);
    if (MultiLine())
        FreeUpDown();
    Realign();
}

void TskSkinPageControl::SetItemSize(int AWidth, int AHeight)
{
    // The width goes in the low word and the height in the high word.
    Perform(TCM_SETITEMSIZE, 0, MAKELPARAM(AWidth, AHeight));
}

int TskSkinPageControl::GetCloseSize() const
{
    // The size is 14 without a skin look or when the skin's close button rectangle is empty;
    // otherwise it is the skin button's width.
    if (!SkinLook() || CloseButtonRect.Width() <= 0 || CloseButtonRect.Height() <= 0)
        return 14;
    return CloseButtonRect.Width();
}

void TskSkinPageControl::UpdateSpacer()
{
    // The platform reserves the image list's width in every tab with an
    // image index: room for the tab image and the close button.
    const int width = 1 + (FImages ? FImages->Width() : 0) + (showCloseButtons_ ? FCloseSize : 0);
    FTempImages->SetSize(width, 1);
    Realign();
}

void TskSkinPageControl::SetDefaultItemHeight(int Value)
{
    FDefaultItemHeight = Value;
    if (!SkinLook()) {
        SetItemSize(TabWidth(), Value);
        UpdateUpDownPosition();
        Realign();
    }
}

void TskSkinPageControl::SetTabsInCenter(bool Value)
{
    // Turning centring on is refused while TabWidth is 0, because the centre offset is computed
    // from a fixed tab width. When it is on, tabs go to the top on a single line, over a
    // transparent background.
    if (Value && TabWidth() == 0)
        return;
    tabsInCenter_ = Value;
    if (Value) {
        SetTabPosition(tpTop);
        SetMultiLine(false);
        tabsBGTransparent_ = true;
    }
    Invalidate();
}

void TskSkinPageControl::SetTabsOffset(int Value)
{
    tabsOffset_ = Value;
    // A positive offset forces the same single-line top tabs and transparent background as
    // centring.
    if (Value > 0) {
        SetTabPosition(tpTop);
        SetMultiLine(false);
        tabsBGTransparent_ = true;
    }
    Invalidate();
}

void TskSkinPageControl::SetTabsBGTransparent(bool Value)
{
    if (Value == tabsBGTransparent_)
        return;
    tabsBGTransparent_ = Value;
    Invalidate();
}

void TskSkinPageControl::SetTextInHorizontal(bool Value)
{
    textInHorizontal_ = Value;
    Invalidate();
}

void TskSkinPageControl::SetTabExtededDraw(bool Value)
{
    tabExtededDraw_ = Value;
    Invalidate();
}

void TskSkinPageControl::SetTabMargin(int Value)
{
    // Values below -1 are ignored.
    if (Value == tabMargin_ || Value < -1)
        return;
    tabMargin_ = Value;
    Repaint();
}

void TskSkinPageControl::SetTabSpacing(int Value)
{
    if (Value == tabSpacing_)
        return;
    tabSpacing_ = Value;
    Repaint();
}

void TskSkinPageControl::SetTabLayout(TskButtonLayout Value)
{
    if (Value == tabLayout_)
        return;
    tabLayout_ = Value;
    Repaint();
}

void TskSkinPageControl::SetImages(TCustomImageList* Value)
{
    FImages = Value;
    UpdateSpacer();
    Invalidate();
}

void TskSkinPageControl::SetShowCloseButtons(bool Value)
{
    // The spacer is resized only on a real change; the repaint happens either way.
    if (Value != showCloseButtons_) {
        showCloseButtons_ = Value;
        FCloseSize = GetCloseSize();
        UpdateSpacer();
    }
    Invalidate();
}

TskSkinCustomTabSheet* TskSkinPageControl::SheetOfVisibleTab(int v) const
{
    // Maps a visible tab index to its page. It gives null when no page has that index or the page
    // is not a skinned sheet.
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i)->TabIndex() == v)
            return dynamic_cast<TskSkinCustomTabSheet*>(Pages(i));
    return nullptr;
}

int TskSkinPageControl::VisibleIndexOf(int page) const
{
    return page >= 0 && page < PageCount() ? Pages(page)->TabIndex() : -1;
}

bool TskSkinPageControl::HasVisibleTabs() const
{
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i)->TabVisible())
            return true;
    return false;
}

int TskSkinPageControl::GetTabsOffset()
{
    // An explicit positive offset wins over centring.
    if (tabsOffset_ > 0)
        return tabsOffset_;
    if (TabWidth() == 0)
        return 0;
    int sum = 0;
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i)->TabVisible())
            sum += TabWidth();
    // Centres the visible tabs: width 400 with three tabs of 80 gives 200-60 = 140. The result is
    // clamped at 0 when the tabs are wider than the control.
    return std::max(0, Width() / 2 - sum / 2);
}

TRect TskSkinPageControl::GetTabRect(int visibleIndex)
{
    TRect r{0, 0, 0, 0};
    // The request passes through this control's WndProc, so a rectangle the platform returns is
    // already corrected by CorrectItemRect. If the platform finds no such tab, the rectangle stays
    // all zero.
    Perform(TCM_GETITEMRECT, WPARAM(visibleIndex), ToLParam(&r));
    // The first tab of a single row is pulled in by one pixel on the left.
    if (visibleIndex == 0 && !MultiLine())
        r.Left += 1;
    return r;
}

void TskSkinPageControl::CorrectItemRect(TRect& r)
{
    const bool single = !MultiLine();
    switch (TabPosition()) {
    case tpTop:
        // In a single row, tabs on top or bottom shift 2 pixels left, and always 2 pixels toward
        // the border.
        if (single) {
            r.Left -= 2;
            r.Right -= 2;
        }
        r.Top -= 2;
        r.Bottom -= 2;
        // Centred tabs are drawn shifted right by the tabs offset.
        if (Centred()) {
            const int offset = GetTabsOffset();
            r.Left += offset;
            r.Right += offset;
        }
        break;
    case tpBottom:
        if (single) {
            r.Left -= 2;
            r.Right -= 2;
        }
        r.Top += 2;
        r.Bottom += 2;
        break;
    case tpLeft:
        r.Left -= 2;
        r.Right -= 2;
        break;
    case tpRight:
        r.Left += 2;
        r.Right += 2;
        break;
    }
}

void TskSkinPageControl::CorrectDisplayRect(TRect& r) const
{
    if (FHideBorder) {
        // Without a border, the pages cover the whole control, starting 2 pixels above it.
        r = TRect{0, -2, Width(), Height()};
        return;
    }
    const int cw = ClientWidth(), ch = ClientHeight();
    const bool skin = SkinLook();
    // The frame widths are the skin client rectangle's margins inside the skin rectangle. For a
    // 100-wide skin rectangle with ClRect.Right 96, the right margin rr is 4.
    const int l = ClRect.Left, t = ClRect.Top, rr = SkinRect.Width() - ClRect.Right,
              b = SkinRect.Height() - ClRect.Bottom;
    switch (TabPosition()) {
    case tpTop:
        if (skin)
            r = TRect{l, r.Top + t - 6, cw - rr, ch - b};
        else
            r = TRect{1, r.Top - 5, cw - 1, ch - 1};
        if (FHideTabs)
            r.Top -= 1;
        break;
    case tpBottom:
        if (skin)
            r = TRect{l, r.Top + t - 4, cw - rr, r.Bottom + 4 - b};
        else
            r = TRect{1, 1, cw - 1, r.Bottom + 3};
        if (FHideTabs && skin)
            r.Bottom += 1;
        break;
    case tpLeft:
        if (skin)
            r = TRect{r.Left + l - 4, r.Top + t - 4, cw - rr, ch - b};
        else
            r = TRect{r.Left - 3, r.Top - 5, cw - 1, ch - 1};
        if (FHideTabs)
            r.Left -= 1;
        break;
    case tpRight:
        if (skin)
            r = TRect{l, r.Top + t - 4, r.Right + 4 - rr, ch - b};
        else
            r = TRect{r.Left - 3, r.Top - 5, r.Right + 3, ch - 1};
        if (FHideTabs)
            r.Right += 1;
        break;
    }
}

// A tab is hit where it is drawn: the corrected rectangle lies off the
// platform's own by a few pixels, so the platform's test would leave the
// drawn edge of a tab dead or give it to the neighbour. Presses reach the
// platform with centred tabs' offset taken off; it is put back here.
void TskSkinPageControl::HitTestDrawnTabs(TMessage& message)
{
    // The default result is "no tab" (-1, TCHT_NOWHERE); it is also what hidden tabs return.
    auto* info = FromLParam<TCHITTESTINFO>(message.LParam);
    message.Result = -1;
    if (!info)
        return;
    info->flags = TCHT_NOWHERE;
    if (FHideTabs)
        return;
    TPoint p = info->pt;
    if (Centred())
        p.X += GetTabsOffset();
    // The first tab whose drawn rectangle holds the point wins.
    const int count = int(Perform(TCM_GETITEMCOUNT, 0, 0));
    for (int v = 0; v < count; ++v)
        if (GetTabRect(v).Contains(p)) {
            info->flags = TCHT_ONITEM;
            message.Result = v;
            return;
        }
}

void TskSkinPageControl::AdjustClientRect(TRect& rect) const
{
    // Starts from the whole client area. TCM_ADJUSTRECT with WParam 0 turns it into the display
    // area, corrected by CorrectDisplayRect in WndProc.
    rect = ClientRect();
    const_cast<TskSkinPageControl*>(this)->Perform(TCM_ADJUSTRECT, 0, ToLParam(&rect));
}

void TskSkinPageControl::RedrawTabs()
{
    Invalidate();
}

void TskSkinPageControl::TrackHotTab(int X, int Y)
{
    if (FHideTabs)
        return;
    // The previous hot tab is kept so a change can be detected and its close button reset. Passing
    // (-1, -1) clears the hot tab.
    FOldActiveTab = FActiveTab;
    FOldActiveTabIndex = FActiveTabIndex;
    FActiveTab = -1;
    FActiveTabIndex = -1;
    for (int i = 0; i < PageCount(); ++i) {
        const int v = Pages(i)->TabIndex();
        if (v >= 0 && GetTabRect(v).Contains(TPoint{X, Y})) {
            FActiveTab = i;
            FActiveTabIndex = v;
            break;
        }
    }
    // Leaving a tab clears its close button's hover and pressed state, and the tabs repaint.
    if (FOldActiveTabIndex != FActiveTabIndex) {
        if (TskSkinCustomTabSheet* old = SheetOfVisibleTab(FOldActiveTabIndex)) {
            old->ButtonMouseIn = false;
            old->ButtonMouseDown = false;
        }
        RedrawTabs();
    }
    if (FActiveTabIndex == -1 || !showCloseButtons_)
        return;
    TskSkinCustomTabSheet* sheet = SheetOfVisibleTab(FActiveTabIndex);
    if (!sheet)
        return;
    // The close button repaints only when the pointer crosses its edge. Leaving the button also
    // drops its pressed state.
    const bool in = CloseRect(FActiveTabIndex).Contains(TPoint{X, Y});
    if (in != sheet->ButtonMouseIn) {
        sheet->ButtonMouseIn = in;
        if (!in)
            sheet->ButtonMouseDown = false;
        RedrawTabs();
    }
}

TRect TskSkinPageControl::CloseRect(int visibleIndex)
{
    const TskSkinCustomTabSheet* sheet = SheetOfVisibleTab(visibleIndex);
    if (!sheet)
        return TRect{0, 0, 0, 0};
    const TRect tab = GetTabRect(visibleIndex);
    const TRect b = sheet->ButtonRect();
    // The sheet's button rectangle is relative to its tab and is moved by the tab's top-left
    // corner.
    return TRect{tab.Left + b.Left, tab.Top + b.Top, tab.Left + b.Right, tab.Top + b.Bottom};
}

void TskSkinPageControl::CloseButtonMouse(bool Down, int X, int Y)
{
    if (FHideTabs || !showCloseButtons_ || FActiveTabIndex == -1)
        return;
    TskSkinCustomTabSheet* sheet = SheetOfVisibleTab(FActiveTabIndex);
    if (!sheet)
        return;
    TRect r = CloseRect(FActiveTabIndex);
    // For centred tabs, X arrives with the offset already taken off, so the close rectangle is
    // shifted back to match.
    if (Centred()) {
        const int offset = GetTabsOffset();
        r.Left -= offset;
        r.Right -= offset;
    }
    const bool inside = r.Contains(TPoint{X, Y});
    // A press inside the button arms it and records which tab it belongs to.
    if (Down) {
        sheet->ButtonMouseIn = inside;
        sheet->ButtonMouseDown = inside;
        closeDownTab_ = inside ? FActiveTabIndex : -1;
        RedrawTabs();
        return;
    }
    // A release closes only what a press inside the same button began.
    const bool closes = inside && sheet->ButtonMouseDown && closeDownTab_ == FActiveTabIndex;
    sheet->ButtonMouseIn = inside;
    sheet->ButtonMouseDown = false;
    closeDownTab_ = -1;
    RedrawTabs();
    if (closes)
        CloseActivePage();
}

void TskSkinPageControl::CloseActivePage()
{
    TTabSheet* page = ActivePage();
    if (!page)
        return;
    bool canClose = true;
    // OnClose can veto by clearing canClose.
    if (OnClose)
        OnClose(page, canClose);
    if (canClose) {
        // The tab is gone, and the mouse with it.
        if (auto* sheet = dynamic_cast<TskSkinCustomTabSheet*>(page)) {
            sheet->ButtonMouseIn = false;
            sheet->ButtonMouseDown = false;
        }
        // The tab is hidden first, and the page is freed afterwards when FreeOnClose is set.
        page->SetTabVisible(false);
        if (FreeOnClose)
            TObject::Free(page);
        FActiveTab = -1;
        FActiveTabIndex = -1;
        if (OnAfterClose)
            OnAfterClose(this);
        return;
    }
    // After a veto, the button's hover state is cleared when the current message point no longer
    // lies over this window.
    if (WindowFromPoint(GetMessagePoint()) != Handle())
        if (auto* sheet = dynamic_cast<TskSkinCustomTabSheet*>(page)) {
            sheet->ButtonMouseIn = false;
            sheet->ButtonMouseDown = false;
            RedrawTabs();
        }
}

void TskSkinPageControl::WheelNotch(int delta)
{
    TTabSheet* current = ActivePage();
    if (!current)
        return;
    // Turning the wheel toward the user moves to the next page, and away from the user to the
    // previous one. Pages with hidden tabs are skipped, and the wheel stops at either end without
    // wrapping.
    const int step = delta < 0 ? 1 : -1;
    for (int i = current->PageIndex() + step; i >= 0 && i < PageCount(); i += step)
        if (Pages(i)->TabVisible()) {
            SetActivePage(Pages(i));
            return;
        }
}

void TskSkinPageControl::HideTabs()
{
    // FOldTabHeight other than -1 means the tabs are already hidden. Tabs are not hidden when no
    // page shows one.
    if (FOldTabHeight != -1 || !HasVisibleTabs())
        return;
    FHideTabs = true;
    FOLdTabPosition = TabPosition();
    FOldMultiLine = MultiLine();
    // Side tabs move to the top. Tab height 1 leaves only a sliver, and the up-down is removed.
    if (TabPosition() == tpLeft || TabPosition() == tpRight)
        SetTabPosition(tpTop);
    SetMultiLine(false);
    FOldTabHeight = TabHeight();
    SetTabHeight(1);
    FreeUpDown();
}

void TskSkinPageControl::ShowTabs()
{
    if (FOldTabHeight == -1)
        return;
    SetTabPosition(FOLdTabPosition);
    SetMultiLine(FOldMultiLine);
    FHideTabs = false;
    SetTabHeight(FOldTabHeight);
    // A saved height of 0 or less means automatic sizing, so the height is taken again from the
    // skin tab or the default.
    if (FOldTabHeight <= 0) {
        GetSkinData();
        SetItemSize(TabWidth(), SkinLook() ? TabRect.Height() : FDefaultItemHeight);
    }
    FOldTabHeight = -1;
    if (!MultiLine())
        UpdateUpDown();
}

void TskSkinPageControl::HideBorderAndTabs()
{
    // Unlike HideTabs, nothing is saved here. ShowBorderAndTabs restores through ShowTabs only
    // what HideTabs saved.
    SetTabPosition(tpTop);
    FHideTabs = true;
    FHideBorder = true;
    FreeUpDown();
    Realign();
    Invalidate();
}

void TskSkinPageControl::ShowBorderAndTabs()
{
    FHideBorder = false;
    FHideTabs = false;
    ShowTabs();
    Realign();
    Invalidate();
}

void TskSkinPageControl::Change()
{
    // The up-down is synced to the scrolled count before the change event runs.
    if (FSkinUpDown)
        FSkinUpDown->SetPosition(GetScrolledTabCount());
    TPageControl::Change();
    Invalidate();
    if (ActivePage())
        ActivePage()->Invalidate();
}

void TskSkinPageControl::MouseMove(TShiftState Shift, int X, int Y)
{
    // The hot tab is updated before the base class handles the move.
    TrackHotTab(X, Y);
    TPageControl::MouseMove(Shift, X, Y);
}

void TskSkinPageControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case TCM_ADJUSTRECT:
        TPageControl::WndProc(message);
        // WParam 0 asks for the display area, which gets this control's frame correction.
        if (message.WParam == 0 && message.LParam)
            CorrectDisplayRect(*FromLParam<RECT>(message.LParam));
        return;
    case TCM_GETITEMRECT:
        TPageControl::WndProc(message);
        // A corrected rectangle is returned only when the platform found the tab.
        if (message.Result && message.LParam)
            CorrectItemRect(*FromLParam<RECT>(message.LParam));
        return;
    case TCM_HITTEST: HitTestDrawnTabs(message); return;
    case TCM_SETCURSEL:
        TPageControl::WndProc(message);
        // Invalidation is skipped while loading.
        if (!ComponentState().Contains(csLoading))
            Invalidate();
        return;
    case WM_HSCROLL:
        TPageControl::WndProc(message);
        Repaint();
        return;
    case WM_ERASEBKGND:
        // A visible tab's sheet covers the display area; without one the
        // background shows, also in an erase sent from outside.
        if (!HasVisibleTabs()) {
            GetSkinData();
            if (!SkinLook()) {
                TPageControl::WndProc(message);
                return;
            }
            TCanvas target;
            target.SetHandle(reinterpret_cast<HDC>(message.WParam));
            PaintSkinBackground(target);
            target.SetHandle(nullptr);
        }
        message.Result = 1;
        return;
    case WM_SIZE:
        // The skin values are refreshed before the base class resizes, so the rectangle
        // corrections it triggers use them.
        GetSkinData();
        TPageControl::WndProc(message);
        if (!MultiLine())
            UpdateUpDown();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TPageControl::WndProc(message);
        Invalidate();
        return;
    case WM_MOUSEWHEEL:
        TPageControl::WndProc(message);
        if (MouseWheelSupport)
            WheelNotch(short(HIWORD(message.WParam)));
        return;
    case CM_MOUSELEAVE:
        TPageControl::WndProc(message);
        TrackHotTab(-1, -1);
        return;
    case CheckParentBackgroundMessage:
        // Only a transparent tab background depends on the parent, so only then does a repaint
        // follow.
        if (tabsBGTransparent_)
            Repaint();
        return;
    case SkinPaintToMessage: message.Result = SkinPaintDoneResult; return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
        // The platform keeps its tabs at the left: centred tabs are hit there.
        TPoint p = PointFromLParam(message.LParam);
        if (Centred()) {
            p.X -= GetTabsOffset();
            message.LParam = MAKELPARAM(p.X, p.Y);
        } else {
            TrackHotTab(p.X, p.Y);
        }
        TPageControl::WndProc(message);
        CloseButtonMouse(message.Msg != WM_LBUTTONUP, p.X, p.Y);
        return;
    }
    default: TPageControl::WndProc(message);
    }
}

} // namespace tovrel
