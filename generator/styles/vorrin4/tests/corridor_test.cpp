// Corridor pieces by connection mask, the corner lamp, monsters and rugs.

#include "pieces_fixture.h"

#include "styles_shared/rugs.h"

using namespace pieces_test;

namespace {

// Square (4, 6) lies at (2048, -3072, 0).
constexpr int X = 4, Y = 6, PX = 2048, PY = -3072;

// Each mask runs with a script that lets no lamp, creature or rug appear, so the piece is the only
// line. 16, 255 and -1 show that values outside 1 to 15 fall back to the four-way piece, unturned.
TEST(CorridorPiece, EveryMaskGivesItsPieceAndWrittenRotation)
{
    // Draws that add nothing: a plain straight hall (rnd(5) 2), no lamp
    // (rnd(2) 1), no monster (rnd(12) 0), no rug (rnd(10) 0).
    const std::vector<std::uint32_t> plain = {0, 0};
    // Straight halls and corners draw once for themselves before the monster and rug rolls, hence
    // the third value.
    const std::vector<std::uint32_t> straight = {2, 0, 0};
    const std::vector<std::uint32_t> corner = {1, 0, 0};
    const struct {
        int mask;
        const char* id;
        int rotation;
        std::vector<std::uint32_t> values;
    } cases[] = {
        {1, "in_dae_hall_l_endcap_01", 90, plain},   {2, "in_dae_hall_l_endcap_01", 270, plain},
        {3, "in_dae_hall_l_01", 90, straight},       {4, "in_dae_hall_l_endcap_01", 180, plain},
        {5, "in_dae_hall_l_corner", 270, corner},    {6, "in_dae_hall_l_corner", 0, corner},
        {7, "in_dae_hall_l_3way_01", 270, plain},    {8, "in_dae_hall_l_endcap_01", 0, plain},
        {9, "in_dae_hall_l_corner", 180, corner},    {10, "in_dae_hall_l_corner", 90, corner},
        {11, "in_dae_hall_l_3way_01", 90, plain},    {12, "in_dae_hall_l_01", 0, straight},
        {13, "in_dae_hall_l_3way_01", 180, plain},   {14, "in_dae_hall_l_3way_01", 0, plain},
        {15, "in_dae_hall_l_4way_01", 0, plain},     {16, "in_dae_hall_l_4way_01", 0, plain},
        {255, "in_dae_hall_l_4way_01", 0, plain},    {-1, "in_dae_hall_l_4way_01", 0, plain},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        cell.script(c.values);
        vorrin4::pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{ref(c.id, "1", c.rotation, PX, PY, 0)})
            << "mask " << c.mask;
        // An empty script at the end proves that the piece made as many draws as were listed.
        EXPECT_EQ(cell.left(), 0u) << "mask " << c.mask;
    }
}

// A hall roll of 0 or 1 picks a ruined piece and brings one more draw, the turn, which adds 180
// when it is 1: mask 3 goes from 90 to 270. The roll of 2 used in the test above draws no turn.
TEST(CorridorPiece, RuinedStraightHallsMayBeTurned)
{
    const struct {
        int mask;
        std::uint32_t hall, turn;
        const char* id;
        int rotation;
    } cases[] = {
        {12, 0, 1, "in_dae_hall_ruin_l_01", 180},
        {12, 1, 0, "in_dae_hall_ruin_l_02", 0},
        {3, 1, 1, "in_dae_hall_ruin_l_02", 270},
        {3, 0, 0, "in_dae_hall_ruin_l_01", 90},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        cell.script({c.hall, c.turn, 0, 0});
        vorrin4::pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{ref(c.id, "1", c.rotation, PX, PY, 0)});
        EXPECT_EQ(cell.left(), 0u);
    }
}

