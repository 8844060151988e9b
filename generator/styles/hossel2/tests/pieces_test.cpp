// hossel2's placers with scripted draws: the lines they write and the draws
// they take.
#include "hossel2_style.h"
#include "style_test/dungeon.h"

using namespace style_test;
using hossel2::pieces;

namespace {

// Square (4, 6) lies at (1536, -2304, 0) on the grid of 384.
constexpr int X = 4, Y = 6, PX = 1536, PY = -2304;

// The style is a static member because the base class constructor already takes it, at a point
// where an ordinary member would not exist yet. All the cells in these tests share that one
// instance, so whatever differs between cases is set on the cell's run and not on the style.
struct HosselCell : Cell {
    HosselCell() : Cell(style) {}
    static inline hossel2::Hossel2Style style;
};

// A mask with one bit set gives an end cap, 3 and 12 a straight made of two pieces, the other
// two-bit masks a corner, three bits a three-way piece and 15 the four-way one. Where a family is
// drawn it is the first value: 0 writes in_strong, 1 in_strongruin2. The four-way piece draws no
// family, so its rows hold one value less than those of a cap.
TEST(Hossel2Corridor, EveryMaskGivesItsFamilyPieceAndWrittenRotation)
{
    // Draws that add nothing: no tapestry, monster, rubble, lamp or rug.
    const struct {
        // The mask is compared as a whole, not bit by bit: the low four bits of 99 are 3, yet it
        // gets the four-way piece and not the straight of mask 3.
        int mask;
        std::vector<std::uint32_t> values;
        std::vector<std::string> lines;
    } cases[] = {
        {1, {0, 0, 0}, {ref("in_strong_corr1_00", "1", 270, PX + 64, PY, 0)}},
        {2, {1, 0, 0}, {ref("in_strongruin2_corr1_00", "1", 90, PX - 64, PY, 0)}},
        {3, {1, 0, 0, 0, 0, 0},
         {ref("in_strongruin2_corr2_01", "1", 180, PX + 64, PY, 0), ref("in_strongruin2_corr2_04", "1", 180, PX - 128, PY, 0)}},
        {4, {0, 0, 0}, {ref("in_strong_corr1_00", "1", 0, PX, PY - 64, 0)}},
        {5, {0, 1, 0, 0, 0, 0}, {ref("in_strong_corr2_00", "1", 180, PX, PY, 0)}},
        {6, {1, 1, 0, 0, 0, 0}, {ref("in_strongruin2_corr2_00", "1", 270, PX, PY, 0)}},
        {7, {0, 0, 0}, {ref("in_strong_corr3_01", "1", 270, PX, PY, 0)}},
        {8, {0, 0, 0}, {ref("in_strong_corr1_00", "1", 180, PX, PY + 64, 0)}},
        {9, {0, 1, 0, 0, 0, 0}, {ref("in_strong_corr2_00", "1", 90, PX, PY, 0)}},
        {10, {0, 1, 0, 0, 0, 0}, {ref("in_strong_corr2_00", "1", 0, PX, PY, 0)}},
        {11, {1, 0, 0}, {ref("in_strongruin2_corr3_01", "1", 90, PX, PY, 0)}},
        {12, {0, 0, 0, 0, 0, 0},
         {ref("in_strong_corr2_01", "1", 90, PX, PY + 64, 0), ref("in_strong_corr2_04", "1", 90, PX, PY - 128, 0)}},
        {13, {0, 0, 0}, {ref("in_strong_corr3_01", "1", 180, PX, PY, 0)}},
        {14, {0, 0, 0}, {ref("in_strong_corr3_01", "1", 0, PX, PY, 0)}},
        {15, {0, 0}, {ref("in_strong_corr4_01", "1", 0, PX, PY, 0)}},
        {99, {0, 0}, {ref("in_strong_corr4_01", "1", 0, PX, PY, 0)}},
    };
    for (const auto& c : cases) {
        // A new cell for each case, since the written text and the rug flag live in the run and
        // would carry over.
        HosselCell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        cell.script(c.values);
        pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.lines) << "mask " << c.mask;
        // Values left over mean that the placer took fewer draws than listed. The lines alone
        // would not show that, as a lost roll writes nothing.
        EXPECT_EQ(cell.left(), 0u) << "mask " << c.mask;
    }
}

