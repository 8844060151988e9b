// The pieces at a cell's exits toward a neighbour cell: the hall and jamb
// group around the load door, and the load door itself.

#include "pieces.h"

#include "core/names.h"
#include "core/run.h"
#include "core/shapes.h"

namespace sarnow1 {

namespace {

struct GroupPiece {
    const char* id;
    const char* scale;
    shared::Local local;
};
constexpr GroupPiece jamb_group[] = {
    {"in_dwrv_hall3_00", "1", {0, -384, 352, 144}},
    {"in_dwrv_hall4_01", "1", {0, -128, 352, 144}},
    {"in_dwrv_hall3_00", "1", {0, 384, 352, 144}},
    {"in_dwrv_wall10", "2", {90, 0, 271, -271}},
    {"in_dwrv_doorjam00", "1", {0, 0, 544, 144}},
};
// Black squares that close the view beside the jamb; they are never turned
// themselves, only moved with the piece.
constexpr shared::Local black_squares[] = {{0, -608, 256, 768}, {0, 608, 256, 768}};
constexpr shared::Local jamb_lights[] = {{180, -240, 480, 144}, {180, 0, 512, 240}, {180, 240, 480, 144}};

// Load door of an exit, per rotation row (r = 0 west, 90 north, 180 east,
// 270 south), and where it leads: the neighbour cell and a point 256 units
// beyond the centre of that cell's opposite exit square.
struct LoadDoor {
    int rotation;
    int dx, dy, dz;
    int cell_dx, cell_dy;
    int dest_rotation;
    core::Triple dest; // in game units
};
constexpr int unit = 1024;
constexpr LoadDoor load_doors[] = {
    {270, -544, 0, 112, -1, 0, 270, {11 * unit + 256, -5 * unit, 128}},
    {0, 0, 544, 112, 0, -1, 0, {5 * unit, -(11 * unit + 256), 128}},
    {90, 544, 0, 112, 1, 0, 90, {-(unit + 256), -5 * unit, 128}},
    {180, 0, -544, 112, 0, 1, 180, {5 * unit, unit + 256, 128}},
};

} // namespace

void Sarnow1Pieces::place_load_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    for (const GroupPiece& p : jamb_group)
        shared::place_local(run, p.id, p.scale, p.local, r, x, y, z);
    for (const shared::Local& square : black_squares) {
        run.cell.file.reference("in_Lava_Blacksquare", "1", {0, 0, 0}, shared::turn_local(run, square, r, x, y, z).pos);
    }
    for (const shared::Local& light : jamb_lights)
        if (run.rnd(2) != 0)
            oldstyle_light(run, light[0], light[1], light[2], light[3], r, x, y, z);
}

void Sarnow1Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y, int /*dungeon_size*/) const
{
    const LoadDoor& d = load_doors[core::turn_row(r)];
    run.cell.file.tel_door("door_dwrv_load00", "1", {0, 0, d.rotation}, core::at(run, x, y, z, d.dx, d.dy, d.dz),
                           {0, 0, d.dest_rotation}, d.dest,
                           core::cell_name(run, m_x + d.cell_dx, m_y + d.cell_dy, run.cell.level));
}

} // namespace sarnow1
