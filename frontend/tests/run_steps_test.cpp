/*
 * Checks the helpers that prepare and follow up a run of an external generator: its command line,
 * the ini lines that steer it, the checks on names and paths, the error text and the list of files
 * to delete. Most tests walk a table of cases and compare exact text, so blanks in the expected
 * strings count. The ini tests pass lines one by one to scan_ini_line, which gathers results in an
 * IniScan. Its delete_index then tells set_delete_temps where to edit the same vector, so the scan
 * must come before the edit.
 */
#include "run_steps.h"

#include <gtest/gtest.h>

using namespace quellart;

namespace {
using Lines = std::vector<std::string>;

// Starts from a fresh IniScan, so the result describes only the lines passed in. An index goes
// stale once a line is inserted or erased, which is why callers scan again before each edit.
int scan_delete_index(const Lines& lines)
{
    IniScan scan;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        scan_ini_line(scan, i, lines[i]);
    return scan.delete_index;
}
} // namespace

TEST(GeneratorCall, SwitchesAndNumbersInTheirOrder)
{
    // Default values add no switch, but the two fields differ: levels "1" is left out while "01"
    // still gives "-l 01", and start "00" is left out just like "0".
    const struct {
        bool t, m, c, nt;
        std::string levels, start;
        // The fixed part ends in a blank and each switch brings its own leading blank. That gives
        // two blanks before the first switch, and one trailing blank when there are none.
        std::string text; // argument text after the program path
        Lines switches;   // argv after the base cell name
    } cases[] = {
        {false, false, false, false, "1", "0", "\"dun\" 2 \"Ruin\" ", {}},
        {true, false, false, false, "1", "0", "\"dun\" 2 \"Ruin\"  -t", {"-t"}},
        {true, true, true, true, "1", "0", "\"dun\" 2 \"Ruin\"  -t -m -c -nt", {"-t", "-m", "-c", "-nt"}},
        {false, true, false, true, "3", "0", "\"dun\" 2 \"Ruin\"  -m -nt -l 3", {"-m", "-nt", "-l", "3"}},
        {false, false, false, false, "01", "0", "\"dun\" 2 \"Ruin\"  -l 01", {"-l", "01"}},
        {false, false, false, false, "1", "5", "\"dun\" 2 \"Ruin\"  -sl 5", {"-sl", "5"}},
        {false, false, false, false, "1", "00", "\"dun\" 2 \"Ruin\" ", {}},
        {false, false, true, false, "1000", "9999", "\"dun\" 2 \"Ruin\"  -c -l 1000 -sl 9999", {"-c", "-l", "1000", "-sl", "9999"}},
    };
    for (const auto& c : cases) {
        const auto call = generator_call("/opt/q/vorrin4", "dun", "2", "Ruin", c.t, c.m, c.c, c.nt, c.levels, c.start);
        EXPECT_EQ(call.command_text, "/opt/q/vorrin4 " + c.text);
        // The argument vector holds the bare name; the quotes around "Ruin" belong to the command
        // text alone.
        Lines argv{"/opt/q/vorrin4", "dun", "2", "Ruin"};
        argv.insert(argv.end(), c.switches.begin(), c.switches.end());
        EXPECT_EQ(call.argv, argv) << c.text;
    }
    // The base cell name is one argument, blanks and commas included.
    EXPECT_EQ(generator_call("g", "dun", "1", "Ruin, Old", false, false, false, false, "1", "0").argv[3], "Ruin, Old");
}

TEST(IniScan, FindsKeysAnywhereInAnyCase)
{
    IniScan scan;
    // Later matches replace earlier ones: go.bat gives way to eq.bat, and of the two delete_temps
    // lines, at indexes 4 and 5, the last is reported.
    const Lines lines{"[files]", "OUT_BAT_FILE  go.bat \t", "x out_list_file my list.txt", "out_bat_file=eq.bat",
                      "  DELETE_TEMPS", "delete_temps"};
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        scan_ini_line(scan, i, lines[i]);
    EXPECT_EQ(scan.bat_file, "eq.bat"); // one character after the key is skipped, blank or '='
    EXPECT_EQ(scan.list_file, "my list.txt");
    EXPECT_EQ(scan.delete_index, 5);

    IniScan none;
    // A key with nothing after it still counts as set: it replaces the default run_it.bat with an
    // empty name.
    scan_ini_line(none, 0, "out_bat_file");
    EXPECT_EQ(none.bat_file, "");
    IniScan defaults;
    EXPECT_EQ(defaults.bat_file, "run_it.bat");
    EXPECT_EQ(defaults.list_file, "list.txt");
}

