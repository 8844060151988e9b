// What every generator program does alike, over the nine styles: the
// messages of a missing ini file, the usage text, the level limit, the
// shipped ini file, and the longest cell names that the door lines leave
// room for.
#include "darrow2_style.h"
#include "hossel2_style.h"
#include "kalbet2_style.h"
#include "ostrel1_style.h"
#include "penwick1_style.h"
#include "ravlin7_style.h"
#include "sarnow1_style.h"
#include "style_test/dungeon.h"
#include "tilmar1_style.h"
#include "vorrin4_style.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace style_test;

namespace {

// The usage text of a program: its banner, its name, and what -c leaves out
// and what -sl "specifies" as its own text has them.
std::string usage(const std::string& banner, const std::string& program, const std::string& clutter = "lights",
                  const std::string& specifies = "specifies")
{
    return banner + "\nUsage: " + program +
           " <base outfile name> <size> <base cell name> [-t] [-m] [-c] [-nt] [-l #] [-sl #]\n-t is no treasure, -m "
           "is no monsters, -c is no clutter (including " +
           clutter +
           "), -nt is no twistyness, -l and a number specifies number of vertical levels, -sl and a number " +
           specifies + " the starting level.\n";
}

const std::string older_limit = "too many levels.  99999999 is the upper limit\n";
const std::string newer_limit = "too many levels.  1000 is the upper limit\n";

struct StyleRow {
    const core::Style& style;
    std::string ini;         // the generator ini file
    std::string missing_ini; // its second line on standard error when it is missing
    std::string usage;
    std::string too_many_levels; // one level past the limit
    std::string limit_message;
    std::string bat;  // the batch file of the shipped ini file
    std::string stem; // the stem of a one-cell run's cell named "out"
    std::size_t load_door_line, link_door_line; // the longest, without the destination name
};

const darrow2::Darrow2Style darrow2_style;
const hossel2::Hossel2Style hossel2_style;
const kalbet2::Kalbet2Style kalbet2_style;
const ostrel1::Ostrel1Style ostrel1_style;
const penwick1::Penwick1Style penwick1_style;
const ravlin7::Ravlin7Style ravlin7_style;
const sarnow1::Sarnow1Style sarnow1_style;
const tilmar1::Tilmar1Style tilmar1_style;
const vorrin4::Vorrin4Style vorrin4_style;

const std::string nonfatal = "nonfatal warning: error parsing ";

const StyleRow rows[] = {
    {darrow2_style, "darrow.ini", "warning: error parsing darrow.ini file\n",
     usage("Darrow by Ferrow", "darrow2", "lights", "specified"), "100000000", older_limit, "try.bat", "out000_000",
     92, 92},
    {hossel2_style, "hossel.ini", nonfatal + "hossel.ini file\n", usage("Hossel by Ferrow", "hossel2"), "1001",
     newer_limit, "run_it.bat", "0000", 95, 89},
    {kalbet2_style, "kalbet.ini", "warning: error parsing kalbet.ini file\n", usage("Kalbet by Ferrow", "kalbet2"),
     "100000000", older_limit, "try.bat", "out000_000", 90, 95},
    {ostrel1_style, "ostrel.ini", nonfatal + "ostrel.ini file\n", usage("Ostrel by Ferrow", "ostrel1"), "1001",
     newer_limit, "run_it.bat", "0000", 82, 95},
    {penwick1_style, "penwick.ini", nonfatal + "penwick.ini file\n", usage("Penwick by Ferrow", "penwick1"), "1001",
     newer_limit, "run_it.bat", "0000", 89, 91},
    {ravlin7_style, "ravlin.ini", nonfatal + "ravlin.ini file\n", usage("Ravlin by Ferrow", "ravlin7"), "1001",
     newer_limit, "run_it.bat", "0000", 92, 89},
    {sarnow1_style, "sarnow.ini", nonfatal + "sarnow.ini file\n", usage("Sarnow by Ferrow", "sarnow1"), "1001",
     newer_limit, "try.bat", "0000", 92, 92},
    {tilmar1_style, "tilmar.ini", nonfatal + "tilmar.ini file\n", usage("Tilmar by Ferrow", "tilmar1", "sounds"),
     "1001", newer_limit, "try.bat", "0000", 91, 93},
    {vorrin4_style, "vorrin.ini", "warning: error parsing vorrin.ini file\n", usage("Vorrin by Ferrow", "vorrin4"),
     "100000000", older_limit, "try.bat", "out000_000", 93, 89},
};

std::string program(const StyleRow& row) { return row.style.settings().program; }

void PrintTo(const StyleRow& row, std::ostream* os) { *os << program(row); }

// Each style a case of its own, so that one style's fault leaves the others
// checked and named.
class EveryStyle : public ::testing::TestWithParam<StyleRow> {
protected:
    const StyleRow& row = GetParam();
    Folder f{row.style, program(row)};
};

TEST_P(EveryStyle, MissingIniFileIsNamedAndTheDefaultsTaken)
{
    const std::string messages = "parse_ini: missing " + row.ini + " file - using defaults\n" + row.missing_ini;
    for (const auto& args :
         {std::vector<std::string>{"out", "1", "Hall"}, std::vector<std::string>{"out", "2", "Hall", "-l", "2"}}) {
        f.clear();
        ASSERT_EQ(f.run(args), 0) << args.size();
        EXPECT_EQ(f.err.str(), messages) << args.size();
        EXPECT_EQ(f.out.str(), "") << args.size();
    }
}

TEST_P(EveryStyle, ShortCommandLinesGetTheUsageTextAndWriteNothing)
{
    for (const auto& args : {std::vector<std::string>{}, {"out"}, {"out", "2"}}) {
        EXPECT_EQ(f.run(args), 20) << args.size();
        EXPECT_EQ(f.err.str(), row.usage) << args.size();
        EXPECT_TRUE(f.files().empty()) << args.size();
    }
}

TEST_P(EveryStyle, OneLevelPastTheLimitIsRefused)
{
    for (const char* option : {"-l", "-L"}) {
        EXPECT_EQ(f.run({"out", "1", "Hall", option, row.too_many_levels}), 20) << option;
        EXPECT_EQ(f.err.str(), row.limit_message) << option;
        EXPECT_TRUE(f.files().empty()) << option;
    }
}

TEST_P(EveryStyle, ShippedIniFileIsReadWithoutComplaint)
{
    fs::copy_file(fs::path(STYLES_DIR) / program(row) / "shipped" / row.ini, f.dir / row.ini);
    ASSERT_EQ(f.run({"out", "1", "Hall"}), 0);
    EXPECT_EQ(f.err.str(), "");
    std::vector<std::string> files{row.ini, "list.txt", row.stem + ".txt", "seedhold.dat", row.bat};
    std::sort(files.begin(), files.end());
    EXPECT_EQ(f.files(), files);
    EXPECT_EQ(f.read(row.bat), "ressly4 " + row.stem + ".txt " + row.stem + ".esp \"Hall, (0, 0)\"\r\n" +
                                   "mendle list.txt out.esp\r\n");
    EXPECT_EQ(f.read("list.txt"), row.stem + ".esp\r\n");
}

TEST_P(EveryStyle, LongestCellNamesThatTheDoorLinesLeaveRoomFor)
{
    EXPECT_EQ(row.style.settings().longest_load_door_line_without_name, static_cast<int>(row.load_door_line));
    EXPECT_EQ(row.style.settings().longest_link_door_line_without_name, static_cast<int>(row.link_door_line));
    expect_longest_names_fit(f, row.load_door_line, row.link_door_line, true);
}

INSTANTIATE_TEST_SUITE_P(NineStyles, EveryStyle, ::testing::ValuesIn(rows),
                         [](const auto& info) { return program(info.param); });

} // namespace
