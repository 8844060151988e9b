// darrow2's placers with scripted draws: the lines they write and the draws
// they take.
#include "fixture.h"

using namespace darrow2_test;

namespace {
// Square (3, 4): world position (1536, -2048).
constexpr int X = 3, Y = 4, PX = 1536, PY = -2048;
} // namespace

TEST(Corridor, PieceAndWrittenRotationByConnectionMask)
{
    const struct {
        // By the bits of the maze grid, 3 is open on both x sides and gives a hall turned 90, 12
        // is open on both y sides and gives the hall unturned. 16 lies outside the four bits and
        // still gives the 4-way piece.
        int mask;
        const char* id;
        int rotation;
    } cases[] = {
        {1, "In_OM_end", 90},         {2, "In_OM_end", 270},        {3, "In_OM_hall_02", 90},
        {4, "In_OM_end", 180},        {5, "In_OM_corner_01", 180},  {6, "In_OM_corner_01", 270},
        {7, "In_OM_3way_01", 270},    {8, "In_OM_end", 0},          {9, "In_OM_corner_01", 90},
        {10, "In_OM_corner_01", 0},   {11, "In_OM_3way_01", 90},    {12, "In_OM_hall_02", 0},
        {13, "In_OM_3way_01", 180},   {14, "In_OM_3way_01", 0},     {15, "In_OM_4way_01", 0},
        {16, "In_OM_4way_01", 0},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.cell.layout.maze[X][Y] = c.mask;
        // A corner takes one draw more than the other shapes, and it comes first.
        const bool corner = std::string(c.id) == "In_OM_corner_01";
        // Corner: no lamp (rnd(2) 1); then the monster roll and the rug roll.
        if (corner)
            cell.script({1, 0, 0});
        else
            cell.script({0, 0});
        darrow2::pieces().place_corridor(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines(), std::vector<std::string>{ref(c.id, c.rotation, PX, PY, 256)}) << c.mask;
        // Both directions are covered: a draw too many throws in the script, and a draw too few
        // leaves a value over.
        EXPECT_EQ(cell.left(), 0u) << c.mask;
    }
}

TEST(Corridor, CornerLampMonsterAndRug)
{
    Cell cell;
    // Lamp: rnd(2) 0, kind 1 (h 8), rotation 2 + 43, dx 76 - 3, dy 76 + 1;
    // monster roll 3: rotation 100, id 2.
    cell.script({0, 1, 2, 3, 1, 3, 100, 2});
    // The corner piece is written half a turn on from the rotation passed in, 90 as 270 and 0 as
    // 180. The lamp's z of 136 is its h of 8 above 128. Called directly, the placer takes no rug
    // roll; that one comes with place_corridor.
    darrow2::pieces().place_corner(cell.run, 90, X, Y, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                ref("In_OM_corner_01", 270, PX, PY, 256),
                                ref("light_de_lamp_06_256", 45, PX + 73, PY + 77, 136),
                                ref("mon_c", 100, PX, PY, 16),
                            }));
    EXPECT_EQ(cell.left(), 0u);

    // Under -c the lamp's rnd(2) is drawn and nothing more of it.
    cell.run.options.no_clutter = true;
    // The second value is the monster roll, which -c leaves alone.
    cell.script({0, 0});
    darrow2::pieces().place_corner(cell.run, 0, X, Y, 0);
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("In_OM_corner_01", 180, PX, PY, 256)});
    EXPECT_EQ(cell.left(), 0u);

    // A rug roll above 8: vorrin4's little rug.
    cell.run.options.no_clutter = false;
    cell.run.cell.layout.maze[X][Y] = 12;
    // Monster roll 0, rug roll 9, then the rug's own draws. The 1 is a quarter turn, written as
    // 90; the last two are jitters less 4 with dy first, so 5 gives y + 1 and 2 gives x - 2.
    cell.script({0, 9, 0, 0, 1, 0, 5, 2});
    darrow2::pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), (std::vector<std::string>{ref("In_OM_hall_02", 0, PX, PY, 256),
                                                      ref("furn_de_rug_01", 90, PX - 2, PY + 1, 0)}));
    EXPECT_EQ(cell.left(), 0u);
}

