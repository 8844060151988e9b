// vorrin4's Daedric pieces and furnishing. Every placer takes a grid square
// (x, y, z) and, for a turned piece, a rotation argument r of 0, 90, 180 or
// 270 degrees, and appends its lines to the run's cell text file.
#pragma once

namespace core {
struct Run;
}

namespace vorrin4 {

// Corridors, rugs and monsters.
void place_corridor(core::Run& run, int x, int y, int z);
void place_4way(core::Run& run, int x, int y, int z);
void place_straight(core::Run& run, int r, int x, int y, int z);
void place_corner(core::Run& run, int r, int x, int y, int z);
void place_3way(core::Run& run, int r, int x, int y, int z);
void place_cap(core::Run& run, int r, int x, int y, int z);
void place_monster(core::Run& run, int x, int y, int z);
void place_rug(core::Run& run, int x, int y, int z);
void place_little_rug(core::Run& run, int x, int y, int z);
void place_big_rug(core::Run& run, int x, int y, int z);

// Doors.
void place_doorjam(core::Run& run, int r, int x, int y, int z);
void place_door(core::Run& run, int r, int x, int y, int z);
void place_load_doorjam(core::Run& run, int r, int x, int y, int z);
void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y);

// Rooms.
void place_room(core::Run& run, int x, int y, int z);

} // namespace vorrin4
