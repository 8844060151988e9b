// ravlin7's placers with scripted draws: the lines they write and the draws
// they take.
#include "ravlin7_style.h"
#include "style_test/dungeon.h"

using namespace style_test;
using ravlin7::pieces;

namespace {

// Square (4, 6) lies at (1024, -1536, 0) on the grid of 256.
constexpr int X = 4, Y = 6, PX = 1024, PY = -1536;

using RavlinCell = CellOf<ravlin7::Ravlin7Style>;

// Masks 1, 2, 4 and 8 give end caps, the pairs 3 and 12 straight halls, the other pairs corners,
// three bits together a 3way and 15 the 4way. Mask 40 lies outside that range and is expected to
// give the 4way too.
TEST(Ravlin7Corridor, EveryMaskGivesItsPieceWithTheRotationArgument)
{
    // Each list holds one draw more than the piece's own placer takes, because place_corridor
    // makes a roll besides. The leading 1 picks the ordinary hall for a straight and leaves out
    // the lamp for a corner; the zeros lose their rolls.
    const std::vector<std::uint32_t> cap = {0, 0, 0, 0, 0}, straight = {1, 0, 0, 0, 0}, corner = {1, 0, 0, 0, 0},
                                     plain = {0, 0};
    const struct {
        int mask;
        const char* id;
        int rotation;
        std::vector<std::uint32_t> values;
    } cases[] = {
        {1, "in_impsmall_endcap_01", 270, cap},  {2, "in_impsmall_endcap_01", 90, cap},
        {3, "in_impsmall_hall_01", 90, straight}, {4, "in_impsmall_endcap_01", 0, cap},
        {5, "in_impsmall_corner_01", 0, corner}, {6, "in_impsmall_corner_01", 90, corner},
        {7, "in_impsmall_3way_01", 90, plain},   {8, "in_impsmall_endcap_01", 180, cap},
        {9, "in_impsmall_corner_01", 270, corner}, {10, "in_impsmall_corner_01", 180, corner},
        {11, "in_impsmall_3way_01", 270, plain}, {12, "in_impsmall_hall_01", 0, straight},
        {13, "in_impsmall_3way_01", 0, plain},   {14, "in_impsmall_3way_01", 180, plain},
        {15, "in_impsmall_4way_01", 0, plain},   {40, "in_impsmall_4way_01", 0, plain},
    };
    for (const auto& c : cases) {
        RavlinCell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        cell.script(c.values);
        pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{ref(c.id, "1", c.rotation, PX, PY, 0)}) << c.mask;
        // A draw left over means that a placer skipped a roll, which the written lines alone would
        // not show.
        EXPECT_EQ(cell.left(), 0u) << c.mask;
    }
}

TEST(Ravlin7Corridor, StraightHallsTapestriesAndTheLoweredHall)
{
    // In the first case 2 picks the ordinary hall, 1 and 3 win the first tapestry roll and choose
    // tapestry_05, 1 and 6 win the second and choose tapestry_04, then 3 wins the monster roll, 1
    // turns the creature and 2 picks mon_c. In the second case the wall at 270 is turned by 90 to
    // 360, written as 0. The lowered hall takes two draws: its own choice and the monster roll.
    const struct {
        int r;
        std::vector<std::uint32_t> values;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {2, 1, 3, 1, 6, 3, 1, 2},
         {ref("furn_com_tapestry_05", "1", 90, PX - 97, PY, 80), ref("furn_com_tapestry_04", "1", 270, PX + 97, PY, 80),
          ref("in_impsmall_hall_01", "1", 0, PX, PY, 0), ref("mon_c", "1", 1, PX, PY, -112)}},
        {90, {1, 0, 1, 0, 0},
         {ref("furn_com_tapestry_01", "1", 0, PX, PY - 97, 80), ref("in_impsmall_hall_01", "1", 90, PX, PY, 0)}},
        {90, {0, 0}, {ref("in_impsmall_hall_02", "1", 90, PX, PY, -128)}},
    };
    for (const auto& c : cases) {
        RavlinCell cell;
        cell.script(c.values);
        pieces().place_straight(cell.run, c.r, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.r;
        EXPECT_EQ(cell.left(), 0u) << c.r;
    }
}

