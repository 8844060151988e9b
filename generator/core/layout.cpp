/*
 * Builds one maze of corridors and rooms on a grid whose squares hold sums of direction bits, with
 * all state in the Layout handed from step to step. place_rooms clears the grids, set_start_square
 * fills one border square, and grow_maze and the sweeps hang empty squares onto filled ones. Exit
 * stubs, level links and doors add single bits to squares already joined, and pruning takes dead
 * ends away again. Rooms are marked in a grid of their own and stay 0 in maze, so corridors meet
 * them at doors alone.
 */
#include "core/layout.h"

#include <cstdlib>

namespace core {

namespace {

constexpr int room_size = 3;

// Joins an empty square to its first filled neighbour, looked at east, west,
// south, north; true when it found one. Written out rather than looped over a
// table of offsets: growth calls it for every empty square it draws, and the
// loop cost about three times the instructions of the four tests.
bool attach(Layout& layout, int x, int y)
{
    Grid& maze = layout.maze;
    const auto join = [&](int& neighbour, int toward, int back) {
        // Room squares are 0 in maze, so they are turned down here like empty ones. Adding a bit
        // equals setting it only while it is absent, which holds because (x, y) was empty until
        // now. With (5, 5) holding south (4), attaching (4, 5) stores east (1) there and turns (5,
        // 5) into 4 + 2 = 6.
        if (neighbour <= 0)
            return false;
        maze[x][y] = toward;
        neighbour += back;
        return true;
    };
    return join(maze[x + 1][y], east, west) || join(maze[x - 1][y], west, east) ||
           join(maze[x][y + 1], south, north) || join(maze[x][y - 1], north, south);
}

// Slot 2 * room of the corner arrays is the top-left square, slot 2 * room + 1 the bottom-right. A
// square an earlier room has taken is not counted again, so two rooms sharing one corner give a
// room_area of 17; grow_maze derives its count from that.
void mark_room(Layout& layout, int room, int x_pos, int y_pos)
{
    layout.room_corner_coords_x[2 * room] = x_pos;
    layout.room_corner_coords_y[2 * room] = y_pos;
    layout.room_corner_coords_x[2 * room + 1] = x_pos + room_size - 1;
    layout.room_corner_coords_y[2 * room + 1] = y_pos + room_size - 1;
    for (int x = x_pos; x < x_pos + room_size; ++x)
        for (int y = y_pos; y < y_pos + room_size; ++y)
            if (layout.rooms[x][y] == no_room) {
                layout.rooms[x][y] = room_square;
                ++layout.room_area;
            }
}

// Two 3 by 3 rooms whose top-left squares differ by exactly 2 on both axes
// share exactly one corner square.
bool shares_one_corner(const Layout& layout, int room, int x_pos, int y_pos)
{
    return std::abs(x_pos - layout.room_corner_coords_x[2 * room]) == 2 &&
           std::abs(y_pos - layout.room_corner_coords_y[2 * room]) == 2;
}

// With irnd(5) giving 0 to 4, the top-left square falls on 2 to 6 and the room ends at 8 at the
// latest. Rows and columns 1 and 9 therefore stay free of rooms.
void draw_room_position(common::Random& random, int& x_pos, int& y_pos)
{
    x_pos = random.irnd(8 - room_size) + 2;
    y_pos = random.irnd(8 - room_size) + 2;
}

} // namespace

bool Layout::beside_room_door(int x, int y) const
{
    return rooms[x - 1][y] == room_door || rooms[x + 1][y] == room_door || rooms[x][y - 1] == room_door ||
           rooms[x][y + 1] == room_door;
}

// A second room that clashes is redrawn alone, but a clashing third one discards all three. The
// clearing has to stay inside the loop, or the marks and room_area of the failed try would carry
// over. Under either rule rooms may still overlap in other ways or even coincide.
void place_rooms(Layout& layout, common::Random& random, RoomRule rule)
{
    const bool separated = rule == RoomRule::separated;
    for (;;) {
        layout.maze = {};
        layout.rooms = {};
        layout.room_area = 0;
        int x_pos, y_pos;
        draw_room_position(random, x_pos, y_pos);
        mark_room(layout, 0, x_pos, y_pos);

        do
            draw_room_position(random, x_pos, y_pos);
        while (separated && shares_one_corner(layout, 0, x_pos, y_pos));
        mark_room(layout, 1, x_pos, y_pos);

        draw_room_position(random, x_pos, y_pos);
        if (separated && (shares_one_corner(layout, 0, x_pos, y_pos) || shares_one_corner(layout, 1, x_pos, y_pos)))
            continue; // the whole layout starts again
        mark_room(layout, 2, x_pos, y_pos);
        return;
    }
}

// Has to run after place_rooms, which clears the maze, and before grow_maze, which needs a filled
// square to attach to. The bit points out of the grid; the first inner square to attach adds the
// opposite one, taking (5, 10) from south (4) to 4 + 8 = 12.
void set_start_square(Layout& layout)
{
    switch (layout.start_point) {
    case 0: layout.maze[5][10] = south; break;
    case 1: layout.maze[10][5] = east; break;
    case 2: layout.maze[0][5] = west; break;
    case 3: layout.maze[5][0] = north; break;
    }
}

void grow_maze(Layout& layout, common::Random& random)
{
    // The inner grid has 81 squares, so growth stops five short of filling it: a room_area of 27
    // leaves 54 free squares, of which 49 are attached. Draws that hit a taken square, or one with
    // no filled neighbour, do not count. Coordinates of 1 to 9 keep the neighbours attach reads
    // inside the grid.
    for (int count = 76 - layout.room_area; count > 0;) {
        const int try_x = random.irnd(9) + 1;
        const int try_y = random.irnd(9) + 1;
        if (!layout.is_empty(try_x, try_y))
            continue;
        if (attach(layout, try_x, try_y))
            --count;
    }
}

// A square attached in this pass can serve those visited after it, not those already passed. With
// (2, 1) and (3, 1) empty and (4, 1) the one filled square beside them, the first pass joins (3,
// 1) and the second (2, 1).
bool sweep(Layout& layout)
{
    bool changed = false;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if (layout.is_empty(x, y) && attach(layout, x, y))
                changed = true;
    return changed;
}

// The start side is left out because growth has given it both bits already: adding west to (1, 5)
// twice would make 2 + 2 = 4, which reads as south. The inner squares should be joined beforehand,
// since a stub bit on an empty one fills it without linking it to the maze.
void add_exit_stubs(Layout& layout)
{
    if (layout.start_point != 2) {
        layout.maze[0][5] = east | west;
        layout.maze[1][5] += west;
    }
    if (layout.start_point != 1) {
        layout.maze[10][5] = east | west;
        layout.maze[9][5] += east;
    }
    if (layout.start_point != 0) {
        layout.maze[5][10] = south | north;
        layout.maze[5][9] += south;
    }
    if (layout.start_point != 3) {
        layout.maze[5][0] = south | north;
        layout.maze[5][1] += north;
    }
}

namespace {

// A side-based level link: the edge square, its mask, the inner square and
// the bit the inner square gets toward the edge.
struct LinkSquare {
    Square edge;
    int edge_mask;
    Square inner;
    int inner_bit;
};
// Indexed by side 1 to 4 (north, east, south, west).
constexpr LinkSquare down_link_squares[5] = {
    {},
    {{9, 0}, south | north, {9, 1}, north},
    {{10, 9}, east | west, {9, 9}, east},
    {{1, 10}, south | north, {1, 9}, south},
    {{0, 1}, east | west, {1, 1}, west},
};
// The eight inner squares of the two tables differ from one another and from the four exit
// squares, so both links and the exits fit in one maze. Entry 0 is a blank that is_side keeps from
// being used.
constexpr LinkSquare up_link_squares[5] = {
    {},
    {{6, 0}, south | north, {6, 1}, north},
    {{10, 6}, east | west, {9, 6}, east},
    {{4, 10}, south | north, {4, 9}, south},
    {{0, 4}, east | west, {1, 4}, west},
};

void lay_link(Layout& layout, const LinkSquare& link)
{
    layout.maze[link.edge.x][link.edge.y] = link.edge_mask;
    layout.maze[link.inner.x][link.inner.y] += link.inner_bit;
}

bool is_side(int side) { return side >= 1 && side <= 4; }

} // namespace

void add_level_link_squares(Layout& layout, int down_side, int up_side)
{
    if (is_side(down_side))
        lay_link(layout, down_link_squares[down_side]);
    if (is_side(up_side))
        lay_link(layout, up_link_squares[up_side]);
}

// Lists the inner squares that add_exit_stubs and add_level_link_squares add a bit to. The
// conditions mirror theirs, so a change there has to be repeated here.
std::vector<Square> stub_targets(const Layout& layout, int down_side, int up_side)
{
    std::vector<Square> targets;
    if (layout.start_point != 2)
        targets.push_back({1, 5});
    if (layout.start_point != 1)
        targets.push_back({9, 5});
    if (layout.start_point != 0)
        targets.push_back({5, 9});
    if (layout.start_point != 3)
        targets.push_back({5, 1});
    if (is_side(down_side))
        targets.push_back(down_link_squares[down_side].inner);
    if (is_side(up_side))
        targets.push_back(up_link_squares[up_side].inner);
    return targets;
}

void sweep_until_joined(Layout& layout, const std::vector<Square>& targets)
{
    auto cut_off = [&] {
        for (const Square& t : targets)
            if (layout.is_empty(t.x, t.y))
                return true;
        return false;
    };
    // Ends once every target is joined, leaving other empty squares alone. The result of sweep
    // ends it too when a target lies in a pocket no filled square touches, where further passes
    // would change nothing.
    while (cut_off() && sweep(layout)) {
    }
}

// Six room squares in the 3 by 3 block mean a straight wall: for a lone room from (2, 2) to (4,
// 4), the candidate (3, 2) sees none in row 1 and three each in rows 2 and 3. Another room
// overlapping or touching there changes the count and rules the door out.
int check_door(const Layout& layout, int door_loc_x, int door_loc_y)
{
    if (layout.rooms[door_loc_x][door_loc_y] == no_room)
        return 0;
    int room_squares = 0;
    for (int x = door_loc_x - 1; x <= door_loc_x + 1; ++x)
        for (int y = door_loc_y - 1; y <= door_loc_y + 1; ++y)
            if (layout.rooms[x][y] == room_square)
                ++room_squares;
    return room_squares == 6 && !layout.beside_room_door(door_loc_x, door_loc_y) ? 1 : 0;
}

void find_doors(Layout& layout, common::Random& random, const int* try_doors_x, const int* try_doors_y)
{
    std::vector<Square> kept;
    for (int i = 0; i < 4; ++i)
        if (check_door(layout, try_doors_x[i], try_doors_y[i]))
            kept.push_back({try_doors_x[i], try_doors_y[i]});
    // One draw per candidate removed: four take two draws, two or fewer take none, and a room
    // without candidates gets no door.
    while (kept.size() > 2)
        kept.erase(kept.begin() + random.irnd(static_cast<int>(kept.size())));
    for (const Square& door : kept) {
        layout.room_doors_x[static_cast<std::size_t>(layout.room_doors_index)] = door.x;
        layout.room_doors_y[static_cast<std::size_t>(layout.room_doors_index)] = door.y;
        ++layout.room_doors_index;
    }
}

void choose_doors(Layout& layout, common::Random& random)
{
    for (int room = 0; room < 3; ++room) {
        // A room with corners (2, 3) and (4, 5) yields the candidates (3, 3), (2, 4), (4, 4) and
        // (3, 5).
        const int x0 = layout.room_corner_coords_x[2 * room], y0 = layout.room_corner_coords_y[2 * room];
        const int x1 = layout.room_corner_coords_x[2 * room + 1], y1 = layout.room_corner_coords_y[2 * room + 1];
        // North, west, east and south edge midpoints.
        const int try_x[4] = {x0 + 1, x0, x1, x1 - 1};
        const int try_y[4] = {y0, y0 + 1, y1 - 1, y1};
        find_doors(layout, random, try_x, try_y);
    }
}

void lay_doors(Layout& layout)
{
    for (int i = 0; i < layout.room_doors_index; ++i) {
        const int x = layout.room_doors_x[static_cast<std::size_t>(i)];
        const int y = layout.room_doors_y[static_cast<std::size_t>(i)];
        // find_doors only records candidates, so neighbouring rooms may have recorded doors side
        // by side; the earlier one wins. Coinciding rooms can record one square twice, and the
        // second time it is already room_door and is skipped, which keeps the corridor bit from
        // being added again.
        const bool skip_this_door = layout.beside_room_door(x, y);
        if (skip_this_door || layout.rooms[x][y] != room_square)
            continue;
        layout.rooms[x][y] = room_door;
        if (layout.rooms[x][y - 1] == no_room)
            layout.maze[x][y - 1] += south;
        else if (layout.rooms[x][y + 1] == no_room)
            layout.maze[x][y + 1] += north;
        else if (layout.rooms[x - 1][y] == no_room)
            layout.maze[x - 1][y] += east;
        else
            layout.maze[x + 1][y] += west;
    }
}

void prune_pass(Layout& layout, const KeepSquare& keep)
{
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) {
            // A corridor square outside a door may hold just the bit toward the door. Pruning it
            // would subtract from the room's maze entry, which is 0, and leave it negative.
            const bool leave_it = layout.beside_room_door(x, y);
            if (leave_it || (keep && keep(x, y)))
                continue;
            int& mask = layout.maze[x][y];
            // One bit alone is a dead end. The neighbour loses its matching bit and may become a
            // dead end itself; if it lies later in the scan it goes in the same pass. With (3, 4)
            // = 1 and (4, 4) = 3, clearing the first leaves (4, 4) = 1, which is cleared next.
            switch (mask) {
            case north: mask = 0; layout.maze[x][y - 1] -= south; break;
            case south: mask = 0; layout.maze[x][y + 1] -= north; break;
            case west: mask = 0; layout.maze[x - 1][y] -= east; break;
            case east: mask = 0; layout.maze[x + 1][y] -= west; break;
            default: break;
            }
        }
}

void prune_dead_ends(Layout& layout, common::Random& random, int pass_draw, bool no_twisty, const KeepSquare& keep)
{
    // The draw is made even when no_twisty overrides it, so later draws do not shift with that
    // option. Capping at 2 favours two passes: a pass_draw of 4 gives 0, 1, 2, 2.
    layout.how_twisty = random.irnd(pass_draw);
    if (layout.how_twisty > 2)
        layout.how_twisty = 2;
    if (no_twisty)
        layout.how_twisty = 2;
    for (int pass = 0; pass < layout.how_twisty; ++pass)
        prune_pass(layout, keep);
}

} // namespace core
