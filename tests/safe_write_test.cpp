// What a run that is refused, fails or is killed leaves behind. The
// generator, the converter and the joiner meet a fifo, a link, a folder or a
// full disk at their output names and leave the folder of an earlier
// complete run as it was; a generator killed at any of its writes leaves the
// earlier run's files or the new run's files whole, and the next run clears
// what the killed one left.
#include "common/output_file.h"
#include "core/driver.h"
#include "platform_testing/full_folder.h"
#include "test_support.h"
#include "vorrin4_style.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::snapshot;
using test_support::TempDir;
using test_support::write_file;

const fs::path bin_dir = PROGRAM_DIR;
const std::string ini = "[files]\nout_bat_file try.bat\nout_list_file list.txt\n";

struct Finished {
    int status = -1;
    std::string err;
};

// Runs one of the programs in a folder and waits for it; its standard error
// goes to a file in `logs`. A program still running after a minute (held at
// an open) is killed and reported.
Finished run_program(const std::string& program, std::vector<std::string> args, const fs::path& cwd,
                     const fs::path& logs)
{
    args.insert(args.begin(), (bin_dir / program).string());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string path = "PATH=" + bin_dir.string();
    char* envp[] = {path.data(), nullptr};
    const std::string err_file = (logs / "stderr.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    Finished r;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        r.err = "cannot start " + program;
        return r;
    }
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.err = program + " was still running after a minute\n";
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read_file(err_file);
    return r;
}

// The earlier complete run in `dir`: the generator's files, the cell esp
// files and the output esp file.
void make_earlier_run(const fs::path& dir, const fs::path& logs)
{
    write_file(dir / "vorrin.ini", ini);
    const Finished generated = run_program("vorrin4", {"dun", "2", "Ruin"}, dir, logs);
    ASSERT_EQ(generated.status, 0) << generated.err;
    const Finished ran = run_program("batchrun", {"try.bat"}, dir, logs);
    ASSERT_EQ(ran.status, 0) << ran.err;
    ASSERT_TRUE(fs::exists(dir / "dun.esp"));
}

// The names whose entries differ between two snapshots (readable where the
// snapshots themselves hold whole esp files).
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before)
        if (!after.count(name) || after.at(name) != bytes)
            names.push_back(name);
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            names.push_back(name);
    return names;
}

const std::string not_regular = "is not a regular file (a fifo, a device or a socket)\n";

struct Case {
    const char* name;
    std::function<void(const fs::path&)> make; // the fixture, made after the earlier run
    std::string program;
    std::vector<std::string> args;
    std::string err;
    std::vector<std::string> removed = {}; // the earlier files the run removes on purpose
    bool locked = false;                   // another run holds the folder
    bool full_disk = false;                // on a file system full but for what the fixture wrote
};

void link_to(const fs::path& dir, const std::string& target, const std::string& name)
{
    fs::remove(dir / name);
    fs::create_symlink(target, dir / name);
}

void fifo_at(const fs::path& dir, const std::string& name)
{
    fs::remove(dir / name);
    ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
}

const std::vector<std::string> generate = {"dun", "2", "Ruin"};

