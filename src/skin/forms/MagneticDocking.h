#pragma once
// Magnetic docking, one axis at a time: a form dragged within the magnet
// size of an edge of its area sticks to that edge until the cursor has moved
// more than the magnet size from where it caught.

namespace tovrel {

// One axis of a form's magnet state, kept in the form's own fields: stuck to
// the low edge (left or top), stuck to the high one (right or bottom), and
// the cursor where the magnet caught.
struct TskMagnetAxis {
    bool& Near;
    bool& Far;
    int& MouseDownCoord;

    void Release() { Near = Far = false; }
};

// The position for a form at Pos of extent Size within [Lo, Hi) along one
// axis, the cursor at Cursor on that axis, magnet size S.
int MagneticPosition(const TskMagnetAxis& axis, int Pos, int Size, int lo, int hi, int Cursor, int S);

} // namespace tovrel
