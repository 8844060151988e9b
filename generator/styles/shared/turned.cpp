#include "styles_shared/turned.h"

#include "core/run.h"
#include "core/shapes.h"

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
    run.cell_file.reference(id, "1", {0, 0, t.rotation}, turned_position(run, t, x, y, z));
}

} // namespace shared
