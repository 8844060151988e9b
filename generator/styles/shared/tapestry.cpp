/*
 * Hangs a randomly chosen tapestry on a wall, at the depth and height the caller gives.
 */
#include "styles_shared/tapestry.h"

#include "core/run.h"
#include "styles_shared/turned.h"

namespace shared {

namespace {

constexpr const char* tapestries[] = {"furn_com_tapestry_01", "furn_com_tapestry_02", "furn_com_tapestry_03",
                                      "furn_com_tapestry_05", "furn_com_tapestry_04", "furn_com_tapestry_04",
                                      "furn_com_tapestry_04"};

} // namespace

void place_com_tapestry(core::Run& run, int r, int x, int y, int z, int depth, int height)
{
    // Leaves before the draw, so no_clutter also shifts the later random sequence.
    if (run.options.no_clutter)
        return;
    const char* which_tapestry = tapestries[run.rnd(7)];
    // r = 270 gives 450, which must be reduced to 90 because RTRT turns only by 90, 180 and 270.
    place_local(run, which_tapestry, "1", {180, 0, depth, height}, r + 180, x, y, z);
}

} // namespace shared
