/*
 * An image grid menu. TskSkinImagesMenu holds the items and settings and creates a
 * TskSkinImagesMenuPopupWindow for each popup. The window lays the items out in cells, sizes
 * itself to the skin's popup picture or a plain frame, and places itself in a monitor work area.
 * It then keeps input through the mouse capture and a hook on the application's messages. Closing
 * runs Hide, then Abandon (hide, unhook, release the capture, post CM_RELEASE), then the menu's
 * CloseUp, which fires the close, click and change events. A shared alive flag lets code notice
 * when an event handler frees the menu.
 */
#include "skin/menus/SkinImagesMenu.h"
#include "skin/menus/MenuItemHint.h"

#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/ImageList.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/draw/MonitorAreas.h"
#include "skin/menus/MenuMessageHook.h"
#include "skin/menus/MenuSkinParts.h"
#include "skin/menus/PopupFade.h"
#include "skin/menus/PopupWindowLook.h"
#include "skin/menus/SkinMenu.h"

#include <algorithm>

namespace tovrel {

namespace {

constexpr TColor kHotFill = TColor(0xD2BDB6), kDownFill = TColor(0xB59385), kFrame = TColor(0x800000);
// A cell is the image size plus kCellPadding; images are drawn kImageInset in from the cell's
// top-left.
constexpr int kCellPadding = 10, kImageInset = 5;
// The fade-in's alpha step per tick.
constexpr int kGridFadeStep = 10;

// The menus' closing messages, but a left press is the grid's own (it holds
// the capture), and system keys end it too.
bool ClosesGrid(UINT message)
{
    // Alt-key messages close the grid as well.
    if (message == WM_SYSKEYDOWN || message == WM_SYSCHAR)
        return true;
    return message != WM_LBUTTONDOWN && IsSkinMenuCloseMessage(message);
}

} // namespace

void TskImagesMenuItem::Assign(const TPersistent* Source)
{
    // Only another images menu item is copied field by field; any other source goes to the base
    // collection item's Assign.
    const auto* source = dynamic_cast<const TskImagesMenuItem*>(Source);
    if (!source) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetImageIndex(source->FImageIndex);
    SetCaption(source->FCaption);
    FButton = source->FButton;
    FHint = source->FHint;
}

TskImagesMenuItems::TskImagesMenuItems(TskSkinImagesMenu* AImagesMenu)
    : TCollection(CollectionItemFactory<TskImagesMenuItem>()), ImagesMenu(AImagesMenu)
{}

TPersistent* TskImagesMenuItems::GetOwner() const
{
    // Reports the menu as the collection's owner.
    return ImagesMenu;
}

void CalcItemRects(TskImagesMenuItems& items, TSize imageSize, int columns, TPoint origin, int headerHeight)
{
    // Lays cells out left to right in rows of `columns`, with rows 1 pixel apart. Headers and
    // buttons take a whole row and first close any partly filled row: a header is headerHeight
    // high, a button one cell high. Example: 32x32 images in 3 columns give 42x42 cells. For
    // image, image, header(20), image: the header spans origin.Y+43 to +63 and the next image
    // starts at +64.
    const int cw = imageSize.cx + kCellPadding, ch = imageSize.cy + kCellPadding, rw = columns * cw;
    const int L = origin.X;
    int x = L, y = origin.Y;
    for (int i = 0; i < items.Count(); ++i) {
        TskImagesMenuItem* item = items.Items(i);
        if (item->Header() || item->Button()) {
            if (x != L)
                y += ch + 1; // the open row ends
            const int h = item->Header() ? headerHeight : ch;
            item->ItemRect = Rect(L, y, L + rw, y + h);
            y += h + 1;
            x = L;
            continue;
        }
        item->ItemRect = Rect(x, y, x + cw, y + ch);
        x += cw;
        // Wraps once the next cell would pass the row's right edge.
        if (x + cw > L + rw) {
            x = L;
            y += ch + 1;
        }
    }
}

// ---- the grid window ----

TskSkinImagesMenuPopupWindow::TskSkinImagesMenuPopupWindow(TskSkinImagesMenu* imagesMenu)
    : TCustomControl(nullptr), ImagesMenu(imagesMenu), fade_(std::make_unique<TskPopupFade>())
{
    SetVisible(false);
}

TskSkinImagesMenuPopupWindow::~TskSkinImagesMenuPopupWindow()
{
    // Removes this window's handler from the hook stack if it is still there.
    UnHookApp();
}

void TskSkinImagesMenuPopupWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // The popup parameters replace the control's style.
    SetMenuPopupParams(params);
}

