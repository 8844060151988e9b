/*
 * Checks RTRT on right angles, no turn and an angle it does not turn by.
 */
#include "styles_shared/local_offset.h"

#include <gtest/gtest.h>

#include <array>

TEST(LocalOffset, TurnsMovesAndAddsTheRotation)
{
    // Fourth row: 292 + 270 = 562 wraps to 202, and (10, 20) becomes (-20, 10).
    const struct {
        std::array<int, 4> in;
        int rot, xx, yy, zz;
        std::array<int, 4> out;
    } cases[] = {
        {{0, 0, 464, 0}, 90, 1024, -2048, 0, {90, 1488, -2048, 0}},
        {{90, 0, 480, 1024}, 270, 0, 0, 0, {0, -480, 0, 1024}},
        {{270, -256, -112, 48}, 180, 0, 0, 0, {90, 256, 112, 48}},
        {{292, 10, 20, 30}, 270, 0, 0, 0, {202, -20, 10, 30}},
        {{0, 10, 20, 30}, 45, 1, 2, 3, {45, 11, 22, 33}}, // not a right angle: not turned
        {{5, 7, -3, 0}, 0, 100, 200, 300, {5, 107, 197, 300}},
    };
    for (const auto& c : cases) {
        // RTRT writes into its argument, so a copy keeps c.in intact for the failure message.
        std::array<int, 4> t = c.in;
        shared::RTRT(t.data(), c.rot, c.xx, c.yy, c.zz);
        EXPECT_EQ(t, c.out) << c.in[0] << " " << c.in[1] << " " << c.in[2] << " by " << c.rot;
    }
}
