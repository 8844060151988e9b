// The cell builder of the styles whose level links stand on a side of the
// cell: exits with load doors, level link sides, the layout, the pieces and
// the level link lines, in that order.
#pragma once

#include <string>

namespace core {

struct Run;

// What the cell builder asks of a style.
class SideLinkedPieces {
public:
    virtual ~SideLinkedPieces() = default;
    virtual void place_cap(Run& run, int r, int x, int y, int z) const = 0;
    virtual void place_load_doorjam(Run& run, int r, int x, int y, int z) const = 0;
    virtual void place_load_door(Run& run, int r, int x, int y, int z, int m_x, int m_y) const = 0;
    virtual void place_corridor(Run& run, int x, int y, int z) const = 0;
    virtual void place_room(Run& run, int x, int y, int z) const = 0;
    // The stairs and door down to `destination` on side 1 to 4.
    virtual void write_down_link(Run& run, int side, const std::string& destination) const = 0;
    // The door up to `destination` on side 1 to 4.
    virtual void write_up_link(Run& run, int side, const std::string& destination) const = 0;
};

void build_side_linked_cell(Run& run, int m_x, int m_y, const SideLinkedPieces& pieces);

// Draws the sides of the cell's level links (with several levels only):
// last_nesw takes new_nesw, new_nesw is drawn on every level but the last,
// and off the centre row and column the down link is kept 1 time in 3.
void draw_level_link_sides(Run& run, int m_x, int m_y);

// The layout of one cell with side-based level links (rooms, growth, sweep,
// exit stubs, level link squares, doors, pruning); down_side and up_side are
// the sides of the cell's down and up links, 0 for none.
void lay_out_side_linked_cell(Run& run, int down_side, int up_side);

} // namespace core
