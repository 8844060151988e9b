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

bool is_link_square(core::Run& run, int x, int y)
{
    const Kalbet2State& s = state(run);
    return (x == s.last_dx && y == s.last_dy) || (x == s.new_dx && y == s.new_dy);
}

bool is_live_link_square(core::Run& run, int x, int y)
{
    const Kalbet2State& s = state(run);
    return (run.cur_level > 1 && x == s.last_dx && y == s.last_dy) ||
           (run.cur_level < run.num_levels && x == s.new_dx && y == s.new_dy);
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

bool neighbour_exists(const core::Run& run, int exit, int m_x, int m_y)
{
    const int n = run.dungeon_size;
    switch (exit) {
    case 0: return m_y > 1 - n;
    case 1: return m_x < n - 1;
    case 2: return m_y < n - 1;
    default: return m_x > 1 - n;
    }
}

void build_exits(core::Run& run, int m_x, int m_y)
{
    for (int e = 0; e < 4; ++e) {
        const Exit& exit = exits[e];
        if (neighbour_exists(run, e, m_x, m_y)) {
            place_straight(run, exit.s, exit.x, exit.y, 0);
            place_load_doorjam(run, exit.d, exit.x, exit.y, 0);
            place_load_door(run, exit.d, exit.x, exit.y, 0, m_x, m_y);
        } else {
            place_cap(run, exit.s, exit.x, exit.y, 0);
        }
    }
}

constexpr const char* trapdoor = "door_dwrv_loaddown00";

// One trapdoor: d (the arrival rotation) is drawn before r.
void write_trapdoor(core::Run& run, const char* scale, int tilt, int height, int dx, int dy,
                    const std::string& destination)
{
    const int d = run.rnd(4) * 90;
    const int r = run.rnd(4) * 90 + 45;
    const int X = run.esp_grid(dx);
    const int Y = -run.esp_grid(dy);
    run.cell_file.tel_door(trapdoor, scale, {0, tilt, r}, {X, Y, height}, {0, 0, d}, {X, Y, 0}, destination);
}

} // namespace

void draw_level_link_squares(core::Run& run, int m_x, int m_y)
{
    Kalbet2State& s = state(run);
    s.last_dx = s.new_dx;
    s.last_dy = s.new_dy;
    do {
        s.new_dx = run.rnd(9) + 1;
        s.new_dy = run.rnd(9) + 1;
    } while (s.new_dx == s.last_dx && s.new_dy == s.last_dy);
    // Off the centre cell a down link is kept 1 time in 3.
    if ((m_x != 0 || m_y != 0) && run.rnd(3) != 0) {
        s.new_dx = -1;
        s.new_dy = -1;
    }
}

void lay_out_cell(core::Run& run)
{
    core::Layout& layout = run.layout;
    core::Random& random = *run.random;
    const Kalbet2State& s = state(run);

    core::place_rooms(layout, random, run.settings.room_rule);
    core::set_start_square(layout);
    core::grow_maze(layout, random);
    core::sweep(layout);
    // The exits' inner squares and the squares that carry this level's
    // trapdoors must not be left solid.
    std::vector<core::Square> targets = core::stub_targets(layout, 0, 0);
    if (run.cur_level > 1 && s.last_dx != -1)
        targets.push_back({s.last_dx, s.last_dy});
    if (run.cur_level < run.num_levels && s.new_dx != -1)
        targets.push_back({s.new_dx, s.new_dy});
    core::sweep_until_joined(layout, targets);
    core::add_exit_stubs(layout);
    core::choose_doors(layout, random);
    core::lay_doors(layout);
    core::prune_dead_ends(layout, random, run.settings.pruning_draw, run.no_twisty,
                          [&run](int x, int y) { return is_live_link_square(run, x, y); });
}

void write_level_links(core::Run& run, int m_x, int m_y)
{
    const Kalbet2State& s = state(run);
    if (run.cur_level > 1 && s.last_dx != -1)
        write_trapdoor(run, "1", 180, 130, s.last_dx, s.last_dy, core::cell_name(run, m_x, m_y, run.cur_level - 1));
    if (run.cur_level < run.num_levels && s.new_dx != -1)
        write_trapdoor(run, "0.7", 0, -117, s.new_dx, s.new_dy, core::cell_name(run, m_x, m_y, run.cur_level + 1));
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
        draw_level_link_squares(run, m_x, m_y);
    lay_out_cell(run);

    for (int x = 0; x < core::grid_size; ++x)
        for (int y = 0; y < core::grid_size; ++y) {
            if (run.layout.maze[x][y] > 0)
                place_corridor(run, x, y, 0);
            else if (run.layout.rooms[x][y] > 0)
                place_room(run, x, y, 0);
        }

    write_level_links(run, m_x, m_y);
    core::end_cell(run);
}

} // namespace kalbet2