// A won roll is followed at once by the draws of its own object, before the next roll is made. One
// draw added or moved in the placer therefore shifts the meaning of every later value in the
// script.
TEST(Hossel2Corridor, StraightWithTapestriesMonsterRubbleAndRug)
{
    HosselCell cell;
    cell.run.cell.layout.maze[X][Y] = 12; // straight, r 0
    cell.script({0,           // family
                 1, 2,        // tapestry on the wall r + 90: furn_de_tapestry_10
                 1, 3,        // tapestry on the wall r + 270: furn_de_tapestry_11
                 3, 45, 1,    // monster: rotation 45, mon_b
                 1, 30, 2, 0, 1, 1, 1, // rubble: rotation 30, x -(2 + 126), y +(1 + 28), rubble01
                 9, 0, 1, 7, 0, 7, 1}); // rug: rug_01, 90 - 4, dy +3, dx -3
    pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                ref("in_strong_corr2_01", "1", 90, PX, PY + 64, 0),
                                ref("in_strong_corr2_04", "1", 90, PX, PY - 128, 0),
                                ref("furn_de_tapestry_10", "1", 90, PX - 161, PY, 109),
                                ref("furn_de_tapestry_11", "1", 270, PX + 161, PY, 109),
                                ref("mon_b", "1", 45, PX, PY, -112),
                                ref("in_Strong_rubble01", "1", 30, PX - 128, PY + 29, -115),
                                ref("furn_de_rug_01", "1", 86, PX - 3, PY + 3, -128),
                            }));
    EXPECT_EQ(cell.left(), 0u);
    // The flag lies in the run's piece state, not in the text, so placing the rug has to set it as
    // well as write the line.
    EXPECT_TRUE(shared::pieces_state(cell.run).rug_placed);
}

// Offsets turn with the piece as (x, y) to (y, -x) for each 90 degrees. The same rule takes the
// straight's (0, 64) and (0, -128) under mask 12 to (64, 0) and (-128, 0) under mask 3.
TEST(Hossel2Corridor, RubbleIsTurnedWithTheStraight)
{
    HosselCell cell;
    // Five rolls, not the six of a straight placed through place_corridor, which makes the rug
    // roll itself after the piece. The fifth value wins the rubble. Then come rotation 300, x 0
    // with sign 1 for +(0 + 126), y 3 with sign 0 for -(3 + 28), and 0 for rubble00.
    cell.script({0, 0, 0, 0, 1, 300, 0, 1, 3, 0, 0});
    pieces().place_straight(cell.run, 90, X, Y, 0);
    // Local (126, -31) turned by 90 is (-31, -126); rotation 300 + 90 wraps.
    EXPECT_EQ(cell.lines().back(), ref("in_Strong_rubble00", "1", 30, PX - 31, PY - 126, -123));
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Hossel2Corridor, NoClutterKeepsTheRollsButWritesNoTapestryRubbleLampOrRug)
{
    HosselCell cell;
    cell.run.options.no_clutter = true;
    cell.run.cell.layout.maze[X][Y] = 12;
    // Five values where the same straight takes six with clutter on: the rubble roll is skipped
    // altogether. The tapestry and rug rolls are still made, but winning one leads to no further
    // draws for the object.
    cell.script({1, 1, 1, 0, 9}); // family, both tapestry rolls won, monster roll, rug roll won
    pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines().size(), 2u);
    EXPECT_EQ(cell.left(), 0u);
    EXPECT_FALSE(shared::pieces_state(cell.run).rug_placed);

    cell.run.cell.layout.maze[X][Y] = 5; // corner: use_light is drawn, then nothing
    // The second tapestry roll is won here with 5 and still takes no id draw. The line expected
    // below is the corner's alone, so the two lines of the straight must be gone from the cell's
    // text by then.
    cell.script({0, 0, 0, 5, 5, 0});
    pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("in_strong_corr2_00", "1", 180, PX, PY, 0)});
    EXPECT_EQ(cell.left(), 0u);
}

