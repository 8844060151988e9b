// Whole cells furnished from random hand-made layouts with a real byte
// source: what the option flags keep out, and the ids that may appear.

#include "pieces_fixture.h"

#include <filesystem>
#include <map>
#include <random>
#include <set>

using namespace pieces_test;

namespace {

// Three 3 by 3 rooms (no two sharing exactly one corner square), up to two
// doors per room on edge midpoints facing no room, corridor masks at random
// on the other squares.
void fill_layout(Cell& cell, std::mt19937& g)
{
    // Starts from an empty layout, so that rooms, doors and masks come from this call alone.
    core::Layout& l = cell.run.cell.layout;
    l = core::Layout{};
    // Room origins run from 2 to 6, so room squares lie between 2 and 8, and the squares outside
    // their doors between 1 and 9.
    auto pos = [&] { return static_cast<int>(g() % 5) + 2; };
    int rx[3], ry[3];
    for (int r = 0; r < 3; ++r) {
        bool ok = false;
        while (!ok) {
            rx[r] = pos();
            ry[r] = pos();
            // A new room is compared with the ones before it and drawn afresh until it fits.
            // Offsets of exactly 2 both ways are refused: rooms at (2, 2) and (4, 4) share just
            // the square (4, 4). Other overlaps pass, even two rooms in the same place.
            ok = true;
            for (int e = 0; e < r; ++e)
                if (std::abs(rx[r] - rx[e]) == 2 && std::abs(ry[r] - ry[e]) == 2)
                    ok = false;
        }
        cell.room(rx[r], ry[r]);
    }
    for (int r = 0; r < 3; ++r) {
        // edge midpoint and the square outside it
        const int cand[4][4] = {{rx[r] + 1, ry[r], rx[r] + 1, ry[r] - 1},
                                {rx[r], ry[r] + 1, rx[r] - 1, ry[r] + 1},
                                {rx[r] + 2, ry[r] + 1, rx[r] + 3, ry[r] + 1},
                                {rx[r] + 1, ry[r] + 2, rx[r] + 1, ry[r] + 3}};
        int laid = 0;
        // The candidates go north, west, east, south, as y grows southwards. Once two doors are
        // laid, the || stops before g() is called, so no more numbers are drawn for this room.
        // Changing that would shift the layouts that follow.
        for (const auto& c : cand) {
            if (laid == 2 || g() % 2 == 0)
                continue;
            const int x = c[0], y = c[1];
            // Rooms may overlap, so the midpoint can already be another room's door, and the
            // square outside can belong to another room. Both are passed over.
            if (l.rooms[x][y] != core::room_square || l.rooms[c[2]][c[3]] != core::no_room)
                continue;
            // Keeps two doors from standing side by side, which overlapping rooms could bring
            // about: rooms at (2, 2) and (3, 2) have their north midpoints at (3, 2) and (4, 2).
            if (l.rooms[x - 1][y] == core::room_door || l.rooms[x + 1][y] == core::room_door ||
                l.rooms[x][y - 1] == core::room_door || l.rooms[x][y + 1] == core::room_door)
                continue;
            cell.door(x, y);
            ++laid;
        }
    }
    // A mask of 1 to 15 goes on about 7 in 10 of the squares outside rooms. The rest stay 0, and
    // furnish() places nothing there. No square gets both a room value and a mask.
    for (int x = 0; x < core::grid_size; ++x)
        for (int y = 0; y < core::grid_size; ++y)
            if (l.rooms[x][y] == core::no_room && g() % 10 < 7)
                l.maze[x][y] = static_cast<int>(g() % 15) + 1;
}

// The pieces of one cell in the order the cell assembly hands them out.
void furnish(Cell& cell)
{
    // The caps go just outside the grid, one at the middle of each side, then the squares follow
    // column by column. The order matters because the run carries state from one square to the
    // next, such as whether the cell already has its shrine.
    core::Run& run = cell.run;
    vorrin4::pieces().place_cap(run, 0, 5, -1, 0);
    vorrin4::pieces().place_cap(run, 90, 11, 5, 0);
    vorrin4::pieces().place_cap(run, 180, 5, 11, 0);
    vorrin4::pieces().place_cap(run, 270, -1, 5, 0);
    for (int x = 0; x < core::grid_size; ++x)
        for (int y = 0; y < core::grid_size; ++y)
            if (run.cell.layout.maze[x][y] > 0)
                vorrin4::pieces().place_corridor(run, x, y, 0);
            else if (run.cell.layout.rooms[x][y] > 0)
                vorrin4::pieces().place_room(run, x, y, 0);
}

// Takes the text between the first two quotes, which is the object id in reference and
// tel_door_ref lines alike. For a line without quotes the index arithmetic wraps round and the
// whole line comes back, which known() then rejects.
std::string id_of(const std::string& line)
{
    const std::size_t a = line.find('"');
    const std::size_t b = line.find('"', a + 1);
    return line.substr(a + 1, b - a - 1);
}

// light_com_candle_10 and its cursed form are in clutter too: as offerings they go under -t, and
// with the shrine under -c. Candles 11 and 13 are in this set alone, since they lie on crates and
// may stay under -c.
const std::set<std::string> treasure = {
    "crate_a", "crate_b", "bag_a", "bag_b", "chest_a", "chest_b",
    // offerings and gems
    "light_com_candle_10", "ingred_daedras_heart_01", "misc_com_metal_plate_05", "light_com_candle_04",
    "light_com_candle_06", "light_com_candle_07", "ingred_raw_glass_01", "misc_de_goblet_08", "ingred_bread_01",
    "misc_com_bottle_15", "misc_DE_glass_green_01", "ingred_raw_ebony_01", "light_com_dae_cursed_candle_10",
    "ingred_cursed_daedras_heart_01", "ingred_dae_cursed_raw_ebony_01", "ingred_diamond_01", "ingred_emerald_01",
    "ingred_pearl_01", "ingred_ruby_01", "ingred_dae_cursed_diamond_01", "ingred_dae_cursed_emerald_01",
    "ingred_dae_cursed_pearl_01", "ingred_dae_cursed_ruby_01", "ingred_dae_cursed_raw_ebony_01",
    // what lies on a crate
    "light_com_candle_11", "light_com_candle_13"};

const std::set<std::string> monsters = {"mon_a", "mon_b", "mon_c"};

// A subset of clutter, kept apart so that the statues of a cell can be counted. A new statue has
// to go into both sets.
const std::set<std::string> statues = {"ex_dae_azura", "ex_dae_malacath_attack", "ex_dae_mehrunesdagon",
                                       "ex_dae_molagbal", "ex_dae_sheogorath"};

// What -c removes: lamps, censers, braziers, rugs, and the shrine.
const std::set<std::string> clutter = {
    "light_de_lamp_01_177", "light_de_lamp_06_256", "light_de_lamp_02_blue_128", "light_de_lamp_03_256",
    "light_de_lamp_04_128", "light_dae_censer", "light_dae_brazier00", "furn_de_rug_01", "furn_de_rug_02",
    "furn_de_rug_big_01", "furn_de_rug_big_02", "furn_de_rug_big_03", "furn_de_rug_big_04",
    "furn_de_rug_big_05", "furn_de_rug_big_06", "furn_de_rug_big_07", "furn_de_rug_big_08",
    "furn_de_rug_big_09", "in_dae_platform_512_01", "in_dae_platform_stairs", "in_dae_mezzanine_edge",
    "ex_dae_azura", "ex_dae_malacath_attack", "ex_dae_mehrunesdagon", "ex_dae_molagbal", "ex_dae_sheogorath",
    "Sound_Daedric_Chant00", "light_com_candle_10", "light_com_dae_cursed_candle_10"};

// Ids that may appear under any combination of flags. Green_SPulse_128 is the light of the wonky
// square; its id does not begin with light_, so the check on lights under -c passes it by.
const std::set<std::string> architecture = {
    "in_dae_hall_l_4way_01", "in_dae_hall_ruin_l_01", "in_dae_hall_ruin_l_02", "in_dae_hall_l_01",
    "in_dae_hall_l_corner", "in_dae_hall_l_3way_01", "in_dae_hall_l_endcap_01", "in_dae_doorjamb_01",
    "in_dae_door_01", "in_dae_hall_l_entry_01", "in_dae_room_l_corner_01", "in_dae_room_l_corner_02",
    "in_dae_room_r_corner_02", "in_dae_room_l_side_01", "in_dae_room_ruin_side_01", "in_dae_pillar_tall.max",
    "in_dae_room_l_floor_01", "Green_SPulse_128", "in_dae_room_ruin_roof_03", "in_dae_room_l_roof_03",
    "in_dae_room_l_roof_01"};

// An id found in none of the sets fails the tests, so a new object written by a placer has to be
// sorted into one of them.
bool known(const std::string& id)
{
    return treasure.count(id) || monsters.count(id) || clutter.count(id) || architecture.count(id);
}

TEST(FurnishedCells, OptionFlagsKeepTheirObjectsOut)
{
    // A fixed seed gives the same layouts on each run, so a failure can be repeated. The generator
    // is not restarted between flag values, so the eight groups furnish different layouts.
    std::mt19937 g(12345);
    std::map<std::string, int> seen_plain; // ids seen without any flag
    std::uint32_t seed = 1;
    for (int flags = 0; flags < 8; ++flags) {
        // One bit per flag: 5 is 4 + 1, so -t and -c are set and -m is not.
        const bool t = flags & 1, m = flags & 2, c = flags & 4;
        for (int n = 0; n < 300; ++n) {
            Cell cell;
            cell.run.options.no_treasure = t;
            cell.run.options.no_monsters = m;
            cell.run.options.no_clutter = c;
            fill_layout(cell, g);
            cell.use(std::make_unique<common::RandBytes>(seed++));
            furnish(cell);
            // This also shows that no square took the default room piece, which warns on both
            // streams.
            EXPECT_EQ(cell.out.str(), "");
            EXPECT_EQ(cell.err.str(), "");
            int statue_count = 0;
            // Id of the line before. A candle on a crate is written straight after its crate,
            // which is how it is told from a light that -c forbids.
            std::string previous;
            for (const std::string& line : cell.lines()) {
                // An ASSERT, because the id and the checks on it mean nothing for a line of
                // another form.
                ASSERT_EQ(line.rfind("reference \"", 0), 0u) << line;
                const std::string id = id_of(line);
                EXPECT_TRUE(known(id)) << id;
                if (t) {
                    EXPECT_FALSE(treasure.count(id)) << "-t: " << id;
                }
                if (m) {
                    EXPECT_FALSE(monsters.count(id)) << "-m: " << id;
                }
                if (c) {
                    EXPECT_FALSE(clutter.count(id)) << "-c: " << id;
                    // the only lights under -c: the wonky square's and
                    // candles on crates
                    if (id.rfind("light_", 0) == 0) {
                        EXPECT_TRUE(previous == "crate_a" || previous == "crate_b") << "-c: " << id;
                    }
                }
                statue_count += static_cast<int>(statues.count(id));
                // Counted without flags alone. That an object is missing under a flag proves
                // something just if it does turn up without it, which the last loop checks.
                if (flags == 0)
                    ++seen_plain[id];
                previous = id;
            }
            EXPECT_LE(statue_count, 1);
        }
    }
    // The cells were varied enough to show every kind of object.
    for (const char* id : {"ex_dae_sheogorath", "light_dae_censer", "light_dae_brazier00", "light_de_lamp_04_128",
                           "furn_de_rug_big_09", "crate_b", "chest_a", "bag_b", "mon_c", "ingred_dae_cursed_ruby_01",
                           "in_dae_room_r_corner_02", "in_dae_pillar_tall.max", "in_dae_door_01"})
        EXPECT_GT(seen_plain[id], 0) << id;
}

TEST(GeneratedCells, OptionFlagsKeepTheirObjectsOutOfWholeDungeons)
{
    // Cells built by the real cell assembly, layout and all, with the ids of
    // the links and load doors added to what may appear.
    const std::set<std::string> links = {"northmarker", "ex_dae_door_load_oval", "in_dae_doorjamb_load",
                                         "in_dae_hall_l_stairs_01"};
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The checks in this test are EXPECTs, which do not leave the function, so remove_all is
    // reached after a failed check too.
    const auto dir = std::filesystem::temp_directory_path() / ("generated_cells_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::uint32_t seed = 1000;
    int cells = 0;
    for (int flags = 0; flags < 8; ++flags) {
        const bool t = flags & 1, m = flags & 2, c = flags & 4;
        // One run and one byte stream serve the 300 cells of a flag set, so state is carried from
        // cell to cell here, unlike in the test above, which makes a new Cell each time.
        Cell cell;
        core::Run& run = cell.run;
        run.env.dir = dir;
        run.options.base_file_name = "g";
        run.options.dungeon_size = 3;
        run.options.num_levels = 3;
        run.options.no_treasure = t;
        run.options.no_monsters = m;
        run.options.no_clutter = c;
        cell.use(std::make_unique<common::RandBytes>(seed++));
        // The passes repeat the same 25 map squares at three levels with further random numbers.
        // The innermost loop counts in run.cell.level itself, since build_cell gets the level
        // through run and not as an argument.
        for (int pass = 0; pass < 4; ++pass)
            for (int m_y = -2; m_y <= 2; ++m_y)
                for (int m_x = -2; m_x <= 2; ++m_x)
                    for (run.cell.level = 1; run.cell.level <= 3; ++run.cell.level) {
                        cell.style.build_cell(run, m_x, m_y);
                        ++cells;
                        int statue_count = 0;
                        std::string previous;
                        for (const std::string& line : cell.lines()) {
                            // A blank line has no id to check, and skipping it leaves previous as
                            // it was.
                            if (line.empty())
                                continue;
                            const std::string id = id_of(line);
                            EXPECT_TRUE(known(id) || links.count(id)) << id;
                            if (t) {
                                EXPECT_FALSE(treasure.count(id)) << "-t: " << id;
                            }
                            if (m) {
                                EXPECT_FALSE(monsters.count(id)) << "-m: " << id;
                            }
                            if (c) {
                                EXPECT_FALSE(clutter.count(id)) << "-c: " << id;
                                if (id.rfind("light_", 0) == 0) {
                                    EXPECT_TRUE(previous == "crate_a" || previous == "crate_b") << "-c: " << id;
                                }
                            }
                            statue_count += static_cast<int>(statues.count(id));
                            previous = id;
                        }
                        EXPECT_LE(statue_count, 1);
                    }
        EXPECT_EQ(cell.out.str(), "") << "no room square falls outside the room shapes";
    }
    // That is 2400 cells. The level loop runs on state that build_cell can reach, so a change made
    // to it there would show up in this count.
    EXPECT_EQ(cells, 8 * 4 * 25 * 3);
    std::filesystem::remove_all(dir);
}

} // namespace
