// kalbet2's placers with scripted draws: the exact lines and the order of
// draws. Most cases stand on grid square (4, 3), world (1536, -1152, 0).
#include "fixture.h"

using namespace kalbet2_test;
using Lines = std::vector<std::string>;
using Ranges = std::vector<std::uint32_t>;

// Square (x, y) lies at world (384x, -384y), and the cap and the 3way are then pushed 64 units off
// that centre, on a side that turns with r: a cap with r 90 goes to x 1536 - 64 = 1472. The
// written angle is r plus a constant turn of the piece, modulo 360: 0 for the cap, 90 for the 3way
// and 180 for the corner, so a 3way with r 270 is written with angle 0.
TEST(CorridorPieces, EachPieceByRotation)
{
    using Placer = void (kalbet2::Kalbet2Pieces::*)(core::Run&, int, int, int, int) const;
    const struct {
        const char* what;
        // These three placers share one signature, so a member pointer can sit in the table.
        // place_4way takes no rotation and is called by itself after the loop.
        Placer placer;
        int r;
        std::string line;
    } cases[] = {
        {"cap", &kalbet2::Kalbet2Pieces::place_cap, 0, ref("in_dwrv_corr1_00", 0, 1536, -1216, 0)},
        {"cap", &kalbet2::Kalbet2Pieces::place_cap, 90, ref("in_dwrv_corr1_00", 90, 1472, -1152, 0)},
        {"cap", &kalbet2::Kalbet2Pieces::place_cap, 180, ref("in_dwrv_corr1_00", 180, 1536, -1088, 0)},
        {"cap", &kalbet2::Kalbet2Pieces::place_cap, 270, ref("in_dwrv_corr1_00", 270, 1600, -1152, 0)},
        {"3way", &kalbet2::Kalbet2Pieces::place_3way, 0, ref("in_dwrv_corr3_01", 90, 1536, -1088, 0)},
        {"3way", &kalbet2::Kalbet2Pieces::place_3way, 90, ref("in_dwrv_corr3_01", 180, 1600, -1152, 0)},
        {"3way", &kalbet2::Kalbet2Pieces::place_3way, 180, ref("in_dwrv_corr3_01", 270, 1536, -1216, 0)},
        {"3way", &kalbet2::Kalbet2Pieces::place_3way, 270, ref("in_dwrv_corr3_01", 0, 1472, -1152, 0)},
        {"corner", &kalbet2::Kalbet2Pieces::place_corner, 0, ref("in_dwrv_corr2_00", 180, 1536, -1152, 0)},
        {"corner", &kalbet2::Kalbet2Pieces::place_corner, 90, ref("in_dwrv_corr2_00", 270, 1536, -1152, 0)},
        {"corner", &kalbet2::Kalbet2Pieces::place_corner, 180, ref("in_dwrv_corr2_00", 0, 1536, -1152, 0)},
        {"corner", &kalbet2::Kalbet2Pieces::place_corner, 270, ref("in_dwrv_corr2_00", 90, 1536, -1152, 0)},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh cell because the lines of a cell add up, and the comparison is
        // with the whole list.
        Cell cell;
        cell.use(std::make_unique<ZeroBytes>()); // no lamp, no monster
        (kalbet2::pieces().*c.placer)(cell.run, c.r, 4, 3, 0);
        EXPECT_EQ(cell.lines(), Lines{c.line}) << c.what << " " << c.r;
    }
    Cell cell;
    cell.use(std::make_unique<ZeroBytes>());
    kalbet2::pieces().place_4way(cell.run, 4, 3, 0);
    EXPECT_EQ(cell.lines(), Lines{ref("in_dwrv_corr4_01", 0, 1472, -1152, 0)});
    // The single draw of the 4way is its monster chance out of 12, where 0 means no monster. There
    // is no lamp chance, so adding one would shift the draws of every square that follows.
    EXPECT_EQ(cell.ranges, Ranges{12});
}

