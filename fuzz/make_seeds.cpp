// Writes the fuzz targets' seed inputs into the folder given, one folder a
// target: files of small real runs of vorrin4, hossel2 and the converter,
// and a few written here.
#include "fuzz_support.h"

#include "core/driver.h"
#include "hossel2_style.h"
#include "plugin/converter.h"
#include "vorrin4_style.h"

#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Set once by main before the first call of seed, which builds each path under it.
fs::path out_root;

void seed(const std::string& target, const std::string& name, std::string_view bytes)
{
    fs::create_directories(out_root / target);
    fuzz::write_file(out_root / target / name, bytes);
}

// A generator run in a fresh scratch folder; the folder's files after it.
std::map<std::string, std::string> generate(const core::Style& style, const std::string& ini,
                                             const std::vector<std::string>& args)
{
    // The name of the ini file comes from the style, so the generator finds it in its run folder.
    const auto& dir = fuzz::scratch();
    fuzz::write_file(dir / style.settings().ini_file, ini);
    std::ostringstream sink;
    core::Environment env;
    env.dir = dir;
    // A fixed clock, and no seed hold file written here, keep the random start the same from one
    // run to the next.
    env.clock = [] { return fuzz::fixed_clock; };
    env.out = &sink;
    env.err = &sink;
    // The messages collected in sink are shown only when the run fails; a failure ends the
    // program, so no seed is taken from a partial run.
    if (core::generator_main(style, args, env) != 0) {
        std::cerr << "make_seeds: a generator run failed:\n" << sink.str();
        std::exit(1);
    }
    return fuzz::snapshot(dir);
}

// Runs the converter on one cell text and returns the bytes of the esp file it leaves.
std::string convert(const std::string& cell_text, const std::string& cell_name)
{
    const auto& dir = fuzz::scratch();
    fuzz::write_file(dir / "cell.txt", cell_text);
    plugin::ProgramEnv env;
    env.dir = dir;
    env.clock = [] { return fuzz::fixed_clock; };
    env.out = fuzz::null_stream();
    env.err = fuzz::null_stream();
    if (plugin::ressly4_main({"ressly4", "cell.txt", "cell.esp", cell_name}, env) != 0) {
        std::cerr << "make_seeds: a conversion failed\n";
        std::exit(1);
    }
    return fuzz::read_file(dir / "cell.esp");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_seeds FOLDER\n";
        return 1;
    }
    out_root = argv[1];

    // The generator writes the batch file but does not run it, so the cell text files are still
    // there for the snapshot.
    const std::string vorrin_ini = "[files]\r\nout_bat_file try.bat\r\nout_list_file list.txt\r\ndelete_temps\r\n\r\n"
                                   "[leveled_creature]\r\nin_lev_daedra\r\nancestor_ghost\r\n\r\n"
                                   "[crate]\r\ncom_crate_01\r\n\r\n[bag]\r\ncom_sack_01\r\n\r\n"
                                   "[small_chest]\r\nchest_small_01\r\n";
    const std::string hossel_ini = "[files]\r\nout_bat_file run_it.bat\r\nout_list_file list.txt\r\n"
                                   "include_esp_file base.esp\r\n\r\n[leveled_creature]\r\nin_lev_daedra\r\n";
    seed("ini_vorrin4", "shipped.ini", "[files]\r\nout_bat_file try.bat\r\nout_list_file list.txt\r\n");
    seed("ini_vorrin4", "lists.ini", vorrin_ini);
    seed("ini_hossel2", "shipped.ini", "[files]\r\nout_bat_file run_it.bat\r\nout_list_file list.txt\r\n");
    seed("ini_hossel2", "lists.ini", hossel_ini);

    // Cell text files, a batch file and cell esp files of real runs.
    const auto vorrin = generate(vorrin4::Vorrin4Style{}, vorrin_ini, {"vorrin4", "dun", "2", "Ruin", "-l", "2"});
    const auto hossel = generate(hossel2::Hossel2Style{}, hossel_ini, {"hossel2", "dun", "1", "Hold"});
    // Size 2 gives coordinates -1 to 1, so nine cells of two levels each; this is the first one
    // built, (-1, -1) at level 1. A name the run did not write makes at() throw.
    seed("cell_text", "vorrin4_corner.txt", vorrin.at("dunn01_n01_00000001.txt"));
    seed("cell_text", "vorrin4_middle.txt", vorrin.at("dun000_000_00000002.txt"));
    seed("cell_text", "hossel2.txt", hossel.at("0000.txt"));
    seed("cell_text", "kinds.txt",
         "reference \"northmarker\" 1.0 <0, 0, 0> <0, 0, 0>\r\n\r\n"
         "npc_ref \"fargoth\" 1.0 <0, 0, 90> <10, -20, 30>\r\n"
         "creature_ref \"rat\" 0.5 <0, 0, 0> <1, 2, 3>\r\n"
         "tel_door_ref \"in_door\" 1 <0, 0, 180> <0, 0, 0> <0, 0, 0> <512, 0, 0> \"Ruin, (1, 0)\"\r\n");
    // The key must stay the out_bat_file name of vorrin_ini.
    seed("batch_file", "vorrin4.bat", vorrin.at("try.bat"));
    seed("batch_file", "commands.bat",
         "cd sub\r\npath=\r\ndel b.esp\r\nmendle list.txt dun.esp\r\ncd \"\"\r\nressly4 a.txt a.esp \"Ruin, (0, 0)\"\r\n");

    const std::string first = convert(vorrin.at("dunn01_n01_00000001.txt"), "Ruin, Level 1, (-1, -1)");
    const std::string second = convert(hossel.at("0000.txt"), "Hold, (0, 0)");
    // The target splits at "\n--esp--\n", so the list's last line has no line end, and first and
    // second become 0.esp and 1.esp. Listing 0.esp twice has its records copied twice.
    seed("list_file", "two.txt", "0.esp\r\n1.esp\r\n0.esp\n--esp--\n" + first + "\n--esp--\n" + second);

    for (const auto& [name, bytes] :
         std::map<std::string, std::string>{{"four", "\x01\x02\x03\x04"}, {"three", "\x01\x02\x03"},
                                             {"empty", ""}, {"six", "\xff\xfe\xfd\xfc\x00\x01"}})
        seed("seed_hold", name, bytes);

    // The first line is the value to write, and its first byte picks the place: '/' is 47, so with
    // three sections 47 % 4 = 3 falls back to "settings", and 47 / 7 % 10 = 6 picks inifile, a key
    // that section lacks.
    seed("profile_file", "quellart.ini",
         "/home/user/dungeons/\n[settings]\r\nflagT=1\r\nflagM=0\r\nShowBatchProcesses=2\r\n"
         "DefaultDir=/home/user/\r\nNumberOfCells=4\r\n\r\n[Daedric ruins]\r\nprogram=vorrin4\r\n"
         "inifile=vorrin.ini\r\n\r\n; a comment\r\n[Strongholds]\r\nprogram = hossel2\r\ninifile=\"hossel.ini\"\r\n");
    // Here '7' is 55: with one section and one key both picks fall past the end, so DefaultDir
    // goes into a new [settings] section.
    seed("profile_file", "no_settings.ini", "7\n[Old Mournhold halls]\nprogram=ostrel1\n");
    return 0;
}
