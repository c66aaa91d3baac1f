// The skinned combo box's images: the default look, the skin look with its
// item face and button, the tool-button style, and painting to a canvas.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinDefaultFaces.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/draw/TextHelpers.h"

namespace tovrel {

namespace {

// Passed as DrawArrowImage's last argument by both arrow drawers below.
constexpr int kArrowDown = 4;
// Shifts both corners by the same offset. The tool-button styles use it with 2 when dropped down,
// so Rect(2, 2, W-17, H-2) becomes (4, 4, W-15, H) and the text and arrow look pressed.
TRect Moved(TRect R, int DX, int dy)
{
    return {R.Left + DX, R.Top + dy, R.Right + DX, R.Bottom + dy};
}

// The first of the named button entries the skin has; null for none.
const TskDataSkinButtonControl* ButtonEntry(TskSkinData* Skin, std::initializer_list<const char*> names, int& Index)
{
    // Names are tried in order and the first button entry wins. When null is returned, Index holds
    // the last name's lookup, which is not -1 if that entry exists but is not a button entry, so
    // callers use Index only with a non-null result.
    for (const char* name : names) {
        Index = FindSkinEntry(Skin, name);
        if (Index != -1)
            if (const auto* e = dynamic_cast<const TskDataSkinButtonControl*>(Skin->CtrlList[std::size_t(Index)].get()))
                return e;
    }
    return nullptr;
}

// The entry's image of state rectangle R resized to W x H.
void ResizedEntryImage(TskSkinData& Skin, int Index, const TRect& R, int W, int H, TBitmap& B)
{
    TskSkinControlGeometry g;
    g.CopyEntry(Skin, Index);
    // Always nine-slice: the corners stay, the rest follows the new size.
    g.ResizeMode = 1;
    // With hasEntry true and mode 1, W and H are not clamped. CalcSize fills the New* corner
    // points that CreateResizedImage stretches to. If the entry is not a custom control, Picture
    // is null and B stays empty, which callers check for.
    g.CalcSize(W, H, true);
    g.CreateResizedImage(B, g.Picture, R, W, H);
}

// The marker glyph cut from the entry's picture, transparent, centred in R.
void DrawMarker(TCanvas& C, TskSkinData& Skin, const TskDataSkinButtonControl& e, const TRect& Source, TRect R)
{
    TBitmap* picture = Skin.ActivePicture(e.PictureIndex);
    if (!picture || Source.IsEmpty())
        return;
    // Centres the source cell in R. For example, with R 15 wide at Left 0 and a 7-wide glyph, x =
    // 0 + 7 - 3 = 4.
    const int x = R.Left + R.Width() / 2 - Source.Width() / 2, y = R.Top + R.Height() / 2 - Source.Height() / 2;
    // Pixels of MenuMarkerTransparentColor let the button image show through the glyph.
    C.BrushCopy(Bounds(x, y, Source.Width(), Source.Height()), picture, Source, e.MenuMarkerTransparentColor);
}

} // namespace

// While the list is open the face shows FOldItemIndex instead of ItemIndex(), so moving through
// the list does not change the closed face until something commits.
int TskSkinCustomComboBox::ShownIndex()
{
    return FDropDown ? FOldItemIndex : ItemIndex();
}

// Hot when the pointer is over the box, or when the box or its edit has the focus.
bool TskSkinCustomComboBox::ActiveLook()
{
    return FMouseIn || Focused() || (FEdit && FEdit->Focused());
}

// Takes the skin's resource-string charset when the skin has one, otherwise the default font's.
// Fonts set here and in the edit use it.
std::uint8_t TskSkinCustomComboBox::Charset() const
{
    TskSkinData* sd = SkinData();
    return sd && sd->ResourceStrData() ? sd->ResourceStrData()->CharSet() : DefaultFont()->Charset();
}

void TskSkinCustomComboBox::DrawItemFace(TCanvas& C, TRect T, int W, int H, TOwnerDrawState State,
                                         const std::string* AText)
{
    const int index = ShownIndex();
    // An index out of range, such as -1 for no selection, draws nothing.
    if (index < 0 || index >= Items()->Count())
        return;
    // Owner drawing applies only to the box's own item. Callers that pass text (painting onto
    // another canvas) always draw it themselves.
    if (!AText && FOnComboBoxDrawItem) {
        FOnComboBoxDrawItem(C, index, W, H, T, State);
        return;
    }
    if (TCustomImageList* images = Images()) {
        // A fixed ImageIndex shows the same image for every item; otherwise the item's index picks
        // it. The text moves right by the image width plus 2 even when that index has no image.
        const int image = ImageIndex() >= 0 ? ImageIndex() : index;
        if (image < images->Count())
            images->Draw(&C, T.Left, T.Top + T.Height() / 2 - images->Height() / 2, image, true);
        T.Left += images->Width() + 2;
    }
    const std::string text = AText ? *AText : Items()->Get(index);
    HDC dc = C.Handle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(C.Font()->Color()));
    if (TabWidths()->Count() > 0)
        DrawTabbedString(C, text, *TabWidths(), 0, T);
    else
        DrawItemText(dc, text, T);
}

