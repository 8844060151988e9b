// kalbet2's cell builder: level link squares and trapdoors, the layout, and
// the order of draws of a cell.
#include "fixture.h"

#include "core/layout.h"

#include <random>

using namespace kalbet2_test;
using Lines = std::vector<std::string>;
using Ranges = std::vector<std::uint32_t>;

TEST(LevelLinks, SquaresAreDrawnAgainWhileOnTheUpLinkSquareAndDroppedOffTheCentreCell)
{
    Cell centre;
    centre.links().new_dx = 3;
    centre.links().new_dy = 4;
    centre.script({2, 3, 2, 3, 4, 4});
    core::draw_link_squares(centre.run, 0, 0);
    EXPECT_EQ(centre.links().last_dx, 3);
    EXPECT_EQ(centre.links().last_dy, 4);
    EXPECT_EQ(centre.links().new_dx, 5);
    EXPECT_EQ(centre.links().new_dy, 5);
    EXPECT_EQ(centre.ranges, (Ranges{9, 9, 9, 9, 9, 9})); // no drop test in the centre cell

    const struct {
        int m_x, m_y;
        std::uint32_t drop;
        int new_dx;
    } cases[] = {{1, 0, 1, -1}, {0, -2, 2, -1}, {1, 1, 0, 1}};
    for (const auto& c : cases) {
        Cell cell;
        cell.script({0, 0, c.drop});
        core::draw_link_squares(cell.run, c.m_x, c.m_y);
        EXPECT_EQ(cell.links().new_dx, c.new_dx);
        EXPECT_EQ(cell.links().new_dy, c.new_dx);
        EXPECT_EQ(cell.ranges, (Ranges{9, 9, 3}));
    }
}

TEST(LevelLinks, TrapdoorLinesUpThenDown)
{
    Cell cell;
    cell.run.options.num_levels = 3;
    cell.run.cell.level = 2;
    cell.links().last_dx = 4;
    cell.links().last_dy = 3;
    cell.links().new_dx = 9;
    cell.links().new_dy = 9;
    cell.script({1, 0, 3, 3});
    core::write_trapdoors(cell.run, 1, -1, kalbet2::trapdoors);
    const Lines expected{
        "tel_door_ref \"door_dwrv_loaddown00\" 1 <0 180 45> <1536 -1152 130> <0 0 90> <1536 -1152 0> "
        "\"Ruin, Level 1, (1, -1)\"",
        "tel_door_ref \"door_dwrv_loaddown00\" 0.7 <0 0 315> <3456 -3456 -117> <0 0 270> <3456 -3456 0> "
        "\"Ruin, Level 3, (1, -1)\""};
    EXPECT_EQ(cell.lines(), expected);
    // The longest link door line a cell writes: the down link on (9, 9)
    // turned to 315 and arriving at 270.
    EXPECT_EQ(expected[1].size() - std::string("Ruin, Level 3, (1, -1)").size(),
              static_cast<std::size_t>(kalbet2::settings().longest_link_door_line_without_name));

    const struct {
        const char* what;
        int level;
        int last, next;
        std::size_t lines;
    } cases[] = {
        {"first level: no up link", 1, 4, 9, 1},
        {"last level: no down link", 3, 4, 9, 1},
        {"both dropped", 2, -1, -1, 0},
        {"up dropped", 2, -1, 9, 1},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.num_levels = 3;
        cell.run.cell.level = c.level;
        cell.links().last_dx = cell.links().last_dy = c.last;
        cell.links().new_dx = cell.links().new_dy = c.next;
        cell.script({0, 0, 0, 0});
        core::write_trapdoors(cell.run, 0, 0, kalbet2::trapdoors);
        EXPECT_EQ(cell.lines().size(), c.lines) << c.what;
        EXPECT_EQ(cell.ranges.size(), 2 * c.lines) << c.what;
    }
    // With one level nothing at all, whatever the squares hold.
    Cell one;
    core::write_trapdoors(one.run, 0, 0, kalbet2::trapdoors);
    EXPECT_TRUE(one.lines().empty());
}

