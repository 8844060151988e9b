// Room squares: entries, the room_flags pieces, crates, monsters, braziers.

#include "pieces_fixture.h"

#include <algorithm>
#include <set>

using namespace pieces_test;

namespace {

// Compared in full with what both streams hold, line end included, so it must match the text
// written for the default piece.
constexpr char warning[] = "warning: using default room peice\n";

// Sets the rooms value of the eight neighbours of (x, y) from room_flags bits.
void surround(Cell& cell, int x, int y, int flags)
{
    // The bits go clockwise from north-west, 128, to west, 1, with y growing southwards. 31 = 16 +
    // 8 + 4 + 2 + 1 makes the east, south and west sides room and leaves the north empty. A
    // neighbour without its bit is cleared, so what was there before does not matter. (x, y) must
    // not lie on the grid's edge, or the neighbours would fall outside.
    const struct {
        int dx, dy, bit;
    } n[] = {{-1, -1, 128}, {0, -1, 64}, {1, -1, 32}, {1, 0, 16},
             {1, 1, 8},     {0, 1, 4},   {-1, 1, 2},  {-1, 0, 1}};
    cell.run.cell.layout.rooms[x][y] = core::room_square;
    for (const auto& e : n)
        cell.run.cell.layout.rooms[x + e.dx][y + e.dy] = (flags & e.bit) ? core::room_square : core::no_room;
}

bool has_line_starting(const std::vector<std::string>& lines, const std::string& start)
{
    // rfind with position 0 tests for a prefix without searching the rest of the line.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// --- Room doors -------------------------------------------------------------

TEST(RoomEntry, RotationFromTheFirstEmptyNeighbour)
{
    // One room at (3, 3) to (5, 5) with a door on each edge midpoint.
    const struct {
        int x, y, r;
        std::string jamb;
    } cases[] = {
        {4, 3, 90, ref("in_dae_doorjamb_01", "1", 0, 2048, -1280, 0)},  // north empty
        {4, 5, 270, ref("in_dae_doorjamb_01", "1", 0, 2048, -2816, 0)}, // south empty
        {3, 4, 0, ref("in_dae_doorjamb_01", "1", 90, 1280, -2048, 0)},  // north, south in rooms, west empty
        {5, 4, 180, ref("in_dae_doorjamb_01", "1", 90, 2816, -2048, 0)}, // north, south, west in rooms
    };
    // On an edge midpoint exactly one of the four direct neighbours is empty. The jamb goes on
    // that outer edge, 256 from the middle of the square: for (4, 3) its y is -1536 + 256 = -1280.
    // On the west and east edges it is turned by 90.
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.no_treasure = cell.run.options.no_monsters = true; // change nothing on a door square
        cell.room(3, 3);
        cell.door(c.x, c.y);
        cell.script({0, 0}); // no door, no rug
        vorrin4::pieces().place_room(cell.run, c.x, c.y, 0);
        EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                    ref("in_dae_hall_l_entry_01", "1", c.r, 512 * c.x, -512 * c.y, 0), c.jamb}))
            << c.x << "," << c.y;
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(RoomEntry, DoorTwoInThreeAndRugTwoInTen)
{
    Cell cell;
    cell.room(3, 3);
    cell.door(4, 3);
    // 1 wins the door and 8 the rug; the test above loses both with 0. The door hangs at (-112,
    // 11) from its jamb and 115 up. The rug's shifts of 0 come out as (-4, -4) from the middle of
    // the square.
    cell.script({1, 8, 0, 0, 0, 0, 0, 0}); // door, rug: little rug_01, rotation 0, no jitter, dy, dx
    vorrin4::pieces().place_room(cell.run, 4, 3, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                ref("in_dae_hall_l_entry_01", "1", 90, 2048, -1536, 0),
                                ref("in_dae_doorjamb_01", "1", 0, 2048, -1280, 0),
                                ref("in_dae_door_01", "1", 0, 1936, -1269, 115),
                                ref("furn_de_rug_01", "1", 0, 2044, -1540, 0),
                            }));
    EXPECT_EQ(cell.left(), 0u);
    EXPECT_TRUE(shared::pieces_state(cell.run).rug_placed);
}

