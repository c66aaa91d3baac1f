// The skinned list box: construction, properties, layout, the skinned bars
// and the skin values.
#include "skin/controls/SkinListBox.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/StringList.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinFlagGuard.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinGeometry.h"

#include <algorithm>

namespace tovrel {

namespace {

// The bar repaints at once on SetRange: only a real change is passed on, as
// the list's state is copied at every erase of the list.
void FeedBar(TskSkinScrollBar& bar, int AMin, int AMax, int APageSize, int APosition)
{
    // Comparing all four values first means an erase that finds the list unchanged never triggers
    // a bar repaint.
    if (bar.Min() != AMin || bar.Max() != AMax || bar.PageSize() != APageSize || bar.Position() != APosition)
        bar.SetRange(AMin, AMax, APageSize, APosition);
}

} // namespace

TskSkinCustomListBox::TskSkinCustomListBox(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), FDefaultCaptionFont(std::make_unique<TFont>()), FGlyph(std::make_unique<TBitmap>()),
      FTabWidths(std::make_unique<TStringList>())
{
    // The list box is a container: the inner list and the skinned bars are its child controls.
    ControlStyle =
        TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csReplicatable};
    FForceBackground = true;
    FDrawbackground = false;
    Font()->SetName("Arial");
    Font()->SetHeight(14);
    Font()->SetColor(clWindowText);
    FDefaultCaptionFont->SetName("Arial");
    FDefaultCaptionFont->SetHeight(14);
    // The caption font only shows in the default look with caption mode on, so only then does a
    // change repaint.
    FDefaultCaptionFont->OnChange = [this](TObject*) {
        if (FIndex == -1 && FCaptionMode)
            Invalidate();
    };
    // The inner list draws its own fixed-height rows, starting at the default item height until a
    // skin entry says otherwise.
    ListBox = new TskListBox(this);
    ListBox->SkinListBox = this;
    ListBox->SetStyle(lbOwnerDrawFixed);
    ListBox->SetItemHeight(FDefaultItemHeight);
    ListBox->SetParent(this);
    ListBox->SetVisible(true);
    // SetBounds runs AlignListControls, which needs ListBox, so the inner list is created before
    // this call.
    SetBounds(Left(), Top(), 120, 120);
    SetSkinDataName("listbox");
}

TskSkinCustomListBox::~TskSkinCustomListBox()
{
    // The inner list box must not call back into a half-destroyed owner.
    ListBox->SkinListBox = nullptr;
}

void TskSkinCustomListBox::SetGlyph(const TBitmap* Value)
{
    FGlyph->Assign(Value);
    Invalidate();
}

void TskSkinCustomListBox::SetNumGlyphs(TskSkinPanelNumGlyphs Value)
{
    // Only one or two glyphs are meaningful; any other value is clamped into that range.
    FNumGlyphs = std::clamp(Value, 1, 2);
    Invalidate();
}

void TskSkinCustomListBox::SetSpacing(int Value)
{
    FSpacing = Value;
    Invalidate();
}

void TskSkinCustomListBox::CreateParams(TCreateParams& params)
{
    TskSkinCustomControl::CreateParams(params);
    // The frame is not redrawn as a whole on resize; WM_SIZE realigns the children instead.
    params.WindowClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinCustomListBox::SetItems(const TStrings* Value)
{
    Items()->Assign(Value);
    // New items change the scroll range, so the bars are brought up to date at once.
    UpDateScrollBar();
}

void TskSkinCustomListBox::Clear()
{
    ListBox->Clear();
    UpDateScrollBar();
}

void TskSkinCustomListBox::SetSorted(bool Value)
{
    // Sorting reorders the rows, so the vertical bar is dropped; the inner list's next background
    // erase brings the bars back up to date.
    if (ScrollBar)
        HideSkinScrollBar();
    ListBox->SetSorted(Value);
}

void TskSkinCustomListBox::SetColumns(int Value)
{
    ListBox->SetColumns(Value);
    // A column count switches between a vertical and a horizontal main bar, so the bars are
    // rebuilt.
    UpDateScrollBar();
}

void TskSkinCustomListBox::SetShowCaptionButtons(bool Value)
{
    if (FShowCaptionButtons == Value)
        return;
    FShowCaptionButtons = Value;
    Invalidate();
}

void TskSkinCustomListBox::SetCaptionMode(bool Value)
{
    FCaptionMode = Value;
    // Caption mode changes the layout only in the default look; a skinned frame takes its caption
    // area from the entry.
    if (FIndex == -1) {
        AlignListControls();
        Invalidate();
    }
}

void TskSkinCustomListBox::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    if (FCaptionMode)
        Invalidate();
}

