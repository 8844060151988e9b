// Dwemer corridor pieces with their lamps and monster rolls.

#include "pieces.h"

#include "core/run.h"
#include "styles_shared/monsters.h"
#include "styles_shared/placers.h"

namespace kalbet2 {

namespace {

constexpr shared::CorridorPlacers corridor_placers{place_4way, place_straight, place_corner, place_3way, place_cap};

constexpr TurnedPiece cap_piece{"in_dwrv_corr1_00", {{0, 0, -64}, {90, -64, 0}, {180, 0, 64}, {270, 64, 0}}};
constexpr TurnedPiece three_way_piece{"in_dwrv_corr3_01", {{90, 0, 64}, {180, 64, 0}, {270, 0, -64}, {0, -64, 0}}};
constexpr TurnedPiece corner_piece{"in_dwrv_corr2_00", {{180, 0, 0}, {270, 0, 0}, {0, 0, 0}, {90, 0, 0}}};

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

void place_turned(core::Run& run, const TurnedPiece& piece, int r, int x, int y, int z)
{
    const TurnedPiece::Row& row = piece.rows[turn_row(r)];
    run.cell_file.reference(piece.id, "1", {0, 0, row.rot}, at(run, x, y, z, row.dx, row.dy));
}

void corner_lamp(core::Run& run, int r, int x, int y, int z)
{
    const Light& lamp = corner_lamps[turn_row(r)];
    const core::Triple p = at(run, x, y, z, lamp.dx, lamp.dy);
    place_neon_light(run, lamp.rot, p.x, p.y, p.z);
}

void place_corridor(core::Run& run, int x, int y, int z)
{
    const core::CorridorPiece piece = core::corridor_piece(run.layout.maze[x][y]);
    shared::place_corridor_piece(run, corridor_placers, piece, x, y, z);
    if (run.rnd(10) == 1)
        place_sound(run, x, y, z);
}

void place_4way(core::Run& run, int x, int y, int z)
{
    run.cell_file.reference("in_dwrv_corr4_01", "1", {0, 0, 0}, at(run, x, y, z, -64, 0, 0));
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_straight(core::Run& run, int r, int x, int y, int z)
{
    const Straight& s = straights[turn_row(r) % 2];
    for (const Placed& p : s.pieces)
        run.cell_file.reference(p.id, "1", {0, 0, p.rot}, at(run, x, y, z, p.dx, p.dy, 0));
    for (const Light& light : s.lights)
        if (run.rnd(3) == 0) {
            const core::Triple p = at(run, x, y, z, light.dx, light.dy);
            place_neon_light(run, light.rot, p.x, p.y, p.z);
        }
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_corner(core::Run& run, int r, int x, int y, int z)
{
    place_turned(run, corner_piece, r, x, y, z);
    if (run.rnd(4) != 0)
        corner_lamp(run, r, x, y, z);
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_3way(core::Run& run, int r, int x, int y, int z)
{
    place_turned(run, three_way_piece, r, x, y, z);
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_cap(core::Run& run, int r, int x, int y, int z)
{
    place_turned(run, cap_piece, r, x, y, z);
    shared::monster_roll(run, x, y, z, place_monster);
}

} // namespace kalbet2
