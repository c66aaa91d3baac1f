/*
 * A tab control is emulated in-process. Captions live in a string list, and the TCM_* messages are
 * answered from that list and from a layout recomputed on each call, with nothing cached. TabSize
 * measures one tab, RowStarts breaks the tabs into rows when multi-line, TabSpan places a tab
 * along its row, and TabRect and AdjustRect turn this into tab rectangles and the page area.
 * Selection by mouse or key goes through SelectByUser. It sends TCN_SELCHANGING and TCN_SELCHANGE,
 * which the CN_NOTIFY case turns into OnChanging and OnChange. TCM_SETCURSEL from code changes
 * selection without them.
 */
#include "platform/ctrls/TabControl.h"

#include "platform/ctrls/ControlNotify.h"
#include "platform/ctrls/TextMeasure.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/CustomControls.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"

#include <algorithm>
#include <vector>

namespace tovrel {

namespace {
constexpr int kTabPadding = 6; // each side of a tab's caption
constexpr int kFrame = 4;      // the page frame on the sides without tabs
constexpr int kEdgeGap = 2;    // between the control's edge and the tabs, both ways
} // namespace

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner), tabs_(std::make_unique<TStringList>())
{
    // Any edit of the captions checks the selection again and redoes the layout.
    tabs_->OnChange = [this](TObject*) { TabsChanged(); };
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
    ControlStyle.Include(csAcceptsControls);
}

TCustomTabControl::~TCustomTabControl()
{
    Destroying();
    DestroyHandle();
}

TCanvas* TCustomTabControl::Canvas()
{
    // The canvas is made on first use. DestroyWnd frees its device handle before the window goes.
    if (!canvas_)
        canvas_ = std::make_unique<TControlCanvas>(*this);
    return canvas_.get();
}

void TCustomTabControl::DestroyWnd()
{
    if (canvas_)
        canvas_->FreeHandle();
    TWinControl::DestroyWnd();
}

void TCustomTabControl::TabsChanged()
{
    // After the selected last tab is deleted, selection moves to the new last tab. An empty list
    // gives -1, since Count()-1 is -1. A list gaining its first tab while nothing is selected
    // selects tab 0. For example, 3 tabs with index 2 and one deleted gives index 1.
    if (tabIndex_ >= tabs_->Count())
        tabIndex_ = tabs_->Count() - 1;
    if (tabIndex_ < 0 && tabs_->Count() > 0)
        tabIndex_ = 0;
    firstVisible_ = std::clamp(firstVisible_, 0, std::max(0, tabs_->Count() - 1));
    Realign();
    Invalidate();
}

int TCustomTabControl::TabIndex()
{
    // Reading through TCM_GETCURSEL keeps the property and the message in agreement.
    return int(Perform(TCM_GETCURSEL, 0, 0));
}

void TCustomTabControl::SetTabIndex(int index)
{
    Perform(TCM_SETCURSEL, WPARAM(index), 0);
}

void TCustomTabControl::SetTabPosition(TTabPosition value)
{
    tabPosition_ = value;
    Realign();
    Invalidate();
}

void TCustomTabControl::SetMultiLine(bool value)
{
    multiLine_ = value;
    if (multiLine_)
        firstVisible_ = 0;
    Realign();
    Invalidate();
}

void TCustomTabControl::SetTabHeight(int value)
{
    tabHeight_ = std::max(0, value);
    // Layout reads itemWidth_ and itemHeight_, which only TCM_SETITEMSIZE sets. Both sizes are
    // packed into 16-bit halves.
    Perform(TCM_SETITEMSIZE, 0, MAKELPARAM(tabWidth_, tabHeight_));
}

void TCustomTabControl::SetTabWidth(int value)
{
    tabWidth_ = std::max(0, value);
    Perform(TCM_SETITEMSIZE, 0, MAKELPARAM(tabWidth_, tabHeight_));
}

void TCustomTabControl::SetImages(TCustomImageList* images)
{
    images_ = images;
    Invalidate();
}

