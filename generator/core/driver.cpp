#include "core/driver.h"

#include "common/output_file.h"
#include "common/seed_hold.h"
#include "common/text.h"
#include "core/file_identity.h"
#include "core/ini.h"
#include "core/names.h"
#include "core/run_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

namespace core {

namespace {

// The converter keeps 254 characters of a line; names and file names have
// room for 255.
constexpr std::size_t max_line_length = 254;
constexpr std::size_t max_name_length = 255;
constexpr long long level_limit = 99999999;

[[noreturn]] void options_value_failure(Run& run, const std::string& option)
{
    run.fail('"' + option + "\" option must be followed by a space and then by a positive integer\n");
}

std::string converter_line(const std::string& stem, const std::string& cell)
{
    return "ressly4 " + stem + "txt " + stem + "esp \"" + cell + "\"";
}

std::string joiner_line(const Run& run)
{
    return "mendle " + run.ini.out_list_file_name + " " + output_esp_name(run);
}

void check_combined_levels(Run& run)
{
    if (static_cast<long long>(run.options.lev_offset) + run.options.num_levels > level_limit)
        run.fail("combined number of levels and level offset exceeds 99999999\n");
}

// Every cell and level of the run in the order they are built and listed:
// the rows from the north, each row from the west, every level of a cell one
// after another; visit(m_x, m_y, level).
template <typename Visit>
void for_each_cell(const Run& run, Visit&& visit)
{
    const int n = run.options.dungeon_size;
    for (int m_y = 1 - n; m_y <= n - 1; ++m_y)
        for (int m_x = 1 - n; m_x <= n - 1; ++m_x)
            for (int level = 1; level <= run.options.num_levels; ++level)
                visit(m_x, m_y, level);
}

bool has_batch_metacharacter(std::string_view s)
{
    for (unsigned char c : s)
        if (c == ' ' || c == '"' || c < 32 || c == 127 || c == '&' || c == '|' || c == '<' ||
            c == '>' || c == '^' || c == '%')
            return true;
    return false;
}

// The names that go between the words of a batch file line or between
// double quotes.
void check_characters(Run& run)
{
    if (common::has_quote_or_control(run.options.base_cell_name))
        run.fail("error: the base cell name may not hold a double quote or a control character\n");
    if (run.options.base_file_name.empty() || has_batch_metacharacter(run.options.base_file_name))
        run.fail("error: the base outfile name may not be empty or hold a blank, a double quote, "
                 "a control character or any of & | < > ^ %\n");
    if (has_batch_metacharacter(run.ini.out_list_file_name))
        run.fail("error: the list file name may not hold a blank, a double quote, a control character "
                 "or any of & | < > ^ %\n");
}

// The widest reference line that places an id of an object list: "reference",
// the id in double quotes, the longest scale ("0.85"), a rotation of three
// numbers of up to four characters each, and a position of three numbers as
// wide as thirteen grid units with a sign (a cell spans the squares -1 to 11,
// with offsets inside a square).
std::size_t longest_list_line(const Run& run, std::size_t id_length)
{
    const std::size_t position_number = std::to_string(13 * run.settings.grid_unit).size() + 1;
    const std::size_t rotation = 3 * 4 + 4;
    const std::size_t position = 3 * position_number + 4;
    return std::string_view("reference \"\" ").size() + id_length + 4 + 1 + rotation + 1 + position;
}

// An id whose lines the converter would cut is refused with its list.
void check_ids(Run& run)
{
    for (const ObjectList& list : run.ini.lists)
        for (const std::string& id : list.ids)
            if (longest_list_line(run, id.size()) > max_line_length)
                run.fail("error: the id \"" + id + "\" of the list [" + list.name + "] is too long: the lines of "
                         "the cell text files must fit in " + std::to_string(max_line_length) + " characters\n");
}

// The run's longest cell name, file name and lines against what the
// converter reads and what names have room for.
void check_lengths(Run& run)
{
    // The longest cell name and stem of the run: most digits in the
    // coordinates and in the level number.
    const int corner = 1 - run.options.dungeon_size;
    const int last_level = run.options.num_levels;
    const std::string longest_name = cell_name(run, corner, corner, last_level);
    const std::string longest_stem = cell_stem(run, corner, corner, last_level);
    const std::size_t longest_converter_line = converter_line(longest_stem, longest_name).size();
    // Load doors only where a cell has a neighbour, level link doors only
    // with several levels.
    std::size_t door_overhead = 0;
    if (run.options.dungeon_size > 1)
        door_overhead = static_cast<std::size_t>(run.settings.longest_load_door_line_without_name);
    if (run.options.num_levels > 1)
        door_overhead =
            std::max(door_overhead, static_cast<std::size_t>(run.settings.longest_link_door_line_without_name));
    const std::size_t door_line = door_overhead == 0 ? 0 : door_overhead + longest_name.size();
    const std::size_t longest_file = std::max(longest_stem.size() + 3, run.options.base_file_name.size() + 4);
    if (longest_name.size() > max_name_length || longest_file > max_name_length ||
        longest_converter_line > max_line_length || door_line > max_line_length ||
        joiner_line(run).size() > max_line_length)
        run.fail("error: the base cell name or the base outfile name is too long: cell names, "
                 "file names and the lines of the batch and cell text files must fit in " +
                 std::to_string(max_line_length) + " characters\n");
    check_ids(run);
}

struct NamedFile {
    const char* what;
    const std::string* name;
};

// The clashes of check_file_names by the file each name leads to, so that
// another spelling (a folder part, "." or "..", letter case, a symbolic link,
// a hard link) of a file of the run is refused as well.
void check_file_places(Run& run, const NamedFile (&files)[3], const std::string& output_esp)
{
    const std::filesystem::path& dir = run.env.dir;
    const std::string seed_name = common::seed_file_name;
    const FilePlace output = file_place(dir, output_esp);
    const FilePlace seed = file_place(dir, seed_name);
    const FilePlace ini = file_place(dir, run.settings.ini_file);
    const FilePlace cell_folder = file_place(dir, cell_file_folder(run));
    auto is_cell_file = [&](const FilePlace& place) {
        return (common::iequals(common::folder_part(place.path), cell_folder.path) &&
                is_cell_file_leaf(run, common::leaf_part(place.path))) ||
               is_linked_cell_file(run, place, cell_folder.path);
    };
    FilePlace places[3];
    for (std::size_t i = 0; i < std::size(files); ++i)
        if (!files[i].name->empty())
            places[i] = file_place(dir, *files[i].name);
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const std::string& name = *files[i].name;
        if (name.empty())
            continue;
        const std::string named = "the " + std::string(files[i].what) + " name \"" + name + "\"";
        auto leads_to = [&](const std::string& other_what) {
            run.fail("error: " + named + " leads to the " + other_what + "\n");
        };
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (!files[j].name->empty() && same_file(places[i], places[j]))
                run.fail("error: " + named + " and the " + files[j].what + " name \"" + *files[j].name +
                         "\" lead to the same file\n");
        if (same_file(places[i], output))
            leads_to("output esp file");
        if (same_file(places[i], seed))
            leads_to("seed hold file");
        if (same_file(places[i], ini))
            leads_to("generator ini file");
        if (is_cell_file(places[i]))
            leads_to("file of a cell");
    }
    // The files the run writes besides its batch, list and cell files, or
    // reads: a cell file written over any of them would lose it.
    const struct {
        const char* what;
        const std::string& name;
        const FilePlace& place;
    } others[] = {{"output esp file", output_esp, output},
                  {"seed hold file", seed_name, seed},
                  {"generator ini file", run.settings.ini_file, ini}};
    for (const auto& other : others)
        if (is_cell_file(other.place))
            run.fail("error: the " + std::string(other.what) + " name \"" + other.name +
                     "\" leads to the file of a cell\n");
}

// The batch, list and include esp files must not overwrite each other, a
// cell file, the output esp file, the seed hold file or the ini file, and
// the output esp file must not be a cell esp file.
void check_file_names(Run& run)
{
    const std::string output_esp = output_esp_name(run);
    const NamedFile files[] = {{"batch file", &run.ini.out_bat_file_name},
                               {"list file", &run.ini.out_list_file_name},
                               {"include esp file", &run.ini.include_esp_file_name}};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const std::string& name = *files[i].name;
        if (name.empty())
            continue;
        auto clash = [&](const std::string& other_what) {
            run.fail("error: the " + std::string(files[i].what) + " name \"" + name +
                     "\" is also the name of the " + other_what + "\n");
        };
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (common::iequals(name, *files[j].name))
                clash(files[j].what);
        if (common::iequals(name, output_esp))
            clash("output esp file");
        if (common::iequals(name, common::seed_file_name))
            clash("seed hold file");
        if (common::iequals(name, run.settings.ini_file))
            clash("generator ini file");
        if (is_cell_file_name(run, name))
            clash("file of a cell");
    }
    // With the newer stems, a base outfile name such as "0000" makes the
    // output esp file the cell esp file of a cell.
    if (is_cell_file_name(run, output_esp))
        run.fail("error: the output esp file name \"" + output_esp + "\" is also the name of the file of a cell\n");
    check_file_places(run, files, output_esp);
}

