// Dwemer corridor pieces with their lamps and monster rolls.

#include "pieces.h"

#include "core/run.h"
#include "styles_shared/turned.h"
#include "styles_shared/monsters.h"

namespace kalbet2 {

namespace {

// Written rotation and offset of the piece per r = 0, 90, 180, 270.
constexpr shared::TurnedRows cap_rows = {{0, 0, -64, 0}, {90, -64, 0, 0}, {180, 0, 64, 0}, {270, 64, 0, 0}};
// The written rotation is r + 90 wrapped at 360, so r 270 gives 0, and the 64-unit shift turns
// with it: +y, +x, -y, -x.
constexpr shared::TurnedRows three_way_rows = {{90, 0, 64, 0}, {180, 64, 0, 0}, {270, 0, -64, 0}, {0, -64, 0, 0}};
// Here the written rotation is r + 180 wrapped at 360, so r 270 gives 90, and there is no shift.
constexpr shared::TurnedRows corner_rows = {{180, 0, 0, 0}, {270, 0, 0, 0}, {0, 0, 0, 0}, {90, 0, 0, 0}};

struct Placed {
    const char* id;
    int rot, dx, dy;
};
struct Light {
    int rot, dx, dy;
};

// The straight corridor: two pieces and two wall lights, along y (r 0 or
// 180) or along x (r 90 or 270).
struct Straight {
    Placed pieces[2];
    Light lights[2];
};
constexpr Straight straights[] = {
    {{{"in_dwrv_corr2_04", 90, 0, 64}, {"in_dwrv_corr2_02", 90, 0, -192}}, {{90, -128, -16}, {270, 128, -16}}},
    {{{"in_dwrv_corr2_04", 0, -64, 0}, {"in_dwrv_corr2_02", 0, 192, 0}}, {{180, 16, 128}, {0, 16, -128}}},
};

// Per rotation row of the corner.
constexpr Light corner_lamps[] = {{135, -112, 112}, {225, 112, 112}, {315, 112, -112}, {45, -112, -112}};

} // namespace

void corner_lamp(core::Run& run, int r, int x, int y, int z)
{
    // The row runs from 0 to 3: r 90 takes row 1, a lamp at (112, 112) turned to 225. Room corners
    // call this too, so a change to corner_lamps moves their lamps as well.
    const Light& lamp = corner_lamps[turn_row(r)];
    const core::Triple p = at(run, x, y, z, lamp.dx, lamp.dy);
    place_neon_light(run, lamp.rot, p.x, p.y, p.z);
}

void Kalbet2Pieces::place_corridor(core::Run& run, int x, int y, int z) const
{
    place_corridor_piece(run, core::corridor_piece(run.cell.layout.maze[x][y]), x, y, z);
    // One square in ten gets the sound. The draw comes after the piece's own draws; moving it
    // would change what a given seed builds.
    if (run.rnd(10) == 1)
        place_sound(run, x, y, z);
}

void Kalbet2Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    run.cell.file.reference("in_dwrv_corr4_01", "1", {0, 0, 0}, at(run, x, y, z, -64, 0, 0));
    monster_roll(run, x, y, z);
}

void Kalbet2Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    // Opposite rotations share an entry: r 270 is row 3, and 3 % 2 picks entry 1, the corridor
    // along x.
    const Straight& s = straights[turn_row(r) % 2];
    for (const Placed& p : s.pieces)
        run.cell.file.reference(p.id, "1", {0, 0, p.rot}, at(run, x, y, z, p.dx, p.dy, 0));
    // Each light has its own one-in-three draw, so a corridor can have none, one or both.
    for (const Light& light : s.lights)
        if (run.rnd(3) == 0) {
            const core::Triple p = at(run, x, y, z, light.dx, light.dy);
            place_neon_light(run, light.rot, p.x, p.y, p.z);
        }
    monster_roll(run, x, y, z);
}

void Kalbet2Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dwrv_corr2_00", corner_rows, r, x, y, z);
    // Three corners in four ask for the lamp. place_neon_light checks no_clutter itself, so this
    // draw is made either way.
    if (run.rnd(4) != 0)
        corner_lamp(run, r, x, y, z);
    monster_roll(run, x, y, z);
}

void Kalbet2Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dwrv_corr3_01", three_way_rows, r, x, y, z);
    monster_roll(run, x, y, z);
}

void Kalbet2Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dwrv_corr1_00", cap_rows, r, x, y, z);
    monster_roll(run, x, y, z);
}

} // namespace kalbet2