void TskSkinImagesMenuPopupWindow::CalcSize()
{
    TskSkinData* skin = ImagesMenu->SkinData();
    WindowPicture = MaskPicture = nullptr;
    if (skin && !skin->Empty && skin->PopupWindow.WindowPictureIndex != -1) {
        WindowPicture = skin->ActivePicture(skin->PopupWindow.WindowPictureIndex);
        MaskPicture = skin->ActivePicture(skin->PopupWindow.MaskPictureIndex);
    }
    // The plain look is used unless a window picture was found.
    FSkinSupport = WindowPicture != nullptr; // a picture beyond the list: the built-in look
    const TskDataSkinPopupWindow* pw = FSkinSupport ? &skin->PopupWindow : nullptr;
    TCustomImageList& images = *ImagesMenu->Images();
    const int ch = images.Height() + kCellPadding;
    // The plain look starts the cells 5 pixels in.
    const TPoint origin = pw ? Point(pw->ItemsRect.Left, pw->ItemsRect.Top) : Point(5, 5);
    TskImagesMenuItems& items = *ImagesMenu->ImagesItems();
    const auto label = FindHeaderBand(skin, {"label"});
    // A skinned "label" band gives header rows its height; otherwise a header is one cell high.
    CalcItemRects(items, {images.Width(), images.Height()}, ImagesMenu->ColumnsCount(), origin,
                  label ? label.Entry->SkinRect.Height() : ch);
    const int rw = ImagesMenu->ColumnsCount() * (images.Width() + kCellPadding);
    // With no items the grid is an empty frame one cell high.
    const int d =
        items.Count() == 0 ? ch : items.Items(items.Count() - 1)->ItemRect.Bottom - items.Items(0)->ItemRect.Top;
    if (!pw) {
        // Plain look: a 5-pixel margin on every side. Example: 3 columns of 42 and two rows (d =
        // 85) give 136x95.
        SetBounds(Left(), Top(), rw + 10, d + 10);
        NewItemsRect = Rect(5, 5, rw + 5, d + 5);
        return;
    }
    // The picture grows by the amount the grid differs from its ItemsRect. Example: picture
    // 200x150, ItemsRect 150x100 and grid 126x85 give 176x135.
    const int width = WindowPicture->Width() + rw - pw->ItemsRect.Width();
    const int height = WindowPicture->Height() + d - pw->ItemsRect.Height();
    SetBounds(Left(), Top(), width, height);
    // NewItemsRect keeps the picture's margins around ItemsRect at the new size.
    NewItemsRect = Rect(pw->ItemsRect.Left, pw->ItemsRect.Top, width - (WindowPicture->Width() - pw->ItemsRect.Right),
                        height - (WindowPicture->Height() - pw->ItemsRect.Bottom));
    if (MaskPicture)
        SetWindowRgn(Handle(), CreatePopupWindowRegion(*pw, *WindowPicture, *MaskPicture, width, height), true);
}

void TskSkinImagesMenuPopupWindow::CalcPopupPosition(TRect R)
{
    // The work area of the active form's monitor, else the visible main form's,
    // else the owner's; without any, the monitor at R.
    TCustomForm* form = Screen->ActiveForm();
    if (!form || !form->HandleAllocated()) {
        form = Application->MainForm();
        if (form && (!form->Visible() || !form->HandleAllocated()))
            form = nullptr;
    }
    auto* owner = dynamic_cast<TWinControl*>(ImagesMenu->Owner());
    // A handle for the work area: the active or main form, else the menu's owner if it is a window
    // with a handle.
    const HWND at = form ? form->Handle() : owner && owner->HandleAllocated() ? owner->Handle() : nullptr;
    TRect wa;
    if (at) {
        GetMonitorWorkArea(at, true, wa);
    } else {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        // MONITOR_DEFAULTTONEAREST always yields a monitor, even for a point off every screen.
        if (GetMonitorInfo(MonitorFromPoint(Point(R.Left, R.Top), MONITOR_DEFAULTTONEAREST), &info))
            wa = info.rcWork;
    }
    // Below R by default. The grid flips above R when it would pass the bottom and is pulled left
    // at the right edge. It is finally kept at or after the work area's top-left. Example:
    // R.Bottom 700, height 135 and work-area bottom 768 give 835 > 768, so y = R.Top - 135.
    int x = R.Left, y = R.Bottom;
    if (y + Height() > wa.Bottom)
        y = R.Top - Height();
    if (x + Width() > wa.Right)
        x = wa.Right - Width();
    SetBounds(std::max(x, wa.Left), std::max(y, wa.Top), Width(), Height());
}

