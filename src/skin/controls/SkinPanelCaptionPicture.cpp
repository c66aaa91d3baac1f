// The skinned panel's caption picture: a glyph strip of its own, or else an
// image of the caption image list.
#include "skin/controls/SkinPanel.h"
#include "skin/draw/GlyphLayout.h"

#include <algorithm>

namespace tovrel {

void TskSkinPanel::SetGlyph(const TBitmap* Value)
{
    FGlyph->Assign(Value);
    Repaint();
}

void TskSkinPanel::SetNumGlyphs(TskSkinPanelNumGlyphs Value)
{
    // Values outside 1..2 are clamped, so 0 becomes 1 and 3 becomes 2. CaptionPictureSize divides
    // the strip's width by this count, so it can never be zero.
    FNumGlyphs = std::clamp(Value, 1, 2);
    Repaint();
}

void TskSkinPanel::SetSpacing(int Value)
{
    FSpacing = Value;
    Repaint();
}

void TskSkinPanel::SetCaptionImageList(TCustomImageList* Value)
{
    captionImageList_ = Value;
    Repaint();
}

void TskSkinPanel::SetCaptionImageIndex(int Value)
{
    if (captionImageIndex_ == Value)
        return;
    captionImageIndex_ = Value;
    Repaint();
}

void TskSkinPanel::SetImagePosition(TskImagePosition Value)
{
    if (imagePosition_ == Value)
        return;
    imagePosition_ = Value;
    Repaint();
}

bool TskSkinPanel::HasCaptionImage() const
{
    const TCustomImageList* images = captionImageList_;
    // The index must lie inside the list's count. A negative index, such as the default -1, means
    // no image.
    return images && captionImageIndex_ >= 0 && captionImageIndex_ < images->Count();
}

bool TskSkinPanel::UsesGlyph(bool ImageFirst) const
{
    return !FGlyph->Empty() && !(ImageFirst && HasCaptionImage());
}

TSize TskSkinPanel::CaptionPictureSize(bool ImageFirst) const
{
    if (UsesGlyph(ImageFirst))
        return {FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
    if (HasCaptionImage())
        return {captionImageList_->Width(), captionImageList_->Height()};
    return {0, 0};
}

int TskSkinPanel::GetCaptionWidth(int TextWidth) const
{
    const int picture = CaptionPictureSize().cx;
    // Text 60 wide with a 16-wide picture and spacing 2 gives 78. Without a picture the text width
    // is returned alone, with no spacing added.
    return picture > 0 ? TextWidth + picture + FSpacing : TextWidth;
}

void TskSkinPanel::DrawCaptionPicture(TCanvas& C, int X, const TRect& R, bool ImageFirst) const
{
    const TSize size = CaptionPictureSize(ImageFirst);
    if (size.cx <= 0)
        return;
    // Vertical centring: a band at top 0, 22 high, with a picture 16 high gives y = 0 + 11 - 8 =
    // 3.
    const int y = R.Top + R.Height() / 2 - size.cy / 2;
    if (!UsesGlyph(ImageFirst)) {
        captionImageList_->Draw(&C, X, y, captionImageIndex_, Enabled());
        return;
    }
    TskBitmap glyph;
    glyph.Assign(FGlyph.get());
    // The glyph is copied into a TskBitmap for DrawGlyph. Frame 2, the disabled one, is chosen
    // only when the panel is disabled and the strip holds two glyphs; otherwise frame 1 is drawn.
    DrawGlyph(C.Handle(), X, y, glyph, FNumGlyphs, !Enabled() && FNumGlyphs == 2 ? 2 : 1);
}

} // namespace tovrel