// The lamp's offset is turned with the corner: (-102, 102) at r 0 becomes (102, 102) at r 90. The
// two lamps differ in distance and height as well as in id, 102 and 10 against 116 and -24.
TEST(Hossel2Corridor, CornerLampsStandInTheCornerOfTheRotation)
{
    const struct {
        int r;
        // The draw that picks the lamp. The cases sit on both sides of the border: 3 still gives
        // light_com_lamp_01, 4 already gives Light_tikilamp.
        std::uint32_t lamp;
        std::string expected;
    } cases[] = {
        {0, 3, ref("light_com_lamp_01", "1", 0, PX - 102, PY + 102, 10)},
        {90, 0, ref("light_com_lamp_01", "1", 90, PX + 102, PY + 102, 10)},
        {180, 4, ref("Light_tikilamp", "1", 180, PX + 116, PY - 116, -24)},
        {270, 9, ref("Light_tikilamp", "1", 270, PX - 116, PY - 116, -24)},
    };
    for (const auto& c : cases) {
        HosselCell cell;
        // Family 0, two draws that let the lamp through, the lamp itself, a lost tapestry roll, a
        // won one with id 0, and a lost monster roll.
        cell.script({0, 0, 1, c.lamp, 0, 5, 0, 4});
        pieces().place_corner(cell.run, c.r, X, Y, 0);
        const auto lines = cell.lines();
        ASSERT_EQ(lines.size(), 3u) << c.r;
        EXPECT_EQ(lines[1], c.expected);
        // The tapestry belongs to wall r + 90, 161 units from the centre of the square. For r 270
        // the sum wraps to 0, which puts it at PY - 161.
        EXPECT_EQ(lines[2], ref("furn_de_tapestry_02", "1", (c.r + 90) % 360,
                                PX + (c.r == 90 ? 0 : c.r == 0 ? -161 : c.r == 180 ? 161 : 0),
                                PY + (c.r == 90 ? 161 : c.r == 270 ? -161 : 0), 109))
            << c.r;
        EXPECT_EQ(cell.left(), 0u);
    }
    // use_light 0 and then rnd(2) 0: no lamp (1 in 4 in all).
    HosselCell cell;
    cell.script({0, 0, 0, 0, 0, 0});
    pieces().place_corner(cell.run, 0, X, Y, 0);
    EXPECT_EQ(cell.lines().size(), 1u);
    EXPECT_EQ(cell.left(), 0u);
}

// At r 0 the offset is (0, -161), and each further 90 degrees turns it as (x, y) to (y, -x). A
// square reaches 192 units from its centre, so the tapestry hangs 31 units inside the edge.
TEST(Hossel2Pieces, TapestriesHangOnTheWallThatRNames)
{
    const struct {
        int r;
        std::uint32_t id;
        std::string expected;
    } cases[] = {
        {0, 0, ref("furn_de_tapestry_02", "1", 0, PX, PY - 161, 109)},
        {90, 1, ref("furn_de_tapestry_05", "1", 90, PX - 161, PY, 109)},
        {180, 2, ref("furn_de_tapestry_10", "1", 180, PX, PY + 161, 109)},
        {270, 3, ref("furn_de_tapestry_11", "1", 270, PX + 161, PY, 109)},
    };
    for (const auto& c : cases) {
        HosselCell cell;
        cell.script({c.id});
        pieces().place_tapestry(cell.run, c.r, X, Y, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{c.expected});
    }
}