void TskSkinCustomListBox::SetDefaultCaptionHeight(int Value)
{
    FDefaultCaptionHeight = Value;
    if (FIndex == -1 && FCaptionMode) {
        AlignListControls();
        Invalidate();
    }
}

void TskSkinCustomListBox::SetDefaultItemHeight(int Value)
{
    // Heights below 1 are ignored.
    if (Value < 1)
        return;
    FDefaultItemHeight = Value;
    // While the entry's item height rules, the value is only stored, and ChangeSkinData applies it
    // once the default look returns.
    if (FIndex == -1 || !FUseSkinItemHeight)
        ListBox->SetItemHeight(Value);
}

void TskSkinCustomListBox::SetHorizontalExtent(bool Value)
{
    FHorizontalExtent = Value;
    UpDateScrollBar();
}

void TskSkinCustomListBox::SetRowCount(int Value)
{
    FRowCount = Value;
    // A row count of 0 leaves the height as it is.
    if (Value != 0)
        SetHeight(CalcHeight(Value));
    UpDateScrollBar();
}

void TskSkinCustomListBox::SetTabWidths(const TStrings* Value)
{
    FTabWidths->Assign(Value);
    // The rows are redrawn only when there are tab stops to apply.
    if (FTabWidths->Count() > 0)
        ListBox->Invalidate();
}

void TskSkinCustomListBox::SetImages(TCustomImageList* Value)
{
    FImages = Value;
    ListBox->Invalidate();
}

void TskSkinCustomListBox::SetImageIndex(int Value)
{
    FImageIndex = Value;
    ListBox->Invalidate();
}

void TskSkinCustomListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    AlignListControls();
    // Only the default-look frame is repainted on resize.
    if (FIndex == -1)
        Invalidate();
}

void TskSkinCustomListBox::DefaultFontChanged()
{
    if (FIndex == -1)
        SetFont(DefaultFont());
}

int TskSkinCustomListBox::CalcHeight(int AItemsCount)
{
    // For example, in the default look with 5 rows of 16 and a 20-pixel caption, the height is
    // 5*16+4+20 = 104. Skinned, with a 100-pixel skin rect and an 80-pixel client rect, it is
    // 20+80 = 100. A shown horizontal bar adds its height in both cases.
    int h = FIndex == -1 ? AItemsCount * ListBox->ItemHeight() + 4 + (FCaptionMode ? FDefaultCaptionHeight : 0)
                         : G.SkinRect.Height() - G.ClRect.Height() + AItemsCount * ListBox->ItemHeight();
    if (HScrollBar)
        h += HScrollBar->Height();
    return h;
}

// Layout.

