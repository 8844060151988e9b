/*
 * Supplies what the core asks of this style: its settings, its cell plan, the doors between levels
 * and the single pieces object. Room pieces call enqueue_pillars as their squares are placed,
 * which gathers the corners in the SarnowState held by the run. finish_cell then writes the
 * gathered pillars, so it has to run after the last room square. The queue is emptied by
 * SarnowState::start_cell and not by the writing, so a new cell must pass through start_cell or it
 * would repeat the pillars of the one before.
 */
#include "sarnow1_style.h"

#include "pieces.h"

#include <algorithm>

namespace sarnow1 {

const core::StyleSettings& settings()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const core::StyleSettings s{
        .program = "sarnow1",
        .banner = "Sarnow by Ferrow",
        .ini_file = "sarnow.ini",
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n",
                 {"in_tomb_all_lev+0", "in_dwe_all_lev+0", "in_dwe_all_lev+0", "in_dwe_all_tribunal",
                  "in_dwe_all_tribunal"}},
                {"[crate]", "parse_crate", "memory failure in parse_crate\n",
                 {"crate_bandit_01", "crate_Smuggler_01", "crate_01_random_pos", "crate_01_random_pos",
                  "crate_02_random_pos", "crate_02_random_pos"}},
                {"[bag]", "parse_bag", "memory failure in parse_bag\n",
                 {"com_sack_02_pos", "Com_Sack_02_Ingred", "com_sack_02_chpfood3"}},
                {"[small_chest]", "parse_small_chest", "memory failure in parse_small_chest\n",
                 {"chest_small_02_misc01"}},
                {"[desk]", "parse_desk", "memory failure in parse_desk\n", {"dwrv_desk00"}},
                {"[drawers]", "parse_drawers", "memory failure in parse_drawers\n", {"dwrv_drawers00"}},
            },
        .default_bat_file = "try.bat",
        .default_list_file = "list.txt",
        .random = common::RandomFamily::thrash_generator,
        .stems = core::StemForm::newer,
        .max_levels = 1000,
        .grid_unit = 1024,
        .room_rule = core::RoomRule::free,
        .pruning_draw = 5,
        .ini_error_warning = "nonfatal warning: error parsing sarnow.ini file\n",
        .joiner_line_error = "error writing last mendle to bat file\n",
        // The west load door:
        // tel_door_ref "door_dwrv_load00" 1 <0 0 270> <-1568 -5120 112> <0 0 270> <11520 -5120 128> ""
        .longest_load_door_line_without_name = 92,
        // An up link door on square (9, 9) arriving turned by 270:
        // tel_door_ref "door_dwrv_loadup00" 1 <0 180 0> <9216 -9216 240> <0 0 270> <9216 -9216 128> ""
        .longest_link_door_line_without_name = 92,
    };
    return s;
}

SarnowState& state(core::Run& run)
{
    return run.state<SarnowState>();
}

// ---------------------------------------------------------------------------
// Pillars.

void enqueue_one_p(core::Run& run, int x, int y)
{
    std::vector<SarnowState::Pillar>& queue = state(run).pillars;
    const SarnowState::Pillar p{x, y};
    // Neighbouring squares share corners, so a position already queued is skipped and keeps its
    // first place, which fixes the order of writing. The search is linear.
    if (std::find(queue.begin(), queue.end(), p) == queue.end())
        queue.push_back(p);
}

void enqueue_pillars(core::Run& run, int xx, int yy)
{
    const int X = run.esp_grid(xx);
    // Grid rows count southward while world y grows northward, hence the minus sign. Square (4, 6)
    // has its centre at (4096, -6144), and its first corner is (3584, -6656).
    const int W = -run.esp_grid(yy);
    enqueue_one_p(run, X - 512, W - 512);
    enqueue_one_p(run, X + 512, W - 512);
    enqueue_one_p(run, X - 512, W + 512);
    enqueue_one_p(run, X + 512, W + 512);
}

void put_pillars(core::Run& run)
{
    const std::vector<SarnowState::Pillar>& queue = state(run).pillars;
    // Walks the queue backwards, so the corner queued last is written first. The order of the
    // lines in the cell file depends on this.
    for (auto p = queue.rbegin(); p != queue.rend(); ++p)
        run.cell.file.reference("in_dwe_pillar00_exp", "1", {0, 0, 0}, {p->x, p->y, 0});
}

// ---------------------------------------------------------------------------
// Level links.

const core::Trapdoors trapdoors{
    {"door_dwrv_loadup00", "1", {0, 180, 0}, false, 240, 128, {},
     {{"in_dwe_pill_bk00", "2", {0, 180, 0}, 912},
      {"in_dwe_pillar00_exp", "1", {0, 0, 0}, 752},
      {"dwe_pulse_Bamz", "1", {0, 0, 0}, 128, true}}},
    {"door_dwrv_loaddown00", "1", {0, 0, 0}, false, 8, 160, {}, {{"dwe_pulse_Bamz", "1", {0, 0, 0}, 129, true}}},
};

// ---------------------------------------------------------------------------
// The cell.

const core::CellPlan plan{{{
                              {0, 0, 90, 0},      // north
                              {90, 90, 180, 90},  // east
                              {0, 180, 270, 180}, // south
                              {90, 270, 0, 270},  // west
                          }},
                          core::ExitPieces::straight_or_cap,
                          core::LinkKind::square,
                          core::LinkDraw::before_layout,
                          &trapdoors};

void Sarnow1Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    place_load_door(run, r, x, y, z, m_x, m_y, run.options.dungeon_size);
}

void Sarnow1Pieces::finish_cell(core::Run& run) const
{
    // The pillars can be written only now, when every room square has had its chance to queue its
    // corners.
    put_pillars(run);
}

const Sarnow1Pieces& pieces()
{
    static const Sarnow1Pieces pieces;
    return pieces;
}

} // namespace sarnow1