// The jamb stands on the outer edge of the exit square, half a square past its centre: square -1
// lies at -384, so the jamb is at -384 - 192 = -576. The door is shifted from it by 64 along the
// opening and by -64 in height, and the load door uses the same point as the plain door.
TEST(Hossel2Pieces, DoorjambDoorAndLoadDoorPerSide)
{
    const struct {
        int r;
        // Exit squares lie one step outside the grid of 0 to 10, hence -1 and 11. The load door
        // leads to the opposite exit square of the neighbouring cell: leaving by x -1 arrives at x
        // 11, which is 4224, and the arrival is turned by r + 270.
        int ex, ey; // exit square
        std::string jamb, door, load;
    } cases[] = {
        {0, -1, 5, ref("in_strong_doorjam00", "1", 0, -576, -1920, 0), ref("in_strong_vaultdoor00", "1", 0, -576, -1856, -64),
         "tel_door_ref \"in_strong_vaultdoor00\" 1.02 <0 0 0> <-576 -1856 -64> <0 0 270> <4224 -1920 0> \"Hold, (-1, 0)\""},
        {90, 5, -1, ref("in_strong_doorjam00", "1", 90, 1920, 576, 0), ref("in_strong_vaultdoor00", "1", 90, 1984, 576, -64),
         "tel_door_ref \"in_strong_vaultdoor00\" 1.02 <0 0 90> <1984 576 -64> <0 0 0> <1920 -4224 0> \"Hold, (0, -1)\""},
        {180, 11, 5, ref("in_strong_doorjam00", "1", 180, 4416, -1920, 0),
         ref("in_strong_vaultdoor00", "1", 180, 4416, -1984, -64),
         "tel_door_ref \"in_strong_vaultdoor00\" 1.02 <0 0 180> <4416 -1984 -64> <0 0 90> <-384 -1920 0> \"Hold, (1, 0)\""},
        {270, 5, 11, ref("in_strong_doorjam00", "1", 270, 1920, -4416, 0),
         ref("in_strong_vaultdoor00", "1", 270, 1856, -4416, -64),
         "tel_door_ref \"in_strong_vaultdoor00\" 1.02 <0 0 270> <1856 -4416 -64> <0 0 180> <1920 384 0> \"Hold, (0, 1)\""},
    };
    for (const auto& c : cases) {
        HosselCell cell;
        pieces().place_doorjam(cell.run, c.r, c.ex, c.ey, 0);
        pieces().place_door(cell.run, c.r, c.ex, c.ey, 0);
        // The last two arguments are the cell's own place in the map. With 0, 0 the four sides
        // name the neighbours (-1, 0), (0, -1), (1, 0) and (0, 1).
        pieces().place_load_door(cell.run, c.r, c.ex, c.ey, 0, 0, 0);
        EXPECT_EQ(cell.lines(), (std::vector<std::string>{c.jamb, c.door, c.load})) << c.r;
    }
}

// The placer is called directly, past the roll that decides on a monster, so the script holds only
// the rotation and the index into the monster list.
TEST(Hossel2Pieces, MonsterStaysOffTheEdgeAndTheLevelsLinkSquares)
{
    const struct {
        int x, y;
        int levels, level;
        bool no_monsters;
        bool written;
    } cases[] = {
        {4, 6, 1, 1, false, true},  {0, 6, 1, 1, false, false}, {4, 10, 1, 1, false, false},
        {-1, 5, 1, 1, false, false}, {4, 6, 1, 1, true, false},
        // Up link square (2, 3), down link square (7, 8):
        {2, 3, 3, 2, false, false}, {7, 8, 3, 2, false, false},
        {2, 3, 3, 1, false, true},  // no up link on the first level
        {7, 8, 3, 3, false, true},  // no down link on the last level
        {2, 3, 1, 1, false, true},  // one level: no links at all
    };
    for (const auto& c : cases) {
        HosselCell cell;
        // The last_ pair is the square of the link up, the new_ pair that of the link down. Both
        // are set in every case, so the level numbers alone decide whether they count.
        auto& links = cell.run.link_squares;
        links.last_dx = 2, links.last_dy = 3, links.new_dx = 7, links.new_dy = 8;
        cell.run.options.num_levels = c.levels;
        cell.run.cell.level = c.level;
        cell.run.options.no_monsters = c.no_monsters;
        cell.script({10, 2});
        shared::stronghold::place_stronghold_monster(cell.run, c.x, c.y, 0);
        const std::vector<std::string> expected =
            c.written ? std::vector<std::string>{ref("mon_c", "1", 10, 384 * c.x, -384 * c.y, -112)}
                      : std::vector<std::string>{};
        EXPECT_EQ(cell.lines(), expected) << c.x << "," << c.y << " level " << c.level;
        // A refused square must leave both values untouched: the checks come before the first
        // draw, so a refusal does not use up random numbers.
        EXPECT_EQ(cell.left(), c.written ? 0u : 2u);
    }
}