void TskSkinCustomListBox::AlignListControls()
{
    if (!ListBox)
        return;
    // dw and dh are how much larger the control is than the skin's design size. For example, a
    // 100x100 skin with client rect (5,5,95,95) on a 200x150 control gives NewClRect
    // (5,5,195,145).
    const int dw = Width() - G.SkinRect.Width(), dh = Height() - G.SkinRect.Height();
    const bool skinned = FIndex != -1;
    // In the default look the list starts below the caption, or below a 1-pixel top edge without
    // one.
    const int ct = FCaptionMode ? FDefaultCaptionHeight : 1;
    if (skinned)
        NewClRect = {G.ClRect.Left, G.ClRect.Top, G.ClRect.Right + dw, G.ClRect.Bottom + dh};
    int hh = 0;
    // The horizontal bar sits along the bottom, and hh is the height it takes from the list and
    // the vertical bar.
    if (Columns() == 0 && HScrollBar && HScrollBar->Visible()) {
        if (!skinned) {
            HScrollBar->SetBounds(1, Height() - 20, Width() - 2, 19);
            hh = HScrollBar->Height() - 1;
        } else {
            HScrollBar->SetBounds(NewClRect.Left, NewClRect.Bottom - HScrollBar->Height(), NewClRect.Width(),
                                  HScrollBar->Height());
            hh = HScrollBar->Height();
        }
    }
    if (ScrollBar && ScrollBar->Visible()) {
        TskSkinScrollBar& b = *ScrollBar;
        if (!skinned && Columns() <= 0) {
            // The default-look vertical bar is 19 pixels wide, runs down the right edge from below
            // the caption, and stops above the horizontal bar.
            b.SetBounds(Width() - 20, ct, 19, Height() - ct - hh - 1);
            ListRect = {2, ct + 1, b.Left(), Height() - hh - 2};
        } else if (!skinned) {
            b.SetBounds(1, Height() - 20, Width() - 2, 19);
            ListRect = {2, ct + 1, Width() - 2, b.Top()};
        } else if (Columns() <= 0) {
            // Skinned, the bar keeps its own width and fills the stretched client rect's right
            // side down to the horizontal bar.
            b.SetBounds(NewClRect.Right - b.Width(), NewClRect.Top, b.Width(), NewClRect.Height() - hh);
            ListRect = {NewClRect.Left, NewClRect.Top, NewClRect.Right - b.Width(), NewClRect.Bottom - hh};
        } else {
            b.SetBounds(NewClRect.Left, NewClRect.Bottom - b.Height(), NewClRect.Width(), b.Height());
            ListRect = {NewClRect.Left, NewClRect.Top, NewClRect.Right, NewClRect.Bottom - b.Height()};
        }
    } else {
        ListRect = skinned ? TRect{NewClRect.Left, NewClRect.Top, NewClRect.Right, NewClRect.Bottom - hh}
                           : TRect{2, ct + 1, Width() - 2, Height() - hh - 2};
    }
    // Every path sets ListRect, so the inner list always follows the latest layout.
    ListBox->SetBoundsRect(ListRect);
}

// The skinned bars.

void TskSkinCustomListBox::UpDateScrollBar()
{
    // Showing or hiding a bar resizes the inner list, which comes back here.
    if (!ListBox || inUpdate_ || !ListBox->HandleAllocated())
        return;
    // The guard clears the flag on every exit, including the early returns below.
    TskFlagGuard guard(inUpdate_);
    if (Columns() <= 0) {
        UpdateHorizontalBar();
        UpdateVerticalBar();
        return;
    }
    // A multi-column list scrolls by column through its native horizontal range, which is copied
    // into the skinned bar.
    int min = 0, max = 0;
    GetScrollRange(ListBox->Handle(), SB_HORZ, &min, &max);
    const int pos = GetScrollPos(ListBox->Handle(), SB_HORZ);
    const int rows = ListBox->Height() / std::max(1, ListBox->ItemHeight());
    // The bar is shown only when the items do not all fit. For example, a 100-pixel list with
    // 16-pixel rows holds 6 rows; with 3 columns that is 18 items, so 20 items need the bar.
    if (min < max && max >= pos && max >= Columns() && rows * Columns() < Items()->Count()) {
        if (!ScrollBar)
            ShowSkinScrollBar();
        // One column is one page.
        FeedBar(*ScrollBar, min, max, Columns(), pos);
    } else if (ScrollBar) {
        HideSkinScrollBar();
    }
}

void TskSkinCustomListBox::UpdateHorizontalBar()
{
    // While ChangeSkinData holds FStopUpDateHScrollBar, any update hides the horizontal bar
    // instead of measuring with half-applied fonts and heights.
    if (!FHorizontalExtent || FStopUpDateHScrollBar) {
        if (HScrollBar)
            HideSkinHScrollBar();
        return;
    }
    // Measured on a canvas of its own: the list's canvas has a device
    // context only while the list paints.
    TBitmap measure(1, 1);
    TCanvas& C = *measure.Canvas();
    SetItemFont(C);
    int AMax = 0;
    // The range is the widest item's text width, in pixels, in the font the rows are drawn with.
    for (int i = 0; i < Items()->Count(); ++i)
        AMax = std::max(AMax, GetItemWidth(i, C));
    const int APage = VisibleItemWidth();
    // The bar appears only when the widest item is wider than the text area. Its current position
    // is kept, so reshowing data does not jump the view.
    if (APage < AMax) {
        if (!HScrollBar)
            ShowSkinHScrollBar();
        FeedBar(*HScrollBar, 0, AMax, APage, HScrollBar->Position());
        // One click or page step moves by the width of a digit, never less than 1 pixel.
        const int step = std::max(1, C.TextWidth("0"));
        HScrollBar->SetSmallChange(step);
        HScrollBar->SetLargeChange(step);
    } else if (HScrollBar) {
        HideSkinHScrollBar();
    }
}