// The kind sets both id and height, and the rotation is 43 plus its draw, so 2 gives 45. The
// corner decides the signs: for r 0, dx and dy draws of 3 and 1 give -79 and +77, each 76 plus the
// draw. The r 90 case differs in x, where a draw of 1 gives 75.
TEST(CornerLamp, DrawsKindRotationDxDyAndStandsInTheCorner)
{
    const struct {
        int mask; // corner with rotation argument r
        std::vector<std::uint32_t> lamp; // rnd(5), rnd(4) rotation, rnd(4) dx, rnd(4) dy
        std::string expected;
    } cases[] = {
        {5, {1, 2, 3, 1}, ref("light_de_lamp_06_256", "1", 45, PX - 79, PY + 77, 136)},  // r 0
        {6, {0, 0, 1, 2}, ref("light_de_lamp_01_177", "1", 43, PX + 75, PY + 78, 128)},  // r 90
        {10, {2, 3, 2, 3}, ref("light_de_lamp_02_blue_128", "1", 46, PX + 78, PY - 79, 131)}, // r 180
        {9, {3, 1, 0, 1}, ref("light_de_lamp_03_256", "1", 44, PX - 76, PY - 77, 133)}, // r 270
        {5, {4, 0, 0, 0}, ref("light_de_lamp_04_128", "1", 43, PX - 76, PY + 76, 134)},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        std::vector<std::uint32_t> values = {0}; // rnd(2) 0: a lamp
        values.insert(values.end(), c.lamp.begin(), c.lamp.end());
        values.insert(values.end(), {0, 0}); // monster roll, rug roll
        cell.script(values);
        vorrin4::pieces().place_corridor(cell.run, X, Y, 0);
        const auto lines = cell.lines();
        ASSERT_EQ(lines.size(), 2u);
        // Only the id is compared; the corner's rotation is covered by the mask test.
        EXPECT_EQ(lines[0].substr(0, 32), "reference \"in_dae_hall_l_corner\"");
        EXPECT_EQ(lines[1], c.expected) << "mask " << c.mask;
        EXPECT_EQ(cell.left(), 0u);
    }
}

// Even with the lamp roll won, the lamp's four own draws must not happen, so the script holds just
// three values.
TEST(CornerLamp, UnderNoClutterOnlyTheLampRollIsDrawn)
{
    Cell cell;
    cell.run.options.no_clutter = true;
    cell.run.cell.layout.maze[X][Y] = 5;
    cell.script({0, 0, 0}); // lamp roll wins, monster roll, rug roll
    vorrin4::pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("in_dae_hall_l_corner", "1", 270, PX, PY, 0)});
    EXPECT_EQ(cell.left(), 0u);
}

// A four-way piece draws nothing itself, so the first value is the monster roll, where 3 wins. The
// creature stands 16 above the square, and an id draw of 2 gives mon_c.
TEST(Monster, OneInTwelveOnTheGridBody)
{
    Cell cell;
    cell.run.cell.layout.maze[X][Y] = 15;
    cell.script({3, 123, 2, 0}); // monster roll, rotation, id, rug roll
    vorrin4::pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{ref("in_dae_hall_l_4way_01", "1", 0, PX, PY, 0),
                                                      ref("mon_c", "1", 123, PX, PY, 16)}));
    EXPECT_EQ(cell.left(), 0u);
}

// Squares with a coordinate of -1, 0, 10 or 11 get no creature although the roll is still drawn.
// The last case is an inner square, so there no_monsters alone must stop it. place_cap makes no
// rug roll, hence the single value.
TEST(Monster, NeverOnEdgeSquaresOrExitsNorUnderNoMonsters)
{
    const struct {
        int x, y;
        bool no_monsters;
    } cases[] = {{0, 5, false},  {10, 5, false}, {5, 0, false}, {5, 10, false}, {-1, 5, false},
                 {11, 5, false}, {5, -1, false}, {5, 11, false}, {4, 6, true}};
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.no_monsters = c.no_monsters;
        cell.script({3}); // the monster roll wins, nothing more is drawn
        vorrin4::pieces().place_cap(cell.run, 90, c.x, c.y, 0);
        EXPECT_EQ(cell.lines().size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(cell.left(), 0u) << c.x << "," << c.y;
    }
}

