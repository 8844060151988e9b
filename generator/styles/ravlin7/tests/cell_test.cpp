// ravlin7's cell builder: the stronghold steps with ravlin7's exit pieces
// and trapdoors.
#include "ravlin7_style.h"
#include "style_test/dungeon.h"

using namespace style_test;

namespace {

const ravlin7::Ravlin7Style style;

TEST(Ravlin7Cell, ExitsDrawBeforeTheLinkSquareAndTheRooms)
{
    CellBuilder c(style, "ravlin7_cell", 1, 2);
    // Start point; four end caps (monster roll, three tapestry rolls); link
    // square (2, 7).
    c.script({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 6});
    const auto level1 = c.build(0, 0);
    EXPECT_EQ(c.first(25), (std::vector<std::uint32_t>{4, 12, 2, 2, 2, 12, 2, 2, 2, 12, 2, 2, 2, 12, 2, 2, 2, 9, 9,
                                                        5, 5, 5, 5, 5, 5}));
    ASSERT_GE(level1.size(), 6u);
    EXPECT_EQ(level1[2], ref("in_impsmall_endcap_01", "1", 0, 1280, 256, 0));
    EXPECT_EQ(level1[3], ref("in_impsmall_endcap_01", "1", 90, 2816, -1280, 0));
    EXPECT_EQ(level1[4], ref("in_impsmall_endcap_01", "1", 180, 1280, -2816, 0));
    EXPECT_EQ(level1[5], ref("in_impsmall_endcap_01", "1", 270, -256, -1280, 0));
    EXPECT_EQ(level1.back().rfind("tel_door_ref \"in_com_traptop_01\" 1 <0 0 0> <512 -1792 -131> <0 0 ", 0), 0u)
        << level1.back();

    c.run.cell.level = 2;
    c.script({});
    const auto level2 = c.build(0, 0);
    // The up trapdoor is the last line: no block in this style.
    EXPECT_EQ(level2.back().rfind("tel_door_ref \"in_com_traptop_01\" 1 <0 180 0> <512 -1792 110> <0 0 ", 0), 0u)
        << level2.back();
    EXPECT_NE(level2.back().find("> <512 -1792 0> \"Hold, Level 1, (0, 0)\""), std::string::npos) << level2.back();
}

} // namespace
