#include "common/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

using namespace common;

TEST(TrimSpaces, RemovesControlBlanksAndHighBytesAtBothEnds)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {" \t in_dae \r", "in_dae"},
        {"crate\xe9", "crate"},
        {"\x80\xff id \x01", "id"},
        {"a b", "a b"},
        {"a\xe9" "b", "a\xe9" "b"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        trim_spaces(s);
        EXPECT_EQ(s, c.out) << "input \"" << c.in << "\"";
        EXPECT_EQ(trimmed(c.in), c.out) << "input \"" << c.in << "\"";
    }
}

TEST(AtoiSaturating, ReadsLikeAtoiAndSaturatesOutOfRange)
{
    const struct {
        const char* in;
        int value;
    } cases[] = {
        {"3", 3},          {"3x", 3},         {"abc", 0},
        {"", 0},           {"  +5", 5},       {" \t-4", -4},
        {"010", 10},       {"12.7", 12},      {"- 4", 0},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"4294967297", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(atoi_saturating(c.in), c.value) << "input \"" << c.in << "\"";
}

TEST(Iequals, IsAsciiCaseInsensitive)
{
    EXPECT_TRUE(iequals("[FILES]", "[files]"));
    EXPECT_TRUE(iequals("-Nt", "-nt"));
    EXPECT_FALSE(iequals("-n", "-nt"));
    EXPECT_FALSE(iequals("\xc9", "\xe9"));
}

namespace {
std::vector<std::string> read_all(const std::string& content, std::size_t max_chars)
{
    std::FILE* f = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), f);
    std::rewind(f);
    LineReader reader(f, max_chars);
    std::vector<std::string> lines;
    std::string line;
    while (reader.read_line(line) == LineReader::Status::line)
        lines.push_back(line);
    std::fclose(f);
    return lines;
}
} // namespace

TEST(LineReader, ReadsBothLineEndsAndALastLineWithoutOne)
{
    EXPECT_EQ(read_all("a\r\nb\n\r\nlast", 255), (std::vector<std::string>{"a", "b", "", "last"}));
    EXPECT_EQ(read_all("", 255), std::vector<std::string>{});
    EXPECT_EQ(read_all("\n", 255), std::vector<std::string>{""});
    EXPECT_EQ(read_all("mid\rdle\n", 255), std::vector<std::string>{"mid\rdle"});
    EXPECT_EQ(read_all(std::string("cut\0here\r\nnext", 15), 255), (std::vector<std::string>{"cut", "next"}));
}

TEST(LineReader, KeepsAtMostMaxCharsAndDropsTheRestOfTheLine)
{
    const std::string long_line(300, 'x');
    const auto lines = read_all(long_line + "\r\nnext\n", 255);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(255, 'x'));
    EXPECT_EQ(lines[1], "next");
    // A line of exactly the limit keeps all of it with either line end.
    EXPECT_EQ(read_all(std::string(254, 'y') + "\r\n", 254)[0], std::string(254, 'y'));
}

TEST(LineReader, AReadErrorIsNotTheEndOfTheFile)
{
    std::FILE* f = std::fopen("/", "r");
    ASSERT_NE(f, nullptr);
    LineReader reader(f, 255);
    std::string line;
    EXPECT_EQ(reader.read_line(line), LineReader::Status::error);
    std::fclose(f);
}
