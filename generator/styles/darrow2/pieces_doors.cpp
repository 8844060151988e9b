// The oval doors of rooms and load doors. None of them draws.

#include "pieces.h"

#include "core/names.h"
#include "core/run.h"
#include "core/shapes.h"

namespace darrow2 {

namespace {

using core::at;
using core::turn_row;

// One turned piece: written rotation and offset, per rotation row
// (r = 0 west, 90 north, 180 east, 270 south).
struct Turned {
    int rotation;
    int dx, dy, dz;
};

constexpr const char* jamb_id = "In_OM_doorjam_03";
constexpr const char* door_id = "In_DB_door_oval_02";

constexpr Turned doorjambs[] = {
    {270, -208, -192, 256}, {0, -192, 208, 256}, {270, 304, -192, 256}, {0, -192, -304, 256}};
constexpr Turned doors[] = {
    {270, -248, -84, 102}, {0, -84, 248, 102}, {270, 264, -84, 102}, {0, -84, -264, 102}};

// Where a load door leads: the neighbour cell behind the exit, and the
// outside square of that cell's opposite exit.
struct Destination {
    int cell_dx, cell_dy;   // neighbour cell relative to this one
    int arrive_x, arrive_y; // grid square of the arrival point
    int arrive_rotation;
};
constexpr int arrive_z = 128;
constexpr Destination destinations[] = {
    {-1, 0, 11, 5, 270}, // west exit -> east exit
    {0, -1, 5, 11, 0},   // north exit -> south exit
    {1, 0, -1, 5, 90},   // east exit -> west exit
    {0, 1, 5, -1, 180},  // south exit -> north exit
};

void place_turned(core::Run& run, const char* id, const Turned& t, int x, int y, int z)
{
    run.cell_file.reference(id, "1", {0, 0, t.rotation}, at(run, x, y, z, t.dx, t.dy, t.dz));
}

bool cell_exists(const core::Run& run, int m)
{
    return m > -run.dungeon_size && m < run.dungeon_size;
}

} // namespace

void place_doorjam(core::Run& run, int r, int x, int y, int z)
{
    place_turned(run, jamb_id, doorjambs[turn_row(r)], x, y, z);
}

void place_door(core::Run& run, int r, int x, int y, int z)
{
    place_turned(run, door_id, doors[turn_row(r)], x, y, z);
}

void place_load_doorjam(core::Run& run, int r, int x, int y, int z)
{
    place_doorjam(run, r, x, y, z);
}

void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y)
{
    const Turned& door = doors[turn_row(r)];
    const Destination& d = destinations[turn_row(r)];
    const core::Triple rotation{0, 0, door.rotation};
    const core::Triple position = at(run, x, y, z, door.dx, door.dy, door.dz);
    const int n_x = m_x + d.cell_dx;
    const int n_y = m_y + d.cell_dy;
    const bool teleport_ok = cell_exists(run, n_x) && cell_exists(run, n_y);
    if (!teleport_ok) {
        run.cell_file.reference(door_id, "1", rotation, position);
        return;
    }
    const core::Triple arrival{run.esp_grid(d.arrive_x), -run.esp_grid(d.arrive_y), arrive_z};
    run.cell_file.tel_door(door_id, "1", rotation, position, {0, 0, d.arrive_rotation}, arrival,
                           core::cell_name(run, n_x, n_y, run.cur_level));
}

} // namespace darrow2
