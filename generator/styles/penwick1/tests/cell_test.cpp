// penwick1's cell builder: its exits, the order of their draws, and the
// trapdoors of the level links.
#include "penwick1_style.h"
#include "style_test/dungeon.h"

using namespace style_test;

namespace {

const penwick1::Penwick1Style style;

// Start point, four end caps (monster roll, three walls each), no rug roll
// at the exits.
const std::vector<std::uint32_t> caps = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<std::uint32_t> caps_trace = {4, 12, 2, 2, 2, 12, 2, 2, 2, 12, 2, 2, 2, 12, 2, 2, 2};

std::vector<std::uint32_t> then(std::vector<std::uint32_t> a, const std::vector<std::uint32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Penwick1Cell, CentreCellOfTwoLevelsClosedByCapsAndLinkedByTrapdoors)
{
    CellBuilder c(style, "penwick1_cell", 1, 2);
    c.script(then(caps, {2, 3})); // link square (3, 4)
    const auto level1 = c.build(0, 0);
    EXPECT_EQ(c.first(25), then(caps_trace, {9, 9, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(c.trace.back(), 4u); // the down trapdoor's arrival rotation
    ASSERT_GE(level1.size(), 6u);
    EXPECT_EQ(level1[2], ref("in_c_plain_endcap", "1", 90, 1280, 256, -128));    // north
    EXPECT_EQ(level1[3], ref("in_c_plain_endcap", "1", 180, 2816, -1280, -128)); // east
    EXPECT_EQ(level1[4], ref("in_c_plain_endcap", "1", 270, 1280, -2816, -128)); // south
    EXPECT_EQ(level1[5], ref("in_c_plain_endcap", "1", 0, -256, -1280, -128));   // west
    const std::string& down = level1.back();
    EXPECT_TRUE(starts_with(down, "tel_door_ref \"in_com_traptop_01\" 1 <0 0 0> <768 -1024 -131> <0 0 ")) << down;
    EXPECT_TRUE(ends_with(down, "> <768 -1024 0> \"Hold, Level 2, (0, 0)\"")) << down;

    // Level 2 draws (3, 4) again first and so draws anew.
    c.run.cell.level = 2;
    c.script(then(caps, {2, 3, 5, 5}));
    const auto level2 = c.build(0, 0);
    EXPECT_EQ(c.first(21), then(caps_trace, {9, 9, 9, 9}));
    const auto& links = c.run.link_squares;
    EXPECT_EQ(std::vector<int>({links.last_dx, links.last_dy, links.new_dx, links.new_dy}),
              std::vector<int>({3, 4, 6, 6}));
    EXPECT_EQ(c.trace.back(), 4u); // the up trapdoor's; no down link on the last level
    const std::string& up = level2.back();
    EXPECT_TRUE(starts_with(up, "tel_door_ref \"in_com_traptop_01\" 1.5 <0 180 0> <768 -1024 101> <0 0 ")) << up;
    EXPECT_TRUE(ends_with(up, "> <768 -1024 0> \"Hold, Level 1, (0, 0)\"")) << up;
}

TEST(Penwick1Cell, OffCentreCellHasStraightsDoorjambsAndLoadDoorsAtItsExits)
{
    CellBuilder c(style, "penwick1_cell", 2, 2);
    // Cell (1, 1) of size 2: straights north and west, caps east and south.
    c.script({0, /*north*/ 0, 0, 0, /*east*/ 0, 0, 0, 0, /*south*/ 0, 0, 0, 0, /*west*/ 1, 0, 0, 0,
              /*link square*/ 3, 4, /*dropped*/ 1});
    const auto lines = c.build(1, 1);
    EXPECT_EQ(c.first(20), (std::vector<std::uint32_t>{4, 2, 2, 12, 12, 2, 2, 2, 12, 2, 2, 2, 2, 7, 2, 12, 9, 9, 3, 5}));
    const auto& links = c.run.link_squares;
    EXPECT_EQ(links.new_dx, -1);
    EXPECT_EQ(links.new_dy, -1);
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 11),
              (std::vector<std::string>{
                  ref("in_c_plain_hall_small", "1", 0, 1280, 256, -128),
                  ref("in_c_djamb_plain_square", "1", 180, 1280, 384, -128),
                  "tel_door_ref \"ex_common_door_01\" 1 <0 0 0> <1280 368 -29> <0 0 0> <1280 -2816 0> "
                  "\"Hold, Level 1, (1, 0)\"",
                  ref("in_c_plain_endcap", "1", 180, 2816, -1280, -128),
                  ref("in_c_plain_endcap", "1", 270, 1280, -2816, -128),
                  ref("in_c_plain_hall_small", "1", 90, -256, -1280, -128),
                  ref("furn_com_tapestry_01", "1", 180, -256, -1168, 80),
                  ref("in_c_djamb_plain_square", "1", 90, -384, -1280, -128),
                  "tel_door_ref \"ex_common_door_01\" 1 <0 0 270> <-368 -1280 -29> <0 0 270> <2816 -1280 0> "
                  "\"Hold, Level 1, (0, 1)\"",
              }));
    EXPECT_FALSE(starts_with(lines.back(), "tel_door_ref")); // the down link was dropped
}

TEST(Penwick1Cell, OneLevelDrawsNoLinkSquare)
{
    CellBuilder c(style, "penwick1_cell", 1, 1);
    c.script(caps);
    c.build(0, 0);
    EXPECT_EQ(c.first(23), then(caps_trace, {5, 5, 5, 5, 5, 5}));
    const auto& links = c.run.link_squares;
    EXPECT_EQ(std::vector<int>({links.last_dx, links.last_dy, links.new_dx, links.new_dy}), std::vector<int>(4, 0));
}

} // namespace
