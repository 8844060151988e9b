// ostrel1's cell builder (the stronghold steps with ostrel1's pieces,
// trapdoors and pruning draw): the order of its draws and its lines.
#include "ostrel1_style.h"
#include "style_test/dungeon.h"

using namespace style_test;

namespace {

const ostrel1::Ostrel1Style style;

// The range of the first draw from index rooms_end on that neither grows
// the maze (rnd(9)) nor picks a room door (rnd(1) to rnd(4)): the draw of
// the pruning passes.
std::uint32_t pruning_range(const CellBuilder& c, std::size_t rooms_end)
{
    for (std::size_t i = rooms_end; i < c.trace.size(); ++i)
        if (c.trace[i] != 9 && c.trace[i] > 4)
            return c.trace[i];
    return 0;
}

const std::vector<std::string> end_caps = {
    ref("in_MH_hall_01", "1", 0, 1280, 256, 0),    ref("in_MH_wall_01", "1", 90, 1280, 384, 0),     // north
    ref("in_MH_hall_01", "1", 90, 2816, -1280, 0), ref("in_MH_wall_01", "1", 180, 2944, -1280, 0),  // east
    ref("in_MH_hall_01", "1", 180, 1280, -2816, 0), ref("in_MH_wall_01", "1", 270, 1280, -2944, 0), // south
    ref("in_MH_hall_01", "1", 270, -256, -1280, 0), ref("in_MH_wall_01", "1", 0, -384, -1280, 0),   // west
};

TEST(Ostrel1Cell, CentreCellOfTwoLevelsDrawsAndLinksInOrder)
{
    CellBuilder c(style, "ostrel1_cell", 1, 2);
    // Start point, four end caps (monster roll, two tapestry rolls each),
    // link square (3, 4).
    c.script({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3});
    const auto level1 = c.build(0, 0);
    EXPECT_EQ(c.first(21), (Draws{4, 12, 2, 2, 12, 2, 2, 12, 2, 2, 12, 2, 2, 9, 9, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(pruning_range(c, 21), 5u);
    EXPECT_LE(c.run.cell.layout.how_twisty, 2);
    EXPECT_EQ(c.trace.back(), 4u); // the down trapdoor's arrival rotation
    ASSERT_GE(level1.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(level1.begin() + 2, level1.begin() + 10), end_caps);
    const std::string& down = level1.back();
    EXPECT_TRUE(starts_with(down, "tel_door_ref \"Ex_MH_sewer_trapdoor_01\" 1 <0 0 0> <768 -1024 -128> <0 0 ")) << down;
    EXPECT_TRUE(ends_with(down, "> <768 -1024 0> \"Hold, Level 2, (0, 0)\"")) << down;

    // Level 2 draws (3, 4) again first: the square is drawn anew.
    c.run.cell.level = 2;
    c.script({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 5, 5});
    const auto level2 = c.build(0, 0);
    EXPECT_EQ(c.first(17), (Draws{4, 12, 2, 2, 12, 2, 2, 12, 2, 2, 12, 2, 2, 9, 9, 9, 9}));
    const auto& links = c.run.link_squares;
    EXPECT_EQ(std::vector<int>({links.last_dx, links.last_dy, links.new_dx, links.new_dy}),
              std::vector<int>({3, 4, 6, 6}));
    EXPECT_EQ(c.trace.back(), 4u); // the up trapdoor's; no down link on the last level
    // The up trapdoor is the last line: no block beside it.
    const std::string& up = level2.back();
    EXPECT_TRUE(starts_with(up, "tel_door_ref \"Ex_MH_sewer_trapdoor_01\" 1 <0 180 0> <768 -1024 128> <0 0 ")) << up;
    EXPECT_TRUE(ends_with(up, "> <768 -1024 0> \"Hold, Level 1, (0, 0)\"")) << up;
}

TEST(Ostrel1Cell, OffCentreCellDrawsTheDropTestAndStraightsAtItsExits)
{
    CellBuilder c(style, "ostrel1_cell", 2, 2);
    // Cell (1, 1) of size 2: straights north and west, caps east and south.
    c.script({0, /*north*/ 0, 0, 0, /*east*/ 0, 0, 0, /*south*/ 0, 0, 0, /*west*/ 0, 0, 0,
              /*link square*/ 3, 4, /*dropped*/ 1});
    const auto lines = c.build(1, 1);
    EXPECT_EQ(c.first(17), (Draws{4, 2, 2, 12, 12, 2, 2, 12, 2, 2, 2, 2, 12, 9, 9, 3, 5}));
    const auto& links = c.run.link_squares;
    EXPECT_EQ(links.new_dx, -1);
    EXPECT_EQ(links.new_dy, -1);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 12),
              (std::vector<std::string>{
                  ref("in_MH_hall_01", "1", 0, 1280, 256, 0),
                  ref("in_MH_doorjamb_02", "1", 0, 1280, 384, 0),
                  "tel_door_ref \"In_MH_door_02\" 1 <0 0 0> <1216 384 0> <0 0 0> <1280 -2816 0> "
                  "\"Hold, Level 1, (1, 0)\"",
                  end_caps[2],
                  end_caps[3],
                  end_caps[4],
                  end_caps[5],
                  ref("in_MH_hall_01", "1", 90, -256, -1280, 0),
                  ref("in_MH_doorjamb_02", "1", 90, -384, -1280, 0),
                  "tel_door_ref \"In_MH_door_02\" 1 <0 0 90> <-384 -1216 0> <0 0 270> <2816 -1280 0> "
                  "\"Hold, Level 1, (0, 1)\"",
              }));
    EXPECT_FALSE(starts_with(lines.back(), "tel_door_ref")); // the down link was dropped
}

TEST(Ostrel1Cell, OneLevelDrawsNoLinkSquare)
{
    CellBuilder c(style, "ostrel1_cell", 1, 1);
    c.script({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    c.build(0, 0);
    EXPECT_EQ(c.first(19), (Draws{4, 12, 2, 2, 12, 2, 2, 12, 2, 2, 12, 2, 2, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(pruning_range(c, 19), 5u);
    const auto& links = c.run.link_squares;
    EXPECT_EQ(std::vector<int>({links.last_dx, links.last_dy, links.new_dx, links.new_dy}), std::vector<int>(4, 0));
}

TEST(Ostrel1Cell, TrapdoorLineBoundIsTheUpLinkOnTheFarthestSquareTurnedBy270)
{
    // Link squares run from 1 to 9; the up trapdoor's <0 180 0> outweighs
    // the down trapdoor's minus sign.
    const core::Trapdoor& up = ostrel1::trapdoors.up;
    const core::Trapdoor& down = ostrel1::trapdoors.down;
    std::size_t longest = 0;
    for (int square : {1, 9})
        for (int turn : {0, 270}) {
            const int x = 256 * square, y = -256 * square;
            longest = std::max({longest,
                                core::tel_door_line(up.id, up.scale, up.rot, {x, y, up.z}, {0, 0, turn},
                                                    {x, y, up.arrival_z}, "")
                                    .size(),
                                core::tel_door_line(down.id, down.scale, down.rot, {x, y, down.z}, {0, 0, turn},
                                                    {x, y, down.arrival_z}, "")
                                    .size()});
        }
    EXPECT_EQ(longest, static_cast<std::size_t>(ostrel1::settings().longest_link_door_line_without_name));
}

} // namespace
