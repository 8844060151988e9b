/*
 * Turns objects with their piece and moves them to a grid square, either by picking a ready row
 * for the rotation argument or by computing the turn of a local offset. Both ways end in one
 * reference line in the cell file.
 */
#include "styles_shared/turned.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/local_offset.h"

namespace shared {

const Turned& turned_row(const TurnedRows& rows, int r)
{
    return rows[core::turn_row(r)];
}

core::Triple turned_position(const core::Run& run, const Turned& t, int x, int y, int z)
{
    return core::at(run, x, y, z, t.dx, t.dy, t.dz);
}

void place_turned(core::Run& run, const char* id, const TurnedRows& rows, int r, int x, int y, int z)
{
    const Turned& t = turned_row(rows, r);
    run.cell.file.reference(id, "1", {0, 0, t.rotation}, turned_position(run, t, x, y, z));
}

int turn(int t)
{
    // The remainder keeps the sign of t, so 360 is added: -90 gives 270, and 450 gives 90.
    return (t % 360 + 360) % 360;
}

Placed turn_local(const core::Run& run, Local local, int t, int x, int y, int z)
{
    // Overwrites this function's own copy of local with the final rotation and position; grid y is
    // negated for the world.
    RTRT(local.data(), turn(t), run.esp_grid(x), -run.esp_grid(y), run.esp_grid(z));
    return {{0, 0, local[0]}, {local[1], local[2], local[3]}};
}

void place_local(core::Run& run, const char* id, const char* scale, Local local, int t, int x, int y, int z)
{
    const Placed p = turn_local(run, local, t, x, y, z);
    run.cell.file.reference(id, scale, p.rot, p.pos);
}

} // namespace shared
