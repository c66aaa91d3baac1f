// The skinned tab sheet's background: wallpaper, skin background or face colour.
#include "platform/gdi/Blits.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Styles.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinPictureParts.h"
#include "skin/data/SkinTypes.h"

namespace tovrel {

namespace {

// Copies of `tile` from (0, 0): columns 0 .. w div width, rows 0 .. h div height.
void Tile(TCanvas& C, TBitmap& tile, int w, int h, bool across, bool down)
{
    // An empty tile would divide by zero in the loop bounds, so nothing is drawn.
    const int tw = tile.Width(), th = tile.Height();
    if (tw < 1 || th < 1)
        return;
    // A direction that is not tiled draws only index 0. The <= also draws the partial tile at the
    // end: w 100 with tw 30 draws columns at 0, 30, 60 and 90.
    for (int x = 0; x <= (across ? w / tw : 0); ++x)
        for (int y = 0; y <= (down ? h / th : 0); ++y)
            C.Draw(x * tw, y * th, &tile);
}

} // namespace

TRect TskSkinCustomTabSheet::ButtonRect() const
{
    // Only a skinned page control has a close-button place; any other page control, or none, gives
    // an empty rectangle.
    auto* control = dynamic_cast<TskSkinPageControl*>(PageControl());
    return control ? control->CloseButtonPlace(*this) : TRect{0, 0, 0, 0};
}

// Fills W by H from (0, 0). With Stretch off the source is tiled both ways. skstHorz stretches it
// to full height and tiles that strip across, skstVert stretches it to full width and tiles down,
// and any other type stretches it over the whole area. An empty source or area draws nothing.
void FillByStretchRule(TCanvas& C, TBitmap& Source, int W, int H, bool Stretch, TskStretchType type)
{
    if (Source.Width() < 1 || Source.Height() < 1 || W < 1 || H < 1)
        return;
    if (!Stretch) {
        Tile(C, Source, W, H, true, true);
        return;
    }
    switch (type) {
    case TskStretchType::skstHorz: {
        TBitmap strip(Source.Width(), H);
        strip.Canvas()->StretchDraw(TRect{0, 0, Source.Width(), H}, &Source);
        Tile(C, strip, W, H, true, false);
        break;
    }
    case TskStretchType::skstVert: {
        TBitmap strip(W, Source.Height());
        strip.Canvas()->StretchDraw(TRect{0, 0, W, Source.Height()}, &Source);
        Tile(C, strip, W, H, false, true);
        break;
    }
    default: C.StretchDraw(TRect{0, 0, W, H}, &Source); break;
    }
}

TskSkinCustomTabSheet::TskSkinCustomTabSheet(TComponent* AOwner)
    : TTabSheet(AOwner), FWallPaper(std::make_unique<TBitmap>())
{
    SetAlign(alClient);
    // Lets child controls be placed on the sheet.
    ControlStyle = ControlStyle + TControlStyle{csAcceptsControls};
}

TskSkinCustomTabSheet::~TskSkinCustomTabSheet()
{
    SetPageControl(nullptr);
}

void TskSkinCustomTabSheet::CreateParams(TCreateParams& params)
{
    TTabSheet::CreateParams(params);
    // Without these class styles a resize does not redraw the whole window by itself; WM_SIZE
    // invalidates it instead.
    params.WindowClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinCustomTabSheet::SetWallPaper(const TBitmap* Value)
{
    // Copies the bitmap; while the copy is empty, PaintBackground falls back to the skin
    // background.
    FWallPaper->Assign(Value);
}

void TskSkinCustomTabSheet::PaintBG(HDC DC)
{
    TCanvas C;
    // A temporary canvas borrows the DC and lets it go afterwards, so the caller keeps ownership
    // of the handle.
    C.SetHandle(DC);
    PaintBackground(C);
    C.SetHandle(nullptr);
}

// Tries in turn the sheet's wallpaper, then the skin's background picture, then the face colour
// when there is no skinned page control, no skin look or no picture. Otherwise it uses the client
// part of the page control's picture. Each found source fills the whole sheet through
// FillByStretchRule.
void TskSkinCustomTabSheet::PaintBackground(TCanvas& C)
{
    auto* pc = dynamic_cast<TskSkinPageControl*>(Parent());
    const int w = Width(), h = Height();
    if (w < 1 || h < 1)
        return;
    if (!FWallPaper->Empty()) {
        Tile(C, *FWallPaper, w, h, true, true);
        return;
    }
    // Refreshes the page control's skin data before its picture index and stretch settings are
    // read.
    if (pc)
        pc->GetSkinData();
    TskSkinData* sd = pc ? pc->SkinData() : nullptr;
    // If the background picture cannot be found, the next rules are tried.
    if (pc && sd && !sd->Empty && pc->SkinLook() && pc->BGPictureIndex != -1) {
        if (TBitmap* bg = sd->ActivePicture(pc->BGPictureIndex)) {
            FillByStretchRule(C, *bg, w, h, pc->StretchEffect, pc->StretchType);
            return;
        }
    }
    if (!pc || !pc->SkinLook() || !pc->Picture) {
        C.Brush()->SetColor(clBtnFace);
        C.FillRect(ClientRect());
        return;
    }
    // Cuts the client part, ClRect inside SkinRect, out of the page control's picture.
    const auto source = PicturePart(*pc->Picture, ClientPart(pc->SkinRect, pc->ClRect));
    FillByStretchRule(C, *source, w, h, pc->StretchEffect, pc->StretchType);
}

void TskSkinCustomTabSheet::PaintWindow(HDC dc)
{
    if (Width() < 1 || Height() < 1)
        return;
    // The background is drawn into an off-screen bitmap and copied in one blit. With erasing
    // suppressed in WndProc, the window only ever shows the finished image.
    TBitmap B(Width(), Height());
    PaintBG(B.Canvas()->Handle());
    BitBlt(dc, 0, 0, Width(), Height(), B.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TskSkinCustomTabSheet::WndProc(TMessage& message)
{
    switch (message.Msg) {
    // Claims the erase as done; PaintWindow covers the whole sheet anyway.
    case WM_ERASEBKGND: message.Result = 1; return;
    case SkinPaintToMessage: message.Result = SkinPaintDoneResult; return;
    case WM_SIZE: {
        TTabSheet::WndProc(message);
        Invalidate();
        auto* pc = dynamic_cast<TskSkinPageControl*>(Parent());
        // With a loaded skin and a stretched background, the parent background changes with every
        // size, so each windowed child is asked to check it again.
        if (pc && pc->SkinData() && !pc->SkinData()->Empty && pc->StretchEffect)
            for (int i = 0; i < ControlCount(); ++i)
                if (auto* child = dynamic_cast<TWinControl*>(Controls(i)))
                    child->Perform(CheckParentBackgroundMessage, 0, 0);
        return;
    }
    default: TTabSheet::WndProc(message);
    }
}

} // namespace tovrel
