// Dwemer doorjambs with their lights, room doors and load doors.

#include "pieces.h"

#include "core/names.h"
#include "core/run.h"

namespace kalbet2 {

namespace {

struct Offset {
    int rot, dx, dy, dz;
};

// Per rotation row: the jamb and its two lights (the load doorjamb has the
// first light only).
struct Jamb {
    Offset jamb;
    Offset lights[2];
};
constexpr Jamb jambs[] = {
    {{90, -192, 0, 0}, {{90, -176, 0, 112}, {270, -208, 0, 112}}},
    {{0, 0, 192, 0}, {{180, 0, 176, 112}, {0, 0, 208, 112}}},
    {{90, 192, 0, 0}, {{270, 176, 0, 112}, {90, 208, 0, 112}}},
    {{0, 0, -192, 0}, {{0, 0, -176, 112}, {180, 0, -208, 112}}},
};

void jamb_with_lights(core::Run& run, int r, int x, int y, int z, int light_chances)
{
    const Jamb& j = jambs[turn_row(r)];
    for (int i = 0; i < light_chances; ++i)
        if (run.rnd(4) != 0) {
            const Offset& l = j.lights[i];
            const core::Triple p = at(run, x, y, z, l.dx, l.dy, l.dz);
            place_neon_light(run, l.rot, p.x, p.y, p.z);
        }
    run.cell_file.reference("in_dwrv_doorjam00", "1", {0, 0, j.jamb.rot},
                            at(run, x, y, z, j.jamb.dx, j.jamb.dy, j.jamb.dz));
}

// Per rotation row: the two door leaves.
constexpr Offset leaves[][2] = {
    {{270, -192, -112, 0}, {90, -192, 112, 0}},
    {{0, -112, 192, 0}, {180, 112, 192, 0}},
    {{270, 192, -112, 0}, {90, 192, 112, 0}},
    {{0, -112, -192, 0}, {180, 112, -192, 0}},
};

// Per rotation row (r = 0 west, 90 north, 180 east, 270 south exit): the load
// door, the neighbour cell behind the exit and the opposite exit square of
// that cell, where the door leads.
struct LoadDoor {
    Offset door;
    int n_dx, n_dy; // the neighbour is (m_x + n_dx, m_y + n_dy)
    int dest_rot;
    int dest_x, dest_y; // grid square of the arrival, at height -48
};
constexpr LoadDoor load_doors[] = {
    {{270, -192, 0, -32}, -1, 0, 270, 11, 5},
    {{0, 0, 192, -32}, 0, -1, 0, 5, 11},
    {{90, 192, 0, -32}, 1, 0, 90, -1, 5},
    {{180, 0, -192, -32}, 0, 1, 180, 5, -1},
};

} // namespace

void place_doorjam(core::Run& run, int r, int x, int y, int z)
{
    jamb_with_lights(run, r, x, y, z, 2);
}

void place_load_doorjam(core::Run& run, int r, int x, int y, int z)
{
    jamb_with_lights(run, r, x, y, z, 1);
}

void place_door(core::Run& run, int r, int x, int y, int z)
{
    for (const Offset& leaf : leaves[turn_row(r)])
        run.cell_file.reference("door_dwrv_inner00", "1", {0, 0, leaf.rot}, at(run, x, y, z, leaf.dx, leaf.dy, leaf.dz));
}

void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y)
{
    const LoadDoor& d = load_doors[turn_row(r)];
    const core::Triple rot{0, 0, d.door.rot};
    const core::Triple pos = at(run, x, y, z, d.door.dx, d.door.dy, d.door.dz);
    const int n_x = m_x + d.n_dx, n_y = m_y + d.n_dy;
    const int low = 1 - run.dungeon_size, high = run.dungeon_size - 1;
    const bool teleport_ok = n_x >= low && n_x <= high && n_y >= low && n_y <= high;
    if (!teleport_ok) {
        run.cell_file.reference("door_dwrv_load00", "1", rot, pos);
        return;
    }
    const core::Triple dest{run.esp_grid(d.dest_x), -run.esp_grid(d.dest_y), -48};
    run.cell_file.tel_door("door_dwrv_load00", "1", rot, pos, {0, 0, d.dest_rot}, dest,
                           core::cell_name(run, n_x, n_y, run.cur_level));
}

} // namespace kalbet2