void TskSkinCustomListBox::UpdateVerticalBar()
{
    // When FRowCount equals the item count, the control was sized to show every row, so no bar is
    // needed.
    if (FRowCount < 1 || FRowCount != Items()->Count()) {
        int min = 0, max = 0;
        GetScrollRange(ListBox->Handle(), SB_VERT, &min, &max);
        const int pos = GetScrollPos(ListBox->Handle(), SB_VERT);
        // The page is the number of whole rows in view. For example, a 100-pixel list with
        // 16-pixel rows has a page of 6, so 10 items show the bar.
        const int page = ListBox->Height() / std::max(1, ListBox->ItemHeight());
        if (min < max && max >= pos && page < Items()->Count()) {
            if (!ScrollBar)
                ShowSkinScrollBar();
            FeedBar(*ScrollBar, min, max, page, pos);
            ScrollBar->SetLargeChange(page);
            return;
        }
    }
    if (ScrollBar)
        HideSkinScrollBar();
}

void TskSkinCustomListBox::SetItemFont(TCanvas& Cnvs)
{
    // Only the face is taken from the entry. The colour stays whatever the canvas already has,
    // since measuring needs no colour.
    if (FIndex != -1 && FUseSkinFont) {
        Cnvs.Font()->SetName(Look.FontName);
        Cnvs.Font()->SetStyle(Look.FontStyle);
        Cnvs.Font()->SetHeight(Look.FontHeight);
    } else {
        Cnvs.SetFont(ListBox->Font());
    }
}

int TskSkinCustomListBox::VisibleItemWidth()
{
    // Skinned, the width loses the item's margins outside its text rect. In the default look it
    // loses 4 pixels; an image list takes its image width plus 4 more.
    int w = FIndex == -1 ? ListBox->Width() - 4 : ListBox->Width() + Look.ItemTextRect.Width() - Look.SItemRect.Width();
    if (FImages)
        w -= FImages->Width() + 4;
    return w;
}

int TskSkinCustomListBox::GetItemWidth(int Index, TCanvas& Cnvs)
{
    return Cnvs.TextWidth(Items()->Get(Index));
}

void TskSkinCustomListBox::NameBars()
{
    const bool skinned = FIndex != -1;
    if (ScrollBar) {
        // The default look uses the bars' unskinned drawing. The vertical name is used only for a
        // single-column list; with columns the main bar is horizontal.
        ScrollBar->SetSkinDataName(!skinned ? "" : Columns() < 1 ? Look.VScrollBarName : Look.HScrollBarName);
        ScrollBar->SetSkinData(SkinData());
    }
    if (HScrollBar) {
        // The flag is stored as it is: the bar's own name switch would undo the names set here.
        HScrollBar->FBoth = ScrollBar != nullptr;
        if (!skinned) {
            HScrollBar->SetSkinDataName("");
            HScrollBar->SetBothMarkerWidth(19);
        } else {
            // With both bars shown, the horizontal bar takes the entry's "both" look for the
            // shared corner.
            const std::string& name = ScrollBar ? Look.BothScrollBarName : Look.HScrollBarName;
            HScrollBar->BothSkinDataName = name;
            HScrollBar->SetSkinDataName(name);
        }
        HScrollBar->SetSkinData(SkinData());
    }
}

void TskSkinCustomListBox::ShowSkinScrollBar()
{
    // The bar's kind follows the column mode at creation; SetColumns rebuilds the bars when that
    // changes.
    ScrollBar = new TskSkinScrollBar(this);
    ScrollBar->SetKind(Columns() <= 0 ? sbVertical : sbHorizontal);
    ScrollBar->SetBounds(0, 0, 20, 100);
    ScrollBar->OnChange = [this](TObject* Sender) { SkinScrollBarChange(Sender); };
    NameBars();
    ScrollBar->SetParent(this);
    AlignListControls();
    ScrollBar->SetVisible(true);
    Invalidate();
}

