/*
 * Fills an empty button glyph from its action's list: the bitmap takes the list's image size, is
 * painted clFuchsia as the transparent key, and the image is drawn over it.
 */
#include "skin/controls/ActionGlyph.h"

#include "platform/vcl/ActionList.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImageList.h"

namespace tovrel {

bool TakeActionGlyph(TObject* sender, TBitmap& glyph)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    // A glyph already set is left alone, so a bitmap the button was given wins over the action's
    // image.
    if (!action || !glyph.Empty() || !action->ActionList())
        return false;
    TCustomImageList* images = action->ActionList()->Images();
    if (!images || action->ImageIndex() < 0 || action->ImageIndex() >= images->Count())
        return false;
    glyph.SetSize(images->Width(), images->Height());
    TCanvas* canvas = glyph.Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(Rect(0, 0, glyph.Width(), glyph.Height()));
    images->Draw(canvas, 0, 0, action->ImageIndex(), true);
    return true;
}

} // namespace tovrel
