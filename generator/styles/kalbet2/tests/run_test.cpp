// Whole kalbet2 runs in a folder of their own: settings and messages, the
// ini sections, and properties of generated dungeons.
#include "fixture.h"

#include <map>
#include <set>

using namespace kalbet2_test;

namespace {

const std::string missing_ini = "parse_ini: missing kalbet.ini file - using defaults\n"
                                "warning: error parsing kalbet.ini file\n";

// Returns the first quoted text at or after from, which on a reference line is the object id.
// Without a quote, a is npos and a + 1 wraps to 0, so the whole line comes back. An unexpected
// line therefore shows up in the sets below instead of vanishing.
std::string quoted(const std::string& line, std::size_t from = 0)
{
    const std::size_t a = line.find('"', from);
    const std::size_t b = line.find('"', a + 1);
    return line.substr(a + 1, b - a - 1);
}

// The destination cell of a door teleport line: its last quoted text.
std::string destination(const std::string& line)
{
    // The last character must be the closing quote, so the search for the opening one starts just
    // before it. Callers check with is_tel_door first, as a plain reference has no name at its
    // end.
    const std::size_t end = line.size() - 1;
    const std::size_t start = line.rfind('"', end - 1) + 1;
    return line.substr(start, end - start);
}

bool is_tel_door(const std::string& line)
{
    return line.rfind("tel_door_ref ", 0) == 0;
}

// All ids the style itself may write, creatures excepted. The tests treat any other id as a
// creature or as an error, so a new piece has to be added here too.
const std::set<std::string> piece_ids = {
    "northmarker", "in_dwrv_corr1_00", "in_dwrv_corr3_01", "in_dwrv_corr2_00", "in_dwrv_corr4_04",
    "in_dwrv_corr2_03", "in_dwrv_corr3_02", "in_dwrv_corr4_02", "in_dwrv_corr4_01", "in_dwrv_corr4_03",
    "in_dwrv_corr2_04", "in_dwrv_corr2_02", "in_dwrv_doorjam00", "door_dwrv_inner00", "door_dwrv_load00",
    "door_dwrv_loaddown00", "light_dwrv_neonbroke00", "light_dwrv_neon00", "light_dwrv_neon01",
    "Sound_Dwemer_Ruin00", "furn_dwrv_beltdrive", "furn_dwrv_steam_00", "furn_dwrv_dynamo", "ex_dwrv_header00",
    "furn_dwrv_stove00", "furn_dwrv_stove10", "dwrv_cabinet10", "dwrv_closet00", "dwrv_closet00_arms",
    "dwrv_desk00", "dwrv_barrel00_empty", "dwrv_barrel10_empty", "dwrv_barrel00", "dwrv_barrel10",
    "in_dwrv_wall00", "in_dwrv_wall10"};

} // namespace

