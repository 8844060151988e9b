// Level links on a drawn square: which squares count on which level, and the
// trapdoor lines a style's record asks for.
#include "core/level_links.h"
#include "core/run.h"
#include "test_style.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace core;

namespace {

// Holds one run whose current level, level count and link squares are set by hand, so link code
// can be tested without generating a cell. Members are initialised in the order they are declared:
// style, out and err must stay above run, which is given the style and pointers to both streams.
struct LinkRun {
    core_test::TestStyle style;
    std::ostringstream out, err;
    Run run{style, Environment{".", [] { return 0u; }, &out, &err}};

    LinkRun(int levels, int level, std::vector<std::uint32_t> draws = {})
    {
        run.options.base_cell_name = "Hold";
        run.options.dungeon_size = 2;
        run.options.num_levels = levels;
        run.cell.level = level;
        // The first pair is the down link's square (7, 8), the second the up link's square (2, 3).
        run.link_squares = {7, 8, 2, 3};
        // Each scripted value serves one rnd call. With the default empty list a draw throws, so
        // tests that pass no values also show that the code under them draws nothing.
        run.byte_source = std::make_unique<common::ScriptedBytes>(std::move(draws));
        run.random = std::make_unique<common::Random>(*run.byte_source);
        // The tests read the text back through file.text(), so what reaches the disk can be thrown
        // away.
        static_cast<void>(run.cell.file.create("/dev/null"));
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> found;
        std::istringstream in(run.cell.file.text());
        // getline takes off the newline and substr one more character, the one that ends each
        // written line ahead of it. For an empty line size() - 1 wraps to the largest value and
        // substr still gives an empty string.
        for (std::string line; std::getline(in, line);)
            found.push_back(line.substr(0, line.size() - 1));
        return found;
    }
};

TEST(LinkSquares, TheLevelDecidesWhichSquaresCountAndTheValuesAloneDoNot)
{
    // A level has an up link only above level 1 and a down link only below the last level, so of
    // three levels only the middle one has both.
    const struct {
        int levels, level;
        bool up, down; // (2, 3) and (7, 8) carry a link of the level
    } cases[] = {{1, 1, false, false}, {3, 1, false, true}, {3, 2, true, true}, {3, 3, true, false}};
    for (const auto& c : cases) {
        LinkRun l(c.levels, c.level);
        EXPECT_EQ(is_up_link_square(l.run, 2, 3), c.up) << c.level;
        EXPECT_EQ(is_down_link_square(l.run, 7, 8), c.down) << c.level;
        EXPECT_EQ(is_link_square(l.run, 2, 3), c.up) << c.level;
        EXPECT_EQ(is_link_square(l.run, 7, 8), c.down) << c.level;
        // (2, 8) takes its x from one link and its y from the other; both coordinates have to
        // match the same link.
        EXPECT_FALSE(is_link_square(l.run, 2, 8)) << c.level;
        // holds() compares the values alone and ignores the level, so it is true even where there
        // is one level and no link.
        EXPECT_TRUE(l.run.link_squares.holds(2, 3) && l.run.link_squares.holds(7, 8)) << c.level;
    }
}

TEST(Trapdoors, PiecesAroundTheDoorTheDrawnTurnAndClutter)
{
    // The up door has its turn flag set and pieces before and after it; the down door has neither.
    // The true at the end of "light" marks it as clutter.
    const Trapdoors record{
        {"up_door", "1", {0, 180, 45}, true, 130, 10, {{"before", "2", {0, 0, 0}, 256}},
         {{"after", "1", {0, 180, 0}, 900}, {"light", "1", {0, 0, 0}, 128, true}}},
        {"down_door", "0.5", {0, 0, 0}, false, -100, 0},
    };
    for (bool no_clutter : {false, true}) {
        // The draws are used in this order: 1 gives the up door's arrival rotation of 90, 3 turns
        // the door itself by 270 from 45 to 315, and 2 gives the down door's arrival rotation of
        // 180. The down door's own rotation takes no draw.
        LinkRun l(3, 2, {1, 3, 2});
        l.run.options.no_clutter = no_clutter;
        write_trapdoors(l.run, 1, -1, record);
        // With a grid unit of 512, square (2, 3) lies at 1024, -1536 and square (7, 8) at 3584,
        // -4096.
        std::vector<std::string> expected = {
            "reference \"before\" 2 <0 0 0> <1024 -1536 256>",
            "tel_door_ref \"up_door\" 1 <0 180 315> <1024 -1536 130> <0 0 90> <1024 -1536 10> "
            "\"Hold, Level 1, (1, -1)\"",
            "reference \"after\" 1 <0 180 0> <1024 -1536 900>",
            "reference \"light\" 1 <0 0 0> <1024 -1536 128>",
            "tel_door_ref \"down_door\" 0.5 <0 0 0> <3584 -4096 -100> <0 0 180> <3584 -4096 0> "
            "\"Hold, Level 3, (1, -1)\"",
        };
        // Only the light goes; the other lines keep their rotations, so leaving out clutter does
        // not shift the draws.
        if (no_clutter)
            expected.erase(expected.begin() + 3);
        EXPECT_EQ(l.lines(), expected) << no_clutter;
    }
}

TEST(LinkTargets, TheExitStubsAndTheLinkSquaresOfTheLevelWithADroppedDrawLeftOut)
{
    LinkRun l(3, 2);
    l.run.cell.layout.start_point = 0;
    // The exit stubs come first, then the up link's square, then the down link's.
    const std::vector<Square> stubs = {{1, 5}, {9, 5}, {5, 1}};
    std::vector<Square> expected = stubs;
    expected.push_back({2, 3});
    expected.push_back({7, 8});
    EXPECT_EQ(link_targets(l.run), expected);
    // A pair of -1 stands for a down link that was dropped, and it must not turn up as a target.
    l.run.link_squares.new_dx = l.run.link_squares.new_dy = -1;
    expected.pop_back();
    EXPECT_EQ(link_targets(l.run), expected);
    l.run.cell.level = 1;
    // Puts back the down link dropped above. On level 1 the up link's values are still set but
    // give no target.
    l.run.link_squares = {7, 8, 2, 3};
    expected = stubs;
    expected.push_back({7, 8});
    EXPECT_EQ(link_targets(l.run), expected);
}

} // namespace
