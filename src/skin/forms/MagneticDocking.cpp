#include "skin/forms/MagneticDocking.h"

#include <cstdlib>

namespace tovrel {

namespace {

// Edge at Edge for the form's side at Side = Pos + Offset: catches, holds or lets go.
int Stick(bool& stuck, int& mouseDownCoord, int Pos, int offset, int edge, int Cursor, int S)
{
    const int side = Pos + offset;
    const bool near = edge - S < side && side < edge + S;
    if (near && !stuck) {
        Pos = edge - offset;
        mouseDownCoord = Cursor;
    } else if (stuck) {
        Pos = std::abs(Cursor - mouseDownCoord) > S ? Cursor + edge - offset - mouseDownCoord : edge - offset;
    }
    stuck = near;
    return Pos;
}

} // namespace

int MagneticPosition(const TskMagnetAxis& axis, int Pos, int Size, int lo, int hi, int Cursor, int S)
{
    Pos = Stick(axis.Near, axis.MouseDownCoord, Pos, 0, lo, Cursor, S);
    return Stick(axis.Far, axis.MouseDownCoord, Pos, Size, hi, Cursor, S);
}

} // namespace tovrel
