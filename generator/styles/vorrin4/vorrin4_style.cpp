/*
 * Supplies the vorrin4 style's fixed settings, its cell plan and the geometry of the doors and
 * stairs that join two levels. Vorrin4Style returns these through the core::Style interface. The
 * two link writers look up a table row by side and append its lines to the run's current cell
 * file, so that cell must be the one being built. Settings, tables and pieces are read-only and
 * shared, while anything that changes per cell lives in the state held by the run.
 */
#include "vorrin4_style.h"

#include "core/assembly.h"
#include "core/run.h"
#include "pieces.h"

namespace vorrin4 {

const core::StyleSettings& settings()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. One id fills three of the six monster entries, so removing the repeats would change
    // its share of an even draw from one half.
    static const core::StyleSettings s{
        .program = "vorrin4",
        .banner = "Vorrin by Ferrow",
        .ini_file = "vorrin.ini",
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n",
                 {"in_dae_all_lev+0", "in_dae_all_lev+0", "in_dae_all_lev+2", "in_dae_all_lev-2",
                  "in_dae_all_lev+0", "in_dae_clanfear_lev+0"}},
                {"[crate]", "parse_crate", "memory failure in parse_crate\n", {"crate_01_random_pos"}},
                {"[bag]", "parse_bag", "memory failure in parse_bag\n", {"com_sack_02_pos"}},
                {"[small_chest]", "parse_small_chest", "memory failure in parse_small_chest\n",
                 {"chest_small_02_misc01"}},
            },
        .default_bat_file = "try.bat",
        .default_list_file = "list.txt",
        .random = common::RandomFamily::rand_generator,
        .stems = core::StemForm::older,
        .max_levels = 99999999,
        .grid_unit = 512,
        .room_rule = core::RoomRule::separated,
        .pruning_draw = 6,
        .ini_error_warning = "warning: error parsing vorrin.ini file\n",
        .joiner_line_error = "error writing last mendle to bat file\n",
        // The west load door:
        // tel_door_ref "ex_dae_door_load_oval" 1 <0 0 270> <-800 -2560 0> <0 0 270> <5632 -2560 128> ""
        .longest_load_door_line_without_name = 93,
        // The south and west up link doors:
        // tel_door_ref "in_dae_door_01" 1 <0 0 180> <2160 -5392 115> <0 0 180> <2048 -5552 -416> ""
        .longest_link_door_line_without_name = 89,
    };
    return s;
}

Vorrin4State& state(core::Run& run)
{
    // The type must match what Vorrin4Style::make_state creates, so pass only a run made with this
    // style.
    return run.state<Vorrin4State>();
}

