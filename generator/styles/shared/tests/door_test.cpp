// Room doors: the doorway after an entry piece, and the door
// "in_impsmall_door_01".

#include "fixture.h"

#include "core/shapes.h"
#include "styles_shared/door.h"

using namespace shared_test;

namespace {

// The same offsets are expected on grids of 1024 and 256 units: only the square's position scales,
// not the door's place in it.
TEST(RoomDoor, FixedOffsetsPerSideWithTheCallingProgramsGridUnit)
{
    const struct {
        int r, rotation, dx, dy;
    } cases[] = {{0, 0, -130, 60}, {90, 90, 60, 130}, {180, 0, 126, 60}, {270, 90, 60, -126}};
    for (const auto& c : cases) {
        Cell<1024> wide;
        shared::place_impsmall_door(wide.run, c.r, 4, 6, 0);
        // Square (4, 6) lies at (4096, -6144); for r = 0 the door stands at (3966, -6084).
        EXPECT_EQ(wide.lines(), (Lines{ref("in_impsmall_door_01", "1", c.rotation, 4096 + c.dx, -6144 + c.dy, -32)}))
            << c.r;
        Cell<256> narrow;
        shared::place_impsmall_door(narrow.run, c.r, 4, 6, 0);
        EXPECT_EQ(narrow.lines(), (Lines{ref("in_impsmall_door_01", "1", c.rotation, 1024 + c.dx, -1536 + c.dy, -32)}))
            << c.r;
        EXPECT_EQ(narrow.draws(), 0u);
    }
}

// MarkingPieces leaves place_doorway and its rolls alone, so the shared code runs and only the
// pieces are marks.
TEST(Doorway, JambThenTheDoorUnlessRnd3Is0ThenTheRugRoll)
{
    // The first value decides the door, the second the rug: 7 just misses the rug and 8 just gets
    // it.
    const struct {
        Draws values;
        Lines lines;
    } cases[] = {
        {{0, 7}, {ref("jamb", "1", 90, 2048, -3072, 0)}},
        {{1, 8},
         {ref("jamb", "1", 90, 2048, -3072, 0), ref("door", "1", 90, 2048, -3072, 0),
          ref("rug", "1", 0, 2048, -3072, 0)}},
        {{2, 0}, {ref("jamb", "1", 90, 2048, -3072, 0), ref("door", "1", 90, 2048, -3072, 0)}},
    };
    for (const auto& c : cases) {
        Cell<> cell;
        cell.script(c.values);
        MarkingPieces().place_doorway(cell.run, 90, 4, 6, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.values[0];
        // Both draws are made in each case, even when no door hangs.
        EXPECT_EQ(cell.ranges, (Draws{3, 10}));
        EXPECT_EQ(cell.left(), 0u);
    }
}

} // namespace
