// A style's table of room pieces: for every room shape that room_flags
// selects (core/shapes.h), the placer, its rotation argument, and what the
// piece decides for the rest of the square, in the style's own record Flags.
#pragma once

#include "core/shapes.h"
#include "styles_shared/placers.h"

#include <array>
#include <cstddef>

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

// One row: a turned placer with its rotation argument r, or a square placer.
template <typename Flags>
struct RoomPiece {
    core::RoomPlace place;
    TurnedPlacer turned = nullptr;
    int r = 0;
    SquarePlacer square = nullptr;
    Flags flags = {};

    bool listed() const { return turned != nullptr || square != nullptr; }
    void place_on(core::Run& run, int x, int y, int z) const
    {
        if (turned != nullptr)
            turned(run, r, x, y, z);
        else
            square(run, x, y, z);
    }
};

// The pieces a style gives the shapes. corner_turn and side_turn are added to
// the usual rotation argument of corners and sides (mod 360). Without a
// centre placer the centre is left out of the table.
template <typename Flags>
struct RoomKit {
    TurnedPlacer corner, side, concave_corner;
    SquarePlacer wonky1, wonky2;
    SquarePlacer centre = nullptr;
    Flags plain = {};        // corners, sides and the centre
    Flags inner_corner = {}; // concave corners
    Flags wonky = {};        // both wonky shapes
    int corner_turn = 0;
    int side_turn = 0;
};

template <typename Flags>
using RoomTable = std::array<RoomPiece<Flags>, 15>;

// The table of a kit: the four corners, four sides and four concave corners,
// the two wonky shapes and the centre.
template <typename Flags>
constexpr RoomTable<Flags> room_table(const RoomKit<Flags>& kit)
{
    using S = core::RoomShape;
    using T = core::Toward;
    constexpr T corners[] = {T::north_west, T::north_east, T::south_east, T::south_west};
    constexpr T sides[] = {T::north, T::east, T::south, T::west};
    RoomTable<Flags> table{};
    std::size_t n = 0;
    for (T t : corners)
        table[n++] = {{S::corner, t}, kit.corner, (room_rotation(t) + kit.corner_turn) % 360, nullptr, kit.plain};
    for (T t : sides)
        table[n++] = {{S::side, t}, kit.side, (room_rotation(t) + kit.side_turn) % 360, nullptr, kit.plain};
    for (T t : corners)
        table[n++] = {{S::concave_corner, t}, kit.concave_corner, room_rotation(t), nullptr, kit.inner_corner};
    table[n++] = {{S::wonky1, T::none}, nullptr, 0, kit.wonky1, kit.wonky};
    table[n++] = {{S::wonky2, T::none}, nullptr, 0, kit.wonky2, kit.wonky};
    table[n++] = {{S::centre, T::none}, nullptr, 0, kit.centre, kit.plain};
    return table;
}

// The table's piece for the shape, or nullptr when the table has none.
template <typename Flags>
const RoomPiece<Flags>* find_room_piece(const RoomTable<Flags>& table, core::RoomPlace place)
{
    for (const RoomPiece<Flags>& p : table)
        if (p.listed() && p.place.shape == place.shape && p.place.toward == place.toward)
            return &p;
    return nullptr;
}

// For a room_flags value that a style's table has no piece for: the warning
// "warning: using default room peice" on standard error and standard output.
void warn_default_room_piece(core::Run& run);

// The same as find_room_piece, with the centre's piece for a shape the
// table has none for (the table must have a centre piece).
template <typename Flags>
const RoomPiece<Flags>& room_piece_or_centre(const RoomTable<Flags>& table, core::RoomPlace place)
{
    if (const RoomPiece<Flags>* piece = find_room_piece(table, place))
        return *piece;
    return *find_room_piece(table, {core::RoomShape::centre, core::Toward::none});
}

} // namespace shared
