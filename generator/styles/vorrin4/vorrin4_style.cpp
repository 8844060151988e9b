#include "vorrin4_style.h"

#include "core/cell.h"
#include "core/run.h"

namespace vorrin4 {

const core::StyleSettings& settings()
{
    static const core::StyleSettings s{
        .program = "vorrin4",
        .banner = "Vorrin by Ferrow",
        .ini_file = "vorrin.ini",
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n",
                 {"in_dae_all_lev+0", "in_dae_all_lev+0", "in_dae_all_lev+2", "in_dae_all_lev-2",
                  "in_dae_all_lev+0", "in_dae_clanfear_lev+0"}},
                {"[crate]", "parse_crate", "memory failure in parse_crate\n", {"crate_01_random_pos"}},
                {"[bag]", "parse_bag", "memory failure in parse_bag\n", {"com_sack_02_pos"}},
                {"[small_chest]", "parse_small_chest", "memory failure in parse_small_chest\n",
                 {"chest_small_02_misc01"}},
            },
        .default_bat_file = "try.bat",
        .default_list_file = "list.txt",
        .random = core::RandomFamily::rand_generator,
        .stems = core::StemForm::older,
        .max_levels = 99999999,
        .grid_unit = 512,
        .ini_error_warning = "warning: error parsing vorrin.ini file\n",
        .joiner_line_error = "error writing last mendle to bat file\n",
        // The west load door:
        // tel_door_ref "ex_dae_door_load_oval" 1 <0 0 270> <-800 -2560 0> <0 0 270> <5632 -2560 128> ""
        .longest_door_line_without_name = 93,
    };
    return s;
}

void Vorrin4Style::build_cell(core::Run& run, int m_x, int m_y) const
{
    core::begin_cell(run, m_x, m_y);
    core::end_cell(run);
}

} // namespace vorrin4