TEST(CorridorPieces, StraightWithItsLightsAndMonster)
{
    Cell cell;
    // The draws in order: light chance 0 is a hit, kind 5 gives light_dwrv_neon01, the second
    // light chance 1 is a miss, so no kind is drawn for it. Then monster chance 3 is a hit,
    // followed by angle 7 and index 2 into the three creatures, which is mon_c. The floor pieces
    // are written before the lights, and the monster comes last.
    cell.script({0, 5, 1, 3, 7, 2});
    kalbet2::pieces().place_straight(cell.run, 0, 4, 3, 0);
    EXPECT_EQ(cell.lines(), (Lines{ref("in_dwrv_corr2_04", 90, 1536, -1088, 0),
                                   ref("in_dwrv_corr2_02", 90, 1536, -1344, 0),
                                   ref("light_dwrv_neon01", 90, 1408, -1168, 0),
                                   ref("mon_c", 7, 1536, -1152, -80)}));
    EXPECT_EQ(cell.ranges, (Ranges{3, 12, 3, 12, 360, 3}));

    // Across x, under -c: the light chances are drawn, the lights are not.
    Cell c2;
    c2.run.options.no_clutter = true;
    // Both light chances hit with 0, yet no kind is drawn for either, so the ranges are 3, 3, 12
    // without a 12 after each 3. The last 0 is the monster chance.
    c2.script({0, 0, 0});
    kalbet2::pieces().place_straight(c2.run, 270, 4, 3, 0);
    EXPECT_EQ(c2.lines(), (Lines{ref("in_dwrv_corr2_04", 0, 1472, -1152, 0),
                                 ref("in_dwrv_corr2_02", 0, 1728, -1152, 0)}));
    EXPECT_EQ(c2.ranges, (Ranges{3, 3, 12}));

    Cell c3;
    // The first light is missed and the second hit, with kind 11, so the light at index 2 is the
    // one on the other wall. Two floor pieces stand before it in the list.
    c3.script({1, 0, 11, 0});
    kalbet2::pieces().place_straight(c3.run, 90, 4, 3, 0);
    EXPECT_EQ(c3.lines()[2], ref("light_dwrv_neon01", 0, 1552, -1280, 0));
}

TEST(CorridorPieces, CornerLampNeonKindsAndCorridorSound)
{
    Cell cell;
    // The corner reads its lamp chance the other way round from the straight piece: here 1 out of
    // 4 gives a lamp and 0 gives none. The second 1 is the kind, and the final 0 refuses the
    // monster. The lamp stands 112 units from the centre on both axes, (1648, -1040) for r 90, and
    // faces back at 225 degrees.
    cell.script({1, 1, 0});
    kalbet2::pieces().place_corner(cell.run, 90, 4, 3, 0);
    EXPECT_EQ(cell.lines(), (Lines{ref("in_dwrv_corr2_00", 270, 1536, -1152, 0),
                                   ref("light_dwrv_neon00", 225, 1648, -1040, 0)}));
    EXPECT_EQ(cell.ranges, (Ranges{4, 12, 12}));

    // The draws sit on the edges of the three kinds: 0 is the broken light, 1 to 4 are
    // light_dwrv_neon00 and 5 to 11 are light_dwrv_neon01. Moving a threshold by one makes a case
    // fail.
    const struct {
        int draw;
        const char* id;
    } neon[] = {{0, "light_dwrv_neonbroke00"}, {1, "light_dwrv_neon00"}, {4, "light_dwrv_neon00"},
                {5, "light_dwrv_neon01"},      {11, "light_dwrv_neon01"}};
    for (const auto& n : neon) {
        Cell c;
        c.script({static_cast<std::uint32_t>(n.draw)});
        kalbet2::place_neon_light(c.run, 45, 10, 20, 30);
        EXPECT_EQ(c.lines(), Lines{ref(n.id, 45, 10, 20, 30)}) << n.draw;
    }

    // Mask 5 is a corner with r 0; rnd(10) = 1 adds the ruin sound.
    Cell c4;
    c4.run.cell.layout.maze[4][3] = 5;
    // The corner spends the first two draws on its lamp and monster chances, so the sound roll
    // comes after everything the piece itself draws.
    c4.script({0, 0, 1});
    kalbet2::pieces().place_corridor(c4.run, 4, 3, 0);
    EXPECT_EQ(c4.lines(), (Lines{ref("in_dwrv_corr2_00", 180, 1536, -1152, 0),
                                 ref("Sound_Dwemer_Ruin00", 0, 1536, -1152, 80)}));
    Cell c5;
    c5.run.options.no_clutter = true;
    c5.run.cell.layout.maze[4][3] = 15;
    // Mask 15 is open on four sides and takes the 4way. The roll of 1 would add the sound, but
    // under -c the line is left out while the draw is still spent, which is why nothing may be
    // left of the script.
    c5.script({0, 1});
    kalbet2::pieces().place_corridor(c5.run, 4, 3, 0);
    EXPECT_EQ(c5.lines(), Lines{ref("in_dwrv_corr4_01", 0, 1472, -1152, 0)});
    EXPECT_EQ(c5.left(), 0u);
}

