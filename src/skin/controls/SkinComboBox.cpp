// The skinned combo box: choosing, the events, keys, type-ahead, the mouse
// on the box and in its open list, and the skin values.
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/DropDownListHook.h"

#include "platform/gdi/SysColors.h"
#include "platform/wm/Clock.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Timers.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinFlagGuard.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/draw/MonitorAreas.h"

#include <algorithm>
#include <cctype>

namespace tovrel {

namespace {

// The delay between the one-row steps while a drag holds the pointer above or below the open list.
constexpr unsigned kAutoScrollMs = 25;
// A pause this long between keys starts a new type-ahead filter.
constexpr std::uint32_t kTypeAheadPauseMs = 500;

// Each byte is folded with std::tolower on its own. An empty prefix matches any text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

TskSkinCustomComboBox::TskSkinCustomComboBox(TComponent* AOwner) : TskSkinCustomControl(AOwner), FDefaultColor(clWindow)
{
    // These flags replace the base class's style set, not add to it.
    ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csOpaque, csDoubleClicks, csReplicatable};
    SetTabStop(true);
    Font()->SetName("Arial");
    Font()->SetHeight(14);
    Font()->SetColor(clWindowText);
    // The popup list is owned here as a raw pointer and deleted in the destructor.
    FListBox = new TskPopupListBox(this);
    TskListBox* inner = FListBox->ListBox;
    inner->SetTabStop(false);
    // Moving over the open list moves its selection with the pointer.
    inner->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { TrackListHover(X, Y); };
    // The list's own window procedure is saved before ListHook replaces it; ListHook passes
    // messages on to it, and the destructor puts it back.
    FListBoxWindowProc = inner->WindowProc;
    inner->WindowProc = [this](TMessage& message) { ListHook(message); };
    // The popup's check button closes the list and accepts the selection.
    FListBox->SetOnCheckButtonClick([this](TObject*) { CloseUp(true); });
    SetBounds(Left(), Top(), 120, 20);
    SetSkinDataName("combobox");
    // The button and item rectangles are set before the first paint or edit placement.
    CalcRects();
}

TskSkinCustomComboBox::~TskSkinCustomComboBox()
{
    StopTimer();
    // The hook's lambda captures this, so the saved procedure goes back before the box and its
    // list are gone.
    FListBox->ListBox->WindowProc = FListBoxWindowProc;
    delete FEdit;
    delete FListBox;
}

bool TskSkinCustomComboBox::Loading() const
{
    return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading);
}

void TskSkinCustomComboBox::SetItemIndex(int Value)
{
    // The index is read back from the list, so the text and FOldItemIndex follow whatever index
    // the list actually took. With -1, the text is left as it is.
    FListBox->SetItemIndex(Value);
    const int index = FListBox->ItemIndex();
    if (Items()->Count() > 0 && index != -1)
        SetText(Items()->Get(index));
    FOldItemIndex = index;
    // Without an edit, the box draws the item text itself and must repaint.
    if (!FEdit)
        Invalidate();
    // While loading, no events are sent. Otherwise OnClick and Change fire even when the index did
    // not change.
    if (!Loading()) {
        if (OnClick)
            OnClick(this);
        Change();
    }
}

void TskSkinCustomComboBox::SetDropDownCount(int Value)
{
    // Zero or negative counts are ignored.
    if (Value > 0)
        FDropDownCount = Value;
}

void TskSkinCustomComboBox::SetToolButtonStyle(bool Value)
{
    if (FToolButtonStyle == Value)
        return;
    FToolButtonStyle = Value;
    if (Value) {
        // Tool-button style forces the fixed style and drops the skin's size.
        SetStyle(skcbFixedStyle);
        FUseSkinSize = false;
    }
    Invalidate();
}

void TskSkinCustomComboBox::SetDefaultColor(TColor Value)
{
    FDefaultColor = Value;
    // The default colour shows only without an entry, so only then is a repaint or a new edit
    // colour needed.
    if (FIndex == -1) {
        Invalidate();
        if (FEdit)
            FEdit->SetColor(Value);
    }
}