TEST(RoomEntry, OnlyAListedSquareMarkedAsDoorIsAnEntry)
{
    // (4, 3) is on the room's north edge (room_flags 31): a side piece.
    for (bool listed : {false, true}) {
        // An entry needs both the mark in rooms and a place in the list of doors. One pass gives
        // the mark alone, the other the listing alone, and both times the square must fall through
        // to its room_flags piece.
        Cell cell;
        cell.room(3, 3);
        if (listed) {
            cell.door(4, 3);
            cell.run.cell.layout.rooms[4][3] = core::room_square; // a door that was not laid
        } else {
            cell.run.cell.layout.rooms[4][3] = core::room_door;
        }
        // Kind 1 gives the plain side, 0 would give the ruin side. None of the four rolls wins:
        // elsewhere in this file a rug wins with 8, a crate and a monster with 0 and a brazier
        // with 1.
        cell.script({1, 0, 1, 2, 0}); // side kind, rug roll, crate roll, monster roll, brazier roll
        vorrin4::pieces().place_room(cell.run, 4, 3, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("in_dae_room_l_side_01", "1", 90, 2048, -1536, 0)});
        EXPECT_EQ(cell.left(), 0u);
    }
}

// --- Pieces by room_flags -----------------------------------------------------

enum class Piece { corner, side, concave, wonky, centre, fallback };

// r is the rotation about the vertical axis in degrees. Wonky, centre and fallback squares carry
// 0, as their first piece is not turned.
struct Expected {
    Piece piece;
    int r;
};

// The room_flags table, value by value.
std::vector<Expected> room_flags_table()
{
    // Values that no row names stay fallback. The table does not ask vorrin4::room_place, so the
    // tests below compare two separate sources.
    std::vector<Expected> t(256, {Piece::fallback, 0});
    // The values are sums of neighbour bits. 28 = 16 + 8 + 4 has room to the east, south-east and
    // south, so the square is a north-west corner. A concave value lacks one diagonal, as 223 =
    // 255 - 32 lacks the north-east. A wonky value lacks two opposite ones, as 119 = 255 - 128 - 8
    // lacks north-west and south-east.
    const struct {
        Piece piece;
        int r;
        std::vector<int> values;
    } rows[] = {
        {Piece::corner, 0, {28, 30, 60, 62, 156, 157, 158, 188, 189, 220, 222}},
        {Piece::corner, 90, {7, 15, 39, 47, 55, 103, 111, 135, 143, 167, 183}},
        {Piece::corner, 180, {193, 195, 201, 203, 205, 217, 219, 225, 227, 233, 237}},
        {Piece::corner, 270, {112, 114, 115, 118, 120, 122, 123, 240, 242, 246, 248}},
        {Piece::side, 90, {31, 63, 159, 191}},
        {Piece::side, 180, {199, 207, 231, 239}},
        {Piece::side, 270, {241, 243, 249, 251}},
        {Piece::side, 0, {124, 126, 252, 254}},
        {Piece::concave, 90, {223}},
        {Piece::concave, 180, {247}},
        {Piece::concave, 270, {253}},
        {Piece::concave, 0, {127}},
        {Piece::wonky, 0, {119, 221}},
        {Piece::centre, 0, {255}},
    };
    for (const auto& row : rows)
        for (int v : row.values)
            t[v] = {row.piece, row.r};
    return t;
}

