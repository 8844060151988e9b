/*
 * Turns the layout of a cell into calls of a style's placers. The maze value of a corridor square
 * selects a piece and its rotation, while a room square becomes an entry or an ordinary square.
 * Rolls for doors, rugs and monsters follow the structure they furnish.
 */
#include "styles_shared/pieces.h"

#include "core/run.h"

namespace shared {

void Pieces::place_corridor(core::Run& run, int x, int y, int z) const
{
    const core::CorridorPiece piece =
        core::corridor_piece(run.cell.layout.maze[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
    place_corridor_piece(run, piece, x, y, z);
    // Returning here also skips the rug draw, so the later random sequence shifts.
    if (piece.kind == core::CorridorKind::end_cap && !rugs_after_end_caps())
        return;
    // Only a 9 passes, one in ten.
    if (run.rnd(10) > 8)
        place_rug(run, x, y, z);
}

void Pieces::place_room(core::Run& run, int x, int y, int z) const
{
    // Cleared first, so a rug from an earlier square does not count for this one.
    pieces_state(run).rug_placed = false;
    if (core::is_room_door(run.cell.layout, x, y)) {
        place_room_entry(run, core::entry_rotation(run.cell.layout, x, y), x, y, z);
        return;
    }
    place_room_square(run, x, y, z);
}

void Pieces::place_corridor_piece(core::Run& run, core::CorridorPiece piece, int x, int y, int z) const
{
    using K = core::CorridorKind;
    switch (piece.kind) {
    case K::four_way: place_4way(run, x, y, z); break;
    case K::straight: place_straight(run, piece.r, x, y, z); break;
    case K::corner: place_corner(run, piece.r, x, y, z); break;
    case K::three_way: place_3way(run, piece.r, x, y, z); break;
    case K::end_cap: place_cap(run, piece.r, x, y, z); break;
    }
}

void Pieces::monster_roll(core::Run& run, int x, int y, int z) const
{
    if (run.rnd(12) == 3)
        place_monster(run, x, y, z);
}

void Pieces::rug_roll(core::Run& run, int x, int y, int z) const
{
    // 8 or 9 passes, two in ten.
    if (run.rnd(10) > 7)
        place_rug(run, x, y, z);
}

void Pieces::place_doorjam_and_door(core::Run& run, int r, int x, int y, int z) const
{
    place_doorjam(run, r, x, y, z);
    // 1 or 2 hangs a door; 0 leaves the jamb open.
    if (run.rnd(3) > 0)
        place_door(run, r, x, y, z);
}

void Pieces::place_doorway(core::Run& run, int r, int x, int y, int z) const
{
    place_doorjam_and_door(run, r, x, y, z);
    rug_roll(run, x, y, z);
}

} // namespace shared
