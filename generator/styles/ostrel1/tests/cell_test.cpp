// ostrel1's cell builder (ravlin7's steps with ostrel1's pieces, trapdoors
// and pruning draw): the order of its draws and its lines.
#include "dungeon_checks.h"
#include "core/ini.h"
#include "ostrel1_style.h"

using namespace dungeon_checks;

namespace {

const ostrel1::Ostrel1Style style;

// A run object for building cells by hand in a folder of its own.
struct CellRun {
    RunFolder folder{style, "ostrel1_cell"};
    std::ostringstream out, err;
    core::Run run{style, core::Environment{folder.dir, [] { return 0u; }, &out, &err}};
    std::unique_ptr<core::ByteSource> fallback = core::seed_family(core::RandomFamily::thrash_generator, 4242, 7);
    std::vector<std::uint32_t> trace;

    CellRun(int size, int levels)
    {
        core::fill_defaults(run);
        run.base_cell_name = "Hold";
        run.dungeon_size = size;
        run.num_levels = levels;
        run.cur_level = 1;
    }
    // The scripted values first, then the thrash generator's.
    void script(std::vector<std::uint32_t> values)
    {
        run.byte_source = std::make_unique<core::ScriptedBytes>(std::move(values), fallback.get());
        run.random = std::make_unique<core::Random>(*run.byte_source);
        trace.clear();
        run.random->trace_ranges(&trace);
    }
    std::vector<std::string> build(int m_x, int m_y)
    {
        style.build_cell(run, m_x, m_y);
        return crlf_lines(run.cell_file.text());
    }
    std::vector<std::uint32_t> first(std::size_t n) const
    {
        return {trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(std::min(n, trace.size()))};
    }
    // The range of the first draw after the rooms that neither grows the
    // maze (rnd(9)) nor picks a room door (rnd(1) to rnd(4)): the pruning
    // passes.
    std::uint32_t pruning_range(std::size_t rooms_end) const
    {
        for (std::size_t i = rooms_end; i < trace.size(); ++i)
            if (trace[i] != 9 && trace[i] > 4)
                return trace[i];
        return 0;
    }
};

bool starts_with(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
bool ends_with(const std::string& s, const std::string& e)
{
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

using Draws = std::vector<std::uint32_t>;

const std::vector<std::string> end_caps = {
    ref("in_MH_hall_01", "1", 0, 1280, 256, 0),    ref("in_MH_wall_01", "1", 90, 1280, 384, 0),     // north
    ref("in_MH_hall_01", "1", 90, 2816, -1280, 0), ref("in_MH_wall_01", "1", 180, 2944, -1280, 0),  // east
    ref("in_MH_hall_01", "1", 180, 1280, -2816, 0), ref("in_MH_wall_01", "1", 270, 1280, -2944, 0), // south
    ref("in_MH_hall_01", "1", 270, -256, -1280, 0), ref("in_MH_wall_01", "1", 0, -384, -1280, 0),   // west
};

TEST(Ostrel1Cell, CentreCellOfTwoLevelsDrawsAndLinksInOrder)
{
    CellRun c(1, 2);
    // Start point, four end caps (monster roll, two tapestry rolls each),
    // link square (3, 4).
    c.script({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3});
    const auto level1 = c.build(0, 0);
    EXPECT_EQ(c.first(21), (Draws{4, 12, 2, 2, 12, 2, 2, 12, 2, 2, 12, 2, 2, 9, 9, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(c.pruning_range(21), 5u);
    EXPECT_LE(c.run.layout.how_twisty, 2);
    EXPECT_EQ(c.trace.back(), 4u); // the down trapdoor's arrival rotation
    ASSERT_GE(level1.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(level1.begin() + 2, level1.begin() + 10), end_caps);
    const std::string& down = level1.back();
    EXPECT_TRUE(starts_with(down, "tel_door_ref \"Ex_MH_sewer_trapdoor_01\" 1 <0 0 0> <768 -1024 -128> <0 0 ")) << down;
    EXPECT_TRUE(ends_with(down, "> <768 -1024 0> \"Hold, Level 2, (0, 0)\"")) << down;

    // Level 2 draws (3, 4) again first: the square is drawn anew.
    c.run.cur_level = 2;
    c.script({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 5, 5});
    const auto level2 = c.build(0, 0);
    EXPECT_EQ(c.first(17), (Draws{4, 12, 2, 2, 12, 2, 2, 12, 2, 2, 12, 2, 2, 9, 9, 9, 9}));
    const auto& links = ravlin7::link_squares(c.run);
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
    CellRun c(2, 2);
    // Cell (1, 1) of size 2: straights north and west, caps east and south.
    c.script({0, /*north*/ 0, 0, 0, /*east*/ 0, 0, 0, /*south*/ 0, 0, 0, /*west*/ 0, 0, 0,
              /*link square*/ 3, 4, /*dropped*/ 1});
    const auto lines = c.build(1, 1);
    EXPECT_EQ(c.first(17), (Draws{4, 2, 2, 12, 12, 2, 2, 12, 2, 2, 2, 2, 12, 9, 9, 3, 5}));
    const auto& links = ravlin7::link_squares(c.run);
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
    CellRun c(1, 1);
    c.script({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    c.build(0, 0);
    EXPECT_EQ(c.first(19), (Draws{4, 12, 2, 2, 12, 2, 2, 12, 2, 2, 12, 2, 2, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(c.pruning_range(19), 5u);
    const auto& links = ravlin7::link_squares(c.run);
    EXPECT_EQ(std::vector<int>({links.last_dx, links.last_dy, links.new_dx, links.new_dy}), std::vector<int>(4, 0));
}

} // namespace
