// The second Dwemer style of sarnow1: halls and corridors on a grid of 1024
// game units, pillars at the corners of every room square, and level links
// through load doors in the floor and the ceiling.
#pragma once

#include "core/run.h"
#include "core/style.h"

#include <vector>

namespace sarnow1 {

const core::StyleSettings& settings();

// What sarnow1 keeps across the cells of a run.
struct SarnowState final : core::StyleState {
    // The down link square of the level being built (-1 for none) and the up
    // link square (the down link square of the level above). They carry over
    // from one cell to the next: a cell's first level compares its draw with
    // the square drawn last for the cell before.
    int new_dx = 0, new_dy = 0;
    int last_dx = 0, last_dy = 0;

    // The pillar queue of the cell being built: world positions, each once.
    struct Pillar {
        int x, y;
        bool operator==(const Pillar&) const = default;
    };
    std::vector<Pillar> pillars;
};

SarnowState& state(core::Run& run);

// The grid square carries the up link of this level / the down link to the
// level below.
bool is_up_link_square(core::Run& run, int x, int y);
bool is_down_link_square(core::Run& run, int x, int y);

// The pillar queue.
void enqueue_one_p(core::Run& run, int x, int y);
void enqueue_pillars(core::Run& run, int xx, int yy);
void put_pillars(core::Run& run);

// Level link square of this cell and level: the previous down link square
// becomes the up link square, and a new one is drawn (dropped 2 in 3 outside
// the centre cell).
void draw_level_link_square(core::Run& run, int m_x, int m_y);
// The up link and down link lines of the cell.
void write_level_links(core::Run& run, int m_x, int m_y);

// The layout of one cell: rooms, growth, sweep, exit stubs, room doors and
// pruning that spares the level link squares.
void lay_out_cell(core::Run& run);

// The square placers the cell builder calls.
void place_corridor(core::Run& run, int xx, int yy, int zz);
void place_room(core::Run& run, int xx, int yy, int zz);

class Sarnow1Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return sarnow1::settings(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override;
};

} // namespace sarnow1
