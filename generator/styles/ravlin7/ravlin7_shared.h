// What ravlin7 shares with ostrel1 and penwick1: the grid unit, the rug and
// the room placer's chandelier.
//
// A style plugs in by deriving from ChandelierPieces (itself a
// hossel2::Pieces), giving its corridor, door and room pieces; its Style
// gives the core's cell builder these pieces and its plan.
#pragma once

#include "core/run.h"
#include "hossel2_shared.h"

namespace ravlin7 {

// Game units per grid square of ravlin7, ostrel1 and penwick1.
inline constexpr int grid_unit = 256;

using hossel2::place_monster;
using hossel2::monster_roll;
using hossel2::RoomSquare;

// One rug at (jitter, jitter, -128); nothing under -c or on the level's down
// link square. Sets no flag.
void place_rug(core::Run& run, int x, int y, int z);
// The rug roll of the room pieces: rnd(10) greater than 7, place_rug.
void rug_roll(core::Run& run, int x, int y, int z);

// The chandelier roll of a room square or room door: unless -c and unless
// the square is the up link square (whatever the level), rnd(4) = 1 writes
// "light_com_chandelier_01" at (jitter, jitter, height).
void place_chandelier(core::Run& run, int x, int y, int z, int height);

// The pieces of a style with ravlin7's rug and chandelier: the chandelier
// follows every room door and every other room square.
class ChandelierPieces : public hossel2::Pieces {
public:
    explicit ChandelierPieces(int chandelier_height) : chandelier_height_(chandelier_height) {}
    void place_rug(core::Run& run, int x, int y, int z) const override { ravlin7::place_rug(run, x, y, z); }
    void finish_room_door(core::Run& run, int x, int y, int z) const override
    {
        place_chandelier(run, x, y, z, chandelier_height_);
    }
    void finish_room_square(core::Run& run, const RoomSquare& s) const override
    {
        place_chandelier(run, s.x, s.y, s.z, chandelier_height_);
    }

private:
    int chandelier_height_;
};

} // namespace ravlin7
