// The jamb group and load door of an exit.

#include "pieces_fixture.h"

using namespace pieces_test;
using namespace sarnow1;

namespace {

// The script answers the light rolls in turn: a roll of 2 decides whether a light is there, and a
// roll of 7 for its kind follows only on a 1. Here 1, 0 puts neon00 at x = 5120 - 240, the next 0
// leaves the second light out without a kind roll, and 1, 6 puts neon01 at 5120 + 240.
TEST(LoadDoorjam, NorthExitGroupWithTwoOfThreeLights)
{
    Cell cell;
    cell.script({1, 0, 0, 1, 6});
    sarnow1::pieces().place_load_doorjam(cell.run, 0, 5, -1, 0); // P = (5120, 1024, 0)
    EXPECT_EQ(cell.lines(), (Lines{
                                ref("in_dwrv_hall3_00", "1", 0, 4736, 1376, 144),
                                ref("in_dwrv_hall4_01", "1", 0, 4992, 1376, 144),
                                ref("in_dwrv_hall3_00", "1", 0, 5504, 1376, 144),
                                ref("in_dwrv_wall10", "2", 90, 5120, 1295, -271),
                                ref("in_dwrv_doorjam00", "1", 0, 5120, 1568, 144),
                                ref("in_Lava_Blacksquare", "1", 0, 4512, 1280, 768),
                                ref("in_Lava_Blacksquare", "1", 0, 5728, 1280, 768),
                                ref("light_dwrv_neon00", "1", 180, 4880, 1504, 144),
                                ref("light_dwrv_neon01", "1", 180, 5360, 1504, 144),
                            }));
    EXPECT_EQ(cell.ranges, (Draws{2, 7, 2, 2, 7}));
}

TEST(LoadDoorjam, EastExitTurnsAllButTheBlackSquaresAndDrawsLightRollsUnderNoClutter)
{
    Cell cell;
    // The three presence rolls are still drawn, but a 1 no longer leads to a kind roll or a light
    // line.
    cell.run.options.no_clutter = true;
    cell.script({1, 1, 1});
    // A turn of 90 takes an offset (dx, dy) of the north group to (dy, -dx): the first hall piece
    // goes from (-384, 352) to (352, 384), which gives (11616, -4736).
    sarnow1::pieces().place_load_doorjam(cell.run, 90, 11, 5, 0); // P = (11264, -5120, 0)
    EXPECT_EQ(cell.lines(), (Lines{
                                ref("in_dwrv_hall3_00", "1", 90, 11616, -4736, 144),
                                ref("in_dwrv_hall4_01", "1", 90, 11616, -4992, 144),
                                ref("in_dwrv_hall3_00", "1", 90, 11616, -5504, 144),
                                ref("in_dwrv_wall10", "2", 180, 11535, -5120, -271),
                                ref("in_dwrv_doorjam00", "1", 90, 11808, -5120, 144),
                                ref("in_Lava_Blacksquare", "1", 0, 11520, -4512, 768),
                                ref("in_Lava_Blacksquare", "1", 0, 11520, -5728, 768),
                            }));
    EXPECT_EQ(cell.ranges, (Draws{2, 2, 2}));
}

// A door stands 544 out from the centre of its exit square and arrives 256 out from the opposite
// one. For the east exit that is 11264 + 544 = 11808, and -1024 - 256 = -1280 in the neighbour.
TEST(LoadDoor, LeadsToTheOppositeExitOfTheNeighbourOnTheSameLevel)
{
    const struct {
        int r, x, y;
        const char* line;
    } cases[] = {
        {90, 5, -1,
         "tel_door_ref \"door_dwrv_load00\" 1 <0 0 0> <5120 1568 112> <0 0 0> <5120 -11520 128> "
         "\"Hall, Level 2, (1, -2)\""},
        {180, 11, 5,
         "tel_door_ref \"door_dwrv_load00\" 1 <0 0 90> <11808 -5120 112> <0 0 90> <-1280 -5120 128> "
         "\"Hall, Level 2, (2, -1)\""},
        {270, 5, 11,
         "tel_door_ref \"door_dwrv_load00\" 1 <0 0 180> <5120 -11808 112> <0 0 180> <5120 1280 128> "
         "\"Hall, Level 2, (1, 0)\""},
        {0, -1, 5,
         "tel_door_ref \"door_dwrv_load00\" 1 <0 0 270> <-1568 -5120 112> <0 0 270> <11520 -5120 128> "
         "\"Hall, Level 2, (0, -1)\""},
    };
    for (const auto& c : cases) {
        Cell cell;
        // The level appears in a cell name only when the run has more than one.
        cell.run.options.num_levels = 3;
        cell.run.cell.level = 2;
        sarnow1::pieces().place_load_door(cell.run, c.r, c.x, c.y, 0, 1, -1, 3);
        EXPECT_EQ(cell.lines(), (Lines{c.line})) << c.r;
        EXPECT_TRUE(cell.ranges.empty());
    }
}

} // namespace