TEST(DeleteTemps, LandsInTheFilesBodyAndIsRemovedWhenUnticked)
{
    // The new line goes directly after the last line of the section body, before the empty line
    // that ends it. A block made at the top needs one empty line after it; if the file already
    // starts with one, that line serves and no second is added.
    const struct {
        const char* what;
        Lines in;
        Lines ticked;
    } cases[] = {
        {"files body ended by an empty line",
         {"[files]", "out_bat_file run_it.bat", "", "[leveled_creature]", "a"},
         {"[files]", "out_bat_file run_it.bat", "delete_temps", "", "[leveled_creature]", "a"}},
        {"no [files] header: a block at the top, set apart",
         {"[crate]", "c"},
         {"[files]", "delete_temps", "", "[crate]", "c"}},
        {"no [files] header, file starting with an empty line",
         {"", "[crate]", "c"},
         {"[files]", "delete_temps", "", "[crate]", "c"}},
        {"missing or empty file", {}, {"[files]", "delete_temps"}},
        {"files body up to the end", {"[files]", "out_bat_file x.bat"}, {"[files]", "out_bat_file x.bat", "delete_temps"}},
        {"trailing empty line after the body",
         {"[files]", "out_bat_file x.bat", ""},
         {"[files]", "out_bat_file x.bat", "delete_temps", ""}},
        {"another section first",
         {"[leveled_creature]", "a", "", "[Files]", "out_list_file l.txt", "", "[crate]", "c"},
         {"[leveled_creature]", "a", "", "[Files]", "out_list_file l.txt", "delete_temps", "", "[crate]", "c"}},
        {"header right before an empty line", {"[files]", "", "[bag]"}, {"[files]", "delete_temps", "", "[bag]"}},
        {"header text in a comment is no header",
         {"; see [files]", "[bag]", "b"},
         {"[files]", "delete_temps", "", "; see [files]", "[bag]", "b"}},
        {"CR LF ends and blanks around the header", {" [FILES] \r", "k"}, {" [FILES] \r", "k", "delete_temps"}},
    };
    for (const auto& c : cases) {
        Lines lines = c.in;
        set_delete_temps(lines, scan_delete_index(lines), true);
        EXPECT_EQ(lines, c.ticked) << c.what;
        // Ticked again: nothing more. Unticked: back as it was, except for
        // the block that was made at the top.
        set_delete_temps(lines, scan_delete_index(lines), true);
        EXPECT_EQ(lines, c.ticked) << c.what;
        set_delete_temps(lines, scan_delete_index(lines), false);
        Lines expected = c.ticked;
        // Each ticked list must contain the exact text "delete_temps", because erasing the end
        // iterator is undefined. For the [crate] case this leaves "[files]", "", "[crate]", "c":
        // the header stays.
        expected.erase(std::find(expected.begin(), expected.end(), "delete_temps"));
        EXPECT_EQ(lines, expected) << c.what;
    }
}

TEST(DeleteTemps, UntickedRemovesTheLastLineThatHoldsIt)
{
    // Indexes 1 and 3 both match, since text after the key does not matter. The scan reports 3, so
    // one call removes that line and leaves index 1 in place.
    Lines lines{"[files]", "delete_temps", "out_bat_file x", "  delete_temps yes", "", "[bag]"};
    set_delete_temps(lines, scan_delete_index(lines), false);
    EXPECT_EQ(lines, (Lines{"[files]", "delete_temps", "out_bat_file x", "", "[bag]"}));
}

