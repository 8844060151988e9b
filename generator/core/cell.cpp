/*
 * Opens and closes the text file of one cell level and tells which sides have a neighbour.
 * begin_cell comes before any placement; end_cell hands the finished file to run.finished.
 */
#include "core/cell.h"

#include "core/names.h"
#include "core/run.h"

namespace core {

void begin_cell(Run& run, int m_x, int m_y)
{
    const std::string file = cell_stem(run, m_x, m_y, run.cell.level) + "txt";
    if (!run.cell.file.create(run.path(file), file))
        run.fail(std::string(run.cells_built == 0 ? "fopen" : "freopen") +
                 ": error creating output text file " + file + "\n");
    ++run.cells_built;
    run.cell.file.reference("northmarker", "1", {0, 0, 0}, {0, 0, 0});
    run.cell.file.line("");
}

bool neighbour_exists(const Run& run, int exit, int m_x, int m_y)
{
    // Coordinates run from 1 - n to n - 1: with n = 2, m_y = -1 has no north neighbour.
    const int n = run.options.dungeon_size;
    switch (exit) {
    case 0: return m_y > 1 - n;
    case 1: return m_x < n - 1;
    case 2: return m_y < n - 1;
    default: return m_x > 1 - n;
    }
}

void end_cell(Run& run)
{
    if (!run.cell.file.close_into(run.finished))
        run.fail("error writing output text file " + run.cell.file.file().filename().string() + "\n");
}

} // namespace core
