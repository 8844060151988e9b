// Room squares: pieces by room shape, the entry, and what stands on a square.
#include "fixture.h"

using namespace darrow2_test;

namespace {
int px(int x) { return 512 * x; }
int py(int y) { return -512 * y; }
} // namespace

TEST(Rooms, PieceByRoomShape)
{
    const struct {
        int x, y;
        const char* id;
        int rotation;
    } cases[] = {
        {2, 2, "In_OM_corner_01", 180}, {3, 2, "In_OM_3way_01", 270}, {4, 2, "In_OM_corner_01", 270},
        {2, 3, "In_OM_3way_01", 180},   {3, 3, "In_OM_4way_01", 0},   {4, 3, "In_OM_3way_01", 0},
        {2, 4, "In_OM_corner_01", 90},  {3, 4, "In_OM_3way_01", 90},  {4, 4, "In_OM_corner_01", 0},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.room(2, 2);
        cell.script({0, 1, 1}); // no rug, no crate, no monster
        darrow2::pieces().place_room(cell.run, c.x, c.y, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{ref(c.id, c.rotation, px(c.x), py(c.y), 256)})
            << c.x << "," << c.y;
        EXPECT_EQ(cell.left(), 0u) << c.x << "," << c.y;
    }
}

TEST(Rooms, ConcaveCornerAndWonkySquares)
{
    // Concave corner (only north-west empty): the plain 4-way piece, no rug
    // roll, no crate roll; the monster roll is drawn and places nothing.
    Cell concave;
    concave.room(2, 3);
    concave.room(3, 2);
    concave.script({0});
    darrow2::pieces().place_room(concave.run, 3, 3, 0);
    EXPECT_EQ(concave.lines(), std::vector<std::string>{ref("In_OM_4way_01", 0, px(3), py(3), 256)});
    EXPECT_EQ(concave.left(), 0u);

    // Wonky square (north-west and south-east empty): rug roll, no crate roll,
    // a monster.
    Cell wonky;
    wonky.room(4, 2);
    wonky.room(2, 4);
    wonky.script({0, 0, 10, 1});
    darrow2::pieces().place_room(wonky.run, 4, 4, 0);
    EXPECT_EQ(wonky.lines(), (std::vector<std::string>{ref("In_OM_4way_01", 0, px(4), py(4), 256),
                                                       ref("mon_b", 10, px(4), py(4), 16)}));
    EXPECT_EQ(wonky.left(), 0u);
}

TEST(Rooms, EntryWithAndWithoutItsDoor)
{
    for (const bool with_door : {true, false}) {
        Cell cell;
        cell.room(3, 3);
        cell.door(4, 3); // north edge: r 90
        cell.script({with_door ? 1u : 0u, 0});
        darrow2::pieces().place_room(cell.run, 4, 3, 0);
        std::vector<std::string> expected{ref("In_OM_4way_01", 0, px(4), py(3), 256),
                                          ref("In_OM_doorjam_03", 0, px(4) - 192, py(3) + 208, 256)};
        if (with_door)
            expected.push_back(ref("In_DB_door_oval_02", 0, px(4) - 84, py(3) + 248, 102));
        EXPECT_EQ(cell.lines(), expected);
        EXPECT_EQ(cell.left(), 0u); // no treasure or monster roll on a door square
    }
}

TEST(Rooms, CrateWithWhatLiesOnItAndNoBrazierRoll)
{
    Cell cell;
    cell.room(2, 2);
    // Rug roll 0; crate 0, monster 0; crate dy 15 - 10, dx 2 - 10, rotation
    // 33, id 1; on top: rnd(3) 2, small chest (1), rotation 7, id 0.
    cell.script({0, 0, 0, 15, 2, 33, 1, 2, 1, 7, 0});
    darrow2::pieces().place_room(cell.run, 2, 2, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                ref("In_OM_corner_01", 180, px(2), py(2), 256),
                                ref("crate_b", 33, px(2) - 8, py(2) + 5, 32),
                                "reference \"chest_a\" 0.8 <0 0 7> " + triple(px(2), py(2), 68),
                            }));
    EXPECT_EQ(cell.left(), 0u);

    // Under -t the crate roll is drawn and the monster roll decides.
    cell.run.options.no_treasure = true;
    cell.script({0, 0, 0, 20, 0});
    darrow2::pieces().place_room(cell.run, 3, 3, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{ref("In_OM_4way_01", 0, px(3), py(3), 256),
                                                      ref("mon_a", 20, px(3), py(3), 16)}));
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Rooms, LinkSquaresInRooms)
{
    // The down link square: no crate roll, a monster roll that places
    // nothing, and a rug roll that writes and draws nothing.
    Cell down;
    down.room(2, 2);
    down.levels(2, 1, 2, 2, 6, 6);
    down.script({9, 0});
    darrow2::pieces().place_room(down.run, 2, 2, 0);
    EXPECT_EQ(down.lines(), std::vector<std::string>{ref("In_OM_corner_01", 180, px(2), py(2), 256)});
    EXPECT_EQ(down.left(), 0u);

    // The square of either value, whatever the level, gets no monster; a crate
    // it may get. On the first level the up link value is the previous cell's.
    for (const auto& [cur, new_x, last_x] : {std::tuple{1, 6, 2}, std::tuple{2, 2, 6}, std::tuple{2, 6, 2}}) {
        Cell c;
        c.room(2, 2);
        c.levels(2, cur, new_x, 2, last_x, 2);
        const bool crate_allowed = !(cur < 2 && new_x == 2);
        if (crate_allowed)
            c.script({0, 1, 0});
        else
            c.script({0, 0});
        darrow2::pieces().place_room(c.run, 2, 2, 0);
        EXPECT_EQ(c.lines().size(), 1u) << cur << " " << new_x << " " << last_x;
        EXPECT_EQ(c.left(), 0u);
    }
}

TEST(Rooms, UnlistedShapeWarnsOnBothStreamsAndPlacesTheRoomCentre)
{
    Cell cell;
    cell.run.cell.layout.rooms[5][5] = core::room_square; // a lone room square: room_flags 0
    // Rug roll 8: little rug 0, rotation 1 * 90, no jitter; no crate, no monster.
    cell.script({8, 0, 0, 1, 0, 4, 4, 1, 1});
    darrow2::pieces().place_room(cell.run, 5, 5, 0);
    EXPECT_EQ(cell.err.str(), "warning: using default room peice\n");
    EXPECT_EQ(cell.out.str(), "warning: using default room peice\n");
    const auto lines = cell.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], ref("In_OM_4way_01", 0, px(5), py(5), 256));
    EXPECT_EQ(lines[1], ref("furn_de_rug_01", 90, px(5), py(5), 0));
    EXPECT_EQ(cell.left(), 0u);
}
