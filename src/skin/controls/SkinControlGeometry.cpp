/*
 * Fits a skin entry's picture and corner points to a control of another size. CopyEntry loads the
 * entry's corners, rectangles, stretch settings and pictures, then derives ResizeMode from which
 * corner points are set. CalcSize works out the New* corner points and client rectangle for a
 * target size, and clamps any dimension the mode cannot stretch. CreateResizedImage builds the
 * bitmap, and in mode 1 it reads those New* fields, so CalcSize must run first. ConvertSkinRect
 * places a rectangle given in skin coordinates onto the resized control.
 */
#include "skin/controls/SkinControlGeometry.h"

#include "skin/data/SkinGeometry.h"

namespace tovrel {

namespace {

// -1 for a null skin rect. Mode 1, both directions, when RBPt has both coordinates set. Mode 2,
// width only, when RTPt is set. Mode 3, height only, when LBPt is set. Otherwise 0, fixed size.
int GetResizeMode(const TskSkinControlGeometry& g)
{
    if (IsNullRect(g.SkinRect))
        return -1;
    if (g.RBPt.X != 0 && g.RBPt.Y != 0)
        return 1;
    if (g.RTPt.X != 0 || g.RTPt.Y != 0)
        return 2;
    if (g.LBPt.X != 0 || g.LBPt.Y != 0)
        return 3;
    return 0;
}

TRect Moved(const TRect& r, int dx, int dy)
{
    return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

} // namespace

void TskSkinControlGeometry::CopyEntry(const TskSkinData& Skin, int Index)
{
    const auto* entry = dynamic_cast<const TskDataSkinCustomControl*>(Skin.CtrlList[std::size_t(Index)].get());
    // An entry that is not a custom control leaves Picture null, so CreateResizedImage draws
    // nothing.
    if (!entry) {
        ResizeMode = 0;
        Picture = nullptr;
        MaskPicture = nullptr;
        return;
    }
    LTPt = entry->LTPoint;
    RTPt = entry->RTPoint;
    LBPt = entry->LBPoint;
    RBPt = entry->RBPoint;
    SkinRect = entry->SkinRect;
    Stretch = {entry->LeftStretch,   entry->TopStretch,    entry->RightStretch,
               entry->BottomStretch, entry->StretchEffect, entry->StretchType};
    ClRect = entry->ClRect;
    Picture = Skin.ActivePicture(entry->PictureIndex);
    MaskPicture = Skin.ActivePicture(entry->MaskPictureIndex);
    ResizeMode = GetResizeMode(*this);
}

void TskSkinControlGeometry::CalcSize(int& AWidth, int& AHeight, bool hasEntry)
{
    if (ResizeMode > 0) {
        // For a 40 x 20 skin rect and a 100 x 30 target, dw is 60 and dh is 10. In mode 1, RTPt.X
        // and RBPt.X move right by 60.
        const int dw = AWidth - SkinRect.Width(), dh = AHeight - SkinRect.Height();
        NewLTPoint = LTPt;
        NewClRect = ClRect;
        switch (ResizeMode) {
        case 1:
            NewRTPoint = {RTPt.X + dw, RTPt.Y};
            NewLBPoint = {LBPt.X, LBPt.Y + dh};
            NewRBPoint = {RBPt.X + dw, RBPt.Y + dh};
            NewClRect.Right += dw;
            NewClRect.Bottom += dh;
            break;
        case 2:
            // Mode 2 keeps the skin's height and changes only the width.
            AHeight = SkinRect.Height();
            NewRTPoint = {RTPt.X + dw, RTPt.Y};
            NewClRect.Right += dw;
            break;
        default:
            // Mode 3 keeps the skin's width and changes only the height.
            AWidth = SkinRect.Width();
            NewLBPoint = {LBPt.X, LBPt.Y + dh};
            NewClRect.Bottom += dh;
            break;
        }
    } else if (ResizeMode == 0 && hasEntry) {
        // A fixed entry forces the skin's own size. Mode -1 leaves the sizes and the New* fields
        // as they were.
        AWidth = SkinRect.Width();
        AHeight = SkinRect.Height();
        NewClRect = ClRect;
    }
}

void TskSkinControlGeometry::CreateResizedImage(TBitmap& B, TBitmap* APicture, const TRect& ARect, int Width,
                                                int Height) const
{
    if (!APicture)
        return;
    switch (ResizeMode) {
    case 0:
        // Mode 0 copies ARect unscaled; Width and Height are ignored.
        B.SetSize(ARect.Width(), ARect.Height());
        B.Canvas()->CopyRect(Rect(0, 0, ARect.Width(), ARect.Height()), APicture->Canvas(), ARect);
        break;
    case 1:
        CreateSkinImage(TskSkinCorners{LTPt, RTPt, LBPt, RBPt, ClRect},
                        TskSkinCorners{NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint, NewClRect}, B, *APicture, ARect,
                        Width, Height, true, Stretch);
        break;
    case 2:
        CreateHSkinImage(LTPt.X, SkinRect.Width() - RTPt.X, B, *APicture, ARect, Width, Stretch.StretchEffect);
        break;
    case 3:
        CreateVSkinImage(LTPt.Y, SkinRect.Height() - LBPt.Y, B, *APicture, ARect, Height, Stretch.StretchEffect);
        break;
    default: break;
    }
}

TRect TskSkinControlGeometry::ConvertSkinRect(const TRect& R, int Width, int Height) const
{
    const int sw = SkinRect.Width(), sh = SkinRect.Height();
    const int dw = Width - sw, dh = Height - sh;
    if (ResizeMode == 1) {
        const TCornerBlocks blocks{Rect(0, 0, LTPt.X, LTPt.Y), Rect(RTPt.X, 0, sw, RTPt.Y), Rect(0, LBPt.Y, LBPt.X, sh),
                                   Rect(RBPt.X, RBPt.Y, sw, sh)};
        // In mode 1, R is placed by the corner blocks it falls in, using the size differences dw
        // and dh.
        return MapRectOverCorners(R, blocks, dw, dh, true);
    }
    TRect N = R;
    if (ResizeMode == 2) {
        // A rect spanning from the left part to the right part stretches by dw, and one wholly in
        // the right part moves by dw. For example, with RTPt.X 30 and dw 60, the span 32..38
        // becomes 92..98. Other rects stay as they are.
        if (R.Left <= LTPt.X && R.Right >= RTPt.X)
            N.Right += dw;
        else if (R.Left >= RTPt.X && R.Right > RTPt.X)
            N = Moved(R, dw, 0);
    } else if (ResizeMode == 3) {
        if (R.Top <= LTPt.Y && R.Bottom >= LBPt.Y)
            N.Bottom += dh;
        else if (R.Top >= LBPt.Y && R.Bottom > LBPt.Y)
            N = Moved(R, 0, dh);
    }
    return N;
}

} // namespace tovrel
