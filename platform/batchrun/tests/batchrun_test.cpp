/*
 * Checks the batch runner at two levels. The parsing functions are called directly with text,
 * while the BatchRun tests write a batch file into a temporary folder and run it against small
 * shell scripts. Their effects are read back from the status, the exact error text and the files
 * left behind, above all args.txt, which shows which program ran, where, and with which words.
 */
#include "batchrun/batchrun.h"

#include "test_support.h"

#include "platform_testing/special_files.h"

#include <sys/stat.h>

#include <optional>

using test_support::MemStream;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder that serves as the start folder, with the scripts in its bin
// subfolder. Those are reached by bare name only once bin is in the search path.
struct BatchRun : ::testing::Test {
    TempDir dir;
    // Built from dir, so it must be declared after it.
    fs::path bin = dir / "bin";

    void SetUp() override
    {
        fs::create_directories(bin);
        // Writes its arguments, one per line in brackets, to args.txt in the
        // current folder.
        script(bin / "echoargs", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt\n");
        // Ends with a plain non-zero status, a failure for which the runner prints no message.
        script(bin / "fails", "exit 3\n");
    }

    static void script(const fs::path& file, const std::string& body)
    {
        write_file(file, "#!/bin/sh\n" + body);
        // The path search passes over files without execute permission, so the scripts need it to
        // be found.
        fs::permissions(file, fs::perms::owner_all);
    }

    struct Result {
        int status;
        std::string err;
    };

    // Overwrites run.bat and runs it from the temporary folder. Files made by an earlier call
    // stay, so a test that runs twice must remove the ones it checks again.
    Result run(const std::string& batch, std::vector<std::string> search_path = {})
    {
        write_file(dir / "run.bat", batch);
        MemStream err;
        batchrun::Options options;
        options.start_dir = dir.path().string();
        options.search_path = std::move(search_path);
        options.err = err.get();
        const int status = batchrun::run_batch_file("run.bat", options);
        return {status, err.text()};
    }

    // The line that makes the scripts reachable; it ends in CR LF whatever the rest of the batch
    // uses.
    std::string path_line() const { return "path=" + bin.string() + "\r\n"; }
};

TEST_F(BatchRun, WordsArriveAsOneArgumentEachUnchanged)
{
    // The unquoted %, & , | and > must arrive as plain characters, "" as an empty argument, and
    // the mixed blanks before tab as a single separator.
    const Result r = run(path_line() + "echoargs \"Ruin, (0, 0)\" 100% %PATH% a\"b c\"d \"\" x&y|z>w \t tab\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(dir / "args.txt"), "[Ruin, (0, 0)]\n[100%]\n[%PATH%]\n[ab cd]\n[]\n[x&y|z>w]\n[tab]\n");
}

TEST(SplitWords, QuotesGroupAndAreRemoved)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(batchrun::split_words("  ressly4 a.txt  a.esp \"Ruin, (1, -2)\"  "),
              (V{"ressly4", "a.txt", "a.esp", "Ruin, (1, -2)"}));
    // The open quote swallows the rest of the line, so both blanks before runs are kept.
    EXPECT_EQ(batchrun::split_words("a \"unclosed quote  runs"), (V{"a", "unclosed quote  runs"}));
    // Four quotes in a row open and close twice without a blank between them, which makes one
    // empty word, not two.
    EXPECT_EQ(batchrun::split_words("\"\"\"\" x"), (V{"", "x"}));
    EXPECT_EQ(batchrun::split_words(" \t "), V{});
}

// Runs a table of lines through read_command. cdrom, delete and "path x" are near misses: cd and
// del need a blank or the end after them, and path needs its = sign.
TEST(ReadCommand, KeywordsInAnyCaseAndWhatFollowsThem)
{
    using K = batchrun::Command::Kind;
    // Lines with a zero byte are given with their length, 7 for "del a\0b", because a view made
    // from a plain literal would end at the zero.
    const struct {
        std::string_view line;
        K kind;
        std::string_view text, rest;
        bool zero_byte;
    } cases[] = {
        {" \t\r", K::empty, "", "", false},
        {"  CD\t/t/out/ \r", K::cd, "CD\t/t/out/", "\t/t/out/", false},
        {"cd", K::cd, "cd", "", false},
        {"cdrom x", K::program, "cdrom x", "", false},
        {"Path=/a;/b", K::path, "Path=/a;/b", "/a;/b", false},
        {"path x", K::program, "path x", "", false},
        {"dEl \"a b.txt\"", K::del, "dEl \"a b.txt\"", " \"a b.txt\"", false},
        {"delete x.txt", K::program, "delete x.txt", "", false},
        {std::string_view("del a\0b", 7), K::del, std::string_view("del a\0b", 7), std::string_view(" a\0b", 4), true},
        {"ressly4 a.txt a.esp \"Ruin, (0, 0)\"", K::program, "ressly4 a.txt a.esp \"Ruin, (0, 0)\"", "", false},
    };
    for (const auto& c : cases) {
        const batchrun::Command got = batchrun::read_command(c.line);
        EXPECT_EQ(got.kind, c.kind) << c.line;
        EXPECT_EQ(got.text, c.text) << c.line;
        EXPECT_EQ(got.rest, c.rest) << c.line;
        EXPECT_EQ(got.zero_byte, c.zero_byte) << c.line;
    }
    EXPECT_EQ(batchrun::argument_of(" \t\"a b\".txt\"  "), "a b.txt");
    EXPECT_EQ(batchrun::deleted_file("DEL  \"x.esp\"\r"), "x.esp");
    // The line is still of kind del, but its zero byte means it deletes nothing, so no name is
    // returned.
    EXPECT_EQ(batchrun::deleted_file(std::string_view("del a\0b", 7)), "");
    EXPECT_EQ(batchrun::deleted_file("mendle list.txt del.esp"), "");
}

TEST_F(BatchRun, LfAndCrLfLinesAndALastLineWithoutEnd)
{
    for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR LF");
        // Without this, the second pass could succeed on the file left by the first.
        fs::remove(dir / "args.txt");
        const Result r = run(path_line() + end + "echoargs one" + end + "echoargs two \"three\"");
        EXPECT_EQ(r.status, 0) << r.err;
        // Each echoargs overwrites args.txt, so its content comes from the last line, the one
        // without a line end.
        EXPECT_EQ(read_file(dir / "args.txt"), "[two]\n[three]\n");
    }
}