// Refuses, before anything is written, the names that the batch file, the
// list file or the converter could not carry.
void check_names(Run& run)
{
    check_characters(run);
    check_lengths(run);
    check_file_names(run);
}

// Ends the run with a message of one line and the reason of an errno value,
// so that what shows the last line of the error stream shows both.
[[noreturn]] void fail_with_reason(Run& run, int error, const std::string& message)
{
    run.fail(message + ": " + std::strerror(error) + "\n");
}

// A text file written line by line with DOS line ends, under a temporary
// name; every write and the close are checked.
class TextOut {
public:
    TextOut(Run& run, std::string name) : run_(run), name_(std::move(name)) {}
    bool create() { return out_.create(run_.path(name_).string()) && out_.stream() != nullptr; }
    void line(std::string_view text, std::string_view failure_message)
    {
        std::FILE* f = out_.stream();
        if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fwrite("\r\n", 1, 2, f) != 2) {
            const int error = errno;
            run_.err() << failure_message;
            run_.fail("errno is: " + std::to_string(error) + "\n");
        }
    }
    // Closes the file and hands it, still under its temporary name, to the
    // run's finished files.
    void close(std::string_view what)
    {
        if (!out_.finish()) {
            const int error = errno;
            fail_with_reason(run_, error, "error writing " + std::string(what) + " \"" + name_ + "\"");
        }
        std::string temporary = out_.release_temporary();
        run_.finished.add(std::move(temporary), out_.target(), name_);
    }
    // Removes the file that stood under the name before.
    void remove_earlier(std::string_view what)
    {
        if (!out_.remove_earlier()) {
            const int error = errno;
            fail_with_reason(run_, error, "error removing the earlier " + std::string(what) + " \"" + name_ + "\"");
        }
    }

