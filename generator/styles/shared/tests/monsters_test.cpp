// The rolls that follow a piece, and the leveled creature.

#include "fixture.h"

#include "styles_shared/monsters.h"
#include "styles_shared/rugs.h"

#include <algorithm>

using namespace shared_test;

namespace {

// Runs each roll once for every value its one draw can give, so both the hits and the misses are
// pinned. The ranges check shows that a roll draws exactly once even when it places nothing.
TEST(Rolls, MonsterOnThreeOfTwelveRugOnEightAndNineOfTen)
{
    using Roll = void (shared::Pieces::*)(core::Run&, int, int, int) const;
    const struct {
        Roll roll;
        const char* placed;
        std::uint32_t range;
        Draws hits;
    } rolls[] = {{&shared::Pieces::monster_roll, "monster", 12, {3}}, {&shared::Pieces::rug_roll, "rug", 10, {8, 9}}};
    const MarkingPieces pieces;
    for (const auto& r : rolls)
        for (std::uint32_t value = 0; value < r.range; ++value) {
            Cell<> cell;
            cell.script({value});
            (pieces.*r.roll)(cell.run, 4, 4, 0);
            const bool hit = std::find(r.hits.begin(), r.hits.end(), value) != r.hits.end();
            // Square (4, 4) stands at (4 * 512, -4 * 512) = (2048, -2048): grid y grows toward
            // negative world y.
            EXPECT_EQ(cell.lines(), hit ? Lines{ref(r.placed, "1", 0, 2048, -2048, 0)} : Lines{})
                << r.range << " " << value;
            EXPECT_EQ(cell.ranges, Draws{r.range});
        }
}

// The script answers draws in order: 200 goes to the draw of 360 and 2 to the draw of 3, which
// picks mon_c. Drawing the id first would reverse the ranges.
TEST(Monster, RotationIsDrawnBeforeTheIdAtTheStylesHeight)
{
    Cell<> cell;
    cell.script({200, 2});
    shared::place_monster_at(cell.run, 4, 3, 0, -80);
    EXPECT_EQ(cell.lines(), (Lines{ref("mon_c", "1", 200, 2048, -1536, -80)}));
    EXPECT_EQ(cell.ranges, (Draws{360, 3}));

    cell.script({10, 0});
    // The offset is added to the square's point: 2048 + 128 = 2176 and -1536 - 128 = -1664.
    shared::place_creature(cell.run, 4, 3, 0, {128, -128, 16});
    EXPECT_EQ(cell.lines(), (Lines{ref("mon_a", "1", 10, 2176, -1664, 16)}));
}

TEST(Monster, NoneOutsideSquaresOneToNineOrUnderNoMonsters)
{
    const struct {
        int x, y;
        bool no_monsters;
        bool allowed;
    } cases[] = {
        {1, 1, false, true}, {9, 9, false, true},  {0, 5, false, false}, {5, 10, false, false},
        {-1, 5, false, false}, {5, 11, false, false}, {5, 5, true, false},
    };
    for (const auto& c : cases) {
        Cell<> cell;
        cell.run.options.no_monsters = c.no_monsters;
        EXPECT_EQ(shared::monster_allowed(cell.run, c.x, c.y), c.allowed) << c.x << " " << c.y;
        if (c.allowed)
            continue;
        // The placer is called on a refused square too: it has to make the check itself, before
        // its first draw.
        shared::place_monster_at(cell.run, c.x, c.y, 0, 16);
        EXPECT_TRUE(cell.lines().empty());
        EXPECT_EQ(cell.draws(), 0u);
    }
}

} // namespace
