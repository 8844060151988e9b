// The stronghold pieces with the Imperial rug and chandelier (ravlin7,
// ostrel1, penwick1), on a grid of 256 game units.
//
// A style plugs in by deriving from Pieces (itself a stronghold::Pieces),
// giving its corridor, door and room pieces; its Style gives the core's cell
// builder these pieces and its plan.
#pragma once

#include "core/run.h"
#include "styles_shared/stronghold_pieces.h"
#include "styles_shared/tapestry.h"

namespace shared::chandelier {

// Game units per grid square of the chandelier styles.
inline constexpr int grid_unit = 256;

// One rug at (jitter, jitter, -128); nothing under -c or on the level's down
// link square. Sets no flag.
void place_imperial_rug(core::Run& run, int x, int y, int z);

// The chandelier roll of a room square or room door: unless -c and unless
// the square is the up link square (whatever the level), rnd(4) = 1 writes
// "light_com_chandelier_01" at (jitter, jitter, height).
void place_chandelier(core::Run& run, int x, int y, int z, int height);

// Where a style hangs the common tapestry (place_com_tapestry).
struct TapestryPlace {
    int depth, height;
};

// The pieces of a style with the rug, the common tapestry and the
// chandelier: the chandelier follows every room door and every other room
// square.
class Pieces : public stronghold::Pieces {
public:
    Pieces(const stronghold::RoomKit& kit, int chandelier_height, TapestryPlace tapestry)
        : stronghold::Pieces(kit), chandelier_height_(chandelier_height), tapestry_(tapestry)
    {
    }
    void place_rug(core::Run& run, int x, int y, int z) const override { chandelier::place_imperial_rug(run, x, y, z); }
    void place_tapestry(core::Run& run, int r, int x, int y, int z) const override
    {
        place_com_tapestry(run, r, x, y, z, tapestry_.depth, tapestry_.height);
    }
    void finish_room_door(core::Run& run, int x, int y, int z) const override
    {
        place_chandelier(run, x, y, z, chandelier_height_);
    }
    void finish_room_square(core::Run& run, const stronghold::RoomSquare& s) const override
    {
        place_chandelier(run, s.x, s.y, s.z, chandelier_height_);
    }

private:
    int chandelier_height_;
    TapestryPlace tapestry_;
};

} // namespace shared::chandelier