void TskSkinCustomListBox::ShowSkinHScrollBar()
{
    HScrollBar = new TskSkinScrollBar(this);
    HScrollBar->SetKind(sbHorizontal);
    HScrollBar->SetBounds(0, 0, 100, 20);
    HScrollBar->OnChange = [this](TObject* Sender) { SkinHScrollBarChange(Sender); };
    NameBars();
    HScrollBar->SetParent(this);
    HScrollBar->SetVisible(true);
    AlignListControls();
    Invalidate();
}

// The bar scrolls the list by its full position (no 16-bit thumb message).
void TskSkinCustomListBox::SkinScrollBarChange(TObject*)
{
    // With columns the bar counts columns. For example, position 2 with 6 visible rows makes item
    // 12 the top.
    if (Columns() <= 0)
        ListBox->SetTopIndex(ScrollBar->Position());
    else
        ListBox->SetTopIndex(ScrollBar->Position() * std::max(1, ListBox->VisibleRows()));
}

void TskSkinCustomListBox::SkinHScrollBarChange(TObject*)
{
    // The horizontal bar's position becomes the pixel shift the inner list draws its items with.
    ListBox->SetHorizontalExtentValue(HScrollBar->Position());
}

void TskSkinCustomListBox::HideSkinScrollBar()
{
    // ScrollBar is cleared before the bar is hidden and deleted, so the relayout below, and
    // anything run during hiding, sees no bar.
    TskSkinScrollBar* bar = ScrollBar;
    ScrollBar = nullptr;
    bar->SetVisible(false);
    delete bar;
    AlignListControls();
}

void TskSkinCustomListBox::HideSkinHScrollBar()
{
    // The shift is reset first, so the items are not left drawn scrolled once the bar is gone.
    ListBox->SetHorizontalExtentValue(0);
    TskSkinScrollBar* bar = HScrollBar;
    HScrollBar = nullptr;
    bar->SetVisible(false);
    delete bar;
    AlignListControls();
    ListBox->Invalidate();
}

// Skin values.

void TskSkinCustomListBox::GetSkinData()
{
    TskSkinCustomControl::GetSkinData();
    if (FIndex == -1)
        return;
    // The base class has resolved FIndex; an entry of another kind leaves Look as it was.
    const auto* e = dynamic_cast<const TskDataSkinListBox*>(SkinData()->CtrlList[std::size_t(FIndex)].get());
    if (!e)
        return;
    TskListBoxLook& L = Look;
    L.FontName = e->FontName;
    L.FontStyle = e->FontStyle;
    L.FontHeight = e->FontHeight;
    L.SItemRect = e->SItemRect;
    // Active and focused rows fall back to the normal item image when the entry leaves theirs
    // empty.
    L.ActiveItemRect = e->ActiveItemRect.IsEmpty() ? e->SItemRect : e->ActiveItemRect;
    L.FocusItemRect = e->FocusItemRect.IsEmpty() ? e->SItemRect : e->FocusItemRect;
    L.ItemLeftOffset = e->ItemLeftOffset;
    L.ItemRightOffset = e->ItemRightOffset;
    L.ItemTextRect = e->ItemTextRect;
    L.FontColor = e->FontColor;
    L.ActiveFontColor = e->ActiveFontColor;
    L.FocusFontColor = e->FocusFontColor;
    L.CaptionRect = e->CaptionRect;
    L.CaptionFontName = e->CaptionFontName;
    L.CaptionFontStyle = e->CaptionFontStyle;
    L.CaptionFontHeight = e->CaptionFontHeight;
    L.CaptionFontColor = e->CaptionFontColor;
    L.UpButtonRect = e->UpButtonRect;
    L.DownButtonRect = e->DownButtonRect;
    L.CheckButtonRect = e->CheckButtonRect;
    L.ActiveUpButtonRect = e->ActiveUpButtonRect;
    L.ActiveDownButtonRect = e->ActiveDownButtonRect;
    L.ActiveCheckButtonRect = e->ActiveCheckButtonRect;
    L.DownUpButtonRect = RectOr(e->DownUpButtonRect, e->ActiveUpButtonRect);
    L.DownDownButtonRect = RectOr(e->DownDownButtonRect, e->ActiveDownButtonRect);
    L.DownCheckButtonRect = RectOr(e->DownCheckButtonRect, e->ActiveCheckButtonRect);
    L.VScrollBarName = e->VScrollBarName;
    L.HScrollBarName = e->HScrollBarName;
    L.BothScrollBarName = e->BothScrollBarName;
    L.ShowFocus = e->ShowFocus;
    L.DisabledButtonsRect = e->DisabledButtonsRect;
    L.ButtonsArea = e->ButtonsArea;
}

