/*
 * Turns what the user set, and the lines of the ini and batch files, into argument lists, paths,
 * edited lines and message texts. The functions share no state: a caller keeps an IniScan, feeds
 * it the ini file line by line, then passes its delete_index to set_delete_temps with the same
 * lines, which must not have shifted in between. Only scan_ini_line and set_delete_temps change
 * what they are given; the rest return new values. The name checks answer yes or no, and separate
 * functions word the refusal.
 */
#include "run_steps.h"

#include "batchrun/batchrun.h"
#include "common/text.h"
#include "winapi/files.h"
#include "winapi/profile.h"

#include <filesystem>

namespace quellart {

namespace {

// The generator takes bytes up to 32 and from 128 on as blanks.
std::string trimmed(std::string s)
{
    common::trim_spaces(s);
    return s;
}

// Empty as the generator reads a line.
bool blank_to_generator(const std::string& s) { return trimmed(s).empty(); }

// The generator's [files] header: the whole trimmed line, any letter case.
bool files_header(const std::string& line) { return common::iequals(trimmed(line), "[files]"); }

} // namespace

void scan_ini_line(IniScan& scan, int index, const std::string& line)
{
    const std::string l = common::to_lower_ascii(line);
    // The key is looked up in the lower-case copy but the value is cut from the line itself, so a
    // file name keeps its letter case. In "out_bat_file run_it.bat" p is 0 and the value starts at
    // 13, after 12 characters of key and one separator. A line that ends with its key gives an
    // empty name, which replaces the default.
    if (const auto p = l.find("out_bat_file"); p != std::string::npos)
        scan.bat_file = trimmed(p + 13 < line.size() ? line.substr(p + 13) : std::string());
    if (const auto p = l.find("out_list_file"); p != std::string::npos)
        scan.list_file = trimmed(p + 14 < line.size() ? line.substr(p + 14) : std::string());
    if (l.find("delete_temps") != std::string::npos)
        scan.delete_index = index;
}

std::vector<std::string> missing_ini_lines(const IniScan& scan)
{
    return {"[files]", "out_bat_file " + scan.bat_file, "out_list_file " + scan.list_file};
}

void set_delete_temps(std::vector<std::string>& lines, int delete_index, bool ticked)
{
    if (!ticked) {
        // The index comes from an earlier scan, so it is checked against the lines as they are
        // now; -1 leaves them alone.
        if (delete_index >= 0 && delete_index < static_cast<int>(lines.size()))
            lines.erase(lines.begin() + delete_index);
        return;
    }
    if (delete_index >= 0)
        return;
    int header = -1;
    // There is no break, so the last of several headers wins.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (files_header(lines[i]))
            header = i;
    if (header < 0) {
        // A new block at the top, kept apart from what follows by an empty
        // line, since the generator reads a [files] body up to one.
        const bool more = !lines.empty() && !blank_to_generator(lines.front());
        lines.insert(lines.begin(), {"[files]", "delete_temps"});
        // Whether more follows had to be asked before the insertion, since lines.front() is now
        // the new header.
        if (more)
            lines.insert(lines.begin() + 2, "");
        return;
    }
    // The body ends before its first empty line, or with the file.
    int end = header + 1;
    // For "[files]", "a", "", "x" end moves from 1 to 2, and the new line lands between "a" and
    // the empty line.
    while (end < static_cast<int>(lines.size()) && !blank_to_generator(lines[end]))
        ++end;
    lines.insert(lines.begin() + end, "delete_temps");
}

std::optional<std::string> run_file_path(const std::string& output_dir, const std::string& name)
{
    // A relative name is appended as it stands, so output_dir must bring its trailing slash.
    std::string path = !name.empty() && name.front() == '/' ? name : output_dir + name;
    const auto normal = [](const std::string& p) { return std::filesystem::path(p).lexically_normal().string(); };
    const std::string dir = normal(output_dir.empty() ? "./" : output_dir);
    std::string file = normal(path.empty() ? "./" : path);
    // The slash makes the comparison go by whole folder names: against "/a/out/", the name
    // "/a/outer" becomes "/a/outer/" and does not count as inside.
    if (file.back() != '/')
        file += '/';
    const bool inside = dir == "./" ? file.front() != '/' && file.rfind("../", 0) != 0
                                    : file.compare(0, dir.size(), dir) == 0;
    if (!inside)
        return std::nullopt;
    // The path goes back as composed: the normalised forms served the comparison alone.
    return path;
}

std::vector<std::string> deleted_files(const std::vector<std::string>& batch_lines)
{
    std::vector<std::string> names;
    for (const std::string& line : batch_lines)
        if (std::string name = batchrun::deleted_file(line); !name.empty())
            names.push_back(std::move(name));
    return names;
}

OutputEsp OutputEsp::chosen(std::string name)
{
    const std::string file = winapi::file_name_part(name);
    const auto dot = file.rfind('.');
    if (dot == std::string::npos || file.substr(dot) != ".esp")
        name += ".esp";
    return OutputEsp(std::move(name));
}

std::string OutputEsp::directory() const { return winapi::directory_part(path_); }

std::string OutputEsp::file_name() const { return winapi::file_name_part(path_); }

std::string OutputEsp::base_name() const { return winapi::change_extension(file_name(), ""); }

std::string normalise_number(const std::string& text, int tag, bool levels_field)
{
    std::string s = text.empty() ? std::to_string(tag) : text;
    int v = 0;
    // Text that is not a number passes both checks untouched. A value in range keeps its spelling:
    // "0012" with tag 1 stays "0012".
    if (winapi::parse_integer(s, v) && v < tag)
        s = std::to_string(tag);
    if (levels_field && winapi::parse_integer(s, v) && v > 1000)
        s = "1000";
    return s;
}

GeneratorCall generator_call(const std::string& program_path, const std::string& base_name,
                             const std::string& cells, const std::string& base_cell_name, bool t, bool m,
                             bool c, bool nt, const std::string& levels, const std::string& start_level)
{
    GeneratorCall call;
    call.argv = {program_path, base_name, cells, base_cell_name};
    std::string switches;
    // Puts a switch into both forms of the command: an argument of its own, and the text for the
    // error box.
    auto add = [&](const char* sw) {
        switches += ' ';
        switches += sw;
        call.argv.emplace_back(sw);
    };
    if (t)
        add("-t");
    if (m)
        add("-m");
    if (c)
        add("-c");
    if (nt)
        add("-nt");
    // Levels are compared as text, so "01" still gives "-l 01". The start level below goes by
    // value: "00" gives no switch, while text that is no number is passed on.
    if (levels != "1") {
        add("-l");
        switches += ' ' + levels;
        call.argv.push_back(levels);
    }
    int start = 0;
    if (!winapi::parse_integer(start_level, start) || start != 0) {
        add("-sl");
        switches += ' ' + start_level;
        call.argv.push_back(start_level);
    }
    // The quotes belong to the shown text; argv holds the bare names.
    call.command_text = program_path + " \"" + base_name + "\" " + cells + " \"" + base_cell_name + "\" " + switches;
    return call;
}

std::string exec_error_text(const std::string& command, unsigned result)
{
    std::string s = "Executing command:\n\n\"" + command + "\" \n\n";
    switch (result) {
    case 2: return s + "gave the followingresult: ERROR_FILE_NOT_FOUND";
    case 3: return s + "gave the followingresult: ERROR_PATH_NOT_FOUND ";
    case 11: return s + "gave the followingresult: ERROR_BAD_FORMAT ";
    default: return s + "gave the followingresult: ReturnCode=" + std::to_string(result);
    }
}

bool base_cell_name_ok(const std::string& name) { return !common::has_quote_or_control(name); }

bool output_path_ok(const std::string& path)
{
    return !common::has_quote_or_control(path) && path.find_first_of(" *?<>|&^%") == std::string::npos;
}

bool program_dir_ok(const std::string& dir) { return !common::has_quote_or_control(dir) && dir.find(';') == std::string::npos; }

std::string base_cell_name_refused_text(const std::string& name)
{
    return "The base cell name (" + name + ") contains a double quote or a control character.\n\n"
           "Underlying programs cannot cope with these characters in the cell name,\n"
           "please enter a valid base cell name.";
}

std::string program_dir_refused_text(const std::string& dir)
{
    return "The program folder (" + dir + ") holds a ';', a double quote or a control character: "
           "the batch file cannot name it";
}

std::string output_path_refused_text(const std::string& path)
{
    return "The filename you selected (" + path + ") contains a blank, a double quote, a control character "
           "or one of * ? < > | & ^ %.\n\n"
           "Underlying programs cannot cope with these characters in the filename or directory name,\n"
           "please enter a valid filename.";
}

} // namespace quellart
