#pragma once
// Magnetic docking, one axis at a time: a form dragged within the magnet
// size of an edge of its area, or of another form beside it, sticks to that
// edge until the cursor has moved more than the magnet size from where it
// caught.
#include <span>

namespace tovrel {

// Held by another form's edge: which, and from which side.
struct TskMagnetOther {
    bool Held = false;
    int Edge = 0;
    bool FarSide = false;
};

// One axis of a form's magnet state, kept in the form's own fields: stuck to
// the low edge (left or top), stuck to the high one (right or bottom), the
// cursor where the magnet caught, and another form's edge.
struct TskMagnetAxis {
    bool& Near;
    bool& Far;
    int& MouseDownCoord;
    TskMagnetOther& Other;

    void Release() { Near = Far = Other.Held = false; }
};

// An edge of another form: the form's low side docks to another's high edge
// (FarSide false), its high side to another's low edge (FarSide true).
struct TskMagnetEdge {
    int Edge = 0;
    bool FarSide = false;
};

// The position for a form at Pos of extent Size within [Lo, Hi) along one
// axis, the cursor at Cursor on that axis, magnet size S.
int MagneticPosition(const TskMagnetAxis& axis, int Pos, int Size, int lo, int hi, int Cursor, int S);
// Then the nearest edge of another form within reach (or the one held);
// nothing while an edge of the area holds the form on this axis.
int MagneticToEdges(const TskMagnetAxis& axis, int Pos, int Size, std::span<const TskMagnetEdge> edges, int Cursor,
                    int S);

} // namespace tovrel
