// Whole generator runs whose file names lead to a file of the run under
// another spelling or another name (a link), whose base outfile name makes
// the output esp file a cell esp file, and whose ini file or seed hold file
// is a device, a fifo or a folder.
#include "hossel2_style.h"
#include "platform_testing/special_files.h"
#include "style_test/run_folder.h"
#include "test_support.h"
#include "vorrin4_style.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using style_test::Folder;
using test_support::snapshot;

const vorrin4::Vorrin4Style vorrin4_style;
const hossel2::Hossel2Style hossel2_style;

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// One style and the names of its run "dun 1 Ruin".
struct StyleNames {
    const core::Style& style;
    std::string cell_text, cell_esp, ini, bat, list;
};

const StyleNames styles[] = {
    {vorrin4_style, "dun000_000.txt", "dun000_000.esp", "vorrin.ini", "try.bat", "list.txt"},
    {hossel2_style, "0000.txt", "0000.esp", "hossel.ini", "run_it.bat", "list.txt"},
};

// A spelling of the name x that leads to the same file; a link is made in
// the folder by the case (a hard link to x once x exists).
enum class Link { none, symbolic, hard };
struct Spelling {
    const char* label;
    std::string (*spell)(const std::string& x);
    Link link;
};
const Spelling spellings[] = {
    {"./x", [](const std::string& x) { return "./" + x; }, Link::none},
    {"sub/../x", [](const std::string& x) { return "sub/../" + x; }, Link::none},
    {"letter case", [](const std::string& x) { return upper(x); }, Link::none},
    {"letter case after ./", [](const std::string& x) { return "./" + upper(x); }, Link::none},
    {"symbolic link", [](const std::string&) { return std::string("lnk"); }, Link::symbolic},
    {"hard link", [](const std::string&) { return std::string("lnk"); }, Link::hard},
};

TEST(FileNames, AnotherSpellingOfAFileOfTheRunIsRefusedAndWritesNothing)
{
    for (const StyleNames& s : styles) {
        Folder f(s.style, "clash_" + s.style.settings().program);
        const char* keys[] = {"out_bat_file", "out_list_file", "include_esp_file"};
        const std::string names[] = {s.bat, s.list, "extra.esp"};
        for (std::size_t key = 0; key < 3; ++key) {
            std::vector<std::string> targets = {s.cell_text, s.cell_esp, "dun.esp", "seedhold.dat", s.ini};
            for (std::size_t other = 0; other < 3; ++other)
                if (other != key)
                    targets.push_back(names[other]);
            for (const std::string& target : targets)
                for (const Spelling& spelling : spellings) {
                    const std::string spelled = spelling.spell(target);
                    const std::string what = s.style.settings().program + ": " + keys[key] + " " + spelled +
                                             " (" + spelling.label + " of " + target + ")";
                    f.clear();
                    fs::create_directory(f.dir / "sub");
                    std::string ini = "[files]\r\n";
                    for (std::size_t k = 0; k < 3; ++k)
                        ini += std::string(keys[k]) + " " + (k == key ? spelled : names[k]) + "\r\n";
                    f.write(s.ini, ini);
                    f.write("seedhold.dat", "\x01\x02\x03\x04");
                    if (spelling.link == Link::symbolic)
                        fs::create_symlink(target, f.dir / "lnk");
                    if (spelling.link == Link::hard) {
                        if (!f.exists(target))
                            f.write(target, "earlier " + target);
                        fs::create_hard_link(f.dir / target, f.dir / "lnk");
                    }
                    const auto before = snapshot(f.dir);

                    EXPECT_EQ(f.run({"dun", "1", "Ruin"}), 20) << what;
                    EXPECT_EQ(snapshot(f.dir), before) << what;
                    const std::string err = f.err.str();
                    EXPECT_EQ(err.rfind("error: the ", 0), 0u) << what << "\n" << err;
                    EXPECT_TRUE(err.find("is also the name of the") != std::string::npos ||
                                err.find(" lead") != std::string::npos)
                        << what << "\n" << err;
                }
        }
    }
}

// A folder with "sub", a link "up" to the folder through it, links that lead
// to a cell text file and to a name of no cell ("n00" is written "000"), and
// a link "lnk" to `link` when it is not empty.
void make_links(const Folder& f, const std::string& link)
{
    f.clear();
    fs::create_directory(f.dir / "sub");
    fs::create_symlink("sub/..", f.dir / "up");
    fs::create_symlink("up/sub/../dun000_000.txt", f.dir / "to_cell");
    fs::create_symlink("up/sub/../dun000_n00.txt", f.dir / "to_no_cell");
    if (!link.empty())
        fs::create_symlink(link, f.dir / "lnk");
}

