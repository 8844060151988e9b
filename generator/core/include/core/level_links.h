// Level links between the levels of a cell. On a side: stairs and doors at
// the side new_nesw names, arriving on the level below at the side of its
// last_nesw (the squares are laid with the layout). On a drawn square of the
// grid: a trapdoor down to the level below on the level's down link square,
// and one up on the square the level above drew for its own down link; the
// squares live for the whole run.
#pragma once

#include "core/cell_text.h"
#include "core/layout.h"
#include "core/link_squares.h"

#include <vector>

namespace core {

struct Run;

// Draws the sides of the cell's level links (called with several levels
// only): last_nesw takes new_nesw, new_nesw is drawn on every level but the
// last, and off the centre row and column the down link is kept 1 time in 3.
void draw_level_link_sides(Run& run, int m_x, int m_y);

// The up link square of the level being built (there is none on the first
// level), its down link square (none on the last level), and either.
bool is_up_link_square(const Run& run, int x, int y);
bool is_down_link_square(const Run& run, int x, int y);
bool is_link_square(const Run& run, int x, int y);

// The level's link squares (called with several levels only): the down link
// square becomes the up link square, and a fresh down link square is drawn,
// never on the up link square; off the centre cell it is dropped 2 times in 3.
void draw_link_squares(Run& run, int m_x, int m_y);

// The squares the sweep must join to the maze: the inner squares of the exit
// stubs and the level's link squares. A trapdoor on a square left solid
// would stand in the rock, and a player coming through the trapdoor of the
// other level would arrive in nothing.
std::vector<Square> link_targets(const Run& run);

// One more object of a level link, at a height above the link square.
struct LinkPiece {
    const char* id;
    const char* scale;
    Triple rot;
    int z;
    bool clutter = false; // left out under -c
};

// The trapdoor of one direction: written at height z, arriving at arrival_z
// on the same square of the other level, turned by 90 * rnd(4). With
// drawn_turn its own rotation's third value gets 90 * rnd(4) more, drawn
// after the arrival's turn.
struct Trapdoor {
    const char* id;
    const char* scale;
    Triple rot;
    bool drawn_turn;
    int z;
    int arrival_z;
    std::vector<LinkPiece> before = {}; // written before the arrival's draw
    std::vector<LinkPiece> after = {};  // written after the trapdoor
};

struct Trapdoors {
    Trapdoor up, down;
};

// The trapdoors of the level being built: the up link, then the down link.
void write_trapdoors(Run& run, int m_x, int m_y, const Trapdoors& trapdoors);

} // namespace core
