// Dwemer doorjambs with their lights, room doors and load doors.

#include "pieces.h"

#include "core/run.h"
#include "styles_shared/load_door.h"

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
    run.cell.file.reference("in_dwrv_doorjam00", "1", {0, 0, j.jamb.rot},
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
// door. It leads to the opposite exit square of the neighbour cell behind
// the exit, at height -48.
constexpr Offset load_doors[] = {
    {270, -192, 0, -32}, {0, 0, 192, -32}, {90, 192, 0, -32}, {180, 0, -192, -32}};
constexpr int arrive_z = -48;

} // namespace

void Kalbet2Pieces::place_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    jamb_with_lights(run, r, x, y, z, 2);
}

void Kalbet2Pieces::place_load_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    jamb_with_lights(run, r, x, y, z, 1);
}

void Kalbet2Pieces::place_door(core::Run& run, int r, int x, int y, int z) const
{
    for (const Offset& leaf : leaves[turn_row(r)])
        run.cell.file.reference("door_dwrv_inner00", "1", {0, 0, leaf.rot}, at(run, x, y, z, leaf.dx, leaf.dy, leaf.dz));
}

void Kalbet2Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    const Offset& d = load_doors[turn_row(r)];
    shared::place_load_door(run, "door_dwrv_load00", {0, 0, d.rot}, at(run, x, y, z, d.dx, d.dy, d.dz), r, m_x, m_y,
                            arrive_z);
}

} // namespace kalbet2