void TskSkinCustomListBox::ChangeSkinData()
{
    TskSkinCustomControl::ChangeSkinData();
    {
        // The guard covers the steps that resize the list; the bar update after the block measures
        // again with the final fonts and heights.
        TskFlagGuard stop(FStopUpDateHScrollBar);
        if (FIndex == -1) {
            // The default look restores the stored row height and the default font.
            ListBox->SetItemHeight(FDefaultItemHeight);
            ListBox->SetFont(DefaultFont());
        } else if (FUseSkinItemHeight) {
            // An entry without an item height keeps the rows as they are.
            ListBox->SetItemHeight(Look.SItemRect.Height());
        }
        NameBars();
        // The frame and row heights may have changed, so a fixed row count recomputes the
        // control's height.
        if (FRowCount != 0)
            SetHeight(CalcHeight(FRowCount));
        AlignListControls();
    }
    UpDateScrollBar();
    ListBox->Invalidate();
}

void TskSkinCustomListBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        TskSkinCustomControl::WndProc(message);
        // After the base class has handled the resize, the children are laid out again and the
        // bars refreshed, since the class styles do not redraw the frame.
        AlignListControls();
        UpDateScrollBar();
        if (ScrollBar)
            ScrollBar->Invalidate();
        return;
    case WM_TIMER:
        TskSkinCustomControl::WndProc(message);
        // Only timer 1 drives RepeatTick; other timers go to the base class alone.
        if (message.WParam == 1)
            RepeatTick();
        return;
    case CM_MOUSEENTER:
        TskSkinCustomControl::WndProc(message);
        TestActiveButton(-1, -1);
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(message);
        // Every hovered caption button loses its highlight when the pointer leaves the control.
        for (TskCBButtonX& b : Buttons)
            if (b.MouseIn) {
                b.MouseIn = false;
                Invalidate();
            }
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::WndProc(message);
        // The caption text shows only in caption mode.
        if (FCaptionMode)
            Invalidate();
        return;
    default: TskSkinCustomControl::WndProc(message); return;
    }
}

// Hooks: the list box's own events.

void TskSkinCustomListBox::ListBoxMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The hooks are called by the inner list box and pass this control, not the inner list, as the
    // sender.
    if (FOnListBoxMouseDown)
        FOnListBoxMouseDown(this, Button, Shift, X, Y);
}

void TskSkinCustomListBox::ListBoxMouseMove(TShiftState Shift, int X, int Y)
{
    if (FOnListBoxMouseMove)
        FOnListBoxMouseMove(this, Shift, X, Y);
}

void TskSkinCustomListBox::ListBoxMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FOnListBoxMouseUp)
        FOnListBoxMouseUp(this, Button, Shift, X, Y);
}

void TskSkinCustomListBox::ListBoxClick()
{
    if (FOnListBoxClick)
        FOnListBoxClick(this);
}

void TskSkinCustomListBox::ListBoxDblClick()
{
    if (FOnListBoxDblClick)
        FOnListBoxDblClick(this);
}

void TskSkinCustomListBox::ListBoxKeyDown(WORD& Key, TShiftState Shift)
{
    if (FOnListBoxKeyDown)
        FOnListBoxKeyDown(this, Key, Shift);
}

void TskSkinCustomListBox::ListBoxKeyUp(WORD& Key, TShiftState Shift)
{
    if (FOnListBoxKeyUp)
        FOnListBoxKeyUp(this, Key, Shift);
}

void TskSkinCustomListBox::ListBoxKeyPress(char16_t& Key)
{
    if (FOnListBoxKeyPress)
        FOnListBoxKeyPress(this, Key);
}

} // namespace tovrel
