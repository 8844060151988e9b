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
#include <set>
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

bool is_temporary(const std::string& name) { return common::is_temporary_name(name); }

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

bool renames(unsigned long long call)
{
    return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
}

bool unlinks(unsigned long long call) { return call == SYS_unlink || call == SYS_unlinkat; }

enum class Traced { stopped, ended, not_permitted };

// A generator run (vorrin4 with a fixed clock) in a child process that the
// test traces: on entry to the n-th system call that writes, renames or
// removes (from 1) and for which `stop_at` holds, `while_stopped` runs with
// the child held there; then the child is killed with SIGKILL, so that the
// call never happens, or let go on when `go_on`.
struct Trace {
    std::vector<std::string> args = {"vorrin4", "dun", "2", "Ruin"};
    std::uint32_t clock = 1700000999u;
    int n = 1;
    std::function<bool(unsigned long long)> stop_at = changes_files;
    std::function<void()> while_stopped = [] {};
    bool go_on = false;
};

struct TraceResult {
    Traced traced = Traced::ended;
    int status = -1; // the exit status, when it ended
    std::string err;
};

TraceResult trace_generator(const Trace& t, const fs::path& dir)
{
    constexpr int untraced = 99;
    int err_pipe[2];
    if (::pipe(err_pipe) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(err_pipe[0]);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(untraced);
        ::raise(SIGSTOP);
        std::ostringstream out, err;
        const std::uint32_t clock = t.clock;
        core::Environment env{dir, [clock] { return clock; }, &out, &err};
        const int status = core::generator_main(vorrin4_style, t.args, env);
        const std::string text = err.str();
        if (::write(err_pipe[1], text.data(), text.size()) < 0)
            ::_exit(untraced);
        ::_exit(status);
    }
    ::close(err_pipe[1]);
    TraceResult r;
    auto read_err = [&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(err_pipe[0], buffer, sizeof buffer)) > 0;)
            r.err.append(buffer, static_cast<std::size_t>(n));
        ::close(err_pipe[0]);
    };
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == untraced) {
        ::close(err_pipe[0]);
        r.traced = Traced::not_permitted;
        return r;
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int counted = 0;
    bool entry = true;
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, signal);
        signal = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            read_err();
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return r;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        if (entry) {
            user_regs_struct regs {};
            ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
            if (changes_files(regs.orig_rax) && t.stop_at(regs.orig_rax) && ++counted == t.n) {
                r.traced = Traced::stopped;
                t.while_stopped();
                if (t.go_on) {
                    ::ptrace(PTRACE_DETACH, pid, nullptr, 0);
                    ::waitpid(pid, &status, 0);
                    read_err();
                    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                    return r;
                }
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ::close(err_pipe[0]);
                return r;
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
    // The names of the files of "other 1 Ruin".
    std::set<std::string> other_names;
    {
        const fs::path other_dir = root / "other";
        fs::create_directory(other_dir);
        write_file(other_dir / "vorrin.ini", ini);
        std::ostringstream out, err;
        ASSERT_EQ(core::generator_main(vorrin4_style, {"vorrin4", "other", "1", "Ruin"},
                                       {other_dir, [] { return 1700005000u; }, &out, &err}),
                  0);
        for (const auto& entry : snapshot(other_dir))
            other_names.insert(entry.first);
    }

    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        ASSERT_LT(k, 1000);
        restore(dir);
        Trace kill;
        kill.n = k;
        const Traced traced = trace_generator(kill, dir).traced;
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
        // The next run in the folder clears every leftover, though it writes
        // other cells of another size under another name.
        std::ostringstream out, err;
        ASSERT_EQ(core::generator_main(vorrin4_style, {"vorrin4", "other", "1", "Ruin"},
                                       {dir, [] { return 1700005000u; }, &out, &err}),
                  0)
            << err.str();
        std::set<std::string> names, expected_names = other_names;
        for (const auto& entry : snapshot(dir))
            names.insert(entry.first);
        for (const auto& entry : left)
            expected_names.insert(entry.first);
        EXPECT_EQ(names, expected_names);
    }
    // The run writes 9 cells, the list and batch files and the seed hold
    // file, renames each and removes the earlier batch file.
    EXPECT_GT(k, 20);
}

