// The cell builder: order of draws, exits, choice of the level link squares
// and the trapdoor lines.
#include "fixture.h"

#include <array>
#include <queue>

using namespace darrow2_test;

namespace {

// A cell run that may create its cell text file.
struct BuiltCell : Cell {
    // The n of each rnd(n) of a traced build, in drawing order, so a test can pin the order of the
    // draws apart from their values.
    std::vector<std::uint32_t> ranges;
    fs::path folder;
    explicit BuiltCell(const std::string& name)
    {
        // The process id keeps test programs running side by side apart, the name keeps the tests
        // of one program apart.
        folder = fs::temp_directory_path() / ("darrow2_cell_" + std::to_string(::getpid()) + "_" + name);
        fs::create_directories(folder);
        run.env.dir = folder;
        run.options.base_file_name = "t";
    }
    ~BuiltCell() { fs::remove_all(folder); }
    void build(int m_x, int m_y, bool trace = true)
    {
        // The random source holds a plain pointer to ranges, so it is taken back once the cell is
        // built.
        run.random->trace_ranges(trace ? &ranges : nullptr);
        style.build_cell(run, m_x, m_y);
        // The cell waits under a temporary name until a run has written all its
        // files; here the cell is all there is.
        EXPECT_TRUE(run.finished.rename_all());
        run.random->trace_ranges(nullptr);
    }
    std::vector<std::uint32_t> first_ranges(std::size_t n) const
    {
        // A build with fewer than n draws gives a shorter list, which then fails the comparison
        // instead of being read past its end.
        return {ranges.begin(), ranges.begin() + static_cast<long>(std::min(n, ranges.size()))};
    }
};

std::vector<std::uint32_t> repeat(std::uint32_t value, int times)
{
    // Parentheses choose the count-and-value constructor: repeat(12, 4) is 12, 12, 12, 12. Braces
    // would ask for a list of the two numbers.
    return std::vector<std::uint32_t>(static_cast<std::size_t>(times), value);
}

std::vector<std::uint32_t> concat(std::initializer_list<std::vector<std::uint32_t>> parts)
{
    std::vector<std::uint32_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST(CellBuilder, ExitsAreStraightHallsWithLoadDoorsOrEndCaps)
{
    BuiltCell c("exits");
    // With size 2 the cell (-1, -1) is a corner of the dungeon: the neighbours at x + 1 and y + 1
    // get a hall, a doorjamb and a load door, the two sides without a neighbour get end caps.
    c.run.options.dungeon_size = 2;
    c.script({0, 0, 0, 0, 0}, true);
    c.build(-1, -1);
    EXPECT_EQ(c.first_ranges(6), (std::vector<std::uint32_t>{4, 12, 12, 12, 12, 5}));
    const auto lines = c.lines();
    ASSERT_GE(lines.size(), 10u);
    // The exits come in the order y -1, x 11, y 11, x -1. The jamb at (5936, -2752) is the hall at
    // (5632, -2560) plus (304, -192), the doorjamb offset of side 180.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10),
              (std::vector<std::string>{
                  "reference \"northmarker\" 1 <0 0 0> <0 0 0>",
                  "",
                  ref("In_OM_end", 180, 2560, 512, 256),
                  ref("In_OM_hall_02", 90, 5632, -2560, 256),
                  ref("In_OM_doorjam_03", 270, 5936, -2752, 256),
                  "tel_door_ref \"In_DB_door_oval_02\" 1 <0 0 270> <5896 -2644 102> <0 0 90> <-512 -2560 128> \"Ruin, (0, -1)\"",
                  ref("In_OM_hall_02", 180, 2560, -5632, 256),
                  ref("In_OM_doorjam_03", 0, 2368, -5936, 256),
                  "tel_door_ref \"In_DB_door_oval_02\" 1 <0 0 0> <2476 -5896 102> <0 0 180> <2560 512 128> \"Ruin, (-1, 0)\"",
                  ref("In_OM_end", 90, -512, -2560, 256),
              }));
    // A negative coordinate is written as n and two digits, where 0 would be 000.
    EXPECT_TRUE(fs::exists(c.folder / "tn01_n01.txt"));
}

TEST(CellBuilder, LinkSquaresAreDrawnAfterTheRoomsAndBeforeGrowth)
{
    // Cell (0, 1) is not the centre cell: rnd(3) 1 drops its down link. The
    // third room shares a corner with the first, so the rooms are drawn
    // twice before the link square.
    BuiltCell c("order");
    c.run.options.num_levels = 2;
    const auto script = concat({{0}, repeat(0, 4), {0, 0, 3, 0, 2, 2}, {0, 0, 3, 0, 0, 3}, {2, 3}, {1}});
    c.script(script, true);
    c.build(0, 1);
    // 1 + 4 + 2 * 6 + 3 = 20 draws: three rooms take a pair of rnd(5) each, twice over, then the
    // link square takes its pair and the rnd(3).
    EXPECT_EQ(c.first_ranges(20), concat({{4}, repeat(12, 4), repeat(5, 12), {9, 9, 3}}));
    EXPECT_EQ(c.links().last_dx, 0);
    EXPECT_EQ(c.links().last_dy, 0);
    // -1 stands for no down link. The pair is drawn all the same, so dropping the link does not
    // shift the draws before the rnd(3).
    EXPECT_EQ(c.links().new_dx, -1);
    EXPECT_EQ(c.links().new_dy, -1);
    EXPECT_EQ(c.run.cell.file.text().find("trapdoor"), std::string::npos);
}

TEST(CellBuilder, CentreCellRedrawsOnTheUpLinkSquareAndAlwaysKeepsItsDownLink)
{
    BuiltCell c("centre");
    // The builder moves the new pair into the last pair before it draws another, so the (3, 4)
    // given here as new becomes the up link square of level 2.
    c.levels(3, 2, 3, 4, 0, 0);
    // The first pair gives the up link square (3, 4) again; the value 1 after
    // the second pair would drop the down link if it were drawn as rnd(3).
    const auto script = concat({{0}, repeat(0, 4), {0, 0, 3, 0, 0, 3}, {2, 3, 4, 4}, {1}});
    c.script(script, true);
    c.build(0, 0);
    // The rooms fit at the first try, hence six fives. A drawn link value counts from 1: 2, 3 is
    // the refused square (3, 4), and 4, 4 is the accepted (5, 5).
    EXPECT_EQ(c.first_ranges(15), concat({{4}, repeat(12, 4), repeat(5, 6), {9, 9, 9, 9}}));
    EXPECT_EQ(c.links().last_dx, 3);
    EXPECT_EQ(c.links().last_dy, 4);
    EXPECT_EQ(c.links().new_dx, 5);
    EXPECT_EQ(c.links().new_dy, 5);
    const auto lines = c.lines();
    ASSERT_GE(lines.size(), 3u);
    // The trapdoors are the last lines of a cell, with the column directly before the up trapdoor.
    const std::string column = lines[lines.size() - 3], up = lines[lines.size() - 2], down = lines.back();
    EXPECT_EQ(column, ref("In_OM_column01", 0, 1536, -2048, 256));
    // The comparison stops just before the arrival rotation, which is drawn after the script has
    // run out and so is not fixed by this test.
    EXPECT_EQ(up.substr(0, 64), "tel_door_ref \"in_h_trapdoor_01\" 1 <0 0 0> <1536 -2048 256> <0 0 ");
    EXPECT_EQ(down.substr(0, 69), "tel_door_ref \"Ex_MH_sewer_trapdoor_01\" 1 <0 0 0> <2560 -2560 0> <0 0 ");
}

TEST(LevelLinks, TrapdoorLines)
{
    const std::string column = ref("In_OM_column01", 0, 512, -1024, 256);
    // The trapdoors with their arrival rotation and the level they lead to.
    const auto up = [](int rot, int level) {
        return "tel_door_ref \"in_h_trapdoor_01\" 1 <0 0 0> <512 -1024 256> <0 0 " + std::to_string(rot) +
               "> <512 -1024 96> \"Ruin, Level " + std::to_string(level) + ", (0, 0)\"";
    };
    const auto down = [](int rot, int level) {
        return "tel_door_ref \"Ex_MH_sewer_trapdoor_01\" 1 <0 0 0> <4608 -4608 0> <0 0 " + std::to_string(rot) +
               "> <4608 -4608 96> \"Ruin, Level " + std::to_string(level) + ", (0, 0)\"";
    };
    // Up link square (1, 2), down link square (9, 9); levels 5 to 7.
    const struct {
        const char* what;
        int num, cur;
        bool up_from_above, down_here;
        // One draw for each trapdoor written, up before down, times 90: 1, 3 gives rotations 90
        // and 270. A trapdoor left out takes no draw.
        std::vector<std::uint32_t> script;
        std::vector<std::string> lines;
    } cases[] = {
        {"up, then down", 3, 2, true, true, {1, 3}, {column, up(90, 5), down(270, 7)}},
        {"first level: no up link", 3, 1, true, true, {2}, {down(180, 6)}},
        {"last level: no down link", 3, 3, true, true, {0}, {column, up(0, 6)}},
        {"no up link from above", 3, 2, false, true, {0}, {down(0, 7)}},
        {"no down link", 3, 2, true, false, {3}, {column, up(270, 5)}},
        {"one level", 1, 1, true, true, {}, {}},
    };
    for (const auto& c : cases) {
        Cell cell;
        // The offset is added to the level in the cell names: level 2 is called 6, so its
        // trapdoors lead to 5 and 7.
        cell.run.options.lev_offset = 4;
        cell.levels(c.num, c.cur, c.down_here ? 9 : -1, c.down_here ? 9 : -1, c.up_from_above ? 1 : -1,
                    c.up_from_above ? 2 : -1);
        // The lines are compared from the text held in memory, so nothing needs to reach a real
        // file.
        static_cast<void>(cell.run.cell.file.create("/dev/null"));
        cell.script(c.script);
        core::write_trapdoors(cell.run, 0, 0, darrow2::trapdoors);
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

namespace {

using Seen = std::array<std::array<bool, core::grid_size>, core::grid_size>;

// Squares reachable from the start square: corridors through their
// openings, into a room through its doors, and inside rooms from square to
// square.
Seen reachable(const core::Layout& l)
{
    // The braces matter: a plain std::array of bool would start with indeterminate values.
    Seen seen{};
    // Indexed by start_point, which must be 0 to 3; it is not checked here.
    const core::Square starts[] = {{5, 10}, {10, 5}, {0, 5}, {5, 0}};
    std::queue<core::Square> q;
    q.push(starts[l.start_point]);
    seen[static_cast<std::size_t>(q.front().x)][static_cast<std::size_t>(q.front().y)] = true;
    // The maze bits are 1 for x + 1, 2 for x - 1, 4 for y + 1 and 8 for y - 1. back holds the bit
    // of the opposite side: a step through 1 enters the next square through its 2.
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1}, bit[] = {1, 2, 4, 8}, back[] = {2, 1, 8, 4};
    while (!q.empty()) {
        const auto [x, y] = q.front();
        q.pop();
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            // The bounds come first, so that seen is not indexed outside the grid. Squares are
            // marked when queued, which keeps them from being queued twice.
            if (nx < 0 || ny < 0 || nx >= core::grid_size || ny >= core::grid_size || seen[nx][ny])
                continue;
            // The opening of the near square decides, and the far one must be a corridor or a
            // door; a plain room square cannot be entered from a corridor.
            const bool through_opening = (l.maze[x][y] & bit[k]) != 0 && (l.maze[nx][ny] != 0 || l.rooms[nx][ny] == core::room_door);
            const bool inside_rooms = l.maze[x][y] == 0 && l.rooms[x][y] != 0 && l.maze[nx][ny] == 0 && l.rooms[nx][ny] != 0;
            // On the way out the corridor beyond is asked for its opening towards the door, so the
            // door square needs no bits of its own.
            const bool out_of_door = l.rooms[x][y] == core::room_door && (l.maze[nx][ny] & back[k]) != 0;
            if (through_opening || inside_rooms || out_of_door) {
                seen[nx][ny] = true;
                q.push({nx, ny});
            }
        }
    }
    return seen;
}

} // namespace

TEST(CellBuilder, TrapdoorSquaresAreNeverCutOffFromTheMaze)
{
    // Without the extra sweeps about 1 trapdoor square in 1000 stays solid.
    BuiltCell c("reach");
    c.run.options.num_levels = 3;
    // An empty script goes straight to the generator with its fixed seed, so the 800 rounds are
    // the same in each run of the test.
    c.script({}, true);
    int checked = 0;
    for (int i = 0; i < 800; ++i) {
        // The levels must be built in ascending order, as the up link square of one is the down
        // link square of the level before.
        for (c.run.cell.level = 1; c.run.cell.level <= 3; ++c.run.cell.level) {
            // The centre cell keeps its down link; in another cell a dropped link would leave -1,
            // which cannot index seen below.
            c.build(0, 0, false);
            const core::LinkSquares& s = c.links();
            const Seen seen = reachable(c.run.cell.layout);
            if (c.run.cell.level > 1) {
                ASSERT_TRUE(seen[s.last_dx][s.last_dy]) << "up link " << s.last_dx << "," << s.last_dy;
                ++checked;
            }
            if (c.run.cell.level < 3) {
                ASSERT_TRUE(seen[s.new_dx][s.new_dy]) << "down link " << s.new_dx << "," << s.new_dy;
                ++checked;
            }
        }
    }
    // Four checks a round: down on level 1, both on level 2, up on level 3. The count shows that
    // no check was passed over.
    EXPECT_EQ(checked, 800 * 4);
}