TEST(Layout, RoomsMayShareOneCornerSquare)
{
    // (2, 2), (4, 4), (6, 6): each shares one corner square with the one
    // before; nothing is drawn again.
    Cell cell;
    common::RandBytes rest(12345);
    auto source = std::make_unique<common::ScriptedBytes>(std::vector<std::uint32_t>{0, 0, 2, 2, 4, 4}, &rest);
    cell.use(std::move(source));
    core::lay_out_cell(cell.run, 0, 0, kalbet2::plan);
    const core::Layout& l = cell.run.cell.layout;
    EXPECT_EQ(l.room_corner_coords_x, (std::array<int, 6>{2, 4, 4, 6, 6, 8}));
    EXPECT_EQ(l.room_corner_coords_y, (std::array<int, 6>{2, 4, 4, 6, 6, 8}));
    EXPECT_EQ(l.room_area, 25);
    EXPECT_EQ(Ranges(cell.ranges.begin(), cell.ranges.begin() + 8), (Ranges{5, 5, 5, 5, 5, 5, 9, 9}));
}

TEST(Layout, TrapdoorSquaresAreNeverSolidAndSurvivePruning)
{
    int dead_end_links = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Cell cell;
        cell.use(std::make_unique<common::RandBytes>(seed));
        std::mt19937 g(seed);
        cell.run.options.num_levels = 3;
        cell.run.cell.level = 2;
        cell.run.options.no_twisty = seed % 2 == 0;
        core::LinkSquares& s = cell.links();
        s.last_dx = static_cast<int>(g() % 9) + 1;
        s.last_dy = static_cast<int>(g() % 9) + 1;
        s.new_dx = static_cast<int>(g() % 9) + 1;
        s.new_dy = static_cast<int>(g() % 9) + 1;
        cell.run.cell.layout.start_point = static_cast<int>(g() % 4);
        core::lay_out_cell(cell.run, 0, 0, kalbet2::plan);
        const core::Layout& l = cell.run.cell.layout;
        for (const core::Square sq : {core::Square{s.last_dx, s.last_dy}, core::Square{s.new_dx, s.new_dy}}) {
            EXPECT_FALSE(l.is_empty(sq.x, sq.y)) << "seed " << seed << " square " << sq.x << "," << sq.y;
            const int m = l.maze[sq.x][sq.y];
            if (m == 1 || m == 2 || m == 4 || m == 8)
                ++dead_end_links;
        }
        // The exits other than the start point reach into the maze.
        const struct {
            int start_point, x, y, bit;
        } stubs[] = {{2, 1, 5, core::west}, {1, 9, 5, core::east}, {0, 5, 9, core::south}, {3, 5, 1, core::north}};
        for (const auto& stub : stubs)
            if (l.start_point != stub.start_point) {
                EXPECT_NE(l.maze[stub.x][stub.y] & stub.bit, 0) << seed;
            }
    }
    EXPECT_GT(dead_end_links, 0); // dead ends kept only for their trapdoor
}

TEST(Layout, ATrapdoorOnASquareThatOneSweepLeavesSolidGetsItsSquareJoined)
{
    // Seeds whose maze keeps a solid inner square outside the rooms after
    // growth and one sweep; the trapdoors are put on that square. The link
    // squares change no draw, so the layout is the same one.
    int cases = 0;
    for (std::uint32_t seed = 1; cases < 20 && seed < 5000; ++seed) {
        common::RandBytes bytes(seed);
        common::Random random(bytes);
        core::Layout probe;
        probe.start_point = static_cast<int>(seed % 4);
        core::place_rooms(probe, random, core::RoomRule::free);
        core::set_start_square(probe);
        core::grow_maze(probe, random);
        core::sweep(probe);
        core::Square solid{-1, -1};
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                if (probe.is_empty(x, y))
                    solid = {x, y};
        if (solid.x < 0)
            continue;
        ++cases;
        for (int level : {2, 1}) { // the up link square, then the down link square
            Cell cell;
            cell.use(std::make_unique<common::RandBytes>(seed));
            cell.run.options.num_levels = 2;
            cell.run.cell.level = level;
            core::LinkSquares& s = cell.links();
            s.last_dx = s.new_dx = solid.x;
            s.last_dy = s.new_dy = solid.y;
            cell.run.cell.layout.start_point = probe.start_point;
            core::lay_out_cell(cell.run, 0, 0, kalbet2::plan);
            EXPECT_EQ(cell.run.cell.layout.room_corner_coords_x, probe.room_corner_coords_x);
            EXPECT_EQ(cell.run.cell.layout.room_corner_coords_y, probe.room_corner_coords_y);
            EXPECT_FALSE(cell.run.cell.layout.is_empty(solid.x, solid.y)) << "seed " << seed << " level " << level;
        }
    }
    EXPECT_EQ(cases, 20);
}

