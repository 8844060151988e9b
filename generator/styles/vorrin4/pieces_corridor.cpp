// Daedric corridor pieces and leveled creatures.

#include "pieces.h"

#include "core/run.h"
#include "styles_shared/corner_lamp.h"
#include "styles_shared/monsters.h"
#include "styles_shared/rugs.h"

#include <array>
#include <string>

namespace vorrin4 {

namespace {

// A straight hall piece and whether it may be placed either way round.
struct Straight {
    const char* id;
    bool ruined; // a ruined hall may be turned by 180 degrees
};
// Repeating the plain hall three times gives it three of the five rows. The draw in place_straight
// must match the number of rows.
constexpr Straight straights[] = {
    {"in_dae_hall_ruin_l_01", true}, {"in_dae_hall_ruin_l_02", true}, {"in_dae_hall_l_01", false},
    {"in_dae_hall_l_01", false},     {"in_dae_hall_l_01", false},
};

} // namespace

// Takes no rotation, as a crossing is open on all four sides.
void Vorrin4Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    run.cell.file.reference("in_dae_hall_l_4way_01", "1", {0, 0, 0}, at(run, x, y, z));
    monster_roll(run, x, y, z);
}

void Vorrin4Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    const Straight& piece = straights[run.rnd(5)];
    int rotation = r;
    // The second draw is made only for a ruined piece. Drawing it for plain halls too would shift
    // the random numbers for everything placed later.
    if (piece.ruined && run.rnd(2) != 0)
        rotation = (r + 180) % 360;
    run.cell.file.reference(piece.id, "1", {0, 0, rotation}, at(run, x, y, z));
    monster_roll(run, x, y, z);
}

void Vorrin4Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    // The model's own direction differs from r: r = 90 is written as 0. The lamp below still gets
    // the unturned r.
    run.cell.file.reference("in_dae_hall_l_corner", "1", {0, 0, (r + 270) % 360}, at(run, x, y, z));
    shared::corner_lamp(run, shared::high_corner_lamp, r, x, y, z);
    monster_roll(run, x, y, z);
}

void Vorrin4Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    // Turned by half a circle against r, so 270 is written as 90.
    run.cell.file.reference("in_dae_hall_l_3way_01", "1", {0, 0, (r + 180) % 360}, at(run, x, y, z));
    monster_roll(run, x, y, z);
}

void Vorrin4Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    // The same half turn as for the three-way piece.
    run.cell.file.reference("in_dae_hall_l_endcap_01", "1", {0, 0, (r + 180) % 360}, at(run, x, y, z));
    monster_roll(run, x, y, z);
}

void Vorrin4Pieces::place_monster(core::Run& run, int x, int y, int z) const
{
    shared::place_monster_at(run, x, y, z, 16);
}

void Vorrin4Pieces::place_rug(core::Run& run, int x, int y, int z) const
{
    shared::place_de_rug(run, x, y, z);
}

} // namespace vorrin4
