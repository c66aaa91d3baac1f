// The pictures of the skinned check box and radio button: the flat look over
// the parent's background, the whole-box skin image, and the default looks.
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/data/ResourceStrData.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/TextHelpers.h"

namespace tovrel {

namespace {

constexpr TColor kHotFrameColor = 0x800000;

// Grows r by a separate amount on each side. For example, Grown(Rect(10,5,50,20), 2, 1, 3, 1)
// gives (8,4,53,21).
TRect Grown(const TRect& r, int left, int top, int right, int bottom)
{
    return Rect(r.Left - left, r.Top - top, r.Right + right, r.Bottom + bottom);
}

} // namespace

void TskSkinCheckRadioBox::BuildImage(TBitmap& B, const TLook& look)
{
    // Every picture starts from a fresh entry and from areas fitted to the current size.
    LookUpEntry();
    if (flat_) {
        BuildFlatImage(B, look);
    } else if (FIndex == -1) {
        BuildDefaultBoxImage(B, look);
    } else if (MorphingActive() && MorphBlending(FMorphKf)) {
        TLook normal = look, hot = look;
        // The two ends differ only in Hot and MouseIn, so the marks and the font colour change
        // along with the background.
        normal.Hot = normal.MouseIn = false;
        hot.Hot = hot.MouseIn = true;
        TBitmap normalImage(Width(), Height()), hotImage(Width(), Height());
        BuildBoxImage(normalImage, G.SkinRect, normal);
        BuildBoxImage(hotImage, ActiveSkinRect, hot);
        DrawMorphed(B, normalImage, hotImage, MorphKind, FMorphKf);
    } else {
        BuildBoxImage(B, look.Hot ? ActiveSkinRect : G.SkinRect, look);
    }
}

void TskSkinCheckRadioBox::ChooseTextFont(TCanvas& canvas) const
{
    TFont& font = *canvas.Font();
    font.Assign(DefaultFont());
    // The skin's font is used only with an entry and when FUseSkinFont allows it; otherwise the
    // default font stays.
    if (FIndex != -1 && FUseSkinFont) {
        font.SetName(FontName);
        font.SetHeight(FontHeight);
        font.SetStyle(FontStyle);
    }
    const TskResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr;
    font.SetCharset(strings ? strings->CharSet() : DefaultFont()->Charset());
    // A clear brush lets the text go over the picture without painting a box behind it.
    canvas.Brush()->SetStyle(bsClear);
}

bool TskSkinCheckRadioBox::HasIcon() const
{
    // A negative index or one past the list's Count means no icon.
    return FImages && FImageIndex >= 0 && FImageIndex < FImages->Count();
}

TColor TskSkinCheckRadioBox::FlatTextColor() const
{
    // Without an entry, a disabled caption is clBtnShadow and UseSkinFontColor is ignored. With an
    // entry, the flat caption uses FrameFontColor rather than FontColor.
    if (FIndex == -1)
        return Enabled() ? DefaultFont()->Color() : clBtnShadow;
    if (!UseSkinFontColor)
        return DefaultFont()->Color();
    return Enabled() ? FrameFontColor : UnEnabledFontColor;
}

void TskSkinCheckRadioBox::BuildFlatImage(TBitmap& B, const TLook& look)
{
    TCanvas& canvas = *B.Canvas();
    // The parent's background goes down first, and everything else is drawn over it.
    PaintParentBackground(this, canvas.Handle());
    const int H = Height();
    // x0 is where the icon or caption starts: 22 after the default box, or the skin check's width
    // plus 7 (3 of margin and 4 of gap). A 13-wide check gives 20.
    int x0 = 22;
    if (FIndex == -1) {
        const TColor frame = look.MouseIn && !look.DefaultFrame ? kHotFrameColor : clBtnShadow;
        DrawDefaultCheckBox(canvas, H, frame, look.State, radio_, look.Enabled);
    } else {
        const TskCheckMark mark = ChooseCheckMark(marks_, look.State, look.Enabled, look.MouseIn);
        if (G.Picture)
            DrawCheckMark(canvas, *G.Picture, mark, 3, H / 2 - mark.Rect.Height() / 2);
        x0 = marks_.Check.Width() + 7;
    }

    TRect iconRect;
    int iconWidth = 0;
    if (HasIcon()) {
        iconWidth = FImages->Width();
        iconRect = Bounds(x0, H / 2 - FImages->Height() / 2, iconWidth, FImages->Height());
        FImages->Draw(&canvas, iconRect.Left, iconRect.Top, FImageIndex, look.Enabled);
    }

    ChooseTextFont(canvas);
    canvas.Font()->SetColor(FlatTextColor());
    HDC dc = canvas.Handle();
    const std::string& caption = Caption();
    TRect textRect;
    if (!FWordWrap) {
        // The gap between the icon and the text is 5 without an entry and 8 with one.
        const int left = x0 + (iconWidth > 0 ? iconWidth + (FIndex == -1 ? 5 : 8) : 0);
        const int tw = WideTextWidth(dc, caption), th = WideTextHeight(dc, caption);
        textRect = Bounds(left, H / 2 - th / 2, tw, th);
        // The caption is clipped 2 pixels short of the right edge.
        textRect.Right = IntMin(textRect.Right, Width() - 2);
        DrawSingleLineText(dc, caption, textRect);
    } else {
        // DT_CALCRECT only measures the wrapped caption in the width left after the icon. The
        // block is then centred and drawn, with its top kept at 0 when it is taller than the box.
        RECT measured = Rect(x0 + iconWidth, 0, Width(), H);
        WideDrawText(dc, caption, measured, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
        const int height = measured.Bottom - measured.Top;
        textRect = Bounds(measured.Left, IntMax(0, H / 2 - height / 2), measured.Right - measured.Left, height);
        RECT drawn = textRect;
        WideDrawText(dc, caption, drawn, DT_WORDBREAK | DT_EXPANDTABS);
    }

    if (!look.Focus)
        return;
    SetTextColor(dc, ColorToRGB(canvas.Font()->Color()));
    // The focus frame goes round the caption, or round the icon when there is no caption; with
    // neither, no frame is drawn.
    if (!caption.empty())
        DrawSkinFocusRect(dc, Grown(textRect, 2, 1, FWordWrap ? 2 : 3, 1));
    else if (iconWidth > 0)
        DrawSkinFocusRect(dc, Grown(iconRect, 1, 1, 1, 1));
}

void TskSkinCheckRadioBox::BuildBoxImage(TBitmap& B, const TRect& skinRect, const TLook& look)
{
    // The skin image part skinRect is resized to the bitmap's size.
    CreateResizedImage(B, G.Picture, skinRect);
    TCanvas& canvas = *B.Canvas();
    if (G.Picture) {
        const TskCheckMark mark = ChooseCheckMark(marks_, look.State, look.Enabled, look.Hot);
        DrawCheckMark(canvas, *G.Picture, mark, CIRect.Left, CIRect.Top + (CIRect.Height() - mark.Rect.Height()) / 2);
    }
    ChooseTextFont(canvas);
    // Disabled beats hot, and hot beats normal.
    canvas.Font()->SetColor(!look.Enabled ? UnEnabledFontColor : look.Hot ? ActiveFontColor : FontColor);
    DrawSingleLineText(canvas.Handle(), Caption(), NewTextArea);
}

void TskSkinCheckRadioBox::BuildDefaultBoxImage(TBitmap& B, const TLook& look)
{
    TCanvas& canvas = *B.Canvas();
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(ClientRect());
    // The default box shows its frame only while focused or under the pointer.
    if (look.Focus || look.MouseIn) {
        canvas.Brush()->SetColor(clBtnShadow);
        canvas.FrameRect(ClientRect());
    }
    DrawDefaultCheckBox(canvas, Height(), look.MouseIn ? kHotFrameColor : clBtnShadow, look.State, radio_,
                        look.Enabled);
    ChooseTextFont(canvas);
    canvas.Font()->SetColor(look.Enabled ? DefaultFont()->Color() : clBtnShadow);
    // The caption starts at x 19, past the default mark.
    DrawSingleLineText(canvas.Handle(), Caption(), Rect(19, 0, Width(), Height()));
}

} // namespace tovrel
