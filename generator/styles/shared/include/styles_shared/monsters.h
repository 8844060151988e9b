// Leveled creatures: where one may stand, and the creature itself at the
// height of the calling style (Pieces::monster_roll rolls for one).
#pragma once

#include "core/cell_text.h"

namespace core {
struct Run;
}

namespace shared {

// Whether a leveled creature may stand on the grid square: not under -m, and
// only on squares 1 to 9 in both directions.
bool monster_allowed(const core::Run& run, int x, int y);

// One id of the leveled creature list at the square plus offset (game
// units), turned rnd(360); the rotation is drawn before the id.
void place_creature(core::Run& run, int x, int y, int z, core::Triple offset);

// One leveled creature at height dz above the square, where
// monster_allowed; nothing is drawn elsewhere.
void place_monster_at(core::Run& run, int x, int y, int z, int dz);

} // namespace shared
