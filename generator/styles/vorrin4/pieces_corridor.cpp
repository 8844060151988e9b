// Daedric corridor pieces, the corner lamp, rugs and leveled creatures.

#include "pieces.h"

#include "core/run.h"
#include "styles_shared/monsters.h"

#include <array>
#include <string>

namespace vorrin4 {

namespace {

using Placer = void (*)(core::Run&, int r, int x, int y, int z);

void four_way(core::Run& run, int /*r*/, int x, int y, int z)
{
    place_4way(run, x, y, z);
}

// Indexed by CorridorKind.
constexpr Placer corridor_placers[] = {four_way, place_straight, place_corner, place_3way,
                                       place_cap};

struct Straight {
    const char* id;
    bool ruined; // a ruined hall may be turned by 180 degrees
};
constexpr Straight straights[] = {
    {"in_dae_hall_ruin_l_01", true}, {"in_dae_hall_ruin_l_02", true}, {"in_dae_hall_l_01", false},
    {"in_dae_hall_l_01", false},     {"in_dae_hall_l_01", false},
};

struct Lamp {
    const char* id;
    int h; // extra height
};
constexpr Lamp lamps[] = {
    {"light_de_lamp_01_177", 0}, {"light_de_lamp_06_256", 8}, {"light_de_lamp_02_blue_128", 3},
    {"light_de_lamp_03_256", 5}, {"light_de_lamp_04_128", 6},
};

// Lamp offset per rotation row: dx = x0 + sx * rnd(4), dy = y0 + sy * rnd(4).
struct LampOffset {
    int x0, sx, y0, sy;
};
constexpr LampOffset lamp_offsets[] = {
    {-76, -1, 76, 1},   // 0
    {76, -1, 76, 1},    // 90
    {76, 1, -76, -1},   // 180
    {-76, -1, -76, -1}, // 270
};


constexpr const char* little_rugs[] = {"furn_de_rug_01", "furn_de_rug_02", "furn_de_rug_02"};

// Rotation and jitter of a rug, then its line.
void lay_rug(core::Run& run, const std::string& id, int x, int y, int z, int dz)
{
    int rotation = run.rnd(4) * 90;
    if (run.rnd(10) > 6)
        rotation += run.rnd(8) - 4;
    const int dy = run.rnd(8) - 4;
    const int dx = run.rnd(8) - 4;
    run.cell_file.reference(id, "1", {0, 0, rotation}, at(run, x, y, z, dx, dy, dz));
}

} // namespace

void corner_lamp(core::Run& run, int r, int x, int y, int z)
{
    if (run.rnd(2) != 0 || run.no_clutter)
        return;
    const Lamp& lamp = lamps[run.rnd(5)];
    const int rotation = run.rnd(4) + 43;
    const LampOffset& o = lamp_offsets[turn_row(r)];
    const int dx = o.x0 + o.sx * run.rnd(4);
    const int dy = o.y0 + o.sy * run.rnd(4);
    run.cell_file.reference(lamp.id, "1", {0, 0, rotation}, at(run, x, y, z, dx, dy, 128 + lamp.h));
}

void place_corridor(core::Run& run, int x, int y, int z)
{
    const int mask = run.layout.maze[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    const CorridorPiece piece = corridor_piece(mask);
    corridor_placers[static_cast<int>(piece.kind)](run, piece.r, x, y, z);
    if (run.rnd(10) > 8)
        place_rug(run, x, y, z);
}

void place_4way(core::Run& run, int x, int y, int z)
{
    run.cell_file.reference("in_dae_hall_l_4way_01", "1", {0, 0, 0}, at(run, x, y, z));
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_straight(core::Run& run, int r, int x, int y, int z)
{
    const Straight& piece = straights[run.rnd(5)];
    int rotation = r;
    if (piece.ruined && run.rnd(2) != 0)
        rotation = (r + 180) % 360;
    run.cell_file.reference(piece.id, "1", {0, 0, rotation}, at(run, x, y, z));
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_corner(core::Run& run, int r, int x, int y, int z)
{
    run.cell_file.reference("in_dae_hall_l_corner", "1", {0, 0, (r + 270) % 360}, at(run, x, y, z));
    corner_lamp(run, r, x, y, z);
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_3way(core::Run& run, int r, int x, int y, int z)
{
    run.cell_file.reference("in_dae_hall_l_3way_01", "1", {0, 0, (r + 180) % 360}, at(run, x, y, z));
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_cap(core::Run& run, int r, int x, int y, int z)
{
    run.cell_file.reference("in_dae_hall_l_endcap_01", "1", {0, 0, (r + 180) % 360}, at(run, x, y, z));
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_monster(core::Run& run, int x, int y, int z)
{
    shared::place_monster(run, x, y, z, 16);
}

void place_rug(core::Run& run, int x, int y, int z)
{
    run.rug_placed = true;
    if (run.rnd(2) == 0)
        place_little_rug(run, x, y, z);
    else
        place_big_rug(run, x, y, z);
}

void place_little_rug(core::Run& run, int x, int y, int z)
{
    if (run.no_clutter)
        return;
    const std::string id = little_rugs[run.rnd(3)];
    lay_rug(run, id, x, y, z, 0);
}

void place_big_rug(core::Run& run, int x, int y, int z)
{
    if (run.no_clutter)
        return;
    const std::string id = "furn_de_rug_big_0" + std::string(1, static_cast<char>('1' + run.rnd(9)));
    lay_rug(run, id, x, y, z, -2);
}

} // namespace vorrin4
