// The generator run as a whole: command line, ini file, names, batch and list
// files, seed hold file.
#include "run_fixture.h"

#include "platform_testing/full_folder.h"

#include <cstdlib>
#include <sys/wait.h>

using namespace vorrin4_test;

namespace {
// A run in a folder without vorrin.ini prints these two lines before its other messages, so tests
// that compare err whole put this text in front of the message they expect.
const std::string missing_ini = "parse_ini: missing vorrin.ini file - using defaults\n"
                                "warning: error parsing vorrin.ini file\n";
// Tests compare this with the start of a cell text file and leave the rest alone. The CRLF line
// ends and the blank line are part of the match.
const std::string north_marker = "reference \"northmarker\" 1 <0 0 0> <0 0 0>\r\n\r\n";
} // namespace

TEST_F(RunFolder, OneCellInAnEmptyFolder)
{
    // Size n gives cells from -(n-1) to n-1 on both axes, a square of 2n-1 cells a side. Size 1 is
    // therefore the single cell (0, 0), and size 2 is nine cells.
    ASSERT_EQ(run({"out", "1", "Ruin"}), 0);
    // The comparison is exact, so it also shows that an absent seed hold file draws no warning. A
    // file that is too short does draw one, see SeedHoldFileIsReadAndRewritten.
    EXPECT_EQ(err.str(), missing_ini);
    EXPECT_EQ(out.str(), "");
    // Comparing the file whole fixes its layout: one converter line for the cell, then one merge
    // line that reads the list file, each ended by CRLF.
    EXPECT_EQ(read("try.bat"), "ressly4 out000_000.txt out000_000.esp \"Ruin, (0, 0)\"\r\n"
                               "mendle list.txt out.esp\r\n");
    EXPECT_EQ(read("list.txt"), "out000_000.esp\r\n");
    EXPECT_EQ(read("seedhold.dat").size(), 4u);
    EXPECT_EQ(read("out000_000.txt").substr(0, north_marker.size()), north_marker);
    // The esp files are absent because the generator only names them in the batch file, which
    // nothing here executes.
    EXPECT_EQ(files(), (std::vector<std::string>{"list.txt", "out000_000.txt", "seedhold.dat", "try.bat"}));
}

TEST_F(RunFolder, SeveralLevelsGetEightDigitStemsInCellLoopOrder)
{
    ASSERT_EQ(run({"dun", "2", "Ruin", "-L", "3"}), 0);
    const auto bat = lines(read("try.bat"));
    // Nine cells times three levels make 27 converter lines, and the merge line is the 28th.
    ASSERT_EQ(bat.size(), 28u);
    int n = 0;
    // The nesting is the expected order of the batch lines: y outermost, then x, then level. The
    // counter n moves on by one line per pass, so a change of loop order in the generator fails
    // here.
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            for (int level = 1; level <= 3; ++level) {
                // Seven zeros and one digit make the eight-digit level number, which holds only
                // for levels 1 to 9.
                const std::string stem = "dun" + core::m_str_older(x) + "_" + core::m_str_older(y) +
                                         "_0000000" + std::to_string(level) + ".";
                EXPECT_EQ(bat[n++], "ressly4 " + stem + "txt " + stem + "esp \"Ruin, Level " +
                                        std::to_string(level) + ", (" + std::to_string(x) + ", " +
                                        std::to_string(y) + ")\"");
                EXPECT_TRUE(exists(stem + "txt")) << stem;
            }
    EXPECT_EQ(bat[27], "mendle list.txt dun.esp");
    // Written out as a literal because the loop builds its stems with core::m_str_older. This line
    // catches a change in that helper, which turns -1 into n01.
    EXPECT_EQ(bat[0], "ressly4 dunn01_n01_00000001.txt dunn01_n01_00000001.esp \"Ruin, Level 1, (-1, -1)\"");
    // 27 cell text files plus the batch, list and seed hold files.
    EXPECT_EQ(files().size(), 27u + 3u);
}

