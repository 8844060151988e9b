// The de rugs: vorrin4's rug, a little or a big one (darrow2 lays it too),
// and the little rug alone at the height a style gives (hossel2, ravlin7,
// ostrel1, penwick1).
#pragma once

namespace core {
struct Run;
}

namespace shared {

// Sets the pieces state's rug_placed, then rnd(2): 0 a little rug at the
// square's height, else a big rug.
void place_de_rug(core::Run& run, int x, int y, int z);

// "furn_de_rug_01" (rnd(3) = 0) or "furn_de_rug_02" at height dz; nothing
// is drawn or written under -c. True when it was written.
bool place_little_rug(core::Run& run, int x, int y, int z, int dz);

// "furn_de_rug_big_0N", N = 1 + rnd(9), at height -2; nothing under -c.
void place_big_rug(core::Run& run, int x, int y, int z);

} // namespace shared
