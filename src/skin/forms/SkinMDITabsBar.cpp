/*
 * Draws a strip of tabs, one TskMDITab per MDI child held in ObjectList, and turns mouse actions
 * on it into showing, reordering, closing and listing those children. Every draw runs CalcTabRects
 * first, so tab rectangles, visibility and FInVisibleCount follow the current width and tab count;
 * Paint then uses FInVisibleCount to add or drop the right-hand list button. GetSkinData copies
 * the skin's tab entry into fields, ChangeSkinData sizes the bar from them, and each tab picks one
 * of three drawing paths from those fields. Hover (ActiveTabIndex, OldTabIndex), drag (DragIndex,
 * IsDrag, DX, TabDX) and close presses (closePressIndex_) are indices into ObjectList shared by
 * the mouse handlers and DeleteTab.
 */
#include "skin/forms/SkinMDITabsBar.h"
#include "skin/controls/SkinButtonImage.h"
#include "skin/data/SkinButtonEntries.h"

#include "platform/gdi/Text.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/MDIClient.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinViewEntries.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/draw/TextHelpers.h"
#include "skin/forms/SkinForm.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupMenu.h"

#include <algorithm>
#include <cstring>

namespace tovrel {

namespace {

// Fills of the hot and active tab when no tab picture is drawn; Draw prefers the active colour
// when a tab is both.
constexpr TColor kTabHotFill = TColor(0xD2BDB6), kTabActiveFill = TColor(0xB59385);

// Shows the child, back from minimized when its component minimized it.
void ShowTabChild(TCustomForm* Child)
{
    // The minimized state is asked of the skinned form component and undone through it, so a child
    // minimized by that component comes back at normal size before it is shown.
    if (TskSkinForm* skinForm = GetSkinForm(Child); skinForm && skinForm->WindowState() == wsMinimized)
        skinForm->ApplyWindowState(wsNormal);
    Child->Show();
    // A child inside an MDI client is activated through the client, so the frame's active child
    // changes too; any other form is only brought to front.
    if (TMDIClient* client = MDIClientOf(Child))
        client->Activate(Child);
    else
        Child->BringToFront();
}

} // namespace

TskSkinMDITabsBar::TskSkinMDITabsBar(TComponent* AOwner)
    : TskSkinControl(AOwner), FDefaultFont(std::make_unique<TFont>())
{
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
    // Both popup menus are owned by the bar: FListMenu lists every child, FHideListMenu only the
    // tabs that did not fit, and FillListMenu refills them each time they open.
    FListMenu = new TskSkinPopupMenu(this);
    FHideListMenu = new TskSkinPopupMenu(this);
    SetSkinDataName("tab");
    // Until a skin entry sets another height, the bar starts FDefaultHeight tall.
    SetBounds(0, 0, 150, FDefaultHeight);
}

TskSkinMDITabsBar::~TskSkinMDITabsBar()
{
    // ObjectList owns the tabs, so clearing it frees every TskMDITab.
    ClearTabs();
}

TskMDITab* TskSkinMDITabsBar::Tabs(int Index) const
{
    // Out-of-range indices, -1 included, give null, so callers can pass hover, drag or drop
    // indices without checking them first.
    return Index >= 0 && Index < TabCount() ? ObjectList[std::size_t(Index)].get() : nullptr;
}

void TskSkinMDITabsBar::SetTabKind(TskSkinMDITabKind Value)
{
    tabKind_ = Value;
    // Without a tab entry Draw ignores the kind and FBottomOffset is 0, so nothing would change on
    // screen.
    if (FIndex != -1)
        Invalidate();
}

void TskSkinMDITabsBar::SetShowCloseButtons(bool Value)
{
    showCloseButtons_ = Value;
    Invalidate();
}

void TskSkinMDITabsBar::SetDefaultHeight(int Value)
{
    FDefaultHeight = Value;
    // With a skin entry ChangeSkinData decides the height, so the value is only stored for later;
    // zero or less never resizes.
    if (FIndex == -1 && Value > 0)
        SetHeight(Value);
}

void TskSkinMDITabsBar::SetDefaultFont(const TFont* Value)
{
    FDefaultFont->Assign(Value);
    Invalidate();
}

// ---- tabs ----

void TskSkinMDITabsBar::AddTab(TCustomForm* Child)
{
    ObjectList.push_back(std::make_unique<TskMDITab>(this, Child));
    // The left list button is made with the first tab here and freed by DeleteTab once the list is
    // empty.
    if (!FListButton)
        FListButton = MakeListButton(alLeft, FListMenu, 4, false);
    // A new tab gets its Active flag from the client's active child right away.
    UpdateActiveTab();
    Invalidate();
}

void TskSkinMDITabsBar::DeleteTab(TCustomForm* Child)
{
    // ActiveTabIndex is the tab under the mouse; if that tab goes, leave fires and both hover
    // indices are reset so they cannot point at the tab that slides into its place.
    if (TskMDITab* hot = Tabs(ActiveTabIndex); hot && hot->Child == Child) {
        if (OnTabMouseLeave)
            OnTabMouseLeave(hot);
        ActiveTabIndex = OldTabIndex = -1;
    }
    const auto at = std::find_if(ObjectList.begin(), ObjectList.end(), [Child](auto& t) { return t->Child == Child; });
    if (at != ObjectList.end()) {
        // The index is taken before the erase, since the drag and close-press indices compared
        // below count positions before the removal.
        const int index = int(at - ObjectList.begin());
        ObjectList.erase(at);
        // A drag or a close press on the tab gone ends with it.
        if (DragIndex == index || closePressIndex_ == index) {
            DragIndex = closePressIndex_ = -1;
            IsDrag = FDown = false;
            TabDX = 0;
        }
    }
    if (ObjectList.empty() && FListButton) {
        delete FListButton;
        FListButton = nullptr;
    }
    Invalidate();
}

void TskSkinMDITabsBar::ChildFreed(TCustomForm* Child)
{
    if (!Child)
        return;
    // Tabs of the freed child are marked first, then removed one at a time by DeleteTab with a
    // null child, which matches just the marked tabs, so its hover and drag resets run for each.
    for (const auto& tab : ObjectList)
        if (tab->Child == Child)
            tab->Child = nullptr;
    while (std::any_of(ObjectList.begin(), ObjectList.end(), [](auto& t) { return !t->Child; }))
        DeleteTab(nullptr);
}

void TskSkinMDITabsBar::ClearTabs()
{
    ObjectList.clear();
}

void TskSkinMDITabsBar::UpdateActiveTab()
{
    // The active child is read from the client of the first tab's child.
    const TMDIClient* client = ObjectList.empty() ? nullptr : MDIClientOf(ObjectList.front()->Child);
    const TCustomForm* active = client ? client->ActiveMDIChild() : nullptr;
    // With no tabs, no client or no active child the flags are left as they were rather than all
    // cleared.
    if (!active)
        return;
    for (const auto& tab : ObjectList)
        tab->Active = tab->Child == active;
    Invalidate();
}

int TskSkinMDITabsBar::GetTabIndex(int X, int Y) const
{
    // Hidden tabs are skipped; edges count as inside, so a point on a border shared by two tabs
    // goes to the left one.
    for (int i = 0; i < TabCount(); ++i) {
        const TskMDITab& tab = *ObjectList[std::size_t(i)];
        const TRect& r = tab.ObjectRect;
        if (tab.Visible && X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom)
            return i;
    }
    return -1;
}

TskMDITab* TskSkinMDITabsBar::GetTab(int X, int Y) const
{
    return Tabs(GetTabIndex(X, Y));
}

void TskSkinMDITabsBar::CloseTab(TskMDITab* tab)
{
    // Only asks the child to close; the tab itself is not removed here.
    if (tab)
        tab->Child->Close();
}

// ---- layout ----

int TskSkinMDITabsBar::StripHeight() const
{
    // In sktkTab kind the bottom FBottomOffset rows hold the skin's strip under the tabs, so tabs
    // are that much shorter.
    return tabKind_ == TskSkinMDITabKind::sktkTab ? Height() - FBottomOffset : Height();
}

void TskSkinMDITabsBar::CalcTabRects()
{
    // FInVisibleCount is recounted on every layout; Paint reads it afterwards to add or drop the
    // hidden-list button.
    FInVisibleCount = 0;
    if (ObjectList.empty())
        return;
    const int h = StripHeight(), count = TabCount();
    const int lb = kMDITabsListButtonWidth;
    // Tabs share the width right of the list button, capped at DefaultTabWidth: for a 400-pixel
    // bar, a 16-pixel list button and 5 tabs, w = min(384 / 5, DefaultTabWidth) = 76 when the cap
    // is larger.
    int w = std::min((Width() - lb) / count, DefaultTabWidth);
    int limit = Width();
    // Tabs narrower than MinTabWidth switch to MinTabWidth, and only as many as fit between two
    // list-button widths stay visible; Width 400, list button 16 and MinTabWidth 100 give fit =
    // 368 / 100 = 3, so the fourth tab onward gets a null rectangle and counts as hidden.
    if (MinTabWidth != 0 && w < MinTabWidth) {
        w = MinTabWidth;
        const int fit = (Width() - 2 * lb) / MinTabWidth;
        for (int i = 0; i < count; ++i) {
            TskMDITab& tab = *ObjectList[std::size_t(i)];
            tab.Visible = i < fit;
            tab.ObjectRect = tab.Visible ? Rect(lb + i * w, 0, lb + (i + 1) * w, h) : NullRect();
            FInVisibleCount += tab.Visible ? 0 : 1;
        }
        // A dragged tab may not slide over the right-hand hidden-list button.
        limit = Width() - lb;
    } else {
        for (int i = 0; i < count; ++i) {
            TskMDITab& tab = *ObjectList[std::size_t(i)];
            tab.Visible = true;
            tab.ObjectRect = Rect(lb + i * w, 0, lb + (i + 1) * w, h);
        }
        // The last tab takes up the pixels lost to integer division; in the example above it ends
        // at 400 instead of 16 + 5 * 76 = 396.
        if (w < DefaultTabWidth)
            ObjectList.back()->ObjectRect.Right = Width();
    }
    // Only the dragged tab moves by TabDX, clamped so it stays whole between 0 and limit.
    if (TskMDITab* dragged = Tabs(DragIndex); dragged && IsDrag && dragged->Visible) {
        TRect& r = dragged->ObjectRect;
        const int width = r.Width();
        r.Left = std::max(0, std::min(r.Left + TabDX, limit - width));
        r.Right = r.Left + width;
    }
}

int TskSkinMDITabsBar::GetDropIndex() const
{
    const TskMDITab* dragged = Tabs(DragIndex);
    // Without a drag offset there is no target.
    if (!dragged || TabDX == 0)
        return -1;
    const auto centre = [](const TskMDITab& t) { return t.ObjectRect.Left + t.ObjectRect.Width() / 2; };
    int target = -1;
    // Moving right, the target is the farthest tab whose centre the dragged tab's right edge has
    // passed; moving left, the leftmost tab whose centre its left edge has passed. With 100-pixel
    // tabs from lb, tab 0 dragged right by 130 spans lb+130 to lb+230: tab 1's centre lb+150 is
    // passed, tab 2's lb+250 is not, so the target is 1.
    if (TabDX > 0) {
        for (int i = DragIndex + 1; i < TabCount(); ++i)
            if (const TskMDITab& t = *ObjectList[std::size_t(i)]; t.Visible && centre(t) < dragged->ObjectRect.Right)
                target = i;
    } else {
        for (int i = 0; i < DragIndex && target == -1; ++i)
            if (const TskMDITab& t = *ObjectList[std::size_t(i)]; t.Visible && centre(t) > dragged->ObjectRect.Left)
                target = i;
    }
    return target;
}

// ---- skin ----

const TskDataSkinTabControl* TskSkinMDITabsBar::TabEntry() const
{
    // No entry index or no skin data means no tab skin; the cast also gives null when the entry is
    // of another kind.
    if (FIndex == -1 || !SkinData())
        return nullptr;
    return dynamic_cast<const TskDataSkinTabControl*>(SkinData()->CtrlList[std::size_t(FIndex)].get());
}

void TskSkinMDITabsBar::GetSkinData()
{
    // The base call sets FIndex, which TabEntry depends on.
    TskSkinControl::GetSkinData();
    FPicture = nullptr;
    auto* entry = const_cast<TskDataSkinTabControl*>(TabEntry());
    if (!entry) {
        FIndex = -1; // an entry of another kind is no tab entry
        FBottomOffset = FActiveTabOffset = 0;
        return;
    }
    // The close button's missing states fall back in the entry itself, as the page control expects.
    if (IsNullRect(entry->CloseButtonActiveRect))
        entry->CloseButtonActiveRect = entry->CloseButtonRect;
    if (IsNullRect(entry->CloseButtonDownRect))
        entry->CloseButtonDownRect = entry->CloseButtonActiveRect;
    FPicture = SkinData()->ActivePicture(entry->PictureIndex);
    TabRect = entry->TabRect;
    ActiveTabRect = RectOr(entry->ActiveTabRect, TabRect);
    MouseInTabRect = RectOr(entry->MouseInTabRect, TabRect);
    TabsBGRect = entry->TabsBGRect;
    TabLeftOffset = entry->TabLeftOffset;
    TabRightOffset = entry->TabRightOffset;
    FontName = entry->FontName;
    FontStyle = entry->FontStyle;
    FontHeight = entry->FontHeight;
    FontColor = entry->FontColor;
    ActiveFontColor = entry->FocusFontColor;
    MouseInFontColor = entry->MouseInFontColor;
    UpDown = entry->UpDown;
    TabStretchEffect = entry->TabStretchEffect;
    CloseButtonRect = entry->CloseButtonRect;
    ClosebuttonActiveRect = entry->CloseButtonActiveRect;
    CloseButtonDownRect = entry->CloseButtonDownRect;
    ButtonTransparent = entry->ButtonTransparent;
    ButtonTransparentColor = entry->ButtonTransparentColor;
    LTPoint = entry->LTPoint;
    RTPoint = entry->RTPoint;
    LBPoint = entry->LBPoint;
    RBPoint = entry->RBPoint;
    ClRect = entry->ClRect;
    SkinRect = entry->SkinRect;
    LeftStretch = entry->LeftStretch;
    TopStretch = entry->TopStretch;
    RightStretch = entry->RightStretch;
    BottomStretch = entry->BottomStretch;
    StretchEffect = entry->StretchEffect;
    StretchType = entry->StretchType;
    // The strip under the tabs is ClRect.Top rows tall, and an active tab picture taller than the
    // normal one gives FActiveTabOffset: tab heights 20 and 23 give 3, which ResizeDraw adds to
    // the active tab's height.
    FBottomOffset = ClRect.Top;
    FActiveTabOffset = ActiveTabRect.Height() - TabRect.Height();
}

int TskSkinMDITabsBar::GetCloseSize() const
{
    // 14 is the size of the plain square DrawCloseButton draws without any skin entry.
    return !TabEntry() || IsNullRect(CloseButtonRect) ? 14 : CloseButtonRect.Width();
}

void TskSkinMDITabsBar::ChangeSkinData()
{
    TskSkinControl::ChangeSkinData();
    // FCloseSize is recomputed from the current entry on each skin change.
    FCloseSize = GetCloseSize();
    // With skin sizes the height is the tab picture's height plus, in sktkTab kind, the bottom
    // strip: a 20-pixel tab and FBottomOffset 4 give 24.
    if (TabEntry() && UseSkinSize)
        SetHeight(TabRect.Height() + (tabKind_ == TskSkinMDITabKind::sktkTab ? FBottomOffset : 0));
    else if (FDefaultHeight > 0)
        SetHeight(FDefaultHeight);
    // The list buttons are skinned from the same data as the bar.
    for (TskSkinMenuSpeedButton* button : {FListButton, FHideListButton})
        if (button)
            button->SetSkinData(SkinData());
    Realign();
    Invalidate();
}

void TskSkinMDITabsBar::AdjustClientRect(TRect& Rect) const
{
    TskSkinControl::AdjustClientRect(Rect);
    // Aligned children such as the list buttons stay above the bottom strip.
    if (FIndex != -1 && tabKind_ == TskSkinMDITabKind::sktkTab)
        Rect.Bottom -= FBottomOffset;
}

// ---- painting ----

void TskSkinMDITabsBar::Paint()
{
    TskSkinControl::Paint();
    // Runs after painting because the layout done while drawing sets FInVisibleCount.
    CheckHideListButton();
}

void TskSkinMDITabsBar::CreateControlDefaultImage(TBitmap& B)
{
    TCanvas& C = *B.Canvas();
    C.Brush()->SetColor(clBtnFace);
    C.FillRect(Rect(0, 0, B.Width(), B.Height()));
    DrawTabs(C);
}

void TskSkinMDITabsBar::CreateControlSkinImage(TBitmap& B)
{
    TCanvas& C = *B.Canvas();
    // The background is the parent's, a tiled TabsBGRect from the picture, or a plain fill; tabs
    // are drawn over it in each case.
    if (SkinData()->MDITabsTransparent) {
        PaintParentBackground(this, C.Handle());
    } else if (FPicture && TabsBGRect.Width() > 0 && TabsBGRect.Height() > 0) {
        // Tiles of the background across the strip (an empty tile draws nothing).
        TBitmap tile(TabsBGRect.Width(), StripHeight());
        tile.Canvas()->CopyRect(Rect(0, 0, tile.Width(), tile.Height()), FPicture->Canvas(), TabsBGRect);
        for (int x = 0; x < B.Width(); x += tile.Width())
            C.Draw(x, 0, &tile);
    } else {
        C.Brush()->SetColor(clBtnFace);
        C.FillRect(Rect(0, 0, B.Width(), B.Height()));
    }
    // In sktkTab kind the top FBottomOffset rows of SkinRect, with fixed ends at LTPoint.X and
    // RTPoint.X and the middle stretched to the bar's width, form the strip drawn along the bar's
    // bottom.
    if (FPicture && tabKind_ == TskSkinMDITabKind::sktkTab && !IsNullRect(SkinRect) && FBottomOffset > 0) {
        const TRect s = SkinRect;
        const TRect strip = Rect(s.Left + LTPoint.X, s.Top, s.Left + RTPoint.X, s.Top + FBottomOffset);
        TBitmap bottom;
        CreateHSkinImage(LTPoint.X, s.Width() - RTPoint.X, bottom, *FPicture,
                         Rect(s.Left, s.Top, s.Right, strip.Bottom), B.Width(), TopStretch);
        C.Draw(0, B.Height() - FBottomOffset, &bottom);
    }
    DrawTabs(C);
}

void TskSkinMDITabsBar::DrawTabs(TCanvas& C)
{
    CalcTabRects();
    // The dragged tab is skipped here and drawn last, over its neighbours, together with the drop
    // marker.
    for (int i = 0; i < TabCount(); ++i)
        if (TskMDITab& tab = *ObjectList[std::size_t(i)]; tab.Visible && !(IsDrag && i == DragIndex))
            tab.Draw(C);
    if (TskMDITab* dragged = Tabs(DragIndex); dragged && IsDrag) {
        dragged->Draw(C);
        DrawDropMarker(C);
    }
}

void TskSkinMDITabsBar::DrawDropMarker(TCanvas& C)
{
    const TskMDITab* target = Tabs(GetDropIndex());
    if (!target)
        return;
    // The marker sits on the target's left edge when moving left and on its right edge when moving
    // right, where the tab will land.
    const int x = TabDX < 1 ? target->ObjectRect.Left : target->ObjectRect.Right, mid = Height() / 2;
    // pmNot inverts the pixels, so the marker shows on any background; the pen mode is restored
    // afterwards.
    C.Pen()->SetMode(pmNot);
    C.Brush()->SetStyle(bsClear);
    for (int dx = -1; dx <= 1; ++dx) {
        C.MoveTo(x + dx, 0);
        C.LineTo(x + dx, Height());
    }
    // A small open arrowhead on each side of the three-pixel line, both pointing at it.
    for (const int side : {1, -1}) {
        const TPoint tri[] = {
            {x + 2 * side, mid}, {x + 5 * side, mid - 3}, {x + 5 * side, mid + 3}, {x + 2 * side, mid}};
        C.Polyline(tri);
    }
    C.Pen()->SetMode(pmCopy);
}

void TskSkinMDITabsBar::DrawTabOnBar(TskMDITab& tab)
{
    // Only the tab whose state changed is drawn again.
    if (HandleAllocated() && tab.Visible)
        tab.Draw(*Canvas());
}

void TskSkinMDITabsBar::PrepareFont(TCanvas& C) const
{
    // The default font first, then the skin's name, height and style when UseSkinFont is set; the
    // colour is left to the caller.
    C.Font()->Assign(FDefaultFont.get());
    if (TabEntry() && UseSkinFont) {
        C.Font()->SetName(FontName);
        C.Font()->SetHeight(FontHeight);
        C.Font()->SetStyle(FontStyle);
    }
}

void TskSkinMDITabsBar::DrawTabText(TskMDITab& tab, TCanvas& C, TRect R, TColor Color)
{
    PrepareFont(C);
    C.Font()->SetColor(Color);
    C.Brush()->SetStyle(bsClear);
    std::string text = tab.Child->Caption();
    // The caption is fitted to the rectangle's width before the draw-params event, which may still
    // change the canvas font.
    WideFitTextToWidth(C.Handle(), text, R.Width());
    if (OnTabGetDrawParamsEvent)
        OnTabGetDrawParamsEvent(&tab, &C);
    RECT r = R;
    DrawTextW(C.Handle(), text, &r, DrawTextBiDiModeFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
}

void TskMDITab::ButtonDraw(TCanvas& Cnvs)
{
    TskSkinMDITabsBar& bar = *TabsBar;
    TskSkinData* skin = bar.SkinData();
    // Button kind borrows the skin's "resizebutton" entry; without it, or for an empty tab,
    // nothing is drawn.
    const TskDataSkinButtonControl* e = FindButtonEntry(skin, {"resizebutton"});
    const int w = ObjectRect.Width(), h = ObjectRect.Height();
    if (!e || w <= 0 || h <= 0)
        return;
    TBitmap B(w, h);
    TCanvas& C = *B.Canvas();
    // The active tab pressed, the hot one hot: the entry's pictures at the tab's size.
    DrawButtonEntryImage(C, *skin, *e, Rect(0, 0, w, h), Active || MouseIn, Active);
    const TColor color = Active ? e->DownFontColor : MouseIn ? e->ActiveFontColor : e->FontColor;
    // The text area keeps the entry's margins at any tab size: SkinRect 60x20 and ClRect
    // (4,3,56,17) on a 100x24 tab give (4,3,96,21).
    TRect text = Rect(e->ClRect.Left, e->ClRect.Top, w - (e->SkinRect.Width() - e->ClRect.Right),
                      h - (e->SkinRect.Height() - e->ClRect.Bottom));
    if (bar.ShowCloseButtons()) {
        // The close button takes CloseSize plus 3 pixels off the text's right side.
        text.Right -= bar.CloseSize() + 3;
        DrawCloseButton(C, Rect(text.Right, 0, text.Right + bar.CloseSize() + 3, h));
    }
    bar.PrepareFont(C);
    // A caption taller than the text area is centred vertically on the whole tab instead.
    if (const int th = WideTextHeight(C.Handle(), Child->Caption()); text.Height() < th) {
        text.Top = h / 2 - th / 2;
        text.Bottom = text.Top + th;
    }
    bar.DrawTabText(*this, C, text, color);
    Cnvs.Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TskMDITab::ResizeDraw(TCanvas& Cnvs)
{
    TskSkinMDITabsBar& bar = *TabsBar;
    // An active tab is drawn ActiveTabOffset pixels taller than its rectangle.
    const int w = ObjectRect.Width(), h = ObjectRect.Height() + (Active ? bar.ActiveTabOffset() : 0);
    TRect source = bar.TabRect;
    TColor color = bar.FontColor;
    if (MouseIn && !Active) {
        source = bar.MouseInTabRect;
        color = bar.MouseInFontColor;
    } else if (Active) {
        source = bar.ActiveTabRect;
        color = bar.ActiveFontColor;
    }
    TBitmap B(w, h);
    TCanvas& C = *B.Canvas();
    // The tab's picture stretched to the tab around fixed end pieces.
    const int q = bar.TabRect.Height() / 4;
    CreateStretchImage(B, *bar.Picture(), source,
                       Rect(bar.TabLeftOffset, q, source.Width() - bar.TabRightOffset, source.Height() - q), true);
    TRect text = Rect(2, 0, w - 2, h);
    if (bar.ShowCloseButtons()) {
        text = Rect(2, 2, w - bar.CloseSize() - 5, h);
        DrawCloseButton(C, Rect(text.Right, 2, w, h));
    }
    bar.DrawTabText(*this, C, text, color);
    Cnvs.Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TskMDITab::Draw(TCanvas& Cnvs)
{
    // Hidden tabs, with their null rectangle, and zero-width tabs are not drawn.
    if (ObjectRect.Width() <= 0)
        return;
    TskSkinMDITabsBar& bar = *TabsBar;
    const TskDataSkinTabControl* entry = bar.TabEntry();
    // Button kind needs a skin entry; with a picture and UseSkinSize off the tab is stretched both
    // ways; otherwise the picture is stretched in width only, or plain colours are used.
    if (entry && bar.TabKind() == TskSkinMDITabKind::sktkButton) {
        ButtonDraw(Cnvs);
        return;
    }
    if (entry && bar.Picture() && !bar.UseSkinSize) {
        ResizeDraw(Cnvs);
        return;
    }
    const bool close = bar.ShowCloseButtons();
    const int w = ObjectRect.Width();
    TBitmap B;
    TColor color = clBtnText;
    int left = 2, right = 2;
    if (entry && bar.Picture()) {
        // Three pieces of the state's tab picture at the tab's width.
        TRect source = bar.TabRect;
        color = bar.FontColor;
        if (Active) {
            source = bar.ActiveTabRect;
            color = bar.ActiveFontColor;
        } else if (MouseIn) {
            source = bar.MouseInTabRect;
            color = bar.MouseInFontColor;
        }
        // The bitmap's height comes from the picture here, not from ObjectRect.
        CreateHSkinImage(bar.TabLeftOffset, bar.TabRightOffset, B, *bar.Picture(), source, w, bar.TabStretchEffect);
        left = bar.TabLeftOffset;
        right = bar.TabRightOffset;
    } else {
        B.SetSize(w, ObjectRect.Height());
        B.Canvas()->Brush()->SetColor(Active ? kTabActiveFill : MouseIn ? kTabHotFill : clBtnFace);
        B.Canvas()->FillRect(Rect(0, 0, w, B.Height()));
    }
    TCanvas& C = *B.Canvas();
    TRect text = Rect(left, 0, w - right, B.Height());
    if (close) {
        // With a close button the text starts 2 pixels in, whatever the skin's left offset, and
        // ends 5 pixels before the button.
        text = Rect(2, 0, w - bar.CloseSize() - 5, B.Height());
        DrawCloseButton(C, Rect(text.Right, 0, w, B.Height()));
    }
    bar.DrawTabText(*this, C, text, color);
    Cnvs.Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TskMDITab::DrawCloseButton(TCanvas& Cnvs, TRect R)
{
    const TskSkinMDITabsBar& bar = *TabsBar;
    const TskDataSkinTabControl* entry = bar.TabEntry();
    // ButtonRect is stored relative to the tab's bitmap so CloseButtonOnBar can hit-test it; each
    // path centres the button vertically in R, and the down picture shows only while the mouse is
    // still over a pressed button.
    if (entry && bar.Picture() && !IsNullRect(bar.CloseButtonRect)) {
        const TRect source = ButtonMouseDown && ButtonMouseIn ? bar.CloseButtonDownRect
                             : ButtonMouseIn                  ? bar.ClosebuttonActiveRect
                                                              : bar.CloseButtonRect;
        ButtonRect = Bounds(R.Left, R.Top + (R.Height() - source.Height()) / 2, source.Width(), source.Height());
        TBitmap glyph(source.Width(), source.Height());
        glyph.Canvas()->CopyRect(Rect(0, 0, source.Width(), source.Height()), TabsBar->Picture()->Canvas(), source);
        if (bar.ButtonTransparent) {
            glyph.SetTransparent(true);
            glyph.SetTransparentColor(bar.ButtonTransparentColor);
        }
        Cnvs.Draw(ButtonRect.Left, ButtonRect.Top, &glyph);
        return;
    }
    if (entry) {
        // A skin without close-button pictures: its small tool button with the glyph.
        const int n = TabsBar->CloseSize();
        ButtonRect = Bounds(R.Left, R.Top + (R.Height() - n) / 2, n, n);
        TskSkinData* skin = TabsBar->SkinData();
        const TskDataSkinButtonControl* e = FindButtonEntry(skin, {"resizetoolbutton"});
        if (!e)
            return;
        const bool down = ButtonMouseDown && ButtonMouseIn;
        TBitmap square(n, n);
        DrawButtonEntryImage(*square.Canvas(), *skin, *e, Rect(0, 0, n, n), ButtonMouseIn || down, down);
        const TColor color = down ? e->DownFontColor : ButtonMouseIn ? e->ActiveFontColor : e->FontColor;
        DrawCloseImage(square.Canvas()->Handle(), n / 2 - 5, n / 2 - 5, ColorToRGB(color));
        Cnvs.Draw(ButtonRect.Left, ButtonRect.Top, &square);
        return;
    }
    // Without any skin entry a 14-pixel square holds the glyph 2 pixels in, white when hot and
    // black otherwise.
    ButtonRect = Bounds(R.Left, R.Top + (R.Height() - 14) / 2, 14, 14);
    DrawCloseImage(Cnvs.Handle(), ButtonRect.Left + 2, ButtonRect.Top + 2, ButtonMouseIn ? 0xFFFFFF : 0);
}

TRect TskMDITab::CloseButtonOnBar() const
{
    // Moves ButtonRect from tab to bar coordinates: a button at (80,3) in a tab starting at x 116
    // lies at (196,3).
    return Bounds(ButtonRect.Left + ObjectRect.Left, ButtonRect.Top + ObjectRect.Top, ButtonRect.Width(),
                  ButtonRect.Height());
}

// ---- mouse ----

void TskSkinMDITabsBar::TestActiveTab(int X, int Y)
{
    // GetTabIndex gives -1 outside all tabs, so (-1,-1) from a mouse leave clears the hover.
    ActiveTabIndex = GetTabIndex(X, Y);
    const bool changed = ActiveTabIndex != OldTabIndex;
    if (changed) {
        // Each changed tab is redrawn alone through DrawTabOnBar instead of repainting the bar.
        if (TskMDITab* old = Tabs(OldTabIndex); old && old->Visible) {
            old->MouseIn = false;
            DrawTabOnBar(*old);
            if (OnTabMouseLeave)
                OnTabMouseLeave(old);
        }
        if (TskMDITab* hot = Tabs(ActiveTabIndex)) {
            hot->MouseIn = true;
            DrawTabOnBar(*hot);
            if (OnTabMouseEnter)
                OnTabMouseEnter(hot);
        }
        OldTabIndex = ActiveTabIndex;
    }
    if (!showCloseButtons_)
        return;
    if (TskMDITab* hot = Tabs(ActiveTabIndex)) {
        const bool in = hot->CloseButtonOnBar().Contains(Point(X, Y));
        // Leaving the button also drops its pressed look; coming back over it does not press it
        // again.
        if (in != hot->ButtonMouseIn) {
            hot->ButtonMouseIn = in;
            if (!in)
                hot->ButtonMouseDown = false;
            DrawTabOnBar(*hot);
        }
    }
    // When the hover moves, close-button states left on other tabs are cleared and the whole bar
    // repainted.
    if (changed) {
        bool cleared = false;
        for (int i = 0; i < TabCount(); ++i)
            if (TskMDITab& t = *ObjectList[std::size_t(i)]; i != ActiveTabIndex && t.ButtonMouseIn) {
                t.ButtonMouseIn = t.ButtonMouseDown = false;
                cleared = true;
            }
        if (cleared)
            Invalidate();
    }
}

void TskSkinMDITabsBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinControl::MouseDown(Button, Shift, X, Y);
    const int index = GetTabIndex(X, Y);
    TskMDITab* tab = Tabs(index);
    // A new press forgets any earlier close press; a press outside every tab ends here.
    closePressIndex_ = -1;
    if (!tab)
        return;
    if (Button == mbLeft) {
        ShowTabChild(tab->Child);
        FDown = true;
        // A drag is only armed when MoveTabs allows it; DX is the press position the drag offset
        // is measured from.
        DragIndex = MoveTabs ? index : -1;
        DX = X;
        TabDX = 0;
        if (OnTabMouseDown)
            OnTabMouseDown(Button, Shift, tab);
        // A press on the close button cancels the drag and records the tab, so MouseUp can demand
        // the release on that same tab.
        if (showCloseButtons_ && tab->CloseButtonOnBar().Contains(Point(X, Y))) {
            FDown = false;
            DragIndex = -1;
            tab->ButtonMouseIn = tab->ButtonMouseDown = true;
            closePressIndex_ = index;
        } else {
            tab->ButtonMouseIn = tab->ButtonMouseDown = false;
        }
        UpdateActiveTab();
        Invalidate();
    } else if (Button == mbRight) {
        TskSkinForm* childForm = GetSkinForm(tab->Child);
        // A right click opens the child form's system menu items through the skin menu held by
        // BSF, using the menus' own skin data when there is one.
        if (SupportChildMenus && childForm && BSF && BSF->SkinMenu()) {
            const TPoint p = ClientToScreen(Point(X, Y));
            BSF->SkinMenuOpen();
            TskSkinData* data = BSF->MenusSkinData() ? BSF->MenusSkinData() : BSF->SkinData();
            BSF->SkinMenu()->Popup(Parent(), data, 0, Rect(p.X, p.Y, p.X, p.Y), childForm->GetSystemMenuItems(), false);
        }
        if (OnTabMouseDown)
            OnTabMouseDown(Button, Shift, tab);
    }
}

void TskSkinMDITabsBar::MouseMove(TShiftState Shift, int X, int Y)
{
    TskSkinControl::MouseMove(Shift, X, Y);
    // The drag starts only once the mouse moves horizontally away from the press point; until then
    // hover testing continues.
    if (FDown && DragIndex != -1 && !IsDrag && X != DX)
        IsDrag = true;
    if (IsDrag) {
        // TabDX is measured from the press, not from the last move, so CalcTabRects applies it in
        // one step.
        TabDX = X - DX;
        Invalidate();
    } else {
        TestActiveTab(X, Y);
    }
}

void TskSkinMDITabsBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinControl::MouseUp(Button, Shift, X, Y);
    FDown = false;
    const bool dragged = IsDrag;
    if (IsDrag) {
        IsDrag = false;
        CalcTabRects();
        // The drop target is judged where the tab was let go.
        IsDrag = true;
        CalcTabRects();
        const int target = GetDropIndex();
        IsDrag = false;
        if (target != -1 && target != DragIndex) {
            // The tab takes the target's slot: dragging A onto B in A B C gives B A C, dragging C
            // onto A gives C A B.
            auto moved = std::move(ObjectList[std::size_t(DragIndex)]);
            ObjectList.erase(ObjectList.begin() + DragIndex);
            ObjectList.insert(ObjectList.begin() + target, std::move(moved));
        }
        DragIndex = -1;
        DX = TabDX = 0;
        Invalidate();
    } else if (TskMDITab* tab = GetTab(X, Y); tab && OnTabMouseUp) {
        OnTabMouseUp(Button, Shift, tab);
    }
    DragIndex = -1;
    // The close press is consumed on every release, so a later release cannot close a tab pressed
    // earlier.
    const int pressed = std::exchange(closePressIndex_, -1);
    if (!showCloseButtons_ || Button != mbLeft)
        return;
    const int index = GetTabIndex(X, Y);
    TskMDITab* tab = Tabs(index);
    if (!tab)
        return;
    // Only a press and a release on the same close button close, never the end of a drag.
    if (!dragged && index == pressed && tab->CloseButtonOnBar().Contains(Point(X, Y))) {
        tab->ButtonMouseIn = true;
        tab->ButtonMouseDown = false;
        CloseTab(tab);
    } else {
        tab->ButtonMouseIn = tab->ButtonMouseDown = false;
    }
    Invalidate();
}

void TskSkinMDITabsBar::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // The base handles the leave here and the early return skips the second call below.
    case CM_MOUSELEAVE:
        TskSkinControl::WndProc(Message);
        if (!IsDrag)
            TestActiveTab(-1, -1);
        return;
    // A transparent bar repaints when its parent's background changes, and after a move only when
    // it is not aligned.
    case CheckParentBackgroundMessage:
        if (FIndex != -1 && SkinData() && SkinData()->MDITabsTransparent)
            Invalidate();
        break;
    case WM_MOVE:
        if (FIndex != -1 && SkinData() && SkinData()->MDITabsTransparent && Align() == alNone)
            Invalidate();
        break;
    default: break;
    }
    TskSkinControl::WndProc(Message);
}

// ---- child lists ----

TskSkinMenuSpeedButton* TskSkinMDITabsBar::MakeListButton(TAlign Align, TskSkinPopupMenu* Menu, int arrowType,
                                                          bool hiddenOnly)
{
    auto* button = new TskSkinMenuSpeedButton(this);
    button->SetAlign(Align);
    button->SetSkinDataName("resizetoolbutton");
    button->SetSkinData(SkinData());
    // Both list buttons share one width, the one CalcTabRects reserves.
    button->SetWidth(kMDITabsListButtonWidth);
    button->SetSkinPopupMenu(Menu);
    button->FDrawStandardArrow = true;
    button->FArrowType = arrowType;
    // The menu is refilled just before it opens, so it lists the tabs as they are then.
    button->OnShowTrackMenu = [this, hiddenOnly](TObject*) { FillListMenu(hiddenOnly); };
    button->SetParent(this);
    return button;
}

void TskSkinMDITabsBar::CheckHideListButton()
{
    // Made when the layout hid a tab, removed once all tabs fit again.
    if (FInVisibleCount > 0 && !FHideListButton) {
        FHideListButton = MakeListButton(alRight, FHideListMenu, 2, true);
    } else if (FInVisibleCount == 0 && FHideListButton) {
        FHideListButton->Hide();
        // Freed after this paint: it may be the one being painted.
        FHideListButton->SetParent(nullptr);
        delete FHideListButton;
        FHideListButton = nullptr;
    }
}

void TskSkinMDITabsBar::FillListMenu(bool hiddenOnly)
{
    TskSkinPopupMenu* menu = hiddenOnly ? FHideListMenu : FListMenu;
    const std::string suffix = hiddenOnly ? kMDITabsHideListSuffix : kMDITabsListSuffix;
    menu->Items()->Clear();
    for (const auto& tab : ObjectList) {
        if (hiddenOnly && tab->Visible)
            continue;
        auto* item = new TMenuItem(menu);
        // The item name is the child's name plus a suffix; SelectChild strips the suffix to find
        // the child again.
        item->SetName(tab->Child->Name() + suffix);
        item->SetCaption(tab->Child->Caption());
        item->SetRadioItem(true);
        // The active tab's entry is the checked radio item.
        item->SetChecked(tab->Active);
        item->OnClick = [this](TObject* sender) { SelectChild(sender); };
        menu->Items()->Add(item);
    }
}

void TskSkinMDITabsBar::SelectChild(TObject* Sender)
{
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    if (!item || !BSF)
        return;
    std::string name = item->Name();
    // Only a suffix at the very end of the name is removed, and only the first that matches.
    for (const char* suffix : {kMDITabsHideListSuffix, kMDITabsListSuffix})
        if (const std::size_t at = name.rfind(suffix);
            at != std::string::npos && at + std::strlen(suffix) == name.size()) {
            name.erase(at);
            break;
        }
    // Every child of the frame of that name, whether it has a tab or not.
    const TMDIClient* client = FindMDIClient(BSF->Form());
    std::vector<TCustomForm*> named;
    for (int i = 0; client && i < client->MDIChildCount(); ++i)
        if (client->MDIChildren(i)->Name() == name)
            named.push_back(client->MDIChildren(i));
    for (TCustomForm* child : named)
        ShowTabChild(child);
    if (!named.empty())
        UpdateActiveTab();
}

} // namespace tovrel