// The link squares are the same in both halves. On level 1 of 2 the square holds the down link, on
// level 2 it does not, and only then may the rug be written.
TEST(Hossel2Pieces, RugStaysOffTheDownLinkSquare)
{
    HosselCell cell;
    auto& links = cell.run.link_squares;
    links.new_dx = X, links.new_dy = Y;
    cell.run.options.num_levels = 2;
    cell.run.cell.level = 1;
    pieces().place_rug(cell.run, X, Y, 0);
    EXPECT_TRUE(cell.lines().empty());
    EXPECT_FALSE(shared::pieces_state(cell.run).rug_placed);
    cell.run.cell.level = 2; // the last level has no down link
    cell.script({2, 0, 8, 0, 0, 0});
    pieces().place_rug(cell.run, X, Y, 0);
    // The lowest draw, 0, stands for -4 in the turn and in both offsets. The turn is written as -4
    // and not wrapped to 356, unlike the rotation of the rubble.
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("furn_de_rug_02", "1", -4, PX - 4, PY - 4, -128)});
    EXPECT_TRUE(shared::pieces_state(cell.run).rug_placed);
}

// Room (3, 3) to (5, 5) with a door on its north edge (4, 3).
TEST(Hossel2Room, RoomDoorGetsEntryJambDoorAndRugChanceOnly)
{
    HosselCell cell;
    cell.room(3, 3);
    cell.door(4, 3);
    // Two draws settle the whole square, where a centre square that stays empty takes four: a door
    // square has no crate, monster or pillar roll.
    cell.script({1, 0});
    pieces().place_room(cell.run, 4, 3, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                ref("in_strong_corr4_02", "1", 270, 1536, -1152, 0),
                                ref("in_strong_doorjam00", "1", 90, 1536, -960, 0),
                                ref("in_strong_vaultdoor00", "1", 90, 1600, -960, -64),
                            }));
    EXPECT_EQ(cell.left(), 0u);
}

