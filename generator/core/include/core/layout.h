// The maze grid of one cell: 11 by 11 squares of corridors and rooms, and the
// layout steps that fill it.
#pragma once

#include "common/random.h"

#include <array>
#include <functional>
#include <vector>

namespace core {

inline constexpr int grid_size = 11;

// Connection mask bits of a grid square.
enum Bits : int { east = 1, west = 2, south = 4, north = 8 };

// Room states.
enum RoomState : int { no_room = 0, room_square = 1, room_door = 2 };

using Grid = std::array<std::array<int, grid_size>, grid_size>; // indexed [x][y]

struct Square {
    int x;
    int y;
    bool operator==(const Square&) const = default;
};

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
    // Neither a corridor square nor a room square.
    bool is_empty(int x, int y) const { return maze[x][y] == 0 && rooms[x][y] == no_room; }
    // One of the four neighbours is a room door.
    bool beside_room_door(int x, int y) const;
};

// How the three rooms are placed.
enum class RoomRule {
    separated, // no two rooms share exactly one corner square (redraw, restart)
    free,      // rooms may lie anywhere, overlapping or touching
};

// The layout steps, in the order a cell runs them. Each works on the grids of
// one cell; the ones that draw take the run's Random.

// Clears both grids and places three rooms of 3 by 3 squares.
void place_rooms(Layout& layout, common::Random& random, RoomRule rule);
// The start square at the exit where growth starts.
void set_start_square(Layout& layout);
// Grows the maze from the start square until five inner squares outside the
// rooms are left.
void grow_maze(Layout& layout, common::Random& random);
// Attaches every empty inner square that has a filled neighbour when it is
// visited. True when it attached any.
bool sweep(Layout& layout);
// A stub at every exit other than the start point.
void add_exit_stubs(Layout& layout);
// Side-based level link squares: 1 north, 2 east, 3 south, 4 west, 0 none.
void add_level_link_squares(Layout& layout, int down_side, int up_side);

// The inner squares that the exit stubs and the given side-based level link
// squares will be joined to.
std::vector<Square> stub_targets(const Layout& layout, int down_side, int up_side);
// Sweeps again while one of the targets is still empty and the last sweep
// attached squares, so that no exit or level link is cut off from the maze.
void sweep_until_joined(Layout& layout, const std::vector<Square>& targets);

// Room doors: up to two per room, drawn from its four edge midpoints.
int check_door(const Layout& layout, int door_loc_x, int door_loc_y);
void find_doors(Layout& layout, common::Random& random, const int* try_doors_x, const int* try_doors_y);
void choose_doors(Layout& layout, common::Random& random);
// Lays the chosen doors and joins each to its corridor side.
void lay_doors(Layout& layout);

// Draws the number of pruning passes (rnd(pass_draw), at most 2; always 2
// with no_twisty) and clears dead ends. Squares beside a room door, and
// squares for which keep(x, y) is true, are spared.
using KeepSquare = std::function<bool(int x, int y)>;
void prune_dead_ends(Layout& layout, common::Random& random, int pass_draw, bool no_twisty,
                     const KeepSquare& keep = {});
void prune_pass(Layout& layout, const KeepSquare& keep = {});

} // namespace core
