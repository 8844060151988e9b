// The Dwemer-ruin style of kalbet2.
#pragma once

#include "core/layout.h"
#include "core/run.h"
#include "core/style.h"

namespace kalbet2 {

const core::StyleSettings& settings();

// kalbet2's state beside the core's run state.
struct Kalbet2State final : core::StyleState {
    // A machine stands on a north / south room wall of the cell being built.
    bool north_machine_already = false;
    bool south_machine_already = false;
};

Kalbet2State& state(core::Run& run);

// The trapdoors of kalbet2's level links.
extern const core::Trapdoors trapdoors;

// Rooms, maze, exit stubs, doors and pruning of one cell.
void lay_out_cell(core::Run& run);

class Kalbet2Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return kalbet2::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<Kalbet2State>(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override;
};

} // namespace kalbet2
