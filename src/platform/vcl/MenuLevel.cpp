// A menu level's rows, drawing and window. The window is a captionless tool
// popup, so the window layer never activates it and the focus stays where it was.
#include "platform/vcl/MenuLevel.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/Paint.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"

#include <algorithm>

namespace tovrel {

namespace {

// A row's right edge is fixed by LayOut only after every row's width has been measured.
constexpr const char* kLevelClass = "TMenuLevel";
constexpr int kBorder = 3;
constexpr int kRowHeight = 20;
constexpr int kLineHeight = 8;
constexpr int kTextLeft = 22;  // room for the check mark
constexpr int kTextRight = 22; // room for the submenu arrow
constexpr int kShortCutGap = 20;

// Both measuring and painting use this one stock font, so the widths LayOut measures match what
// Paint draws.
HFONT MenuFont()
{
    return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// DT_CALCRECT only measures, on a zero rectangle. With format 0 the '&' marks are processed, so
// they add no width; shortcut text passes DT_NOPREFIX.
int TextWidth(HDC dc, const std::string& text, UINT format)
{
    RECT r{0, 0, 0, 0};
    DrawText(dc, text, &r, format | DT_SINGLELINE | DT_CALCRECT);
    return r.Width();
}

// The function-local static registers the class once per process; a failed registration is not
// reported.
void RegisterLevelClass()
{
    static const bool kRegistered = [] {
        WNDCLASSEX wc{};
        wc.lpfnWndProc = TMenuLevel::WindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kLevelClass;
        return RegisterClassEx(&wc) != 0;
    }();
    (void)kRegistered;
}

// A span that runs past high is moved to end at flippedEnd, or slid just inside when flippedEnd is
// kSlideInside, and is then clamped to [low, high - length]. For example, start 1900, length 200,
// flippedEnd 1800 and high 1920 give 1600. When length exceeds the whole range, low wins.
int FitSpan(int start, int length, int flippedEnd, int low, int high)
{
    if (start + length > high)
        start = flippedEnd == kSlideInside ? high - length : flippedEnd - length;
    return std::max(low, std::min(start, high - length));
}

} // namespace

// Hidden, disabled and separator rows can never become hot.
bool MenuItemSelectable(const TMenuItem* item)
{
    return item->Visible() && item->Enabled() && !item->IsLine();
}

// The work area of the monitor nearest the point bounds both axes. If the monitor info can't be
// read, the point is used unchanged.
TPoint PlaceMenuLevel(TPoint at, TSize size, int rightWhenFlipped, int bottomWhenFlipped)
{
    MONITORINFO info;
    if (!GetMonitorInfo(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info))
        return at;
    const TRect work = info.rcWork;
    return {FitSpan(at.X, size.cx, rightWhenFlipped, work.Left, work.Right),
            FitSpan(at.Y, size.cy, bottomWhenFlipped, work.Top, work.Bottom)};
}

TMenuLevel::TMenuLevel(TMenuLevelHost& host) : host_(host) {}

TMenuLevel::~TMenuLevel()
{
    DetachWindow();
}

// Clearing the user data first makes WindowProc pass the capture loss and WM_DESTROY that follow
// straight to DefWindowProc, so the host hears nothing.
void TMenuLevel::DetachWindow()
{
    if (!window_)
        return;
    // The menu may be gone already: the window's last notices must not reach the host.
    SetWindowLongPtr(window_, GWLP_USERDATA, 0);
    if (GetCapture() == window_)
        ReleaseCapture();
    DestroyWindow(window_);
    window_ = nullptr;
}

LRESULT TMenuLevel::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before Show stores the pointer, such as those sent during
    // CreateWindowEx, find it null and get default handling.
    auto* level = reinterpret_cast<TMenuLevel*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!level)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    // Refusing activation on a click keeps the focus and active window where they were.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        level->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        // Positions are handed on in screen coordinates, so the host can test every level's
        // rectangle with ItemAt.
        POINT screen = PointFromLParam(lParam);
        ClientToScreen(hwnd, &screen);
        level->host_.LevelMouse(*level, message, screen);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture; losing the capture to any other window
        // cancels the menu.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            level->host_.LevelCancelled(*level);
        return 0;
    case WM_ACTIVATEAPP:
        // wParam is zero when the application is being deactivated.
        if (!wParam)
            level->host_.LevelCancelled(*level);
        return 0;
    case WM_DESTROY:
        // Gone with its owner: made again on the next Show.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        // With window_ null, Shown reports false and the next Show creates a new window.
        level->window_ = nullptr;
        level->host_.LevelCancelled(*level);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Hidden items get no row, separators are kLineHeight tall, and every row shares the width of the
// widest caption plus the widest shortcut. For example, captions 80 px wide and a 50 px shortcut
// give inner = 22 + 80 + 20 + 50 + 22 = 194 and a width of 200. Rows for an item, a separator and
// an item give a height of 3 + 20 + 8 + 20 + 3 = 54.
void TMenuLevel::LayOut(TMenuItem& parent)
{
    parent_ = &parent;
    rows_.clear();
    hot_ = -1;
    // Measuring uses a screen DC because the level may have no window yet.
    HDC dc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, ToGdiObj(MenuFont()));
    int textWidth = 0, shortCutWidth = 0, y = kBorder;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible())
            continue;
        const int height = item->IsLine() ? kLineHeight : kRowHeight;
        rows_.push_back({item, {kBorder, y, 0, y + height}});
        y += height;
        if (!item->IsLine()) {
            textWidth = std::max(textWidth, TextWidth(dc, item->Caption(), 0));
            shortCutWidth = std::max(shortCutWidth, TextWidth(dc, ShortCutToText(item->ShortCut()), DT_NOPREFIX));
        }
    }
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    // The shortcut column and its gap are added only when some item has shortcut text.
    const int inner = kTextLeft + textWidth + (shortCutWidth ? kShortCutGap + shortCutWidth : 0) + kTextRight;
    for (TRow& row : rows_)
        row.Bounds.Right = kBorder + inner;
    size_ = {inner + 2 * kBorder, y + kBorder};
    if (window_)
        InvalidateRect(window_, nullptr, 0);
}

