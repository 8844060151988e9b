// A style of a chosen grid unit that builds no cells of its own, and a
// scripted run of it for calling the shared placers directly.
#pragma once

#include "core/assembly.h"

#include "core/run.h"
#include "core/style.h"
#include "style_test/placer.h"

#include <gtest/gtest.h>

namespace shared_test {

using style_test::Draws;
using style_test::Lines;
using style_test::ref;
using style_test::triple;

template <int GridUnit>
struct UnitStyle final : core::Style {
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
        static constexpr core::PlacerFunctions none{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        static const core::FunctionPieces pieces(none);
        return pieces;
    }
};

// A square placer that counts its calls.
struct CountingPlacer {
    static inline int calls = 0;
    static void place(core::Run&, int, int, int) { ++calls; }
};

// A scripted run of dungeon size 3 on a grid of GridUnit game units.
template <int GridUnit = 512>
struct Cell : style_test::Cell {
    Cell() : style_test::Cell(style) {}
    static inline UnitStyle<GridUnit> style;
};

} // namespace shared_test