TEST(NumberFields, NormalisedAsOnLeavingThem)
{
    // The tag is both the fallback for empty text and the lower limit: "00" becomes "1" with tag 1
    // but stays "00" with tag 0. Only the levels field is capped, so 1001 turns into 1000 there.
    // Values within range keep their text, as "012" shows.
    const struct {
        std::string in;
        int tag;
        bool levels;
        std::string out;
    } cases[] = {
        {"", 1, false, "1"},     {"0", 1, false, "1"},     {"00", 1, false, "1"},   {"7", 1, false, "7"},
        {"99", 1, false, "99"},  {"", 1, true, "1"},       {"0", 1, true, "1"},     {"2000", 1, true, "1000"},
        {"1000", 1, true, "1000"}, {"1001", 1, true, "1000"}, {"012", 1, true, "012"}, {"", 0, false, "0"},
        {"00", 0, false, "00"},  {"9999", 0, false, "9999"}, {"2000", 0, false, "2000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalise_number(c.in, c.tag, c.levels), c.out) << c.in;
}

TEST(ExecError, TextByStartResult)
{
    // The outer quotes enclose the whole command, including its own quotes and trailing blank.
    const std::string head = "Executing command:\n\n\"/opt/q/gen \"dun\" 1 \"R\" \" \n\ngave the followingresult: ";
    const struct {
        unsigned code;
        // Codes 2, 3 and 11 have names; others, 0 included, are printed as numbers. The blank that
        // ends two of the names is part of the text.
        std::string tail;
    } cases[] = {
        {2, "ERROR_FILE_NOT_FOUND"}, {3, "ERROR_PATH_NOT_FOUND "}, {11, "ERROR_BAD_FORMAT "},
        {0, "ReturnCode=0"},         {5, "ReturnCode=5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exec_error_text("/opt/q/gen \"dun\" 1 \"R\" ", c.code), head + c.tail);
}

TEST(NameChecks, RefuseWhatWouldBreakACommandLine)
{
    // Quotes and control characters are refused, while an empty name and the non-ASCII byte \xe9
    // pass.
    for (const char* ok : {"Ruin", "Ruin, Old (2)", "Caf\xe9 & <x> 100%", ""})
        EXPECT_TRUE(base_cell_name_ok(ok)) << ok;
    for (const char* bad : {"Ruin \"x\"", "a\nb", "a\tb", "a\x7f", "a\rb"})
        EXPECT_FALSE(base_cell_name_ok(bad)) << bad;
    // Stricter than the cell name check: blanks, wildcards, redirection signs, & and % are refused
    // here too.
    for (const char* ok : {"/tmp/out/dun.esp", "/tmp/o-u_t.d/d,u=n+1.esp"})
        EXPECT_TRUE(output_path_ok(ok)) << ok;
    for (const char* bad : {"/tmp/my out/dun.esp", "/tmp/\"x\".esp", "/tmp/a\tb.esp", "/tmp/a*.esp", "/tmp/a?.esp",
                            "/tmp/a<b.esp", "/tmp/a>b.esp", "/tmp/a|b.esp", "/tmp/a&b.esp", "/tmp/a^b.esp",
                            "/tmp/%PATH%.esp", "/tmp/a\nb.esp"})
        EXPECT_FALSE(output_path_ok(bad)) << bad;
    // Blanks, & and % are accepted here, but a semicolon is not.
    for (const char* ok : {"/opt/quellart/", "/opt/my games/q&a%/"})
        EXPECT_TRUE(program_dir_ok(ok)) << ok;
    for (const char* bad : {"/opt/a;b/", "/opt/\"q\"/", "/opt/a\nb/", "/opt/a\rb/"})
        EXPECT_FALSE(program_dir_ok(bad)) << bad;
}

TEST(RunFilePath, NamesAreTakenInTheOutputFolderAndMayNotLeaveIt)
{
    // The check follows ".." steps, yet an accepted path is returned as written: "sub/../list.txt"
    // keeps its "..". "/t/outer/x" is refused although it begins with the same letters as the
    // folder.
    const struct {
        std::string name;
        std::optional<std::string> path; // nothing: refused
    } cases[] = {
        {"run_it.bat", "/t/out/run_it.bat"},
        {"sub/list.txt", "/t/out/sub/list.txt"},
        {"sub/../list.txt", "/t/out/sub/../list.txt"},
        {"/t/out/x.bat", "/t/out/x.bat"},
        {"", "/t/out/"},
        {"../my.ini", std::nullopt},
        {"sub/../../x", std::nullopt},
        {"/home/u/.bashrc", std::nullopt},
        {"/t/outer/x", std::nullopt},
        {"/t/out/../x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run_file_path("/t/out/", c.name), c.path) << c.name;
}

TEST(DeletedFiles, TheDelLinesNamesAsTheBatchRunnerReadsThem)
{
    // The explicit length 10 keeps the zero byte and what follows it; without it the string would
    // end at "del b" and name a file.
    const Lines batch{"cd /t/out/",
                      "ressly4 dun000_000.txt dun000_000.esp \"Ruin, (0, 0)\"",
                      "mendle list.txt dun.esp",
                      "del dun000_000.txt",
                      "  DEL\tdun000_000.esp  ",
                      "Del \"00FF002.txt\"",
                      "del",
                      "delete x.txt",
                      "del  sub/a.txt",
                      "del \"\"",
                      std::string("del b\0.txt", 10)};
    // Names come out in batch order without their quotes. A bare del, an empty quoted name, the
    // word "delete" and the name with a zero byte add nothing.
    EXPECT_EQ(deleted_files(batch), (Lines{"dun000_000.txt", "dun000_000.esp", "00FF002.txt", "sub/a.txt"}));
}