// A window whose owner differs from the requested one is destroyed and made anew under the new
// owner.
void TMenuLevel::Show(HWND owner, TPoint screen)
{
    if (window_ && GetWindow(window_, GW_OWNER) != owner)
        DetachWindow();
    if (!window_) {
        RegisterLevelClass();
        // The window starts with zero size; SetWindowPos below gives it its position and size.
        window_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kLevelClass, "", WS_POPUP, 0, 0, 0, 0, owner,
                                 nullptr, nullptr, nullptr);
        SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    SetWindowPos(window_, HWND_TOPMOST, screen.X, screen.Y, size_.cx, size_.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(window_, nullptr, 0);
}

// Opens to the right of the parent level, with the first row level with the parent's row. If it
// doesn't fit, it ends at the parent's left edge, or rises to end at the row's bottom. parent_
// must be set by LayOut and the parent level must be shown, or the row rectangle is empty.
void TMenuLevel::ShowBeside(const TMenuLevel& parentLevel, HWND owner)
{
    const TRect outer = parentLevel.ScreenRect(), row = parentLevel.RowScreenRect(parent_);
    Show(owner, PlaceMenuLevel({outer.Right, row.Top - kBorder}, size_, outer.Left, row.Bottom + kBorder));
}

void TMenuLevel::Hide()
{
    hot_ = -1;
    if (window_)
        ShowWindow(window_, SW_HIDE);
}

bool TMenuLevel::Shown() const
{
    return window_ && IsWindowVisible(window_);
}

TRect TMenuLevel::ScreenRect() const
{
    RECT r{};
    if (!Shown() || !GetWindowRect(window_, &r))
        return {};
    return r;
}

// Borders and the area outside the window give null. Separator rows return their item, so callers
// must check MenuItemSelectable.
TMenuItem* TMenuLevel::ItemAt(TPoint screen) const
{
    const TRect bounds = ScreenRect();
    if (!bounds.Contains(screen))
        return nullptr;
    const TPoint client{screen.X - bounds.Left, screen.Y - bounds.Top};
    for (const TRow& row : rows_)
        if (row.Bounds.Contains(client))
            return row.Item;
    return nullptr;
}

TRect TMenuLevel::RowScreenRect(const TMenuItem* item) const
{
    const int row = RowOf(item);
    const TRect bounds = ScreenRect();
    if (row < 0 || bounds.IsEmpty())
        return {};
    const TRect& r = rows_[std::size_t(row)].Bounds;
    return Bounds(r.Left + bounds.Left, r.Top + bounds.Top, r.Width(), r.Height());
}

int TMenuLevel::RowOf(const TMenuItem* item) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Item == item)
            return int(i);
    return -1;
}