void TskSkinImagesMenuPopupWindow::Show(TRect popupRect)
{
    // Order: size before position, because the position needs the size. The layered style and
    // starting alpha are set before the window shows and the fade starts after. The hook and
    // capture come last.
    CalcSize();
    CalcPopupPosition(popupRect);
    const TskSkinImagesMenu& menu = *ImagesMenu;
    fade_->Prepare(Handle(), menu.AlphaBlend, menu.AlphaBlendAnimation, menu.AlphaBlendValue, kGridFadeStep);
    // SWP_NOSIZE, because SetBounds already set the size; showing without activation leaves the
    // focus on the owner's form.
    SetWindowPos(Handle(), HWND_TOPMOST, Left(), Top(), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetVisible(true);
    fade_->Start();
    HookApp();
    // With the capture, clicks anywhere reach this window; WndProc closes the grid on a press
    // outside it.
    SetCapture(Handle());
}

void TskSkinImagesMenuPopupWindow::HookApp()
{
    // The window is the owner key, so UnHookApp removes this window's entry.
    PushMenuMessageHook(this, [this](MSG& msg, bool& handled) { NewAppMessage(msg, handled); });
    hooked_ = true;
}

void TskSkinImagesMenuPopupWindow::UnHookApp()
{
    if (!hooked_)
        return;
    // Cleared before removing, so a second call does nothing.
    hooked_ = false;
    RemoveMenuMessageHook(this);
}

void TskSkinImagesMenuPopupWindow::Abandon()
{
    // FClosed makes Abandon run once. It closes the window without notifying the menu, which is
    // what the menu's destructor relies on.
    if (FClosed)
        return;
    FClosed = true;
    fade_->Stop();
    HideMenuPopup(*this);
    UnHookApp();
    // Only releases the capture if this window still holds it.
    if (HandleAllocated() && GetCapture() == Handle())
        ReleaseCapture();
    // The window may be inside its own mouse or key handling: it frees itself after it.
    if (HandleAllocated())
        PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TskSkinImagesMenuPopupWindow::Hide(bool processEvents)
{
    if (FClosed)
        return;
    HideItemHint();
    Abandon();
    ImagesMenu->CloseUp(processEvents);
}

void TskSkinImagesMenuPopupWindow::NewAppMessage(MSG& msg, bool& handled)
{
    if (msg.message == WM_KEYDOWN) {
        // Key presses anywhere in the application become WM_NULL and are handled here, so the
        // focused control sees none while the grid is open.
        msg.message = WM_NULL;
        handled = true;
        ProcessKey(WORD(msg.wParam));
    } else if (ClosesGrid(msg.message)) {
        Hide(false);
    }
}

void TskSkinImagesMenuPopupWindow::WndProc(TMessage& message)
{
    shadow_.WindowMessage(*this, message.Msg);
    // Posted by Abandon, so the window deletes itself only after every handler on the stack has
    // returned.
    if (message.Msg == CM_RELEASE) {
        delete this;
        return;
    }
    if (FClosed)
        return; // closed: only waiting for its release
    switch (message.Msg) {
    case WM_MOUSEACTIVATE: message.Result = MA_NOACTIVATE; return;
    case WM_ERASEBKGND: message.Result = 1; return;
    case CM_MOUSELEAVE:
        HideItemHint();
        // Resetting OldMouseInItem lets the same cell's hint show again when the mouse comes back.
        OldMouseInItem = -1;
        SetHot(-1);
        break;
    default: break;
    }
    TCustomControl::WndProc(message);
    // FClosed is checked again because the base handler may have closed the window.
    if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && !FClosed) {
        if (WindowFromPoint(GetMessagePoint()) != Handle())
            Hide(false); // with the capture, presses outside arrive here
    }
}

int TskSkinImagesMenuPopupWindow::ItemAtPos(TPoint P) const
{
    const TskImagesMenuItems& items = *ImagesMenu->ImagesItems();
    for (int i = 0; i < items.Count(); ++i) {
        const TskImagesMenuItem& item = *items.Items(i);
        const TRect r = item.ItemRect;
        // Edges included: a point on a shared edge goes to the earlier cell.
        if (!item.Header() && P.X >= r.Left && P.X <= r.Right && P.Y >= r.Top && P.Y <= r.Bottom)
            return i;
    }
    return -1;
}

void TskSkinImagesMenuPopupWindow::SetHot(int index)
{
    // Repaints only when the hot cell changes.
    if (index == MouseInItem)
        return;
    MouseInItem = index;
    Invalidate();
}

void TskSkinImagesMenuPopupWindow::HideItemHint()
{
    if (TskMenuItemHint* hint = ImagesMenu->ShowHints ? ImagesMenu->SkinHint() : nullptr)
        hint->HideHint();
}

void TskSkinImagesMenuPopupWindow::TrackMouse(int X, int Y)
{
    const int item = ItemAtPos(Point(X, Y));
    TskMenuItemHint* hint = ImagesMenu->SkinHint();
    // Over empty space the hint is hidden even when ShowHints is off.
    if (hint && item == -1)
        hint->HideHint();
    SetHot(item);
    // Moving within the same cell keeps its hint, pending or shown.
    if (item == OldMouseInItem)
        return;
    OldMouseInItem = item;
    if (hint && item != -1 && ImagesMenu->ShowHints) {
        hint->HideHint();
        if (const std::string& text = ImagesMenu->ImagesItems()->Items(item)->Hint(); !text.empty())
            hint->ActivateHint2(text);
    }
}

void TskSkinImagesMenuPopupWindow::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    TrackMouse(x, y);
}

void TskSkinImagesMenuPopupWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    HideItemHint();
    FDown = true;
    // FItemDown tells DrawItems to draw the hot cell pressed.
    FItemDown = ItemAtPos(Point(x, y)) != -1;
    Invalidate();
}

void TskSkinImagesMenuPopupWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    if (FClosed)
        return;
    const int hit = ItemAtPos(Point(x, y));
    // A release over a cell chooses it only after a press in this window; the choice is stored
    // first, then Hide(true) fires the events.
    if (FDown && hit != -1) {
        ImagesMenu->ItemIndex = hit;
        Hide(true);
        return;
    }
    FDown = FItemDown = false;
    SetCapture(Handle()); // the grid stays and keeps the mouse
}

void TskSkinImagesMenuPopupWindow::ProcessKey(WORD Key)
{
    const TskImagesMenuItems& items = *ImagesMenu->ImagesItems();
    const int count = items.Count(), hot = MouseInItem;
    const auto selectable = [&](int i) { return i >= 0 && i < count && !items.Items(i)->Header(); };
    // Skips a leading header; with a single item, index 0 is taken even if it is a header.
    const auto firstSelectable = [&] { return count > 1 && items.Items(0)->Header() ? 1 : 0; };
    const auto lastSelectable = [&] {
        for (int i = count - 1; i >= 0; --i)
            if (selectable(i))
                return i;
        return -1;
    };
    // Up and Down keep to the column: a lower or higher item at the same left edge, or a button row.
    const auto column = [&](int step) {
        // Example: 3 columns, no headers, hot item 4 (middle of row two), Down: 5 is on the same
        // row and 6 has another left edge, so 7 is chosen. A button row below is taken whatever
        // its left edge.
        const TRect from = items.Items(hot)->ItemRect;
        for (int i = hot + step; i >= 0 && i < count; i += step) {
            const TskImagesMenuItem& it = *items.Items(i);
            const bool beyond = step > 0 ? it.ItemRect.Top > from.Top : it.ItemRect.Top < from.Top;
            if (!it.Header() && beyond && (it.Button() || it.ItemRect.Left == from.Left))
                return i;
        }
        return hot;
    };
    const auto step = [&](int by) {
        for (int i = hot + by; i >= 0 && i < count; i += by)
            if (selectable(i))
                return i;
        return hot;
    };
    switch (Key) {
    case VK_RETURN:
    case VK_SPACE:
        // Enter or Space chooses the hot cell, if any, and closes with events processed.
        if (hot != -1)
            ImagesMenu->ItemIndex = hot;
        Hide(true);
        return;
    case VK_ESCAPE: Hide(false); return;
    case VK_UP: SetHot(hot == -1 ? lastSelectable() : column(-1)); break;
    case VK_DOWN: SetHot(hot == -1 ? firstSelectable() : column(1)); break;
    // Right wraps from the last item to the first selectable one; Left wraps from the first
    // selectable to the last.
    case VK_RIGHT: SetHot(hot == -1 || hot == count - 1 ? firstSelectable() : step(1)); break;
    case VK_LEFT: SetHot(hot == -1 || hot == firstSelectable() ? lastSelectable() : step(-1)); break;
    default: break;
    }
}

