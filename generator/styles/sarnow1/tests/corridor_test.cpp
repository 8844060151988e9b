// Corridor pieces by connection mask, their chances, lights, sounds, the
// furniture and barrels along corridor walls, and creatures.

#include "pieces_fixture.h"

using namespace pieces_test;
using namespace sarnow1;

namespace {

// Square (4, 6) lies at (4096, -6144, 0).
constexpr int X = 4, Y = 6, PX = 4096, PY = -6144;

// The order is clockwise from north, so a side times 90 is its rotation and the side itself
// indexes the offset tables below.
enum Side { N, E, S, W };
// End walls and bulbs stand on the side they close; their written rotation
// follows the side.
std::string wall(Side s)
{
    const int dx[] = {0, 464, 0, -464}, dy[] = {464, 0, -464, 0};
    return ref("in_dwe_end00_exp", "1.01", 90 * s, PX + dx[s], PY + dy[s], 0);
}
std::string bulb(Side s)
{
    // The bulb is turned 270 further than its wall, modulo 360: north gives 270, east 0, south 90
    // and west 180.
    const int dx[] = {0, 480, 0, -480}, dy[] = {480, 0, -480, 0};
    return ref("light_dwe_bulb00", "1", (90 * s + 270) % 360, PX + dx[s], PY + dy[s], 240);
}
// The two floor pieces of a straight piece turned by r.
Lines straight(int r)
{
    // The first floor piece lies 512 units toward the side that r names, the second on the centre.
    // They are written in that order.
    const int dx[] = {0, 512, 0, -512}, dy[] = {512, 0, -512, 0};
    return {ref("in_dwe_corr2_00_exp", "1", r, PX + dx[r / 90], PY + dy[r / 90], 0),
            ref("in_dwe_corr2_00_exp", "1", r, PX, PY, 0)};
}
// Corners and three-way squares use this same floor without turning it; the end walls alone make
// the difference, so the helper has no rotation.
const std::string four_way = ref("in_dwe_corr4_exp", "1", 0, PX, PY, 0);

Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CorridorPiece, EveryMaskClosesTheSidesWithoutAnOpening)
{
    // Draws that add nothing: no creature (rnd(12) 0), no neon lights
    // (rnd(3) 1), no side clutter (rnd(6) 0), no sound (rnd(5) 0).
    const Draws four = {0, 0};
    const Draws line = {0, 1, 1, 0, 0, 0};
    // The mask holds the open sides: 1 east, 2 west, 4 south, 8 north. Mask 5 opens east and
    // south, so walls and bulbs are expected on north and west, all walls before the bulbs. Values
    // outside the table, 16 and -1, must behave like an open four-way square.
    const struct {
        int mask;
        Lines expected;
        Draws values;
    } cases[] = {
        {1, straight(270) + Lines{wall(W), bulb(W)}, line},
        {2, straight(90) + Lines{wall(E), bulb(E)}, line},
        {3, straight(90), line},
        {4, straight(0) + Lines{wall(N), bulb(N)}, line},
        {5, {four_way, wall(N), wall(W), bulb(N), bulb(W)}, four},
        {6, {four_way, wall(E), wall(N), bulb(E), bulb(N)}, four},
        {7, {four_way, wall(N), bulb(N)}, four},
        {8, straight(180) + Lines{wall(S), bulb(S)}, line},
        {9, {four_way, wall(W), wall(S), bulb(W), bulb(S)}, four},
        {10, {four_way, wall(S), wall(E), bulb(S), bulb(E)}, four},
        {11, {four_way, wall(S), bulb(S)}, four},
        {12, straight(0), line},
        {13, {four_way, wall(W), bulb(W)}, four},
        {14, {four_way, wall(E), bulb(E)}, four},
        {15, {four_way}, four},
        {16, {four_way}, four},
        {-1, {four_way}, four},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        cell.script(c.values);
        sarnow1::pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.expected) << "mask " << c.mask;
        // No scripted value may be left over, which proves that the piece made as many rolls as
        // the list foresees.
        EXPECT_EQ(cell.left(), 0u) << "mask " << c.mask;
    }
}

// The first value keeps creatures away and the second, 2 out of rnd(5), calls for the sound. A
// corridor makes this roll with or without -c, whereas place_room skips its own under -c.
TEST(CorridorPiece, SoundOneInFiveAlsoUnderNoClutter)
{
    for (bool no_clutter : {false, true}) {
        Cell cell;
        cell.run.options.no_clutter = no_clutter;
        cell.run.cell.layout.maze[X][Y] = 15;
        cell.script({0, 2});
        sarnow1::pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), (Lines{four_way, ref("Sound_Dwemer_Ruin00", "1", 0, PX, PY, 130)}));
        EXPECT_EQ(cell.ranges, (Draws{12, 5}));
    }
}

