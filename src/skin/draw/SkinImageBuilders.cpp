// Nine-slice images and border strips of skin rectangles.
#include "skin/draw/SkinImageBuilders.h"

#include "platform/gdi/Gdi.h"
#include "skin/data/SkinTypes.h"

namespace tovrel {

namespace {

using enum TskTileDirection;

// Picture rectangles given relative to the skin rectangle.
struct TPieceOf {
    TRect SkinRect;
    TRect operator()(int left, int top, int right, int bottom) const
    {
        // Offsets are relative to the skin rectangle's top-left. With SkinRect at (100, 50), the
        // call (2, 3, 10, 8) gives (102, 53, 110, 58).
        return Rect(SkinRect.Left + left, SkinRect.Top + top, SkinRect.Left + right, SkinRect.Top + bottom);
    }
};

// Strip-repeats the middle stretched across (skstVert) or down (skstHorz),
// clipped to area.
void RepeatStretchedStrip(const TskImageRef& image, const TskImageRef& picture, TRect middle, TRect area, bool across)
{
    // The middle is stretched once into a strip: area-wide and middle-high when across, otherwise
    // middle-wide and area-high. That strip is then copied repeatedly.
    const int middleWidth = middle.Width(), middleHeight = middle.Height();
    TskBitmap strip;
    strip.SetSize(across ? area.Width() : middleWidth, across ? middleHeight : area.Height());
    const TskImageRef stripRef = RefOf(strip);
    const TRect wholeStrip = Rect(0, 0, strip.Width(), strip.Height());
    StretchPiece(stripRef, wholeStrip, picture, middle);
    const TSavedDC saved(image.Dc);
    // The clip keeps the last, partial copy inside area.
    IntersectClipRect(image.Dc, area.Left, area.Top, area.Right, area.Bottom);
    // count counts full copies, and the loop runs count + 1 times to cover the remainder. For
    // example, area height 25 and middle height 10 give copies at 0, 10 and 20, the last clipped
    // to 5 rows.
    const int count = across ? area.Height() / middleHeight : area.Width() / middleWidth;
    for (int k = 0; k <= count; ++k) {
        const TPoint at =
            across ? Point(area.Left, area.Top + k * middleHeight) : Point(area.Left + k * middleWidth, area.Top);
        CopyPiece(image, Rect(at.X, at.Y, at.X + strip.Width(), at.Y + strip.Height()), stripRef, wholeStrip);
    }
}

void DrawMiddle(const TskImageRef& image, const TskImageRef& picture, TRect middle, TRect area,
                const TskStretchFlags& flags)
{
    if (!flags.StretchEffect) {
        // Plain tiling is chosen before the empty checks below, so it is reached even for an empty
        // middle or area.
        TileArea(image, picture, middle, area);
        return;
    }
    if (middle.IsEmpty() || area.IsEmpty())
        return;
    // skstHorz stretches down and repeats left to right; skstVert stretches across and repeats top
    // to bottom.
    switch (flags.StretchType) {
    case TskStretchType::skstFull: StretchPiece(image, area, picture, middle); break;
    case TskStretchType::skstHorz: RepeatStretchedStrip(image, picture, middle, area, false); break;
    case TskStretchType::skstVert: RepeatStretchedStrip(image, picture, middle, area, true); break;
    }
}

} // namespace

TskSkinCorners NewSkinCorners(const TskSkinCorners& skin, TSize skinSize, TSize newSize)
{
    // Growth is signed and is negative when shrinking. For 100×60 to 150×80, growX = 50 and growY
    // = 20: RTPt (90,5) becomes (140,5) and ClRect (8,20,92,50) becomes (8,20,142,70).
    const int growX = newSize.cx - skinSize.cx, growY = newSize.cy - skinSize.cy;
    TskSkinCorners fresh;
    fresh.LTPt = skin.LTPt;
    fresh.RTPt = Point(skin.RTPt.X + growX, skin.RTPt.Y);
    fresh.LBPt = Point(skin.LBPt.X, skin.LBPt.Y + growY);
    fresh.RBPt = Point(skin.RBPt.X + growX, skin.RBPt.Y + growY);
    fresh.ClRect = Rect(skin.ClRect.Left, skin.ClRect.Top, skin.ClRect.Right + growX, skin.ClRect.Bottom + growY);
    return fresh;
}

namespace builders {

void NineSliceImage(const TskSkinCorners& skin, const TskSkinCorners& fresh, TskImageTarget& target,
                    const TskImageRef& picture, TRect skinRect, int NewWidth, int NewHeight, bool drawClient,
                    const TskStretchFlags& flags, TRightColumn rightColumn)
{
    // The target is resized first, so a degenerate skin or an empty picture leaves it at the new
    // size but undrawn.
    target.Resize(NewWidth, NewHeight);
    const TskImageRef image = target.Ref();
    if (skin.RBPt.X == skin.LTPt.X || skin.RBPt.Y == skin.LTPt.Y || picture.Empty() || image.Empty())
        return;
    // Without the right column, the top and bottom spans run to NewWidth, the right edge and right
    // corners are skipped, and the client area reaches the right side.
    const bool withRight = rightColumn == TRightColumn::Drawn;
    const TPieceOf piece{skinRect};
    const int skinWidth = skinRect.Width(), skinHeight = skinRect.Height();
    const TRect& cl = skin.ClRect;
    const TRect& ncl = fresh.ClRect;
    const int topEnd = withRight ? fresh.RTPt.X : NewWidth;
    const int bottomEnd = withRight ? fresh.RBPt.X : NewWidth;
    // The order is edges first, corners over them, and the client area last, so corner pixels win
    // over span ends.
    FillSpan(image, picture, piece(skin.LTPt.X, 0, skin.RTPt.X, cl.Top), Horizontal, fresh.LTPt.X, topEnd, 0, ncl.Top,
             flags.TopStretch);
    FillSpan(image, picture, piece(skin.LBPt.X, cl.Bottom, skin.RBPt.X, skinHeight), Horizontal, fresh.LBPt.X,
             bottomEnd, ncl.Bottom, NewHeight, flags.BottomStretch);
    FillSpan(image, picture, piece(0, skin.LTPt.Y, cl.Left, skin.LBPt.Y), Vertical, fresh.LTPt.Y, fresh.LBPt.Y, 0,
             ncl.Left, flags.LeftStretch);
    if (withRight)
        FillSpan(image, picture, piece(cl.Right, skin.RTPt.Y, skinWidth, skin.RBPt.Y), Vertical, fresh.RTPt.Y,
                 fresh.RBPt.Y, ncl.Right, NewWidth, flags.RightStretch);
    // Corners in this order: a later one wins where they overlap.
    CopyPiece(image, Rect(0, 0, fresh.LTPt.X, ncl.Top), picture, piece(0, 0, skin.LTPt.X, cl.Top));
    CopyPiece(image, Rect(0, ncl.Top, ncl.Left, fresh.LTPt.Y), picture, piece(0, cl.Top, cl.Left, skin.LTPt.Y));
    if (withRight) {
        CopyPiece(image, Rect(fresh.RTPt.X, 0, NewWidth, ncl.Top), picture, piece(skin.RTPt.X, 0, skinWidth, cl.Top));
        CopyPiece(image, Rect(ncl.Right, ncl.Top, NewWidth, fresh.RTPt.Y), picture,
                  piece(cl.Right, cl.Top, skinWidth, skin.RTPt.Y));
    }
    CopyPiece(image, Rect(0, fresh.LBPt.Y, ncl.Left, NewHeight), picture, piece(0, skin.LBPt.Y, cl.Left, skinHeight));
    CopyPiece(image, Rect(ncl.Left, ncl.Bottom, fresh.LBPt.X, NewHeight), picture,
              piece(cl.Left, cl.Bottom, skin.LBPt.X, skinHeight));
    if (withRight) {
        CopyPiece(image, Rect(fresh.RBPt.X, ncl.Bottom, NewWidth, NewHeight), picture,
                  piece(skin.RBPt.X, cl.Bottom, skinWidth, skinHeight));
        CopyPiece(image, Rect(ncl.Right, fresh.RBPt.Y, NewWidth, ncl.Bottom), picture,
                  piece(cl.Right, skin.RBPt.Y, skinWidth, cl.Bottom));
    }
    if (drawClient) {
        // Without the right column, the client area extends to NewWidth.
        const TRect area = withRight ? ncl : Rect(ncl.Left, ncl.Top, NewWidth, ncl.Bottom);
        // The client source is the skin's client rectangle, drawn into the new client area by
        // DrawMiddle.
        DrawMiddle(image, picture, piece(cl.Left, cl.Top, cl.Right, cl.Bottom), area, flags);
    }
}

void StretchImage(TskImageTarget& target, const TskImageRef& picture, TRect skinRect, TRect clRect, bool drawClient)
{
    // The target must already have its final size, because that size is read back as the new size.
    const TskImageRef image = target.Ref();
    if (image.Empty())
        return;
    TskSkinCorners skin;
    skin.ClRect = clRect;
    // The corner points sit on the client rectangle's corners, so each edge spans exactly the
    // client width or height.
    skin.LTPt = Point(clRect.Left, clRect.Top);
    skin.RTPt = Point(clRect.Right, clRect.Top);
    skin.LBPt = Point(clRect.Left, clRect.Bottom);
    skin.RBPt = Point(clRect.Right, clRect.Bottom);
    const TSize size{image.Width, image.Height};
    const TskSkinCorners fresh = NewSkinCorners(skin, TSize{skinRect.Width(), skinRect.Height()}, size);
    TskStretchFlags flags;
    // All four edges stretch, and the client area uses skstFull only if the default StretchType is
    // skstFull.
    flags.LeftStretch = flags.TopStretch = flags.RightStretch = flags.BottomStretch = true;
    flags.StretchEffect = true;
    NineSliceImage(skin, fresh, target, picture, skinRect, size.cx, size.cy, drawClient, flags, TRightColumn::Drawn);
}

void ThreePieceImage(TskImageTarget& target, const TskImageRef& picture, TRect skinRect, int startLength, int endLength,
                     int newLength, bool stretch, TskTileDirection direction, TThreePieces pieces)
{
    const bool across = direction == Horizontal;
    const int length = across ? skinRect.Width() : skinRect.Height();
    const int thickness = across ? skinRect.Height() : skinRect.Width();
    // The result is newLength along the direction and the skin's thickness across.
    target.Resize(across ? newLength : thickness, across ? thickness : newLength);
    const TskImageRef image = target.Ref();
    // Rectangle from start to end along the direction, full thickness across.
    auto along = [&](TRect base, int start, int end) {
        return across ? Rect(base.Left + start, base.Top, base.Left + end, base.Top + thickness)
                      : Rect(base.Left, base.Top + start, base.Left + thickness, base.Top + end);
    };
    const TRect imageOrigin{};
    // With skin length 30, start 5, end 5 and newLength 100, the start covers 0..5, skin 25..30
    // goes to 95..100, and skin 5..25 fills 5..95.
    int middleFrom = startLength, middleTo = newLength - endLength;
    if (pieces == TThreePieces::MiddleOnly) {
        // MiddleOnly fills the whole length, but its source is still the skin's middle between
        // start and end.
        middleFrom = 0;
        middleTo = newLength;
    } else {
        if (startLength > 0)
            CopyPiece(image, along(imageOrigin, 0, startLength), picture, along(skinRect, 0, startLength));
        if (pieces == TThreePieces::StartMiddleEnd && endLength > 0)
            CopyPiece(image, along(imageOrigin, newLength - endLength, newLength), picture,
                      along(skinRect, length - endLength, length));
        if (pieces == TThreePieces::StartMiddle)
            middleTo = newLength;
    }
    FillSpan(image, picture, along(skinRect, startLength, length - endLength), direction, middleFrom, middleTo, 0,
             thickness, stretch);
}

void BorderImages(const TskSkinCorners& skin, const TskSkinCorners& fresh, const TBorderTargets& images,
                  const TskImageRef& picture, TRect skinRect, int NewWidth, int NewHeight, const TskStretchFlags& flags)
{
    const TPieceOf piece{skinRect};
    const int skinWidth = skinRect.Width(), skinHeight = skinRect.Height();
    const TRect& cl = skin.ClRect;
    const TRect& ncl = fresh.ClRect;
    // The top strip is made only when it has width, height and a non-empty edge between the top
    // corner points. Otherwise the target is left as it was.
    if (NewWidth > 0 && ncl.Top > 0 && skin.RTPt.X - skin.LTPt.X > 0) {
        images.Top.Resize(NewWidth, ncl.Top);
        const TskImageRef top = images.Top.Ref();
        // The source rows are 0 to ncl.Top, the strip's own height.
        const TRect edge = piece(skin.LTPt.X, 0, skin.RTPt.X, ncl.Top);
        // Stretching fills only between the new corner points, while tiling covers the full width.
        // The two corner copies then overwrite the ends.
        if (flags.TopStretch)
            StretchPiece(top, Rect(fresh.LTPt.X, 0, fresh.RTPt.X, ncl.Top), picture, edge);
        else
            TileSpan(top, picture, edge, Horizontal, 0, NewWidth, 0, ncl.Top);
        CopyPiece(top, Rect(0, 0, fresh.LTPt.X, ncl.Top), picture, piece(0, 0, skin.LTPt.X, ncl.Top));
        CopyPiece(top, Rect(fresh.RTPt.X, 0, NewWidth, ncl.Top), picture, piece(skin.RTPt.X, 0, skinWidth, ncl.Top));
    }
    const int bottomHeight = NewHeight - ncl.Bottom;
    if (NewWidth > 0 && bottomHeight > 0 && skin.RBPt.X - skin.LBPt.X > 0) {
        images.Bottom.Resize(NewWidth, bottomHeight);
        const TskImageRef bottom = images.Bottom.Ref();
        // The source is the bottom bottomHeight rows of the skin. For skinHeight 60, NewHeight 80
        // and ncl.Bottom 70, this gives bottomHeight 10 and edgeTop 50.
        const int edgeTop = skinHeight - bottomHeight;
        const TRect edge = piece(skin.LBPt.X, edgeTop, skin.RBPt.X, skinHeight);
        if (flags.BottomStretch)
            StretchPiece(bottom, Rect(fresh.LBPt.X, 0, fresh.RBPt.X, bottomHeight), picture, edge);
        else
            TileSpan(bottom, picture, edge, Horizontal, 0, NewWidth, 0, bottomHeight);
        CopyPiece(bottom, Rect(0, 0, fresh.LBPt.X, bottomHeight), picture, piece(0, edgeTop, skin.LBPt.X, skinHeight));
        CopyPiece(bottom, Rect(fresh.RBPt.X, 0, NewWidth, bottomHeight), picture,
                  piece(skin.RBPt.X, edgeTop, skinWidth, skinHeight));
    }
    // The side strips lie between the top and bottom strips as they now are.
    auto side = [&](TskImageTarget& strip, int left, int right, TPoint upper, TPoint lower, bool stretch) {
        // A strip skipped above keeps the height it had before. For NewHeight 80, top 20 and
        // bottom 10, the sides are 50 high.
        const int sideHeight = NewHeight - images.Bottom.Ref().Height - images.Top.Ref().Height;
        const int width = right - left;
        if (width < 1 || sideHeight < 1 || lower.Y - upper.Y < 1)
            return;
        strip.Resize(width, sideHeight);
        const TskImageRef stripImage = strip.Ref();
        // head is the rows from the client top down to the corner point, and tail the rows from
        // the lower point to the client bottom. Both are copied unscaled at the strip's ends. For
        // example, cl.Top 20 and upper.Y 25 give a head of 5.
        const int head = upper.Y - cl.Top, tail = cl.Bottom - lower.Y;
        const TRect edge = piece(left, upper.Y, right, lower.Y);
        // Stretching fills only between head and tail, while tiling fills the whole height. The
        // copies below then overwrite both ends.
        if (stretch)
            StretchPiece(stripImage, Rect(0, head, width, sideHeight - tail), picture, edge);
        else
            TileSpan(stripImage, picture, edge, Vertical, 0, sideHeight, 0, width);
        if (head > 0)
            CopyPiece(stripImage, Rect(0, 0, width, head), picture, piece(left, cl.Top, right, upper.Y));
        if (tail > 0)
            CopyPiece(stripImage, Rect(0, sideHeight - tail, width, sideHeight), picture,
                      piece(left, lower.Y, right, cl.Bottom));
    };
    // The left strip is ncl.Left wide and takes skin columns 0 to ncl.Left.
    side(images.Left, 0, ncl.Left, skin.LTPt, skin.LBPt, flags.LeftStretch);
    // The right strip's width is the new right margin, taken from skin column cl.Right onward. For
    // example, NewWidth 150 and ncl.Right 142 give width 8, from cl.Right to cl.Right + 8.
    side(images.Right, cl.Right, cl.Right + (NewWidth - ncl.Right), skin.RTPt, skin.RBPt, flags.RightStretch);
}

} // namespace builders

} // namespace tovrel
