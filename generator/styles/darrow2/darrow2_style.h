// The style of darrow2: halls of the game's In_OM_ pieces, straight halls in
// front of the load doors and trapdoors between levels on a drawn square.
#pragma once

#include "core/run.h"
#include "core/style.h"

#include <string>
#include <vector>

namespace darrow2 {

const core::StyleSettings& settings();

class Darrow2Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return darrow2::settings(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override;
};

// The level link squares. They live for the whole run and are never reset:
// they carry over from level to level and from the last level of one cell to
// the first level of the next.
struct LinkState final : core::StyleState {
    int new_dx = 0, new_dy = 0;   // down link square of the level being built; -1, -1 for none
    int last_dx = 0, last_dy = 0; // up link square: the level above's down link square
};

inline LinkState& links(core::Run& run)
{
    return run.state<LinkState>();
}

// The up link square of the level being built (there is none on the first level).
bool on_up_link(core::Run& run, int x, int y);
// The down link square of the level being built (there is none on the last level).
bool on_down_link(core::Run& run, int x, int y);
// Either link square, as the values stand, whatever the level.
bool on_either_link_value(core::Run& run, int x, int y);

// Draws the link squares of the level being built (several levels only).
void choose_level_links(core::Run& run, int m_x, int m_y);
// The trapdoor lines of the level being built: up link, then down link.
void write_level_links(core::Run& run, int m_x, int m_y);

} // namespace darrow2