TEST(Straight, CreaturesLightsAndBothWallsOfClutterTurnWithThePiece)
{
    Cell cell;
    // The 3 admits creatures and the next 1 asks for two. Each then takes a rotation and a pick
    // from the list: 10 and 1 give mon_b, 20 and 2 give mon_c, set 128 units to either side of the
    // centre on both axes.
    cell.script({3, 1, 10, 1, 20, 2,          // a pair of creatures
                 0, 2, 0, 3,                  // two neon lights
                 3, 1, 2, 1, 0, 1, 44,        // drawers, desk and chair on the first wall
                 3, 0, 0, 1, 100, 5, 14, 1, 2, 359, 0, 0, 0}); // two barrels on the other
    // A turn of 90 is used so that a mistake in turning offsets or rotations shows up in the
    // lines.
    sarnow1::pieces().place_straight(cell.run, 90, X, Y, 0);
    // Written rotations wrap at 360. The chair has 248 + 44 + 90 = 382, written as 22. The last
    // barrel has 359 plus the piece's 90 plus 180 for the opposite wall, written as 269.
    EXPECT_EQ(cell.lines(), (Lines{
                                ref("in_dwe_corr2_00_exp", "1", 90, 4608, -6144, 0),
                                ref("in_dwe_corr2_00_exp", "1", 90, 4096, -6144, 0),
                                ref("mon_b", "1", 10, 4224, -6272, 16),
                                ref("mon_c", "1", 20, 3968, -6016, 16),
                                ref("light_dwrv_neonbroke00", "1", 180, 4096, -5824, 128),
                                ref("light_dwrv_neon01", "1", 0, 4096, -6464, 128),
                                ref("drawers_b", "1", 0, 3984, -5888, 48),
                                ref("desk_a", "1", 0, 4208, -5904, 48),
                                ref("furn_dwrv_chair00", "1", 22, 4096, -5920, 32),
                                ref("dwrv_barrel10", "1", 10, 4089, -6379, 60),
                                ref("dwrv_barrel00", "1", 269, 4033, -6384, 60),
                            }));
    EXPECT_EQ(cell.ranges, (Draws{12, 3, 360, 3, 360, 3, 3, 7, 3, 7, 6, 2, 3, 2, 2, 3, 45,
                                  6, 2, 3, 3, 360, 16, 15, 2, 3, 360, 16, 15, 2}));
}

// After the first 1 has chosen furniture, rnd(3) decides: 0 drawers, 1 desk, 2 both. Each item
// takes one rnd(2) for its id, so only the third case has two of them before the chair roll.
TEST(Straight, FurnitureRollPicksDrawersDeskOrBoth)
{
    const struct {
        std::uint32_t roll;
        Lines expected;
        Draws ranges;
    } cases[] = {
        {0, {ref("drawers_a", "1", 270, PX - 256, PY - 112, 48)}, {2, 3, 2, 3}},
        {1, {ref("desk_a", "1", 270, PX - 240, PY + 112, 48)}, {2, 3, 2, 3}},
        {2, {ref("drawers_a", "1", 270, PX - 256, PY - 112, 48), ref("desk_a", "1", 270, PX - 240, PY + 112, 48)},
         {2, 3, 2, 2, 3}},
    };
    for (const auto& c : cases) {
        Cell cell;
        // The zeroes pick the first id of each list and refuse the chair. A single item leaves one
        // value unused, so the leftover count is not checked here.
        cell.script({1, c.roll, 0, 0, 0}); // no chair
        sarnow1::pieces().side_clutter_corr(cell.run, 0, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.expected) << c.roll;
        EXPECT_EQ(cell.ranges, c.ranges) << c.roll;
    }
}

TEST(Straight, NoClutterDrawsNoLightRollsAndNoTreasureNoFurniture)
{
    {
        // -c: no rnd(3) light rolls; furniture without the chair roll.
        Cell cell;
        cell.run.options.no_clutter = true;
        cell.script({0, 3, 1, 0, 1, 0});
        sarnow1::pieces().place_straight(cell.run, 0, X, Y, 0);
        EXPECT_EQ(cell.lines(), (straight(0) + Lines{ref("drawers_b", "1", 270, PX - 256, PY - 112, 48)}));
        // Compared with a run without -c, the two rnd(3) light rolls after the 12 and the rnd(3)
        // chair roll after the drawers are gone.
        EXPECT_EQ(cell.ranges, (Draws{12, 6, 2, 3, 2, 6}));
    }
    {
        // -t and -c: each wall draws its rnd(2) and writes nothing.
        Cell cell;
        cell.run.options.no_clutter = cell.run.options.no_treasure = true;
        cell.script({0, 3, 1, 3, 0});
        sarnow1::pieces().place_straight(cell.run, 0, X, Y, 0);
        EXPECT_EQ(cell.lines(), straight(0));
        // Both walls pass their rnd(6) with a 3 and go on to rnd(2), one drawing 1 and the other
        // 0, so both branches are shown to write nothing.
        EXPECT_EQ(cell.ranges, (Draws{12, 6, 2, 6, 2}));
    }
    {
        // -t alone keeps the chair.
        Cell cell;
        cell.run.options.no_treasure = true;
        // 1 chooses furniture, 2 grants the chair, and 4 turns it to 248 + 4 = 252. No roll is
        // spent on drawers or desk under -t.
        cell.script({1, 2, 4});
        sarnow1::pieces().side_clutter_corr(cell.run, 0, X, Y, 0);
        EXPECT_EQ(cell.lines(), (Lines{ref("furn_dwrv_chair00", "1", 252, PX - 224, PY, 32)}));
    }
}

