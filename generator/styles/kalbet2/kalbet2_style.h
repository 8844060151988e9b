// The Dwemer-ruin style of kalbet2.
#pragma once

#include "core/assembly.h"
#include "core/run.h"
#include "core/style.h"
#include "pieces.h"

#include <memory>

namespace kalbet2 {

const core::StyleSettings& settings();

// kalbet2's state beside the core's run state.
struct Kalbet2State final : shared::PiecesState {
    // A machine stands on a north / south room wall of the cell being built.
    bool north_machine_already = false;
    bool south_machine_already = false;

    void start_cell() override { north_machine_already = south_machine_already = false; }
};

Kalbet2State& state(core::Run& run);

// The trapdoors of kalbet2's level links.
extern const core::Trapdoors trapdoors;

// The cell plan: a straight piece or an end cap turned with its exit, and
// trapdoors on a square drawn before the layout.
extern const core::CellPlan plan;

class Kalbet2Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return kalbet2::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<Kalbet2State>(); }
    const core::CellPlan& plan() const override { return kalbet2::plan; }
    const core::CellPieces& pieces() const override { return kalbet2::pieces(); }
};

} // namespace kalbet2
