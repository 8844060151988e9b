// Opening and closing the cell text file of one cell.
#pragma once

namespace core {

struct Run;

// Creates the cell text file of (m_x, m_y) on run.cell.level and writes the
// north marker and its empty line; ends the run when the file cannot be
// created.
void begin_cell(Run& run, int m_x, int m_y);

// Writes and closes the cell text file; ends the run when that fails.
void end_cell(Run& run);

// Whether the cell behind exit 0 north, 1 east, 2 south or 3 west of cell
// (m_x, m_y) lies in the dungeon (same level).
bool neighbour_exists(const Run& run, int exit, int m_x, int m_y);

} // namespace core