void TskSkinImagesMenuPopupWindow::DrawItemFrame(TCanvas& C, TRect r, bool pressed)
{
    // Draws the skinned cell frame when the skin is in use and has one; otherwise a 1-pixel frame
    // with a filled interior.
    if (const auto frame =
            FSkinSupport ? FindCellFrame(ImagesMenu->SkinData()) : TskMenuSkinPart<TskDataSkinButtonControl>{}) {
        TBitmap B;
        CreateCellFrameImage(B, frame, r.Width(), r.Height(), pressed);
        C.Draw(r.Left, r.Top, &B);
        return;
    }
    C.Brush()->SetColor(kFrame);
    C.FrameRect(r);
    C.Brush()->SetColor(pressed ? kDownFill : kHotFill);
    C.FillRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
}

void TskSkinImagesMenuPopupWindow::DrawItemText(TCanvas& C, const std::string& text, TRect r, bool pressed, bool hot)
{
    TskSkinData* skin = FSkinSupport ? ImagesMenu->SkinData() : nullptr;
    const TskDataSkinMenuItem* row = FindMenuItemObject(skin);
    const auto frame = FindCellFrame(skin);
    C.Font()->Assign(ImagesMenu->DefaultFont());
    C.Font()->SetColor(clWindowText);
    // Skin colours apply only when both the menu item object and the cell frame exist; the font
    // face follows UseSkinFont.
    if (row && frame) {
        const TskDataSkinButtonControl& button = *frame.Entry;
        if (ImagesMenu->UseSkinFont) {
            C.Font()->SetName(button.FontName);
            C.Font()->SetHeight(button.FontHeight);
            C.Font()->SetStyle(button.FontStyle);
        }
        C.Font()->SetColor(pressed ? button.DownFontColor : hot ? button.ActiveFontColor : row->FontColor);
    }
    C.Brush()->SetStyle(bsClear);
    RECT measure = Rect(0, 0, 0, 0);
    DrawText(C.Handle(), text, &measure, DT_SINGLELINE | DT_CALCRECT);
    // Text wider than the cell is left-aligned so its start stays visible.
    const UINT align = measure.Width() <= r.Width() ? DT_CENTER : DT_LEFT;
    DrawText(C.Handle(), text, &r, DT_SINGLELINE | DT_VCENTER | align);
}

