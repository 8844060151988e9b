#include "styles_shared/door.h"

#include "core/run.h"
#include "core/shapes.h"

namespace shared {

namespace {
struct DoorPlace {
    int rotation;
    int dx, dy, dz;
};
// Per r = 0, 90, 180, 270. The offsets of opposite sides are not mirror
// images (130 on one side, 126 on the other): they fit the door frame.
constexpr DoorPlace door_places[4] = {
    {0, -130, 60, -32},
    {90, 60, 130, -32},
    {0, 126, 60, -32},
    {90, 60, -126, -32},
};
} // namespace

void place_door(core::Run& run, int r, int x, int y, int z)
{
    const DoorPlace& d = door_places[core::turn_row(r)];
    run.cell_file.reference("in_impsmall_door_01", "1", {0, 0, d.rotation}, core::at(run, x, y, z, d.dx, d.dy, d.dz));
}

} // namespace shared
