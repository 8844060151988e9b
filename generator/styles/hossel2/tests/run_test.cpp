// Whole hossel2 runs in-process: messages and settings that differ from the
// core, stems, and the doors, level links, options and ids of whole
// dungeons.
#include "style_test/dungeon.h"
#include "hossel2_style.h"

#include <set>

using namespace style_test;

namespace {

const hossel2::Hossel2Style style;
const std::string missing_ini = "parse_ini: missing hossel.ini file - using defaults\n"
                                "nonfatal warning: error parsing hossel.ini file\n";

struct Hossel2Run : ::testing::Test {
    Folder f{style, "hossel2"};
};

TEST_F(Hossel2Run, OneCellWithTheDefaults)
{
    ASSERT_EQ(f.run({"out", "1", "Hold"}), 0);
    EXPECT_EQ(f.err.str(), missing_ini);
    EXPECT_EQ(f.out.str(), "");
    EXPECT_EQ(f.files(), (std::vector<std::string>{"0000.txt", "list.txt", "run_it.bat", "seedhold.dat"}));
    EXPECT_EQ(f.read("run_it.bat"), "ressly4 0000.txt 0000.esp \"Hold, (0, 0)\"\r\nmendle list.txt out.esp\r\n");
    EXPECT_EQ(f.read("list.txt"), "0000.esp\r\n");
    EXPECT_EQ(f.read("seedhold.dat").size(), 4u);
}

TEST_F(Hossel2Run, UsageAndTheNewerFamilysLevelLimit)
{
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"out", "1"},
         "Hossel by Ferrow\nUsage: hossel2 <base outfile name> <size> <base cell name> [-t] [-m] [-c] [-nt] [-l #] "
         "[-sl #]\n-t is no treasure, -m is no monsters, -c is no clutter (including lights), -nt is no twistyness, "
         "-l and a number specifies number of vertical levels, -sl and a number specifies the starting level.\n"},
        {{"out", "1", "Hold", "-l", "1001"}, "too many levels.  1000 is the upper limit\n"},
        {{"out", "1", "Hold", "-sl", "99999001", "-l", "1000"},
         "combined number of levels and level offset exceeds 99999999\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.run(c.args), 20);
        EXPECT_EQ(f.err.str(), c.err);
        EXPECT_TRUE(f.files().empty());
    }
    // 1000 levels ending at level number 99999999 are accepted; the stems
    // count the levels from 0.
    ASSERT_EQ(f.run({"out", "1", "Hold", "-sl", "99999000", "-l", "1000"}), 0) << f.err.str();
    const auto list = crlf_lines(f.read("list.txt"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list.front(), "0000000.esp");
    EXPECT_EQ(list.back(), "0000999.esp");
    EXPECT_EQ(crlf_lines(f.read("run_it.bat"))[999],
              "ressly4 0000999.txt 0000999.esp \"Hold, Level 99999999, (0, 0)\"");
}

TEST_F(Hossel2Run, NewerStemsAndCellNames)
{
    ASSERT_EQ(f.run({"out", "2", "Hold", "-l", "3", "-sl", "5"}), 0);
    const auto bat = crlf_lines(f.read("run_it.bat"));
    ASSERT_EQ(bat.size(), 28u);
    EXPECT_EQ(bat[0], "ressly4 FFFF000.txt FFFF000.esp \"Hold, Level 5, (-1, -1)\"");
    EXPECT_EQ(bat[14], "ressly4 0000002.txt 0000002.esp \"Hold, Level 7, (0, 0)\"");
    EXPECT_EQ(bat[26], "ressly4 0101002.txt 0101002.esp \"Hold, Level 7, (1, 1)\"");
    EXPECT_EQ(bat[27], "mendle list.txt out.esp");
    f.clear();
    ASSERT_EQ(f.run({"out", "2", "Hold", "-sl", "4"}), 0);
    EXPECT_EQ(crlf_lines(f.read("run_it.bat"))[3], "ressly4 FF00.txt FF00.esp \"Hold, Level 4, (-1, 0)\"");
}

// The ids that hossel2's pieces write.
const std::set<std::string> piece_ids = {
    "in_strong_corr2_01", "in_strongruin2_corr2_01", "in_strong_corr2_04", "in_strongruin2_corr2_04",
    "in_strong_corr2_00", "in_strongruin2_corr2_00", "in_strong_corr3_01", "in_strongruin2_corr3_01",
    "in_strong_corr1_00", "in_strongruin2_corr1_00", "in_strong_corr2_03", "in_strongruin2_corr2_03",
    "in_strong_corr3_02", "in_strongruin2_corr3_02", "in_strong_corr4_01", "in_strong_corr4_02",
    "in_strong_corr4_03", "in_strong_corr4_04", "in_strong_doorjam00", "in_strong_vaultdoor00",
    "in_stronghold_lpill00", "in_com_traptop_01", "ex_dwrv_block30"};
