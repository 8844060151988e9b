// Hall pieces of room squares, slates, machines, tables, crate heaps, and
// what place_room puts on a square.

#include "core/shapes.h"
#include "pieces_fixture.h"

using namespace pieces_test;
using namespace sarnow1;

namespace {

// Square (4, 6) lies at (4096, -6144, 0).
constexpr int X = 4, Y = 6, PX = 4096, PY = -6144;

// The corner, side, entry, concave and wonky pieces write this floor unturned whatever their r.
// The centre piece turns its floor by a roll, so its tests spell the line out.
const std::string hall_floor = ref("in_dwe_hall00_exp", "1", 0, PX, PY, 0);
// The four corners of square (4, 6), in the order they are queued.
const std::vector<SarnowState::Pillar> corners = {
    {PX - 512, PY - 512}, {PX + 512, PY - 512}, {PX - 512, PY + 512}, {PX + 512, PY + 512}};

// Each row calls one placer on a fresh cell and checks both the lines and the ranges asked of the
// byte source, so a roll that is added, dropped or moved fails even where the lines stay the same.
TEST(RoomPieces, WallsSlatesAndPillars)
{
    const struct {
        const char* what;
        // The placers in the table share this signature, so one member pointer serves them. The
        // centre and wonky pieces take no r and the concave corner queues no pillars, which is why
        // they have tests of their own.
        void (Sarnow1Pieces::*placer)(core::Run&, int, int, int, int) const;
        int r;
        // Values are used up in call order. In the first row 1, 3 puts slate03 on the west wall
        // and 1, 11 puts slate11 on the north wall, although the north wall itself is written
        // first. In the dynamo row 0 refuses the slate, 1 grants a machine, 0 picks the dynamo and
        // 30 sets its place along the wall.
        Draws values;
        Lines expected;
        Draws ranges;
    } cases[] = {
        {"corner, north and west walls, two slates", &Sarnow1Pieces::place_room_corner, 0, {1, 3, 1, 11},
         {hall_floor, ref("in_dwe_hall_wall00_exp", "1", 90, PX, PY + 512, 0),
          ref("in_dwe_hall_wall00_exp", "1", 0, PX - 512, PY, 0), ref("in_dwe_slate03", "1", 0, PX - 480, PY, 1024),
          ref("in_dwe_slate11", "1", 90, PX, PY + 480, 1024)},
         {2, 12, 2, 12}},
        {"corner, south and east walls, no slates", &Sarnow1Pieces::place_room_corner, 180, {0, 0},
         {hall_floor, ref("in_dwe_hall_wall00_exp", "1", 270, PX, PY - 512, 0),
          ref("in_dwe_hall_wall00_exp", "1", 180, PX + 512, PY, 0)},
         {2, 2}},
        {"side, north wall, dynamo", &Sarnow1Pieces::place_room_side, 90, {0, 1, 0, 30},
         {hall_floor, ref("in_dwe_hall_wall00_exp", "1", 90, PX, PY + 512, 0),
          ref("furn_dwrv_dynamo", "1", 270, PX - 241, PY + 336, 44)},
         {2, 3, 3, 31}},
        {"side, north wall, steam", &Sarnow1Pieces::place_room_side, 90, {0, 1, 1, 254},
         {hall_floor, ref("in_dwe_hall_wall00_exp", "1", 90, PX, PY + 512, 0),
          ref("furn_dwrv_steam_00", "1", 270, PX + 127, PY + 400, 128)},
         {2, 3, 3, 255}},
        {"side, east wall, slate and transmission", &Sarnow1Pieces::place_room_side, 180, {1, 5, 1, 2},
         {hall_floor, ref("in_dwe_hall_wall00_exp", "1", 180, PX + 512, PY, 0),
          ref("in_dwe_slate05", "1", 180, PX + 480, PY, 1024),
          ref("furn_dwrv_tranny00", "1", 180, PX + 400, PY - 32, 80),
          ref("furn_dwrv_tranny01", "1", 180, PX + 400, PY + 64, 16)},
         {2, 12, 3, 3}},
        {"side, no machine", &Sarnow1Pieces::place_room_side, 0, {0, 2},
         {hall_floor, ref("in_dwe_hall_wall00_exp", "1", 0, PX - 512, PY, 0)},
         {2, 3}},
        {"entry, outside to the north, slate", &Sarnow1Pieces::place_room_entry, 90, {1, 0},
         {hall_floor, ref("in_dwe_hall_enter_00", "1", 180, PX, PY + 512, 0),
          ref("in_dwe_slate00", "1", 90, PX, PY + 480, 1024)},
         {2, 12}},
        {"entry, outside to the west", &Sarnow1Pieces::place_room_entry, 0, {0},
         {hall_floor, ref("in_dwe_hall_enter_00", "1", 90, PX - 512, PY, 0)},
         {2}},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.script(c.values);
        (pieces().*c.placer)(cell.run, c.r, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.expected) << c.what;
        EXPECT_EQ(cell.ranges, c.ranges) << c.what;
        // Pillars are queued in the run's state and not written by the placers, so they don't show
        // up in the lines. The vector comparison also fixes the order in which the corners are
        // queued.
        EXPECT_EQ(state(cell.run).pillars, corners) << c.what;
    }
}

// Nothing is scripted, since these calls must not ask for a value. What remains is floor and two
// walls for the corner, floor and wall for the side, floor and entry for the entry, and nothing
// for the slate called directly.
TEST(RoomPieces, UnderNoClutterNoSlateOrMachineRollsAreDrawn)
{
    Cell cell;
    cell.run.options.no_clutter = true;
    sarnow1::pieces().place_room_corner(cell.run, 0, X, Y, 0);
    sarnow1::pieces().place_room_side(cell.run, 90, X, Y, 0);
    sarnow1::pieces().place_room_entry(cell.run, 90, X, Y, 0);
    place_dwe_slate(cell.run, 0, X, Y, 0);
    EXPECT_TRUE(cell.ranges.empty());
    EXPECT_EQ(cell.lines().size(), 3u + 2u + 2u);
}

TEST(RoomPieces, ConcaveCornerIsAFloorOnlyAndWonkySquaresAFloorWithPillars)
{
    Cell cell;
    sarnow1::pieces().place_room_concave_corner(cell.run, 90, X, Y, 0);
    EXPECT_EQ(cell.lines(), (Lines{hall_floor}));
    EXPECT_TRUE(state(cell.run).pillars.empty());
    sarnow1::pieces().place_room_wonky1(cell.run, X, Y, 0);
    sarnow1::pieces().place_room_wonky2(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), (Lines{hall_floor, hall_floor, hall_floor}));
    // Both wonky pieces were placed on the same square, yet the queue holds just four entries; a
    // corner queued twice would fail here.
    EXPECT_EQ(state(cell.run).pillars, corners);
    EXPECT_TRUE(cell.ranges.empty());
}

