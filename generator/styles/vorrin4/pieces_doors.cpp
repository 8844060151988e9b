// Daedric room doors, load doorjambs and load doors. None of them draws.

#include "pieces.h"

#include "styles_shared/load_door.h"
#include "styles_shared/turned.h"

namespace vorrin4 {

namespace {

// Written rotation and offset per rotation row (r = 0 west, 90 north,
// 180 east, 270 south).
constexpr shared::TurnedRows doorjambs = {
    {90, -256, 0, 0}, {0, 0, 256, 0}, {90, 256, 0, 0}, {0, 0, -256, 0}};
constexpr shared::TurnedRows doors = {
    {270, -267, -112, 115}, {0, -112, 267, 115}, {270, 245, -112, 115}, {0, -112, -245, 115}};
constexpr shared::TurnedRows load_doorjambs = {
    {270, -208, 0, 0}, {0, 0, 208, 0}, {90, 208, 0, 0}, {180, 0, -208, 0}};
// The load door leads to the outside square of the neighbour cell's
// opposite exit, 128 units up.
constexpr shared::TurnedRows load_doors = {
    {270, -288, 0, 0}, {0, 0, 288, 0}, {90, 288, 0, 0}, {180, 0, -288, 0}};
constexpr int arrive_z = 128;

} // namespace

void Vorrin4Pieces::place_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dae_doorjamb_01", doorjambs, r, x, y, z);
}

void Vorrin4Pieces::place_door(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dae_door_01", doors, r, x, y, z);
}

void Vorrin4Pieces::place_load_doorjam(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dae_doorjamb_load", load_doorjambs, r, x, y, z);
}

void Vorrin4Pieces::place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const
{
    const shared::Turned& door = shared::turned_row(load_doors, r);
    shared::place_load_door(run, "ex_dae_door_load_oval", {0, 0, door.rotation},
                            shared::turned_position(run, door, x, y, z), r, m_x, m_y, arrive_z);
}

} // namespace vorrin4
