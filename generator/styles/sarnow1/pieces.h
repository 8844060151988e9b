// sarnow1's Dwemer pieces and furnishing. Every placer takes a grid square
// (x, y, z) and, for a turned piece, a rotation argument r of 0, 90, 180 or
// 270 degrees, and appends its lines to the run's cell text file. Objects of
// a piece are given in the piece's own unturned frame as local offsets
// {rotation, x, y, z} and turned with it.
#pragma once

#include "styles_shared/door.h"
#include "styles_shared/pieces.h"
#include "styles_shared/turned.h"

namespace sarnow1 {

class Sarnow1Pieces final : public shared::Pieces {
public:
    // The square placers the cell builder calls.
    void place_corridor(core::Run& run, int xx, int yy, int zz) const override;
    // A room square (shared::Pieces::place_room), then the ambient sound roll.
    void place_room(core::Run& run, int xx, int yy, int zz) const override;
    void place_room_square(core::Run& run, int xx, int yy, int zz) const override;
    // The pillars end the cell (put_pillars).
    void finish_cell(core::Run& run) const override;

    // Corridor pieces.
    void place_4way(core::Run& run, int x, int y, int z) const override;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override;
    void place_corner(core::Run& run, int r, int x, int y, int z) const override;
    void place_3way(core::Run& run, int r, int x, int y, int z) const override;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override;

    // sarnow1 lays no rugs and its room entries are open: none of its pieces
    // calls these. Its door placer is the room door that ravlin7 hangs.
    void place_rug(core::Run&, int /*x*/, int /*y*/, int /*z*/) const override {}
    void place_doorjam(core::Run&, int /*r*/, int /*x*/, int /*y*/, int /*z*/) const override {}
    void place_door(core::Run& run, int r, int x, int y, int z) const override
    {
        shared::place_impsmall_door(run, r, x, y, z);
    }

    // Exit pieces.
    void place_load_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y, int dungeon_size) const;
    // The same in a dungeon of the run's size.
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override;

    // Furnishing.
    void place_monster(core::Run& run, int x, int y, int z) const override;
    void oldstyle_light(core::Run& run, int l_rot, int l_trans_x, int l_trans_y, int l_trans_z, int r, int x, int y,
                        int z) const;
    void place_ambient_sound(core::Run& run, int x, int y, int z, int in_room) const;
    void side_clutter_corr(core::Run& run, int r, int x, int y, int z) const;
    // A crate heap at a world position (game units), not a grid square.
    void clutter_mass(core::Run& run, int wx, int wy, int wz) const;

    // Room pieces.
    void place_room_entry(core::Run& run, int r, int x, int y, int z) const override;
    void place_room_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_concave_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_side(core::Run& run, int r, int x, int y, int z) const;
    void place_room_center(core::Run& run, int x, int y, int z) const;
    void place_room_wonky1(core::Run& run, int x, int y, int z) const;
    void place_room_wonky2(core::Run& run, int x, int y, int z) const;
};

// The style's pieces, made once.
const Sarnow1Pieces& pieces();

// A Dwemer slate on the wall that the turn t names.
void place_dwe_slate(core::Run& run, int t, int x, int y, int z);

} // namespace sarnow1
