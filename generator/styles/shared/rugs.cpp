/*
 * Lays a little or big rug with a random turn and a slight shift, and records that a rug was
 * tried.
 */
#include "styles_shared/rugs.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/pieces_state.h"

#include <string>

namespace shared {

namespace {

// 02 is listed twice, so it comes up two times in three.
constexpr const char* little_rugs[] = {"furn_de_rug_01", "furn_de_rug_02", "furn_de_rug_02"};

// Rotation, a small turn 3 times in 10, and the jitter dy then dx; then the
// rug's line.
void lay_rug(core::Run& run, const std::string& id, int x, int y, int z, int dz)
{
    int rotation = run.rnd(4) * 90;
    // The extra turn runs from -4 to 3, so the written rotation can be negative: 0 - 4 = -4.
    if (run.rnd(10) > 6)
        rotation += run.rnd(8) - 4;
    // Separate statements fix the draw order; inside the call's arguments it would be unspecified.
    const int dy = run.rnd(8) - 4;
    const int dx = run.rnd(8) - 4;
    run.cell.file.reference(id, "1", {0, 0, rotation}, core::at(run, x, y, z, dx, dy, dz));
}

} // namespace

void place_de_rug(core::Run& run, int x, int y, int z)
{
    // Set before the no_clutter tests, so it holds even when no rug is written.
    pieces_state(run).rug_placed = true;
    if (run.rnd(2) == 0)
        place_little_rug(run, x, y, z, 0);
    else
        place_big_rug(run, x, y, z);
}

bool place_little_rug(core::Run& run, int x, int y, int z, int dz)
{
    if (run.options.no_clutter)
        return false;
    const std::string id = little_rugs[run.rnd(3)];
    lay_rug(run, id, x, y, z, dz);
    return true;
}

void place_big_rug(core::Run& run, int x, int y, int z)
{
    if (run.options.no_clutter)
        return;
    const std::string id = "furn_de_rug_big_0" + std::string(1, static_cast<char>('1' + run.rnd(9)));
    lay_rug(run, id, x, y, z, -2);
}

} // namespace shared
