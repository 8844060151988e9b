/*
 * Supplies the data that turns the common generator into darrow2: its settings, its trapdoor
 * record, its cell plan and its pieces. Darrow2Style hands these out by reference, and the plan in
 * turn points to the trapdoor record. All of them are constant and shared between runs; what
 * changes during a run is kept in the state that Darrow2Style::make_state creates.
 */
#include "darrow2_style.h"

#include "pieces.h"

namespace darrow2 {

const core::StyleSettings& settings()
{
    // The two longest line lengths count all but the cell name between the last quotes. They
    // depend on the piece names and positions, so a longer id or a wider offset means a new count.
    // For the west door the offsets -248 and -84 turn -512 and -2560 into -760 and -2644, which
    // makes 92 characters.
    static const core::StyleSettings s{
        .program = "darrow2",
        .banner = "Darrow by Ferrow",
        .ini_file = "darrow.ini",
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n",
                 {"in_dae_all_lev+0", "in_goblins", "in_dae_all_lev+2", "in_tomb_all_lev+0",
                  "in_tomb_all_lev_trib", "in_tomb_all_lev_trib", "db_assassins"}},
                {"[crate]", "parse_crate", "memory failure in parse_crate\n", {"crate_01_random_pos"}},
                {"[bag]", "parse_bag", "memory failure in parse_bag\n",
                 {"com_sack_02_pos", "com_sack_02_thief", "com_sack_02_Ingred", "com_sack_02_Ingred"}},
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
        .ini_error_warning = "warning: error parsing darrow.ini file\n",
        .joiner_line_error = "error writing last line to bat file\n",
        // The west load door:
        // tel_door_ref "In_DB_door_oval_02" 1 <0 0 270> <-760 -2644 102> <0 0 270> <5632 -2560 128> ""
        .longest_load_door_line_without_name = 92,
        // A down link trapdoor on square (9, 9):
        // tel_door_ref "Ex_MH_sewer_trapdoor_01" 1 <0 0 0> <4608 -4608 0> <0 0 270> <4608 -4608 96> ""
        .longest_link_door_line_without_name = 92,
        // The common text but for one word: "specified the starting level".
        .usage_text = "Darrow by Ferrow\nUsage: darrow2 <base outfile name> <size> <base cell name> [-t] [-m] "
                      "[-c] [-nt] [-l #] [-sl #]\n-t is no treasure, -m is no monsters, -c is no clutter "
                      "(including lights), -nt is no twistyness, -l and a number specifies number of "
                      "vertical levels, -sl and a number specified the starting level.\n",
    };
    return s;
}

// The up link comes first, then the down link. The two numbers after the flag are the door's
// height and the arrival height: the up door is at 256 and the down door at 0, and both arrive at
// 96. The flag is false, so the doors keep their written rotation and only the arrival rotation is
// drawn. The column is written before its door and is not marked as clutter, so it stays when
// clutter is turned off.
const core::Trapdoors trapdoors{
    {"in_h_trapdoor_01", "1", {0, 0, 0}, false, 256, 96, {{"In_OM_column01", "1", {0, 0, 0}, 256}}},
    {"Ex_MH_sewer_trapdoor_01", "1", {0, 0, 0}, false, 0, 96},
};

// Takes the address of the record above, not a copy. The choice of when the link square is drawn
// is part of the output: moving that draw changes the values later draws get from the same seed.
const core::CellPlan plan{core::turned_exits, core::ExitPieces::straight_or_cap, core::LinkKind::square,
                          core::LinkDraw::after_place_rooms, &trapdoors};

const Darrow2Pieces& pieces()
{
    static const Darrow2Pieces pieces;
    return pieces;
}

} // namespace darrow2
