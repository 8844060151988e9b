/*
 * Forwards cells and rugs to hossel2, and writes chandeliers and tapestries itself as single lines
 * in the run's cell file, chosen by the run's random draws.
 */
#include "ravlin7_shared.h"

#include "core/local_offset.h"
#include "core/shapes.h"

namespace ravlin7 {

void build_cell(core::Run& run, int m_x, int m_y, const hossel2::Pieces& pieces)
{
    hossel2::build_linked_cell(run, m_x, m_y, pieces);
}

void place_rug(core::Run& run, int x, int y, int z)
{
    hossel2::lay_rug(run, x, y, z);
}

void place_chandelier(core::Run& run, int x, int y, int z, int height)
{
    if (run.no_clutter || link_squares(run).is_up(x, y))
        return;
    if (run.rnd(4) != 1)
        return;
    // Each jitter runs from -2 to 1. dy is drawn before dx, so swapping the two lines would change
    // the output for the same draws.
    const int dy = run.rnd(4) - 2;
    const int dx = run.rnd(4) - 2;
    const int rotation = run.rnd(360);
    run.cell_file.reference("light_com_chandelier_01", "1", {0, 0, rotation}, core::at(run, x, y, z, dx, dy, height));
}

namespace {

constexpr const char* tapestries[] = {"furn_com_tapestry_01", "furn_com_tapestry_02", "furn_com_tapestry_03",
                                      "furn_com_tapestry_05", "furn_com_tapestry_04", "furn_com_tapestry_04",
                                      "furn_com_tapestry_04"};

} // namespace

void place_com_tapestry(core::Run& run, int r, int x, int y, int z, int depth, int height)
{
    if (run.no_clutter)
        return;
    // Three of the seven entries name the same tapestry, which makes it the likeliest.
    const char* which_tapestry = tapestries[run.rnd(7)];
    int local[4] = {180, 0, depth, height};
    // RTRT rewrites local in place, so that it then holds the turned rotation and the world
    // position.
    core::RTRT(local, (r + 180) % 360, run.esp_grid(x), -run.esp_grid(y), run.esp_grid(z));
    run.cell_file.reference(which_tapestry, "1", {0, 0, local[0]}, {local[1], local[2], local[3]});
}

} // namespace ravlin7