// The first roll turns the floor in quarters (3 gives 270), and a 1 on the roll of 3 grants a
// table. The roll of 9 then tilts the table up to four degrees either side of a quarter turn: 8
// gives 184 and 0 gives 86.
TEST(RoomCentre, TurnedFloorAndATableOneInThree)
{
    {
        Cell cell;
        cell.script({3, 1, 1, 8, 4, 1});
        sarnow1::pieces().place_room_center(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), (Lines{ref("in_dwe_hall00_exp", "1", 270, PX, PY, 0),
                                       ref("furn_dwrv_table10", "1", 184, PX + 336, PY + 514, 29)}));
        EXPECT_EQ(cell.ranges, (Draws{4, 3, 2, 9, 5, 4}));
        EXPECT_EQ(state(cell.run).pillars, corners);
    }
    {
        Cell cell;
        cell.script({1, 1, 0, 0, 0, 0});
        sarnow1::pieces().place_room_center(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), (Lines{ref("in_dwe_hall00_exp", "1", 90, PX, PY, 0),
                                       ref("furn_dwrv_table00", "1", 86, PX - 510, PY + 336, 29)}));
    }
    for (bool no_clutter : {false, true}) {
        Cell cell;
        cell.run.options.no_clutter = no_clutter;
        // Under no_clutter the table roll is not drawn at all, so the floor turn is the only value
        // used. Otherwise a 0 on the table roll leaves the floor alone.
        cell.script(no_clutter ? Draws{2} : Draws{2, 0});
        sarnow1::pieces().place_room_center(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), (Lines{ref("in_dwe_hall00_exp", "1", 180, PX, PY, 0)}));
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(ClutterMass, CrateAndWhatLiesOnIt)
{
    // Offsets are the drawn value minus 10, with y drawn before x: 15 gives 2000 + 5 and 0 gives
    // 1000 - 10. Then come the turn, 123, and the list index, 1 for crate_b.
    const std::string crate = ref("crate_b", "1", 123, 990, 2005, 32);
    const struct {
        // The first value decides whether something lies on the crate and the second picks crate,
        // chest, candle or bag. A crate or bag is shifted by its value minus 5, again y first, so
        // 9, 0 gives (995, 2004). All four are placed from the heap's own centre (1000, 2000), not
        // from the shifted crate below.
        Draws on_top;
        Lines expected;
    } cases[] = {
        {{0}, {crate}},
        {{2, 0, 9, 0, 7, 0}, {crate, ref("crate_a", "1", 7, 995, 2004, 96)}},
        {{2, 1, 8, 1}, {crate, ref("chest_b", "0.8", 8, 1000, 2000, 68)}},
        {{2, 2, 3, 9}, {crate, ref("light_com_candle_11", "0.8", 9, 1000, 2000, 81)}},
        {{2, 3, 0, 9, 10, 1}, {crate, ref("bag_b", "0.8", 10, 1004, 1995, 82)}},
    };
    for (const auto& c : cases) {
        Cell cell;
        Draws values = {15, 0, 123, 1};
        values.insert(values.end(), c.on_top.begin(), c.on_top.end());
        cell.script(values);
        sarnow1::pieces().clutter_mass(cell.run, 1000, 2000, 0);
        EXPECT_EQ(cell.lines(), c.expected);
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(ClutterMass, NothingUnderNoTreasureAndTheCandleAlsoUnderNoClutter)
{
    // The heap is given up before its first roll, so no_treasure also shortens the sequence of
    // draws.
    Cell treasureless;
    treasureless.run.options.no_treasure = true;
    sarnow1::pieces().clutter_mass(treasureless.run, 1000, 2000, 0);
    EXPECT_TRUE(treasureless.lines().empty());
    EXPECT_TRUE(treasureless.ranges.empty());

    Cell cell;
    cell.run.options.no_clutter = true;
    cell.script({15, 0, 123, 1, 2, 2, 0, 9});
    sarnow1::pieces().clutter_mass(cell.run, 1000, 2000, 0);
    EXPECT_EQ(cell.lines(), (Lines{ref("crate_b", "1", 123, 990, 2005, 32),
                                   ref("light_com_candle_04", "0.8", 9, 1000, 2000, 81)}));
}

// ---------------------------------------------------------------------------
// place_room: the piece, then creatures or crate heaps, then the sound.

struct RoomSquare : Cell {
    // Square (4, 3) is then on the room's north side, where the door test expects the entry.
    RoomSquare() { room(3, 3); } // square (4, 4) is the room's centre
};
constexpr int CX = 4, CY = 4, CPX = 4096, CPY = -4096;
// The turn of 0 comes from the first scripted value in the tests of the centre piece; the wonky
// piece writes the same line without a roll.
const std::string centre_floor = ref("in_dwe_hall00_exp", "1", 0, CPX, CPY, 0);

TEST(PlaceRoom, RoomDoorGetsItsEntryAndASoundButNoCreatureOrHeap)
{
    RoomSquare cell;
    cell.door(4, 3);
    cell.script({0, 2, 1});
    sarnow1::pieces().place_room(cell.run, 4, 3, 0);
    EXPECT_EQ(cell.lines(), (Lines{ref("in_dwe_hall00_exp", "1", 0, 4096, -3072, 0),
                                   ref("in_dwe_hall_enter_00", "1", 180, 4096, -2560, 0),
                                   ref("Sound_Cave_Wind00", "1", 0, 4096, -3072, 130)}));
    // The 2 is the entry's slate roll; 5 and 2 belong to the sound. A creature or heap roll would
    // show up as a 3 between them.
    EXPECT_EQ(cell.ranges, (Draws{2, 5, 2}));
}

TEST(PlaceRoom, CreatureRollRulesOutTheHeaps)
{
    RoomSquare cell;
    // The third value, 1, wins the creature roll. The 7 drawn from 360 is the creature's turn, and
    // the last 0 is the sound roll, which follows directly because no heap roll is made.
    cell.script({0, 0, 1, 0, 7, 0, 0});
    sarnow1::pieces().place_room(cell.run, CX, CY, 0);
    EXPECT_EQ(cell.lines(), (Lines{centre_floor, ref("mon_a", "1", 7, CPX, CPY, 16)}));
    EXPECT_EQ(cell.ranges, (Draws{4, 3, 3, 3, 360, 3, 5}));
}

TEST(PlaceRoom, HeapsInTheNorthWestAndSouthEastQuarters)
{
    RoomSquare cell;
    // After the floor, table and creature rolls, 1 starts the first heap: 10, 10 is no shift, then
    // turn 0, crate_a and nothing on top. The 2 starts the second heap the same way with turn 5
    // and crate_b. The last 0 refuses the sound.
    cell.script({0, 0, 0, 1, 10, 10, 0, 0, 0, 2, 10, 10, 5, 1, 0, 0});
    sarnow1::pieces().place_room(cell.run, CX, CY, 0);
    EXPECT_EQ(cell.lines(), (Lines{centre_floor, ref("crate_a", "1", 0, CPX - 192, CPY + 192, 32),
                                   ref("crate_b", "1", 5, CPX + 192, CPY - 192, 32)}));
    EXPECT_EQ(cell.left(), 0u);
}

TEST(PlaceRoom, WhichRollsASquareDraws)
{
    // After the centre piece's rnd(4) and rnd(3): the creature roll, the two
    // heap rolls (each heap rolled 0 here: no heap) and the sound roll.
    const struct {
        const char* what;
        bool no_monsters, no_clutter;
        int levels, level;
        Draws values;
        Draws ranges;
    } cases[] = {
        {"plain, no creature", false, false, 1, 1, {0, 0, 0, 0, 0, 0}, {4, 3, 3, 3, 3, 5}},
        {"-m: no creature roll", true, false, 1, 1, {0, 0, 0, 0, 0}, {4, 3, 3, 3, 5}},
        {"-c: no sound roll", false, true, 1, 1, {0, 0, 0, 0}, {4, 3, 3, 3}},
        {"down link square: neither creatures nor heaps", false, false, 2, 1, {0, 0, 0}, {4, 3, 5}},
        {"up link square: the creature roll wins and is refused", false, false, 2, 2, {0, 0, 1, 0}, {4, 3, 3, 5}},
        {"up link square: heaps when the creature roll fails", false, false, 2, 2, {0, 0, 0, 0, 0, 0}, {4, 3, 3, 3, 3, 5}},
    };
    for (const auto& c : cases) {
        RoomSquare cell;
        // The centre is given as both link squares in every row; levels and level decide which one
        // counts. Level 1 of 2 has only the way down, level 2 of 2 only the way up, and a single
        // level has neither.
        cell.levels(c.levels, c.level, CX, CY, CX, CY);
        cell.run.options.no_monsters = c.no_monsters;
        // With no_clutter the centre piece skips its table roll too, so the three 3s of that row
        // are the creature roll and the two heap rolls.
        cell.run.options.no_clutter = c.no_clutter;
        cell.script(c.values);
        sarnow1::pieces().place_room(cell.run, CX, CY, 0);
        EXPECT_EQ(cell.ranges, c.ranges) << c.what;
        // Only the floor is written, which for the up link row shows that the creature was refused
        // although its roll won.
        EXPECT_EQ(cell.lines().size(), 1u) << c.what;
    }
}

TEST(PlaceRoom, WonkySquareHasNoCreatureOrHeapRolls)
{
    Cell cell;
    // (4, 4) with all neighbours but the north-west and south-east: 119.
    for (auto [x, y] : {std::pair{4, 4}, {4, 3}, {5, 3}, {5, 4}, {4, 5}, {3, 5}, {3, 4}})
        cell.run.cell.layout.rooms[x][y] = core::room_square;
    // Guards the layout above: with another value place_room could pick another piece and the test
    // would no longer cover the wonky one.
    ASSERT_EQ(core::room_flags(cell.run.cell.layout, 4, 4), 119);
    cell.script({0});
    sarnow1::pieces().place_room(cell.run, 4, 4, 0);
    EXPECT_EQ(cell.lines(), (Lines{centre_floor}));
    EXPECT_EQ(cell.ranges, (Draws{5}));
}

TEST(PlaceRoom, ValuesNoRoomLayoutGivesGetTheCentreSilently)
{
    Cell cell;
    cell.run.cell.layout.rooms[4][4] = core::room_square; // alone: room_flags 0
    cell.script({1, 0, 0, 0, 0, 0});
    sarnow1::pieces().place_room(cell.run, 4, 4, 0);
    EXPECT_EQ(cell.lines(), (Lines{ref("in_dwe_hall00_exp", "1", 90, CPX, CPY, 0)}));
    EXPECT_EQ(cell.out.str(), "");
    EXPECT_EQ(cell.err.str(), "");
}

} // namespace
