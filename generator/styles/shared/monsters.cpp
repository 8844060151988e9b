/*
 * Decides whether a square may hold a monster and writes a randomly turned creature there.
 */
#include "styles_shared/monsters.h"

#include "core/run.h"
#include "core/shapes.h"

#include <string>

namespace shared {

namespace {

bool inside_grid_body(int v)
{
    // Squares 0 and 10 fail this test, 1 and 9 pass.
    return v >= 1 && v <= 9;
}

} // namespace

bool monster_allowed(const core::Run& run, int x, int y)
{
    return inside_grid_body(x) && inside_grid_body(y) && !run.options.no_monsters;
}

void place_creature(core::Run& run, int x, int y, int z, core::Triple offset)
{
    // Drawn before the pick; swapping them would change what a given random sequence yields.
    const int rotation = run.rnd(360);
    const std::string& id = run.pick("leveled_creature");
    run.cell.file.reference(id, "1", {0, 0, rotation}, core::at(run, x, y, z, offset.x, offset.y, offset.z));
}

void place_monster_at(core::Run& run, int x, int y, int z, int dz)
{
    if (monster_allowed(run, x, y))
        place_creature(run, x, y, z, {0, 0, dz});
}

} // namespace shared
