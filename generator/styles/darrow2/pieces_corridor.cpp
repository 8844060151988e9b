// The In_OM_ hall pieces of corridors, the corner lamp, and the rug and
// monster rules of the level link squares.

#include "pieces.h"

#include "darrow2_style.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/corner_lamp.h"
#include "styles_shared/monsters.h"
#include "styles_shared/rugs.h"

namespace darrow2 {

namespace {

using core::at;
using core::turn_row;

} // namespace

// The piece stands on the middle of its square, with no sideways offset and piece_height added.
// Nothing is drawn here, so callers alone decide the order of draws.
void hall_piece(core::Run& run, const char* id, int rotation, int x, int y, int z)
{
    run.cell.file.reference(id, "1", {0, 0, rotation}, at(run, x, y, z, 0, 0, piece_height));
}

void Darrow2Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    // A crossing looks for no rotation argument; it is written with 0. The piece comes before the
    // monster roll, here and in the placers below.
    hall_piece(run, "In_OM_4way_01", 0, x, y, z);
    monster_roll(run, x, y, z);
}

void Darrow2Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    hall_piece(run, "In_OM_hall_02", r, x, y, z);
    monster_roll(run, x, y, z);
}

void Darrow2Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    // The corner is written half a turn from r, so 270 becomes 90, while the lamp gets r
    // unchanged. Turning r itself would move the lamp away from its corner.
    hall_piece(run, "In_OM_corner_01", (r + 180) % 360, x, y, z);
    shared::corner_lamp(run, shared::high_corner_lamp, r, x, y, z); // as vorrin4's
    monster_roll(run, x, y, z);
}

void Darrow2Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    hall_piece(run, "In_OM_3way_01", (r + 180) % 360, x, y, z);
    monster_roll(run, x, y, z);
}

void Darrow2Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    // Half a turn is added as for corners, while the straight hall, which can also stand at an
    // exit, uses r as it is.
    hall_piece(run, "In_OM_end", (r + 180) % 360, x, y, z);
    monster_roll(run, x, y, z);
}

void Darrow2Pieces::place_monster(core::Run& run, int x, int y, int z) const
{
    // Covers both links of the current level. The test is made here so that callers, such as the
    // room code, need not repeat it.
    if (core::is_link_square(run, x, y))
        return;
    shared::place_monster_at(run, x, y, z, 16); // vorrin4's height
}

void Darrow2Pieces::place_rug(core::Run& run, int x, int y, int z) const
{
    // Only the down link keeps rugs away; the up link's square can still get one. On the last
    // level there is no down link, so a square left in the values does not block a rug.
    if (core::is_down_link_square(run, x, y))
        return;
    shared::place_de_rug(run, x, y, z);
}

} // namespace darrow2
