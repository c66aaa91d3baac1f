#pragma once
// Shows one of the stored icons as a control's picture.
#include "platform/gdi/Surface.h"

#include <string_view>

namespace tovrel {

class TImage;

// Picture `index` of the stored icon set `icons` (a PNG) into `image`.
void ShowStoredIcon(TImage& image, std::string_view icons, int index);
// The same picture as a 32-bit bitmap keeping its alpha: what a button
// takes as its glyph.
void ShowStoredIconBitmap(TImage& image, std::string_view icons, int index);
// The same picture's pixels: 32-bit, straight alpha.
TSurface StoredIconPixels(std::string_view icons, int index);

} // namespace tovrel
