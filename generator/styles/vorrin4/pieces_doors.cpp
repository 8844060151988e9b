// Daedric room doors, load doorjambs and load doors. None of them draws.

#include "pieces.h"

#include "core/names.h"
#include "core/run.h"

namespace vorrin4 {

namespace {

// One turned piece: written rotation and offset, per rotation row
// (r = 0 west, 90 north, 180 east, 270 south).
struct Turned {
    int rotation;
    int dx, dy, dz;
};

constexpr Turned doorjambs[] = {
    {90, -256, 0, 0}, {0, 0, 256, 0}, {90, 256, 0, 0}, {0, 0, -256, 0}};
constexpr Turned doors[] = {
    {270, -267, -112, 115}, {0, -112, 267, 115}, {270, 245, -112, 115}, {0, -112, -245, 115}};
constexpr Turned load_doorjambs[] = {
    {270, -208, 0, 0}, {0, 0, 208, 0}, {90, 208, 0, 0}, {180, 0, -208, 0}};

// The load door of an exit and where it leads: the neighbour cell behind the
// exit, and the outside square of that cell's opposite exit.
struct LoadDoor {
    Turned door;
    int cell_dx, cell_dy;         // neighbour cell relative to this one
    int arrive_x, arrive_y;       // grid square of the arrival point
    int arrive_z;                 // height of the arrival point, game units
    int arrive_rotation;
};
constexpr LoadDoor load_doors[] = {
    {{270, -288, 0, 0}, -1, 0, 11, 5, 128, 270}, // west exit -> east exit
    {{0, 0, 288, 0}, 0, -1, 5, 11, 128, 0},      // north exit -> south exit
    {{90, 288, 0, 0}, 1, 0, -1, 5, 128, 90},     // east exit -> west exit
    {{180, 0, -288, 0}, 0, 1, 5, -1, 128, 180},  // south exit -> north exit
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
    place_turned(run, "in_dae_doorjamb_01", doorjambs[turn_row(r)], x, y, z);
}

void place_door(core::Run& run, int r, int x, int y, int z)
{
    place_turned(run, "in_dae_door_01", doors[turn_row(r)], x, y, z);
}

void place_load_doorjam(core::Run& run, int r, int x, int y, int z)
{
    place_turned(run, "in_dae_doorjamb_load", load_doorjambs[turn_row(r)], x, y, z);
}

void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y)
{
    const LoadDoor& d = load_doors[turn_row(r)];
    const core::Triple rotation{0, 0, d.door.rotation};
    const core::Triple position = at(run, x, y, z, d.door.dx, d.door.dy, d.door.dz);
    const int n_x = m_x + d.cell_dx;
    const int n_y = m_y + d.cell_dy;
    const bool teleport_ok = cell_exists(run, n_x) && cell_exists(run, n_y);
    if (!teleport_ok) {
        run.cell_file.reference("ex_dae_door_load_oval", "1", rotation, position);
        return;
    }
    const core::Triple arrival{run.esp_grid(d.arrive_x), -run.esp_grid(d.arrive_y), d.arrive_z};
    run.cell_file.tel_door("ex_dae_door_load_oval", "1", rotation, position, {0, 0, d.arrive_rotation},
                           arrival, core::cell_name(run, n_x, n_y, run.cur_level));
}

} // namespace vorrin4