private:
    Run& run_;
    std::string name_;
    common::OutputFile out_;
};

} // namespace

std::string usage_text(const StyleSettings& s)
{
    if (!s.usage_text.empty())
        return s.usage_text;
    return s.banner + "\nUsage: " + s.program +
           " <base outfile name> <size> <base cell name> [-t] [-m] [-c] [-nt] [-l #] [-sl #]\n"
           "-t is no treasure, -m is no monsters, -c is no clutter (including lights), -nt is no "
           "twistyness, -l and a number specifies number of vertical levels, -sl and a number "
           "specifies the starting level.\n";
}

void parse_options(Run& run, const std::vector<std::string>& args)
{
    run.options.no_twisty = run.options.no_clutter = run.options.no_monsters = run.options.no_treasure = false;
    run.options.num_levels = 1;
    run.options.lev_offset = 0;
    for (std::size_t i = 4; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (common::iequals(a, "-t"))
            run.options.no_treasure = true;
        else if (common::iequals(a, "-m"))
            run.options.no_monsters = true;
        else if (common::iequals(a, "-c"))
            run.options.no_clutter = true;
        else if (common::iequals(a, "-nt"))
            run.options.no_twisty = true;
        else if (const bool levels = common::iequals(a, "-l"); levels || common::iequals(a, "-sl")) {
            const int value = i + 1 < args.size() ? common::atoi_saturating(args[++i]) : 0;
            if (value <= 0)
                options_value_failure(run, levels ? "-l" : "-sl");
            if (levels) {
                run.options.num_levels = value;
                if (value > run.settings.max_levels)
                    run.fail("too many levels.  " + std::to_string(run.settings.max_levels) +
                             " is the upper limit\n");
            } else {
                run.options.lev_offset = value - 1;
            }
            check_combined_levels(run);
        } else {
            run.fail("bad command line switch \"" + a + "\"\n");
        }
    }
}

