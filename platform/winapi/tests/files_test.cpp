#include "winapi/files.h"
#include "winapi/profile.h"

#include "test_dir.h"

#include "platform_testing/special_files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <optional>

using namespace winapi;

TEST(Files, MaskMatchesWithoutRegardToCase)
{
    const struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"a.txt", "*.TXT", true},   {"B.TXT", "*.txt", true},    {"c.Txt", "*.TXT", true},
        {"a.txt.esp", "*.TXT", false}, {"atxt", "*.TXT", false}, {"dun000_n01.esp", "dun*.esp", true},
        {"x.esp", "dun*.esp", false}, {"ab", "a?", true},        {"a", "a?", false},
        {"", "*", true},            {"abc", "a*c*", true},       {"abcb", "*b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(match_mask(c.name, c.mask), c.match) << c.name << " vs " << c.mask;
}

TEST(Files, CountsMatchingFilesButNotFolders)
{
    TestDir t;
    for (const char* n : {"a.txt", "B.TXT", "c.Txt", "d.esp", "e.bat"})
        t.write(n, "x");
    std::filesystem::create_directory(t / "folder.txt");
    // Links count as what they lead to.
    std::filesystem::create_symlink(t / "a.txt", t / "file-link.txt");
    std::filesystem::create_symlink(t / "folder.txt", t / "folder-link.txt");
    EXPECT_EQ(count_files(t.dir(), "*.TXT"), 4);
    EXPECT_EQ(count_files(t.dir(), "*.txt;*.esp"), 5);
    EXPECT_EQ(count_files(t / "missing", "*.TXT"), 0);
}

TEST(Files, CopyOverwritesAndLeavesAFileCopiedOntoItself)
{
    TestDir t;
    const auto src = t.write("src.ini", "new\r\n");
    const auto dst = t.write("out/src.ini", "old old old\r\n");
    EXPECT_TRUE(copy_file_overwrite(src, dst));
    EXPECT_EQ(TestDir::read(dst), "new\r\n");
    EXPECT_TRUE(copy_file_overwrite(src, t.dir() + "./src.ini"));
    EXPECT_EQ(TestDir::read(src), "new\r\n");
    EXPECT_FALSE(copy_file_overwrite(t / "missing.ini", dst));
    EXPECT_EQ(TestDir::read(dst), "new\r\n");
}

TEST(Files, ReadsEveryLineEndAndWritesCrLf)
{
    TestDir t;
    std::vector<std::string> lines;
    ASSERT_TRUE(read_lines(t.write("a", "one\r\ntwo\nthree\rfour"), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));
    ASSERT_TRUE(read_lines(t.write("b", "x\r\n\r\n"), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"x", ""}));
    EXPECT_FALSE(read_lines(t / "missing", lines));
    EXPECT_TRUE(lines.empty());

    ASSERT_TRUE(write_lines(t / "c", {"[files]", "", "\xe9t\xe9"}));
    EXPECT_EQ(TestDir::read(t / "c"), "[files]\r\n\r\n\xe9t\xe9\r\n");
}

TEST(Files, FailedWriteLeavesTheOldFile)
{
    TestDir t;
    const auto p = t.write("keep.txt", "old\r\n");
    {
        // Files may not grow past 4 bytes: the write of the new one fails.
        struct rlimit old_limit {};
        ::getrlimit(RLIMIT_FSIZE, &old_limit);
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old_limit;
        small.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_FALSE(write_lines(p, {"new and longer"}));
        ::setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
    }
    EXPECT_EQ(TestDir::read(p), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir()), {}), 1); // no temporary file left
    EXPECT_FALSE(write_lines(t.dir(), {"x"})); // a folder is no file
    EXPECT_FALSE(write_lines(t / "no/such/x.txt", {"x"}));
}

