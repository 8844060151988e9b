// Where a load door leads, and its plain form at an exit without a
// neighbour cell.

#include "fixture.h"

#include "styles_shared/load_door.h"

using namespace shared_test;

namespace {

// The four exits, with the destination from cell (0, 0) of 512 units.
struct Exit {
    int r;
    const char* arrival; // destination rotation and position at height 40
    const char* cell;
};
const Exit exits[] = {
    {0, "<0 0 270> <5632 -2560 40>", "Hold, (-1, 0)"},
    {90, "<0 0 0> <2560 -5632 40>", "Hold, (0, -1)"},
    {180, "<0 0 90> <-512 -2560 40>", "Hold, (1, 0)"},
    {270, "<0 0 180> <2560 512 40>", "Hold, (0, 1)"},
};

TEST(LoadDoor, LeadsToTheOppositeExitOfTheNeighbourOnTheSameLevel)
{
    for (const Exit& e : exits) {
        Cell<> cell;
        shared::place_load_door(cell.run, "door", {0, 0, 7}, {1, 2, 3}, e.r, 0, 0, 40);
        EXPECT_EQ(cell.lines(),
                  (Lines{std::string("tel_door_ref \"door\" 1 <0 0 7> <1 2 3> ") + e.arrival + " \"" + e.cell + "\""}))
            << e.r;
        EXPECT_EQ(cell.draws(), 0u);
    }
    Cell<> deep;
    deep.run.options.num_levels = 4;
    deep.run.options.lev_offset = 2;
    deep.run.cell.level = 3;
    EXPECT_EQ(shared::load_door_destination(deep.run, 180, -2, 1, 0).dest_cell, "Hold, Level 5, (-1, 1)");
}

TEST(LoadDoor, WithoutANeighbourAPlainReference)
{
    // Cell (2, -2) of a size-3 dungeon has neighbours to the west and south.
    const bool neighbour[4] = {true, false, false, true};
    for (int i = 0; i < 4; ++i) {
        Cell<> cell;
        EXPECT_EQ(shared::exit_has_neighbour(cell.run, exits[i].r, 2, -2), neighbour[i]) << exits[i].r;
        shared::place_load_door(cell.run, "door", {0, 0, 7}, {1, 2, 3}, exits[i].r, 2, -2, 40);
        if (!neighbour[i]) {
            EXPECT_EQ(cell.lines(), Lines{"reference \"door\" 1 <0 0 7> <1 2 3>"}) << exits[i].r;
        }
    }
}

} // namespace
