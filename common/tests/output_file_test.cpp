#include "common/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace common;

namespace {
struct OutputFileMove : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("output_file_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string name(const char* leaf) const { return (dir / leaf).string(); }
    long files() const { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }
    static void write(OutputFile& file, const std::string& text)
    {
        ASSERT_EQ(::write(file.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
};
} // namespace

// What a move hands over is written and committed by the new owner; the
// moved-from file neither closes nor removes it, and assigning over an open
// file removes that file's temporary.
TEST_F(OutputFileMove, TheFileGoesWithTheMoveAndAnOverwrittenOneIsAbandoned)
{
    OutputFile first;
    ASSERT_TRUE(first.create(name("a.txt")));
    write(first, "a");
    OutputFile moved(std::move(first));
    EXPECT_EQ(first.fd(), -1);
    first.abandon();
    EXPECT_EQ(files(), 1);

    OutputFile second;
    ASSERT_TRUE(second.create(name("b.txt")));
    EXPECT_EQ(files(), 2);
    second = std::move(moved);
    EXPECT_EQ(files(), 1); // b's temporary is gone, a's stays
    write(second, "bc");
    ASSERT_TRUE(second.commit());

    std::ifstream in(dir / "a.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "abc");
    EXPECT_FALSE(fs::exists(dir / "b.txt"));
    EXPECT_EQ(files(), 1);
}
