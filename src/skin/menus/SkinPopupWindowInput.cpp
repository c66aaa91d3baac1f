// What a shown level does: the cursor poll, scrolling of a level that shows
// part of its rows, clicks acted on at release, and the menu keys.
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

namespace tovrel {

// Code 1 asks whether rows lie above the shown part, and code 2 whether the last shown row comes
// before the last row; any other code is false. Example: 12 rows with rows 4 to 8 shown (start 4,
// count 5) can scroll both ways.
bool TskSkinPopupWindow::CanScroll(int code) const
{
    if (code == 1)
        return VisibleStartIndex > 0;
    if (code == 2)
        return VisibleStartIndex + VisibleCount - 1 < int(ItemList.size()) - 1;
    return false;
}

void TskSkinPopupWindow::StartScroll()
{
    // Sub-levels opened from this level are closed first, because the rows they hang beside are
    // about to move.
    const int own = ParentMenu->IndexOfWindow(this);
    if (own + 1 < ParentMenu->LevelCount())
        ParentMenu->CloseLevels(own + 1);
    // Disabling and re-enabling restarts the timer, so the first step comes a full interval after
    // the zone is entered.
    scrollTimer_->SetEnabled(false);
    scrollTimer_->SetEnabled(true);
}

void TskSkinPopupWindow::StopScroll()
{
    ScrollCode = 0;
    DrawMarkersNow();
    scrollTimer_->SetEnabled(false);
}

void TskSkinPopupWindow::ScrollTick()
{
    // A tick with no held zone does nothing; the timer keeps running until StopScroll.
    if (ScrollCode == 0)
        return;
    // At either end of the rows the scrolling stops and both arrows are redrawn unlit.
    if (CanScroll(ScrollCode)) {
        if (ScrollCode == 1)
            ScrollUp(false);
        else
            ScrollDown(false);
    } else {
        StopScroll();
    }
}

int TskSkinPopupWindow::GetLastPageStart() const
{
    // This counts the rows from the end that fit between y = kScrollZone and the top of the lower
    // zone. Example: with the items area's bottom at 120 and ten 20-px rows, space goes 110, 90,
    // 70, 50, 30, 10, so five rows fit and the last page starts at row 5.
    int space = NewItemsRect.Bottom - kScrollZone, fitting = 0;
    for (int i = int(ItemList.size()) - 1; i >= 0; --i) {
        space -= ItemList[std::size_t(i)]->Height();
        if (space < kScrollZone)
            break;
        ++fitting;
    }
    return int(ItemList.size()) - fitting;
}

void TskSkinPopupWindow::ScrollUp(bool Wrap)
{
    // With Wrap, going up from the first row jumps to the last page; without it, the top is a
    // stop. The layout and repaint happen either way.
    if (VisibleStartIndex > 0)
        --VisibleStartIndex;
    else if (Wrap)
        VisibleStartIndex = GetLastPageStart();
    ArrangeItems();
    Invalidate();
}

void TskSkinPopupWindow::ScrollDown(bool Wrap)
{
    // With Wrap, going down past the end returns to the first row.
    if (CanScroll(2))
        ++VisibleStartIndex;
    else if (Wrap)
        VisibleStartIndex = 0;
    ArrangeItems();
    Invalidate();
}

void TskSkinPopupWindow::PollCursor()
{
    POINT screen{};
    GetCursorPos(&screen);
    const TPoint p = ScreenToClient(screen);
    // Nothing happens while the pointer stays still, so the poll does not undo a keyboard
    // selection.
    if (p.X == OMX && p.Y == OMY)
        return;
    OMX = p.X;
    OMY = p.Y;
    // Only a pointer directly over this window counts, so another level covering this one does not
    // change its rows.
    if (WindowFromPoint(screen) == Handle()) {
        TrackMouse(p.X, p.Y);
    } else if (Scroll && ScrollCode != 0) {
        // Off the level a held zone no longer scrolls; the timer's ticks do nothing.
        ScrollCode = 0;
        DrawMarkersNow();
    }
}

void TskSkinPopupWindow::TrackMouse(int X, int Y)
{
    const TPoint p = Point(X, Y);
    if (Scroll) {
        const bool inTop = p.Y >= NewItemsRect.Top && p.Y < NewItemsRect.Top + kScrollZone;
        const bool inBottom = p.Y >= NewItemsRect.Bottom - kScrollZone && p.Y < NewItemsRect.Bottom;
        // A zone starts scrolling only when no scroll is running and there are rows in that
        // direction; leaving both zones ends the scroll.
        if (inTop && ScrollCode == 0 && CanScroll(1)) {
            ScrollCode = 1;
            DrawMarkersNow();
            StartScroll();
        } else if (inBottom && ScrollCode == 0 && CanScroll(2)) {
            ScrollCode = 2;
            DrawMarkersNow();
            StartScroll();
        } else if (!inTop && !inBottom && ScrollCode != 0) {
            StopScroll();
        }
    }
    if (ItemList.empty())
        return;
    OldActiveItem = ActiveItem;
    // The first shown row under the pointer becomes active; over no shown row, the previous active
    // row stays.
    for (std::size_t i = 0; i < ItemList.size(); ++i)
        if (ItemList[i]->FVisible && ItemList[i]->ObjectRect.Contains(p)) {
            ActiveItem = int(i);
            break;
        }
    if (ActiveItem >= int(ItemList.size()))
        ActiveItem = -1;
    if (ActiveItem == OldActiveItem) {
        if (ActiveItem == -1)
            return;
        TskSkinMenuItem& item = *ItemList[std::size_t(ActiveItem)];
        // This is the row ShowAt preselected: the pointer's first stay on it clears WaitCommand,
        // and a row with a sub-menu gets a pointer MouseEnter.
        if (item.WaitCommand) {
            item.WaitCommand = false;
            if (item.HasSubMenu())
                item.MouseEnter(false);
        }
        return;
    }
    // Only selectable rows get the leave and enter calls.
    if (OldActiveItem != -1 && ItemList[std::size_t(OldActiveItem)]->Selectable())
        ItemList[std::size_t(OldActiveItem)]->MouseLeave();
    if (ActiveItem != -1 && ItemList[std::size_t(ActiveItem)]->Selectable())
        ItemList[std::size_t(ActiveItem)]->MouseEnter(false);
}

void TskSkinPopupWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    // Clicks act on release. TrackMouse first moves ActiveItem to the release point, and the row
    // is pressed only if it is shown, under the pointer and not a divider.
    TrackMouse(x, y);
    if (button != mbLeft || ActiveItem == -1)
        return;
    TskSkinMenuItem& item = *ItemList[std::size_t(ActiveItem)];
    if (item.FVisible && item.ObjectRect.Contains(Point(x, y)) && item.Kind() != TskMenuItemKind::Divider)
        item.MouseDown();
}

