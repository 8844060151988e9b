// The two square placers: a corridor square's piece by its connection mask,
// and a room square's piece by its room_flags, with creatures, crate heaps
// and sounds.

#include "core/run.h"
#include "core/shapes.h"
#include "pieces.h"
#include "sarnow1_style.h"
#include "styles_shared/room_pieces.h"

namespace sarnow1 {

namespace {

using K = core::CorridorKind;

// sarnow1's own corridor piece and rotation argument per connection mask
// (bits 1 east, 2 west, 4 south, 8 north): its end walls close the sides
// without an opening.
constexpr core::CorridorTable corridor_pieces{{
    {K::four_way, 0},    // 0 (never a corridor square)
    {K::end_cap, 270},   // 1 east
    {K::end_cap, 90},    // 2 west
    {K::straight, 90},   // 3 east, west
    {K::end_cap, 0},     // 4 south
    {K::corner, 180},    // 5 east, south
    {K::corner, 270},    // 6 west, south
    {K::three_way, 0},   // 7 east, west, south
    {K::end_cap, 180},   // 8 north
    {K::corner, 90},     // 9 east, north
    {K::corner, 0},      // 10 west, north
    {K::three_way, 180}, // 11 east, west, north
    {K::straight, 0},    // 12 south, north
    {K::three_way, 270}, // 13 east, south, north
    {K::three_way, 90},  // 14 west, south, north
    {K::four_way, 0},    // 15 all four
}};

// sarnow1's piece per room shape with the usual rotation arguments, and
// whether it keeps creatures and heaps off the square (a wonky square does).
// The room centre also serves every value no 3 by 3 room layout gives,
// silently.
constexpr auto room_pieces = shared::room_table<Sarnow1Pieces, bool>({
    .corner = &Sarnow1Pieces::place_room_corner,
    .side = &Sarnow1Pieces::place_room_side,
    .concave_corner = &Sarnow1Pieces::place_room_concave_corner,
    .wonky1 = &Sarnow1Pieces::place_room_wonky1,
    .wonky2 = &Sarnow1Pieces::place_room_wonky2,
    .centre = &Sarnow1Pieces::place_room_center,
    .wonky = true,
});

} // namespace

void Sarnow1Pieces::place_corridor(core::Run& run, int xx, int yy, int zz) const
{
    const int mask = run.cell.layout.maze[static_cast<std::size_t>(xx)][static_cast<std::size_t>(yy)];
    place_corridor_piece(run, core::corridor_piece(corridor_pieces, mask), xx, yy, zz);
    if (run.rnd(5) == 2)
        place_ambient_sound(run, xx, yy, zz, 0);
}

void Sarnow1Pieces::place_room(core::Run& run, int xx, int yy, int zz) const
{
    shared::Pieces::place_room(run, xx, yy, zz);
    if (!run.options.no_clutter && run.rnd(5) > 1)
        place_ambient_sound(run, xx, yy, zz, 1);
}

void Sarnow1Pieces::place_room_square(core::Run& run, int xx, int yy, int zz) const
{
    const core::RoomPlace place = core::room_place(core::room_flags(run.cell.layout, xx, yy));
    const auto& piece = shared::room_piece_or_centre(room_pieces, place);
    piece.place_on(*this, run, xx, yy, zz);
    bool NO_clutter = piece.flags;
    if (core::is_down_link_square(run, xx, yy))
        NO_clutter = true;
    if (!run.options.no_monsters && !NO_clutter && run.rnd(3) != 0) {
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

} // namespace sarnow1