// Another run, started while a first run is held at its first write (under
// ptrace): one in
// the same folder, and one elsewhere whose cell files go to that folder. Each
// is refused at once and changes nothing; the first run then ends as usual.
TEST(SafeWrite, ASecondRunWhileTheFirstWritesIsRefused)
{
    const struct {
        const char* name;
        const char* from; // the folder of the second run, under the root
        std::vector<std::string> args;
        std::string err;
    } seconds[] = {
        {"in the same folder", "run", generate, "error: another generator run is working in this folder\n"},
        {"with its cell files in that folder", "elsewhere", {"../run/dun", "1", "Ruin"},
         "error: another generator run is working in the folder of the cell files \"../run/\"\n"},
    };
    for (const auto& second : seconds) {
        SCOPED_TRACE(second.name);
        TempDir root;
        const fs::path dir = root / "run", from = root / second.from;
        fs::create_directories(dir);
        fs::create_directories(from);
        make_earlier_run(dir, root.path());
        write_file(from / "vorrin.ini", ini);
        Trace first;
        first.go_on = true;
        Finished refused;
        std::map<std::string, std::string> before, after;
        first.while_stopped = [&] {
            before = snapshot(dir);
            refused = run_program("vorrin4", second.args, from, root.path());
            after = snapshot(dir);
        };
        const TraceResult r = trace_generator(first, dir);
        if (r.traced == Traced::not_permitted)
            GTEST_SKIP() << "tracing a child process is not permitted here";
        ASSERT_EQ(r.traced, Traced::stopped);
        EXPECT_EQ(refused.status, 20);
        EXPECT_EQ(refused.err, second.err);
        EXPECT_EQ(changed(before, after), std::vector<std::string>{});
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

// What fails while the finished files take their names is told in one line
// with the name as the user gave it and the reason: a folder put, while the
// run is held there, where the earlier batch file or the first cell file is
// to go.
TEST(SafeWrite, FailuresWhileTheFilesTakeTheirNamesAreOneLine)
{
    const struct {
        std::function<bool(unsigned long long)> stop_at;
        const char* name;
        std::string err;
    } cases[] = {
        {unlinks, "try.bat", "error removing the earlier bat file \"try.bat\": Is a directory\n"},
        {renames, "dunn01_n01.txt", "error putting the finished file \"dunn01_n01.txt\" in place: Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const fs::path dir = root / "run";
        fs::create_directories(dir);
        make_earlier_run(dir, root.path());
        Trace run;
        run.stop_at = c.stop_at;
        run.go_on = true;
        run.while_stopped = [&] {
            fs::remove(dir / c.name);
            fs::create_directory(dir / c.name);
        };
        const TraceResult r = trace_generator(run, dir);
        if (r.traced == Traced::not_permitted)
            GTEST_SKIP() << "tracing a child process is not permitted here";
        EXPECT_EQ(r.status, 20);
        EXPECT_EQ(r.err, c.err);
        for (const std::string& name : test_support::file_names(dir))
            EXPECT_FALSE(is_temporary(name)) << name;
    }
}

#endif

// A run clears what has the shape of a temporary name, spelt as this
// program spells it, in its folder and in its cell files' folder, whatever
// run or file it was for; names that only look alike stay, and so does what
// lies in a folder the run does not lock (where another program may be
// writing it).
TEST(SafeWrite, ARunClearsTemporariesInItsOwnFoldersOnly)
{
    const struct {
        const char* name;
        bool cleared;
    } files[] = {
        {"run/dun005_n05.txt.~tmp-Ab12Cd.txt", true},
        {"run/old000_000_00000002.esp.~tmp-Xy34Zw.esp", true},
        {"run/try.bat.~tmp-Qr56St.bat", true},
        {"run/seedhold.dat.~tmp-000000.dat", true},
        {"run/cells/dun003_003.txt.~tmp-Ab12Cd.txt", true},
        {"run/dun000_000.txt.MyCopy.tmp.txt", false},
        {"run/DUN000_000.TXT.abcdef.tmp.TXT", false},
        {"run/dun000_000.txt.~TMP-abcdef.txt", false},
        {"run/notes.~tmp-abc.txt", false},
        {"run/notes.~tmp-abcdefg.txt", false},
        {"run/cells/keep.txt.MyCopy.tmp.txt", false},
        {"lists/list.txt.~tmp-Ab12Cd.txt", false},
    };
    TempDir root;
    fs::create_directories(root / "run/cells");
    fs::create_directories(root / "lists");
    write_file(root / "run/vorrin.ini", "[files]\nout_bat_file try.bat\nout_list_file ../lists/list.txt\n");
    for (const auto& file : files)
        write_file(root / file.name, "a file");
    const Finished r = run_program("vorrin4", {"cells/dun", "1", "Ruin"}, root / "run", root.path());
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& file : files)
        EXPECT_EQ(fs::exists(root / file.name), !file.cleared) << file.name;
    EXPECT_EQ(read_file(root / "lists/list.txt"), "cells/dun000_000.esp\r\n");
}

// Long output names, legal before, are written though a temporary name
// beside them with the whole name in it would pass 255 characters.
TEST(SafeWrite, LongOutputNamesAreWritten)
{
    const std::string bat = std::string(238, 'b') + ".bat", list = std::string(235, 'l') + ".txt";
    const std::string cell = std::string(246, 'c') + ".esp", joined = std::string(251, 'j') + ".esp";
    TempDir root;
    write_file(root / "vorrin.ini", "[files]\nout_bat_file " + bat + "\nout_list_file " + list + "\n");
    write_file(root / "cells.txt", cell + "\r\n");
    const struct {
        std::string program;
        std::vector<std::string> args;
        std::string written;
    } runs[] = {
        {"vorrin4", {"dun", "1", "Ruin"}, bat},
        {"ressly4", {"dun000_000.txt", cell, "Ruin, (0, 0)"}, cell},
        {"mendle", {"cells.txt", joined}, joined},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.program);
        const Finished r = run_program(run.program, run.args, root.path(), root.path());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(root / run.written));
    }
    EXPECT_TRUE(fs::is_regular_file(root / list));
    for (const std::string& name : test_support::file_names(root.path()))
        EXPECT_FALSE(is_temporary(name)) << name;
}

} // namespace
