#pragma once
// A gripper cut from a skin picture and laid on a control's image: the
// splitter's and the status bar's size grip are drawn by the same rule.
#include "platform/rtl/Types.h"

namespace tovrel {

class TBitmap;
class TCanvas;

// Copies `piece` out of `picture` and draws it at (x, y), leaving out the
// fixed colour `transparentColor` when `transparent`; nothing for an empty piece.
void DrawGripperImage(TCanvas& canvas, TBitmap& picture, const TRect& piece, bool transparent, TColor transparentColor,
                      int x, int y);

} // namespace tovrel
