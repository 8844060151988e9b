// Whole penwick1 runs in-process: settings that differ from the core, and the
// doors, level links, options and ids of whole dungeons.
#include "penwick1_style.h"
#include "style_test/dungeon.h"

using namespace style_test;

namespace {

const penwick1::Penwick1Style style;

using Penwick1Run = FolderTest<penwick1::Penwick1Style>;

// Size 2 spans the cells -1 to 1 on both axes, so 9 cells on each of 2 levels give 18 lines, and
// the closing line makes 19. A stem has two hex digits for each coordinate, with -1 as FF, then
// the level less one in three digits: cell (1, 1) on level 2 is 0101001.
TEST_F(Penwick1Run, DefaultsAndStems)
{
    ASSERT_EQ(f.run({"out", "2", "Inn", "-l", "2"}), 0);
    const auto bat = crlf_lines(f.read("run_it.bat"));
    // Fatal, because the lines below index up to bat[18].
    ASSERT_EQ(bat.size(), 19u);
    EXPECT_EQ(bat[0], "ressly4 FFFF000.txt FFFF000.esp \"Inn, Level 1, (-1, -1)\"");
    EXPECT_EQ(bat[17], "ressly4 0101001.txt 0101001.esp \"Inn, Level 2, (1, 1)\"");
    EXPECT_EQ(bat[18], "mendle list.txt out.esp");
    EXPECT_EQ(penwick1::settings().pruning_draw, 5);
    f.clear();
    EXPECT_EQ(f.run({"out", "1", "Inn", "-l", "1000"}), 0);
}

// The four id sets do not overlap. An id that a placer starts to write must be added to one of
// them, or the whole-dungeon test fails on it.
const std::set<std::string> piece_ids = {
    "in_c_plain_4way",        "in_c_plain_hall_small", "in_c_plain_corner",      "in_c_plain_3way",
    "in_c_plain_endcap",      "in_c_djamb_plain_square", "in_c_door_wood_square", "ex_common_door_01",
    "in_c_plain_room_entry",  "in_c_plain_room_corner", "in_c_plain_room_side",  "in_c_plain_room_center",
    "in_c_pillar_wood",       "in_com_traptop_01"};
const std::set<std::string> clutter_ids = {
    "furn_com_tapestry_01", "furn_com_tapestry_02", "furn_com_tapestry_03", "furn_com_tapestry_04",
    "furn_com_tapestry_05", "furn_de_rug_01", "furn_de_rug_02", "light_com_chandelier_01",
    "light_de_lamp_01_177", "light_de_lamp_06_256", "light_de_lamp_02_blue_128", "light_de_lamp_03_256",
    "light_de_lamp_04_128"};
const std::set<std::string> treasure_ids = {
    "crate_01_random_pos", "com_sack_02_pos", "chest_small_02_misc01", "light_com_candle_04",
    "light_com_candle_06", "light_com_candle_07", "light_com_candle_11", "light_com_candle_13"};
const std::set<std::string> monster_ids = {"in_tomb_skele_lev+0", "in_tomb_bone_lev+0", "in_tomb_all_lev+0"};

// No crate on an up link square either, and the trapdoors' scales.
void expect_penwick_links(const Dungeon& d)
{
    for (const auto& [cell, lines] : d.cells)
        for (const Line& l : lines) {
            if (l.id != "in_com_traptop_01")
                continue;
            // Height 101 marks the up trapdoor, which has scale 1.5 in the style's table; the down
            // one at -131 has scale 1.
            EXPECT_EQ(l.scale, l.pos[2] == 101 ? "1.5" : "1") << l.text;
            // Squares lie 256 apart, so a crate within 10 of the trapdoor on both axes stands on
            // the trapdoor's own square.
            for (const Line& o : lines)
                EXPECT_FALSE(o.id == "crate_01_random_pos" && std::abs(o.pos[0] - l.pos[0]) <= 10 &&
                             std::abs(o.pos[1] - l.pos[1]) <= 10)
                    << cell << ": " << o.text;
        }
}

TEST_F(Penwick1Run, WholeDungeonsDoorsLinksAndIds)
{
    std::set<std::string> all_ids;
    // Size 3 spans the cells -2 to 2, so 25 cells on each of 3 levels give the 75. Starting at
    // level 4 makes Level 6 the last. The wrapper is needed because a fatal failure inside the
    // helper would end only the helper.
    ASSERT_NO_FATAL_FAILURE(run_whole_dungeons(f, {21u, 22u, 23u}, {"dun", "3", "Inn", "-l", "3", "-sl", "4"}, 75,
                                               {"in_com_traptop_01", 101, -131, "", "", "Level 6", monster_ids,
                                                "crate_01_random_pos", "light_com_chandelier_01",
                                                   static_cast<std::size_t>(style.settings().longest_load_door_line_without_name),
                                                   static_cast<std::size_t>(style.settings().longest_link_door_line_without_name)},
                                               all_ids, expect_penwick_links));
    expect_known_ids(all_ids, {&piece_ids, &clutter_ids, &treasure_ids, &monster_ids});
    // The check above cannot notice an id that never turns up, so these must each have been
    // written at least once.
    for (const char* id : {"in_c_door_wood_square", "in_c_pillar_wood", "ex_common_door_01",
                           "light_com_chandelier_01", "light_de_lamp_04_128", "furn_com_tapestry_05"})
        EXPECT_TRUE(all_ids.count(id)) << id;
}

// The three single ids are members of the sets passed with them: one monster, one treasure and one
// clutter id.
TEST_F(Penwick1Run, OptionsKeepTheirObjectsOut)
{
    // The other objects are still there.
    expect_options_keep_their_objects_out(f, {"dun", "4", "Inn", "-l", "2"},
                                          {treasure_ids, monster_ids, clutter_ids, "in_tomb_bone_lev+0",
                                           "crate_01_random_pos", "light_com_chandelier_01"});
}

} // namespace
