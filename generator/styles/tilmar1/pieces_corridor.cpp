// Sotha Sil corridor pieces, the ambient sound and leveled creatures.

#include "pieces.h"

#include "core/run.h"
#include "core/shapes.h"
#include "styles_shared/monsters.h"

#include <array>

namespace tilmar1 {

namespace {

using core::at;
using core::CorridorKind;
using K = CorridorKind;

// tilmar1's own piece and rotation argument per connection mask 0 to 15
// (bits 1 east, 2 west, 4 south, 8 north).
constexpr core::CorridorTable corridor_pieces{{
    {K::four_way, 0},    // 0 (never a corridor square)
    {K::end_cap, 180},   // 1 east
    {K::end_cap, 0},     // 2 west
    {K::straight, 90},   // 3 east, west
    {K::end_cap, 270},   // 4 south
    {K::corner, 90},     // 5 east, south
    {K::corner, 180},    // 6 west, south
    {K::three_way, 270}, // 7 east, west, south
    {K::end_cap, 90},    // 8 north
    {K::corner, 0},      // 9 east, north
    {K::corner, 270},    // 10 west, north
    {K::three_way, 90},  // 11 east, west, north
    {K::straight, 0},    // 12 south, north
    {K::three_way, 180}, // 13 east, south, north
    {K::three_way, 0},   // 14 west, south, north
    {K::four_way, 0},    // 15 all four
}};

// The two half straights of a straight square, per rotation row.
struct Halves {
    int rotation;
    int dx, dy; // the second half stands at (-dx, -dy)
};
constexpr Halves straight_halves[] = {{0, 0, -128}, {90, -128, 0}, {0, 0, -128}, {90, -128, 0}};

// The end cap stands on the half of the square toward its one opening.
struct Offset {
    int dx, dy;
};
constexpr Offset cap_offsets[] = {{-128, 0}, {0, 128}, {128, 0}, {0, -128}};

} // namespace

void Tilmar1Pieces::place_corridor(core::Run& run, int x, int y, int z) const
{
    const int mask = run.cell.layout.maze[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    place_corridor_piece(run, core::corridor_piece(corridor_pieces, mask), x, y, z);
    place_sound(run, x, y, z);
}

void Tilmar1Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    run.cell.file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
}

void Tilmar1Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    const Halves& h = straight_halves[core::turn_row(r)];
    run.cell.file.reference("in_sotha_pre2_01", "1", {0, 0, h.rotation}, at(run, x, y, z, h.dx, h.dy, 0));
    run.cell.file.reference("in_sotha_pre2_01", "1", {0, 0, h.rotation}, at(run, x, y, z, -h.dx, -h.dy, 0));
    monster_roll(run, x, y, z);
}

void Tilmar1Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    run.cell.file.reference("in_sotha_pre2_00", "1", {0, 0, (r + 90) % 360}, at(run, x, y, z));
    monster_roll(run, x, y, z);
}

void Tilmar1Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    run.cell.file.reference("in_sotha_pre4_00", "1", {0, 0, 0}, at(run, x, y, z));
    run.cell.file.reference("in_sotha_pre2_wall00", "1", {0, 0, r}, at(run, x, y, z));
    monster_roll(run, x, y, z);
}

void Tilmar1Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    const Offset& o = cap_offsets[core::turn_row(r)];
    run.cell.file.reference("in_sotha_pre1_00", "1", {0, 0, (r + 180) % 360}, at(run, x, y, z, o.dx, o.dy, 0));
}

void Tilmar1Pieces::place_monster(core::Run& run, int x, int y, int z) const
{
    shared::place_monster_at(run, x, y, z, 32);
}

void Tilmar1Pieces::place_sound(core::Run& run, int x, int y, int z) const
{
    if (run.options.no_clutter || run.rnd(5) != 0)
        return;
    const char* id = run.rnd(5) > 2 ? "Sound_Sotha_Gears" : "Sound_Sotha_Amb";
    run.cell.file.reference(id, "1", {0, 0, 0}, at(run, x, y, z, 0, 0, 352));
}

} // namespace tilmar1
