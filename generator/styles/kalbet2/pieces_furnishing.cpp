// Neon lights, the ruin sound, leveled creatures, machines on north and south
// room walls, wall and corner clutter, and barrels.

#include "pieces.h"

#include "core/run.h"
#include "kalbet2_style.h"
#include "styles_shared/monsters.h"

namespace kalbet2 {

namespace {

struct Placed {
    const char* id;
    int rot, dx, dy, dz;
};

// By rnd(3).
constexpr Placed north_machines[] = {
    {"furn_dwrv_beltdrive", 90, 0, 16, -9},
    {"furn_dwrv_steam_00", 270, 0, 16, 6},
    {"furn_dwrv_dynamo", 270, -272, -48, -80},
};
// The belt drive and the steam piece sit 16 units lower in y than on the north wall, and the steam
// piece is turned by 180; the dynamo keeps its rotation.
constexpr Placed south_machines[] = {
    {"furn_dwrv_beltdrive", 90, 0, 0, -9},
    {"furn_dwrv_steam_00", 90, 0, 0, 6},
    {"furn_dwrv_dynamo", 270, -272, 16, -80},
};

// Places a machine only while the caller's flag is false; north and south walls each pass their
// own flag, which is set only when a machine is really placed. The refusals come before the draw,
// so a refused square uses up no random number. A returned 1 makes the room square skip its
// monster.
int machine(core::Run& run, int x, int y, int z, bool& already, const Placed (&machines)[3])
{
    if (already || run.options.no_clutter || run.link_squares.holds(x, y))
        return 0;
    already = true;
    const Placed& m = machines[run.rnd(3)];
    run.cell.file.reference(m.id, "1", {0, 0, m.rot}, at(run, x, y, z, m.dx, m.dy, m.dz));
    return 1;
}

void put(core::Run& run, const char* id, int rot, int x, int y, int z, int dx, int dy, int dz)
{
    run.cell.file.reference(id, "1", {0, 0, rot}, at(run, x, y, z, dx, dy, dz));
}

// Shift along the wall.
int wall_shift(core::Run& run)
{
    // rnd(100) gives 0 to 99, so the shift runs from -50 to 49.
    return run.rnd(100) - 50;
}

enum class Wall { side, corner };

// The square and the wall, west or east, that a clutter item stands against.
struct Spot {
    int x, y, z;
    bool east;
    Wall wall;
};

void put(core::Run& run, const Spot& spot, const char* id, int rot, int dx, int dy, int dz)
{
    put(run, id, rot, spot.x, spot.y, spot.z, dx, dy, dz);
}

// The clutter items by rnd(6); each returns 1 when it keeps the square's
// NO_clutter (no leveled creature, no wall light).
int wall_header(core::Run& run, const Spot& spot)
{
    if (run.options.no_clutter)
        return 0;
    if (spot.east)
        put(run, spot, "ex_dwrv_header00", 0, 96, 0, 0);
    else
        put(run, spot, "ex_dwrv_header00", 180, -96, 0, 0);
    return 1;
}

// A stove, maybe with its pipe.
int stove(core::Run& run, const Spot& spot)
{
    if (run.options.no_clutter)
        return 0;
    // One shift serves both stove and pipe, so they move together. With s = 10 the stove is at dy
    // -1, and the pipe at -32 on the east wall or 32 on the west, where it is turned by a further
    // 180.
    const int s = wall_shift(run);
    if (spot.east)
        put(run, spot, "furn_dwrv_stove00", 90, 92, s - 11, -72);
    else
        put(run, spot, "furn_dwrv_stove00", 270, -92, s - 11, -72);
    if (run.rnd(3) != 0) {
        const int turn = 10 * run.rnd(9);
        if (spot.east)
            put(run, spot, "furn_dwrv_stove10", turn, 69, s - 42, -72);
        else
            put(run, spot, "furn_dwrv_stove10", 180 + turn, -69, s + 22, -72);
    }
    // A stove does not claim the square: a wall light or a creature may still be added.
    return 0;
}

// In a corner the cabinet moves less.
int cabinet(core::Run& run, const Spot& spot)
{
    if (run.options.no_treasure)
        return 0;
    // A corner allows a shift of -10 to 9, a side wall -50 to 49.
    const int s = spot.wall == Wall::corner ? run.rnd(20) - 10 : wall_shift(run);
    if (spot.east)
        put(run, spot, "dwrv_cabinet10", 90, 96, s + 16, -64);
    else
        put(run, spot, "dwrv_cabinet10", 270, -96, s - 16, -64);
    return 1;
}

// Never in a corner.
int closet(core::Run& run, const Spot& spot)
{
    if (spot.wall == Wall::corner || run.options.no_treasure)
        return 0;
    // The shift is drawn before the closet's id; swapping the two would change the result for a
    // given seed.
    const int s = wall_shift(run);
    const char* id = run.rnd(4) != 0 ? "dwrv_closet00" : "dwrv_closet00_arms";
    if (spot.east)
        put(run, spot, id, 90, 80, s, -48);
    else
        put(run, spot, id, 270, -80, s, -48);
    return 1;
}

int desk(core::Run& run, const Spot& spot)
{
    if (run.options.no_treasure)
        return 0;
    if (spot.east)
        put(run, spot, "dwrv_desk00", 90, 84, 0, -67);
    else
        put(run, spot, "dwrv_desk00", 270, -84, 0, -67);
    return 1;
}

int barrels(core::Run& run, const Spot& spot)
{
    if (run.options.no_treasure)
        return 0;
    // put_barrels takes final coordinates, not a square, so the offset towards the wall is applied
    // here.
    const core::Triple p = at(run, spot.x, spot.y, spot.z, spot.east ? 80 : -80, 0, 0);
    put_barrels(run, p.x, p.y, p.z);
    return 0;
}

using ClutterItem = int (*)(core::Run&, const Spot&);
// rnd(6) in clutter indexes this table, so the order decides which item a draw yields, and a new
// entry needs both the array size and that range changed.
constexpr ClutterItem clutter_items[6] = {wall_header, stove, cabinet, closet, desk, barrels};

// The clutter of a west (east_yes 0) or east (east_yes 1) wall; in a corner
// no wall light follows.
int clutter(core::Run& run, int x, int y, int z, int east_yes, Wall wall)
{
    const Spot spot{x, y, z, east_yes != 0, wall};
    const int NO_clutter = clutter_items[run.rnd(6)](run, spot);
    // The tests run left to right, so rnd(3) is drawn only for a side wall whose item returned 0;
    // reordering them would change the draws that follow.
    if (wall == Wall::side && NO_clutter == 0 && run.rnd(3) == 0) {
        const core::Triple p = at(run, x, y, z, spot.east ? 128 : -128, 0, 0);
        place_neon_light(run, spot.east ? 270 : 90, p.x, p.y, p.z);
    }
    return NO_clutter;
}

} // namespace

void place_neon_light(core::Run& run, int rot, int x, int y, int z)
{
    if (run.options.no_clutter)
        return;
    // Of the 12 values, 0 gives light_dwrv_neonbroke00, 1 to 4 give light_dwrv_neon00 and 5 to 11
    // give light_dwrv_neon01.
    const int k = run.rnd(12);
    const char* id = k == 0 ? "light_dwrv_neonbroke00" : k <= 4 ? "light_dwrv_neon00" : "light_dwrv_neon01";
    run.cell.file.reference(id, "1", {0, 0, rot}, {x, y, z});
}

void Kalbet2Pieces::place_sound(core::Run& run, int x, int y, int z) const
{
    if (run.options.no_clutter)
        return;
    put(run, "Sound_Dwemer_Ruin00", 0, x, y, z, 0, 0, 80);
}

void Kalbet2Pieces::place_monster(core::Run& run, int x, int y, int z) const
{
    if (!core::is_link_square(run, x, y))
        shared::place_monster_at(run, x, y, z, -80);
}

int north_machine(core::Run& run, int x, int y, int z)
{
    return machine(run, x, y, z, state(run).north_machine_already, north_machines);
}

int south_machine(core::Run& run, int x, int y, int z)
{
    return machine(run, x, y, z, state(run).south_machine_already, south_machines);
}

int room_side_clutter(core::Run& run, int x, int y, int z, int east_yes)
{
    return clutter(run, x, y, z, east_yes, Wall::side);
}

int room_corner_clutter(core::Run& run, int x, int y, int z, int east_yes)
{
    return clutter(run, x, y, z, east_yes, Wall::corner);
}

void put_barrels(core::Run& run, int x, int y, int z)
{
    // Three slots along y, at -80, 0 and 80, are each filled half the time, so a call asks for
    // zero to three barrels.
    for (int k = -1; k <= 1; ++k)
        if (run.rnd(2) != 0)
            put_barrel(run, x, y + 80 * k, z);
}

void put_barrel(core::Run& run, int x, int y, int z)
{
    if (run.options.no_treasure)
        return;
    const int k = run.rnd(12);
    const char* id = k == 0   ? "dwrv_barrel00_empty"
                     : k == 1 ? "dwrv_barrel10_empty"
                     : k <= 6 ? "dwrv_barrel00"
                              : "dwrv_barrel10";
    // Subtracting 0 to 15 and adding 8 moves the barrel by -7 to 8 on each axis. Drawing into
    // locals fixes the order of draws: y, x, rotation.
    const int jy = run.rnd(16);
    const int jx = run.rnd(16);
    const int rotation = run.rnd(360);
    run.cell.file.reference(id, "1", {0, 0, rotation}, {x - jx + 8, y - jy + 8, z - 64});
}

} // namespace kalbet2
