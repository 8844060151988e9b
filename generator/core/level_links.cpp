/*
 * Draws where the levels of a cell connect and writes the trapdoors there. A link is either a side
 * of the cell or a free square inside it. Both draws first move the previous down link into the
 * place of the up link, so they have to run once per level, from the top down, for two levels to
 * meet.
 */
#include "core/level_links.h"

#include "core/names.h"
#include "core/run.h"

#include <string>

namespace core {

void draw_level_link_sides(Run& run, int m_x, int m_y)
{
    run.last_nesw = run.new_nesw;
    // Adding 0 to 2 before the wrap keeps the new side different from the last: after side 2 the
    // sum is 2 to 4 and the result 3, 4 or 1.
    if (run.cell.level < run.options.num_levels)
        run.new_nesw = (run.rnd(3) + run.last_nesw) % 4 + 1;
    else
        run.new_nesw = 0;
    // Off the centre row and column a down link is kept 1 time in 3.
    if (m_x != 0 && m_y != 0 && run.rnd(3) != 0)
        run.new_nesw = 0;
}

bool is_up_link_square(const Run& run, int x, int y)
{
    // draw_link_squares fills the up square on level 1 too, from whatever was drawn before, so the
    // level has to be tested as well.
    return run.cell.level > 1 && run.link_squares.holds_up(x, y);
}

bool is_down_link_square(const Run& run, int x, int y)
{
    return run.cell.level < run.options.num_levels && run.link_squares.holds_down(x, y);
}

bool is_link_square(const Run& run, int x, int y)
{
    return is_up_link_square(run, x, y) || is_down_link_square(run, x, y);
}

void draw_link_squares(Run& run, int m_x, int m_y)
{
    LinkSquares& s = run.link_squares;
    s.last_dx = s.new_dx;
    s.last_dy = s.new_dy;
    // Redrawn while it falls on the up link, so that one square need not hold both trapdoors.
    // Afterwards -1 stands for no link.
    do {
        s.new_dx = run.rnd(9) + 1;
        s.new_dy = run.rnd(9) + 1;
    } while (s.holds_up(s.new_dx, s.new_dy));
    if (!(m_x == 0 && m_y == 0) && run.rnd(3) != 0)
        s.new_dx = s.new_dy = -1;
}

std::vector<Square> link_targets(const Run& run)
{
    std::vector<Square> targets = stub_targets(run.cell.layout, 0, 0);
    const LinkSquares& s = run.link_squares;
    if (run.cell.level > 1 && s.last_dx != -1)
        targets.push_back({s.last_dx, s.last_dy});
    if (run.cell.level < run.options.num_levels && s.new_dx != -1)
        targets.push_back({s.new_dx, s.new_dy});
    return targets;
}

namespace {

void write_pieces(Run& run, const std::vector<LinkPiece>& pieces, int X, int Y)
{
    for (const LinkPiece& p : pieces)
        if (!(p.clutter && run.options.no_clutter))
            run.cell.file.reference(p.id, p.scale, p.rot, {X, Y, p.z});
}

void write_trapdoor(Run& run, const Trapdoor& t, int x, int y, const std::string& destination)
{
    const int X = run.esp_grid(x), Y = -run.esp_grid(y);
    write_pieces(run, t.before, X, Y);
    // The arrival turn is drawn before the door's own turn, and the latter only when drawn_turn is
    // set; another order would change the result for a given seed.
    const int arrival = 90 * run.rnd(4);
    Triple rot = t.rot;
    if (t.drawn_turn)
        rot.z += 90 * run.rnd(4);
    // Arrival reuses this level's X and Y because the matching trapdoor stands on the same square
    // of the other level.
    run.cell.file.tel_door(t.id, t.scale, rot, {X, Y, t.z}, {0, 0, arrival}, {X, Y, t.arrival_z}, destination);
    write_pieces(run, t.after, X, Y);
}

} // namespace

void write_trapdoors(Run& run, int m_x, int m_y, const Trapdoors& trapdoors)
{
    const LinkSquares& s = run.link_squares;
    if (run.cell.level > 1 && s.last_dx != -1)
        write_trapdoor(run, trapdoors.up, s.last_dx, s.last_dy, cell_name(run, m_x, m_y, run.cell.level - 1));
    if (run.cell.level < run.options.num_levels && s.new_dx != -1)
        write_trapdoor(run, trapdoors.down, s.new_dx, s.new_dy, cell_name(run, m_x, m_y, run.cell.level + 1));
}

} // namespace core
