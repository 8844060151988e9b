// Room squares: entries, the pieces by room_flags, monsters, sounds, crates.

#include "pieces_fixture.h"

using namespace tilmar1_test;

namespace {

// Sets the rooms value of the eight neighbours of (x, y) from room_flags bits.
void surround(Cell& cell, int x, int y, int flags)
{
    const struct {
        int dx, dy, bit;
    } n[] = {{-1, -1, 128}, {0, -1, 64}, {1, -1, 32}, {1, 0, 16}, {1, 1, 8}, {0, 1, 4}, {-1, 1, 2}, {-1, 0, 1}};
    cell.run.cell.layout.rooms[x][y] = core::room_square;
    for (const auto& e : n)
        cell.run.cell.layout.rooms[x + e.dx][y + e.dy] = (flags & e.bit) ? core::room_square : core::no_room;
}

TEST(RoomEntry, FloorLanternsAndArchOnTheCorridorSideAndNothingElse)
{
    // One room at (3, 3) to (5, 5) with a door on each edge midpoint.
    const struct {
        int x, y;
        bool north; // lanterns of a north or south doorway
        int ax, ay, rotation;
    } cases[] = {
        {4, 3, true, 2048, -1280, 0},   // north empty: r 90
        {4, 5, true, 2048, -2816, 0},   // south empty: r 270
        {3, 4, false, 1280, -2048, 270}, // north and south in rooms, west empty: r 0
        {5, 4, false, 2816, -2048, 270}, // north, south and west in rooms: r 180
    };
    for (const auto& c : cases)
        for (bool no_clutter : {false, true}) {
            Cell cell;
            cell.room(3, 3);
            cell.door(c.x, c.y);
            cell.run.options.no_clutter = no_clutter;
            cell.script({1, 1, 1, 1});
            tilmar1::pieces().place_room(cell.run, c.x, c.y, 0);
            std::vector<std::string> expected{ref("in_sotha_pre4_00", 0, 512 * c.x, -512 * c.y, 0)};
            if (!no_clutter)
                expected = expected + (c.north ? north_lights(c.ax, c.ay, 0) : west_lights(c.ax, c.ay, 0));
            expected.push_back(ref("in_sotha_pre_arch00", c.rotation, c.ax, c.ay, 0));
            EXPECT_EQ(cell.lines(), expected) << c.x << "," << c.y;
            EXPECT_EQ(cell.left(), no_clutter ? 4u : 0u);
        }
}

// The pieces by room_flags value, as tilmar1 writes them at (4, 4).
TEST(RoomPiece, EveryRoomFlagsValueGivesItsPieces)
{
    constexpr int X = 4, Y = 4, PX = 2048, PY = -2048;
    const std::string floor = ref("in_sotha_pre4_00", 0, PX, PY, 0);
    struct Row {
        std::vector<int> values;
        std::vector<std::string> lines;
        bool no_clutter;
    };
    auto corner = [&](int rotation) { return std::vector<std::string>{ref("in_sotha_pre2_00", rotation, PX, PY, 0)}; };
    auto side = [&](int wall) {
        return std::vector<std::string>{floor, ref("in_sotha_pre2_wall00", wall, PX, PY, 0)};
    };
    const Row rows[] = {
        {{28, 30, 60, 62, 156, 157, 158, 188, 189, 220, 222}, corner(180), false},
        {{7, 15, 39, 47, 55, 103, 111, 135, 143, 167, 183}, corner(270), false},
        {{193, 195, 201, 203, 205, 217, 219, 225, 227, 233, 237}, corner(0), false},
        {{112, 114, 115, 118, 120, 122, 123, 240, 242, 246, 248}, corner(90), false},
        {{31, 63, 159, 191}, side(270), false},
        {{199, 207, 231, 239}, side(0), false},
        {{241, 243, 249, 251}, side(90), false},
        {{124, 126, 252, 254}, side(180), false},
        {{223, 247, 253, 127}, {floor}, false},
        {{119, 221}, {floor}, true},
    };
    int named = 0;
    for (int flags = 0; flags < 256; ++flags) {
        const Row* row = nullptr;
        for (const Row& r : rows)
            for (int v : r.values)
                if (v == flags)
                    row = &r;
        named += row != nullptr;
        const std::vector<std::string> lines = row ? row->lines : std::vector<std::string>{floor};
        const bool no_clutter = row && row->no_clutter;
        Cell cell;
        surround(cell, X, Y, flags);
        // no monster, no sound, no crate; a wonky square has the sound roll only
        cell.script(no_clutter ? std::vector<std::uint32_t>{1} : std::vector<std::uint32_t>{0, 1, 1});
        tilmar1::pieces().place_room(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), lines) << flags;
        const std::vector<std::uint32_t> ranges =
            no_clutter ? std::vector<std::uint32_t>{5} : std::vector<std::uint32_t>{12, 5, 8};
        EXPECT_EQ(cell.ranges, ranges) << flags;
        EXPECT_EQ(cell.left(), 0u) << flags;
        EXPECT_EQ(cell.out.str() + cell.err.str(), "") << flags;
    }
    EXPECT_EQ(named, 66);
}