// Rotation argument 0 is written as 180, and y -1 becomes 512 because written y runs opposite to
// the square's y.
TEST(Monster, ExitCapAtItsOutsideSquare)
{
    Cell cell;
    cell.script({0});
    vorrin4::pieces().place_cap(cell.run, 0, 5, -1, 0);
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("in_dae_hall_l_endcap_01", "1", 180, 2560, 512, 0)});
}

// In each script the first value tells little (0) from big (1) and the second picks the rug.
// Offsets are the draw minus 4, so dy 7 gives 3. A jitter value follows the jitter rolls 7 and 9
// but not 2 or 6, which makes those scripts one longer. It is also taken minus 4 and not wrapped,
// so rotation 0 can become -4.
TEST(Rug, LittleAndBigRugsWithTheirDraws)
{
    const struct {
        std::vector<std::uint32_t> rug; // after the rug roll
        std::string expected;
    } cases[] = {
        // little: kind, rnd(4), jitter roll, jitter, dy, dx
        {{0, 0, 1, 7, 0, 7, 0}, ref("furn_de_rug_01", "1", 86, PX - 4, PY + 3, 0)},
        {{0, 1, 0, 6, 3, 4}, ref("furn_de_rug_02", "1", 0, PX + 0, PY - 1, 0)},
        {{0, 2, 2, 9, 0, 0, 0}, ref("furn_de_rug_02", "1", 176, PX - 4, PY - 4, 0)},
        // big: kind, rnd(4), jitter roll, jitter, dy, dx
        {{1, 8, 3, 9, 7, 3, 5}, ref("furn_de_rug_big_09", "1", 273, PX + 1, PY - 1, -2)},
        {{1, 0, 0, 7, 0, 0, 0}, ref("furn_de_rug_big_01", "1", -4, PX - 4, PY - 4, -2)},
        {{1, 4, 1, 2, 7, 7}, ref("furn_de_rug_big_05", "1", 90, PX + 3, PY + 3, -2)},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.cell.layout.maze[X][Y] = 15;
        std::vector<std::uint32_t> values = {0, 9}; // monster roll, rug roll
        values.insert(values.end(), c.rug.begin(), c.rug.end());
        cell.script(values);
        vorrin4::pieces().place_corridor(cell.run, X, Y, 0);
        const auto lines = cell.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.expected);
        EXPECT_EQ(cell.left(), 0u);
        // furnish_room_square places no brazier while this flag is set, so laying a rug has to set
        // it.
        EXPECT_TRUE(shared::pieces_state(cell.run).rug_placed);
    }
}

// 8 is the highest losing value of rnd(10); with the winning 9 in the test above it pins the
// boundary.
TEST(Rug, RugRollNeedsNine)
{
    Cell cell;
    cell.run.cell.layout.maze[X][Y] = 15;
    cell.script({0, 8});
    vorrin4::pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines().size(), 1u);
    EXPECT_FALSE(shared::pieces_state(cell.run).rug_placed);
}

// Calls place_de_rug directly, so there is no rug roll and the single scripted value is the choice
// of little or big.
TEST(Rug, UnderNoClutterOnlyTheKindOfRugIsDrawnAndTheRugCounts)
{
    for (std::uint32_t big : {0u, 1u}) {
        Cell cell;
        cell.run.options.no_clutter = true;
        cell.script({big});
        shared::place_de_rug(cell.run, X, Y, 0);
        EXPECT_TRUE(cell.lines().empty());
        EXPECT_TRUE(shared::pieces_state(cell.run).rug_placed);
        EXPECT_EQ(cell.left(), 0u);
    }
}

} // namespace
