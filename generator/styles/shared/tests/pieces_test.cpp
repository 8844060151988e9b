// A style's table of room pieces built from its kit, the corridor piece
// placed by its kind, and the corridor and room squares of the base.

#include "fixture.h"

#include "styles_shared/room_pieces.h"

using namespace shared_test;

namespace {

using S = core::RoomShape;
using T = core::Toward;

// Each room placer writes its name and the rotation argument it was given.
struct RoomPieces : MarkingPieces {
    void corner(core::Run& run, int r, int, int, int) const { run.cell.file.line("corner " + std::to_string(r)); }
    void side(core::Run& run, int r, int, int, int) const { run.cell.file.line("side " + std::to_string(r)); }
    void concave(core::Run& run, int r, int, int, int) const { run.cell.file.line("concave " + std::to_string(r)); }
    // Wonky pieces and the centre take no rotation argument, so their line is the bare name.
    void wonky1(core::Run& run, int, int, int) const { run.cell.file.line("wonky1"); }
    void wonky2(core::Run& run, int, int, int) const { run.cell.file.line("wonky2"); }
    void centre(core::Run& run, int, int, int) const { run.cell.file.line("centre"); }
};

// Stands in for a style's own data per shape. The table has to carry it unchanged from the kit to
// the piece that is found.
struct Flags {
    int kind = 0;
};

// Sets no centre placer and no extra turns, which the tests add on copies. The plain flags go to
// corners, sides and a centre, the inner_corner flags to concave corners, and the wonky flags to
// both wonky shapes.
constexpr shared::RoomPlacers<RoomPieces, Flags> kit{
    .corner = &RoomPieces::corner,
    .side = &RoomPieces::side,
    .concave_corner = &RoomPieces::concave,
    .wonky1 = &RoomPieces::wonky1,
    .wonky2 = &RoomPieces::wonky2,
    .plain = {1},
    .inner_corner = {2},
    .wonky = {3},
};
constexpr auto usual = shared::room_table(kit);

// What each shape writes with the usual rotation arguments and with corners
// turned 90 and sides 180 further, and the flags it gives.
const struct {
    // The usual rotation counts in steps of 90 from north_west for corners of both sorts and from
    // west for sides, so a north side gets 90 and a south_east corner 180.
    core::RoomPlace place;
    const char* usual_line;
    const char* turned_line;
    int kind;
} shapes[] = {
    {{S::corner, T::north_west}, "corner 0", "corner 90", 1},
    {{S::corner, T::north_east}, "corner 90", "corner 180", 1},
    {{S::corner, T::south_east}, "corner 180", "corner 270", 1},
    {{S::corner, T::south_west}, "corner 270", "corner 0", 1},
    {{S::side, T::north}, "side 90", "side 270", 1},
    {{S::side, T::east}, "side 180", "side 0", 1},
    {{S::side, T::south}, "side 270", "side 90", 1},
    {{S::side, T::west}, "side 0", "side 180", 1},
    {{S::concave_corner, T::north_east}, "concave 90", "concave 90", 2},
    {{S::concave_corner, T::south_east}, "concave 180", "concave 180", 2},
    {{S::concave_corner, T::south_west}, "concave 270", "concave 270", 2},
    {{S::concave_corner, T::north_west}, "concave 0", "concave 0", 2},
    {{S::wonky1, T::none}, "wonky1", "wonky1", 3},
    {{S::wonky2, T::none}, "wonky2", "wonky2", 3},
};

// Places the piece on a fresh cell and returns the one line it wrote. No line or several give "?",
// which matches no expected text, so a piece that writes twice fails as well.
std::string written(const shared::RoomPiece<RoomPieces, Flags>& piece)
{
    Cell<> cell;
    piece.place_on(RoomPieces(), cell.run, 4, 4, 0);
    const Lines lines = cell.lines();
    return lines.size() == 1 ? lines[0] : "?";
}

// Looks each shape up in two tables, one from the kit as it is and one with extra turns. A turn is
// added modulo 360: the south_west corner goes from 270 + 90 to 0, the south side from 270 + 180
// to 90. Concave corners take neither turn.
TEST(RoomTable, EveryShapeItsPieceRotationAndFlags)
{
    shared::RoomPlacers<RoomPieces, Flags> turned_kit = kit;
    turned_kit.corner_turn = 90;
    turned_kit.side_turn = 180;
    const auto turned = shared::room_table(turned_kit);
    for (const auto& s : shapes) {
        const auto* piece = shared::find_room_piece(usual, s.place);
        // Stops the test here on a missing row, since the next lines read through the pointer.
        ASSERT_NE(piece, nullptr) << s.usual_line;
        EXPECT_EQ(written(*piece), s.usual_line);
        EXPECT_EQ(piece->flags.kind, s.kind) << s.usual_line;
        EXPECT_EQ(written(*shared::find_room_piece(turned, s.place)), s.turned_line);
    }
}

// Without a centre placer the table has no centre row and the search gives null. With one, an
// unlisted shape is still not found by find_room_piece, but room_piece_or_centre falls back to the
// centre.
TEST(RoomTable, TheCentreOnlyWithACentrePlacer)
{
    const core::RoomPlace centre_place{S::centre, T::none};
    const core::RoomPlace unlisted{S::unlisted, T::none};
    EXPECT_EQ(shared::find_room_piece(usual, centre_place), nullptr);
    EXPECT_EQ(shared::find_room_piece(usual, unlisted), nullptr);

    shared::RoomPlacers<RoomPieces, Flags> with_centre = kit;
    with_centre.centre = &RoomPieces::centre;
    const auto table = shared::room_table(with_centre);
    const auto* piece = shared::find_room_piece(table, centre_place);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(written(*piece), "centre");
    EXPECT_EQ(piece->flags.kind, 1);
    EXPECT_EQ(shared::find_room_piece(table, unlisted), nullptr);
    // Comparing addresses shows that the fallback is the table's own row and not a copy, so the
    // reference is good only as long as the table lives.
    EXPECT_EQ(&shared::room_piece_or_centre(table, unlisted), piece);
    EXPECT_EQ(written(shared::room_piece_or_centre(table, shapes[0].place)), "corner 0");
}

// The 4-way placer takes no rotation, so its mark has 0 although the piece says 90. Placing by
// kind draws nothing; the rolls belong to the placers or to the square's routine.
TEST(CorridorPiece, EachKindToItsPlacerWithTheRotationArgument)
{
    using K = core::CorridorKind;
    const struct {
        core::CorridorPiece piece;
        const char* placer;
        int r;
    } cases[] = {
        {{K::four_way, 90}, "4way", 0},      {{K::straight, 90}, "straight", 90}, {{K::corner, 180}, "corner", 180},
        {{K::three_way, 270}, "3way", 270}, {{K::end_cap, 0}, "cap", 0},
    };
    for (const auto& c : cases) {
        Cell<> cell;
        MarkingPieces().place_corridor_piece(cell.run, c.piece, 4, 5, 0);
        EXPECT_EQ(cell.lines(), Lines{ref(c.placer, "1", c.r, 2048, -2560, 0)}) << c.placer;
        EXPECT_EQ(cell.draws(), 0u);
    }
}

// Marking pieces that keep the base's corridor and room squares.
struct SquarePieces : MarkingPieces {
    // The flag becomes the answer of rugs_after_end_caps, so one type can play both sorts of
    // style.
    explicit SquarePieces(bool rugs_after_caps) : rugs_after_caps_(rugs_after_caps) {}
    void place_corridor(core::Run& run, int x, int y, int z) const override
    {
        // The qualified name calls the base's version directly. A plain call would be virtual and
        // come back here without end. The base still reaches the marking placers through its own
        // virtual calls.
        shared::Pieces::place_corridor(run, x, y, z);
    }
    void place_room(core::Run& run, int x, int y, int z) const override { shared::Pieces::place_room(run, x, y, z); }
    bool rugs_after_end_caps() const override { return rugs_after_caps_; }
    bool rugs_after_caps_;
};

TEST(CorridorSquare, ThePieceOfItsMaskThenTheRugRollNotAfterACapWhereTheStyleSaysSo)
{
    // A hall opens north and south, a cap only east. The two assertions make sure the masks really
    // give the kinds that the cases below depend on.
    const int hall = core::north | core::south, cap = core::east;
    ASSERT_NE(core::corridor_piece(hall).kind, core::CorridorKind::end_cap);
    ASSERT_EQ(core::corridor_piece(cap).kind, core::CorridorKind::end_cap);
    // In a corridor a draw of 9 lays the rug and 8 does not, while rug_roll by itself takes both.
    // Where the style wants no rug after a cap the script is empty: the draw is skipped, not made
    // and ignored.
    const struct {
        int mask;
        bool rugs_after_caps;
        std::vector<std::uint32_t> script;
        bool rug;
    } cases[] = {
        {hall, true, {9}, true},   {hall, true, {8}, false}, {hall, false, {9}, true},
        {cap, true, {9}, true},    {cap, false, {}, false},
    };
    for (const auto& c : cases) {
        Cell<> expected;
        // The expected piece is placed straight from the mask's table entry on a second cell, so
        // the case need not repeat its name and rotation. The rug line, if any, must come after
        // it.
        MarkingPieces().place_corridor_piece(expected.run, core::corridor_piece(c.mask), 4, 5, 0);
        Lines lines = expected.lines();
        if (c.rug)
            lines.push_back(ref("rug", "1", 0, 2048, -2560, 0));

        Cell<> cell;
        cell.script(c.script);
        cell.run.cell.layout.maze[4][5] = c.mask;
        SquarePieces(c.rugs_after_caps).place_corridor(cell.run, 4, 5, 0);
        EXPECT_EQ(cell.lines(), lines) << c.mask << " " << c.rugs_after_caps;
        // The script's length is the number of draws expected, 1 or 0, which tells a missed roll
        // from one that was never made.
        EXPECT_EQ(cell.draws(), c.script.size()) << c.mask << " " << c.rugs_after_caps;
    }
}

// The same square is tried as a door beside the room and as a plain square. Both paths must clear
// the rug mark, or a rug on one square would affect the next.
TEST(RoomSquare, ADoorGetsItsEntryAnyOtherSquareTheStylesStepsAndEachStartsWithoutARug)
{
    for (const bool is_door : {true, false}) {
        Cell<> cell;
        cell.script({});
        cell.room(4, 4);
        if (is_door)
            cell.door(4, 5);
        shared::pieces_state(cell.run).rug_placed = true; // left from an earlier square
        SquarePieces(true).place_room(cell.run, 4, 5, 0);
        // The door's rotation is taken from core::entry_rotation for this layout, so the test
        // checks that it is passed on, not how it is worked out.
        const Lines lines{is_door ? ref("entry", "1", core::entry_rotation(cell.run.cell.layout, 4, 5), 2048, -2560, 0)
                                  : ref("square", "1", 0, 2048, -2560, 0)};
        EXPECT_EQ(cell.lines(), lines) << is_door;
        EXPECT_FALSE(shared::pieces_state(cell.run).rug_placed) << is_door;
        EXPECT_EQ(cell.draws(), 0u) << is_door;
    }
}

} // namespace
