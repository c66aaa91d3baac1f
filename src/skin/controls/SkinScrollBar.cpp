// The scroll bar's properties, part geometry and drawing.
#include "skin/controls/SkinScrollBar.h"

#include "platform/gdi/SysColors.h"
#include "skin/controls/SkinButtonFace.h"
#include "skin/data/SkinScrollEntries.h"
#include "skin/draw/DefaultGlyphs.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

namespace {

constexpr int kDefaultButton = 17; // default-look arrow buttons, frame included
constexpr int kDefaultThumb = 16;  // shortest default-look thumb

// Rounded to the nearest integer, halves to the even one.
int RoundEven(double v)
{
    // std::nearbyint follows the current floating-point rounding mode; rounding halves to even
    // holds under the default mode, e.g. 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

bool IsNull(const TRect& r)
{
    // Zero or negative width or height counts as empty. This is used to skip skin parts the entry
    // leaves empty and thumbs with no size.
    return r.Width() <= 0 || r.Height() <= 0;
}

} // namespace

TskSkinScrollBar::TskSkinScrollBar(TComponent* AOwner) : TskSkinCustomControl(AOwner)
{
    SetSkinDataName("hscrollbar");
    // A new bar is horizontal, 200 by 19, and reads the "hscrollbar" entry.
    SetBounds(0, 0, 200, 19);
    SetDefaultHeight(19);
    SetTabStop(false);
}

int TskSkinScrollBar::ClampPosition(int Value) const
{
    // The cap first, then Min, so that a page wider than the range keeps Min.
    Value = std::min(Value, pageSize_ != 0 ? FMax - pageSize_ + 1 : FMax);
    return std::max(Value, FMin);
}

void TskSkinScrollBar::SetPosition(int Value)
{
    // Only a real change repaints and fires OnChange, so setting the same value twice reports
    // once.
    Value = ClampPosition(Value);
    if (Value == FPosition)
        return;
    FPosition = Value;
    Repaint();
    if (OnChange)
        OnChange(this);
}

// Applies the same clamping and repaint as SetPosition, but never fires OnChange.
void TskSkinScrollBar::SimplySetPosition(int AValue)
{
    AValue = ClampPosition(AValue);
    if (AValue == FPosition)
        return;
    FPosition = AValue;
    Repaint();
}

void TskSkinScrollBar::SetRange(int AMin, int AMax, int APageSize, int APosition)
{
    FMin = AMin;
    FMax = AMax;
    pageSize_ = APageSize;
    // All four values are stored before clamping, so the position is checked against the new range
    // and page together.
    FPosition = ClampPosition(APosition);
    Repaint();
}

void TskSkinScrollBar::SetMin(int Value)
{
    FMin = Value;
    // Raising Min only lifts the position up to it; Max and the page are not rechecked here.
    FPosition = std::max(FPosition, FMin);
    Repaint();
}

void TskSkinScrollBar::SetMax(int Value)
{
    FMax = Value;
    FPosition = ClampPosition(FPosition);
    Repaint();
}

void TskSkinScrollBar::SetPageSize(int Value)
{
    // Compared with the absolute end of the range, so that Min other than 0 works.
    if (FPosition + Value <= FMax + 1)
        pageSize_ = Value;
    Repaint();
}

void TskSkinScrollBar::SetSmallChange(int Value)
{
    smallChange_ = Value;
    Repaint();
}

void TskSkinScrollBar::SetLargeChange(int Value)
{
    largeChange_ = Value;
    Repaint();
}

void TskSkinScrollBar::SetKind(TScrollBarKind Value)
{
    if (kind_ == Value)
        return;
    kind_ = Value;
    Repaint();
}

void TskSkinScrollBar::SetBoth(bool Value)
{
    if (FBoth == Value)
        return;
    FBoth = Value;
    if (Value) {
        // The current entry name is kept so that turning Both off restores it. An empty saved name
        // leaves the Both entry's name in place.
        FNormalSkinDataName = SkinDataName();
        SetSkinDataName(BothSkinDataName);
    } else if (!FNormalSkinDataName.empty()) {
        SetSkinDataName(FNormalSkinDataName);
    }
    // After rereading, a bar without an entry only repaints; one with an entry goes through
    // ChangeSkinData.
    GetSkinData();
    if (FIndex == -1)
        Repaint();
    else
        ChangeSkinData();
}

void TskSkinScrollBar::SetBothMarkerWidth(int Value)
{
    // Negative widths are ignored. The marker width is used only by the default layout, so a
    // skinned bar is not repainted.
    if (Value < 0)
        return;
    bothMarkerWidth_ = Value;
    if (FIndex == -1)
        Repaint();
}

void TskSkinScrollBar::SetCanFocused(bool Value)
{
    FCanFocused = Value;
    // A focusable bar also becomes a tab stop, and while focused ThumbPressedLook draws its thumb
    // pressed.
    SetTabStop(Value);
}

void TskSkinScrollBar::GetSkinData()
{
    TskSkinCustomControl::GetSkinData();
    // Reset first, so a missing entry, or one that is not a scroll bar entry, leaves CalcRects and
    // DrawButton on the default path.
    scrollEntry_ = false;
    if (FIndex == -1)
        return;
    const auto* e = dynamic_cast<const TskDataSkinScrollBarControl*>(SkinData()->CtrlList[std::size_t(FIndex)].get());
    if (!e)
        return;
    scrollEntry_ = true;
    TrackArea = e->TrackArea;
    CopyArrowButtons(*e);
    ThumbRect = e->ThumbRect;
    // Each active look falls back through RectOr toward the normal one, and each down look toward
    // the active one.
    ActiveThumbRect = RectOr(e->ActiveThumbRect, ThumbRect);
    DownThumbRect = RectOr(e->DownThumbRect, ActiveThumbRect);
    GlyphRect = e->GlyphRect;
    ActiveGlyphRect = RectOr(e->ActiveGlyphRect, GlyphRect);
    DownGlyphRect = RectOr(e->DownGlyphRect, ActiveGlyphRect);
    ThumbOffset1 = e->ThumbOffset1;
    ThumbOffset2 = e->ThumbOffset2;
    ThumbMinSize = e->ThumbMinSize;
    ThumbMinPageSize = e->ThumbMinPageSize;
    ThumbTransparent = e->ThumbTransparent;
    ThumbTransparentColor = e->ThumbTransparentColor;
    GlyphTransparent = e->GlyphTransparent;
    GlyphTransparentColor = e->GlyphTransparentColor;
    ThumbStretchEffect = e->ThumbStretchEffect;
}

void TskSkinScrollBar::CalcSize(int& AWidth, int& AHeight)
{
    TskSkinCustomControl::CalcSize(AWidth, AHeight);
    // The parts are recomputed after the inherited sizing so that they follow the new size.
    CalcRects();
}

double TskSkinScrollBar::PageRatio() const
{
    // Without a page, the ratio is the position's share of the range: Min 0, Max 200, position 50
    // gives 0.25. Equal Min and Max give 0, which avoids a division by zero.
    if (pageSize_ == 0)
        return FMax == FMin ? 0.0 : double(FPosition - FMin) / double(FMax - FMin);
    // With a page the last position is Max - page + 1. Min 0, Max 99, page 10 gives span 90, so
    // position 45 gives 0.5.
    const int span = FMax - pageSize_ + 1 - FMin;
    if (span > 0)
        return double(FPosition - FMin) / double(span);
    // The page covers the range.
    return Horizontal() ? 1.0 : 0.0;
}

void TskSkinScrollBar::PlaceThumb(int L, double r, int acrossStart, int acrossEnd)
{
    // Offset1 and Offset2 are the first and last centres that keep the thumb inside the track.
    // Track 17..183 with L 16 gives h 8 and centres 25..175; ratio 0.5 gives BOffset 75 and a
    // thumb spanning 92..108. An odd L loses one pixel, since the thumb is 2*h long.
    const int h = L / 2;
    Offset1 = StartOf(NewTrackArea) + h;
    Offset2 = EndOf(NewTrackArea) - h;
    BOffset = RoundEven((Offset2 - Offset1) * r);
    const int from = Offset1 + BOffset - h, to = Offset1 + BOffset + h;
    Buttons[kThumb].R =
        Horizontal() ? TRect{from, acrossStart, to, acrossEnd} : TRect{acrossStart, from, acrossEnd, to};
}

void TskSkinScrollBar::CalcRects()
{
    if (FIndex != -1 && scrollEntry_)
        CalcSkinRects();
    else
        CalcDefaultRects();
}

void TskSkinScrollBar::CalcDefaultRects()
{
    const int w = Width(), h = Height();
    if (Horizontal()) {
        const int wb = FBoth ? w - bothMarkerWidth_ : w;
        // The down button is the left or top one, the up button the right or bottom one. Both
        // reserves bothMarkerWidth_ at the right of a horizontal bar only.
        Buttons[kDownButton].R = TRect{1, 1, kDefaultButton, h - 1};
        Buttons[kUpButton].R = TRect{wb - kDefaultButton, 1, wb - 1, h - 1};
        // Width 200 without Both gives a down button 1..17, an up button 183..199 and a track
        // 17..183.
        NewTrackArea = TRect{kDefaultButton, 1, wb - kDefaultButton, h - 1};
    } else {
        Buttons[kDownButton].R = TRect{1, 1, w - 1, kDefaultButton};
        Buttons[kUpButton].R = TRect{1, h - kDefaultButton, w - 1, h - 1};
        NewTrackArea = TRect{1, kDefaultButton, w - 1, h - kDefaultButton};
    }
    const int track = EndOf(NewTrackArea) - StartOf(NewTrackArea);
    int L = kDefaultThumb;
    if (pageSize_ != 0) {
        const int divisor = FMax - FMin + 1;
        // The thumb's length is the track scaled by page over range + 1, but never below 16. A
        // 166-pixel track with range 0..99 and page 10 gives 16.6, rounded to 17. A zero divisor
        // gives 0, so the minimum 16 applies.
        L = std::max(divisor == 0 ? 0 : RoundEven(double(track) * pageSize_ / divisor), kDefaultThumb);
    }
    if (Horizontal())
        PlaceThumb(L, PageRatio(), NewTrackArea.Top, NewTrackArea.Bottom);
    else
        PlaceThumb(L, PageRatio(), NewTrackArea.Left, NewTrackArea.Right);
}

void TskSkinScrollBar::CalcSkinRects()
{
    // d is how much the bar exceeds the skin picture along its axis. The track grows by d, and
    // buttons past the stretch point (RTPt.X horizontally, LBPt.Y vertically) shift by d. A skin
    // 100 wide in a bar 200 wide gives d 100.
    const int d = Horizontal() ? Width() - G.SkinRect.Width() : Height() - G.SkinRect.Height();
    NewTrackArea = TrackArea;
    TRect up = UpButtonRect, down = DownButtonRect;
    const auto moveBeyondStretch = [&](TRect& r) {
        if (Horizontal() && r.Left > G.RTPt.X)
            r = TRect{r.Left + d, r.Top, r.Right + d, r.Bottom};
        else if (!Horizontal() && r.Top > G.LBPt.Y)
            r = TRect{r.Left, r.Top + d, r.Right, r.Bottom + d};
    };
    if (Horizontal())
        NewTrackArea.Right += d;
    else
        NewTrackArea.Bottom += d;
    moveBeyondStretch(up);
    moveBeyondStretch(down);
    Buttons[kUpButton].R = up;
    Buttons[kDownButton].R = down;

    const int tw = ThumbRect.Width(), th = ThumbRect.Height();
    // The minimum length is ThumbMinSize, or else the skin thumb's own length along the axis.
    // Without a page, a nonzero ThumbMinPageSize replaces it.
    const int base = ThumbMinSize != 0 ? ThumbMinSize : (Horizontal() ? tw : th);
    int L = base;
    if (pageSize_ == 0) {
        if (ThumbMinPageSize != 0)
            L = ThumbMinPageSize;
    } else {
        const int track = EndOf(NewTrackArea) - StartOf(NewTrackArea);
        const int divisor = FMax - FMin + 1;
        L = std::max(divisor == 0 ? 0 : RoundEven(double(track) * pageSize_ / divisor), base);
    }
    const int thickness = Horizontal() ? th : tw;
    const int trackStart = Horizontal() ? NewTrackArea.Top : NewTrackArea.Left;
    const int trackThickness = Horizontal() ? NewTrackArea.Height() : NewTrackArea.Width();
    // The thumb is centred across the track. A track starting at 2 with thickness 15 and a thumb
    // 11 thick gives across = 2 + 7 - 5 = 4, so the thumb spans 4..15.
    const int across = trackStart + trackThickness / 2 - thickness / 2;
    PlaceThumb(L, PageRatio(), across, across + thickness);
}

bool TskSkinScrollBar::ThumbPressedLook()
{
    // The thumb looks pressed while held down, or while a focusable bar has the focus.
    return Buttons[kThumb].Down || (FCanFocused && Focused());
}

void TskSkinScrollBar::DrawButton(TCanvas& Canvas, int i)
{
    if (FIndex != -1 && scrollEntry_)
        DrawSkinButton(Canvas, i);
    else
        DrawDefaultButton(Canvas, i);
}

void TskSkinScrollBar::DrawDefaultButton(TCanvas& Canvas, int i)
{
    const TPart& part = Buttons[i];
    // An arrow button looks pressed only while held with the mouse inside it; it shows raised when
    // the mouse leaves during a hold.
    const bool pressed = (part.Down && part.MouseIn) || (i == kThumb && ThumbPressedLook());
    const TRect inner = DrawDefaultButtonFace(Canvas, part.R, part.MouseIn, pressed);
    if (i == kThumb)
        return;
    // Up increases: right or down; down decreases: left or up.
    const int kind = i == kUpButton ? (Horizontal() ? 2 : 4) : (Horizontal() ? 1 : 3);
    DrawArrowImage(Canvas.Handle(), inner, RGB(0, 0, 0), kind);
}

void TskSkinScrollBar::DrawSkinButton(TCanvas& Canvas, int i)
{
    if (i == kThumb) {
        DrawSkinThumb(Canvas);
        return;
    }
    const TPart& part = Buttons[i];
    // When neither state applies, source stays empty and nothing is drawn over the bar's image.
    TRect source;
    if (part.Down && part.MouseIn)
        source = i == kUpButton ? DownUpButtonRect : DownDownButtonRect;
    else if (part.MouseIn)
        source = i == kUpButton ? ActiveUpButtonRect : ActiveDownButtonRect;
    // The normal buttons belong to the bar's own image.
    if (IsNull(source) || !G.Picture)
        return;
    Canvas.CopyRect(part.R, G.Picture->Canvas(), source);
}

void TskSkinScrollBar::DrawSkinThumb(TCanvas& Canvas)
{
    const TPart& part = Buttons[kThumb];
    if (!G.Picture || IsNull(part.R))
        return;
    const bool pressed = ThumbPressedLook();
    const TRect source = pressed ? DownThumbRect : part.MouseIn ? ActiveThumbRect : ThumbRect;
    const TRect glyph = pressed ? DownGlyphRect : part.MouseIn ? ActiveGlyphRect : GlyphRect;
    TBitmap thumb;
    const int length = Horizontal() ? part.R.Width() : part.R.Height();
    // With a page or a ThumbMinPageSize the thumb's length varies, so it is built by stretching
    // the source between the thumb offsets. Otherwise the source is copied at the part's size.
    if (pageSize_ != 0 || ThumbMinPageSize != 0) {
        if (Horizontal())
            CreateHSkinImage(ThumbOffset1, ThumbOffset2, thumb, *G.Picture, source, length, ThumbStretchEffect);
        else
            CreateVSkinImage(ThumbOffset1, ThumbOffset2, thumb, *G.Picture, source, length, ThumbStretchEffect);
    } else {
        thumb.SetSize(part.R.Width(), part.R.Height());
        thumb.Canvas()->CopyRect(TRect{0, 0, thumb.Width(), thumb.Height()}, G.Picture->Canvas(), source);
    }
    const int thumbLength = Horizontal() ? thumb.Width() : thumb.Height();
    const int glyphLength = Horizontal() ? glyph.Width() : glyph.Height();
    // The glyph is centred on the thumb only when it is shorter than the thumb along the axis.
    if (!IsNull(glyph) && glyphLength < thumbLength) {
        TBitmap g(glyph.Width(), glyph.Height());
        g.Canvas()->CopyRect(TRect{0, 0, g.Width(), g.Height()}, G.Picture->Canvas(), glyph);
        if (GlyphTransparent) {
            g.SetTransparent(true);
            g.SetTransparentColor(GlyphTransparentColor);
        }
        thumb.Canvas()->Draw(thumb.Width() / 2 - g.Width() / 2, thumb.Height() / 2 - g.Height() / 2, &g);
    }
    if (ThumbTransparent) {
        thumb.SetTransparent(true);
        thumb.SetTransparentColor(ThumbTransparentColor);
    }
    Canvas.Draw(part.R.Left, part.R.Top, &thumb);
}

void TskSkinScrollBar::CreateControlDefaultImage(TBitmap& B)
{
    // The parts are recomputed here so that the image matches the current size and position.
    CalcRects();
    B.Canvas()->Brush()->SetColor(clBtnFace);
    B.Canvas()->FillRect(ClientRect());
    // A disabled bar shows no thumb. Here the thumb is drawn before the buttons, so the buttons
    // cover any overlap.
    if (Enabled())
        DrawButton(*B.Canvas(), kThumb);
    DrawButton(*B.Canvas(), kUpButton);
    DrawButton(*B.Canvas(), kDownButton);
}

void TskSkinScrollBar::CreateControlSkinImage(TBitmap& B)
{
    TskSkinCustomControl::CreateControlSkinImage(B);
    CalcRects();
    DrawButton(*B.Canvas(), kUpButton);
    DrawButton(*B.Canvas(), kDownButton);
    // In the skinned image the thumb is drawn last, over the buttons and the inherited skin image.
    if (Enabled())
        DrawButton(*B.Canvas(), kThumb);
}

} // namespace tovrel
