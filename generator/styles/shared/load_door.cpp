#include "styles_shared/load_door.h"

#include "core/cell.h"
#include "core/names.h"
#include "core/run.h"
#include "core/shapes.h"

namespace shared {

namespace {

// Per r = 0, 90, 180, 270: the core's exit (0 north, 1 east, 2 south,
// 3 west), the step to the neighbour cell, the square of its opposite exit
// and the rotation on arrival.
struct Arrival {
    int exit;
    int dx, dy;
    int exit_x, exit_y;
    int dest_rot;
};
constexpr Arrival arrivals[4] = {
    {3, -1, 0, 11, 5, 270}, // west exit: to the neighbour's east exit
    {0, 0, -1, 5, 11, 0},   // north exit: to its south exit
    {1, 1, 0, -1, 5, 90},   // east exit: to its west exit
    {2, 0, 1, 5, -1, 180},  // south exit: to its north exit
};

} // namespace

bool exit_has_neighbour(const core::Run& run, int r, int m_x, int m_y)
{
    return core::neighbour_exists(run, arrivals[core::turn_row(r)].exit, m_x, m_y);
}

LoadDoorDestination load_door_destination(const core::Run& run, int r, int m_x, int m_y, int arrive_z)
{
    const Arrival& a = arrivals[core::turn_row(r)];
    return {{0, 0, a.dest_rot}, core::at(run, a.exit_x, a.exit_y, 0, 0, 0, arrive_z),
            core::cell_name(run, m_x + a.dx, m_y + a.dy, run.cell.level)};
}

void place_load_door(core::Run& run, const char* id, core::Triple rot, core::Triple pos, int r, int m_x,
                     int m_y, int arrive_z)
{
    if (!exit_has_neighbour(run, r, m_x, m_y)) {
        run.cell.file.reference(id, "1", rot, pos);
        return;
    }
    const LoadDoorDestination dest = load_door_destination(run, r, m_x, m_y, arrive_z);
    run.cell.file.tel_door(id, "1", rot, pos, dest.dest_rot, dest.dest_coords, dest.dest_cell);
}

} // namespace shared