TEST(Doors, JambsWithLightsAndDoorLeaves)
{
    // The jamb stands half a square, 192 units, from the centre towards side r: west for 0, north
    // for 90, east for 180 and south for 270. Its two lights hang 16 units to either side of it,
    // the one nearer the centre first, and the two door leaves stand 112 units from its middle
    // along the wall. For r 0 that is jamb x 1344, lights at 1360 and 1328, leaves at y -1264 and
    // -1040.
    const struct {
        int r;
        Lines jamb, leaves;
    } cases[] = {
        {0,
         {ref("light_dwrv_neonbroke00", 90, 1360, -1152, 112), ref("light_dwrv_neon01", 270, 1328, -1152, 112),
          ref("in_dwrv_doorjam00", 90, 1344, -1152, 0)},
         {ref("door_dwrv_inner00", 270, 1344, -1264, 0), ref("door_dwrv_inner00", 90, 1344, -1040, 0)}},
        {90,
         {ref("light_dwrv_neonbroke00", 180, 1536, -976, 112), ref("light_dwrv_neon01", 0, 1536, -944, 112),
          ref("in_dwrv_doorjam00", 0, 1536, -960, 0)},
         {ref("door_dwrv_inner00", 0, 1424, -960, 0), ref("door_dwrv_inner00", 180, 1648, -960, 0)}},
        {180,
         {ref("light_dwrv_neonbroke00", 270, 1712, -1152, 112), ref("light_dwrv_neon01", 90, 1744, -1152, 112),
          ref("in_dwrv_doorjam00", 90, 1728, -1152, 0)},
         {ref("door_dwrv_inner00", 270, 1728, -1264, 0), ref("door_dwrv_inner00", 90, 1728, -1040, 0)}},
        {270,
         {ref("light_dwrv_neonbroke00", 0, 1536, -1328, 112), ref("light_dwrv_neon01", 180, 1536, -1360, 112),
          ref("in_dwrv_doorjam00", 0, 1536, -1344, 0)},
         {ref("door_dwrv_inner00", 0, 1424, -1344, 0), ref("door_dwrv_inner00", 180, 1648, -1344, 0)}},
    };
    for (const auto& c : cases) {
        Cell cell;
        // Each side of the jamb draws a chance out of 4 and, on a hit, a kind out of 12, before
        // the other side draws. Both lights are written ahead of the jamb itself.
        cell.script({1, 0, 1, 11});
        kalbet2::pieces().place_doorjam(cell.run, c.r, 4, 3, 0);
        EXPECT_EQ(cell.lines(), c.jamb) << c.r;
        EXPECT_EQ(cell.ranges, (Ranges{4, 12, 4, 12}));

        Cell load;
        // A load door jamb has one light, on the side of the square, so it takes one chance and
        // one kind. The expected lines are therefore the first and the last of the full jamb.
        load.script({3, 0});
        kalbet2::pieces().place_load_doorjam(load.run, c.r, 4, 3, 0);
        EXPECT_EQ(load.lines(), (Lines{c.jamb[0], c.jamb[2]})) << c.r;

        Cell dark;
        dark.script({0, 0});
        kalbet2::pieces().place_doorjam(dark.run, c.r, 4, 3, 0);
        EXPECT_EQ(dark.lines(), Lines{c.jamb[2]}) << c.r;

        Cell door;
        kalbet2::pieces().place_door(door.run, c.r, 4, 3, 0);
        EXPECT_EQ(door.lines(), c.leaves) << c.r;
    }

    // The room entry: its piece, the jamb, then a door 2 in 3.
    Cell entry;
    // Two zeros leave the jamb dark, and the third draw decides on the door: 1 hangs both leaves,
    // 0 in the next case leaves the opening free.
    entry.script({0, 0, 1});
    kalbet2::pieces().place_room_entry(entry.run, 90, 4, 3, 0);
    EXPECT_EQ(entry.lines(), (Lines{ref("in_dwrv_corr4_04", 0, 1472, -1152, 0), ref("in_dwrv_doorjam00", 0, 1536, -960, 0),
                                    ref("door_dwrv_inner00", 0, 1424, -960, 0),
                                    ref("door_dwrv_inner00", 180, 1648, -960, 0)}));
    Cell shut;
    shut.script({0, 0, 0});
    kalbet2::pieces().place_room_entry(shut.run, 270, 4, 3, 0);
    EXPECT_EQ(shut.lines(), (Lines{ref("in_dwrv_corr4_04", 180, 1600, -1152, 0), ref("in_dwrv_doorjam00", 0, 1536, -1344, 0)}));
}