TEST_F(RunFolder, StartLevelWithOneLevelGoesIntoTheBaseCellName)
{
    // With one level the stem carries no level number, so the start level shows only in the cell
    // name.
    ASSERT_EQ(run({"dun", "1", "Ruin", "-l", "1", "-sl", "5"}), 0);
    EXPECT_EQ(lines(read("try.bat"))[0], "ressly4 dun000_000.txt dun000_000.esp \"Ruin, Level 5, (0, 0)\"");
}

TEST_F(RunFolder, StartLevelWithSeveralLevelsNumbersEachLevel)
{
    // Two levels from start level 5 are levels 5 and 6. The number goes into both the stem and the
    // cell name.
    ASSERT_EQ(run({"dun", "1", "Ruin", "-l", "2", "-sl", "5"}), 0);
    EXPECT_EQ(lines(read("list.txt")), (std::vector<std::string>{"dun000_000_00000005.esp", "dun000_000_00000006.esp"}));
    EXPECT_EQ(lines(read("try.bat"))[1],
              "ressly4 dun000_000_00000006.txt dun000_000_00000006.esp \"Ruin, Level 6, (0, 0)\"");
}

TEST_F(RunFolder, BadCommandLinesAreRefusedAndWriteNothing)
{
    const std::string usage =
        "Vorrin by Ferrow\nUsage: vorrin4 <base outfile name> <size> <base cell name> [-t] [-m] [-c] "
        "[-nt] [-l #] [-sl #]\n-t is no treasure, -m is no monsters, -c is no clutter (including "
        "lights), -nt is no twistyness, -l and a number specifies number of vertical levels, -sl and "
        "a number specifies the starting level.\n";
    const std::string size = "Error.  dungeon size must be 1-99 inclusive\n";
    const std::string l_value = "\"-l\" option must be followed by a space and then by a positive integer\n";
    const std::string sl_value = "\"-sl\" option must be followed by a space and then by a positive integer\n";
    // The highest level number must fit in eight digits. 99999999 levels from start level 2 would
    // end at 100000000, one too many. Both orders of -l and -sl are tried, so the check may not
    // depend on which option is read first.
    const std::string combined = "combined number of levels and level offset exceeds 99999999\n";
    const std::string cell_name_chars =
        "error: the base cell name may not hold a double quote or a control character\n";
    const std::string file_name_chars =
        "error: the base outfile name may not be empty or hold a blank, a double quote, a control "
        "character or any of & | < > ^ %\n";
    // The limit applies to the finished name, not to the argument. A base cell name of 250
    // characters plus ", (0, 0)" is 258 long, and a base outfile name of 252 plus "000_000.txt" is
    // 263.
    const std::string too_long =
        "error: the base cell name or the base outfile name is too long: cell names, file names and "
        "the lines of the batch and cell text files must fit in 254 characters\n";
    // Several rows aim at number handling. 4294967297 is 2^32 + 1 and would pass as size 1 if cut
    // to 32 bits, and 2147483647 with two levels would overflow a 32-bit sum. In the row that
    // starts with "-t" the first three arguments are still taken by position, so "out" is read as
    // the size.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"out", "2"}, usage},
        {{"out", "0", "Ruin"}, size},
        {{"out", "abc", "Ruin"}, size},
        {{"out", "100", "Ruin"}, size},
        {{"out", "4294967297", "Ruin"}, size},
        {{"-t", "out", "3"}, size},
        {{"out", "1", "Ruin", "-l"}, l_value},
        {{"out", "1", "Ruin", "-l", "0"}, l_value},
        {{"out", "1", "Ruin", "-l", "-4"}, l_value},
        {{"out", "1", "Ruin", "-l", "many"}, l_value},
        {{"out", "1", "Ruin", "-sl", "word"}, sl_value},
        {{"out", "1", "Ruin", "-sl"}, sl_value},
        {{"out", "1", "Ruin", "-l", "100000000"}, "too many levels.  99999999 is the upper limit\n"},
        {{"out", "1", "Ruin", "-l", "99999999", "-sl", "2"}, combined},
        {{"out", "1", "Ruin", "-sl", "2", "-l", "99999999"}, combined},
        {{"out", "1", "Ruin", "-l", "2", "-sl", "2147483647"}, combined},
        {{"out", "1", "Ruin", "-sl", "2147483647", "-l", "2"}, combined},
        {{"out", "1", "Ruin", "-sl", "99999999999"}, combined},
        {{"out", "1", "Ruin", "extra"}, "bad command line switch \"extra\"\n"},
        {{"out", "1", "Ruin", "-x"}, "bad command line switch \"-x\"\n"},
        {{"out", "1", "Ruin \"quoted\""}, cell_name_chars},
        {{"out", "1", "Ruin\tTab"}, cell_name_chars},
        {{"my out", "1", "Ruin"}, file_name_chars},
        {{"out&del", "1", "Ruin"}, file_name_chars},
        {{"out%x%", "1", "Ruin"}, file_name_chars},
        {{"a\"b", "1", "Ruin"}, file_name_chars},
        {{"", "1", "Ruin"}, file_name_chars},
        {{"out", "1", std::string(250, 'r')}, too_long},
        {{std::string(252, 'o'), "1", "Ruin"}, too_long},
    };
    // A known seed hold file is in place before the loop, so each refused run can be shown to have
    // neither rewritten it nor added a file beside it.
    write("seedhold.dat", "\x01\x02\x03\x04");
    for (const auto& c : cases) {
        // The brackets keep empty arguments and arguments with blanks readable in a failure
        // report.
        std::string shown;
        for (const auto& a : c.args)
            shown += "[" + a + "] ";
        EXPECT_EQ(run(c.args), 20) << shown;
        // Only the end of err is compared, so other text may come before the message. If err is
        // shorter than the message the start is 0, because the unsigned difference would wrap and
        // substr would throw.
        EXPECT_EQ(err.str().substr(err.str().size() >= c.message.size() ? err.str().size() - c.message.size() : 0),
                  c.message)
            << shown;
        EXPECT_EQ(files(), std::vector<std::string>{"seedhold.dat"}) << shown;
        EXPECT_EQ(read("seedhold.dat"), "\x01\x02\x03\x04") << shown;
    }
}

