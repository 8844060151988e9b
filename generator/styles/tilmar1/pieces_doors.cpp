// Sotha Sil doorways: arches hung with lanterns, and the load doors of the
// exits.

#include "pieces.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/load_door.h"
#include "styles_shared/turned.h"

namespace tilmar1 {

namespace {

using core::at;

// A lantern and the hook it hangs from, as offsets from the doorway's point.
struct LanternPair {
    int lx, ly, lz;
    int hook_rotation;
    int hx, hy, hz;
};
// Each lantern stands 4 units from its hook along the doorway.
constexpr LanternPair north_pairs[4] = {
    {-160, 28, 167, 180, -156, 19, 161},
    {-160, -28, 167, 0, -156, -19, 161},
    {152, 28, 167, 180, 156, 19, 161},
    {152, -28, 167, 0, 156, -19, 161},
};
constexpr LanternPair west_pairs[4] = {
    {-28, 158, 167, 90, -19, 154, 161},
    {-28, -153, 167, 90, -19, -157, 161},
    {28, 158, 167, 270, 19, 154, 161},
    {28, -153, 167, 270, 19, -157, 161},
};

// Each pair hangs 1 time in 2.
void door_lights(core::Run& run, const LanternPair (&pairs)[4], int lantern_rotation, int x, int y, int z)
{
    if (run.options.no_clutter)
        return;
    for (const LanternPair& p : pairs) {
        if (run.rnd(2) == 0)
            continue;
        run.cell.file.reference("light_sotha_lantern", "1", {0, 0, lantern_rotation},
                                {x + p.lx, y + p.ly, z + p.lz});
        run.cell.file.reference("furn_com_lantern_hook", "1", {0, 0, p.hook_rotation},
                                {x + p.hx, y + p.hy, z + p.hz});
    }
}

// The arch on side r of a square (0 west, 90 north, 180 east, 270 south).
struct Arch {
    bool north_lights; // a doorway in a north or south wall
    int rotation;
    int dx, dy;
};
constexpr Arch arches[] = {{false, 270, -256, 0}, {true, 0, 0, 256}, {false, 270, 256, 0}, {true, 0, 0, -256}};

// The load door of an exit; it leads to the neighbour cell's opposite exit
// square at height 80.
constexpr shared::TurnedRows load_doors = {
    {270, -256, 0, 96}, {0, 0, 256, 96}, {270, 256, 0, 96}, {0, 0, -256, 96}};
constexpr int arrive_z = 80;

} // namespace

void north_door_lights(core::Run& run, int x, int y, int z)
{
    door_lights(run, north_pairs, 0, x, y, z);
}

void west_door_lights(core::Run& run, int x, int y, int z)
{
    door_lights(run, west_pairs, 90, x, y, z);
}

void Tilmar1Pieces::place_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    const Arch& a = arches[core::turn_row(r)];
    const core::Triple point = at(run, x, y, z, a.dx, a.dy, 0);
    if (a.north_lights)
        north_door_lights(run, point.x, point.y, point.z);
    else
        west_door_lights(run, point.x, point.y, point.z);
    run.cell.file.reference("in_sotha_pre_arch00", "1", {0, 0, a.rotation}, point);
}

void Tilmar1Pieces::place_load_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    place_doorjam(run, r, x, y, z);
}

void Tilmar1Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    const shared::Turned& door = shared::turned_row(load_doors, r);
    shared::place_load_door(run, "door_sotha_pre_load", {0, 0, door.rotation},
                            shared::turned_position(run, door, x, y, z), r, m_x, m_y, arrive_z);
}

} // namespace tilmar1
