// The Daedric-ruin style of vorrin4.
#pragma once

#include "core/assembly.h"
#include "core/style.h"
#include "pieces.h"

#include <memory>

namespace vorrin4 {

const core::StyleSettings& settings();

// vorrin4's state of the cell being built.
struct Vorrin4State final : shared::PiecesState {
    bool statue_already = false; // at most one shrine per cell
    void start_cell() override { statue_already = false; }
};

Vorrin4State& state(core::Run& run);

// The cell plan: an end cap at every exit, and level links on a side drawn
// before the layout.
extern const core::CellPlan plan;

class Vorrin4Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return vorrin4::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<Vorrin4State>(); }
    const core::CellPlan& plan() const override { return vorrin4::plan; }
    const core::CellPieces& pieces() const override { return vorrin4::pieces(); }
};

} // namespace vorrin4
