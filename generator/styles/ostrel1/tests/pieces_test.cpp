// ostrel1's placers with scripted draws: the lines they write and the draws
// they take.
#include "ostrel1_style.h"
#include "style_test/dungeon.h"

using namespace style_test;
using ostrel1::pieces;

namespace {

// Square (4, 6) lies at (1024, -1536, 0) on the grid of 256.
constexpr int X = 4, Y = 6, PX = 1024, PY = -1536;

using OstrelCell = CellOf<ostrel1::Ostrel1Style>;

using Values = std::vector<std::uint32_t>;

// Feeds each mask to place_corridor with a fixed script of draws. The mask bits are the open
// sides: 1 east, 2 west, 4 south, 8 north. So 5 opens south and east, a corner with r = 0, which
// is written as 0 + 90 = 90.
TEST(Ostrel1Corridor, EveryMaskGivesItsPieceAndOnlyNonCapsRollForARug)
{
    // Caps: monster roll, two tapestry rolls and no rug roll. Straights: two
    // tapestry rolls, monster, rug. Corners: lamp roll, monster, rug.
    const Values cap = {0, 0, 0}, straight = {0, 0, 0, 0}, corner = {1, 0, 0}, plain = {0, 0};
    const std::string hall = "in_MH_hall_01", wall = "in_MH_wall_01", corner_id = "in_MH_corner_01",
                      three = "in_MH_3way_01";
    // Mask 1 opens east, so r is 270 and the end wall stands at PX - 128. Mask 40 is 32 + 8; it
    // gives the crossing rather than the cap that 8 alone gives.
    const struct {
        int mask;
        Values values;
        Lines lines;
    } cases[] = {
        {1, cap, {ref(hall, "1", 270, PX, PY, 0), ref(wall, "1", 0, PX - 128, PY, 0)}},
        {2, cap, {ref(hall, "1", 90, PX, PY, 0), ref(wall, "1", 180, PX + 128, PY, 0)}},
        {3, straight, {ref(hall, "1", 90, PX, PY, 0)}},
        {4, cap, {ref(hall, "1", 0, PX, PY, 0), ref(wall, "1", 90, PX, PY + 128, 0)}},
        {5, corner, {ref(corner_id, "1", 90, PX, PY, 0)}},
        {6, corner, {ref(corner_id, "1", 180, PX, PY, 0)}},
        {7, plain, {ref(three, "1", 0, PX, PY, 0)}},
        {8, cap, {ref(hall, "1", 180, PX, PY, 0), ref(wall, "1", 270, PX, PY - 128, 0)}},
        {9, corner, {ref(corner_id, "1", 0, PX, PY, 0)}},
        {10, corner, {ref(corner_id, "1", 270, PX, PY, 0)}},
        {11, plain, {ref(three, "1", 180, PX, PY, 0)}},
        {12, straight, {ref(hall, "1", 0, PX, PY, 0)}},
        {13, plain, {ref(three, "1", 270, PX, PY, 0)}},
        {14, plain, {ref(three, "1", 90, PX, PY, 0)}},
        {15, plain, {ref("in_MH_4way_01", "1", 0, PX, PY, 0)}},
        {40, plain, {ref("in_MH_4way_01", "1", 0, PX, PY, 0)}},
        // A won rug roll: rug 02 turned by 90, jittered by (1, 0).
        {15, {0, 9, 1, 1, 0, 4, 5},
         {ref("in_MH_4way_01", "1", 0, PX, PY, 0), ref("furn_de_rug_02", "1", 90, PX + 1, PY, -128)}},
    };
    for (const auto& c : cases) {
        OstrelCell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        cell.script(c.values);
        pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.mask;
        // A scripted value left over means a roll was skipped, for example a straight that did not
        // roll for its rug.
        EXPECT_EQ(cell.left(), 0u) << c.mask;
    }
}

// Calls place_straight and place_cap directly, so the scripts hold no rug roll; that roll comes
// with place_corridor. Tapestries hang on the walls r + 90 and r + 270: at r = 180 that is 270
// first, at PX + 98, then 450 % 360 = 90, at PX - 98.
TEST(Ostrel1Corridor, TapestriesOfStraightsAndEndCaps)
{
    const struct {
        const char* what;
        bool cap, no_clutter;
        int r;
        // In {1, 3, 1, 6, 3, 1, 2} the first wall wins with 1 and picks with 3, the second wins
        // with 1 and picks with 6. Then 3 wins the monster roll, 1 is its rotation and 2 picks
        // mon_c. The pick does not follow the ids' numbers: 3 gives tapestry 05.
        Values values;
        Lines lines;
    } cases[] = {
        {"straight, both walls and a monster", false, false, 0, {1, 3, 1, 6, 3, 1, 2},
         {ref("furn_com_tapestry_05", "1", 90, PX - 98, PY, 63), ref("furn_com_tapestry_04", "1", 270, PX + 98, PY, 63),
          ref("in_MH_hall_01", "1", 0, PX, PY, 0), ref("mon_c", "1", 1, PX, PY, -112)}},
        {"straight, second wall only", false, false, 90, {0, 1, 0, 0},
         {ref("furn_com_tapestry_01", "1", 0, PX, PY - 98, 63), ref("in_MH_hall_01", "1", 90, PX, PY, 0)}},
        {"end cap, both side walls", true, false, 0, {0, 1, 0, 1, 1},
         {ref("in_MH_hall_01", "1", 0, PX, PY, 0), ref("in_MH_wall_01", "1", 90, PX, PY + 128, 0),
          ref("furn_com_tapestry_01", "1", 90, PX - 98, PY, 63), ref("furn_com_tapestry_02", "1", 270, PX + 98, PY, 63)}},
        {"end cap turned by 180", true, false, 180, {0, 1, 2, 1, 3},
         {ref("in_MH_hall_01", "1", 180, PX, PY, 0), ref("in_MH_wall_01", "1", 270, PX, PY - 128, 0),
          ref("furn_com_tapestry_03", "1", 270, PX + 98, PY, 63), ref("furn_com_tapestry_05", "1", 90, PX - 98, PY, 63)}},
        // Under -c the rolls are drawn, the tapestries draw nothing.
        {"straight under -c", false, true, 0, {1, 1, 0}, {ref("in_MH_hall_01", "1", 0, PX, PY, 0)}},
        {"end cap under -c", true, true, 90, {0, 1, 1},
         {ref("in_MH_hall_01", "1", 90, PX, PY, 0), ref("in_MH_wall_01", "1", 180, PX + 128, PY, 0)}},
    };
    for (const auto& c : cases) {
        OstrelCell cell;
        cell.run.options.no_clutter = c.no_clutter;
        cell.script(c.values);
        if (c.cap)
            pieces().place_cap(cell.run, c.r, X, Y, 0);
        else
            pieces().place_straight(cell.run, c.r, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

// place_corner writes the corner, then the lamp, then a monster if its roll wins. The lamp's
// rotation is (358 + roll) % 360, so rolls 0 to 4 give 358, 359, 0, 1 and 2.
TEST(Ostrel1Corridor, CornerLampByRotationAndNoneUnderNoClutter)
{
    const struct {
        int r;
        // The jitter is counted from 53 on both axes: at r = 0, dx 3 and dy 1 give PX - 56 and PY
        // + 54. At r = 90 the x roll works inward, so dx 1 gives PX + 52. No draw sets the height;
        // it goes with the lamp id.
        Values lamp; // rnd(5) lamp, rnd(5) rotation, rnd(4) dx, rnd(4) dy
        std::string expected;
    } cases[] = {
        {0, {1, 0, 3, 1}, ref("light_de_lamp_06_256", "1", 358, PX - 56, PY + 54, 8)},
        {90, {0, 2, 1, 2}, ref("light_de_lamp_01_177", "1", 0, PX + 52, PY + 55, 0)},
        {180, {2, 4, 2, 3}, ref("light_de_lamp_02_blue_128", "1", 2, PX + 55, PY - 56, 3)},
        {270, {4, 1, 0, 1}, ref("light_de_lamp_04_128", "1", 359, PX - 53, PY - 54, 6)},
        {0, {3, 3, 0, 0}, ref("light_de_lamp_03_256", "1", 1, PX - 53, PY + 53, 5)},
    };
    for (const auto& c : cases) {
        OstrelCell cell;
        // The leading 0 wins the lamp roll; the 1 that the mask test uses for corners loses it.
        Values values{0};
        values.insert(values.end(), c.lamp.begin(), c.lamp.end());
        values.push_back(0); // monster roll
        cell.script(values);
        pieces().place_corner(cell.run, c.r, X, Y, 0);
        EXPECT_EQ(cell.lines(), (Lines{ref("in_MH_corner_01", "1", (c.r + 90) % 360, PX, PY, 0), c.expected})) << c.r;
        EXPECT_EQ(cell.left(), 0u) << c.r;
    }
    OstrelCell cell;
    cell.run.options.no_clutter = true;
    cell.run.list("leveled_creature").ids = {"mon_a"};
    // After the lamp roll, 3 wins the monster roll, 5 is the rotation and 0 picks mon_a. The
    // lamp's four further draws are not taken, or they would use up these values.
    cell.script({0, 3, 5, 0}); // use_light 0 is still drawn; a monster
    pieces().place_corner(cell.run, 0, X, Y, 0);
    EXPECT_EQ(cell.lines(), (Lines{ref("in_MH_corner_01", "1", 90, PX, PY, 0), ref("mon_a", "1", 5, PX, PY, -112)}));
    EXPECT_EQ(cell.left(), 0u);
}

// Checks the four exits of cell (0, 0): r = 0 leads west, 90 north, 180 east and 270 south. The
// west exit square (-1, 5) lies at x = -256, its jamb 128 further at -384, and the door arrives at
// 256 * 11 = 2816, the east end of the next cell.
TEST(Ostrel1Pieces, DoorjambAndLoadDoorPerExitWithinTheLineBound)
{
    const struct {
        int r, ex, ey;
        std::string jamb, door;
    } cases[] = {
        {0, -1, 5, ref("in_MH_doorjamb_02", "1", 90, -384, -1280, 0),
         "tel_door_ref \"In_MH_door_02\" 1 <0 0 90> <-384 -1216 0> <0 0 270> <2816 -1280 0> \"Hold, (-1, 0)\""},
        {90, 5, -1, ref("in_MH_doorjamb_02", "1", 0, 1280, 384, 0),
         "tel_door_ref \"In_MH_door_02\" 1 <0 0 0> <1216 384 0> <0 0 0> <1280 -2816 0> \"Hold, (0, -1)\""},
        {180, 11, 5, ref("in_MH_doorjamb_02", "1", 90, 2944, -1280, 0),
         "tel_door_ref \"In_MH_door_02\" 1 <0 0 270> <2944 -1344 0> <0 0 90> <-256 -1280 0> \"Hold, (1, 0)\""},
        {270, 5, 11, ref("in_MH_doorjamb_02", "1", 0, 1280, -2944, 0),
         "tel_door_ref \"In_MH_door_02\" 1 <0 0 0> <1216 -2944 0> <0 0 180> <1280 256 0> \"Hold, (0, 1)\""},
    };
    std::size_t longest = 0;
    for (const auto& c : cases) {
        OstrelCell cell;
        pieces().place_doorjam(cell.run, c.r, c.ex, c.ey, 0);
        pieces().place_load_door(cell.run, c.r, c.ex, c.ey, 0, 0, 0);
        EXPECT_EQ(cell.lines(), (Lines{c.jamb, c.door})) << c.r;
        // Only the destination's own characters are taken off; its two quotes stay. That leaves
        // 82, 77, 82 and 79 for the four cases.
        longest = std::max(longest, c.door.size() - parse_line(c.door).dest.size());
    }
    // Equality, not an upper limit: a new door id or offset that alters the longest line needs the
    // setting changed with it.
    EXPECT_EQ(longest, static_cast<std::size_t>(ostrel1::settings().longest_load_door_line_without_name));

    // Without a neighbour cell the door leads nowhere.
    OstrelCell cell;
    // Size 1 leaves only cell (0, 0), and the door is written as a plain reference at the same
    // place.
    cell.run.options.dungeon_size = 1;
    pieces().place_load_door(cell.run, 180, 11, 5, 0, 0, 0);
    EXPECT_EQ(cell.lines(), Lines{ref("In_MH_door_02", "1", 270, 2944, -1344, 0)});
}

// Room (3, 3) to (5, 5); its north edge midpoint (4, 3) is a door.
TEST(Ostrel1Room, RoomDoorGetsEntryJambDoorRugRollAndChandelier)
{
    // The square takes the r = 90 rows: the entrance turns by 180 + 90 = 270, the jamb stands at
    // -768 + 128 = -640 and the door 64 west of it, at 960. The first value decides the door: 1
    // gives one, 0 gives none.
    const struct {
        Values values;
        Lines lines;
    } cases[] = {
        {{1, 3, 1, 0, 3, 200},
         {ref("in_MH_int_entrance_01", "1", 270, 1024, -768, 0), ref("in_MH_doorjamb_02", "1", 0, 1024, -640, 0),
          ref("In_MH_door_02", "1", 0, 960, -640, 0), ref("light_com_chandelier_01", "1", 200, 1025, -770, 100)}},
        // No door (1 in 3), a rug, no chandelier; never a crate or a monster.
        {{0, 8, 0, 2, 7, 7, 3, 3, 2},
         {ref("in_MH_int_entrance_01", "1", 270, 1024, -768, 0), ref("in_MH_doorjamb_02", "1", 0, 1024, -640, 0),
          ref("furn_de_rug_01", "1", 183, 1023, -769, -128)}},
    };
    for (const auto& c : cases) {
        OstrelCell cell;
        cell.room(3, 3);
        cell.door(4, 3);
        cell.script(c.values);
        pieces().place_room(cell.run, 4, 3, 0);
        EXPECT_EQ(cell.lines(), c.lines);
        EXPECT_EQ(cell.left(), 0u);
    }
}

// Tries the rolls of one inner square against the options and its role as a link square. The rolls
// come in the order rug, crate, monster, chandelier; 0 wins the crate and monster rolls, 1 wins
// the chandelier's.
TEST(Ostrel1Room, RollsOfARoomSquare)
{
    const int CX = 1024, CY = -1024; // square (4, 4) inside the room
    const std::string centre = ref("in_MH_int_center_01", "1", 0, CX, CY, 0);
    const struct {
        const char* what;
        int levels, level;
        int last_x, new_x; // link squares (last_x, 4) and (new_x, 4)
        bool no_treasure, no_clutter;
        // Crate jitter is the draw minus 10, so 10 and 10 leave the crate centred, while 0 and 0
        // move it to CX - 10, CY - 10. The chandelier's two draws are y first, each minus 2: 0 and
        // 3 give CY - 2 and CX + 1.
        Values values;
        Lines lines;
    } cases[] = {
        {"crate with a candle, no chandelier", 1, 1, 0, 0, false, false, {0, 0, 2, 10, 10, 0, 0, 2, 2, 3, 5, 0},
         {centre, ref("crate_01_random_pos", "1", 0, CX, CY, -96),
          ref("light_com_candle_11", "0.8", 5, CX, CY, -47)}},
        {"monster and chandelier", 1, 1, 0, 0, false, false, {0, 1, 0, 7, 0, 1, 0, 3, 9},
         {centre, ref("in_tomb_skele_lev+0", "1", 7, CX, CY, -112),
          ref("light_com_chandelier_01", "1", 9, CX + 1, CY - 2, 100)}},
        {"-t: the crate draw is taken, no crate", 1, 1, 0, 0, true, false, {0, 0, 0, 3, 0, 0},
         {centre, ref("in_tomb_skele_lev+0", "1", 3, CX, CY, -112)}},
        {"-c: no chandelier draw", 1, 1, 0, 0, false, true, {0, 1, 1}, {centre}},
        {"up link square: crate, no monster, no chandelier", 2, 2, 4, 0, false, false, {0, 0, 0, 0, 0, 0, 0, 0},
         {centre, ref("crate_01_random_pos", "1", 0, CX - 10, CY - 10, -96)}},
        {"down link square: no rug, crate or monster; a chandelier", 2, 1, 0, 4, false, false, {9, 0, 1, 2, 2, 0},
         {centre, ref("light_com_chandelier_01", "1", 0, CX, CY, 100)}},
        {"last level's down link square: crate roll, no monster", 2, 2, 0, 4, false, false,
         {0, 1, 0, 1, 2, 3, 0},
         {centre, ref("light_com_chandelier_01", "1", 0, CX + 1, CY, 100)}},
    };
    for (const auto& c : cases) {
        OstrelCell cell;
        cell.run.list("leveled_creature").ids = {"in_tomb_skele_lev+0"};
        cell.run.list("crate").ids = {"crate_01_random_pos"};
        cell.room(3, 3);
        cell.run.options.no_treasure = c.no_treasure;
        cell.run.options.no_clutter = c.no_clutter;
        cell.run.options.num_levels = c.levels;
        cell.run.cell.level = c.level;
        auto& links = cell.run.link_squares;
        // A case with 0 puts that link at (0, 4), away from the square under test; only a 4 makes
        // (4, 4) the up or down link square.
        links.last_dx = c.last_x, links.last_dy = 4;
        links.new_dx = c.new_x, links.new_dy = 4;
        cell.script(c.values);
        pieces().place_room(cell.run, 4, 4, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

// A quarter turn shifts the eight flags two bits right, wrapping round: 28 gives 7, then 193, then
// 112, and the corner piece goes from 90 to 180, 270 and 0. Values that match no shape, such as 0,
// 6 and 170, fall back to the centre piece.
TEST(Ostrel1Room, RoomFlagsPickThePieceSilently)
{
    const int P = 1280;
    // Rug roll, crate, monster, chandelier; a side first rolls for its
    // tapestry; a wonky square has no crate draw.
    const Values plain = {0, 1, 1, 0}, side = {0, 0, 1, 1, 0}, wonky = {0, 1, 0};
    const std::string corner = "in_MH_int_corner_01", wall = "in_MH_int_wall_01", concave = "in_MH_int_corner_02",
                      centre = "in_MH_int_center_01", wonky_id = "in_MH_int_corner_03";
    // A side has five set bits in a row, counted round the end. A concave corner has one bit clear
    // (127 lacks 128) and a wonky square two opposite ones (119 lacks 8 and 128).
    const struct {
        int flags;
        Values values;
        Lines lines;
    } cases[] = {
        {28, plain, {ref(corner, "1", 90, P, -P, 0)}},
        {7, plain, {ref(corner, "1", 180, P, -P, 0)}},
        {193, plain, {ref(corner, "1", 270, P, -P, 0)}},
        {112, plain, {ref(corner, "1", 0, P, -P, 0)}},
        {124, side, {ref(wall, "1", 270, P, -P, 0)}},
        {31, side, {ref(wall, "1", 0, P, -P, 0)}},
        {199, side, {ref(wall, "1", 90, P, -P, 0)}},
        {241, side, {ref(wall, "1", 180, P, -P, 0)}},
        {127, plain, {ref(concave, "1", 180, P, -P, 0)}},
        {223, plain, {ref(concave, "1", 270, P, -P, 0)}},
        {247, plain, {ref(concave, "1", 0, P, -P, 0)}},
        {253, plain, {ref(concave, "1", 90, P, -P, 0)}},
        {119, wonky, {ref(wonky_id, "1", 0, P, -P, 0)}},
        {221, wonky, {ref(wonky_id, "1", 90, P, -P, 0)}},
        {255, plain, {ref(centre, "1", 0, P, -P, 0)}},
        {0, plain, {ref(centre, "1", 0, P, -P, 0)}},
        {6, plain, {ref(centre, "1", 0, P, -P, 0)}},
        {170, plain, {ref(centre, "1", 0, P, -P, 0)}},
        // A side's tapestry on the wall r + 90.
        {124, {5, 4, 0, 1, 1, 0}, {ref(wall, "1", 270, P, -P, 0), ref("furn_com_tapestry_04", "1", 90, P - 98, -P, 63)}},
        // A wonky square's rug and monster; still no crate draw.
        {221, {8, 1, 0, 0, 4, 4, 0, 359, 2, 0},
         {ref(wonky_id, "1", 90, P, -P, 0), ref("furn_de_rug_02", "1", 0, P, -P, -128), ref("mon_c", "1", 359, P, -P, -112)}},
    };
    for (const auto& c : cases) {
        OstrelCell cell;
        set_flags(cell.run.cell.layout, c.flags);
        cell.script(c.values);
        pieces().place_room(cell.run, 5, 5, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.flags;
        EXPECT_EQ(cell.left(), 0u) << c.flags;
        // Neither stream may get a message, even for flags that fit no shape.
        EXPECT_EQ(cell.err.str() + cell.out.str(), "") << c.flags;
    }
}

} // namespace
