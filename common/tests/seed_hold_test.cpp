/*
 * Checks how the seed hold file is read and written: its four bytes, least significant first, the
 * warning for each kind of failure, and what is left on disk afterwards. Each test works in a
 * folder of its own process and collects the messages in err. Links, devices, folders and fifos
 * stand in the file's place to show that these are refused without waiting and left as they were.
 */
#include "common/seed_hold.h"

#include <gtest/gtest.h>

#include "platform_testing/special_files.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace common;

namespace {
struct SeedHoldFile : ::testing::Test {
    // The process number keeps test programs that run at the same time apart. dir must be declared
    // before file, which is initialised from it.
    fs::path dir = fs::temp_directory_path() / ("seedhold_test_" + std::to_string(::getpid()));
    fs::path file = dir / "seedhold.dat";
    std::ostringstream err;
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    void write_bytes(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    std::string read_bytes()
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};
} // namespace

TEST_F(SeedHoldFile, MissingFileIsZeroWithoutAMessage)
{
    EXPECT_EQ(read_seed_hold(file, err), 0u);
    EXPECT_EQ(err.str(), "");
}

TEST_F(SeedHoldFile, ShortFileWarnsAndIsZero)
{
    // Two of the four bytes: a part of a value is not used, the result is 0.
    write_bytes("\x01\x02");
    EXPECT_EQ(read_seed_hold(file, err), 0u);
    EXPECT_EQ(err.str(), "warning: error reading seed hold file\n");
}

TEST_F(SeedHoldFile, LongFileUsesItsFirstFourBytesLeastSignificantFirst)
{
    write_bytes(std::string("\x78\x56\x34\x12\x09\x09\x09\x09\x09\x09", 10));
    EXPECT_EQ(read_seed_hold(file, err), 0x12345678u);
    EXPECT_EQ(err.str(), "");
}

TEST_F(SeedHoldFile, WriteStoresFourBytesLeastSignificantFirst)
{
    // Ten bytes are there beforehand, so the comparison also shows that the file is cut to four
    // and keeps no old tail.
    write_bytes("0123456789");
    write_seed_hold(file, 0x12345678u, err);
    EXPECT_EQ(read_bytes(), "\x78\x56\x34\x12");
    EXPECT_EQ(err.str(), "");
}

TEST_F(SeedHoldFile, UncreatableFileWarns)
{
    // The folder is missing, and opening a file for writing does not create folders.
    write_seed_hold(dir / "missing" / "seedhold.dat", 1, err);
    EXPECT_EQ(err.str(), "warning: error creating seed hold file\n");
}

TEST_F(SeedHoldFile, FailedWriteWarnsAndRemovesTheFile)
{
    // A file size limit of two bytes cuts the write of a regular file short.
    write_bytes("earlier");
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t before = limit.rlim_cur;
    // By default SIGXFSZ ends the process; ignored, it leaves the write to return a short count or
    // an error.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit alone is lowered, so it can be raised again below. With 2 bytes allowed, the
    // write of 4 comes back short, which counts as failed.
    limit.rlim_cur = 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    write_seed_hold(file, 1, err);
    // The limit holds for the whole process, so it is restored before the results are checked,
    // where a failed check may have to write to a file.
    limit.rlim_cur = before;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(err.str(), "warning: error writing seed hold file\n");
    // symlink_status does not follow links, so a link left under the name would be noticed too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
}

// A fifo, a device or a folder is no seed hold file: it is neither written
// nor removed, and a fifo without a reader does not hold the run.
TEST_F(SeedHoldFile, NoRegularFileIsWrittenOrRemoved)
{
    // The devices and the fifo with a reader can be opened and are refused by the file type check;
    // the folder and a fifo without a reader already fail at open. Both ways give the same
    // warning.
    const struct {
        const char* label;
        const char* link; // the link's target; nullptr: a fifo
        bool held_reader; // the fifo is open for reading all the while
    } cases[] = {
        {"a link to /dev/full", "/dev/full", false},
        {"a link to /dev/null", "/dev/null", false},
        {"a link to a folder", ".", false},
        {"a fifo with a reader", nullptr, true},
        {"a fifo whose reader comes", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        err.str("");
        std::optional<platform_testing::ReadFifo> fifo;
        int held = -1;
        if (c.link != nullptr) {
            fs::create_symlink(c.link, file);
        } else if (c.held_reader) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            // Without O_NONBLOCK this open would wait for a writer.
            held = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(held, 0);
        } else {
            fifo.emplace(file.string());
        }
        write_seed_hold(file, 0x12345678u, err);
        EXPECT_EQ(err.str(), "warning: error creating seed hold file\n");
        const fs::file_status status = fs::symlink_status(file);
        if (c.link != nullptr) {
            EXPECT_TRUE(fs::is_symlink(status));
            // read_symlink throws on anything but a link, so it is called after the check above
            // has held.
            if (fs::is_symlink(status)) {
                EXPECT_EQ(fs::read_symlink(file), c.link);
            }
        } else {
            EXPECT_EQ(status.type(), fs::file_type::fifo);
        }
        if (held >= 0) {
            char byte;
            // With no writer left, read gives 0 for an empty fifo; a positive count would mean
            // that a byte had been written.
            EXPECT_LE(::read(held, &byte, 1), 0); // nothing was written into it
            ::close(held);
        }
        if (fifo) {
            EXPECT_EQ(fifo->finish(), "");
        }
        fifo.reset();
        // The next case creates its link or fifo under the same name, which must be free.
        fs::remove(file);
    }
}

TEST_F(SeedHoldFile, NoRegularFileIsReadButWarnsAndIsZero)
{
    // The fifo holds four bytes that a reader would take at once, so that
    // reading it could not wait.
    fs::create_symlink("/dev/zero", dir / "zero");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // On Linux, opening a fifo for reading and writing does not wait, and the open descriptor
    // keeps the four bytes in it.
    const int held = ::open((dir / "fifo").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::write(held, "\x01\x02\x03\x04", 4), 4);
    // /dev/zero would give four zero bytes and so the value 0 as well; there it is the warning
    // that shows the file was refused. The fifo's bytes would give 0x04030201.
    for (const char* name : {"zero", "fifo", "."}) {
        err.str("");
        EXPECT_EQ(read_seed_hold(dir / name, err), 0u) << name;
        EXPECT_EQ(err.str(), "warning: error reading seed hold file\n") << name;
    }
    ::close(held);
}
