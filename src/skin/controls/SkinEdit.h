#pragma once
// The skinned single-line edit. The platform edit keeps the text; the frame
// lives in the window's non-client area, drawn from the skin entry "edit"
// ("buttonedit" with a button): three pieces across when the control keeps
// the skin's height, a nine-slice image when its height follows its own font.
// The client area is the text area: it gets the client part of the same skin
// image and the text is drawn over it. In ButtonMode a button at the right
// end ("editbutton" or "resizebutton") fires OnButtonClick. Without an entry
// the frame is two one-pixel rings and the button a plain face.
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinCBButton.h"
#include "skin/controls/SkinInnerEdit.h"

#include <memory>
#include <utility>

namespace tovrel {

class TskSkinCustomEdit : public TskCustomEdit {
public:
    explicit TskSkinCustomEdit(TComponent* AOwner);

    TskSkinData* SkinData() const { return FSD; }
    // Stores; loaded skin data is applied at once.
    void SetSkinData(TskSkinData* Value);
    std::string SkinDataName = "edit";
    int SkinIndex() const { return FIndex; }
    TColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(TColor Value);
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(const TFont* Value);
    int DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(int Value);
    int DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int Value);
    bool UseSkinFont = true;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool ButtonMode() const { return FButtonMode; }
    // Recreates the window, so that the frame makes room for the button.
    void SetButtonMode(bool Value);

    const TNotifyEvent& OnButtonClick() const { return FOnButtonClick; }
    void SetOnButtonClick(TNotifyEvent Value) { FOnButtonClick = std::move(Value); }

    // Two image buttons at the ends of the text area, from Images; a button
    // exists while its normal number is 0 or more.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    int LeftImageIndex() const { return FLeftImageIndex; }
    void SetLeftImageIndex(int Value);
    int RightImageIndex() const { return FRightImageIndex; }
    void SetRightImageIndex(int Value);
    int LeftImageHotIndex() const { return FLeftImageHotIndex; }
    void SetLeftImageHotIndex(int Value) { FLeftImageHotIndex = Value; }
    int LeftImageDownIndex() const { return FLeftImageDownIndex; }
    void SetLeftImageDownIndex(int Value) { FLeftImageDownIndex = Value; }
    int RightImageHotIndex() const { return FRightImageHotIndex; }
    void SetRightImageHotIndex(int Value) { FRightImageHotIndex = Value; }
    int RightImageDownIndex() const { return FRightImageDownIndex; }
    void SetRightImageDownIndex(int Value) { FRightImageDownIndex = Value; }
    const TNotifyEvent& OnLeftButtonClick() const { return FOnLeftButtonClick; }
    void SetOnLeftButtonClick(TNotifyEvent Value) { FOnLeftButtonClick = std::move(Value); }
    const TNotifyEvent& OnRightButtonClick() const { return FOnRightButtonClick; }
    void SetOnRightButtonClick(TNotifyEvent Value) { FOnRightButtonClick = std::move(Value); }
    // The image buttons, in client coordinates.
    TskCBButtonX LeftButton, RightButton;

    const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
    const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(TNotifyEvent Value) { FOnMouseLeave = std::move(Value); }

    // The text area and the button in window coordinates (for the frame and tests).
    TRect EditRect() const { return FEditRect; }
    TRect ButtonBounds() const { return FButtonRect; }
    bool ButtonActive() const { return FButtonActive; }
    bool ButtonDown() const { return FButtonDown; }

    void GetSkinData();
    void ChangeSkinData();
    // The whole control, frame and AText, painted into C at (X, Y).
    void PaintSkinTo(TCanvas& C, int X, int Y, const std::string& AText);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Invalidate() override;
    // Repaints the non-client frame.
    void RepaintFrame();

protected:
    void Loaded() override;
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    // Disabled, the text is drawn here in the skin's disabled colour.
    void PaintWindow(HDC dc) override;

private:
    bool HasEntry() const { return FIndex != -1; }
    // Hot look: the pointer over the control, or the focus.
    bool HotLook() { return FMouseIn || Focused(); }
    void CalcEditRects();
    // Makes the window anew for a new style or font; the focus stays.
    void RemakeWindow();
    int CalcFontHeight();
    void AdjustHeightToFont();
    void NcCalcSize(TMessage& message);
    LRESULT NcHitTest(TPoint screen);
    void NcMouse(TMessage& message);
    void MouseInChanged(bool in);
    void ApplyFontColor();
    // The skin string table's character set, else DefaultFont's.
    TFontCharset SkinTextCharset() const;
    // SkinEditFrame.cpp: the frame image of the whole window, and the client background.
    // buttonStates: the button's hot, pressed or disabled picture over the
    // strip's own (only the strip of an entry has one to leave out).
    void PaintFrameImage(TBitmap& B, bool hot, bool buttonStates = true);
    void PaintSkinFrameStrip(TBitmap& B, bool hot, bool buttonStates);
    void PaintSkinFrameStretch(TBitmap& B, bool hot);
    void DrawEditButton(TCanvas& C, const TRect& R);
    void PaintFrame(HDC dc, bool excludeText);
    void PaintEditBackground(HDC dc);
    // SkinEditImageButtons.cpp.
    void LayoutImageButtons(bool SetRect);
    void DrawImageButtons(TCanvas& C);
    bool ImageButtonHitTest(TMessage& message);
    bool ImageButtonMouse(TMessage& message);
    void ImageButtonsLeft();

    TComponentRef<TskSkinData> FSD{*this};
    int FIndex = -1;
    TColor FDefaultColor = clWindow;
    std::unique_ptr<TFont> FDefaultFont;
    int FDefaultWidth = 0, FDefaultHeight = 0;
    TAlignment FAlignment = taLeftJustify;
    bool FButtonMode = false, FButtonDown = false, FButtonActive = false;
    bool FMouseIn = false;
    // The last erase drew the whole client, text included; the next paint only validates.
    bool FStopDraw = false;
    TRect FEditRect, FButtonRect;
    TComponentRef<TCustomImageList> FImages{*this};
    int FLeftImageIndex = -1, FRightImageIndex = -1;
    int FLeftImageHotIndex = -1, FLeftImageDownIndex = -1;
    int FRightImageHotIndex = -1, FRightImageDownIndex = -1;
    TNotifyEvent FOnButtonClick, FOnLeftButtonClick, FOnRightButtonClick;
    TNotifyEvent FOnMouseEnter, FOnMouseLeave;

    // Copied from the entry.
    TBitmap* Picture = nullptr;
    int LOffset = 0, ROffset = 0;
    TRect ClRect, SkinRect, ActiveSkinRect;
    std::string FontName;
    TFontStyles FontStyle;
    int FontHeight = 0;
    TColor FontColor = 0, DisabledFontColor = 0, ActiveFontColor = 0;
    TRect ButtonRect, ActiveButtonRect, DownButtonRect, UnEnabledButtonRect;
    bool StretchEffect = false;
};

class TskSkinEdit : public TskSkinCustomEdit {
public:
    using TskSkinCustomEdit::TskSkinCustomEdit;
};

} // namespace tovrel
