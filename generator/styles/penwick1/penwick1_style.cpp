#include "penwick1_style.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/corner_lamp.h"
#include "styles_shared/load_door.h"
#include "styles_shared/turned.h"

namespace penwick1 {

const core::StyleSettings& settings()
{
    static const core::StyleSettings s = shared::stronghold::settings_with_defaults({
        .program = "penwick1",
        .banner = "Penwick by Ferrow",
        .ini_file = "penwick.ini",
        .grid_unit = shared::chandelier::grid_unit,
        .pruning_draw = 5,
        // The west load door:
        // tel_door_ref "ex_common_door_01" 1 <0 0 270> <-368 -1280 -29> <0 0 270> <2816 -1280 0> ""
        .longest_load_door_line_without_name = 89,
        // An up trapdoor on square (9, 9) arriving turned by 270:
        // tel_door_ref "in_com_traptop_01" 1.5 <0 180 0> <2304 -2304 101> <0 0 270> <2304 -2304 0> ""
        .longest_link_door_line_without_name = 91,
    });
    return s;
}

const core::Trapdoors trapdoors{
    {"in_com_traptop_01", "1.5", {0, 180, 0}, false, 101, 0},
    {"in_com_traptop_01", "1", {0, 0, 0}, false, -131, 0},
};

const core::CellPlan plan = shared::stronghold::cell_plan(trapdoors);

namespace {

// Architecture pieces stand this far below the square's position.
constexpr int floor_z = -128;

void piece(core::Run& run, const char* id, int rotation, int x, int y, int z)
{
    run.cell.file.reference(id, "1", {0, 0, rotation}, core::at(run, x, y, z, 0, 0, floor_z));
}

} // namespace

void Penwick1Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    piece(run, "in_c_plain_4way", 0, x, y, z);
    monster_roll(run, x, y, z);
}

void Penwick1Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_c_plain_hall_small", r, x, y, z);
    tapestry_rolls(run, shared::stronghold::hall_odds, {90, 270}, r, x, y, z);
    monster_roll(run, x, y, z);
}

void Penwick1Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_c_plain_corner", (r + 180) % 360, x, y, z);
    shared::corner_lamp(run, shared::low_corner_lamp, r, x, y, z);
    monster_roll(run, x, y, z);
    tapestry_rolls(run, shared::stronghold::corner_odds, {90, 180}, r, x, y, z);
}

void Penwick1Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_c_plain_3way", (r + 180) % 360, x, y, z);
    monster_roll(run, x, y, z);
}

void Penwick1Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_c_plain_endcap", (r + 90) % 360, x, y, z);
    monster_roll(run, x, y, z);
    tapestry_rolls(run, shared::stronghold::hall_odds, {90, 180, 270}, r, x, y, z);
}

void Penwick1Pieces::place_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_local(run, "in_c_djamb_plain_square", "1", {90, -128, 0, -128}, r, x, y, z);
}

void Penwick1Pieces::place_door(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_local(run, "in_c_door_wood_square", "1", {90, -128, 66, -128}, r, x, y, z);
}

void Penwick1Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    const shared::Placed door = shared::turn_local(run, {270, -112, 0, -29}, r, x, y, z);
    shared::place_load_door(run, "ex_common_door_01", door.rot, door.pos, r, m_x, m_y, 0);
}

namespace {

using Object = shared::stronghold::RoomObject;

// The room pieces stand at floor_z. The set has no inner corner piece: a
// concave corner is the centre piece with a wooden pillar in its one open
// corner, at the local offset {0, -128, 128, floor_z} (north-west for r = 0,
// north-east for 90, south-east for 180, south-west for 270); a wonky square
// has one in each of its two.
constexpr Object entry[] = {{"in_c_plain_room_entry", {270, 0, 0, floor_z}}};
constexpr Object corner[] = {{"in_c_plain_room_corner", {0, 0, 0, floor_z}}};
constexpr Object side[] = {{"in_c_plain_room_side", {0, 0, 0, floor_z}}};
constexpr Object centre[] = {{"in_c_plain_room_center", {0, 0, 0, floor_z}, Object::kept}};
constexpr Object pillar{"in_c_pillar_wood", {0, -128, 128, floor_z}};
constexpr Object concave_corner[] = {centre[0], pillar};
constexpr Object wonky[] = {centre[0], pillar, {"in_c_pillar_wood", {0, 128, -128, floor_z}}};
constexpr shared::stronghold::RoomKit room_kit{entry, corner, side, concave_corner, wonky, centre};

} // namespace

Penwick1Pieces::Penwick1Pieces() : Pieces(room_kit, 72, {112, 80}) {}

const Penwick1Pieces& pieces()
{
    static const Penwick1Pieces p;
    return p;
}

} // namespace penwick1
