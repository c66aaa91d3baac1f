#pragma once
// The skinned list box: a frame from a "listbox" entry (or a default look),
// an optional caption with up, down and check buttons, the inner list box in
// the client area, and skinned scroll bars created while the list needs them
// in place of the inner list box's own bars.
#include "platform/vcl/Strings.h"
#include "skin/controls/SkinCBButton.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinInnerListBox.h"

#include <functional>
#include <memory>
#include <utility>

namespace tovrel {

class TskSkinScrollBar;

// The images in a glyph strip: 1 or 2, the second shown while disabled.
using TskSkinPanelNumGlyphs = int;

using TskDrawSkinItemEvent =
    std::function<void(TCanvas& Cnvs, int Index, int itemWidth, int ItemHeight, TRect txtRect, TOwnerDrawState State)>;

// What the skin's list-box entry gives the rows and the caption.
struct TskListBoxLook {
    std::string FontName = "Arial";
    TFontStyles FontStyle;
    int FontHeight = 14;
    TRect SItemRect, ActiveItemRect, FocusItemRect;
    int ItemLeftOffset = 0, ItemRightOffset = 0;
    TRect ItemTextRect;
    TColor FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0;
    TRect CaptionRect;
    std::string CaptionFontName = "Arial";
    TFontStyles CaptionFontStyle;
    int CaptionFontHeight = 14;
    TColor CaptionFontColor = 0;
    // The up, down and check buttons: place in the skin image, hot and
    // pressed pictures (an empty pressed picture takes the hot one).
    TRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect;
    TRect DownButtonRect, ActiveDownButtonRect, DownDownButtonRect;
    TRect CheckButtonRect, ActiveCheckButtonRect, DownCheckButtonRect;
    // Button I (0 up, 1 down, 2 check): its place, hot and pressed picture.
    const TRect& ButtonPlace(int I) const { return I == 0 ? UpButtonRect : I == 1 ? DownButtonRect : CheckButtonRect; }
    const TRect& ButtonHot(int I) const
    {
        return I == 0 ? ActiveUpButtonRect : I == 1 ? ActiveDownButtonRect : ActiveCheckButtonRect;
    }
    const TRect& ButtonPressed(int I) const
    {
        return I == 0 ? DownUpButtonRect : I == 1 ? DownDownButtonRect : DownCheckButtonRect;
    }
    std::string VScrollBarName, HScrollBarName, BothScrollBarName;
    bool ShowFocus = false;
    TRect DisabledButtonsRect, ButtonsArea;
};

class TskSkinCustomListBox : public TskSkinCustomControl {
public:
    explicit TskSkinCustomListBox(TComponent* AOwner);
    ~TskSkinCustomListBox() override;

    TskListBox* ListBox = nullptr; // owned as a child
    TskSkinScrollBar* ScrollBar = nullptr;
    TskSkinScrollBar* HScrollBar = nullptr;
    TskListBoxLook Look;

    TStrings* Items() { return ListBox->Items(); }
    void SetItems(const TStrings* Value);
    int ItemIndex() { return ListBox->ItemIndex(); }
    void SetItemIndex(int Value) { ListBox->SetItemIndex(Value); }
    int TopIndex() { return ListBox->TopIndex(); }
    void SetTopIndex(int Value) { ListBox->SetTopIndex(Value); }
    int ItemAtPos(TPoint Pos, bool Existing) { return ListBox->ItemAtPos(Pos, Existing); }
    TRect ItemRect(int Item) { return ListBox->ItemRect(Item); }
    void Clear();
    bool Sorted() const { return ListBox->Sorted(); }
    void SetSorted(bool Value);
    bool MultiSelect() const { return ListBox->MultiSelect(); }
    void SetMultiSelect(bool Value) { ListBox->SetMultiSelect(Value); }
    bool AutoComplete() const { return ListBox->AutoComplete(); }
    void SetAutoComplete(bool Value) { ListBox->SetAutoComplete(Value); }
    int Columns() const { return ListBox->Columns(); }
    void SetColumns(int Value);