// Default look.

void TskSkinCustomComboBox::CreateControlDefaultImage(TBitmap& B)
{
    // CalcRects first, so that Button.R and CBItem.R match the current size before anything is
    // drawn.
    CalcRects();
    if (FToolButtonStyle) {
        DrawToolButtonLook(B, nullptr);
        return;
    }
    DrawDefaultLook(B);
    // The item face is drawn only for the fixed style or when there is no edit; otherwise the edit
    // shows the text itself.
    if (FStyle == skcbFixedStyle || !FEdit)
        DrawDefaultItem(B);
}

void TskSkinCustomComboBox::DrawDefaultLook(TBitmap& B)
{
    TCanvas& C = *B.Canvas();
    // Outer frame first, then the inner area filled with FDefaultColor, inset by 2 px on each
    // side.
    FramedFill(C, ClientRect(), clBtnShadow, clBtnFace);
    C.Brush()->SetColor(FDefaultColor);
    C.FillRect(Rect(2, 2, Width() - 2, Height() - 2));
    // When DrawHotOrPressedFace reports it drew nothing, a plain framed button is drawn.
    if (!DrawHotOrPressedFace(C, Button.R, Button.MouseIn, Button.Down))
        FramedFill(C, Button.R, clBtnShadow, clBtnFace);
    DrawArrowImage(C.Handle(), Button.R, Enabled() ? 0 : ColorToRGB(clBtnShadow), kArrowDown);
}

void TskSkinCustomComboBox::DrawDefaultItem(TBitmap& B)
{
    // An empty item rectangle, such as a box too narrow for its button, draws no item.
    const int W = CBItem.R.Width(), H = CBItem.R.Height();
    if (W <= 0 || H <= 0)
        return;
    TBitmap item(W, H);
    TCanvas& C = *item.Canvas();
    C.Font()->SetName(Font()->Name());
    C.Font()->SetStyle(Font()->Style());
    C.Font()->SetHeight(Font()->Height());
    C.Font()->SetCharset(Charset());
    const bool focused = Focused();
    C.Brush()->SetColor(focused ? clHighlight : FDefaultColor);
    C.Font()->SetColor(focused ? clHighlightText : DefaultFont()->Color());
    C.FillRect(Rect(0, 0, W, H));
    CBItem.State = focused ? TOwnerDrawState{odFocused} : TOwnerDrawState{};
    // Text starts 2 px in from each side of the item bitmap. The finished bitmap is then copied
    // onto B at CBItem.R.
    DrawItemFace(C, Rect(2, 0, W - 2, H), W, H, CBItem.State, nullptr);
    if (focused) {
        SetTextColor(C.Handle(), ColorToRGB(clHighlightText));
        DrawSkinFocusRect(C.Handle(), Rect(0, 0, W, H));
    }
    B.Canvas()->Draw(CBItem.R.Left, CBItem.R.Top, &item);
}

// Skin look.

void TskSkinCustomComboBox::CreateControlSkinImage(TBitmap& B)
{
    CalcRects();
    if (FToolButtonStyle) {
        // A skin with neither tool-button entry falls back to the plain tool-button look.
        if (!DrawToolButtonSkin(B, nullptr))
            DrawToolButtonLook(B, nullptr);
        return;
    }
    DrawSkinLook(B, false);
    if (FStyle == skcbFixedStyle || !FEdit)
        DrawSkinItem(B);
}

