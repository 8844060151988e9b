// Trapdoors between levels: a down link on a drawn square of this level and
// the up link on the same square of the level below.

#include "darrow2_style.h"

#include "core/names.h"
#include "core/run.h"

namespace darrow2 {

bool on_up_link(core::Run& run, int x, int y)
{
    const LinkState& s = links(run);
    return run.cur_level > 1 && x == s.last_dx && y == s.last_dy;
}

bool on_down_link(core::Run& run, int x, int y)
{
    const LinkState& s = links(run);
    return run.cur_level < run.num_levels && x == s.new_dx && y == s.new_dy;
}

bool on_either_link_value(core::Run& run, int x, int y)
{
    const LinkState& s = links(run);
    return (x == s.last_dx && y == s.last_dy) || (x == s.new_dx && y == s.new_dy);
}

void choose_level_links(core::Run& run, int m_x, int m_y)
{
    LinkState& s = links(run);
    s.last_dx = s.new_dx;
    s.last_dy = s.new_dy;
    // The down link never stands on the up link's square.
    while (s.new_dx == s.last_dx && s.new_dy == s.last_dy) {
        s.new_dx = run.rnd(9) + 1;
        s.new_dy = run.rnd(9) + 1;
    }
    // Only the centre cell always keeps its down link; the others 1 time in 3.
    if ((m_x != 0 || m_y != 0) && run.rnd(3) != 0) {
        s.new_dx = -1;
        s.new_dy = -1;
    }
}

void write_level_links(core::Run& run, int m_x, int m_y)
{
    const LinkState& s = links(run);
    if (run.cur_level > 1 && s.last_dx != -1) {
        const int x = run.esp_grid(s.last_dx);
        const int y = -run.esp_grid(s.last_dy);
        run.cell_file.reference("In_OM_column01", "1", {0, 0, 0}, {x, y, 256});
        const int arrival_rotation = run.rnd(4) * 90;
        run.cell_file.tel_door("in_h_trapdoor_01", "1", {0, 0, 0}, {x, y, 256}, {0, 0, arrival_rotation},
                               {x, y, 96}, core::cell_name(run, m_x, m_y, run.cur_level - 1));
    }
    if (run.cur_level < run.num_levels && s.new_dx != -1) {
        const int x = run.esp_grid(s.new_dx);
        const int y = -run.esp_grid(s.new_dy);
        const int arrival_rotation = run.rnd(4) * 90;
        run.cell_file.tel_door("Ex_MH_sewer_trapdoor_01", "1", {0, 0, 0}, {x, y, 0}, {0, 0, arrival_rotation},
                               {x, y, 96}, core::cell_name(run, m_x, m_y, run.cur_level + 1));
    }
}

} // namespace darrow2
