// The parts of a generation run that are plain text work: the generator's
// switches and command line, the scan and edit of the generator ini file,
// the error box text of a failed start, and the checks of the names that go
// into command lines and batch files. Text is bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quellart {

// What the scan of the generator ini file finds. The values start one
// character after their key, wherever the key stands in its line (letter
// case ignored), trimmed of blanks and control characters.
struct IniScan {
    std::string bat_file = "run_it.bat";
    std::string list_file = "list.txt";
    int delete_index = -1; // last line that holds "delete_temps"
};
void scan_ini_line(IniScan& scan, int index, const std::string& line);

// The lines of a generator ini file that was missing: a [files] section
// naming the batch and list files that the run waits for, so that the
// generator writes them under those names and not its own defaults.
std::vector<std::string> missing_ini_lines(const IniScan& scan);

// Adds "delete_temps" as the last line of the [files] body when ticked and
// the file has none (starting a [files] block at the top when there is no
// [files] header), or removes the line found by the scan when not ticked.
void set_delete_temps(std::vector<std::string>& lines, int delete_index, bool ticked);

// Where a batch or list file name from the generator ini file lands: in the
// output folder, a folder part taken from there. Nothing when the name leaves
// the output folder (an absolute name elsewhere, or one whose ".." climbs
// out of it).
std::optional<std::string> run_file_path(const std::string& output_dir, const std::string& name);

// The files that the "del" lines of a batch file delete, named as the lines
// name them (relative to the batch file's current folder), read by the
// batch runner's own reading of a line.
std::vector<std::string> deleted_files(const std::vector<std::string>& batch_lines);

// The three number fields' rule on leaving them: empty gives the tag, a
// value below the tag gives the tag, and the levels field stops at 1000.
std::string normalise_number(const std::string& text, int tag, bool levels_field);

// The output esp file. Its ".esp" is added here to a chosen name and taken
// off here for the generator, which is given the base name and adds ".esp"
// to it again when it names the file in its batch file.
class OutputEsp {
public:
    OutputEsp() = default;
    // A name as the output file name field holds it.
    explicit OutputEsp(std::string path) : path_(std::move(path)) {}
    // A name chosen in the file chooser: ".esp" appended unless its file
    // name ends in exactly ".esp" (letter case counts).
    static OutputEsp chosen(std::string name);
    const std::string& path() const { return path_; }
    std::string directory() const; // with its trailing slash
    std::string file_name() const;
    // The file name without its extension: the generator's first argument.
    std::string base_name() const;

private:
    std::string path_;
};

struct GeneratorCall {
    std::vector<std::string> argv; // what is started
    std::string command_text;      // what the error box shows
};
// program_path, then the base name and the base cell name in double quotes,
// the cells, and the switches in their order; no -l for a levels text of
// exactly "1", no -sl for a start level of value 0.
GeneratorCall generator_call(const std::string& program_path, const std::string& base_name,
                             const std::string& cells, const std::string& base_cell_name, bool t, bool m,
                             bool c, bool nt, const std::string& levels, const std::string& start_level);

// Text of the box for a failed program start.
std::string exec_error_text(const std::string& command, unsigned result);

// Names that would break or change the generator's command line or the batch
// file are refused before anything starts.
bool base_cell_name_ok(const std::string& name);  // no double quote, no control character
bool output_path_ok(const std::string& path);     // none of those, no blank, no * ? < > | & ^ %
// The program folder goes into the batch file's path= line, where ';'
// parts folders: none of it, no double quote, no control character.
bool program_dir_ok(const std::string& dir);
std::string base_cell_name_refused_text(const std::string& name);
std::string program_dir_refused_text(const std::string& dir);
std::string output_path_refused_text(const std::string& path);

} // namespace quellart
