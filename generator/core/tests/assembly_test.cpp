// The cell builder: order of draws and lines, exits, level links, and the
// layout's properties over whole dungeons.
#include "core/assembly.h"
#include "core/layout.h"
#include "core/names.h"
#include "test_style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

using namespace core;
using namespace core_test;
namespace fs = std::filesystem;

namespace {

// Drives style.build_cell on a Run seeded by the test and keeps what the cell leaves behind: its
// text lines, its layout in run->cell and the ranges of its random draws. start must come before
// build, since run is null until then. Successive builds share one Run, so the random stream
// continues and a level's down link reaches the next level built.
struct Dungeon : ::testing::Test {
    TestStyle style;
    fs::path dir = fs::temp_directory_path() / ("assembly_test_" + std::to_string(::getpid()));
    std::ostringstream out, err;
    // Declared after out and err, whose addresses it is given, so it is destroyed before them.
    std::unique_ptr<core::Run> run;
    // The range asked for in each draw of the last build, not the value drawn. The tests recognise
    // the steps of a cell by these numbers.
    std::vector<std::uint32_t> ranges;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    void start(int size, int levels, std::uint32_t seed, bool no_twisty = false)
    {
        run = std::make_unique<core::Run>(style, Environment{dir, [] { return 0u; }, &out, &err});
        run->options.base_file_name = "t";
        run->options.base_cell_name = "Ruin";
        run->options.dungeon_size = size;
        run->options.num_levels = levels;
        run->options.no_twisty = no_twisty;
        // The byte source has to exist first, because random is constructed on a reference to it.
        run->byte_source = std::make_unique<common::RandBytes>(seed);
        run->random = std::make_unique<common::Random>(*run->byte_source);
    }
    std::vector<std::string> build(int m_x, int m_y, int level)
    {
        run->cell.level = level;
        ranges.clear();
        // Recording covers this one call: the list is emptied first and detached afterwards, so an
        // index into ranges counts from the cell's own first draw.
        run->random->trace_ranges(&ranges);
        style.build_cell(*run, m_x, m_y);
        run->random->trace_ranges(nullptr);
        std::vector<std::string> lines;
        std::istringstream in(run->cell.file.text());
        // getline takes away only the LF. A blank line arrives as a lone CR and becomes an empty
        // string; a line without a CR would lose its last character.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(0, line.size() - 1)); // drop the CR
        return lines;
    }
    // Every cell of every level in the driver's order.
    template <typename Visit>
    void each_cell(int size, int levels, std::uint32_t seed, Visit visit, bool no_twisty = false)
    {
        start(size, levels, seed, no_twisty);
        // Size 3 runs from -2 to 2 on both axes, which makes 25 cells per level. The levels are
        // the innermost loop, so a cell is built directly after the one above it.
        for (int m_y = 1 - size; m_y < size; ++m_y)
            for (int m_x = 1 - size; m_x < size; ++m_x)
                for (int level = 1; level <= levels; ++level)
                    visit(m_x, m_y, level, build(m_x, m_y, level));
    }
};

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool starts_with(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

std::vector<std::string> with_prefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& l : lines)
        if (starts_with(l, prefix))
            found.push_back(l);
    return found;
}

// Squares reached from the start square along the connection masks.
std::set<std::pair<int, int>> reached(const Layout& l)
{
    // Indexed by start_point: south, east, west, north.
    static const Square starts[] = {{5, 10}, {10, 5}, {0, 5}, {5, 0}};
    std::set<std::pair<int, int>> seen;
    std::vector<Square> todo{starts[l.start_point]};
    while (!todo.empty()) {
        const Square s = todo.back();
        todo.pop_back();
        // Steps out of the grid are thrown away here, after being pushed, so an exit's outward bit
        // does no harm. The failed insert of a square already seen is what ends the walk on loops.
        if (s.x < 0 || s.x > 10 || s.y < 0 || s.y > 10 || !seen.insert({s.x, s.y}).second)
            continue;
        // Bits are followed one way, without asking for the opposite bit. A room door can
        // therefore be entered from a corridor, but its own mask is 0 and the walk stops there.
        const int m = l.maze[s.x][s.y];
        if (m & east) todo.push_back({s.x + 1, s.y});
        if (m & west) todo.push_back({s.x - 1, s.y});
        if (m & south) todo.push_back({s.x, s.y + 1});
        if (m & north) todo.push_back({s.x, s.y - 1});
    }
    return seen;
}

} // namespace

