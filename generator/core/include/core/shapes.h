// Shapes of grid squares, the same in every style: which corridor piece a
// connection mask asks for, and which room piece a room square's 8-neighbour
// mask (room_flags) asks for. Each style gives its own pieces and rotation
// arguments; these tables say only what shape a square has.
#pragma once

#include "core/cell_text.h"
#include "core/layout.h"

#include <array>

namespace core {

struct Run;

enum class CorridorKind { four_way, straight, corner, three_way, end_cap };

struct CorridorPiece {
    CorridorKind kind;
    int r; // rotation argument of the placer (0 for the 4-way piece)
};

// The piece for a connection mask (bits 1 east, 2 west, 4 south, 8 north);
// 15 and every value outside 1 to 14 give the 4-way piece.
CorridorPiece corridor_piece(int mask);
// The same from a style's own table, indexed by mask 0 to 15.
using CorridorTable = std::array<CorridorPiece, 16>;
CorridorPiece corridor_piece(const CorridorTable& table, int mask);

enum class RoomShape {
    corner,         // a corner square of a room
    side,           // a square on a room's edge
    concave_corner, // an inner corner where rooms overlap
    wonky1,         // north-west and south-east neighbours empty
    wonky2,         // north-east and south-west neighbours empty
    centre,         // all eight neighbours are room squares
    unlisted,       // a value no 3 by 3 room layout gives
};

// Where the outside of the room lies as seen from the square: for a corner
// the corner of the room it stands in, for a side the edge, for a concave
// corner the one empty diagonal neighbour.
enum class Toward { none, north, east, south, west, north_west, north_east, south_east, south_west };

struct RoomPlace {
    RoomShape shape;
    Toward toward;
};

// 8-neighbour mask of a room square: 128 north-west, 64 north, 32 north-east,
// 16 east, 8 south-east, 4 south, 2 south-west, 1 west; a neighbour counts
// when its rooms value is above 0 (squares outside the grid count as empty).
int room_flags(const Layout& layout, int x, int y);

// The shape that a room_flags value (0 to 255) selects.
RoomPlace room_place(int flags);

// A room door square: among the first room_doors_index listed doors and
// marked as a door in rooms.
bool is_room_door(const Layout& layout, int x, int y);

// Rotation argument of a room entry: the side of its first empty
// four-neighbour, north 90, south 270, west 0, else east 180.
int entry_rotation(const Layout& layout, int x, int y);

// ---------------------------------------------------------------------------
// Placement helpers.

// World position of the grid square plus an offset in game units.
Triple at(const Run& run, int x, int y, int z, int dx = 0, int dy = 0, int dz = 0);

// Row 0 to 3 of a per-rotation table for r = 0, 90, 180, 270.
int turn_row(int r);

} // namespace core