const std::set<std::string> clutter_ids = {
    "furn_de_tapestry_02", "furn_de_tapestry_05", "furn_de_tapestry_10", "furn_de_tapestry_11",
    "in_Strong_rubble00", "in_Strong_rubble01", "light_com_lamp_01", "Light_tikilamp",
    "furn_de_rug_01", "furn_de_rug_02"};
const std::set<std::string> treasure_ids = {
    "crate_01_random_pos", "com_sack_02_pos", "chest_small_02_misc01", "light_com_candle_04",
    "light_com_candle_06", "light_com_candle_07", "light_com_candle_11", "light_com_candle_13"};
const std::set<std::string> monster_ids = {"in_tomb_skele_lev+0", "in_tomb_bone_lev+0", "in_tomb_all_lev+0"};

TEST_F(Hossel2Run, WholeDungeonsDoorsLinksAndIds)
{
    std::set<std::string> all_ids;
    for (std::uint32_t clock : {1u, 2u, 3u}) {
        f.clear();
        f.clock_value = clock;
        ASSERT_EQ(f.run({"dun", "3", "Hold", "-l", "3"}), 0);
        const Dungeon d = read_dungeon(f, "run_it.bat");
        ASSERT_EQ(d.cells.size(), 75u);
        expect_doors_pair_up(d);
        for (const auto& id : ids_of(d))
            all_ids.insert(id);

        expect_linked_dungeon(d, {"in_com_traptop_01", 102, -131, "ex_dwrv_block30", "1.5", "Level 3",
                                  monster_ids, "crate_01_random_pos", "",
                                  static_cast<std::size_t>(style.settings().longest_load_door_line_without_name),
                                  static_cast<std::size_t>(style.settings().longest_link_door_line_without_name)});
    }
    std::set<std::string> allowed = piece_ids;
    for (const auto* set : {&clutter_ids, &treasure_ids, &monster_ids})
        allowed.insert(set->begin(), set->end());
    for (const auto& id : all_ids)
        EXPECT_TRUE(allowed.count(id)) << id;
    EXPECT_TRUE(all_ids.count("in_strongruin2_corr2_00"));
    EXPECT_TRUE(all_ids.count("in_stronghold_lpill00"));
}

TEST_F(Hossel2Run, OptionsKeepTheirObjectsOut)
{
    const struct {
        const char* option;
        const std::set<std::string>* kept_out;
    } cases[] = {{"-t", &treasure_ids}, {"-m", &monster_ids}, {"-c", &clutter_ids}};
    for (const auto& c : cases) {
        f.clear();
        ASSERT_EQ(f.run({"dun", "4", "Hold", "-l", "2", c.option}), 0);
        const auto ids = ids_of(read_dungeon(f, "run_it.bat"));
        for (const auto& id : *c.kept_out)
            EXPECT_FALSE(ids.count(id)) << c.option << " " << id;
        // The other objects are still there.
        EXPECT_TRUE(ids.count("in_tomb_bone_lev+0") || c.kept_out == &monster_ids) << c.option;
        EXPECT_TRUE(ids.count("crate_01_random_pos") || c.kept_out == &treasure_ids) << c.option;
        EXPECT_TRUE(ids.count("furn_de_rug_02") || c.kept_out == &clutter_ids) << c.option;
    }
}

TEST_F(Hossel2Run, IniListsReplaceTheDefaults)
{
    f.write("hossel.ini", "[files]\r\nout_bat_file go.bat\r\n\r\n[leveled_creature]\r\nmy_rat\r\n\r\n[crate]\r\nmy_box\r\n");
    ASSERT_EQ(f.run({"dun", "4", "Hold"}), 0);
    EXPECT_EQ(f.err.str(), "");
    const auto ids = ids_of(read_dungeon(f, "go.bat"));
    EXPECT_TRUE(ids.count("my_rat"));
    EXPECT_TRUE(ids.count("my_box"));
    for (const char* id : {"in_tomb_skele_lev+0", "in_tomb_bone_lev+0", "in_tomb_all_lev+0", "crate_01_random_pos"})
        EXPECT_FALSE(ids.count(id)) << id;
}

TEST_F(Hossel2Run, LongestDoorLinesBoundTheNames)
{
    // The longest load door line (95 characters and the name) and trapdoor
    // line (89 and the name) must fit in 254 with the run's longest cell name.
    const struct {
        std::vector<std::string> rest;
        std::size_t longest_base_name;
    } cases[] = {
        {{"2"}, 254 - 95 - std::string(", (-1, -1)").size()},
        {{"1", "-l", "2"}, 254 - 89 - std::string(", Level 2, (0, 0)").size()},
    };
    for (const auto& c : cases) {
        for (std::size_t n : {c.longest_base_name, c.longest_base_name + 1}) {
            f.clear();
            std::vector<std::string> args{"out", c.rest[0], std::string(n, 'c')};
            args.insert(args.end(), c.rest.begin() + 1, c.rest.end());
            EXPECT_EQ(f.run(args), n == c.longest_base_name ? 0 : 20) << n << " " << f.err.str();
        }
    }
}

} // namespace