void TskSkinCustomComboBox::DrawSkinLook(TBitmap& B, bool alwaysNormalFrame)
{
    if (!G.Picture)
        return;
    // The hot frame needs both an active picture in the skin and ActiveLook. Callers pass
    // alwaysNormalFrame to force the normal one.
    const bool active = !alwaysNormalFrame && !Look.ActiveSkinRect.IsEmpty() && ActiveLook();
    // A stretched frame is scaled as a whole to the control's size, and its button is drawn from a
    // separate button entry rather than from the frame's picture.
    if (!FUseSkinSize) {
        B.SetSize(Width(), Height());
        CreateStretchImage(B, *G.Picture, active ? Look.ActiveSkinRect : G.SkinRect, G.ClRect, true);
        DrawButtonFromEntry(B);
        return;
    }
    // At skin size only the width follows the control. The right fixed part is the active rect's
    // width minus RTPt.X, matching what mode 2 uses in CreateResizedImage.
    if (active)
        CreateHSkinImage(G.LTPt.X, Look.ActiveSkinRect.Width() - G.RTPt.X, B, *G.Picture, Look.ActiveSkinRect, Width(),
                         G.Stretch.StretchEffect);
    else
        TskSkinCustomControl::CreateControlSkinImage(B);
    // The disabled picture takes precedence, and the down picture is shown only while the pointer
    // is still over the button. An empty choice leaves the frame's own button as drawn.
    TRect source;
    if (!Enabled() && !Look.UnEnabledButtonRect.IsEmpty())
        source = Look.UnEnabledButtonRect;
    else if (Button.Down && Button.MouseIn)
        source = Look.DownButtonRect;
    else if (Button.MouseIn)
        source = Look.ActiveButtonRect;
    if (!source.IsEmpty())
        B.Canvas()->CopyRect(Button.R, G.Picture->Canvas(), source);
}

void TskSkinCustomComboBox::DrawButtonFromEntry(TBitmap& B)
{
    TskSkinData* skin = SkinData();
    int index = -1;
    const TskDataSkinButtonControl* e = ButtonEntry(skin, {"combobutton", "editbutton", "resizebutton"}, index);
    const int w = Button.R.Width(), h = Button.R.Height();
    if (!e || w < 1 || h < 1)
        return;
    const bool pressed = Button.Down && Button.MouseIn;
    TRect source = e->SkinRect;
    // A pressed button falls back from the down picture to the active one, then to the normal one.
    if (pressed)
        source = !e->DownSkinRect.IsEmpty()     ? e->DownSkinRect
                 : !e->ActiveSkinRect.IsEmpty() ? e->ActiveSkinRect
                                                : e->SkinRect;
    else if (Button.MouseIn && !e->ActiveSkinRect.IsEmpty())
        source = e->ActiveSkinRect;
    TBitmap image;
    ResizedEntryImage(*skin, index, source, w, h, image);
    if (image.Empty())
        return;
    TCanvas& C = *image.Canvas();
    const TColor glyph = pressed ? e->DownFontColor : Button.MouseIn ? e->ActiveFontColor : e->FontColor;
    if (e->MenuMarkerRect.IsEmpty()) {
        // The arrow drops 2 px while pressed, and a disabled box draws no arrow on this button.
        if (Enabled())
            DrawArrowImage(C.Handle(), pressed ? Rect(0, 2, w, h) : Rect(0, 0, w, h), ColorToRGB(glyph), kArrowDown);
    } else {
        TRect marker = e->MenuMarkerRect;
        if (pressed && !e->MenuMarkerDownRect.IsEmpty())
            marker = e->MenuMarkerDownRect;
        else if (Button.MouseIn && !e->MenuMarkerActiveRect.IsEmpty())
            marker = e->MenuMarkerActiveRect;
        // A skin marker drops only 1 px while pressed, and it is drawn even when the box is
        // disabled.
        DrawMarker(C, *skin, *e, marker, pressed ? Rect(0, 1, w, h + 1) : Rect(0, 0, w, h));
    }
    B.Canvas()->Draw(Button.R.Left, Button.R.Top, &image);
}

void TskSkinCustomComboBox::SetSkinItemFont(TCanvas& C, bool useSkin)
{
    if (useSkin) {
        C.Font()->SetName(Look.FontName);
        C.Font()->SetStyle(Look.FontStyle);
        C.Font()->SetHeight(Look.FontHeight);
    } else {
        C.SetFont(DefaultFont());
    }
    C.Font()->SetCharset(Charset());
}

