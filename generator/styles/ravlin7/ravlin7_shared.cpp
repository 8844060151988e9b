#include "ravlin7_shared.h"

#include "core/local_offset.h"
#include "core/shapes.h"

namespace ravlin7 {

void place_rug(core::Run& run, int x, int y, int z)
{
    hossel2::lay_rug(run, x, y, z);
}

void place_chandelier(core::Run& run, int x, int y, int z, int height)
{
    if (run.no_clutter || run.link_squares.holds_up(x, y))
        return;
    if (run.rnd(4) != 1)
        return;
    const int dy = run.rnd(4) - 2;
    const int dx = run.rnd(4) - 2;
    const int rotation = run.rnd(360);
    run.cell_file.reference("light_com_chandelier_01", "1", {0, 0, rotation}, core::at(run, x, y, z, dx, dy, height));
}

namespace {

struct Lamp {
    const char* id;
    int h; // extra height
};
constexpr Lamp lamps[] = {
    {"light_de_lamp_01_177", 0}, {"light_de_lamp_06_256", 8}, {"light_de_lamp_02_blue_128", 3},
    {"light_de_lamp_03_256", 5}, {"light_de_lamp_04_128", 6},
};

// Lamp offset per rotation row: dx = x0 + sx * rnd(4), dy = y0 + sy * rnd(4).
struct LampOffset {
    int x0, sx, y0, sy;
};
constexpr LampOffset lamp_offsets[] = {
    {-76, -1, 76, 1},   // 0
    {76, -1, 76, 1},    // 90
    {76, 1, -76, -1},   // 180
    {-76, -1, -76, -1}, // 270
};

constexpr const char* tapestries[] = {"furn_com_tapestry_01", "furn_com_tapestry_02", "furn_com_tapestry_03",
                                      "furn_com_tapestry_05", "furn_com_tapestry_04", "furn_com_tapestry_04",
                                      "furn_com_tapestry_04"};

} // namespace

void corner_lamp(core::Run& run, int r, int x, int y, int z)
{
    int use_light = run.rnd(2);
    if (run.no_clutter)
        use_light = 1;
    if (use_light != 0)
        return;
    const Lamp& lamp = lamps[run.rnd(5)];
    const int light_rot = run.rnd(4) + 43;
    const LampOffset& o = lamp_offsets[core::turn_row(r)];
    const int dx = o.x0 + o.sx * run.rnd(4);
    const int dy = o.y0 + o.sy * run.rnd(4);
    run.cell_file.reference(lamp.id, "1", {0, 0, light_rot}, core::at(run, x, y, z, dx, dy, lamp.h));
}

void place_com_tapestry(core::Run& run, int r, int x, int y, int z, int depth, int height)
{
    if (run.no_clutter)
        return;
    const char* which_tapestry = tapestries[run.rnd(7)];
    int local[4] = {180, 0, depth, height};
    core::RTRT(local, (r + 180) % 360, run.esp_grid(x), -run.esp_grid(y), run.esp_grid(z));
    run.cell_file.reference(which_tapestry, "1", {0, 0, local[0]}, {local[1], local[2], local[3]});
}

} // namespace ravlin7
