// A sarnow1 run for calling placers directly: known object lists, a scripted
// byte source, a maze grid filled by hand, and the lines written.
#pragma once

#include "pieces.h"
#include "sarnow1_style.h"
#include "style_test/placer.h"

#include <gtest/gtest.h>

namespace pieces_test {

using style_test::Draws;
using style_test::Lines;
using style_test::ref;
using style_test::triple;

struct Cell : style_test::PlacerCell<sarnow1::Sarnow1Style> {
    Cell()
        : PlacerCell("Hall", style_test::standard_lists({{"desk", {"desk_a", "desk_b"}},
                                                         {"drawers", {"drawers_a", "drawers_b"}}}))
    {
    }

    // Several levels, building cell.level, with the level link squares.
    void levels(int num, int cur, int up_x, int up_y, int down_x, int down_y)
    {
        run.options.num_levels = num;
        run.cell.level = cur;
        core::LinkSquares& s = run.link_squares;
        s.last_dx = up_x;
        s.last_dy = up_y;
        s.new_dx = down_x;
        s.new_dy = down_y;
    }
};

} // namespace pieces_test
