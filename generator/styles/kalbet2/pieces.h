// kalbet2's Dwemer pieces and furnishing. The grid placers take a grid square
// (x, y, z) and, for a turned piece, a rotation argument r of 0, 90, 180 or
// 270 degrees; the neon light and the barrels take a world point in game
// units. Every placer appends its lines to the run's cell text file.
#pragma once

#include "core/cell_text.h"
#include "core/shapes.h"
#include "styles_shared/pieces.h"

namespace kalbet2 {

using core::at;
using core::turn_row;

class Kalbet2Pieces final : public shared::Pieces {
public:
    // Corridors.
    void place_corridor(core::Run& run, int x, int y, int z) const override;
    void place_4way(core::Run& run, int x, int y, int z) const override;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override;
    void place_corner(core::Run& run, int r, int x, int y, int z) const override;
    void place_3way(core::Run& run, int r, int x, int y, int z) const override;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override;

    // Doors.
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_door(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override;

    // Rooms. The int results are 1 when the square got something that keeps a
    // leveled creature off it (clutter, a machine, a wall column).
    void place_room(core::Run& run, int x, int y, int z) const override;
    void place_room_square(core::Run& run, int x, int y, int z) const override;
    void place_room_entry(core::Run& run, int r, int x, int y, int z) const override;
    int place_room_corner(core::Run& run, int r, int x, int y, int z) const;
    int place_room_side(core::Run& run, int r, int x, int y, int z) const;
    void place_room_concave_corner(core::Run& run, int r, int x, int y, int z) const;
    int place_room_center(core::Run& run, int x, int y, int z) const;
    void place_room_wonky1(core::Run& run, int x, int y, int z) const;
    void place_room_wonky2(core::Run& run, int x, int y, int z) const;

    // The ambient sound and the leveled creature of a square.
    void place_sound(core::Run& run, int x, int y, int z) const;
    void place_monster(core::Run& run, int x, int y, int z) const override;
    // kalbet2 lays no rugs: none of its pieces rolls for one.
    void place_rug(core::Run&, int /*x*/, int /*y*/, int /*z*/) const override {}
};

// The style's pieces, made once.
const Kalbet2Pieces& pieces();

// Furnishing. The int results are 1 when the square got something that keeps
// a leveled creature off it.
// The corner lamp of a corridor corner, also hung in a room corner.
void corner_lamp(core::Run& run, int r, int x, int y, int z);
void place_neon_light(core::Run& run, int rot, int x, int y, int z);
int north_machine(core::Run& run, int x, int y, int z);
int south_machine(core::Run& run, int x, int y, int z);
// east_yes 0: against the square's west wall, 1: its east wall.
int room_side_clutter(core::Run& run, int x, int y, int z, int east_yes);
int room_corner_clutter(core::Run& run, int x, int y, int z, int east_yes);
void put_barrels(core::Run& run, int x, int y, int z);
void put_barrel(core::Run& run, int x, int y, int z);

} // namespace kalbet2
