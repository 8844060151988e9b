/*
 * Compares the line writers with snprintf over a wide spread of ints, then follows a CellTextFile
 * from create to the file on disk. The line tests call reference_line and tel_door_line directly
 * and touch no files. The file tests work in a temporary folder of their own and go through
 * create, the gathered lines and the close helper; the file is read back only after that, when it
 * has been renamed into place. One object can serve several files in turn, each begun with create.
 */
#include "core/cell_text.h"
#include "core/finished_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace core;

namespace {

// The lines as the C library's %d writes them.
std::string printf_reference(const char* id, const char* scale, Triple r, Triple p)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "reference \"%s\" %s <%d %d %d> <%d %d %d>", id, scale, r.x, r.y, r.z, p.x,
                  p.y, p.z);
    return buffer;
}

std::string printf_tel_door(const char* id, const char* scale, Triple r, Triple p, Triple dr, Triple dp,
                            const char* cell)
{
    // snprintf cuts off silently, so the buffer must hold the widest line tested: two names of
    // 255, twelve numbers of 11 characters and the fixed text come to 685.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "tel_door_ref \"%s\" %s <%d %d %d> <%d %d %d> <%d %d %d> <%d %d %d> \"%s\"", id,
                  scale, r.x, r.y, r.z, p.x, p.y, p.z, dr.x, dr.y, dr.z, dp.x, dp.y, dp.z, cell);
    return buffer;
}

// Every int from -100000 to 100000, each power of ten and its neighbours
// with both signs, the ends of int, and a spread of values in between.
std::vector<int> wide_numbers()
{
    std::vector<int> v = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1};
    for (int n = -100000; n <= 100000; ++n)
        v.push_back(n);
    // p is a long long because the step after 1000000000 no longer fits an int; that step ends the
    // loop.
    for (long long p = 10; p <= INT_MAX; p *= 10)
        for (long long n : {p - 1, p, p + 1})
            if (n <= INT_MAX) {
                v.push_back(static_cast<int>(n));
                v.push_back(static_cast<int>(-n));
            }
    // The fixed seed gives the same numbers on each run. The cast spreads the 32-bit results over
    // negative and positive ints.
    std::mt19937 gen(1104);
    for (int i = 0; i < 200000; ++i)
        v.push_back(static_cast<int>(gen()));
    return v;
}