TEST_F(RunFolder, OptionsIgnoreLetterCaseAndTakeTheirLastValue)
{
    // "-L 5" and "-l 2" are the same option and the later one wins, which leaves levels 1 and 2 in
    // the list file.
    ASSERT_EQ(run({"out", "1", "Ruin", "-T", "-M", "-C", "-NT", "-SL", "1", "-L", "5", "-l", "2"}), 0);
    EXPECT_EQ(lines(read("list.txt")), (std::vector<std::string>{"out000_000_00000001.esp", "out000_000_00000002.esp"}));
}

TEST_F(RunFolder, LongestNamesThatFitAreAccepted)
{
    // The door lines' room for the cell name: generator/styles/tests. A
    // single cell has no door line.
    ASSERT_EQ(run({"out", "1", std::string(200, 'c')}), 0) << err.str();
    // The converter line of the corner cell holds the stem twice: with a
    // base outfile name of 104 characters it is 253 long, with 105 it is 255.
    ASSERT_EQ(run({std::string(104, 'b'), "2", "R"}), 0) << err.str();
    // Counted out: "ressly4 " is 8, each file name is 104 + 7 for "n01_n01" + 4 for the extension
    // = 115, the two blanks are 2 and the quoted cell name "R, (-1, -1)" is 13, together 253. One
    // more character in the base name adds two, and 255 is over the limit of 254.
    EXPECT_EQ(lines(read("try.bat"))[0].size(), 253u);
    EXPECT_EQ(run({std::string(105, 'b'), "2", "R"}), 20);
}

