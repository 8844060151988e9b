// penwick1's placers with scripted draws: the lines they write and the draws
// they take.
#include "core/shapes.h"
#include "penwick1_style.h"
#include "style_test/dungeon.h"

using namespace style_test;
using penwick1::Penwick1Pieces;
using penwick1::pieces;

namespace {

// Square (4, 6) lies at (1024, -1536, 0) on the grid of 256; the pieces
// stand 128 below it.
constexpr int X = 4, Y = 6, PX = 1024, PY = -1536, FLOOR = -128;

using PenwickCell = CellOf<penwick1::Penwick1Style>;

using Values = std::vector<std::uint32_t>;

// place_corridor goes by the square's mask in the maze and takes one rug roll after the placer, so
// each script ends in a rug draw of 0, which lays none. The rotations are those written to the
// file, after the placer's own turn: an end cap adds 90 to its r, a corner or 3way adds 180.
TEST(Penwick1Corridor, EveryMaskGivesItsPieceWrittenRotationAndTheRugRoll)
{
    // cap: monster, three walls, rug; straight: two walls, monster, rug;
    // corner: no lamp, monster, two walls, rug; others: monster, rug.
    const Values cap = {0, 0, 0, 0, 0}, straight = {0, 0, 0, 0}, corner = {1, 0, 0, 0, 0}, plain = {0, 0};
    // Mask 40 shows that the whole value counts and not its low four bits: 40 & 15 is 8, which
    // would give an end cap, but a 4way is expected. Zeros lose the monster and wall rolls, while
    // a corner's lamp roll is lost with a 1, so one line is written per mask.
    const struct {
        int mask;
        const char* id;
        int rotation;
        Values values;
    } cases[] = {
        {1, "in_c_plain_endcap", 0, cap},      {2, "in_c_plain_endcap", 180, cap},
        {3, "in_c_plain_hall_small", 90, straight}, {4, "in_c_plain_endcap", 90, cap},
        {5, "in_c_plain_corner", 180, corner}, {6, "in_c_plain_corner", 270, corner},
        {7, "in_c_plain_3way", 270, plain},    {8, "in_c_plain_endcap", 270, cap},
        {9, "in_c_plain_corner", 90, corner},  {10, "in_c_plain_corner", 0, corner},
        {11, "in_c_plain_3way", 90, plain},    {12, "in_c_plain_hall_small", 0, straight},
        {13, "in_c_plain_3way", 180, plain},   {14, "in_c_plain_3way", 0, plain},
        {15, "in_c_plain_4way", 0, plain},     {40, "in_c_plain_4way", 0, plain},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        cell.script(c.values);
        pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), Lines{ref(c.id, "1", c.rotation, PX, PY, FLOOR)}) << c.mask;
        // A placer that skipped a roll could still write the right piece, but would shift the
        // draws after it in a whole dungeon; the leftover count catches that.
        EXPECT_EQ(cell.left(), 0u) << c.mask;
    }

    // An end cap's rug roll of 9 lays a rug: id, rotation, no extra turn,
    // y jitter, x jitter.
    PenwickCell cell;
    // Mask 1 is the end cap of r = 270, written as (270 + 90) % 360 = 0.
    cell.run.cell.layout.maze[X][Y] = 1;
    // Four lost rolls lead up to the 9. Each jitter is its draw less 4: the 5 moves y by +1, the 2
    // moves x by -2. The rotation draw of 1 gives 90.
    cell.script({0, 0, 0, 0, 9, 0, 1, 0, 5, 2});
    pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), (Lines{ref("in_c_plain_endcap", "1", 0, PX, PY, FLOOR),
                                   ref("furn_de_rug_01", "1", 90, PX - 2, PY + 1, -128)}));
    EXPECT_EQ(cell.left(), 0u);
}

