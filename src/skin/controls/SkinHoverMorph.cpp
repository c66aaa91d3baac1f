/*
 * While morphing, moves the factor one kMorphStep toward hot or normal and asks for a repaint;
 * otherwise snaps it to 1 or 0 and ends.
 */
#include "skin/controls/SkinHoverMorph.h"

namespace tovrel {

TskMorphTick HoverMorphTick(double& FMorphKf, bool hot, bool active)
{
    if (active && hot && FMorphKf < 1) {
        FMorphKf += kMorphStep;
        return {true, false};
    }
    if (active && !hot && FMorphKf > 0) {
        FMorphKf -= kMorphStep;
        return {true, false};
    }
    FMorphKf = hot ? 1 : 0;
    return {active, true};
}

} // namespace tovrel