    bool ShowCaptionButtons() const { return FShowCaptionButtons; }
    void SetShowCaptionButtons(bool Value);
    bool CaptionMode() const { return FCaptionMode; }
    void SetCaptionMode(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    int DefaultCaptionHeight() const { return FDefaultCaptionHeight; }
    void SetDefaultCaptionHeight(int Value);
    TFont* DefaultCaptionFont() const { return FDefaultCaptionFont.get(); }
    // Copied; without a skin entry a change repaints the caption.
    void SetDefaultCaptionFont(const TFont* Value) { FDefaultCaptionFont->Assign(Value); }
    // The caption's picture: a strip of NumGlyphs (1 or 2) images, the second
    // shown while disabled, Spacing pixels left of the caption text.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value);
    TskSkinPanelNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(TskSkinPanelNumGlyphs Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    int DefaultItemHeight() const { return FDefaultItemHeight; }
    // Values of 0 or less are refused.
    void SetDefaultItemHeight(int Value);
    bool UseSkinItemHeight() const { return FUseSkinItemHeight; }
    void SetUseSkinItemHeight(bool Value) { FUseSkinItemHeight = Value; }
    bool HorizontalExtent() const { return FHorizontalExtent; }
    void SetHorizontalExtent(bool Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    TStrings* TabWidths() const { return FTabWidths.get(); }
    void SetTabWidths(const TStrings* Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);

    // The inner list box's own, passed through.
    TCanvas* ListBoxCanvas() { return ListBox->Canvas(); }
    int SelCount() { return ListBox->SelCount(); }
    bool Selected(int Index) { return ListBox->Selected(Index); }
    void SetSelected(int Index, bool Value) { ListBox->SetSelected(Index, Value); }
    bool ExtandedSelect() const { return ListBox->ExtendedSelect(); }
    void SetExtandedSelect(bool Value) { ListBox->SetExtendedSelect(Value); }
    TFont* ListBoxFont() { return ListBox->Font(); }
    void SetListBoxFont(const TFont* Value) { ListBox->SetFont(Value); }
    int ListBoxTabOrder() const { return ListBox->TabOrder(); }
    void SetListBoxTabOrder(int Value) { ListBox->SetTabOrder(Value); }
    bool ListBoxTabStop() const { return ListBox->TabStop(); }
    void SetListBoxTabStop(bool Value) { ListBox->SetTabStop(Value); }
    TPopupMenu* ListBoxPopupMenu() const { return ListBox->PopupMenu(); }
    void SetListBoxPopupMenu(TPopupMenu* Value) { ListBox->SetPopupMenu(Value); }
    TDragMode ListBoxDragMode() const { return ListBox->DragMode; }
    void SetListBoxDragMode(TDragMode Value) { ListBox->DragMode = Value; }
    TDragKind ListBoxDragKind() const { return ListBox->DragKind; }
    void SetListBoxDragKind(TDragKind Value) { ListBox->DragKind = Value; }
    TCursor ListBoxDragCursor() const { return ListBox->DragCursor; }
    void SetListBoxDragCursor(TCursor Value) { ListBox->DragCursor = Value; }
    const TDragDropEvent& OnListBoxDragDrop() const { return ListBox->OnDragDrop; }
    void SetOnListBoxDragDrop(TDragDropEvent Value) { ListBox->OnDragDrop = std::move(Value); }
    const TDragOverEvent& OnListBoxDragOver() const { return ListBox->OnDragOver; }
    void SetOnListBoxDragOver(TDragOverEvent Value) { ListBox->OnDragOver = std::move(Value); }
    const TStartDragEvent& OnListBoxStartDrag() const { return ListBox->OnStartDrag; }
    void SetOnListBoxStartDrag(TStartDragEvent Value) { ListBox->OnStartDrag = std::move(Value); }
    const TEndDragEvent& OnListBoxEndDrag() const { return ListBox->OnEndDrag; }
    void SetOnListBoxEndDrag(TEndDragEvent Value) { ListBox->OnEndDrag = std::move(Value); }

    const TskDrawSkinItemEvent& OnDrawItem() const { return FOnDrawItem; }
    void SetOnDrawItem(TskDrawSkinItemEvent Value) { FOnDrawItem = std::move(Value); }
    const TNotifyEvent& OnUpButtonClick() const { return FOnUpButtonClick; }
    void SetOnUpButtonClick(TNotifyEvent Value) { FOnUpButtonClick = std::move(Value); }
    const TNotifyEvent& OnDownButtonClick() const { return FOnDownButtonClick; }
    void SetOnDownButtonClick(TNotifyEvent Value) { FOnDownButtonClick = std::move(Value); }
    const TNotifyEvent& OnCheckButtonClick() const { return FOnCheckButtonClick; }
    void SetOnCheckButtonClick(TNotifyEvent Value) { FOnCheckButtonClick = std::move(Value); }
    const TNotifyEvent& OnListBoxClick() const { return FOnListBoxClick; }
    void SetOnListBoxClick(TNotifyEvent Value) { FOnListBoxClick = std::move(Value); }
    const TNotifyEvent& OnListBoxDblClick() const { return FOnListBoxDblClick; }
    void SetOnListBoxDblClick(TNotifyEvent Value) { FOnListBoxDblClick = std::move(Value); }
    const TMouseEvent& OnListBoxMouseDown() const { return FOnListBoxMouseDown; }
    void SetOnListBoxMouseDown(TMouseEvent Value) { FOnListBoxMouseDown = std::move(Value); }
    const TMouseEvent& OnListBoxMouseUp() const { return FOnListBoxMouseUp; }
    void SetOnListBoxMouseUp(TMouseEvent Value) { FOnListBoxMouseUp = std::move(Value); }
    const TMouseMoveEvent& OnListBoxMouseMove() const { return FOnListBoxMouseMove; }
    void SetOnListBoxMouseMove(TMouseMoveEvent Value) { FOnListBoxMouseMove = std::move(Value); }
    const TKeyEvent& OnListBoxKeyDown() const { return FOnListBoxKeyDown; }
    void SetOnListBoxKeyDown(TKeyEvent Value) { FOnListBoxKeyDown = std::move(Value); }
    const TKeyEvent& OnListBoxKeyUp() const { return FOnListBoxKeyUp; }
    void SetOnListBoxKeyUp(TKeyEvent Value) { FOnListBoxKeyUp = std::move(Value); }
    const TKeyPressEvent& OnListBoxKeyPress() const { return FOnListBoxKeyPress; }
    void SetOnListBoxKeyPress(TKeyPressEvent Value) { FOnListBoxKeyPress = std::move(Value); }

    // The height that shows AItemsCount rows.
    int CalcHeight(int AItemsCount);
    // Shows, hides and fills the skinned bars from the inner list's scroll state.
    void UpDateScrollBar();
    void GetSkinData() override;
    void ChangeSkinData() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The caption buttons' state, for drawing and tests.
    const TskCBButtonX& CaptionButton(int I) const { return Buttons[I]; }
    // The repeat of a held caption button: 1 up, 2 down, 0 none; WaitMode
    // while its first, longer wait runs.
    int TimerMode = 0;
    bool WaitMode = false;

    // Hooks the inner list box calls before its own handling.
    virtual int GetItemWidth(int Index, TCanvas& Cnvs);
    virtual void ListBoxMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void ListBoxMouseMove(TShiftState Shift, int X, int Y);
    virtual void ListBoxMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void ListBoxClick();
    virtual void ListBoxDblClick();
    virtual void ListBoxKeyDown(WORD& Key, TShiftState Shift);
    virtual void ListBoxKeyUp(WORD& Key, TShiftState Shift);
    virtual void ListBoxKeyPress(char16_t& Key);
    virtual void ListBoxEnter() {}
    virtual void ListBoxExit() {}
    // Continue false swallows a message of the inner list box.
    virtual void ListBoxWProc(TMessage& /*message*/, bool& Continue) { Continue = true; }
    virtual void ListBoxCreateWnd() {}

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void CreateControlDefaultImage(TBitmap& B) override;
    void CreateControlSkinImage(TBitmap& B) override;
    void DefaultFontChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // Set while rows are filled or the skin changes: the sideways bar waits.
    bool FStopUpDateHScrollBar = false;

private:
    friend class TskListBox;
    void AlignListControls();
    void UpdateHorizontalBar();
    void UpdateVerticalBar();
    void ShowSkinScrollBar();
    void ShowSkinHScrollBar();
    // The bars moved: the rows follow.
    void SkinScrollBarChange(TObject* Sender);
    void SkinHScrollBarChange(TObject* Sender);
    void HideSkinScrollBar();
    void HideSkinHScrollBar();
    void NameBars();
    // The font rows are drawn with on Cnvs.
    void SetItemFont(TCanvas& Cnvs);
    int VisibleItemWidth();
    // Caption buttons.
    int DefaultButtonSize() const;
    void SetDefaultButtonRects();
    void TestActiveButton(int X, int Y);
    void CaptionButtonDown(int I);
    void CaptionButtonUp(int I);
    void CaptionButtonEnter(int I);
    void CaptionButtonLeave(int I);
    void DrawCaptionButton(TCanvas& Cnvs, int I);
    void RedrawCaptionButton(int I);
    void StepSelection(int mode);
    void RepeatTick();
    void StopRepeatTimer();
    // After the first, longer wait the repeat goes on at its own pace.
    void RestartRepeatTimer();
    // The caption text's width, with the glyph and its spacing when there is one.
    int CaptionContentWidth(TCanvas& Cnvs);
    // The glyph and text in R, inset pixels from its sides (the skin look 2,
    // the default look none); the text at height Y, clipped to R.
    void DrawCaptionText(TCanvas& Cnvs, const TRect& R, int inset, int Y, int glyphY);
    TRect MapCaptionButtonRect(const TRect& R) const;

    bool FShowCaptionButtons = true;
    bool FCaptionMode = false;
    TAlignment FAlignment = taLeftJustify;
    int FDefaultCaptionHeight = 20;
    std::unique_ptr<TFont> FDefaultCaptionFont;
    std::unique_ptr<TBitmap> FGlyph;
    TskSkinPanelNumGlyphs FNumGlyphs = 1;
    int FSpacing = 2;
    int FDefaultItemHeight = 20;
    bool FHorizontalExtent = false;
    bool inUpdate_ = false;
    int FRowCount = 0;
    std::unique_ptr<TStrings> FTabWidths;
    TComponentRef<TCustomImageList> FImages{*this};
    int FImageIndex = -1;
    TRect NewClRect, ListRect, NewCaptionRect;
    TskCBButtonX Buttons[3];
    int OldActiveButton = -1, ActiveButton = -1, CaptureButton = -1;
    bool FUseSkinItemHeight = true;
    TskDrawSkinItemEvent FOnDrawItem;
    TNotifyEvent FOnUpButtonClick;
    TNotifyEvent FOnDownButtonClick;
    TNotifyEvent FOnCheckButtonClick;
    TNotifyEvent FOnListBoxClick;
    TNotifyEvent FOnListBoxDblClick;
    TMouseEvent FOnListBoxMouseDown;
    TMouseEvent FOnListBoxMouseUp;
    TMouseMoveEvent FOnListBoxMouseMove;
    TKeyEvent FOnListBoxKeyDown;
    TKeyEvent FOnListBoxKeyUp;
    TKeyPressEvent FOnListBoxKeyPress;
};

class TskSkinListBox : public TskSkinCustomListBox {
public:
    using TskSkinCustomListBox::TskSkinCustomListBox;
};

} // namespace tovrel
