// The second Dwemer style of sarnow1: halls and corridors on a grid of 1024
// game units, pillars at the corners of every room square, and level links
// through load doors in the floor and the ceiling.
#pragma once

#include "core/assembly.h"
#include "core/run.h"
#include "core/style.h"
#include "pieces.h"

#include <memory>
#include <vector>

namespace sarnow1 {

const core::StyleSettings& settings();

// What sarnow1 keeps across the cells of a run.
struct SarnowState final : shared::PiecesState {
    // The pillar queue of the cell being built: world positions, each once.
    struct Pillar {
        int x, y;
        bool operator==(const Pillar&) const = default;
    };
    std::vector<Pillar> pillars;

    void start_cell() override { pillars.clear(); }
};

SarnowState& state(core::Run& run);

// The pillar queue.
void enqueue_one_p(core::Run& run, int x, int y);
void enqueue_pillars(core::Run& run, int xx, int yy);
void put_pillars(core::Run& run);

// The trapdoors of sarnow1's level links: the up door under the ceiling
// with a pillar above it, the down door in the floor, each with a light.
extern const core::Trapdoors trapdoors;

// The cell plan: a straight piece along its exit's axis or an end cap, the
// jamb group turned with the exit, and level links on a square drawn before
// the layout.
extern const core::CellPlan plan;

class Sarnow1Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return sarnow1::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<SarnowState>(); }
    const core::CellPlan& plan() const override { return sarnow1::plan; }
    const core::CellPieces& pieces() const override { return sarnow1::pieces(); }
};

} // namespace sarnow1