TEST(FileNames, MessagesOfAnotherSpelling)
{
    Folder f(vorrin4_style, "clash_messages");
    const struct {
        std::string files_body;
        std::string link;
        std::string err;
    } cases[] = {
        {"out_list_file ./dun000_000.txt\r\n", "",
         "error: the list file name \"./dun000_000.txt\" leads to the file of a cell\n"},
        {"out_bat_file sub/../List.txt\r\n", "",
         "error: the batch file name \"sub/../List.txt\" and the list file name \"list.txt\" lead to the same file\n"},
        {"include_esp_file ./dun.esp\r\n", "",
         "error: the include esp file name \"./dun.esp\" leads to the output esp file\n"},
        {"out_bat_file lnk\r\n", "seedhold.dat", "error: the batch file name \"lnk\" leads to the seed hold file\n"},
        {"out_list_file lnk\r\n", "vorrin.ini", "error: the list file name \"lnk\" leads to the generator ini file\n"},
        // A link to a link through a folder link, down and up again.
        {"out_list_file lnk\r\n", "to_cell", "error: the list file name \"lnk\" leads to the file of a cell\n"},
        {"out_list_file up/sub/../up/DUN000_000.esp\r\n", "",
         "error: the list file name \"up/sub/../up/DUN000_000.esp\" leads to the file of a cell\n"},
    };
    for (const auto& c : cases) {
        make_links(f, c.link);
        f.write("vorrin.ini", "[files]\r\n" + c.files_body);
        f.write("seedhold.dat", "seed");
        EXPECT_EQ(f.run({"dun", "1", "Ruin"}), 20) << c.files_body;
        EXPECT_EQ(f.err.str(), c.err) << c.files_body;
    }
    // Names that lead to no file of the run go through.
    const struct {
        std::string files_body;
        std::vector<std::string> written;
    } fine[] = {
        {"out_list_file to_no_cell\r\n", {"dun000_n00.txt", "try.bat"}},
        {"out_list_file sub/list.txt\r\nout_bat_file up/sub/try.bat\r\n", {"sub/list.txt", "sub/try.bat"}},
    };
    for (const auto& c : fine) {
        make_links(f, "");
        f.write("vorrin.ini", "[files]\r\n" + c.files_body);
        EXPECT_EQ(f.run({"dun", "1", "Ruin"}), 0) << c.files_body << f.err.str();
        EXPECT_EQ(f.err.str(), "") << c.files_body;
        for (const std::string& name : c.written)
            EXPECT_TRUE(f.exists(name)) << c.files_body << name;
    }
}

