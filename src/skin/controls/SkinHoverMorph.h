#pragma once
// The hover blend of a skinned control: a factor that walks from the normal
// image (0) to the hot one (1) and back in steps of 0.2, one step per tick of
// a 20-ms timer (the blend of the two images is DrawMorphed).
#include "skin/draw/MorphedImage.h"

namespace tovrel {

struct TskMorphTick {
    bool Repaint = false;
    bool Finished = false;
};

// One tick of the factor. Without active morphing it snaps to the target and
// the transition ends unpainted; at the target it snaps and ends with a paint.
TskMorphTick HoverMorphTick(double& FMorphKf, bool hot, bool active);

// Between the two images: the paint blends them.
inline bool MorphBlending(double FMorphKf)
{
    return FMorphKf > 0 && FMorphKf < 1;
}

} // namespace tovrel