TEST(Doors, LoadDoorsLeadToTheOppositeExitOfTheNeighbour)
{
    // The squares lie one step outside the grid, at -1 or 11, and the door is set another 192
    // units out: x -1 gives -384 - 192 = -576. The arrival point is the centre of the square
    // beyond the opposite side of the neighbour, 11 * 384 = 4224 for the west door. It lies 16
    // units lower than the door, at -48 against -32, and both angles are the same.
    const struct {
        int r, x, y;
        std::string line;
    } cases[] = {
        {0, -1, 5,
         "tel_door_ref \"door_dwrv_load00\" 1 <0 0 270> <-576 -1920 -32> <0 0 270> <4224 -1920 -48> \"Ruin, (-1, 0)\""},
        {90, 5, -1,
         "tel_door_ref \"door_dwrv_load00\" 1 <0 0 0> <1920 576 -32> <0 0 0> <1920 -4224 -48> \"Ruin, (0, -1)\""},
        {180, 11, 5,
         "tel_door_ref \"door_dwrv_load00\" 1 <0 0 90> <4416 -1920 -32> <0 0 90> <-384 -1920 -48> \"Ruin, (1, 0)\""},
        {270, 5, 11,
         "tel_door_ref \"door_dwrv_load00\" 1 <0 0 180> <1920 -4416 -32> <0 0 180> <1920 384 -48> \"Ruin, (0, 1)\""},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.dungeon_size = 2;
        kalbet2::pieces().place_load_door(cell.run, c.r, c.x, c.y, 0, 0, 0);
        EXPECT_EQ(cell.lines(), Lines{c.line}) << c.r;
        EXPECT_EQ(cell.ranges, Ranges{});
    }
    // The west door's line is the longest of the four (all names here are
    // "Ruin, (a, b)" with one or two minus signs at most as long as the west one).
    const std::size_t west_without_name = cases[0].line.size() - std::string("Ruin, (-1, 0)").size();
    // The setting must equal the measured length, not just bound it, so any change to the format
    // of the door line has to change the setting as well. The quotes around the name are counted
    // in it, the name is not.
    EXPECT_EQ(west_without_name, static_cast<std::size_t>(kalbet2::settings().longest_load_door_line_without_name));
    for (const auto& c : cases)
        EXPECT_LE(c.line.size(), cases[0].line.size()) << c.r;

    // Toward the border: the door alone, without a destination.
    Cell edge;
    // A dungeon size of 2 has cells from -1 to 1 on each axis, so the cell at -1 has no west
    // neighbour. The door keeps its place and angle and is written as a plain reference.
    edge.run.options.dungeon_size = 2;
    kalbet2::pieces().place_load_door(edge.run, 0, -1, 5, 0, -1, 0);
    EXPECT_EQ(edge.lines(), Lines{ref("door_dwrv_load00", 270, -576, -1920, -32)});
    // The destination keeps the level of the cell.
    Cell deep;
    deep.run.options.dungeon_size = 2;
    deep.run.options.num_levels = 3;
    deep.run.cell.level = 2;
    kalbet2::pieces().place_load_door(deep.run, 180, 11, 5, 0, 0, 0);
    EXPECT_NE(deep.lines()[0].find("\"Ruin, Level 2, (1, 0)\""), std::string::npos);
}

// place_monster checks every reason for refusal before it draws: a refused call leaves the ranges
// empty, an accepted one draws an angle and then a creature. Callers that script later draws
// depend on this.
TEST(Furnishing, MonsterRefusesBorderOptionAndLiveLinkSquares)
{
    Cell placed;
    placed.script({7, 1});
    kalbet2::pieces().place_monster(placed.run, 4, 3, 0);
    EXPECT_EQ(placed.lines(), Lines{ref("mon_b", 7, 1536, -1152, -80)});

    const struct {
        const char* what;
        int x, y;
        bool no_monsters;
        int levels, level;
        // The link squares in the state count only where such a link exists: the last pair from
        // level 2 on, the next pair above the last level. With three levels, (4, 3) as the next
        // square blocks a monster on level 2 but not on level 3, and with one level neither pair
        // blocks it.
        core::Square last, next;
        bool written;
    } cases[] = {
        {"left edge", 0, 3, false, 1, 1, {0, 0}, {0, 0}, false},
        {"outside", 4, 10, false, 1, 1, {0, 0}, {0, 0}, false},
        {"-m", 4, 3, true, 1, 1, {0, 0}, {0, 0}, false},
        {"up link square", 4, 3, false, 3, 2, {4, 3}, {1, 1}, false},
        {"down link square", 4, 3, false, 3, 2, {1, 1}, {4, 3}, false},
        {"last level's unused draw", 4, 3, false, 3, 3, {1, 1}, {4, 3}, true},
        {"first level's inherited square", 4, 3, false, 3, 1, {4, 3}, {1, 1}, true},
        {"one level", 4, 3, false, 1, 1, {4, 3}, {4, 3}, true},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.no_monsters = c.no_monsters;
        cell.run.options.num_levels = c.levels;
        cell.run.cell.level = c.level;
        cell.links().last_dx = c.last.x;
        cell.links().last_dy = c.last.y;
        cell.links().new_dx = c.next.x;
        cell.links().new_dy = c.next.y;
        cell.script({0, 0});
        kalbet2::pieces().place_monster(cell.run, c.x, c.y, 0);
        EXPECT_EQ(cell.lines().size(), c.written ? 1u : 0u) << c.what;
        EXPECT_EQ(cell.ranges.size(), c.written ? 2u : 0u) << c.what;
    }
}

