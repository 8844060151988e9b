#include "winapi/process.h"

#include "test_dir.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace winapi;

namespace {

// Waits for the end of a started program (a test program ends quickly).
ExitStatus wait_for(Process& p)
{
    // Asks up to 1000 times at 5 ms intervals, so the wait is about five seconds at most. A
    // program that has already ended costs no sleep.
    for (int i = 0; i < 1000 && !p.finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A timeout is reported here but does not stop the test, so a caller's checks of the status
    // may fail as a consequence.
    EXPECT_TRUE(p.finished());
    return p.status();
}

// A program that writes its arguments, one per line, into a file.
const char* const recorder = "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out\"\nexit 7\n";

// Restores an environment variable when the test ends.
class EnvVar {
public:
    // A null value removes the variable for the lifetime of the object, while an empty string sets
    // it to empty.
    EnvVar(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer hold it afterwards.
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Objects for the same name may be nested: the inner one ends first and puts back what the
    // outer one had set.
    ~EnvVar() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one that was empty, since old_ is empty in both cases.
    bool had_ = false;
};

} // namespace

// Each failure has to give its own code and no process; a code above 31 is what the other tests
// take as a successful start.
TEST(StartProgram, FailuresGiveTheOldStartResults)
{
    TestDir t;
    t.write("plain", "#!/bin/sh\nexit 0\n"); // no execute bit
    // Executable, but without a "#!" line, so the kernel refuses it. The expected result is a
    // format error and not a run through /bin/sh, which execvp would fall back to.
    t.write("noshebang", "exit 0\n", true);
    t.write("garbage", "\x01\x02\x03\x04garbage", true);
    t.write("empty", "", true);
    std::filesystem::create_directory(t / "folder");
    const struct {
        std::string path;
        unsigned result;
    } cases[] = {
        {t / "missing", exec_file_not_found},
        {t / "no/such/dir/prog", exec_path_not_found},
        {t / "plain", exec_access_denied},
        {t / "folder", exec_access_denied},
        {t / "noshebang", exec_bad_format},
        {t / "garbage", exec_bad_format},
        {t / "empty", exec_bad_format},
        {t / "missing.bat", exec_file_not_found},
        {t / "no/such/dir/x.bat", exec_path_not_found},
        {"", exec_file_not_found},
    };
    // No batchrun file is written here. That x.bat still gives exec_path_not_found shows that the
    // result comes from the batch file's own path and not from the absent runner, which would give
    // exec_file_not_found.
    Launcher l{t / "batchrun", ""};
    for (const auto& c : cases) {
        const auto r = l.start({c.path}, show_hidden);
        EXPECT_EQ(r.code, c.result) << c.path;
        EXPECT_FALSE(r.process) << c.path;
    }
}

TEST(StartProgram, PassesArgumentsVerbatimAndReportsTheExitStatus)
{
    TestDir t;
    const auto prog = t.write("rec", recorder, true);
    // A shell would expand, split or drop these: the blank in "a b", the command in "$(...)", the
    // "*" and the empty argument each come out differently if a command line is built on the way.
    const std::vector<std::string> args{"Ruin \"x\"", "a b", "$(touch pwned)", "; rm -rf x", "*", "", "%PATH%"};
    // The recorder takes its first argument as the output file and shifts it off, so only the
    // entries of args are recorded.
    std::vector<std::string> argv{prog, t / "args.txt"};
    argv.insert(argv.end(), args.begin(), args.end());
    auto r = Launcher{}.start(argv, show_hidden);
    // These two have to stop the test, since the process is dereferenced next.
    ASSERT_GT(r.code, 31u);
    ASSERT_TRUE(r.process);
    const ExitStatus s = wait_for(*r.process);
    EXPECT_EQ(s.kind, ExitStatus::Kind::exited);
    EXPECT_EQ(s.value, 7);
    EXPECT_FALSE(s.ok());
    // The empty argument shows up as an empty line, so a dropped one would be noticed.
    std::string expected;
    for (const auto& a : args)
        expected += a + "\n";
    EXPECT_EQ(TestDir::read(t / "args.txt"), expected);
    EXPECT_FALSE(std::filesystem::exists(t / "pwned"));
}

TEST(StartProgram, BatchFileRunsThroughTheBatchRunner)
{
    TestDir t;
    // Written without the execute bit, which a batch file does not need because the runner is what
    // gets executed.
    const auto bat = t.write("Quellart.bat", "cd /x\r\n");
    // Finds its own folder through $0 and lists its arguments there. A file holding just the batch
    // path and a line feed proves that the runner got exactly one argument.
    const auto runner = t.write("batchrun", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/ran\"\n", true);
    auto r = Launcher{runner, ""}.start({bat}, show_hidden);
    ASSERT_GT(r.code, 31u);
    EXPECT_TRUE(wait_for(*r.process).ok());
    EXPECT_EQ(TestDir::read(t / "ran"), bat + "\n");

    // The batch file exists this time, so the code speaks of the runner.
    const Launcher no_runner{t / "no-runner", ""};
    EXPECT_EQ(no_runner.start({bat}, show_hidden).code, exec_file_not_found);
}

TEST(StartProgram, ProgramRunsOnInItsOwnSessionWhenTheHandleIsDropped)
{
    TestDir t;
    // The sleep makes the script outlast the block below, so the handle goes away while the
    // program still runs.
    const auto prog = t.write("slow", "#!/bin/sh\nsleep 0.3\necho done > \"$1\"\n", true);
    {
        auto r = Launcher{}.start({prog, t / "done"}, show_hidden);
        ASSERT_GT(r.code, 31u);
        // A session leader's session id equals its process id. This is asked while the handle is
        // held, as the pid comes from it.
        EXPECT_EQ(::getsid(r.process->pid()), r.process->pid());
    }
    // With the handle gone there is nothing to ask for the end, so the test looks for the file for
    // up to about four seconds.
    for (int i = 0; i < 400 && !std::filesystem::exists(t / "done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(t / "done"));
}

TEST(StartProgram, ShownModesUseATerminalWindowWhenThereIsOne)
{
    TestDir t;
    // A stand-in terminal: records its arguments, then runs what follows -e.
    t.write("bin/xterm", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/../terminal-args\"\n"
                         "while [ \"$1\" != -e ]; do shift; done; shift; exec \"$@\"\n",
            true);
    const auto prog = t.write("fails", "#!/bin/sh\nexit 3\n", true);
    EnvVar path("PATH", (t.dir() + "bin:/usr/bin:/bin").c_str());
    EnvVar display("DISPLAY", ":77");
    const Launcher l{"", TERMWAIT_PATH};

    auto r = l.start({prog, "a b"}, show_minimized);
    ASSERT_GT(r.code, 31u);
    const ExitStatus s = wait_for(*r.process);
    EXPECT_EQ(s.kind, ExitStatus::Kind::exited); // the program's status, not the terminal's
    EXPECT_EQ(s.value, 3);
    const std::string args = TestDir::read(t / "terminal-args");
    // rfind with position 0 matches at the start only, so this is a prefix test. The title is the
    // file name without its folder, and the helper comes right after -e.
    EXPECT_EQ(args.rfind("-iconic\n-T\nfails\n-e\n" TERMWAIT_PATH "\n", 0), 0u) << args;
    // Looked for separately, because the helper has an argument of its own before the program and
    // its arguments.
    EXPECT_NE(args.find("\n" + prog + "\na b\n"), std::string::npos) << args;

    // Without this a run that opened no terminal would leave the earlier record to be read again.
    std::filesystem::remove(t / "terminal-args");
    r = l.start({prog}, show_shown);
    ASSERT_GT(r.code, 31u);
    EXPECT_EQ(wait_for(*r.process).value, 3);
    EXPECT_EQ(TestDir::read(t / "terminal-args").rfind("-T\nfails\n-e\n", 0), 0u);

    // Hidden, or no display: no terminal.
    std::filesystem::remove(t / "terminal-args");
    r = l.start({prog}, show_hidden);
    EXPECT_EQ(wait_for(*r.process).value, 3);
    {
        // Either variable could announce a display, so both are taken away. At the end of the
        // block DISPLAY is ":77" again.
        EnvVar no_display("DISPLAY", nullptr);
        EnvVar no_wayland("WAYLAND_DISPLAY", nullptr);
        r = l.start({prog}, show_shown);
        EXPECT_EQ(wait_for(*r.process).value, 3);
    }
    EXPECT_FALSE(std::filesystem::exists(t / "terminal-args"));
}

TEST(StartProgram, TerminalClosedBeforeTheProgramEndedIsNoSuccess)
{
    TestDir t;
    t.write("bin/xterm", "#!/bin/sh\nexit 0\n", true); // never runs the program
    const auto prog = t.write("ok", "#!/bin/sh\nexit 0\n", true);
    EnvVar path("PATH", (t.dir() + "bin:/usr/bin:/bin").c_str());
    EnvVar display("DISPLAY", ":77");
    auto r = Launcher{"", TERMWAIT_PATH}.start({prog}, show_shown);
    ASSERT_GT(r.code, 31u);
    // The terminal itself exits with 0. As no status of the program was recorded, the result must
    // be unknown and not that 0.
    const ExitStatus s = wait_for(*r.process);
    EXPECT_EQ(s.kind, ExitStatus::Kind::unknown);
    EXPECT_FALSE(s.ok());
}

TEST(StartProgram, DroppedProgramIsReapedWithItsStatusFolder)
{
    TestDir t;
    t.write("bin/xterm", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/../terminal-args\"\n"
                         "while [ \"$1\" != -e ]; do shift; done; shift; exec \"$@\"\n",
            true);
    const auto prog = t.write("slow", "#!/bin/sh\nsleep 0.2\n", true);
    EnvVar path("PATH", (t.dir() + "bin:/usr/bin:/bin").c_str());
    EnvVar display("DISPLAY", ":77");
    // Kept outside the block, since the pid is still needed after the handle is gone.
    pid_t pid = 0;
    {
        auto r = Launcher{"", TERMWAIT_PATH}.start({prog}, show_shown);
        ASSERT_GT(r.code, 31u);
        pid = r.process->pid();
    } // dropped while it runs, as an aborted run does
    bool reaped = false;
    for (int i = 0; i < 1000 && !(reaped = reap_orphans()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(reaped);
    // Signal 0 sends nothing and only asks whether the pid exists. A zombie still exists, so a
    // failure here means that the program was waited for.
    EXPECT_NE(::kill(pid, 0), 0); // no zombie left
    const std::string args = TestDir::read(t / "terminal-args");
    // The recorded arguments are one per line, and the status file is the line right after the
    // helper's path: "-e", helper, status file, program.
    const auto at = args.find(TERMWAIT_PATH "\n");
    ASSERT_NE(at, std::string::npos) << args;
    const std::size_t from = at + std::strlen(TERMWAIT_PATH "\n");
    const std::string status_file = args.substr(from, args.find('\n', from) - from);
    // Has to stop the test: an empty or wrong path could have a parent that does not exist and so
    // pass the last check for no good reason.
    ASSERT_EQ(status_file.rfind("/tmp/quellart-run-", 0), 0u) << status_file;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(status_file).parent_path()));
}

TEST(StartProgram, LastAndFirstErrorLinesOfAHiddenProgram)
{
    TestDir t;
    // fold cuts the 200000 characters into lines of 70, so the first line is 70 times x.
    const std::string x70(70, 'x');
    // "line" is the last line that is not blank, whatever it says. "first" skips the runner's del
    // complaints and stays empty when there is nothing else. "place" is a line of the form: cell
    // text file "...", line N.
    const struct {
        const char* name;
        std::string script; // after #!/bin/sh
        std::string line, first;
        std::string place = "";
    } cases[] = {
        {"none", "echo out only\nexit 20\n", "", ""},
        {"last of several", "echo one >&2\necho two >&2\nexit 20\n", "two", "one"},
        {"empty lines and blanks after it", "printf '  the reason \\r\\n\\n \\r\\n' >&2\nexit 20\n", "the reason",
         "the reason"},
        {"no line end", "printf 'first\\nunended' >&2\n", "unended", "first"},
        {"lone carriage returns", "printf 'a\\rb\\r' >&2\n", "b", "a"},
        {"after much output", "{ head -c 200000 /dev/zero | tr '\\0' 'x' | fold -w 70; echo; } >&2\necho final >&2\nexit 1\n",
         "final", x70},
        {"long line cut", "head -c 3000 /dev/zero | tr '\\0' 'y' >&2\n", std::string(error_line_limit, 'y'),
         std::string(error_line_limit, 'y')},
        {"del complaints after the failures",
         "echo 'Error opening input file \"a.txt\"' >&2\necho 'error reading esp file \"a.esp\"' >&2\n"
         "echo 'batchrun: del: could not find \"a.esp\"' >&2\nexit 1\n",
         "batchrun: del: could not find \"a.esp\"", "Error opening input file \"a.txt\""},
        {"a del complaint first", "echo 'batchrun: del without a file name' >&2\necho 'the reason' >&2\nexit 1\n",
         "the reason", "the reason"},
        {"only del complaints", "echo 'batchrun: del: \"d\" is a folder and is left as it is' >&2\nexit 1\n",
         "batchrun: del: \"d\" is a folder and is left as it is", ""},
        {"the converter names the refused line",
         "echo 'build_reference returned an error' >&2\necho 'cell text file \"a b.txt\", line 3' >&2\n"
         "echo 'cell text file \"c.txt\", line 9' >&2\necho 'batchrun: del: could not find \"a.esp\"' >&2\nexit 1\n",
         "batchrun: del: could not find \"a.esp\"", "build_reference returned an error",
         "cell text file \"a b.txt\", line 3"},
        {"a place line after the del complaints is none",
         "echo 'Error opening list file' >&2\necho 'batchrun: del: could not find \"a.esp\"' >&2\n"
         "echo 'cell text file \"c.txt\", line 9' >&2\nexit 1\n",
         "cell text file \"c.txt\", line 9", "Error opening list file"},
        {"not a place line", "echo one >&2\necho 'cell text file \"c.txt\", line 9x' >&2\nexit 1\n",
         "cell text file \"c.txt\", line 9x", "one"},
        {"much output, read as it comes",
         "{ head -c 5000000 /dev/zero | tr '\\0' 'z' | fold -w 100; echo; } >&2\necho final >&2\nexit 1\n", "final",
         std::string(100, 'z')},
    };
    for (const auto& c : cases) {
        const auto prog = t.write(c.name, "#!/bin/sh\n" + c.script, true);
        auto r = Launcher{}.start({prog}, show_hidden);
        ASSERT_GT(r.code, 31u) << c.name;
        // The exit status does not matter here. The case with 5000000 bytes writes far more than a
        // pipe holds, so it ends in time only if the stream is read while the program runs.
        wait_for(*r.process);
        EXPECT_EQ(r.process->last_error_line(), c.line) << c.name;
        EXPECT_EQ(r.process->first_error_line(), c.first) << c.name;
        EXPECT_EQ(r.process->place_line(), c.place) << c.name;
    }
}

TEST(StartProgram, ErrorLinesAreKeptThroughTheTerminalHelper)
{
    TestDir t;
    // A stand-in terminal that keeps what reaches its own error stream.
    t.write("bin/xterm", "#!/bin/sh\nwhile [ \"$1\" != -e ]; do shift; done; shift\n"
                         "exec \"$@\" 2> \"$(dirname \"$0\")/../terminal-text\"\n",
            true);
    EnvVar path("PATH", (t.dir() + "bin:/usr/bin:/bin").c_str());
    EnvVar display("DISPLAY", ":77");
    const Launcher l{"", TERMWAIT_PATH};

    const auto fails = t.write("fails", "#!/bin/sh\necho warning: x >&2\necho 'Error. size must be 1-99' >&2\nexit 20\n", true);
    auto r = l.start({fails}, show_shown);
    ASSERT_GT(r.code, 31u);
    const ExitStatus s = wait_for(*r.process);
    EXPECT_EQ(s.kind, ExitStatus::Kind::exited);
    EXPECT_EQ(s.value, 20);
    EXPECT_EQ(r.process->last_error_line(), "Error. size must be 1-99");
    EXPECT_EQ(r.process->first_error_line(), "warning: x");
    // The user still sees the whole stream in the window.
    EXPECT_EQ(TestDir::read(t / "terminal-text"), "warning: x\nError. size must be 1-99\n");

    // The del complaint before the failure is passed over and does not rule out the place line;
    // only the one after it becomes the last line.
    const auto batch = t.write("batch", "#!/bin/sh\necho 'batchrun: del: could not find \"a.esp\"' >&2\n"
                                        "echo 'Error opening input file \"a.txt\"' >&2\n"
                                        "echo 'cell text file \"a.txt\", line 1' >&2\n"
                                        "echo 'batchrun: del: could not find \"b.esp\"' >&2\nexit 1\n",
                               true);
    r = l.start({batch}, show_shown);
    ASSERT_GT(r.code, 31u);
    EXPECT_EQ(wait_for(*r.process).value, 1);
    EXPECT_EQ(r.process->last_error_line(), "batchrun: del: could not find \"b.esp\"");
    EXPECT_EQ(r.process->first_error_line(), "Error opening input file \"a.txt\"");
    EXPECT_EQ(r.process->place_line(), "cell text file \"a.txt\", line 1");

    // A program it leaves running on the same stream is not waited for.
    const auto leaves = t.write("leaves", "#!/bin/sh\nsleep 30 >&2 &\necho gone >&2\nexit 4\n", true);
    // The sleep left behind holds the error stream open for 30 seconds. Waiting for the end of the
    // stream would run past the five seconds of wait_for and fail.
    r = l.start({leaves}, show_minimized);
    ASSERT_GT(r.code, 31u);
    EXPECT_EQ(wait_for(*r.process).value, 4);
    EXPECT_EQ(r.process->last_error_line(), "gone");

    const auto quiet = t.write("quiet", "#!/bin/sh\nexit 0\n", true);
    r = l.start({quiet}, show_shown);
    ASSERT_GT(r.code, 31u);
    EXPECT_TRUE(wait_for(*r.process).ok());
    EXPECT_EQ(r.process->last_error_line(), "");
    EXPECT_EQ(r.process->first_error_line(), "");
}

TEST(StartProgram, DroppedHiddenProgramWritesOnThroughItsPipe)
{
    TestDir t;
    // Tells where its error stream goes, runs on until released, then writes
    // more than a pipe holds and says it got through.
    const auto prog = t.write("slow", "#!/bin/sh\nreadlink /proc/self/fd/2 > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"\n"
                                      "i=0; while [ ! -e \"$2\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                      "head -c 3000000 /dev/zero | tr '\\0' x >&2 && echo through > \"$1.end\"\n",
                              true);
    pid_t pid = 0;
    {
        // The script gets the file to report into and the file to wait for. It renames its report
        // into place, so that once "where" exists it is complete.
        auto r = Launcher{}.start({prog, t / "where", t / "release"}, show_hidden);
        ASSERT_GT(r.code, 31u);
        pid = r.process->pid();
        for (int i = 0; i < 400 && !std::filesystem::exists(t / "where"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // No file of its own: a pipe.
        EXPECT_EQ(TestDir::read(t / "where").rfind("pipe:", 0), 0u) << TestDir::read(t / "where");
    } // dropped while it runs, as when the window closes
    // Released only after the drop, so all 3000000 bytes are written with no Process object left
    // to read them.
    t.write("release", "");
    bool reaped = false;
    // Allows ten seconds, as the large write comes on top of the script's own polling.
    for (int i = 0; i < 2000 && !(reaped = reap_orphans()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(reaped);
    EXPECT_NE(::kill(pid, 0), 0);
    // The script writes this only if the write to its error stream succeeded. A closed pipe would
    // have ended the writer, and a full one that nobody reads would have held it up for good.
    EXPECT_EQ(TestDir::read(t / "where.end"), "through\n"); // neither killed nor blocked by its stream
}
