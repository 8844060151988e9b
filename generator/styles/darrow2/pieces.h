// darrow2's pieces: the In_OM_ halls for corridors and rooms, the oval doors,
// and vorrin4's rugs and leveled creatures kept off the level link squares.
// Every placer takes a grid square (x, y, z) and, for a turned piece, a
// rotation argument r of 0, 90, 180 or 270 degrees.
#pragma once

#include "styles_shared/pieces.h"

namespace darrow2 {

// Every architecture piece stands this high above its square.
inline constexpr int piece_height = 256;
// One architecture piece with the written rotation <0 0 rotation>.
void hall_piece(core::Run& run, const char* id, int rotation, int x, int y, int z);

class Darrow2Pieces final : public shared::Pieces {
public:
    // Corridors, rugs and monsters.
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

    // Rooms.
    void place_room_square(core::Run& run, int x, int y, int z) const override;
    void place_room_entry(core::Run& run, int r, int x, int y, int z) const override;
    void place_room_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_concave_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_side(core::Run& run, int r, int x, int y, int z) const;
    void place_room_center(core::Run& run, int x, int y, int z) const;
    void place_room_wonky1(core::Run& run, int x, int y, int z) const;
    void place_room_wonky2(core::Run& run, int x, int y, int z) const;
};

// The style's pieces, made once.
const Darrow2Pieces& pieces();

} // namespace darrow2
