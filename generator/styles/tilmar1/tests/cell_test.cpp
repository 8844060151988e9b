// The cell builder: order of draws, the exits, the level link lines, and the
// layout over many cells.

#include "core/layout.h"
#include "pieces_fixture.h"

#include <array>
#include <filesystem>
#include <set>

using namespace tilmar1_test;
namespace fs = std::filesystem;

namespace {

// Cells built one after another into a folder of their own, drawing from a
// real thrash generator.
struct Cells : ::testing::Test {
    Cell cell;
    // The process id keeps test programs that run at the same time out of each other's folder,
    // which TearDown deletes as a whole.
    fs::path dir = fs::temp_directory_path() / ("tilmar1_cells_" + std::to_string(::getpid()));

    void SetUp() override
    {
        fs::create_directories(dir);
        cell.run.env.dir = dir;
        seed(7);
    }
    void TearDown() override { fs::remove_all(dir); }

    void seed(std::uint32_t value) { cell.use(common::seed_family(common::RandomFamily::thrash_generator, value, 0)); }
    void dungeon(int size, int levels)
    {
        cell.run.options.dungeon_size = size;
        cell.run.options.num_levels = levels;
    }
    // Builds one cell and returns its lines. The ranges are cleared first, so afterwards they hold
    // this cell's draws only, with its first draw at index 0; the options and the generator's
    // position carry over from the build before.
    std::vector<std::string> build(int m_x, int m_y, int level)
    {
        cell.run.cell.level = level;
        cell.ranges.clear();
        cell.style.build_cell(cell.run, m_x, m_y);
        // The cell waits under a temporary name until a run has written all its
        // files; here the cell is all there is.
        EXPECT_TRUE(cell.run.finished.rename_all());
        return cell.lines();
    }
};

// Checks the recorded range of each draw, not the drawn value, because an added, lost or moved
// draw shifts all that follow. Runs of fixed length are compared by index; runs whose length
// depends on the layout are skipped by their range.
TEST_F(Cells, DrawsComeInTheCellsOrder)
{
    // Cell (1, 1) of a size-2 dungeon has neighbours north and west: the
    // straight piece's monster roll and four lantern rolls at each, nothing
    // at the end caps east and south.
    dungeon(2, 3);
    build(1, 1, 1);
    build(1, 1, 2); // off the centre, not the last level: side draw and drop draw
    // One draw of range 4 comes first, then 12, 2, 2, 2, 2 for each of the two neighbours: 1 + 5 +
    // 5 = 11 entries, so the room draws start at index 11.
    const std::vector<std::uint32_t> exits = {4, 12, 2, 2, 2, 2, 12, 2, 2, 2, 2};
    const auto& r = cell.ranges;
    // This has to end the test on failure, because the iterators below would run past a shorter
    // list.
    ASSERT_GT(r.size(), 200u);
    EXPECT_EQ(std::vector<std::uint32_t>(r.begin(), r.begin() + 11), exits);
    // Three rooms drawn once each: no restart.
    EXPECT_EQ(std::vector<std::uint32_t>(r.begin() + 11, r.begin() + 17), std::vector<std::uint32_t>(6, 5));
    std::size_t i = 17;
    while (r[i] == 9)
        ++i;
    EXPECT_GE(i - 17, 2u * (76 - 27));
    EXPECT_EQ((i - 17) % 2, 0u);
    // The link sides after the maze growth, then the doors, then the passes.
    EXPECT_EQ(r[i], 3u);
    EXPECT_EQ(r[i + 1], 3u);
    i += 2;
    // The number of door draws varies with the layout, so they are skipped up to the first other
    // range, which must be the 5 of the pass draw.
    while (r[i] == 4 || r[i] == 3)
        ++i;
    EXPECT_EQ(r[i], 5u);

    // The last level draws only the drop test; the centre column has none.
    const struct {
        // Each case expects a single 3 after the growth: level 3 of 3 keeps the drop draw, and
        // column 0 on level 1 keeps the side draw.
        int m_x, levels, level;
        std::vector<std::uint32_t> after_growth;
    } cases[] = {{1, 3, 3, {3}}, {0, 3, 1, {3}}};
    for (const auto& c : cases) {
        dungeon(2, c.levels);
        cell.run.options.no_clutter = true; // no lantern draws at the exits
        build(c.m_x, 1, c.level);
        std::size_t k = 1;
        while (r[k] == 12)
            ++k;
        // Two draws for each of three rooms. A restart would add more draws of range 5, the next
        // loop would stop at once and the check on after_growth would fail, so these cases rely on
        // layouts without one.
        k += 6;
        while (r[k] == 9)
            ++k;
        // In a size-2 dungeon m_x and m_y run from -1 to 1, so (1, 1) has two neighbours and (0,
        // 1) has three: north, east and west.
        const std::vector<std::uint32_t> expected_exits(c.m_x == 1 ? 2 : 3, 12);
        EXPECT_EQ(std::vector<std::uint32_t>(r.begin() + 1, r.begin() + 1 + expected_exits.size()), expected_exits);
        for (std::size_t n = 0; n < c.after_growth.size(); ++n)
            EXPECT_EQ(r[k + n], c.after_growth[n]) << c.m_x << " " << c.levels << " " << c.level;
    }
}

// The exits come first in the file, in the order north, east, south, west, so its start can be
// compared line by line. The north exit square (5, -1) lies at (2560, 512): its straight piece is
// two halves at y 512 - 128 = 384 and 512 + 128 = 640, its arch stands at 512 + 256 = 768, and its
// door leads to y -512 * 11 = -5632, the south exit square of cell (1, 0).
TEST_F(Cells, ExitsGetArchesAndLoadDoorsTowardNeighboursAndCapsElsewhere)
{
    dungeon(2, 1);
    cell.run.options.no_clutter = true;
    const auto lines = build(1, 1, 1);
    const std::vector<std::string> expected = {
        "reference \"northmarker\" 1 <0 0 0> <0 0 0>",
        "",
        ref("in_sotha_pre2_01", 0, 2560, 384, 0),
        ref("in_sotha_pre2_01", 0, 2560, 640, 0),
        ref("in_sotha_pre_arch00", 0, 2560, 768, 0),
        door_line(0, 2560, 768, 96, 0, 2560, -5632, 80, "Hall, (1, 0)"),
        ref("in_sotha_pre1_00", 180, 5504, -2560, 0),
        ref("in_sotha_pre1_00", 270, 2560, -5504, 0),
        ref("in_sotha_pre2_01", 90, -640, -2560, 0),
        ref("in_sotha_pre2_01", 90, -384, -2560, 0),
        ref("in_sotha_pre_arch00", 270, -768, -2560, 0),
        door_line(270, -768, -2560, 96, 270, 5632, -2560, 80, "Hall, (0, 1)"),
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    EXPECT_TRUE(fs::exists(dir / "0101.txt"));

    // A single cell: four end caps on the inner halves of the exit squares.
    dungeon(1, 1);
    const auto single = build(0, 0, 1);
    EXPECT_EQ(std::vector<std::string>(single.begin() + 2, single.begin() + 6),
              (std::vector<std::string>{ref("in_sotha_pre1_00", 90, 2560, 384, 0),
                                        ref("in_sotha_pre1_00", 180, 5504, -2560, 0),
                                        ref("in_sotha_pre1_00", 270, 2560, -5504, 0),
                                        ref("in_sotha_pre1_00", 0, -384, -2560, 0)}));
}

// A down link is a ramp of four pieces on the squares just outside the grid, from z 0 to z -384,
// with an arch at its foot and the door 96 units above that, at -288. On side 1 it runs from x
// 4608, square (9, -1), to x 3072, square (6, -1). An up link is only an arch and a door at floor
// level in the same doorway; its destination z of -288 matches the foot of the ramp in the cell
// above.
TEST(LevelLinks, RampsAndDoorsPerSide)
{
    auto piece = [](const char* id, int r, int x, int y, int z) { return ref(id, r, x, y, z); };
    auto door = [](int r, int x, int y, int z, int dr, int dx, int dy, int dz, const char* cell) {
        return door_line(r, x, y, z, dr, dx, dy, dz, cell);
    };
    const char* e = "in_sotha_pre2_00";
    const char* m = "in_sotha_pre2_02";
    const char* a = "in_sotha_pre_arch00";
    const std::vector<std::string> down[4] = {
        std::vector<std::string>{piece(e, 270, 4608, 512, 0), piece(m, 90, 4096, 512, 64),
                                 piece(m, 90, 3584, 512, -128), piece(e, 180, 3072, 512, -384),
                                 piece(a, 0, 3072, 256, -384), door(0, 3072, 256, -288, 180, 3072, 0, 128, "Below")} +
            north_lights(3072, 256, -384),
        std::vector<std::string>{piece(e, 0, 5632, -4608, 0), piece(m, 180, 5632, -4096, 64),
                                 piece(m, 180, 5632, -3584, -128), piece(e, 270, 5632, -3072, -384),
                                 piece(a, 90, 5376, -3072, -384),
                                 door(90, 5376, -3072, -288, 270, 5120, -3072, 128, "Below")} +
            west_lights(5376, -3072, -384),
        std::vector<std::string>{piece(e, 90, 512, -5632, 0), piece(m, 270, 1024, -5632, 64),
                                 piece(m, 270, 1536, -5632, -128), piece(e, 0, 2048, -5632, -384),
                                 piece(a, 180, 2048, -5376, -384),
                                 door(180, 2048, -5372, -288, 0, 2048, -5120, 128, "Below")} +
            north_lights(2048, -5376, -384),
        std::vector<std::string>{piece(e, 180, -512, -512, 0), piece(m, 0, -512, -1024, 64),
                                 piece(m, 0, -512, -1536, -128), piece(e, 90, -512, -2048, -384),
                                 piece(a, 90, -256, -2048, -384),
                                 door(270, -256, -2048, -288, 90, 0, -2048, 128, "Below")} +
            west_lights(-256, -2048, -384),
    };
    const std::vector<std::string> up[4] = {
        std::vector<std::string>{piece(a, 0, 3072, 256, 0), door(0, 3072, 256, 96, 0, 3072, 448, -288, "Above")} +
            north_lights(3072, 256, 0),
        std::vector<std::string>{piece(a, 90, 5376, -3072, 0),
                                 door(90, 5376, -3072, 96, 90, 5568, -3072, -288, "Above")} +
            west_lights(5376, -3072, 0),
        std::vector<std::string>{piece(a, 180, 2048, -5376, 0),
                                 door(180, 2048, -5376, 96, 180, 2048, -5552, -288, "Above")} +
            north_lights(2048, -5376, 0),
        std::vector<std::string>{piece(a, 90, -256, -2048, 0),
                                 door(270, -256, -2048, 96, 270, -480, -2048, -288, "Above")} +
            west_lights(-256, -2048, 0),
    };
    for (int side = 1; side <= 4; ++side) {
        Cell cell;
        // Each link takes four lantern rolls, and a 1 hangs the pair, so eight ones light both
        // doorways fully.
        cell.script(std::vector<std::uint32_t>(8, 1));
        static_cast<void>(cell.run.cell.file.create("/dev/null"));
        tilmar1::pieces().write_down_link(cell.run, side, "Below");
        tilmar1::pieces().write_up_link(cell.run, side, "Above");
        EXPECT_EQ(cell.lines(), down[side - 1] + up[side - 1]) << side;

        Cell dark; // under -c the lanterns are left out and nothing is drawn
        dark.run.options.no_clutter = true;
        static_cast<void>(dark.run.cell.file.create("/dev/null"));
        tilmar1::pieces().write_down_link(dark.run, side, "Below");
        // The first six lines of a down link are four ramp pieces, the arch and the door; the
        // lanterns and hooks come after them.
        EXPECT_EQ(dark.lines(), std::vector<std::string>(down[side - 1].begin(), down[side - 1].begin() + 6));
    }
}

// The length of a door line without its destination cell name.
std::size_t without_name(const std::string& line)
{
    const std::size_t close = line.size() - 1;
    // The line must end in the closing quote, which the search skips by starting at close - 1. For
    // a line ending in "Below" five characters are taken off, so both quotes still count.
    const std::size_t open = line.rfind('"', close - 1);
    return line.size() - (close - open - 1);
}

// The longest door lines that the settings promise the driver are the
// longest ones the pieces write.
TEST(DoorLines, LongestLinesWithoutTheNameAreTheSettingsBounds)
{
    Cell cell;
    cell.run.options.no_clutter = true;
    // With size 2 the cell (0, 0) has a neighbour on every side, so all four load doors are
    // written with a destination and can be measured.
    cell.run.options.dungeon_size = 2;
    std::size_t load = 0, link = 0;
    static_cast<void>(cell.run.cell.file.create("/dev/null"));
    for (const auto& e : {std::array{0, -1, 5}, std::array{90, 5, -1}, std::array{180, 11, 5}, std::array{270, 5, 11}})
        tilmar1::pieces().place_load_door(cell.run, e[0], e[1], e[2], 0, 0, 0);
    for (int side = 1; side <= 4; ++side) {
        tilmar1::pieces().write_down_link(cell.run, side, "Below");
        tilmar1::pieces().write_up_link(cell.run, side, "Above");
    }
    for (const std::string& l : cell.lines()) {
        if (l.rfind("tel_door_ref ", 0) != 0)
            continue;
        const bool to_neighbour = l.find("\"Hall, (") != std::string::npos;
        (to_neighbour ? load : link) = std::max(to_neighbour ? load : link, without_name(l));
    }
    // Equality makes a bound that is too small fail, and also one that is larger than needed.
    EXPECT_EQ(load, static_cast<std::size_t>(tilmar1::settings().longest_load_door_line_without_name));
    EXPECT_EQ(link, static_cast<std::size_t>(tilmar1::settings().longest_link_door_line_without_name));
}

// Squares reached from the start square along the connection masks.
std::set<std::pair<int, int>> reached(const core::Layout& l)
{
    static const core::Square starts[] = {{5, 10}, {10, 5}, {0, 5}, {5, 0}};
    std::set<std::pair<int, int>> seen;
    std::vector<core::Square> todo{starts[l.start_point]};
    while (!todo.empty()) {
        const core::Square s = todo.back();
        todo.pop_back();
        // The bounds test comes before the insert, so passages that lead out of the grid never
        // enter the result. An insert that finds the square already there ends that branch, which
        // keeps loops in the maze from running forever.
        if (s.x < 0 || s.x > 10 || s.y < 0 || s.y > 10 || !seen.insert({s.x, s.y}).second)
            continue;
        const int mask = l.maze[s.x][s.y];
        if (mask & core::east) todo.push_back({s.x + 1, s.y});
        if (mask & core::west) todo.push_back({s.x - 1, s.y});
        if (mask & core::south) todo.push_back({s.x, s.y + 1});
        if (mask & core::north) todo.push_back({s.x, s.y - 1});
    }
    return seen;
}

TEST_F(Cells, NoExitOrLevelLinkIsCutOffAndMasksAgree)
{
    dungeon(3, 4);
    cell.run.options.no_clutter = true;
    // free_rooms counts room pairs whose first corners lie 2 apart in both x and y. Two 3 by 3
    // rooms starting at (1, 1) and (3, 3) are such a pair: they share square (3, 3) and no other.
    int cells = 0, free_rooms = 0;
    for (std::uint32_t s = 1; s <= 12; ++s) {
        seed(s);
        for (int m_y = -2; m_y <= 2; ++m_y)
            for (int m_x = -2; m_x <= 2; ++m_x)
                for (int level = 1; level <= 4; ++level) {
                    build(m_x, m_y, level);
                    ++cells;
                    const core::Layout& l = cell.run.cell.layout;
                    const auto seen = reached(l);
                    for (int x = 0; x < core::grid_size; ++x)
                        for (int y = 0; y < core::grid_size; ++y) {
                            const int mask = l.maze[x][y];
                            ASSERT_GE(mask, 0);
                            ASSERT_LE(mask, 15);
                            const bool edge = x == 0 || y == 0 || x == 10 || y == 10;
                            // exits, the start square and the link squares
                            if (edge && mask != 0) {
                                EXPECT_TRUE(seen.count({x, y})) << "cut off: " << x << "," << y;
                            }
                            // A bit toward a grid neighbour is matched there,
                            // except toward a room door.
                            const struct {
                                int bit, dx, dy, back;
                            } n[] = {{core::east, 1, 0, core::west},
                                     {core::west, -1, 0, core::east},
                                     {core::south, 0, 1, core::north},
                                     {core::north, 0, -1, core::south}};
                            for (const auto& b : n) {
                                const int nx = x + b.dx, ny = y + b.dy;
                                // Exit passages point off the grid, where there is no square to
                                // compare and reading the maze would be out of bounds.
                                if (!(mask & b.bit) || nx < 0 || ny < 0 || nx > 10 || ny > 10)
                                    continue;
                                if (l.rooms[nx][ny] != core::room_door) {
                                    EXPECT_TRUE(l.maze[nx][ny] & b.back) << x << "," << y;
                                }
                            }
                        }
                    // Rooms stand as drawn: some share exactly one corner.
                    for (int a = 0; a < 3; ++a)
                        for (int b = a + 1; b < 3; ++b)
                            free_rooms += std::abs(l.room_corner_coords_x[2 * a] - l.room_corner_coords_x[2 * b]) == 2 &&
                                          std::abs(l.room_corner_coords_y[2 * a] - l.room_corner_coords_y[2 * b]) == 2;
                }
    }
    EXPECT_EQ(cells, 12 * 25 * 4);
    EXPECT_GT(free_rooms, 0);
}

// The 60 builds of each setting draw on along one sequence. Whole sets are compared, so without
// the option 0, 1 and 2 must each turn up at least once and nothing else may; with it every build
// has to give 2.
TEST_F(Cells, NoTwistyAlwaysPrunesTwiceOtherwiseUpToTwoPasses)
{
    dungeon(2, 1);
    std::set<int> passes;
    for (bool no_twisty : {false, true}) {
        cell.run.options.no_twisty = no_twisty;
        // Without this the 0 and 1 gathered under the first setting would spoil the comparison
        // with {2}.
        passes.clear();
        for (int n = 0; n < 60; ++n) {
            build(0, 0, 1);
            passes.insert(cell.run.cell.layout.how_twisty);
        }
        EXPECT_EQ(passes, no_twisty ? std::set<int>{2} : (std::set<int>{0, 1, 2}));
    }
}

} // namespace