void TskSkinCustomComboBox::DrawSkinItem(TBitmap& B)
{
    const int W = CBItem.R.Width(), H = CBItem.R.Height();
    if (W <= 0 || H <= 0 || !G.Picture)
        return;
    const bool focused = Focused();
    // A hot item needs both an active item picture and an active frame picture.
    const bool hot = FMouseIn && !Look.ActiveItemRect.IsEmpty() && !Look.ActiveSkinRect.IsEmpty();
    const TRect source = focused ? Look.FocusItemRect : hot ? Look.ActiveItemRect : Look.SItemRect;
    TBitmap item;
    // Without the item picture of its state, what the frame shows there; a
    // stretched item under the pointer has its own (hot needs one).
    const bool stretchedHot = !FUseSkinSize && !focused && hot;
    // With no picture for the item's state, the part of the frame already drawn at CBItem.R is
    // reused as the item background. A stretched hot item always has its own picture.
    if (!stretchedHot && (focused ? Look.FocusItemRect : Look.SItemRect).IsEmpty()) {
        item.SetSize(W, H);
        item.Canvas()->CopyRect(Rect(0, 0, W, H), B.Canvas(), CBItem.R);
    } else if (FUseSkinSize) {
        // At skin size the item stretches only horizontally, with ItemLeftOffset and
        // ItemRightOffset fixed.
        CreateHSkinImage(Look.ItemLeftOffset, Look.ItemRightOffset, item, *G.Picture, source, W,
                         focused ? Look.FocusItemStretchEffect : Look.ItemStretchEffect);
    } else {
        item.SetSize(W, H);
        // The text rectangle is the stretch border. When the state picture is smaller than
        // SItemRect, Right comes in by the width difference; for example, 100 against 96 gives
        // Right - 4. Top moves up by the height difference.
        TRect border = Look.ItemTextRect;
        if (focused)
            border = {border.Left + 1, border.Top + 1, border.Right - 1, border.Bottom - 1};
        if (focused || hot) {
            if (source.Width() < Look.SItemRect.Width())
                border.Right -= Look.SItemRect.Width() - source.Width();
            if (source.Height() < Look.SItemRect.Height())
                border.Top -= Look.SItemRect.Height() - source.Height();
        }
        CreateStretchImage(item, *G.Picture, source, border, true);
    }
    if (item.Empty())
        return;
    TRect T = Look.ItemTextRect;
    // The text rect widens by as much as the item is wider than the skin's item (or client) rect.
    // For example, W 150 over SItemRect 100 adds 50. A stretched frame also adds the control's
    // extra height to Bottom.
    T.Right += W - (Look.SItemRect.IsEmpty() ? G.ClRect.Width() : Look.SItemRect.Width());
    if (!FUseSkinSize)
        T.Bottom += Height() - G.SkinRect.Height();
    TCanvas& C = *item.Canvas();
    SetSkinItemFont(C, FUseSkinFont);
    C.Font()->SetColor(focused                                      ? Look.FocusFontColor
                       : FMouseIn && !Look.ActiveSkinRect.IsEmpty() ? Look.ActiveFontColor
                                                                    : Look.FontColor);
    // The disabled colour applies only at skin size.
    if (!Enabled() && FUseSkinSize)
        C.Font()->SetColor(EditEntryDisabledFontColor(SkinData()));
    C.Brush()->SetStyle(bsClear);
    CBItem.State = focused ? TOwnerDrawState{odFocused} : TOwnerDrawState{};
    DrawItemFace(C, T, item.Width(), item.Height(), CBItem.State, nullptr);
    if (focused && Look.ShowFocus) {
        SetTextColor(C.Handle(), ColorToRGB(C.Font()->Color()));
        DrawSkinFocusRect(C.Handle(), Rect(0, 0, item.Width(), item.Height()));
    }
    B.Canvas()->Draw(CBItem.R.Left, CBItem.R.Top, &item);
}

// Tool-button style.

void TskSkinCustomComboBox::DrawToolButtonLook(TBitmap& B, const std::string* AText)
{
    B.SetSize(Width(), Height());
    TCanvas& C = *B.Canvas();
    // The face is hot while the list is open, under the pointer or focused, and pressed only while
    // the list is open.
    if (!DrawHotOrPressedFace(C, ClientRect(), FDropDown || FMouseIn || Focused(), FDropDown))
        FramedFill(C, ClientRect(), clBtnShadow, clBtnFace);
    const int shift = FDropDown ? 2 : 0;
    C.SetFont(DefaultFont());
    C.Brush()->SetStyle(bsClear);
    // 17 px at the right is kept free of text; the arrow is drawn in the last 15.
    const TRect T = Moved(Rect(2, 2, Width() - 17, Height() - 2), shift, shift);
    DrawItemFace(C, T, T.Width(), T.Height(), {}, AText);
    DrawDropDownArrow(C.Handle(), Moved(Rect(Width() - 15, 0, Width(), Height()), shift, shift),
                      ColorToRGB(C.Font()->Color()));
}

