// Whole ostrel1 runs in-process: settings that differ from the core, and the
// doors, level links, options and ids of whole dungeons.
#include "ostrel1_style.h"
#include "style_test/dungeon.h"

using namespace style_test;

namespace {

const ostrel1::Ostrel1Style style;

using Ostrel1Run = FolderTest<ostrel1::Ostrel1Style>;

// Size 2 means cells -1 to 1 on both axes: 9 cells times 2 levels give 18 lines, and the closing
// line makes 19. A stem is x and y as two hex digits each, then the level counted from 0 in three
// digits, so cell (-1, -1) on level 1 is FFFF000.
TEST_F(Ostrel1Run, DefaultsAndStems)
{
    ASSERT_EQ(f.run({"out", "2", "Hall", "-l", "2"}), 0);
    EXPECT_EQ(f.out.str(), "");
    const auto bat = crlf_lines(f.read("run_it.bat"));
    ASSERT_EQ(bat.size(), 19u);
    EXPECT_EQ(bat[0], "ressly4 FFFF000.txt FFFF000.esp \"Hall, Level 1, (-1, -1)\"");
    EXPECT_EQ(bat[1], "ressly4 FFFF001.txt FFFF001.esp \"Hall, Level 2, (-1, -1)\"");
    EXPECT_EQ(bat[17], "ressly4 0101001.txt 0101001.esp \"Hall, Level 2, (1, 1)\"");
    EXPECT_EQ(bat[18], "mendle list.txt out.esp");
    EXPECT_EQ(crlf_lines(f.read("list.txt")).front(), "FFFF000.esp");
    f.clear();
    ASSERT_EQ(f.run({"out", "1", "Hall", "-l", "1000"}), 0);
    // Level 1000 becomes 999, the largest number three digits hold.
    EXPECT_EQ(crlf_lines(f.read("run_it.bat"))[999], "ressly4 0000999.txt 0000999.esp \"Hall, Level 1000, (0, 0)\"");
}

const std::set<std::string> piece_ids = {
    "in_MH_4way_01",         "in_MH_hall_01",       "in_MH_corner_01",     "in_MH_3way_01",
    "in_MH_wall_01",         "in_MH_doorjamb_02",   "In_MH_door_02",       "in_MH_int_entrance_01",
    "in_MH_int_corner_01",   "in_MH_int_wall_01",   "in_MH_int_corner_02", "in_MH_int_center_01",
    "in_MH_int_corner_03",   "Ex_MH_sewer_trapdoor_01"};
const std::set<std::string> clutter_ids = {
    "furn_com_tapestry_01", "furn_com_tapestry_02", "furn_com_tapestry_03", "furn_com_tapestry_04",
    "furn_com_tapestry_05", "furn_de_rug_01", "furn_de_rug_02", "light_com_chandelier_01",
    "light_de_lamp_01_177", "light_de_lamp_06_256", "light_de_lamp_02_blue_128", "light_de_lamp_03_256",
    "light_de_lamp_04_128"};
const std::set<std::string> treasure_ids = {
    "crate_01_random_pos", "com_sack_02_pos", "chest_small_02_misc01", "light_com_candle_04",
    "light_com_candle_06", "light_com_candle_07", "light_com_candle_11", "light_com_candle_13"};
const std::set<std::string> monster_ids = {"in_tomb_skele_lev+0", "in_tomb_bone_lev+0", "in_tomb_all_lev+0"};

// Runs whole dungeons and gathers their ids. Size 3 gives 5 by 5 cells, which times 3 levels is
// the expected 75; with levels starting at 4, the last is 4 + 3 - 1 = 6.
TEST_F(Ostrel1Run, WholeDungeonsDoorsLinksAndIds)
{
    std::set<std::string> all_ids;
    // Candles, sacks and small chests have scale 0.8, all other objects 1. The chandelier's height
    // of 100 is the one Ostrel1Pieces passes to its base.
    auto scales_and_heights = [](const Dungeon& d) {
        for (const auto& [cell, lines] : d.cells)
            for (const Line& l : lines) {
                EXPECT_EQ(l.scale, l.id.rfind("light_com_candle", 0) == 0 || l.id == "com_sack_02_pos" ||
                                           l.id == "chest_small_02_misc01"
                                       ? "0.8"
                                       : "1")
                    << l.text;
                if (l.id == "light_com_chandelier_01") {
                    EXPECT_EQ(l.pos[2], 100) << l.text;
                }
            }
    };
    ASSERT_NO_FATAL_FAILURE(run_whole_dungeons(f, {11u, 12u, 13u}, {"dun", "3", "Hall", "-l", "3", "-sl", "4"}, 75,
                                               {"Ex_MH_sewer_trapdoor_01", 128, -128, "", "", "Level 6", monster_ids,
                                                "crate_01_random_pos", "light_com_chandelier_01",
                                                   static_cast<std::size_t>(style.settings().longest_load_door_line_without_name),
                                                   static_cast<std::size_t>(style.settings().longest_link_door_line_without_name)},
                                               all_ids, scales_and_heights));
    expect_known_ids(all_ids, {&piece_ids, &clutter_ids, &treasure_ids, &monster_ids});
    // The check above rejects unknown ids; this one demands that each piece turned up in at least
    // one of the runs.
    for (const auto& id : piece_ids)
        EXPECT_TRUE(all_ids.count(id)) << id;
}

// The headings mix upper and lower case, as in [Leveled_Creature] and [BAG], and still have to
// reach their lists.
TEST_F(Ostrel1Run, IdsComeFromTheIniLists)
{
    f.write("ostrel.ini", "[Leveled_Creature]\r\nmy_mon\r\n\r\n[crate]\r\nmy_crate\r\n\r\n[BAG]\r\nmy_bag\r\n\r\n"
                          "[small_chest]\r\nmy_chest\r\n");
    ASSERT_EQ(f.run({"dun", "4", "Hall"}), 0);
    EXPECT_EQ(f.err.str(), "");
    const auto ids = ids_of(read_dungeon(f, "run_it.bat"));
    // Only these two ids must occur; my_bag and my_chest are merely allowed below.
    for (const char* id : {"my_mon", "my_crate"})
        EXPECT_TRUE(ids.count(id)) << id;
    // The default monster and crate ids stay out of this set, so one of them turning up beside the
    // ini's ids fails the test. The candles are added by name because the ini gives no list for
    // them.
    std::set<std::string> allowed = piece_ids;
    allowed.insert(clutter_ids.begin(), clutter_ids.end());
    allowed.insert({"my_mon", "my_crate", "my_bag", "my_chest", "light_com_candle_04", "light_com_candle_06",
                    "light_com_candle_07", "light_com_candle_11", "light_com_candle_13"});
    for (const auto& id : ids)
        EXPECT_TRUE(allowed.count(id)) << id;
}

// The id sets go in as treasure, monsters, clutter, but the single ids after them start with the
// monster, then the crate and the chandelier.
TEST_F(Ostrel1Run, OptionsKeepTheirObjectsOut)
{
    // The other objects are still there.
    expect_options_keep_their_objects_out(f, {"dun", "4", "Hall", "-l", "2"},
                                          {treasure_ids, monster_ids, clutter_ids, "in_tomb_bone_lev+0",
                                           "crate_01_random_pos", "light_com_chandelier_01"});
}

} // namespace
