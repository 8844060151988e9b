/*
 * Furnishes the rooms of a style from the object tables in its kit. The layout flags around a
 * square give its shape and rotation, the objects of that shape are turned and written, and the
 * rolls then add a crate or a monster, not both. Options and link squares can veto these
 * additions. The draws run in a fixed order, so moving a roll changes what a given random sequence
 * produces afterwards.
 */
#include "styles_shared/stronghold_pieces.h"

#include "core/names.h"
#include "core/shapes.h"
#include "styles_shared/furnishing.h"
#include "styles_shared/monsters.h"
#include "styles_shared/room_pieces.h"
#include "styles_shared/rugs.h"

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace shared::stronghold {

PieceId::PieceId(std::initializer_list<std::string_view> parts)
{
    for (std::string_view part : parts) {
        // size_ never exceeds room, so the subtraction cannot wrap, as adding the sizes might.
        if (part.size() > room - size_)
            throw std::length_error("piece id longer than its room");
        // An empty view may have no data at all, which memcpy must not see.
        if (!part.empty())
            std::memcpy(text_ + size_, part.data(), part.size());
        size_ += part.size();
    }
    // A text of exactly room characters is accepted, so text_ needs one more byte for this
    // terminator.
    text_[size_] = '\0';
}

core::StyleSettings settings_with_defaults(const Program& p)
{
    const std::string& ini_file = p.ini_file;
    // Designated initialisers must keep the order in which StyleSettings declares its members.
    return core::StyleSettings{
        .program = p.program,
        .banner = p.banner,
        .ini_file = ini_file,
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n",
                 {"in_tomb_skele_lev+0", "in_tomb_bone_lev+0", "in_tomb_all_lev+0"}},
                {"[crate]", "parse_crate", "memory failure in parse_crate\n", {"crate_01_random_pos"}},
                {"[bag]", "parse_bag", "memory failure in parse_bag\n", {"com_sack_02_pos"}},
                {"[small_chest]", "parse_small_chest", "memory failure in parse_small_chest\n",
                 {"chest_small_02_misc01"}},
            },
        .default_bat_file = "run_it.bat",
        .default_list_file = "list.txt",
        .random = common::RandomFamily::thrash_generator,
        .stems = core::StemForm::newer,
        .max_levels = 1000,
        .grid_unit = p.grid_unit,
        .room_rule = core::RoomRule::free,
        .pruning_draw = p.pruning_draw,
        .ini_error_warning = "nonfatal warning: error parsing " + ini_file + " file\n",
        .joiner_line_error = "error writing last mendle to bat file\n",
        .longest_load_door_line_without_name = p.longest_load_door_line_without_name,
        .longest_link_door_line_without_name = p.longest_link_door_line_without_name,
    };
}

void Pieces::place_room_square(core::Run& run, int x, int y, int z) const
{
    RoomSquare square{x, y, z, false, false, 1, 0};
    const core::RoomPlace place = core::room_place(core::room_flags(run.cell.layout, x, y));
    const int r = room_rotation(place.toward);
    switch (place.shape) {
    case core::RoomShape::corner: place_room_corner(run, r, x, y, 0); break;
    case core::RoomShape::side: place_room_side(run, r, x, y, 0); break;
    case core::RoomShape::concave_corner: place_room_piece(run, kit_.concave_corner, r, x, y, 0); break;
    // Both wonky shapes share one object list, turned by 0 or 90, and ignore the rotation r.
    case core::RoomShape::wonky1:
    case core::RoomShape::wonky2:
        place_room_piece(run, kit_.wonky, place.shape == core::RoomShape::wonky1 ? 0 : 90, x, y, z);
        square.NO_clutter = true;
        break;
    case core::RoomShape::centre:
    case core::RoomShape::unlisted:
        place_room_piece(run, kit_.centre, 0, x, y, z);
        square.did_room_center = true;
        break;
    }

    if (core::is_down_link_square(run, x, y))
        square.NO_clutter = true;

    // 0 means a crate, one time in four; 1 stands for none. A NO_clutter square makes no draw
    // here.
    square.put_crate = square.NO_clutter ? 1 : run.rnd(4);
    // Overrides the value after the draw, so no_treasure leaves the random sequence as it was.
    if (run.options.no_treasure)
        square.put_crate = 1;
    // 0 means a monster, one time in five. Drawn even where the result is overruled below.
    square.put_monster = run.rnd(5);
    // These two tests do not look at the level.
    if (run.link_squares.holds(x, y)) {
        // Just a value other than 0, which rules the monster out.
        square.put_monster = 4;
        if (!crates_on_link_squares())
            square.put_crate = 1;
    }

    // The crate goes first and cancels the monster, so the two never share a square through these
    // rolls.
    if (square.put_crate == 0) {
        square.put_monster = 4;
        place_crate(run, x, y, z);
    }
    if (square.put_monster == 0)
        place_monster(run, x, y, z);
    // Runs last, so it receives the final outcome of the rolls and the centre and clutter flags.
    finish_room_square(run, square);
}