TEST(LinkSquares, MonstersStayOffTheLinkSquaresOfTheLevelBeingBuilt)
{
    const struct {
        const char* what;
        // The new pair counts below the last level, the last pair above the first level. Outside
        // those levels the values may still name this square, but no trapdoor stands there and a
        // monster may.
        int num, cur, new_dx, new_dy, last_dx, last_dy;
        bool placed;
    } cases[] = {
        {"one level", 1, 1, 0, 0, 0, 0, true},
        {"down link square", 3, 2, X, Y, 5, 5, false},
        {"down link square, last level", 3, 3, X, Y, 5, 5, true},
        {"up link square", 3, 2, 5, 5, X, Y, false},
        {"first level: the previous cell's square", 3, 1, 5, 5, X, Y, true},
        {"up link square, no down link", 3, 2, -1, -1, X, Y, false},
        {"another square", 3, 2, 5, 5, 6, 6, true},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.levels(c.num, c.cur, c.new_dx, c.new_dy, c.last_dx, c.last_dy);
        // place_monster draws the rotation and the id. On a link square it must return before
        // either draw, so an empty script is enough there.
        cell.script(c.placed ? std::vector<std::uint32_t>{7, 0} : std::vector<std::uint32_t>{});
        darrow2::pieces().place_monster(cell.run, X, Y, 0);
        EXPECT_EQ(cell.lines().size(), c.placed ? 1u : 0u) << c.what;
        EXPECT_EQ(cell.draws(), c.placed ? 2u : 0u) << c.what;
    }
    // vorrin4's rules hold as well: the hall in front of a load door draws
    // its monster roll and never gets a monster.
    Cell cell;
    // The same roll of 3 brings a monster in the corner test above. Square (5, -1) lies just
    // outside the grid, where the exit halls stand.
    cell.script({3});
    darrow2::pieces().place_straight(cell.run, 0, 5, -1, 0);
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("In_OM_hall_02", 0, 2560, 512, 256)});
    EXPECT_EQ(cell.left(), 0u);
}

TEST(LinkSquares, NoRugAndNoDrawForItOnTheDownLinkSquare)
{
    Cell cell;
    // Level 1 of 2 makes (X, Y) the down link square; (7, 7) keeps the up link values out of the
    // way.
    cell.levels(2, 1, X, Y, 7, 7);
    darrow2::pieces().place_rug(cell.run, X, Y, 0);
    EXPECT_EQ(cell.draws(), 0u);
    // A corridor there draws its monster and rug rolls and writes the piece only.
    cell.run.cell.layout.maze[X][Y] = 3;
    // On an ordinary square 3 would bring a monster and 9 a rug, so the single line shows that the
    // square holds both back while the two rolls are still taken.
    cell.script({3, 9});
    darrow2::pieces().place_corridor(cell.run, X, Y, 0);
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("In_OM_hall_02", 90, PX, PY, 256)});
    EXPECT_EQ(cell.left(), 0u);

    // The up link square and the last level's unwritten down link get rugs:
    // big rug 1 (id 0), rotation 0 + 3 - 4, jitter dy 0, dx 7.
    for (const auto& [cur, new_x, last_x] : {std::tuple{2, 7, X}, std::tuple{2, X, 7}}) {
        Cell c;
        // First pass: (X, Y) is the up link square of level 2. Second pass: it is the down link
        // square, but level 2 is the last level.
        c.levels(2, cur, new_x, Y, last_x, Y);
        c.script({1, 0, 0, 9, 3, 4, 7});
        darrow2::pieces().place_rug(c.run, X, Y, 0);
        // Offsets are the drawn values less 4: dx 7 - 4 = 3, dy 4 - 4 = 0. The rotation of -1 is
        // written as it is, not turned into 359.
        EXPECT_EQ(c.lines(), std::vector<std::string>{ref("furn_de_rug_big_01", -1, PX + 3, PY, -2)});
        EXPECT_EQ(c.left(), 0u);
    }
}