namespace {

struct Placement {
    const char* id;
    core::Triple rot, pos;
};

// Stairs from height 0 down to a door at -512 outside the grid, per side
// (north, east, south, west). The numbers are the pieces' own fitted
// positions, not mirror images of each other.
struct DownLink {
    // The writer loops over all five, so a row with fewer would leave a null id to be written.
    Placement pieces[5];
    Placement door;
    // Arrival point in the destination cell's coordinates, not in those of the cell holding the
    // door.
    core::Triple dest_rot, dest_pos;
};
constexpr const char* corner = "in_dae_hall_l_corner";
constexpr const char* stairs = "in_dae_hall_l_stairs_01";
constexpr const char* jamb = "in_dae_doorjamb_01";
// Its length counts towards longest_link_door_line_without_name: an id one character longer makes
// that 90.
constexpr const char* door = "in_dae_door_01";

// On the north side the pieces step 512 in x, from 4608 to 3072, and each flight drops 256, giving
// heights 0, -256 and -512. The door's -397 is 115 above the lower floor.
const DownLink down_links[4] = {
    {{{corner, {0, 0, 0}, {4608, 512, 0}},
      {stairs, {0, 0, 90}, {4096, 512, 0}},
      {stairs, {0, 0, 90}, {3584, 512, -256}},
      {corner, {0, 0, 270}, {3072, 512, -512}},
      {jamb, {0, 0, 0}, {3072, 256, -512}}},
     {door, {0, 0, 0}, {2960, 256, -397}},
     {0, 0, 180},
     {3072, 0, 128}},
    {{{corner, {0, 0, 90}, {5632, -4608, 0}},
      {stairs, {0, 0, 180}, {5632, -4096, 0}},
      {stairs, {0, 0, 180}, {5632, -3584, -256}},
      {corner, {0, 0, 0}, {5632, -3072, -512}},
      {jamb, {0, 0, 270}, {5376, -3072, -512}}},
     {door, {0, 0, 90}, {5376, -2960, -397}},
     {0, 0, 270},
     {5120, -3072, 128}},
    {{{corner, {0, 0, 180}, {512, -5632, 0}},
      {stairs, {0, 0, 270}, {1024, -5632, 0}},
      {stairs, {0, 0, 270}, {1536, -5632, -256}},
      {corner, {0, 0, 90}, {2048, -5632, -512}},
      {jamb, {0, 0, 0}, {2048, -5376, -512}}},
     {door, {0, 0, 180}, {2160, -5372, -397}},
     {0, 0, 0},
     {2048, -5120, 128}},
    {{{corner, {0, 0, 270}, {-512, -512, 0}},
      {stairs, {0, 0, 0}, {-512, -1024, 0}},
      {stairs, {0, 0, 0}, {-512, -1536, -256}},
      {corner, {0, 0, 180}, {-512, -2048, -512}},
      {jamb, {0, 0, 90}, {-256, -2032, -512}}},
     {door, {0, 0, 270}, {-256, -2144, -397}},
     {0, 0, 90},
     {0, -2048, 128}},
};

// A doorjamb and a door at height 0, leading to the foot of the stairs above.
struct UpLink {
    Placement jamb, door;
    core::Triple dest_rot, dest_pos;
};
// Rows pair with down_links by side. The north door arrives at (3072, 448, -416), 96 above the
// lower corner piece at (3072, 512, -512), so moving a staircase means moving this arrival too.
const UpLink up_links[4] = {
    {{jamb, {0, 0, 0}, {3072, 256, 0}}, {door, {0, 0, 0}, {2960, 272, 115}}, {0, 0, 0}, {3072, 448, -416}},
    {{jamb, {0, 0, 90}, {5376, -3072, 0}},
     {door, {0, 0, 90}, {5392, -2960, 115}},
     {0, 0, 90},
     {5568, -3072, -416}},
    {{jamb, {0, 0, 180}, {2048, -5376, 0}},
     {door, {0, 0, 180}, {2160, -5392, 115}},
     {0, 0, 180},
     {2048, -5552, -416}},
    {{jamb, {0, 0, 90}, {-256, -2048, 0}},
     {door, {0, 0, 270}, {-272, -2160, 115}},
     {0, 0, 270},
     {-480, -2048, -416}},
};

} // namespace

void Vorrin4Pieces::write_down_link(core::Run& run, int side, const std::string& destination) const
{
    // Sides count from 1, so west, 4, reads entry 3; callers must pass 1 to 4.
    const DownLink& link = down_links[side - 1];
    for (const Placement& p : link.pieces)
        run.cell.file.reference(p.id, "1", p.rot, p.pos);
    run.cell.file.tel_door(link.door.id, "1", link.door.rot, link.door.pos, link.dest_rot, link.dest_pos,
                           destination);
}

void Vorrin4Pieces::write_up_link(core::Run& run, int side, const std::string& destination) const
{
    const UpLink& link = up_links[side - 1];
    run.cell.file.reference(link.jamb.id, "1", link.jamb.rot, link.jamb.pos);
    run.cell.file.tel_door(link.door.id, "1", link.door.rot, link.door.pos, link.dest_rot, link.dest_pos,
                           destination);
}

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this source.
const core::CellPlan plan{core::turned_exits, core::ExitPieces::cap_always, core::LinkKind::side,
                          core::LinkDraw::before_layout};

const Vorrin4Pieces& pieces()
{
    // One object serves every run, as the link writers are const and take the run as an argument.
    static const Vorrin4Pieces pieces;
    return pieces;
}

} // namespace vorrin4