TEST_F(Dungeon, DrawsComeInTheCellsOrder)
{
    start(2, 3, 7);
    build(1, 1, 1);
    build(1, 1, 2); // off the centre: side draw and drop draw
    // Seven fixed draws (start point, four caps, side, drop), at least six for the rooms, two for
    // growth and one for pruning. Stopping here keeps the indexing below inside the list.
    ASSERT_GE(ranges.size(), 7u + 6 + 2 + 1);
    EXPECT_EQ(std::vector<std::uint32_t>(ranges.begin(), ranges.begin() + 5), (std::vector<std::uint32_t>{4, 12, 12, 12, 12}));
    EXPECT_EQ(ranges[5], 3u);
    EXPECT_EQ(ranges[6], 3u);
    std::size_t i = 7;
    // Range 5 belongs to the rooms: an x and a y for each of three rooms, so six at least. Redrawn
    // rooms add further pairs, which keeps the count even.
    while (ranges[i] == 5)
        ++i;
    EXPECT_GE(i - 7, 6u);
    EXPECT_EQ((i - 7) % 2, 0u);
    const std::size_t growth = i;
    while (ranges[i] == 9)
        ++i;
    // Growth draws squares in pairs of range 9. Of the 81 inner squares 5 stay empty, so 76 are
    // taken, at most 27 of them by three 3 by 3 rooms. The other 49 need a pair each, 98 draws at
    // least; misses add more pairs.
    EXPECT_GE(i - growth, 2u * (76 - 27));
    EXPECT_EQ((i - growth) % 2, 0u);
    // The door choice: removing one of four candidates draws from 4, then one of the remaining
    // three from 3.
    while (ranges[i] == 4 || ranges[i] == 3)
        ++i;
    // The pruning pass count has range 6 and must be the very last draw.
    EXPECT_EQ(ranges[i], 6u);
    EXPECT_EQ(i + 1, ranges.size()); // the recording pieces draw only in the caps

    // The last level draws only the drop test; one level draws neither.
    build(1, 1, 3);
    EXPECT_EQ(ranges[5], 3u);
    // A 5 here is the first room draw, which shows that nothing else was drawn for the links.
    EXPECT_EQ(ranges[6], 5u);
    start(2, 1, 7);
    build(1, 1, 1);
    EXPECT_EQ(ranges[5], 5u);
    // On the centre row there is no drop test.
    start(2, 3, 7);
    build(0, 1, 1);
    EXPECT_EQ(ranges[5], 3u);
    EXPECT_EQ(ranges[6], 5u);
}

