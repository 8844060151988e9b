// The two kinds of placer the styles pass to the shared routines, and the
// corridor piece placed by its kind.
#pragma once

#include "core/shapes.h"

namespace core {
struct Run;
}

namespace shared {

// A placer that takes a grid square only.
using SquarePlacer = void (*)(core::Run& run, int x, int y, int z);
// A placer that takes a rotation argument r and a grid square.
using TurnedPlacer = void (*)(core::Run& run, int r, int x, int y, int z);

// A square placer where a turned placer is asked for: r is not passed on.
template <SquarePlacer place>
void without_turn(core::Run& run, int /*r*/, int x, int y, int z)
{
    place(run, x, y, z);
}

// A style's placers of the five corridor pieces.
struct CorridorPlacers {
    SquarePlacer four_way;
    TurnedPlacer straight, corner, three_way, cap;
};

// The style's placer of the piece's kind, with the piece's rotation argument
// (the 4-way piece takes none).
void place_corridor_piece(core::Run& run, const CorridorPlacers& placers, core::CorridorPiece piece, int x, int y,
                          int z);

} // namespace shared
