// The skinned page control's painting: frame, tab strip and tabs on any side.
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinDefaultLook.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinPictureParts.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/EffectBmp.h"
#include "skin/draw/ImageListSource.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/draw/TextHelpers.h"

#include <algorithm>
#include <optional>

namespace tovrel {

namespace {

// Selects the transform Turned applies: the two quarter turns swap width and height, Flip keeps
// them.
enum class TTurn { Anticlockwise, Clockwise, Flip };

// The bitmap turned a quarter (the top edge to the left or to the right) or flipped upside down.
std::unique_ptr<TBitmap> Turned(TBitmap& source, TTurn turn)
{
    const TskEffectBmp from = TskEffectBmp::CreateFromhWnd(source.Handle());
    const bool quarter = turn != TTurn::Flip;
    // The target is sized before the transform writes into it: a quarter turn of an 80x20 face
    // needs a 20x80 target, while a flip keeps 80x20.
    TskEffectBmp to(quarter ? from.Height : from.Width, quarter ? from.Width : from.Height);
    if (turn == TTurn::Anticlockwise)
        from.Rotate90_1(to);
    else if (turn == TTurn::Clockwise)
        from.Rotate90_2(to);
    else
        from.FlipVert(to);
    // The caller owns the returned bitmap. The in-place helpers below pass it to Assign and then
    // let it go; the drawing helpers pass it to Canvas.Draw.
    auto out = std::make_unique<TBitmap>(to.Width, to.Height);
    to.Draw(out->Canvas()->Handle(), 0, 0);
    return out;
}

// Bitmap turned in place: the top edge to the left, to the right, or upside down.
void RotateBitmap1(TBitmap& Bitmap)
{
    // Afterwards Bitmap has the turned size. DrawTab uses this to turn a face before its content
    // is drawn, so the text stays upright on left and right tabs.
    Bitmap.Assign(Turned(Bitmap, TTurn::Anticlockwise).get());
}

void RotateBitmap2(TBitmap& Bitmap)
{
    Bitmap.Assign(Turned(Bitmap, TTurn::Clockwise).get());
}

void FlipBitmapVert(TBitmap& Bitmap)
{
    Bitmap.Assign(Turned(Bitmap, TTurn::Flip).get());
}

// Bitmap drawn at X, Y turned with its top edge to the left, or to the right.
void DrawRotated1(TCanvas& Canvas, TBitmap& Bitmap, int X, int Y)
{
    // The turned image's top-left corner lands on X, Y. For a left tab whose rectangle R is 20
    // wide and 80 high, the face is built 80x20 and turned to 20x80, so it fills R exactly.
    Canvas.Draw(X, Y, Turned(Bitmap, TTurn::Anticlockwise).get());
}

void DrawRotated2(TCanvas& Canvas, TBitmap& Bitmap, int X, int Y)
{
    Canvas.Draw(X, Y, Turned(Bitmap, TTurn::Clockwise).get());
}

} // namespace

// How far the selected tab's skin picture is higher than a plain tab's, e.g. 23 - 20 = 3. It is
// zero in the default look, and it can be negative when the active picture is the shorter one.
int TskSkinPageControl::ActiveExtension() const
{
    return SkinLook() ? ActiveTabRect.Height() - TabRect.Height() : 0;
}

TRect TskSkinPageControl::FramedArea()
{
    TRect F = ClientRect();
    // TCM_ADJUSTRECT with wParam 0 shrinks F to the display area the pages use. The lines below
    // grow it back out by the frame's widths.
    Perform(TCM_ADJUSTRECT, 0, ToLParam(&F));
    if (!SkinLook())
        return TRect{F.Left - 1, F.Top - 1, F.Right + 1, F.Bottom + 1};
    // The skin frame grows by the widths of the skin picture's border, e.g. SkinRect 100x80 with
    // ClRect {3,4,97,76} widens F by 3 left and right and by 4 top and bottom. The default look
    // adds a 1-pixel line.
    return TRect{F.Left - ClRect.Left, F.Top - ClRect.Top, F.Right + (SkinRect.Width() - ClRect.Right),
                 F.Bottom + (SkinRect.Height() - ClRect.Bottom)};
}

void TskSkinPageControl::SetTabFont(TCanvas& C)
{
    // The skin's font face, style and height apply only with the skin look and UseSkinFont;
    // DrawTab sets the colour on its own. The charset comes from the skin's resource strings when
    // there are any, else from the control's font.
    if (SkinLook() && UseSkinFont) {
        C.Font()->SetName(FontName);
        C.Font()->SetStyle(FontStyle);
        C.Font()->SetHeight(FontHeight);
    } else {
        C.SetFont(Font());
    }
    const TskResourceStrData* strings = FSD ? FSD->ResourceStrData() : nullptr;
    C.Font()->SetCharset(strings ? strings->CharSet() : Font()->Charset());
}

void TskSkinPageControl::PaintWindow(HDC dc)
{
    // A zero-sized control has nothing to paint and would need an empty bitmap.
    if (Width() <= 0 || Height() <= 0)
        return;
    // Refreshes the copies of the "tab" entry before SkinLook and the painting helpers read them.
    GetSkinData();
    // Frame and tabs are composed in this off-screen bitmap and reach the DC in one BitBlt.
    TBitmap B(Width(), Height());
    TCanvas& C = *B.Canvas();
    if (!SkinLook()) {
        PaintDefaultBorder(C);
    } else {
        // The skin background is painted only when no tab is visible; with tabs the client area
        // starts in the face colour.
        if (HasVisibleTabs()) {
            C.Brush()->SetColor(clBtnFace);
            C.FillRect(ClientRect());
        } else {
            PaintSkinBackground(C);
        }
        PaintSkinBorder(C);
    }
    // Tabs come after the frame because the selected tab is drawn over the part of the frame it
    // reaches into.
    DrawTabs(C);
    BitBlt(dc, 0, 0, Width(), Height(), C.Handle(), 0, 0, SRCCOPY);
}

void TskSkinPageControl::PaintDefaultBorder(TCanvas& C)
{
    C.Brush()->SetColor(clBtnFace);
    C.FillRect(ClientRect());
    // With the border hidden, the default look leaves only the face-coloured fill.
    if (FHideBorder)
        return;
    const TRect F = FramedArea();
    C.Brush()->SetColor(clBtnShadow);
    C.FrameRect(F);
}

TRect TskSkinPageControl::GetActiveTabExtension()
{
    // TabIndex is a visible-tab index, the same kind GetTabRect takes. An invalid selection or no
    // active page gives an empty rectangle, and then nothing is clipped.
    const int selected = TabIndex();
    if (selected < 0 || selected >= PageCount() || !HasVisibleTabs() || !ActivePage())
        return TRect{0, 0, 0, 0};
    TRect r = GetTabRect(selected);
    const int d = ActiveExtension();
    // The tab grows toward the frame by d: a top tab at {10,2,70,22} with d = 3 becomes
    // {10,2,70,25}; a bottom tab grows upward instead.
    switch (TabPosition()) {
    case tpTop: r.Bottom += d; break;
    case tpBottom: r.Top -= d; break;
    case tpLeft: r.Right += d; break;
    case tpRight: r.Left -= d; break;
    }
    return r;
}

void TskSkinPageControl::PaintSkinBorder(TCanvas& C)
{
    if (!Picture || FHideBorder)
        return;
    const TRect F = FramedArea();
    const TskSkinCorners skin{LTPoint, RTPoint, LBPoint, RBPoint, ClRect};
    // Scales the skin's corner points from the picture's size to the framed area's size, so the
    // four border strips fit F.
    const TskSkinCorners fresh =
        NewSkinCorners(skin, TSize{SkinRect.Width(), SkinRect.Height()}, TSize{F.Width(), F.Height()});
    const TskStretchFlags flags{LeftStretch, TopStretch, RightStretch, BottomStretch, StretchEffect, StretchType};
    TBitmap left, top, right, bottom;
    CreateSkinBorderImages(skin, fresh, TskBorderImages<TBitmap>{left, top, right, bottom}, *Picture, SkinRect,
                           F.Width(), F.Height(), flags);
    // The selected tab reaches into the frame: the frame leaves that part to it.
    const TRect extension = GetActiveTabExtension();
    // With the tabs hidden no selected tab will be drawn, so the frame is painted whole.
    const bool clip = !FHideTabs && !IsNullRect(extension);
    if (clip)
        ExcludeClipRect(C.Handle(), extension.Left, extension.Top, extension.Right, extension.Bottom);
    C.Draw(F.Left, F.Top, &top);
    // The left and right strips start below the top strip, so the corners come only from the top
    // and bottom strips.
    C.Draw(F.Left, F.Top + top.Height(), &left);
    C.Draw(F.Right - right.Width(), F.Top + top.Height(), &right);
    C.Draw(F.Left, F.Bottom - bottom.Height(), &bottom);
    // Resets the clip region so that DrawTabs, which runs next on the same canvas, can paint the
    // excluded part.
    if (clip)
        SelectClipRgn(C.Handle(), nullptr);
}

void TskSkinPageControl::PaintSkinBackground(TCanvas& C)
{
    // A separate background picture wins when the index is set and the skin data returns that
    // picture. Otherwise the client part of the skin picture covers the whole control.
    if (BGPictureIndex != -1 && FSD) {
        if (TBitmap* bg = FSD->ActivePicture(BGPictureIndex)) {
            FillByStretchRule(C, *bg, Width(), Height(), StretchEffect, StretchType);
            return;
        }
    }
    if (!Picture)
        return;
    const auto source = PicturePart(*Picture, ClientPart(SkinRect, ClRect));
    FillByStretchRule(C, *source, Width(), Height(), StretchEffect, StretchType);
}

// Where the parts of one tab go. A tab is built lying as a top tab would
// (Length along the strip, Thickness across it) and turned for the other
// sides; Face is the bitmap its content is drawn in, already turned when
// left and right tabs keep their text horizontal.
struct TskSkinPageControl::TTabLayout {
    // Length runs along the strip and Thickness across it, whatever side the tabs are on. For a
    // left tab 20 wide and 80 high, Length is 80 and Thickness is 20.
    int Length = 0;
    int Thickness = 0;
    TSize Face;
    // Set only for left and right tabs with horizontal text. The face is then turned before its
    // content is drawn, and Face is Thickness x Length, e.g. 20x80.
    bool TurnedFirst = false;
    TRect Text;          // where the caption goes, in the face
    int ImageOffset = 0; // the image follows the caption's shift on unselected tabs
    int CloseArea = 0;   // kept at the face's right end for the close button
    TRect CloseAnchor;   // that area, as high as the caption's rectangle
};

bool TskSkinPageControl::SidewaysTabs()
{
    return TabPosition() == tpLeft || TabPosition() == tpRight;
}

bool TskSkinPageControl::TabHasImage(TTabSheet& page) const
{
    // An image index outside the list counts as no image, and the tab is then drawn as text alone.
    return FImages && page.ImageIndex() >= 0 && page.ImageIndex() < FImages->Count();
}

bool TskSkinPageControl::LayOutTab(int PageIndex, const TRect& R, bool Selected, TTabLayout& Layout)
{
    // False means nothing is drawn. DrawTab and CloseButtonPlace both stop here for hidden tabs,
    // an invalid page or an empty rectangle.
    if (FHideTabs || PageIndex < 0 || PageIndex >= PageCount())
        return false;
    const bool sideways = SidewaysTabs();
    Layout.Length = sideways ? R.Height() : R.Width();
    Layout.Thickness = sideways ? R.Width() : R.Height();
    if (Layout.Length <= 0 || Layout.Thickness <= 0)
        return false;
    const int extension = ActiveExtension();
    // The selected tab of a fixed tab height reaches over the frame: by the
    // skin's extension, or as far as its focused picture is higher than a
    // plain tab. Without a fixed height each tab is as high as its picture.
    if (SkinLook() && Selected && TabHeight() > 0) {
        // With TabRect 20 high and ActiveTabRect 23 high, the selected face is 23 thick. Without
        // an extension, a taller focus picture of 22 would make it 22 thick, but only while the
        // control has focus.
        if (extension > 0)
            Layout.Thickness += extension;
        else if (Focused() && FocusTabRect.Height() > TabRect.Height())
            Layout.Thickness += FocusTabRect.Height() - TabRect.Height();
    }
    Layout.TurnedFirst = sideways && textInHorizontal_;
    Layout.Face = Layout.TurnedFirst ? TSize{Layout.Thickness, Layout.Length} : TSize{Layout.Length, Layout.Thickness};
    Layout.Text = TRect{0, 0, Layout.Face.cx, Layout.Face.cy};
    // Unselected tabs sit lower than the selected one when it reaches over the frame.
    if (SkinLook() && extension != 0 && !Selected) {
        // On a top tab Text.Top moves from 0 to 2, and on a bottom tab to -2. ImageOffset gets the
        // same shift only when the page has an image.
        const int shift = TabPosition() == tpTop || TabPosition() == tpLeft ? 2 : -2;
        Layout.Text.Top += shift;
        if (TabHasImage(*Pages(PageIndex)))
            Layout.ImageOffset = shift;
    }
    // With the default FCloseSize of 14, the area is 16 wide, or 19 in the skin look. On an
    // 80-wide face CloseAnchor then starts at x 61.
    const int closeSize = showCloseButtons_ ? FCloseSize + 2 : 0;
    Layout.CloseArea = SkinLook() && closeSize > 0 ? closeSize + 3 : closeSize;
    // The anchor's top includes ImageOffset, so the button follows the image's shift; with no
    // image it keeps the shifted Text.Top.
    Layout.CloseAnchor = TRect{Layout.Face.cx - Layout.CloseArea, Layout.Text.Top + Layout.ImageOffset, Layout.Face.cx,
                               Layout.Text.Bottom};
    return true;
}

std::unique_ptr<TBitmap> TskSkinPageControl::DefaultTabFace(const TTabLayout& Layout, bool hot, bool Selected)
{
    // Built unturned, Length x Thickness. DrawTab turns it either before or after the content is
    // drawn.
    auto face = std::make_unique<TBitmap>(Layout.Length, Layout.Thickness);
    TCanvas& C = *face->Canvas();
    const TRect all{0, 0, Layout.Length, Layout.Thickness};
    if (Selected) {
        // A selected tab gets a frame and a fill that depends on focus. An unselected tab is
        // filled with the hot colour under the mouse, else with the face colour.
        FramedFill(C, all, kDefaultHotFrame, Focused() ? kDefaultDownFill : kDefaultHotFill);
    } else {
        C.Brush()->SetColor(hot ? kDefaultHotFill : clBtnFace);
        C.FillRect(all);
    }
    return face;
}

TRect TskSkinPageControl::TabSource(bool hot, bool Selected)
{
    // Order: a hot unselected tab uses the mouse-in picture only when the skin has one, then the
    // selected tab uses the focus or active picture, and anything else uses the plain picture.
    if (hot && !Selected && !IsNullRect(MouseInTabRect))
        return MouseInTabRect;
    if (Selected)
        return Focused() ? FocusTabRect : ActiveTabRect;
    return TabRect;
}

TColor TskSkinPageControl::TabFontColor(bool hot, bool Selected)
{
    // Unlike TabSource, this returns the hot colour even when the skin has no mouse-in picture.
    if (hot && !Selected)
        return MouseInFontColor;
    if (Selected)
        return Focused() ? FocusFontColor : ActiveFontColor;
    return FontColor;
}

std::unique_ptr<TBitmap> TskSkinPageControl::SkinTabFace(const TTabLayout& Layout, bool hot, bool Selected)
{
    auto face = std::make_unique<TBitmap>(Layout.Length, Layout.Thickness);
    if (Picture) {
        const TRect source = TabSource(hot, Selected);
        // With a fixed tab height the picture is stretched to the face. TabLeftOffset and
        // TabRightOffset, plus a quarter of TabRect's height at top and bottom (5 for a 20-high
        // tab), are kept as fixed margins.
        if (TabHeight() > 0) {
            const int band = TabRect.Height() / 4;
            CreateStretchImage(*face, *Picture, source,
                               TRect{TabLeftOffset, band, source.Width() - TabRightOffset, source.Height() - band},
                               true);
        } else {
            // As high as the picture; the middle tiled, or stretched as the skin says.
            CreateHSkinImage(TabLeftOffset, TabRightOffset, *face, *Picture, source, Layout.Length, TabStretchEffect);
        }
    }
    // The picture is made for top tabs, so bottom tabs get it mirrored top to bottom. Left and
    // right tabs are turned later in DrawTab.
    if (TabPosition() == tpBottom)
        FlipBitmapVert(*face);
    return face;
}

void TskSkinPageControl::DrawTabImageAndText(TCanvas& C, int Width, int Height, int imageOffset, TTabSheet& page)
{
    const std::string& text = page.Caption();
    TRect measure{0, 0, 0, 0};
    DrawTextW(C.Handle(), text, &measure, DT_CALCRECT);
    // An empty caption takes no width. Otherwise the measured width gets 2 pixels of padding.
    const int textWidth = text.empty() ? 0 : measure.Width() + 2;
    // Centres image and text as one group: Width 80, text 30 (32 with padding) and a 16-wide image
    // give 40 - (32 + 16 + 2) / 2 = 15. The text then starts at 15 + 16 + 2 = 33. Callers check
    // TabHasImage first, so FImages is set.
    const int imageLeft = Width / 2 - (textWidth + FImages->Width() + 2) / 2;
    FImages->Draw(&C, imageLeft, Height / 2 + imageOffset - FImages->Height() / 2, page.ImageIndex(), page.Enabled());
    TRect textRect = Bounds(imageLeft + FImages->Width() + 2, Height / 2 + imageOffset - measure.Height() / 2,
                            textWidth, measure.Height());
    DrawTextW(C.Handle(), text, &textRect, DT_CENTER);
}

void TskSkinPageControl::DrawTabContent(TCanvas& C, const TTabLayout& Layout, int PageIndex, bool hot, bool Selected)
{
    TTabSheet& page = *Pages(PageIndex);
    // The caption stays clear of the close area at the face's right end.
    const TRect beforeClose{Layout.Text.Left, Layout.Text.Top, Layout.Text.Right - Layout.CloseArea,
                            Layout.Text.Bottom};
    // Order: the handler, then extended drawing, then image with text, then text alone. The
    // handler gets the whole face, close area included.
    if (OnDrawSkinTab) {
        OnDrawSkinTab(PageIndex, TRect{0, 0, Layout.Face.cx, Layout.Face.cy}, Selected, hot, C);
    } else if (tabExtededDraw_) {
        TskCaptionStyle style;
        style.Margin = tabMargin_;
        style.Spacing = tabSpacing_;
        style.Layout = tabLayout_;
        const TskImageSource images = FImages ? ImageSourceOf(*FImages) : TskImageSource{};
        DrawImageAndText(C.Handle(), beforeClose, style, page.Caption(), page.ImageIndex(), FImages ? &images : nullptr,
                         page.Enabled());
    } else if (TabHasImage(page)) {
        // The width passed leaves out the close area, so the group is centred in what lies before
        // the button.
        DrawTabImageAndText(C, Layout.Face.cx - Layout.CloseArea, Layout.Face.cy, Layout.ImageOffset, page);
    } else {
        TRect textRect = beforeClose;
        DrawTextW(C.Handle(), page.Caption(), &textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
}

// The skin's focus rectangle, inset from the whole face (a selected tab's
// caption rectangle is never shifted).
void TskSkinPageControl::DrawTabFocus(TCanvas& C, const TTabLayout& Layout)
{
    // Uses the face's caption rectangle. For a selected tab that rectangle is never shifted, so it
    // covers the whole face.
    const TRect& all = Layout.Text;
    C.Brush()->SetColor(FSD->SkinColors().cBtnFace());
    DrawSkinFocusRect(C.Handle(), TRect{all.Left + FocusOffsetX, all.Top + FocusOffsetY, all.Right - FocusOffsetX,
                                        all.Bottom - FocusOffsetY});
    // Leaves the brush clear again, as DrawTab set it before the content is drawn.
    C.Brush()->SetStyle(bsClear);
}

void TskSkinPageControl::DrawTab(int PageIndex, const TRect& R, TCanvas& C, bool hot, bool Selected)
{
    // Every later step reads this layout; CloseButtonPlace repeats the same call so that the
    // button's hit box matches what is painted here.
    TTabLayout layout;
    if (!LayOutTab(PageIndex, R, Selected, layout))
        return;
    std::unique_ptr<TBitmap> face =
        SkinLook() ? SkinTabFace(layout, hot, Selected) : DefaultTabFace(layout, hot, Selected);
    const bool left = TabPosition() == tpLeft;
    // Left and right faces with horizontal text are turned now, so the caption is then drawn
    // upright. Any other face is drawn in the top-tab orientation and turned as a whole at the
    // end.
    if (layout.TurnedFirst)
        left ? RotateBitmap1(*face) : RotateBitmap2(*face);
    TCanvas& canvas = *face->Canvas();
    SetTabFont(canvas);
    if (SkinLook())
        canvas.Font()->SetColor(TabFontColor(hot, Selected));
    canvas.Brush()->SetStyle(bsClear);
    if (SkinLook() && ShowFocus && Focused() && Selected)
        DrawTabFocus(canvas, layout);
    DrawTabContent(canvas, layout, PageIndex, hot, Selected);
    if (showCloseButtons_)
        DrawCloseButton(canvas, layout.CloseAnchor, PageIndex, hot);
    // Faces that are already turned, and top and bottom faces, are copied as they are. Other
    // sideways faces are turned while being drawn, so their text ends up sideways too.
    if (!SidewaysTabs() || layout.TurnedFirst)
        C.Draw(R.Left, R.Top, face.get());
    else if (left)
        DrawRotated1(C, *face, R.Left, R.Top);
    else
        DrawRotated2(C, *face, R.Left, R.Top);
}

void TskSkinPageControl::DrawTabs(TCanvas& C)
{
    // In the default look every visible tab, the selected one included, is drawn straight onto C
    // in page order. Pages whose TabIndex is negative have no tab and are skipped.
    if (FHideTabs || PageCount() == 0)
        return;
    if (!SkinLook()) {
        const int selected = TabIndex();
        for (int i = 0; i < PageCount(); ++i)
            if (const int v = Pages(i)->TabIndex(); v >= 0)
                DrawTab(i, GetTabRect(v), C, v == FActiveTabIndex, v == selected);
        return;
    }
    DrawTabStrip(C);
    DrawSelectedTab(C);
}

TRect TskSkinPageControl::TabStripArea()
{
    // The band between the framed area and the control's edge on the tabs' side.
    const TRect framed = FramedArea();
    switch (TabPosition()) {
    case tpBottom: return TRect{0, framed.Bottom, Width(), Height()};
    case tpLeft: return TRect{0, 0, framed.Left, Height()};
    case tpRight: return TRect{framed.Right, 0, Width(), Height()};
    default: return TRect{0, 0, Width(), framed.Top};
    }
}

void TskSkinPageControl::PaintTabStripBackground(TCanvas& C, const TRect& area)
{
    // A transparent strip shows the parent's background. Otherwise the strip is tiled, never
    // stretched, from TabsBGRect, or from the skin's client part when TabsBGRect is empty.
    if (tabsBGTransparent_) {
        PaintParentBackgroundRect(this, area, C.Handle());
        return;
    }
    if (!Picture)
        return;
    const TRect tile = IsNullRect(TabsBGRect) ? ClientPart(SkinRect, ClRect) : TabsBGRect;
    if (!IsNullRect(tile))
        FillByStretchRule(C, *PicturePart(*Picture, tile), area.Width(), area.Height(), false, StretchType);
}

// Every tab but the selected one, in a strip over the tabs' background.
void TskSkinPageControl::DrawTabStrip(TCanvas& C)
{
    const TRect area = TabStripArea();
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    // The strip has its own coordinates. With right-hand tabs the area starts at framed.Right, say
    // 300, so a tab at x 302 is drawn at x 2 in the strip.
    TBitmap strip(area.Width(), area.Height());
    TCanvas& canvas = *strip.Canvas();
    PaintTabStripBackground(canvas, area);
    const int selected = TabIndex();
    for (int i = 0; i < PageCount(); ++i) {
        const int v = Pages(i)->TabIndex();
        // The selected tab is left out here; DrawSelectedTab draws it after the strip, over both
        // the strip and the frame.
        if (v < 0 || v == selected)
            continue;
        const TRect tab = GetTabRect(v);
        DrawTab(i, Bounds(tab.Left - area.Left, tab.Top - area.Top, tab.Width(), tab.Height()), canvas,
                v == FActiveTabIndex, false);
    }
    // The selected tab, drawn next, owns the part of the strip it reaches over.
    const TRect extension = GetActiveTabExtension();
    const bool clip = !IsNullRect(extension);
    if (clip)
        ExcludeClipRect(C.Handle(), extension.Left, extension.Top, extension.Right, extension.Bottom);
    C.Draw(area.Left, area.Top, &strip);
    if (clip)
        SelectClipRgn(C.Handle(), nullptr);
}

// The selected tab, drawn last over the frame it reaches into.
void TskSkinPageControl::DrawSelectedTab(TCanvas& C)
{
    const int selected = TabIndex();
    if (selected < 0 || !ActivePage())
        return;
    TRect tab = GetTabRect(selected);
    const int extension = ActiveExtension();
    // LayOutTab grows the selected face's Thickness away from its origin. For bottom and right
    // tabs the origin is moved back by the extension so the growth points at the frame: a bottom
    // tab at Top 200 with extension 3 is drawn from 197.
    if (TabPosition() == tpBottom)
        tab = Bounds(tab.Left, tab.Top - extension, tab.Width(), tab.Height());
    else if (TabPosition() == tpRight)
        tab = Bounds(tab.Left - extension, tab.Top, tab.Width(), tab.Height());
    // DrawTab takes a page index, but TabIndex counts visible tabs, so the page index comes from
    // the active page.
    DrawTab(ActivePage()->PageIndex(), tab, C, selected == FActiveTabIndex, true);
}

// The skin's close button entry, when the tab entry has no close button of its own.
const TskDataSkinButtonControl* TskSkinPageControl::CloseButtonEntry()
{
    const auto* entry = FindSkinEntryAs<const TskDataSkinButtonControl>(FSD, "resizetoolbutton");
    // The entry is used only when its picture exists. Without it, CloseButtonBox returns nothing
    // and no button is drawn.
    return entry && FSD->ActivePicture(entry->PictureIndex) ? entry : nullptr;
}

TRect TskSkinPageControl::CloseButtonSource(bool MouseIn, bool Pressed) const
{
    // Pressed wins over mouse-in, and mouse-in wins over normal.
    return Pressed ? CloseButtonDownRect : MouseIn ? ClosebuttonActiveRect : CloseButtonRect;
}

std::optional<TRect> TskSkinPageControl::CloseButtonBox(const TRect& anchor, bool MouseIn, bool Pressed)
{
    // The button is centred across the anchor. An anchor from 2 to 22 gives middle 12, so the
    // 14-square default box spans 5 to 19.
    const int middle = anchor.Top + anchor.Height() / 2;
    if (!SkinLook())
        return TRect{anchor.Left, middle - 7, anchor.Left + 14, middle + 7};
    if (!IsNullRect(CloseButtonRect) && Picture) {
        const TRect source = CloseButtonSource(MouseIn, Pressed);
        return Bounds(anchor.Left, middle - source.Height() / 2, source.Width(), source.Height());
    }
    if (!CloseButtonEntry())
        return std::nullopt;
    return Bounds(anchor.Left, middle - FCloseSize / 2, FCloseSize, FCloseSize);
}

void TskSkinPageControl::DrawCloseButton(TCanvas& C, const TRect& A, int PageIndex, bool hot)
{
    auto* sheet = dynamic_cast<TskSkinCustomTabSheet*>(Pages(PageIndex));
    // Only skinned sheets carry the button's state, so plain TTabSheet pages get no close button.
    if (!sheet)
        return;
    // Only the tab under the mouse shows its button hot or pressed.
    if (!hot)
        sheet->ButtonMouseIn = false;
    const bool mouseIn = hot && sheet->ButtonMouseIn;
    // A press shows only while the mouse is still over the button.
    const bool pressed = mouseIn && sheet->ButtonMouseDown;
    const std::optional<TRect> box = CloseButtonBox(A, mouseIn, pressed);
    if (!box)
        return;
    if (!SkinLook()) {
        // The default glyph sits 2 pixels inside the 14-square box and is white while the mouse is
        // over the button.
        DrawCloseImage(C.Handle(), box->Left + 2, box->Top + 2, mouseIn ? RGB(255, 255, 255) : RGB(0, 0, 0));
    } else if (!IsNullRect(CloseButtonRect) && Picture) {
        const TRect source = CloseButtonSource(mouseIn, pressed);
        const auto image = ButtonTransparent ? TransparentPicturePart(*Picture, source, ButtonTransparentColor)
                                             : PicturePart(*Picture, source);
        C.Draw(box->Left, box->Top, image.get());
    } else {
        // CloseButtonBox has already returned nothing when there is no entry, so the entry is
        // present here.
        DrawEntryCloseButton(C, *CloseButtonEntry(), box->Left, box->Top, mouseIn, pressed);
    }
}

// A close button of the "resizetoolbutton" entry's picture, FCloseSize square.
void TskSkinPageControl::DrawEntryCloseButton(TCanvas& C, const TskDataSkinButtonControl& entry, int X, int Y,
                                              bool MouseIn, bool Pressed)
{
    // A missing active picture falls back to the normal one, and a missing down picture falls back
    // to the active one.
    const TRect active = IsNullRect(entry.ActiveSkinRect) ? entry.SkinRect : entry.ActiveSkinRect;
    const TRect source = Pressed   ? (IsNullRect(entry.DownSkinRect) ? active : entry.DownSkinRect)
                         : MouseIn ? active
                                   : entry.SkinRect;
    const TColor glyph = Pressed ? entry.DownFontColor : MouseIn ? entry.ActiveFontColor : entry.FontColor;
    const int size = FCloseSize;
    TBitmap image(size, size);
    const TskSkinCorners skin{entry.LTPoint, entry.RTPoint, entry.LBPoint, entry.RBPoint, entry.ClRect};
    const TskSkinCorners fresh =
        NewSkinCorners(skin, TSize{entry.SkinRect.Width(), entry.SkinRect.Height()}, TSize{size, size});
    const TskStretchFlags flags{entry.LeftStretch,   entry.TopStretch,    entry.RightStretch,
                                entry.BottomStretch, entry.StretchEffect, entry.StretchType};
    CreateSkinImage(skin, fresh, image, *FSD->ActivePicture(entry.PictureIndex), source, size, size, true, flags);
    // Places the glyph from the image's centre less 5: with FCloseSize 14 it starts at (2, 2).
    DrawCloseImage(image.Canvas()->Handle(), size / 2 - 5, size / 2 - 5, ColorToRGB(glyph));
    C.Draw(X, Y, &image);
}

TRect TskSkinPageControl::CloseButtonPlace(const TskSkinCustomTabSheet& sheet)
{
    const int v = sheet.TabIndex();
    TTabLayout layout;
    // Lays the tab out with the same rectangle and selection that DrawTab uses. For a selected
    // bottom or right tab the origin differs, but the result is in the tab's own coordinates, so
    // that does not change it.
    if (!showCloseButtons_ || v < 0 || !LayOutTab(sheet.PageIndex(), GetTabRect(v), v == TabIndex(), layout))
        return TRect{0, 0, 0, 0};
    // Uses the same hot and pressed rules as DrawCloseButton, so the box has the size of the
    // picture actually drawn.
    const bool mouseIn = v == FActiveTabIndex && sheet.ButtonMouseIn;
    const std::optional<TRect> box = CloseButtonBox(layout.CloseAnchor, mouseIn, mouseIn && sheet.ButtonMouseDown);
    if (!box)
        return TRect{0, 0, 0, 0};
    // The face is turned after the button is drawn on it: turn the box with it.
    if (layout.TurnedFirst || !SidewaysTabs())
        return *box;
    if (TabPosition() == tpLeft)
        return TRect{box->Top, layout.Face.cx - box->Right, box->Bottom, layout.Face.cx - box->Left};
    // The face is turned with its top edge to the right: the same box on a face 20 thick becomes
    // {3,61,17,75}.
    return TRect{layout.Face.cy - box->Bottom, box->Left, layout.Face.cy - box->Top, box->Right};
}

} // namespace tovrel