void write_bat_file(Run& run)
{
    TextOut bat(run, run.ini.out_bat_file_name);
    if (!bat.create())
        run.fail("error creating bat file \"" + run.ini.out_bat_file_name + "\"\n");
    TextOut list(run, run.ini.out_list_file_name);
    if (!list.create())
        run.fail("error creating list file \"" + run.ini.out_list_file_name + "\"\n");
    if (!run.ini.include_esp_file_name.empty())
        list.line(run.ini.include_esp_file_name, "error writing first line to list file\n");

    for_each_cell(run, [&](int m_x, int m_y, int level) {
        const std::string stem = cell_stem(run, m_x, m_y, level);
        bat.line(converter_line(stem, cell_name(run, m_x, m_y, level)), "error writing line to bat file\n");
        list.line(stem + "esp", "error writing line to list file\n");
    });
    bat.line(joiner_line(run), run.settings.joiner_line_error);
    if (run.ini.del_files) {
        for_each_cell(run, [&](int m_x, int m_y, int level) {
            const std::string stem = cell_stem(run, m_x, m_y, level);
            bat.line("del " + stem + "txt", "error writing line to bat file\n");
            bat.line("del " + stem + "esp", "error writing line to bat file\n");
        });
    }
    list.close("list file");
    bat.close("bat file");

    // Every file of the run is complete. The earlier batch file goes first,
    // so that a run killed while its files appear leaves no batch file that
    // joins cells of two runs; then the cells, the list file and the batch
    // file appear under their names, in that order.
    bat.remove_earlier("bat file");
    if (!run.finished.rename_all()) {
        const int error = errno;
        fail_with_reason(run, error, "error putting the finished file \"" + run.finished.failed_name() + "\" in place");
    }
}

int generator_main(const Style& style, const std::vector<std::string>& args, Environment env)
{
    if (args.empty())
        return 20;
    Run run(style, std::move(env));
    try {
        if (args.size() < 4)
            run.fail(usage_text(run.settings));
        run.options.base_file_name = args[1];
        run.options.dungeon_size = common::atoi_saturating(args[2]);
        if (run.options.dungeon_size < 1 || run.options.dungeon_size > 99)
            run.fail("Error.  dungeon size must be 1-99 inclusive\n");
        run.options.base_cell_name = args[3];
        parse_options(run, args);
        FolderLock lock;
        if (!lock.take(run.env.dir))
            run.fail("error: another generator run is working in this folder\n");
        // Cell files in a folder of their own: that folder is the run's too.
        FolderLock cell_lock;
        const std::filesystem::path cell_folder = run.path(cell_file_folder(run));
        if (!is_same_folder(run.env.dir, cell_folder) && !cell_lock.take(cell_folder))
            run.fail("error: another generator run is working in the folder of the cell files \"" +
                     cell_file_folder(run) + "\"\n");
        if (run.options.lev_offset > 0 && run.options.num_levels == 1)
            run.options.base_cell_name = args[3] + ", Level " + std::to_string(run.options.lev_offset + 1);
        if (parse_ini(run) != IniFile::read)
            run.err() << run.settings.ini_error_warning;
        fill_defaults(run);
        check_names(run);
        check_output_files(run);
        if (lock.held())
            clear_leftovers(run.env.dir);
        if (cell_lock.held())
            clear_leftovers(cell_folder);

        const std::uint32_t hold = common::read_seed_hold(run.path(common::seed_file_name), run.err());
        run.byte_source = common::seed_family(run.settings.random, run.env.clock(), hold);
        run.random = std::make_unique<common::Random>(*run.byte_source);

        for_each_cell(run, [&](int m_x, int m_y, int level) {
            run.cell.level = level;
            style.build_cell(run, m_x, m_y);
        });

        write_bat_file(run);
        common::write_seed_hold(run.path(common::seed_file_name), common::next_seed_hold(run.settings.random, *run.byte_source),
                        run.err());
        return 0;
    } catch (const RunFailure& failure) {
        return failure.status;
    }
}

int generator_program(const Style& style, int argc, char** argv)
{
    std::vector<std::string> args(argv, argv + argc);
    Environment env;
    env.dir = ".";
    env.clock = [] { return static_cast<std::uint32_t>(std::time(nullptr)); };
    env.out = &std::cout;
    env.err = &std::cerr;
    std::ios::sync_with_stdio(false);
    const int status = generator_main(style, args, env);
    std::cout.flush();
    std::cerr.flush();
    return status;
}

} // namespace core