void TskSkinCustomComboBox::SetImages(TCustomImageList* Value)
{
    FListBox->SetImages(Value);
    Invalidate();
}

void TskSkinCustomComboBox::SetImageIndex(int Value)
{
    FListBox->SetImageIndex(Value);
    Invalidate();
}

void TskSkinCustomComboBox::SetOnListBoxDrawItem(TskDrawSkinItemEvent Value)
{
    FOnListBoxDrawItem = std::move(Value);
    FListBox->SetOnDrawItem(FOnListBoxDrawItem);
}

void TskSkinCustomComboBox::SetStyle(TskSkinCustomComboBoxStyle Value)
{
    FStyle = Value;
    if (Value == skcbEditStyle) {
        // The edit is created once. If CreateEditControl returns null, the box stays without one.
        const bool made = !FEdit && (FEdit = CreateEditControl()) != nullptr;
        if (made) {
            FEditWindowProc = FEdit->WindowProc;
            FEdit->WindowProc = [this](TMessage& message) {
                bool Continue = true;
                // EditWindowProcHook may clear Continue to keep a message from the edit's own
                // procedure.
                EditWindowProcHook(message, Continue);
                if (Continue)
                    FEditWindowProc(message);
            };
            ApplyEditLook();
        }
        if (FEdit) {
            // The tab stop moves to the edit; choosing the style again keeps it there.
            if (made || TabStop())
                FEdit->SetTabStop(TabStop());
            SetTabStop(false);
            FEdit->SetText(Text());
            if (Focused())
                FEdit->SetFocus();
        }
    } else if (FEdit) {
        // The tab stop comes back to the box with the edit gone.
        SetTabStop(TabStop() || FEdit->TabStop());
        FEdit->SetVisible(false);
        delete FEdit;
        FEdit = nullptr;
    }
    CalcRects();
    // The window is rebuilt after the rectangles are set, so the new windows get the new layout.
    RemakeWindow();
    Invalidate();
}

void TskSkinCustomComboBox::RemakeWindow()
{
    if (!HandleAllocated())
        return;
    // The focus is read before RecreateWnd, while the old handles still exist.
    HWND focus = GetFocus();
    const bool focused = focus == Handle() || (FEdit && FEdit->HandleAllocated() && focus == FEdit->Handle());
    RecreateWnd();
    // Made anew, the windows have lost the focus they held.
    if (focused)
        (FEdit ? FEdit : static_cast<TWinControl*>(this))->SetFocus();
}

void TskSkinCustomComboBox::Invalidate()
{
    TskSkinCustomControl::Invalidate();
    // With an entry the edit sits inside the skinned picture, so it is repainted along with the
    // box.
    if (FIndex != -1 && FEdit)
        FEdit->Invalidate();
}

void TskSkinCustomComboBox::TextWasChanged()
{
    // FromEdit stops the edit's own text from being written back into it. OnChange fires for every
    // change, Change only for text typed in the edit.
    if (FEdit && !FromEdit)
        FEdit->SetText(Text());
    if (OnChange)
        OnChange(this);
    if (FromEdit)
        Change();
}

void TskSkinCustomComboBox::EditTextChanged(const std::string& editText)
{
    // FromEdit stays set until this method returns, covering the SetText below.
    TskFlagGuard guard(FromEdit);
    editTyped_ = true;
    if (!editText.empty()) {
        const int found = FindPrefix(editText, 0);
        if (found != -1) {
            // AutoComplete selects the first matching item; otherwise the match is only scrolled
            // to the top of the list.
            if (FAutoComplete)
                FListBox->ListBox->SetItemIndex(found);
            else
                FListBox->SetTopIndex(found);
        }
    }
    SetText(editText);
}

// Opening and closing.