// The first draw picks the kind, from 0 for the header to 5 for the barrels, and east_yes mirrors
// the place and angle to the other wall. A result of 1 ends the call without a wall light chance.
// Stove and barrels return 0 and draw that chance last, where 0 is a hit followed by the kind of
// light.
TEST(Furnishing, WallClutterByKindAndWall)
{
    const struct {
        const char* what;
        int east_yes;
        // The stove draws its shift along the wall first, so 60 moves y from -1213 to -1153. Then
        // comes the pipe chance, and on a hit the draw for the pipe's angle. The closet works
        // alike: a shift of 99 moves it from -1202 to -1103, and a following 0 picks the armed
        // variant. The barrels have three places with a chance each, so 1, 0, 1 after the kind
        // fills the first and the third, with the four draws of each barrel straight after its own
        // hit.
        std::vector<std::uint32_t> draws;
        Lines lines;
        int result;
    } cases[] = {
        {"header west", 0, {0}, {ref("ex_dwrv_header00", 180, 1440, -1152, 0)}, 1},
        {"header east", 1, {0}, {ref("ex_dwrv_header00", 0, 1632, -1152, 0)}, 1},
        {"stove west with pipe", 0, {1, 60, 1, 3, 1},
         {ref("furn_dwrv_stove00", 270, 1444, -1153, -72), ref("furn_dwrv_stove10", 210, 1467, -1120, -72)}, 0},
        {"stove east with pipe and light", 1, {1, 60, 1, 3, 0, 5},
         {ref("furn_dwrv_stove00", 90, 1628, -1153, -72), ref("furn_dwrv_stove10", 30, 1605, -1184, -72),
          ref("light_dwrv_neon01", 270, 1664, -1152, 0)},
         0},
        {"stove west without pipe", 0, {1, 0, 0, 2}, {ref("furn_dwrv_stove00", 270, 1444, -1213, -72)}, 0},
        {"cabinet west", 0, {2, 50}, {ref("dwrv_cabinet10", 270, 1440, -1168, -64)}, 1},
        {"cabinet east", 1, {2, 50}, {ref("dwrv_cabinet10", 90, 1632, -1136, -64)}, 1},
        {"closet west, armed", 0, {3, 0, 0}, {ref("dwrv_closet00_arms", 270, 1456, -1202, -48)}, 1},
        {"closet east", 1, {3, 99, 2}, {ref("dwrv_closet00", 90, 1616, -1103, -48)}, 1},
        {"desk west", 0, {4}, {ref("dwrv_desk00", 270, 1452, -1152, -67)}, 1},
        {"desk east", 1, {4}, {ref("dwrv_desk00", 90, 1620, -1152, -67)}, 1},
        {"barrels west", 0, {5, 1, 0, 8, 8, 45, 0, 1, 7, 0, 15, 300, 2},
         {ref("dwrv_barrel00_empty", 45, 1456, -1232, -64), ref("dwrv_barrel10", 300, 1449, -1064, -64)}, 0},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.script(c.draws);
        EXPECT_EQ(kalbet2::room_side_clutter(cell.run, 4, 3, 0, c.east_yes), c.result) << c.what;
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

TEST(Furnishing, BarrelKinds)
{
    // The values are the edges of the kinds: 0 and 1 are the two empty barrels, 2 to 6 are
    // dwrv_barrel00 and 7 to 11 are dwrv_barrel10. The three zeros after the kind are two shifts
    // and the angle. A shift draw of 0 moves the barrel 8 units up its axis, from 100 to 108, and
    // z is lowered by 64.
    const struct {
        int draw;
        const char* id;
    } kinds[] = {{0, "dwrv_barrel00_empty"}, {1, "dwrv_barrel10_empty"}, {2, "dwrv_barrel00"},
                 {6, "dwrv_barrel00"},       {7, "dwrv_barrel10"},       {11, "dwrv_barrel10"}};
    for (const auto& k : kinds) {
        Cell cell;
        cell.script({static_cast<std::uint32_t>(k.draw), 0, 0, 0});
        kalbet2::put_barrel(cell.run, 100, 200, 300);
        EXPECT_EQ(cell.lines(), Lines{ref(k.id, 0, 108, 208, 236)}) << k.draw;
    }
    Cell none;
    none.run.options.no_treasure = true;
    kalbet2::put_barrel(none.run, 100, 200, 300);
    EXPECT_TRUE(none.lines().empty());
}

TEST(Furnishing, SkippedKindsDrawNothingFurtherAndLeaveTheWallLightChance)
{
    const struct {
        const char* what;
        bool no_treasure, no_clutter;
        // A skipped kind counts as result 0, so its own draws are missing and the wall light
        // chance follows at once: 2, 0, 0 is the cabinet, a hit and the broken light. Under -c
        // that chance is still drawn, but a hit draws no kind and writes nothing.
        std::vector<std::uint32_t> draws;
        Lines lines;
    } cases[] = {
        {"header under -c", false, true, {0, 0}, {}},
        {"stove under -c", false, true, {1, 0}, {}},
        {"cabinet under -t", true, false, {2, 0, 0}, {ref("light_dwrv_neonbroke00", 90, 1408, -1152, 0)}},
        {"closet under -t", true, false, {3, 1}, {}},
        {"desk under -t", true, false, {4, 2}, {}},
        {"barrels under -t", true, false, {5, 0, 4}, {ref("light_dwrv_neon00", 90, 1408, -1152, 0)}},
        {"desk under -c", false, true, {4}, {ref("dwrv_desk00", 270, 1452, -1152, -67)}},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.no_treasure = c.no_treasure;
        cell.run.options.no_clutter = c.no_clutter;
        cell.script(c.draws);
        // Among these cases only the desk under -c is written, because a desk belongs to treasure
        // and not to clutter. Its line in the table is what marks the result as 1.
        const int expected = c.lines.size() == 1 && c.lines[0].find("desk") != std::string::npos ? 1 : 0;
        EXPECT_EQ(kalbet2::room_side_clutter(cell.run, 4, 3, 0, 0), expected) << c.what;
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

// The corner draws in the order it writes: a chance for clutter where 0 means none, the kind with
// its own draws, then the lamp chance after the piece. Corners with r 90 and 180 use the east
// wall, those with r 0 and 270 the west wall.
TEST(RoomPieces, CornerClutterThenPieceThenLamp)
{
    // The lamp chance is drawn even where clutter stands: the final 2 after the desk is spent
    // without a lamp. The closet case shows that the lamp does not follow from the result alone,
    // since the closet is not written, the result is still 1, and the lamp appears.
    const struct {
        const char* what;
        int r;
        std::vector<std::uint32_t> draws;
        Lines lines;
        int result;
    } cases[] = {
        {"south-east corner with a desk on the east wall: no lamp", 180, {1, 4, 2},
         {ref("dwrv_desk00", 90, 1620, -1152, -67), ref("in_dwrv_corr2_03", 0, 1472, -1152, 0)}, 1},
        {"north-west corner without clutter, lamp", 0, {0, 3, 4},
         {ref("in_dwrv_corr2_03", 180, 1600, -1152, 0), ref("light_dwrv_neon00", 135, 1424, -1040, 0)}, 0},
        {"south-west corner: no closet in a corner, lamp", 270, {1, 3, 1, 7},
         {ref("in_dwrv_corr2_03", 90, 1536, -1088, 0), ref("light_dwrv_neon01", 45, 1424, -1264, 0)}, 1},
        {"north-east corner: cabinet moves less, west of the pieces' wall", 90, {2, 2, 15, 1},
         {ref("dwrv_cabinet10", 90, 1632, -1131, -64), ref("in_dwrv_corr2_03", 270, 1536, -1216, 0)}, 1},
        {"north-west corner: header on the west wall", 0, {1, 0, 0},
         {ref("ex_dwrv_header00", 180, 1440, -1152, 0), ref("in_dwrv_corr2_03", 180, 1600, -1152, 0)}, 1},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.script(c.draws);
        EXPECT_EQ(kalbet2::pieces().place_room_corner(cell.run, c.r, 4, 3, 0), c.result) << c.what;
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

TEST(RoomPieces, SidesGetWallClutterOrAMachineOncePerWallSide)
{
    // One cell serves the next four calls because the marks for used machines live in the state of
    // its run. A new cell would allow the north machine again.
    Cell cell;
    cell.script({1, 1});
    EXPECT_EQ(kalbet2::pieces().place_room_side(cell.run, 90, 4, 3, 0), 1);
    EXPECT_EQ(cell.lines(), (Lines{ref("in_dwrv_corr3_02", 180, 1600, -1152, 0),
                                   ref("furn_dwrv_steam_00", 270, 1536, -1136, 6)}));
    // The north wall has its machine: a second try draws only the rnd(2).
    cell.clear_lines();
    // The result is 0 here although the roll asked for a machine, and no machine kind is drawn.
    // The caller may thus still put a monster on the square.
    cell.script({1});
    EXPECT_EQ(kalbet2::pieces().place_room_side(cell.run, 90, 5, 3, 0), 0);
    EXPECT_EQ(cell.lines(), Lines{ref("in_dwrv_corr3_02", 180, 1984, -1152, 0)});
    // The south wall still may.
    cell.clear_lines();
    cell.script({1, 2});
    EXPECT_EQ(kalbet2::pieces().place_room_side(cell.run, 270, 4, 3, 0), 1);
    EXPECT_EQ(cell.lines(), (Lines{ref("in_dwrv_corr3_02", 0, 1472, -1152, 0),
                                   ref("furn_dwrv_dynamo", 270, 1264, -1136, -80)}));
    cell.clear_lines();
    cell.script({0});
    EXPECT_EQ(kalbet2::pieces().place_room_side(cell.run, 270, 4, 3, 0), 0);

    // North and south share the kinds but not the places: the steam machine turns from 270 to 90
    // degrees, and the dynamo moves from y -1200 to -1136. The script holds the same draw twice,
    // once for each wall, and both marks must be unset, hence a new cell for each kind.
    const struct {
        int draw;
        Lines north, south;
    } machines[] = {
        {0, {ref("furn_dwrv_beltdrive", 90, 1536, -1136, -9)}, {ref("furn_dwrv_beltdrive", 90, 1536, -1152, -9)}},
        {1, {ref("furn_dwrv_steam_00", 270, 1536, -1136, 6)}, {ref("furn_dwrv_steam_00", 90, 1536, -1152, 6)}},
        {2, {ref("furn_dwrv_dynamo", 270, 1264, -1200, -80)}, {ref("furn_dwrv_dynamo", 270, 1264, -1136, -80)}},
    };
    for (const auto& m : machines) {
        Cell c;
        c.script({static_cast<std::uint32_t>(m.draw), static_cast<std::uint32_t>(m.draw)});
        EXPECT_EQ(kalbet2::north_machine(c.run, 4, 3, 0), 1);
        EXPECT_EQ(c.lines(), m.north) << m.draw;
        c.clear_lines();
        EXPECT_EQ(kalbet2::south_machine(c.run, 4, 3, 0), 1);
        EXPECT_EQ(c.lines(), m.south) << m.draw;
    }

    // Side edges west and east take the wall clutter's result.
    Cell west;
    west.script({4});
    EXPECT_EQ(kalbet2::pieces().place_room_side(west.run, 0, 4, 3, 0), 1);
    EXPECT_EQ(west.lines(), (Lines{ref("in_dwrv_corr3_02", 90, 1536, -1088, 0), ref("dwrv_desk00", 270, 1452, -1152, -67)}));
    Cell east;
    // Kind 5 with three misses puts up no barrel, and the last 1 misses the wall light, so the
    // wall piece stands alone. Side edges skip the rnd(2) that north and south walls draw first.
    east.script({5, 0, 0, 0, 1});
    EXPECT_EQ(kalbet2::pieces().place_room_side(east.run, 180, 4, 3, 0), 0);
    EXPECT_EQ(east.lines(), Lines{ref("in_dwrv_corr3_02", 270, 1536, -1216, 0)});
}

TEST(RoomPieces, MachinesAreRefusedUnderNoClutterAndOnLinkSquares)
{
    Cell cell;
    cell.run.options.no_clutter = true;
    EXPECT_EQ(kalbet2::north_machine(cell.run, 4, 3, 0), 0);
    // A refusal must leave the mark unset, otherwise one unsuitable square would use up the
    // machine of the whole wall side.
    EXPECT_FALSE(cell.state().north_machine_already);
    cell.run.options.no_clutter = false;
    cell.links().new_dx = 4;
    cell.links().new_dy = 3;
    EXPECT_EQ(kalbet2::north_machine(cell.run, 4, 3, 0), 0);
    // Moving the next link square off the grid makes sure that the second refusal comes from the
    // last link square alone.
    cell.links().new_dx = cell.links().new_dy = -1;
    cell.links().last_dx = 4;
    cell.links().last_dy = 3;
    EXPECT_EQ(kalbet2::south_machine(cell.run, 4, 3, 0), 0);
    EXPECT_TRUE(cell.lines().empty());
    EXPECT_TRUE(cell.ranges.empty());
}

TEST(RoomPieces, CentreWallColumnAndWonkySquares)
{
    const struct {
        const char* what;
        // The column chance is drawn even when -c or a link square rules the column out: 4 is a
        // hit and 3 a miss. The draw between the two walls follows only when the column is really
        // placed, 1 for in_dwrv_wall00 and 0 for in_dwrv_wall10.
        std::vector<std::uint32_t> draws;
        bool no_clutter, on_link;
        Lines lines;
        int result;
    } cases[] = {
        {"wall00", {4, 1}, false, false, {ref("in_dwrv_corr4_03", 0, 1472, -1152, 0), ref("in_dwrv_wall00", 0, 1536, -1152, 0)}, 1},
        {"wall10", {4, 0}, false, false, {ref("in_dwrv_corr4_03", 0, 1472, -1152, 0), ref("in_dwrv_wall10", 90, 1536, -1152, 0)}, 1},
        {"no column", {3}, false, false, {ref("in_dwrv_corr4_03", 0, 1472, -1152, 0)}, 0},
        {"-c", {4}, true, false, {ref("in_dwrv_corr4_03", 0, 1472, -1152, 0)}, 0},
        {"link square", {4}, false, true, {ref("in_dwrv_corr4_03", 0, 1472, -1152, 0)}, 0},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.no_clutter = c.no_clutter;
        if (c.on_link) {
            cell.links().last_dx = 4;
            cell.links().last_dy = 3;
        }
        cell.script(c.draws);
        EXPECT_EQ(kalbet2::pieces().place_room_center(cell.run, 4, 3, 0), c.result) << c.what;
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }

    // The two wonky squares mirror each other in x. The first closes off the north-west and
    // south-east corners with two walls each, offset by 144 and 208 units, and the second does the
    // same for north-east and south-west.
    Cell w1;
    kalbet2::pieces().place_room_wonky1(w1.run, 4, 3, 0);
    EXPECT_EQ(w1.lines(), (Lines{ref("in_dwrv_corr4_03", 0, 1472, -1152, 0), ref("in_dwrv_wall00", 90, 1392, -944, 0),
                                 ref("in_dwrv_wall00", 0, 1328, -1008, 0), ref("in_dwrv_wall00", 90, 1680, -1360, 0),
                                 ref("in_dwrv_wall00", 0, 1744, -1296, 0)}));
    Cell w2;
    kalbet2::pieces().place_room_wonky2(w2.run, 4, 3, 0);
    EXPECT_EQ(w2.lines(), (Lines{ref("in_dwrv_corr4_03", 0, 1472, -1152, 0), ref("in_dwrv_wall00", 90, 1680, -944, 0),
                                 ref("in_dwrv_wall00", 0, 1744, -1008, 0), ref("in_dwrv_wall00", 90, 1392, -1360, 0),
                                 ref("in_dwrv_wall00", 0, 1328, -1296, 0)}));
    Cell concave;
    kalbet2::pieces().place_room_concave_corner(concave.run, 180, 4, 3, 0);
    EXPECT_EQ(concave.lines(), Lines{ref("in_dwrv_corr4_02", 270, 1536, -1216, 0)});
}

TEST(RoomSquare, MonsterRollPieceFlagsAndSound)
{
    // A room door: the entry and the sound roll, never a monster.
    Cell door;
    door.room(3, 3);
    door.door(4, 3);
    // The monster roll comes first for every room square, before its shape matters. Here it is a
    // hit that goes unused, then follow two dark jamb lights, no door leaves, and the sound.
    door.script({0, 0, 0, 0, 1});
    kalbet2::pieces().place_room(door.run, 4, 3, 0);
    EXPECT_EQ(door.lines(), (Lines{ref("in_dwrv_corr4_04", 0, 1472, -1152, 0), ref("in_dwrv_doorjam00", 0, 1536, -960, 0),
                                   ref("Sound_Dwemer_Ruin00", 0, 1536, -1152, 80)}));
    EXPECT_EQ(door.ranges, (Ranges{3, 4, 4, 3, 10}));

    // Only the north-west neighbour is missing: an inner corner, no monster.
    Cell concave;
    concave.room(3, 2);
    concave.room(2, 3);
    concave.script({0, 5});
    kalbet2::pieces().place_room(concave.run, 3, 3, 0);
    EXPECT_EQ(concave.lines(), Lines{ref("in_dwrv_corr4_02", 90, 1152, -1088, 0)});
    EXPECT_EQ(concave.ranges, (Ranges{3, 10}));

    // A room centre: monster when rnd(3) was 0 and no column stands there.
    Cell centre;
    centre.room(3, 3);
    // After the monster hit, 3 misses the column, 2 is the creature's angle, 0 its index and the
    // last 0 the sound roll. The monster itself is placed after the piece, since the result of the
    // piece can still forbid it.
    centre.script({0, 3, 2, 0, 0});
    kalbet2::pieces().place_room(centre.run, 4, 4, 0);
    EXPECT_EQ(centre.lines(), (Lines{ref("in_dwrv_corr4_03", 0, 1472, -1536, 0), ref("mon_a", 2, 1536, -1536, -80)}));

    // The same square as a down link square: no column, no monster.
    Cell link;
    link.room(3, 3);
    link.run.options.num_levels = 2;
    link.links().new_dx = 4;
    link.links().new_dy = 4;
    // The 4 would be a column, but the link square refuses both it and the monster. The monster's
    // refusal draws nothing, so the remaining 0 goes to the sound roll.
    link.script({0, 4, 0});
    kalbet2::pieces().place_room(link.run, 4, 4, 0);
    EXPECT_EQ(link.lines(), Lines{ref("in_dwrv_corr4_03", 0, 1472, -1536, 0)});
    EXPECT_EQ(link.left(), 0u);

    // A west edge square with a desk keeps its creature away.
    Cell side;
    side.room(3, 3);
    side.script({0, 4, 0});
    kalbet2::pieces().place_room(side.run, 3, 4, 0);
    EXPECT_EQ(side.lines(), (Lines{ref("in_dwrv_corr3_02", 90, 1152, -1472, 0), ref("dwrv_desk00", 270, 1068, -1536, -67)}));

    // A lone room square is no shape of the table: the warning on both
    // streams, the centre piece, and still a monster.
    Cell lone;
    // The square is set directly because the room helper would give it neighbours. The draws are
    // monster hit, column miss, angle 9, creature 1 and a silent sound roll, so the fallback goes
    // through the normal path of a centre square.
    lone.run.cell.layout.rooms[4][4] = core::room_square;
    lone.script({0, 0, 9, 1, 2});
    kalbet2::pieces().place_room(lone.run, 4, 4, 0);
    EXPECT_EQ(lone.err.str(), "warning: using default room peice\n");
    EXPECT_EQ(lone.out.str(), "warning: using default room peice\n");
    EXPECT_EQ(lone.lines(), (Lines{ref("in_dwrv_corr4_03", 0, 1472, -1536, 0), ref("mon_b", 9, 1536, -1536, -80)}));
}
