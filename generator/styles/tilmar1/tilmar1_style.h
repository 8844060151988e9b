// The Sotha Sil halls style of tilmar1.
#pragma once

#include "core/assembly.h"
#include "core/run.h"
#include "core/style.h"
#include "pieces.h"

#include <string>
#include <vector>

namespace tilmar1 {

const core::StyleSettings& settings();

// The cell plan: a straight piece along its exit's axis or an end cap, and
// ramps on a side drawn after the first sweep.
extern const core::CellPlan plan;

class Tilmar1Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return tilmar1::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<shared::PiecesState>(); }
    const core::CellPlan& plan() const override { return tilmar1::plan; }
    const core::CellPieces& pieces() const override { return tilmar1::pieces(); }
};

} // namespace tilmar1
