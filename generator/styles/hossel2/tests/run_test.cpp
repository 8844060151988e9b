// Whole hossel2 runs in-process: messages and settings that differ from the
// core, stems, and the doors, level links, options and ids of whole
// dungeons.
#include "hossel2_style.h"
#include "style_test/dungeon.h"

#include <set>

using namespace style_test;

namespace {

// Only the settings are read from this instance, for the line length limits of the whole-dungeon
// test. The runs themselves go through the fixture.
const hossel2::Hossel2Style style;
// What a run writes to the error stream when its folder holds no hossel.ini. It is a warning: the
// run goes on with the built-in lists and still returns 0.
const std::string missing_ini = "parse_ini: missing hossel.ini file - using defaults\n"
                                "nonfatal warning: error parsing hossel.ini file\n";

using Hossel2Run = FolderTest<hossel2::Hossel2Style>;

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

// The limit applies to the number of the last level, offset + count - 1. 99999001 + 999 is
// 100000000 and is refused, while 99999000 + 999 is exactly 99999999.
TEST_F(Hossel2Run, TheNewerFamilysLevelLimit)
{
    // The usage text and one level past the limit: generator/styles/tests.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"out", "1", "Hold", "-sl", "99999001", "-l", "1000"},
         "combined number of levels and level offset exceeds 99999999\n"},
    };
    expect_refused(f, cases);
    // 1000 levels ending at level number 99999999 are accepted; the stems
    // count the levels from 0.
    ASSERT_EQ(f.run({"out", "1", "Hold", "-sl", "99999000", "-l", "1000"}), 0) << f.err.str();
    const auto list = crlf_lines(f.read("list.txt"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list.front(), "0000000.esp");
    EXPECT_EQ(list.back(), "0000999.esp");
    // Level 999 counted from 0, so the stem ends in 999 while the cell name shows 99999000 + 999.
    EXPECT_EQ(crlf_lines(f.read("run_it.bat"))[999],
              "ressly4 0000999.txt 0000999.esp \"Hold, Level 99999999, (0, 0)\"");
}

// Size 2 covers -1 to 1 on both axes, so three levels make 9 * 3 = 27 cells and one closing mendle
// line. The levels run fastest: entry 14 is cell 4, (0, 0), at its third level. In the stem the
// coordinates are two hex digits each, -1 being FF, followed by the level in three digits.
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
    // Without -l the stem has no level digits, though -sl still puts the level into the cell name.
    // Entry 3 is (-1, 0) because x runs faster than y.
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
// These sets serve two tests: together with the piece ids they bound what a dungeon may contain,
// and one by one they name what an option has to keep out.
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
    // Size 3 spans -2 to 2, so 25 cells on each of 3 levels give the 75. The wrapper is needed
    // because a fatal failure inside the helper only leaves the helper, and the checks below would
    // go on with an incomplete id set.
    ASSERT_NO_FATAL_FAILURE(run_whole_dungeons(f, {1u, 2u, 3u}, {"dun", "3", "Hold", "-l", "3"}, 75,
                                               {"in_com_traptop_01", 102, -131, "ex_dwrv_block30", "1.5", "Level 3",
                                                monster_ids, "crate_01_random_pos", "",
                                                   static_cast<std::size_t>(style.settings().longest_load_door_line_without_name),
                                                   static_cast<std::size_t>(style.settings().longest_link_door_line_without_name)},
                                               all_ids));
    expect_known_ids(all_ids, {&piece_ids, &clutter_ids, &treasure_ids, &monster_ids});
    // The id check above passes for pieces that never turn up. These two make sure that the second
    // family and the pillars were really written in at least one of the dungeons.
    EXPECT_TRUE(all_ids.count("in_strongruin2_corr2_00"));
    EXPECT_TRUE(all_ids.count("in_stronghold_lpill00"));
}

TEST_F(Hossel2Run, OptionsKeepTheirObjectsOut)
{
    // The other objects are still there.
    expect_options_keep_their_objects_out(f, {"dun", "4", "Hold", "-l", "2"},
                                          {treasure_ids, monster_ids, clutter_ids, "in_tomb_bone_lev+0",
                                           "crate_01_random_pos", "furn_de_rug_02"});
}

// A list in the ini file takes the place of the built-in one and is not added to it, so the
// default ids must be gone as well as the new ones present. The empty error stream shows that the
// file was read without a warning.
TEST_F(Hossel2Run, IniListsReplaceTheDefaults)
{
    f.write("hossel.ini", "[files]\r\nout_bat_file go.bat\r\n\r\n[leveled_creature]\r\nmy_rat\r\n\r\n[crate]\r\nmy_box\r\n");
    ASSERT_EQ(f.run({"dun", "4", "Hold"}), 0);
    EXPECT_EQ(f.err.str(), "");
    // The dungeon is read through go.bat, so the renamed batch file is tested along with the
    // lists.
    const auto ids = ids_of(read_dungeon(f, "go.bat"));
    EXPECT_TRUE(ids.count("my_rat"));
    EXPECT_TRUE(ids.count("my_box"));
    for (const char* id : {"in_tomb_skele_lev+0", "in_tomb_bone_lev+0", "in_tomb_all_lev+0", "crate_01_random_pos"})
        EXPECT_FALSE(ids.count(id)) << id;
}

} // namespace