namespace {

struct CellFolder : RunFolder {
    // Builds one cell of `levels` levels in the folder with a real byte
    // source, tracing the draws.
    std::pair<Ranges, Lines> build(int m_x, int m_y, int size, int levels, int level, std::uint32_t seed)
    {
        Cell cell;
        cell.run.env.dir = dir;
        cell.run.options.dungeon_size = size;
        cell.run.options.num_levels = levels;
        cell.run.cell.level = level;
        cell.use(std::make_unique<common::RandBytes>(seed));
        cell.run.style.build_cell(cell.run, m_x, m_y);
        return {cell.ranges, cell.lines()};
    }
};

} // namespace

TEST_F(CellFolder, OrderOfDrawsAndLines)
{
    // One cell alone: the start point, four end caps, the rooms, growth.
    auto [ranges, lines] = build(0, 0, 1, 1, 1, 7);
    EXPECT_EQ(Ranges(ranges.begin(), ranges.begin() + 13), (Ranges{4, 12, 12, 12, 12, 5, 5, 5, 5, 5, 5, 9, 9}));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "reference \"northmarker\" 1 <0 0 0> <0 0 0>");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].rfind("reference \"in_dwrv_corr1_00\" 1 <0 0 0> <1920 320 0>", 0), 0u);
    EXPECT_EQ(lines[3].rfind("reference \"in_dwrv_corr1_00\" 1 <0 0 90> <4160 -1920 0>", 0), 0u);
    EXPECT_EQ(lines[4].rfind("reference \"in_dwrv_corr1_00\" 1 <0 0 180> <1920 -4160 0>", 0), 0u);
    EXPECT_EQ(lines[5].rfind("reference \"in_dwrv_corr1_00\" 1 <0 0 270> <-320 -1920 0>", 0), 0u);
}

TEST_F(CellFolder, LevelLinkDrawsFollowTheExitsAndTrapdoorsEndTheCell)
{
    // The middle level of the centre cell of a single-cell dungeon: four end
    // caps, then the link squares (no drop test), then the rooms; the cell
    // ends with the up and then the down trapdoor and their four rnd(4).
    auto [ranges, lines] = build(0, 0, 1, 3, 2, 99);
    ASSERT_GE(ranges.size(), 13u);
    EXPECT_EQ(Ranges(ranges.begin(), ranges.begin() + 7), (Ranges{4, 12, 12, 12, 12, 9, 9}));
    std::size_t i = 5;
    while (ranges[i] == 9)
        ++i;
    EXPECT_EQ(i % 2, 1u); // whole pairs
    EXPECT_EQ(Ranges(ranges.begin() + static_cast<long>(i), ranges.begin() + static_cast<long>(i) + 6),
              (Ranges{5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(Ranges(ranges.end() - 4, ranges.end()), (Ranges{4, 4, 4, 4}));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].rfind("tel_door_ref \"door_dwrv_loaddown00\" 1 <0 180 ", 0), 0u);
    EXPECT_NE(lines[lines.size() - 2].find("\"Ruin, Level 1, (0, 0)\""), std::string::npos);
    EXPECT_EQ(lines.back().rfind("tel_door_ref \"door_dwrv_loaddown00\" 0.7 <0 0 ", 0), 0u);
    EXPECT_NE(lines.back().find("\"Ruin, Level 3, (0, 0)\""), std::string::npos);
}

TEST_F(CellFolder, ExitsTowardNeighboursGetAStraightJambAndDoorNeverACap)
{
    // The corner cell (-1, -1) of a size-2 dungeon: caps north and west,
    // load doors east and south.
    auto [ranges, lines] = build(-1, -1, 2, 1, 1, 5);
    int caps = 0, doors = 0, straights = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.find("in_dwrv_corr1_00") != std::string::npos && (l.find("<1920 320 0>") != std::string::npos ||
                                                               l.find("<-320 -1920 0>") != std::string::npos))
            ++caps;
        if (l.find("in_dwrv_corr2_04") != std::string::npos && (l.find("<4160 -1920 0>") != std::string::npos ||
                                                               l.find("<1920 -4160 0>") != std::string::npos))
            ++straights;
        if (l.rfind("tel_door_ref \"door_dwrv_load00\"", 0) == 0)
            ++doors;
    }
    EXPECT_EQ(caps, 2);
    EXPECT_EQ(straights, 2);
    EXPECT_EQ(doors, 2);
}
