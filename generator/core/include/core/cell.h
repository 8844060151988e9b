// Opening and closing the cell text file of one cell.
#pragma once

namespace core {

struct Run;

// Creates the cell text file of (m_x, m_y) on run.cur_level and writes the
// north marker and its empty line; ends the run when the file cannot be
// created.
void begin_cell(Run& run, int m_x, int m_y);

// Writes and closes the cell text file; ends the run when that fails.
void end_cell(Run& run);

} // namespace core