TEST_F(BatchRun, BareNamesAreLookedUpInThePathFoldersOnly)
{
    // A program of the same name in the current folder is never run.
    script(dir / "planted", "touch planted_ran\n");
    // This name exists in both places. Only the script in bin writes args.txt, so the [ok] below
    // shows which of the two ran.
    script(dir / "echoargs", "touch planted_ran\n");
    const Result r = run(path_line() + "planted\r\nechoargs ok\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "batchrun: \"planted\" is not a program in the path folders\n");
    EXPECT_FALSE(fs::exists(dir / "planted_ran"));
    EXPECT_EQ(read_file(dir / "args.txt"), "[ok]\n");

    // A name with a slash is used as given, relative to the current folder.
    const Result slash = run("./planted\r\n");
    // No path= line is given here, since a name with a slash needs no search folders.
    EXPECT_EQ(slash.status, 0) << slash.err;
    EXPECT_TRUE(fs::exists(dir / "planted_ran"));
}

TEST_F(BatchRun, RelativePathFoldersAreLeftOut)
{
    fs::create_directories(dir / "rel");
    script(dir / "planted", "touch planted_ran\n");
    script(dir / "rel" / "relonly", "touch relonly_ran\n");
    // Three relative entries come before bin. If one of them were kept, planted or relonly would
    // be found and leave its marker file.
    const Result r = run("path=.;rel;./rel;" + bin.string() + "\r\nplanted\r\nrelonly\r\nechoargs ok\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "batchrun: \"planted\" is not a program in the path folders\n"
                     "batchrun: \"relonly\" is not a program in the path folders\n");
    EXPECT_FALSE(fs::exists(dir / "planted_ran"));
    EXPECT_FALSE(fs::exists(dir / "relonly_ran"));
    EXPECT_EQ(read_file(dir / "args.txt"), "[ok]\n");
}

