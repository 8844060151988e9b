/*
 * Checks how a 32-bit number is kept in a four-byte file, least significant byte first. In the
 * failing cases below, trouble is reported as one warning line on the given stream, and a read
 * then gives 0. A missing file also gives 0 but no warning. The tests work on real files, links
 * and devices in a directory that is made before each test and removed after it.
 */
#include "core/seed_hold.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace core;

namespace {
struct SeedHoldFile : ::testing::Test {
    // The process id keeps test programs that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("seedhold_test_" + std::to_string(::getpid()));
    fs::path file = dir / "seedhold.dat";
    std::ostringstream err;
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the tested code opens it.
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
    // Ten old bytes are there first, so the check for exactly four also shows that the file is cut
    // and not just overwritten at its start.
    write_bytes("0123456789");
    write_seed_hold(file, 0x12345678u, err);
    EXPECT_EQ(read_bytes(), "\x78\x56\x34\x12");
    EXPECT_EQ(err.str(), "");
}

TEST_F(SeedHoldFile, UncreatableFileWarns)
{
    // The parent directory does not exist, so opening the file for writing fails.
    write_seed_hold(dir / "missing" / "seedhold.dat", 1, err);
    EXPECT_EQ(err.str(), "warning: error creating seed hold file\n");
}

TEST_F(SeedHoldFile, FailedWriteWarnsAndRemovesTheFile)
{
    // On Linux /dev/full can be opened but refuses writes for lack of space, which reaches the
    // write error and not the create error.
    fs::create_symlink("/dev/full", file);
    write_seed_hold(file, 1, err);
    EXPECT_EQ(err.str(), "warning: error writing seed hold file\n");
    // symlink_status looks at the link itself and not at the device it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
}

TEST_F(SeedHoldFile, NoRegularFileIsReadButWarnsAndIsZero)
{
    // The fifo holds four bytes that a reader would take at once, so that
    // reading it could not wait.
    fs::create_symlink("/dev/zero", dir / "zero");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Opening a fifo for both reading and writing does not wait for another process on Linux, and
    // the open descriptor keeps the bytes in it during the loop.
    const int held = ::open((dir / "fifo").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::write(held, "\x01\x02\x03\x04", 4), 4);
    // "." stands for the directory itself. Reading /dev/zero would give 0 as well, so there only
    // the warning shows that it was refused.
    for (const char* name : {"zero", "fifo", "."}) {
        // The stream collects text, so it is emptied before each name.
        err.str("");
        EXPECT_EQ(read_seed_hold(dir / name, err), 0u) << name;
        EXPECT_EQ(err.str(), "warning: error reading seed hold file\n") << name;
    }
    ::close(held);
}