// A hard link is another name of the same file: a batch, list or include
// esp file name, the output esp file, the seed hold file or the ini file that
// is another name of a cell file of the run (or a cell file name a symbolic
// link leads to), is refused before anything is written.
TEST(FileNames, HardLinksToAFileOfTheRun)
{
    const struct {
        const core::Style& style;
        std::vector<std::string> args;
        std::string ini;
        std::string ini_body;
        std::string file;                                // made with "earlier" in it
        std::vector<std::pair<std::string, bool>> links; // name, hard (else symbolic) link to `file`
        std::string err;                                 // empty: the run goes through
    } cases[] = {
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_list_file h.txt\r\n", "dun000_000.txt",
         {{"h.txt", true}}, "error: the list file name \"h.txt\" leads to the file of a cell\n"},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_bat_file h.bat\r\n", "DUN000_000.esp",
         {{"h.bat", true}}, "error: the batch file name \"h.bat\" leads to the file of a cell\n"},
        {vorrin4_style, {"sub/dun", "1", "Ruin"}, "vorrin.ini", "include_esp_file h.esp\r\n", "sub/dun000_000.esp",
         {{"h.esp", true}}, "error: the include esp file name \"h.esp\" leads to the file of a cell\n"},
        {vorrin4_style, {"dun", "1", "Ruin", "-l", "2", "-sl", "4"}, "vorrin.ini", "out_list_file h.txt\r\n",
         "dun000_000_00000005.txt", {{"h.txt", true}},
         "error: the list file name \"h.txt\" leads to the file of a cell\n"},
        // The other name is a symbolic link in the cell files' folder.
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_list_file h.txt\r\n", "g.txt",
         {{"h.txt", true}, {"dun000_000.esp", false}},
         "error: the list file name \"h.txt\" leads to the file of a cell\n"},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "", "dun000_000.esp", {{"dun.esp", true}},
         "error: the output esp file name \"dun.esp\" leads to the file of a cell\n"},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "", "dun000_000.txt", {{"seedhold.dat", true}},
         "error: the seed hold file name \"seedhold.dat\" leads to the file of a cell\n"},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "", "dun000_000.txt", {{"seedhold.dat", false}},
         "error: the seed hold file name \"seedhold.dat\" leads to the file of a cell\n"},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "", "dun000_000.esp", {{"vorrin.ini", true}},
         "error: the generator ini file name \"vorrin.ini\" leads to the file of a cell\n"},
        // Hard links among the other files of the run.
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_list_file h.txt\r\n", "dun.esp",
         {{"h.txt", true}}, "error: the list file name \"h.txt\" leads to the output esp file\n"},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_bat_file h.bat\r\n", "seedhold.dat",
         {{"h.bat", true}}, "error: the batch file name \"h.bat\" leads to the seed hold file\n"},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_bat_file h.bat\r\n", "list.txt",
         {{"h.bat", true}}, "error: the batch file name \"h.bat\" and the list file name \"list.txt\" lead to "
                            "the same file\n"},
        {hossel2_style, {"dun", "1", "Ruin"}, "hossel.ini", "out_list_file h.txt\r\n", "0000.txt",
         {{"h.txt", true}}, "error: the list file name \"h.txt\" leads to the file of a cell\n"},
        {hossel2_style, {"dun", "2", "Ruin", "-l", "2"}, "hossel.ini", "include_esp_file h.esp\r\n",
         "FF01001.esp", {{"h.esp", true}}, "error: the include esp file name \"h.esp\" leads to the file of a cell\n"},
        {hossel2_style, {"dun", "1", "Ruin"}, "hossel.ini", "", "0000.esp", {{"dun.esp", true}},
         "error: the output esp file name \"dun.esp\" leads to the file of a cell\n"},
        {hossel2_style, {"dun", "1", "Ruin"}, "hossel.ini", "", "0000.txt", {{"seedhold.dat", true}},
         "error: the seed hold file name \"seedhold.dat\" leads to the file of a cell\n"},
        {hossel2_style, {"dun", "1", "Ruin"}, "hossel.ini", "", "0000.txt", {{"hossel.ini", false}},
         "error: the generator ini file name \"hossel.ini\" leads to the file of a cell\n"},
        // Hard links to no file of the run: a cell of another size or level,
        // another base outfile name, a file of the cell files' name in
        // another folder.
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_list_file h.txt\r\n", "dun001_000.txt",
         {{"h.txt", true}}, ""},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_list_file h.txt\r\n", "dux000_000.txt",
         {{"h.txt", true}}, ""},
        {vorrin4_style, {"dun", "1", "Ruin"}, "vorrin.ini", "out_list_file h.txt\r\n", "sub/dun000_000.txt",
         {{"h.txt", true}}, ""},
        {hossel2_style, {"dun", "1", "Ruin", "-l", "2"}, "hossel.ini", "out_list_file h.txt\r\n", "0000002.txt",
         {{"h.txt", true}}, ""},
    };
    for (const auto& c : cases) {
        const std::string what = c.style.settings().program + " " + c.args[0] + " " + c.file;
        Folder f(c.style, "hard_links");
        fs::create_directory(f.dir / "sub");
        if (!c.ini_body.empty())
            f.write(c.ini, "[files]\r\n" + c.ini_body);
        f.write(c.file, "earlier");
        for (const auto& [name, hard] : c.links) {
            if (hard)
                fs::create_hard_link(f.dir / c.file, f.dir / name);
            else
                fs::create_symlink(c.file, f.dir / name);
        }
        const auto before = snapshot(f.dir);
        const int status = f.run(c.args);
        if (c.err.empty()) {
            EXPECT_EQ(status, 0) << what << "\n" << f.err.str();
            continue;
        }
        EXPECT_EQ(status, 20) << what;
        const std::string err = f.err.str();
        const std::size_t last = err.rfind("error: ");
        EXPECT_EQ(last == std::string::npos ? err : err.substr(last), c.err) << what;
        EXPECT_EQ(snapshot(f.dir), before) << what;
    }
}

