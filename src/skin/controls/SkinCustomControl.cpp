/*
 * Paints a windowed skinned control and keeps its window region matched to its size. Paint
 * refreshes the entry data and the fitted geometry, then chooses between the shared image paint
 * and a strips-only paint that lays the client block straight onto the canvas. SetControlRegion
 * also fits the geometry to the current size before it cuts the mask region.
 */
#include "skin/controls/SkinCustomControl.h"

#include "platform/wm/Paint.h"

namespace tovrel {

void TskSkinCustomControl::Paint()
{
    if (Width() < 1 || Height() < 1)
        return;
    GetSkinData();
    int w = Width(), h = Height();
    // CalcSize fills the New* corner points and NewClRect, which both paint paths read.
    CalcSize(w, h);
    if (FIndex != -1 && FForceBackground && G.ResizeMode == 1 && G.Picture)
        PaintBorderStrips();
    else
        TskSkinCustomized::Paint();
}

void TskSkinCustomControl::PaintBorderStrips()
{
    TBitmap left, top, right, bottom;
    CreateSkinBorderImages(TskSkinCorners{G.LTPt, G.RTPt, G.LBPt, G.RBPt, G.ClRect},
                           TskSkinCorners{G.NewLTPoint, G.NewRTPoint, G.NewLBPoint, G.NewRBPoint, G.NewClRect},
                           TskBorderImages<TBitmap>{left, top, right, bottom}, *G.Picture, G.SkinRect, Width(),
                           Height(), G.Stretch);
    // Descendants draw into the top strip (a caption bar) before it is shown.
    CreateControlSkinImage(top);
    if (FDrawbackground)
        G.DrawClientBackground(*Canvas());
    Canvas()->Draw(0, 0, &top);
    Canvas()->Draw(0, top.Height(), &left);
    Canvas()->Draw(Width() - right.Width(), top.Height(), &right);
    Canvas()->Draw(0, Height() - bottom.Height(), &bottom);
}

void TskSkinCustomControl::SetControlRegion()
{
    if (!Parent())
        return;
    // Without an entry or a mask the region is removed. SetWindowRgn is called only when a region
    // was set before, and FRgn ends up null either way.
    if (FIndex == -1 || !G.MaskPicture) {
        if (FRgn)
            SetWindowRgn(Handle(), nullptr, true);
        FRgn = nullptr;
        return;
    }
    int w = Width(), h = Height();
    CalcSize(w, h);
    // The window layer takes the region over.
    FRgn = G.CreateControlRegion(Width(), Height());
    SetWindowRgn(Handle(), FRgn, true);
}

} // namespace tovrel
