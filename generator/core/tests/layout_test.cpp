// The layout steps of one cell, on hand-made grids and scripted draws, and
// the properties of the whole layout over many random cells.
#include "core/layout.h"

#include <gtest/gtest.h>

#include <set>

using namespace core;

namespace {

int doors_of(const Layout& l)
{
    int n = 0;
    for (int x = 0; x < grid_size; ++x)
        for (int y = 0; y < grid_size; ++y)
            n += l.rooms[x][y] == room_door;
    return n;
}

// Fills every inner square outside the rooms with a stand-in corridor.
void fill_inner(Layout& l)
{
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if (l.rooms[x][y] == no_room)
                l.maze[x][y] = east | west;
}

} // namespace

TEST(PlaceRooms, SecondRoomSharingOneCornerIsRedrawnAndThirdRestartsTheLayout)
{
    // First (2, 2); second (4, 4) shares one corner and is redrawn as (6, 6);
    // third (4, 4) shares one corner with the first: everything starts again
    // with three rooms on (3, 3).
    common::ScriptedBytes script({0, 0, 2, 2, 4, 4, 2, 2, 1, 1, 1, 1, 1, 1});
    common::Random random(script);
    Layout l;
    place_rooms(l, random, RoomRule::separated);
    EXPECT_EQ(script.values_left(), 0u);
    EXPECT_EQ(l.room_area, 9);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(l.room_corner_coords_x[2 * r], 3);
        EXPECT_EQ(l.room_corner_coords_y[2 * r + 1], 5);
    }
    EXPECT_EQ(l.rooms[3][3], room_square);
    EXPECT_EQ(l.rooms[6][6], no_room); // nothing of the abandoned attempt is left
}

TEST(PlaceRooms, CornerToCornerTouchIsAcceptedAndFreeRulePlacesAsDrawn)
{
    common::ScriptedBytes script({0, 0, 3, 3, 0, 4, /* free: */ 0, 0, 2, 2, 2, 2});
    common::Random random(script);
    Layout l;
    place_rooms(l, random, RoomRule::separated);
    EXPECT_EQ(script.values_consumed(), 6u);
    EXPECT_EQ(l.room_area, 27);
    place_rooms(l, random, RoomRule::free);
    EXPECT_EQ(script.values_left(), 0u);
    EXPECT_EQ(l.room_corner_coords_x[2], 4);
    EXPECT_EQ(l.room_area, 9 + 9 - 1 + 0);
}

TEST(Doors, FourValidCandidatesLoseTwoByDrawAndOverlapsGiveFewer)
{
    Layout l;
    common::ScriptedBytes rooms({0, 0, 4, 4, 4, 4}); // (2,2) alone; (6,6) twice
    common::Random place(rooms);
    place_rooms(l, place, RoomRule::free);
    // Room 1: north (3,2), west (2,3), east (4,3), south (3,4). rnd(4) = 1
    // removes west, rnd(3) = 2 removes south. Rooms 2 and 3 share squares and
    // each draws its own two of four.
    common::ScriptedBytes draws({1, 2, 0, 0, 3, 2});
    common::Random random(draws);
    choose_doors(l, random);
    EXPECT_EQ(draws.values_left(), 0u);
    ASSERT_EQ(l.room_doors_index, 6);
    EXPECT_EQ((Square{l.room_doors_x[0], l.room_doors_y[0]}), (Square{3, 2}));
    EXPECT_EQ((Square{l.room_doors_x[1], l.room_doors_y[1]}), (Square{4, 3}));
    // Second room (6,6)-(8,8): north (7,6), west (6,7), east (8,7), south (7,8);
    // rnd(4)=0 removes north, rnd(3)=0 removes west: east and south.
    EXPECT_EQ((Square{l.room_doors_x[2], l.room_doors_y[2]}), (Square{8, 7}));
    EXPECT_EQ((Square{l.room_doors_x[3], l.room_doors_y[3]}), (Square{7, 8}));
    // Third: rnd(4)=3 removes south, rnd(3)=2 removes east: north and west.
    EXPECT_EQ((Square{l.room_doors_x[4], l.room_doors_y[4]}), (Square{7, 6}));

    fill_inner(l);
    lay_doors(l);
    EXPECT_EQ(doors_of(l), 6);
    EXPECT_EQ(l.rooms[3][2], room_door);
    EXPECT_EQ(l.maze[3][1], (east | west) + south); // north of the door
    EXPECT_EQ(l.maze[5][3], (east | west) + west);  // east of the door at (4,3)

    Layout overlap;
    common::ScriptedBytes side_by_side({0, 0, 1, 0, 4, 4});
    common::Random place2(side_by_side);
    place_rooms(overlap, place2, RoomRule::free);
    EXPECT_EQ(check_door(overlap, 4, 3), 0); // east midpoint of (2,2), inside the room at (3,2)
    EXPECT_EQ(check_door(overlap, 3, 3), 0); // west midpoint of (3,2), inside the room at (2,2)
    EXPECT_EQ(check_door(overlap, 2, 3), 1);
    EXPECT_EQ(check_door(overlap, 1, 1), 0); // not a room square
}

