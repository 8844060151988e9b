// The styles built on the stronghold pieces (hossel2, ravlin7, ostrel1,
// penwick1): the settings with their default object lists, the pieces
// interface they share, the room square placer with each style's room
// pieces given as data, the crate, the monster placer and the rug. A style
// plugs its own pieces in by deriving from Pieces.
#pragma once

#include "core/assembly.h"
#include "core/run.h"
#include "core/style.h"
#include "styles_shared/pieces.h"
#include "styles_shared/turned.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace shared::stronghold {

// What the settings of the stronghold styles differ in.
struct Program {
    std::string program, banner, ini_file;
    int grid_unit;
    int pruning_draw;
    int longest_load_door_line_without_name;
    int longest_link_door_line_without_name;
};

// Settings of a program with the stronghold defaults: the newer family (thrash
// generator, newer stems, -l up to 1000, the "nonfatal warning" line), the
// five ini sections with the stronghold object lists, "run_it.bat" and
// "list.txt", rooms placed freely.
core::StyleSettings settings_with_defaults(const Program& p);

// The cell plan of the stronghold styles: a straight piece along its exit's
// axis or an end cap, and the style's trapdoors on a square drawn before the
// layout.
constexpr core::CellPlan cell_plan(const core::Trapdoors& trapdoors)
{
    return {core::axis_exits, core::ExitPieces::straight_or_cap, core::LinkKind::square,
            core::LinkDraw::before_layout, &trapdoors};
}

// What the room square placer decided, for a style's last step on the square.
struct RoomSquare {
    int x, y, z;
    bool NO_clutter;      // no crate here (wonky square, down link square)
    bool did_room_center; // the square got the room centre piece
    int put_crate;        // 0: a crate was placed
    int put_monster;      // 0: a monster was rolled for
};

// One object of a room piece at a local offset turned by the square's
// rotation argument r. A kept object keeps its own rotation however r turns
// its place (the pillars); a family object's id names a piece of the style's
// family, drawn afresh (RoomKit::family_id).
struct RoomObject {
    enum Rotation { turned, kept };
    enum Id { plain, family };
    const char* id;
    Local local;
    Rotation rotation = turned;
    Id kind = plain;
};
using RoomObjects = std::span<const RoomObject>;

// A piece id joined from parts and held in place. Family ids are built for
// most squares, and one on the heap cost more than writing its line; parts
// longer than the room together throw std::length_error.
class PieceId {
public:
    PieceId(std::initializer_list<std::string_view> parts);
    std::string_view view() const { return {text_, size_}; }
    const char* c_str() const { return text_; }

private:
    static constexpr std::size_t room = 63;
    char text_[room + 1];
    std::size_t size_ = 0;
};

// A style's room pieces: the objects of each room shape, written in order.
// The entry turns with the room door, corners, sides and concave corners
// with where the room's outside lies (shared::room_rotation), the wonky
// shape by 0 for room_flags 119 and by 90 for 221; the centre is not turned.
struct RoomKit {
    RoomObjects entry, corner, side, concave_corner, wonky, centre;
    bool corner_tapestries = true; // the two walls of a room corner may hold one
    PieceId (*family_id)(core::Run& run, const char* piece) = nullptr;
};

// The odds of a tapestry roll: rnd(draw) greater than above.
struct TapestryOdds {
    int draw, above;
};
inline constexpr TapestryOdds hall_odds{2, 0};    // halls and end caps
inline constexpr TapestryOdds corner_odds{10, 4}; // corners and room sides

// The pieces of a stronghold style. The core's cell builder calls the exit
// placers, the corridor placer and the room placer; place_corridor and
// place_room call the other placers.
class Pieces : public shared::Pieces {
public:
    explicit Pieces(const RoomKit& kit) : kit_(kit) {}

    void place_rug(core::Run& run, int x, int y, int z) const override = 0;
    // A tapestry on the wall that r names.
    virtual void place_tapestry(core::Run& run, int r, int x, int y, int z) const = 0;
    // One leveled creature (stronghold::place_stronghold_monster).
    void place_monster(core::Run& run, int x, int y, int z) const override;

    // Doors of the exits toward an existing neighbour cell; the doorjamb is
    // the one of the room doors.
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override = 0;
    void place_load_doorjam(core::Run& run, int r, int x, int y, int z) const final
    {
        place_doorjam(run, r, x, y, z);
    }
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override = 0;
    // The door of a room entry.
    void place_door(core::Run& run, int r, int x, int y, int z) const override = 0;

    // A room door square: the kit's entry and the doorway, then
    // finish_room_door.
    void place_room_entry(core::Run& run, int r, int x, int y, int z) const final;
    // Any other room square: the piece by room_flags, then the crate and
    // monster rolls and the style's last step.
    void place_room_square(core::Run& run, int x, int y, int z) const final;
    // After a room door's entry piece; nothing by default.
    virtual void finish_room_door(core::Run&, int /*x*/, int /*y*/, int /*z*/) const {}
    // After a room corner's rug roll; nothing by default.
    virtual void finish_room_corner(core::Run&, int /*r*/, int /*x*/, int /*y*/, int /*z*/) const {}
    // After the monster step of a room square; nothing by default.
    virtual void finish_room_square(core::Run&, const RoomSquare&) const {}
    // Whether a level link square may still hold a crate (all but penwick1).
    virtual bool crates_on_link_squares() const { return true; }

    // One roll a wall, in the order given: the tapestry on the wall
    // (r + turn) mod 360 of each turn that the roll grants.
    void tapestry_rolls(core::Run& run, TapestryOdds odds, std::initializer_list<int> turns, int r, int x, int y,
                        int z) const;

private:
    // The room pieces of the kit; each ends with the rug roll.
    void place_room_corner(core::Run& run, int r, int x, int y, int z) const;
    void place_room_side(core::Run& run, int r, int x, int y, int z) const;
    void place_room_piece(core::Run& run, RoomObjects objects, int r, int x, int y, int z) const;
    void place_objects(core::Run& run, RoomObjects objects, int r, int x, int y, int z) const;

    const RoomKit& kit_;
};

// One leveled creature at (0, 0, -112); nothing under -m, outside squares 1
// to 9, or on a level link square of the level being built.
void place_stronghold_monster(core::Run& run, int x, int y, int z);
// A crate at (jitter, jitter, -96) and, 1 in 3, one object on top.
void place_crate(core::Run& run, int x, int y, int z);
// The rug: nothing under -c or on the level's down link square; true when
// it was written.
bool lay_rug(core::Run& run, int x, int y, int z);

} // namespace shared::stronghold
