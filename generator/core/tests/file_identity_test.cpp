#include "core/file_identity.h"

#include "common/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder with a file, a subfolder, a link to a folder, a link to a link,
// a link whose target is missing, an absolute link, a hard link and two links
// that lead to each other.
struct PlaceFolder : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("file_place_test_" + std::to_string(::getpid()));
    fs::path real;
    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir / "sub" / "deep");
        real = fs::canonical(dir);
        std::ofstream(dir / "file.txt") << "x";
        fs::create_symlink("sub/deep", dir / "to_deep");
        fs::create_symlink("to_deep/..", dir / "to_sub");
        fs::create_symlink("missing.txt", dir / "dangling");
        fs::create_symlink(real / "file.txt", dir / "absolute");
        fs::create_hard_link(dir / "file.txt", dir / "sub" / "hard.txt");
        fs::create_symlink("loop_b", dir / "loop_a");
        fs::create_symlink("loop_a", dir / "loop_b");
    }
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

TEST_F(PlaceFolder, NamesLeadToThePathTheSystemWouldOpen)
{
    const struct {
        const char* name;
        std::string path; // relative to the folder's real path
        bool exists;
    } cases[] = {
        {"file.txt", "file.txt", true},
        {"./file.txt", "file.txt", true},
        {"sub/../file.txt", "file.txt", true},
        {"sub//deep/../../file.txt", "file.txt", true},
        {"to_deep/x.txt", "sub/deep/x.txt", false},
        {"to_sub/deep", "sub/deep", true},
        {"to_deep/../../file.txt", "file.txt", true}, // ".." of the folder the link leads to
        {"dangling", "missing.txt", false},
        {"absolute", "file.txt", true},
        {"nothing/../file.txt", "file.txt", false}, // taken as written below a missing folder
        {"nothing/more/x", "nothing/more/x", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        const core::FilePlace place = core::file_place(dir, c.name);
        const std::string expected = c.path.empty() ? real.string() : (real / c.path).string();
        EXPECT_EQ(place.path, expected) << c.name;
        EXPECT_EQ(place.exists, c.exists) << c.name;
    }
    // Links that lead to each other end like the system's lookup.
    EXPECT_FALSE(core::file_place(dir, "loop_a").exists);
    EXPECT_EQ(core::file_place(dir, "sub/x").path, (real / "sub/x").string());
    EXPECT_EQ(common::folder_part(core::file_place(dir, "sub/x").path), (real / "sub").string());
    EXPECT_EQ(common::leaf_part(core::file_place(dir, "sub/x").path), "x");
}

TEST_F(PlaceFolder, SameFileByPathWithoutLetterCaseOrByInode)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"file.txt", "./FILE.TXT", true},      // the path, without regard to case
        {"missing.txt", "dangling", true},     // a link whose target is missing
        {"file.txt", "sub/hard.txt", true},    // one file under two names
        {"file.txt", "absolute", true},
        {"file.txt", "sub/file.txt", false},
        {"sub/hard.txt", "missing.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::same_file(core::file_place(dir, c.a), core::file_place(dir, c.b)), c.same)
            << c.a << " " << c.b;
}
