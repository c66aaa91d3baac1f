// The office list's entries, layout, scrolling and current entry.
#include "skin/controls/SkinOfficeListBox.h"

#include "platform/vcl/Errors.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Timers.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/data/PlatformEntries.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinGeometry.h"

#include <algorithm>

namespace tovrel {

namespace {

// Id of the popup's fade timer, shared by Show, FadeStep and Hide; the popup's WndProc sends every
// WM_TIMER to FadeStep.
constexpr ULONG_PTR kFadeTimer = 1;
// The platform's smallest timer interval, so each fade step follows the previous one as soon as
// the timer allows.
constexpr UINT kFadeStepMs = USER_TIMER_MINIMUM; // "more than 5 ms" between steps

} // namespace

// The items collection is created with this list as its owner. The size starts at 150 by 150 and
// the skin entry looked up is "listbox".
TskSkinOfficeListBox::TskSkinOfficeListBox(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), FItems(std::make_unique<TskSkinOfficeItems>(this))
{
    ControlStyle = ControlStyle + TControlStyle{csAcceptsControls, csReplicatable};
    SetBounds(Left(), Top(), 150, 150);
    SetSkinDataName("listbox");
}

TskSkinOfficeListBox::~TskSkinOfficeListBox() = default;

// The scroll range is recalculated after the copy because the new entries can change the total
// height. UpdateScrollInfo also lays the entries out again.
void TskSkinOfficeListBox::SetItems(const TskSkinOfficeItems* Value)
{
    FItems->Assign(Value);
    Repaint();
    UpdateScrollInfo();
}

// Values below 1 are ignored, as are unchanged values; PageRows divides by this height.
void TskSkinOfficeListBox::SetItemHeight(int Value)
{
    if (Value < 1 || Value == FItemHeight)
        return;
    FItemHeight = Value;
    Repaint();
}

void TskSkinOfficeListBox::SetHeaderHeight(int Value)
{
    if (Value < 1 || Value == FHeaderHeight)
        return;
    FHeaderHeight = Value;
    Repaint();
}

void TskSkinOfficeListBox::SetShowLines(bool Value)
{
    if (Value == FShowLines)
        return;
    FShowLines = Value;
    Repaint();
}

void TskSkinOfficeListBox::SetShowItemTitles(bool Value)
{
    if (Value == FShowItemTitles)
        return;
    FShowItemTitles = Value;
    Repaint();
}

// Without a skin entry (FIndex -1) the frame is one pixel plus one pixel of margin on each side.
// For example, a 150 by 150 list gives (2, 2, 148, 148).
TRect TskSkinOfficeListBox::FrameClientRect() const
{
    if (FIndex == -1)
        return TRect{2, 2, Width() - 2, Height() - 2};
    return G.NewClRect;
}

// Stacks the entries from the top of the area, each shifted up by FScrollOffset. With no offset, a
// header of 20 followed by entries of 30 at top 2 gives 2..22, 22..52 and 52..82. FMax ends as the
// unscrolled bottom of the last entry. FRealMax ends as the scrolled bottom of the last visible
// one.
void TskSkinOfficeListBox::CalcItemRects()
{
    FRealMax = 0;
    FItemsRect = FrameClientRect();
    // The entries stop where the scroll bar begins, so they never run under it.
    if (ScrollBar)
        FItemsRect.Right -= ScrollBar->Width();
    int y = FItemsRect.Top;
    for (int i = 0; i < Count(); ++i) {
        TskSkinOfficeItem& item = Item(i);
        const int h = item.Header() ? FHeaderHeight : FItemHeight;
        item.ItemRect = TRect{FItemsRect.Left, y - FScrollOffset, FItemsRect.Right, y + h - FScrollOffset};
        y += h;
        const TRect& r = item.ItemRect;
        // An entry taller than the area that reaches above its top and below its bottom also
        // counts as visible.
        const bool covers = r.Top <= FItemsRect.Top && r.Bottom >= FItemsRect.Bottom;
        item.IsVisible = RectPartlyInRect(r, FItemsRect) || covers;
        // Later visible entries overwrite this, so only the last visible bottom remains.
        if (item.IsVisible)
            FRealMax = r.Bottom;
    }
    FMax = y;
}

// GetSkinData refreshes FIndex first, and the count is capped at the entries present. Without a
// skin, 4 rows of 30 give 4*30+5 = 125. With a skin, the frame thickness (control height minus the
// client height) and 1 are added to the rows.
int TskSkinOfficeListBox::CalcHeight(int AItemsCount)
{
    GetSkinData();
    const int n = std::min(AItemsCount, Count());
    if (FIndex == -1)
        return n * FItemHeight + 5;
    int w = Width(), h = Height();
    CalcSize(w, h);
    return n * FItemHeight + Height() - G.NewClRect.Height() + 1;
}

// Uses the rectangles from the last CalcItemRects. The right and bottom edges are exclusive, so a
// point on the boundary between two rows belongs to the lower one. A disabled entry under the
// point gives -1.
int TskSkinOfficeListBox::ItemAtPos(int X, int Y) const
{
    for (int i = 0; i < Count(); ++i) {
        const TskSkinOfficeItem& item = Item(i);
        const TRect& r = item.ItemRect;
        if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom && item.Enabled())
            return i;
    }
    return -1;
}

