// Room doors, load doorjambs and load doors: fixed lines, no draws.

#include "pieces_fixture.h"

using namespace pieces_test;

namespace {

// At r 0 the jamb stands at x 2560 - 256 = 2304 and the door at 2560 - 267 = 2293, with the door
// also shifted -112 in y and raised 115. Both go into one cell, so the order of the calls is the
// order of the expected lines.
TEST(RoomDoor, JambAndDoorStandOnTheSideOfTheRotationArgument)
{
    // Square (5, 2) lies at (2560, -1024, 0).
    const struct {
        int r;
        std::string jamb, door;
    } cases[] = {
        {0, ref("in_dae_doorjamb_01", "1", 90, 2304, -1024, 0), ref("in_dae_door_01", "1", 270, 2293, -1136, 115)},
        {90, ref("in_dae_doorjamb_01", "1", 0, 2560, -768, 0), ref("in_dae_door_01", "1", 0, 2448, -757, 115)},
        {180, ref("in_dae_doorjamb_01", "1", 90, 2816, -1024, 0), ref("in_dae_door_01", "1", 270, 2805, -1136, 115)},
        {270, ref("in_dae_doorjamb_01", "1", 0, 2560, -1280, 0), ref("in_dae_door_01", "1", 0, 2448, -1269, 115)},
    };
    for (const auto& c : cases) {
        Cell cell; // an empty script: any draw throws
        vorrin4::pieces().place_doorjam(cell.run, c.r, 5, 2, 0);
        vorrin4::pieces().place_door(cell.run, c.r, 5, 2, 0);
        EXPECT_EQ(cell.lines(), (std::vector<std::string>{c.jamb, c.door})) << "r " << c.r;
    }
}

// The exits are the squares one step outside the grid, at -1 and 11. For r 0, x -1 lies at -512,
// and the jamb's own offset of -208 gives -720.
TEST(LoadDoorjamb, OnEachExit)
{
    const struct {
        int r, x, y;
        std::string line;
    } cases[] = {
        {0, -1, 5, ref("in_dae_doorjamb_load", "1", 270, -720, -2560, 0)},
        {90, 5, -1, ref("in_dae_doorjamb_load", "1", 0, 2560, 720, 0)},
        {180, 11, 5, ref("in_dae_doorjamb_load", "1", 90, 5840, -2560, 0)},
        {270, 5, 11, ref("in_dae_doorjamb_load", "1", 180, 2560, -5840, 0)},
    };
    for (const auto& c : cases) {
        Cell cell;
        vorrin4::pieces().place_load_doorjam(cell.run, c.r, c.x, c.y, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{c.line}) << "r " << c.r;
    }
}

// door leaves out the keyword because the same text follows tel_door_ref when there is a neighbour
// and reference when there is none.
struct LoadDoorCase {
    int r, x, y;
    std::string door;    // "reference ..." part without the line's keyword
    std::string arrival; // destination rotation and position
};

// The order is west, north, east, south, and the tests index their neighbour names and teleport
// flags by it. The arrival is the opposite exit at height 128: the west door at x -800 leads to x
// 5632, which is 11 * 512.
const LoadDoorCase load_doors[] = {
    {0, -1, 5, "\"ex_dae_door_load_oval\" 1 <0 0 270> <-800 -2560 0>", "<0 0 270> <5632 -2560 128>"},
    {90, 5, -1, "\"ex_dae_door_load_oval\" 1 <0 0 0> <2560 800 0>", "<0 0 0> <2560 -5632 128>"},
    {180, 11, 5, "\"ex_dae_door_load_oval\" 1 <0 0 90> <5920 -2560 0>", "<0 0 90> <-512 -2560 128>"},
    {270, 5, 11, "\"ex_dae_door_load_oval\" 1 <0 0 180> <2560 -5920 0>", "<0 0 180> <2560 512 128>"},
};

TEST(LoadDoor, LeadsToTheOppositeExitOfTheNeighbourCell)
{
    // Cell (0, 0) of a size-3 dungeon has all four neighbours.
    const char* names[] = {"Ruin, (-1, 0)", "Ruin, (0, -1)", "Ruin, (1, 0)", "Ruin, (0, 1)"};
    for (int i = 0; i < 4; ++i) {
        const LoadDoorCase& c = load_doors[i];
        Cell cell;
        vorrin4::pieces().place_load_door(cell.run, c.r, c.x, c.y, 0, 0, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{"tel_door_ref " + c.door + " " + c.arrival + " \"" +
                                                         names[i] + "\""})
            << "r " << c.r;
    }
}

// The level in the name is the cell's level plus lev_offset, 3 + 2 = 5. The east door adds 1 to
// the cell's first coordinate only, so (-2, 1) becomes (-1, 1).
TEST(LoadDoor, NamesTheNeighbourOnTheSameLevel)
{
    Cell cell;
    cell.run.options.num_levels = 4;
    cell.run.options.lev_offset = 2;
    cell.run.cell.level = 3;
    vorrin4::pieces().place_load_door(cell.run, 180, 11, 5, 0, -2, 1);
    EXPECT_EQ(cell.lines(), std::vector<std::string>{"tel_door_ref " + load_doors[2].door + " " +
                                                     load_doors[2].arrival + " \"Ruin, Level 5, (-1, 1)\""});
}

// A missing neighbour changes the keyword and drops the destination; the door's id, rotation and
// position stay the same.
TEST(LoadDoor, WithoutANeighbourAPlainReference)
{
    // Corner cells of a size-3 dungeon: (-2, -2) has no west or north
    // neighbour, (2, 2) no east or south one; a size-1 dungeon has none.
    const struct {
        int size, m_x, m_y;
        bool teleport[4]; // west, north, east, south
    } cases[] = {
        {3, -2, -2, {false, false, true, true}},
        {3, 2, 2, {true, true, false, false}},
        {3, 2, -2, {true, false, false, true}},
        {1, 0, 0, {false, false, false, false}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 4; ++i) {
            const LoadDoorCase& d = load_doors[i];
            Cell cell;
            cell.run.options.dungeon_size = c.size;
            vorrin4::pieces().place_load_door(cell.run, d.r, d.x, d.y, 0, c.m_x, c.m_y);
            const auto lines = cell.lines();
            ASSERT_EQ(lines.size(), 1u);
            // rfind with position 0 tests for a prefix, which leaves the neighbour's coordinates
            // open here; the two tests above compare them in full.
            if (c.teleport[i])
                EXPECT_EQ(lines[0].rfind("tel_door_ref " + d.door + " " + d.arrival + " \"Ruin, (", 0), 0u)
                    << lines[0];
            else
                EXPECT_EQ(lines[0], "reference " + d.door);
        }
}

} // namespace
