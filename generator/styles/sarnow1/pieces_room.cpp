// Dwemer hall pieces of the room squares, with their slates, machines and
// tables, and the crate heaps that stand on room squares.

#include "pieces.h"

#include "core/run.h"
#include "sarnow1_style.h"

#include <string>

namespace sarnow1 {

namespace {

constexpr const char* hall_floor = "in_dwe_hall00_exp";
constexpr const char* hall_wall = "in_dwe_hall_wall00_exp";

void place_floor(core::Run& run, int x, int y, int z)
{
    place_local(run, hall_floor, "1", {0, 0, 0, 0}, 0, x, y, z);
}

// A slate on the wall that the turn names, 1 in 2 unless -c.
void slate_roll(core::Run& run, int t, int x, int y, int z)
{
    if (!run.no_clutter && run.rnd(2) != 0)
        place_dwe_slate(run, t, x, y, z);
}

// A machine against the wall of a room side, chosen by rnd(3).
void place_machine(core::Run& run, int t, int x, int y, int z)
{
    switch (run.rnd(3)) {
    case 0: {
        const int lx = run.rnd(31) - 271;
        place_local(run, "furn_dwrv_dynamo", "1", {270, lx, 336, 44}, t, x, y, z);
        break;
    }
    case 1: {
        const int lx = run.rnd(255) - 127;
        place_local(run, "furn_dwrv_steam_00", "1", {270, lx, 400, 128}, t, x, y, z);
        break;
    }
    default:
        place_local(run, "furn_dwrv_tranny00", "1", {90, 32, 400, 80}, t, x, y, z);
        place_local(run, "furn_dwrv_tranny01", "1", {90, -64, 400, 16}, t, x, y, z);
        break;
    }
}

constexpr const char* heap_candles[] = {"light_com_candle_04", "light_com_candle_06", "light_com_candle_07",
                                        "light_com_candle_11", "light_com_candle_13"};

// What may lie on a heap's crate, chosen by rnd(4). An object from a list
// draws its jitter (y, then x), its rotation, then its id; the candle draws
// its id first.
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

void place_on_crate(core::Run& run, const OnCrate& what, int wx, int wy, int wz)
{
    std::string id;
    if (what.list == nullptr)
        id = heap_candles[run.rnd(5)];
    int dx = 0, dy = 0;
    if (what.jitter) {
        dy = run.rnd(10) - 5;
        dx = run.rnd(10) - 5;
    }
    const int rotation = run.rnd(360);
    if (what.list != nullptr)
        id = run.pick(what.list);
    run.cell_file.reference(id, what.scale, {0, 0, rotation}, {wx + dx, wy + dy, wz + what.dz});
}

} // namespace

void place_dwe_slate(core::Run& run, int t, int x, int y, int z)
{
    if (run.no_clutter)
        return;
    const int n = run.rnd(12);
    const std::string id = std::string("in_dwe_slate") + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
    place_local(run, id.c_str(), "1", {90, 0, 480, 1024}, t, x, y, z);
}

void place_room_entry(core::Run& run, int r, int x, int y, int z)
{
    place_floor(run, x, y, z);
    place_local(run, "in_dwe_hall_enter_00", "1", {180, 0, 512, 0}, r + 270, x, y, z);
    slate_roll(run, r + 270, x, y, z);
    enqueue_pillars(run, x, y);
}

void place_room_corner(core::Run& run, int r, int x, int y, int z)
{
    place_floor(run, x, y, z);
    place_local(run, hall_wall, "1", {90, 0, 512, 0}, r, x, y, z);
    place_local(run, hall_wall, "1", {0, -512, 0, 0}, r, x, y, z);
    slate_roll(run, r + 270, x, y, z);
    slate_roll(run, r, x, y, z);
    enqueue_pillars(run, x, y);
}

void place_room_concave_corner(core::Run& run, int /*r*/, int x, int y, int z)
{
    place_floor(run, x, y, z);
}

void place_room_side(core::Run& run, int r, int x, int y, int z)
{
    place_floor(run, x, y, z);
    place_local(run, hall_wall, "1", {90, 0, 512, 0}, r + 270, x, y, z);
    slate_roll(run, r + 270, x, y, z);
    if (!run.no_clutter && run.rnd(3) == 1)
        place_machine(run, r + 270, x, y, z);
    enqueue_pillars(run, x, y);
}

void place_room_center(core::Run& run, int x, int y, int z)
{
    place_local(run, hall_floor, "1", {90 * run.rnd(4), 0, 0, 0}, 0, x, y, z);
    enqueue_pillars(run, x, y);
    if (run.no_clutter || run.rnd(3) != 1)
        return;
    const char* which_table = run.rnd(2) == 0 ? "furn_dwrv_table00" : "furn_dwrv_table10";
    const int rotation = run.rnd(9) + 86;
    const int lx = -510 - run.rnd(5);
    const int t = 90 * run.rnd(4);
    place_local(run, which_table, "1", {rotation, lx, 336, 29}, t, x, y, z);
}

void place_room_wonky1(core::Run& run, int x, int y, int z)
{
    place_floor(run, x, y, z);
    enqueue_pillars(run, x, y);
}

void place_room_wonky2(core::Run& run, int x, int y, int z)
{
    place_room_wonky1(run, x, y, z);
}

void clutter_mass(core::Run& run, int wx, int wy, int wz)
{
    if (run.no_treasure)
        return;
    const int dy = run.rnd(20) - 10;
    const int dx = run.rnd(20) - 10;
    const int rotation = run.rnd(360);
    const std::string& id = run.pick("crate");
    run.cell_file.reference(id, "1", {0, 0, rotation}, {wx + dx, wy + dy, wz + 32});
    if (run.rnd(3) == 2)
        place_on_crate(run, on_crate[run.rnd(4)], wx, wy, wz);
}

} // namespace sarnow1
