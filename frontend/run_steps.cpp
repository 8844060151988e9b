#include "run_steps.h"

#include <charconv>
#include <filesystem>

namespace quellart {

namespace {

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Trims bytes up to blank (as a VCL Trim does).
std::string trim_controls(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

// Empty as the generator reads a line: bytes up to 32 and from 128 on are
// blanks to it.
bool blank_to_generator(const std::string& s)
{
    for (unsigned char c : s)
        if (c > 32 && c < 128)
            return false;
    return true;
}

// The generator's [files] header: the whole trimmed line, any letter case.
bool files_header(const std::string& line)
{
    std::size_t b = 0, e = line.size();
    auto blank = [](unsigned char c) { return c <= 32 || c >= 128; };
    while (b < e && blank(static_cast<unsigned char>(line[b])))
        ++b;
    while (e > b && blank(static_cast<unsigned char>(line[e - 1])))
        --e;
    return lower(line.substr(b, e - b)) == "[files]";
}

bool is_control(unsigned char c) { return c < 32 || c == 127; }

} // namespace

void scan_ini_line(IniScan& scan, int index, const std::string& line)
{
    const std::string l = lower(line);
    if (const auto p = l.find("out_bat_file"); p != std::string::npos)
        scan.bat_file = trim_controls(p + 13 < line.size() ? line.substr(p + 13) : std::string());
    if (const auto p = l.find("out_list_file"); p != std::string::npos)
        scan.list_file = trim_controls(p + 14 < line.size() ? line.substr(p + 14) : std::string());
    if (l.find("delete_temps") != std::string::npos)
        scan.delete_index = index;
}

void set_delete_temps(std::vector<std::string>& lines, int delete_index, bool ticked)
{
    if (!ticked) {
        if (delete_index >= 0 && delete_index < static_cast<int>(lines.size()))
            lines.erase(lines.begin() + delete_index);
        return;
    }
    if (delete_index >= 0)
        return;
    int header = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (files_header(lines[i]))
            header = i;
    if (header < 0) {
        // A new block at the top, kept apart from what follows by an empty
        // line, since the generator reads a [files] body up to one.
        const bool more = !lines.empty() && !blank_to_generator(lines.front());
        lines.insert(lines.begin(), {"[files]", "delete_temps"});
        if (more)
            lines.insert(lines.begin() + 2, "");
        return;
    }
    // The body ends before its first empty line, or with the file.
    int end = header + 1;
    while (end < static_cast<int>(lines.size()) && !blank_to_generator(lines[end]))
        ++end;
    lines.insert(lines.begin() + end, "delete_temps");
}

bool run_file_path(const std::string& output_dir, const std::string& name, std::string& path)
{
    path = !name.empty() && name.front() == '/' ? name : output_dir + name;
    const auto normal = [](const std::string& p) { return std::filesystem::path(p).lexically_normal().string(); };
    const std::string dir = normal(output_dir.empty() ? "./" : output_dir);
    std::string file = normal(path.empty() ? "./" : path);
    if (file.back() != '/')
        file += '/';
    if (dir == "./")
        return file.front() != '/' && file.rfind("../", 0) != 0;
    return file.compare(0, dir.size(), dir) == 0;
}

bool to_int(const std::string& text, int& value)
{
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+')
        ++b;
    if (b == e || *b == '+')
        return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || end != e)
        return false;
    value = v;
    return true;
}

std::string normalise_number(const std::string& text, int tag, bool levels_field)
{
    std::string s = text.empty() ? std::to_string(tag) : text;
    int v = 0;
    if (to_int(s, v) && v < tag)
        s = std::to_string(tag);
    if (levels_field && to_int(s, v) && v > 1000)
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
    if (levels != "1") {
        add("-l");
        switches += ' ' + levels;
        call.argv.push_back(levels);
    }
    int start = 0;
    if (!to_int(start_level, start) || start != 0) {
        add("-sl");
        switches += ' ' + start_level;
        call.argv.push_back(start_level);
    }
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

bool base_cell_name_ok(const std::string& name)
{
    for (unsigned char c : name)
        if (c == '"' || is_control(c))
            return false;
    return true;
}

bool output_path_ok(const std::string& path)
{
    for (unsigned char c : path)
        if (c == ' ' || c == '"' || is_control(c) || std::string_view("*?<>|&^%").find(static_cast<char>(c)) !=
                                                         std::string_view::npos)
            return false;
    return true;
}

std::string base_cell_name_refused_text(const std::string& name)
{
    return "The base cell name (" + name + ") contains a double quote or a control character.\n\n"
           "Underlying programs cannot cope with these characters in the cell name,\n"
           "please enter a valid base cell name.";
}

std::string output_path_refused_text(const std::string& path)
{
    return "The filename you selected (" + path + ") contains a blank, a double quote, a control character "
           "or one of * ? < > | & ^ %.\n\n"
           "Underlying programs cannot cope with these characters in the filename or directory name,\n"
           "please enter a valid filename.";
}

} // namespace quellart
