// The office combo box's properties, layout, opening, closing and choice.
#include "skin/controls/SkinOfficeComboBox.h"

#include "platform/gdi/SysColors.h"
#include "platform/wm/Timers.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/draw/MonitorAreas.h"

namespace tovrel {

TskSkinCustomOfficeComboBox::TskSkinCustomOfficeComboBox(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), FDefaultColor(clWindow)
{
    // The list is hooked before it is hidden or given a skin, so the box sees all of its messages.
    ControlStyle = ControlStyle + TControlStyle{csCaptureMouse, csDoubleClicks};
    SetSkinDataName("combobox");
    // The default size is 120 by 41.
    SetBounds(Left(), Top(), 120, 41);
    SetTabStop(true);
    Font()->SetName("Arial");
    Font()->SetHeight(14);
    Font()->SetColor(clWindowText);
    FListBox = new TskPopupOfficeListBox(this);
    // The list's own handler is kept so the destructor can put it back.
    FListBoxWindowProc = FListBox->WindowProc;
    FListBox->WindowProc = [this](TMessage& message) { ListBoxWindowProcHook(message); };
    FListBox->Hide();
    FListBox->SetMouseMoveChangeIndex(true);
    // Lays out the default button and item rects before any skin is read.
    CalcRects();
}

TskSkinCustomOfficeComboBox::~TskSkinCustomOfficeComboBox()
{
    StopTimer();
    // The hook calls into this box: the list goes while the box is whole.
    FListBox->WindowProc = FListBoxWindowProc;
    // The list pointer is nulled as it is freed, so CloseUp's null check can see that the list has
    // gone.
    TObject::Free(std::exchange(FListBox, nullptr));
}

void TskSkinCustomOfficeComboBox::SetItemIndex(int Value)
{
    FListBox->SetItemIndex(Value);
    // Reads back the index the list kept, so CloseUp restores the value the list accepted.
    FOldItemIndex = FListBox->ItemIndex();
    Repaint();
    // While loading, the index is set and painted but no events fire.
    if (Loading())
        return;
    if (OnClick)
        OnClick(this);
    Change();
}

void TskSkinCustomOfficeComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TskSkinCustomOfficeComboBox::SetShowItemTitle(bool Value)
{
    // Each display setter repaints only on a real change.
    if (Value == showItemTitle_)
        return;
    showItemTitle_ = Value;
    Repaint();
}

void TskSkinCustomOfficeComboBox::SetShowItemImage(bool Value)
{
    if (Value == showItemImage_)
        return;
    showItemImage_ = Value;
    Repaint();
}

void TskSkinCustomOfficeComboBox::SetShowItemText(bool Value)
{
    if (Value == showItemText_)
        return;
    showItemText_ = Value;
    Repaint();
}

void TskSkinCustomOfficeComboBox::SetToolButtonStyle(bool Value)
{
    if (Value == FToolButtonStyle)
        return;
    FToolButtonStyle = Value;
    if (Value)
        UseSkinSize = false;
    Repaint();
}

void TskSkinCustomOfficeComboBox::SetDefaultColor(TColor Value)
{
    FDefaultColor = Value;
    // Only the unskinned look (FIndex -1) is repainted here.
    if (FIndex == -1)
        Invalidate();
}

void TskSkinCustomOfficeComboBox::SetDropDownCount(int Value)
{
    if (Value >= 0)
        FDropDownCount = Value;
}

void TskSkinCustomOfficeComboBox::CalcRects()
{
    // Without a skin entry, or in tool-button style, the button is 17 pixels wide at the right
    // with 2-pixel margins, and the item fills up to 1 pixel short of it. A 120x41 box gets button
    // (101,2,118,39) and item (2,2,100,39).
    if (FIndex == -1 || !comboEntry_ || FToolButtonStyle) {
        Button.R = TRect{Width() - 19, 2, Width() - 2, Height() - 2};
        CBItem.R = TRect{2, 2, Button.R.Left - 1, Height() - 2};
        return;
    }
    const int dw = Width() - G.SkinRect.Width(), dh = Height() - G.SkinRect.Height();
    Button.R = cbButtonRect_;
    // A button in the right-hand corner follows the right edge.
    if (cbButtonRect_.Left >= G.SkinRect.Width() - G.RTPt.X) {
        Button.R.Left += dw;
        Button.R.Right += dw;
    }
    CBItem.R = G.ClRect;
    CBItem.R.Right += dw;
    // Heights follow the box only when the skin size is not enforced.
    if (!UseSkinSize) {
        Button.R.Bottom += dh;
        CBItem.R.Bottom += dh;
    }
}

void TskSkinCustomOfficeComboBox::GetSkinData()
{
    TskSkinCustomControl::GetSkinData();
    const auto* e = SkinEntryAt<const TskDataSkinComboBox>(SkinData(), FIndex);
    comboEntry_ = e != nullptr;
    if (!e)
        return;
    ActiveSkinRect = e->ActiveSkinRect;
    ActiveFontColor = e->ActiveFontColor;
    SItemRect = e->SItemRect;
    ActiveItemRect = e->ActiveItemRect;
    // An empty focus rect falls back to the normal item rect.
    FocusItemRect = e->FocusItemRect.Width() <= 0 || e->FocusItemRect.Height() <= 0 ? e->SItemRect : e->FocusItemRect;
    ItemLeftOffset = e->ItemLeftOffset;
    ItemRightOffset = e->ItemRightOffset;
    ItemTextRect = e->ItemTextRect;
    FontName = e->FontName;
    FontStyle = e->FontStyle;
    FontHeight = e->FontHeight;
    FontColor = e->FontColor;
    FocusFontColor = e->FocusFontColor;
    cbButtonRect_ = e->ButtonRect;
    ActiveButtonRect = e->ActiveButtonRect;
    DownButtonRect = e->DownButtonRect;
    UnEnabledButtonRect = e->UnEnabledButtonRect;
    ItemStretchEffect = e->ItemStretchEffect;
    FocusItemStretchEffect = e->FocusItemStretchEffect;
    ShowFocus = e->ShowFocus;
}

void TskSkinCustomOfficeComboBox::ChangeSkinData()
{
    TskSkinCustomControl::ChangeSkinData();
    CalcRects();
    Repaint();
    // Without a skin entry, the list also loses its entry name.
    if (FIndex == -1)
        FListBox->SetSkinDataName("");
    FListBox->SetSkinData(SkinData());
    // The layout is worked out again once the list has taken the skin data.
    CalcRects();
}

void TskSkinCustomOfficeComboBox::CalcSize(int& AWidth, int& AHeight)
{
    // Only a stretched skin reshapes here: the left points stay, the right ones and the client's
    // right edge move by the width change, and the height is left alone.
    if (UseSkinSize || FIndex == -1) {
        TskSkinCustomControl::CalcSize(AWidth, AHeight);
        return;
    }
    // Any size: only the right-hand corners and the client's right edge follow.
    const int dw = AWidth - G.SkinRect.Width();
    G.NewLTPoint = G.LTPt;
    G.NewLBPoint = G.LBPt;
    G.NewRTPoint = TPoint{G.RTPt.X + dw, G.RTPt.Y};
    G.NewRBPoint = TPoint{G.RBPt.X + dw, G.RBPt.Y};
    G.NewClRect = G.ClRect;
    G.NewClRect.Right += dw;
}

void TskSkinCustomOfficeComboBox::SetControlRegion()
{
    // Without the skin size, no region is set.
    if (UseSkinSize)
        TskSkinCustomControl::SetControlRegion();
}

void TskSkinCustomOfficeComboBox::DropDown()
{
    // An empty list never opens.
    if (Items()->Count() == 0)
        return;
    WasInLB = false;
    StopTimer();
    if (OnDropDown)
        OnDropDown(this);
    FListBox->SetWidth(ListBoxWidth != 0 ? ListBoxWidth : Width());
    FListBox->SetOnDrawItem(OnDrawItem);
    FOldItemIndex = FListBox->ItemIndex();
    if (FOldItemIndex == 0 && Items()->Count() > 1) {
        // Scrolls the list to its top.
        FListBox->SetItemIndex(1);
        FListBox->SetItemIndex(0);
    }
    FDropDown = true;
    if (FToolButtonStyle)
        Repaint();
    FListBox->SetSkinData(SkinData());
    // The height comes from ListBoxHeight first, then DropDownCount rows, and otherwise stays as
    // the list's current height.
    if (ListBoxHeight > 0)
        FListBox->SetHeight(ListBoxHeight);
    else if (FDropDownCount > 0)
        FListBox->SetHeight(FListBox->CalcHeight(FDropDownCount));
    const int listHeight = FListBox->Height();
    // The list is right-aligned to the box and placed just under it, in screen coordinates.
    TPoint P{Left() + Width() - FListBox->Width(), Top() + Height()};
    if (Parent()) {
        const TPoint origin = Parent()->ClientOrigin();
        P = TPoint{P.X + origin.X, P.Y + origin.Y};
    }
    RECT area{0, 0, 0, 0};
    GetMonitorWorkArea(HandleAllocated() ? Handle() : nullptr, true, area);
    // If the list would pass the work area's bottom, it is placed to end at the box's top. With
    // top 700, height 41 and a list 200 high, P.Y 741 passes a bottom of 900 at 941, so P.Y
    // becomes 500.
    if (area.Bottom < P.Y + listHeight)
        P.Y -= Height() + listHeight;
    FListBox->Show(P);
}

void TskSkinCustomOfficeComboBox::CloseUp(bool Value)
{
    StopTimer();
    // The timer is stopped even when the list is already closed.
    if (!FListBox || !IsPopupVisible())
        return;
    FListBox->Hide();
    const int index = FListBox->ItemIndex();
    // Commits straight to OnClick and Change, so FOldItemIndex keeps its old value.
    if (index >= 0 && index < Items()->Count() && Value) {
        Repaint();
        if (OnClick)
            OnClick(this);
        Change();
    } else {
        // A cancel restores the old index, or -1 when that index is now past the items.
        FListBox->SetItemIndex(FOldItemIndex < Items()->Count() ? FOldItemIndex : -1);
    }
    FDropDown = false;
    Repaint();
    if (Value && OnCloseUp)
        OnCloseUp(this);
}

void TskSkinCustomOfficeComboBox::StartTimer(int mode)
{
    // Asking again for the running mode leaves the running timer alone.
    if (mode == timerMode_)
        return;
    timerMode_ = mode;
    // Timer 1 fires every 25 ms; without a handle only the mode is recorded.
    if (HandleAllocated())
        SetTimer(Handle(), 1, 25, nullptr);
}

void TskSkinCustomOfficeComboBox::StopTimer()
{
    // The timer is killed only when a mode is running.
    if (timerMode_ != 0 && HandleAllocated())
        KillTimer(Handle(), 1);
    timerMode_ = 0;
}

void TskSkinCustomOfficeComboBox::TimerTick()
{
    // Each tick steps the list one way by mode: 1 up, 2 down.
    if (timerMode_ == 1)
        FListBox->FindUp();
    else if (timerMode_ == 2)
        FListBox->FindDown();
}

std::vector<std::pair<int, TPoint>> TskSkinCustomOfficeComboBox::ShownRowCentres() const
{
    std::vector<std::pair<int, TPoint>> rows;
    if (!IsPopupVisible())
        return rows;
    for (int i = 0; i < Items()->Count(); ++i) {
        const TskSkinOfficeItem& item = *Items()->Items(i);
        // Rows the list does not show are left out.
        if (!item.IsVisible)
            continue;
        const TRect& r = item.ItemRect;
        // The row's centre in list coordinates becomes a screen point: a rect (0,20,120,40) gives
        // list point (60,30).
        rows.emplace_back(i, FListBox->ClientToScreen(Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)));
    }
    return rows;
}

} // namespace tovrel