TEST_F(Dungeon, ExitsGetLoadDoorsTowardExistingNeighbours)
{
    const std::vector<std::string> all_caps = {"cap 0 5 -1", "cap 90 11 5", "cap 180 5 11", "cap 270 -1 5"};
    start(1, 1, 3);
    auto lines = build(0, 0, 1);
    // Each cell opens with the marker and a blank line, so the exit pieces start at index 2.
    EXPECT_EQ(lines[0], "reference \"northmarker\" 1 <0 0 0> <0 0 0>");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 6), all_caps);
    EXPECT_TRUE(with_prefix(lines, "door").empty());

    start(3, 1, 3);
    // A corner cell of the 5 by 5 map has neighbours on two sides only. Its east exit (11, 5) and
    // south exit (5, 11) get a jamb and a door after the cap; north and west keep the cap alone.
    // Exit pieces stand one step outside the 0 to 10 grid.
    lines = build(-2, -2, 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 10),
              (std::vector<std::string>{"cap 0 5 -1", "cap 90 11 5", "jamb 180 11 5", "door 180 11 5",
                                        "cap 180 5 11", "jamb 270 5 11", "door 270 5 11", "cap 270 -1 5"}));
    start(2, 1, 3);
    lines = build(0, 0, 1);
    // All four neighbours exist here. Each door is turned 90 degrees on from the cap of its exit:
    // the north cap has 0 and its door 90, the west cap has 270 and its door 0.
    EXPECT_EQ(with_prefix(lines, "door"),
              (std::vector<std::string>{"door 90 5 -1", "door 180 11 5", "door 270 5 11", "door 0 -1 5"}));

    // A plan with a straight piece toward a neighbour has no cap there.
    const CellPlan straight{axis_exits, ExitPieces::straight_or_cap, LinkKind::side, LinkDraw::before_layout};
    style.cell_plan = &straight;
    start(3, 1, 3);
    lines = build(-2, -2, 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 10),
              (std::vector<std::string>{"cap 0 5 -1", "straight 90 11 5", "jamb 180 11 5", "door 180 11 5",
                                        "straight 0 5 11", "jamb 270 5 11", "door 270 5 11", "cap 270 -1 5"}));
}

TEST_F(Dungeon, TheLevelLinkDrawFallsWhereThePlanPutsIt)
{
    using Ranges = std::vector<std::uint32_t>;
    const Trapdoors trapdoors{{"up", "1", {0, 180, 0}, false, 100, 0}, {"down", "1", {0, 0, 0}, false, -100, 0}};
    // Off the centre cell on the first of three levels: a side draw and its
    // drop test, or a square (never redrawn against the start value 0, 0)
    // and its drop test.
    const struct {
        LinkKind links;
        LinkDraw draw;
        // Draws expected between the caps and the first room draw, directly after the room draws,
        // and directly after the growth draws. A lone 9 in the second list means that growth
        // follows the rooms at once; an empty third list is not checked.
        Ranges before_rooms, after_rooms, after_growth;
    } cases[] = {
        {LinkKind::side, LinkDraw::before_layout, {3, 3}, {9}, {}},
        {LinkKind::side, LinkDraw::after_place_rooms, {}, {3, 3, 9}, {}},
        {LinkKind::side, LinkDraw::after_sweep, {}, {9}, {3, 3}},
        {LinkKind::square, LinkDraw::before_layout, {9, 9, 3}, {9}, {}},
        {LinkKind::square, LinkDraw::after_place_rooms, {}, {9, 9, 3, 9}, {}},
        {LinkKind::square, LinkDraw::after_sweep, {}, {9}, {3}},
    };
    for (const auto& c : cases) {
        const CellPlan plan{turned_exits, ExitPieces::cap_always, c.links, c.draw, &trapdoors};
        // The style holds the address of a plan that lives for one pass of the loop, so it is set
        // anew before each build.
        style.cell_plan = &plan;
        start(2, 3, 7);
        build(1, 1, 1);
        auto at = ranges.begin() + 5; // after the start point and the caps
        // Copies up to n ranges from wherever at stands when called. The clip at the end turns a
        // record that is too short into a failed comparison, not a read past it.
        auto next = [&](std::size_t n) {
            return Ranges(at, at + std::min(static_cast<long>(n), static_cast<long>(ranges.end() - at)));
        };
        const auto rooms = std::find(at, ranges.end(), 5u);
        EXPECT_EQ(Ranges(at, rooms), c.before_rooms);
        at = std::find_if(rooms, ranges.end(), [](std::uint32_t r) { return r != 5; });
        EXPECT_EQ(next(c.after_rooms.size()), c.after_rooms);
        if (!c.after_growth.empty()) {
            // Skips the whole run of 9s. A square link drawn after the sweep adds its own 9, 9 to
            // the end of that run, so for it only the drop test's 3 is left to see.
            at = std::find_if(at, ranges.end(), [](std::uint32_t r) { return r != 9; });
            EXPECT_EQ(next(c.after_growth.size()), c.after_growth);
        }
    }
}