bool TskSkinPopupWindow::IsShownIndex(int index) const
{
    return index >= VisibleStartIndex && index < VisibleStartIndex + VisibleCount;
}

void TskSkinPopupWindow::ChangeActive(int index, bool Kb)
{
    // A row chosen by key past the shown part is scrolled into view.
    if (Scroll && !IsShownIndex(index)) {
        // The start is clamped to the last page start, so a row near the end scrolls into view
        // without leaving space below the last row.
        VisibleStartIndex = std::min(index, GetLastPageStart());
        ArrangeItems();
        Invalidate();
    }
    if (index == ActiveItem)
        return;
    const int old = ActiveItem;
    ActiveItem = index;
    // The new row enters before the old row leaves.
    ItemList[std::size_t(index)]->MouseEnter(Kb);
    if (old != -1 && old != index)
        ItemList[std::size_t(old)]->MouseLeave();
}

void TskSkinPopupWindow::SelectNextItem()
{
    const int count = int(ItemList.size());
    // Moving on from the last shown row scrolls one row (from the end, back to the top).
    const auto scrollFrom = [this](int index) {
        if (Scroll && ScrollCode == 0 && index == VisibleStartIndex + VisibleCount - 1)
            ScrollDown(true);
    };
    // Both the current row and each skipped row scroll the view when they are the last shown one,
    // which keeps the next active row in sight. From the last row the search starts over at row 0.
    // If no row from the start onward is selectable, the active row stays.
    scrollFrom(ActiveItem);
    int start = ActiveItem + 1;
    if (ActiveItem == -1 || start >= count)
        start = 0;
    for (int i = start; i < count; ++i) {
        if (ItemList[std::size_t(i)]->Selectable()) {
            ChangeActive(i, true);
            return;
        }
        scrollFrom(i);
    }
}