const Case cases[] = {
    {"a cell text file name that is a link to the list file",
     [](const fs::path& d) { link_to(d, "list.txt", "dun000_000.txt"); }, "vorrin4", generate,
     "error: the cell file name \"dun000_000.txt\" leads to the list file\n"},
    {"a cell text file name that is a link to the ini file",
     [](const fs::path& d) { link_to(d, "vorrin.ini", "dunn01_n01.txt"); }, "vorrin4", generate,
     "error: the cell file name \"dunn01_n01.txt\" leads to the generator ini file\n"},
    {"a cell text file name that is a hard link to the seed hold file",
     [](const fs::path& d) {
         fs::remove(d / "dun001_001.txt");
         fs::create_hard_link(d / "seedhold.dat", d / "dun001_001.txt");
     },
     "vorrin4", generate, "error: the seed hold file name \"seedhold.dat\" leads to the file of a cell\n"},
    {"a cell esp file name that is a link to the output esp file",
     [](const fs::path& d) { link_to(d, "dun.esp", "dun000_000.esp"); }, "vorrin4", generate,
     "error: the cell file name \"dun000_000.esp\" leads to the output esp file\n"},
    {"a cell text file name that is a link to another cell's file",
     [](const fs::path& d) { link_to(d, "dun001_001.txt", "dun000_000.txt"); }, "vorrin4", generate,
     "error: the cell file name \"dun000_000.txt\" leads to the file of a cell\n"},
    {"two cell text file names that are one file (a hard link)",
     [](const fs::path& d) {
         fs::remove(d / "dun001_001.txt");
         fs::create_hard_link(d / "dun000_000.txt", d / "dun001_001.txt");
     },
     "vorrin4", generate,
     "error: the cell file name \"dun001_001.txt\" and the cell file name \"dun000_000.txt\" lead to the same file\n"},
    {"a fifo at the list file name", [](const fs::path& d) { fifo_at(d, "list.txt"); }, "vorrin4", generate,
     "error: the list file name \"list.txt\" " + not_regular},
    {"a fifo at the batch file name", [](const fs::path& d) { fifo_at(d, "try.bat"); }, "vorrin4", generate,
     "error: the batch file name \"try.bat\" " + not_regular},
    {"a fifo at a cell text file name", [](const fs::path& d) { fifo_at(d, "dun001_000.txt"); }, "vorrin4",
     generate, "error: the cell file name \"dun001_000.txt\" " + not_regular},
    {"a list file name that is a folder",
     [](const fs::path& d) {
         write_file(d / "vorrin.ini", "[files]\nout_bat_file try.bat\nout_list_file sub\n");
         fs::create_directory(d / "sub");
     },
     "vorrin4", generate, "error: the list file name \"sub\" is a folder\n"},
    {"a batch file name in a folder that does not exist",
     [](const fs::path& d) { write_file(d / "vorrin.ini", "[files]\nout_bat_file nope/run.bat\n"); }, "vorrin4",
     generate, "error: the batch file name \"nope/run.bat\" lies in a folder that does not exist\n"},
    {"an id whose lines the converter would cut",
     [](const fs::path& d) { write_file(d / "vorrin.ini", ini + "\n[crate]\n" + std::string(201, 'c') + "\n"); },
     "vorrin4", generate,
     "error: the id \"" + std::string(201, 'c') +
         "\" of the list [crate] is too long: the lines of the cell text files must fit in 254 characters\n"},
    {"a second run in the same folder", [](const fs::path&) {}, "vorrin4", generate,
     "error: another generator run is working in this folder\n", {}, true},
    {"the generator on a full disk", [](const fs::path&) {}, "vorrin4", generate,
     "error writing output text file dunn01_n01.txt\n", {}, false, true},

    {"a converter output that is its input", [](const fs::path&) {}, "ressly4",
     {"dun000_000.txt", "dun000_000.txt", "c"}, "Error creating esp file \"dun000_000.txt\": it leads to the input file\n"},
    {"a converter output that is a link to its input", [](const fs::path& d) { link_to(d, "dun000_000.txt", "same.esp"); },
     "ressly4", {"dun000_000.txt", "same.esp", "c"}, "Error creating esp file \"same.esp\": it leads to the input file\n"},
    {"a converter output that is the seed hold file under another spelling",
     [](const fs::path& d) { fs::create_directory(d / "sub"); }, "ressly4", {"dun000_000.txt", "sub/../seedhold.dat", "c"},
     "Error creating esp file \"sub/../seedhold.dat\": it leads to the seed hold file\n"},
    {"a fifo at the converter output", [](const fs::path& d) { fifo_at(d, "fifo.esp"); }, "ressly4",
     {"dun000_000.txt", "fifo.esp", "c"}, "Error creating esp file \"fifo.esp\": not a regular file\n"},
    {"a converter output that is a folder", [](const fs::path& d) { fs::create_directory(d / "sub"); }, "ressly4",
     {"dun000_000.txt", "sub", "c"}, "Error creating esp file \"sub\"\n"},
    {"the converter on a full disk", [](const fs::path&) {}, "ressly4", {"dun000_000.txt", "new.esp", "Ruin, (0, 0)"},
     "write error at very end of processing.  FUCK!\n", {}, false, true},

    {"a joiner output that is its list file", [](const fs::path&) {}, "mendle", {"list.txt", "list.txt"},
     "Error creating output esp file \"list.txt\": it leads to the list file\n"},
    {"a joiner output that is the seed hold file", [](const fs::path&) {}, "mendle", {"list.txt", "seedhold.dat"},
     "Error creating output esp file \"seedhold.dat\": it leads to the seed hold file\n"},
    {"a fifo at the joiner output", [](const fs::path& d) { fifo_at(d, "dun.esp"); }, "mendle", {"list.txt", "dun.esp"},
     "Error creating output esp file \"dun.esp\": not a regular file\n"},
    {"the joiner on a full disk", [](const fs::path& d) { write_file(d / "one.txt", "dun000_000.esp\r\n"); }, "mendle",
     {"one.txt", "dun.esp"}, "error writing output esp file \"dun.esp\"\n", {}, false, true},
};

TEST(SafeWrite, RefusedOrFailedRunsLeaveTheEarlierRunAsItWas)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir logs;
        platform_testing::FullFolder full;
        if (c.full_disk && !full.mounted()) {
            std::printf("skipped (a small file system of its own needs root): %s\n", c.name);
            continue;
        }
        const fs::path dir = c.full_disk ? full.dir : logs / "run";
        fs::create_directories(dir);
        make_earlier_run(dir, logs.path());
        c.make(dir);
        if (c.full_disk)
            full.leave_free(0);
        std::map<std::string, std::string> expected = snapshot(dir);
        for (const std::string& name : c.removed)
            expected.erase(name);

        const int lock = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (c.locked) {
            ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        }
        const Finished r = run_program(c.program, c.args, dir, logs.path());
        ::close(lock);
        EXPECT_EQ(r.status, 20);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(changed(expected, snapshot(dir)), std::vector<std::string>{});
    }
}

