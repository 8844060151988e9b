// tilmar1 runs as a whole: messages, limits, stems, the batch and list files,
// and the doors, links and objects of generated dungeons.
#include "run_fixture.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sys/wait.h>

using namespace tilmar1_test;

namespace {

// Expected on stderr, in this order, when the folder holds no tilmar.ini. The run still returns 0,
// and the second line is the style's ini_error_warning.
const std::string missing_ini = "parse_ini: missing tilmar.ini file - using defaults\n"
                                "nonfatal warning: error parsing tilmar.ini file\n";
// Compared whole with stderr, so it must equal usage_text in settings() character for character.
// Only the places where the literals are split may differ.
const std::string usage =
    "Tilmar by Ferrow\nUsage: tilmar1 <base outfile name> <size> <base cell name> [-t] [-m] [-c] [-nt] [-l #] "
    "[-sl #]\n-t is no treasure, -m is no monsters, -c is no clutter (including sounds), -nt is no twistyness, -l "
    "and a number specifies number of vertical levels, -sl and a number specifies the starting level.\n";

// Takes the text between the first two quotes: reference "box_1" 1 ... gives box_1. A line without
// quotes comes back whole, because npos + 1 wraps to 0.
std::string id_of(const std::string& line)
{
    const std::size_t a = line.find('"');
    return line.substr(a + 1, line.find('"', a + 1) - a - 1);
}

// A door teleport line: where the door stands and where it leads.
struct Door {
    std::string cell;  // the cell it stands in
    std::string dest;  // the cell it leads to
    int x, y, z;       // its position
    std::size_t bare;  // the line's length without the destination name
};

// What the tests know of one run, rebuilt from its output files alone. The ids keep their repeats
// and leave out the northmarker line that opens a cell file.
struct Dungeon {
    std::set<std::string> cells;
    std::vector<Door> doors;
    std::vector<std::string> ids; // of every line of every cell
};

// Reads every cell named by the batch file's converter lines.
Dungeon read_dungeon(const RunFolder& f)
{
    Dungeon d;
    for (const std::string& line : RunFolder::lines(f.read("try.bat"))) {
        // The batch file also holds mendle and, with delete_temps, del lines, which name no cell.
        if (line.rfind("ressly4 ", 0) != 0)
            continue;
        // The file name starts at 8, the length of "ressly4 ", and runs to the next space:
        // 0000.txt in ressly4 0000.txt 0000.esp "Hall, (0, 0)".
        const std::string file = line.substr(8, line.find(' ', 8) - 8);
        // Drops the closing quote by position, so the quote has to be the last character, with no
        // carriage return left after it.
        const std::string cell = line.substr(line.find('"') + 1, line.size() - line.find('"') - 2);
        d.cells.insert(cell);
        const auto cell_lines = RunFolder::lines(f.read(file));
        EXPECT_EQ(cell_lines.at(0), "reference \"northmarker\" 1 <0 0 0> <0 0 0>");
        EXPECT_EQ(cell_lines.at(1), "");
        // Starts past the northmarker and the blank line checked above.
        for (std::size_t i = 2; i < cell_lines.size(); ++i) {
            const std::string& l = cell_lines[i];
            d.ids.push_back(id_of(l));
            // A cell line is either a door or a plain reference, and only doors go on to be
            // parsed.
            if (l.rfind("tel_door_ref ", 0) != 0) {
                EXPECT_EQ(l.rfind("reference \"", 0), 0u) << l;
                continue;
            }
            // The destination is the last quoted text and ends the line, so it is searched for
            // backwards from the final quote.
            const std::size_t close = l.size() - 1;
            const std::size_t open = l.rfind('"', close - 1);
            // The length keeps the two quotes and drops only the name between them, the same
            // measure as the line limits in settings().
            Door door{cell, l.substr(open + 1, close - open - 1), 0, 0, 0, l.size() - (close - open - 1)};
            // The first <...> group is the rotation. The search for '<' starts at that group's '>'
            // and so finds the second group, the position.
            const std::size_t pos = l.find('<', l.find('>')) + 1;
            std::istringstream(l.substr(pos)) >> door.x >> door.y >> door.z;
            d.doors.push_back(door);
        }
    }
    return d;
}

// The side of a level link door: 1 north, 2 east, 3 south, 4 west.
int link_side(const Door& d)
{
    // Link doors are told from load doors by position alone, so these numbers must follow the door
    // entries of down_links and up_links in tilmar1_style.cpp.
    if (d.x == 3072 && d.y == 256)
        return 1;
    if (d.x == 5376 && d.y == -3072)
        return 2;
    // The south side has two y values: the down link's door stands at -5372 and the up link's at
    // -5376.
    if (d.x == 2048 && (d.y == -5372 || d.y == -5376))
        return 3;
    if (d.x == -256 && d.y == -2048)
        return 4;
    // No link door: the caller takes 0 to mean a load door.
    return 0;
}

TEST_F(RunFolder, OneCellInAnEmptyFolder)
{
    ASSERT_EQ(run({"out", "1", "Hall"}), 0);
    EXPECT_EQ(err.str(), missing_ini);
    EXPECT_EQ(out.str(), "");
    // Both files end their lines with a carriage return and a line feed, which only a whole-file
    // comparison shows.
    EXPECT_EQ(read("try.bat"), "ressly4 0000.txt 0000.esp \"Hall, (0, 0)\"\r\nmendle list.txt out.esp\r\n");
    EXPECT_EQ(read("list.txt"), "0000.esp\r\n");
    EXPECT_EQ(read("seedhold.dat").size(), 4u);
    // The .esp names stand only inside the batch and list files; the run itself makes no such
    // file.
    EXPECT_EQ(files(), (std::vector<std::string>{"0000.txt", "list.txt", "seedhold.dat", "try.bat"}));
}

TEST_F(RunFolder, NewerStemsWithoutBaseNameOrLevelOffset)
{
    ASSERT_EQ(run({"dun", "2", "Hall", "-l", "3", "-sl", "5"}), 0);
    const auto bat = lines(read("try.bat"));
    // Size 2 spans -1 to 1 both ways: 9 cells on 3 levels make 27 lines, and the mendle line is
    // the last.
    ASSERT_EQ(bat.size(), 28u);
    // The stem is x and y as two-digit hex bytes, so -1 is FF, then a three-digit level counted
    // from 0. The level in the cell name starts from -sl instead: stem 000 is Level 5.
    EXPECT_EQ(bat[0], "ressly4 FFFF000.txt FFFF000.esp \"Hall, Level 5, (-1, -1)\"");
    EXPECT_EQ(bat[2], "ressly4 FFFF002.txt FFFF002.esp \"Hall, Level 7, (-1, -1)\"");
    EXPECT_EQ(bat[13], "ressly4 0000001.txt 0000001.esp \"Hall, Level 6, (0, 0)\"");
    EXPECT_EQ(bat[26], "ressly4 0101002.txt 0101002.esp \"Hall, Level 7, (1, 1)\"");
    EXPECT_EQ(bat[27], "mendle list.txt dun.esp");
    EXPECT_EQ(lines(read("list.txt"))[13], "0000001.esp");
    EXPECT_TRUE(exists("0001002.txt"));

    clear();
    write("tilmar.ini", "[files]\r\ndelete_temps\r\n");
    // With one level the stem has no level digits, yet -sl still puts the level into the cell
    // name.
    ASSERT_EQ(run({"dun", "3", "Hall", "-sl", "4"}), 0);
    const auto one_level = lines(read("try.bat"));
    EXPECT_EQ(one_level[21], "ressly4 FF02.txt FF02.esp \"Hall, Level 4, (-1, 2)\"");
    EXPECT_EQ(one_level.back(), "del 0202.esp");
    EXPECT_TRUE(exists("FE00.txt"));
}

TEST_F(RunFolder, BadCommandLinesAreRefusedAndWriteNothing)
{
    const std::string l_value = "\"-l\" option must be followed by a space and then by a positive integer\n";
    const std::string combined = "combined number of levels and level offset exceeds 99999999\n";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, usage},
        {{"out", "2"}, usage},
        {{"out", "100", "Hall"}, "Error.  dungeon size must be 1-99 inclusive\n"},
        {{"out", "1", "Hall", "-l", "0"}, l_value},
        {{"out", "1", "Hall", "-l", "1001"}, "too many levels.  1000 is the upper limit\n"},
        {{"out", "1", "Hall", "-l", "2", "-sl", "99999999"}, combined},
        {{"out", "1", "Hall", "-sl", "100000000"}, combined},
        {{"out", "1", "Hall", "-q"}, "bad command line switch \"-q\"\n"},
    };
    // Put there beforehand so that the folder is known to hold exactly one file. Anything a
    // refused run created would show up in files().
    write("seedhold.dat", "\x01\x02\x03\x04");
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), 20) << c.message;
        // The message is compared whole, which relies on run() starting with an empty err for
        // every case.
        EXPECT_EQ(err.str(), c.message);
        EXPECT_EQ(files(), std::vector<std::string>{"seedhold.dat"});
    }
}

