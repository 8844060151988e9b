// A style of a chosen grid unit that builds no cells of its own, pieces that
// mark where each placer was called, and a scripted run for calling the
// shared placers directly.
#pragma once

#include "core/assembly.h"
#include "core/run.h"
#include "core/shapes.h"
#include "core/style.h"
#include "style_test/placer.h"
#include "styles_shared/pieces.h"

#include <gtest/gtest.h>

namespace shared_test {

using style_test::Draws;
using style_test::Lines;
using style_test::ref;
using style_test::triple;

// Writes a reference line of id, turned r, at the grid square.
inline void mark(core::Run& run, const char* id, int r, int x, int y, int z)
{
    run.cell.file.reference(id, "1", {0, 0, r}, core::at(run, x, y, z));
}

// Pieces whose every placer marks its call with its own name ("4way",
// "straight", ..., "monster", "rug", "jamb", "door", "entry", "square") and its rotation
// argument (0 where it takes none).
struct MarkingPieces : shared::Pieces {
    void place_4way(core::Run& run, int x, int y, int z) const override { mark(run, "4way", 0, x, y, z); }
    void place_straight(core::Run& run, int r, int x, int y, int z) const override
    {
        mark(run, "straight", r, x, y, z);
    }
    void place_corner(core::Run& run, int r, int x, int y, int z) const override { mark(run, "corner", r, x, y, z); }
    void place_3way(core::Run& run, int r, int x, int y, int z) const override { mark(run, "3way", r, x, y, z); }
    void place_cap(core::Run& run, int r, int x, int y, int z) const override { mark(run, "cap", r, x, y, z); }
    void place_monster(core::Run& run, int x, int y, int z) const override { mark(run, "monster", 0, x, y, z); }
    void place_rug(core::Run& run, int x, int y, int z) const override { mark(run, "rug", 0, x, y, z); }
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override { mark(run, "jamb", r, x, y, z); }
    void place_door(core::Run& run, int r, int x, int y, int z) const override { mark(run, "door", r, x, y, z); }
    void place_load_doorjam(core::Run& run, int r, int x, int y, int z) const override
    {
        mark(run, "load_jamb", r, x, y, z);
    }
    void place_load_door(core::Run& run, int r, int x, int y, int z, int, int) const override
    {
        mark(run, "load_door", r, x, y, z);
    }
    void place_corridor(core::Run& run, int x, int y, int z) const override { mark(run, "corridor", 0, x, y, z); }
    void place_room(core::Run& run, int x, int y, int z) const override { mark(run, "room", 0, x, y, z); }
    void place_room_entry(core::Run& run, int r, int x, int y, int z) const override
    {
        mark(run, "entry", r, x, y, z);
    }
    void place_room_square(core::Run& run, int x, int y, int z) const override { mark(run, "square", 0, x, y, z); }
};

template <int GridUnit>
struct UnitStyle final : core::Style {
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<shared::PiecesState>(); }
    const core::StyleSettings& settings() const override
    {
        static const core::StyleSettings s{
            .program = "unitgen",
            .banner = "Unit by Ferrow",
            .ini_file = "unit.ini",
            .lists = {{"[leveled_creature]", "parse_monsters", "", {}},
                      {"[crate]", "parse_crate", "", {}},
                      {"[bag]", "parse_bag", "", {}},
                      {"[small_chest]", "parse_small_chest", "", {}}},
            .default_bat_file = "try.bat",
            .default_list_file = "list.txt",
            .random = common::RandomFamily::thrash_generator,
            .stems = core::StemForm::newer,
            .max_levels = 1000,
            .grid_unit = GridUnit,
            .room_rule = core::RoomRule::free,
            .pruning_draw = 5,
            .ini_error_warning = "",
            .joiner_line_error = "",
            .longest_load_door_line_without_name = 0,
            .longest_link_door_line_without_name = 0,
        };
        return s;
    }
    // The shared placers are called directly: no cell is ever built.
    const core::CellPlan& plan() const override
    {
        static const core::CellPlan plan{core::turned_exits, core::ExitPieces::cap_always, core::LinkKind::side,
                                         core::LinkDraw::before_layout};
        return plan;
    }
    const core::CellPieces& pieces() const override
    {
        static const MarkingPieces pieces;
        return pieces;
    }
};

// A scripted run of dungeon size 3 on a grid of GridUnit game units.
template <int GridUnit = 512>
struct Cell : style_test::Cell {
    Cell() : style_test::Cell(style) {}
    static inline UnitStyle<GridUnit> style;
};

} // namespace shared_test
