// The room routine of the stronghold pieces over a kit of marked objects:
// where each shape's objects stand, and the rolls after them in order.

#include "fixture.h"

#include "core/shapes.h"
#include "styles_shared/stronghold_pieces.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace shared_test;

namespace {

using Object = shared::stronghold::RoomObject;

// Every object at the local offset {30, 10, 20, 5}.
constexpr shared::Local local{30, 10, 20, 5};
constexpr Object entry[] = {{"entry", local}};
// The family object gets its full id from family_id, so "corner_" with a draw of 1 becomes
// corner_1. The kept pillar holds its own rotation of 30 at every turn, though its position still
// turns with the piece.
constexpr Object corner[] = {{"corner_", local, Object::turned, Object::family}, {"pillar", local, Object::kept}};
constexpr Object side[] = {{"side", local}};
constexpr Object concave_corner[] = {{"concave", local}};
constexpr Object wonky[] = {{"wonky", local}};
constexpr Object centre[] = {{"centre", local}};

// Makes one draw of 2, the first in the corner case's ranges, ahead of the wall and rug rolls.
shared::stronghold::PieceId family_id(core::Run& run, const char* piece)
{
    return {piece, std::to_string(run.rnd(2))};
}

constexpr shared::stronghold::RoomKit kit{entry, corner, side, concave_corner, wonky, centre, true, family_id};

// Pieces that mark each call with a line on the square.
class MarkedPieces final : public shared::stronghold::Pieces {
public:
    MarkedPieces() : Pieces(kit) {}
    // The corridor placers and the load door write nothing, as the cases place rooms only. A call
    // to one of them would not show in the lines.
    void place_4way(core::Run&, int, int, int) const override {}
    void place_straight(core::Run&, int, int, int, int) const override {}
    void place_corner(core::Run&, int, int, int, int) const override {}
    void place_3way(core::Run&, int, int, int, int) const override {}
    void place_cap(core::Run&, int, int, int, int) const override {}
    void place_load_door(core::Run&, int, int, int, int, int, int) const override {}
    void place_rug(core::Run& run, int x, int y, int z) const override { mark(run, "rug", 0, x, y, z); }
    void place_tapestry(core::Run& run, int r, int x, int y, int z) const override
    {
        mark(run, "tapestry", r, x, y, z);
    }
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override { mark(run, "jamb", r, x, y, z); }
    void place_door(core::Run& run, int r, int x, int y, int z) const override { mark(run, "door", r, x, y, z); }
    void finish_room_corner(core::Run& run, int r, int x, int y, int z) const override
    {
        // Marks the corner's last step, so the lines show that it comes after the tapestries and
        // the rug.
        mark(run, "corner_done", r, x, y, z);
    }

private:
    static void mark(core::Run& run, const char* id, int r, int x, int y, int z)
    {
        // Marks stand at the square's own point without an offset, which sets them apart from the
        // kit's objects at the turned local offset.
        run.cell.file.reference(id, "1", {0, 0, r}, core::at(run, x, y, z));
    }
};

// Each case scripts the draws and compares the lines, the ranges asked for and what is left of the
// script. The ranges matter because a missed roll leaves no line: in the corner case the wall
// draws 5 and 4 hang one tapestry, and only the second range of 10 shows that the other wall was
// tried.
TEST(StrongholdRoom, EachShapesObjectsTurnedByItsRotationThenItsRolls)
{
    // Square (5, 5) at (2560, -2560); the room door (4, 3) at (2048, -1536).
    // The offset turned by 0: (10, 20); by 90: (20, -10); by 180: (-10, -20).
    const struct {
        const char* what;
        // In the corner case 30 + 180 = 210 is the turned rotation, and the offset (-10, -20)
        // takes (2560, -2560) to (2550, -2580).
        int flags; // room_flags of (5, 5); 0: the room door
        style_test::Draws values, ranges;
        Lines lines;
    } cases[] = {
        {"entry of a north door, r 90: jamb, door, rug roll", 0, {1, 0}, {3, 10},
         {ref("entry", "1", 120, 2068, -1546, 5), ref("jamb", "1", 90, 2048, -1536, 0),
          ref("door", "1", 90, 2048, -1536, 0)}},
        {"south-east corner, r 180: family id, kept pillar, two walls, rug, last step", 193, {1, 5, 4, 8, 1, 1},
         {2, 10, 10, 10, 4, 5},
         {ref("corner_1", "1", 210, 2550, -2580, 5), ref("pillar", "1", 30, 2550, -2580, 5),
          ref("tapestry", "1", 270, 2560, -2560, 0), ref("rug", "1", 0, 2560, -2560, 0),
          ref("corner_done", "1", 180, 2560, -2560, 0)}},
        {"east side, r 180: one wall", 199, {5, 0, 1, 1}, {10, 10, 4, 5},
         {ref("side", "1", 210, 2550, -2580, 5), ref("tapestry", "1", 270, 2560, -2560, 0)}},
        {"north-east concave corner, r 90", 223, {9, 1, 1}, {10, 4, 5},
         {ref("concave", "1", 120, 2580, -2570, 5), ref("rug", "1", 0, 2560, -2560, 0)}},
        {"wonky 119, r 0: no crate draw", 119, {0, 1}, {10, 5}, {ref("wonky", "1", 30, 2570, -2540, 5)}},
        {"wonky 221, r 90", 221, {0, 1}, {10, 5}, {ref("wonky", "1", 120, 2580, -2570, 5)}},
        {"centre, not turned", 255, {0, 1, 1}, {10, 4, 5}, {ref("centre", "1", 30, 2570, -2540, 5)}},
    };
    const MarkedPieces pieces;
    for (const auto& c : cases) {
        Cell<> cell;
        int x = 5, y = 5;
        if (c.flags == 0) {
            cell.room(3, 3);
            // Moves x and y to the door as well, so that place_room below works on the door and
            // not on (5, 5).
            cell.door(x = 4, y = 3);
        } else {
            style_test::set_flags(cell.run.cell.layout, c.flags);
        }
        cell.script(c.values);
        pieces.place_room(cell.run, x, y, 0);
        EXPECT_EQ(cell.lines(), c.lines) << c.what;
        EXPECT_EQ(cell.ranges, c.ranges) << c.what;
        // Values left over would mean that a roll was skipped.
        EXPECT_EQ(cell.left(), 0u) << c.what;
    }
}

// A piece id joins its parts in order up to 63 bytes; longer parts are
// refused rather than cut, and empty parts add nothing.
TEST(PieceId, JoinsItsPartsUpToItsRoomAndRefusesMore)
{
    using shared::stronghold::PieceId;
    const std::string longest(63, 'x');
    const std::string sixty(60, 'x');
    // Kept in a named string because the cases hold only views; a view of a temporary sum would
    // dangle.
    const std::string sixty_abc = sixty + "abc";
    // The second case mixes an empty text with a default view, whose data pointer is null. The
    // last one, 60 + 3 = 63 bytes, fills the id exactly over two parts.
    const struct {
        std::initializer_list<std::string_view> parts;
        std::string_view id;
    } cases[] = {
        {{"in_", "strongruin2", "_", "corr2_01"}, "in_strongruin2_corr2_01"},
        {{"", "side", std::string_view{}}, "side"},
        {{}, ""},
        {{longest}, longest},
        {{sixty, "abc"}, sixty_abc},
    };
    for (const auto& c : cases) {
        const PieceId id(c.parts);
        EXPECT_EQ(id.view(), c.id);
        EXPECT_EQ(std::string_view(id.c_str()), c.id) << "c_str ends where the id ends";
    }
    // The limit holds for the sum of the parts, 63 + 1, and for a single part of 64.
    EXPECT_THROW(PieceId({longest, "y"}), std::length_error);
    EXPECT_THROW(PieceId({std::string(64, 'x')}), std::length_error);
}

} // namespace
