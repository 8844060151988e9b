// Whole ravlin7 runs in-process: messages and settings that differ from the
// core, and the doors, level links, options and ids of whole dungeons.
#include "style_test/dungeon.h"
#include "ravlin7_style.h"

using namespace style_test;

namespace {

const ravlin7::Ravlin7Style style;

struct Ravlin7Run : ::testing::Test {
    Folder f{style, "ravlin7"};
};

TEST_F(Ravlin7Run, MessagesDefaultsAndStems)
{
    ASSERT_EQ(f.run({"out", "2", "Hall", "-l", "2"}), 0);
    EXPECT_EQ(f.err.str(), "parse_ini: missing ravlin.ini file - using defaults\n"
                           "nonfatal warning: error parsing ravlin.ini file\n");
    const auto bat = crlf_lines(f.read("run_it.bat"));
    ASSERT_EQ(bat.size(), 19u);
    EXPECT_EQ(bat[0], "ressly4 FFFF000.txt FFFF000.esp \"Hall, Level 1, (-1, -1)\"");
    EXPECT_EQ(bat[17], "ressly4 0101001.txt 0101001.esp \"Hall, Level 2, (1, 1)\"");
    EXPECT_EQ(bat[18], "mendle list.txt out.esp");

    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"out"},
         "Ravlin by Ferrow\nUsage: ravlin7 <base outfile name> <size> <base cell name> [-t] [-m] [-c] [-nt] [-l #] "
         "[-sl #]\n-t is no treasure, -m is no monsters, -c is no clutter (including lights), -nt is no twistyness, "
         "-l and a number specifies number of vertical levels, -sl and a number specifies the starting level.\n"},
        {{"out", "1", "Hall", "-L", "1001"}, "too many levels.  1000 is the upper limit\n"},
    };
    for (const auto& c : cases) {
        f.clear();
        EXPECT_EQ(f.run(c.args), 20);
        EXPECT_EQ(f.err.str(), c.err);
        EXPECT_TRUE(f.files().empty());
    }
}

const std::set<std::string> piece_ids = {
    "in_impsmall_4way_01",   "in_impsmall_hall_01",     "in_impsmall_hall_02",     "in_impsmall_corner_01",
    "in_impsmall_3way_01",   "in_impsmall_endcap_01",   "in_impsmall_doorjam_01",  "in_impsmall_loaddoor_01",
    "in_impsmall_door_01",   "in_impsmall_r_entr_01",   "in_impsmall_r_corner_01", "in_impsmall_r_3way_01",
    "in_impsmall_r_corner_02", "in_impsmall_r_center_01", "in_impsmall_r_pillar_01", "in_com_traptop_01"};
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
    for (std::uint32_t clock : {11u, 12u, 13u}) {
        f.clear();
        f.clock_value = clock;
        ASSERT_EQ(f.run({"dun", "3", "Hall", "-l", "3", "-sl", "4"}), 0);
        const Dungeon d = read_dungeon(f, "run_it.bat");
        ASSERT_EQ(d.cells.size(), 75u);
        expect_doors_pair_up(d);
        expect_linked_dungeon(d, {"in_com_traptop_01", 110, -131, "", "", "Level 6", monster_ids,
                                  "crate_01_random_pos", "light_com_chandelier_01",
                                  static_cast<std::size_t>(style.settings().longest_load_door_line_without_name),
                                  static_cast<std::size_t>(style.settings().longest_link_door_line_without_name)});
        for (const auto& id : ids_of(d))
            all_ids.insert(id);
    }
    std::set<std::string> allowed = piece_ids;
    for (const auto* set : {&clutter_ids, &treasure_ids, &monster_ids})
        allowed.insert(set->begin(), set->end());
    for (const auto& id : all_ids)
        EXPECT_TRUE(allowed.count(id)) << id;
    for (const char* id : {"in_impsmall_door_01", "in_impsmall_r_pillar_01", "in_impsmall_hall_02",
                           "light_com_chandelier_01"})
        EXPECT_TRUE(all_ids.count(id)) << id;
}

TEST_F(Ravlin7Run, OptionsKeepTheirObjectsOut)
{
    const struct {
        const char* option;
        const std::set<std::string>* kept_out;
    } cases[] = {{"-t", &treasure_ids}, {"-m", &monster_ids}, {"-c", &clutter_ids}};
    for (const auto& c : cases) {
        f.clear();
        ASSERT_EQ(f.run({"dun", "4", "Hall", "-l", "2", c.option}), 0);
        const auto ids = ids_of(read_dungeon(f, "run_it.bat"));
        for (const auto& id : *c.kept_out)
            EXPECT_FALSE(ids.count(id)) << c.option << " " << id;
        EXPECT_TRUE(ids.count("in_tomb_bone_lev+0") || c.kept_out == &monster_ids) << c.option;
        EXPECT_TRUE(ids.count("crate_01_random_pos") || c.kept_out == &treasure_ids) << c.option;
        EXPECT_TRUE(ids.count("light_com_chandelier_01") || c.kept_out == &clutter_ids) << c.option;
    }
}

TEST_F(Ravlin7Run, LongestDoorLinesBoundTheNames)
{
    // The longest load door line (92 characters and the name) and trapdoor
    // line (89 and the name) must fit in 254 with the run's longest cell name.
    const struct {
        std::vector<std::string> rest;
        std::size_t longest_base_name;
    } cases[] = {
        {{"2"}, 254 - 92 - std::string(", (-1, -1)").size()},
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
