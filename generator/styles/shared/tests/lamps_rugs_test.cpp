// The corner lamp at each style's place, and the de rugs.

#include "fixture.h"

#include "styles_shared/corner_lamp.h"
#include "styles_shared/rugs.h"

using namespace shared_test;

namespace {

// The signs of dx and dy show the corner: north-west at r = 0, north-east at 90, south-east at 180
// and south-west at 270.
TEST(CornerLamp, HangsTowardTheCornerOfItsRotationAtTheStylesPlace)
{
    // Square (4, 3) of 512 units: (2048, -1536, 0). Draws: light 0, lamp 1
    // ("light_de_lamp_06_256", 8 higher), turn 2, x step 3, y step 1.
    const shared::CornerLampPlace near_place{53, 0, 5, 358};
    // The heights 136 and 8 both include the 8 of this lamp, so the high place is 128 above the
    // low one.
    const struct {
        const shared::CornerLampPlace* place;
        int r, turn, dx, dy, z;
    } cases[] = {
        {&shared::high_corner_lamp, 0, 45, -79, 77, 136},  {&shared::high_corner_lamp, 90, 45, 73, 77, 136},
        {&shared::high_corner_lamp, 180, 45, 79, -77, 136}, {&shared::high_corner_lamp, 270, 45, -79, -77, 136},
        {&shared::low_corner_lamp, 90, 45, 73, 77, 8},      {&near_place, 180, 0, 56, -54, 8},
        {&near_place, 0, 0, -56, 54, 8},
    };
    for (const auto& c : cases) {
        Cell<> cell;
        cell.script({0, 1, 2, 3, 1});
        shared::corner_lamp(cell.run, *c.place, c.r, 4, 3, 0);
        EXPECT_EQ(cell.lines(), (Lines{ref("light_de_lamp_06_256", "1", c.turn, 2048 + c.dx, -1536 + c.dy, c.z)}))
            << c.r;
        // The order is light, lamp, turn, x step, y step; only the range of the turn depends on
        // the place.
        EXPECT_EQ(cell.ranges, (Draws{2, 5, static_cast<std::uint32_t>(c.place->turn_draw), 4, 4}));
    }
}

// no_clutter is paired with 0, the draw that would hang a lamp, so the option alone stops it.
// Without the option, a 1 stops it.
TEST(CornerLamp, ItsFirstDrawAloneWhenNoLampHangs)
{
    for (bool no_clutter : {false, true}) {
        Cell<> cell;
        cell.run.options.no_clutter = no_clutter;
        cell.script({no_clutter ? 0u : 1u});
        shared::corner_lamp(cell.run, shared::high_corner_lamp, 0, 4, 3, 0);
        EXPECT_TRUE(cell.lines().empty());
        // The first draw is made even under no_clutter, which keeps that part of the sequence in
        // step.
        EXPECT_EQ(cell.ranges, Draws{2});
    }
}

TEST(Rugs, LittleOrBigWithTurnAndJitter)
{
    Cell<> little;
    // Little, id 02, 3 * 90 = 270, then 7 passes and adds 7 - 4 = 3, giving 273. The shifts are dy
    // = 2 - 4 = -2 and dx = 6 - 4 = 2.
    little.script({0, 1, 3, 7, 7, 2, 6});
    shared::place_de_rug(little.run, 4, 3, 0);
    EXPECT_TRUE(shared::pieces_state(little.run).rug_placed);
    EXPECT_EQ(little.lines(), (Lines{ref("furn_de_rug_02", "1", 273, 2050, -1538, 0)}));
    EXPECT_EQ(little.ranges, (Draws{2, 3, 4, 10, 8, 8, 8}));

    Cell<> big;
    // Big, digit '1' + 8 = '9', no quarter turn. 6 just misses the small turn, so its draw of 8 is
    // absent; 4 and 4 mean no shift.
    big.script({1, 8, 0, 6, 4, 4});
    shared::place_de_rug(big.run, 4, 3, 0);
    EXPECT_EQ(big.lines(), (Lines{ref("furn_de_rug_big_09", "1", 0, 2048, -1536, -2)}));
    EXPECT_EQ(big.ranges, (Draws{2, 9, 4, 10, 8, 8}));

    Cell<> low;
    // A direct call skips the draw between little and big, so the first value already picks the
    // id.
    low.script({0, 0, 0, 4, 4});
    EXPECT_TRUE(shared::place_little_rug(low.run, 4, 3, 0, -128));
    EXPECT_EQ(low.lines(), (Lines{ref("furn_de_rug_01", "1", 0, 2048, -1536, -128)}));
}

TEST(Rugs, NoneUnderNoClutterButTheFlagIsSet)
{
    Cell<> cell;
    cell.run.options.no_clutter = true;
    // One value is enough: place_de_rug still chooses between little and big before the option
    // stops it.
    cell.script({0});
    shared::place_de_rug(cell.run, 4, 3, 0);
    EXPECT_TRUE(shared::pieces_state(cell.run).rug_placed);
    EXPECT_FALSE(shared::place_little_rug(cell.run, 4, 3, 0, -128));
    shared::place_big_rug(cell.run, 4, 3, 0);
    EXPECT_TRUE(cell.lines().empty());
    // Covers all three calls; the two direct ones draw nothing.
    EXPECT_EQ(cell.ranges, Draws{2});
}

} // namespace
