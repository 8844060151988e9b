// hossel2's cell builder: the order of its draws and lines, the level link
// squares, and the layout over many cells.
#include "hossel2_style.h"
#include "style_test/dungeon.h"

#include <deque>

using namespace style_test;

namespace {

const hossel2::Hossel2Style style;

struct CellRun : CellBuilder {
    CellRun(int size, int levels) : CellBuilder(style, "hossel2_cell", size, levels) {}
};

TEST(Hossel2Cell, CentreCellOfTwoLevelsDrawsAndLinksInOrder)
{
    CellRun c(1, 2);
    // Start point, four end caps (family, monster roll), link square (3, 4).
    c.script({1, 0, 0, 1, 0, 0, 0, 1, 0, 2, 3});
    const auto level1 = c.build(0, 0);
    EXPECT_EQ(c.first(17), (std::vector<std::uint32_t>{4, 2, 12, 2, 12, 2, 12, 2, 12, 9, 9, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(c.trace.back(), 4u); // the down trapdoor's arrival rotation
    ASSERT_GE(level1.size(), 6u);
    EXPECT_EQ(level1[2], ref("in_strong_corr1_00", "1", 0, 1920, 320, 0));        // north cap
    EXPECT_EQ(level1[3], ref("in_strongruin2_corr1_00", "1", 90, 4160, -1920, 0)); // east cap
    EXPECT_EQ(level1[4], ref("in_strong_corr1_00", "1", 180, 1920, -4160, 0));    // south cap
    EXPECT_EQ(level1[5], ref("in_strongruin2_corr1_00", "1", 270, -320, -1920, 0)); // west cap
    const std::string& down = level1.back();
    EXPECT_TRUE(starts_with(down, "tel_door_ref \"in_com_traptop_01\" 1 <0 0 0> <1152 -1536 -131> <0 0 ")) << down;
    EXPECT_TRUE(ends_with(down, "> <1152 -1536 0> \"Hold, Level 2, (0, 0)\"")) << down;

    // Level 2 draws (3, 4) again first: the square is drawn anew.
    c.run.cell.level = 2;
    c.script({1, 0, 0, 1, 0, 0, 0, 1, 0, 2, 3, 5, 5});
    const auto level2 = c.build(0, 0);
    EXPECT_EQ(c.first(13), (std::vector<std::uint32_t>{4, 2, 12, 2, 12, 2, 12, 2, 12, 9, 9, 9, 9}));
    const auto& links = c.run.link_squares;
    EXPECT_EQ(std::vector<int>({links.last_dx, links.last_dy, links.new_dx, links.new_dy}),
              std::vector<int>({3, 4, 6, 6}));
    EXPECT_EQ(c.trace.back(), 4u); // the up trapdoor's; no down link on the last level
    ASSERT_GE(level2.size(), 2u);
    const std::string& up = level2[level2.size() - 2];
    EXPECT_TRUE(starts_with(up, "tel_door_ref \"in_com_traptop_01\" 1 <0 180 0> <1152 -1536 102> <0 0 ")) << up;
    EXPECT_TRUE(ends_with(up, "> <1152 -1536 0> \"Hold, Level 1, (0, 0)\"")) << up;
    EXPECT_EQ(level2.back(), "reference \"ex_dwrv_block30\" 1.5 <0 0 0> <1152 -1536 102>");
}

TEST(Hossel2Cell, OffCentreCellDrawsTheDropTestAndStraightsAtItsExits)
{
    CellRun c(2, 2);
    // Cell (1, 1) of size 2: straights north and west, caps east and south.
    c.script({0, /*north*/ 0, 0, 0, 0, 0, /*east*/ 0, 0, /*south*/ 0, 0, /*west*/ 1, 0, 0, 0, 0,
              /*link square*/ 3, 4, /*dropped*/ 1});
    const auto lines = c.build(1, 1);
    EXPECT_EQ(c.first(19), (std::vector<std::uint32_t>{4, 2, 2, 2, 12, 2, 2, 12, 2, 12, 2, 2, 2, 12, 2, 9, 9, 3, 5}));
    const auto& links = c.run.link_squares;
    EXPECT_EQ(links.new_dx, -1);
    EXPECT_EQ(links.new_dy, -1);
    // North exit: straight, doorjamb, load door to (1, 0); west: to (0, 1).
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[2], ref("in_strong_corr2_01", "1", 90, 1920, 448, 0));
    EXPECT_EQ(lines[3], ref("in_strong_corr2_04", "1", 90, 1920, 256, 0));
    EXPECT_EQ(lines[4], ref("in_strong_doorjam00", "1", 90, 1920, 576, 0));
    EXPECT_EQ(lines[5], "tel_door_ref \"in_strong_vaultdoor00\" 1.02 <0 0 90> <1984 576 -64> <0 0 0> <1920 -4224 0> "
                        "\"Hold, Level 1, (1, 0)\"");
    EXPECT_EQ(lines[6], ref("in_strong_corr1_00", "1", 90, 4160, -1920, 0));
    EXPECT_EQ(lines[7], ref("in_strong_corr1_00", "1", 180, 1920, -4160, 0));
    EXPECT_EQ(lines[8], ref("in_strongruin2_corr2_01", "1", 180, -320, -1920, 0));
    EXPECT_EQ(lines[9], ref("in_strongruin2_corr2_04", "1", 180, -512, -1920, 0));
    EXPECT_EQ(lines[11], "tel_door_ref \"in_strong_vaultdoor00\" 1.02 <0 0 0> <-576 -1856 -64> <0 0 270> <4224 -1920 0> "
                         "\"Hold, Level 1, (0, 1)\"");
    EXPECT_FALSE(starts_with(lines.back(), "tel_door_ref")); // the down link was dropped
}

TEST(Hossel2Cell, OneLevelDrawsNoLinkSquare)
{
    CellRun c(1, 1);
    c.script({});
    c.build(0, 0);
    EXPECT_EQ(c.first(15), (std::vector<std::uint32_t>{4, 2, 12, 2, 12, 2, 12, 2, 12, 5, 5, 5, 5, 5, 5}));
    const auto& links = c.run.link_squares;
    EXPECT_EQ(std::vector<int>({links.last_dx, links.last_dy, links.new_dx, links.new_dy}), std::vector<int>(4, 0));
}

// Squares reachable from the start square through matching connection bits.
std::vector<core::Square> reachable(const core::Layout& l, core::Square start)
{
    struct Step {
        int dx, dy, bit, back;
    };
    const Step steps[] = {{1, 0, core::east, core::west}, {-1, 0, core::west, core::east},
                          {0, 1, core::south, core::north}, {0, -1, core::north, core::south}};
    bool seen[11][11]{};
    std::vector<core::Square> found;
    std::deque<core::Square> todo{start};
    seen[start.x][start.y] = true;
    while (!todo.empty()) {
        const core::Square s = todo.front();
        todo.pop_front();
        found.push_back(s);
        for (const Step& st : steps) {
            const int nx = s.x + st.dx, ny = s.y + st.dy;
            if (nx < 0 || ny < 0 || nx > 10 || ny > 10 || seen[nx][ny])
                continue;
            if ((l.maze[s.x][s.y] & st.bit) && (l.maze[nx][ny] & st.back)) {
                seen[nx][ny] = true;
                todo.push_back({nx, ny});
            }
        }
    }
    return found;
}

TEST(Hossel2Cell, OverManyCellsNoExitOrTrapdoorIsCutOffAndLinkSquaresSurvivePruning)
{
    CellRun c(2, 3);
    c.script({});
    c.run.options.no_twisty = true; // two pruning passes: the hardest case for the kept squares
    const core::Square exits[4] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    const core::Square start_squares[4] = {{5, 10}, {10, 5}, {0, 5}, {5, 0}};
    int links_on_corridors = 0, links_checked = 0;
    for (int i = 0; i < 400; ++i) {
        for (int level = 1; level <= 3; ++level) {
            c.run.cell.level = level;
            c.build(i % 3 - 1, (i / 3) % 3 - 1);
            const core::Layout& l = c.run.cell.layout;
            const auto found = reachable(l, start_squares[l.start_point]);
            for (const core::Square& e : exits)
                EXPECT_NE(std::find(found.begin(), found.end(), e), found.end())
                    << "exit " << e.x << "," << e.y << " cut off in cell " << i << " level " << level;
            const auto& links = c.run.link_squares;
            auto check = [&](int x, int y) {
                ++links_checked;
                links_on_corridors += l.maze[x][y] != 0 || l.rooms[x][y] != 0;
            };
            if (level < 3 && links.new_dx != -1)
                check(links.new_dx, links.new_dy);
            if (level > 1 && links.last_dx != -1)
                check(links.last_dx, links.last_dy);
        }
    }
    // Every trapdoor stands on a corridor or room square, never in the rock.
    EXPECT_GT(links_checked, 400);
    EXPECT_EQ(links_on_corridors, links_checked);
}

} // namespace
