/*
 * Turns requests for corridor pieces, doors and decorations into lines of the cell file. A typical
 * method draws a family, builds the id from it, turns a local offset by r and writes the
 * reference, then rolls for monsters and decorations. Rooms take another path: tables of objects
 * handed to the base class describe them, and only the lamp and pillar rolls are added here. The
 * methods keep what they must remember in the run's state.
 */
#include "hossel2_style.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/load_door.h"
#include "styles_shared/turned.h"


namespace hossel2 {

// The two longest line values are the character counts of the sample lines, with empty quotes for
// the cell name: 95 and 89. They must be counted again when a door's id, scale or offset or the
// grid unit changes.
const core::StyleSettings& settings()
{
    static const core::StyleSettings s = shared::stronghold::settings_with_defaults({
        .program = "hossel2",
        .banner = "Hossel by Ferrow",
        .ini_file = "hossel.ini",
        .grid_unit = 384,
        .pruning_draw = 4,
        // The east load door:
        // tel_door_ref "in_strong_vaultdoor00" 1.02 <0 0 180> <4416 -1984 -64> <0 0 90> <-384 -1920 0> ""
        .longest_load_door_line_without_name = 95,
        // An up trapdoor on square (9, 9) arriving turned by 270:
        // tel_door_ref "in_com_traptop_01" 1 <0 180 0> <3456 -3456 102> <0 0 270> <3456 -3456 0> ""
        .longest_link_door_line_without_name = 89,
    });
    return s;
}

// A block stands on the up trapdoor, in the ceiling.
const core::Trapdoors trapdoors{
    {"in_com_traptop_01", "1", {0, 180, 0}, false, 102, 0, {}, {{"ex_dwrv_block30", "1.5", {0, 0, 0}, 102}}},
    {"in_com_traptop_01", "1", {0, 0, 0}, false, -131, 0},
};

// Must stay below trapdoors: objects at namespace scope in one source file are initialised in the
// order of their definitions.
const core::CellPlan plan = shared::stronghold::cell_plan(trapdoors);

namespace {

using shared::stronghold::PieceId;

// A fresh draw of the piece family: strong_pick = rnd(2), and its name.
const char* draw_family(core::Run& run)
{
    int& strong_pick = run.state<Hossel2State>().strong_pick;
    strong_pick = run.rnd(2);
    return which_strong[strong_pick];
}

// The id format "in_%s_<piece>" filled with a fresh draw of the family.
PieceId family_id(core::Run& run, const char* piece)
{
    // A draw of 1 with corr1_00 gives in_strongruin2_corr1_00. Each call draws anew, so
    // neighbouring pieces may differ in family.
    return {"in_", draw_family(run), "_", piece};
}

// The rubble that a straight piece may get; nothing is drawn under -c.
void place_rubble(core::Run& run, int r, int x, int y, int z)
{
    if (run.options.no_clutter || run.rnd(2) == 0)
        return;
    const int rotation = run.rnd(360);
    const int across = run.rnd(4) + 126;
    // The factor is -1 or 1, so the rubble lies 126 to 129 to either side: draws of 2 and then 0
    // give -128. Separate statements keep the draws in a fixed order.
    const int lx = across * (2 * run.rnd(2) - 1);
    const int along = run.rnd(4) + 28;
    const int ly = along * (2 * run.rnd(2) - 1);
    const bool second = run.rnd(2) != 0;
    const char* which_rubble = second ? "in_Strong_rubble01" : "in_Strong_rubble00";
    shared::place_local(run, which_rubble, "1", {rotation, lx, ly, second ? -115 : -123}, r, x, y, z);
}

// One of the two lamps, chosen by rnd(10), in the corner that r names.
void place_lamp(core::Run& run, int r, int x, int y, int z)
{
    if (run.rnd(10) <= 3)
        shared::place_local(run, "light_com_lamp_01", "1", {0, -102, 102, 10}, r, x, y, z);
    else
        shared::place_local(run, "Light_tikilamp", "1", {0, -116, 116, -24}, r, x, y, z);
}

// place_tapestry picks an index with rnd(4), so that bound must match the number of names here.
constexpr const char* tapestries[] = {"furn_de_tapestry_02", "furn_de_tapestry_05", "furn_de_tapestry_10",
                                      "furn_de_tapestry_11"};

} // namespace

void Hossel2Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    run.cell.file.reference("in_strong_corr4_01", "1", {0, 0, 0}, core::at(run, x, y, z));
    monster_roll(run, x, y, z);
}

void Hossel2Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    // Both halves come from one draw of the family.
    const shared::Placed first = shared::turn_local(run, {90, 0, 64, 0}, r, x, y, z);
    const char* family = draw_family(run);
    run.cell.file.reference(PieceId{"in_", family, "_corr2_01"}.view(), "1", first.rot, first.pos);
    // At the north exit, y = -1 and r = 0, the square's centre is at 384, so the halves stand at
    // 448 and 256.
    const shared::Placed second = shared::turn_local(run, {90, 0, -128, 0}, r, x, y, z);
    run.cell.file.reference(PieceId{"in_", family, "_corr2_04"}.view(), "1", second.rot, second.pos);
    tapestry_rolls(run, shared::stronghold::hall_odds, {90, 270}, r, x, y, z);
    monster_roll(run, x, y, z);
    place_rubble(run, r, x, y, z);
}

