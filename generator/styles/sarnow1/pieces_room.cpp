// Dwemer hall pieces of the room squares, with their slates, machines and
// tables, and the crate heaps that stand on room squares.

#include "pieces.h"

#include "core/run.h"
#include "sarnow1_style.h"
#include "styles_shared/furnishing.h"

#include <string>

namespace sarnow1 {

namespace {

constexpr const char* hall_floor = "in_dwe_hall00_exp";
constexpr const char* hall_wall = "in_dwe_hall_wall00_exp";

void place_floor(core::Run& run, int x, int y, int z)
{
    shared::place_local(run, hall_floor, "1", {0, 0, 0, 0}, 0, x, y, z);
}

// A slate on the wall that the turn names, 1 in 2 unless -c.
void slate_roll(core::Run& run, int t, int x, int y, int z)
{
    // The option is tested first, so under -c the roll is skipped and takes nothing from the
    // random stream.
    if (!run.options.no_clutter && run.rnd(2) != 0)
        place_dwe_slate(run, t, x, y, z);
}

// A machine against the wall of a room side, chosen by rnd(3).
void place_machine(core::Run& run, int t, int x, int y, int z)
{
    switch (run.rnd(3)) {
    case 0: {
        // Rolls of 0 to 30 give offsets from -271 to -241 along the wall, so the dynamo stands to
        // one side of its middle.
        const int lx = run.rnd(31) - 271;
        shared::place_local(run, "furn_dwrv_dynamo", "1", {270, lx, 336, 44}, t, x, y, z);
        break;
    }
    case 1: {
        // Offsets run from -127 to 127, centred on the middle of the wall.
        const int lx = run.rnd(255) - 127;
        shared::place_local(run, "furn_dwrv_steam_00", "1", {270, lx, 400, 128}, t, x, y, z);
        break;
    }
    default:
        shared::place_local(run, "furn_dwrv_tranny00", "1", {90, 32, 400, 80}, t, x, y, z);
        shared::place_local(run, "furn_dwrv_tranny01", "1", {90, -64, 400, 16}, t, x, y, z);
        break;
    }
}

} // namespace

void place_dwe_slate(core::Run& run, int t, int x, int y, int z)
{
    if (run.options.no_clutter)
        return;
    const int n = run.rnd(12);
    // Two digits are always written: 7 gives in_dwe_slate07 and 11 gives in_dwe_slate11.
    const std::string id = std::string("in_dwe_slate") + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
    shared::place_local(run, id.c_str(), "1", {90, 0, 480, 1024}, t, x, y, z);
}

void Sarnow1Pieces::place_room_entry(core::Run& run, int r, int x, int y, int z) const
{
    place_floor(run, x, y, z);
    shared::place_local(run, "in_dwe_hall_enter_00", "1", {180, 0, 512, 0}, r + 270, x, y, z);
    slate_roll(run, r + 270, x, y, z);
    enqueue_pillars(run, x, y);
}

void Sarnow1Pieces::place_room_corner(core::Run& run, int r, int x, int y, int z) const
{
    place_floor(run, x, y, z);
    shared::place_local(run, hall_wall, "1", {90, 0, 512, 0}, r, x, y, z);
    // The offset (-512, 0) turned by r is the same spot as (0, 512) turned by r + 270. The two
    // slate rolls below therefore use r + 270 for this wall and r for the one above.
    shared::place_local(run, hall_wall, "1", {0, -512, 0, 0}, r, x, y, z);
    slate_roll(run, r + 270, x, y, z);
    slate_roll(run, r, x, y, z);
    enqueue_pillars(run, x, y);
}

void Sarnow1Pieces::place_room_concave_corner(core::Run& run, int /*r*/, int x, int y, int z) const
{
    // Queues no pillars, unlike the other room pieces. A corner shared with another room square
    // can still get one from that square's call.
    place_floor(run, x, y, z);
}

void Sarnow1Pieces::place_room_side(core::Run& run, int r, int x, int y, int z) const
{
    place_floor(run, x, y, z);
    shared::place_local(run, hall_wall, "1", {90, 0, 512, 0}, r + 270, x, y, z);
    slate_roll(run, r + 270, x, y, z);
    // One roll in three places a machine, on the same turn as the wall and its slate; under -c the
    // roll is not drawn.
    if (!run.options.no_clutter && run.rnd(3) == 1)
        place_machine(run, r + 270, x, y, z);
    enqueue_pillars(run, x, y);
}

void Sarnow1Pieces::place_room_center(core::Run& run, int x, int y, int z) const
{
    // The quarter turn is rolled even under -c; the table rolls further down are not.
    shared::place_local(run, hall_floor, "1", {90 * run.rnd(4), 0, 0, 0}, 0, x, y, z);
    enqueue_pillars(run, x, y);
    if (run.options.no_clutter || run.rnd(3) != 1)
        return;
    const char* which_table = run.rnd(2) == 0 ? "furn_dwrv_table00" : "furn_dwrv_table10";
    // Each roll has its own statement because C++ leaves the evaluation order of function
    // arguments open, and the rolls must come in a fixed order. Rotation runs from 86 to 94.
    const int rotation = run.rnd(9) + 86;
    const int lx = -510 - run.rnd(5);
    const int t = 90 * run.rnd(4);
    shared::place_local(run, which_table, "1", {rotation, lx, 336, 29}, t, x, y, z);
}

void Sarnow1Pieces::place_room_wonky1(core::Run& run, int x, int y, int z) const
{
    place_floor(run, x, y, z);
    enqueue_pillars(run, x, y);
}

void Sarnow1Pieces::place_room_wonky2(core::Run& run, int x, int y, int z) const
{
    place_room_wonky1(run, x, y, z);
}

void Sarnow1Pieces::clutter_mass(core::Run& run, int wx, int wy, int wz) const
{
    // Crate heaps depend on -t here; -c has no say in this method.
    if (run.options.no_treasure)
        return;
    shared::place_crate(run, {wx, wy, wz});
}

} // namespace sarnow1
