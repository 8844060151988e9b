// Square shapes shared by the styles: the corridor piece per connection mask
// and the room shape per room_flags value, as data.

#include "core/shapes.h"

#include "core/run.h"

#include <algorithm>
#include <array>
#include <span>

namespace core {

namespace {

using K = CorridorKind;

// Indexed by connection mask 0 to 15.
constexpr CorridorTable corridor_pieces{{
    {K::four_way, 0},    // 0 (never a corridor square)
    {K::end_cap, 270},   // 1 east
    {K::end_cap, 90},    // 2 west
    {K::straight, 90},   // 3 east, west
    {K::end_cap, 0},     // 4 south
    {K::corner, 0},      // 5 east, south
    {K::corner, 90},     // 6 west, south
    {K::three_way, 90},  // 7 east, west, south
    {K::end_cap, 180},   // 8 north
    {K::corner, 270},    // 9 east, north
    {K::corner, 180},    // 10 west, north
    {K::three_way, 270}, // 11 east, west, north
    {K::straight, 0},    // 12 south, north
    {K::three_way, 0},   // 13 east, south, north
    {K::three_way, 180}, // 14 west, south, north
    {K::four_way, 0},    // 15 all four
}};

// The room_flags values that three 3 by 3 rooms can give a room square, by
// shape. Corners: the three neighbours inside the corner are always present.
constexpr int corner_north_west[] = {28, 30, 60, 62, 156, 157, 158, 188, 189, 220, 222};
constexpr int corner_north_east[] = {7, 15, 39, 47, 55, 103, 111, 135, 143, 167, 183};
constexpr int corner_south_east[] = {193, 195, 201, 203, 205, 217, 219, 225, 227, 233, 237};
constexpr int corner_south_west[] = {112, 114, 115, 118, 120, 122, 123, 240, 242, 246, 248};
constexpr int side_north[] = {31, 63, 159, 191};
constexpr int side_east[] = {199, 207, 231, 239};
constexpr int side_south[] = {241, 243, 249, 251};
constexpr int side_west[] = {124, 126, 252, 254};
constexpr int concave_north_east[] = {223};
constexpr int concave_south_east[] = {247};
constexpr int concave_south_west[] = {253};
constexpr int concave_north_west[] = {127};
constexpr int wonky_1[] = {119};
constexpr int wonky_2[] = {221};
constexpr int centre[] = {255};

struct ValueSet {
    RoomPlace place;
    std::span<const int> values;
};

using S = RoomShape;
using T = Toward;

constexpr ValueSet value_sets[] = {
    {{S::corner, T::north_west}, corner_north_west},
    {{S::corner, T::north_east}, corner_north_east},
    {{S::corner, T::south_east}, corner_south_east},
    {{S::corner, T::south_west}, corner_south_west},
    {{S::side, T::north}, side_north},
    {{S::side, T::east}, side_east},
    {{S::side, T::south}, side_south},
    {{S::side, T::west}, side_west},
    {{S::concave_corner, T::north_east}, concave_north_east},
    {{S::concave_corner, T::south_east}, concave_south_east},
    {{S::concave_corner, T::south_west}, concave_south_west},
    {{S::concave_corner, T::north_west}, concave_north_west},
    {{S::wonky1, T::none}, wonky_1},
    {{S::wonky2, T::none}, wonky_2},
    {{S::centre, T::none}, centre},
};

// Number of sets that name each value; every value must be named at most once.
constexpr std::array<int, 256> times_named()
{
    std::array<int, 256> n{};
    for (const ValueSet& set : value_sets)
        for (int v : set.values)
            ++n[static_cast<std::size_t>(v)];
    return n;
}

constexpr bool each_value_named_once_at_most()
{
    for (int n : times_named())
        if (n > 1)
            return false;
    return true;
}
static_assert(each_value_named_once_at_most(), "a room_flags value stands in two sets");

constexpr std::array<RoomPlace, 256> build_room_places()
{
    std::array<RoomPlace, 256> table{};
    table.fill({S::unlisted, T::none});
    for (const ValueSet& set : value_sets)
        for (int v : set.values)
            table[static_cast<std::size_t>(v)] = set.place;
    return table;
}

constexpr std::array<RoomPlace, 256> room_places = build_room_places();

int room_at(const Layout& layout, int x, int y)
{
    if (x < 0 || y < 0 || x >= grid_size || y >= grid_size)
        return no_room;
    return layout.rooms[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// Neighbour offsets and their room_flags bits.
struct Neighbour {
    int dx, dy, bit;
};
constexpr Neighbour neighbours[] = {
    {-1, -1, 128}, {0, -1, 64}, {1, -1, 32}, {1, 0, 16},
    {1, 1, 8},     {0, 1, 4},   {-1, 1, 2},  {-1, 0, 1},
};

// Entry sides in the order they are tried; east is the fallback.
struct EntrySide {
    int dx, dy, r;
};
constexpr EntrySide entry_sides[] = {{0, -1, 90}, {0, 1, 270}, {-1, 0, 0}};
constexpr int entry_fallback = 180;

} // namespace

CorridorPiece corridor_piece(int mask)
{
    return corridor_piece(corridor_pieces, mask);
}

CorridorPiece corridor_piece(const CorridorTable& table, int mask)
{
    if (mask < 0 || mask > 15)
        return {K::four_way, 0};
    return table[static_cast<std::size_t>(mask)];
}

int room_flags(const Layout& layout, int x, int y)
{
    int flags = 0;
    for (const Neighbour& n : neighbours)
        if (room_at(layout, x + n.dx, y + n.dy) > 0)
            flags += n.bit;
    return flags;
}

RoomPlace room_place(int flags)
{
    if (flags < 0 || flags > 255)
        return {S::unlisted, T::none};
    return room_places[static_cast<std::size_t>(flags)];
}

bool is_room_door(const Layout& layout, int x, int y)
{
    const int count = std::clamp(layout.room_doors_index, 0, static_cast<int>(layout.room_doors_x.size()));
    for (int i = 0; i < count; ++i)
        if (layout.room_doors_x[static_cast<std::size_t>(i)] == x &&
            layout.room_doors_y[static_cast<std::size_t>(i)] == y)
            return room_at(layout, x, y) == room_door;
    return false;
}

int entry_rotation(const Layout& layout, int x, int y)
{
    for (const EntrySide& side : entry_sides)
        if (room_at(layout, x + side.dx, y + side.dy) == no_room)
            return side.r;
    return entry_fallback;
}

Triple at(const Run& run, int x, int y, int z, int dx, int dy, int dz)
{
    return {run.esp_grid(x) + dx, -run.esp_grid(y) + dy, run.esp_grid(z) + dz};
}

int turn_row(int r)
{
    return ((r % 360 + 360) % 360) / 90;
}

} // namespace core
