// A piece whose written rotation and offset follow the rotation argument r
// of its placer: one row per r = 0, 90, 180, 270.
#pragma once

#include "core/cell_text.h"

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

} // namespace shared
