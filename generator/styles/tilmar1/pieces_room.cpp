// Sotha Sil room pieces and what stands on a room square: leveled creatures,
// the ambient sound, crates with what lies on them.

#include "pieces.h"

#include "core/furnishing.h"
#include "core/run.h"
#include "core/shapes.h"

#include <string>

namespace tilmar1 {

namespace {

using core::at;
using core::RoomPlace;
using S = core::RoomShape;
using T = core::Toward;

using Placer = void (*)(core::Run&, int r, int x, int y, int z);

void wonky1(core::Run& run, int /*r*/, int x, int y, int z)
{
    place_room_wonky1(run, x, y, z);
}

void wonky2(core::Run& run, int /*r*/, int x, int y, int z)
{
    place_room_wonky2(run, x, y, z);
}

void centre(core::Run& run, int /*r*/, int x, int y, int z)
{
    place_room_center(run, x, y, z);
}

// tilmar1's piece and rotation argument for each room shape, and whether the
// square is kept free of monsters and crates (NO_clutter). Every shape not
// listed, the room centre and the unlisted values among them, gets a floor.
struct RoomPiece {
    RoomPlace place;
    Placer placer;
    int r;
    bool no_clutter;
};

constexpr RoomPiece room_pieces[] = {
    {{S::corner, T::north_west}, place_room_corner, 90, false},
    {{S::corner, T::north_east}, place_room_corner, 180, false},
    {{S::corner, T::south_east}, place_room_corner, 270, false},
    {{S::corner, T::south_west}, place_room_corner, 0, false},
    {{S::side, T::north}, place_room_side, 270, false},
    {{S::side, T::east}, place_room_side, 0, false},
    {{S::side, T::south}, place_room_side, 90, false},
    {{S::side, T::west}, place_room_side, 180, false},
    {{S::concave_corner, T::north_east}, place_room_concave_corner, 90, false},
    {{S::concave_corner, T::south_east}, place_room_concave_corner, 180, false},
    {{S::concave_corner, T::south_west}, place_room_concave_corner, 270, false},
    {{S::concave_corner, T::north_west}, place_room_concave_corner, 0, false},
    {{S::wonky1, T::none}, wonky1, 0, true},
    {{S::wonky2, T::none}, wonky2, 0, true},
};
constexpr RoomPiece floor_piece{{S::centre, T::none}, centre, 0, false};

const RoomPiece& find_room_piece(RoomPlace place)
{
    for (const RoomPiece& p : room_pieces)
        if (p.place.shape == place.shape && p.place.toward == place.toward)
            return p;
    return floor_piece;
}

} // namespace

void place_room(core::Run& run, int x, int y, int z)
{
    const core::Layout& layout = run.layout;
    const bool is_entry = core::is_room_door(layout, x, y);
    if (is_entry) {
        place_room_entry(run, core::entry_rotation(layout, x, y), x, y, 0);
        return;
    }
    const RoomPiece& piece = find_room_piece(core::room_place(core::room_flags(layout, x, y)));
    piece.placer(run, piece.r, x, y, z);
    bool no_clutter = piece.no_clutter; // NO_clutter

    if (!no_clutter && run.rnd(12) == 3) {
        place_monster(run, x, y, z);
        no_clutter = true;
    }
    place_sound(run, x, y, z);

    int put_crate = no_clutter ? 1 : run.rnd(8);
    if (run.no_treasure)
        put_crate = 1;
    if (put_crate == 0)
        core::place_crate(run, at(run, x, y, z));
}

void place_room_entry(core::Run& run, int r, int x, int y, int z)
{
    run.cell_file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
    place_doorjam(run, r, x, y, z);
}

void place_room_corner(core::Run& run, int r, int x, int y, int z)
{
    run.cell_file.reference("in_sotha_pre2_00", "1", {0, 0, (r + 90) % 360}, at(run, x, y, z));
}

void place_room_side(core::Run& run, int r, int x, int y, int z)
{
    run.cell_file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
    run.cell_file.reference("in_sotha_pre2_wall00", "1", {0, 0, r}, at(run, x, y, z));
}

void place_room_concave_corner(core::Run& run, int /*r*/, int x, int y, int z)
{
    run.cell_file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
}

void place_room_center(core::Run& run, int x, int y, int z)
{
    run.cell_file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
}

void place_room_wonky1(core::Run& run, int x, int y, int z)
{
    place_room_center(run, x, y, z);
}

void place_room_wonky2(core::Run& run, int x, int y, int z)
{
    place_room_center(run, x, y, z);
}

} // namespace tilmar1
