// Whole ravlin7 runs in-process: settings that differ from the core, and the
// doors, level links, options and ids of whole dungeons.
#include "ravlin7_style.h"
#include "style_test/dungeon.h"

using namespace style_test;

namespace {

const ravlin7::Ravlin7Style style;

using Ravlin7Run = FolderTest<ravlin7::Ravlin7Style>;

TEST_F(Ravlin7Run, DefaultsAndStems)
{
    ASSERT_EQ(f.run({"out", "2", "Hall", "-l", "2"}), 0);
    const auto bat = crlf_lines(f.read("run_it.bat"));
    // Size 2 covers cells -1 to 1 in both directions: 9 cells on each of 2 levels give 18 lines,
    // and the closing list command is the 19th.
    ASSERT_EQ(bat.size(), 19u);
    // A stem holds the two cell coordinates as two hex digits each, then the level counted from 0
    // in three digits: (-1, -1) on Level 1 gives FF, FF and 000.
    EXPECT_EQ(bat[0], "ressly4 FFFF000.txt FFFF000.esp \"Hall, Level 1, (-1, -1)\"");
    EXPECT_EQ(bat[17], "ressly4 0101001.txt 0101001.esp \"Hall, Level 2, (1, 1)\"");
    EXPECT_EQ(bat[18], "mendle list.txt out.esp");
}

const std::set<std::string> piece_ids = {
    "in_impsmall_4way_01",   "in_impsmall_hall_01",     "in_impsmall_hall_02",     "in_impsmall_corner_01",
    "in_impsmall_3way_01",   "in_impsmall_endcap_01",   "in_impsmall_doorjam_01",  "in_impsmall_loaddoor_01",
    "in_impsmall_door_01",   "in_impsmall_r_entr_01",   "in_impsmall_r_corner_01", "in_impsmall_r_3way_01",
    "in_impsmall_r_corner_02", "in_impsmall_r_center_01", "in_impsmall_r_pillar_01", "in_com_traptop_01"};
// Used by two tests: as ids a whole dungeon may contain, and as the clutter set for the options
// test.
const std::set<std::string> clutter_ids = {
    "furn_com_tapestry_01", "furn_com_tapestry_02", "furn_com_tapestry_03", "furn_com_tapestry_04",
    "furn_com_tapestry_05", "furn_de_rug_01", "furn_de_rug_02", "light_com_chandelier_01",
    "light_de_lamp_01_177", "light_de_lamp_06_256", "light_de_lamp_02_blue_128", "light_de_lamp_03_256",
    "light_de_lamp_04_128"};
const std::set<std::string> treasure_ids = {
    "crate_01_random_pos", "com_sack_02_pos", "chest_small_02_misc01", "light_com_candle_04",
    "light_com_candle_06", "light_com_candle_07", "light_com_candle_11", "light_com_candle_13"};
const std::set<std::string> monster_ids = {"in_tomb_skele_lev+0", "in_tomb_bone_lev+0", "in_tomb_all_lev+0"};

TEST_F(Ravlin7Run, WholeDungeonsDoorsLinksAndIds)
{
    std::set<std::string> all_ids;
    // Size 3 covers 5 by 5 cells, and three levels of 25 make the 75 expected here; counted from
    // 4, the last level is Level 6. The macro is needed because a fatal assertion inside a helper
    // leaves just the helper, and the test would run on with incomplete ids.
    ASSERT_NO_FATAL_FAILURE(run_whole_dungeons(f, {11u, 12u, 13u}, {"dun", "3", "Hall", "-l", "3", "-sl", "4"}, 75,
                                               {"in_com_traptop_01", 110, -131, "", "", "Level 6", monster_ids,
                                                "crate_01_random_pos", "light_com_chandelier_01",
                                                static_cast<std::size_t>(style.settings().longest_load_door_line_without_name),
                                                static_cast<std::size_t>(style.settings().longest_link_door_line_without_name)},
                                               all_ids));
    expect_known_ids(all_ids, {&piece_ids, &clutter_ids, &treasure_ids, &monster_ids});
    // These ids depend on draws or on the room layout, so they are checked by name to show that
    // the three seeds really reach them.
    for (const char* id : {"in_impsmall_door_01", "in_impsmall_r_pillar_01", "in_impsmall_hall_02",
                           "light_com_chandelier_01"})
        EXPECT_TRUE(all_ids.count(id)) << id;
}

// The three id sets for treasure, monsters and clutter are followed by one sample id from each,
// though in the order monster, treasure, clutter.
TEST_F(Ravlin7Run, OptionsKeepTheirObjectsOut)
{
    // The other objects are still there.
    expect_options_keep_their_objects_out(f, {"dun", "4", "Hall", "-l", "2"},
                                          {treasure_ids, monster_ids, clutter_ids, "in_tomb_bone_lev+0",
                                           "crate_01_random_pos", "light_com_chandelier_01"});
}

} // namespace