// The first value is the rug roll. A crate or a monster ends the sequence, so the pillar is rolled
// for only when both were lost. With no_treasure a won crate draw counts as lost, and the monster
// and pillar rolls follow.
TEST(Hossel2Room, CentreSquareRollsCrateThenMonsterThenPillar)
{
    const int PXC = 1536, PYC = -1536; // square (4, 4)
    const struct {
        const char* what;
        bool no_treasure;
        // Crate offsets are drawn y first, less 10: 15 and 2 give y +5 and x -8. After the crate's
        // rotation and id, 2 puts something on top, and the next value picks it: 0 a second crate,
        // 1 a chest, 2 a candle, 3 a bag. The bag and the second crate draw offsets less 5,
        // measured from the square's centre and not from the crate below.
        std::vector<std::uint32_t> values;
        std::vector<std::string> after_piece;
    } cases[] = {
        {"crate with a small chest", false, {0, 0, 3, 15, 2, 100, 1, 2, 1, 7, 0},
         {ref("crate_b", "1", 100, PXC - 8, PYC + 5, -96), ref("chest_a", "0.8", 7, PXC, PYC, -60)}},
        {"crate with a candle", false, {0, 0, 0, 10, 10, 5, 0, 2, 2, 2, 20},
         {ref("crate_a", "1", 5, PXC, PYC, -96), ref("light_com_candle_07", "0.8", 20, PXC, PYC, -47)}},
        {"crate with a bag", false, {0, 0, 0, 0, 0, 0, 1, 2, 3, 9, 0, 11, 1},
         {ref("crate_b", "1", 0, PXC - 10, PYC - 10, -96), ref("bag_b", "0.8", 11, PXC - 5, PYC + 4, -46)}},
        {"two crates", false, {0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1},
         {ref("crate_a", "1", 0, PXC - 10, PYC - 10, -96), ref("crate_b", "1", 3, PXC - 3, PYC - 4, -32)}},
        {"monster", false, {0, 3, 0, 90, 0}, {ref("mon_a", "1", 90, PXC, PYC, -112)}},
        {"pillar", false, {0, 1, 1, 2}, {ref("in_stronghold_lpill00", "0.81", 0, PXC, PYC, -24)}},
        {"no pillar", false, {0, 1, 1, 3}, {}},
        {"no treasure: the crate draw is made", true, {0, 0, 1, 2}, {ref("in_stronghold_lpill00", "0.81", 0, PXC, PYC, -24)}},
    };
    for (const auto& c : cases) {
        HosselCell cell;
        cell.room(3, 3);
        cell.run.options.no_treasure = c.no_treasure;
        cell.script(c.values);
        pieces().place_room(cell.run, 4, 4, 0);
        std::vector<std::string> expected{ref("in_strong_corr4_03", "1", 0, PXC, PYC, 0)};
        expected.insert(expected.end(), c.after_piece.begin(), c.after_piece.end());
        EXPECT_EQ(cell.lines(), expected) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

TEST(Hossel2Room, RugOrLinkSquareRulesOutThePillar)
{
    {
        HosselCell cell; // a rug on the centre square
        cell.room(3, 3);
        cell.script({8, 0, 0, 0, 0, 0, 1, 1});
        pieces().place_room(cell.run, 4, 4, 0);
        // The centre piece and the rug. The pillar would have been a third line.
        EXPECT_EQ(cell.lines().size(), 2u);
        EXPECT_EQ(cell.left(), 0u);
    }
    {
        HosselCell cell; // the down link square: no crate draw, no monster, no pillar
        cell.room(3, 3);
        auto& links = cell.run.link_squares;
        links.new_dx = 4, links.new_dy = 4;
        cell.run.options.num_levels = 2;
        // The rug roll and the monster roll. Even a won monster roll writes nothing here, because
        // the square holds the down link.
        cell.script({0, 0});
        pieces().place_room(cell.run, 4, 4, 0);
        EXPECT_EQ(cell.lines().size(), 1u);
        EXPECT_EQ(cell.left(), 0u);
    }
    {
        HosselCell cell; // the up link square: a crate but no monster
        cell.room(3, 3);
        auto& links = cell.run.link_squares;
        links.last_dx = 4, links.last_dy = 4;
        cell.run.options.num_levels = 2;
        cell.run.cell.level = 2;
        // A won crate roll with nothing on top. The crate is kept off the down link square only,
        // so it may stand where the link up arrives.
        cell.script({0, 0, 1, 0, 0, 0, 0, 0});
        pieces().place_room(cell.run, 4, 4, 0);
        EXPECT_EQ(cell.lines().size(), 2u); // centre and crate; the pillar roll is not made
        EXPECT_EQ(cell.left(), 0u);
    }
}

// The flags form a ring of eight bits. Three neighbouring bits from an even one give a corner,
// five a side and seven, with one odd bit missing, a concave corner. Moving the pattern on by two
// bits lowers the rotation by 90: 28 is 180, 112 is 90, 193 is 0 and 7 is 270. Patterns such as 0
// and 85 fall back to the centre piece.
TEST(Hossel2Room, RoomFlagsPickThePieceAndRotation)
{
    const int P5 = 1920;
    const struct {
        int flags;
        std::string first_line;
    } cases[] = {
        {28, ref("in_strong_corr2_03", "1", 180, P5, -P5, 0)},  {7, ref("in_strong_corr2_03", "1", 270, P5, -P5, 0)},
        {193, ref("in_strong_corr2_03", "1", 0, P5, -P5, 0)},   {112, ref("in_strong_corr2_03", "1", 90, P5, -P5, 0)},
        {124, ref("in_strong_corr3_02", "1", 180, P5 - 64, -P5 - 64, 0)},
        {31, ref("in_strong_corr3_02", "1", 270, P5 - 64, -P5 + 64, 0)},
        {199, ref("in_strong_corr3_02", "1", 0, P5 + 64, -P5 + 64, 0)},
        {241, ref("in_strong_corr3_02", "1", 90, P5 + 64, -P5 - 64, 0)},
        {127, ref("in_strong_corr4_04", "1", 180, P5, -P5, 0)}, {223, ref("in_strong_corr4_04", "1", 270, P5, -P5, 0)},
        {247, ref("in_strong_corr4_04", "1", 0, P5, -P5, 0)},   {253, ref("in_strong_corr4_04", "1", 90, P5, -P5, 0)},
        {255, ref("in_strong_corr4_03", "1", 0, P5, -P5, 0)},   {0, ref("in_strong_corr4_03", "1", 0, P5, -P5, 0)},
        {85, ref("in_strong_corr4_03", "1", 0, P5, -P5, 0)},
    };
    for (const auto& c : cases) {
        HosselCell cell;
        set_flags(cell.run.cell.layout, c.flags);
        ZeroBytes zeros;
        // The script is empty, so each draw falls through to the zero bytes. The pieces take
        // different numbers of draws and only the first line is checked, so no count is kept. The
        // random generator has to be made anew from this source, after it is in place.
        cell.run.byte_source = std::make_unique<common::ScriptedBytes>(std::vector<std::uint32_t>{}, &zeros);
        cell.run.random = std::make_unique<common::Random>(*cell.run.byte_source);
        pieces().place_room(cell.run, 5, 5, 0);
        ASSERT_FALSE(cell.lines().empty());
        EXPECT_EQ(cell.lines()[0], c.first_line) << c.flags;
        // Flags that match no shape, such as 85, must be accepted without a message.
        EXPECT_EQ(cell.err.str() + cell.out.str(), "") << c.flags;
    }
}

// Two opposite odd bits are missing from the ring: 3 and 7 in 119, 1 and 5 in 221. Each missing
// diagonal gets two pillars, one at height -64 and 175 units out, the other at height 0 and 176
// units out on both axes.
TEST(Hossel2Room, WonkySquaresGetFourPillarsAndNoCrate)
{
    const int P5 = 1920;
    const std::string pill = "in_stronghold_lpill00";
    const struct {
        int flags;
        std::vector<std::string> lines;
    } cases[] = {
        {119,
         {ref("in_strong_corr4_03", "1", 0, P5, -P5, 0), ref(pill, "1", 0, P5 - 175, -P5 + 175, -64),
          ref(pill, "1", 0, P5 + 176, -P5 - 176, 0), ref(pill, "1", 0, P5 + 175, -P5 - 175, -64),
          ref(pill, "1", 0, P5 - 176, -P5 + 176, 0)}},
        {221,
         {ref("in_strong_corr4_03", "1", 0, P5, -P5, 0), ref(pill, "1", 0, P5 + 175, -P5 + 175, -64),
          ref(pill, "1", 0, P5 - 176, -P5 - 176, 0), ref(pill, "1", 0, P5 - 175, -P5 - 175, -64),
          ref(pill, "1", 0, P5 + 176, -P5 + 176, 0)}},
    };
    for (const auto& c : cases) {
        HosselCell cell;
        set_flags(cell.run.cell.layout, c.flags);
        cell.script({0, 1}); // rug roll, then only the monster draw: no crate draw
        pieces().place_room(cell.run, 5, 5, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.flags;
        EXPECT_EQ(cell.left(), 0u) << c.flags;
    }
}

TEST(Hossel2Room, RoomCornerAndSideTapestriesRugAndLamp)
{
    HosselCell cell;
    cell.room(3, 3);
    // Corner (3, 3): r 0; family 1, both tapestries, no rug, lamp (rnd(2) 1, rnd(10) 0).
    cell.script({1, 5, 0, 9, 1, 0, 1, 0, /*crate*/ 1, 1});
    pieces().place_room(cell.run, 3, 3, 0);
    const int px = 1152, py = -1152;
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                ref("in_strongruin2_corr2_03", "1", 180, px, py, 0),
                                ref("furn_de_tapestry_02", "1", 90, px - 161, py, 109),
                                ref("furn_de_tapestry_05", "1", 180, px, py + 161, 109),
                                ref("light_com_lamp_01", "1", 0, px - 102, py + 102, 10),
                            }));
    EXPECT_EQ(cell.left(), 0u);
}

} // namespace