// A zero byte would end a file name or an argument early, so that the line
// touches something other than what it shows.
TEST_F(BatchRun, ALineWithAZeroByteIsNotRun)
{
    using namespace std::string_literals;
    fs::create_directories(dir / "out");
    // This is the file that "del a\0.txt" would hit if the name were cut at the zero byte.
    write_file(dir / "a", "a");
    write_file(dir / "keep.txt", "k");
    // The path= line is skipped as well, so bin stays in the search path and the last echoargs is
    // still found.
    const Result r = run(path_line() + "del a\0.txt\r\n"s + "echoargs x\0y\r\n"s + "path=/nowhere\0\r\n"s +
                         "echoargs after\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "batchrun: a line holds a zero byte and is not run\n"
                     "batchrun: a line holds a zero byte and is not run\n"
                     "batchrun: a line holds a zero byte and is not run\n");
    EXPECT_TRUE(fs::exists(dir / "a"));
    EXPECT_EQ(read_file(dir / "args.txt"), "[after]\n");

    // Cut at the zero byte, the name would be out, a folder that exists, so the cd would succeed.
    const Result cd = run(path_line() + "cd out\0/..\r\n"s + "del keep.txt\r\n");
    EXPECT_EQ(cd.status, 1);
    // The exact text also shows that the del line was not tried: it would have removed the file or
    // added a message of its own.
    EXPECT_EQ(cd.err, "batchrun: a cd line holds a zero byte; the run stops\n");
    EXPECT_TRUE(fs::exists(dir / "keep.txt"));
}