void Pieces::place_monster(core::Run& run, int x, int y, int z) const
{
    stronghold::place_stronghold_monster(run, x, y, z);
}

void Pieces::tapestry_rolls(core::Run& run, TapestryOdds odds, std::initializer_list<int> turns, int r, int x, int y,
                            int z) const
{
    // One draw per listed turn, whether or not the last one hung anything. With a draw of 10 and
    // above at 7, 8 and 9 pass, two in ten. The turn wraps: r = 270 with turn 180 gives 90.
    for (int turn : turns)
        if (run.rnd(odds.draw) > odds.above)
            place_tapestry(run, (r + turn) % 360, x, y, z);
}

void Pieces::place_room_entry(core::Run& run, int r, int x, int y, int z) const
{
    place_objects(run, kit_.entry, r, x, y, z);
    // Jamb, door roll and rug roll happen in here, so finish_room_door comes after all of them.
    place_doorway(run, r, x, y, z);
    finish_room_door(run, x, y, z);
}

void Pieces::place_room_corner(core::Run& run, int r, int x, int y, int z) const
{
    place_objects(run, kit_.corner, r, x, y, z);
    // A corner offers two walls, at r + 90 and r + 180. Without corner_tapestries neither draw is
    // made.
    if (kit_.corner_tapestries)
        tapestry_rolls(run, corner_odds, {90, 180}, r, x, y, z);
    rug_roll(run, x, y, z);
    finish_room_corner(run, r, x, y, z);
}

void Pieces::place_room_side(core::Run& run, int r, int x, int y, int z) const
{
    place_objects(run, kit_.side, r, x, y, z);
    // A side has one wall to roll for; it uses the corner odds but does not look at
    // corner_tapestries.
    tapestry_rolls(run, corner_odds, {90}, r, x, y, z);
    rug_roll(run, x, y, z);
}

void Pieces::place_room_piece(core::Run& run, RoomObjects objects, int r, int x, int y, int z) const
{
    place_objects(run, objects, r, x, y, z);
    rug_roll(run, x, y, z);
}

void Pieces::place_objects(core::Run& run, RoomObjects objects, int r, int x, int y, int z) const
{
    for (const RoomObject& object : objects) {
        // The local offset is passed by value, so the kit's table stays unturned for the next
        // square.
        const Placed at = turn_local(run, object.local, r, x, y, z);
        const PieceId id = object.kind == RoomObject::family ? kit_.family_id(run, object.id) : PieceId{object.id};
        // A kept object moves with the piece but is written with its own rotation: local 90 at r =
        // 180 gives 90, where others get 270.
        const core::Triple rot = object.rotation == RoomObject::kept ? core::Triple{0, 0, object.local[0]} : at.rot;
        run.cell.file.reference(id.view(), "1", rot, at.pos);
    }
}

void place_stronghold_monster(core::Run& run, int x, int y, int z)
{
    if (!monster_allowed(run, x, y))
        return;
    // Also needed for callers such as monster_roll, which do not test link squares themselves.
    if (core::is_link_square(run, x, y))
        return;
    // 16 above the level of -128 on which crates and rugs lie.
    place_creature(run, x, y, z, {0, 0, -112});
}

void place_crate(core::Run& run, int x, int y, int z)
{
    // The crate and what lies on it stand 128 below the square.
    shared::place_crate(run, core::at(run, x, y, z, 0, 0, -128));
}

// The result tells whether a rug was laid; rug_placed is not set here. Both refusals come before
// any draw.
bool lay_rug(core::Run& run, int x, int y, int z)
{
    if (run.options.no_clutter)
        return false;
    if (core::is_down_link_square(run, x, y))
        return false;
    return place_little_rug(run, x, y, z, -128);
}

} // namespace shared::stronghold
