// Furnishing that several styles place the same way.
#pragma once

#include "core/cell_text.h"

namespace core {
struct Run;
}

namespace shared {

// A crate from the crate list at base + (dx, dy, 32), turned rnd(360); the
// jitter dy, then dx (each rnd(20) - 10), then the rotation, then the id are
// drawn. Then rnd(3) = 2 (1 in 3) puts one thing on top (place_on_crate).
void place_crate(core::Run& run, core::Triple base);

// What lies on a crate, chosen by rnd(4): a second crate ("1", at base +
// (jitter, jitter, 96)), a small chest ("0.8", base + (0, 0, 68)), one of
// five candles ("0.8", base + (0, 0, 81)) or a bag ("0.8", base + (jitter,
// jitter, 82)). A list object draws its jitter (dy, then dx, each rnd(10) -
// 5), its rotation rnd(360), then its id; the candle draws its id first.
void place_on_crate(core::Run& run, core::Triple base);

} // namespace shared
