#include "core/assembly.h"

#include "core/cell.h"
#include "core/layout.h"
#include "core/names.h"
#include "core/run.h"
#include "core/style.h"

namespace core {

namespace {

// The square outside the grid edge of each exit, north, east, south, west.
constexpr Square exit_squares[4] = {{5, -1}, {11, 5}, {5, 11}, {-1, 5}};

// The sides of the cell's down link and of the up link arriving here; 0 for
// none (always 0 with one level).
int down_side(const Run& run) { return run.cell.level < run.options.num_levels ? run.new_nesw : 0; }
int up_side(const Run& run) { return run.cell.level > 1 ? run.last_nesw : 0; }

void draw_level_links(Run& run, int m_x, int m_y, const CellPlan& plan, LinkDraw at)
{
    if (plan.link_draw != at || run.options.num_levels <= 1)
        return;
    if (plan.links == LinkKind::side)
        draw_level_link_sides(run, m_x, m_y);
    else
        draw_link_squares(run, m_x, m_y);
}

std::vector<Square> sweep_targets(const Run& run, const CellPlan& plan)
{
    if (plan.links == LinkKind::side)
        return stub_targets(run.cell.layout, down_side(run), up_side(run));
    return link_targets(run);
}

KeepSquare kept_squares(const Run& run, const CellPlan& plan)
{
    if (plan.links == LinkKind::side)
        return {};
    return [&run](int x, int y) { return is_link_square(run, x, y); };
}

void place_squares(Run& run, const CellPieces& pieces)
{
    for (int x = 0; x < grid_size; ++x)
        for (int y = 0; y < grid_size; ++y) {
            if (run.cell.layout.maze[x][y] > 0)
                pieces.place_corridor(run, x, y, 0);
            else if (run.cell.layout.rooms[x][y] > 0)
                pieces.place_room(run, x, y, 0);
        }
}

void write_level_links(Run& run, int m_x, int m_y, const CellPlan& plan, const CellPieces& pieces)
{
    if (plan.links == LinkKind::square) {
        write_trapdoors(run, m_x, m_y, *plan.trapdoors);
        return;
    }
    if (const int down = down_side(run))
        pieces.write_down_link(run, down, cell_name(run, m_x, m_y, run.cell.level + 1));
    if (const int up = up_side(run))
        pieces.write_up_link(run, up, cell_name(run, m_x, m_y, run.cell.level - 1));
}

} // namespace

void place_exits(Run& run, int m_x, int m_y, const CellPlan& plan, const CellPieces& pieces)
{
    for (int e = 0; e < 4; ++e) {
        const ExitRotations& r = plan.exits[static_cast<std::size_t>(e)];
        const Square at = exit_squares[e];
        const bool neighbour = neighbour_exists(run, e, m_x, m_y);
        if (!neighbour || plan.exit_pieces == ExitPieces::cap_always)
            pieces.place_cap(run, r.cap, at.x, at.y, 0);
        else
            pieces.place_straight(run, r.straight, at.x, at.y, 0);
        if (neighbour) {
            pieces.place_load_doorjam(run, r.jamb, at.x, at.y, 0);
            pieces.place_load_door(run, r.door, at.x, at.y, 0, m_x, m_y);
        }
    }
}

void lay_out_cell(Run& run, int m_x, int m_y, const CellPlan& plan)
{
    Layout& layout = run.cell.layout;
    common::Random& random = *run.random;

    place_rooms(layout, random, run.settings.room_rule);
    draw_level_links(run, m_x, m_y, plan, LinkDraw::after_place_rooms);
    set_start_square(layout);
    grow_maze(layout, random);
    sweep(layout);
    draw_level_links(run, m_x, m_y, plan, LinkDraw::after_sweep);
    // Neither the sweeps nor the stubs draw: the inner squares of the exit
    // stubs and of the level links are joined to the maze before the stubs
    // are laid, so that no load door opens onto a lone stub and no level
    // link stands in solid rock.
    sweep_until_joined(layout, sweep_targets(run, plan));
    add_exit_stubs(layout);
    if (plan.links == LinkKind::side)
        add_level_link_squares(layout, down_side(run), up_side(run));
    choose_doors(layout, random);
    lay_doors(layout);
    prune_dead_ends(layout, random, run.settings.pruning_draw, run.options.no_twisty, kept_squares(run, plan));
}

void build_cell(Run& run, int m_x, int m_y, const CellPlan& plan, const CellPieces& pieces)
{
    const int level = run.cell.level;
    run.cell = CellBuild{};
    run.cell.level = level;
    // Each cell's levels are built one after another; its first level starts
    // without side links.
    if (plan.links == LinkKind::side && run.cell.level == 1) {
        run.last_nesw = 0;
        run.new_nesw = 0;
    }
    run.state<StyleState>().start_cell();
    begin_cell(run, m_x, m_y);
    run.cell.layout.start_point = run.rnd(4);
    place_exits(run, m_x, m_y, plan, pieces);
    draw_level_links(run, m_x, m_y, plan, LinkDraw::before_layout);
    lay_out_cell(run, m_x, m_y, plan);
    place_squares(run, pieces);
    write_level_links(run, m_x, m_y, plan, pieces);
    pieces.finish_cell(run);
    end_cell(run);
}

void Style::build_cell(Run& run, int m_x, int m_y) const
{
    core::build_cell(run, m_x, m_y, plan(), pieces());
}

} // namespace core