void TskSkinCustomComboBox::DropDown()
{
    // An empty list never opens.
    if (Items()->Count() == 0)
        return;
    WasInLB = false;
    StopTimer();
    if (FOnDropDown)
        FOnDropDown(this);
    FListBox->SetWidth(FListBoxWidth > 0 ? FListBoxWidth : Width());
    FListBox->SetRowCount(std::min(Items()->Count(), FDropDownCount));
    // The list's top-left corner goes just below the box, in screen coordinates.
    TPoint origin =
        Parent() ? Parent()->ClientToScreen(Point(Left(), Top() + Height())) : Point(Left(), Top() + Height());
    // Without a handle no monitor is known, so a very large area is used and the list never flips.
    RECT work = Rect(0, 0, 1 << 20, 1 << 20);
    if (HandleAllocated())
        GetMonitorWorkArea(Handle(), true, work);
    // The list flips above the box when it would pass the work area's bottom. For example, bottom
    // 768, origin.Y 700, list 150 high and box 20 high give 850 > 768, so Y becomes 700 - 170 =
    // 530 and the list ends at the box's top edge.
    if (work.Bottom < origin.Y + FListBox->Height())
        origin.Y -= Height() + FListBox->Height();
    if (FEdit)
        FEdit->SetFocus();
    // Remembered so that a cancelled close can restore it.
    FOldItemIndex = FListBox->ItemIndex();
    if (FListBox->ItemIndex() == 0 && Items()->Count() > 1) {
        // Makes the list scroll its first row into view.
        FListBox->SetItemIndex(1);
        FListBox->SetItemIndex(0);
    }
    FDropDown = true;
    if (FToolButtonStyle)
        Invalidate();
    FListBox->SetTopIndex(FListBox->ItemIndex());
    // The current skin is handed to the list on each open.
    FListBox->SetSkinData(SkinData());
    FListBox->Show(origin);
}

void TskSkinCustomComboBox::CloseUp(bool Value)
{
    StopTimer();
    // A closed list is left alone, but the scroll timer is still stopped.
    if (!FListBox->Visible())
        return;
    FListBox->Hide();
    const int index = FListBox->ItemIndex();
    // Only an accepted close with a valid index changes the text and sends OnClick and Change.
    if (Value && index >= 0 && index < Items()->Count()) {
        if (FEdit) {
            FEdit->SetText(Items()->Get(index));
            if (TCustomEdit* edit = EditBox())
                edit->SelectAll();
        } else {
            SetText(Items()->Get(index));
            Invalidate();
        }
        FOldItemIndex = index;
        if (OnClick)
            OnClick(this);
        Change();
    } else {
        // A cancelled close restores the index from before the list opened.
        FListBox->SetItemIndex(FOldItemIndex);
    }
    FDropDown = false;
    Invalidate();
    // OnCloseUp is sent only for an accepted close.
    if (Value && FOnCloseUp)
        FOnCloseUp(this);
}

bool TskSkinCustomComboBox::CanCancelDropDown()
{
    POINT p;
    GetCursorPos(&p);
    // The cursor position is tested against the box's bounds in its parent's coordinates.
    return FListBox->Visible() && !BoundsRect().Contains(Parent() ? Parent()->ScreenToClient(p) : p);
}

bool TskSkinCustomComboBox::OwnsControl(const TControl* C) const
{
    // A cancel-mode message from any of these leaves the list open.
    return C == this || C == FListBox || C == FListBox->ListBox || (C && C == FListBox->ScrollBar) ||
           (C && C == FListBox->HScrollBar);
}

// Keys.

void TskSkinCustomComboBox::StepItem(int delta)
{
    const int index = ItemIndex();
    // Stepping stops at both ends without wrapping.
    if (delta < 0 && index > 0)
        SetItemIndex(index - 1);
    else if (delta > 0 && index < Items()->Count() - 1)
        SetItemIndex(index + 1);
}