// The range is the content height: 10 rows of 30 at top 2 give FMax 302, so AMax is 300. When the
// page (the area height) holds everything, both become 0, which UpdateScrollInfo reads as "no bar
// needed".
void TskSkinOfficeListBox::GetScrollInfo(int& AMin, int& AMax, int& APosition, int& APage)
{
    CalcItemRects();
    AMin = 0;
    AMax = FMax - FItemsRect.Top;
    APage = FItemsRect.Height();
    if (APage >= AMax) {
        AMax = 0;
        APage = 0;
    }
    APosition = FScrollOffset;
}

void TskSkinOfficeListBox::UpdateScrollInfo()
{
    int min = 0, max = 0, position = 0, page = 0;
    GetScrollInfo(min, max, position, page);
    if (max == 0) {
        HideScrollBar();
        return;
    }
    // The bar is created if needed before its range is set. The large change is reset to the page
    // on each update.
    ShowScrollbar();
    ScrollBar->SetRange(min, max, page, position);
    ScrollBar->SetLargeChange(page);
}

// The bar is built hidden and positioned before it is shown. Its small change is one row height,
// which the wheel handler uses as its step. Repaint follows because the entries now end at the
// bar's left edge.
void TskSkinOfficeListBox::ShowScrollbar()
{
    if (ScrollBar)
        return;
    ScrollBar = new TskSkinScrollBar(this);
    ScrollBar->SetVisible(false);
    ScrollBar->SetParent(this);
    ScrollBar->SetDefaultHeight(0);
    ScrollBar->SetDefaultWidth(19);
    ScrollBar->SetSmallChange(FItemHeight);
    ScrollBar->SetLargeChange(FItemHeight);
    ScrollBar->SetSkinDataName("vscrollbar");
    ScrollBar->SetKind(sbVertical);
    ScrollBar->SetSkinData(SkinData());
    ScrollBar->OnChange = [this](TObject* Sender) { SBChange(Sender); };
    AdjustScrollBar();
    ScrollBar->SetVisible(true);
    Repaint();
}

void TskSkinOfficeListBox::HideScrollBar()
{
    if (!ScrollBar)
        return;
    ScrollBar->SetVisible(false);
    // std::exchange clears the member before Free runs, so ScrollBar is already null while the bar
    // is destroyed.
    TObject::Free(std::exchange(ScrollBar, nullptr));
    Repaint();
}

void TskSkinOfficeListBox::AdjustScrollBar()
{
    if (!ScrollBar)
        return;
    // The bar is pinned to the right edge of the frame's inside, at its full height.
    const TRect r = FrameClientRect();
    const int w = ScrollBar->Width();
    ScrollBar->SetBounds(r.Right - w, r.Top, w, r.Height());
}

// The offset is taken as given and not clamped here. UpdateScrollInfo then re-lays the entries and
// syncs the bar.
void TskSkinOfficeListBox::Scroll(int AScrollOffset)
{
    FScrollOffset = AScrollOffset;
    Repaint();
    UpdateScrollInfo();
}

void TskSkinOfficeListBox::SBChange(TObject*)
{
    Scroll(ScrollBar->Position());
}

void TskSkinOfficeListBox::WMMOUSEWHEEL(TMessage& message)
{
    TskSkinCustomControl::WndProc(message);
    // The wheel delta is the signed high word. A negative value (wheel turned toward the user)
    // moves down by one small change, that is one row.
    const int delta = short(HIWORD(message.WParam));
    if (!ScrollBar)
        return;
    const int step = ScrollBar->SmallChange();
    ScrollBar->SetPosition(delta < 0 ? ScrollBar->Position() + step : ScrollBar->Position() - step);
}

void TskSkinOfficeListBox::WMSize(TMessage& message)
{
    TskSkinCustomControl::WndProc(message);
    // The first WM_SIZE only records the height (FOldHeight starts at -1). After that, a list that
    // grew while scrolled is pulled back so its last visible entry meets the bottom. For example,
    // offset 60 with FRealMax 120 and a bottom of 148 gives 60+120-148 = 32, and the offset never
    // goes below 0.
    if (Height() != FOldHeight && FOldHeight != -1) {
        CalcItemRects();
        if (FItemsRect.Bottom >= FRealMax && FScrollOffset > 0) {
            FScrollOffset = std::max(0, FScrollOffset + FRealMax - FItemsRect.Bottom);
            CalcItemRects();
            Invalidate();
        }
    }
    AdjustScrollBar();
    UpdateScrollInfo();
    FOldHeight = Height();
}