void Hossel2Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    const PieceId id = family_id(run, "corr2_00");
    run.cell.file.reference(id.view(), "1", {0, 0, (r + 180) % 360}, core::at(run, x, y, z));
    // The first draw is made even under no_clutter, which then overrides it; the second follows
    // only on a 0. Without that option one corner in four gets a lamp.
    int use_light = run.rnd(2);
    if (run.options.no_clutter)
        use_light = 1;
    if (use_light == 0 && run.rnd(2) != 0)
        place_lamp(run, r, x, y, z);
    monster_roll(run, x, y, z);
    tapestry_rolls(run, shared::stronghold::corner_odds, {90, 180}, r, x, y, z);
}

void Hossel2Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    const PieceId id = family_id(run, "corr3_01");
    run.cell.file.reference(id.view(), "1", {0, 0, (r + 180) % 360}, core::at(run, x, y, z));
    monster_roll(run, x, y, z);
}

void Hossel2Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    const PieceId id = family_id(run, "corr1_00");
    shared::place_local(run, id.c_str(), "1", {0, 0, -64, 0}, r, x, y, z);
    monster_roll(run, x, y, z);
}

void Hossel2Pieces::place_rug(core::Run& run, int x, int y, int z) const
{
    // The pillar roll in finish_room_square reads this flag, so it is set only when a rug was
    // really laid.
    if (shared::stronghold::lay_rug(run, x, y, z))
        shared::pieces_state(run).rug_placed = true;
}

void Hossel2Pieces::place_tapestry(core::Run& run, int r, int x, int y, int z) const
{
    if (run.options.no_clutter)
        return;
    const char* which_tapestry = tapestries[run.rnd(4)];
    // The two half turns cancel in the rotation, but the offset swings to the opposite side: with
    // r = 0 the tapestry hangs 161 towards the south.
    shared::place_local(run, which_tapestry, "1", {180, 0, 161, 109}, r + 180, x, y, z);
}

void Hossel2Pieces::place_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    // 192 is half the grid unit, which puts the doorjamb on the edge of the square. At the north
    // exit, r = 90, it stands at 384 + 192 = 576.
    shared::place_local(run, "in_strong_doorjam00", "1", {0, -192, 0, 0}, r, x, y, z);
}

void Hossel2Pieces::place_door(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_local(run, "in_strong_vaultdoor00", "1", {0, -192, 64, -64}, r, x, y, z);
}

void Hossel2Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    const shared::Placed door = shared::turn_local(run, {0, -192, 64, -64}, r, x, y, z);
    // The player arrives at the facing exit of the neighbour: the north door of cell (1, 1) leads
    // to y = -4224 in cell (1, 0), which is square 11 times 384.
    const shared::LoadDoorDestination dest = shared::load_door_destination(run, r, m_x, m_y, 0);
    run.cell.file.tel_door("in_strong_vaultdoor00", "1.02", door.rot, door.pos, dest.dest_rot, dest.dest_coords,
                           dest.dest_cell);
}

void Hossel2Pieces::finish_room_corner(core::Run& run, int r, int x, int y, int z) const
{
    if (!run.options.no_clutter && run.rnd(2) != 0)
        place_lamp(run, r, x, y, z);
}

void Hossel2Pieces::finish_room_square(core::Run& run, const shared::stronghold::RoomSquare& s) const
{
    // Nonzero put_monster and put_crate mean that neither was chosen. The draw stands last, so it
    // is made only when the other conditions hold, and then one square in four gets a pillar.
    if (s.did_room_center && !s.NO_clutter && s.put_monster != 0 && s.put_crate != 0 &&
        !shared::pieces_state(run).rug_placed && run.rnd(4) == 2)
        run.cell.file.reference("in_stronghold_lpill00", "0.81", {0, 0, 0}, core::at(run, s.x, s.y, s.z, 0, 0, -24));
}

namespace {

using Object = shared::stronghold::RoomObject;

// The room pieces turn as the corridor pieces do, by r + 180; a wonky
// square is the centre piece with pillars in the two open corners.
constexpr Object entry[] = {{"in_strong_corr4_02", {180, 0, 0, 0}}};
// Family objects leave out the start of the id, which family_id adds: corr2_03 becomes
// in_strong_corr2_03 or in_strongruin2_corr2_03.
constexpr Object corner[] = {{"corr2_03", {180, 0, 0, 0}, Object::turned, Object::family}};
constexpr Object side[] = {{"corr3_02", {180, -64, -64, 0}, Object::turned, Object::family}};
constexpr Object concave_corner[] = {{"in_strong_corr4_04", {180, 0, 0, 0}}};
constexpr Object centre[] = {{"in_strong_corr4_03", {0, 0, 0, 0}}};
// Two opposite corners get two pillars each, at heights -64 and 0. A quarter turn of these offsets
// moves them to the other diagonal.
constexpr Object wonky[] = {
    {"in_strong_corr4_03", {0, 0, 0, 0}, Object::kept},
    {"in_stronghold_lpill00", {0, -175, 175, -64}, Object::kept},
    {"in_stronghold_lpill00", {0, 176, -176, 0}, Object::kept},
    {"in_stronghold_lpill00", {0, 175, -175, -64}, Object::kept},
    {"in_stronghold_lpill00", {0, -176, 176, 0}, Object::kept},
};
constexpr shared::stronghold::RoomKit room_kit{entry, corner, side, concave_corner, wonky, centre, true, family_id};

} // namespace

Hossel2Pieces::Hossel2Pieces() : Pieces(room_kit) {}

const Hossel2Pieces& pieces()
{
    // One object can serve every call, as the class adds no data members of its own and its
    // methods are const.
    static const Hossel2Pieces p;
    return p;
}

} // namespace hossel2