TEST(Doors, ADoorBesideALaidDoorIsNotLaidAndADoorListedTwiceIsLaidOnce)
{
    Layout l;
    common::ScriptedBytes rooms({0, 0, 0, 0, 4, 4});
    common::Random place(rooms);
    place_rooms(l, place, RoomRule::free);
    fill_inner(l);
    l.room_doors_index = 3;
    l.room_doors_x = {3, 3, 4};
    l.room_doors_y = {2, 2, 2};
    lay_doors(l);
    EXPECT_EQ(doors_of(l), 1);
    EXPECT_EQ(l.maze[3][1], (east | west) + south); // one bit, not two
    EXPECT_EQ(l.rooms[4][2], room_square);
}

TEST(Pruning, WestTipsGoInOnePassEastTipsOneSquareAPassAndDoorsKeepTheirDeadEnds)
{
    Layout l;
    // A corridor through row 5 from the west exit to the east exit.
    for (int x = 0; x <= 10; ++x)
        l.maze[x][5] = east | west;
    // A branch off (5,5) north, then west to its tip at (3,3).
    l.maze[5][5] |= north;
    l.maze[5][4] = north | south;
    l.maze[5][3] = south | west;
    l.maze[4][3] = east | west;
    l.maze[3][3] = east;
    // A branch off (3,5) south, then east to its tip at (5,6).
    l.maze[3][5] |= south;
    l.maze[3][6] = north | east;
    l.maze[4][6] = east | west;
    l.maze[5][6] = west;
    // A dead end pointing at a room door.
    l.rooms[7][2] = room_door;
    l.maze[7][3] = north;

    prune_pass(l);
    for (auto [x, y] : {std::pair{3, 3}, {4, 3}, {5, 3}, {5, 4}, {5, 6}})
        EXPECT_EQ(l.maze[x][y], 0) << x << "," << y;
    EXPECT_EQ(l.maze[5][5], east | west);
    EXPECT_EQ(l.maze[4][6], west);
    EXPECT_EQ(l.maze[3][6], north | east);
    EXPECT_EQ(l.maze[7][3], north);

    prune_pass(l);
    EXPECT_EQ(l.maze[4][6], 0);
    EXPECT_EQ(l.maze[3][6], north);
    EXPECT_EQ(l.maze[3][5], east | west | south);
    EXPECT_EQ(l.maze[7][3], north);
    EXPECT_EQ(l.maze[0][5], east | west);
}

TEST(Pruning, PassCountDrawIsMadeEvenWithNoTwisty)
{
    for (std::uint32_t drawn : {0u, 1u, 2u, 5u})
        for (bool no_twisty : {false, true}) {
            common::ScriptedBytes script({drawn});
            common::Random random(script);
            Layout l;
            prune_dead_ends(l, random, 6, no_twisty);
            EXPECT_EQ(script.values_left(), 0u);
            EXPECT_EQ(l.how_twisty, no_twisty ? 2 : std::min<int>(static_cast<int>(drawn), 2));
        }
}

TEST(Sweep, RepeatsOnlyWhileAStubTargetIsCutOff)
{
    // (1,1) is visited while (2,1) and (1,2) are still empty.
    Layout l;
    fill_inner(l);
    l.maze[1][1] = l.maze[2][1] = l.maze[1][2] = 0;
    Layout once = l;
    sweep(once);
    EXPECT_EQ(once.maze[1][1], 0);
    EXPECT_NE(once.maze[2][1], 0);

    Layout untouched = once;
    sweep_until_joined(untouched, {{1, 5}, {9, 5}});
    EXPECT_EQ(untouched.maze, once.maze);

    sweep_until_joined(once, {{1, 5}, {1, 1}});
    EXPECT_EQ(once.maze[1][1], east);
    EXPECT_EQ(once.maze[2][1] & west, west);
}

TEST(StubTargets, ExitsOtherThanTheStartAndTheLinkSquares)
{
    Layout l;
    l.start_point = 2; // west
    EXPECT_EQ(stub_targets(l, 4, 0), (std::vector<Square>{{9, 5}, {5, 9}, {5, 1}, {1, 1}}));
    l.start_point = 0;
    EXPECT_EQ(stub_targets(l, 1, 3), (std::vector<Square>{{1, 5}, {9, 5}, {5, 1}, {9, 1}, {4, 9}}));
}