void TskSkinOfficeListBox::ScrollToItem(int Index)
{
    CalcItemRects();
    if (Index >= 0 && Index < Count()) {
        // "scrolled" is where the entry is drawn now; r is the same entry without the offset, in
        // layout coordinates.
        const TRect scrolled = Item(Index).ItemRect;
        TRect r = scrolled;
        r.Top += FScrollOffset;
        r.Bottom += FScrollOffset;
        // An entry at or above the top is aligned to the top: an unscrolled top of 92 at area top
        // 2 gives offset 90.
        if (scrolled.Top <= FItemsRect.Top) {
            // Keeps the header of the first group in sight.
            FScrollOffset = Index == 1 && Item(0).Header() ? 0 : r.Top - FItemsRect.Top;
            CalcItemRects();
            Invalidate();
        } else if (scrolled.Bottom >= FItemsRect.Bottom) {
            // An entry at or below the bottom is brought up to end just inside it. With height 150
            // and top 2, an unscrolled bottom of 182 gives 182+2-150+1 = 35, so it is drawn ending
            // at 147.
            FScrollOffset = r.Bottom + FItemsRect.Top - Height() + 1;
            CalcItemRects();
            Invalidate();
        }
    }
    // Runs for out-of-range indexes too, so the bar is kept in step either way.
    UpdateScrollInfo();
}

// Clears Active on every entry and sets it only on Index, so an index out of range leaves none
// marked. The list then repaints and scrolls to it.
void TskSkinOfficeListBox::MarkActive(int Index)
{
    for (int i = 0; i < Count(); ++i)
        Item(i).Active = i == Index;
    Repaint();
    ScrollToItem(Index);
}

void TskSkinOfficeListBox::SetItemIndex(int Value)
{
    // Indexes at or past the count go to ListIndexError before any state changes.
    if (Value >= Count())
        ListIndexError(Value);
    FItemIndex = Value;
    // The row the mouse reached last is no longer the highlighted one: the
    // next move onto it highlights it again.
    FMouseActive = -1;
    // A negative index clears the current index but leaves the entries' Active marks as they were.
    if (Value < 0) {
        Repaint();
        return;
    }
    MarkActive(Value);
    // The entry's own OnClick runs before the list's OnItemClick.
    if (Item(Value).OnClick)
        Item(Value).OnClick(this);
    if (FOnItemClick)
        FOnItemClick(this);
}

void TskSkinOfficeListBox::SetItemActive(int Index)
{
    // Out-of-range indexes are ignored. No event fires on this path.
    if (Index < 0 || Index >= Count())
        return;
    // The drop-down's highlight is its index: closing with acceptance takes it.
    FItemIndex = Index;
    MarkActive(Index);
}

void TskSkinOfficeListBox::FindUp()
{
    if (FItemIndex < 1)
        return;
    // Searches upward from the entry above the current one. std::min keeps the start inside the
    // entries if the index is stale. If nothing above is selectable, the index stays.
    for (int i = std::min(FItemIndex, Count()) - 1; i >= 0; --i)
        if (Item(i).Selectable()) {
            SetItemIndex(i);
            return;
        }
}

void TskSkinOfficeListBox::FindDown()
{
    // With no current entry the search starts at the first one.
    for (int i = FItemIndex < 0 ? 0 : FItemIndex + 1; i < Count(); ++i)
        if (Item(i).Selectable()) {
            SetItemIndex(i);
            return;
        }
}

// Counts whole rows of normal height, at least 1: an area 146 high with rows of 30 gives 4.
int TskSkinOfficeListBox::PageRows() const
{
    return std::max(1, FItemsRect.Height() / FItemHeight);
}

// Walks from `from` to `to`, both included, in either direction. Going down over entries 3 and 4
// (selectable), 5 (header) and 6 (selectable), 6 is returned, since it comes after a header;
// without entry 6 the result would be 4.
int TskSkinOfficeListBox::FindPage(int from, int to)
{
    // The first selectable entry past a header wins at once; otherwise the
    // last selectable one met before any header.
    const int step = to >= from ? 1 : -1;
    int found = -1;
    bool headerPassed = false;
    for (int i = from;; i += step) {
        const TskSkinOfficeItem& item = Item(i);
        if (item.Header())
            headerPassed = true;
        else if (item.Selectable()) {
            if (headerPassed)
                return i;
            found = i;
        }
        if (i == to)
            break;
    }
    return found;
}