TEST(Ravlin7Corridor, EndCapHasTapestriesOnItsThreeWallsAndNeverOnItsOpening)
{
    RavlinCell cell;
    // The first 0 loses the monster roll. Then each pair wins the roll of one wall and picks a
    // tapestry: 1, 0 on the wall at 90, 1, 1 at 180 and 1, 2 at 270.
    cell.script({0, 1, 0, 1, 1, 1, 2});
    pieces().place_cap(cell.run, 0, X, Y, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                ref("in_impsmall_endcap_01", "1", 0, PX, PY, 0),
                                ref("furn_com_tapestry_01", "1", 90, PX - 97, PY, 80),
                                ref("furn_com_tapestry_02", "1", 180, PX, PY + 97, 80),
                                ref("furn_com_tapestry_03", "1", 270, PX + 97, PY, 80),
                            }));
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Ravlin7Corridor, CornerLampByRotationAndNoneUnderNoClutter)
{
    // The lamp's rotation is 43 plus its draw, whatever r is: draws 2, 0, 3 and 1 give 45, 43, 46
    // and 44. The turn of the corner shows in the signs of the offsets.
    const struct {
        int r;
        std::vector<std::uint32_t> lamp; // rnd(5), rnd(4) rotation, rnd(4) dx, rnd(4) dy
        std::string expected;
    } cases[] = {
        {0, {1, 2, 3, 1}, ref("light_de_lamp_06_256", "1", 45, PX - 79, PY + 77, 8)},
        {90, {0, 0, 1, 2}, ref("light_de_lamp_01_177", "1", 43, PX + 75, PY + 78, 0)},
        {180, {2, 3, 2, 3}, ref("light_de_lamp_02_blue_128", "1", 46, PX + 78, PY - 79, 3)},
        {270, {4, 1, 0, 1}, ref("light_de_lamp_04_128", "1", 44, PX - 76, PY - 77, 6)},
    };
    for (const auto& c : cases) {
        RavlinCell cell;
        // This 0 lights the lamp, so the four lamp draws follow. The three zeros after them lose
        // the monster roll and both tapestry rolls, which leaves the corner piece and the lamp as
        // the two lines.
        std::vector<std::uint32_t> values{0};
        values.insert(values.end(), c.lamp.begin(), c.lamp.end());
        values.insert(values.end(), {0, 0, 0});
        cell.script(values);
        pieces().place_corner(cell.run, c.r, X, Y, 0);
        ASSERT_EQ(cell.lines().size(), 2u) << c.r;
        EXPECT_EQ(cell.lines()[1], c.expected);
        EXPECT_EQ(cell.left(), 0u);
    }
    RavlinCell cell;
    cell.run.options.no_clutter = true;
    // The lamp's four further draws and the choice of a tapestry fall away under no_clutter, but
    // the rolls themselves are still taken, so even won tapestry rolls write nothing.
    cell.script({0, 0, 7, 7}); // use_light 0, monster roll, both tapestry rolls won
    pieces().place_corner(cell.run, 0, X, Y, 0);
    EXPECT_EQ(cell.lines().size(), 1u);
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Ravlin7Pieces, DoorjambAndLoadDoorPerExit)
{
    // Exit squares have -1 or 11 as one coordinate. For r = 180 the jamb and the door stand at x =
    // 2944, and the door leads to cell (1, 0), to its opposite exit square at x = -1 * 256 = -256,
    // turned by (180 + 270) % 360 = 90.
    const struct {
        int r, ex, ey;
        std::string jamb, door;
    } cases[] = {
        {0, -1, 5, ref("in_impsmall_doorjam_01", "1", 0, -384, -1280, 0),
         "tel_door_ref \"in_impsmall_loaddoor_01\" 1 <0 0 0> <-384 -1280 0> <0 0 270> <2816 -1280 0> \"Hold, (-1, 0)\""},
        {90, 5, -1, ref("in_impsmall_doorjam_01", "1", 90, 1280, 384, 0),
         "tel_door_ref \"in_impsmall_loaddoor_01\" 1 <0 0 90> <1280 384 0> <0 0 0> <1280 -2816 0> \"Hold, (0, -1)\""},
        {180, 11, 5, ref("in_impsmall_doorjam_01", "1", 0, 2944, -1280, 0),
         "tel_door_ref \"in_impsmall_loaddoor_01\" 1 <0 0 180> <2944 -1280 0> <0 0 90> <-256 -1280 0> \"Hold, (1, 0)\""},
        {270, 5, 11, ref("in_impsmall_doorjam_01", "1", 90, 1280, -2944, 0),
         "tel_door_ref \"in_impsmall_loaddoor_01\" 1 <0 0 270> <1280 -2944 0> <0 0 180> <1280 256 0> \"Hold, (0, 1)\""},
    };
    for (const auto& c : cases) {
        RavlinCell cell;
        pieces().place_doorjam(cell.run, c.r, c.ex, c.ey, 0);
        pieces().place_load_door(cell.run, c.r, c.ex, c.ey, 0, 0, 0);
        EXPECT_EQ(cell.lines(), (std::vector<std::string>{c.jamb, c.door})) << c.r;
    }
}

