#pragma once
// The glyph a button takes from its action: the action's image from its
// list's images on the transparent key colour.
namespace tovrel {

class TBitmap;
class TObject;

// When `sender` is a custom action whose list has images containing its
// ImageIndex and `glyph` is empty, `glyph` becomes that image, sized like the
// list's images, filled with clFuchsia beneath. Whether it did.
bool TakeActionGlyph(TObject* sender, TBitmap& glyph);

} // namespace tovrel
