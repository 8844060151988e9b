// ostrel1's corridor pieces, corner lamps, doorjambs and doors.
#include "ostrel1_style.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/corner_lamp.h"
#include "styles_shared/load_door.h"

namespace ostrel1 {

namespace {

// dx and dy shift the piece from the point of square (x, y), which lies at (256x, -256y): square
// (4, 6) with dy 128 gives (1024, -1408). The scale is fixed at 1 and only the turn about z
// varies.
void piece(core::Run& run, const char* id, int rotation, int x, int y, int z, int dx = 0, int dy = 0)
{
    run.cell.file.reference(id, "1", {0, 0, rotation}, core::at(run, x, y, z, dx, dy, 0));
}

// The end wall of a cap per r = 0, 90, 180, 270: across the hall, on the
// side opposite its opening.
struct Offset {
    int dx, dy;
};
// The rows are picked by core::turn_row(r). At r = 90 the hall opens west, so its wall goes 128
// east, at (128, 0).
constexpr Offset end_walls[4] = {{0, 128}, {128, 0}, {0, -128}, {-128, 0}};

// The corner lamp hangs nearer the corner's middle than ravlin7's, turned
// 358 to 2 degrees.
constexpr shared::CornerLampPlace lamp_place{53, 0, 5, 358};

// Doorjamb and door per r = 0, 90, 180, 270; the load door stands where
// the door does.
struct Placed {
    int rotation;
    int dx, dy;
};
constexpr Placed doorjambs[4] = {{90, -128, 0}, {0, 0, 128}, {90, 128, 0}, {0, 0, -128}};
// A door stands 64 along the wall from the middle of its jamb: at r = 180 the jamb is at (128, 0)
// and the door at (128, -64).
constexpr Placed doors[4] = {{90, -128, 64}, {0, -64, 128}, {270, 128, -64}, {0, -64, -128}};

} // namespace

void Ostrel1Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    piece(run, "in_MH_4way_01", 0, x, y, z);
    monster_roll(run, x, y, z);
}

void Ostrel1Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    // The rolls come before the hall, so a tapestry's line precedes the hall's; place_cap rolls
    // last. Moving a call changes both the order of the lines and the sequence of draws.
    tapestry_rolls(run, shared::stronghold::hall_odds, {90, 270}, r, x, y, z);
    piece(run, "in_MH_hall_01", r, x, y, z);
    monster_roll(run, x, y, z);
}

void Ostrel1Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    // The corner model is written a quarter turn further than r: r = 270 gives 360 % 360 = 0.
    piece(run, "in_MH_corner_01", (r + 90) % 360, x, y, z);
    corner_lamp(run, r, x, y, z);
    monster_roll(run, x, y, z);
}

void Ostrel1Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_MH_3way_01", (r + 270) % 360, x, y, z);
    monster_roll(run, x, y, z);
}

void Ostrel1Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_MH_hall_01", r, x, y, z);
    // The wall is turned a quarter further than the hall, so r = 270 writes it with rotation 0.
    const int wall_rot = (r + 90) % 360;
    const Offset& wall = end_walls[core::turn_row(r)];
    piece(run, "in_MH_wall_01", wall_rot, x, y, z, wall.dx, wall.dy);
    monster_roll(run, x, y, z);
    tapestry_rolls(run, shared::stronghold::hall_odds, {90, 270}, r, x, y, z);
}

void Ostrel1Pieces::corner_lamp(core::Run& run, int r, int x, int y, int z) const
{
    shared::corner_lamp(run, lamp_place, r, x, y, z);
}

void Ostrel1Pieces::place_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    const Placed& j = doorjambs[core::turn_row(r)];
    piece(run, "in_MH_doorjamb_02", j.rotation, x, y, z, j.dx, j.dy);
}

void Ostrel1Pieces::place_door(core::Run& run, int r, int x, int y, int z) const
{
    const Placed& d = doors[core::turn_row(r)];
    piece(run, "In_MH_door_02", d.rotation, x, y, z, d.dx, d.dy);
}

void Ostrel1Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    const Placed& d = doors[core::turn_row(r)];
    shared::place_load_door(run, "In_MH_door_02", {0, 0, d.rotation}, core::at(run, x, y, z, d.dx, d.dy, 0), r, m_x,
                            m_y, 0);
}

} // namespace ostrel1