void TCustomTabControl::SetHotTrack(bool value)
{
    hotTrack_ = value;
    // A hot tab from before the switch is forgotten, so no stale highlight is drawn.
    hotTab_ = -1;
    Invalidate();
}

void TCustomTabControl::SetOwnerDraw(bool value)
{
    ownerDraw_ = value;
    Invalidate();
}

void TCustomTabControl::SetRaggedRight(bool value)
{
    raggedRight_ = value;
    Invalidate();
}

void TCustomTabControl::SetScrollOpposite(bool value)
{
    scrollOpposite_ = value;
    Realign();
    Invalidate();
}

void TCustomTabControl::TrackHot(int x, int y)
{
    // With hot tracking off the hot tab is always -1. The control repaints only when the hot tab
    // changes.
    const int hot = hotTrack_ ? IndexOfTabAt(x, y) : -1;
    if (hot != hotTab_) {
        hotTab_ = hot;
        Invalidate();
    }
}

int TCustomTabControl::GetImageIndex(int tabIndex)
{
    // With an image list, tab i shows image i.
    return images_ ? tabIndex : -1;
}

bool TCustomTabControl::CanChange()
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change()
{
    if (OnChange)
        OnChange(this);
}

int TCustomTabControl::StripThickness()
{
    // A set item height wins. Otherwise the thicker of the line height plus 6 and the image height
    // plus 6 is used. For example, a 13 px line and 16 px images give max(19, 22) = 22.
    if (itemHeight_ > 0)
        return itemHeight_;
    const int text = TTextMeasure(*Font()).LineHeight() + 6;
    return std::max(text, images_ ? images_->Height() + 6 : 0);
}

TSize TCustomTabControl::TabSize(int index)
{
    const bool vertical = tabPosition_ == tpLeft || tabPosition_ == tpRight;
    int length = itemWidth_;
    if (length <= 0) {
        // Without a fixed width, the length is the caption width plus padding on both sides, plus
        // the image width and 3 when an image is shown. A 40 px caption without images gives 52.
        length = TTextMeasure(*Font()).Width(tabs_->Strings(index)) + 2 * kTabPadding;
        if (images_ && GetImageIndex(index) >= 0)
            length += images_->Width() + 3;
    }
    // For tabs on the left or right, length runs down the strip, so cx and cy swap.
    return vertical ? TSize{StripThickness(), length} : TSize{length, StripThickness()};
}

int TCustomTabControl::RowCount()
{
    return multiLine_ ? int(RowStarts().size()) : 1;
}

int TCustomTabControl::StripRoom()
{
    const bool vertical = tabPosition_ == tpLeft || tabPosition_ == tpRight;
    // This is the client length along the tab edge, less the edge gap at both ends.
    return (vertical ? ClientHeight() : ClientWidth()) - 2 * kEdgeGap;
}

std::vector<int> TCustomTabControl::RowStarts()
{
    // Multi-line: tabs fill a row along the strip, then start the next.
    const bool vertical = tabPosition_ == tpLeft || tabPosition_ == tpRight;
    const int room = StripRoom();
    // The result holds the first index of each row and always has at least {0}, even with no tabs.
    // A tab longer than the room still opens a row of its own, since a row breaks only after it
    // holds something. For example, room 100 and lengths 40, 40, 40 give {0, 2}.
    std::vector<int> starts{0};
    int along = 0;
    for (int i = 0; i < tabs_->Count(); ++i) {
        const int length = vertical ? TabSize(i).cy : TabSize(i).cx;
        if (along > 0 && along + length > room) {
            starts.push_back(i);
            along = 0;
        }
        along += length;
    }
    return starts;
}

