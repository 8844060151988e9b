/*
 * Holds the data that makes a generator into tilmar1: its texts, object lists and limits, the
 * tables for links between levels, and the cell plan. Tilmar1Style hands the settings, the plan
 * and the pieces object to the core. A link is written by picking a table row by side, 1 north to
 * 4 west, and appending its objects, door and lights to the current cell's file. The down link of
 * one level and the up link of the next must be written with the same side, because each door's
 * destination is a fixed spot beside the other door.
 */
#include "tilmar1_style.h"

#include "pieces.h"

namespace tilmar1 {

// Built on the first call and shared from then on; callers get a reference to the same constant
// object.
const core::StyleSettings& settings()
{
    // The two line limits are worked out by hand from door coordinates, among them the link tables
    // below. A longer number there, such as five digits in place of four, needs a higher limit.
    // The initializers must keep the order in which StyleSettings declares its members.
    static const core::StyleSettings s{
        .program = "tilmar1",
        .banner = "Tilmar by Ferrow",
        .ini_file = "tilmar.ini",
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n",
                 {"in_dae_all_lev+0", "in_goblins", "in_durzogs", "in_dae_all_lev+2", "in_tomb_all_lev+0",
                  "in_tomb_all_lev_trib", "in_tomb_all_lev_trib", "db_assassins"}},
                {"[crate]", "parse_crate", "memory failure in parse_crate\n",
                 {"crate_bandit_01", "crate_bandit_01", "crate_Smuggler_01", "crate_02_random_pos",
                  "crate_01_random_pos", "crate_02_foodMult"}},
                {"[bag]", "parse_bag", "memory failure in parse_bag\n",
                 {"com_sack_02_pos", "Com_Sack_02_Ingred", "com_sack_02_chpfood3"}},
                {"[small_chest]", "parse_small_chest", "memory failure in parse_small_chest\n",
                 {"chest_small_02_misc01", "chest_small_02_ingredie"}},
            },
        .default_bat_file = "try.bat",
        .default_list_file = "list.txt",
        .random = common::RandomFamily::thrash_generator,
        .stems = core::StemForm::newer,
        .max_levels = 1000,
        .grid_unit = 512,
        .room_rule = core::RoomRule::free,
        .pruning_draw = 5,
        .ini_error_warning = "nonfatal warning: error parsing tilmar.ini file\n",
        .joiner_line_error = "error writing last mendle to bat file\n",
        // The west exit's load door:
        // tel_door_ref "door_sotha_pre_load" 1 <0 0 270> <-768 -2560 96> <0 0 270> <5632 -2560 80> ""
        .longest_load_door_line_without_name = 91,
        // The east down link door and the south and west up link doors, e.g.
        // tel_door_ref "door_sotha_pre_load" 1 <0 0 270> <-256 -2048 96> <0 0 270> <-480 -2048 -288> ""
        .longest_link_door_line_without_name = 93,
        // The common text, but -c speaks of sounds.
        .usage_text = "Tilmar by Ferrow\nUsage: tilmar1 <base outfile name> <size> <base cell name> [-t] [-m] "
                      "[-c] [-nt] [-l #] [-sl #]\n-t is no treasure, -m is no monsters, -c is no clutter "
                      "(including sounds), -nt is no twistyness, -l and a number specifies number of "
                      "vertical levels, -sl and a number specifies the starting level.\n",
    };
    return s;
}