TEST_F(RunFolder, BatchListAndIncludeNamesMayNotClashWithEachOtherOrWithOutputFiles)
{
    // Names clash without regard to letter case: TRY.BAT meets the default try.bat, and
    // Outn01_001.esp meets the cell x = -1, y = 1 of a size 2 run. The message quotes the name in
    // the spelling of the setting it blames.
    const struct {
        std::string files_body;
        std::string message;
    } cases[] = {
        {"out_list_file TRY.BAT\r\n", "error: the batch file name \"try.bat\" is also the name of the list file\n"},
        {"out_bat_file out.ESP\r\n", "error: the batch file name \"out.ESP\" is also the name of the output esp file\n"},
        {"out_list_file out000_000.txt\r\n",
         "error: the list file name \"out000_000.txt\" is also the name of the file of a cell\n"},
        {"include_esp_file Outn01_001.esp\r\n",
         "error: the include esp file name \"Outn01_001.esp\" is also the name of the file of a cell\n"},
        {"include_esp_file list.txt\r\n",
         "error: the list file name \"list.txt\" is also the name of the include esp file\n"},
        {"out_bat_file SeedHold.dat\r\n",
         "error: the batch file name \"SeedHold.dat\" is also the name of the seed hold file\n"},
        {"out_list_file vorrin.ini\r\n",
         "error: the list file name \"vorrin.ini\" is also the name of the generator ini file\n"},
        // A zero byte ends a line's text, as the C string it is read into.
        {"out_list_file try.bat" + std::string(1, '\0') + "x\r\n",
         "error: the batch file name \"try.bat\" is also the name of the list file\n"},
        {"out_list_file my list.txt\r\n",
         "error: the list file name may not hold a blank, a double quote, a control character or any of & | < > ^ %\n"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, so the file list checked below can hold only what
        // this run left.
        for (const auto& f : files())
            fs::remove(dir / f);
        write("vorrin.ini", "[files]\r\n" + c.files_body);
        EXPECT_EQ(run({"out", "2", "Ruin"}), 20) << c.files_body;
        EXPECT_EQ(err.str(), c.message) << c.files_body;
        EXPECT_EQ(files(), std::vector<std::string>{"vorrin.ini"}) << c.files_body;
    }
    // A name of the same shape outside the run's cells is fine.
    write("vorrin.ini", "[files]\r\nout_list_file out005_000.esp\r\n");
    // Size 2 covers -1 to 1, so no cell has x = 5. With size 6 the same list file name would
    // clash.
    EXPECT_EQ(run({"out", "2", "Ruin"}), 0) << err.str();
}

TEST_F(RunFolder, IniFileSettings)
{
    // The rows pin down how lines are read. Section names ignore letter case but keys do not. The
    // value starts right after the key, so "out_bat_file=go.bat" gives "=go.bat" and
    // "include_esp_filemine.esp" gives "mine.esp", while blanks around a value are dropped.
    // delete_temps counts by its presence, so "delete_temps no" still turns it on. A blank line
    // ends a section, a second one is reported as a stray line, and a later [files] section adds
    // to the earlier one.
    const struct {
        std::string ini;
        std::string bat_name, list_name;
        // An include esp file comes before the cells in the list file.
        std::vector<std::string> list_lines; // for "out 1 Ruin"
        bool deletes;
        std::string err;
    } cases[] = {
        {"[FILES]\nout_bat_file run_it.bat\n", "run_it.bat", "list.txt", {"out000_000.esp"}, false, ""},
        {"[files]\r\nOUT_BAT_FILE run_it.bat\r\n", "try.bat", "list.txt", {"out000_000.esp"}, false,
         "parse_files: ignoring line \"OUT_BAT_FILE run_it.bat\"\n"},
        {"[Files]\r\nout_bat_file=go.bat\r\nout_list_file   l.txt  \r\ninclude_esp_filemine.esp\r\n"
         "delete_temps no\r\n",
         "=go.bat", "l.txt", {"mine.esp", "out000_000.esp"}, true, ""},
        {"[files]\nout_bat_file a.bat\n\n\n[files]\nout_list_file b.txt\n", "a.bat", "b.txt",
         {"out000_000.esp"}, false, "possible parse error - ignoring \"\"\n"},
        {"; comment\n[leveled_creature]\n\n[files]\nout_bat_file x.bat", "x.bat", "list.txt",
         {"out000_000.esp"}, false, "possible parse error - ignoring \"; comment\"\n"},
        {"[files]\ninclude_esp_file\n", "try.bat", "list.txt", {"out000_000.esp"}, false, ""},
        {"[files]\nout_list_file list\x01.txt\n", "try.bat", "list.txt", {"out000_000.esp"}, false,
         "parse_files: ignoring file name with a control character \"list\x01.txt\"\n"},
    };
    for (const auto& c : cases) {
        for (const auto& f : files())
            fs::remove(dir / f);
        write("vorrin.ini", c.ini);
        ASSERT_EQ(run({"out", "1", "Ruin"}), 0) << c.ini << err.str();
        EXPECT_EQ(err.str(), c.err) << c.ini;
        EXPECT_TRUE(exists(c.bat_name)) << c.ini;
        EXPECT_EQ(lines(read(c.list_name)), c.list_lines) << c.ini;
        const auto bat = lines(read(c.bat_name));
        EXPECT_EQ(bat[1], "mendle " + c.list_name + " out.esp") << c.ini;
        // Two lines are the converter and merge lines. delete_temps adds one del line for each of
        // the cell's two files, after the merge that needs the esp.
        EXPECT_EQ(bat.size(), c.deletes ? 4u : 2u) << c.ini;
        if (c.deletes) {
            EXPECT_EQ(bat[2], "del out000_000.txt");
            EXPECT_EQ(bat[3], "del out000_000.esp");
        }
    }
}

TEST_F(RunFolder, IniObjectLists)
{
    // Parsing is tested on a core::Run of its own, without generating cells. The variable hides
    // the fixture's run() in this test, but shares its folder and its out and err streams.
    core::Run run(vorrin4::Vorrin4Style{}, core::Environment{dir, [] { return 0u; }, &out, &err});
    std::string ini = "[leveled_creature]\r\n";
    // 25 ids go in and 20 are kept, and the exact check of err below shows that the surplus is
    // dropped without a message. The leading blanks and the trailing \xe9 byte must not be part of
    // the stored ids.
    for (int i = 1; i <= 25; ++i)
        ini += "  monster_" + std::to_string(i) + "\xe9\r\n";
    // No blank line separates crate_a from [bag], so "[bag]" and "bag_b" are read as ids of the
    // crate list. The second [bag] follows a blank line and does open a section. The last line has
    // no line end and must still be read.
    ini += "\r\n[CRATE]\r\ncrate_a\r\n[bag]\r\nbag_b\r\n\r\n[small_chest]\r\n\r\n"
           "[bag]\nwith \"quote\"\nctrl\x01mid\nbag_c";
    write("vorrin.ini", ini);
    ASSERT_EQ(core::parse_ini(run), core::IniFile::read);
    // Has to follow parse_ini, since it fills the lists that the ini file left empty. Here
    // small_chest has a section without ids and gets its default.
    core::fill_defaults(run);
    const auto& monsters = run.list("leveled_creature").ids;
    ASSERT_EQ(monsters.size(), 20u);
    EXPECT_EQ(monsters.front(), "monster_1");
    EXPECT_EQ(monsters.back(), "monster_20");
    EXPECT_EQ(run.list("crate").ids, (std::vector<std::string>{"crate_a", "[bag]", "bag_b"}));
    EXPECT_EQ(run.list("bag").ids, std::vector<std::string>{"bag_c"});
    EXPECT_EQ(run.list("small_chest").ids, std::vector<std::string>{"chest_small_02_misc01"});
    EXPECT_EQ(err.str(), "parse_bag: ignoring id with a double quote or a control character \"with \"quote\"\"\n"
                         "parse_bag: ignoring id with a double quote or a control character \"ctrl\x01mid\"\n");
}

TEST_F(RunFolder, DefaultObjectLists)
{
    core::Run run(vorrin4::Vorrin4Style{}, core::Environment{dir, [] { return 0u; }, &out, &err});
    EXPECT_EQ(core::parse_ini(run), core::IniFile::missing);
    core::fill_defaults(run);
    // The same id occurs more than once, and both the repeats and their order belong to the
    // expected list.
    EXPECT_EQ(run.list("leveled_creature").ids,
              (std::vector<std::string>{"in_dae_all_lev+0", "in_dae_all_lev+0", "in_dae_all_lev+2",
                                        "in_dae_all_lev-2", "in_dae_all_lev+0", "in_dae_clanfear_lev+0"}));
    EXPECT_EQ(run.list("crate").ids, std::vector<std::string>{"crate_01_random_pos"});
    EXPECT_EQ(run.list("bag").ids, std::vector<std::string>{"com_sack_02_pos"});
    EXPECT_EQ(run.list("small_chest").ids, std::vector<std::string>{"chest_small_02_misc01"});
    EXPECT_EQ(run.ini.out_bat_file_name, "try.bat");
    EXPECT_EQ(run.ini.out_list_file_name, "list.txt");
    // An empty name means that no include esp file goes into the list file.
    EXPECT_EQ(run.ini.include_esp_file_name, "");
}

TEST_F(RunFolder, SeedHoldFileIsReadAndRewritten)
{
    // Two bytes are fewer than the four that are needed. The run warns, goes on and leaves a
    // complete file of four bytes.
    write("seedhold.dat", "\x01\x02");
    ASSERT_EQ(run({"out", "1", "Ruin"}), 0);
    EXPECT_EQ(err.str(), missing_ini + "warning: error reading seed hold file\n");
    const std::string after_short = read("seedhold.dat");
    EXPECT_EQ(after_short.size(), 4u);

    // The same clock and stored value give the same files.
    write("seedhold.dat", std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0", 10));
    ASSERT_EQ(run({"out", "2", "Ruin", "-l", "2"}), 0);
    std::vector<std::string> first;
    for (const auto& f : files())
        first.push_back(f + ":" + read(f));
    // The ten bytes written before the run are replaced whole, so nothing of the longer file stays
    // behind the new value.
    EXPECT_EQ(read("seedhold.dat").size(), 4u);
    // The first run has rewritten the seed hold file, so the starting value must be put back
    // before the second run can be expected to match.
    write("seedhold.dat", std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0", 10));
    ASSERT_EQ(run({"out", "2", "Ruin", "-l", "2"}), 0);
    std::vector<std::string> second;
    for (const auto& f : files())
        second.push_back(f + ":" + read(f));
    EXPECT_EQ(first, second);
}

TEST_F(RunFolder, UnwritableListFileIsRefusedBeforeAnythingIsWritten)
{
    write("seedhold.dat", "\x05\x06\x07\x08");
    // A folder under the list file's name cannot be opened for writing, even by root, so the test
    // does not depend on permissions.
    fs::create_directory(dir / "list.txt");
    EXPECT_EQ(run({"out", "1", "Ruin"}), 20);
    EXPECT_EQ(err.str(), missing_ini + "error: the list file name \"list.txt\" is a folder\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"list.txt", "seedhold.dat"}));
    EXPECT_EQ(read("seedhold.dat"), "\x05\x06\x07\x08");
}

// A device at an output name is no file that a later step could read: it is
// refused before anything is written.
TEST_F(RunFolder, DeviceAtAnOutputNameIsRefusedAndKeepsTheSeedHoldFile)
{
    // One row for each kind of output name that is checked: list file, batch file and cell text
    // file.
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"list.txt", "error: the list file name \"list.txt\" is not a regular file (a fifo, a device or a socket)\n"},
        {"try.bat", "error: the batch file name \"try.bat\" is not a regular file (a fifo, a device or a socket)\n"},
        {"out000_000.txt",
         "error: the cell file name \"out000_000.txt\" is not a regular file (a fifo, a device or a socket)\n"},
    };
    for (const auto& c : cases) {
        clear();
        write("seedhold.dat", "\x05\x06\x07\x08");
        // /dev/full opens without trouble and fails only on writing. The expected message
        // therefore shows that the check looks through the link at what it leads to, before a
        // write is tried.
        fs::create_symlink("/dev/full", dir / c.file);
        EXPECT_EQ(run({"out", "1", "Ruin"}), 20) << c.file;
        EXPECT_EQ(err.str(), missing_ini + c.message) << c.file;
        std::vector<std::string> left = {c.file, "seedhold.dat"};
        // The order depends on the case: list.txt sorts before seedhold.dat, try.bat after it.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(files(), left);
        EXPECT_EQ(read("seedhold.dat"), "\x05\x06\x07\x08") << c.file;
    }
}

// A full disk at each kind of write: the message of that write, no file
// left behind (not even a temporary one) and the seed hold file as it was.
TEST_F(RunFolder, FullDiskFailsLeavesNothingAndKeepsTheSeedHoldFile)
{
    platform_testing::FullFolder full;
    if (!full.mounted())
        GTEST_SKIP() << "a small file system of its own needs root";
    // With a 150-character cell name the converter lines of 25 cells pass
    // the batch file stream's buffer of 4096 bytes.
    const std::string long_name(150, 'R');
    // The last row needs the long name. Each converter line is then at least 200 bytes with its
    // CRLF, and 25 of them make 5000, more than the 4096 of the buffer. The write fails while
    // lines are still being added, which has a message of its own. An empty message stands for the
    // failure of the first cell file.
    const struct {
        const char* size;
        std::string cell_name;
        std::size_t free_beyond_cells; // pages; none: the first cell fails
        std::string message;
    } cases[] = {
        {"1", "Ruin", 0, ""},
        {"1", "Ruin", 1, "error writing list file \"list.txt\": No space left on device\n"},
        {"1", "Ruin", 2, "error writing bat file \"try.bat\": No space left on device\n"},
        {"3", long_name, 1, "error writing line to bat file\nerrno is: 28\n"},
    };
    // The helpers work on whatever folder dir names, so the test switches dir between the
    // fixture's folder and the small file system and keeps the original here.
    const fs::path own_dir = dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " " + c.message);
        // The same run in a folder with room tells how many pages the cells take.
        dir = own_dir;
        clear();
        // Both runs start from the same seed hold bytes and the fixed clock, so the cells written
        // here have the same sizes as those in the small file system.
        write("seedhold.dat", "\x05\x06\x07\x08");
        ASSERT_EQ(run({"out", c.size, c.cell_name}), 0);
        // Pages are counted per file, since each file takes up whole pages. The prefix "out" picks
        // the cell text files and passes over list.txt, try.bat and seedhold.dat.
        std::size_t cell_pages = 0;
        for (const std::string& name : files())
            if (name.rfind("out", 0) == 0)
                cell_pages += platform_testing::FullFolder::pages_of(read(name).size());
        dir = full.dir;
        clear();
        write("seedhold.dat", "\x05\x06\x07\x08");
        // For the one-cell rows, 1 leaves room for the cell alone, so the list file fails. With 2
        // the list file takes the extra page and the batch file fails.
        full.leave_free(c.free_beyond_cells == 0 ? 0 : cell_pages + c.free_beyond_cells - 1);
        EXPECT_EQ(run({"out", c.size, c.cell_name}), 20);
        EXPECT_EQ(err.str(), missing_ini + (c.message.empty() ? "error writing output text file out000_000.txt\n"
                                                              : c.message));
        EXPECT_EQ(files(), std::vector<std::string>{"seedhold.dat"});
        EXPECT_EQ(read("seedhold.dat"), "\x05\x06\x07\x08");
    }
    dir = own_dir;
}