TEST_F(RunFolder, LevelLimits)
{
    // The upper-case switch is accepted like -l. A thousand levels just fill the three level
    // digits, 000 to 999.
    ASSERT_EQ(run({"out", "1", "Hall", "-L", "1000"}), 0);
    const auto list = lines(read("list.txt"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list.front(), "0000000.esp");
    EXPECT_EQ(list.back(), "0000999.esp");
    clear();
    // The limit falls on the highest level number, not on the plain sum: 99999998 + 2 - 1 is
    // 99999999 and passes, while -sl 99999999 with two levels is refused.
    ASSERT_EQ(run({"out", "1", "Hall", "-l", "2", "-sl", "99999998"}), 0);
    EXPECT_EQ(lines(read("try.bat"))[1], "ressly4 0000001.txt 0000001.esp \"Hall, Level 99999999, (0, 0)\"");
}

TEST_F(RunFolder, DefaultObjectLists)
{
    // Objects are drawn at random, so the ids of three runs with different clocks are pooled
    // before looking for the expected ones. No ini is written, which leaves the built-in lists in
    // force.
    std::set<std::string> ids;
    for (int n = 0; n < 3; ++n) {
        ++clock_value;
        ASSERT_EQ(run({"out", "3", "Hall"}), 0);
        for (const std::string& id : read_dungeon(*this).ids)
            ids.insert(id);
    }
    for (const char* id : {"in_goblins", "db_assassins", "in_tomb_all_lev_trib", "crate_Smuggler_01",
                           "crate_02_foodMult", "in_sotha_pre2_wall00", "Sound_Sotha_Gears", "light_sotha_lantern"})
        EXPECT_TRUE(ids.count(id)) << id;
}

// Everything a generated dungeon may hold, by what keeps it out.
const std::set<std::string> architecture = {
    "in_sotha_pre4_00", "in_sotha_pre2_01", "in_sotha_pre2_00", "in_sotha_pre2_02", "in_sotha_pre2_wall00",
    "in_sotha_pre1_00", "in_sotha_pre_arch00", "door_sotha_pre_load"};
// What -c must keep out. Without that switch each of these has to turn up at least once.
const std::set<std::string> clutter = {"light_sotha_lantern", "furn_com_lantern_hook", "Sound_Sotha_Gears",
                                       "Sound_Sotha_Amb"};
// These names exist only in the test's ini, so a creature from the built-in list would be reported
// as unknown.
const std::set<std::string> monsters = {"mon_x", "mon_y"};
// The candles count as treasure as well: -t must remove them, but the test does not insist on
// seeing them otherwise.
const std::set<std::string> treasure = {"box_1",
                                        "box_2",
                                        "sack_1",
                                        "chest_1",
                                        "light_com_candle_04",
                                        "light_com_candle_06",
                                        "light_com_candle_07",
                                        "light_com_candle_11",
                                        "light_com_candle_13"};

TEST_F(RunFolder, OptionFlagsKeepTheirObjectsOutOfWholeDungeons)
{
    // Fills all four lists, so that every id in the output belongs to one of the sets above.
    write("tilmar.ini", "[leveled_creature]\r\nmon_x\r\nmon_y\r\n\r\n[crate]\r\nbox_1\r\nbox_2\r\n\r\n"
                        "[bag]\r\nsack_1\r\n\r\n[small_chest]\r\nchest_1\r\n");
    std::map<std::string, int> seen;
    // Three bits try every combination of the switches; 5, for example, is -t with -c.
    for (int flags = 0; flags < 8; ++flags) {
        const bool t = flags & 1, m = flags & 2, c = flags & 4;
        std::vector<std::string> args = {"out", "3", "Hall", "-l", "2"};
        if (t)
            args.push_back("-t");
        if (m)
            args.push_back("-m");
        if (c)
            args.push_back("-c");
        ASSERT_EQ(run(args), 0) << err.str();
        // With the ini present the missing-file warnings must be gone too.
        EXPECT_EQ(err.str() + out.str(), "");
        for (const std::string& id : read_dungeon(*this).ids) {
            ++seen[id];
            EXPECT_TRUE(architecture.count(id) || clutter.count(id) || monsters.count(id) || treasure.count(id))
                << id;
            if (t) {
                EXPECT_FALSE(treasure.count(id)) << "-t: " << id;
            }
            if (m) {
                EXPECT_FALSE(monsters.count(id)) << "-m: " << id;
            }
            if (c) {
                EXPECT_FALSE(clutter.count(id)) << "-c: " << id;
            }
        }
    }
    // Guards against a test that passes because an object is never placed. Indexing seen with an
    // absent id yields 0 and fails the check.
    for (const auto* set : {&architecture, &clutter, &monsters})
        for (const std::string& id : *set)
            EXPECT_GT(seen[id], 0) << id;
    for (const char* id : {"box_1", "box_2", "sack_1", "chest_1"})
        EXPECT_GT(seen[id], 0) << id;
}

TEST_F(RunFolder, EveryDoorLeadsToACellOfTheRunAndBackAndLinksPairUp)
{
    // Counted over all clocks, to show at the end that the link checks had links to look at.
    int down_links = 0;
    for (std::uint32_t clock : {1u, 2u, 3u, 4u}) {
        clock_value = clock;
        clear();
        ASSERT_EQ(run({"dun", "3", "Hall", "-l", "4"}), 0);
        const Dungeon d = read_dungeon(*this);
        // All doors are gathered before any is matched, because the door back may belong to a cell
        // read later.
        std::multiset<std::pair<std::string, std::string>> ways;
        // side of each link door by (cell, destination)
        std::map<std::pair<std::string, std::string>, int> link_sides;
        for (const Door& door : d.doors) {
            EXPECT_TRUE(d.cells.count(door.dest)) << door.cell << " -> " << door.dest;
            ways.insert({door.cell, door.dest});
            const bool link = link_side(door) != 0; // load doors stand elsewhere
            // The two kinds of door have separate limits, 93 for links and 91 for load doors, both
            // without the destination name.
            EXPECT_LE(door.bare, static_cast<std::size_t>(link ? tilmar1::settings().longest_link_door_line_without_name
                                                               : tilmar1::settings().longest_load_door_line_without_name));
            if (link)
                link_sides[{door.cell, door.dest}] = link_side(door);
        }
        for (const Door& door : d.doors)
            EXPECT_TRUE(ways.count({door.dest, door.cell})) << "no door back from " << door.dest << " to " << door.cell;

        // Size 3 gives columns from -2 to 2 each way. Each column is followed downwards from level
        // 1.
        for (int m_y = -2; m_y <= 2; ++m_y)
            for (int m_x = -2; m_x <= 2; ++m_x) {
                auto name = [&](int level) {
                    return "Hall, Level " + std::to_string(level) + ", (" + std::to_string(m_x) + ", " +
                           std::to_string(m_y) + ")";
                };
                // The side on which the level above linked down to this one; 0 at the top or where
                // there was no link.
                int up_side = 0;
                for (int level = 1; level <= 4; ++level) {
                    // A cell or link that does not exist is simply not in the map and counts as
                    // side 0.
                    const auto down = link_sides.find({name(level), name(level + 1)});
                    const int down_side = down == link_sides.end() ? 0 : down->second;
                    const auto up = link_sides.find({name(level + 1), name(level)});
                    // A down link is matched by an up link on the same side below.
                    EXPECT_EQ(up == link_sides.end() ? 0 : up->second, down_side);
                    if (level == 4) {
                        // The lowest level has nothing below it to lead to.
                        EXPECT_EQ(down_side, 0);
                    } else if (m_x == 0 || m_y == 0) {
                        // Cells on either axis must link down on every level but the last.
                        // Elsewhere a link may be absent.
                        EXPECT_NE(down_side, 0) << name(level);
                    }
                    if (level == 1 || up_side == 0) {
                        EXPECT_NE(down_side, 4) << "after no up link the down link is never west";
                    }
                    if (down_side != 0) {
                        // An up link and a down link on one side would put their doors at the same
                        // x and y. If level 1 links down on side 2, level 2 arrives on 2 and must
                        // leave on 1, 3 or 4.
                        EXPECT_NE(down_side, up_side);
                    }
                    down_links += down_side != 0;
                    up_side = down_side;
                }
            }
    }
    EXPECT_GT(down_links, 0);
}

TEST_F(RunFolder, SameClockAndSeedHoldGiveTheSameFiles)
{
    // Joins each file's name and contents, so a missing, extra or changed file makes the snapshots
    // differ.
    auto snapshot = [&] {
        std::vector<std::string> all;
        for (const auto& f : files())
            all.push_back(f + ":" + read(f));
        return all;
    };
    write("seedhold.dat", "\x10\x20\x30\x40");
    ASSERT_EQ(run({"out", "2", "Hall", "-l", "2"}), 0);
    const auto first = snapshot();
    // The first run has changed seedhold.dat, so the starting bytes are put back before the
    // second.
    write("seedhold.dat", "\x10\x20\x30\x40");
    ASSERT_EQ(run({"out", "2", "Hall", "-l", "2"}), 0);
    EXPECT_EQ(snapshot(), first);
    // The run must leave a new seed behind, or the next run would start from the same one.
    EXPECT_NE(read("seedhold.dat"), "\x10\x20\x30\x40");
}

TEST(Tilmar1Program, RunsFromTheCommandLineAndPrintsItsUsage)
{
    // Runs the built program as a process of its own, without the fixture. The process id keeps
    // test processes running side by side out of each other's folder.
    const auto dir = fs::temp_directory_path() / ("tilmar1_program_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // TILMAR1_PROGRAM has to be a string literal, since it is joined to its neighbours at compile
    // time. The single quotes let the paths hold spaces.
    const std::string in_dir = "cd '" + dir.string() + "' && '" TILMAR1_PROGRAM "' ";
    int status = std::system((in_dir + "out 1 Hall 2>err.txt").c_str());
    // std::system returns a wait status, not the exit code, hence the macros.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::exists(dir / "0000.txt"));
    // Too few arguments. The redirection empties err.txt first, so the first run's ini warnings
    // are not in the comparison below.
    status = std::system((in_dir + "out 2>err.txt").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 20);
    std::ifstream in(dir / "err.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), usage);
    fs::remove_all(dir);
}

} // namespace