TEST(RoomFlags, EveryValueGivesItsPieceRotationAndSquareFlags)
{
    const auto table = room_flags_table();
    for (int v = 0; v < 256; ++v) {
        Cell cell;
        surround(cell, 5, 5, v);
        // Zeros win the rolls for statue, crate and monster, so where one of these is missing
        // below, a rule keeps it out and not a lost roll.
        cell.use(std::make_unique<ZeroBytes>()); // every roll 0: a crate, a monster, a statue
        vorrin4::pieces().place_room(cell.run, 5, 5, 0);
        const auto lines = cell.lines();
        // Stops here on an empty result, since lines[0] is read below.
        ASSERT_FALSE(lines.empty()) << v;
        const Expected e = table[v];
        const bool crate = has_line_starting(lines, "reference \"crate_a\"");
        const bool monster = has_line_starting(lines, "reference \"mon_a\"");
        // The default piece reports itself on both streams, and for a listed value both must stay
        // empty.
        const std::string message = e.piece == Piece::fallback ? warning : "";
        EXPECT_EQ(cell.err.str(), message) << v;
        EXPECT_EQ(cell.out.str(), message) << v;
        switch (e.piece) {
        case Piece::corner:
            EXPECT_EQ(lines[0], ref("in_dae_room_l_corner_01", "1", e.r, 2560, -2560, 0)) << v;
            EXPECT_TRUE(crate) << v;
            break;
        case Piece::side:
            EXPECT_EQ(lines[0], ref("in_dae_room_ruin_side_01", "1", e.r, 2560, -2560, 0)) << v;
            EXPECT_TRUE(crate) << v;
            break;
        case Piece::concave:
            // Compares the whole output: a concave corner gets neither crate nor monster, even
            // when the roll wins.
            EXPECT_EQ(lines, std::vector<std::string>{ref("in_dae_room_r_corner_02", "1", e.r, 2560, -2560, 0)})
                << v;
            break;
        case Piece::wonky:
            ASSERT_GE(lines.size(), 2u) << v;
            EXPECT_EQ(lines[0], ref("in_dae_hall_l_4way_01", "1", 0, 2560, -2560, 0)) << v;
            EXPECT_EQ(lines[1], ref("in_dae_pillar_tall.max", "1", 0, 2321, -2321, -816)) << v;
            // No crate can take the square, so the winning monster roll takes effect here.
            EXPECT_FALSE(crate) << v;
            EXPECT_TRUE(monster) << v;
            break;
        case Piece::centre:
            EXPECT_EQ(lines[0], ref("in_dae_room_l_floor_01", "1", 0, 2560, -2560, 0)) << v;
            EXPECT_TRUE(has_line_starting(lines, "reference \"ex_dae_azura\"")) << v;
            // A shrine keeps both off its square, though their rolls would win.
            EXPECT_FALSE(crate || monster) << v;
            break;
        case Piece::fallback:
            // The room centre, whose shrine does not keep the crate away.
            EXPECT_EQ(lines[0], ref("in_dae_room_l_floor_01", "1", 0, 2560, -2560, 0)) << v;
            EXPECT_TRUE(has_line_starting(lines, "reference \"ex_dae_azura\"")) << v;
            EXPECT_TRUE(crate) << v;
            break;
        }
    }
}

// Every room square of every accepted layout of three 3 by 3 rooms has a
// listed room_flags value, and every listed value occurs.
TEST(RoomFlags, ListedValuesAreExactlyThoseOfThreeRoomLayouts)
{
    // The same layouts are refused by fill_layout in pieces_property_test.cpp, which also draws
    // origins from 2 to 6, so the random cells there stay within the layouts covered here.
    auto shares_a_corner = [](int ax, int ay, int bx, int by) {
        return std::abs(ax - bx) == 2 && std::abs(ay - by) == 2;
    };
    std::set<int> seen;
    std::set<int> unlisted;
    core::Layout layout;
    // a, b and c each number one of 25 origins: 13 is x = 2 + 13 / 5 = 4 and y = 2 + 13 % 5 = 5.
    // The loops go through all 15625 ordered triples, including those with rooms in the same
    // place.
    for (int a = 0; a < 25; ++a)
        for (int b = 0; b < 25; ++b)
            for (int c = 0; c < 25; ++c) {
                const int x[3] = {2 + a / 5, 2 + b / 5, 2 + c / 5};
                const int y[3] = {2 + a % 5, 2 + b % 5, 2 + c % 5};
                if (shares_a_corner(x[0], y[0], x[1], y[1]) || shares_a_corner(x[0], y[0], x[2], y[2]) ||
                    shares_a_corner(x[1], y[1], x[2], y[2]))
                    continue;
                // Cleared for each triple, since rooms left from the one before would add
                // neighbours and change the values.
                layout.rooms = {};
                for (int r = 0; r < 3; ++r)
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j)
                            layout.rooms[x[r] + i][y[r] + j] = core::room_square;
                // Origins go up to 6, so no room square lies beyond 8.
                for (int i = 2; i <= 8; ++i)
                    for (int j = 2; j <= 8; ++j)
                        if (layout.rooms[i][j] != 0) {
                            const int v = vorrin4::room_flags(layout, i, j);
                            seen.insert(v);
                            if (vorrin4::room_place(v).shape == vorrin4::RoomShape::unlisted)
                                unlisted.insert(v);
                        }
            }
    // Two checks with different aims. This one shows that room_place has a shape for each value
    // that occurs. The last one shows that the table above holds exactly those values, so an entry
    // that cannot occur fails as well.
    EXPECT_TRUE(unlisted.empty());
    std::set<int> listed;
    const auto table = room_flags_table();
    for (int v = 0; v < 256; ++v)
        if (table[v].piece != Piece::fallback)
            listed.insert(v);
    EXPECT_EQ(seen, listed);
}

