// Corridor pieces by connection mask, monsters, the ambient sound, arches with
// their lanterns and the load doors.

#include "pieces_fixture.h"

using namespace tilmar1_test;

namespace {

// Square (4, 6) lies at (2048, -3072, 0).
constexpr int X = 4, Y = 6, PX = 2048, PY = -3072;

// The mask has one bit for each open side. A cap moves 128 units toward its open side, along x for
// masks 1 and 2 and along y for 4 and 8; a three-way square is the four-way piece plus one wall.
// Values past 15, here 16 and 200, give the plain four-way piece.
TEST(CorridorPiece, EveryMaskGivesItsPiecesAndDrawsItsRolls)
{
    const std::string four_way = ref("in_sotha_pre4_00", 0, PX, PY, 0);
    auto wall = [](int r) { return ref("in_sotha_pre2_wall00", r, PX, PY, 0); };
    auto corner = [](int r) { return ref("in_sotha_pre2_00", r, PX, PY, 0); };
    auto cap = [](int r, int dx, int dy) { return ref("in_sotha_pre1_00", r, PX + dx, PY + dy, 0); };
    const std::vector<std::string> north_south = {ref("in_sotha_pre2_01", 0, PX, PY - 128, 0),
                                                  ref("in_sotha_pre2_01", 0, PX, PY + 128, 0)};
    const std::vector<std::string> east_west = {ref("in_sotha_pre2_01", 90, PX - 128, PY, 0),
                                                ref("in_sotha_pre2_01", 90, PX + 128, PY, 0)};
    // The monster roll rnd(12), then the sound roll rnd(5); caps and 4-way
    // squares have the sound roll only.
    const std::vector<std::uint32_t> sound_only = {5};
    const std::vector<std::uint32_t> both = {12, 5};
    const struct {
        int mask;
        std::vector<std::string> lines;
        std::vector<std::uint32_t> ranges;
    } cases[] = {
        {1, {cap(0, 128, 0)}, sound_only},       {2, {cap(180, -128, 0)}, sound_only},
        {3, east_west, both},                    {4, {cap(90, 0, -128)}, sound_only},
        {5, {corner(180)}, both},                {6, {corner(270)}, both},
        {7, {four_way, wall(270)}, both},        {8, {cap(270, 0, 128)}, sound_only},
        {9, {corner(90)}, both},                 {10, {corner(0)}, both},
        {11, {four_way, wall(90)}, both},        {12, north_south, both},
        {13, {four_way, wall(180)}, both},       {14, {four_way, wall(0)}, both},
        {15, {four_way}, sound_only},            {16, {four_way}, sound_only},
        {200, {four_way}, sound_only},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        // no monster (0 is not 3), no sound (1 is not 0)
        cell.script(c.ranges.size() == 2 ? std::vector<std::uint32_t>{0, 1} : std::vector<std::uint32_t>{1});
        tilmar1::pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.lines) << "mask " << c.mask;
        EXPECT_EQ(cell.ranges, c.ranges) << "mask " << c.mask;
        // Nothing may be left of the script; together with the matching ranges this shows that
        // exactly the listed rolls were drawn.
        EXPECT_EQ(cell.left(), 0u) << "mask " << c.mask;
    }
}

TEST(Monster, RollOfThreeOnTheGridBodyOnly)
{
    // A corner square: monster roll 3, rotation 200, the third creature.
    Cell cell;
    cell.run.cell.layout.maze[X][Y] = 9;
    cell.script({3, 200, 2, 1});
    tilmar1::pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{ref("in_sotha_pre2_00", 90, PX, PY, 0),
                                                       ref("mon_c", 200, PX, PY, 32)}));
    // The creature's rotation and choice are drawn between the monster roll and the sound roll, so
    // a monster moves every later draw of the cell back by two.
    EXPECT_EQ(cell.ranges, (std::vector<std::uint32_t>{12, 360, 3, 5}));

    // Outside rows and columns 1 to 9, and under -m, nothing is drawn.
    const struct {
        // Squares 0 and 10 are the border of the grid, and -1 and 11 lie outside it, where the
        // exits stand. The last case uses a square that does allow a monster, so there the option
        // alone prevents it.
        int x, y;
        bool no_monsters;
    } none[] = {{0, 5, false}, {10, 5, false}, {5, 0, false}, {5, 10, false}, {5, -1, false}, {11, 5, false}, {X, Y, true}};
    for (const auto& c : none) {
        Cell quiet;
        quiet.run.options.no_monsters = c.no_monsters;
        tilmar1::pieces().place_monster(quiet.run, c.x, c.y, 0);
        EXPECT_TRUE(quiet.lines().empty());
        EXPECT_TRUE(quiet.ranges.empty()) << c.x << "," << c.y;
    }
}

