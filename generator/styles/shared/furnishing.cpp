/*
 * Writes a crate near a base point and, one time in three, an object on top; both start from the
 * unshifted base, so the crate's jitter does not move what lies on it.
 */
#include "styles_shared/furnishing.h"

#include "core/run.h"

#include <string>

namespace shared {

namespace {

constexpr const char* crate_candles[] = {"light_com_candle_04", "light_com_candle_06", "light_com_candle_07",
                                         "light_com_candle_11", "light_com_candle_13"};

struct OnCrate {
    const char* list; // nullptr: a candle
    const char* scale;
    bool jitter;
    int dz;
};
constexpr OnCrate on_crate[] = {
    {"crate", "1", true, 96},
    {"small_chest", "0.8", false, 68},
    {nullptr, "0.8", false, 81},
    {"bag", "0.8", true, 82},
};

} // namespace

void place_on_crate(core::Run& run, core::Triple base)
{
    const OnCrate& what = on_crate[run.rnd(4)];
    std::string id;
    // The candle's id is drawn before the rotation, a list id after it; merging the two branches
    // would reorder the draws.
    if (what.list == nullptr)
        id = crate_candles[run.rnd(5)];
    int dx = 0, dy = 0;
    if (what.jitter) {
        dy = run.rnd(10) - 5;
        dx = run.rnd(10) - 5;
    }
    const int rotation = run.rnd(360);
    if (what.list != nullptr)
        id = run.pick(what.list);
    run.cell.file.reference(id, what.scale, {0, 0, rotation}, {base.x + dx, base.y + dy, base.z + what.dz});
}

void place_crate(core::Run& run, core::Triple base)
{
    // Separate statements fix the draw order, which C++ leaves open among function arguments; each
    // shift is -10 to 9.
    const int dy = run.rnd(20) - 10;
    const int dx = run.rnd(20) - 10;
    const int rotation = run.rnd(360);
    const std::string& id = run.pick("crate");
    run.cell.file.reference(id, "1", {0, 0, rotation}, {base.x + dx, base.y + dy, base.z + 32});
    if (run.rnd(3) == 2)
        place_on_crate(run, base);
}

} // namespace shared
