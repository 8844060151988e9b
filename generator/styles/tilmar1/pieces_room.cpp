// Sotha Sil room pieces and what stands on a room square: leveled creatures,
// the ambient sound, crates with what lies on them.

#include "pieces.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/furnishing.h"
#include "styles_shared/room_pieces.h"

#include <string>

namespace tilmar1 {

namespace {

using core::at;

// tilmar1's piece for each room shape, its corners turned 90 and its sides
// 180 past the usual rotation arguments, and whether the square is kept free
// of monsters and crates (NO_clutter). The room centre's floor also serves
// every value no 3 by 3 room layout gives.
constexpr auto room_pieces = shared::room_table<Tilmar1Pieces, bool>({
    .corner = &Tilmar1Pieces::place_room_corner,
    .side = &Tilmar1Pieces::place_room_side,
    .concave_corner = &Tilmar1Pieces::place_room_concave_corner,
    .wonky1 = &Tilmar1Pieces::place_room_wonky1,
    .wonky2 = &Tilmar1Pieces::place_room_wonky2,
    .centre = &Tilmar1Pieces::place_room_center,
    .wonky = true,
    .corner_turn = 90,
    .side_turn = 180,
});

} // namespace

void Tilmar1Pieces::place_room_square(core::Run& run, int x, int y, int z) const
{
    const auto& piece =
        shared::room_piece_or_centre(room_pieces, core::room_place(core::room_flags(run.cell.layout, x, y)));
    piece.place_on(*this, run, x, y, z);
    bool no_clutter = piece.flags; // NO_clutter

    if (!no_clutter && run.rnd(12) == 3) {
        place_monster(run, x, y, z);
        no_clutter = true;
    }
    place_sound(run, x, y, z);

    int put_crate = no_clutter ? 1 : run.rnd(8);
    if (run.options.no_treasure)
        put_crate = 1;
    if (put_crate == 0)
        shared::place_crate(run, at(run, x, y, z));
}

void Tilmar1Pieces::place_room_entry(core::Run& run, int r, int x, int y, int z) const
{
    run.cell.file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
    place_doorjam(run, r, x, y, z);
}

void Tilmar1Pieces::place_room_corner(core::Run& run, int r, int x, int y, int z) const
{
    run.cell.file.reference("in_sotha_pre2_00", "1", {0, 0, (r + 90) % 360}, at(run, x, y, z));
}

void Tilmar1Pieces::place_room_side(core::Run& run, int r, int x, int y, int z) const
{
    run.cell.file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
    run.cell.file.reference("in_sotha_pre2_wall00", "1", {0, 0, r}, at(run, x, y, z));
}

void Tilmar1Pieces::place_room_concave_corner(core::Run& run, int /*r*/, int x, int y, int z) const
{
    run.cell.file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
}

void Tilmar1Pieces::place_room_center(core::Run& run, int x, int y, int z) const
{
    run.cell.file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
}

void Tilmar1Pieces::place_room_wonky1(core::Run& run, int x, int y, int z) const
{
    place_room_center(run, x, y, z);
}

void Tilmar1Pieces::place_room_wonky2(core::Run& run, int x, int y, int z) const
{
    place_room_center(run, x, y, z);
}

} // namespace tilmar1