// A plain room square: the centre of a room, (4, 4) in the room at (3, 3).
struct Plain : Cell {
    Plain() { room(3, 3); }
    void build() { tilmar1::pieces().place_room(run, 4, 4, 0); }
};

TEST(RoomSquare, AMonsterRulesOutTheCrateAlsoUnderNoMonsters)
{
    for (bool no_monsters : {false, true}) {
        Plain cell;
        cell.run.options.no_monsters = no_monsters;
        if (no_monsters)
            cell.script({3, 1});
        else
            cell.script({3, 90, 0, 1}); // monster roll, rotation, first creature, sound roll
        cell.build();
        std::vector<std::string> expected{ref("in_sotha_pre4_00", 0, 2048, -2048, 0)};
        if (!no_monsters)
            expected.push_back(ref("mon_a", 90, 2048, -2048, 32));
        EXPECT_EQ(cell.lines(), expected);
        EXPECT_EQ(cell.left(), 0u);
        EXPECT_EQ(cell.ranges.back(), 5u) << "no crate roll after a monster roll of 3";
    }
}

TEST(RoomSquare, CrateAndWhatLiesOnIt)
{
    const std::string floor = ref("in_sotha_pre4_00", 0, 2048, -2048, 0);
    // monster roll 0, sound roll 1, crate roll 0, crate dy 12 -> 2, dx 3 -> -7,
    // rotation 45, second crate of the list; then the roll for a second object.
    const std::vector<std::uint32_t> crate = {0, 1, 0, 12, 3, 45, 1};
    const std::string crate_line = ref("crate_b", 45, 2048 - 7, -2048 + 2, 32);
    const struct {
        std::vector<std::uint32_t> on_top;
        std::vector<std::string> lines;
    } cases[] = {
        {{0}, {floor, crate_line}},
        {{2, 0, 9, 1, 300, 0}, {floor, crate_line, ref("crate_a", 300, 2048 - 4, -2048 + 4, 96)}},
        {{2, 1, 10, 1}, {floor, crate_line, ref("chest_b", 10, 2048, -2048, 68, "0.8")}},
        {{2, 2, 4, 359}, {floor, crate_line, ref("light_com_candle_13", 359, 2048, -2048, 81, "0.8")}},
        {{2, 3, 0, 5, 7, 0}, {floor, crate_line, ref("bag_a", 7, 2048, -2048 - 5, 82, "0.8")}},
    };
    for (const auto& c : cases) {
        Plain cell;
        std::vector<std::uint32_t> values = crate;
        values.insert(values.end(), c.on_top.begin(), c.on_top.end());
        cell.script(values);
        cell.build();
        EXPECT_EQ(cell.lines(), c.lines);
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(RoomSquare, NoTreasureStillDrawsTheCrateRoll)
{
    Plain cell;
    cell.run.options.no_treasure = true;
    cell.script({0, 1, 0});
    cell.build();
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("in_sotha_pre4_00", 0, 2048, -2048, 0)});
    EXPECT_EQ(cell.ranges, (std::vector<std::uint32_t>{12, 5, 8}));
}

TEST(RoomSquare, NoClutterDrawsNoSound)
{
    Plain cell;
    cell.run.options.no_clutter = true;
    cell.script({0, 1});
    cell.build();
    EXPECT_EQ(cell.ranges, (std::vector<std::uint32_t>{12, 8}));
}

} // namespace