std::pair<int, int> TCustomTabControl::TabSpan(int index, int rowStart, int rowEnd, bool fillRow)
{
    const bool vertical = tabPosition_ == tpLeft || tabPosition_ == tpRight;
    auto length = [&](int i) { return vertical ? TabSize(i).cy : TabSize(i).cx; };
    // The result pairs the offset from the control's edge with the length along the strip. The
    // offset starts after the edge gap and adds each earlier tab of the row.
    int along = kEdgeGap;
    for (int i = rowStart; i < index; ++i)
        along += length(i);
    int own = length(index);
    if (fillRow) {
        // The row's spare room goes to its tabs alike, the remainder to the last.
        int used = 0;
        for (int i = rowStart; i < rowEnd; ++i)
            used += length(i);
        // For example, room 100 and a row of lengths 30, 30, 25 give used 85, extra 15 and count
        // 3. Tab 2 then starts at 2+60+2*5=72 and is 25+5+0=30 long.
        const int count = rowEnd - rowStart, extra = std::max(0, StripRoom() - used);
        along += (index - rowStart) * (extra / count);
        own += extra / count + (index == rowEnd - 1 ? extra % count : 0);
    }
    return {along, own};
}

int TCustomTabControl::SelectedRow(const std::vector<int>& starts)
{
    // With no selection the last row counts as selected.
    if (tabIndex_ < 0)
        return int(starts.size()) - 1;
    // upper_bound finds the first row starting after the selected tab, and the row before it holds
    // the tab. For example, starts {0,2,5} and tab 3 give row 1.
    return int(std::upper_bound(starts.begin(), starts.end(), tabIndex_) - starts.begin()) - 1;
}

int TCustomTabControl::RowsOnTabSide()
{
    if (!multiLine_)
        return 1;
    const std::vector<int> starts = RowStarts();
    // With ScrollOpposite, rows up to and including the selected row stay on the tab side; later
    // rows go to the opposite edge.
    return scrollOpposite_ ? SelectedRow(starts) + 1 : int(starts.size());
}