// The values give one creature turned by 5, drawers on the first wall and nothing on the second.
// The end wall must still stand, since it closes the corridor, but its bulb goes along with the
// neon lights.
TEST(Cap, UnderNoClutterKeepsCreaturesAndFurnitureButNoLights)
{
    Cell cell;
    cell.run.options.no_clutter = true;
    cell.script({3, 0, 5, 0, 3, 1, 0, 0, 0});
    sarnow1::pieces().place_cap(cell.run, 0, X, Y, 0);
    EXPECT_EQ(cell.lines(), (straight(0) + Lines{ref("mon_a", "1", 5, PX, PY, 16),
                                                 ref("drawers_a", "1", 270, PX - 256, PY - 112, 48), wall(N)}));
    EXPECT_EQ(cell.left(), 0u);
}

// A refused square must not touch the random stream either, or every later draw of the cell would
// shift. A link square is refused only when the link exists: (3, 3) is allowed on the first level
// and (7, 8) on the last.
TEST(Monster, RefusedSquaresDrawNothing)
{
    const struct {
        const char* what;
        int x, y;
        bool no_monsters;
        int levels, level; // number of levels, level built
        bool refused;
    } cases[] = {
        {"exit", -1, 5, false, 1, 1, true},
        {"exit", 11, 5, false, 1, 1, true},
        {"edge row", 5, 0, false, 1, 1, true},
        {"edge column", 10, 4, false, 1, 1, true},
        {"-m", 4, 4, true, 1, 1, true},
        {"up link square", 3, 3, false, 3, 2, true},
        {"down link square", 7, 8, false, 3, 2, true},
        {"up link square of the first level", 3, 3, false, 3, 1, false},
        {"down link square of the last level", 7, 8, false, 3, 3, false},
        {"plain square", 1, 9, false, 3, 2, false},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.levels(c.levels, c.level, 3, 3, 7, 8);
        cell.run.options.no_monsters = c.no_monsters;
        if (c.refused) {
            cell.script({});
            sarnow1::pieces().place_monster(cell.run, c.x, c.y, 0);
            EXPECT_TRUE(cell.lines().empty()) << c.what;
            EXPECT_TRUE(cell.ranges.empty()) << c.what;
        } else {
            // 0 asks for a single creature, 7 is its rotation and 2 picks mon_c.
            cell.script({0, 7, 2});
            sarnow1::pieces().place_monster(cell.run, c.x, c.y, 0);
            EXPECT_EQ(cell.lines(), (Lines{ref("mon_c", "1", 7, 1024 * c.x, -1024 * c.y, 16)})) << c.what;
        }
    }
}

// Of the seven rolls, 0 and 1 give neon00, 2 gives the broken light and 3 to 6 give neon01.
TEST(Lights, NeonKindByRollAndNothingUnderNoClutter)
{
    const char* kinds[] = {"light_dwrv_neon00", "light_dwrv_neon00", "light_dwrv_neonbroke00",
                           "light_dwrv_neon01", "light_dwrv_neon01", "light_dwrv_neon01",
                           "light_dwrv_neon01"};
    for (std::uint32_t v = 0; v < 7; ++v) {
        Cell cell;
        cell.script({v});
        sarnow1::pieces().oldstyle_light(cell.run, 180, 0, 512, 240, 270, X, Y, 0);
        // The turn of 270 carries the offset (0, 512) to (-512, 0), and the rotation 180 + 270 =
        // 450 is written as 90.
        EXPECT_EQ(cell.lines(), (Lines{ref(kinds[v], "1", 90, PX - 512, PY, 240)})) << v;
    }
    Cell cell;
    cell.run.options.no_clutter = true;
    sarnow1::pieces().oldstyle_light(cell.run, 180, 0, 512, 240, 270, X, Y, 0);
    EXPECT_TRUE(cell.lines().empty());
    // The light's own roll is skipped under -c, but place_load_doorjam has already spent its
    // rnd(2) before calling.
    EXPECT_TRUE(cell.ranges.empty());
}

// A corridor needs no roll, hence the empty script; a room rolls rnd(2), where 0 gives the ruin
// sound and 1 the wind.
TEST(Sound, CorridorsRuinRoomsRuinOrWind)
{
    const struct {
        int in_room;
        Draws values;
        const char* id;
    } cases[] = {{0, {}, "Sound_Dwemer_Ruin00"}, {1, {0}, "Sound_Dwemer_Ruin00"}, {1, {1}, "Sound_Cave_Wind00"}};
    for (const auto& c : cases) {
        Cell cell;
        cell.script(c.values);
        sarnow1::pieces().place_ambient_sound(cell.run, X, Y, 0, c.in_room);
        EXPECT_EQ(cell.lines(), (Lines{ref(c.id, "1", 0, PX, PY, 130)}));
        EXPECT_EQ(cell.left(), 0u);
    }
}

} // namespace