// The placers are called directly, so no rug roll ends these scripts. Wall angles turn with r: at
// r = 90 the straight's first wall, 90, becomes 180, and its tapestry hangs at y + 112 instead of
// x - 112.
TEST(Penwick1Corridor, TapestriesOfStraightsCornersAndEndCaps)
{
    // A wall takes one draw for its roll and, if that is won, a second to pick the tapestry. The
    // pick is not simply the number less one: 0, 1 and 2 give 01, 02 and 03, but 3 gives 05, and 4
    // and 6 both give 04. The monster roll won by the 3 in the first row is followed by the
    // rotation 1 and the pick 2, mon_c.
    const struct {
        const char* what;
        // One pointer type fits place_straight, place_corner and place_cap, which share their
        // parameters; place_4way takes no r and could not be listed here.
        void (Penwick1Pieces::*placer)(core::Run&, int, int, int, int) const;
        int r;
        Values values;
        Lines lines;
    } cases[] = {
        {"straight: hall first, both walls, monster", &Penwick1Pieces::place_straight, 0,
         {1, 3, 1, 6, 3, 1, 2},
         {ref("in_c_plain_hall_small", "1", 0, PX, PY, FLOOR), ref("furn_com_tapestry_05", "1", 90, PX - 112, PY, 80),
          ref("furn_com_tapestry_04", "1", 270, PX + 112, PY, 80), ref("mon_c", "1", 1, PX, PY, -112)}},
        {"straight: one wall", &Penwick1Pieces::place_straight, 90, {1, 0, 0, 0},
         {ref("in_c_plain_hall_small", "1", 90, PX, PY, FLOOR), ref("furn_com_tapestry_01", "1", 180, PX, PY + 112, 80)}},
        {"end cap: its three walls", &Penwick1Pieces::place_cap, 0, {0, 1, 0, 1, 1, 1, 2},
         {ref("in_c_plain_endcap", "1", 90, PX, PY, FLOOR), ref("furn_com_tapestry_01", "1", 90, PX - 112, PY, 80),
          ref("furn_com_tapestry_02", "1", 180, PX, PY + 112, 80),
          ref("furn_com_tapestry_03", "1", 270, PX + 112, PY, 80)}},
        {"corner: lamp, monster roll, both walls", &Penwick1Pieces::place_corner, 0,
         {0, 1, 2, 3, 1, 0, 5, 4, 9, 0},
         {ref("in_c_plain_corner", "1", 180, PX, PY, FLOOR), ref("light_de_lamp_06_256", "1", 45, PX - 79, PY + 77, 8),
          ref("furn_com_tapestry_04", "1", 90, PX - 112, PY, 80),
          ref("furn_com_tapestry_01", "1", 180, PX, PY + 112, 80)}},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        cell.script(c.values);
        (pieces().*c.placer)(cell.run, c.r, X, Y, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

// The lamp's rotation is 43 plus its draw, whatever r is, and its height goes with the lamp
// picked, not with r: the two rows for 270 have 6 and 5. The first row traced: pick 1 is
// light_de_lamp_06_256 at height 8, the rotation is 43 + 2 = 45, and the offsets are x = -(76 + 3)
// = -79 and y = 76 + 1 = 77.
TEST(Penwick1Corridor, CornerLampByRotation)
{
    // Five rows let each value of rnd(5) pick its lamp once, which is why 270 stands here twice.
    const struct {
        int r;
        Values lamp; // rnd(5), rnd(4) rotation, rnd(4) dx, rnd(4) dy
        std::string expected;
    } cases[] = {
        {0, {1, 2, 3, 1}, ref("light_de_lamp_06_256", "1", 45, PX - 79, PY + 77, 8)},
        {90, {0, 0, 1, 2}, ref("light_de_lamp_01_177", "1", 43, PX + 75, PY + 78, 0)},
        {180, {2, 3, 2, 3}, ref("light_de_lamp_02_blue_128", "1", 46, PX + 78, PY - 79, 3)},
        {270, {4, 1, 0, 1}, ref("light_de_lamp_04_128", "1", 44, PX - 76, PY - 77, 6)},
        {270, {3, 0, 0, 0}, ref("light_de_lamp_03_256", "1", 43, PX - 76, PY - 76, 5)},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        // The leading 0 wins the lamp roll. With a 1 the lamp would be left out and its four draws
        // would be read as monster and wall rolls.
        Values values{0};
        values.insert(values.end(), c.lamp.begin(), c.lamp.end());
        // The monster roll and the two wall rolls that follow the lamp, all lost.
        values.insert(values.end(), {0, 0, 0});
        cell.script(values);
        pieces().place_corner(cell.run, c.r, X, Y, 0);
        // place_corner turns only the piece by 180 and passes the lamp the plain r, so the two
        // rotations are not related.
        EXPECT_EQ(cell.lines(), (Lines{ref("in_c_plain_corner", "1", (c.r + 180) % 360, PX, PY, FLOOR), c.expected}))
            << c.r;
        EXPECT_EQ(cell.left(), 0u);
    }
}

// Under no_clutter a won lamp, wall or rug roll is still drawn, but the draws that would pick and
// place the object are not. A script therefore holds one value per roll: five for a corner or an
// end cap, four for a straight.
TEST(Penwick1Corridor, NoClutterKeepsTheRollsButWritesOnlyThePieces)
{
    // The monster draw is second for the corner, third for the straight and first for the end cap.
    // Its 0 loses, as in the tests above, and so adds no line.
    const struct {
        int mask;
        Values values; // every roll won; the placers under -c draw nothing more
        std::string piece;
    } cases[] = {
        {5, {0, 0, 9, 9, 9}, ref("in_c_plain_corner", "1", 180, PX, PY, FLOOR)},
        {3, {1, 1, 0, 9}, ref("in_c_plain_hall_small", "1", 90, PX, PY, FLOOR)},
        {4, {0, 1, 1, 1, 9}, ref("in_c_plain_endcap", "1", 90, PX, PY, FLOOR)},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        cell.run.options.no_clutter = true;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        cell.script(c.values);
        pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), Lines{c.piece}) << c.mask;
        EXPECT_EQ(cell.left(), 0u) << c.mask;
    }
}

// Both pieces turn about the square's middle: a local offset (x, y) becomes (y, -x) at 90, (-x,
// -y) at 180 and (-y, x) at 270. The door's (-128, 66) thus lands at (66, 128) for r = 90. The
// written rotation is 90 + r, which wraps to 0 at 270.
TEST(Penwick1Pieces, DoorjambAndWoodenDoorPerRotation)
{
    const struct {
        int r;
        std::string jamb, door;
    } cases[] = {
        {0, ref("in_c_djamb_plain_square", "1", 90, PX - 128, PY, FLOOR),
         ref("in_c_door_wood_square", "1", 90, PX - 128, PY + 66, FLOOR)},
        {90, ref("in_c_djamb_plain_square", "1", 180, PX, PY + 128, FLOOR),
         ref("in_c_door_wood_square", "1", 180, PX + 66, PY + 128, FLOOR)},
        {180, ref("in_c_djamb_plain_square", "1", 270, PX + 128, PY, FLOOR),
         ref("in_c_door_wood_square", "1", 270, PX + 128, PY - 66, FLOOR)},
        {270, ref("in_c_djamb_plain_square", "1", 0, PX, PY - 128, FLOOR),
         ref("in_c_door_wood_square", "1", 0, PX - 66, PY - 128, FLOOR)},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        pieces().place_doorjam(cell.run, c.r, X, Y, 0);
        pieces().place_door(cell.run, c.r, X, Y, 0);
        EXPECT_EQ(cell.lines(), (Lines{c.jamb, c.door})) << c.r;
    }
}

// ex and ey name the exit square, at -1 or 11 on the axis of the exit. The door stands 112 further
// out, and its arrival point is the opposite exit square of the neighbour. For the west door x is
// -256 - 112 = -368, and the arrival x is 11 * 256 = 2816.
TEST(Penwick1Pieces, LoadDoorPerExitAndWithoutANeighbour)
{
    // The west door has to stay first, since the length check below reads cases[0]: its line has
    // 102 characters, and without the 13 of the name 89 remain, the value in the settings.
    const struct {
        int r, ex, ey;
        std::string door;
    } cases[] = {
        {0, -1, 5,
         "tel_door_ref \"ex_common_door_01\" 1 <0 0 270> <-368 -1280 -29> <0 0 270> <2816 -1280 0> \"Hold, (-1, 0)\""},
        {90, 5, -1,
         "tel_door_ref \"ex_common_door_01\" 1 <0 0 0> <1280 368 -29> <0 0 0> <1280 -2816 0> \"Hold, (0, -1)\""},
        {180, 11, 5,
         "tel_door_ref \"ex_common_door_01\" 1 <0 0 90> <2928 -1280 -29> <0 0 90> <-256 -1280 0> \"Hold, (1, 0)\""},
        {270, 5, 11,
         "tel_door_ref \"ex_common_door_01\" 1 <0 0 180> <1280 -2928 -29> <0 0 180> <1280 256 0> \"Hold, (0, 1)\""},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        pieces().place_load_door(cell.run, c.r, c.ex, c.ey, 0, 0, 0);
        EXPECT_EQ(cell.lines(), Lines{c.door}) << c.r;
    }
    // The west door, with the longest coordinates, sets the bound.
    EXPECT_EQ(static_cast<std::size_t>(penwick1::settings().longest_load_door_line_without_name),
              cases[0].door.size() - std::string("Hold, (-1, 0)").size());

    // Cell (1, 0) of a dungeon of size 2 has no east neighbour: a plain door.
    PenwickCell cell;
    // Size 2 spans the cells -1 to 1, which puts cell (1, 0) on the east edge. The size must be
    // set before the door is placed, because it decides whether there is a neighbour.
    cell.run.options.dungeon_size = 2;
    pieces().place_load_door(cell.run, 180, 11, 5, 0, 1, 0);
    // Rotation, (270 + 180) % 360 = 90, and position are those of the linked door in the 180 row;
    // only the arrival point and the name are gone.
    EXPECT_EQ(cell.lines(), Lines{ref("ex_common_door_01", "1", 90, 2928, -1280, -29)});
}

// Room (3, 3) to (5, 5); its north edge midpoint (4, 3) is a door.
TEST(Penwick1Room, RoomDoorGetsEntryJambDoorRugRollAndChandelier)
{
    // The draws are the wooden door, the rug and the chandelier; a door square takes no crate or
    // monster roll. A won chandelier draws y, x and rotation, each offset being its draw less 2: 0
    // and 3 give y - 2 and x + 1. With r = 90 the entry is written as (270 + 90) % 360 = 0, and
    // the door stands at x = 1024 + 66 = 1090.
    const struct {
        Values values;
        Lines lines;
    } cases[] = {
        {{1, 3, 1, 0, 3, 200},
         {ref("in_c_plain_room_entry", "1", 0, 1024, -768, FLOOR), ref("in_c_djamb_plain_square", "1", 180, 1024, -640, FLOOR),
          ref("in_c_door_wood_square", "1", 180, 1090, -640, FLOOR),
          ref("light_com_chandelier_01", "1", 200, 1025, -770, 72)}},
        // No door, a rug, no chandelier.
        {{0, 8, 2, 3, 0, 1, 6, 0},
         {ref("in_c_plain_room_entry", "1", 0, 1024, -768, FLOOR), ref("in_c_djamb_plain_square", "1", 180, 1024, -640, FLOOR),
          ref("furn_de_rug_02", "1", 270, 1026, -771, -128)}},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        cell.room(3, 3);
        cell.door(4, 3);
        cell.script(c.values);
        pieces().place_room(cell.run, 4, 3, 0);
        EXPECT_EQ(cell.lines(), c.lines);
        EXPECT_EQ(cell.left(), 0u);
    }
}

// On an ordinary room square a 0 wins the crate and monster rolls and a 1 loses them. The zeros in
// the link rows therefore show that the square itself keeps these objects out, not a lost roll.
TEST(Penwick1Room, RollsOfARoomSquareAndTheLevelLinkSquares)
{
    const int CX = 1024, CY = -1024; // square (4, 4), inside room (3, 3)
    const std::string centre = ref("in_c_plain_room_center", "1", 0, CX, CY, FLOOR);
    enum Link { none, up, down };
    // Link squares also differ in how many draws they take. Between the rug roll and the
    // chandelier's, the down square takes one draw on level 1, the 0 in {9, 0, 1, 3, 3, 5}, but
    // two on the last level, where it links to nothing.
    const struct {
        const char* what;
        Link link;  // which link square (4, 4) is
        int level;  // of two levels; 0 for a one-level dungeon
        bool no_clutter, no_treasure;
        Values values; // rug roll, crate, monster, ...
        Lines lines;
    } cases[] = {
        {"crate, no chandelier", none, 0, false, false, {0, 0, 2, 10, 10, 0, 0, 0, 0},
         {centre, ref("crate_a", "1", 0, CX, CY, -96)}},
        {"monster and chandelier at 72", none, 0, false, false, {0, 1, 0, 7, 1, 1, 0, 3, 9},
         {centre, ref("mon_b", "1", 7, CX, CY, -112), ref("light_com_chandelier_01", "1", 9, CX + 1, CY - 2, 72)}},
        {"no clutter: rug roll drawn, no chandelier draw", none, 0, true, false, {9, 1, 1}, {centre}},
        {"no treasure: crate draw taken, monster", none, 0, false, true, {0, 0, 0, 5, 0, 0},
         {centre, ref("mon_a", "1", 5, CX, CY, -112)}},
        {"up link square: no crate, monster or chandelier", up, 2, false, false, {0, 0, 0}, {centre}},
        {"up link square of the cell before, on level 1", up, 1, false, false, {0, 0, 0}, {centre}},
        {"down link square: no rug, crate or monster; a chandelier", down, 1, false, false, {9, 0, 1, 3, 3, 5},
         {centre, ref("light_com_chandelier_01", "1", 5, CX + 1, CY + 1, 72)}},
        {"down square of the last level: crate drawn, none placed", down, 2, false, false, {0, 0, 0, 1, 2, 2, 0},
         {centre, ref("light_com_chandelier_01", "1", 0, CX, CY, 72)}},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        cell.room(3, 3);
        cell.run.options.no_clutter = c.no_clutter;
        cell.run.options.no_treasure = c.no_treasure;
        // Level 0 in a row is only a marker: the dungeon is then set up as level 1 of 1.
        cell.run.options.num_levels = c.level == 0 ? 1 : 2;
        cell.run.cell.level = c.level == 0 ? 1 : c.level;
        auto& links = cell.run.link_squares;
        // The last pair is the up link's square and the new pair the down link's. The pair not
        // under test is parked on (7, 7), so that square (4, 4) plays just one part.
        if (c.link == up)
            links.last_dx = 4, links.last_dy = 4, links.new_dx = 7, links.new_dy = 7;
        if (c.link == down)
            links.new_dx = 4, links.new_dy = 4, links.last_dx = 7, links.last_dy = 7;
        cell.script(c.values);
        pieces().place_room(cell.run, 4, 4, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

// A turn by 90 rotates the eight flag bits right by two places: 28 becomes 7, then 193, then 112,
// the corner at 0, 90, 180 and 270. The concave corners 127, 223, 247 and 253 follow the same way,
// and the pillar turns along, from (-128, 128) to (128, 128) at 90.
TEST(Penwick1Room, RoomFlagsPickThePiecePillarsAndTapestries)
{
    const int P = 1280;
    // Offsets count from square (5, 5), which lies at (1280, -1280).
    auto at = [](const char* id, int rotation, int dx, int dy, int z) { return ref(id, "1", rotation, P + dx, -P + dy, z); };
    const std::string centre = at("in_c_plain_room_center", 0, 0, 0, FLOOR);
    const std::string pillar = "in_c_pillar_wood";
    // The script's length depends on the kind of square: a corner starts with two wall rolls, a
    // side with one, the others with none. A wonky square also lacks the crate draw, so its {0, 1,
    // 0} is rug, monster and chandelier.
    const struct {
        int flags;
        Values values;
        Lines lines;
    } cases[] = {
        // Corner and side: tapestry rolls, rug, crate, monster, chandelier.
        {28, {5, 4, 5, 6, 0, 1, 1, 0},
         {at("in_c_plain_room_corner", 0, 0, 0, FLOOR), at("furn_com_tapestry_04", 90, -112, 0, 80),
          at("furn_com_tapestry_04", 180, 0, 112, 80)}},
        {7, {0, 0, 0, 1, 1, 0}, {at("in_c_plain_room_corner", 90, 0, 0, FLOOR)}},
        {193, {0, 0, 0, 1, 1, 0}, {at("in_c_plain_room_corner", 180, 0, 0, FLOOR)}},
        {112, {0, 0, 0, 1, 1, 0}, {at("in_c_plain_room_corner", 270, 0, 0, FLOOR)}},
        {31, {5, 3, 0, 1, 1, 0}, {at("in_c_plain_room_side", 90, 0, 0, FLOOR), at("furn_com_tapestry_05", 180, 0, 112, 80)}},
        {241, {0, 0, 1, 1, 0}, {at("in_c_plain_room_side", 270, 0, 0, FLOOR)}},
        // Concave corners: the centre piece and one pillar; a crate as anywhere.
        {127, {0, 0, 1, 10, 10, 0, 0, 0, 0},
         {centre, at(pillar.c_str(), 0, -128, 128, FLOOR), at("crate_a", 0, 0, 0, -96)}},
        {223, {0, 1, 1, 0}, {centre, at(pillar.c_str(), 90, 128, 128, FLOOR)}},
        {247, {0, 1, 1, 0}, {centre, at(pillar.c_str(), 180, 128, -128, FLOOR)}},
        {253, {0, 1, 1, 0}, {centre, at(pillar.c_str(), 270, -128, -128, FLOOR)}},
        // Wonky squares: pillars at the open corners; no crate draw.
        {119, {0, 1, 0},
         {centre, at(pillar.c_str(), 0, -128, 128, FLOOR), at(pillar.c_str(), 0, 128, -128, FLOOR)}},
        {221, {0, 0, 9, 2, 0},
         {centre, at(pillar.c_str(), 90, 128, 128, FLOOR), at(pillar.c_str(), 90, -128, -128, FLOOR),
          at("mon_c", 9, 0, 0, -112)}},
        // Room centre and values no room gives: the centre piece, silently.
        {255, {0, 1, 1, 0}, {centre}},
        {0, {0, 1, 1, 0}, {centre}},
        {6, {0, 1, 1, 0}, {centre}},
    };
    for (const auto& c : cases) {
        PenwickCell cell;
        set_flags(cell.run.cell.layout, c.flags);
        // Stops here if the layout does not read back as the wanted flags, since place_room would
        // then be checked on a different kind of square.
        ASSERT_EQ(core::room_flags(cell.run.cell.layout, 5, 5), c.flags);
        cell.script(c.values);
        pieces().place_room(cell.run, 5, 5, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.flags;
        EXPECT_EQ(cell.left(), 0u) << c.flags;
        // Odd flags such as 0 and 6 fall back to the centre piece, and neither stream may carry a
        // message about it.
        EXPECT_EQ(cell.err.str() + cell.out.str(), "") << c.flags;
    }
}

} // namespace
