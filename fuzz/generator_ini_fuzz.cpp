// A generator over its ini file, one style per build of this file (the
// style's header and class come from the build). Each input is the ini file
// of a run "dun <size> Ruin -l <levels>" (a size of 1 to 5 and 1 or 2
// levels, both taken from the input's bytes) at a fixed clock and seed hold
// value, in the scratch folder where an earlier complete run of the same
// size with the default names stands. A refused or failed run leaves the
// folder as it was. An accepted run leaves the ini file as it was, rewrites
// the seed hold file, writes the cell text files, the batch file and the
// list file the ini file names, and leaves every other file as it was: the
// batch file's converter lines name the cell text files, each of which the
// converter takes; the list file names their esp files in the same order,
// after the include esp file; and without an include file the joiner joins
// them into one esp file with a cell each.
#include "fuzz_support.h"

#include FUZZ_STYLE_HEADER

#include "batchrun/batchrun.h"
#include "core/driver.h"
#include "core/ini.h"
#include "core/run.h"
#include "plugin/converter.h"
#include "plugin/esp_reader.h"
#include "plugin/joiner.h"

#include <sstream>

namespace {

// The lines of a text file written with CR LF after every line.
std::vector<std::string> dos_lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        FUZZ_CHECK(end != std::string::npos);
        lines.push_back(bytes.substr(at, end - at));
        FUZZ_CHECK(lines.back().find_first_of("\r\n") == std::string::npos);
        at = end + 2;
    }
    return lines;
}

std::size_t longest_line(const std::string& bytes)
{
    std::size_t longest = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        const std::size_t length = end - at - (end > at && bytes[end - 1] == '\r' ? 1 : 0);
        longest = std::max(longest, length);
        at = end + 1;
    }
    return longest;
}

core::Environment environment(const std::filesystem::path& dir, std::ostream& sink)
{
    core::Environment env;
    env.dir = dir;
    env.clock = [] { return fuzz::fixed_clock; };
    env.out = &sink;
    env.err = &sink;
    return env;
}

// A refused or failed run: status 20 and the folder as it was.
void check_refused_run(int status, const fuzz::Snapshot& before, const fuzz::Snapshot& after)
{
    FUZZ_CHECK(status == 20);
    FUZZ_CHECK(after == before);
}

// The cells of the batch file's converter lines, in their order.
struct Cells {
    std::vector<std::string> texts, esps;
};

// Runs the converter lines at the start of the batch file, each of which
// the converter takes (the generator refuses an id whose lines it would
// cut). `line` is left at the first other line.
void convert_cells(const std::vector<std::string>& bat, fuzz::Snapshot& after, const plugin::ProgramEnv& penv,
                   std::size_t& line, Cells& cells)
{
    for (; line < bat.size() && bat[line].rfind("ressly4 ", 0) == 0; ++line) {
        const std::vector<std::string> words = batchrun::split_words(bat[line]);
        FUZZ_CHECK(words.size() == 4);
        FUZZ_CHECK(after.count(words[1]) == 1);
        FUZZ_CHECK(longest_line(after[words[1]]) <= 254);
        FUZZ_CHECK(plugin::ressly4_main(words, penv) == 0);
        cells.texts.push_back(words[1]);
        cells.esps.push_back(words[2]);
    }
    FUZZ_CHECK(!cells.texts.empty());
}

// After the converter lines: the joiner line, then with delete_temps a del
// line for each cell text file and cell esp file, in the cells' order.
void check_joiner_and_del_lines(const std::vector<std::string>& bat, std::size_t line, const core::Run& names,
                                const Cells& cells)
{
    FUZZ_CHECK(line < bat.size() &&
               batchrun::split_words(bat[line]) ==
                   (std::vector<std::string>{"mendle", names.out_list_file_name, "dun.esp"}));
    std::vector<std::string> deleted;
    for (++line; line < bat.size(); ++line) {
        const std::vector<std::string> words = batchrun::split_words(bat[line]);
        FUZZ_CHECK(words.size() == 2 && words[0] == "del");
        deleted.push_back(words[1]);
    }
    std::vector<std::string> temporaries;
    if (names.del_files)
        for (std::size_t c = 0; c < cells.texts.size(); ++c) {
            temporaries.push_back(cells.texts[c]);
            temporaries.push_back(cells.esps[c]);
        }
    FUZZ_CHECK(deleted == temporaries);
}

