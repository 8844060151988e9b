// What every style's pieces keep while a cell is built, beside the style's
// own state: a style's state derives from PiecesState, and a style without
// state of its own makes a PiecesState.
#pragma once

#include "core/run.h"
#include "core/style.h"

namespace shared {

struct PiecesState : core::StyleState {
    // Set by every rug placer call that sets it (the de rugs, hossel2's rug);
    // cleared at the start of every room square.
    bool rug_placed = false;
};

inline PiecesState& pieces_state(core::Run& run) { return run.state<PiecesState>(); }

} // namespace shared
