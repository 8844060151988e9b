// The Dwemer-ruin style of kalbet2.
#pragma once

#include "core/layout.h"
#include "core/run.h"
#include "core/style.h"

namespace kalbet2 {

const core::StyleSettings& settings();

// kalbet2's state beside the core's run state.
struct Kalbet2State final : core::StyleState {
    // The level link squares: the down link square drawn for this level and
    // the one drawn for the level above (the up link square). (-1, -1) when
    // the draw was dropped. They live across cells: at level 1 of a cell
    // last_* hold the last draw of the cell built before.
    int new_dx = 0;
    int new_dy = 0;
    int last_dx = 0;
    int last_dy = 0;
    // A machine stands on a north / south room wall of the cell being built.
    bool north_machine_already = false;
    bool south_machine_already = false;
};

Kalbet2State& state(core::Run& run);

// The square is (last_dx, last_dy) or (new_dx, new_dy), whatever the level.
bool is_link_square(core::Run& run, int x, int y);
// The square is this level's up link square (above level 1) or its down
// link square (below the last level).
bool is_live_link_square(core::Run& run, int x, int y);

// Draws this level's level link squares (only with several levels).
void draw_level_link_squares(core::Run& run, int m_x, int m_y);
// Rooms, maze, exit stubs, doors and pruning of one cell.
void lay_out_cell(core::Run& run);
// The trapdoors of the up link and then the down link.
void write_level_links(core::Run& run, int m_x, int m_y);

class Kalbet2Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return kalbet2::settings(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override;
};

} // namespace kalbet2
