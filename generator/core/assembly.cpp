#include "core/assembly.h"

#include "core/cell.h"
#include "core/layout.h"
#include "core/names.h"
#include "core/run.h"

namespace core {

namespace {

// The exits, in the order they are built: the outside square, the end cap's
// and the load door's rotation arguments.
struct Exit {
    int x, y;
    int cap_r, door_r;
};
constexpr Exit exits[] = {
    {5, -1, 0, 90},   // north
    {11, 5, 90, 180}, // east
    {5, 11, 180, 270}, // south
    {-1, 5, 270, 0},  // west
};

bool neighbour_exists(const Run& run, int exit, int m_x, int m_y)
{
    const int n = run.dungeon_size;
    switch (exit) {
    case 0: return m_y > 1 - n;
    case 1: return m_x < n - 1;
    case 2: return m_y < n - 1;
    default: return m_x > 1 - n;
    }
}

} // namespace

void draw_level_link_sides(Run& run, int m_x, int m_y)
{
    run.last_nesw = run.new_nesw;
    if (run.cur_level < run.num_levels)
        run.new_nesw = (run.rnd(3) + run.last_nesw) % 4 + 1;
    else
        run.new_nesw = 0;
    // Off the centre row and column a down link is kept 1 time in 3.
    if (m_x != 0 && m_y != 0 && run.rnd(3) != 0)
        run.new_nesw = 0;
}

void lay_out_side_linked_cell(Run& run, int down, int up)
{
    Layout& layout = run.layout;
    Random& random = *run.random;

    layout.room_doors_index = 0;
    place_rooms(layout, random, run.settings.room_rule);
    set_start_square(layout);
    grow_maze(layout, random);
    sweep(layout);
    sweep_until_joined(layout, stub_targets(layout, down, up));
    add_exit_stubs(layout);
    add_level_link_squares(layout, down, up);
    choose_doors(layout, random);
    lay_doors(layout);
    prune_dead_ends(layout, random, run.settings.pruning_draw, run.no_twisty);
}

void build_side_linked_cell(Run& run, int m_x, int m_y, const SideLinkedPieces& pieces)
{
    run.statue_already = false;
    run.layout.room_doors_index = 0;
    if (run.cur_level == 1) {
        run.last_nesw = 0;
        run.new_nesw = 0;
    }
    begin_cell(run, m_x, m_y);
    run.layout.start_point = run.rnd(4);

    for (int e = 0; e < 4; ++e) {
        const Exit& exit = exits[e];
        pieces.place_cap(run, exit.cap_r, exit.x, exit.y, 0);
        if (neighbour_exists(run, e, m_x, m_y)) {
            pieces.place_load_doorjam(run, exit.door_r, exit.x, exit.y, 0);
            pieces.place_load_door(run, exit.door_r, exit.x, exit.y, 0, m_x, m_y);
        }
    }
    if (run.num_levels > 1)
        draw_level_link_sides(run, m_x, m_y);
    // The sides of this cell's down link and of the up link arriving here;
    // 0 for none (always 0 with one level).
    const int down = run.cur_level < run.num_levels ? run.new_nesw : 0;
    const int up = run.cur_level > 1 ? run.last_nesw : 0;

    lay_out_side_linked_cell(run, down, up);

    for (int x = 0; x < grid_size; ++x)
        for (int y = 0; y < grid_size; ++y) {
            if (run.layout.maze[x][y] > 0)
                pieces.place_corridor(run, x, y, 0);
            else if (run.layout.rooms[x][y] > 0)
                pieces.place_room(run, x, y, 0);
        }

    if (down != 0)
        pieces.write_down_link(run, down, cell_name(run, m_x, m_y, run.cur_level + 1));
    if (up != 0)
        pieces.write_up_link(run, up, cell_name(run, m_x, m_y, run.cur_level - 1));
    end_cell(run);
}

} // namespace core