void TskSkinImagesMenuPopupWindow::DrawHeader(TCanvas& C, TRect r, const std::string& text)
{
    // The "label" band is looked up in the menu's skin data directly.
    if (const auto band = FindHeaderBand(ImagesMenu->SkinData(), {"label"})) {
        DrawHeaderBand(C, band, Point(r.Left, r.Top), r.Width(), text);
        return;
    }
    C.Font()->Assign(ImagesMenu->DefaultFont());
    C.Font()->SetColor(clWindowText);
    C.Brush()->SetStyle(bsClear);
    DrawText(C.Handle(), text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void TskSkinImagesMenuPopupWindow::DrawItems(TCanvas& C, int hot, int selected)
{
    TCustomImageList& images = *ImagesMenu->Images();
    const TskImagesMenuItems& items = *ImagesMenu->ImagesItems();
    for (int i = 0; i < items.Count(); ++i) {
        const TskImagesMenuItem& item = *items.Items(i);
        TRect r = item.ItemRect;
        if (item.Header()) {
            DrawHeader(C, r, item.Caption());
            continue;
        }
        const bool isSelected = i == selected, isHot = i == hot;
        // The selected cell is drawn pressed unless a press is in progress; then the hot cell
        // shows pressed instead.
        if (isSelected && !FItemDown)
            DrawItemFrame(C, r, true);
        else if (isHot)
            DrawItemFrame(C, r, FItemDown);
        int offset = 0;
        // An index outside the image list draws no image and leaves the caption unshifted.
        if (item.ImageIndex() >= 0 && item.ImageIndex() < images.Count()) {
            images.Draw(&C, r.Left + kImageInset, r.Top + kImageInset, item.ImageIndex(), true);
            offset = images.Width() + kImageInset;
        }
        // Only buttons show captions; image cells show just their image.
        if (item.Button() && !item.Caption().empty()) {
            r.Left += offset;
            DrawItemText(C, item.Caption(), r, (isSelected && !FItemDown) || (isHot && FItemDown), isHot && !FItemDown);
        }
    }
}

void TskSkinImagesMenuPopupWindow::Paint()
{
    // Frame and cells are drawn into a window-sized bitmap and copied in one step.
    TBitmap B(Width(), Height());
    TCanvas& C = *B.Canvas();
    if (FSkinSupport) {
        CreatePopupWindowImage(B, ImagesMenu->SkinData()->PopupWindow, *WindowPicture, Width(), Height(), true);
    } else {
        C.Pen()->SetColor(clBtnShadow);
        C.Brush()->SetColor(clWindow);
        C.Rectangle(0, 0, Width(), Height());
    }
    DrawItems(C, MouseInItem, ImagesMenu->ShowSelectedItem ? ImagesMenu->ItemIndex : -1);
    Canvas()->Draw(0, 0, &B);
}

// ---- the menu component ----

TskSkinImagesMenu::TskSkinImagesMenu(TComponent* AOwner)
    : TComponent(AOwner), FImagesItems(std::make_unique<TskImagesMenuItems>(this)),
      FDefaultFont(std::make_unique<TFont>()), alive_(std::make_shared<bool>(true))
{
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
}

TskSkinImagesMenu::~TskSkinImagesMenu()
{
    *alive_ = false;
    // alive_ is cleared first, so a CloseUp running further up the stack stops touching the menu.
    // The window is abandoned rather than hidden, so no events fire from a menu being destroyed.
    if (TskSkinImagesMenuPopupWindow* window = FPopupWindow) {
        FPopupWindow = nullptr;
        window->Abandon();
    }
}

void TskSkinImagesMenu::SetColumnsCount(int Value)
{
    // Values outside 1 to 50 are ignored and the previous count stays.
    if (Value >= 1 && Value <= 50)
        columnsCount_ = Value;
}

TskImagesMenuItem* TskSkinImagesMenu::SelectedItem() const
{
    return ItemIndex >= 0 && ItemIndex < FImagesItems->Count() ? FImagesItems->Items(ItemIndex) : nullptr;
}

void TskSkinImagesMenu::Popup(int X, int Y)
{
    PopupFromRect(Rect(X, Y, X, Y));
}

void TskSkinImagesMenu::PopupFromRect(TRect R)
{
    // Any open grid closes first, firing its close events. OnMenuPopup may then free the menu or
    // change the images, and nothing shows without at least one image.
    Hide();
    auto alive = alive_;
    if (OnMenuPopup)
        OnMenuPopup(this);
    if (!*alive || !FImages || FImages->Count() == 0)
        return;
    // Kept so CloseUp fires the change events only when the choice differs.
    FOldItemIndex = ItemIndex;
    // The window frees itself through CM_RELEASE; FPopupWindow is only a pointer, cleared in
    // CloseUp or the destructor.
    FPopupWindow = new TskSkinImagesMenuPopupWindow(this);
    FPopupWindow->Show(R);
}

TskMenuItemHint* TskSkinImagesMenu::SkinHint() const
{
    // Any component with the TskMenuItemHint face serves; any other gives null.
    return dynamic_cast<TskMenuItemHint*>(skinHint_.Get());
}

void TskSkinImagesMenu::Hide()
{
    if (FPopupWindow)
        FPopupWindow->Hide(false);
}

void TskSkinImagesMenu::CloseUp(bool processEvents)
{
    // Cleared first, so a handler calling Popup or Hide finds no open window.
    FPopupWindow = nullptr;
    auto alive = alive_;
    // Each handler may free the menu: nothing of it is touched after that.
    const auto fire = [&](const TNotifyEvent& event) {
        if (*alive && event) {
            const TNotifyEvent copy = event;
            copy(this);
        }
        return *alive;
    };
    // Events fire in this order: internal close and close; then, for a processed choice, the
    // item's OnClick and OnItemClick; then, only if the index changed, internal change and change.
    if (!fire(OnInternalMenuClose) || !fire(OnMenuClose))
        return;
    if (!processEvents || ItemIndex == -1)
        return;
    if (TskImagesMenuItem* item = SelectedItem(); item && !fire(item->OnClick()))
        return;
    if (!fire(OnItemClick) || ItemIndex == FOldItemIndex)
        return;
    if (fire(OnInternalChange))
        fire(OnChange);
}

} // namespace tovrel
