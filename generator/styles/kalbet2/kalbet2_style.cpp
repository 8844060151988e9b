#include "kalbet2_style.h"

#include "pieces.h"

namespace kalbet2 {

const core::StyleSettings& settings()
{
    static const core::StyleSettings s{
        .program = "kalbet2",
        .banner = "Kalbet by Ferrow",
        .ini_file = "kalbet.ini",
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n", {"in_dwe_all_lev+0"}},
                {"[desk]", "parse_desk", "memory failure in parse_desk\n", {"dwrv_desk00"}},
                {"[cabinet]", "parse_cabinet", "memory failure in parse_cabinet\n", {"dwrv_cabinet10"}},
                {"[closet]", "parse_closet", "memory failure in parse_closet\n", {"dwrv_closet00"}},
            },
        .default_bat_file = "try.bat",
        .default_list_file = "list.txt",
        .random = common::RandomFamily::rand_generator,
        .stems = core::StemForm::older,
        .max_levels = 99999999,
        .grid_unit = 384,
        .room_rule = core::RoomRule::free,
        .pruning_draw = 6,
        .ini_error_warning = "warning: error parsing kalbet.ini file\n",
        .joiner_line_error = "error writing mendle line to bat file\n",
        // The west load door:
        // tel_door_ref "door_dwrv_load00" 1 <0 0 270> <-576 -1920 -32> <0 0 270> <4224 -1920 -48> ""
        .longest_load_door_line_without_name = 90,
        // A down link trapdoor on square (9, 9) turned to 315, arriving at 270:
        // tel_door_ref "door_dwrv_loaddown00" 0.7 <0 0 315> <3456 -3456 -117> <0 0 270> <3456 -3456 0> ""
        .longest_link_door_line_without_name = 95,
    };
    return s;
}

Kalbet2State& state(core::Run& run)
{
    return run.state<Kalbet2State>();
}

// Both trapdoors are one piece, turned to 45 + 90 * rnd(4) after the draw of
// the arrival; the up one hangs upside down under the ceiling.
const core::Trapdoors trapdoors{
    {"door_dwrv_loaddown00", "1", {0, 180, 45}, true, 130, 0},
    {"door_dwrv_loaddown00", "0.7", {0, 0, 45}, true, -117, 0},
};

const core::CellPlan plan{core::turned_exits, core::ExitPieces::straight_or_cap, core::LinkKind::square,
                          core::LinkDraw::before_layout, &trapdoors};

const Kalbet2Pieces& pieces()
{
    static const Kalbet2Pieces pieces;
    return pieces;
}

} // namespace kalbet2
