#include "kalbet2_style.h"

#include "core/cell.h"
#include "core/names.h"
#include "pieces.h"

namespace kalbet2 {

const core::StyleSettings& settings()
{
    static const core::StyleSettings s{
        .program = "kalbet2",
        .banner = "Kalbet by Ferrow",
        .ini_file = "kalbet.ini",
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n", {"in_dwe_all_lev+0"}},
                {"[desk]", "parse_desk", "memory failure in parse_desk\n", {"dwrv_desk00"}},
                {"[cabinet]", "parse_cabinet", "memory failure in parse_cabinet\n", {"dwrv_cabinet10"}},
                {"[closet]", "parse_closet", "memory failure in parse_closet\n", {"dwrv_closet00"}},
            },
        .default_bat_file = "try.bat",
        .default_list_file = "list.txt",
        .random = core::RandomFamily::rand_generator,
        .stems = core::StemForm::older,
        .max_levels = 99999999,
        .grid_unit = 384,
        .room_rule = core::RoomRule::free,
        .pruning_draw = 6,
        .ini_error_warning = "warning: error parsing kalbet.ini file\n",
        .joiner_line_error = "error writing mendle line to bat file\n",
        // The west load door:
        // tel_door_ref "door_dwrv_load00" 1 <0 0 270> <-576 -1920 -32> <0 0 270> <4224 -1920 -48> ""
        .longest_load_door_line_without_name = 90,
        // A down link trapdoor on square (9, 9) turned to 315, arriving at 270:
        // tel_door_ref "door_dwrv_loaddown00" 0.7 <0 0 315> <3456 -3456 -117> <0 0 270> <3456 -3456 0> ""
        .longest_link_door_line_without_name = 95,
    };
    return s;
}

Kalbet2State& state(core::Run& run)
{
    return run.state<Kalbet2State>();
}

namespace {

// The exits, in the order they are built: the outside square, the rotation
// argument of the straight piece or end cap, and that of the load doorjamb
// and load door.
struct Exit {
    int x, y;
    int s, d;
};
constexpr Exit exits[] = {
    {5, -1, 0, 90},    // north
    {11, 5, 90, 180},  // east
    {5, 11, 180, 270}, // south
    {-1, 5, 270, 0},   // west
};

void build_exits(core::Run& run, int m_x, int m_y)
{
    for (int e = 0; e < 4; ++e) {
        const Exit& exit = exits[e];
        if (core::neighbour_exists(run, e, m_x, m_y)) {
            place_straight(run, exit.s, exit.x, exit.y, 0);
            place_load_doorjam(run, exit.d, exit.x, exit.y, 0);
            place_load_door(run, exit.d, exit.x, exit.y, 0, m_x, m_y);
        } else {
            place_cap(run, exit.s, exit.x, exit.y, 0);
        }
    }
}

} // namespace

// Both trapdoors are one piece, turned to 45 + 90 * rnd(4) after the draw of
// the arrival; the up one hangs upside down under the ceiling.
const core::Trapdoors trapdoors{
    {"door_dwrv_loaddown00", "1", {0, 180, 45}, true, 130, 0},
    {"door_dwrv_loaddown00", "0.7", {0, 0, 45}, true, -117, 0},
};

void lay_out_cell(core::Run& run)
{
    core::Layout& layout = run.layout;
    core::Random& random = *run.random;

    core::place_rooms(layout, random, run.settings.room_rule);
    core::set_start_square(layout);
    core::grow_maze(layout, random);
    core::sweep(layout);
    core::sweep_until_joined(layout, core::link_targets(run));
    core::add_exit_stubs(layout);
    core::choose_doors(layout, random);
    core::lay_doors(layout);
    core::prune_dead_ends(layout, random, run.settings.pruning_draw, run.no_twisty,
                          [&run](int x, int y) { return core::is_link_square(run, x, y); });
}

void Kalbet2Style::build_cell(core::Run& run, int m_x, int m_y) const
{
    Kalbet2State& s = state(run);
    run.layout.room_doors_index = 0;
    s.north_machine_already = false;
    s.south_machine_already = false;

    core::begin_cell(run, m_x, m_y);
    run.layout.start_point = run.rnd(4);
    build_exits(run, m_x, m_y);
    if (run.num_levels > 1)
        core::draw_link_squares(run, m_x, m_y);
    lay_out_cell(run);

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

} // namespace kalbet2
