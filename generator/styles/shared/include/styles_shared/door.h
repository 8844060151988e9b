// The room door "in_impsmall_door_01", which ravlin7 hangs in its room
// entries.
#pragma once

namespace core {
struct Run;
}

namespace shared {

// The door "in_impsmall_door_01" on the side r (0, 90, 180, 270) of the
// grid square (x, y, z), placed with the calling program's grid unit.
void place_impsmall_door(core::Run& run, int r, int x, int y, int z);

} // namespace shared
