#pragma once
// The gallery's band of what needs a compositing desktop: a drop-down list
// that opens translucent and fades in over a red backdrop, and the form's
// shadow. Its report lines say whether layered windows reach the screen,
// where the list covers the backdrop, the opacities the list went through
// while it faded in, and whether the shadow shows.
#include "platform/vcl/Forms.h"

namespace tovrel {
class TskSkinData;
} // namespace tovrel

namespace tovrel::skingallery {

int AddLayeredEffects(TForm& form, TskSkinData* skin, int top);

} // namespace tovrel::skingallery