// The run wrote the ini file's batch and list files, the cell text files and
// the seed hold file, and left every other file as it was.
void check_nothing_else_written(fuzz::Snapshot after, fuzz::Snapshot before, const core::Run& names,
                                const Cells& cells)
{
    for (const std::string& name : {std::string("seedhold.dat"), names.out_bat_file_name, names.out_list_file_name}) {
        after.erase(name);
        before.erase(name);
    }
    for (const std::string& name : cells.texts) {
        FUZZ_CHECK(after.erase(name) == 1);
        before.erase(name);
    }
    FUZZ_CHECK(after == before);
}

// The joiner joins the cells into one esp file with a cell each.
void check_join(const std::filesystem::path& dir, const core::Run& names, const plugin::ProgramEnv& penv,
                const Cells& cells)
{
    FUZZ_CHECK(plugin::mendle_main({"mendle", names.out_list_file_name, "dun.esp"}, penv) == 0);
    try {
        FUZZ_CHECK(plugin::read_esp_contents(dir / "dun.esp").cells.size() == cells.texts.size());
    } catch (const plugin::EspReadError& e) {
        std::fprintf(stderr, "joined esp file not well formed: %s\n", e.what());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view ini(reinterpret_cast<const char*>(data), size);
    // File names stay inside the scratch folder: no folder part, no
    // absolute name.
    if (ini.find('/') != std::string_view::npos)
        return 0;
    const FUZZ_STYLE style;
    const std::string ini_name = style.settings().ini_file;
    unsigned sum = 0;
    for (const char c : ini)
        sum += static_cast<unsigned char>(c);
    const std::vector<std::string> args = {style.settings().program, "dun", std::to_string(1 + sum % 5), "Ruin",
                                           "-l", std::to_string(1 + ini.size() % 2)};
    const auto& dir = fuzz::scratch();
    std::ostringstream sink;
    FUZZ_CHECK(core::generator_main(style, args, environment(dir, sink)) == 0); // the earlier run
    fuzz::write_file(dir / ini_name, ini);
    fuzz::write_file(dir / "seedhold.dat", "\x04\x03\x02\x01");
    const auto before = fuzz::snapshot(dir);

    const int status = core::generator_main(style, args, environment(dir, sink));
    auto after = fuzz::snapshot(dir);
    if (status != 0) {
        check_refused_run(status, before, after);
        return 0;
    }
    FUZZ_CHECK(after[ini_name] == before.at(ini_name));
    FUZZ_CHECK(after["seedhold.dat"].size() == 4);

    // The names the run took from the ini file.
    core::Run names(style, environment(dir, sink));
    // Only the names it takes matter here: the file was written just above
    // and the run over it has been judged already.
    static_cast<void>(core::parse_ini(names));
    core::fill_defaults(names);
    FUZZ_CHECK(after.count(names.out_bat_file_name) == 1 && after.count(names.out_list_file_name) == 1);
    const std::vector<std::string> bat = dos_lines(after[names.out_bat_file_name]);
    const std::vector<std::string> list = dos_lines(after[names.out_list_file_name]);

    plugin::ProgramEnv penv;
    penv.dir = dir;
    penv.clock = [] { return fuzz::fixed_clock; };
    penv.out = fuzz::null_stream();
    penv.err = fuzz::null_stream();

    std::size_t line = 0;
    Cells cells;
    convert_cells(bat, after, penv, line, cells);
    check_joiner_and_del_lines(bat, line, names, cells);

    std::vector<std::string> listed = cells.esps;
    if (!names.include_esp_file_name.empty())
        listed.insert(listed.begin(), names.include_esp_file_name);
    FUZZ_CHECK(list == listed);
    check_nothing_else_written(after, before, names, cells);

    if (names.include_esp_file_name.empty())
        check_join(dir, names, penv, cells);
    return 0;
}
