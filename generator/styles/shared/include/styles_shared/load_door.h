// Load doors at a cell's exits: where the door of an exit leads, and the
// door that leads there when the exit has a neighbour cell and nowhere when
// it has none.
#pragma once

#include "core/cell_text.h"

#include <string>

namespace core {
struct Run;
}

namespace shared {

// Whether the exit that r names (0 west, 90 north, 180 east, 270 south) of
// cell (m_x, m_y) has a neighbour cell on the same level.
bool exit_has_neighbour(const core::Run& run, int r, int m_x, int m_y);

// Where the load door at the exit that r names leads: the neighbour cell on
// the same level, arriving on the square of its opposite exit at height
// arrive_z, turned as the door is (270, 0, 90 or 180).
struct LoadDoorDestination {
    core::Triple dest_rot;
    core::Triple dest_coords;
    std::string dest_cell;
};
LoadDoorDestination load_door_destination(const core::Run& run, int r, int m_x, int m_y, int arrive_z);

// The load door id (scale 1) at the exit that r names: a door teleport line
// to load_door_destination when the exit has a neighbour cell, else a
// reference line with the same rotation and position. Draws nothing.
void place_load_door(core::Run& run, const char* id, core::Triple rot, core::Triple pos, int r, int m_x,
                     int m_y, int arrive_z);

} // namespace shared
