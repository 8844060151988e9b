// Dwemer room pieces and what a room square decides: its piece, its monster
// and its sound.

#include "pieces.h"

#include "core/run.h"
#include "styles_shared/turned.h"
#include "kalbet2_style.h"
#include "styles_shared/room_pieces.h"

namespace kalbet2 {

namespace {

// Written rotation and offset of the piece per r = 0, 90, 180, 270.
constexpr shared::TurnedRows entry_rows = {{270, 0, -64, 0}, {0, -64, 0, 0}, {90, 0, 64, 0}, {180, 64, 0, 0}};
// The written rotation is r + 180 wrapped at 360, as for the corridor corner, but this piece also
// needs a 64-unit shift.
constexpr shared::TurnedRows corner_rows = {{180, 64, 0, 0}, {270, 0, -64, 0}, {0, -64, 0, 0}, {90, 0, 64, 0}};
constexpr shared::TurnedRows side_rows = {{90, 0, 64, 0}, {180, 64, 0, 0}, {270, 0, -64, 0}, {0, -64, 0, 0}};
constexpr shared::TurnedRows concave_rows = {{90, 0, 64, 0}, {180, 64, 0, 0}, {270, 0, -64, 0}, {0, -64, 0, 0}};

// Shared by the centre square and both wonky shapes, which add their walls to it.
void centre_piece(core::Run& run, int x, int y, int z)
{
    run.cell.file.reference("in_dwrv_corr4_03", "1", {0, 0, 0}, at(run, x, y, z, -64, 0, 0));
}

struct Wall {
    int rot, dx, dy;
};

// Wall pieces that close the two empty diagonal corners of a wonky square.
void wonky_walls(core::Run& run, const Wall (&walls)[4], int x, int y, int z)
{
    centre_piece(run, x, y, z);
    for (const Wall& w : walls)
        run.cell.file.reference("in_dwrv_wall00", "1", {0, 0, w.rot}, at(run, x, y, z, w.dx, w.dy));
}

using core::RoomShape;

// What the piece decides for the rest of the square.
struct SquareFlags {
    bool no_clutter = false;        // NO_clutter: no monster here
    bool really_no_monster = false; // an inner corner: no monster here
};

// Turns the square's layout flags into a shape and a rotation, places the matching piece and
// reports whether a monster may still join it. Both flags start false, so a case that sets neither
// leaves the choice to the monster roll.
SquareFlags place_room_piece(const Kalbet2Pieces& pieces, core::Run& run, int x, int y, int z)
{
    const core::RoomPlace place = core::room_place(core::room_flags(run.cell.layout, x, y));
    const int r = shared::room_rotation(place.toward);
    SquareFlags flags;
    switch (place.shape) {
    case RoomShape::corner: pieces.place_room_corner(run, r, x, y, 0); break;
    case RoomShape::side: flags.no_clutter = pieces.place_room_side(run, r, x, y, 0) != 0; break;
    case RoomShape::concave_corner:
        pieces.place_room_concave_corner(run, r, x, y, 0);
        flags = {true, true};
        break;
    case RoomShape::wonky1:
        pieces.place_room_wonky1(run, x, y, z);
        flags.no_clutter = true;
        break;
    case RoomShape::wonky2:
        pieces.place_room_wonky2(run, x, y, z);
        flags.no_clutter = true;
        break;
    case RoomShape::centre: flags.no_clutter = pieces.place_room_center(run, x, y, z) != 0; break;
    case RoomShape::unlisted:
        // A combination of flags with no shape of its own is warned about and still gets the
        // centre piece, so the square is not left without one.
        shared::warn_default_room_piece(run);
        pieces.place_room_center(run, x, y, z);
        break;
    }
    return flags;
}

} // namespace

void Kalbet2Pieces::place_room(core::Run& run, int x, int y, int z) const
{
    // The monster roll comes first on every room square, a room door's too
    // (place_room_square draws it for the others).
    if (core::is_room_door(run.cell.layout, x, y))
        run.rnd(3);
    shared::Pieces::place_room(run, x, y, z);
    if (run.rnd(10) == 1)
        place_sound(run, x, y, z);
}

void Kalbet2Pieces::place_room_square(core::Run& run, int x, int y, int z) const
{
    // Drawn before the piece but used only after it, and drawn even if the piece then rules a
    // monster out.
    const int put_monster = run.rnd(3);
    SquareFlags flags = place_room_piece(*this, run, x, y, z);
    // On the levels above the last, a link square is kept free of monsters here. With a single
    // level, 1 < 1 is false and the squares are not consulted.
    if (run.cell.level < run.options.num_levels && run.link_squares.holds(x, y))
        flags.no_clutter = true;
    if (put_monster == 0 && !flags.really_no_monster && !flags.no_clutter)
        place_monster(run, x, y, z);
}

void Kalbet2Pieces::place_room_entry(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dwrv_corr4_04", entry_rows, r, x, y, z);
    place_doorjam_and_door(run, r, x, y, z);
}

int Kalbet2Pieces::place_room_corner(core::Run& run, int r, int x, int y, int z) const
{
    int no_light = 0;
    int result = 0;
    if (run.rnd(3) != 0) {
        // The north-east and south-east corners have their clutter on the east wall.
        const int east_yes = r == 90 || r == 180 ? 1 : 0;
        // no_light becomes 1 only for an item that claims the square. A stove returns 0, for
        // example, so the lamp may still follow, while result is 1 whichever item was drawn.
        no_light = room_corner_clutter(run, x, y, z, east_yes);
        result = 1;
    }
    shared::place_turned(run, "in_dwrv_corr2_03", corner_rows, r, x, y, z);
    // rnd(4) stands first so that it is drawn even when clutter has already ruled out the lamp.
    if (run.rnd(4) != 0 && no_light == 0)
        corner_lamp(run, r, x, y, z);
    return result;
}

int Kalbet2Pieces::place_room_side(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dwrv_corr3_02", side_rows, r, x, y, z);
    // Rows 0 and 2 are the west and east walls, which take clutter. Rows 1 and 3 are north and
    // south, where a machine is tried half the time and the result is 0 otherwise.
    switch (turn_row(r)) {
    case 0: return room_side_clutter(run, x, y, z, 0);
    case 2: return room_side_clutter(run, x, y, z, 1);
    case 1: return run.rnd(2) == 1 ? north_machine(run, x, y, z) : 0;
    default: return run.rnd(2) == 1 ? south_machine(run, x, y, z) : 0;
    }
}

void Kalbet2Pieces::place_room_concave_corner(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_turned(run, "in_dwrv_corr4_02", concave_rows, r, x, y, z);
}

int Kalbet2Pieces::place_room_center(core::Run& run, int x, int y, int z) const
{
    centre_piece(run, x, y, z);
    // The draw stands first, so it is made whatever the options say. One centre square in nine
    // passes it, but a link square is refused, as it may hold a trapdoor.
    if (run.rnd(9) != 4 || run.options.no_clutter || run.link_squares.holds(x, y))
        return 0;
    if (run.rnd(2) != 0)
        run.cell.file.reference("in_dwrv_wall00", "1", {0, 0, 0}, at(run, x, y, z));
    else
        run.cell.file.reference("in_dwrv_wall10", "1", {0, 0, 90}, at(run, x, y, z));
    return 1;
}

void Kalbet2Pieces::place_room_wonky1(core::Run& run, int x, int y, int z) const
{
    // Negative dx is west and positive dy is north, so the first two walls close the north-west
    // corner and the last two the south-east.
    static constexpr Wall walls[4] = {{90, -144, 208}, {0, -208, 144}, {90, 144, -208}, {0, 208, -144}};
    wonky_walls(run, walls, x, y, z);
}

void Kalbet2Pieces::place_room_wonky2(core::Run& run, int x, int y, int z) const
{
    // These are the walls of place_room_wonky1 with each dx negated, so the north-east and
    // south-west corners are closed.
    static constexpr Wall walls[4] = {{90, 144, 208}, {0, 208, 144}, {90, -144, -208}, {0, -208, -144}};
    wonky_walls(run, walls, x, y, z);
}

} // namespace kalbet2