TEST(Files, WriteReplacesTheFileBehindALinkKeepsItsModeAndFollowsNoOtherLink)
{
    TestDir t;
    const auto real = t.write("real.ini", "old\r\n");
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink("real.ini", t / "Quellart.ini");
    ASSERT_TRUE(write_lines(t / "Quellart.ini", {"new"}));
    EXPECT_TRUE(std::filesystem::is_symlink(t / "Quellart.ini"));
    EXPECT_EQ(TestDir::read(real), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A link planted under the old temporary name leads nowhere it is written.
    const auto victim = t.write("victim", "mine\r\n");
    std::filesystem::create_symlink(victim, t / "out.ini.~new");
    ASSERT_TRUE(write_lines(t / "out.ini", {"x"}));
    EXPECT_EQ(TestDir::read(victim), "mine\r\n");
    EXPECT_EQ(TestDir::read(t / "out.ini"), "x\r\n");
}

// A device or a fifo could be endless or wait for a writer, so none is
// read: read_lines fails, a profile file reads empty (the caller's defaults
// apply) and a copy from it fails. Each fifo's writer hands over text that
// a reader taking it would accept, and the /dev/zero runs have a memory
// limit, so a reader that takes them shows up as a failure.
TEST(Files, DevicesAndFifosAreNotRead)
{
    TestDir t;
    const auto target = t.write("target.ini", "kept\r\n");
    std::filesystem::create_symlink("/dev/zero", t / "zero.ini");
    std::filesystem::create_symlink("fifo.ini", t / "fifo-link.ini");
    const std::string text = "[settings]\r\nNumberOfCells=7\r\n";
    const struct {
        const char* what;
        bool (*refused)(const std::string& source, const std::string& target);
    } reads[] = {
        {"read_lines",
         [](const std::string& source, const std::string&) {
             std::vector<std::string> lines{"old"};
             return !read_lines(source, lines) && lines.empty();
         }},
        {"profile file",
         [](const std::string& source, const std::string&) {
             const ProfileFile f(source);
             return f.section_names().empty() && f.read_integer("settings", "NumberOfCells", 1) == 1;
         }},
        {"copy", [](const std::string& source, const std::string& target) {
             return !copy_file_overwrite(source, target) && TestDir::read(target) == "kept\r\n";
         }},
    };
    for (const auto& read : reads)
        for (const char* source : {"zero.ini", "fifo.ini", "fifo-link.ini"}) {
            SCOPED_TRACE(std::string(read.what) + " of " + source);
            std::optional<platform_testing::FedFifo> fifo;
            if (std::string(source) != "zero.ini")
                fifo.emplace(t / "fifo.ini", text);
            EXPECT_EQ(platform_testing::run_with_memory_limit([&] { return read.refused(t / source, target) ? 0 : 1; }),
                      0);
        }
}

// Only a missing or a regular file is replaced: a write through a link to a
// fifo or to a device fails and leaves it as it is, with no temporary file
// beside it.
TEST(Files, WriteLeavesAFifoOrADeviceAsItIs)
{
    TestDir t;
    ASSERT_EQ(::mkfifo((t / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("fifo", t / "fifo-link.bat");
    // A private copy of /dev/full (1, 7), where this test may make one.
    const bool have_device = ::mknod((t / "full").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    if (have_device)
        std::filesystem::create_symlink("full", t / "device-link.bat");
    const struct {
        const char* link;
        const char* target;
        mode_t type;
    } cases[] = {{"fifo-link.bat", "fifo", S_IFIFO}, {"fifo", "fifo", S_IFIFO}, {"device-link.bat", "full", S_IFCHR}};
    for (const auto& c : cases) {
        if (c.type == S_IFCHR && !have_device)
            continue;
        SCOPED_TRACE(c.link);
        EXPECT_FALSE(write_lines(t / c.link, {"cd /x/", "path=/y/"}));
        struct stat st {};
        ASSERT_EQ(::lstat((t / c.target).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir()), {}), have_device ? 4 : 2);
    if (!have_device)
        GTEST_SKIP() << "no private character device could be made (mknod needs root)";
}

TEST(Files, PathParts)
{
    EXPECT_EQ(directory_part("/tmp/out/dun.esp"), "/tmp/out/");
    EXPECT_EQ(directory_part("run_it.bat"), "");
    EXPECT_EQ(directory_part("sub/run_it.bat"), "sub/");
    EXPECT_EQ(file_name_part("/tmp/out/dun.esp"), "dun.esp");
    EXPECT_EQ(change_extension("/opt/q/Quellart", ".ini"), "/opt/q/Quellart.ini");
    EXPECT_EQ(change_extension("/opt/q.d/Quellart.exe", ".bat"), "/opt/q.d/Quellart.bat");
    EXPECT_EQ(change_extension("/tmp/out/dun.esp", ""), "/tmp/out/dun");
}

TEST(Files, CreatesFoldersWithTheirParents)
{
    TestDir t;
    EXPECT_TRUE(create_directories(t / "a/b/c/"));
    EXPECT_TRUE(directory_exists(t / "a/b/c"));
    EXPECT_TRUE(create_directories(t / "a/b"));
    t.write("file", "x");
    EXPECT_FALSE(create_directories(t / "file/sub"));
}
