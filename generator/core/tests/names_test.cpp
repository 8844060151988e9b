/*
 * Checks both text forms of a coordinate: three characters of decimal with n as the minus sign, or
 * the low byte in uppercase hex, so -12 gives n12 and F4.
 */
#include "core/names.h"

#include <gtest/gtest.h>

using namespace core;

TEST(CoordinateText, OlderAndNewerForms)
{
    const struct {
        int n;
        const char* older;
        const char* newer;
    } cases[] = {
        {0, "000", "00"}, {5, "005", "05"},  {10, "010", "0A"}, {-1, "n01", "FF"},
        {-12, "n12", "F4"}, {98, "098", "62"}, {-98, "n98", "9E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_str_older(c.n), c.older) << c.n;
        EXPECT_EQ(m_str_newer(c.n), c.newer) << c.n;
    }
}