TEST_F(Dungeon, PiecesFollowTheGridOrderAndLinksComeLast)
{
    start(2, 3, 11);
    // Level 1 is built only to hand its down link on; without it level 2 would have no up line.
    build(0, 0, 1);
    const auto lines = build(0, 0, 2);
    std::vector<std::pair<int, int>> order;
    for (const auto& l : lines) {
        std::istringstream in(l);
        std::string what;
        int value, x, y;
        in >> what >> value >> x >> y;
        // Other lines may not parse as three numbers, so x and y are used only for these two
        // kinds.
        if (what == "corridor" || what == "room") {
            order.emplace_back(x, y);
            // A corridor piece stands on a square with connections, a room piece on one whose mask
            // is 0.
            EXPECT_EQ(what == "corridor", run->cell.layout.maze[x][y] > 0) << l;
            EXPECT_GT(value, 0) << l;
        }
    }
    // Pairs compare x first, so this asks for column after column with y rising inside each.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_GT(order.size(), 60u);
    ASSERT_GE(lines.size(), 2u);
    // The centre cell keeps its down link; it arrives from the level above.
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 5), "down ");
    // The text before the name is the word, one digit for the side and a space: seven characters
    // for down, five for up.
    EXPECT_EQ(lines[lines.size() - 2].substr(7), "Ruin, Level 3, (0, 0)");
    EXPECT_EQ(lines.back().substr(0, 3), "up ");
    EXPECT_EQ(lines.back().substr(5), "Ruin, Level 1, (0, 0)");
}

TEST_F(Dungeon, LevelLinksPairUpAcrossLevels)
{
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        std::map<std::pair<int, int>, int> down_above; // side of the down link on the level above, 0 none
        each_cell(3, 4, seed, [&](int m_x, int m_y, int level, const std::vector<std::string>& lines) {
            const auto downs = with_prefix(lines, "down ");
            const auto ups = with_prefix(lines, "up ");
            // The side is the single digit after the word, 1 to 4; 0 stands for no link.
            const int down = downs.empty() ? 0 : downs[0][5] - '0';
            const int up = ups.empty() ? 0 : ups[0][3] - '0';
            const int above = level == 1 ? 0 : down_above[{m_x, m_y}];
            EXPECT_EQ(up, above) << m_x << "," << m_y << " level " << level;
            // Cells on either centre line must lead down from every level but the last. Elsewhere
            // the drop test may leave the link out.
            if (level < 4 && (m_x == 0 || m_y == 0)) {
                EXPECT_NE(down, 0);
            }
            if (level == 4) {
                EXPECT_EQ(down, 0);
            }
            if (down != 0) {
                // Both links on one side would claim the same place in the cell.
                EXPECT_NE(down, up);
                if (up == 0) {
                    EXPECT_NE(down, 4) << "after no up link the side is north, east or south";
                }
                EXPECT_EQ(downs[0].substr(7), cell_name(*run, m_x, m_y, level + 1));
            }
            // Stored even when it is 0, since the level below must then have no up link.
            down_above[{m_x, m_y}] = down;
        });
    }
}