// Room (3, 3) to (5, 5); its north edge midpoint (4, 3) is a door.
TEST(Ravlin7Room, RoomDoorGetsEntryJambSarnowsDoorRugRollAndChandelier)
{
    RavlinCell cell;
    cell.room(3, 3);
    cell.door(4, 3);
    // The first two draws add no line. The last four belong to the chandelier: 1 wins its roll, 3
    // gives dy = 1, 0 gives dx = -2 and 200 is the rotation, hence (1022, -767) from the square's
    // (1024, -768).
    cell.script({1, 0, 1, 3, 0, 200});
    pieces().place_room(cell.run, 4, 3, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                ref("in_impsmall_r_entr_01", "1", 90, 1024, -768, 0),
                                ref("in_impsmall_doorjam_01", "1", 90, 1024, -640, 0),
                                ref("in_impsmall_door_01", "1", 90, 1084, -638, -32),
                                ref("light_com_chandelier_01", "1", 200, 1022, -767, 81),
                            }));
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Ravlin7Room, RollsOfARoomSquare)
{
    const int CX = 1024, CY = -1024; // square (4, 4)
    const std::string centre = ref("in_impsmall_r_center_01", "1", 0, CX, CY, 0);
    // In the second case 1 skips the crate, 0 wins the monster roll, 7 turns the creature and 0
    // picks it. Then 1 wins the chandelier roll, 0 gives dy = -2, 3 gives dx = 1 and 9 is the
    // rotation. The no-clutter script is short because the chandelier returns before its first
    // draw.
    const struct {
        const char* what;
        int up_x, levels; // up link square (up_x, 4) and the number of levels
        bool no_clutter;
        std::vector<std::uint32_t> values;
        std::vector<std::string> lines;
    } cases[] = {
        {"crate, then no chandelier", 0, 1, false, {0, 0, 2, 10, 10, 0, 0, 0, 0},
         {centre, ref("crate_01_random_pos", "1", 0, CX, CY, -96)}},
        {"monster and chandelier", 0, 1, false, {0, 1, 0, 7, 0, 1, 0, 3, 9},
         {centre, ref("in_tomb_skele_lev+0", "1", 7, CX, CY, -112),
          ref("light_com_chandelier_01", "1", 9, CX + 1, CY - 2, 81)}},
        {"no clutter: no chandelier draw", 0, 1, true, {0, 1, 1}, {centre}},
        {"up link square: crate, no monster, no chandelier", 4, 2, false, {0, 0, 0, 0, 0, 0, 0, 0},
         {centre, ref("crate_01_random_pos", "1", 0, CX - 10, CY - 10, -96)}},
    };
    for (const auto& c : cases) {
        RavlinCell cell;
        cell.run.list("leveled_creature").ids = {"in_tomb_skele_lev+0"};
        cell.run.list("crate").ids = {"crate_01_random_pos"};
        cell.room(3, 3);
        cell.run.options.no_clutter = c.no_clutter;
        cell.run.options.num_levels = c.levels;
        // Every case stands on its last level. In the fourth case that is level 2 with the up link
        // on (4, 4), the very square being placed; the others keep the link at (0, 4), away from
        // it.
        cell.run.cell.level = c.levels;
        auto& links = cell.run.link_squares;
        links.last_dx = c.up_x, links.last_dy = 4;
        cell.script(c.values);
        pieces().place_room(cell.run, 4, 4, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

TEST(Ravlin7Room, RoomFlagsPickThePieceAndTheWonkySquaresPillars)
{
    const int P = 1280;
    const std::string pillar = "in_impsmall_r_pillar_01";
    // A quarter turn moves the flags by two bits: 28 is 7 shifted left by two, and the same corner
    // piece comes out at 0 for 28 and at 90 for 7. Flags 247 lack the single bit 8 and give a
    // concave corner, while 119 lack 8 and 128, and 221 lack 2 and 32, which makes them wonky.
    // Their pillars lie on opposite diagonals: (-125, 125) turned by 90 becomes (125, 125).
    const struct {
        int flags;
        std::vector<std::uint32_t> values;
        std::vector<std::string> lines;
    } cases[] = {
        {28, {0, 0, 0, 1, 1, 0}, {ref("in_impsmall_r_corner_01", "1", 0, P, -P, 0)}},
        {31, {0, 0, 1, 1, 0}, {ref("in_impsmall_r_3way_01", "1", 90, P, -P, 0)}},
        {247, {0, 1, 1, 0}, {ref("in_impsmall_r_corner_02", "1", 180, P, -P, 0)}},
        {7, {0, 0, 0, 1, 1, 0}, {ref("in_impsmall_r_corner_01", "1", 90, P, -P, 0)}},
        {0, {0, 1, 1, 0}, {ref("in_impsmall_r_center_01", "1", 0, P, -P, 0)}},
        // Wonky squares: no crate draw; monster and chandelier rolls.
        {119, {0, 1, 0},
         {ref("in_impsmall_r_center_01", "1", 0, P, -P, 0), ref(pillar, "1", 0, P - 125, -P + 125, 0),
          ref(pillar, "1", 0, P + 125, -P - 125, 0)}},
        {221, {0, 1, 0},
         {ref("in_impsmall_r_center_01", "1", 0, P, -P, 0), ref(pillar, "1", 0, P + 125, -P + 125, 0),
          ref(pillar, "1", 0, P - 125, -P - 125, 0)}},
    };
    for (const auto& c : cases) {
        RavlinCell cell;
        set_flags(cell.run.cell.layout, c.flags);
        cell.script(c.values);
        pieces().place_room(cell.run, 5, 5, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.flags;
        EXPECT_EQ(cell.left(), 0u) << c.flags;
        // Neither stream may receive text, so a message printed for one of these flag values fails
        // the case even if its lines are right.
        EXPECT_EQ(cell.err.str() + cell.out.str(), "") << c.flags;
    }
}

} // namespace