// A cell text file name that is a link to a file outside the run is written
// as the converter writes its output: the file it leads to is replaced whole
// and the link stays.
TEST_F(RunFolder, CellFileLinkToAnOutsideFileIsWrittenThrough)
{
    fs::create_directory(dir / "outside");
    write("outside/keep.txt", "earlier");
    // A relative link target is resolved from the folder that holds the link, so this leads to
    // outside/keep.txt whatever the current folder of the process is.
    fs::create_symlink("outside/keep.txt", dir / "out000_000.txt");
    ASSERT_EQ(run({"out", "1", "Ruin"}), 0) << err.str();
    EXPECT_TRUE(fs::is_symlink(dir / "out000_000.txt"));
    EXPECT_EQ(read("outside/keep.txt").substr(0, north_marker.size()), north_marker);
    EXPECT_EQ(files(), (std::vector<std::string>{"list.txt", "out000_000.txt", "outside", "seedhold.dat", "try.bat"}));
    // A temporary file for a linked output could lie beside the target instead of in the run
    // folder, so that folder is counted too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "outside"), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
}

TEST_F(RunFolder, UncreatableCellFileNamesTheFile)
{
    // A folder under a cell file name is refused before the first cell.
    fs::create_directory(dir / "out000_000_00000002.txt");
    // The blocked name belongs to level 2. That no file of level 1 is left shows that the cell
    // names are checked before the first one is written.
    EXPECT_EQ(run({"out", "1", "Ruin", "-l", "2"}), 20);
    EXPECT_EQ(err.str(), missing_ini + "error: the cell file name \"out000_000_00000002.txt\" is a folder\n");
    EXPECT_EQ(files(), std::vector<std::string>{"out000_000_00000002.txt"});

    // A cell file in a folder that does not exist cannot be created.
    clear();
    EXPECT_EQ(run({"sub/out", "1", "Ruin"}), 20);
    EXPECT_EQ(err.str(), missing_ini + "fopen: error creating output text file sub/out000_000.txt\n");
    // Not even a seed hold file is created when the first cell file fails.
    EXPECT_TRUE(files().empty());
}

