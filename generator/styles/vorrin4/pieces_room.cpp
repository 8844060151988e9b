// Daedric room pieces and what stands on a room square: crates with what lies
// on them, leveled creatures and braziers.

#include "pieces.h"

#include "core/run.h"
#include "styles_shared/door.h"
#include "styles_shared/furnishing.h"
#include "styles_shared/room_pieces.h"
#include "styles_shared/rugs.h"

#include <string>

namespace vorrin4 {

namespace {

// What the piece decides for the rest of the square.
struct SquareFlags {
    bool no_clutter = false;        // NO_clutter: no crate, no brazier
    bool really_no_monster = false; // no leveled creature
    bool statue_here = false;       // the cell's shrine stands here
};

// vorrin4's pieces for the room shapes with the usual rotation arguments;
// the room centre and the unlisted values are handled apart (the centre's
// result decides the flags).
constexpr auto room_pieces = shared::room_table<Vorrin4Pieces, SquareFlags>({
    .corner = &Vorrin4Pieces::place_room_corner,
    .side = &Vorrin4Pieces::place_room_side,
    .concave_corner = &Vorrin4Pieces::place_room_concave_corner,
    .wonky1 = &Vorrin4Pieces::place_room_wonky1,
    .wonky2 = &Vorrin4Pieces::place_room_wonky2,
    .inner_corner = {true, true, false},
    .wonky = {true, false, false},
});

using S = RoomShape;

// Writes the square's piece and returns what it decides for the square; the
// centre is not in the table, since its result decides the flags.
SquareFlags place_room_piece(const Vorrin4Pieces& pieces, core::Run& run, int x, int y, int z)
{
    const RoomPlace place = room_place(room_flags(run.cell.layout, x, y));
    if (place.shape == S::centre) {
        SquareFlags flags;
        if (pieces.place_room_center(run, x, y, z) == 1)
            flags.no_clutter = flags.statue_here = true;
        return flags;
    }
    return shared::place_room_piece(room_pieces, pieces, run, place, x, y, z,
                                    [&] { pieces.place_room_center(run, x, y, z); });
}

void place_brazier(core::Run& run, int x, int y, int z)
{
    const int dy = run.rnd(84) - 42;
    const int dx = run.rnd(84) - 42;
    run.cell.file.reference("light_dae_brazier00", "0.8", {0, 0, 0}, at(run, x, y, z, dx, dy, 0));
}

// The treasure, monster and brazier rolls after the piece.
void furnish_room_square(const Vorrin4Pieces& pieces, core::Run& run, const SquareFlags& flags, int x, int y, int z)
{
    int put_crate = flags.no_clutter ? 1 : run.rnd(4);
    if (run.options.no_treasure)
        put_crate = 1;
    int put_monster = run.rnd(4);
    if (put_crate == 0) {
        put_monster = 3;
        shared::place_crate(run, at(run, x, y, z));
    }
    if (put_monster == 0 && !flags.really_no_monster && !flags.statue_here)
        pieces.place_monster(run, x, y, z);
    if (!run.options.no_clutter && put_monster != 0 && !flags.statue_here && !flags.no_clutter &&
        put_crate != 0 && !shared::pieces_state(run).rug_placed && run.rnd(2) != 0)
        place_brazier(run, x, y, z);
}

// The wonky square's pieces, in the order they are written.
struct Fixed {
    const char* id;
    core::Triple rotation;
    core::Triple offset;
};
constexpr Fixed wonky_pieces[] = {
    {"in_dae_hall_l_4way_01", {0, 0, 0}, {0, 0, 0}},
    {"in_dae_pillar_tall.max", {0, 0, 0}, {-239, 239, -816}},
    {"in_dae_pillar_tall.max", {0, 0, 0}, {239, 239, -816}},
    {"in_dae_pillar_tall.max", {0, 0, 0}, {-239, -239, -816}},
    {"in_dae_pillar_tall.max", {0, 0, 0}, {239, -239, -816}},
    {"in_dae_doorjamb_01", {0, 0, 0}, {0, 256, 0}},
    {"in_dae_doorjamb_01", {0, 180, 0}, {0, 256, 964}},
    {"in_dae_doorjamb_01", {0, 0, 0}, {0, -256, 0}},
    {"in_dae_doorjamb_01", {0, 180, 0}, {0, -256, 964}},
    {"in_dae_doorjamb_01", {0, 0, 90}, {-256, 0, 0}},
    {"in_dae_doorjamb_01", {0, 180, 90}, {-256, 0, 964}},
    {"in_dae_doorjamb_01", {0, 0, 90}, {256, 0, 0}},
    {"in_dae_doorjamb_01", {0, 180, 90}, {256, 0, 964}},
    {"in_dae_room_l_floor_01", {90, 0, 90}, {0, 256, 928}},
    {"in_dae_room_l_floor_01", {90, 90, 90}, {-256, 0, 928}},
    {"in_dae_room_l_floor_01", {270, 0, 90}, {0, -256, 928}},
    {"in_dae_room_l_floor_01", {0, 270, 90}, {256, 0, 928}},
    {"Green_SPulse_128", {0, 0, 0}, {0, 0, 96}}, // written also under -c
};

} // namespace

void Vorrin4Pieces::place_room_square(core::Run& run, int x, int y, int z) const
{
    const SquareFlags flags = place_room_piece(*this, run, x, y, z);
    furnish_room_square(*this, run, flags, x, y, z);
}

void Vorrin4Pieces::place_room_entry(core::Run& run, int r, int x, int y, int z) const
{
    run.cell.file.reference("in_dae_hall_l_entry_01", "1", {0, 0, r}, at(run, x, y, z));
    place_doorway(run, r, x, y, z);
}

void Vorrin4Pieces::place_room_corner(core::Run& run, int r, int x, int y, int z) const
{
    run.cell.file.reference("in_dae_room_l_corner_01", "1", {0, 0, r}, at(run, x, y, z));
    rug_roll(run, x, y, z);
}

void Vorrin4Pieces::place_room_concave_corner(core::Run& run, int r, int x, int y, int z) const
{
    const char* id = run.rnd(3) != 0 ? "in_dae_room_l_corner_02" : "in_dae_room_r_corner_02";
    run.cell.file.reference(id, "1", {0, 0, r}, at(run, x, y, z));
}

void Vorrin4Pieces::place_room_side(core::Run& run, int r, int x, int y, int z) const
{
    const char* id = run.rnd(3) != 0 ? "in_dae_room_l_side_01" : "in_dae_room_ruin_side_01";
    run.cell.file.reference(id, "1", {0, 0, r}, at(run, x, y, z));
    rug_roll(run, x, y, z);
}

void Vorrin4Pieces::place_room_wonky1(core::Run& run, int x, int y, int z) const
{
    for (const Fixed& p : wonky_pieces)
        run.cell.file.reference(p.id, "1", p.rotation,
                                at(run, x, y, z, p.offset.x, p.offset.y, p.offset.z));
    rug_roll(run, x, y, z);
}

void Vorrin4Pieces::place_room_wonky2(core::Run& run, int x, int y, int z) const
{
    place_room_wonky1(run, x, y, z);
}

} // namespace vorrin4
