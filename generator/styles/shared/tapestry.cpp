#include "styles_shared/tapestry.h"

#include "core/local_offset.h"
#include "core/run.h"

namespace shared {

namespace {

constexpr const char* tapestries[] = {"furn_com_tapestry_01", "furn_com_tapestry_02", "furn_com_tapestry_03",
                                      "furn_com_tapestry_05", "furn_com_tapestry_04", "furn_com_tapestry_04",
                                      "furn_com_tapestry_04"};

} // namespace

void place_com_tapestry(core::Run& run, int r, int x, int y, int z, int depth, int height)
{
    if (run.no_clutter)
        return;
    const char* which_tapestry = tapestries[run.rnd(7)];
    int local[4] = {180, 0, depth, height};
    core::RTRT(local, (r + 180) % 360, run.esp_grid(x), -run.esp_grid(y), run.esp_grid(z));
    run.cell_file.reference(which_tapestry, "1", {0, 0, local[0]}, {local[1], local[2], local[3]});
}

} // namespace shared