// Starts the built program through the shell, which covers main and its exit code; the tests above
// call the generator in-process.
TEST(Vorrin4Program, RunsFromTheCommandLine)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vorrin4_program_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The program reads and writes in its current folder, hence the cd. VORRIN4_PROGRAM is a
    // string literal joined to its neighbours by the compiler, and the single quotes let both
    // paths hold blanks.
    const std::string command = "cd '" + dir.string() + "' && '" VORRIN4_PROGRAM "' out 1 Ruin 2>err.txt";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. On Linux an exit code of 20 arrives as
    // 5120, so it has to be unpacked with WEXITSTATUS after WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "try.bat"));
    const std::string usage = "cd '" + dir.string() + "' && '" VORRIN4_PROGRAM "' out 2>/dev/null";
    const int usage_status = std::system(usage.c_str());
    EXPECT_TRUE(WIFEXITED(usage_status) && WEXITSTATUS(usage_status) == 20);
    std::filesystem::remove_all(dir);
}

TEST_F(RunFolder, LargestDungeonWritesEveryCell)
{
    // Size 99 is the largest accepted and spans -98 to 98 on both axes, 197 by 197 or 38809 cells.
    ASSERT_EQ(run({"big", "99", "Ruin"}), 0);
    std::size_t text_files = 0;
    for (const auto& e : fs::directory_iterator(dir))
        text_files += e.path().extension() == ".txt";
    EXPECT_EQ(text_files, 197u * 197u + 1); // every cell and the list file
    EXPECT_EQ(lines(read("list.txt")).size(), 197u * 197u);
    EXPECT_EQ(out.str(), ""); // no room square fell outside the room shapes
}
