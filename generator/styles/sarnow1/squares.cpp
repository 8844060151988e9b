// The two square placers: a corridor square's piece by its connection mask,
// and a room square's piece by its room_flags, with creatures, crate heaps
// and sounds.

#include "core/run.h"
#include "core/shapes.h"
#include "pieces.h"
#include "sarnow1_style.h"
#include "styles_shared/placers.h"
#include "styles_shared/room_pieces.h"

namespace sarnow1 {

namespace {

constexpr shared::TurnedPlacer four_way = shared::without_turn<place_4way>;

// sarnow1's own corridor piece and rotation argument per connection mask
// (bits 1 east, 2 west, 4 south, 8 north): its end walls close the sides
// without an opening.
struct CorridorPiece {
    shared::TurnedPlacer placer;
    int r;
};
constexpr CorridorPiece corridor_pieces[16] = {
    {four_way, 0},       // 0 (never a corridor square)
    {place_cap, 270},    // 1 east
    {place_cap, 90},     // 2 west
    {place_straight, 90}, // 3 east, west
    {place_cap, 0},      // 4 south
    {place_corner, 180}, // 5 east, south
    {place_corner, 270}, // 6 west, south
    {place_3way, 0},     // 7 east, west, south
    {place_cap, 180},    // 8 north
    {place_corner, 90},  // 9 east, north
    {place_corner, 0},   // 10 west, north
    {place_3way, 180},   // 11 east, west, north
    {place_straight, 0}, // 12 south, north
    {place_3way, 270},   // 13 east, south, north
    {place_3way, 90},    // 14 west, south, north
    {four_way, 0},       // 15 all four
};

// sarnow1's piece per room shape with the usual rotation arguments, and
// whether it keeps creatures and heaps off the square (a wonky square does).
// The room centre also serves every value no 3 by 3 room layout gives,
// silently.
constexpr auto room_pieces = shared::room_table<bool>({
    .corner = place_room_corner,
    .side = place_room_side,
    .concave_corner = place_room_concave_corner,
    .wonky1 = place_room_wonky1,
    .wonky2 = place_room_wonky2,
    .centre = place_room_center,
    .wonky = true,
});

} // namespace

void place_corridor(core::Run& run, int xx, int yy, int zz)
{
    const int mask = run.layout.maze[static_cast<std::size_t>(xx)][static_cast<std::size_t>(yy)];
    const CorridorPiece& piece = corridor_pieces[mask >= 0 && mask < 16 ? mask : 15];
    piece.placer(run, piece.r, xx, yy, zz);
    if (run.rnd(5) == 2)
        place_ambient_sound(run, xx, yy, zz, 0);
}

void place_room(core::Run& run, int xx, int yy, int zz)
{
    const core::Layout& layout = run.layout;
    if (core::is_room_door(layout, xx, yy)) {
        place_room_entry(run, core::entry_rotation(layout, xx, yy), xx, yy, zz);
    } else {
        const core::RoomPlace place = core::room_place(core::room_flags(layout, xx, yy));
        const auto& piece = shared::room_piece_or_centre(room_pieces, place);
        piece.place_on(run, xx, yy, zz);
        bool NO_clutter = piece.flags;
        if (core::is_down_link_square(run, xx, yy))
            NO_clutter = true;
        if (!run.no_monsters && !NO_clutter && run.rnd(3) != 0) {
            place_monster(run, xx, yy, zz);
            NO_clutter = true;
        }
        if (!NO_clutter) {
            const int X = run.esp_grid(xx), Y = -run.esp_grid(yy), Z = run.esp_grid(zz);
            if (run.rnd(3) != 0)
                clutter_mass(run, X - 192, Y + 192, Z);
            if (run.rnd(3) != 0)
                clutter_mass(run, X + 192, Y - 192, Z);
        }
    }
    if (!run.no_clutter && run.rnd(5) > 1)
        place_ambient_sound(run, xx, yy, zz, 1);
}

} // namespace sarnow1
