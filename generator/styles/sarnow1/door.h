// sarnow1's door placer, which ravlin7 uses for its room doors.
#pragma once

namespace core {
struct Run;
}

namespace sarnow1 {

// The door "in_impsmall_door_01" on the side r (0, 90, 180, 270) of the
// grid square (x, y, z), placed with the calling program's grid unit.
void place_door(core::Run& run, int r, int x, int y, int z);

} // namespace sarnow1
