// The common tapestry that ravlin7, ostrel1 and penwick1 hang on their
// walls, each at its own depth and height.
#pragma once

namespace core {
struct Run;
}

namespace shared {

// A tapestry "furn_com_tapestry_0N" (rnd(7); 04 three times as often) on
// the wall that r names: the local offset {180, 0, depth, height} turned by
// (r + 180) mod 360. Nothing is drawn or written under -c.
void place_com_tapestry(core::Run& run, int r, int x, int y, int z, int depth, int height);

} // namespace shared