TEST_F(BatchRun, PathLinesReplaceTheFoldersAndTakeSeveral)
{
    fs::create_directories(dir / "other");
    script(dir / "other" / "second", "echo x > second_ran\n");
    // Without a path= line, the folders given at the start are searched.
    Result r = run("echoargs start\r\n", {bin.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir / "args.txt"), "[start]\n");

    // The quoted folder is missing, so the search moves on past it, and the empty entry is
    // dropped. The later "path=" clears the list, and the folders given at the start do not come
    // back.
    r = run("PATH=\"" + (dir / "missing").string() + "\";;" + (dir / "other").string() + ";" + bin.string() +
                "\r\nsecond\r\nechoargs after\r\npath=\r\nechoargs gone\r\n",
            {bin.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "batchrun: \"echoargs\" is not a program in the path folders\n");
    EXPECT_TRUE(fs::exists(dir / "second_ran"));
    EXPECT_EQ(read_file(dir / "args.txt"), "[after]\n");
}

TEST_F(BatchRun, DelRemovesOneFileOnly)
{
    fs::create_directories(dir / "folder");
    write_file(dir / "folder" / "inside.txt", "x");
    write_file(dir / "a.txt", "a");
    write_file(dir / "b c.txt", "b");
    write_file(dir / "keep.txt", "k");
    // Two deletions succeed and four fail, each failure with its own message. The last line shows
    // that the run goes on after them.
    const Result r = run(path_line() +
                         "del a.txt\r\n"
                         "DEL \"b c.txt\"\r\n"
                         "del missing.txt\r\n"
                         "del folder\r\n"
                         "del *.txt\r\n"
                         "del\r\n"
                         "echoargs still running\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "batchrun: del: could not find \"missing.txt\"\n"
                     "batchrun: del: \"folder\" is a folder and is left as it is\n"
                     "batchrun: del: could not find \"*.txt\"\n"
                     "batchrun: del without a file name\n");
    EXPECT_FALSE(fs::exists(dir / "a.txt"));
    EXPECT_FALSE(fs::exists(dir / "b c.txt"));
    // Would be gone if *.txt were expanded.
    EXPECT_TRUE(fs::exists(dir / "keep.txt"));
    EXPECT_TRUE(fs::exists(dir / "folder" / "inside.txt"));
    EXPECT_EQ(read_file(dir / "args.txt"), "[still]\n[running]\n");
}

TEST_F(BatchRun, CdMovesProgramsAndDelAndAFailedCdStops)
{
    fs::create_directories(dir / "out dir");
    write_file(dir / "out dir" / "cell.txt", "x");
    write_file(dir / "keep.txt", "k");
    // "out dir" is entered first without quotes and at the end with them. The second cd works only
    // if "cd .." really moved back up, since there is no "out dir" inside itself.
    Result r = run("Cd out dir\r\n" + path_line() + "echoargs here\r\ndel cell.txt\r\ncd ..\r\ncd \"out dir\"\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir / "out dir" / "args.txt"), "[here]\n");
    EXPECT_FALSE(fs::exists(dir / "out dir" / "cell.txt"));

    // A missing folder, a file that is no folder, and no argument at all: each has to end the run.
    const std::string failed_cd[] = {"cd nowhere\r\n", "cd keep.txt\r\n", "cd\r\n"};
    for (const std::string& cd : failed_cd) {
        SCOPED_TRACE(cd);
        fs::remove(dir / "args.txt");
        r = run(path_line() + cd + "del keep.txt\r\nechoargs later\r\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("the run stops"), std::string::npos) << r.err;
        // Had the run gone on, del would have acted in the folder the failed cd meant to leave.
        EXPECT_TRUE(fs::exists(dir / "keep.txt"));
        EXPECT_FALSE(fs::exists(dir / "args.txt"));
    }
}

// A start hook takes the place of posix_spawn: it gets the program as found,
// the words of its line, the batch file's current folder and, for a program
// that the search found in a path folder, the status of its file; its result
// counts as the program's.
TEST_F(BatchRun, AStartHookRunsInPlaceOfTheProgram)
{
    fs::create_directories(dir / "out");
    // ./local does not exist. The hook is still called for it, because names with a slash are
    // passed on unchecked.
    write_file(dir / "run.bat", path_line() + "cd out\r\nechoargs \"a b\" c\r\n./local x\r\nechoargs fail\r\n");
    struct Start {
        std::string program;
        std::vector<std::string> words;
        fs::path folder;
        bool found; // the status of the file that the search found
    };
    std::vector<Start> starts;
    MemStream err;
    batchrun::Options options;
    options.start_dir = dir.path().string();
    options.err = err.get();
    options.start_program = [&](const std::string& program, const std::vector<std::string>& words, int dir_fd,
                                const struct stat* found) {
        struct stat st;
        // With found set, the left side is true only when program and found are the same inode.
        // With found null both sides are false, so the check passes.
        EXPECT_EQ(found != nullptr && ::stat(program.c_str(), &st) == 0 && st.st_ino == found->st_ino,
                  found != nullptr);
        // The descriptor is turned into a path by reading its link under /proc.
        starts.push_back({program, words, fs::read_symlink("/proc/self/fd/" + std::to_string(dir_fd)),
                          found != nullptr});
        return words.back() != "fail";
    };
    // The hook's false for the last line makes the status 1, yet the runner adds no message of its
    // own.
    EXPECT_EQ(batchrun::run_batch_file("run.bat", options), 1);
    EXPECT_EQ(err.text(), "");
    ASSERT_EQ(starts.size(), 3u);
    // The /proc link gives the resolved path, so the expected one is made canonical in case the
    // temporary folder lies behind a symbolic link.
    const fs::path out = fs::canonical(dir / "out");
    EXPECT_EQ(starts[0].program, (bin / "echoargs").string());
    EXPECT_EQ(starts[0].words, (std::vector<std::string>{"echoargs", "a b", "c"}));
    EXPECT_EQ(starts[1].program, "./local");
    EXPECT_TRUE(starts[0].found);
    EXPECT_FALSE(starts[1].found);
    for (const Start& s : starts)
        EXPECT_EQ(s.folder, out);
    // The real echoargs would have written this file, so its absence shows that only the hook ran.
    EXPECT_FALSE(fs::exists(out / "args.txt"));
}

TEST_F(BatchRun, AFailingProgramMakesTheStatusOneAndTheRunGoesOn)
{
    // Executable but without a #! line: posix_spawn reports a format error and does not hand the
    // file to a shell.
    write_file(dir / "not_a_program", "no line with #! here\n");
    fs::permissions(dir / "not_a_program", fs::perms::owner_all);
    const Result r = run(path_line() + "fails\r\n./not_a_program\r\n./missing\r\necho_args_typo\r\nechoargs end\r\n");
    EXPECT_EQ(r.status, 1);
    // Three messages for four failures: fails did start, and its exit status 3 alone is not
    // reported.
    EXPECT_EQ(r.err, "batchrun: cannot start \"./not_a_program\": Exec format error\n"
                     "batchrun: cannot start \"./missing\": No such file or directory\n"
                     "batchrun: \"echo_args_typo\" is not a program in the path folders\n");
    EXPECT_EQ(read_file(dir / "args.txt"), "[end]\n");
}

TEST_F(BatchRun, BatchFileThatCannotBeRead)
{
    MemStream err;
    batchrun::Options options;
    options.start_dir = dir.path().string();
    options.err = err.get();
    EXPECT_EQ(batchrun::run_batch_file("missing.bat", options), 1);
    // A folder can be opened, so it is refused at the reading step with a different message from
    // the missing file.
    EXPECT_EQ(batchrun::run_batch_file("bin", options), 1);
    EXPECT_EQ(err.text(), "batchrun: cannot open batch file \"missing.bat\": No such file or directory\n"
                          "batchrun: cannot read batch file \"bin\": Is a directory\n");

    MemStream usage;
    // The program name counts as an argument, so exactly two are accepted; one and three both
    // print the usage and run nothing.
    EXPECT_EQ(batchrun::batchrun_main({"batchrun"}, usage.get()), 1);
    EXPECT_EQ(batchrun::batchrun_main({"batchrun", "a", "b"}, usage.get()), 1);
    EXPECT_NE(usage.text().find("usage: batchrun FILE"), std::string::npos);
}

// A device or a pipe could be endless or wait for a writer: it is refused
// before a byte is read. The fifo's writer hands over a batch that would
// succeed, and the /dev/zero run has a memory limit, so that a reader that
// takes them in whole shows up as a failure, not as a stuck test.
TEST_F(BatchRun, ABatchFileThatIsNoRegularFileIsNotRun)
{
    fs::create_symlink("/dev/zero", dir / "zero.bat");
    // The target is relative, so the link leads to fifo.bat in the same folder.
    fs::create_symlink("fifo.bat", dir / "fifo-link.bat");
    for (const std::string name : {"zero.bat", "fifo.bat", "fifo-link.bat"}) {
        SCOPED_TRACE(name);
        // Lives for one pass of the loop and stays empty for zero.bat, which needs no writer.
        std::optional<platform_testing::FedFifo> fifo;
        if (name != "zero.bat")
            fifo.emplace((dir / "fifo.bat").string(), path_line() + "echoargs ran\r\n");
        const fs::path err_file = dir / "err.txt";
        const int status = platform_testing::run_with_memory_limit([&] {
            std::FILE* err = std::fopen(err_file.c_str(), "wb");
            batchrun::Options options;
            options.start_dir = dir.path().string();
            options.search_path = {bin.string()};
            options.err = err;
            const int s = batchrun::run_batch_file(name, options);
            // Closing flushes the messages to the file before they are read back below.
            std::fclose(err);
            return s;
        });
        EXPECT_EQ(status, 1);
        // The message names the file as it was given, so the link appears under its own name, not
        // its target's.
        EXPECT_EQ(read_file(err_file), "batchrun: batch file \"" + name + "\" is not a regular file; nothing is run\n");
        EXPECT_FALSE(fs::exists(dir / "args.txt"));
    }
}

TEST(SplitSearchPath, LeavesOutEmptyAndRelativeEntries)
{
    using V = std::vector<std::string>;
    // The double colon and the trailing one each produce an empty entry, which is dropped, and the
    // order of the rest is kept.
    EXPECT_EQ(batchrun::split_search_path("/usr/bin::/bin:"), (V{"/usr/bin", "/bin"}));
    EXPECT_EQ(batchrun::split_search_path(".:/usr/bin:bin:./x:../y:/bin"), (V{"/usr/bin", "/bin"}));
    // A lone colon separates two empty entries, so nothing is left.
    EXPECT_EQ(batchrun::split_search_path(":"), V{});
}

} // namespace