void TskSkinPopupWindow::SelectPriorItem()
{
    const int count = int(ItemList.size());
    // From the first shown row the view scrolls up one row, and from the top it wraps to the last
    // page.
    if (Scroll && ScrollCode == 0 && ActiveItem == VisibleStartIndex)
        ScrollUp(true);
    int start = ActiveItem - 1;
    // With no active row, or from row 0, the search starts at the last row; it does not go past
    // row 0.
    if (ActiveItem == -1 || start < 0)
        start = count - 1;
    for (int i = start; i >= 0; --i) {
        if (ItemList[std::size_t(i)]->Selectable()) {
            ChangeActive(i, true);
            return;
        }
    }
}

void TskSkinPopupWindow::CloseChildLevels()
{
    const int own = ParentMenu->IndexOfWindow(this);
    if (own + 1 < ParentMenu->LevelCount())
        ParentMenu->CloseLevels(own + 1);
    // Down marks a row whose sub-menu level was open.
    for (auto& item : ItemList)
        if (item->Down) {
            item->Down = false;
            // A frame strip that does not play backward starts over at once.
            if (item->EnableAnimation() && !item->MI->InActiveAnimation) {
                item->CurrentFrame = 0;
                DrawItemNow(*item);
            } else {
                item->RedrawItem();
            }
        }
}

bool TskSkinPopupWindow::FindAccelItem(int CharCode)
{
    for (std::size_t i = 0; i < ItemList.size(); ++i) {
        TskSkinMenuItem& item = *ItemList[i];
        // Rows match whether enabled or not. The matching row is entered before the old row
        // leaves, and then it is pressed.
        if (!IsAccel(WORD(CharCode), item.MenuItem->Caption()))
            continue;
        const int old = ActiveItem;
        item.MouseEnter(false);
        ActiveItem = int(i);
        if (old != -1 && old != int(i))
            ItemList[std::size_t(old)]->MouseLeave();
        item.MouseDown();
        return true;
    }
    return false;
}

void TskSkinPopupWindow::PopupKeyDown(int CharCode)
{
    // A hidden level ignores keys, and an accelerator match ends the handling before any
    // navigation key is looked at.
    if (!Visible() || FindAccelItem(CharCode))
        return;
    TskSkinMenu& engine = *ParentMenu;
    switch (CharCode) {
    case VK_RETURN:
        if (ActiveItem != -1)
            ItemList[std::size_t(ActiveItem)]->MouseDown();
        break;
    case VK_LEFT:
    case VK_ESCAPE:
        // Left and Escape act on the engine's top level, whichever level gets the key. With two or
        // more levels, the top one closes and its parent row loses the Down mark. Left on a single
        // level does nothing; Escape closes every level.
        if (engine.LevelCount() >= 2) {
            TskSkinPopupWindow& below = *engine.Level(engine.LevelCount() - 2);
            if (below.ActiveItem != -1) {
                below.ItemList[std::size_t(below.ActiveItem)]->Down = false;
                below.ItemList[std::size_t(below.ActiveItem)]->RedrawItem();
            }
            engine.CloseLevels(engine.LevelCount() - 1);
        } else if (CharCode == VK_ESCAPE) {
            engine.CloseLevels(0);
        }
        break;
    case VK_RIGHT:
        // Right presses the active row only when that row has a sub-menu.
        if (ActiveItem != -1 && ItemList[std::size_t(ActiveItem)]->HasSubMenu())
            ItemList[std::size_t(ActiveItem)]->MouseDown();
        break;
    case VK_DOWN: SelectNextItem(); break;
    case VK_UP: SelectPriorItem(); break;
    default: break;
    }
}

} // namespace tovrel
