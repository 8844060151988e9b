// The maze grid of one cell: 11 by 11 squares of corridors and rooms.
#pragma once

#include <array>

namespace core {

class Random;

inline constexpr int grid_size = 11;

// Connection mask bits of a grid square.
enum Bits : int { east = 1, west = 2, south = 4, north = 8 };

// Room states.
enum RoomState : int { no_room = 0, room_square = 1, room_door = 2 };

using Grid = std::array<std::array<int, grid_size>, grid_size>; // indexed [x][y]

struct Layout {
    Grid maze{};  // connection mask per square; 0 = no corridor
    Grid rooms{}; // RoomState per square
    int room_area = 0;
    // Room r: element 2r the top-left square, 2r + 1 the bottom-right square.
    std::array<int, 6> room_corner_coords_x{};
    std::array<int, 6> room_corner_coords_y{};
    std::array<int, 6> room_doors_x{};
    std::array<int, 6> room_doors_y{};
    int room_doors_index = 0;
    int start_point = 0; // exit where growth starts: 0 south, 1 east, 2 west, 3 north
    int how_twisty = 0;

    bool is_corridor(int x, int y) const { return maze[x][y] != 0; }
};

} // namespace core
