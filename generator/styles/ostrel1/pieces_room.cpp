// ostrel1's room pieces; the room square placer itself is the stronghold
// pieces' one with the chandelier.
#include "ostrel1_style.h"

#include "core/run.h"
#include "core/shapes.h"

namespace ostrel1 {

namespace {

void piece(core::Run& run, const char* id, int rotation, int x, int y, int z)
{
    run.cell_file.reference(id, "1", {0, 0, rotation}, core::at(run, x, y, z));
}

} // namespace

void Ostrel1Pieces::place_room_entry(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_MH_int_entrance_01", (r + 180) % 360, x, y, z);
    place_doorjam(run, r, x, y, z);
    if (run.rnd(3) > 0)
        place_door(run, r, x, y, z);
    shared::chandelier::rug_roll(run, x, y, z);
}

void Ostrel1Pieces::place_room_corner(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_MH_int_corner_01", (r + 90) % 360, x, y, z);
    shared::chandelier::rug_roll(run, x, y, z);
}

void Ostrel1Pieces::place_room_side(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_MH_int_wall_01", (r + 270) % 360, x, y, z);
    if (run.rnd(10) > 4)
        place_tapestry(run, (r + 90) % 360, x, y, z);
    shared::chandelier::rug_roll(run, x, y, z);
}

void Ostrel1Pieces::place_room_concave_corner(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_MH_int_corner_02", (r + 180) % 360, x, y, z);
    shared::chandelier::rug_roll(run, x, y, z);
}

void Ostrel1Pieces::place_room_center(core::Run& run, int x, int y, int z) const
{
    piece(run, "in_MH_int_center_01", 0, x, y, z);
    shared::chandelier::rug_roll(run, x, y, z);
}

void Ostrel1Pieces::place_room_wonky(core::Run& run, int r, int x, int y, int z) const
{
    if (r == 0)
        place_room_wonky1(run, x, y, z);
    else
        place_room_wonky2(run, x, y, z);
}

// The third inner corner piece, open to the north-west and south-east
// (wonky1) or turned to open north-east and south-west (wonky2).
void Ostrel1Pieces::place_room_wonky1(core::Run& run, int x, int y, int z) const
{
    piece(run, "in_MH_int_corner_03", 0, x, y, z);
    shared::chandelier::rug_roll(run, x, y, z);
}

void Ostrel1Pieces::place_room_wonky2(core::Run& run, int x, int y, int z) const
{
    piece(run, "in_MH_int_corner_03", 90, x, y, z);
    shared::chandelier::rug_roll(run, x, y, z);
}

} // namespace ostrel1
