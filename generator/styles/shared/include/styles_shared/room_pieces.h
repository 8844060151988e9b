// A style's table of room pieces: for every room shape that room_flags
// selects (core/shapes.h), the placer (a member of the style's pieces class
// P), its rotation argument, and what the piece decides for the rest of the
// square, in the style's own record Flags.
#pragma once

#include "core/shapes.h"

#include <array>
#include <cstddef>

namespace core {
struct Run;
}

namespace shared {

// The rotation argument that the styles give a corner, side or concave
// corner by where the room's outside lies: 0 toward the north-west or west,
// 90 north-east or north, 180 south-east or east, 270 south-west or south;
// 0 for every other shape.
constexpr int room_rotation(core::Toward toward)
{
    using T = core::Toward;
    switch (toward) {
    case T::north_west: case T::west: return 0;
    case T::north_east: case T::north: return 90;
    case T::south_east: case T::east: return 180;
    case T::south_west: case T::south: return 270;
    default: return 0;
    }
}

// The two kinds of room placer of the pieces class P: one that takes a
// rotation argument r and a grid square, and one that takes the square only.
template <typename P>
using TurnedPlacer = void (P::*)(core::Run& run, int r, int x, int y, int z) const;
template <typename P>
using SquarePlacer = void (P::*)(core::Run& run, int x, int y, int z) const;

// One row: a turned placer with its rotation argument r, or a square placer.
template <typename P, typename Flags>
struct RoomPiece {
    core::RoomPlace place;
    TurnedPlacer<P> turned = nullptr;
    int r = 0;
    SquarePlacer<P> square = nullptr;
    Flags flags = {};

    bool listed() const { return turned != nullptr || square != nullptr; }
    void place_on(const P& pieces, core::Run& run, int x, int y, int z) const
    {
        if (turned != nullptr)
            (pieces.*turned)(run, r, x, y, z);
        else
            (pieces.*square)(run, x, y, z);
    }
};

// The placers a style gives the shapes. corner_turn and side_turn are added
// to the usual rotation argument of corners and sides (mod 360). Without a
// centre placer the centre is left out of the table.
template <typename P, typename Flags>
struct RoomPlacers {
    TurnedPlacer<P> corner, side, concave_corner;
    SquarePlacer<P> wonky1, wonky2;
    SquarePlacer<P> centre = nullptr;
    Flags plain = {};        // corners, sides and the centre
    Flags inner_corner = {}; // concave corners
    Flags wonky = {};        // both wonky shapes
    int corner_turn = 0;
    int side_turn = 0;
};

template <typename P, typename Flags>
using RoomTable = std::array<RoomPiece<P, Flags>, 15>;

// The table of the placers: the four corners, four sides and four concave
// corners, the two wonky shapes and the centre.
template <typename P, typename Flags>
constexpr RoomTable<P, Flags> room_table(const RoomPlacers<P, Flags>& placers)
{
    using S = core::RoomShape;
    using T = core::Toward;
    constexpr T corners[] = {T::north_west, T::north_east, T::south_east, T::south_west};
    constexpr T sides[] = {T::north, T::east, T::south, T::west};
    RoomTable<P, Flags> table{};
    std::size_t n = 0;
    for (T t : corners)
        table[n++] = {{S::corner, t}, placers.corner, (room_rotation(t) + placers.corner_turn) % 360, nullptr, placers.plain};
    for (T t : sides)
        table[n++] = {{S::side, t}, placers.side, (room_rotation(t) + placers.side_turn) % 360, nullptr, placers.plain};
    for (T t : corners)
        table[n++] = {{S::concave_corner, t}, placers.concave_corner, room_rotation(t), nullptr, placers.inner_corner};
    table[n++] = {{S::wonky1, T::none}, nullptr, 0, placers.wonky1, placers.wonky};
    table[n++] = {{S::wonky2, T::none}, nullptr, 0, placers.wonky2, placers.wonky};
    table[n++] = {{S::centre, T::none}, nullptr, 0, placers.centre, placers.plain};
    return table;
}

// The table's piece for the shape, or nullptr when the table has none.
template <typename P, typename Flags>
const RoomPiece<P, Flags>* find_room_piece(const RoomTable<P, Flags>& table, core::RoomPlace place)
{
    for (const RoomPiece<P, Flags>& p : table)
        if (p.listed() && p.place.shape == place.shape && p.place.toward == place.toward)
            return &p;
    return nullptr;
}

// For a room_flags value that a style's table has no piece for: the warning
// "warning: using default room peice" on standard error and standard output.
void warn_default_room_piece(core::Run& run);

// Writes the table's piece for the shape and returns its flags; a shape the
// table has no piece for gets the warning, then `fallback` (the style's
// centre placer), and no flags.
template <typename P, typename Flags, typename Fallback>
Flags place_room_piece(const RoomTable<P, Flags>& table, const P& pieces, core::Run& run, core::RoomPlace place,
                       int x, int y, int z, Fallback fallback)
{
    if (const RoomPiece<P, Flags>* piece = find_room_piece(table, place)) {
        piece->place_on(pieces, run, x, y, z);
        return piece->flags;
    }
    warn_default_room_piece(run);
    fallback();
    return {};
}

// The same as find_room_piece, with the centre's piece for a shape the
// table has none for (the table must have a centre piece).
template <typename P, typename Flags>
const RoomPiece<P, Flags>& room_piece_or_centre(const RoomTable<P, Flags>& table, core::RoomPlace place)
{
    if (const RoomPiece<P, Flags>* piece = find_room_piece(table, place))
        return *piece;
    return *find_room_piece(table, {core::RoomShape::centre, core::Toward::none});
}

} // namespace shared