// --- Room pieces ----------------------------------------------------------------

TEST(RoomPieces, CornerSideAndConcaveKinds)
{
    // Kind 0 picks the ruin side and in_dae_room_r_corner_02, while 2 and 1 here pick the l
    // pieces. A rug roll of 7 still loses. A corner has no kind, so its script is one shorter than
    // a side's. A concave corner draws its kind and a monster roll and nothing else.
    const struct {
        int flags;
        std::vector<std::uint32_t> values;
        std::string line;
    } cases[] = {
        // side kind, rug roll, crate roll, monster roll, brazier roll
        {31, {2, 7, 1, 1, 0}, ref("in_dae_room_l_side_01", "1", 90, 2560, -2560, 0)},
        {252, {0, 0, 1, 1, 0}, ref("in_dae_room_ruin_side_01", "1", 0, 2560, -2560, 0)},
        // corner: rug roll, crate roll, monster roll, brazier roll
        {7, {7, 1, 1, 0}, ref("in_dae_room_l_corner_01", "1", 90, 2560, -2560, 0)},
        // concave corner: kind, monster roll (a win that places nothing)
        {247, {1, 0}, ref("in_dae_room_l_corner_02", "1", 180, 2560, -2560, 0)},
        {253, {0, 0}, ref("in_dae_room_r_corner_02", "1", 270, 2560, -2560, 0)},
    };
    for (const auto& c : cases) {
        Cell cell;
        surround(cell, 5, 5, c.flags);
        cell.script(c.values);
        vorrin4::pieces().place_room(cell.run, 5, 5, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{c.line}) << c.flags;
        EXPECT_EQ(cell.left(), 0u) << c.flags;
    }
}

std::vector<std::string> wonky_lines(int px, int py)
{
    // Takes the rotation as text, because several of these pieces are turned about x or y, which
    // ref() with its single angle cannot express.
    const auto at = [&](const std::string& id, const std::string& rot, int dx, int dy, int dz) {
        return "reference \"" + id + "\" 1 " + rot + " " + triple(px + dx, py + dy, dz);
    };
    // Eighteen lines, in the order written: the crossing, four pillars, four pairs of jambs with
    // the second of each pair turned over at height 964, four tilted floor pieces and the light.
    return {
        at("in_dae_hall_l_4way_01", "<0 0 0>", 0, 0, 0),
        at("in_dae_pillar_tall.max", "<0 0 0>", -239, 239, -816),
        at("in_dae_pillar_tall.max", "<0 0 0>", 239, 239, -816),
        at("in_dae_pillar_tall.max", "<0 0 0>", -239, -239, -816),
        at("in_dae_pillar_tall.max", "<0 0 0>", 239, -239, -816),
        at("in_dae_doorjamb_01", "<0 0 0>", 0, 256, 0),
        at("in_dae_doorjamb_01", "<0 180 0>", 0, 256, 964),
        at("in_dae_doorjamb_01", "<0 0 0>", 0, -256, 0),
        at("in_dae_doorjamb_01", "<0 180 0>", 0, -256, 964),
        at("in_dae_doorjamb_01", "<0 0 90>", -256, 0, 0),
        at("in_dae_doorjamb_01", "<0 180 90>", -256, 0, 964),
        at("in_dae_doorjamb_01", "<0 0 90>", 256, 0, 0),
        at("in_dae_doorjamb_01", "<0 180 90>", 256, 0, 964),
        at("in_dae_room_l_floor_01", "<90 0 90>", 0, 256, 928),
        at("in_dae_room_l_floor_01", "<90 90 90>", -256, 0, 928),
        at("in_dae_room_l_floor_01", "<270 0 90>", 0, -256, 928),
        at("in_dae_room_l_floor_01", "<0 270 90>", 256, 0, 928),
        at("Green_SPulse_128", "<0 0 0>", 0, 0, 96),
    };
}

