// Objects at a local offset, turned with their piece.

#include "fixture.h"

#include "styles_shared/turned.h"

using namespace shared_test;

namespace {

TEST(PlaceLocal, TurnedByTheTurnModulo360AndMovedToTheSquare)
{
    // The offset {30, 10, 20, 5} on square (4, 6, 0) at (2048, -3072, 0).
    const struct {
        int t, rotation, x, y;
    } cases[] = {
        {0, 30, 2058, -3052},   {90, 120, 2068, -3082}, {180, 210, 2038, -3092},
        {270, 300, 2028, -3062}, {450, 120, 2068, -3082}, {-90, 300, 2028, -3062},
    };
    for (const auto& c : cases) {
        Cell<> cell;
        shared::place_local(cell.run, "obj", "1.5", {30, 10, 20, 5}, c.t, 4, 6, 0);
        EXPECT_EQ(cell.lines(), (Lines{ref("obj", "1.5", c.rotation, c.x, c.y, 5)})) << c.t;
        EXPECT_EQ(cell.draws(), 0u);
    }
}

} // namespace
