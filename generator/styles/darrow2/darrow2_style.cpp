#include "darrow2_style.h"

#include "core/cell.h"
#include "core/driver.h"
#include "core/layout.h"
#include "pieces.h"


namespace darrow2 {

const core::StyleSettings& settings()
{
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
        .random = core::RandomFamily::rand_generator,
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

const core::Trapdoors trapdoors{
    {"in_h_trapdoor_01", "1", {0, 0, 0}, false, 256, 96, {{"In_OM_column01", "1", {0, 0, 0}, 256}}},
    {"Ex_MH_sewer_trapdoor_01", "1", {0, 0, 0}, false, 0, 96},
};

namespace {

// The exits in the order they are built: the outside square and the
// rotation argument of the hall piece in front of it and of its load door.
struct Exit {
    int x, y;
    int hall_r, door_r;
};
constexpr Exit exits[] = {
    {5, -1, 0, 90},   // north
    {11, 5, 90, 180}, // east
    {5, 11, 180, 270}, // south
    {-1, 5, 270, 0},  // west
};

// A straight hall and a load door toward an existing neighbour; an end cap
// toward none.
void build_exits(core::Run& run, int m_x, int m_y)
{
    for (int exit = 0; exit < 4; ++exit) {
        const Exit& e = exits[exit];
        if (core::neighbour_exists(run, exit, m_x, m_y)) {
            place_straight(run, e.hall_r, e.x, e.y, 0);
            place_load_doorjam(run, e.door_r, e.x, e.y, 0);
            place_load_door(run, e.door_r, e.x, e.y, 0, m_x, m_y);
        } else {
            place_cap(run, e.hall_r, e.x, e.y, 0);
        }
    }
}

void lay_out_cell(core::Run& run, int m_x, int m_y)
{
    core::Layout& layout = run.layout;
    core::Random& random = *run.random;

    core::place_rooms(layout, random, run.settings.room_rule);
    if (run.num_levels > 1)
        core::draw_link_squares(run, m_x, m_y);
    core::set_start_square(layout);
    core::grow_maze(layout, random);
    core::sweep(layout);
    core::sweep_until_joined(layout, core::link_targets(run));
    core::add_exit_stubs(layout);
    core::choose_doors(layout, random);
    core::lay_doors(layout);
    // A level link square of this level is never pruned.
    core::prune_dead_ends(layout, random, run.settings.pruning_draw, run.no_twisty,
                          [&run](int x, int y) { return core::is_link_square(run, x, y); });
}

} // namespace

void Darrow2Style::build_cell(core::Run& run, int m_x, int m_y) const
{
    run.layout.room_doors_index = 0;
    core::begin_cell(run, m_x, m_y);
    run.layout.start_point = run.rnd(4);
    build_exits(run, m_x, m_y);
    lay_out_cell(run, m_x, m_y);

    for (int x = 0; x < core::grid_size; ++x)
        for (int y = 0; y < core::grid_size; ++y) {
            if (run.layout.maze[x][y] > 0)
                place_corridor(run, x, y, 0);
            else if (run.layout.rooms[x][y] > 0)
                place_room(run, x, y, 0);
        }

    core::write_trapdoors(run, m_x, m_y, trapdoors);
    core::end_cell(run);
}

} // namespace darrow2
