/*
 * Turns the skin's layer entry and a form's screen bounds into the border's geometry.
 * CalcLayerBorder stretches the layer picture so its ClRect covers the form and cuts the four
 * window rectangles from it. LayerBorderZones measures how far BorderRect reaches past ClRect,
 * LayerBorderHitMode tests a screen point against those zones, and LayerBorderDragBounds turns a
 * zone and a pointer step into new form bounds. No state is kept between calls.
 */
#include "skin/forms/LayerBorderGeometry.h"

#include <algorithm>

#include "skin/data/SkinFixedEntries.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

namespace {

using THit = TskFormLayerBorderHit;

bool In(TPoint P, int L, int T, int R, int B)
{
    return TRect{L, T, R, B}.Contains(P);
}

// The zone beside the form on the left or right of a top or bottom window.
THit SideZone(TPoint P, TRect F, const TskLayerBorderZones& z)
{
    // The left zone runs from F.Left - z.Left up to but not including F.Left, the right one from
    // just past F.Right to F.Right + z.Right; with F.Left 100 and z.Left 4, X from 96 to 99 is
    // skflhLeft.
    if (F.Left - z.Left <= P.X && P.X < F.Left)
        return THit::skflhLeft;
    if (F.Right < P.X && P.X <= F.Right + z.Right)
        return THit::skflhRight;
    return THit::skflhNone;
}

// Min is applied first and Max only when positive, so a Max of 0 means no upper limit and a Max
// below Min wins: Limit(50, 100, 80) gives 80.
int Limit(int Value, int Min, int Max)
{
    Value = std::max(Value, Min);
    return Max > 0 ? std::min(Value, Max) : Value;
}

} // namespace

TskLayerBorderGeometry CalcLayerBorder(const TskDataSkinLayerFrame& Data, TSize Picture, TRect form)
{
    TskLayerBorderGeometry g;
    const TRect& cl = Data.ClRect;
    const int pw = Picture.cx, ph = Picture.cy;
    // Worked example: ClRect {10,12,90,88} in a 100 x 100 picture and form {200,300,600,700} give
    // x 190, y 288, w 400+100-80 = 420, h 400+100-76 = 424, so Outer is {190,288,610,712}.
    const int x = form.Left - cl.Left, y = form.Top - cl.Top;
    const int w = form.Width() + pw - cl.Width(), h = form.Height() + ph - cl.Height();
    g.Outer = {x, y, x + w, y + h};
    g.TopHeight = std::max(Data.LTPoint.Y, Data.RTPoint.Y);
    g.BottomHeight = ph - std::min(Data.LBPoint.Y, Data.RBPoint.Y);
    // The side strips repeat the picture's rows between the corners: none
    // there, no side windows.
    const bool strip = ph - g.TopHeight - g.BottomHeight > 0;
    g.SideHeight = strip ? std::max(0, h - g.TopHeight - g.BottomHeight) : 0;
    const auto set = [&g](TskFormLayerBorderType type, TRect r) {
        // An empty rectangle is stored as a default TRect, so callers can test IsEmpty to learn
        // the window is not needed.
        g.Windows[std::size_t(type)] = r.IsEmpty() ? TRect{} : r;
    };
    set(TskFormLayerBorderType::skflTop, {x, y, x + w, y + g.TopHeight});
    set(TskFormLayerBorderType::skflBottom, {x, y + h - g.BottomHeight, x + w, y + h});
    // The left window is as wide as the picture left of ClRect, the right one as wide as the
    // picture right of it.
    const int top = y + g.TopHeight, bottom = top + g.SideHeight, right = pw - cl.Right;
    set(TskFormLayerBorderType::skflLeft, {x, top, x + cl.Left, bottom});
    set(TskFormLayerBorderType::skflRight, {x + w - right, top, x + w, bottom});
    return g;
}

