// The room centre: roofs, the censer, the shrine with its statues, offerings
// and gem clusters.

#include "pieces_fixture.h"

using namespace pieces_test;

namespace {

// The centre square (4, 4) of a room at (3, 3) lies at (2048, -2048, 0).
constexpr int PX = 2048, PY = -2048;

using Lines = std::vector<std::string>;

// Offsets count from the middle of the centre square, which is 4 * 512 = 2048 east and as much
// south of the origin, so the tables below read as distances from it.
std::string at_p(const std::string& id, const std::string& scale, int rz, int dx, int dy, int dz)
{
    return ref(id, scale, rz, PX + dx, PY + dy, dz);
}

const std::string floor_line = at_p("in_dae_room_l_floor_01", "1", 0, 0, 0, 0);

// Stairs and the three mezzanine edges, by stair rotation row.
Lines platform_lines(int row)
{
    // A row is the stair rotation in quarter turns, so row 1 is 90 degrees. The edge with the same
    // index is left out: row 1 keeps edges 0, 2 and 3, in that order. The result is six lines: two
    // platforms, the upper one at half scale, one stair piece and three edges.
    const std::string stairs[] = {
        at_p("in_dae_platform_stairs", "1", 0, 0, 32, 80),
        at_p("in_dae_platform_stairs", "1", 90, 32, 0, 80),
        at_p("in_dae_platform_stairs", "1", 180, 0, -32, 80),
        at_p("in_dae_platform_stairs", "1", 270, -32, 0, 80),
    };
    const std::string edges[] = {
        at_p("in_dae_mezzanine_edge", "1", 270, 0, -192, -48),
        at_p("in_dae_mezzanine_edge", "1", 0, -192, 0, -48),
        at_p("in_dae_mezzanine_edge", "1", 90, 0, 192, -48),
        at_p("in_dae_mezzanine_edge", "1", 180, 192, 0, -48),
    };
    Lines lines = {at_p("in_dae_platform_512_01", "1", 0, 0, 0, 0), at_p("in_dae_platform_512_01", "0.5", 0, 0, 0, 80),
                   stairs[row]};
    for (int e = 0; e < 4; ++e)
        if (e != row)
            lines.push_back(edges[e]);
    return lines;
}

const std::string chant = at_p("Sound_Daedric_Chant00", "1", 0, 0, 0, 396);
// A won shrine fixes the roof. The shrine scripts below begin with roof values 0, 1 and 2 and all
// end with this roof, while beside a censer the same values give three different ones. The value
// is drawn all the same.
const std::string shrine_roof = at_p("in_dae_room_l_roof_03", "1", 0, 0, 0, 0);

Lines concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Squares 3 to 5 are room in both directions, so (4, 4) has room on all eight sides and place_room
// takes it for a centre.
struct CentreCell : Cell {
    CentreCell() { room(3, 3); }
};

TEST(Shrine, WholeShrineWithHeartGemsAndCursedGems)
{
    CentreCell cell;
    // The values stand in the order in which the placer draws them. For stair row 1 the offerings
    // lie 100 west of the centre, at y offsets -40, 0 and 40, and are shifted by value - 3. The
    // heart gets x = 2048 - 100 + 5 - 3 = 1950 and y = -2048 - 40 + 0 - 3 = -2091.
    cell.script({
        2, 0, 1, 0, 2,                     // roof, statue roll, stairs 90, Azura, cursed one last
        5, 0, 1, 1, 11, 12,                // heart on a plate
        3, 3, 3, 1,                        // gems on a plate
        0, 2, 0, 100, 1, 0, 3, 101, 2, 1, 5, 102, 0, 0, 8, 103, 104,
        0, 5, 2, 0, 0,                     // cursed gems, no plate, the first cursed
        2, 2, 1, 200, 0, 0, 7, 201, 0, 0, 6, 202, 1, 1, 4, 203,
    });
    // 1 stands for a shrine on the square; the censer tests expect 0.
    EXPECT_EQ(vorrin4::pieces().place_room_center(cell.run, 4, 4, 0), 1);
    EXPECT_TRUE(vorrin4::state(cell.run).statue_already);
    // A gem stands 2 plus its jitter away from the middle of its cluster, and the y jitter is
    // drawn first. Values 0 and 2 put the first gem at y = -2048 - 2 - 0 = -2050 and x = 1948 - 2
    // - 2 = 1944. Chant and roof close the list, after the last offering.
    EXPECT_EQ(cell.lines(),
              concat({{floor_line},
                      platform_lines(1),
                      {at_p("ex_dae_azura", "1", 90, 0, -48, 112),
                       ref("ingred_daedras_heart_01", "1", 11, 1950, -2091, 124),
                       ref("misc_com_metal_plate_05", "1", 12, 1950, -2091, 125),
                       ref("ingred_diamond_01", "1", 100, 1944, -2050, 125),
                       ref("ingred_emerald_01", "1", 101, 1946, -2045, 125),
                       ref("ingred_pearl_01", "1", 102, 1951, -2052, 125),
                       ref("ingred_raw_ebony_01", "1", 103, 1950, -2046, 125),
                       ref("misc_com_metal_plate_05", "1", 104, 1948, -2048, 125),
                       "reference \"ingred_dae_cursed_diamond_01\" 1 <0 180 200> <1941 -2010 124>",
                       ref("ingred_ruby_01", "1", 201, 1943, -2004, 124),
                       ref("ingred_ruby_01", "1", 202, 1947, -2008, 124),
                       ref("ingred_pearl_01", "1", 203, 1948, -2003, 124),
                       chant, shrine_roof}}));
    // Nothing left over means that the placer drew all the scripted values. One draw more or less
    // would change the meaning of those after it, so this check guards the order as well.
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Shrine, EachStatueAtEachStairRotation)
{
    // Azura's offset turns with the stairs: (48, 0) in row 0, (0, -48) in row 1, (-48, 0) in row
    // 2. Kinds 2 and 3 stand right over the centre in the one row listed for them.
    const struct {
        std::uint32_t kind, row;
        std::string statue;
    } cases[] = {
        {0, 0, at_p("ex_dae_azura", "1", 0, 48, 0, 112)},
        {0, 1, at_p("ex_dae_azura", "1", 90, 0, -48, 112)},
        {0, 2, at_p("ex_dae_azura", "1", 180, -48, 0, 112)},
        {0, 3, at_p("ex_dae_azura", "1", 270, 0, 48, 112)},
        {1, 0, at_p("ex_dae_malacath_attack", "0.7", 0, -24, 0, 342)},
        {1, 1, at_p("ex_dae_malacath_attack", "0.7", 90, 0, 24, 342)},
        {1, 2, at_p("ex_dae_malacath_attack", "0.7", 180, 24, 0, 342)},
        {1, 3, at_p("ex_dae_malacath_attack", "0.7", 270, 0, -24, 342)},
        {2, 2, at_p("ex_dae_mehrunesdagon", "0.85", 180, 0, 0, 442)},
        {3, 3, at_p("ex_dae_molagbal", "1", 270, 0, 0, 336)},
        {4, 0, at_p("ex_dae_sheogorath", "1", 0, -32, 16, 116)},
        {4, 1, at_p("ex_dae_sheogorath", "1", 90, 16, 32, 116)},
        {4, 2, at_p("ex_dae_sheogorath", "1", 180, 32, -32, 116)},
        {4, 3, at_p("ex_dae_sheogorath", "1", 270, -16, -32, 116)},
    };
    for (const auto& c : cases) {
        CentreCell cell;
        cell.run.options.no_treasure = true; // no offerings: nothing is drawn for them
        // Roof, statue roll, stair row, statue kind. Zero wins the statue roll. Under no_treasure
        // the choice of the cursed offering is not drawn either, so the shrine takes just these
        // four values.
        cell.script({0, 0, c.row, c.kind});
        EXPECT_EQ(vorrin4::pieces().place_room_center(cell.run, 4, 4, 0), 1);
        EXPECT_EQ(cell.lines(), concat({{floor_line}, platform_lines(static_cast<int>(c.row)),
                                        {c.statue, chant, shrine_roof}}))
            << c.kind << " " << c.row;
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(Shrine, CursedOfferingInEachPlace)
{
    // Candles stand for the offerings: ordinary kind 0, cursed kind 0.
    const std::string plain = "light_com_candle_10", cursed = "light_com_dae_cursed_candle_10";
    // The row decides the side: rows 0 and 2 put the offerings at y -100 and 100, rows 1 and 3 at
    // x -100 and 100. c counts the places from 0, so c = 1 curses the middle one, where k = 0.
    const struct {
        std::uint32_t row, c;
        int x[3], y[3]; // offering places k = -1, 0, 1, offsets from P
    } cases[] = {
        {0, 0, {-40, 0, 40}, {-100, -100, -100}},
        {2, 1, {-40, 0, 40}, {100, 100, 100}},
        {3, 2, {100, 100, 100}, {-40, 0, 40}},
        {1, 1, {-100, -100, -100}, {-40, 0, 40}},
    };
    for (const auto& c : cases) {
        CentreCell cell;
        // After statue kind 3 and the cursed place come four values per offering: two shifts of 3
        // - 3 = 0, the kind and the rotation. Both candles take the same number of values, so one
        // script fits wherever the cursed one falls.
        cell.script({0, 0, c.row, 3, c.c, 3, 3, 0, 10, 3, 3, 0, 11, 3, 3, 0, 12});
        vorrin4::pieces().place_room_center(cell.run, 4, 4, 0);
        const Lines lines = cell.lines();
        // The floor, six platform lines and the statue come first, so the offerings begin at index
        // 8. Three offerings, the chant and the roof bring the total to 13. The ASSERT protects
        // the indexing below.
        ASSERT_EQ(lines.size(), 13u);
        // Height 133 is the offering height 124 plus 9 for this candle, just as 100 becomes 109 in
        // the Offering test.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(lines[8 + k], at_p(k == static_cast<int>(c.c) ? cursed : plain, "1", 10 + k, c.x[k], c.y[k], 133))
                << "row " << c.row << " place " << k;
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(Shrine, NoTreasureKeepsEverythingButTheOfferings)
{
    CentreCell cell;
    cell.run.options.no_treasure = true;
    cell.script({1, 0, 2, 4, 3}); // ...; then place_room's monster roll
    // Goes through place_room, which rolls for a monster after the centre. No crate roll stands
    // between the two, since the square has its shrine.
    vorrin4::pieces().place_room(cell.run, 4, 4, 0);
    EXPECT_EQ(cell.lines(), concat({{floor_line}, platform_lines(2),
                                    {at_p("ex_dae_sheogorath", "1", 180, 32, -32, 116), chant, shrine_roof}}));
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Shrine, NoClutterWritesNoShrineButUsesItUp)
{
    CentreCell cell;
    cell.run.options.no_clutter = true;
    // roof, statue roll; the square then only rolls for a monster, which the
    // shrine keeps away
    cell.script({2, 0, 0});
    vorrin4::pieces().place_room(cell.run, 4, 4, 0);
    EXPECT_EQ(cell.lines(), (Lines{floor_line, shrine_roof}));
    // The won roll uses up the cell's shrine though nothing of it is written. Another won roll in
    // this cell would then count as lost.
    EXPECT_TRUE(vorrin4::state(cell.run).statue_already);
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Censer, HeightByRoofWhenTheStatueRollLoses)
{
    // The rotation is eighth * 45 + jitter - 3: the first case gives 7 * 45 + 0 - 3 = 312 and the
    // third 3 * 45 + 5 - 3 = 137. Rug rolls of 0 and 7 both lose.
    const struct {
        std::vector<std::uint32_t> values; // roof, statue roll, height, eighth, jitter, rug roll
        bool statue_already;
        std::string censer, roof;
    } cases[] = {
        {{0, 1, 63, 7, 0, 0}, false, at_p("light_dae_censer", "1", 312, 0, 0, 561), "in_dae_room_ruin_roof_03"},
        {{1, 2, 0, 0, 0, 7}, false, at_p("light_dae_censer", "1", -3, 0, 0, 522), "in_dae_room_l_roof_03"},
        {{2, 1, 10, 3, 5, 0}, false, at_p("light_dae_censer", "1", 137, 0, 0, 375), "in_dae_room_l_roof_01"},
        // a won statue roll after the cell's shrine
        {{2, 0, 10, 3, 5, 0}, true, at_p("light_dae_censer", "1", 137, 0, 0, 375), "in_dae_room_l_roof_01"},
    };
    for (const auto& c : cases) {
        CentreCell cell;
        vorrin4::state(cell.run).statue_already = c.statue_already;
        cell.script(c.values);
        EXPECT_EQ(vorrin4::pieces().place_room_center(cell.run, 4, 4, 0), 0);
        EXPECT_EQ(cell.lines(), (Lines{floor_line, c.censer, at_p(c.roof, "1", 0, 0, 0, 0)}));
        // A censer leaves the flag alone, so a shrine can still follow in the same cell.
        EXPECT_EQ(vorrin4::state(cell.run).statue_already, c.statue_already);
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(Censer, RugUnderTheCenserBeforeTheRoof)
{
    CentreCell cell;
    // Jitter 3 gives the rotation 0 * 45 + 3 - 3 = 0, and 8 wins the rug roll. The six zeros after
    // it belong to the rug, whose smallest shifts put it 4 west and 4 south of the middle.
    cell.script({1, 1, 0, 0, 3, 8, 0, 0, 0, 0, 0, 0});
    vorrin4::pieces().place_room_center(cell.run, 4, 4, 0);
    EXPECT_EQ(cell.lines(), (Lines{floor_line, at_p("light_dae_censer", "1", 0, 0, 0, 522),
                                   at_p("furn_de_rug_01", "1", 0, -4, -4, 0), shrine_roof}));
    EXPECT_TRUE(shared::pieces_state(cell.run).rug_placed);
    EXPECT_EQ(cell.left(), 0u);
}

TEST(Censer, NoClutterDrawsNothingForIt)
{
    CentreCell cell;
    cell.run.options.no_clutter = true;
    // The three censer values drop out of the script but the rug roll stays, so under -c the byte
    // source moves on by fewer values.
    cell.script({0, 1, 0}); // roof, statue roll, rug roll
    EXPECT_EQ(vorrin4::pieces().place_room_center(cell.run, 4, 4, 0), 0);
    EXPECT_EQ(cell.lines(), (Lines{floor_line, at_p("in_dae_room_ruin_roof_03", "1", 0, 0, 0, 0)}));
    EXPECT_EQ(cell.left(), 0u);
}

// Offerings at (1000, 2000, 100).
TEST(Offering, EveryKind)
{
    // Shifts are value - 3, so 0 and 5 move an offering to (997, 2002). Hearts and gem clusters
    // roll for a plate, and 1 brings it: the objects then stand 1 higher, a heart at 100 instead
    // of 99, and the plate is written last, at 101. For cursed gems one more value picks which of
    // the four is cursed. Ordinary kinds run from 0 to 9, cursed ones from 0 to 3.
    const struct {
        bool cursed;
        std::vector<std::uint32_t> values; // ox, oy, kind, ...
        Lines lines;
    } cases[] = {
        {false, {3, 3, 0, 7}, {ref("light_com_candle_10", "1", 7, 1000, 2000, 109)}},
        {false, {5, 1, 1, 0, 8}, {ref("ingred_daedras_heart_01", "1", 8, 1002, 1998, 99)}},
        {false, {0, 5, 1, 1, 8, 9},
         {ref("ingred_daedras_heart_01", "1", 8, 997, 2002, 100), ref("misc_com_metal_plate_05", "1", 9, 997, 2002, 101)}},
        {false, {3, 3, 2, 0, 10}, {ref("light_com_candle_04", "1", 10, 1000, 2000, 120)}},
        {false, {3, 3, 2, 1, 10}, {ref("light_com_candle_06", "1", 10, 1000, 2000, 120)}},
        {false, {3, 3, 2, 2, 10}, {ref("light_com_candle_07", "1", 10, 1000, 2000, 120)}},
        {false, {4, 2, 3, 2, 0, 0, 0, 1, 0, 0, 2, 2, 0, 0, 4, 3, 0, 0, 6, 4},
         {ref("ingred_diamond_01", "1", 1, 999, 1997, 100), ref("ingred_emerald_01", "1", 2, 999, 2001, 100),
          ref("ingred_pearl_01", "1", 3, 1003, 1997, 100), ref("ingred_ruby_01", "1", 4, 1003, 2001, 100)}},
        {false, {3, 3, 4, 5}, {ref("ingred_raw_glass_01", "1", 5, 1000, 2000, 99)}},
        {false, {3, 3, 5, 5}, {ref("misc_de_goblet_08", "1", 5, 1000, 2000, 105)}},
        {false, {3, 3, 6, 5}, {ref("ingred_bread_01", "1", 5, 1000, 2000, 102)}},
        {false, {3, 3, 7, 5}, {ref("misc_com_bottle_15", "1", 5, 1000, 2000, 116)}},
        {false, {3, 3, 8, 5}, {ref("misc_DE_glass_green_01", "1", 5, 1000, 2000, 99)}},
        {false, {3, 3, 9, 5}, {ref("ingred_raw_ebony_01", "1", 5, 1000, 2000, 100)}},
        {true, {3, 3, 0, 7}, {ref("light_com_dae_cursed_candle_10", "1", 7, 1000, 2000, 109)}},
        {true, {3, 3, 1, 0, 8}, {ref("ingred_cursed_daedras_heart_01", "1", 8, 1000, 2000, 99)}},
        {true, {3, 3, 1, 1, 8, 9},
         {ref("ingred_cursed_daedras_heart_01", "1", 8, 1000, 2000, 100),
          ref("misc_com_metal_plate_05", "1", 9, 1000, 2000, 101)}},
        {true, {3, 3, 2, 1, 3, 0, 0, 0, 1, 0, 0, 2, 2, 0, 0, 4, 3, 2, 2, 6, 4, 5},
         {ref("ingred_diamond_01", "1", 1, 998, 1998, 101), ref("ingred_emerald_01", "1", 2, 998, 2002, 101),
          ref("ingred_pearl_01", "1", 3, 1002, 1998, 101),
          "reference \"ingred_dae_cursed_ruby_01\" 1 <0 0 4> <1004 2004 101>",
          ref("misc_com_metal_plate_05", "1", 5, 1000, 2000, 101)}},
        {true, {3, 3, 3, 6}, {ref("ingred_dae_cursed_raw_ebony_01", "1", 6, 1000, 2000, 100)}},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.script(c.values);
        if (c.cursed)
            vorrin4::place_cursed_offering(cell.run, 1000, 2000, 100);
        else
            vorrin4::place_offering(cell.run, 1000, 2000, 100);
        // values[2] is the kind, after the two shifts, so the message names the failing case.
        EXPECT_EQ(cell.lines(), c.lines) << (c.cursed ? "cursed " : "") << c.values[2];
        EXPECT_EQ(cell.left(), 0u);
    }
}

TEST(Gem, KindsAndTheUpsideDownCursedDiamond)
{
    // Values 0 to 7 go in pairs to four gems and 8 alone gives ebony, so with equal chances ebony
    // comes half as often as any other.
    const char* gems[] = {"ingred_diamond_01", "ingred_diamond_01", "ingred_emerald_01",
                          "ingred_emerald_01", "ingred_pearl_01",   "ingred_pearl_01",
                          "ingred_ruby_01",    "ingred_ruby_01",    "ingred_raw_ebony_01"};
    const char* cursed[] = {"ingred_dae_cursed_diamond_01", "ingred_dae_cursed_diamond_01",
                            "ingred_dae_cursed_emerald_01", "ingred_dae_cursed_emerald_01",
                            "ingred_dae_cursed_pearl_01",   "ingred_dae_cursed_pearl_01",
                            "ingred_dae_cursed_ruby_01",    "ingred_dae_cursed_ruby_01",
                            "ingred_dae_cursed_raw_ebony_01"};
    for (std::uint32_t v = 0; v < 9; ++v) {
        Cell cell;
        cell.script({v, 50, v, 51});
        vorrin4::place_gem(cell.run, 1, 2, 3);
        vorrin4::place_gem_cursed(cell.run, 1, 2, 3);
        // The turn of 180 is about a second axis, for which ref() has no argument, so the cursed
        // line is put together by hand.
        const std::string tilt = v < 2 ? "180" : "0";
        EXPECT_EQ(cell.lines(), (Lines{ref(gems[v], "1", 50, 1, 2, 3),
                                       std::string("reference \"") + cursed[v] + "\" 1 <0 " + tilt + " 51> <1 2 3>"}))
            << v;
    }
}

TEST(Gem, ClusterPlateOneInThree)
{
    for (std::uint32_t p : {0u, 1u, 2u}) {
        Cell cell;
        // One value decides the plate, four make each gem, and the plate's rotation comes after
        // the gems. The script is therefore 17 values long, or 18 for p = 1.
        std::vector<std::uint32_t> values = {p};
        for (int g = 0; g < 4; ++g)
            values.insert(values.end(), {0, 0, 0, 0});
        if (p == 1)
            values.push_back(7);
        cell.script(values);
        vorrin4::place_gems(cell.run, 100, 100, 10);
        const Lines lines = cell.lines();
        ASSERT_EQ(lines.size(), p == 1 ? 5u : 4u);
        // With jitters of 0 the first gem stands at 100 - 2 = 98 both ways, and a plate raises it
        // from 10 to 11.
        EXPECT_EQ(lines[0], ref("ingred_diamond_01", "1", 0, 98, 98, p == 1 ? 11 : 10));
        if (p == 1) {
            EXPECT_EQ(lines[4], ref("misc_com_metal_plate_05", "1", 7, 100, 100, 11));
        }
        EXPECT_EQ(cell.left(), 0u);
    }
}

} // namespace
