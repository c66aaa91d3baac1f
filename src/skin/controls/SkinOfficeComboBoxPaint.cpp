// The closed office combo box in its four looks: default or skin, plain box
// or tool button.
#include "skin/controls/SkinOfficeComboBox.h"

#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "skin/controls/SkinButtonImage.h"
#include "skin/controls/SkinDefaultLook.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinPictureParts.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/ImageListSource.h"
#include "skin/draw/TextHelpers.h"

namespace tovrel {

namespace {

constexpr int kArrowKindDown = 4; // DrawArrowImage: pointing down

// Shrinks every side by d. For example, {0,0,100,20} with d = 2 gives {2,2,98,18}.
TRect Inset(const TRect& r, int d)
{
    return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

// Returns the first rectangle that IsNullRect does not reject, or an empty TRect when all are
// null. Callers list their fallbacks in order of preference.
TRect FirstNonEmpty(std::initializer_list<TRect> rects)
{
    for (const TRect& r : rects)
        if (!IsNullRect(r))
            return r;
    return TRect{};
}

} // namespace

// An open list makes the closed box show FOldItemIndex instead of the list's moving index.
// Anything outside 0..Count-1 becomes -1; for example, index 5 with 5 items gives -1.
int TskSkinCustomOfficeComboBox::ShownIndex() const
{
    const int index = IsPopupVisible() ? FOldItemIndex : FListBox->ItemIndex();
    return index >= 0 && index < Items()->Count() ? index : -1;
}

// With FUseSkinFont off, the given name, style and height are ignored for DefaultFont. Either way
// the charset comes from the skin's resource strings when present, else from DefaultFont.
void TskSkinCustomOfficeComboBox::SetEntryFont(TCanvas& C, const std::string& Name, TFontStyles Style, int Height) const
{
    if (FUseSkinFont) {
        C.Font()->SetName(Name);
        C.Font()->SetStyle(Style);
        C.Font()->SetHeight(Height);
    } else {
        C.SetFont(DefaultFont());
    }
    const TskResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr;
    C.Font()->SetCharset(strings ? strings->CharSet() : DefaultFont()->Charset());
}

void TskSkinCustomOfficeComboBox::DrawEntryContent(TCanvas& C, TRect R, const std::string& Text, bool withTitle,
                                                   bool ownerDraw)
{
    const int index = ShownIndex();
    // No shown entry draws nothing, leaving whatever background the caller made.
    if (index == -1)
        return;
    // When asked for and set, the owner-draw handler draws the whole entry over a clear brush, and
    // nothing else is drawn.
    if (ownerDraw && OnDrawItem) {
        C.Brush()->SetStyle(bsClear);
        OnDrawItem(C, index, R);
        return;
    }
    const TskSkinOfficeItem& item = *Items()->Items(index);
    // A non-empty Text replaces the item's caption, for every path below.
    const std::string& caption = Text.empty() ? item.Caption() : Text;
    C.Brush()->SetStyle(bsClear);
    // The title is drawn bold in a band one text line tall. The rest starts 2 pixels above that
    // band's bottom; for example, R.Top 0 and a title height of 14 put the caption at 12.
    if (withTitle && showItemText_ && showItemTitle_ && !item.Title().empty()) {
        const TFontStyles style = C.Font()->Style();
        C.Font()->SetStyle(style + fsBold);
        HDC dc = C.Handle();
        TRect tr{R.Left, R.Top, R.Right, R.Top + WideTextHeight(dc, item.Title())};
        DrawTextW(dc, item.Title(), &tr, 0);
        C.Font()->SetStyle(style);
        R.Top = tr.Bottom - 2;
    }
    // With images on, DrawImageAndTextLeft draws the picture and, if text is shown, the caption,
    // with no margin and 2 pixels of spacing. Text alone goes through DrawItemText.
    if (showItemText_ && !showItemImage_)
        DrawItemText(C.Handle(), caption, R);
    if (showItemImage_) {
        TskCaptionStyle style;
        style.Margin = 0;
        style.Spacing = 2;
        const TskImageSource images = Images() ? ImageSourceOf(*Images()) : TskImageSource{};
        DrawImageAndTextLeft(C.Handle(), R, style, showItemText_ ? caption : std::string(), item.ImageIndex(),
                             Images() ? &images : nullptr, Enabled());
    }
}

void TskSkinCustomOfficeComboBox::CreateControlDefaultImage(TBitmap& B)
{
    // Rectangles are recomputed first, so the button and item match the current size.
    CalcRects();
    if (FToolButtonStyle) {
        DrawDefaultToolButton(B, "");
        return;
    }
    DrawDefaultFrame(*B.Canvas());
    DrawDefaultItem(*B.Canvas());
}

void TskSkinCustomOfficeComboBox::CreateControlSkinImage(TBitmap& B)
{
    CalcRects();
    if (FToolButtonStyle) {
        DrawSkinToolButton(B, "");
        return;
    }
    if (!comboEntry_) {
        // An entry of another kind: the default look.
        CreateControlDefaultImage(B);
        return;
    }
    DrawSkinFrame(B);
    // UseSkinSize chooses the drawing built at the item piece's own height; without it the item
    // piece is stretched.
    if (UseSkinSize)
        DrawSkinSizedItem(B);
    else
        DrawSkinItem(B);
}

void TskSkinCustomOfficeComboBox::DrawDefaultFrame(TCanvas& C)
{
    // The outer edge uses clBtnShadow and clBtnFace. The inner area, 2 pixels in, is filled with
    // FDefaultColor, and the button goes on top.
    const TRect r = ClientRect();
    FramedFill(C, r, clBtnShadow, clBtnFace);
    C.Brush()->SetColor(FDefaultColor);
    C.FillRect(Inset(r, 2));
    DrawButton(C);
}

void TskSkinCustomOfficeComboBox::DrawSkinFrame(TBitmap& B)
{
    // Hot is shown only when the skin gives an active frame piece.
    const bool hot = Hot() && !IsNullRect(ActiveSkinRect);
    if (!UseSkinSize) {
        if (G.Picture)
            CreateStretchImage(B, *G.Picture, hot ? ActiveSkinRect : G.SkinRect, G.ClRect, true);
    } else if (!hot) {
        TskSkinCustomControl::CreateControlSkinImage(B);
    } else if (G.Picture) {
        CreateHSkinImage(G.LTPt.X, ActiveSkinRect.Width() - G.RTPt.X, B, *G.Picture, ActiveSkinRect, Width(),
                         G.Stretch.StretchEffect);
    }
    if (UseSkinSize)
        DrawButton(*B.Canvas());
    else
        DrawResizedButton(*B.Canvas());
}

void TskSkinCustomOfficeComboBox::DrawButton(TCanvas& C)
{
    // Without a skin index or combo entry, the default face gets a black arrow, or a clBtnShadow
    // one when disabled.
    if (FIndex == -1 || !comboEntry_) {
        DefaultButtonFace(C, Button.R, Button.MouseIn, Pressed());
        DrawArrowImage(C.Handle(), Button.R, Enabled() ? RGB(0, 0, 0) : ColorToRGB(clBtnShadow), kArrowKindDown);
        return;
    }
    TRect source;
    // Priority is disabled (only if that piece exists), then pressed, then hot. The normal state
    // leaves source empty, so nothing is copied over what the frame drew.
    if (!Enabled() && !IsNullRect(UnEnabledButtonRect))
        source = UnEnabledButtonRect;
    else if (Pressed())
        source = DownButtonRect;
    else if (Button.MouseIn)
        source = ActiveButtonRect;
    if (!IsNullRect(source) && G.Picture)
        C.CopyRect(TRect{Button.R.Left, Button.R.Top, Button.R.Left + source.Width(), Button.R.Top + source.Height()},
                   G.Picture->Canvas(), source);
}

void TskSkinCustomOfficeComboBox::DrawResizedButton(TCanvas& C)
{
    // The first entry found among the three names is used.
    const TskDataSkinButtonControl* e = FindButtonEntry(SkinData(), {"combobutton", "editbutton", "resizebutton"});
    TBitmap* picture = e ? SkinData()->ActivePicture(e->PictureIndex) : nullptr;
    if (!e || !picture || IsNullRect(Button.R))
        return;
    const bool pressed = Pressed(), hot = Button.MouseIn;
    // Active falls back to normal, and pressed falls back to active. For example, an entry with
    // neither a down nor an active rectangle draws its SkinRect when pressed.
    const TRect active = FirstNonEmpty({e->ActiveSkinRect, e->SkinRect});
    const TRect rect = pressed ? FirstNonEmpty({e->DownSkinRect, active}) : hot ? active : e->SkinRect;
    const int w = Button.R.Width(), h = Button.R.Height();
    TBitmap B(w, h);
    ResizedEntryImage(B, *picture, *e, rect, w, h);
    const TColor glyph = pressed ? e->DownFontColor : hot ? e->ActiveFontColor : e->FontColor;
    if (IsNullRect(e->MenuMarkerRect)) {
        if (Enabled()) {
            // A pressed arrow sits 2 pixels lower. A disabled button without a marker gets no
            // arrow.
            const int d = pressed ? 2 : 0;
            DrawArrowImage(B.Canvas()->Handle(), TRect{0, d, w, h}, ColorToRGB(glyph), kArrowKindDown);
        }
    } else {
        TRect marker = e->MenuMarkerRect;
        // The marker is chosen in the order down, active, normal, each only when not null. It is
        // centred and drops 1 pixel when pressed; for example, w 17 and a marker 7 wide give x = 8
        // - 3 = 5.
        if (pressed && !IsNullRect(e->MenuMarkerDownRect))
            marker = e->MenuMarkerDownRect;
        else if (hot && !IsNullRect(e->MenuMarkerActiveRect))
            marker = e->MenuMarkerActiveRect;
        const auto M = TransparentPicturePart(*picture, marker, e->MenuMarkerTransparentColor);
        B.Canvas()->Draw(w / 2 - marker.Width() / 2, h / 2 - marker.Height() / 2 + (pressed ? 1 : 0), M.get());
    }
    C.Draw(Button.R.Left, Button.R.Top, &B);
}

void TskSkinCustomOfficeComboBox::DrawDefaultItem(TCanvas& C)
{
    // An item rectangle with no width draws nothing.
    if (CBItem.R.Width() <= 0)
        return;
    TBitmap B(CBItem.R.Width(), CBItem.R.Height());
    TCanvas& bc = *B.Canvas();
    bc.Font()->SetName(Font()->Name());
    bc.Font()->SetStyle(Font()->Style());
    bc.Font()->SetHeight(Font()->Height());
    const TskResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr;
    bc.Font()->SetCharset(strings ? strings->CharSet() : DefaultFont()->Charset());
    const bool focused = Focused();
    // Focus gives highlight colours and a focus rectangle over the whole item bitmap.
    bc.Brush()->SetColor(focused ? clHighlight : FDefaultColor);
    bc.Font()->SetColor(focused ? clHighlightText : DefaultFont()->Color());
    bc.FillRect(TRect{0, 0, B.Width(), B.Height()});
    CBItem.State = focused ? TOwnerDrawState{odFocused} : TOwnerDrawState{};
    // A 2-pixel margin is kept on the left and right.
    DrawEntryContent(bc, TRect{2, 0, B.Width() - 2, B.Height()}, "", true, true);
    if (focused) {
        bc.Brush()->SetStyle(bsSolid);
        bc.DrawFocusRect(TRect{0, 0, B.Width(), B.Height()});
    }
    C.Draw(CBItem.R.Left, CBItem.R.Top, &B);
}

void TskSkinCustomOfficeComboBox::CopyFrameUnderItem(TBitmap& Item, const TBitmap& frame) const
{
    // Copies the part of the frame that lies under the item, so the item bitmap starts with the
    // frame as its background.
    Item.Canvas()->CopyRect(
        TRect{0, 0, Item.Width(), Item.Height()}, const_cast<TBitmap&>(frame).Canvas(),
        TRect{CBItem.R.Left, CBItem.R.Top, CBItem.R.Left + Item.Width(), CBItem.R.Top + Item.Height()});
}

void TskSkinCustomOfficeComboBox::DrawSkinItem(TBitmap& frame)
{
    if (CBItem.R.Width() < 1)
        return;
    TBitmap B(CBItem.R.Width(), CBItem.R.Height());
    const bool focused = Focused();
    const bool hot = FMouseIn && !IsNullRect(ActiveItemRect) && !IsNullRect(ActiveSkinRect);
    // Without the entry's picture the item lies on the frame, as without item pictures.
    const bool pictured = G.Picture != nullptr;
    // The client rectangle of a state piece, shrunk by what it lacks against the normal piece.
    const auto clientFor = [&](const TRect& piece, int inset) {
        // Example: SItemRect 80×20 and a piece 76×18 take 4 pixels off the right and move the top
        // 2 pixels up.
        TRect cr = Inset(ItemTextRect, inset);
        if (const int dx = SItemRect.Width() - piece.Width(); dx > 0)
            cr.Right -= dx;
        if (const int dy = SItemRect.Height() - piece.Height(); dy > 0)
            cr.Top -= dy;
        return cr;
    };
    // The piece used is the focus piece, then the hot piece, then the normal piece. Without any of
    // these, or without a picture, the frame under the item is used.
    if (pictured && focused && !IsNullRect(FocusItemRect))
        CreateStretchImage(B, *G.Picture, FocusItemRect, clientFor(FocusItemRect, 1), true);
    else if (pictured && !focused && hot)
        CreateStretchImage(B, *G.Picture, ActiveItemRect, clientFor(ActiveItemRect, 0), true);
    else if (pictured && !focused && !IsNullRect(SItemRect))
        CreateStretchImage(B, *G.Picture, SItemRect, ItemTextRect, true);
    else
        CopyFrameUnderItem(B, frame);
    TRect R = ItemTextRect;
    // The text area grows by how much the item is wider than the skin's item piece, or than ClRect
    // when there is none. For example, an item 120 wide with SItemRect 80 wide adds 40 to Right.
    // The bottom grows by the control's height minus the skin's height.
    R.Right += CBItem.R.Width() - (IsNullRect(SItemRect) ? G.ClRect.Width() : SItemRect.Width());
    R.Bottom += Height() - G.SkinRect.Height();
    TCanvas& bc = *B.Canvas();
    SetEntryFont(bc, FontName, FontStyle, FontHeight);
    // Focus colour wins over the hot colour.
    bc.Font()->SetColor(focused                                   ? FocusFontColor
                        : FMouseIn && !IsNullRect(ActiveSkinRect) ? ActiveFontColor
                                                                  : FontColor);
    bc.Brush()->SetStyle(bsClear);
    if (ShownIndex() != -1) {
        // The focus rectangle is drawn only when an entry is shown and ShowFocus is set.
        if (focused && ShowFocus) {
            bc.Brush()->SetStyle(bsSolid);
            bc.Brush()->SetColor(SkinData()->SkinColors().cBtnFace());
            bc.DrawFocusRect(TRect{0, 0, B.Width(), B.Height()});
        }
        R.Left += 1;
        DrawEntryContent(bc, R, "", true, true);
    }
    frame.Canvas()->Draw(CBItem.R.Left, CBItem.R.Top, &B);
}

void TskSkinCustomOfficeComboBox::DrawSkinSizedItem(TBitmap& frame)
{
    if (CBItem.R.Width() < 1)
        return;
    const int w = CBItem.R.Width();
    // Height comes from the normal piece, then the focus piece, then the item rectangle.
    const int h = !IsNullRect(SItemRect)       ? SItemRect.Height()
                  : !IsNullRect(FocusItemRect) ? FocusItemRect.Height()
                                               : CBItem.R.Height();
    const bool focused = Focused();
    const bool hot = FMouseIn && !IsNullRect(ActiveItemRect) && !IsNullRect(ActiveSkinRect);
    const bool pictured = G.Picture != nullptr;
    TBitmap B(w, h);
    if (pictured && focused && !IsNullRect(FocusItemRect))
        CreateHSkinImage(ItemLeftOffset, ItemRightOffset, B, *G.Picture, FocusItemRect, w, FocusItemStretchEffect);
    else if (pictured && !focused && hot)
        CreateHSkinImage(ItemLeftOffset, ItemRightOffset, B, *G.Picture, ActiveItemRect, w, ItemStretchEffect);
    else if (pictured && !focused && !IsNullRect(SItemRect))
        CreateHSkinImage(ItemLeftOffset, ItemRightOffset, B, *G.Picture, SItemRect, w, ItemStretchEffect);
    else
        CopyFrameUnderItem(B, frame);
    TRect R = ItemTextRect;
    R.Right += w - (IsNullRect(SItemRect) ? G.ClRect.Width() : SItemRect.Width());
    TCanvas& bc = *B.Canvas();
    SetEntryFont(bc, FontName, FontStyle, FontHeight);
    TColor color = FontColor;
    // The disabled colour wins over focus and hot.
    if (!Enabled())
        color = GetDisabledFontColor();
    else if (focused)
        color = FocusFontColor;
    else if (FMouseIn && !IsNullRect(ActiveSkinRect))
        color = ActiveFontColor;
    bc.Font()->SetColor(color);
    // The sized item never draws the title.
    DrawEntryContent(bc, R, "", false, true);
    frame.Canvas()->Draw(CBItem.R.Left, CBItem.R.Top, &B);
}

TColor TskSkinCustomOfficeComboBox::GetDisabledFontColor() const
{
    return FIndex == -1 ? clGrayText : EditEntryDisabledFontColor(SkinData());
}

void TskSkinCustomOfficeComboBox::DrawDefaultToolButton(TBitmap& B, const std::string& Text)
{
    TCanvas& C = *B.Canvas();
    const TRect all{0, 0, Width(), Height()};
    // When dropped, the face draws pressed and the content shifts 2 pixels right and down.
    DefaultButtonFace(C, all, Hot(), FDropDown);
    const int d = FDropDown ? 2 : 0;
    C.SetFont(DefaultFont());
    // The tool button always draws the entry itself: OnDrawItem is the plain box's.
    DrawEntryContent(C, TRect{2 + d, 2 + d, Width() - 17, Height() - 2}, Text, true, false);
    // The arrow takes the last 15 pixels, and the entry stops 17 pixels from the right edge.
    DrawDropDownArrow(C.Handle(), TRect{Width() - 15 + d, d, Width(), Height()}, ColorToRGB(C.Font()->Color()));
}

void TskSkinCustomOfficeComboBox::DrawSkinToolButton(TBitmap& B, const std::string& Text)
{
    GetSkinData();
    // Without a skin index or a tool-button entry, nothing is drawn on B.
    if (FIndex == -1)
        return;
    const TskDataSkinButtonControl* e = FindButtonEntry(SkinData(), {"resizetoolbutton", "resizebutton"});
    if (!e)
        return;
    // A missing state piece falls back to normal, or to active when normal is null.
    TRect rect = FDropDown ? e->DownSkinRect : Hot() ? e->ActiveSkinRect : e->SkinRect;
    if (IsNullRect(rect))
        rect = IsNullRect(e->SkinRect) ? e->ActiveSkinRect : e->SkinRect;
    // An entry without its picture still gets the text and the arrow.
    if (TBitmap* picture = SkinData()->ActivePicture(e->PictureIndex))
        ResizedEntryImage(B, *picture, *e, rect, Width(), Height());
    TCanvas& C = *B.Canvas();
    SetEntryFont(C, e->FontName, e->FontStyle, e->FontHeight);
    // Colour priority is dropped, then hot, then enabled, with the disabled colour as the last
    // case.
    TColor color = e->DisabledFontColor;
    if (FDropDown)
        color = e->DownFontColor;
    else if (Hot())
        color = e->ActiveFontColor;
    else if (Enabled())
        color = e->FontColor;
    C.Font()->SetColor(color);
    const int d = FDropDown ? 2 : 0;
    DrawEntryContent(C, TRect{2 + d, 2 + d, Width() - 17, Height() - 2}, Text, true, false);
    const TRect arrow{Width() - 15 + d, d, Width(), Height()};
    if (!IsNullRect(e->MenuMarkerRect))
        DrawSkinMenuMarker(C, arrow, *e);
    else
        DrawDropDownArrow(C.Handle(), arrow, ColorToRGB(FDropDown ? e->DownFontColor : C.Font()->Color()));
}

void TskSkinCustomOfficeComboBox::DrawSkinMenuMarker(TCanvas& C, const TRect& R, const TskDataSkinButtonControl& e)
{
    TBitmap* picture = SkinData()->ActivePicture(e.PictureIndex);
    if (!picture)
        return;
    TRect marker = e.MenuMarkerRect;
    // The down marker needs the list dropped. The active marker is used when hot or dropped.
    if (FDropDown && !IsNullRect(e.MenuMarkerDownRect))
        marker = e.MenuMarkerDownRect;
    else if ((FMouseIn || FDropDown) && !IsNullRect(e.MenuMarkerActiveRect))
        marker = e.MenuMarkerActiveRect;
    const auto M = TransparentPicturePart(*picture, marker, e.MenuMarkerTransparentColor);
    C.Draw(R.Left + R.Width() / 2 - marker.Width() / 2, R.Top + R.Height() / 2 - marker.Height() / 2, M.get());
}

void TskSkinCustomOfficeComboBox::PaintSkinTo(TCanvas& C, int X, int Y, const std::string& AText)
{
    // The look is composed off-screen and drawn at X,Y. The plain box shows AText in CBItem.R
    // instead of the entry content.
    TBitmap B(Width(), Height());
    GetSkinData();
    CalcRects();
    if (FToolButtonStyle) {
        // A tool button without a skin index takes the default look.
        if (FIndex == -1)
            DrawDefaultToolButton(B, AText);
        else
            DrawSkinToolButton(B, AText);
    } else {
        TCanvas& bc = *B.Canvas();
        if (FIndex == -1 || !comboEntry_) {
            DrawDefaultFrame(bc);
            bc.SetFont(DefaultFont());
        } else {
            DrawSkinFrame(B);
            bc.Font()->SetStyle(FontStyle);
            bc.Font()->SetColor(FontColor);
            bc.Font()->SetHeight(FontHeight);
            bc.Font()->SetName(FontName);
        }
        bc.Brush()->SetStyle(bsClear);
        DrawItemText(bc.Handle(), AText, CBItem.R);
    }
    C.Draw(X, Y, &B);
}

} // namespace tovrel