void TskSkinCustomComboBox::KeyDown(WORD& Key, TShiftState Shift)
{
    TskSkinCustomControl::KeyDown(Key, Shift);
    const bool alt = Shift.Contains(ssAlt);
    // Enter and Escape are taken even while the list is closed.
    if (CloseUpOnKey(Key))
        return;
    switch (Key) {
    case VK_PRIOR:
    // With 20 items, DropDownCount 8 and index 10: PageUp gives max(0, 1) = 1, and PageDown gives
    // min(19, 17) = 17.
    case VK_NEXT: SetItemIndex(PagedIndex(ItemIndex(), Key == VK_PRIOR)); break;
    case VK_LEFT:
    case VK_UP:
        // Alt with Up or Left closes the list without accepting; Alt with Down or Right opens it.
        if (!alt)
            StepItem(-1);
        else if (FDropDown)
            CloseUp(false);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (!alt)
            StepItem(1);
        else if (!FDropDown)
            DropDown();
        break;
    default: break;
    }
}

bool TskSkinCustomComboBox::CloseUpOnKey(WPARAM Key)
{
    if (Key != VK_RETURN && Key != VK_ESCAPE)
        return false;
    if (FDropDown)
        CloseUp(Key == VK_RETURN);
    return true;
}

int TskSkinCustomComboBox::PagedIndex(int Index, bool up)
{
    // The page steps differ on purpose: up by one more, down by one less.
    return up ? std::max(0, Index - FDropDownCount - 1) : std::min(Items()->Count() - 1, Index + FDropDownCount - 1);
}

int TskSkinCustomComboBox::FindPrefix(const std::string& Text, int Start) const
{
    const int count = FListBox->ListBox->Count();
    for (int n = 0; n < count; ++n) {
        // The search wraps from Start. With 5 items and Start 3 it checks 3, 4, 0, 1, 2; with no
        // items the loop never divides by zero.
        const int i = (Start + n) % count;
        if (StartsWithNoCase(FListBox->ListBox->Items()->Get(i), Text))
            return i;
    }
    return -1;
}

void TskSkinCustomComboBox::KeyPress(char16_t& Key)
{
    TskSkinCustomControl::KeyPress(Key);
    FindByTyping(Key);
}

void TskSkinCustomComboBox::FindByTyping(char16_t C)
{
    // Control characters (Backspace, Enter, Escape) would only block the search.
    if (C < 32 || Items()->Count() == 0)
        return;
    std::string typed;
    // The UTF-16 unit is written as UTF-8 to match the item strings. For example, U+00E9 becomes
    // the bytes 0xC3 0xA9.
    if (C < 0x80) {
        typed = char(C);
    } else if (C < 0x800) {
        typed = {char(0xC0 | (C >> 6)), char(0x80 | (C & 0x3F))};
    } else {
        typed = {char(0xE0 | (C >> 12)), char(0x80 | ((C >> 6) & 0x3F)), char(0x80 | (C & 0x3F))};
    }
    std::string search = typed;
    if (FAutoComplete) {
        const std::uint32_t now = GetTickCount();
        // Unsigned subtraction keeps the pause test right when the tick count wraps.
        if (now - FLastTime >= kTypeAheadPauseMs)
            FFilter.clear();
        FLastTime = now;
        FFilter += typed;
        search = FFilter;
    }
    // A single character searches from after the current item, so repeating a letter cycles
    // through the items starting with it. A longer filter searches from the top. With items Apple,
    // Avocado and Banana at index 0, typing a gives Avocado. At the last item, start equals the
    // count and FindPrefix wraps to 0.
    const int start = search.size() == typed.size() ? ItemIndex() + 1 : 0;
    const int found = FindPrefix(search, std::max(0, start));
    if (found != -1)
        SetItemIndex(found);
}

// Mouse on the box and in the open list.

void TskSkinCustomComboBox::MouseDown(TMouseButton btn, TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseDown(btn, Shift, X, Y);
    // Without an edit the box takes the focus itself; with one, the edit gets it further down.
    if (!Focused() && !FEdit && CanFocus())
        SetFocus();
    if (btn != mbLeft)
        return;
    // The hit is computed before any close, so the button still shows pressed.
    const bool hit = PressOpensList(X, Y);
    if (hit) {
        Button.Down = true;
        Invalidate();
    }
    // An open list closes on a press anywhere on the box.
    if (FDropDown) {
        CloseUp(false);
        return;
    }
    if (!hit) {
        if (FEdit && !FEdit->Focused() && FEdit->CanFocus())
            FEdit->SetFocus();
        return;
    }
    // FLBDown starts drag-selection: moves go to TrackDrag until the release.
    WasInLB = false;
    FLBDown = true;
    DropDown();
}

