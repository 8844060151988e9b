// The cell builder of every style: the north marker, the four exits, the
// level link draw, the layout, a piece per square, the level links and the
// end of the cell text file, in that order. A style hands it a plan (data)
// and its placers through one interface.
#pragma once

#include "core/level_links.h"

#include <array>
#include <string>

namespace core {

struct Run;

// What the cell builder places.
class CellPieces {
public:
    virtual ~CellPieces() = default;

    // The pieces of an exit, at the square outside the grid edge.
    virtual void place_straight(Run& run, int r, int x, int y, int z) const = 0;
    virtual void place_cap(Run& run, int r, int x, int y, int z) const = 0;
    virtual void place_load_doorjam(Run& run, int r, int x, int y, int z) const = 0;
    virtual void place_load_door(Run& run, int r, int x, int y, int z, int m_x, int m_y) const = 0;

    // The piece of a corridor square and of a room square.
    virtual void place_corridor(Run& run, int x, int y, int z) const = 0;
    virtual void place_room(Run& run, int x, int y, int z) const = 0;

    // Level links on a side: the stairs and door down to `destination` on
    // side 1 to 4, and the door up to `destination`.
    virtual void write_down_link(Run&, int /*side*/, const std::string& /*destination*/) const {}
    virtual void write_up_link(Run&, int /*side*/, const std::string& /*destination*/) const {}

    // The last lines of the cell, after its level links; nothing by default.
    virtual void finish_cell(Run&) const {}
};

// Rotation arguments of the pieces at one exit.
struct ExitRotations {
    int straight; // the straight piece toward a neighbour
    int jamb;     // the load doorjamb
    int door;     // the load door
    int cap;      // the end cap
};
// Per exit north, east, south, west.
using ExitTable = std::array<ExitRotations, 4>;

// The straight piece turned with its exit, as the end cap is.
inline constexpr ExitTable turned_exits{{
    {0, 90, 90, 0},
    {90, 180, 180, 90},
    {180, 270, 270, 180},
    {270, 0, 0, 270},
}};
// The straight piece along its exit's axis (0 north and south, 90 east and
// west).
inline constexpr ExitTable axis_exits{{
    {0, 90, 90, 0},
    {90, 180, 180, 90},
    {0, 270, 270, 180},
    {90, 0, 0, 270},
}};

enum class ExitPieces {
    cap_always,      // an end cap at every exit; the doorjamb and load door after it toward a neighbour
    straight_or_cap, // toward a neighbour the straight piece, doorjamb and load door; else an end cap
};

enum class LinkKind {
    side,   // stairs and doors on a side of the cell (new_nesw, last_nesw)
    square, // trapdoors on a drawn square (run.link_squares)
};

// Where the level link draw falls (with several levels only).
enum class LinkDraw {
    before_layout,     // after the exits
    after_place_rooms, // between place_rooms and set_start_square
    after_sweep,       // between the first sweep and the sweeps that join the exits and links
};

struct CellPlan {
    ExitTable exits;
    ExitPieces exit_pieces;
    LinkKind links;
    LinkDraw link_draw;
    const Trapdoors* trapdoors = nullptr; // links on a square
};

// Builds one cell on run.cell.level and writes its cell text file.
void build_cell(Run& run, int m_x, int m_y, const CellPlan& plan, const CellPieces& pieces);

// The pieces of the four exits: toward a neighbour cell on the same level a
// load door, else a closed end.
void place_exits(Run& run, int m_x, int m_y, const CellPlan& plan, const CellPieces& pieces);

// The layout of one cell: rooms, growth, sweeps until the exits and level
// links are joined, exit stubs, side link squares, room doors and pruning
// (which spares the link squares), with the level link draw where the plan
// puts it.
void lay_out_cell(Run& run, int m_x, int m_y, const CellPlan& plan);

} // namespace core