TTabPosition TCustomTabControl::TabSide(int index)
{
    if (!multiLine_ || !scrollOpposite_)
        return tabPosition_;
    const std::vector<int> starts = RowStarts();
    const int row = int(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
    if (row <= SelectedRow(starts))
        return tabPosition_;
    // Rows after the selected row go to the opposite edge. tpTop takes the default case and
    // becomes tpBottom.
    switch (tabPosition_) {
    case tpBottom: return tpTop;
    case tpLeft: return tpRight;
    case tpRight: return tpLeft;
    default: return tpBottom;
    }
}

TRect TCustomTabControl::TabRect(int index)
{
    const int first = multiLine_ ? 0 : firstVisible_;
    // In single-line mode, tabs before firstVisible_ are scrolled away and get an empty rectangle.
    // Single-line tabs are placed from firstVisible_, since rowStart starts there.
    if (index < first || index >= tabs_->Count())
        return Rect(0, 0, 0, 0);
    const bool vertical = tabPosition_ == tpLeft || tabPosition_ == tpRight;
    // The row of the tab and where that row begins; row 0 lies farthest from
    // the page. A row ScrollOpposite moves keeps that order on the other side.
    int row = 0, rowStart = first, rowEnd = tabs_->Count(), rowsAcross = 0;
    bool fillRow = false;
    if (multiLine_) {
        const std::vector<int> starts = RowStarts();
        row = int(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
        rowStart = starts[std::size_t(row)];
        rowEnd = std::size_t(row) + 1 < starts.size() ? starts[std::size_t(row) + 1] : tabs_->Count();
        // Spare room is shared only in multi-line mode with more than one row and RaggedRight off.
        fillRow = !raggedRight_ && starts.size() > 1;
        // A moved row is counted from the far end, so the last row lies next to the opposite edge.
        // For example, with 4 rows and selected row 1, row 3 gets 0 and row 2 gets 1.
        rowsAcross = scrollOpposite_ && row > SelectedRow(starts) ? int(starts.size()) - 1 - row : row;
    }
    const auto [along, length] = TabSpan(index, rowStart, rowEnd, fillRow);
    const TSize size = TabSize(index);
    const int thick = vertical ? size.cx : size.cy;
    // across is the distance in from the tab's edge: the gap, plus one strip thickness per row
    // between the tab and that edge.
    const int across = kEdgeGap + rowsAcross * thick;
    const TRect client = ClientRect();
    switch (TabSide(index)) {
    case tpBottom: return Rect(along, client.Bottom - across - thick, along + length, client.Bottom - across);
    case tpLeft: return Rect(across, along, across + thick, along + length);
    case tpRight: return Rect(client.Right - across - thick, along, client.Right - across, along + length);
    default: return Rect(along, across, along + length, across + thick);
    }
}

void TCustomTabControl::AdjustRect(bool larger, TRect& rect)
{
    // Display area: the frame on three sides; on the fourth the gap, the rows
    // of tabs and the frame. Rows ScrollOpposite moved take the opposite side.
    const bool any = tabs_->Count() > 0;
    const int rows = RowCount(), nearRows = any ? RowsOnTabSide() : 0;
    const int strip = any ? kEdgeGap + nearRows * StripThickness() : 0;
    const int far = any && rows > nearRows ? kEdgeGap + (rows - nearRows) * StripThickness() : 0;
    int left = kFrame, top = kFrame, right = kFrame, bottom = kFrame;
    switch (tabPosition_) {
    case tpBottom:
        bottom += strip;
        top += far;
        break;
    case tpLeft:
        left += strip;
        right += far;
        break;
    case tpRight:
        right += strip;
        left += far;
        break;
    default:
        top += strip;
        bottom += far;
        break;
    }
    // larger reverses the signs, growing a display area back out to the full rectangle.
    const int sign = larger ? -1 : 1;
    rect.Left += sign * left;
    rect.Top += sign * top;
    rect.Right -= sign * right;
    rect.Bottom -= sign * bottom;
}

TRect TCustomTabControl::DisplayRect()
{
    TRect r = ClientRect();
    AdjustRect(false, r);
    return r;
}

void TCustomTabControl::AdjustClientRect(TRect& rect) const
{
    // Child controls are aligned inside the display area. DisplayRect is not const, hence the
    // cast.
    rect = const_cast<TCustomTabControl*>(this)->DisplayRect();
}

int TCustomTabControl::IndexOfTabAt(int x, int y)
{
    // This goes through TCM_HITTEST, which gives -1 outside every tab.
    TCHITTESTINFO info;
    info.pt = Point(x, y);
    return int(Perform(TCM_HITTEST, 0, ToLParam(&info)));
}

LRESULT TCustomTabControl::SendNotify(int code)
{
    NMHDR nm;
    return SendReflectedNotify(*this, code, nm);
}

bool TCustomTabControl::SelectByUser(int index)
{
    // An index outside the tabs, or the tab already selected, is refused without any notification.
    if (index < 0 || index >= tabs_->Count() || index == tabIndex_)
        return false;
    // A nonzero answer, set in the CN_NOTIFY case from OnChanging, vetoes the change.
    if (SendNotify(TCN_SELCHANGING) != 0)
        return false;
    tabIndex_ = index;
    Invalidate();
    // Which rows sit on the opposite edge, and so the page area, depends on the selected row.
    if (scrollOpposite_ && multiLine_)
        Realign();
    SendNotify(TCN_SELCHANGE);
    return true;
}

bool TCustomTabControl::HandleTabMessage(TMessage& message)
{
    const WPARAM w = message.WParam;
    const LPARAM l = message.LParam;
    LRESULT& result = message.Result;
    const int index = int(w);
    switch (message.Msg) {
    case TCM_GETITEMCOUNT: result = tabs_->Count(); return true;
    case TCM_GETCURSEL: result = tabIndex_; return true;
    case TCM_SETCURSEL: {
        // Set by code: no notification.
        const int old = tabIndex_;
        // -1 clears the selection; any other index outside the tabs leaves the selection as it
        // was. The previous index is returned either way.
        if (index >= -1 && index < tabs_->Count()) {
            tabIndex_ = index;
            Invalidate();
            Realign();
        }
        result = old;
        return true;
    }
    case TCM_GETITEMRECT:
        if (index < 0 || index >= tabs_->Count() || !l) {
            result = 0;
            return true;
        }
        *FromLParam<RECT>(l) = TabRect(index);
        result = 1;
        return true;
    case TCM_ADJUSTRECT:
        if (l) {
            TRect r = *FromLParam<RECT>(l);
            AdjustRect(w != 0, r);
            *FromLParam<RECT>(l) = r;
        }
        return true;
    case TCM_SETITEMSIZE: {
        // The old size is returned packed. A zero width or height falls back to the measured
        // sizes, since TabSize and StripThickness use them only when positive.
        result = MAKELRESULT(itemWidth_, itemHeight_);
        itemWidth_ = LOWORD(ULONG_PTR(l));
        itemHeight_ = HIWORD(ULONG_PTR(l));
        Realign();
        Invalidate();
        return true;
    }
    case TCM_HITTEST: {
        auto* info = FromLParam<TCHITTESTINFO>(l);
        result = -1;
        if (!info)
            return true;
        info->flags = TCHT_NOWHERE;
        // Only visible tabs are scanned, and the first one containing the point wins.
        for (int i = multiLine_ ? 0 : firstVisible_; i < tabs_->Count(); ++i)
            if (TabRect(i).Contains(info->pt)) {
                info->flags = TCHT_ONITEM;
                result = i;
                break;
            }
        return true;
    }
    case TCM_SETIMAGELIST: result = 0; return true; // images come from Images
    case TCM_DELETEITEM:
        result = index >= 0 && index < tabs_->Count();
        if (result)
            tabs_->Delete(index);
        return true;
    case TCM_DELETEALLITEMS:
        tabs_->Clear();
        result = 1;
        return true;
    default: return false;
    }
}

void TCustomTabControl::WndProc(TMessage& message)
{
    if (message.Msg == WM_MOUSEMOVE) {
        const TPoint p = PointFromLParam(message.LParam);
        TrackHot(p.X, p.Y);
    } else if (message.Msg == CM_MOUSELEAVE) {
        TrackHot(-1, -1);
    }
    // The tab under the press is selected before the press reaches OnMouseDown.
    if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) {
        const TPoint p = PointFromLParam(message.LParam);
        const int index = IndexOfTabAt(p.X, p.Y);
        if (index >= 0) {
            // Focus is taken even when OnChanging then vetoes the selection.
            if (CanFocus() && HandleAllocated())
                ::tovrel::SetFocus(Handle());
            SelectByUser(index);
        }
    }
    TWinControl::WndProc(message);
}

void TCustomTabControl::DefaultHandler(TMessage& message)
{
    if (HandleTabMessage(message))
        return;
    switch (message.Msg) {
    case WM_HSCROLL:
        // Only SB_THUMBPOSITION scrolls. The position in the high word is capped to fit an int and
        // clamped to the existing tabs. Other scroll codes are swallowed, not passed on.
        if (LOWORD(message.WParam) == SB_THUMBPOSITION) {
            firstVisible_ =
                std::clamp(int(std::min<WPARAM>(message.WParam >> 16, 0x7FFFFFFF)), 0, std::max(0, tabs_->Count() - 1));
            Invalidate();
        }
        return;
    // Arrow keys go to the control instead of the dialog's navigation.
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS; return;
    case WM_KEYDOWN: {
        const WORD key = WORD(message.WParam);
        // Arrows stop at either end, because SelectByUser refuses an index outside the tabs.
        if (key == VK_LEFT || key == VK_UP)
            SelectByUser(tabIndex_ - 1);
        else if (key == VK_RIGHT || key == VK_DOWN)
            SelectByUser(tabIndex_ + 1);
        else if (key == VK_TAB && GetKeyState(VK_CONTROL) < 0 && tabs_->Count() > 0)
            SelectByUser((tabIndex_ + (GetKeyState(VK_SHIFT) < 0 ? tabs_->Count() - 1 : 1)) % tabs_->Count());
        return;
    }
    case CN_NOTIFY: {
        const auto* nm = FromLParam<const NMHDR>(message.LParam);
        if (!nm)
            return;
        // These are the notifications SelectByUser sends; a nonzero result vetoes the change.
        if (nm->code == TCN_SELCHANGING)
            message.Result = !CanChange();
        else if (nm->code == TCN_SELCHANGE)
            Change();
        return;
    }
    default: break;
    }
    TWinControl::DefaultHandler(message);
}

} // namespace tovrel
