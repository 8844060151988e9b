// Room squares: the In_OM_ hall pieces by room shape, the room entry with its
// door, and the crate with what lies on it.

#include "pieces.h"

#include "darrow2_style.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/door.h"
#include "styles_shared/furnishing.h"
#include "styles_shared/room_pieces.h"
#include "styles_shared/rugs.h"

#include <string>

namespace darrow2 {

namespace {

using core::at;
using core::RoomPlace;

// What the piece decides for the rest of the square.
struct SquareFlags {
    bool no_clutter = false;        // NO_clutter: no crate
    bool really_no_monster = false; // no leveled creature
};

// The piece of each room shape with the usual rotation arguments (the
// pieces turn them their own way); darrow2 has no statue, so the centre is
// in the table.
constexpr auto room_pieces = shared::room_table<Darrow2Pieces, SquareFlags>({
    .corner = &Darrow2Pieces::place_room_corner,
    .side = &Darrow2Pieces::place_room_side,
    .concave_corner = &Darrow2Pieces::place_room_concave_corner,
    .wonky1 = &Darrow2Pieces::place_room_wonky1,
    .wonky2 = &Darrow2Pieces::place_room_wonky2,
    .centre = &Darrow2Pieces::place_room_center,
    .inner_corner = {true, true},
    .wonky = {true, false},
});

// The treasure and monster rolls after the piece; darrow2 has no brazier.
void furnish_room_square(const Darrow2Pieces& pieces, core::Run& run, SquareFlags flags, int x, int y, int z)
{
    if (core::is_down_link_square(run, x, y))
        flags.no_clutter = true;
    int put_crate = flags.no_clutter ? 1 : run.rnd(4);
    if (run.options.no_treasure)
        put_crate = 1;
    int put_monster = run.rnd(4);
    if (run.link_squares.holds(x, y))
        put_monster = 3;
    if (put_crate == 0) {
        put_monster = 3;
        shared::place_crate(run, at(run, x, y, z));
    }
    if (put_monster == 0 && !flags.really_no_monster)
        pieces.place_monster(run, x, y, z);
}

} // namespace

void Darrow2Pieces::place_room_square(core::Run& run, int x, int y, int z) const
{
    const RoomPlace place = core::room_place(core::room_flags(run.cell.layout, x, y));
    const SquareFlags flags = shared::place_room_piece(room_pieces, *this, run, place, x, y, z,
                                                       [&] { place_room_center(run, x, y, z); });
    furnish_room_square(*this, run, flags, x, y, z);
}

void Darrow2Pieces::place_room_entry(core::Run& run, int r, int x, int y, int z) const
{
    hall_piece(run, "In_OM_4way_01", 0, x, y, z);
    place_doorway(run, r, x, y, z);
}

void Darrow2Pieces::place_room_corner(core::Run& run, int r, int x, int y, int z) const
{
    hall_piece(run, "In_OM_corner_01", (r + 180) % 360, x, y, z);
    rug_roll(run, x, y, z);
}

void Darrow2Pieces::place_room_side(core::Run& run, int r, int x, int y, int z) const
{
    hall_piece(run, "In_OM_3way_01", (r + 180) % 360, x, y, z);
    rug_roll(run, x, y, z);
}

void Darrow2Pieces::place_room_concave_corner(core::Run& run, int /*r*/, int x, int y, int z) const
{
    hall_piece(run, "In_OM_4way_01", 0, x, y, z);
}

void Darrow2Pieces::place_room_center(core::Run& run, int x, int y, int z) const
{
    hall_piece(run, "In_OM_4way_01", 0, x, y, z);
    rug_roll(run, x, y, z);
}

void Darrow2Pieces::place_room_wonky1(core::Run& run, int x, int y, int z) const
{
    hall_piece(run, "In_OM_4way_01", 0, x, y, z);
    rug_roll(run, x, y, z);
}

void Darrow2Pieces::place_room_wonky2(core::Run& run, int x, int y, int z) const
{
    place_room_wonky1(run, x, y, z);
}

} // namespace darrow2