TMenuItem* TMenuLevel::HotItem() const
{
    return hot_ >= 0 ? rows_[std::size_t(hot_)].Item : nullptr;
}

void TMenuLevel::SetHotItem(const TMenuItem* item)
{
    SetHot(item ? RowOf(item) : -1);
}

// A row that can't be selected clears the hot row instead. Repainting happens only when the hot
// row actually changes.
void TMenuLevel::SetHot(int row)
{
    if (row >= 0 && !MenuItemSelectable(rows_[std::size_t(row)].Item))
        row = -1;
    if (row == hot_)
        return;
    hot_ = row;
    if (window_)
        InvalidateRect(window_, nullptr, 0);
}

// The double modulo keeps negative steps in range. For example, with 5 rows and no hot row, step
// -1 starts at 5 and tries row 4 first. If no row is selectable, the hot row stays as it was.
void TMenuLevel::MoveHot(int step)
{
    const int count = int(rows_.size());
    const int start = hot_ >= 0 ? hot_ : step > 0 ? -1 : count;
    for (int n = 1; n <= count; ++n) {
        const int i = ((start + step * n) % count + count) % count;
        if (MenuItemSelectable(rows_[std::size_t(i)].Item)) {
            SetHot(i);
            return;
        }
    }
}

// The search starts after the hot row and wraps, so repeated presses cycle through matches. For
// example, with hot_ = 2 and 4 rows it visits 3, 0, 1, 2; with no hot row (-1) it starts at 0.
std::vector<TMenuItem*> TMenuLevel::AccelItems(WORD key) const
{
    std::vector<TMenuItem*> found;
    const int count = int(rows_.size());
    for (int n = 1; n <= count; ++n) {
        TMenuItem* item = rows_[std::size_t((hot_ + n + count) % count)].Item;
        if (MenuItemSelectable(item) && IsAccel(key, item->Caption()))
            found.push_back(item);
    }
    return found;
}

void TMenuLevel::Paint(HDC dc) const
{
    RECT whole{0, 0, size_.cx, size_.cy};
    FillRect(dc, &whole, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &whole, EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(dc, ToGdiObj(MenuFont()));
    // A transparent background lets the text sit on the highlight fill.
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        PaintRow(dc, rows_[i], int(i) == hot_);
    SelectObject(dc, oldFont);
}

void TMenuLevel::PaintRow(HDC dc, const TRow& row, bool hot) const
{
    const TMenuItem* item = row.Item;
    RECT r = row.Bounds;
    if (item->IsLine()) {
        // The etched line is drawn 2 px high at the middle of the separator row.
        RECT line{r.Left + 1, r.Top + kLineHeight / 2 - 1, r.Right - 1, r.Top + kLineHeight / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    if (hot)
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Grey for disabled takes priority over the highlight colour.
    SetTextColor(dc, GetSysColor(!item->Enabled() ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    if (item->Checked()) {
        RECT mark{r.Left, r.Top, r.Left + kTextLeft, r.Bottom};
        DrawText(dc, item->RadioItem() ? "●" : "✓", &mark, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    RECT text{r.Left + kTextLeft, r.Top, r.Right - kTextRight, r.Bottom};
    DrawText(dc, item->Caption(), &text, DT_SINGLELINE | DT_VCENTER);
    // The shortcut is drawn right-aligned in the same rectangle as the caption, without '&'
    // processing.
    DrawText(dc, ShortCutToText(item->ShortCut()), &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if (item->Count() > 0) {
        RECT arrow{r.Right - kTextRight, r.Top, r.Right, r.Bottom};
        DrawText(dc, "▸", &arrow, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
}

} // namespace tovrel