TEST_F(RunFolder, OneCellWithoutAnIniFile)
{
    // Size 1 is the single cell (0, 0). The missing ini file gives two messages but is no failure,
    // and the run returns 0.
    ASSERT_EQ(run({"out", "1", "Ruin"}), 0);
    EXPECT_EQ(err.str(), missing_ini);
    EXPECT_EQ(read("try.bat"), "ressly4 out000_000.txt out000_000.esp \"Ruin, (0, 0)\"\r\n"
                               "mendle list.txt out.esp\r\n");
    EXPECT_EQ(read("list.txt"), "out000_000.esp\r\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"list.txt", "out000_000.txt", "seedhold.dat", "try.bat"}));
    const auto lines = split_lines(read("out000_000.txt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "reference \"northmarker\" 1 <0 0 0> <0 0 0>");
    for (const std::string& l : lines)
        EXPECT_FALSE(is_tel_door(l)) << l; // no neighbour, no level
}

TEST_F(RunFolder, OlderStemsAndTheJoinerLineMessage)
{
    ASSERT_EQ(run({"dun", "2", "Ruin", "-l", "2", "-sl", "7"}), 0);
    const auto list = split_lines(read("list.txt"));
    // Size 2 spans -1 to 1 on both axes, so 9 cells on 2 levels make 18 entries. The levels of one
    // cell follow each other, and the number in the stem starts at the -sl value and rises by one
    // per level: 7, then 8. A negative coordinate is written with an n, as in n01.
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(list[0], "dunn01_n01_00000007.esp");
    EXPECT_EQ(list[1], "dunn01_n01_00000008.esp");
    EXPECT_EQ(list[17], "dun001_001_00000008.esp");
    // The text is compared directly, since this run does not make the write fail.
    EXPECT_EQ(kalbet2::settings().joiner_line_error, "error writing mendle line to bat file\n");
}

TEST_F(RunFolder, IniSectionsOfKalbet)
{
    // Section names are matched without regard to case, as [DESK] and [Leveled_Creature] show. The
    // desk, cabinet and closet sections are accepted without a message, but their entries do not
    // reach the output. An unknown section is reported and skipped.
    write("kalbet.ini", "[files]\r\nout_bat_file go.bat\r\n\r\n[Leveled_Creature]\r\nmy_mon\r\n\r\n"
                        "[DESK]\r\nmy_desk\r\n\r\n[cabinet]\r\nmy_cabinet\r\n\r\n[closet]\r\nmy_closet\r\n\r\n"
                        "[crate]\r\n");
    ASSERT_EQ(run({"out", "3", "Ruin"}), 0);
    EXPECT_EQ(err.str(), "possible parse error - ignoring \"[crate]\"\n");
    ASSERT_FALSE(read("go.bat").empty());
    std::set<std::string> creatures;
    for (const auto& cell : cells("go.bat"))
        for (const std::string& l : cell.lines) {
            EXPECT_EQ(l.find("my_desk"), std::string::npos);
            EXPECT_EQ(l.find("my_cabinet"), std::string::npos);
            EXPECT_EQ(l.find("my_closet"), std::string::npos);
            if (!l.empty() && !piece_ids.count(quoted(l)))
                creatures.insert(quoted(l));
        }
    // Equality proves two things: the ini list replaces the default creature, and at least one
    // creature was placed, as an empty set would fail too.
    EXPECT_EQ(creatures, std::set<std::string>{"my_mon"});
}

TEST_F(RunFolder, DoorsLeadToCellsOfTheRunAndBackAndTrapdoorsPairUp)
{
    const auto& s = kalbet2::settings();
    for (std::uint32_t clock : {1700000000u, 1700000001u, 1700000002u}) {
        clock_value = clock;
        ASSERT_EQ(run({"dun", "3", "Ruin", "-l", "3"}), 0);
        const auto all = cells();
        // Size 3 spans -2 to 2, so 5 * 5 cells on 3 levels make 75.
        ASSERT_EQ(all.size(), 75u);
        std::set<std::string> names;
        for (const auto& c : all)
            names.insert(c.name);

        std::multiset<std::pair<std::string, std::string>> ways;
        // Trapdoors by (cell, destination): the position triple.
        std::map<std::pair<std::string, std::string>, std::string> downs, ups;
        for (const auto& c : all)
            for (const std::string& l : c.lines) {
                if (!is_tel_door(l))
                    continue;
                const std::string dest = destination(l);
                EXPECT_TRUE(names.count(dest)) << c.name << " -> " << dest;
                ways.insert({c.name, dest});
                const std::size_t without_name = l.size() - dest.size();
                const std::string id = quoted(l);
                // The position is the second bracket group. The slice starts at its opening
                // bracket and stops before the closing one, so <0 0 270> <-576 -1920 -32> gives
                // "<-576 -1920 -32". The next line cuts z off, because a pair of trapdoors is
                // matched by its square and not by its height.
                const std::string pos = l.substr(l.find('>') + 2, l.find('>', l.find('>') + 1) - l.find('>') - 2);
                const std::string xy = pos.substr(0, pos.rfind(' '));
                if (id == "door_dwrv_load00") {
                    EXPECT_LE(without_name, static_cast<std::size_t>(s.longest_load_door_line_without_name)) << l;
                } else {
                    ASSERT_EQ(id, "door_dwrv_loaddown00") << l;
                    EXPECT_LE(without_name, static_cast<std::size_t>(s.longest_link_door_line_without_name)) << l;
                    // Both trapdoors share one id, so scale and rotation tell them apart: the way
                    // down has scale 0.7 and no tilt, the way up has scale 1 and is turned over by
                    // 180.
                    const bool down = l.find(" 0.7 <0 0 ") != std::string::npos;
                    EXPECT_TRUE(down || l.find(" 1 <0 180 ") != std::string::npos) << l;
                    (down ? downs : ups)[{c.name, dest}] = xy;
                }
            }
        for (const auto& [from, to] : ways)
            EXPECT_TRUE(ways.count({to, from})) << "no door back from " << to << " to " << from;
        // Each down trapdoor has an up trapdoor on the same square below.
        EXPECT_EQ(downs.size(), ups.size());
        // The key is (cell, destination), so the matching trapdoor sits under the swapped pair.
        // With equal sizes checked before, finding every down trapdoor's partner leaves no up
        // trapdoor without one.
        for (const auto& [key, xy] : downs) {
            const auto up = ups.find({key.second, key.first});
            ASSERT_NE(up, ups.end()) << key.first;
            EXPECT_EQ(up->second, xy) << key.first;
        }
        // The centre cell always links down.
        EXPECT_TRUE(downs.count({"Ruin, Level 1, (0, 0)", "Ruin, Level 2, (0, 0)"}));
        EXPECT_TRUE(downs.count({"Ruin, Level 2, (0, 0)", "Ruin, Level 3, (0, 0)"}));
    }
}

TEST_F(RunFolder, OptionFlagsKeepTheirObjectsOutOfWholeDungeons)
{
    const std::set<std::string> treasure = {"dwrv_cabinet10", "dwrv_closet00", "dwrv_closet00_arms", "dwrv_desk00",
                                            "dwrv_barrel00_empty", "dwrv_barrel10_empty", "dwrv_barrel00",
                                            "dwrv_barrel10"};
    // in_dwrv_wall10 is listed but in_dwrv_wall00 is not: the wonky room squares also use
    // in_dwrv_wall00, so finding it would not prove that a column was placed.
    const std::set<std::string> clutter = {"light_dwrv_neonbroke00", "light_dwrv_neon00", "light_dwrv_neon01",
                                           "Sound_Dwemer_Ruin00", "ex_dwrv_header00", "furn_dwrv_stove00",
                                           "furn_dwrv_stove10", "furn_dwrv_beltdrive", "furn_dwrv_steam_00",
                                           "furn_dwrv_dynamo", "in_dwrv_wall10"};
    // No ini file is written in this test, so this is the default creature.
    const std::set<std::string> creatures = {"in_dwe_all_lev+0"};
    const struct {
        const char* option;
        const std::set<std::string>* kept_out;
    } cases[] = {{"-t", &treasure}, {"-c", &clutter}, {"-m", &creatures}};
    // Without options every kind shows up somewhere, so its absence below
    // means something.
    ASSERT_EQ(run({"dun", "4", "Ruin", "-l", "2"}), 0);
    std::set<std::string> seen;
    for (const auto& c : cells())
        for (const std::string& l : c.lines)
            if (!l.empty()) {
                // Any id in neither set fails here, which keeps piece_ids complete for this run.
                EXPECT_TRUE(piece_ids.count(quoted(l)) || creatures.count(quoted(l))) << l;
                seen.insert(quoted(l));
            }
    for (const auto& c : cases)
        for (const std::string& id : *c.kept_out)
            EXPECT_TRUE(seen.count(id)) << id;

    for (const auto& c : cases) {
        ASSERT_EQ(run({"dun", "4", "Ruin", "-l", "2", c.option}), 0);
        for (const auto& cell : cells())
            for (const std::string& l : cell.lines)
                if (!l.empty()) {
                    EXPECT_FALSE(c.kept_out->count(quoted(l))) << c.option << ": " << l;
                }
    }
}
