/*
 * Copies a piece of a skin picture into a bitmap of the piece's size and draws it at (x, y),
 * dropping one fixed colour when transparent is set. An empty piece draws nothing.
 */
#include "skin/controls/SkinGripperImage.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

void DrawGripperImage(TCanvas& canvas, TBitmap& picture, const TRect& piece, bool transparent, TColor transparentColor,
                      int x, int y)
{
    if (IsNullRect(piece))
        return;
    TBitmap image(piece.Width(), piece.Height());
    image.Canvas()->CopyRect(Rect(0, 0, image.Width(), image.Height()), picture.Canvas(), piece);
    if (transparent) {
        image.SetTransparentMode(tmFixed);
        image.SetTransparentColor(transparentColor);
        image.SetTransparent(true);
    }
    canvas.Draw(x, y, &image);
}

} // namespace tovrel
