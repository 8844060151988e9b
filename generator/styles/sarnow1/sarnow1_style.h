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
    // The pillar queue of the cell being built: world positions, each once.
    struct Pillar {
        int x, y;
        bool operator==(const Pillar&) const = default;
    };
    std::vector<Pillar> pillars;
};

SarnowState& state(core::Run& run);

// The pillar queue.
void enqueue_one_p(core::Run& run, int x, int y);
void enqueue_pillars(core::Run& run, int xx, int yy);
void put_pillars(core::Run& run);

// The trapdoors of sarnow1's level links: the up door under the ceiling
// with a pillar above it, the down door in the floor, each with a light.
extern const core::Trapdoors trapdoors;

// The layout of one cell: rooms, growth, sweep, exit stubs, room doors and
// pruning that spares the level link squares.
void lay_out_cell(core::Run& run);

// The square placers the cell builder calls.
void place_corridor(core::Run& run, int xx, int yy, int zz);
void place_room(core::Run& run, int xx, int yy, int zz);

class Sarnow1Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return sarnow1::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<SarnowState>(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override;
};

} // namespace sarnow1
