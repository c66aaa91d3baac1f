// The office list's drawing: frame, entries in the default or skin look, headers.
#include "skin/controls/SkinOfficeListBox.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/draw/ImageListSource.h"
#include "skin/draw/TextHelpers.h"

#include <algorithm>

namespace tovrel {

namespace {

TRect Shrunk(const TRect& r, int d)
{
    // Insets each side by d: (0, 0, 30, 30) with d = 2 gives (2, 2, 28, 28).
    return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

// The clip is the DC's own: it is lifted again before the canvas is reused.
void ClipTo(TCanvas& C, const TRect& r)
{
    // Clips intersect, so each ClipTo narrows the previous one until Unclip removes the clip
    // region entirely.
    IntersectClipRect(C.Handle(), r.Left, r.Top, r.Right, r.Bottom);
}

void Unclip(TCanvas& C)
{
    SelectClipRgn(C.Handle(), nullptr);
}

void SeparatorLine(TCanvas& C, const TRect& r, TColor color)
{
    const TColor old = C.Pen()->Color();
    C.Pen()->SetColor(color);
    // Draws along the rectangle's last pixel row, inside its bottom edge. The previous pen colour
    // is restored afterwards.
    C.MoveTo(r.Left, r.Bottom - 1);
    C.LineTo(r.Right, r.Bottom - 1);
    C.Pen()->SetColor(old);
}

} // namespace

void TskSkinOfficeListBox::PaintItems(TCanvas& C)
{
    // The layout is recalculated so painting matches the current scroll offset.
    CalcItemRects();
    ClipTo(C, FItemsRect);
    for (int i = 0; i < Count(); ++i)
        if (Item(i).IsVisible) {
            DrawItem(i, C);
            // The default and skin item painters clip to their own entry, so the area clip is set
            // again before the next entry.
            Unclip(C);
            ClipTo(C, FItemsRect);
        }
    Unclip(C);
}

void TskSkinOfficeListBox::CreateControlDefaultImage(TBitmap& B)
{
    TCanvas& C = *B.Canvas();
    const TRect r = ClientRect();
    C.Brush()->SetColor(clBtnShadow);
    // A one-pixel shadow frame with the window colour inside; the entries are painted over it.
    C.FrameRect(r);
    C.Brush()->SetColor(clWindow);
    C.FillRect(Shrunk(r, 1));
    PaintItems(C);
}

void TskSkinOfficeListBox::CreateControlSkinImage(TBitmap& B)
{
    TskSkinCustomControl::CreateControlSkinImage(B);
    PaintItems(*B.Canvas());
}

void TskSkinOfficeListBox::DrawItem(int Index, TCanvas& C)
{
    // Without a skin entry every entry, header or not, uses the default look.
    if (FIndex == -1)
        DefaultDrawItem(Index, C);
    else if (Item(Index).Header())
        SkinDrawHeaderItem(Index, C);
    else
        SkinDrawItem(Index, C);
}

void TskSkinOfficeListBox::DrawItemContent(int Index, TCanvas& C, TRect R, bool wrapOnly)
{
    const TskSkinOfficeItem& item = Item(Index);
    // An OnDrawItem handler replaces the whole content drawing, with a transparent brush.
    if (FOnDrawItem) {
        C.Brush()->SetStyle(bsClear);
        FOnDrawItem(C, Index, R);
        return;
    }
    C.Brush()->SetStyle(bsClear);
    HDC dc = C.Handle();
    // The title is drawn bold on its own line, as high as its text, and the caption area starts
    // below it. The font style is then restored.
    if (!item.Title().empty() && FShowItemTitles) {
        const TFontStyles style = C.Font()->Style();
        C.Font()->SetStyle(style + fsBold);
        dc = C.Handle();
        const int th = WideTextHeight(dc, item.Title());
        RECT tr{R.Left, R.Top, R.Right, R.Top + th};
        DrawTextW(dc, item.Title(), &tr, 0);
        R.Top += th;
        C.Font()->SetStyle(style);
        dc = C.Handle();
    }
    // When the entry has an image in range, the image and caption are drawn side by side with 2
    // pixels between them, greyed when the entry is disabled, and nothing else is drawn.
    if (FImages && item.ImageIndex() >= 0 && item.ImageIndex() < FImages->Count()) {
        const TskImageSource images = ImageSourceOf(*FImages);
        TskCaptionStyle style;
        style.Margin = 0;
        style.Spacing = 2;
        DrawImageAndTextLeft(dc, R, style, item.Caption(), item.ImageIndex(), &images, item.Enabled());
        return;
    }
    // With titles enabled, the caption is indented by 10 pixels.
    if (FShowItemTitles)
        R.Left += 10;
    // DT_CALCRECT only measures the wrapped caption. It is then centred vertically but never
    // placed above R.Top: for R.Top 2, height 26 and a 14-pixel block, top = 2+13-7 = 8.
    RECT block{0, 0, R.Width(), R.Height()};
    DrawTextW(dc, item.Caption(), &block, DT_CALCRECT | DT_WORDBREAK);
    const int top = std::max(R.Top, R.Top + R.Height() / 2 - block.Height() / 2);
    RECT tr{R.Left, top, R.Right, R.Bottom};
    DrawTextW(dc, item.Caption(), &tr, wrapOnly ? DT_WORDBREAK : DT_EXPANDTABS | DT_WORDBREAK);
}

void TskSkinOfficeListBox::DefaultDrawItem(int Index, TCanvas& C)
{
    const TskSkinOfficeItem& item = Item(Index);
    C.SetFont(DefaultFont());
    // Colour priority is header first, then active, then disabled.
    TColor back = clWindow, text = clWindowText;
    if (item.Header()) {
        back = clBtnShadow;
        text = clBtnHighlight;
    } else if (item.Active) {
        back = clHighlight;
        text = clHighlightText;
    } else if (!item.Enabled()) {
        text = TColor(0x808080);
    }
    const TRect& r = item.ItemRect;
    ClipTo(C, r);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(back);
    C.FillRect(r);
    C.Font()->SetColor(text);
    if (item.Header()) {
        C.Brush()->SetStyle(bsClear);
        RECT tr{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
        DrawTextW(C.Handle(), item.Caption(), &tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    } else {
        // An OnDrawItem handler gets the whole entry; the built-in drawing gets it inset by 2
        // pixels.
        DrawItemContent(Index, C, FOnDrawItem ? r : Shrunk(r, 2), true);
        if (FShowLines)
            SeparatorLine(C, r, clBtnFace);
    }
    // The focus rectangle marks the active entry only while the list has the focus.
    if (item.Active && Focused()) {
        C.Brush()->SetStyle(bsSolid);
        C.DrawFocusRect(r);
    }
}

void TskSkinOfficeListBox::SetSkinItemFont(TCanvas& C, const TskDataSkinListBox& entry) const
{
    if (FUseSkinFont) {
        C.Font()->SetName(entry.FontName);
        C.Font()->SetHeight(entry.FontHeight);
        C.Font()->SetStyle(entry.FontStyle);
    } else {
        C.SetFont(DefaultFont());
    }
    const TskResourceStrData* strings = SkinData()->ResourceStrData();
    // The character set comes from the skin's resource strings when present, else from the default
    // font.
    C.Font()->SetCharset(strings ? strings->CharSet() : DefaultFont()->Charset());
}

void TskSkinOfficeListBox::SkinDrawItem(int Index, TCanvas& C)
{
    const auto* entry = FindSkinEntryAs<const TskDataSkinListBox>(SkinData(), "listbox");
    // Without a "listbox" skin entry the entry is not drawn.
    if (!entry)
        return;
    const TskSkinOfficeItem& item = Item(Index);
    const TRect& r = item.ItemRect;
    // When the skin text colour and the disabled colour are both 0, the disabled colour becomes
    // grey, so disabled entries still differ from the normal text.
    if (entry->FontColor == FDisabledFontColor && FDisabledFontColor == 0)
        FDisabledFontColor = TColor(0x808080);
    SetSkinItemFont(C, *entry);
    // An active, enabled entry is drawn in an off-screen bitmap of the entry's size: the focus or
    // active picture region is stretched into it, and the text is drawn at a 2-pixel inset. The
    // bitmap is then copied to the entry's place.
    if (item.Active && item.Enabled()) {
        TBitmap bitmap(r.Width(), r.Height());
        TCanvas& bc = *bitmap.Canvas();
        if (G.Picture)
            CreateStretchImage(bitmap, *G.Picture, Focused() ? entry->FocusItemRect : entry->ActiveItemRect,
                               entry->ItemTextRect, true);
        SetSkinItemFont(bc, *entry);
        bc.Font()->SetColor(Focused() ? entry->FocusFontColor : entry->ActiveFontColor);
        DrawItemContent(Index, bc, TRect{2, 2, r.Width() - 2, r.Height() - 2}, false);
        C.Draw(r.Left, r.Top, &bitmap);
        return;
    }
    // The skin entry's own text colour applies only when the control's skin name is "listbox" or
    // "memo"; otherwise the skin's button text colour is used.
    const bool ownColor = SkinDataName() == "listbox" || SkinDataName() == "memo";
    C.Font()->SetColor(!item.Enabled() ? FDisabledFontColor
                       : ownColor      ? entry->FontColor
                                       : SkinData()->SkinColors().cBtnText());
    ClipTo(C, r);
    DrawItemContent(Index, C, Shrunk(r, 2), false);
    if (FShowLines)
        SeparatorLine(C, r, SkinData()->SkinColors().cBtnShadow());
}

void TskSkinOfficeListBox::SkinDrawHeaderItem(int Index, TCanvas& C)
{
    // "menuheader" is used when the skin has it, else "label". Without either entry, or without
    // its picture, the header is not drawn.
    int at = FindSkinEntry(SkinData(), "menuheader");
    if (at == -1)
        at = FindSkinEntry(SkinData(), "label");
    // The fields are read as a label's, whatever kind the entry is.
    const auto* entry = SkinEntryAt<const TskDataSkinLabelControl>(SkinData(), at);
    TBitmap* picture = entry ? SkinData()->ActivePicture(entry->PictureIndex) : nullptr;
    if (!entry || !picture)
        return;
    const TskSkinOfficeItem& item = Item(Index);
    const TRect& r = item.ItemRect;
    TBitmap bitmap(r.Width(), r.Height());
    CreateStretchImage(bitmap, *picture, entry->SkinRect, entry->ClRect, true);
    TCanvas& bc = *bitmap.Canvas();
    bc.Font()->SetName(entry->FontName);
    bc.Font()->SetColor(entry->FontColor);
    bc.Font()->SetHeight(entry->FontHeight);
    bc.Font()->SetStyle(entry->FontStyle);
    bc.Brush()->SetStyle(bsClear);
    RECT tr{1, 1, r.Width() - 1, r.Height() - 1};
    // The caption is drawn on one line, centred both ways, 1 pixel in from the edges.
    DrawTextW(bc.Handle(), item.Caption(), &tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    C.Draw(r.Left, r.Top, &bitmap);
}

} // namespace tovrel