std::string read_file(const fs::path& file)
{
    // Binary mode leaves the CR LF pairs as they are on disk. A file that can't be opened reads as
    // an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Closes a cell's file and puts it in place, as a run does with all its files.
bool close(CellTextFile& cell)
{
    FinishedFiles finished;
    // Nothing is renamed unless the close succeeded, and a failure of either step gives false.
    return cell.close_into(finished) && finished.rename_all();
}

struct CellTextFileTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("cell_text_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

TEST(CellTextLines, NumbersAreWrittenAsByPercentDOverTheWholeRangeOfInt)
{
    const std::vector<int> numbers = wide_numbers();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Each number in every field, its neighbours in the list beside it.
        const int a = numbers[i], b = numbers[(i + 1) % numbers.size()], c = numbers[(i + 7) % numbers.size()];
        // The triples rotate the three numbers, so a stands in x, y and z in turn. The modulo lets
        // the last entries take their neighbours from the front of the list.
        const Triple t1{a, b, c}, t2{c, a, b}, t3{b, c, a};
        ASSERT_EQ(reference_line("in_dae_hall", "0.85", t1, t2), printf_reference("in_dae_hall", "0.85", t1, t2));
        // The longer door line is compared for one number in sixteen, about 25000 of some 400000.
        if (i % 16 == 0) {
            ASSERT_EQ(tel_door_line("door", "1", t1, t2, t3, t1, "Ruin, (-1, 2)"),
                      printf_tel_door("door", "1", t1, t2, t3, t1, "Ruin, (-1, 2)"));
        }
    }
}

TEST(CellTextLines, WidestFieldsAndLongNamesAreWrittenWhole)
{
    const std::string id(255, 'i'), cell(255, 'c');
    // INT_MIN is the widest int in decimal, ten digits and a sign.
    const Triple low{INT_MIN, INT_MIN, INT_MIN};
    EXPECT_EQ(reference_line(id, "1.02", low, low), printf_reference(id.c_str(), "1.02", low, low));
    EXPECT_EQ(tel_door_line(id, "1.02", low, low, low, low, cell),
              printf_tel_door(id.c_str(), "1.02", low, low, low, low, cell.c_str()));
    // Empty names keep their quotes, and an empty scale leaves two spaces side by side.
    EXPECT_EQ(reference_line("", "", {}, {}), "reference \"\"  <0 0 0> <0 0 0>");
}

TEST_F(CellTextFileTest, WritesTheGatheredLinesWithDosLineEndsAndStartsEachFileAfresh)
{
    CellTextFile cell;
    ASSERT_TRUE(cell.create(dir / "a.txt"));
    cell.reference("northmarker", "1", {0, 0, 0}, {0, 0, 0});
    cell.line("");
    cell.tel_door("in_dae_door_01", "1", {0, 0, 0}, {2960, 256, -397}, {0, 0, 180}, {3072, 0, 128}, "Ruin, (1, 0)");
    cell.reference("in_dae_hall_l_corner", "1", {0, 0, 0}, {4608, 512, 0});
    const std::string expected = "reference \"northmarker\" 1 <0 0 0> <0 0 0>\r\n"
                                 "\r\n"
                                 "tel_door_ref \"in_dae_door_01\" 1 <0 0 0> <2960 256 -397> <0 0 180> <3072 0 128> "
                                 "\"Ruin, (1, 0)\"\r\n"
                                 "reference \"in_dae_hall_l_corner\" 1 <0 0 0> <4608 512 0>\r\n";
    // The line ends are already in the gathered text, before anything is closed.
    EXPECT_EQ(cell.text(), expected);
    ASSERT_TRUE(close(cell));
    EXPECT_EQ(read_file(dir / "a.txt"), expected);

    // The next cell's file holds its own lines only.
    ASSERT_TRUE(cell.create(dir / "b.txt"));
    cell.reference("x", "0.5", {90, 0, 90}, {-1, -2, -3});
    ASSERT_TRUE(close(cell));
    EXPECT_EQ(read_file(dir / "b.txt"), "reference \"x\" 0.5 <90 0 90> <-1 -2 -3>\r\n");
    // Reusing the object for b.txt must leave the finished first file untouched.
    EXPECT_EQ(read_file(dir / "a.txt"), expected);
}

TEST_F(CellTextFileTest, ALargeCellIsWrittenWhole)
{
    CellTextFile cell;
    ASSERT_TRUE(cell.create(dir / "big.txt"));
    std::string expected;
    // Adds up to roughly a megabyte, so a lost or doubled stretch anywhere in a long text would
    // show in the comparison.
    for (int n = 0; n < 20000; ++n) {
        cell.reference("in_dae_room", "1", {0, 0, n % 360}, {n, -n, n * 7});
        expected += printf_reference("in_dae_room", "1", {0, 0, n % 360}, {n, -n, n * 7}) + "\r\n";
    }
    ASSERT_TRUE(close(cell));
    EXPECT_EQ(read_file(dir / "big.txt"), expected);
}

TEST_F(CellTextFileTest, FailuresAreReported)
{
    CellTextFile cell;
    EXPECT_FALSE(close(cell)) << "closed before it was created";
    // create does not make the missing parent folder, and after its failure there is nothing to
    // close either.
    EXPECT_FALSE(cell.create(dir / "missing" / "a.txt"));
    EXPECT_FALSE(close(cell));
    // On Linux this device opens but refuses every write for lack of space. The refusal is
    // expected from create, before a line is gathered.
    EXPECT_FALSE(cell.create("/dev/full")) << "a device is no cell text file";
    EXPECT_FALSE(close(cell));
}