TskLayerBorderZones LayerBorderZones(const TskDataSkinLayerFrame& Data)
{
    if (IsNullRect(Data.BorderRect))
        return {};
    const TRect& cl = Data.ClRect;
    const TRect& b = Data.BorderRect;
    // Each side is how far BorderRect reaches past ClRect, clamped at 0 where it lies inside.
    return {std::max(0, cl.Left - b.Left), std::max(0, cl.Top - b.Top), std::max(0, b.Right - cl.Right),
            std::max(0, b.Bottom - cl.Bottom)};
}

TskFormLayerBorderHit LayerBorderHitMode(TskFormLayerBorderType type, TPoint P, TRect F, const TskLayerBorderZones& z)
{
    switch (type) {
    case TskFormLayerBorderType::skflLeft: return P.X >= F.Left - z.Left ? THit::skflhLeft : THit::skflhNone;
    case TskFormLayerBorderType::skflRight: return P.X <= F.Right + z.Right ? THit::skflhRight : THit::skflhNone;
    case TskFormLayerBorderType::skflTop:
        // Corner grips are checked first, so where they overlap the plain top zone the corner
        // wins.
        if (In(P, F.Left - z.Left, F.Top - z.Top, F.Left + 3, F.Top + 3))
            return THit::skflhTopLeft;
        if (In(P, F.Left, F.Top - z.Top, F.Right, F.Top))
            return THit::skflhTop;
        if (In(P, F.Right - 3, F.Top - z.Top, F.Right + z.Right, F.Top + 3))
            return THit::skflhTopRight;
        // Points of the top window below the form's top edge fall back to the side zones; above
        // it, outside every grip, nothing.
        return P.Y > F.Top ? SideZone(P, F, z) : THit::skflhNone;
    case TskFormLayerBorderType::skflBottom:
        if (In(P, F.Left - z.Left, F.Bottom - 3, F.Left + 3, F.Bottom + z.Bottom))
            return THit::skflhBottomLeft;
        if (In(P, F.Left, F.Bottom, F.Right, F.Bottom + z.Bottom))
            return THit::skflhBottom;
        if (In(P, F.Right - 3, F.Bottom - 3, F.Right + z.Right, F.Bottom + z.Bottom))
            return THit::skflhBottomRight;
        return P.Y < F.Bottom ? SideZone(P, F, z) : THit::skflhNone;
    }
    return THit::skflhNone;
}

std::optional<TRect> LayerBorderDragBounds(TskFormLayerBorderHit H, int DX, int dy, TRect F, const TskSizeLimits& L)
{
    const int width = F.Width(), height = F.Height();
    bool left = false, top = false, horizontal = false, vertical = false;
    switch (H) {
    case THit::skflhNone: return std::nullopt;
    case THit::skflhLeft: left = horizontal = true; break;
    case THit::skflhRight: horizontal = true; break;
    case THit::skflhTop: top = vertical = true; break;
    case THit::skflhBottom: vertical = true; break;
    case THit::skflhTopLeft: left = top = horizontal = vertical = true; break;
    case THit::skflhTopRight: top = horizontal = vertical = true; break;
    case THit::skflhBottomLeft: left = horizontal = vertical = true; break;
    case THit::skflhBottomRight: horizontal = vertical = true; break;
    }
    // Only a pointer that moved along a dragged axis sizes the form.
    if (!(horizontal && DX != 0) && !(vertical && dy != 0))
        return std::nullopt;
    // Worked example: skflhLeft, F {100,0,400,200}, DX -10 gives w 310 and x 90, keeping the right
    // edge at 400. With MinWidth 305 and DX +10, w is clamped from 290 to 305 and x is 110; 110 +
    // 305 is 415, so the check below rejects the step.
    const int w = horizontal ? Limit(left ? width - DX : width + DX, L.MinWidth, L.MaxWidth) : width;
    const int h = vertical ? Limit(top ? height - dy : height + dy, L.MinHeight, L.MaxHeight) : height;
    const int x = left ? F.Left + DX : F.Left, y = top ? F.Top + dy : F.Top;
    // A limit reached on a moving edge would drag the opposite edge along.
    if ((left && x + w != F.Right) || (top && y + h != F.Bottom))
        return std::nullopt;
    if (w == width && h == height)
        return std::nullopt;
    return TRect{x, y, x + w, y + h};
}

} // namespace tovrel