// The whole box as drawn takes the press, its frame and the ring round the
// item included. In the edit style the edit part takes presses on the text;
// the frame beside it hands the edit the focus, and the button's column
// (with the frame round the button) opens the list.
bool TskSkinCustomComboBox::PressOpensList(int X, int Y) const
{
    if (FToolButtonStyle || FStyle == skcbFixedStyle || Button.MouseIn)
        return true;
    // Presses right of the item area, the frame beside it included, open the list, as do presses
    // on the button.
    return X >= CBItem.R.Right || Button.R.Contains(Point(X, Y));
}

void TskSkinCustomComboBox::MouseMove(TShiftState Shift, int X, int Y)
{
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    if (FLBDown) {
        TrackDrag();
        return;
    }
    const bool in = Button.R.Contains(Point(X, Y));
    if (in != Button.MouseIn) {
        Button.MouseIn = in;
        Invalidate();
    }
}

void TskSkinCustomComboBox::TrackDrag()
{
    TskListBox& inner = *FListBox->ListBox;
    if (!FListBox->Visible() || !inner.HandleAllocated())
        return;
    // The pointer position of the current message is converted to the list's client coordinates.
    const TPoint p = inner.ScreenToClient(GetMessagePoint());
    // Auto-scroll starts only once the drag has been inside the list and the list has a scroll
    // bar.
    const bool canScroll = FListBox->ScrollBar != nullptr && WasInLB;
    if (p.Y < 0 && canScroll) {
        // Mode 1 scrolls up and mode 2 down, until the pointer returns over the list.
        StartTimer(1);
    } else if (p.Y > inner.Height() && canScroll) {
        StartTimer(2);
    } else if (p.Y >= 0 && p.Y <= inner.Height()) {
        StopTimer();
        // X 1 stands for any point inside the list's width.
        TrackListHover(1, p.Y);
        WasInLB = true;
    }
}

void TskSkinCustomComboBox::TrackListHover(int X, int Y)
{
    const int index = FListBox->ItemAtPos(Point(X, Y), true);
    if (index >= 0 && index < Items()->Count() && index != FListBox->ItemIndex())
        FListBox->SetItemIndex(index);
}

void TskSkinCustomComboBox::MouseUp(TMouseButton btn, TShiftState Shift, int X, int Y)
{
    // After a drag into the list, the release accepts the item only when it happens over the list.
    if (FLBDown && WasInLB) {
        ReleaseCapture();
        FLBDown = false;
        // Where this release happened: a busy program may have read moves made after it.
        TskListBox& inner = *FListBox->ListBox;
        CloseUp(inner.HandleAllocated() && WindowFromPoint(GetMessagePoint()) == inner.Handle());
    } else if (FLBDown) {
        // A release without entering the list leaves it open.
        FLBDown = false;
    }
    TskSkinCustomControl::MouseUp(btn, Shift, X, Y);
    if (Button.Down) {
        Button.Down = false;
        Invalidate();
    }
}

void TskSkinCustomComboBox::ListHook(TMessage& message)
{
    HookDropDownListMessage(message, *this, FListBoxWindowProc, FLBDown, WasInLB);
}

void TskSkinCustomComboBox::StartTimer(int mode)
{
    // Asking again for the running mode keeps the timer's pace instead of restarting it.
    if (mode == TimerMode)
        return;
    TimerMode = mode;
    // Timer id 1 is the id that WndProc hands to TimerTick.
    if (HandleAllocated())
        SetTimer(Handle(), 1, kAutoScrollMs, nullptr);
}

