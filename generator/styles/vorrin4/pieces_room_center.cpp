// The room centre: floor, roof and either a hanging censer or the cell's one
// Daedric shrine with its statue, offerings and gems.

#include "pieces.h"

#include "core/run.h"
#include "styles_shared/rugs.h"
#include "vorrin4_style.h"

#include <iterator>

namespace vorrin4 {

namespace {

struct Roof {
    const char* id;
    int censer_height; // z_off of the censer under this roof
};
// The drawn roof also fixes how high the censer hangs, so id and height belong together. rnd(3) in
// place_room_center picks the index, and a further roof would need that bound raised.
constexpr Roof roofs[] = {
    {"in_dae_room_ruin_roof_03", 498},
    {"in_dae_room_l_roof_03", 522},
    {"in_dae_room_l_roof_01", 365},
};
// An index into roofs that replaces the drawn one when the shrine roll wins, so reordering roofs
// means changing it too.
constexpr int shrine_roof = 1; // the roof over a shrine

struct Offset {
    int dx, dy, dz;
};

// Stairs of the shrine's platform, per stair rotation row.
constexpr Offset stairs[] = {{0, 32, 80}, {32, 0, 80}, {0, -32, 80}, {-32, 0, 80}};

// Mezzanine edges in the order they are written; the edge whose row equals
// the stair rotation row is left out.
struct Edge {
    int rotation;
    Offset offset;
};
// Entry e lies on the side that is left open when the stairs take row e, and offering_rows puts
// the offerings on that same side: edge 0 is at y -192, offering row 0 at y -100. The tables must
// keep the same order.
constexpr Edge edges[] = {
    {270, {0, -192, -48}}, {0, {-192, 0, -48}}, {90, {0, 192, -48}}, {180, {192, 0, -48}}};

// The rotation row selects dx and dy, while dz is the same for all four rows. A statue with zeros
// stands on the square's centre whichever way it faces.
struct Statue {
    const char* id;
    const char* scale;
    int dx[4], dy[4]; // per rotation row
    int dz;
};
constexpr Statue statues[] = {
    {"ex_dae_azura", "1", {48, 0, -48, 0}, {0, -48, 0, 48}, 112},
    {"ex_dae_malacath_attack", "0.7", {-24, 0, 24, 0}, {0, 24, 0, -24}, 342},
    {"ex_dae_mehrunesdagon", "0.85", {0, 0, 0, 0}, {0, 0, 0, 0}, 442},
    {"ex_dae_molagbal", "1", {0, 0, 0, 0}, {0, 0, 0, 0}, 336},
    {"ex_dae_sheogorath", "1", {-32, 16, 32, -16}, {16, 32, -32, -32}, 116},
};

using StatuePlacer = void (Vorrin4Pieces::*)(core::Run&, int r, int x, int y, int z) const;
// Indexed by rnd(5) in place_daedric_statue, so the array length and that bound must agree.
constexpr StatuePlacer statue_placers[] = {&Vorrin4Pieces::statue_azura, &Vorrin4Pieces::statue_malacath,
                                           &Vorrin4Pieces::statue_mehrunes, &Vorrin4Pieces::statue_molagbal,
                                           &Vorrin4Pieces::statue_sheogorath};

void place_statue(core::Run& run, const Statue& s, int r, int x, int y, int z)
{
    const int row = turn_row(r);
    run.cell.file.reference(s.id, s.scale, {0, 0, r}, at(run, x, y, z, s.dx[row], s.dy[row], s.dz));
}

// The three offerings stand on a line in front of the statue: the middle one
// at base, the others one step to either side.
struct OfferingRow {
    int base_x, base_y;
    int step_x, step_y;
};
// With k running from -1 to 1, row 0 gives x -40, 0 and 40 at y -100, and row 1 gives the same
// spread along y at x -100.
constexpr OfferingRow offering_rows[] = {
    {0, -100, 40, 0}, {-100, 0, 0, 40}, {0, 100, 40, 0}, {100, 0, 0, 40}};
constexpr int offering_dz = 124;

enum class OfferingKind { single, heart, candle, gems, cursed_gems };

// id is null for the kinds whose object is chosen in lay_offering. A heart ignores its dz and
// works out its own height.
struct Offering {
    OfferingKind kind;
    const char* id;
    int dz;
};
using O = OfferingKind;
constexpr Offering offerings[] = {
    {O::single, "light_com_candle_10", 9},
    {O::heart, "ingred_daedras_heart_01", 0},
    {O::candle, nullptr, 20},
    {O::gems, nullptr, 0},
    {O::single, "ingred_raw_glass_01", -1},
    {O::single, "misc_de_goblet_08", 5},
    {O::single, "ingred_bread_01", 2},
    {O::single, "misc_com_bottle_15", 16},
    {O::single, "misc_DE_glass_green_01", -1},
    {O::single, "ingred_raw_ebony_01", 0},
};
constexpr Offering cursed_offerings[] = {
    {O::single, "light_com_dae_cursed_candle_10", 9},
    {O::heart, "ingred_cursed_daedras_heart_01", 0},
    {O::cursed_gems, nullptr, 0},
    {O::single, "ingred_dae_cursed_raw_ebony_01", 0},
};
constexpr const char* offering_candles[] = {"light_com_candle_04", "light_com_candle_06",
                                            "light_com_candle_07"};
constexpr char plate[] = "misc_com_metal_plate_05";

// An object with its own rotation rnd(360) at (X, Y, Z).
void lay(core::Run& run, const char* id, int X, int Y, int Z)
{
    run.cell.file.reference(id, "1", {0, 0, run.rnd(360)}, {X, Y, Z});
}

// The draws come in a fixed order: x shift, y shift, table entry, then whatever the kind needs.
// Reordering them would change the result for the same random sequence. kinds must be the length
// of table, since it bounds the index.
void lay_offering(core::Run& run, const Offering* table, int kinds, int X, int Y, int Z)
{
    // Both shifts run from -3 to 2. For gems the shifted point becomes the centre of the cluster,
    // so the four gems move together.
    const int ox = run.rnd(6) - 3;
    const int oy = run.rnd(6) - 3;
    const Offering& o = table[run.rnd(kinds)];
    X += ox;
    Y += oy;
    switch (o.kind) {
    case O::single:
        lay(run, o.id, X, Y, Z + o.dz);
        break;
    case O::heart: {
        // On a plate the heart lies 1 higher, the plate under it.
        const int on_plate = run.rnd(2);
        // Without a plate the heart goes to Z - 1; with one it goes to Z, and the plate's own
        // position is Z + 1.
        lay(run, o.id, X, Y, Z + on_plate - 1);
        if (on_plate == 1)
            lay(run, plate, X, Y, Z + 1);
        break;
    }
    case O::candle: {
        const char* id = offering_candles[run.rnd(3)];
        lay(run, id, X, Y, Z + o.dz);
        break;
    }
    case O::gems:
        place_gems(run, X, Y, Z);
        break;
    case O::cursed_gems:
        place_gems_cursed(run, X, Y, Z);
        break;
    }
}

// Gem places of a cluster, in the order they are laid: signs of dx and dy.
constexpr int gem_signs[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

constexpr const char* gems[] = {"ingred_diamond_01", "ingred_emerald_01", "ingred_pearl_01",
                                "ingred_ruby_01", "ingred_raw_ebony_01"};
struct CursedGem {
    const char* id;
    int tilt; // second rotation value: the cursed diamond lies upside down
};
constexpr CursedGem cursed_gems[] = {
    {"ingred_dae_cursed_diamond_01", 180}, {"ingred_dae_cursed_emerald_01", 0},
    {"ingred_dae_cursed_pearl_01", 0},     {"ingred_dae_cursed_ruby_01", 0},
    {"ingred_dae_cursed_raw_ebony_01", 0},
};

// Four gems around (X, Y), the one at place `cursed` (0 to 3, or -1 for
// none) cursed, then the plate when on_plate is 1.
void gem_cluster(core::Run& run, int X, int Y, int Z, int on_plate, int cursed)
{
    // Each gem draws its own distance of 2 to 4 per axis, dy before dx. With X 100, place 0 and dx
    // 3 the gem lies at x 97. The signs keep each gem in its own quarter, so no two share a spot.
    for (int place = 0; place < 4; ++place) {
        const int dy = run.rnd(3) + 2;
        const int dx = run.rnd(3) + 2;
        const int gx = X + gem_signs[place][0] * dx;
        const int gy = Y + gem_signs[place][1] * dy;
        if (place == cursed)
            place_gem_cursed(run, gx, gy, Z + on_plate);
        else
            place_gem(run, gx, gy, Z + on_plate);
    }
    if (on_plate == 1)
        lay(run, plate, X, Y, Z + 1);
}

} // namespace

// Returns 1 when the shrine roll wins, otherwise 0. place_room_piece in pieces_room.cpp turns the
// 1 into no_clutter and statue_here, which keep crate, brazier and creature off the square.
int Vorrin4Pieces::place_room_center(core::Run& run, int x, int y, int z) const
{
    run.cell.file.reference("in_dae_room_l_floor_01", "1", {0, 0, 0}, at(run, x, y, z));
    int roof = run.rnd(3);
    int took_statue = 0;
    bool& statue_already = state(run).statue_already;
    // The roll stands first so that it is drawn even after the cell has its shrine; swapping the
    // operands would skip it and shift the draws that follow.
    if (run.rnd(3) == 0 && !statue_already) {
        // Under no_clutter this call writes nothing, yet the roof, the flag and the result are
        // still set as for a shrine.
        place_daedric_statue(run, x, y, z);
        roof = shrine_roof;
        took_statue = 1;
        statue_already = true;
    } else {
        place_hangy_thing(run, x, y, z, roofs[roof].censer_height);
        if (run.rnd(10) > 7)
            shared::place_de_rug(run, x, y, z);
    }
    run.cell.file.reference(roofs[roof].id, "1", {0, 0, 0}, at(run, x, y, z));
    return took_statue;
}

void Vorrin4Pieces::place_hangy_thing(core::Run& run, int x, int y, int z, int z_off) const
{
    if (run.options.no_clutter)
        return;
    // The censer hangs 0 to 63 above z_off. Its rotation is a multiple of 45 shifted by -3 to 2:
    // eighth 2 and jitter 5 give 92.
    const int height = run.rnd(64);
    const int eighth = run.rnd(8);
    const int jitter = run.rnd(6);
    run.cell.file.reference("light_dae_censer", "1", {0, 0, eighth * 45 + jitter - 3},
                            at(run, x, y, z, 0, 0, z_off + height));
}

void Vorrin4Pieces::place_daedric_statue(core::Run& run, int x, int y, int z) const
{
    if (run.options.no_clutter)
        return;
    run.cell.file.reference("in_dae_platform_512_01", "1", {0, 0, 0}, at(run, x, y, z));
    run.cell.file.reference("in_dae_platform_512_01", "0.5", {0, 0, 0}, at(run, x, y, z, 0, 0, 80));
    // One row serves the whole shrine: stairs, left-out edge, statue and offerings follow it. Row
    // 1 makes s 90, takes the stairs offset with x 32 and skips the edge at x -192.
    const int row = run.rnd(4);
    const int s = row * 90;
    const Offset& st = stairs[row];
    run.cell.file.reference("in_dae_platform_stairs", "1", {0, 0, s}, at(run, x, y, z, st.dx, st.dy, st.dz));
    for (int e = 0; e < 4; ++e)
        if (e != row)
            run.cell.file.reference("in_dae_mezzanine_edge", "1", {0, 0, edges[e].rotation},
                                    at(run, x, y, z, edges[e].offset.dx, edges[e].offset.dy,
                                       edges[e].offset.dz));
    (this->*statue_placers[run.rnd(5)])(run, s, x, y, z);
    place_offerings(run, s, x, y, z);
    run.cell.file.reference("Sound_Daedric_Chant00", "1", {0, 0, 0}, at(run, x, y, z, 0, 0, 396));
}

void Vorrin4Pieces::statue_azura(core::Run& run, int r, int x, int y, int z) const
{
    place_statue(run, statues[0], r, x, y, z);
}

void Vorrin4Pieces::statue_malacath(core::Run& run, int r, int x, int y, int z) const
{
    place_statue(run, statues[1], r, x, y, z);
}

void Vorrin4Pieces::statue_mehrunes(core::Run& run, int r, int x, int y, int z) const
{
    place_statue(run, statues[2], r, x, y, z);
}

void Vorrin4Pieces::statue_molagbal(core::Run& run, int r, int x, int y, int z) const
{
    place_statue(run, statues[3], r, x, y, z);
}

void Vorrin4Pieces::statue_sheogorath(core::Run& run, int r, int x, int y, int z) const
{
    place_statue(run, statues[4], r, x, y, z);
}

void Vorrin4Pieces::place_offerings(core::Run& run, int r, int x, int y, int z) const
{
    if (run.options.no_treasure)
        return;
    // Shifts rnd(3) onto the range of k, so exactly one of the three offerings comes from the
    // cursed table.
    const int cursed = run.rnd(3) - 1;
    const OfferingRow& o = offering_rows[turn_row(r)];
    for (int k = -1; k <= 1; ++k) {
        const core::Triple p =
            at(run, x, y, z, o.base_x + o.step_x * k, o.base_y + o.step_y * k, offering_dz);
        if (k == cursed)
            place_cursed_offering(run, p.x, p.y, p.z);
        else
            place_offering(run, p.x, p.y, p.z);
    }
}

void place_offering(core::Run& run, int X, int Y, int Z)
{
    lay_offering(run, offerings, static_cast<int>(std::size(offerings)), X, Y, Z);
}

void place_cursed_offering(core::Run& run, int X, int Y, int Z)
{
    lay_offering(run, cursed_offerings, static_cast<int>(std::size(cursed_offerings)), X, Y, Z);
}

void place_gems(core::Run& run, int X, int Y, int Z)
{
    // A plate has one chance in three, and the same 0 or 1 is the height added to the gems.
    const int on_plate = run.rnd(3) == 1 ? 1 : 0;
    gem_cluster(run, X, Y, Z, on_plate, -1);
}

void place_gems_cursed(core::Run& run, int X, int Y, int Z)
{
    const int on_plate = run.rnd(3) == 1 ? 1 : 0;
    // Drawn after the plate roll and in the range 0 to 3, so exactly one of the four gems is
    // cursed.
    const int cursed = run.rnd(4);
    gem_cluster(run, X, Y, Z, on_plate, cursed);
}

void place_gem(core::Run& run, int X, int Y, int Z)
{
    // rnd(9) / 2 gives 0 to 4, but only 8 gives 4, so raw ebony has one chance in nine and each
    // other gem two.
    lay(run, gems[run.rnd(9) / 2], X, Y, Z);
}

void place_gem_cursed(core::Run& run, int X, int Y, int Z)
{
    // Kind and rotation are drawn with the same bounds and in the same order as for a plain gem.
    // lay is not used because it has no way to pass the tilt.
    const CursedGem& gem = cursed_gems[run.rnd(9) / 2];
    const int rotation = run.rnd(360);
    run.cell.file.reference(gem.id, "1", {0, gem.tilt, rotation}, {X, Y, Z});
}

} // namespace vorrin4
