// batchrun: runs a batch file as the generators and the front-end write them.
//
// Lines, one after the other (CR LF or LF, a last line without a line end
// too; empty lines are skipped):
//   cd DIR       changes the current folder; a failure stops the run
//   path=DIRS    the folders, separated by ";", where bare program names are
//                looked up (relative ones are left out)
//   del NAME     removes that one file (never a folder, no wildcards)
//   anything else: a program line, split into words on blanks, double quotes
//                grouping words and removed; no % expansion, no operators.
//                The program starts with that argument vector (never through
//                a shell) and is waited for.
// A program name without a slash is looked up in the path folders only,
// never in the current folder; a name with a slash is used as given.
// Keywords are matched without regard to case, as the command shell does.
// A line that holds a zero byte is not run (a cd line stops the run).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace batchrun {

// Starts a found program with the words of its line in the folder dir_fd
// and waits for it; true when it ended with status 0. found is the file's
// status when the search in the path folders found it as a regular file that
// may be started (a bare name), nullptr when the line names the file itself.
using StartProgram = std::function<bool(const std::string& program, const std::vector<std::string>& words,
                                        int dir_fd, const struct stat* found)>;

struct Options {
    std::string start_dir = ".";                 // the current folder at the start
    std::vector<std::string> search_path;        // until the first path= line
    char* const* envp = nullptr;                 // nullptr: this process's environment
    std::FILE* err = stderr;
    StartProgram start_program; // unset: start_process
};

// The program as a process of its own (posix_spawn, never through a shell),
// started in the folder dir_fd with the environment envp (nullptr: this
// process's), and waited for; a program that cannot be started or ends by
// a signal is reported on err.
bool start_process(const std::string& program, const std::vector<std::string>& words, int dir_fd,
                   char* const* envp, std::FILE* err);

// Runs the batch file (a relative name is taken in start_dir). 0 when every
// line succeeded, 1 otherwise; a batch file that cannot be read or is not a
// regular file (a device or a fifo could be endless) or a failed cd ends
// the run at once with 1.
int run_batch_file(const std::string& file, const Options& options);

// What a line of a batch file is, as the run reads it.
struct Command {
    enum class Kind { empty, cd, path, del, program };
    Kind kind = Kind::empty;
    std::string_view text; // the line without its CR and the blanks at its ends
    std::string_view rest; // of cd, path= and del: what follows the keyword
    bool zero_byte = false; // the line holds one: it is not run
};
// line: one line without its LF.
Command read_command(std::string_view line);

// The argument of cd and del: the rest of the line trimmed of blanks, double
// quotes removed.
std::string argument_of(std::string_view rest);

// The file a line deletes (as it names it), or "" when it is no del line
// that is run.
std::string deleted_file(std::string_view line);

// The words of a program line.
std::vector<std::string> split_words(std::string_view line);

// The folders of a PATH value (":" between them); empty entries, which would
// mean the current folder, and other relative ones are left out.
std::vector<std::string> split_search_path(std::string_view path);

// batchrun FILE: args[0] is the program name. Returns the exit status.
// start_program, when set, starts the program lines.
int batchrun_main(const std::vector<std::string>& args, std::FILE* err, StartProgram start_program = {});

} // namespace batchrun