TEST(FileNames, OutputEspFileThatIsACellEspFileIsRefusedBeforeAnythingIsWritten)
{
    Folder f(hossel2_style, "output_is_cell");
    const struct {
        std::vector<std::string> args;
        std::string err; // empty: the run goes through
    } cases[] = {
        {{"0000", "2", "Ruin"}, "error: the output esp file name \"0000.esp\" is also the name of the file of a cell\n"},
        {{"01ff", "2", "Ruin"}, "error: the output esp file name \"01ff.esp\" is also the name of the file of a cell\n"},
        {{"./FF00", "2", "Ruin"}, "error: the output esp file name \"./FF00.esp\" leads to the file of a cell\n"},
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

TEST(FileNames, OlderStemsKeepTheOutputEspFileApartExceptThroughALink)
{
    Folder f(vorrin4_style, "older_output");
    // The cell files of "dun000_000" are dun000_000000_000.txt and .esp.
    ASSERT_EQ(f.run({"dun000_000", "1", "Ruin"}), 0) << f.err.str();
    EXPECT_EQ(f.read("list.txt"), "dun000_000000_000.esp\r\n");
    f.clear();
    fs::create_symlink("dun000_000.esp", f.dir / "dun.esp");
    EXPECT_EQ(f.run({"dun", "1", "Ruin"}), 20);
    EXPECT_EQ(f.err.str(), "parse_ini: missing vorrin.ini file - using defaults\n"
                           "warning: error parsing vorrin.ini file\n"
                           "error: the output esp file name \"dun.esp\" leads to the file of a cell\n");
    EXPECT_EQ(f.files(), std::vector<std::string>{"dun.esp"});
}

TEST(FileNames, OlderCellFilesLieInTheFolderOfTheBaseOutfileName)
{
    Folder f(vorrin4_style, "older_folder");
    const struct {
        std::string list;
        int status;
    } cases[] = {{"./sub/DUN000_000.esp", 20}, {"sub/../sub/dun000_000.txt", 20}, {"dun000_000.esp", 0}};
    for (const auto& c : cases) {
        f.clear();
        fs::create_directory(f.dir / "sub");
        f.write("vorrin.ini", "[files]\r\nout_list_file " + c.list + "\r\n");
        EXPECT_EQ(f.run({"sub/dun", "1", "Ruin"}), c.status) << c.list << f.err.str();
        if (c.status == 20) {
            EXPECT_EQ(f.err.str(), "error: the list file name \"" + c.list + "\" leads to the file of a cell\n");
            EXPECT_EQ(f.files(), (std::vector<std::string>{"sub", "vorrin.ini"}));
        } else {
            EXPECT_EQ(f.read(c.list), "sub/dun000_000.esp\r\n");
        }
    }
}

// Opens a fifo for writing (which waits for a reader), writes the text into
// it and closes it: a reader gets the text and then the end of the file.
// release() opens it for reading itself, so that the writer ends when no
// reader came.
class FifoFeeder {
public:
    FifoFeeder(fs::path fifo, std::string text) : fifo_(std::move(fifo)), text_(std::move(text))
    {
        ::signal(SIGPIPE, SIG_IGN); // a reader that leaves early is no failure
        thread_ = std::thread([this] {
            const int fd = ::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            [[maybe_unused]] const ssize_t n = ::write(fd, text_.data(), text_.size());
            ::close(fd);
        });
    }
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;
    ~FifoFeeder() { release(); }
    void release()
    {
        if (!thread_.joinable())
            return;
        const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        thread_.join();
        if (reader >= 0)
            ::close(reader);
    }

private:
    fs::path fifo_;
    std::string text_;
    std::thread thread_;
};

// An ini file that is not a regular file is not read, and the run ends
// before it writes anything: going on with the defaults would drop the
// user's names and lists. A missing ini file still means the defaults.
TEST(FileNames, IniFileThatIsNoRegularFileIsRefused)
{
    // What the fifo would give if it were read: a list file name of its own.
    const std::string fed = "[files]\r\nout_list_file fed.txt\r\n";
    enum class Kind { link, fifo, folder, device };
    const struct {
        const char* label;
        Kind kind;
        const char* link = nullptr;
    } cases[] = {{"a link to /dev/zero", Kind::link, "/dev/zero"},
                 {"a fifo", Kind::fifo},
                 {"a link to the folder", Kind::link, "."},
                 {"a folder", Kind::folder},
                 {"a character device of its own", Kind::device}};
    for (const StyleNames& s : styles) {
        Folder f(s.style, "ini_device_" + s.style.settings().program);
        const fs::path ini = f.dir / s.ini;
        for (const auto& c : cases) {
            const std::string what = s.style.settings().program + ": " + c.label;
            f.clear();
            f.write("seedhold.dat", "seed");
            std::unique_ptr<FifoFeeder> feeder;
            switch (c.kind) {
            case Kind::link:
                fs::create_symlink(c.link, ini);
                break;
            case Kind::fifo:
                ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
                feeder = std::make_unique<FifoFeeder>(ini, fed);
                break;
            case Kind::folder:
                fs::create_directory(ini);
                break;
            case Kind::device:
                // The null device under the ini file's name, where the test
                // may make device files.
                if (::mknod(ini.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
                    continue;
                break;
            }
            const auto before = snapshot(f.dir);
            EXPECT_EQ(f.run({"dun", "1", "Ruin"}), 20) << what;
            if (feeder)
                feeder->release();
            EXPECT_EQ(f.err.str(), "error: the ini file \"" + s.ini + "\" is not a regular file\n") << what;
            EXPECT_EQ(snapshot(f.dir), before) << what;
        }
        // A link to no file is a missing ini file: the defaults.
        f.clear();
        fs::create_symlink("nowhere.ini", ini);
        EXPECT_EQ(f.run({"dun", "1", "Ruin"}), 0) << s.ini;
        EXPECT_EQ(f.err.str().rfind("parse_ini: missing " + s.ini + " file - using defaults\n", 0), 0u) << s.ini;
        EXPECT_EQ(f.read("list.txt"), s.cell_esp + "\r\n") << s.ini;
    }
}

// A seed hold file that is not a regular file is neither read nor written,
// nor removed: a fifo without a reader does not hold the run, and a reader
// gets nothing.
TEST(FileNames, SeedHoldFileThatIsNoRegularFileIsNeitherReadNorWritten)
{
    const struct {
        const core::Style& style;
        std::string missing_ini;
        std::string cell;
    } style_cases[] = {
        {vorrin4_style,
         "parse_ini: missing vorrin.ini file - using defaults\nwarning: error parsing vorrin.ini file\n",
         "dun000_000.txt"},
        {hossel2_style,
         "parse_ini: missing hossel.ini file - using defaults\nnonfatal warning: error parsing hossel.ini file\n",
         "0000.txt"},
    };
    enum class Kind { link_to_zero, held_fifo, fifo_whose_reader_comes };
    const struct {
        const char* label;
        Kind kind;
    } cases[] = {{"a link to /dev/zero", Kind::link_to_zero},
                 {"a fifo that holds four bytes", Kind::held_fifo},
                 {"a fifo whose reader comes", Kind::fifo_whose_reader_comes}};
    for (const auto& s : style_cases) {
        Folder f(s.style, "seed_device_" + s.style.settings().program);
        const std::string warnings =
            s.missing_ini + "warning: error reading seed hold file\nwarning: error creating seed hold file\n";
        // The same clock with the seed hold value 0 gives the same cell.
        ASSERT_EQ(f.run({"dun", "1", "Ruin"}), 0);
        const std::string cell_of_zero = f.read(s.cell);
        for (const auto& c : cases) {
            const std::string what = s.style.settings().program + ": " + c.label;
            f.clear();
            const fs::path seed = f.dir / "seedhold.dat";
            int held = -1;
            std::optional<platform_testing::ReadFifo> fifo;
            if (c.kind == Kind::held_fifo) {
                // Opened for reading and writing here, it holds four bytes
                // that a reader would take at once.
                ASSERT_EQ(::mkfifo(seed.c_str(), 0600), 0);
                held = ::open(seed.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                ASSERT_GE(held, 0);
                ASSERT_EQ(::write(held, "\x01\x02\x03\x04", 4), 4);
            } else if (c.kind == Kind::fifo_whose_reader_comes) {
                fifo.emplace(seed.string());
            } else {
                fs::create_symlink("/dev/zero", seed);
            }
            EXPECT_EQ(f.run({"dun", "1", "Ruin"}), 0) << what;
            EXPECT_EQ(f.err.str(), warnings) << what;
            EXPECT_EQ(f.read(s.cell), cell_of_zero) << what;
            const fs::file_status status = fs::symlink_status(seed);
            if (c.kind == Kind::link_to_zero) {
                EXPECT_TRUE(fs::is_symlink(status)) << what;
            } else {
                EXPECT_EQ(status.type(), fs::file_type::fifo) << what;
            }
            if (held >= 0) {
                char bytes[8];
                EXPECT_EQ(::read(held, bytes, sizeof bytes), 4) << what; // its own four, no more
                ::close(held);
            }
            if (fifo) {
                EXPECT_EQ(fifo->finish(), "") << what;
            }
        }
    }
}

} // namespace
