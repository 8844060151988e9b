// The squares of the level links on a drawn square of the grid, which live
// for the whole run.
#pragma once

namespace core {

// new_dx, new_dy: the down link square of the level being built, (-1, -1)
// when its draw was dropped; last_dx, last_dy: the up link square, the down
// link square of the level above. They change only with several levels and
// carry over from one cell to the next: a cell's first level compares its
// draw with the square drawn last for the cell before (0 before the first).
struct LinkSquares {
    int new_dx = 0, new_dy = 0;
    int last_dx = 0, last_dy = 0;

    // The square as the values stand, whatever the level.
    bool holds_up(int x, int y) const { return x == last_dx && y == last_dy; }
    bool holds_down(int x, int y) const { return x == new_dx && y == new_dy; }
    bool holds(int x, int y) const { return holds_up(x, y) || holds_down(x, y); }
};

} // namespace core