TEST(AmbientSound, OneInFiveGearsOrAmbience)
{
    // The first value is the one-in-five roll, where 0 means a sound; the second gives gears for 3
    // and 4 and ambience for 0 and 2. A first roll of 4 ends the matter without a second draw,
    // hence the single value.
    const struct {
        std::vector<std::uint32_t> values;
        std::vector<std::string> lines;
    } cases[] = {
        {{0, 3}, {ref("Sound_Sotha_Gears", 0, PX, PY, 352)}},
        {{0, 4}, {ref("Sound_Sotha_Gears", 0, PX, PY, 352)}},
        {{0, 2}, {ref("Sound_Sotha_Amb", 0, PX, PY, 352)}},
        {{0, 0}, {ref("Sound_Sotha_Amb", 0, PX, PY, 352)}},
        {{4}, {}},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.script(c.values);
        tilmar1::pieces().place_sound(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.lines);
        EXPECT_EQ(cell.left(), 0u);
    }
    Cell quiet;
    // Under this option not even the one-in-five roll is drawn, so the sequence of draws differs
    // from a run where the roll merely misses.
    quiet.run.options.no_clutter = true;
    tilmar1::pieces().place_sound(quiet.run, X, Y, 0);
    EXPECT_TRUE(quiet.lines().empty());
    EXPECT_TRUE(quiet.ranges.empty());
}

TEST(Lanterns, EachPairHangsOneTimeInTwo)
{
    Cell all;
    // Four values go to each doorway. 3, 5, 7 and 9 lie beyond the roll's range of 2 and still
    // hang their pairs.
    all.script({1, 1, 1, 1, 3, 5, 7, 9});
    tilmar1::north_door_lights(all.run, 100, 200, 10);
    tilmar1::west_door_lights(all.run, -100, -200, 0);
    EXPECT_EQ(all.lines(), north_lights(100, 200, 10) + west_lights(-100, -200, 0));

    // Only the second and fourth pairs.
    Cell some;
    some.script({0, 1, 0, 1});
    tilmar1::west_door_lights(some.run, 0, 0, 0);
    // Each pair takes two lines, lantern then hook, so the second pair is w[2] and w[3] and the
    // fourth is w[6] and w[7].
    const auto w = west_lights(0, 0, 0);
    EXPECT_EQ(some.lines(), (std::vector<std::string>{w[2], w[3], w[6], w[7]}));
    EXPECT_EQ(some.ranges, (std::vector<std::uint32_t>{2, 2, 2, 2}));

    Cell dark;
    dark.run.options.no_clutter = true;
    tilmar1::north_door_lights(dark.run, 0, 0, 0);
    tilmar1::west_door_lights(dark.run, 0, 0, 0);
    EXPECT_TRUE(dark.lines().empty());
    EXPECT_TRUE(dark.ranges.empty());
}

TEST(Arch, LanternsThenTheArchOnTheSideOfTheSquare)
{
    // The arch stands half a square, 256 units, from the middle: r 0 puts it west, 90 north, 180
    // east and 270 south. Opposite sides share one arch rotation, so r is not the rotation that
    // gets written.
    const struct {
        int r;
        bool north;
        int dx, dy, rotation;
    } cases[] = {{0, false, -256, 0, 270}, {90, true, 0, 256, 0}, {180, false, 256, 0, 270}, {270, true, 0, -256, 0}};
    for (const auto& c : cases) {
        Cell cell;
        cell.script({1, 1, 1, 1});
        tilmar1::pieces().place_doorjam(cell.run, c.r, X, Y, 0);
        const int ax = PX + c.dx, ay = PY + c.dy;
        EXPECT_EQ(cell.lines(), (c.north ? north_lights(ax, ay, 0) : west_lights(ax, ay, 0)) +
                                    std::vector<std::string>{ref("in_sotha_pre_arch00", c.rotation, ax, ay, 0)})
            << c.r;
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(LoadDoor, LeadsToTheNeighboursOppositeExitSquare)
{
    // Cell (0, 0) of a size-2 dungeon has all four neighbours; each door
    // stands in its exit square's arch 96 units up.
    const struct {
        // For r 0 the square (-1, 5) lies at x -512, so the door stands at -512 - 256 = -768 and
        // leads to x 512 * 11 = 5632, the east exit square of cell (-1, 0).
        int r, x, y;
        std::string line;
    } cases[] = {
        {0, -1, 5, door_line(270, -768, -2560, 96, 270, 5632, -2560, 80, "Hall, (-1, 0)")},
        {90, 5, -1, door_line(0, 2560, 768, 96, 0, 2560, -5632, 80, "Hall, (0, -1)")},
        {180, 11, 5, door_line(270, 5888, -2560, 96, 90, -512, -2560, 80, "Hall, (1, 0)")},
        {270, 5, 11, door_line(0, 2560, -5888, 96, 180, 2560, 512, 80, "Hall, (0, 1)")},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.dungeon_size = 2;
        tilmar1::pieces().place_load_door(cell.run, c.r, c.x, c.y, 0, 0, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{c.line});
        EXPECT_TRUE(cell.ranges.empty());
    }
    // Without a neighbour the door is a plain reference.
    Cell edge;
    // Size 2 lets m_y run from -1 to 1, so the north neighbour of cell (0, -1) would be (0, -2),
    // which does not exist. The door keeps its place and height and only loses its destination.
    edge.run.options.dungeon_size = 2;
    tilmar1::pieces().place_load_door(edge.run, 90, 5, -1, 0, 0, -1);
    EXPECT_EQ(edge.lines(), std::vector<std::string>{ref("door_sotha_pre_load", 0, 2560, 768, 96)});
}

} // namespace
