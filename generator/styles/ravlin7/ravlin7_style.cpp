/*
 * Supplies the settings, trapdoors, cell plan and piece placers that make the core generator build
 * ravlin7 dungeons. The placers append object lines to the run's cell file: corridor and exit
 * squares are written by the overrides here, while room squares come from object tables handed to
 * the base class. The placers change no state of their own, but several draw random numbers from
 * the run, so the order of calls within them is part of the result.
 */
#include "ravlin7_style.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/corner_lamp.h"
#include "styles_shared/door.h"
#include "styles_shared/load_door.h"

namespace ravlin7 {

const core::StyleSettings& settings()
{
    // Both line lengths count the whole line with its empty pair of quotes. They follow from the
    // ids, jamb offsets and trapdoor heights used below, so a longer id or coordinate there needs
    // a new count here.
    static const core::StyleSettings s = shared::stronghold::settings_with_defaults({
        .program = "ravlin7",
        .banner = "Ravlin by Ferrow",
        .ini_file = "ravlin.ini",
        .grid_unit = shared::chandelier::grid_unit,
        .pruning_draw = 4,
        // The east load door:
        // tel_door_ref "in_impsmall_loaddoor_01" 1 <0 0 180> <2944 -1280 0> <0 0 90> <-256 -1280 0> ""
        .longest_load_door_line_without_name = 92,
        // An up trapdoor on square (9, 9) arriving turned by 270:
        // tel_door_ref "in_com_traptop_01" 1 <0 180 0> <2304 -2304 110> <0 0 270> <2304 -2304 0> ""
        .longest_link_door_line_without_name = 89,
    });
    return s;
}

const core::Trapdoors trapdoors{
    {"in_com_traptop_01", "1", {0, 180, 0}, false, 110, 0},
    {"in_com_traptop_01", "1", {0, 0, 0}, false, -131, 0},
};

// Must stay below trapdoors: objects in one source file are initialised from top to bottom, and
// this one is built from the other.
const core::CellPlan plan = shared::stronghold::cell_plan(trapdoors);

namespace {

// The doorjamb per r = 0, 90, 180, 270; the load door stands at the same
// offset.
struct Jamb {
    int rotation;
    int dx, dy;
};
// Opposite sides share a rotation and differ in the sign of the offset. For r = 180 on square (11,
// 5), dx = 128 gives x = 11 * 256 + 128 = 2944.
constexpr Jamb jambs[4] = {{0, -128, 0}, {90, 0, 128}, {0, 128, 0}, {90, 0, -128}};

void piece(core::Run& run, const char* id, int rotation, int x, int y, int z, int dz = 0)
{
    run.cell.file.reference(id, "1", {0, 0, rotation}, core::at(run, x, y, z, 0, 0, dz));
}

} // namespace

void Ravlin7Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    piece(run, "in_impsmall_4way_01", 0, x, y, z);
    monster_roll(run, x, y, z);
}

void Ravlin7Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    // Two of three draws give the ordinary hall. Its tapestries are rolled before the monster,
    // while corner and cap roll them after it; scripted draws in the tests rely on this order.
    if (run.rnd(3) != 0) {
        tapestry_rolls(run, shared::stronghold::hall_odds, {90, 270}, r, x, y, z);
        piece(run, "in_impsmall_hall_01", r, x, y, z);
    } else {
        // The lowered hall has no walls for tapestries.
        piece(run, "in_impsmall_hall_02", r, x, y, z, -128);
    }
    monster_roll(run, x, y, z);
}

void Ravlin7Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_impsmall_corner_01", r, x, y, z);
    shared::corner_lamp(run, shared::low_corner_lamp, r, x, y, z);
    monster_roll(run, x, y, z);
    tapestry_rolls(run, shared::stronghold::corner_odds, {90, 180}, r, x, y, z);
}

void Ravlin7Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_impsmall_3way_01", r, x, y, z);
    monster_roll(run, x, y, z);
}

void Ravlin7Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    piece(run, "in_impsmall_endcap_01", r, x, y, z);
    monster_roll(run, x, y, z);
    tapestry_rolls(run, shared::stronghold::hall_odds, {90, 180, 270}, r, x, y, z);
}

void Ravlin7Pieces::place_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    const Jamb& j = jambs[core::turn_row(r)];
    run.cell.file.reference("in_impsmall_doorjam_01", "1", {0, 0, j.rotation}, core::at(run, x, y, z, j.dx, j.dy, 0));
}

void Ravlin7Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    const Jamb& door_trans = jambs[core::turn_row(r)];
    const shared::LoadDoorDestination dest = shared::load_door_destination(run, r, m_x, m_y, 0);
    // The door turns by r itself and takes just the offset from the jamb table: at r = 180 the
    // jamb has rotation 0 and the door 180.
    run.cell.file.tel_door("in_impsmall_loaddoor_01", "1", {0, 0, r}, core::at(run, x, y, z, door_trans.dx, door_trans.dy, 0),
                           dest.dest_rot, dest.dest_coords, dest.dest_cell);
}

void Ravlin7Pieces::place_door(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_impsmall_door(run, r, x, y, z);
}

namespace {

using Object = shared::stronghold::RoomObject;

constexpr Object entry[] = {{"in_impsmall_r_entr_01", {0, 0, 0, 0}}};
constexpr Object corner[] = {{"in_impsmall_r_corner_01", {0, 0, 0, 0}}};
constexpr Object side[] = {{"in_impsmall_r_3way_01", {0, 0, 0, 0}}};
constexpr Object concave_corner[] = {{"in_impsmall_r_corner_02", {0, 0, 0, 0}}};
constexpr Object centre[] = {{"in_impsmall_r_center_01", {0, 0, 0, 0}}};
// The centre piece with pillars in the two open corners: north-west and
// south-east, turned to north-east and south-west.
constexpr Object wonky[] = {
    {"in_impsmall_r_center_01", {0, 0, 0, 0}, Object::kept},
    {"in_impsmall_r_pillar_01", {0, -125, 125, 0}, Object::kept},
    {"in_impsmall_r_pillar_01", {0, 125, -125, 0}, Object::kept},
};
constexpr shared::stronghold::RoomKit room_kit{entry, corner, side, concave_corner, wonky, centre};

} // namespace

// Chandeliers hang 81 above the square's origin. Tapestries sit 97 from its centre towards their
// wall, and 80 up.
Ravlin7Pieces::Ravlin7Pieces() : Pieces(room_kit, 81, {97, 80}) {}

const Ravlin7Pieces& pieces()
{
    static const Ravlin7Pieces p;
    return p;
}

} // namespace ravlin7
