// The menu button's pictures: the state pictures of the generic button
// entries split into a main and a track part, the drop-down marker, and the
// default look.
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "skin/controls/SkinButtonBehaviour.h"
#include "skin/controls/SkinButtonImage.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/SkinImageBuilders.h"

namespace tovrel {

namespace {

// A pixel shift of a pressed or open marker.
constexpr int kMarkerShift = 2;

// Moves both corners by the same amount on both axes, so the rect keeps its size: (0,0,15,20)
// shifted by 2 gives (2,2,17,22).
TRect Shifted(const TRect& r, int shift)
{
    return Rect(r.Left + shift, r.Top + shift, r.Right + shift, r.Bottom + shift);
}

} // namespace

// Draws nothing for a null source, a missing skin picture, or a dest with no width or height.
// Otherwise it renders the part into a bitmap of the dest's size and draws that bitmap at the
// dest's top-left corner.
void TskSkinMenuSpeedButton::DrawStatePart(TBitmap& B, const TRect& dest, const TRect& source)
{
    const int w = dest.Width(), h = dest.Height();
    if (IsNullRect(source) || G.Picture == nullptr || w <= 0 || h <= 0)
        return;
    TBitmap part(w, h);
    // With a resizable entry in resize mode 1, the corner points are recomputed from the skin
    // rect's size to the part's size, so the corners are kept and only the middle stretches. Every
    // other case stretches the whole source around the client rect.
    if (ResizeEntry() && G.ResizeMode == 1) {
        const TskSkinCorners skin{G.LTPt, G.RTPt, G.LBPt, G.RBPt, G.ClRect};
        const TskSkinCorners fresh = NewSkinCorners(skin, TSize{G.SkinRect.Width(), G.SkinRect.Height()}, TSize{w, h});
        CreateSkinImage(skin, fresh, part, *G.Picture, source, w, h, true, G.Stretch);
    } else {
        CreateStretchImage(part, *G.Picture, source, G.ClRect, true);
    }
    B.Canvas()->Draw(dest.Left, dest.Top, &part);
}

void TskSkinMenuSpeedButton::DrawMarker(TCanvas& canvas, TRect strip, int shift, const TRect& marker)
{
    // The shift also moves the plain arrow, so a pressed button nudges every kind of marker.
    strip = Shifted(strip, shift);
    // This is the font colour the caller has just set for the state.
    const COLORREF color = ColorToRGB(canvas.Font()->Color());
    if (FDrawStandardArrow) {
        DrawArrowImage(canvas.Handle(), strip, color, FArrowType);
        return;
    }
    // A skin without the normal marker draws the arrow in every state.
    DrawMarkerPicture(canvas, strip, IsNullRect(MenuMarkerRect) ? TRect{} : marker,
                      FMenuTracked ? ColorToRGB(DownFontColor) : color);
}

void TskSkinMenuSpeedButton::DrawMarkerPicture(TCanvas& canvas, const TRect& strip, const TRect& marker,
                                               COLORREF arrowColor)
{
    if (IsNullRect(marker) || G.Picture == nullptr) {
        DrawDropDownArrow(canvas.Handle(), strip, arrowColor);
        return;
    }
    // The marker is copied out of the skin picture so it can be drawn with its own transparent
    // colour. It is centred in the strip with integer halves: a 15-wide strip at 85 and a 7-wide
    // marker give x = 85 + 7 - 3 = 89.
    TBitmap image(marker.Width(), marker.Height());
    image.Canvas()->CopyRect(Rect(0, 0, marker.Width(), marker.Height()), G.Picture->Canvas(), marker);
    image.SetTransparentColor(MenuMarkerTransparentColor);
    image.SetTransparent(true);
    canvas.Draw(strip.Left + strip.Width() / 2 - marker.Width() / 2,
                strip.Top + strip.Height() / 2 - marker.Height() / 2, &image);
}

void TskSkinMenuSpeedButton::CreateNewStyleImage(TBitmap& B, bool down, bool mouseIn)
{
    TskSkinData* skin = SkinData();
    const TskDataSkinButtonControl* entry = FindButtonEntry(skin, {"resizetoolbutton", "resizebutton"});
    if (!entry)
        return;
    const bool bottom = trackPosition_ == TskTrackPosition::sktpBottom;
    // While the menu is open in track mode, the main part is never drawn pressed.
    const bool openInTrack = FMenuTracked && trackButtonMode_;
    const bool pressed = down && mouseIn && !openInTrack;
    const TRect whole = Rect(0, 0, Width(), Height()), strip = MarkerStrip();
    TCanvas& canvas = *B.Canvas();
    // Splits the button only under the pointer in track mode. With a track entry, the main picture
    // covers the whole button and the track picture is laid over the strip. Without one, the main
    // picture stops at the strip's edge, which is the strip's Top for a bottom track and its Left
    // otherwise.
    if (trackButtonMode_ && mouseIn) {
        const TskDataSkinButtonControl* track =
            FindButtonEntry(skin, {bottom ? "htracktoolbutton" : "vtracktoolbutton"});
        TRect main = whole;
        if (!track)
            (bottom ? main.Bottom : main.Right) = bottom ? strip.Top : strip.Left;
        DrawButtonEntryImage(canvas, *skin, *entry, main, true, pressed);
        // The track part looks pressed only while its menu is open.
        DrawButtonEntryImage(canvas, *skin, track ? *track : *entry, strip, true, FMenuTracked);
    } else if (!Flat() || mouseIn || pressed) {
        DrawButtonEntryImage(canvas, *skin, *entry, whole, mouseIn, pressed);
    }
    // The font is the pressed one unless the press is only the open track menu.
    TskButtonBehaviour<TskSkinSpeedButton>::SetStateFont(*this, canvas, down && !openInTrack, mouseIn);
    DrawContent(canvas, ContentRect(ClientRect()), down, mouseIn, down && mouseIn);
    // In track mode the marker moves 1 pixel only when the press comes with the open menu;
    // otherwise any press under the pointer moves it.
    const bool shifted = trackButtonMode_ ? down && mouseIn && FMenuTracked : down && mouseIn;
    DrawMarker(canvas, strip, shifted ? 1 : 0,
               (down && mouseIn) || FMenuTracked ? MenuMarkerDownRect
                                                 : (mouseIn ? MenuMarkerActiveRect : MenuMarkerRect));
}

void TskSkinMenuSpeedButton::CreateButtonImage(TBitmap& B, const TRect& R, bool down, bool mouseIn)
{
    // The new-style picture is used only when the skin entry chosen is "resizetoolbutton".
    if (newStyle_ && SkinDataName() == "resizetoolbutton") {
        CreateNewStyleImage(B, down, mouseIn);
        return;
    }
    if (!GenericEntry()) {
        // The button's own entry with its track menu open: the active picture fills the button,
        // then the track rect is copied from the down picture at that picture's origin. With
        // DownSkinRect at (0,40) and TrackButtonRect (60,0,75,22), the source is (60,40,75,62).
        if (FMenuTracked && trackButtonMode_ && !IsNullRect(TrackButtonRect) && !IsNullRect(DownSkinRect) &&
            G.Picture != nullptr) {
            // The whole button hot, its track part pressed.
            TskSkinSpeedButton::CreateButtonImage(B, ActiveSkinRect, false, true);
            const TRect source =
                Rect(DownSkinRect.Left + TrackButtonRect.Left, DownSkinRect.Top + TrackButtonRect.Top,
                     DownSkinRect.Left + TrackButtonRect.Right, DownSkinRect.Top + TrackButtonRect.Bottom);
            B.Canvas()->CopyRect(TrackRect(), G.Picture->Canvas(), source);
            return;
        }
        TskSkinSpeedButton::CreateButtonImage(B, R, down, mouseIn);
        return;
    }
    // A press counts only while the pointer is over the button.
    const bool pressed = down && mouseIn;
    // A null rect makes DrawStatePart draw nothing, so a flat button has no idle picture.
    const TRect normal = Flat() ? TRect{} : NormalSkinRect();
    const TRect whole = Rect(0, 0, Width(), Height());
    if (trackButtonMode_) {
        const TRect strip = MarkerStrip();
        TRect main = whole;
        main.Right = strip.Left;
        // The main part uses Down only when it is pressed with the menu closed. It uses Active
        // when the menu is open or the pointer is over it, and Normal otherwise.
        const TRect mainSource =
            FMenuTracked || mouseIn ? (pressed && !FMenuTracked ? DownSkinRect : ActiveSkinRect) : normal;
        // The track part uses Down while the menu is open or the button is pressed.
        const TRect trackSource = FMenuTracked || pressed ? DownSkinRect : (mouseIn ? ActiveSkinRect : normal);
        DrawStatePart(B, main, mainSource);
        DrawStatePart(B, strip, trackSource);
    } else {
        DrawStatePart(B, whole, pressed ? DownSkinRect : (mouseIn ? ActiveSkinRect : normal));
    }
    TCanvas& canvas = *B.Canvas();
    TskButtonBehaviour<TskSkinSpeedButton>::SetStateFont(*this, canvas, down, mouseIn);
    DrawContent(canvas, ContentRect(ClientRect()), down, mouseIn, pressed);
    // An open menu draws the down marker 2 pixels lower and to the right, as a press does.
    const bool open = pressed || FMenuTracked;
    DrawMarker(canvas, MarkerStrip(), open ? kMarkerShift : 0,
               open ? MenuMarkerDownRect : (mouseIn ? MenuMarkerActiveRect : MenuMarkerRect));
}

void TskSkinMenuSpeedButton::CreateControlDefaultImage(TBitmap& B)
{
    TCanvas& canvas = *B.Canvas();
    const TRect whole = ClientRect();
    // A menu button looks pressed only under the pointer, in a group too.
    const bool pressed = FDown && FMouseIn;
    const TskPressableFace face = pressed    ? TskPressableFace::Down
                                  : FMouseIn ? TskPressableFace::Hot
                                  : Flat()   ? TskPressableFace::Flat
                                             : TskPressableFace::Normal;
    // The new style splits the button only while the pointer is over it.
    if (trackButtonMode_ && (!newStyle_ || FMouseIn)) {
        const TRect strip = MarkerStrip();
        TRect main = whole;
        if (newStyle_ && trackPosition_ == TskTrackPosition::sktpBottom)
            main.Bottom = strip.Top;
        else
            main.Right = strip.Left;
        // Pressed with the menu closed, the new style's track part stays hot.
        const TskPressableFace trackFace = newStyle_ && pressed ? TskPressableFace::Hot : face;
        // With the menu open, the main part is hot and the strip is pressed, whatever the pointer
        // does.
        FillPressableFace(canvas, main, FMenuTracked ? TskPressableFace::Hot : face);
        FillPressableFace(canvas, strip, FMenuTracked ? TskPressableFace::Down : trackFace);
    } else {
        FillPressableFace(canvas, whole, face);
    }
    SetCaptionFont(canvas, DefaultFont(), false, SkinData());
    // A disabled button draws its content in the shadow colour.
    if (!Enabled())
        canvas.Font()->SetColor(clBtnShadow);
    DrawContent(canvas, ContentRect(whole), FDown, FMouseIn, pressed);
    // In the new style a track-mode press shifts the arrow only when the menu is open. In the old
    // style the arrow shifts for any press or an open menu.
    const bool shifted = newStyle_ ? pressed && (!trackButtonMode_ || FMenuTracked) : pressed || FMenuTracked;
    DrawDropDownArrow(canvas.Handle(), Shifted(MarkerStrip(), shifted ? kMarkerShift : 0), ColorToRGB(clBtnText));
}

void TskSkinMenuSpeedButton::Paint()
{
    // Only an idle, see-through button skips the full picture of the base paint.
    if (FMouseIn || FDown || FMenuTracked || !Transparent())
        TskSkinSpeedButton::Paint();
    else
        PaintIdleTransparent();
}

void TskSkinMenuSpeedButton::PaintIdleTransparent()
{
    if (Width() < 1 || Height() < 1)
        return;
    // The skin data and the size calculation are refreshed before G.NewClRect is read.
    GetSkinData();
    int w = Width(), h = Height();
    CalcSize(w, h);
    // FIndex -1 means no skin entry: only the content and a plain arrow are drawn.
    const bool skinned = FIndex != -1;
    // The button's own entry places its content; the generic ones leave the strip free.
    const bool ownEntry = skinned && !GenericEntry();
    TColor color = clBtnShadow;
    if (Enabled())
        color = skinned && UseSkinFontColor ? SkinData()->SkinColors().cBtnText() : DefaultFont()->Color();
    PaintTransparentContent(ownEntry ? G.NewClRect : ContentRect(ClientRect()), color, false);
    TCanvas& canvas = *Canvas();
    if (!skinned) {
        // A null marker rect always falls back to the drop-down arrow.
        DrawMarkerPicture(canvas, MarkerStrip(), TRect{}, ColorToRGB(clBtnText));
        return;
    }
    // For the button's own entry, the strip runs from the client rect's right edge to the button's
    // edge and has the client rect's height.
    TRect strip = ownEntry ? Rect(G.NewClRect.Right, G.NewClRect.Top, Width(), G.NewClRect.Bottom) : MarkerStrip();
    // Outside resize mode 1 the strip widens 2 pixels to the left, which moves the centred marker
    // 1 pixel left.
    if (G.ResizeMode != 1)
        strip.Left -= kMarkerShift;
    DrawMarkerPicture(canvas, strip, MenuMarkerFlatRect, ColorToRGB(SkinData()->SkinColors().cBtnText()));
}

} // namespace tovrel
