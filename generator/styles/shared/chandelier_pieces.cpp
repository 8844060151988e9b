/*
 * Lays the rug through the stronghold placer and writes the chandelier itself after its own chance
 * roll.
 */
#include "styles_shared/chandelier_pieces.h"

#include "core/shapes.h"

namespace shared::chandelier {

void place_imperial_rug(core::Run& run, int x, int y, int z)
{
    stronghold::lay_rug(run, x, y, z);
}

void place_chandelier(core::Run& run, int x, int y, int z, int height)
{
    if (run.options.no_clutter || run.link_squares.holds_up(x, y))
        return;
    if (run.rnd(4) != 1)
        return;
    // Offsets run from -2 to 1; dy must stay drawn before dx to keep the random sequence.
    const int dy = run.rnd(4) - 2;
    const int dx = run.rnd(4) - 2;
    const int rotation = run.rnd(360);
    run.cell.file.reference("light_com_chandelier_01", "1", {0, 0, rotation}, core::at(run, x, y, z, dx, dy, height));
}

} // namespace shared::chandelier
