// The Daedric-ruin style of vorrin4.
#pragma once

#include "core/assembly.h"
#include "core/style.h"
#include "pieces.h"

namespace vorrin4 {

const core::StyleSettings& settings();

// The cell plan: an end cap at every exit, and level links on a side drawn
// before the layout.
extern const core::CellPlan plan;

class Vorrin4Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return vorrin4::settings(); }
    const core::CellPlan& plan() const override { return vorrin4::plan; }
    const core::CellPieces& pieces() const override { return vorrin4::pieces(); }
};

} // namespace vorrin4
