// The whole pipeline as a user runs it: a generator writes the cell text
// files and the batch file, batchrun runs the converter for every cell, then
// the joiner, then the del lines.
#include "plugin/esp_reader.h"

#include "test_support.h"

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <set>
#include <spawn.h>
#include <sys/wait.h>

using test_support::file_names;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

namespace fs = std::filesystem;

namespace {

const fs::path vorrin4 = VORRIN4_PATH;
const fs::path batchrun = BATCHRUN_PATH;
// Serves twice: the other generators are started from this folder by full path, and it is the PATH
// in which batchrun finds the converter and the joiner.
const fs::path bin_dir = PROGRAM_DIR;

// The status stays -1 when the program could not be started or was ended by a signal, so neither
// can pass for an exit status of 0 or 1.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts a program in a folder with PATH set as given, and waits for it.
Finished run_program(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd,
                const std::string& path_value, const fs::path& logs)
{
    // argv will point into these strings, so the list must be complete before the first pointer is
    // taken and must live until the spawn; a later insert could move the strings and leave the
    // pointers dangling.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string path_entry = "PATH=" + path_value;
    // PATH is the whole environment of the child. Nothing from the shell that started the tests
    // gets through, so a program found by name can only come from path_value.
    char* envp[] = {path_entry.data(), nullptr};

    // The output goes to files and not to pipes, so a child that prints a lot cannot block on a
    // full pipe while the parent sits in waitpid.
    const std::string out_file = (logs / "stdout.log").string(), err_file = (logs / "stderr.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The folder changes in the child alone; the test process keeps its own. The actions run in
    // the order they were added, so both logs are already open by then.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid;
    Finished r;
    // posix_spawn takes the program as a path and does not search PATH for it. It returns the
    // error number itself, and pid is only good when that is 0.
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        r.err = "cannot start " + program.string();
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(out_file);
    r.err = read_file(err_file);
    fs::remove(out_file);
    fs::remove(err_file);
    return r;
}

// Every door leads to a cell of the file, and that cell has a door back.
void expect_doors_lead_to_cells_and_back(const plugin::EspContents& esp)
{
    // The pointers lead into esp.cells, which must not change while the map is in use. If two
    // cells shared a name the later one would win, so expect_dungeon checks for that first.
    std::map<std::string, const plugin::CellRecord*> by_name;
    for (const plugin::CellRecord& cell : esp.cells)
        by_name[cell.name] = &cell;
    for (const plugin::CellRecord& cell : esp.cells) {
        for (const plugin::CellReference& ref : cell.references) {
            if (!ref.destination)
                continue;
            SCOPED_TRACE(cell.name + ": door \"" + ref.object_id + "\" " + std::to_string(ref.index));
            EXPECT_TRUE(ref.persistent);
            EXPECT_TRUE(ref.destination_cell.has_value()) << "a door without a destination cell";
            // EXPECT only records a failure and runs on, so this guard is what keeps the empty
            // optional from being dereferenced below.
            if (!ref.destination_cell)
                continue;
            const auto target = by_name.find(*ref.destination_cell);
            EXPECT_NE(target, by_name.end()) << "no cell \"" << *ref.destination_cell << "\"";
            // Leaving here avoids using the end iterator and also keeps a missing cell to a single
            // failure, which the last test depends on.
            if (target == by_name.end())
                continue;
            bool back = false;
            // One door back is enough, whichever it is. A door with no destination cell compares
            // unequal to any name and so never counts.
            for (const plugin::CellReference& other : target->second->references)
                back = back || (other.destination && other.destination_cell == cell.name);
            EXPECT_TRUE(back) << "no door back from \"" << *ref.destination_cell << "\"";
        }
    }
}

struct Pipeline : ::testing::Test {
    TempDir dir;
    // Built from dir, which must therefore stay declared above it, as members are initialised in
    // order of declaration.
    fs::path out = dir / "out";
    // Kept beside the output folder, so that the logs do not turn up in the exact file listings
    // made of that folder.
    fs::path logs = dir / "logs";

    void SetUp() override
    {
        fs::create_directories(out);
        fs::create_directories(logs);
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void generate(const std::vector<std::string>& args)
    {
        const Finished gen = run_program(vorrin4, args, out, "", logs);
        ASSERT_EQ(gen.status, 0) << gen.err;
    }

    void expect_dungeon(const fs::path& esp_file, const std::set<std::string>& cell_names)
    {
        const plugin::EspContents esp = plugin::read_esp_contents(esp_file);
        EXPECT_EQ(esp.header.masters, std::vector<std::string>{"morrowind.esm"});
        EXPECT_TRUE(esp.other_records.empty());
        std::set<std::string> names;
        for (const plugin::CellRecord& cell : esp.cells) {
            // insert reports false for a name already in the set, which names the duplicate cell;
            // the set alone would silently swallow it.
            EXPECT_TRUE(names.insert(cell.name).second) << "two cells named \"" << cell.name << "\"";
            EXPECT_FALSE(cell.references.empty()) << cell.name;
            EXPECT_EQ(cell.flags, 1u) << cell.name;
        }
        EXPECT_EQ(esp.cells.size(), cell_names.size());
        EXPECT_EQ(names, cell_names);
        expect_doors_lead_to_cells_and_back(esp);
    }
};

// Gives 2 levels of 3 by 3 cells, 18 names from "Ruin, Level 1, (-1, -1)" to "Ruin, Level 2, (1,
// 1)", to match the arguments "2" and "-l 2".
std::set<std::string> two_level_ruin()
{
    std::set<std::string> names;
    for (int level = 1; level <= 2; ++level)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                names.insert("Ruin, Level " + std::to_string(level) + ", (" + std::to_string(x) + ", " +
                             std::to_string(y) + ")");
    return names;
}

TEST_F(Pipeline, GeneratorBatchFileRunsToTheDungeonEsp)
{
    write_file(out / "vorrin.ini", "[files]\r\ndelete_temps\r\n");
    generate({"dun", "2", "Ruin", "-l", "2"});

    const Finished run = run_program(batchrun, {"try.bat"}, out, bin_dir.string(), logs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    expect_dungeon(out / "dun.esp", two_level_ruin());

    // The del lines left no cell text file or cell esp file.
    EXPECT_EQ(file_names(out), (std::vector<std::string>{"dun.esp", "list.txt", "seedhold.dat", "try.bat", "vorrin.ini"}));
}

TEST_F(Pipeline, EveryGeneratorsBatchFileRunsToADungeonThatReadsBack)
{
    const struct {
        const char* program;
        const char* ini;
        const char* bat;
    } generators[] = {
        {"vorrin4", "vorrin.ini", "try.bat"},    {"kalbet2", "kalbet.ini", "try.bat"},
        {"sarnow1", "sarnow.ini", "try.bat"},    {"tilmar1", "tilmar.ini", "try.bat"},
        {"hossel2", "hossel.ini", "run_it.bat"}, {"ravlin7", "ravlin.ini", "run_it.bat"},
        {"ostrel1", "ostrel.ini", "run_it.bat"}, {"penwick1", "penwick.ini", "run_it.bat"},
        {"darrow2", "darrow.ini", "try.bat"},
    };
    for (const auto& g : generators) {
        SCOPED_TRACE(g.program);
        // Each generator gets a folder of its own, since they all write the same "dun" names and
        // the final listing must show one run only.
        const fs::path folder = dir / g.program;
        fs::create_directories(folder);
        write_file(folder / g.ini, "[files]\r\ndelete_temps\r\n");
        const Finished gen = run_program(bin_dir / g.program, {"dun", "2", "Ruin", "-l", "2"}, folder, "", logs);
        ASSERT_EQ(gen.status, 0) << gen.err;
        const Finished run = run_program(batchrun, {g.bat}, folder, bin_dir.string(), logs);
        EXPECT_EQ(run.status, 0) << run.err;
        expect_dungeon(folder / "dun.esp", two_level_ruin());
        std::vector<std::string> left{"dun.esp", g.ini, "list.txt", "seedhold.dat", g.bat};
        // The ini and batch names change where they sort: for hossel2 the order is dun.esp,
        // hossel.ini, list.txt, run_it.bat, seedhold.dat.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(file_names(folder), left); // the del lines removed every cell file
    }
}

TEST_F(Pipeline, FrontEndBatchFileWithCdAndPathLines)
{
    // The front-end's copy of the batch file: cd to the output folder and
    // path= its own folder in front, started from another folder with no
    // PATH at all.
    generate({"dun", "1", "Ruin"});
    const std::string batch = read_file(out / "try.bat");
    // The copy lies outside the output folder, so the file names in it resolve only after the cd
    // line, and the programs are found only through the path= line.
    write_file(dir / "Quellart.bat", "cd " + out.string() + "\r\npath=" + bin_dir.string() + "\r\n" + batch);

    const Finished run = run_program(batchrun, {"Quellart.bat"}, dir.path(), "", logs);
    EXPECT_EQ(run.status, 0) << run.err;
    expect_dungeon(out / "dun.esp", {"Ruin, (0, 0)"});
    EXPECT_TRUE(fs::exists(out / "dun000_000.esp")); // no delete_temps
}

TEST_F(Pipeline, TheCurrentFolderInPathIsNotSearched)
{
    generate({"dun", "1", "Ruin"});
    // A converter planted in the output folder never runs, though PATH names
    // that folder first.
    write_file(out / "ressly4", "#!/bin/sh\ntouch planted_ran\n");
    // The script has to be executable, or it could be passed over for that reason alone and the
    // test would prove nothing.
    fs::permissions(out / "ressly4", fs::perms::owner_all);
    // This makes three entries: ".", an empty one, which by Unix custom also means the current
    // folder, and then the folder of the real programs.
    const Finished run = run_program(batchrun, {"try.bat"}, out, ".::" + bin_dir.string(), logs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(out / "planted_ran"));
    expect_dungeon(out / "dun.esp", {"Ruin, (0, 0)"});
}

TEST_F(Pipeline, AFailingConverterLineLeavesNoOlderCellForTheJoiner)
{
    generate({"dun", "1", "Ruin"});
    const Finished first = run_program(batchrun, {"try.bat"}, out, bin_dir.string(), logs);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(fs::exists(out / "dun000_000.esp"));

    // The cell text file goes bad; the second run must not join the cell
    // esp file of the first.
    const std::string cell = read_file(out / "dun000_000.txt");
    write_file(out / "dun000_000.txt", cell + "reference \"broken\r\n");
    const auto broken_line = std::count(cell.begin(), cell.end(), '\n') + 1;
    const Finished second = run_program(batchrun, {"try.bat"}, out, bin_dir.string(), logs);
    EXPECT_EQ(second.status, 1);
    // The converter's messages come first and the joiner's after them, which shows that batchrun
    // went on to the later lines after one had failed.
    EXPECT_EQ(second.err, "get_quoted_string: no ending quote\nbuild_reference returned an error\n"
                          "cell text file \"dun000_000.txt\", line " + std::to_string(broken_line) + "\n"
                          "error opening input esp file \"dun000_000.esp\"\nerror reading esp file \"dun000_000.esp\"\n");
    EXPECT_FALSE(fs::exists(out / "dun000_000.esp"));
}

TEST_F(Pipeline, DoorChecksHoldForDoorsThatMatchAndCatchThoseThatDoNot)
{
    // Hand-written cells: a and b lead to each other, c leads to b (which
    // has no door back to c), d leads to a cell that does not exist.
    const std::string marker = "reference \"northmarker\" 1 <0 0 0> <0 0 0>\r\n\r\n";
    const std::string door = "tel_door_ref \"in_door\" 1 <0 0 0> <0 0 0> <0 0 90> <512 0 0> ";
    write_file(out / "a.txt", marker + door + "\"Cell b\"\r\n");
    write_file(out / "b.txt", marker + door + "\"Cell a\"\r\n");
    write_file(out / "c.txt", marker + door + "\"Cell b\"\r\n");
    write_file(out / "d.txt", marker + door + "\"Cell z\"\r\n");
    write_file(out / "good.txt", "a.esp\r\nb.esp\r\n");
    write_file(out / "no_way_back.txt", "a.esp\r\nb.esp\r\nc.esp\r\n");
    write_file(out / "no_such_cell.txt", "a.esp\r\nb.esp\r\nd.esp\r\n");
    std::string batch;
    // The converter lines must precede the joiner lines, whose lists name the esp files made here.
    // The first reads: ressly4 a.txt a.esp "Cell a".
    for (const char* cell : {"a", "b", "c", "d"})
        batch += std::string("ressly4 ") + cell + ".txt " + cell + ".esp \"Cell " + cell + "\"\r\n";
    for (const char* list : {"good", "no_way_back", "no_such_cell"})
        batch += std::string("mendle ") + list + ".txt " + list + ".esp\r\n";
    write_file(out / "run.bat", batch);
    const Finished run = run_program(batchrun, {"run.bat"}, out, bin_dir.string(), logs);
    ASSERT_EQ(run.status, 0) << run.err;

    const plugin::EspContents good = plugin::read_esp_contents(out / "good.esp");
    ASSERT_EQ(good.cells.size(), 2u);
    // The text has the marker before the door, yet the door is read back first. This also makes
    // sure there is a door at all, as the check below would pass on cells without one.
    ASSERT_TRUE(good.cells[0].references.at(0).destination.has_value()); // persistent first
    expect_doors_lead_to_cells_and_back(good);

    const plugin::EspContents no_way_back = plugin::read_esp_contents(out / "no_way_back.esp");
    // Passes only if there is exactly one failure and it contains this text, so the matching doors
    // of a and b, which are in the same file, must raise none.
    EXPECT_NONFATAL_FAILURE(expect_doors_lead_to_cells_and_back(no_way_back), "no door back from \"Cell b\"");
    const plugin::EspContents no_such_cell = plugin::read_esp_contents(out / "no_such_cell.esp");
    EXPECT_NONFATAL_FAILURE(expect_doors_lead_to_cells_and_back(no_such_cell), "no cell \"Cell z\"");
}

} // namespace