#if defined(__x86_64__)

const vorrin4::Vorrin4Style vorrin4_style;

bool changes_files(unsigned long long call)
{
    switch (call) {
    case SYS_write:
    case SYS_writev:
    case SYS_pwrite64:
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_unlink:
    case SYS_unlinkat:
        return true;
    default:
        return false;
    }
}

enum class Traced { killed, ended, not_permitted };

// Runs the generator ("dun 2 Ruin" with a fixed clock) in a child process
// that the test traces, and kills it with SIGKILL on entry to its k-th
// system call that writes, renames or removes (from 1), which therefore
// never happens.
Traced generate_killed_at(int k, const fs::path& dir, std::uint32_t clock)
{
    constexpr int untraced = 99;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(untraced);
        ::raise(SIGSTOP);
        std::ostringstream out, err;
        core::Environment env{dir, [clock] { return clock; }, &out, &err};
        ::_exit(core::generator_main(vorrin4_style, {"vorrin4", "dun", "2", "Ruin"}, env));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == untraced)
        return Traced::not_permitted;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int counted = 0;
    bool entry = true;
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, signal);
        signal = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return Traced::ended;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        if (entry) {
            user_regs_struct regs {};
            ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
            if (changes_files(regs.orig_rax) && ++counted == k) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return Traced::killed;
            }
        }
        entry = !entry;
    }
}

void generate_in(const fs::path& dir, std::uint32_t clock)
{
    std::ostringstream out, err;
    ASSERT_EQ(core::generator_main(vorrin4_style, {"vorrin4", "dun", "2", "Ruin"}, {dir, [clock] { return clock; }, &out, &err}),
              0)
        << err.str();
}

bool is_temporary(const std::string& name) { return common::is_temporary_name(name); }

std::map<std::string, std::string> without(std::map<std::string, std::string> files, const std::string& name)
{
    files.erase(name);
    return files;
}

// The kill at each of the last writes: after every kill the files
// under their own names are each the earlier run's or the new run's, whole;
// a batch file stands only beside a complete set of one run; the next run
// clears what the killed one left.
TEST(SafeWrite, AKillAtAnyWriteLeavesOneRunsFilesWhole)
{
    TempDir root;
    const fs::path earlier_dir = root / "earlier", dir = root / "run";
    fs::create_directory(earlier_dir);
    write_file(earlier_dir / "vorrin.ini", ini);
    generate_in(earlier_dir, 1700000000u);
    const auto earlier = snapshot(earlier_dir);
    auto restore = [&](const fs::path& to) {
        fs::remove_all(to);
        fs::copy(earlier_dir, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    };
    restore(dir);
    generate_in(dir, 1700000999u);
    const auto later = snapshot(dir);
    ASSERT_NE(without(earlier, "seedhold.dat"), without(later, "seedhold.dat"));

    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        ASSERT_LT(k, 1000);
        restore(dir);
        const Traced traced = generate_killed_at(k, dir, 1700000999u);
        if (traced == Traced::not_permitted)
            GTEST_SKIP() << "tracing a child process is not permitted here";
        if (traced == Traced::ended)
            break;
        std::map<std::string, std::string> left;
        for (const auto& [name, bytes] : snapshot(dir))
            if (!is_temporary(name))
                left[name] = bytes;
        for (const auto& [name, bytes] : left) {
            const bool whole = (earlier.count(name) && earlier.at(name) == bytes) ||
                               (later.count(name) && later.at(name) == bytes);
            EXPECT_TRUE(whole) << name;
        }
        if (left.count("try.bat")) {
            const auto files = without(left, "seedhold.dat");
            EXPECT_TRUE(files == without(earlier, "seedhold.dat") || files == without(later, "seedhold.dat"));
        }
        // The next run in the folder clears every leftover.
        std::ostringstream out, err;
        ASSERT_EQ(core::generator_main(vorrin4_style, {"vorrin4", "dun", "2", "Ruin"},
                                       {dir, [] { return 1700005000u; }, &out, &err}),
                  0)
            << err.str();
        std::vector<std::string> names, expected_names;
        for (const auto& entry : snapshot(dir))
            names.push_back(entry.first);
        for (const auto& entry : later)
            expected_names.push_back(entry.first);
        EXPECT_EQ(names, expected_names);
    }
    // The run writes 9 cells, the list and batch files and the seed hold
    // file, renames each and removes the earlier batch file.
    EXPECT_GT(k, 20);
}

#endif

} // namespace
