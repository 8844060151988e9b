// The converter and joiner lines that batchrun runs inside its own process:
// which lines run inside, that they leave what their processes leave (every
// file, every output line, the status and the course of the run), and that
// nothing a line holds outlives it.
#include "batchrun/builtins.h"

#include "platform_testing/special_files.h"
#include "test_support.h"

#include <ctime>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using test_support::MemStream;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

namespace fs = std::filesystem;

namespace {

const fs::path bin_dir = PROGRAM_DIR;

std::uint32_t fixed_clock() { return 1700000000; }

// Two cells, one with a door, and a list of both; a third cell file that
// the converter refuses.
const std::string cell_a = "npc_ref \"n\" 1 <0 0 0> <10 11 12>\r\n"
                           "tel_door_ref \"d\" 1 <0 0 180> <4 5 6> <0 0 90> <7 8 9> \"Ruin, (1, 0)\"\r\n"
                           "reference \"a\" 1.5 <0 0 90> <1 -2 3>\r\n";
const std::string cell_b = "reference \"b\" 1 <0 0 0> <0 0 0>\r\ncreature_ref \"c\" 1 <0 0 0> <5 5 5>\r\n";
const std::string cell_bad = "reference \"a\" 1 <0 0 0>\r\n";

void write_cells(const fs::path& dir)
{
    write_file(dir / "a.txt", cell_a);
    write_file(dir / "b.txt", cell_b);
    write_file(dir / "bad.txt", cell_bad);
    write_file(dir / "list.txt", "a.esp\r\nb.esp\r\n");
    write_file(dir / "seedhold.dat", "\x11\x22\x33\x44");
}

// Every file below dir by its relative name.
std::map<std::string, std::string> files_of(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files[fs::relative(entry.path(), dir).string()] = entry.is_directory() ? "<folder>" : read_file(entry.path());
    return files;
}

// A line of every kind and outcome: converter runs that succeed, fail on a
// reference line, find no input and get too few words; joiner runs that
// succeed and find no list; a line after each failure, so that the course
// of the run shows.
const std::string mixed_batch = "ressly4 a.txt a.esp \"Ruin, (0, 0)\"\r\n"
                                "ressly4 bad.txt bad.esp \"Ruin, (2, 0)\"\r\n"
                                "ressly4 missing.txt m.esp \"Ruin, (3, 0)\"\r\n"
                                "ressly4 b.txt\r\n"
                                "ressly4 b.txt b.esp \"Ruin, (1, 0)\"\r\n"
                                "mendle list.txt dun.esp\r\n"
                                "mendle nolist.txt dun2.esp\r\n"
                                "mendle\r\n"
                                "del a.esp\r\n"
                                "ressly4 b.txt sub/b.esp \"Ruin, (1, 0)\"\r\n"
                                "cd sub\r\n"
                                "ressly4 ../a.txt a.esp \"Ruin, (0, 0)\"\r\n";

struct BatchRun {
    int status = -1, both_status = -1;
    std::string out, err, both; // both: stdout and stderr into one file
    std::map<std::string, std::string> files, both_files;
};

// words as a process in dir with PATH=path; stdout and stderr into the
// files out and err (the same file when they are equal), and the descriptors
// in closed closed at its start.
int run_process(std::vector<std::string> words, const fs::path& dir, const fs::path& path, const fs::path& out,
                const fs::path& err, const std::vector<int>& closed = {})
{
    std::string path_entry = "PATH=" + path.string();
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    char* envp[] = {path_entry.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err == out)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (const int fd : closed)
        posix_spawn_file_actions_addclose(&actions, fd);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// batchrun run.bat as a process in dir, as run_process runs it.
int run_batchrun(const fs::path& batchrun, const fs::path& dir, const fs::path& path, const fs::path& out,
                 const fs::path& err, const std::vector<int>& closed = {})
{
    return run_process({batchrun.string(), "run.bat"}, dir, path, out, err, closed);
}

// The batch file run twice in fresh copies of the cells, its output once
// on two streams and once on one.
BatchRun run_both_streams(const fs::path& batchrun, const fs::path& path, const fs::path& work, const std::string& name)
{
    BatchRun r;
    for (const bool split : {true, false}) {
        const fs::path dir = work / (name + (split ? "-split" : "-both"));
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        write_cells(dir);
        write_file(dir / "run.bat", mixed_batch);
        const fs::path out = work / (name + ".out"), err = split ? work / (name + ".err") : out;
        const int status = run_batchrun(batchrun, dir, path, out, err);
        fs::remove(dir / "run.bat");
        if (split) {
            r.status = status;
            r.out = read_file(out);
            r.err = read_file(err);
            r.files = files_of(dir);
        } else {
            r.both_status = status;
            r.both_files = files_of(dir);
            r.both = read_file(out);
        }
    }
    return r;
}

// One batch file both ways: batchrun's own converter and joiner inside it,
// and the same programs copied into another folder, where they start as
// processes. The batchrun copy's own ressly4 and mendle are stand-ins that
// fail if started, so that the lines of the first run can only have run
// inside. The two must agree byte for byte; the seed comes from the clock,
// so the runs are taken again until all four fall into one second, and
// compared only then.
TEST(BuiltinLines, LeaveWhatTheirProcessesLeave)
{
    TempDir work;
    const fs::path own = work / "own", copies = work / "copies";
    fs::create_directories(own);
    fs::create_directories(copies);
    fs::copy_file(bin_dir / "batchrun", own / "batchrun");
    for (const char* program : {"ressly4", "mendle"}) {
        write_file(own / program, "#!/bin/sh\necho started as a process >&2\nexit 3\n");
        fs::permissions(own / program, fs::perms::owner_all);
        fs::copy_file(bin_dir / program, copies / program);
    }

    BatchRun inside, process;
    bool one_second = false;
    for (int attempt = 0; attempt < 50 && !one_second; ++attempt) {
        const std::time_t before = std::time(nullptr);
        inside = run_both_streams(own / "batchrun", own, work.path(), "inside");
        process = run_both_streams(own / "batchrun", copies, work.path(), "process");
        one_second = std::time(nullptr) == before;
    }
    ASSERT_TRUE(one_second) << "no attempt ran the four batch runs within one second";
    EXPECT_EQ(inside.status, 1);
    EXPECT_EQ(inside.status, process.status);
    EXPECT_EQ(inside.both_status, inside.status);
    EXPECT_EQ(process.both_status, process.status);
    EXPECT_EQ(inside.both_files, inside.files);
    EXPECT_EQ(process.both_files, process.files);
    EXPECT_EQ(inside.out, process.out);
    EXPECT_EQ(inside.err, process.err);
    EXPECT_EQ(inside.both, process.both);
    EXPECT_EQ(inside.files, process.files);

    // The run went on after each failure and did what the lines say.
    EXPECT_EQ(inside.err.find("started as a process"), std::string::npos);
    EXPECT_EQ(std::count(inside.out.begin(), inside.out.end(), '\n'), 5);
    EXPECT_NE(inside.err.find("build_reference returned an error"), std::string::npos);
    EXPECT_NE(inside.err.find("Error opening input file \"missing.txt\""), std::string::npos);
    EXPECT_NE(inside.err.find("Error opening list file \"nolist.txt\""), std::string::npos);
    for (const char* made : {"b.esp", "dun.esp", "sub/b.esp", "sub/a.esp"})
        EXPECT_EQ(inside.files.count(made), 1u) << made;
    for (const char* gone : {"a.esp", "bad.esp", "m.esp", "dun2.esp"})
        EXPECT_EQ(inside.files.count(gone), 0u) << gone;
}

// A program started without some of its standard streams: no file that it
// opens takes their number, so no line that it prints lands in an esp file.
// Every esp file of the mixed batch file begins with its TES3 record, with
// the lines run inside and run as processes, and so does the esp file of a
// converter started by hand. The seed hold file is short, so that the first
// converter line warns on stderr too.
TEST(BuiltinLines, KeepTheirLinesOutOfFilesWhenStartedWithoutStandardStreams)
{
    TempDir work;
    const fs::path alone = work / "alone"; // a batchrun without its own programs
    fs::create_directories(alone);
    fs::copy_file(bin_dir / "batchrun", alone / "batchrun");
    const std::vector<std::vector<int>> closed_sets = {{1}, {2}, {1, 2}, {0, 1, 2}};
    int run = 0;
    for (const std::vector<int>& closed : closed_sets) {
        for (const fs::path& batchrun : {bin_dir / "batchrun", alone / "batchrun", fs::path()}) {
            const fs::path dir = work / std::to_string(run++);
            SCOPED_TRACE(dir.filename().string() + ": " + (batchrun.empty() ? "ressly4" : batchrun.string()));
            fs::create_directories(dir / "sub");
            write_cells(dir);
            write_file(dir / "seedhold.dat", "\x11");
            write_file(dir / "run.bat", mixed_batch);
            const fs::path log = work / "log";
            std::vector<std::string> made = {"a.esp"};
            if (batchrun.empty()) {
                EXPECT_EQ(run_process({(bin_dir / "ressly4").string(), "a.txt", "a.esp", "Ruin, (0, 0)"}, dir,
                                      bin_dir, log, log, closed),
                          0);
            } else {
                EXPECT_EQ(run_batchrun(batchrun, dir, bin_dir, log, log, closed), 1);
                made = {"b.esp", "dun.esp", "sub/b.esp", "sub/a.esp"};
            }
            for (const std::string& name : made)
                EXPECT_EQ(read_file(dir / name).substr(0, 4), "TES3") << name;
        }
    }
}

struct InsideRun {
    TempDir dir;
    MemStream out, err;
    batchrun::Builtins builtins;
    batchrun::Options options;

    explicit InsideRun(const fs::path& own_dir) : builtins(own_dir.string(), env(out.get(), err.get()))
    {
        options.start_dir = dir.path().string();
        options.search_path = {bin_dir.string()};
        options.err = err.get();
        options.start_program = builtins.hook();
        write_cells(dir.path());
    }
    static plugin::ProgramEnv env(std::FILE* out, std::FILE* err)
    {
        plugin::ProgramEnv e;
        e.clock = fixed_clock;
        e.out = out;
        e.err = err;
        return e;
    }
    int run(const std::string& batch)
    {
        write_file(dir / "run.bat", batch);
        return batchrun::run_batch_file("run.bat", options);
    }
};

// The own converter is the file beside batchrun however a line reaches it;
// a converter elsewhere, even a copy of it that a bare name finds first,
// starts as a process. A line run
// inside writes its seed line to the run's own stream; a process writes it
// to this test's standard output.
TEST(BuiltinLines, RunInsideOnlyForTheFileBesideBatchrun)
{
    InsideRun r(bin_dir);
    fs::create_directories(r.dir / "elsewhere");
    fs::copy_file(bin_dir / "ressly4", r.dir / "elsewhere" / "ressly4");
    fs::create_symlink(bin_dir / "ressly4", r.dir / "elsewhere" / "conv");
    const fs::path cwd = fs::current_path();
    struct Case {
        std::string program;
        bool inside;
    } cases[] = {
        {"ressly4", true},
        {(bin_dir / "ressly4").string(), true},
        {"elsewhere/conv", true},
        {"./elsewhere/ressly4", false},
        // the copy in a path= folder before batchrun's own
        {"path=" + (r.dir / "elsewhere").string() + ";" + bin_dir.string() + "\r\nressly4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string before = r.out.text();
        EXPECT_EQ(r.run(c.program + " a.txt a.esp \"Ruin, (0, 0)\"\r\n"), 0);
        EXPECT_EQ(r.out.text().size() > before.size(), c.inside);
        EXPECT_TRUE(fs::exists(r.dir / "a.esp"));
        fs::remove(r.dir / "a.esp");
    }
    EXPECT_EQ(r.err.text(), "");
    EXPECT_EQ(fs::current_path(), cwd);

    // Without the own files, nothing runs inside; an own file that has lost
    // its execute bit fails to start, as it would as a process.
    InsideRun none(r.dir / "nowhere");
    EXPECT_EQ(none.run("ressly4 a.txt a.esp \"Ruin, (0, 0)\"\r\n"), 0);
    EXPECT_EQ(none.out.text(), "");
    fs::create_directories(r.dir / "noexec");
    fs::copy_file(bin_dir / "ressly4", r.dir / "noexec" / "ressly4");
    fs::permissions(r.dir / "noexec" / "ressly4", fs::perms::owner_read | fs::perms::owner_write);
    InsideRun noexec(r.dir / "noexec");
    EXPECT_EQ(noexec.run((r.dir / "noexec" / "ressly4").string() + " a.txt a.esp \"Ruin, (0, 0)\"\r\n"), 1);
    EXPECT_NE(noexec.err.text().find("Permission denied"), std::string::npos);
    EXPECT_EQ(noexec.out.text(), "");
}

// A line that runs out of memory fails, as its process would, and the run
// goes on with the next line. The cell text file is a sparse 2 GiB file,
// which the converter reads whole, in a run limited to 1 GiB.
TEST(BuiltinLines, ALineThatRunsOutOfMemoryFailsAndTheRunGoesOn)
{
#ifdef PLATFORM_TESTING_SANITIZER
    GTEST_SKIP() << "a sanitizer's address space takes no limit";
#endif
    InsideRun r(bin_dir);
    const int fd = ::open((r.dir / "huge.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(2) << 30), 0);
    ::close(fd);
    const fs::path report = r.dir / "err.log";
    const int status = platform_testing::run_with_memory_limit([&] {
        const int s = r.run("ressly4 huge.txt huge.esp \"Ruin, (0, 0)\"\r\nressly4 a.txt a.esp \"Ruin, (0, 0)\"\r\n");
        write_file(report, r.err.text());
        return s;
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read_file(report), "batchrun: \"" + (bin_dir / "ressly4").string() + "\" failed: std::bad_alloc\n");
    EXPECT_FALSE(fs::exists(r.dir / "huge.esp"));
    EXPECT_TRUE(fs::exists(r.dir / "a.esp"));
}

std::size_t open_descriptors()
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

long resident_kib()
{
    const std::string status = read_file("/proc/self/status");
    const std::size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::strtol(status.c_str() + at + 6, nullptr, 10);
}

// Lines that succeed and lines that fail, run inside many times: the open
// descriptors are the same after them, and the resident size does not grow
// with their number.
TEST(BuiltinLines, HoldNothingAfterTheirEnd)
{
    InsideRun r(bin_dir);
    std::string round;
    for (int i = 0; i < 20; ++i)
        round += "ressly4 a.txt a.esp \"Ruin, (0, 0)\"\r\nressly4 b.txt b.esp \"Ruin, (1, 0)\"\r\n";
    round += "ressly4 bad.txt bad.esp \"Ruin, (2, 0)\"\r\nressly4 missing.txt m.esp \"Ruin, (3, 0)\"\r\n"
             "mendle list.txt dun.esp\r\nmendle nolist.txt dun2.esp\r\n";
    std::string batch;
    for (int i = 0; i < 10; ++i)
        batch += round;

    EXPECT_EQ(r.run(batch), 1); // warm-up: the streams' and the allocator's first growth
    const std::size_t descriptors = open_descriptors();
    const long resident = resident_kib();
    for (int i = 0; i < 8; ++i) {
        r.out.text(); // the memory streams are emptied, as a terminal would take the lines
        EXPECT_EQ(r.run(batch), 1);
        std::fseek(r.out.get(), 0, SEEK_SET);
        std::fseek(r.err.get(), 0, SEEK_SET);
    }
    EXPECT_EQ(open_descriptors(), descriptors);
    EXPECT_LT(resident_kib() - resident, 512) << "after " << 8 * 10 * 44 << " lines";
    EXPECT_EQ(files_of(r.dir.path()).count("dun.esp"), 1u);
}

} // namespace
