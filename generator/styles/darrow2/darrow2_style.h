// The style of darrow2: halls of the game's In_OM_ pieces, straight halls in
// front of the load doors and trapdoors between levels on a drawn square.
#pragma once

#include "core/assembly.h"
#include "core/run.h"
#include "core/style.h"
#include "pieces.h"

#include <string>
#include <vector>

namespace darrow2 {

const core::StyleSettings& settings();

// The cell plan: a straight hall or an end cap turned with its exit, and
// trapdoors on a square drawn right after the rooms are placed.
extern const core::CellPlan plan;

class Darrow2Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return darrow2::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<shared::PiecesState>(); }
    const core::CellPlan& plan() const override { return darrow2::plan; }
    const core::CellPieces& pieces() const override { return darrow2::pieces(); }
};

// The trapdoors of darrow2's level links: a column stands on the up link's
// trapdoor, in the ceiling.
extern const core::Trapdoors trapdoors;

} // namespace darrow2
