// Dwemer corridor pieces with their end walls and lamps, neon lights, ambient
// sounds, the furniture and barrels along corridor walls, and creatures.

#include "pieces.h"

#include "core/run.h"
#include "core/shapes.h"
#include "sarnow1_style.h"
#include "styles_shared/monsters.h"

#include <string>

namespace sarnow1 {

namespace {

constexpr const char* corridor_floor = "in_dwe_corr2_00_exp";
constexpr const char* end_wall = "in_dwe_end00_exp";
constexpr const char* end_wall_scale = "1.01";
constexpr const char* bulb = "light_dwe_bulb00";
constexpr shared::Local end_wall_north{0, 0, 464, 0};
// The north wall turned by 270, which carries its offset from (0, 464) to (-464, 0).
constexpr shared::Local end_wall_west{270, -464, 0, 0};
constexpr shared::Local bulb_north{270, 0, 480, 240};

void place_bulb(core::Run& run, int t, int x, int y, int z)
{
    if (!run.options.no_clutter)
        shared::place_local(run, bulb, "1", bulb_north, t, x, y, z);
}

// Indexed by rnd(7).
constexpr const char* neon_lights[] = {"light_dwrv_neon00",      "light_dwrv_neon00", "light_dwrv_neonbroke00",
                                       "light_dwrv_neon01",      "light_dwrv_neon01", "light_dwrv_neon01",
                                       "light_dwrv_neon01"};

} // namespace

void Sarnow1Pieces::place_4way(core::Run& run, int x, int y, int z) const
{
    shared::place_local(run, "in_dwe_corr4_exp", "1", {0, 0, 0, 0}, 0, x, y, z);
    // The crossing is placed unturned. Corner and 3way start from this call and so already get
    // their monster roll here; another in those placers would roll twice for one square.
    monster_roll(run, x, y, z);
}

void Sarnow1Pieces::place_straight(core::Run& run, int r, int x, int y, int z) const
{
    shared::place_local(run, corridor_floor, "1", {0, 0, 512, 0}, r, x, y, z);
    shared::place_local(run, corridor_floor, "1", {0, 0, 0, 0}, r, x, y, z);
    monster_roll(run, x, y, z);
    // Under no_clutter the && stops before rnd(3), so neither light roll is drawn, whereas both
    // rnd(6) rolls below are taken under every option.
    if (!run.options.no_clutter && run.rnd(3) == 0)
        oldstyle_light(run, 90, -320, 0, 128, r, x, y, z);
    if (!run.options.no_clutter && run.rnd(3) == 0)
        oldstyle_light(run, 270, 320, 0, 128, r, x, y, z);
    if (run.rnd(6) == 3)
        side_clutter_corr(run, r, x, y, z);
    // The clutter offsets lie on one side of the hall, so the half turn furnishes the opposite
    // wall.
    if (run.rnd(6) == 3)
        side_clutter_corr(run, shared::turn(r + 180), x, y, z);
}

void Sarnow1Pieces::place_corner(core::Run& run, int r, int x, int y, int z) const
{
    place_4way(run, x, y, z);
    // A corner is a crossing with two neighbouring sides closed. At r = 0 the half turn puts the
    // north wall in the south and the west wall in the east. The second bulb takes r + 90 because
    // it starts from the north, not from the west like its wall.
    shared::place_local(run, end_wall, end_wall_scale, end_wall_north, r + 180, x, y, z);
    shared::place_local(run, end_wall, end_wall_scale, end_wall_west, r + 180, x, y, z);
    place_bulb(run, r + 180, x, y, z);
    place_bulb(run, r + 90, x, y, z);
}

void Sarnow1Pieces::place_3way(core::Run& run, int r, int x, int y, int z) const
{
    place_4way(run, x, y, z);
    shared::place_local(run, end_wall, end_wall_scale, end_wall_north, r, x, y, z);
    place_bulb(run, r, x, y, z);
}

void Sarnow1Pieces::place_cap(core::Run& run, int r, int x, int y, int z) const
{
    // A cap is a straight hall closed at one end, so it also takes the hall's monster, light and
    // clutter rolls, all before the end wall is written.
    place_straight(run, r, x, y, z);
    shared::place_local(run, end_wall, end_wall_scale, end_wall_north, r, x, y, z);
    place_bulb(run, r, x, y, z);
}

void Sarnow1Pieces::place_monster(core::Run& run, int x, int y, int z) const
{
    const bool no_monster_allowed = !shared::monster_allowed(run, x, y) || core::is_link_square(run, x, y);
    if (no_monster_allowed)
        return;
    // Reached only where a creature may stand and the square is no link square; otherwise no draw
    // is made. Two of three draws place a pair on opposite corners around the centre, the third a
    // single creature in the middle.
    if (run.rnd(3) != 0) {
        shared::place_creature(run, x, y, z, {128, -128, 16});
        shared::place_creature(run, x, y, z, {-128, 128, 16});
    } else {
        shared::place_creature(run, x, y, z, {0, 0, 16});
    }
}

void Sarnow1Pieces::oldstyle_light(core::Run& run, int l_rot, int l_trans_x, int l_trans_y, int l_trans_z, int r, int x, int y,
                    int z) const
{
    if (run.options.no_clutter)
        return;
    // Four of seven entries are neon01, two are neon00 and one is the broken light.
    const char* which_light = neon_lights[run.rnd(7)];
    shared::place_local(run, which_light, "1", {l_rot, l_trans_x, l_trans_y, l_trans_z}, r, x, y, z);
}

void Sarnow1Pieces::place_ambient_sound(core::Run& run, int x, int y, int z, int in_room) const
{
    const char* which_sound = "Sound_Dwemer_Ruin00";
    // The second draw condition is reached only in a room, so a corridor call takes no draw and
    // keeps the Dwemer sound. In a room each sound has an even chance.
    if (in_room != 0 && run.rnd(2) != 0)
        which_sound = "Sound_Cave_Wind00";
    run.cell.file.reference(which_sound, "1", {0, 0, 0}, core::at(run, x, y, z, 0, 0, 130));
}

void Sarnow1Pieces::side_clutter_corr(core::Run& run, int r, int x, int y, int z) const
{
    int do_which = run.rnd(2);
    if (do_which != 0) {
        if (!run.options.no_treasure) {
            // Reuses the variable for values 1 to 3: 1 places drawers, 2 a desk, and 3 both, being
            // odd and at least 2.
            do_which = run.rnd(3) + 1;
            if (do_which % 2 == 1)
                shared::place_local(run, run.pick("drawers").c_str(), "1", {270, -256, -112, 48}, r, x, y, z);
            if (do_which >= 2)
                shared::place_local(run, run.pick("desk").c_str(), "1", {270, -240, 112, 48}, r, x, y, z);
        }
        if (!run.options.no_clutter && run.rnd(3) != 0) {
            // Gives 248 to 292, that is up to 22 degrees either way from the 270 of the drawers
            // and desk. The chair depends on no_clutter, so it can stand alone when no_treasure
            // removes the furniture.
            const int rotation = run.rnd(45) + 248;
            shared::place_local(run, "furn_dwrv_chair00", "1", {rotation, -224, 0, 32}, r, x, y, z);
        }
        return;
    }
    // Barrels count as treasure. The rnd(2) above has been drawn by now, but none of the barrel
    // draws are.
    if (run.options.no_treasure)
        return;
    for (int i = -1; i <= 1; ++i) {
        if (run.rnd(3) == 0)
            continue;
        const int rotation = run.rnd(360);
        const int lx = run.rnd(16) - 240;
        // The three places lie 70 apart with a jitter of -7 to 7: for i = -1 this gives -77 to
        // -63, for i = 0 it gives -7 to 7, so neighbours stay at least 56 apart. An empty place
        // takes just its rnd(3).
        const int ly = 70 * i + run.rnd(15) - 7;
        const char* id = run.rnd(2) == 0 ? "dwrv_barrel00" : "dwrv_barrel10";
        shared::place_local(run, id, "1", {rotation, lx, ly, 60}, r, x, y, z);
    }
}

} // namespace sarnow1