void TskSkinCustomComboBox::StopTimer()
{
    if (TimerMode != 0 && HandleAllocated())
        KillTimer(Handle(), 1);
    TimerMode = 0;
}

void TskSkinCustomComboBox::TimerTick()
{
    const int index = FListBox->ItemIndex();
    // One row per tick, stopping at either end.
    if (TimerMode == 1 && index > 0)
        FListBox->SetItemIndex(index - 1);
    else if (TimerMode == 2 && index < Items()->Count() - 1)
        FListBox->SetItemIndex(index + 1);
}

void TskSkinCustomComboBox::Wheel(const TMessage& message)
{
    // A non-positive value steps one row down, a positive one up.
    const int delta = std::int32_t(message.WParam) <= 0 ? 1 : -1;
    if (!FDropDown) {
        StepItem(delta);
        return;
    }
    const int index = FListBox->ItemIndex();
    // With the list open, only the list's selection moves; Text and the events wait for CloseUp.
    if ((delta < 0 && index > 0) || (delta > 0 && index < Items()->Count() - 1))
        FListBox->SetItemIndex(index + delta);
}

void TskSkinCustomComboBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_TEXTCHANGED:
        TskSkinCustomControl::WndProc(message);
        TextWasChanged();
        return;
    case CM_WANTSPECIALKEY:
        if (message.WParam >= VK_LEFT && message.WParam <= VK_DOWN) {
            message.Result = 1;
            return;
        }
        break;
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS; return;
    case WM_MOUSEWHEEL:
        // With an edit, the wheel is not handled here.
        if (FEdit)
            return;
        Wheel(message);
        message.Result = 1;
        return;
    case WM_TIMER:
        if (message.WParam == 1) {
            TimerTick();
            return;
        }
        break;
    case WM_SETFOCUS:
        // The box passes its focus on to the edit.
        if (FEdit) {
            FEdit->SetFocus();
            return;
        }
        TskSkinCustomControl::WndProc(message);
        Invalidate();
        return;
    case WM_KILLFOCUS:
        TskSkinCustomControl::WndProc(message);
        // With an edit, the focus moves to it when the list opens, so losing the focus must not
        // close the list.
        if (!FEdit && FDropDown)
            CloseUp(false);
        Invalidate();
        return;
    case CM_CANCELMODE: {
        TskSkinCustomControl::WndProc(message);
        // LParam carries the control that sent the cancel.
        const auto* sender = reinterpret_cast<const TControl*>(message.LParam);
        if (!OwnsControl(sender))
            CloseUp(false);
        return;
    }
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::WndProc(message);
        ShowEditActive(false);
        Invalidate();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(message);
        FMouseIn = message.Msg == CM_MOUSEENTER;
        // Leaving the box also clears the button's hover.
        if (!FMouseIn && Button.MouseIn)
            Button.MouseIn = false;
        if (FEdit && !FEdit->Focused())
            ShowEditActive(FMouseIn);
        Invalidate();
        return;
    case WM_SIZE:
        TskSkinCustomControl::WndProc(message);
        CalcRects();
        return;
    case WM_ERASEBKGND:
        // The erase paints the whole picture, so no plain background shows before the paint.
        if (FromWMPaint || !message.WParam)
            break;
        PaintImageTo(reinterpret_cast<HDC>(message.WParam));
        message.Result = 1;
        return;
    default: break;
    }
    TskSkinCustomControl::WndProc(message);
}

// Layout and skin values.

