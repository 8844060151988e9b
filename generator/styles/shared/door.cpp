#include "styles_shared/door.h"

#include "core/run.h"
#include "styles_shared/turned.h"

namespace shared {

namespace {

// Per r = 0, 90, 180, 270. The offsets of opposite sides are not mirror
// images (130 on one side, 126 on the other): they fit the door frame.
constexpr TurnedRows door_places = {
    {0, -130, 60, -32},
    {90, 60, 130, -32},
    {0, 126, 60, -32},
    {90, 60, -126, -32},
};

} // namespace

void place_impsmall_door(core::Run& run, int r, int x, int y, int z)
{
    place_turned(run, "in_impsmall_door_01", door_places, r, x, y, z);
}

} // namespace shared
