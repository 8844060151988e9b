// Leveled creatures: the monster roll that follows a piece, and the creature
// itself at the height of the calling style.
#pragma once

#include "core/cell_text.h"
#include "styles_shared/placers.h"

namespace shared {

// rnd(12) equal to 3 (1 in 12): the style's place_monster on the square.
void monster_roll(core::Run& run, int x, int y, int z, SquarePlacer place_monster);

// Whether a leveled creature may stand on the grid square: not under -m, and
// only on squares 1 to 9 in both directions.
bool monster_allowed(const core::Run& run, int x, int y);

// One id of the leveled creature list at the square plus offset (game
// units), turned rnd(360); the rotation is drawn before the id.
void place_creature(core::Run& run, int x, int y, int z, core::Triple offset);

// One leveled creature at height dz above the square, where
// monster_allowed; nothing is drawn elsewhere.
void place_monster(core::Run& run, int x, int y, int z, int dz);

} // namespace shared