void TskSkinCustomComboBox::CalcRects()
{
    if (FIndex == -1 || FToolButtonStyle) {
        // The default layout puts a 17-wide button 2 from the right and the item area up to 1 left
        // of it. Width 120 gives a button from 101 to 118 and an item area from 2 to 100.
        Button.R = Rect(Width() - 19, 2, Width() - 2, Height() - 2);
        CBItem.R = Rect(2, 2, Button.R.Left - 1, Height() - 2);
    } else {
        const int dw = Width() - G.SkinRect.Width();
        Button.R = Look.ButtonRect;
        // A button that lies right of the skin's top-right point moves with the right edge by dw.
        if (Look.ButtonRect.Left >= G.SkinRect.Width() - G.RTPt.X) {
            Button.R.Left += dw;
            Button.R.Right += dw;
        }
        CBItem.R = G.ClRect;
        CBItem.R.Right += dw;
        // Heights stretch with the control only when the skin's size is not kept.
        if (!FUseSkinSize) {
            const int dh = Height() - G.SkinRect.Height();
            CBItem.R.Bottom += dh;
            Button.R.Bottom += dh;
        }
    }
    if (FEdit) {
        const int h = EditLineHeight();
        // The edit is centred vertically in the item area at its own line height.
        FEdit->SetBounds(CBItem.R.Left, CBItem.R.Top + CBItem.R.Height() / 2 - h / 2, CBItem.R.Width(), h);
    }
}

void TskSkinCustomComboBox::GetSkinData()
{
    TskSkinCustomControl::GetSkinData();
    if (FIndex == -1)
        return;
    // An entry of another kind leaves Look as it was.
    const auto* e = dynamic_cast<const TskDataSkinComboBox*>(SkinData()->CtrlList[std::size_t(FIndex)].get());
    if (!e)
        return;
    Look.ActiveSkinRect = e->ActiveSkinRect;
    Look.ActiveFontColor = e->ActiveFontColor;
    Look.SItemRect = e->SItemRect;
    Look.ActiveItemRect = e->ActiveItemRect;
    // An empty focus item rectangle falls back to SItemRect.
    Look.FocusItemRect = e->FocusItemRect.IsEmpty() ? e->SItemRect : e->FocusItemRect;
    Look.ItemLeftOffset = e->ItemLeftOffset;
    Look.ItemRightOffset = e->ItemRightOffset;
    Look.ItemTextRect = e->ItemTextRect;
    Look.FontName = e->FontName;
    Look.FontStyle = e->FontStyle;
    Look.FontHeight = e->FontHeight;
    Look.FontColor = e->FontColor;
    Look.FocusFontColor = e->FocusFontColor;
    Look.ButtonRect = e->ButtonRect;
    Look.ActiveButtonRect = e->ActiveButtonRect;
    Look.DownButtonRect = e->DownButtonRect;
    Look.UnEnabledButtonRect = e->UnEnabledButtonRect;
    Look.ListBoxName = e->ListBoxName;
    Look.ItemStretchEffect = e->ItemStretchEffect;
    Look.FocusItemStretchEffect = e->FocusItemStretchEffect;
    Look.ShowFocus = e->ShowFocus;
}

void TskSkinCustomComboBox::ChangeSkinData()
{
    TskSkinCustomControl::ChangeSkinData();
    CalcRects();
    ApplyEditLook();
    Invalidate();
    // Without an entry, the list gets an empty skin name.
    FListBox->SetSkinDataName(FIndex == -1 ? "" : Look.ListBoxName);
    FListBox->SetSkinData(SkinData());
    FListBox->UpDateScrollBar();
    CalcRects();
}

void TskSkinCustomComboBox::DefaultFontChanged()
{
    SetFont(DefaultFont());
    ApplyEditLook();
}

void TskSkinCustomComboBox::CalcSize(int& AWidth, int& AHeight)
{
    if (FUseSkinSize) {
        TskSkinCustomControl::CalcSize(AWidth, AHeight);
        return;
    }
    G.NewLTPoint = G.LTPt;
    // Only widths follow AWidth here. For example, a 150 request on a 120-wide skin moves the
    // right-top point and the client rectangle's right edge by 30.
    G.NewRTPoint = Point(G.RTPt.X + AWidth - G.SkinRect.Width(), G.RTPt.Y);
    G.NewClRect = G.ClRect;
    G.NewClRect.Right += AWidth - G.SkinRect.Width();
}

void TskSkinCustomComboBox::SetControlRegion()
{
    // A region is set only when the skin's size is kept.
    if (FUseSkinSize)
        TskSkinCustomControl::SetControlRegion();
}

} // namespace tovrel
