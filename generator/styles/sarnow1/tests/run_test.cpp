// Whole sarnow1 runs in-process: messages, limits, stems, the ini file with
// its furniture lists, doors and level links, the option flags and the ids.

#include "core/driver.h"
#include "sarnow1_style.h"
#include "style_test/run_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using RunFolder = style_test::RunFolderTest<sarnow1::Sarnow1Style>;

// The fields of a placement line.
struct Placement {
    std::string kind, id, scale;
    int rot[3], pos[3];
    // Zero for a plain reference, which has no destination. rot and pos have no initial value and
    // may be read only after parse returned true.
    int dest_rot[3] = {}, dest_pos[3] = {};
    std::string dest;
};
// Splits a placement line by a regular expression over the whole line, then checks that a
// destination is there exactly when the kind needs one. On false, p may already be partly filled.
bool parse(const std::string& line, Placement& p)
{
    // Group 1 is the kind, 2 the id, 3 the scale, 4 to 6 the rotation and 7 to 9 the position.
    // Groups 10 to 15 hold the destination's rotation and position and 16 its cell name. The
    // expression is static so that it is compiled once, not for each line.
    static const std::regex ref(R"re(^(reference|tel_door_ref) "([^"]*)" (\S+) <(-?\d+) (-?\d+) (-?\d+)> )re"
                                R"re(<(-?\d+) (-?\d+) (-?\d+)>(?: <(-?\d+) (-?\d+) (-?\d+)> <(-?\d+) (-?\d+) (-?\d+)> "([^"]*)")?$)re");
    std::smatch m;
    if (!std::regex_match(line, m, ref))
        return false;
    p.kind = m[1];
    p.id = m[2];
    p.scale = m[3];
    for (int i = 0; i < 3; ++i) {
        p.rot[i] = std::stoi(m[4 + i]);
        p.pos[i] = std::stoi(m[7 + i]);
    }
    if (p.kind == "tel_door_ref") {
        // The destination groups sit in one optional part, so they match together or not at all,
        // and testing a single one is enough.
        if (!m[16].matched)
            return false;
        for (int i = 0; i < 3; ++i) {
            p.dest_rot[i] = std::stoi(m[10 + i]);
            p.dest_pos[i] = std::stoi(m[13 + i]);
        }
        p.dest = m[16];
    } else if (m[10].matched) {
        return false;
    }
    return true;
}

TEST_F(RunFolder, MissingIniFileWarnsTwiceAndRunsWithDefaults)
{
    // A missing ini file is not fatal: the run still returns 0 and writes its batch file, its list
    // and the four-byte seed file.
    ASSERT_EQ(run({"dun", "1", "Hall"}), 0);
    EXPECT_EQ(err.str(), "parse_ini: missing sarnow.ini file - using defaults\n"
                         "nonfatal warning: error parsing sarnow.ini file\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(read("try.bat"), "ressly4 0000.txt 0000.esp \"Hall, (0, 0)\"\r\nmendle list.txt dun.esp\r\n");
    EXPECT_EQ(read("list.txt"), "0000.esp\r\n");
    EXPECT_EQ(read("seedhold.dat").size(), 4u);
}

TEST_F(RunFolder, LevelLimitOfTheNewerFamily)
{
    // An empty file is enough to keep the missing-file warnings out of err, which is compared
    // whole below.
    write("sarnow.ini", "");
    // The last level is offset + count - 1: 99999000 + 1000 - 1 = 99999999 just fits, and an
    // offset one higher is refused with exit code 20. The stem carries the level's index from
    // zero, not the offset, so level 99999999 is in 0000999.
    ASSERT_EQ(run({"dun", "1", "Hall", "-l", "1000", "-sl", "99999000"}), 0);
    const Lines bat = lines(read("try.bat"));
    ASSERT_EQ(bat.size(), 1001u);
    EXPECT_EQ(bat[0], "ressly4 0000000.txt 0000000.esp \"Hall, Level 99999000, (0, 0)\"");
    EXPECT_EQ(bat[999], "ressly4 0000999.txt 0000999.esp \"Hall, Level 99999999, (0, 0)\"");
    EXPECT_EQ(run({"dun", "1", "Hall", "-l", "1000", "-sl", "99999001"}), 20);
    EXPECT_EQ(err.str(), "combined number of levels and level offset exceeds 99999999\n");
}

TEST_F(RunFolder, NewerStemsAndCellNames)
{
    write("sarnow.ini", "[files]\ndelete_temps\n");
    ASSERT_EQ(run({"dun", "2", "Hall", "-l", "2", "-sl", "5"}), 0);
    const Lines bat = lines(read("try.bat"));
    // Size 2 gives 3 x 3 cells, times two levels is 18 build lines. One mendle line follows, and
    // then delete_temps adds two del lines for each cell.
    ASSERT_EQ(bat.size(), 18u + 1u + 36u);
    // A stem is two hex digits for each coordinate, with -1 written as FF, and three digits for
    // the level index. The levels of one cell come before the next cell.
    EXPECT_EQ(bat[0], "ressly4 FFFF000.txt FFFF000.esp \"Hall, Level 5, (-1, -1)\"");
    EXPECT_EQ(bat[1], "ressly4 FFFF001.txt FFFF001.esp \"Hall, Level 6, (-1, -1)\"");
    EXPECT_EQ(bat[17], "ressly4 0101001.txt 0101001.esp \"Hall, Level 6, (1, 1)\"");
    EXPECT_EQ(bat[18], "mendle list.txt dun.esp");
    EXPECT_EQ(bat[19], "del FFFF000.txt");
    EXPECT_EQ(lines(read("list.txt"))[2], "00FF000.esp");
    EXPECT_TRUE(fs::exists(dir / "0001001.txt"));
}

TEST_F(RunFolder, RunsAreFixedByTheClockAndTheSeedHoldValue)
{
    ASSERT_EQ(run({"dun", "2", "Hall", "-l", "2"}), 0);
    const std::string first = read("0000000.txt") + read("0101001.txt");
    const std::string hold = read("seedhold.dat");
    // The first run left its own value in this file, so it has to be reset before the runs can be
    // compared. Four zero bytes give the same cells as the first run, for which the test wrote no
    // seed file.
    write("seedhold.dat", std::string(4, '\0'));
    ASSERT_EQ(run({"dun", "2", "Hall", "-l", "2"}), 0);
    EXPECT_EQ(read("0000000.txt") + read("0101001.txt"), first);
    EXPECT_EQ(read("seedhold.dat"), hold);
}

// Every id a sarnow1 cell may hold that does not come from an object list.
const std::set<std::string>& part_ids()
{
    // Built once by the lambda on the first call and then returned by reference, so looking up
    // each line's id does not rebuild the set.
    static const std::set<std::string> ids = [] {
        std::set<std::string> s = {
            "northmarker", "in_dwe_corr4_exp", "in_dwe_corr2_00_exp", "in_dwe_end00_exp", "light_dwe_bulb00",
            "light_dwrv_neon00", "light_dwrv_neonbroke00", "light_dwrv_neon01", "Sound_Dwemer_Ruin00",
            "Sound_Cave_Wind00", "furn_dwrv_chair00", "dwrv_barrel00", "dwrv_barrel10", "in_dwrv_hall3_00",
            "in_dwrv_hall4_01", "in_dwrv_wall10", "in_dwrv_doorjam00", "in_Lava_Blacksquare", "door_dwrv_load00",
            "in_dwe_hall00_exp", "in_dwe_hall_wall00_exp", "in_dwe_hall_enter_00", "furn_dwrv_dynamo",
            "furn_dwrv_steam_00", "furn_dwrv_tranny00", "furn_dwrv_tranny01", "furn_dwrv_table00",
            "furn_dwrv_table10", "light_com_candle_04", "light_com_candle_06", "light_com_candle_07",
            "light_com_candle_11", "light_com_candle_13", "in_dwe_pillar00_exp", "door_dwrv_loadup00",
            "door_dwrv_loaddown00", "in_dwe_pill_bk00", "dwe_pulse_Bamz"};
        // Slates 00 to 11, with a leading zero below 10, matching the roll of 12 that picks one.
        for (int i = 0; i < 12; ++i)
            s.insert("in_dwe_slate" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        return s;
    }();
    return ids;
}

// The ids are made up so that they can't be mistaken for those of a default list. [DESK] is in
// capitals while the settings spell it [desk]; if the section were not recognised, a desk from
// elsewhere would fail the id check.
const char* ini_with_lists = "[leveled_creature]\nmon_1\nmon_2\n\n[crate]\ncrate_1\n\n[bag]\nbag_1\n\n"
                             "[small_chest]\nchest_1\n\n[DESK]\ndesk_1\ndesk_2\n\n[drawers]\ndrawers_1\n";
// Says which option removes an id: -m for creature, -t for treasure, which includes desks and
// drawers. Keep it in step with the ini text, since an id missing here counts as unknown.
const std::map<std::string, std::string> list_of = {
    {"mon_1", "creature"}, {"mon_2", "creature"}, {"crate_1", "treasure"}, {"bag_1", "treasure"},
    {"chest_1", "treasure"}, {"desk_1", "treasure"}, {"desk_2", "treasure"}, {"drawers_1", "treasure"}};

// Ids kept out by -t, -m and -c.
bool treasure(const std::string& id)
{
    // count comes before at because at throws for an id that is not in the map. rfind with
    // position 0 is a test for a prefix.
    return (list_of.count(id) && list_of.at(id) == "treasure") || id.rfind("dwrv_barrel", 0) == 0 ||
           id.rfind("light_com_candle", 0) == 0;
}
bool clutter(const std::string& id)
{
    // Candles are left out of the lights here because they go with the crate heaps, which -t
    // removes and -c does not. Sound_Dwemer_Ruin00 is also absent, as it stays under every option.
    return (id.rfind("light_", 0) == 0 && id.rfind("light_com_candle", 0) != 0) || id == "dwe_pulse_Bamz" ||
           id.rfind("in_dwe_slate", 0) == 0 || id.rfind("furn_dwrv_", 0) == 0 || id == "Sound_Cave_Wind00";
}

TEST_F(RunFolder, IdsComeFromThePiecesOrTheListsAndOptionsKeepTheirObjectsOut)
{
    write("sarnow.ini", ini_with_lists);
    const std::vector<std::vector<std::string>> option_sets = {{}, {"-t"}, {"-m"}, {"-c"}, {"-t", "-m", "-c"}};
    for (const auto& options : option_sets) {
        std::vector<std::string> args = {"dun", "3", "Hall", "-l", "2"};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(run(args), 0);
        EXPECT_EQ(err.str(), "");
        const bool t = std::count(options.begin(), options.end(), "-t") > 0;
        const bool m = std::count(options.begin(), options.end(), "-m") > 0;
        const bool c = std::count(options.begin(), options.end(), "-c") > 0;
        // Counts ids over the whole run. Reading an id that never came up inserts a zero, so the
        // sums below need no lookup first.
        std::map<std::string, int> seen;
        for (const auto& cell : cells())
            for (const std::string& line : cell.lines) {
                if (line.empty())
                    continue;
                Placement p;
                ASSERT_TRUE(parse(line, p)) << line;
                ++seen[p.id];
                EXPECT_TRUE(part_ids().count(p.id) || list_of.count(p.id)) << p.id;
                if (t) {
                    EXPECT_FALSE(treasure(p.id)) << p.id;
                }
                if (m) {
                    // An id that comes from no list compares as an empty string and passes.
                    EXPECT_NE(list_of.count(p.id) ? list_of.at(p.id) : "", "creature") << p.id;
                }
                if (c) {
                    EXPECT_FALSE(clutter(p.id)) << p.id;
                }
            }
        // The whole dungeon shows what the options would have removed.
        if (!t) {
            // These counts keep the checks above from passing emptily: without the option its
            // objects must really turn up in a dungeon of this size.
            EXPECT_TRUE(seen["crate_1"] > 0 && seen["desk_1"] + seen["desk_2"] + seen["drawers_1"] > 0);
        }
        if (!m) {
            EXPECT_GT(seen["mon_1"] + seen["mon_2"], 0);
        }
        if (!c) {
            EXPECT_TRUE(seen["dwe_pulse_Bamz"] > 0 && seen["light_dwe_bulb00"] > 0 &&
                        seen["in_dwe_slate00"] + seen["in_dwe_slate05"] + seen["in_dwe_slate11"] > 0);
        }
        // Not tied to an option, so the ruin sound and the pillars must be there in all five runs.
        EXPECT_GT(seen["Sound_Dwemer_Ruin00"], 0);
        EXPECT_GT(seen["in_dwe_pillar00_exp"], 0);
    }
}

TEST_F(RunFolder, WithoutAnIniFileTheDefaultListsFurnishTheDungeon)
{
    std::map<std::string, std::string> default_of;
    for (const core::ListSection& section : sarnow1::settings().lists)
        for (const std::string& id : section.defaults)
            default_of[id] = section.header;
    ASSERT_EQ(run({"dun", "3", "Hall", "-l", "2"}), 0);
    std::set<std::string> lists_seen;
    for (const auto& cell : cells())
        for (const std::string& line : cell.lines) {
            Placement p;
            // Lines that don't parse are skipped here, since the test above already fails on them.
            // Fixed parts are skipped too, which leaves only ids that must come from a list.
            if (line.empty() || !parse(line, p) || part_ids().count(p.id))
                continue;
            ASSERT_TRUE(default_of.count(p.id)) << p.id;
            lists_seen.insert(default_of[p.id]);
        }
    // Equality works both ways: each of the six lists has to furnish something, and no other list
    // may.
    EXPECT_EQ(lists_seen, (std::set<std::string>{"[leveled_creature]", "[crate]", "[bag]", "[small_chest]",
                                                 "[desk]", "[drawers]"}));
}

TEST_F(RunFolder, EveryDoorLeadsToACellOfTheRunAndBackAndLevelLinksPairUp)
{
    const auto& s = sarnow1::settings();
    // Three clock values give three runs to check. clock_value has to be set before run.
    for (std::uint32_t clock : {1700000000u, 1700000001u, 1700000002u}) {
        clock_value = clock;
        ASSERT_EQ(run({"dun", "3", "Hall", "-l", "4", "-sl", "3"}), 0);
        const auto all = cells();
        // Size 3 gives 5 x 5 cells on each of the four levels.
        ASSERT_EQ(all.size(), 25u * 4u);
        std::set<std::string> names;
        for (const auto& cell : all)
            names.insert(cell.name);
        struct Door {
            std::string from;
            Placement p;
        };
        std::vector<Door> doors;
        // Holds every (from, to) pair, so the way back can be looked up once all cells have been
        // read; a door may lead to a cell that comes later.
        std::multiset<std::pair<std::string, std::string>> ways;
        for (const auto& cell : all)
            for (const std::string& line : cell.lines) {
                Placement p;
                if (line.rfind("tel_door_ref", 0) != 0)
                    continue;
                ASSERT_TRUE(parse(line, p)) << line;
                // Only the name is taken off and its quotes still count, just as the sample lines
                // of the settings test end in an empty pair of quotes.
                const std::size_t without_name = line.size() - p.dest.size();
                const int bound = p.id == "door_dwrv_load00" ? s.longest_load_door_line_without_name
                                                             : s.longest_link_door_line_without_name;
                EXPECT_LE(without_name, static_cast<std::size_t>(bound)) << line;
                EXPECT_TRUE(names.count(p.dest)) << cell.name << " -> " << p.dest;
                doors.push_back({cell.name, p});
                ways.insert({cell.name, p.dest});
            }
        int down_links = 0;
        for (const Door& d : doors) {
            EXPECT_TRUE(ways.count({d.p.dest, d.from})) << "no door back from " << d.p.dest << " to " << d.from;
            if (d.p.id != "door_dwrv_loaddown00")
                continue;
            ++down_links;
            // The up door below stands on the same square and each arrives
            // beside the other.
            const auto up = std::find_if(doors.begin(), doors.end(), [&](const Door& u) {
                return u.from == d.p.dest && u.p.id == "door_dwrv_loadup00";
            });
            // Stops the test before the iterator is dereferenced when the cell below has no up
            // door.
            ASSERT_NE(up, doors.end()) << d.from;
            EXPECT_EQ(up->p.dest, d.from);
            EXPECT_EQ(up->p.pos[0], d.p.pos[0]);
            EXPECT_EQ(up->p.pos[1], d.p.pos[1]);
            EXPECT_EQ(d.p.dest_pos[0], d.p.pos[0]);
            EXPECT_EQ(d.p.dest_pos[1], d.p.pos[1]);
            EXPECT_EQ(d.p.dest_pos[2], 160);
            EXPECT_EQ(up->p.dest_pos[2], 128);
        }
        // The centre cell links every level to the next.
        EXPECT_GE(down_links, 3);
        // The loop above starts from the down doors, so an up door without a partner would pass
        // it; this one checks from the other side.
        for (const Door& d : doors)
            if (d.p.id == "door_dwrv_loadup00") {
                EXPECT_TRUE(std::any_of(doors.begin(), doors.end(), [&](const Door& down) {
                    return down.from == d.p.dest && down.p.id == "door_dwrv_loaddown00";
                }));
            }
    }
}

TEST(Settings, LongestDoorLinesAreTheOnesTheStyleCanWrite)
{
    // Widest numbers: the west load door; a link on square (9, 9) arriving
    // turned by 270.
    const std::string load =
        "tel_door_ref \"door_dwrv_load00\" 1 <0 0 270> <-1568 -5120 112> <0 0 270> <11520 -5120 128> \"\"";
    // Two characters longer than the down line: 180 and 240 add two each over 0 and 8, while the
    // id loadup00 is two shorter than loaddown00.
    const std::string up =
        "tel_door_ref \"door_dwrv_loadup00\" 1 <0 180 0> <9216 -9216 240> <0 0 270> <9216 -9216 128> \"\"";
    const std::string down =
        "tel_door_ref \"door_dwrv_loaddown00\" 1 <0 0 0> <9216 -9216 8> <0 0 270> <9216 -9216 160> \"\"";
    // The west door is the longest of the four. Its two 270 turns and four numbers of five
    // characters make it two characters longer than the east and south doors.
    EXPECT_EQ(sarnow1::settings().longest_load_door_line_without_name, static_cast<int>(load.size()));
    // The larger of the two is taken because the settings keep one bound for both kinds of link
    // door.
    EXPECT_EQ(sarnow1::settings().longest_link_door_line_without_name,
              static_cast<int>(std::max(up.size(), down.size())));
}

} // namespace
