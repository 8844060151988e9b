// tilmar1's Sotha Sil pieces: corridors and rooms from one kit of 4-way
// squares, half straights, corners, walls and end caps, with lanterns at every
// arch. Every placer takes a grid square (x, y, z) and, for a turned piece, a
// rotation argument r of 0, 90, 180 or 270 degrees, and appends its lines to
// the run's cell text file. The lantern routines take a world point in game
// units instead.
#pragma once

#include "styles_shared/pieces.h"

#include <string>

namespace tilmar1 {

// Lanterns and hooks of a doorway in a north or south wall, and in a west or
// east wall, around the world point (x, y, z).
void north_door_lights(core::Run& run, int x, int y, int z);
void west_door_lights(core::Run& run, int x, int y, int z);

class Tilmar1Pieces final : public shared::Pieces {
public:
    // Corridors, the ambient sound and leveled creatures.
    void place_corridor(core::Run& run, int x, int y, int z) const override;
    void place_4way(core::Run& run, int x, int y, int z) const override;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override;
    void place_corner(core::Run& run, int r, int x, int y, int z) const override;
    void place_3way(core::Run& run, int r, int x, int y, int z) const override;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override;
    void place_monster(core::Run& run, int x, int y, int z) const override;
    void place_sound(core::Run& run, int x, int y, int z) const;

    // Doorways: the arch with its lanterns, and the load door of an exit.
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    // tilmar1's doorways are open arches and it lays no rugs: none of its
    // pieces calls these.
    void place_door(core::Run&, int /*r*/, int /*x*/, int /*y*/, int /*z*/) const override {}
    void place_rug(core::Run&, int /*x*/, int /*y*/, int /*z*/) const override {}
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override;
    // The load doorjamb of an exit is the arch with its lanterns.
    void place_load_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    // The down link (ramp, arch, door, lanterns) and the up link (arch, door,
    // lanterns) on side 1 to 4, leading to `destination`.
    void write_down_link(core::Run& run, int side, const std::string& destination) const override;
    void write_up_link(core::Run& run, int side, const std::string& destination) const override;

    // Rooms.
    void place_room_square(core::Run& run, int x, int y, int z) const override;
    void place_room_entry(core::Run& run, int r, int x, int y, int z) const override;
    void place_room_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_side(core::Run& run, int r, int x, int y, int z) const;
    void place_room_concave_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_center(core::Run& run, int x, int y, int z) const;
    void place_room_wonky1(core::Run& run, int x, int y, int z) const;
    void place_room_wonky2(core::Run& run, int x, int y, int z) const;
};

// The style's pieces, made once.
const Tilmar1Pieces& pieces();

} // namespace tilmar1
