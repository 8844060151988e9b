// vorrin4's Daedric pieces and furnishing. Every placer takes a grid square
// (x, y, z) and, for a turned piece, a rotation argument r of 0, 90, 180 or
// 270 degrees, and appends its lines to the run's cell text file.
#pragma once

#include "core/cell_text.h"
#include "core/layout.h"
#include "core/shapes.h"
#include "styles_shared/pieces.h"

#include <string>

namespace vorrin4 {

// The shapes of squares and the placement helpers shared by every style.
using core::at;
using core::corridor_piece;
using core::CorridorKind;
using core::CorridorPiece;
using core::entry_rotation;
using core::is_room_door;
using core::room_flags;
using core::room_place;
using core::RoomPlace;
using core::RoomShape;
using core::Toward;
using core::turn_row;

class Vorrin4Pieces final : public shared::Pieces {
public:
    // Corridors, monsters and vorrin4's rug (shared::place_de_rug).
    void place_4way(core::Run& run, int x, int y, int z) const override;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override;
    void place_corner(core::Run& run, int r, int x, int y, int z) const override;
    void place_3way(core::Run& run, int r, int x, int y, int z) const override;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override;
    void place_monster(core::Run& run, int x, int y, int z) const override;
    void place_rug(core::Run& run, int x, int y, int z) const override;

    // Doors.
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_door(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override;

    // Level links on a side: the stairs and door down, and the door up.
    void write_down_link(core::Run& run, int side, const std::string& destination) const override;
    void write_up_link(core::Run& run, int side, const std::string& destination) const override;

    // Rooms.
    void place_room_square(core::Run& run, int x, int y, int z) const override;
    void place_room_entry(core::Run& run, int r, int x, int y, int z) const override;
    void place_room_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_concave_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_side(core::Run& run, int r, int x, int y, int z) const;
    void place_room_wonky1(core::Run& run, int x, int y, int z) const;
    void place_room_wonky2(core::Run& run, int x, int y, int z) const;

    // Room centre: floor, roof and either the censer or the cell's one shrine.
    // Returns 1 when the square took the shrine, else 0.
    int place_room_center(core::Run& run, int x, int y, int z) const;
    void place_hangy_thing(core::Run& run, int x, int y, int z, int z_off) const;
    void place_daedric_statue(core::Run& run, int x, int y, int z) const;
    void statue_azura(core::Run& run, int r, int x, int y, int z) const;
    void statue_malacath(core::Run& run, int r, int x, int y, int z) const;
    void statue_mehrunes(core::Run& run, int r, int x, int y, int z) const;
    void statue_molagbal(core::Run& run, int r, int x, int y, int z) const;
    void statue_sheogorath(core::Run& run, int r, int x, int y, int z) const;
    void place_offerings(core::Run& run, int r, int x, int y, int z) const;
};

// The style's pieces, made once.
const Vorrin4Pieces& pieces();

// The shrine's offerings and gems, at a world position (X, Y, Z) in game
// units.
void place_offering(core::Run& run, int X, int Y, int Z);
void place_cursed_offering(core::Run& run, int X, int Y, int Z);
void place_gems(core::Run& run, int X, int Y, int Z);
void place_gems_cursed(core::Run& run, int X, int Y, int Z);
void place_gem(core::Run& run, int X, int Y, int Z);
void place_gem_cursed(core::Run& run, int X, int Y, int Z);

} // namespace vorrin4
