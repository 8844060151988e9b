// Whole generator runs whose base outfile name makes the output esp file a
// cell esp file.
#include "hossel2_style.h"
#include "style_test/run_folder.h"
#include "vorrin4_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using style_test::Folder;

const vorrin4::Vorrin4Style vorrin4_style;
const hossel2::Hossel2Style hossel2_style;

TEST(FileNames, OutputEspFileThatIsACellEspFileIsRefusedBeforeAnythingIsWritten)
{
    Folder f(hossel2_style, "output_is_cell");
    const struct {
        std::vector<std::string> args;
        std::string err; // empty: the run goes through
    } cases[] = {
        {{"0000", "2", "Ruin"}, "error: the output esp file name \"0000.esp\" is also the name of the file of a cell\n"},
        {{"01ff", "2", "Ruin"}, "error: the output esp file name \"01ff.esp\" is also the name of the file of a cell\n"},
        {{"0202", "2", "Ruin"}, ""},
        // With several levels the stems carry the level digits from 000.
        {{"0000001", "2", "Ruin", "-l", "2"},
         "error: the output esp file name \"0000001.esp\" is also the name of the file of a cell\n"},
        {{"FFFF000", "2", "Ruin", "-l", "3", "-sl", "7"},
         "error: the output esp file name \"FFFF000.esp\" is also the name of the file of a cell\n"},
        {{"0000", "2", "Ruin", "-l", "2"}, ""},
        {{"0000002", "2", "Ruin", "-l", "2"}, ""},
    };
    const std::string ini = "[files]\r\nout_list_file list.txt\r\n";
    for (const auto& c : cases) {
        f.clear();
        f.write("hossel.ini", ini);
        f.write("seedhold.dat", "seed");
        const int status = f.run(c.args);
        if (c.err.empty()) {
            EXPECT_EQ(status, 0) << c.args[0] << f.err.str();
            continue;
        }
        EXPECT_EQ(status, 20) << c.args[0];
        EXPECT_EQ(f.err.str(), c.err) << c.args[0];
        EXPECT_EQ(f.files(), (std::vector<std::string>{"hossel.ini", "seedhold.dat"})) << c.args[0];
        EXPECT_EQ(f.read("seedhold.dat"), "seed");
    }
}

TEST(FileNames, OlderStemsKeepTheOutputEspFileApart)
{
    Folder f(vorrin4_style, "older_output");
    // The cell files of "dun000_000" are dun000_000000_000.txt and .esp.
    ASSERT_EQ(f.run({"dun000_000", "1", "Ruin"}), 0) << f.err.str();
    EXPECT_EQ(f.read("list.txt"), "dun000_000000_000.esp\r\n");
}

} // namespace
