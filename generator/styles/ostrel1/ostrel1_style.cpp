/*
 * Holds the constant data that Ostrel1Style hands to the generator. settings() and pieces() build
 * their objects on the first call and return the same ones afterwards. trapdoors and plan are
 * namespace constants initialized in the order written, so plan has to stay below trapdoors.
 */
#include "ostrel1_style.h"

#include "core/run.h"

namespace ostrel1 {

const core::StyleSettings& settings()
{
    static const core::StyleSettings s = shared::stronghold::settings_with_defaults({
        .program = "ostrel1",
        .banner = "Ostrel by Ferrow",
        .ini_file = "ostrel.ini",
        .grid_unit = shared::chandelier::grid_unit,
        .pruning_draw = 5,
        // The west or east load door:
        // tel_door_ref "In_MH_door_02" 1 <0 0 270> <2944 -1344 0> <0 0 90> <-256 -1280 0> ""
        .longest_load_door_line_without_name = 82,
        // An up trapdoor on square (9, 9) arriving turned by 270:
        // tel_door_ref "Ex_MH_sewer_trapdoor_01" 1 <0 180 0> <2304 -2304 128> <0 0 270> <2304 -2304 0> ""
        .longest_link_door_line_without_name = 95,
    });
    return s;
}

// Up comes first, 128 above the floor, then down, 128 below it.
const core::Trapdoors trapdoors{
    {"Ex_MH_sewer_trapdoor_01", "1", {0, 180, 0}, false, 128, 0},
    {"Ex_MH_sewer_trapdoor_01", "1", {0, 0, 0}, false, -128, 0},
};

const core::CellPlan plan = shared::stronghold::cell_plan(trapdoors);

const Ostrel1Pieces& pieces()
{
    static const Ostrel1Pieces p;
    return p;
}

} // namespace ostrel1
