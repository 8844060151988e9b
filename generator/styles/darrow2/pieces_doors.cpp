// The oval doors of rooms and load doors. None of them draws.

#include "pieces.h"

#include "styles_shared/load_door.h"
#include "styles_shared/turned.h"

namespace darrow2 {

namespace {

constexpr const char* jamb_id = "In_OM_doorjam_03";
constexpr const char* door_id = "In_DB_door_oval_02";

// Written rotation and offset per rotation row (r = 0 west, 90 north,
// 180 east, 270 south).
constexpr shared::TurnedRows doorjambs = {
    {270, -208, -192, 256}, {0, -192, 208, 256}, {270, 304, -192, 256}, {0, -192, -304, 256}};
constexpr shared::TurnedRows doors = {
    {270, -248, -84, 102}, {0, -84, 248, 102}, {270, 264, -84, 102}, {0, -84, -264, 102}};

// A load door is the room door; it leads to the outside square of the
// neighbour cell's opposite exit, 128 units up.
constexpr int arrive_z = 128;

} // namespace

void Darrow2Pieces::place_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, jamb_id, doorjambs, r, x, y, z);
}

void Darrow2Pieces::place_door(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, door_id, doors, r, x, y, z);
}

void Darrow2Pieces::place_load_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    place_doorjam(run, r, x, y, z);
}

void Darrow2Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    const shared::Turned& door = shared::turned_row(doors, r);
    shared::place_load_door(run, door_id, {0, 0, door.rotation}, shared::turned_position(run, door, x, y, z), r,
                            m_x, m_y, arrive_z);
}

} // namespace darrow2
