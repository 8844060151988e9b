/*
 * Hands a corridor piece to the matching function in a table of placers, so a style can supply
 * plain functions instead of overriding methods.
 */
#include "styles_shared/placers.h"

namespace shared {

void place_corridor_piece(core::Run& run, const CorridorPlacers& placers, core::CorridorPiece piece, int x, int y,
                          int z)
{
    using K = core::CorridorKind;
    switch (piece.kind) {
    // The four-way placer takes no rotation; piece.r is dropped.
    case K::four_way: placers.four_way(run, x, y, z); break;
    case K::straight: placers.straight(run, piece.r, x, y, z); break;
    case K::corner: placers.corner(run, piece.r, x, y, z); break;
    case K::three_way: placers.three_way(run, piece.r, x, y, z); break;
    case K::end_cap: placers.cap(run, piece.r, x, y, z); break;
    }
}

} // namespace shared