namespace {

// One object at a fixed place in the cell, in game units. Only the turn about the vertical axis
// varies, so a single angle is enough.
struct Placement {
    const char* id;
    int rotation;
    core::Triple pos;
};

constexpr const char* ramp_end = "in_sotha_pre2_00";
constexpr const char* ramp_middle = "in_sotha_pre2_02";
constexpr const char* arch = "in_sotha_pre_arch00";
constexpr const char* load_door = "door_sotha_pre_load";

using LightsAt = void (*)(core::Run&, int x, int y, int z);

// A ramp of four pieces outside the grid edge, falling to -384, with an arch,
// a door and lanterns at its foot; per side north, east, south, west. The
// south door stands 4 units north of its arch, its lanterns at the arch.
struct DownLink {
    // Four ramp pieces from the top down, then the arch. They are written in this order.
    Placement pieces[5];
    Placement door;
    // The door's own rotation turned by 180 degrees: 0 gives 180 and 90 gives 270.
    int dest_rotation;
    // A point in the cell below, 256 units inside the arch of its up link on the same side.
    core::Triple dest;
    LightsAt lights;
    // Kept apart from the door's position because the two differ on the south side, -5376 against
    // -5372.
    core::Triple lights_at;
};
// Indexed by side - 1. A half turn about (2560, -2560) takes north to south and east to west: the
// first north piece at (4608, 512) becomes (512, -5632). The south door's 4 units and the west
// arch's rotation of 90 depart from this, so a change to one side has to be carried over by hand.
const DownLink down_links[4] = {
    {{{ramp_end, 270, {4608, 512, 0}},
      {ramp_middle, 90, {4096, 512, 64}},
      {ramp_middle, 90, {3584, 512, -128}},
      {ramp_end, 180, {3072, 512, -384}},
      {arch, 0, {3072, 256, -384}}},
     {load_door, 0, {3072, 256, -288}},
     180,
     {3072, 0, 128},
     north_door_lights,
     {3072, 256, -384}},
    {{{ramp_end, 0, {5632, -4608, 0}},
      {ramp_middle, 180, {5632, -4096, 64}},
      {ramp_middle, 180, {5632, -3584, -128}},
      {ramp_end, 270, {5632, -3072, -384}},
      {arch, 90, {5376, -3072, -384}}},
     {load_door, 90, {5376, -3072, -288}},
     270,
     {5120, -3072, 128},
     west_door_lights,
     {5376, -3072, -384}},
    {{{ramp_end, 90, {512, -5632, 0}},
      {ramp_middle, 270, {1024, -5632, 64}},
      {ramp_middle, 270, {1536, -5632, -128}},
      {ramp_end, 0, {2048, -5632, -384}},
      {arch, 180, {2048, -5376, -384}}},
     {load_door, 180, {2048, -5372, -288}},
     0,
     {2048, -5120, 128},
     north_door_lights,
     {2048, -5376, -384}},
    {{{ramp_end, 180, {-512, -512, 0}},
      {ramp_middle, 0, {-512, -1024, 64}},
      {ramp_middle, 0, {-512, -1536, -128}},
      {ramp_end, 90, {-512, -2048, -384}},
      {arch, 90, {-256, -2048, -384}}},
     {load_door, 270, {-256, -2048, -288}},
     90,
     {0, -2048, 128},
     west_door_lights,
     {-256, -2048, -384}},
};

// An arch and a door at floor height in the outer edge of the up link square,
// leading to the foot of the ramp on the level above.
struct UpLink {
    Placement arch, door;
    // Equal to the door's own rotation on all four sides, unlike in a down link.
    int dest_rotation;
    // A point in the cell above, 176 to 224 units outside the arch. Its z of -288 is 96 above the
    // ramp's foot at -384, just as the door here stands 96 above the floor.
    core::Triple dest;
    LightsAt lights;
};
// Same order as down_links. The arches share their x and y with the down link of the same side, so
// one cell cannot use a side for both.
const UpLink up_links[4] = {
    {{arch, 0, {3072, 256, 0}}, {load_door, 0, {3072, 256, 96}}, 0, {3072, 448, -288}, north_door_lights},
    {{arch, 90, {5376, -3072, 0}}, {load_door, 90, {5376, -3072, 96}}, 90, {5568, -3072, -288}, west_door_lights},
    {{arch, 180, {2048, -5376, 0}}, {load_door, 180, {2048, -5376, 96}}, 180, {2048, -5552, -288}, north_door_lights},
    {{arch, 90, {-256, -2048, 0}}, {load_door, 270, {-256, -2048, 96}}, 270, {-480, -2048, -288}, west_door_lights},
};

// Appends one line to the cell file, with the angle as the third rotation value.
void write(core::Run& run, const Placement& p)
{
    run.cell.file.reference(p.id, "1", {0, 0, p.rotation}, p.pos);
}

// The door's own rotation and position come first, then the arrival rotation and position in the
// destination cell. The destination must be that cell's full name, as the batch file gives it.
void write_door(core::Run& run, const Placement& door, int dest_rotation, core::Triple dest,
                const std::string& destination)
{
    run.cell.file.tel_door(door.id, "1", {0, 0, door.rotation}, door.pos, {0, 0, dest_rotation}, dest, destination);
}

} // namespace

// The side must be 1 to 4, as it is used to index the table without a check. Side 1 reads row 0,
// north.
void Tilmar1Pieces::write_down_link(core::Run& run, int side, const std::string& destination) const
{
    const DownLink& link = down_links[side - 1];
    for (const Placement& p : link.pieces)
        write(run, p);
    write_door(run, link.door, link.dest_rotation, link.dest, destination);
    // Uses the row's separate light position, so the lanterns stay at the arch even where the door
    // is set off from it.
    link.lights(run, link.lights_at.x, link.lights_at.y, link.lights_at.z);
}

// The same precondition on side holds here. No ramp is written, since it stands in the cell above.
void Tilmar1Pieces::write_up_link(core::Run& run, int side, const std::string& destination) const
{
    const UpLink& link = up_links[side - 1];
    write(run, link.arch);
    write_door(run, link.door, link.dest_rotation, link.dest, destination);
    // The arch's position serves for the lanterns, so the table needs no field for them.
    link.lights(run, link.arch.pos.x, link.arch.pos.y, link.arch.pos.z);
}

// Const, yet visible to other sources because the header declares it extern. The rows follow the
// same order of sides as the link tables.
const core::CellPlan plan{{{
                              {0, 90, 90, 270},  // north
                              {90, 180, 180, 0}, // east
                              {0, 270, 270, 90}, // south
                              {90, 0, 0, 180},   // west
                          }},
                          core::ExitPieces::straight_or_cap,
                          core::LinkKind::side,
                          core::LinkDraw::after_sweep};

// One object, made on first use, serves all runs. Its members are const and put their output into
// the run they are given.
const Tilmar1Pieces& pieces()
{
    static const Tilmar1Pieces pieces;
    return pieces;
}

} // namespace tilmar1
