// Pieces and objects turned with the rotation argument r of their placer:
// given by one row per r = 0, 90, 180, 270, or as a local offset in the
// piece's own unturned frame.
#pragma once

#include "core/cell_text.h"

#include <array>

namespace core {
struct Run;
}

namespace shared {

struct Turned {
    int rotation;   // written as <0 0 rotation>
    int dx, dy, dz; // from the grid square's position, game units
};
using TurnedRows = Turned[4];

// The row of r.
const Turned& turned_row(const TurnedRows& rows, int r);

// The position of the row's piece on the grid square (x, y, z).
core::Triple turned_position(const core::Run& run, const Turned& t, int x, int y, int z);

// The reference line of id (scale 1) at the row of r on the grid square.
void place_turned(core::Run& run, const char* id, const TurnedRows& rows, int r, int x, int y, int z);

// A local offset {rotation, x, y, z}: rotation about z in degrees, then x, y
// and z in game units.
using Local = std::array<int, 4>;

// A turn taken modulo 360 (r + 270 and the like).
int turn(int t);

// The written rotation and position of the object at the local offset once
// turned by t (RTRT) and moved to the grid square (x, y, z).
struct Placed {
    core::Triple rot, pos;
};
Placed turn_local(const core::Run& run, Local local, int t, int x, int y, int z);

// The reference line of id at the local offset turned by t on the grid
// square.
void place_local(core::Run& run, const char* id, const char* scale, Local local, int t, int x, int y, int z);

} // namespace shared