TEST(RoomPieces, WonkySquaresGetNoCrateButMayGetAMonster)
{
    for (int flags : {119, 221}) {
        Cell cell;
        surround(cell, 5, 5, flags);
        // The monster roll follows the rug roll directly, as there is no crate roll on this
        // square. 0 wins it, 9 is the rotation and 1 picks mon_b, which stands 16 above the floor.
        cell.script({0, 0, 9, 1}); // rug roll, monster roll, rotation, id
        vorrin4::pieces().place_room(cell.run, 5, 5, 0);
        auto expected = wonky_lines(2560, -2560);
        expected.push_back(ref("mon_b", "1", 9, 2560, -2560, 16));
        EXPECT_EQ(cell.lines(), expected) << flags;
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(RoomPieces, WonkyLightStaysUnderNoClutter)
{
    Cell cell;
    cell.run.options.no_clutter = true;
    surround(cell, 5, 5, 119);
    // Under -c a won rug roll costs two values, the roll and the kind, where the rug written in
    // the RoomEntry test takes seven.
    cell.script({8, 0, 1}); // rug roll wins (rug kind drawn, nothing written), monster roll
    vorrin4::pieces().place_room(cell.run, 5, 5, 0);
    EXPECT_EQ(cell.lines(), wonky_lines(2560, -2560));
    EXPECT_EQ(cell.left(), 0u);
}

// --- Crates, monsters, braziers -----------------------------------------------

TEST(RoomFurnishing, RollsAfterACornerPiece)
{
    // The north-west corner square (3, 3) of a room at (3, 3): (1536, -1536, 0).
    const std::string corner = ref("in_dae_room_l_corner_01", "1", 0, 1536, -1536, 0);
    // The rolls go rug, crate, monster, brazier, and a placed crate or monster ends them. Crate
    // shifts are value - 10 with y first: 15 and 2 put the first crate at (1536 - 8, -1536 + 5) =
    // (1528, -1531). After its rotation and id, a 2 puts something on top and a 1 does not. The
    // next value picks what: 0 a crate, 1 a chest, 2 a candle, 3 a bag.
    const struct {
        const char* name;
        bool t, m, c;
        std::vector<std::uint32_t> values; // from the corner's rug roll on
        std::vector<std::string> after;    // lines after the corner piece
    } cases[] = {
        {"crate and a second crate", false, false, false,
         {0, 0, 0, 15, 2, 200, 1, 2, 0, 9, 0, 10, 0},
         {ref("crate_b", "1", 200, 1528, -1531, 32), ref("crate_a", "1", 10, 1531, -1532, 96)}},
        {"crate and a small chest", false, false, false,
         {0, 0, 3, 0, 0, 0, 0, 2, 1, 20, 1},
         {ref("crate_a", "1", 0, 1526, -1546, 32), ref("chest_b", "0.8", 20, 1536, -1536, 68)}},
        {"crate and a candle", false, false, false,
         {0, 0, 1, 19, 19, 359, 0, 2, 2, 4, 30},
         {ref("crate_a", "1", 359, 1545, -1527, 32), ref("light_com_candle_13", "0.8", 30, 1536, -1536, 81)}},
        {"crate and a bag", false, false, false,
         {0, 0, 2, 10, 10, 5, 1, 2, 3, 1, 8, 40, 0},
         {ref("crate_b", "1", 5, 1536, -1536, 32), ref("bag_a", "0.8", 40, 1539, -1540, 82)}},
        {"crate alone", false, false, false, {0, 0, 0, 10, 10, 0, 0, 1}, {ref("crate_a", "1", 0, 1536, -1536, 32)}},
        {"monster", false, false, false, {0, 1, 0, 77, 1}, {ref("mon_b", "1", 77, 1536, -1536, 16)}},
        {"brazier", false, false, false, {0, 1, 2, 1, 50, 0}, {ref("light_dae_brazier00", "0.8", 0, 1494, -1528, 0)}},
        {"brazier roll lost", false, false, false, {0, 3, 1, 0}, {}},
        {"-t: crate roll drawn, brazier", true, false, false,
         {0, 0, 1, 1, 83, 83}, {ref("light_dae_brazier00", "0.8", 0, 1577, -1495, 0)}},
        {"-t: monster", true, false, false, {0, 0, 0, 5, 0}, {ref("mon_a", "1", 5, 1536, -1536, 16)}},
        {"-m: a won monster roll writes nothing and rules out the brazier", false, true, false, {0, 1, 0}, {}},
        {"-c: a rug counts though unwritten, no brazier", false, false, true, {8, 1, 1, 2}, {}},
        {"-c: crates stay", false, false, true, {0, 0, 0, 10, 10, 0, 0, 1}, {ref("crate_a", "1", 0, 1536, -1536, 32)}},
        {"a rug rules out the brazier", false, false, false,
         {9, 0, 0, 0, 0, 0, 0, 1, 2}, {ref("furn_de_rug_01", "1", 0, 1532, -1540, 0)}},
    };
    // A crate or bag on top is shifted by value - 5, y first, from the middle of the square and
    // not from the crate below: 9 and 0 give (1536 - 5, -1536 + 4) = (1531, -1532). Braziers use
    // value - 42, so 50 and 0 give (1536 - 42, -1536 + 8) = (1494, -1528).
    for (const auto& c : cases) {
        Cell cell;
        // The flags leave the rolls in place but go on differently after a win. A crate kept out
        // by -t lets the monster roll follow, whereas a monster kept out by -m still ends the
        // rolls for the square.
        cell.run.options.no_treasure = c.t;
        cell.run.options.no_monsters = c.m;
        cell.run.options.no_clutter = c.c;
        cell.room(3, 3);
        cell.script(c.values);
        vorrin4::pieces().place_room(cell.run, 3, 3, 0);
        // The corner piece depends on no flag, so it heads the expected lines of all the cases.
        std::vector<std::string> expected{corner};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(cell.lines(), expected) << c.name;
        EXPECT_EQ(cell.left(), 0u) << c.name;
    }
}

TEST(RoomFurnishing, RugFlagIsClearedAtEachRoomSquare)
{
    Cell cell;
    cell.room(3, 3);
    shared::pieces_state(cell.run).rug_placed = true; // left from an earlier square
    cell.script({0, 1, 2, 1, 0, 0}); // no rug, no crate, no monster, brazier at (-42, -42)
    vorrin4::pieces().place_room(cell.run, 3, 3, 0);
    // Were the old flag still set, there would be no brazier, since a rug rules it out. Two values
    // of 0 shift it by -42 both ways, to (1494, -1578).
    EXPECT_EQ(cell.lines().back(), ref("light_dae_brazier00", "0.8", 0, 1494, -1578, 0));
    EXPECT_FALSE(shared::pieces_state(cell.run).rug_placed);
}

TEST(RoomFurnishing, DefaultPieceWarnsOnBothStreamsAndIgnoresTheShrine)
{
    Cell cell;
    surround(cell, 5, 5, 0); // a room square with no room neighbour
    cell.run.options.no_treasure = true; // shrine without offerings
    // roof, statue roll wins, stairs, statue; then crate roll (drawn under
    // -t), monster roll wins: the shrine does not keep the monster away
    cell.script({0, 0, 0, 0, 0, 0, 4, 1});
    vorrin4::pieces().place_room(cell.run, 5, 5, 0);
    EXPECT_EQ(cell.err.str(), warning);
    EXPECT_EQ(cell.out.str(), warning);
    const auto lines = cell.lines();
    // The floor as the first line shows that the centre was placed, and the monster as the last
    // that furnishing went on past the shrine.
    EXPECT_EQ(lines.front(), ref("in_dae_room_l_floor_01", "1", 0, 2560, -2560, 0));
    EXPECT_EQ(lines.back(), ref("mon_b", "1", 4, 2560, -2560, 16));
    // Though it does not hold off the monster, the shrine still counts as the one this cell may
    // have.
    EXPECT_TRUE(vorrin4::state(cell.run).statue_already);
    EXPECT_EQ(cell.left(), 0u);
}

} // namespace