void TskSkinOfficeListBox::FindPageUp()
{
    if (FItemIndex < 1)
        return;
    // The layout is refreshed so PageRows measures the current area. From index 9 with 4 rows, the
    // search runs from 8 down to 4, never below 0.
    CalcItemRects();
    const int s = std::min(FItemIndex, Count()) - 1;
    if (s < 0)
        return;
    const int found = FindPage(s, std::max(0, s - PageRows()));
    if (found != -1)
        SetItemIndex(found);
}

void TskSkinOfficeListBox::FindPageDown()
{
    // A page down from no current entry starts at the first entry; the end is capped at the last
    // entry.
    const int s = FItemIndex < 0 ? 0 : FItemIndex + 1;
    if (s >= Count())
        return;
    CalcItemRects();
    const int found = FindPage(s, std::min(Count() - 1, s + PageRows()));
    if (found != -1)
        SetItemIndex(found);
}

void TskSkinOfficeListBox::ChangeSkinData()
{
    TskSkinCustomControl::ChangeSkinData();
    // The disabled text colour comes from the skin's "edit" entry. If there is none, the skin's
    // button shadow colour is used; without any skin the colour is left as it was.
    if (const auto* entry = FindSkinEntryAs<const TskDataSkinEditControl>(SkinData(), "edit"))
        FDisabledFontColor = entry->DisabledFontColor;
    else if (SkinData())
        FDisabledFontColor = SkinData()->SkinColors().cBtnShadow();
    // The bar takes the new skin and is placed again, because the new frame can have other
    // margins.
    if (ScrollBar) {
        ScrollBar->SetSkinData(SkinData());
        AdjustScrollBar();
    }
    CalcItemRects();
    Repaint();
}

TskPopupOfficeListBox::TskPopupOfficeListBox(TComponent* AOwner) : TskSkinOfficeListBox(AOwner)
{
    // csNoDesignVisible is added so the drop-down is not shown in the designer. It starts hidden
    // until Show.
    ControlStyle = ControlStyle + TControlStyle{csAcceptsControls, csNoDesignVisible, csReplicatable};
    SetVisible(false);
}

void TskPopupOfficeListBox::CreateParams(TCreateParams& params)
{
    TskSkinOfficeListBox::CreateParams(params);
    // The style is replaced rather than extended, so the inherited child styles are dropped. The
    // window becomes a parentless popup tool window, which is kept off the taskbar, with a drop
    // shadow.
    params.Style = WS_POPUP | WS_CLIPCHILDREN;
    params.ExStyle = WS_EX_TOOLWINDOW;
    params.WindowClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
    params.WndParent = nullptr;
}

bool TskPopupOfficeListBox::ApplyAlpha()
{
    // Only an owning office combo box and a platform with layered windows give transparency.
    const auto* box = dynamic_cast<const TskSkinCustomOfficeComboBox*>(Owner());
    if (!box || !LayeredWindowsAvailable())
        return false;
    if (ApplyPopupAlpha(Handle(), box->AlphaBlend, box->AlphaBlendAnimation, BYTE(box->AlphaBlendValue), *this))
        fadeAlpha_ = FOldAlphaBlendValue;
    fadeTarget_ = box->AlphaBlendValue;
    // A fade runs only when the box asks for both blending and its animation.
    return box->AlphaBlend && box->AlphaBlendAnimation;
}

void TskPopupOfficeListBox::Show(TPoint Origin)
{
    // The handle must exist before the alpha is applied and before the window is placed.
    HandleNeeded();
    const bool fade = ApplyAlpha();
    // Only the position changes (SWP_NOSIZE), and the popup is shown without taking the
    // activation.
    SetWindowPos(Handle(), HWND_TOP, Origin.X, Origin.Y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    SetVisible(true);
    shadow_.Show(Handle());
    // The timer starts last, so the fade runs while the window is already on screen; Show returns
    // at once.
    if (fade)
        SetTimer(Handle(), kFadeTimer, kFadeStepMs, nullptr);
}

void TskPopupOfficeListBox::FadeStep()
{
    // Each tick adds a fifteenth of the target, at least 1. For a target of 200 the step is 13:
    // from 0 it reaches 195 after 15 ticks, and the 16th is clamped to 200.
    const int step = std::max(1, fadeTarget_ / 15);
    fadeAlpha_ = BYTE(std::min<int>(fadeAlpha_ + step, fadeTarget_));
    SetLayeredWindowAlpha(Handle(), fadeAlpha_);
    // The timer is stopped once the target is reached.
    if (fadeAlpha_ >= fadeTarget_)
        KillTimer(Handle(), kFadeTimer);
}

void TskPopupOfficeListBox::Hide()
{
    // The fade timer is stopped before hiding, so no fade step touches a hidden window.
    if (HandleAllocated())
        KillTimer(Handle(), kFadeTimer);
    shadow_.Hide();
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    SetVisible(false);
}

} // namespace tovrel
