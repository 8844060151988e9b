/*
 * Hangs at most one lamp in a corridor corner: a coin roll decides, then a lamp table row and a
 * corner table row combine with the caller's place into offset, height and turn.
 */
#include "styles_shared/corner_lamp.h"

#include "core/run.h"
#include "core/shapes.h"

namespace shared {

namespace {

struct Lamp {
    const char* id;
    int h; // extra height
};
constexpr Lamp lamps[] = {
    {"light_de_lamp_01_177", 0}, {"light_de_lamp_06_256", 8}, {"light_de_lamp_02_blue_128", 3},
    {"light_de_lamp_03_256", 5}, {"light_de_lamp_04_128", 6},
};

// Per rotation row: dx = x_side * inset + x_step * rnd(4), and the same for dy.
struct Toward {
    int x_side, x_step, y_side, y_step;
};
// With inset 76, row 90 gives dx = 76 - rnd(4), 73 to 76, and dy 76 to 79.
constexpr Toward corners[] = {
    {-1, -1, 1, 1},   // 0
    {1, -1, 1, 1},    // 90
    {1, 1, -1, -1},   // 180
    {-1, -1, -1, -1}, // 270
};

} // namespace

void corner_lamp(core::Run& run, const CornerLampPlace& place, int r, int x, int y, int z)
{
    // The roll stands first so that it is drawn even under no_clutter.
    if (run.rnd(2) != 0 || run.options.no_clutter)
        return;
    const Lamp& lamp = lamps[run.rnd(5)];
    const int rotation = (run.rnd(place.turn_draw) + place.turn_from) % 360;
    const Toward& c = corners[core::turn_row(r)];
    const int dx = c.x_side * place.inset + c.x_step * run.rnd(4);
    const int dy = c.y_side * place.inset + c.y_step * run.rnd(4);
    run.cell.file.reference(lamp.id, "1", {0, 0, rotation}, core::at(run, x, y, z, dx, dy, place.height + lamp.h));
}

} // namespace shared
