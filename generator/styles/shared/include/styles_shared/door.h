// Room doors: the doorway after a room entry's piece, and the door
// "in_impsmall_door_01", which ravlin7 hangs in its room entries.
#pragma once

#include "styles_shared/placers.h"

namespace core {
struct Run;
}

namespace shared {

// The door "in_impsmall_door_01" on the side r (0, 90, 180, 270) of the
// grid square (x, y, z), placed with the calling program's grid unit.
void place_door(core::Run& run, int r, int x, int y, int z);

// The rest of a room entry after its piece: the doorjamb, the door unless
// rnd(3) is 0, then the rug roll (rug_roll) with the style's rug.
void place_doorway(core::Run& run, int r, int x, int y, int z, TurnedPlacer doorjam, TurnedPlacer door,
                   SquarePlacer place_rug);

} // namespace shared