bool TskSkinCustomComboBox::DrawToolButtonSkin(TBitmap& B, const std::string* AText)
{
    TskSkinData* skin = SkinData();
    int index = -1;
    const TskDataSkinButtonControl* e = ButtonEntry(skin, {"resizetoolbutton", "resizebutton"}, index);
    if (!e)
        return false;
    const bool hot = FMouseIn || Focused();
    // An empty state picture falls back to the normal one, or to the active one when the normal
    // picture is empty too.
    TRect source = FDropDown ? e->DownSkinRect : hot ? e->ActiveSkinRect : e->SkinRect;
    if (source.IsEmpty())
        source = e->SkinRect.IsEmpty() ? e->ActiveSkinRect : e->SkinRect;
    ResizedEntryImage(*skin, index, source, Width(), Height(), B);
    // Returns true even for an empty image, so the caller does not draw the plain look over it.
    if (B.Empty())
        return true;
    TCanvas& C = *B.Canvas();
    if (FUseSkinFont) {
        C.Font()->SetName(e->FontName);
        C.Font()->SetStyle(e->FontStyle);
        C.Font()->SetHeight(e->FontHeight);
    } else {
        C.SetFont(DefaultFont());
    }
    C.Font()->SetCharset(Charset());
    C.Font()->SetColor(FDropDown   ? e->DownFontColor
                       : hot       ? e->ActiveFontColor
                       : Enabled() ? e->FontColor
                                   : e->DisabledFontColor);
    C.Brush()->SetStyle(bsClear);
    const int shift = FDropDown ? 2 : 0;
    const TRect T = Moved(Rect(2, 2, Width() - 17, Height() - 2), shift, shift);
    DrawItemFace(C, T, T.Width(), T.Height(), {}, AText);
    const TRect markerArea = Moved(Rect(Width() - 15, 0, Width(), Height()), shift, shift);
    if (e->MenuMarkerRect.IsEmpty()) {
        DrawDropDownArrow(C.Handle(), markerArea, ColorToRGB(FDropDown ? e->DownFontColor : C.Font()->Color()));
    } else {
        TRect marker = e->MenuMarkerRect;
        if (FDropDown && !e->MenuMarkerDownRect.IsEmpty())
            marker = e->MenuMarkerDownRect;
        else if ((FDropDown || hot) && !e->MenuMarkerActiveRect.IsEmpty())
            marker = e->MenuMarkerActiveRect;
        DrawMarker(C, *skin, *e, marker, markerArea);
    }
    return true;
}

// Painting onto another canvas.

void TskSkinCustomComboBox::PaintSkinTo(TCanvas& C, int X, int Y, const std::string& AText)
{
    // Skin data and rectangles are refreshed first, because this can be called without a prior
    // paint.
    GetSkinData();
    CalcRects();
    TBitmap B(Width(), Height());
    if (FToolButtonStyle) {
        // With FIndex at -1, or when the skin has no tool-button entry, the plain look is drawn.
        if (FIndex == -1 || !DrawToolButtonSkin(B, &AText))
            DrawToolButtonLook(B, &AText);
    } else {
        if (FIndex == -1) {
            DrawDefaultLook(B);
            B.Canvas()->SetFont(DefaultFont());
        } else {
            // Only a stretched frame keeps to the normal picture; the skin's own size may show hot.
            DrawSkinLook(B, !FUseSkinSize);
            SetSkinItemFont(*B.Canvas(), true);
            B.Canvas()->Font()->SetColor(Look.FontColor);
        }
        B.Canvas()->Brush()->SetStyle(bsClear);
        HDC dc = B.Canvas()->Handle();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(B.Canvas()->Font()->Color()));
        // The given text goes straight into CBItem.R, with no images and no owner drawing.
        if (TabWidths()->Count() > 0)
            DrawTabbedString(*B.Canvas(), AText, *TabWidths(), 0, CBItem.R);
        else
            DrawItemText(dc, AText, CBItem.R);
    }
    C.Draw(X, Y, &B);
}

} // namespace tovrel