TEST_F(Dungeon, LayoutPropertiesOverManyCells)
{
    int cells = 0;
    for (std::uint32_t seed = 100; seed < 400; ++seed) {
        // A third of the seeds run with no_twisty, 100 of the 300.
        const bool no_twisty = seed % 3 == 0;
        each_cell(
            3, 3, seed,
            [&](int, int, int level, const std::vector<std::string>&) {
                ++cells;
                const Layout& l = run->cell.layout;
                for (int x = 0; x < grid_size; ++x)
                    for (int y = 0; y < grid_size; ++y) {
                        const int m = l.maze[x][y];
                        // A failed ASSERT leaves only this lambda, so the remaining cells are
                        // still visited. Four direction bits give at most 15.
                        ASSERT_GE(m, 0);
                        ASSERT_LE(m, 15);
                        // A bit toward a neighbour inside the grid is matched by the
                        // opposite bit, except toward a room door.
                        if ((m & east) && x < 10 && l.rooms[x + 1][y] != room_door) {
                            EXPECT_TRUE(l.maze[x + 1][y] & west) << x << "," << y;
                        }
                        if ((m & west) && x > 0 && l.rooms[x - 1][y] != room_door) {
                            EXPECT_TRUE(l.maze[x - 1][y] & east) << x << "," << y;
                        }
                        if ((m & south) && y < 10 && l.rooms[x][y + 1] != room_door) {
                            EXPECT_TRUE(l.maze[x][y + 1] & north) << x << "," << y;
                        }
                        if ((m & north) && y > 0 && l.rooms[x][y - 1] != room_door) {
                            EXPECT_TRUE(l.maze[x][y - 1] & south) << x << "," << y;
                        }
                        // Room and door squares have no connections of their own, which is why
                        // doors are excepted above. Corners are drawn from 2 to 6 and rooms are
                        // three wide, so they end at 8 and the ring of squares at 1 and 9 stays
                        // free for corridors.
                        if (l.rooms[x][y] != no_room) {
                            EXPECT_EQ(m, 0);
                            EXPECT_TRUE(x >= 2 && x <= 8 && y >= 2 && y <= 8);
                        }
                    }
                for (int a = 0; a < 3; ++a)
                    for (int b = a + 1; b < 3; ++b) {
                        // Even indexes hold a room's low corner. Corners 2 apart on both axes mean
                        // exactly one shared square: rooms at (2, 2) and (4, 4) both cover (4, 4).
                        EXPECT_FALSE(std::abs(l.room_corner_coords_x[2 * a] - l.room_corner_coords_x[2 * b]) == 2 &&
                                     std::abs(l.room_corner_coords_y[2 * a] - l.room_corner_coords_y[2 * b]) == 2);
                    }
                if (no_twisty) {
                    EXPECT_EQ(l.how_twisty, 2);
                }
                // Every opening to the outside (exits and level links) is reached
                // from the start square.
                const auto seen = reached(l);
                for (int i = 0; i < grid_size; ++i) {
                    const Square edges[] = {{i, 0}, {i, 10}, {0, i}, {10, i}};
                    for (const Square& s : edges) {
                        const int m = l.maze[s.x][s.y];
                        // Only a bit that leads out of the grid counts, such as east on (10, 5).
                        // Corner squares come up twice in the list, which changes nothing.
                        const bool outward = (s.y == 0 && (m & north)) || (s.y == 10 && (m & south)) ||
                                             (s.x == 0 && (m & west)) || (s.x == 10 && (m & east));
                        if (outward) {
                            EXPECT_TRUE(seen.count({s.x, s.y})) << s.x << "," << s.y << " level " << level;
                        }
                    }
                }
            },
            no_twisty);
    }
    // Guards against a loop that visits too little and passes for that reason: 22500 cells.
    EXPECT_EQ(cells, 300 * 25 * 3);
}

TEST(GrowMaze, LeavesExactlyFiveInnerSquaresEmpty)
{
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        common::RandBytes bytes(seed);
        common::Random random(bytes);
        Layout l;
        // The steps are called by hand in the order growth relies on: rooms, start square, then
        // corridors. The start point comes from the seed, so all four exits take their turn and no
        // draw is spent on it.
        place_rooms(l, random, RoomRule::separated);
        l.start_point = static_cast<int>(seed % 4);
        set_start_square(l);
        grow_maze(l, random);
        int empty = 0;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                empty += l.is_empty(x, y);
        ASSERT_EQ(empty, 5) << seed;
    }
}