TEST(Doors, RoomDoorsAndDoorjambsPerSide)
{
    const struct {
        // r names the side of the square: 0 is x - 1, 90 is y - 1, 180 is x + 1, 270 is y + 1.
        // Opposite sides share a written rotation but not mirrored offsets: the jamb stands at
        // -208 on side 0 and at 304 on side 180.
        int r;
        int jamb_rot, jx, jy;
        int door_rot, dx, dy;
    } cases[] = {
        {0, 270, -208, -192, 270, -248, -84},
        {90, 0, -192, 208, 0, -84, 248},
        {180, 270, 304, -192, 270, 264, -84},
        {270, 0, -192, -304, 0, -84, -264},
    };
    for (const auto& c : cases) {
        Cell cell;
        darrow2::pieces().place_doorjam(cell.run, c.r, X, Y, 0);
        // Room doorjambs and load doorjambs give the same line, hence the jamb twice in the
        // expected text.
        darrow2::pieces().place_load_doorjam(cell.run, c.r, X, Y, 0);
        darrow2::pieces().place_door(cell.run, c.r, X, Y, 0);
        const std::string jamb = ref("In_OM_doorjam_03", c.jamb_rot, PX + c.jx, PY + c.jy, 256);
        EXPECT_EQ(cell.lines(), (std::vector<std::string>{
                                    jamb, jamb, ref("In_DB_door_oval_02", c.door_rot, PX + c.dx, PY + c.dy, 102)}))
            << c.r;
        EXPECT_EQ(cell.draws(), 0u);
    }
}

TEST(Doors, LoadDoorsLeadToTheOppositeExitOfTheNeighbour)
{
    Cell cell; // dungeon size 3, cell (0, 0), one level
    // Square (5, -1) is at (2560, 512), and the side 90 door offset (-84, 248) makes that (2476,
    // 760). The player arrives at (2560, -5632), which is square (5, 11), the facing exit of cell
    // (0, -1).
    darrow2::pieces().place_load_door(cell.run, 90, 5, -1, 0, 0, 0);
    darrow2::pieces().place_load_door(cell.run, 180, 11, 5, 0, 0, 0);
    darrow2::pieces().place_load_door(cell.run, 270, 5, 11, 0, 0, 0);
    darrow2::pieces().place_load_door(cell.run, 0, -1, 5, 0, 0, 0);
    EXPECT_EQ(cell.lines(),
              (std::vector<std::string>{
                  "tel_door_ref \"In_DB_door_oval_02\" 1 <0 0 0> <2476 760 102> <0 0 0> <2560 -5632 128> \"Ruin, (0, -1)\"",
                  "tel_door_ref \"In_DB_door_oval_02\" 1 <0 0 270> <5896 -2644 102> <0 0 90> <-512 -2560 128> \"Ruin, (1, 0)\"",
                  "tel_door_ref \"In_DB_door_oval_02\" 1 <0 0 0> <2476 -5896 102> <0 0 180> <2560 512 128> \"Ruin, (0, 1)\"",
                  "tel_door_ref \"In_DB_door_oval_02\" 1 <0 0 270> <-760 -2644 102> <0 0 270> <5632 -2560 128> \"Ruin, (-1, 0)\"",
              }));
    // Without a neighbour the door is a plain reference.
    darrow2::pieces().place_load_door(cell.run, 180, 11, 5, 0, 2, 0);
    EXPECT_EQ(cell.lines(), std::vector<std::string>{ref("In_DB_door_oval_02", 270, 5896, -2644, 102)});
    EXPECT_EQ(cell.draws(), 0u);
}
